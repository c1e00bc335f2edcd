#include "base/UxFortran.h"

#include "base/TextScan.h"
#include "platform/Number.h"

#include <cstring>
#include <limits>
#include <utility>

namespace {

// Fields stop before the line end, LF or CR LF.
bool atLineEnd(std::istream& in)
{
    int c = in.peek();
    return c == std::char_traits<char>::eof() || c == '\n' || c == '\r';
}

} // namespace

UxFortranInput::UxFortranInput(const char* fileName)
    : std::ifstream(fileName ? fileName : "", std::ios::in | std::ios::binary), m_name(fileName)
{
}

std::string UxFortranInput::field(int width)
{
    clear();
    std::string text;
    for (int i = 0; i < width && !atLineEnd(*this); ++i) text += static_cast<char>(get());
    return text;
}

std::string UxFortranInput::textField(int width)
{
    std::string text = field(width);
    if (text.find('\0') != std::string::npos) throw Failure();
    return text;
}

int UxFortranInput::readftn(char* buffer, int width)
{
    std::string text = textField(width);
    if (buffer) std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

int UxFortranInput::readftn(unsigned char* buffer, int width) { return readftn(reinterpret_cast<char*>(buffer), width); }

int UxFortranInput::readftn(UxString& text, int width)
{
    text = UxString(textField(width));
    text.ConvertDosToWindows();
    return 0;
}

int UxFortranInput::readftn(char& c)
{
    clear();
    int x = get();
    if (x == '\r' && peek() == '\n') x = get();
    c = x == std::char_traits<char>::eof() ? static_cast<char>(255) : static_cast<char>(x);
    return 0;
}

// A blank field of at most 20 characters read to its full width is 0; any other text that
// is no number throws.
long long UxFortranInput::integerField(int width, long long low, long long high)
{
    std::string text = textField(width);
    if (text.empty()) return 0;
    long long v = 0;
    if (utilon::ScanLongPrefix(text, v) > 0) {
        if (v < low || v > high) throw Failure();
        return v;
    }
    if (width <= 20 && static_cast<int>(text.size()) == width && text.find_first_not_of(' ') == std::string::npos)
        return 0;
    throw Failure();
}

int UxFortranInput::readftn(long* value, int width)
{
    long long v = integerField(width, std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
    if (value) *value = static_cast<long>(v);
    return 0;
}

int UxFortranInput::readftn(unsigned long* value, int width)
{
    long long v = integerField(width, 0, std::numeric_limits<long long>::max());
    if (value) *value = static_cast<unsigned long>(v);
    return 0;
}

int UxFortranInput::readftn(int* value, int width)
{
    long long v = integerField(width, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (value) *value = static_cast<int>(v);
    return 0;
}

int UxFortranInput::readftn(short* value, int width)
{
    long long v = integerField(width, std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
    if (value) *value = static_cast<short>(v);
    return 0;
}

int UxFortranInput::readftn(unsigned short* value, int width)
{
    long long v = integerField(width, 0, std::numeric_limits<unsigned short>::max());
    if (value) *value = static_cast<unsigned short>(v);
    return 0;
}

int UxFortranInput::readftn(double* value, int width, double)
{
    std::string text = textField(width);
    double v = 0;
    if (!text.empty() && utilon::ScanDoublePrefix(text, v) == 0) {
        if (width > 20 || static_cast<int>(text.size()) != width || text.find_first_not_of(' ') != std::string::npos)
            throw Failure();
        v = 0;
    }
    if (value) *value = v;
    return 0;
}

int UxFortranInput::X(unsigned width)
{
    field(static_cast<int>(width));
    return 0;
}

void UxFortranInput::nextline()
{
    clear();
    ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    clear();
    m_lineStart = tellg();
    ++m_line;
}

void UxFortranInput::reReadLine()
{
    clear();
    seekg(m_lineStart);
}

const char* UxFortranInput::currentLine()
{
    clear();
    seekg(m_lineStart);
    if (!utilon::ReadTextLine(*this, m_current)) m_current.clear();
    clear();
    return m_current.c_str();
}

// ---------------------------------------------------------------------------------------

UxFortranOutput::UxFortranOutput(const char* fileName)
    : std::ofstream(fileName ? fileName : "", std::ios::out | std::ios::trunc | std::ios::binary), m_name(fileName)
{
}

void UxFortranOutput::field(int width, const std::string& text)
{
    if (width <= 0) return;
    std::size_t w = static_cast<std::size_t>(width);
    if (text.size() > w) {
        *this << std::string(w, '*');
        return;
    }
    *this << text;
}

void UxFortranOutput::A(int width, const char* text)
{
    std::string t(text ? text : "");
    if (width > 0 && t.size() <= static_cast<std::size_t>(width)) t.resize(static_cast<std::size_t>(width), ' ');
    field(width, t);
}

void UxFortranOutput::I(int width, int value)
{
    std::string t = std::to_string(value);
    if (width > 0 && t.size() < static_cast<std::size_t>(width)) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
    field(width, t);
}

void UxFortranOutput::F(int width, int decimals, double value)
{
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%%%d.%df", width, decimals < 0 ? 0 : decimals);
    field(width, platform::FormatDouble(pattern, value, '.'));
}

void UxFortranOutput::X(int width)
{
    if (width > 0) *this << std::string(static_cast<std::size_t>(width), ' ');
}

void UxFortranOutput::NL() { *this << "\r\n"; }

// ---------------------------------------------------------------------------------------

UxTextInput::UxTextInput(const char* fileName, int ascii) : UxZeilenLeser(fileName, ascii) {}

std::string UxTextInput::word(const char* skipBefore, const char* quotesBefore, const char* ends, const char* quotesAfter)
{
    ensureLine();
    const std::string& b = m_buffer;
    std::size_t p = m_pos;
    while (p < b.size() && std::strchr(skipBefore, b[p])) ++p;
    if (p < b.size() && std::strchr(quotesBefore, b[p])) ++p;
    if (p >= b.size()) throw Failure();
    std::size_t e = p;
    while (e < b.size() && !std::strchr(ends, b[e])) ++e;
    std::string w = b.substr(p, e - p);
    // A zero byte would end the word wherever it is taken further.
    if (w.find('\0') != std::string::npos) throw Failure();
    if (e < b.size() && std::strchr(quotesAfter, b[e])) ++e;
    m_pos = e;
    return w;
}

UxTextInput& UxTextInput::operator>>(UxString& text)
{
    text = UxString(word(" =", "\"'", " \"'=", "\"'"));
    return *this;
}

UxTextInput& UxTextInput::operator>>(CString& text)
{
    text = CString(word(" =", "\"", " \"'=", "\""));
    return *this;
}

void UxTextInput::ReadText(char* buffer, std::size_t size)
{
    ensureLine();
    std::size_t before = m_pos;
    // One blank, then one quote character; a blank after them is an empty word.
    if (m_pos < m_buffer.size() && m_buffer[m_pos] == ' ') ++m_pos;
    if (m_pos < m_buffer.size() && m_buffer[m_pos] == '"') ++m_pos;
    if (m_pos >= m_buffer.size()) {
        m_pos = before;
        throw Failure();
    }
    std::string w = word("", "", " \"=", "\"");
    if (!buffer || w.size() >= size) {
        m_pos = before;
        throw Failure();
    }
    std::memcpy(buffer, w.c_str(), w.size() + 1);
}

// A number stands after blanks and '=' and runs to the next of them.
bool UxTextInput::numberField(std::string& text, std::size_t& next)
{
    std::size_t p = m_pos;
    while (p < m_buffer.size() && (m_buffer[p] == ' ' || m_buffer[p] == '=')) ++p;
    if (p >= m_buffer.size()) return false;
    next = m_buffer.find_first_of(" =", p);
    if (next == std::string::npos) next = m_buffer.size();
    text = m_buffer.substr(p, next - p);
    return true;
}

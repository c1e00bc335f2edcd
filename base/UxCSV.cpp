#include "base/UxCSV.h"

#include "base/TextScan.h"
#include "platform/DateiDaneben.h"
#include "platform/Number.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <limits>
#include <utility>

// ---------------------------------------------------------------------------------------
// Writer

UxCSVOutput::UxCSVOutput() { Init(); }

UxCSVOutput::UxCSVOutput(const char* fileName, int ascii, int quote, char, int separate, char separator, char decimal)
    : std::ofstream(fileName ? fileName : "", std::ios::out | std::ios::trunc | std::ios::binary), m_name(fileName)
{
    Init();
    m_ascii = ascii;
    m_quote = quote;
    m_separate = separate;
    if (separator) m_separator = separator;
    if (decimal) m_decimal = decimal;
}

UxCSVOutput::UxCSVOutput(std::streambuf& ziel, const char* name, int ascii, int quote, int separate, char separator,
                         char decimal)
    : UxCSVOutput("", ascii, quote, 0, separate, separator, decimal)
{
    // The file stream opened nothing: the output goes to `ziel`.
    std::ostream::rdbuf(&ziel);
    clear();
    m_name = name;
}

void UxCSVOutput::Init()
{
    m_first = 1;
    m_ascii = 0;
    m_separate = 1;
    m_separator = ';';
    m_decimal = platform::DecimalChar();
    m_quote = 1;
    m_quoteChar = '"';
}

int UxCSVOutput::setAscii(int ascii) { return std::exchange(m_ascii, ascii); }

void UxCSVOutput::put(std::string_view text)
{
    errno = 0;
    write(text.data(), static_cast<std::streamsize>(text.size()));
    if (fail() || bad()) {
        // A stream that never opened keeps the reason it gave then.
        if (errno != 0) m_fehlerNr = errno;
        throw Failure();
    }
}

void UxCSVOutput::beginField()
{
    if (m_first) m_first = 0;
    else if (m_separate) put(std::string_view(&m_separator, 1));
}

void UxCSVOutput::ZeroCheck(char* text) const
{
    if (!text) return;
    char* point = std::strrchr(text, m_decimal);
    if (!point) return;
    for (char* end = text + std::strlen(text) - 1; end > point && *end == '0'; --end) *end = '\0';
}

// "%lf" and the trimming where that keeps the value; where six decimals would lose it
// (1e-7, 1/3), the shortest text that reads back exactly.
namespace {

// "%lf" of a finite value as the C library writes it (correctly rounded, six decimals), without
// its formatting machinery, which cost more than the rest of a record's write.
std::string Fest6(double value, char dezimal)
{
    char puffer[400];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, value, std::chars_format::fixed, 6);
    if (fehler != std::errc())
        return platform::FormatDouble("%lf", value, dezimal);
    std::string text(puffer, ende);
    // A negative value that shows as zero is shown as zero, as everywhere else.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    if (dezimal != '.')
        for (char& c : text)
            if (c == '.') c = dezimal;
    return text;
}

} // namespace

std::string UxCSVOutput::formatReal(double value, bool single) const
{
    const char written = platform::DecimalChar();
    std::string text = std::isfinite(value) ? Fest6(value, written) : platform::FormatDouble(single ? "%f" : "%lf", value, written);
    auto exact = [&](const std::string& t) {
        auto back = platform::ParseDouble(t, written);
        if (!back) return false;
        return single ? static_cast<float>(*back) == static_cast<float>(value) : *back == value;
    };
    if (exact(text) || !std::isfinite(value)) {
        ZeroCheck(text.data());
        text.resize(std::strlen(text.c_str()));
        return text;
    }
    for (int precision = single ? 6 : 15; precision <= 17; ++precision) {
        std::string pattern = "%." + std::to_string(precision) + "g";
        text = platform::FormatDouble(pattern.c_str(), value, written);
        if (exact(text)) break;
    }
    return text;
}

UxCSVOutput& UxCSVOutput::operator<<(double value)
{
    beginField();
    put(formatReal(value, false));
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(float value)
{
    beginField();
    put(formatReal(value, true));
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(long value)
{
    beginField();
    put(std::to_string(value));
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(short value) { return *this << static_cast<int>(value); }

UxCSVOutput& UxCSVOutput::operator<<(int value)
{
    beginField();
    put(std::to_string(value));
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(unsigned int value)
{
    beginField();
    put(std::to_string(value));
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(unsigned short value) { return *this << static_cast<unsigned int>(value); }

UxCSVOutput& UxCSVOutput::operator<<(unsigned long value)
{
    beginField();
    put(std::to_string(value));
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(char value)
{
    beginField();
    put(std::string_view(&value, 1));
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(unsigned char value) { return *this << static_cast<char>(value); }

// Quoted when asked, and always when the text holds the separator or the quote character,
// which would otherwise shift every later field; quote characters inside are doubled.
UxCSVOutput& UxCSVOutput::operator<<(const char* text)
{
    std::string_view t(text ? text : "");
    bool special = m_separate && t.find_first_of(std::string{m_separator, m_quoteChar}) != std::string_view::npos;
    beginField();
    if (!m_quote && !special) {
        put(t);
        return *this;
    }
    std::string out(1, m_quoteChar);
    for (char c : t) {
        out += c;
        if (c == m_quoteChar && special) out += c;
    }
    out += m_quoteChar;
    put(out);
    return *this;
}

UxCSVOutput& UxCSVOutput::operator<<(const CString& text) { return *this << text.c_str(); }

void UxCSVOutput::nextline()
{
    if (m_separate) put(std::string_view(&m_separator, 1));
    put("\r\n");
    m_first = 1;
}

// ---------------------------------------------------------------------------------------
// A run's file

namespace {

thread_local bool aufgeben_t = false;

// Two files of a run may have one target: each is written beside it under a name of its own.
std::string EigenerZusatz()
{
    static std::atomic<unsigned> zaehler{0};
    return "-" + std::to_string(++zaehler);
}

} // namespace

UxCSVDatei::UxCSVDatei(const char* fileName, int ascii, int quote, char, int separate, char separator, char decimal)
    : UxCSVOutput("", ascii, quote, 0, separate, separator, decimal)
{
    const std::string ziel = fileName ? fileName : "";
    setName(ziel.c_str());
    if (ziel.empty()) {
        m_fehlerNr = ENOENT;
        return;
    }
    m_daneben = std::make_unique<platform::CDateiDaneben>(ziel, EigenerZusatz());
    // A folder in the target's place is known now, not after the run.
    std::error_code ec;
    if (std::filesystem::is_directory(m_daneben->Ziel(), ec)) {
        m_fehlerNr = EISDIR;
        return;
    }
    clear();
    errno = 0;
    open(m_daneben->Neu(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!is_open()) m_fehlerNr = errno ? errno : EIO;
}

UxCSVDatei::~UxCSVDatei()
{
    if (!m_abgeschlossen && m_daneben) {
        close();
        m_daneben->Verwerfen();
    }
}

bool UxCSVDatei::SchreibeAus()
{
    if (is_open()) {
        errno = 0;
        flush();
        if (fail() && !m_fehlerNr) m_fehlerNr = errno;
        errno = 0;
        close();
        if (fail() && !m_fehlerNr) m_fehlerNr = errno;
    }
    // A stream that failed without a word from the system failed all the same.
    if ((fail() || !m_daneben) && !m_fehlerNr) m_fehlerNr = EIO;
    if (!m_fehlerNr) return true;
    if (m_daneben) m_daneben->Verwerfen(m_fehlerNr);
    m_abgeschlossen = -1;
    return false;
}

bool UxCSVDatei::Abschliessen()
{
    if (m_abgeschlossen) return m_abgeschlossen > 0;
    if (aufgeben_t) {
        close();
        if (m_daneben) m_daneben->Verwerfen();
        m_abgeschlossen = 1;
        return true;
    }
    if (!SchreibeAus()) return false;
    if (!m_daneben->Uebernehmen()) m_fehlerNr = m_daneben->FehlerNr() ? m_daneben->FehlerNr() : EIO;
    m_abgeschlossen = m_fehlerNr ? -1 : 1;
    return m_abgeschlossen > 0;
}

platform::SUebernahme UxCSVDatei::AbschliessenSatz(const std::vector<UxCSVDatei*>& dateien)
{
    platform::SUebernahme u;
    std::vector<platform::CDateiDaneben*> satz;
    std::vector<UxCSVDatei*> offen;
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        UxCSVDatei* d = dateien[i];
        if (!d || d->m_abgeschlossen) continue;
        if (aufgeben_t) {
            d->Abschliessen();
        } else if (!d->SchreibeAus()) {
            if (u.ok) {
                u.ok = false;
                u.datei = d->getName().str();
                u.fehlerNr = d->m_fehlerNr;
                u.index = i;
            }
        } else {
            satz.push_back(d->m_daneben.get());
            offen.push_back(d);
        }
    }
    if (!u.ok) {
        for (UxCSVDatei* d : offen) {
            d->m_daneben->Verwerfen();
            d->m_abgeschlossen = -1;
        }
        return u;
    }
    if (satz.empty()) return u;
    u = platform::UebernimmSatz(satz);
    for (std::size_t i = 0; i < offen.size(); ++i) {
        offen[i]->m_abgeschlossen = u.ok ? 1 : -1;
        if (!u.ok && i == u.index) offen[i]->m_fehlerNr = u.fehlerNr;
    }
    if (!u.ok && u.index < offen.size()) {
        UxCSVDatei* d = offen[u.index];
        u.datei = d->getName().str();
        u.index = static_cast<std::size_t>(std::find(dateien.begin(), dateien.end(), d) - dateien.begin());
    }
    return u;
}

bool UxCSVDatei::Aufgegeben() { return aufgeben_t; }

UxCSVDatei::CAufgeben::CAufgeben() : vorher_(aufgeben_t) { aufgeben_t = true; }

UxCSVDatei::CAufgeben::~CAufgeben() { aufgeben_t = vorher_; }

// ---------------------------------------------------------------------------------------
// Reader

UxCSVInput::UxCSVInput() { Init(); }

UxCSVInput::UxCSVInput(const char* fileName, int ascii, int quote, char, char separator, char decimal)
    : UxZeilenLeser(fileName, ascii)
{
    Init();
    m_ascii = ascii;
    m_quote = quote;
    if (separator) m_separator = separator;
    if (decimal) m_decimal = decimal;
}

void UxCSVInput::Init()
{
    m_line = 0;
    m_buffer.clear();
    m_pos = 0;
    m_loaded = false;
    m_ascii = 0;
    m_separator = ';';
    m_decimal = platform::DecimalChar();
    m_quote = 1;
    m_quoteChar = '"';
}

bool UxCSVInput::fieldFollows()
{
    ensureLine();
    std::size_t p = m_pos;
    if (p < m_buffer.size() && m_buffer[p] == m_separator) ++p;
    return p < m_buffer.size();
}

int UxCSVInput::fieldNumber()
{
    ensureLine();
    std::size_t p = m_pos;
    if (p < m_buffer.size() && m_buffer[p] == m_separator) ++p;
    // Behind the last field read of a line without a closing separator the next is one more.
    int n = p == m_pos && p > 0 && p >= m_buffer.size() ? 2 : 1;
    bool zitat = false;
    for (std::size_t i = 0; i < p && i < m_buffer.size(); ++i) {
        if (m_quote && m_buffer[i] == m_quoteChar) zitat = !zitat;
        else if (!zitat && m_buffer[i] == m_separator) ++n;
    }
    return n;
}

std::string UxCSVInput::fieldText()
{
    ensureLine();
    std::size_t p = m_pos;
    if (p < m_buffer.size() && m_buffer[p] == m_separator) ++p;
    if (p >= m_buffer.size()) return std::string();
    std::size_t ende = m_buffer.find(m_separator, p);
    if (ende == std::string::npos) ende = m_buffer.size();
    return m_buffer.substr(p, ende - p);
}

void UxCSVInput::ReadLine(CString& line)
{
    nextline();
    line = CString(m_buffer);
}

void UxCSVInput::Reset(int state)
{
    clear(static_cast<std::ios::iostate>(state));
    seekg(0);
    clear(static_cast<std::ios::iostate>(state));
    m_line = 0;
}

long UxCSVInput::getFileLength()
{
    auto state = rdstate();
    clear();
    auto here = tellg();
    seekg(0, std::ios::end);
    auto length = tellg();
    seekg(here);
    clear(state);
    return length < 0 ? 0 : static_cast<long>(length);
}

// A text field: a field that starts with the quote character runs to the closing one
// (two quote characters stand for one, a quote character not followed by the separator
// or the line end belongs to the text); any other field runs to the separator. A field
// holding a zero byte, or whose quote is not closed before the line ends (it would take
// the fields after it into its text), throws Failure, the position kept.
void UxCSVInput::readField(std::string& field)
{
    field.clear();
    ensureLine();
    const std::string& b = m_buffer;
    std::size_t p = m_pos;
    if (p < b.size() && b[p] == m_separator) ++p;
    if (p >= b.size()) wirf(Grund::Zeilenende);
    if (b[p] == m_quoteChar) {
        ++p;
        bool geschlossen = false;
        while (p < b.size()) {
            if (b[p] == m_quoteChar) {
                if (p + 1 < b.size() && b[p + 1] == m_quoteChar) {
                    field += m_quoteChar;
                    p += 2;
                    continue;
                }
                if (p + 1 >= b.size() || b[p + 1] == m_separator) {
                    ++p;
                    geschlossen = true;
                    break;
                }
            }
            field += b[p++];
        }
        if (!geschlossen) wirf(Grund::Text);
    } else {
        std::size_t end = b.find(m_separator, p);
        if (end == std::string::npos) end = b.size();
        field.assign(b, p, end - p);
        p = end;
    }
    // A zero byte ends a text wherever it is taken further: the field is refused whole.
    if (field.find('\0') != std::string::npos) wirf(Grund::Text);
    m_pos = p;
}

UxCSVInput& UxCSVInput::operator>>(CString& text)
{
    std::string field;
    readField(field);
    text = CString(std::move(field));
    return *this;
}

UxCSVInput& UxCSVInput::operator>>(UxString& text) { return *this >> static_cast<CString&>(text); }

void UxCSVInput::ReadText(char* buffer, std::size_t size)
{
    std::string field;
    std::size_t before = m_pos;
    readField(field);
    if (!buffer || field.size() >= size) {
        m_pos = before;
        wirf(Grund::Text);
    }
    std::memcpy(buffer, field.c_str(), field.size() + 1);
}

// An empty field is "0".
bool UxCSVInput::numberField(std::string& text, std::size_t& next)
{
    const std::string& b = m_buffer;
    std::size_t p = m_pos;
    if (p < b.size() && b[p] == m_separator) ++p;
    if (p >= b.size()) return false;
    std::size_t end = b.find(m_separator, p);
    if (end == std::string::npos) end = b.size();
    text = end == p ? std::string("0") : b.substr(p, end - p);
    next = end;
    return true;
}

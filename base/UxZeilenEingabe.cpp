/*
 * Reads a file one line at a time and takes whole numbers and reals as fields of the current line.
 * nextline fills m_buffer and sets m_pos to 0; the reads load the first line if none is loaded
 * yet, get their field from the derived class's numberField and leave m_pos unmoved when they
 * throw. They do not go on to another line by themselves: the caller calls nextline for that.
 */
#include "base/UxZeilenEingabe.h"

#include "base/TextScan.h"

#include <utility>

UxZeilenEingabe::UxZeilenEingabe(const char* fileName, int ascii)
    : std::ifstream(fileName ? fileName : "", std::ios::in | std::ios::binary), m_ascii(ascii), m_name(fileName)
{
}

int UxZeilenEingabe::setAscii(int ascii) { return std::exchange(m_ascii, ascii); }

void UxZeilenEingabe::nextline()
{
    clear();
    bool got = utilon::ReadTextLine(*this, m_buffer);
    // getline stops at the end of the file only when no line end came first.
    m_lineEnded = !got || !eof();
    m_pos = 0;
    m_loaded = true;
    ++m_line;
    if (!got || m_buffer.empty()) {
        if (got && !utilon::OnlyLineEndsFollow(*this)) {
            clear();
            throw Failure();
        }
        // Only eofbit is set, so the end shows in eof(), while fail() stays false and the stream
        // still tests true.
        clear(std::ios::eofbit);
        return;
    }
    // A last line without a line end is a line like any other.
    clear();
}

void UxZeilenEingabe::ensureLine()
{
    if (!m_loaded) nextline();
}

const char* UxZeilenEingabe::currentLine()
{
    ensureLine();
    return m_buffer.c_str();
}

const std::string& UxZeilenEingabe::currentText()
{
    ensureLine();
    return m_buffer;
}

long long UxZeilenEingabe::readInteger(long long low, long long high)
{
    std::string text;
    std::size_t next = 0;
    ensureLine();
    pruefeZahlfeld(text, next);
    long long v = 0;
    if (utilon::ScanLongPrefix(text, v) == 0) wirf(Grund::KeineZahl);
    if (v < low || v > high) wirf(Grund::Bereich);
    m_pos = next;
    return v;
}

double UxZeilenEingabe::readReal()
{
    std::string text;
    std::size_t next = 0;
    ensureLine();
    pruefeZahlfeld(text, next);
    double v = 0;
    if (utilon::ScanDoublePrefix(text, v) == 0) wirf(Grund::KeineZahl);
    m_pos = next;
    return v;
}

double UxZeilenEingabe::readReal(double low, double high)
{
    // readReal has already moved m_pos past the field when the range is checked.
    const std::size_t vorher = m_pos;
    const double v = readReal();
    // Negated so that NaN, which compares false with both bounds, is refused too.
    if (!(v >= low && v <= high)) {
        m_pos = vorher;
        wirf(Grund::Bereich);
    }
    return v;
}

void UxZeilenEingabe::wirf(Grund grund)
{
    m_grund = grund;
    throw Failure();
}

void UxZeilenEingabe::pruefeZahlfeld(std::string& text, std::size_t& next)
{
    if (!numberField(text, next)) wirf(Grund::Zeilenende);
    if (text.find('\0') != std::string::npos) wirf(Grund::Text);
}

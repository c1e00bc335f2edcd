#pragma once
// The part the line-wise text readers share: a file read one line at a time, a position
// along the current line, and whole numbers and reals read as fields of that line. Each
// reader says where its next number stands (separator or blanks) in numberField.
#include "base/TextScan.h"
#include "base/UxString.h"

#include <cstddef>
#include <fstream>
#include <string>

class UxZeilenEingabe : public std::ifstream {
public:
    class Failure {};

    ~UxZeilenEingabe() override = default;

    // Loads the next line. An empty line followed by nothing but empty lines, or the end
    // of the file, gives the end-of-file state; an empty line with more lines after it
    // throws Failure with lineNumber() on the empty line (a following nextline goes on).
    void nextline();
    const char* currentLine();
    // The same line whole, a zero byte in it included.
    const std::string& currentText();
    long lineNumber() const { return m_line; }
    // Whether the line loaded last ended with a line end: a file cut in the middle of its
    // last line has none there.
    bool lineEnded() const { return m_lineEnded; }
    UxString getName() const { return m_name; }
    int setAscii(int ascii);
    // Why the last read threw Failure: what a message about the field says was wrong.
    enum class Grund { Keiner, Zeilenende, KeineZahl, Bereich, Text };
    Grund letzterGrund() const { return m_grund; }
    // Throws Failure for the field the next read takes, which a reader judged by its text
    // itself: a message then names that field and why.
    [[noreturn]] void lehneAb(Grund grund) { wirf(grund); }

protected:
    UxZeilenEingabe() = default;
    UxZeilenEingabe(const char* fileName, int ascii);

    void ensureLine();
    // The text of the next number and the position behind it; false when the line has
    // none left. The position along the line is not moved.
    virtual bool numberField(std::string& text, std::size_t& next) = 0;
    // Both throw Failure, the position kept, where there is no number, it is out of range or
    // its field holds a zero byte.
    long long readInteger(long long low, long long high);
    double readReal();
    double readReal(double low, double high);
    // Throws Failure, keeping why.
    [[noreturn]] void wirf(Grund grund);
    void pruefeZahlfeld(std::string& text, std::size_t& next);

    Grund m_grund = Grund::Keiner;
    long m_line = 0;
    bool m_lineEnded = true;
    std::string m_buffer;
    std::size_t m_pos = 0;
    bool m_loaded = false;
    int m_ascii = 0;
    UxString m_name;
};

// The typed reads of a reader `Leser`, each returning that reader for chaining.
template <class Leser>
class UxZeilenLeser : public UxZeilenEingabe {
public:
    Leser& operator>>(double* value)
    {
        const double v = readReal();
        if (value) *value = v;
        return self();
    }
    Leser& operator>>(float* value)
    {
        const double v = readReal();
        if (value) *value = static_cast<float>(v);
        return self();
    }
    Leser& operator>>(long* value) { return ganzzahl(value); }
    Leser& operator>>(short* value) { return ganzzahl(value); }
    Leser& operator>>(int* value) { return ganzzahl(value); }
    Leser& operator>>(unsigned long* value) { return ganzzahl(value); }
    Leser& operator>>(unsigned short* value) { return ganzzahl(value); }
    Leser& operator>>(unsigned int* value) { return ganzzahl(value); }
    // A whole number from `von` to `bis`; another throws Failure as out of range, the position
    // kept on its field, so that a message names it.
    Leser& lies(int& value, int von, int bis)
    {
        value = static_cast<int>(readInteger(von, bis));
        return self();
    }
    // A real from `von` to `bis` (NaN in no range), the same way.
    Leser& lies(double& value, double von, double bis)
    {
        value = readReal(von, bis);
        return self();
    }
    // A field into a character array: the array's size bounds the copy.
    template <std::size_t N>
    Leser& operator>>(char (&buffer)[N])
    {
        self().ReadText(buffer, N);
        return self();
    }

protected:
    using UxZeilenEingabe::UxZeilenEingabe;

private:
    Leser& self() { return static_cast<Leser&>(*this); }
    template <class T>
    Leser& ganzzahl(T* value);
};

template <class Leser>
template <class T>
Leser& UxZeilenLeser<Leser>::ganzzahl(T* value)
{
    utilon::LiesGanzzahl(value, [this](long long low, long long high) { return readInteger(low, high); });
    return self();
}

#pragma once
// Semicolon-separated text files, written and read one field at a time; a record ends
// with nextline. Numbers use the program's decimal character; readers take '.' and ','.
#include "base/UxString.h"

#include <cstddef>
#include <fstream>
#include <string>

class UxCSVOutput : public std::ofstream {
public:
    class Failure {};

    UxCSVOutput();
    UxCSVOutput(const char* fileName, int ascii, int quote, char spare, int separate, char separator, char decimal);
    // Writes into `ziel` in memory instead of a file; `name` stands for the output in messages.
    UxCSVOutput(std::streambuf& ziel, const char* name, int ascii, int quote, int separate, char separator,
                char decimal);
    ~UxCSVOutput() override = default;

    void Init();
    UxCSVOutput& operator<<(double value);
    UxCSVOutput& operator<<(float value);
    UxCSVOutput& operator<<(long value);
    UxCSVOutput& operator<<(short value);
    UxCSVOutput& operator<<(int value);
    UxCSVOutput& operator<<(unsigned int value);
    UxCSVOutput& operator<<(unsigned short value);
    UxCSVOutput& operator<<(unsigned long value);
    UxCSVOutput& operator<<(char value);
    UxCSVOutput& operator<<(unsigned char value);
    UxCSVOutput& operator<<(const char* text);
    UxCSVOutput& operator<<(const CString& text);

    void nextline();
    // Cuts trailing zeros after the decimal character: "2.500000" becomes "2.5".
    void ZeroCheck(char* text) const;
    void setTrennzeichen(char separator) { m_separator = separator; }
    void setcDezimalzeichen(char decimal) { m_decimal = decimal; }
    int setAscii(int ascii);
    UxString getName() const { return m_name; }

private:
    void beginField();
    void put(std::string_view text);
    std::string formatReal(double value, bool single) const;

    int m_first = 1;
    int m_ascii = 0;
    UxString m_name;
    int m_separate = 1;
    char m_separator = ';';
    char m_decimal = '.';
    int m_quote = 1;
    char m_quoteChar = '"';
};

class UxCSVInput : public std::ifstream {
public:
    class Failure {};

    UxCSVInput();
    UxCSVInput(const char* fileName, int ascii, int quote, char spare, char separator, char decimal);
    ~UxCSVInput() override = default;

    void Init();
    UxCSVInput& operator>>(double* value);
    UxCSVInput& operator>>(float* value);
    UxCSVInput& operator>>(long* value);
    UxCSVInput& operator>>(short* value);
    UxCSVInput& operator>>(int* value);
    UxCSVInput& operator>>(unsigned long* value);
    UxCSVInput& operator>>(unsigned short* value);
    UxCSVInput& operator>>(unsigned int* value);
    UxCSVInput& operator>>(UxString& text);
    UxCSVInput& operator>>(CString& text);
    // A field into a character array: the array's size bounds the copy.
    template <std::size_t N>
    UxCSVInput& operator>>(char (&buffer)[N])
    {
        ReadText(buffer, N);
        return *this;
    }
    // A field into a buffer of the given size (terminator included); a field that does
    // not fit throws Failure.
    void ReadText(char* buffer, std::size_t size);

    // Loads the next line. An empty line followed by nothing but empty lines, or the end
    // of the file, gives the end-of-file state; an empty line with more lines after it
    // throws Failure with lineNumber() on the empty line (a following nextline goes on).
    void nextline();
    const char* currentLine();
    void ReadLine(CString& line);
    void Reset(int state);
    long getFileLength();
    long lineNumber() const { return m_line; }
    // Whether the line loaded last ended with a line end: a file cut in the middle of its
    // last line has none there.
    bool lineEnded() const { return m_lineEnded; }
    // Whether another field follows on the current line; the separator that ends a line
    // starts none.
    bool fieldFollows();
    UxString getName() const { return m_name; }
    int setAscii(int ascii);

private:
    void ensureLine();
    void readField(std::string& field);
    bool getNumber(std::string& text, std::size_t& next);
    long long readInteger(long long low, long long high);

    long m_line = 0;
    bool m_lineEnded = true;
    std::string m_buffer;
    std::size_t m_pos = 0;
    bool m_loaded = false;
    int m_ascii = 0;
    UxString m_name;
    char m_separator = ';';
    char m_decimal = '.';
    int m_quote = 1;
    char m_quoteChar = '"';
};

#pragma once
// Text files with fields in fixed columns, read and written by width along a line, and a
// small reader of words and values separated by blanks or '='. Numbers always use '.'
// (the readers also take ',').
#include "base/UxString.h"
#include "base/UxZeilenEingabe.h"

#include <cstddef>
#include <fstream>
#include <string>

class UxFortranInput : public std::ifstream {
public:
    class Failure {};

    UxFortranInput() = default;
    explicit UxFortranInput(const char* fileName);
    ~UxFortranInput() override = default;

    // Each reads at most width characters of the current line and returns 0.
    int readftn(char* buffer, int width);                 // buffer holds width + 1
    int readftn(unsigned char* buffer, int width);
    int readftn(UxString& text, int width);               // DOS umlauts converted
    int readftn(char& c);                                 // next character, line end included; 255 at the end
    int readftn(long* value, int width);
    int readftn(unsigned long* value, int width);
    int readftn(int* value, int width);
    int readftn(short* value, int width);
    int readftn(unsigned short* value, int width);
    int readftn(double* value, int width, double decimals);

    int A(unsigned width, char* buffer) { return readftn(buffer, static_cast<int>(width)); }
    int A(unsigned width, UxString& text) { return readftn(text, static_cast<int>(width)); }
    int I(unsigned width, int& value) { return readftn(&value, static_cast<int>(width)); }
    int I(unsigned width, long& value) { return readftn(&value, static_cast<int>(width)); }
    int I(unsigned width, short& value) { return readftn(&value, static_cast<int>(width)); }
    int F(unsigned width, int decimals, double& value) { return readftn(&value, static_cast<int>(width), decimals); }
    int X(unsigned width);
    void NL() { nextline(); }

    void nextline();
    void reReadLine();
    // The text of the current line; afterwards the stream stands at the next line (use
    // reReadLine to go on in this one). Valid until the next call on this reader.
    const char* currentLine();
    UxString getName() const { return m_name; }
    long lineNumber() const { return m_line; }

private:
    std::string field(int width);
    // A field to be taken as text or number; one holding a zero byte throws Failure, as the
    // text would end there.
    std::string textField(int width);
    long long integerField(int width, long long low, long long high);

    long m_line = 1;
    std::streampos m_lineStart = 0;
    UxString m_name;
    std::string m_current;
};

class UxFortranOutput : public std::ofstream {
public:
    UxFortranOutput() = default;
    explicit UxFortranOutput(const char* fileName);
    ~UxFortranOutput() override = default;

    // Every field is exactly width characters; a value that does not fit is width '*'.
    void A(int width, const char* text);
    void I(int width, int value);
    void F(int width, int decimals, double value);
    void X(int width);
    void NL();
    UxString getName() const { return m_name; }

private:
    void field(int width, const std::string& text);
    UxString m_name;
};

class UxTextInput : public UxZeilenLeser<UxTextInput> {
public:
    UxTextInput() = default;
    UxTextInput(const char* fileName, int ascii);
    ~UxTextInput() override = default;

    using UxZeilenLeser<UxTextInput>::operator>>;
    UxTextInput& operator>>(UxString& text);
    UxTextInput& operator>>(CString& text);
    // A word into a buffer of the given size; a word that does not fit throws Failure.
    void ReadText(char* buffer, std::size_t size);

private:
    bool numberField(std::string& text, std::size_t& next) override;
    std::string word(const char* skipBefore, const char* quotesBefore, const char* ends, const char* quotesAfter);
};

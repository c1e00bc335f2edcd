#pragma once
// The string type of the whole system: the platform string with texts from the string
// tables, a tokenizer, wildcard matching, the library's number parser and the character
// conversions of the CSV and fixed-column files. Adds no data to CString.
#include "platform/CString.h"

class CFile;

class UxString : public CString {
public:
    UxString() = default;
    UxString(const UxString&) = default;
    UxString(UxString&&) noexcept = default;
    UxString(const CString& s) : CString(s) {}
    UxString(const char* s) : CString(s) {}
    UxString(std::string s) : CString(std::move(s)) {}
    UxString(char c, unsigned int count) : CString(c, static_cast<int>(count)) {}
    // The text of a string-table id (empty when the id has none) ...
    explicit UxString(unsigned int id);
    // ... directly followed by a number.
    UxString(unsigned int id, int number);
    ~UxString() = default;

    using CString::operator=;
    UxString& operator=(const UxString&) = default;
    UxString& operator=(UxString&&) noexcept = default;

    UxString LoadStringA(unsigned int id);
    int AppendString(unsigned int id);
    int AppendString(unsigned int id, char c);
    int BoolFormat(int value);                 // "Ja" / "Nein"
    int DoubleFormat(double value);            // mantissa and exponent: 1.23E3
    double GetDouble() const;                  // tolerant: the first number anywhere in the text
    int Scanf(double& value) const;
    int Scanf(int& value) const;

    // Token up to the next character of delimiters; returns the index past it, or -1 with
    // the last token. With skip, runs of delimiters count as one.
    int GetToken(CString& token, int start, const char* delimiters, int skip) const;

    // Whole-text wildcard matching: '*' any run, '?' one character, case counts.
    bool Search(const char* pattern) const;
    static bool Match(const char* pattern, const char* subject);
    static bool Scan(const char*& pattern, const char*& subject);

    int ReplaceChar(char from, char to);
    int CountChar(char c) const;
    void RemoveChars(const UxString& set);
    void RemoveLastDigits();
    UxString& Trim();
    char Last() const;
    void ConvertCtrlEnterToCSV();
    void ConvertCSVToCtrlEnter();
    void ConvertDosToWindows();

    // The characters without terminator or length; a null file writes nothing.
    void Write(CFile* file);
    void Write(CFile* file, const UxString& text);
    void Write(CFile* file, unsigned int id);

private:
    static double ToDouble(const char* text, int length);
    static double __ToDouble(const char* text, int length, int& position);
};

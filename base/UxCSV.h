#pragma once
// Semicolon-separated text files, written and read one field at a time; a record ends
// with nextline. Numbers use the program's decimal character; readers take '.' and ','.
#include "base/UxString.h"
#include "base/UxZeilenEingabe.h"

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class CDateiDaneben;
struct SUebernahme;
}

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
    // Why the last write failed (errno), 0 when it did not or the system did not say.
    int FehlerNr() const { return m_fehlerNr; }

protected:
    void setName(const char* name) { m_name = name; }
    int m_fehlerNr = 0;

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

// A file a run writes: it is written beside its target and takes the target's place only
// when it is closed whole, so that a run that fails or is given up leaves the results of the
// run before it. A file let go unclosed leaves the old one as it was.
class UxCSVDatei : public UxCSVOutput {
public:
    UxCSVDatei(const char* fileName, int ascii, int quote, char spare, int separate, char separator, char decimal);
    ~UxCSVDatei() override;

    // Writes out what is left and puts the file in its target's place; false when it cannot
    // (FehlerNr says why), the old file then stays. While a CAufgeben lives, the file is given
    // up instead. Further calls answer as the first.
    bool Abschliessen();
    // The files of a run put in their targets' places together, or none of them: each is
    // written out and closed, then all take their places at once. A file that failed says why
    // (FehlerNr); what stopped the set is answered. While a CAufgeben lives, all are given up.
    static platform::SUebernahme AbschliessenSatz(const std::vector<UxCSVDatei*>& dateien);

    // While one lives on this thread, files closed are given up, not put in place: the
    // clean-up after a failed run.
    static bool Aufgegeben();
    class CAufgeben {
    public:
        CAufgeben();
        ~CAufgeben();
        CAufgeben(const CAufgeben&) = delete;
        CAufgeben& operator=(const CAufgeben&) = delete;

    private:
        bool vorher_;
    };

private:
    // Writes out what is left and closes the file; false when that failed (m_fehlerNr says
    // why), the file beside then given up.
    bool SchreibeAus();

    std::unique_ptr<platform::CDateiDaneben> m_daneben;
    int m_abgeschlossen = 0; // 1 put in place or given up, -1 failed
};

class UxCSVInput : public UxZeilenLeser<UxCSVInput> {
public:
    UxCSVInput();
    UxCSVInput(const char* fileName, int ascii, int quote, char spare, char separator, char decimal);
    ~UxCSVInput() override = default;

    void Init();
    using UxZeilenLeser<UxCSVInput>::operator>>;
    UxCSVInput& operator>>(UxString& text);
    UxCSVInput& operator>>(CString& text);
    // A field into a buffer of the given size (terminator included); a field that does
    // not fit throws Failure.
    void ReadText(char* buffer, std::size_t size);

    void ReadLine(CString& line);
    void Reset(int state);
    long getFileLength();
    // Whether another field follows on the current line; the separator that ends a line
    // starts none.
    bool fieldFollows();
    // The field the next read takes: its number along the line (the keyword's is 1) and its
    // text as it stands, for a message that names it.
    int fieldNumber();
    std::string fieldText();

private:
    void readField(std::string& field);
    bool numberField(std::string& text, std::size_t& next) override;

    char m_separator = ';';
    char m_decimal = '.';
    int m_quote = 1;
    char m_quoteChar = '"';
};

#pragma once
// dBase III table files: DBDatei is one table file, DBFile its record buffer and records,
// CDBFehler the error every failure is thrown as (by value).
// Columns are 'C' (text), 'N' (number), 'L' (logical) and 'D' (date), counted from 0;
// records are counted from 1 (record 0 is the first record as well). Numbers are always
// written with '.', texts are kept as bytes of code page 1252 (the file says so in its
// language-driver byte).
#include "platform/CString.h"

#include <string>
#include <vector>

class CDBFehler {
public:
    explicit CDBFehler(const CString& text) : text_(text) {}
    // Reports the error to the user; returns the answer (IDOK).
    int Behandlung();
    const CString& GetText() const { return text_; }

private:
    CString text_;
};

// A date of a 'D' column; all zero is a blank date.
struct DBDatum {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct DBFileHandle;

class DBFile {
public:
    DBFile() = default;
    virtual ~DBFile();
    DBFile(const DBFile&) = delete;
    DBFile& operator=(const DBFile&) = delete;

    int DBBlank();                  // clears the record buffer
    int DBAppend();                 // stores the buffer as a new last record
    int DBRead(unsigned long n);    // makes record n current
    unsigned long AnzahlSaetze() const { return count_; } // number of records
    // The index of the column of that name (dBase names ignore case), -1 when there is none.
    int Spalte(const CString& name) const;

    // Puts a value into the buffer's column. A number that does not fit its column even
    // without decimals, a date that is none, or a column the table does not have gives
    // CDBFehler; a text longer than its column is cut.
    void Set(int column, int value);
    void Set(int column, double value);
    void Set(int column, bool value);
    void Set(int column, const CString& value);
    void Set(int column, const char* value) { Set(column, CString(value)); }
    void Set(int column, const DBDatum& value);

    // Reads a column of the current record; a blank number is 0, a blank date all zero. A
    // field with text behind a zero byte gives CDBFehler naming the record and the column.
    void Get(int column, int& value) const;
    void Get(int column, double& value) const;
    void Get(int column, bool& value) const;
    void Get(int column, CString& value) const;
    void Get(int column, DBDatum& value) const;

protected:
    struct Column {
        std::string name;
        char type = 'C';
        int width = 0;
        int decimals = 0;
        int offset = 0; // in the record buffer
    };

    void Attach(DBFileHandle* handle, bool writable, const CString& path);
    void Release();
    [[noreturn]] void Fail(const char* what) const;
    const Column& Col(int column) const;
    std::string Field(int column) const; // of the current record, trailing blanks removed
    void Put(int column, const std::string& text);

    DBFileHandle* handle_ = nullptr;
    bool writable_ = false;
    bool utf8_ = false;
    CString path_;
    std::vector<Column> columns_;
    std::string buffer_;   // record being built
    std::string current_;  // record read
    bool haveCurrent_ = false;
    unsigned long currentRecord_ = 0; // counted from 1
    unsigned long count_ = 0;
};

class DBDatei : public DBFile {
public:
    // Create uses the name as the file path (backslashes allowed).
    explicit DBDatei(const CString& name);
    ~DBDatei() override;

    // Declares the next column for Create: type 'C', 'N', 'L' or 'D'.
    void AddFeld(const CString& name, char type, unsigned char width, char decimals);
    // Creates the file with the declared columns and no record; an existing file is replaced.
    void Create();
    // mode 0 reads, mode 1 appends records after the existing ones.
    void Open(const CString& path, int mode);
    // A file written to gives CDBFehler, with the system's reason, when any of what it should
    // hold could not be written; it is closed all the same.
    void Close();

private:
    CString name_;
    std::vector<Column> declared_;
};

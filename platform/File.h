#pragma once
// Files: CFile reads and writes bytes, CStdioFile adds text lines (written with CR LF,
// read with LF or CR LF), CMemFile keeps its bytes in memory. File names stored by the
// Windows program may hold backslashes; every open converts them with NativePath.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/Exception.h"
#include "platform/Types.h"

namespace platform {

// A file name as stored in a model ("C:\daten\x.csv", "daten\x.csv") as a path of this
// system: every backslash becomes '/', and the name's code page 1252 bytes become the file
// system's UTF-8. A name that already is valid UTF-8 is taken as it is, so converting twice
// changes nothing (a 1252 name that happens to be valid UTF-8 needs two accented letters in
// a row of an unusual kind, such as "Ã¤").
std::string NativePath(std::string_view storedName);

} // namespace platform

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        generic = genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, long osError = -1, const CString& fileName = CString());
    CString GetErrorMessage() const override;

    // The cause for an errno value.
    static int ErrnoToCause(int error);

    int m_cause;
    long m_lOsError;
    CString m_strFileName;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,     // sharing modes are accepted and have no effect here
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // create, or truncate an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's contents
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const char* fileName, UINT openFlags); // throws CFileException
    virtual ~CFile();                             // closes without throwing
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // false with *error filled (when given) if the file cannot be opened.
    virtual bool Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    virtual bool IsOpen() const { return file_ != nullptr; }

    // Read answers the number of bytes read, fewer at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToBegin() { return Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();   // throws when buffered data cannot be written
    virtual void Abort();   // closes, ignoring errors

    CString GetFilePath() const { return path_; } // as opened (after NativePath)
    CString GetFileName() const;                  // the last part of the path

protected:
    [[noreturn]] void fail(int cause, int osError = -1) const;
    void checkOpen() const;
    void switchTo(int op);  // a stream needs a seek between reading and writing

    std::FILE* file_ = nullptr;
    CString path_;
    UINT flags_ = 0;
    int lastOp_ = 0;        // 0 none or seek, 1 read, 2 write
};

// Text lines: WriteString turns each line feed into CR LF (unless typeBinary);
// ReadString answers a line without its end, accepting LF and CR LF.
class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    CStdioFile(const char* fileName, UINT openFlags) : CFile(fileName, openFlags) {}

    void WriteString(const char* text);
    // false at the end of the file, when no line is left.
    bool ReadString(CString& line);
};

// A file in memory, to read from a byte vector or write into one.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> data) : data_(std::move(data)) {}

    bool Open(const char*, UINT, CFileException* = nullptr) override { return true; }
    bool IsOpen() const override { return true; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return data_.size(); }
    ULONGLONG GetPosition() const override { return position_; }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    const std::vector<BYTE>& Data() const { return data_; }
    std::vector<BYTE> Detach();  // takes the bytes out; the file is empty afterwards

private:
    std::vector<BYTE> data_;
    std::size_t position_ = 0;
};

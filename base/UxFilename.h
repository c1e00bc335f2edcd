#pragma once
// A file name: the full path is the master value; drive, directory, name and extension are
// split from it on demand. Both '\' (names stored by the Windows program) and '/' separate
// directories. File operations convert the name to the system's form where the file is opened.
#include "platform/CString.h"

#include <string>

class UxFilename : public CString {
public:
    UxFilename();
    UxFilename(const char* path);
    UxFilename(const CString& path);
    UxFilename(const UxFilename& other);
    UxFilename(const CString& drive, const CString& directory, const CString& name, const CString& extension);
    UxFilename& operator=(const UxFilename& other);
    ~UxFilename();

    void set(const CString& drive, const CString& directory, const CString& name, const CString& extension);

    CString& GetDrive();
    CString& GetDirectory();
    CString& GetFilename();
    CString& GetExtension();
    // Drive and directory; name and extension. Library-wide results, overwritten by the next call.
    CString& GetPath();
    CString& GetName();

    void newDrive(const CString& drive);
    void newPath(const CString& path);
    void newName(const CString& name);
    void newFilename(const CString& nameWithExtension);
    void newExtension(const CString& extension);
    void removeExtension();
    void removeFilename();

    int isValid();
    int isValidWithWildcards();

    int access(int mode);
    int remove();
    int rename(const CString& newPath);
    // 0 copied, 1 destination not writable, 2 source missing, 3 source not readable.
    int copy(const CString& destination);
    // 0 the program ran, 1 no program configured, -1 not started.
    int print(const CString& printer);
    int edit();
    int view();
    // 0 created, 1 not creatable, 2 no free name.
    int makeTemp();
    unsigned long fileSize();
    int setFileDate(int) { return 0; }
    int setFileTime(int) { return 0; }

    int operator==(const UxFilename& other) const;
    int operator!=(const UxFilename& other) const { return !(*this == other); }

protected:
    int SplitPath();
    static int HasWildcards(const CString& text);

private:
    void takePath(const CString& path);
    int runProgram(const char* key, const char* printer);

    CString drive_;
    CString directory_;
    CString name_;
    CString extension_;
};

// The name as the system opens it (platform::NativePath).
std::string UxNativePath(const char* path);

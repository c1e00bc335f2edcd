#pragma once
// A file name: the full path is the master value; drive, directory, name and extension are
// split from it on demand. Both '\' (names stored by the Windows program) and '/' separate
// directories. File operations convert the name to the system's form where the file is opened.
#include "base/UxDate.h"
#include "base/UxString.h"
#include "base/UxTime.h"

#include <string>

class UxFilename : public UxString {
public:
    UxFilename();
    UxFilename(const char* path);
    UxFilename(const CString& path);
    UxFilename(const UxFilename& other);
    UxFilename(const CString& drive, const CString& directory, const CString& name, const CString& extension);
    UxFilename& operator=(const UxFilename& other);
    ~UxFilename();

    void set(const CString& drive, const CString& directory, const CString& name, const CString& extension);

    UxString& GetDrive();
    UxString& GetDirectory();
    UxString& GetFilename();
    UxString& GetExtension();
    // Drive and directory; name and extension. Library-wide results, overwritten by the next call.
    UxString& GetPath();
    UxString& GetName();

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
    // Date and time of the last writing, in local time. Library-wide results, overwritten
    // by the next call; left unchanged when the file cannot be examined.
    UxDate& fileDate();
    UxTime& fileTime();
    int setFileDate(const UxDate&) { return 0; }
    int setFileTime(const UxTime&) { return 0; }

    int operator==(const UxFilename& other) const;
    int operator!=(const UxFilename& other) const { return !(*this == other); }

protected:
    int SplitPath();
    static int HasWildcards(const CString& text);

private:
    void takePath(const CString& path);
    int runProgram(const char* key, const char* printer);

    UxString drive_;
    UxString directory_;
    UxString name_;
    UxString extension_;
};

// The name as the system opens it (platform::NativePath).
std::string UxNativePath(const char* path);

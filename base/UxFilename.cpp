#include "base/UxFilename.h"

#include "base/UxConfiguration.h"
#include "base/UxExecute.h"
#include "platform/File.h"
#include "platform/Process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

int LastSeparator(const CString& s)
{
    for (int i = s.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(s[i]))
            return i;
    return -1;
}

CString& PathResult()
{
    static CString result;
    return result;
}

CString& NameResult()
{
    static CString result;
    return result;
}

struct SettingDeleter {
    void operator()(char* p) const { delete[] p; }
};
using Setting = std::unique_ptr<char[], SettingDeleter>;

} // namespace

std::string UxNativePath(const char* path)
{
    return platform::NativePath(path ? path : "");
}

UxFilename::UxFilename() = default;

UxFilename::UxFilename(const char* path) : CString(path)
{
    Trim();
}

UxFilename::UxFilename(const CString& path) : CString(path)
{
    Trim();
}

UxFilename::UxFilename(const UxFilename& other) : CString(static_cast<const CString&>(other))
{
    Trim();
}

UxFilename::UxFilename(const CString& drive, const CString& directory, const CString& name, const CString& extension)
{
    set(drive, directory, name, extension);
}

UxFilename& UxFilename::operator=(const UxFilename& other)
{
    if (this != &other) {
        CString::operator=(static_cast<const CString&>(other));
        drive_ = other.drive_;
        directory_ = other.directory_;
        name_ = other.name_;
        extension_ = other.extension_;
    }
    return *this;
}

UxFilename::~UxFilename() = default;

int UxFilename::SplitPath()
{
    const CString& path = *this;
    CString rest = path;
    drive_.Empty();
    if (path.GetLength() >= 2 && path[1] == ':') {
        drive_ = path.Left(2);
        rest = path.Mid(2);
    }
    int d = rest.ReverseFind('.');
    int b = LastSeparator(rest);
    extension_.Empty();
    int nameEnd = rest.GetLength();
    if (d >= 0 && d > b) {
        extension_ = rest.Mid(d);
        nameEnd = d;
    }
    if (b >= 0) {
        name_ = rest.Mid(b + 1, nameEnd - b - 1);
        directory_ = rest.Left(b + 1);
    } else {
        name_ = rest.Left(nameEnd);
        directory_.Empty();
    }
    return 0;
}

void UxFilename::set(const CString& drive, const CString& directory, const CString& name, const CString& extension)
{
    drive_ = drive;
    directory_ = directory;
    name_ = name;
    extension_ = extension;
    CString path = drive + directory;
    if (!path.IsEmpty() && !IsSeparator(path[path.GetLength() - 1]))
        path += '\\';
    path += name;
    if (!extension.IsEmpty() && extension[0] != '.' && !path.IsEmpty() && path[path.GetLength() - 1] != '.')
        path += '.';
    path += extension;
    CString::operator=(path);
    Trim();
}

void UxFilename::takePath(const CString& path)
{
    CString::operator=(path);
    Trim();
    SplitPath();
}

CString& UxFilename::GetDrive()
{
    SplitPath();
    return drive_;
}

CString& UxFilename::GetDirectory()
{
    SplitPath();
    return directory_;
}

CString& UxFilename::GetFilename()
{
    SplitPath();
    return name_;
}

CString& UxFilename::GetExtension()
{
    SplitPath();
    return extension_;
}

CString& UxFilename::GetPath()
{
    SplitPath();
    PathResult() = drive_ + directory_;
    return PathResult();
}

CString& UxFilename::GetName()
{
    SplitPath();
    NameResult() = name_ + extension_;
    return NameResult();
}

void UxFilename::newDrive(const CString& drive)
{
    SplitPath();
    takePath(drive + directory_ + name_ + extension_);
}

void UxFilename::newPath(const CString& path)
{
    SplitPath();
    takePath(path + name_ + extension_);
}

void UxFilename::newName(const CString& name)
{
    SplitPath();
    takePath(drive_ + directory_ + name + extension_);
}

void UxFilename::newFilename(const CString& nameWithExtension)
{
    SplitPath();
    takePath(drive_ + directory_ + nameWithExtension);
}

void UxFilename::newExtension(const CString& extension)
{
    SplitPath();
    CString path = drive_ + directory_ + name_;
    if (extension.IsEmpty() || extension[0] != '.')
        path += '.';
    takePath(path + extension);
}

void UxFilename::removeExtension()
{
    SplitPath();
    takePath(drive_ + directory_ + name_);
}

void UxFilename::removeFilename()
{
    SplitPath();
    takePath(drive_ + directory_);
}

int UxFilename::HasWildcards(const CString& text)
{
    return text.FindOneOf("*?[]") >= 0 ? 1 : 0;
}

int UxFilename::isValid()
{
    SplitPath();
    if (HasWildcards(directory_) || HasWildcards(name_) || HasWildcards(extension_))
        return 0;
    return name_.IsEmpty() ? 0 : 1;
}

int UxFilename::isValidWithWildcards()
{
    SplitPath();
    return name_.IsEmpty() ? 0 : 1;
}

int UxFilename::access(int mode)
{
    int how = F_OK;
    if (mode & 2)
        how |= W_OK;
    if (mode & 4)
        how |= R_OK;
    return ::access(UxNativePath(*this).c_str(), how) == 0 ? 0 : -1;
}

int UxFilename::remove()
{
    return std::remove(UxNativePath(*this).c_str()) == 0 ? 0 : -1;
}

int UxFilename::rename(const CString& newPath)
{
    CString target = newPath;
    target.Trim();
    std::string to = UxNativePath(target);
    std::string from = UxNativePath(*this);
    // Renaming never replaces another file.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return -1;
        // A file system without that flag: test, then rename.
        if (::access(to.c_str(), F_OK) == 0 || std::rename(from.c_str(), to.c_str()) != 0)
            return -1;
    }
    takePath(target);
    return 0;
}

int UxFilename::copy(const CString& destination)
{
    CString target = destination;
    target.Trim();
    std::string from = UxNativePath(*this);
    std::string to = UxNativePath(target);
    // The source is checked before the destination is touched, and the bytes go over as they are.
    struct stat src {};
    if (::stat(from.c_str(), &src) != 0)
        return 2;
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return 3;
    struct stat dst {};
    if (::stat(to.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
        std::fclose(in);
        return 0; // the same file: opening it for writing would empty it
    }
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return 1;
    }
    char buffer[65536];
    int result = 0;
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (std::fwrite(buffer, 1, n, out) != n) {
            result = 1;
            break;
        }
    }
    if (result == 0 && std::ferror(in))
        result = 3;
    if (std::fclose(out) != 0 && result == 0)
        result = 1;
    std::fclose(in);
    return result;
}

int UxFilename::runProgram(const char* key, const char* printer)
{
    Setting program{GetLibrarySetting(key)};
    if (!program)
        return 1;
    // The setting names the program and its fixed arguments; the file and the printer are
    // single arguments of their own, never parts of a command text.
    std::vector<std::string> words = platform::SplitCommandLine(program.get());
    if (words.empty())
        return 1;
    words.push_back(UxNativePath(*this));
    if (printer && *printer)
        words.emplace_back(printer);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);
    UxExecute run(argv.data());
    return run.start(UxExecute::Wait);
}

int UxFilename::print(const CString& printer)
{
    return runProgram("PRINT", printer);
}

int UxFilename::edit()
{
    return runProgram("EDIT", nullptr);
}

int UxFilename::view()
{
    return runProgram("VIEW", nullptr);
}

int UxFilename::makeTemp()
{
    CString directory;
    if (Setting path{GetLibrarySetting("PATH")}) {
        directory = path.get();
    } else {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec)
            tmp = "/tmp";
        directory = CString(tmp.string());
        if (directory.IsEmpty() || !IsSeparator(directory[directory.GetLength() - 1]))
            directory += '/';
    }
    // A name nobody can guess or take before us: created exclusively, readable by us only.
    std::string pattern = UxNativePath(directory) + "ux" + "XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return errno == EEXIST ? 2 : 1;
    ::close(fd);
    takePath(directory + CString(pattern.substr(pattern.size() - 8)));
    return 0;
}

unsigned long UxFilename::fileSize()
{
    struct stat st {};
    if (::stat(UxNativePath(*this).c_str(), &st) != 0)
        return 0;
    return static_cast<unsigned long>(st.st_size);
}

int UxFilename::operator==(const UxFilename& other) const
{
    return CompareNoCase(other) == 0 ? 1 : 0;
}

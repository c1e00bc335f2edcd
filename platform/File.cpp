#include "platform/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DateiDaneben.h"
#include "platform/Resources.h"

namespace {

CString text(unsigned id, const char* fallback)
{
    const char* s = platform::FindString("platform", id);
    return CString(s ? s : fallback);
}

} // namespace

namespace platform {

namespace {

bool IstUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

std::string NativePath(std::string_view storedName)
{
    std::string path = IstUtf8(storedName) ? std::string(storedName) : Cp1252ToUtf8(storedName);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace platform

// ---- CFileException

CFileException::CFileException(int cause, long osError, const CString& fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

CString CFileException::GetErrorMessage() const
{
    int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : genericException;
    // Where the system said why, its reason; it tells a folder in the file's place apart.
    CString message = m_lOsError > 0 ? platform::DateiFehlerGrund(static_cast<int>(m_lOsError)) : CString();
    if (message.IsEmpty()) message = text(61020 + cause, "File error");
    if (!m_strFileName.IsEmpty()) message += "\n" + text(61019, "File:") + " " + m_strFileName;
    return message;
}

int CFileException::ErrnoToCause(int error)
{
    switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE:
    case EINVAL:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

// ---- CFile

CFile::CFile(const char* fileName, UINT openFlags)
{
    CFileException e;
    if (!Open(fileName, openFlags, &e)) throw e;
}

CFile::~CFile()
{
    if (file_) std::fclose(file_);
}

bool CFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    if (file_) Abort();
    std::string path = platform::NativePath(fileName ? fileName : "");
    int flags = O_CLOEXEC;
    const char* mode = "rb";
    switch (openFlags & 3) {
    case modeWrite: flags |= O_WRONLY; mode = "wb"; break;
    case modeReadWrite: flags |= O_RDWR; mode = "r+b"; break;
    default: flags |= O_RDONLY; break;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    auto failed = [&](int err) {
        if (error) *error = CFileException(CFileException::ErrnoToCause(err), err, CString(path));
        return false;
    };
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return failed(err);
    }
    // "w" on fdopen does not truncate; the open flags have decided that.
    file_ = ::fdopen(fd, mode);
    if (!file_) {
        int err = errno;
        ::close(fd);
        return failed(err);
    }
    path_ = CString(path);
    flags_ = openFlags;
    lastOp_ = 0;
    return true;
}

void CFile::fail(int cause, int osError) const
{
    throw CFileException(cause, osError, path_);
}

void CFile::checkOpen() const
{
    if (!file_) fail(CFileException::invalidFile, EBADF);
}

void CFile::switchTo(int op)
{
    if (lastOp_ != 0 && lastOp_ != op) std::fseek(file_, 0, SEEK_CUR);
    lastOp_ = op;
}

UINT CFile::Read(void* buffer, UINT count)
{
    checkOpen();
    if (count == 0) return 0;
    switchTo(1);
    std::size_t got = std::fread(buffer, 1, count, file_);
    if (got < count && std::ferror(file_)) {
        int err = errno;
        std::clearerr(file_);
        fail(CFileException::ErrnoToCause(err), err);
    }
    return static_cast<UINT>(got);
}

void CFile::Write(const void* buffer, UINT count)
{
    checkOpen();
    if (count == 0) return;
    switchTo(2);
    if (std::fwrite(buffer, 1, count, file_) != count) {
        int err = errno;
        std::clearerr(file_);
        fail(CFileException::ErrnoToCause(err), err);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    checkOpen();
    int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    if (::fseeko(file_, offset, whence) != 0) fail(CFileException::badSeek, errno);
    lastOp_ = 0;
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const
{
    checkOpen();
    off_t p = ::ftello(file_);
    if (p < 0) fail(CFileException::badSeek, errno);
    return static_cast<ULONGLONG>(p);
}

ULONGLONG CFile::GetLength() const
{
    checkOpen();
    // Buffered writes count too.
    if (std::fflush(file_) != 0) fail(CFileException::ErrnoToCause(errno), errno);
    struct stat st {};
    if (::fstat(::fileno(file_), &st) != 0) fail(CFileException::ErrnoToCause(errno), errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::Flush()
{
    checkOpen();
    if (std::fflush(file_) != 0) fail(CFileException::ErrnoToCause(errno), errno);
}

void CFile::Close()
{
    if (!file_) return;
    std::FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) fail(CFileException::ErrnoToCause(errno), errno);
}

void CFile::Abort()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

CString CFile::GetFileName() const
{
    int slash = path_.ReverseFind('/');
    return slash < 0 ? path_ : path_.Mid(slash + 1);
}

// ---- CStdioFile

void CStdioFile::WriteString(const char* text)
{
    if (!text) return;
    if (flags_ & typeBinary) {
        Write(text, static_cast<UINT>(std::strlen(text)));
        return;
    }
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n' && (p == text || p[-1] != '\r')) out += '\r';
        out += *p;
    }
    Write(out.data(), static_cast<UINT>(out.size()));
}

bool CStdioFile::ReadString(CString& line)
{
    checkOpen();
    switchTo(1);
    std::string s;
    int c;
    while ((c = getc_unlocked(file_)) != EOF) {
        if (c == '\n') break;
        s += static_cast<char>(c);
    }
    if (c == EOF) {
        if (std::ferror(file_)) {
            int err = errno;
            std::clearerr(file_);
            fail(CFileException::ErrnoToCause(err), err);
        }
        if (s.empty()) {
            line.Empty();
            return false;
        }
    }
    if (!s.empty() && s.back() == '\r') s.pop_back();
    line = CString(std::move(s));
    return true;
}

// ---- CMemFile

UINT CMemFile::Read(void* buffer, UINT count)
{
    std::size_t n = position_ < data_.size() ? std::min<std::size_t>(count, data_.size() - position_) : 0;
    if (n) std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    if (position_ + count > data_.size()) data_.resize(position_ + count);
    std::memcpy(data_.data() + position_, buffer, count);
    position_ += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == end ? static_cast<LONGLONG>(data_.size())
                  : from == current ? static_cast<LONGLONG>(position_) : 0;
    if (offset < -base || (offset > 0 && offset > LONGLONG(1) << 40))
        throw CFileException(CFileException::badSeek, EINVAL);
    position_ = static_cast<std::size_t>(base + offset);
    return position_;
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> out = std::move(data_);
    data_.clear();
    position_ = 0;
    return out;
}

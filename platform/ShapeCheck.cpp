#include "platform/ShapeCheck.h"

#include "platform/DateiDaneben.h"
#include "platform/Resources.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr std::uint64_t kShapeHeader = 100;
constexpr std::uint64_t kDbfHeader = 32;
constexpr std::uint64_t kDbfField = 32;

// The text of a string of this library with %1, %2, %3 filled in.
CString Reason(unsigned id, std::initializer_list<std::string> args)
{
    const char* t = FindString("platform", id);
    std::string_view in = t ? t : "";
    std::vector<std::string> a(args);
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 1 < in.size() && in[i + 1] >= '1' && in[i + 1] <= '3') {
            const size_t k = static_cast<size_t>(in[i + 1] - '1');
            if (k < a.size())
                out += a[k];
            ++i;
        } else {
            out += in[i];
        }
    }
    return CString(out);
}

std::string Shown(const std::string& path) { return Utf8ToCp1252(path); }

// The whole file, or at most `max` bytes of it, with its size. 0 when read; else the system's
// reason why not, or -1 when the file is shorter than what was read of it said.
int Read(const std::string& path, std::uint64_t max, std::vector<unsigned char>& bytes, std::uint64_t& size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    int fehlerNr = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (fehlerNr == 0) {
        size = static_cast<std::uint64_t>(st.st_size);
        bytes.resize(static_cast<size_t>(size < max ? size : max));
        size_t gelesen = 0;
        while (gelesen < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + gelesen, bytes.size() - gelesen);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fehlerNr = n < 0 ? errno : -1;
                break;
            }
            gelesen += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return fehlerNr;
}

// Why a file could not be read at all, or empty when it could and the check goes on.
CString Unlesbar(const std::string& path, int fehlerNr)
{
    return fehlerNr > 0 ? Reason(31035, {Shown(path), DateiFehlerGrund(fehlerNr).str()}) : CString();
}

std::uint32_t BigEndian(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

std::uint32_t Little32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint32_t Little16(const unsigned char* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

bool IsShapeHeader(const std::vector<unsigned char>& b)
{
    return b.size() >= kShapeHeader && BigEndian(b.data()) == 9994;
}

} // namespace

CString CheckShapeFiles(const std::string& shp, const std::string& shx)
{
    std::vector<unsigned char> head, index;
    std::uint64_t shpSize = 0, shxSize = 0;
    int fehlerNr = Read(shp, kShapeHeader, head, shpSize);
    if (fehlerNr > 0)
        return Unlesbar(shp, fehlerNr);
    if (fehlerNr != 0 || !IsShapeHeader(head))
        return Reason(31026, {Shown(shp)});
    // The index is read whole: it is what shapelib keeps of it, a record of 8 bytes each.
    fehlerNr = Read(shx, UINT64_MAX, index, shxSize);
    if (fehlerNr > 0)
        return Unlesbar(shx, fehlerNr);
    if (fehlerNr != 0 || !IsShapeHeader(index))
        return Reason(31026, {Shown(shx)});
    // The index's length in its header sizes shapelib's record table.
    const std::uint64_t indexLength = std::uint64_t(BigEndian(index.data() + 24)) * 2;
    if (indexLength < kShapeHeader)
        return Reason(31026, {Shown(shx)});
    if (indexLength > shxSize)
        return Reason(31027, {Shown(shx), std::to_string(shxSize), std::to_string(indexLength)});
    const std::uint64_t records = (indexLength - kShapeHeader) / 8;
    for (std::uint64_t r = 0; r < records; ++r) {
        const unsigned char* e = index.data() + kShapeHeader + r * 8;
        const std::uint64_t offset = std::uint64_t(BigEndian(e)) * 2;
        const std::uint64_t length = std::uint64_t(BigEndian(e + 4)) * 2;
        if (offset < kShapeHeader || offset + 8 + length > shpSize)
            return Reason(31028, {Shown(shx), std::to_string(r + 1), Shown(shp)});
    }
    const std::uint64_t shapeLength = std::uint64_t(BigEndian(head.data() + 24)) * 2;
    if (shapeLength > shpSize)
        return Reason(31027, {Shown(shp), std::to_string(shpSize), std::to_string(shapeLength)});
    return CString();
}

CString CheckDbfFile(const std::string& dbf)
{
    std::vector<unsigned char> head;
    std::uint64_t size = 0;
    const int fehlerNr = Read(dbf, 65536 + kDbfHeader, head, size);
    if (fehlerNr > 0)
        return Unlesbar(dbf, fehlerNr);
    if (fehlerNr != 0 || head.size() < kDbfHeader)
        return Reason(31029, {Shown(dbf)});
    const std::uint64_t records = Little32(head.data() + 4);
    const std::uint64_t headerLength = Little16(head.data() + 8);
    const std::uint64_t recordLength = Little16(head.data() + 10);
    if (headerLength < kDbfHeader || recordLength == 0 || headerLength > size || records > INT32_MAX)
        return Reason(31029, {Shown(dbf)});
    // Column widths as shapelib takes them: one byte each, behind the deletion flag.
    std::uint64_t width = 1;
    for (std::uint64_t f = 0; f < (headerLength - kDbfHeader) / kDbfField; ++f) {
        const unsigned char* d = head.data() + kDbfHeader + f * kDbfField;
        if (d[0] == 0x0D)
            break;
        width += d[16];
    }
    if (width > recordLength)
        return Reason(31031, {Shown(dbf)});
    if (headerLength + records * recordLength > size) {
        const std::uint64_t whole = (size - headerLength) / recordLength;
        return Reason(31030, {Shown(dbf), std::to_string(whole + 1), std::to_string(records)});
    }
    return CString();
}

} // namespace platform

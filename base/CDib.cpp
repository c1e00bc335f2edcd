/*
 * Holds a bitmap as two byte buffers, header_ and image_, and converts between them, BMP files and
 * drawable pixels. Loading methods empty the object first and succeed only through take, which
 * checks the header before copying. Size, depth and compression are read from header_ on each
 * call, so code that replaces image_ must keep the header in step. Rows lie bottom first: pixelRow
 * takes a row counted from the top, while walkRle reports rows from the bottom. section_ marks
 * bits that Compress must leave alone.
 */
#include "base/CDib.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
// Beyond any bitmap the program uses; keeps size arithmetic far from overflow.
constexpr std::int64_t kMaxImageBytes = std::int64_t(1) << 31;
// 16,777,216 pixels, for example 4096 x 4096. The limit applies to run-length bitmaps, whose byte
// count says little about their decoded size.
constexpr std::int64_t kMaxRlePixels = std::int64_t(1) << 24;

// Assembles the value byte by byte, lowest first, so neither the alignment of p nor the byte order
// of the machine matters: 36 04 00 00 (hex) gives 0x436, or 1078.
std::uint32_t U32(const BYTE* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::int32_t I32(const BYTE* p)
{
    return static_cast<std::int32_t>(U32(p));
}

std::uint16_t U16(const BYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void Put32(BYTE* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

void Put16(BYTE* p, std::uint16_t v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// Rounds a row up to whole 32-bit words: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 = 2 words,
// so 8 bytes.
std::int64_t RowBytes(std::int64_t width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

void Show(const char* text, UINT style = MB_OK)
{
    AfxMessageBox(text, style);
}

} // namespace

CDib::CDib(CSize size, int bitCount)
{
    // Only the depths with a colour table get entries: at 8 bits the header becomes 40 + 4 * 256 =
    // 1064 bytes, at 24 bits it stays at 40. Compression and image size keep the 0 from assign,
    // meaning plain rows.
    int entries = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    header_.assign(kInfoHeader + 4 * static_cast<std::size_t>(entries), 0);
    BYTE* h = header_.data();
    Put32(h, kInfoHeader);
    Put32(h + 4, static_cast<std::uint32_t>(size.cx));
    Put32(h + 8, static_cast<std::uint32_t>(size.cy));
    Put16(h + 12, 1);
    Put16(h + 14, static_cast<std::uint16_t>(bitCount));
    Put32(h + 32, static_cast<std::uint32_t>(entries));
    Put32(h + 36, static_cast<std::uint32_t>(entries));
    colourEntries_ = entries;
}

// Resets all four members together, because IsEmpty looks at header_ alone and a leftover section_
// would make Compress refuse the next bitmap.
void CDib::Empty()
{
    header_.clear();
    image_.clear();
    colourEntries_ = 0;
    section_ = false;
}

// Makes every check before the first assignment, so a refused bitmap leaves the members as they
// were. It does not touch section_; the loading methods clear that beforehand through Empty.
bool CDib::take(const BYTE* data, std::size_t size, std::size_t bitsOffset)
{
    if (size < kInfoHeader || U32(data) != kInfoHeader)
        return false;
    std::int64_t width = I32(data + 4);
    std::int64_t height = I32(data + 8);
    int planes = U16(data + 12);
    int bitCount = U16(data + 14);
    std::uint32_t comp = U32(data + 16);
    std::uint32_t sizeImage = U32(data + 20);
    std::uint32_t used = U32(data + 32);
    // Zero and negative sizes are refused, which also excludes bitmaps stored top row first
    // (negative height). The row arithmetic in pixelRow and walkRle relies on this.
    if (width <= 0 || height <= 0 || planes != 1)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    // Uncompressed, run-length encoded 8 and 4 bits, or bit fields of 16 and 32 bits.
    if (!(comp == 0 || (comp == 1 && bitCount == 8) || (comp == 2 && bitCount == 4) ||
          (comp == 3 && (bitCount == 16 || bitCount == 32))))
        return false;
    // A count of 0 means the full table for the depth: 16 entries at 4 bits, 256 at 8 bits, none
    // above that. A smaller count is kept, so a pixel may hold an index beyond the table, and the
    // readers have to allow for that.
    std::int64_t entries = used != 0 ? used : bitCount <= 8 ? (std::int64_t(1) << bitCount) : 0;
    if (entries > 256 || (bitCount <= 8 && entries > (std::int64_t(1) << bitCount)))
        return false;
    std::int64_t computed = RowBytes(width, bitCount) * height;
    if (width > kMaxImageBytes || computed > kMaxImageBytes)
        return false;
    std::int64_t imageSize = sizeImage != 0 ? sizeImage : computed;
    // Uncompressed bits and bit fields must hold every row the header promises. Run-length
    // bits are decoded into every pixel: a run of two bytes stands for at most 255 of them,
    // so dimensions far beyond the bytes present, or beyond what can be drawn, are refused.
    if ((comp == 0 || comp == 3) && imageSize < computed)
        return false;
    // For example, 1000 x 1000 pixels need at least 3922 bytes: 3921 * 255 = 999,855 is still too
    // few.
    if ((comp == 1 || comp == 2) && (width * height > kMaxRlePixels || width * height > imageSize * 255))
        return false;
    // The bits may start after the table, with a gap, but not inside it. An 8-bit bitmap with a
    // full table needs an offset of at least 1064, a 16-bit one with masks and no table at least
    // 40 + 12 = 52.
    std::size_t headerSize = kInfoHeader + 4 * static_cast<std::size_t>(entries) + (comp == 3 ? 12 : 0);
    if (bitsOffset < headerSize || bitsOffset > size || std::int64_t(size - bitsOffset) < imageSize)
        return false;

    header_.assign(data, data + kInfoHeader + 4 * static_cast<std::size_t>(entries));
    if (comp == 3) // the three masks go where the colour table would be
        header_.assign(data, data + headerSize);
    // Only imageSize bytes are kept; a gap before the bits and any bytes after them are dropped.
    image_.assign(data + bitsOffset, data + bitsOffset + imageSize);
    colourEntries_ = static_cast<int>(entries);
    return true;
}

// The offset at byte 10 counts from the start of the file, while take counts from the info header,
// hence the 14 bytes taken off: 1078 in the file becomes 1064.
bool CDib::takeFile(const BYTE* data, std::size_t size)
{
    if (size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M')
        return false;
    std::uint32_t offset = U32(data + 10);
    if (offset < kFileHeader + kInfoHeader || offset > size)
        return false;
    return take(data + kFileHeader, size - kFileHeader, offset - kFileHeader);
}

// An id without an image returns 0 silently; only an image that fails the checks brings up the
// message.
int CDib::LoadBitmapA(unsigned id)
{
    Empty();
    const platform::ImageResource* image = platform::FindImage(id);
    if (!image)
        return 0;
    if (!takeFile(image->data, image->size)) {
        Empty();
        Show("AttachMemory error");
        return 0;
    }
    return 1;
}

int CDib::AttachMemory(const void* memory, std::size_t size)
{
    Empty();
    if (!memory || size < kInfoHeader) {
        Show("AttachMemory error");
        return 0;
    }
    const BYTE* data = static_cast<const BYTE*>(memory);
    // In a packed bitmap the bits follow the colour table (or the masks) directly.
    std::uint32_t used = U32(data + 32);
    int bitCount = U16(data + 14);
    std::size_t entries = used != 0 ? used : bitCount <= 8 && bitCount > 0 ? (std::size_t(1) << bitCount) : 0;
    // The count has not been checked yet, so it is capped at 257: enough for take to see the bad
    // count and refuse it, while the offset stays small. An 8-bit bitmap with a count of 0 gets 40
    // + 4 * 256 = 1064.
    std::size_t offset = kInfoHeader + 4 * std::min<std::size_t>(entries, 257) + (U32(data + 16) == 3 ? 12 : 0);
    if (!take(data, size, offset)) {
        Empty();
        Show("AttachMemory error");
        return 0;
    }
    return 1;
}

int CDib::AttachMapFile(const char* path, int)
{
    Empty();
    std::ifstream in(platform::NativePath(path ? path : ""), std::ios::binary);
    std::vector<BYTE> bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        Show("Empty bitmap file");
        return 0;
    }
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        Show("Invalid bitmap file");
        return 0;
    }
    if (!takeFile(bytes.data(), bytes.size())) {
        Empty();
        Show("Invalid bitmap file");
        return 0;
    }
    return 1;
}

// Lays out file header, header_ and image_ without gaps and computes the offset of the bits from
// header_, so masks stored there are counted too. The offset read at load time is not reused.
std::vector<BYTE> CDib::fileBytes(DWORD fileSizeField) const
{
    std::vector<BYTE> out(kFileHeader + header_.size() + image_.size());
    out[0] = 'B';
    out[1] = 'M';
    Put32(out.data() + 2, fileSizeField);
    Put32(out.data() + 10, static_cast<std::uint32_t>(kFileHeader + header_.size()));
    std::memcpy(out.data() + kFileHeader, header_.data(), header_.size());
    if (!image_.empty())
        std::memcpy(out.data() + kFileHeader + header_.size(), image_.data(), image_.size());
    return out;
}

int CDib::CopyToMapFile(const char* path)
{
    if (IsEmpty())
        return 0;
    std::vector<BYTE> bytes = fileBytes(static_cast<DWORD>(kFileHeader + header_.size() + image_.size()));
    std::ofstream out(platform::NativePath(path ? path : ""), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so the test below also catches an error that appears only when
    // the last bytes are written.
    out.close();
    return out ? 1 : 0;
}

// Reads from the current position, so a bitmap can sit inside a larger file, and on success stops
// right after its bits. Its own refusals and exceptions from the CFile calls end in the same
// handler, which leaves the object empty. The message is left to Read and ReadSection.
bool CDib::readFile(CFile* file)
{
    Empty();
    try {
        if (!file)
            throw 0;
        ULONGLONG start = file->GetPosition();
        ULONGLONG length = file->GetLength();
        if (length < start)
            throw 0;
        ULONGLONG available = length - start;
        // Limits what the sizes in the header can ask for, since both buffers below are checked
        // against this number before they are allocated.
        if (available > ULONGLONG(kMaxImageBytes) + 4096)
            available = ULONGLONG(kMaxImageBytes) + 4096;
        BYTE fileHeader[kFileHeader];
        if (file->Read(fileHeader, kFileHeader) != kFileHeader || fileHeader[0] != 'B' || fileHeader[1] != 'M')
            throw 0;
        std::uint32_t offset = U32(fileHeader + 10);
        if (offset < kFileHeader + kInfoHeader || offset > available)
            throw 0;
        // Header and colour table first; the bits only once the header has been checked.
        std::vector<BYTE> data(offset - kFileHeader);
        if (file->Read(data.data(), static_cast<UINT>(data.size())) != data.size())
            throw 0;
        std::size_t rest = static_cast<std::size_t>(available - offset);
        std::int64_t comp = U32(data.data() + 16);
        std::int64_t want = U32(data.data() + 20);
        // Plain rows take the larger of the stated and the computed size, because the field may be
        // 0. Run-length bits normally differ from the computed size, so there a nonzero field is
        // used as it stands.
        if (want == 0 || comp == 0) {
            std::int64_t computed = RowBytes(I32(data.data() + 4), U16(data.data() + 14)) * I32(data.data() + 8);
            want = std::max(want, computed);
        }
        if (want <= 0 || want > std::int64_t(rest))
            throw 0;
        std::size_t headerPart = data.size();
        data.resize(headerPart + static_cast<std::size_t>(want));
        if (file->Read(data.data() + headerPart, static_cast<UINT>(want)) != static_cast<UINT>(want))
            throw 0;
        if (!take(data.data(), data.size(), headerPart))
            throw 0;
        return true;
    } catch (...) {
        Empty();
        return false;
    }
}

int CDib::Read(CFile* file)
{
    if (!readFile(file)) {
        Show("Read error");
        return 0;
    }
    return 1;
}

// Bit fields count as compressed here too: anything but compression 0 is dropped again after
// reading. section_ is set last, since readFile clears it.
int CDib::ReadSection(CFile* file, CDC*)
{
    if (!readFile(file) || compression() != 0) {
        Empty();
        Show("ReadSection error");
        return 0;
    }
    section_ = true;
    return 1;
}


int CDib::Write(CFile* file)
{
    if (!file || IsEmpty())
        return 0;
    try {
        // The file size field is written as 0 here, unlike in CopyToMapFile; readFile does not
        // look at that field.
        std::vector<BYTE> bytes = fileBytes(0);
        file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return 1;
    } catch (...) {
        Show("write error");
        return 0;
    }
}

void CDib::Serialize(CArchive& ar)
{
    // Write and Read work on the archive's CFile directly, past the archive itself, so anything it
    // still holds has to go out first to keep the bytes in order.
    ar.Flush();
    if (ar.IsStoring())
        Write(ar.GetFile());
    else
        Read(ar.GetFile());
}

CSize CDib::GetDimensions() const
{
    if (IsEmpty())
        return {};
    return {I32(header_.data() + 4), I32(header_.data() + 8)};
}

int CDib::GetBitCount() const
{
    return IsEmpty() ? 0 : U16(header_.data() + 14);
}

int CDib::compression() const
{
    return IsEmpty() ? 0 : static_cast<int>(U32(header_.data() + 16));
}

// The pointer leads into header_, so changes through it alter the bitmap's colours, and it becomes
// invalid once the bitmap is emptied or loaded again.
RGBQUAD* CDib::GetColourTable()
{
    if (colourEntries_ == 0)
        return nullptr;
    return reinterpret_cast<RGBQUAD*>(header_.data() + kInfoHeader);
}

// Row 0 is the top one and lies last: with 10 rows of 8 bytes it starts at 8 * 9 = 72. The result
// is nullptr when the bits do not reach that far, as in a bitmap with only a header. Compression
// is not checked, so callers must rule out run-length bits first.
const BYTE* CDib::pixelRow(int y) const
{
    CSize size = GetDimensions();
    std::int64_t row = RowBytes(size.cx, GetBitCount());
    std::int64_t at = row * (size.cy - y - 1);
    if (at < 0 || at + row > std::int64_t(image_.size()))
        return nullptr;
    return image_.data() + at;
}

// Does not check x and y; GetPixel and Get256Color do so before they call.
int CDib::tableIndex(int x, int y) const
{
    const int bits = GetBitCount();
    if (bits != 4 && bits != 8)
        return -1;
    const int comp = compression();
    if (comp == 1 || comp == 2) {
        // Only the stream up to the pixel is walked; nothing the size of the image is made.
        const std::size_t row = static_cast<std::size_t>(GetDimensions().cy - y - 1);
        // Index 0 also stands for pixels the stream skips, the same value decodeRle gives them.
        int found = 0;
        walkRle([&](std::size_t px, std::size_t py, BYTE index) {
            if (py == row && px == static_cast<std::size_t>(x)) {
                found = index;
                return false;
            }
            // The stream only moves upwards, so once a later row turns up the pixel can no longer
            // come and the walk ends.
            return py <= row;
        });
        return found;
    }
    const BYTE* data = comp == 0 ? pixelRow(y) : nullptr;
    if (!data)
        return -1;
    if (bits == 8)
        return data[x];
    // Two pixels share a byte, the left one in the high half: x = 5 is the low half of byte 2.
    BYTE b = data[x / 2];
    return x % 2 == 0 ? b >> 4 : b & 0x0F;
}

// Handles plain 24-bit rows and what tableIndex can read, that is 4 and 8 bits. Other depths show
// the message and give a zeroed colour, although Draw can show them. An index beyond the colour
// table gives the zeroed colour without a message.
RGBQUAD CDib::GetPixel(int x, int y) const
{
    RGBQUAD white{255, 255, 255, 0};
    CSize size = GetDimensions();
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
        return white;
    if (GetBitCount() == 24) {
        if (const BYTE* row = compression() == 0 ? pixelRow(y) : nullptr)
            return RGBQUAD{row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    } else {
        int index = tableIndex(x, y);
        if (index >= 0) {
            if (index >= colourEntries_)
                return RGBQUAD{};
            const BYTE* entry = header_.data() + kInfoHeader + 4 * static_cast<std::size_t>(index);
            return RGBQUAD{entry[0], entry[1], entry[2], 0};
        }
    }
    Show("This BMP format is not supported!", MB_ICONSTOP);
    return RGBQUAD{};
}

int CDib::GetRGBColor(int x, int y) const
{
    CSize size = GetDimensions();
    // Checked here as well because GetPixel answers white outside the image, which would come back
    // as 0xFFFFFF instead of 0.
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
        return 0;
    RGBQUAD q = GetPixel(x, y);
    return q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue;
}

int CDib::Get256Color(int x, int y) const
{
    CSize size = GetDimensions();
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
        return -1;
    if (GetBitCount() == 24)
        return -1;
    int index = tableIndex(x, y);
    if (index < 0)
        Show("This BMP format is not supported!", MB_ICONSTOP);
    return index;
}

int CDib::UsePalette(CDC*, int) const
{
    return 0;
}

int CDib::MakePalette() const
{
    return colourEntries_ > 0 ? 1 : 0;
}

int CDib::SetSystemPalette(CDC*) const
{
    return colourEntries_ == 0 ? 1 : 0;
}

// Meant for an object built from a size and depth. Existing bits are not replaced, and setting
// section_ makes Compress refuse the bitmap from then on.
int CDib::CreateSection(CDC*)
{
    if (IsEmpty() || !image_.empty() || compression() != 0)
        return 0;
    CSize size = GetDimensions();
    std::int64_t bytes = RowBytes(size.cx, GetBitCount()) * size.cy;
    if (bytes <= 0 || bytes > kMaxImageBytes)
        return 0;
    image_.assign(static_cast<std::size_t>(bytes), 0);
    section_ = true;
    return 1;
}

namespace {

// Run-length encodes rows of colour-table indices (bottom row first): runs of three or more
// as count and value, other pixels in absolute groups of three or more, single ones as
// runs of their own; every row but the last ends with an end-of-row mark, the last with
// the end-of-bitmap mark.
std::vector<BYTE> EncodeRle(const std::vector<BYTE>& indices, std::size_t w, std::size_t h, bool four)
{
    std::vector<BYTE> out;
    // An RLE4 run byte holds two alternating pixels, so a run of one colour needs it in both
    // halves: index 5 becomes 0x55.
    auto paar = [&](BYTE c) { return four ? static_cast<BYTE>(c << 4 | c) : c; };
    for (std::size_t y = 0; y < h; ++y) {
        const BYTE* p = indices.data() + y * w;
        // Length of the run of equal indices starting at i, at most 255 because the count has to
        // fit in one byte.
        auto lauf = [&](std::size_t i) {
            std::size_t r = 1;
            while (i + r < w && r < 255 && p[i + r] == p[i])
                ++r;
            return r;
        };
        std::size_t i = 0;
        while (i < w) {
            std::size_t r = lauf(i);
            if (r >= 3) {
                out.push_back(static_cast<BYTE>(r));
                out.push_back(paar(p[i]));
                i += r;
                continue;
            }
            std::size_t j = i;
            // Collects pixels until a run of three or more starts. In 8 bits the row 7 7 7 7 1 2 3
            // becomes 04 07, then 00 03 01 02 03 and a padding 00.
            while (j < w && j - i < 255 && (j == i || lauf(j) < 3))
                ++j;
            const std::size_t n = j - i;
            // An absolute group cannot be shorter than three, because after a 0 byte the values 0,
            // 1 and 2 mean end of row, end of bitmap and move.
            if (n < 3) {
                for (std::size_t k = 0; k < n; ++k) {
                    out.push_back(1);
                    out.push_back(paar(p[i + k]));
                }
            } else {
                out.push_back(0);
                out.push_back(static_cast<BYTE>(n));
                std::size_t bytes = 0;
                for (std::size_t k = 0; k < n; ++k) {
                    if (!four) {
                        out.push_back(p[i + k]);
                        ++bytes;
                    } else if (k % 2 == 0) {
                        out.push_back(static_cast<BYTE>(p[i + k] << 4));
                        ++bytes;
                    } else {
                        out.back() |= p[i + k];
                    }
                }
                // Absolute groups fill whole 16-bit units, and walkRle skips the padding by the
                // same rule. In 4 bits the pixels 1 2 3 take two bytes, 12 30 (hex), and need
                // none.
                if (bytes % 2)
                    out.push_back(0);
            }
            i = j;
        }
        out.push_back(0);
        out.push_back(static_cast<BYTE>(y + 1 < h ? 0 : 1));
    }
    return out;
}

} // namespace

// Both directions go through a list of indices, one byte per pixel and bottom row first. The
// result is built in neu and the members change only at the end, so a refusal or a failed
// allocation leaves the bitmap as it was.
int CDib::Compress(CDC*, int compress)
{
    const int bits = GetBitCount();
    if (IsEmpty() || section_ || (bits != 4 && bits != 8))
        return 0;
    const int comp = compression();
    // Compression values of the info header: 0 plain rows, 1 RLE8, 2 RLE4. A bitmap already in the
    // wanted form counts as success below.
    const int ziel = compress ? (bits == 8 ? 1 : 2) : 0;
    const CSize size = GetDimensions();
    const std::size_t w = static_cast<std::size_t>(size.cx), h = static_cast<std::size_t>(size.cy);
    if (image_.empty() || std::int64_t(w) * std::int64_t(h) > kMaxImageBytes) {
        Show("Unable to compress this DIB");
        return 0;
    }
    if (comp == ziel)
        return 1;
    std::vector<BYTE> neu;
    try {
        std::vector<BYTE> indices;
        if (comp != 0) {
            decodeRle(indices);
        } else {
            indices.assign(w * h, 0);
            for (std::size_t y = 0; y < h; ++y) {
                // Rows stored bottom first; pixelRow counts from the top.
                const BYTE* row = pixelRow(static_cast<int>(h - 1 - y));
                if (!row) {
                    Show("Unable to compress this DIB");
                    return 0;
                }
                for (std::size_t x = 0; x < w; ++x)
                    indices[y * w + x] = bits == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
            }
        }
        if (ziel != 0) {
            neu = EncodeRle(indices, w, h, bits == 4);
        } else {
            const std::size_t zeile = static_cast<std::size_t>(RowBytes(size.cx, bits));
            // The zero fill clears the padding at the row ends and lets the 4-bit branch join two
            // halves into a byte with |=.
            neu.assign(zeile * h, 0);
            for (std::size_t y = 0; y < h; ++y)
                for (std::size_t x = 0; x < w; ++x) {
                    BYTE v = indices[y * w + x];
                    if (bits == 8)
                        neu[y * zeile + x] = v;
                    else
                        neu[y * zeile + x / 2] |= static_cast<BYTE>(x % 2 == 0 ? v << 4 : v);
                }
        }
    } catch (const std::bad_alloc&) {
        Show("Unable to compress this DIB");
        return 0;
    }
    if (neu.empty()) {
        Show("Driver can't do compression");
        return 0;
    }
    // Bits, compression and image size must change together, because the other methods decide from
    // the header how to read image_.
    image_ = std::move(neu);
    Put32(header_.data() + 16, static_cast<std::uint32_t>(ziel));
    Put32(header_.data() + 20, static_cast<std::uint32_t>(image_.size()));
    return 1;
}

int CDib::Draw(CDC* dc, CPoint origin, CSize size) const
{
    std::vector<std::uint32_t> pixels;
    // toPixels gives the top row first and fails on a bitmap without bits, so nothing is drawn
    // then.
    if (!dc || IsEmpty() || !toPixels(pixels))
        return 0;
    CSize dims = GetDimensions();
    dc->StretchPixels(CRect(origin, size), dims.cx, dims.cy, std::move(pixels));
    return 1;
}

// The one decoder of both run-length forms, shared by tableIndex and decodeRle. It passes on only
// pixels inside the image. Pixels that the stream skips are not reported, so the caller chooses
// their value beforehand.
template <class Put>
void CDib::walkRle(Put put) const
{
    CSize size = GetDimensions();
    const bool four = compression() == 2;
    const std::size_t w = static_cast<std::size_t>(size.cx), h = static_cast<std::size_t>(size.cy);
    std::size_t x = 0, y = 0, i = 0;
    const std::size_t n = image_.size();
    bool weiter = true;
    auto emit = [&](BYTE index) {
        // x goes on counting past the right edge, so an overlong absolute group loses its extra
        // pixels instead of running on into the next row.
        if (x < w && y < h)
            weiter = put(x, y, index);
        ++x;
    };
    // Stops at the end mark, at the end of the bits or when the rows run out.
    while (weiter && i + 1 < n && y < h) {
        BYTE count = image_[i], value = image_[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count && x < w && weiter; ++k)
                emit(four ? (k % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) { // end of row
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // move right and up
            if (i + 1 >= n)
                break;
            // Moves relative to the current position; x is not reset, unlike at the end of a row.
            x += image_[i];
            y += image_[i + 1];
            i += 2;
        } else { // value pixels as they are, padded to 16 bits
            std::size_t bytes = four ? (value + 1u) / 2u : value;
            for (int k = 0; k < value && i + (four ? k / 2 : k) < n && weiter; ++k) {
                BYTE b = image_[i + (four ? k / 2 : k)];
                emit(four ? (k % 2 == 0 ? b >> 4 : b & 0x0F) : b);
            }
            // Skips the whole group with its padding, however many pixels were used: five RLE4
            // pixels take 3 bytes, so i moves on by 4.
            i += (bytes + 1) & ~std::size_t(1);
        }
    }
}

bool CDib::decodeRle(std::vector<BYTE>& indices) const
{
    CSize size = GetDimensions();
    const std::size_t w = static_cast<std::size_t>(size.cx), h = static_cast<std::size_t>(size.cy);
    // Pixels that no code sets keep index 0.
    indices.assign(w * h, 0);
    walkRle([&](std::size_t x, std::size_t y, BYTE index) {
        indices[y * w + x] = index;
        return true;
    });
    return true;
}

bool CDib::toPixels(std::vector<std::uint32_t>& out) const
{
    if (IsEmpty() || image_.empty())
        return false;
    const CSize size = GetDimensions();
    const int bits = GetBitCount();
    const int comp = compression();
    const std::size_t w = static_cast<std::size_t>(size.cx), h = static_cast<std::size_t>(size.cy);
    // All 256 places exist and start as opaque black, so an index beyond a short colour table is
    // still a valid lookup and is drawn black.
    std::vector<std::uint32_t> table(256, 0xFF000000);
    for (int i = 0; i < colourEntries_ && i < 256; ++i) {
        const BYTE* q = header_.data() + kInfoHeader + 4 * static_cast<std::size_t>(i);
        table[static_cast<std::size_t>(i)] = 0xFF000000u | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
    }
    out.assign(w * h, 0xFF000000);

    if (comp == 1 || comp == 2) {
        std::vector<BYTE> indices;
        if (!decodeRle(indices))
            return false;
        // Indices come bottom row first and the output wants the top row first, so the rows are
        // turned over here; for plain rows pixelRow does this.
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x)
                out[y * w + x] = table[indices[(h - 1 - y) * w + x]];
        return true;
    }

    // Bit fields: each channel's mask, its shift and its width, scaled to 8 bits.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    // The defaults above are five bits per channel for 16-bit pixels; 32-bit pixels have a byte
    // per channel, with the top byte ignored. Masks stored after the header replace either.
    if (bits == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    if (comp == 3 && header_.size() >= kInfoHeader + 12)
        for (int c = 0; c < 3; ++c)
            masks[c] = U32(header_.data() + kInfoHeader + 4 * c);
    // Shifts the channel down to bit 0 and scales it to 0..255 with rounding. With mask 0x7C00 the
    // shift is 10 and the mask becomes 31, so a value of 16 gives (16 * 255 + 15) / 31 = 132 and
    // 31 gives 255. A mask of 0 is answered first, as the loop would never find a set bit.
    auto channel = [](std::uint32_t v, std::uint32_t mask) -> std::uint32_t {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        std::uint32_t value = (v >> shift) & mask;
        return static_cast<std::uint32_t>((std::uint64_t(value) * 255 + mask / 2) / mask);
    };

    for (std::size_t y = 0; y < h; ++y) {
        const BYTE* row = pixelRow(static_cast<int>(y));
        if (!row)
            return false;
        std::uint32_t* dest = out.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            switch (bits) {
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            case 1: dest[x] = table[(row[x / 8] >> (7 - x % 8)) & 1]; break;
            case 4: dest[x] = table[x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F]; break;
            case 8: dest[x] = table[row[x]]; break;
            case 24:
                dest[x] = 0xFF000000u | std::uint32_t(row[3 * x + 2]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 |
                          row[3 * x];
                break;
            case 16:
            case 32: {
                std::uint32_t v = bits == 16 ? U16(row + 2 * x) : U32(row + 4 * x);
                dest[x] = 0xFF000000u | channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
                break;
            }
            default: return false;
            }
        }
    }
    return true;
}

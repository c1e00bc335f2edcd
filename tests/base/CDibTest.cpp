/*
 * Checks a bitmap class by building small images whose every pixel can be computed, sending them
 * through files, memory, an archive, compression or a recording device context, and comparing what
 * comes back pixel by pixel. Pattern and ExpectPattern are the two halves of one formula, so a
 * change to one needs the same change in the other. Packed and Header build raw bitmaps by hand
 * for formats and sizes the pattern does not cover. A fake user interface stands in for message
 * boxes: an expected box has its answer queued before the call, and the checks afterwards show
 * that no other box came and no answer was left over.
 */
#include "base/CDib.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"

#include "TestFolder.h"

#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// The colour of pixel (x, y) in the test pattern: differs in every row and column.
int Index(int x, int y, int entries)
{
    // A step right adds 3 and a step down adds 5, both odd, so neighbours differ even modulo 16
    // and a shifted or flipped image is noticed. The 1 keeps pixel (0, 0) from being index 0,
    // which a blank image would show too.
    return (x * 3 + y * 5 + 1) % entries;
}

// The constructor gives header and colour table but no image data, so the rows are laid out here
// by hand, independently of the class's own pixel access.
std::unique_ptr<CDib> Pattern(int bits, int width, int height)
{
    auto made = std::make_unique<CDib>(CSize{width, height}, bits);
    CDib& dib = *made;
    // Blue holds the index itself and green its complement, which tells the channels apart. Red
    // wraps at a byte: entry 40 gets 280 - 256 = 24.
    if (RGBQUAD* table = dib.GetColourTable())
        for (int i = 0; i < dib.GetColourEntries(); ++i)
            table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
    // Rows are padded to a multiple of four bytes: 9 pixels take 8 bytes at 4 bits, 12 at 8 bits
    // and 28 at 24 bits.
    int row = (width * bits + 31) / 32 * 4;
    std::vector<BYTE>& image = dib.ImageBytes();
    image.assign(static_cast<size_t>(row * height), 0);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom up, so y = 0, the top row, is the last one in memory.
        BYTE* r = image.data() + (height - 1 - y) * row;
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                // A 24-bit pixel is stored blue, green, red. The red value x + y * 16 fits a byte
                // only for small patterns.
                r[3 * x] = static_cast<BYTE>(x);
                r[3 * x + 1] = static_cast<BYTE>(y);
                r[3 * x + 2] = static_cast<BYTE>(x + y * 16);
            } else if (bits == 8) {
                r[x] = static_cast<BYTE>(Index(x, y, 256));
            } else {
                int v = Index(x, y, 16);
                // The even column sits in the high half of the byte. Or-ing in the halves works
                // only because the image was filled with zeros before.
                r[x / 2] |= static_cast<BYTE>(x % 2 == 0 ? v << 4 : v);
            }
        }
    }
    return made;
}

void ExpectPattern(const CDib& dib, int bits, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                // GetRGBColor has red in the high byte and blue in the low one, the reverse of a
                // COLORREF.
                EXPECT_EQ(dib.GetRGBColor(x, y), (x + y * 16) << 16 | y << 8 | x) << x << "," << y;
                // A 24-bit pixel has no index into a colour table, which is answered with -1 and
                // without a message.
                EXPECT_EQ(dib.Get256Color(x, y), -1);
            } else {
                int index = Index(x, y, bits == 8 ? 256 : 16);
                EXPECT_EQ(dib.Get256Color(x, y), index) << bits << ": " << x << "," << y;
                RGBQUAD q = dib.GetPixel(x, y);
                EXPECT_EQ(q.rgbBlue, index);
                EXPECT_EQ(q.rgbGreen, 255 - index);
                // The cast repeats the wrap at 256 that Pattern applied when it filled the table.
                EXPECT_EQ(q.rgbRed, static_cast<BYTE>(index * 7));
                EXPECT_EQ(q.rgbReserved, 0);
            }
        }
    }
}

} // namespace

// Nine columns leave padding in the rows at all three depths, and at 4 bits half a byte is unused
// as well, so errors in the row length show up here.
TEST(CDib, WritesAndReadsBackEveryDepthWithOddWidth)
{
    TestFolder dir;
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped(ui);
    for (int bits : {4, 8, 24}) {
        const int width = 9, height = 3;
        CDib& dib = *Pattern(bits, width, height).release();
        std::unique_ptr<CDib> owner(&dib);
        ExpectPattern(dib, bits, width, height);

        std::string path = dir / ("p" + std::to_string(bits) + ".bmp");
        {
            // The block closes the file before it is read back by its path.
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            ASSERT_EQ(dib.Write(&file), 1);
        }
        std::string bytes = TestFolder::Read(path);
        ASSERT_GE(bytes.size(), 14u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(bytes.substr(2, 4), std::string(4, '\0')); // size field 0, as Write always wrote it
        // The 14 bytes are the file header; GetSizeHeader has to include the colour table for this
        // sum to come out.
        EXPECT_EQ(bytes.size(), 14 + dib.GetSizeHeader() + dib.GetSizeImage());

        CDib back;
        {
            CFile file(path.c_str(), CFile::modeRead);
            ASSERT_EQ(back.Read(&file), 1) << bits;
        }
        // Comparing the raw bytes also covers padding and header fields that the pixel checks do
        // not look at.
        EXPECT_EQ(back.HeaderBytes(), dib.HeaderBytes());
        EXPECT_EQ(back.ImageBytes(), dib.ImageBytes());
        EXPECT_EQ(back.GetDimensions().cx, width);
        EXPECT_EQ(back.GetDimensions().cy, height);
        ExpectPattern(back, bits, width, height);

        // Outside the bitmap.
        EXPECT_EQ(back.GetPixel(width, 0).rgbRed, 255);
        EXPECT_EQ(back.GetPixel(width, 0).rgbGreen, 255);
        EXPECT_EQ(back.GetPixel(0, -1).rgbBlue, 255);
        // Outside the bitmap the three accessors differ: GetPixel answers white, GetRGBColor 0 and
        // Get256Color -1.
        EXPECT_EQ(back.GetRGBColor(width, 0), 0);
        EXPECT_EQ(back.Get256Color(0, height), -1);

        // The whole-file form carries its size.
        std::string mapped = dir / ("m" + std::to_string(bits) + ".bmp");
        ASSERT_EQ(back.CopyToMapFile(mapped.c_str()), 1);
        std::string mbytes = TestFolder::Read(mapped);
        std::uint32_t size = 0;
        // The size starts at byte 2, which is not aligned for a 32-bit value, so it is copied out
        // instead of read through a pointer.
        std::memcpy(&size, mbytes.data() + 2, 4);
        EXPECT_EQ(size, mbytes.size());
        CDib attached;
        ASSERT_EQ(attached.AttachMapFile(mapped.c_str()), 1);
        ExpectPattern(attached, bits, width, height);
    }
    EXPECT_TRUE(ui.Calls().empty());
}

TEST(CDib, SerializesThroughAnArchive)
{
    TestFolder dir;
    std::string path = dir / "a.bin";
    auto made = Pattern(8, 5, 2);
    CDib& dib = *made;
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // The numbers before and after frame the bitmap: if Serialize read more or fewer bytes
        // than it wrote, the 43 would not come back.
        ar << 42;
        dib.Serialize(ar);
        ar << 43;
        // Closing the archive flushes its buffer while the file is still open.
        ar.Close();
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    int before = 0, after = 0;
    ar >> before;
    CDib back;
    back.Serialize(ar);
    ar >> after;
    EXPECT_EQ(before, 42);
    EXPECT_EQ(after, 43);
    EXPECT_EQ(back.ImageBytes(), dib.ImageBytes());
    EXPECT_STREQ(CDib::GetThisClass()->m_lpszClassName, "CDib");
}

// One field of a valid file is broken at a time, and both ways of loading a file must refuse the
// result and leave the bitmap empty.
TEST(CDib, RefusesBrokenHeaders)
{
    TestFolder dir;
    auto good = Pattern(8, 9, 3);
    std::string path = dir / "good.bmp";
    ASSERT_EQ(good->CopyToMapFile(path.c_str()), 1);
    const std::string valid = TestFolder::Read(path);

    // Offsets count from the start of the file, so a field of the info header stands 14 bytes
    // further on than in the header itself: the width, at 4 there, is at 18 here.
    auto put32 = [](std::string& s, size_t at, std::uint32_t v) { std::memcpy(s.data() + at, &v, 4); };
    // Some values are picked for the arithmetic. 0xFFFFFFF7 is -9 as a signed width. A width of
    // 0x40000000 at 8 bits has 2^33 bits a row, which wraps to 0 in 32 bits. An image size of 8 is
    // less than the 3 rows of 12 bytes, 36 in all.
    struct Case {
        const char* what;
        std::function<void(std::string&)> breakIt;
    } cases[] = {
        {"not BM", [](std::string& s) { s[0] = 'X'; }},
        {"cut in the header", [](std::string& s) { s.resize(30); }},
        {"cut in the bits", [](std::string& s) { s.resize(s.size() - 1); }},
        {"bits offset beyond the file", [&](std::string& s) { put32(s, 10, 0x7FFFFFF0); }},
        {"bits offset inside the header", [&](std::string& s) { put32(s, 10, 20); }},
        {"old header size", [&](std::string& s) { put32(s, 14, 12); }},
        {"negative width", [&](std::string& s) { put32(s, 18, 0xFFFFFFF7); }},
        {"huge width", [&](std::string& s) { put32(s, 18, 0x40000000); }},
        {"huge height", [&](std::string& s) { put32(s, 22, 0x20000000); }},
        {"image size beyond the file", [&](std::string& s) { put32(s, 34, 1000000); }},
        {"image size below the rows", [&](std::string& s) { put32(s, 34, 8); }},
        {"too many colours", [&](std::string& s) { put32(s, 46, 100000); }},
        {"bit count 7", [](std::string& s) { s[28] = 7; }},
        {"unknown compression", [&](std::string& s) { put32(s, 30, 9); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the changes do not add up.
        std::string bad = valid;
        c.breakIt(bad);
        std::string badPath = dir / "bad.bmp";
        TestFolder::Write(badPath, bad);

        platform::FakeUiServices ui;
        platform::ScopedUiServices scoped(ui);
        ui.QueueMessageBoxAnswer(IDOK, "Read error");
        CDib dib;
        {
            CFile file(badPath.c_str(), CFile::modeRead);
            EXPECT_EQ(dib.Read(&file), 0) << c.what;
        }
        EXPECT_TRUE(dib.IsEmpty()) << c.what;
        // A bitmap that failed to load can still be asked for a pixel and answers as for one
        // outside.
        EXPECT_EQ(dib.Get256Color(0, 0), -1);
        EXPECT_TRUE(ui.Failures().empty()) << c.what;

        ui.QueueMessageBoxAnswer(IDOK, "bitmap file");
        // The object that has just refused Read is used again, so its failure must leave it ready
        // for another load.
        EXPECT_EQ(dib.AttachMapFile(badPath.c_str()), 0) << c.what;
        EXPECT_TRUE(ui.Failures().empty()) << c.what;
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped(ui);
    ui.QueueMessageBoxAnswer(IDOK, "Empty bitmap file");
    CDib dib;
    EXPECT_EQ(dib.AttachMapFile((dir / "missing.bmp").c_str()), 0);
    ui.QueueMessageBoxAnswer(IDOK, "AttachMemory error");
    // In memory a bitmap starts at its info header, hence the 14 bytes skipped. Twenty bytes are
    // less than the 40 of that header.
    EXPECT_EQ(dib.AttachMemory(valid.data() + 14, 20), 0);
    EXPECT_EQ(dib.AttachMemory(valid.data() + 14, valid.size() - 14), 1);
    // The bottom right pixel: 8 * 3 + 2 * 5 + 1 = 35.
    EXPECT_EQ(dib.Get256Color(8, 2), Index(8, 2, 256));
    // A resource that cannot be loaded also drops the bitmap attached just before, as the next
    // line shows.
    EXPECT_EQ(dib.LoadBitmapA(987654), 0);
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(CDib, OtherDepthsAreNotSupportedForPixels)
{
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped(ui);
    CDib dib(CSize{2, 2}, 16);
    // Two pixels of 16 bits fill a row of 4 bytes, so two rows need 8.
    dib.ImageBytes().assign(8, 0);
    // One answer for each of the three accessors called below; each of them reports the format by
    // itself.
    ui.QueueMessageBoxAnswer(IDOK, "This BMP format is not supported!");
    ui.QueueMessageBoxAnswer(IDOK, "This BMP format is not supported!");
    ui.QueueMessageBoxAnswer(IDOK, "This BMP format is not supported!");
    EXPECT_EQ(dib.GetRGBColor(0, 0), 0);
    EXPECT_EQ(dib.Get256Color(0, 0), -1);
    RGBQUAD q = dib.GetPixel(1, 1);
    // An unsupported depth gives black, unlike the white that GetPixel answers outside the bitmap.
    EXPECT_EQ(q.rgbRed + q.rgbGreen + q.rgbBlue, 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 3u);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox)[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_TRUE(ui.Failures().empty());

    CDib empty;
    EXPECT_EQ(empty.GetDimensions().cx, 0);
    EXPECT_EQ(empty.GetSizeImage(), 0u);
    EXPECT_EQ(empty.GetRGBColor(0, 0), 0);
}

namespace {

COLORREF Expected(const CDib& dib, int x, int y)
{
    // Draw is measured against GetPixel, which ExpectPattern checks against the formula; RGB puts
    // the channels into COLORREF order.
    RGBQUAD q = dib.GetPixel(x, y);
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A packed bitmap: info header, colour table and bits.
std::string Packed(int width, int height, int bits, int compression, const std::vector<RGBQUAD>& table,
                   const std::vector<BYTE>& image)
{
    // Fields not set below stay 0.
    std::string s(40, '\0');
    auto put32 = [&](size_t at, std::uint32_t v) { std::memcpy(s.data() + at, &v, 4); };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));
    s[12] = 1;
    s[14] = static_cast<char>(bits);
    put32(16, static_cast<std::uint32_t>(compression));
    put32(20, static_cast<std::uint32_t>(image.size()));
    // The number of colours has to be stated for a short table: with 4 entries the image starts at
    // 40 + 16 = 56, while a 0 at 8 bits would stand for 256 entries.
    put32(32, static_cast<std::uint32_t>(table.size()));
    for (const RGBQUAD& q : table)
        s.append(reinterpret_cast<const char*>(&q), 4);
    s.append(reinterpret_cast<const char*>(image.data()), image.size());
    return s;
}

} // namespace

TEST(CDib, DrawsEveryPixelScaledOntoTheRectangle)
{
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped(ui);
    for (int bits : {4, 8, 24}) {
        auto dib = Pattern(bits, 5, 3);
        CRecordingDC dc(20, 12);
        // Twice as wide and three times as high, at (3, 2).
        ASSERT_EQ(dib->Draw(&dc, CPoint(3, 2), CSize(10, 9)), 1) << bits;
        auto calls = dc.RecordsOf(CDC::Op::Pixels);
        // The whole image goes out in one call at its own size of 5 x 3; the scaling happens on
        // the way to the target rectangle.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].call.rect, CRect(3, 2, 13, 11));
        EXPECT_EQ(calls[0].call.pixelSize, CSize(5, 3));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x) {
                bool inside = x >= 3 && x < 13 && y >= 2 && y < 11;
                // Target pixel (12, 10) comes from ((12 - 3) / 2, (10 - 2) / 3) = (4, 2), the last
                // pixel of the source. Everything outside the rectangle must keep the white it
                // started with.
                COLORREF want = inside ? Expected(*dib, (x - 3) / 2, (y - 2) / 3) : RGB(255, 255, 255);
                EXPECT_EQ(dc.GetPixel(x, y), want) << bits << ": " << x << "," << y;
            }
        // Shrunk to one pixel per two columns.
        CRecordingDC small(3, 3);
        ASSERT_EQ(dib->Draw(&small, CPoint(0, 0), CSize(2, 3)), 1);
        // The source column is the one under the middle of the target pixel: 0.5 * 5 / 2 = 1.25
        // gives column 1 and 1.5 * 5 / 2 = 3.75 gives column 3. Taking the left edge would give 0
        // and 2.
        EXPECT_EQ(small.GetPixel(0, 1), Expected(*dib, 1, 1));
        EXPECT_EQ(small.GetPixel(1, 2), Expected(*dib, 3, 2));
    }
    EXPECT_TRUE(ui.Failures().empty());

    CRecordingDC dc(4, 4);
    CDib empty;
    EXPECT_EQ(empty.Draw(&dc, CPoint(0, 0), CSize(4, 4)), 0);
    // This bitmap has a header and a table but no image data, so there is nothing to draw until
    // CreateSection supplies it.
    CDib noBits(CSize{2, 2}, 8);
    EXPECT_EQ(noBits.Draw(&dc, CPoint(0, 0), CSize(4, 4)), 0);
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_EQ(noBits.CreateSection(&dc), 1);
    // Two pixels of 8 bits are padded to 4 bytes, times two rows.
    EXPECT_EQ(noBits.GetSizeImage(), 8u);
    // A second section is refused because the bitmap already has its bits.
    EXPECT_EQ(noBits.CreateSection(&dc), 0);
    EXPECT_EQ(noBits.Draw(&dc, CPoint(0, 0), CSize(2, 2)), 1);

    // Without palettes on this platform: nothing to realise.
    EXPECT_EQ(noBits.UsePalette(&dc, 1), 0);
    EXPECT_EQ(noBits.MakePalette(), 1);
    EXPECT_EQ(noBits.SetSystemPalette(&dc), 0);
    // Without a colour table both answers turn round: no palette can be made, and SetSystemPalette
    // reports success.
    EXPECT_EQ(Pattern(24, 1, 1)->MakePalette(), 0);
    EXPECT_EQ(Pattern(24, 1, 1)->SetSystemPalette(&dc), 1);
}

TEST(CDib, DrawsDepthsThatHaveNoPixelAccess)
{
    const std::vector<RGBQUAD> mono = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    // The images can be read by hand. At 1 bit the bottom row 0x40 is 0, 1 (black, white) and the
    // top row 0x80 is 1, 0. At 16 bits 0x7C00 is pure red, whose 5-bit value 31 must widen to 255.
    // At 32 bits the bytes 1, 2, 3 are blue, green, red, hence RGB(3, 2, 1).
    struct Case {
        const char* what;
        int bits, compression;
        std::vector<RGBQUAD> table;
        std::vector<BYTE> image;      // 2 x 2, bottom row first
        std::vector<COLORREF> pixels; // top left, top right, bottom left, bottom right
    } cases[] = {
        {"1 bit", 1, 0, mono, {0x40, 0, 0, 0, 0x80, 0, 0, 0},
         {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)}},
        {"16 bits 5-5-5", 16, 0, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F},
         {RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0)}},
        {"32 bits", 32, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0},
         {RGB(9, 8, 7), RGB(12, 11, 10), RGB(3, 2, 1), RGB(6, 5, 4)}},
    };
    for (const Case& c : cases) {
        std::string packed = Packed(2, 2, c.bits, c.compression, c.table, c.image);
        CDib dib;
        ASSERT_EQ(dib.AttachMemory(packed.data(), packed.size()), 1) << c.what;
        CRecordingDC dc(2, 2);
        ASSERT_EQ(dib.Draw(&dc, CPoint(0, 0), CSize(2, 2)), 1) << c.what;
        EXPECT_EQ(dc.GetPixel(0, 0), c.pixels[0]) << c.what;
        EXPECT_EQ(dc.GetPixel(1, 0), c.pixels[1]) << c.what;
        EXPECT_EQ(dc.GetPixel(0, 1), c.pixels[2]) << c.what;
        EXPECT_EQ(dc.GetPixel(1, 1), c.pixels[3]) << c.what;
    }
}

TEST(CDib, DrawsRunLengthEncodedBitmaps)
{
    // An RGBQUAD starts with blue, so entry 1 is red, entry 2 green and entry 3 blue.
    const std::vector<RGBQUAD> table = {
        {0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    const COLORREF k = RGB(0, 0, 0), r = RGB(255, 0, 0), g = RGB(0, 255, 0), b = RGB(0, 0, 255);
    // 4 x 3, bottom row first: a run, an end of row; absolute pixels; a move; end of bitmap.
    const std::vector<BYTE> rle8 = {3, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1};
    // The same picture with two pixels a byte. 3, 0x11 is a run of three pixels of index 1. 0, 3
    // announces three literal pixels, 2, 3, 1 in 0x23, 0x10, where the last half byte is filler;
    // the 8-bit stream needs a whole padding byte there. 0, 2, 2, 0 moves two columns right before
    // the single blue pixel.
    const std::vector<BYTE> rle4 = {3, 0x11, 0, 0, 0, 3, 0x23, 0x10, 0, 0, 0, 2, 2, 0, 1, 0x33, 0, 1};
    for (const auto& [compression, bits, image] :
         {std::tuple{1, 8, rle8}, std::tuple{2, 4, rle4}}) {
        std::string packed = Packed(4, 3, bits, compression, table, image);
        CDib dib;
        ASSERT_EQ(dib.AttachMemory(packed.data(), packed.size()), 1) << bits;
        CRecordingDC dc(4, 3);
        ASSERT_EQ(dib.Draw(&dc, CPoint(0, 0), CSize(4, 3)), 1);
        // The top row comes first here, although the streams start at the bottom. Pixels that a
        // stream skips stay at index 0, black.
        const COLORREF want[3][4] = {{k, k, b, k}, {g, b, r, k}, {r, r, r, k}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(dc.GetPixel(x, y), want[y][x]) << bits << ": " << x << "," << y;
    }

    // Runs past the edges and a cut-off stream stay inside the bitmap.
    const std::vector<BYTE> hostile = {255, 1, 0, 2, 255, 255, 0, 200, 1};
    std::string packed = Packed(4, 3, 8, 1, table, hostile);
    CDib dib;
    ASSERT_EQ(dib.AttachMemory(packed.data(), packed.size()), 1);
    CRecordingDC dc(4, 3);
    ASSERT_EQ(dib.Draw(&dc, CPoint(0, 0), CSize(4, 3)), 1);
    EXPECT_EQ(dc.GetPixel(0, 2), r);
    EXPECT_EQ(dc.GetPixel(3, 2), r);
    // The run of 255 fills the bottom row and is cut off there; it must not spill into the rows
    // above.
    EXPECT_EQ(dc.GetPixel(0, 0), k);

    // Two hundred literal pixels are announced and one byte follows: that pixel is drawn and the
    // rest stay black.
    const std::vector<BYTE> cutShort = {0, 200, 1};
    packed = Packed(4, 3, 8, 1, table, cutShort);
    // The same object takes a second bitmap, which replaces the first.
    ASSERT_EQ(dib.AttachMemory(packed.data(), packed.size()), 1);
    CRecordingDC dc2(4, 3);
    ASSERT_EQ(dib.Draw(&dc2, CPoint(0, 0), CSize(4, 3)), 1);
    EXPECT_EQ(dc2.GetPixel(0, 2), r);
    EXPECT_EQ(dc2.GetPixel(1, 2), k);
}

namespace {

int Kompression(const CDib& dib)
{
    // The low byte of the compression field is enough for the values compared here: 0 for none, 1
    // for 8-bit and 2 for 4-bit run-length encoding.
    return dib.HeaderBytes()[16];
}

// Every colour-table index, top row first.
std::vector<int> Indizes(const CDib& dib)
{
    std::vector<int> v;
    CSize s = dib.GetDimensions();
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x)
            v.push_back(dib.Get256Color(x, y));
    return v;
}

// A bitmap header as it stands in memory, with `bytes` bytes of image data behind it.
std::vector<BYTE> Header(int width, int height, int bits, int compression, int bytes)
{
    std::vector<BYTE> d(40, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        // The bytes are written one by one, lowest first, as the format wants them on any machine.
        for (int i = 0; i < 4; ++i) d[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));
    d[12] = 1;
    d[14] = static_cast<BYTE>(bits);
    put32(16, static_cast<std::uint32_t>(compression));
    // The header states exactly the number of bytes that follow, so a refusal comes from the
    // dimensions and not from a wrong size field.
    put32(20, static_cast<std::uint32_t>(bytes));
    const int entries = bits <= 8 ? 1 << bits : 0;
    d.resize(d.size() + 4 * static_cast<std::size_t>(entries) + (compression == 3 ? 12 : 0), 0);
    // The three masks of the 5-6-5 layout stand right behind the 40 header bytes, for red, green
    // and blue.
    if (compression == 3) put32(40, 0xF800), put32(44, 0x07E0), put32(48, 0x001F);
    d.resize(d.size() + static_cast<std::size_t>(bytes), 0);
    return d;
}

} // namespace

TEST(CDib, ReadsPixelsOfRunLengthEncodedBitmaps)
{
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped(ui);
    const std::vector<RGBQUAD> table = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    // The streams of the drawing test: top row k k b k, then g b r k, then r r r k.
    const std::vector<BYTE> rle8 = {3, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1};
    const std::vector<BYTE> rle4 = {3, 0x11, 0, 0, 0, 3, 0x23, 0x10, 0, 0, 0, 2, 2, 0, 1, 0x33, 0, 1};
    // The indices belong to the picture row by row from the top; pixels the streams skip read as
    // 0.
    const std::vector<int> want = {0, 0, 3, 0, 2, 3, 1, 0, 1, 1, 1, 0};
    for (const auto& [compression, bits, image] : {std::tuple{1, 8, rle8}, std::tuple{2, 4, rle4}}) {
        std::string packed = Packed(4, 3, bits, compression, table, image);
        CDib dib;
        ASSERT_EQ(dib.AttachMemory(packed.data(), packed.size()), 1) << bits;
        EXPECT_EQ(Indizes(dib), want) << bits;
        // Pixel (2, 0) has index 3, blue, which is the low byte of GetRGBColor's result.
        EXPECT_EQ(dib.GetRGBColor(2, 0), 0x0000FF);
        EXPECT_EQ(dib.GetPixel(0, 1).rgbGreen, 255);
        EXPECT_EQ(dib.Get256Color(4, 0), -1);
    }
    EXPECT_TRUE(ui.Calls().empty()) << "no format message for run-length encoding";
}

TEST(CDib, CompressesAndExpandsKeepingEveryPixel)
{
    TestFolder dir;
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped(ui);
    for (int bits : {4, 8}) {
        // The pattern differs in every pixel (absolute groups); the second has long runs,
        // runs of two and single pixels, and an odd width.
        auto verschieden = Pattern(bits, 9, 3);
        auto laeufe = Pattern(bits, 301, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 301; ++x) {
                // Columns 0 to 279 are two runs of 140, each short enough for a single count byte.
                // From column 280 on every pixel differs from the one before: 0, 1, 5, 3, 4, 5 and
                // so on.
                const int v = x < 280 ? (x / 140 + y) % 16 : (x % 3 == 0 ? 5 : x % 5);
                BYTE* r = laeufe->ImageBytes().data() + (3 - y) * ((301 * bits + 31) / 32 * 4);
                // At 4 bits only one half of the byte is replaced and the other kept, since
                // Pattern has already filled both.
                if (bits == 8)
                    r[x] = static_cast<BYTE>(v);
                else
                    r[x / 2] = static_cast<BYTE>(x % 2 == 0 ? (r[x / 2] & 0x0F) | v << 4 : (r[x / 2] & 0xF0) | v);
            }
        for (CDib* dib : {verschieden.get(), laeufe.get()}) {
            SCOPED_TRACE(bits);
            // Bytes and indices are saved first because Compress changes the bitmap in place.
            const std::vector<BYTE> roh = dib->ImageBytes();
            const std::vector<int> vorher = Indizes(*dib);
            ASSERT_EQ(dib->Compress(nullptr, 1), 1);
            EXPECT_EQ(Kompression(*dib), bits == 8 ? 1 : 2);
            EXPECT_EQ(Indizes(*dib), vorher);
            if (dib == laeufe.get()) {
                // Uncompressed, the long runs take 4 * 304 = 1216 bytes at 8 bits, so the limit is
                // 304. The other pattern is left out, as literal pixels do not shrink that way.
                EXPECT_LT(dib->GetSizeImage(), roh.size() / 4);
            }

            // Written and read back as a compressed file.
            std::string path = dir / ("rle" + std::to_string(bits) + ".bmp");
            {
                CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
                ASSERT_EQ(dib->Write(&file), 1);
            }
            CDib back;
            {
                CFile file(path.c_str(), CFile::modeRead);
                ASSERT_EQ(back.Read(&file), 1);
            }
            EXPECT_EQ(Indizes(back), vorher);

            EXPECT_EQ(dib->Compress(nullptr, 1), 1) << "already compressed";
            ASSERT_EQ(dib->Compress(nullptr, 0), 1);
            EXPECT_EQ(Kompression(*dib), 0);
            // Equal bytes mean that the row padding has to come back as zeros too.
            EXPECT_EQ(dib->ImageBytes(), roh);
            std::uint32_t groesse = 0;
            // The size field in the header has to follow the expansion, or a file written
            // afterwards would state the compressed size.
            std::memcpy(&groesse, dib->HeaderBytes().data() + 20, 4);
            EXPECT_EQ(groesse, roh.size());
        }
    }
    EXPECT_TRUE(ui.Calls().empty());

    // Other depths, sections and a bitmap without bits stay as they are.
    auto farbig = Pattern(24, 3, 3);
    const std::vector<BYTE> bits24 = farbig->ImageBytes();
    EXPECT_EQ(farbig->Compress(nullptr, 1), 0);
    EXPECT_EQ(farbig->ImageBytes(), bits24);
    CDib section(CSize{4, 4}, 8);
    ASSERT_EQ(section.CreateSection(nullptr), 1);
    EXPECT_EQ(section.Compress(nullptr, 1), 0);
    EXPECT_EQ(Kompression(section), 0);
    CDib leer(CSize{4, 4}, 8);
    ui.QueueMessageBoxAnswer(IDOK, "Unable to compress this DIB");
    // Here the refusal is announced with a box, and the check below shows that its answer was
    // used.
    EXPECT_EQ(leer.Compress(nullptr, 1), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(CDib, ReadSectionRefusesCompressedFiles)
{
    TestFolder dir;
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped(ui);
    auto dib = Pattern(8, 9, 3);
    std::string plain = dir / "plain.bmp", rle = dir / "rle.bmp", kaputt = dir / "kaputt.bmp";
    {
        CFile file(plain.c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(dib->Write(&file), 1);
    }
    // The plain file has to be written before this line, since the same bitmap is compressed in
    // place for the second one.
    ASSERT_EQ(dib->Compress(nullptr, 1), 1);
    {
        CFile file(rle.c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(dib->Write(&file), 1);
    }
    {
        CFile file(kaputt.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Two bytes with the wrong signature and no header behind them.
        file.Write("XX", 2);
    }
    CDib section;
    {
        CFile file(plain.c_str(), CFile::modeRead);
        ASSERT_EQ(section.ReadSection(&file, nullptr), 1);
    }
    ExpectPattern(section, 8, 9, 3);
    EXPECT_EQ(section.Compress(nullptr, 1), 0) << "a section keeps its layout";
    // The section still holds the plain picture in the first round, so a refused read must also
    // drop what was loaded before.
    for (const std::string& path : {rle, kaputt}) {
        CFile file(path.c_str(), CFile::modeRead);
        ui.QueueMessageBoxAnswer(IDOK, "ReadSection error");
        EXPECT_EQ(section.ReadSection(&file, nullptr), 0) << path;
        EXPECT_TRUE(section.IsEmpty());
    }
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(CDib, DimensionsBeyondTheBytesPresentAreRefusedForEveryCompression)
{
    // The refused sizes dwarf their data: 100000 x 10000 at 16 bits needs 2,000,000,000 bytes and
    // has 64. In the 4-bit case 33554437 * 64 is 2^31 + 320 pixels, more than a signed 32-bit
    // number holds. The accepted bit-field case fits exactly: 2 rows of 16 bytes are 32.
    struct Fall {
        int width, height, bits, compression, bytes;
        bool taken;
    } faelle[] = {
        {4, 4, 8, 1, 8, true},             // run-length, a few runs
        {33554437, 64, 4, 2, 30, false},   // run-length: 2 pixels a byte would need gigabytes
        {100000, 100000, 8, 1, 4000000, false}, // run-length: beyond what can be drawn
        {8, 2, 16, 3, 32, true},           // bit fields, every row present
        {100000, 10000, 16, 3, 64, false}, // bit fields, rows missing
        {100000, 10000, 24, 0, 64, false}, // uncompressed, rows missing
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height) + " comp " + std::to_string(f.compression));
        platform::ScopedFakeUi ui;
        // An answer is queued only where a refusal is due, so the count of 0 at the end also
        // proves that the box really came.
        if (!f.taken) ui.QueueMessageBoxAnswer(IDOK, "AttachMemory error");
        const std::vector<BYTE> d = Header(f.width, f.height, f.bits, f.compression, f.bytes);
        CDib dib;
        EXPECT_EQ(dib.AttachMemory(d.data(), d.size()), f.taken ? 1 : 0);
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
}

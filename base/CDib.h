#pragma once
// A device-independent bitmap (the BMP layout): a 40-byte info header, a colour table
// and the rows of pixel bits, bottom row first, each row padded to a multiple of 4 bytes.
// Every header read from a file or resource is checked against the bytes that are there
// before any pixel is touched.
#include "platform/Dc.h"
#include "platform/Object.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CFile;
class CArchive;

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

class CDib : public CObject {
    DECLARE_SERIAL(CDib)
public:
    CDib() = default;
    // A header and a zeroed colour table for that size and depth; no pixel bits yet.
    CDib(CSize size, int bitCount);
    ~CDib() override = default;

    // The bitmap image resource of that id (a BMP file in the resource chain).
    int LoadBitmapA(unsigned id);
    // A packed bitmap (info header, colour table, bits) of size bytes; it is copied.
    int AttachMemory(const void* memory, std::size_t size);
    // Reads a whole BMP file.
    int AttachMapFile(const char* path, int share = 0);
    // Writes the bitmap as a BMP file (file size field filled in).
    int CopyToMapFile(const char* path);

    int Read(CFile* file);
    // As Read, into bits of this object's own (a section); a compressed bitmap is refused.
    int ReadSection(CFile* file, CDC* dc);
    int Write(CFile* file);
    void Serialize(CArchive& ar) override;

    CSize GetDimensions() const;
    int GetBitCount() const;
    unsigned GetSizeImage() const { return static_cast<unsigned>(image_.size()); }
    unsigned GetSizeHeader() const { return 40u + 4u * static_cast<unsigned>(colourEntries_); }
    int GetColourEntries() const { return colourEntries_; }
    bool IsEmpty() const { return header_.empty(); }
    void Empty();

    // The whole bitmap stretched onto (origin, size), whole pixels dropped or repeated;
    // 0 when empty or without bits. Any depth and run-length encoding are drawn.
    int Draw(CDC* dc, CPoint origin, CSize size) const;
    // Colours are drawn as they are on this platform: there are no palettes to select or
    // realise. UsePalette realises nothing (0); MakePalette and SetSystemPalette answer as
    // the caller expects (1 with, resp. without, a colour table).
    int UsePalette(CDC* dc, int background = 0) const;
    int MakePalette() const;
    int SetSystemPalette(CDC* dc) const;
    // Zeroed pixel bits for a bitmap that has a header but no bits yet.
    int CreateSection(CDC* dc);
    // Run-length encodes a 4- or 8-bit bitmap (RLE4, RLE8), or with compress 0 expands it
    // back to plain rows. Sections and other depths are left as they are (0).
    int Compress(CDC* dc, int compress = 1);

    // x from the left, y from the top.
    RGBQUAD GetPixel(int x, int y) const;
    int GetRGBColor(int x, int y) const;   // red << 16 | green << 8 | blue
    int Get256Color(int x, int y) const;   // colour-table index; -1 when none

    // The packed header with colour table, and the pixel bits.
    const std::vector<BYTE>& HeaderBytes() const { return header_; }
    std::vector<BYTE>& ImageBytes() { return image_; }
    const std::vector<BYTE>& ImageBytes() const { return image_; }
    RGBQUAD* GetColourTable();

private:
    // Checks a packed bitmap of size bytes whose bits start at bitsOffset (from the start
    // of the info header) and takes it; false when it is broken.
    bool take(const BYTE* data, std::size_t size, std::size_t bitsOffset);
    // Checks a whole BMP file image and takes it.
    bool takeFile(const BYTE* data, std::size_t size);
    std::vector<BYTE> fileBytes(DWORD fileSizeField) const;
    // The byte of pixel (x, y) counted from the top; nullptr outside or for other layouts.
    const BYTE* pixelRow(int y) const;
    int compression() const;
    // Every pixel, top row first, as 0xFFRRGGBB; false without bits.
    bool toPixels(std::vector<std::uint32_t>& out) const;
    // The colour-table indices of a run-length encoded bitmap, bottom row first.
    bool decodeRle(std::vector<BYTE>& indices) const;
    // Walks a run-length encoded stream; put(x, row, index) with the row counted from the
    // bottom answers false to stop.
    template <class Put>
    void walkRle(Put put) const;
    // The colour-table index of pixel (x, y) of a 4- or 8-bit bitmap, plain or run-length
    // encoded; -1 for other layouts.
    int tableIndex(int x, int y) const;
    // Reads a BMP file; false (and empty) when it is broken.
    bool readFile(CFile* file);

    std::vector<BYTE> header_; // info header and colour table
    std::vector<BYTE> image_;
    int colourEntries_ = 0;
    bool section_ = false;
};

#pragma once
// Drawing: points, sizes and rectangles, colours, pens, brushes and fonts, and CDC, an
// abstract painter that keeps the selected objects and modes and hands each drawing call,
// with its coordinates, to Paint of the implementation (Qt in the program, CRecordingDC in tests).
#include "platform/CString.h"

#include <cstdint>
#include <vector>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct CSize {
    int cx = 0, cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int x, int y) : cx(x), cy(y) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

struct CPoint {
    int x = 0, y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
    friend constexpr CPoint operator+(CPoint p, CSize s) { return {p.x + s.cx, p.y + s.cy}; }
    friend constexpr CPoint operator-(CPoint p, CSize s) { return {p.x - s.cx, p.y - s.cy}; }
    friend constexpr CSize operator-(CPoint a, CPoint b) { return {a.x - b.x, a.y - b.y}; }
};

// Right and bottom are outside the rectangle, as in the original's drawing.
struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return !left && !top && !right && !bottom; }
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void NormalizeRect();
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    // Union of two rectangles, empty ones left out; false when the result is empty.
    bool UnionRect(const CRect& a, const CRect& b);
    // Overlap of two rectangles; false (and empty) when they do not overlap.
    bool IntersectRect(const CRect& a, const CRect& b);

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// Pen styles, brush styles and hatches, font weights, background modes, raster operations,
// text alignment, DrawText formats and stock objects.
inline constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5;
inline constexpr int BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_HATCHED = 2;
inline constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
                     HS_DIAGCROSS = 5;
inline constexpr int FW_NORMAL = 400, FW_BOLD = 700;
inline constexpr int TRANSPARENT = 1, OPAQUE = 2;
inline constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
                     R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
                     R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;
inline constexpr UINT TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;
inline constexpr UINT DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_TOP = 0x0, DT_VCENTER = 0x4,
                      DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100,
                      DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;
inline constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
                     NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8;

struct PenSpec {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
    friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

struct BrushSpec {
    int style = BS_SOLID;
    int hatch = 0;
    COLORREF color = RGB(255, 255, 255);
    friend bool operator==(const BrushSpec&, const BrushSpec&) = default;
};

struct FontSpec {
    CString face = "Arial";
    int height = 0;         // in pixels; negative: the character height without leading
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    int escapement = 0;     // tenths of a degree, counter-clockwise
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

inline constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10;

class CGdiObject {
public:
    enum class Kind { Pen, Brush, Font };
    virtual ~CGdiObject() = default;
    virtual Kind GetKind() const = 0;
    bool GetSafeHandle() const { return created_; }
    void DeleteObject() { created_ = false; }

protected:
    bool created_ = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    bool CreatePen(int style, int width, COLORREF color);
    Kind GetKind() const override { return Kind::Pen; }
    const PenSpec& GetSpec() const { return spec_; }

private:
    PenSpec spec_;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    bool CreateSolidBrush(COLORREF color);
    bool CreateHatchBrush(int hatch, COLORREF color);
    bool CreateNullBrush();
    Kind GetKind() const override { return Kind::Brush; }
    const BrushSpec& GetSpec() const { return spec_; }

private:
    BrushSpec spec_;
};

class CFont : public CGdiObject {
public:
    // The class library's long form; width, orientation, strike-out and the rendering hints
    // are accepted and not used.
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, unsigned char italic,
                    unsigned char underline, unsigned char strikeOut, unsigned char charSet,
                    unsigned char outPrecision, unsigned char clipPrecision, unsigned char quality,
                    unsigned char pitchAndFamily, const char* faceName);
    // Size in tenths of a point, at 96 pixels per inch.
    bool CreatePointFont(int pointSize, const char* faceName);
    bool CreateFontSpec(const FontSpec& vorgabe);
    Kind GetKind() const override { return Kind::Font; }
    const FontSpec& GetSpec() const { return spec_; }

private:
    FontSpec spec_;
};

CGdiObject* GetStockObject(int index);

class CDC;
using HDC = CDC*;

class CDC {
public:
    CDC();
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC hdc) { return hdc; }
    HDC GetSafeHdc() { return this; }

    // Select returns the object selected before (a stock object at first); nullptr selects nothing.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return state_.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return state_.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return state_.bkMode; }
    int SetROP2(int mode);
    int GetROP2() const { return state_.rop2; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return state_.textAlign; }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return state_.position; }
    bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    bool Polyline(const CPoint* points, int count);
    bool Polygon(const CPoint* points, int count);
    bool Rectangle(int x1, int y1, int x2, int y2) { return Rectangle(CRect(x1, y1, x2, y2)); }
    bool Rectangle(const CRect& rect);
    void FillRect(const CRect& rect, const CBrush* brush);
    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) { FillSolidRect(CRect(x, y, x + cx, y + cy), color); }
    bool Ellipse(int x1, int y1, int x2, int y2) { return Ellipse(CRect(x1, y1, x2, y2)); }
    bool Ellipse(const CRect& rect);
    // Counter-clockwise from the ray through start to the ray through end.
    bool Arc(const CRect& rect, CPoint start, CPoint end);
    bool Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    { return Arc(CRect(x1, y1, x2, y2), CPoint(x3, y3), CPoint(x4, y4)); }
    bool Pie(const CRect& rect, CPoint start, CPoint end);
    bool Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    { return Pie(CRect(x1, y1, x2, y2), CPoint(x3, y3), CPoint(x4, y4)); }
    bool TextOut(int x, int y, const CString& text);
    // Returns the height of the text; with DT_CALCRECT only sets rect's right and bottom.
    int DrawText(const CString& text, CRect& rect, UINT format);
    CSize GetTextExtent(const CString& text) const { return MeasureText(text); }
    // A resource image (platform/Resources.h) at its own size, or stretched to a rectangle;
    // false when no table has the id.
    bool DrawIcon(int x, int y, UINT imageId);
    bool DrawImage(const CRect& rect, UINT imageId);
    COLORREF SetPixel(int x, int y, COLORREF color);
    // A block of width x height pixels, top row first, each 0xAARRGGBB (alpha ignored, drawn
    // opaque), stretched onto rect with a plain copy, dropping or repeating whole pixels; a
    // negative rect width or height mirrors. False when the size and the pixels disagree.
    bool StretchPixels(const CRect& rect, int width, int height, std::vector<std::uint32_t> pixels);

    // SaveDC returns the level; RestoreDC(-1) goes back one level, RestoreDC(n) to level n.
    int SaveDC();
    bool RestoreDC(int level);

    // What an implementation is asked to draw, with the state in force.
    enum class Op { Line, Polyline, Polygon, Rectangle, FillRect, Ellipse, Arc, Pie, TextOut, DrawText, Image, SetPixel,
                    Pixels };
    struct DrawCall {
        explicit DrawCall(Op o) : op(o) {}
        Op op;
        std::vector<CPoint> points; // line ends, vertices, arc start and end, text origin
        CRect rect;
        CString text;
        UINT flags = 0;             // DrawText format, image id
        COLORREF color = 0;         // FillSolidRect and SetPixel
        BrushSpec brush;            // FillRect's own brush
        CSize pixelSize;            // Pixels: width and height of the block
        std::vector<std::uint32_t> pixels; // Pixels: top row first, 0xAARRGGBB, alpha ignored
    };
    struct State {
        PenSpec pen;
        BrushSpec brush;
        FontSpec font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        UINT textAlign = TA_LEFT | TA_TOP;
        CPoint position;
    };
    const State& GetState() const { return state_; }

    // Size of the device in millimetres (HORZSIZE, VERTSIZE) and pixels (HORZRES, VERTRES);
    // 0 for other indices. A screen of 96 pixels per inch, 1280 x 960, until it is set.
    int GetDeviceCaps(int index) const;
    void SetDeviceSize(int mmBreite, int mmHoehe, int pxBreite, int pxHoehe);

protected:
    virtual void Paint(const DrawCall& call) = 0;
    // Size of a line of text in the selected font.
    virtual CSize MeasureText(const CString& text) const = 0;

private:
    struct Selected {
        CPen* pen;
        CBrush* brush;
        CFont* font;
    };
    State state_;
    Selected selected_;
    int deviceSize_[4] = {339, 254, 1280, 960};
    std::vector<std::pair<State, Selected>> saved_;
};

// A painter for tests: records each drawing call with the state in force, and draws lines,
// outlines, fills and pixel blocks (not arcs, text or resource images) on a small canvas with the raster operation,
// so that XOR drawing can be checked pixel by pixel. Wide pens draw 1 pixel wide on the canvas.
class CRecordingDC : public CDC {
public:
    struct Record {
        DrawCall call;
        State state;
        friend bool operator==(const Record& a, const Record& b);
    };

    // A canvas of width x height pixels, all white; 0 x 0 for none.
    explicit CRecordingDC(int width = 0, int height = 0);

    const std::vector<Record>& Records() const { return records_; }
    std::vector<Record> RecordsOf(Op op) const;
    void ClearRecords() { records_.clear(); }
    // One line per record, for readable test failures.
    static std::string Describe(const Record& record);
    std::string Describe() const;

    int CanvasWidth() const { return width_; }
    int CanvasHeight() const { return height_; }
    COLORREF GetPixel(int x, int y) const;
    const std::vector<COLORREF>& Canvas() const { return canvas_; }

protected:
    void Paint(const DrawCall& call) override;
    // Fixed metrics: every character is half the font height wide (8 x 16 with the default font).
    CSize MeasureText(const CString& text) const override;

private:
    void plot(std::vector<bool>& mask, int x, int y) const;
    void line(std::vector<bool>& mask, CPoint a, CPoint b, bool last) const;
    void apply(const std::vector<bool>& mask, COLORREF color);

    std::vector<Record> records_;
    int width_, height_;
    std::vector<COLORREF> canvas_;
};

// The result of raster operation rop2 (R2_...) for a pen colour on a pixel.
COLORREF ApplyRop2(int rop2, COLORREF pen, COLORREF pixel);

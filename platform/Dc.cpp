/*
 * Drawing functions turn their arguments into a DrawCall, hand it to Paint together with the
 * current state, and leave the actual output to the class that implements Paint. Pens, brushes and
 * fonts are plain descriptions: selecting one copies its description into the state, and the
 * pointer is kept only so that the previous object can be returned or restored. CRecordingDC is
 * such an implementation: it appends each call with a copy of the state to a list and also paints
 * the simpler shapes onto a small pixel canvas. Lines, polygons, rectangles and ellipses are first
 * collected in a mask and then combined with the canvas under the raster operation. Measuring and
 * painting there use no real font or screen.
 */
#include "platform/Dc.h"

#include "platform/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

void CRect::NormalizeRect()
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

// An empty operand contributes nothing, so its coordinates cannot stretch the result. When both
// are empty the rectangle is reset and the result is false. Either argument may be this rectangle
// itself, because the new corners are computed before they are assigned.
bool CRect::UnionRect(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty()) *this = b;
    else if (b.IsRectEmpty()) *this = a;
    else *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    if (IsRectEmpty()) { SetRectEmpty(); return false; }
    return true;
}

// Takes the larger left and top and the smaller right and bottom. Rectangles that do not meet give
// crossed edges, for example 0..10 and 20..30 give left 20 and right 10; such a result is reset
// rather than left crossed.
bool CRect::IntersectRect(const CRect& a, const CRect& b)
{
    *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (IsRectEmpty()) { SetRectEmpty(); return false; }
    return true;
}

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    // An unknown style falls back to PS_SOLID and a width of 0 or less becomes 1, so creation
    // cannot fail. The mask keeps the 24 colour bits, which lets colours be compared directly
    // later.
    spec_ = {style < PS_SOLID || style > PS_NULL ? PS_SOLID : style, std::max(width, 1), color & 0xFFFFFF};
    created_ = true;
    return true;
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    spec_ = {BS_SOLID, 0, color & 0xFFFFFF};
    created_ = true;
    return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    // An out-of-range hatch goes to the nearer end of the range, unlike a pen style, which falls
    // back to a fixed one.
    spec_ = {BS_HATCHED, std::clamp(hatch, HS_HORIZONTAL, HS_DIAGCROSS), color & 0xFFFFFF};
    created_ = true;
    return true;
}

bool CBrush::CreateNullBrush()
{
    spec_ = {BS_NULL, 0, 0};
    created_ = true;
    return true;
}

// The unnamed parameters are ignored. A weight of 0 or less means FW_NORMAL, and a null or empty
// face name keeps the default face of FontSpec.
bool CFont::CreateFont(int height, int, int escapement, int, int weight, unsigned char italic, unsigned char underline,
                       unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char,
                       const char* faceName)
{
    FontSpec vorgabe;
    vorgabe.height = height;
    vorgabe.escapement = escapement;
    vorgabe.weight = weight > 0 ? weight : FW_NORMAL;
    vorgabe.italic = italic != 0;
    vorgabe.underline = underline != 0;
    if (faceName && *faceName) vorgabe.face = faceName;
    return CreateFontSpec(vorgabe);
}

bool CFont::CreatePointFont(int pointSize, const char* faceName)
{
    FontSpec vorgabe;
    // pointSize is in tenths of a point and 720 of them make an inch, taken as 96 pixels: 120 (12
    // points) gives 120 * 96 / 720 = 16, stored as -16. By GDI convention a negative height means
    // the character height without internal leading.
    vorgabe.height = -static_cast<int>(std::lround(pointSize * 96.0 / 720.0));
    if (faceName && *faceName) vorgabe.face = faceName;
    return CreateFontSpec(vorgabe);
}

bool CFont::CreateFontSpec(const FontSpec& vorgabe)
{
    spec_ = vorgabe;
    created_ = true;
    return true;
}

namespace {

// The brushes are indexed directly by their stock constants and the pens by their distance from
// WHITE_PEN, so the array sizes and the range checks in GetStockObject have to agree.
struct StockObjects {
    CBrush brushes[6];
    CPen pens[3];
    CFont font;
    StockObjects()
    {
        brushes[WHITE_BRUSH].CreateSolidBrush(RGB(255, 255, 255));
        brushes[LTGRAY_BRUSH].CreateSolidBrush(RGB(192, 192, 192));
        brushes[GRAY_BRUSH].CreateSolidBrush(RGB(128, 128, 128));
        brushes[DKGRAY_BRUSH].CreateSolidBrush(RGB(64, 64, 64));
        brushes[BLACK_BRUSH].CreateSolidBrush(RGB(0, 0, 0));
        brushes[NULL_BRUSH].CreateNullBrush();
        pens[WHITE_PEN - WHITE_PEN].CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        pens[BLACK_PEN - WHITE_PEN].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        pens[NULL_PEN - WHITE_PEN].CreatePen(PS_NULL, 1, 0);
        font.CreateFontSpec(FontSpec{});
    }
};

// Built on first use, so a CDC created during static initialisation elsewhere still finds finished
// objects. All device contexts share this one set: recreating a stock object through a returned
// pointer would change it for every later selection.
StockObjects& stock()
{
    static StockObjects s;
    return s;
}

} // namespace

// Returns null for an index outside the two ranges. The stock font has no index here; the CDC
// constructor takes it straight from stock().
CGdiObject* GetStockObject(int index)
{
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return &stock().brushes[index];
    if (index >= WHITE_PEN && index <= NULL_PEN) return &stock().pens[index - WHITE_PEN];
    return nullptr;
}

int CDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZSIZE:
        return deviceSize_[0];
    case VERTSIZE:
        return deviceSize_[1];
    case HORZRES:
        return deviceSize_[2];
    case VERTRES:
        return deviceSize_[3];
    default:
        return 0;
    }
}

// The order of the four slots, millimetres before pixels and width before height, is the one
// GetDeviceCaps reads.
void CDC::SetDeviceSize(int mmBreite, int mmHoehe, int pxBreite, int pxHoehe)
{
    deviceSize_[0] = mmBreite;
    deviceSize_[1] = mmHoehe;
    deviceSize_[2] = pxBreite;
    deviceSize_[3] = pxHoehe;
}

// Starting with the stock objects means that the first SelectObject already returns a real object,
// which the caller can select again afterwards. Only the pointers are set here; state_ is not
// filled from these objects.
CDC::CDC()
    : selected_{static_cast<CPen*>(GetStockObject(BLACK_PEN)), static_cast<CBrush*>(GetStockObject(WHITE_BRUSH)),
                &stock().font}
{
}

// The description is copied at this moment: changing the pen afterwards has no effect on drawing
// until it is selected again. A null pen changes nothing and returns null. The brush and font
// overloads behave the same way.
CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen) return nullptr;
    CPen* old = selected_.pen;
    selected_.pen = pen;
    state_.pen = pen->GetSpec();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush) return nullptr;
    CBrush* old = selected_.brush;
    selected_.brush = brush;
    state_.brush = brush->GetSpec();
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font) return nullptr;
    CFont* old = selected_.font;
    selected_.font = font;
    state_.font = font->GetSpec();
    return old;
}

// The kind decides which downcast is valid, so GetKind must match the object's real class.
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object) return nullptr;
    switch (object->GetKind()) {
    case CGdiObject::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    }
    return nullptr;
}

// An unknown index yields a null object, which SelectObject answers with null while leaving the
// selection alone.
CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(GetStockObject(index));
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(state_.textColor, color & 0xFFFFFF);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(state_.bkColor, color & 0xFFFFFF);
}

// Returns the previous mode; 0 means the mode was rejected and the old one still applies.
int CDC::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(state_.bkMode, mode);
}

int CDC::SetROP2(int mode)
{
    // ApplyRop2 derives its truth table from the mode number, so only the sixteen defined modes
    // may reach the state.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return std::exchange(state_.rop2, mode);
}

UINT CDC::SetTextAlign(UINT align)
{
    return std::exchange(state_.textAlign, align);
}

CPoint CDC::MoveTo(int x, int y)
{
    return std::exchange(state_.position, CPoint(x, y));
}

// The position moves only after Paint, so the state that Paint sees still holds the start point.
// Polyline and Polygon neither use nor move the position.
bool CDC::LineTo(int x, int y)
{
    DrawCall call{Op::Line};
    call.points = {state_.position, CPoint(x, y)};
    Paint(call);
    state_.position = CPoint(x, y);
    return true;
}

bool CDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2) return false;
    DrawCall call{Op::Polyline};
    call.points.assign(points, points + count);
    Paint(call);
    return true;
}

bool CDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2) return false;
    DrawCall call{Op::Polygon};
    call.points.assign(points, points + count);
    Paint(call);
    return true;
}

bool CDC::Rectangle(const CRect& rect)
{
    DrawCall call{Op::Rectangle};
    call.rect = rect;
    Paint(call);
    return true;
}

// The brush travels inside the call, so the selected brush stays as it was and Paint must take it
// from the call, not from the state.
void CDC::FillRect(const CRect& rect, const CBrush* brush)
{
    if (!brush) return;
    DrawCall call{Op::FillRect};
    call.rect = rect;
    call.brush = brush->GetSpec();
    Paint(call);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    // Like the original, this uses (and leaves) the background colour.
    state_.bkColor = color & 0xFFFFFF;
    DrawCall call{Op::FillRect};
    call.rect = rect;
    call.brush = BrushSpec{BS_SOLID, 0, color & 0xFFFFFF};
    call.color = color & 0xFFFFFF;
    Paint(call);
}

bool CDC::Ellipse(const CRect& rect)
{
    DrawCall call{Op::Ellipse};
    call.rect = rect;
    Paint(call);
    return true;
}

bool CDC::Arc(const CRect& rect, CPoint start, CPoint end)
{
    DrawCall call{Op::Arc};
    call.rect = rect;
    call.points = {start, end};
    Paint(call);
    return true;
}

bool CDC::Pie(const CRect& rect, CPoint start, CPoint end)
{
    DrawCall call{Op::Pie};
    call.rect = rect;
    call.points = {start, end};
    Paint(call);
    return true;
}

bool CDC::TextOut(int x, int y, const CString& text)
{
    DrawCall call{Op::TextOut};
    call.points = {CPoint(x, y)};
    call.text = text;
    Paint(call);
    return true;
}

// Returns the text height whether it draws or only measures. With CRecordingDC and a font height
// of -13, "AB\nCDE" has two lines and a widest line of 3 * 7, so it measures 21 by 26.
int CDC::DrawText(const CString& text, CRect& rect, UINT format)
{
    // Height and widest line of the text, line by line unless it is a single line.
    int lines = 1, widest = 0;
    const std::string& s = text.str();
    size_t begin = 0;
    for (;;) {
        size_t end = (format & DT_SINGLELINE) ? std::string::npos : s.find('\n', begin);
        std::string part = s.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // Drops the carriage return of a "\r\n" ending, which would otherwise widen the line by
        // one character.
        if (!part.empty() && part.back() == '\r') part.pop_back();
        widest = std::max(widest, MeasureText(CString(part)).cx);
        if (end == std::string::npos) break;
        // A text ending in a newline counts one more, empty line: for "A\n" begin becomes 2, the
        // length of the text, which substr still accepts.
        begin = end + 1;
        ++lines;
    }
    int height = lines * MeasureText(CString("X")).cy;
    // Measuring only: left and top stay, right and bottom are set, and nothing reaches Paint.
    if (format & DT_CALCRECT) {
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    DrawCall call{Op::DrawText};
    call.rect = rect;
    call.text = text;
    call.flags = format;
    Paint(call);
    return height;
}

bool CDC::DrawIcon(int x, int y, UINT imageId)
{
    DrawCall call{Op::Image};
    call.points = {CPoint(x, y)};
    call.flags = imageId;
    // An unknown image is refused before Paint, so it leaves no call behind.
    if (!platform::HasImage(imageId)) return false;
    Paint(call);
    return true;
}

bool CDC::DrawImage(const CRect& rect, UINT imageId)
{
    DrawCall call{Op::Image};
    call.rect = rect;
    call.flags = imageId;
    if (!platform::HasImage(imageId)) return false;
    Paint(call);
    return true;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    DrawCall call{Op::SetPixel};
    call.points = {CPoint(x, y)};
    call.color = color & 0xFFFFFF;
    Paint(call);
    // This is the requested colour, not one read back from the target; it is returned even for a
    // point outside the canvas.
    return color & 0xFFFFFF;
}

bool CDC::StretchPixels(const CRect& rect, int width, int height, std::vector<std::uint32_t> pixels)
{
    // Paint indexes the pixels by row and column without a further check, so the count has to
    // match exactly. The product is formed in size_t so that large dimensions do not overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    DrawCall call{Op::Pixels};
    call.rect = rect;
    call.pixelSize = CSize(width, height);
    call.pixels = std::move(pixels);
    Paint(call);
    return true;
}

int CDC::SaveDC()
{
    saved_.emplace_back(state_, selected_);
    // The returned level is the depth after saving, 1 for the first save, and is what RestoreDC
    // expects.
    return static_cast<int>(saved_.size());
}

bool CDC::RestoreDC(int level)
{
    int count = static_cast<int>(saved_.size());
    // Negative levels count back from the newest: with three saves -1 becomes 3 and -3 becomes 1.
    // Level 0 is rejected by the next check.
    if (level < 0) level = count + 1 + level;
    if (level < 1 || level > count) return false;
    state_ = saved_[level - 1].first;
    selected_ = saved_[level - 1].second;
    // The restored level and all newer ones are gone: with three saves, RestoreDC(2) takes the
    // second and leaves only the first. The copies above must come before this, as it destroys
    // their source.
    saved_.resize(level - 1);
    return true;
}

// ---------------------------------------------------------------------------------------------

COLORREF ApplyRop2(int rop2, COLORREF pen, COLORREF pixel)
{
    // The 16 operations are the truth tables 0..15 over (pen bit, pixel bit).
    unsigned table = static_cast<unsigned>(rop2 - 1) & 15;
    // Each table bit switches on one combination of pen and pixel bit. R2_COPYPEN is 13, so the
    // table is 12 = 4 + 8 and both terms together give the pen; R2_XORPEN is 7, table 6 = 2 + 4,
    // which is the exclusive or. The final mask removes the high bits that the inversions set.
    COLORREF p = pen & 0xFFFFFF, d = pixel & 0xFFFFFF, all = 0xFFFFFF, out = 0;
    if (table & 1) out |= ~p & ~d;
    if (table & 2) out |= ~p & d;
    if (table & 4) out |= p & ~d;
    if (table & 8) out |= p & d;
    return out & all;
}

// Compares the call and the drawing attributes but not the current position, so two records that
// differ only there are equal. A line's start is still compared, as it is among the points.
bool operator==(const CRecordingDC::Record& a, const CRecordingDC::Record& b)
{
    const auto& x = a.call;
    const auto& y = b.call;
    const auto& s = a.state;
    const auto& t = b.state;
    return x.op == y.op && x.points == y.points && x.rect == y.rect && x.text == y.text && x.flags == y.flags &&
           x.color == y.color && x.brush == y.brush && x.pixelSize == y.pixelSize && x.pixels == y.pixels && s.pen == t.pen && s.brush == t.brush && s.font == t.font &&
           s.textColor == t.textColor && s.bkColor == t.bkColor && s.bkMode == t.bkMode && s.rop2 == t.rop2 &&
           s.textAlign == t.textAlign;
}

// Negative sizes become 0, which gives an empty canvas on which calls are recorded but not
// painted. canvas_ is sized from width_ and height_, so they must be declared before it in the
// class.
CRecordingDC::CRecordingDC(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      canvas_(static_cast<size_t>(width_) * static_cast<size_t>(height_), RGB(255, 255, 255))
{
}

std::vector<CRecordingDC::Record> CRecordingDC::RecordsOf(Op op) const
{
    std::vector<Record> out;
    for (const auto& r : records_)
        if (r.call.op == op) out.push_back(r);
    return out;
}

std::string CRecordingDC::Describe(const Record& r)
{
    // Indexed by the numeric value of Op, so the names must keep the order of the enumeration, and
    // a new operation needs its name here or the lookup runs past the end.
    static const char* names[] = {"Line", "Polyline", "Polygon", "Rectangle", "FillRect", "Ellipse",
                                  "Arc", "Pie", "TextOut", "DrawText", "Image", "SetPixel", "Pixels"};
    std::ostringstream out;
    out << names[static_cast<int>(r.call.op)];
    for (const auto& p : r.call.points) out << " (" << p.x << ',' << p.y << ')';
    const CRect& q = r.call.rect;
    if (!q.IsRectNull()) out << " [" << q.left << ',' << q.top << ',' << q.right << ',' << q.bottom << ']';
    if (!r.call.text.IsEmpty()) out << " \"" << r.call.text.ToUtf8() << '"';
    if (r.call.op == Op::Pixels) out << ' ' << r.call.pixelSize.cx << 'x' << r.call.pixelSize.cy;
    char buf[96];
    // snprintf cuts the text at the buffer size instead of overrunning it.
    std::snprintf(buf, sizeof buf, " flags=%#x color=%06X pen=%d/%d/%06X brush=%d/%d/%06X rop=%d", r.call.flags,
                  r.call.color, r.state.pen.style, r.state.pen.width, r.state.pen.color, r.state.brush.style,
                  r.state.brush.hatch, r.state.brush.color, r.state.rop2);
    out << buf;
    return out.str();
}

std::string CRecordingDC::Describe() const
{
    std::string out;
    for (const auto& r : records_) out += Describe(r) + '\n';
    return out;
}

COLORREF CRecordingDC::GetPixel(int x, int y) const
{
    // The canvas holds 24-bit colours, so this value cannot be confused with a painted pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF; // CLR_INVALID
    return canvas_[static_cast<size_t>(y) * width_ + x];
}

// Every character counts as half the font height, rounded up, so results do not depend on
// installed fonts: a height of -13 gives 7 by 13 pixels, and "Hello" measures 35 by 13. A height
// of 0 is taken as 16.
CSize CRecordingDC::MeasureText(const CString& text) const
{
    int h = std::abs(GetState().font.height);
    if (h == 0) h = 16;
    return {text.GetLength() * ((h + 1) / 2), h};
}

void CRecordingDC::plot(std::vector<bool>& mask, int x, int y) const
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_) mask[static_cast<size_t>(y) * width_ + x] = true;
}

// Bresenham; the end point is left out unless `last`, so joined segments touch each pixel once.
void CRecordingDC::line(std::vector<bool>& mask, CPoint a, CPoint b, bool last) const
{
    // Coordinates and error are 64 bits wide so that differences of far-apart int values cannot
    // overflow. From (0,0) to (4,2) dx is 4, dy is -2 and err starts at 2; the loop marks (0,0),
    // (1,1), (2,1) and (3,2), and (4,2) only with `last`.
    long long x = a.x, y = a.y;
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x), sx = a.x < b.x ? 1 : -1;
    const long long dy = -std::llabs(static_cast<long long>(b.y) - a.y), sy = a.y < b.y ? 1 : -1;
    long long err = dx + dy;
    // Far-off coordinates are not walked pixel by pixel; the canvas is only a few hundred wide.
    if (dx > (1 << 20) || -dy > (1 << 20)) return;
    for (;;) {
        // A line whose two ends coincide is at its end at once and marks nothing unless `last` is
        // set.
        bool atEnd = x == b.x && y == b.y;
        if ((!atEnd || last) && x >= 0 && y >= 0 && x < width_ && y < height_)
            mask[static_cast<size_t>(y) * width_ + x] = true;
        if (atEnd) break;
        long long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

// Combines each marked pixel exactly once, however many segments crossed it. Writing directly
// while walking the lines would let an exclusive-or pen cancel itself where segments overlap.
void CRecordingDC::apply(const std::vector<bool>& mask, COLORREF color)
{
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) canvas_[i] = ApplyRop2(GetState().rop2, color, canvas_[i]);
}

void CRecordingDC::Paint(const DrawCall& call)
{
    // Recording comes first, so calls that paint nothing, such as those with a null pen or on an
    // empty canvas, are still listed.
    records_.push_back({call, GetState()});
    if (canvas_.empty()) return;

    const State& st = GetState();
    // Only the null styles matter for the canvas: other pens paint solid lines one pixel wide and
    // hatched brushes fill solidly. Width, dash style and hatch show only in the records.
    const bool pen = st.pen.style != PS_NULL;
    const bool brush = st.brush.style != BS_NULL;
    const size_t size = canvas_.size();
    std::vector<bool> outline(size), fill(size);

    auto fillPolygon = [&](const std::vector<CPoint>& pts) {
        // Pixel centres inside by the even-odd rule, within the canvas only.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                bool inside = false;
                double px = x + 0.5, py = y + 0.5;
                // j trails i by one and starts at the last point, which closes the polygon.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
                    // Counts edges to the right of the pixel centre. The first test passes only if
                    // the ends lie on different sides of py, so yj - yi is never zero in the
                    // division. For a square from 0 to 4, pixel (3,1) at 3.5 crosses only the
                    // right edge and is inside; pixel (4,1) at 4.5 crosses none.
                    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
                }
                if (inside) fill[static_cast<size_t>(y) * width_ + x] = true;
            }
    };

    switch (call.op) {
    case Op::Line:
        if (!pen) return;
        line(outline, call.points[0], call.points[1], false);
        apply(outline, st.pen.color);
        break;
    case Op::Polyline:
        if (!pen) return;
        // Each segment leaves out its end, which the next one marks as its start; the very last
        // point therefore stays unpainted, as with a single line.
        for (size_t i = 1; i < call.points.size(); ++i) line(outline, call.points[i - 1], call.points[i], false);
        apply(outline, st.pen.color);
        break;
    case Op::Polygon: {
        // The fill goes first so that the outline lies on top; where both cover a pixel, the
        // raster operation is applied twice, once for each.
        if (brush) {
            fillPolygon(call.points);
            apply(fill, st.brush.color);
        }
        if (pen) {
            for (size_t i = 0; i < call.points.size(); ++i)
                line(outline, call.points[i], call.points[(i + 1) % call.points.size()], false);
            apply(outline, st.pen.color);
        }
        break;
    }
    case Op::Rectangle: {
        CRect r = call.rect;
        r.NormalizeRect();
        if (r.Width() < 1 || r.Height() < 1) return;
        if (brush) {
            // Right and bottom are exclusive. For (0,0,10,6) the outline runs over x 0 to 9 and y
            // 0 to 5 and the fill over x 1 to 8 and y 1 to 4, so they never share a pixel. Without
            // a pen the fill takes the border as well.
            CRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
            if (!pen) inner = r;
            for (int y = std::max(inner.top, 0); y < std::min(inner.bottom, height_); ++y)
                for (int x = std::max(inner.left, 0); x < std::min(inner.right, width_); ++x) plot(fill, x, y);
            apply(fill, st.brush.color);
        }
        if (pen) {
            CPoint c[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
            // End points are included so that a rectangle of a single pixel, whose four corners
            // coincide, is still marked; repeated corners do no harm in the mask.
            for (int i = 0; i < 4; ++i) line(outline, c[i], c[(i + 1) % 4], true);
            apply(outline, st.pen.color);
        }
        break;
    }
    case Op::FillRect: {
        if (call.brush.style == BS_NULL) return;
        CRect r = call.rect;
        r.NormalizeRect();
        // Filling ignores the raster operation.
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, height_); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, width_); ++x)
                canvas_[static_cast<size_t>(y) * width_ + x] = call.brush.color;
        break;
    }
    case Op::Ellipse: {
        CRect r = call.rect;
        r.NormalizeRect();
        if (r.Width() < 1 || r.Height() < 1) return;
        // Works on pixel indices with the right and bottom edge excluded: a width of 10 from 0
        // gives centre 4.5 and half axis 5, so columns 0 and 9 lie symmetrically at 0.9.
        double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
        double ax = (r.Width() - 1) / 2.0 + 0.5, ay = (r.Height() - 1) / 2.0 + 0.5;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, height_); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, width_); ++x) {
                double u = (x - cx) / ax, v = (y - cy) / ay;
                double d = u * u + v * v;
                // The inner ellipse is one pixel smaller on each side, and what lies between the
                // two is the outline. The lower bound of 0.5 keeps the divisor positive for very
                // thin shapes.
                double ui = (x - cx) / std::max(ax - 1, 0.5), vi = (y - cy) / std::max(ay - 1, 0.5);
                bool inEllipse = d <= 1.0;
                bool inInner = ui * ui + vi * vi <= 1.0;
                // With a null pen the ring falls through to the brush, so the fill then reaches
                // the edge.
                if (inEllipse && !inInner && pen) plot(outline, x, y);
                else if (inEllipse && brush) plot(fill, x, y);
            }
        if (brush) apply(fill, st.brush.color);
        if (pen) apply(outline, st.pen.color);
        break;
    }
    case Op::SetPixel:
        // SetPixel ignores the raster operation.
        if (call.points[0].x >= 0 && call.points[0].y >= 0 && call.points[0].x < width_ && call.points[0].y < height_)
            canvas_[static_cast<size_t>(call.points[0].y) * width_ + call.points[0].x] = call.color;
        break;
    case Op::Pixels: {
        // Nearest neighbour: each canvas pixel takes the source pixel its centre falls on.
        const CRect& r = call.rect;
        const long long w = r.Width(), h = r.Height(), sw = call.pixelSize.cx, sh = call.pixelSize.cy;
        // Guards the divisions by w and h below.
        if (w == 0 || h == 0) return;
        CRect area = r;
        area.NormalizeRect();
        for (int y = std::max(area.top, 0); y < std::min(area.bottom, height_); ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.right, width_); ++x) {
                // Measured from the rectangle as given, not the normalised area, so a negative
                // width mirrors the image: left 4, right 0 and four source columns map x = 0 to
                // column 3 and x = 3 to column 0. Doubling both sides keeps the half-pixel centre
                // in integers.
                long long sx = ((2LL * (x - r.left) + 1) * sw) / (2 * w);
                long long sy = ((2LL * (y - r.top) + 1) * sh) / (2 * h);
                sx = std::clamp(sx, 0LL, sw - 1);
                sy = std::clamp(sy, 0LL, sh - 1);
                std::uint32_t p = call.pixels[static_cast<size_t>(sy * sw + sx)];
                // Source pixels carry red in bits 16 to 23 while a COLORREF has it in the lowest
                // byte, so the channels are repacked: 0xFF0000 becomes 0x0000FF. The top byte and
                // the raster operation are ignored.
                canvas_[static_cast<size_t>(y) * width_ + x] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        break;
    }
    default:
        break; // arcs, text and resource images are recorded only
    }
}

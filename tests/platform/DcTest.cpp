#include "platform/Dc.h"

#include <gtest/gtest.h>

namespace {

TEST(DcGeometry, RectOperations)
{
    CRect r(10, 20, 4, 2);
    EXPECT_EQ(r.Width(), -6);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(4, 2, 10, 20));
    EXPECT_EQ(r.Width(), 6);
    EXPECT_EQ(r.Height(), 18);
    EXPECT_EQ(r.CenterPoint(), CPoint(7, 11));
    EXPECT_TRUE(r.PtInRect({4, 2}));
    EXPECT_FALSE(r.PtInRect({10, 5})); // right and bottom edges are outside
    EXPECT_FALSE(r.PtInRect({5, 20}));
    r.InflateRect(2, 1);
    EXPECT_EQ(r, CRect(2, 1, 12, 21));
    r.OffsetRect(-2, 4);
    EXPECT_EQ(r, CRect(0, 5, 10, 25));
    CRect i;
    EXPECT_TRUE(i.IntersectRect(r, CRect(5, 0, 20, 10)));
    EXPECT_EQ(i, CRect(5, 5, 10, 10));
    EXPECT_FALSE(i.IntersectRect(r, CRect(50, 50, 60, 60)));
    EXPECT_TRUE(i.IsRectNull());
    CRect u;
    EXPECT_TRUE(u.UnionRect(CRect(), CRect(1, 1, 3, 3)));
    EXPECT_EQ(u, CRect(1, 1, 3, 3));
}

TEST(DcGeometry, Colours)
{
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    struct Case {
        int rop;
        COLORREF pen, pixel, result;
    } cases[] = {
        {R2_COPYPEN, 0x0000FF, 0xFFFFFF, 0x0000FF}, {R2_XORPEN, 0x0000FF, 0xFFFFFF, 0xFFFF00},
        {R2_NOTXORPEN, 0x000000, 0xFFFFFF, 0x000000}, {R2_NOTXORPEN, 0x0000FF, 0x00FF00, 0xFF0000},
        {R2_NOT, 0x123456, 0x0F0F0F, 0xF0F0F0}, {R2_NOP, 0x123456, 0x0F0F0F, 0x0F0F0F},
        {R2_BLACK, 0x123456, 0x0F0F0F, 0x000000}, {R2_WHITE, 0x123456, 0x0F0F0F, 0xFFFFFF},
        {R2_MASKPEN, 0x00FFFF, 0xFF00FF, 0x0000FF}, {R2_MERGEPEN, 0x00FF00, 0x0000FF, 0x00FFFF},
    };
    for (const Case& k : cases) EXPECT_EQ(ApplyRop2(k.rop, k.pen, k.pixel), k.result) << k.rop;
}

TEST(DcRecording, LineAndPolygonCarryTheSelectedPen)
{
    CRecordingDC dc;
    CPen red(PS_DASH, 2, RGB(255, 0, 0));
    CBrush hatch(HS_CROSS, RGB(0, 0, 255));
    CPen* oldPen = dc.SelectObject(&red);
    ASSERT_NE(oldPen, nullptr);
    EXPECT_EQ(oldPen->GetSpec(), (PenSpec{PS_SOLID, 1, RGB(0, 0, 0)}));
    CBrush* oldBrush = dc.SelectObject(&hatch);
    dc.MoveTo(1, 2);
    dc.LineTo(30, 40);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, 40));
    CPoint triangle[] = {{0, 0}, {10, 0}, {5, 8}};
    dc.SelectObject(oldPen);
    dc.Polygon(triangle, 3);
    dc.SelectObject(oldBrush);

    ASSERT_EQ(dc.Records().size(), 2u) << dc.Describe();
    const auto& line = dc.Records()[0];
    EXPECT_EQ(line.call.op, CDC::Op::Line);
    EXPECT_EQ(line.call.points, (std::vector<CPoint>{{1, 2}, {30, 40}}));
    EXPECT_EQ(line.state.pen, (PenSpec{PS_DASH, 2, RGB(255, 0, 0)}));
    EXPECT_EQ(line.state.brush, (BrushSpec{BS_HATCHED, HS_CROSS, RGB(0, 0, 255)}));
    const auto& poly = dc.Records()[1];
    EXPECT_EQ(poly.call.op, CDC::Op::Polygon);
    EXPECT_EQ(poly.call.points.size(), 3u);
    EXPECT_EQ(poly.call.points[2], CPoint(5, 8));
    EXPECT_EQ(poly.state.pen.color, RGB(0, 0, 0));
    EXPECT_EQ(poly.state.brush.style, BS_HATCHED);
    EXPECT_EQ(dc.GetState().brush.style, BS_SOLID);

    // The same drawing on another painter compares equal; a different pen does not.
    CRecordingDC again;
    again.SelectObject(&red);
    again.SelectObject(&hatch);
    again.MoveTo(1, 2);
    again.LineTo(30, 40);
    EXPECT_TRUE(again.Records()[0] == line);
    CPen blue(PS_DASH, 2, RGB(0, 0, 255));
    again.SelectObject(&blue);
    again.MoveTo(1, 2);
    again.LineTo(30, 40);
    EXPECT_FALSE(again.Records()[1] == line);
}

TEST(DcRecording, SaveAndRestoreBringBackObjectsAndModes)
{
    CRecordingDC dc;
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    int level = dc.SaveDC();
    dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SaveDC();
    dc.SetTextColor(RGB(9, 9, 9));
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.GetState().brush.style, BS_NULL);
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetState().pen.width, 1);
    EXPECT_EQ(dc.SelectObject(&pen)->GetSpec().width, 1); // the previous pen is the stock one again
    EXPECT_FALSE(dc.RestoreDC(1));
    EXPECT_EQ(dc.SetROP2(99), 0);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

TEST(DcRecording, TextMeasureAndDrawText)
{
    CRecordingDC dc;
    CFont font;
    font.CreateFont(-20, 0, 900, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Courier");
    dc.SelectObject(&font);
    EXPECT_EQ(dc.GetTextExtent("abcd"), CSize(40, 20));
    CRect calc(5, 5, 5, 5);
    EXPECT_EQ(dc.DrawText("ab\r\nabcdef", calc, DT_CALCRECT), 40);
    EXPECT_EQ(calc, CRect(5, 5, 65, 45));
    EXPECT_TRUE(dc.Records().empty());
    CRect box(0, 0, 100, 30);
    dc.DrawText("Mulde", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.TextOut(3, 4, "Rigole");
    ASSERT_EQ(dc.Records().size(), 2u);
    EXPECT_EQ(dc.Records()[0].call.flags, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(dc.Records()[0].state.font.face, "Courier");
    EXPECT_EQ(dc.Records()[0].state.font.escapement, 900);
    EXPECT_TRUE(dc.Records()[1].state.font.italic);
    EXPECT_FALSE(dc.DrawIcon(0, 0, 4000000000u)); // no such image
    EXPECT_EQ(dc.Records().size(), 2u);
}

TEST(DcCanvas, XorTrackerTwiceLeavesTheCanvasUnchanged)
{
    CRecordingDC dc(40, 30);
    // Some picture underneath.
    CBrush green(RGB(0, 160, 0));
    dc.FillRect(CRect(5, 5, 25, 20), &green);
    dc.MoveTo(0, 29);
    dc.LineTo(39, 0);
    const std::vector<COLORREF> before = dc.Canvas();

    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    dc.SelectObject(&dotted);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetROP2(R2_NOTXORPEN);
    auto drawTracker = [&](CPoint from, CPoint to) {
        dc.Rectangle(CRect(from, to));
        CPoint arrow[] = {from, to, {to.x - 3, to.y}, to, {to.x, to.y - 3}};
        dc.Polyline(arrow, 5);
    };
    drawTracker({2, 3}, {30, 25});
    EXPECT_NE(dc.Canvas(), before);
    EXPECT_EQ(dc.GetPixel(2, 10), RGB(0, 0, 0)); // black on white shows black
    EXPECT_EQ(dc.GetPixel(16, 14), RGB(0xFF, 0x5F, 0xFF)); // not-xor of black on green
    drawTracker({2, 3}, {30, 25});
    EXPECT_EQ(dc.Canvas(), before);

    // A plain XOR line too, crossing the picture.
    dc.SetROP2(R2_XORPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.MoveTo(-5, 10);
    dc.LineTo(45, 12);
    EXPECT_NE(dc.Canvas(), before);
    dc.MoveTo(-5, 10);
    dc.LineTo(45, 12);
    EXPECT_EQ(dc.Canvas(), before);
}

TEST(DcCanvas, ShapesFillAndOutline)
{
    CRecordingDC dc(20, 20);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(2, 2, 8, 8);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(7, 7), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(8, 8), RGB(255, 255, 255)); // right and bottom excluded
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 255));
    dc.Ellipse(10, 10, 20, 20);
    EXPECT_EQ(dc.GetPixel(15, 15), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255)); // corner outside the ellipse
    EXPECT_EQ(dc.GetPixel(10, 15), RGB(255, 0, 0));
    dc.SelectStockObject(NULL_PEN);
    CPoint tri[] = {{0, 19}, {9, 10}, {9, 19}};
    dc.Polygon(tri, 3);
    EXPECT_EQ(dc.GetPixel(7, 18), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(1, 11), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(-1, 0), 0xFFFFFFFFu);
    // Coordinates far off the canvas are recorded and do not hang.
    dc.SelectObject(&pen);
    dc.MoveTo(-2000000000, -2000000000);
    dc.LineTo(2000000000, 2000000000);
    EXPECT_EQ(dc.Records().back().call.op, CDC::Op::Line);
}

TEST(DcRecording, PixelBlocksAreStretchedOntoTheCanvas)
{
    // 2 x 2: red, green / blue, white-ish; the alpha byte does not matter.
    const std::vector<std::uint32_t> block = {0xFFFF0000, 0x0000FF00, 0x800000FF, 0xFF102030};
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), last = RGB(0x10, 0x20, 0x30);
    const COLORREF white = RGB(255, 255, 255);

    CRecordingDC dc(8, 8);
    ASSERT_TRUE(dc.StretchPixels(CRect(1, 1, 5, 7), 2, 2, block));
    ASSERT_EQ(dc.RecordsOf(CDC::Op::Pixels).size(), 1u);
    const CDC::DrawCall& call = dc.Records().back().call;
    EXPECT_EQ(call.rect, CRect(1, 1, 5, 7));
    EXPECT_EQ(call.pixelSize, CSize(2, 2));
    EXPECT_EQ(call.pixels, block);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            COLORREF want = white;
            if (x >= 1 && x < 5 && y >= 1 && y < 7)
                want = y < 4 ? (x < 3 ? red : green) : (x < 3 ? blue : last);
            EXPECT_EQ(dc.GetPixel(x, y), want) << x << "," << y;
        }

    // Shrinking drops pixels; a negative width mirrors; what lies off the canvas is cut.
    CRecordingDC small(4, 4);
    std::vector<std::uint32_t> stripes(8 * 2);
    for (int i = 0; i < 16; ++i) stripes[i] = (i % 8) < 4 ? 0xFF0000 : 0x0000FF;
    ASSERT_TRUE(small.StretchPixels(CRect(0, 0, 2, 1), 8, 2, stripes));
    EXPECT_EQ(small.GetPixel(0, 0), red);
    EXPECT_EQ(small.GetPixel(1, 0), blue);
    EXPECT_EQ(small.GetPixel(0, 1), white);
    ASSERT_TRUE(small.StretchPixels(CRect(4, 2, 0, 4), 2, 2, block));
    EXPECT_EQ(small.GetPixel(0, 2), green);
    EXPECT_EQ(small.GetPixel(3, 2), red);
    EXPECT_EQ(small.GetPixel(0, 3), last);
    EXPECT_EQ(small.GetPixel(3, 3), blue);
    ASSERT_TRUE(small.StretchPixels(CRect(-100, -100, 1000, 1000), 2, 2, block));
    EXPECT_EQ(small.GetPixel(3, 3), red);

    EXPECT_FALSE(small.StretchPixels(CRect(0, 0, 4, 4), 2, 3, block));
    EXPECT_FALSE(small.StretchPixels(CRect(0, 0, 4, 4), 0, 0, {}));
    EXPECT_EQ(small.RecordsOf(CDC::Op::Pixels).size(), 3u);
}

} // namespace

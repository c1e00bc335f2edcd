#include "platform/ui/QtDC.h"

#include "platform/Resources.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

QImage Canvas(int w = 100, int h = 100, COLORREF fill = kWhite)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(platform::ToQColor(fill));
    return image;
}

COLORREF Pixel(const QImage& image, int x, int y)
{
    QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The bounding box of the pixels that differ from `background`; empty when none do.
CRect Ink(const QImage& image, COLORREF background = kWhite)
{
    CRect box;
    bool any = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pixel(image, x, y) != background) {
                if (!any) box = CRect(x, y, x + 1, y + 1);
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
                any = true;
            }
    return box;
}

template <class Draw>
QImage Drawn(Draw draw, QImage image = Canvas())
{
    QPainter painter(&image);
    CQtDC dc(painter);
    draw(dc);
    return image;
}

TEST(QtDC, FilledRectangleCoversItsRectangleAndNoMore)
{
    QImage image = Drawn([](CDC& dc) {
        CBrush red(kRed);
        dc.SelectObject(&red);
        dc.SelectStockObject(NULL_PEN);
        dc.Rectangle(10, 10, 30, 20);
    });
    EXPECT_EQ(Pixel(image, 10, 10), kRed);
    EXPECT_EQ(Pixel(image, 29, 19), kRed);
    EXPECT_EQ(Ink(image), CRect(10, 10, 30, 20));

    // With a pen the outline takes the outer pixels and the brush the inside.
    image = Drawn([](CDC& dc) {
        CBrush red(kRed);
        dc.SelectObject(&red);
        dc.Rectangle(CRect(30, 20, 10, 10)); // either corner order
    });
    EXPECT_EQ(Ink(image), CRect(10, 10, 30, 20));
    for (CPoint p : {CPoint(10, 10), CPoint(29, 10), CPoint(29, 19), CPoint(10, 19), CPoint(20, 10)})
        EXPECT_EQ(Pixel(image, p.x, p.y), kBlack) << p.x << ',' << p.y;
    EXPECT_EQ(Pixel(image, 11, 11), kRed);
    EXPECT_EQ(Pixel(image, 28, 18), kRed);
}

TEST(QtDC, LinesLeaveOutTheirLastPixel)
{
    QImage image = Drawn([](CDC& dc) {
        CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
        dc.SelectObject(&blue);
        dc.MoveTo(5, 50);
        dc.LineTo(45, 50);
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(45, 50));
        dc.LineTo(45, 80);
    });
    EXPECT_EQ(Ink(image), CRect(5, 50, 46, 80));
    for (int x = 5; x < 45; ++x) ASSERT_EQ(Pixel(image, x, 50), RGB(0, 0, 255)) << x;
    EXPECT_EQ(Pixel(image, 45, 50), RGB(0, 0, 255)); // drawn by the second line
    EXPECT_EQ(Pixel(image, 45, 79), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(image, 45, 80), kWhite);

    // Wide pens are wide; null pens draw nothing; dotted pens have gaps.
    image = Drawn([](CDC& dc) {
        CPen wide(PS_SOLID, 5, kBlack), none(PS_NULL, 1, kBlack), dotted(PS_DOT, 1, kBlack);
        dc.SelectObject(&wide);
        dc.MoveTo(10, 10);
        dc.LineTo(90, 10);
        dc.SelectObject(&none);
        dc.MoveTo(10, 50);
        dc.LineTo(90, 50);
        dc.SelectObject(&dotted);
        dc.MoveTo(10, 80);
        dc.LineTo(90, 80);
    });
    EXPECT_EQ(Pixel(image, 50, 8), kBlack);
    EXPECT_EQ(Pixel(image, 50, 12), kBlack);
    EXPECT_EQ(Ink(image.copy(0, 40, 100, 20)), CRect());
    int inked = 0;
    for (int x = 10; x < 90; ++x) inked += Pixel(image, x, 80) == kBlack;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 60);
}

TEST(QtDC, EveryRasterOperationComputesWhatTheOriginalDoes)
{
    const COLORREF pen = RGB(0x12, 0x34, 0xF6), background = RGB(0xC8, 0x64, 0x3A);
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
        QImage image = Drawn(
            [&](CDC& dc) {
                CPen p(PS_SOLID, 1, pen);
                dc.SelectObject(&p);
                dc.SetROP2(rop);
                dc.MoveTo(10, 10);
                dc.LineTo(20, 10);
            },
            Canvas(30, 30, background));
        EXPECT_EQ(Pixel(image, 15, 10), ApplyRop2(rop, pen, background)) << "R2 " << rop;
        EXPECT_EQ(Pixel(image, 15, 11), background) << "R2 " << rop;
    }
}

TEST(QtDC, DrawingTwiceWithXorLeavesThePictureAsItWas)
{
    QImage before = Drawn([](CDC& dc) {
        CBrush red(kRed);
        dc.FillRect(CRect(0, 0, 50, 100), &red);
        dc.FillSolidRect(50, 0, 50, 50, RGB(20, 200, 90));
    });
    auto figures = [](QImage& image, int rop) {
        QPainter painter(&image);
        CQtDC dc(painter);
        CPen pen(PS_SOLID, 1, RGB(0, 128, 255));
        dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        dc.SetROP2(rop);
        const CPoint band[] = {{5, 5}, {95, 20}, {60, 90}, {5, 60}};
        dc.MoveTo(0, 0);
        dc.LineTo(99, 99);
        dc.Rectangle(20, 30, 80, 70);
        dc.Polyline(band, 4);
        dc.Ellipse(30, 10, 90, 40);
    };
    for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        QImage image = before;
        figures(image, rop);
        EXPECT_NE(image, before) << "R2 " << rop << " drew nothing";
        figures(image, rop);
        EXPECT_EQ(image, before) << "R2 " << rop;
    }
}

TEST(QtDC, XorPolylineTouchesEachCornerOnce)
{
    QImage image = Drawn([](CDC& dc) {
        CPen pen(PS_SOLID, 1, RGB(0, 128, 255));
        dc.SelectObject(&pen);
        dc.SetROP2(R2_XORPEN);
        const CPoint zigzag[] = {{10, 10}, {50, 10}, {50, 50}, {90, 50}};
        dc.Polyline(zigzag, 4);
    });
    const COLORREF once = ApplyRop2(R2_XORPEN, RGB(0, 128, 255), kWhite);
    EXPECT_EQ(Pixel(image, 10, 10), once);
    EXPECT_EQ(Pixel(image, 50, 10), once);
    EXPECT_EQ(Pixel(image, 50, 50), once);
    EXPECT_EQ(Pixel(image, 89, 50), once);
    EXPECT_EQ(Pixel(image, 90, 50), kWhite);
}

TEST(QtDC, HatchedBrushesFillTheirGapsOnlyWhenOpaque)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        QImage image = Drawn([&](CDC& dc) {
            CBrush hatch(HS_CROSS, RGB(0, 0, 255));
            dc.SetBkMode(mode);
            dc.SetBkColor(RGB(255, 255, 0));
            dc.FillRect(CRect(0, 0, 40, 40), &hatch);
        });
        int blue = 0, yellow = 0, white = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                COLORREF c = Pixel(image, x, y);
                blue += c == RGB(0, 0, 255);
                yellow += c == RGB(255, 255, 0);
                white += c == kWhite;
            }
        EXPECT_GT(blue, 100) << mode;
        EXPECT_EQ(blue + yellow + white, 1600) << mode;
        EXPECT_EQ(yellow > 0, mode == OPAQUE);
        EXPECT_EQ(white > 0, mode == TRANSPARENT);
        EXPECT_EQ(Ink(image), CRect(0, 0, 40, 40));
    }
}

TEST(QtDC, ArcsRunCounterClockwiseFromStartToEnd)
{
    // A quarter circle from three o'clock to twelve o'clock: the upper right quadrant only.
    QImage image = Drawn([](CDC& dc) { dc.Arc(10, 10, 90, 90, 100, 50, 50, 0); });
    CRect ink = Ink(image);
    EXPECT_GE(ink.left, 48);
    EXPECT_LE(ink.bottom, 52);
    EXPECT_GT(ink.Width(), 35);
    EXPECT_GT(ink.Height(), 35);

    // Equal rays make the whole ellipse.
    image = Drawn([](CDC& dc) { dc.Arc(10, 10, 90, 90, 100, 50, 100, 50); });
    EXPECT_EQ(Ink(image), CRect(10, 10, 90, 90));
}

TEST(QtDC, TextSitsOnItsReferencePointAsAligned)
{
    CFont font;
    font.CreateFontSpec(FontSpec{"Arial", -20});
    CSize extent;
    QImage image = Drawn([&](CDC& dc) {
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        extent = dc.GetTextExtent("Hallo");
        dc.TextOut(10, 10, "Hallo");
        dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        dc.SetTextColor(kRed);
        dc.TextOut(90, 90, "Hallo");
    });
    EXPECT_GT(extent.cx, 30);
    EXPECT_GE(extent.cy, 20);
    EXPECT_LE(extent.cy, 30);
    CRect black = Ink(image.copy(0, 0, 50, 50));
    EXPECT_GE(black.left, 10);
    EXPECT_GE(black.top, 10);
    EXPECT_LE(black.right, 10 + extent.cx);
    EXPECT_LE(black.bottom, 10 + extent.cy);
    EXPECT_GT(black.Height(), 10);
    CRect red = Ink(image.copy(50, 50, 50, 50));
    red.OffsetRect(50, 50);
    EXPECT_LE(red.right, 90);
    EXPECT_LE(red.bottom, 90);
    EXPECT_GE(red.left, 90 - extent.cx);
    EXPECT_GE(red.top, 90 - extent.cy);
}

TEST(QtDC, TextBackgroundEscapementAndMeasures)
{
    CFont small, large, cell, turned;
    small.CreateFontSpec(FontSpec{"Arial", -12});
    large.CreateFontSpec(FontSpec{"Arial", -36});
    cell.CreateFontSpec(FontSpec{"Arial", 24});
    FontSpec up{"Arial", -20};
    up.escapement = 900;
    turned.CreateFontSpec(up);

    QImage image = Drawn([&](CDC& dc) {
        dc.SelectObject(&small);
        CSize s = dc.GetTextExtent("Rigole");
        dc.SelectObject(&large);
        CSize l = dc.GetTextExtent("Rigole");
        EXPECT_NEAR(double(l.cx) / s.cx, 3.0, 0.5);
        dc.SelectObject(&cell);
        // A positive height is the whole cell.
        EXPECT_LE(dc.GetTextExtent("X").cy, 24);
        EXPECT_GE(dc.GetTextExtent("X").cy, 20);
        dc.SelectObject(&turned);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_BASELINE);
        dc.TextOut(50, 95, "Mulde");
    });
    CRect ink = Ink(image);
    EXPECT_GT(ink.Height(), 2 * ink.Width()) << "turned a quarter counter-clockwise, the text runs upwards";
    EXPECT_LE(ink.bottom, 96);
    EXPECT_LE(ink.left, 50);

    // An opaque background fills the text's cell with the background colour.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        image = Drawn([&](CDC& dc) {
            dc.SetBkMode(mode);
            dc.SetBkColor(RGB(255, 255, 0));
            dc.TextOut(5, 5, "Teich");
        });
        EXPECT_EQ(Pixel(image, 5, 5) == RGB(255, 255, 0), mode == OPAQUE) << mode;
    }
}

TEST(QtDC, DrawTextPlacesAndClipsInItsRectangle)
{
    CRect calc(0, 0, 0, 0);
    QImage image = Drawn([&](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        CRect centred(0, 0, 100, 50);
        dc.DrawText("Teich", calc, DT_CALCRECT | DT_SINGLELINE);
        dc.DrawText("Teich", centred, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        CRect small(10, 70, 40, 90);
        dc.DrawText("Versickerungsmulde mit Rigole", small, DT_LEFT | DT_SINGLELINE);
    });
    EXPECT_GT(calc.right, 20);
    EXPECT_GT(calc.bottom, 10);
    CRect top = Ink(image.copy(0, 0, 100, 50));
    EXPECT_NEAR((top.left + top.right) / 2.0, 50, 3);
    EXPECT_NEAR((top.top + top.bottom) / 2.0, 25, 4);
    CRect bottom = Ink(image.copy(0, 50, 100, 50));
    bottom.OffsetRect(0, 50);
    EXPECT_GE(bottom.left, 10);
    EXPECT_LE(bottom.right, 40);
    EXPECT_GE(bottom.top, 70);
    EXPECT_LE(bottom.bottom, 90);

    // Line breaks in the text give lines; "&" marks a mnemonic unless DT_NOPREFIX.
    image = Drawn([&](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        CRect r(0, 0, 100, 100);
        dc.DrawText("Zeile\r\nZeile", r, DT_LEFT);
    });
    CRect two = Ink(image);
    EXPECT_GT(two.Height(), calc.Height());
}

// A table of this test's own images, made with Qt and kept for the program's lifetime.
const platform::ImageResource* TestImages()
{
    static const QByteArray png = [] {
        QImage green(4, 4, QImage::Format_RGB32);
        green.fill(QColor(0, 200, 0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        green.save(&buffer, "PNG");
        return bytes;
    }();
    static const unsigned char garbage[] = {'B', 'M', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    static const platform::ImageResource images[] = {
        {64001, "64001_green.png", reinterpret_cast<const unsigned char*>(png.constData()),
         static_cast<unsigned long>(png.size())},
        {64002, "64002_broken.bmp", garbage, sizeof garbage},
    };
    static const bool registered = platform::RegisterResourceTable("platform_ui_tests", false, nullptr, 0, images, 2);
    return registered ? images : nullptr;
}

TEST(QtDC, ImagesComeFromTheResourceChain)
{
    ASSERT_NE(TestImages(), nullptr);
    EXPECT_EQ(platform::ResourceImage(64001).size(), QSize(4, 4));
    EXPECT_TRUE(platform::ResourceImage(64002).isNull());
    EXPECT_TRUE(platform::ResourceImage(64003).isNull());

    const COLORREF green = RGB(0, 200, 0);
    QImage image = Drawn([](CDC& dc) {
        EXPECT_TRUE(dc.DrawIcon(20, 20, 64001));
        EXPECT_TRUE(dc.DrawImage(CRect(50, 50, 90, 70), 64001));
        EXPECT_FALSE(dc.DrawIcon(0, 0, 64003));
        dc.DrawIcon(0, 0, 64002); // broken bytes draw nothing
        dc.DrawImage(CRect(), 64002);
    });
    EXPECT_EQ(Pixel(image, 20, 20), green);
    EXPECT_EQ(Pixel(image, 23, 23), green);
    EXPECT_EQ(Pixel(image, 24, 24), kWhite);
    EXPECT_EQ(Pixel(image, 89, 69), green);
    EXPECT_EQ(Ink(image), CRect(20, 20, 90, 70));
    EXPECT_EQ(Pixel(image, 40, 40), kWhite);
}

TEST(QtDC, ThePainterGetsItsOwnStateBack)
{
    QImage image = Canvas();
    QPainter painter(&image);
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    {
        CQtDC dc(painter);
        CPen red(PS_DASH, 1, kRed);
        dc.SelectObject(&red);
        dc.SetROP2(R2_XORPEN);
        dc.LineTo(50, 50);
        dc.SetPixel(70, 70, kRed);
    }
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    EXPECT_EQ(painter.pen(), pen);
    painter.end();
    EXPECT_EQ(Pixel(image, 70, 70), kRed);
}

} // namespace

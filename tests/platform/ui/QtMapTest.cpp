#include "platform/ui/QtMap.h"

#include "platform/ui/QtDC.h"
#include "tests/map/MapFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Adds a shapefile layer as the map support library does, with a colour and a size.
CMoMapLayer addLayer(CMap1& map, const fs::path& dir, const char* name, COLORREF colour, short size = 0)
{
    CMoDataConnection conn;
    conn.SetDatabase(dir.c_str());
    EXPECT_EQ(conn.Connect(), 1);
    CMoMapLayer layer;
    layer.SetGeoDataset(conn.FindGeoDataset(name));
    layer.GetSymbol().SetColor(colour);
    if (size) layer.GetSymbol().SetSize(size);
    EXPECT_EQ(map.GetLayers().Add(layer), 1) << name;
    return layer;
}

// As "#rrggbb", for readable failures.
std::string at(const QImage& image, int x, int y) { return image.pixelColor(x, y).name().toStdString(); }
std::string rgb(int r, int g, int b) { return QColor(r, g, b).name().toStdString(); }

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0);

// The fixture in a window of 200 x 100 pixels showing the map units (0, 0)-(200, 100).
class QtMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = mapfixture::Write();
        map.resize(200, 100);
        map.show();
        ASSERT_EQ(map.GetClientRect(), CRect(0, 0, 200, 100));
        addLayer(map, dir, "flaechen", kGreen);
        addLayer(map, dir, "linien", kBlue, 3);
        addLayer(map, dir, "punkte", kRed, 9);
        map.SetExtent(CMoRectangle(0, 0, 200, 100));
    }

    QImage render()
    {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        map.Render(painter, QRectF(0, 0, 200, 100));
        return image;
    }

    // Presses the left button at from; the mouse-down handler runs with a move to `to` and
    // the release already queued, as when the user drags.
    void drag(QPoint from, QPoint to)
    {
        QCoreApplication::postEvent(&map, new QMouseEvent(QEvent::MouseMove, QPointF(to), map.mapToGlobal(QPointF(to)),
                                                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&map, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(to),
                                                          map.mapToGlobal(QPointF(to)), Qt::LeftButton, Qt::NoButton,
                                                          Qt::NoModifier));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), map.mapToGlobal(QPointF(from)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&map, &press);
    }

    fs::path dir;
    CQtMap map;
};

} // namespace

TEST_F(QtMapTest, RendersPointsLinesAndPolygonsWithHoles)
{
    for (const QImage& image : {render(), map.grab().toImage()}) {
        EXPECT_EQ(at(image, 40, 40), rgb(255, 0, 0));  // point (40, 60)
        EXPECT_EQ(at(image, 60, 60), rgb(255, 0, 0));  // point (60, 40)
        EXPECT_EQ(at(image, 43, 40), rgb(255, 0, 0));  // within the marker of 9 pixels
        EXPECT_EQ(at(image, 48, 40), rgb(255, 255, 255));
        EXPECT_EQ(at(image, 100, 10), rgb(0, 0, 255)); // the line at y 90
        EXPECT_EQ(at(image, 100, 11), rgb(0, 0, 255)); // 3 pixels wide
        EXPECT_EQ(at(image, 100, 14), rgb(255, 255, 255));
        EXPECT_EQ(at(image, 130, 40), rgb(0, 160, 0)); // inside the square
        EXPECT_EQ(at(image, 170, 80), rgb(0, 160, 0));
        EXPECT_EQ(at(image, 150, 60), rgb(255, 255, 255)); // in its hole
        EXPECT_EQ(at(image, 120, 60), rgb(0, 0, 0));       // its black outline
        EXPECT_EQ(at(image, 100, 50), rgb(255, 255, 255)); // empty map
    }
}

TEST_F(QtMapTest, LayersOnTopHideTheOnesBelow)
{
    // A point on the line: the point layer, added last, is drawn over it.
    CMoDataConnection conn;
    conn.SetDatabase(dir.c_str());
    ASSERT_EQ(conn.Connect(), 1);
    CMoMapLayer onLine;
    onLine.SetGeoDataset(conn.AddGeoDataset("auflinie", MoShapeTypePoint, mapfixture::Table()));
    CMoRecordset rs = onLine.GetRecords();
    mapfixture::AddRecord(rs, CMoPoint(100, 90), "P3", "A11");
    onLine.GetSymbol().SetColor(RGB(255, 255, 0));
    onLine.GetSymbol().SetStyle(MoSquareMarker);
    ASSERT_EQ(map.GetLayers().Add(onLine), 1);
    QImage image = render();
    EXPECT_EQ(at(image, 100, 10), rgb(255, 255, 0));
    EXPECT_EQ(at(image, 90, 10), rgb(0, 0, 255));
}

TEST_F(QtMapTest, RenderersPickSymbolsAndWriteLabels)
{
    CMoMapLayer points = map.GetLayers().Item(0).AsMapLayer();
    CMoValueMapRenderer byClass;
    byClass.SetField("Klasse");
    byClass.SetSymbolType(MoPointSymbol);
    byClass.SetValueCount(1);
    byClass.SetValue(0, "A63");
    byClass.GetSymbol(0).SetColor(RGB(255, 0, 255));
    byClass.GetSymbol(0).SetSize(9);
    byClass.SetUseDefault(0);
    points.SetRenderer(byClass);
    QImage image = render();
    EXPECT_EQ(at(image, 60, 60), rgb(255, 0, 255)); // class A63
    EXPECT_EQ(at(image, 40, 40), rgb(255, 255, 255)); // A11 has no symbol and no default

    CMoLabelRenderer names;
    names.SetField("Name");
    names.SetDrawBackground(1);
    names.GetSymbol(0).SetColor(RGB(0, 0, 0));
    CMoMapLayer areas = map.GetLayers().Item(2).AsMapLayer();
    areas.SetRenderer(names);
    image = render();
    // The area itself is not drawn; its name stands on a white box about the centroid.
    EXPECT_EQ(at(image, 125, 85), rgb(255, 255, 255));
    int dark = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 125; x < 175; ++x)
            if (image.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 10);
}

TEST_F(QtMapTest, ZoomsToADraggedRectangleAndConvertsBothWays)
{
    std::vector<std::array<float, 3>> downs;
    map.SetMouseDownHandler([&](short button, short, float x, float y) {
        downs.push_back({float(button), x, y});
        CMoRectangle r = map.TrackRectangle();
        if (!r.IsNull()) map.SetExtent(r);
    });
    drag(QPoint(120, 30), QPoint(160, 50));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], (std::array<float, 3>{MoLeftButton, 120.0f, 30.0f}));
    CMoRectangle e = map.GetExtent();
    EXPECT_DOUBLE_EQ(e.GetLeft(), 120);
    EXPECT_DOUBLE_EQ(e.GetRight(), 160);
    EXPECT_DOUBLE_EQ(e.GetBottom(), 50);
    EXPECT_DOUBLE_EQ(e.GetTop(), 70);

    float x = 0, y = 0;
    map.FromMapPoint(CMoPoint(140, 60), x, y);
    EXPECT_FLOAT_EQ(x, 100.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
    CMoPoint p = map.ToMapPoint(30.0f, 95.0f);
    EXPECT_DOUBLE_EQ(p.GetX(), 126.0);
    EXPECT_DOUBLE_EQ(p.GetY(), 51.0);

    QImage image = render();
    EXPECT_EQ(at(image, 30, 50), rgb(0, 160, 0));  // (126, 60) inside the square
    EXPECT_EQ(at(image, 130, 80), rgb(0, 160, 0)); // (146, 54) just above the hole
    EXPECT_EQ(at(image, 0, 50), rgb(0, 0, 0));     // (120, 60) its left outline

    // A click without dragging changes nothing.
    drag(QPoint(10, 10), QPoint(10, 10));
    EXPECT_DOUBLE_EQ(map.GetExtent().GetLeft(), 120);
    // Outside a mouse-down there is nothing to track.
    EXPECT_TRUE(map.TrackRectangle().IsNull());
}

TEST_F(QtMapTest, PansWithTheMouse)
{
    map.SetMouseDownHandler([this](short, short, float, float) { map.Pan(); });
    drag(QPoint(100, 50), QPoint(80, 60)); // 20 left and 10 down
    CMoRectangle e = map.GetExtent();
    EXPECT_DOUBLE_EQ(e.GetLeft(), 20);
    EXPECT_DOUBLE_EQ(e.GetTop(), 110);
    QImage image = render();
    EXPECT_EQ(at(image, 20, 50), rgb(255, 0, 0)); // the point (40, 60)
}

TEST_F(QtMapTest, ExportsSvgToAFileAndTheClipboard)
{
    fs::path file = dir / "karte.svg";
    ASSERT_EQ(map.ExportMap(MoExportSvgFile, file.c_str(), 2.0), 1);
    QFile in(QString::fromStdString(file.string()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    std::map<QString, int> elements;
    QString root, viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (root.isEmpty()) {
            root = xml.name().toString();
            viewBox = xml.attributes().value(u"viewBox"_qs).toString();
        }
        ++elements[xml.name().toString()];
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, u"svg"_qs);
    EXPECT_EQ(viewBox, u"0 0 400 200"_qs);
    EXPECT_GE(elements[u"path"_qs] + elements[u"polygon"_qs], 1);                                    // the square
    EXPECT_GE(elements[u"polyline"_qs] + elements[u"path"_qs], 2);                                   // and the line
    EXPECT_GE(elements[u"ellipse"_qs] + elements[u"circle"_qs], 2);                                  // two points

    EXPECT_EQ(map.ExportMap(MoExportSvgFile, (dir / "fehlt" / "x.svg").c_str(), 1.0), 0);
    EXPECT_EQ(map.ExportMap(MoExportSvgFile, file.c_str(), 0.0), 0);
    EXPECT_EQ(map.ExportMap(7, file.c_str(), 1.0), 0);

    ASSERT_EQ(map.ExportMap(MoExportClipboard, "TRUE", 1.0), 1);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    QByteArray svg = mime->data(u"image/svg+xml"_qs);
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    QImage picture = qvariant_cast<QImage>(mime->imageData());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(at(picture, 40, 40), rgb(255, 0, 0));
}

TEST_F(QtMapTest, PrintsIntoATargetAndLetsTheProgramDrawOver)
{
    map.SetAfterLayerDrawHandler([this](CDC& dc) {
        // The program draws in window pixels: a black box about the map point (100, 50).
        float x = 0, y = 0;
        map.FromMapPoint(CMoPoint(100, 50), x, y);
        dc.FillSolidRect(CRect(int(x) - 2, int(y) - 2, int(x) + 3, int(y) + 3), RGB(0, 0, 0));
    });
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::gray);
    {
        QPainter painter(&page);
        CQtDC dc(painter);
        CRecordingDC other;
        EXPECT_EQ(map.PrintMap(&other, CRect(0, 0, 10, 10)), 0);
        ASSERT_EQ(map.PrintMap(&dc, CRect(0, 100, 400, 300)), 1); // twice the window's size
    }
    EXPECT_EQ(at(page, 10, 10), QColor(Qt::gray).name().toStdString());
    EXPECT_EQ(at(page, 80, 180), rgb(255, 0, 0)); // point (40, 60)
    EXPECT_EQ(at(page, 260, 180), rgb(0, 160, 0)); // (130, 60)
    EXPECT_EQ(at(page, 200, 200), rgb(0, 0, 0));   // the program's box
}

TEST_F(QtMapTest, ImageLayersAreReadAndPlaced)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(255, 200, 0));
    fs::path png = dir / "bild.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png.string())));
    {
        std::ofstream world(dir / "bild.pgw");
        world << "2\n0\n0\n-2\n1\n99\n"; // 2 units a pixel, top left corner at (0, 100)
    }
    CMoImageLayer image;
    image.SetFile(png.c_str());
    // Below the other layers: first in the collection.
    map.GetLayers().Clear();
    ASSERT_EQ(map.GetLayers().Add(image), 1);
    addLayer(map, dir, "punkte", kRed, 9);
    CMoRectangle e = image.GetExtent();
    EXPECT_DOUBLE_EQ(e.GetLeft(), 0);
    EXPECT_DOUBLE_EQ(e.GetRight(), 40);
    EXPECT_DOUBLE_EQ(e.GetBottom(), 80);
    EXPECT_DOUBLE_EQ(e.GetTop(), 100);
    QImage out = render();
    EXPECT_EQ(at(out, 5, 5), rgb(255, 200, 0));
    EXPECT_EQ(at(out, 45, 5), rgb(255, 255, 255));
    EXPECT_EQ(at(out, 40, 40), rgb(255, 0, 0));

    // Not an image: refused.
    std::ofstream(dir / "kein.png") << "kein Bild";
    CMoImageLayer broken;
    broken.SetFile((dir / "kein.png").c_str());
    EXPECT_EQ(map.GetLayers().Add(broken), 0);
}

/*
 * Checks the map helper functions against small shapefiles and images written to a directory, with
 * no real window or screen. A scripted map stands in for the user: it replays a preset drag
 * rectangle or file choice and records window moves, exports and prints, so a test sets its
 * answers, calls a helper and then reads the layers, the extent or the recorded calls. The layer
 * tests build on the path helpers' rules, the view and coordinate tests on the ratio between
 * client size and extent. Field tests share a fixture that opens the point dataset, and the
 * drawing, font, iterator and distance tests stand on their own.
 */
#include "map/Kartavo.h"

#include "tests/map/MapFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A map without a window whose interactive parts answer as a test tells them.
class ScriptedMap : public CMap1 {
public:
    // Null stands for a drag that selected nothing, so a test that leaves this alone sees ZoomIn
    // change nothing.
    CMoRectangle track{nullptr};
    bool window = false;
    std::vector<CRect> moves;
    std::vector<int> exports;
    std::vector<CRect> prints;
    bool answerFile = false;
    CString file;
    CString askedExt, askedFilter;
    int imageWidth = 40, imageHeight = 20;

    CMoRectangle TrackRectangle() override { return track; }
    bool HasWindow() const override { return window; }
    // Records corners rather than the size it was given: x 5 and w 295 are kept as left 5, right
    // 300.
    void MoveWindow(int x, int y, int w, int h) override { moves.emplace_back(x, y, x + w, y + h); }
    int ExportMap(int kind, const char*, double) override
    {
        exports.push_back(kind);
        return 1;
    }
    int PrintMap(CDC*, const CRect& target) override
    {
        prints.push_back(target);
        return 1;
    }
    bool AskOpenFile(const char* ext, const char* filter, CString& path) override
    {
        askedExt = ext;
        askedFilter = filter;
        // The path is written only on a confirmed choice, so a cancelled dialog leaves the
        // caller's string as it was.
        if (answerFile) path = file;
        return answerFile;
    }

protected:
    // Reports a fixed size without reading the file, so image tests can use files with dummy
    // content. The 40 by 20 pixels are what the expected image extents are computed from.
    bool OpenImage(CMoImageLayer& layer) override { return layer.SetImage(imageWidth, imageHeight, nullptr); }
};

CString path(const fs::path& p) { return CString(p.string()); }

void expectExtent(const CMoRectangle& r, double l, double b, double rt, double t)
{
    // A fatal assertion in a helper leaves only the helper, not the calling test. It has to come
    // first because the edges of a null rectangle mean nothing.
    ASSERT_FALSE(r.IsNull());
    EXPECT_DOUBLE_EQ(r.GetLeft(), l);
    EXPECT_DOUBLE_EQ(r.GetBottom(), b);
    EXPECT_DOUBLE_EQ(r.GetRight(), rt);
    EXPECT_DOUBLE_EQ(r.GetTop(), t);
}

// Turns a thrown text into a value that can be compared. Only const char* is caught, so an
// exception of another type escapes and fails the test, and a call that does not throw shows up as
// a mismatch with readable text.
std::string thrown(const std::function<void()>& f)
{
    try {
        f();
    } catch (const char* text) {
        return text;
    }
    return "nothing thrown";
}

} // namespace

// ---- Paths

TEST(KartavoPath, SplitsWithEitherSeparator)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* ext;
        const char* title;
    };
    // The last dot after the last separator starts the extension, so the dot in "Daten.alt" does
    // not count and "luft.bild.png" keeps "luft.bild" as its title. Without a separator the
    // directory, name and title are empty, yet the extension is still found. The extension's case
    // is kept.
    const Case cases[] = {
        {"C:\\Daten\\strassen.shp", "C:\\Daten", "strassen.shp", "shp", "strassen"},
        {"/tmp/karte/luft.bild.png", "/tmp/karte", "luft.bild.png", "png", "luft.bild"},
        {"strassen.shp", "", "", "shp", ""},
        {"C:\\Daten\\ohnepunkt", "C:\\Daten", "ohnepunkt", "", "ohnepunkt"},
        {"C:\\Daten.alt\\ohnepunkt", "C:\\Daten.alt", "ohnepunkt", "", "ohnepunkt"},
        {"daten/sub\\x.SHP", "daten/sub", "x.SHP", "SHP", "x"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(GetFileDirectory(c.path).c_str(), c.directory);
        EXPECT_STREQ(GetFileName(c.path).c_str(), c.name);
        EXPECT_STREQ(GetFileExt(c.path).c_str(), c.ext);
        EXPECT_STREQ(GetFileTitle(c.path).c_str(), c.title);
    }
}

TEST(KartavoPath, DataDirStartsTwoLevelsUp)
{
    CDataDir d;
    EXPECT_STREQ(d.GetPath().c_str(), "..\\..\\data");
    d.SetPath("/srv/daten");
    EXPECT_STREQ(d.GetPath().c_str(), "/srv/daten");
}

// ---- Layers

TEST(KartavoLayers, ShapefileLayersKeepColourAndRendererAndStackOnTop)
{
    fs::path dir = mapfixture::Write();
    ScriptedMap map;
    EXPECT_NE(AddLayer(map, path(dir / "flaechen.shp"), RGB(0, 200, 0)), 0);
    CMoValueMapRenderer streets = CreateStreetRenderer();
    // MoNoColor leaves the symbol's colour alone; the renderer passed here decides how the lines
    // look.
    EXPECT_NE(AddLayer(map, path(dir / "linien.shp"), MoNoColor, streets), 0);
    // The path has no extension: the dataset is found by its title alone.
    EXPECT_NE(AddLayer(map, path(dir / "punkte"), 0xFFFFFFFFul), 0); // a 32-bit -1 is no colour as well

    CMoLayers layers = map.GetLayers();
    ASSERT_EQ(layers.GetCount(), 3);
    // The layer added last sits at index 0, so the order here is the reverse of the AddLayer
    // calls.
    CMoMapLayer top = layers.Item(0).AsMapLayer();
    CMoMapLayer middle = layers.Item(1).AsMapLayer();
    CMoMapLayer bottom = layers.Item(2).AsMapLayer();
    EXPECT_EQ(top.GetShapeType(), MoShapeTypePoint);
    EXPECT_EQ(top.GetSymbol().GetSymbolType(), MoPointSymbol);
    EXPECT_EQ(top.GetSymbol().GetColor(), RGB(128, 128, 128));
    EXPECT_TRUE(top.GetRenderer().IsNull());
    // Compares the underlying objects: the layer must hold the very renderer it was given, not an
    // equal copy.
    EXPECT_EQ(middle.GetRenderer().Data(), streets.Data());
    EXPECT_EQ(bottom.GetShapeType(), MoShapeTypePolygon);
    EXPECT_EQ(bottom.GetSymbol().GetColor(), RGB(0, 200, 0));
    for (short i = 0; i < 3; ++i) EXPECT_EQ(GetLayerType(layers, i), MoMapLayerType);
    // An index past either end answers -1 instead of failing.
    EXPECT_EQ(GetLayerType(layers, 3), -1);
    EXPECT_EQ(GetLayerType(layers, -1), -1);
    expectExtent(map.GetFullExtent(), 10, 10, 190, 90);
}

TEST(KartavoLayers, FailuresThrowTheirTextOrAnswerZero)
{
    fs::path dir = mapfixture::Write();
    ScriptedMap map;
    EXPECT_EQ(thrown([&] { AddLayer(map, path(dir / "fehlt" / "x.shp"), MoNoColor); }), "unable to connect to database");
    // A bare file name has an empty directory part, which cannot be connected to, so it fails just
    // as a missing directory does.
    EXPECT_EQ(thrown([&] { AddLayer(map, "ohneordner.shp", MoNoColor); }), "unable to connect to database");
    EXPECT_EQ(thrown([&] { AddImageLayer(map, path(dir / "fehlt" / "x.png")); }), "unable to connect to database");
    EXPECT_EQ(thrown([&] { AddCadLayer(map, path(dir / "plan.dxf"), LAYER_POINTS); }), "CAD layers are not supported");
    EXPECT_EQ(thrown([&] { AddCadLayer(map, path(dir / "plan.dxf"), LAYER_CHOOSE); }), "CAD layers are not supported");
    // A dataset that is not there: the layer has nothing to show and is not added.
    EXPECT_EQ(AddLayer(map, path(dir / "fehlt.shp"), MoNoColor), 0);
    // None of the failed calls above may leave a layer behind, whether it threw or returned 0.
    EXPECT_EQ(map.GetLayers().GetCount(), 0);
}

TEST(KartavoLayers, LabelLayerWritesTheFieldWithTheDefaultFont)
{
    fs::path dir = mapfixture::Write();
    ScriptedMap map;
    ASSERT_NE(AddLabelLayer(map, path(dir / "punkte.shp"), "Name", RGB(200, 0, 0)), 0);
    // The layer only hands out a general renderer. Converting it gives access to the label
    // settings, and the null check must pass before they are read.
    CMoLabelRenderer labels = CMoLabelRenderer::FromRenderer(map.GetLayers().Item(0).AsMapLayer().GetRenderer());
    ASSERT_FALSE(labels.IsNull());
    EXPECT_STREQ(labels.GetField().c_str(), "Name");
    EXPECT_EQ(labels.GetDrawBackground(), 0);
    CMoTextSymbol s = labels.GetSymbol(0);
    EXPECT_EQ(s.GetColor(), RGB(200, 0, 0));
    EXPECT_EQ(s.GetVerticalAlignment(), 2);
    EXPECT_EQ(s.GetHorizontalAlignment(), 3);
    CMoFont font(s.GetFont());
    EXPECT_STREQ(font.GetName().c_str(), "Arial");
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_EQ(font.GetWeight(), 400);

    ASSERT_NE(AddLabelLayer(map, path(dir / "linien.shp"), "Name", MoNoColor), 0);
    CMoLabelRenderer plain = CMoLabelRenderer::FromRenderer(map.GetLayers().Item(0).AsMapLayer().GetRenderer());
    // Without a colour, labels are black, unlike the grey (128, 128, 128) of a map layer's symbol.
    EXPECT_EQ(plain.GetSymbol(0).GetColor(), RGB(0, 0, 0));
}

TEST(KartavoLayers, StreetRendererTable)
{
    CMoValueMapRenderer r = CreateStreetRenderer();
    EXPECT_STREQ(r.GetField().c_str(), "CFCC");
    EXPECT_EQ(r.GetSymbolType(), MoLineSymbol);
    struct Row {
        const char* value;
        COLORREF colour;
        short size;
    };
    const Row rows[] = {{"A11", RGB(0, 0, 255), 9},  {"A15", RGB(0, 0, 255), 9},   {"A20", RGB(0, 64, 128), 5},
                        {"A21", RGB(0, 64, 128), 5}, {"A31", RGB(128, 64, 64), 2}, {"A63", RGB(255, 0, 0), 5}};
    // Fatal, because the loop below indexes both the renderer and the rows up to 5.
    ASSERT_EQ(r.GetValueCount(), 6);
    for (short i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(r.GetValue(i).c_str(), rows[i].value);
        EXPECT_EQ(r.GetSymbol(i).GetColor(), rows[i].colour);
        EXPECT_EQ(r.GetSymbol(i).GetSize(), rows[i].size);
        EXPECT_EQ(r.GetSymbol(i).GetSymbolType(), MoLineSymbol);
        // Looking a value up must return the same symbol object that is stored at its index, so a
        // change to one is seen through the other.
        EXPECT_EQ(r.SymbolFor(rows[i].value).Data(), r.GetSymbol(i).Data());
    }
    EXPECT_EQ(r.GetDefaultSymbol().GetColor(), RGB(128, 128, 128));
    EXPECT_EQ(r.GetDefaultSymbol().GetSize(), 2);
    // A value that is not in the table falls back to the default symbol.
    EXPECT_EQ(r.SymbolFor("B99").Data(), r.GetDefaultSymbol().Data());
}

TEST(KartavoLayers, ImageLayerIsPlacedByItsWorldFile)
{
    fs::path dir = mapfixture::Write();
    ScriptedMap map;
    {
        // Each stream is a temporary, closed at the end of its statement, so the file is complete
        // on disk before AddImageLayer looks for it.
        std::ofstream(dir / "luft.png") << "not read by the scripted map";
        // 2 map units per pixel, top left pixel centre at (1001, 2999).
        std::ofstream(dir / "luft.pgw") << "2.0\n0.0\n0.0\n-2.0\n1001.0\n2999.0\n";
    }
    ASSERT_NE(AddImageLayer(map, path(dir / "luft.png")), 0);
    CMoLayers layers = map.GetLayers();
    EXPECT_EQ(GetLayerType(layers, 0), MoImageLayerType);
    EXPECT_STREQ(layers.Item(0).AsImageLayer().GetFile().c_str(), (dir / "luft.png").string().c_str());
    // The world file gives the centre of the corner pixel, so the edge lies half a pixel, 1 unit,
    // further out: left 1001 - 1 = 1000, top 2999 + 1 = 3000. Then 40 pixels of 2 units reach
    // right to 1080 and 20 reach down to 2960.
    expectExtent(layers.Item(0).GetExtent(), 1000, 2960, 1080, 3000);

    // Without a world file the pixels are the map units.
    std::ofstream(dir / "ohne.jpg") << "x";
    ASSERT_NE(AddImageLayer(map, path(dir / "ohne.jpg")), 0);
    expectExtent(map.GetLayers().Item(0).GetExtent(), 0, 0, 40, 20);

    // A broken world file, or a map that cannot read the image: not added.
    std::ofstream(dir / "kaputt.tif") << "x";
    // The third value is not a number and the rest are absent. A world file that exists but cannot
    // be parsed rejects the image; it does not fall back to pixel units.
    std::ofstream(dir / "kaputt.tfw") << "2.0\n0.0\nzwei\n";
    EXPECT_EQ(AddImageLayer(map, path(dir / "kaputt.tif")), 0);
    // This map lacks the scripted OpenImage, so the same file that was added above is now refused.
    CMap1 plain;
    EXPECT_EQ(AddImageLayer(plain, path(dir / "ohne.jpg")), 0);
    EXPECT_EQ(map.GetLayers().GetCount(), 2);
}

TEST(KartavoLayers, AddLayerAsksForTheFile)
{
    fs::path dir = mapfixture::Write();
    ScriptedMap map;
    EXPECT_EQ(AddLayer(map), 0); // cancelled
    EXPECT_STREQ(map.askedExt.c_str(), ".shp");
    EXPECT_STREQ(map.askedFilter.c_str(), "ESRI Shapefiles (*.shp)|*.shp|");
    map.answerFile = true;
    map.file = "";
    // A confirmed dialog with an empty path counts as nothing chosen.
    EXPECT_EQ(AddLayer(map), 0); // no path
    // The upper-case extension must still be taken as a shapefile.
    map.file = path(dir / "linien.SHP");
    EXPECT_NE(AddLayer(map), 0);
    std::ofstream(dir / "bild.bmp") << "x";
    // The extension picks the kind of layer: this one goes the image way, as the layer type
    // checked below shows.
    map.file = path(dir / "bild.bmp");
    EXPECT_NE(AddLayer(map), 0);
    CMoLayers layers = map.GetLayers();
    ASSERT_EQ(layers.GetCount(), 2);
    EXPECT_EQ(layers.GetLayerType(0), MoImageLayerType);
    EXPECT_EQ(layers.Item(1).AsMapLayer().GetShapeType(), MoShapeTypeLine);
    // The same layer twice is refused.
    EXPECT_EQ(layers.Add(layers.Item(1)), 0);
}

// ---- View

TEST(KartavoView, ZoomInTakesTheDraggedRectangleOnly)
{
    fs::path dir = mapfixture::Write();
    ScriptedMap map;
    // The window size has to be set before the layers are added, since the extent is fitted to its
    // 2:1 shape. The data is 180 wide, so the height becomes 90, from 5 to 95 around the centre at
    // 50.
    map.SetClientSize(200, 100);
    ASSERT_NE(AddLayer(map, path(dir / "linien.shp"), MoNoColor), 0);
    ASSERT_NE(AddLayer(map, path(dir / "flaechen.shp"), MoNoColor), 0);
    expectExtent(map.GetExtent(), 10, 5, 190, 95); // widened to the window's 2:1
    ZoomIn(map);                                   // nothing dragged
    expectExtent(map.GetExtent(), 10, 5, 190, 95);
    // 40 by 20 is already 2:1, so the extent takes over the rectangle unwidened.
    map.track = CMoRectangle(100, 20, 140, 40);
    ZoomIn(map);
    expectExtent(map.GetExtent(), 100, 20, 140, 40);
    ZoomOut(map);
    // Zooming out scales by 1.5 around the centre (120, 30): 40 by 20 becomes 60 by 30.
    expectExtent(map.GetExtent(), 90, 15, 150, 45);
    ZoomFull(map);
    expectExtent(map.GetExtent(), 10, 5, 190, 95);
    EXPECT_DOUBLE_EQ(GetAspectRatio(map), 2.0);
}

TEST(KartavoView, ResizeMovesOnlyAWindow)
{
    ScriptedMap map;
    Resize(map, 300, 200, 5);
    EXPECT_TRUE(map.moves.empty());
    map.window = true;
    Resize(map, 300, 200, 5);
    ASSERT_EQ(map.moves.size(), 1u);
    // The 5 is an offset for the left and top edge only. Right and bottom stay at 300 and 200, so
    // the window is moved with a size of 295 by 195.
    EXPECT_EQ(map.moves[0], CRect(5, 5, 300, 200));
}

// ---- Coordinates

TEST(KartavoCoordinates, PixelsAndMapUnitsBothWays)
{
    ScriptedMap map;
    map.SetClientSize(400, 200);
    map.SetExtent(CMoRectangle(1000, 500, 1200, 600)); // half a unit per pixel
    CMoPoint p = ToMapPoint(map, 100, 50);
    // 100 pixels at 0.5 units give 1000 + 50 = 1050. Pixel rows run downwards while map y runs
    // upwards, so y is 600 - 25 = 575.
    EXPECT_DOUBLE_EQ(p.GetX(), 1050);
    EXPECT_DOUBLE_EQ(p.GetY(), 575);
    long x = 0, y = 0;
    FromMapPoint(map, p, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // The control's own conversion agrees.
    float fx = 0, fy = 0;
    // The member function works in floats and keeps the fraction, whereas the free FromMapPoint
    // rounds to whole pixels.
    map.FromMapPoint(CMoPoint(1050.25, 574.75), fx, fy);
    EXPECT_FLOAT_EQ(fx, 100.5f);
    EXPECT_FLOAT_EQ(fy, 50.5f);
    CMoPoint q = map.ToMapPoint(100.5f, 50.5f);
    EXPECT_DOUBLE_EQ(q.GetX(), 1050.25);
    EXPECT_DOUBLE_EQ(q.GetY(), 574.75);

    // Halfway between two pixels: away from zero, on both sides of the window's origin.
    struct Case {
        double X, Y;
        long x, y;
    };
    // 1050.25 lies at pixel 100.5 and becomes 101; 999.75 lies at -0.5 and becomes -1; 999.25 lies
    // at -1.5 and becomes -2. The last case, 0.4 and 0.2 pixels, rounds to 0.
    const Case cases[] = {{1050.25, 574.75, 101, 51}, {999.75, 600.25, -1, -1}, {999.25, 600.75, -2, -2},
                          {1000.2, 599.9, 0, 0}};
    for (const auto& c : cases) {
        CMoPoint m(c.X, c.Y);
        FromMapPoint(map, m, x, y);
        EXPECT_EQ(x, c.x) << c.X;
        EXPECT_EQ(y, c.y) << c.Y;
    }

    EXPECT_DOUBLE_EQ(ToMapDistance(map, 10), 5.0);
    double d = 5.25;
    // 5.25 units are 10.5 pixels, rounded to 11. The distance passed in must keep its value, which
    // the next check covers.
    EXPECT_EQ(FromMapDistance(map, d), 11);
    EXPECT_DOUBLE_EQ(d, 5.25);
}

TEST(KartavoCoordinates, NoAreaGivesNoNonsense)
{
    ScriptedMap map; // no window size, no layers
    // Starting at 7 proves that the outputs are really set to 0 and not just left untouched.
    long x = 7, y = 7;
    CMoPoint p(3, 4);
    FromMapPoint(map, p, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_DOUBLE_EQ(ToMapDistance(map, 10), 0.0);
    double d = 1.0;
    EXPECT_EQ(FromMapDistance(map, d), 0);
    EXPECT_FALSE(ToMapPoint(map, 5, 5).IsNull());
    // With no height to divide by, the ratio falls back to 1.
    EXPECT_DOUBLE_EQ(GetAspectRatio(map), 1.0);
}

// ---- Field values

class KartavoFields : public ::testing::Test {
protected:
    // Each step needs the one before: the directory, the connection, the dataset, its records,
    // their fields. If the connection fails, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        dir = mapfixture::Write();
        conn.SetDatabase(dir.c_str());
        ASSERT_EQ(conn.Connect(), 1);
        layer.SetGeoDataset(conn.FindGeoDataset("punkte"));
        rs = layer.GetRecords();
        fields = rs.GetFields();
    }
    fs::path dir;
    CMoDataConnection conn;
    CMoMapLayer layer;
    CMoRecordset rs;
    CMoFields fields;
};

TEST_F(KartavoFields, ReadsNumbersBooleansTextsAndShapes)
{
    // Starting values that do not occur in the record, so a read that does nothing is noticed.
    long l = -5;
    int i = -5;
    double d = -5;
    CString s;
    GetValue(fields, "Anzahl", l);
    GetValue(fields, "Anzahl", i);
    GetValue(fields, "Anzahl", d);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(i, 7);
    EXPECT_DOUBLE_EQ(d, 7.0);
    // A true boolean is 1, not 255 or -1.
    GetValue(fields, "Aktiv", i);
    GetValue(fields, "Aktiv", l);
    GetValue(fields, "Aktiv", d);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(l, 1);
    EXPECT_DOUBLE_EQ(d, 1.0);
    GetValue(fields, "Wert", l);
    GetValue(fields, "Wert", d);
    // A fraction read into an integer is dropped: 2.5 gives 2.
    EXPECT_EQ(l, 2);
    EXPECT_DOUBLE_EQ(d, 2.5);
    GetValue(fields, "Name", s);
    EXPECT_STREQ(s.c_str(), "P1");
    GetValue(fields, "Wert", s);
    EXPECT_STREQ(s.c_str(), "2.5");
    // Starts null, so the point seen below can only come from the field.
    CMoPoint p(nullptr);
    GetValue(fields, "Shape", p);
    ASSERT_FALSE(p.IsNull());
    EXPECT_DOUBLE_EQ(p.GetX(), 40);
    EXPECT_EQ(GetFieldValue(fields, "Klasse"), CMoVariant("A11"));

    // Other kinds and missing fields leave the output alone.
    l = 99;
    d = 99;
    s = "unverändert";
    CMoLine line(nullptr);
    GetValue(fields, "Name", l);
    GetValue(fields, "Name", d);
    GetValue(fields, "Shape", s);
    // The shape is a point, so asking for a line leaves the null line as it is.
    GetValue(fields, "Shape", line);
    GetValue(fields, "Fehlt", l);
    GetValue(fields, "Fehlt", s);
    GetValue(fields, nullptr, l);
    EXPECT_EQ(l, 99);
    EXPECT_DOUBLE_EQ(d, 99);
    EXPECT_STREQ(s.c_str(), "unverändert");
    EXPECT_TRUE(line.IsNull());
    EXPECT_TRUE(GetFieldValue(fields, "Fehlt").IsEmpty());
}

TEST_F(KartavoFields, WritesEveryKindIntoANewRecord)
{
    // The fields were fetched before AddNew and still write to the new record, so they follow the
    // recordset's current record.
    rs.AddNew();
    SetValue(fields, "Shape", CMoPoint(5, 6));
    SetValue(fields, "Name", "Neu");
    // A date put into a text field is stored as text, with its time part even at midnight.
    SetValue(fields, "Klasse", COleDateTime(2024, 2, 29, 0, 0, 0));
    SetValue(fields, "Wert", 1.25);
    SetValue(fields, "Anzahl", 12L);
    SetValue(fields, "Aktiv", 0);
    // Writing to a missing field is ignored and must not keep Update from succeeding.
    SetValue(fields, "Fehlt", "nichts");
    // The values have to be committed before the second connection below can read them from disk.
    ASSERT_EQ(rs.Update(), 1);

    // Read back from the files.
    CMoDataConnection again;
    again.SetDatabase(dir.c_str());
    ASSERT_EQ(again.Connect(), 1);
    CMoMapLayer l2;
    l2.SetGeoDataset(again.FindGeoDataset("punkte"));
    CMoRecordset r2 = l2.GetRecords();
    // The fixture's two records plus the new one, which comes last and is reached with two moves.
    ASSERT_EQ(r2.GetCount(), 3);
    r2.MoveNext();
    r2.MoveNext();
    CMoFields f2 = r2.GetFields();
    CString name, klasse;
    double wert = 0;
    long anzahl = 0;
    // Starts at -1, so reading 0 proves that the stored false arrived.
    int aktiv = -1;
    CMoPoint p(nullptr);
    GetValue(f2, "Name", name);
    GetValue(f2, "Klasse", klasse);
    GetValue(f2, "Wert", wert);
    GetValue(f2, "Anzahl", anzahl);
    GetValue(f2, "Aktiv", aktiv);
    GetValue(f2, "Shape", p);
    EXPECT_STREQ(name.c_str(), "Neu");
    EXPECT_STREQ(klasse.c_str(), "2024-02-29 00:00:00");
    EXPECT_DOUBLE_EQ(wert, 1.25);
    EXPECT_EQ(anzahl, 12);
    EXPECT_EQ(aktiv, 0);
    ASSERT_FALSE(p.IsNull());
    EXPECT_DOUBLE_EQ(p.GetY(), 6);
}

TEST_F(KartavoFields, AnIntIsANumberNotABoolean)
{
    // An int into an integer field keeps its value (the original stored it as a boolean).
    rs.AddNew();
    // 300 would be lost if the value went through a boolean or a single byte. The 2 written to the
    // boolean field only counts as true and reads back as 1.
    SetValue(fields, "Anzahl", 300);
    SetValue(fields, "Aktiv", 2);
    SetValue(fields, "Wert", 3);
    int n = 0, b = 0;
    double w = 0;
    // There is no Update here, so the values are read from the record still being edited.
    GetValue(fields, "Anzahl", n);
    GetValue(fields, "Aktiv", b);
    GetValue(fields, "Wert", w);
    EXPECT_EQ(n, 300);
    EXPECT_EQ(b, 1);
    EXPECT_DOUBLE_EQ(w, 3.0);
}

// ---- Drawing

TEST(KartavoDrawing, AdjustToRatio)
{
    struct Case {
        CRect r;
        double ratio;
        // 1 centres across and 2 aligns right; 4 centres vertically and 8 aligns to the bottom.
        // Without a flag the result stays at the left or top edge.
        UINT flags;
        CRect expected;
    };
    // The ratio is width by height, and the result is the largest such rectangle that fits. At
    // ratio 1, 200 by 100 shrinks to 100 wide, and centring moves it by 50. Only the side with
    // room to spare moves, so the horizontal flag in 5 has no effect on a rectangle of full width.
    // In the 3 by 100 case the spare 97 is halved to 48.5 and rounded to 49. A ratio of 0 returns
    // the input unchanged.
    const Case cases[] = {
        {{0, 0, 200, 100}, 1.0, 1, {50, 0, 150, 100}},
        {{0, 0, 200, 100}, 1.0, 2, {100, 0, 200, 100}},
        {{0, 0, 200, 100}, 1.0, 0, {0, 0, 100, 100}},
        {{0, 0, 200, 100}, 4.0, 4, {0, 25, 200, 75}},
        {{0, 0, 200, 100}, 4.0, 8, {0, 50, 200, 100}},
        {{0, 0, 200, 100}, 4.0, 0, {0, 0, 200, 50}},
        {{10, 10, 110, 210}, 0.25, 1, {35, 10, 85, 210}},
        {{10, 10, 110, 210}, 0.75, 5, {10, 44, 110, 177}}, // 133 high, moved down by 33.5 rounded up
        {{0, 0, 3, 100}, 1.0, 4, {0, 49, 3, 52}},
        {{0, 0, 200, 100}, 0.0, 1, {0, 0, 200, 100}},
    };
    for (const auto& c : cases) {
        CRect got = AdjustToRatio(c.r, c.ratio, c.flags);
        EXPECT_EQ(got, c.expected) << c.ratio << " flags " << c.flags << ": " << got.left << "," << got.top << ","
                                   << got.right << "," << got.bottom;
    }
}

TEST(KartavoDrawing, DeviceRectIsTheDevicesAreaInPixels)
{
    CRecordingDC dc;
    EXPECT_EQ(GetDeviceRect(&dc), CRect(0, 0, 1280, 960));
    // The first pair of numbers is the physical size, the second the pixels; only the pixels reach
    // the result.
    dc.SetDeviceSize(210, 297, 2480, 3508);
    EXPECT_EQ(GetDeviceRect(&dc), CRect(0, 0, 2480, 3508));
    // A device without an area throws a text, as a null device does, instead of giving an empty
    // rectangle.
    dc.SetDeviceSize(0, 0, 0, 0);
    EXPECT_THROW(GetDeviceRect(&dc), const char*);
    EXPECT_THROW(GetDeviceRect(nullptr), const char*);
}

TEST(KartavoDrawing, FrameAndOutputHandTheTargetToTheMap)
{
    ScriptedMap map;
    map.SetClientSize(200, 100);
    map.SetExtent(CMoRectangle(0, 0, 200, 100));
    CRecordingDC dc;
    FrameMap(map, &dc, CRect(0, 0, 300, 300), ADJUST_HCENTER | ADJUST_VCENTER);
    ASSERT_EQ(map.prints.size(), 1u);
    // The map is 2:1, so 300 wide gives 150 high. The spare 150 is split evenly, which puts the
    // top at 75.
    EXPECT_EQ(map.prints[0], CRect(0, 75, 300, 225));
    OutputMap(map, &dc);
    ASSERT_EQ(map.exports.size(), 1u);
    EXPECT_EQ(map.exports[0], MoExportClipboard);
    ASSERT_EQ(map.prints.size(), 2u);
    // The target matches the 200 by 100 client size set above, not the 1280 by 960 device.
    EXPECT_EQ(map.prints[1], CRect(0, 0, 200, 100));
    // Without a window nothing is exported or drawn.
    CMap1 plain;
    OutputMap(plain, &dc);
    EXPECT_EQ(plain.PrintMap(&dc, CRect(0, 0, 10, 10)), 0);
}

// ---- Font, iterator, distance

TEST(KartavoFont, DefaultsConversionsAndSharing)
{
    CMoFont f;
    EXPECT_STREQ(f.GetName().c_str(), "Arial");
    EXPECT_EQ(f.GetSize(), 12);
    // The size is stored in ten-thousandths of a point, so 12 points are 120000.
    EXPECT_EQ(static_cast<MoFontRef>(f)->size, 120000);
    EXPECT_EQ(f.GetWeight(), 400);
    EXPECT_EQ(f.GetCharSet(), 0);
    EXPECT_EQ(f.GetItalic() | f.GetUnderline() | f.GetStrikeThrough(), 0);

    auto shared = std::make_shared<MoFontData>();
    shared->size = 85000; // 8.5 points
    // The wrapper shares the data instead of copying it, so changes made on either side show up on
    // the other.
    CMoFont wrapper(shared);
    EXPECT_EQ(wrapper.GetSize(), 9);
    // Just under half a point rounds down: 8.4999 gives 8, where 8.5 above gave 9.
    shared->size = 84999;
    EXPECT_EQ(wrapper.GetSize(), 8);
    wrapper.SetName("Courier New");
    wrapper.SetSize(14);
    // Any non-zero number switches the style on.
    wrapper.SetItalic(5);
    EXPECT_STREQ(shared->name.c_str(), "Courier New");
    EXPECT_EQ(shared->size, 140000);
    EXPECT_TRUE(shared->italic);
    // A null name clears the stored one instead of being ignored.
    wrapper.SetName(nullptr);
    EXPECT_TRUE(shared->name.IsEmpty());
    // Rebinds the wrapper to the first font's data, so it reads 12 again and no longer the 14 set
    // on the shared data.
    wrapper.AttachDispatch(static_cast<MoFontRef>(f));
    EXPECT_EQ(wrapper.GetSize(), 12);
}

TEST(KartavoIterator, WalksTheLayersFromTheTop)
{
    fs::path dir = mapfixture::Write();
    ScriptedMap map;
    for (const char* name : {"flaechen.shp", "linien.shp", "punkte.shp"})
        ASSERT_NE(AddLayer(map, path(dir / name), MoNoColor), 0);
    CMoIterator it(map.GetLayers());
    CMoLayer layer;
    std::vector<long> types;
    while (it.Next(layer)) types.push_back(layer.AsMapLayer().GetShapeType());
    EXPECT_EQ(types, (std::vector<long>{MoShapeTypePoint, MoShapeTypeLine, MoShapeTypePolygon}));
    // The loop above ran to the end, so without a reset there would be nothing left to skip.
    it.Reset();
    it.Skip(2);
    ASSERT_EQ(it.Next(layer), 1);
    EXPECT_EQ(layer.AsMapLayer().GetShapeType(), MoShapeTypePolygon);
    it.Reset();
    // This count does not fit a signed 32-bit integer. It must end up past the last layer and not
    // wrap round to a negative or small position.
    it.Skip(4000000000ul);
    EXPECT_EQ(it.Next(layer), 0);
    // A default-built layer list has no collection behind it, and the iterator refuses it on
    // construction.
    EXPECT_EQ(thrown([] { CMoIterator bad{CMoLayers()}; }), "invalid collection object");
}

// The arguments are longitude then latitude for each point, in degrees. The factor 0.0006214 turns
// the reference metres into miles, so one degree along the equator is about 69.17.
TEST(KartavoDistance, AndoyerOnTheEllipsoid)
{
    // Identical points need an exact 0; the formula's correction terms would otherwise divide zero
    // by zero.
    EXPECT_DOUBLE_EQ(GetDistanceMiles(8.5, 50.1, 8.5, 50.1), 0.0);
    // One degree along the equator is 111319.5 m, along a meridian at the equator 110574.4 m.
    EXPECT_NEAR(GetDistanceMiles(0, 0, 1, 0), 111319.5 * 0.0006214, 0.02);
    EXPECT_NEAR(GetDistanceMiles(0, 0, 0, 1), 110574.4 * 0.0006214, 0.02);
    // Frankfurt to Berlin: 424423.7 m by Vincenty's iteration on the same ellipsoid.
    EXPECT_NEAR(GetDistanceMiles(8.6821, 50.1109, 13.4050, 52.5200), 424423.7 * 0.0006214, 0.05);
    // Opposite points are the formula's weak spot, hence the wide tolerance of 30 on about 12451
    // miles.
    EXPECT_NEAR(GetDistanceMiles(0, 0, 180, 0), 20037.5e3 * 0.0006214, 30.0);
}

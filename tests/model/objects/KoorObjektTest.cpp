// Objects with a place: picture and world, hit tests, extents, rectangles and outlines, the
// tracker in XOR and the point record of a shapefile.
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

// The order of the members matters: ui is built first, so the fake user interface is in place when
// the model's constructor runs and is still there while the model is destroyed. Objects that a
// test declares in its body are gone before the model they were given.
class ObjectsKoor : public ::testing::Test {
protected:
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
};

// The picture point is (world - minimum) * scale - offset: 1000 * 0.5 - 100 = 400 and 2000 * 0.5 -
// 50 = 950, without turning the y axis over. The way back is (400 + 100) / 0.5 = 1000 and (950 +
// 50) / 0.5 = 2000.
TEST_F(ObjectsKoor, WorldToPictureAndBack)
{
    CKoorObjekt o(&model, UxString("P"));
    model.fWeltXMin = model.fWeltYMin = 0.0;
    model.fSkalaX = model.fSkalaY = 0.5;
    model.iOffsetX = 100;
    model.iOffsetY = 50;
    o.setGKK(1000.0, 2000.0);
    o.WeltToBild();
    EXPECT_EQ(*o.getBitmapMittelpunkt(), CPoint(400, 950));
    // Clearing the world point makes sure that BildToWelt computes it from the bitmap centre;
    // otherwise the old values would pass the check.
    o.setGKK(0.0, 0.0);
    o.BildToWelt();
    EXPECT_DOUBLE_EQ(o.getGKKRechts(), 1000.0);
    EXPECT_DOUBLE_EQ(o.getGKKHoch(), 2000.0);

    // Moving the bitmap moves the world point with it.
    CRect r(484, 934, 516, 966);
    // No call of BildToWelt is needed here: the middle of 484 and 516 is 500, and (500 + 100) /
    // 0.5 = 1200.
    o.setBitmapRand(r);
    EXPECT_EQ(*o.getBitmapMittelpunkt(), CPoint(500, 950));
    EXPECT_DOUBLE_EQ(o.getGKKRechts(), 1200.0);
}

// A bitmap of 32 x 32 centred on 100 runs from 100 - 16 = 84 to 100 + 16 = 116. Its upper left
// corner is a hit, while x = 116 is already a miss.
TEST_F(ObjectsKoor, BitmapCornerRectangleAndHitTest)
{
    CKoorObjekt o(&model, UxString("P"));
    ASSERT_EQ(o.getBitmapGroesse(), CSize(32, 32)) << "16 pixels twice";
    CPoint c(100, 100);
    o.setBitmapMittelpunkt(c);
    EXPECT_EQ(*o.getBitmapRand(), CRect(84, 84, 116, 116));
    EXPECT_EQ(o.HitTest(CPoint(84, 84), 1), 1);
    EXPECT_EQ(o.HitTest(CPoint(116, 100), 1), 0) << "right edge is outside";
    EXPECT_EQ(o.BitmapIntersects(CRect(110, 110, 200, 200)), 1);
    // The rectangles touch at 116, which no longer belongs to the bitmap, so touching is no
    // intersection.
    EXPECT_EQ(o.BitmapIntersects(CRect(116, 116, 200, 200)), 0);
}

// CKoorRect takes left, right, bottom, top. The object at (10, 5) sits exactly on the upper left
// corner, so both comparisons must allow equality; a left edge of 10.1 leaves it outside.
TEST_F(ObjectsKoor, InsideIncludesTheBorder)
{
    CKoorObjekt o(&model, UxString("P"));
    o.setGKK(10.0, 5.0);
    EXPECT_EQ(o.IsInside(CKoorRect(10.0, 20.0, 0.0, 5.0)), 1);
    EXPECT_EQ(o.IsInside(CKoorRect(10.1, 20.0, 0.0, 5.0)), 0);
}

TEST_F(ObjectsKoor, ExtentOfTheDrawnObjects)
{
    // Constructing the object with the model is enough to enter it in KoorObjektListe. A single
    // object gives an extent without width or height, and that is left as it is.
    CKoorObjekt a(&model, UxString("A"));
    a.setGKK(10.0, 20.0);
    CKoorRect r = model.KoorObjektListe->GetExtensionRect(nullptr);
    EXPECT_DOUBLE_EQ(r.left, 10.0);
    EXPECT_DOUBLE_EQ(r.right, 10.0);
    EXPECT_DOUBLE_EQ(r.bottom, 20.0);
    EXPECT_DOUBLE_EQ(r.top, 20.0);

    a.setGKK(5.0, 0.0);
    // Both objects have x = 5 but different y values, so the extent would be a vertical line. It
    // gets a width by moving the left edge out to 4, while the other edges keep the objects' own
    // values.
    CKoorObjekt b(&model, UxString("B"));
    b.setGKK(5.0, 100.0);
    r = model.KoorObjektListe->GetExtensionRect(nullptr);
    EXPECT_DOUBLE_EQ(r.left, 4.0);
    EXPECT_DOUBLE_EQ(r.right, 5.0);
    EXPECT_DOUBLE_EQ(r.bottom, 0.0);
    EXPECT_DOUBLE_EQ(r.top, 100.0);

    // The object passed in is skipped: a at (5, 0) remains, so top falls from 100 to 0.
    r = model.KoorObjektListe->GetExtensionRect(&b);
    EXPECT_DOUBLE_EQ(r.top, 0.0) << "without b";
}

TEST_F(ObjectsKoor, RectangleOperations)
{
    CKoorRect r(0.0, 10.0, 0.0, 10.0);
    // The centre 5 stays where it is and the half width 5 becomes 10, which gives -5 to 15.
    r.ScaleRectangle(2.0);
    EXPECT_DOUBLE_EQ(r.left, -5.0);
    EXPECT_DOUBLE_EQ(r.right, 15.0);
    EXPECT_DOUBLE_EQ(r.bottom, -5.0);
    EXPECT_DOUBLE_EQ(r.top, 15.0);
    CKoorRect s(8.0, 2.0, 9.0, 1.0);
    // Left 8 and right 2 change places, as do bottom 9 and top 1. Union then takes the smaller
    // left, -1 against 2, and the smaller bottom, 0.5 against 1.
    s.Normalize();
    EXPECT_DOUBLE_EQ(s.left, 2.0);
    EXPECT_DOUBLE_EQ(s.top, 9.0);
    s.Union(CKoorRect(-1.0, 3.0, 0.5, 4.0));
    EXPECT_DOUBLE_EQ(s.left, -1.0);
    EXPECT_DOUBLE_EQ(s.bottom, 0.5);
}

// Neu takes the middle of the view, so the view has to be set before it. NameNeu moves the same
// object on by 10 and 5, so that a copy does not cover its original.
TEST_F(ObjectsKoor, NewObjectsAtTheViewCentreAndCopiesBesideThem)
{
    model.SetViewExtensionRect(CKoorRect(0.0, 200.0, 0.0, 100.0));
    CKoorObjekt o(&model);
    o.Neu();
    EXPECT_DOUBLE_EQ(o.getGKKRechts(), 100.0);
    EXPECT_DOUBLE_EQ(o.getGKKHoch(), 50.0);
    o.NameNeu();
    EXPECT_DOUBLE_EQ(o.getGKKRechts(), 110.0);
    EXPECT_DOUBLE_EQ(o.getGKKHoch(), 55.0);
}

// An imported outline is model data: a copy and the archive keep it.
TEST_F(ObjectsKoor, OutlineIsCopiedAndArchived)
{
    CMoPolygon p;
    CMoPoints ring;
    for (auto [x, y] : {std::pair{0.5, 0.25}, {10.0, 0.0}, {10.0, 10.0}})
        ring.Add(CMoPoint(x, y));
    p.GetParts().Add(ring);
    CPolygon a;
    // Assignment takes the address of its source. The ring is left open: three points go in and
    // three come out, so no closing point is added.
    a = &p;
    ASSERT_EQ(a.GetAnzahlPoints(), 3);
    CPolygon kopie;
    kopie = &a;
    EXPECT_EQ(kopie.GetAnzahlPoints(), 3);

    CMemFile datei;
    {
        // The archive has a block of its own so that it is finished, with whatever it still
        // buffers, before Detach takes the bytes from the file.
        CArchive ar(&datei, CArchive::store);
        a.Serialize(ar);
    }
    CMemFile lesen(datei.Detach());
    CPolygon b;
    {
        CArchive ar(&lesen, CArchive::load);
        b.Serialize(ar);
    }
    ASSERT_EQ(b.GetAnzahlPoints(), 3);
    // 0.5 and 0.25 have exact binary values, so they can be compared with ==, and a point cut to
    // integers on the way would be noticed.
    EXPECT_EQ(b.GetPoint(0), (CPolygon::Punkt{0.5, 0.25}));
}

TEST_F(ObjectsKoor, TrackerDrawnTwiceLeavesTheCanvas)
{
    CKoorObjekt o(&model, UxString("P"));
    CMap1 map;
    CRect r(10, 10, 30, 30);
    o.setIconPosition(map, r, 1.0, 2.0);
    CRecordingDC dc(64, 64);
    // This has to be a copy of the pixels, since the canvas itself changes with the next call.
    const auto vorher = dc.Canvas();
    // In XOR the same figure drawn again restores the pixels. That works as long as the rectangle
    // from setIconPosition stays the same between the two calls.
    o.DrawTracker(&dc);
    EXPECT_NE(dc.Canvas(), vorher);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN) << "mode restored";
    o.DrawTracker(&dc);
    EXPECT_EQ(dc.Canvas(), vorher);
}

// The text rectangle depends on the factor handed to Draw, so it is read after drawing. The corner
// meant below is the lower left one of the bitmap, (84, 116): the text is centred on its x and
// reaches down from its y to 116 + 32 = 148.
TEST_F(ObjectsKoor, PictureDrawingLabelsAndOutlinesTheSelection)
{
    CKoorObjekt o(&model, UxString("Name"));
    CPoint c(100, 100);
    o.setBitmapMittelpunkt(c);
    o.SetSelected(1);
    CSysVarGrafik g;
    g.fTextFaktor = 2.0;
    CRecordingDC dc;
    o.Draw(&dc, &g);
    auto linien = dc.RecordsOf(CDC::Op::Polyline);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].state.pen.width, 3);
    EXPECT_EQ(dc.GetState().pen, PenSpec{}) << "previous pen selected again";
    // 4 characters of 8 x 16, twice: 64 x 32, centred on the corner.
    EXPECT_EQ(o.getTextRand(), CRect(84 - 32, 116, 84 + 32, 148));
}

TEST_F(ObjectsKoor, PointRecordsFindTheirObjectByName)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time apart; the folder is cleared
    // first in case an earlier run left it behind.
    const fs::path ordner = fs::temp_directory_path() / ("kalvena-koor-" + std::to_string(getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    CKoorObjekt a(&model, UxString("A")), b(&model, UxString("B"));
    a.setGKK(1.5, 2.5);
    {
        // Connection, layer and records end with this block, before a second connection opens the
        // same dataset.
        CMoDataConnection verbindung;
        verbindung.SetDatabase(ordner.c_str());
        ASSERT_TRUE(verbindung.Connect());
        CMoTableDesc desc;
        // The description must be filled before AddGeoDataset, which receives it to create the
        // dataset.
        a.SchreibeShapeKopf(desc);
        CMoMapLayer ebene;
        ebene.SetGeoDataset(verbindung.AddGeoDataset("punkte", MoShapeTypePoint, desc));
        CMoRecordset rs = ebene.GetRecords();
        ASSERT_EQ(a.SchreibeShape(rs, 1), 1);
    }
    // The object a loses its place, so 1.5 and 2.5 can come back from the record alone. The object
    // b gets a place that must survive the reading.
    a.setGKK(0.0, 0.0);
    b.setGKK(7.0, 8.0);
    CMoDataConnection verbindung;
    verbindung.SetDatabase(ordner.c_str());
    ASSERT_TRUE(verbindung.Connect());
    CMoMapLayer ebene;
    ebene.SetGeoDataset(verbindung.FindGeoDataset("punkte"));
    CMoRecordset rs = ebene.GetRecords();
    EXPECT_EQ(a.LeseShape(rs, 0), 1);
    // The result is 1 here too, so it does not tell whether a record with the object's name was
    // found.
    EXPECT_EQ(b.LeseShape(rs, 0), 1);
    EXPECT_DOUBLE_EQ(a.getGKKRechts(), 1.5);
    EXPECT_DOUBLE_EQ(a.getGKKHoch(), 2.5);
    EXPECT_DOUBLE_EQ(b.getGKKRechts(), 7.0) << "no record of B: unchanged";
    fs::remove_all(ordner);
}

} // namespace

namespace {

TEST_F(ObjectsKoor, ListOfPlacesOutsideTheMainProgram)
{
    // InitTabellen decides by the calling program whether this list exists, so the code has to be
    // set before the call.
    iCallingProgramm_g = 4;
    CTarveloObjekt::InitTabellen();
    CListenInfo* info = CTarveloObjekt::GetListenInfo("CKoorObjekt");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info, CKoorObjekt::pListenInfo);
    EXPECT_EQ(std::count(CTarveloObjekt::ListInfoListe.begin(), CTarveloObjekt::ListInfoListe.end(), info), 1);
    EXPECT_EQ(info->GetTypNameID(), 2889u);
    EXPECT_EQ(info->GetGruppenName(), "Koorobjekt");
    EXPECT_EQ(info->GetPluralNameID(), 8017u);
    EXPECT_EQ(info->GetTyp(), 10);
    EXPECT_EQ(info->GetFlag(), 1);
    ASSERT_EQ(info->GetAnzahlTabellen(), 1);
    CTabellenInfo* t = info->GetTabellenInfo(0);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetSpalten(), 3);
    // Each column shows what the object's cell of that column holds.
    CKoorObjekt o(&model, UxString("P"));
    // Coordinates of this size show that the cells use plain decimals with two places and no
    // exponent.
    o.setGKK(3500000.0, 5700000.25);
    const char* titel[] = {"Name d.Elementes", "X-Koordinate", "Y-Koordinate"};
    const char* zelle[] = {"P", "3500000.00", "5700000.25"};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(t->Feld(c).sTitel, titel[c]);
        EXPECT_EQ(t->Feld(c).iAusrichtung, c == 0 ? 0 : 1);
        EXPECT_EQ(t->Feld(c).bAnzeigen, 1);
        EXPECT_EQ(o.GetTabellenText(0, c), zelle[c]);
    }
    EXPECT_EQ(t->Feld(0).iBreite, 120);
    EXPECT_EQ(t->Feld(1).nEinheitID, 1754u);
    ASSERT_NE(CKoorObjekt::pDBFeldListe, nullptr);
    // The table of places carries the list type of its class.
    EXPECT_EQ(CKoorObjekt::pDBFeldListe->GetTyp(), 10);

    // The main program's layout file holds no such list; the table of places stays.
    iCallingProgramm_g = 6;
    // The second call takes the list away again: the lookup by class name and the static pointer
    // both give null, so info and t from above are not used after it.
    CTarveloObjekt::InitTabellen();
    EXPECT_EQ(CTarveloObjekt::GetListenInfo("CKoorObjekt"), nullptr);
    EXPECT_EQ(CKoorObjekt::pListenInfo, nullptr);
    EXPECT_NE(CKoorObjekt::pDBFeldListe, nullptr);
}

} // namespace

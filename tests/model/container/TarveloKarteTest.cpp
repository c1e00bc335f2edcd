// The model's places: first layout and extent, symbol size and picture scale, hit tests,
// drawing with borrowed resources, the shapefile folder read back and checked with
// shapelib's own tools, link lines, and the NAGIS imports.
#include "../flow/FlowTestElemente.h"
#include "JedeAntwortUi.h"

#include "map/Kartavo.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Landnutzung.h"
#include "model/flow/Nirvana.h"
#include "model/network/Fliessgewaesser.h"
#include "model/rain/Jahresgang.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/SysVarGrafik.h"
#include "model/objects/TextElement.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/Teich.h"
#include "platform/CString.h"
#include "platform/Dao.h"
#include "platform/DateiDaneben.h"
#include "platform/FakeUiServices.h"
#include "tests/common/SchreibBedingungen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A program of the system run from an argument vector; its standard output.
std::string Ausgabe(const std::vector<std::string>& args)
{
    int rohr[2];
    if (pipe(rohr) != 0)
        return {};
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    std::string text;
    char puffer[4096];
    for (ssize_t n; rc == 0 && (n = read(rohr[0], puffer, sizeof puffer)) > 0;)
        text.append(puffer, static_cast<size_t>(n));
    close(rohr[0]);
    if (rc == 0)
        waitpid(pid, nullptr, 0);
    return text;
}

class ContainerMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        ordner = fs::temp_directory_path() / ("kalvena-karte-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fs::remove_all(ordner);
    }
    CTestElement* Neu(const char* name, const char* ziel)
    {
        auto* e = new CTestElement(&model, name);
        e->setNameZiel(UxString(ziel));
        return e;
    }
    void Vernetzen()
    {
        model.Zuordnen();
        ASSERT_EQ(model.SetzeVorgaenger(0), 1);
        ASSERT_EQ(model.ReihenfolgeAbfluss(), 1);
    }
    // A model with its records as the program makes every model, and a stream at (100, 200)
    // into an outlet at (110.5, 150.25): kinds the shapefile folder's tables carry as well.
    CFliessgewaesser* ZuflussZumAuslass(const char* name)
    {
        model.InitAllgemeinesEtc();
        new CNirvana(&model, UxString("Auslass"));
        auto* zufluss = new CFliessgewaesser(&model, UxString(name));
        zufluss->setNameZiel(UxString("Auslass"));
        zufluss->setGKK(100.0, 200.0);
        Objekt("Auslass")->setGKK(110.5, 150.25);
        Vernetzen();
        return zufluss;
    }
    CKoorObjekt* Objekt(const char* name) { return dynamic_cast<CKoorObjekt*>(model.KoorObjektListe->find(UxString(name))); }
    int host = 6;
    fs::path ordner;
    platform::ScopedFakeUi ui;
    // As in the program, the lists know their tables (and so their layer names) from the start.
    const bool tabellen = [] {
        CTarveloObjekt::InitTabellen();
        return true;
    }();
    CTarveloObjekt model;
};

TEST_F(ContainerMap, FirstLayoutFromTheOutletUpwards)
{
    Neu("Auslass", "");
    Neu("A", "Auslass");
    Neu("B1", "A");
    Neu("B2", "A");
    Neu("B3", "A");
    Vernetzen();
    // The outlet is the last element of the list.
    CObjekt* auslass = model.AbflussListe->find(UxString("Auslass"));
    model.AbflussListe->remove(auslass);
    model.AbflussListe->AddTail(auslass);
    EXPECT_EQ(model.CheckKoordinaten(), 1);
    model.BerechneWeltKoordinaten(1);
    struct Ort {
        const char* name;
        double x, y;
    };
    for (Ort o : {Ort{"Auslass", 10.0, 10.0}, Ort{"A", 10.0, 30.0}, Ort{"B1", -3.5, 50.0}, Ort{"B2", 10.0, 50.0},
                  Ort{"B3", 23.5, 50.0}}) {
        SCOPED_TRACE(o.name);
        EXPECT_DOUBLE_EQ(Objekt(o.name)->getGKKRechts(), o.x);
        EXPECT_DOUBLE_EQ(Objekt(o.name)->getGKKHoch(), o.y);
    }
    EXPECT_DOUBLE_EQ(model.fWeltXMin, -3.5);
    EXPECT_DOUBLE_EQ(model.fWeltXMax, 23.5);
    EXPECT_DOUBLE_EQ(model.fWeltYMin, 10.0);
    EXPECT_DOUBLE_EQ(model.fWeltYMax, 50.0);
}

// Places stored with a model survive its completion; only a model without any is laid out.
TEST_F(ContainerMap, CompletionKeepsStoredPlaces)
{
    Neu("Auslass", "");
    Neu("A", "Auslass");
    Objekt("A")->setGKK(500.0, 800.0);
    model.InitBestand();
    EXPECT_DOUBLE_EQ(Objekt("A")->getGKKRechts(), 500.0);
    EXPECT_DOUBLE_EQ(Objekt("Auslass")->getGKKRechts(), 0.0) << "also the objects at (0, 0) stay";
    EXPECT_DOUBLE_EQ(model.fWeltXMax, 500.0);

    CTarveloObjekt leer;
    leer.BerechneWeltKoordinaten(1);
    EXPECT_DOUBLE_EQ(leer.fWeltXMin, 9.9e99);
    EXPECT_DOUBLE_EQ(leer.fWeltXMax, -9.6e99);
}

TEST_F(ContainerMap, SymbolSizeOfTheDevice)
{
    CRecordingDC dc;
    dc.SetDeviceSize(320, 240, 1280, 960);
    model.BerechneSymbolPixel(&dc);
    EXPECT_EQ(model.iSymbolBreitePixel, 21);
    EXPECT_EQ(model.iSymbolHoehePixel, 21);
    // A printer with taller pixels takes the vertical value for both.
    dc.SetDeviceSize(200, 300, 2000, 1500);
    model.BerechneSymbolPixel(&dc);
    EXPECT_EQ(model.iSymbolBreitePixel, 26);
    EXPECT_EQ(model.iSymbolHoehePixel, 26);
}

TEST_F(ContainerMap, PictureScaleAndOffsets)
{
    Neu("A", "")->setGKK(0.0, 0.0);
    Neu("B", "")->setGKK(100.0, 100.0);
    model.BerechneWeltKoordinaten(0);
    model.BerechneBildkoordinaten(CSize(400, 300), 0);
    EXPECT_DOUBLE_EQ(model.fSkalaX, 3.2);
    EXPECT_DOUBLE_EQ(model.fSkalaY, 2.2);
    EXPECT_EQ(model.iOffsetX, 160);
    EXPECT_EQ(model.iOffsetY, 110);
    EXPECT_EQ(*Objekt("B")->getBitmapMittelpunkt(), CPoint(160, 110));
}

TEST_F(ContainerMap, ZeroExtentIsDrawnInTheMiddle)
{
    Neu("A", "")->setGKK(500.0, 800.0);
    model.BerechneWeltKoordinaten(0);
    EXPECT_DOUBLE_EQ(model.fWeltXMin, 500.0);
    EXPECT_DOUBLE_EQ(model.fWeltXMax, 500.0);
    model.BerechneBildkoordinaten(CSize(400, 300), 0);
    EXPECT_TRUE(std::isfinite(model.fSkalaX) && model.fSkalaX > 0.0);
    EXPECT_TRUE(std::isfinite(model.fSkalaY) && model.fSkalaY > 0.0);
    EXPECT_EQ(*Objekt("A")->getBitmapMittelpunkt(), CPoint(0, 0));
}

TEST_F(ContainerMap, HitTestPicksTheFirstSymbol)
{
    CKoorObjekt* a = Neu("A", "");
    CKoorObjekt* b = Neu("B", "");
    CPoint pa(100, 100), pb(110, 100);
    a->setBitmapMittelpunkt(pa);
    b->setBitmapMittelpunkt(pb);
    CPoint p(105, 100);
    EXPECT_EQ(model.FindeAbflussObjekt(p), a);
    CPoint daneben(500, 500);
    EXPECT_EQ(model.FindeAbflussObjekt(daneben), nullptr);

    CMap1 map;
    CRect ra(0, 0, 20, 20), rb(10, 0, 30, 20);
    a->setIconPosition(map, ra, 0, 0);
    b->setIconPosition(map, rb, 0, 0);
    EXPECT_EQ(model.FindeAbflussObjekt(map, 15, 5), a);
    EXPECT_EQ(model.FindeAbflussObjekt(map, 25, 5), b);
}

TEST_F(ContainerMap, ConnectedAreasLeaveAndJoinTheDrawnSet)
{
    auto* f = new CMRFlaeche(&model, UxString("F"));
    model.setDrawTyp(TYP_FLAECHE, 1);
    model.setDrawTyp(TYP_FLAECHE, 1);
    int n = 0;
    for (CObjekt* o : *model.KoorObjektListe)
        n += o == f;
    EXPECT_EQ(n, 1);
    model.setDrawTyp(TYP_FLAECHE, 0);
    EXPECT_FALSE(model.KoorObjektListe->Contains(f));
    EXPECT_EQ(model.DrawFL, 0);
}

// Every drawing makes its own font and pens and gives them back: nothing stays selected in
// the device context, and the settings hold no handle afterwards.
TEST_F(ContainerMap, DrawingLendsItsResourcesForOneDrawingOnly)
{
    Neu("Auslass", "");
    Neu("A", "Auslass");
    Vernetzen();
    CPoint p1(50, 50), p2(50, 150);
    Objekt("Auslass")->setBitmapMittelpunkt(p1);
    Objekt("A")->setBitmapMittelpunkt(p2);
    Objekt("A")->SetSelected(1);
    CSysVarGrafik g;
    g.cFarbeText = RGB(10, 20, 30);
    CRecordingDC dc(200, 200);
    const CDC::State vorher = dc.GetState();
    for (int i = 0; i < 2; ++i) {
        model.Draw(&dc, &g);
        EXPECT_EQ(g.pFont, nullptr);
        EXPECT_EQ(dc.GetState().pen, vorher.pen);
        EXPECT_EQ(dc.GetState().font, vorher.font);
        EXPECT_EQ(dc.GetState().textColor, vorher.textColor);
    }
    auto texte = dc.RecordsOf(CDC::Op::TextOut);
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte[0].state.font.face, "MS Sans Serif");
    EXPECT_EQ(texte[0].state.textColor, RGB(10, 20, 30));
    // The arrow comes before the symbols.
    EXPECT_EQ(dc.Records().front().call.op, CDC::Op::Line);

    CMap1 map;
    dc.ClearRecords();
    model.Draw(&dc, map, &g);
    EXPECT_EQ(g.pSelektionsStift, nullptr);
    EXPECT_EQ(dc.GetState().pen, vorher.pen);
    auto rahmen = dc.RecordsOf(CDC::Op::Polyline);
    ASSERT_EQ(rahmen.size(), 1u) << "the selected element's outline";
    EXPECT_EQ(rahmen[0].state.pen.color, g.cFarbeSelektion);
}

TEST_F(ContainerMap, MapLeavesOutCatchmentsWhileTheSwitchIsOff)
{
    auto* geb = new CGebiet(&model, UxString("G"));
    Neu("A", "");
    CSysVarGrafik g;
    CMap1 map;
    CRecordingDC dc;
    model.DrawGeb = 0;
    model.Draw(&dc, map, &g);
    std::vector<std::string> namen;
    for (const auto& r : dc.RecordsOf(CDC::Op::TextOut))
        namen.push_back(r.call.text.c_str());
    EXPECT_EQ(namen, std::vector<std::string>{"A"});
    dc.ClearRecords();
    model.Draw(&dc, &g);
    EXPECT_EQ(dc.RecordsOf(CDC::Op::TextOut).size(), 2u) << "the picture draws " << geb->getName().str();
}

TEST_F(ContainerMap, LinkLineCarriesItsSevenFields)
{
    CMoDataConnection verbindung;
    verbindung.SetDatabase(ordner.c_str());
    ASSERT_TRUE(verbindung.Connect());
    CMoTableDesc desc;
    CTestElement e(&model, "E");
    e.SchreibeShapeKopf2(desc);
    CMoMapLayer ebene;
    ebene.SetGeoDataset(verbindung.AddGeoDataset("links", MoShapeTypeLine, desc));
    CMoRecordset rs = ebene.GetRecords();
    ASSERT_EQ(model.SchreibeShape2("E", "ZielLinie", rs, 10.0, 20.0, 30.0, 40.0), 1);
    rs.MoveFirst();
    CMoFields f = rs.GetFields();
    EXPECT_EQ(f.GetCount(), 7);
    CMoLine linie(nullptr);
    GetValue(f, "Shape", linie);
    ASSERT_FALSE(linie.IsNull());
    ASSERT_EQ(linie.GetParts().GetCount(), 1);
    EXPECT_EQ(linie.GetParts().Item(0).GetCount(), 2);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CString typ, name;
    GetValue(f, "XKoor1", x1);
    GetValue(f, "YKoor1", y1);
    GetValue(f, "XKoor2", x2);
    GetValue(f, "YKoor2", y2);
    GetValue(f, "Typ", typ);
    GetValue(f, "Name", name);
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(typ, "ZielLinie");
    EXPECT_EQ(name, "E");
}

// The folder of shapefiles, checked with shapelib's own tools, and read back by name.
TEST_F(ContainerMap, ShapefileFolderWrittenAndReadBack)
{
    ZuflussZumAuslass("Zufluss mit langem Namen ueber 16");
    ui.QueueMessageBoxAnswer(IDOK, "bereit existiert");
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    const std::string dir = ordner.string();
    ASSERT_EQ(model.SchreibeShapeDateien(UxString(dir.c_str())), 1);

    // The layer is named in the program's code page, the file system in UTF-8.
    const std::string basis = dir + "/" + Cp1252ToUtf8(model.AbflussListe->GetShapeName().str());
    std::string punkte = Ausgabe({"shpdump", basis + ".shp"});
    EXPECT_NE(punkte.find("Point"), std::string::npos) << punkte;
    EXPECT_NE(punkte.find("100"), std::string::npos) << punkte;
    EXPECT_NE(punkte.find("150.25"), std::string::npos) << punkte;
    std::string tabelle = Ausgabe({"dbfdump", "-h", basis + ".dbf"});
    for (const char* feld : {"Typ", "Name", "NameZiel", "Zufluss mit langem Namen ueber 16", "Auslass"})
        EXPECT_NE(tabelle.find(feld), std::string::npos) << feld << "\n" << tabelle;

    std::string linien = Ausgabe({"shpdump", dir + "/ZielLine.shp"});
    EXPECT_NE(linien.find("Arc"), std::string::npos) << linien;
    std::string ziel = Ausgabe({"dbfdump", "-h", dir + "/ZielLine.dbf"});
    for (const char* feld : {"XKoor1", "YKoor1", "XKoor2", "YKoor2", "ZielLinie"})
        EXPECT_NE(ziel.find(feld), std::string::npos) << feld << "\n" << ziel;

    // Moved and unlinked, the model takes its places and targets back from the folder.
    Objekt("Auslass")->setGKK(0.0, 0.0);
    auto* zufluss = dynamic_cast<CAbfluss*>(Objekt("Zufluss mit langem Namen ueber 16"));
    zufluss->setGKK(0.0, 0.0);
    zufluss->setNameZiel(UxString(""));
    platform::CFakeWnd fenster;
    model.SetNotifyWnd(&fenster);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(model.LeseShapeDateien(UxString(dir.c_str()), 0), 1);
    EXPECT_DOUBLE_EQ(zufluss->getGKKRechts(), 100.0);
    EXPECT_DOUBLE_EQ(Objekt("Auslass")->getGKKHoch(), 150.25);
    EXPECT_EQ(zufluss->getNameZiel(), "Auslass");
    EXPECT_EQ(model.cShapeVerzeichnis, UxString(dir.c_str())) << "the folder read is the one given";
    ASSERT_FALSE(fenster.Messages().empty());
    EXPECT_EQ(fenster.Messages().back().wParam, 17102u) << "reports the reading";
}

// The folder carries the model's tables beside its shapefiles: the old tables of a folder
// the user agreed to overwrite go first, and reading the folder brings the tables back.
TEST_F(ContainerMap, TheShapefileFolderCarriesTheModelsTables)
{
    CTarveloObjekt neu(nullptr, "Neu", 0.0);
    ASSERT_NE(neu.pProjektdaten, nullptr);
    neu.pProjektdaten->sProjekt = UxString("Baugebiet Nord");
    { std::ofstream(ordner / "Amortisation.dbf") << "alt"; }
    const std::string dir = ordner.string();
    ui.QueueMessageBoxAnswer(IDOK, "bereit existiert");
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(neu.SchreibeShapeDateien(UxString(dir.c_str())), 1);
    EXPECT_FALSE(fs::exists(ordner / "Amortisation.dbf")) << "an old table of the folder is gone";
    for (const char* t : {"KENNLIN.dbf", "FIRMA.dbf", "PROJEKT.dbf", "ABPUND.dbf"})
        EXPECT_TRUE(fs::exists(ordner / t)) << t;
    EXPECT_EQ(neu.bAlleUeberschreiben, 0);

    neu.pProjektdaten->sProjekt = UxString("anders");
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(neu.LeseShapeDateien(UxString(dir.c_str()), 0), 1);
    EXPECT_EQ(neu.pProjektdaten->sProjekt.str(), "Baugebiet Nord");
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// The names of a folder's files and what each holds.
std::map<std::string, std::string> Inhalt(const fs::path& ordner)
{
    std::map<std::string, std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        std::ifstream in(e.path(), std::ios::binary);
        v[fs::relative(e.path(), ordner).string()] =
            e.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return v;
}

// The names of the entries that differ between two looks at a folder, for a short message.
std::string Geaendert(const std::map<std::string, std::string>& vorher, const std::map<std::string, std::string>& nachher)
{
    std::string namen;
    for (const auto& [name, inhalt] : vorher) {
        const auto it = nachher.find(name);
        if (it == nachher.end()) namen += name + " (weg) ";
        else if (it->second != inhalt) namen += name + " ";
    }
    for (const auto& [name, inhalt] : nachher)
        if (!vorher.count(name)) namen += name + " (neu) ";
    return namen;
}

// The program's own export with one file of the flow elements' set taken away: the set is
// refused, naming the file it lacks, before the folder's tables or any place are taken.
TEST_F(ContainerMap, ASetThatLacksAFileIsRefusedNamingIt)
{
    CFliessgewaesser* zufluss = ZuflussZumAuslass("Zufluss");
    ASSERT_NE(model.pProjektdaten, nullptr);
    model.pProjektdaten->sProjekt = UxString("Baugebiet Nord");
    const std::string ganz = (ordner / "ganz").string();
    ui.QueueMessageBoxAnswer(IDYES, "existiert nicht");
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeShapeDateien(UxString(ganz.c_str())), 1);
    const std::string ebene = Cp1252ToUtf8(model.AbflussListe->GetShapeName().str());
    model.pProjektdaten->sProjekt = UxString("anders");
    zufluss->setGKK(1.0, 2.0);
    const double x = zufluss->getGKKRechts(), y = zufluss->getGKKHoch();
    ASSERT_NE(x, 100.0);
    for (const char* fehlt : {".shp", ".shx", ".dbf"}) {
        SCOPED_TRACE(fehlt);
        const fs::path teil = ordner / (std::string("ohne") + fehlt);
        fs::copy(ganz, teil);
        ASSERT_TRUE(fs::remove(teil / (ebene + fehlt)));
        const auto objekte = std::vector<CObjekt*>(model.Objektliste->begin(), model.Objektliste->end());
        ui.QueueMessageBoxAnswer(IDOK, teil.string() + "/" + model.AbflussListe->GetShapeName().str() + fehlt);
        EXPECT_EQ(model.LeseShapeDateien(UxString(teil.c_str()), 0), 0);
        EXPECT_EQ(std::vector<CObjekt*>(model.Objektliste->begin(), model.Objektliste->end()), objekte);
        EXPECT_EQ(zufluss->getGKKRechts(), x);
        EXPECT_EQ(zufluss->getGKKHoch(), y);
        EXPECT_EQ(model.pProjektdaten->sProjekt.str(), "anders") << "the folder's tables are not read";
    }
    // The control: the set whole gives back the place and the tables.
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(model.LeseShapeDateien(UxString(ganz.c_str()), 0), 1);
    EXPECT_DOUBLE_EQ(zufluss->getGKKRechts(), 100.0);
    EXPECT_EQ(model.pProjektdaten->sProjekt.str(), "Baugebiet Nord");
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// An export that the tables refuse (a pond, which no table holds) writes nothing: a folder
// that was there keeps what it held, one that the export made goes again.
TEST_F(ContainerMap, ARefusedExportLeavesTheFolderAsItWas)
{
    model.InitAllgemeinesEtc();
    new CNirvana(&model, UxString("Auslass"));
    auto* zufluss = new CFliessgewaesser(&model, UxString("Zufluss"));
    zufluss->setNameZiel(UxString("Auslass"));
    auto* teich = new CTeich(&model, UxString("Teich 1"));
    teich->setNameZiel(UxString("Auslass"));
    Vernetzen();
    // A folder that holds an earlier export and a table of the user's.
    const fs::path alt = ordner / "alt";
    {
        CTarveloObjekt frueher(nullptr, "Neu", 0.0);
        new CNirvana(&frueher, UxString("Auslass"));
        ui.QueueMessageBoxAnswer(IDYES, "existiert nicht");
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
        ASSERT_EQ(frueher.SchreibeShapeDateien(UxString(alt.c_str())), 1);
    }
    std::ofstream(alt / "Amortisation.dbf") << "alt";
    const auto vorher = Inhalt(alt);
    ASSERT_GT(vorher.size(), 10u);
    ui.QueueMessageBoxAnswer(IDOK, "bereit existiert");
    ui.QueueMessageBoxAnswer(IDOK, "Teich 1 (CTeich) kann in diesem Format nicht gespeichert werden");
    EXPECT_EQ(model.SchreibeShapeDateien(UxString(alt.c_str())), 0);
    EXPECT_EQ(Inhalt(alt), vorher);

    const fs::path neu = ordner / "neu";
    ui.QueueMessageBoxAnswer(IDYES, "existiert nicht");
    ui.QueueMessageBoxAnswer(IDOK, "Teich 1 (CTeich) kann in diesem Format nicht gespeichert werden");
    EXPECT_EQ(model.SchreibeShapeDateien(UxString(neu.c_str())), 0);
    EXPECT_FALSE(fs::exists(neu));

    // The control: without the pond the model goes into the folder, in place of what was there.
    teich->LoescheAusListe();
    delete teich;
    Vernetzen();
    ui.QueueMessageBoxAnswer(IDOK, "bereit existiert");
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeShapeDateien(UxString(alt.c_str())), 1);
    const auto nachher = Inhalt(alt);
    EXPECT_EQ(nachher.count("Amortisation.dbf"), 0u);
    for (const auto& [name, text] : nachher)
        EXPECT_EQ(name.find("Kalvena-Export"), std::string::npos) << name;
    EXPECT_NE(nachher.at(Cp1252ToUtf8(model.AbflussListe->GetShapeName().str()) + ".dbf").find("Zufluss"), std::string::npos);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// The old set gives way whole or not at all, for the shapefile folder and for the dBase set:
// a table that cannot go (nothing may change it, or a folder stands under a table's name), a
// folder nothing may be created in and a disk that fills up while the new set is written
// leave every file of the folder as it was, and the message names the file and why.
TEST_F(ContainerMap, AnOldSetThatCannotGiveWayStaysWhole)
{
    ZuflussZumAuslass("Zufluss");
    struct Ausfuhr {
        const char* name;
        std::function<int(const fs::path&)> schreibe;
        const char* frage; // the question before an old set is overwritten
        bool fragtZuerst;  // the question comes before the set is written
    };
    const Ausfuhr ausfuhren[] = {
        {"shapefile folder", [&](const fs::path& p) { return model.SchreibeShapeDateien(UxString(p.c_str())); },
         "bereit existiert", true},
        {"dBase set", [&](const fs::path& p) { return model.SchreibeDBaseDateien(UxString(p.c_str())); },
         "existiert bereits", false},
    };
    for (const Ausfuhr& a : ausfuhren) {
        SCOPED_TRACE(a.name);
        const fs::path alt = ordner / "alt";
        fs::remove_all(alt);
        fs::create_directories(alt);
        {
            JedeAntwortUi erstes;
            ASSERT_EQ(a.schreibe(alt), 1);
        }
        // A table of the set that the clean-up comes to late, after others it would have taken.
        std::string spaet;
        for (const char* name : {"AUSLASS.dbf", "GRUWA.dbf", "FLIESS.dbf", "ABFLUSS.dbf"})
            if (spaet.empty() && fs::exists(alt / name)) spaet = name;
        ASSERT_FALSE(spaet.empty());
        ASSERT_TRUE(fs::exists(alt / "FIRMA.dbf"));
        auto* zweiter = new CFliessgewaesser(&model, UxString((std::string("Zweiter ") + a.name).c_str()));
        zweiter->setNameZiel(UxString("Auslass"));
        Vernetzen();

        struct Fall {
            const char* name;
            std::function<std::unique_ptr<testhilfe::Unveraenderlich>()> machen;
            rlim_t grenze;
            std::string grund; // in the message, as the system gives it
        };
        const Fall faelle[] = {
            {"a table nothing may change", [&] { return std::make_unique<testhilfe::Unveraenderlich>(alt / spaet); },
             0, "Zugriff auf die Datei verweigert."},
            {"a folder under a table's name",
             [&] {
                 fs::create_directories(alt / "JGFAKTOR.dbf");
                 std::ofstream(alt / "JGFAKTOR.dbf" / "darin") << "bleibt";
                 return std::unique_ptr<testhilfe::Unveraenderlich>();
             },
             0, "An der Stelle der Datei steht ein Ordner."},
            // The system's reason, not a lack of rights the user has.
            {"a folder nothing may be created in", [&] { return std::make_unique<testhilfe::Unveraenderlich>(alt); }, 0,
             platform::DateiFehlerGrund(EPERM).str()},
            // The file-size limit is what the system calls a full disk.
            {"a full disk", [] { return std::unique_ptr<testhilfe::Unveraenderlich>(); }, 600,
             platform::DateiFehlerGrund(EFBIG).str()},
            // The first files of the set, the layers' and their headers, find no room.
            {"a disk with no room left", [] { return std::unique_ptr<testhilfe::Unveraenderlich>(); }, 1,
             platform::DateiFehlerGrund(EFBIG).str()},
        };
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            auto sperre = f.machen();
            if (sperre && !sperre->gesetzt) continue; // this file system allows no immutable file
            const auto vorher = Inhalt(alt);
            JedeAntwortUi jede;
            {
                std::unique_ptr<testhilfe::Dateigrenze> grenze;
                if (f.grenze) grenze = std::make_unique<testhilfe::Dateigrenze>(f.grenze);
                EXPECT_EQ(a.schreibe(alt), 0);
            }
            sperre.reset();
            EXPECT_EQ(Geaendert(vorher, Inhalt(alt)), "");
            // The questions whether to overwrite, then one message of what stopped it, which
            // names the folder the user chose; nothing speaks of completion.
            std::vector<std::string> meldungen;
            for (const std::string& t : jede.texte)
                if (t.find(a.frage) == std::string::npos) meldungen.push_back(t);
            ASSERT_EQ(meldungen.size(), 1u) << (meldungen.empty() ? "" : meldungen.back());
            if (a.fragtZuerst) {
                EXPECT_GT(jede.texte.size(), 1u) << "the question came";
            }
            EXPECT_NE(meldungen[0].find(alt.string()), std::string::npos) << meldungen[0];
            EXPECT_EQ(meldungen[0].find(".Kalvena-Export"), std::string::npos) << meldungen[0];
            ASSERT_FALSE(f.grund.empty());
            EXPECT_NE(meldungen[0].find(f.grund), std::string::npos) << meldungen[0];
            // in the user's words, not the table library's
            EXPECT_EQ(meldungen[0].find("Failure"), std::string::npos) << meldungen[0];
            EXPECT_EQ(jede.Fehler().size(), jede.texte.size());
            fs::remove_all(alt / "JGFAKTOR.dbf");
        }
    }
}

// A layer of the shapefile folder on a full disk: one that cannot be created or whose records
// do not all reach the file says so, naming the set or the file and the system's reason, and
// is not reported written. Its records' writers do not look at each record, and the library
// wrote the files' headers and flushed them without a look, so both passed without a word.
TEST_F(ContainerMap, ALayerThatCannotBeWrittenWholeSaysWhy)
{
    ZuflussZumAuslass("Zufluss");
    for (int i = 0; i < 20; ++i) {
        auto* f = new CFliessgewaesser(&model, UxString(("Strang " + std::to_string(i)).c_str()));
        f->setNameZiel(UxString("Auslass"));
        f->setGKK(100.0 + i, 300.0);
    }
    Vernetzen();
    const std::string grund = platform::DateiFehlerGrund(EFBIG).str();
    ASSERT_FALSE(grund.empty());
    const std::string layer = model.AbflussListe->GetShapeName().str();
    struct Fall {
        const char* was;
        rlim_t grenze;
        std::string gesagt; // what the message names
    };
    // 100 bytes of header and 28 of each point in the .shp
    const Fall faelle[] = {
        {"no room for the files' headers", 1, "Das Geodaten-Set " + layer + " kann nicht angelegt werden"},
        // one of the set's files, the .shp, .shx or .dbf
        {"no room for all the records", 400, "Fehler beim Schreiben auf Datei: " + (ordner / layer).string() + "."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        CMoDataConnection verbindung;
        verbindung.SetDatabase(ordner.c_str());
        ASSERT_TRUE(verbindung.Connect());
        JedeAntwortUi jede;
        int geschrieben = -1;
        {
            testhilfe::Dateigrenze grenze(f.grenze);
            ASSERT_TRUE(grenze.gesetzt);
            geschrieben = model.AbflussListe->SchreibeShape(UxString((ordner.string() + "/").c_str()), verbindung, 8001);
        }
        verbindung.Disconnect();
        EXPECT_EQ(geschrieben, 0);
        EXPECT_EQ(jede.texte.size(), 1u);
        if (jede.texte.empty())
            continue;
        EXPECT_NE(jede.texte[0].find(f.gesagt), std::string::npos) << jede.texte[0];
        EXPECT_NE(jede.texte[0].find(grund), std::string::npos) << jede.texte[0];
    }
}

// A folder the program wrote, read into a new model: the folder's tables replace the flow
// elements' list and fill lists that were empty, and every layer is still read, into the
// lists as they are then. Its table of places is taken away, as sets written before it had
// none, so that every place comes from the layers.
struct OrdnerFall {
    int host;
    const char* klasse;
};

class ContainerMapOrdner : public ::testing::TestWithParam<OrdnerFall> {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = GetParam().host;
        CTarveloObjekt::InitTabellen();
        ordner = fs::temp_directory_path() / ("kalvena-karte-ordner-" + std::to_string(getpid()));
        fs::remove_all(ordner);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        fs::remove_all(ordner);
    }
    int host = 6;
    fs::path ordner;
};

TEST_P(ContainerMapOrdner, AFolderTheProgramWroteReadsIntoANewModelWithEveryLayer)
{
    JedeAntwortUi ui;
    CTarveloObjekt model(nullptr, UxString("Karte"), 0.0);
    // The element and an object of each other layer, each at a place of its own.
    std::map<std::string, std::pair<double, double>> orte;
    double x = 100.0;
    for (const char* klasse : {GetParam().klasse, "CRegenMD", "CVerdunstung", "CAbflussZeitreihe"}) {
        auto* o = dynamic_cast<CKoorObjekt*>(CRuntimeClass::FromName(klasse)->CreateObject());
        ASSERT_NE(o, nullptr) << klasse;
        o->EinfuegeInListe(&model);
        UxString name = UxString(klasse + 1) + " 1";
        o->setName(name);
        o->Init2();
        o->setGKK(x, x + 0.25);
        orte[name.str()] = {o->getGKKRechts(), o->getGKKHoch()};
        x += 10.0;
    }
    model.Zuordnen();
    ASSERT_EQ(model.SchreibeShapeDateien(UxString(ordner.c_str())), 1) << (ui.Fehler().empty() ? "" : ui.Fehler().front());
    ASSERT_TRUE(fs::remove(ordner / "KOOROBJEKT.dbf"));
    ui.texte.clear();

    CTarveloObjekt neu(nullptr, UxString("Neu"), 0.0);
    ASSERT_EQ(neu.LeseShapeDateien(UxString(ordner.c_str()), 0), 1);
    EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
    for (const auto& [name, ort] : orte) {
        auto* o = dynamic_cast<CKoorObjekt*>(neu.Objektliste->find(UxString(name.c_str())));
        ASSERT_NE(o, nullptr) << name;
        EXPECT_DOUBLE_EQ(o->getGKKRechts(), ort.first) << name;
        EXPECT_DOUBLE_EQ(o->getGKKHoch(), ort.second) << name;
    }
    // The flow elements' list the layer was read into is the model's.
    ASSERT_NE(neu.AbflussListe, nullptr);
    EXPECT_TRUE(neu.AbflussListe->Contains(neu.Objektliste->find(UxString(GetParam().klasse + 1) + " 1")));
}

INSTANTIATE_TEST_SUITE_P(
    ContainerHosts, ContainerMapOrdner,
    ::testing::Values(OrdnerFall{2, "CMulde"}, OrdnerFall{2, "CRigole"}, OrdnerFall{2, "CGebiet"},
                      OrdnerFall{2, "CRohrleitung"}, OrdnerFall{6, "CMulde"}, OrdnerFall{6, "CRigole"},
                      OrdnerFall{6, "CGebiet"}, OrdnerFall{6, "CRohrleitung"}),
    [](const ::testing::TestParamInfo<OrdnerFall>& i) {
        return std::string(i.param.klasse + 1) + "Host" + std::to_string(i.param.host);
    });

TEST_F(ContainerMap, ThreePlainLayers)
{
    Neu("Auslass", "")->setGKK(5.0, 5.0);
    Neu("A", "Auslass")->setGKK(1.0, 2.0);
    Neu("Ohne", "");
    Vernetzen();
    CMap1 map;
    map.SetClientSize(100, 100);
    model.cShapeLayerPunkte = "punkte";
    model.cShapeLayerLinien = "linien";
    model.cShapeLayerFlaechen = "flaechen";
    ASSERT_EQ(model.MakeShapefile(map, UxString((ordner.string() + "/x.shp").c_str())), 1);
    std::string punkte = Ausgabe({"dbfdump", (ordner / "punkte.dbf").string()});
    EXPECT_NE(punkte.find("Ohne"), std::string::npos) << punkte;
    std::string linien = Ausgabe({"dbfdump", "-h", (ordner / "linien.dbf").string()});
    EXPECT_NE(linien.find("Nach1"), std::string::npos) << linien;
    EXPECT_EQ(linien.find("Ohne"), std::string::npos) << "an element without target has no line";
    EXPECT_NE(Ausgabe({"shpdump", (ordner / "flaechen.shp").string()}).find("Polygon"), std::string::npos);
}

// ---- NAGIS ----

class ContainerNagis : public ContainerMap {
protected:
    // A polygon layer of square areas, each a row of (key, x, y, size, further number).
    void Ebene(const char* name, const char* schluessel, const std::vector<std::tuple<std::string, double, double, double>>& zeilen,
               const char* zahl = nullptr, double wert = 0.0)
    {
        CMoDataConnection verbindung;
        verbindung.SetDatabase(ordner.c_str());
        ASSERT_TRUE(verbindung.Connect());
        CMoTableDesc desc;
        desc.SetFieldCount(zahl ? 3 : 2);
        desc.SetFieldName(0, schluessel);
        desc.SetFieldType(0, MoFieldText);
        desc.SetFieldName(1, "Area");
        desc.SetFieldType(1, MoFieldDouble);
        desc.SetFieldLength(1, 15);
        desc.SetFieldPrecision(1, 2);
        if (zahl) {
            desc.SetFieldName(2, zahl);
            desc.SetFieldType(2, MoFieldDouble);
            desc.SetFieldLength(2, 10);
            desc.SetFieldPrecision(2, 2);
        }
        CMoMapLayer ebene;
        ebene.SetGeoDataset(verbindung.AddGeoDataset(name, MoShapeTypePolygon, desc));
        CMoRecordset rs = ebene.GetRecords();
        for (const auto& [key, x, y, a] : zeilen) {
            CMoPoints ring;
            for (auto [dx, dy] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}, {10.0, 0.0}, {0.0, 0.0}})
                ring.Add(CMoPoint(x + dx, y + dy));
            CMoPolygon p;
            p.GetParts().Add(ring);
            rs.AddNew();
            CMoFields f = rs.GetFields();
            SetValue(f, "Shape", p);
            SetValue(f, schluessel, key.c_str());
            SetValue(f, "Area", a);
            if (zahl)
                SetValue(f, zahl, wert);
            ASSERT_TRUE(rs.Update());
        }
    }
    CMoRecordset Lies(const char* name)
    {
        verbindung.SetDatabase(ordner.c_str());
        verbindung.Connect();
        CMoMapLayer ebene;
        ebene.SetGeoDataset(verbindung.FindGeoDataset(name));
        return ebene.GetRecords();
    }
    CMoDataConnection verbindung;
};

TEST_F(ContainerNagis, CatchmentsReplaceOrAdd)
{
    Ebene("tg", "Tg_ken", {{"TG1", 1000.0, 2000.0, 0.0}, {"TG2", 1100.0, 2100.0, 0.0}}, "Retob", 4.0);
    Neu("Auslass", "")->setGKK(0.0, 0.0);
    CMoRecordset rs = Lies("tg");
    ASSERT_EQ(model.LeseNagisTG(rs, 0, 1), 1);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty()) << "no catchments: nothing to ask";
    auto* g1 = dynamic_cast<CGebiet*>(model.GebietListe->find(UxString("TG1")));
    ASSERT_NE(g1, nullptr);
    EXPECT_DOUBLE_EQ(g1->getGKKRechts(), 1005.0) << "centroid";
    EXPECT_DOUBLE_EQ(g1->KNATUR, 4.0);
    EXPECT_DOUBLE_EQ(g1->KDINTER, 24.0);
    EXPECT_DOUBLE_EQ(g1->KINTER, 40.0);
    EXPECT_DOUBLE_EQ(g1->KBASIS, 800.0);
    EXPECT_EQ(g1->ISTEUER_DI, 3);
    EXPECT_EQ(g1->cUmriss.GetAnzahlPoints(), 5) << "the outline is kept";
    // The outlet lay outside the catchments: it goes to the row below them.
    EXPECT_DOUBLE_EQ(Objekt("Auslass")->getGKKRechts(), 1005.0);
    EXPECT_DOUBLE_EQ(Objekt("Auslass")->getGKKHoch(), 2005.0 - 10.0);
    EXPECT_EQ(model.DrawBZ, 1);

    // Adding again adds nothing; replacing asks first.
    rs = Lies("tg");
    model.LeseNagisTG(rs, 1, 0);
    EXPECT_EQ(model.GebietListe->GetCount(), 2);
    ui.QueueMessageBoxAnswer(IDNO, "Gebiete");
    rs = Lies("tg");
    model.LeseNagisTG(rs, 0, 0);
    EXPECT_EQ(model.GebietListe->GetCount(), 4) << "kept and read again";
    ui.QueueMessageBoxAnswer(IDYES, "Gebiete");
    rs = Lies("tg");
    model.LeseNagisTG(rs, 0, 0);
    EXPECT_EQ(model.GebietListe->GetCount(), 2);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(ContainerNagis, ConnectedAreasAndTheirDrawingSwitch)
{
    Ebene("efl", "efl_id", {{"F1", 0.0, 0.0, 25000.0}, {"F2", 20.0, 0.0, 5000.0}}, "GEF_PRO", 2.5);
    CMoRecordset rs = Lies("efl");
    ASSERT_EQ(model.LeseNagisEFL(rs, 0, 0, 0, 0), 1);
    auto* f1 = dynamic_cast<CMRFlaeche*>(model.FlaecheListe->find(UxString("F1")));
    ASSERT_NE(f1, nullptr);
    EXPECT_DOUBLE_EQ(f1->FLAECHE, 2.5);
    EXPECT_DOUBLE_EQ(f1->Gefaelle, 2.5);
    EXPECT_DOUBLE_EQ(f1->getGKKRechts(), 5.0);
    EXPECT_EQ(model.DrawFL, 1) << "not more than 100 records";
    rs = Lies("efl");
    model.LeseNagisEFL(rs, 1, 0, 0, 0);
    EXPECT_EQ(model.FlaecheListe->GetCount(), 2);

    std::vector<std::tuple<std::string, double, double, double>> viele;
    for (int i = 0; i < 101; ++i)
        viele.emplace_back("V" + std::to_string(i), i * 20.0, 0.0, 100.0);
    Ebene("viele", "efl_id", viele);
    ui.QueueMessageBoxAnswer(IDYES, "Fl");
    rs = Lies("viele");
    model.LeseNagisEFL(rs, 0, 0, 0, 0);
    EXPECT_EQ(model.DrawFL, 0);
    EXPECT_EQ(model.FlaecheListe->GetCount(), 101);
}

// The land-use table of NAGIS in a database of our own kind under the Access name.
TEST_F(ContainerNagis, LandUsesAskBeforeReplacing)
{
    {
        CDaoDatabase db;
        db.Create((ordner / "BD_LN.mdb").c_str());
        CDaoTableDef t(&db);
        t.Create("lntztyp");
        t.CreateField("LNTZ_KEN", dbText, 40);
        for (const char* f : {"INTC", "WE", "VERS", "BED"})
            t.CreateField(f, dbDouble, 8);
        t.Append();
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, "lntztyp");
        for (auto [key, bed] : {std::pair{"Wald", 80.0}, {"Acker", 40.0}}) {
            rs.AddNew();
            rs.SetFieldValue("LNTZ_KEN", COleVariant(CString(key)));
            rs.SetFieldValue("INTC", COleVariant(2.5));
            rs.SetFieldValue("WE", COleVariant(1.2));
            rs.SetFieldValue("VERS", COleVariant(10.0));
            rs.SetFieldValue("BED", COleVariant(bed));
            rs.Update();
        }
        rs.Close();
        db.Close();
    }
    auto* eigene = new CLandnutzung(&model, UxString("Eigene"));
    new CJahresgang(&model, UxString("Eigene_JG_BED"));
    const UxString dir((ordner.string() + "/").c_str());
    ui.QueueMessageBoxAnswer(IDNO, "Landnutzungen");
    ASSERT_EQ(model.LeseNagisLandnutz(dir, 0), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0) << "asked before deleting";
    EXPECT_TRUE(model.Landnutzungliste->Contains(eigene)) << "the user kept the present land uses";
    EXPECT_NE(model.JahresgangListe->find(UxString("Eigene_JG_BED")), nullptr);
    auto* wald = dynamic_cast<CLandnutzung*>(model.Landnutzungliste->find(UxString("Wald")));
    ASSERT_NE(wald, nullptr);
    EXPECT_DOUBLE_EQ(wald->MaxIntcept, 2.5);
    EXPECT_DOUBLE_EQ(wald->MaxVerschl, 10.0);
    EXPECT_EQ(wald->NAMBEDE, "Wald_JG_BED");
    auto* bed = dynamic_cast<CJahresgang*>(model.JahresgangListe->find(UxString("Wald_JG_BED")));
    ASSERT_NE(bed, nullptr);
    EXPECT_DOUBLE_EQ(bed->getJahresgang(364), 0.8);

    ui.QueueMessageBoxAnswer(IDYES, "Landnutzungen");
    ASSERT_EQ(model.LeseNagisLandnutz(dir, 0), 1);
    EXPECT_EQ(model.Landnutzungliste->find(UxString("Eigene")), nullptr);
    EXPECT_EQ(model.JahresgangListe->find(UxString("Eigene_JG_BED")), nullptr);
    EXPECT_EQ(model.Landnutzungliste->GetCount(), 2);
}

} // namespace

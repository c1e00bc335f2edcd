// Catchments: set-up and checks, areal rain weights, snow and the file line; the cascade,
// reservoirs and time-area routing; "ZFL.txt"; imports and records; and the groundwater
// element.
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/flow/AbfDok.h"

#include "base/UxCSV.h"
#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/quality/StoffG.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "model/objects/AusgabePfad.h"
#include "tests/common/LaufDateiBedingungen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string Fixture(const char* name)
{
    return std::string(KALVENA_FIXTURES) + "/catchment/" + name;
}

class CatchmentGebiet : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        natur = CTarveloObjekt::bNatur;
        stoffe = iAnzahlStoffe_g;
        iCallingProgramm_g = 4;
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
        dir = std::filesystem::temp_directory_path() / ("kalvena-gebiet-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "gebiet.csv").string();
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
        CTarveloObjekt::bNatur = natur;
        iAnzahlStoffe_g = stoffe;
        std::filesystem::remove_all(dir);
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    int host = 0;
    double version = 0.0;
    int natur = 0;
    int stoffe = 0;
    std::filesystem::path dir;
    std::string datei;
};

TEST_F(CatchmentGebiet, DefaultsSetUpAndNewValues)
{
    CGebiet g(&model, UxString("G1"));
    EXPECT_TRUE(model.GebietListe->Contains(&g));
    EXPECT_EQ(g.isTypeOf(), 8030);
    EXPECT_EQ(g.ISPEICHER, 3);
    EXPECT_DOUBLE_EQ(g.KINTER, 40.0);
    EXPECT_DOUBLE_EQ(g.KBASIS, 800.0);
    ASSERT_NE(g.getZFL(), nullptr);
    EXPECT_EQ(g.getZFL()->getName(), "G1_KLZFL");
    g.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(g.K, 2.5);
    EXPECT_DOUBLE_EQ(g.GetFliesszeit(), 600.0);
    g.ISPEICHER = 0;
    g.KINTER = -1.0;
    g.Init2();
    EXPECT_EQ(g.ISPEICHER, 4);
    EXPECT_DOUBLE_EQ(g.KINTER, 360.0);
    g.ISPEICHER = 7;
    g.Init2();
    EXPECT_EQ(g.ISPEICHER, 5);

    g.NeueWerte();
    EXPECT_EQ(g.getZFL()->getAnzahlKennlPunkte(), 3);
    EXPECT_DOUBLE_EQ(g.getZFL()->getYWert(1), 0.7);
    EXPECT_EQ(g.getNameBasisabfluss(), model.GetAbflussEinzelsatz("CFliessgewaesser")
                                           ? model.GetAbflussEinzelsatz("CFliessgewaesser")->getName()
                                           : UxString());
}

TEST_F(CatchmentGebiet, UnresolvedNamesClearTheLinkAndTheCheckReportsThem)
{
    CTarveloObjekt::bNatur = 1;
    CGrundwasser gw(&model, UxString("GW"));
    CGebiet g(&model, UxString("G"));
    g.setNameZiel("GW");
    g.setNameInterflow("GW");
    g.setNameBasisabfluss("GW");
    g.Zuordnen();
    EXPECT_EQ(g.getZielInterflow(), &gw);
    g.setNameBasisabfluss("Fehlt");
    g.Zuordnen();
    EXPECT_EQ(g.getZielBasisabfluss(), nullptr);

    // The first failed check: no gauge.
    g.setNameRS(0, "RS");
    try {
        g.CheckData(0);
        FAIL();
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("kein Regenschreiber"), std::string::npos);
    }
}

TEST_F(CatchmentGebiet, InverseDistanceWeights)
{
    std::vector<double> w = CGebiet::IDWGewichte({1000.0, 2000.0}, 2.0);
    EXPECT_NEAR(w[0], 0.8, 1e-12);
    EXPECT_NEAR(w[1], 0.2, 1e-12);
    // A station on the catchment takes all the weight.
    w = CGebiet::IDWGewichte({0.0, 2000.0}, 2.0);
    EXPECT_DOUBLE_EQ(w[0], 1.0);
    EXPECT_DOUBLE_EQ(w[1], 0.0);
    EXPECT_FALSE(std::isnan(w[0]));
}

TEST_F(CatchmentGebiet, NearestStationsFillTheSlotsInOrder)
{
    // Stations with a place stand in the gauge list in this order: 3000, 1000, 2000 m away.
    CKoorObjekt a(&model, UxString("A")), b(&model, UxString("B")), c(&model, UxString("C"));
    a.setGKK(3000.0, 0.0);
    b.setGKK(1000.0, 0.0);
    c.setGKK(0.0, 2000.0);
    for (CKoorObjekt* k : {&a, &b, &c})
        model.RegenMDListe->AddTail(k);
    model.fGebIVD = 2.0;
    model.iAnzGebVS = 0;
    CGebiet g(&model, UxString("G"));
    g.MAXANZRS = 2;
    g.GebietsniederschlagVorbereiten();
    EXPECT_EQ(g.getNameRS(0), "B");
    EXPECT_EQ(g.getNameRS(1), "C");
    EXPECT_NEAR(g.getRSFaktor(0), 0.8, 1e-12);
    EXPECT_NEAR(g.getRSFaktor(1), 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(g.getRSFaktor(2), 0.0);
    for (CKoorObjekt* k : {&a, &b, &c})
        model.RegenMDListe->remove(k);
}

TEST_F(CatchmentGebiet, SnowCases)
{
    CGebiet g(&model, UxString("S"));
    // Warm: all 2 mm leave as liquid water.
    g.NiederNachSchnee(2.0, 5.0);
    EXPECT_NEAR(g.getSchneeAbgabe(), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(g.getSchneeWasser(), 0.0);
    // Cold: everything builds up the pack, nothing leaves.
    g.NiederNachSchnee(2.0, -3.0);
    EXPECT_NEAR(g.getSchneeAbgabe(), 0.0, 1e-12);
    EXPECT_NEAR(g.getSchneeWasser(), 2.0, 1e-12);
    EXPECT_NEAR(g.getSchneeHoehe(), 20.0, 1e-12);
    // Without a temperature object the rain stays rain.
    g.NiederNachSchnee(1.5);
    EXPECT_DOUBLE_EQ(g.getSchneeAbgabe(), 1.5);
}

TEST_F(CatchmentGebiet, ArealEvaporationWeighsTheNearestEvaporationObjects)
{
    // In list order 3000, 1000 and 2000 m away; two per catchment, exponent 2.
    CVerdunstung a(&model, UxString("VA")), b(&model, UxString("VB")), c(&model, UxString("VC"));
    a.setGKK(3000.0, 0.0);
    b.setGKK(1000.0, 0.0);
    c.setGKK(0.0, 2000.0);
    a.fVerdunstung = 100.0;
    b.fVerdunstung = 1.0;
    c.fVerdunstung = 6.0;
    a.fRelFaktor = 100.0;
    b.fRelFaktor = 0.5;
    c.fRelFaktor = 1.0;
    model.fGebIVD = 2.0;
    model.iAnzGebVS = 2;
    CGebiet g(&model, UxString("G"));
    g.GebietsniederschlagVorbereiten();
    ASSERT_EQ(g.iAnzVerd, 2);
    EXPECT_EQ(g.getNameVerdunstung(0), "VB");
    EXPECT_EQ(g.getNameVerdunstung(1), "VC");
    EXPECT_EQ(g.getVerdunstung(0), &b);
    EXPECT_NEAR(g.getVerdFaktor(0), 0.8, 1e-12);
    EXPECT_NEAR(g.getVerdFaktor(1), 0.2, 1e-12);
    g.Gebietsniederschlag();
    EXPECT_NEAR(g.getVerdunstungAktuell(), 0.8 * 1.0 + 0.2 * 6.0, 1e-12);
    EXPECT_NEAR(g.getVerdunstungFaktor(), 0.8 * 0.5 + 0.2 * 1.0, 1e-12);
    // Names resolve to the same objects again after loading.
    g.setVerdunstung(0, nullptr);
    g.setVerdunstung(1, nullptr);
    g.Zuordnen();
    EXPECT_EQ(g.getVerdunstung(0), &b);
    EXPECT_EQ(g.getVerdunstung(1), &c);
}

TEST_F(CatchmentGebiet, SnowReadsTheTemperatureObjectWithAltitudeCorrection)
{
    CTemperatur t(&model, UxString("T1"));
    t.fAktTemp = 2.0;
    CGebiet g(&model, UxString("S"));
    g.setKoordinaten(0.0, 0.0, 1000.0);
    g.setNameTemperatur(UxString("T1"));
    g.Zuordnen();
    ASSERT_EQ(g.getTemperatur(), &t);
    // No station altitude: 2 °C at the catchment, the 2 mm leave as water.
    t.fHoeheStation = -999.0;
    g.NiederNachSchnee(2.0);
    EXPECT_NEAR(g.getSchneeAbgabe(), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(g.getSchneeWasser(), 0.0);
    // Station at 0 m: 1000 m higher is 2 - 6.6 = -4.6 °C, so the 2 mm build up the pack.
    t.fHoeheStation = 0.0;
    g.NiederNachSchnee(2.0);
    EXPECT_NEAR(g.getSchneeAbgabe(), 0.0, 1e-12);
    EXPECT_NEAR(g.getSchneeWasser(), 2.0, 1e-12);
}

// An areal rain file that cannot be opened is said when the run starts, and the run goes on
// without it; one that cannot be written whole or put in place is said at the run's end. The
// old file stays either way.
TEST_F(CatchmentGebiet, AnArealRainFileThatCannotBeWrittenLeavesTheOldOneAndSaysWhy)
{
    const std::string ordner = GetAusgabeOrdner();
    SetzeAusgabeOrdner(dir.string());
    CGebiet g(&model, UxString("G"));
    g.bRegenDatei = 1;
    g.sRegenDatei = UxString("regen.txt");
    testhilfe::PruefeLaufDatei(dir, dir / "regen.txt", "regen.txt", [&] {
        platform::FakeUiServices boxen;
        platform::ScopedUiServices eigene{boxen};
        boxen.QueueMessageBoxAnswer(IDOK);
        g.InitSimulation();
        g.SimEnde();
        for (const platform::UiCall& box : boxen.CallsOf(platform::UiCall::Kind::MessageBox)) {
            UxString text = box.text;
            throw CFehler(0, FEHLER_SCHREIBEN, text);
        }
    });
    SetzeAusgabeOrdner(ordner);
}

TEST_F(CatchmentGebiet, ArealRainLine)
{
    std::string z = CGebiet::Dateizeile(UxDate(1, 3, 2007), UxTime(7, 5, 0, 0), 2.5);
    EXPECT_EQ(z, "070301070500   2.50000\r\n");
}

TEST_F(CatchmentGebiet, CascadeCoefficientsAndVolume)
{
    CGebiet g(&model, UxString("K"));
    g.SPEICHAUTO = 0;
    g.K = 10.0;
    for (int n : {1, 2, 3, 5}) {
        SCOPED_TRACE(n);
        g.ISPEICHER = n;
        g.InitAbflussFeld();
        double a = std::exp(-5.0 / 10.0);
        double s1 = 0.0, s2 = 0.0;
        for (int i = 0; i < n; ++i) {
            s1 += g.getA1()[i];
            s2 += g.getA2()[i];
        }
        // Denominator (1 - a)^n, numerator summing to (1 - a)^n: the gain is 1.
        EXPECT_NEAR(1.0 - s1, std::pow(1.0 - a, n), 1e-12);
        EXPECT_NEAR(s2, std::pow(1.0 - a, n), 1e-12);
        if (n == 1) {
            EXPECT_NEAR(g.getA1()[0], a, 1e-12);
            EXPECT_NEAR(g.getA2()[0], 1.0 - a, 1e-12);
        }
        if (n == 2) {
            EXPECT_NEAR(g.getA1()[0], 2 * a, 1e-12);
            EXPECT_NEAR(g.getA1()[1], -a * a, 1e-12);
            EXPECT_NEAR(g.getA2()[1], (1 - a) * (1 - a) / 2, 1e-12);
        }
        // A pulse leaves a step later at the earliest, and all of it leaves.
        double erste = g.AbflussSpeicherkaskade(1.0);
        EXPECT_DOUBLE_EQ(erste, 0.0);
        double summe = 0.0;
        for (int t = 0; t < 2000; ++t)
            summe += g.AbflussSpeicherkaskade(0.0);
        EXPECT_NEAR(summe, 1.0, 1e-9);
    }
    EXPECT_DOUBLE_EQ(CGebiet::BinoKoeff(5, 2), 10.0);
}

TEST_F(CatchmentGebiet, TimeAreaRouting)
{
    CGebiet g(&model, UxString("Z"));
    const double x[3] = {0.0, 15.0, 30.0};
    const double y[3] = {0.0, 0.7, 1.0};
    g.getZFL()->UebertrageFeld(3, x, y);
    g.ISTEUER_NT = 2;
    g.InitAbflussFeld();
    std::vector<double> pending(7, 0.0);
    const double erwartet[7] = {0.0, 0.7 / 3, 0.7 / 3, 0.7 / 3, 0.1, 0.1, 0.1};
    for (int t = 0; t < 7; ++t)
        EXPECT_NEAR(g.AbflussZFL(t == 0 ? 1.0 : 0.0, pending), erwartet[t], 1e-12);
    // A curve ending below 1 lets all the water out all the same.
    const double y2[3] = {0.0, 0.35, 0.5};
    g.getZFL()->UebertrageFeld(3, x, y2);
    std::vector<double> p2(7, 0.0);
    double summe = 0.0;
    for (int t = 0; t < 10; ++t)
        summe += g.AbflussZFL(t == 0 ? 1.0 : 0.0, p2);
    EXPECT_NEAR(summe, 1.0, 1e-12);
}

TEST_F(CatchmentGebiet, StepPassesComponentsAndKeepsTheVolume)
{
    CTarveloObjekt::bNatur = 1;
    CGrundwasser gw(&model, UxString("GW"));
    CGebiet ziel(&model, UxString("Unten"));
    CGebiet g(&model, UxString("Oben"));
    g.setNameZiel("Unten");
    g.setZiel(&ziel);
    g.setNameBasisabfluss("GW");
    g.setZielBasisabfluss(&gw);
    g.ISTEUER = 1;
    g.SPEICHAUTO = 1;
    g.BerechneVolumenEtc();
    g.InitSimulation();
    double ab = 0.0;
    for (int t = 0; t < 3000; ++t) {
        if (t < 10) {
            g.setQzu(1.0);
            g.setQzuBaseflow(0.5);
        }
        g.Abfluss();
        ab += gw.getQzu();
        gw.Abfluss();
    }
    EXPECT_NEAR(g.getSumQzu(), 10 * 300.0, 1e-9);
    EXPECT_NEAR(g.getSumQab(), 10 * 300.0, 1e-6);
    EXPECT_NEAR(g.SUMQZUBAS, 5 * 300.0, 1e-9);
    EXPECT_NEAR(gw.getSumQzu(), g.SUMQABBAS, 1e-9);
    EXPECT_NEAR(g.getEndVolumen(), g.SUMQZUBAS - g.SUMQABBAS, 1e-6);
}

// Output kind 3: the catchment writes its total outflow into its column of the hydrograph
// file named by its output file; columns go to the documentation points first.
TEST_F(CatchmentGebiet, HydrographFileColumnOfOutputKindThree)
{
    auto* w = new CWellendatei(&model, UxString("Welle"));
    w->SetAusgabe(0); // no file on disk: the columns are what is checked
    auto* dok = new CAbfDok(&model, UxString("Dok"));
    dok->sWellendatei = "Welle";
    dok->sSchacht = "D1";
    CGebiet* g[2] = {new CGebiet(&model, UxString("G1")), new CGebiet(&model, UxString("G2"))};
    for (int i = 0; i < 2; ++i) {
        g[i]->bAusgabe = 1;
        g[i]->iAusgabeFormat = CGebiet::AUSGABE_WELLENDATEI;
        g[i]->cAusgabeDatei = UxFilename("Welle");
        g[i]->sNameSchacht = i == 0 ? "S1" : "S2";
        g[i]->ISTEUER = 0;
    }
    // A catchment that passes every other check: one gauge, one evaporation object, a target.
    new CRegenMD(&model, UxString("RS"));
    new CVerdunstung(&model, UxString("V"));
    auto* ohne = new CGebiet(&model, UxString("G3"));
    ohne->MAXANZRS = 1;
    ohne->setNameRS(0, "RS");
    ohne->setRSFaktor(0, 1.0);
    ohne->iAnzVerd = 1;
    ohne->setNameVerdunstung(0, "V");
    ohne->setVerdFaktor(0, 1.0);
    ohne->setNameZiel("G1");
    ohne->bAusgabe = 1;
    ohne->iAusgabeFormat = CGebiet::AUSGABE_WELLENDATEI;
    ohne->cAusgabeDatei = UxFilename("fehlt");
    for (CObjekt* o : {static_cast<CObjekt*>(dok), static_cast<CObjekt*>(g[0]), static_cast<CObjekt*>(g[1]),
                       static_cast<CObjekt*>(ohne)})
        o->Zuordnen();
    ASSERT_EQ(g[0]->getWellendatei(), w);
    EXPECT_EQ(ohne->getWellendatei(), nullptr);
    try {
        ohne->CheckData(0);
        FAIL() << "kind 3 without a hydrograph file";
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("keine Wellendatei"), std::string::npos) << f.getText().c_str();
    }

    model.InitWellendatei();
    EXPECT_EQ(dok->getWellenSpalte(), 0);
    EXPECT_EQ(g[0]->getWellenSpalte(), 1);
    EXPECT_EQ(g[1]->getWellenSpalte(), 2);
    EXPECT_EQ(w->getTitel(2), "S2        ");
    g[0]->InitSimulation();
    g[0]->setQzu(0.25);
    g[0]->Abfluss();
    EXPECT_DOUBLE_EQ(w->getWert(1), 0.25);
    EXPECT_DOUBLE_EQ(w->getWert(2), 0.0);
    g[0]->SimEnde();
}

TEST_F(CatchmentGebiet, GroundwaterPassesWaterAndKeepsLoads)
{
    model.iAnzStoffe = 1;
    CGrundwasser gw(&model, UxString("GW2"));
    CGebiet unten(&model, UxString("U"));
    gw.setZiel(&unten);
    gw.setNameZiel("U");
    gw.InitSimulation();
    unten.InitSimulation();
    double last[1] = {5.0};
    gw.setQzu(2.0);
    gw.setFracht(last, 0.0);
    gw.Abfluss();
    EXPECT_DOUBLE_EQ(gw.getQab(), 2.0);
    EXPECT_DOUBLE_EQ(unten.getQzu(), 2.0);
    EXPECT_DOUBLE_EQ(gw.getFrachtAb(0), 0.0);
    EXPECT_DOUBLE_EQ(gw.getKonz(0), 2.5);
    EXPECT_DOUBLE_EQ(gw.getRueckhalt(0), 5.0 * 300.0);
    EXPECT_DOUBLE_EQ(unten.getFrachtZu(0), 0.0);

    // Its level survives the system file and, behind the original record, the archive.
    gw.setGrundwasserstand(12.5);
    {
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
        gw.SetAusgabeKopf(0);
        gw.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    UxString kw;
    in.nextline();
    in >> kw;
    CGrundwasser g2(&model, in, 0, 0.0);
    EXPECT_DOUBLE_EQ(g2.getGrundwasserstand(), 12.5);
    EXPECT_EQ(g2.getNameZiel(), "U");
    fVersionsNummerDatei_g = 3.761;
    // The loader sets the file's pollutant count before the objects are read.
    iAnzahlStoffe_g = model.iAnzStoffe;
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        gw.Serialize(ar);
    }
    CMemFile lesen(mem.Detach());
    CArchive ar(&lesen, CArchive::load);
    CGrundwasser g3;
    g3.Serialize(ar);
    EXPECT_DOUBLE_EQ(g3.getGrundwasserstand(), 12.5);
}

TEST_F(CatchmentGebiet, ReadZFLFixtures)
{
    CGebiet g(&model, UxString("GEB1"));
    ASSERT_EQ(g.ReadZFL(Fixture("ZFL.txt")), 1);
    CKennlinie* k = g.getZFL();
    ASSERT_EQ(k->getAnzahlKennlPunkte(), 3);
    EXPECT_DOUBLE_EQ(k->getXWert(1), 15.0); // "0.25" hours
    EXPECT_DOUBLE_EQ(k->getXWert(2), 30.0); // "0.5" hours, not 0.05
    EXPECT_DOUBLE_EQ(k->getYWert(1), 0.5);
    EXPECT_DOUBLE_EQ(k->getYWert(2), 1.0);

    // A block ending at share 0 is refused and the curve kept.
    CGebiet h(&model, UxString("GEB2"));
    h.NeueWerte();
    ui.QueueMessageBoxAnswer(IDOK, "ZFL.txt: GEB2: letzter Anteil 0");
    EXPECT_EQ(h.ReadZFL(Fixture("ZFL.txt")), 0);
    EXPECT_EQ(h.getZFL()->getAnzahlKennlPunkte(), 3);
    EXPECT_DOUBLE_EQ(h.getZFL()->getYWert(2), 1.0);

    // More than 80 points: stop and report.
    std::string lang = (dir / "ZFL.txt").string();
    {
        std::ofstream o(lang, std::ios::binary);
        o << "GEB1\r\nkopf\r\n";
        for (int i = 0; i < 85; ++i) {
            char z[32];
            std::snprintf(z, sizeof z, "%-5.1f%d\r\n", i * 0.1, i);
            o << z;
        }
        o << "ZFL\r\n";
    }
    ui.QueueMessageBoxAnswer(IDOK, "ZFL.txt: GEB1: mehr als 80 Punkte");
    EXPECT_EQ(g.ReadZFL(lang), 0);
    EXPECT_EQ(g.getZFL()->getAnzahlKennlPunkte(), 3);
    ui.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(g.ReadZFL((dir / "fehlt.txt").string()), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// Other programs end the file with the "ZFL" that closes the last block and no line end: the
// block is read. A last line cut anywhere else is refused and the curve kept.
TEST_F(CatchmentGebiet, AZflFileMayEndInItsClosingLineWithoutALineEnd)
{
    const std::string block = "Kopf\r\nGEB1      \r\nStd  Anteil\r\n0.0  0.0\r\n0.25 40\r\n0.5  80\r\n";
    const std::pair<std::string, bool> faelle[] = {
        {block + "ZFL", true}, {block + "ZFL\r", true}, {block + "ZF", false}, {block.substr(0, block.size() - 3), false}};
    const std::string pfad = (dir / "ZFL.txt").string();
    for (const auto& [text, gelesen] : faelle) {
        SCOPED_TRACE(text.substr(text.size() - 6));
        CGebiet g(&model, UxString("GEB1"));
        g.NeueWerte();
        auto kurve = [&g] {
            std::vector<std::pair<double, double>> p;
            for (int i = 0; i < g.getZFL()->getAnzahlKennlPunkte(); ++i)
                p.emplace_back(g.getZFL()->getXWert(i), g.getZFL()->getYWert(i));
            return p;
        };
        const auto vorher = kurve();
        std::ofstream(pfad, std::ios::binary | std::ios::trunc) << text;
        if (!gelesen)
            ui.QueueMessageBoxAnswer(IDOK, "die Datei endet mitten in der letzten Zeile");
        EXPECT_EQ(g.ReadZFL(pfad), gelesen ? 1 : 0);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        if (gelesen)
            EXPECT_EQ(kurve(), (std::vector<std::pair<double, double>>{{0.0, 0.0}, {15.0, 0.5}, {30.0, 1.0}}));
        else
            EXPECT_EQ(kurve(), vorher);
    }
}

TEST_F(CatchmentGebiet, ZuzerAndNasimImports)
{
    model.InitNirvanaEtc();
    UxCSVInput in(Fixture("zuzer_gebiet.csv").c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    CGebiet a(&model, in, 1, 0.0);
    EXPECT_EQ(a.getName(), "G1");
    EXPECT_EQ(a.getNameZiel(), "Auslauf");
    EXPECT_EQ(a.getNameRS(0), "RS1");
    EXPECT_EQ(a.getSteuerGebiet(), 2u);
    EXPECT_EQ(a.getSteuerKopie(), 2);
    EXPECT_DOUBLE_EQ(a.getRechts(), 3500000.5);
    in.nextline();
    CGebiet b(&model, in, 1, 0.0);
    EXPECT_EQ(b.getSteuerKopie(), 0);
    CAbfluss* auslass = model.GetAbflussEinzelsatz("CNirvana");
    ASSERT_NE(auslass, nullptr);
    EXPECT_EQ(b.getNameZiel(), auslass->getName());

    CGebiet n(&model, UxString("Nord"));
    std::ifstream f(Fixture("nasim_gebiet.txt"));
    std::string zeile;
    std::getline(f, zeile);
    n.LeseNasim(UxString(zeile), 8, 0);
    EXPECT_DOUBLE_EQ(n.KINTER, 12.5);
    EXPECT_DOUBLE_EQ(n.KBASIS, 300.0);
    CGebiet n2(&model, UxString("Nord2"));
    n2.LeseNasim(UxString("TG;Nord2;x;ret_intflow;12,5;a;b"), 9, 0);
    EXPECT_DOUBLE_EQ(n2.KINTER, 12.5); // either decimal character
}

TEST_F(CatchmentGebiet, SystemFileArchiveAndDatabase)
{
    CGebiet g(&model, UxString("Rec"));
    g.MAXANZRS = 2;
    g.setNameRS(1, "RS2");
    g.setRSFaktor(1, 0.25);
    g.ISTEUER = 0;
    g.ISTEUER_NT = 1;
    g.KNATUR = 7.5;
    g.BSchnee = 1;
    g.Schnee_R1 = 0.4;
    g.EichFak = 1.1;
    g.NameTemp = "T1";
    g.KINTER = 55.0;
    g.NAMNATUR = "Bach";
    fVersionsNummerDatei_g = 3.761;
    {
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
        g.SetAusgabeKopf(1);
        g.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    UxString kw;
    in.nextline();
    in.nextline();
    in >> kw;
    EXPECT_EQ(kw, "GEBIET");
    CGebiet c(&model, in, 0, 3.761);
    EXPECT_EQ(c.getName(), "Rec");
    EXPECT_EQ(c.MAXANZRS, 2);
    EXPECT_EQ(c.getNameRS(1), "RS2");
    EXPECT_DOUBLE_EQ(c.getRSFaktor(1), 0.25);
    EXPECT_EQ(c.ISTEUER, 0);
    EXPECT_EQ(c.ISTEUER_NT, 1);
    EXPECT_DOUBLE_EQ(c.KNATUR, 7.5);
    EXPECT_EQ(c.BSchnee, 1);
    EXPECT_DOUBLE_EQ(c.Schnee_R1, 0.4);
    EXPECT_DOUBLE_EQ(c.EichFak, 1.1);
    EXPECT_EQ(c.NameTemp, "T1");
    EXPECT_EQ(c.NAMNATUR, "Bach");

    struct Fall {
        double v;
        bool steuer, kinter, zeile15;
    };
    for (Fall f : {Fall{3.761, true, true, true}, Fall{3.714, true, true, false}, Fall{3.7141, true, true, true},
                   Fall{3.504, true, false, false}, Fall{3.303, false, false, false}}) {
        SCOPED_TRACE(f.v);
        fVersionsNummerDatei_g = f.v;
        CMemFile mem;
        {
            CArchive ar(&mem, CArchive::store);
            g.Serialize(ar);
        }
        CMemFile lesen(mem.Detach());
        CArchive ar(&lesen, CArchive::load);
        CGebiet a;
        a.Serialize(ar);
        EXPECT_EQ(a.ISTEUER, f.steuer ? 0 : 1);
        EXPECT_DOUBLE_EQ(a.KINTER, f.kinter ? 55.0 : 360.0);
        EXPECT_EQ(a.ISTEUER_NT, f.zeile15 ? 1 : 3);
        EXPECT_EQ(a.getZFL()->getName(), "Rec_KLZFL");
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
    }

    CDBFeldListe liste(2834, 121);
    CGebiet::ErzeugeDBFelder(&liste);
    EXPECT_EQ(g.SchreibeDBFelder(&liste, 0), liste.GetCount());
    CGebiet d(&model, UxString("x"));
    EXPECT_EQ(d.LeseDBFelder(&liste, 0), liste.GetCount());
    EXPECT_EQ(d.getName(), "Rec");
    EXPECT_EQ(d.getNameRS(1), "RS2");
    EXPECT_DOUBLE_EQ(d.KNATUR, 7.5);
    EXPECT_DOUBLE_EQ(d.EichFak, 1.1);
    EXPECT_EQ(d.ISTEUER_NT, 1);
    EXPECT_NE(liste.GetFeld(12), nullptr);
}

} // namespace

TEST_F(CatchmentGebiet, GaugeAreaAssignmentKeepsNamesAndWeights)
{
    CGebiet g(&model, UxString("G1"));
    g.MAXANZRS = 2;
    g.setNameRS(0, UxString("RS1"));
    g.setNameRS(1, UxString("RS2"));
    g.setRSFaktor(0, 0.25);
    g.setRSFaktor(1, 0.75);
    CGebiet* basis = &g;
    basis->RegenschreiberFlaecheZuordnen();
    EXPECT_EQ(g.MAXANZRS, 2);
    EXPECT_EQ(g.getNameRS(0), UxString("RS1"));
    EXPECT_EQ(g.getNameRS(1), UxString("RS2"));
    EXPECT_DOUBLE_EQ(g.getRSFaktor(0), 0.25);
    EXPECT_DOUBLE_EQ(g.getRSFaktor(1), 0.75);
}

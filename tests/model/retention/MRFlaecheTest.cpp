// Connected area: defaults and names, reduced area, kinds, shares, the long-time step with
// sealing and error balance, the load stores, records, NASIM and ZUZER areas, tables and check.
#include "model/retention/MRFlaeche.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Landnutzung.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "tests/common/LaufDateiBedingungen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Resolves a string resource, so the tests compare with the text held under the id and not with a
// literal that could drift from it.
UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// Binary mode keeps the line ends as written, which the header test needs to find its "\r\n". A
// file that cannot be opened gives an empty string, so a missing file shows up as a failed text
// comparison.
std::string Lies(const std::string& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A set whose net rain is a fixed share of the rain and whose loss is evaporated: its sums
// close, so the area's balance must close too.
class CTestSatz : public CAbflBildParamBasis {
public:
    // The last argument picks the mode: zero or more is a fixed net rain in mm per step, a
    // negative value means 80 % of the rain. So -1.0 with 10 mm of rain gives 8 mm net and 2 mm
    // evaporated.
    CTestSatz(CTarveloObjekt* model, UxString name, int typ, double netto) : CAbflBildParamBasis(model, name)
    {
        iTyp = typ;
        fFest = netto;
    }
    void AbflWirksNieder(double N, double, double) override
    {
        fRegenNetto = fFest >= 0.0 ? fFest : 0.8 * N;
        fSumRegenBrutto += N;
        fSumRegenNetto += fRegenNetto;
        // Evaporation is taken as the remainder, so gross rain equals net rain plus evaporation
        // after each call. With a fixed net rain above N it goes negative, and the sums still
        // close.
        fSumVerdunstung += N - fRegenNetto;
    }
    // One value per year of the run, first year first; the database test relies on the second
    // entry being picked in the second year.
    void SetzeJahrNetto(std::vector<double> v) { cJahrNetto = std::move(v); }
    void SetzePsiE(double p) { PSIE = p; }
    double fFest;
};

// A catchment that delivers a constant rain depth per step.
class CTestGebiet : public CGebiet {
public:
    // One entry with weight 1, a factor of 1 and the snow and evaporation switches at 0 let the
    // constant depth reach the area unchanged: 1.5 mm given is 1.5 mm received, as the run balance
    // below assumes.
    CTestGebiet(CTarveloObjekt* model, UxString name, double regen) : CGebiet(model, name), fRegen(regen)
    {
        MAXANZRS = 1;
        RSFAKTOR[0] = 1.0;
        EichFak = 1.0;
        BSchnee = 0;
        iAnzVerd = 0;
    }

protected:
    double RegenBrutto(int) override { return fRegen; }

private:
    double fRegen;
};

// Saves the process-wide host, file version, version extension and database option before each
// test and puts them back afterwards, so a test may change them freely. Other global state, such
// as the table layouts and the output folder, has to be restored by the test that changes it.
class RetentionFlaeche : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        erweiterung = iErweiterungDatei_g;
        sewsys = CTarveloObjekt::bSewsys;
        // Host 6 is the starting point of each test; the others switch to 2, 3 or 4 themselves
        // where records or tables depend on it.
        iCallingProgramm_g = 6;
        // The step length is held twice, in minutes and in seconds. Both must be changed together:
        // 5 min is 300 s, the divisor that turns m³ per step into m³/s in the expectations below.
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
        // The process id keeps test processes that run side by side out of each other's folder,
        // which TearDown deletes as a whole.
        dir = std::filesystem::temp_directory_path() / ("kalvena-flaeche-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "flaeche.csv").string();
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
        iErweiterungDatei_g = erweiterung;
        CTarveloObjekt::bSewsys = sewsys;
        std::filesystem::remove_all(dir);
    }

    // The order of these three members matters: they are destroyed in reverse, so the model goes
    // first while the fake user interface is still installed, and the fake outlives the scope that
    // refers to it.
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    int host = 0;
    double version = 0.0;
    int erweiterung = 0;
    int sewsys = 0;
    std::filesystem::path dir;
    std::string datei;
};

// ---- Defaults, names and values ----

TEST_F(RetentionFlaeche, NewAreaTakesTheSlopedRoofOrItsFallbacks)
{
    struct Fall {
        bool dach, undurch, durch;
        const char* erwartet;
    };
    // Each row removes the set that won in the row before: the roof, then the impervious set, then
    // the pervious one, until nothing is left and the name stays empty.
    const Fall faelle[] = {{true, true, true, "dach"},
                           {false, true, true, "U1"},
                           {false, false, true, "D1"},
                           {false, false, false, ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        // A fresh model per row, because sets registered by an earlier row would otherwise still
        // be found.
        CTarveloObjekt m;
        // U1 is created before the roof, so the first row shows that the roof is chosen by its
        // name and not by its place in the list.
        if (f.undurch)
            new CAbflBildParamUndurch(&m, "U1");
        if (f.dach)
            new CAbflBildParamUndurch(&m, Text(3019));
        if (f.durch)
            new CAbflBildParamDurch(&m, "D1");
        CMRFlaeche a(&m, "A");
        a.NeueWerte(0);
        // The word "dach" in the table is only a marker for the resource text, which is loaded at
        // run time and so cannot stand in the table.
        UxString erwartet = std::string(f.erwartet) == "dach" ? Text(3019) : UxString(f.erwartet);
        EXPECT_EQ(a.getNameABP(), erwartet);
        // The roof flag needs no term of its own here, since the one row with a roof also has an
        // impervious set.
        EXPECT_EQ(a.getAbflBildParamBasis() != nullptr, f.undurch || f.durch);
    }
}

TEST_F(RetentionFlaeche, Init3TakesTheLastImperviousSetAndTheFirstPollutantSet)
{
    new CAbflBildParamUndurch(&model, "U1");
    new CAbflBildParamUndurch(&model, "U2");
    new CStoffRW(&model, "S1");
    new CStoffRW(&model, "S2");
    CMRFlaeche a(&model, "A");
    CMRFlaeche b(&model, "B");
    // A name that is already set must survive Init3; only the empty one of area A is filled.
    b.setNameABP("eigener");
    a.Init3();
    b.Init3();
    EXPECT_EQ(a.getNameABP(), "U2");
    EXPECT_EQ(a.getNameStoffRW(), "S1");
    EXPECT_EQ(b.getNameABP(), "eigener");
}

TEST_F(RetentionFlaeche, ReducedAreaCountsTheConnectedShareOfRunoffKinds)
{
    auto* u = new CAbflBildParamUndurch(&model, "U", 0.9, 0.9, 0.0, 0.0);
    auto* n = new CAbflBildParamNatuerlich(&model, "N");
    CMRFlaeche a(&model, "A");
    a.setFlaeche(1.0);
    a.HASABKOP = 1;
    a.GRADABKOP = 0.25;
    a.setAbflBildParamBasis(u);
    // 1 ha less the disconnected quarter, times the runoff share 0.9 of the set: 1.0 × 0.75 × 0.9
    // = 0.675 ha.
    EXPECT_NEAR(a.getFlaecheRed(), 0.675, 1e-12);
    EXPECT_NEAR(a.getFlaecheAbkoppel(), 0.25, 1e-12);
    // A natural set contributes nothing to the reduced area, whatever share is connected.
    a.setAbflBildParamBasis(n);
    EXPECT_DOUBLE_EQ(a.getFlaecheRed(), 0.0);
    // Without a set the full size comes back, and the disconnected quarter is not taken off
    // either.
    a.setAbflBildParamBasis(nullptr);
    EXPECT_DOUBLE_EQ(a.getFlaecheRed(), 1.0);
}

TEST_F(RetentionFlaeche, SetImageIdFollowsTheKindOfTheSet)
{
    struct Fall {
        int typ, bild, urban;
    };
    // The image 7 and the flag 3 in the last row are no real results: they mean that this kind
    // must leave both at their earlier values.
    const Fall faelle[] = {{8010, 122, 0}, {8020, 123, 0}, {8025, 124, 1}, {8476, 124, 1}, {8027, 125, 0},
                           {8473, 7, 3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        CTestSatz s(&model, "S", f.typ, 0.0);
        CMRFlaeche a(&model, "A");
        // Marks that show whether a kind leaves image and flag alone.
        a.URBAN = 3;
        // Clearing the set first puts the image at 122, the value the last row must still show
        // after its set is assigned. For kind 8010, which also expects 122, the change of the flag
        // from 3 to 0 is what proves the assignment did something.
        a.setAbflBildParamBasis(nullptr);
        EXPECT_EQ(a.GetImageID(), 122);
        a.setAbflBildParamBasis(&s);
        EXPECT_EQ(a.getABPTyp(), f.typ);
        EXPECT_EQ(a.GetImageID(), f.bild == 7 ? 122 : f.bild);
        EXPECT_EQ(a.URBAN, f.urban);
    }
}

TEST_F(RetentionFlaeche, ZuordnenFindsTheSetAndCopiesItsShares)
{
    auto* u = new CAbflBildParamUndurch(&model, "Dach");
    // The order of the shares is evaporation, runoff, infiltration; the three different numbers
    // would reveal a swap in the getters checked below.
    u->setWBProz(15.0, 80.0, 5.0, 0);
    CMRFlaeche a(&model, "A");
    a.setNameABP("Dach");
    a.Zuordnen();
    EXPECT_EQ(a.getAbflBildParamBasis(), u);
    EXPECT_DOUBLE_EQ(a.getProzQab(), 80.0);
    EXPECT_DOUBLE_EQ(a.getProzVerd(), 15.0);
    EXPECT_DOUBLE_EQ(a.getProzVers(), 5.0);
    a.setNameABP("dach");
    // A name that matches no set must also clear the pointer from the first call, or the area
    // would go on using a set it no longer names.
    a.Zuordnen();
    EXPECT_EQ(a.getAbflBildParamBasis(), nullptr) << "names compare with case";
}

TEST_F(RetentionFlaeche, RunTotalsOfAnAreaWithoutSetsAreZero)
{
    CMRFlaeche a(&model, "A");
    a.HASABKOP = 1;
    a.GRADABKOP = 0.5;
    // The area claims a disconnected half and names a set for it, but no pointer is linked. The
    // totals therefore have to cope with both sets being null.
    a.setNameABPAbkoppel("fehlt");
    for (double v : {a.getSumRegenBrutto(), a.getSumRegenNetto(), a.getSumVMuld(), a.getSumVBen(), a.getSumVDauer(),
                     a.getSumSicker(), a.getSumVerdunstung(), a.getAnfangsVolumen(), a.getEndVolumen()})
        EXPECT_DOUBLE_EQ(v, 0.0);
}

TEST_F(RetentionFlaeche, EvaporationIgnoresTheDisconnectedSetWithoutAShare)
{
    CTestSatz s(&model, "S", 8010, -1.0), d(&model, "D", 8010, -1.0);
    s.AbflWirksNieder(10.0, 0, 0); // 2 mm evaporated
    d.AbflWirksNieder(20.0, 0, 0); // 4 mm evaporated
    CMRFlaeche a(&model, "A");
    a.setFlaeche(1.0);
    a.setAbflBildParamBasis(&s);
    a.setABPAbkoppel(&d);
    // The share is set while HASABKOP is still off, so the first expectation shows that the share
    // alone has no effect.
    a.GRADABKOP = 0.5;
    // 1 mm on 1 ha is 10 m³, hence the factor 10 used throughout: 2 mm on the whole hectare is 20
    // m³.
    EXPECT_NEAR(a.getSumVerdunstung(), 2.0 * 1.0 * 10.0, 1e-9);
    a.HASABKOP = 1;
    // Now each set counts for its half: 10 m³ from the 2 mm set and 20 m³ from the 4 mm set, 30 m³
    // in all.
    EXPECT_NEAR(a.getSumVerdunstung(), 2.0 * 0.5 * 10.0 + 4.0 * 0.5 * 10.0, 1e-9);
}

// A decentralised set whose one unit element evaporated and held a known volume.
class CTestDezSatz : public CAbflBildParamDezRWB {
public:
    CTestDezSatz(CTarveloObjekt* model, const char* name) : CAbflBildParamDezRWB(model, UxString(name)) {}
    double getSumVerdunstung() override { return 3.0; }
    double getAnfangsVolumen() override { return 0.2; }
    double getSumVBen() override { return 0.0; }
    double getSumVDauer() override { return 0.0; }
    double getSumVMuld() override { return 0.0; }
};

// The decentralised share counts its unit elements: the share's area over the unit area.
TEST_F(RetentionFlaeche, DecentralisedShareCountsItsUnitElements)
{
    CTestSatz s(&model, "S", 8010, -1.0);
    CTestDezSatz d(&model, "D");
    d.EinFl = 0.01;
    CMRFlaeche a(&model, "A");
    a.setFlaeche(1.0);
    a.setAbflBildParamBasis(&s);
    a.setABPAbkoppel(&d);
    a.GRADABKOP = 0.5;
    a.HASABKOP = 1;
    // The main set has not run and adds nothing, so the 150 m³ come from the 50 elements alone.
    // InitSimulation has not been called yet either: the totals must not depend on the element
    // count it stores.
    EXPECT_NEAR(a.getSumVerdunstung(), 3.0 * 0.5 / 0.01, 1e-9) << "m³ of one element times 50 elements";
    EXPECT_NEAR(a.getAnfangsVolumen(), 0.2 * 0.5 / 0.01, 1e-9);
    a.InitSimulation();
    EXPECT_NEAR(a.fAnzahlEinheiten, 50.0, 1e-9);
    // A unit area of zero would be the divisor of the element count. The count is set in
    // InitSimulation, so it has to be called again after each change of the set.
    d.EinFl = 0.0;
    a.InitSimulation();
    EXPECT_DOUBLE_EQ(a.fAnzahlEinheiten, 0.0) << "no unit area, no elements";
    a.setABPAbkoppel(&s);
    a.InitSimulation();
    EXPECT_DOUBLE_EQ(a.fAnzahlEinheiten, 0.5) << "any other set counts the share itself";
}

// ---- Long-time step ----

TEST_F(RetentionFlaeche, SealingFactorRecoversWhenDryAndFollowsTheRainWhenWet)
{
    // Dry recovery amounts to about 1 % per day: 300 s of 86400 s times 0.01 is 0.0000347, the
    // growth expected for one step.
    const double f = CMRFlaeche::Verschlaemmung(0.5, 0.0, 300.0, 0.0, 0.0);
    EXPECT_NEAR(f / 0.5, 1.000034722, 1e-9);
    // One more step of recovery would give about 1.000025, so the result is cut at 1.
    EXPECT_DOUBLE_EQ(CMRFlaeche::Verschlaemmung(0.99999, 0.0, 300.0, 0.0, 0.0), 1.0);
    // 0.5 mm: i = 6, h = 0.9; j = 0.65 gives g = 0.5; m = 0.2.
    EXPECT_NEAR(CMRFlaeche::Verschlaemmung(1.0, 0.5, 300.0, 0.65, 0.2), 0.76, 1e-12);
    EXPECT_NEAR(CMRFlaeche::Verschlaemmung(0.7, 0.5, 300.0, 0.65, 0.2), 0.7, 1e-12) << "only ever smaller";
    // Heavy rain (i >= 15) and a bare soil: only the share m stays open.
    EXPECT_NEAR(CMRFlaeche::Verschlaemmung(1.0, 2.0, 300.0, 0.2, 0.2), 0.2, 1e-12);
}

TEST_F(RetentionFlaeche, StepSendsTheRunoffOfBothSharesToTheTarget)
{
    CAbfluss ziel(&model, UxString("Z"));
    CTestSatz s(&model, "S", 8010, 2.0), d(&model, "D", 8010, 2.0);
    CMRFlaeche a(&model, "A");
    a.setFlaeche(1.0);
    a.HASABKOP = 1;
    a.GRADABKOP = 0.25;
    a.setAbflBildParamBasis(&s);
    a.setABPAbkoppel(&d);
    a.setZiel(&ziel);
    a.InitSimulation();
    a.Abfluss();
    // The connected 0.75 ha gives 15 m³ and the disconnected 0.25 ha gives 5 m³; 20 m³ in 300 s is
    // 0.0667 m³/s, which the next line checks as a plain number.
    EXPECT_NEAR(ziel.getQzu(), (2.0 * 0.75 * 10.0 + 2.0 * 0.25 * 10.0) / 300.0, 1e-12);
    EXPECT_NEAR(ziel.getQzu(), 0.0667, 5e-5);
    EXPECT_DOUBLE_EQ(a.getQab(), 0.0) << "the step's flows are reset";
}

TEST_F(RetentionFlaeche, RunBalanceClosesAndTheLargestInflowIsTheRain)
{
    CTestGebiet g(&model, "G", 1.5);
    CAbfluss ziel(&model, UxString("Z"));
    CTestSatz s(&model, "S", 8010, -1.0);
    CMRFlaeche a(&model, "A");
    a.setFlaeche(0.4);
    a.setAbflBildParamBasis(&s);
    a.setGebiet(&g);
    a.setZiel(&ziel);
    a.InitSimulation();
    for (int i = 0; i < 20; ++i) {
        // The catchment has to work out its rain before the area takes its step, since the area
        // draws its inflow from it.
        g.Gebietsniederschlag();
        a.Abfluss();
    }
    a.SimEnde();
    // Each step brings 1.5 mm × 0.4 ha × 10 = 6 m³, so 20 steps make 120 m³. Of these 96 m³ run
    // off and 24 m³ evaporate, and the error is zero only if the balance counts both.
    EXPECT_NEAR(a.getSumQzu(), 20 * 1.5 * 0.4 * 10.0, 1e-9);
    EXPECT_NEAR(a.getSumQab(), 0.8 * 20 * 1.5 * 0.4 * 10.0, 1e-9);
    EXPECT_NEAR(a.getFehlerAbs(), 0.0, 1e-9);
    EXPECT_NEAR(a.getFehlerProz(), 0.0, 1e-12);
    // The rain is constant, so the largest inflow is that of one step: 6 m³ / 300 s = 0.02 m³/s.
    EXPECT_NEAR(a.getMaxQzu(), 1.5 * 0.4 * 10.0 / 300.0, 1e-12);
    EXPECT_GT(a.GetAbflussBilanz()->getAnzahlEinstau(), 0u);
}

TEST_F(RetentionFlaeche, TraceFileOfAnAreaWithoutSoilIsWrittenClosedAndAFailedWriteLeavesTheOldOne)
{
    CTestGebiet g(&model, "G", 1.0);
    CTestSatz s(&model, "S", 8010, -1.0);
    CMRFlaeche a(&model, "A");
    a.setAbflBildParamBasis(&s);
    a.setGebiet(&g);
    a.iTrace = 1;
    a.strTraceDatei = "spur.txt";
    // The output folder is global and not covered by TearDown, so it is remembered here and set
    // back at the end of the test.
    const std::string ordner = GetAusgabeOrdner();
    SetzeAusgabeOrdner(dir.string());
    a.InitSimulation();
    g.Gebietsniederschlag();
    a.Abfluss();
    a.SimEnde();
    std::string text = Lies((dir / "spur.txt").string());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // file begins with the header.
    EXPECT_EQ(text.rfind(" Datum  Zeit  RegenBlastung oberfl. Abfluss  direkt.Inf. ", 0), 0u) << text;
    EXPECT_NE(text.find("   1.00000"), std::string::npos) << text;
    // Closed: a second run opens it anew.
    a.InitSimulation();
    a.SimEnde();
    // A trace that cannot be written leaves the old one and says why.
    testhilfe::PruefeLaufDatei(dir, dir / "spur.txt", "spur.txt", [&] {
        a.InitSimulation();
        for (int i = 0; i < 4; ++i) {
            g.Gebietsniederschlag();
            a.Abfluss();
        }
        a.SimEnde();
    });
    SetzeAusgabeOrdner(ordner);
}

TEST_F(RetentionFlaeche, StoreEndsAtZeroTakingTheOvershootFromWashThenDecay)
{
    struct Fall {
        double X, R, w, k, dt;
        double X2, wash, summe;
    };
    // Without overshoot the new store is X + (R - k × X) × dt - w × X. In the first row build-up
    // 0.1 and decay 0.01 × 10 cancel and the store stays at 10; in the second half of it is washed
    // off.
    const Fall faelle[] = {
        // No runoff: build-up and decay only.
        {10.0, 0.1, 0.0, 0.01, 10.0, 10.0 + (0.1 - 0.1) * 10.0, 0.0, 0.1},
        // Ordinary wash-off.
        {10.0, 0.0, 0.5, 0.0, 1.0, 5.0, 5.0, 0.0},
        // Overshoot taken from the wash-off: X = 10 - 10 * 0.1 * 1 - 9.5 = -0.5.
        {10.0, 0.0, 0.95, 0.1, 1.0, 0.0, 9.0, 1.0},
        // Overshoot beyond the wash-off: X = 10 - 2 * 10 - 0 = -10, wash -10 goes to decay.
        {10.0, 0.0, 0.0, 0.2, 10.0, 0.0, 0.0, 2.0 - 10.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.X2);
        // The store and the decay sum are passed by reference and changed in place, while the
        // washed-off amount is the return value. Each row therefore starts with its own copies.
        double X = f.X, summe = 0.0;
        double wash = SewsysSpeicherSchritt(X, summe, f.R, f.w, f.k, f.dt);
        EXPECT_NEAR(X, f.X2, 1e-12);
        EXPECT_NEAR(wash, f.wash, 1e-12);
        EXPECT_NEAR(summe, f.summe, 1e-12);
        // The non-negative checks guard the rule behind the rows: neither the store nor the
        // washed-off amount may end below zero, whatever the coefficients are.
        EXPECT_GE(X, 0.0);
        EXPECT_GE(wash, 0.0);
    }
}

TEST_F(RetentionFlaeche, ConcentrationsOfTheYearByKindOfSet)
{
    model.iAnzStoffe = 2;
    auto* rw = new CStoffRW(&model, "RW");
    rw->setKonzRW(0, 4.0);
    rw->setKonzRW(1, 8.0);
    CTestSatz s(&model, "S", 8010, 0.0);
    CMRFlaeche a(&model, "A");
    a.InitFelder();
    a.setAbflBildParamBasis(&s);
    a.setStoffRW(rw);
    rw->setSteuer(0);
    a.KonzRW();
    EXPECT_DOUBLE_EQ(a.getKonzRW(1), 8.0);
    // Kind 1 with no yearly value: 0, not a division by zero.
    rw->setSteuer(1);
    a.KonzRW();
    EXPECT_DOUBLE_EQ(a.getKonzRW(0), 0.0);
    EXPECT_TRUE(std::isfinite(a.getKonzRW(1)));
    // Kind 2 without database parameters.
    rw->setSteuer(0);
    a.KonzRW();
    rw->setSteuer(2);
    a.KonzRW();
    EXPECT_DOUBLE_EQ(a.getKonzRW(0), 0.0);
    EXPECT_DOUBLE_EQ(a.getKonzRW(1), 0.0);
    EXPECT_TRUE(std::isfinite(a.Traffic));
}

// Exposes the build-up and wash-off step of one area.
class CSewsysFlaeche : public CMRFlaeche {
public:
    using CMRFlaeche::CMRFlaeche;
    using CMRFlaeche::FrachtSewsys;
    // Sets the flows of the step directly, so the load step can be tested without a catchment, a
    // runoff set or a call of Abfluss.
    void SetzeAbfluss(double qzu, double qab)
    {
        fQzu = qzu;
        fQab = qab;
    }
    // Returns a reference, so a test can load a store as well as read it. Indices 0, 1 and 2 are
    // the roof, road and other stores; index 4 is used below as the decay rate of the road store.
    // The inner index is the pollutant.
    std::vector<double>& Speicher(int k) { return pSewsysFelder[static_cast<size_t>(k)]; }
    // Writes only the size in m² that the load step uses; the size in hectares is left alone,
    // which is why the copy test further down has to call setFlaeche as well.
    void SetzeFlaecheM2(double a) { fFlaecheM2 = a; }
};

TEST_F(RetentionFlaeche, DatabaseKindTakesRainConcentrationSharesAndTraffic)
{
    // Second year of the run (index 1), 365 days, 288 steps of 300 s, 2000 m2.
    model.iSchritteProTag = 288;
    // The start in 2000 and the current date in 2001 make this the second year, so the net rain of
    // 500 mm applies and not the 400 mm of the first. 2001 is no leap year, which gives the 365
    // days used below.
    model.cBeginn = UxDateTime(UxDate(1, 1, 2000));
    model.datAktuell = UxDate(1, 6, 2001);
    CStoffG* g = new CStoffG(&model, UxString("Stoffe"));
    model.SetzeEinzelsatz(g);
    g->Neu();
    g->SetAnzahlStoffe(2);
    g->fReifenmaterial = 100.0;
    g->fStrassenmaterial = 50.0;
    g->fFahrleistung = 1e6;
    CStoffSewsysParameterSet* nass = g->GetSewsysSet(0);
    // The unit also marks the set as read from a database: the end of this test clears it and
    // expects the concentration to vanish.
    nass->cEinheit = "mg/m2";
    nass->fWert[0] = 0.5;
    nass->fWert[1] = 1.5;
    auto* rw = new CStoffRW(&model, "RW");
    rw->fAnteilStrasse = 40.0;
    rw->fAnteilDach = 35.0;
    rw->fAnteilZinkStrasse = 2.0;
    rw->fAnteilKupferDach = 5.0;
    rw->fAnteilZinkDach = 10.0;
    // The metal shares are divided by the cosine of the slope, and cos 60° = 0.5; this is the
    // divisor 0.5 in the expected shares below.
    rw->fDachneigung = 60.0; // doubles the roof metal shares
    rw->fStrassenbreite = 8.0;
    rw->fVerkehrsstaerke = 2000.0;
    rw->fAnteilSchwerverkehr = 10.0;
    // Both calculations work on the values entered above, so they come after the last of them and
    // before KonzRW uses the results.
    rw->BerechneVolumenEtc();
    rw->BerechneSewsysParameter();
    rw->setSteuer(2);
    CTestSatz s(&model, "S", 8010, 0.0);
    s.SetzeJahrNetto({400.0, 500.0});
    CSewsysFlaeche a(&model, "A");
    a.InitFelder();
    a.InitFracht(2);
    a.setAbflBildParamBasis(&s);
    a.setStoffRW(rw);
    a.SetzeFlaecheM2(2000.0);
    a.BTraffic = 0;
    a.KonzRW();

    // A yearly deposition in mg/m² divided by the year's net rain in mm, which is l/m², gives
    // mg/l: 0.5 / 500 = 0.001.
    EXPECT_NEAR(a.getKonzRW(0), 0.5 / 500.0, 1e-15);
    EXPECT_NEAR(a.getKonzRW(1), 1.5 / 500.0, 1e-15);
    // Road, roof, other, roof zinc, roof copper, road zinc in % of the area.
    const double Y[6] = {40.0, 35.0, 25.0, 10.0 * 35.0 * 0.01 / 0.5, 5.0 * 35.0 * 0.01 / 0.5, 40.0 * 2.0 * 0.01};
    const double schritte = 365.0 * 288.0 * 300.0;
    // Each source surface in m² is spread over the seconds of the year and scaled by 0.001. For
    // the road, 40 % of 2000 m² is 800 m², and 800 / 31536000 × 0.001 is about 2.5e-8.
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(a.fRateQuelle[static_cast<size_t>(k)], Y[k] * 2000.0 * 0.01 / schritte * 0.001, 1e-18) << k;
    // 800 m2 of road 8 m wide: 0.1 km at 2000 cars a day.
    EXPECT_NEAR(a.Traffic, 200.0, 1e-9);
    EXPECT_NEAR(a.fRateVerkehr, 200.0 / 288.0 / 300.0 * 0.001, 1e-15);
    // 200 vehicle kilometres a day with 10 % heavy traffic are 180 km by car (90 × 2.0) and 20 km
    // by lorry (10 × 2.0), each with its own wear per kilometre; the divisors turn the day into
    // seconds.
    EXPECT_NEAR(a.fRateReifen, (90.0 * 2.0 * g->fPKWReifen + 10.0 * 2.0 * g->fLKWReifen) / 288.0 / 300.0, 1e-15);
    EXPECT_NEAR(a.fRateStrasse, (90.0 * 2.0 * g->fPKWStrasse + 10.0 * 2.0 * g->fLKWStrasse) / 288.0 / 300.0, 1e-15);
    // Makes sure the wear values set by Neu are not zero, since the two comparisons above would
    // then hold trivially as 0 = 0.
    EXPECT_GT(a.fRateReifen, 0.0);

    // A traffic load entered by hand stays.
    a.BTraffic = 1;
    a.Traffic = 50.0;
    a.KonzRW();
    EXPECT_DOUBLE_EQ(a.Traffic, 50.0);
    // Wet deposition switched off, then no set read from a database: no rain concentration.
    nass->bAktiv = 0;
    a.KonzRW();
    EXPECT_DOUBLE_EQ(a.getKonzRW(1), 0.0);
    // Switching the set on again must bring the concentration back, so that the zero after
    // clearing the unit has that one cause.
    nass->bAktiv = 1;
    a.KonzRW();
    EXPECT_GT(a.getKonzRW(1), 0.0);
    nass->cEinheit = "";
    a.KonzRW();
    EXPECT_DOUBLE_EQ(a.getKonzRW(1), 0.0);

    // A copy with the database option recomputes the traffic load from its own set and area.
    CTarveloObjekt::bSewsys = 1;
    // The 0.2 ha are the same 2000 m² as before, so the copy has to arrive at the same 200 vehicle
    // kilometres.
    a.setFlaeche(0.2);
    a.BTraffic = 0;
    CMRFlaeche kopie(&model, "K");
    // The assignment takes a pointer, hence the explicit call. The traffic of the source was last
    // entered by hand as 50, so a result of 200 shows that the copy worked it out anew.
    kopie.operator=(&a);
    EXPECT_NEAR(kopie.Traffic, 200.0, 1e-9);
}

TEST_F(RetentionFlaeche, EachSourceSetFeedsItsOwnRateAndStatistics)
{
    // Sets 1-6 and 8-13 carry the twelve sources; set 0 (wet deposition) and set 7 (the
    // copper data behind set 12) take no part. With one set active at a time, the store it
    // feeds must build up from that set's own rate alone.
    model.iAnzStoffe = 1;
    model.iZeitschrittSek = 300;
    CStoffG* g = new CStoffG(&model, UxString("Stoffe"));
    model.SetzeEinzelsatz(g);
    g->Neu();
    // Weights of 1 let each rate pass unscaled, so the expected loads are simply rate × dt.
    g->fFaktorStrasse = 1.0; // W1
    g->fFaktorDach = 1.0;    // W2
    g->fFaktorZinkStrasse = 1.0;
    // No days of build-up before the run: the stores start empty and hold only what this one step
    // adds.
    g->fAnfangsTage = 0.0;
    // The statistics have to be switched on because the test reads the result of each set; the
    // wash-off test, which does not look at them, leaves them off.
    g->bSewsysAusgabe = 1;
    g->BerechneSewsysParameter();
    struct Fall {
        int set;
        int store; // 0: store 2 (roof), 1: store 1 (road), 2: store 3 (other)
        double rate;
    };
    // Rates distinct per source so that a neighbour's rate shows.
    const Fall faelle[] = {{1, 1, 1.0},  {2, 1, 2.0},  {3, 1, 3.0},  {4, 1, 3.0},  {5, 1, 10.0}, {6, 1, 60.0},
                           {8, 1, 3.0},  {9, 1, 3.0},  {10, 0, 20.0}, {11, 0, 40.0}, {12, 0, 50.0}, {13, 2, 30.0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.set);
        for (int k = 0; k < CStoffG::kAnzahlSewsysSets; ++k) {
            CStoffSewsysParameterSet* set = g->GetSewsysSet(k);
            set->bAktiv = k == f.set;
            // The inactive sets get 1000 and not 0, so that one used by mistake would swamp the
            // result instead of going unnoticed.
            set->fWert[0] = k == f.set ? 1.0 : 1000.0;
            // The sets outlive the area of each row, so their results are cleared by hand or the
            // sum of an earlier row would remain.
            set->fErgebnis[0] = 0.0;
        }
        CSewsysFlaeche a(&model, "A");
        a.InitFracht(1);
        // The rates are entered directly in place of those KonzRW would derive, which keeps this
        // test independent of the parameters of the surfaces.
        a.fRateReifen = 1.0;
        a.fRateStrasse = 2.0;
        a.fRateVerkehr = 3.0;
        a.fRateQuelle = {10.0, 20.0, 30.0, 40.0, 50.0, 60.0};
        a.SetzeAbfluss(0.0, 0.0);
        a.FrachtSewsys();
        // No runoff and no decay at the first step: the store holds rate x dt.
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(a.Speicher(s)[0], s == f.store ? f.rate * 300.0 : 0.0, 1e-9) << "store " << s;
        // The inflowing load is a rate per second and so is not multiplied by the 300 s, unlike
        // the stores and the statistics.
        EXPECT_NEAR(a.getFrachtZu(0), f.rate, 1e-12);
        for (int k = 0; k < CStoffG::kAnzahlSewsysSets; ++k)
            EXPECT_NEAR(g->GetSewsysSet(k)->fErgebnis[0], k == f.set ? f.rate * 300.0 : 0.0, 1e-9) << "set " << k;
    }
}

TEST_F(RetentionFlaeche, WashOffAndDecayUseTheCoefficientsPerMinute)
{
    // One road store of 1000 kg, no build-up: one 300 s step with runoff 0.01 m3/s from
    // 100 m2 connected. Wash-off w = 1 - exp(-0.1 x (300 x 0.036 / 60) x 0.01 / 100),
    // decay per second 0.0002 / 60.
    model.iAnzStoffe = 1;
    model.iZeitschrittSek = 300;
    CStoffG* g = new CStoffG(&model, UxString("Stoffe"));
    model.SetzeEinzelsatz(g);
    g->Neu();
    g->fAbtrag = 0.036;
    g->fAbnahme = 0.0002;
    g->fAnfangsTage = 0.0;
    g->bSewsysAusgabe = 0;
    g->BerechneSewsysParameter();
    for (int k = 0; k < CStoffG::kAnzahlSewsysSets; ++k)
        g->GetSewsysSet(k)->bAktiv = 0;
    CSewsysFlaeche a(&model, "A");
    a.InitFracht(1);
    a.fFlaecheAnschluss = 100.0;
    a.SetzeAbfluss(0.0, 0.0);
    // This first call initialises the stores, so the 1000 kg can be entered only after it; entered
    // before, they would be overwritten.
    a.FrachtSewsys(); // fills the stores (with 0)
    a.Speicher(1)[0] = 1000.0;
    a.SetzeAbfluss(0.01, 0.01);
    a.FrachtSewsys();
    // With numbers: 300 × 0.036 / 60 = 0.18, times 0.1 × 0.01 / 100 gives an exponent of
    // 0.0000018. About 0.0018 kg of the 1000 kg are washed off in this step.
    const double w = 1.0 - std::exp(-0.1 * (300.0 * 0.036 / 60.0) * 0.01 / 100.0);
    // 1000 × 0.0002 / 60 is 0.00333 kg per second, or 1 kg over the step. Taking the coefficient
    // per second instead of per minute would make it 60 kg.
    const double k = 1000.0 * 0.0002 / 60.0;
    const double wash = w * 1000.0;
    EXPECT_NEAR(a.Speicher(1)[0], 1000.0 - k * 300.0 - wash, 1e-9);
    EXPECT_NEAR(a.Speicher(4)[0], k, 1e-15);
    EXPECT_NEAR(a.getFrachtAb(0), wash / 300.0, 1e-12);
}

// ---- Records ----

TEST_F(RetentionFlaeche, TwoRecordsShareOneHeaderAndReadBackInTheMainProgram)
{
    CMRFlaeche a(&model, "A"), b(&model, "B");
    a.setNameABP("Dach");
    a.setFlaeche(0.0125);
    a.setNameGebiet("G1");
    {
        // The block ends the life of the output object, so the file is complete and closed before
        // it is read back.
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
        // Asks for a header before the next record. Writing one uses the request up, so the second
        // record follows without a header.
        a.SetAusgabeKopf(1);
        a.SchreibeObjekt(out, 0);
        b.SchreibeObjekt(out, 0);
        // Asking again brings a second header, which is why three records give two headers in the
        // count below.
        a.SetAusgabeKopf(1);
        b.SchreibeObjekt(out, 0);
    }
    std::string text = Lies(datei);
    size_t n = 0;
    for (size_t p = text.find("REM_FLAECHE"); p != std::string::npos; p = text.find("REM_FLAECHE", p + 1))
        ++n;
    EXPECT_EQ(n, 2u) << text;
    // The literal is split after \xe4 because the following "c" is itself a hex digit and would
    // otherwise become part of the escape.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\"REM_FLAECHE\";\"Name d.Elementes\";\"Kommentar\";\"X-Koordinate\";\"Y-Koordinate\";"
              "\"Name d. Ziels\";\"X-Koordinate\";\"Y-Koordinate\";"
              "\"Abflussbildung\";\"Gebiet\";"
              "\"Fl\xe4" "che [ha]\";\"Urban\";\"Gebiet\";\"TypAnzeige\";\"Trace\";\"Trace-Datei\";\"Bodenart\";");
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    // The first call moves to the header line, the second to the record of A.
    in.nextline();
    in.nextline();
    UxString typ;
    in >> typ;
    EXPECT_EQ(typ, "FLAECHE");
    // The constructor expects the type word to be read already and starts at the name; the caller
    // must therefore take it off the line first.
    CMRFlaeche c(&model, in, 0, 3.761);
    EXPECT_EQ(c.getName(), "A");
    EXPECT_EQ(c.getNameABP(), "Dach");
    EXPECT_DOUBLE_EQ(c.getFlaeche(), 0.0125);
}

TEST_F(RetentionFlaeche, BrokenRecordKeepsTheDefaults)
{
    {
        std::ofstream f(datei, std::ios::binary);
        // The size is no number, but the fields before it are valid. The set name "Dach" has been
        // seen by the time the error turns up and must still not reach the area.
        f << "FLAECHE;\"A\";\"\";0;0;\"Ziel\";0;0;\"Dach\";\"G\";abc;0;\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    UxString typ;
    in >> typ;
    // The broken value is reported in a message box, which the fake needs an answer for.
    ui.QueueMessageBoxAnswer(IDOK);
    CMRFlaeche c(&model, in, 0, 3.761);
    EXPECT_EQ(c.getNameABP(), "") << "no half-read record";
    EXPECT_DOUBLE_EQ(c.getFlaeche(), 0.01);
}

// A record that ends after the kind flag (as shorter records do) is read without a message;
// what it does not hold keeps its default.
TEST_F(RetentionFlaeche, ShortRecordKeepsWhatItDoesNotHold)
{
    {
        std::ofstream f(datei, std::ios::binary);
        f << "FLAECHE;\"A\";\"\";0;0;\"Ziel\";0;0;\"Dach\";\"G\";0.5;1;\r\n";
    }
    iCallingProgramm_g = 2;
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    UxString typ;
    in >> typ;
    CMRFlaeche c(&model, in, 0, 3.761);
    EXPECT_EQ(c.getNameGebiet(), "G");
    EXPECT_DOUBLE_EQ(c.getFlaeche(), 0.5);
    EXPECT_EQ(c.URBAN, 1);
    EXPECT_EQ(c.getNameBoden(), "");
    EXPECT_EQ(c.iTrace, 0);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
}

TEST_F(RetentionFlaeche, ArchiveFieldsByVersion)
{
    struct Fall {
        double v;
        int urban;
        const char* boden;
        double nbrutto;
    };
    // The rows lie on both sides of the version limits: 3.5 holds neither soil name nor Nbrutto,
    // 3.55 has both but reduces the kind 5 to a flag of 1, and 3.56 and later keep the 5.
    const Fall faelle[] = {{3.55, 1, "Lehm", 12.0}, {3.56, 5, "Lehm", 12.0}, {3.5, 1, "", 0.0}, {3.761, 5, "Lehm", 12.0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        // The version is global and governs writing and reading alike, so both halves of a row use
        // the same layout.
        fVersionsNummerDatei_g = f.v;
        CMRFlaeche a(&model, "A");
        a.setNameABP("Dach");
        a.setFlaeche(0.3);
        a.URBAN = 5;
        a.setNameBoden("Lehm");
        a.Nbrutto = 12.0;
        a.Gefaelle = 3.0;
        CMemFile speicher;
        {
            // The block destroys the archive before the memory is detached, because the archive
            // writes out its buffer only when it is closed.
            CArchive ar(&speicher, CArchive::store);
            a.Serialize(ar);
        }
        CMemFile lesen(speicher.Detach());
        CArchive ar(&lesen, CArchive::load);
        CMRFlaeche b;
        b.Serialize(ar);
        EXPECT_EQ(b.getNameABP(), "Dach");
        EXPECT_DOUBLE_EQ(b.getFlaeche(), 0.3);
        EXPECT_EQ(b.URBAN, f.v > 3.01 ? f.urban : 0);
        EXPECT_EQ(b.getNameBoden(), f.boden);
        EXPECT_DOUBLE_EQ(b.Nbrutto, f.nbrutto);
        // Of the four rows only 3.761 stores the slope; in the others the new object keeps its
        // default of 7, which the written 3 makes visible.
        EXPECT_DOUBLE_EQ(b.Gefaelle, f.v > 3.714 ? 3.0 : 7.0);
        // Reading must end exactly where writing did. A field read under another version condition
        // than it was written would shift whatever follows it in the archive.
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
    }
}

TEST_F(RetentionFlaeche, DatabaseRecordByHostEndsWithTheOutputSettings)
{
    // Host 6: the flow element table's record, the type number and size appended; the
    // parameter set and the size come back from it.
    CDBFeldListe haupt(2825, 33);
    CMRFlaeche::ErzeugeDBFelder(&haupt);
    CDBFeldListe objekt(2825, 33);
    CAbfluss::ErzeugeDBFelderTabelle(&objekt);
    EXPECT_EQ(haupt.GetCount(), objekt.GetCount());
    CMRFlaeche a(&model, "A");
    // The qualified call runs the base class version on the same area, so both counts describe the
    // same object.
    EXPECT_EQ(a.SchreibeDBFelder(&haupt, 0), a.CAbfluss::SchreibeDBFelder(&objekt, 0));
    a.setFlaeche(0.0125);
    a.setNameABP("Dach");
    // Clears the values of the write made for the count above, so only the size and set name
    // entered since can be read back.
    haupt.ResetWerte();
    a.SchreibeDBFelder(&haupt, 0);
    CMRFlaeche c(&model, "C");
    EXPECT_EQ(c.LeseDBFelder(&haupt, 0), haupt.GetCount());
    EXPECT_DOUBLE_EQ(c.getFlaeche(), 0.0125) << "the appended size, not the total area to three decimals";
    EXPECT_EQ(c.getNameABP(), "Dach");

    // For host 4 the field list has another layout, so new lists are built after the switch; the
    // ones above fit host 6 only.
    iCallingProgramm_g = 4;
    CDBFeldListe sim(2825, 33);
    CMRFlaeche::ErzeugeDBFelder(&sim);
    CDBFeldListe simObjekt(2825, 33);
    CAbfluss::ErzeugeDBFelder(&simObjekt);
    // The object fields, the area's 28 fields and the marker, the flow element's part, then
    // the 15 output-setting fields.
    EXPECT_EQ(sim.GetCount(), 3 + 29 + simObjekt.GetCount() + 15);
    EXPECT_EQ(sim.GetFeld(sim.GetCount() - 14)->sName, "Untertabelle_AUSGABE");
    a.setFlaeche(0.7);
    a.setNameABP("Dach");
    a.GRADABKOP = 0.3;
    a.Traffic = 55.0;
    a.bAusgabe = 1;
    a.cAusgabeDatei = UxFilename("A_ganglinie.csv");
    a.dtAusgabeBeginn = knoten::AlsDatumZeit(UxString("02.03.2001 06:30"));
    a.dtAusgabeEnde = knoten::AlsDatumZeit(UxString("04.05.2002 18:00"));
    a.fAusgabeSchwelle = 0.25;
    a.iAusgabeIntervall = 15;
    a.bAusgabeNurIntervallEnde = 1;
    a.iAusgabeFormat = 2;
    a.iAusgabeEinheit = 1;
    int n = a.SchreibeDBFelder(&sim, 0);
    EXPECT_EQ(n, sim.GetCount());
    // A caller can pass no list to learn how many positions the record takes. The count must not
    // depend on whether values are really written.
    EXPECT_EQ(a.SchreibeDBFelder(nullptr, 0), n) << "the same positions without a list";
    CMRFlaeche b(&model, "B");
    EXPECT_EQ(b.LeseDBFelder(&sim, 0), n);
    EXPECT_DOUBLE_EQ(b.getFlaeche(), 0.7);
    EXPECT_EQ(b.getNameABP(), "Dach");
    EXPECT_DOUBLE_EQ(b.GRADABKOP, 0.3);
    EXPECT_DOUBLE_EQ(b.Traffic, 55.0);
    EXPECT_EQ(b.getName(), "A");
    EXPECT_EQ(b.bAusgabe, 1);
    // The path class holds name and extension apart, so they are joined again for the comparison.
    EXPECT_EQ(std::string(b.cAusgabeDatei.GetFilename()) + std::string(b.cAusgabeDatei.GetExtension()),
              "A_ganglinie.csv");
    EXPECT_EQ(knoten::DatumZeitText(b.dtAusgabeBeginn), "02.03.2001 06:30");
    EXPECT_EQ(knoten::DatumZeitText(b.dtAusgabeEnde), "04.05.2002 18:00");
    EXPECT_DOUBLE_EQ(b.fAusgabeSchwelle, 0.25);
    EXPECT_EQ(b.iAusgabeIntervall, 15);
    EXPECT_EQ(b.bAusgabeNurIntervallEnde, 1);
    EXPECT_EQ(b.iAusgabeFormat, 2);
    EXPECT_EQ(b.iAusgabeEinheit, 1);
}

// ---- Imports ----

TEST_F(RetentionFlaeche, NasimRecordSplitsOffTheSealedPart)
{
    // The impervious set is meant for the part that is split off, the land use below for the part
    // that stays; each part is checked for its own name.
    new CAbflBildParamUndurch(&model, "U1");
    new CLandnutzung(&model, "Wiese");
    auto* a = new CMRFlaeche(&model, "E1");
    a->LeseNasim("groesse;10000;anteil_versiegelung;0.5;korr_anteil_versiegelung;0.8;ref_punkt::rechtswert;10;"
                 "ref_punkt::hochwert;20",
                 0);
    // 10000 m² are 1 ha. The sealed share is 0.5 × 0.8 = 0.4, which leaves 0.6 ha here and puts
    // 0.4 ha in the new area.
    EXPECT_NEAR(a->getFlaeche(), 0.6, 1e-12);
    EXPECT_EQ(a->getUrban(), 1);
    EXPECT_EQ(a->getNameABP(), "Wiese");
    auto* v = dynamic_cast<CMRFlaeche*>(model.FlaecheListe->find("E1_Vers"));
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->getFlaeche(), 0.4, 1e-12);
    EXPECT_EQ(v->getNameABP(), "U1");
    // The sealed part has no record of its own, so it must take over the position of the area it
    // came from.
    EXPECT_DOUBLE_EQ(v->getGKKRechts(), 10.0);

    // A sealed name that is taken gets a number; a share above 1 is cut.
    auto* belegt = new CMRFlaeche(&model, "E2_Vers");
    auto* b = new CMRFlaeche(&model, "E2");
    // The share of 1.5 counts as 1: all of the 0.5 ha are sealed and nothing is left for the area
    // itself, where an uncut share would give it a negative size.
    b->LeseNasim("groesse;5000;anteil_versiegelung;1.5;korr_anteil_versiegelung;1", 0);
    EXPECT_DOUBLE_EQ(b->getFlaeche(), 0.0);
    EXPECT_DOUBLE_EQ(belegt->getFlaeche(), 0.01);
    ASSERT_NE(model.FlaecheListe->find("E2_Vers_2"), nullptr);
    EXPECT_NEAR(dynamic_cast<CMRFlaeche*>(model.FlaecheListe->find("E2_Vers_2"))->getFlaeche(), 0.5, 1e-12);

    auto* c = new CMRFlaeche(&model, "E3");
    // Without a sealed share the size stays whole and no second area may appear in the model,
    // which the unchanged count proves.
    const int vorher = model.FlaecheListe->GetCount();
    c->LeseNasim("groesse;2000", 0);
    EXPECT_NEAR(c->getFlaeche(), 0.2, 1e-12);
    EXPECT_EQ(model.FlaecheListe->GetCount(), vorher);
}

TEST_F(RetentionFlaeche, ZuzerRecordsByVersionAndBrokenLines)
{
    {
        std::ofstream f(datei, std::ios::binary);
        // The newer layout has a leading column and two more values after the size. The two lines
        // below are in the older one, so the version passed to the constructor decides how a line
        // is taken apart.
        f << "x;\"F1\";\"k\";\"Dach\";\"G1\";0.5;2;0;1;2.5;5.5;3.5;4.5;6;\r\n";
        f << "\"F2\";\"k\";\"Dach\";\"G2\";0.25;1;2.5;5.5;3.5;4.5;6;\r\n";
        f << "\"F3\";\"k\";\"Dach\";\"G3\";kaputt;1;2.5;5.5;3.5;4.5;6;\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    // The 1 in the third place selects the ZUZER layout, where the area's own records pass 0. No
    // type word is read beforehand here: the constructor takes the line from its start.
    CMRFlaeche a(&model, in, 1, 6.0);
    EXPECT_EQ(a.getName(), "F1");
    EXPECT_EQ(a.getNameABP(), "Dach");
    EXPECT_EQ(a.getNameGebiet(), "G1");
    EXPECT_EQ(a.getNameZiel(), "G1");
    EXPECT_DOUBLE_EQ(a.getFlaeche(), 0.5);
    EXPECT_EQ(a.TYPANZEIGE, 1);
    EXPECT_EQ(a.iZuzerParam1, 1);
    // The file does not hold the parameters in the order of their numbers: the fifth, 5.5, comes
    // before the third, 3.5.
    EXPECT_DOUBLE_EQ(a.fZuzerParam5, 5.5);
    EXPECT_DOUBLE_EQ(a.fZuzerParam3, 3.5);
    EXPECT_EQ(a.iZuzerParam6, 6);
    in.nextline();
    CMRFlaeche b(&model, in, 1, 5.0);
    EXPECT_EQ(b.getName(), "F2");
    EXPECT_EQ(b.TYPANZEIGE, 0);
    EXPECT_DOUBLE_EQ(b.getFlaeche(), 0.25);
    in.nextline();
    ui.QueueMessageBoxAnswer(IDOK);
    CMRFlaeche c(&model, in, 1, 5.0);
    EXPECT_EQ(c.getNameABP(), "") << "a broken line leaves the defaults";
    EXPECT_DOUBLE_EQ(c.getFlaeche(), 0.01);
    EXPECT_EQ(c.bZuzerUebergabe, 0);
}

TEST_F(RetentionFlaeche, ZuzerParametersGoToTheAreasOwnCatchmentOrTheOneItDrainsTo)
{
    iCallingProgramm_g = 4;
    {
        std::ofstream f(datei, std::ios::binary);
        f << "\"F1\";\"k\";\"Dach\";\"G1\";0.5;0;2.5;5.5;3.5;4.5;6;\r\n";
    }
    // Checks the hand-over from the line to a catchment. The values follow the file order 2.5,
    // 5.5, 3.5, 4.5, 6, so NEIGKL belongs to the second one and not to the last.
    auto pruefe = [](CGebiet* g) {
        ASSERT_NE(g, nullptr);
        EXPECT_DOUBLE_EQ(g->K, 2.5);
        EXPECT_DOUBLE_EQ(g->TFKANAL, 3.5);
        EXPECT_DOUBLE_EQ(g->TFOBERFL, 4.5);
        EXPECT_DOUBLE_EQ(g->NEIGKL, 5.5);
        EXPECT_EQ(g->ISPEICHER, 6);
        EXPECT_EQ(g->ISTEUER, 0);
    };
    auto* g1 = new CGebiet(&model, "G1");
    g1->setKoordinaten(7.0, 8.0);
    // The values of G1 before any hand-over, to show later that the first variant left them alone.
    const double k = g1->K;
    const int steuer = g1->ISTEUER;

    // One catchment per area: it takes the parameters at once and drains to G1, which keeps
    // its own when the links are resolved.
    model.bTeilgebietJeFlaeche = 1;
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
        in.nextline();
        CMRFlaeche a(&model, in, 1, 5.0);
        auto* eigen = dynamic_cast<CGebiet*>(model.GebietListe->find(UxString("F1_geb")));
        pruefe(eigen);
        // The new catchment is placed between the two: the area F1 drains to F1_geb, and that one
        // to G1.
        EXPECT_EQ(eigen->getNameZiel(), "G1");
        EXPECT_EQ(a.getNameZiel(), "F1_geb");
        a.Zuordnen();
        EXPECT_DOUBLE_EQ(g1->K, k);
        EXPECT_EQ(g1->ISTEUER, steuer);
        // Taken out of the list before it is deleted, so the model is not left with a pointer to a
        // dead object and the second variant starts without it.
        model.GebietListe->remove(eigen);
        delete eigen;
    }

    // Without: the catchment the area drains to takes them, and lends the area its place.
    model.bTeilgebietJeFlaeche = 0;
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    CMRFlaeche b(&model, in, 1, 5.0);
    EXPECT_EQ(b.getNameZiel(), "G1");
    // The flag marks the parameters as still to be handed over. At this point the area knows the
    // catchment only by name, so they wait for Zuordnen, which clears the flag once they are
    // passed on.
    EXPECT_EQ(b.bZuzerUebergabe, 1);
    b.Zuordnen();
    pruefe(g1);
    EXPECT_DOUBLE_EQ(b.getGKKRechts(), 7.0);
    EXPECT_EQ(b.bZuzerUebergabe, 0);
}

// ---- Tables and check ----

TEST_F(RetentionFlaeche, AreaCellShowsSquareMetresAndTakesThemBack)
{
    CMRFlaeche a(&model, "A");
    a.setFlaeche(0.0125);
    a.setNameABP("Dach");
    // The size is kept in hectares and shown in m²: 0.0125 × 10000 = 125. Input goes the other
    // way, so 250 is stored as 0.025.
    EXPECT_EQ(a.GetTabellenText(0, 2), " 125.00");
    EXPECT_EQ(a.GetTabellenText(0, 3), "Dach");
    EXPECT_EQ(a.SetTabellenText("250", 0, 2), 1);
    EXPECT_DOUBLE_EQ(a.getFlaeche(), 0.025);
    EXPECT_EQ(a.SetTabellenText("viel", 0, 2), 0);
    EXPECT_DOUBLE_EQ(a.getFlaeche(), 0.025) << "no number, no change";
    // The return value says whether a cell takes input: column 4 does, column 5 and a second table
    // do not.
    EXPECT_EQ(a.SetTabellenText("x", 0, 4), 1);
    EXPECT_EQ(a.SetTabellenText("x", 0, 5), 0);
    EXPECT_EQ(a.SetTabellenText("x", 1, 0), 0);
    EXPECT_EQ(a.GetTabellenTyp(3), 9);
    EXPECT_EQ(a.GetTabellenTyp(4), -1);
}

// The other hosts' tables: the design hosts' one data table with the reduced area and the
// runoff coefficient, the simulation hosts' data, balances, loads, concentrations, the
// load-database sums and the flow events.
TEST_F(RetentionFlaeche, TablesOfTheOtherHosts)
{
    struct Fall {
        int host;
        std::vector<int> typen;
    };
    const Fall faelle[] = {{6, {0, 7, 8, 9}}, {3, {0}}, {2, {0, 1, 6}}, {4, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.host);
        iCallingProgramm_g = f.host;
        // The table layouts are static and built for the host set at that moment, so they have to
        // be rebuilt after each change of host and before a table is asked for.
        CTarveloObjekt::InitTabellen();
        ASSERT_NE(CMRFlaeche::pListenInfo, nullptr);
        ASSERT_EQ(CMRFlaeche::pListenInfo->GetAnzahlTabellen(), static_cast<int>(f.typen.size()));
        CMRFlaeche a(&model, "A");
        for (size_t t = 0; t < f.typen.size(); ++t)
            EXPECT_EQ(a.GetTabellenTyp(static_cast<int>(t)), f.typen[t]) << t;
        // An index just past the last table must give -1 and not read beyond the list.
        EXPECT_EQ(a.GetTabellenTyp(static_cast<int>(f.typen.size())), -1);
        EXPECT_EQ(a.GetEinzelAnzeige(static_cast<int>(f.typen.size()) - 1), f.host == 2 || f.host == 4 ? 1 : 0);
    }

    iCallingProgramm_g = 3;
    CTarveloObjekt::InitTabellen();
    CTestSatz s(&model, "Dach", 8010, -1.0);
    CMRFlaeche a(&model, "A");
    a.setFlaeche(0.0125);
    a.setNameABP("Dach");
    a.setAbflBildParamBasis(&s);
    // The reduced area follows from this value: 125 m² × 0.8 = 100 m², shown in column 3, with the
    // coefficient itself in column 5.
    s.SetzePsiE(0.8);
    EXPECT_EQ(CMRFlaeche::pListenInfo->GetTabellenInfo(0)->GetSpalten(), 6);
    EXPECT_EQ(a.GetTabellenText(0, 2), " 125.00");
    EXPECT_EQ(a.GetTabellenText(0, 3), " 100.00") << "the reduced area in m²";
    EXPECT_EQ(a.GetTabellenText(0, 4), "Dach");
    EXPECT_EQ(a.GetTabellenText(0, 5), "   0.80");
    // Columns count from 0, so 6 lies just past the six there are and yields the placeholder text.
    EXPECT_EQ(a.GetTabellenText(0, 6), "Unbekannt");
    EXPECT_EQ(a.SetTabellenText("x", 0, 3), 0) << "no input in the other hosts' layout";
    EXPECT_EQ(a.getNameABP(), "Dach");

    // The load-database sums and the loads named after the model's pollutants.
    iCallingProgramm_g = 4;
    CTarveloObjekt::InitTabellen();
    CMRFlaeche b(&model, "B");
    b.Reifenmaterial = 1.5;
    b.Verkehrsbelastung = 20.0;
    EXPECT_EQ(b.GetTabellenText(5, 0), "B");
    EXPECT_EQ(b.GetTabellenText(5, 1), "   1.50");
    EXPECT_EQ(b.GetTabellenText(5, 3), "  20.00");
    CListenInfo* info = CMRFlaeche::pListenInfo;
    // The name column plus one for each pollutant possible. The layout is fixed at the maximum,
    // and InitAnzeige hides the columns the model does not use.
    EXPECT_EQ(info->GetTabellenInfo(3)->GetSpalten(), 1 + MAX_STOFFE);
    model.iAnzStoffe = 0;
    b.InitAnzeige(3, &model);
    EXPECT_EQ(info->GetTabellenInfo(3)->GetFeldInfo()[1].bAnzeigen, 0) << "no pollutant, no column";
    EXPECT_EQ(b.GetTabellenText(3, 1), "");
    // The simulation hosts' data table names the catchment in column 4, then the set.
    b.setNameGebiet(UxString("G1"));
    b.setNameABP("Strasse");
    EXPECT_EQ(b.GetTabellenText(0, 4), "G1");
    EXPECT_EQ(b.GetTabellenText(0, 5), "Strasse");
    EXPECT_EQ(info->GetTabellenInfo(0)->GetFeldInfo()[4].nTitelID, 1653u);

    // TearDown resets the host number but does not rebuild the static tables, so the layout for
    // host 6 is put back here for the tests that follow.
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
}

TEST_F(RetentionFlaeche, LoadFormatsByMagnitude)
{
    struct Fall {
        double v;
        const char* text;
    };
    // The smaller the value, the more decimals, with the width kept at seven characters; 0.00005
    // is too small and becomes a plain 0. The last two rows fix the limits: 0.1 still has two
    // decimals, while 0.01 already has four.
    const Fall faelle[] = {{12.345, "  12.35"}, {0.05, "  0.050"}, {0.005, " 0.0050"}, {0.0005, "0.00050"},
                           {0.00005, "      0"}, {0.1, "   0.10"}, {0.01, " 0.0100"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(CMRFlaeche::FormatFracht(f.v), f.text) << f.v;
}

TEST_F(RetentionFlaeche, CheckReportsAMissingSetFirst)
{
    CAbfluss ziel(&model, UxString("Z"));
    CMRFlaeche a(&model, "A");
    // With a target in place, the missing sets are the faults left to report. Both are missing at
    // first, so the message shows which of them is checked first.
    a.setZiel(&ziel);
    a.HASABKOP = 1;
    try {
        a.CheckData(0);
        FAIL() << "no error";
    } catch (CFehler& f) {
        EXPECT_EQ(UxString(f.getText()), "Fl\xe4" "che A ist kein Abflussbildungsparametersatz zugeordnet!");
    }
    CTestSatz s(&model, "S", 8010, 0.0);
    // With the main set supplied, the check must get as far as the disconnected part, whose set is
    // still missing.
    a.setAbflBildParamBasis(&s);
    try {
        a.CheckData(0);
        FAIL() << "no error";
    } catch (CFehler& f) {
        EXPECT_NE(UxString(f.getText()).Find("abgekoppelte"), -1);
    }
    // Without a disconnected part its missing set is no fault, and the same area passes.
    a.HASABKOP = 0;
    EXPECT_NO_THROW(a.CheckData(0));
}

} // namespace

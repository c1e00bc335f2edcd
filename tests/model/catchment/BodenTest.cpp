// Soil layers and columns: creation and naming, the root layer, the layer and column
// steps with water going back up, the balance of a long run, land-use interception, and
// the CSV, database and archive records.
#include "model/catchment/Boden.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/Landnutzung.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Reads the file in binary mode so that the line ends arrive as written; the check for "\r\n" on
// the system file depends on it. A file that cannot be opened gives an empty string.
std::string Lies(const std::string& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every test gets its own model, while the host id, the file version and bTovraNatur are
// process-wide. SetUp saves those three and TearDown puts them back, so a test may change them
// without reaching the next one.
class CatchmentBoden : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        natur = CTarveloObjekt::bTovraNatur;
        // The model member is already constructed when SetUp runs; only objects built inside a
        // test see this host id from their constructor on.
        iCallingProgramm_g = 4;
        // Fixes the step length behind the expected values: a rate in mm/h becomes mm per step
        // through 5 / 60.
        model.iZeitschrittMin = 5;
        model.iAnzStoffe = 0;
        // The process id keeps test processes running side by side out of each other's directory.
        // Tests within one process use the same path in turn, each after the previous TearDown
        // removed it.
        dir = std::filesystem::temp_directory_path() / ("kalvena-boden-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "boden.csv").string();
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
        CTarveloObjekt::bTovraNatur = natur;
        std::filesystem::remove_all(dir);
    }

    // A class with round water contents: WP 0.1, FK 0.3, GPV 0.45, kf 1e-6 m/s.
    CBodenKlasse* Klasse(const char* name)
    {
        // Callers may drop the returned pointer: layers created afterwards take their values from
        // the class through the model, so it has to exist before the column is built.
        auto* k = new CBodenKlasse(&model, UxString(name), 1);
        UxString n(name);
        k->setName(n);
        k->setWasser(0.1, 0.3, 0.45);
        k->setKf(1e-6);
        // Comes after the water contents and kf, so that whatever is derived here starts from the
        // values just set.
        k->BerechneVolumenEtc();
        return k;
    }

    // A column of n layers of thickness d each, with curves built and the run started.
    CBoden* Saeule(const char* name, int n, double d)
    {
        // The column lives on the heap and InitSimulation is left to the test. That leaves room to
        // change thickness, start content or kf first; a start content set after InitSimulation
        // would come too late for the run.
        auto* b = new CBoden(&model, UxString(name));
        b->setAnzBodenschichten(n);
        for (int i = 0; i < n; ++i) {
            b->getSchicht(i)->setBS("Lehm");
            b->getSchicht(i)->setDicke(d);
            // Between WP 0.1 and FK 0.3: 0.25 in a layer of 0.5 m is 125 mm.
            b->getSchicht(i)->setAnfWG(0.25);
        }
        // The curves depend on the thickness, so they are built only after the loop has set it for
        // all layers.
        b->BerechneVolumenEtc();
        return b;
    }

    // Declared before scoped and model: scoped needs a live ui to install, and as members die in
    // reverse order, the model goes first, while the fake services are still in place.
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    int host = 0;
    double version = 0.0;
    int natur = 0;
    std::filesystem::path dir;
    std::string datei;
};

TEST_F(CatchmentBoden, TreePicturesAndIcon)
{
    CBoden::InitTabellen();
    CBoden b(&model, UxString("B"));
    ASSERT_NE(b.GetBitmapEinzel(), nullptr);
    ASSERT_NE(b.GetBitmapGruppe(), nullptr);
    // Two non-null pointers alone would also pass if both calls returned one shared picture.
    EXPECT_NE(b.GetBitmapEinzel(), b.GetBitmapGruppe());
    EXPECT_EQ(b.GetIcon(), 9607u);
}

TEST_F(CatchmentBoden, LayersAreCreatedFromTheFirstClassAndNamed)
{
    // A column has its first layer from construction on, before any layer count is set.
    CBoden ohne(&model, UxString("Leer"));
    ASSERT_NE(ohne.getSchicht(0), nullptr);
    EXPECT_EQ(ohne.getSchicht(0)->getName(), "Leer_S0"); // no class to take values from
    // Layers are reached through their column alone; in the object list or the class list they
    // would show up as elements of their own.
    EXPECT_FALSE(model.Objektliste->Contains(ohne.getSchicht(0)));
    EXPECT_FALSE(model.BodenKlasseListe->Contains(ohne.getSchicht(0)));

    Klasse("Lehm");
    CBoden b(&model, UxString("Boden1"));
    // The setter answers 1 when it takes the count and 0 when it refuses it, leaving the old count
    // in force.
    ASSERT_EQ(b.setAnzBodenschichten(3), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(b.getSchicht(i), nullptr);
        EXPECT_EQ(b.getSchicht(i)->getBS(), "Lehm");
        EXPECT_DOUBLE_EQ(b.getSchicht(i)->getGPV(), 0.45);
    }
    // Indices run from 0, so with three layers index 3 is the first one that yields null.
    EXPECT_EQ(b.getSchicht(3), nullptr);
    b.BerechneVolumenEtc();
    // The curve names count from 1, unlike the index: index 0 gives S1 and index 2 gives S3.
    EXPECT_EQ(b.getSchicht(0)->getVolKennlinie()->getName(), "Boden1_S1_VOL");
    EXPECT_EQ(b.getSchicht(2)->getInterKennlinie()->getName(), "Boden1_S3_INTER");
    // Pore-volume curve of a 1 m layer.
    EXPECT_DOUBLE_EQ(b.getSchicht(0)->getVolKennlinie()->AuswerteX(0.45), 450.0);
    // Content times thickness in mm: 0.45 of 1000 mm is 450 mm. The curve goes on past saturation
    // up to content 1.0, where the whole metre counts as water.
    EXPECT_DOUBLE_EQ(b.getSchicht(0)->getVolKennlinie()->AuswerteX(1.0), 1000.0);

    // The records hold seven layers: other counts are refused.
    EXPECT_EQ(b.setAnzBodenschichten(8), 0);
    EXPECT_EQ(b.setAnzBodenschichten(0), 0);
    // The table cell refuses a bad count just as the setter does, and three refusals later the
    // column still has its three layers.
    EXPECT_EQ(b.SetTabellenText("9", 0, 1), 0);
    EXPECT_EQ(b.getAnzBodenschichten(), 3);
    // Fewer layers keep the deeper ones for later.
    CBodenSchicht* dritte = b.getSchicht(2);
    // Marks the third layer. Finding both the same pointer and the 2.5 m again shows that the
    // layer was kept and not rebuilt from the class.
    dritte->setDicke(2.5);
    EXPECT_EQ(b.SetTabellenText("2", 0, 1), 1);
    // The third layer still exists here, but a cell beyond the two layers in use reads as empty.
    EXPECT_EQ(b.GetTabellenText(0, 8), "");
    EXPECT_EQ(b.SetTabellenText("3", 0, 1), 1);
    EXPECT_EQ(b.getSchicht(2), dritte);
    EXPECT_DOUBLE_EQ(b.getSchicht(2)->getDicke(), 2.5);

    // The model type takes effect on the layer count in BerechneVolumenEtc: type 1 brings the
    // three layers down to two, type 5 to one, and after type 5 MtxFlow stands at 3.
    b.setModellTyp(1);
    b.BerechneVolumenEtc();
    EXPECT_EQ(b.getAnzBodenschichten(), 2);
    b.setModellTyp(5);
    b.BerechneVolumenEtc();
    EXPECT_EQ(b.getAnzBodenschichten(), 1);
    EXPECT_EQ(b.getMtxFlow(), 3);

    // Built with the same constructor as the other columns, so it is the name that sends this one
    // to the internal list and keeps it out of the two public ones.
    CBoden intern(&model, UxString("X_BDI_1"));
    EXPECT_TRUE(model.BodenListeIntern->Contains(&intern));
    EXPECT_FALSE(model.BodenListe->Contains(&intern));
    EXPECT_FALSE(model.Objektliste->Contains(&intern));
}

TEST_F(CatchmentBoden, RootLayerFollowsTheTenAndThirtyPercentRule)
{
    Klasse("Lehm");
    // With layers of 1 m the root depth reads directly as a position: 2.1 means two full layers
    // and 10 % of the third.
    CBoden* b = Saeule("Wurzel", 3, 1.0);
    CLandnutzung wald(&model, UxString("Wald"));
    b->InitSimulation();

    // Without a land use the top layer meets the whole demand.
    b->setFaktorTaeglich();
    EXPECT_EQ(b->getWurzelSchicht(), 0);
    EXPECT_DOUBLE_EQ(b->getSchicht(0)->getETAnteil(), 1.0);
    EXPECT_DOUBLE_EQ(b->getSchicht(1)->getETAnteil(), 0.0);

    b->setLandnutzung(&wald);
    struct Fall {
        double z;
        int wurzel;
    };
    // At 2.1 m the roots are only 10 % into the third layer and the second stays the root layer;
    // at 2.3 m they are 30 % in and the third takes over. 4.0 m lies below the column and ends at
    // the last layer.
    for (Fall c : {Fall{2.1, 1}, Fall{2.3, 2}, Fall{1.5, 1}, Fall{0.5, 0}, Fall{4.0, 2}}) {
        SCOPED_TRACE(c.z);
        wald.WZTiefe = c.z;
        // The land use goes first: it works out the root depth of the day from WZTiefe, which the
        // column then uses to pick the root layer and the shares.
        wald.setFaktorTaeglich();
        b->setFaktorTaeglich();
        EXPECT_EQ(b->getWurzelSchicht(), c.wurzel);
        double summe = 0.0;
        for (int i = 0; i < 3; ++i)
            summe += b->getSchicht(i)->getETAnteil();
        // Whatever the root depth, the shares add up to 1; otherwise part of the evaporation
        // demand would be lost or taken twice.
        EXPECT_NEAR(summe, 1.0, 1e-12);
    }
    // Roots 10 % into the third layer: the first two full, the third for 0.1 m of nFK.
    wald.WZTiefe = 2.1;
    wald.setFaktorTaeglich();
    b->setFaktorTaeglich();
    // A fully rooted layer counts with GPV - WP, 0.35 m, the partly rooted one with FK - WP over
    // the rooted part, 0.2 * 0.1 = 0.02 m. The third layer's share is 0.02 / 0.72, about 0.028.
    double voll = (0.45 - 0.1) * 1.0;
    double teil = (0.3 - 0.1) * 0.1;
    EXPECT_NEAR(b->getSchicht(2)->getETAnteil(), teil / (2 * voll + teil), 1e-12);

    // Roots of depth 0: no water for roots anywhere, the top layer takes the demand.
    wald.WZTiefe = 0.0;
    wald.setFaktorTaeglich();
    b->setFaktorTaeglich();
    // All weights are 0 here, so a share by division has no value; the column has to fall back on
    // the top layer.
    EXPECT_DOUBLE_EQ(b->getSchicht(0)->getETAnteil(), 1.0);
    // The column holds on to the land use, so it is deleted while wald still exists.
    delete b;
}

TEST_F(CatchmentBoden, ExcessOfTheLowerLayerGoesBackUp)
{
    Klasse("Lehm");
    CBoden* b = Saeule("Zwei", 2, 0.5);
    // A thin, nearly full lower layer that lets through little.
    CBodenSchicht* unten = b->getSchicht(1);
    // 0.449 of 100 mm is 44.9 mm against 45 mm at saturation, which leaves room for a mere 0.1 mm
    // from above.
    unten->setDicke(0.1);
    unten->setAnfWG(0.449);
    CBodenSchicht* oben = b->getSchicht(0);
    // 0.44 of 500 mm is 220 mm, 5 mm short of saturation, so the top layer has little room for
    // water coming back.
    oben->setAnfWG(0.44); // percolates near kf
    oben->setKf(1e-4);
    b->BerechneVolumenEtc();
    // Set once more after BerechneVolumenEtc, so that the curves built next rest on 1e-4 whatever
    // that call did with the layer's kf.
    oben->setKf(1e-4);
    oben->KennlinienAufbauen();
    b->setMtxFlow(2);
    b->InitSimulation();
    b->setFaktorTaeglich();
    // Taken after InitSimulation, which puts the start contents into the layers, and before the
    // step; taken earlier, the balance below would have the wrong start.
    double vorher = b->AktuellesVolumen();

    double ET = 0.0, Qo = 0.0, QI = 0.0, QS = 0.0, Qhmp = 0.0;
    b->BerechneBodenwasserhaushalt(5.0, ET, Qo, QI, QS, Qhmp, 0.0, 0.0, 1.0);
    // The lower layer is full; what it refused stayed above or ran off at the surface.
    EXPECT_NEAR(unten->getWasser(), unten->getVmax(), 1e-9);
    // kf as a depth per step: 1e-4 m/s is 360 mm/h, or 30 mm in 5 minutes. Percolation must end
    // below that, since the lower layer could not take it.
    EXPECT_LT(oben->getPerkolation(), 1e-4 * 3600000.0 * 5.0 / 60.0);
    EXPECT_GT(Qo, 0.0);
    double nachher = b->AktuellesVolumen();
    // The 5 mm of rain and the old store must turn up as outflow or as new store. Water sent back
    // up but also counted as percolated would break this sum.
    EXPECT_NEAR(vorher + 5.0 - Qo - QS - ET - QI - Qhmp, nachher, 1e-9);
    delete b;
}

TEST_F(CatchmentBoden, StoredWaterNeverGoesBelowZero)
{
    Klasse("Lehm");
    CBoden* b = Saeule("Trocken", 1, 0.1);
    CBodenSchicht* s = b->getSchicht(0);
    s->setAnfWG(0.44);
    // 1e-3 m/s is 3600 mm/h, so 300 mm in a step, against the 44 mm that 0.44 means in a layer of
    // 0.1 m.
    s->setKf(1e-3); // percolation far beyond what the thin layer holds in a step
    // Needed because the helper built the curves with the class's kf of 1e-6; without it the layer
    // would drain slowly and the limit would not be reached.
    s->KennlinienAufbauen();
    b->InitSimulation();
    b->setFaktorTaeglich();
    double ET = 0.0, Qo = 0.0, QI = 0.0, QS = 0.0, Qhmp = 0.0;
    b->BerechneBodenwasserhaushalt(0.0, ET, Qo, QI, QS, Qhmp, 0.0, 0.0, 1.0);
    EXPECT_GE(s->getWasser(), 0.0);
    EXPECT_GE(s->getWassergehalt(), 0.0);
    // The outflow has to equal what the store lost from its 44 mm. Merely cutting a negative store
    // to 0 would pass the two checks above but fail here.
    EXPECT_NEAR(QS + QI + ET, 44.0 - s->getWasser(), 1e-9);
}

TEST_F(CatchmentBoden, BalanceClosesOverAThousandSteps)
{
    Klasse("Lehm");
    struct Fall {
        int schichten, mtx, hmp;
    };
    // From a single layer to the seven a record holds, with MtxFlow and HMP on and off. The trace
    // number spells the case: 311 is three layers with both on.
    for (Fall c : {Fall{1, 1, 0}, Fall{3, 1, 1}, Fall{3, 0, 0}, Fall{7, 1, 1}}) {
        SCOPED_TRACE(c.schichten * 100 + c.mtx * 10 + c.hmp);
        CBoden* b = Saeule("Lauf", c.schichten, 0.3);
        b->setMtxFlow(c.mtx);
        b->setHMP(c.hmp);
        // The curves are built again after MtxFlow and HMP are set, so the run does not start on
        // curves made under the old settings.
        b->KennlinienAufbauen();
        CLandnutzung wald(&model, UxString("Gras"));
        // With layers of 0.3 m the roots end in the second layer, and in the one-layer case they
        // reach below the column.
        wald.WZTiefe = 0.5;
        b->setLandnutzung(&wald);
        b->InitSimulation();
        double sumOben = 0.0;
        for (int t = 0; t < 1000; ++t) {
            // 288 steps of 5 minutes make a day, so the daily factors are renewed at steps 0, 288,
            // 576 and 864. Step 0 matters: the first step already needs them.
            if (t % 288 == 0) {
                wald.setFaktorTaeglich();
                b->setFaktorTaeglich();
            }
            // Twenty wet steps in every 97, with 2 to 8 mm each. As 97 is no multiple of 7, each
            // wet spell starts at another intensity than the last.
            double N = (t % 97 < 20) ? 2.0 + (t % 7) : 0.0;
            // Declared inside the loop, so each step starts with the full demand and with outflows
            // of 0, and no value of the step before leaks in.
            double ET = 0.02;
            double Qo = 0.0, QI = 0.0, QS = 0.0, Qhmp = 0.0;
            b->BerechneBodenwasserhaushalt(N, ET, Qo, QI, QS, Qhmp, 0.0, 0.0, 0.8);
            sumOben += Qo;
            ASSERT_GE(Qo, 0.0);
        }
        b->SimEnde();
        // Makes sure that water really entered; a column that received nothing would close its
        // balance trivially.
        EXPECT_GT(b->getSumQzu(), 100.0);
        // The column's own Qab sum covers the surface runoff alone; seepage and interflow are not
        // part of it.
        EXPECT_NEAR(b->getSumQab(), sumOben, 1e-9);
        EXPECT_NEAR(b->getFehlerAbs(), 0.0, 1e-6);
        EXPECT_NEAR(b->getFehlerProz(), 0.0, 1e-8);
        if (c.hmp) {
            EXPECT_GT(b->getSumHMP(), 0.0);
        }
        delete b;
    }
}

// The estimate of a step is refined only while its relative error falls below the last one,
// the first bound being the start water content: a dry layer takes one pass, with the curves
// read at the start water content.
TEST_F(CatchmentBoden, DryLayerTakesOnePass)
{
    // The capacity is set on the class before the column exists, so the layer picks it up when
    // created; the check on getMaxInfilt below confirms that.
    Klasse("Lehm")->setMaxInfilt(100.0);
    CBoden* b = Saeule("Trocken", 1, 0.02);
    CBodenSchicht* s = b->getSchicht(0);
    ASSERT_DOUBLE_EQ(s->getMaxInfilt(), 100.0);
    s->setAnfWG(0.0);
    s->InitSimulation();
    double hmp = 0.0, inf = 0.0, vmp = 0.0;
    // The layer is stepped directly, without the column around it. 20 mm in one step is more than
    // the 8.33 mm that 100 mm/h allows, so the capacity sets the limit and not the rain.
    s->BerechneBodenwasserhaushalt(20.0, 0.0, hmp, inf, vmp, 0, 0.0, 1.0);
    // Infiltration at the capacity of a dry soil: 100 mm/h over 5 minutes.
    const double erwartet = s->getInfilKennlinie()->AuswerteX(0.0) * 5.0 / 60.0;
    EXPECT_NEAR(inf, erwartet, 1e-12);
    // AuswerteY reads the curve backwards, from mm to content: 8.33 mm in a layer of 20 mm is
    // about 0.417, still below saturation at 0.45, so the store does not cut the infiltration.
    EXPECT_NEAR(s->getWassergehalt(), s->getVolKennlinie()->AuswerteY(erwartet), 1e-12);
    // Halfway to that content the capacity is already lower: a second pass would take less.
    EXPECT_LT(s->getInfilKennlinie()->AuswerteX(s->getWassergehalt() / 2.0), 100.0);
    delete b;
}

TEST_F(CatchmentBoden, EveryShortUserCurveIsReportedAndTheCheckGoesOn)
{
    Klasse("Lehm");
    CBoden* b = Saeule("Pruef", 2, 0.5);
    EXPECT_EQ(b->CheckData(0), 1); // automatic curves end at 1.0
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());

    // Four user curves that stop short of saturation, two of them in one layer: each is told,
    // in the order of the checks, and the check passes all the same.
    const double x[3] = {0.0, 0.3, 0.9};
    // The points end at x = 0.9, while the automatic curves reach 1.0; that gap is what the check
    // reports.
    const double y[3] = {0.0, 10.0, 20.0};
    b->getSchicht(0)->getVolKennlinie()->UebertrageFeld(3, x, y);
    b->getSchicht(0)->getExfilKennlinie()->UebertrageFeld(3, x, y);
    b->getSchicht(1)->getInterKennlinie()->UebertrageFeld(3, x, y);
    b->getSchicht(0)->getInfilKennlinie()->UebertrageFeld(3, x, y);
    // The order goes by kind of curve and not by layer: the infiltration curve of layer 1 comes
    // after the interflow curve of layer 2. The messages count layers from 1.
    const char* const erwartet[][2] = {{"Porenvolumenskennlinie", "Pruef das Schicht: 1"},
                                       {"Exfiltrationskennlinie", "Pruef das Schicht: 1"},
                                       {"Interflowskennlinie", "Pruef das Schicht: 2"},
                                       {"Infiltrationskennlinie", "Pruef das Schicht: 1"}};
    for (const auto& e : erwartet)
        ui.QueueMessageBoxAnswer(IDOK, e[1]);
    EXPECT_EQ(b->CheckData(0), 1);
    // No answer left over means that each of the four queued ones was used by a box.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 4u);
    for (size_t i = 0; i < boxen.size(); ++i)
        EXPECT_NE(std::string(boxen[i].text).find(erwartet[i][0]), std::string::npos) << boxen[i].text;

    // Without interflow from the lower layer its short curve is not in use and not told.
    ui.ClearCalls();
    b->setMtxFlow(0);
    for (int i = 0; i < 3; ++i)
        ui.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(b->CheckData(0), 1);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 3u);
    delete b;
}

TEST_F(CatchmentBoden, InterceptionCases)
{
    CLandnutzung l(&model, UxString("Wald"));
    l.MaxIntcept = 3.0;
    // InitSimulation starts the store at 0 and setFaktorTaeglich puts MaxIntcept in force; both
    // have to come before the first step.
    l.InitSimulation();
    l.setFaktorTaeglich();
    EXPECT_DOUBLE_EQ(l.GetAktuelleInterzeption(), 3.0);
    EXPECT_DOUBLE_EQ(l.GetAktuelleWurzeltiefe(), 1.5);
    struct Fall {
        double N, E;
        double netto, verd, rest, speicher;
    };
    // Store 0 -> fills to 2 -> overflows -> dries below E -> all rain evaporates.
    const Fall kFaelle[] = {
        {2.0, 0.0, 0.0, 0.0, 0.0, 2.0},
        {4.0, 0.5, 2.5, 0.5, 0.0, 3.0},
        {0.0, 4.0, 0.0, 3.0, 1.0, 0.0},
        {0.5, 1.0, 0.0, 0.5, 0.5, 0.0},
    };
    double brutto = 0.0;
    for (const Fall& c : kFaelle) {
        l.AbflWirksNieder(c.N, c.E, 1.0);
        brutto += c.N;
        EXPECT_DOUBLE_EQ(l.getRegenNetto(), c.netto);
        EXPECT_DOUBLE_EQ(l.getAktuelleInterzeption(), c.verd);
        EXPECT_DOUBLE_EQ(l.GetRestVerdunstung(), c.rest);
        EXPECT_DOUBLE_EQ(l.getSpeicher(), c.speicher);
    }
    l.SimEnde();
    EXPECT_DOUBLE_EQ(l.getSumRegenBrutto(), brutto);
    EXPECT_NEAR(l.getFehlerAbs(), 0.0, 1e-12);

    // A capacity of 0: every rain beyond E runs through.
    l.MaxIntcept = 0.0;
    // A changed MaxIntcept counts only once the daily factors are renewed; without this call the
    // step would still work with a capacity of 3.
    l.setFaktorTaeglich();
    l.AbflWirksNieder(2.0, 0.5, 1.0);
    EXPECT_DOUBLE_EQ(l.getRegenNetto(), 1.5);
}

TEST_F(CatchmentBoden, LandUseChecksRunTheBaseAlways)
{
    CLandnutzung l(&model, UxString("Acker"));
    CTarveloObjekt::bTovraNatur = 1;
    try {
        l.CheckData(0);
        // Reached only if CheckData lets the missing pattern pass. FAIL ends the test by
        // returning, so it does not end up in the catch below.
        FAIL() << "no cover pattern reported";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_MODELL);
    }
    // Without the flag the base check runs: a working copy without rain gauge fails.
    CTarveloObjekt::bTovraNatur = 0;
    CLandnutzung kopie(&model, &l, 1);
    EXPECT_THROW(kopie.CheckData(0), CFehler);
}

TEST_F(CatchmentBoden, ColumnAndLandUseSurviveTheSystemFile)
{
    Klasse("Lehm");
    Klasse("Sand");
    CBoden* b = Saeule("Profil", 3, 0.4);
    // Each of the three layers gets a change in a different field, so a reader that mixed up the
    // layers would be noticed.
    b->getSchicht(1)->setBS("Sand");
    b->getSchicht(2)->setDicke(1.25);
    b->getSchicht(0)->setMaxHMP(2.5);
    b->setHMP(1);
    b->setMtxFlow(0);
    CLandnutzung l(&model, UxString("Wiese"));
    l.MaxIntcept = 2.25;
    l.NAMWURZ = "JG Wurzel";
    l.NAMBEDE = "JG Bed";
    l.BVMacro = 0;
    l.MaxVerschl = 0.3;
    l.bFolge = 1;
    l.sNameFolge = "Acker";
    {
        // The block destroys the writer before the file is opened for reading, so that everything
        // has reached the disk.
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', ',');
        b->SetAusgabeKopf(1);
        b->SchreibeObjekt(out, 0);
        l.SetAusgabeKopf(1);
        l.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', ',');
    UxString kw;
    // SetAusgabeKopf(1) put a header line before each record, hence two nextline calls per object:
    // one to pass the header, one to load the record.
    in.nextline(); // header
    in.nextline();
    in >> kw;
    EXPECT_EQ(kw, "BODEN");
    // The keyword has already been taken from the line, so the constructor goes on with the field
    // after it.
    CBoden gelesen(&model, in, 0, 0.0);
    in.nextline();
    in.nextline();
    in >> kw;
    EXPECT_EQ(kw, "LANDNUTZ");
    EXPECT_EQ(Lies(datei).find("\r\n") != std::string::npos, true);
    CLandnutzung l2(&model, in, 0, 0.0);

    EXPECT_EQ(gelesen.getName(), "Profil");
    EXPECT_EQ(gelesen.getAnzBodenschichten(), 3);
    EXPECT_EQ(gelesen.getHMP(), 1);
    EXPECT_EQ(gelesen.getMtxFlow(), 0);
    EXPECT_EQ(gelesen.getSchicht(1)->getBS(), "Sand");
    EXPECT_DOUBLE_EQ(gelesen.getSchicht(2)->getDicke(), 1.25);
    EXPECT_DOUBLE_EQ(gelesen.getSchicht(0)->getMaxHMP(), 2.5);
    EXPECT_DOUBLE_EQ(gelesen.getSchicht(0)->getAnfWG(), 0.25);

    EXPECT_EQ(l2.getName(), "Wiese");
    EXPECT_DOUBLE_EQ(l2.MaxIntcept, 2.25);
    EXPECT_EQ(l2.NAMWURZ, "JG Wurzel");
    EXPECT_EQ(l2.NAMBEDE, "JG Bed");
    EXPECT_EQ(l2.BVMacro, 0);
    EXPECT_DOUBLE_EQ(l2.MaxVerschl, 0.3);
    EXPECT_EQ(l2.bFolge, 1);
    EXPECT_EQ(l2.sNameFolge, "Acker");
    delete b;
}

TEST_F(CatchmentBoden, DatabaseAndArchiveRoundTrips)
{
    Klasse("Lehm");
    CBoden* b = Saeule("DB", 2, 0.6);
    b->getSchicht(1)->setAnfWG(0.3);
    // No class of this name exists in the model, so the record has to carry the name as text.
    b->getSchicht(1)->setBS("Ton");
    b->getSchicht(0)->setEndInf(0);
    b->setHMP(1);
    CDBFeldListe liste(2893, 102);
    CBoden::ErzeugeDBFelder(&liste);
    // Both directions return the number of fields they handled. Equality with the list's count
    // shows that no created field was left out on writing or reading.
    EXPECT_EQ(b->SchreibeDBFelder(&liste, 0), liste.GetCount());
    CBoden c(&model, UxString("Neu"));
    EXPECT_EQ(c.LeseDBFelder(&liste, 0), liste.GetCount());
    EXPECT_EQ(c.getAnzBodenschichten(), 2);
    EXPECT_EQ(c.getHMP(), 1);
    EXPECT_DOUBLE_EQ(c.getSchicht(1)->getAnfWG(), 0.3);
    EXPECT_EQ(c.getSchicht(1)->getBS(), "Ton");
    EXPECT_EQ(c.getSchicht(0)->getEndInf(), 0);

    CLandnutzung l(&model, UxString("Feld"));
    l.WZTiefe = 0.8;
    l.NAMINTC = "JG I";
    l.BVerschl = 0;
    CDBFeldListe ll(2842, 112);
    CLandnutzung::ErzeugeDBFelder(&ll);
    l.SchreibeDBFelder(&ll, 0);
    CLandnutzung l2(&model, UxString("x"));
    l2.LeseDBFelder(&ll, 0);
    EXPECT_DOUBLE_EQ(l2.WZTiefe, 0.8);
    EXPECT_EQ(l2.NAMINTC, "JG I");
    EXPECT_EQ(l2.BVerschl, 0);

    // One version on each side of the limits 3.709 and 3.714. The older file loses HMP, the start
    // content and BVerschl, which come back as 0, 0.1225 and 1.
    for (double v : {3.761, 3.70}) {
        SCOPED_TRACE(v);
        fVersionsNummerDatei_g = v;
        CMemFile datei;
        {
            // The archive has to be closed before Detach, or bytes still in its buffer would be
            // missing from the memory file.
            CArchive ar(&datei, CArchive::store);
            b->Serialize(ar);
            l.Serialize(ar);
        }
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        CBoden a;
        a.Serialize(ar);
        CLandnutzung la;
        la.Serialize(ar);
        EXPECT_EQ(a.getName(), "DB");
        EXPECT_EQ(a.getAnzBodenschichten(), 2);
        EXPECT_EQ(a.getHMP(), v > 3.714 ? 1 : 0);
        ASSERT_NE(a.getSchicht(1), nullptr);
        EXPECT_EQ(a.getSchicht(1)->getBS(), "Ton");
        // The layer must point to the column that read it, not to b, which is still alive and
        // would hide a wrong pointer.
        EXPECT_EQ(a.getSchicht(1)->getBoden(), &a);
        EXPECT_DOUBLE_EQ(a.getSchicht(1)->getAnfWG(), v > 3.709 ? 0.3 : 0.1225);
        // Thickness and curve came through together: 0.45 of 600 mm is 270 mm.
        EXPECT_DOUBLE_EQ(a.getSchicht(1)->getVolKennlinie()->AuswerteX(0.45), 270.0);
        EXPECT_DOUBLE_EQ(la.WZTiefe, 0.8);
        EXPECT_EQ(la.NAMINTC, "JG I");
        EXPECT_EQ(la.BVerschl, v > 3.714 ? 0 : 1);
        // Reading has to stop exactly at the end. A field read too few or too many for this
        // version would shift the position even if the values above happened to fit.
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
    }
    delete b;
}

} // namespace

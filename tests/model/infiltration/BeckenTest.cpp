// The basin: defaults and curve set, the design protocol, the routing and load step with
// its balance, hydrograph files, checks and the overflow arrow.
#include "BeckenTestSupport.h"

#include "model/flow/Abfluss.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "model/quality/StoffAbsetz.h"
#include "model/rain/KennlinienListe.h"
#include "model/results/BeckenBilanz.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using InfiltrationBasin = BeckenTest;

// Constructing a basin is enough to register it in the model's BeckenListe and to give it three
// named, still automatic curves. The heights agree with each other: fGOK 200.0 less fTiefe 1.0 is
// the fSohlhoehe 199.0.
TEST_F(InfiltrationBasin, NewBasinHasTheDefaultsAndFollowsRenames)
{
    CBecken b(&model, UxString("B1"));
    EXPECT_DOUBLE_EQ(b.fLaenge, 5.0);
    EXPECT_DOUBLE_EQ(b.fBreite, 5.0);
    EXPECT_DOUBLE_EQ(b.fTiefe, 1.0);
    EXPECT_DOUBLE_EQ(b.fUeberlaufhoehe, 1.0);
    EXPECT_DOUBLE_EQ(b.fGOK, 200.0);
    EXPECT_DOUBLE_EQ(b.fSohlhoehe, 199.0);
    EXPECT_DOUBLE_EQ(b.fNBem, 1.0);
    EXPECT_DOUBLE_EQ(b.fFZ, 1.2);
    EXPECT_DOUBLE_EQ(b.fFA, 1.0);
    EXPECT_EQ(b.bKLVolAuto + b.bKLQabAuto + b.bKLQuebAuto, 3);
    EXPECT_TRUE(model.BeckenListe->Contains(&b));
    ASSERT_NE(b.getKennlinieQab(), nullptr);
    EXPECT_EQ(b.getKennlinieVolumen()->getName(), "B1_KLVOL");
    EXPECT_EQ(b.getKennlinieQab()->getName(), "B1_KLAB");
    EXPECT_EQ(b.getKennlinieQueb()->getName(), "B1_KLUEB");
    EXPECT_EQ(b.getNameZFunktion(), "B1_KLZ");

    UxString neu("B2");
    b.Umbenennen(neu);
    EXPECT_EQ(b.getKennlinieVolumen()->getName(), "B2_KLVOL");
    EXPECT_EQ(b.getNameKennlinieQab(), "B2_KLAB");
    EXPECT_EQ(b.getKennlinieQueb()->getName(), "B2_KLUEB");
    // Umbenennen carries the new name into the three curves, but the name of the Z function keeps
    // its old prefix. Code that looks this one up after a rename must still ask for "B1_KLZ".
    EXPECT_EQ(b.getNameZFunktion(), "B1_KLZ");
}

TEST_F(InfiltrationBasin, UserCurvesMoveIntoTheBasinAndBackAroundFileWrites)
{
    CKennlinienListe liste;
    model.KennlinieListe = &liste;
    CBecken b(&model, UxString("B1"));
    // Only a curve whose automatic flag is 0 is taken from the model's list. The volume curve
    // stays automatic, which is why the list curve of the same name is left alone below.
    b.bKLQabAuto = 0;
    // A list curve named like the automatic volume curve is never looked up.
    CKennlinie* fremd = Kurve("B1_KLVOL", KL_VOLUMEN, {{0, 0}, {1, 9}});
    CKennlinie* nutzer = Kurve("B1_KLAB", KL_QABDROSSEL, {{0, 0}, {1, 0.03}});
    liste.AddTail(fremd);
    liste.AddTail(nutzer);
    // The matching curve is moved, not copied: the list shrinks from two entries to one, and the
    // basin then answers with the user's 0.03 at level 1.
    b.KennlinienZuordnen();
    EXPECT_EQ(liste.GetCount(), 1);
    EXPECT_TRUE(liste.Contains(fremd));
    ASSERT_NE(b.getKennlinieQab(), nullptr);
    EXPECT_DOUBLE_EQ(b.getKennlinieQab()->AuswerteX(1.0), 0.03);
    EXPECT_EQ(b.getKennlinieVolumen()->getAnzahlKennlPunkte(), 0);

    liste.RemoveAll();
    // The way back enters the same object the basin still holds, and only the curve that is not
    // automatic. RemoveAll merely unlinks, so the list never decides about the curve's lifetime.
    b.EintragenKennlinie();
    ASSERT_EQ(liste.GetCount(), 1);
    EXPECT_EQ(liste.GetHead(), b.getKennlinieQab());
    liste.RemoveAll();
    // The list lives on this test's stack while the model belongs to the fixture and outlives it,
    // so the pointer has to be cleared before the test returns.
    model.KennlinieListe = nullptr;
    delete fremd;
}

TEST_F(InfiltrationBasin, SeparationCriterionAndEmptyShares)
{
    CBecken b(&model, UxString("B1"));
    b.setKennlinieQab(Kurve("a", KL_QABDROSSEL, {{0, 0}, {0.5, 0}, {1.0, 0.02}}));
    b.setKennlinieQueb(Kurve("u", KL_QABUEBER, {{0, 0}, {1, 0.5}}));
    b.BerechneZFunktion();
    // This outflow curve stays at 0 up to level 0.5 and gives a criterion of 0.002, a tenth of its
    // last value 0.02. The next curve already flows at level 0 and gives 0.
    EXPECT_NEAR(b.getTrennkriterium(), 0.002, 1e-12);
    EXPECT_DOUBLE_EQ(b.getAnteilLeerQab(), 1.0);
    EXPECT_DOUBLE_EQ(b.getAnteilLeerQueb(), 0.0);

    b.setKennlinieQab(Kurve("a", KL_QABDROSSEL, {{0, 0.001}, {1.0, 0.02}}));
    b.BerechneZFunktion();
    EXPECT_DOUBLE_EQ(b.getTrennkriterium(), 0.0);

    b.setKennlinieQab(Kurve("a", KL_QABDROSSEL, {{0, 0.002}, {1, 0.01}}));
    b.setKennlinieQueb(Kurve("u", KL_QABUEBER, {{0, 0.006}, {1, 0.5}}));
    b.BerechneZFunktion();
    // The shares come from the two curves at level 0: 0.002 / (0.002 + 0.006) = 0.25 for the
    // outflow and 0.75 for the overflow. In the first case both curves were 0 there, and the whole
    // share went to the outflow.
    EXPECT_DOUBLE_EQ(b.getAnteilLeerQab(), 0.25);
    EXPECT_DOUBLE_EQ(b.getAnteilLeerQueb(), 0.75);

    // The empty basin splits its through-flow by these shares (the level stays at 0 while
    // the storage function at level 0 exceeds what came in).
    b.setKennlinieVolumen(Kurve("v", KL_VOLUMEN, {{0, 100}, {1, 200}}));
    // The Z function is derived from the curves, so it has to be computed again after the volume
    // curve was replaced; otherwise the step would route with the earlier storage.
    b.BerechneZFunktion();
    CAbfluss ab(&model, UxString("Ab"));
    CAbfluss ueb(&model, UxString("Ueb"));
    b.setZiel(&ab);
    b.setZielQueb(&ueb);
    // One step brings 0.2 x 300 s = 60 m³, less than the 100 m³ the curve holds at level 0, so the
    // level cannot rise. The inflow passes straight through as 0.2 x 0.25 = 0.05 and 0.2 x 0.75 =
    // 0.15.
    b.setQzu(0.2);
    b.Abfluss();
    EXPECT_NEAR(ab.getQzu(), 0.05, 1e-12);
    EXPECT_NEAR(ueb.getQzu(), 0.15, 1e-12);
}

TEST_F(InfiltrationBasin, FixedCurvesConserveMassOverARun)
{
    CTestBecken b(&model, "B1");
    CAbfluss ab(&model, UxString("Ab"));
    CAbfluss ueb(&model, UxString("Ueb"));
    b.setZiel(&ab);
    b.setZielQueb(&ueb);
    FesteKurven(b);
    b.InitSimulation();
    double zuSumme = 0.0, anZielen = 0.0;
    // The largest values of the steps that hold water, which the basin's events must show.
    double h = 0.0, v = 0.0, qzu = 0.0, qab = 0.0, queb = 0.0;
    for (int i = 0; i < 100; ++i) {
        // Forty steps of 0.08 bring 24 m³ each, enough to pass the 100 m³ at which the overflow
        // starts. The sixty dry steps last 18000 s, too short to empty a storage that drains 0.01
        // m³/s per 100 m³.
        const double q = i < 40 ? 0.08 : 0.0;
        zuSumme += 300.0 * q;
        b.setQzu(q);
        b.Abfluss();
        // Steps that end with an empty basin are left out, because the maxima are compared with
        // impounding events, and those cover only the time with water in the basin.
        if (b.getWasserstand() > 0.0) {
            h = std::max(h, b.getWasserstand());
            v = std::max(v, b.getVolumenAktuell());
            qzu = std::max(qzu, q);
            qab = std::max(qab, b.getQab());
            queb = std::max(queb, b.getQueb());
        }
        anZielen += 300.0 * (ab.getQzu() + ueb.getQzu());
        // setQzu adds to the inflow a target already has, so handing over the negative value
        // brings it back to 0. Without this the next step would count the earlier flows again and
        // the sum at the targets would be too large.
        ab.setQzu(-ab.getQzu());
        ueb.setQzu(-ueb.getQzu());
    }
    b.SimEnde();
    EXPECT_GT(b.getSumUeberlauf(), 0.0) << "the run reaches the overflow";
    EXPECT_GT(b.getMaxUeberlauf(), 0.0);
    EXPECT_NEAR(b.getSumZulauf(), zuSumme, 1e-6);
    EXPECT_NEAR(anZielen, b.getSumAblauf() + b.getSumUeberlauf(), 1e-6);
    EXPECT_NEAR(b.getFehlerAbs(), 0.0, 1e-6);
    CBeckenBilanz* bilanz = b.GetBeckenBilanz();
    EXPECT_GT(bilanz->getAnzahlEinstau(), 0u);
    std::vector<const CBeckenEreignis*> ereignisse;
    for (CEreignis* e : *bilanz->GetEinstauListe())
        ereignisse.push_back(static_cast<const CBeckenEreignis*>(e));
    // An event still running at the end is reached through GetAktEreignis and not through the
    // list. The largest values may belong to it, so leaving it out could hide them.
    if (bilanz->getEinstauStatus())
        ereignisse.push_back(bilanz->GetAktEreignis());
    ASSERT_FALSE(ereignisse.empty());
    // The member pointer lets one loop search any of the maximum fields over all collected events,
    // starting from 0.
    const auto groesster = [&](double CBeckenEreignis::* feld) {
        double m = 0.0;
        for (const CBeckenEreignis* e : ereignisse)
            m = std::max(m, e->*feld);
        return m;
    };
    EXPECT_GT(h, 0.0);
    // These comparisons are exact on purpose: an event has to store the very value the step
    // reported, not one recomputed with slightly different rounding.
    EXPECT_EQ(groesster(&CBeckenEreignis::fMaxWasserstand), h);
    EXPECT_EQ(groesster(&CBeckenEreignis::fMaxEinstauVolumen), v);
    EXPECT_EQ(groesster(&CBeckenEreignis::fMaxQzu), qzu);
    EXPECT_EQ(groesster(&CBeckenEreignis::fMaxQab), qab);
    EXPECT_EQ(groesster(&CBeckenEreignis::fMaxQueb), queb);
}

TEST_F(InfiltrationBasin, BalanceErrorOfGivenSums)
{
    struct Fall {
        double anfang, zu, ab, ueb, ende, abs, rel;
    } faelle[] = {{10, 100, 80, 15, 14, 1, 0.01}, {10, 0, 0, 0, 4, 6, 0.0}};
    // First row: 10 + 100 - 80 - 15 - 14 = 1, and 1 / 100 of inflow = 0.01, a fraction despite the
    // getter's name. Second row: 10 - 4 = 6 with no inflow, where the relative error has to be 0
    // instead of a division by zero.
    for (const Fall& f : faelle) {
        CTestBecken b(&model, "B");
        b.fAnfangsVolumen = f.anfang;
        b.fEndVolumen = f.ende;
        b.SetzeSummen(f.zu, f.ab, f.ueb);
        b.Fehler();
        EXPECT_NEAR(b.getFehlerAbs(), f.abs, 1e-12);
        EXPECT_NEAR(b.getFehlerProz(), f.rel, 1e-12);
    }
}

TEST_F(InfiltrationBasin, StepRefusesWithoutCurvesAndWithoutTargetsLosesNothing)
{
    CBecken b(&model, UxString("B1"));
    b.setKennlinieQab(nullptr);
    try {
        // A missing outflow curve has to end in a CFehler naming the curve, not in a null access.
        // FAIL is reached only if the call returns normally.
        b.Abfluss();
        FAIL() << "a step without outflow curve must refuse";
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("Abflusskennlinie"), std::string::npos);
    }
    CBecken c(&model, UxString("B2"));
    FesteKurven(c);
    c.setQzu(0.5);
    c.Abfluss(); // no targets: the step runs and counts what leaves
    // 0.5 m³/s over the 300 s step gives 150 m³, counted although neither target is set.
    EXPECT_NEAR(c.getSumZulauf(), 150.0, 1e-9);
}

TEST_F(InfiltrationBasin, SettlingNeedsASurfaceAndAKnownCurveKind)
{
    model.iAnzStoffe = 1;
    CStoffAbsetz satz(&model, UxString("S"));
    satz.GetKennlinie(0)->UebertrageFeld(2, std::vector<double>{0, 100}.data(), std::vector<double>{0.5, 0.5}.data());
    struct Fall {
        const char* name;
        double laenge;
        int typ;
        bool setztAb;
    } faelle[] = {{"loading with a surface", 5, 0, true},
                  {"loading without a surface", 0, 0, false},
                  {"residence time", 0, 1, true},
                  {"unknown curve kind", 5, 2, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The curve itself is 0.5 everywhere, so only its kind decides. Kind 0 needs a surface to
        // relate the flow to, kind 1 works with time and settles even at length 0, and an unknown
        // kind settles nothing.
        satz.SetKennlinienTyp(0, f.typ);
        CBecken b(&model, UxString("B"));
        FesteKurven(b);
        b.fLaenge = f.laenge;
        // The area follows the length only after this call. The storage does not change with it,
        // since FesteKurven has switched off the automatic curves, so the basin with length 0
        // still fills and overflows.
        b.BerechneVolumenEtc();
        b.bAbsetzen = 1;
        b.sNameStoffAbsetz = UxString("S");
        b.Zuordnen();
        b.InitSimulation();
        b.InitFrachtVirtuell(1);
        for (int i = 0; i < 20; ++i) {
            // The load matches the inflow set below at a concentration of 0.1, so 0.08 x 0.1 =
            // 0.008 enters with each step.
            double last[1] = {0.08 * 0.1};
            b.setFracht(last, 0.0);
            b.setQzu(0.08);
            b.Abfluss();
        }
        EXPECT_GT(b.getSumUeberlauf(), 0.0);
        EXPECT_EQ(b.getAbgesetzt(0) > 0.0, f.setztAb);
        // A surface of 0 used as a divisor would show up here as infinity or NaN in the overflow
        // load.
        EXPECT_TRUE(std::isfinite(b.getSumFUeberlauf(0)));
    }
}

TEST_F(InfiltrationBasin, AdaptsOneDimensionByModeAndKeepsItWhenTheDesignFails)
{
    struct Fall {
        const char* name;
        int modus, welche;
        double laenge, tiefe, ueberlauf, wert;
        double erwLaenge, erwBreite, erwTiefe, erwUeberlauf;
    } faelle[] = {
        {"mode 0 length", 0, 0, 5, 1, 1, 7.5, 7.5, 5, 1, 1},
        {"mode 1 keeps a length that is set", 1, 0, 5, 1, 1, 7.5, 5, 5, 1, 1},
        {"mode 1 fills a length of 0", 1, 0, 0, 1, 1, 7.5, 7.5, 5, 1, 1},
        {"mode 0 width", 0, 1, 5, 1, 1, 3.25, 5, 3.25, 1, 1},
        {"depth keeps the freeboard", 0, 2, 5, 1.5, 1.2, 2.0, 5, 5, 2.0, 1.7},
        {"mode 2 does nothing", 2, 0, 5, 1, 1, 7.5, 5, 5, 1, 1},
        {"unknown dimension", 0, 3, 5, 1, 1, 7.5, 5, 5, 1, 1},
        {"failed design keeps the length", 0, 0, 5, 1, 1, 0.0, 5, 5, 1, 1},
        {"failed design keeps the depth", 0, 2, 5, 1.5, 1.2, 0.0, 5, 5, 1.5, 1.2},
        {"a result below the freeboard keeps the depth", 0, 2, 5, 1.5, 1.0, 0.3, 5, 5, 1.5, 1.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTestBecken b(&model, "B");
        b.fLaenge = f.laenge;
        b.fTiefe = f.tiefe;
        b.fUeberlaufhoehe = f.ueberlauf;
        b.fWert = f.wert;
        // The call with two arguments decides whether and where to write; the value comes from the
        // overridden one-argument form, here fWert. Mode 0 overwrites, mode 1 fills only a
        // dimension that is 0, mode 2 leaves it alone.
        b.WertAnpassen(f.modus, f.welche);
        EXPECT_DOUBLE_EQ(b.fLaenge, f.erwLaenge);
        EXPECT_DOUBLE_EQ(b.fBreite, f.erwBreite);
        EXPECT_DOUBLE_EQ(b.fTiefe, f.erwTiefe);
        // The overflow height moves with the depth: 1.5 - 1.2 leaves 0.3 of freeboard, so depth
        // 2.0 gives 1.7. In the last row the freeboard is 0.5 and a depth of 0.3 would put the
        // overflow below the bottom, so both values stay.
        EXPECT_NEAR(b.fUeberlaufhoehe, f.erwUeberlauf, 1e-12);
    }
    // An adapted dimension recomputes area and volumes.
    CTestBecken b(&model, "C");
    b.fWert = 8.0;
    b.WertAnpassen(0, 0);
    EXPECT_DOUBLE_EQ(b.fBeckenFlaeche, 40.0);
    EXPECT_DOUBLE_EQ(b.getVolumen(), 40.0);
    // The basin itself has no design: its dimension stays.
    CBecken plain(&model, UxString("D"));
    plain.WertAnpassen(0, 0);
    EXPECT_DOUBLE_EQ(plain.fLaenge, 5.0);
    EXPECT_DOUBLE_EQ(CBecken::AufrundenHundertstel(1.231), 1.24);
    // A value already on a whole hundredth must stay there and not climb to 1.24 through binary
    // rounding noise.
    EXPECT_DOUBLE_EQ(CBecken::AufrundenHundertstel(1.23), 1.23);
}

TEST_F(InfiltrationBasin, PreDimensioningRunReportsProgressOverThreeBasins)
{
    CTestBecken a(&model, "A"), b(&model, "B"), c(&model, "C");
    for (CTestBecken* x : {&a, &b, &c})
        x->fWert = 6.0;
    b.fWert = 0.0;
    platform::CFakeWnd fenster;
    EXPECT_EQ(model.Vordimensionierung(&fenster, 0, 0), 1);
    std::vector<WPARAM> prozent;
    for (auto& m : fenster.MessagesOf(WM_USER + 10))
        prozent.push_back(m.wParam);
    // Progress is reported before each of the three basins as a whole-number percentage, 0, 33 and
    // 66, and once more with 100 at the end.
    EXPECT_EQ(prozent, (std::vector<WPARAM>{0, 33, 66, 100}));
    // Each basin is designed; one whose adapted size changes its design is designed again
    // until the size repeats, and no further: at most the design at the old size, the one at
    // the new size, and the run's own.
    for (CTestBecken* x : {&a, &b, &c}) {
        EXPECT_GE(x->iDesigns, 1) << x->getName().str();
        EXPECT_LE(x->iDesigns, 3) << x->getName().str();
    }
    EXPECT_DOUBLE_EQ(a.fLaenge, 6.0);
    EXPECT_DOUBLE_EQ(b.fLaenge, 5.0) << "a design without result keeps the length";
}

TEST_F(InfiltrationBasin, ChecksStopAtTheFirstFailure)
{
    CAbfluss ziel(&model, UxString("Z"));
    struct Fall {
        const char* name;
        int host;
        double tiefe, dauerstau;
        bool kurven, ueberlaufziel;
        const char* text;
    } faelle[] = {
        {"negative depth before everything", 6, -0.5, 0, false, false, "Tiefe des Elementes"},
        {"permanent level ignored in host 6", 6, 1, 2, true, true, nullptr},
        {"permanent level at the depth in host 2", 2, 1, 1, true, true, "Gründach"},
        {"no overflow target", 6, 1, 0, true, false, "kein Ziel für den Überlauf"},
        {"empty volume curve", 6, 1, 0, false, true, "B_KLVOL hat keine"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The host code is a global that changes which checks apply, so each row sets it before
        // building its basin; TearDown puts the old value back. A permanent level of 2 in a depth
        // of 1 passes with host 6, while with host 2 a level equal to the depth is already
        // refused.
        iCallingProgramm_g = f.host;
        CBecken b(&model, UxString("B"));
        b.setZiel(&ziel);
        b.fTiefe = f.tiefe;
        b.fDauerstau = f.dauerstau;
        if (f.kurven)
            FesteKurven(b);
        if (f.ueberlaufziel)
            b.setZielQueb(&ziel);
        // A row without text is one that must pass all checks. The other rows expect the first
        // failure: the negative depth also lacks curves and an overflow target, yet only the depth
        // is reported.
        if (!f.text) {
            EXPECT_EQ(b.CheckData(3), 1);
            continue;
        }
        try {
            b.CheckData(3);
            // ADD_FAILURE records the error and lets the remaining rows run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "no error";
        } catch (CFehler& e) {
            EXPECT_EQ(e.getTyp(), FEHLER_MODELL);
            EXPECT_NE(std::string(e.getText()).find(f.text), std::string::npos) << e.getText();
        }
    }
    // The message of a permanent level breaks its line instead of showing "\n".
    UxString text(5047u);
    EXPECT_NE(std::string(text).find("grösser\nals"), std::string::npos);
}

TEST_F(InfiltrationBasin, OverflowArrowIsNotDrawnTwiceToTheOutflowTarget)
{
    CAbfluss z1(&model, UxString("Z1")), z2(&model, UxString("Z2"));
    z1.cPlanPunkt = CPoint(100, 10);
    z2.cPlanPunkt = CPoint(10, 100);
    z1.cBitmapRect = CRect(90, 0, 110, 20);
    CBecken b(&model, UxString("B"));
    b.cPlanPunkt = CPoint(10, 10);
    b.cBitmapRect = CRect(0, 0, 20, 20);
    CSysVarGrafik grafik;
    b.setZiel(&z1);

    // Counts what one drawing records on a fresh device context, so the count for a single arrow
    // serves as the unit for the comparisons below.
    auto zeichne = [&](CAbfluss* ueb) {
        b.setZielQueb(ueb);
        CRecordingDC dc;
        b.DrawVerbindung(&dc, &grafik);
        return dc.Records().size();
    };
    const size_t einPfeil = zeichne(nullptr);
    ASSERT_GT(einPfeil, 0u);
    EXPECT_EQ(zeichne(&z1), einPfeil);
    EXPECT_EQ(zeichne(&z2), 2 * einPfeil);
    model.DrawUeb = 0;
    EXPECT_EQ(zeichne(&z2), einPfeil);

    b.setZielQueb(&z1);
    // The area to redraw encloses the basin's own rectangle and that of its target: (0,0,20,20)
    // joined with (90,0,110,20) gives (0,0,110,20).
    EXPECT_EQ(b.GetInvalidateBitmapRect(), CRect(0, 0, 110, 20));
}

TEST_F(InfiltrationBasin, DraggedBasinDrawsItsLinesBetweenMapPositions)
{
    CAbfluss z1(&model, UxString("Z1")), z2(&model, UxString("Z2"));
    CBecken b(&model, UxString("B"));
    b.cIconPunkt = CPoint(10, 10);
    z1.cIconPunkt = CPoint(100, 10);
    z2.cIconPunkt = CPoint(10, 100);
    // Plan positions elsewhere: the map's lines must not use them.
    b.cPlanPunkt = CPoint(500, 500);
    z1.cPlanPunkt = CPoint(600, 500);
    z2.cPlanPunkt = CPoint(500, 600);
    b.setZiel(&z1);
    model.DrawZiel = 1;
    model.DrawUeb = 1;
    // Returns the end points of the recorded lines in drawing order, outflow before overflow. The
    // comparisons depend on that order as well as on the points.
    auto linien = [&](CAbfluss* ueb) {
        b.setZielQueb(ueb);
        CRecordingDC dc;
        b.DrawTrackerVerbindung(&dc);
        std::vector<std::pair<CPoint, CPoint>> l;
        for (const auto& r : dc.RecordsOf(CDC::Op::Line))
            l.emplace_back(r.call.points.at(0), r.call.points.at(1));
        return l;
    };
    using L = std::vector<std::pair<CPoint, CPoint>>;
    EXPECT_EQ(linien(nullptr), (L{{CPoint(10, 10), CPoint(100, 10)}}));
    EXPECT_EQ(linien(&z1), (L{{CPoint(10, 10), CPoint(100, 10)}}));
    EXPECT_EQ(linien(&z2), (L{{CPoint(10, 10), CPoint(100, 10)}, {CPoint(10, 10), CPoint(10, 100)}}));
    // Each line follows its own switch, as the arrows do.
    model.DrawZiel = 0;
    EXPECT_EQ(linien(&z2), (L{{CPoint(10, 10), CPoint(10, 100)}}));
    model.DrawUeb = 0;
    EXPECT_TRUE(linien(&z2).empty());
}

} // namespace

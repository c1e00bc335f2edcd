// The area infiltration: defaults and curves, the design and its chart, the step through the
// soil storage, the CSV line, the archives of the versions around the surface and the checks.
#include "BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/File.h"

#include <cmath>
#include <functional>

namespace {

// An element with a fixed reduced area upstream and a design rain given as a function.
class CTestFV : public CFlaechenVersickerung {
public:
    CTestFV(CTarveloObjekt* model, const char* name) : CFlaechenVersickerung(model, UxString(name)) {}
    // The fixed value is in hectares and replaces what would be found upstream. The empty override
    // below keeps the element from working out areas itself, so a test decides the result with
    // fAred alone.
    double getFlaecheRed() override { return fAred; }
    void BerechneFlaechenOberhalb(UxString) override {}
    std::function<double(double)> regen = [](double) { return 100.0; };
    double fAred = 0.0;
    bool bStatistik = false;
    int iAnfragen = 0;

protected:
    double Regenspende(CBemessungsregen*, double D) override
    {
        // Counting the requests lets a test tell a design that gave up before asking for rain from
        // one that failed on the rain it got.
        ++iAnfragen;
        return regen(D);
    }
    bool StatistikModus(CBemessungsregen*) const override { return bStatistik; }
};

using InfiltrationFlaechenVersickerung = BeckenTest;

// Looks through the model's general lists, skipping lists that do not exist. Owned sub-elements
// must not appear in them, since they belong to their facility and not to the model.
bool IrgendwoGelistet(CTarveloObjekt& m, const CObjekt* o)
{
    for (CObjektListe* l : {m.Objektliste, m.AbflussListe, m.BeckenListe, m.SickerBeckenListe,
                            m.VerdunstSickerBeckenListe, m.BodenSpeicherListe, m.FlaecheListe})
        if (l && l->Contains(o))
            return true;
    return false;
}

double KurveBei(CKennlinie* k, double x)
{
    // A missing curve gives NaN, which fails a near comparison instead of crashing the test.
    return k ? k->AuswerteX(x) : std::nan("");
}

// The basin area is in hectares, so the default of 0.01 is 100 m². With 10 % joints, 10 m² of it
// infiltrate, and the rates and volumes below follow from these two areas.
TEST_F(InfiltrationFlaechenVersickerung, NewElementDefaultsAndCurves)
{
    CFlaechenVersickerung f(&model, UxString("F1"));
    EXPECT_TRUE(model.FlaechenVersickerungListe->Contains(&f));
    EXPECT_EQ(f.isTypeOf(), 8454);
    EXPECT_DOUBLE_EQ(f.fBeckenFlaeche, 0.01);
    EXPECT_DOUBLE_EQ(f.fTiefe, 0.005);
    EXPECT_DOUBLE_EQ(f.getKfWert(), 1e-4);
    EXPECT_DOUBLE_EQ(f.fFugenanteil, 10.0);
    EXPECT_DOUBLE_EQ(f.fNBem, 0.2);
    EXPECT_DOUBLE_EQ(f.fDauerMass, 15.0);
    EXPECT_EQ(f.sNameBodenKlasse, "Sand");

    CBodenSpeicher* b = f.GetBodenSpeicher();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getName(), "BS_M_F1");
    // A soil storage created with a new element carries 2 here. One read from a CSV line carries
    // 1, as the CSV test shows.
    EXPECT_EQ(b->GetEigen(), 2);
    EXPECT_FALSE(IrgendwoGelistet(model, b));
    EXPECT_EQ(f.GetEigeneFlaeche(), nullptr);

    f.BerechneVolumenEtc();
    f.KennlinienAufbauen();
    // The provisional name from construction is gone. Building the curves gives the storage its
    // final name, derived from the element's.
    EXPECT_EQ(b->getName(), "BS_F1");
    EXPECT_DOUBLE_EQ(f.fSickerFlaeche, 10.0) << "10 % of 100 m²";
    // The rate is the saturated capacity; the outflow curve gives half of it.
    EXPECT_DOUBLE_EQ(f.fSickerRate, 0.001) << "10 m² at 1e-4 m/s";
    // The outflow does not depend on the water depth: 0.001 m³/s halved gives 0.0005 at the
    // bottom, in the middle and at the top.
    for (double h : {0.0, 0.0025, 0.005})
        EXPECT_NEAR(KurveBei(f.getKennlinieQab(), h), 0.0005, 1e-15) << h;
    // The full depth of 0.005 m over 100 m² holds 0.5 m³. The joints do not reduce the stored
    // volume.
    EXPECT_NEAR(KurveBei(f.getKennlinieVolumen(), 0.005), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(f.fSpeicherVolumen, 0.5);
    EXPECT_DOUBLE_EQ(b->getKFWert(), 1e-4) << "the soil storage follows the element";
}

// The maximum is 0.01 ha of its own plus 0.5 ha upstream, so 0.51. The curve stays at zero up to
// the basin depth of 0.005 m, reaches the maximum 0.1 m above it and is flat from there on.
TEST_F(InfiltrationFlaechenVersickerung, OverflowPlateauIsAreaPlusReducedAreaUpstream)
{
    CTestFV f(&model, "F1");
    f.fAred = 0.5;
    f.KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(f.fMaxQuebBem, 0.51);
    const std::pair<double, double> punkte[] = {{0.0, 0.0}, {0.005, 0.0}, {0.105, 0.51}, {0.11, 0.51}};
    for (auto [x, y] : punkte)
        EXPECT_NEAR(KurveBei(f.getKennlinieQueb(), x), y, 1e-12) << x;
    // Without the automatic setting the larger upstream area has no effect. With it, 0.01 + 3.0
    // would give 3.01.
    f.bMaxQuebAuto = 0;
    f.fMaxQuebBem = 0.2;
    f.fAred = 3.0;
    EXPECT_DOUBLE_EQ(f.BerechneMaxUeberlauf(), 0.2) << "a design maximum entered by hand stays";
}

// The joints take kf/2 × joint share × 10⁷ in l/(s·ha). In the first case that is 500 against a
// rain of 100, so the required area is 1000 m² / (500/100 − 1) = 250 m². At kf 1e-4 the capacity
// is only 50, and at 2e-4 it just equals the rain. No finite area is enough then, and the design
// fails.
TEST_F(InfiltrationFlaechenVersickerung, DesignAfterTheJointCapacity)
{
    struct Fall {
        const char* was;
        double kf, fuge, ared, r;
        double erwartet; // negative: the design fails
        // With kf or the joint share at zero there is no capacity at all, and the design fails
        // before it asks for any rain.
        int anfragen;
    };
    const Fall faelle[] = {
        {"example", 1e-3, 10.0, 0.1, 100.0, 250.0, 1},
        {"nothing upstream: own area", 1e-3, 10.0, 0.0, 100.0, 100.0, 1},
        {"default joints too slow", 1e-4, 10.0, 0.0, 100.0, -1, 1},
        {"too slow with area upstream", 1e-4, 10.0, 0.1, 100.0, -1, 1},
        {"capacity equals the rain", 2e-4, 10.0, 0.1, 100.0, -1, 1},
        {"kf 0", 0.0, 10.0, 0.1, 100.0, -1, 0},
        {"no joints", 1e-3, 0.0, 0.1, 100.0, -1, 0},
    };
    for (const Fall& c : faelle) {
        CTestFV f(&model, "F1");
        f.setKfWert(c.kf);
        f.fFugenanteil = c.fuge;
        f.fAred = c.ared;
        // A stale result is planted on purpose. It shows that a failed design resets the required
        // area to zero instead of leaving an old value behind.
        f.fFlaecheErf = 77.0;
        f.regen = [&](double) { return c.r; };
        // The model is shared by the cases, so the flag set by a successful case has to be cleared
        // before the next one.
        model.bVordimensioniert = 0;
        if (c.erwartet >= 0.0) {
            EXPECT_NO_THROW(f.Vordimensionierung()) << c.was;
            EXPECT_NEAR(f.fFlaecheErf, c.erwartet, 1e-9) << c.was;
            EXPECT_EQ(f.bVordimGueltig, 1);
            EXPECT_EQ(model.bVordimensioniert, 1);
            EXPECT_DOUBLE_EQ(f.fRegenspendeMass, c.r);
        } else {
            // The failure is caught by hand because its type and text are checked as well.
            // Reaching the line after the call counts as a test failure.
            try {
                f.Vordimensionierung();
                ADD_FAILURE() << c.was << ": no failure";
            } catch (CFehler& e) {
                EXPECT_EQ(e.getTyp(), FEHLER_WARNUNG) << c.was << ": a warning the run goes on after";
                EXPECT_NE(e.getText().Find("Sickerleistung"), -1) << c.was;
                EXPECT_NE(e.getText().Find("F1"), -1);
            }
            EXPECT_EQ(f.fFlaecheErf, 0.0) << c.was << ": nothing infinite is stored";
            EXPECT_EQ(f.bVordimGueltig, 0);
            EXPECT_EQ(model.bVordimensioniert, 0);
        }
        EXPECT_EQ(f.iAnfragen, c.anfragen) << c.was;
    }
}

TEST_F(InfiltrationFlaechenVersickerung, AdaptationChangesTheAreaNotADimension)
{
    CTestFV f(&model, "F1");
    f.setKfWert(1e-3);
    f.fAred = 0.1;
    f.Vordimensionierung();
    ASSERT_DOUBLE_EQ(f.fFlaecheErf, 250.0);
    // Without a second argument the required area is returned.
    EXPECT_DOUBLE_EQ(f.WertAnpassen(0), 250.0);
    EXPECT_DOUBLE_EQ(f.WertAnpassen(2), 250.0);
    const double laenge = f.fLaenge, breite = f.fBreite, tiefe = f.fTiefe;
    f.WertAnpassen(0, 2);
    EXPECT_DOUBLE_EQ(f.fBeckenFlaeche, 0.025);
    EXPECT_DOUBLE_EQ(f.fLaenge, laenge);
    EXPECT_DOUBLE_EQ(f.fBreite, breite);
    EXPECT_DOUBLE_EQ(f.fTiefe, tiefe);
    EXPECT_DOUBLE_EQ(f.fSickerFlaeche, 25.0) << "the derived values follow the area";

    // A failed design leaves the area; mode 1 only fills an empty one.
    f.fFlaecheErf = 0.0;
    f.WertAnpassen(0, 0);
    EXPECT_DOUBLE_EQ(f.fBeckenFlaeche, 0.025);
    // Mode 1 leaves the existing 0.025 ha alone although 400 m² are required. Once the area is
    // empty, it is filled with 400 m², which is 0.04 ha.
    f.fFlaecheErf = 400.0;
    f.WertAnpassen(1, 0);
    EXPECT_DOUBLE_EQ(f.fBeckenFlaeche, 0.025);
    f.fBeckenFlaeche = 0.0;
    f.WertAnpassen(1, 0);
    EXPECT_DOUBLE_EQ(f.fBeckenFlaeche, 0.04);

    f.fDauerMass = 20.0;
    // Clearing the design makes the result invalid but keeps the duration, which the design needs
    // again as an input.
    f.LoescheErgebnisseVorDim();
    EXPECT_DOUBLE_EQ(f.fDauerMass, 20.0) << "the design rain duration is an input here";
    EXPECT_EQ(f.bVordimGueltig, 0);
}

// The chart evaluates the design formula over a series of rain durations and returns the number of
// points written to the three arrays: duration, required area and rain.
TEST_F(InfiltrationFlaechenVersickerung, DesignChart)
{
    CTestFV f(&model, "F1");
    f.setKfWert(1e-4);
    f.fAred = 0.1;
    // 50 l/(s·ha) at the joints: the short rains exceed it, the long ones do not.
    f.regen = [](double D) { return 3000.0 / D; };
    // The arrays belong to the caller and need room for the longer series of 72 points.
    double d[80], a[80], r[80];
    f.bStatistik = true;
    // With statistical rain the durations run in steps of 10 min, so 72 points end at 720 min.
    // Without it the steps are 5 min, and 30 points end at 150 min.
    ASSERT_EQ(f.EStauVerh(d, a, r), 72);
    EXPECT_DOUBLE_EQ(d[0], 10.0);
    EXPECT_DOUBLE_EQ(d[71], 720.0);
    f.bStatistik = false;
    ASSERT_EQ(f.EStauVerh(d, a, r), 30);
    EXPECT_DOUBLE_EQ(d[0], 5.0);
    EXPECT_DOUBLE_EQ(d[29], 150.0);
    EXPECT_DOUBLE_EQ(r[0], 600.0);
    EXPECT_DOUBLE_EQ(a[0], 100.0) << "joints too slow: the element's own area";
    // Index 11 is the duration (11 + 1) × 5 = 60 min, where 3000/60 gives just the capacity of 50.
    // Equality still counts as too slow, as in the design.
    EXPECT_DOUBLE_EQ(a[11], 100.0) << "60 min, 50 l/(s·ha): capacity equals the rain";
    // 100 min: r = 30, denominator 50/30 - 1.
    EXPECT_NEAR(a[19], 1000.0 / (50.0 / 30.0 - 1.0), 1e-9);
    EXPECT_DOUBLE_EQ(f.fFlaecheErf, 0.0) << "the chart changes no field";

    f.regen = [](double) { return 0.0; };
    f.EStauVerh(d, a, r);
    EXPECT_DOUBLE_EQ(a[3], 0.0) << "no rain: a non-positive area shows 0";
}

// One small step checks the infiltration path alone, and five large ones add the overflow. The
// water infiltrated by the element must arrive in its soil storage without a delay of one step.
TEST_F(InfiltrationFlaechenVersickerung, StepFeedsTheSoilStorage)
{
    CAbfluss gw(&model, UxString("GW"));
    CAbfluss ueb(&model, UxString("UEB"));
    CFlaechenVersickerung f(&model, UxString("F1"));
    f.setNameZiel(UxString("GW"));
    f.setNameZielQueb(UxString("UEB"));
    f.Zuordnen();
    f.KennlinienAufbauen();
    f.InitSimulation();
    CBodenSpeicher* b = f.GetBodenSpeicher();
    // Linking hands the element's target on to the soil storage, also as the storage's overflow
    // target. What leaves the storage therefore ends up in the same place.
    EXPECT_EQ(b->getAbfluss(), &gw);
    EXPECT_EQ(b->getNameZielQueb(), "GW");

    const double dt = 300.0;
    // This is below the infiltration capacity of 0.0005 m³/s. The later 0.01 is twenty times that
    // capacity and brings 3 m³ per step into a basin that holds 0.5 m³.
    f.setQzu(0.0002);
    f.Abfluss();
    // The qualified call asks the base class for its infiltration total and bypasses any override
    // in the derived class.
    EXPECT_NEAR(b->getSumZulauf(), f.CSickerBecken::getSumSicker(), 1e-15)
        << "the infiltrated flow entered the soil storage in the same step";
    EXPECT_GT(b->getSumZulauf(), 0.0);
    EXPECT_DOUBLE_EQ(f.getQab(), 0.0) << "flows are zeroed at the end of the step";
    EXPECT_DOUBLE_EQ(f.getQueb(), 0.0);

    for (int i = 0; i < 5; ++i) {
        f.setQzu(0.01);
        f.Abfluss();
    }
    EXPECT_GT(f.getSumUeberlauf(), 0.0);
    // The target itself is never stepped here, so its inflow keeps adding up over the steps.
    // Divided by the step length, the overflow volume has to equal that sum.
    EXPECT_NEAR(ueb.getQzu(), f.getSumUeberlauf() / dt, 1e-12) << "every overflow reached its target";
    EXPECT_NEAR(b->getSumZulauf(), f.CSickerBecken::getSumSicker(), 1e-12);
    f.SimEnde();
    EXPECT_NEAR(f.getEndVolumen(), f.fEndVolumen + b->getEndVolumen(), 1e-12);
}

// Two elements are written but only the first is read back. The values set here differ from the
// defaults, so a field that was not read would show.
TEST_F(InfiltrationFlaechenVersickerung, CsvLineGivesBothSubElements)
{
    const std::string datei = (dir / "f.csv").string();
    CFlaechenVersickerung a(&model, UxString("F1"));
    a.fBeckenFlaeche = 0.5;
    a.fFugenanteil = 12.0;
    a.setKfWert(2e-4);
    a.fFlaecheErf = 123.5;
    a.iTypAnzeige = 1;
    a.GetBodenSpeicher()->fNFK = 0.25;
    CFlaechenVersickerung z(&model, UxString("F2"));
    // The header flag is static and shared by all elements of the class. It is set before writing,
    // and the second element must not repeat the header.
    CFlaechenVersickerung::bAusgabeKopf = 1;
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SchreibeObjekt(out, 0);
        z.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 3u) << "the header once";
    EXPECT_EQ(Felder(zeilen[0])[0].find("REM_FLV"), 1u);
    EXPECT_NE(zeilen[0].find("Fugenanteil"), std::string::npos);
    EXPECT_EQ(Felder(zeilen[0]).size(), Felder(zeilen[1]).size());

    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    // The first field of the header is read and the rest of the line skipped. The record's own
    // identifier is then consumed here as well, because the constructor expects to start right
    // after it.
    UxString kennung;
    in >> kennung;
    in.nextline();
    in >> kennung;
    EXPECT_EQ(kennung, "FLV");
    CFlaechenVersickerung c(&model, in, 0, 3.761);
    EXPECT_EQ(ui.Calls().size(), 0u);
    EXPECT_EQ(c.getName(), "F1");
    EXPECT_DOUBLE_EQ(c.fBeckenFlaeche, 0.5);
    EXPECT_DOUBLE_EQ(c.fFugenanteil, 12.0);
    EXPECT_DOUBLE_EQ(c.getKfWert(), 2e-4);
    EXPECT_DOUBLE_EQ(c.fFlaecheErf, 123.5);
    EXPECT_EQ(c.iTypAnzeige, 1);
    ASSERT_NE(c.GetBodenSpeicher(), nullptr);
    EXPECT_DOUBLE_EQ(c.GetBodenSpeicher()->fNFK, 0.25);
    // The stored value of 0.25 is back, but the storage is now marked 1 and not 2 as in a newly
    // created element.
    EXPECT_EQ(c.GetBodenSpeicher()->GetEigen(), 1);
    ASSERT_NE(c.GetEigeneFlaeche(), nullptr);
    EXPECT_EQ(c.GetEigeneFlaeche()->getName(), "OF");
    EXPECT_FALSE(IrgendwoGelistet(model, c.GetBodenSpeicher()));
    EXPECT_FALSE(IrgendwoGelistet(model, c.GetEigeneFlaeche()));
    // The sub-elements get their final state in the usual sequence: building the curves names the
    // soil storage, and linking and recalculating give the surface the element as its target and
    // the element's area.
    c.KennlinienAufbauen();
    EXPECT_EQ(c.GetBodenSpeicher()->getName(), "BS_F1");
    c.Zuordnen();
    c.BerechneVolumenEtc();
    EXPECT_EQ(c.GetEigeneFlaeche()->getNameZiel(), "F1");
    EXPECT_DOUBLE_EQ(c.GetEigeneFlaeche()->getFlaeche(), 0.5);
}

// Stores the element in the format of the given version. The version stays set globally after the
// return, so a load that follows reads the bytes under the same version.
std::vector<BYTE> Archiviere(CFlaechenVersickerung& f, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        f.Serialize(ar);
        // The archive is closed before the bytes are taken, so that nothing is left in its buffer.
        ar.Close();
    }
    return datei.Detach();
}

// The source is read from a CSV line because a newly constructed element has no surface. Without
// one, the versions that store it could not be told from those that do not.
TEST_F(InfiltrationFlaechenVersickerung, ArchivesAcrossVersions)
{
    model.iAnzStoffe = 0;
    CBecken::iAnzStoffeDatei = 0;
    // An element read from a CSV line carries a surface sub-element.
    const std::string datei = (dir / "f.csv").string();
    {
        CFlaechenVersickerung q(&model, UxString("F1"));
        CFlaechenVersickerung::bAusgabeKopf = 0;
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        q.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    UxString kennung;
    in >> kennung;
    CFlaechenVersickerung a(&model, in, 0, 3.761);
    ASSERT_NE(a.GetEigeneFlaeche(), nullptr);
    a.fBeckenFlaeche = 0.3;
    a.fFugenanteil = 15.0;
    a.setKfWert(3e-4);
    a.fFlaecheErf = 44.0;
    a.iTypAnzeige = 1;
    a.sNameBodenKlasse = "Kies";
    // This value serves as a marker. It can only come back if the archive really contained the
    // soil storage, because a default one has a different value.
    a.GetBodenSpeicher()->fNFK = 0.3;

    struct Fall {
        double version;
        bool flaeche;  // a surface sub-element after loading
        bool boden;    // the stored soil storage, not the default one
    };
    // At 3.30 the soil storage is replaced by a default one, and from 3.50 on the stored one
    // returns. The surface is present after loading up to 3.60 and absent at 3.761.
    for (const Fall& c : {Fall{3.30, true, false}, Fall{3.50, true, true}, Fall{3.60, true, true},
                          Fall{3.761, false, true}}) {
        const auto bytes = Archiviere(a, c.version);
        CFlaechenVersickerung b;
        CMemFile quelle(bytes);
        CArchive ar(&quelle, CArchive::load);
        b.Serialize(ar);
        // The load must end exactly at the last byte. In a longer archive, a byte too many or too
        // few would shift everything read after this element.
        EXPECT_EQ(quelle.GetPosition(), bytes.size()) << "read whole at " << c.version;
        EXPECT_DOUBLE_EQ(b.fBeckenFlaeche, 0.3) << c.version;
        EXPECT_DOUBLE_EQ(b.fFugenanteil, 15.0);
        EXPECT_DOUBLE_EQ(b.getKfWert(), 3e-4);
        EXPECT_DOUBLE_EQ(b.fFlaecheErf, 44.0);
        EXPECT_EQ(b.iTypAnzeige, 1);
        EXPECT_EQ(b.sNameBodenKlasse, "Kies");
        ASSERT_NE(b.GetBodenSpeicher(), nullptr) << c.version;
        // Both sides are truth values: the marker has to be there when the storage was archived
        // and must be missing otherwise. The exact comparison works because the double is stored
        // unchanged.
        EXPECT_EQ(b.GetBodenSpeicher()->fNFK == 0.3, c.boden) << c.version;
        EXPECT_EQ(b.GetEigeneFlaeche() != nullptr, c.flaeche) << c.version;
    }
    // 3.60 carries the surface, 3.50 gets a fresh default one instead.
    EXPECT_GT(Archiviere(a, 3.60).size(), Archiviere(a, 3.50).size());
}

// The checks stop at the first problem by throwing, so the other requirements have to be met
// before a certain message can be expected.
TEST_F(InfiltrationFlaechenVersickerung, Checks)
{
    CAbfluss gw(&model, UxString("GW"));
    CFlaechenVersickerung f(&model, UxString("F1"));
    f.KennlinienAufbauen();
    f.setNameZiel(UxString("GW"));
    f.Zuordnen();
    try {
        f.CheckData(0);
        ADD_FAILURE() << "no overflow target";
    } catch (CFehler& e) {
        EXPECT_NE(e.getText().Find("Überlauf"), -1) << e.getText().c_str();
    }
    f.setNameZielQueb(UxString("GW"));
    f.Zuordnen();
    // The same element passes once its overflow target is named and linked. The target may be the
    // one used for the outflow.
    EXPECT_EQ(f.CheckData(0), 1);

    // A ZUZER record gives no soil storage until the element joins a model.
    const std::string datei = (dir / "z.csv").string();
    {
        std::ofstream out(datei, std::ios::binary);
        // The record consists of the name alone, which is what the constructor is given with its
        // third argument set to 1.
        out << "\"F_Z\";\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    CFlaechenVersickerung z(&model, in, 1, 3.761);
    ASSERT_EQ(z.GetBodenSpeicher(), nullptr);
    // Building curves and linking have to cope with the missing soil storage. Both targets are set
    // so that the check gets as far as the storage.
    z.KennlinienAufbauen();
    z.setNameZiel(UxString("GW"));
    z.setNameZielQueb(UxString("GW"));
    z.Zuordnen();
    try {
        z.CheckData(0);
        ADD_FAILURE() << "no soil storage";
    } catch (CFehler& e) {
        EXPECT_NE(e.getText().Find("Bodenspeicher"), -1);
        EXPECT_NE(e.getText().Find("F_Z"), -1) << "its own text names the element";
        EXPECT_EQ(e.getText().Find("Mulde"), -1);
    }
    z.Kopiere(&f);
    ASSERT_NE(z.GetBodenSpeicher(), nullptr) << "copying creates the missing soil storage";
}

// The own area counts in addition to the one upstream: 0.01 + 0.09 ha make 1000 m². An inflow of
// 100 m³ spread over that is 100 mm in the second table.
TEST_F(InfiltrationFlaechenVersickerung, WaterBalanceTablesCountTheOwnArea)
{
    CFlaechenVersickerung::InitTabellen();
    CListenInfo* info = CFlaechenVersickerung::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 3);
    EXPECT_EQ(info->GetTabellenInfo(1)->GetName(), "Wasserbilanz im [mm]");
    CFlaechenVersickerung f(&model, UxString("F1"));
    EXPECT_EQ(f.GetTabellenTyp(0), 9);
    EXPECT_EQ(f.GetTabellenTyp(3), -1);
    f.setFlaecheRekursiv(0.09);
    f.setQzuWB(100.0);
    EXPECT_EQ(f.GetTabellenText(0, 2), "    1000.0") << "0.01 ha of its own and 0.09 ha upstream";
    EXPECT_EQ(f.GetTabellenText(1, 3), "       100");
    // A table number out of range gives an empty text and no error, and an attempt to change a
    // cell is refused with 0.
    EXPECT_EQ(f.GetTabellenText(5, 0), "");
    EXPECT_EQ(f.SetTabellenText(UxString("X"), 0, 0), 0);
}

// The record holds the area in the unit the element is displayed in: hectares for type 0, m² for
// type 1. Reading has to convert it back, so 5000 in the record becomes 0.5 ha again.
TEST_F(InfiltrationFlaechenVersickerung, DatabaseAreaByDisplayUnit)
{
    iCallingProgramm_g = 2;
    CDBFeldListe liste(2831, 49);
    CFlaechenVersickerung::ErzeugeDBFelder(&liste);
    for (int typ : {0, 1}) {
        CFlaechenVersickerung f(&model, UxString("F1"));
        f.fBeckenFlaeche = 0.5;
        f.iTypAnzeige = typ;
        // The list is used for both types, so the values of the previous pass are cleared first.
        liste.ResetWerte();
        const int ende = f.SchreibeDBFelder(&liste, 0);
        EXPECT_EQ(ende, liste.GetCount()) << typ;
        double wert = 0.0;
        liste.GetValue(UxString("FLAECHE"), wert, 4);
        EXPECT_EQ(liste.GetFeld(4)->sName, "FLAECHE");
        EXPECT_DOUBLE_EQ(wert, typ == 1 ? 5000.0 : 0.5);
        CFlaechenVersickerung g(&model, UxString("G"));
        // The type has to come from the same record as the area, because the unit of the number
        // depends on it.
        EXPECT_EQ(g.LeseDBFelder(&liste, 0), liste.GetCount());
        EXPECT_DOUBLE_EQ(g.fBeckenFlaeche, 0.5) << typ;
        EXPECT_EQ(g.iTypAnzeige, typ);
    }
}

} // namespace

namespace {

} // namespace

// The other design hosts show the element's data and its design; the design's results wait
// for the design.
TEST_F(InfiltrationFlaechenVersickerung, DataAndDesignTablesOfTheOtherDesignHosts)
{
    CTarveloObjekt::InitTabellen();
    iCallingProgramm_g = 5;
    CTarveloObjekt::InitTabellen();
    CListenInfo* info = CFlaechenVersickerung::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 2);
    EXPECT_EQ(info->GetTabellenInfo(0)->GetName().str(), "Daten");
    EXPECT_EQ(info->GetTabellenInfo(0)->GetSpalten(), 6);
    EXPECT_EQ(info->GetTabellenInfo(1)->GetName().str(), "Vordimensionierung");
    EXPECT_EQ(info->GetTabellenInfo(1)->GetSpalten(), 8);

    CTestFV f(&model, "F1");
    // The design table shows this as 200 m², next to the element's own 100 m².
    f.fAred = 0.02;
    f.fFugenanteil = 15.0;
    EXPECT_EQ(f.GetTabellenTyp(0), 0);
    EXPECT_EQ(f.GetTabellenTyp(1), 3);
    EXPECT_EQ(f.GetTabellenTyp(2), -1);
    EXPECT_EQ(f.GetTabellenText(0, 0), "F1");
    EXPECT_EQ(Getrimmt(f.GetTabellenText(0, 3)), "15.00");
    EXPECT_EQ(Getrimmt(f.GetTabellenText(1, 1)), "100.00") << "the element's own area in m²";
    EXPECT_EQ(Getrimmt(f.GetTabellenText(1, 3)), "200");
    // The design columns depend on the validity flag and not on the value. While it is 0, the
    // model's placeholder text stands in place of a number.
    f.bVordimGueltig = 0;
    EXPECT_EQ(Getrimmt(f.GetTabellenText(1, 7)), Getrimmt(model.cNichtBerechnet));
    f.bVordimGueltig = 1;
    f.fFlaecheErf = 42.5;
    EXPECT_EQ(Getrimmt(f.GetTabellenText(1, 7)), "42.50");

    // The tables are static and outlive this test, so the host used by the others is set again and
    // its three tables are rebuilt.
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
    EXPECT_EQ(CFlaechenVersickerung::pListenInfo->GetAnzahlTabellen(), 3);
}

// The storage tanks: defaults, throttle types and curves, the flow step with its dry-weather
// parts and clarified overflow, the load step, the checks and the end-of-run statistics.
#include "SpeicherTestSupport.h"

#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/results/BeckenBilanz.h"
#include "model/treatment/Klaeranlage.h"

#include <cmath>
#include <memory>

namespace {

using namespace speichertest;
using NetworkSpeicher = SpeicherTest;
using NetworkSpeicherSchritt = SpeicherTest;
using NetworkSpeicherFracht = SpeicherTest;

// Free weir flow 2/3 * mu * b * sqrt(2 g) * h^1.5 with g = 9.81, so 19.62 is 2 g. For h = 0.6, mu
// = 0.65 and b = 5 it gives 4.460; the flow is proportional to b, so b = 2 gives 1.784. h must not
// be negative, since pow with the exponent 1.5 would return NaN.
double Wehr(double h, double mu, double b)
{
    return 2.0 / 3.0 * mu * b * std::sqrt(19.62) * std::pow(h, 1.5);
}

TEST_F(NetworkSpeicher, NewTankHasTheDefaultsAndLeavesEveryListItJoined)
{
    // Made with new so that the test can destroy the tank halfway and look at the lists
    // afterwards; a local object would live until the test ends.
    auto* fbh = new CFBH(&model, UxString("F1"));
    EXPECT_DOUBLE_EQ(fbh->fSpende, 0.01);
    EXPECT_EQ(fbh->iDrosTyp, 0);
    EXPECT_DOUBLE_EQ(fbh->fXQs, 2.0);
    EXPECT_DOUBLE_EQ(fbh->fNennwert, 100.0);
    EXPECT_DOUBLE_EQ(fbh->fDrosselBeiwert, 0.8);
    EXPECT_DOUBLE_EQ(fbh->fUebLaenge, 5.0);
    EXPECT_DOUBLE_EQ(fbh->fUebBeiwert, 0.65);
    // The rounded literal stands beside the formula so that an error shared by the tank and the
    // helper Wehr still shows.
    EXPECT_NEAR(fbh->getMaxUeberlaufBem(), 4.460, 5e-4);
    EXPECT_NEAR(fbh->getMaxUeberlaufBem(), Wehr(0.6, 0.65, 5.0), 1e-12);
    EXPECT_EQ(fbh->getTypName(), "FBH");
    EXPECT_EQ(fbh->isTypeOf(), 8300);
    EXPECT_DOUBLE_EQ(fbh->getMischVerh(), 0.0);

    CObjektListe* listen[] = {model.SpeicherListe, model.FangbeckenListe, model.FBHListe, model.BeckenListe};
    for (CObjektListe* l : listen)
        EXPECT_TRUE(l->Contains(fbh));
    // Leaving and joining must be exact opposites over all four lists. The tank is put back before
    // the delete, otherwise the last loop would pass even if the destructor removed nothing.
    fbh->LoescheAusListe();
    for (CObjektListe* l : listen)
        EXPECT_FALSE(l->Contains(fbh));
    fbh->EinfuegeInListe(&model);
    for (CObjektListe* l : listen)
        EXPECT_TRUE(l->Contains(fbh));
    delete fbh;
    for (CObjektListe* l : listen)
        EXPECT_FALSE(l->Contains(fbh)) << "the destructor leaves the list too";

    auto* dbn = new CDBN(&model, UxString("D1"));
    CObjektListe* dListen[] = {model.SpeicherListe, model.DurchlaufbeckenListe, model.DBNListe};
    for (CObjektListe* l : dListen)
        EXPECT_TRUE(l->Contains(dbn));
    delete dbn;
    for (CObjektListe* l : dListen)
        EXPECT_FALSE(l->Contains(dbn));
}

// One row of the throttle table. typ to hs are written into the tank before the calculation, tw
// hangs a dry-weather element in front of it, and the last three are what fKonst, fSpende and fXQs
// must hold afterwards. The rows are filled by position, so the order of the fields must stay.
struct DrosselFall {
    int typ;
    double au, konst, spende, x, d, mu, hs;
    bool tw;
    double qdr, qdrSpez, xErwartet;
};

// Two groups of shares are checked and each adds up to 100: the three percentages (100, 0, 0) and
// the two reserve fields (80 and 20, or 90 and 10). The base-class pointer lets both tank classes
// share one table, and ist must list its values in the order of soll.
TEST_F(NetworkSpeicher, TanksStartWithTheirFiveWaterBalanceShares)
{
    struct Fall {
        const char* klasse;
        CAbfluss* e;
        double soll[5];
    };
    CDBH dbh(&model, UxString("D"));
    CRegenKlaerBecken rkb(&model, UxString("R"));
    const Fall faelle[] = {{"CDBH", &dbh, {100, 0, 0, 80, 20}}, {"CRegenKlaerBecken", &rkb, {100, 0, 0, 90, 10}}};
    for (const Fall& f : faelle) {
        const double ist[5] = {f.e->getProzQab(), f.e->getProzVerd(), f.e->getProzVers(), f.e->fReserviert1,
                               f.e->fReserviert2};
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(ist[i], f.soll[i]) << f.klasse << " share " << i + 1;
    }
}

// The host number is set before the model is made, so the constructors in the loop already run
// under the host being checked. The plant is made before the tanks, which are expected to point at
// it straight after construction.
TEST_F(NetworkSpeicher, NewTankThrottlesTowardsTheModelsTreatmentPlantInEveryHost)
{
    for (int host = 1; host <= 8; ++host) {
        iCallingProgramm_g = host;
        CTarveloObjekt m;
        auto* anlage = new CKlaeranlage(&m, UxString("KA"));
        ASSERT_EQ(m.pKlaeranlage, anlage);
        CFBH f(&m, UxString("F"));
        CDBN d(&m);
        CSpeicher* tanks[] = {&f, &d};
        for (CSpeicher* t : tanks) {
            EXPECT_EQ(t->getAbfluss(), anlage) << host;
            EXPECT_EQ(t->getNameZiel(), "KA") << host;
        }
        // A copy takes its source's target.
        CDBH q(&m, UxString("Q"));
        // The target object is cleared and only a name that fits no element is left. A copy that
        // kept the default of new tanks would answer KA instead of X.
        q.setZiel(nullptr);
        q.setNameZiel(UxString("X"));
        CDBH k(&m, &q);
        EXPECT_EQ(k.getNameZiel(), "X") << host;
    }
}
// fKonst, fSpende and fXQs describe one throttle flow: as a flow, per reduced area and as a
// multiple of the sewage peak. Types 0, 1 and 3 choose which of them leads, type 2 takes the flow
// from the orifice. BerechneVolumenEtc overwrites the derived ones in place, so the same fields
// are input and result.
TEST_F(NetworkSpeicher, ThrottleTypesDeriveTheOtherTwoDescriptions)
{
    // Orifice flow mu * pi/4 * d² * sqrt(2 g h). The nominal width 100 is in millimetres and
    // enters as 0.1 m, the head is the crest height of 1 m: 0.8 * 0.007854 * 4.4294 = 0.02783.
    const double orifice = 0.8 * 3.14159265358979 * 0.25 * 0.1 * 0.1 * std::sqrt(2.0 * 9.81 * 1.0);
    // With a sewage peak of 0.01 and extraneous water of 0.004, type 0 gives 0.01 * 4 = 0.04 and
    // (0.04 - 0.004) / 0.01 = 3.6, type 1 gives 0.05 / 5 = 0.01 and 4.6, and type 3 gives 2 * 0.01
    // + 0.004 = 0.024 and 0.024 / 5 = 0.0048. Type 1 without an area ends with a specific flow of
    // 0, and types 0 to 2 without dry weather with a multiple of 0, so no division by zero occurs.
    // Type 7 leaves all three values as they were.
    const DrosselFall faelle[] = {
        {0, 0.0, 9.0, 0.01, 2.0, 100, 0.8, 1.0, false, 0.0, 0.01, 0.0},
        {0, 4.0, 0.0, 0.01, 2.0, 100, 0.8, 1.0, true, 0.04, 0.01, 3.6},
        {1, 5.0, 0.05, 0.0, 0.0, 100, 0.8, 1.0, true, 0.05, 0.01, 4.6},
        {1, 0.0, 0.05, 0.3, 0.0, 100, 0.8, 1.0, false, 0.05, 0.0, 0.0},
        {2, 2.0, 0.0, 0.0, 0.0, 100, 0.8, 1.0, false, orifice, orifice / 2.0, 0.0},
        {3, 5.0, 0.0, 0.0, 2.0, 100, 0.8, 1.0, false, 0.0, 0.0, 2.0},
        {3, 5.0, 0.0, 0.0, 2.0, 100, 0.8, 1.0, true, 0.024, 0.0048, 2.0},
        {7, 5.0, 0.3, 0.2, 1.5, 100, 0.8, 1.0, true, 0.3, 0.2, 1.5},
    };
    for (const DrosselFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "type " << f.typ << " Au " << f.au);
        CTarveloObjekt m;
        CFBH s(&m, UxString("S"));
        std::unique_ptr<CTestTW> tw;
        if (f.tw) {
            tw = std::make_unique<CTestTW>(&m, 0.01, 0.004);
            s.AddVorgaenger(tw.get());
        }
        s.setFlaecheRed(f.au);
        s.iDrosTyp = f.typ;
        s.fKonst = f.konst;
        s.fSpende = f.spende;
        s.fXQs = f.x;
        s.fNennwert = f.d;
        s.fDrosselBeiwert = f.mu;
        s.fUeberlaufhoehe = f.hs;
        s.BerechneVolumenEtc();
        EXPECT_NEAR(s.fKonst, f.qdr, 1e-12);
        EXPECT_NEAR(s.fSpende, f.qdrSpez, 1e-12);
        EXPECT_NEAR(s.fXQs, f.xErwartet, 1e-12);
    }
    EXPECT_NEAR(orifice, 0.027831, 1e-6);
}

TEST_F(NetworkSpeicher, OutflowAndOverflowCurvesFollowThrottleAndWeir)
{
    CFBH s(&model, UxString("S"));
    s.fUeberlaufhoehe = 1.0;
    s.iDrosTyp = 2;
    // The crest at 1 m and the default width and coefficient repeat the orifice case of the
    // throttle table, so the curve has to end at the same 0.027831.
    s.BerechneVolumenEtc();
    s.BerechneQabKennlinie();
    // The pointer is fetched once and read again after the next calculation, so
    // BerechneQabKennlinie must refill this curve object and not replace it.
    CKennlinie* ab = s.getKennlinieQab();
    ASSERT_EQ(ab->getAnzahlKennlPunkte(), 9);
    EXPECT_DOUBLE_EQ(ab->getYWert(0), 0.0);
    EXPECT_NEAR(ab->getYWert(8), s.fKonst, 1e-15);
    EXPECT_NEAR(ab->getYWert(8), 0.027831, 1e-6);
    EXPECT_DOUBLE_EQ(ab->getXWert(1), 0.075);

    s.iDrosTyp = 0;
    s.BerechneVolumenEtc();
    s.BerechneQabKennlinie();
    ASSERT_EQ(ab->getAnzahlKennlPunkte(), 2) << "no area: the constant 0";
    EXPECT_DOUBLE_EQ(ab->getYWert(0), 0.0);
    EXPECT_DOUBLE_EQ(ab->getYWert(1), 0.0);
    EXPECT_DOUBLE_EQ(ab->getXWert(1), 1.0);

    s.BerechneQuebKennlinie();
    CKennlinie* ueb = s.getKennlinieQueb();
    ASSERT_EQ(ueb->getAnzahlKennlPunkte(), 9);
    EXPECT_DOUBLE_EQ(ueb->getXWert(1), 1.0);
    EXPECT_DOUBLE_EQ(ueb->getYWert(1), 0.0);
    // The automatic curve starts at the crest of 1.0 with flow 0 and ends 0.6 higher, at the head
    // for which the weir formula gives the default maximum of 4.460.
    EXPECT_NEAR(ueb->getXWert(8), 1.6, 1e-12);
    EXPECT_NEAR(ueb->getYWert(8), Wehr(0.6, 0.65, 5.0), 1e-12);

    // With the automatic maximum off, the weir formula no longer shapes the curve. It stays at 0
    // up to the depth of 3.0, although the crest lies at 2.0, has its third point one centimetre
    // above the depth and ends at the set 0.7.
    s.bMaxQuebAuto = 0;
    s.fUeberlaufhoehe = 2.0;
    s.fTiefe = 3.0;
    s.fMaxQuebBem = 0.7;
    EXPECT_DOUBLE_EQ(s.BerechneMaxUeberlauf(), 0.7) << "a set maximum stands";
    s.BerechneQuebKennlinie();
    ASSERT_EQ(ueb->getAnzahlKennlPunkte(), 4);
    EXPECT_DOUBLE_EQ(ueb->AuswerteX(2.9), 0.0);
    EXPECT_DOUBLE_EQ(ueb->getXWert(2), 3.01);
    EXPECT_DOUBLE_EQ(ueb->getYWert(3), 0.7);

    // The ground area is 10 * 4 = 40 m². Up to the depth of 3 m that makes 120 m³ of built volume,
    // up to the crest at 2 m only 80 m³ of storage.
    s.bKLVolAuto = 1;
    s.fLaenge = 10.0;
    s.fBreite = 4.0;
    s.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(s.fAusbauVolumen, 120.0);
    EXPECT_DOUBLE_EQ(s.fSpeicherVolumen, 80.0);
    s.BerechneVolumenKennlinie();
    EXPECT_EQ(s.getKennlinieVolumen()->getAnzahlKennlPunkte(), 2);
    EXPECT_DOUBLE_EQ(s.getVolumenMax(), 120.0);
}

TEST_F(NetworkSpeicher, CopiesOnlyFromItsOwnKind)
{
    CFBH a(&model, UxString("A"));
    a.iDrosTyp = 3;
    a.fXQs = 4.0;
    a.fUebLaenge = 7.0;
    // b starts with the defaults 0, 2.0 and 5.0, so the values seen after the copy can only come
    // from a.
    CFBH b(&model, UxString("B"));
    b.Kopiere(&a);
    EXPECT_EQ(b.iDrosTyp, 3);
    EXPECT_DOUBLE_EQ(b.fXQs, 4.0);
    EXPECT_DOUBLE_EQ(b.fUebLaenge, 7.0);
    CDBH d(&model, UxString("D"));
    d.Kopiere(&a);
    EXPECT_EQ(d.iDrosTyp, 0) << "another tank class is no source";
    CFBH c(&model, &a);
    EXPECT_DOUBLE_EQ(c.fUebLaenge, 7.0);

    // A user curve of the clarified overflow comes along, also to a tank without one.
    CDBH quelle(&model, UxString("Q"));
    quelle.bKKUeAuto = 0;
    quelle.setKennlinieKlaer(Kurve("k", KL_QABKLAER, {{0, 0}, {1, 0.3}}));
    CDBH ziel(&model, UxString("Z"));
    // With its own curve removed the target has no object to fill, so the copy has to provide one.
    ziel.setKennlinieKlaer(nullptr);
    ziel.Kopiere(&quelle);
    ASSERT_NE(ziel.getKennlinieKlaer(), nullptr);
    EXPECT_DOUBLE_EQ(ziel.getKennlinieKlaer()->AuswerteX(1.0), 0.3);
    EXPECT_EQ(ziel.bKKUeAuto, 0);
}

// ---- Flow step ----

struct SchrittFall {
    const char* name;
    // v0 is the stored volume before the step and qzu the inflow. qabMin and quebMin are what the
    // fixed curves give already at level 0, which lets a test ask for more water than there is.
    // qab and queb are the flows expected at the receivers.
    double v0, qzu, qabMin, quebMin, qab, queb;
    bool leer;
};

// When the curves ask for more than the tank holds, the available flow v0 / 300 + qzu is what
// leaves. In the shared row that is 10 / 300 + 0.01 = 0.0433, split in halves of 0.0217 because
// both curves ask for 0.1. The last row has enough water and simply follows the throttle curve.
TEST_F(NetworkSpeicherSchritt, EmptyAndEmptyingTanksShareTheAvailableFlow)
{
    const SchrittFall faelle[] = {
        {"empty, no inflow", 0.0, 0.0, 0.02, 0.0, 0.0, 0.0, true},
        {"empty, outlets from 0", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, true},
        {"runs empty, throttle only", 10.0, 0.0, 0.1, 0.0, 10.0 / 300.0, 0.0, true},
        {"runs empty, shared", 10.0, 0.01, 0.1, 0.1, (10.0 / 300.0 + 0.01) / 2.0, (10.0 / 300.0 + 0.01) / 2.0, true},
        {"holds water", 100.0, 0.05, 0.02, 0.0, 0.02, 0.0, false},
    };
    for (const SchrittFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarveloObjekt m;
        // Each row has its own model, so the step length of the fixture does not apply here. It is
        // set before FesteKurven because the storage function contains the step in seconds.
        m.iZeitschrittMin = 5;
        m.iZeitschrittSek = 300;
        CFBH s(&m, UxString("S"));
        CEmpfaenger ab(&m, "Ab"), ueb(&m, "Ueb");
        s.setZiel(&ab);
        s.setZielQueb(&ueb);
        FesteKurven(s, f.qabMin, f.quebMin);
        s.InitSimulation();
        // The starting volume goes in after InitSimulation, the order the flow tests here keep.
        s.setVolumenAlt(f.v0);
        s.setQzu(f.qzu);
        s.Abfluss();
        EXPECT_EQ(s.getWasserstand() <= 0.0, f.leer);
        EXPECT_NEAR(ab.q(), f.qab, 1e-12);
        EXPECT_NEAR(ueb.q(), f.queb, 1e-12);
        // The starting volume never passed through the inflow sum and has to be added by hand. In
        // the shared row 3 + 10 m³ face 6.5 + 6.5 m³ that left and an empty tank.
        EXPECT_NEAR(s.getSumZulauf() + f.v0, s.getSumAblauf() + s.getSumUeberlauf() + s.getVolumenAktuell(), 1e-9);
    }
}

TEST_F(NetworkSpeicherSchritt, DryWeatherShareMixesByVolumeAndGoesWithEachOutflow)
{
    CFBH s(&model, UxString("S"));
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb");
    s.setZiel(&ab);
    s.setZielQueb(&ueb);
    FesteKurven(s, 0.02, 0.0);
    s.InitSimulation();
    s.setVolumenAlt(100.0);
    s.setAnteilTW(0.0);
    // This flow brings 100 m³ in one step of 300 s. Mixed with 100 m³ that hold no dry-weather
    // water, the share becomes 0.5. A quarter of the dry-weather inflow is extraneous, hence 25 m³
    // and the factor 0.25 at the outlet.
    const double qtw = 100.0 / 300.0;
    s.setQzu(qtw);
    s.setQzuTW(qtw);
    s.setQzuFMD(qtw * 0.25);
    EXPECT_DOUBLE_EQ(s.getQzu(), qtw) << "the parts are no inflow of their own";
    s.Abfluss();
    EXPECT_NEAR(s.getAnteilTW(), 0.5, 1e-12);
    EXPECT_NEAR(ab.tw, 0.5 * ab.q(), 1e-12);
    EXPECT_NEAR(ab.fmd, 0.25 * ab.tw, 1e-12);
    EXPECT_NEAR(s.getVolTWZu(), 100.0, 1e-9);
    EXPECT_NEAR(s.getVolFMDZu(), 25.0, 1e-9);

    // Without dry-weather inflow in a step no extraneous water is passed on.
    ab.Schritt();
    // The extraneous part is set on purpose without a dry-weather part, its reference value. The
    // stored water still carries dry weather from the step before, so the outflow has some even
    // though this inflow has none.
    s.setQzu(0.05);
    s.setQzuFMD(0.01);
    s.Abfluss();
    EXPECT_GT(ab.tw, 0.0);
    EXPECT_DOUBLE_EQ(ab.fmd, 0.0);

    // A step with nothing to store keeps the share.
    CFBH t(&model, UxString("T"));
    // Tank and inflow are both empty, so mixing by volume would divide 0 by 0; the old share must
    // survive instead.
    FesteKurven(t, 0.02, 0.0);
    t.InitSimulation();
    t.setAnteilTW(0.3);
    t.Abfluss();
    EXPECT_DOUBLE_EQ(t.getAnteilTW(), 0.3);
}

TEST_F(NetworkSpeicherSchritt, ThroughFlowTankCountsClarifiedOverflowOnItsOwn)
{
    CZugriff<CDBH> d(&model, UxString("D"));
    EXPECT_NEAR(d.fMaxKlaer, 1.784, 5e-4);
    EXPECT_NEAR(d.fMaxKlaer, 1.7841, 5e-5);
    // The same head and coefficient as on the weir of the main overflow, but a crest of 2 m
    // instead of 5 m: 4.460 * 2 / 5 = 1.784.
    EXPECT_NEAR(d.fMaxKlaer, Wehr(0.6, 0.65, 2.0), 1e-12);
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb"), kl(&model, "Kl");
    d.setZiel(&ab);
    d.setZielQueb(&ueb);
    d.setZielKlaer(&kl);
    // Three curves are given by the test. The flag of the clarified overflow is left alone, so
    // KennlinienAufbauen has to build that one itself, from the crest fKlaerHoehe set below up to
    // 0.6 above it.
    d.bKLVolAuto = d.bKLQabAuto = d.bKLQuebAuto = 0;
    d.setKennlinieVolumen(Kurve("v", KL_VOLUMEN, {{0, 0}, {4, 400}}));
    d.setKennlinieQab(Kurve("a", KL_QABDROSSEL, {{0, 0.02}, {4, 0.02}}));
    d.setKennlinieQueb(Kurve("u", KL_QABUEBER, {{0, 0}, {3, 0}, {4, 2}}));
    d.fKlaerHoehe = 2.0;
    d.KennlinienAufbauen();
    ASSERT_EQ(d.getKennlinieKlaer()->getAnzahlKennlPunkte(), 9);
    EXPECT_DOUBLE_EQ(d.getKennlinieKlaer()->getXWert(1), 2.0);
    EXPECT_NEAR(d.getKennlinieKlaer()->getXWert(8), 2.6, 1e-12);
    // The storage function holds all three outlets.
    for (double h : {1.0, 2.45, 3.5}) {
        // The storage function is volume plus step length times all outflows at the same level.
        // The three levels lie below both crests, between them and above both, so each combination
        // of outlets is met once. At 1 m the volume gives 100 and the throttle 300 * 0.02 = 6.
        const double z = d.getKennlinieVolumen()->AuswerteX(h) +
                         300.0 * (d.getKennlinieQab()->AuswerteX(h) + d.getKennlinieQueb()->AuswerteX(h) +
                                  d.getKennlinieKlaer()->AuswerteX(h));
        EXPECT_NEAR(d.getZFunktion()->AuswerteX(h), z, 1e-9 * z) << h;
    }
    // At level 0 only the throttle curve gives a flow, so it makes up the base outflow alone and
    // the clarified share of it is 0.
    EXPECT_DOUBLE_EQ(d.BasisAbfluesse(), 0.02);
    EXPECT_DOUBLE_EQ(d.AnteilKlaer(), 0.0);

    d.InitSimulation();
    CBeckenBilanz* bilanz = d.GetBeckenBilanz();
    ASSERT_NE(bilanz, nullptr);
    // Clarified overflow alone: its own minutes; the balance counts it as an overflow event
    // with its flow and volume, but not as overflow minutes.
    d.setVolumenAlt(250.0);
    // 250 m³ stand at 2.5 m, above the clarified crest at 2 m and below the weir's start at 3 m.
    // The inflow adds at most 30 m³, so the level cannot pass 2.8 m and the weir stays dry.
    d.setQzu(0.1);
    d.Abfluss();
    ASSERT_GT(d.getQklaer(), 0.0);
    EXPECT_DOUBLE_EQ(d.getQueb(), 0.0);
    EXPECT_EQ(d.getKlaerMinuten(), 5);
    EXPECT_EQ(bilanz->getUeberlaufMinuten(), 0u);
    EXPECT_EQ(bilanz->getAnzahlUeberlauf(), 1u);
    ASSERT_NE(bilanz->GetAktEreignis(), nullptr);
    EXPECT_NEAR(bilanz->GetAktEreignis()->fMaxQueb, d.getQklaer(), 1e-15);
    EXPECT_NEAR(bilanz->GetAktEreignis()->fSumQueb, 300.0 * d.getQklaer(), 1e-12);
    EXPECT_DOUBLE_EQ(d.getQueb(), 0.0) << "the tank's own overflow stays the weir's";
    EXPECT_NEAR(kl.q(), d.getQklaer(), 1e-15);
    // Both overflows: both counters grow.
    d.setQzu(10.0);
    d.Abfluss();
    ASSERT_GT(d.getQueb(), 0.0);
    ASSERT_GT(d.getQklaer(), 0.0);
    EXPECT_EQ(d.getKlaerMinuten(), 10);
    EXPECT_EQ(bilanz->getUeberlaufMinuten(), 5u);
    // The receiver was not reset between the two steps, so sumQ holds the volume of both.
    EXPECT_NEAR(d.getKlaerVolumen(), kl.sumQ, 1e-9);
}

TEST_F(NetworkSpeicherSchritt, ThroughFlowTankChecksItsClarifiedOverflow)
{
    CDBH d(&model, UxString("D"));
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb"), kl(&model, "Kl");
    d.setZiel(&ab);
    d.setNameZiel(UxString("Ab"));
    d.setZielQueb(&ueb);
    d.KennlinienAufbauen();
    // Builds the expected message from its number, with the tank's name in place of the marker, so
    // that the wording is not repeated in the test.
    auto text = [](UINT id) {
        UxString t(id);
        t.Replace("%1", "D");
        return t;
    };
    // A plain try block is used because the text of the exception is compared. ADD_FAILURE reports
    // the case in which CheckData returns without throwing.
    try {
        d.CheckData(0);
        ADD_FAILURE() << "no clarified-overflow target";
    } catch (CFehler& e) {
        EXPECT_EQ(UxString(e.getText()), text(5017));
    }
    d.setZielKlaer(&kl);
    EXPECT_EQ(d.CheckData(0), 1);
    // Now that the target is there, only the curve is missing. The automatic flag goes off first,
    // which makes the curve something the user has to supply.
    d.bKKUeAuto = 0;
    d.setKennlinieKlaer(nullptr);
    try {
        d.CheckData(0);
        ADD_FAILURE() << "no clarified-overflow curve";
    } catch (CFehler& e) {
        EXPECT_EQ(UxString(e.getText()), text(5009));
    }
    EXPECT_DOUBLE_EQ(d.getVolumenMax(), 0.0) << "without the clarified curve";
}

TEST_F(NetworkSpeicherSchritt, MissingTargetsGetNothingAndTheBalanceStillCloses)
{
    CDBN d(&model, UxString("D"));
    d.KennlinienAufbauen();
    d.InitSimulation();
    for (int i = 0; i < 50; ++i) {
        // 20 steps with 600 m³ each fill the tank and make it overflow, then 30 steps without
        // inflow let it run down, so the balance covers both directions.
        d.setQzu(i < 20 ? 2.0 : 0.0);
        d.Abfluss();
    }
    // The clarified volume is subtracted on its own because getSumUeberlauf does not contain it.
    const double rest = d.getSumZulauf() - d.getSumAblauf() - d.getSumUeberlauf() - d.getKlaerVolumen();
    EXPECT_NEAR(rest, d.getVolumenAktuell(), 1e-9 * d.getSumZulauf());
    // Without this check the balance could close with the clarified overflow never having run.
    EXPECT_GT(d.getKlaerVolumen(), 0.0);
}

// ---- End of the run ----

TEST_F(NetworkSpeicher, EndOfRunStatistics)
{
    struct Fall {
        const char* name;
        bool csb;
        double v0, qzu;
    };
    // The first row ends above the weir: 250 m³ plus 300 m³ of inflow against curves that reach
    // 300 m³. The other two bring 10 m³ into an empty tank, far below the overflow's start at 2 m.
    const Fall faelle[] = {
        {"no pollutants, overflow", false, 250.0, 1.0},
        {"COD, no overflow", true, 0.0, 10.0 / 300.0},
        {"no pollutants, no overflow", false, 0.0, 10.0 / 300.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarveloObjekt m;
        m.iZeitschrittSek = 300;
        m.iZeitschrittMin = 5;
        CStoffG stoffe(&m, UxString("Stoffe"));
        if (f.csb) {
            m.pStoffG = &stoffe;
            // One substance under the name CSB turns this row into the case with COD; the other
            // rows leave the model without a substance object.
            CStoffG::SetzeAnzahlStoffe(&m, 1);
            stoffe.setNameKonz(0, UxString("CSB"));
        }
        CFBH s(&m, UxString("S"));
        s.Zuordnen();
        FesteKurven(s, 0.02, 0.0);
        s.InitSimulation();
        s.setVolumenAlt(f.v0);
        s.setQzu(f.qzu);
        s.Abfluss();
        s.SimEnde();
        // Nothing came as dry weather: the rain water is the whole inflow.
        EXPECT_NEAR(s.getSumRWBasis(), s.getSumZulauf(), 1e-12);
        if (s.getSumUeberlauf() > 0.0)
            EXPECT_NEAR(s.getE0(), s.getSumUeberlauf() / s.getSumZulauf(), 1e-12);
        else
            EXPECT_DOUBLE_EQ(s.getE0(), 0.0);
        // A new tank holds 0 here, so KEIN_WERT proves that SimEnde has set the value.
        EXPECT_DOUBLE_EQ(s.getMischVerh(), KEIN_WERT) << "no positive mixing ratio";
        if (f.csb)
            EXPECT_DOUBLE_EQ(s.getKonzCSBTW(), KEIN_WERT) << "no dry-weather inflow: no value";
        else
            EXPECT_DOUBLE_EQ(s.getKonzCSBTW(), 0.0) << "without COD the concentrations stay";
        // stoffe is a local object declared after m and is destroyed before it. The pointer is
        // taken back so that the model does not keep the address of a dead object.
        m.pStoffG = nullptr;
    }
}

// ---- Load step ----

class NetworkSpeicherFrachtFall : public SpeicherTest {
protected:
    // The two substances are set before a test body builds its tank. Receivers and load arrays in
    // these tests have two entries as well, so the three sizes have to change together.
    void SetUp() override
    {
        SpeicherTest::SetUp();
        model.iAnzStoffe = 2;
    }
};

TEST_F(NetworkSpeicherFrachtFall, MainLineMixesInflowThatStaysAndSpillsTheRest)
{
    CZugriff<CFBH> s(&model, UxString("S"));
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb");
    s.setZiel(&ab);
    s.setZielQueb(&ueb);
    s.InitSimulation();
    s.KonzAlt(0, 1.0);
    double f[2] = {0.5 * 2.0, 0.0};
    // Q_zu 0.5, overflow 0.7: the inflow overflows whole and 0.2 comes from the tank.
    s.setFracht(f, 0.0);
    s.Zustand(100.0, 90.0, 1.0, 0.5, 0.1, 0.7);
    s.Fracht();
    // The divisor is the final volume plus what left the storage, 90 + 300 * 0.3 = 180, which
    // gives c = 100 / 180 = 0.556. The inflow load is not in the numerator because that water
    // overflowed without touching the tank.
    const double vmix = 90.0 + 300.0 * (0.1 + 0.2);
    const double c = 100.0 / vmix;
    EXPECT_NEAR(s.getKonzBecken(0), c, 1e-12);
    EXPECT_NEAR(ueb.fracht[0], 0.2 * c + 0.5 * 2.0, 1e-12);
    EXPECT_NEAR(ab.fracht[0], 0.1 * c, 1e-12);
    // The sum counts the whole inflow load, 300 s * 1.0, although it was spilled at once.
    EXPECT_NEAR(s.getSumFZulauf(0), 300.0, 1e-9);
    // The stored load and the inflow load add up to what is stored and what left.
    EXPECT_NEAR(100.0 + 300.0, c * 90.0 + 300.0 * (ab.fracht[0] + ueb.fracht[0]), 1e-9);
    EXPECT_EQ(s.GetAnzahlStoffe(), 2);
    EXPECT_DOUBLE_EQ(s.getFrachtZu(0), 0.0) << "the inflow loads are cleared for the next step";
}

TEST_F(NetworkSpeicherFrachtFall, SideLinePassesInflowUpToTheThrottleAtItsOwnConcentration)
{
    CZugriff<CFBN> s(&model, UxString("S"));
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb");
    s.setZiel(&ab);
    s.setZielQueb(&ueb);
    s.InitSimulation();
    s.KonzAlt(0, 1.0);
    double f[2] = {0.03 * 5.0, 0.0};
    s.setFracht(f, 0.0);
    // Q_zu 0.03 below the throttle's 0.05: nothing enters storage.
    s.Zustand(100.0, 94.0, 1.0, 0.03, 0.05, 0.0);
    s.Fracht();
    // The throttle takes the whole inflow of 0.03 and draws the missing 0.02 from the tank, 6 m³
    // in the step. 94 + 6 = 100 m³ hold the old load of 100, so the concentration stays 1.
    EXPECT_NEAR(s.getKonzBecken(0), 100.0 / (94.0 + 300.0 * 0.02), 1e-12);
    EXPECT_NEAR(s.getKonzBecken(0), 1.0, 1e-12) << "the stored water keeps its concentration";
    // 0.15 from the inflow at concentration 5 plus 0.02 from the stored water at concentration 1.
    EXPECT_NEAR(ab.fracht[0], 0.03 * 5.0 + 0.02 * 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(ueb.fracht[0], 0.0);

    // Overflowing while still filling: the overflow carries inflow concentration only.
    ab.Schritt();
    ueb.Schritt();
    double g[2] = {0.5 * 4.0, 0.0};
    s.setFracht(g, 0.0);
    // The inflow of 0.5 covers both the throttle's 0.05 and the overflow's 0.2, so both outlets
    // carry the inflow's concentration of 4 and nothing is drawn from the tank.
    s.Zustand(94.0, 150.0, 1.5, 0.5, 0.05, 0.2);
    s.Fracht();
    EXPECT_NEAR(ueb.fracht[0], 0.2 * 4.0, 1e-12);
    EXPECT_NEAR(ab.fracht[0], 0.05 * 4.0, 1e-12);
}

TEST_F(NetworkSpeicherFrachtFall, SettlingMovesPartOfTheSpilledLoadToTheThrottle)
{
    CStoffAbsetz absetz(&model, UxString("A"));
    // A flat curve makes the settled part 0.3 at any surface loading from 0 to 100, so the
    // expected loads do not depend on how the loading is formed. That value is checked separately
    // below.
    absetz.GetKennlinie(0)->UebertrageFeld(2, std::vector<double>{0.0, 100.0}.data(),
                                           std::vector<double>{0.3, 0.3}.data());
    absetz.SetKennlinienTyp(0, 0);
    absetz.GetKennlinie(1)->UebertrageFeld(2, std::vector<double>{0.0, 100.0}.data(),
                                           std::vector<double>{0.5, 0.5}.data());
    absetz.SetKennlinienTyp(1, 5);
    CZugriff<CFBH> s(&model, UxString("S"));
    s.fLaenge = s.fBreite = 10.0;
    s.BerechneVolumenEtc();
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb");
    s.setZiel(&ab);
    s.setZielQueb(&ueb);
    s.InitSimulation();
    s.Absetzen(&absetz);
    double f[2] = {1.0, 1.0};
    s.setFracht(f, 0.0);
    s.Zustand(100.0, 100.0, 1.0, 0.5, 0.1, 0.4);
    s.Fracht();
    // Of the inflow of 0.5, 0.4 overflows and 0.1 enters the tank, which starts without load: 60 /
    // 130 = 0.46. The spilled load is 0.8; 0.24 of it settles and joins the throttle's load, 0.56
    // goes over the weir.
    const double c = 300.0 * 2.0 * 0.1 / (100.0 + 300.0 * 0.1);
    const double uebOhne = 0.4 * 2.0;
    EXPECT_NEAR(ueb.fracht[0], 0.7 * uebOhne, 1e-12);
    EXPECT_NEAR(ab.fracht[0], c * 0.1 + 0.3 * uebOhne, 1e-12);
    EXPECT_NEAR(s.getOberflBeschickung(), 0.5 / 100.0 * 3600.0, 1e-12);
    EXPECT_NEAR(ueb.fracht[1], uebOhne, 1e-12) << "an unknown curve kind settles nothing";
}

TEST_F(NetworkSpeicherFrachtFall, ClarifiedOverflowSettlesInTheThroughFlowTank)
{
    CStoffAbsetz absetz(&model, UxString("A"));
    absetz.GetKennlinie(0)->UebertrageFeld(2, std::vector<double>{0.0, 100.0}.data(),
                                           std::vector<double>{0.3, 0.3}.data());
    absetz.SetKennlinienTyp(0, 0);
    for (double flaeche : {100.0, 0.0}) {
        SCOPED_TRACE(flaeche);
        CZugriff<CDBH> d(&model, UxString("D"));
        CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb"), kl(&model, "Kl");
        d.setZiel(&ab);
        d.setZielQueb(&ueb);
        d.setZielKlaer(&kl);
        d.InitSimulation();
        // The surface is written directly, without length and width, so that the second pass can
        // run with 0.
        d.fBeckenFlaeche = flaeche;
        d.Absetzen(&absetz);
        d.setFracht(std::vector<double>{0.5, 0.0}.data(), 0.0);
        d.Zustand(100.0, 100.0, 2.0, 0.5, 0.1, 0.0);
        d.Klaer(0.2);
        d.Fracht();
        // The inflow mixes fully into the tank here: 150 / (100 + 90) = 0.79. With 0.3 settled,
        // the clarified overflow carries 0.111 and the throttle 0.079 + 0.047 = 0.126.
        const double c = 300.0 * 0.5 / (100.0 + 300.0 * (0.1 + 0.2));
        // Without a surface there is no surface loading and nothing settles.
        const double eta = flaeche > 0.0 ? 0.3 : 0.0;
        EXPECT_NEAR(kl.fracht[0], (1.0 - eta) * 0.2 * c, 1e-12);
        EXPECT_NEAR(ab.fracht[0], 0.1 * c + eta * 0.2 * c, 1e-12);
        EXPECT_EQ(d.getKlaerSchritte(), 1);
        // The loading is formed from the flows through the tank, throttle 0.1 plus clarified 0.2,
        // and not from the inflow of 0.5: 0.3 / 100 * 3600 = 10.8 metres per hour.
        EXPECT_NEAR(d.getQAMittel(), flaeche > 0.0 ? 0.3 / flaeche * 3600.0 : 0.0, 1e-12);
        EXPECT_NEAR(d.getSumFKlaer(0), 300.0 * kl.fracht[0], 1e-12);
    }
}

TEST_F(NetworkSpeicherFrachtFall, EmptyingTankSendsItsLoadWithTheFlowsAndHost8DoesNothing)
{
    CZugriff<CFBH> s(&model, UxString("S"));
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb");
    s.setZiel(&ab);
    s.setZielQueb(&ueb);
    s.InitSimulation();
    s.KonzAlt(0, 2.0);
    s.setFracht(std::vector<double>{0.1, 0.0}.data(), 0.0);
    s.Zustand(30.0, 0.0, 0.0, 0.1, 0.2, 0.0);
    s.Fracht();
    // The stored load 2 * 30 = 60 leaves within 300 s as 0.2, and the inflow load of 0.1 goes with
    // it. The empty tank then shows concentration 0.
    EXPECT_NEAR(ab.fracht[0], 2.0 * 30.0 / 300.0 + 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(ueb.fracht[0], 0.0);
    EXPECT_DOUBLE_EQ(s.getKonzBecken(0), 0.0);

    // When the flows of an emptying step go to two outlets, so do the loads.
    ab.Schritt();
    s.KonzAlt(0, 2.0);
    s.setFracht(std::vector<double>{0.1, 0.0}.data(), 0.0);
    // The stored water and the inflow make 30 / 300 + 0.1 = 0.2 of flow, half for each outlet, so
    // the load of 0.3 splits into 0.15 and 0.15.
    s.Zustand(30.0, 0.0, 0.0, 0.1, 0.1, 0.1);
    s.Fracht();
    EXPECT_NEAR(ab.fracht[0], 0.15, 1e-12);
    EXPECT_NEAR(ueb.fracht[0], 0.15, 1e-12);

    iCallingProgramm_g = 8;
    ab.Schritt();
    ueb.Schritt();
    // Schritt leaves the call counter running, so it is read here for comparison. Counting calls
    // also catches a hand-over of zero loads, which the recorded sums would not show.
    const int aufrufe = ab.frachtAufrufe;
    s.setFracht(std::vector<double>{0.1, 0.0}.data(), 0.0);
    s.Zustand(30.0, 10.0, 0.1, 0.1, 0.1, 0.0);
    const double summe = s.getSumFZulauf(0);
    s.Fracht();
    EXPECT_EQ(ab.frachtAufrufe, aufrufe);
    EXPECT_DOUBLE_EQ(s.getSumFZulauf(0), summe);
}

} // namespace

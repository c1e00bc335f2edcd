// The combined-sewer overflow: throttle, split curve, step, run results and records.
#include "../flow/FlowTestSupport.h"
#include "NetzHilfen.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/flow/Nirvana.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Verzweigung.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "platform/Number.h"

#include <cmath>
#include <string>

using netz_test::CEmpfaenger;
using netz_test::CQuelle;
using netz_test::CTWStub;

namespace {

// Puts one overflow between two receivers that note what arrives, and drives it step by step
// without a full model run. Drossel fixes the throttle flow and builds the split curve; Schritt
// then hands over one step's inflow and lets the overflow divide it. Volumes follow from the time
// step of 300 s, so expected sums read as 300 times a flow. Results such as the mixing ratio exist
// after SimEnde, and InitSimulation starts the sums afresh.
class NetworkRue : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        // Seconds and minutes are separate fields and have to agree.
        model.iZeitschrittSek = 300;
        model.iZeitschrittMin = 5;
        ab = new CEmpfaenger(&model, "Ab");
        ueb = new CEmpfaenger(&model, "Ueb");
        rue = new CRegenueberlauf(&model, UxString("R1"));
        rue->setNameZiel(UxString("Ab"));
        rue->setNameZielQueb(UxString("Ueb"));
        // Zuordnen turns the target names into pointers, so both receivers must exist by now.
        rue->Zuordnen();
    }
    // Qdr given (type 1) and the curve built from it.
    void Drossel(double qdr, double f = 1.05)
    {
        // Type 1 makes the given flow count; the curve is built last because it depends on the
        // flow and the factor.
        rue->iDrosselTyp = 1;
        rue->fQDrossel = qdr;
        rue->fDrosselbeiwert = f;
        rue->KennlinienAufbauen();
    }
    void Schritt(double q, double tw = 0.0, double fmd = 0.0)
    {
        // The receivers forget the previous step but keep their sums. The inflow has to be handed
        // over before Abfluss, which splits and passes on what has arrived by then.
        ab->Schritt();
        ueb->Schritt();
        rue->setQzu(q);
        rue->setQzuTW(tw);
        rue->setQzuFMD(fmd);
        rue->Abfluss();
    }
    CTarveloObjekt model;
    CEmpfaenger* ab = nullptr;
    CEmpfaenger* ueb = nullptr;
    CRegenueberlauf* rue = nullptr;
};

TEST_F(NetworkRue, DefaultsAndLists)
{
    EXPECT_EQ(rue->isTypeOf(), TYP_REGENUEBERLAUF);
    EXPECT_EQ(rue->getTypName(), "RUE");
    EXPECT_EQ(rue->iDrosselTyp, 0);
    EXPECT_DOUBLE_EQ(rue->fSpende, 0.01);
    EXPECT_DOUBLE_EQ(rue->fDrosselbeiwert, 1.05);
    EXPECT_DOUBLE_EQ(rue->fX, 2.0);
    EXPECT_EQ(rue->iKLAuto, 1);
    EXPECT_EQ(rue->iKriterium, 2);
    ASSERT_NE(rue->GetRueBilanz(), nullptr);
    EXPECT_TRUE(model.RegenueberlaufListe->Contains(rue));
    EXPECT_TRUE(model.RueVerzweigungListe->Contains(rue));
    EXPECT_TRUE(model.AbflussListe->Contains(rue));
    // The curve's name is made from the element's name and a fixed ending.
    EXPECT_EQ(rue->getNameKL(), "R1_KLAB");
    // Pictures of its own, apart from the divider's.
    {
        CVerzweigung v(&model, UxString("V1"));
        ASSERT_NE(rue->GetBitmapEinzel(), nullptr);
        ASSERT_NE(rue->GetBitmapGruppe(), nullptr);
        EXPECT_NE(rue->GetBitmapEinzel(), rue->GetBitmapGruppe());
        EXPECT_NE(rue->GetBitmapEinzel(), v.GetBitmapEinzel());
        EXPECT_NE(rue->GetBitmapEinzel(), ab->GetBitmapEinzel()) << "not the flow elements' common picture";
        EXPECT_NE(rue->GetBitmapGruppe(), ab->GetBitmapGruppe());
    }
    // The destructor must take the element out of the model's lists; the fixture's pointer is
    // cleared so that nobody uses it later.
    delete rue;
    rue = nullptr;
    EXPECT_EQ(model.RegenueberlaufListe->GetCount(), 0);
    EXPECT_EQ(model.RueVerzweigungListe->GetCount(), 0);
}

TEST_F(NetworkRue, ThrottleTypes)
{
    // The first seven numbers are input, those with a leading e the expected result.
    struct Fall {
        int typ;
        double spende, qdr, x, au, qsx, qf;
        double eSpende, eQdr, eX;
    };
    // The type decides which value is given. Type 0 derives the flow from the rate, 0.01 * 2 =
    // 0.02, and x = (0.02 - 0.001) / 0.005 = 3.8. Type 1 keeps the flow: the rate is 0.025 / 2.5 =
    // 0.01 and x = 4.8. Type 2 keeps x: the flow is 2 * 0.005 + 0.001 = 0.011 and the rate 0.011 /
    // 1.1 = 0.01. A zero divisor gives 0.
    const Fall faelle[] = {
        {0, 0.01, 0.0, 2.0, 2.0, 0.0, 0.0, 0.01, 0.02, 0.0},           // no dry weather: x = 0
        {0, 0.01, 0.0, 2.0, 2.0, 0.005, 0.001, 0.01, 0.02, 3.8},
        {0, 0.01, 0.5, 2.0, 0.0, 0.0, 0.0, 0.01, 0.0, 0.0},            // no area: nothing spills
        {1, 0.5, 0.025, 2.0, 2.5, 0.005, 0.001, 0.01, 0.025, 4.8},
        {1, 0.5, 0.025, 2.0, 0.0, 0.0, 0.0, 0.0, 0.025, 0.0},
        {2, 0.5, 0.0, 2.0, 0.0, 0.005, 0.001, 0.0, 0.011, 2.0},
        {2, 0.5, 0.0, 2.0, 1.1, 0.005, 0.001, 0.01, 0.011, 2.0},
        {5, 0.3, 0.04, 7.0, 2.0, 0.005, 0.001, 0.3, 0.04, 7.0},        // unknown type: unchanged
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("type " + std::to_string(f.typ) + " au " + std::to_string(f.au));
        // Each row gets its own model, so no area or upstream element carries over to the next.
        CTarveloObjekt m;
        CRegenueberlauf r(&m, UxString("R"));
        CTWStub tw(&m, "TW", f.qsx, f.qf);
        // The dry-weather values come from the upstream elements, so the stub must be connected
        // before the computation.
        r.AddVorgaenger(&tw);
        r.iDrosselTyp = f.typ;
        r.fSpende = f.spende;
        r.fQDrossel = f.qdr;
        r.fX = f.x;
        r.setFlaecheRedRekursiv(f.au);
        r.BerechneVolumenEtc();
        EXPECT_NEAR(r.fSpende, f.eSpende, 1e-12);
        EXPECT_NEAR(r.fQDrossel, f.eQdr, 1e-12);
        EXPECT_NEAR(r.fX, f.eX, 1e-12);
        r.KennlinienAufbauen();
        CKennlinie* k = r.GetKennlinie();
        ASSERT_NE(k, nullptr);
        // The curve runs through zero, Qdr and 5 Qdr, where the factor of 1.05 stays in the sewer
        // and 3.95 Qdr spills. Without a throttle flow two points remain, a flat line on which
        // nothing spills.
        if (f.eQdr > 0.0) {
            ASSERT_EQ(k->getAnzahlKennlPunkte(), 3);
            EXPECT_NEAR(k->getXWert(1), f.eQdr, 1e-12);
            EXPECT_NEAR(k->getYWert(2), (5.0 - 1.05) * f.eQdr, 1e-12);
            EXPECT_NEAR(r.getQabDrosselMax(), f.eQdr, 1e-12);
            EXPECT_NEAR(r.getQabUeberMax(), (5.0 - 1.05) * f.eQdr, 1e-12);
        } else {
            ASSERT_EQ(k->getAnzahlKennlPunkte(), 2);
            EXPECT_DOUBLE_EQ(k->getXWert(1), 0.1);
            EXPECT_DOUBLE_EQ(k->getYWert(1), 0.0);
            EXPECT_DOUBLE_EQ(r.getQabUeberMax(), 0.0);
            EXPECT_DOUBLE_EQ(r.getQabDrosselMax(), 0.0);
        }
    }
}

TEST_F(NetworkRue, DefaultCurveOfTwoHectares)
{
    rue->setFlaecheRedRekursiv(2.0);
    rue->KennlinienAufbauen();
    CKennlinie* k = rue->GetKennlinie();
    ASSERT_EQ(k->getAnzahlKennlPunkte(), 3);
    // Two hectares at the default rate of 0.01 give Qdr = 0.02. The last point lies at 5 * 0.02 =
    // 0.1, with 0.1 - 1.05 * 0.02 = 0.079 spilling.
    const double x[3] = {0.0, 0.02, 0.1}, y[3] = {0.0, 0.0, 0.079};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(k->getXWert(i), x[i], 1e-12);
        EXPECT_NEAR(k->getYWert(i), y[i], 1e-12);
    }
}

TEST_F(NetworkRue, StepSplitsFlowComponentsAndVolumes)
{
    Drossel(0.02);
    // Three times Qdr: 1.975 Qdr spill, 1.025 Qdr go on.
    Schritt(0.06, 0.006, 0.002);
    // An inflow of 0.06 lies halfway between Qdr and 5 Qdr, so half of the top spill of 0.079 goes
    // over: 0.0395, or 1.975 Qdr.
    EXPECT_NEAR(ueb->q_, 1.975 * 0.02, 1e-12);
    EXPECT_NEAR(ab->q_, 1.025 * 0.02, 1e-12);
    // Dry weather is split in the ratio of the flows, 0.0205 / 0.06. Its extraneous part follows
    // the dry weather, and the spill receives the remainders, so nothing is lost by rounding the
    // shares separately.
    const double twAb = 0.0205 * 0.006 / 0.06;
    EXPECT_NEAR(ab->tw, twAb, 1e-12);
    EXPECT_NEAR(ab->fmd, twAb * 0.002 / 0.006, 1e-12);
    EXPECT_NEAR(ueb->tw, 0.006 - twAb, 1e-12);
    EXPECT_NEAR(ueb->fmd, 0.002 - twAb * 0.002 / 0.006, 1e-12);
    EXPECT_NEAR(rue->getSumZulauf(), 300 * 0.06, 1e-9);
    EXPECT_NEAR(rue->getSumAblauf(), 300 * 0.0205, 1e-9);
    EXPECT_NEAR(rue->getSumUeberlauf(), 300 * 0.0395, 1e-9);
    EXPECT_NEAR(rue->getSumQuebTW(), 300 * (0.006 - twAb), 1e-12);
    // The overflow of the last step stays readable after the step.
    EXPECT_NEAR(rue->getQuebAlt(), 0.0395, 1e-12);
    EXPECT_EQ(rue->GetRueBilanz()->getAnzahlUeberlauf(), 1u);

    // Without dry weather the extraneous water all spills.
    Schritt(0.06, 0.0, 0.001);
    // With no dry weather there is no ratio by which to divide the extraneous water.
    EXPECT_DOUBLE_EQ(ab->fmd, 0.0);
    EXPECT_DOUBLE_EQ(ueb->fmd, 0.001);

    // Below the throttle flow nothing spills and the event ends.
    Schritt(0.01, 0.001, 0.0);
    EXPECT_DOUBLE_EQ(ueb->q_, 0.0);
    EXPECT_DOUBLE_EQ(ab->q_, 0.01);
    // The event is closed by the first step without spill, and it then stands in the list as one
    // entry.
    EXPECT_EQ(rue->GetRueBilanz()->getEinstauStatus(), 0u);
    EXPECT_EQ(rue->GetRueBilanz()->GetEinstauListe()->GetCount(), 1);
    rue->Fehler();
    EXPECT_NEAR(rue->getFehlerAbs(), 0.0, 1e-9);
}

TEST_F(NetworkRue, StepsWithoutFlowOrTargetLeaveNothingBehind)
{
    Drossel(0.02);
    // Components that come without flow end with their step: no spike later.
    Schritt(0.0, 0.004, 0.001);
    Schritt(0.01, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(ab->tw, 0.0);
    EXPECT_DOUBLE_EQ(ab->fmd, 0.0);
    EXPECT_DOUBLE_EQ(ab->q_, 0.01);

    // Without outflow target the volumes are summed and the inflow ends with the step.
    rue->setZiel(nullptr);
    for (int i = 0; i < 3; ++i)
        Schritt(0.1, 0.001, 0.0);
    // The receiver still holds just the 0.01 of the earlier step: nothing reached it while the
    // overflow had no target.
    EXPECT_DOUBLE_EQ(ab->summeQ, 0.01);
    rue->setZiel(ab);
    Schritt(0.01);
    EXPECT_DOUBLE_EQ(ab->q_, 0.01);
    rue->Fehler();
    EXPECT_NEAR(rue->getFehlerAbs(), 0.0, 1e-9);
    // Inflow counts even when it cannot be passed on: 0.01, three times 0.1 and 0.01 again make
    // 0.32 * 300 = 96 m³.
    EXPECT_NEAR(rue->getSumZulauf(), 300 * (0.01 + 0.3 + 0.01), 1e-9);
}

TEST_F(NetworkRue, LoadsAndHeatFollowTheSplit)
{
    model.iAnzStoffe = 2;
    // The load slots of the overflow must exist before a load arrives.
    rue->InitFrachtVirtuell(2);
    // A receiver adds up as many loads as anzahl says; left at 0 it would note none.
    ab->anzahl = ueb->anzahl = 2;
    Drossel(0.02);
    double f[2] = {0.06 * 0.3, 0.06 * 0.1};
    // The load is given before Schritt, because Schritt already runs the step that distributes it.
    rue->setFracht(f, 0.0);
    Schritt(0.06);
    ASSERT_EQ(ab->fracht.size(), 2u);
    EXPECT_NEAR(ab->fracht[0], 0.018 * 0.0205 / 0.06, 1e-12);
    EXPECT_NEAR(ueb->fracht[0], 0.018 * 0.0395 / 0.06, 1e-12);
    EXPECT_NEAR(rue->getSumFZulauf(1), 300 * 0.006, 1e-12);
    EXPECT_NEAR(rue->getSumFAblauf(1) + rue->getSumFUeberlauf(1), 300 * 0.006, 1e-12);
    // Three columns per pollutant follow the name in column 0, so column 7 would belong to a third
    // pollutant and stays empty.
    EXPECT_EQ(rue->GetTabellenTextFracht(3 * 2 + 1, 0), "");
    // The concentration of 0.3 kg/m³ is shown in mg/l.
    EXPECT_EQ(rue->GetTabellenTextFracht(3, 1), UxString(" 300.00"));
}

TEST_F(NetworkRue, CheckDemandsBothTargetsAndTheCurve)
{
    // Returns the type of the error thrown, or 0 if the check passes, and makes sure on the way
    // that the message names the element.
    auto code = [&](CRegenueberlauf& r) -> UINT {
        try {
            r.CheckData(0);
        } catch (CFehler& f) {
            EXPECT_NE(std::string(f.getText()).find(r.getName().str()), std::string::npos) << f.getText().c_str();
            return f.getTyp();
        }
        return 0;
    };
    rue->KennlinienAufbauen();
    EXPECT_EQ(rue->CheckData(0), 1);
    rue->setNameZielQueb(UxString());
    // The pointer to the old target remains until the names are resolved again.
    rue->Zuordnen();
    EXPECT_EQ(code(*rue), FEHLER_MODELL);
    try {
        rue->CheckData(0);
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("ist kein Ziel"), std::string::npos) << f.getText().c_str();
    }
    // As read from an archive, before a curve is made.
    CRegenueberlauf ohneKurve;
    // Both targets are present here, so the missing curve is the sole reason left for the error.
    ohneKurve.setZiel(ab);
    ohneKurve.setZielQueb(ueb);
    ASSERT_EQ(ohneKurve.GetKennlinie(), nullptr);
    EXPECT_EQ(code(ohneKurve), FEHLER_MODELL);
}

TEST_F(NetworkRue, OverflowTargetIsTheFirstExactName)
{
    auto* zweiter = new CEmpfaenger(&model, "Ueb2");
    // The second receiver is renamed after construction, which leaves two elements with the same
    // name in the list.
    UxString gleich("Ueb");
    zweiter->setName(gleich);
    rue->setNameZielQueb(UxString("Ueb"));
    rue->Zuordnen();
    EXPECT_EQ(rue->getZielQueb(), ueb);
    // The search respects upper and lower case.
    rue->setNameZielQueb(UxString("UEB"));
    rue->Zuordnen();
    EXPECT_EQ(rue->getZielQueb(), nullptr);
    // With the first match gone, the same name now finds the second one.
    delete ueb;
    ueb = nullptr;
    rue->setNameZielQueb(UxString("Ueb"));
    rue->Zuordnen();
    EXPECT_EQ(rue->getZielQueb(), zweiter);
    delete zweiter;
    EXPECT_EQ(rue->getZielQueb(), nullptr) << "a deleted target leaves no pointer behind";
}

TEST_F(NetworkRue, CsbMeansAndMixingRatio)
{
    auto* stoffe = new CStoffG(&model, UxString("Stoffe"));
    model.pStoffG = stoffe;
    CStoffG::SetzeAnzahlStoffe(&model, 2);
    // CSB is placed second on purpose for the check: a mean taken from slot 0 would use the wrong
    // pollutant.
    stoffe->setNameKonz(0, UxString("AFS"));
    stoffe->setNameKonz(1, UxString("CSB"));
    auto* quelle = new CQuelle(&model, "Q");
    quelle->setNameZiel(UxString("R1"));
    quelle->Zuordnen();
    rue->AddVorgaenger(quelle);
    Drossel(0.02);
    rue->InitSimulation();
    ab->anzahl = ueb->anzahl = 2;

    // Nothing spilled: the ratio has no value.
    Schritt(0.01, 0.005, 0.0);
    // The ratio is formed at the end of the run. Its divisor is the dry weather that spilled,
    // which is zero here.
    rue->SimEnde();
    EXPECT_DOUBLE_EQ(rue->getMischverh(), KEIN_WERT_DB);

    // A fresh start is needed so that the first run's volumes do not enter the second result.
    rue->InitSimulation();
    Schritt(0.1, 0.01, 0.0);
    rue->SimEnde();
    // At 0.1 the inflow reaches 5 Qdr: 0.021 goes on and 0.079 spills. The spill holds 0.01 -
    // 0.0021 = 0.0079 of dry weather, which gives a ratio of (0.079 - 0.0079) / 0.0079 = 9.
    const double ab_ = 0.02 + (0.1 - 0.02) * (0.02 * 1.05 - 0.02) / (0.08);
    const double twUeb = 0.01 - ab_ * 0.01 / 0.1;
    const double ueb_ = 0.1 - ab_;
    EXPECT_NEAR(rue->getMischverh(), (ueb_ - twUeb) / twUeb, 1e-9);
    // The source keeps no dry-weather sums: the mean has no value rather than a division by 0.
    EXPECT_DOUBLE_EQ(rue->getKzTW(), KEIN_WERT_DB);
    EXPECT_NEAR(rue->getSumTW(), 300 * 0.01, 1e-12);
    EXPECT_NEAR(rue->getSumRW(), 300 * 0.09, 1e-12);
    EXPECT_EQ(rue->bErgebnis, 1);
}

TEST_F(NetworkRue, CsvRecordKeepsTheThrottle)
{
    // The decimal character is a program-wide setting; the text comparison below relies on the
    // point.
    platform::SetDecimalChar('.');
    rue->iDrosselTyp = 2;
    rue->fX = 3.5;
    rue->fSpende = 0.02;
    rue->fQDrossel = 0.033;
    rue->fDrosselbeiwert = 1.2;
    rue->setGKK(10.0, 20.0);
    const std::string datei = Datei("rue.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        // This static flag requests the heading line that the first check looks for.
        CRegenueberlauf::bAusgabeKopf = 1;
        rue->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.rfind("REM_RUE;", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nRUE;R1;Ab;Ueb;0.033"), std::string::npos) << text;

    CTarveloObjekt anderes;
    CTWStub tw(&anderes, "TW", 0.01, 0.002);
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    // The first call moves to the heading, the second to the record.
    in.nextline();
    in.nextline();
    UxString typ;
    in >> typ;
    EXPECT_EQ(typ, "RUE");
    // The constructor continues behind the type word, which therefore has to be read beforehand.
    CRegenueberlauf r(&anderes, in, 0, 3.761);
    EXPECT_EQ(r.getName(), "R1");
    EXPECT_EQ(r.getNameZiel(), "Ab");
    EXPECT_EQ(r.getNameZielQueb(), "Ueb");
    EXPECT_DOUBLE_EQ(r.fQDrossel, 0.033);
    EXPECT_DOUBLE_EQ(r.fDrosselbeiwert, 1.2);
    EXPECT_DOUBLE_EQ(r.getGKKRechts(), 10.0);
    EXPECT_EQ(r.iDrosselTyp, 2);
    EXPECT_DOUBLE_EQ(r.fX, 3.5);
    EXPECT_DOUBLE_EQ(r.fSpende, 0.02);
    // A reload recomputes Qdr from what was written, not from defaults.
    r.AddVorgaenger(&tw);
    r.BerechneVolumenEtc();
    // The result is 0.037 and not the 0.033 from the file, because type 2 derives the flow from x.
    EXPECT_NEAR(r.fQDrossel, 3.5 * 0.01 + 0.002, 1e-12);
    EXPECT_TRUE(ui.Calls().empty());

    // A record of the original layout ends at the curve mode.
    Schreibe(datei, "RUE;R2;A;U;0.05;1.1;1;2;0\r\n");
    UxCSVInput alt(datei.c_str(), 0, 1, 0, 0, 0);
    alt.nextline();
    alt >> typ;
    CRegenueberlauf r2(&anderes, alt, 0, 3.761);
    EXPECT_DOUBLE_EQ(r2.fQDrossel, 0.05);
    // Without the later fields the throttle type keeps its default, while the flow from the record
    // is still taken over.
    EXPECT_EQ(r2.iDrosselTyp, 0);
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(NetworkRue, BrokenCsvRecordIsReported)
{
    const std::string datei = Datei("rue.csv");
    // The text stands where the throttle flow is expected.
    Schreibe(datei, "RUE;R2;A;U;keine Zahl;1.1;1;2;0\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    UxString typ;
    in >> typ;
    // The counter is static and may already have been raised, so the test looks at the difference.
    const int vorher = CObjekt::iAnzahlLeseFehler;
    ui.QueueMessageBoxAnswer(IDOK, "in Zeile 1");
    CRegenueberlauf r(&model, in, 0, 3.761);
    EXPECT_EQ(CObjekt::iAnzahlLeseFehler, vorher + 1) << "the file reader drops the record";
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(NetworkRue, ZuzerRecordsOfBothVersions)
{
    auto* senke = new CNirvana(&model, UxString("Senke"));
    // The outlet is registered as the model's single record of its class, which is where the
    // reader finds it when a target is given as the bracketed inflow of the treatment plant.
    model.SetzeEinzelsatz(senke);
    ASSERT_EQ(model.GetEinzelsatz("CNirvana"), senke);
    const std::string datei = Datei("zuzer.csv");
    // Version 5: name, targets, Qdr [l/s], f, place, curve flag.
    Schreibe(datei, "U5;[Zulauf Kl\xe4ranlage];[Fliessgewaesser];25;1.2;3;4;1\r\n"
                    "U6;A;B;1;2;3;4;5;t;1;2;3;4;5;t;7;8;0;0;1.3;40;0;0;1;1;2;3;4;5;6;0;1;0;0;0;0;0;0;0\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    CRegenueberlauf r5(&model, in, 1, 5.9);
    EXPECT_EQ(r5.getName(), "U5");
    // Both versions state the flow in l/s: 25 becomes 0.025 here and 40 becomes 0.04 in the next
    // record.
    EXPECT_DOUBLE_EQ(r5.fQDrossel, 0.025);
    EXPECT_DOUBLE_EQ(r5.fDrosselbeiwert, 1.2);
    EXPECT_EQ(r5.iKLAuto, 0) << "flag 1: the user's curve";
    EXPECT_EQ(r5.getNameKL(), "U5_KLAB");
    EXPECT_EQ(r5.getNameZiel(), "Senke");
    // The bracketed word is replaced by a readable name; unlike the outlet, no element of that
    // name exists in this model.
    EXPECT_EQ(r5.getNameZielQueb(), UxString("Flie\xdf") + "gew\xe4sser");
    EXPECT_EQ(r5.iReserviert2, 0);
    in.nextline();
    CRegenueberlauf r6(&model, in, 1, 6.0);
    EXPECT_EQ(r6.getName(), "U6");
    EXPECT_DOUBLE_EQ(r6.getGKKRechts(), 7.0);
    EXPECT_DOUBLE_EQ(r6.fDrosselbeiwert, 1.3);
    EXPECT_DOUBLE_EQ(r6.fQDrossel, 0.04);
    // The version 6 record carries the flow as a given value, so the throttle is type 1.
    EXPECT_EQ(r6.iDrosselTyp, 1);
    EXPECT_EQ(r6.iKLAuto, 1);
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(NetworkRue, ArchiveRoundTrip)
{
    Drossel(0.02);
    // Type and x are changed after the curve is built, so that the record holds values other than
    // the defaults. The throttle flow is not derived again and stays at 0.02.
    rue->iDrosselTyp = 2;
    rue->fX = 4.0;
    Schritt(0.1, 0.01, 0.0);
    rue->SimEnde();
    const auto bytes = Archiviere(*rue, 3.761);
    // This object has no model; what it reports afterwards comes from the archive.
    CRegenueberlauf r;
    LiesArchiv(r, bytes, 3.761);
    EXPECT_EQ(r.getNameZielQueb(), "Ueb");
    EXPECT_EQ(r.iDrosselTyp, 2);
    EXPECT_DOUBLE_EQ(r.fX, 4.0);
    EXPECT_DOUBLE_EQ(r.fQDrossel, 0.02);
    EXPECT_DOUBLE_EQ(r.getSumUeberlauf(), rue->getSumUeberlauf());
    EXPECT_DOUBLE_EQ(r.getMischverh(), rue->getMischverh());
    ASSERT_NE(r.GetRueBilanz(), nullptr);
    EXPECT_EQ(r.GetRueBilanz()->getAnzahlUeberlauf(), 1u);
    // Before 3.54 the throttle type, x and the reserve are not in the record.
    CRegenueberlauf alt;
    // Written and read as 3.54 itself, the record still lacks the type: the 2 set above comes back
    // as the default 0.
    LiesArchiv(alt, Archiviere(*rue, 3.54), 3.54);
    EXPECT_EQ(alt.iDrosselTyp, 0);
}

TEST_F(NetworkRue, DatabaseRecordByHost)
{
    rue->fQDrossel = 0.025;
    rue->fSpende = 0.012;
    for (int host : {6, 8, 4}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CDBFeldListe liste(2864, 67);
        CRegenueberlauf::ErzeugeDBFelder(&liste);
        const int ende = rue->SchreibeDBFelder(&liste, 0);
        // The writer returns its end position, so a field too many or too few would show.
        EXPECT_EQ(ende, liste.GetCount()) << "the writer ends with the list";
        // Looks a field up by name; list positions start at 1. An unknown name fails the test and
        // gives 0.0 instead of ending it.
        auto wert = [&](const char* name) {
            for (int i = 1; i <= liste.GetCount(); ++i)
                if (liste.GetFeld(i)->sName == name)
                    return liste.GetFeld(i)->fWert;
            ADD_FAILURE() << name;
            return 0.0;
        };
        // Flow and rate are stored a thousand times larger than in the model, in litres.
        EXPECT_DOUBLE_EQ(wert("Konst"), 25.0);
        EXPECT_DOUBLE_EQ(wert("Spende"), 12.0);
        // The overflow has no value for these fields and marks them as empty, which is different
        // from a true zero.
        for (const char* name : {"Nennwert", "Ueb Laenge", "KUeb hoehe", "spez Fla", "EStauDauer", "KUebDauer"})
            EXPECT_DOUBLE_EQ(wert(name), KEIN_WERT_DB) << name;
        // A structure that has not run: no rate, no daily means without a period.
        EXPECT_DOUBLE_EQ(wert("e0"), KEIN_WERT_DB);
        EXPECT_DOUBLE_EQ(wert("Ueblauf"), 0.0);
        EXPECT_DOUBLE_EQ(wert("Mischverh"), 0.0);
        bool fbilanz = false;
        for (int i = 1; i <= liste.GetCount(); ++i)
            if (liste.GetFeld(i)->sName == "Untertabelle_FBILANZ")
                fbilanz = true;
        // Host 6 has no sub-table for loads, so its list is shorter.
        EXPECT_EQ(fbilanz, host != 6);
        // For one host the type word is replaced by the divider's, to show that reading it leaves
        // the class name alone.
        if (host == 4)
            for (int i = 1; i <= liste.GetCount(); ++i)
                if (liste.GetFeld(i)->nNameID == 1122u || liste.GetFeld(i)->sName == "Typ")
                    liste.GetFeld(i)->sWert = "VERZW";
        CRegenueberlauf r(&model, UxString("Kopie"));
        // Reading must end where writing did, or the following element would start at the wrong
        // field.
        EXPECT_EQ(r.LeseDBFelder(&liste, 0), ende);
        EXPECT_DOUBLE_EQ(r.fQDrossel, 0.025);
        EXPECT_DOUBLE_EQ(r.fSpende, 0.012);
        EXPECT_EQ(r.getName(), "R1");
        EXPECT_EQ(r.getNameZielQueb(), "Ueb");
        EXPECT_EQ(r.getTypName(), "RUE") << "the record's type word does not change the class";
    }
}

} // namespace

namespace {

TEST_F(NetworkRue, TablesBeforeAndAfterARun)
{
    CRegenueberlauf::InitTabellen();
    CListenInfo* info = CRegenueberlauf::pListenInfo;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetAnzahlTabellen(), 7);
    // The two load tables have a name column and three columns for each of 24 pollutants: 1 + 3 *
    // 24 = 73.
    const int spalten[7] = {5, 5, 8, 14, 73, 73, 12};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(info->GetTabellenInfo(t)->GetSpalten(), spalten[t]) << t;
    EXPECT_EQ(rue->GetEinzelAnzeige(6), 1);
    EXPECT_EQ(rue->GetEinzelAnzeige(3), 0);

    Drossel(0.02);
    // The throttle flow of 0.02 m³/s is shown in l/s.
    EXPECT_EQ(rue->GetTabellenText(0, 4), UxString("  20.00"));
    EXPECT_EQ(rue->GetTabellenText(0, 2), "Ueb");
    // Before a run: names and areas, then the not-computed text.
    EXPECT_EQ(rue->GetTabellenText(2, 3), "n. b.");
    EXPECT_EQ(rue->GetTabellenText(3, 2), "n. b.");
    EXPECT_EQ(rue->GetTabellenText(3, 0), "R1");

    auto* allgemein = new CAllgemein(&model, UxString("Allg"));
    model.pAllgemein = allgemein;
    // Equal begin and end dates count as a period of one day, which the daily mean below divides
    // by.
    allgemein->datBeginn = UxDate(1, 1, 2001);
    allgemein->datEnde = UxDate(1, 1, 2001);
    rue->InitSimulation();
    Schritt(0.06, 0.006, 0.002);
    // A step without inflow closes the event before the run ends.
    Schritt(0.0);
    rue->SimEnde();
    EXPECT_EQ(rue->GetTabellenText(2, 3), UxString("    1"));
    // 0.6 m³ of extraneous water in one day: 0.006944 l/s.
    EXPECT_EQ(rue->GetTabellenText(2, 5), UxString("   0.01"));
    // The spilled volume is 300 * 0.0395 = 11.85 m³, which is 65.83 percent of the 18 m³ that came
    // in.
    EXPECT_EQ(rue->GetTabellenText(3, 7), UxString("  11.85"));
    EXPECT_EQ(rue->GetTabellenText(3, 8), UxString("  65.83"));
    // The mixing ratio: 0.00395 of the spilled 0.0395 is dry weather, so (0.0395 - 0.00395) /
    // 0.00395 = 9.
    EXPECT_EQ(rue->GetTabellenText(2, 4), UxString("   9.00"));

    // Load columns follow the model's pollutants: one pollutant hides slots 2 to 24.
    model.iAnzStoffe = 1;
    rue->InitAnzeige(4, &model);
    CTabellenInfo* fracht = info->GetTabellenInfo(4);
    // Columns 1 to 3 belong to the first pollutant and column 4 begins the second.
    EXPECT_EQ(fracht->Feld(1).bAnzeigen, 1);
    EXPECT_EQ(fracht->Feld(3).bAnzeigen, 1);
    EXPECT_EQ(fracht->Feld(4).bAnzeigen, 0);
    EXPECT_EQ(fracht->Feld(72).bAnzeigen, 0);
    // At the full number of pollutants even the last column, 3 * 24 = 72, is shown.
    model.iAnzStoffe = 24;
    rue->InitAnzeige(5, &model);
    EXPECT_EQ(info->GetTabellenInfo(5)->Feld(72).bAnzeigen, 1);
}

} // namespace

namespace {

// Reports the dry-weather and rain volumes and loads of its catchment at the end of a run.
class CHerkunft : public CAbfluss {
public:
    CHerkunft(CTarveloObjekt* m) : CAbfluss(m, UxString("Herkunft")) {}
    double getSumQzuTW() override { return 600.0; }
    double getSumQzuRW() override { return rw; }
    // Adds to the caller's array and does not overwrite it, as several upstream elements may
    // contribute. Slot 1 holds the CSB load of the test; the small values elsewhere would reveal a
    // wrong index.
    void getSumFQzuTW(double* f, int i) override { f[i] += i == 1 ? 240.0 : 1.0; }
    void getSumFQzuRW(double* f, int i) override { f[i] += i == 1 ? 30.0 : 2.0; }
    double rw = 300.0;
};

TEST_F(NetworkRue, CsbMeansOfTheDryWeatherAndRainInflow)
{
    auto* stoffe = new CStoffG(&model, UxString("Stoffe"));
    model.pStoffG = stoffe;
    CStoffG::SetzeAnzahlStoffe(&model, 2);
    stoffe->setNameKonz(0, UxString("AFS"));
    stoffe->setNameKonz(1, UxString("CSB"));
    CHerkunft herkunft(&model);
    // The overflow refers to an object on the test's stack, so the connection is removed again at
    // the end, before that object is destroyed.
    rue->AddVorgaenger(&herkunft);
    Drossel(0.02);
    rue->InitSimulation();
    Schritt(0.1, 0.01, 0.0);
    rue->SimEnde();
    // 240 kg in 600 m³ and 30 kg in 300 m³, kept in kg/m³ and written as mg/l.
    EXPECT_NEAR(rue->getKzTW(), 0.4, 1e-12);
    EXPECT_NEAR(rue->getKzRW(), 0.1, 1e-12);
    CDBFeldListe liste(2864, 67);
    CRegenueberlauf::ErzeugeDBFelder(&liste);
    rue->SchreibeDBFelder(&liste, 0);
    const CDBFeldInfo* kz = nullptr;
    for (int i = 1; i <= liste.GetCount(); ++i)
        if (liste.GetFeld(i)->sName == "KzTW_F,1")
            kz = liste.GetFeld(i);
    // The pointer stays null if the list has no such field, and the value must not be read then.
    ASSERT_NE(kz, nullptr);
    EXPECT_NEAR(kz->fWert, 400.0, 1e-9);
    // The structure's own volumes replace the upstream sums for its tables.
    EXPECT_NEAR(rue->getSumTW(), 300 * 0.01, 1e-12);

    // No rain upstream: no mean instead of a division by zero.
    herkunft.rw = 0.0;
    // The second run repeats the first with the rain volume removed, so the dry-weather mean must
    // come out unchanged.
    rue->InitSimulation();
    Schritt(0.1, 0.01, 0.0);
    rue->SimEnde();
    EXPECT_DOUBLE_EQ(rue->getKzRW(), KEIN_WERT_DB);
    EXPECT_NEAR(rue->getKzTW(), 0.4, 1e-12);
    rue->RemoveVorgaenger(&herkunft);
}

} // namespace

// The rainwater-use cistern: set-up and links, its data check, sizing, curves, the step with
// its balance events, and the cost comparison.
#include "../infiltration/BeckenTestSupport.h"

#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Kennlinie.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Teich.h"
#include "platform/Clock.h"
#include "tests/common/LaufDateiBedingungen.h"

#include <cmath>
#include <memory>

namespace {

// Tests here may replace the clock and the simulation period reader, both of which live outside
// the fixture. TearDown puts them back so that the next test does not run with a leftover
// function.
class RetentionZisterne : public BeckenTest {
protected:
    void SetUp() override
    {
        BeckenTest::SetUp();
        CBecken::iAnzStoffeDatei = 0;
    }
    void TearDown() override
    {
        platform::SetClock(nullptr);
        CBilanz::SetSimZeitraumLeser(nullptr);
        BeckenTest::TearDown();
    }
    std::unique_ptr<CBrauchwasserSpeicher> Neu(const char* name = "Z")
    {
        auto z = std::make_unique<CBrauchwasserSpeicher>(&model, UxString(name));
        // The shape is chosen before Neu() runs, so the new cistern gets its derived values, such
        // as the volume of 4 m³, from the rectangular form.
        z->iForm = ZISTERNE_KUBISCH;
        z->Neu();
        return z;
    }
    // Yield E from the connected area: 1000 mm/a x psi 1 x a ha.
    static void Ertrag(CBrauchwasserSpeicher& z, double E)
    {
        z.fNJahr = 1000.0;
        z.fPsiM = 1.0;
        // 1000 mm a year is a depth of 1 m, and a hectare has 10000 m². For E = 100 the area is
        // 0.01 ha, or 100 m², which yields 100 m³ a year.
        z.setFlaeche(E / 10000.0);
        // Half the plain area: a yield of E/2 would reveal that the wrong area was used.
        z.setFlaecheRed(E / 20000.0); // a reduced area must not enter the yield
    }
    // The count covers the whole test so far, so callers take the difference between before and
    // after a call.
    int MeldungenIst() { return static_cast<int>(ui.CallsOf(platform::UiCall::Kind::MessageBox).size()); }
};

UINT FehlerText(CBrauchwasserSpeicher& z, std::string& text)
{
    // Turns the exception into a return value, so that one test can go through several faults in a
    // row. The text is written when an error is caught; after a passed check it still holds the
    // previous message.
    try {
        z.CheckData(7);
    } catch (CFehler& f) {
        text = f.getText().c_str();
        return f.getTyp();
    }
    // 99 stands for a check that threw nothing.
    return 99;
}

} // namespace

TEST_F(RetentionZisterne, NewCisternOwnsADetachedWithdrawalAndABalance)
{
    auto z = Neu();
    EXPECT_EQ(z->isTypeOf(), 8510);
    EXPECT_EQ(z->GetImageID(), 133);
    EXPECT_EQ(std::string(z->getTypName().c_str()), "ZISTERNE");
    ASSERT_NE(z->GetEntnahme(), nullptr);
    EXPECT_EQ(std::string(z->GetEntnahme()->getName().c_str()), "Entnahme_Z");
    EXPECT_EQ(model.EntnahmeListe->find("Entnahme_Z"), nullptr);
    EXPECT_EQ(model.BrauchwasserSpeicherListe->find("Z"), z.get());
    ASSERT_NE(z->GetBilanz(), nullptr);
    EXPECT_EQ(z->GetBilanz()->getMaxAnzahlUeberlaufEreignisse(), model.iMaxAnzahlEreignisse);
    EXPECT_DOUBLE_EQ(z->fInvZist, 4000.0);
    // -99 marks a cistern that has not paid for itself; the cost comparison below returns the same
    // value when no such year is found.
    EXPECT_DOUBLE_EQ(z->fAmZeit, -99.0);
    EXPECT_DOUBLE_EQ(z->getProzQab(), 12.0);
    EXPECT_DOUBLE_EQ(z->getProzVers(), 88.0);
    EXPECT_DOUBLE_EQ(z->fTiefe, 2.0);
    // Rectangular 2 x 1 m, 2 m deep: 4 m³ up to the overflow.
    EXPECT_DOUBLE_EQ(z->getVolumen(), 4.0);
    EXPECT_DOUBLE_EQ(z->fSpeicherVolumen, 4.0);
    // Destroying the cistern also takes it off the model's list, so no dangling pointer is left
    // there.
    z.reset();
    EXPECT_EQ(model.BrauchwasserSpeicherListe->find("Z"), nullptr);

    // Inserted into a model again, the record is registered there.
    CBrauchwasserSpeicher leer;
    leer.EinfuegeInListe(&model);
    ASSERT_NE(leer.GetEntnahme(), nullptr);
    leer.LoescheAusListe();
}

TEST_F(RetentionZisterne, TargetsPatternAndCopies)
{
    auto z = Neu();
    auto* gang = new CGanglinie(&model, UxString("H"), 0, 0);
    z->strNameGang = "H";
    z->bGang = 1;
    // Zuordnen turns names into pointers. It finds the pattern by name because the constructor
    // above has entered it in the model.
    z->Zuordnen();
    EXPECT_EQ(z->pGang, gang);
    // The detached withdrawal record's garden pattern is resolved with the cistern.
    z->GetEntnahme()->sNameGangGarten = "H";
    z->Zuordnen();
    EXPECT_EQ(z->GetEntnahme()->pGangGarten, gang);
    // A name that no longer matches drops the link.
    z->strNameGang = "weg";
    z->Zuordnen();
    EXPECT_EQ(z->pGang, nullptr);
    z->pGang = gang;
    z->hasGang(1);
    EXPECT_EQ(z->pGang, gang);
    // Switching the pattern off clears flag, pointer and name together. A name left behind would
    // let the next Zuordnen restore the link.
    z->hasGang(0);
    EXPECT_EQ(z->bGang, 0);
    EXPECT_EQ(z->pGang, nullptr);
    EXPECT_TRUE(z->strNameGang.IsEmpty());

    // Host 6: the one drawn link is also the overflow; elsewhere the outflow is the outlet.
    auto* ziel = new CTeich(&model, UxString("T"));
    z->setNameZiel("T");
    z->Zuordnen();
    EXPECT_EQ(z->getZielQueb(), ziel);
    iCallingProgramm_g = 1;
    // The outlet object is created before the second cistern, which picks it up as its outflow
    // while being set up.
    auto* nirvana = new CNirvana(&model);
    auto z2 = Neu("Z2");
    EXPECT_EQ(z2->getAbfluss(), nirvana);

    // A copy of a cistern without a withdrawal record gets an empty one.
    delete z->pEntnahme;
    z->pEntnahme = nullptr;
    z->fInvZist = 1234.0;
    CBrauchwasserSpeicher kopie(&model, z.get());
    ASSERT_NE(kopie.GetEntnahme(), nullptr);
    EXPECT_DOUBLE_EQ(kopie.fInvZist, 1234.0);
    // Another class changes nothing.
    CTeich teich(&model, UxString("T2"));
    kopie.fNJahr = 777.0;
    // Copying from a pond must leave the cistern as it is; the 777 set just before would show any
    // change.
    kopie.Kopiere(&teich);
    EXPECT_DOUBLE_EQ(kopie.fNJahr, 777.0);
    // The target has no withdrawal record at this point, so the copy has to create one instead of
    // writing through a null pointer.
    z->Kopiere(&kopie);
    ASSERT_NE(z->GetEntnahme(), nullptr);
    EXPECT_DOUBLE_EQ(z->fNJahr, 777.0);
}

TEST_F(RetentionZisterne, DataCheckInOrder)
{
    auto z = Neu();
    auto* ziel = new CTeich(&model, UxString("T"));
    // Both targets are set first, so the check gets past the links and on to the patterns.
    z->setZielQueb(ziel);
    z->setZiel(ziel);
    std::string text;
    // No pattern asked for: the check goes on to the garden pattern.
    EXPECT_EQ(FehlerText(*z, text), FEHLER_WARNUNG);
    EXPECT_NE(text.find("Gartenbew"), std::string::npos) << text;
    // With the household pattern requested but not linked, its warning comes before the garden
    // one, although both patterns are missing.
    z->bGang = 1;
    EXPECT_EQ(FehlerText(*z, text), FEHLER_WARNUNG);
    EXPECT_NE(text.find("Haushaltentnahme"), std::string::npos) << text;
    z->bGang = 0;
    z->GetEntnahme()->pGangGarten = new CGanglinie(&model, UxString("G"), 0, 0);
    EXPECT_EQ(FehlerText(*z, text), 99u);
    delete z->pEntnahme;
    // A missing withdrawal record is a model error, not a warning, and the check reports it
    // without looking into the record.
    z->pEntnahme = nullptr;
    EXPECT_EQ(FehlerText(*z, text), FEHLER_MODELL);
    EXPECT_NE(text.find("Entnahmeobjekt"), std::string::npos) << text;
}

TEST_F(RetentionZisterne, SizingBandsByYieldOverDemand)
{
    auto z = Neu();
    const double E = 100.0;
    Ertrag(*z, E);
    struct Fall {
        double r;
        double anteil;
        int meldung;
    };
    // The share of the yield is 0 with a message below 0.5, 3 percent up to 0.8, then rises to 5
    // percent at 0.95, holds to 1.05 and falls back to 3 percent at 1.2. The slope 0.133333 is
    // 0.02 over 0.15; at 0.9 it gives 0.0433333, so 4.33333 m³ for a yield of 100.
    const Fall faelle[] = {
        {0.4999, 0.0, 1}, {0.5, 0.03, 0}, {0.79, 0.03, 0}, {0.8, 0.03, 0},
        {0.9, 0.1 * 0.133333 + 0.03, 0}, {0.94, 0.14 * 0.133333 + 0.03, 0}, {0.95, 0.05, 0}, {1.0, 0.05, 0},
        {1.05, 0.05, 0}, {1.1, 0.05 - 0.05 * 0.133333, 0}, {1.2, 0.03, 0}, {2.0, 0.03, 0},
    };
    for (const Fall& f : faelle) {
        // The demand is worked back from the wanted ratio: 0.5 means 200 m³ of demand against 100
        // m³ of yield.
        z->GetEntnahme()->fBedarfRW = E / f.r;
        const int vorher = MeldungenIst();
        // The cistern is named, as the other facilities' design messages name theirs.
        if (f.meldung)
            ui.QueueMessageBoxAnswer(IDOK, "Zisterne Z: Der RW-Ertrag ist zu gering!");
        z->Vordimensionierung();
        EXPECT_NEAR(z->fVolumenErf, f.anteil * E, 1e-9) << "r = " << f.r;
        EXPECT_EQ(MeldungenIst() - vorher, f.meldung) << "r = " << f.r;
        EXPECT_EQ(z->bVordimGueltig, 1);
    }
    // 1.05 exactly starts the falling ramp at 0.05; the bound belongs to the band above.
    EXPECT_DOUBLE_EQ(z->fErtrag, E) << "the yield takes psi on the plain area";
    // No demand must not end in a division by zero: the volume is 0 and no message appears.
    z->GetEntnahme()->fBedarfRW = 0.0;
    const int vorher = MeldungenIst();
    z->Vordimensionierung();
    EXPECT_DOUBLE_EQ(z->fVolumenErf, 0.0);
    EXPECT_EQ(MeldungenIst(), vorher);
    // A negative demand gives a ratio of -10, which falls into the lowest band, so the message
    // does come.
    z->GetEntnahme()->fBedarfRW = -10.0;
    ui.QueueMessageBoxAnswer(IDOK, "RW-Ertrag ist zu gering");
    z->Vordimensionierung();
    EXPECT_DOUBLE_EQ(z->fVolumenErf, 0.0);
    EXPECT_EQ(MeldungenIst(), vorher + 1);
    // The derived values keep the same yield.
    z->BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(z->fErtrag, E);
}

TEST_F(RetentionZisterne, SolvingADimensionAndKeepingItWhenTheSolveFails)
{
    auto z = Neu();
    // The box is 2 long, 1 wide and 2 deep. Solving for 8 m³ gives length 4, width 2 or depth 4,
    // and for a round tank of the same depth a diameter of about 2.257. An unknown selector
    // returns -1.
    z->fVolumenBem = 8.0;
    z->fVolumen2 = 16.0;
    EXPECT_DOUBLE_EQ(z->WertAnpassen(0), 8.0 / 1.0 / 2.0);
    EXPECT_DOUBLE_EQ(z->WertAnpassen(1), 8.0 / 2.0 / 2.0);
    EXPECT_DOUBLE_EQ(z->WertAnpassen(2), 8.0 / 1.0 / 2.0);
    EXPECT_NEAR(z->WertAnpassen(3), 2.0 * std::sqrt(8.0 / 2.0 / M_PI), 1e-12);
    EXPECT_DOUBLE_EQ(z->WertAnpassen(4), -1.0);
    // The second variant solves for fVolumen2 instead: 16 / 2 / 2 = 4 for the width.
    EXPECT_DOUBLE_EQ(z->WertAnpassen2(1), 4.0);
    z->iForm = 0;
    z->fDurchmesser = 2.0;
    // With shape 0 the base is a circle: 8 m³ over a diameter of 2 needs a depth of about 2.546.
    EXPECT_NEAR(z->WertAnpassen(2), 8.0 / 4.0 / M_PI * 4.0, 1e-12);
    z->iForm = ZISTERNE_KUBISCH;
    // The form with two arguments stores the solved value and updates the volume, while the calls
    // above merely return it.
    z->WertAnpassen(0, 0);
    EXPECT_DOUBLE_EQ(z->fLaenge, 4.0);
    EXPECT_DOUBLE_EQ(z->getVolumen(), 8.0);
    // A zero width would make the length infinite: it stays.
    z->fBreite = 0.0;
    z->WertAnpassen(0, 0);
    EXPECT_DOUBLE_EQ(z->fLaenge, 4.0);
    // A design volume of 0 would solve to a length of 0, which is refused like the infinite one.
    z->fVolumenBem = 0.0;
    z->fBreite = 1.0;
    z->WertAnpassen(0, 0);
    EXPECT_DOUBLE_EQ(z->fLaenge, 4.0);
}

TEST_F(RetentionZisterne, OverflowCurveAtAndBelowTheDepth)
{
    auto z = Neu();
    z->setFlaeche(0.2);
    z->KennlinienAufbauen();
    CKennlinie* k = z->getKennlinieQueb();
    // The point count is asserted before points 1 and 2 are read.
    ASSERT_EQ(k->getAnzahlKennlPunkte(), 3);
    EXPECT_DOUBLE_EQ(k->getXWert(1), 2.0);
    // With the overflow at the full depth of 2.0 there is no room below the rim, so the last point
    // lies 0.1 above it. With an overflow at 1.5 the curve ends at the depth itself.
    EXPECT_DOUBLE_EQ(k->getXWert(2), 2.1);
    EXPECT_DOUBLE_EQ(k->getYWert(2), 0.2);
    z->fUeberlaufhoehe = 1.5;
    z->KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(k->getXWert(1), 1.5);
    EXPECT_DOUBLE_EQ(k->getXWert(2), 2.0);
    // The volume curve still ends at the full 4 m³; lowering the overflow does not cut it to 3 m³.
    EXPECT_DOUBLE_EQ(z->getKennlinieVolumen()->getYWert(1), 4.0);
    EXPECT_DOUBLE_EQ(z->getKennlinieQab()->getYWert(1), 0.0);
}

TEST_F(RetentionZisterne, StepsGiveOverflowAndEmptyingEvents)
{
    CBilanz::SetSimZeitraumLeser([](CTarveloObjekt*, UxDate& b, UxDate& e) {
        b = UxDate(1, 1, 2000);
        e = UxDate(31, 12, 2000);
        return true;
    });
    auto z = Neu();
    auto* ziel = new CTeich(&model, UxString("T"));
    z->setZielQueb(ziel);
    auto* ablauf = new CTeich(&model, UxString("A"));
    z->setZiel(ablauf);
    z->setFlaeche(0.1);
    CEntnahme* e = z->GetEntnahme();
    e->bAuto = 0;
    // A day has 288 steps of 5 minutes, so 864 litres a day make 3 litres a step.
    e->fEntnahmeHaushalt = 864.0; // 0.003 m³ per 5 minutes
    e->fEntnahmeGarten = 0.0;
    z->KennlinienAufbauen();
    z->LoescheErgebnisseLZS();
    model.datAktuell.set(1, 6, 2000);
    model.zeitAktuell.set(10, 0, 0, 0);
    // Curves, cleared results and the model's date and time are in place before the simulation is
    // initialised, so the run starts from a known state at 10:00.
    z->InitSimulation();
    // The inflow is set before the step and the clock moves on afterwards, so the balance sees the
    // step at its starting time.
    auto schritt = [&](double qzu) {
        z->setQzu(qzu);
        z->Abfluss();
        model.zeitAktuell.set(10, model.zeitAktuell.minute() + 5, 0, 0);
    };
    schritt(0.0); // empty: all from drinking water
    EXPECT_NEAR(z->getTWZugabe(), 0.003, 1e-15);
    EXPECT_EQ(z->GetBilanz()->getEntleerungStatus(), 1);
    // 0.01 m³/s over 300 s brings 3 m³, which fits into the 4 m³ tank and ends the emptying event.
    // The same inflow again exceeds the capacity and starts the overflow.
    schritt(0.01);
    EXPECT_EQ(z->GetBilanz()->getEntleerungStatus(), 0);
    EXPECT_DOUBLE_EQ(z->getTWZugabe(), 0.0);
    schritt(0.01);
    EXPECT_GT(z->getQueb(), 0.0);
    EXPECT_EQ(z->GetBilanz()->getUeberlaufStatus(), 1);
    // Dry steps let the overflow end within the run, so its status returns to 0 before SimEnde.
    for (int i = 0; i < 3; ++i)
        schritt(0.0);
    EXPECT_EQ(z->GetBilanz()->getUeberlaufStatus(), 0);
    model.fSimJahre = 1.0;
    z->SimEnde();
    CBrauchwasserBilanz* b = z->GetBilanz();
    ASSERT_EQ(b->GetUeberlaufListe()->GetCount(), 1);
    ASSERT_EQ(b->GetEntleerungListe()->GetCount(), 1);
    EXPECT_EQ(b->GetUeberlaufListe()->GetHead()->GetImage(), EREIGNIS_IMAGE_UEBERLAUF);
    EXPECT_EQ(b->GetEntleerungListe()->GetHead()->GetImage(), EREIGNIS_IMAGE_ENTLEERUNG);
    EXPECT_NEAR(z->getSumTWZugabe(), 0.003, 1e-15);
    // Six steps were run, but the first found the tank empty, so five withdrawals of 0.003 came
    // from the cistern.
    EXPECT_NEAR(z->getSumEntnahme(), 5 * 0.003, 1e-12);
    EXPECT_NEAR(z->getFehlerAbs(), 0.0, 1e-9);
    EXPECT_GT(ziel->getQzu(), 0.0) << "the overflow goes on";
    EXPECT_DOUBLE_EQ(ablauf->getQzu(), 0.0) << "the withdrawn water leaves the model";
    // With a period of one year the yearly means equal the sums: 0.018 m³ used less 0.015 m³ saved
    // leaves the 0.003 m³ of drinking water.
    EXPECT_NEAR(z->fWbrauch - z->fTWEinsp, z->getSumTWZugabe(), 1e-12);
    EXPECT_DOUBLE_EQ(z->getSumAblauf(), 0.0);
    // One year's record holding the run's totals.
    ASSERT_EQ(b->GetJahresAusgabeListe()->GetCount(), 1);
    auto* jahr = static_cast<CJahresAusgabe*>(b->GetJahresAusgabeListe()->GetHead());
    EXPECT_DOUBLE_EQ(jahr->fSumZulauf, z->getSumZulauf());
    EXPECT_DOUBLE_EQ(jahr->fSumTWZugabe, z->getSumTWZugabe());
    EXPECT_EQ(jahr->GetDatumBeginn().month(), 6);

    // Without a known period there are no yearly means, and no NaN.
    model.fSimJahre = 0.0;
    z->SimEnde();
    EXPECT_DOUBLE_EQ(z->fTWEinsp, 0.0);
    EXPECT_DOUBLE_EQ(z->fWbrauch, 0.0);
}

TEST_F(RetentionZisterne, CostComparisonWithAFixedClock)
{
    // The amortisation year counts from the current year, so the clock is held at 2030 to make the
    // expected years fixed numbers.
    platform::SetClock([] {
        platform::LocalTime t;
        t.year = 2030;
        return t;
    });
    auto z = Neu();
    std::vector<double> s1(50), s0(50);
    // The first series receives the running costs of the cistern, the second those of supply by
    // drinking water alone.
    double* reihen[2] = {s1.data(), s0.data()};
    // No price escalation and no interest: the yearly costs are the plain sums.
    z->fTWPst = 0.0;
    z->fZins = 0.0;
    z->fWbrauch = 100.0;
    z->fTWEinsp = 80.0;
    z->Rechnung(1, reihen, 50);
    // 100 used less 80 saved leaves 20 m³ at 2.5, so 50, plus the yearly amounts of 50 and 100:
    // 200 in all.
    const double C1 = 20.0 * 2.5 + 50.0 + 100.0;
    for (int k = 1; k < 50; ++k) {
        // The technical part is replaced every 12 years, which adds 1000 in years 12, 24, 36 and
        // 48 of the series.
        const bool technik = k % 12 == 0;
        EXPECT_NEAR(s1[k] - s1[k - 1], C1 + (technik ? 1000.0 : 0.0), 1e-9) << "year " << k;
    }
    EXPECT_NEAR(s1[0], C1 + 5000.0, 1e-9);
    // 200 a year against 250: 50 k never overtakes 5000 plus the reinvestments.
    EXPECT_DOUBLE_EQ(z->fAmZeit, -99.0);
    z->fWbrauch = 200.0;
    z->fTWEinsp = 200.0;
    z->Rechnung(1, reihen, 50);
    // Cistern 150 a year, water only 500: 350 (k + 1) > 5000 + 1000 (k >= 12) first at k = 17.
    EXPECT_DOUBLE_EQ(z->fAmZeit, 2047.0);
    EXPECT_NEAR(z->fPKBTW, 500.0 * 50, 1e-9);

    // 400 a year apart: at k = 14 both sums are 6000 + ..., equal, which is no amortisation.
    z->fTWPreis = 2.75;
    z->Rechnung(1, reihen, 50);
    // Both sums are 8250 here: 550 x 15 against 150 x 15 + 6000. The comparison is strict, so the
    // result is one year later, k = 15.
    EXPECT_DOUBLE_EQ(s0[14], s1[14]);
    EXPECT_DOUBLE_EQ(z->fAmZeit, 2045.0);

    // A period of 0 computes nothing; a service life of 0 gives no NaN; short series are refused.
    z->fInvZeit = 0.0;
    // A null series is allowed when the first argument is 0. The results of the previous call must
    // be reset, not left standing.
    z->Rechnung(0, nullptr);
    EXPECT_DOUBLE_EQ(z->fPKBZist, 0.0);
    EXPECT_DOUBLE_EQ(z->fAmZeit, -99.0);
    z->fInvZeit = 50.0;
    z->fNDTech = 0.0;
    z->Rechnung(0, nullptr);
    EXPECT_TRUE(std::isfinite(z->fPKBZist));
    // The fill value of -1 shows whether the refused call wrote anything: ten places are too few
    // for a period of 50 years.
    s1.assign(50, -1.0);
    z->Rechnung(1, reihen, 10);
    EXPECT_DOUBLE_EQ(s1[0], -1.0);
    EXPECT_DOUBLE_EQ(z->fPKBZist, 0.0);

    // Defaults with no water: never amortised.
    CBrauchwasserSpeicher d(&model, UxString("D"));
    d.Rechnung(0, nullptr);
    EXPECT_DOUBLE_EQ(d.fAmZeit, -99.0);
    EXPECT_DOUBLE_EQ(d.fPKBTW, 0.0);
}

TEST_F(RetentionZisterne, ATraceThatCannotBeWrittenLeavesTheOldOneAndSaysWhy)
{
    SetzeAusgabeOrdner(dir.string());
    model.iSchritteProTag = 2;
    auto z = Neu();
    // The cistern serves as its own overflow target, which spares the test a second object.
    z->setZielQueb(z.get());
    z->bTrace = 1;
    z->iTraceIntervall = 1;
    z->dateiTrace = UxFilename("trace.txt");
    z->KennlinienAufbauen();
    testhilfe::PruefeLaufDatei(dir, dir / "trace.txt", "trace.txt", [&] {
        z->InitSimulation();
        model.datAktuell.set(1, 1, 2001);
        for (int tag = 0; tag < 3; ++tag) {
            for (int s = 0; s < 2; ++s) {
                model.iIntervallNr = s;
                z->Abfluss();
            }
            model.datAktuell = model.datAktuell + 1;
        }
        z->SimEnde();
    });
}

TEST_F(RetentionZisterne, TraceLinesByDayIntervalInsideTheOutputFolder)
{
    SetzeAusgabeOrdner(dir.string());
    model.iSchritteProTag = 2;
    // Over 14 days an interval of 1 gives 14 lines and an interval of 7 gives 2, plus the heading
    // in both cases.
    for (int intervall : {1, 7}) {
        auto z = Neu();
        z->setZielQueb(z.get());
        z->bTrace = 1;
        z->iTraceIntervall = intervall;
        // The refusal comes from InitSimulation, not from setting the name. The cistern stays
        // usable, and the same object is initialised again with a plain name.
        z->dateiTrace = UxFilename("../weg/trace.txt");
        EXPECT_THROW(z->InitSimulation(), CFehler) << "a name leaving the folder is refused";
        z->dateiTrace = UxFilename("trace.txt");
        z->KennlinienAufbauen();
        z->InitSimulation();
        model.datAktuell.set(1, 1, 2001);
        for (int tag = 0; tag < 14; ++tag) {
            for (int s = 0; s < 2; ++s) {
                // Two steps make a day here, so the interval number runs from 0 to 1 before the
                // date moves on.
                model.iIntervallNr = s;
                z->Abfluss();
            }
            model.datAktuell = model.datAktuell + 1;
        }
        // The run is ended before the file is read back.
        z->SimEnde();
        const auto zeilen = Zeilen(Lies(dir / "trace.txt"));
        ASSERT_EQ(zeilen.size(), intervall == 1 ? 15u : 3u) << intervall;
        EXPECT_EQ(zeilen[0], "Datum   SumeQzu, SummeQueb,  SummeVerbrauch   SummeTWZugabe");
        // With an interval of 7 the first line is written on the seventh day, not on the first.
        const std::string erste = intervall == 1 ? "01.01.2001" : "07.01.2001";
        EXPECT_EQ(zeilen[1].rfind(erste, 0), 0u) << zeilen[1];
    }
    // The output folder is a setting outside the fixture and would otherwise still point at this
    // test's directory.
    SetzeAusgabeOrdner("");
}

TEST_F(RetentionZisterne, OptimisationRaisesTheCapacityOfTheVolumeCurve)
{
    auto z = Neu();
    z->KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(z->getKennlinieVolumen()->getYWert(1), 4.0);
    z->bOptimierung = 1;
    z->fOptLauf = 1.0;
    z->fOptParTWE = 25.0;
    // The capacity rises by 25 percent for the first run: 4 x 1.25 = 5.
    z->BerechneVolumenKennlinie();
    EXPECT_DOUBLE_EQ(z->getKennlinieVolumen()->getYWert(1), 5.0);
    // The next rise builds on the raised value: 5 x 1.25 = 6.25, where a share of the original 4
    // m³ would give 6.
    z->AddVol();
    EXPECT_DOUBLE_EQ(z->getKennlinieVolumen()->getYWert(1), 6.25);
    // Outside a series the curve follows the geometry again.
    z->bOptimierung = 0;
    z->BerechneVolumenKennlinie();
    EXPECT_DOUBLE_EQ(z->getKennlinieVolumen()->getYWert(1), 4.0);
}

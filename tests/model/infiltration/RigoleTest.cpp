// The trench: defaults and storage coefficient, fill bodies, pipes, curves, the three-outlet
// step with its loads, the design after DWA-A 138, planning hints, records and drawing.
#include "BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "map/Kartavo.h"
#include "model/catchment/Grundwasser.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/InfiltrationTabellen.h"
#include "model/infiltration/Rigole.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/File.h"
#include "platform/MapControl.h"
#include "platform/MoData.h"

#include <cmath>

namespace {

using InfiltrationRigole = BeckenTest;

// The cut at 15 digits leaves an error of about 3e-15, far below the 1e-12 tolerances of the
// expected values built from it.
constexpr double kPi = 3.14159265358979;

// A connected area with a chosen reduced area, linked as a predecessor by hand.
struct CTestFlaeche : CAbfluss {
    // Total and reduced area return the same number, so the runoff coefficient is 1 and a test can
    // use the area directly: 0.2 ha drains exactly 2,000 m².
    CTestFlaeche(CTarveloObjekt* m, const char* n, double ha) : CAbfluss(m, UxString(n)), fHa(ha)
    {
        iTyp = TYP_FLAECHE;
    }
    int getABPTyp() override { return TYP_ABP_UNDURCH; }
    double getFlaeche() override { return fHa; }
    double getFlaecheRed() override { return fHa; }
    double fHa;
};

// A missing curve counts as -1, which no curve with points can give, so a comparison fails with a
// message instead of dereferencing null.
int Punkte(CKennlinie* k)
{
    return k ? k->getAnzahlKennlPunkte() : -1;
}

// Puts a rain of its own in the model's place, which the design then reads. The rain r151 is in
// l/(s·ha); a test that designs a trench with an area must call this before Vordimensionierung.
CBemessungsregen* Reinhold(CTarveloObjekt& model, double r151)
{
    auto* regen = new CBemessungsregen(&model, UxString("BR"));
    model.pBemessungsregen = regen;
    regen->SetRegenTyp(BR_REINHOLD);
    regen->SetRegenspende(UxString("Testort"), r151);
    return regen;
}

TEST_F(InfiltrationRigole, DefaultsAndEquivalentStorageCoefficient)
{
    CRigoleBasis r(&model, UxString("R1"));
    EXPECT_EQ(r.isTypeOf(), TYP_RIGOLE);
    EXPECT_DOUBLE_EQ(r.fLaenge, 10.0);
    EXPECT_DOUBLE_EQ(r.fBreite, 2.0);
    EXPECT_DOUBLE_EQ(r.fTiefe, 0.5);
    EXPECT_DOUBLE_EQ(r.fUeberlaufhoehe, 0.5);
    EXPECT_DOUBLE_EQ(r.fNBem, 0.2);
    EXPECT_DOUBLE_EQ(r.fKfWert, 1e-6);
    EXPECT_EQ(r.sNameBodenKlasse, "Feinsand");
    EXPECT_NEAR(r.fUeberdeckung, 0.8, 1e-12);
    // Cover and depth add up: 0.8 m of soil above a body of 0.5 m puts the invert 1.3 m below
    // ground.
    EXPECT_NEAR(r.fGOK - r.fSohlhoehe, 1.3, 1e-12);
    EXPECT_DOUBLE_EQ(r.fSpeicherKoeff, 0.35);
    EXPECT_EQ(r.iDN, 200);
    EXPECT_EQ(r.bKLDrosselAuto, 1);
    ASSERT_NE(r.getKennlinieDrossel(), nullptr);
    EXPECT_EQ(r.getKennlinieDrossel()->getName(), "R1_KLDRO");
    // Over 10 m of a 1 m² cross-section the pipe's outer circle (0.18 m) is taken out of the
    // gravel and its bore (0.15 m) counts as fully hollow: (10 - 0.2545) * 0.35 + 0.1767 = 3.5877
    // m³, divided by 10 m³. The bore is still 0.15 m although iDN is 200, because the constructor
    // does not take it from the pipe table.
    const double erwartet = ((10 - kPi / 4 * 0.18 * 0.18 * 10) * 0.35 + kPi / 4 * 0.15 * 0.15 * 10) / 10;
    EXPECT_NEAR(erwartet, 0.358765, 1e-6);
    EXPECT_NEAR(r.fErsatzSpeicherKoeff, erwartet, 1e-12);
    EXPECT_TRUE(model.RigoleBasisListe->Contains(&r));

    CRigole rigole(&model, UxString("R2"));
    EXPECT_TRUE(model.RigoleListe->Contains(&rigole));
    // These two shares matter for the yearly balance: with 100 % seeping away and 0 % running off,
    // a trench passes nothing on to its target there.
    EXPECT_EQ(rigole.getProzVers(), 100.0);
    EXPECT_EQ(rigole.getProzQab(), 0.0);
    EXPECT_EQ(rigole.getTypName(), "RIGOLE");
}

TEST_F(InfiltrationRigole, ModulesAreCountedOnlyForAModularFill)
{
    InfiltrationInitTabellen();
    EXPECT_EQ(CRigoleBasis::FuellkoerperTyp(2).iArt, FUELLKOERPER_MODUL);
    EXPECT_DOUBLE_EQ(CRigoleBasis::FuellkoerperTyp(2).fSpeicherKoeff, 0.95);
    EXPECT_DOUBLE_EQ(CRigoleBasis::FuellkoerperTyp(1).fBreite, 0.0);
    EXPECT_EQ(CRigoleBasis::FuellkoerperTyp(0).sName, "Kies (16/32)");

    CRigoleBasis r(&model, UxString("R1"));
    r.SetFuellkoerper(2);
    // The count is derived only here, so it has to be called again after each change of the fill
    // or of the box sizes.
    r.BerechneVolumenEtc();
    // The first factor is the width: 2 m / 0.4 m gives 5 boxes side by side. The second case below
    // changes only this factor.
    EXPECT_EQ(r.iAnzahlModule, 5 * 13 * 2);

    // The lava granulate has no module sizes: no count, and no rounding to a step of 0.
    r.SetFuellkoerper(1);
    r.BerechneVolumenEtc();
    EXPECT_EQ(r.iAnzahlModule, 0);
    EXPECT_TRUE(std::isfinite(r.fErsatzSpeicherKoeff));

    // The box sizes the user enters belong to the element, not to the shared table.
    r.SetFuellkoerper(2);
    r.Fuellkoerper().fBreite = 1.0;
    r.BerechneVolumenEtc();
    // With boxes 1 m wide only 2 fit across the 2 m, the other two factors stay. The shared table
    // must still say 0.4 m afterwards, and so must a second element that picks the same fill.
    EXPECT_EQ(r.iAnzahlModule, 2 * 13 * 2);
    EXPECT_DOUBLE_EQ(CRigoleBasis::FuellkoerperTyp(2).fBreite, 0.4);
    CRigoleBasis andere(&model, UxString("R2"));
    andere.SetFuellkoerper(2);
    EXPECT_DOUBLE_EQ(andere.GetFuellkoerper().fBreite, 0.4);
}

TEST_F(InfiltrationRigole, PipeDimensionsAndShafts)
{
    CRigoleBasis r(&model, UxString("R1"));
    // In each row bore plus twice the wall gives the outer diameter, e.g. 0.343 + 2 * 0.0285 = 0.4
    // for DN 400. A standard pipe may have a bore that differs from its nominal size, while 150 is
    // no standard pipe and keeps 0.15 m as its bore. DN 0 means no pipe: with all three sizes 0
    // the storage coefficient is that of the fill alone, which the design tests rely on.
    struct Fall {
        int dn;
        double innen, wand, aussen;
        int standard;
    } faelle[] = {{355, 0.35, 0.025, 0.4, 1},  {400, 0.343, 0.0285, 0.4, 1}, {1200, 1.03, 0.085, 1.2, 1},
                  {150, 0.15, 0.0135, 0.177, 0}, {0, 0, 0, 0, 0}};
    for (const Fall& f : faelle) {
        r.setDurchmesser(f.dn);
        EXPECT_DOUBLE_EQ(r.fDNInnen, f.innen) << f.dn;
        EXPECT_NEAR(r.fWandstaerke, f.wand, 1e-12) << f.dn;
        EXPECT_NEAR(r.fDNAussen, f.aussen, 1e-12) << f.dn;
        EXPECT_EQ(r.bStandardRohr, f.standard) << f.dn;
    }
    EXPECT_EQ(r.iDN, 200) << "the nominal diameter stays the caller's";

    // Host 3 corrects the number of shafts to the length: 50 m needs one at each end, so 2, and
    // the first centimetre beyond 50 m adds a third. Host 6 leaves the number alone even at 500 m.
    // The result is 0 where the number was changed and 1 where it stood.
    iCallingProgramm_g = 3;
    r.iAnzahlSchaechte = 1;
    EXPECT_EQ(r.CheckAnzahlSchaechte(50.0), 0);
    EXPECT_EQ(r.iAnzahlSchaechte, 2);
    EXPECT_EQ(r.CheckAnzahlSchaechte(50.01), 0);
    EXPECT_EQ(r.iAnzahlSchaechte, 3);
    iCallingProgramm_g = 6;
    EXPECT_EQ(r.CheckAnzahlSchaechte(500.0), 1);
    EXPECT_EQ(r.iAnzahlSchaechte, 3);
}

TEST_F(InfiltrationRigole, CurvePointsWithAndWithoutRaisedDrain)
{
    CRigoleBasis r(&model, UxString("R1"));
    r.fMaxQDrossel = 0.002;
    // Switches off the throttle derived from the connected area, so that the 2 l/s entered above
    // stand. Tests that need a known throttle set the two fields together.
    r.bGebietsDrosselAuto = 0;
    // The volume curve is built with the equivalent storage coefficient, so that is brought up to
    // date before the curves.
    r.BerechneVolumenEtc();
    r.KennlinienAufbauen();
    EXPECT_EQ(Punkte(r.getKennlinieVolumen()), 2);
    EXPECT_EQ(Punkte(r.getKennlinieDrossel()), 3);
    // At the full 0.5 m the curve holds 0.358765 * 20 m² * 0.5 m = 3.588 m³.
    EXPECT_NEAR(r.getKennlinieVolumen()->AuswerteX(0.5), r.fErsatzSpeicherKoeff * 20 * 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(r.getKennlinieDrossel()->AuswerteX(0.5), 0.002);
    EXPECT_EQ(Punkte(r.getKennlinieSicker()), 3);
    // The seepage curve holds an area in m², not a flow: the 20 m² base plus 0.5 m * 10 m for the
    // wetted sides.
    EXPECT_DOUBLE_EQ(r.getKennlinieSicker()->AuswerteX(0.5), 25.0);
    EXPECT_EQ(r.getKennlinieDrossel()->getName(), "R1_KLDROS");

    // With the drain 0.1 m above the invert both curves get points at that level. Below it the
    // throttle takes nothing and the pipe adds no hollow space, so only the gravel counts: 0.1 *
    // 20 * 0.35 = 0.7 m³.
    r.fSohleDraen = 0.1;
    r.KennlinienAufbauen();
    EXPECT_EQ(Punkte(r.getKennlinieVolumen()), 4);
    EXPECT_EQ(Punkte(r.getKennlinieDrossel()), 4);
    EXPECT_DOUBLE_EQ(r.getKennlinieDrossel()->AuswerteX(0.1), 0.0);
    EXPECT_NEAR(r.getKennlinieVolumen()->AuswerteX(0.1), 0.1 * 20 * 0.35, 1e-12);

    UxString neu("R2");
    // Renaming gives the throttle curve its constructor name again; the name with the final S
    // returns only when the curves are rebuilt.
    r.Umbenennen(neu);
    EXPECT_EQ(r.getKennlinieDrossel()->getName(), "R2_KLDRO");
    r.KennlinienAufbauen();
    EXPECT_EQ(r.getKennlinieDrossel()->getName(), "R2_KLDROS");
}

TEST_F(InfiltrationRigole, MaximumOverflowFormula)
{
    CRigoleBasis r(&model, UxString("R1"));
    CAbfluss gw(&model, UxString("GW"));
    r.bGebietsDrosselAuto = 0;
    r.fMaxQDrossel = 0.01;
    // The target is checked before the formula, so an otherwise complete trench still yields 0
    // here.
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 0.0) << "no seepage target";
    r.setZiel(&gw);
    // Outflow through the full bore under a head of 1.05 * 0.5 m, with 19.62 for 2g and 0.7 as the
    // discharge factor, less what the throttle already takes: 0.01767 m² * 3.2094 m/s * 0.7 - 0.01
    // = 0.0297 m³/s.
    const double erwartet = kPi / 4 * 0.15 * 0.15 * std::sqrt(1.05 * 0.5 * 19.62) * 0.7 - 0.01;
    EXPECT_NEAR(r.BerechneMaxUeberlauf(), erwartet, 1e-12);

    // A pipe as throttle target lends its full cross-section.
    CRohrleitung rohr(&model, UxString("L1"));
    // DN 0.3 replaces the trench's own bore of 0.15 m in the formula. Four times the cross-section
    // raises the result to about 0.149 m³/s.
    rohr.SetDN(0.3);
    r.setZielDrossel(&rohr);
    EXPECT_NEAR(r.BerechneMaxUeberlauf(), kPi / 4 * 0.09 * std::sqrt(1.05 * 0.5 * 19.62) * 0.7 - 0.01, 1e-12);

    r.fMaxQDrossel = 10.0;
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 0.0) << "never negative";
    // With the automatic off, the entered value is returned as it is: the throttle of 10 m³/s,
    // which just pushed the formula to 0, is no longer subtracted.
    r.bMaxQuebAuto = 0;
    r.fMaxQuebBem = 0.123;
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 0.123);
}

TEST_F(InfiltrationRigole, NewTrenchTakesTheDefaultTargets)
{
    auto* gw = new CGrundwasser(&model, UxString("GW"));
    // The default groundwater has to be registered before Neu, which looks the seepage target up
    // in the model.
    model.SetzeEinzelsatz(gw);
    auto* nirvana = new CNirvana(&model);
    CRigole r(&model, UxString("R1"));
    r.Neu();
    EXPECT_EQ(r.getAbfluss(), gw);
    EXPECT_EQ(r.getNameNachSicker(), "GW");
    EXPECT_EQ(r.getZielDrossel(), nirvana);
    EXPECT_EQ(r.getNameZielDrossel(), nirvana->getName());
    r.fTiefe = 0.7;
    // Init2 settles the fields that depend on others: the overflow takes the throttle's target,
    // the overflow height follows the changed depth, and the bore comes from the pipe table.
    r.Init2();
    EXPECT_EQ(r.getNameZielQueb(), r.getNameZielDrossel());
    EXPECT_DOUBLE_EQ(r.fUeberlaufhoehe, 0.7);
    EXPECT_DOUBLE_EQ(r.fDNInnen, 0.2) << "DN 200 from the pipe table";

    // On a trench the general target name stands for the overflow, so the seepage target stays GW.
    // Under host 4 the same call leaves the overflow target alone as well.
    r.setNameZiel(UxString("A"));
    EXPECT_EQ(r.getNameZielQueb(), "A");
    EXPECT_EQ(r.getNameNachSicker(), "GW");
    iCallingProgramm_g = 4;
    r.setNameZiel(UxString("B"));
    EXPECT_EQ(r.getNameZielQueb(), "A");
}

TEST_F(InfiltrationRigole, ThreeOutletStepAndItsBalance)
{
    CAbfluss gw(&model, UxString("GW")), ueb(&model, UxString("U")), dros(&model, UxString("D"));
    CRigoleBasis r(&model, UxString("R1"));
    r.setZiel(&gw);
    r.setZielQueb(&ueb);
    r.setZielDrossel(&dros);
    r.bGebietsDrosselAuto = 0;
    r.fMaxQDrossel = 0.002;
    r.fUeberlaufhoehe = 0.4;
    // Volumes first, then curves: the step below reads its storage and outflows from the curves.
    r.BerechneVolumenEtc();
    r.KennlinienAufbauen();
    double zu = 0.0;
    for (int i = 0; i < 40; ++i) {
        // Ten wet steps of 0.05 m³/s * 300 s bring 15 m³ each, against less than 3 m³ of storage
        // below the overflow at 0.4 m, so the overflow is sure to run. The thirty dry steps let
        // the trench drain. The sum assumes a time step of 300 s.
        const double q = i < 10 ? 0.05 : 0.0;
        zu += q * 300;
        r.setQzu(q);
        r.Abfluss();
        EXPECT_NEAR(gw.getQzu(), r.getQab(), 1e-15);
        EXPECT_NEAR(ueb.getQzu(), r.getQueb(), 1e-15);
        EXPECT_NEAR(dros.getQzu(), r.getQDrosselAktuell(), 1e-15);
        // setQzu adds to the inflow instead of replacing it, so adding the negative value brings
        // the target back to 0. Without this the next step's comparison would see the sum of both
        // steps.
        gw.setQzu(-gw.getQzu());
        ueb.setQzu(-ueb.getQzu());
        dros.setQzu(-dros.getQzu());
    }
    EXPECT_GT(r.getSumQdrossel(), 0.0);
    EXPECT_GT(r.getSumUeberlauf(), 0.0);
    EXPECT_GT(r.getSumSicker(), 0.0);
    EXPECT_DOUBLE_EQ(r.getMaxAblauf(), 2.0) << "l/s of the throttle";
    // The balance error is worked out by this call; getFehlerAbs only returns it.
    r.Fehler();
    EXPECT_NEAR(r.getFehlerAbs(), 0.0, 1e-9);
    EXPECT_NEAR(r.getSumQzu(), zu, 1e-9);

    // A trench without throttle or overflow target still steps.
    r.setZielDrossel(nullptr);
    r.setZielQueb(nullptr);
    r.setQzu(0.05);
    EXPECT_NO_THROW(r.Abfluss());

    // Empty with every base outflow 0: all goes to the seepage target.
    CRigoleBasis leer(&model, UxString("R2"));
    leer.setZiel(&gw);
    leer.setZielDrossel(&dros);
    // No area and no fixed throttle make each base outflow 0, and a share by ratio would be 0/0.
    // The shares for the empty trench therefore fall back to 1 for seepage and 0 for the throttle.
    leer.KennlinienAufbauen();
    EXPECT_DOUBLE_EQ(leer.getAnteilLeerQab(), 1.0);
    EXPECT_DOUBLE_EQ(leer.getAnteilLeerDrossel(), 0.0);
}

TEST_F(InfiltrationRigole, LoadsLeaveInTheRatioOfTheOutlets)
{
    // The number of pollutants has to be set before InitSimulation, after which the trench must
    // report exactly one.
    model.iAnzStoffe = 1;
    CAbfluss gw(&model, UxString("GW")), dros(&model, UxString("D"));
    CRigoleBasis r(&model, UxString("R1"));
    r.setZiel(&gw);
    r.setZielDrossel(&dros);
    r.bGebietsDrosselAuto = 0;
    r.fMaxQDrossel = 0.004;
    r.BerechneVolumenEtc();
    r.KennlinienAufbauen();
    r.InitSimulation();
    ASSERT_EQ(r.GetAnzahlStoffe(), 1);
    double last = 1.0;
    r.setFracht(&last, 0.0);
    // One step brings 0.01 m³/s * 300 s = 3 m³, which fits into the 3.59 m³ of the trench. The
    // overflow stays dry, so the load divides between throttle and seepage only.
    r.setQzu(0.01);
    r.Abfluss();
    ASSERT_GT(r.getVolumenAktuell(), 0.0);
    ASSERT_DOUBLE_EQ(r.getQueb(), 0.0);
    ASSERT_GT(r.getQDrosselAktuell(), 0.0);
    // Both outlets draw the same mixed water, so their loads must stand in the ratio of their
    // flows.
    EXPECT_NEAR(r.getFrachtDrossel(0) / r.getFrachtAb(0), r.getQDrosselAktuell() / r.getQab(), 1e-12);
    EXPECT_DOUBLE_EQ(r.getFrachtUeb(0), 0.0);
    EXPECT_NEAR(dros.getFrachtZu(0), r.getFrachtDrossel(0), 1e-18);
    // Column 2 of the first pollutant is the throttle's load sum, column 3 the seepage's.
    const double f = model.fWBFaktor;
    // The table text is the sum times fWBFaktor, rounded to two decimals, hence the tolerance of
    // half a hundredth.
    EXPECT_NEAR(std::stod(std::string(r.GetTabellenTextFracht(2, 0))), r.getSumFAblauf(0) * f, 0.005);
    EXPECT_NEAR(std::stod(std::string(r.GetTabellenTextFracht(3, 0))), r.getSumFSicker(0) * f, 0.005);
    // After a single step the sums are that step's loads, so the same flow ratio holds for them.
    EXPECT_NEAR(r.getSumFAblauf(0) / r.getSumFSicker(0), r.getQDrosselAktuell() / r.getQab(), 1e-9);
    EXPECT_EQ(r.GetTabellenTextFracht(0, 0), "R1");
    EXPECT_EQ(r.GetTabellenTextFracht(5, 0), "");

    iCallingProgramm_g = 8;
    const double vorher = dros.getFrachtZu(0);
    r.setFracht(&last, 0.0);
    r.Fracht();
    EXPECT_DOUBLE_EQ(dros.getFrachtZu(0), vorher) << "host 8 carries no loads";
}

TEST_F(InfiltrationRigole, SeepageTargetIsNotCountedTwice)
{
    auto* gw = new CGrundwasser(&model, UxString("GW"));
    model.SetzeEinzelsatz(gw);
    auto* nirvana = new CNirvana(&model);
    auto* flaeche = new CTestFlaeche(&model, "F", 0.5);
    auto* r = new CRigole(&model, UxString("R1"));
    r->Neu();
    flaeche->setNameZiel(UxString("R1"));
    // Zuordnen turns the target names into pointers, so it must run after the names are set and
    // before SetzeVorgaenger builds the predecessor lists from those pointers.
    for (CObjekt* o : *model.AbflussListe)
        o->Zuordnen();
    ASSERT_EQ(model.SetzeVorgaenger(0), 1);
    // Host 6: the trench stands in both predecessor lists of its seepage target.
    EXPECT_TRUE(gw->IstVorgaenger(r));
    EXPECT_TRUE(gw->IstVorgaengerQueb(r));
    EXPECT_TRUE(nirvana->IstVorgaengerQueb(r));
    // Area sums through ordinary and overflow links take each element once.
    EXPECT_DOUBLE_EQ(gw->BerechneFlaecheOberhalbRekursivQueb(gw->getName()), 0.5);
    EXPECT_DOUBLE_EQ(gw->BerechneFlaecheReduziertOberhalbRekursivQueb(gw->getName()), 0.5);
    // The yearly balance passes on only the outflow share, which is 0 for a trench.
    r->setQzuWB(100.0);
    gw->setQzuWB(0.0);
    r->BerechneWBAbfluss();
    EXPECT_DOUBLE_EQ(gw->getQzuWB(), 0.0);
}

TEST_F(InfiltrationRigole, DesignLengthFollowsTheWorksheetFormula)
{
    CBemessungsregen* regen = Reinhold(model, 120.0);
    CTestFlaeche flaeche(&model, "F", 0.2);
    CRigoleBasis r(&model, UxString("R1"));
    r.AddVorgaenger(&flaeche);
    // Without a pipe the coefficient is exactly the gravel's 0.35, so the formula below can use it
    // as a plain number. The assertion guards this.
    r.setDurchmesser(0);
    r.fKfWert = 5e-5;
    r.bGebietsDrosselAuto = 0;
    r.fMaxQDrossel = 0.001;
    r.BerechneVolumenEtc();
    ASSERT_DOUBLE_EQ(r.fErsatzSpeicherKoeff, 0.35);

    const double Au = 2000.0, b = 2.0, h = 0.5, s = 0.35, kf = 5e-5, fZ = r.fFZ, Qdr = 0.001;
    double Lmax = 0.0;
    int Dmass = 0;
    for (int D = 5; D <= 150; ++D) {
        const double rD = regen->GetRegenspende(D, 0.2);
        // Inflow less throttle, divided by what a metre of trench takes up: its storage of 0.35 m³
        // spread over the duration, plus seepage of 2.25 m * 5e-5 / 2 = 5.6e-5 m³/s. The factor
        // 1e-7 turns m² into ha (1e-4) and l into m³ (1e-3).
        const double L = (Au * 1e-7 * rD - Qdr) / ((b * h * s) / (D * 60.0 * fZ) + (b + h / 2) * kf / 2);
        // Only a gain of more than 1 mm moves the maximum on, so on a flat top the shorter
        // duration is kept.
        if (L > Lmax + 1e-3) {
            Lmax = L;
            Dmass = D;
        }
    }
    try {
        r.Vordimensionierung();
    } catch (CFehler& f) {
        // No throttle target is set here, so the design may end in the hint about the networked
        // system. It is thrown after the results are stored, so they can be checked either way.
        EXPECT_NE(std::string(f.getText()).find("vernetzten"), std::string::npos) << f.getText();
    }
    EXPECT_EQ(r.bVordimGueltig, 1);
    EXPECT_NEAR(r.fDauerMass, Dmass, 1.0);
    const double L = r.fVolumenBem / (b * h * s);
    // The volume is known to 0.01 m³, which at 0.35 m³ per metre is about 0.029 m of length; 2 mm
    // are added for the search's own step.
    EXPECT_NEAR(L, Lmax, 0.01 / (b * h * s) + 0.002);
    EXPECT_DOUBLE_EQ(r.fVolumenErf, r.fVolumenBem);
    // Up to the centimetre, so that the length adapted holds the volume.
    EXPECT_NEAR(r.WertAnpassen(0), std::ceil(L * 100.0 - 1e-9) / 100.0, 1e-9);
    EXPECT_EQ(model.bVordimensioniert, 1);

    // The chart of the same trench: its largest volume is the design's.
    double d[80], v[80], i[80];
    const int n = r.EStauVerh(d, v, i);
    EXPECT_EQ(n, 36);
    double groesste = 0.0;
    for (int k = 0; k < n; ++k)
        groesste = std::max(groesste, v[k]);
    // The chart samples the durations more coarsely than the design searches them, so its highest
    // point may lie below the design volume but not above it.
    EXPECT_LE(groesste, r.fVolumenBem + 1e-9);
}

TEST_F(InfiltrationRigole, AdaptingADimension)
{
    CRigoleBasis r(&model, UxString("R1"));
    r.setDurchmesser(0);
    // The required volume is set by hand, so the adaptation runs without a design before it.
    r.fVolumenErf = 10.0;
    // 10 / 2 / 0.5 / 0.35 = 28.5714 m, up to the centimetre.
    EXPECT_NEAR(r.WertAnpassen(0), 28.58, 1e-9);
    // Index 3 names no dimension and gets -1, which differs from the 0 returned when a dimension
    // cannot be worked out.
    EXPECT_DOUBLE_EQ(r.WertAnpassen(3), -1.0);
    // A width of 0 would be a divisor for both length and depth. Each call must show its message
    // and return 0 instead; the empty queue at the end proves that both boxes came up.
    r.fBreite = 0.0;
    ui.QueueMessageBoxAnswer(IDOK, "Kann Länge für Element R1");
    EXPECT_DOUBLE_EQ(r.WertAnpassen(0), 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Kann Tiefe für Element R1");
    EXPECT_DOUBLE_EQ(r.WertAnpassen(2), 0.0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(InfiltrationRigole, DesignHintsComeInTheirOrder)
{
    // Runs the design and tells which hint ended it: the id of the matching text, 0 for no hint,
    // -1 for a text not in the list. Each text is compared whole, with the element's name put in
    // for %1, so a hint naming another element does not match.
    auto hinweis = [](CRigoleBasis& r) -> int {
        try {
            r.Vordimensionierung();
        } catch (CFehler& f) {
            EXPECT_EQ(f.getTyp(), FEHLER_WARNUNG);
            for (int id : {5130, 5519, 5518, 5520, 8463})
                if (f.getText() == [&] {
                        UxString t(static_cast<unsigned>(id));
                        t.Replace("%1", r.getName());
                        return t;
                    }())
                    return id;
            return -1;
        }
        return 0;
    };
    CRigoleBasis r(&model, UxString("R1"));
    r.setDurchmesser(0);
    EXPECT_EQ(hinweis(r), 5130);
    EXPECT_EQ(r.bVordimGueltig, 0) << "nothing is stored without an area";

    Reinhold(model, 120.0);
    auto* nirvana = new CNirvana(&model);
    CTestFlaeche flaeche(&model, "F", 0.2);
    r.AddVorgaenger(&flaeche);
    r.setZielDrossel(nirvana);
    // The soil takes so little that the needed volume still grows at the end of the search, at 150
    // minutes.
    r.fKfWert = 1e-7;
    EXPECT_EQ(hinweis(r), 5519) << "the longest duration governs";
    EXPECT_EQ(r.fDauerMass, 150.0);
    EXPECT_GT(r.fVolumenBem, 0.0) << "stored before the hint";

    // Thirty times the permeability moves the governing duration inside the range, so the first
    // hint falls away and the next one, emptying in more than 24 h, can show. The design throws at
    // its first hint, which is why each step clears the one before.
    r.fKfWert = 3e-6;
    EXPECT_EQ(hinweis(r), 5518);
    EXPECT_LT(r.fDauerMass, 150.0);
    EXPECT_GT(r.fEntleerungszeit, 24 * 3600.0);

    r.fKfWert = 1e-4;
    EXPECT_EQ(hinweis(r), 0) << "the default outlet as throttle target is no network";
    r.setZielDrossel(nullptr);
    // The element remembers that it has shown this hint: the second call runs the same design and
    // throws nothing, so the hint must be caught on the first.
    EXPECT_EQ(hinweis(r), 5520);
    EXPECT_EQ(hinweis(r), 0) << "once per element";

    // Pipes that fill the whole body leave no storage at any length: the search ends.
    r.fDNInnen = 2.0;
    r.fWandstaerke = 0.1;
    EXPECT_EQ(hinweis(r), 8463);
    EXPECT_DOUBLE_EQ(r.fVolumenBem, 0.0);
    double d[80], v[80], i[80];
    EXPECT_EQ(r.EStauVerh(d, v, i), 36);
    EXPECT_DOUBLE_EQ(v[20], 0.0);
    // Buffers of 10 get 10 points and nothing beyond them.
    double kd[11], kv[11], ki[11];
    // The eleventh slot is a guard: with a limit of 10 a write one too far would replace the -7.
    // The tenth point must equal that of the unlimited chart, so the limit cuts the chart off and
    // does not spread it anew.
    kd[10] = kv[10] = ki[10] = -7.0;
    EXPECT_EQ(r.EStauVerh(kd, kv, ki, 10), 10);
    EXPECT_DOUBLE_EQ(kd[9], d[9]);
    EXPECT_EQ(kd[10], -7.0);
    EXPECT_EQ(kv[10], -7.0);
    EXPECT_EQ(ki[10], -7.0);
    EXPECT_EQ(r.EStauVerh2(kd, kv, ki, 0.0, 10), 10);
    EXPECT_EQ(kd[10], -7.0);
}

TEST_F(InfiltrationRigole, AShaftThatFillsTheFirstTrialLengthStillLeavesTheRestToDesign)
{
    // The search must go on from the first 10 m, which the shaft fills, to the lengths with
    // storage.
    Reinhold(model, 120.0);
    auto* nirvana = new CNirvana(&model);
    CTestFlaeche flaeche(&model, "F", 0.2);
    CRigole r(&model, UxString("R1"));
    r.AddVorgaenger(&flaeche);
    r.setZielDrossel(nirvana);
    SchachtUeberZehnMeter(r);
    r.bGebietsDrosselAuto = 0;
    r.fMaxQDrossel = 0.001;
    // These two make sure that the case is the intended one: no storage at 10 m, some at 11 m. If
    // the helper's shaft were smaller, the design below would pass without meeting the empty
    // start.
    ASSERT_EQ(r.BerechneErsatzSpeicherkoeffizient(10.0), 0.0);
    ASSERT_GT(r.BerechneErsatzSpeicherkoeffizient(11.0), 0.0);

    EXPECT_NO_THROW(r.Vordimensionierung());
    EXPECT_NEAR(r.fVolumenBem, 39.11, 1e-9);
    EXPECT_DOUBLE_EQ(r.fVolumenErf, r.fVolumenBem);
    EXPECT_EQ(r.bVordimGueltig, 1);
    const std::vector<double> v = PruefeDiagramm(r, 0.0, 150.0, 36);

    // The same search behind a swale: the trench holds what the swale's prism does not.
    r.Vordimensionierung2(5.0);
    EXPECT_GT(r.fVolumenBem, 30.0);
    EXPECT_LT(r.fVolumenBem, 39.11);
    const std::vector<double> v2 = PruefeDiagramm(r, 5.0, 150.0, 36);
    for (size_t k = 0; k < v.size() && k < v2.size(); ++k)
        EXPECT_LT(v2[k], v[k]) << k;
}

TEST_F(InfiltrationRigole, ChartGridAroundTheGoverningDuration)
{
    std::vector<double> dauern;
    auto sammle = [&](double D) { dauern.push_back(D); };
    // For a governing duration of 37 the tens from 10 to 720 give 72 points and the minutes 34 to
    // 40 another 7; 40 belongs to both and comes once, so 78.
    EXPECT_EQ(CRigoleBasis::DiagrammRaster(37, true, sammle), 78);
    ASSERT_EQ(dauern.size(), 78u);
    const std::vector<double> anfang = {10, 20, 30, 34, 35, 36, 37, 38, 39, 40, 50};
    EXPECT_EQ(std::vector<double>(dauern.begin(), dauern.begin() + 11), anfang);
    EXPECT_EQ(dauern.back(), 720);
    dauern.clear();
    // Without a governing duration the count stays 78: seven points from 1 on, then 71 from 10 to
    // 710. The end of the range moves so that the number holds.
    EXPECT_EQ(CRigoleBasis::DiagrammRaster(0, true, sammle), 78);
    EXPECT_EQ(dauern[0], 1);
    EXPECT_EQ(dauern[7], 10);
    EXPECT_EQ(dauern.back(), 710);
    dauern.clear();
    // The short grid ends at 150. A governing duration of 300 lies beyond it and adds no close
    // points, which leaves 30.
    EXPECT_EQ(CRigoleBasis::DiagrammRaster(300, false, sammle), 30);
    EXPECT_EQ(dauern.back(), 150);

    CRigoleBasis ohne(&model, UxString("R1"));
    // 80 slots cover the longest grid, which has 78 points.
    double d[80], v[80], i[80];
    // Even without an area the chart has a point, at duration 0, so a caller does not get an empty
    // one.
    EXPECT_EQ(ohne.EStauVerh(d, v, i), 1) << "no connected area";
    EXPECT_EQ(d[0], 0.0);
}

TEST_F(InfiltrationRigole, TrenchFedByTheThrottleAboveIsDesignedAndCharted)
{
    // A roof on the upper trench, whose throttle feeds the lower one: the lower trench has
    // no area of its own, only the 3 l/s from above.
    Reinhold(model, 120.0);
    CTestFlaeche flaeche(&model, "F", 0.2);
    CRigoleBasis oben(&model, UxString("R0"));
    oben.AddVorgaenger(&flaeche);
    oben.bGebietsDrosselAuto = 0;
    oben.fMaxQDrossel = 0.003;
    CRigoleBasis unten(&model, UxString("R1"));
    // The upper trench is an ordinary predecessor, yet its roof must not count for the lower one:
    // what leaves it is limited by its throttle, not by the rain on 0.2 ha.
    unten.AddVorgaenger(&oben);
    unten.setDurchmesser(0);
    unten.fKfWert = 1e-5;
    unten.bGebietsDrosselAuto = 0;
    // The own throttle takes 0.5 of the 3 l/s, so 2.5 l/s are left for soil and storage. A
    // throttle as large as the inflow would need no volume, and there would be nothing to chart.
    unten.fMaxQDrossel = 0.0005;
    ASSERT_DOUBLE_EQ(unten.BerechneFlaecheOberhalbRigole(UxString("R1"), 1), 0.0);
    ASSERT_DOUBLE_EQ(unten.BerechneDrosselOberhalb(UxString("R1")), 0.003);
    try {
        unten.Vordimensionierung();
    } catch (CFehler&) {
        // Hints only; the results are stored before them.
    }
    ASSERT_EQ(unten.bVordimGueltig, 1);
    ASSERT_GT(unten.fVolumenBem, 0.0);

    PruefeDiagramm(unten, 0.0, 150.0, 36);
}

TEST_F(InfiltrationRigole, PlanningHintsAskAndObeyTheSwitch)
{
    model.bPlanungshinweise = 1;
    CRigoleBasis r(&model, UxString("R1"));
    r.setDurchmesser(200);
    r.fBreite = 0.35;
    // The answer must be queued before the call that shows the box. Only one is queued for host 6,
    // so the checks at 0.45 m and 2.0 m and the one for the length must come through without a
    // box.
    ui.QueueHintBoxAnswer(IDOK, false, "Mindestüberdeckung");
    EXPECT_EQ(r.CheckBreite(0), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    r.fBreite = 0.45;
    r.CheckBreite(0);
    r.fBreite = 2.0;
    r.CheckBreite(0);
    r.fLaenge = 120.0;
    EXPECT_EQ(r.CheckLaenge(0), 1);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::HintBox).size(), 1u) << "host 6 has only the gravel-cover hint";
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::HintBox)[0].id, 9600u);

    iCallingProgramm_g = 3;
    r.iAnzahlStraenge = 1;
    // Host 3 offers a second pipe for the 2 m wide trench, and OK puts it in. The repeated check
    // finds two strands and does not ask again.
    ui.QueueHintBoxAnswer(IDOK, false, "Zweiten Rohrstrang");
    r.CheckBreite(0);
    EXPECT_EQ(r.iAnzahlStraenge, 2);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::HintBox).back().id, 9601u);
    r.CheckBreite(0);
    // Below 0.60 m the trench gets the gravel-cover hint, also without a pipe.
    r.fBreite = 0.5;
    r.setDurchmesser(0);
    // The true stands for the ticked check box. It clears the model's switch, so the checks of
    // width and depth that follow stay silent and the count ends at three.
    ui.QueueHintBoxAnswer(IDOK, true, "Mindestüberdeckung mit Kies");
    r.CheckBreite(0);
    EXPECT_EQ(model.bPlanungshinweise, 0) << "the box's check box switches all hints off";
    r.CheckBreite(0);
    r.fTiefe = 0.1;
    r.CheckTiefe(0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::HintBox).size(), 3u);
}

TEST_F(InfiltrationRigole, CheckWantsThrottleCurveThenThrottleTarget)
{
    CAbfluss z(&model, UxString("Z"));
    CRigoleBasis r(&model, UxString("R1"));
    r.setZiel(&z);
    r.setNameNachSicker(UxString("Z"));
    r.setZielQueb(&z);
    r.KennlinienAufbauen();
    // With the automatic off the user has to supply the throttle curve, so its absence is an error
    // of the model. With the automatic on, the trench would build it itself.
    r.bKLDrosselAuto = 0;
    CKennlinie* k = r.getKennlinieDrossel();
    r.setKennlinieDrossel(nullptr);
    try {
        r.CheckData(7);
        // FAIL leaves the test function, so a check that does not throw cannot slip past the catch
        // block.
        FAIL();
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_MODELL);
        EXPECT_NE(std::string(f.getText()).find("Drosselkennlinie"), std::string::npos);
    }
    (void)k;
    r.bKLDrosselAuto = 1;
    // The curve was taken away above, so a new one has to be created before KennlinienAufbauen can
    // fill it. Only then does the check get as far as the throttle target.
    r.InitKennlinien();
    r.KennlinienAufbauen();
    // The missing throttle target is shown with OK only.
    try {
        r.CheckData(7);
        FAIL();
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), 8u);
        EXPECT_NE(std::string(f.getText()).find("Drosselziel"), std::string::npos);
    }
    r.setZielDrossel(&z);
    EXPECT_EQ(r.CheckData(7), 1);
}

TEST_F(InfiltrationRigole, RenamingATargetMovesOnlyTheLinkThatNamesIt)
{
    CAbfluss sicker(&model, UxString("Sicker"));
    CAbfluss drossel(&model, UxString("Drossel"));
    CAbfluss ueber(&model, UxString("Ueber"));
    CRigoleBasis r(&model, UxString("R1"));
    // Name and pointer are set together by hand for each link, because Zuordnen, which would
    // resolve the names, is not called here.
    r.setNameNachSicker(UxString("Sicker"));
    r.setZiel(&sicker);
    r.setNameZielDrossel(UxString("Drossel"));
    r.setZielDrossel(&drossel);
    r.setNameNachUeber(UxString("Ueber"));
    r.setZielQueb(&ueber);
    // The trench stands in its targets' predecessor lists as the design host puts it there.
    r.SetzeVorgaenger();
    r.SetzeVorgaengerQueb();

    // Each target is renamed in turn, and after each the other two links must be unchanged. The
    // trench has to find the link that bears the old name; being a predecessor of the renamed
    // element does not tell which of the three it is.
    drossel.BezuegeAktualisieren(UxString("Drossel neu"));
    EXPECT_EQ(r.getNameZielDrossel(), "Drossel neu");
    EXPECT_EQ(r.getZielDrossel(), &drossel);
    EXPECT_EQ(r.getNameNachSicker(), "Sicker") << "the seepage link stays";
    EXPECT_EQ(r.getAbfluss(), &sicker);
    EXPECT_EQ(r.getNameNachUeber(), "Ueber") << "the overflow link stays";
    EXPECT_EQ(r.getZielQueb(), &ueber);

    sicker.BezuegeAktualisieren(UxString("Sicker neu"));
    EXPECT_EQ(r.getNameNachSicker(), "Sicker neu");
    EXPECT_EQ(r.getNameZielDrossel(), "Drossel neu");
    EXPECT_EQ(r.getNameNachUeber(), "Ueber");

    ueber.BezuegeAktualisieren(UxString("Ueber neu"));
    EXPECT_EQ(r.getNameNachUeber(), "Ueber neu");
    EXPECT_EQ(r.getNameNachSicker(), "Sicker neu");
    EXPECT_EQ(r.getNameZielDrossel(), "Drossel neu");
}

TEST_F(InfiltrationRigole, CsvRecordOfTheDesignHost)
{
    const std::string datei = (dir / "rigole.csv").string();
    CRigole a(&model, UxString("R1"));
    a.setNameZielDrossel(UxString("Auslass"));
    a.fSpeicherKoeff = 0.3;
    a.fDNInnen = 0.25;
    a.fWandstaerke = 0.02;
    a.fMaxQDrossel = 0.003;
    a.bGebietsDrosselAuto = 0;
    a.fGebietsDrossel = 0.02;
    a.iAnzahlSchaechte = 3;
    a.iAnzahlStraenge = 2;
    a.fSchachtHoehe = 1.5;
    a.fSchachtDurchmesser = 0.8;
    a.iDN = 355;
    a.bSchaechteZaehlen = 1;
    {
        // The block closes the output before the file is read again. Two records are written with
        // the captions switched on, to show that the caption line is not repeated.
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SetAusgabeKopf(1);
        a.SchreibeObjekt(out, 0);
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 3u) << "caption line once, then the data lines";
    // Takes one pair of enclosing quotes off each field, on a copy, so that captions and texts
    // compare as plain words.
    auto ohneAnf = [](std::vector<std::string> f) {
        for (std::string& s : f)
            if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
                s = s.substr(1, s.size() - 2);
        return f;
    };
    const auto kopf = ohneAnf(Felder(zeilen[0]));
    const auto werte = ohneAnf(Felder(zeilen[1]));
    EXPECT_EQ(kopf[0], "REM_RIGOLE");
    EXPECT_EQ(werte[0], "RIGOLE");
    ASSERT_EQ(kopf.size(), werte.size()) << "one caption per value";
    // An infiltration basin of its own: its keyword and its fields.
    CSickerBecken basis(&model, UxString("S"));
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        basis.SetAusgabeKopf(0);
        basis.SchreibeObjekt(out, 0);
    }
    // The trench's record is the basin's with its own fields appended. Taking off the basin's
    // field count leaves 13, from the throttle target to the shaft counting, the same 13 that were
    // given values above.
    const size_t eigene = werte.size() - Felder(Zeilen(Lies(datei))[0]).size();
    EXPECT_EQ(eigene, 13u);
    EXPECT_EQ(kopf[kopf.size() - 13], "Ziel Drossel");
    EXPECT_EQ(kopf.back(), "Schächte zählen");

    // Read back, the keyword consumed: the fields of the record, and the two the record does
    // not carry stay as they were.
    {
        std::ofstream nur(datei, std::ios::binary);
        nur << zeilen[1].substr(zeilen[1].find(';') + 1) << "\r\n";
    }
    CRigoleBasis b(&model, UxString("B"));
    // The curve switch and the drain level get values unlike the defaults, so a reader that reset
    // them would show.
    b.bKLDrosselAuto = 0;
    b.fSohleDraen = 0.12;
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    b.LeseObjekt(in, 3.761);
    EXPECT_EQ(b.getName(), "R1");
    EXPECT_EQ(b.getNameZielDrossel(), "Auslass");
    EXPECT_DOUBLE_EQ(b.fSpeicherKoeff, 0.3);
    EXPECT_DOUBLE_EQ(b.fDNInnen, 0.25);
    EXPECT_DOUBLE_EQ(b.fWandstaerke, 0.02);
    EXPECT_DOUBLE_EQ(b.fMaxQDrossel, 0.003);
    EXPECT_EQ(b.bGebietsDrosselAuto, 0);
    EXPECT_DOUBLE_EQ(b.fGebietsDrossel, 0.02);
    EXPECT_EQ(b.iAnzahlSchaechte, 3);
    EXPECT_EQ(b.iAnzahlStraenge, 2);
    EXPECT_DOUBLE_EQ(b.fSchachtHoehe, 1.5);
    EXPECT_DOUBLE_EQ(b.fSchachtDurchmesser, 0.8);
    EXPECT_EQ(b.iDN, 355);
    EXPECT_EQ(b.bSchaechteZaehlen, 1);
    EXPECT_EQ(b.bKLDrosselAuto, 0);
    EXPECT_DOUBLE_EQ(b.fSohleDraen, 0.12);
    // The curve's name follows the name read from the record, not the B the element was built
    // with.
    EXPECT_EQ(b.getNameKennlinieDrossel(), "R1_KLDRO");
}

TEST_F(InfiltrationRigole, ArchivesByVersion)
{
    model.iAnzStoffe = 0;
    CBecken::iAnzStoffeDatei = 0;
    // Fills the shared table of fill bodies, from which SetFuellkoerper takes its entry.
    CRigoleBasis::InitFuellkoerper();
    CRigoleBasis a(&model, UxString("R1"));
    a.setNameZielDrossel(UxString("D"));
    a.bGebietsDrosselAuto = 0;
    a.fMaxQDrossel = 0.004;
    a.iAnzahlSchaechte = 4;
    a.SetFuellkoerper(2);
    a.BerechneVolumenEtc();
    a.fSohleDraen = 0.05;
    a.bKLDrosselAuto = 0;
    a.setKennlinieDrossel(Kurve("R1_KLDROS", KL_QABDROSSEL, {{0, 0}, {1, 0.004}}));
    ASSERT_EQ(a.iAnzahlModule, 130);
    // What each file version carries: 3.761 has it all, 3.0 falls back to 1 shaft and the gravel
    // fill without modules, and 3.5195 knows shafts and fill but no module count. That count then
    // stays 0, since loading does not derive it.
    struct Fall {
        double version;
        int schaechte;
        int fuellung;
        int module;
    } faelle[] = {{3.761, 4, 2, 130}, {3.0, 1, 0, 0}, {3.5195, 4, 2, 0}};
    for (const Fall& f : faelle) {
        // The same global version steers both writing and reading, so it must not change between
        // the two archives of one round.
        fVersionsNummerDatei_g = f.version;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            a.Serialize(ar);
            ar.Close();
        }
        auto bytes = datei.Detach();
        CRigoleBasis c;
        CMemFile lesen(bytes);
        CArchive ar(&lesen, CArchive::load);
        c.Serialize(ar);
        // The reader must stop exactly at the last byte. A field read under another version
        // condition than it was written would leave bytes over or shift what follows.
        EXPECT_EQ(lesen.GetPosition(), bytes.size()) << f.version;
        EXPECT_EQ(c.getNameZielDrossel(), "D");
        EXPECT_DOUBLE_EQ(c.fMaxQDrossel, 0.004);
        EXPECT_DOUBLE_EQ(c.fSohleDraen, 0.05);
        EXPECT_EQ(c.iAnzahlSchaechte, f.schaechte) << f.version;
        EXPECT_EQ(c.iFuellkoerper, f.version > 3.5175 ? 2 : 0) << f.version;
        EXPECT_EQ(c.GetFuellkoerper().iArt, f.fuellung == 2 ? FUELLKOERPER_MODUL : FUELLKOERPER_SCHUETTUNG);
        EXPECT_EQ(c.iAnzahlModule, f.module) << f.version;
        ASSERT_NE(c.getKennlinieDrossel(), nullptr) << "a user throttle curve travels with it";
        EXPECT_DOUBLE_EQ(c.getKennlinieDrossel()->AuswerteX(1.0), 0.004);
        EXPECT_NEAR(c.fUeberdeckung, 0.8, 1e-12);
    }
}

TEST_F(InfiltrationRigole, LinkLayerHoldsTheThrottleAndTheOverflowLink)
{
    CMoDataConnection verbindung;
    verbindung.SetDatabase(dir.string().c_str());
    ASSERT_TRUE(verbindung.Connect());
    CRigole r(&model, UxString("R1"));
    CMoTableDesc desc;
    // The element describes the table's columns itself, so the layer has the fields VBDTabelle
    // writes to.
    r.SchreibeShapeKopf2(desc);
    CMoMapLayer ebene;
    ebene.SetGeoDataset(verbindung.AddGeoDataset("links", MoShapeTypeLine, desc));
    CMoRecordset rs = ebene.GetRecords();
    // Goes through the records from the start on each call and gives one text per link: name, type
    // and end point. The coordinates are cut to whole numbers, which is exact for those used here.
    auto saetze = [&rs] {
        std::vector<std::string> s;
        for (rs.MoveFirst(); !rs.GetEof(); rs.MoveNext()) {
            CMoFields f = rs.GetFields();
            CString typ, name;
            double x2 = 0.0, y2 = 0.0;
            GetValue(f, "Typ", typ);
            GetValue(f, "Name", name);
            GetValue(f, "XKoor2", x2);
            GetValue(f, "YKoor2", y2);
            s.push_back(std::string(name.c_str()) + " " + typ.c_str() + " " + std::to_string(static_cast<int>(x2)) +
                        " " + std::to_string(static_cast<int>(y2)));
        }
        return s;
    };
    r.VBDTabelle(rs);
    EXPECT_TRUE(saetze().empty()) << "no targets, no links";

    CAbfluss dros(&model, UxString("D")), ueb(&model, UxString("U"));
    r.setGKK(10.0, 20.0);
    dros.setGKK(30.0, 40.0);
    ueb.setGKK(50.0, 60.0);
    r.setZielDrossel(&dros);
    r.setZielQueb(&ueb);
    r.VBDTabelle(rs);
    // The throttle's link is written before the overflow's, and the comparison holds that order.
    EXPECT_EQ(saetze(), (std::vector<std::string>{"R1 ZielDrossel 30 40", "R1 ZielQueb 50 60"}));
}

TEST_F(InfiltrationRigole, FixedColumnTrenchKeepsItsMapPosition)
{
    const std::string datei = (dir / "rigolen.dat").string();
    {
        std::ofstream out(datei, std::ios::binary);
        // The fields are found by column, so the blanks are part of the record. The throttle
        // stands in l/s: 2.00 is read as 0.002 m³/s.
        out << "  10.00   2.00   0.50  1 150.00  15.00 0   2.00   0.35   1.000\r\n";
        out << "RIG1         200.00   199.00  3500000.125  5700000.250\r\n";
        // Curve heads: name (10), count (3) and automatic flag (1).
        out << "KLUEB        0 1\r\n";
        out << "KLDRO        0 1\r\n";
        out << "KLSIK        0 1\r\n";
        out << "KLVOL        0 1\r\n";
    }
    UxFortranInput in(datei.c_str());
    CRigoleBasis r(&model, UxString("R1"));
    ASSERT_EQ(r.LeseFortranObjekt(in), 0);
    EXPECT_EQ(r.getName(), "R_RIG1");
    EXPECT_DOUBLE_EQ(r.fGOK, 200.0);
    EXPECT_DOUBLE_EQ(r.fMaxQDrossel, 0.002);
    // The decimals .125 and .250 are exact in binary, so even at seven digits before the point the
    // coordinates can be compared without a tolerance.
    EXPECT_DOUBLE_EQ(r.getGKKRechts(), 3500000.125);
    EXPECT_DOUBLE_EQ(r.getGKKHoch(), 5700000.25);
}

TEST_F(InfiltrationRigole, FixedColumnReaderStopsAtTheEndMarker)
{
    const std::string datei = (dir / "rigolen.dat").string();
    {
        std::ofstream out(datei, std::ios::binary);
        out << "  10.00   2.00   0.50  1 150.00  15.00 0   2.00   0.35   1.000\r\n";
        // The marker stands where the name record is expected. The reader returns 1 instead of 0,
        // and the element keeps its name although the line of dimensions was already read.
        out << "**********\r\n";
    }
    UxFortranInput in(datei.c_str());
    CRigoleBasis r(&model, UxString("R1"));
    EXPECT_EQ(r.LeseFortranObjekt(in), 1);
    EXPECT_EQ(r.getName(), "R1");
}

TEST_F(InfiltrationRigole, ThreeArrowsAndTestOutput)
{
    CAbfluss gw(&model, UxString("GW")), ueb(&model, UxString("U")), dros(&model, UxString("D"));
    gw.cPlanPunkt = CPoint(100, 0);
    ueb.cPlanPunkt = CPoint(0, 100);
    dros.cPlanPunkt = CPoint(100, 100);
    CRigoleBasis r(&model, UxString("R1"));
    r.setZiel(&gw);
    r.setZielQueb(&ueb);
    r.setZielDrossel(&dros);
    CSysVarGrafik grafik;
    // Draws on a fresh recorder each time and returns the number of drawing calls, so the results
    // are compared as ratios and do not depend on how many calls an arrow takes.
    auto zeichne = [&] {
        CRecordingDC dc;
        r.DrawVerbindung(&dc, &grafik);
        return dc.Records().size();
    };
    r.setZielQueb(nullptr);
    const size_t zwei = zeichne();
    r.setZielQueb(&ueb);
    const size_t drei = zeichne();
    ASSERT_GT(zwei, 0u);
    // Two arrows against three: three times the calls for two must equal twice the calls for
    // three.
    EXPECT_EQ(drei * 2, zwei * 3) << "three arrows of the same kind";
    r.setZielQueb(&dros);
    EXPECT_EQ(zeichne(), zwei) << "overflow and throttle to one element: one arrow";
    r.setZielDrossel(&gw);
    r.setZielQueb(nullptr);
    EXPECT_EQ(zeichne() * 2, zwei) << "a throttle target that is the seepage target: only the seepage arrow";

    // The map draws the same three arrows between the map positions, the throttle's in the
    // outflow colour; dragging the element shows the three lines between the same positions.
    gw.cIconPunkt = CPoint(200, 0);
    ueb.cIconPunkt = CPoint(0, 200);
    dros.cIconPunkt = CPoint(200, 200);
    r.cIconPunkt = CPoint(0, 0);
    r.setZiel(&gw);
    r.setZielQueb(&ueb);
    r.setZielDrossel(&dros);
    // Reduces the recording to each line's end point and pen colour, which together tell the link
    // it stands for.
    auto enden = [](const CRecordingDC& dc) {
        std::vector<std::pair<CPoint, COLORREF>> e;
        for (const auto& rec : dc.RecordsOf(CDC::Op::Line))
            e.emplace_back(rec.call.points.back(), rec.state.pen.color);
        return e;
    };
    {
        CMap1 karte;
        CRecordingDC dc;
        // The map version is called through the base class and must still draw the trench's three
        // arrows.
        CAbfluss& element = r;
        element.DrawVerbindung(&dc, karte, &grafik);
        const std::vector<std::pair<CPoint, COLORREF>> erwartet = {{CPoint(200, 200), grafik.cFarbeAbfluss},
                                                                   {CPoint(0, 200), grafik.cFarbeUeberlauf},
                                                                   {CPoint(200, 0), grafik.cFarbeSicker}};
        EXPECT_EQ(enden(dc), erwartet) << dc.Describe();
        r.setZielQueb(&dros);
        // The recorder is used again, so the first three lines have to go before the two are
        // counted.
        dc.ClearRecords();
        element.DrawVerbindung(&dc, karte, &grafik);
        EXPECT_EQ(enden(dc).size(), 2u) << "overflow and throttle to one element: one arrow";
        // Gives the overflow its own target again, since the tracker below is to show three
        // separate lines.
        r.setZielQueb(&ueb);
    }
    {
        CRecordingDC dc;
        r.DrawTrackerVerbindung(&dc);
        std::vector<CPoint> ende;
        for (const auto& rec : dc.RecordsOf(CDC::Op::Line)) {
            EXPECT_EQ(rec.call.points.front(), CPoint(0, 0));
            ende.push_back(rec.call.points.back());
        }
        EXPECT_EQ(ende, (std::vector<CPoint>{CPoint(200, 200), CPoint(0, 200), CPoint(200, 0)}));
    }

    // Without a throttle target the test output must say so in words instead of following the null
    // pointer.
    r.setZielDrossel(nullptr);
    model.iTestModus = 2;
    const std::string datei = (dir / "test.csv").string();
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        r.SchreibeTest(out);
    }
    EXPECT_NE(Lies(datei).find("kein 3. Nachfolger!"), std::string::npos);
}

} // namespace

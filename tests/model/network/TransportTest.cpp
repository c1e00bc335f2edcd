// Routing of the transport elements: ring size, delay, cascade weights, the flow-dependent
// translation, loads with the water, the derived hydraulic values and the curves.
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Rohrleitung.h"
#include "model/network/TransportBasis.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Drives single transport elements through their time steps and compares outflow, sums and derived
// values with results worked out in the tests. Rohr builds a pipe and the target it drains into,
// and Schritt pushes one inflow through both, so a test reads the routing off the target as well
// as off the pipe's own sums. A test that changes the storage count, the constant or the flow time
// after Rohr rebuilds the routing with InitFliesszeitFeld or InitSimulation before it steps. Other
// tests check geometry, curves, capacity, data check, copying and the CSV record without stepping.
class NetworkTransport : public ::testing::Test {
protected:
    void SetUp() override
    {
        iCallingProgramm_g = 4;
        // The step is held twice, in minutes and in seconds, and both must agree: ring sizes below
        // follow from 5 min, volumes from 300 s.
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
    }

    // A pipe into a plain node; flow time and mode set, the routing built.
    CRohrleitung* Rohr(int typ, double fliesszeitMin, int stoffe = 0)
    {
        // The number of pollutants has to stand in the model before the elements are initialised;
        // each later load vector needs that many entries. Every call overwrites ziel, so tests
        // that build pipes in a loop delete both elements before the next round.
        model.iAnzStoffe = stoffe;
        ziel = new CAbfluss(&model, UxString("Z"));
        auto* r = new CRohrleitung(&model, UxString("L1"));
        r->setNameZiel(UxString("Z"));
        r->setZiel(ziel);
        r->iLeitungsTyp = typ;
        // With the automatic flags off, the flow time, storage count and constant given by the
        // test are used instead of derived ones.
        r->bFliesszeitAuto = 0;
        r->bRetentionAuto = 0;
        r->bQVorhAuto = 0;
        r->fFliesszeit = fliesszeitMin * 60.0;
        r->InitSimulation();
        ziel->InitSimulation();
        return r;
    }

    // One step: inflow q (and loads) into the pipe, the pipe's step, the target's outflow.
    double Schritt(CTransportBasis* t, double q, std::vector<double> frachten = {}, double waerme = 0.0)
    {
        // Inflow and loads must be set before the pipe's step, and the target steps after the
        // pipe, so that the value returned is what the pipe handed on in this very step. setFracht
        // gets a bare pointer without a length.
        t->setQzu(q);
        if (!frachten.empty())
            t->setFracht(frachten.data(), waerme);
        t->Abfluss();
        ziel->Abfluss();
        return ziel->getQab();
    }

    CTarveloObjekt model;
    CAbfluss* ziel = nullptr;
};

TEST_F(NetworkTransport, RingSizeFromTheFlowTimeInWholeSteps)
{
    // The ring has flow time / 5 min cells, rounded to the nearest whole number and never fewer
    // than one: 7 min is 1.4 and gives 1, 8 min is 1.6 and gives 2, while 0 min still gets a cell.
    struct Fall {
        double minuten;
        int n;
    } faelle[] = {{7, 1}, {8, 2}, {2, 1}, {0, 1}, {15, 3}, {12, 2}, {13, 3}};
    for (const Fall& f : faelle) {
        CRohrleitung* r = Rohr(TRANSPORT_TRANSLATION, f.minuten);
        EXPECT_EQ(r->getZellenAnzahl(), f.n) << f.minuten << " min";
        delete r;
        delete ziel;
    }
}

TEST_F(NetworkTransport, TranslationDelaysAPulseByTheRingSize)
{
    CRohrleitung* r = Rohr(TRANSPORT_TRANSLATION, 15.0);
    ASSERT_EQ(r->getZellenAnzahl(), 3);
    std::vector<double> aus;
    for (int i = 0; i < 6; ++i)
        aus.push_back(Schritt(r, i == 0 ? 2.0 : 0.0));
    // Three cells mean three steps of delay: the pulse of step 0 leaves in step 3, undamped. Its
    // volume is 2.0 * 300 s = 600 on both sides, so the ring ends empty.
    EXPECT_EQ(aus, (std::vector<double>{0, 0, 0, 2.0, 0, 0}));
    EXPECT_DOUBLE_EQ(r->getSumQzu(), 600.0);
    EXPECT_DOUBLE_EQ(r->getSumQab(), 600.0);
    EXPECT_DOUBLE_EQ(r->getEndVolumen(), 0.0);
}

TEST_F(NetworkTransport, CascadeWeightsForOneAndThreeStorages)
{
    CRohrleitung* r = Rohr(TRANSPORT_KASKADE, 0.0);
    r->iAnzSpeicher = 1;
    r->fSpeicherKonst = 10.0;
    r->InitFliesszeitFeld();
    // The recession is exp(-step / constant), both in minutes: exp(-5 / 10) = 0.6065.
    const double rez = std::pow(2.71828182845905, -0.5);
    EXPECT_NEAR(r->getRezession(), rez, 1e-15);
    // n = 1: Qab(t) = r Qab(t-1) + (1 - r) Qzu(t-1).
    double vorherZu = 0.0, vorherAb = 0.0;
    // The reference is carried along by hand. Outflow uses the inflow of the step before, so step
    // 0 gives 0, step 1 gives 0.3935 and step 2 gives 0.6065 * 0.3935 + 0.3935 = 0.6321.
    for (int i = 0; i < 8; ++i) {
        const double q = i < 4 ? 1.0 : 0.0;
        const double erwartet = rez * vorherAb + (1.0 - rez) * vorherZu;
        EXPECT_NEAR(Schritt(r, q), erwartet, 1e-15) << "step " << i;
        vorherZu = q;
        vorherAb = erwartet;
    }

    r->iAnzSpeicher = 3;
    // The coefficients are computed here and not while stepping, so a new storage count takes
    // effect only after this call. The constant is not divided among the storages: the recession
    // stays 0.6065.
    r->InitFliesszeitFeld();
    const auto& a = r->getKoeffAb();
    const auto& b = r->getKoeffZu();
    ASSERT_EQ(a.size(), 3u);
    // The outflow weights are the expansion of 1 - (1 - r)^3, that is 3r, -3r² and r³ with
    // alternating signs.
    EXPECT_NEAR(a[0], 3 * rez, 1e-15);
    EXPECT_NEAR(a[1], -3 * rez * rez, 1e-15);
    EXPECT_NEAR(a[2], rez * rez * rez, 1e-15);
    // The inflow weights share (1 - r)^3 in the ratio 1:2:1, here 0.0152, 0.0305 and 0.0152. Their
    // sum equals 1 minus the sum of the outflow weights, which gives a steady inflow a gain of
    // exactly 1.
    const double c = std::pow(1 - rez, 3) / 4;
    EXPECT_NEAR(b[0], c, 1e-15);
    EXPECT_NEAR(b[1], 2 * c, 1e-15);
    EXPECT_NEAR(b[2], c, 1e-15);
}

TEST_F(NetworkTransport, CascadeConvergesToASteadyInflowAndKeepsTheWater)
{
    CRohrleitung* r = Rohr(TRANSPORT_KASKADE, 0.0);
    r->iAnzSpeicher = 5;
    r->fSpeicherKonst = 7.0;
    r->InitFliesszeitFeld();
    double q = 0.0;
    // With a recession of exp(-5 / 7) = 0.49 any start-up effect has died out long before step
    // 400. The same number of dry steps then drains the cascade, so the sums can be compared
    // without a remaining content.
    for (int i = 0; i < 400; ++i)
        q = Schritt(r, 0.3);
    EXPECT_NEAR(q, 0.3, 1e-12);
    for (int i = 0; i < 400; ++i)
        Schritt(r, 0.0);
    EXPECT_NEAR(r->getSumQab(), r->getSumQzu(), 1e-9 * r->getSumQzu());
}

TEST_F(NetworkTransport, CascadeWithoutTargetHandsNothingOnButKeepsItsSums)
{
    CRohrleitung* r = Rohr(TRANSPORT_KASKADE, 0.0);
    // Schritt still steps the old target, whose inflow sum must stay zero now that the pipe no
    // longer points to it.
    r->setZiel(nullptr);
    r->iAnzSpeicher = 1;
    r->fSpeicherKonst = 5.0;
    r->InitFliesszeitFeld();
    // One step would not do: the first outflow is still zero because the cascade works on the
    // previous inflow. The inflow sum is 3 * 1.0 * 300 = 900.
    for (int i = 0; i < 3; ++i)
        Schritt(r, 1.0);
    EXPECT_DOUBLE_EQ(ziel->getSumQzu(), 0.0);
    EXPECT_DOUBLE_EQ(r->getSumQzu(), 900.0);
    EXPECT_GT(r->getSumQab(), 0.0);
    EXPECT_GT(r->getMaxQab(), 0.0);
}

TEST_F(NetworkTransport, FlowDependentTranslationTakesCellsByVelocity)
{
    // Full area 1 m² (DN = 2/sqrt(pi)), Vmin 0.1: the velocity is the inflow.
    CRohrleitung* r = Rohr(TRANSPORT_DRUCK, 50.0);
    r->fDN = 2.0 / std::sqrt(3.14159265358979);
    r->fFliesszeit = 50 * 60.0;
    r->bFliesszeitAuto = 0;
    // Rohr initialised the pipe with its default diameter, so the initialisation runs again with
    // the new one. The 5000 s are 83 whole minutes, and 83 / 5 = 16.6 rounds to 17 cells; the 50
    // min given would have made 10.
    r->InitSimulation();
    // Mode 2 sets the flow time to L / Vmin = 500 / 0.1 s; the pipe's whole minutes follow.
    ASSERT_EQ(r->getZellenAnzahl(), 17);
    // Set directly so that the area is exactly 1 and carries no rounding from the diameter.
    r->fQuerschnittVoll = 1.0;
    struct Fall {
        double q;
        double aus;  // cells taken; each holds 1.0 after the filling below
    };
    // Fill every cell with 1.0 at one cell per step.
    for (int i = 0; i < 17; ++i)
        Schritt(r, 0.09);
    const double vorher = r->getEndVolumen();
    EXPECT_NEAR(vorher, 17 * 0.09 * 300 - r->getSumQab(), 1e-9);
    // Cells taken follow velocity / Vmin: 0.099 is just under one cell and still takes one, 0.25
    // is 2.5 cells and takes two, no inflow takes none. Two cells filled at 0.09 hand on 0.18.
    const Fall faelle[] = {{0.099, 1}, {0.25, 2}, {0.0, 0}};
    for (const Fall& f : faelle) {
        const double zuvor = ziel->getSumQzu();
        Schritt(r, f.q);
        EXPECT_NEAR((ziel->getSumQzu() - zuvor) / 300.0, f.aus * 0.09, 1e-12) << "inflow " << f.q;
    }
    // A step without inflow loses nothing that waits in the ring.
    for (int i = 0; i < 40; ++i)
        Schritt(r, 0.0);
    EXPECT_NEAR(r->getSumQzu(), r->getSumQab() + r->getEndVolumen(), 1e-9);
    const double imRing = r->getEndVolumen();
    EXPECT_GT(imRing, 0.0) << "without inflow nothing moves";
    // More cells than the ring holds: the whole ring leaves, no index leaves the ring.
    Schritt(r, 100.0);
    // An inflow of 100 asks for 1000 cells out of 17. The outflow equals the content before the
    // step, so the water that enters in this step is not passed straight through.
    EXPECT_NEAR(ziel->getQab() * 300.0, imRing, 1e-9);
}

TEST_F(NetworkTransport, LoadsAndHeatTravelWithTheWaterInEveryMode)
{
    // The switch is static and would carry over into later tests; the destructor resets it on
    // every way out of this test.
    struct Temperaturmodul {
        Temperaturmodul() { CTarveloObjekt::bTovraGuete = 1; }
        ~Temperaturmodul() { CTarveloObjekt::bTovraGuete = 0; }
    } modul;
    for (int typ : {TRANSPORT_TRANSLATION, TRANSPORT_KASKADE, TRANSPORT_DRUCK}) {
        SCOPED_TRACE(typ);
        CRohrleitung* r = Rohr(typ, 12.0, 2);
        if (typ == TRANSPORT_KASKADE) {
            r->iAnzSpeicher = 3;
            r->fSpeicherKonst = 6.0;
            // Rohr initialised the cascade before these parameters were set, so both the weights
            // and the storage for the loads of the two pollutants are rebuilt, in this order.
            r->InitFliesszeitFeld();
            r->InitFrachtVirtuell(2);
        }
        if (typ == TRANSPORT_DRUCK)
            r->fQuerschnittVoll = 1.0;
        double waerme = 0.0;
        for (int i = 0; i < 300; ++i) {
            // Twenty wet steps cycle through 0.05, 0.06 and 0.07, then 280 dry ones follow. They
            // bring 1.19 * 300 = 357 of water and 357 * 12 = 4284 of heat; concentrations of 0.2
            // and 0.01 and a temperature of 12 stay constant, which makes the expected ratios
            // simple.
            const double q = i < 20 ? 0.05 + 0.01 * (i % 3) : 0.0;
            Schritt(r, q, {q * 0.2, q * 0.01}, q * 12.0);
            waerme += 300.0 * q * 12.0;
        }
        // The heat the element hands on is the heat it counts as outflow, whatever the mode.
        EXPECT_NEAR(r->getSumWZulauf(), waerme, 1e-9 * waerme);
        EXPECT_GT(r->getSumWAblauf(), 0.0);
        EXPECT_NEAR(ziel->getSumWZulauf(), r->getSumWAblauf(), 1e-12 * waerme);
        // Translation of a concentration 0.2: the outflow carries it.
        for (int s = 0; s < 2; ++s) {
            EXPECT_GT(r->getSumFZulauf(s), 0.0);
            EXPECT_NEAR(ziel->getSumFZulauf(s), r->getSumFAblauf(s), 1e-15);
        }
        if (typ != TRANSPORT_DRUCK) {
            EXPECT_NEAR(r->getSumFAblauf(0), r->getSumFZulauf(0), 1e-9 * r->getSumFZulauf(0));
            EXPECT_NEAR(r->getSumQab(), r->getSumQzu(), 1e-9 * r->getSumQzu());
            EXPECT_NEAR(r->getSumWAblauf(), waerme, 1e-9 * waerme);
            // The mean temperature is heat over water, 4284 / 357 = 12, whatever the delay or
            // damping.
            EXPECT_NEAR(r->getMittlereTemp(), 12.0, 1e-9);
        } else {
            // Without inflow a pressure main holds its column: what stays is water and load alike.
            const double anteil = r->getSumQab() / r->getSumQzu();
            EXPECT_GT(anteil, 0.0);
            // All inflow had the same concentration, so the share of load that left must equal the
            // share of water that left.
            EXPECT_NEAR(r->getSumFAblauf(0) / r->getSumFZulauf(0), anteil, 1e-9);
        }
        delete r;
        delete ziel;
    }
}

TEST_F(NetworkTransport, DryWeatherPartsFollowTheRing)
{
    // Five minutes give a single cell, hence a delay of one step.
    CRohrleitung* r = Rohr(TRANSPORT_TRANSLATION, 5.0);
    r->setQzuTW(0.4);
    r->setQzuFMD(0.1);
    Schritt(r, 1.0);
    EXPECT_DOUBLE_EQ(r->getQabTW(), 0.0);
    r->setQzuTW(0.0);
    r->setQzuFMD(0.3);
    Schritt(r, 0.0);
    // The 0.4 of the first step comes out although the current dry-weather inflow is zero, while
    // the second part is suppressed: neither the earlier 0.1 nor the present 0.3 shows.
    EXPECT_DOUBLE_EQ(r->getQabTW(), 0.4);
    EXPECT_DOUBLE_EQ(r->getQabFMD(), 0.0) << "no dry-weather inflow, no extraneous part";
}

TEST(NetworkTransportBino, BinomialCoefficientsInDouble)
{
    EXPECT_DOUBLE_EQ(CTransportBasis::BinoKoeff(8, 4), 70.0);
    EXPECT_DOUBLE_EQ(CTransportBasis::BinoKoeff(5, 0), 1.0);
    EXPECT_DOUBLE_EQ(CTransportBasis::BinoKoeff(0, 0), 1.0);
    // Far beyond what 32-bit products hold.
    EXPECT_DOUBLE_EQ(CTransportBasis::BinoKoeff(20, 10), 184756.0);
    EXPECT_DOUBLE_EQ(CTransportBasis::BinoKoeff(3, 5), 0.0);
}

TEST_F(NetworkTransport, ManualStorageCountIsKeptWithinTheCascade)
{
    CRohrleitung* r = Rohr(TRANSPORT_KASKADE, 0.0);
    r->iAnzSpeicher = 40;
    r->fSpeicherKonst = 3.0;
    r->InitFliesszeitFeld();
    // The limit is written back into the element's own field, so the count and the number of
    // weights cannot drift apart.
    EXPECT_EQ(r->iAnzSpeicher, TRANSPORT_MAX_SPEICHER);
    EXPECT_EQ(r->getKoeffAb().size(), 8u);
}

TEST_F(NetworkTransport, AutomaticStorageCountAndConstant)
{
    auto* r = new CRohrleitung(&model, UxString("L"));
    r->iLeitungsTyp = TRANSPORT_KASKADE;
    r->fDN = 0.5;
    r->fLaenge = 100.0;
    r->fSohleOben = 0.5;
    r->fSohleUnten = 0.0;
    r->BerechneVolumenEtc();
    // The slope is 0.5 / 100. The constant comes out in minutes: 50 * 0.64 * 0.25 = 8, divided by
    // 0.26757 is 29.9 s, or 0.498 min.
    EXPECT_DOUBLE_EQ(r->fGefaelle, 0.005);
    EXPECT_NEAR(r->fQVoll, 0.26757, 5e-5);
    EXPECT_EQ(r->iAnzSpeicher, 2);
    EXPECT_NEAR(r->fSpeicherKonst, 50 * 0.64 * 0.25 / r->fQVoll / 60.0, 1e-12);
    EXPECT_NEAR(r->fSpeicherKonst, 0.498, 1e-3);

    // Raising the upper end to 25 keeps the slope at 0.005, so only the length drives the count to
    // its upper limit.
    r->fLaenge = 5000.0;
    r->fSohleOben = 25.0;
    r->BerechneVolumenEtc();
    EXPECT_EQ(r->iAnzSpeicher, 8) << "long and flat";
    r->fLaenge = 0.1;
    r->fSohleOben = 0.1;
    r->BerechneVolumenEtc();
    EXPECT_EQ(r->iAnzSpeicher, 1) << "short";
    EXPECT_DOUBLE_EQ(r->fSpeicherKonst, 0.01) << "a tiny constant is raised";

    // No slope: no finite constant; the shortest cascade stands in and the check warns.
    r->fSohleOben = 0.0;
    // Level ends give a full-flow capacity of zero, and the constant would be divided by it.
    // getRetentionErsatz marks that substitutes were used, which the check turns into a warning.
    r->BerechneVolumenEtc();
    EXPECT_EQ(r->iAnzSpeicher, 1);
    EXPECT_DOUBLE_EQ(r->fSpeicherKonst, 0.01);
    EXPECT_EQ(r->getRetentionErsatz(), 1);
    // Target and curves are supplied so that the missing slope is what the check has left to
    // report; it reports by throwing.
    r->setZiel(r);
    r->KennlinienAufbauen();
    try {
        r->CheckData(0);
        ADD_FAILURE() << "no warning";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_WARNUNG);
    }
}

TEST_F(NetworkTransport, FlowTimeInWholeMinutesRoundsHalfDown)
{
    CTransportBasis t(&model, UxString("T"));
    t.bFliesszeitAuto = 0;
    t.bQVorhAuto = 0;
    t.iLeitungsTyp = TRANSPORT_TRANSLATION;
    struct Fall {
        // The half minute goes down: 90 s is 1.5 min and gives 1, 150 s is 2.5 min and gives 2,
        // and one second more gives the next minute.
        double s;
        double min;
    } faelle[] = {{89, 1}, {90, 1}, {91, 2}, {150, 2}, {151, 3}};
    for (const Fall& f : faelle) {
        t.fFliesszeit = f.s;
        t.KennlinienAufbauen();
        t.BerechneVolumenEtc();
        EXPECT_DOUBLE_EQ(t.fFliesszeitMin, f.min) << f.s;
    }
    // Mode 2: the flow time becomes L / Vmin, the minutes keep the full-section value.
    t.iLeitungsTyp = TRANSPORT_DRUCK;
    t.fFliesszeit = 90;
    t.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(t.fFliesszeit, 500.0);
    // The minutes come from the 90 s given, not from the 500 s that replaced them.
    EXPECT_DOUBLE_EQ(t.fFliesszeitMin, 1.0);
}

TEST_F(NetworkTransport, ProfileCurvesEndAtTwiceTheDepth)
{
    CTransportBasis t(&model, UxString("T"));
    t.Neu();
    ASSERT_NE(t.getKennlinieAh(), nullptr);
    EXPECT_EQ(t.getNameKennlinieRh(), "T_KLRH");
    EXPECT_EQ(t.getNameKennlinieAh(), "T_KLAH");
    EXPECT_EQ(t.getNameKennlinieQh(), "T_KLQH");
    CKennlinie* a = t.getKennlinieAh();
    ASSERT_EQ(a->getAnzahlKennlPunkte(), 10);
    // Point 8 is the full depth 1.5 and point 9 twice that. The area is (width + slope * h) * h
    // with width 2 and slope 3: 9.75 at full depth and 33 at the end.
    EXPECT_DOUBLE_EQ(a->getXWert(8), 1.5);
    EXPECT_DOUBLE_EQ(a->getXWert(9), 3.0);
    EXPECT_DOUBLE_EQ(a->getYWert(9), (2.0 + 3.0 * 3.0) * 3.0);
    const double p = 2.0 + 2 * 1.5 * std::sqrt(10.0);
    EXPECT_DOUBLE_EQ(t.getKennlinieRh()->getYWert(8), (2.0 + 4.5) * 1.5 / p);
    // Strickler with 50 and the root of the slope, 0.1: R = 9.75 / 11.487 = 0.849, which gives a
    // flow of about 43.7.
    EXPECT_NEAR(t.getKennlinieQh()->getYWert(8), 50 * std::pow((2.0 + 4.5) * 1.5 / p, 2.0 / 3) * 0.1 * 9.75, 1e-9);

    // A profile of no width gives zero curves.
    t.fSohlbreite = 0.0;
    t.fBoeschung = 0.0;
    t.KennlinienAufbauen();
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(t.getKennlinieAh()->getYWert(i), 0.0);
        EXPECT_DOUBLE_EQ(t.getKennlinieRh()->getYWert(i), 0.0);
        EXPECT_DOUBLE_EQ(t.getKennlinieQh()->getYWert(i), 0.0);
    }

    UxString neu("B");
    // Curve names are built from the element's name and a suffix, so renaming the element has to
    // rename its curves as well.
    t.Umbenennen(neu);
    EXPECT_EQ(t.getKennlinieQh()->getName(), "B_KLQH");
}

TEST_F(NetworkTransport, ManningStricklerAndPrandtlColebrookByHand)
{
    // DN 300 full: A = 0.0706858 m², R = 0.075 m; J = 5 per mille.
    CTransportBasis t(&model, UxString("T"));
    t.fKSt = 1.0 / 0.013;
    // Both curves are constant between 0 and 1, so the capacity does not depend on the depth read.
    // By hand: 76.92 * 0.1778 * 0.0707 = 0.967 for the velocity, times the area gives 0.0684.
    const double x[2] = {0.0, 1.0}, rh[2] = {0.075, 0.075}, ah[2] = {0.0706858, 0.0706858};
    t.getKennlinieRh()->UebertrageFeld(2, x, rh);
    t.getKennlinieAh()->UebertrageFeld(2, x, ah);
    EXPECT_NEAR(t.GetKapazitaet(0.3, 0.005), 0.068378, 2e-6);
    EXPECT_DOUBLE_EQ(t.GetKapazitaet(0.3, -0.001), 0.0);

    CRohrleitung r(&model, UxString("R"));
    r.fKB = 0.0015;
    // Dividing by the area leaves the velocity. The tolerance is tight enough to tell the factor
    // 0.785375 from pi/4 = 0.785398, which would shift the result by about 3e-5.
    EXPECT_NEAR(r.GetKapazitaet(0.3, 0.005) / (0.785375 * 0.09), 0.97794, 5e-6);
    EXPECT_NEAR(r.GetKapazitaet(0.3, 0.005), 0.069125, 2e-6);
    // No slope or no diameter returns zero capacity instead of a division by zero or a logarithm
    // without a value.
    EXPECT_DOUBLE_EQ(r.GetKapazitaet(0.3, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(r.GetKapazitaet(0.0, 0.005), 0.0);
}

TEST_F(NetworkTransport, MissingCurvesAndAPressureMainWithoutAreaFailTheCheck)
{
    CTransportBasis t(&model, UxString("T"));
    auto* z = new CAbfluss(&model, UxString("Z"));
    t.setZiel(z);
    t.Neu();
    t.BerechneVolumenEtc();
    try {
        // A passed check returns 1; a failed one throws, and the catch turns that into a readable
        // test failure.
        EXPECT_EQ(t.CheckData(0), 1);
    } catch (CFehler& f) {
        ADD_FAILURE() << UxString(f.getText()).c_str();
    }
    // A fresh element of mode 0 holds no curves.
    CTransportBasis* frisch = new CTransportBasis();
    // With a target set, the check gets as far as the curves.
    frisch->setZiel(z);
    frisch->iKLAhModus = 0;
    try {
        frisch->CheckData(0);
        ADD_FAILURE() << "missing curves pass";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_MODELL);
        EXPECT_NE(UxString(f.getText()).Find("Volumenkennlinie"), -1);
    }
    delete frisch;

    auto* r = new CRohrleitung(&model, UxString("R"));
    r->setZiel(z);
    r->iLeitungsTyp = TRANSPORT_DRUCK;
    // Without a diameter the full area is zero, so the velocity that a pressure main needs to
    // choose its cells cannot be formed.
    r->fDN = 0.0;
    r->KennlinienAufbauen();
    r->BerechneVolumenEtc();
    EXPECT_THROW(r->CheckData(0), CFehler);
}

TEST_F(NetworkTransport, NewElementIsAVerticalLineAroundThePoint)
{
    CTransportBasis t(&model, UxString("T"));
    t.setGKK(100.0, 200.0);
    EXPECT_DOUBLE_EQ(t.getGKKRechts(), 100.0);
    // The given point becomes the middle of a line of length 5, from 202.5 down to 197.5.
    EXPECT_DOUBLE_EQ(t.getGKKHoch(), 202.5);
    EXPECT_DOUBLE_EQ(t.fEndeRechts, 100.0);
    EXPECT_DOUBLE_EQ(t.fEndeHoch, 197.5);
}

TEST_F(NetworkTransport, CopyLeavesTheGroundLevels)
{
    CTransportBasis a(&model, UxString("A")), b(&model, UxString("B"));
    a.fGOKOben = 7.0;
    a.fLaenge = 33.0;
    a.iLeitungsTyp = TRANSPORT_DRUCK;
    b.Kopiere(&a);
    EXPECT_DOUBLE_EQ(b.fLaenge, 33.0);
    EXPECT_EQ(b.iLeitungsTyp, TRANSPORT_DRUCK);
    // The target keeps its own default of 0.5, not the 7.0 of the source.
    EXPECT_DOUBLE_EQ(b.fGOKOben, 0.5);
}

} // namespace

namespace {

TEST_F(NetworkTransport, ValuesFromBrokenFilesKeepTheRoutingBounded)
{
    CRohrleitung* r = Rohr(TRANSPORT_TRANSLATION, 5.0);
    // A flow time of millions of years and a count of storages far beyond the cascade.
    r->fFliesszeitMin = 1e15;
    // The limit must apply before the conversion to int, because converting a double that does not
    // fit is undefined in C++.
    r->InitFliesszeitFeld();
    EXPECT_EQ(r->getZellenAnzahl(), static_cast<int>(TRANSPORT_MAX_MINUTEN) / 5);
    r->fFliesszeit = 1e300;
    r->bFliesszeitAuto = 0;
    r->BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(r->fFliesszeitMin, TRANSPORT_MAX_MINUTEN);
    // NaN fails every ordered comparison and can slip past a plain range check, so zero is
    // expected explicitly.
    r->fFliesszeit = std::nan("");
    r->BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(r->fFliesszeitMin, 0.0);
    r->iLeitungsTyp = TRANSPORT_KASKADE;
    r->bRetentionAuto = 0;
    for (int n : {-5, 0, 1000000}) {
        r->iAnzSpeicher = n;
        r->InitFliesszeitFeld();
        EXPECT_GE(r->iAnzSpeicher, 1);
        EXPECT_LE(r->iAnzSpeicher, TRANSPORT_MAX_SPEICHER);
        // Stepping shows that the weights fit the corrected count and not the number from the
        // file.
        Schritt(r, 1.0);
    }
    // A pressure main without a reference velocity still takes one cell and is refused.
    r->iLeitungsTyp = TRANSPORT_DRUCK;
    r->fFliesszeit = 600.0;
    r->BerechneVolumenEtc();
    r->InitFliesszeitFeld();
    // Cleared only after the ring is built, so the step itself meets the division by the reference
    // velocity.
    r->fVmin = 0.0;
    Schritt(r, 1.0);
    r->KennlinienAufbauen();
    EXPECT_THROW(r->CheckData(0), CFehler);
}

} // namespace

namespace {

TEST_F(NetworkTransport, BaseRecordHasNineColumnsBehindTheFlowElementAndNoKeyword)
{
    CTransportBasis t(&model, UxString("T"));
    t.setNameZiel(UxString("Z"));
    t.bFliesszeitAuto = 0;
    t.fFliesszeitMin = 3.0;
    t.fSohleOben = 2.0;
    t.fLaenge = 40.0;
    t.fEndeRechts = 7.0;
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("kalvena-tb-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string datei = (dir / "t.csv").string();
    CTransportBasis::bAusgabeKopf = 0;
    {
        // The block closes the output, so the line is on disk before it is read back.
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        t.SchreibeObjekt(out, 0);
        out.nextline();
    }
    std::ifstream f(datei, std::ios::binary);
    std::string zeile;
    std::getline(f, zeile);
    EXPECT_EQ(zeile.rfind("T;", 0), 0u) << "no keyword: " << zeile;
    EXPECT_NE(zeile.find(";Z;"), std::string::npos);
    // The nine columns run from the automatic flag 0 and the 3 minutes to the end point. The file
    // holds minutes, and the reader below turns 3 into 180 s.
    EXPECT_NE(zeile.find(";0;3.;2.;0.;0.5;0.;40.;7.;0.;"), std::string::npos) << zeile;
    {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
        in.nextline();
        CTransportBasis g(&model, in, 0, 3.761);
        EXPECT_EQ(g.getNameZiel(), "Z");
        EXPECT_DOUBLE_EQ(g.fFliesszeit, 180.0);
        EXPECT_DOUBLE_EQ(g.fLaenge, 40.0);
        EXPECT_DOUBLE_EQ(g.fEndeRechts, 7.0);
    }
    std::filesystem::remove_all(dir);
}

} // namespace

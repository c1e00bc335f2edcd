// Runoff formation per step: the store model of the impervious and infiltration sets, the
// Horton infiltration of the pervious set, the natural set, and the balance of a run.
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CatchmentRunoff : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 2;
        model.iZeitschrittMin = 5;
    }
    void TearDown() override { iCallingProgramm_g = host; }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    int host = 0;
    CTarveloObjekt model;
};

// A run of rain, dry and drizzle steps with evaporation.
struct Schritt {
    double N, E, f;
};
const Schritt kLauf[] = {{3.0, 0.0, 1.0}, {5.0, 0.1, 1.0}, {0.0, 0.2, 1.0}, {0.0, 0.3, 0.5}, {12.0, 0.0, 1.0},
                         {0.4, 0.05, 1.0}, {0.0, 0.5, 1.0}, {0.0, 0.5, 0.01}, {20.0, 0.0, 1.0}, {0.0, 1.0, 1.0},
                         {0.0, 2.0, 1.0}, {0.0, 3.0, 1.0}};

TEST_F(CatchmentRunoff, ImperviousFirstStepFromEmptyStores)
{
    CAbflBildParamUndurch abp(&model, "Dach");
    abp.InitSimulation();
    EXPECT_NEAR(abp.getK(), 0.75 / 1.8, 1e-12);
    abp.AbflWirksNieder(3.0, 0.0, 1.0);
    EXPECT_NEAR(abp.getRegenNetto(), 0.32864, 5e-6);
    EXPECT_NEAR(abp.getMuldenFuellung(), 0.34076, 5e-6);
    EXPECT_DOUBLE_EQ(abp.getBenetzung(), 2.0);
    EXPECT_DOUBLE_EQ(abp.getVSicker(), 0.0);
    // Wetting store full: the whole rain reaches the depression step.
    double x = abp.getMuldenFuellung();
    abp.AbflWirksNieder(1.0, 0.0, 1.0);
    double x2 = 1.0 - (1.0 - x) * std::exp(-abp.getK() * 1.0);
    EXPECT_NEAR(abp.getRegenNetto(), (1.0 - (x2 - x) * 1.8) * 0.85, 1e-12);
}

TEST_F(CatchmentRunoff, InfiltrationSetPassesRainBeyondItsWettingStore)
{
    CAbflBildParamSicker abp(&model, "S");
    abp.InitSimulation();
    EXPECT_EQ(abp.isTypeOf(), 8027);
    EXPECT_DOUBLE_EQ(abp.getK(), 0.0);
    abp.AbflWirksNieder(0.4, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(abp.getRegenNetto(), 0.0);
    abp.AbflWirksNieder(2.0, 0.0, 1.0);
    EXPECT_NEAR(abp.getRegenNetto(), 1.4, 1e-12);
    abp.AbflWirksNieder(2.0, 0.0, 1.0);
    EXPECT_NEAR(abp.getRegenNetto(), 2.0, 1e-12);
}

TEST_F(CatchmentRunoff, EventFlagEvaporatesBeforeWetting)
{
    CAbflBildParamUndurch ohne(&model, "A");
    CAbflBildParamUndurch mit(&model, "B");
    mit.setEreignis(1);
    for (CAbflBildParamUndurch* a : {&ohne, &mit}) {
        a->InitSimulation();
        a->AbflWirksNieder(2.0, 0.0, 1.0); // fills the wetting store exactly
        a->AbflWirksNieder(1.0, 0.5, 1.0);
    }
    // Without the flag the full store passes all 1 mm on; with it 0.5 mm first re-wet it.
    EXPECT_DOUBLE_EQ(ohne.getBenetzung(), 2.0);
    EXPECT_DOUBLE_EQ(mit.getBenetzung(), 2.0);
    EXPECT_GT(ohne.getRegenNetto(), mit.getRegenNetto());
    EXPECT_NEAR(mit.getSumVBen(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(ohne.getSumVBen(), 0.0);
}

TEST_F(CatchmentRunoff, ImperviousBalanceOverARun)
{
    CAbflBildParamUndurch abp(&model, "Hof");
    abp.InitSimulation();
    // The share 1 - PSIE of every depth reaching the depression step is lost for good, and so
    // is the water left in the depression storage at the end.
    double verlust = 0.0;
    for (const Schritt& s : kLauf) {
        abp.AbflWirksNieder(s.N, s.E, s.f);
        verlust += abp.getRegenNetto() / 0.85 * 0.15;
    }
    abp.SimEnde();
    verlust += abp.getMuldenFuellung() * 1.8;
    EXPECT_NEAR(abp.getSumVDauer(), verlust, 1e-9);
    EXPECT_NEAR(abp.getFehlerAbs(), 0.0, 1e-12);
    EXPECT_NEAR(abp.getSumVerdunstung(), abp.getSumVBen() + abp.getSumVMuld() + abp.getSumVDauer(), 1e-12);
    EXPECT_EQ(abp.getErgebnisse(), 1);
    abp.LoescheErgebnisse();
    EXPECT_EQ(abp.getErgebnisse(), 0);
    EXPECT_DOUBLE_EQ(abp.getSumRegenBrutto(), 0.0);
}

TEST_F(CatchmentRunoff, NaturalSetUsesItsOwnInitialisedCoefficient)
{
    CAbflBildParamNatuerlich abp(&model, "Wald", 0.0, 0.85, 4.0, 0.0);
    EXPECT_DOUBLE_EQ(abp.getKNatur(), 0.25);
    abp.AbflWirksNieder(0, 4.0, 0.0, 1.0);
    EXPECT_NEAR(abp.getRegenNetto(), 1.251, 5e-4);
    EXPECT_NEAR(abp.getRegenNetto(), (4.0 - (1.0 - std::exp(-1.0)) * 4.0) * 0.85, 1e-12);
    // A dry step without evaporation keeps the fill; a fill below 0.01 drops to 0.
    double x = abp.getMuldenFuellung();
    abp.AbflWirksNieder(0, 0.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(abp.getMuldenFuellung(), x);
    // Coefficients read later follow too.
    abp.setParameter(0.5, 1.0, 2.0, 0.0);
    EXPECT_DOUBLE_EQ(abp.getKNatur(), 0.25);
}

TEST_F(CatchmentRunoff, NaturalSetBalanceOverARun)
{
    CAbflBildParamNatuerlich abp(&model, "Wiese", 0.1, 0.9, 3.0, 1.5);
    abp.InitSimulation();
    for (const Schritt& s : kLauf)
        abp.AbflWirksNieder(0, s.N, s.E, s.f);
    abp.SimEnde();
    EXPECT_GT(abp.getSumRegenNetto(), 0.0);
    EXPECT_NEAR(abp.getFehlerAbs(), 0.0, 1e-12);
}

// Pervious set without wetting and depression storage: rain above capacity.
TEST_F(CatchmentRunoff, HortonDecayAndRecoveryMatchTheHandTable)
{
    CAbflBildParamDurch abp(&model, "Garten");
    abp.setParameter(0.0, 0.3, 0.0, 0.0);
    abp.InitSimulation();
    struct Zeile {
        double N, f, sicker, netto, F;
    };
    const Zeile kTabelle[] = {
        {10.0, 1.0, 1.3354899271, 1.6645100729, 0.7894183455},
        {10.0, 1.0, 1.0560069446, 1.9439930554, 0.6254171880},
        {10.0, 1.0, 0.8383453790, 2.1616546210, 0.4976929582},
        {0.0, 1.0, 0.0, 0.0, 0.4984458540},
        {0.0, 1.0, 0.0, 0.0, 0.4991976212},
        {0.0, 1.0, 0.0, 0.0, 0.4999482617},
    };
    for (const Zeile& z : kTabelle) {
        abp.AbflWirksNieder(z.N, 0.0, z.f);
        EXPECT_NEAR(abp.getVSicker(), z.sicker, 1e-9);
        EXPECT_NEAR(abp.getRegenNetto(), z.netto, 1e-9);
        EXPECT_NEAR(abp.getKapazitaet(), z.F, 1e-9);
    }
}

TEST_F(CatchmentRunoff, LightRainOnTheDefaultPerviousSetStaysInTheWettingStore)
{
    CAbflBildParamDurch abp(&model, "Rasen");
    abp.Init2();
    abp.InitSimulation();
    abp.AbflWirksNieder(2.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(abp.getRegenNetto(), 0.0);
    EXPECT_DOUBLE_EQ(abp.getVSicker(), 0.0);
    EXPECT_DOUBLE_EQ(abp.getBenetzung(), 2.0);
    EXPECT_DOUBLE_EQ(abp.getKapazitaet(), 1.0);
}

TEST_F(CatchmentRunoff, PerviousLimitsStayFinite)
{
    struct Fall {
        const char* name;
        double fiNull, fiEnd, kRueck, kd, f;
    };
    const Fall kFaelle[] = {{"KRueck0", 1.0, 0.048, 0.0, 0.432, 1.0},
                            {"KD0", 1.0, 0.048, 72.0, 0.0, 1.0},
                            {"Beide0", 1.0, 0.048, 0.0, 0.0, 1.0},
                            {"FgleichFc", 0.05, 0.05, 72.0, 0.432, 1.0},
                            {"Faktor0", 1.0, 0.048, 72.0, 0.432, 0.0}};
    for (const Fall& c : kFaelle) {
        SCOPED_TRACE(c.name);
        CAbflBildParamDurch abp(&model, c.name);
        abp.setHorton(c.fiNull, c.fiEnd, c.kRueck, c.kd);
        abp.setParameter(0.0, 0.3, 4.0, 0.0);
        abp.Init2();
        abp.InitSimulation();
        for (const Schritt& s : kLauf) {
            abp.AbflWirksNieder(s.N, s.E, c.f);
            ASSERT_TRUE(std::isfinite(abp.getRegenNetto()));
            ASSERT_TRUE(std::isfinite(abp.getVSicker()));
            ASSERT_TRUE(std::isfinite(abp.getKapazitaet()));
            EXPECT_GE(abp.getVSicker(), 0.0);
        }
        abp.SimEnde();
        EXPECT_NEAR(abp.getFehlerAbs(), 0.0, 1e-9);
    }
    // Without decay the capacity of a rain step is dt * F.
    CAbflBildParamDurch ohneAbnahme(&model, "ohne");
    ohneAbnahme.setHorton(1.0, 0.048, 0.0, 0.432);
    ohneAbnahme.setParameter(0.0, 1.0, 0.0, 0.0);
    ohneAbnahme.Init2();
    ohneAbnahme.InitSimulation();
    ohneAbnahme.AbflWirksNieder(8.0, 0.0, 1.0);
    EXPECT_NEAR(ohneAbnahme.getVSicker(), 5.0, 1e-12);
    EXPECT_NEAR(ohneAbnahme.getRegenNetto(), 3.0, 1e-12);
    // A capacity at its end value takes light rain at the constant rate.
    CAbflBildParamDurch konstant(&model, "konstant");
    konstant.setHorton(0.05, 0.05, 72.0, 0.432);
    konstant.setParameter(0.0, 1.0, 0.0, 0.0);
    konstant.Init2();
    konstant.InitSimulation();
    konstant.AbflWirksNieder(0.1, 0.0, 1.0);
    EXPECT_NEAR(konstant.getVSicker(), 0.1, 1e-12);
    EXPECT_NEAR(konstant.getKapazitaet(), 0.05, 1e-12);
}

TEST_F(CatchmentRunoff, PerviousBalanceBooksADrainedDepressionStorage)
{
    CAbflBildParamDurch abp(&model, "Beet");
    abp.Init2();
    abp.InitSimulation();
    for (const Schritt& s : kLauf)
        abp.AbflWirksNieder(s.N, s.E, s.f);
    abp.SimEnde();
    EXPECT_GT(abp.getSumSicker(), 0.0);
    EXPECT_GT(abp.getSumRegenNetto(), 0.0);
    EXPECT_NEAR(abp.getFehlerAbs(), 0.0, 1e-9);
    EXPECT_NEAR(abp.getFehlerProz(), 0.0, 1e-12);

    // A fill below 0.01 left after rain drains into the soil in the next dry step and is counted.
    CAbflBildParamDurch klein(&model, "klein");
    klein.setHorton(0.01, 0.01, 72.0, 0.432);
    klein.setParameter(0.0, 0.5, 10.0, 0.0);
    klein.Init2();
    klein.InitSimulation();
    klein.AbflWirksNieder(0.12, 0.0, 1.0); // 0.07 mm above the capacity of 0.05 mm
    double x = klein.getMuldenFuellung();
    ASSERT_GT(x, 0.0);
    ASSERT_LT(x, 0.01);
    klein.AbflWirksNieder(0.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(klein.getMuldenFuellung(), 0.0);
    EXPECT_NEAR(klein.getVSicker(), x * 10.0 * 0.5, 1e-12);
    EXPECT_NEAR(klein.getSumSicker(), 0.5 * 0.05 + x * 10.0 * 0.5, 1e-12);
    klein.SimEnde();
    EXPECT_NEAR(klein.getFehlerAbs(), 0.0, 1e-12);
    EXPECT_NEAR(klein.getSumVDauer(), 0.12 - klein.getSumRegenNetto() - klein.getSumSicker(), 1e-12);
}

TEST_F(CatchmentRunoff, WorkingCopyKeepsTheParametersAndLeavesTheModelLists)
{
    CAbflBildParamDurch abp(&model, "Vorlage");
    abp.setHorton(2.0, 0.1, 50.0, 1.0);
    abp.setWBProz(10.0, 20.0, 70.0, 1);
    auto* kopie = new CAbflBildParamDurch(&model, &abp, 1);
    EXPECT_DOUBLE_EQ(kopie->getFiNull(), 2.0);
    EXPECT_DOUBLE_EQ(kopie->getProzQab(), 20.0);
    EXPECT_EQ(kopie->GetIntern(), 1);
    EXPECT_FALSE(model.Objektliste->Contains(kopie));
    EXPECT_FALSE(model.AbflBildParamListe->Contains(kopie));
    EXPECT_FALSE(model.AbflBildParamDurchListe->Contains(kopie));
    EXPECT_TRUE(model.AbflBildParamListeIntern->Contains(kopie));
    delete kopie;
    EXPECT_TRUE(model.AbflBildParamListeIntern->IsEmpty());

    auto* seite = new CAbflBildParamDurch(&model, &abp, 0);
    EXPECT_TRUE(model.AbflBildParamDurchListe->Contains(seite));
    EXPECT_TRUE(model.Objektliste->Contains(seite));
    delete seite;
    EXPECT_TRUE(model.AbflBildParamListeIntern->IsEmpty());
}

} // namespace

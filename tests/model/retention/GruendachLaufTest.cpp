// A green roof in the container's own run of the simulation hosts: the balance error the run
// stores, and the roof's balance table shows, is closed over what its vegetation layer holds
// at the end of that run; what the vegetation layer cannot take runs off to where the roof
// drains, past the drainage layer.
#include "../container/ContainerSimulationHilfen.h"

#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"

#include <cmath>
#include <string>

namespace {

class RetentionGruendachLauf : public sim_test::ContainerSimulation, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ContainerSimulation::SetUp();
        natur = CTarveloObjekt::bNatur;
        CTarveloObjekt::bNatur = 0;
        iCallingProgramm_g = GetParam();
        sim_test::SchreibeStarkregen(dir / "stark.dat");
        regen->cDateiname = UxFilename((dir / "stark.dat").string().c_str());
        regen->LeseKopf();
        auto* auslass = new CNirvana(model.get(), UxString("Auslass"));
        model->pNirvana = auslass;
        auto* gebiet = new CGebiet(model.get(), UxString("G"));
        gebiet->setNameRS(0, regen->getName());
        gebiet->setRSFaktor(0, 1.0);
        gebiet->setNameZiel(UxString("Auslass"));
        new CAbflBildParamUndurch(model.get(), UxString("Dach"), 0.25, 0.9, 1.8, 2.0);
        auto* flaeche = new CMRFlaeche(model.get(), UxString("Dach1"));
        flaeche->setFlaeche(0.03);
        flaeche->setNameABP(UxString("Dach"));
        flaeche->setNameGebiet(UxString("G"));
        flaeche->setNameZiel(UxString("GD"));
        flaeche->HASABKOP = 0;
        // Everything that leaves the roof gathers here on its way to the outlet.
        sammler = new CAbfluss(model.get(), UxString("Sammler"));
        sammler->setNameZiel(UxString("Auslass"));
        dach = new CGruendach(model.get(), UxString("GD"));
        dach->Neu();
        dach->setNameZiel(UxString("Sammler"));
        dach->setNameZielQueb(UxString("Sammler"));
    }
    void TearDown() override
    {
        CTarveloObjekt::bNatur = natur;
        ContainerSimulation::TearDown();
    }
    // The "abs. Fehler" cell of the roof's balance table.
    std::string FehlerZelle() { return std::string(dach->GetTabellenText(2, 13).c_str()); }

    int natur = 0;
    CAbfluss* sammler = nullptr;
    CGruendach* dach = nullptr;
};

TEST_P(RetentionGruendachLauf, TheStoredBalanceErrorCountsWhatTheVegetationLayerHoldsAtTheEndOfThatRun)
{
    // A dry first day: nothing comes in, nothing leaves, both layers keep what they held.
    Zeitraum(UxDate(1, 1, 1971), UxDate(1, 1, 1971));
    Lauf();
    ASSERT_EQ(dach->GetBodenSpeicher()->getSumQzu(), 0.0);
    EXPECT_NEAR(dach->getFehlerAbs(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(dach->getFehlerProz(), 0.0);
    EXPECT_NEAR(std::stod(FehlerZelle()), 0.0, 0.005) << FehlerZelle();

    // A storm on the fifth: the layer ends with other water than it held after the dry day.
    Zeitraum(UxDate(1, 1, 1971), UxDate(6, 1, 1971));
    Lauf();
    const double zulauf = dach->GetBodenSpeicher()->getSumQzu();
    ASSERT_GT(zulauf, 1.0);
    ASSERT_GT(dach->getSumAblauf(), 0.0);
    EXPECT_LT(std::fabs(dach->getFehlerAbs()), 1e-9 * zulauf) << dach->getFehlerAbs() << " of " << zulauf;
    EXPECT_LT(std::fabs(dach->getFehlerProz()), 1e-9);
    EXPECT_NEAR(std::stod(FehlerZelle()), 0.0, 0.005) << FehlerZelle();
}

TEST_P(RetentionGruendachLauf, WhatTheVegetationLayerCannotTakeRunsOffToWhereTheRoofDrains)
{
    // A substrate that lets almost nothing through: the storms fill it and it overflows.
    dach->fKfWertVS = 1e-7;
    Zeitraum(UxDate(1, 1, 1971), UxDate(6, 1, 1971));
    Lauf();
    CBodenSpeicher* schicht = dach->GetBodenSpeicher();
    EXPECT_EQ(schicht->getZielQueb(), sammler);
    EXPECT_EQ(schicht->getAbfluss(), dach);
    const double ueberlauf = schicht->getSumUeberlauf();
    ASSERT_GT(ueberlauf, 1.0);
    // The drainage layer takes in what seeps through the substrate, and only that.
    EXPECT_NEAR(dach->getSumZulauf(), schicht->getSumQab(), 1e-9);
    EXPECT_NEAR(sammler->getSumZulauf(), dach->getSumAblauf() + dach->getSumUeberlauf() + ueberlauf, 1e-9);
    EXPECT_LT(std::fabs(dach->getFehlerAbs()), 1e-9 * schicht->getSumQzu()) << dach->getFehlerAbs();
}

INSTANTIATE_TEST_SUITE_P(RetentionHosts, RetentionGruendachLauf, ::testing::Values(2, 4, 8));

} // namespace

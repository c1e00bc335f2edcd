// A connected area in the container's own run of each simulation host: the end volume of a
// share on a decentralised set holds what stays on the set's surface, so that the area's
// balance closes; the seepage of an area without a seepage target or a catchment goes to the
// model's groundwater under the natural-state option; a host's run of the flows alone leaves
// each step's flows standing and writes neither trace nor hydrograph.
#include "../container/ContainerSimulationHilfen.h"

#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/catchment/Landnutzung.h"
#include "model/flow/Nirvana.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/retention/MRFlaeche.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

class RetentionFlaecheLauf : public sim_test::ContainerSimulation, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ContainerSimulation::SetUp();
        natur = CTarveloObjekt::bNatur;
        tovraNatur = CTarveloObjekt::bTovraNatur;
        CTarveloObjekt::bNatur = 0;
        CTarveloObjekt::bTovraNatur = 0;
        iCallingProgramm_g = GetParam();
        sim_test::SchreibeStarkregen(dir / "stark.dat");
        regen->cDateiname = UxFilename((dir / "stark.dat").string().c_str());
        regen->LeseKopf();
        auslass = new CNirvana(model.get(), UxString("Auslass"));
        model->pNirvana = auslass;
        gebiet = new CGebiet(model.get(), UxString("G"));
        gebiet->setNameRS(0, regen->getName());
        gebiet->setRSFaktor(0, 1.0);
        gebiet->setNameZiel(UxString("Auslass"));
        dach = new CAbflBildParamUndurch(model.get(), UxString("Dach"), 0.25, 0.9, 1.8, 2.0);
        dez = new CAbflBildParamDezRWB(model.get(), UxString("Dez"));
        dez->EinFl = 0.05;
        flaeche = new CMRFlaeche(model.get(), UxString("F"));
        flaeche->setFlaeche(1.0);
        flaeche->setNameABP(UxString("Dach"));
        flaeche->setNameGebiet(UxString("G"));
        flaeche->setNameZiel(UxString("Auslass"));
        flaeche->HASABKOP = 0;
    }
    void TearDown() override
    {
        CTarveloObjekt::bNatur = natur;
        CTarveloObjekt::bTovraNatur = tovraNatur;
        ContainerSimulation::TearDown();
        CStoffG::SetzeAnzahlStoffe(nullptr, 0);
    }

    int natur = 0;
    int tovraNatur = 0;
    CNirvana* auslass = nullptr;
    CGebiet* gebiet = nullptr;
    CAbflBildParamUndurch* dach = nullptr;
    CAbflBildParamDezRWB* dez = nullptr;
    CMRFlaeche* flaeche = nullptr;
};

TEST_P(RetentionFlaecheLauf, TheEndVolumeHoldsWhatStaysOnTheDecentralisedSurfaceAndTheBalanceCloses)
{
    // The storm of the fifth ends in the afternoon: with no evaporation the wetting store of
    // the decentralised surface is still full when the run ends that night.
    Zeitraum(UxDate(1, 1, 1971), UxDate(5, 1, 1971));
    struct Fall {
        const char* anteil;
        const char* satz;
        int abkoppel;
        double grad;
    };
    for (const Fall& f : {Fall{"connected share", "Dez", 0, 0.0}, Fall{"disconnected share", "Dach", 1, 0.25},
                          Fall{"both shares", "Dez", 1, 0.4}}) {
        SCOPED_TRACE(f.anteil);
        flaeche->HASABKOP = f.abkoppel;
        flaeche->GRADABKOP = f.grad;
        flaeche->setNameABP(UxString(f.satz));
        flaeche->setNameABPAbkoppel(UxString("Dez"));
        Lauf();
        auto* satz = dynamic_cast<CAbflBildParamDezRWB*>(f.abkoppel ? flaeche->getABPAbkoppel()
                                                                     : flaeche->getAbflBildParamBasis());
        ASSERT_NE(satz, nullptr);
        ASSERT_NE(satz, dez) << "the run steps the area's own copy";
        ASSERT_GT(satz->getRestOberflaeche(), 1.0) << "water stays on the surface";
        const double zulauf = flaeche->getSumZulauf();
        ASSERT_GT(zulauf, 100.0);
        ASSERT_GT(flaeche->Vsicker, 0.0) << "the facilities let water into the ground";
        ASSERT_GT(flaeche->RestVol, 0.0);
        EXPECT_LT(std::fabs(flaeche->getFehlerAbs()), 1e-9 * zulauf)
            << flaeche->getFehlerAbs() << " m³ of " << zulauf << ", end volume " << flaeche->RestVol;
        EXPECT_LT(std::fabs(flaeche->getFehlerProz()), 1e-9);
    }
}

TEST_P(RetentionFlaecheLauf, AreasSharingASetEachRunLikeAnAreaAloneWhateverItsKind)
{
    // Per kind: two areas on one set, and one on a set of its own with the same values.
    struct Art {
        const char* name;
        std::function<CAbflBildParamBasis*(const char*)> neu;
    };
    const Art arten[] = {
        {"impervious", [&](const char* n) { return new CAbflBildParamUndurch(model.get(), UxString(n)); }},
        {"pervious", [&](const char* n) { return new CAbflBildParamDurch(model.get(), UxString(n)); }},
        {"infiltrating", [&](const char* n) { return new CAbflBildParamSicker(model.get(), UxString(n)); }},
        {"decentralised", [&](const char* n) { return new CAbflBildParamDezRWB(model.get(), UxString(n)); }},
    };
    auto Flaeche = [&](const std::string& name, const std::string& satz) {
        auto* f = new CMRFlaeche(model.get(), UxString(name.c_str()));
        f->setFlaeche(0.5);
        f->setNameABP(UxString(satz.c_str()));
        f->setNameGebiet(UxString("G"));
        f->setNameZiel(UxString("Auslass"));
        f->HASABKOP = 0;
        return f;
    };
    std::vector<std::array<CMRFlaeche*, 3>> flaechen;
    for (const Art& a : arten) {
        const std::string k = a.name;
        a.neu((k + "_S").c_str());
        a.neu((k + "_Solo").c_str());
        flaechen.push_back({Flaeche(k + "_A", k + "_S"), Flaeche(k + "_B", k + "_S"), Flaeche(k + "_Solo", k + "_Solo")});
    }
    Zeitraum(UxDate(1, 1, 1971), UxDate(25, 1, 1971));
    Lauf();
    for (size_t i = 0; i < flaechen.size(); ++i) {
        SCOPED_TRACE(arten[i].name);
        const auto& [a, b, solo] = flaechen[i];
        ASSERT_GT(solo->getSumZulauf(), 0.0);
        EXPECT_NE(a->getAbflBildParamBasis(), b->getAbflBildParamBasis());
        for (CMRFlaeche* f : {a, b}) {
            SCOPED_TRACE(f->getName().c_str());
            EXPECT_DOUBLE_EQ(f->getSumAblauf(), solo->getSumAblauf());
            EXPECT_DOUBLE_EQ(f->Vsicker, solo->Vsicker);
            EXPECT_DOUBLE_EQ(f->RestVol, solo->RestVol);
        }
    }
}

TEST_P(RetentionFlaecheLauf, WithoutSeepageTargetOrCatchmentTheSeepageGoesToTheModelsGroundwater)
{
    CTarveloObjekt::bNatur = 1;
    // The model's own set-up makes its groundwater, which drains to the outlet.
    model->InitNirvanaEtc();
    CGrundwasser* grundwasser = model->pGrundwasser;
    ASSERT_NE(grundwasser, nullptr);
    // A wet natural area that drains without rain.
    auto* klasse = new CBodenKlasse(model.get(), UxString("Lehm"), 1);
    UxString k("Lehm");
    klasse->setName(k);
    klasse->setWasser(0.1, 0.3, 0.45);
    klasse->setKf(1e-5);
    klasse->BerechneVolumenEtc();
    auto* boden = new CBoden(model.get(), UxString("Nass"));
    boden->setAnzBodenschichten(2);
    for (int i = 0; i < 2; ++i) {
        boden->getSchicht(i)->setBS("Lehm");
        boden->getSchicht(i)->setDicke(0.3);
        boden->getSchicht(i)->setAnfWG(0.44);
    }
    new CLandnutzung(model.get(), UxString("Wiese"));
    flaeche->setNameABP(UxString("Wiese"));
    flaeche->setNameBoden(UxString("Nass"));
    flaeche->setNameGebiet(UxString());
    // A second area keeps the catchment it names as its seepage target.
    auto* mitGebiet = new CMRFlaeche(model.get(), UxString("MitGebiet"));
    mitGebiet->setFlaeche(0.5);
    mitGebiet->setNameABP(UxString("Dach"));
    mitGebiet->setNameGebiet(UxString("G"));
    mitGebiet->setNameZiel(UxString("Auslass"));
    mitGebiet->HASABKOP = 0;

    Zeitraum(UxDate(1, 1, 1971), UxDate(3, 1, 1971));
    Lauf();
    EXPECT_EQ(flaeche->getZielQsicker(), grundwasser);
    EXPECT_EQ(mitGebiet->getZielQsicker(), gebiet);
    ASSERT_EQ(flaeche->URBAN, 1);
    const double abgegeben = flaeche->Vsicker + flaeche->QabInter + flaeche->QabDInter;
    ASSERT_GT(abgegeben, 1.0) << "the soil drains";
    if (GetParam() == 2) {
        // Host 2 resolves the target but hands it nothing.
        EXPECT_EQ(grundwasser->getSumZulauf(), 0.0);
    } else {
        EXPECT_NEAR(grundwasser->getSumZulauf(), abgegeben, 1e-9 * abgegeben);
    }

    // Without the natural-state option nothing is resolved.
    CTarveloObjekt::bNatur = 0;
    Lauf();
    EXPECT_EQ(flaeche->getZielQsicker(), nullptr);
    EXPECT_EQ(grundwasser->getSumZulauf(), 0.0);
}

TEST_P(RetentionFlaecheLauf, ARunOfTheFlowsAloneLeavesTheStepsFlowsAndWritesNoTraceOrHydrograph)
{
    flaeche->iTrace = 1;
    flaeche->strTraceDatei = "spur.txt";
    flaeche->cAusgabeDatei = UxFilename("ganglinie.csv");
    flaeche->iAusgabeFormat = 0;
    flaeche->bAusgabe = 1;
    auto* stoffe = new CStoffG(model.get(), UxString("Stoffe"));
    model->pStoffG = stoffe;
    CStoffG::SetzeAnzahlStoffe(model.get(), 1);
    stoffe->setNameKonz(0, UxString("CSB"));
    auto* rw = new CStoffRW(model.get(), UxString("RW"));
    rw->setSteuer(0);
    rw->setKonzRW(0, 80.0);
    flaeche->setNameStoffRW(UxString("RW"));
    Zeitraum(UxDate(5, 1, 1971), UxDate(5, 1, 1971));
    UxDateTime von(UxDate(5, 1, 1971)), bis(UxDate(5, 1, 1971));
    bis.SetTime(UxTime(23, 55, 0, 0));
    model->SetzeAusgabeZeitraum(von, bis, 0, 1);
    auto Zeilen = [&](const char* datei) {
        const std::string text = sim_test::Lies(dir / datei);
        int n = 0;
        for (char c : text)
            n += c == '\n';
        return n;
    };
    struct Ergebnis {
        double qzu, qab, ablauf, fracht;
        int spur, ganglinie;
    };
    Ergebnis e[2];
    for (int nurAbfluss : {0, 1}) {
        SCOPED_TRACE(nurAbfluss);
        model->InitSimulation();
        EXPECT_EQ(model->bNurAbfluss, 0) << "the run's start clears it";
        // A host sets it for the day.
        model->bNurAbfluss = nurAbfluss;
        model->Sim();
        e[nurAbfluss] = {flaeche->getQzu(), flaeche->getQab(), flaeche->getSumAblauf(), flaeche->getSumFab(0), 0, 0};
        model->bNurAbfluss = 0;
        model->SimEnde();
        e[nurAbfluss].spur = Zeilen("spur.txt");
        e[nurAbfluss].ganglinie = Zeilen("ganglinie.csv");
    }
    // Every step resets the flows of the step and writes its lines...
    EXPECT_EQ(e[0].qzu, 0.0);
    EXPECT_EQ(e[0].qab, 0.0);
    EXPECT_EQ(e[0].spur, 1 + 288);
    // Host 8 computes no loads.
    EXPECT_EQ(e[0].fracht > 0.0, GetParam() != 8);
    // ...unless the host runs the flows alone: the inflow stands after the step, and trace
    // and hydrograph keep their heads.
    EXPECT_GT(e[1].qzu, 0.0);
    EXPECT_EQ(e[1].fracht, 0.0);
    EXPECT_EQ(e[1].spur, 1);
    EXPECT_GT(e[0].ganglinie, e[1].ganglinie);
    // The runoff the area hands on is the same either way.
    ASSERT_GT(e[0].ablauf, 0.0);
    EXPECT_DOUBLE_EQ(e[1].ablauf, e[0].ablauf);

    // A pre-run of the flows alone leaves the area's set-up as it was: no trace is begun.
    auto Begonnen = [&] {
        for (const auto& d : std::filesystem::directory_iterator(dir))
            if (d.path().filename().string().rfind("spur.txt", 0) == 0)
                return true;
        return false;
    };
    std::filesystem::remove(dir / "spur.txt");
    model->bNurAbfluss = 1;
    model->InitVorlauf(nullptr);
    model->Vorlauf();
    EXPECT_GT(flaeche->getQzu(), 0.0);
    model->VorlaufEnde();
    EXPECT_FALSE(Begonnen());
}

INSTANTIATE_TEST_SUITE_P(RetentionHosts, RetentionFlaecheLauf, ::testing::Values(2, 4, 7, 8));

} // namespace

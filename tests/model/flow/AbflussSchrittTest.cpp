// The routing step of a plain element and of the sink, loads, the volume check, the carbonate
// functions and the balance getters.
#include "FlowTestElemente.h"

#include "model/flow/AbflussDummy.h"
#include "model/flow/Einzelspeicher.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FlowStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
    }
    void TearDown() override { iCallingProgramm_g = host; }
    int host = 6;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
};

struct SchrittFall {
    const char* name;
    int host;
    int stoffe;
    double zulauf;        // inflow of the step [m³/s]
    double maxZuVorher;
    double maxAbVorher;
    double frachtZu;      // inflow load of pollutant 0
    double maxZu, maxAb;  // after the step
    double zielQzu;       // what the target received
    double konz;          // concentration of pollutant 0 after the step
    double zielFracht;    // load the target received
    double frachtZuDanach;
};

TEST_F(FlowStep, PlainElementStepTable)
{
    const SchrittFall faelle[] = {
        {"inflow above the maximum", 6, 1, 0.5, 0.2, 0.0, 1.0, 0.5, 0.5, 0.5, 2.0, 1.0, 0.0},
        {"inflow equal to the maximum changes nothing", 6, 1, 0.5, 0.5, 0.0, 1.0, 0.5, 0.5, 0.5, 2.0, 1.0, 0.0},
        {"outflow maximum follows the inflow maximum down", 6, 1, 0.1, 0.3, 0.9, 0.2, 0.3, 0.3, 0.1, 2.0, 0.2, 0.0},
        {"zero inflow: no concentration", 6, 1, 0.0, 0.3, 0.3, 0.0, 0.3, 0.3, 0.0, 0.0, 0.0, 0.0},
        {"no pollutants: no load step", 6, 0, 0.5, 0.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.0, 0.0, 0.0},
        {"host code 8: loads neither passed on nor cleared", 8, 1, 0.5, 0.0, 0.0, 1.0, 0.5, 0.5, 0.5, 0.0, 0.0, 1.0},
    };
    for (const SchrittFall& f : faelle) {
        SCOPED_TRACE(f.name);
        iCallingProgramm_g = f.host;
        model.iAnzStoffe = f.stoffe;
        auto* e = new CTestElement(&model, "E");
        auto* z = new CTestElement(&model, "Z");
        e->setZiel(z);
        e->SetzeMaxZulauf(f.maxZuVorher);
        e->SetzeMaxAblauf(f.maxAbVorher);
        e->setQzu(f.zulauf);
        double fracht[1] = {f.frachtZu};
        e->setFracht(fracht, 0.0);
        e->Abfluss();
        EXPECT_DOUBLE_EQ(e->getQab(), f.zulauf);
        EXPECT_DOUBLE_EQ(e->getQzu(), 0.0) << "the receiver clears its inflow";
        EXPECT_DOUBLE_EQ(e->getMaxQzu(), f.maxZu);
        EXPECT_DOUBLE_EQ(e->getMaxQab(), f.maxAb);
        EXPECT_DOUBLE_EQ(e->getMaxZulauf(), f.maxZu * 1000.0) << "maxima in l/s";
        EXPECT_DOUBLE_EQ(e->getSumZulauf(), 300.0 * f.zulauf);
        EXPECT_DOUBLE_EQ(e->getSumAblauf(), 300.0 * f.zulauf);
        EXPECT_DOUBLE_EQ(z->getQzu(), f.zielQzu);
        EXPECT_DOUBLE_EQ(e->getKonz(0), f.konz);
        EXPECT_DOUBLE_EQ(z->getFrachtZu(0), f.zielFracht);
        EXPECT_DOUBLE_EQ(e->getFrachtZu(0), f.frachtZuDanach);
        delete e;
        delete z;
    }
}

TEST_F(FlowStep, ElementWithoutTargetStillSumsAndSinkKeepsEverything)
{
    auto* e = new CAbfluss(&model, UxString("E"));
    e->setQzu(0.2);
    e->Abfluss();
    EXPECT_DOUBLE_EQ(e->getSumZulauf(), 60.0);
    EXPECT_DOUBLE_EQ(e->getSumAblauf(), 60.0);

    auto* s = new CNirvana(&model);
    s->setQzu(0.5);
    s->Abfluss();
    EXPECT_DOUBLE_EQ(s->getSumZulauf(), 150.0);
    EXPECT_DOUBLE_EQ(s->getSumAblauf(), 0.0);
    EXPECT_DOUBLE_EQ(s->getQabAktuell(), 0.0);
    EXPECT_DOUBLE_EQ(s->getMaxQzu(), 0.5);
    EXPECT_DOUBLE_EQ(s->getMaxQab(), 0.5);
    EXPECT_DOUBLE_EQ(s->getQzu(), 0.0);
}

TEST_F(FlowStep, VolumeErrorIsAFractionAndZeroWithoutInflow)
{
    auto* e = new CAbfluss(&model, UxString("E"));
    e->Fehler();
    EXPECT_DOUBLE_EQ(e->getFehlerProz(), 0.0);
    auto* s = new CNirvana(&model);
    s->setQzu(1.0);
    s->Abfluss();
    s->Fehler();
    EXPECT_DOUBLE_EQ(s->getFehlerAbs(), 300.0);
    EXPECT_DOUBLE_EQ(s->getFehlerProz(), 1.0);
}

TEST_F(FlowStep, CarbonateRoundTripAndUndefinedPH)
{
    CAbfluss e;
    for (double ph : {5.5, 6.3, 7.0, 8.2}) {
        SCOPED_TRACE(ph);
        double a = e.getKonzKarbonat(ph, 2.0);
        EXPECT_NEAR(e.getPHWert(a, 2.0), ph, 1e-9);
    }
    EXPECT_DOUBLE_EQ(e.getKonzKarbonat(6.3, 1.0), 2.0) << "at pK half is bicarbonate";
    for (auto [a, b] : {std::pair{1.0, 1.0}, std::pair{0.5, 1.0}, std::pair{1.0, 0.0}, std::pair{1.0, -1.0}}) {
        double ph = e.getPHWert(a, b);
        EXPECT_TRUE(std::isfinite(ph));
        EXPECT_DOUBLE_EQ(ph, 0.0);
    }
}

TEST_F(FlowStep, PollutantGettersCheckTheirIndex)
{
    model.iAnzStoffe = 2;
    auto* e = new CAbfluss(&model, UxString("E"));
    double fracht[2] = {0.3, 0.7};
    e->setQzu(1.0);
    e->setFracht(fracht, 0.0);
    e->Abfluss();
    EXPECT_DOUBLE_EQ(e->getSumFZulauf(1), 210.0);
    EXPECT_DOUBLE_EQ(e->getSumFab(0), 90.0);
    for (int i : {-1, 2, 24, 1000}) {
        EXPECT_DOUBLE_EQ(e->getSumFZulauf(i), 0.0);
        EXPECT_DOUBLE_EQ(e->getSumFAblauf(i), 0.0);
        EXPECT_DOUBLE_EQ(e->getSumFzu(i), 0.0);
    }
    e->InitFracht(0);
    EXPECT_EQ(e->GetAnzahlStoffe(), 0);
    EXPECT_DOUBLE_EQ(e->getSumFZulauf(0), 0.0) << "no arrays: no value";
}

TEST_F(FlowStep, SingleReservoirPassesLoadsStraightThrough)
{
    model.iAnzStoffe = 1;
    auto* r = new CEinzelspeicher(&model, UxString("R"));
    auto* z = new CAbfluss(&model, UxString("Z"));
    r->setZiel(z);
    double fracht[1] = {0.4};
    r->setQzu(0.2);
    r->setFracht(fracht, 0.0);
    r->Abfluss();
    EXPECT_DOUBLE_EQ(z->getQzu(), 0.2);
    EXPECT_DOUBLE_EQ(z->getFrachtZu(0), 0.4);
    EXPECT_DOUBLE_EQ(r->getSumFZulauf(0), 0.0) << "no load sums of its own";
    EXPECT_DOUBLE_EQ(r->getFrachtZu(0), 0.0);
}

TEST_F(FlowStep, IdentitiesOfTheSimpleNodes)
{
    auto* s = new CNirvana(&model);
    auto* d = new CAbflussDummy(&model, UxString("GWDummy"));
    auto* r = new CEinzelspeicher(&model, UxString("R"));
    EXPECT_EQ(s->isTypeOf(), 8002);
    EXPECT_EQ(s->getTypName(), "AUSLASS");
    EXPECT_EQ(s->getName(), "Auslass");
    EXPECT_EQ(model.pNirvana, s);
    EXPECT_TRUE(model.NaturListe->Contains(s));
    EXPECT_EQ(d->isTypeOf(), 8001);
    EXPECT_EQ(d->getTypName(), "ABFLUSS");
    EXPECT_EQ(r->isTypeOf(), 8470);
    EXPECT_EQ(r->getTypName(), "EINZELSP") << "not the groundwater's keyword";
    EXPECT_TRUE(model.EinzelspeicherListe->Contains(r));
    EXPECT_TRUE(model.NaturListe->Contains(r));
    delete r;
    EXPECT_FALSE(model.EinzelspeicherListe->Contains(r));
    EXPECT_FALSE(model.NaturListe->Contains(r));
    delete s;
    EXPECT_EQ(model.pNirvana, nullptr) << "no deleted outlet is kept";
}

TEST_F(FlowStep, ChecksOfTargetAndOutputFile)
{
    auto* s = new CNirvana(&model);
    EXPECT_EQ(s->CheckData(0), 1) << "a sink needs no target";
    auto* r = new CEinzelspeicher(&model, UxString("R"));
    try {
        r->CheckData(0);
        ADD_FAILURE() << "a single reservoir without target";
    } catch (CFehler& f) {
        EXPECT_NE(f.getText().Find("kein Abflussziel"), -1);
        EXPECT_NE(f.getText().Find("R"), -1);
    }
    auto* e = new CAbfluss(&model, UxString("E"));
    e->setZiel(s);
    e->bAusgabe = 1;
    try {
        e->CheckData(0);
        ADD_FAILURE() << "output without a file";
    } catch (CFehler& f) {
        EXPECT_NE(f.getText().Find("Ausgabedatei"), -1);
    }
    e->bAusgabe = 0;
    EXPECT_EQ(e->CheckData(0), 1);
}

TEST_F(FlowStep, NewElementDrainsIntoTheOutletAndItsBalanceCloses)
{
    auto* s = new CNirvana(&model);
    auto* e = new CAbfluss(&model);
    EXPECT_EQ(e->getAbfluss(), nullptr) << "host 6 sets no target in the constructor";
    e->Neu();
    EXPECT_EQ(e->getAbfluss(), s);
    EXPECT_EQ(e->getNameZiel(), "Auslass");
    EXPECT_DOUBLE_EQ(e->getProzQab() + e->getProzVerd() + e->getProzVers(), 100.0)
        << "a plain node loses no water in the yearly balance";
}

TEST_F(FlowStep, CopyTakesLinksAndSettingsButNoRunValues)
{
    auto* s = new CNirvana(&model);
    auto* a = new CAbfluss(&model, UxString("A"));
    a->setZiel(s);
    a->setNameZiel(UxString("Auslass"));
    a->iAusgabeIntervall = 7;
    a->setQzu(1.0);
    a->Abfluss();
    auto* b = new CAbfluss(&model, UxString("B"));
    b->operator=(static_cast<CAbfluss*>(nullptr));
    EXPECT_EQ(b->getAbfluss(), nullptr) << "null changes nothing";
    CObjekt fremd;
    b->Kopiere(&fremd);
    EXPECT_EQ(b->getName(), "B") << "an unrelated class changes nothing";
    b->Kopiere(a);
    EXPECT_EQ(b->getAbfluss(), s);
    EXPECT_EQ(b->iAusgabeIntervall, 7);
    EXPECT_DOUBLE_EQ(b->getSumZulauf(), 0.0);
}

} // namespace

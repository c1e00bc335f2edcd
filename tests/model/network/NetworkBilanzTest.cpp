// A month of rain through a small sewer network: areas, pipes of every routing mode, an
// in-sewer storage, a collector and the outlet. Water and every pollutant are conserved.
#include "../container/ContainerSimulationHilfen.h"

#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/Nirvana.h"
#include "model/network/Rohrleitung.h"
#include "model/network/Stauraumkanal.h"
#include "model/quality/StoffKonz.h"
#include "model/retention/MRFlaeche.h"

#include <cmath>

using sim_test::ContainerSimulation;

namespace {

// The tank's content of a pollutant at the end of the run.
class CBilanzSKOE : public CSKOE {
public:
    using CSKOE::CSKOE;
    // Mass is concentration times volume. A pollutant index beyond the stored concentrations
    // counts as 0 instead of reading past the end.
    double Inhalt(int i) const { return i < static_cast<int>(pKonzAlt.size()) ? pKonzAlt[i] * fVolumen : 0.0; }
};

// Adds nothing to the simulation fixture; it only gives the test its own suite name.
class NetworkBilanz : public ContainerSimulation {};

// Elements find each other by name. The surfaces F0, F1 and F2 drain into L1, L2 and L3, these
// into S, S into C and C into Ende, which passes on to Auslass.
TEST_F(NetworkBilanz, AMonthThroughTheNetworkLosesNothing)
{
    // Two storms of 36 mm in June.
    sim_test::SchreibeStarkregen(dir / "RABCD_71.dat");
    regen->LeseKopf();
    Zeitraum(UxDate(1, 6, 1971), UxDate(30, 6, 1971));
    // This count, the two rain concentrations set below and the pollutant loop at the end belong
    // together and must change together.
    model->iAnzStoffe = 2;
    auto* auslass = new CNirvana(model.get(), UxString("Auslass"));
    model->pNirvana = auslass;
    auto* ende = new CAbfluss(model.get(), UxString("Ende"));
    ende->setNameZiel(auslass->getName());
    auto* gebiet = new CGebiet(model.get(), UxString("G"));
    gebiet->setNameRS(0, regen->getName());
    gebiet->setRSFaktor(0, 1.0);
    gebiet->setNameZiel(auslass->getName());
    auto* rw = new CStoffRW(model.get(), UxString("RW"));
    rw->setKonzRW(0, 0.1);
    rw->setKonzRW(1, 0.004);
    new CAbflBildParamUndurch(model.get(), UxString("Dach"), 0.25, 0.85, 1.8, 2.0);

    auto* l1 = new CRohrleitung(model.get(), UxString("L1"));
    auto* l2 = new CRohrleitung(model.get(), UxString("L2"));
    auto* l3 = new CRohrleitung(model.get(), UxString("L3"));
    // L1 keeps the routing its constructor gives it, so the three pipes differ in routing.
    l2->iLeitungsTyp = TRANSPORT_KASKADE;
    l3->iLeitungsTyp = TRANSPORT_DRUCK;
    l3->fLaenge = 60.0;
    l3->fDN = 0.2;
    const char* ziele[3] = {"L1", "L2", "L3"};
    for (int i = 0; i < 3; ++i) {
        auto* f = new CMRFlaeche(model.get(), UxString(("F" + std::to_string(i)).c_str()));
        f->setFlaeche(20.0 + 10.0 * i);
        f->setNameABP(UxString("Dach"));
        f->setNameGebiet(gebiet->getName());
        f->setNameZiel(UxString(ziele[i]));
        f->setNameStoffRW(rw->getName());
        f->HASABKOP = 0;
    }
    auto* s = new CBilanzSKOE(model.get(), UxString("S"));
    s->Neu();
    s->fUeberlaufhoehe = 0.8;
    s->iDrosTyp = 1;
    s->fKonst = 0.005;
    s->setNameZiel(UxString("C"));
    // The overflow bypasses C but meets its outflow again at Ende, so the inflow of Ende covers
    // both ways out of the storage.
    s->setNameZielQueb(UxString("Ende"));
    for (CRohrleitung* l : {l1, l2, l3})
        l->setNameZiel(UxString("S"));
    // Built without model or name, so both have to be supplied by hand before its name can serve
    // as the target of S.
    auto* c = new CRetentionssammler();
    UxString cn("C");
    c->setName(cn);
    c->EinfuegeInListe(model.get());
    c->iLeitungsTyp = TRANSPORT_KASKADE;
    c->setNameZiel(UxString("Ende"));

    Lauf();

    // The balance starts at the pipe inlets, so losses on the surfaces do not enter it.
    const double zu = l1->getSumQzu() + l2->getSumQzu() + l3->getSumQzu();
    // With no inflow the balance below would hold trivially as 0 = 0, so the test stops here.
    ASSERT_GT(zu, 0.0);
    EXPECT_GT(s->getSumUeberlauf(), 0.0) << "the month fills the storage sewer";
    // What still waits in the rings and cascades and in the tank.
    const double gespeichert =
        l1->getInhalt() + l2->getInhalt() + l3->getInhalt() + c->getInhalt() + s->getVolumenAlt();
    EXPECT_GT(l3->getInhalt(), 0.0) << "a pressure main holds its column";
    // The tolerance is relative to the inflow: a total of 1000 may be off by 0.000001.
    EXPECT_NEAR(ende->getSumQzu() + gespeichert, zu, 1e-9 * zu);
    EXPECT_NEAR(auslass->getSumQzu(), ende->getSumQzu(), 1e-9 * zu);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const double fzu = l1->getSumFZulauf(i) + l2->getSumFZulauf(i) + l3->getSumFZulauf(i);
        ASSERT_GT(fzu, 0.0);
        // The remaining mass begins with the tank; the loop adds the three pipes and the
        // collector.
        double rest = s->Inhalt(i);
        // The cast is needed because a braced list in a range-for must have elements of one type.
        for (CRohrleitung* l : {l1, l2, l3, static_cast<CRohrleitung*>(c)})
            rest += l->getFrachtInhalt(i);
        EXPECT_NEAR(ende->getSumFZulauf(i) + rest, fzu, 1e-9 * fzu);
    }
}

} // namespace

// The simulation driver's online display carries every treatment basin's COD after the
// documentation points.
#include "../container/ContainerSimulationHilfen.h"

#include "model/flow/AbfDok.h"
#include "model/flow/Nirvana.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/treatment/KlaerBecken.h"
#include "platform/Wnd.h"

namespace {

using TreatmentSimulation = sim_test::ContainerSimulation;

// Runs one day of a probe, a documentation point, two basins and a sink, and collects the values
// the simulation sends to a fake window. Window and online flag are set before InitSimulation, and
// the handler copies each value while its message is being handled. The values arrive step by step
// as point, first basin, second basin, so index 3 * s + 1 is the first basin in step s.
TEST_F(TreatmentSimulation, OnlineDisplayNumbersTheBasinsAfterThePoints)
{
    Zeitraum(UxDate(1, 1, 1971), UxDate(1, 1, 1971));
    auto* g = new CStoffG(model.get(), UxString("Stoffparameter"));
    model->SetzeEinzelsatz(g);
    g->setNameKonz(0, "N");
    // COD sits at index 1 here, not 0 as in the other tests, so the display cannot rely on a fixed
    // position.
    g->setNameKonz(1, "CSB");
    g->SetAnzahlStoffe(2);
    auto* tw = new CStoffTW(model.get(), UxString("TW"), 0);
    tw->setKonz(1, 600.0);
    auto* probe = new sim_test::CProbe(model.get(), "P");
    auto* dok = new CAbfDok(model.get(), UxString("D1"));
    auto* a = new CKlaerBecken(model.get(), UxString("A"));
    auto* b = new CKlaerBecken(model.get(), UxString("B"));
    probe->qab = 0.25;
    probe->setNameZiel(dok->getName());
    dok->setNameZiel(a->getName());
    a->setNameZiel(b->getName());
    auto* senke = new CNirvana(model.get());
    b->setNameZiel(senke->getName());
    platform::CFakeWnd fenster;
    std::vector<CTarveloObjekt::SOnlineWert> online;
    fenster.onMessage = [&](const platform::CFakeWnd::Message& m) {
        if (m.message == WM_USER + 111)
            online.push_back(*reinterpret_cast<const CTarveloObjekt::SOnlineWert*>(m.wParam));
    };
    model->SetNotifyWnd(&fenster);
    model->bOnline = 1;
    ASSERT_EQ(model->InitSimulation(), 1);
    // The expected value rests on this volume: 300 s of 0.25 m³/s bring 75 m³ of clean water, and
    // 0.6 * 1000 / 1075 is about 0.558 kg/m³.
    a->fVolumen = b->fVolumen = 1000.0;
    model->Sim();
    model->SimEnde();
    ASSERT_EQ(online.size(), 288u * 3u) << "one point and two basins a step";
    EXPECT_EQ(online[0].iIndex, 0);
    EXPECT_EQ(online[1].iIndex, 0) << "the basins are numbered anew";
    EXPECT_EQ(online[2].iIndex, 1);
    // Index 3 opens the second step, which carries the number 1.
    EXPECT_EQ(online[3].fSchritt, 1.0);
    // The first basin starts with dry-weather water and is diluted by the step's inflow.
    EXPECT_NEAR(online[1].fWert, 0.6 * 1000.0 / (1000.0 + 300.0 * 0.25), 1e-12);
    EXPECT_NEAR(online[2].fWert, online[1].fWert, 1e-12) << "the same water, without load, reached the second";
    // Index 862 is the first basin in the last step.
    EXPECT_LT(online[3 * 287 + 1].fWert, online[1].fWert);
}

} // namespace

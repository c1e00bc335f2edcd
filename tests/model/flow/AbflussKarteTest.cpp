// A flow element's links: arrows on the picture and the map, the tracker while dragging,
// the area to redraw and the layout of its upstream tree.
#include "FlowTestElemente.h"

#include "map/Kartavo.h"
#include "model/objects/SysVarGrafik.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

namespace {

class FlowLinks : public ::testing::Test {
protected:
    CTestElement* Neu(const char* name, const char* ziel, int x, int y)
    {
        auto* e = new CTestElement(&model, name);
        e->setNameZiel(UxString(ziel));
        CRect r(x - 5, y - 5, x + 5, y + 5);
        e->setIconPosition(map, r, 0.0, 0.0);
        CPoint p(x, y);
        e->setBitmapMittelpunkt(p);
        return e;
    }
    void Vernetzen()
    {
        model.Zuordnen();
        model.SetzeVorgaenger(0);
    }
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
    CMap1 map;
    CSysVarGrafik g;
};

TEST_F(FlowLinks, ArrowOnlyToADrawnTargetWithTheSwitchOn)
{
    CTestElement* a = Neu("A", "Z", 10, 10);
    Neu("Z", "", 40, 10);
    Neu("Ohne", "", 10, 40);
    Vernetzen();
    CRecordingDC dc;
    model.DrawZiel = 1;
    a->DrawVerbindung(&dc, &g);
    a->DrawVerbindung(&dc, map, &g);
    auto linien = dc.RecordsOf(CDC::Op::Line);
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[1].call.points.front(), CPoint(10, 10));
    EXPECT_EQ(linien[1].call.points.back(), CPoint(40, 10));
    EXPECT_EQ(linien[1].state.pen.color, g.cFarbeAbfluss);

    dc.ClearRecords();
    dynamic_cast<CAbfluss*>(model.AbflussListe->find(UxString("Ohne")))->DrawVerbindung(&dc, map, &g);
    model.DrawZiel = 0;
    a->DrawVerbindung(&dc, &g);
    a->DrawVerbindung(&dc, map, &g);
    a->DrawTrackerVerbindung(&dc);
    EXPECT_TRUE(dc.Records().empty()) << dc.Describe();
}

TEST_F(FlowLinks, TrackerLinesToEveryNeighbourVanishWhenDrawnTwice)
{
    CTestElement* m = Neu("M", "Z", 30, 30);
    Neu("Z", "", 30, 60);
    Neu("V1", "M", 5, 5);
    Neu("V2", "M", 30, 5);
    Neu("V3", "M", 55, 5);
    Vernetzen();
    model.DrawZiel = 1;
    CRecordingDC dc(64, 64);
    const auto leer = dc.Canvas();
    m->DrawTracker(&dc);
    auto linien = dc.RecordsOf(CDC::Op::Line);
    EXPECT_EQ(linien.size(), 4u) << "three predecessors and the target";
    for (const auto& l : linien)
        EXPECT_EQ(l.state.rop2, R2_XORPEN);
    EXPECT_NE(dc.Canvas(), leer);
    m->DrawTracker(&dc);
    EXPECT_EQ(dc.Canvas(), leer);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

TEST_F(FlowLinks, RedrawAreaCoversNeighbours)
{
    CTestElement* m = Neu("M", "Z", 30, 30);
    Neu("Z", "", 30, 60);
    Neu("V", "M", 5, 5);
    Vernetzen();
    EXPECT_EQ(m->GetInvalidateIconRect(), CRect(0, 0, 35, 65));
    EXPECT_EQ(m->GetInvalidateBitmapRect(), CRect(-11, -11, 46, 76));
}

TEST_F(FlowLinks, UpstreamLayout)
{
    CTestElement* m = Neu("M", "", 0, 0);
    CTestElement* v = Neu("V", "M", 0, 0);
    CTestElement* w1 = Neu("W1", "V", 0, 0);
    CTestElement* w2 = Neu("W2", "V", 0, 0);
    CTestElement* w3 = Neu("W3", "V", 0, 0);
    Vernetzen();
    m->setGKK(100.0, 10.0);
    m->BerechneWeltKoordinaten(30.0, 20.0);
    EXPECT_DOUBLE_EQ(v->getGKKRechts(), 100.0) << "one predecessor straight above";
    EXPECT_DOUBLE_EQ(v->getGKKHoch(), 30.0);
    EXPECT_DOUBLE_EQ(w1->getGKKRechts(), 86.5);
    EXPECT_DOUBLE_EQ(w2->getGKKRechts(), 100.0);
    EXPECT_DOUBLE_EQ(w3->getGKKRechts(), 113.5);
    EXPECT_DOUBLE_EQ(w3->getGKKHoch(), 50.0);
}

} // namespace

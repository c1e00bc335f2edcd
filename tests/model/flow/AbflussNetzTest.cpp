// Links between flow elements (resolution, rename, delete, loop check) and the sums and
// searches upstream over a small network.
#include "FlowTestElemente.h"

#include "model/flow/Nirvana.h"
#include "model/objects/Global.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

namespace {

class FlowNetz : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
    }
    void TearDown() override { iCallingProgramm_g = host; }
    CTestElement* Neu(const char* name, const char* ziel, int typ = TYP_ABFLUSS, bool becken = false)
    {
        auto* e = new CTestElement(&model, name, typ, becken);
        e->setNameZiel(UxString(ziel));
        return e;
    }
    int Meldungen() const { return static_cast<int>(ui.CallsOf(platform::UiCall::Kind::MessageBox).size()); }
    int host = 6;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
};

TEST_F(FlowNetz, ResolutionTakesTheFirstOfEqualNamesAndLeavesUnknownNamesUnresolved)
{
    auto* y1 = Neu("Y", "");
    auto* y2 = Neu("Y2", "");
    UxString gleich("Y");
    y2->setName(gleich); // a second element of the same name
    auto* x = Neu("X", "Y");
    auto* w = Neu("W", "fehlt");
    model.Zuordnen();
    EXPECT_EQ(x->getAbfluss(), y1);
    EXPECT_EQ(w->getAbfluss(), nullptr);
    y1->BerechneVorgaenger();
    y2->BerechneVorgaenger();
    EXPECT_EQ(y1->GetAnzahlVorgaenger(), 1);
    EXPECT_EQ(y2->GetAnzahlVorgaenger(), 1) << "each element of the name lists what names it";
}

TEST_F(FlowNetz, RenameRedirectsEveryKindOfLink)
{
    auto* y = Neu("Y", "");
    auto* x = Neu("X", "Y");
    auto* b = Neu("B", "", 8440, true);
    b->sNameQueb = "Y";
    b->sNameSicker = "Y";
    auto* t = Neu("T", "", TYP_TROCKENWETTER);
    t->sNameGeb = "Y";
    model.Zuordnen();
    ASSERT_EQ(model.SetzeVorgaenger(1), 1);

    // Called before the new name is set, as after it.
    y->BezuegeAktualisieren(UxString("Y neu"));
    EXPECT_EQ(x->getNameZiel(), "Y neu");
    EXPECT_EQ(b->sNameQueb, "Y neu");
    EXPECT_EQ(b->sNameSicker, "Y neu");
    EXPECT_EQ(t->sNameGeb, "Y neu");
    EXPECT_EQ(x->getAbfluss(), y);
    EXPECT_EQ(b->pQueb, y);
    EXPECT_EQ(b->pSicker, y);
    UxString neu("Y neu");
    y->setName(neu);
    model.Zuordnen();
    EXPECT_EQ(x->getAbfluss(), y);
    EXPECT_EQ(b->pQueb, y);

    UxString drei("Y3");
    y->setName(drei);
    y->BezuegeAktualisieren(drei);
    EXPECT_EQ(x->getNameZiel(), "Y3");
    EXPECT_EQ(x->getAbfluss(), y) << "the pointer still names the element";
    EXPECT_EQ(b->sNameQueb, "Y3");
}

TEST_F(FlowNetz, DeleteRedirectsEveryLinkToTheOutletAndLeavesNoPointer)
{
    auto* s = new CNirvana(&model);
    auto* y = Neu("Y", "Auslass");
    auto* x = Neu("X", "Y");
    auto* b = Neu("B", "Auslass", 8440, true);
    b->sNameQueb = "Y";
    b->sNameSicker = "Y";
    auto* t = Neu("T", "Auslass", TYP_TROCKENWETTER);
    t->sNameGeb = "Y";
    model.Zuordnen();
    ASSERT_EQ(model.SetzeVorgaenger(1), 1);
    y->BezuegeLoeschen();
    for (CTestElement* e : {x}) {
        EXPECT_EQ(e->getNameZiel(), "Auslass");
        EXPECT_EQ(e->getAbfluss(), s);
    }
    EXPECT_EQ(b->sNameQueb, "Auslass");
    EXPECT_EQ(b->pQueb, s);
    EXPECT_EQ(b->sNameSicker, "Auslass");
    EXPECT_EQ(t->sNameGeb, "Auslass");

    // Deleting without redirecting first still leaves no pointer to the deleted element.
    auto* z = Neu("Z", "");
    x->setNameZiel(UxString("Z"));
    b->sNameQueb = "Z";
    b->sNameSicker = "Z";
    model.Zuordnen();
    model.SetzeVorgaenger(1);
    y->LoescheAusListe();
    delete y;
    z->LoescheAusListe();
    delete z;
    EXPECT_EQ(x->getAbfluss(), nullptr);
    EXPECT_EQ(b->pQueb, nullptr);
    EXPECT_EQ(b->pSicker, nullptr);
    EXPECT_FALSE(s->IstVorgaenger(y));
}

TEST_F(FlowNetz, PredecessorListsAreMadeByTheFirstPredecessorAndCopiedWhole)
{
    auto* y = Neu("Y", "");
    auto* x = Neu("X", "Y");
    auto* b = Neu("B", "", 8440, true);
    b->sNameQueb = "Y";
    model.Zuordnen();
    ASSERT_EQ(model.SetzeVorgaenger(1), 1);
    // Nothing flows into X or B: they hold no lists, and every question about them answers.
    for (CTestElement* e : {x, b}) {
        EXPECT_EQ(e->GetVorgaenger(), nullptr);
        EXPECT_EQ(e->GetVorgaengerQueb(), nullptr);
        EXPECT_EQ(e->GetAnzahlVorgaenger(), 0);
        EXPECT_FALSE(e->IstVorgaenger(y));
    }
    ASSERT_NE(y->GetVorgaenger(), nullptr);
    EXPECT_TRUE(y->IstVorgaenger(x));
    EXPECT_TRUE(y->IstVorgaengerQueb(b));
    EXPECT_EQ(y->GetVorgaenger()->find(UxString("X")), x);

    // A copy takes both lists, whether it had lists of its own or not; a source without
    // lists leaves the copy's empty.
    x->KopiereVorgaenger(y);
    EXPECT_TRUE(x->IstVorgaenger(x));
    EXPECT_TRUE(x->IstVorgaengerQueb(b));
    x->KopiereVorgaenger(b);
    EXPECT_EQ(x->GetAnzahlVorgaenger(), 0);
    EXPECT_EQ(x->GetAnzahlVorgaengerQueb(), 0);

    // A deleted predecessor leaves the list that was made for it.
    model.SetzeVorgaenger(1);
    x->LoescheAusListe();
    delete x;
    EXPECT_EQ(y->GetAnzahlVorgaenger(), 0);
    EXPECT_TRUE(y->IstVorgaengerQueb(b));
}

TEST_F(FlowNetz, LoopCheckFindsLoopsThroughTheStartAndEndsOnOthers)
{
    auto* a = Neu("A", "A");
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    EXPECT_EQ(a->CheckVorgaenger(a->getName(), 0), 0) << "a self-link";

    auto* x = Neu("X", "Y");
    auto* y = Neu("Y", "Z");
    auto* z = Neu("Z", "X");
    a->setNameZiel(UxString("X")); // A flows into a ring that does not pass through A
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    for (CTestElement* e : {x, y, z})
        EXPECT_EQ(e->CheckVorgaenger(e->getName(), 0), 0) << e->getName().str();
    auto* unten = Neu("U", "");
    z->setNameZiel(UxString("U"));
    x->setNameZiel(UxString("Y"));
    y->setNameZiel(UxString("X"));
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    EXPECT_EQ(unten->CheckVorgaenger(unten->getName(), 0), 1) << "a loop above that misses the start ends";
    ui.QueueMessageBoxAnswer(IDOK, "Verkn\xfcpfung f\xfcr Element X");
    EXPECT_EQ(x->CheckVorgaenger(x->getName(), 1), 0);
    EXPECT_EQ(Meldungen(), 1);
}

TEST_F(FlowNetz, SourceCountCountsEachPath)
{
    auto* e = Neu("E", "");
    auto* j = Neu("J", "E");
    Neu("Q1", "J");
    Neu("Q2", "J");
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    EXPECT_EQ(e->BerechneAnzahlTopElement(0), 2);
    auto* q = dynamic_cast<CAbfluss*>(model.AbflussListe->find("Q1"));
    EXPECT_EQ(q->BerechneAnzahlTopElement(0), 1);
    (void)j;
}

// Area X (impervious, 2 ha, reduced 1.8) -> catchment K -> E; infiltrating area S (1 ha,
// reduced 0.5) -> F -> E; basin B (with pervious area P of 3 ha, reduced 0.6, above it)
// flows to the sink and overflows into E.
class FlowOberhalb : public FlowNetz {
protected:
    void SetUp() override
    {
        FlowNetz::SetUp();
        s = new CNirvana(&model);
        e = Neu("E", "Auslass");
        k = Neu("K", "E", TYP_GEBIET);
        x = Neu("X", "K", TYP_FLAECHE);
        x->iABP = TYP_ABP_UNDURCH;
        x->fEigeneFlaeche = 2.0;
        x->fEigeneFlaecheRed = 1.8;
        f = Neu("F", "E");
        auto* sick = Neu("S", "F", TYP_FLAECHE);
        sick->iABP = TYP_ABP_SICKER;
        sick->fEigeneFlaeche = 1.0;
        sick->fEigeneFlaecheRed = 0.5;
        b = Neu("B", "Auslass", 8440, true);
        b->sNameQueb = "E";
        auto* p = Neu("P", "B", TYP_FLAECHE);
        p->iABP = TYP_ABP_DURCH;
        p->fEigeneFlaeche = 3.0;
        p->fEigeneFlaecheRed = 0.6;
        model.Zuordnen();
    }
    CNirvana* s = nullptr;
    CTestElement *e = nullptr, *k = nullptr, *x = nullptr, *f = nullptr, *b = nullptr;
};

TEST_F(FlowOberhalb, SumsMatchTheHandComputedAreas)
{
    ASSERT_EQ(model.SetzeVorgaenger(1), 1);
    EXPECT_DOUBLE_EQ(e->getFlaeche(), 2.0) << "behind a catchment counts as directly above";
    EXPECT_DOUBLE_EQ(e->getFlaecheRed(), 1.8);
    EXPECT_DOUBLE_EQ(e->getFlaecheRekursiv(), 3.0);
    EXPECT_DOUBLE_EQ(e->getFlaecheRedRekursiv(), 1.8) << "an infiltrating area counts only directly above";
    EXPECT_DOUBLE_EQ(e->getFlaecheRekursivQueb(), 6.0) << "the basin's overflow brings its area";
    EXPECT_DOUBLE_EQ(e->getFlaecheRedRekursivQueb(), 2.4);
    EXPECT_DOUBLE_EQ(f->getFlaecheRed(), 0.5);
    EXPECT_DOUBLE_EQ(s->getFlaecheRekursiv(), 6.0);
    EXPECT_DOUBLE_EQ(s->getFlaecheRekursivQueb(), 6.0) << "P counts once, reached by outflow and overflow";
    EXPECT_EQ(Meldungen(), 0);
}

TEST_F(FlowOberhalb, AnElementReachedTwiceCountsOnce)
{
    b->setNameZiel(UxString("E")); // outflow and overflow both into E
    model.Zuordnen();
    ASSERT_EQ(model.SetzeVorgaenger(1), 1);
    EXPECT_DOUBLE_EQ(e->getFlaecheRekursivQueb(), 6.0);
    EXPECT_DOUBLE_EQ(e->getFlaecheRedRekursivQueb(), 2.4);
    double d = 0, u = 0, n = 0, r = 0;
    model.AngeschlFL(e, d, u, n, r);
    EXPECT_DOUBLE_EQ(d, 4.0);
    EXPECT_DOUBLE_EQ(u, 2.0);
    EXPECT_DOUBLE_EQ(n, 0.0);
    EXPECT_DOUBLE_EQ(r, 2.9);
}

TEST_F(FlowOberhalb, SearchesForThrottlesFlowTimesDryWeatherAndTypes)
{
    ASSERT_EQ(model.SetzeVorgaenger(1), 1);
    k->fFliesszeit = 15.0;
    auto* rohr = Neu("R", "E", TYP_TRANSPORT);
    rohr->fFliesszeit = 4.0;
    auto* g2 = Neu("G2", "R", TYP_GEBIET);
    g2->fFliesszeit = 6.0;
    auto* rig = Neu("RIG", "F", TYP_RIGOLE);
    rig->fDrossel = 0.002;
    auto* rig2 = Neu("RIG2", "RIG", TYP_MULDENRIGOLE);
    rig2->fDrossel = 0.001;
    auto* tw = Neu("TW", "F", TYP_TROCKENWETTER);
    tw->fQtw[2] = 0.5;
    model.Zuordnen();
    ASSERT_EQ(model.SetzeVorgaenger(1), 1);
    EXPECT_DOUBLE_EQ(e->BerechneFliesszeitOberhalb(e->getName()), 15.0) << "the longer of 15 and 6 + 4";
    EXPECT_DOUBLE_EQ(e->BerechneDrosselOberhalb(e->getName()), 0.003);
    EXPECT_DOUBLE_EQ(e->BerechneQtwOberhalb(e->getName(), 2), 0.5);
    EXPECT_DOUBLE_EQ(e->BerechneQtwOberhalb(e->getName(), 7), 0.0);
    CObjektListe direkt, alle;
    e->ErmittleTypOberhalb(&direkt, TYP_FLAECHE, e->getName(), 0);
    EXPECT_EQ(direkt.GetCount(), 0);
    e->ErmittleTypOberhalb(&alle, TYP_FLAECHE, e->getName(), 1);
    EXPECT_EQ(alle.GetCount(), 2);
    EXPECT_EQ(x->IsVorgDirekt(), 0);
    CObjektListe gebiete;
    e->ErmittleTypOberhalb(&gebiete, TYP_GEBIET, e->getName(), 0);
    ASSERT_EQ(gebiete.GetCount(), 1);
    EXPECT_EQ(k->IsVorgDirekt(), 1);
}

TEST_F(FlowNetz, LoopThroughTheStartIsReportedOnceAndCountsNothing)
{
    auto* e = Neu("E", "F");
    auto* f = Neu("F", "E");
    auto* a = Neu("A", "F", TYP_FLAECHE);
    a->fEigeneFlaeche = 1.0;
    model.Zuordnen();
    model.SetzeVorgaenger(0); // refuses the loop; build the lists by hand
    e->AddVorgaenger(f);
    f->AddVorgaenger(e);
    f->AddVorgaenger(a);
    ui.QueueMessageBoxAnswer(IDOK, "oberhalb von Element E");
    EXPECT_DOUBLE_EQ(e->BerechneFlaecheOberhalbRekursiv(e->getName()), 1.0);
    EXPECT_EQ(Meldungen(), 1);
    EXPECT_EQ(CAbfluss::iSchachtelTiefe, 0);
}

TEST_F(FlowNetz, ChainDeeperThan500StopsAtDepth501)
{
    std::vector<CTestElement*> kette;
    kette.push_back(Neu("K0", ""));
    for (int i = 1; i <= 502; ++i) {
        std::string name = "K" + std::to_string(i);
        kette.push_back(Neu(name.c_str(), ("K" + std::to_string(i - 1)).c_str()));
    }
    auto* oben = Neu("Q", "K502", TYP_FLAECHE);
    oben->fEigeneFlaeche = 1.0;
    auto* mitte = Neu("M", "K400", TYP_FLAECHE);
    mitte->fEigeneFlaeche = 2.0;
    model.Zuordnen();
    for (CObjekt* o : *model.AbflussListe)
        static_cast<CAbfluss*>(o)->SetzeVorgaenger();
    ui.QueueMessageBoxAnswer(IDOK, "oberhalb von Element K500");
    EXPECT_DOUBLE_EQ(kette[0]->BerechneFlaecheOberhalbRekursiv(UxString("K0")), 2.0)
        << "the area 400 levels up counts, the one beyond depth 501 not";
    EXPECT_EQ(Meldungen(), 1);
    EXPECT_DOUBLE_EQ(kette[4]->BerechneFlaecheOberhalbRekursiv(UxString("K4")), 3.0) << "500 levels are summed";
    EXPECT_EQ(Meldungen(), 1);
    EXPECT_EQ(CAbfluss::iSchachtelTiefe, 0);
}

} // namespace

#include "model/container/TarveloObjekt.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Zeitreihe.h"
#include "model/objects/Global.h"
#include "model/rain/KennlinienListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <set>

namespace {

TEST(ContainerLists, EightySixNamedListsRegistered)
{
    CTarveloObjekt::InitTabellen();
    CTarveloObjekt::ListeMitListen.clear();
    CTarveloObjekt model;
    // The 85 object lists and the single reservoirs' list after them; the curves have a
    // register of their own.
    ASSERT_EQ(model.GetListen().size(), 86u);
    EXPECT_EQ(CTarveloObjekt::ListeMitListen.size(), 86u);
    ASSERT_NE(model.KennlinieListe, nullptr);
    EXPECT_EQ(model.KennlinieListe->GetCount(), 0);
    EXPECT_EQ(CTarveloObjekt::ListeMitListen.front(), model.Objektliste);
    EXPECT_EQ(CTarveloObjekt::ListeMitListen[84], model.KalvectlListe);
    EXPECT_EQ(CTarveloObjekt::ListeMitListen.back(), model.EinzelspeicherListe);
    std::set<std::string> namen;
    for (CObjektListe* l : model.GetListen()) {
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->IsEmpty());
        EXPECT_EQ(l->GetTarveloObjekt(), &model);
        namen.insert(l->GetName().str());
    }
    EXPECT_EQ(namen.size(), 86u);
    EXPECT_EQ(model.GetListe("KennlinieListe"), nullptr);
    EXPECT_EQ(model.GetListe("MuldeListe"), model.MuldeListe);
    EXPECT_EQ(model.GetListe("GanglinieListe"), model.GanglinieListe);
    EXPECT_EQ(model.GetListe("KeineListe"), nullptr);
    EXPECT_EQ(model.GetListen()[3], model.AbflussListe);
    EXPECT_EQ(model.GetListen()[84], model.KalvectlListe);
    EXPECT_EQ(model.GetListe("EinzelspeicherListe"), model.EinzelspeicherListe);
    // The list of all objects knows its class and description.
    EXPECT_EQ(model.Objektliste->GetRuntimeClass(), RUNTIME_CLASS(CObjekt));
    EXPECT_EQ(model.Objektliste->GetListenInfo(), CObjekt::pListenInfo);
    EXPECT_TRUE(model.pAllgemein == nullptr);
    EXPECT_TRUE(model.pNirvana == nullptr);
    EXPECT_DOUBLE_EQ(model.fVersion, 3.761);
}

// The host decides the tables' layout; a process that serves another host builds them anew,
// while a list made before keeps the description it was made with.
TEST(ContainerLists, TablesFollowTheHost)
{
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
    CListenInfo* planung = CMulde::pListenInfo;
    ASSERT_NE(planung, nullptr);
    EXPECT_EQ(planung->GetAnzahlTabellen(), 3);
    CTarveloObjekt::InitTabellen();
    EXPECT_EQ(CMulde::pListenInfo, planung) << "the same host keeps its descriptions";
    iCallingProgramm_g = 2;
    CTarveloObjekt::InitTabellen();
    ASSERT_NE(CMulde::pListenInfo, nullptr);
    EXPECT_EQ(CMulde::pListenInfo->GetAnzahlTabellen(), 7);
    EXPECT_EQ(CTarveloObjekt::GetListenInfo("CMulde"), CMulde::pListenInfo);
    EXPECT_EQ(planung->GetAnzahlTabellen(), 3) << "forgotten, not freed";
    iCallingProgramm_g = host;
    CTarveloObjekt::InitTabellen();
}

TEST(ContainerLists, TeardownDeletesTheObjects)
{
    auto* model = new CTarveloObjekt;
    new CObjekt(model, UxString("A"));
    new CObjekt(model, UxString("B"));
    EXPECT_EQ(model->Objektliste->GetCount(), 2);
    model->LoescheListen();
    EXPECT_TRUE(model->Objektliste->IsEmpty());
    EXPECT_TRUE(CTarveloObjekt::ListeMitListen.empty());
    delete model;
}

// Counts its deletions; may own a second object of the model, which it deletes itself.
class CGezaehlt : public CAbfluss {
public:
    CGezaehlt(CTarveloObjekt* model, const char* name, std::map<std::string, int>& tote)
        : CAbfluss(model, UxString(name)), mTote(tote), mName(name)
    {
    }
    ~CGezaehlt() override
    {
        ++mTote[mName];
        delete pEigen;
    }
    CObjekt* pEigen = nullptr;

private:
    std::map<std::string, int>& mTote;
    std::string mName;
};

TEST(ContainerLists, ClosingModelDeletesEveryObjectOnce)
{
    platform::ScopedFakeUi ui;
    std::map<std::string, int> tote;
    {
        auto* model = new CTarveloObjekt;
        model->pNirvana = new CNirvana(model, UxString("Auslass"));
        // One that an element owns though it stands in the model's list, before its owner.
        auto* eigen = new CGezaehlt(model, "eigen", tote);
        // Elements linked to each other and to a result series, a parameter set with its
        // pollutant record, a series: objects of many lists that point at each other.
        auto* a = new CGezaehlt(model, "A", tote);
        auto* b = new CGezaehlt(model, "B", tote);
        auto* c = new CGezaehlt(model, "C", tote);
        a->setNameZiel(b->getName());
        b->setNameZiel(c->getName());
        c->setNameZiel(model->pNirvana->getName());
        model->InitBestand();
        ASSERT_EQ(a->getAbfluss(), b);
        a->NeueErgebnisZeitreihe(UxString("Q"), UxString("m3/s"));
        new CAbflBildParamUndurch(model, UxString("Dach"), 0.9, 0.95, 0.3, 0.3);
        new CStoffRW(model, UxString("Dach"));
        new CZeitreihe(model, UxString("Regen"), 0);
        b->pEigen = eigen;
        // One standing in the list twice.
        auto* zweimal = new CGezaehlt(model, "zweimal", tote);
        model->Objektliste->AddTail(zweimal);
        ASSERT_TRUE(model->AbflussListe->find(UxString("zweimal")));
        ASSERT_TRUE(model->AbflussListe->find(UxString("A")));
        delete model;
    }
    const std::map<std::string, int> soll = {{"A", 1}, {"B", 1}, {"C", 1}, {"eigen", 1}, {"zweimal", 1}};
    EXPECT_EQ(tote, soll);
}

TEST(ContainerLists, ProgressOnlyWithANotifyWindow)
{
    CTarveloObjekt model;
    model.SendMessageA(WM_USER + 100, 6006, 12.9);
    platform::CFakeWnd fenster;
    model.SetNotifyWnd(&fenster);
    model.SendMessageA(WM_USER + 100, 6006, 12.9);
    model.SendMessageA(WM_USER + 100, 6007, -3.0);
    auto m = fenster.MessagesOf(WM_USER + 100);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].wParam, 6006u);
    EXPECT_EQ(m[0].lParam, 12);
    EXPECT_EQ(m[1].lParam, 0);
}

} // namespace

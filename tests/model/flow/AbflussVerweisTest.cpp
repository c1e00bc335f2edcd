// The links of flow elements to one another let go of an element that is deleted, wherever they
// are held: in an element of the model, in a working copy outside its lists, in a list of an
// element's predecessors; a deleted element finds them filed under it, not by a walk.
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Verweis.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/RueVerzweigung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "model/treatment/KlaerBecken.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace {

// A kind of link: the element that holds it (made in the model or outside it), the element it
// points at, how it is set and read.
struct Verweisart {
    const char* name;
    std::function<CAbfluss*(CTarveloObjekt*)> halter;
    std::function<CAbfluss*(CTarveloObjekt*)> ziel;
    std::function<void(CAbfluss*, CAbfluss*)> setze;
    std::function<CAbfluss*(CAbfluss*)> lies;
};

template <class T>
std::function<CAbfluss*(CTarveloObjekt*)> Neu(const char* name)
{
    return [name](CTarveloObjekt* m) -> CAbfluss* { return m ? new T(m, UxString(name)) : new T(); };
}

const Verweisart kArten[] = {
    {"target", Neu<CMulde>("Halter"), Neu<CRigole>("Ziel"), [](CAbfluss* h, CAbfluss* z) { h->setZiel(z); },
     [](CAbfluss* h) { return h->getAbfluss(); }},
    {"overflow of a swale", Neu<CMulde>("Halter"), Neu<CRigole>("Ziel"), [](CAbfluss* h, CAbfluss* z) { h->setZielQueb(z); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CMulde*>(h)->getZielQueb(); }},
    {"throttle of a trench", Neu<CRigole>("Halter"), Neu<CMulde>("Ziel"),
     [](CAbfluss* h, CAbfluss* z) { static_cast<CRigole*>(h)->setZielDrossel(z); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CRigole*>(h)->getZielDrossel(); }},
    {"seepage of an area", Neu<CMRFlaeche>("Halter"), Neu<CMulde>("Ziel"), [](CAbfluss* h, CAbfluss* z) { h->setZielQsicker(z); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CMRFlaeche*>(h)->getZielQsicker(); }},
    {"catchment of an area", Neu<CMRFlaeche>("Halter"), Neu<CGebiet>("Ziel"),
     [](CAbfluss* h, CAbfluss* z) { h->setGebiet(static_cast<CGebiet*>(z)); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CMRFlaeche*>(h)->getGebiet(); }},
    {"base flow of a catchment", Neu<CGebiet>("Halter"), Neu<CMulde>("Ziel"),
     [](CAbfluss* h, CAbfluss* z) { static_cast<CGebiet*>(h)->setZielBasisabfluss(z); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CGebiet*>(h)->getZielBasisabfluss(); }},
    {"interflow of a catchment", Neu<CGebiet>("Halter"), Neu<CMulde>("Ziel"),
     [](CAbfluss* h, CAbfluss* z) { static_cast<CGebiet*>(h)->setZielInterflow(z); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CGebiet*>(h)->getZielInterflow(); }},
    {"return of a treatment tank", Neu<CKlaerBecken>("Halter"), Neu<CKlaerBecken>("Ziel"),
     [](CAbfluss* h, CAbfluss* z) { static_cast<CKlaerBecken*>(h)->setZielQrueck(static_cast<CKlaerBecken*>(z)); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CKlaerBecken*>(h)->getZielQrueck(); }},
    {"treatment of a flow-through tank", Neu<CDurchlaufbecken>("Halter"), Neu<CMulde>("Ziel"),
     [](CAbfluss* h, CAbfluss* z) { static_cast<CDurchlaufbecken*>(h)->setZielKlaer(z); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CDurchlaufbecken*>(h)->getZielKlaer(); }},
    {"overflow of a branch", Neu<CRueVerzweigung>("Halter"), Neu<CMulde>("Ziel"), [](CAbfluss* h, CAbfluss* z) { h->setZielQueb(z); },
     [](CAbfluss* h) -> CAbfluss* { return static_cast<CRueVerzweigung*>(h)->getZielQueb(); }},
};

class FlowVerweis : public ::testing::TestWithParam<Verweisart> {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 2;
    }
    void TearDown() override { iCallingProgramm_g = host; }
    int host = 2;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
};

} // namespace

// The link, held by an element of the model and by a copy outside any list of it, and the
// element's place in another's list of predecessors: the element deleted, neither link points
// at it and it has left the list; nothing stays filed under it.
TEST_P(FlowVerweis, ADeletedElementLeavesNoLinkToItWhereverItIsHeld)
{
    const Verweisart& art = GetParam();
    CAbfluss* ziel = art.ziel(&model);
    CAbfluss* imModell = art.halter(&model);
    std::unique_ptr<CAbfluss> kopie(art.halter(nullptr));
    art.setze(imModell, ziel);
    art.setze(kopie.get(), ziel);
    imModell->AddVorgaenger(ziel);
    ASSERT_EQ(art.lies(imModell), ziel);
    ASSERT_EQ(art.lies(kopie.get()), ziel);
    EXPECT_EQ(CVerweisBasis::Anzahl(ziel), 3) << "two links and one place in a list of predecessors";

    ziel->LoescheAusListe();
    delete ziel;
    EXPECT_EQ(art.lies(imModell), nullptr);
    EXPECT_EQ(art.lies(kopie.get()), nullptr) << "a copy outside the model's lists lets go too";
    EXPECT_EQ(imModell->GetAnzahlVorgaenger(), 0);
    EXPECT_EQ(CVerweisBasis::Anzahl(ziel), 0);
}

// A link set anew or to null leaves its old element, and one that goes with its holder leaves
// nothing behind: a later element made at the same place is no one's target.
TEST_P(FlowVerweis, ALinkSetAnewOrDeletedWithItsHolderLeavesNothingFiled)
{
    const Verweisart& art = GetParam();
    CAbfluss* erstes = art.ziel(&model);
    CAbfluss* zweites = art.ziel(&model);
    CAbfluss* halter = art.halter(&model);
    art.setze(halter, erstes);
    art.setze(halter, zweites);
    EXPECT_EQ(CVerweisBasis::Anzahl(erstes), 0);
    EXPECT_EQ(CVerweisBasis::Anzahl(zweites), 1);
    art.setze(halter, nullptr);
    EXPECT_EQ(CVerweisBasis::Anzahl(zweites), 0);
    art.setze(halter, zweites);
    halter->LoescheAusListe();
    delete halter;
    EXPECT_EQ(CVerweisBasis::Anzahl(zweites), 0);
}

INSTANTIATE_TEST_SUITE_P(Arten, FlowVerweis, ::testing::ValuesIn(kArten),
                         [](const ::testing::TestParamInfo<Verweisart>& info) {
                             std::string n;
                             for (const char* c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

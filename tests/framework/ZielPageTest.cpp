// The outflow target page and its tree, and the read-only predecessor page.
#include "framework/VorgaengerPage.h"
#include "framework/ZielPage.h"

#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "tests/common/Host.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using testhilfe::Host;

// Tests the page that picks an element's outflow target from a tree, and its read-only sister that
// lists what drains into an element. The fixture links a small network by name and resolves it;
// Seite then gives the page a detached copy of an element, so that a choice lands in the copy
// while the model keeps its own links. Selecting a tree item runs the page's checks at once, so
// the answer to a message box is queued before the selection.
std::vector<std::string> Kinder(CTreeCursor item)
{
    std::vector<std::string> r;
    // Only one level is read, in tree order; an item without children gives an empty vector.
    for (CTreeCursor c = item.GetChild(); c.IsValid(); c = c.GetNextSibling()) r.push_back(c.GetText().str());
    return r;
}

class Relationen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The outlet has to exist first: its name is the target given to R1 and M2 below.
        model.InitNirvanaEtc();
        m1 = new CMulde(&model, UxString("M1"));
        m2 = new CMulde(&model, UxString("M2"));
        r1 = new CRigole(&model, UxString("R1"));
        z1 = new CBrauchwasserSpeicher(&model, UxString("Z1"));
        g1 = new CGruendach(&model, UxString("G1"));
        auto* f1 = new CMRFlaeche(&model, UxString("F1"));
        // G1 -> M1 -> R1 -> outlet; Z1 overflows and drains into M2; F1 into M1.
        g1->setNameZiel("M1");
        m1->setNameZiel("R1");
        r1->setNameNachSicker(model.pNirvana->getName());
        // R1 splits its water: seepage goes to the outlet, overflow to Z1 and from there to M2, so
        // M2 lies below R1.
        r1->setNameNachUeber(UxString("Z1"));
        m2->setNameZiel(model.pNirvana->getName());
        z1->setNameZiel("M2");
        // The same target under both names, so that Z1 could turn up twice among M2's
        // predecessors.
        z1->setNameZielQueb("M2");
        f1->setNameZiel("M1");
        // Runs after the last name is set, so that both calls see the whole network.
        model.Zuordnen();
        model.SetzeVorgaenger(0);
    }

    // The page as the sheet hands it over: a working copy outside the model's lists.
    CZielPage& Seite(CAbfluss* element)
    {
        // Only a trench keeps its class; anything else becomes a swale, so this helper suits just
        // those two kinds.
        if (dynamic_cast<CRigole*>(element)) kopie = std::make_unique<CRigole>(&model, UxString("Rigole_Kopie"));
        else kopie = std::make_unique<CMulde>(&model, UxString("Mulde_Kopie"));
        // Left in the lists, the copy would stand in the tree as one more swale or trench beside
        // the real ones.
        kopie->LoescheAusListe();
        for (CObjektListe* l : model.GetListen())
            if (l) l->remove(kopie.get());
        kopie->Kopiere(element);
        seite.SetSystem(&model);
        seite.SetObjekt(kopie.get());
        seite.InitDialog();
        seite.UpdatePage();
        return seite;
    }

    // Members are destroyed in reverse order: the page goes before the copy it points to, the copy
    // before its model, and the host last.
    Host host{6};
    ScopedFakeUi ui;
    CTarveloObjekt model;
    CMulde* m1 = nullptr;
    CMulde* m2 = nullptr;
    CRigole* r1 = nullptr;
    CBrauchwasserSpeicher* z1 = nullptr;
    CGruendach* g1 = nullptr;
    std::unique_ptr<CAbfluss> kopie;
    CZielPage seite;
};

} // namespace

TEST_F(Relationen, TargetTreeGroupsInOrderWithoutTheElementItself)
{
    CZielPage& p = Seite(m1);
    CTreeCursor root = p.Baum()->GetRootItem();
    EXPECT_EQ(root.GetText().str(), "Entwässerungselemente");
    // m_gruppe counts in the same order from 0: index 3 is the green roofs, index 4 the swales.
    const std::vector<std::string> gruppen{"Zisternen", "Flächenversickerung", "Schachtversickerung", "Gründächer",
                                           "Mulden", "Sorvan®", "Rigolen", "Mulden-Rigolen-Elemente", "Kanalisation",
                                           "Graben", "Bodenfilterbecken", "Regenrückhaltebecken", "Regenklärbecken",
                                           "Regenüberlaufbecken", "Auslass"};
    std::vector<std::string> kinder = Kinder(root);
    ASSERT_GE(kinder.size(), gruppen.size());
    // Children after the fifteenth are not compared; the assertion above keeps resize from padding
    // a short list with empty names.
    kinder.resize(gruppen.size());
    EXPECT_EQ(kinder, gruppen);
    // The swale group holds the other swale only; the current target is marked, the page unchanged.
    EXPECT_EQ(Kinder(p.Baum()->m_gruppe[4]), std::vector<std::string>{"M2"});
    EXPECT_EQ(p.Baum()->m_gruppe[4].GetChild().GetImageID(), 128);
    EXPECT_EQ(p.Baum()->GetSelectedItem().GetText().str(), "R1");
    // Marking R1 while the tree is filled must not count as a choice by the user.
    EXPECT_EQ(p.GetPageChanged(), 0);
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString("R1"));
    // Groups cannot be chosen; leaves of the listed kinds can.
    EXPECT_EQ(p.Baum()->CheckSelection(42), 0);
    EXPECT_EQ(p.Baum()->CheckSelection(128), 1);
    EXPECT_EQ(p.Baum()->CheckSelection(154), 1);
}

TEST_F(Relationen, ChoosingATargetWritesTheCopyAndAnUpstreamOneIsRefused)
{
    CZielPage& p = Seite(m1);
    // M2 lies beside M1: taken into the copy only, the model keeps R1.
    p.Baum()->SelectItem(p.Baum()->m_gruppe[4].GetChild());
    EXPECT_EQ(kopie->getNameZiel().str(), "M2");
    EXPECT_EQ(m1->getNameZiel().str(), "R1");
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString("M2"));
    EXPECT_EQ(p.GetPageChanged(), 1);

    // G1 drains into M1: as M1's target it would close a cycle.
    ui.QueueMessageBoxAnswer(IDOK, "im Kreis");
    // M1 -> G1 -> M1 would be the loop. After the refusal the mark returns to M2, the last choice
    // accepted, and not to R1, which the model still holds.
    p.Baum()->SelectItem(p.Baum()->m_gruppe[3].GetChild());
    EXPECT_EQ(kopie->getNameZiel().str(), "M2");
    EXPECT_EQ(p.Baum()->GetSelectedItem().GetText().str(), "M2");
    // An empty queue proves that the box did open.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(Relationen, ATrenchsChoiceIsTheTargetItShowsAndTakesItsThrottleAndOverflow)
{
    CZielPage& p = Seite(r1);
    // Of R1's two targets the page shows the one for seepage, not Z1.
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString(model.pNirvana->getName()));
    CTreeCursor m2Blatt;
    // Searched by name, because for a trench the group holds M1 as well, and M1 lies upstream.
    for (CTreeCursor c = p.Baum()->m_gruppe[4].GetChild(); c.IsValid(); c = c.GetNextSibling())
        if (c.GetText().str() == "M2") m2Blatt = c;
    ASSERT_TRUE(m2Blatt.IsValid());
    p.Baum()->SelectItem(m2Blatt);
    EXPECT_EQ(kopie->getNameZiel().str(), "M2");
    // What the user links is where its water goes: throttle and overflow too.
    EXPECT_EQ(kopie->getNameNachAblauf().str(), "M2");
    EXPECT_EQ(kopie->getNameNachUeber().str(), "M2");
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString("M2"));
    // Entered again, the page shows what was chosen.
    p.UpdatePage();
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString("M2"));
    EXPECT_EQ(p.Baum()->GetSelectedItem().GetText().str(), "M2");
    EXPECT_EQ(r1->getNameZiel(), model.pNirvana->getName());
}

TEST_F(Relationen, UpstreamTestFollowsTheWholeChainAndTheModelName)
{
    CZielPage& p = Seite(r1);
    EXPECT_TRUE(p.LiegtOberhalb(UxString("G1")));  // G1 -> M1 -> R1
    EXPECT_TRUE(p.LiegtOberhalb(UxString("M1")));
    // M2 is reached from R1 through Z1, so it lies downstream and may be chosen.
    EXPECT_FALSE(p.LiegtOberhalb(UxString("M2")));
    EXPECT_FALSE(p.LiegtOberhalb(UxString("unbekannt")));
    // Renamed in the sheet, not applied: the model still points to the old name.
    UxString neu("R1 neu");
    kopie->setName(neu);
    // M1's target is still "R1"; compared with the copy's new name, the chain would end without a
    // match.
    p.SetElementName(UxString("R1"));
    EXPECT_TRUE(p.LiegtOberhalb(UxString("M1")));
}

TEST_F(Relationen, PredecessorsListOverflowCisternsOnceAndTheRootAlone)
{
    CVorgaengerPage v;
    v.SetSystem(&model);
    // The model's own element this time, not a copy.
    v.SetObjekt(m2);
    v.InitDialog();
    EXPECT_EQ(Kinder(v.Baum()->GetRootItem()), std::vector<std::string>{"Z1"});
    EXPECT_EQ(v.Baum()->GetRootItem().GetChild().GetImageID(), z1->GetImageID());

    v.SetObjekt(m1);
    v.UpdatePage();
    // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Kinder(v.Baum()->GetRootItem()), (std::vector<std::string>{"G1", "F1"}));
    v.SetObjekt(g1);
    v.UpdatePage();
    EXPECT_EQ(v.Baum()->GetRootItem().GetText().str(), "Entwässerungselemente");
    EXPECT_TRUE(Kinder(v.Baum()->GetRootItem()).empty());

    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // Saving an image does not create missing folders.
    QDir().mkpath(dir);
    EXPECT_TRUE(v.Grab().save(dir + QStringLiteral("/vorgaenger_seite.png")));
    CZielPage& p = Seite(m1);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/ziel_seite.png")));
}

TEST_F(Relationen, ACatchmentAsksWhetherItsFurtherComponentsFollow)
{
    for (int antwort : {IDYES, IDNO}) {
        CGebiet gebiet(&model, UxString("Gebiet_Kopie"));
        // The catchment lives on the stack for one round only, so no list of the model may keep a
        // pointer to it.
        gebiet.LoescheAusListe();
        for (CObjektListe* l : model.GetListen())
            if (l) l->remove(&gebiet);
        gebiet.NAMBASIS = UxString("alt");
        CZielPage p;
        p.SetSystem(&model);
        p.SetObjekt(&gebiet);
        p.InitDialog();
        ui.QueueMessageBoxAnswer(antwort, "Abflusskomponenten");
        // The first swale is M1; a catchment has no entry of its own in this group, so nothing is
        // left out.
        p.Baum()->SelectItem(p.Baum()->m_gruppe[4].GetChild());
        EXPECT_EQ(gebiet.getNameZiel().str(), "M1");
        // The target is taken with either answer; only Yes carries it over to NAMBASIS, while No
        // leaves the "alt" set above.
        EXPECT_EQ(gebiet.NAMBASIS.str(), antwort == IDYES ? "M1" : "alt");
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
}

TEST_F(Relationen, OutletHasNoTargetAndAreasShowNoHint)
{
    CZielPage auslass;
    auslass.SetSystem(&model);
    auslass.SetObjekt(model.pNirvana);
    auslass.InitDialog();
    EXPECT_FALSE(auslass.IsDlgItemEnabled(10091));
    EXPECT_TRUE(auslass.Baum()->GetRootItem().IsValid());

    CMRFlaeche* f = dynamic_cast<CMRFlaeche*>(model.FlaecheListe->find(UxString("F1")));
    ASSERT_NE(f, nullptr);
    CZielPage flaeche;
    flaeche.SetSystem(&model);
    flaeche.SetObjekt(f);
    flaeche.InitDialog();
    EXPECT_TRUE(flaeche.IsDlgItemEnabled(10091));
    // isHidden reports an explicit hide; isVisible would not tell the two pages apart, as no test
    // shows them.
    EXPECT_TRUE(flaeche.GetDlgItem(22107)->isHidden());
    EXPECT_FALSE(Seite(m1).GetDlgItem(22107)->isHidden());
}

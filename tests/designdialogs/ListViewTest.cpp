// The element list of the design programs: which model list a tree selection shows, and a
// right click that selects the row and opens the popup only under a group.
#include "designdialogs/PelvarListViewBasis.h"

#include "designdialogs/PelvarDocBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "platform/FakeUiServices.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Records the popup's id instead of opening the menu, which would wait for a user, and makes the
// list control accessible to the tests.
class Liste : public CPelvarListViewBasis {
public:
    std::vector<UINT> menues;
    using CListViewBasis::m_list;

protected:
    void DoPopupMenuListe(UINT id) override { menues.push_back(id); }
};

class ListView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The document has to be set up before the view is created, because the view receives it
        // through the create context.
        doc.OnNewDocument();
        CCreateContext ctx;
        ctx.m_pCurrentDoc = &doc;
        ASSERT_TRUE(view.Create(&fenster, nullptr, &ctx));
        fenster.resize(600, 400);
        // The rows need visible space, since the tests take their click points from the row
        // rectangles.
        view.GetWidget()->resize(600, 400);
    }
    // Destroys the view's window while its parent window and document still exist.
    void TearDown() override { view.DestroyWindow(); }

    // Stands in for a click in the tree: the document is told the code, and the view takes its
    // list from that.
    void Waehle(int code)
    {
        UxString name("Gruppe");
        doc.ChangeItem(0, code, code, name);
    }

    // Declared first, so the fake services are in place before the document and view are built and
    // outlive both.
    ScopedFakeUi ui;
    CPelvarDocBasis doc;
    QWidget fenster;
    Liste view;
};

} // namespace

TEST_F(ListView, TreeSelectionCodesChooseTheModelList)
{
    CTarveloObjekt* m = doc.GetTarveloObjekt();
    // Several codes may lead to one list, for example 43 and 129 both to RigoleListe; 128 leads to
    // none.
    const std::pair<std::vector<int>, CObjektListe*> faelle[] = {
        {{7}, m->BemessungsregenListe},
        {{12, 101}, m->BodenKlasseListe},
        {{20, 21, 109}, m->AbflBildParamUndurchListe},
        {{33, 122, 123}, m->FlaecheListe},
        {{38, 121}, m->GebietListe},
        {{39}, m->AbflussListe},
        {{43, 129}, m->RigoleListe},
        {{44, 130}, m->SorvanListe},
        {{45, 131}, m->MuldenRigolenElementListe},
        {{86, 87, 88, 171, 172, 173, 174}, m->MassenTextListe},
        // The base's choices.
        {{0}, m->Objektliste},
        {{98}, m->BemessungsregenListe},
        {{128}, nullptr},
    };
    for (const auto& [codes, liste] : faelle)
        for (int code : codes) {
            Waehle(code);
            EXPECT_EQ(view.GetListTyp(), liste) << code;
        }
}

TEST_F(ListView, ARightClickSelectsTheRowAndOpensThePopupOnlyUnderAGroup)
{
    new CMuldenRigolenElement(doc.GetTarveloObjekt(), UxString("MR1"));
    Waehle(45);
    // Comes after the selection, because the list to fill depends on the code chosen there.
    view.ShowData(1);
    ASSERT_GE(view.m_list->GetItemCount(), 1);
    const QPoint punkt = view.m_list->visualRect(view.m_list->model()->index(0, 0)).center();
    view.OnRightClick(punkt);
    EXPECT_EQ(CString(doc.GetSelectedName()), CString("MR1"));
    EXPECT_EQ(doc.GetListTyp(), 45);
    EXPECT_EQ(view.menues.size(), 1u);

    // Under the root (code 0) the row is selected but no popup opens.
    Waehle(0);
    view.ShowData(1);
    // Drops the id recorded by the first right click, so the final check sees only the second.
    view.menues.clear();
    int zeile = -1;
    // The root's list may hold other objects too, so the row is searched by name; -1 stops the
    // test at the ASSERT.
    for (int i = 0; i < view.m_list->GetItemCount(); ++i)
        if (CString(view.GetSelectedName(i)) == CString("MR1")) zeile = i;
    ASSERT_GE(zeile, 0);
    view.OnRightClick(view.m_list->visualRect(view.m_list->model()->index(zeile, 0)).center());
    EXPECT_EQ(CString(doc.GetSelectedName()), CString("MR1"));
    EXPECT_TRUE(view.menues.empty());
}

TEST_F(ListView, ThePopupCommandsOfTheRangeReachTheViewAndRefillTheList)
{
    new CMuldenRigolenElement(doc.GetTarveloObjekt(), UxString("MR1"));
    Waehle(45);
    view.ShowData(1);
    int zeilen = view.m_list->GetItemCount();
    ASSERT_EQ(zeilen, 1);
    // Along the view's command route, as the popup's items send them.
    for (UINT id : {11741u, 11746u, 11753u}) {
        // Each pass adds one element, MR2 to MR4, before sending its command. The row count can
        // grow by one only if that command refilled the list.
        const std::string name = "MR" + std::to_string(zeilen + 1);
        new CMuldenRigolenElement(doc.GetTarveloObjekt(), UxString(name.c_str()));
        EXPECT_TRUE(view.OnCmdMsg(id, nullptr)) << id;
        EXPECT_EQ(view.m_list->GetItemCount(), zeilen + 1) << id;
        zeilen = view.m_list->GetItemCount();
    }
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
}

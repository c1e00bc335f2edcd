/*
 * Drives the tree and list controls, the hint box and the text comparison behind list sorting
 * directly, with no dialog around them. Items and rows are put in through the controls' own
 * methods and read back the same way, so the tests pin down return values, search order and what
 * disappears together with an item or object. The summary test also depends on a registry of lists
 * that all models share.
 */
#include "framework/ListViewBasis.h"
#include "framework/MyTreeCtrl.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/ui/HinweisBox.h"
#include "model/objects/ui/ListCtrlEx.h"
#include "model/objects/ui/TreeCtrlEx.h"
#include "platform/ui/QtText.h"
#include "tests/common/Dezimal.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(Controls, TreeSearchesWrapOnceAndTakeWholeWords)
{
    CTreeCtrlEx tree;
    CTreeCursor root = tree.InsertItem("Wurzel", 0, 0);
    CTreeCursor gruppe = root.AddTail("Mulden", 42);
    CTreeCursor rigole = gruppe.AddTail("Muldenrigole", 131);
    CTreeCursor mulde = gruppe.AddTail("Mulde 1", 128);
    CTreeCursor letzte = root.AddTail("Ende", 84);

    // The last argument asks for whole words: "Mulde" is only part of "Mulden" and "Muldenrigole"
    // but stands alone in "Mulde 1". Without it the first hit from the top wins, which is
    // "Mulden". Both sides are cast to handles so that items are compared, not cursors.
    EXPECT_EQ(static_cast<HTREEITEM>(tree.FindItem(UxString("Mulde"), 0, 1, 1, 1)), static_cast<HTREEITEM>(mulde));
    EXPECT_EQ(static_cast<HTREEITEM>(tree.FindItem(UxString("Mulde"), 0, 1, 1, 0)), static_cast<HTREEITEM>(gruppe));
    EXPECT_EQ(static_cast<HTREEITEM>(tree.FindItem(UxString("mulde 1"), 1, 0, 1, 0)), static_cast<HTREEITEM>(mulde));
    // The third argument makes case count, so "mulde 1" no longer matches "Mulde 1" as it did in
    // the call before.
    EXPECT_FALSE(tree.FindItem(UxString("mulde 1"), 1, 1, 1, 0).IsValid());
    // From the last item downwards the search wraps to the root once.
    EXPECT_EQ(static_cast<HTREEITEM>(tree.FindItem(UxString("Muldenrigole"), 1, 1, 1, 0, letzte)),
              static_cast<HTREEITEM>(rigole));
    EXPECT_EQ(static_cast<HTREEITEM>(tree.GetLastItem(nullptr)), static_cast<HTREEITEM>(letzte));
    // The item before "Ende" is the last child of its sibling, not the sibling "Mulden" itself.
    EXPECT_EQ(static_cast<HTREEITEM>(tree.GetPrevItem(letzte)), static_cast<HTREEITEM>(mulde));
    // "Mulden" exists, but below the root, and is not reached from here; the root's own text is.
    EXPECT_FALSE(tree.SelectString(UxString("Mulden")));
    EXPECT_TRUE(tree.SelectString(UxString("Wurzel")));
}

TEST(Controls, TreeLookRecordsGoWithTheirItems)
{
    CTreeCtrlEx tree;
    CTreeCursor root = tree.InsertItem("Wurzel", 0, 0);
    CTreeCursor a = root.AddTail("A", 1);
    CTreeCursor b = a.AddTail("B", 1);
    // -1 stands for no colour of its own. Giving the item a font creates its record but leaves the
    // colour at -1.
    EXPECT_EQ(tree.GetItemColor(a), static_cast<COLORREF>(-1));
    LOGFONT font;
    font.lfFaceName = "Sans";
    tree.SetItemFont(a, font);
    EXPECT_EQ(tree.GetItemColor(a), static_cast<COLORREF>(-1));
    tree.SetItemColor(b, RGB(255, 0, 0));
    // The record of b exists only for its colour, so asking for a font still gives 0.
    EXPECT_EQ(tree.GetItemFont(b, nullptr), 0);
    EXPECT_EQ(tree.GetItemColor(b), RGB(255, 0, 0));
    // One record for the font of a, one for the colour of b; the root never got one.
    EXPECT_EQ(tree.GetLookCount(), 2);
    // Deleting an item forgets its record and those of its children.
    a.Delete();
    EXPECT_EQ(tree.GetLookCount(), 0);
}

TEST(Controls, ListRowsTextsAndSelection)
{
    CListCtrlEx list;
    list.AddColumn("Name", 0);
    list.AddColumn("Wert", 1, -1, LVCF_FMT | LVCF_WIDTH | LVCF_TEXT, LVCFMT_RIGHT);
    list.AddColumn("Dritte", 2);
    // For column 0 the call inserts a row and returns its index, so this 0 is success. For other
    // columns 0 means failure, as with the missing row 5 below.
    EXPECT_EQ(list.AddItem(0, 0, "Mulde", 128), 0);
    EXPECT_EQ(list.AddItem(1, 0, "mulde", 128), 1);
    EXPECT_EQ(list.GetItemCount(), 2);
    // Another column only changes an existing row.
    EXPECT_NE(list.AddItem(0, 2, "x"), 0);
    EXPECT_EQ(list.AddItem(5, 2, "x"), 0);
    EXPECT_EQ(list.GetItemCount(), 2);
    // A number shows with the program's decimal character, trimmed.
    for (const char dezimal : {',', '.'}) {
        // Lives for one pass only, so each pass formats with its own character. The format yields
        // "   3.14" padded to seven places, and the cell keeps "3.14".
        testhilfe::Dezimal zeichen(dezimal);
        list.AddItem(0, 1, 3.14159, "%7.2lf");
        EXPECT_EQ(list.GetItemText(0, 1), UxString((std::string("3") + dezimal + "14").c_str()));
    }
    // The search wants the whole text in the same case: it passes over "Mulde" in row 0 and does
    // not accept the beginning "Muld".
    EXPECT_EQ(list.FindItem(UxString("mulde")), 1);
    EXPECT_EQ(list.FindItem(UxString("Muld")), -1);
    list.SelectItem(0);
    EXPECT_EQ(list.GetSelectedItem(), 0);
    list.selectAll();
    // With both rows selected there is no single answer, so the result is -1.
    EXPECT_EQ(list.GetSelectedItem(), -1);
    EXPECT_EQ(list.SetHighlightType(static_cast<CListCtrlEx::EHighlight>(3)), CListCtrlEx::HIGHLIGHT_ROW);
    EXPECT_EQ(list.GetHighlightType(), CListCtrlEx::HIGHLIGHT_ROW);
}

TEST(Controls, ListColumnsChangeInPlace)
{
    CListCtrlEx list;
    list.AddColumn("Name", 0);
    list.AddColumn("Wert", 1);
    EXPECT_TRUE(list.SetColumn("Volumen", 1, -1, LVCF_FMT | LVCF_TEXT, LVCFMT_RIGHT));
    EXPECT_EQ(list.GetColumnCount(), 2) << "no column is added";
    EXPECT_EQ(list.GetColumnText(1), UxString("Volumen"));
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_RIGHT);
    // Only what the mask names changes.
    EXPECT_TRUE(list.SetColumn("x", 1, -1, LVCF_FMT, LVCFMT_CENTER));
    EXPECT_EQ(list.GetColumnText(1), UxString("Volumen"));
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_CENTER);
    // Only existing columns can be changed: with two of them, 2 is already one too far and is not
    // appended.
    EXPECT_FALSE(list.SetColumn("y", 2));
    EXPECT_FALSE(list.SetColumn("y", -1));
}

TEST(Controls, ObjectSummaryListsEveryRegisteredListAndEndsWithTheModel)
{
    CTarveloObjekt model;
    model.sName = "Modell A";
    // The object enters itself in the model's Nirvanaliste, which gives the count of 1 checked at
    // the end.
    new CNirvana(&model);
    CTarveloObjekt zweites; // its lists count too
    CListCtrlEx list;
    list.AddColumn("Liste", 0);
    list.AddColumn("Anzahl", 1);
    model.ShowObjektSummary(list);
    const auto& reg = CTarveloObjekt::ListeMitListen;
    // One row for each registered list plus a closing row for the model.
    ASSERT_EQ(list.GetItemCount(), static_cast<int>(reg.size()) + 1);
    const int letzte = list.GetItemCount() - 1;
    EXPECT_EQ(list.GetItemText(letzte, 0), UxString("Modell A"));
    // The closing row counts the lists, not the objects in them.
    EXPECT_EQ(list.GetItemText(letzte, 1), UxString(std::to_string(reg.size()).c_str()));
    EXPECT_EQ(list.GetImageID(letzte), 90);
    for (int i = 0; i < letzte; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.GetItemText(i, 0), reg[static_cast<size_t>(i)]->GetName());
        EXPECT_EQ(list.GetItemText(i, 1), UxString(std::to_string(reg[static_cast<size_t>(i)]->GetCount()).c_str()));
        EXPECT_EQ(list.GetImageID(i), 90);
    }
    const auto nirvana = std::find(reg.begin(), reg.end(), model.Nirvanaliste);
    ASSERT_NE(nirvana, reg.end());
    // Rows follow the order of the registry, so a list's position there is also its row.
    EXPECT_EQ(list.GetItemText(static_cast<int>(nirvana - reg.begin()), 1), UxString("1"));
}

TEST(Controls, ListForgetsRowsOfAGoneObject)
{
    CListCtrlEx list;
    list.AddColumn("Name", 0);
    CObjekt eins;
    CObjekt zwei;
    std::vector<int> gefragt;
    // The rows are added without text; the list asks here when one is needed, and the answer
    // depends on the object stored with the row.
    list.SetTextCallback([&](int row, int) {
        gefragt.push_back(row);
        return UxString(list.GetItemObjekt(row) == &eins ? "eins" : "zwei");
    });
    // This overload reports success as non-zero even for row 0, unlike the one taking a text,
    // which returns the row.
    ASSERT_NE(list.AddItem(0, &eins), 0);
    ASSERT_NE(list.AddItem(1, &zwei), 0);
    ASSERT_NE(list.AddItem(2, &eins), 0);
    EXPECT_EQ(list.GetItemText(1, 0), UxString("zwei"));
    EXPECT_FALSE(gefragt.empty());
    // The object is about to go: its rows go first, the others stay.
    EXPECT_EQ(list.ForgetData(&eins), 2);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemObjekt(0), &zwei);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    // A row that does not exist has no object, so the answer is null.
    EXPECT_EQ(list.GetItemObjekt(0), nullptr);
}

TEST(Controls, TableTextsCompareUpperCaseAndNumbersByValue)
{
    const struct {
        const char* a;
        const char* b;
        // As text "10" would come before "9"; compared as numbers, 9 is smaller. Capitals make
        // "Mulde" equal to "mulde" and put "b" after "A", and an empty text comes first.
        int erwartet;
    } faelle[] = {{"9", "10", -1}, {"10", "9", 1}, {"Mulde", "mulde", 0}, {"9", "Mulde", -1}, {"b", "A", 1}, {"", "a", -1}};
    for (const auto& f : faelle)
        EXPECT_EQ(CListViewBasis::ListViewCompareProcText(UxString(f.a), UxString(f.b)), f.erwartet) << f.a << " " << f.b;
}

TEST(Controls, TreeSelectionByTextAndKind)
{
    CTypTreeCtrl tree;
    tree.PopulateTree(nullptr, nullptr, 1115, 12, UxString());
    CTreeCursor root = tree.GetRootItem();
    CTreeCursor a = root.AddTail("Sand", 101);
    UxString name("vorher");
    // The root may not be chosen.
    tree.SelectItem(root);
    EXPECT_EQ(tree.Selection(name, 1), 0);
    EXPECT_EQ(name, UxString("vorher"));
    tree.SelectItem(a);
    EXPECT_EQ(tree.Selection(name, 1), 1);
    EXPECT_EQ(name, UxString("Sand"));
    // name already holds "Sand". With 1 as the second argument an unchanged choice counts as none;
    // with 0 it is accepted again.
    EXPECT_EQ(tree.Selection(name, 1), 0);
    EXPECT_EQ(tree.Selection(name, 0), 1);
    EXPECT_EQ(tree.MarkSelected(root, UxString("Wurzel")), 0);
    // Compares with the number the selected item was added with; "Sand" is still selected, so 101
    // fits and 12 does not.
    EXPECT_EQ(tree.CheckSelection(101), 1);
    EXPECT_EQ(tree.CheckSelection(12), 0);
}

TEST(Controls, HintBoxFollowsTheSetting)
{
    int zeigen = 1;
    CHinweisBox box(IDD_HINWEIS_JANEIN, zeigen, 5509);
    EXPECT_FALSE(box.GetCheckBox()->isChecked());
    // The box writes to the caller's variable as soon as the tick changes, without being closed.
    // The sense is reversed: ticked means 0, do not show.
    box.GetCheckBox()->setChecked(true);
    EXPECT_EQ(zeigen, 0);
}

/*
 * Drives the running program through its element tree and checks that tree, table, document and
 * model agree. Selecting a node sets the document's codes, and these choose the model list that
 * the table shows. The tests follow this path for a new model, for groups and single elements, for
 * inserting, copying and deleting, and for closing the model. Each test starts its own program
 * under a fake user interface. Where a message box is expected, its answer must be queued before
 * the call that opens it.
 */
#include "TestProgramm.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

using testapp::Programm;

// Texts of the direct children in tree order, so a comparison checks the order as well. A null
// item gives an empty list: a missing group then shows up as a failed comparison and not as a
// crash.
QStringList kinder(QTreeWidgetItem* item)
{
    QStringList texte;
    for (int i = 0; item && i < item->childCount(); ++i) texte << item->child(i)->text(0);
    return texte;
}

// First direct child with exactly this text, or nullptr. A null item also gives nullptr, so calls
// can be nested along a path and one missing step makes the whole path null.
QTreeWidgetItem* kind(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
}

// Selects a node as the user would.
void waehle(CPelvarTreeView* tree, QTreeWidgetItem* item)
{
    tree->GetTreeCtrl().setCurrentItem(item);
    // Lets queued events run, so that the checks after a selection see its effects.
    QApplication::processEvents();
}

void screenshot(QMainWindow* window, const QString& name)
{
    // A fixed size keeps pictures from different runs comparable; the events must run before the
    // grab so that the new layout is in it.
    window->resize(1100, 720);
    QApplication::processEvents();
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().save(dir + u"/"_s + name));
}

} // namespace

// Checks the tree of a new model from the root down: the groups in their order, then the parameter
// sets against the counts in the model, then the symbols.
TEST(ElementTree, NewModelShowsGroupsAndDefaultObjectsWithIcons)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    ASSERT_EQ(baum.topLevelItemCount(), 1);
    QTreeWidgetItem* root = baum.topLevelItem(0);
    EXPECT_EQ(root->text(0), u"Kalvena-Daten"_s);
    EXPECT_EQ(kinder(root), (QStringList{u"Allgemeines"_s, u"Eingabedaten"_s, u"Maßnahmen"_s, u"Massenermittlung"_s,
                                          u"Ergebnisse"_s}));
    EXPECT_EQ(kinder(kind(root, u"Allgemeines"_s)), (QStringList{u"Firmendaten"_s, u"Projektdaten"_s}));
    QTreeWidgetItem* eingabe = kind(root, u"Eingabedaten"_s);
    EXPECT_EQ(kinder(eingabe), (QStringList{u"Wasserbilanz unbebaut"_s, u"Flächentyp"_s, u"Flächen"_s}));
    EXPECT_EQ(kinder(kind(root, u"Maßnahmen"_s)),
              (QStringList{u"Zisternen"_s, u"Gründächer"_s, u"Flächenversickerung"_s, u"Schachtversickerung"_s,
                           u"Mulden"_s, u"Mulden-Rigolen-Elemente"_s, u"Rigolen"_s, u"Sorvan®"_s, u"Kanalisation"_s,
                           u"Graben"_s, u"Regenrückhaltebecken"_s, u"Regenklärbecken"_s, u"Bodenfilterbecken"_s,
                           u"Regenüberlaufbecken"_s}));
    EXPECT_EQ(kinder(kind(root, u"Ergebnisse"_s)), (QStringList{u"Gesamtwasserbilanz"_s, u"Bemessung"_s}));

    // The default parameter sets of a new model stand under their area types, by type.
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    ASSERT_NE(model, nullptr);
    int befestigt = 0, durchlaessig = 0;
    for (CObjekt* satz : *model->AbflBildParamListe) {
        // Each comparison adds 0 or 1, so one pass counts both types. With three sets of type 8010
        // and two of 8020, the groups must have three and two children.
        befestigt += satz->isTypeOf() == 8010;
        durchlaessig += satz->isTypeOf() == 8020;
    }
    QTreeWidgetItem* typen = kind(eingabe, u"Flächentyp"_s);
    ASSERT_NE(typen, nullptr);
    // At least one paved set is needed, because the first child of that group is read below.
    EXPECT_GT(befestigt, 0);
    EXPECT_EQ(kind(typen, u"befestigte Flächen"_s)->childCount(), befestigt);
    EXPECT_EQ(kind(typen, u"durchlässige Flächen"_s)->childCount(), durchlaessig);
    QTreeWidgetItem* satz = kind(typen, u"befestigte Flächen"_s)->child(0);
    // The image number of an element node equals its element code, here 109 for a paved parameter
    // set.
    EXPECT_EQ(CTreeCtrlEx::ItemImage(satz), 109);
    // Every node has its element symbol.
    for (QTreeWidgetItem* item : {root, eingabe, typen, satz}) EXPECT_FALSE(item->icon(0).isNull()) << item->text(0).toStdString();
    screenshot(p.frame()->GetWidget(), u"main-window-new-tree.png"_s);
}

// Follows one selection from the tree into the table and one row click back into the document.
// Columns, row count and first row are compared with the list's own table information and with the
// tree.
TEST(ElementTree, SelectingAGroupFillsTheTableWithItsClassColumns)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    QTreeWidgetItem* typen = kind(kind(baum.topLevelItem(0), u"Eingabedaten"_s), u"Flächentyp"_s);
    QTreeWidgetItem* befestigt = kind(typen, u"befestigte Flächen"_s);
    waehle(p.tree(), befestigt);
    EXPECT_EQ(p.doc()->GetSelectedTyp(), 21);
    // A group is selected and not an element, so the item type is 0.
    EXPECT_EQ(p.doc()->GetItemTyp(), 0);

    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    CObjektListe* liste = p.doc()->GetTarveloObjekt()->AbflBildParamUndurchListe;
    ASSERT_NE(liste, nullptr);
    CTabellenInfo* info = liste->GetTabellenInfo();
    ASSERT_NE(info, nullptr);
    // The expected headings come from the list's table information. Hidden columns are left out:
    // with five columns, one of them hidden, the table must show four.
    QStringList erwartet;
    for (int i = 0; i < info->GetSpalten(); ++i)
        if (info->Feld(i).bAnzeigen) erwartet << ToQString(info->Feld(i).sText);
    QStringList spalten;
    for (int c = 0; c < tabelle.GetColumnCount(); ++c) spalten << ToQString(tabelle.GetColumnText(c));
    EXPECT_FALSE(spalten.isEmpty());
    EXPECT_EQ(spalten, erwartet);
    EXPECT_EQ(tabelle.GetItemCount(), liste->GetCount());
    EXPECT_EQ(ToQString(tabelle.GetItemText(0, 0)), befestigt->child(0)->text(0));
    // A row click selects the object for the document, the list type stays.
    p.list()->OnClick(0);
    // Two codes are kept apart: 21 stays as the group that fills the table, while 109 is the kind
    // of the clicked row.
    EXPECT_EQ(p.doc()->GetListTyp(), 21);
    EXPECT_EQ(p.doc()->GetSelectedTyp(), 109);
    EXPECT_EQ(ToQString(p.doc()->GetSelectedName()), befestigt->child(0)->text(0));

    screenshot(p.frame()->GetWidget(), u"main-window-table.png"_s);
    // The root shows an empty table.
    waehle(p.tree(), kind(baum.topLevelItem(0), u"Allgemeines"_s));
    waehle(p.tree(), baum.topLevelItem(0));
    EXPECT_EQ(tabelle.GetItemCount(), 0);
}

// Passes codes straight to the document, without tree nodes, and checks which model list the table
// view then holds. The first table covers groups, the second covers rows whose own code may not
// lead to a list.
TEST(ElementTree, SelectedElementCodesChooseTheModelList)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* m = p.model();
    const std::pair<std::vector<int>, CObjektListe*> faelle[] = {
        // The program's own groups.
        {{22, 110}, m->AbflBildParamDurchListe},
        {{42, 128}, m->MuldeListe},
        {{47, 133}, m->BrauchwasserSpeicherListe},
        {{48, 134}, m->GruendachListe},
        {{49, 135}, m->FlaechenVersickerungListe},
        {{50, 136}, m->SchachtVersickerungListe},
        {{53, 138}, m->RHBListe},
        {{54, 139}, m->BodenfilterbeckenListe},
        {{55, 140}, m->RKBListe},
        {{56, 141}, m->RohrleitungListe},
        {{61, 143}, m->DBHListe},
        {{72, 153}, m->FliessgewaesserListe},
        // The groups it shares with the design library.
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
        // The framework's choices.
        {{0}, m->Objektliste},
        {{98}, m->BemessungsregenListe},
        {{176}, m->KalvectlListe},
    };
    UxString name("Gruppe");
    for (const auto& [codes, liste] : faelle)
        for (int code : codes) {
            // A null list would make the comparison below pass for a table view that has no list
            // either, so the test stops here.
            ASSERT_NE(liste, nullptr) << code;
            p.doc()->ChangeItem(0, code, code, name);
            EXPECT_EQ(p.list()->GetListTyp(), liste) << code;
        }
    // A swale selected under another group still shows the swales: the element's code counts.
    p.doc()->ChangeItem(1, 45, 128, name);
    EXPECT_EQ(p.list()->GetListTyp(), m->MuldeListe);
    // A row of a kind without a list of its own keeps the list of the tree's group.
    const std::tuple<int, int, CObjektListe*> zeilen[] = {
        {7, 98, m->BemessungsregenListe}, {39, 155, m->AbflussListe}, {33, 124, m->FlaecheListe},
        {45, 152, m->MuldenRigolenElementListe}, {0, 155, m->Objektliste}, {98, 97, m->BemessungsregenListe},
    };
    for (const auto& [gruppe, zeile, liste] : zeilen) {
        // For {33, 124} the row code 124 is not among the codes in the table above, so the list of
        // group 33, the areas, has to stay.
        p.doc()->ChangeItem(1, gruppe, zeile, name);
        EXPECT_EQ(p.list()->GetListTyp(), liste) << gruppe << " " << zeile;
    }
}

TEST(ElementTree, DefaultObjectsAreNeverDeleted)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    ASSERT_NE(model->pNirvana, nullptr);
    const UxString auslass = model->pNirvana->getName();
    // Taken before the attempt, so that the count shows whether anything else was removed along
    // with it.
    const int vorher = model->Objektliste->GetCount();
    // No answer lets the outlet go: the box only says so.
    ui.QueueMessageBoxAnswer(IDOK, "kann nicht gelöscht werden");
    p.tree()->DeleteObjekt(auslass, 1);
    EXPECT_EQ(model->Objektliste->find(auslass), static_cast<CObjekt*>(model->pNirvana));
    EXPECT_EQ(model->Objektliste->GetCount(), vorher);

    // So does the design rain, selected in the tree.
    ASSERT_NE(model->pBemessungsregen, nullptr);
    QTreeWidgetItem* regen = kind(kind(p.tree()->GetTreeCtrl().topLevelItem(0), u"Eingabedaten"_s), u"Wasserbilanz unbebaut"_s);
    waehle(p.tree(), regen);
    EXPECT_EQ(p.doc()->GetSelectedTyp(), 98);
    ui.QueueMessageBoxAnswer(IDOK, "kann nicht gelöscht werden");
    p.tree()->DeleteObjekt(model->pBemessungsregen->getName(), 1);
    EXPECT_NE(model->Objektliste->find(model->pBemessungsregen->getName()), nullptr);
    // Neither the refused deletions nor the selection may mark the document as changed.
    EXPECT_FALSE(p.doc()->IsModified());
    // An answer left in the queue would mean that a box never came up, so zero shows that both
    // refusals were reported.
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(ElementTree, NewParameterSetEntersTreeAndTableAndDeletesAgain)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    // Serves as count and as index: with four sets before, the new one is the fifth and stands at
    // child index 4.
    const int vorher = model->AbflBildParamUndurchListe->GetCount();
    p.frame()->SendCommand(19702);
    ASSERT_EQ(model->AbflBildParamUndurchListe->GetCount(), vorher + 1);
    CObjekt* neu = model->AbflBildParamUndurchListe->GetTail();
    QTreeWidgetItem* befestigt =
        kind(kind(kind(p.tree()->GetTreeCtrl().topLevelItem(0), u"Eingabedaten"_s), u"Flächentyp"_s), u"befestigte Flächen"_s);
    ASSERT_EQ(befestigt->childCount(), vorher + 1);
    EXPECT_EQ(ToQString(neu->getName()), befestigt->child(vorher)->text(0));
    // The new element is also the selected one, in the tree here and in the document below.
    EXPECT_EQ(p.tree()->GetTreeCtrl().currentItem(), befestigt->child(vorher));
    EXPECT_TRUE(p.doc()->IsModified());
    EXPECT_EQ(p.doc()->GetSelectedName(), neu->getName());

    // A duplicate gets a fresh name and the data of its original.
    CObjekt* kopie = p.tree()->InsertObjekt(109, neu->getName());
    ASSERT_NE(kopie, nullptr);
    EXPECT_NE(kopie->getName(), neu->getName());

    // Deleting asks, then takes the object out of the model, the tree and the table.
    const UxString name = neu->getName();
    waehle(p.tree(), befestigt);
    // Row numbers start at 0 and -1 means not found, so a hit in the first row has to count too.
    ASSERT_GT(p.list()->GetListCtrl().FindItem(name), -1);
    // The first attempt is answered with No and must leave the object in the model; only the
    // second one, answered with Yes, removes it.
    ui.QueueMessageBoxAnswer(IDNO, "wirklich");
    p.tree()->DeleteObjekt(name, 1);
    EXPECT_NE(model->Objektliste->find(name), nullptr);
    ui.QueueMessageBoxAnswer(IDYES, "wirklich");
    p.tree()->DeleteObjekt(name, 1);
    EXPECT_EQ(model->Objektliste->find(name), nullptr);
    EXPECT_FALSE(model->AbflBildParamUndurchListe->Contains(neu));
    EXPECT_FALSE(p.tree()->FindeKnoten(name).IsValid());
    EXPECT_EQ(p.list()->GetListCtrl().FindItem(name), -1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(ElementTree, NodeSearchComparesNamesExactly)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    QTreeWidgetItem* root = baum.topLevelItem(0);
    CTreeCursor mulden(kind(kind(root, u"Maßnahmen"_s), u"Mulden"_s), &baum);
    // The lower-case name goes in first on purpose: a search that ignored case would stop at this
    // node and not reach the second one.
    mulden.AddTail("mulde_1", 128);
    CTreeCursor gross = mulden.AddTail("Mulde_1", 128);
    // Compares the node handles, since the right name alone would not show which of the two nodes
    // was found.
    EXPECT_EQ(static_cast<HTREEITEM>(p.tree()->FindeKnoten(UxString("Mulde_1"))), static_cast<HTREEITEM>(gross));
    EXPECT_FALSE(p.tree()->FindeKnoten(UxString("MULDE_1")).IsValid());
    // The root is never compared.
    EXPECT_FALSE(p.tree()->FindeKnoten(UxString("Kalvena-Daten")).IsValid());
}

TEST(ElementTree, ClosingTheModelEmptiesTreeAndTable)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    QTreeWidgetItem* befestigt = kind(kind(kind(p.tree()->GetTreeCtrl().topLevelItem(0), u"Eingabedaten"_s), u"Flächentyp"_s),
                                      u"befestigte Flächen"_s);
    waehle(p.tree(), befestigt);
    // The table must hold rows before closing, otherwise the zero afterwards would prove nothing.
    ASSERT_GT(p.list()->GetListCtrl().GetItemCount(), 0);
    p.doc()->DeleteContents();
    // No row or node may point into the deleted model.
    EXPECT_EQ(p.list()->GetListCtrl().GetItemCount(), 0);
    EXPECT_EQ(p.tree()->GetTreeCtrl().topLevelItemCount(), 0);
    // The tree view must also let go of its reference to the model, not just clear its nodes.
    EXPECT_EQ(p.tree()->GetSystem(), nullptr);
}

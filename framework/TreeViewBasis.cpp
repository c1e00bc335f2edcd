/*
 * Keeps a tree of model elements in step with the document's selection, and inserts and deletes
 * elements from it. Signals of the tree control, menu commands and keys arrive at handlers that
 * move the current and previous node, write the selection to the document and then let the frame
 * show or open the matching properties. Nodes are tied to objects by name and image number alone,
 * so relabelling, reselecting and deleting all go through an exact search by name. Selections made
 * by the program are bracketed by a counter that keeps the control's signal from being taken for a
 * user's click.
 */
#include "framework/TreeViewBasis.h"

#include "model/results/MassenText.h"

#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "framework/MainFrameBasis.h"
#include "framework/MyTreeCtrl.h"
#include "model/catchment/Grundwasser.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Fehler.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QHeaderView>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace {

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Objects that the model's lists cannot do without (by image number).
constexpr int kGeschuetzt[] = {92, 93, 94, 115, 154, 168, 169};

} // namespace

CTreeViewBasis::CTreeViewBasis()
{
    // The view's own commands of its context menus; the element commands go on to the document.
    OnCommandRange(11721, 11724, [this](UINT id) { OnPopupCommand(id); });
    // Registered singly because it lies outside the range above; 11725 belongs to neither
    // registration and is not handled by this view.
    OnCommand(11726, [this] { OnPopupCommand(11726); });
}
CTreeViewBasis::~CTreeViewBasis() = default;

// Gives nullptr when no document is attached or it is of another class, hence the check in the
// callers.
CDocumentBasis* CTreeViewBasis::GetDocument() const { return dynamic_cast<CDocumentBasis*>(m_pDocument); }

CMainFrameBasis* CTreeViewBasis::GetMainFrame() const { return dynamic_cast<CMainFrameBasis*>(GetParentFrame()); }

QWidget* CTreeViewBasis::CreateWidget(QWidget* parent)
{
    m_tree = new CTreeCtrlEx(parent);
    m_tree->setRootIsDecorated(true);
    // Long names stay whole: the pane scrolls sideways rather than cutting them.
    m_tree->setTextElideMode(Qt::ElideNone);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The document may not be attached yet when the widget is made; OnInitialUpdate sets the image
    // list again for that case.
    if (CDocumentBasis* doc = dynamic_cast<CDocumentBasis*>(m_pDocument)) m_tree->SetImageList(doc->GetImageList());
    // With the tree as context object, Qt drops the connection when the tree is destroyed. Only
    // this signal is filtered by m_iIntern; double clicks and expansion get through at any time.
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree, [this] {
        if (!m_iIntern) OnNodeSelect();
    });
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree,
                     [this](QTreeWidgetItem* item) { OnDoubleClick(item); });
    QObject::connect(m_tree, &QTreeWidget::itemExpanded, m_tree, [this](QTreeWidgetItem* item) { OnItemExpanded(item, true); });
    QObject::connect(m_tree, &QTreeWidget::itemCollapsed, m_tree,
                     [this](QTreeWidgetItem* item) { OnItemExpanded(item, false); });
    m_tree->m_onKeyDown = [this](int key) { return OnKeyDown(key); };
    m_tree->m_onRightClick = [this](QPoint p) { OnRightClick(p); };
    return m_tree;
}

// Without a control the result is an invalid cursor, the same as for a name that no node bears, so
// callers need only test IsValid().
CTreeCursor CTreeViewBasis::FindeKnoten(const UxString& name)
{
    if (!m_tree) return {};
    // Names are compared exactly: a case-insensitive match could delete or rename another node.
    return m_tree->FindItem(name, 1, 1, 1, 1, nullptr);
}

// Builds just the root, or leaves the tree empty when the document has no model. Being virtual, it
// is also what runs when OnUpdate finds another model or DeleteObjekt finds no node.
void CTreeViewBasis::PopulateTree()
{
    if (!m_tree) return;
    // A counter rather than a flag, so bracketed sections may nest. Each increment needs its
    // decrement on every path: a return in between would leave the tree deaf to the user's
    // selections.
    ++m_iIntern;
    m_tree->DeleteAllItems();
    // The stored cursors refer to nodes that have just been deleted, so they are cleared before
    // anything can use them.
    m_aktItem = m_altItem = m_rootItem = CTreeCursor();
    CDocumentBasis* doc = GetDocument();
    // Remembered so that OnUpdate can tell a replaced model by comparing the pointers.
    m_pSystem = doc ? doc->GetTarveloObjekt() : nullptr;
    if (m_pSystem) m_rootItem = m_tree->InsertItem(text(IDS_NA_MODELL), 0, 0);
    --m_iIntern;
    m_tree->viewport()->update();
}

void CTreeViewBasis::OnInitialUpdate()
{
    if (m_tree && GetDocument()) m_tree->SetImageList(GetDocument()->GetImageList());
    // An opened file filled the tree when the document updated its views: filled once more
    // for the same model, a large model's tree would be built and thrown away.
    const bool gefuellt = m_tree && m_pSystem && GetDocument() && GetDocument()->GetTarveloObjekt() == m_pSystem &&
                          m_tree->topLevelItemCount() > 0;
    if (!gefuellt) PopulateTree();
    if (m_tree) {
        ++m_iIntern;
        // Selected silently: neither m_aktItem nor the document's selection changes, so the user's
        // first choice still counts as the first in OnNodeSelect.
        m_tree->SelectItem(m_tree->topLevelItem(0));
        --m_iIntern;
    }
}

void CTreeViewBasis::Markiere(const CTreeCursor& item)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc) return;
    UxString name = item.GetText();
    doc->ChangeItem(0, item.GetImageID(), item.GetImageID(), name);
}

// Runs for selections the user makes in the control. The node left behind becomes m_altItem, which
// ChangeOldName may relabel later.
void CTreeViewBasis::OnNodeSelect()
{
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    if (!doc || !frame || !m_tree) return;
    const bool erste = !m_altItem.IsValid() && !m_aktItem.IsValid();
    m_altItem = m_aktItem;
    m_aktItem = CTreeCursor(m_tree->currentItem(), m_tree);
    if (!m_aktItem.IsValid()) return;
    // The root (image 0) as the very first selection is not reported; chosen later, after another
    // node, it is.
    if (m_aktItem.GetImageID() == 0 && erste) return;
    Markiere(m_aktItem);
    // Must follow Markiere: type and name are read back from the document, which would otherwise
    // still give the previous selection.
    frame->OnPSheetChanged(m_pSystem, doc->GetSelectedTyp(), doc->GetSelectedName());
}

void CTreeViewBasis::OnDoubleClick(HTREEITEM item)
{
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    if (!doc || !frame || !item) return;
    m_altItem = m_aktItem;
    m_aktItem = CTreeCursor(item, m_tree);
    // The double click does its own bookkeeping; without the guard a change of the current item
    // would also run OnNodeSelect and update the sheet.
    ++m_iIntern;
    m_tree->SelectItem(item);
    --m_iIntern;
    Markiere(m_aktItem);
    // Item kinds 0 and 4 open no dialog; the kind is that of the node just recorded by Markiere.
    if (doc->GetItemTyp() != 0 && doc->GetItemTyp() != 4)
        frame->OpenPropertyDialog(m_pSystem, m_aktItem.GetImageID(), m_aktItem.GetText());
}

std::unique_ptr<QMenu> CTreeViewBasis::BaueMenu(UINT id)
{
    const auto* items = ErstesPopup(id);
    if (!items) return nullptr;
    auto menu = std::make_unique<QMenu>(m_tree);
    // A chosen command is offered to this view's command routing first and goes to the frame only
    // if nobody there took it.
    FuellePopupMenu(*menu, *items, [this](UINT command) {
        if (!OnCmdMsg(command, nullptr))
            if (CMainFrameBasis* frame = GetMainFrame()) frame->SendCommand(command);
    });
    return menu;
}

void CTreeViewBasis::DoPopupMenu(UINT id)
{
    // exec() returns only once the menu is closed, so the menu lives long enough and is destroyed
    // here, although the tree is its parent.
    if (auto menu = BaueMenu(id)) menu->exec(QCursor::pos());
}

void CTreeViewBasis::OnRightClick(QPoint point)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc || !m_tree) return;
    CTreeCursor hit = m_tree->HitTest(point);
    // A click beside the nodes leaves the selection as it is, and the menu shown is that of the
    // element selected before.
    if (hit.IsValid()) {
        m_altItem = m_aktItem;
        m_aktItem = hit;
        ++m_iIntern;
        m_tree->SelectItem(hit);
        --m_iIntern;
        Markiere(m_aktItem);
    }
    if (const UINT menu = KontextMenu(doc->GetItemTyp())) DoPopupMenu(menu);
}

// Any kind without a case, such as 4, gives 0, on which OnRightClick shows no menu.
UINT CTreeViewBasis::KontextMenu(int itemTyp) const
{
    switch (itemTyp) {
    case 0: return IDR_POPUP_GRUPPE;
    case 1: return IDR_POPUP_ELEMENT;
    case 2: return IDR_POPUP_EIGENSCHAFTEN;
    case 3: return IDR_POPUP_MASSENTITEL;
    default: return 0;
    }
}

void CTreeViewBasis::OnPopupCommand(UINT id)
{
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    if (!doc) return;
    switch (id) {
    case 11716:
    case 11721:
        if (frame) frame->OpenPropertyDialog(m_pSystem, m_aktItem.GetImageID(), m_aktItem.GetText());
        break;
    // Hands on the current node's name, where 11724 and 11726 hand on "?". InsertObjekt does
    // nothing in this class; a derived view has to override it to create the element.
    case 11722: InsertObjekt(static_cast<UINT>(doc->GetSelectedTyp()), m_aktItem.GetText()); break;
    case 11723: DeleteObjekt(m_aktItem.GetText(), 1); break;
    case 11724:
    case 11726: InsertObjekt(static_cast<UINT>(doc->GetSelectedTyp()), UxString("?")); break;
    default: break;
    }
}

// True means the key was dealt with here, even if there was no frame, document or node to act on;
// false is returned for the other keys.
bool CTreeViewBasis::OnKeyDown(int key)
{
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    switch (key) {
    case Qt::Key_Tab:
        if (frame) frame->SendMessage(WM_ACTIVATE_PANE, 1, 0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Enter character does not reach the control.
        if (frame && m_aktItem.IsValid()) frame->OpenPropertyDialog(m_pSystem, m_aktItem.GetImageID(), m_aktItem.GetText());
        return true;
    case Qt::Key_Insert:
        if (doc) InsertObjekt(static_cast<UINT>(doc->GetSelectedTyp()), UxString("?"));
        return true;
    case Qt::Key_Delete:
        DeleteObjekt(m_aktItem.IsValid() ? m_aktItem.GetText() : UxString(), 1);
        return true;
    default: return false;
    }
}

// Swaps the images 87 and 88 and leaves others alone. The direction is taken from the image the
// node has, not from the flag: a node with 87 gets 88 on the first signal and 87 again on the
// next.
void CTreeViewBasis::OnItemExpanded(HTREEITEM item, bool)
{
    CTreeCursor c(item, m_tree);
    if (c.GetImageID() == 87) c.SetImage(88, 88);
    else if (c.GetImageID() == 88) c.SetImage(87, 87);
}

// A hint other than 0 must be the address of an SBlattHinweis that lives until the call returns.
// With hint 0 and an unchanged model the tree is merely repainted, so cursors held by the caller
// stay valid.
void CTreeViewBasis::OnUpdate(CView*, LPARAM hint, CObject*)
{
    CDocumentBasis* doc = GetDocument();
    if (!m_tree || !doc) return;
    // A new or deleted container: the nodes name objects of a model that is gone.
    if (doc->GetTarveloObjekt() != m_pSystem) {
        PopulateTree();
        return;
    }
    if (hint != 0 && m_pSystem) {
        // The node of the name the object had: the selection may have moved on since (a sheet
        // asked to save while another node was chosen).
        const auto& h = *reinterpret_cast<const SBlattHinweis*>(hint);
        CTreeCursor knoten = FindeKnoten(h.alt);
        if (knoten.IsValid() && h.neu != h.alt) {
            // A group and its element can bear the same name, and the search may meet the group
            // first. Then the child of that name is relabelled and the group keeps its text; if no
            // child matches, nothing is relabelled.
            if (knoten.HasChildren()) {
                for (CTreeCursor kind = knoten.GetChild(); kind.IsValid(); kind = kind.GetNextSibling())
                    if (kind.GetText() == h.alt) {
                        kind.SetText(h.neu);
                        knoten = kind;
                        break;
                    }
            } else {
                knoten.SetText(h.neu);
            }
            // The selection follows the renamed object, so a later rename finds its node.
            if (doc->m_strSelectedName == h.alt) doc->m_strSelectedName = h.neu;
        }
        // No node had the old name, perhaps because it was relabelled already; the new name still
        // leads to the node whose image may need changing.
        if (!knoten.IsValid()) knoten = FindeKnoten(h.neu);
        // The object's kind of image can change with its data, as with 122 and 123 for areas, and
        // the node then follows it.
        if (knoten.IsValid() && m_pSystem->Objektliste)
            if (CObjekt* objekt = m_pSystem->Objektliste->find(h.neu); objekt && objekt->GetImageID() != knoten.GetImageID())
                knoten.SetImage(objekt->GetImageID(), objekt->GetImageID());
    }
    m_tree->viewport()->update();
}

// Another pane may have changed the document's selection meanwhile, so the node is looked up again
// by name. If none bears it, m_aktItem becomes invalid.
void CTreeViewBasis::OnActivateView(bool activate, CView* activateView, CView* deactiveView)
{
    if (!activate) return;
    if (CMainFrameBasis* frame = GetMainFrame()) frame->SetActivePaneIndicator(0);
    if (CDocumentBasis* doc = GetDocument(); doc && m_tree) {
        CTreeCursor knoten = FindeKnoten(doc->GetSelectedName());
        m_aktItem = knoten;
        ++m_iIntern;
        m_tree->SelectItem(knoten);
        --m_iIntern;
    }
    CView::OnActivateView(activate, activateView, deactiveView);
}

// Finds the node by name and ignores the handle. Only the highlight moves: m_aktItem and the
// document keep their values, and 1 is returned even when no node was found. The control must
// exist.
int CTreeViewBasis::MarkSelected(HTREEITEM, UxString name)
{
    CTreeCursor knoten = FindeKnoten(name);
    ++m_iIntern;
    m_tree->SelectItem(knoten);
    --m_iIntern;
    return 1;
}

// Relabels the node selected before the current one; the object and the document's selected name
// are not touched.
void CTreeViewBasis::ChangeOldName(UxString name)
{
    if (m_altItem.IsValid()) m_altItem.SetText(name);
}

// Adds the node for an element that already exists, then marks results and document as changed. A
// nullptr result has two meanings: after a cancelled dialog the element is destroyed and the
// caller's pointer must not be used; without a document or tree the element has not been touched.
CObjekt* CTreeViewBasis::InsertObjektBasis(CObjekt* objekt, UINT typ, CTreeCursor parent)
{
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    if (!doc || !m_tree) return nullptr;
    UxString label = objekt ? objekt->getName() : UxString();
    // An element without a group of its own goes under the root.
    if (!parent.IsValid()) parent = m_rootItem;
    CTreeCursor knoten;
    // Decides between two ways: with the document's setting and a frame, the dialog comes before
    // the node and can still call the insertion off; otherwise the node is added at once and its
    // parent opened.
    bool assistent = doc->m_bPropertyDialogAuto && frame;
    if (assistent) {
        if (!frame->StartPropertyDialog(typ, objekt, label)) {
            // Cancelled: the frame has destroyed the element.
            m_tree->viewport()->update();
            return nullptr;
        }
        int bild = static_cast<int>(typ);
        // An area shows the image of its surface kind (123 for pervious surfaces).
        if (typ == 122 && objekt && objekt->GetImageID() == 123) bild = 123;
        knoten = parent.AddTail(label, bild);
    } else {
        knoten = parent.AddTail(label, static_cast<int>(typ));
        parent.Expand(TVE_EXPAND);
    }
    UxString name = label;
    doc->ChangeItem(0, static_cast<int>(typ), static_cast<int>(typ), name);
    doc->UpdateAllViews(nullptr, 0, nullptr);
    doc->ErgebnisseLoeschen(IDS_ERGEBNISSE_LOESCHEN);
    doc->SetModifiedFlag(true);
    // A record of the bill changes no facility: the take-off need not run again for it.
    if (!objekt || objekt->isTypeOf() != TYP_MASSENTEXT) doc->m_bMassenNeu = 1;

    // The silent selection skips OnNodeSelect, so its steps are done by hand here: moving the
    // cursors, recording the node and, where no dialog has been shown, updating the sheet.
    m_altItem = m_aktItem;
    m_aktItem = knoten;
    ++m_iIntern;
    m_tree->SelectItem(knoten);
    --m_iIntern;
    Markiere(knoten);
    if (!assistent && frame) frame->OnPSheetChanged(m_pSystem, doc->GetSelectedTyp(), doc->GetSelectedName());
    m_tree->viewport()->update();
    return objekt;
}

// Most protected objects are known by their image number, the model's own groundwater by identity,
// so further groundwater objects are not held back by this test.
bool CTreeViewBasis::IstStandardObjekt(CObjekt* objekt) const
{
    if (!objekt || !m_pSystem) return false;
    const int bild = objekt->GetImageID();
    for (int code : kGeschuetzt)
        if (bild == code) return true;
    return objekt == static_cast<CObjekt*>(m_pSystem->pGrundwasser);
}

// Builds the text only and changes nothing. Without the outflow list or the outlet, the plain
// question is returned.
CString CTreeViewBasis::LoeschFrage(const UxString& name) const
{
    CString frage = text(IDS_ELEMENT_LOESCHEN);
    frage.Replace("%1", name);
    if (!m_pSystem || !m_pSystem->AbflussListe || !m_pSystem->pNirvana) return frage;
    // Whose outflow, overflow or seepage goes to the object: deleting it sends them to the
    // outlet, which the user should know before answering.
    UxString namen;
    for (CObjekt* o : *m_pSystem->AbflussListe) {
        auto* a = dynamic_cast<CAbfluss*>(o);
        // The object itself is passed over, since a reference to itself ends with it.
        if (!a || a->getName() == name) continue;
        // One condition for all three targets, so an element is named once even if several lead to
        // the object. If A1 drains and A2 overflows to B, the question about B lists "A1, A2".
        if (a->getNameZiel() == name || a->getNameNachUeber() == name || a->getNameNachSicker() == name) {
            if (!namen.IsEmpty()) namen += ", ";
            namen += a->getName();
        }
    }
    if (namen.IsEmpty()) return frage;
    CString danach = text(IDS_DANACH_AUSLASS);
    danach.Replace("%1", namen);
    danach.Replace("%2", m_pSystem->pNirvana->getName());
    return frage + "\n\n" + danach;
}

// The steps run from refusable to final: checks and questions, references, rows, lists, the
// object, then node and document. bFragen = 0 leaves out only the last question; the other checks
// still apply. The name is passed by value because it is needed after the object that bore it is
// gone.
void CTreeViewBasis::DeleteObjekt(UxString name, int bFragen)
{
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    if (!doc || !m_pSystem || !m_pSystem->Objektliste) return;
    CObjekt* objekt = m_pSystem->Objektliste->find(name);
    // Nodes that stand for no object, such as the root, end here without a message.
    if (!objekt) return;

    // The model cannot do without its default objects: they are never deleted, whatever
    // the answer.
    if (IstStandardObjekt(objekt)) {
        AfxMessageBox(IDS_STANDARD_NICHT_LOESCHEN, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int bild = objekt->GetImageID();
    // A missing list counts as false, so the question below comes up only where a list exists and
    // holds exactly one object.
    auto einzig = [](CObjektListe* liste) { return liste && liste->GetCount() == 1; };
    if ((bild == 152 && einzig(m_pSystem->Grundwasserliste)) || (bild == 153 && einzig(m_pSystem->FliessgewaesserListe))
        || (bild == 163 && einzig(m_pSystem->KlaeranlageListe))) {
        if (AfxMessageBox(IDS_TYP_NICHT_LOESCHEN, MB_YESNO | MB_ICONQUESTION) == IDYES) return;
    }
    if (frame && frame->ZeigtImSheet(name)) {
        AfxMessageBox(IDS_NICHT_LOESCHBAR, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (bFragen && AfxMessageBox(LoeschFrage(name), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    try {
        // Has to come before any removal: it can throw, and up to here rows, lists and tree are
        // still complete.
        objekt->BezuegeLoeschen();
    } catch (CFehler& fehler) {
        // References half cleared: the object stays, so nothing points into freed memory.
        fehler.Behandlung();
        return;
    }
    // Rows that show the object go before the object does.
    for (CView* view : doc->GetViews())
        if (auto* liste = dynamic_cast<CListViewBasis*>(view)) liste->ObjektEntfernt(objekt);
    // Out of every list first, so that no list keeps the freed object.
    for (CObjektListe* liste : m_pSystem->GetListen())
        if (liste && liste != m_pSystem->Objektliste) liste->remove(objekt);
    delete objekt;
    // Runs once the object is out of the lists, so the predecessors are set from the elements that
    // remain.
    m_pSystem->SetzeVorgaenger(1);

    CTreeCursor knoten = FindeKnoten(name);
    if (knoten.IsValid()) {
        // The node goes with its children: the next selection is none of them.
        CTreeCursor naechster = knoten.HasChildren() ? knoten.GetNextSibling() : knoten.GetNextVisible();
        if (!naechster.IsValid()) naechster = knoten.HasChildren() ? knoten.GetParent() : knoten.GetPrevVisible();
        // Deleting the current node makes Qt choose another, and that signal would run
        // OnNodeSelect while the cursors still refer to the deleted node.
        ++m_iIntern;
        knoten.Delete();
        m_altItem = CTreeCursor();
        m_aktItem = naechster;
        naechster.SelectSetFirstVisible();
        m_tree->SelectItem(naechster);
        --m_iIntern;
    } else {
        // No node bore the name, so the tree no longer matches the model and is built anew, with
        // nothing selected.
        PopulateTree();
        m_aktItem = CTreeCursor();
    }
    // With no node left to select, the document gets an empty name and image 0 in place of the
    // deleted object's name. This comes before the views are updated, so that they do not look for
    // the old one.
    UxString neuerName = m_aktItem.IsValid() ? m_aktItem.GetText() : UxString();
    const int neuesBild = m_aktItem.IsValid() ? m_aktItem.GetImageID() : 0;
    doc->ChangeItem(0, neuesBild, neuesBild, neuerName);
    doc->UpdateAllViews(nullptr, 0, nullptr);
    doc->ErgebnisseLoeschen(IDS_ERGEBNISSE_LOESCHEN);
    doc->SetModifiedFlag(true);
}

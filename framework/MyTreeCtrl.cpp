#include "framework/MyTreeCtrl.h"

#include "framework/DocumentBasis.h"
#include "framework/MainFrameBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/WinApp.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

CMainFrameBasis* hauptFenster()
{
    return AfxGetApp() ? dynamic_cast<CMainFrameBasis*>(AfxGetApp()->m_pMainWnd) : nullptr;
}

} // namespace

void FuellePopupMenu(QMenu& menu, const std::vector<platform::MenuItemResource>& items,
                     const std::function<void(UINT)>& befehl)
{
    for (const auto& item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else if (item.IsPopup()) {
            FuellePopupMenu(*menu.addMenu(ToQString(item.text)), item.items, befehl);
        } else {
            const UINT id = item.id;
            QAction* action = menu.addAction(ToQString(item.text), [befehl, id] { befehl(id); });
            action->setData(id);
            action->setEnabled(!item.grayed);
        }
    }
}

const std::vector<platform::MenuItemResource>* ErstesPopup(UINT menuId)
{
    const platform::MenuResource* menu = platform::FindMenu(menuId);
    if (!menu || menu->items.empty()) return nullptr;
    return &menu->items.front().items;
}

CMyTreeCtrl::CMyTreeCtrl(QWidget* parent) : CTreeCtrlEx(parent)
{
    m_onRightClick = [this](QPoint p) { OnRclick(p); };
}

int CMyTreeCtrl::DeleteAllItems()
{
    m_bSelectionHandling = 0;
    CTreeCtrlEx::DeleteAllItems();
    m_bSelectionHandling = 1;
    return 1;
}

int CMyTreeCtrl::Selection(UxString& name, int onlyIfChanged)
{
    m_cursor = GetSelectedItem();
    if (!m_bSelectionHandling) return 0;
    const UxString text = m_cursor.GetText();
    if (!CheckSelection(m_cursor.GetImageID())) {
        CTreeCursor root = GetRootItem();
        MarkSelected(root, root.GetText());
        return 0;
    }
    if (text != m_strSelected || !onlyIfChanged) {
        name = text;
        m_strSelected = text;
        return 1;
    }
    return 0;
}

HTREEITEM CMyTreeCtrl::findLeaf(HTREEITEM item, const UxString& name, bool& found)
{
    if (!item) return nullptr;
    if (item->childCount() == 0) {
        found = ItemText(item) == name;
        return found ? item : nullptr;
    }
    for (int i = 0; i < item->childCount(); ++i) {
        HTREEITEM hit = findLeaf(item->child(i), name, found);
        if (found) return hit;
    }
    return nullptr;
}

int CMyTreeCtrl::MarkSelected(HTREEITEM item, UxString name)
{
    bool found = false;
    HTREEITEM leaf = findLeaf(item, name, found);
    if (!found) return 0;
    SelectItem(leaf);
    return 1;
}

CDocumentBasis* CMyTreeCtrl::GetDocument() const
{
    CMainFrameBasis* frame = hauptFenster();
    return frame ? dynamic_cast<CDocumentBasis*>(frame->GetActiveDocument()) : nullptr;
}

void CMyTreeCtrl::OnRclick(QPoint point)
{
    m_cursor = HitTest(point);
    CDocumentBasis* doc = GetDocument();
    if (!doc || (doc->GetItemTyp() != 0 && doc->GetItemTyp() != 1)) return;
    const auto* items = ErstesPopup(IDR_POPUP_ELEMENTE);
    if (!items) return;
    QMenu popup(this);
    FuellePopupMenu(popup, *items, [this](UINT id) { OnPopupCommand(id); });
    popup.exec(mapToGlobal(point));
}

void CMyTreeCtrl::OnPopupCommand(UINT id)
{
    if (id != ID_POPUP_NEU) return;
    CMainFrameBasis* frame = hauptFenster();
    if (!frame) return;
    if (auto* baum = dynamic_cast<CTreeViewBasis*>(frame->GetTreeView()))
        baum->InsertObjekt(static_cast<UINT>(m_cursor.GetImageID()), UxString("?"));
}

void CTypTreeCtrl::PopulateTree(CTarveloObjekt*, CObjektListe* list, unsigned captionId, int image, UxString selected)
{
    m_iRootImage = image;
    DeleteAllItems();
    CString caption;
    caption.LoadString(captionId);
    m_rootItem = InsertItem(caption, image, image);
    SetItemBold(m_rootItem, 0);
    if (list)
        for (CObjekt* objekt : *list)
            if (objekt) m_rootItem.AddTail(objekt->getName(), objekt->GetImageID());
    m_rootItem.Expand(TVE_EXPAND);
    m_strSelected = selected;
    MarkSelected(m_rootItem, selected);
    viewport()->update();
}

int CTypTreeCtrl::Expand(unsigned code) { return m_rootItem.IsValid() ? (m_rootItem.Expand(code) ? 1 : 0) : 0; }

CMyListCtrl::CMyListCtrl(QWidget* parent) : CListCtrlEx(parent)
{
    // An empty and a ticked box.
    m_checkImages.Create(16, 16, 0);
    for (int ticked = 0; ticked < 2; ++ticked) {
        QPixmap box(16, 16);
        box.fill(Qt::transparent);
        QPainter p(&box);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 11, 11);
        if (ticked) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(4, 8, 7, 11);
            p.drawLine(7, 11, 12, 4);
        }
        p.end();
        m_checkImages.Add(box);
    }
}

void CMyListCtrl::OnClick(QPoint point)
{
    UINT flags = 0;
    m_iClickedRow = HitTest(point, &flags);
    if (m_iClickedRow >= 0 && CheckItem(m_iClickedRow, flags) && m_onModified) m_onModified();
}

void CMyListCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    CListCtrlEx::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) OnClick(e->position().toPoint());
}

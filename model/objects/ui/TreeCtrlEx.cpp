/*
 * Puts handle-style tree calls on top of a one-column QTreeWidget. A CTreeCursor pairs an item
 * pointer with its tree, and its methods either use the item's own Qt data or hand over to
 * CTreeCtrlEx. Image numbers, user data and the bold flag live in item data roles, while colours
 * and fonts live in looks_, keyed by item pointer. applyLook merges the bold flag with the looks_
 * entry into what Qt paints. An entry in looks_ has to go before its item does, so deletion runs
 * through DeleteItem or DeleteAllItems. The searches walk the tree with the one-argument
 * GetNextItem and GetPrevItem.
 */
#include "model/objects/ui/TreeCtrlEx.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/QtText.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>

namespace {

// Qt leaves roles from Qt::UserRole upwards to the application. The values must stay distinct, or
// one setting would overwrite another on the same item.
constexpr int kBildRolle = Qt::UserRole;
constexpr int kAuswahlBildRolle = Qt::UserRole + 1;
constexpr int kDatenRolle = Qt::UserRole + 2;
constexpr int kFettRolle = Qt::UserRole + 3;

QColor farbe(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Digits do not count as word characters, so a whole-word search for "ab" also hits "ab2".
bool istWortZeichen(char c)
{
    // Where char is signed, a byte such as 0xE4 is negative and would fail the test against 0xC0
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return c == '_' || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0xC0;
}

// Whether text occurs in candidate, in whole-word mode only where neither neighbour is a
// letter or an underscore.
bool enthaelt(const CString& kandidat, const CString& text, bool ganzesWort)
{
    // A hit inside a longer word does not end the search. With text "ab" in "cab ab", position 1
    // is refused because 'c' stands before it, the search resumes at 2, and position 4 is accepted
    // because the string ends right after it.
    int start = 0;
    while (true) {
        const int pos = kandidat.Find(text, start);
        if (pos < 0) return false;
        if (!ganzesWort) return true;
        const int ende = pos + text.GetLength();
        const bool vorn = pos == 0 || !istWortZeichen(kandidat[pos - 1]);
        const bool hinten = ende >= kandidat.GetLength() || !istWortZeichen(kandidat[ende]);
        if (vorn && hinten) return true;
        start = pos + 1;
    }
}

} // namespace

// ---------------------------------------------------------------------------- CTreeCursor

CTreeCursor CTreeCursor::GetNext(UINT code) const { return m_pTree ? m_pTree->GetNextItem(m_hTreeItem, code) : CTreeCursor(); }
// These steps share GetNext, which gives an empty cursor when there is no tree, so calls can be
// chained without checking each result.
CTreeCursor CTreeCursor::GetChild() const { return GetNext(TVGN_CHILD); }
CTreeCursor CTreeCursor::GetNextSibling() const { return GetNext(TVGN_NEXT); }
CTreeCursor CTreeCursor::GetPrevSibling() const { return GetNext(TVGN_PREVIOUS); }
CTreeCursor CTreeCursor::GetParent() const { return GetNext(TVGN_PARENT); }
CTreeCursor CTreeCursor::GetFirstVisible() const { return GetNext(TVGN_FIRSTVISIBLE); }
CTreeCursor CTreeCursor::GetNextVisible() const { return GetNext(TVGN_NEXTVISIBLE); }
CTreeCursor CTreeCursor::GetPrevVisible() const { return GetNext(TVGN_PREVIOUSVISIBLE); }
CTreeCursor CTreeCursor::GetSelected() const { return GetNext(TVGN_CARET); }
CTreeCursor CTreeCursor::GetDropHilight() const { return GetNext(TVGN_DROPHILITE); }
CTreeCursor CTreeCursor::GetRoot() const { return GetNext(TVGN_ROOT); }

CTreeCursor CTreeCursor::_Insert(const char* text, int image, HTREEITEM after, bool head)
{
    // One image number serves as both the normal and the selected picture. A null after, as
    // AddTail passes, makes InsertItem append; head overrides whatever after holds.
    if (!m_pTree) return {};
    return m_pTree->InsertItem(text, image, image, m_hTreeItem, head ? CTreeCtrlEx::TVI_FIRST : after);
}

CTreeCursor CTreeCursor::AddHead(const char* text, int image, int) { return _Insert(text, image, nullptr, true); }
CTreeCursor CTreeCursor::AddTail(const char* text, int image, int) { return _Insert(text, image, nullptr, false); }
CTreeCursor CTreeCursor::InsertAfter(const char* text, HTREEITEM after, int image, int)
{
    return _Insert(text, image, after, false);
}

UxString CTreeCursor::GetText() const { return CTreeCtrlEx::ItemText(m_hTreeItem); }
int CTreeCursor::GetImageID() const { return CTreeCtrlEx::ItemImage(m_hTreeItem); }

void CTreeCursor::GetImage(int& image, int& selected) const
{
    image = GetImageID();
    // The selected picture's number is only stored and handed back here; the icon shown comes from
    // the first number.
    selected = m_hTreeItem ? m_hTreeItem->data(0, kAuswahlBildRolle).toInt() : -1;
}

UINT CTreeCursor::GetState(UINT mask) const
{
    if (!m_hTreeItem) return 0;
    UINT state = 0;
    if (m_hTreeItem->isSelected()) state |= TVIS_SELECTED;
    if (m_hTreeItem->isExpanded()) state |= TVIS_EXPANDED;
    if (m_hTreeItem->data(0, kFettRolle).toBool()) state |= TVIS_BOLD;
    // The state is gathered in full first, then cut down to the bits asked for in mask.
    return state & mask;
}

DWORD_PTR CTreeCursor::GetData() const
{
    // An item whose data was never set also yields 0, so 0 cannot be told apart from "no data".
    return m_hTreeItem ? m_hTreeItem->data(0, kDatenRolle).value<qulonglong>() : 0;
}

bool CTreeCursor::HasChildren() const { return m_hTreeItem && m_hTreeItem->childCount() > 0; }

void CTreeCursor::SetText(const char* text)
{
    if (m_hTreeItem) m_hTreeItem->setText(0, ToQString(CString(text)));
}

void CTreeCursor::SetImage(int image, int selected)
{
    if (m_pTree) m_pTree->SetItemImage(m_hTreeItem, image, selected);
}

void CTreeCursor::SetState(UINT state, UINT mask)
{
    // Only bits named in mask change. SetState(0, TVIS_BOLD) removes bold and leaves selection and
    // expansion alone. Bold goes through the tree because the font has to be rebuilt with it.
    if (!m_hTreeItem || !m_pTree) return;
    if (mask & TVIS_BOLD) m_pTree->SetItemBold(m_hTreeItem, (state & TVIS_BOLD) != 0);
    if (mask & TVIS_SELECTED) m_hTreeItem->setSelected((state & TVIS_SELECTED) != 0);
    if (mask & TVIS_EXPANDED) m_hTreeItem->setExpanded((state & TVIS_EXPANDED) != 0);
}

void CTreeCursor::SetData(DWORD_PTR data)
{
    if (m_hTreeItem) m_hTreeItem->setData(0, kDatenRolle, QVariant::fromValue<qulonglong>(data));
}

bool CTreeCursor::Expand(UINT code)
{
    if (!m_hTreeItem) return false;
    switch (code) {
    case TVE_EXPAND: m_hTreeItem->setExpanded(true); break;
    case TVE_COLLAPSE: m_hTreeItem->setExpanded(false); break;
    case TVE_TOGGLE: m_hTreeItem->setExpanded(!m_hTreeItem->isExpanded()); break;
    default: return false;
    }
    return true;
}

bool CTreeCursor::Delete()
{
    const bool ok = m_pTree && m_pTree->DeleteItem(m_hTreeItem);
    // The handle is cleared whether or not the deletion succeeded, so this cursor cannot reach a
    // destroyed item. Other cursors on the item or its descendants are not updated and must not be
    // used afterwards.
    m_hTreeItem = nullptr;
    return ok;
}

bool CTreeCursor::Select(UINT code)
{
    if (!m_pTree) return false;
    if (code == TVGN_CARET) return m_pTree->SelectItem(m_hTreeItem);
    if (code == TVGN_FIRSTVISIBLE) return SelectSetFirstVisible();
    return false;
}

bool CTreeCursor::Select() { return Select(TVGN_CARET); }
bool CTreeCursor::SelectDropTarget() { return false; }

bool CTreeCursor::SelectSetFirstVisible()
{
    if (!m_pTree || !m_hTreeItem) return false;
    m_pTree->scrollToItem(m_hTreeItem, QAbstractItemView::PositionAtTop);
    return true;
}

void CTreeCursor::SortChildren()
{
    if (m_hTreeItem) m_hTreeItem->sortChildren(0, Qt::AscendingOrder);
}

void CTreeCursor::EnsureVisible()
{
    if (m_pTree && m_hTreeItem) m_pTree->scrollToItem(m_hTreeItem);
}

// ---------------------------------------------------------------------------- CTreeCtrlEx

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent)
{
    // Single selection is what lets TVGN_CARET take the first selected item as the selected one.
    // With uniform row heights Qt uses one row's height for the whole tree. The icon size holds
    // until SetImageList brings the list's own.
    setColumnCount(1);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(16, 14));
}

CTreeCtrlEx::~CTreeCtrlEx() = default;

CImageList* CTreeCtrlEx::SetImageList(CImageList* list, int)
{
    // The previous list is returned, not deleted. The new one is kept as a plain pointer that Icon
    // reads later, so it must outlive its use here. The cached icons belong to the old list and
    // have to be dropped before any item asks for a new one.
    CImageList* alt = images_;
    images_ = list;
    icons_.clear();
    if (list) setIconSize(list->ImageSize());
    // Items inserted before the list came (a model opened as the program starts) take their
    // pictures from it now.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const QVariant bild = (*it)->data(0, kBildRolle);
        if (bild.isValid() && bild.toInt() >= 0) (*it)->setIcon(0, Icon(bild.toInt()));
    }
    return alt;
}

QIcon CTreeCtrlEx::Icon(int image)
{
    // Icons are fetched from the list on first use and then kept. A missing list or a number
    // outside 0 to count - 1 gives an empty icon. The cache grows when the list has gained images
    // since the last call.
    if (!images_ || image < 0 || image >= images_->GetImageCount()) return {};
    if (icons_.size() < static_cast<size_t>(images_->GetImageCount())) icons_.resize(images_->GetImageCount());
    QIcon& icon = icons_[static_cast<size_t>(image)];
    if (icon.isNull()) icon = images_->GetIcon(image);
    return icon;
}

void CTreeCtrlEx::applyLook(HTREEITEM item)
{
    // The font is built anew from the widget's own font each time, so clearing the bold flag
    // really removes bold unless the stored font is itself heavy.
    auto it = looks_.find(item);
    QFont font = this->font();
    if (it != looks_.end()) {
        // The value -1 means no colour of its own; the foreground already on the item is then left
        // as it is.
        if (it->second.colour != static_cast<COLORREF>(-1)) item->setForeground(0, farbe(it->second.colour));
        if (!it->second.font.lfFaceName.IsEmpty()) {
            font.setFamily(ToQString(it->second.font.lfFaceName));
            // A height of -13 and one of 13 both give 13 pixels; 0 keeps the widget's size.
            if (it->second.font.lfHeight != 0) font.setPixelSize(std::abs(it->second.font.lfHeight));
            font.setItalic(it->second.font.lfItalic != 0);
            if (it->second.font.lfWeight >= 700) font.setBold(true);
        }
    }
    // Bold has two sources, a stored weight of 700 or more and the item's flag, and either one is
    // enough.
    if (item->data(0, kFettRolle).toBool()) font.setBold(true);
    item->setFont(0, font);
}

void CTreeCtrlEx::SetItemColor(HTREEITEM item, COLORREF colour)
{
    if (!item) return;
    // The entry is created if the item has none yet, so DeleteItem must later remove it.
    looks_[item].colour = colour;
    applyLook(item);
}

void CTreeCtrlEx::SetItemFont(HTREEITEM item, const LOGFONT& font)
{
    if (!item) return;
    looks_[item].font = font;
    applyLook(item);
}

void CTreeCtrlEx::SetItemBold(HTREEITEM item, int bold)
{
    if (!item) return;
    item->setData(0, kFettRolle, bold != 0);
    applyLook(item);
}

int CTreeCtrlEx::GetItemBold(HTREEITEM item) const
{
    return item && item->data(0, kFettRolle).toBool() ? static_cast<int>(TVIS_BOLD) : 0;
}

COLORREF CTreeCtrlEx::GetItemColor(HTREEITEM item) const
{
    auto it = looks_.find(item);
    return it == looks_.end() ? static_cast<COLORREF>(-1) : it->second.colour;
}

int CTreeCtrlEx::GetItemFont(HTREEITEM item, LOGFONT* font) const
{
    auto it = looks_.find(item);
    // An empty face name marks an entry made for its colour alone, which counts as having no font.
    if (it == looks_.end() || it->second.font.lfFaceName.IsEmpty()) return 0;
    if (font) *font = it->second.font;
    return 1;
}

CTreeCursor CTreeCtrlEx::GetNextItem(HTREEITEM item, UINT code)
{
    switch (code) {
    case TVGN_ROOT: return {topLevelItem(0), this};
    case TVGN_CHILD:
        if (!item) return {topLevelItem(0), this};
        return {item->child(0), this};
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        if (!item) return {};
        // Stepping before the first or past the last sibling needs no check: Qt returns null for
        // an index out of range, which becomes an empty cursor. Top-level items have no parent()
        // and are looked up in the tree instead.
        const int step = code == TVGN_NEXT ? 1 : -1;
        QTreeWidgetItem* parent = item->parent();
        if (parent) return {parent->child(parent->indexOfChild(item) + step), this};
        return {topLevelItem(indexOfTopLevelItem(item) + step), this};
    }
    case TVGN_PARENT: return {item ? item->parent() : nullptr, this};
    case TVGN_FIRSTVISIBLE: return {itemAt(0, 0), this};
    case TVGN_NEXTVISIBLE: return {item ? itemBelow(item) : nullptr, this};
    case TVGN_PREVIOUSVISIBLE: return {item ? itemAbove(item) : nullptr, this};
    case TVGN_CARET: {
        const auto selected = selectedItems();
        return {selected.isEmpty() ? nullptr : selected.front(), this};
    }
    default: return {};
    }
}

CTreeCursor CTreeCtrlEx::GetNextItem(HTREEITEM item)
{
    // Walks in display order regardless of folding: first child, else the next sibling, else the
    // next sibling of the nearest ancestor that has one. With A holding B and D, and B holding C,
    // the order is A, B, C, D; from C the loop climbs to B and finds D.
    if (!item) return {};
    if (item->childCount() > 0) return {item->child(0), this};
    for (HTREEITEM h = item; h; h = h->parent()) {
        QTreeWidgetItem* parent = h->parent();
        const int index = parent ? parent->indexOfChild(h) : indexOfTopLevelItem(h);
        HTREEITEM next = parent ? parent->child(index + 1) : topLevelItem(index + 1);
        if (next) return {next, this};
    }
    return {};
}

CTreeCursor CTreeCtrlEx::GetPrevItem(HTREEITEM item)
{
    // The exact reverse of the one-argument GetNextItem: the deepest last descendant of the
    // previous sibling, or the parent if there is none. In the tree A(B(C), D), D leads back to C,
    // not to B.
    if (!item) return {};
    CTreeCursor prev = GetPrevSiblingItem(item);
    if (prev.IsValid()) return GetLastItem(prev);
    return {item->parent(), this};
}

CTreeCursor CTreeCtrlEx::GetLastItem(HTREEITEM item)
{
    // A null item means the whole tree, starting from its last top-level item. In an empty tree
    // the index is -1 and the result is an empty cursor.
    HTREEITEM h = item ? item : topLevelItem(topLevelItemCount() - 1);
    while (h && h->childCount() > 0) h = h->child(h->childCount() - 1);
    return {h, this};
}

CTreeCursor CTreeCtrlEx::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    auto* item = new QTreeWidgetItem();
    item->setText(0, ToQString(CString(text ? text : "")));
    // The number is stored even when no icon can be made yet, because SetImageList reads it back
    // to supply the picture later.
    item->setData(0, kBildRolle, image);
    item->setData(0, kAuswahlBildRolle, selectedImage);
    if (image >= 0) item->setIcon(0, Icon(image));
    // An index of -1 means append. TVI_FIRST gives 0, and a sibling at index 2 gives 3. A sibling
    // that is not under this parent is looked up as -1, so the new item goes to the front.
    int index = -1;
    if (after == TVI_FIRST) index = 0;
    else if (after) index = (parent ? parent->indexOfChild(after) : indexOfTopLevelItem(after)) + 1;
    if (parent) {
        if (index < 0) parent->addChild(item);
        else parent->insertChild(index, item);
    } else {
        if (index < 0) addTopLevelItem(item);
        else insertTopLevelItem(index, item);
    }
    return {item, this};
}

CTreeCursor CTreeCtrlEx::InsertItem(const char* text, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(text, -1, -1, parent, after);
}

void CTreeCtrlEx::forget(HTREEITEM item)
{
    // Runs through the whole subtree, since deleting an item destroys its descendants too. A
    // leftover entry could pass its look to a later item allocated at the same address.
    if (looks_.empty()) return;
    looks_.erase(item);
    for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
}

bool CTreeCtrlEx::DeleteItem(HTREEITEM item)
{
    if (!item) return false;
    // Must come before the delete, as it still reads the item's children. Qt takes a deleted item
    // out of its tree by itself.
    forget(item);
    delete item;
    return true;
}

int CTreeCtrlEx::DeleteAllItems()
{
    looks_.clear();
    clear();
    return 1;
}

CTreeCursor CTreeCtrlEx::HitTest(QPoint point, UINT* flags)
{
    HTREEITEM item = itemAt(point);
    if (flags) {
        *flags = TVHT_NOWHERE;
        if (item) {
            const QRect rect = visualItemRect(item);
            // The icon zone is the icon's width plus 4 pixels from the row's left edge. With a
            // 16-pixel icon and a left edge of 20, x = 39 is the icon and x = 40 the label.
            const int iconRight = rect.left() + iconSize().width() + 4;
            *flags = point.x() < iconRight ? TVHT_ONITEMICON : TVHT_ONITEMLABEL;
        }
    }
    return {item, this};
}

CTreeCursor CTreeCtrlEx::FindItem(const UxString& text, int whole, int caseSensitive, int downwards, int wholeWord,
                                  HTREEITEM start)
{
    // The start item itself is not compared, so repeating the search from the last hit moves on.
    // With A, B, C side by side, a downward search from A tests B and C. From C, which has no
    // successor, it restarts at A, tests B and stops on reaching C again.
    CTreeCursor startItem = start ? CTreeCursor(start, this) : GetRootItem();
    if (!startItem.IsValid()) return {};
    auto weiter = [&](HTREEITEM h) { return downwards ? GetNextItem(h) : GetPrevItem(h); };
    CTreeCursor kandidat = weiter(startItem);
    if (!kandidat.IsValid()) kandidat = downwards ? GetRootItem() : GetLastItem(nullptr);
    if (!kandidat.IsValid()) return {};

    CString suche = text;
    if (!caseSensitive) suche.MakeLower();
    for (; kandidat.IsValid() && static_cast<HTREEITEM>(kandidat) != static_cast<HTREEITEM>(startItem);
         kandidat = weiter(kandidat)) {
        CString t = ItemText(kandidat);
        if (!caseSensitive) t.MakeLower();
        // whole compares the entire text, and wholeWord then has no effect. A hit that IsFindValid
        // turns down does not end the search.
        const bool treffer = whole ? t == suche : enthaelt(t, suche, wholeWord != 0);
        if (treffer && IsFindValid(kandidat)) return kandidat;
    }
    return {};
}

CTreeCursor CTreeCtrlEx::FindItemData(DWORD_PTR data, int downwards, HTREEITEM start)
{
    // Without a start the search begins after the selected item. With nothing selected it covers
    // the whole tree, from the root downwards or from the last item upwards.
    CTreeCursor startItem = start ? CTreeCursor(start, this) : GetSelectedItem();
    auto weiter = [&](HTREEITEM h) { return downwards ? GetNextItem(h) : GetPrevItem(h); };
    CTreeCursor kandidat = startItem.IsValid() ? weiter(startItem) : CTreeCursor();
    if (!kandidat.IsValid()) kandidat = downwards ? GetRootItem() : GetLastItem(nullptr);
    for (; kandidat.IsValid() && static_cast<HTREEITEM>(kandidat) != static_cast<HTREEITEM>(startItem);
         kandidat = weiter(kandidat))
        if (kandidat.GetData() == data) return kandidat;
    return {};
}

bool CTreeCtrlEx::SelectString(const UxString& text)
{
    // Looks at top-level items only and selects the first whose text is equal; on failure the
    // selection stays unchanged.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (ItemText(topLevelItem(i)) == text) return SelectItem(topLevelItem(i));
    return false;
}

UxString CTreeCtrlEx::ItemText(HTREEITEM item) { return item ? UxString(FromQString(item->text(0))) : UxString(); }

int CTreeCtrlEx::ItemImage(HTREEITEM item) { return item ? item->data(0, kBildRolle).toInt() : -1; }

void CTreeCtrlEx::SetItemImage(HTREEITEM item, int image, int selected)
{
    if (!item) return;
    item->setData(0, kBildRolle, image);
    item->setData(0, kAuswahlBildRolle, selected);
    // A negative or unknown number yields an empty icon, which removes the picture shown so far.
    item->setIcon(0, Icon(image));
}

bool CTreeCtrlEx::SelectItem(HTREEITEM item)
{
    // A null item clears both the selection and the current item, yet returns false because
    // nothing is selected afterwards.
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return false;
    }
    setCurrentItem(item);
    item->setSelected(true);
    return true;
}

bool CTreeCtrlEx::event(QEvent* e)
{
    // Tab would move the focus before keyPressEvent sees it.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab && m_onKeyDown
        && m_onKeyDown(Qt::Key_Tab))
        return true;
    return QTreeWidget::event(e);
}

void CTreeCtrlEx::keyPressEvent(QKeyEvent* e)
{
    // The owner's handler sees the key first; returning true keeps the tree's own navigation from
    // acting on it.
    if (m_onKeyDown && m_onKeyDown(e->key())) return;
    QTreeWidget::keyPressEvent(e);
}

void CTreeCtrlEx::contextMenuEvent(QContextMenuEvent* e)
{
    // The position is relative to the viewport, the same coordinates HitTest expects, so a handler
    // can pass it straight on.
    if (m_onRightClick) m_onRightClick(e->pos());
    else QTreeWidget::contextMenuEvent(e);
}

#pragma once
// The tree control of the object trees: items with their own colour, font and bold state,
// depth-first navigation, searches by text and by data, and a cursor value (item and tree)
// through which callers insert, walk and change items. An item's image is its element code.
#include "base/UxString.h"
#include "platform/Dc.h"
#include "platform/Types.h"

#include <QFont>
#include <QTreeWidget>

#include <functional>
#include <unordered_map>
#include <vector>

class CImageList;
class CTreeCtrlEx;

using HTREEITEM = QTreeWidgetItem*;
using DWORD_PTR = std::uintptr_t;

// Navigation codes of GetNextItem.
inline constexpr UINT TVGN_ROOT = 0x0;
inline constexpr UINT TVGN_NEXT = 0x1;
inline constexpr UINT TVGN_PREVIOUS = 0x2;
inline constexpr UINT TVGN_PARENT = 0x3;
inline constexpr UINT TVGN_CHILD = 0x4;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x5;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x6;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x7;
inline constexpr UINT TVGN_DROPHILITE = 0x8;
inline constexpr UINT TVGN_CARET = 0x9;
// Expand codes.
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
inline constexpr UINT TVE_TOGGLE = 0x3;
// State bits.
inline constexpr UINT TVIS_SELECTED = 0x02;
inline constexpr UINT TVIS_DROPHILITED = 0x08;
inline constexpr UINT TVIS_BOLD = 0x10;
inline constexpr UINT TVIS_EXPANDED = 0x20;
// Hit-test flags.
inline constexpr UINT TVHT_NOWHERE = 0x01;
inline constexpr UINT TVHT_ONITEMICON = 0x02;
inline constexpr UINT TVHT_ONITEMLABEL = 0x04;

// A font of an item; an empty face name means none is set.
struct LOGFONT {
    int lfHeight = 0;
    int lfWeight = 0;
    BYTE lfItalic = 0;
    CString lfFaceName;
};

class CTreeCursor {
public:
    CTreeCursor() = default;
    CTreeCursor(HTREEITEM item, CTreeCtrlEx* tree) : m_hTreeItem(item), m_pTree(tree) {}

    operator HTREEITEM() const { return m_hTreeItem; }
    bool IsValid() const { return m_hTreeItem != nullptr; }

    CTreeCursor GetNext(UINT code) const;
    CTreeCursor GetChild() const;
    CTreeCursor GetNextSibling() const;
    CTreeCursor GetPrevSibling() const;
    CTreeCursor GetParent() const;
    CTreeCursor GetFirstVisible() const;
    CTreeCursor GetNextVisible() const;
    CTreeCursor GetPrevVisible() const;
    CTreeCursor GetSelected() const;
    CTreeCursor GetDropHilight() const;
    CTreeCursor GetRoot() const;

    // New items below this one; an image of -1 leaves the item without one. The flag has
    // no effect.
    CTreeCursor AddHead(const char* text, int image = -1, int flag = 0);
    CTreeCursor AddTail(const char* text, int image = -1, int flag = 0);
    CTreeCursor InsertAfter(const char* text, HTREEITEM after, int image = -1, int flag = 0);

    UxString GetText() const;
    int GetImageID() const;
    void GetImage(int& image, int& selected) const;
    UINT GetState(UINT mask) const;
    DWORD_PTR GetData() const;
    bool HasChildren() const;

    void SetText(const char* text);
    void SetImage(int image, int selected);
    void SetState(UINT state, UINT mask);
    void SetData(DWORD_PTR data);
    bool Expand(UINT code = TVE_EXPAND);
    // Deletes the item with its children; the cursor is empty afterwards.
    bool Delete();
    bool Select(UINT code);
    bool Select();
    bool SelectDropTarget();
    bool SelectSetFirstVisible();
    void SortChildren();
    void EnsureVisible();

private:
    CTreeCursor _Insert(const char* text, int image, HTREEITEM after, bool head);

    HTREEITEM m_hTreeItem = nullptr;
    CTreeCtrlEx* m_pTree = nullptr;
};

class CTreeCtrlEx : public QTreeWidget {
public:
    explicit CTreeCtrlEx(QWidget* parent = nullptr);
    ~CTreeCtrlEx() override;

    // The images by element code; the previous list (not owned).
    CImageList* SetImageList(CImageList* list, int kind = 0);
    CImageList* GetImageList() const { return images_; }

    void SetItemColor(HTREEITEM item, COLORREF colour);
    void SetItemFont(HTREEITEM item, const LOGFONT& font);
    void SetItemBold(HTREEITEM item, int bold);
    int GetItemBold(HTREEITEM item) const;
    // -1 when the item has no look record or no colour.
    COLORREF GetItemColor(HTREEITEM item) const;
    int GetItemFont(HTREEITEM item, LOGFONT* font) const;
    // How many items have a look record (records go with their items).
    int GetLookCount() const { return static_cast<int>(looks_.size()); }

    CTreeCursor GetNextItem(HTREEITEM item, UINT code);
    CTreeCursor GetChildItem(HTREEITEM item) { return GetNextItem(item, TVGN_CHILD); }
    CTreeCursor GetNextSiblingItem(HTREEITEM item) { return GetNextItem(item, TVGN_NEXT); }
    CTreeCursor GetPrevSiblingItem(HTREEITEM item) { return GetNextItem(item, TVGN_PREVIOUS); }
    CTreeCursor GetParentItem(HTREEITEM item) { return GetNextItem(item, TVGN_PARENT); }
    CTreeCursor GetNextVisibleItem(HTREEITEM item) { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    CTreeCursor GetPrevVisibleItem(HTREEITEM item) { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
    CTreeCursor GetFirstVisibleItem() { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    CTreeCursor GetSelectedItem() { return GetNextItem(nullptr, TVGN_CARET); }
    CTreeCursor GetDropHilightItem() { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    CTreeCursor GetRootItem() { return GetNextItem(nullptr, TVGN_ROOT); }

    // Depth-first successor and predecessor; the last descendant (of the last top-level item
    // for null).
    CTreeCursor GetNextItem(HTREEITEM item);
    CTreeCursor GetPrevItem(HTREEITEM item);
    CTreeCursor GetLastItem(HTREEITEM item);

    // A new item with text and both images under parent (null: top level), after `after`
    // (null: as last child; TVI_FIRST: as first).
    CTreeCursor InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent = nullptr,
                           HTREEITEM after = nullptr);
    CTreeCursor InsertItem(const char* text, HTREEITEM parent = nullptr, HTREEITEM after = nullptr);
    // Deletes the item, its children and their look records.
    bool DeleteItem(HTREEITEM item);
    virtual int DeleteAllItems();

    CTreeCursor HitTest(QPoint point, UINT* flags = nullptr);

    // Searches from the item after start (the root item when start is null), wrapping once.
    CTreeCursor FindItem(const UxString& text, int whole, int caseSensitive, int downwards, int wholeWord,
                         HTREEITEM start = nullptr);
    CTreeCursor FindItemData(DWORD_PTR data, int downwards, HTREEITEM start = nullptr);
    // Selects the first top-level item whose text equals text exactly.
    bool SelectString(const UxString& text);

    // Item parts.
    static UxString ItemText(HTREEITEM item);
    static int ItemImage(HTREEITEM item);
    void SetItemImage(HTREEITEM item, int image, int selected);
    bool SelectItem(HTREEITEM item);

    static inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(~std::uintptr_t{0});

    // The owner's handlers: a key before the control sees it (true: taken), a right click.
    std::function<bool(int key)> m_onKeyDown;
    std::function<void(QPoint)> m_onRightClick;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    virtual int IsFindValid(HTREEITEM) { return 1; }
    QIcon Icon(int image);

private:
    struct Look {
        COLORREF colour = static_cast<COLORREF>(-1);
        LOGFONT font;
    };
    void applyLook(HTREEITEM item);
    void forget(HTREEITEM item);

    CImageList* images_ = nullptr;
    std::vector<QIcon> icons_;  // cached by image index
    std::unordered_map<HTREEITEM, Look> looks_;
};

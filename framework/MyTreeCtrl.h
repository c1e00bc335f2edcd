#pragma once
// Bases of the relation trees and check-box lists of the property pages: a tree that
// remembers its selection by text and lets a derived class say which item kinds may be
// chosen, the one-list tree, and a list with a two-state check-box image per row.
#include "base/UxString.h"
#include "model/objects/ui/ListCtrlEx.h"
#include "model/objects/ui/TreeCtrlEx.h"
#include "platform/ui/ImageList.h"

class CDocumentBasis;
class CObjektListe;
class CTarveloObjekt;

#include <functional>

class QMenu;
namespace platform {
struct MenuItemResource;
}

inline constexpr UINT IDR_POPUP_ELEMENTE = 11217;

// Fills a popup menu with the items of a menu resource; a chosen item calls `befehl` with
// its command id.
void FuellePopupMenu(QMenu& menu, const std::vector<platform::MenuItemResource>& items,
                     const std::function<void(UINT)>& befehl);
// The first popup of a menu resource; null when there is none.
const std::vector<platform::MenuItemResource>* ErstesPopup(UINT menuId);
inline constexpr UINT ID_POPUP_NEU = 11724;

class CMyTreeCtrl : public CTreeCtrlEx {
public:
    explicit CMyTreeCtrl(QWidget* parent = nullptr);

    // The chosen name into `name` when the selected item may be chosen and (with
    // onlyIfChanged) differs from the remembered one; 1 then, else 0.
    virtual int Selection(UxString& name, int onlyIfChanged);
    // Selects the first leaf below item whose text equals name exactly; 1 when found.
    virtual int MarkSelected(HTREEITEM item, UxString name);
    virtual int CheckSelection(int) { return 1; }
    int DeleteAllItems() override;

    CDocumentBasis* GetDocument() const;
    const UxString& GetRemembered() const { return m_strSelected; }
    // The popup command: a new object of the right-clicked kind through the tree view.
    void OnPopupCommand(UINT id);
    CTreeCursor GetCursor() const { return m_cursor; }

protected:
    void OnRclick(QPoint point);

    CTreeCursor m_cursor;
    UxString m_strSelected;
    int m_bSelectionHandling = 1;

private:
    HTREEITEM findLeaf(HTREEITEM item, const UxString& name, bool& found);
};

class CTypTreeCtrl : public CMyTreeCtrl {
public:
    explicit CTypTreeCtrl(QWidget* parent = nullptr) : CMyTreeCtrl(parent) {}

    void PopulateTree(CTarveloObjekt* model, CObjektListe* list, unsigned captionId, int image, UxString selected);
    int CheckSelection(int code) override { return code != m_iRootImage ? 1 : 0; }
    int Expand(unsigned code);

protected:
    CTreeCursor m_rootItem;
    int m_iRootImage = 0;
};

class CMyListCtrl : public CListCtrlEx {
public:
    explicit CMyListCtrl(QWidget* parent = nullptr);

    virtual void FillListe() { viewport()->update(); }
    // Derived lists toggle the row's check state; nonzero when something changed.
    virtual int CheckItem(int, unsigned) { return 0; }
    // Called when a click changed a row: the owning page marks itself modified.
    std::function<void()> m_onModified;

    int GetClickedRow() const { return m_iClickedRow; }
    CImageList& GetCheckImages() { return m_checkImages; }
    void OnClick(QPoint point);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

    CImageList m_checkImages;
    int m_iClickedRow = -1;
};

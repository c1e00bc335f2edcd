#pragma once
// The model tree, left pane of the main frame: group and element nodes whose image is the
// element code, the document's selection kept in step with the tree, the property sheet,
// context menus and keys, and the structural edits that start from the tree (insert a
// created element, delete an element with what refers to it).
#include "base/UxString.h"
#include "model/objects/ui/TreeCtrlEx.h"
#include "platform/ui/DocView.h"

#include <QPointer>

#include <memory>
#include <vector>

class QMenu;

class CDocumentBasis;
class CMainFrameBasis;
class CObjekt;
class CTarveloObjekt;

// Texts of the tree.
inline constexpr UINT IDS_NA_MODELL = 1115;          // "Niederschlags-Abfluss-Modell"
inline constexpr UINT IDS_ELEMENT_LOESCHEN = 11508;  // "Soll das Element %1 wirklich gelöscht werden?"
inline constexpr UINT IDS_NICHT_LOESCHBAR = 11512;   // shown in the open sheet
inline constexpr UINT IDS_TYP_NICHT_LOESCHEN = 11513;
inline constexpr UINT IDS_ERGEBNISSE_LOESCHEN = 11514;
inline constexpr UINT IDS_STANDARD_NICHT_LOESCHEN = 11590;  // a default object: never deleted
inline constexpr UINT IDS_DANACH_AUSLASS = 11591;           // who drains to the outlet after a deletion

// Context menus by item kind.
inline constexpr UINT IDR_POPUP_EIGENSCHAFTEN = 11209;
inline constexpr UINT IDR_POPUP_ELEMENT = 11210;
inline constexpr UINT IDR_POPUP_GRUPPE = 11211;
inline constexpr UINT IDR_POPUP_MASSENTITEL = 11216;

// The hint the views get after the sheet wrote an object back or closed: the object's name
// before and after. The tree relabels the node of the old name, whatever is selected by then.
struct SBlattHinweis {
    UxString alt;
    UxString neu;
};

class CTreeViewBasis : public CView {
public:
    CTreeViewBasis();
    ~CTreeViewBasis() override;

    CDocumentBasis* GetDocument() const;
    CTreeCtrlEx& GetTreeCtrl() const { return *m_tree; }

    virtual CObjekt* InsertObjekt(UINT, UxString) { return nullptr; }
    virtual void DeleteObjekt(UxString name, int bFragen);
    // The question before an object is deleted: string 11508 with its name, and the
    // elements that point at it and will drain to the outlet once it is gone.
    CString LoeschFrage(const UxString& name) const;
    // Exports the table's marked objects in the document's export format (0 element file,
    // 1 CSV) to a file the user chooses.
    virtual void ExportObjekt();
    // Reads the elements of a file the user chooses into the model.
    virtual void ImportObjekt();
    // The element file: version, count, pollutants, the elements; written beside the target
    // and renamed over it. False after a message.
    static bool SchreibeElementDatei(CTarveloObjekt* system, const CString& datei, const std::vector<CObjekt*>& objekte);
    // The elements as records of the CSV system file, each run of one kind after its title line.
    static bool SchreibeElementCsv(CTarveloObjekt* system, const CString& datei, const std::vector<CObjekt*>& objekte);
    // Reads an element file (qxe) or an element CSV file into the model: all its elements or,
    // after a message, none; then the tree is rebuilt and the document marked modified. An
    // unknown extension reads nothing. False when nothing was read.
    bool LeseElementDatei(const CString& datei);
    virtual void PopulateTree();

    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;

    CObjekt* InsertObjektBasis(CObjekt* objekt, UINT typ, CTreeCursor parent);
    int MarkSelected(HTREEITEM item, UxString name);
    void ChangeOldName(UxString name);
    // The node of an object's name, compared exactly; the root is never compared.
    CTreeCursor FindeKnoten(const UxString& name);

    // Handlers of the control's notifications (also called by tests).
    void OnNodeSelect();
    void OnDoubleClick(HTREEITEM item);
    void OnRightClick(QPoint point);
    bool OnKeyDown(int key);
    void OnItemExpanded(HTREEITEM item, bool expanded);
    void OnPopupCommand(UINT id);

    // The menu of a resource for this view, not yet shown.
    std::unique_ptr<QMenu> BaueMenu(UINT id);
    // The context menu of the selection by its item kind; 0 for none.
    virtual UINT KontextMenu(int itemTyp) const;
    const CTreeCursor& GetAktItem() const { return m_aktItem; }
    CTarveloObjekt* GetSystem() const { return m_pSystem; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    CMainFrameBasis* GetMainFrame() const;
    void DoPopupMenu(UINT id);
    // Records the node as the document's selection.
    void Markiere(const CTreeCursor& item);
    // Whether an object is one the model cannot do without (outlet, balances, records).
    virtual bool IstStandardObjekt(CObjekt* objekt) const;

    CTarveloObjekt* m_pSystem = nullptr;
    CTreeCursor m_aktItem;
    CTreeCursor m_altItem;
    int m_iReserve = 0;
    CTreeCursor m_rootItem;
    CTreeCursor m_gruppenItems[7];
    QPointer<CTreeCtrlEx> m_tree;
    // Selection changes made by the program have no cause and do not reach the document.
    int m_iIntern = 0;
};

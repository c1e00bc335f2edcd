#pragma once
// The main window of every program of the family: menu bar, toolbars, the status bar with
// its progress panes, the splitter of tree view (left) and list view (right), the window
// placement in the profile, and the window messages of the framework.
#include "base/UxString.h"
#include "framework/FrameBars.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"

#include <memory>
#include <vector>

class CTarveloObjekt;
class CObjekt;
class CPropertySheetBasis;

// Window messages of the framework to the main window.
inline constexpr UINT WM_RECALC_IN_PROGRESS = WM_USER + 1;   // wParam percent
inline constexpr UINT WM_PSHEET_GOODBYE = WM_USER + 5;       // lParam update hint
inline constexpr UINT WM_PSHEET_APPLY = WM_USER + 6;         // lParam update hint
inline constexpr UINT WM_PSHEET_OPEN = WM_USER + 9;
inline constexpr UINT WM_ACTIVATE_PANE = WM_USER + 10;       // wParam 0 tree, 1 list, 2 sheet
inline constexpr UINT WM_INPUT_IN_PROGRESS = WM_USER + 100;  // wParam text id, lParam percent
// The toolkit's message after a toolbar reset: wParam the toolbar's resource id.
inline constexpr UINT WM_TOOLBAR_RESET = WM_USER + 0x1000;

// Ids of the frame.
inline constexpr UINT ID_INDICATOR_PROGRESS = 11700;
inline constexpr UINT ID_INDICATOR_PERCENT = 11756;
inline constexpr UINT IDR_ANSICHT_TOOLBAR = 11203;
inline constexpr UINT IDR_ANSICHT_MENU = 11202;
inline constexpr UINT ID_ANSICHT_TOOLBARS = 11710;
inline constexpr UINT ID_ANSICHT_TABELLE_KOPIEREN = 11707;
inline constexpr UINT ID_ANSICHT_TABELLE_OPTIONEN = 11708;
inline constexpr UINT ID_VIEW_CUSTOMIZE = 11773;
inline constexpr UINT ID_USER_TOOLS_FIRST = 11763;
inline constexpr UINT ID_USER_TOOLS_LAST = 11772;
inline constexpr UINT ID_USER_TOOLBAR_FIRST = 11776;
inline constexpr UINT ID_USER_TOOLBAR_LAST = 11785;
inline constexpr UINT IDB_USER_IMAGES = 11620;
inline constexpr UINT IDR_LEISTEN_MENU = 11218;

class CMainFrameBasis : public CFrameWnd {
public:
    CMainFrameBasis();
    ~CMainFrameBasis() override;

    // The modeless object property sheet: opens it, shows another object in it.
    virtual void OnPSheetOpen();
    // Edits a (new) object in the modal wizard of the object sheet; true when it was finished,
    // with the name it got there. A cancelled wizard takes the new object away again.
    virtual bool StartPropertyDialog(UINT typ, CObjekt* objekt, UxString& name);
    virtual void SetListViewFromSplitter(bool replace);
    virtual void SetTreeViewFromSplitter(bool replace);
    // The program makes its toolbars here; 0 on success.
    virtual int CreateToolbars() { return 0; }
    virtual int LoadToolbarState();
    virtual int SaveToolbarState();
    virtual void AddCommands();
    // Restores the frame's controls on a toolbar after a reset (the view box of 11203).
    virtual void ToolbarReset(UINT toolbarId, LPARAM lParam);
    // The fixed width of the view box: its longest possible entry.
    int AnsichtBoxBreite() const;
    // The name in the menu logo and the caption.
    virtual UxString GetAppName() { return UxString(); }

    void OpenPropertyDialog(CTarveloObjekt* system, int typ, UxString name);
    // The wizard's sheet (the program gives its own) and what a cancelled wizard does with
    // the new object, if any (deleted: it leaves the model's lists as it goes), before the
    // views are told.
    virtual std::unique_ptr<CPropertySheetBasis> NeuerAssistent();
    virtual void AssistentVerworfen(CObjekt* objekt);
    virtual void OnPSheetChanged(CTarveloObjekt* system, int typ, UxString name);
    virtual void HideModelessPropSheet();
    void UpdateAllViews();
    // The active-pane indicator: 0 tree, 1 list, 2 property sheet.
    void SetActivePaneIndicator(int pane) { m_iActivePane = pane; }
    // The modeless object property sheet, or null.
    CPropertySheetBasis* GetModelessSheet() const;
    // Whether the open property sheet shows the object of that name.
    virtual bool ZeigtImSheet(const UxString& name) const;
    void RefreshViews() {}

    // The context menu of the frame's bars: "Anpassen..." and the user toolbars that exist.
    std::unique_ptr<QMenu> BaueLeistenMenu();
    // A right click on a bar of the frame (toolbar or menu bar) at a screen position.
    void OnToolbarContextMenu(QPoint global);

    // The view-selection box, or null.
    QComboBox* GetAnsichtBox() const;
    // A table view was picked in the box: the list view shows it (the list view's part).
    virtual void ListNameChanged(const CString& name);

    static bool ReadWindowPlacement(WINDOWPLACEMENT* placement);
    static void WriteWindowPlacement(const WINDOWPLACEMENT* placement);

    CMyStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CMySplitterWnd& GetSplitter() { return m_wndSplitter; }
    CView* GetTreeView() const { return m_pTreeView; }
    CView* GetListView() const { return m_pListView; }
    int GetActivePane() const { return m_iActivePane; }
    int GetPercentDone() const { return m_iPercentDone; }
    const std::vector<UINT>& GetBasicCommands() const { return m_lstBasicCommands; }

    // Views of the panes (0, 0) and (0, 1) made by OnCreateClient and by a replacement.
    ViewFactory m_treeViewClass;
    ViewFactory m_listViewClass;

    static const char* const szSection;
    static const char* const szWindowPos;
    static const char* const szFormat;
    static constexpr const char* szBaumBreite = "TreeWidth";
    // The tree pane's width when the frame was last closed, else `standard`.
    static int BaumBreite(int standard);

protected:
    int OnCreate() override;
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnInputInProgress(WPARAM wParam, LPARAM lParam);
    void OnRecalcInProgress(WPARAM wParam);
    // Empties the progress text and percent panes.
    void ProgressLeeren();
    void ActivateView(WPARAM pane);
    void OnChangeAnsicht();
    void OnViewCustomize();
    void OnUpdateAnsichtTabelleOptionen(CCmdUI* ui);
    void OnUpdateAnsichtTreeOptionen(CCmdUI* ui);

    int m_bToolTips = 1;
    CWnd* m_pPropSheet = nullptr;     // the modeless object property sheet, or null
    CView* m_pTreeView = nullptr;
    CView* m_pListView = nullptr;
    std::vector<UINT> m_lstBasicCommands;
    int m_iActivePane = 0;
    int m_iPercentDone = 100;
    CString m_strBarRegistryPfad;
    CMySplitterWnd m_wndSplitter;
    CAnsichtTabelleBar m_wndToolBar;
    CMyStatusBar m_wndStatusBar;
    CImageList m_userImages;

private:
    void showPercent(int percent);
    // The water balance of the active model, computed anew after an element changed.
    void WasserbilanzNachAenderung();
    // The progress panes are emptied when the event loop runs again.
    void ProgressLeerenDanach();
    bool m_bProgressLeeren = false;
};

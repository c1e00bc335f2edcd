#include "app/MainFrm.h"

#include "app/PelvarApp.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "app/Symbole.h"
#include "model/objects/Global.h"

#include <QApplication>
#include <QStyle>

CMainFrame::CMainFrame()
{
    m_treeViewClass = ViewClass<CPelvarTreeView>();
    m_listViewClass = ViewClass<CPelvarListView>();
    // New network and storage elements through the tree.
    const std::pair<UINT, UINT> neu[] = {{19731, 134}, {19728, 141}, {19730, 153}, {19727, 139},
                                         {19729, 138}, {19732, 140}, {19726, 143}};
    for (auto [id, code] : neu)
        OnCommand(id, [this, code] {
            if (auto* baum = dynamic_cast<CPelvarTreeView*>(GetTreeView())) baum->InsertObjekt(code, UxString("?"));
        });
}

bool CMainFrame::OnCreateClient(CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, AFX_IDW_PANE_FIRST)) return false;
    if (!m_wndSplitter.CreateView(0, 0, m_treeViewClass, CSize(200, 0), context)) return false;
    if (!m_wndSplitter.CreateView(0, 1, m_listViewClass, CSize(600, 0), context)) return false;
    SetTreeViewFromSplitter(false);
    SetListViewFromSplitter(false);
    SetActiveView(m_pTreeView);
    return true;
}

namespace {

bool createBar(CMainFrame* frame, CToolBar& bar, UINT windowId, UINT resourceId, UINT titleId)
{
    if (!bar.CreateEx(frame, windowId, resourceId)) return false;
    CString title;
    title.LoadString(titleId);
    bar.SetWindowText(title);
    return true;
}

} // namespace

int CMainFrame::CreateToolbars()
{
    EnableDocking(CBRS_ALIGN_ANY);
    if (!createBar(this, m_wndHauptBar, ID_TOOLBAR_HAUPT, IDR_MAINFRAME, 24545)) return -1;
    if (!createBar(this, m_wndNeuBar, ID_TOOLBAR_NEU, IDR_NEUE_ELEMENTE, 24546)) return -1;
    if (!createBar(this, m_wndToolBar, ID_TOOLBAR_ANSICHT, IDR_ANSICHT_TOOLBAR, 11550)) return -1;
    if (!createBar(this, m_wndBearbeitenBar, ID_TOOLBAR_BEARBEITEN, IDR_BEARBEITEN, 24544)) return -1;
    DockControlBar(&m_wndHauptBar, CBRS_ALIGN_TOP);
    DockControlBar(&m_wndNeuBar, CBRS_ALIGN_LEFT);
    DockControlBar(&m_wndToolBar, CBRS_ALIGN_TOP, &m_wndHauptBar);
    DockControlBar(&m_wndBearbeitenBar, CBRS_ALIGN_LEFT);
    return 0;
}

int CMainFrame::LoadToolbarState() { return CMainFrameBasis::LoadToolbarState(); }

int CMainFrame::SaveToolbarState() { return CMainFrameBasis::SaveToolbarState(); }

UxString CMainFrame::GetAppName() { return UxString(iCallingProgramm_g == 6 ? "Kalvena" : "Velkaran"); }

QIcon CMainFrame::CommandIcon(UINT id) const
{
    QIcon icon = BefehlsSymbol(id);
    return icon.isNull() ? CMainFrameBasis::CommandIcon(id) : icon;
}

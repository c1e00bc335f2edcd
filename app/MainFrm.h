#pragma once
// The program's main window: element tree and element list side by side, four toolbars,
// the menu of the document template.
#include "framework/MainFrameBasis.h"

inline constexpr UINT IDR_NEUE_ELEMENTE = 24529;
inline constexpr UINT IDR_BEARBEITEN = 24526;
inline constexpr UINT ID_TOOLBAR_HAUPT = 59412;
inline constexpr UINT ID_TOOLBAR_NEU = 59413;
inline constexpr UINT ID_TOOLBAR_ANSICHT = 59414;
inline constexpr UINT ID_TOOLBAR_BEARBEITEN = 59415;

class CMainFrame : public CMainFrameBasis {
public:
    CMainFrame();

    int CreateToolbars() override;
    int LoadToolbarState() override;
    int SaveToolbarState() override;
    UxString GetAppName() override;

    CMyToolBar& GetHauptToolBar() { return m_wndHauptBar; }
    CMyToolBar& GetNeuToolBar() { return m_wndNeuBar; }
    CMyToolBar& GetBearbeitenToolBar() { return m_wndBearbeitenBar; }

protected:
    bool OnCreateClient(CCreateContext* context) override;
    QIcon CommandIcon(UINT id) const override;

private:
    CMyToolBar m_wndHauptBar;
    CMyToolBar m_wndNeuBar;
    CMyToolBar m_wndBearbeitenBar;
};

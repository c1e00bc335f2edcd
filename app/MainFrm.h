#pragma once
// The program's main window: element tree and element list side by side, four toolbars,
// the menu of the document template.
#include "framework/MainFrameBasis.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class CStepByStepDialog;
class CPelvarPropertySheet;
class CDocumentBasis;

inline constexpr UINT IDR_NEUE_ELEMENTE = 24529;
inline constexpr UINT IDR_BEARBEITEN = 24526;
inline constexpr UINT ID_TOOLBAR_HAUPT = 59412;
inline constexpr UINT ID_TOOLBAR_NEU = 59413;
inline constexpr UINT ID_TOOLBAR_ANSICHT = 59414;
inline constexpr UINT ID_TOOLBAR_BEARBEITEN = 59415;
inline constexpr UINT ID_DATEI_EXPORT_ACCESS = 44030;
inline constexpr UINT ID_WASSERBILANZ_BERECHNEN = 44029;

class CMainFrame : public CMainFrameBasis {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Edits a (new) element in the modal wizard; true when it was finished. A cancelled wizard
    // removes the new element from the model.
    bool StartPropertyDialog(UINT code, CObjekt* element, UxString& name) override;
    std::unique_ptr<CPropertySheetBasis> NeuerAssistent() override;
    void AssistentVerworfen(CObjekt* element) override;
    // The modeless element sheet of the program, made on first use.
    void OnPSheetOpen() override;
    CPelvarPropertySheet* GetPropertySheet() const;

    // The modeless step-by-step guide, made on first use (command 19724).
    void StartStepByStepDialog(CDocumentBasis* doc = nullptr);
    CStepByStepDialog* GetStepByStepDialog() const { return m_pStepByStep.get(); }
    // Shows the guide beside the main window (or over the table's right end when the screen
    // has no room beside it), without taking the keyboard from the main window.
    void ZeigeGuide();
    // Where the guide's frame goes: haupt the main window's frame, liste the table's area,
    // schirm the screen's available area (all in screen coordinates).
    static QPoint GuidePlatz(const QRect& haupt, const QRect& liste, const QRect& schirm, const QSize& guide);

    int CreateToolbars() override;
    int LoadToolbarState() override;
    int SaveToolbarState() override;
    UxString GetAppName() override;

    CMyToolBar& GetHauptToolBar() { return m_wndHauptBar; }
    CMyToolBar& GetNeuToolBar() { return m_wndNeuBar; }
    CMyToolBar& GetBearbeitenToolBar() { return m_wndBearbeitenBar; }

    void OnDateiExportAccess();
    // The yearly water balance of the open model, computed anew.
    void OnWasserbilanzBerechnen();
    // The active document's model as a database at CDaoDatabase::WritablePath(path). It is
    // written beside that file and replaces it only when the whole model was written; on
    // failure the old file stays and one message tells so.
    bool ExportAccess(const CString& path);

protected:
    bool OnCreateClient(CCreateContext* context) override;
    QIcon CommandIcon(UINT id) const override;

private:
    CMyToolBar m_wndHauptBar;
    CMyToolBar m_wndNeuBar;
    CMyToolBar m_wndBearbeitenBar;
    std::unique_ptr<CStepByStepDialog> m_pStepByStep;
    bool m_bGuideWartet = false; // started before the main window was on show
};

#pragma once
// The main frame base of the design programs and their step-by-step guide: a small modeless
// window that leads through company, project, design rain, areas, elements and report,
// refuses a step before the one it depends on and marks each step done in the document.
#include "framework/MainFrameBasis.h"
#include "framework/MyDialog.h"

#include <memory>

class CDocumentBasis;

namespace Ui {
class StepByStepDialog;
}

inline constexpr UINT IDD_STEPBYSTEP = 19037;
inline constexpr UINT IDS_ZUERST_REGENSPENDE = 19222;
inline constexpr UINT IDS_WEITERE_FLAECHE = 19235;
inline constexpr UINT IDS_WEITERE_LV_POSITION = 19206;
inline constexpr UINT IDS_NOCH_EINE_LV_POSITION = 19236;
inline constexpr UINT IDS_ZUERST_PROJEKT = 19207;
inline constexpr UINT IDS_ZUERST_FLAECHE = 19202;
inline constexpr UINT IDS_ZUERST_ELEMENT = 19205;

class CStepByStepDialogBasis : public CMyDialog {
public:
    // Indices of the document's seven marks.
    enum Marke { Bericht, Firma, Flaechen, LV, Massnahmen, Projekt, Wasserbilanz };

    CStepByStepDialogBasis(CWnd* frame, CDocumentBasis* doc);
    ~CStepByStepDialogBasis() override;

    bool Create(CWnd* frame);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    virtual void OnButtonFirma();
    virtual void OnButtonProjekt();
    virtual void OnButtonRegenspende();
    virtual void OnButtonFlaeche();
    virtual void OnButtonMassnahmen() {}
    virtual void OnButtonLv();
    virtual void OnButtonBericht();
    // The marks cannot be changed by a click: the boxes show the marks again.
    void OnCheck() { UpdateData(false); }
    void OnShowWindow() { UpdateData(false); }
    // "Schließen": the do-not-show box goes into the document's setting.
    void OnOK() override;

    // The document's marks (seven ints); null without a document.
    virtual int* Marken();
    int Marke(int i) { int* m = Marken(); return m ? m[i] : 0; }
    void SetzeMarke(int i) { if (int* m = Marken()) m[i] = 1; }
    CDocumentBasis* GetDoc() const { return m_pDoc; }

protected:
    // What a step does with the program; tests replace these.
    virtual void Bearbeite(int code);
    virtual CObjekt* Einfuegen(UINT code);
    virtual void Speichern();
    virtual void Bericht_();
    // A text of this library's own table (the program has other texts under some ids).
    static UxString EigenerText(UINT id);
    // Refreshes the boxes and brings the guide to the front again.
    void Fertig();

    CWnd* m_pFrame;
    CDocumentBasis* m_pDoc;
    std::unique_ptr<Ui::StepByStepDialog> ui_;
};

class CNewMR_RRDialogBasis : public CDialog {
public:
    CNewMR_RRDialogBasis(CWnd* parent, UINT templateId) : CDialog(templateId, parent) {}
    void DoDataExchange(CDataExchange*) override {}
};

class CMainFramePelvarBasis : public CMainFrameBasis {
public:
    CMainFramePelvarBasis();
    ~CMainFramePelvarBasis() override;

    int CreateToolbars() override;
    int LoadToolbarState() override;
    int SaveToolbarState() override;
    // Both open the modeless guide at (10, 10), made on first use.
    virtual void StartStepByStepDialog();
    virtual void OpenStepByStepDialog() { StartStepByStepDialog(); }
    CStepByStepDialogBasis* GetStepByStepDialog() const { return m_pStepByStep.get(); }

protected:
    virtual std::unique_ptr<CStepByStepDialogBasis> NeuerGuide();

    int m_iReserve = 0;
    std::unique_ptr<CStepByStepDialogBasis> m_pStepByStep;
};

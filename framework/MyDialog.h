#pragma once
// Bases of every dialog and property page of the programs: tooltips from the string table,
// checked input fields (numbers against a hard and a usual range, names against the model),
// and for pages the protocol with the object property sheet (data changed, write back,
// delete results) and the wizard buttons.
#include "base/UxDate.h"
#include "base/UxString.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

class CTarveloObjekt;
class CObjekt;
class CObjektListe;
class CDocumentBasis;
class CPropertySheetBasis;

// Framework messages.
inline constexpr UINT IDS_DATUM_UNGUELTIG = 11511;
inline constexpr UINT IDS_NAME_VERGEBEN = 11518;
inline constexpr UINT IDS_NAME_LEER = 11519;

// Checks and enabling shared by dialogs and pages.
class CFeldPruefung {
public:
    // Enables the control when flag is 0, disables it otherwise.
    static void Toggle(int flag, QWidget* control);
    static void Toggle(int flag, CControlWnd& control) { Toggle(flag, control.GetWidget()); }
    // Mode 0 as above; any other mode: read-only when flag is nonzero, enabled state kept.
    static void Toggle(int flag, CEdit& edit, int mode);
    // Mode 0: the list is locked; the edit part is enabled when flag is 0, and the whole box
    // disabled otherwise. Any other mode: only the edit part's read-only state follows flag.
    static void Toggle(int flag, CComboBox& combo, int mode);
    // Whether the combo box's list is locked by Toggle.
    static bool IstListeGesperrt(const CComboBox& combo);

    // Puts tooltips on the controls of first..last that exist: the string of the same id.
    // A first id of 0 or above 50000 adds none and leaves the tooltips inactive.
    static void SetzeToolTips(CDialogWnd& dialog, CToolTipCtrl& tips, UINT first, UINT last);
};

class CMyDialog : public CDialog, public CFeldPruefung {
public:
    explicit CMyDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CMyDialog() override;

    void Init();
    virtual void DataChanged() { m_bChanged = 1; }
    virtual void SetToolTipRange(unsigned first, unsigned last);
    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    // A modeless dialog is made with new and deletes itself when it closes.
    void SetModelessFlag(bool modeless) { m_bModeless = modeless; }
    bool IsModeless() const { return m_bModeless; }
    int GetChanged() const { return m_bChanged; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // 1 when the value was taken, 0 when refused; a refused value leaves `value` as it was.
    int CheckDouble(int id, double& value, double min, double max, double warnMin, double warnMax);
    int CheckInt(int id, int& value, int min, int max, int warnMin, int warnMax);
    // A new name for the object: not empty, not another object's; then given to the object.
    int CheckName(int id, CObjektListe* list, CObjekt* object);
    // 1 when the control holds a valid date.
    int CheckDatum(int id, UxDate date);

    CTarveloObjekt* m_pSystem = nullptr;

protected:
    // Hides a modeless dialog and deletes it from the event loop.
    void Schliesse();

    void* m_pZweiter = nullptr;
    int m_bChanged = 0;
    CToolTipCtrl m_toolTip;
    unsigned m_uToolTipFirst = 0;
    unsigned m_uToolTipLast = 0;
    COLORREF m_crBackground = 0;
    bool m_bModeless = false;
};

class CMyPropertyPage : public CPropertyPage, public CFeldPruefung {
public:
    explicit CMyPropertyPage(UINT templateId = 0);
    ~CMyPropertyPage() override;

    void Init();
    void SetTitle(unsigned id);
    void SetActivationMode(int mode) { m_iActivationMode = mode; }
    int GetActivationMode() const { return m_iActivationMode; }
    // The sheet's model and the wizard flag; set by the owning sheet each time it is filled.
    void SetSystem(CTarveloObjekt* system)
    {
        m_pSystem = system;
        geprueft_.clear();
        nochAbgelehnt_.clear();
        abgelehntFeld_ = 0;
        verworfen_ = false;
        GetippteTexteVergessen();
    }
    CTarveloObjekt* GetSystem() const { return m_pSystem; }
    void SetWizard(int wizard) { m_bWizard = wizard; }
    int GetWizard() const { return m_bWizard; }
    int GetPageChanged() const { return m_bPageChanged; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    // The owning object property sheet, or nullptr when the page is in another sheet.
    CPropertySheetBasis* GetObjektSheet() const;

    virtual void DataUpdate();
    virtual void UpdatePage();
    virtual void DataChanged();
    virtual void DataUpdated();
    virtual void AlleErgebnisseLoeschen();
    virtual int CheckPage() { return 1; }
    // What a page checks when its sheet is closed with OK or finished, whichever page is
    // shown then (a check on leaving the page would stop the user looking at the others); 0
    // keeps the sheet open.
    virtual int CheckBeimSchliessen() { return 1; }
    virtual void ActivateLastPage();
    virtual void ActivateMiddlePage();
    virtual void ActivateFirstPage();
    virtual void ActivateOnlyPage();
    virtual void SetToolTipRange(unsigned first, unsigned last);
    void ActivateMode();

    // A text typed into a field no check takes (a comment) reaches the working copy only with
    // the page's whole exchange; until then a refill from the working copy (a unit switch, a
    // choice, a refused value) leaves the field as typed.
    bool UpdateData(bool saveAndValidate = true) override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnWizardFinish() override;
    // Ctrl+Enter confirms the object property sheet and closes it when that worked.
    bool PreTranslateKeyDown(int key) override;

    // Each returns 1 when the value was taken, 0 when refused; a refused value leaves the
    // variable (and so the working copy) as it was.
    int CheckDouble(int id, double& value, double min, double max, double warnMin, double warnMax);
    int CheckInt(int id, int& value, int min, int max, int warnMin, int warnMax);
    int CheckName(int id, CObjektListe* list, CObjekt* object);
    int CheckDatum(int id, UxDate& date);
    int CheckString(int id, UxString& text);

    // What runs when the control loses the focus (also when the page is left with the focus
    // in it); pages register their field checks here.
    void OnKillFocus(int id, std::function<void()> check);
    // Runs the check of the control that has the focus (nothing without one); false when it
    // refused a value.
    bool KillFocusCheck();
    // What the user typed is being dropped (Abbruch, Escape): no field is checked until the
    // page is shown again, so leaving a refused text gives no message.
    void Verwerfen(bool ja) { verworfen_ = ja; }
    bool Verworfen() const { return verworfen_; }
    // The controls whose check runs on leaving them, in the order of their ids.
    std::vector<int> GepruefteFelder() const;
    // A check of the page's own refused the value typed (the field checks above count
    // themselves).
    void Abgelehnt() { ++m_iAbgelehnt; }
    // Connects the change notification of the control to DataChanged.
    void MeldeAenderungen(int id);

protected:
    CTarveloObjekt* m_pSystem = nullptr;
    CDocumentBasis* m_pDoc = nullptr;
    int m_bWizard = 0;
    int m_bPageUpdated = 0;
    int m_bPageChanged = 0;
    int m_iActivationMode = 1;
    UxString m_strReserve;
    CToolTipCtrl m_toolTip;
    unsigned m_uToolTipFirst = 0;
    unsigned m_uToolTipLast = 0;
    UxString m_strTitle;

private:
    // The fields of free text (no check takes them) the user typed into since they were last
    // filled or taken, with their text.
    std::vector<std::pair<QPointer<QWidget>, QString>> GetippteTexte() const;
    // The page shows another object: what was typed for the last one is not kept.
    void GetippteTexteVergessen();

    // Runs the check of control `id`, unless another check of the page is running: its box,
    // or the focus it gives back to the refused control, takes the focus from the control
    // just entered, whose check would otherwise take the refused text after all. A text the
    // check took already is not checked again (Enter checks the field before the field
    // reports that it was left). False when the check refused a value.
    bool Verlassen(int id);

    std::map<int, std::function<void()>> killFocus_;
    // The text each control held after its check passed last.
    std::map<int, CString> geprueft_;
    // The control whose check refused a value in the user's step still running (0: none). A
    // change of page moves the focus out of the field first, so its check runs before the
    // page is asked to be left; a check that put the kept value back would pass when run
    // again there.
    int abgelehntFeld_ = 0;
    // The controls whose text was refused and not typed in since.
    std::set<int> nochAbgelehnt_;
    bool pruefungLaeuft_ = false;
    bool verworfen_ = false;
    int m_iAbgelehnt = 0;
};

// The sum of the three water-balance shares must lie in 99.9 to 100.1 %. 0 after the message
// that tells which way it is off, 1 when it fits.
int PruefeProzentSumme(double summe);

#pragma once
// The object property sheet: edits one model object at a time through a working copy, and
// writes the copy back into the model only on Apply or OK; Cancel leaves the model as it
// was. After a rename, Apply carries the new name to every object that refers to the old
// one and recalculates the model. The sheet tells the main window by posted messages.
#include "base/UxString.h"
#include "framework/MyDialog.h"
#include "framework/NamePages.h"
#include "framework/ProjektPages.h"
#include "platform/Types.h"

#include <QPushButton>
#include <QPointer>

#include <initializer_list>
#include <memory>
#include <optional>

class CTarveloObjekt;
class CObjekt;
class CProjektdaten;
class CFirmendaten;
class CBemessungsregen;
class CDocumentBasis;
class CWBRegen2;
class CBemessungsregenPage;

inline constexpr UINT IDS_EIGENSCHAFTEN = 11539;
inline constexpr UINT IDS_UEBERNEHMEN = 11541;
inline constexpr UINT IDS_BEMESSUNGSREGEN = 11542;
inline constexpr UINT IDS_ABBRUCH = 11543;
inline constexpr UINT IDS_FIRMENDATEN = 11544;
inline constexpr UINT IDS_OK = 11546;
inline constexpr UINT IDS_PROJEKTDATEN = 11547;
inline constexpr UINT IDS_AENDERUNGEN_SPEICHERN = 11560;
inline constexpr UINT ID_SHEET_OK = 10069;
inline constexpr UINT ID_SHEET_ABBRUCH = 10068;
inline constexpr UINT ID_SHEET_UEBERNEHMEN = 10067;

// Element codes of the project-level records.
inline constexpr int TYP_FIRMENDATEN = 93;
inline constexpr int TYP_PROJEKTDATEN = 94;
inline constexpr int TYP_BEMESSUNGSREGEN = 98;

// The texts of a percentage sum outside 99.9 to 100.1 %.
extern const char* const kProzentKleiner;
extern const char* const kProzentGroesser;

class CPropertySheetBasis : public CPropertySheet {
public:
    explicit CPropertySheetBasis(CWnd* parent = nullptr, int bWizard = 0);
    ~CPropertySheetBasis() override;

    virtual void CreatePropertySheet(CTarveloObjekt* system, int typ, UxString name);
    virtual void CreatePages(int typ, UxString name);
    virtual void CopyFromSystem(int typ, UxString name);
    virtual int CopyToSystem();
    // The closing checks of all pages (CMyPropertyPage::CheckBeimSchliessen), run by OK and a
    // wizard's Finish; false shows the page that refused.
    bool PruefeBeimSchliessen();
    // After a message about fields of one page: the page shown, the focus in the one of them
    // the user is in (else the first) and its text marked.
    void ZeigeFeld(std::initializer_list<int> ids);
    virtual int Create(CWnd* parent, DWORD style = 0, DWORD exStyle = 0);
    // What the main frame does to show an object: fill, copy in, activate the page, refresh
    // it, Apply off, flags cleared.
    void Fuelle(CTarveloObjekt* system, int typ, UxString name);

    bool OnInitDialog() override;
    void ClearPropertySheet();
    void SetTitle(UINT id);
    void SetActivePropertyPage(int typ);
    // OK: Apply, then the sheet is done; false when Apply failed (the sheet stays).
    bool OnOkBtnClicked();
    // Every page drops (true) or checks again (false) what is left in its fields.
    void Verwerfen(bool ja);
    void OnCancelBtnClicked();
    int OnApplyBtnClicked();
    // The model's water balance and derived values after a copy back: Apply runs it, and the
    // caller of a finished wizard.
    void Neuberechnen();
    void MyAddPage(CMyPropertyPage* page, CTarveloObjekt* system, int flag);
    // Escape: asks to save changed data, then OK or Cancel; 1 when handled.
    int ProcessWMKeydownMessage(int key);
    // Whether Enter where the focus is now means OK (not in a multi-line text or on a button).
    bool EnterIstOk() const;
    // Whether a wizard shows its last page ("Fertig stellen").
    bool IstLetzteSeite() const
    {
        return (GetWizardButtons() & PSWIZB_FINISH) != 0 || GetActiveIndex() + 1 >= GetPageCount();
    }
    // F1 on any page: the help topic of the element kind the sheet edits.
    bool PreTranslateKeyDown(int key) override;
    void Hilfe() const;
    int Init2();

    void CreateObjektPropertySheet(CTarveloObjekt* system);
    void CreateProjektPropertySheet(CTarveloObjekt* system);
    void CreateFirmaPropertySheet(CTarveloObjekt* system);
    void CreateBemessungsregenPropertySheet(CTarveloObjekt* system);
    void CopyFromSystemObjekt(CTarveloObjekt* system, CObjekt* objekt);
    void CopyFromSystemProjekt(CTarveloObjekt* system, CProjektdaten* projekt);
    void CopyFromSystemFirma(CTarveloObjekt* system, CFirmendaten* firma);
    void CopyFromSystemBemessungsregen(CTarveloObjekt* system, CBemessungsregen* regen);
    int CopyToSystemObjekt();
    int CopyToSystemProjekt();
    int CopyToSystemFirma();
    int CopyToSystemBemessungsregen();

    // The pages' protocol.
    void SetDatenGeaendert(int changed) { m_bDatenGeaendert = changed; }
    int GetDatenGeaendert() const { return m_bDatenGeaendert; }
    void SetNameGeaendert(const UxString& neuerName);
    int GetNameGeaendert() const { return m_bNameGeaendert; }
    void SetErgebnisseLoeschen() { m_bErgebnisseLoeschen = 1; }
    int GetErgebnisseLoeschen() const { return m_bErgebnisseLoeschen; }
    void EnableApply(bool enable);
    bool IsApplyEnabled() const;
    void SetUnterDialog(CDialog* dialog) { m_pUnterDialog = dialog, m_bUnterDialog = dialog != nullptr; }

    // The model object being edited, whose working copy the pages see; nullptr for none.
    virtual CObjekt* GetOriginal() const;
    CObjekt* GetObjektKopie() const { return m_pObjektKopie; }
    CProjektdaten* GetProjektKopie() const { return m_pProjektKopie; }
    CFirmendaten* GetFirmaKopie() const { return m_pFirmaKopie; }
    CBemessungsregen* GetRegenKopie() const { return m_pRegenKopie; }
    int GetTyp() const { return m_iTyp; }
    const UxString& GetName() const { return m_strName; }
    const UxString& GetNeuName() const { return m_strNeuName; }
    CTarveloObjekt* GetSystem() const { return m_pSystem; }
    // Whether an element code gets the name page of its object (elements of the tree).
    virtual bool HatNamensSeite(int typ) const;

    // The names that the posted messages (WM_USER+5 and +6) stand for. A message may arrive
    // after the sheet is gone (a wizard closes the modeless sheet and then runs its own event
    // loop), so it carries keys of copies kept here, never addresses inside the sheet; the
    // receiver takes a name out by its key. Key 0 stands for no name.
    static WPARAM MerkeGemeldetenNamen(const UxString& name);
    static std::optional<UxString> GemeldeterName(WPARAM key);

    CNoselectionPage m_pageNoselection;
    CObjektNamePage m_pageObjektName;
    CNamePage m_pageName;
    CBeckenNamePage m_pageBeckenName;
    CProjektPage m_pageProjekt;
    CFirmaPage m_pageFirma;
    // The design-rain and water-balance rain pages come with their own library parts; a
    // sheet that has them sets these before it is filled.
    CMyPropertyPage* m_pBemessungsregenPage = nullptr;
    CMyPropertyPage* m_pWBRegenPage = nullptr;
    // The design rain's own pages: the undeveloped water balance and, in the planning
    // program, the design rain page beside it.
    std::unique_ptr<CWBRegen2> m_pageWBRegen2;
    std::unique_ptr<CBemessungsregenPage> m_pageBemessungsregen;

protected:
    void OnClose() override;
    // Posts a message to the main window with the keys of the two names.
    void Melde(UINT message, const UxString& alt, const UxString& neu, bool nameNurWennGesetzt);
    // The name the edited object has in the model now (the name it was opened with when
    // there is none).
    UxString NameImModell() const;
    // The surface of a facility after a rename: "<name>_OF", its area from the facility.
    void OberflaecheNachfuehren(CObjekt* element, const UxString& alt, const UxString& neu);

    CMyPropertyPage* m_pAktPage = nullptr;
    int m_nPages = 0;
    UxString m_strName;
    UxString m_strNeuName;
    CTarveloObjekt* m_pSystem = nullptr;
    CDocumentBasis* m_pDoc = nullptr;
    CObjekt* m_pObjektKopie = nullptr;
    CObjekt* m_pObjekt = nullptr;
    CProjektdaten* m_pProjektKopie = nullptr;
    CProjektdaten* m_pProjekt = nullptr;
    CFirmendaten* m_pFirmaKopie = nullptr;
    CFirmendaten* m_pFirma = nullptr;
    CBemessungsregen* m_pRegenKopie = nullptr;
    CBemessungsregen* m_pRegen = nullptr;
    int m_bWizard = 0;
    int m_iTyp = 0;
    int m_iLastPage = 0;
    QPointer<QPushButton> m_btnOk;
    QPointer<QPushButton> m_btnAbbruch;
    QPointer<QPushButton> m_btnUebernehmen;
    int m_bDatenGeaendert = 0;
    int m_bNameGeaendert = 0;
    int m_bErgebnisseLoeschen = 0;
    int m_bUnterDialog = 0;
    CDialog* m_pUnterDialog = nullptr;
    CWnd* m_pParent = nullptr;
};

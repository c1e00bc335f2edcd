#include "framework/PropertySheetBasis.h"

#include "framework/AppBasis.h"
#include "framework/BemessungsregenPage.h"
#include "framework/DocumentBasis.h"
#include "framework/MainFrameBasis.h"
#include "framework/TreeViewBasis.h"
#include "framework/WBRegenPages.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/Boden.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffAbsetz.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <map>

namespace {

// The active document of the sheet's frame, or of the main window.
CDocumentBasis* AktivesDokument(CWnd* parent)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    if (!frame) frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return frame ? dynamic_cast<CDocumentBasis*>(frame->GetActiveDocument()) : nullptr;
}

// The working copy's name: the class's name without its "C", and "_Kopie".
UxString KopieName(const CObject* objekt)
{
    CString name(objekt->GetRuntimeClass()->m_lpszClassName);
    if (name.GetLength() > 1 && name.GetAt(0) == 'C') name = name.Mid(1);
    return UxString(name + "_Kopie");
}

// A working copy of the object's class that knows the model but stands in none of its lists.
template <class T>
T* NeueKopie(CTarveloObjekt* system, T* original)
{
    CObject* neu = original->GetRuntimeClass()->CreateObject();
    T* kopie = dynamic_cast<T*>(neu);
    if (!kopie) {
        delete neu;
        return nullptr;
    }
    UxString name = KopieName(original);
    kopie->setName(name);
    kopie->SetTarveloObjekt(system);
    // The set-up of a single record makes it the model's own (company, project, rain, ...):
    // the model keeps its records, or it would point at the copy once the sheet deletes it.
    struct Einzelsaetze {
        CTarveloObjekt* s;
        CAllgemein* allgemein = s ? s->pAllgemein : nullptr;
        CFirmendaten* firma = s ? s->pFirmendaten : nullptr;
        CProjektdaten* projekt = s ? s->pProjektdaten : nullptr;
        CBemessungsregen* regen = s ? s->pBemessungsregen : nullptr;
        CGrundwasser* grundwasser = s ? s->pGrundwasser : nullptr;
        ~Einzelsaetze()
        {
            if (!s) return;
            s->pAllgemein = allgemein;
            s->pFirmendaten = firma;
            s->pProjektdaten = projekt;
            s->pBemessungsregen = regen;
            s->pGrundwasser = grundwasser;
        }
    } bleiben{system};
    kopie->Init2();
    // A set-up that entered the copy anywhere is undone.
    if (system)
        for (CObjektListe* liste : system->GetListen())
            if (liste) liste->remove(kopie);
    return kopie;
}

} // namespace

CPropertySheetBasis::CPropertySheetBasis(CWnd* parent, int bWizard)
    : CPropertySheet(UxString(IDS_EIGENSCHAFTEN), parent), m_bWizard(bWizard), m_pParent(parent)
{
    m_pDoc = AktivesDokument(parent);
    m_pageWBRegen2 = std::make_unique<CWBRegen2>();
    m_pageBemessungsregen = std::make_unique<CBemessungsregenPage>();
    m_pWBRegenPage = m_pageWBRegen2.get();
    m_pBemessungsregenPage = m_pageBemessungsregen.get();
    if (m_bWizard) SetWizardMode();
    AddPage(&m_pageNoselection);
    m_pAktPage = &m_pageNoselection;
    m_nPages = 1;
    if (!m_bWizard) {
        // The sheet's own buttons below the pages.
        auto knopf = [this](UINT text, UINT id) {
            auto* b = new QPushButton(ToQString(UxString(text)), GetDialog());
            b->setObjectName(DlgItemName(static_cast<int>(id)));
            b->setAutoDefault(false);
            // A click leaves the focus in the field the user typed in: the button's action
            // checks that field itself, once, and stops when it refuses the value.
            b->setFocusPolicy(Qt::TabFocus);
            ButtonRow()->addWidget(b);
            return b;
        };
        m_btnOk = knopf(IDS_OK, ID_SHEET_OK);
        m_btnAbbruch = knopf(IDS_ABBRUCH, ID_SHEET_ABBRUCH);
        m_btnUebernehmen = knopf(IDS_UEBERNEHMEN, ID_SHEET_UEBERNEHMEN);
        m_btnOk->setDefault(true);
        m_btnUebernehmen->setEnabled(false);
        QObject::connect(m_btnOk, &QPushButton::clicked, GetDialog(), [this] { OnOkBtnClicked(); });
        QObject::connect(m_btnAbbruch, &QPushButton::clicked, GetDialog(), [this] { OnCancelBtnClicked(); });
        QObject::connect(m_btnUebernehmen, &QPushButton::clicked, GetDialog(), [this] { OnApplyBtnClicked(); });
    }
}

CPropertySheetBasis::~CPropertySheetBasis()
{
    // The pages go before the copies they point to.
    while (GetPageCount() > 0) RemovePage(0);
    delete m_pObjektKopie;
    delete m_pProjektKopie;
    delete m_pFirmaKopie;
    delete m_pRegenKopie;
}

int CPropertySheetBasis::Create(CWnd* parent, DWORD, DWORD)
{
    m_pParent = parent;
    const bool ok = CPropertySheet::Create(parent);
    InitDialog();
    return ok ? 1 : 0;
}

bool CPropertySheetBasis::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    if (!m_bWizard) Init2();
    return true;
}

int CPropertySheetBasis::Init2() { return 1; }

void CPropertySheetBasis::Fuelle(CTarveloObjekt* system, int typ, UxString name)
{
    CreatePropertySheet(system, typ, name);
    CopyFromSystem(typ, name);
    SetActivePropertyPage(typ);
    if (auto* page = dynamic_cast<CMyPropertyPage*>(GetActivePage())) page->UpdatePage();
    EnableApply(false);
    m_bDatenGeaendert = 0;
    m_bNameGeaendert = 0;
    // An element with many pages needs a wider sheet than the record shown before.
    ShowAllTabs();
}

void CPropertySheetBasis::CreatePropertySheet(CTarveloObjekt* system, int typ, UxString name)
{
    m_pSystem = system;
    if (m_bDatenGeaendert) {
        if (AfxMessageBox(IDS_AENDERUNGEN_SPEICHERN, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The whole Apply: a rename reaches the objects that refer to the old name and
            // the model is recalculated.
            OnApplyBtnClicked();
        }
    }
    m_bDatenGeaendert = 0;
    m_bNameGeaendert = 0;
    m_bErgebnisseLoeschen = 0;
    if (typ == m_iTyp) m_iLastPage = std::max(0, GetActiveIndex());
    ClearPropertySheet();
    CreatePages(typ, name);
    m_nPages = GetPageCount();
    for (int i = 0; i < m_nPages; ++i)
        if (auto* page = dynamic_cast<CMyPropertyPage*>(GetPage(i))) {
            page->SetSystem(system);
            page->SetWizard(m_bWizard);
            m_pAktPage = page;
        }
}

bool CPropertySheetBasis::HatNamensSeite(int typ) const { return CDocumentBasis::ItemTypVon(typ) == 1; }

void CPropertySheetBasis::CreatePages(int typ, UxString name)
{
    switch (typ) {
    case TYP_FIRMENDATEN: CreateFirmaPropertySheet(m_pSystem); return;
    case TYP_PROJEKTDATEN: CreateProjektPropertySheet(m_pSystem); return;
    case TYP_BEMESSUNGSREGEN: CreateBemessungsregenPropertySheet(m_pSystem); return;
    default: break;
    }
    CObjekt* objekt = m_pSystem && m_pSystem->Objektliste ? m_pSystem->Objektliste->find(name) : nullptr;
    if (objekt && HatNamensSeite(typ)) CreateObjektPropertySheet(m_pSystem);
    else MyAddPage(&m_pageNoselection, m_pSystem, m_bWizard);
}

void CPropertySheetBasis::CreateObjektPropertySheet(CTarveloObjekt* system)
{
    // Which name page depends on the object: with a place, a basin, or neither. The page is
    // chosen when the copy is made; until then the plain one stands in.
    MyAddPage(&m_pageObjektName, system, m_bWizard);
}

void CPropertySheetBasis::CreateProjektPropertySheet(CTarveloObjekt* system) { MyAddPage(&m_pageProjekt, system, m_bWizard); }

void CPropertySheetBasis::CreateFirmaPropertySheet(CTarveloObjekt* system) { MyAddPage(&m_pageFirma, system, m_bWizard); }

void CPropertySheetBasis::CreateBemessungsregenPropertySheet(CTarveloObjekt* system)
{
    if (!m_pWBRegenPage) {
        MyAddPage(&m_pageNoselection, system, m_bWizard);
        return;
    }
    MyAddPage(m_pWBRegenPage, system, m_bWizard);
    // Every facility is sized from the site's design rain: the planning program edits it
    // beside the undeveloped balance.
    const bool mitRegen = iCallingProgramm_g == 6 && m_pBemessungsregenPage;
    m_pWBRegenPage->SetActivationMode(mitRegen ? 0 : 3);
    if (!mitRegen) return;
    MyAddPage(m_pBemessungsregenPage, system, m_bWizard);
    m_pBemessungsregenPage->SetActivationMode(2);
}

void CPropertySheetBasis::MyAddPage(CMyPropertyPage* page, CTarveloObjekt* system, int flag)
{
    if (!page) return;
    AddPage(page);
    page->SetSystem(system);
    page->SetWizard(flag);
}

void CPropertySheetBasis::ClearPropertySheet()
{
    const int n = GetPageCount();
    for (int i = 0; i < n; ++i) RemovePage(0);
}

void CPropertySheetBasis::CopyFromSystem(int typ, UxString name)
{
    m_strName = name;
    m_strNeuName = name;
    switch (typ) {
    case TYP_FIRMENDATEN:
        if (m_pSystem && m_pSystem->pFirmendaten) CopyFromSystemFirma(m_pSystem, m_pSystem->pFirmendaten);
        SetTitle(IDS_FIRMENDATEN);
        return;
    case TYP_PROJEKTDATEN:
        if (m_pSystem && m_pSystem->pProjektdaten) CopyFromSystemProjekt(m_pSystem, m_pSystem->pProjektdaten);
        SetTitle(IDS_PROJEKTDATEN);
        return;
    case TYP_BEMESSUNGSREGEN:
        if (m_pSystem && m_pSystem->pBemessungsregen) CopyFromSystemBemessungsregen(m_pSystem, m_pSystem->pBemessungsregen);
        SetTitle(IDS_BEMESSUNGSREGEN);
        return;
    default: break;
    }
    if (GetPageIndex(&m_pageObjektName) < 0) return;
    CObjekt* objekt = m_pSystem && m_pSystem->Objektliste ? m_pSystem->Objektliste->find(name) : nullptr;
    if (objekt) CopyFromSystemObjekt(m_pSystem, objekt);
}

void CPropertySheetBasis::CopyFromSystemObjekt(CTarveloObjekt* system, CObjekt* objekt)
{
    if (m_pObjektKopie && m_pObjektKopie->GetRuntimeClass() != objekt->GetRuntimeClass()) {
        delete m_pObjektKopie;
        m_pObjektKopie = nullptr;
    }
    if (!m_pObjektKopie) m_pObjektKopie = NeueKopie(system, objekt);
    m_pObjekt = objekt;
    if (!m_pObjektKopie) return;
    m_pObjektKopie->Kopiere(objekt);
    // An object with a place gets the page with coordinates, a basin the basin's page.
    CNamePageBasis* seite = &m_pageObjektName;
    if (auto* koor = dynamic_cast<CKoorObjekt*>(m_pObjektKopie)) {
        if (m_pObjektKopie->isBecken()) {
            m_pageBeckenName.SetObjekt(koor);
            seite = &m_pageBeckenName;
        } else {
            m_pageName.SetObjekt(koor);
            seite = &m_pageName;
        }
    } else {
        m_pageObjektName.SetObjekt(m_pObjektKopie);
    }
    if (seite != &m_pageObjektName) {
        const int index = GetPageIndex(&m_pageObjektName);
        RemovePage(index);
        MyAddPage(seite, system, m_bWizard);
        m_pAktPage = seite;
    }
}

void CPropertySheetBasis::CopyFromSystemProjekt(CTarveloObjekt* system, CProjektdaten* projekt)
{
    if (!m_pProjektKopie) m_pProjektKopie = NeueKopie(system, projekt);
    m_pProjekt = projekt;
    if (!m_pProjektKopie) return;
    m_pProjektKopie->Kopiere(projekt);
    m_pageProjekt.SetDaten(m_pProjektKopie);
}

void CPropertySheetBasis::CopyFromSystemFirma(CTarveloObjekt* system, CFirmendaten* firma)
{
    if (!m_pFirmaKopie) m_pFirmaKopie = NeueKopie(system, firma);
    m_pFirma = firma;
    if (!m_pFirmaKopie) return;
    m_pFirmaKopie->Kopiere(firma);
    m_pageFirma.SetDaten(m_pFirmaKopie);
}

void CPropertySheetBasis::CopyFromSystemBemessungsregen(CTarveloObjekt* system, CBemessungsregen* regen)
{
    if (!m_pRegenKopie) m_pRegenKopie = NeueKopie(system, regen);
    m_pRegen = regen;
    if (m_pRegenKopie) m_pRegenKopie->Kopiere(regen);
    if (m_pageWBRegen2) m_pageWBRegen2->SetRegen(m_pRegenKopie);
    if (m_pageBemessungsregen) m_pageBemessungsregen->SetRegen(m_pRegenKopie);
}

CObjekt* CPropertySheetBasis::GetOriginal() const
{
    switch (m_iTyp) {
    case TYP_FIRMENDATEN: return m_pFirma;
    case TYP_PROJEKTDATEN: return m_pProjekt;
    case TYP_BEMESSUNGSREGEN: return m_pRegen;
    default: return m_pObjekt;
    }
}

void CPropertySheetBasis::SetNameGeaendert(const UxString& neuerName)
{
    m_strNeuName = neuerName;
    m_bNameGeaendert = 1;
}

void CPropertySheetBasis::EnableApply(bool enable)
{
    if (m_btnUebernehmen) m_btnUebernehmen->setEnabled(enable);
}

bool CPropertySheetBasis::IsApplyEnabled() const { return m_btnUebernehmen && m_btnUebernehmen->isEnabled(); }

void CPropertySheetBasis::SetTitle(UINT id)
{
    if (m_bWizard) return;
    UxString titel(IDS_EIGENSCHAFTEN);
    if (id != 0) titel += " " + UxString(id);
    SetWindowText(titel);
}

void CPropertySheetBasis::SetActivePropertyPage(int typ)
{
    if (typ != m_iTyp) {
        m_iTyp = typ;
        SetActivePage(0);
    } else {
        SetActivePage(m_iLastPage >= 0 && m_iLastPage < GetPageCount() ? m_iLastPage : 0);
    }
}

int CPropertySheetBasis::CopyToSystem()
{
    auto* page = dynamic_cast<CMyPropertyPage*>(GetActivePage());
    if (!page) return 0;
    // A wizard's "Fertig stellen" has exchanged and checked its page (and shown its hints).
    if (!m_bWizard && (!page->UpdateData(true) || !page->CheckPage())) return 0;
    // A copy back the model refuses changes nothing: the document is marked only once it took it.
    const bool geaendert = m_bDatenGeaendert != 0;
    if (geaendert && m_pDoc) m_pDoc->ErgebnisseLoeschen(11514);
    if (m_bErgebnisseLoeschen && m_pSystem && m_pSystem->bVordimensioniert) m_pSystem->LoescheErgebnisse();
    int ok = 0;
    try {
        switch (m_iTyp) {
        case TYP_BEMESSUNGSREGEN: ok = CopyToSystemBemessungsregen(); break;
        case TYP_PROJEKTDATEN: ok = CopyToSystemProjekt(); break;
        case TYP_FIRMENDATEN: ok = CopyToSystemFirma(); break;
        default: ok = CopyToSystemObjekt(); break;
        }
    } catch (CFehler& fehler) {
        // Stopped part-way, the copy may have reached the model.
        if (geaendert && m_pDoc) m_pDoc->SetModifiedFlag(true);
        fehler.Behandlung();
        return 0;
    }
    if (ok && m_pDoc) {
        if (geaendert) m_pDoc->SetModifiedFlag(true);
        m_pDoc->SatzBearbeitet(m_iTyp);
    }
    return ok;
}

bool CPropertySheetBasis::PruefeBeimSchliessen()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* seite = dynamic_cast<CMyPropertyPage*>(GetPage(i));
        if (!seite || seite->CheckBeimSchliessen()) continue;
        // The page whose check refused is shown, so the user sees what to mend; a wizard stays
        // on the page the user finished from, whose steps lead back there.
        if (!m_bWizard && i != GetActiveIndex()) SetActivePage(i);
        return false;
    }
    return true;
}

void CPropertySheetBasis::ZeigeFeld(std::initializer_list<int> ids)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* seite = GetPage(i);
        QWidget* feld = seite && ids.size() ? seite->GetDlgItem(*ids.begin()) : nullptr;
        if (!feld) continue;
        if (i != GetActiveIndex() && !SetActivePage(i)) return;
        QWidget* fokus = seite->GetWidget()->window()->focusWidget();
        for (int id : ids)
            if (QWidget* f = seite->GetDlgItem(id); f && f == fokus) feld = f;
        seite->GotoDlgCtrl(feld);
        if (auto* zeile = qobject_cast<QLineEdit*>(feld)) zeile->selectAll();
        return;
    }
}

int CPropertySheetBasis::CopyToSystemObjekt()
{
    if (!m_pObjekt || !m_pObjektKopie) return 1;
    const UxString alt = m_pObjekt->getName();
    const UxString neu = m_pObjektKopie->getName();
    if (neu != alt) {
        // The copy's name was checked when typed; the model may have changed since.
        if (neu.IsEmpty() || (m_pSystem && m_pSystem->Objektliste && m_pSystem->Objektliste->NameVergeben(neu, m_pObjekt))) {
            AfxMessageBox(neu.IsEmpty() ? IDS_NAME_LEER : IDS_NAME_VERGEBEN, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        m_pObjekt->BezuegeAktualisieren(neu);
        // The second element a trench, swale-trench, soil filter or sewer element names.
        if (m_pSystem && m_pSystem->AbflussListe)
            for (CObjekt* o : *m_pSystem->AbflussListe)
                if (auto* a = dynamic_cast<CAbfluss*>(o); a && a->getNameSE() == alt) a->setNameSE(neu);
    }
    m_pObjekt->Kopiere(m_pObjektKopie);
    return 1;
}

int CPropertySheetBasis::CopyToSystemProjekt()
{
    if (m_pProjekt && m_pProjektKopie) m_pProjekt->Kopiere(m_pProjektKopie);
    return 1;
}

int CPropertySheetBasis::CopyToSystemFirma()
{
    if (m_pFirma && m_pFirmaKopie) {
        m_pFirma->Kopiere(m_pFirmaKopie);
        m_pFirma->SchreibeProfile();
    }
    return 1;
}

int CPropertySheetBasis::CopyToSystemBemessungsregen()
{
    if (!m_pRegen || !m_pRegenKopie) return 1;
    // The undeveloped site's shares must add up to 100 %, as every element's must, once they
    // are given: a new model's record has none yet (all 0), and its design rain can be set
    // before the balance is typed.
    const CBemessungsregen& r = *m_pRegenKopie;
    const bool keineAnteile = r.ProzQab == 0.0 && r.ProzVerd == 0.0 && r.ProzVers == 0.0;
    if (!keineAnteile && !PruefeProzentSumme(r.ProzQab + r.ProzVerd + r.ProzVers)) {
        ZeigeFeld({19237, 19238, 19239});
        return 0;
    }
    if (m_bNameGeaendert && m_strNeuName != m_pRegen->getName()) {
        UxString neu = m_strNeuName;
        m_pRegen->setName(neu);
    }
    m_pRegen->Kopiere(m_pRegenKopie);
    return 1;
}

namespace {

// Names handed out with posted messages, by key. A message that never reaches a receiver
// leaves its names behind: only the newest are kept.
struct GemeldeteNamen {
    WPARAM naechster = 1;
    std::map<WPARAM, UxString> namen;
};

GemeldeteNamen& Gemeldet()
{
    static GemeldeteNamen g;
    return g;
}

constexpr std::size_t kGemeldetHoechstens = 64;

} // namespace

WPARAM CPropertySheetBasis::MerkeGemeldetenNamen(const UxString& name)
{
    GemeldeteNamen& g = Gemeldet();
    const WPARAM key = g.naechster++;
    g.namen.emplace(key, name);
    while (g.namen.size() > kGemeldetHoechstens) g.namen.erase(g.namen.begin());
    return key;
}

std::optional<UxString> CPropertySheetBasis::GemeldeterName(WPARAM key)
{
    GemeldeteNamen& g = Gemeldet();
    auto it = g.namen.find(key);
    if (key == 0 || it == g.namen.end()) return std::nullopt;
    UxString name = it->second;
    g.namen.erase(it);
    return name;
}

void CPropertySheetBasis::Melde(UINT message, const UxString& altName, const UxString& neuName, bool nameNurWennGesetzt)
{
    CWnd* ziel = m_pParent ? m_pParent : AfxGetMainWnd();
    if (!ziel) return;
    // Copies of the names travel, not their addresses: the sheet may be deleted before the
    // message is delivered.
    const WPARAM alt = MerkeGemeldetenNamen(altName);
    const WPARAM neu = nameNurWennGesetzt && neuName.IsEmpty() ? 0 : MerkeGemeldetenNamen(neuName);
    if (!ziel->PostMessage(message, alt, static_cast<LPARAM>(neu))) {
        GemeldeterName(alt);
        GemeldeterName(neu);
    }
}

int CPropertySheetBasis::OnApplyBtnClicked()
{
    // The field the user is in counts as left: its check runs first, and a value it refuses
    // keeps the sheet open with nothing written, the focus in the field.
    if (auto* page = dynamic_cast<CMyPropertyPage*>(GetActivePage()); page && !m_bWizard && !page->KillFocusCheck())
        return 0;
    CObjekt* original = m_iTyp == TYP_FIRMENDATEN || m_iTyp == TYP_PROJEKTDATEN || m_iTyp == TYP_BEMESSUNGSREGEN
                            ? nullptr
                            : GetOriginal();
    const UxString alt = original ? original->getName() : m_strNeuName;
    if (!CopyToSystem()) return 0;
    const UxString neu = original ? original->getName() : m_strNeuName;
    m_strNeuName = neu;
    // The tree relabels the node of the name the object had before this copy back.
    Melde(WM_USER + 6, alt, neu, false);
    EnableApply(false);
    m_bDatenGeaendert = 0;
    if (auto* page = dynamic_cast<CMyPropertyPage*>(GetActivePage())) page->DataUpdated();
    const bool umbenannt = alt != neu;

    // Settling sets and soils name their curves after themselves; nothing to recalculate.
    if (m_iTyp == 119 || m_iTyp == 102) {
        CObjektListe* liste = m_pSystem ? (m_iTyp == 119 ? m_pSystem->StoffAbsetzListe : m_pSystem->BodenListe) : nullptr;
        CObjekt* satz = liste ? liste->find(neu) : nullptr;
        if (auto* absetz = dynamic_cast<CStoffAbsetz*>(satz)) absetz->UmbenennenKL();
        if (auto* boden = dynamic_cast<CBoden*>(satz)) boden->UmbenennenKL();
        return 1;
    }
    if ((m_iTyp == 109 || m_iTyp == 110) && umbenannt && m_pSystem && m_pSystem->FlaecheListe) {
        // The areas name their type: the name goes with it, or the next resolution loses it.
        for (CObjekt* o : *m_pSystem->FlaecheListe)
            if (auto* f = dynamic_cast<CMRFlaeche*>(o); f && f->getNameABP() == alt) {
                f->setNameABP(neu);
                f->Zuordnen();
            }
        return 1;
    }
    if (m_iTyp == TYP_BEMESSUNGSREGEN && m_pSystem && m_pSystem->AbflBildParamDurchListe && m_pRegen) {
        if (auto* p = dynamic_cast<CAbflBildParamBasis*>(m_pSystem->AbflBildParamDurchListe->find(UxString(2545u))))
            p->setWBProz(m_pRegen->ProzVerd, m_pRegen->ProzQab, m_pRegen->ProzVers, p->getWBMarke());
    }
    if (original && m_pSystem && m_pSystem->AbflussListe && m_pSystem->AbflussListe->Contains(original)) {
        OberflaecheNachfuehren(original, alt, neu);
        if (umbenannt) {
            if (auto* gebiet = dynamic_cast<CGebiet*>(original)) gebiet->UmbenennenKL();
            m_pSystem->Zuordnen();
        }
    }
    Neuberechnen();
    return 1;
}

void CPropertySheetBasis::OberflaecheNachfuehren(CObjekt* element, const UxString& alt, const UxString& neu)
{
    static constexpr int mitOberflaeche[] = {8440, 8452, 8451, 8477, 8454, 8474, 8453};
    const int typ = element->isTypeOf();
    if (std::find(std::begin(mitOberflaeche), std::end(mitOberflaeche), typ) == std::end(mitOberflaeche)) return;
    auto* abfluss = dynamic_cast<CAbfluss*>(element);
    if (!abfluss || !abfluss->GetVorgaenger()) return;
    CMRFlaeche* flaeche = nullptr;
    for (CObjekt* o : *abfluss->GetVorgaenger())
        if (auto* f = dynamic_cast<CMRFlaeche*>(o);
            f && f->isTypeOf() == TYP_FLAECHE && f->getAbflBildParamBasis() &&
            f->getAbflBildParamBasis()->isTypeOf() == TYP_ABP_SICKER) {
            flaeche = f;
            break;
        }
    if (!flaeche) return;
    if (alt != neu) {
        // The surface follows the facility's name; a name already taken gets a number.
        UxString name = neu + UxString(4085u);
        const UxString basis = name;
        for (int n = 2; m_pSystem && m_pSystem->Objektliste && m_pSystem->Objektliste->NameVergeben(name, flaeche); ++n) {
            CString nummer;
            nummer.Format("%d", n);
            name = basis + UxString(nummer);
        }
        const UxString flaecheAlt = flaeche->getName();
        if (name != flaecheAlt) {
            flaeche->BezuegeAktualisieren(name);
            flaeche->setName(name);
            auto* frame = dynamic_cast<CMainFrameBasis*>(m_pParent ? m_pParent : AfxGetMainWnd());
            if (auto* baum = frame ? dynamic_cast<CTreeViewBasis*>(frame->GetTreeView()) : nullptr) {
                CTreeCursor knoten = baum->FindeKnoten(flaecheAlt);
                if (knoten.IsValid()) knoten.SetText(name.c_str());
            }
        }
    }
    // Areas are kept in ha; facility dimensions in m.
    double ha = -1.0;
    if (typ == 8440) {
        if (auto* b = dynamic_cast<CBecken*>(element)) ha = b->fLaenge * b->fBreite * 0.0001;
    } else if (typ == 8452 || typ == 8451 || typ == 8477) {
        auto* mr = dynamic_cast<CMRBasisElement*>(element);
        if (CMulde* mulde = mr ? mr->GetMulde() : nullptr) ha = mulde->fLaenge * mulde->fBreite * 0.0001;
        else if (auto* b = dynamic_cast<CBecken*>(element)) ha = b->fLaenge * b->fBreite * 0.0001;
    } else {
        // Area infiltration, retention basin and green roof keep their area in ha already.
        const double wb = abfluss->getWBFlaeche();
        if (wb > 0.0) ha = wb;
    }
    if (ha >= 0.0) flaeche->setFlaeche(ha);
}

void CPropertySheetBasis::Neuberechnen()
{
    if (!m_pSystem) return;
    m_pSystem->bWBBerechnet = 0;
    m_pSystem->BerechnenWB();
    m_pSystem->SetzeVorgaenger(1);
    m_pSystem->BerechneVolumenEtc();
    m_pSystem->KennlinienAufbauen();
}

bool CPropertySheetBasis::OnOkBtnClicked()
{
    // The field the user is in is checked first: a value it refuses stops OK before any
    // question about the sheet, with the focus in the field.
    if (auto* page = dynamic_cast<CMyPropertyPage*>(GetActivePage()); page && !m_bWizard && !page->KillFocusCheck())
        return false;
    // What is asked when the sheet closes, whichever page is on show (a wizard asks at Finish).
    if (!PruefeBeimSchliessen()) return false;
    if (!OnApplyBtnClicked()) return false;
    Melde(WM_USER + 5, m_strName, m_strNeuName, true);
    return true;
}

UxString CPropertySheetBasis::NameImModell() const
{
    const CObjekt* original = GetOriginal();
    return original ? original->getName() : m_strName;
}

void CPropertySheetBasis::Verwerfen(bool ja)
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* seite = dynamic_cast<CMyPropertyPage*>(GetPage(i))) seite->Verwerfen(ja);
}

void CPropertySheetBasis::OnCancelBtnClicked()
{
    // The field the user leaves as the sheet goes is not checked: its text is dropped.
    Verwerfen(true);
    // What the user typed since the last Apply is dropped; what Apply wrote stays, and the
    // tree goes on showing the name the model holds.
    m_strNeuName = NameImModell();
    Melde(WM_USER + 5, m_strName, m_strNeuName, true);
    m_bDatenGeaendert = 0;
    m_bNameGeaendert = 0;
    m_bErgebnisseLoeschen = 0;
    EnableApply(false);
}

int CPropertySheetBasis::ProcessWMKeydownMessage(int key)
{
    if (key != VK_ESCAPE) return 0;
    if (m_bUnterDialog && m_pUnterDialog) {
        m_pUnterDialog->EndDialog(0);
        return 1;
    }
    // The question takes the keys from the field: that is no leaving it to be checked.
    Verwerfen(true);
    if (m_bDatenGeaendert && AfxMessageBox(IDS_AENDERUNGEN_SPEICHERN, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        Verwerfen(false);
        OnOkBtnClicked();
    } else {
        OnCancelBtnClicked();
    }
    return 1;
}

bool CPropertySheetBasis::PreTranslateKeyDown(int key)
{
    if (key == VK_F1) {
        Hilfe();
        return true;
    }
    if (m_bWizard) {
        if (key == VK_RETURN && !CPropertySheet::PreTranslateKeyDown(key) && EnterIstOk()) {
            // Enter goes on as the wizard's default button does: to the next page, and on the
            // last one it finishes.
            if (IstLetzteSeite()) PressFinish();
            else PressNext();
            return true;
        }
        if (key != VK_ESCAPE) return CPropertySheet::PreTranslateKeyDown(key);
        // A key pressed by mistake drops no typed entry unasked; "Ja" finishes as "Fertig
        // stellen" does, with its checks. "Abbrechen" ends the wizard as it says.
        bool getippt = false;
        for (int i = 0; i < GetPageCount(); ++i) getippt = getippt || GetPage(i)->IsModified();
        if (getippt && AfxMessageBox(IDS_AENDERUNGEN_SPEICHERN, MB_YESNO | MB_ICONQUESTION) == IDYES) PressFinish();
        else CPropertySheet::OnClose();
        return true;
    }
    if (CPropertySheet::PreTranslateKeyDown(key)) return true;
    if (key == VK_RETURN && EnterIstOk()) {
        // Enter is OK, and the field it was typed in is checked once, as OK checks it.
        OnOkBtnClicked();
        return true;
    }
    return ProcessWMKeydownMessage(key) != 0;
}

bool CPropertySheetBasis::EnterIstOk() const
{
    // A multi-line text takes the line break; a push button that has the focus is pressed.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !GetDialog() || !GetDialog()->isAncestorOf(focus)) return true;
    return !qobject_cast<QPlainTextEdit*>(focus) && !qobject_cast<QTextEdit*>(focus) &&
           !qobject_cast<QPushButton*>(focus);
}

void CPropertySheetBasis::Hilfe() const
{
    if (CAppBasis* app = CAppBasis::AfxGetApp()) app->WinHelp(static_cast<DWORD>(m_iTyp), HELP_CONTEXT);
}

void CPropertySheetBasis::OnClose()
{
    if (m_bWizard) CPropertySheet::OnClose();
    else ProcessWMKeydownMessage(VK_ESCAPE);
}

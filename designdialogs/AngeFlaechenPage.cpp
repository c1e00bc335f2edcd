/*
 * Lists the areas that drain into one element, adds up their sizes and keeps changed connections
 * until they are applied. Verbinde and OnDelete write only to m_vorgemerkt, which is keyed by area
 * name. Ziel lays these entries over the targets in the model, and Flaechen builds on it to supply
 * the page's tree, its totals and the check on closing. A change runs DataChanged and then
 * UpdatePage. Anwenden carries the entries into the model's areas, then clears them and has the
 * elements concerned recomputed.
 */
#include "designdialogs/AngeFlaechenPage.h"

#include "base/ui/DDX.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/DocumentBasis.h"
#include "framework/FlaechenVerbindung.h"
#include "framework/PropertySheetBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/flow/Nirvana.h"
#include "model/network/Fliessgewaesser.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/UiServices.h"

#include "ui_AngeFlaechenPage.h"

#include <QPushButton>

namespace {
// Compared with isTypeOf(). These two kinds bring an area of their own, so they may close without
// a connected one.
constexpr int TYP_GDACH = 8453;
constexpr int TYP_FV = 8454;
} // namespace

// ---- CFlaecheTreeCtrl ----

CFlaecheTreeCtrl::CFlaecheTreeCtrl(QWidget* parent) : CMyTreeCtrl(parent), m_pListe(std::make_unique<CObjektListe>())
{
    m_onRightClick = [](QPoint) {};
}

// The list only refers to areas of the model and does not own them.
CFlaecheTreeCtrl::~CFlaecheTreeCtrl() { m_pListe->RemoveAll(); }

void CFlaecheTreeCtrl::PopulateTree(CAbfluss* element)
{
    std::vector<CMRFlaeche*> flaechen;
    if (element) {
        CObjektListe liste;
        element->ErmittleTypOberhalb(&liste, 8240, element->getName(), 0);
        for (CObjekt* o : liste)
            if (auto* f = dynamic_cast<CMRFlaeche*>(o)) flaechen.push_back(f);
        // The pointers in flaechen are used after this, so emptying the list must leave the areas
        // alive.
        liste.RemoveAll();
    }
    PopulateTree(flaechen);
}

void CFlaecheTreeCtrl::PopulateTree(const std::vector<CMRFlaeche*>& flaechen)
{
    DeleteAllItems();
    m_pListe->RemoveAll();
    // The totals are rebuilt from zero on each call. The factor 10000 turns hectares into square
    // metres: 0.05 ha adds 500.
    m_fSumme = m_fSummeRed = 0.0;
    m_root = InsertItem(UxString(1048), 33, 33);
    SetItemBold(m_root, 0);
    for (CMRFlaeche* f : flaechen) {
        m_pListe->AddTail(f);
        m_root.AddTail(f->getName(), iCallingProgramm_g == 6 ? 33 : 122);
        m_fSumme += f->getFlaeche() * 10000.0;
        m_fSummeRed += f->getFlaecheRed() * 10000.0;
    }
    m_root.Expand(TVE_EXPAND);
    viewport()->update();
}

// ---- CAngeFlaechenPage ----

CAngeFlaechenPage::CAngeFlaechenPage()
    : CMyPropertyPage(IDD_ANGE_FLAECHEN_PAGE), ui_(std::make_unique<Ui::AngeFlaechenPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    QObject::connect(ui_->id19501, &QPushButton::clicked, GetWidget(), [this] { OnAdd(); });
    QObject::connect(ui_->id19521, &QPushButton::clicked, GetWidget(), [this] { OnDelete(); });
}

CAngeFlaechenPage::~CAngeFlaechenPage() = default;

CFlaecheTreeCtrl* CAngeFlaechenPage::Baum() const { return ui_->id19593; }

void CAngeFlaechenPage::SetObjekt(CObjekt* objekt)
{
    // An object of another kind leaves m_pObjekt null, and the page then lists and changes
    // nothing. The name is overwritten here, so SetElementName has to be called after SetObjekt.
    m_pObjekt = dynamic_cast<CAbfluss*>(objekt);
    m_strElementName = m_pObjekt ? m_pObjekt->getName() : UxString();
    // A new copy-in: what was kept for the former one is dropped.
    m_vorgemerkt.clear();
}

UxString CAngeFlaechenPage::Ziel(CMRFlaeche* f) const
{
    // A kept entry wins over the target in the model: true means this element, false the outlet,
    // whose name is empty when the system has none.
    auto it = m_vorgemerkt.find(f->getName().str());
    if (it == m_vorgemerkt.end()) return f->getNameZiel();
    if (it->second) return m_strElementName;
    return m_pSystem && m_pSystem->pNirvana ? m_pSystem->pNirvana->getName() : UxString();
}

std::vector<CMRFlaeche*> CAngeFlaechenPage::Flaechen() const
{
    std::vector<CMRFlaeche*> r;
    // Without an element the name is empty and could match areas that have no target, so the list
    // stays empty instead.
    if (!m_pObjekt || !m_pSystem || !m_pSystem->FlaecheListe) return r;
    for (CObjekt* o : *m_pSystem->FlaecheListe)
        if (auto* f = dynamic_cast<CMRFlaeche*>(o); f && f != m_pObjekt && Ziel(f) == m_strElementName) r.push_back(f);
    return r;
}

void CAngeFlaechenPage::BerechneFlaechenSummen()
{
    // Takes the totals from the tree, which must have been filled before. The own area below goes
    // into the total only, not into the reduced one: 500 m² connected and 0.02 ha of its own give
    // 700.
    m_fGesamt = Baum()->GetSumme();
    m_fReduziert = Baum()->GetSummeRed();
    // This program counts the rain on an area infiltration's or a green roof's own area too.
    if (m_pObjekt && MitEigenerFlaeche() && iCallingProgramm_g == 6 &&
        (m_pObjekt->isTypeOf() == TYP_FV || m_pObjekt->isTypeOf() == TYP_GDACH))
        m_fGesamt += m_pObjekt->getWBFlaeche() * 10000.0;
}

void CAngeFlaechenPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    // A local copy, so text typed into the field does not rename the element.
    UxString name = m_pObjekt->getName();
    DDX_Text(pDX, 10058, name);
    // Shown only: the total is computed from the areas, never read back.
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, 19581, m_fGesamt, "%7.0lf");
        DDX_Text(pDX, 19582, m_fReduziert, "%7.0lf");
    }
}

bool CAngeFlaechenPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    if (iCallingProgramm_g == 6)
        for (int id : {19677, 19678, 19679, 19582}) ShowDlgItem(id, false);
    UpdatePage();
    return true;
}

void CAngeFlaechenPage::UpdatePage()
{
    // The order matters: the tree yields the sums, and the sums are what UpdateData shows.
    Baum()->PopulateTree(Flaechen());
    BerechneFlaechenSummen();
    UpdateData(false);
}

void CAngeFlaechenPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (LoescheUnterhalb() && m_pObjekt) m_pObjekt->LoescheErgebnisseRekursiv(1);
}

int CAngeFlaechenPage::CheckBeimSchliessen()
{
    // A result of 1 raises no objection to closing; 0 comes back only when the user answers the
    // question with No.
    if (!PruefeFlaeche() || !m_pObjekt) return 1;
    // From the areas themselves: the page may never have been shown.
    double reduziert = 0.0;
    for (CMRFlaeche* f : Flaechen()) reduziert += f->getFlaecheRed() * 10000.0;
    if (reduziert > 0.0 || m_pObjekt->isTypeOf() == TYP_FV || m_pObjekt->isTypeOf() == TYP_GDACH) return 1;
    // Areas whose water reaches the facility through others (a cistern's overflow, a
    // trench's throttle) count as its design and its balance count them.
    double zulauf = 0.0;
    // The element's own area is taken off, so only water from elsewhere counts: 0.08 in all with
    // 0.03 of its own leaves 0.05, and a basin then passes without the question.
    vordim::ImBlatt(*this, [&] { zulauf = m_pObjekt->getFlaecheZulauf() - m_pObjekt->getFlaeche(); });
    if (m_pObjekt->isBecken() && iCallingProgramm_g == 6 && zulauf > 0.0) return 1;
    return AfxMessageBox(IDS_FLAECHE_NULL, MB_YESNO | MB_ICONEXCLAMATION) == IDNO ? 0 : 1;
}

void CAngeFlaechenPage::OnAdd()
{
    if (!m_pObjekt) return;
    CFlaechenVerbindung dialog(this, m_pSystem, m_pObjekt);
    std::set<std::string> oberhalb;
    for (CMRFlaeche* f : Flaechen()) oberhalb.insert(f->getName().str());
    dialog.SetOberhalb(oberhalb);
    CPropertySheetBasis* sheet = GetObjektSheet();
    if (sheet) sheet->SetUnterDialog(&dialog);
    const int ergebnis = dialog.DoModal();
    // The dialog lives on this stack frame, so the sheet must drop its pointer before the function
    // returns.
    if (sheet) sheet->SetUnterDialog(nullptr);
    if (ergebnis == IDOK && dialog.GetGewaehlt()) Verbinde(dialog.GetGewaehlt());
}

int CAngeFlaechenPage::Verbinde(CMRFlaeche* f)
{
    if (!f || !m_pObjekt || !m_pSystem) return 0;
    const UxString alt = Ziel(f);
    if (alt == m_strElementName) return 0;
    // An area without a target, or one that drains to a default target, is taken silently.
    CAbfluss* altZiel = m_pSystem->AbflussListe ? dynamic_cast<CAbfluss*>(m_pSystem->AbflussListe->find(alt)) : nullptr;
    const bool standard = !altZiel || altZiel == static_cast<CAbfluss*>(m_pSystem->pNirvana) ||
                          altZiel == static_cast<CAbfluss*>(m_pSystem->pFliessgewaesser);
    if (!standard && AfxMessageBox(IDS_ZIEL_ERSETZEN, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    // If the area already drains here in the model, connecting it merely undoes a kept removal.
    // Erasing the entry then leaves nothing to apply for this area.
    if (f->getNameZiel() == m_strElementName) m_vorgemerkt.erase(f->getName().str());
    else m_vorgemerkt[f->getName().str()] = true;
    DataChanged();
    UpdatePage();
    return 1;
}

int CAngeFlaechenPage::OnDelete()
{
    if (!m_pObjekt || !m_pSystem) return 0;
    CObjekt* o = Baum()->GetListe()->find(Baum()->GetSelectedItem().GetText());
    auto* f = dynamic_cast<CMRFlaeche*>(o);
    if (!f) return 0;
    if (AfxMessageBox(IDS_VERBINDUNG_LOESCHEN, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    // Removal always leads to the outlet, not back to a former target: an area taken from another
    // element on this page and then removed is kept as false.
    const UxString auslass = m_pSystem->pNirvana ? m_pSystem->pNirvana->getName() : UxString();
    if (f->getNameZiel() == auslass) m_vorgemerkt.erase(f->getName().str());
    else m_vorgemerkt[f->getName().str()] = false;
    DataChanged();
    UpdatePage();
    return 1;
}

void CAngeFlaechenPage::Anwenden(CObjekt* kopie, CAbfluss* element)
{
    if (!element || !m_pSystem || kopie != m_pObjekt || m_vorgemerkt.empty()) return;
    // Former targets are noted before the links change, since getAbfluss would give the new one
    // afterwards. The edited element is left out because it is updated at the end.
    std::vector<CAbfluss*> alteZiele;
    for (const auto& [name, verbinden] : m_vorgemerkt) {
        auto* f = m_pSystem->FlaecheListe ? dynamic_cast<CMRFlaeche*>(m_pSystem->FlaecheListe->find(UxString(name))) : nullptr;
        // An area no longer found under its name is skipped, and its entry is dropped with the
        // others.
        if (!f) continue;
        if (CAbfluss* alt = f->getAbfluss(); alt && alt != element) alteZiele.push_back(alt);
        if (verbinden) {
            // The name comes first, as Zuordnen takes no argument and has to find the target from
            // the area itself.
            f->setNameZiel(element->getName());
            f->Zuordnen();
        } else {
            f->setZiel(m_pSystem->pNirvana);
            f->setNameZiel(m_pSystem->pNirvana ? m_pSystem->pNirvana->getName() : UxString());
        }
        f->LoescheErgebnisseRekursiv(0);
    }
    m_vorgemerkt.clear();
    // Runs only after all areas are relinked, so the former targets are recomputed from the final
    // connections. One that lost two areas is handled twice.
    for (CAbfluss* alt : alteZiele) {
        alt->LoescheErgebnisseRekursiv(1);
        alt->BerechneVorgaenger();
    }
    element->LoescheErgebnisse();
    element->BerechneVorgaenger();
    element->BerechneVolumenEtc();
    // The model's element may carry a new name by now; Flaechen compares targets with this one.
    m_strElementName = element->getName();
}

/*
 * Edits an infiltration trench on four property pages (geometry, throttle and pipe, results,
 * preliminary design) and its storage module in a small dialog. The pages share one CRigoleBasis,
 * set through SetObjekt, and DoDataExchange moves values directly between its fields and the
 * controls, so UpdateData(true) changes the element at once. Leaving a field checks the value, and
 * many of these handlers then read the fields, recompute the element and show it again. Changed
 * input clears stored results through DataChanged. The design page computes the required volume
 * first and then derives the one size that would provide it.
 */
#include "designdialogs/RigolenPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/KleineDialoge.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/Fehler.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include "ui_RigolenDrosselPage.h"
#include "ui_RigolenErgebnisPage.h"
#include "ui_RigolenGeometriePage.h"
#include "ui_RigolenVordimPage.h"
#include "ui_SpeicherelementDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {
const char* const kF72 = "%7.2lf";
const char* const kF82 = "%8.2lf";

void Anzeigen(CDataExchange* pDX, int id, double wert, const char* format)
{
    // Works only while showing. On saving the field is not even parsed, so a derived value can
    // never flow back into the element from its rounded text.
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, id, wert, format);
}

void Name(CDataExchange* pDX, const UxString& name)
{
    // The name arrives const while the exchange works on a variable, so a local copy is shown and
    // the element's name stays untouched.
    UxString n = name;
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, 10058, n);
}

// A value shown scaled (mm for m, l/s for m³/s, % for a share), stored back unscaled.
void Skaliert(CDataExchange* pDX, int id, double& wert, double faktor, const char* format)
{
    // With factor 1000 a stored 0.15 shows as 150, and a typed 200 is stored as 0.2. The text's
    // precision is all that comes back: 0.354 with factor 100 and no decimals shows 35 and is read
    // as 0.35.
    double anzeige = wert * faktor;
    DDX_Text(pDX, id, anzeige, format);
    if (pDX->m_bSaveAndValidate) wert = anzeige / faktor;
}

void Haken(CDataExchange* pDX, int id, int& wert)
{
    // The cast gives null for a missing control as well as for one that is no check box; the flag
    // then keeps its value in both directions.
    auto* box = qobject_cast<QCheckBox*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!box) return;
    // Flags are ints in the element: reading stores exactly 0 or 1, while showing treats any
    // nonzero value as checked.
    if (pDX->m_bSaveAndValidate) wert = box->isChecked() ? 1 : 0;
    else box->setChecked(wert != 0);
}

// Rounds instead of truncating, so a product that lands just under a whole number, such as
// 999.9999, still gives 1000 and not 999.
int Millimeter(double meter) { return static_cast<int>(std::lround(meter * 1000.0)); }
} // namespace

// ---- CSpeicherelementDialog ----

CSpeicherelementDialog::CSpeicherelementDialog(CWnd* parent, int editierbar)
    : CMyDialog(IDD_SPEICHERELEMENT, parent), ui_(std::make_unique<Ui::SpeicherelementDialog>()),
      m_bEditierbar(editierbar)
{
    // The controls have to exist before SubclassDlgItem can look them up by their numbers, so
    // setupUi comes first.
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_editBreite.SubclassDlgItem(19510, this);
    m_editLaenge.SubclassDlgItem(19544, this);
    m_editSpeicherKoeff.SubclassDlgItem(19573, this);
    m_editHoehe.SubclassDlgItem(19585, this);
    // The widget is the context object of the connection, so Qt drops the lambda and its captured
    // this when the widget is destroyed.
    QObject::connect(ui_->id1, &QPushButton::clicked, GetWidget(), [this] { OnOK(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, GetWidget(), [this] { OnCancel(); });
}

CSpeicherelementDialog::~CSpeicherelementDialog() = default;

void CSpeicherelementDialog::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 19510, m_cFuellkoerper.fBreite, kF72);
    DDX_Text(pDX, 19544, m_cFuellkoerper.fLaenge, kF72);
    DDX_Text(pDX, 19585, m_cFuellkoerper.fHoehe, kF72);
    // The coefficient belongs to the product; it is shown only.
    Anzeigen(pDX, 19573, m_cFuellkoerper.fSpeicherKoeff * 100.0, "%7.0lf");
}

bool CSpeicherelementDialog::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // An editierbar of 0 turns the dialog into a mere display: all four fields are locked,
    // whatever their background colour.
    for (CMyEdit* e : {&m_editBreite, &m_editLaenge, &m_editSpeicherKoeff, &m_editHoehe})
        e->GetWidget()->setEnabled(m_bEditierbar != 0);
    m_editLaenge.SetBkColor(RGB(220, 220, 219));
    m_editSpeicherKoeff.SetBkColor(RGB(220, 220, 219));
    // Shows m_cFuellkoerper, which the caller has to fill before DoModal.
    UpdateData(false);
    return true;
}

void CSpeicherelementDialog::OnOK()
{
    // Sizes that are no numbers keep the dialog open.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

// ---- CRigolenGeometriePage ----

CRigolenGeometriePage::CRigolenGeometriePage()
    : CMyPropertyPage(IDD_RIGOLEN_GEOMETRIE), ui_(std::make_unique<Ui::RigolenGeometriePage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_comboSptyp.SubclassDlgItem(19625, this);
    // These are the six fields that DoDataExchange reads back into the element; the derived depth,
    // area and volumes are shown only and need no change notice.
    for (int id : {19510, 19573, 19585, 19544, 19598, 19594}) MeldeAenderungen(id);
    OnKillFocus(19544, [this] { OnKillfocusLaenge(); });
    OnKillFocus(19510, [this] { OnKillfocusBreite(); });
    OnKillFocus(19585, [this] { OnKillfocusTiefe(); });
    OnKillFocus(19598, [this] { OnKillfocusUeberdeckung(); });
    OnKillFocus(19573, [this] { OnKillfocusSk(); });
    OnKillFocus(19594, [this] { OnKillfocusAnzspelemente(); });
    // The activated signal comes only from a choice by the user, so filling the list or setting
    // the selection in code does not run the handler.
    QObject::connect(ui_->id19625, qOverload<int>(&QComboBox::activated), GetWidget(),
                     [this] { OnSelchangeComboSptyp(); });
    QObject::connect(ui_->id19626, &QPushButton::clicked, GetWidget(), [this] { OnButtonSpelement(); });
}

CRigolenGeometriePage::~CRigolenGeometriePage() = default;

// An object of another type, or null, leaves m_pRigole null. The methods below test for that
// before they touch the element.
void CRigolenGeometriePage::SetObjekt(CObjekt* objekt) { m_pRigole = dynamic_cast<CRigoleBasis*>(objekt); }

void CRigolenGeometriePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // Without an element there is nothing to bind the fields to, so they are left as they are.
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    Name(pDX, r.getName());
    DDX_Text(pDX, 19544, r.fLaenge, kF72);
    DDX_Text(pDX, 19510, r.fBreite, kF72);
    DDX_Text(pDX, 19585, r.fTiefe, kF72);
    DDX_Text(pDX, 19598, r.fUeberdeckung, kF72);
    // The bottom depth follows from ground level, cover and height.
    Anzeigen(pDX, 19575, r.fGOKSohle, kF72);
    DDX_Text(pDX, 19594, r.iAnzahlModule, "%4d");
    // Shown as a whole percentage, so a coefficient with finer digits is rounded as soon as the
    // fields are read back.
    Skaliert(pDX, 19573, r.fSpeicherKoeff, 100.0, "%7.0lf");
    Anzeigen(pDX, 19536, r.fGrundflaeche, kF82);
    Anzeigen(pDX, 19580, r.fSpeicherVolumen, kF82);
    Anzeigen(pDX, 19603, r.fAusbauVolumen, kF82);
}

bool CRigolenGeometriePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // The entries go in by table index because the list position is used as the fill's index, both
    // in SetCurSel and when a choice is handed to SetFuellkoerper. Sorting or filtering the list
    // would break that link.
    m_comboSptyp.ResetContent();
    for (int i = 0; i < CRigoleBasis::iAnzahlFuellkoerper; ++i)
        m_comboSptyp.AddString(CRigoleBasis::FuellkoerperTyp(i).sName);
    UpdatePage();
    return true;
}

bool CRigolenGeometriePage::OnSetActive()
{
    if (m_pRigole) {
        m_iFuellAlt = m_pRigole->iFuellkoerper;
        // Recomputed from the element, not from the fields: they still hold this page's last
        // visit (a size another page changed since would be taken back), and reading what they
        // show would round the sizes. The activation shows the result.
        m_pRigole->BerechneVolumenEtc();
        m_pRigole->KennlinienAufbauen();
    }
    return CMyPropertyPage::OnSetActive();
}

void CRigolenGeometriePage::UpdatePage()
{
    // The selection is set here by hand because the fill type is not part of DoDataExchange.
    if (m_pRigole) m_comboSptyp.SetCurSel(m_pRigole->iFuellkoerper);
    ToggleInputData();
    UpdateData(false);
}

void CRigolenGeometriePage::ToggleInputData()
{
    // Module fills open the details button and the module count and lock the coefficient, which
    // belongs to the product; a loose fill does the reverse. Without an element the fields are set
    // as for a loose fill.
    const bool module = m_pRigole && m_pRigole->GetFuellkoerper().iArt != FUELLKOERPER_SCHUETTUNG;
    EnableDlgItem(19626, module);
    EnableDlgItem(19594, module);
    EnableDlgItem(19573, !module);
}

void CRigolenGeometriePage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    // Stored results were computed with the old sizes and must not outlive a change of input.
    if (m_pRigole) m_pRigole->LoescheErgebnisse();
}

void CRigolenGeometriePage::BerechneVolumenEtc()
{
    // The fields are read before anything is computed. A size changed on the element beforehand is
    // therefore overwritten by its field unless the field shows the new value too.
    UpdateData(true);
    // The fill record is the element's own (module sizes from "Details..." included); it is
    // taken from the table only when another fill is chosen.
    if (m_pRigole) {
        m_pRigole->BerechneVolumenEtc();
        m_pRigole->KennlinienAufbauen();
    }
    UpdateData(false);
}

void CRigolenGeometriePage::OnSelchangeComboSptyp()
{
    if (!m_pRigole) return;
    // Sizes still standing in the fields are taken over before the fill changes.
    UpdateData(true);
    m_iFuellAlt = m_pRigole->iFuellkoerper;
    const int neu = m_comboSptyp.GetCurSel();
    // Choosing the current entry again must not reach SetFuellkoerper, which would replace module
    // sizes entered in the details dialog by those of the table. A position below 0 means that
    // nothing is selected.
    if (neu >= 0 && neu != m_iFuellAlt) {
        m_pRigole->SetFuellkoerper(neu);
        ToggleInputData();
        BerechneVolumenEtc();
    }
    DataChanged();
}

int CRigolenGeometriePage::ZeigeSpeicherelement(CSpeicherelementDialog& dialog)
{
    // When m_fnSpeicherelement is set it takes the place of the modal call, and its return value
    // is judged like that of DoModal: only IDOK takes the sizes over.
    return m_fnSpeicherelement ? m_fnSpeicherelement(dialog) : dialog.DoModal();
}

void CRigolenGeometriePage::OnButtonSpelement()
{
    if (!m_pRigole) return;
    CSpeicherelementDialog dialog(this, 1);
    // The dialog edits its own copy of the record, so cancelling leaves the element unchanged.
    dialog.m_cFuellkoerper = m_pRigole->GetFuellkoerper();
    if (ZeigeSpeicherelement(dialog) != IDOK) return;
    // The sizes stay with this element; the fill table is every trench's and stays as it is.
    m_pRigole->Fuellkoerper() = dialog.m_cFuellkoerper;
    BerechneVolumenEtc();
    DataChanged();
}

void CRigolenGeometriePage::OnKillfocusLaenge()
{
    if (!m_pRigole) return;
    vordim::PruefeFeld(*this, 19544, m_pRigole->fLaenge, 0.0, 99999.0, 0.0, 9999.0);
    // Runs after the field check, on the length the element holds by then, whether the entry was
    // taken or refused.
    m_pRigole->CheckLaenge(0);
    BerechneVolumenEtc();
}

void CRigolenGeometriePage::OnKillfocusBreite()
{
    if (!m_pRigole) return;
    vordim::PruefeFeld(*this, 19510, m_pRigole->fBreite, vordim::kUeberNull, 99999.0, 0.0, 9999.0);
    m_pRigole->CheckBreite(0);
    BerechneVolumenEtc();
}

void CRigolenGeometriePage::OnKillfocusTiefe()
{
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    vordim::PruefeFeld(*this, 19585, r.fTiefe, vordim::kUeberNull, 9999.0, 0.0, 10.0);
    // The body stores up to its top.
    r.fUeberlaufhoehe = r.fTiefe;
    // Bottom level is ground level less cover and height: with ground at 100.00, a height of 1.50
    // and a cover of 0.80 it lies at 97.70. OnKillfocusUeberdeckung uses the same relation, and
    // both have to stay alike.
    r.fSohlhoehe = r.fGOK - r.fTiefe - r.fUeberdeckung;
    r.CheckTiefe(0);
    BerechneVolumenEtc();
}

void CRigolenGeometriePage::OnKillfocusUeberdeckung()
{
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    vordim::PruefeFeld(*this, 19598, r.fUeberdeckung, 0.0, 9999.0, 0.0, 4.0);
    r.fSohlhoehe = r.fGOK - r.fUeberdeckung - r.fTiefe;
    // Comes after fSohlhoehe because it is derived from it. With ground at 100.00 and the bottom
    // at 97.70 the bottom depth is 2.30, which is cover plus height.
    r.fGOKSohle = r.fGOK - r.fSohlhoehe;
    BerechneVolumenEtc();
}

void CRigolenGeometriePage::OnKillfocusSk()
{
    if (!m_pRigole) return;
    // The limits apply to the percentage the user sees, so a scaled copy is checked and written
    // back only when accepted: 40 becomes 0.4.
    double prozent = m_pRigole->fSpeicherKoeff * 100.0;
    if (vordim::PruefeFeld(*this, 19573, prozent, 0.0, 100.0, 25.0, 50.0, "%7.0lf"))
        m_pRigole->fSpeicherKoeff = prozent * 0.01;
    BerechneVolumenEtc();
}

void CRigolenGeometriePage::OnKillfocusAnzspelemente()
{
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    const int alt = r.iAnzahlModule;
    // A copy is checked because the new count may still be refused below; the element's own count
    // stays as it was until then.
    int n = alt;
    if (!vordim::PruefeFeld(*this, 19594, n, 0, 999, 0, 50, "%4d")) return;
    // The modules fill the trench's section whole: the count is taken as the length that many
    // make at this width and height, or refused where they cannot fill it.
    const CRigolenFuellkoerper& f = r.GetFuellkoerper();
    // The number of modules in one cross-section of the trench. It is used as a divisor, so the
    // block below runs only when it is above 0.
    const int querschnitt = r.ModuleImQuerschnitt();
    if (n != alt && querschnitt > 0) {
        if (n % querschnitt != 0) {
            // Integer division gives the nearest full count below. With 6 modules per section and
            // 20 entered, 20 / 6 * 6 is 18, and the message names 18 and 24 as the counts that
            // fit.
            const int unten = n / querschnitt * querschnitt;
            vordim::Ablehnen(*this, 19594,
                             CBecken::MeldungMit(IDS_MODULE_FUELLEN_NICHT,
                                                 {knoten::Zahl("%.0f", n), knoten::Zahl("%.0f", querschnitt),
                                                  knoten::Zahl("%.0f", unten), knoten::Zahl("%.0f", unten + querschnitt)}),
                             alt);
            return;
        }
        // The fields still hold what the page showed: the length is written after reading them.
        UpdateData(true);
        // The division leaves no remainder after the check above: 24 modules at 6 per section make
        // 4 rows, and with modules 0.80 long the trench becomes 3.20 long.
        r.fLaenge = n / querschnitt * f.fLaenge;
        r.CheckLaenge(0);
        // Calls the element directly and not this page's BerechneVolumenEtc, which would first
        // read the old length from its field and undo the new one.
        r.BerechneVolumenEtc();
        r.KennlinienAufbauen();
        UpdateData(false);
        DataChanged();
        return;
    }
    // Reached with an unchanged count or when no module fits the cross-section; the length is then
    // not derived from the count.
    BerechneVolumenEtc();
}

// ---- CRigolenDrosselPage ----

CRigolenDrosselPage::CRigolenDrosselPage()
    : CMyPropertyPage(IDD_RIGOLEN_DROSSEL), ui_(std::make_unique<Ui::RigolenDrosselPage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_comboDN.SubclassDlgItem(19518, this);
    m_comboSchachtDN.SubclassDlgItem(19520, this);
    for (int id : {19557, 19525, 19505, 19570, 19523, 19524, 19506}) MeldeAenderungen(id);
    // The text also changes when UpdatePage refills the boxes. Only a change made while the box
    // has the focus counts as input, otherwise showing the page would clear the element's results.
    for (QComboBox* box : {ui_->id19518, ui_->id19520})
        QObject::connect(box, &QComboBox::editTextChanged, GetWidget(), [this, box] {
            if (box->hasFocus()) DataChanged();
        });
    QObject::connect(ui_->id19520, qOverload<int>(&QComboBox::activated), GetWidget(), [this] { DataChanged(); });
    // A chosen nominal diameter brings further pipe data with it and needs its own handler; the
    // shaft diameter above only reports the change.
    QObject::connect(ui_->id19518, qOverload<int>(&QComboBox::activated), GetWidget(),
                     [this] { OnSelchangeComboDn(); });
    OnKillFocus(19518, [this] { OnKillfocusComboDn(); });
    OnKillFocus(19520, [this] { OnKillfocusComboSchachtdurchmesser(); });
    OnKillFocus(19557, [this] { OnKillfocusQdrossel(); });
    OnKillFocus(19525, [this] { OnKillfocusDrosselspende(); });
    OnKillFocus(19505, [this] { OnKillfocusAnzahlschaechte(); });
    OnKillFocus(19506, [this] { OnKillfocusAnzahlstraenge(); });
    OnKillFocus(19523, [this] { OnKillfocusDnAussen(); });
    OnKillFocus(19524, [this] { OnKillfocusDnInnen(); });
    OnKillFocus(19570, [this] { OnKillfocusSchachthoehe(); });
    QObject::connect(ui_->id19513, &QCheckBox::clicked, GetWidget(), [this] { OnCheckDrosAuto(); });
    QObject::connect(ui_->id19516, &QCheckBox::clicked, GetWidget(), [this] { OnCheckSchachtvolumen(); });
    // Said in the throttle's group where an element without an outlet has none.
    CString ohne;
    ohne.LoadString(1901925);
    // The group box is the label's Qt parent and deletes it, so m_pOhneDrossel does not own it. It
    // stays hidden until DrosselFelder decides.
    m_pOhneDrossel = new QLabel(ToQString(ohne), ui_->gruppe20);
    m_pOhneDrossel->setObjectName(QStringLiteral("ohneDrossel"));
    m_pOhneDrossel->setWordWrap(true);
    m_pOhneDrossel->hide();
    ui_->g21->addWidget(m_pOhneDrossel, 3, 0, 1, 4);
}

CRigolenDrosselPage::~CRigolenDrosselPage() = default;

void CRigolenDrosselPage::SetObjekt(CObjekt* objekt) { m_pRigole = dynamic_cast<CRigoleBasis*>(objekt); }

void CRigolenDrosselPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    Name(pDX, r.getName());
    DDX_CBString(pDX, 19518, r.iDN, "%5d");
    DDX_Text(pDX, 19506, r.iAnzahlStraenge, "%5d");
    Skaliert(pDX, 19524, r.fDNInnen, 1000.0, "%7.0lf");
    Skaliert(pDX, 19523, r.fDNAussen, 1000.0, "%7.0lf");
    // Follows the two diameters because on saving it needs both new values. An outer diameter of
    // 0.40 and an inner one of 0.38 give a wall of 0.01.
    r.fWandstaerke = (r.fDNAussen - r.fDNInnen) * 0.5;
    Haken(pDX, 19516, r.bSchaechteZaehlen);
    DDX_Text(pDX, 19570, r.fSchachtHoehe, kF72);
    DDX_Text(pDX, 19505, r.iAnzahlSchaechte, "%5d");
    // The box works in whole millimetres through a local value. It is written back only on saving,
    // so showing a diameter with finer digits does not round the stored one.
    int schacht = Millimeter(r.fSchachtDurchmesser);
    DDX_CBString(pDX, 19520, schacht, "%5d");
    if (pDX->m_bSaveAndValidate) r.fSchachtDurchmesser = schacht * 0.001;
    Haken(pDX, 19513, r.bGebietsDrosselAuto);
    Skaliert(pDX, 19525, r.fGebietsDrossel, 1000.0, kF72);
    Skaliert(pDX, 19557, r.fMaxQDrossel, 1000.0, kF72);
}

bool CRigolenDrosselPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    UpdatePage();
    return true;
}

bool CRigolenDrosselPage::OnSetActive()
{
    if (m_pRigole) {
        // Storage modules carry no pipe and no shafts.
        const bool module = m_pRigole->iFuellkoerper == FUELLKOERPER_SPEICHERELEMENT;
        // The element itself is changed here, before the base class activates the page, so that
        // the fields show the zeroed values.
        if (module) {
            m_pRigole->iAnzahlStraenge = 0;
            m_pRigole->bSchaechteZaehlen = 0;
        }
        // Set in both directions on every activation, since the fill may have been changed on the
        // geometry page from modules to gravel or back.
        for (int id : {19516, 19505, 19570, 19520, 19524, 19523, 19518, 19506}) EnableDlgItem(id, !module);
    }
    return CMyPropertyPage::OnSetActive();
}

void CRigolenDrosselPage::DurchmesserFest()
{
    // The diameters of a standard pipe can be read but not typed over. Read-only is separate from
    // the enabled state set in OnSetActive, so neither setting undoes the other.
    const bool fest = m_pRigole && m_pRigole->bStandardRohr;
    for (int id : {19524, 19523})
        if (auto* e = qobject_cast<QLineEdit*>(GetDlgItem(id))) e->setReadOnly(fest);
}

void CRigolenDrosselPage::DrosselFelder()
{
    // Expects an element; both callers test m_pRigole first. With an outlet exactly one of the two
    // values is open: the throttle flow when the automatic is off, the rate per area when it is
    // on. Without an outlet both are locked, as is the check box, and the note appears.
    const bool drossel = m_pRigole->HatDrossel();
    EnableDlgItem(19513, drossel);
    EnableDlgItem(19557, drossel && m_pRigole->bGebietsDrosselAuto == 0);
    EnableDlgItem(19525, drossel && m_pRigole->bGebietsDrosselAuto != 0);
    m_pOhneDrossel->setVisible(!drossel);
}

void CRigolenDrosselPage::UpdatePage()
{
    if (!m_pRigole) {
        UpdateData(false);
        return;
    }
    CRigoleBasis& r = *m_pRigole;
    DrosselFelder();
    m_comboDN.ResetContent();
    for (int dn : CRigoleBasis::iDNFeld) m_comboDN.AddValue(dn, "%5d");
    // The element's own diameter is added after the standard ones, so a value outside that list
    // has an entry as well.
    m_comboDN.AddValue(r.iDN, "%5d");
    DurchmesserFest();
    m_comboSchachtDN.ResetContent();
    for (int dn : CRigoleBasis::iSchachtDNFeld) m_comboSchachtDN.AddValue(dn, "%5d");
    m_comboSchachtDN.AddValue(Millimeter(r.fSchachtDurchmesser), "%5d");
    // Comes last because refilling the boxes discards their text; the exchange puts the element's
    // values back.
    UpdateData(false);
}

void CRigolenDrosselPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pRigole) m_pRigole->LoescheErgebnisseRekursiv(0);
}

void CRigolenDrosselPage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pRigole) {
        m_pRigole->BerechneVolumenEtc();
        m_pRigole->KennlinienAufbauen();
    }
    UpdateData(false);
}

void CRigolenDrosselPage::OnCheckDrosAuto()
{
    if (!m_pRigole) return;
    // The check box has to reach the element first, as DrosselFelder and the test below go by
    // bGebietsDrosselAuto.
    UpdateData(true);
    DrosselFelder();
    if (m_pRigole->bGebietsDrosselAuto) {
        // In automatic mode the throttle flow cannot be typed, so it is computed at once and then
        // shown in its locked field.
        m_pRigole->BerechneMaxDrossel();
        UpdateData(false);
    }
    DataChanged();
}

void CRigolenDrosselPage::OnCheckSchachtvolumen()
{
    // No test for an element is needed, because DoDataExchange and DataChanged make it themselves.
    UpdateData(true);
    UpdateData(false);
    DataChanged();
}

void CRigolenDrosselPage::OnKillfocusQdrossel()
{
    if (!m_pRigole) return;
    // Checked in the unit shown, so the limits are in l/s: a stored 0.012 is checked as 12, and an
    // accepted 15 is stored as 0.015.
    double ls = m_pRigole->fMaxQDrossel * 1000.0;
    if (vordim::PruefeFeld(*this, 19557, ls, 0.0, 9999.0, 0.0, 999.0)) m_pRigole->fMaxQDrossel = ls * 0.001;
    BerechneVolumenEtc();
}

void CRigolenDrosselPage::OnKillfocusDrosselspende()
{
    if (!m_pRigole) return;
    double spende = m_pRigole->fGebietsDrossel * 1000.0;
    if (vordim::PruefeFeld(*this, 19525, spende, 0.0, 9999.0, 0.0, 999.0)) m_pRigole->fGebietsDrossel = spende * 0.001;
    BerechneVolumenEtc();
}

void CRigolenDrosselPage::OnKillfocusAnzahlschaechte()
{
    // The count is shown as it is stored, so the check can work on the element's own field without
    // a scaled copy.
    if (m_pRigole) vordim::PruefeFeld(*this, 19505, m_pRigole->iAnzahlSchaechte, 0, 999, 0, 5);
}

void CRigolenDrosselPage::OnKillfocusAnzahlstraenge()
{
    if (m_pRigole) vordim::PruefeFeld(*this, 19506, m_pRigole->iAnzahlStraenge, 0, 999, 0, 5);
}

void CRigolenDrosselPage::OnKillfocusDnAussen()
{
    if (!m_pRigole) return;
    double mm = m_pRigole->fDNAussen * 1000.0;
    if (vordim::PruefeFeld(*this, 19523, mm, 0.0, 9999.0, 100.0, 1500.0, "%7.0lf")) m_pRigole->fDNAussen = mm * 0.001;
    // Recomputed even after a refused entry, from the outer diameter the element then holds, so
    // the wall always matches the two diameters.
    m_pRigole->fWandstaerke = (m_pRigole->fDNAussen - m_pRigole->fDNInnen) * 0.5;
    // The outside of the pipe has to fit into the trench, so width and height are checked again.
    // OnKillfocusDnInnen goes without this, since the inner diameter changes only the wall.
    m_pRigole->CheckBreite(0);
    m_pRigole->CheckTiefe(0);
}

void CRigolenDrosselPage::OnKillfocusDnInnen()
{
    if (!m_pRigole) return;
    double mm = m_pRigole->fDNInnen * 1000.0;
    if (vordim::PruefeFeld(*this, 19524, mm, 0.0, 9999.0, 100.0, 1500.0, "%7.0lf")) m_pRigole->fDNInnen = mm * 0.001;
    m_pRigole->fWandstaerke = (m_pRigole->fDNAussen - m_pRigole->fDNInnen) * 0.5;
}

void CRigolenDrosselPage::OnKillfocusSchachthoehe()
{
    // Distribution shafts work between 1 and 2.5 m; nothing else is taken.
    if (m_pRigole) vordim::PruefeFeld(*this, 19570, m_pRigole->fSchachtHoehe, 1.0, 2.5, 0.0, 999.0);
}

void CRigolenDrosselPage::OnSelchangeComboDn()
{
    if (!m_pRigole) return;
    const int i = m_comboDN.GetCurSel();
    // The exchange reads the box's text and not its selection, so the chosen entry is written into
    // the text before UpdateData(true) reads it.
    if (i >= 0) m_comboDN.SetWindowText(m_comboDN.GetLBText(i));
    UpdateData(true);
    CRigoleBasis& r = *m_pRigole;
    // A diameter without any pipe run would have no effect, so choosing one on an element with 0
    // runs gives it the first; an existing number is kept.
    if (r.iDN > 0 && r.iAnzahlStraenge == 0) r.iAnzahlStraenge = 1;
    r.setDurchmesser(r.iDN);
    r.CheckBreite(0);
    r.CheckTiefe(0);
    // Comes after setDurchmesser so that the lock on the diameter fields matches the newly chosen
    // pipe.
    DurchmesserFest();
    DataChanged();
    UpdateData(false);
}

void CRigolenDrosselPage::OnKillfocusComboDn()
{
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    // Kept because the check below writes straight into iDN; only the comparison tells a new
    // diameter from a mere pass through the box.
    const int vorher = r.iDN;
    vordim::PruefeFeld(*this, 19518, r.iDN, 0, 1200, 0, 9999);
    m_comboDN.AddValue(r.iDN, "%5d");
    // Passing through the box keeps diameters typed over the nominal one's.
    if (r.iDN != vorher) r.setDurchmesser(r.iDN);
    DurchmesserFest();
    UpdateData(false);
}

void CRigolenDrosselPage::OnKillfocusComboSchachtdurchmesser()
{
    if (!m_pRigole) return;
    int mm = Millimeter(m_pRigole->fSchachtDurchmesser);
    if (vordim::PruefeFeld(*this, 19520, mm, 0, 5000, 0, 5000)) m_pRigole->fSchachtDurchmesser = mm * 0.001;
    // Uses the element's value and not mm, so after a refused entry the list receives the diameter
    // that still applies.
    m_comboSchachtDN.AddValue(Millimeter(m_pRigole->fSchachtDurchmesser), "%5d");
}

// ---- Results ----

void RigolenErgebnisse(CMyPropertyPage& seite, CDataExchange* pDX, CRigoleBasis& r, double flaecheHa)
{
    // The results are output only, so there is nothing to read back when the fields are saved.
    if (pDX->m_bSaveAndValidate) return;
    Name(pDX, r.getName());
    // Judged with the areas as the sheet links them, as its design page designs.
    bool aktuell = false;
    // The lambda fills aktuell by reference, and the value is used right below. It starts as
    // false, so without a confirmed current design the dashes are shown.
    vordim::ImBlatt(seite, [&] { aktuell = r.EntwurfsStand() == CBecken::EEntwurf::Aktuell; });
    // Used for values that come out of a design run: they appear only while that design matches
    // the element, otherwise a dash stands in the field. Volumes and areas that follow from the
    // geometry alone are shown regardless.
    auto entwurf = [&](int id, double wert, const char* format) {
        if (aktuell) {
            Anzeigen(pDX, id, wert, format);
            return;
        }
        UxString strich("–");
        DDX_Text(pDX, id, strich);
    };
    const char* f71 = "%7.1lf";
    Anzeigen(pDX, 19508, r.fAusbauVolumen, f71);
    entwurf(19580, r.fVolumenBem, f71);
    Anzeigen(pDX, 19536, r.fGrundflaeche, f71);
    Anzeigen(pDX, 19529, r.fErsatzSpeicherKoeff * 100.0, f71);
    // Design volume per hectare of connected area: 120 m³ on 0.5 ha give 240. An area of 0 shows 0
    // instead of dividing by it.
    entwurf(19579, flaecheHa > 0.0 ? r.fVolumenBem / flaecheHa : 0.0, kF72);
    // Base area as a percentage of the connected area. A hectare has 10000 m², so m² per ha times
    // 0.01 is the percentage: 50 m² on 0.5 ha are 100 per ha, or 1 %.
    Anzeigen(pDX, 19578, flaecheHa > 0.0 ? r.fGrundflaeche / flaecheHa * 0.01 : 0.0, f71);
    entwurf(10077, r.fRegenspendeMass, f71);
    entwurf(19566, r.fDauerMass, f71);
    // Stored in seconds and shown in hours: 5400 appears as 1.5.
    entwurf(19526, r.fEntleerungszeit / 3600.0, f71);
}

CRigolenErgebnisPage::CRigolenErgebnisPage()
    : CMyPropertyPage(IDD_RIGOLEN_ERGEBNIS), ui_(std::make_unique<Ui::RigolenErgebnisPage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
}

CRigolenErgebnisPage::~CRigolenErgebnisPage() = default;

void CRigolenErgebnisPage::SetObjekt(CObjekt* objekt) { m_pRigole = dynamic_cast<CRigoleBasis*>(objekt); }

void CRigolenErgebnisPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (m_pRigole) RigolenErgebnisse(*this, pDX, *m_pRigole, vordim::AngeschlosseneFlaeche(*this, *m_pRigole));
}

// ---- CRigolenVordimPage ----

CRigolenVordimPage::CRigolenVordimPage()
    : CMyPropertyPage(IDD_RIGOLEN_VORDIM), ui_(std::make_unique<Ui::RigolenVordimPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_editVorhWert.SubclassDlgItem(19617, this);
    m_editErfWert.SubclassDlgItem(19618, this);
    m_editVorhVolumen.SubclassDlgItem(19608, this);
    m_editErfVolumen.SubclassDlgItem(19605, this);
    for (int id : {19548, 19534}) MeldeAenderungen(id);
    OnKillFocus(19548, [this] { OnKillfocusN(); });
    OnKillFocus(19534, [this] { OnKillfocusFz(); });
    // The numbers 0, 1 and 2 stand for length, width and height. The same order is used by the
    // radio exchange, by the array in WertAnpassen and by the switch in OnAnpassen, so it can only
    // be changed in all of them together.
    QObject::connect(ui_->id10074, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(0); });
    QObject::connect(ui_->id10073, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(1); });
    QObject::connect(ui_->id10075, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(2); });
    QObject::connect(ui_->id19504, &QPushButton::clicked, GetWidget(), [this] { OnAnpassen(); });
    QObject::connect(ui_->id15557, &QPushButton::clicked, GetWidget(), [this] { OnEStauGraf(); });
}

CRigolenVordimPage::~CRigolenVordimPage() = default;

void CRigolenVordimPage::SetObjekt(CObjekt* objekt) { m_pRigole = dynamic_cast<CRigoleBasis*>(objekt); }

void CRigolenVordimPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // Stands before the element test because the choice belongs to the page and not to the trench.
    vordim::DDX_Radio(pDX, {10074, 10073, 10075}, m_iRadio);
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    Name(pDX, r.getName());
    DDX_Text(pDX, 19548, r.fNBem, kF72);
    Anzeigen(pDX, 19617, m_fVorhanden, kF82);
    // The only size on this page that can be typed: the proposal may be overwritten before
    // OnAnpassen applies it. The existing value above is shown only.
    DDX_Text(pDX, 19618, m_fErforderlich, kF82);
    Anzeigen(pDX, 19605, r.fVolumenErf, kF82);
    Anzeigen(pDX, 19608, r.fSpeicherVolumen, kF82);
    DDX_Text(pDX, 19534, r.fFZ, kF72);
    Anzeigen(pDX, 19588, r.fDauerMass, "%8.0lf");
    Anzeigen(pDX, 19583, r.fEntleerungszeit / 3600.0, "%8.1lf");
}

bool CRigolenVordimPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // Each new dialog starts with the length as the size to adapt; both members have to agree,
    // since one drives the buttons and the other the calculation.
    m_iRadio = 0;
    m_iDimension = 0;
    return true;
}

int CRigolenVordimPage::ZeigeWarnung(CWarnungTarvelo& dialog) { return dialog.DoModal(); }

int CRigolenVordimPage::ZeigeGrafik(CStatistikGrafikDialog& dialog) { return dialog.DoModal(); }

void CRigolenVordimPage::Vordimensionieren(bool nurEinmal)
{
    // Expects an element, which both callers have tested. The error is caught inside the lambda,
    // so it does not pass through ImBlatt, and the page carries on with whatever the element then
    // holds.
    vordim::ImBlatt(*this, [&] {
        try {
            m_pRigole->Vordimensionierung();
        } catch (CFehler& fehler) {
            // With nurEinmal set, a failure is reported only while m_bWarnung is still set. The
            // return leaves just the lambda.
            if (nurEinmal && !m_bWarnung) return;
            CWarnungTarvelo warnung(this, fehler.getText());
            ZeigeWarnung(warnung);
            // After one report, repeated adapting stays quiet until UpdatePage sets the flag
            // again. A call with nurEinmal false always reports and leaves the flag alone.
            if (nurEinmal) m_bWarnung = 0;
        }
    });
}

void CRigolenVordimPage::UpdatePage()
{
    m_bPageUpdated = 1;
    if (!m_pRigole) {
        UpdateData(false);
        return;
    }
    m_bWarnung = 1;
    // Has to run before WertAnpassen, which derives the proposed size from the required volume
    // found here.
    Vordimensionieren(false);
    WertAnpassen(m_iDimension);
}

void CRigolenVordimPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    // Only the results of the preliminary design are dropped here, not those cleared by the
    // geometry and throttle pages.
    if (m_pRigole) m_pRigole->LoescheErgebnisseVorDim();
}

void CRigolenVordimPage::WertAnpassen(int which)
{
    // Remembered even without an element, so UpdatePage and OnAnpassen later work on the size
    // chosen last.
    m_iDimension = which;
    if (m_pRigole) {
        CRigoleBasis& r = *m_pRigole;
        if (which >= 0 && which <= 2) {
            const double werte[] = {r.fLaenge, r.fBreite, r.fTiefe};
            m_fVorhanden = werte[which];
            // Without a required volume there is nothing to solve for, and the proposal starts
            // from 0.
            m_fErforderlich = r.fVolumenErf > 0.0 ? r.WertAnpassen(which) : 0.0;
            m_fErforderlich = vordim::WasAnpassenSetzt(*this, m_fErforderlich, &r, which);
            m_iRadio = which;
        }
        // Only storage modules are counted; a gravel fill's record may carry sizes too.
        const CRigolenFuellkoerper& f = r.GetFuellkoerper();
        r.iAnzahlModule = f.iArt == FUELLKOERPER_MODUL
                              ? vordim::ModulAnzahl(r.fBreite, r.fLaenge, r.fTiefe, f.fBreite, f.fLaenge, f.fHoehe)
                              : 0;
    }
    SetColor();
    UpdateData(false);
}

void CRigolenVordimPage::SetColor()
{
    if (!m_pRigole) return;
    vordim::Faerbe(&m_editVorhWert, &m_editErfWert, &m_editVorhVolumen, &m_editErfVolumen, m_fVorhanden,
                   m_fErforderlich, m_pRigole->fSpeicherVolumen, m_pRigole->fVolumenErf);
    // No required volume means there is no valid design, so all four fields turn red, whatever the
    // comparison above has chosen.
    if (m_pRigole->fVolumenErf <= 0.0)
        vordim::FaerbeRot({&m_editErfVolumen, &m_editVorhVolumen, &m_editVorhWert, &m_editErfWert});
}

void CRigolenVordimPage::OnAnpassen()
{
    if (!m_pRigole) return;
    CRigoleBasis& r = *m_pRigole;
    // Saved before UpdateData(true) puts the field's content into m_fErforderlich. The comparison
    // of the two further down tells an untouched proposal from a typed value.
    const double berechnet = m_fErforderlich;
    UpdateData(true);
    bool geschrieben = false;
    switch (m_iDimension) {
    case 0: geschrieben = vordim::Anpassen(m_fErforderlich, r.fLaenge); break;
    case 1: geschrieben = vordim::Anpassen(m_fErforderlich, r.fBreite); break;
    // The overflow height is handed over along with the height because the trench stores up to its
    // top, as in OnKillfocusTiefe.
    case 2: geschrieben = vordim::AnpassenTiefe(m_fErforderlich, r.fTiefe, r.fUeberlaufhoehe); break;
    default: break;
    }
    if (geschrieben) m_fVorhanden = m_fErforderlich;
    // The volumes have to follow the new size before the design is repeated on it.
    r.BerechneVolumenEtc();
    // The storage search holds the other sizes, so the page's value is adapted until the size
    // repeats, as "Alle Elemente anpassen" does; a value the user typed stands as typed.
    if (geschrieben && vordim::Berechnet(m_fErforderlich, berechnet))
        vordim::ImBlatt(*this, [this] { CTarveloObjekt::StabilerEntwurf(m_pRigole, 0, m_iDimension); });
    Vordimensionieren(true);
    // Derives the proposal, the module count and the colours anew from the design just repeated.
    WertAnpassen(m_iDimension);
    // Calls the base class on purpose: this page's own DataChanged would clear the design results
    // that were computed just above.
    CMyPropertyPage::DataChanged();
    UpdateData(false);
}

void CRigolenVordimPage::OnKillfocusN()
{
    if (!m_pRigole) return;
    // The required volume depends on this frequency, so a value taken over repeats the whole
    // design through UpdatePage, which also allows the failure warning again.
    if (vordim::NimmHaeufigkeit(*this, 19548, m_pRigole->fNBem)) UpdatePage();
}

void CRigolenVordimPage::OnKillfocusFz()
{
    if (!m_pRigole) return;
    if (vordim::NimmZuschlag(*this, 19534, m_pRigole->fFZ)) UpdatePage();
}

void CRigolenVordimPage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pRigole) {
        m_pRigole->BerechneVolumenEtc();
        m_pRigole->KennlinienAufbauen();
    }
    UpdateData(false);
}

int CRigolenVordimPage::CheckPage()
{
    if (!m_pRigole) return 1;
    const CRigoleBasis& r = *m_pRigole;
    // The question comes up only for trenches without counted modules; WertAnpassen sets the count
    // to 0 for other fills. The message box stands last in the condition, so it opens only on a
    // clear deviation, and only a No returns 0.
    if (r.iAnzahlModule < 1 && vordim::WeichtDeutlichAb(r.fSpeicherVolumen, r.fVolumenErf) &&
        AfxMessageBox(IDS_VOLUMEN_RIGOLE_ABWEICHUNG, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return 0;
    return 1;
}

bool CRigolenVordimPage::OnWizardFinish()
{
    // Takes over what still stands in the fields before the base class finishes the wizard.
    UpdateData(true);
    return CMyPropertyPage::OnWizardFinish();
}

void CRigolenVordimPage::OnEStauGraf()
{
    if (!m_pRigole) return;
    vordim::SEinstauDaten daten;
    vordim::ImBlatt(*this, [&] {
        // The three arrays are filled in parallel, and kDiagrammPunkte is passed as the limit they
        // have to hold; the returned count is kept in daten.n for the chart.
        daten.n = m_pRigole->EStauVerh(daten.dauern.data(), daten.volumen.data(), daten.spenden.data(),
                                       vordim::kDiagrammPunkte);
    });
    // The chart is opened through ZeigeGrafik, so that method remains the one place on this page
    // where the chart dialog is run.
    vordim::ZeigeEinstauGrafik(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

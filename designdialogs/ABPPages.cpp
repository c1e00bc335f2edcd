/*
 * Runs the property pages on which a user picks an area's type and size and edits a type's
 * comment, water-balance shares, runoff coefficient and soil values. SetObjekt hands a page its
 * object as a plain pointer it does not own; an object of another class becomes null, and the
 * pages test for that before using it. DoDataExchange moves values between object and fields, and
 * CheckDouble tests limited numbers when their field loses the focus. On the two tree pages a flag
 * keeps a rebuild from counting as a choice. The balance page calculates from its fields, so these
 * must be filled first.
 */
#include "designdialogs/ABPPages.h"

#include "base/ui/DDX.h"
#include "framework/DocumentBasis.h"
#include "framework/KreisGrafik.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include "ui_ABPBodenPage.h"
#include "ui_ABPNamePage.h"
#include "ui_ABPWBNamePage.h"
#include "ui_FlaechenABPPage.h"
#include "ui_WasserbilanzPage.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <limits>

namespace {
// The numbers isTypeOf is compared with in PopulateTree; sets of other types do not appear in the
// tree.
constexpr int ABP_UNDURCH = 8010;
constexpr int ABP_DURCH = 8020;

UxString Zahl(const char* format, double wert)
{
    // Shown to the user: with the program's decimal character.
    return UxString(platform::FormatDouble(format, wert));
}

// Name and comment of a parameter set, the name only through its check.
void NameKommentar(CMyPropertyPage& seite, CDataExchange* pDX, CObjekt* o)
{
    // On saving, the name field is not read at all, so a name that has not passed CheckName cannot
    // slip in with the comment.
    if (!pDX->m_bSaveAndValidate) {
        UxString name = o->getName();
        DDX_Text(pDX, 10058, name);
    }
    // Loaded first in both directions: DDX_Text either shows this text or replaces it with the
    // field's, which is then stored.
    UxString kommentar = o->getKommentar();
    DDX_Text(pDX, 10048, kommentar);
    if (pDX->m_bSaveAndValidate) o->setKommentar(kommentar);
    (void)seite;
}
} // namespace

// ---- CABPTreeCtrl ----

void CABPTreeCtrl::PopulateTree(CTarveloObjekt* model, UxString& name)
{
    // The old root goes with the other items, so m_root has to be set anew before anything is hung
    // below it.
    DeleteAllItems();
    m_root = InsertItem(iCallingProgramm_g == 6 ? UxString("Flächentyp") : UxString(1007), 20, 20);
    SetItemBold(m_root, 0);
    if (model && model->AbflBildParamListe)
        for (CObjekt* o : *model->AbflBildParamListe) {
            if (!o) continue;
            // The codes 109 and 110 are the ones CheckSelection accepts. The root carries 20 and
            // therefore does not count as a choice of type.
            if (o->isTypeOf() == ABP_UNDURCH) m_root.AddTail(o->getName(), 109);
            else if (o->isTypeOf() == ABP_DURCH) m_root.AddTail(o->getName(), 110);
        }
    m_root.Expand(TVE_EXPAND);
    // The name is kept and marked only after the items exist, since MarkSelected searches below
    // the filled root.
    m_strSelected = name;
    MarkSelected(m_root, name);
    viewport()->update();
}

// ---- CFlaechenABPPage ----

CFlaechenABPPage::CFlaechenABPPage()
    : CMyPropertyPage(IDD_FLAECHEN_ABP_PAGE), ui_(std::make_unique<Ui::FlaechenABPPage>())
{
    // The activation mode is left at its inherited value in program 6.
    if (iCallingProgramm_g != 6) m_iActivationMode = 3;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    for (int id : {19532, 10058, 10048}) MeldeAenderungen(id);
    OnKillFocus(19532, [this] { OnKillfocusFlaeche(); });
    OnKillFocus(10058, [this] { OnKillfocusName(); });
    QObject::connect(ui_->id19601, &QRadioButton::clicked, GetWidget(), [this] { OnUnitM2(); });
    QObject::connect(ui_->id19600, &QRadioButton::clicked, GetWidget(), [this] { OnUnitHa(); });
    QObject::connect(ui_->id19589, &QTreeWidget::itemSelectionChanged, GetWidget(), [this] { OnSelchangedTreeAbp(); });
}

// Defined here and not in the header, because the unique_ptr needs the complete Ui class to delete
// it, and the header only declares that class.
CFlaechenABPPage::~CFlaechenABPPage() = default;

CABPTreeCtrl* CFlaechenABPPage::Baum() const { return ui_->id19589; }

void CFlaechenABPPage::SetObjekt(CObjekt* objekt)
{
    m_pFlaeche = dynamic_cast<CMRFlaeche*>(objekt);
    // The confirmation of a zero size holds for one area only; the next one handed to the page has
    // to be asked about again.
    m_bNullBestaetigt = false;
}

void CFlaechenABPPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // Without an area the fields stay as they are, and a save stores nothing.
    if (!m_pFlaeche) return;
    if (!pDX->m_bSaveAndValidate) {
        // Unit 0 means square metres and any other value hectares. The unit affects the display
        // only; the area itself keeps its size in hectares.
        ui_->id19601->setChecked(m_pFlaeche->iEinheit == 0);
        ui_->id19600->setChecked(m_pFlaeche->iEinheit != 0);
        UxString abp = m_pFlaeche->getNameABP();
        DDX_Text(pDX, 19552, abp);
        UxString name = m_pFlaeche->getName();
        DDX_Text(pDX, 10058, name);
    }
    double groesse = m_pFlaeche->getFlaeche();
    if (m_pFlaeche->iEinheit == 0) {
        // 0.0455 ha is shown as 455 m². On saving, DDX_Text puts the typed number into m2 and the
        // next step turns it back, so 455 becomes 0.0455 ha again.
        double m2 = groesse * 10000.0;
        // Whole square metres as the format shows them; a typed 45.5 m² stays 45.5 when shown
        // and read back.
        DDX_Text(pDX, 19532, m2, kFlaecheM2);
        groesse = m2 * 0.0001;
        m_strEinheit = "m²";
    } else {
        DDX_Text(pDX, 19532, groesse, kFlaecheHa);
        m_strEinheit = "ha";
    }
    // Only a save changes the area. When showing, the converted number is dropped and the unit
    // label is written instead.
    if (pDX->m_bSaveAndValidate) m_pFlaeche->setFlaeche(groesse);
    else SetDlgItemText(19599, m_strEinheit);
    UxString kommentar = m_pFlaeche->getKommentar();
    DDX_Text(pDX, 10048, kommentar);
    if (pDX->m_bSaveAndValidate) m_pFlaeche->setKommentar(kommentar);
    // The coefficient belongs to the parameter set, which several areas may share, so this page
    // shows it and does not read it back.
    if (CAbflBildParamBasis* p = m_pFlaeche->getAbflBildParamBasis(); p && !pDX->m_bSaveAndValidate) {
        double psi = p->getPsiE();
        DDX_Text(pDX, 19556, psi, "%7.2lf");
    }
}

bool CFlaechenABPPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // Program 6 does without these four controls, among them the runoff coefficient 19556. The
    // exchange still writes to that field while it is hidden.
    if (iCallingProgramm_g == 6)
        for (int id : {19674, 19675, 19676, 19556}) ShowDlgItem(id, false);
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    UpdatePage();
    return true;
}

void CFlaechenABPPage::UpdatePage()
{
    // Rebuilding the tree changes its selection and so can call OnSelchangedTreeAbp. The flag
    // makes that handler return; without it a mere refresh could assign a type and mark the data
    // as changed.
    m_bFuellen = 1;
    UxString name = m_pFlaeche ? m_pFlaeche->getNameABP() : UxString();
    Baum()->PopulateTree(m_pSystem, name);
    m_bFuellen = 0;
    // Runs after the flag is cleared and refreshes the fields, which is also how a change of unit
    // reaches the size field.
    UpdateData(false);
}

bool CFlaechenABPPage::OnWizardFinish()
{
    // If the fields cannot be taken over, the wizard does not finish and the page stays open for
    // correction.
    if (!UpdateData(true)) return false;
    return CMyPropertyPage::OnWizardFinish();
}

void CFlaechenABPPage::OnKillfocusFlaeche()
{
    if (!m_pFlaeche) return;
    // The same limits in either unit. An area of 0 drains nothing: it is outside the usual
    // range, so the user is asked whether it stays.
    const double ueblichAb = std::numeric_limits<double>::min();
    // The check works on the number as the user sees it, and the result is divided by the same
    // factor. With square metres, 0.05 ha is checked as 500, and a typed 800 is stored as 0.08 ha.
    const double faktor = m_pFlaeche->iEinheit == 0 ? 10000.0 : 1.0;
    double x = m_pFlaeche->getFlaeche() * faktor;
    // The first pair of numbers is the permitted range, the second the usual one. The usual range
    // begins at the smallest normal positive double, so a plain 0 falls below it while any
    // realistic size does not.
    if (CheckDouble(19532, x, 0.0, 999999.0, ueblichAb, 10000.0)) {
        m_pFlaeche->setFlaeche(x / faktor);
        // An accepted zero counts as confirmed, so CheckBeimSchliessen does not ask a second time.
        // An accepted positive size withdraws an earlier confirmation.
        m_bNullBestaetigt = x <= 0.0;
    } else {
        // Not kept: the field shows the size the area still has.
        SetDlgItemText(19532, DDXZahlText(x, m_pFlaeche->iEinheit == 0 ? "%10.0lf" : "%8.3lf"));
    }
}

int CFlaechenABPPage::CheckBeimSchliessen()
{
    // The result 1 lets the sheet close and 0 keeps it open. An area confirmed as zero passes
    // without another question.
    if (!m_pFlaeche || m_bNullBestaetigt) return 1;
    // What the field shows now counts, also when it was not left yet.
    double ha = m_pFlaeche->getFlaeche();
    // A page that was never opened has no field to read, so the stored size decides.
    if (IsInitialized()) {
        const double faktor = m_pFlaeche->iEinheit == 0 ? 10000.0 : 1.0;
        double x = ha * faktor;
        CDataExchange dx(this, true);
        try {
            DDX_Text(&dx, 19532, x, m_pFlaeche->iEinheit == 0 ? "%10.0lf" : "%8.3lf");
        } catch (const CUserException&) {
            // Text that cannot be read as a number holds the sheet open instead of being taken for
            // the old size.
            return 0;
        }
        // Used for the test below only; this method does not write the size to the area.
        ha = x / faktor;
    }
    if (ha > 0.0) return 1;
    if (AfxMessageBox(IDS_WERT_UNUEBLICH_KLEIN, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
        // After a refusal the focus goes to the size field, so the user lands where the value has
        // to be changed.
        GotoDlgCtrl(GetDlgItem(19532));
        return 0;
    }
    m_bNullBestaetigt = true;
    return 1;
}

void CFlaechenABPPage::OnKillfocusName()
{
    CheckName(10058, m_pSystem ? m_pSystem->Objektliste : nullptr, m_pFlaeche);
}

void CFlaechenABPPage::OnUnitM2()
{
    if (!m_pFlaeche) return;
    // No size is converted here. UpdatePage shows the same hectares in the new unit, for instance
    // 0.05 ha as 500 m².
    m_pFlaeche->iEinheit = 0;
    UpdatePage();
}

void CFlaechenABPPage::OnUnitHa()
{
    if (!m_pFlaeche) return;
    m_pFlaeche->iEinheit = 1;
    UpdatePage();
}

void CFlaechenABPPage::OnSelchangedTreeAbp()
{
    // Ignores selection changes that come from UpdatePage filling the tree.
    if (m_bFuellen || !m_pFlaeche) return;
    UxString name = m_pFlaeche->getNameABP();
    const UxString vorher = name;
    // The root, or the type the area has: nothing changed.
    if (!Baum()->Selection(name, 1) || name == vorher) return;
    // The name and the pointer to the parameter set are stored separately. The name is set even
    // when the lookup below finds nothing; the pointer and the shown coefficient then stay as they
    // were.
    m_pFlaeche->setNameABP(name);
    SetDlgItemText(19552, name);
    // A stale name keeps the name only.
    if (auto* p = m_pSystem && m_pSystem->AbflBildParamListe
                      ? dynamic_cast<CAbflBildParamBasis*>(m_pSystem->AbflBildParamListe->find(name))
                      : nullptr) {
        m_pFlaeche->setAbflBildParamBasis(p);
        SetDlgItemText(19556, Zahl("%7.2lf", p->getPsiE()));
    }
    DataChanged();
}

// ---- CABPWBNamePage ----

CABPWBNamePage::CABPWBNamePage() : CMyPropertyPage(IDD_ABPWB_NAME_PAGE), ui_(std::make_unique<Ui::ABPWBNamePage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    MeldeAenderungen(10058);
    MeldeAenderungen(10048);
    OnKillFocus(10058, [this] { CheckName(10058, m_pSystem ? m_pSystem->Objektliste : nullptr, m_pABP); });
    // Saving the page on leaving the comment field stores the comment alone, since NameKommentar
    // does not read the name in that direction.
    OnKillFocus(10048, [this] { UpdateData(true); });
}

CABPWBNamePage::~CABPWBNamePage() = default;

// An object that is not a parameter set gives null, and the page then shows and stores nothing of
// it.
void CABPWBNamePage::SetObjekt(CObjekt* objekt) { m_pABP = dynamic_cast<CAbflBildParamBasis*>(objekt); }

void CABPWBNamePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (m_pABP) NameKommentar(*this, pDX, m_pABP);
    // The coefficient the design takes the connected area A_u by; shown, never read back.
    if (m_pABP && !pDX->m_bSaveAndValidate) {
        double psi = m_pABP->getPsiE();
        DDX_Text(pDX, 19556, psi, "%7.2lf");
    }
}

// ---- CABPWBPage ----

CABPWBPage::CABPWBPage() : CMyPropertyPage(19245), ui_(std::make_unique<Ui::WasserbilanzPage>())
{
    m_iActivationMode = 3;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    for (int id : {19639, 19637, 19638}) MeldeAenderungen(id);
    // The second number tells the handler which share the field holds: 0 evaporation, 1
    // infiltration, 2 runoff.
    const std::pair<int, int> felder[] = {{19639, 2}, {19637, 0}, {19638, 1}};
    for (const auto& [id, welche] : felder)
        OnKillFocus(id, [this, id = id, welche = welche] {
            if (!m_pABP) return;
            // Copies of all three shares, because setWBProz takes them together. The two that were
            // not edited go back unchanged.
            double q = m_pABP->getProzQab(), e = m_pABP->getProzVerd(), v = m_pABP->getProzVers();
            // Refers to one of the copies, so CheckDouble cannot change the parameter set before
            // the value is accepted.
            double& w = welche == 2 ? q : (welche == 0 ? e : v);
            if (!CheckDouble(id, w, 0.0, 9999.0, 0.0, 9999.0)) {
                // A refused share must not come in through the balance's read-back.
                UpdateData(false);
                return;
            }
            // The order of the arguments is evaporation, runoff, infiltration, which differs from
            // the order of the fields. The set's own mark is passed through as it is.
            m_pABP->setWBProz(e, q, v, m_pABP->getWBMarke());
            ProzAktuell(welche);
        });
    // The simulation's throttle and overflow rows have no place here.
    for (int id : {19648, 19249, 19650, 19251, 19660, 19241, 19256, 19257}) ShowDlgItem(id, false);
    // The shared template hides the note on the sum; the shares here add up to it.
    ShowDlgItem(19659, true);
    QObject::connect(ui_->id19669, &QPushButton::clicked, GetWidget(), [this] { OnGrafik(); });
}

CABPWBPage::~CABPWBPage() = default;

void CABPWBPage::SetObjekt(CObjekt* objekt) { m_pABP = dynamic_cast<CAbflBildParamBasis*>(objekt); }

void CABPWBPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pABP) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pABP->getName();
        DDX_Text(pDX, 10058, name);
    }
    double q = m_pABP->getProzQab(), e = m_pABP->getProzVerd(), v = m_pABP->getProzVers();
    DDX_Text(pDX, 19639, q, "%7.1lf");
    DDX_Text(pDX, 19637, e, "%7.1lf");
    DDX_Text(pDX, 19638, v, "%7.1lf");
    // Stores all three shares in one call, from the numbers just read out of the fields.
    // WBRechnung relies on this when it saves the page.
    if (pDX->m_bSaveAndValidate) m_pABP->setWBProz(e, q, v, m_pABP->getWBMarke());
}

bool CABPWBPage::OnInitDialog()
{
    CDialogWnd::OnInitDialog();
    EnableDlgItem(19648, false);
    EnableDlgItem(19650, false);
    EnableDlgItem(19243, false);
    ShowDlgItem(19660, false);
    // Has to come before ProzAktuell, which takes the shares from the field texts and not from the
    // parameter set.
    UpdateData(false);
    ProzAktuell(0);
    return true;
}

// The argument is not used: whichever share changed, all three are read again.
void CABPWBPage::ProzAktuell(int)
{
    double* ziele[] = {&m_fQab, &m_fVerd, &m_fVers};
    const int ids[] = {19639, 19637, 19638};
    // A field without a readable number leaves its share at the last good value, which is 0 at the
    // start.
    for (int k = 0; k < 3; ++k)
        if (const std::optional<double> w = DDXZahl(*this, ids[k])) *ziele[k] = *w;
    WBRechnung();
}

void CABPWBPage::WBRechnung()
{
    // Without a design-rain record the model's own yearly precipitation counts.
    const double N = m_pSystem ? m_pSystem->GetJahresNiederschlag() : 0.0;
    Werte w;
    w.n = N;
    // The shares are percentages of the yearly depth. With 800 mm and 30 % evaporation, 15 %
    // infiltration and 55 % runoff this gives 240, 120 and 440 mm, and the sums are 100 % and 800
    // mm. Without a model the precipitation is 0, and so are all depths.
    w.verdunstung = N * m_fVerd * 0.01;
    w.versickerung = N * m_fVers * 0.01;
    w.abfluss = N * m_fQab * 0.01;
    w.prozSumme = m_fQab + m_fVers + m_fVerd;
    w.summe = w.abfluss + w.versickerung + w.verdunstung;
    // Kept unrounded for OnGrafik, so the chart uses the same balance as the fields, which show
    // whole numbers.
    m_werte = w;
    const std::pair<int, double> felder[] = {{19247, w.n},       {19242, w.verdunstung}, {19244, w.versickerung},
                                             {19245, w.abfluss}, {19640, w.prozSumme},   {19246, w.summe}};
    for (const auto& [id, wert] : felder) SetDlgItemText(id, Zahl("%7.0lf", wert));
    // Saves the shares into the parameter set through DoDataExchange. The page is refreshed only
    // when the fields could be read, so unreadable input is not overwritten here.
    if (m_pABP && UpdateData(true)) UpdatePage();
}

void CABPWBPage::OnGrafik()
{
    if (!m_pABP) return;
    const Werte& w = m_werte;
    // Both arrays hold the three parts first and the total last, and the labels below follow the
    // same order for the parts. Reordering one means reordering the others.
    const double werte[4] = {w.verdunstung, w.versickerung, w.abfluss, w.n};
    const double prozent[4] = {m_fVerd, m_fVers, m_fQab, 100.0};
    CKreisGrafik grafik(this, 3, werte, prozent);
    grafik.arrBeschriftung = {UxString("Verdunstung"), UxString("Versickerung"), UxString("Abfluss"),
                              UxString("Abfl. Drossel"), UxString("Abfl. Überlauf"), UxString("Zufluss")};
    grafik.strTitel = m_pABP->getName();
    grafik.iDiagrammTyp = -1;
    grafik.DoModal();
}

// ---- CABPNamePage ----

CABPNamePage::CABPNamePage() : CMyPropertyPage(IDD_ABP_NAME_PAGE), ui_(std::make_unique<Ui::ABPNamePage>())
{
    m_iActivationMode = 3;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    for (int id : {10058, 19556, 10048}) MeldeAenderungen(id);
    OnKillFocus(10058, [this] { CheckName(10058, m_pSystem ? m_pSystem->Objektliste : nullptr, m_pABP); });
    // The coefficient is stored by this handler alone; DoDataExchange only shows it.
    OnKillFocus(19556, [this] { OnKillfocusPsiend(); });
    OnKillFocus(10048, [this] { UpdateData(true); });
}

CABPNamePage::~CABPNamePage() = default;

void CABPNamePage::SetObjekt(CObjekt* objekt) { m_pABP = dynamic_cast<CAbflBildParamBasis*>(objekt); }

void CABPNamePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pABP) return;
    NameKommentar(*this, pDX, m_pABP);
    // The coefficient goes in only through its check.
    if (!pDX->m_bSaveAndValidate) {
        double psi = m_pABP->getPsiE();
        DDX_Text(pDX, 19556, psi, "%7.2lf");
    }
}

void CABPNamePage::OnKillfocusPsiend()
{
    if (!m_pABP) return;
    double psi = m_pABP->getPsiE();
    // Values from 0 to 1 are permitted, and below 0.3 they count as unusual: 0.2 is within the
    // limits but outside the usual range, 1.2 is beyond both. The set's other three parameters are
    // handed back unchanged.
    if (CheckDouble(19556, psi, 0.0, 1.0, 0.3, 1.0))
        m_pABP->setParameter(m_pABP->getPsiA(), psi, m_pABP->getVMuld(), m_pABP->getVBen());
    // Runs after acceptance and refusal alike, so the field ends up showing the coefficient the
    // set really holds.
    UpdateData(false);
}

// ---- CABPBodenPage ----

CABPBodenPage::CABPBodenPage() : CMyPropertyPage(IDD_ABP_BODEN_PAGE), ui_(std::make_unique<Ui::ABPBodenPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    // One row for each field: its id, the largest permitted value and the largest usual one. The
    // lower limit is 0 for every field.
    struct Grenze {
        int id;
        double max, warnMax;
    };
    static const Grenze kGrenzen[] = {{15147, 1.0, 1.0}, {15145, 1.0, 1.0}, {15185, 9999.0, 5.0}, {15180, 9999.0, 100.0}};
    for (const Grenze& g : kGrenzen) {
        MeldeAenderungen(g.id);
        // The row is captured by value, so each handler keeps the limits of its own field after
        // the loop has ended.
        OnKillFocus(g.id, [this, g] {
            if (!m_pABP) return;
            double f0 = m_pABP->getFiNull(), fc = m_pABP->getFiEnd(), kd = m_pABP->getKD(), kr = m_pABP->getKRueck();
            // 15185 is the decline during rain, 15180 the recovery in dry weather.
            double& w = g.id == 15147 ? f0 : g.id == 15145 ? fc : g.id == 15185 ? kr : kd;
            // A recovery value of 150 lies above the usual 100 but below the limit 9999. Only an
            // accepted value reaches setHorton, together with the three others as they were; note
            // that kr comes before kd.
            if (CheckDouble(g.id, w, 0.0, g.max, 0.0, g.warnMax)) m_pABP->setHorton(f0, fc, kr, kd);
        });
    }
    QObject::connect(ui_->id19590, &QTreeWidget::itemSelectionChanged, GetWidget(),
                     [this] { OnSelchangedTreeBodenKlasse(); });
}

CABPBodenPage::~CABPBodenPage() = default;

CTypTreeCtrl* CABPBodenPage::Baum() const { return ui_->id19590; }

void CABPBodenPage::SetObjekt(CObjekt* objekt) { m_pABP = dynamic_cast<CAbflBildParamDurch*>(objekt); }

void CABPBodenPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // A save through this page takes nothing over, so unchecked text in the four value fields
    // cannot reach the set.
    if (!m_pABP || pDX->m_bSaveAndValidate) return;
    // Shown only; each value goes in through its own check.
    UxString name = m_pABP->getName();
    DDX_Text(pDX, 10058, name);
    double f0 = m_pABP->getFiNull(), fc = m_pABP->getFiEnd(), kr = m_pABP->getKRueck(), kd = m_pABP->getKD();
    DDX_Text(pDX, 15147, f0, "%8.3lf");
    DDX_Text(pDX, 15145, fc, "%8.3lf");
    DDX_Text(pDX, 15180, kd, "%8.3lf");
    DDX_Text(pDX, 15185, kr, "%8.3lf");
}

bool CABPBodenPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    UpdatePage();
    return true;
}

void CABPBodenPage::UpdatePage()
{
    // Guards OnSelchangedTreeBodenKlasse while the tree is refilled; otherwise a refresh could
    // overwrite the set's own Horton values with those of the class.
    m_bFuellen = 1;
    // Works without a model or a parameter set: the list is then null or the marked name empty.
    Baum()->PopulateTree(m_pSystem, m_pSystem ? m_pSystem->BodenKlasseListe : nullptr, 1020, 12,
                         m_pABP ? m_pABP->getNameBodenKlasse() : UxString());
    m_bFuellen = 0;
    UpdateData(false);
}

void CABPBodenPage::OnSelchangedTreeBodenKlasse()
{
    if (m_bFuellen || !m_pABP) return;
    UxString name = m_pABP->getNameBodenKlasse();
    if (!Baum()->Selection(name, 1)) return;
    // The class name is stored before the lookup and stays even when no class is found, while the
    // Horton values change only with one.
    m_pABP->setNameBodenKlasse(name);
    auto* boden = m_pSystem && m_pSystem->BodenKlasseListe
                      ? dynamic_cast<CBodenKlasse*>(m_pSystem->BodenKlasseListe->find(name))
                      : nullptr;
    // A class that left the model meanwhile gives no values.
    if (boden) m_pABP->setHorton(boden->getFiNull(), boden->getFiEnd(), boden->getKRueck(), boden->getKD());
    // Shows the values copied from the class. They can still be edited one by one afterwards
    // without changing the class itself.
    UpdateData(false);
    DataChanged();
}

/*
 * Connects a soil class, and an infiltration facility that uses one, to their property pages.
 * UpdatePage fills the list or tree and then calls UpdateData(false), which shows the values
 * through DoDataExchange; edits return through the selection and focus handlers. The first page
 * changes the class's own kf value and keeps a cm/d copy of it for display. The second copies the
 * kf of the class picked in the tree into the facility, where it can still be typed over. A change
 * there also discards the calculated results.
 */
#include "designdialogs/BodenPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/DocumentBasis.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/SickerBecken.h"
#include "model/objects/ObjektListe.h"
#include "platform/UiServices.h"

#include "ui_BodenartPage.h"
#include "ui_SickerPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
const char* const kScientific = "SCIENTIFIC";
}

// ---- CBodenartPage ----

CBodenartPage::CBodenartPage() : CMyPropertyPage(IDD_BODENART_PAGE), ui_(std::make_unique<Ui::BodenartPage>())
{
    m_iActivationMode = 3;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_comboKf.SubclassDlgItem(19519, this);
    MeldeAenderungen(10058);
    OnKillFocus(10058, [this] { OnKillfocusName(); });
    OnKillFocus(19519, [this] { OnKillfocusComboKf(); });
    QObject::connect(ui_->id19519, &QComboBox::editTextChanged, GetWidget(), [this] {
        // Filling the combo from code changes its text too; the focus test lets just the user's
        // typing count as a change.
        if (ui_->id19519->hasFocus()) DataChanged();
    });
    QObject::connect(ui_->id19519, qOverload<int>(&QComboBox::activated), GetWidget(), [this] { OnSelchangeComboKf(); });
}

CBodenartPage::~CBodenartPage() = default;

void CBodenartPage::SetObjekt(CObjekt* objekt)
{
    m_pBoden = dynamic_cast<CBodenKlasse*>(objekt);
    // m_fKfCmd is derived from kf and has to be renewed wherever kf changes. A kf of 0.00001 m/s
    // gives 86.4 cm/d.
    m_fKfCmd = m_pBoden ? m_pBoden->getKf() * kKfCmProTag : 0.0;
}

// Only kf travels both ways. The name, the 19602 field and the cm/d value are display only here; a
// new name goes through OnKillfocusName.
void CBodenartPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pBoden) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pBoden->getName();
        DDX_Text(pDX, 10058, name);
    }
    double kf = m_pBoden->getKf();
    DDX_CBString(pDX, 19519, kf, kScientific);
    if (pDX->m_bSaveAndValidate) m_pBoden->setKf(kf);
    int vlies = m_pBoden->getVliess();
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, 19602, vlies, "%3d");
        DDX_Text(pDX, 19539, m_fKfCmd, "%7.2lf");
    }
}

bool CBodenartPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    m_fKfCmd = m_pBoden ? m_pBoden->getKf() * kKfCmProTag : 0.0;
    UpdatePage();
    return true;
}

void CBodenartPage::UpdatePage()
{
    // The list is emptied first, so repeated calls do not pile up values, and the exchange at the
    // end writes the current kf into the field.
    m_comboKf.ResetContent();
    if (m_pBoden) {
        for (int i = 0; i < m_pBoden->getAnzahlKf(); ++i) m_comboKf.AddValue(m_pBoden->getKfListe(i), kScientific);
        // The class's own value is always offered.
        m_comboKf.AddValue(m_pBoden->getKf(), kScientific);
        m_fKfCmd = m_pBoden->getKf() * kKfCmProTag;
    }
    UpdateData(false);
}

void CBodenartPage::OnSelchangeComboKf()
{
    if (!m_pBoden) return;
    const int i = m_comboKf.GetCurSel();
    // UpdateData(true) reads the combo's text, not its selection, so the chosen entry is put into
    // the field first. Without a selection the text stays as it is.
    if (i >= 0) m_comboKf.SetWindowText(m_comboKf.GetLBText(i));
    UpdateData(true);
    m_fKfCmd = m_pBoden->getKf() * kKfCmProTag;
    DataChanged();
    UpdateData(false);
}

void CBodenartPage::OnKillfocusComboKf()
{
    // kf must lie between 0 and 1 m/s. A refused entry leaves the class unchanged, and the final
    // UpdateData(false) shows the old value again.
    if (!m_pBoden) return;
    double kf = m_pBoden->getKf();
    if (CheckDouble(19519, kf, 0.0, 1.0, 0.0, 1.0)) m_pBoden->setKf(kf);
    m_fKfCmd = m_pBoden->getKf() * kKfCmProTag;
    // A typed value joins the list.
    m_comboKf.AddValue(m_pBoden->getKf(), kScientific);
    UpdateData(false);
}

void CBodenartPage::OnKillfocusName()
{
    CheckName(10058, m_pSystem ? m_pSystem->Objektliste : nullptr, m_pBoden);
}

// ---- CSickerPage ----

CSickerPage::CSickerPage() : CMyPropertyPage(IDD_SICKER_PAGE), ui_(std::make_unique<Ui::SickerPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    MeldeAenderungen(19540);
    OnKillFocus(19540, [this] { OnKillfocusKfWert(); });
    QObject::connect(ui_->id19590, &QTreeWidget::itemSelectionChanged, GetWidget(),
                     [this] { OnSelchangedTreeBodenKlasse(); });
}

CSickerPage::~CSickerPage() = default;

CTypTreeCtrl* CSickerPage::Baum() const { return ui_->id19590; }

void CSickerPage::SetObjekt(CObjekt* objekt) { m_pBecken = dynamic_cast<CSickerBecken*>(objekt); }

void CSickerPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pBecken) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pBecken->getName();
        DDX_Text(pDX, 10058, name);
    }
    // kf goes through a local because the facility offers it by getter and setter; the setter runs
    // on saving alone.
    double kf = m_pBecken->getKfWert();
    DDX_Text(pDX, 19540, kf, kScientific);
    if (pDX->m_bSaveAndValidate) m_pBecken->setKfWert(kf);
}

bool CSickerPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    UpdatePage();
    return true;
}

void CSickerPage::UpdatePage()
{
    // Filling the tree can change its selection and so call OnSelchangedTreeBodenKlasse. Without
    // this flag, merely showing the page could replace a typed kf by the class's value and discard
    // the results.
    m_bFuellen = 1;
    Baum()->PopulateTree(m_pSystem, m_pSystem ? m_pSystem->BodenKlasseListe : nullptr, 1020, 12,
                         m_pBecken ? m_pBecken->sNameBodenKlasse : UxString());
    m_bFuellen = 0;
    UpdateData(false);
}

void CSickerPage::OnSelchangedTreeBodenKlasse()
{
    if (m_bFuellen || !m_pBecken) return;
    UxString name = m_pBecken->sNameBodenKlasse;
    if (!Baum()->Selection(name, 1)) return;
    m_pBecken->sNameBodenKlasse = name;
    // The facility holds the class by name, not by pointer, so the class is looked up in the
    // current list at each selection.
    auto* boden = m_pSystem && m_pSystem->BodenKlasseListe
                      ? dynamic_cast<CBodenKlasse*>(m_pSystem->BodenKlasseListe->find(name))
                      : nullptr;
    // A class that left the model meanwhile gives no value.
    if (boden) m_pBecken->setKfWert(boden->getKf());
    // Writes this one field directly; the tree is not refilled, which would disturb the selection
    // being handled.
    SetDlgItemText(19540, DDXZahlText(m_pBecken->getKfWert(), kScientific));
    DataChanged();
}

void CSickerPage::OnKillfocusKfWert() { vordim::NimmKf(*this, 19540, m_pBecken); }

// Each change on the page makes earlier results stale, for the facility and, where one is set, for
// the second element.
void CSickerPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pZweites) m_pZweites->LoescheErgebnisse();
    if (m_pBecken) m_pBecken->LoescheErgebnisse();
}

// Reads the fields before calculating, so that typed values count, and shows the outcome
// afterwards.
void CSickerPage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pBecken) m_pBecken->BerechneVolumenEtc();
    UpdateData(false);
}

UINT CSickerPage::HinweisText() const
{
    if (dynamic_cast<CMulde*>(m_pBecken)) return IDS_KF_MULDE_GERING;
    if (dynamic_cast<CSchachtVersickerung*>(m_pBecken)) return IDS_KF_SCHACHT_GERING;
    // Stands for whatever is neither swale nor shaft, a null facility included.
    return IDS_KF_RIGOLE_GERING;
}

int CSickerPage::CheckPage()
{
    if (!m_pBecken || !m_pSystem) return 1;
    // The hint appears below 0.000001 m/s, which is 8.64 cm/d; exactly that value passes.
    if (m_pBecken->getKfWert() < 0.000001 && m_pSystem->bPlanungshinweise) {
        platform::HintBoxRequest hinweis;
        hinweis.templateId = IDD_PLANUNGSHINWEIS;
        hinweis.textId = HinweisText();
        hinweis.text = UxString(hinweis.textId);
        hinweis.checkText = "Planungshinweise nicht mehr anzeigen";
        hinweis.owner = AfxGetMainWnd();
        // The choice is kept in the system, so it silences the hint for every facility checked
        // against the same m_pSystem.
        if (platform::ShowHintBox(hinweis).dontShowAgain) m_pSystem->bPlanungshinweise = 0;
    }
    // The hint never keeps the user on the page.
    return 1;
}

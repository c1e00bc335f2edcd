/*
 * Lets the user edit a swale-trench element on property pages for its name and type, infiltration,
 * design sizes, results and outflow destination. SetObjekt gives a page its element, which the
 * page points to but does not own, and a null pointer after the cast turns the page's work off.
 * DoDataExchange moves values between fields and model in the direction of m_bSaveAndValidate,
 * while tree selections, radio buttons and fields losing focus write to the model at once. The
 * design page runs its calculation first and derives the shown size and the colours from its
 * outcome.
 */
#include "designdialogs/MRERigolenPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/BodenPages.h"
#include "designdialogs/KleineDialoge.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/DocumentBasis.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/UiServices.h"

#include "ui_MRENamePage.h"
#include "ui_MRERigolenErgebnisPage.h"
#include "ui_MRESickerPage.h"
#include "ui_MREVordimPage.h"
#include "ui_MREZielPage.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {
const char* const kF72 = "%7.2lf";
const char* const kF82 = "%8.2lf";
const char* const kScientific = "SCIENTIFIC";
constexpr UINT IDS_NA_MODELL = 1115;
constexpr UINT IDS_MR_ELEMENTE = 1112;
constexpr UINT IDS_RIGOLEN = 1132;

// For fields that only display: the save pass skips them, so their text never reaches the model,
// and `wert` can be a computed value passed by copy.
void Anzeigen(CDataExchange* pDX, int id, double wert, const char* format)
{
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, id, wert, format);
}

void Name(CDataExchange* pDX, const UxString& name)
{
    // DDX_Text wants a variable it may write to, so it gets a copy and the element's own name
    // stays out of its reach.
    UxString n = name;
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, 10058, n);
}

// A swale or swale-trench element given to a page: the element and the swale it owns.
void Teile(CObjekt* objekt, CMRBasisElement*& element, CMulde*& mulde)
{
    // Any other kind of object leaves both pointers null. The swale is looked up separately, which
    // is why the pages test both pointers before they use either.
    element = dynamic_cast<CMRBasisElement*>(objekt);
    mulde = element ? element->GetMulde() : nullptr;
}
} // namespace

// ---- CMRENamePage ----

CMRENamePage::CMRENamePage() : CMyPropertyPage(IDD_MRE_NAME), ui_(std::make_unique<Ui::MRENamePage>())
{
    m_iActivationMode = 0;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    SetToolTipRange(11503, 11505);
    MeldeAenderungen(10058);
    MeldeAenderungen(10048);
    OnKillFocus(10058, [this] { OnKillfocusName(); });
    QObject::connect(ui_->id24097, &QRadioButton::clicked, GetWidget(), [this] { OnTypMRE_UNV(); });
    QObject::connect(ui_->id24066, &QRadioButton::clicked, GetWidget(), [this] { OnTypMRE(); });
    QObject::connect(ui_->id24098, &QRadioButton::clicked, GetWidget(), [this] { OnTypMRE_D(); });
}

CMRENamePage::~CMRENamePage() = default;

void CMRENamePage::SetObjekt(CObjekt* objekt) { m_pElement = dynamic_cast<CMuldenRigolenElement*>(objekt); }

void CMRENamePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pElement) return;
    // The name is taken through its check only.
    Name(pDX, m_pElement->getName());
    // The comment goes through a local copy because the element offers it by getter and setter; it
    // is written back in the save pass only.
    UxString kommentar = m_pElement->getKommentar();
    DDX_Text(pDX, 10048, kommentar);
    if (pDX->m_bSaveAndValidate) {
        m_pElement->setKommentar(kommentar);
    } else {
        // The type of the element shown, also when the sheet turns to another one.
        const int typ = m_pElement->iMRTyp;
        ui_->id24097->setChecked(typ == 0);
        ui_->id24066->setChecked(typ == 1);
        ui_->id24098->setChecked(typ == 2);
    }
}

bool CMRENamePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    UpdateData(false);
    // The page counts as changed from the start.
    DataChanged();
    return true;
}

void CMRENamePage::OnTyp(int typ)
{
    // The array index is the type, so type 1 checks id24066, the second button. A value outside 0
    // to 2 leaves the buttons alone but is still stored in the element.
    QRadioButton* knopf[] = {ui_->id24097, ui_->id24066, ui_->id24098};
    if (typ >= 0 && typ <= 2) knopf[typ]->setChecked(true);
    if (!m_pElement) return;
    m_pElement->iMRTyp = typ;
    WBProz();
    DataChanged();
}

void CMRENamePage::WBProz()
{
    if (!m_pElement) return;
    const int typ = m_pElement->iMRTyp;
    // SetMRTyp is given 0, 1 or 2 and nothing else: a stored 3 would go in as 1. The stored type
    // is put back afterwards, so the field keeps the chosen value whatever SetMRTyp does to it.
    m_pElement->SetMRTyp(typ == 0 || typ == 2 ? typ : 1);
    m_pElement->iMRTyp = typ;
}

void CMRENamePage::OnKillfocusName()
{
    // Without a system there is no object list to check against, and null is passed. The element
    // itself goes along with the list.
    CheckName(10058, m_pSystem ? m_pSystem->Objektliste : nullptr, m_pElement);
}

// ---- CMRESickerPage ----

CMRESickerPage::CMRESickerPage() : CMyPropertyPage(IDD_MRE_SICKER), ui_(std::make_unique<Ui::MRESickerPage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    MeldeAenderungen(19541);
    MeldeAenderungen(19542);
    OnKillFocus(19541, [this] { OnKillfocusKfMulde(); });
    OnKillFocus(19542, [this] { OnKillfocusKfRigole(); });
    // Qt sends this signal for changes made by code as well as for clicks, so the handlers rely on
    // m_bFuellen to tell filling from choosing.
    QObject::connect(ui_->id19591, &QTreeWidget::itemSelectionChanged, GetWidget(),
                     [this] { OnSelchangedTreeBodenKlasseMulde(); });
    QObject::connect(ui_->id19592, &QTreeWidget::itemSelectionChanged, GetWidget(),
                     [this] { OnSelchangedTreeBodenKlasseRigole(); });
}

CMRESickerPage::~CMRESickerPage() = default;

CTypTreeCtrl* CMRESickerPage::BaumMulde() const { return ui_->id19591; }
CTypTreeCtrl* CMRESickerPage::BaumRigole() const { return ui_->id19592; }

void CMRESickerPage::SetObjekt(CObjekt* objekt) { Teile(objekt, m_pElement, m_pMulde); }

void CMRESickerPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pElement || !m_pMulde) return;
    Name(pDX, m_pElement->getName());
    double kfMulde = m_pMulde->getKfWert();
    // Scientific notation is needed for values this small: 0.000001, the limit used in CheckPage,
    // would read 0.00 with two decimals.
    DDX_Text(pDX, 19541, kfMulde, kScientific);
    double kfRigole = m_pElement->getKfWert();
    DDX_Text(pDX, 19542, kfRigole, kScientific);
    // The values were exchanged through locals, so the save pass has to hand them back through the
    // setters, one to the swale and one to the element.
    if (pDX->m_bSaveAndValidate) {
        m_pMulde->setKfWert(kfMulde);
        m_pElement->setKfWert(kfRigole);
    }
}

bool CMRESickerPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    for (CTypTreeCtrl* baum : {BaumMulde(), BaumRigole()})
        if (CDocumentBasis* doc = baum->GetDocument()) baum->SetImageList(doc->GetImageList());
    UpdatePage();
    return true;
}

void CMRESickerPage::UpdatePage()
{
    // Rebuilding the trees may send selection signals. While the flag is set the handlers ignore
    // them; otherwise a refill could overwrite the soil class and kf value of the model.
    m_bFuellen = 1;
    CObjektListe* klassen = m_pSystem ? m_pSystem->BodenKlasseListe : nullptr;
    BaumMulde()->PopulateTree(m_pSystem, klassen, 1020, 12, m_pMulde ? m_pMulde->sNameBodenKlasse : UxString());
    BaumRigole()->PopulateTree(m_pSystem, klassen, 1020, 12,
                               m_pElement ? m_pElement->sNameBodenKlasse : UxString());
    m_bFuellen = 0;
    // Runs after the flag is cleared and shows the kf values the model holds, which the refill has
    // not touched.
    UpdateData(false);
}

void CMRESickerPage::OnSelchangedTreeBodenKlasseMulde()
{
    if (m_bFuellen || !m_pMulde) return;
    // `name` goes in with the present soil class and comes back with the chosen one. If Selection
    // answers false, the model stays as it is.
    UxString name = m_pMulde->sNameBodenKlasse;
    if (!BaumMulde()->Selection(name, 1)) return;
    m_pMulde->sNameBodenKlasse = name;
    auto* boden = m_pSystem && m_pSystem->BodenKlasseListe
                      ? dynamic_cast<CBodenKlasse*>(m_pSystem->BodenKlasseListe->find(name))
                      : nullptr;
    // Choosing a soil class also takes over its kf value. If the class is not found in the list,
    // the swale keeps its former kf value, and that is what the field shows.
    if (boden) m_pMulde->setKfWert(boden->getKf());
    // Sets this one field instead of refreshing the page, so text being typed into the trench's kf
    // field is not replaced.
    SetDlgItemText(19541, DDXZahlText(m_pMulde->getKfWert(), kScientific));
    DataChanged();
}

void CMRESickerPage::OnSelchangedTreeBodenKlasseRigole()
{
    // The same course as for the swale, but on the element itself, whose own kf value and soil
    // class stand for the trench.
    if (m_bFuellen || !m_pElement) return;
    UxString name = m_pElement->sNameBodenKlasse;
    if (!BaumRigole()->Selection(name, 1)) return;
    m_pElement->sNameBodenKlasse = name;
    auto* boden = m_pSystem && m_pSystem->BodenKlasseListe
                      ? dynamic_cast<CBodenKlasse*>(m_pSystem->BodenKlasseListe->find(name))
                      : nullptr;
    if (boden) m_pElement->setKfWert(boden->getKf());
    // Written after the setter and read back from the element, so the field shows what the element
    // really holds.
    SetDlgItemText(19542, DDXZahlText(m_pElement->getKfWert(), kScientific));
    DataChanged();
}

void CMRESickerPage::OnKillfocusKfMulde() { vordim::NimmKf(*this, 19541, m_pMulde); }

void CMRESickerPage::OnKillfocusKfRigole() { vordim::NimmKf(*this, 19542, m_pElement); }

void CMRESickerPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    // Results worked out with the former soil values no longer fit, so every change reported on
    // this page deletes them.
    if (m_pElement) m_pElement->LoescheErgebnisse();
}

void CMRESickerPage::BerechneVolumenEtc()
{
    // Typed kf values have to be in the model before the volumes are calculated; the second call
    // then brings the model's values back to the fields.
    UpdateData(true);
    if (m_pElement) m_pElement->BerechneVolumenEtc();
    UpdateData(false);
}

void CMRESickerPage::Hinweis(UINT text)
{
    platform::HintBoxRequest hinweis;
    hinweis.templateId = IDD_PLANUNGSHINWEIS;
    hinweis.textId = text;
    hinweis.text = UxString(text);
    hinweis.checkText = "Planungshinweise nicht mehr anzeigen";
    hinweis.owner = AfxGetMainWnd();
    // Ticking the box turns the planning hints off in the system. m_pSystem is used without a test
    // here, so callers must have one, as CheckPage makes sure.
    if (platform::ShowHintBox(hinweis).dontShowAgain) m_pSystem->bPlanungshinweise = 0;
}

int CMRESickerPage::CheckPage()
{
    if (!m_pElement || !m_pMulde || !m_pSystem) return 1;
    // The limit itself is still accepted: 0.0000005 brings the hint, 0.000001 does not.
    if (m_pMulde->getKfWert() < 0.000001 && m_pSystem->bPlanungshinweise) Hinweis(IDS_KF_MULDE_GERING);
    // The trench is hinted at only if it also has no throttle outflow to empty it. The flag is
    // read again here, so a box ticked in the swale's hint already silences this one.
    if (m_pElement->getKfWert() < 0.000001 && m_pElement->BemessungsDrossel() <= 0.0 && m_pSystem->bPlanungshinweise)
        Hinweis(IDS_KF_RIGOLE_GERING);
    // The hints never keep the user on the page.
    return 1;
}

// ---- CMREVordimPage ----

CMREVordimPage::CMREVordimPage() : CMyPropertyPage(IDD_MRE_VORDIM), ui_(std::make_unique<Ui::MREVordimPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    // Ties the edit members to their fields so that SetColor can colour them later.
    m_editVorhWert.SubclassDlgItem(19617, this);
    m_editErfWert.SubclassDlgItem(19618, this);
    m_editVorhRigole.SubclassDlgItem(19610, this);
    m_editVorhMulde.SubclassDlgItem(19609, this);
    m_editErfRigole.SubclassDlgItem(19607, this);
    m_editErfMulde.SubclassDlgItem(19606, this);
    // Only the two frequencies and the surcharge report a change by typing. The required size in
    // 19618 is left out, as it takes effect through OnAnpassen.
    for (int id : {19549, 19550, 19534}) MeldeAenderungen(id);
    OnKillFocus(19549, [this] { OnKillfocusNMulde(); });
    OnKillFocus(19550, [this] { OnKillfocusNRigole(); });
    OnKillFocus(19534, [this] { OnKillfocusFz(); });
    // The number passed is the dimension, 0 length, 1 width and 2 depth, and the button ids do not
    // follow that order. DoDataExchange lists the ids in the same sequence, and the two must stay
    // in step.
    QObject::connect(ui_->id10074, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(0); });
    QObject::connect(ui_->id10073, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(1); });
    QObject::connect(ui_->id10075, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(2); });
    QObject::connect(ui_->id19561, &QRadioButton::clicked, GetWidget(), [this] { OnRadioMulde(); });
    QObject::connect(ui_->id19562, &QRadioButton::clicked, GetWidget(), [this] { OnRadioRigole(); });
    QObject::connect(ui_->id19504, &QPushButton::clicked, GetWidget(), [this] { OnAnpassen(); });
    QObject::connect(ui_->id15557, &QPushButton::clicked, GetWidget(), [this] { OnEStauGraf(); });
    QObject::connect(ui_->id15558, &QPushButton::clicked, GetWidget(), [this] { OnEStauGraf2(); });
}

CMREVordimPage::~CMREVordimPage() = default;

void CMREVordimPage::SetObjekt(CObjekt* objekt) { Teile(objekt, m_pElement, m_pMulde); }

void CMREVordimPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    vordim::DDX_Radio(pDX, {10074, 10073, 10075}, m_iRadio);
    // A copy takes the answer of the save pass, so a negative value, with neither button checked,
    // does not replace the part chosen before.
    int teil = m_iTeil;
    vordim::DDX_Radio(pDX, {19561, 19562}, teil);
    if (pDX->m_bSaveAndValidate && teil >= 0) m_iTeil = teil;
    if (!m_pElement || !m_pMulde) return;
    CMRBasisElement& e = *m_pElement;
    Name(pDX, e.getName());
    DDX_Text(pDX, 19549, m_pMulde->fNBem, kF72);
    DDX_Text(pDX, 19550, e.fNBem, kF72);
    DDX_Text(pDX, 19534, e.fFZ, kF72);
    // The element's fz is its swale's too, as the copy back gives it.
    if (pDX->m_bSaveAndValidate) m_pMulde->fFZ = e.fFZ;
    Anzeigen(pDX, 19609, m_pMulde->fSpeicherVolumen, kF82);
    Anzeigen(pDX, 19610, e.fSpeicherVolumen, kF82);
    Anzeigen(pDX, 19606, m_pMulde->fVolumenErf, kF82);
    Anzeigen(pDX, 19607, e.fVolumenErf, kF82);
    // The emptying time is divided by 3600 to turn seconds into hours: 5400 shows as 1.5.
    Anzeigen(pDX, 19583, e.fEntleerungszeit / 3600.0, "%8.1lf");
    Anzeigen(pDX, 19617, m_fVorhanden, kF82);
    // Unlike the present size above, this field goes both ways, because the user may type a size
    // of their own for OnAnpassen to take.
    DDX_Text(pDX, 19618, m_fErforderlich, kF82);
}

bool CMREVordimPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // Every start begins with the length. No design is run here; that is left to UpdatePage.
    m_iRadio = 0;
    m_iDimension = 0;
    return true;
}

int CMREVordimPage::ZeigeWarnung(CWarnungTarvelo& dialog) { return dialog.DoModal(); }

int CMREVordimPage::ZeigeGrafik(CStatistikGrafikDialog& dialog) { return dialog.DoModal(); }

void CMREVordimPage::Vordimensionieren()
{
    if (!m_pElement) return;
    vordim::ImBlatt(*this, [this] {
        // The error is caught inside the lambda, so it does not travel out through ImBlatt. After
        // the warning the callers carry on and show whatever the element then holds.
        try {
            m_pElement->Vordimensionierung();
        } catch (CFehler& fehler) {
            CWarnungTarvelo warnung(this, fehler.getText());
            ZeigeWarnung(warnung);
        }
    });
}

void CMREVordimPage::UpdatePage()
{
    m_bPageUpdated = 1;
    // The design has to come first, because WertAnpassen reads the required volumes it leaves in
    // the swale and the element.
    Vordimensionieren();
    WertAnpassen(m_iDimension);
}

void CMREVordimPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    // Drops the design results when an input changes. Code that has just run the design must
    // therefore call the base class version instead, as OnAnpassen does.
    if (m_pElement) m_pElement->LoescheErgebnisseVorDim();
}

void CMREVordimPage::WertAnpassen(int which)
{
    // Remembered even when there is no element, so that a later UpdatePage or a change of part
    // comes back to the same dimension.
    m_iDimension = which;
    if (m_pElement && m_pMulde && which >= 0 && which <= 2) {
        if (m_iTeil == 0) {
            // The order matches `which`: with 1 the present value is the width, and the swale's
            // own calculation gives the width needed.
            const double werte[] = {m_pMulde->fLaenge, m_pMulde->fBreite, m_pMulde->fTiefe};
            m_fVorhanden = werte[which];
            // Without a required volume there is nothing to solve for, and the required size
            // starts at 0 before WasAnpassenSetzt gets it.
            m_fErforderlich = m_pMulde->fVolumenErf > 0.0 ? m_pMulde->WertAnpassen(which) : 0.0;
            m_fErforderlich = vordim::WasAnpassenSetzt(*this, m_fErforderlich, m_pElement, which, m_pMulde);
        } else {
            const double werte[] = {m_pElement->fLaenge, m_pElement->fBreite, m_pElement->fTiefe};
            m_fVorhanden = werte[which];
            // The qualified name fixes the CRigoleBasis version of the calculation, whatever the
            // element's own class declares under the same name.
            m_fErforderlich = m_pElement->fVolumenErf > 0.0 ? m_pElement->CRigoleBasis::WertAnpassen(which) : 0.0;
            m_fErforderlich = vordim::WasAnpassenSetzt(*this, m_fErforderlich, m_pElement, which, m_pElement);
        }
        // Keeps the radio buttons in line when the call comes from code and not from a click;
        // UpdateData below passes it to them.
        m_iRadio = which;
    }
    SetColor();
    UpdateData(false);
}

void CMREVordimPage::SetColor()
{
    if (!m_pElement || !m_pMulde) return;
    // The first call colours the size fields and the swale's volumes. The second passes null for
    // the size fields, so that the trench's volumes do not recolour them.
    vordim::Faerbe(&m_editVorhWert, &m_editErfWert, &m_editVorhMulde, &m_editErfMulde, m_fVorhanden, m_fErforderlich,
                   m_pMulde->fSpeicherVolumen, m_pMulde->fVolumenErf);
    vordim::Faerbe(nullptr, nullptr, &m_editVorhRigole, &m_editErfRigole, 0.0, 0.0, m_pElement->fSpeicherVolumen,
                   m_pElement->fVolumenErf);
    // Comes last so that red wins over the colours just set. A missing required volume in either
    // part turns the size fields red too, whichever part is chosen.
    if (m_pMulde->fVolumenErf <= 0.0)
        vordim::FaerbeRot({&m_editErfMulde, &m_editVorhMulde, &m_editErfWert, &m_editVorhWert});
    if (m_pElement->fVolumenErf <= 0.0)
        vordim::FaerbeRot({&m_editErfRigole, &m_editVorhRigole, &m_editErfWert, &m_editVorhWert});
}

void CMREVordimPage::OnRadioMulde()
{
    // Must be set before WertAnpassen, which picks the swale or the trench by it. The chosen
    // dimension carries over.
    m_iTeil = 0;
    WertAnpassen(m_iDimension);
    UpdateData(false);
}

void CMREVordimPage::OnRadioRigole()
{
    // Anything but 0 means the trench in the branches that test m_iTeil.
    m_iTeil = 1;
    WertAnpassen(m_iDimension);
    UpdateData(false);
}

void CMREVordimPage::OnAnpassen()
{
    if (!m_pElement || !m_pMulde) return;
    // Saved before UpdateData overwrites the member with the field's text. The comparison further
    // down needs both values to tell a calculated size from a typed one.
    const double berechnet = m_fErforderlich;
    UpdateData(true);
    const double w = m_fErforderlich;
    // A required size of 0 or less writes nothing, but the volumes and the design are still
    // recalculated below.
    bool schreiben = w > 0.0 && m_iDimension >= 0 && m_iDimension <= 2;
    if (schreiben) {
        if (m_iTeil == 0) {
            CMulde& m = *m_pMulde;
            // The swale's length and width are taken as they are. The depth goes through
            // AnpassenTiefe, which also gets the overflow height and may refuse; `schreiben` then
            // turns false and the present size stays.
            if (m_iDimension == 0) m.fLaenge = w;
            else if (m_iDimension == 1) m.fBreite = w;
            else schreiben = vordim::AnpassenTiefe(w, m.fTiefe, m.fUeberlaufhoehe);
        } else {
            CMRBasisElement& e = *m_pElement;
            if (m_iDimension == 0) {
                e.fLaenge = w;
                e.CheckLaenge(0);
            } else if (m_iDimension == 1) {
                e.fBreite = w;
                e.CheckBreite(0);
            } else if ((schreiben = vordim::AnpassenTiefe(w, e.fTiefe, e.fUeberlaufhoehe))) {
                // Reached only if the depth was accepted, since the condition stores the answer in
                // `schreiben` and tests it at once.
                e.CheckTiefe(0);
            }
        }
        if (schreiben) m_fVorhanden = w;
    }
    // The swale is recalculated only if it is the part being adapted, the element in either case.
    if (m_iTeil == 0) m_pMulde->BerechneVolumenEtc();
    m_pElement->BerechneVolumenEtc();
    // The swale's own top counts in its design, and the trench's storage search holds its
    // other sizes: the chosen part alone is adapted until its size repeats, as "Alle Elemente
    // anpassen" does; a value the user typed stands as typed.
    if (schreiben && vordim::Berechnet(w, berechnet)) {
        // The cast gives both arms of the conditional the common type CBecken*, as a swale and an
        // element pointer do not convert to each other.
        CBecken* teil = m_iTeil == 0 ? static_cast<CBecken*>(m_pMulde) : m_pElement;
        vordim::ImBlatt(*this, [&] { CTarveloObjekt::StabilerEntwurf(m_pElement, 0, m_iDimension, teil); });
    }
    // The sizes may have changed, so the design is run again before WertAnpassen derives the next
    // required size and the colours from it.
    Vordimensionieren();
    WertAnpassen(m_iDimension);
    // The base class version marks the page as changed. The page's own DataChanged would delete
    // the design results calculated just above.
    CMyPropertyPage::DataChanged();
    UpdateData(false);
}

void CMREVordimPage::OnKillfocusNMulde()
{
    if (!m_pMulde) return;
    // The design is repeated only when NimmHaeufigkeit answers true, so leaving the field
    // otherwise costs no new calculation.
    if (vordim::NimmHaeufigkeit(*this, 19549, m_pMulde->fNBem)) UpdatePage();
}

void CMREVordimPage::OnKillfocusNRigole()
{
    if (!m_pElement) return;
    // Hands over the element's own frequency by reference; the swale keeps a separate one in
    // fNBem.
    if (vordim::NimmHaeufigkeit(*this, 19550, m_pElement->fNBem)) UpdatePage();
}

void CMREVordimPage::OnKillfocusFz()
{
    if (!m_pElement) return;
    // The answer is kept until the swale has its copy, because UpdatePage designs both parts and
    // they must use the same value.
    const bool neu = vordim::NimmZuschlag(*this, 19534, m_pElement->fFZ);
    // The element's fz is its swale's too: the design on this page is the one Apply gives.
    if (m_pMulde) m_pMulde->fFZ = m_pElement->fFZ;
    if (neu) UpdatePage();
}

void CMREVordimPage::BerechneVolumenEtc()
{
    // Takes the fields into the model first, so that the volumes are calculated with what is on
    // the screen, and then shows the result.
    UpdateData(true);
    if (m_pElement) m_pElement->BerechneVolumenEtc();
    UpdateData(false);
}

int CMREVordimPage::CheckPage()
{
    if (!m_pElement || !m_pMulde) return 1;
    // The question appears only for a clear deviation between present and required volume. No
    // answers 0 at once; Yes goes on to the same test for the trench, so two questions can follow
    // each other.
    if (vordim::WeichtDeutlichAb(m_pMulde->fSpeicherVolumen, m_pMulde->fVolumenErf) &&
        AfxMessageBox(IDS_VOLUMEN_MULDE_ABWEICHUNG, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return 0;
    if (vordim::WeichtDeutlichAb(m_pElement->fSpeicherVolumen, m_pElement->fVolumenErf) &&
        AfxMessageBox(IDS_VOLUMEN_RIGOLE_ABWEICHUNG, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return 0;
    return 1;
}

bool CMREVordimPage::OnWizardFinish()
{
    // Finishing may come while a field is still being edited; this takes its text into the model
    // before the base class finishes.
    UpdateData(true);
    return CMyPropertyPage::OnWizardFinish();
}

void CMREVordimPage::OnEStauGraf()
{
    if (!m_pMulde) return;
    vordim::SEinstauDaten daten;
    vordim::ImBlatt(*this, [&] {
        // The arrays in `daten` belong to this function. kDiagrammPunkte tells the calculation how
        // many points are wanted, and its answer is kept as `n` for the diagram.
        daten.n = m_pMulde->EStauVerh(daten.dauern.data(), daten.volumen.data(), daten.spenden.data(),
                                      vordim::kDiagrammPunkte);
    });
    vordim::ZeigeEinstauGrafik(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

void CMREVordimPage::OnEStauGraf2()
{
    // The swale is required here as well, because its prism volume is an argument of the trench's
    // calculation.
    if (!m_pElement || !m_pMulde) return;
    vordim::SEinstauDaten daten;
    // The swale's prism feeds the trench.
    vordim::ImBlatt(*this, [&] {
        daten.n = m_pElement->EStauVerh2(daten.dauern.data(), daten.volumen.data(), daten.spenden.data(),
                                         m_pMulde->fPrismaVolumen, vordim::kDiagrammPunkte);
    });
    // The diagram is opened after ImBlatt has returned, and by way of ZeigeGrafik, like the
    // swale's.
    vordim::ZeigeEinstauGrafik(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

// ---- CMRERigolenErgebnisPage ----

CMRERigolenErgebnisPage::CMRERigolenErgebnisPage()
    : CMyPropertyPage(IDD_MRE_RIGOLEN_ERGEBNIS), ui_(std::make_unique<Ui::MRERigolenErgebnisPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
}

CMRERigolenErgebnisPage::~CMRERigolenErgebnisPage() = default;

void CMRERigolenErgebnisPage::SetObjekt(CObjekt* objekt) { Teile(objekt, m_pElement, m_pMulde); }

void CMRERigolenErgebnisPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // Needs both parts: the results come from the element, while the connected area is worked out
    // from the swale.
    if (m_pElement && m_pMulde)
        RigolenErgebnisse(*this, pDX, *m_pElement, vordim::AngeschlosseneFlaeche(*this, *m_pMulde));
}

// ---- CMRZielTreeCtrl ----

void CMRZielTreeCtrl::PopulateTree(CTarveloObjekt* model, UxString eigenerName, UxString ziel, UxString modellName)
{
    // The tree is built anew each time, so the old nodes go first and m_root, m_mre and m_rigolen
    // are then set to the new ones.
    DeleteAllItems();
    m_root = InsertItem(UxString(IDS_NA_MODELL), 0, 0);
    m_mre = m_root.AddTail(UxString(IDS_MR_ELEMENTE), 45);
    m_rigolen = m_root.AddTail(UxString(IDS_RIGOLEN), 43);
    if (model) {
        auto fuelle = [&](CObjektListe* liste, CTreeCursor& gruppe, int bild) {
            if (!liste) return;
            // Leaves the element itself out, so it cannot be chosen as its own destination. A
            // second name can be excluded too: an element given to the page as "A" and since
            // renamed "B" appears under neither.
            for (CObjekt* o : *liste)
                if (o && o->getName() != eigenerName && (modellName.IsEmpty() || o->getName() != modellName))
                    gruppe.AddTail(o->getName(), bild);
        };
        fuelle(model->MuldenRigolenElementListe, m_mre, 131);
        fuelle(model->RigoleListe, m_rigolen, 129);
        // Hangs directly below the root, beside the two groups and not within them.
        if (model->pNirvana) m_root.AddTail(model->pNirvana->getName(), 154);
    }
    m_strSelected = ziel;
    // Marking comes after the filling, since the destination's node must exist before it can be
    // found.
    MarkSelected(m_root, ziel);
    m_root.Expand(TVE_EXPAND);
    viewport()->update();
}

// ---- CMREZielPage ----

CMREZielPage::CMREZielPage() : CMyPropertyPage(IDD_MRE_ZIEL), ui_(std::make_unique<Ui::MREZielPage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    QObject::connect(ui_->id10091, &QTreeWidget::itemSelectionChanged, GetWidget(), [this] { OnSelchangedTreeZiel(); });
}

CMREZielPage::~CMREZielPage() = default;

CMRZielTreeCtrl* CMREZielPage::Baum() const { return ui_->id10091; }

void CMREZielPage::SetObjekt(CObjekt* objekt)
{
    m_pObjekt = dynamic_cast<CAbfluss*>(objekt);
    // The name is kept as it was when the page got the object. UpdatePage passes it on next to the
    // current name, which may have changed by then.
    m_strElementName = m_pObjekt ? m_pObjekt->getName() : UxString();
}

bool CMREZielPage::Drossel() const
{
    const int typ = m_pObjekt ? m_pObjekt->isTypeOf() : 0;
    // Both the type number and the class must fit. The casts in GetZiel and OnSelchangedTreeZiel
    // are static and rest on this answer, so the dynamic_cast must stay. Without an object the
    // answer is false.
    return (typ == TYP_RIGOLE || typ == TYP_MRBASIS) && dynamic_cast<CRigoleBasis*>(m_pObjekt);
}

// One value of the global program number makes the page display only: the tree is disabled and
// selections are ignored.
bool CMREZielPage::NurAnzeige() { return iCallingProgramm_g == 6; }

UxString CMREZielPage::GetZiel() const
{
    if (!m_pObjekt) return UxString();
    // Tested before Drossel, so the display shows the ordinary destination even for an element
    // whose throttle destination would be edited otherwise.
    if (NurAnzeige()) return m_pObjekt->getNameZiel();
    if (Drossel()) return static_cast<CRigoleBasis*>(m_pObjekt)->getNameZielDrossel();
    return m_pObjekt->getNameZiel();
}

void CMREZielPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The save pass has nothing to do here, because the destination is stored as soon as it is
    // selected in the tree.
    if (!m_pObjekt || pDX->m_bSaveAndValidate) return;
    Name(pDX, m_pObjekt->getName());
    UxString ziel = GetZiel();
    DDX_Text(pDX, 10059, ziel);
}

bool CMREZielPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    // The tree is disabled but still filled below, so the present destination stays visible in it.
    if (NurAnzeige()) EnableDlgItem(10091, false);
    UpdatePage();
    return true;
}

void CMREZielPage::UpdatePage()
{
    // Keeps the selection handler quiet during the refill, which would otherwise store a
    // destination nobody chose.
    m_bFuellen = 1;
    Baum()->PopulateTree(m_pSystem, m_pObjekt ? m_pObjekt->getName() : UxString(), GetZiel(), m_strElementName);
    m_bFuellen = 0;
    UpdateData(false);
}

void CMREZielPage::OnSelchangedTreeZiel()
{
    if (m_bFuellen || !m_pObjekt || NurAnzeige()) return;
    // Starts from the destination shown now; Selection replaces it with the chosen node or answers
    // false, and then nothing changes.
    UxString ziel = GetZiel();
    if (!Baum()->Selection(ziel, 1)) return;
    // What the page shows is what it sets.
    if (Drossel()) static_cast<CRigoleBasis*>(m_pObjekt)->setNameZielDrossel(ziel);
    else m_pObjekt->setNameZiel(ziel);
    SetDlgItemText(10059, ziel);
    DataChanged();
}

void CMREZielPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pObjekt) m_pObjekt->LoescheErgebnisseRekursiv(0);
}

/*
 * Connects the swale's data with two property pages, one for its geometry and one for its design.
 * Both write input straight into the swale they are given, let it recalculate and then show its
 * values again; they keep no copy of the dimensions. The design page runs the swale's design
 * first, then compares one chosen dimension and the storage volume with what is required, and can
 * write the required value back into the swale. Without a swale the handlers do nothing, so
 * SetObjekt has to come before any use.
 */
#include "designdialogs/MuldenPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Fehler.h"

#include "ui_MuldenGeometriePage.h"
#include "ui_MuldenVordimPage.h"

#include <QPushButton>
#include <QRadioButton>

namespace {
const char* const kF72 = "%7.2lf";
const char* const kF82 = "%8.2lf";

// Display only: nothing is read back on saving, so a result field cannot overwrite a calculated
// value. The value comes as a copy, which lets callers pass expressions such as a quotient.
void Anzeigen(CDataExchange* pDX, int id, double wert, const char* format)
{
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, id, wert, format);
}
} // namespace

// ---- CMuldenGeometriePage ----

CMuldenGeometriePage::CMuldenGeometriePage()
    : CMyPropertyPage(IDD_MULDEN_GEOMETRIE), ui_(std::make_unique<Ui::MuldenGeometriePage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    for (int id : {19510, 19544, 19554, 19585}) MeldeAenderungen(id);
    OnKillFocus(19544, [this] { OnKillfocusLaenge(); });
    OnKillFocus(19510, [this] { OnKillfocusBreite(); });
    OnKillFocus(19554, [this] { OnKillfocusNeigung(); });
    OnKillFocus(19585, [this] { OnKillfocusTiefe(); });
}

CMuldenGeometriePage::~CMuldenGeometriePage() = default;

// For a swale-trench element the page edits the swale inside it and keeps the element too, for its
// name, its results and its volumes. For a plain swale m_pMRElement is null; for any other object
// both pointers are.
void CMuldenGeometriePage::SetObjekt(CObjekt* objekt)
{
    m_pMRElement = dynamic_cast<CMRBasisElement*>(objekt);
    m_pMulde = m_pMRElement ? m_pMRElement->GetMulde() : dynamic_cast<CMulde*>(objekt);
}

void CMuldenGeometriePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pMulde) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pMRElement ? m_pMRElement->getName() : m_pMulde->getName();
        DDX_Text(pDX, 10058, name);
    }
    DDX_Text(pDX, 19544, m_pMulde->fLaenge, kF72);
    DDX_Text(pDX, 19510, m_pMulde->fBreite, kF72);
    DDX_Text(pDX, 19554, m_pMulde->fNeigung, kF72);
    DDX_Text(pDX, 19585, m_pMulde->fTiefe, kF72);
    // The swale may have no soil store; its depth is then shown as 0.
    CBodenSpeicher* boden = m_pMulde->GetBodenSpeicher();
    Anzeigen(pDX, 19547, boden ? boden->fTiefe : 0.0, kF72);
    Anzeigen(pDX, 19574, m_pMulde->fSohlLaenge, kF72);
    Anzeigen(pDX, 19569, m_pMulde->fSohlBreite, kF72);
    Anzeigen(pDX, 19571, m_pMulde->fSohlFlaeche, kF72);
    Anzeigen(pDX, 19604, m_pMulde->fAusbauVolumen, kF72);
    Anzeigen(pDX, 19532, m_pMulde->fBeckenFlaeche, kF72);
}

bool CMuldenGeometriePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    return m_pMulde != nullptr;
}

void CMuldenGeometriePage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    // A plain swale keeps its results until it is designed again.
    if (m_pMRElement) m_pMRElement->LoescheErgebnisse();
}

// The order matters: the fields are taken into the swale, the swale's volumes and curves are
// rebuilt from them, the surrounding element follows, and only then are the results shown.
void CMuldenGeometriePage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pMulde) {
        m_pMulde->BerechneVolumenEtc();
        m_pMulde->KennlinienAufbauen();
        if (m_pMRElement) m_pMRElement->BerechneVolumenEtc();
    }
    UpdateData(false);
}

void CMuldenGeometriePage::OnKillfocusLaenge()
{
    if (!m_pMulde) return;
    if (vordim::PruefeFeld(*this, 19544, m_pMulde->fLaenge, 0.0, 9999.0, 1.0, 999.0)) BerechneVolumenEtc();
}

void CMuldenGeometriePage::OnKillfocusBreite()
{
    if (!m_pMulde) return;
    vordim::PruefeFeld(*this, 19510, m_pMulde->fBreite, vordim::kUeberNull, 9999.0, 1.0, 999.0);
    BerechneVolumenEtc();
}

void CMuldenGeometriePage::OnKillfocusNeigung()
{
    if (!m_pMulde) return;
    vordim::PruefeFeld(*this, 19554, m_pMulde->fNeigung, 0.0, 9999.0, 1.0, 20.0);
    BerechneVolumenEtc();
}

void CMuldenGeometriePage::OnKillfocusTiefe()
{
    if (!m_pMulde) return;
    // PruefeFeld can change fTiefe in place, so the old depth must be read before it. The
    // comparison below leaves the overflow height alone when the depth did not change.
    const double alt = m_pMulde->fTiefe;
    vordim::PruefeFeld(*this, 19585, m_pMulde->fTiefe, vordim::kUeberNull, 9999.0, 0.1, 0.5);
    // The freeboard above the overflow stays as it was; a depth below it is refused.
    if (m_pMulde->fTiefe != alt && !vordim::VerschiebeUeberlauf(alt, m_pMulde->fTiefe, m_pMulde->fUeberlaufhoehe))
        m_pMulde->fTiefe = alt;
    BerechneVolumenEtc();
}

// ---- CMuldenVordimPage ----

CMuldenVordimPage::CMuldenVordimPage()
    : CMyPropertyPage(IDD_MULDEN_VORDIM), ui_(std::make_unique<Ui::MuldenVordimPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    // These four fields are attached to edit members so that SetColor can colour them.
    m_editVorhWert.SubclassDlgItem(19617, this);
    m_editErfWert.SubclassDlgItem(19618, this);
    m_editVorhVolumen.SubclassDlgItem(19608, this);
    m_editErfVolumen.SubclassDlgItem(19605, this);
    for (int id : {19548, 19507, 19534}) MeldeAenderungen(id);
    OnKillFocus(19548, [this] { OnKillfocusN(); });
    OnKillFocus(19507, [this] { OnKillfocusAsared(); });
    OnKillFocus(19534, [this] { OnKillfocusFz(); });
    // The numbers are the dimensions 0 length, 1 width and 2 depth. The button ids are not in that
    // order, and the list given to DDX_Radio must keep the same sequence.
    QObject::connect(ui_->id10074, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(0); });
    QObject::connect(ui_->id10073, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(1); });
    QObject::connect(ui_->id10075, &QRadioButton::clicked, GetWidget(), [this] { WertAnpassen(2); });
    QObject::connect(ui_->id19504, &QPushButton::clicked, GetWidget(), [this] { OnAnpassen(); });
    QObject::connect(ui_->id15557, &QPushButton::clicked, GetWidget(), [this] { OnEStauGraf(); });
}

CMuldenVordimPage::~CMuldenVordimPage() = default;

void CMuldenVordimPage::SetObjekt(CObjekt* objekt) { m_pMulde = dynamic_cast<CMulde*>(objekt); }

void CMuldenVordimPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    vordim::DDX_Radio(pDX, {10074, 10073, 10075}, m_iRadio);
    if (!m_pMulde) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pMulde->getName();
        DDX_Text(pDX, 10058, name);
    }
    DDX_Text(pDX, 19548, m_pMulde->fNBem, kF72);
    // The swale holds a fraction and the field shows percent: 0.15 appears as 15.0 and is saved as
    // 0.15 again.
    double prozent = m_pMulde->fAsAred * 100.0;
    DDX_Text(pDX, 19507, prozent, "%7.1f");
    if (pDX->m_bSaveAndValidate) m_pMulde->fAsAred = prozent * 0.01;
    DDX_Text(pDX, 19534, m_pMulde->fFZ, kF72);
    Anzeigen(pDX, 19608, m_pMulde->fSpeicherVolumen, kF82);
    Anzeigen(pDX, 19605, m_pMulde->fVolumenErf, kF82);
    // Divided by 3600 for display, so a stored 5400 appears as 1.5.
    Anzeigen(pDX, 19583, m_pMulde->fEntleerungszeit / 3600.0, "%8.1lf");
    Anzeigen(pDX, 19588, m_pMulde->fDauerMass, "%8.0lf");
    Anzeigen(pDX, 19617, m_fVorhanden, kF82);
    // Unlike the existing value above, this one is read back, so that a value typed by the user
    // reaches OnAnpassen.
    DDX_Text(pDX, 19618, m_fErforderlich, kF82);
}

bool CMuldenVordimPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // Length is chosen; the values follow with the design on the page's activation, so an
    // undesigned swale asks no question here.
    m_iRadio = 0;
    m_iDimension = 0;
    UpdateData(false);
    return true;
}

// Only a CFehler is handled here; any other exception passes on to the caller.
void CMuldenVordimPage::Vordimensionieren()
{
    if (!m_pMulde) return;
    vordim::ImBlatt(*this, [this] {
        try {
            m_pMulde->Vordimensionierung();
        } catch (CFehler& fehler) {
            // The page stays usable with whatever results the swale holds.
            fehler.Behandlung();
        }
    });
}

// The design has to run first, because WertAnpassen needs the required volume it leaves in the
// swale.
void CMuldenVordimPage::UpdatePage()
{
    m_bPageUpdated = 1;
    Vordimensionieren();
    WertAnpassen(m_iDimension);
}

void CMuldenVordimPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pMulde) m_pMulde->LoescheErgebnisseVorDim();
}

// An index outside 0 to 2 is remembered but leaves both values as they were; OnAnpassen then
// writes no dimension either.
void CMuldenVordimPage::WertAnpassen(int which)
{
    m_iDimension = which;
    if (m_pMulde && which >= 0 && which <= 2) {
        const double werte[] = {m_pMulde->fLaenge, m_pMulde->fBreite, m_pMulde->fTiefe};
        m_fVorhanden = werte[which];
        // Without a required volume there is nothing to adapt to (and no message for it).
        m_fErforderlich = m_pMulde->fVolumenErf > 0.0 ? m_pMulde->WertAnpassen(which) : 0.0;
        m_fErforderlich = vordim::WasAnpassenSetzt(*this, m_fErforderlich, m_pMulde, which);
        // The radio state must follow before UpdateData(false), or the exchange would select the
        // previous button again.
        m_iRadio = which;
    }
    SetColor();
    UpdateData(false);
}

void CMuldenVordimPage::SetColor()
{
    if (!m_pMulde) return;
    vordim::Faerbe(&m_editVorhWert, &m_editErfWert, &m_editVorhVolumen, &m_editErfVolumen, m_fVorhanden,
                   m_fErforderlich, m_pMulde->fSpeicherVolumen, m_pMulde->fVolumenErf);
}

void CMuldenVordimPage::OnAnpassen()
{
    if (!m_pMulde) return;
    // Kept before UpdateData(true), which replaces m_fErforderlich with the field's text. That
    // text has two decimals, so a calculated 12.346 can return as 12.35; Berechnet decides whether
    // the value still counts as the calculated one.
    const double berechnet = m_fErforderlich;
    UpdateData(true);
    bool geschrieben = false;
    switch (m_iDimension) {
    case 0: geschrieben = vordim::Anpassen(m_fErforderlich, m_pMulde->fLaenge); break;
    case 1: geschrieben = vordim::Anpassen(m_fErforderlich, m_pMulde->fBreite); break;
    // The depth alone also hands over the overflow height, which is tied to it.
    case 2: geschrieben = vordim::AnpassenTiefe(m_fErforderlich, m_pMulde->fTiefe, m_pMulde->fUeberlaufhoehe); break;
    default: break;
    }
    m_pMulde->BerechneVolumenEtc();
    // The swale's own top counts in its design, so the page's value is adapted until the size
    // repeats, as "Alle Elemente anpassen" does; a value the user typed stands as typed.
    if (geschrieben && vordim::Berechnet(m_fErforderlich, berechnet))
        vordim::ImBlatt(*this, [this] { CTarveloObjekt::StabilerEntwurf(m_pMulde, 0, m_iDimension); });
    WertAnpassen(m_iDimension);
    Vordimensionieren();
    // The base version is called on purpose: this class's own DataChanged would delete the design
    // results just calculated.
    CMyPropertyPage::DataChanged();
    UpdateData(false);
}

void CMuldenVordimPage::OnKillfocusN()
{
    if (!m_pMulde) return;
    if (vordim::NimmHaeufigkeit(*this, 19548, m_pMulde->fNBem)) UpdatePage();
}

// Works on a local percent value, so fAsAred changes only when PruefeFeld returns true. No new
// design is started here, unlike after a change of the frequency or the surcharge.
void CMuldenVordimPage::OnKillfocusAsared()
{
    if (!m_pMulde) return;
    double prozent = m_pMulde->fAsAred * 100.0;
    if (vordim::PruefeFeld(*this, 19507, prozent, 0.0, 999.0, 5.0, 20.0, "%7.1f")) m_pMulde->fAsAred = prozent * 0.01;
}

void CMuldenVordimPage::OnKillfocusFz()
{
    if (!m_pMulde) return;
    if (vordim::NimmZuschlag(*this, 19534, m_pMulde->fFZ)) UpdatePage();
}

void CMuldenVordimPage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pMulde) {
        m_pMulde->BerechneVolumenEtc();
        m_pMulde->KennlinienAufbauen();
    }
    UpdateData(false);
}

// EStauVerh fills the three arrays with at most kDiagrammPunkte points and returns the number
// stored in n. The lambda captures daten by reference, so ImBlatt must have run it before the
// chart is opened. The chart goes through the virtual ZeigeGrafik, which lets an override take the
// place of the modal dialog.
void CMuldenVordimPage::OnEStauGraf()
{
    if (!m_pMulde) return;
    vordim::SEinstauDaten daten;
    vordim::ImBlatt(*this, [&] {
        daten.n = m_pMulde->EStauVerh(daten.dauern.data(), daten.volumen.data(), daten.spenden.data(),
                                      vordim::kDiagrammPunkte);
    });
    vordim::ZeigeEinstauGrafik(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

int CMuldenVordimPage::ZeigeGrafik(CStatistikGrafikDialog& dialog) { return dialog.DoModal(); }

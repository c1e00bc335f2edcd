/*
 * Edits an area infiltration on three pages that work on the same kind of element: its data, its
 * soil and its design. The area is stored in ha, and the pages multiply by 10000 wherever they
 * show or compare m². On the first two pages a change discards the element's results, and an
 * accepted area or joint share recalculates the volumes. The design page sets the available area
 * beside the required one, colours both by whether the area suffices, and on request writes the
 * required area back into the element. There the order matters: read the fields, store the area,
 * recalculate, design again, then show.
 */
#include "designdialogs/FVPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/FeldWert.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/DocumentBasis.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"

#include "ui_FVDatenPage.h"
#include "ui_FVSickerPage.h"
#include "ui_FVVordimPage.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {
const char* const kScientific = "SCIENTIFIC";
}

// ---- CFVDatenPage ----

CFVDatenPage::CFVDatenPage() : CAbflussPage(IDD_FV_DATEN_PAGE), ui_(std::make_unique<Ui::FVDatenPage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    for (int id : {10058, 10048, 19532}) MeldeAenderungen(id);
    OnKillFocus(10058, [this] { OnKillfocusName(); });
    OnKillFocus(19532, [this] { OnKillfocusFlaeche(); });
    QObject::connect(ui_->id19601, &QRadioButton::clicked, GetWidget(), [this] { OnUnitM2(); });
    QObject::connect(ui_->id19600, &QRadioButton::clicked, GetWidget(), [this] { OnUnitHa(); });
}

CFVDatenPage::~CFVDatenPage() = default;

void CFVDatenPage::SetObjekt(CObjekt* objekt) { m_pElement = dynamic_cast<CFlaechenVersickerung*>(objekt); }

void CFVDatenPage::DoDataExchange(CDataExchange* pDX)
{
    CAbflussPage::DoDataExchange(pDX);
    if (!m_pElement) return;
    if (!pDX->m_bSaveAndValidate) {
        // The name goes back through its check only.
        UxString name = m_pElement->getName();
        DDX_Text(pDX, 10058, name);
        ui_->id19601->setChecked(m_pElement->iTypAnzeige == 0);
        // Any value but 0 counts as ha, here as in the area branch below, so one of the two
        // buttons is checked in every case.
        ui_->id19600->setChecked(m_pElement->iTypAnzeige != 0);
    }
    UxString kommentar = m_pElement->getKommentar();
    DDX_Text(pDX, 10048, kommentar);
    if (pDX->m_bSaveAndValidate) m_pElement->setKommentar(kommentar);
    if (m_pElement->iTypAnzeige == 0) {
        // Reading and writing both depend on iTypAnzeige: 500 in the field is saved as 0.05 ha
        // under m², but as 500 ha under ha. The unit must therefore not change between showing and
        // saving.
        double m2 = m_pElement->fBeckenFlaeche * 10000.0;
        DDX_Text(pDX, 19532, m2, kFlaecheM2);
        if (pDX->m_bSaveAndValidate) m_pElement->fBeckenFlaeche = m2 * 0.0001;
        m_strEinheit = "m²";
    } else {
        DDX_Text(pDX, 19532, m_pElement->fBeckenFlaeche, kFlaecheHa);
        m_strEinheit = "ha";
    }
    if (!pDX->m_bSaveAndValidate) SetDlgItemText(19599, m_strEinheit);
}

bool CFVDatenPage::OnInitDialog()
{
    CAbflussPage::OnInitDialog();
    UpdatePage();
    return true;
}

void CFVDatenPage::UpdatePage() { UpdateData(false); }

// Results belong to the values they were calculated from, so any change on this page drops them.
void CFVDatenPage::DataChanged()
{
    CAbflussPage::DataChanged();
    if (m_pElement) m_pElement->LoescheErgebnisse();
}

// Takes over the typed values first, calculates the volumes and then builds the characteristic
// curves, before the page shows the element again.
void CFVDatenPage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pElement) {
        m_pElement->BerechneVolumenEtc();
        m_pElement->KennlinienAufbauen();
    }
    UpdateData(false);
}

void CFVDatenPage::OnKillfocusFlaeche()
{
    if (!m_pElement) return;
    // The limits stay those of the shown number, whichever its unit; without an area of its
    // own the element has no joints to infiltrate through.
    const double faktor = m_pElement->iTypAnzeige == 0 ? 10000.0 : 1.0;
    if (!UebernimmWert(*this, 19532, m_pElement->fBeckenFlaeche, faktor, vordim::kUeberNull, 999999.0, 0.0, 10000.0))
        return;
    // Reached only with an accepted area. The element updates its areas under its own name before
    // the volumes are calculated.
    m_pElement->BerechneFlaechenOberhalb(m_pElement->getName());
    BerechneVolumenEtc();
}

void CFVDatenPage::OnKillfocusName()
{
    CheckName(10058, m_pSystem ? m_pSystem->Objektliste : nullptr, m_pElement);
}

void CFVDatenPage::OnUnitM2()
{
    if (!m_pElement) return;
    // What was typed in the old unit counts before the unit changes.
    UpdateData(true);
    // Set after the save above; otherwise 500 typed as m² would be read as 500 ha.
    m_pElement->iTypAnzeige = 0;
    DataChanged();
    UpdatePage();
}

void CFVDatenPage::OnUnitHa()
{
    if (!m_pElement) return;
    UpdateData(true);
    // The save above has already turned the m² entry into ha, so the field changes from 500 to
    // 0.05 with the same area behind it.
    m_pElement->iTypAnzeige = 1;
    DataChanged();
    UpdatePage();
}

// ---- CFVSickerPage ----

CFVSickerPage::CFVSickerPage() : CMyPropertyPage(IDD_FV_SICKER_PAGE), ui_(std::make_unique<Ui::FVSickerPage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    for (int id : {19540, 19533}) MeldeAenderungen(id);
    OnKillFocus(19540, [this] { OnKillfocusKfWert(); });
    OnKillFocus(19533, [this] { OnKillfocusFugenbreite(); });
    QObject::connect(ui_->id19590, &QTreeWidget::itemSelectionChanged, GetWidget(),
                     [this] { OnSelchangedTreeBodenKlasse(); });
}

CFVSickerPage::~CFVSickerPage() = default;

CTypTreeCtrl* CFVSickerPage::Baum() const { return ui_->id19590; }

void CFVSickerPage::SetObjekt(CObjekt* objekt) { m_pElement = dynamic_cast<CFlaechenVersickerung*>(objekt); }

// The name is shown only. kf and the joint share travel both ways, kf through its getter and
// setter, the share directly in the element's field.
void CFVSickerPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pElement) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pElement->getName();
        DDX_Text(pDX, 10058, name);
    }
    double kf = m_pElement->getKfWert();
    DDX_Text(pDX, 19540, kf, kScientific);
    if (pDX->m_bSaveAndValidate) m_pElement->setKfWert(kf);
    DDX_Text(pDX, 19533, m_pElement->fFugenanteil, "%7.1lf");
}

bool CFVSickerPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (CDocumentBasis* doc = Baum()->GetDocument()) Baum()->SetImageList(doc->GetImageList());
    UpdatePage();
    return true;
}

void CFVSickerPage::UpdatePage()
{
    // Filling the tree may fire the selection handler; the flag keeps it from overwriting a typed
    // kf with the class's value and dropping the results.
    m_bFuellen = 1;
    Baum()->PopulateTree(m_pSystem, m_pSystem ? m_pSystem->BodenKlasseListe : nullptr, 1020, 12,
                         m_pElement ? m_pElement->sNameBodenKlasse : UxString());
    m_bFuellen = 0;
    UpdateData(false);
}

void CFVSickerPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pElement) m_pElement->LoescheErgebnisse();
}

// Reads the page, calculates, then shows the outcome; without an element it just exchanges the
// fields.
void CFVSickerPage::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pElement) m_pElement->BerechneVolumenEtc();
    UpdateData(false);
}

void CFVSickerPage::OnKillfocusKfWert()
{
    vordim::NimmKf(*this, 19540, m_pElement);
    BerechneVolumenEtc();
}

void CFVSickerPage::OnKillfocusFugenbreite()
{
    if (!m_pElement) return;
    // A share outside 0 to 100 % of the paved area means nothing, and without joints nothing
    // infiltrates; any share inside is taken without a question.
    if (UebernimmWert(*this, 19533, m_pElement->fFugenanteil, 1.0, vordim::kUeberNull, 100.0, 0.0, 100.0))
        BerechneVolumenEtc();
}

// Copies the kf of the chosen class into the element. Selections made while the tree is being
// filled are ignored, as are those for which the tree yields no class name.
void CFVSickerPage::OnSelchangedTreeBodenKlasse()
{
    if (m_bFuellen || !m_pElement) return;
    UxString name = m_pElement->sNameBodenKlasse;
    if (!Baum()->Selection(name, 1)) return;
    m_pElement->sNameBodenKlasse = name;
    auto* boden = m_pSystem && m_pSystem->BodenKlasseListe
                      ? dynamic_cast<CBodenKlasse*>(m_pSystem->BodenKlasseListe->find(name))
                      : nullptr;
    // If the list no longer holds the class, the element takes the new name but keeps its former
    // kf.
    if (boden) m_pElement->setKfWert(boden->getKf());
    SetDlgItemText(19540, DDXZahlText(m_pElement->getKfWert(), kScientific));
    DataChanged();
}

// ---- CFVVordimPage ----

template class TVordimSeite<CFlaechenVersickerung>;

CFVVordimPage::CFVVordimPage() : TVordimSeite(IDD_FV_VORDIM_PAGE), ui_(std::make_unique<Ui::FVVordimPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    Verdrahte(m_editFlaeche, m_editFlaecheErf, ui_->id19504, ui_->id15557);
    MeldeAenderungen(19587);
    OnKillFocus(19587, [this] { OnKillfocusTm(); });
}

CFVVordimPage::~CFVVordimPage() = default;

// The element's area and its required area are shown only, while the two design inputs 19548 and
// 19587 are also read back.
void CFVVordimPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (m_pElement) {
        if (!pDX->m_bSaveAndValidate) {
            UxString name = m_pElement->getName();
            DDX_Text(pDX, 10058, name);
            double flaeche = m_pElement->fBeckenFlaeche * 10000.0;
            DDX_Text(pDX, 19608, flaeche, "%8.1lf");
            DDX_Text(pDX, 19605, m_pElement->fFlaecheErf, "%8.1lf");
        }
        DDX_Text(pDX, 19548, m_pElement->fNBem, "%7.2lf");
        DDX_Text(pDX, 19587, m_pElement->fDauerMass, "%7.1lf");
    }
    // The available area is never read from the page, but the required one below is, so the user
    // can type a size of their own for OnAnpassen. Both are fields of the page and need no
    // element.
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, 19617, m_fVorhanden, "%8.1lf");
    DDX_Text(pDX, 19618, m_fErforderlich, "%8.1lf");
}

// Renews the pair of available and required area, both in m², then the colours and the fields. The
// argument is unused, since the area is the one size this page adapts.
void CFVVordimPage::WertAnpassen(int)
{
    if (m_pElement) {
        m_fVorhanden = m_pElement->fBeckenFlaeche * 10000.0;
        m_fErforderlich = vordim::WasAnpassenSetzt(*this, m_pElement->WertAnpassen(0), m_pElement, 0);
    }
    SetColor();
    UpdateData(false);
}

void CFVVordimPage::SetColor()
{
    if (!m_pElement) return;
    const double flaeche = m_pElement->fBeckenFlaeche * 10000.0;
    // The general colouring comes first; the lines below override it for single fields, so their
    // order decides the final colour.
    vordim::Faerbe(&m_editVorhanden, &m_editErforderlich, &m_editFlaeche, &m_editFlaecheErf, m_fVorhanden,
                   m_fErforderlich, flaeche, m_pElement->fFlaecheErf);
    const auto farbe = [](double vorh, double erf) {
        return vordim::ReichtFlaeche(vorh, erf) ? vordim::kGruen : vordim::kRot;
    };
    m_editFlaeche.SetTextColor(farbe(flaeche, m_pElement->fFlaecheErf));
    m_editVorhanden.SetTextColor(farbe(m_fVorhanden, m_fErforderlich));
    // A required value of 0 beside an existing area means the design found none.
    if (flaeche > 0.0 && m_pElement->fFlaecheErf == 0.0) vordim::FaerbeRot({&m_editFlaecheErf});
    // With 120 m² available and 0 required, the comparison alone would find the area sufficient;
    // this turns the required field red.
    if (m_fVorhanden > 0.0 && m_fErforderlich == 0.0) vordim::FaerbeRot({&m_editErforderlich});
}

// Gives the element the required area from the field, calculated or typed, and designs it again.
void CFVVordimPage::OnAnpassen()
{
    // Must be kept before UpdateData(true), which overwrites m_fErforderlich with the field's
    // content. Comparing the two later tells a typed value from the calculated one.
    const double berechnet = m_fErforderlich;
    if (!m_pElement || !UpdateData(true)) return;
    // No area found (or none typed) leaves the element as it is.
    double m2 = m_pElement->fBeckenFlaeche * 10000.0;
    if (!vordim::Anpassen(m_fErforderlich, m2)) {
        // Puts the calculated values back on the page in place of the rejected entry.
        WertAnpassen(0);
        return;
    }
    // Back from m² to the stored ha: 250 m² becomes 0.025 ha.
    m_pElement->fBeckenFlaeche = m2 * 0.0001;
    m_fVorhanden = m_fErforderlich;
    m_pElement->BerechneVolumenEtc();
    // As the run adapts: until the size repeats; a value the user typed stands as typed.
    if (std::abs(m_fErforderlich - berechnet) < 0.05)
        vordim::ImBlatt(*this, [this] { CTarveloObjekt::StabilerEntwurf(m_pElement, 0, 0); });
    // The design runs for the new area in both cases, and WertAnpassen then fetches the new
    // required value from the element.
    Bemesse();
    WertAnpassen(0);
    // Named explicitly, so the base version runs and no override of DataChanged is called after
    // the fresh design.
    CMyPropertyPage::DataChanged();
    UpdateData(false);
}

// The page is renewed only when the new value was accepted; allowed are values above 0 up to 9999.
void CFVVordimPage::OnKillfocusTm()
{
    if (!m_pElement) return;
    if (vordim::NimmFeld(*this, 19587, m_pElement->fDauerMass, vordim::kUeberNull, 9999.0, 5.0, 150.0, "%7.1lf")) UpdatePage();
}

void CFVVordimPage::OnEStauGraf()
{
    if (!m_pElement) return;
    vordim::SEinstauDaten daten;
    // daten is captured by reference and read right after this call, so ImBlatt has to run the
    // function before it returns. EStauVerh fills the three arrays and returns the number of
    // points.
    vordim::ImBlatt(*this, [&] {
        daten.n = m_pElement->EStauVerh(daten.dauern.data(), daten.volumen.data(), daten.spenden.data());
    });
    vordim::ZeigeEinstauGrafikVolumen(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

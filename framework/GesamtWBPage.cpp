/*
 * Shows a water balance as percentages and as volumes or depths, and opens a chart of it. Each
 * opening has the model recalculate first; then two display steps read the same balance record and
 * write the fields. The unit switch repeats only the second display step, since the percentages do
 * not depend on the unit. Without a record an opening stops before the fields are written.
 */
#include "framework/GesamtWBPage.h"

#include "base/ui/DDX.h"
#include "framework/KreisGrafik.h"
#include "framework/WBRegenPages.h"
#include "model/container/TarveloObjekt.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/WasserBilanz.h"

#include "ui_GesamtWBPage.h"

#include <QCheckBox>
#include <QPushButton>

CGesamtWBPage::CGesamtWBPage() : CMyPropertyPage(IDD_GESAMTWB), ui_(std::make_unique<Ui::GesamtWBPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_iActivationMode = 3;
    // clicked comes from the user and not from setChecked, so OnInMM can set the box without being
    // called again.
    QObject::connect(ui_->id19243, &QCheckBox::clicked, GetWidget(), [this] { OnInMM(); });
    QObject::connect(ui_->id19669, &QPushButton::clicked, GetWidget(), [this] { OnGrafik(); });
}

CGesamtWBPage::~CGesamtWBPage() = default;

CWasserBilanz* CGesamtWBPage::Bilanz()
{
    // A record set from outside wins; otherwise the model's is taken on the first call that finds
    // one, and kept.
    if (!m_pWB && m_pSystem) m_pWB = m_pSystem->pWasserBilanz;
    return m_pWB;
}

bool CGesamtWBPage::OnInitDialog()
{
    // The dialog's own start only: the page has no tooltips.
    CPropertyPage::OnInitDialog();
    Oeffnen();
    return true;
}

bool CGesamtWBPage::OnSetActive()
{
    // The page object outlives the sheet's fillings, its start runs once: shown again after
    // the model changed, it must not show the balance of its first showing.
    const bool erstes = !IsInitialized();
    const bool ok = CMyPropertyPage::OnSetActive();
    if (!erstes) Oeffnen();
    return ok;
}

void CGesamtWBPage::Oeffnen()
{
    if (m_pSystem) m_pSystem->BerechnenWB();
    CWasserBilanz* wb = Bilanz();
    if (!wb) return;
    wb->BerechneFlaechen();
    wb->BerechneWBPelvar();
    ZeigeProzente();
    WBRechnung();
}

void CGesamtWBPage::ZeigeProzente()
{
    CWasserBilanz* wb = Bilanz();
    if (wb && wb->Nbrutto > 0.0) {
        // With 800 of precipitation and 200, 300 and 300 for the parts, the fields read 25.0,
        // 37.5, 37.5 and 100.0. The total is the sum of the parts and not a fixed 100, so a
        // balance that does not close can be seen.
        const double e = wb->VerdDezSys / wb->Nbrutto * 100.0;
        const double i = wb->VersObfl / wb->Nbrutto * 100.0;
        const double r = wb->AblaufSys / wb->Nbrutto * 100.0;
        SetDlgItemText(19237, DDXZahlText(e, "%7.1lf"));
        SetDlgItemText(19238, DDXZahlText(i, "%7.1lf"));
        SetDlgItemText(19239, DDXZahlText(r, "%7.1lf"));
        SetDlgItemText(19240, DDXZahlText(e + i + r, "%7.1lf"));
    } else {
        // Empty, as on a new window: shares of an earlier showing are not this model's.
        for (int id : {19237, 19238, 19239, 19240}) SetDlgItemText(id, CString());
    }
}

void CGesamtWBPage::WBRechnung()
{
    CWasserBilanz* wb = Bilanz();
    if (!wb) return;
    const double A = wb->GesFlaeche;
    double N = wb->Nbrutto, E = wb->VerdDezSys, I = wb->VersObfl, R = wb->AblaufSys;
    const char* format = "%7.1lf";
    if (m_bMM) {
        format = "%7.0lf";
        if (A > 0.0) {
            // Volume over area is a depth, and 1000 turns it into millimetres: 5000 over 10000
            // gives 500.
            N = N / A * 1000.0;
            E = E / A * 1000.0;
            I = I / A * 1000.0;
            R = R / A * 1000.0;
        } else {
            // No area, no depths: the fields stay empty rather than show volumes as mm.
            N = E = I = R = 0.0;
        }
    }
    // Summed after the conversion, so that the total has the unit of its parts.
    const double S = R + I + E;
    const bool leer = m_bMM && A <= 0.0;
    for (auto [id, wert] : {std::pair{19247, N}, {19242, E}, {19244, I}, {19245, R}, {19246, S}})
        SetDlgItemText(id, leer ? CString() : DDXZahlText(wert, format));
    const UxString einheit(m_bMM ? 1774u : 1756u);
    for (int id : {19252, 19253, 19254, 19255, 19256, 19257, 19258}) SetDlgItemText(id, einheit);
    if (UpdateData(true)) UpdatePage();
}

void CGesamtWBPage::OnInMM()
{
    m_bMM = m_bMM ? 0 : 1;
    ui_->id19243->setChecked(m_bMM != 0);
    WBRechnung();
}

void CGesamtWBPage::OnGrafik()
{
    CWasserBilanz* wb = Bilanz();
    CBemessungsregen* regen = m_pSystem ? m_pSystem->pBemessungsregen : nullptr;
    const double P = regen ? regen->NBrutto : 0.0;
    // The order is evaporation, infiltration, runoff, total, and the two arrays below keep to it.
    // Without precipitation the parts are 0 and the total stays 100.
    double gebaut[4] = {0.0, 0.0, 0.0, 100.0};
    if (wb && wb->Nbrutto > 0.0) {
        gebaut[0] = wb->VerdDezSys / wb->Nbrutto * 100.0;
        gebaut[1] = wb->VersObfl / wb->Nbrutto * 100.0;
        gebaut[2] = wb->AblaufSys / wb->Nbrutto * 100.0;
    }
    // The shares of the balance are applied to the design rain's precipitation: 800 with a share
    // of 25 gives 200.
    const double tiefen[4] = {P * gebaut[0] * 0.01, P * gebaut[1] * 0.01, P * gebaut[2] * 0.01, P};
    const double unbebaut[4] = {regen ? regen->ProzVerd : 0.0, regen ? regen->ProzVers : 0.0, regen ? regen->ProzQab : 0.0,
                                100.0};
    CKreisGrafik grafik(this, 3, tiefen, gebaut, unbebaut);
    grafik.strTitel = UxString(1924601u);
    grafik.arrBeschriftung = WBBeschriftungen();
    grafik.iDiagrammTyp = 2;
    ZeigeGrafik(grafik);
}

// Virtual, so that a derived page can take the finished chart without opening a modal dialog.
int CGesamtWBPage::ZeigeGrafik(CKreisGrafik& grafik) { return grafik.DoModal(); }

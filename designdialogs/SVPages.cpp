/*
 * Ties two property pages to one CSchachtVersickerung: the first edits its dimensions and filter
 * type, the second sizes its depth. Fields and element exchange values in DoDataExchange, metres
 * in the model becoming millimetres on screen for the diameters. Entries are checked when a field
 * is left, and a new depth or nominal diameter also recomputes volumes and curves. The
 * nominal-diameter box stands outside that exchange and is taken over by its own handlers. The
 * design page shows the present depth beside the required one and, on request, writes the latter
 * to the shaft and designs again.
 */
#include "designdialogs/SVPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/EinstauGrafik.h"
#include "designdialogs/FeldWert.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/objects/Fehler.h"

#include "ui_SVDatenPage.h"
#include "ui_SVVordimPage.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {
// List entries and box text must both be built with this format, because UpdatePage finds the
// current diameter by comparing the two texts.
const char* const kDNFormat = "%5d";

// The inner diameter in whole millimetres, as the nominal-diameter list shows it.
int InnenMM(const CSchachtVersickerung& s) { return static_cast<int>(std::lround(s.fDInnen * 1000.0)); }
} // namespace

// ---- CSVDatenPage ----

CSVDatenPage::CSVDatenPage() : CAbflussPage(IDD_SV_DATEN_PAGE), ui_(std::make_unique<Ui::SVDatenPage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_comboDN.SubclassDlgItem(19518, this);
    m_editInnen.SubclassDlgItem(19524, this);
    m_editAussen.SubclassDlgItem(19523, this);
    m_editSand.SubclassDlgItem(19568, this);
    // The diameter box 19518 is left out: its typing is reported through editTextChanged below,
    // where the page's own refills can be filtered out.
    for (int id : {19585, 19531, 19568, 19523, 19524, 19586}) MeldeAenderungen(id);
    OnKillFocus(19518, [this] { OnKillfocusComboSchachtdurchmesser(); });
    OnKillFocus(19585, [this] { OnKillfocusTiefe(); });
    OnKillFocus(19524, [this] { OnKillfocusDnInnen(); });
    OnKillFocus(19523, [this] { OnKillfocusDnAussen(); });
    OnKillFocus(19586, [this] { OnKillfocusTiefezulauf(); });
    OnKillFocus(19531, [this] { OnKillfocusFilterschicht(); });
    OnKillFocus(19568, [this] { OnKillfocusSandschicht(); });
    QObject::connect(ui_->id19518, &QComboBox::editTextChanged, GetWidget(), [this] {
        // Only what the user types; the page's own refills are no typing.
        if (!m_bFuellen && ui_->id19518->hasFocus()) OnEditchangeComboDn();
    });
    // Qt emits activated for the user's choice only, so the SetCurSel in UpdatePage does not start
    // a takeover.
    QObject::connect(ui_->id19518, qOverload<int>(&QComboBox::activated), GetWidget(),
                     [this] { OnSelchangeComboSchachtdurchmesser(); });
    // Likewise clicked is not emitted by setChecked, so loading the radio buttons does not switch
    // the filter type.
    QObject::connect(ui_->id19596, &QRadioButton::clicked, GetWidget(), [this] { OnTypA(); });
    QObject::connect(ui_->id19597, &QRadioButton::clicked, GetWidget(), [this] { OnTypB(); });
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
CSVDatenPage::~CSVDatenPage() = default;

// An object of another type leaves m_pElement null, and the handlers then return without effect.
// The remembered sand layer is read from a type-B shaft only, since type A holds 0 there and would
// bring that back on a later switch.
void CSVDatenPage::SetObjekt(CObjekt* objekt)
{
    m_pElement = dynamic_cast<CSchachtVersickerung*>(objekt);
    // Typing into the box of another shaft says nothing about this one.
    m_bDNGetippt = false;
    m_fSandschicht = m_pElement && m_pElement->iSchachtTyp != 0 ? m_pElement->fDSand : kSandschichtStandard;
}

// The nominal diameter is not exchanged here, so a plain save leaves it as it was; UebernimmDN
// takes it over.
void CSVDatenPage::DoDataExchange(CDataExchange* pDX)
{
    CAbflussPage::DoDataExchange(pDX);
    if (!m_pElement) return;
    CSchachtVersickerung& s = *m_pElement;
    if (pDX->m_bSaveAndValidate) {
        s.iSchachtTyp = ui_->id19597->isChecked() ? 1 : 0;
    } else {
        ui_->id19596->setChecked(s.iSchachtTyp == 0);
        ui_->id19597->setChecked(s.iSchachtTyp != 0);
        UxString name = s.getName();
        DDX_Text(pDX, 10058, name);
    }
    DDX_Text(pDX, 19585, s.fTiefe, "%7.2lf");
    // The diameters pass through locals in millimetres: 0.8 m is shown as 800, and 800 read back
    // is stored as 0.8.
    double innen = s.fDInnen * 1000.0, aussen = s.fDAussen * 1000.0;
    DDX_Text(pDX, 19524, innen, "%7.0lf");
    DDX_Text(pDX, 19523, aussen, "%7.0lf");
    if (pDX->m_bSaveAndValidate) {
        s.fDInnen = innen * 0.001;
        s.fDAussen = aussen * 0.001;
    }
    DDX_Text(pDX, 19568, s.fDSand, "%7.2lf");
    DDX_Text(pDX, 19531, s.fDFilter, "%7.2lf");
    // The inlet depth is the record's further value.
    DDX_Text(pDX, 19586, s.fReserve, "%7.2lf");
}

bool CSVDatenPage::OnInitDialog()
{
    CAbflussPage::OnInitDialog();
    m_fSandschicht = m_pElement && m_pElement->iSchachtTyp != 0 ? m_pElement->fDSand : kSandschichtStandard;
    UpdatePage();
    return true;
}

void CSVDatenPage::SperreDurchmesser()
{
    // A standard shaft gets its inner and outer diameter from the nominal one, so both are closed
    // to typing.
    const bool fest = m_pElement && m_pElement->IstStandard();
    m_editInnen.SetReadOnly(fest);
    m_editAussen.SetReadOnly(fest);
}

void CSVDatenPage::UpdatePage()
{
    // The flag covers the whole refill: clearing and setting the box changes its text, which would
    // otherwise count as typing while the box has the focus.
    m_bFuellen = true;
    m_bDNGetippt = false;
    m_comboDN.ResetContent();
    m_comboDN.SetWindowText(CString());
    for (int dn : CSchachtVersickerung::iSchachtDNFeld) m_comboDN.AddValue(dn, kDNFormat);
    if (m_pElement) {
        const int aktuell = InnenMM(*m_pElement);
        // The present inner diameter joins the standard ones, so that a shaft of 1.23 m finds its
        // 1230 in the list as well.
        m_comboDN.AddValue(aktuell, kDNFormat);
        const CString text = DDXZahlText(aktuell, kDNFormat);
        for (int i = 0; i < m_comboDN.GetCount(); ++i)
            if (m_comboDN.GetLBText(i) == text) m_comboDN.SetCurSel(i);
        m_comboDN.SetWindowText(text);
    }
    SperreDurchmesser();
    m_editSand.SetReadOnly(!m_pElement || m_pElement->iSchachtTyp == 0);
    m_bFuellen = false;
    UpdateData(false);
}

void CSVDatenPage::DataChanged()
{
    CAbflussPage::DataChanged();
    if (m_pElement) m_pElement->LoescheErgebnisse();
}

void CSVDatenPage::BerechneVolumenEtc()
{
    // The fields are read first so that the calculation works with what is on screen; the last
    // call shows what it changed.
    UpdateData(true);
    if (m_pElement) {
        m_pElement->BerechneVolumenEtc();
        m_pElement->KennlinienAufbauen();
    }
    UpdateData(false);
}

bool CSVDatenPage::UebernimmDN()
{
    // Reading the page first keeps pending entries in the other fields, which the caller's
    // UpdateData(false) would overwrite.
    if (!m_pElement || !UpdateData(true)) return false;
    int dn = m_pElement->iDNSchacht;
    // A shaft of DN 0 has no inside to store in. A refused DN gives way to the one shown before.
    if (!CheckInt(19518, dn, 1, 10000, 0, 5000)) {
        m_comboDN.SetWindowText(DDXZahlText(InnenMM(*m_pElement), kDNFormat));
        return false;
    }
    // The model keeps the DN apart from the diameters it sets.
    m_pElement->iDNSchacht = dn;
    m_pElement->setDurchmesser(dn);
    m_pElement->BerechneVolumenEtc();
    m_pElement->KennlinienAufbauen();
    // The new diameter may turn a standard shaft into a free one or back, so the locks are set
    // again.
    SperreDurchmesser();
    return true;
}

void CSVDatenPage::OnSelchangeComboSchachtdurchmesser()
{
    const int i = m_comboDN.GetCurSel();
    // UebernimmDN reads the box text, not the selection, so the chosen entry has to stand there
    // first. A refused choice returns before DataChanged and keeps the results.
    if (i >= 0) m_comboDN.SetWindowText(m_comboDN.GetLBText(i));
    m_bDNGetippt = false;
    if (!UebernimmDN()) return;
    DataChanged();
    UpdateData(false);
}

void CSVDatenPage::OnEditchangeComboDn()
{
    // Results go at the first keystroke, but the shaft waits until the box is left: typing 1200
    // passes through 1, 12 and 120, which are not to become diameters.
    m_bDNGetippt = true;
    DataChanged();
}

void CSVDatenPage::OnKillfocusComboSchachtdurchmesser()
{
    // Leaving the box without typing leaves the shown DN alone.
    if (!m_bDNGetippt) return;
    m_bDNGetippt = false;
    // DataChanged is not needed here, as OnEditchangeComboDn called it while the user typed.
    if (UebernimmDN()) UpdateData(false);
}

void CSVDatenPage::OnKillfocusTiefe()
{
    if (m_pElement && UebernimmWert(*this, 19585, m_pElement->fTiefe, 1.0, 0.0, 999999.0, 0.0, 2.0)) {
        BerechneVolumenEtc();
    }
}

void CSVDatenPage::OnKillfocusDnInnen()
{
    // The factor 1000 matches the display in DoDataExchange: an entry of 2500 is stored as 2.5 m.
    if (m_pElement) UebernimmWert(*this, 19524, m_pElement->fDInnen, 1000.0, vordim::kUeberNull, 999999.0, 0.0, 2500.0);
}

void CSVDatenPage::OnKillfocusDnAussen()
{
    if (m_pElement) UebernimmWert(*this, 19523, m_pElement->fDAussen, 1000.0, vordim::kUeberNull, 999999.0, 0.0, 3000.0);
}

void CSVDatenPage::OnKillfocusTiefezulauf()
{
    if (m_pElement) UebernimmWert(*this, 19586, m_pElement->fReserve, 1.0, 0.0, 999999.0, 0.0, 2.0);
}

void CSVDatenPage::OnKillfocusFilterschicht()
{
    if (m_pElement) UebernimmWert(*this, 19531, m_pElement->fDFilter, 1.0, 0.0, 999999.0, 0.0, 1.0);
}

void CSVDatenPage::OnKillfocusSandschicht()
{
    if (m_pElement && UebernimmWert(*this, 19568, m_pElement->fDSand, 1.0, 0.0, 999999.0, 0.0, 1.0)) {
        // Remembered for the type switch: with 0.3 m here, OnTypA sets the shaft's layer to 0 and
        // OnTypB restores 0.3.
        m_fSandschicht = m_pElement->fDSand;
    }
}

void CSVDatenPage::OnTypA()
{
    if (!m_pElement) return;
    DataChanged();
    m_pElement->iSchachtTyp = 0;
    // Only the shaft's layer is cleared; m_fSandschicht keeps the old thickness. UpdatePage then
    // locks the field.
    m_pElement->fDSand = 0.0;
    UpdatePage();
}

void CSVDatenPage::OnTypB()
{
    if (!m_pElement) return;
    DataChanged();
    m_pElement->iSchachtTyp = 1;
    m_pElement->fDSand = m_fSandschicht;
    UpdatePage();
}

// ---- CSVVordimPage ----

template class TVordimSeite<CSchachtVersickerung>;

CSVVordimPage::CSVVordimPage() : TVordimSeite(IDD_SV_VORDIM_PAGE), ui_(std::make_unique<Ui::SVVordimPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    Verdrahte(m_editVolumen, m_editVolumenErf, ui_->id19504, ui_->id15557);
    MeldeAenderungen(19534);
    OnKillFocus(19534, [this] { OnKillfocusFz(); });
}

CSVVordimPage::~CSVVordimPage() = default;

// Results are only written to the page. The required depth 19618 goes both ways, so the user can
// type another one for OnAnpassen.
void CSVVordimPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (m_pElement) {
        CSchachtVersickerung& s = *m_pElement;
        if (!pDX->m_bSaveAndValidate) {
            UxString name = s.getName();
            DDX_Text(pDX, 10058, name);
        }
        DDX_Text(pDX, 19548, s.fNBem, "%7.2lf");
        DDX_Text(pDX, 19534, s.fFZ, "%7.2lf");
        if (!pDX->m_bSaveAndValidate) {
            DDX_Text(pDX, 19608, s.fSpeicherVolumen, "%8.2lf");
            DDX_Text(pDX, 19605, s.fVolumenBem, "%8.2lf");
            DDX_Text(pDX, 19588, s.fDauerMass, "%8.0lf");
            // Seconds become hours: 86400 shows as 24.0.
            double stunden = s.fEntleerungszeit / 3600.0;
            DDX_Text(pDX, 19583, stunden, "%8.1lf");
        }
    }
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, 19617, m_fVorhanden, "%8.2lf");
    DDX_Text(pDX, 19618, m_fErforderlich, "%8.2lf");
}

void CSVVordimPage::WertAnpassen(int)
{
    if (m_pElement) {
        m_fVorhanden = m_pElement->fTiefe;
        // The shaft answers for its depth (2) only.
        m_fErforderlich = vordim::WasAnpassenSetzt(*this, m_pElement->WertAnpassen(2), m_pElement, 2);
    }
    SetColor();
    UpdateData(false);
}

void CSVVordimPage::SetColor()
{
    if (!m_pElement) return;
    // The shaft's own design volume: a design that stopped with a message (emptying time,
    // duration at the limit, no capacity) has set it, while the basin's required volume may
    // still hold an earlier design's; the required height is computed from it as well.
    const double erforderlich = m_pElement->fVolumenBem;
    vordim::Faerbe(&m_editVorhanden, &m_editErforderlich, &m_editVolumen, &m_editVolumenErf, m_fVorhanden,
                   m_fErforderlich, m_pElement->fSpeicherVolumen, erforderlich);
    // Written as a negation so that NaN counts as no result too, like zero. This must follow
    // Faerbe, whose colours it replaces.
    if (!(erforderlich > 0.0))
        vordim::FaerbeRot({&m_editVolumenErf, &m_editVolumen, &m_editVorhanden, &m_editErforderlich});
}

void CSVVordimPage::OnAnpassen()
{
    // Kept before UpdateData overwrites m_fErforderlich with the box content; comparing the two
    // later tells a calculated depth from a typed one.
    const double berechnet = m_fErforderlich;
    if (!m_pElement || !UpdateData(true)) return;
    // No height found (or none typed) leaves the shaft as it is.
    if (!vordim::Anpassen(m_fErforderlich, m_pElement->fTiefe)) {
        WertAnpassen(0);
        return;
    }
    m_fVorhanden = m_fErforderlich;
    m_pElement->BerechneVolumenEtc();
    // As the run adapts: until the size repeats; a value the user typed stands as typed.
    if (vordim::Berechnet(m_fErforderlich, berechnet))
        vordim::ImBlatt(*this, [this] { CTarveloObjekt::StabilerEntwurf(m_pElement, 0, 2); });
    m_pElement->KennlinienAufbauen();
    // The design runs again on the adapted depth, and WertAnpassen then reads the new required
    // value from it.
    Bemesse();
    WertAnpassen(0);
    // Called on CMyPropertyPage by name, which bypasses overrides in classes below it after the
    // design has just been made.
    CMyPropertyPage::DataChanged();
    UpdateData(false);
}

void CSVVordimPage::OnKillfocusFz()
{
    if (!m_pElement) return;
    if (vordim::NimmZuschlag(*this, 19534, m_pElement->fFZ)) UpdatePage();
}

void CSVVordimPage::OnEStauGraf()
{
    if (!m_pElement) return;
    vordim::SEinstauDaten daten;
    bool ok = true;
    vordim::ImBlatt(*this, [&] {
        // The error is caught inside the callback, where a return would leave only the callback;
        // ok carries the failure out, and no chart is shown.
        try {
            daten.n = m_pElement->EStauVerh(daten.dauern.data(), daten.volumen.data(), daten.spenden.data());
        } catch (CFehler& fehler) {
            fehler.Behandlung();
            ok = false;
        }
    });
    if (!ok) return;
    vordim::ZeigeEinstauGrafikVolumen(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

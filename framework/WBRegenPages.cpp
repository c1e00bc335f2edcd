/*
 * Two property pages that edit a design rain, in the object sheet its working copy. CWBRegen2
 * splits the rain depth into evaporation, infiltration and runoff: WBRechnung derives depths from
 * shares, WBRechnung2 shares and total from depths, and the mode decides which three fields can be
 * typed in. CWBRegenPage edits the rain depth, the temperature and the evaporation sum, which is
 * typed or looked up by soil and vegetation. Both pages take their rain before the base class
 * activates them, and bring their controls in line with it in Oeffnen whenever they are shown.
 */
#include "framework/WBRegenPages.h"

#include "base/ui/DDX.h"
#include "framework/KreisGrafik.h"
#include "framework/PropertySheetBasis.h"
#include "model/rain/Bemessungsregen.h"

#include "ui_WBRegen2Page.h"
#include "ui_WBRegenPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QRadioButton>

std::vector<UxString> WBBeschriftungen()
{
    std::vector<UxString> texte;
    for (UINT id = 1163811; id <= 1163816; ++id) texte.emplace_back(id);
    return texte;
}

// These accessors return references into the rain's reserve fields, so an assignment through them
// changes the rain itself. WBModus serves both pages: on CWBRegen2 it tells depths (1) from shares
// (0), on CWBRegenPage it switches the table lookup, and on the same rain both see the same
// number.
double& WBVerdunstungssumme(CBemessungsregen& regen) { return regen.fReserve1; }
double& WBTemperatur(CBemessungsregen& regen) { return regen.fReserve2; }
int& WBModus(CBemessungsregen& regen) { return regen.iReserve1; }
int& WBVegetation(CBemessungsregen& regen) { return regen.iReserve2; }
int& WBBoden(CBemessungsregen& regen) { return regen.iReserve3; }

// Soil 1 with vegetation 3 gives 500 + 10 * 3 = 530. An index out of range returns false and
// leaves verdunstung as it was, so a caller may ignore the result and keep its old value.
bool WBVerdunstungAusTabelle(int boden, int vegetation, double& verdunstung)
{
    if (boden < 0 || boden > 1 || vegetation < 0 || vegetation > 4) return false;
    // These look like placeholder values (a step of 10 mm per vegetation type); they stay as
    // they are, since stored models were made with them.
    verdunstung = (boden == 0 ? 600.0 : 500.0) + 10.0 * vegetation;
    return true;
}

namespace {

// Shown so that a number read back unchanged keeps its decimals: shares worked out from
// typed depths must give those depths again.
void Schreibe(CDialogWnd& seite, int id, double wert, const char* format) { DDXZeigeZahl(seite, id, wert, format); }

void NurLesen(QLineEdit* edit, bool nurLesen)
{
    if (edit) edit->setReadOnly(nurLesen);
}

} // namespace

// ---- CWBRegen2 ----

CWBRegen2::CWBRegen2() : CMyPropertyPage(IDD_WBREGEN2), ui_(std::make_unique<Ui::WBRegen2Page>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    // The wrapped hints below the grid need more lines the narrower the page; the layout's
    // minimum counts one line each, so the page asks for what they need at its narrowest.
    QWidget* seite = GetWidget();
    seite->ensurePolished();
    if (QLayout* l = seite->layout()) seite->setMinimumHeight(l->totalHeightForWidth(l->totalMinimumSize().width()));
    m_iActivationMode = 3;
    for (int id : {19239, 19237, 19238, 22081, 19245, 19242, 19244}) MeldeAenderungen(id);
    OnKillFocus(19239, [this] { OnKillfocusProzQab(); });
    OnKillFocus(19237, [this] { OnKillfocusProzVerd(); });
    OnKillFocus(19238, [this] { OnKillfocusProzVers(); });
    OnKillFocus(22081, [this] { OnKillfocusPP(); });
    // These fields have no range check of their own; WBRechnung2 reads all three together and
    // handles text it cannot read.
    for (int id : {19245, 19242, 19244}) OnKillFocus(id, [this] { WBRechnung2(); });
    QObject::connect(ui_->id22110, &QRadioButton::clicked, GetWidget(), [this] { OnEinMM(); });
    QObject::connect(ui_->id22111, &QRadioButton::clicked, GetWidget(), [this] { OnEinPROZ(); });
    QObject::connect(ui_->id19669, &QPushButton::clicked, GetWidget(), [this] { OnGrafik(); });
}

CWBRegen2::~CWBRegen2() = default;

void CWBRegen2::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pRegen) return;
    int& modus = WBModus(*m_pRegen);
    if (pDX->m_bSaveAndValidate) {
        modus = ui_->id22110->isChecked() ? 1 : 0;
    } else {
        ui_->id22110->setChecked(modus != 0);
        ui_->id22111->setChecked(modus == 0);
    }
    // The shares go into the rain here, while ProzAktuell and WBRechnung2 keep them in m_fQab,
    // m_fVerd and m_fVers, from which the depths and the chart are worked out.
    DDX_Text(pDX, 22081, m_pRegen->NBrutto, "%10.0lf");
    DDX_Text(pDX, 19239, m_pRegen->ProzQab, "%7.1lf");
    DDX_Text(pDX, 19237, m_pRegen->ProzVerd, "%7.1lf");
    DDX_Text(pDX, 19238, m_pRegen->ProzVers, "%7.1lf");
}

// Just one group of three is writable at a time: a non-zero mm locks the shares, zero locks the
// depths.
void CWBRegen2::Eingabemodus(int mm)
{
    for (QLineEdit* e : {ui_->id19237, ui_->id19238, ui_->id19239}) NurLesen(e, mm != 0);
    for (QLineEdit* e : {ui_->id19242, ui_->id19244, ui_->id19245}) NurLesen(e, mm == 0);
}

bool CWBRegen2::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    Oeffnen();
    return true;
}

void CWBRegen2::Oeffnen()
{
    const int mm = m_pRegen ? WBModus(*m_pRegen) : 0;
    Eingabemodus(mm);
    ui_->id22110->setChecked(mm != 0);
    ui_->id22111->setChecked(mm == 0);
    // Reads the shares from the fields, not from the rain, so the fields must already show the
    // current rain when Oeffnen is called.
    ProzAktuell(0);
}

bool CWBRegen2::OnSetActive()
{
    // In the object property sheet the page edits the sheet's working copy.
    if (CPropertySheetBasis* sheet = GetObjektSheet(); sheet && sheet->GetRegenKopie()) m_pRegen = sheet->GetRegenKopie();
    // The page object outlives the sheet's fillings and its start runs once: shown again, on
    // a copy taken anew, it starts as it did then, or its fields keep the mode and depths of
    // a copy that was never applied.
    const bool erstes = !IsInitialized();
    // The first activation runs OnInitDialog, which calls Oeffnen itself. So m_pRegen has to be
    // set by now and the state read beforehand, and Oeffnen is repeated below only on later
    // activations.
    const bool ok = CMyPropertyPage::OnSetActive();
    if (!erstes) Oeffnen();
    return ok;
}

// The argument is not used: whichever share was left, all three are read again and the depths
// follow.
void CWBRegen2::ProzAktuell(int)
{
    CDataExchange dx(this, true);
    try {
        DDX_Text(&dx, 19239, m_fQab, "%7.1lf");
        DDX_Text(&dx, 19237, m_fVerd, "%7.1lf");
        DDX_Text(&dx, 19238, m_fVers, "%7.1lf");
    } catch (const CUserException&) {
        // The first unreadable field ends the refresh. Shares read before it are already taken
        // over, but no depth is recalculated.
        return;
    }
    WBRechnung();
}

void CWBRegen2::WBRechnung()
{
    if (!m_pRegen) return;
    CDataExchange dx(this, true);
    try {
        DDX_Text(&dx, 22081, m_pRegen->NBrutto, "%10.0lf");
    } catch (const CUserException&) {
        return;
    }
    const double P = m_pRegen->NBrutto;
    const double E = P * m_fVerd * 0.01;
    const double I = P * m_fVers * 0.01;
    const double R = P * m_fQab * 0.01;
    Schreibe(*this, 19242, E, "%7.0lf");
    Schreibe(*this, 19244, I, "%7.0lf");
    Schreibe(*this, 19245, R, "%7.0lf");
    // The share sum in the shares' own format, as the depth mode writes it.
    Schreibe(*this, 19240, m_fVers + m_fVerd + m_fQab, "%7.1lf");
    Schreibe(*this, 19246, R + I + E, "%7.0lf");
    // Saves the fields to the rain first; the page is refreshed only if that exchange succeeds.
    if (UpdateData(true)) UpdatePage();
}

void CWBRegen2::WBRechnung2()
{
    // The depth fields also lose focus in share mode, where they are read-only. Without this test
    // the displayed depths would then replace the typed shares.
    if (!m_pRegen || WBModus(*m_pRegen) == 0) return;
    double R = 0.0, E = 0.0, I = 0.0;
    CDataExchange dx(this, true);
    try {
        DDX_Text(&dx, 19245, R, "%7.0lf");
        DDX_Text(&dx, 19242, E, "%7.0lf");
        DDX_Text(&dx, 19244, I, "%7.0lf");
    } catch (const CUserException&) {
        Abgelehnt();
        return;
    }
    const double S = I + E + R;
    // R = 120, E = 480 and I = 200 give S = 800 and shares of 15, 60 and 25 percent. If all depths
    // are zero, the division is skipped and the previous shares stay, while the total below
    // becomes 0.
    if (S != 0.0) {
        m_fVerd = E / S * 100.0;
        m_fQab = R / S * 100.0;
        m_fVers = I / S * 100.0;
    }
    Schreibe(*this, 19237, m_fVerd, "%7.1lf");
    Schreibe(*this, 19238, m_fVers, "%7.1lf");
    Schreibe(*this, 19239, m_fQab, "%7.1lf");
    Schreibe(*this, 19240, m_fVerd + m_fVers + m_fQab, "%7.1lf");
    Schreibe(*this, 19246, S, "%10.0lf");
    // In depth mode the rain depth follows from its parts: S replaces the field's text before
    // UpdateData saves it as NBrutto.
    Schreibe(*this, 22081, S, "%10.0lf");
    if (UpdateData(true)) UpdatePage();
}

void CWBRegen2::OnKillfocusProzQab()
{
    if (!m_pRegen) return;
    if (!Pruefe(19239, m_pRegen->ProzQab, 9999, "%7.1lf")) return;
    ProzAktuell(2);
}

void CWBRegen2::OnKillfocusProzVerd()
{
    if (!m_pRegen) return;
    if (!Pruefe(19237, m_pRegen->ProzVerd, 9999, "%7.1lf")) return;
    ProzAktuell(0);
}

void CWBRegen2::OnKillfocusProzVers()
{
    if (!m_pRegen) return;
    if (!Pruefe(19238, m_pRegen->ProzVers, 9999, "%7.1lf")) return;
    ProzAktuell(1);
}

// A new rain depth keeps the shares and scales the depths, in either mode: 1000 with 60, 25 and 15
// percent gives 600, 250 and 150.
void CWBRegen2::OnKillfocusPP()
{
    if (!m_pRegen) return;
    if (!Pruefe(22081, m_pRegen->NBrutto, 999999, "%10.0lf")) return;
    WBRechnung();
}

// Returns 1 if the field holds a number from 0 to max. Otherwise it puts wert back into the field
// and returns 0, on which the callers leave without recalculating.
int CWBRegen2::Pruefe(int id, double& wert, double max, const char* format)
{
    if (CheckDouble(id, wert, 0, max, 0, max)) return 1;
    // The refused text must not reach the design rain through the next full exchange.
    Schreibe(*this, id, wert, format);
    return 0;
}

// Switches only which fields can be typed in and recalculates nothing itself, since shares and
// depths both stand in the fields already. The mode is in the rain before DataChanged reports the
// edit.
void CWBRegen2::OnEinMM()
{
    if (m_pRegen) WBModus(*m_pRegen) = 1;
    ui_->id22110->setChecked(true);
    Eingabemodus(1);
    DataChanged();
}

void CWBRegen2::OnEinPROZ()
{
    if (m_pRegen) WBModus(*m_pRegen) = 0;
    ui_->id22111->setChecked(true);
    Eingabemodus(0);
    DataChanged();
}

void CWBRegen2::OnGrafik()
{
    if (!m_pRegen) return;
    const double P = m_pRegen->NBrutto;
    // Three parts and then the whole, which is why the count passed is 3. Both arrays must keep
    // the same order, so that each share stands beside its own depth.
    const double werte[4] = {P * m_fVerd * 0.01, P * m_fVers * 0.01, P * m_fQab * 0.01, P};
    const double prozent[4] = {m_fVerd, m_fVers, m_fQab, 100.0};
    CKreisGrafik grafik(this, 3, werte, prozent);
    grafik.arrBeschriftung = WBBeschriftungen();
    grafik.strTitel = UxString(IDS_WB_UNBEBAUT);
    grafik.iDiagrammTyp = -1;
    ZeigeGrafik(grafik);
}

int CWBRegen2::ZeigeGrafik(CKreisGrafik& grafik) { return grafik.DoModal(); }

// ---- CWBRegenPage ----

CWBRegenPage::CWBRegenPage() : CMyPropertyPage(IDD_WBREGEN), ui_(std::make_unique<Ui::WBRegenPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_iActivationMode = 3;
    for (int id : {22081, 22083, 22082}) MeldeAenderungen(id);
    // The rain is looked up when the field is left, not when this is set up: OnSetActive may
    // replace m_pRegen later, and without a rain there is nothing to check.
    OnKillFocus(22081, [this] {
        if (m_pRegen) CheckDouble(22081, m_pRegen->NBrutto, 0, 999999, 0, 999999);
    });
    OnKillFocus(22083, [this] {
        if (m_pRegen) CheckDouble(22083, WBVerdunstungssumme(*m_pRegen), 0, 999999, 0, 999999);
    });
    // Unlike the two sums above, this value may be negative, down to -100.
    OnKillFocus(22082, [this] {
        if (m_pRegen) CheckDouble(22082, WBTemperatur(*m_pRegen), -100, 999999, -100, 999999);
    });
    QObject::connect(ui_->id22088, &QCheckBox::clicked, GetWidget(), [this] { OnTurk(); });
    const QRadioButton* vegetation[] = {ui_->id22098, ui_->id22099, ui_->id22100, ui_->id22101, ui_->id22102};
    for (int i = 0; i < 5; ++i)
        QObject::connect(vegetation[i], &QRadioButton::clicked, GetWidget(), [this, i] { OnVegetation(i); });
    QObject::connect(ui_->id22096, &QRadioButton::clicked, GetWidget(), [this] { OnBoden(0); });
    QObject::connect(ui_->id22097, &QRadioButton::clicked, GetWidget(), [this] { OnBoden(1); });
}

CWBRegenPage::~CWBRegenPage() = default;

void CWBRegenPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pRegen) return;
    DDX_Text(pDX, 22081, m_pRegen->NBrutto, "%10.2lf");
    DDX_Text(pDX, 22083, WBVerdunstungssumme(*m_pRegen), "%10.2lf");
    DDX_Text(pDX, 22082, WBTemperatur(*m_pRegen), "%10.2lf");
    // Soil and vegetation are not exchanged here: OnBoden and OnVegetation write them at the
    // click, and Oeffnen shows them.
    int& modus = WBModus(*m_pRegen);
    if (pDX->m_bSaveAndValidate) modus = ui_->id22088->isChecked() ? 1 : 0;
    else ui_->id22088->setChecked(modus != 0);
}

// The evaporation field and the seven choice buttons get opposite flags, so that typing the sum
// and choosing it from the table are switched against each other.
void CWBRegenPage::Freigabe()
{
    const int tabelle = m_pRegen ? WBModus(*m_pRegen) : 0;
    Toggle(tabelle, ui_->id22083);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->id22096, ui_->id22097, ui_->id22098, ui_->id22099,
                                                      ui_->id22100, ui_->id22101, ui_->id22102})
        Toggle(tabelle ? 0 : 1, w);
}

bool CWBRegenPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    Oeffnen();
    return true;
}

void CWBRegenPage::Oeffnen()
{
    if (!m_pRegen) return;
    (WBBoden(*m_pRegen) != 0 ? ui_->id22097 : ui_->id22096)->setChecked(true);
    QRadioButton* vegetation[] = {ui_->id22098, ui_->id22099, ui_->id22100, ui_->id22101, ui_->id22102};
    const int v = WBVegetation(*m_pRegen);
    // The stored number indexes an array of five buttons, so anything outside 0 to 4 must take the
    // other branch.
    if (v >= 0 && v <= 4) {
        vegetation[v]->setChecked(true);
    } else {
        // No type selects none: the group must not keep the button of an earlier copy.
        for (QRadioButton* b : vegetation) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    Freigabe();
    // In table mode the stored sum is replaced by the table's value on opening; otherwise the
    // typed sum stays.
    if (WBModus(*m_pRegen)) BerechnenVerd();
}

bool CWBRegenPage::OnSetActive()
{
    if (CPropertySheetBasis* sheet = GetObjektSheet(); sheet && sheet->GetRegenKopie()) m_pRegen = sheet->GetRegenKopie();
    // Shown again, on another copy, it starts as on its first showing (see CWBRegen2).
    const bool erstes = !IsInitialized();
    // m_pRegen is set before this call because the first activation runs Oeffnen through
    // OnInitDialog.
    const bool ok = CMyPropertyPage::OnSetActive();
    if (!erstes) Oeffnen();
    return ok;
}

void CWBRegenPage::UpdatePage() { UpdateData(false); }

void CWBRegenPage::DataChanged() { CMyPropertyPage::DataChanged(); }

// The result goes straight into the rain through the reference and also into the field; with the
// old text left there, the next saving exchange would write the old sum back. If no valid
// vegetation is chosen, the present sum is simply shown again.
void CWBRegenPage::BerechnenVerd()
{
    if (!m_pRegen) return;
    double& verdunstung = WBVerdunstungssumme(*m_pRegen);
    WBVerdunstungAusTabelle(WBBoden(*m_pRegen), WBVegetation(*m_pRegen), verdunstung);
    Schreibe(*this, 22083, verdunstung, "%7.2lf");
}

void CWBRegenPage::OnTurk()
{
    if (!m_pRegen) return;
    int& modus = WBModus(*m_pRegen);
    // The flag in the rain leads, not the box: it is inverted and the box is then set to match.
    modus = modus ? 0 : 1;
    ui_->id22088->setChecked(modus != 0);
    Freigabe();
    // Switching the table off leaves its last value in place as the start for typing.
    if (modus) BerechnenVerd();
    // The flag is stored with the design rain: the sheet must be able to apply it.
    DataChanged();
}

void CWBRegenPage::OnVegetation(int typ)
{
    if (!m_pRegen) return;
    WBVegetation(*m_pRegen) = typ;
    QRadioButton* vegetation[] = {ui_->id22098, ui_->id22099, ui_->id22100, ui_->id22101, ui_->id22102};
    // Brings the button in line when the method is called other than by a click. setChecked does
    // not emit clicked, so this does not call the handler again.
    if (typ >= 0 && typ <= 4) vegetation[typ]->setChecked(true);
    BerechnenVerd();
    DataChanged();
}

// Soil alone shifts the sum by 100: with vegetation 2, changing from soil 0 to 1 turns 620 into
// 520.
void CWBRegenPage::OnBoden(int typ)
{
    if (!m_pRegen) return;
    WBBoden(*m_pRegen) = typ;
    (typ ? ui_->id22097 : ui_->id22096)->setChecked(true);
    BerechnenVerd();
    DataChanged();
}

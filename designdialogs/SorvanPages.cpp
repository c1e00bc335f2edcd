/*
 * Drives three property pages for a CSorvan, which joins a bed (its CMulde) and a trench: bed
 * geometry, trench geometry and the design of both. The bed page also serves a CMulde on its own.
 * A checked entry goes into the model, then volumes and curves are recomputed; a change of the
 * part layout first asks whether the dimensions should follow. The design page sizes both parts,
 * compares present and required value for one chosen part and dimension, and can write the
 * required one back before sizing again. Recomputing starts by reading the page, so values changed
 * in the model must be shown before it.
 */
#include "designdialogs/SorvanPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/FeldWert.h"
#include "designdialogs/KleineDialoge.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/RigolenFuellkoerper.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Fehler.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/ui/SvgIcons.h"

#include "ui_SorvanBlockDialog.h"
#include "ui_SorvanRigolenGeometriePage.h"
#include "ui_SorvanVordimPage.h"
#include "ui_TiefbeetGeometriePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

// Prefers the text found under "pagrena" and falls back to the resource string. Only a Yes gives
// true; on No the callers keep the new layout but leave the dimensions as they are.
bool FrageAbmessungenAnpassen()
{
    const char* eigen = platform::FindString("pagrena", IDS_ABMESSUNGEN_ANPASSEN);
    const UxString text = eigen ? UxString(eigen) : UxString(IDS_ABMESSUNGEN_ANPASSEN);
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

namespace {

// The same number as IDD_SPEICHERELEMENT in designdialogs/RigolenPages.h, under a name local to
// this source.
inline constexpr UINT IDD_SORVAN_BLOCK = 19300;
// The longest bed its length field takes (m).
constexpr double kLaengeHoechstens = 9999.0;

// The block record of the trench, shown with every field locked: the blocks are what the
// element is built of, not a choice on this page.
class CSorvanBlockDialog : public CDialog {
public:
    // The dialog works on its own copy of the record; ZeigeBlockDaten copies it back after OK.
    CSorvanBlockDialog(CWnd* parent, const CRigolenFuellkoerper& satz)
        : CDialog(IDD_SORVAN_BLOCK, parent), m_satz(satz), ui_(std::make_unique<Ui::SorvanBlockDialog>())
    {
        ui_->setupUi(GetDialog());
        SetzeFormTexte(GetDialog());
        QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
        QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { OnCancel(); });
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Nothing is read back from the locked fields, so OK leaves the record with the values it
        // came with.
        if (pDX->m_bSaveAndValidate) return;
        DDX_Text(pDX, 19544, m_satz.fLaenge, "%7.2lf");
        DDX_Text(pDX, 19510, m_satz.fBreite, "%7.2lf");
        DDX_Text(pDX, 19585, m_satz.fHoehe, "%7.2lf");
        // Shown as a percentage: a coefficient of 0.95 appears as 95.
        double sk = m_satz.fSpeicherKoeff * 100.0;
        DDX_Text(pDX, 19573, sk, "%7.0lf");
    }

    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int id : {19544, 19510, 19585, 19573}) EnableDlgItem(id, false);
        return true;
    }

    CRigolenFuellkoerper m_satz;

private:
    std::unique_ptr<Ui::SorvanBlockDialog> ui_;
};

} // namespace

// ---- CTiefbeetGeometriePage ----

CTiefbeetGeometriePage::CTiefbeetGeometriePage()
    : CMyPropertyPage(IDD_TIEFBEET_GEOMETRIE_PAGE), ui_(std::make_unique<Ui::TiefbeetGeometriePage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    // Only the typed fields are listed; the two side boxes call DataChanged from their own click
    // handlers.
    for (int id : {19510, 19544, 19585, 19545}) MeldeAenderungen(id);
    OnKillFocus(19544, [this] { OnKillfocusLaenge(); });
    OnKillFocus(19510, [this] { OnKillfocusBreite(); });
    OnKillFocus(19585, [this] { OnKillfocusTiefe(); });
    OnKillFocus(19545, [this] { OnKillfocusAnzmitte(); });
    // The element in section beside its dimensions.
    ui_->id19400->setPixmap(platform::SvgIconPixmap(19400, QSize(150, 150), platform::BildschirmFaktor()));
    // Qt emits clicked for the user's action but not for setChecked, so loading the page does not
    // raise the question about adapting the dimensions.
    QObject::connect(ui_->id19628, &QCheckBox::clicked, GetWidget(), [this] { OnSeiterechts(); });
    QObject::connect(ui_->id19629, &QCheckBox::clicked, GetWidget(), [this] { OnSeitelinks(); });
}

CTiefbeetGeometriePage::~CTiefbeetGeometriePage() = default;

// The page has two roles. Given a CSorvan it works on that element and its bed; given a CMulde it
// works on the bed alone and m_pElement stays null. Any other object leaves both null. Code below
// tests m_pElement for what concerns the parts and m_pMulde for the dimensions.
void CTiefbeetGeometriePage::SetObjekt(CObjekt* objekt)
{
    m_pElement = dynamic_cast<CSorvan*>(objekt);
    m_pMulde = m_pElement ? m_pElement->GetMulde() : dynamic_cast<CMulde*>(objekt);
}

void CTiefbeetGeometriePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pMulde) return;
    CMulde& m = *m_pMulde;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pElement ? m_pElement->getName() : m.getName();
        DDX_Text(pDX, 10058, name);
    }
    // Middle parts and end pieces exist only with an element, so a bed alone skips them and
    // exchanges just its dimensions.
    if (m_pElement) {
        DDX_Text(pDX, 19545, m_pElement->iMitTeil, "%3d");
        if (pDX->m_bSaveAndValidate) {
            m_pElement->bSRechts = ui_->id19628->isChecked() ? 1 : 0;
            m_pElement->bSLinks = ui_->id19629->isChecked() ? 1 : 0;
        } else {
            ui_->id19628->setChecked(m_pElement->bSRechts != 0);
            ui_->id19629->setChecked(m_pElement->bSLinks != 0);
        }
    }
    DDX_Text(pDX, 19510, m.fBreite, "%7.2lf");
    DDX_Text(pDX, 19544, m.fLaenge, "%7.2lf");
    DDX_Text(pDX, 19585, m.fTiefe, "%7.2lf");
    // Areas and volume are results of the calculation and are never read back from the page.
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, 19571, m.fSohlFlaeche, "%7.2lf");
        DDX_Text(pDX, 19604, m.fAusbauVolumen, "%7.2lf");
        DDX_Text(pDX, 19532, m.fBeckenFlaeche, "%7.2lf");
    }
}

bool CTiefbeetGeometriePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // The parts belong to the element; a bed alone has none.
    for (int id : {19545, 19628, 19629}) EnableDlgItem(id, m_pElement != nullptr);
    if (!m_pMulde) return false;
    ToggleInputData();
    return true;
}

void CTiefbeetGeometriePage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    // Dropped at the bed, which is set in both roles of the page.
    if (m_pMulde) m_pMulde->LoescheErgebnisse();
}

void CTiefbeetGeometriePage::BerechneVolumenEtc()
{
    UpdateData(true);
    // With an element its own recompute is called in place of the bed's; only a bed standing alone
    // is recomputed directly.
    if (m_pElement) {
        m_pElement->BerechneVolumenEtc();
        m_pElement->KennlinienAufbauen();
    } else if (m_pMulde) {
        m_pMulde->BerechneVolumenEtc();
        m_pMulde->KennlinienAufbauen();
    }
    UpdateData(false);
}

void CTiefbeetGeometriePage::OnKillfocusLaenge()
{
    // The upper limit is the same constant OnKillfocusAnzmitte derives its largest part count
    // from, so the two must stay tied together.
    if (m_pMulde && UebernimmWert(*this, 19544, m_pMulde->fLaenge, 1.0, 0.0, kLaengeHoechstens, 1.0, 999.0)) {
        BerechneVolumenEtc();
    }
}

void CTiefbeetGeometriePage::OnKillfocusBreite()
{
    if (m_pMulde && UebernimmWert(*this, 19510, m_pMulde->fBreite, 1.0, vordim::kUeberNull, 9999.0, 1.0, 999.0)) {
        BerechneVolumenEtc();
    }
}

void CTiefbeetGeometriePage::OnKillfocusTiefe()
{
    if (m_pMulde && UebernimmWert(*this, 19585, m_pMulde->fTiefe, 1.0, vordim::kUeberNull, 9999.0, 0.1, 0.5)) {
        BerechneVolumenEtc();
    }
}

// Takes a new number of middle parts. A refused entry is replaced by the stored count. A changed
// one asks whether the dimensions should follow; on No the count changes and the lengths stay.
void CTiefbeetGeometriePage::OnKillfocusAnzmitte()
{
    if (!m_pElement) return;
    const int alt = m_pElement->iMitTeil;
    int n = alt;
    // No more parts than make a bed the length field takes: the adapted length would
    // otherwise stand there refused by its own check.
    const double enden = (m_pElement->bSLinks ? CSorvan::fEndteilLaenge : 0.0) + (m_pElement->bSRechts ? CSorvan::fEndteilLaenge : 0.0);
    // Rounded down so that the whole bed still fits. If, say, the ends took 2 m and a middle part
    // 2 m, (9999 - 2) / 2 = 4998.5 would allow 4998 parts and a bed of 9998 m. The clamp keeps the
    // limit between 0 and 9999.
    const int hoechstens = std::clamp(static_cast<int>(std::floor((kLaengeHoechstens - enden) / CSorvan::fMittelteilLaenge)), 0, 9999);
    if (!CheckInt(19545, n, 0, hoechstens, 0, 10)) {
        UpdateData(false);
        return;
    }
    m_pElement->iMitTeil = n;
    // Leaving the field unchanged is no change of the layout.
    if (n == alt) return;
    if (FrageAbmessungenAnpassen()) m_pElement->SetMuldenParameter();
    // Must come before BerechneVolumenEtc, which begins by reading the fields: the old length
    // still on screen would otherwise overwrite the one just adapted.
    UpdateData(false);
    BerechneVolumenEtc();
}

void CTiefbeetGeometriePage::OnSeiterechts()
{
    // The click has changed only the box; this read brings the new side into the element before
    // SetMuldenParameter is called.
    if (!m_pElement || !UpdateData(true)) return;
    if (FrageAbmessungenAnpassen()) m_pElement->SetMuldenParameter();
    UpdateData(false);
    DataChanged();
    BerechneVolumenEtc();
}

void CTiefbeetGeometriePage::OnSeitelinks()
{
    // The read covers both side boxes, so nothing below is particular to the left side.
    if (!m_pElement || !UpdateData(true)) return;
    if (FrageAbmessungenAnpassen()) m_pElement->SetMuldenParameter();
    UpdateData(false);
    BerechneVolumenEtc();
    DataChanged();
}

// ---- CSorvanRigolenGeometriePage ----

CSorvanRigolenGeometriePage::CSorvanRigolenGeometriePage()
    : CMyPropertyPage(IDD_SORVAN_RIGOLE_PAGE), ui_(std::make_unique<Ui::SorvanRigolenGeometriePage>())
{
    m_iActivationMode = 1;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    // These controls are bound to members because ToggleInputData enables or locks several of them
    // by the row layout and the automatic flag.
    m_editSk.SubclassDlgItem(19573, this);
    m_editAnzahl.SubclassDlgItem(19594, this);
    m_buttonDetails.SubclassDlgItem(19626, this);
    m_editDrosselspende.SubclassDlgItem(19525, this);
    m_editQDrossel.SubclassDlgItem(19557, this);
    for (int id : {19510, 19573, 19585, 19544, 19575, 19594, 19525, 19557}) MeldeAenderungen(id);
    OnKillFocus(19544, [this] { OnKillfocusLaenge(); });
    OnKillFocus(19510, [this] { OnKillfocusBreite(); });
    OnKillFocus(19585, [this] { OnKillfocusTiefe(); });
    OnKillFocus(19575, [this] { OnKillfocusSohltiefe(); });
    OnKillFocus(19573, [this] { OnKillfocusSk(); });
    OnKillFocus(19594, [this] { OnKillfocusAnzspelemente(); });
    OnKillFocus(19525, [this] { OnKillfocusDrosselspende(); });
    OnKillFocus(19557, [this] { OnKillfocusQdrossel(); });
    QObject::connect(ui_->id19513, &QCheckBox::clicked, GetWidget(), [this] { OnCheckDrosAuto(); });
    QObject::connect(ui_->id19633, &QRadioButton::clicked, GetWidget(), [this] { OnEinreihig(); });
    QObject::connect(ui_->id19634, &QRadioButton::clicked, GetWidget(), [this] { OnZweireihig(); });
    QObject::connect(ui_->id19626, &QPushButton::clicked, GetWidget(), [this] { OnButtonSpelement(); });
}

CSorvanRigolenGeometriePage::~CSorvanRigolenGeometriePage() = default;

// An object that is no CSorvan gives null, and the handlers then do nothing.
void CSorvanRigolenGeometriePage::SetObjekt(CObjekt* objekt) { m_pElement = dynamic_cast<CSorvan*>(objekt); }

void CSorvanRigolenGeometriePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pElement) return;
    CSorvan& s = *m_pElement;
    if (pDX->m_bSaveAndValidate) {
        // With neither button checked the row type stays as it is, so a layout other than 0 or 1
        // survives a save.
        if (ui_->id19633->isChecked()) s.iRlTyp = 0;
        else if (ui_->id19634->isChecked()) s.iRlTyp = 1;
        s.bGebietsDrosselAuto = ui_->id19513->isChecked() ? 1 : 0;
    } else {
        UxString name = s.getName();
        DDX_Text(pDX, 10058, name);
        ui_->id19633->setChecked(s.iRlTyp == 0);
        ui_->id19634->setChecked(s.iRlTyp == 1);
        ui_->id19513->setChecked(s.bGebietsDrosselAuto != 0);
    }
    DDX_Text(pDX, 19510, s.fBreite, "%7.2lf");
    DDX_Text(pDX, 19585, s.fTiefe, "%7.2lf");
    DDX_Text(pDX, 19544, s.fLaenge, "%7.2lf");
    DDX_Text(pDX, 19575, s.fGOKSohle, "%7.2lf");
    DDX_Text(pDX, 19594, s.iAnzahlModule, "%4d");
    // Three values pass through scaled locals: a coefficient of 0.95 shows as 95, a throttle flow
    // of 0.005 as 5.00. The same factors, 100 and 1000, stand in the handlers for these fields and
    // have to agree with them.
    double sk = s.fSpeicherKoeff * 100.0;
    DDX_Text(pDX, 19573, sk, "%7.0lf");
    double spende = s.fGebietsDrossel * 1000.0;
    DDX_Text(pDX, 19525, spende, "%7.2lf");
    double qdr = s.fMaxQDrossel * 1000.0;
    DDX_Text(pDX, 19557, qdr, "%7.2lf");
    if (pDX->m_bSaveAndValidate) {
        s.fSpeicherKoeff = sk * 0.01;
        s.fGebietsDrossel = spende * 0.001;
        s.fMaxQDrossel = qdr * 0.001;
    } else {
        // Storage and construction volume are results and are shown only.
        DDX_Text(pDX, 19580, s.fSpeicherVolumen, "%8.2lf");
        DDX_Text(pDX, 19603, s.fAusbauVolumen, "%8.2lf");
    }
}

bool CSorvanRigolenGeometriePage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    ToggleInputData();
    UpdateData(false);
    return true;
}

void CSorvanRigolenGeometriePage::UpdatePage()
{
    ToggleInputData();
    UpdateData(false);
}

// Decides which fields take input. The module count is open only for a row type other than 0 and
// 1. Of the two throttle fields exactly one is open: the specific flow when the automatic flag is
// set, the maximum flow when it is not. Without an element the count is locked and the maximum
// flow is open.
void CSorvanRigolenGeometriePage::ToggleInputData()
{
    // The count follows from the row layout.
    const bool reihen = !m_pElement || m_pElement->iRlTyp == 0 || m_pElement->iRlTyp == 1;
    m_editAnzahl.EnableWindow(!reihen);
    const bool automatisch = m_pElement && m_pElement->bGebietsDrosselAuto;
    m_editQDrossel.EnableWindow(!automatisch);
    m_editDrosselspende.EnableWindow(automatisch);
}

void CSorvanRigolenGeometriePage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pElement) m_pElement->LoescheErgebnisse();
}

void CSorvanRigolenGeometriePage::BerechneVolumenEtc()
{
    // Reads the whole page first, then computes volumes and curves, and finally shows the outcome.
    // A handler that has changed a displayed value in the model must write it to the page before
    // calling this.
    UpdateData(true);
    if (m_pElement) {
        m_pElement->BerechneVolumenEtc();
        m_pElement->KennlinienAufbauen();
    }
    UpdateData(false);
}

void CSorvanRigolenGeometriePage::OnKillfocusLaenge()
{
    if (m_pElement && UebernimmWert(*this, 19544, m_pElement->fLaenge, 1.0, 0.0, 99999.0, 0.0, 9999.0)) {
        // The length is checked by the element after it has passed the field's limits and before
        // the volumes are computed from it.
        m_pElement->CheckLaenge(0);
        BerechneVolumenEtc();
    }
}

void CSorvanRigolenGeometriePage::OnKillfocusBreite()
{
    if (m_pElement && UebernimmWert(*this, 19510, m_pElement->fBreite, 1.0, vordim::kUeberNull, 99999.0, 0.0, 9999.0)) {
        m_pElement->CheckBreite(0);
        BerechneVolumenEtc();
    }
}

void CSorvanRigolenGeometriePage::OnKillfocusTiefe()
{
    if (!m_pElement) return;
    CSorvan& s = *m_pElement;
    if (!UebernimmWert(*this, 19585, s.fTiefe, 1.0, vordim::kUeberNull, 9999.0, 0.0, 10.0)) return;
    // The overflow follows the new height, and the bottom is set anew from ground level, height
    // and cover: with ground at 100.0, a height of 1.0 and a cover of 0.8 it lies at 98.2.
    s.fUeberlaufhoehe = s.fTiefe;
    s.fSohlhoehe = s.fGOK - s.fTiefe - s.fUeberdeckung;
    s.CheckTiefe(0);
    BerechneVolumenEtc();
}

void CSorvanRigolenGeometriePage::OnKillfocusSohltiefe()
{
    if (!m_pElement) return;
    CSorvan& s = *m_pElement;
    // A local copy, so that a refused entry leaves the model untouched and UpdateData(false) can
    // put the stored depth back.
    double d = s.fGOKSohle;
    // The bottom lies at least the trench's height below ground: a shallower one would be
    // taken as that height without a word.
    if (!CheckDouble(19575, d, s.fTiefe, 9999.0, 0.0, 4.0)) {
        UpdateData(false);
        return;
    }
    // With a height of 1.0 and an entry of 2.5 the bottom lies 2.5 below ground and the cover
    // becomes 1.5; adding height and cover again gives the same 2.5. An entry equal to the height
    // leaves a cover of 0.
    s.fSohlhoehe = s.fGOK - d;
    // The recompute derives the bottom from ground level, cover and height: the cover takes
    // what the entered depth leaves above the trench, so that the entry stands.
    s.fUeberdeckung = std::max(0.0, d - s.fTiefe);
    BerechneVolumenEtc();
}

void CSorvanRigolenGeometriePage::OnKillfocusSk()
{
    // Entered as a percentage from 0 to 100 and stored as a fraction: 95 becomes 0.95.
    if (m_pElement && UebernimmWert(*this, 19573, m_pElement->fSpeicherKoeff, 100.0, 0.0, 100.0, 25.0, 97.0)) {
        BerechneVolumenEtc();
    }
}

void CSorvanRigolenGeometriePage::OnKillfocusAnzspelemente()
{
    if (!m_pElement) return;
    // The field is open only when the row type does not fix the count, see ToggleInputData. The
    // check works on a copy, so a refused number never reaches the element.
    int n = m_pElement->iAnzahlModule;
    if (!CheckInt(19594, n, 0, 999, 0, 50)) {
        UpdateData(false);
        return;
    }
    m_pElement->iAnzahlModule = n;
    BerechneVolumenEtc();
}

void CSorvanRigolenGeometriePage::OnKillfocusDrosselspende()
{
    // Stored as a thousandth of the entry, as DoDataExchange shows it: 12 becomes 0.012. This is
    // the throttle field open in automatic mode.
    if (m_pElement && UebernimmWert(*this, 19525, m_pElement->fGebietsDrossel, 1000.0, 0.0, 9999.0, 0.0, 999.0)) {
        BerechneVolumenEtc();
    }
}

void CSorvanRigolenGeometriePage::OnKillfocusQdrossel()
{
    // The counterpart for manual mode, with the same factor of 1000.
    if (m_pElement && UebernimmWert(*this, 19557, m_pElement->fMaxQDrossel, 1000.0, 0.0, 9999.0, 0.0, 999.0)) {
        BerechneVolumenEtc();
    }
}

void CSorvanRigolenGeometriePage::OnCheckDrosAuto()
{
    // The new state of the box has to be in bGebietsDrosselAuto first, since both ToggleInputData
    // and the branch below go by it.
    if (!m_pElement || !UpdateData(true)) return;
    ToggleInputData();
    if (m_pElement->bGebietsDrosselAuto) {
        // Switching automatic on computes the maximum flow at once and shows it. Switching it off
        // skips this, so the last flow stays as the starting value for manual entry.
        m_pElement->BerechneMaxDrossel();
        UpdateData(false);
    }
    DataChanged();
}

// Common path of both row buttons. The row type is stored before the dimensions are adapted, and
// the page is written before BerechneVolumenEtc reads it, so that adapted values are not replaced
// by the old ones on screen. The locks are set again because the module count depends on the row
// type.
void CSorvanRigolenGeometriePage::Reihen(int reihen)
{
    if (!m_pElement) return;
    m_pElement->iRlTyp = reihen;
    if (FrageAbmessungenAnpassen()) m_pElement->SetMuldenParameter();
    UpdateData(false);
    BerechneVolumenEtc();
    ToggleInputData();
    DataChanged();
}

void CSorvanRigolenGeometriePage::OnEinreihig() { Reihen(0); }

void CSorvanRigolenGeometriePage::OnZweireihig() { Reihen(1); }

int CSorvanRigolenGeometriePage::ZeigeBlockDaten(CRigolenFuellkoerper& satz)
{
    CSorvanBlockDialog dialog(this, satz);
    const int antwort = dialog.DoModal();
    // Any answer but OK leaves the caller's record as it was.
    if (antwort == IDOK) satz = dialog.m_satz;
    return antwort;
}

void CSorvanRigolenGeometriePage::OnButtonSpelement()
{
    if (!m_pElement) return;
    // A copy is shown, and the element's own record is replaced only after OK; volumes and curves
    // are then computed with it and earlier results dropped.
    CRigolenFuellkoerper satz(m_pElement->GetFuellkoerper());
    if (ZeigeBlockDaten(satz) != IDOK) return;
    m_pElement->Fuellkoerper() = satz;
    BerechneVolumenEtc();
    DataChanged();
}

// ---- CSorvanVordimPage ----

CSorvanVordimPage::CSorvanVordimPage()
    : CMyPropertyPage(IDD_SORVAN_VORDIM_PAGE), ui_(std::make_unique<Ui::SorvanVordimPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_buttonAnpassen.SubclassDlgItem(19504, this);
    m_editVorhanden.SubclassDlgItem(19617, this);
    m_editErforderlich.SubclassDlgItem(19618, this);
    m_editVolumenRigole.SubclassDlgItem(19610, this);
    m_editVolumenMulde.SubclassDlgItem(19609, this);
    m_editErfRigole.SubclassDlgItem(19607, this);
    m_editErfMulde.SubclassDlgItem(19606, this);
    // Part and dimension are two choices side by side in one box.
    auto* teil = new QButtonGroup(GetWidget());
    // Qt treats radio buttons under one parent as a single exclusive set, so without separate
    // groups choosing a part would clear the chosen dimension. The page widget owns both groups
    // and deletes them.
    teil->addButton(ui_->id19561);
    teil->addButton(ui_->id19562);
    auto* dimension = new QButtonGroup(GetWidget());
    for (QRadioButton* r : {ui_->id10074, ui_->id10073, ui_->id10075}) dimension->addButton(r);
    // The required value 19618 is not in this list: typing there touches only the page's own
    // m_fErforderlich, and the model changes when OnAnpassen takes it over.
    for (int id : {19549, 19550, 19534}) MeldeAenderungen(id);
    OnKillFocus(19549, [this] { OnKillfocusNMulde(); });
    OnKillFocus(19550, [this] { OnKillfocusNRigole(); });
    OnKillFocus(19534, [this] { OnKillfocusFz(); });
    QObject::connect(ui_->id19561, &QRadioButton::clicked, GetWidget(), [this] { OnRadioMulde(); });
    QObject::connect(ui_->id19562, &QRadioButton::clicked, GetWidget(), [this] { OnRadioRigole(); });
    QObject::connect(ui_->id10074, &QRadioButton::clicked, GetWidget(), [this] { OnRadioLaenge(); });
    QObject::connect(ui_->id10073, &QRadioButton::clicked, GetWidget(), [this] { OnRadioBreite(); });
    QObject::connect(ui_->id10075, &QRadioButton::clicked, GetWidget(), [this] { OnRadioTiefe(); });
    QObject::connect(ui_->id19504, &QPushButton::clicked, GetWidget(), [this] { OnAnpassen(); });
    QObject::connect(ui_->id15557, &QPushButton::clicked, GetWidget(), [this] { OnEStauGraf(); });
    QObject::connect(ui_->id15558, &QPushButton::clicked, GetWidget(), [this] { OnEStauGraf2(); });
}

CSorvanVordimPage::~CSorvanVordimPage() = default;

void CSorvanVordimPage::SetObjekt(CObjekt* objekt)
{
    m_pElement = dynamic_cast<CSorvan*>(objekt);
    // The bed is reached only through the element, so unlike the bed page this one has no use for
    // a CMulde alone.
    m_pMulde = m_pElement ? m_pElement->GetMulde() : nullptr;
}

int CSorvanVordimPage::ZeigeGrafik(CStatistikGrafikDialog& grafik) { return grafik.DoModal(); }

void CSorvanVordimPage::ZeigeWarnung(const CString& text)
{
    CWarnungTarvelo warnung(this, text);
    warnung.DoModal();
}

void CSorvanVordimPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        if (ui_->id19561->isChecked()) m_iTeil = 0;
        else if (ui_->id19562->isChecked()) m_iTeil = 1;
        // The position in this array is the dimension's number: 0 length, 1 width, 2 depth.
        // WertAnpassen and OnAnpassen count the same way, so the order must not change on its own.
        const QRadioButton* dimension[] = {ui_->id10074, ui_->id10073, ui_->id10075};
        for (int i = 0; i < 3; ++i)
            if (dimension[i]->isChecked()) m_iRadio = i;
    } else {
        ui_->id19561->setChecked(m_iTeil == 0);
        ui_->id19562->setChecked(m_iTeil == 1);
        ui_->id10074->setChecked(m_iRadio == 0);
        ui_->id10073->setChecked(m_iRadio == 1);
        ui_->id10075->setChecked(m_iRadio == 2);
    }
    if (m_pElement && m_pMulde) {
        CSorvan& s = *m_pElement;
        CMulde& m = *m_pMulde;
        if (!pDX->m_bSaveAndValidate) {
            UxString name = s.getName();
            DDX_Text(pDX, 10058, name);
        }
        // Bed and trench each have their own design frequency, while the factor below is entered
        // once for both.
        DDX_Text(pDX, 19549, m.fNBem, "%7.2lf");
        DDX_Text(pDX, 19550, s.fNBem, "%7.2lf");
        DDX_Text(pDX, 19534, s.fFZ, "%7.2lf");
        // The bed designs with the element's factor.
        if (pDX->m_bSaveAndValidate) m.fFZ = s.fFZ;
        if (!pDX->m_bSaveAndValidate) {
            DDX_Text(pDX, 19609, m.fSpeicherVolumen, "%8.2lf");
            DDX_Text(pDX, 19610, s.fSpeicherVolumen, "%8.2lf");
            DDX_Text(pDX, 19606, m.fVolumenErf, "%8.2lf");
            DDX_Text(pDX, 19607, s.fVolumenErf, "%8.2lf");
            // Seconds become hours: 7200 shows as 2.0.
            double stunden = s.fEntleerungszeit / 3600.0;
            DDX_Text(pDX, 19583, stunden, "%8.1lf");
        }
    }
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, 19617, m_fVorhanden, "%8.2lf");
    // Unlike the present value above, this one is also read back, which lets the user type a size
    // of their own.
    DDX_Text(pDX, 19618, m_fErforderlich, "%8.2lf");
}

bool CSorvanVordimPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    m_iRadio = 0;
    UpdateData(false);
    return true;
}

// Sizes the element. An error raised on the way is caught here and shown as a warning, so the
// callers go on to refresh the page; SetColor then marks in red a part left without a required
// volume.
void CSorvanVordimPage::Bemesse()
{
    if (!m_pElement) return;
    vordim::ImBlatt(*this, [this] {
        try {
            m_pElement->Vordimensionierung();
        } catch (CFehler& fehler) {
            ZeigeWarnung(fehler.getText());
        }
    });
}

void CSorvanVordimPage::UpdatePage()
{
    m_bPageUpdated = 1;
    // The design has to run first, because WertAnpassen takes the required size from its outcome.
    Bemesse();
    WertAnpassen(m_iWert);
}

// Shows present and required size of the chosen part for one dimension. The number is remembered
// in m_iWert, so later refreshes and a change of part stay with that dimension. A number outside 0
// to 2 leaves the values alone and only renews colours and fields.
void CSorvanVordimPage::WertAnpassen(int wert)
{
    if (m_pElement && m_pMulde && wert >= 0 && wert <= 2) {
        m_iWert = wert;
        // The cast gives both branches one type, as a CMulde pointer and a CSorvan pointer have no
        // common one by themselves.
        CBecken* teil = m_iTeil == 0 ? static_cast<CBecken*>(m_pMulde) : m_pElement;
        const double werte[] = {teil->fLaenge, teil->fBreite, teil->fTiefe};
        m_fVorhanden = werte[wert];
        // The raw requirement of the part; the next step turns it into the size the adapt button
        // would set, so that the page does not promise another one.
        m_fErforderlich = m_iTeil == 0 ? m_pMulde->WertAnpassen(wert) : m_pElement->WertAnpassen(wert);
        // The length is the parts': both parts are adapted at once, in whole middle parts.
        m_fErforderlich = wert == 0 ? vordim::WasAnpassenSetzt(*this, m_fErforderlich, m_pElement, 0, nullptr, teil)
                                    : vordim::WasAnpassenSetzt(*this, m_fErforderlich, m_pElement, wert, teil);
        m_iRadio = wert;
    }
    SetColor();
    UpdateData(false);
}

void CSorvanVordimPage::SetColor()
{
    if (!m_pElement || !m_pMulde) return;
    // Only the volumes of the two parts are judged here; the value edits keep their colours.
    vordim::Faerbe(nullptr, nullptr, &m_editVolumenMulde, &m_editErfMulde, 0.0, 0.0, m_pMulde->fSpeicherVolumen,
                   m_pMulde->fVolumenErf);
    vordim::Faerbe(nullptr, nullptr, &m_editVolumenRigole, &m_editErfRigole, 0.0, 0.0, m_pElement->fSpeicherVolumen,
                   m_pElement->fVolumenErf);
    // Zero and NaN both fail this comparison and count as no required volume. It runs after Faerbe
    // so that red has the last word.
    if (!(m_pMulde->fVolumenErf > 0.0)) vordim::FaerbeRot({&m_editErfMulde, &m_editVolumenMulde});
    if (!(m_pElement->fVolumenErf > 0.0)) vordim::FaerbeRot({&m_editErfRigole, &m_editVolumenRigole});
}

void CSorvanVordimPage::DataChanged()
{
    CMyPropertyPage::DataChanged();
    // Drops results through LoescheErgebnisseVorDim, where the geometry pages call
    // LoescheErgebnisse.
    if (m_pElement) m_pElement->LoescheErgebnisseVorDim();
}

void CSorvanVordimPage::BerechneVolumenEtc()
{
    UpdateData(true);
    // The curves are not rebuilt here; on this page that happens in OnAnpassen, where dimensions
    // change.
    if (m_pElement) m_pElement->BerechneVolumenEtc();
    UpdateData(false);
}

void CSorvanVordimPage::OnRadioMulde()
{
    // Set directly rather than read from the buttons. The dimension stays, so a switch from the
    // trench's width leads to the bed's width.
    m_iTeil = 0;
    WertAnpassen(m_iWert);
    UpdateData(false);
}

void CSorvanVordimPage::OnRadioRigole()
{
    // The mirror of OnRadioMulde: the same dimension, now for the trench.
    m_iTeil = 1;
    WertAnpassen(m_iWert);
    UpdateData(false);
}

// Writes the required size into the element. Length concerns both parts and follows their
// whole-part layout; width and depth go to the chosen part alone. After a size is taken, volumes,
// curves and design are renewed in that order; if none is taken, only the display is refreshed.
void CSorvanVordimPage::OnAnpassen()
{
    // The calculated value has to be saved before UpdateData replaces m_fErforderlich with the
    // text in the box.
    const double berechnet = m_fErforderlich;
    if (!m_pElement || !m_pMulde || !UpdateData(true)) return;
    if (m_iWert < 0 || m_iWert > 2) return;
    CSorvan& s = *m_pElement;
    CMulde& m = *m_pMulde;
    const bool berechnetGenommen = vordim::Berechnet(m_fErforderlich, berechnet);
    bool angepasst = false;
    // A length of zero or less does not enter here. It runs on into the branches below and relies
    // on the Anpassen calls there refusing it, so that angepasst stays false.
    if (m_iWert == 0 && m_fErforderlich > 0.0) {
        // The parts make the lengths: the length asked for in whole middle parts, the other
        // part following; a length the rows leave to the user as typed.
        angepasst = true;
        if (berechnetGenommen) {
            // The value shown came of these steps: both parts' lengths in whole middle parts.
            s.WertAnpassen(0, 0);
        } else if (m_iTeil == 0 || s.ReihenGebenRigole()) {
            // The first argument is the bed's length, the second the trench's; 0.0 stands for the
            // part not asked about. Only the number of middle parts is set here, and
            // SetMuldenParameter then derives the dimensions from it.
            s.iMitTeil = m_iTeil == 0 ? s.MittelteileFuer(m_fErforderlich, 0.0) : s.MittelteileFuer(0.0, m_fErforderlich);
            s.SetMuldenParameter();
        } else {
            // Reached only for a typed trench length that the rows do not determine, so it needs
            // no rounding to whole parts.
            s.fLaenge = m_fErforderlich;
            s.CheckLaenge(0);
        }
    } else if (m_iTeil == 0) {
        // A new depth is passed together with the overflow height, which a width does not involve.
        angepasst = m_iWert == 2 ? vordim::AnpassenTiefe(m_fErforderlich, m.fTiefe, m.fUeberlaufhoehe)
                                 : vordim::Anpassen(m_fErforderlich, m.fBreite);
    } else if (m_iWert == 1) {
        angepasst = vordim::Anpassen(m_fErforderlich, s.fBreite);
        if (angepasst) s.CheckBreite(0);
    } else {
        angepasst = vordim::AnpassenTiefe(m_fErforderlich, s.fTiefe, s.fUeberlaufhoehe);
        if (angepasst) s.CheckTiefe(0);
    }
    // None found (or none typed): the part stays as it is.
    if (!angepasst) {
        // Puts the calculated value back in place of what was typed.
        WertAnpassen(m_iWert);
        return;
    }
    // A changed bed is recomputed before the element; the element is recomputed in either case.
    if (m_iTeil == 0) m.BerechneVolumenEtc();
    s.BerechneVolumenEtc();
    // As the run adapts: until the size repeats, the length for both parts in whole middle
    // parts, another dimension for the chosen part alone; a value the user typed stands.
    if (berechnetGenommen) {
        // A null part means both parts are adapted together, as the length requires.
        CBecken* teil = m_iWert == 0 ? nullptr : m_iTeil == 0 ? static_cast<CBecken*>(&m) : &s;
        vordim::ImBlatt(*this, [&] { CTarveloObjekt::StabilerEntwurf(&s, 0, m_iWert, teil); });
    }
    s.KennlinienAufbauen();
    // Sizes again with the new dimensions, so that WertAnpassen compares them with a current
    // requirement.
    Bemesse();
    WertAnpassen(m_iWert);
    // The base version is called on purpose of order: this page's own DataChanged would drop the
    // design results that Bemesse has just produced.
    CMyPropertyPage::DataChanged();
    UpdateData(false);
}

// Returns 1 to go on and 0 to stay on the page. Each part whose storage clearly differs from the
// required volume raises its own question. A No to the first ends the check without asking the
// second; with both volumes close enough nothing is asked.
int CSorvanVordimPage::CheckPage()
{
    if (!m_pElement || !m_pMulde) return 1;
    if (vordim::WeichtDeutlichAb(m_pMulde->fSpeicherVolumen, m_pMulde->fVolumenErf) &&
        AfxMessageBox(IDS_VOLUMEN_MULDE_ABWEICHUNG, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return 0;
    if (vordim::WeichtDeutlichAb(m_pElement->fSpeicherVolumen, m_pElement->fVolumenErf) &&
        AfxMessageBox(IDS_VOLUMEN_RIGOLE_ABWEICHUNG, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return 0;
    return 1;
}

bool CSorvanVordimPage::OnWizardFinish()
{
    // Entries still standing in the fields are taken over first; if that fails the wizard stays
    // open.
    if (!UpdateData(true)) return false;
    return CMyPropertyPage::OnWizardFinish();
}

void CSorvanVordimPage::OnKillfocusNMulde()
{
    if (!m_pMulde) return;
    // A new design runs only when the call reports true, so leaving the field without a change
    // costs no calculation.
    if (vordim::NimmHaeufigkeit(*this, 19549, m_pMulde->fNBem)) UpdatePage();
}

void CSorvanVordimPage::OnKillfocusNRigole()
{
    if (!m_pElement) return;
    // The trench's own frequency; UpdatePage still sizes the whole element, as both parts are
    // designed together.
    if (vordim::NimmHaeufigkeit(*this, 19550, m_pElement->fNBem)) UpdatePage();
}

void CSorvanVordimPage::OnKillfocusFz()
{
    if (!m_pElement) return;
    const bool geaendert = vordim::NimmZuschlag(*this, 19534, m_pElement->fFZ);
    // The bed gets the factor before UpdatePage starts the design, which would otherwise size it
    // with the former one.
    if (m_pMulde) m_pMulde->fFZ = m_pElement->fFZ;
    if (geaendert) UpdatePage();
}

// Charts the bed's storage over the rainfall durations. EStauVerh fills the three arrays and its
// return value is kept as daten.n. If it throws, the message is shown and the chart left out.
void CSorvanVordimPage::OnEStauGraf()
{
    if (!m_pMulde) return;
    vordim::SEinstauDaten daten;
    bool ok = true;
    vordim::ImBlatt(*this, [&] {
        try {
            daten.n = m_pMulde->EStauVerh(daten.dauern.data(), daten.volumen.data(), daten.spenden.data());
        } catch (CFehler& fehler) {
            ZeigeWarnung(fehler.getText());
            ok = false;
        }
    });
    if (!ok) return;
    vordim::ZeigeEinstauGrafik(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

void CSorvanVordimPage::OnEStauGraf2()
{
    if (!m_pElement || !m_pMulde) return;
    vordim::SEinstauDaten daten;
    bool ok = true;
    vordim::ImBlatt(*this, [&] {
        try {
            // The trench's calculation also takes the bed's fPrismaVolumen, which is why this
            // chart needs both parts while the bed's needs only the bed.
            daten.n = m_pElement->EStauVerh2(daten.dauern.data(), daten.volumen.data(), daten.spenden.data(),
                                             m_pMulde->fPrismaVolumen);
        } catch (CFehler& fehler) {
            ZeigeWarnung(fehler.getText());
            ok = false;
        }
    });
    if (!ok) return;
    vordim::ZeigeEinstauGrafik(this, daten, [this](CStatistikGrafikDialog& d) { return ZeigeGrafik(d); });
}

/*
 * Connects the controls of the design rain page with the rain object that the sheet holds as its
 * working copy. OnSetActive fetches that object, UpdatePage carries its state to the controls, and
 * the focus and click handlers check an input and write it back at once; DoDataExchange moves the
 * fields as a whole. Depths are addressed by one index i, which selects the control, the usual
 * bound and the value in the rain object alike. Handlers return without effect as long as no rain
 * object is set.
 */
#include "framework/BemessungsregenPage.h"

#include "base/ui/DDX.h"
#include "framework/KostraDialog.h"
#include "framework/PropertySheetBasis.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/objects/Fehler.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/KostraKarten.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include "ui_BemessungsregenPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace {

// The ids follow the order of the depths, not of the numbers: index 0 is 10036, index 4 is 10034.
// The order must match GetHoehe and kUeblich, where index 0 has 20 mm.
constexpr std::array<int, BR_ANZ_HOEHEN> kHoehenIds = {10036, 10037, 10042, 10043, 10034, 10035,
                                                       10038, 10039, 10040, 10041, 10044, 10045};
// Usual upper bound of each depth [mm].
constexpr std::array<double, BR_ANZ_HOEHEN> kUeblich = {20, 50, 50, 150, 75, 150, 150, 150, 150, 150, 150, 150};

} // namespace

int CBemessungsregenPage::HoehenId(int i) { return i >= 0 && i < BR_ANZ_HOEHEN ? kHoehenIds[static_cast<size_t>(i)] : 0; }

CBemessungsregenPage::CBemessungsregenPage()
    : CMyPropertyPage(IDD_BEMESSUNGSREGEN_PAGE), ui_(std::make_unique<Ui::BemessungsregenPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_iActivationMode = 3;
    for (int id : kHoehenIds) MeldeAenderungen(id);
    for (int id : {10077, 10079, 10054, 10055}) MeldeAenderungen(id);
    for (int i = 0; i < BR_ANZ_HOEHEN; ++i) OnKillFocus(kHoehenIds[static_cast<size_t>(i)], [this, i] { OnKillfocusHn(i); });
    OnKillFocus(10077, [this] { OnKillfocusRegenspende(); });
    OnKillFocus(10079, [this] { OnKillfocusTstuetz2(); });
    OnKillFocus(10054, [this] { OnKillfocusEditX(); });
    OnKillFocus(10055, [this] { OnKillfocusEditY(); });
    QObject::connect(ui_->id10094, &QRadioButton::clicked, GetWidget(), [this] { OnTypReinhold(); });
    QObject::connect(ui_->id10092, &QRadioButton::clicked, GetWidget(), [this] { OnTypKostra(); });
    QObject::connect(ui_->id10076, &QPushButton::clicked, GetWidget(), [this] { OnRegengrafik(); });
    QObject::connect(ui_->id10078, &QPushButton::clicked, GetWidget(), [this] { OnRegenstatistik(); });
    // activated comes from a choice by the user alone, so refilling the list in UpdatePage does
    // not run the handler.
    QObject::connect(ui_->id10006, &QComboBox::activated, GetWidget(), [this] { OnSelchangeComboOrt(); });
    if (QLineEdit* e = ui_->id10006->lineEdit())
        QObject::connect(e, &QLineEdit::editingFinished, GetWidget(), [this] { OnKillfocusComboOrt(); });
}

CBemessungsregenPage::~CBemessungsregenPage() = default;

void CBemessungsregenPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pRegen || !m_pRegen->GetAuswahl()) return;
    // A place the model could not keep as typed holds the sheet as every refused field does.
    if (pDX->m_bSaveAndValidate) {
        pDX->PrepareEditCtrl(10006);
        if (!EingabeHaltbar(ui_->id10006)) pDX->Fail();
    }
    DDX_Text(pDX, 10077, m_pRegen->GetAuswahl()->fR151, "%7.2lf");
    for (int i = 0; i < BR_ANZ_HOEHEN; ++i) {
        // The value makes a round trip through a local: towards the controls the setter gets back
        // what the getter gave, from the controls it gets the typed number. A refused field ends
        // the exchange by an exception, with the fields before it already stored.
        double h = m_pRegen->GetHoehe(i);
        DDX_Text(pDX, kHoehenIds[static_cast<size_t>(i)], h, "%7.2lf");
        m_pRegen->SetHoehe(i, h);
    }
    int t2 = m_pRegen->GetTStuetz();
    DDX_Text(pDX, 10079, t2, "%3d");
    m_pRegen->SetTStuetz(t2);
    if (pDX->m_bSaveAndValidate) {
        if (ui_->id10094->isChecked()) m_pRegen->SetRegenTyp(BR_REINHOLD);
        else if (ui_->id10092->isChecked()) m_pRegen->SetRegenTyp(BR_STATISTIK);
    } else {
        ui_->id10094->setChecked(m_pRegen->GetRegenTyp() == BR_REINHOLD);
        ui_->id10092->setChecked(m_pRegen->GetRegenTyp() == BR_STATISTIK);
    }
    int x = m_pRegen->GetKostraX(), y = m_pRegen->GetKostraY();
    DDX_Text(pDX, 10054, x, "%5d");
    DDX_Text(pDX, 10055, y, "%5d");
    m_pRegen->SetKostraZelle(x, y);
}

bool CBemessungsregenPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    return true;
}

bool CBemessungsregenPage::OnSetActive()
{
    // Done ahead of the base activation, so that a page update made there works on the sheet's
    // copy. Without a copy the page keeps the object it had.
    if (CPropertySheetBasis* sheet = GetObjektSheet(); sheet && sheet->GetRegenKopie()) m_pRegen = sheet->GetRegenKopie();
    return CMyPropertyPage::OnSetActive();
}

void CBemessungsregenPage::UpdatePage()
{
    QComboBox* combo = ui_->id10006;
    combo->clear();
    if (!m_pRegen || m_pRegen->GetOrte().empty()) return;
    std::vector<QString> namen;
    for (const auto& o : m_pRegen->GetOrte()) namen.push_back(ToQString(o->sOrt));
    // Sorting parts the list's positions from those in GetOrte, so OnSelchangeComboOrt picks the
    // place by its text and not by its index.
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    for (const QString& n : namen) combo->addItem(n);
    // The field and its list as wide as the longest place's name, also in a small window:
    // no name is cut short.
    combo->setMinimumWidth(combo->sizeHint().width());
    if (CRegenspende* ort = m_pRegen->GetAuswahl()) {
        // findText gives -1 for a name not in the list, which clears the selection; the edit text
        // is therefore set afterwards, so the name shows in either case.
        combo->setCurrentIndex(combo->findText(ToQString(ort->sOrt), Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setEditText(ToQString(ort->sOrt));
    }
    const int typ = m_pRegen->GetRegenTyp();
    // The two methods exclude each other's fields: the statistics open depths, cell and both
    // buttons, Reinhold opens the place. The r15,1 can be edited only for a place marked
    // bBenutzer. Another type leaves the fields as they are.
    if (typ == BR_REINHOLD || typ == BR_STATISTIK) {
        const bool statistik = typ == BR_STATISTIK;
        for (int id : kHoehenIds) EnableDlgItem(id, statistik);
        for (int id : {10054, 10055, 10076, 10078}) EnableDlgItem(id, statistik);
        EnableDlgItem(10006, !statistik);
        const bool eigen = m_pRegen->GetAuswahl() && m_pRegen->GetAuswahl()->bBenutzer;
        EnableDlgItem(10077, !statistik && eigen);
    }
    UpdateData(false);
}

// Writes these edits directly instead of running UpdateData, so the coordinate edits stay
// untouched while the user goes from one to the other.
void CBemessungsregenPage::UpdateDaten()
{
    if (!m_pRegen) return;
    for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
        SetDlgItemText(kHoehenIds[static_cast<size_t>(i)], DDXZahlText(m_pRegen->GetHoehe(i), "%7.2lf"));
    // Fetched depths belong to T2 = 100: the edit must not show another.
    SetDlgItemText(10079, DDXZahlText(m_pRegen->GetTStuetz(), "%3d"));
}

void CBemessungsregenPage::OnTypReinhold()
{
    if (!m_pRegen) return;
    m_pRegen->SetRegenTyp(BR_REINHOLD);
    UpdatePage();
    DataChanged();
}

void CBemessungsregenPage::OnTypKostra()
{
    if (!m_pRegen) return;
    m_pRegen->SetRegenTyp(BR_STATISTIK);
    UpdatePage();
    DataChanged();
}

void CBemessungsregenPage::OnKillfocusComboOrt()
{
    if (!m_pRegen) return;
    // A place the model could not keep as typed is no place: the field keeps what was typed.
    if (!EingabeHaltbar(ui_->id10006)) return;
    UxString text = FromQString(ui_->id10006->currentText());
    text.Trim();
    // An empty name names no place: the current one stays.
    if (!text.IsEmpty()) {
        // Both flags must be taken before SetRegenspende, which may change the list and the
        // selection they compare with.
        bool bekannt = false;
        for (const auto& o : m_pRegen->GetOrte()) bekannt = bekannt || o->sOrt == text;
        // Leaving the field as it stood is no choice of a place.
        const bool anderer = !m_pRegen->GetAuswahl() || m_pRegen->GetAuswahl()->sOrt != text;
        m_pRegen->SetRegenspende(text, 100.0);
        if (anderer) m_pRegen->OrtGewaehlt();
        if (!bekannt) DataChanged();
    }
    // Runs for an empty name as well and so puts the selected place's name, if there is one, back
    // into the field.
    UpdatePage();
}

void CBemessungsregenPage::OnSelchangeComboOrt()
{
    if (!m_pRegen || m_pRegen->GetOrte().empty()) return;
    const int i = ui_->id10006->currentIndex();
    if (i < 0) return;
    m_pRegen->SetRegenspende(FromQString(ui_->id10006->itemText(i)), 100.0);
    m_pRegen->OrtGewaehlt();
    DataChanged();
    UpdatePage();
}

void CBemessungsregenPage::OnKillfocusRegenspende()
{
    if (!m_pRegen || !m_pRegen->GetAuswahl()) return;
    double& r151 = m_pRegen->GetAuswahl()->fR151;
    const double vorher = r151;
    // A value typed is the user's choice; one only passed over is not.
    if (CheckDouble(10077, r151, BR_R151_MIN, BR_R151_MAX, 50, 250) && r151 != vorher) m_pRegen->OrtGewaehlt();
}

void CBemessungsregenPage::OnKillfocusHn(int i)
{
    if (!m_pRegen || i < 0 || i >= BR_ANZ_HOEHEN) return;
    double h = m_pRegen->GetHoehe(i);
    // h is a copy, so a refused number does not reach the rain object. For index 0 the usual range
    // is 0 to 20 mm, the hard limit BR_HOEHE_MAX.
    if (CheckDouble(kHoehenIds[static_cast<size_t>(i)], h, 0, BR_HOEHE_MAX, 0, kUeblich[static_cast<size_t>(i)]))
        m_pRegen->SetHoehe(i, h);
}

void CBemessungsregenPage::OnKillfocusTstuetz2()
{
    if (!m_pRegen) return;
    int t2 = m_pRegen->GetTStuetz();
    if (CheckInt(10079, t2, BR_TSTUETZ_MIN, BR_TSTUETZ_MAX, 5, 101)) m_pRegen->SetTStuetz(t2);
}

void CBemessungsregenPage::Zelle(int id)
{
    if (!m_pRegen) return;
    int x = m_pRegen->GetKostraX(), y = m_pRegen->GetKostraY();
    CDataExchange dx(this, true);
    try {
        // Reads one edit; the other coordinate keeps the value taken from the rain object. Text
        // that gives no number ends in the exception and is refused.
        DDX_Text(&dx, id, id == 10054 ? x : y, "%5d");
    } catch (const CUserException&) {
        Abgelehnt();
        return;
    }
    // Leaving a coordinate unchanged fetches nothing: Tab passes the cell without asking the
    // maps again (and without the message of a cell without data).
    if (x == m_pRegen->GetKostraX() && y == m_pRegen->GetKostraY()) return;
    if (x < 0 || x >= KOSTRA_BREITE || y < 0 || y >= KOSTRA_HOEHE) {
        // Off the maps: refused with the reason, and the edit shows the cell that still holds.
        WaehleKostraZelle(*m_pRegen, x, y);
        SetDlgItemText(id, DDXZahlText(id == 10054 ? m_pRegen->GetKostraX() : m_pRegen->GetKostraY(), "%5d"));
        Abgelehnt();
        return;
    }
    // The two coordinates are typed one after the other: a cell between without data is
    // kept (the design rain says why it has no depths) so that the next one can be typed.
    m_pRegen->SetKostraZelle(x, y);
    m_pRegen->GetKostraDaten();
    UpdateDaten();
}

void CBemessungsregenPage::OnKillfocusEditX() { Zelle(10054); }

void CBemessungsregenPage::OnKillfocusEditY() { Zelle(10055); }

void CBemessungsregenPage::OnRegengrafik()
{
    if (!m_pRegen) return;
    {
        CKostraDialog dialog(this);
        // The source is a pointer, but the assignment goes to the dialog's rain object, not to a
        // pointer. OK carries the choice back the same way; after Cancel nothing is assigned to
        // the page's object.
        dialog.GetRegen() = m_pRegen;
        if (ZeigeKarte(dialog) == IDOK) {
            DataChanged();
            *m_pRegen = &dialog.GetRegen();
            m_pRegen->GetKostraDaten();
        }
    }
    UpdatePage();
}

void CBemessungsregenPage::OnRegenstatistik()
{
    if (!m_pRegen) return;
    try {
        m_pRegen->StarkregenStatistik();
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        return;
    }
    std::array<double, BR_ANZ_DAUERN> dauer{};
    std::array<std::array<double, BR_ANZ_DAUERN>, BR_ANZ_JAEHRL> hoehe{};
    std::array<UxString, BR_ANZ_JAEHRL> titel;
    for (int d = 0; d < BR_ANZ_DAUERN; ++d) dauer[static_cast<size_t>(d)] = m_pRegen->GetTabellenDauer(d);
    for (int t = 0; t < BR_ANZ_JAEHRL; ++t) {
        for (int d = 0; d < BR_ANZ_DAUERN; ++d)
            hoehe[static_cast<size_t>(t)][static_cast<size_t>(d)] = m_pRegen->GetTabellenHoehe(t, d);
        UxString jahre;
        // The format rounds to whole years and pads to 30 characters, which Trim removes: 100
        // gives "hN(D;T=100)".
        jahre.Format("%30.lf", m_pRegen->GetTabellenJaehrlichkeit(t));
        jahre.Trim();
        titel[static_cast<size_t>(t)] = "hN(D;T=" + jahre + ")";
    }
    // The six rows and titles are listed one by one, so a change of BR_ANZ_JAEHRL needs a change
    // here too. The arrays are declared before the dialog and so outlive it.
    CStatistikGrafikDialog dialog(this, BR_ANZ_DAUERN, dauer.data(), hoehe[0].data(), hoehe[1].data(), hoehe[2].data(),
                                  hoehe[3].data(), hoehe[4].data(), hoehe[5].data(), titel[0], titel[1], titel[2],
                                  titel[3], titel[4], titel[5], UxString(IDS_DAUER), "min", "hN", "mm", 0, 3, 1);
    if (ZeigeStatistik(dialog) == IDOK) DataChanged();
}

int CBemessungsregenPage::ZeigeKarte(CKostraDialog& dialog) { return dialog.DoModal(); }

int CBemessungsregenPage::ZeigeStatistik(CStatistikGrafikDialog& dialog) { return dialog.DoModal(); }

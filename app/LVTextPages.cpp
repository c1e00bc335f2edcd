/*
 * These pages edit one bill-of-quantities record that the sheet hands over through SetObjekt.
 * UpdatePage brings the record to the controls, and DoDataExchange carries values both ways, with
 * m_bSaveAndValidate giving the direction. Leaving a field or choosing a list entry starts the way
 * back: read the controls, check, then, for shafts and moulded parts, renew the name and the long
 * text and show the result. Code that fills or selects in lists raises m_bFuellen first, so that
 * its own signals are not taken for the user's.
 */
#include "app/LVTextPages.h"

#include "base/ui/DDX.h"
#include "designdialogs/VordimAnzeige.h"
#include "framework/PropertySheetBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenText.h"
#include "platform/ui/QtText.h"

#include "ui_MassenLangTextPage.h"
#include "ui_MassenTextAllgPage.h"
#include "ui_MassenTextFormteilPage.h"
#include "ui_MassenTextSchachtPage.h"
#include "ui_MassenTextTitelPage.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A record without a template keeps the long text the user typed: there is nothing to make
// it anew from.
void NeuerLangtext(CMassenTextAllg* satz)
{
    if (satz && !satz->strLangtextVorlage.IsEmpty()) satz->SetLangText();
}

// Removes plain blanks only; tabs and other white space stay. The text is taken by value, so the
// caller's string is not changed.
QString OhneLeerzeichen(QString text)
{
    text.remove(u' ');
    return text;
}

// The text a drop-down list shows, as the record keeps it (leading blanks included).
UxString ListenText(QComboBox* box)
{
    // No selection gives an empty text. Both exchanges that call this test the index first, so an
    // empty list never wipes a stored selection.
    return box && box->currentIndex() >= 0 ? UxString(FromQString(box->currentText())) : UxString();
}

// The first entry added to an empty QComboBox can become the current one and emit a change signal.
// Callers therefore fill while m_bFuellen is raised.
void FuelleListe(QComboBox* box, const std::vector<const char*>& eintraege)
{
    box->clear();
    for (const char* e : eintraege) box->addItem(ToQString(CString(e)));
}

// One decimal is shown, so 12.34 appears as 12.3. TauscheMenge compares with this same format to
// tell an untouched field from an edited one.
const char* const kMengenFormat = "%7.1lf";

// A field the user cannot change looks so: the window's grey behind the text.
void NurLesen(QWidget* feld, bool nurLesen)
{
    if (auto* e = qobject_cast<QLineEdit*>(feld)) e->setReadOnly(nurLesen);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(feld)) t->setReadOnly(nurLesen);
    else return;
    // The widget's own palette may already hold the grey from an earlier call, so the editable
    // colour is fetched from the application's palette instead.
    QPalette pal = feld->palette();
    pal.setColor(QPalette::Base, nurLesen ? pal.color(QPalette::Window) : QApplication::palette(feld).color(QPalette::Base));
    feld->setPalette(pal);
}

// Works on the read-only flags the form has set, so it must run after setupUi. It covers
// single-line fields only; the long text gets its look in UpdatePage.
void GrauNurLesende(QWidget* seite)
{
    for (QLineEdit* e : seite->findChildren<QLineEdit*>())
        if (e->isReadOnly()) NurLesen(e, true);
}

// The limits of a chosen quantity.
constexpr double kMengeMax = 9.99e10;

// A quantity shown with one decimal: read back only when the user changed the text, so that
// Apply does not cut the decimals of a value nobody touched; a quantity out of its limits
// fails the exchange and stays out of the record.
void TauscheMenge(CDataExchange* pDX, int id, double& wert)
{
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, id, wert, kMengenFormat);
        return;
    }
    // With 12.34 in the record the field shows 12.3. If the text is still 12.3, the function
    // returns and 12.34 survives; if it is 12.5, it is parsed and stored. Retyping 12.3 counts as
    // no change.
    CString text = pDX->m_pDlgWnd->GetDlgItemText(id);
    text.Trim();
    if (text == DDXZahlText(wert, kMengenFormat)) return;
    // Parsing and the limit check work on a copy; wert is assigned as the last step, after both.
    double neu = wert;
    DDX_Text(pDX, id, neu, kMengenFormat);
    DDV_MyMinMaxDouble(pDX, neu, 0.0, kMengeMax, 0.0, kMengeMax);
    wert = neu;
}

// The name the selections give the working copy of a moulded part or shaft. Where another
// record of the model bears it, the copy takes the first free number after it: nothing but
// the copy changes before Apply. False when the record refuses the selections.
bool NenneNachAuswahl(CMyPropertyPage& seite, CMassenTextFormteil* kopie)
{
    if (!kopie->SetNameNeu(0)) return false;
    CTarveloObjekt* system = seite.GetSystem();
    CObjektListe* alle = system ? system->Objektliste : nullptr;
    CPropertySheetBasis* sheet = seite.GetObjektSheet();
    // The record the copy stands for keeps its name until Apply: no conflict.
    const CObjekt* original = sheet ? sheet->GetOriginal() : nullptr;
    if (!alle) return true;
    // Each candidate is built from basis, not from the previous candidate, so suffixes do not pile
    // up. If "A" and "A_1" are taken, the loop tries "A", then "A_1", and ends with "A_2".
    const UxString basis = kopie->getName();
    UxString name = basis;
    for (int n = 1; alle->NameVergeben(name, original); ++n) {
        CString nummer;
        nummer.Format("_%d", n);
        name = basis + UxString(nummer);
    }
    if (name != basis) kopie->setName(name);
    return true;
}

// A multi-line field that reports when the focus leaves it.
class CVerlassenMelder : public CControlWnd {
public:
    explicit CVerlassenMelder(std::function<void()> verlassen) : verlassen_(std::move(verlassen)) {}

protected:
    bool WidgetEvent(QEvent* e) override
    {
        // A box or a list that takes the keys for a while is no leaving of the text: its check
        // would bring its box again and again.
        if (e->type() == QEvent::FocusOut && verlassen_) {
            // Qt gives ActiveWindowFocusReason when another window, such as a message box, becomes
            // active, and PopupFocusReason when a popup takes the keyboard. A move by Tab or by
            // mouse has other reasons and does run the callback.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) verlassen_();
        }
        return false;
    }

private:
    std::function<void()> verlassen_;
};

} // namespace

// An exact match is tried first, then the first entry that is equal without blanks: a stored
// ">3,00 m" finds "    >3,00m". An empty text does not take part in the second search. The index
// is set even when it is -1, which clears the selection, and the change can emit a signal, so the
// pages call this with m_bFuellen raised.
int WaehleMassenText(QComboBox* box, const UxString& text)
{
    if (!box) return -1;
    const QString gesucht = ToQString(text);
    int index = box->findText(gesucht);
    if (index < 0) {
        const QString kurz = OhneLeerzeichen(gesucht);
        for (int i = 0; i < box->count() && index < 0; ++i)
            if (!kurz.isEmpty() && OhneLeerzeichen(box->itemText(i)) == kurz) index = i;
    }
    box->setCurrentIndex(index);
    return index;
}

// ---- CMassenTextTitelPage ----

namespace {

// False without a record too, so a page that has none treats its name as fixed.
bool istEigen(const CMassenTextTitel* satz) { return satz && satz->GetTyp() == MASSEN_TYP_EIGEN; }

// The name the user typed for an own record, checked; its short text is the name up to a
// semicolon.
bool NimmEigenenNamen(CMyPropertyPage& seite, CMassenTextTitel* satz)
{
    // Records that are not the user's own pass as true, because a false here would keep
    // OnWizardFinish from finishing.
    if (!istEigen(satz)) return true;
    CTarveloObjekt* system = seite.GetSystem();
    if (!seite.CheckName(10058, system ? system->Objektliste : nullptr, satz)) return false;
    const UxString name = satz->getName();
    // Find gives -1 when there is no semicolon, and the whole name becomes the short text. "Zaun;2
    // m" gives "Zaun", while the name itself keeps the full text.
    const int p = name.Find(';');
    satz->strKurztext = p < 0 ? name : UxString(name.Left(p));
    return true;
}

} // namespace

CMassenTextTitelPage::CMassenTextTitelPage()
    : CMyPropertyPage(IDD_MASSENTEXT_TITEL), ui_(std::make_unique<Ui::MassenTextTitelPage>())
{
    m_iActivationMode = 3;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    GrauNurLesende(GetWidget());
    MeldeAenderungen(10058);
    // The result is dropped here, so leaving the field blocks nothing by itself. OnWizardFinish
    // makes the same check again and stops on false.
    OnKillFocus(10058, [this] { NimmEigenenNamen(*this, m_pObjekt); });
}

CMassenTextTitelPage::~CMassenTextTitelPage() = default;

void CMassenTextTitelPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The exchange only displays. Name and item number go through local copies, and an edited name
    // reaches the record by way of NimmEigenenNamen.
    if (!m_pObjekt || pDX->m_bSaveAndValidate) return;
    UxString name = m_pObjekt->getName();
    UxString oz = m_pObjekt->GetOrdnungszahl();
    DDX_Text(pDX, 10058, name);
    DDX_Text(pDX, 24065, oz);
}

void CMassenTextTitelPage::UpdatePage()
{
    UpdateData(false);
    // A title the user added is named by him; the others keep their text.
    NurLesen(ui_->id10058, !istEigen(m_pObjekt));
}

bool CMassenTextTitelPage::OnWizardFinish() { return NimmEigenenNamen(*this, m_pObjekt) && CMyPropertyPage::OnWizardFinish(); }

// ---- CMassenTextAllgPage ----

CMassenTextAllgPage::CMassenTextAllgPage()
    : CMyPropertyPage(IDD_MASSENTEXT_ALLG), ui_(std::make_unique<Ui::MassenTextAllgPage>())
{
    m_iActivationMode = 0;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    GrauNurLesende(GetWidget());
    m_comboEinheit.SubclassDlgItem(24035, this);
    MeldeAenderungen(10058);
    MeldeAenderungen(24055);
    OnKillFocus(10058, [this] { OnKillfocusName(); });
    OnKillFocus(24055, [this] { OnKillfocusGewaehlt(); });
    // currentTextChanged comes for typed text as well as for a picked entry, but also when code
    // fills the list; the m_bFuellen test keeps the latter from marking the page as changed.
    QObject::connect(ui_->id24035, &QComboBox::currentTextChanged, GetWidget(), [this] {
        if (!m_bFuellen) DataChanged();
    });
}

CMassenTextAllgPage::~CMassenTextAllgPage() = default;

std::vector<UINT> CMassenTextAllgPage::EinheitIds() { return {1160, 1754, 1755, 1756, 1881, 1692}; }

void CMassenTextAllgPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pObjekt->getName();
        UxString oz = m_pObjekt->GetOrdnungszahl();
        DDX_Text(pDX, 10058, name);
        DDX_Text(pDX, 24065, oz);
    }
    UxString einheit = m_pObjekt->strEinheit;
    DDX_Text(pDX, 24035, einheit);
    // The unit is exchanged through a local copy, so SetUnit is called only when the text really
    // differs from the record's.
    if (pDX->m_bSaveAndValidate && einheit != m_pObjekt->strEinheit) m_pObjekt->SetUnit(einheit);
    TauscheMenge(pDX, 24055, m_pObjekt->fGewaehlt);
    // The computed quantity is the take-off's: shown, never read back.
    if (!pDX->m_bSaveAndValidate)
        SetDlgItemText(24053, m_pObjekt->bBerechnet ? DDXZahlText(m_pObjekt->fBerechnet, kMengenFormat) : CString());
}

bool CMassenTextAllgPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    // m_bFuellen is a counter and not a flag: a fill section inside another one would not end the
    // outer one's protection. Each increment needs its decrement on every way out.
    ++m_bFuellen;
    m_comboEinheit.ResetContent();
    for (UINT id : EinheitIds()) m_comboEinheit.AddString(UxString(id));
    --m_bFuellen;
    return true;
}

bool CMassenTextAllgPage::OnSetActive()
{
    InitDialog();
    return CMyPropertyPage::OnSetActive();
}

void CMassenTextAllgPage::UpdatePage()
{
    // The list needs its entries before the record's unit can be selected below.
    InitDialog();
    ++m_bFuellen;
    UpdateData(false);
    const int berechnet = m_pObjekt ? m_pObjekt->bBerechnet : 0;
    EnableDlgItem(24053, berechnet != 0);
    EnableDlgItem(24054, berechnet != 0);
    const int eigen = m_pObjekt && m_pObjekt->GetTyp() == MASSEN_TYP_EIGEN;
    NurLesen(ui_->id10058, !eigen);
    // A predefined item keeps its unit: neither typed nor picked from the list.
    Toggle(!eigen, m_comboEinheit, 1);
    ui_->id24035->setEnabled(eigen != 0);
    if (m_pObjekt) {
        // A unit the list does not offer gives -1, which leaves the box without a selection. Its
        // text is then put into the edit part, so the user still sees what the record holds.
        const int index = WaehleMassenText(ui_->id24035, m_pObjekt->strEinheit);
        if (index < 0) ui_->id24035->setEditText(ToQString(m_pObjekt->strEinheit));
    }
    --m_bFuellen;
}

// The wizard's sheet writes back without reading the last page: it is read here.
bool CMassenTextAllgPage::OnWizardFinish() { return UpdateData(true) && CMyPropertyPage::OnWizardFinish(); }

void CMassenTextAllgPage::OnKillfocusName() { NimmEigenenNamen(*this, m_pObjekt); }

void CMassenTextAllgPage::OnKillfocusGewaehlt()
{
    // Limits and format are the same as in TauscheMenge. Both places have to change together, or a
    // value accepted on leaving the field could be refused in the exchange.
    if (!m_pObjekt) return;
    // A refused quantity goes out of the field again: the record keeps its own.
    vordim::PruefeFeld(*this, 24055, m_pObjekt->fGewaehlt, 0.0, kMengeMax, 0.0, kMengeMax, kMengenFormat);
}

// ---- CMassenLangTextPage ----

CMassenLangTextPage::CMassenLangTextPage()
    : CMyPropertyPage(IDD_MASSEN_LANGTEXT), ui_(std::make_unique<Ui::MassenLangTextPage>())
{
    m_iActivationMode = 2;
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    GrauNurLesende(GetWidget());
    MeldeAenderungen(24051);
    OnKillFocus(24051, [this] { OnKillfocusLangtext(); });
    // The multi-line field gets its own focus watcher, which calls the same handler unless
    // Verworfen() holds. SubclassDlgItem needs the control, so it follows setupUi.
    m_edtLangtext = std::make_unique<CVerlassenMelder>([this] {
        if (!Verworfen()) OnKillfocusLangtext();
    });
    m_edtLangtext->SubclassDlgItem(24051, this);
}

CMassenLangTextPage::~CMassenLangTextPage() = default;

void CMassenLangTextPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pObjekt->getName();
        DDX_Text(pDX, 10058, name);
        SetDlgItemText(24051, m_pObjekt->strLangtext);
        return;
    }
    // Only an own item's text is the user's; the text keeps its line breaks and blanks.
    if (m_pObjekt->GetTyp() == MASSEN_TYP_EIGEN && !ui_->id24051->isReadOnly()) {
        // The field is named before the check, so that a Fail refers to the long text. The record
        // is written only after the check.
        pDX->PrepareEditCtrl(24051);
        if (!EingabeHaltbar(ui_->id24051)) pDX->Fail();
        m_pObjekt->strLangtext = GetDlgItemText(24051);
    }
}

void CMassenLangTextPage::UpdatePage()
{
    UpdateData(false);
    const bool eigen = m_pObjekt && m_pObjekt->GetTyp() == MASSEN_TYP_EIGEN;
    // The read-only state set here also decides whether DoDataExchange reads the text back.
    // Without a record the field is read-only.
    NurLesen(ui_->id24051, !eigen);
}

void CMassenLangTextPage::OnKillfocusLangtext()
{
    if (!UpdateData(true)) Abgelehnt();
}

bool CMassenLangTextPage::OnWizardFinish() { return UpdateData(true) && CMyPropertyPage::OnWizardFinish(); }

// ---- CMassenTextSchachtPage ----

CMassenTextSchachtPage::CMassenTextSchachtPage()
    : CMyPropertyPage(IDD_MASSENTEXT_SCHACHT), ui_(std::make_unique<Ui::MassenTextSchachtPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    GrauNurLesende(GetWidget());
    // The id is captured by value, so one handler serves the three lists and finds the matching
    // record text through TextVon.
    for (int id : {24030, 24029, 24028}) {
        auto* box = qobject_cast<QComboBox*>(GetDlgItem(id));
        QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), GetWidget(), [this, id] {
            if (!m_bFuellen) OnSelchange(id);
        });
    }
    for (int id : kAnschlussIds) {
        MeldeAenderungen(id);
        OnKillFocus(id, [this] { OnKillfocusAnschluss(); });
    }
    MeldeAenderungen(24043);
    OnKillFocus(24043, [this] {
        if (!UpdateData(true)) Abgelehnt();
    });
}

CMassenTextSchachtPage::~CMassenTextSchachtPage() = default;

// The numbering of the record's texts does not follow the lists: the shaft size is strAuswahl4,
// the height strAuswahl1 and the flow class strAuswahl2. strAuswahl3 belongs to the edit 24043 and
// is exchanged separately. The pointer leads into the record itself, so writing through it changes
// the record.
UxString* CMassenTextSchachtPage::TextVon(int id) const
{
    if (!m_pObjekt) return nullptr;
    switch (id) {
    case 24030: return &m_pObjekt->strAuswahl4;
    case 24029: return &m_pObjekt->strAuswahl1;
    case 24028: return &m_pObjekt->strAuswahl2;
    default: return nullptr;
    }
}

void CMassenTextSchachtPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pObjekt->getName();
        DDX_Text(pDX, 10058, name);
    } else {
        // A list without a selection leaves the record's text as it is.
        for (int id : {24030, 24029, 24028}) {
            auto* box = qobject_cast<QComboBox*>(GetDlgItem(id));
            if (box && box->currentIndex() >= 0) *TextVon(id) = ListenText(box);
        }
    }
    // These lines serve both directions. kAnschlussIds[i] is paired with iAnschluss[i] by
    // position, so reordering the ids would put counts under the wrong connection.
    DDX_Text(pDX, 24043, m_pObjekt->strAuswahl3);
    for (int i = 0; i < 6; ++i) DDX_Text(pDX, kAnschlussIds[i], m_pObjekt->iAnschluss[i], "%d");
}

bool CMassenTextSchachtPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    ++m_bFuellen;
    // The record stores the entry's text, not its index. An entry respelled in more than its
    // blanks would no longer match records that hold the old text.
    FuelleListe(ui_->id24030, {"DN 400", "DN 500", "DN 800", "DN 1000"});
    FuelleListe(ui_->id24029, {"1,00-2,00m", "2,00-2,50m", "2,50-3,00m", "    >3,00m"});
    FuelleListe(ui_->id24028, {"< 2.5 l/s", "2.5-5.5 l/s", "5.5-26 l/s"});
    --m_bFuellen;
    return true;
}

// Brings the three lists in line with the record. The exchange does not do this when it displays,
// so UpdatePage and OnSelchange call this after UpdateData(false).
void CMassenTextSchachtPage::WaehleTexte()
{
    ++m_bFuellen;
    for (int id : {24030, 24029, 24028}) {
        const UxString* text = TextVon(id);
        auto* box = qobject_cast<QComboBox*>(GetDlgItem(id));
        if (WaehleMassenText(box, text ? *text : UxString()) >= 0 || id != 24030 || !m_pObjekt) continue;
        // A shaft without a chosen type shows the size its short text names ("... DN 400").
        const QString kurz = OhneLeerzeichen(ToQString(m_pObjekt->strKurztext));
        // "Schacht DN 1000" becomes "SchachtDN1000", and "DN1000" matches at its end. The digit
        // test keeps "DN400" from matching inside "DN4000". The search runs from the last entry,
        // so the largest size named wins. The selection is only displayed at first; the next
        // UpdateData(true) writes it to strAuswahl4.
        for (int i = box->count() - 1; i >= 0; --i) {
            const QString dn = OhneLeerzeichen(box->itemText(i));
            const int stelle = kurz.indexOf(dn);
            if (stelle >= 0 && (stelle + dn.size() == kurz.size() || !kurz[stelle + dn.size()].isDigit())) {
                box->setCurrentIndex(i);
                break;
            }
        }
    }
    --m_bFuellen;
}

bool CMassenTextSchachtPage::OnSetActive()
{
    InitDialog();
    return CMyPropertyPage::OnSetActive();
}

void CMassenTextSchachtPage::UpdatePage()
{
    InitDialog();
    UpdateData(false);
    // Only a shaft whose bOhneDrossel is 0 has the flow class and the field 24043 enabled; without
    // a record both are off.
    const bool drossel = m_pObjekt && m_pObjekt->bOhneDrossel == 0;
    EnableDlgItem(24028, drossel);
    EnableDlgItem(24043, drossel);
    WaehleTexte();
}

void CMassenTextSchachtPage::OnSelchange(int id)
{
    UxString* text = TextVon(id);
    if (!text) return;
    // Kept before UpdateData(true), which overwrites the record's text with the new selection.
    const UxString alt = *text;
    if (!UpdateData(true)) return;
    if (!NenneNachAuswahl(*this, m_pObjekt)) {
        // The record refused the name the new selection gives: the old choice comes back.
        *text = alt;
        // The refused attempt was made with the new selection, so the name is formed again from
        // the restored one before the lists are set back.
        NenneNachAuswahl(*this, m_pObjekt);
        WaehleTexte();
        return;
    }
    NeuerLangtext(m_pObjekt);
    UpdateData(false);
    DataChanged();
    if (id == 24028) {
        // Works on the record after the new flow class is in it; the second UpdateData(false)
        // brings the result to the fields.
        m_pObjekt->SetDrosselTyp();
        UpdateData(false);
    }
    WaehleTexte();
}

void CMassenTextSchachtPage::OnKillfocusAnschluss()
{
    if (!m_pObjekt) return;
    // A refused entry keeps the user in the field, as any field check does.
    if (!UpdateData(true)) {
        Abgelehnt();
        return;
    }
    // The connection counts lead to a new long text only; the name is not formed again as it is
    // after a selection.
    NeuerLangtext(m_pObjekt);
}

// ---- CMassenTextFormteilPage ----

CMassenTextFormteilPage::CMassenTextFormteilPage()
    : CMyPropertyPage(IDD_MASSENTEXT_FORMTEIL), ui_(std::make_unique<Ui::MassenTextFormteilPage>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    GrauNurLesende(GetWidget());
}

CMassenTextFormteilPage::~CMassenTextFormteilPage() = default;

// A row's position decides where its choice is stored: TextVon maps rows 0 to 3 to strAuswahl1 to
// strAuswahl4. For type 35 the third row, "Größe", is kept in strAuswahl3, so swapping rows would
// give stored choices another meaning.
std::vector<CMassenTextFormteilPage::Zeile> CMassenTextFormteilPage::ZeilenVon(int typ)
{
    const UxString typText("Typ");
    const std::vector<const char*> hoehen = {"1,00-2,00m", "2,00-2,50m", "2,50-3,00m", "    >3,00m"};
    const std::vector<const char*> dn = {"DN200", "DN250", "DN355"};
    switch (typ) {
    case 9:
    case 10:
    case 24:
    case 23: return {{typText, dn}};
    case 13: return {{typText, {"DN300", "DN400"}}, {UxString(2242u), hoehen}};
    case 14:
    case 15:
        return {{typText, {"DN400", "DN500", "DN800", "DN1000"}},
                {UxString(2238u), {"geschlossen", "belüftet", "Einlaufrost"}},
                {UxString(2237u), typ == 14 ? std::vector<const char*>{"B", "D"} : std::vector<const char*>{"begehbar"}}};
    case 20: return {{typText, {"DN200-45°", "DN200-90°", "DN250-45°", "DN250-90°", "DN355-45°", "DN355-90°"}}};
    case 22:
        return {{typText,
                 {"DN200/200-45°", "DN200/200-90°", "DN250/250-45°", "DN250/250-90°", "DN355/355-45°", "DN355/355-90°"}}};
    case 30:
        return {{typText,
                 {"DN 200/150-90°", "DN 200/100-90°", "DN 200/355-90", "DN 250/150-90°", "DN 250/100-90°",
                  "DN 355/150-90°", "DN 355/100-90°"}}};
    // OnSelchange compares with these texts literally, including the two blanks in "5.5-26  l/s".
    // Both places must be changed together.
    case 32: return {{UxString("Drosselabfluss"), {"<2.5 l/s", "2.5-5.5 l/s", "5.5-26  l/s"}}};
    case 33:
        return {{UxString("Schacht Typ"), {"DN200", "DN400"}},
                {UxString("Schachthöhe"), {"<0.5 m", "0.5-1.0 m", "1.0-1.5 m", "1.5-2.0 m", ">2.0 m"}},
                {UxString("Abdeckung"), {"Einlaufrost", "begehbar"}}};
    case 35:
        return {{UxString(2239u), {"5 mm", "10 mm"}},
                {UxString(2241u), {"DN200", "DN355/200", "DN355"}},
                {UxString("Größe"), {"<1 m²", "1-2 m²", "2-3 m²", "3-4 m²", " >4 m²"}}};
    case 36: return {{UxString("Breite"), {"1,0 m", "1,5 m", "3,0 m"}}};
    case 37: return {{UxString("DRENMAT Typ"), {"2", "3", "4", "5"}}};
    default: return {};
    }
}

UxString* CMassenTextFormteilPage::TextVon(int zeile) const
{
    if (!m_pObjekt) return nullptr;
    switch (zeile) {
    case 0: return &m_pObjekt->strAuswahl1;
    case 1: return &m_pObjekt->strAuswahl2;
    case 2: return &m_pObjekt->strAuswahl3;
    case 3: return &m_pObjekt->strAuswahl4;
    default: return nullptr;
    }
}

void CMassenTextFormteilPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_pObjekt) return;
    // Only the name is displayed here. The lists are set by BaueZeilen, or by OnSelchange when a
    // choice is taken back.
    if (!pDX->m_bSaveAndValidate) {
        UxString name = m_pObjekt->getName();
        DDX_Text(pDX, 10058, name);
        return;
    }
    for (int i = 0; i < GetZeilenAnzahl(); ++i)
        if (m_boxen[static_cast<size_t>(i)]->currentIndex() >= 0) *TextVon(i) = ListenText(m_boxen[static_cast<size_t>(i)]);
}

// Deletes the combo boxes, so it must not be called from a signal of one of them; OnSelchange
// therefore leaves the rows standing. Deleting a widget also takes it out of its parent and
// layout.
void CMassenTextFormteilPage::BaueZeilen()
{
    ++m_bFuellen;
    // The rows of an earlier record go first.
    for (QLabel* l : m_labels) delete l;
    for (QComboBox* b : m_boxen) delete b;
    m_labels.clear();
    m_boxen.clear();
    auto* gitter = qobject_cast<QGridLayout*>(ui_->grpTyp->layout());
    const std::vector<Zeile> zeilen = ZeilenVon(m_pObjekt ? m_pObjekt->GetTyp() : -1);
    // Four rows at most, because TextVon knows only four record texts. Without a record the type
    // is -1, which yields no rows, so the *TextVon(i) below always has a target.
    for (int i = 0; i < static_cast<int>(zeilen.size()) && i < 4; ++i) {
        const Zeile& z = zeilen[static_cast<size_t>(i)];
        auto* label = new QLabel(ToQString(z.beschriftung), ui_->grpTyp);
        label->setObjectName(DlgItemName(24085 + i));
        label->setFont(GetWidget()->font());
        auto* box = new QComboBox(ui_->grpTyp);
        box->setObjectName(DlgItemName(24031 + i));
        box->setFont(GetWidget()->font());
        box->setMinimumWidth(140);
        FuelleListe(box, z.eintraege);
        label->setBuddy(box);
        gitter->addWidget(label, i, 0);
        gitter->addWidget(box, i, 1);
        m_labels.push_back(label);
        m_boxen.push_back(box);
        QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), GetWidget(), [this, i] {
            if (!m_bFuellen) OnSelchange(i);
        });
    }
    for (int i = 0; i < GetZeilenAnzahl(); ++i) WaehleMassenText(m_boxen[static_cast<size_t>(i)], *TextVon(i));
    --m_bFuellen;
    UpdateData(false);
}

bool CMassenTextFormteilPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    BaueZeilen();
    return true;
}

bool CMassenTextFormteilPage::OnSetActive()
{
    InitDialog();
    return CMyPropertyPage::OnSetActive();
}

// Another record of another type may have come since the page was last shown.
void CMassenTextFormteilPage::UpdatePage() { BaueZeilen(); }

void CMassenTextFormteilPage::OnSelchange(int zeile)
{
    UxString* text = TextVon(zeile);
    if (!text || zeile >= GetZeilenAnzahl()) return;
    // Saved for the way back, since the exchange replaces the record's text with the new choice.
    const UxString alt = *text;
    if (!UpdateData(true)) return;
    if (!NenneNachAuswahl(*this, m_pObjekt)) {
        *text = alt;
        // The name goes back to the old choice as well; then only the changed row's list is reset,
        // with its signal held off.
        NenneNachAuswahl(*this, m_pObjekt);
        ++m_bFuellen;
        WaehleMassenText(m_boxen[static_cast<size_t>(zeile)], alt);
        --m_bFuellen;
        return;
    }
    // Type 32 shows a single row, so strAuswahl2 has no list of its own and is derived here:
    // "2.5-5.5 l/s" gives "DN150". This comes before NeuerLangtext, so the long text is made with
    // the size already set. A text that matches none of the three leaves strAuswahl2 as it was.
    if (m_pObjekt->GetTyp() == 32 && zeile == 0) {
        // The throttle size follows the flow class.
        if (*text == "<2.5 l/s") m_pObjekt->strAuswahl2 = "DN100";
        else if (*text == "2.5-5.5 l/s") m_pObjekt->strAuswahl2 = "DN150";
        else if (*text == "5.5-26  l/s") m_pObjekt->strAuswahl2 = "DN200";
    }
    NeuerLangtext(m_pObjekt);
    UpdateData(false);
    DataChanged();
}

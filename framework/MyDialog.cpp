#include "framework/MyDialog.h"

#include "base/ui/DDX.h"
#include "framework/DocumentBasis.h"
#include "framework/PropertySheetBasis.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QPointer>
#include <QTimer>

const char* const kProzentKleiner = "Der Summe von Prozenten sind kleiner als 100%, bitte prüfen !";
const char* const kProzentGroesser = "Der Summe von Prozenten sind größer als 100%, bitte prüfen !";

namespace {

constexpr const char* kListeGesperrt = "kalvenaListeGesperrt";

// Whether a field of the page `seite` that lost the focus was left by the user. It was not
// when its window was closed (a wizard cancelled, its pages then taken down) or its page went
// out of sight (its sheet taken down): Abbruch, Escape and the close button throw the text away,
// and OK, Finish and a change of page have checked it before. Nor when a box or another window
// took the keys: the field stays its window's focus, the box would stand below the field's own
// message, and every answer that goes on from the field checks it anyway.
bool VomBenutzerVerlassen(const QWidget* feld, const QWidget* seite)
{
    const QWidget* fenster = feld->window();
    if (fenster->isHidden() && fenster->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
    if (seite && seite->window() != seite && !seite->isVisible()) return false;
    if (QWidget* modal = QApplication::activeModalWidget(); seite && modal && modal != seite->window()) return false;
    return feld->hasFocus() || fenster->focusWidget() != feld;
}

// A combo box has no signal for being left: its loss of the focus is that moment, except
// while its own list is open (the user is still choosing) or another window (a message the
// page shows) takes the focus for a while. A line edit tells only when it was edited since
// it last told: a refused text left again unchanged is caught here (`nurWenn`).
class VerlassenFilter : public QObject {
public:
    static constexpr const char* kName = "kalvenaVerlassen";

    VerlassenFilter(QObject* parent, std::function<void()> verlassen, std::function<bool()> nurWenn = {})
        : QObject(parent), verlassen_(std::move(verlassen)), nurWenn_(std::move(nurWenn))
    {
        setObjectName(QString::fromLatin1(kName));
    }

    // While the filter hands the loss of the focus on, the field's own signal of it does
    // not check again: the filter checks once after it.
    bool ReichtWeiter() const { return weiter_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A box being taken down (no longer a combo box) loses its focus too; nothing to check.
        if (event->type() == QEvent::FocusOut && !weiter_ &&
            (qobject_cast<QComboBox*>(watched) || qobject_cast<QLineEdit*>(watched)) && (!nurWenn_ || nurWenn_())) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) {
                // The box ends its loss of the focus first, which unmarks its edit part: a
                // check that refuses gives the focus back with the text marked after it.
                weiter_ = true;
                QCoreApplication::sendEvent(watched, event);
                weiter_ = false;
                verlassen_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> verlassen_;
    std::function<bool()> nurWenn_;
    bool weiter_ = false;
};

// A name for the object: 1 when taken, 0 after a message (`vergeben` tells a duplicate).
// `original` is the model object the working copy stands for: its (old) name is no conflict.
int PruefeName(CDialogWnd& dialog, int id, CObjektListe* list, CObjekt* object, CObjekt* original, bool& geaendert,
               bool& vergeben)
{
    geaendert = false;
    vergeben = false;
    if (!object) return 0;
    CDataExchange dx(&dialog, true);
    UxString name;
    try {
        DDX_Text(&dx, id, name);
        if (name.IsEmpty()) {
            UxString text(IDS_NAME_LEER);
            dx.PrepareCtrl(id);
            MyDDVErrorMessage(&dx, text, MB_ICONEXCLAMATION);
        }
        if (name == object->getName()) return 1;
        if (list)
            for (CObjekt* o : *list)
                if (o && o != object && o != original && o->getName() == name) {
                    vergeben = true;
                    UxString text(IDS_NAME_VERGEBEN);
                    dx.PrepareCtrl(id);
                    MyDDVErrorMessage(&dx, text, MB_ICONEXCLAMATION);
                }
    } catch (const CUserException&) {
        return 0;
    }
    object->setName(name);
    geaendert = true;
    return 1;
}

template <class T, class Lies>
int PruefeZahl(CDialogWnd& dialog, int, T& value, T min, T max, T warnMin, T warnMax, Lies lies,
               const std::function<void()>& vorDerPruefung)
{
    const T alt = value;
    CDataExchange dx(&dialog, true);
    try {
        lies(&dx, value);
        if (vorDerPruefung && (value < min || value > max)) vorDerPruefung();
        DDV_MyMinMaxDouble(&dx, static_cast<double>(value), static_cast<double>(min), static_cast<double>(max),
                           static_cast<double>(warnMin), static_cast<double>(warnMax));
    } catch (const CUserException&) {
        value = alt;
        return 0;
    }
    return 1;
}

CDocumentBasis* AktivesDokument()
{
    CWnd* main = AfxGetMainWnd();
    auto* frame = dynamic_cast<CFrameWnd*>(main);
    return frame ? dynamic_cast<CDocumentBasis*>(frame->GetActiveDocument()) : nullptr;
}

// Ctrl and Shift pressed on a page, shared by all pages.
bool g_bCtrl = false;
bool g_bShift = false;

} // namespace

// ---- CFeldPruefung ----

void CFeldPruefung::Toggle(int flag, QWidget* control)
{
    if (control) control->setEnabled(flag == 0);
}

void CFeldPruefung::Toggle(int flag, CEdit& edit, int mode)
{
    if (mode == 0) Toggle(flag, edit.GetWidget());
    else edit.SetReadOnly(flag != 0);
}

void CFeldPruefung::Toggle(int flag, CComboBox& combo, int mode)
{
    QComboBox* box = combo.Combo();
    if (!box) return;
    QLineEdit* edit = box->lineEdit();
    if (mode == 0) {
        // The box itself is always "off": its list stays shut; only the edit part may be used.
        box->setProperty(kListeGesperrt, true);
        if (box->view()) box->view()->setEnabled(false);
        box->setEnabled(flag == 0 && edit != nullptr);
        if (edit) edit->setEnabled(flag == 0);
    } else if (edit) {
        edit->setReadOnly(flag != 0);
    }
}

bool CFeldPruefung::IstListeGesperrt(const CComboBox& combo)
{
    QComboBox* box = combo.Combo();
    return box && (box->property(kListeGesperrt).toBool() || !box->isEnabled());
}

void CFeldPruefung::SetzeToolTips(CDialogWnd& dialog, CToolTipCtrl& tips, UINT first, UINT last)
{
    if (first == 0 || first > 50000) return;
    for (UINT id = first; id <= last; ++id)
        if (QWidget* control = dialog.GetDlgItem(static_cast<int>(id)))
            if (const char* text = platform::FindString(id)) tips.AddTool(control, text, id);
    tips.Activate(true);
}

// ---- CMyDialog ----

CMyDialog::CMyDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { Init(); }

CMyDialog::~CMyDialog() = default;

void CMyDialog::Init()
{
    m_pSystem = nullptr;
    m_pZweiter = nullptr;
    m_bChanged = 0;
    m_uToolTipFirst = m_uToolTipLast = 0;
    m_bModeless = false;
    SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
}

void CMyDialog::SetToolTipRange(unsigned first, unsigned last)
{
    m_uToolTipFirst = first;
    m_uToolTipLast = last;
}

void CMyDialog::SetBackgroundColor(COLORREF color)
{
    m_crBackground = color;
    if (QWidget* w = GetWidget()) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        w->setPalette(pal);
    }
}

bool CMyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetzeToolTips(*this, m_toolTip, m_uToolTipFirst, m_uToolTipLast);
    return true;
}

void CMyDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!m_bModeless) {
        EndDialog(1);
        return;
    }
    Schliesse();
}

void CMyDialog::OnCancel()
{
    if (m_bModeless) Schliesse();
    else EndDialog(2);
}

void CMyDialog::Schliesse()
{
    DestroyWindow();
    // A modeless dialog owns itself: it goes once its window is closed and the event that
    // closed it is handled.
    QMetaObject::invokeMethod(qApp, [this] { delete this; }, Qt::QueuedConnection);
}

int CMyDialog::CheckDouble(int id, double& value, double min, double max, double warnMin, double warnMax)
{
    return PruefeZahl(*this, id, value, min, max, warnMin, warnMax,
                      [id](CDataExchange* dx, double& v) { DDX_Text(dx, id, v, "%7.2lf"); }, nullptr);
}

int CMyDialog::CheckInt(int id, int& value, int min, int max, int warnMin, int warnMax)
{
    return PruefeZahl(*this, id, value, min, max, warnMin, warnMax,
                      [id](CDataExchange* dx, int& v) { DDX_Text(dx, id, v, "%7d"); }, nullptr);
}

int CMyDialog::CheckName(int id, CObjektListe* list, CObjekt* object)
{
    bool geaendert = false;
    bool vergeben = false;
    auto* sheet = dynamic_cast<CPropertySheetBasis*>(GetParent());
    const int ok = PruefeName(*this, id, list, object, sheet ? sheet->GetOriginal() : nullptr, geaendert, vergeben);
    if (geaendert && sheet) sheet->SetNameGeaendert(object->getName());
    return ok;
}

int CMyDialog::CheckDatum(int id, UxDate date)
{
    CDataExchange dx(this, true);
    UxString text;
    try {
        DDX_Text(&dx, id, text);
        date = text;
        if (!date.CheckValid()) {
            UxString meldung(IDS_DATUM_UNGUELTIG);
            dx.PrepareCtrl(id);
            MyDDVErrorMessage(&dx, meldung, MB_ICONEXCLAMATION);
        }
    } catch (const CUserException&) {
        return 0;
    }
    return 1;
}

// ---- CMyPropertyPage ----

CMyPropertyPage::CMyPropertyPage(UINT templateId) : CPropertyPage(templateId) { Init(); }

CMyPropertyPage::~CMyPropertyPage()
{
    // The page's controls outlive it a moment (its sheet takes them out and deletes them); a
    // box that loses the focus then has no page left to check it.
    for (const auto& eintrag : killFocus_)
        if (QWidget* control = GetDlgItem(eintrag.first))
            for (QObject* filter : control->findChildren<QObject*>(QString::fromLatin1(VerlassenFilter::kName),
                                                                   Qt::FindDirectChildrenOnly))
                delete filter;
}

void CMyPropertyPage::Init()
{
    m_pSystem = nullptr;
    m_pDoc = nullptr;
    m_bWizard = 0;
    m_bPageChanged = 0;
    m_iActivationMode = 1;
    m_uToolTipFirst = m_uToolTipLast = 0;
}

void CMyPropertyPage::SetTitle(unsigned id)
{
    m_strTitle = UxString(id);
    SetPageTitle(m_strTitle);
}

CPropertySheetBasis* CMyPropertyPage::GetObjektSheet() const { return dynamic_cast<CPropertySheetBasis*>(GetSheet()); }

void CMyPropertyPage::SetToolTipRange(unsigned first, unsigned last)
{
    m_uToolTipFirst = first;
    m_uToolTipLast = last;
}

bool CMyPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pDoc = AktivesDokument();
    SetzeToolTips(*this, m_toolTip, m_uToolTipFirst, m_uToolTipLast);
    return true;
}

void CMyPropertyPage::DataChanged()
{
    m_bPageChanged = 1;
    SetModified(true);
    // A wizard has no Apply button, but what it copies back changes the document as well.
    if (CPropertySheetBasis* sheet = GetObjektSheet()) {
        sheet->EnableApply(true);
        sheet->SetDatenGeaendert(1);
    }
}

void CMyPropertyPage::DataUpdate()
{
    if (CPropertySheetBasis* sheet = GetObjektSheet()) {
        sheet->EnableApply(false);
        sheet->SetDatenGeaendert(0);
        sheet->CopyToSystem();
    }
}

void CMyPropertyPage::DataUpdated() { m_bPageChanged = 0; }

void CMyPropertyPage::AlleErgebnisseLoeschen()
{
    if (CPropertySheetBasis* sheet = GetObjektSheet()) sheet->SetErgebnisseLoeschen();
}

void CMyPropertyPage::UpdatePage() { UpdateData(false); }

void CMyPropertyPage::ActivateMode()
{
    switch (m_iActivationMode) {
    case 0: ActivateFirstPage(); break;
    case 2: ActivateLastPage(); break;
    case 3: ActivateOnlyPage(); break;
    default: ActivateMiddlePage(); break;
    }
}

namespace {

void Knoepfe(CMyPropertyPage& page, int wizard, UINT flags)
{
    if (!wizard) return;
    if (CPropertySheet* sheet = page.GetSheet()) sheet->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

} // namespace

void CMyPropertyPage::ActivateFirstPage() { Knoepfe(*this, m_bWizard, PSWIZB_NEXT); }
void CMyPropertyPage::ActivateMiddlePage() { Knoepfe(*this, m_bWizard, PSWIZB_BACK | PSWIZB_NEXT); }
void CMyPropertyPage::ActivateLastPage() { Knoepfe(*this, m_bWizard, PSWIZB_BACK | PSWIZB_FINISH); }
void CMyPropertyPage::ActivateOnlyPage() { Knoepfe(*this, m_bWizard, PSWIZB_FINISH); }

bool CMyPropertyPage::OnSetActive()
{
    // The fields show the object anew: each is checked again when left.
    geprueft_.clear();
    abgelehntFeld_ = 0;
    verworfen_ = false;
    const bool ok = CPropertyPage::OnSetActive();
    UpdatePage();
    ActivateMode();
    return ok;
}

bool CMyPropertyPage::OnKillActive()
{
    // A value the field's check refuses keeps the page, with the focus in the field.
    if (!KillFocusCheck()) return false;
    if (abgelehntFeld_) {
        // As a failed exchange leaves it: the focus in the field, its text marked.
        QWidget* feld = GetDlgItem(abgelehntFeld_);
        GotoDlgCtrl(feld);
        if (auto* e = qobject_cast<QLineEdit*>(feld); e && !e->hasSelectedText()) e->selectAll();
        return false;
    }
    if (!CheckPage()) return false;
    return CPropertyPage::OnKillActive();
}

int PruefeProzentSumme(double summe)
{
    // A tenth of a percent either way is rounding of the shown values.
    if (summe < 99.9 - 1e-9) {
        AfxMessageBox(kProzentKleiner, MB_OK | MB_ICONQUESTION);
        return 0;
    }
    if (summe > 100.1 + 1e-9) {
        AfxMessageBox(kProzentGroesser, MB_OK | MB_ICONQUESTION);
        return 0;
    }
    return 1;
}

bool CMyPropertyPage::OnWizardFinish()
{
    // The field the user is in counts as left, as on "Weiter".
    if (!KillFocusCheck()) return false;
    const CString caption = GetWindowText();
    const bool wb = caption == "Wasserbilanz";
    const bool unbebaut = caption == "Wasserbilanz unbebaut";
    if (wb || unbebaut) {
        const int ids[2][3] = {{19637, 19638, 19639}, {19237, 19238, 19239}};
        const int* feld = ids[wb ? 0 : 1];
        double summe = 0.0;
        bool keine = true;
        CDataExchange dx(this, true);
        try {
            for (int i = 0; i < 3; ++i) {
                double v = 0.0;
                DDX_Text(&dx, feld[i], v, "%7.1lf");
                summe += v;
                keine = keine && v == 0.0;
            }
        } catch (const CUserException&) {
            return false;
        }
        // The undeveloped site's shares count once they are given, as the sheet's copy back
        // counts them: a new model has none yet.
        if (!(unbebaut && keine) && !PruefeProzentSumme(summe)) {
            // The keys go back to the share the user is in, else to the first.
            QWidget* fokus = GetWidget()->window()->focusWidget();
            QWidget* ziel = GetDlgItem(feld[0]);
            for (int i = 0; i < 3; ++i)
                if (GetDlgItem(feld[i]) == fokus) ziel = fokus;
            GotoDlgCtrl(ziel);
            if (auto* e = qobject_cast<QLineEdit*>(ziel)) e->selectAll();
            return false;
        }
    }
    if (!CheckPage()) return false;
    if (CPropertySheetBasis* sheet = GetObjektSheet(); sheet && !sheet->PruefeBeimSchliessen()) return false;
    // Finish leaves the page as "Weiter" does: what it shows goes into its record.
    if (!UpdateData(true)) return false;
    return CPropertyPage::OnWizardFinish();
}

bool CMyPropertyPage::PreTranslateKeyDown(int key)
{
    if (m_bWizard) return false;
    if (key == VK_CONTROL) {
        g_bCtrl = true;
        return false;
    }
    if (key == VK_SHIFT) {
        g_bShift = true;
        return false;
    }
    if (key == VK_RETURN && g_bCtrl) {
        g_bCtrl = g_bShift = false;
        CPropertySheetBasis* sheet = GetObjektSheet();
        if (!sheet) return false;
        // A failed Apply keeps the sheet open with the user's input.
        if (sheet->OnOkBtnClicked()) sheet->EndDialog(0);
        return true;
    }
    g_bCtrl = g_bShift = false;
    return false;
}

int CMyPropertyPage::CheckDouble(int id, double& value, double min, double max, double warnMin, double warnMax)
{
    const int ok = PruefeZahl(*this, id, value, min, max, warnMin, warnMax,
                              [id](CDataExchange* dx, double& v) { DDX_Text(dx, id, v, "%7.2lf"); },
                              [this] {
                                  if (CPropertySheetBasis* sheet = GetObjektSheet()) sheet->SetDatenGeaendert(0);
                              });
    if (!ok) Abgelehnt();
    return ok;
}

int CMyPropertyPage::CheckInt(int id, int& value, int min, int max, int warnMin, int warnMax)
{
    const int ok = PruefeZahl(*this, id, value, min, max, warnMin, warnMax,
                              [id](CDataExchange* dx, int& v) { DDX_Text(dx, id, v, "%7d"); }, nullptr);
    if (!ok) Abgelehnt();
    return ok;
}

int CMyPropertyPage::CheckName(int id, CObjektListe* list, CObjekt* object)
{
    bool geaendert = false;
    bool vergeben = false;
    CPropertySheetBasis* sheet = GetObjektSheet();
    const int ok = PruefeName(*this, id, list, object, sheet ? sheet->GetOriginal() : nullptr, geaendert, vergeben);
    if (!ok && object) Abgelehnt();
    // A taken name must not be applied.
    if (vergeben && sheet) sheet->SetDatenGeaendert(0);
    if (geaendert && sheet) sheet->SetNameGeaendert(object->getName());
    return ok;
}

int CMyPropertyPage::CheckDatum(int id, UxDate& date)
{
    CDataExchange dx(this, true);
    UxString text;
    try {
        DDX_Text(&dx, id, text);
        UxDate neu;
        neu = text;
        if (!neu.CheckValid()) {
            UxString meldung(IDS_DATUM_UNGUELTIG);
            dx.PrepareCtrl(id);
            MyDDVErrorMessage(&dx, meldung, MB_ICONEXCLAMATION);
        }
        date = neu;
    } catch (const CUserException&) {
        Abgelehnt();
        return 0;
    }
    return 1;
}

int CMyPropertyPage::CheckString(int id, UxString& text)
{
    CDataExchange dx(this, true);
    DDX_Text(&dx, id, text);
    return 1;
}

void CMyPropertyPage::OnKillFocus(int id, std::function<void()> check)
{
    killFocus_[id] = std::move(check);
    QWidget* control = GetDlgItem(id);
    auto lauf = [this, id, control] {
        if (control && VomBenutzerVerlassen(control, GetWidget())) Verlassen(id);
    };
    // A text the page writes (a fetch, a choice in a list, a unit switch, another element)
    // is no longer the one the check took: the same value typed again is checked and taken.
    auto neuerText = [this, id](const QString& text) {
        if (auto g = geprueft_.find(id); g != geprueft_.end() && g->second != FromQString(text)) geprueft_.erase(g);
    };
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        auto* filter = new VerlassenFilter(edit, lauf, [this, id] { return nochAbgelehnt_.count(id) > 0; });
        // Without its filter the page is gone (see the destructor): nothing to check.
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [lauf, filter = QPointer<VerlassenFilter>(filter)] {
            if (filter && !filter->ReichtWeiter()) lauf();
        });
        edit->installEventFilter(filter);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, id] { nochAbgelehnt_.erase(id); });
        QObject::connect(edit, &QLineEdit::textChanged, edit, neuerText);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->installEventFilter(new VerlassenFilter(combo, lauf));
        QObject::connect(combo, &QComboBox::currentTextChanged, combo, neuerText);
    }
}

std::vector<int> CMyPropertyPage::GepruefteFelder() const
{
    std::vector<int> ids;
    for (const auto& eintrag : killFocus_)
        if (eintrag.second) ids.push_back(eintrag.first);
    return ids;
}

bool CMyPropertyPage::KillFocusCheck()
{
    QWidget* seite = GetWidget();
    QWidget* focus = QApplication::focusWidget();
    // With another window active, the control that gets the focus back when the sheet does.
    if ((!focus || !seite || !seite->isAncestorOf(focus)) && seite) focus = seite->window()->focusWidget();
    if (!focus || !seite || !seite->isAncestorOf(focus)) focus = GetFocusCtrl();
    return Verlassen(DlgItemId(focus));
}

bool CMyPropertyPage::Verlassen(int id)
{
    auto it = killFocus_.find(id);
    if (pruefungLaeuft_ || verworfen_ || it == killFocus_.end() || !it->second) return true;
    QWidget* control = GetDlgItem(id);
    const CString text = control ? ControlText(control) : CString();
    if (auto g = geprueft_.find(id); control && g != geprueft_.end() && g->second == text) return true;
    struct Lauf {
        bool& b;
        explicit Lauf(bool& x) : b(x) { b = true; }
        ~Lauf() { b = false; }
    } lauf(pruefungLaeuft_);
    const int vorher = m_iAbgelehnt;
    it->second();
    const bool ok = m_iAbgelehnt == vorher;
    if (ok && control) geprueft_[id] = ControlText(control);
    else geprueft_.erase(id);
    if (ok) nochAbgelehnt_.erase(id);
    else nochAbgelehnt_.insert(id);
    if (!ok && control) {
        abgelehntFeld_ = id;
        // A check that wrote the kept value back unmarked it: all of it is marked again, so
        // that what is typed next replaces it.
        auto* zeile = qobject_cast<QLineEdit*>(control);
        if (auto* box = qobject_cast<QComboBox*>(control)) zeile = box->lineEdit();
        if (zeile && control->window()->focusWidget() == control && !zeile->hasSelectedText()) zeile->selectAll();
        // Once the step is done, the field shows what the page holds and is checked anew.
        QTimer::singleShot(0, GetWidget(), [this, id] {
            if (abgelehntFeld_ == id) abgelehntFeld_ = 0;
        });
    }
    return ok;
}

void CMyPropertyPage::MeldeAenderungen(int id)
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { DataChanged(); });
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [this, text] {
            // Loading the field (setPlainText) leaves the document unmodified.
            if (text->document()->isModified()) DataChanged();
        });
}

namespace {

// A control of free text the user can type into, and whether he did since it was last filled.
bool Getippt(QWidget* w)
{
    if (!w || !w->isEnabled()) return false;
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return !p->isReadOnly() && p->document()->isModified();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly() && t->document()->isModified();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly() && e->isModified();
    return false;
}

QString Text(QWidget* w)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

void Markiere(QWidget* w, bool getippt)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->document()->setModified(getippt);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->document()->setModified(getippt);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setModified(getippt);
}

void Vergiss(QWidget* w) { Markiere(w, false); }

// Puts back what the user typed, still marked as typed.
void Zurueck(QWidget* w, const QString& text)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    Markiere(w, true);
}

} // namespace

std::vector<std::pair<QPointer<QWidget>, QString>> CMyPropertyPage::GetippteTexte() const
{
    std::vector<std::pair<QPointer<QWidget>, QString>> texte;
    if (!GetWidget()) return texte;
    for (QWidget* w : GetWidget()->findChildren<QWidget*>()) {
        if (!Getippt(w)) continue;
        // An editable list's line counts as the list.
        QWidget* feld = qobject_cast<QComboBox*>(w->parentWidget()) ? w->parentWidget() : w;
        // A checked field takes its text when left, or refuses it: a refused text is not kept.
        if (const auto k = killFocus_.find(DlgItemId(feld)); k != killFocus_.end() && k->second) continue;
        texte.emplace_back(w, Text(w));
    }
    return texte;
}

void CMyPropertyPage::GetippteTexteVergessen()
{
    if (!GetWidget()) return;
    for (QWidget* w : GetWidget()->findChildren<QWidget*>()) Vergiss(w);
}

bool CMyPropertyPage::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        const auto getippt = GetippteTexte();
        const bool ok = CPropertyPage::UpdateData(true);
        // Taken: a refill shows the working copy, which holds them now.
        if (ok)
            for (const auto& [w, text] : getippt) Vergiss(w);
        return ok;
    }
    const auto getippt = GetippteTexte();
    const bool ok = CPropertyPage::UpdateData(false);
    for (const auto& [w, text] : getippt) {
        // Left alone, or the working copy holds it already.
        if (w && Text(w) != text) Zurueck(w, text);
    }
    return ok;
}

#include "platform/ui/Dialog.h"

#include "platform/Resources.h"
#include "platform/UiServices.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

int VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_F1: return VK_F1;
    default: break;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    return 0;
}

QString DlgItemName(int id) { return u"id"_s + QString::number(id); }

int DlgItemId(const QObject* control)
{
    if (!control) return -1;
    const QString name = control->objectName();
    if (!name.startsWith(u"id"_s)) return -1;
    bool ok = false;
    const int id = name.mid(2).toInt(&ok);
    return ok ? id : -1;
}

QWidget* FindDlgItem(const QWidget* root, int id)
{
    if (!root) return nullptr;
    return root->findChild<QWidget*>(DlgItemName(id));
}

CString ControlText(const QWidget* control)
{
    QString text;
    if (auto* e = qobject_cast<const QLineEdit*>(control)) text = e->text();
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) text = p->toPlainText().replace(u'\n', u"\r\n"_s);
    else if (auto* t = qobject_cast<const QTextEdit*>(control)) text = t->toPlainText().replace(u'\n', u"\r\n"_s);
    else if (auto* c = qobject_cast<const QComboBox*>(control)) text = c->currentText();
    else if (auto* l = qobject_cast<const QLabel*>(control)) text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(control)) text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(control)) text = g->title();
    return FromQString(text);
}

namespace {
constexpr const char* kZahlText = "kalvenaZahlText";
constexpr const char* kZahlWert = "kalvenaZahlWert";
} // namespace

void SetControlNumber(QWidget* control, const CString& text, double value)
{
    if (!control) return;
    SetControlText(control, text);
    control->setProperty(kZahlText, ToQString(ControlText(control)));
    control->setProperty(kZahlWert, value);
}

bool ControlNumber(const QWidget* control, double& value)
{
    if (!control) return false;
    const QVariant text = control->property(kZahlText);
    const QVariant wert = control->property(kZahlWert);
    if (!text.isValid() || !wert.isValid() || text.toString() != ToQString(ControlText(control))) return false;
    value = wert.toDouble();
    return true;
}

void SetControlText(QWidget* control, const CString& text)
{
    if (!control) return;
    control->setProperty(kZahlText, QVariant());
    control->setProperty(kZahlWert, QVariant());
    QString t = ToQString(text);
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(t);
        e->setCursorPosition(0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        p->setPlainText(t.replace(u"\r\n"_s, u"\n"_s));
    } else if (auto* x = qobject_cast<QTextEdit*>(control)) {
        x->setPlainText(t.replace(u"\r\n"_s, u"\n"_s));
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        if (c->isEditable()) c->setEditText(t);
        else c->setCurrentIndex(c->findText(t));
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(t);
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->setText(t);
    } else if (auto* g = qobject_cast<QGroupBox*>(control)) {
        g->setTitle(t);
    }
}

void SetzeFormTexte(QWidget* form)
{
    if (!form) return;
    auto text = [](const QObject* o, const char* name, QString& t) {
        bool ok = false;
        const uint id = o->property(name).toUInt(&ok);
        const char* s = ok && id ? platform::FindString(id) : nullptr;
        if (s) t = ToQString(CString(s));
        return s != nullptr;
    };
    QString t;
    if (text(form, "titleId", t)) form->setWindowTitle(t);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!text(w, "textId", t)) continue;
        // A layout may move a text's mnemonic to another letter, where its window holds the
        // first one already (a wizard's "&Weiter >").
        if (const QString buchstabe = w->property("mnemonic").toString(); buchstabe.size() == 1) {
            QString ohne;
            qsizetype stelle = -1;
            for (qsizetype i = 0; i < t.size(); ++i) {
                if (t[i] == u'&' && i + 1 < t.size() && t[i + 1] == u'&') {
                    ohne += u"&&"_s;
                    ++i;
                    continue;
                }
                if (t[i] == u'&') continue;
                if (stelle < 0 && t[i].toLower() == buchstabe[0].toLower()) stelle = ohne.size();
                ohne += t[i];
            }
            if (stelle >= 0) t = ohne.insert(stelle, u'&');
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
        else SetControlText(w, CString(FromQString(t)));
    }
}

// ---- CDialogWnd ----

CDialogWnd::CDialogWnd() = default;

CDialogWnd::~CDialogWnd() = default;

void CDialogWnd::SetWidget(QWidget* widget) { widget_ = widget; }

bool CDialogWnd::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

CString CDialogWnd::GetDlgItemText(int id) const { return ControlText(GetDlgItem(id)); }

void CDialogWnd::SetDlgItemText(int id, const CString& text)
{
    if (QWidget* c = GetDlgItem(id)) SetControlText(c, text);
}

void CDialogWnd::ShowDlgItem(int id, bool show)
{
    if (QWidget* c = GetDlgItem(id)) c->setVisible(show);
}

void CDialogWnd::EnableDlgItem(int id, bool enable)
{
    if (QWidget* c = GetDlgItem(id)) c->setEnabled(enable);
}

bool CDialogWnd::IsDlgItemEnabled(int id) const
{
    QWidget* c = GetDlgItem(id);
    return c && c->isEnabled();
}

void CDialogWnd::GotoDlgCtrl(QWidget* control)
{
    focus_ = control;
    if (control) control->setFocus(Qt::OtherFocusReason);
}

CString CDialogWnd::GetWindowText() const { return widget_ ? FromQString(widget_->windowTitle()) : CString(); }

void CDialogWnd::SetWindowText(const CString& text)
{
    if (widget_) widget_->setWindowTitle(ToQString(text));
}

void CDialogWnd::InitDialog()
{
    if (initialized_) return;
    initialized_ = true;
    OnInitDialog();
}

bool CDialogWnd::OnInitDialog()
{
    UpdateData(false);
    return true;
}

QImage CDialogWnd::Grab()
{
    if (!widget_) return QImage();
    widget_->ensurePolished();
    if (QLayout* l = widget_->layout()) l->activate();
    if (!widget_->testAttribute(Qt::WA_Resized)) widget_->resize(widget_->sizeHint().expandedTo(QSize(200, 100)));
    return widget_->grab().toImage();
}

// ---- CDataExchange ----

QWidget* CDataExchange::PrepareCtrl(int id)
{
    last_ = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    return last_;
}

void CDataExchange::Fail()
{
    if (m_pDlgWnd && last_) {
        m_pDlgWnd->GotoDlgCtrl(last_);
        // A refusal that marked the part to mend keeps its selection.
        if (auto* e = qobject_cast<QLineEdit*>(last_.data()); e && !e->hasSelectedText()) e->selectAll();
    }
    throw CUserException();
}

// ---- Windows on the screen ----

namespace {

QWidget* WidgetOf(CWnd* wnd)
{
    if (auto* d = dynamic_cast<CDialogWnd*>(wnd)) return d->GetWidget();
    if (auto* f = dynamic_cast<CFrameWnd*>(wnd)) return f->GetWidget();
    if (auto* v = dynamic_cast<CView*>(wnd)) return v->GetWidget();
    return nullptr;
}

// Whether `fenster` is `modal` or was opened from it, directly or through windows between.
bool StammtVon(QWidget* fenster, const QWidget* modal)
{
    for (QWidget* w = fenster; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal) return true;
    return false;
}

} // namespace

QWidget* ModalerBesitzer(QWidget* eigener)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !modal->isVisible()) modal = nullptr;
    if (eigener) {
        QWidget* fenster = eigener->window();
        return !modal || StammtVon(fenster, modal) ? fenster : modal;
    }
    if (modal) return modal;
    if (QWidget* haupt = WidgetOf(AfxGetMainWnd())) return haupt->window();
    return QApplication::activeWindow();
}

void AufBildschirmHalten(QWidget* fenster)
{
    if (!fenster || !fenster->isWindow() || fenster->isMaximized() || fenster->isFullScreen()) return;
    QScreen* schirm = fenster->screen();
    if (!schirm) schirm = QGuiApplication::primaryScreen();
    if (!schirm) return;
    const QRect platz = schirm->availableGeometry();
    QRect innen = fenster->geometry();
    QMargins rand(innen.left() - fenster->frameGeometry().left(), innen.top() - fenster->frameGeometry().top(),
                  fenster->frameGeometry().right() - innen.right(), fenster->frameGeometry().bottom() - innen.bottom());
    // Before the window manager framed the window its frame is not known yet: a title bar's
    // height is kept free.
    if (rand.isNull() && fenster->windowHandle() && !fenster->windowHandle()->isExposed())
        rand = QMargins(0, fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster), 0, 0);
    const QSize groesste(platz.width() - rand.left() - rand.right(), platz.height() - rand.top() - rand.bottom());
    if (innen.width() > groesste.width() || innen.height() > groesste.height()) {
        fenster->resize(std::min(innen.width(), groesste.width()), std::min(innen.height(), groesste.height()));
        innen.setSize(fenster->size());
    }
    QRect aussen = innen.marginsAdded(rand);
    if (aussen.right() > platz.right()) aussen.moveRight(platz.right());
    if (aussen.bottom() > platz.bottom()) aussen.moveBottom(platz.bottom());
    if (aussen.left() < platz.left()) aussen.moveLeft(platz.left());
    if (aussen.top() < platz.top()) aussen.moveTop(platz.top());
    const QPoint ziel = aussen.topLeft() + QPoint(rand.left(), rand.top());
    if (ziel != innen.topLeft()) fenster->move(fenster->pos() + (ziel - innen.topLeft()));
}

namespace {

// A dialog is whole on the screen when it opens and when its contents make it grow.
template <class Basis>
class AufDemSchirm : public Basis {
public:
    using Basis::Basis;

protected:
    void showEvent(QShowEvent* e) override
    {
        Basis::showEvent(e);
        AufBildschirmHalten(this);
        // A modal window takes the keys: left to the window manager, it may stay behind the
        // window it blocks.
        if (this->isModal()) {
            this->raise();
            this->activateWindow();
        }
    }
    void resizeEvent(QResizeEvent* e) override
    {
        Basis::resizeEvent(e);
        if (this->isVisible()) AufBildschirmHalten(this);
    }
};

// A key that closes an open drop-down list is the list's. Qt closes a combo box's list on
// Escape already while it asks whether the key is a shortcut, and then hands the key press to
// the window below, where the dialog would take it as its own Escape and close. The press of
// a key whose shortcut question found a list open, and after which the list is gone, goes no
// further.
class ListenTaste : public QObject {
public:
    // Installed once for the application, and again in front of the filters installed since.
    static void Halte()
    {
        if (!qApp) return;
        static QPointer<ListenTaste> filter;
        if (!filter) filter = new ListenTaste(qApp);
        qApp->removeEventFilter(filter);
        qApp->installEventFilter(filter);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            const int taste = static_cast<QKeyEvent*>(event)->key();
            if (QWidget* liste = QApplication::activePopupWidget()) {
                liste_ = liste;
                taste_ = taste;
            } else if (taste != taste_) {
                taste_ = 0;
            }
            break;
        }
        case QEvent::KeyPress: {
            const bool vonDerListe = taste_ != 0 && static_cast<QKeyEvent*>(event)->key() == taste_ && (!liste_ || !liste_->isVisible());
            taste_ = 0;
            if (vonDerListe) return true;
            break;
        }
        case QEvent::KeyRelease: taste_ = 0; break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    QPointer<QWidget> liste_;
    int taste_ = 0;
};

// What the user types into an editable combo box is what the box holds: Qt's completion would
// finish "Audit" as an entry "Auditdorf" and take "AUDITDORF" (Enter, Tab) for "Auditdorf".
// Every box is set so before it takes its first key, when it gets the focus.
class WieGetippt : public QObject {
public:
    static void Halte()
    {
        if (!qApp) return;
        static QPointer<WieGetippt> filter;
        if (!filter) {
            filter = new WieGetippt(qApp);
            qApp->installEventFilter(filter);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = qobject_cast<QComboBox*>(watched);
            if (!box && qobject_cast<QLineEdit*>(watched)) box = qobject_cast<QComboBox*>(watched->parent());
            EingabeWieGetippt(box);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
};

// When the window system hands the keyboard to a window while a modal window still blocks it,
// the toolkit passes the activation on to the modal window and forgets it. Should the modal
// window close before the window manager acted on that (a busy one may never act on it), the
// keyboard stays with the window below while the program counts no window as active: no
// further focus change comes. Once a modal window has closed, a window of ours that holds the
// keyboard without being active gets the window system's report again, sent to ourselves.
class TastaturNachModal : public QObject {
public:
    static void Halte()
    {
        if (!qApp || QGuiApplication::platformName() != u"xcb"_s) return;
        static QPointer<TastaturNachModal> filter;
        if (!filter) {
            filter = new TastaturNachModal(qApp);
            qApp->installEventFilter(filter);
            // The toolkit also counts no window active once it waited in vain for a focus-in.
            QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, filter, [](QWindow* w) {
                if (!w) QTimer::singleShot(0, filter, &TastaturNachModal::Pruefe);
            });
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Once the closed window is gone and what the window system reported until then is taken.
            if (w->isWindow() && w->isModal()) QTimer::singleShot(0, this, &TastaturNachModal::Pruefe);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;

    static void Pruefe()
    {
        if (QWindow* aktiv = QGuiApplication::focusWindow(); aktiv && aktiv->isVisible()) return;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c) return;
        xcb_window_t fokus = XCB_NONE;
        if (auto* antwort = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
            fokus = antwort->focus;
            std::free(antwort);
        }
        if (fokus == XCB_NONE || fokus == XCB_INPUT_FOCUS_POINTER_ROOT) return;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (!w->isVisible() || !w->handle() || w->winId() != fokus) continue;
            // A focus-in as the window system sends it; sent with no event mask, only the
            // window's creator (we) gets it, the window manager does not.
            union {
                xcb_focus_in_event_t ein;
                char roh[32];
            } ereignis{};
            ereignis.ein.response_type = XCB_FOCUS_IN;
            ereignis.ein.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
            ereignis.ein.event = fokus;
            ereignis.ein.mode = XCB_NOTIFY_MODE_NORMAL;
            xcb_send_event(c, 0, fokus, XCB_EVENT_MASK_NO_EVENT, ereignis.roh);
            xcb_flush(c);
            return;
        }
    }
};

} // namespace

void TastaturNachModalHalten() { TastaturNachModal::Halte(); }

void EingabeWieGetippt(QComboBox* box)
{
    // Without a completer the box also looks for its entries with the case as typed.
    if (box && box->isEditable() && box->completer()) box->setCompleter(nullptr);
}

// ---- CDialog ----

class CDialog::Widget : public AufDemSchirm<QDialog> {
public:
    Widget(CDialog* owner, QWidget* parent) : AufDemSchirm<QDialog>(parent), owner_(owner) {}
    void accept() override { owner_->OnOK(); }
    void reject() override { owner_->OnCancel(); }
    void finish(int r) { QDialog::done(r); }

private:
    CDialog* owner_;
};

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId)
{
    ListenTaste::Halte();
    WieGetippt::Halte();
    TastaturNachModal::Halte();
    SetParent(parent);
    dialog_ = new Widget(this, WidgetOf(parent));
    SetWidget(dialog_);
}

CDialog::~CDialog() { delete dialog_.data(); }

namespace {

// A modal dialog opened without a parent of its own belongs to the window the user works in
// (a modeless sheet too), unless another modal window blocks that one.
void GibBesitzer(QWidget* dialog)
{
    if (dialog->parentWidget()) return;
    QWidget* aktiv = QApplication::activeWindow();
    QWidget* besitzer = aktiv && aktiv->isVisible() && aktiv != dialog ? ModalerBesitzer(aktiv) : ModalerBesitzer();
    if (besitzer && besitzer != dialog) dialog->setParent(besitzer, dialog->windowFlags());
}

} // namespace

int CDialog::DoModal()
{
    InitDialog();
    if (!dialog_) return -1;
    GibBesitzer(dialog_);
    QPointer<QWidget> vorher = QApplication::activeWindow();
    // A box closed just before leaves its owner to be activated.
    if ((!vorher || !vorher->isVisible()) && dialog_->parentWidget()) vorher = dialog_->parentWidget()->window();
    dialog_->exec();
    // The window the user came from has the keys again when nothing else took them (offscreen
    // nobody activates a window; a window manager may not have done so yet).
    if (vorher && vorher != dialog_ && vorher->isVisible()) {
        QWidget* aktiv = QApplication::activeWindow();
        if (!aktiv || aktiv == dialog_) vorher->activateWindow();
    }
    return result_;
}

bool CDialog::Create()
{
    InitDialog();
    if (!dialog_) return false;
    dialog_->show();
    return true;
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    if (dialog_) static_cast<Widget*>(dialog_.data())->finish(result);
}

void CDialog::DestroyWindow()
{
    if (dialog_) dialog_->hide();
}

void CDialog::OnOK()
{
    if (!UpdateData(true)) return;
    EndDialog(1);
}

void CDialog::OnCancel() { EndDialog(2); }

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage(UINT templateId) : templateId_(templateId)
{
    WieGetippt::Halte();
    SetWidget(new QWidget());
}

CPropertyPage::~CPropertyPage()
{
    if (sheet_) sheet_->RemovePage(this);
    delete GetWidget();
}

bool CPropertyPage::OnSetActive()
{
    InitDialog();
    return true;
}

bool CPropertyPage::OnKillActive() { return UpdateData(true); }

CString CPropertyPage::GetTitle() const { return title_.IsEmpty() ? GetWindowText() : title_; }

void CPropertyPage::SetPageTitle(const CString& title) { title_ = title; }

// ---- CPropertySheet ----

class CPropertySheet::Widget : public AufDemSchirm<QDialog> {
public:
    Widget(CPropertySheet* owner, QWidget* parent) : AufDemSchirm<QDialog>(parent), owner_(owner) {}
    void reject() override { owner_->OnClose(); }
    void finish(int r) { QDialog::done(r); }

private:
    CPropertySheet* owner_;
};

namespace {

// A click on a tab is the sheet's to answer before the row of tabs moves: the page being left
// may refuse with a message, and behind it the row must still show that page.
class TabKlick : public QObject {
public:
    TabKlick(QTabBar* reiter, std::function<bool(int)> wechsle) : QObject(reiter), wechsle_(std::move(wechsle))
    {
        reiter->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* maus = static_cast<QMouseEvent*>(event);
            auto* reiter = static_cast<QTabBar*>(watched);
            const int i = reiter->tabAt(maus->position().toPoint());
            if (maus->button() == Qt::LeftButton && i >= 0 && i != reiter->currentIndex() && reiter->isTabEnabled(i))
                return wechsle_(i);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> wechsle_;
};

} // namespace

class CPropertySheet::KeyFilter : public QObject {
public:
    explicit KeyFilter(CPropertySheet* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An open drop-down list takes its keys itself: Escape closes the list, not the sheet.
        if (event->type() == QEvent::KeyPress && !QApplication::activePopupWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int vk = VirtualKeyOf(key->key());
            if (owner_->PreTranslateKeyDown(vk ? vk : 0xFF)) return true;
            // Alt with a letter no enabled control answers (a button's mnemonic on a page where
            // the button is disabled) is no text for the field. AltGr comes with Control or
            // without Alt, and types.
            if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) && !key->text().isEmpty() &&
                key->text().front().isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CPropertySheet* owner_;
};

CPropertySheet::CPropertySheet(const CString& caption, CWnd* parent)
{
    ListenTaste::Halte();
    WieGetippt::Halte();
    TastaturNachModal::Halte();
    SetParent(parent);
    dialog_ = new Widget(this, WidgetOf(parent));
    SetWidget(dialog_);
    auto* layout = new QVBoxLayout(dialog_);
    tabs_ = new QTabWidget(dialog_);
    stack_ = new QStackedWidget(dialog_);
    stack_->hide();
    layout->addWidget(tabs_);
    layout->addWidget(stack_);
    buttons_ = new QHBoxLayout();
    buttons_->addStretch(1);
    back_ = new QPushButton(u"< &Zurück"_s, dialog_);
    next_ = new QPushButton(u"&Weiter >"_s, dialog_);
    // "r": the "F" stands on pages of its own ("Garten&fläche", "&Fugenanteil").
    finish_ = new QPushButton(u"Fe&rtig stellen"_s, dialog_);
    // Named after the wizard's command ids, as every other control is after its id.
    cancel_ = new QPushButton(u"Abbrechen"_s, dialog_);
    back_->setObjectName(DlgItemName(0x3023));
    next_->setObjectName(DlgItemName(0x3024));
    finish_->setObjectName(DlgItemName(ID_WIZFINISH));
    cancel_->setObjectName(DlgItemName(2)); // IDCANCEL
    for (QPushButton* b : {back_, next_, finish_, cancel_}) {
        b->hide();
        b->setAutoDefault(false);
        // A click leaves the focus in the field the user typed in: leaving the page checks
        // that field once, and a value it refuses keeps the page.
        b->setFocusPolicy(Qt::TabFocus);
        buttons_->addWidget(b);
    }
    QObject::connect(back_, &QPushButton::clicked, dialog_, [this] { PressBack(); });
    QObject::connect(next_, &QPushButton::clicked, dialog_, [this] { PressNext(); });
    QObject::connect(finish_, &QPushButton::clicked, dialog_, [this] { PressFinish(); });
    // A wizard is left as any dialog is: Cancel ends it as the window's close button does.
    QObject::connect(cancel_, &QPushButton::clicked, dialog_, [this] { OnClose(); });
    layout->addLayout(buttons_);
    // The page that kept the user gives the focus back to the field they were in, its text
    // marked, as a refused field does.
    auto behalten = [this](int old) {
        QWidget* fokus = dialog_->focusWidget();
        CPropertyPage* seite = GetPage(old);
        if (auto* e = qobject_cast<QLineEdit*>(fokus); e && seite && seite->GetWidget()->isAncestorOf(e) && !e->hasSelectedText())
            e->selectAll();
    };
    QObject::connect(tabs_, &QTabWidget::currentChanged, dialog_, [this, behalten](int index) {
        if (switching_ || index == active_) return;
        const int old = active_;
        if (!SetActivePage(index)) {
            switching_ = true;
            tabs_->setCurrentIndex(old);
            switching_ = false;
            behalten(old);
        }
    });
    new TabKlick(tabs_->tabBar(), [this, behalten](int index) {
        if (switching_ || index == active_) return false;
        const int old = active_;
        if (!SetActivePage(index)) behalten(old);
        return true;
    });
    filter_ = new KeyFilter(this);
    dialog_->installEventFilter(filter_);
    SetWindowText(caption);
}

CPropertySheet::~CPropertySheet()
{
    for (CPropertyPage* p : pages_) {
        p->sheet_ = nullptr;
        // The page keeps its widget; take it out of the sheet's window before it goes.
        if (QWidget* w = p->GetWidget()) w->setParent(nullptr);
    }
    delete dialog_.data();
    delete filter_;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page) return;
    if (page->sheet_ && page->sheet_ != this) page->sheet_->RemovePage(page);
    page->sheet_ = this;
    page->SetParent(this);
    pages_.push_back(page);
    QWidget* w = page->GetWidget();
    switching_ = true;
    if (wizard_) stack_->addWidget(w);
    else tabs_->addTab(w, ToQString(page->GetTitle()));
    switching_ = false;
    w->installEventFilter(filter_);
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(filter_);
    if (active_ < 0) {
        active_ = 0;
        betreten_ = false;
    }
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = pages_[static_cast<std::size_t>(index)];
    pages_.erase(pages_.begin() + index);
    switching_ = true;
    if (QWidget* w = page->GetWidget()) {
        if (wizard_) stack_->removeWidget(w);
        else tabs_->removeTab(tabs_->indexOf(w));
        w->setParent(nullptr);
    }
    switching_ = false;
    page->sheet_ = nullptr;
    if (index == active_) betreten_ = false;
    if (active_ >= GetPageCount()) active_ = GetPageCount() - 1;
    else if (index < active_) --active_;
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[static_cast<std::size_t>(i)] == page) return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(active_); }

void CPropertySheet::showPage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page) return;
    switching_ = true;
    if (wizard_) {
        tabs_->hide();
        stack_->show();
        stack_->setCurrentWidget(page->GetWidget());
        for (QPushButton* b : {back_, next_, finish_, cancel_}) b->show();
        // The first page has nothing to go back to.
        back_->setEnabled((wizardButtons_ & PSWIZB_BACK) && index > 0);
    } else {
        tabs_->setTabText(tabs_->indexOf(page->GetWidget()), ToQString(page->GetTitle()));
        tabs_->setCurrentWidget(page->GetWidget());
    }
    switching_ = false;
}

bool CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* next = GetPage(index);
    if (!next) return false;
    CPropertyPage* old = GetActivePage();
    if (old && old != next && betreten_ && old->IsInitialized() && !old->OnKillActive()) return false;
    active_ = index;
    showPage(index);
    next->OnSetActive();
    betreten_ = true;
    return true;
}

void CPropertySheet::SetWizardButtons(UINT flags)
{
    wizardButtons_ = flags;
    back_->setEnabled((flags & PSWIZB_BACK) && active_ > 0);
    next_->setVisible(wizard_ && !(flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)));
    next_->setEnabled(flags & PSWIZB_NEXT);
    finish_->setVisible(wizard_ && (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)));
    finish_->setEnabled(flags & PSWIZB_FINISH);
}

void CPropertySheet::PressBack()
{
    if (active_ > 0) SetActivePage(active_ - 1);
}

void CPropertySheet::PressNext()
{
    if (active_ + 1 < GetPageCount()) SetActivePage(active_ + 1);
}

bool CPropertySheet::PressFinish()
{
    CPropertyPage* page = GetActivePage();
    if (page && !page->OnWizardFinish()) return false;
    EndDialog(ID_WIZFINISH);
    return true;
}

void CPropertySheet::ShowAllTabs()
{
    if (!dialog_ || wizard_ || tabs_->count() == 0) return;
    dialog_->ensurePolished();
    if (QLayout* l = dialog_->layout()) l->activate();
    // The tab widget's own size hint leaves the row of tabs short (behind scroll arrows): the
    // row wants the width of all its tabs beside one another.
    QSize ziel = dialog_->size().expandedTo(dialog_->sizeHint());
    const QTabBar* leiste = tabs_->tabBar();
    const int fehlt = leiste->sizeHint().width() - leiste->width();
    if (fehlt > 0) ziel.setWidth(std::max(ziel.width(), dialog_->width() + fehlt));
    QScreen* schirm = dialog_->screen() ? dialog_->screen() : QGuiApplication::primaryScreen();
    if (schirm) {
        const QRect platz = schirm->availableGeometry();
        const QRect innen = dialog_->geometry();
        const QRect aussen = dialog_->frameGeometry();
        const QSize rahmen(aussen.width() - innen.width(), aussen.height() - innen.height());
        ziel = ziel.boundedTo(platz.size() - rahmen);
    }
    if (ziel == dialog_->size()) return;
    const QPoint mitte = dialog_->geometry().center();
    dialog_->resize(ziel);
    if (dialog_->isVisible()) {
        dialog_->move(dialog_->pos() + (mitte - dialog_->geometry().center()));
        AufBildschirmHalten(dialog_);
    }
}

int CPropertySheet::DoModal()
{
    if (active_ >= 0) SetActivePage(active_);
    if (!dialog_) return -1;
    GibBesitzer(dialog_);
    dialog_->exec();
    return result_;
}

bool CPropertySheet::Create(CWnd* parent)
{
    if (parent) {
        SetParent(parent);
        if (QWidget* w = WidgetOf(parent)) dialog_->setParent(w, dialog_->windowFlags());
    }
    if (active_ >= 0) SetActivePage(active_);
    return dialog_ != nullptr;
}

void CPropertySheet::EndDialog(int result)
{
    result_ = result;
    if (dialog_) static_cast<Widget*>(dialog_.data())->finish(result);
}

void CPropertySheet::ShowWindow(bool show)
{
    if (dialog_) dialog_->setVisible(show);
}

bool CPropertySheet::IsWindowVisible() const { return dialog_ && dialog_->isVisible(); }

bool CPropertySheet::PreTranslateKeyDown(int key)
{
    CPropertyPage* page = GetActivePage();
    return page && page->PreTranslateKeyDown(key);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PSM_SETWIZBUTTONS) {
        SetWizardButtons(static_cast<UINT>(lParam));
        return 0;
    }
    return CDialogWnd::WindowProc(message, wParam, lParam);
}

// ---- CToolTipCtrl ----

void CToolTipCtrl::AddTool(QWidget* control, const CString& text, UINT id)
{
    if (!control) return;
    tools_.push_back({control, text, id});
    apply();
}

void CToolTipCtrl::Activate(bool active)
{
    active_ = active;
    apply();
}

CString CToolTipCtrl::GetText(UINT id) const
{
    for (const Tool& t : tools_)
        if (t.id == id) return t.text;
    return CString();
}

void CToolTipCtrl::RemoveAll()
{
    for (Tool& t : tools_)
        if (t.control) t.control->setToolTip(QString());
    tools_.clear();
}

void CToolTipCtrl::apply()
{
    for (Tool& t : tools_)
        if (t.control) t.control->setToolTip(active_ ? ToQString(t.text) : QString());
}

// ---- colours and beep ----

COLORREF GetSysColor(int index)
{
    const QPalette pal = QApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_WINDOW: c = pal.color(QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = pal.color(QPalette::WindowText); break;
    case COLOR_GRAYTEXT: c = pal.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNFACE:
    default: c = pal.color(QPalette::Button); break;
    }
    return RGB(c.red(), c.green(), c.blue());
}

namespace {
int beeps = 0;
}

void MessageBeep(UINT)
{
    ++beeps;
    QApplication::beep();
}

int MessageBeepCount() { return beeps; }

#include "platform/ui/QtUiServices.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/QtDC.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace platform {

namespace {

struct BoxButton {
    QMessageBox::StandardButton qt;
    int id;
};

// The buttons of a box style in the order the original shows them; an unknown style is MB_OK.
std::vector<BoxButton> buttonsOf(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString captionOf(const CString& caption)
{
    return caption.IsEmpty() ? QGuiApplication::applicationDisplayName() : ToQString(caption);
}

// A box must not show the wait cursor of the work that opened it.
class ArrowCursorWhileOpen {
public:
    explicit ArrowCursorWhileOpen(bool waiting) : active_(waiting)
    {
        if (active_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowCursorWhileOpen()
    {
        if (active_) QApplication::restoreOverrideCursor();
    }
    ArrowCursorWhileOpen(const ArrowCursorWhileOpen&) = delete;
    ArrowCursorWhileOpen& operator=(const ArrowCursorWhileOpen&) = delete;

private:
    bool active_;
};

// A box sizes itself to its whole text: one taller than the screen it is shown on shows its
// text scrolled instead, so that the box and its buttons stay on that screen.
class Meldungsbox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        Einpassen();
    }

private:
    void Einpassen()
    {
        const QScreen* bildschirm = screen();
        if (!bildschirm) return;
        const QRect frei = bildschirm->availableGeometry();
        // The window manager's frame is not known before the box is on the screen.
        const int rahmen = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int hoch = frei.height() - rahmen;
        if (height() <= hoch && width() <= frei.width()) return;
        auto* text = findChild<QLabel*>(u"qt_msgbox_label"_s);
        auto* gitter = qobject_cast<QGridLayout*>(layout());
        const int stelle = gitter && text ? gitter->indexOf(text) : -1;
        if (stelle < 0) return;
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        gitter->getItemPosition(stelle, &zeile, &spalte, &zeilen, &spalten);
        const int ohneText = height() - text->height();
        gitter->removeWidget(text);
        auto* rolle = new QScrollArea(this);
        rolle->setObjectName(u"meldungRolle"_s);
        rolle->setFrameShape(QFrame::NoFrame);
        rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolle->setWidgetResizable(true);
        text->setWordWrap(true);
        rolle->setWidget(text);
        gitter->addWidget(rolle, zeile, spalte, zeilen, spalten);
        const int breite = std::min(frei.width(), std::max(width(), std::min(frei.width() * 2 / 3, 720)));
        rolle->setFixedHeight(std::max(hoch - ohneText, 4 * fontMetrics().lineSpacing()));
        setFixedSize(breite, std::min(hoch, ohneText + rolle->height()));
        // Where the dialog would have stood had it been that size from the start.
        const QRect ueber = parentWidget() ? parentWidget()->window()->frameGeometry() : frei;
        QRect ziel(QPoint(), size());
        ziel.moveCenter(ueber.center());
        ziel.moveTop(std::clamp(ziel.top(), frei.top(), std::max(frei.top(), frei.bottom() - rahmen / 2 - ziel.height())));
        ziel.moveLeft(std::clamp(ziel.left(), frei.left(), std::max(frei.left(), frei.right() - ziel.width())));
        move(ziel.topLeft());
    }
};

// The window a box belongs to has the keys again when the box is gone, whichever window the
// window manager activates then: the field the box was about takes what is typed next.
// A field that had the focus before keeps it, its text marked, so that what is typed next
// replaces it (a check that refused the field marks it itself).
// The window the last box gave the keys back to: until the window system has made it the
// active one again, a box that follows belongs to it too.
QPointer<QWidget> g_zurueckAn;

class TastenZurueck {
public:
    explicit TastenZurueck(QWidget* fenster) : fenster_(fenster), feld_(fenster ? fenster->focusWidget() : nullptr) {}
    ~TastenZurueck()
    {
        if (!fenster_ || !fenster_->isVisible()) return;
        g_zurueckAn = fenster_;
        if (QApplication::activeWindow() != fenster_) fenster_->activateWindow();
        auto* zeile = qobject_cast<QLineEdit*>(feld_.data());
        if (zeile && fenster_->focusWidget() == zeile && !zeile->hasSelectedText()) zeile->selectAll();
    }
    TastenZurueck(const TastenZurueck&) = delete;
    TastenZurueck& operator=(const TastenZurueck&) = delete;

private:
    QPointer<QWidget> fenster_;
    QPointer<QWidget> feld_;
};

} // namespace

QString ClipboardMimeType(const std::string& format)
{
    static const char16_t hex[] = u"0123456789abcdef";
    QString type = u"application/x-kalvena-"_s;
    for (unsigned char c : format) {
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') {
            type += QChar(c);
        } else {
            type += u'_';
            type += QChar(hex[c >> 4]);
            type += QChar(hex[c & 15]);
        }
    }
    return type;
}

QtUiServices::QtUiServices() : dispatcher_(std::make_unique<QObject>())
{
    TastaturNachModalHalten();
    // Messages posted before the services existed would otherwise wait for the next post.
    if (PostedMessageCount() > 0) queueDispatch();
}

QtUiServices::~QtUiServices()
{
    while (waitDepth_ > 0) EndWaitCursor();
}

void QtUiServices::SetMainWindow(CWnd* wnd, QWidget* widget)
{
    mainWnd_ = wnd;
    mainWidget_ = widget;
}

QWidget* QtUiServices::ParentWidget(CWnd*) const
{
    // A box belongs to the window the user works in, a modeless sheet too: a box on the main
    // window would hand the keys to the main window when it closes.
    if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv->isVisible()) return ModalerBesitzer(aktiv);
    if (g_zurueckAn && g_zurueckAn->isVisible()) return ModalerBesitzer(g_zurueckAn);
    // Else where a dialog opened now would.
    if (QWidget* besitzer = ModalerBesitzer()) return besitzer;
    return mainWidget_;
}

int QtUiServices::MessageBox(const MessageBoxRequest& request)
{
    const std::vector<BoxButton> buttons = buttonsOf(request.style);
    QWidget* fenster = ParentWidget(request.owner);
    TastenZurueck zurueck(fenster);
    Meldungsbox box(fenster);
    box.setWindowTitle(captionOf(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(request.textUtf8.empty() ? ToQString(request.text) : QString::fromStdString(request.textUtf8));
    box.setIcon(iconOf(request.style));
    for (const BoxButton& b : buttons) box.addButton(b.qt);

    const size_t def = (request.style & MB_DEFMASK) >> 8;
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0].qt);
    // Escape and the close button give the answer that changes nothing.
    const UINT type = buttons.size() == 1 ? MB_OK : request.style;
    const int cautious = CautiousAnswer(type);
    for (const BoxButton& b : buttons)
        if (b.id == cautious) box.setEscapeButton(b.qt);

    {
        ArrowCursorWhileOpen arrow(waitDepth_ > 0);
        box.exec();
    }
    const auto clicked = box.standardButton(box.clickedButton());
    for (const BoxButton& b : buttons)
        if (b.qt == clicked) return b.id;
    return cautious;
}

HintBoxResult QtUiServices::HintBox(const HintBoxRequest& request)
{
    const bool twoButtons = (request.style & MB_TYPEMASK) == MB_OKCANCEL;
    QWidget* fenster = ParentWidget(request.owner);
    TastenZurueck zurueck(fenster);
    QDialog dialog(fenster);
    dialog.setWindowTitle(captionOf(request.caption));

    auto* icon = new QLabel(&dialog);
    QImage image = ResourceImage(request.iconId);
    if (!image.isNull()) {
        icon->setPixmap(QPixmap::fromImage(image));
    } else {
        const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
        icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &dialog).pixmap(size));
    }
    icon->setAlignment(Qt::AlignTop);

    auto* text = new QLabel(&dialog);
    text->setObjectName(u"hintText"_s);
    text->setTextFormat(Qt::PlainText);
    text->setText(ToQString(request.text));

    QCheckBox* check = nullptr;
    if (!request.checkText.IsEmpty()) {
        check = new QCheckBox(ToQString(request.checkText), &dialog);
        check->setObjectName(u"dontShowAgain"_s);
        check->setChecked(request.dontShowAgain);
    }

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = request.okText.IsEmpty() ? buttons->addButton(QDialogButtonBox::Ok)
                                               : buttons->addButton(ToQString(request.okText), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    if (twoButtons) {
        if (request.cancelText.IsEmpty()) buttons->addButton(QDialogButtonBox::Cancel);
        else buttons->addButton(ToQString(request.cancelText), QDialogButtonBox::RejectRole);
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(row);
    if (check) column->addWidget(check);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    int code;
    {
        ArrowCursorWhileOpen arrow(waitDepth_ > 0);
        code = dialog.exec();
    }
    HintBoxResult result;
    // With one button, Escape and closing also mean OK.
    result.answer = code == QDialog::Accepted || !twoButtons ? IDOK : IDCANCEL;
    result.dontShowAgain = check ? check->isChecked() : request.dontShowAgain;
    return result;
}

void QtUiServices::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++waitDepth_;
}

void QtUiServices::EndWaitCursor()
{
    // An End without its Begin must not take away a cursor someone else set.
    if (waitDepth_ == 0) return;
    --waitDepth_;
    QApplication::restoreOverrideCursor();
}

bool QtUiServices::SetClipboard(const std::vector<ClipboardItem>& items)
{
    QClipboard* clipboard = qApp ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) return false;
    auto mime = std::make_unique<QMimeData>();
    for (const ClipboardItem& item : items) {
        if (item.format == kClipboardText) mime->setText(ToQString(CString(item.data)));
        else mime->setData(ClipboardMimeType(item.format), QByteArray(item.data.data(), static_cast<qsizetype>(item.data.size())));
    }
    clipboard->setMimeData(mime.release());
    return true;
}

bool QtUiServices::GetClipboard(const std::string& format, std::string& data)
{
    QClipboard* clipboard = qApp ? QGuiApplication::clipboard() : nullptr;
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime) return false;
    if (format == kClipboardText) {
        if (!mime->hasText()) return false;
        data = FromQString(mime->text()).str();
        return true;
    }
    const QString type = ClipboardMimeType(format);
    if (!mime->hasFormat(type)) return false;
    const QByteArray bytes = mime->data(type);
    data.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

void QtUiServices::MessagePosted(HWND, UINT, WPARAM, LPARAM)
{
    queueDispatch();
}

void QtUiServices::queueDispatch()
{
    if (dispatchQueued_.exchange(true)) return;
    QMetaObject::invokeMethod(
        dispatcher_.get(),
        [this] {
            // Cleared first: what the handlers post gets a dispatch of its own.
            dispatchQueued_ = false;
            DispatchPostedMessages();
        },
        Qt::QueuedConnection);
}

} // namespace platform

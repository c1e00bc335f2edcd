/*
 * Gives the programs their common start-up, splash picture, keyboard routing, help and looks. Init
 * derives the program folder and the help file from the help path, reads the program's version and
 * installs an event filter on the Qt application; from then on key presses pass through
 * PreTranslateKeyDown before their widget gets them. Help calls run from WinHelp through OpenHelp,
 * which looks for the page in several folders and starts a browser or shows a message. The about
 * and version dialogs take the version that Init has read.
 */
#include "framework/AppBasis.h"

#include "base/UxFilename.h"
#include "base/UxVersion.h"
#include "framework/AboutDlg.h"
#include "framework/KalveSkin.h"
#include "framework/MainFrameBasis.h"
#include "framework/PropertySheetBasis.h"
#include "platform/Process.h"
#include "platform/UiServices.h"
#include "platform/ui/DocView.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"

#include <QDir>
#include <QProcess>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::Literals::StringLiterals;

// ---------------------------------------------------------------------------- CCommandLineInfoBasis

void CCommandLineInfoBasis::ParseParam(const char* param, bool flag, bool last)
{
    CCommandLineInfo::ParseParam(param, flag, last);
}

// ---------------------------------------------------------------------------- CSplashWnd

CSplashWnd::CSplashWnd(UINT templateId, QWidget*) : templateId_(templateId) {}

CSplashWnd::~CSplashWnd() = default;

bool CSplashWnd::Create(UINT templateId, QWidget* parent)
{
    templateId_ = templateId;
    auto* label = new QLabel(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
    // Our own picture: the program's colours and name.
    QPixmap picture(360, 220);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 360, 220);
    gradient.setColorAt(0, QColor(0, 128, 128));
    gradient.setColorAt(1, QColor(0, 0, 128));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(26);
    font.setBold(true);
    painter.setFont(font);
    // The two texts share the centre line at different heights: this rectangle is cut to 180 of
    // the 220 pixels, so the name is centred near y = 90; the line below it uses y = 120 to 220
    // and lands near 170.
    painter.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QGuiApplication::applicationDisplayName());
    font.setPointSize(10);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(0, 120, 0, 0), Qt::AlignCenter, u"Regenwasserbewirtschaftung"_s);
    // Ends painting before the pixmap is handed to the label; a pixmap should not be copied with a
    // painter still active on it.
    painter.end();
    label->setPixmap(picture);
    label->resize(picture.size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        label->move(screen->availableGeometry().center() - QPoint(picture.width() / 2, picture.height() / 2));
    widget_.reset(label);
    return true;
}

void CSplashWnd::ShowWindow()
{
    if (!widget_) return;
    widget_->show();
    // During start-up no event loop need be running, and show alone only requests painting.
    // repaint and processEvents bring the picture up at once; other waiting events are handled
    // here too.
    widget_->repaint();
    QApplication::processEvents();
}

void CSplashWnd::DestroyWindow() { widget_.reset(); }

QWidget* CSplashWnd::GetWidget() const { return widget_.get(); }

// ---------------------------------------------------------------------------- CAppBasis

namespace {

// Hands the keys pressed anywhere in the program to the application first.
class TastenFilter : public QObject {
public:
    explicit TastenFilter(CAppBasis* app) : app_(app) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees events for windows as well as widgets. The widget test
        // keeps the same press from being offered for the QWindow too and makes the cast to
        // QWidget below valid.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            const int vk = VirtualKeyOf(static_cast<QKeyEvent*>(event)->key());
            if (vk && app_->PreTranslateKeyDown(static_cast<QWidget*>(watched), vk)) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CAppBasis* app_;
};

} // namespace

CAppBasis::CAppBasis(const char* appName) : CWinApp(appName)
{
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

CAppBasis::~CAppBasis()
{
    // The document writes the last folder into the profile when it goes: it reads this
    // object's members, so it goes first.
    DestroyDocTemplate();
    if (m_pSplashWnd) {
        delete m_pSplashWnd;
        m_pSplashWnd = nullptr;
    }
}

// Null when there is no application object or it does not derive from CAppBasis.
CAppBasis* CAppBasis::AfxGetApp() { return dynamic_cast<CAppBasis*>(::AfxGetApp()); }

bool CAppBasis::Init()
{
    UxFilename hilfe(m_pszHelpFilePath);
    m_strProgrammDir = hilfe.GetPath();
    // The help file is the ".chm" beside the program, whatever the case of ".HLP".
    CString pfad = m_pszHelpFilePath;
    // Example: "/opt/p/prog.HLP" loses its last four characters and becomes "/opt/p/prog.chm"; a
    // path with another ending stays as it is.
    if (pfad.GetLength() >= 4 && pfad.Right(4).CompareNoCase(".HLP") == 0)
        m_pszHelpFilePath = pfad.Left(pfad.GetLength() - 4) + ".chm";

    UxFilename programm(CString(platform::ModulePath().c_str()));
    m_fVersion = GetVersionInfo(programm);
    // The numbers of the program follow their own decimal setting (platform/Number.h);
    // the C library's locale is not switched.
    LoadStdProfileSettings(4);
    // The member also marks the filter as installed, so a repeated Init keeps the first one. Qt
    // drops the filter from the application when the object is destroyed.
    if (qApp && !m_tastenFilter) {
        m_tastenFilter = std::make_unique<TastenFilter>(this);
        qApp->installEventFilter(m_tastenFilter.get());
    }
    return true;
}

bool CAppBasis::PreTranslateKeyDown(QWidget* ziel, int key)
{
    auto* frame = dynamic_cast<CMainFrameBasis*>(m_pMainWnd);
    if (!frame || !ziel || !frame->GetWidget()) return false;
    // An open list or a modal box takes its own keys; the sheet's own controls go through the
    // sheet's key handling already.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    // Keys for another top-level window are not meant for the main window and go their normal way.
    if (ziel->window() != frame->GetWidget()) return false;
    CPropertySheetBasis* sheet = frame->GetModelessSheet();
    QWidget* fenster = sheet ? sheet->GetWidget() : nullptr;
    if (!fenster || !fenster->isVisible() || !fenster->isEnabled()) return false;
    return sheet->ProcessWMKeydownMessage(key) != 0;
}

void CAppBasis::WinHelp(DWORD data, UINT command)
{
    UxString datei = m_pszHelpFilePath;
    UxString thema = "::/html/frameko/start.htm";
    OpenHelp(datei, thema, data, command);
}

namespace {

// The page of a topic below a help folder.
QString themaSeite(const CString& thema)
{
    // Example: "::/html/x.htm" becomes "html/x.htm", ready to be appended to a folder name.
    QString seite = ToQString(thema);
    if (seite.startsWith(u"::"_s)) seite = seite.mid(2);
    while (seite.startsWith(u'/')) seite = seite.mid(1);
    // A topic never leaves the help folder.
    seite.replace(u"../"_s, QString());
    return seite;
}

} // namespace

CString CAppBasis::HilfeSeite(const CString& datei, const CString& thema)
{
    return FromQString(QFileInfo(ToQString(datei)).absolutePath() + u"/help/"_s + themaSeite(thema));
}

namespace {

// A static inside the function is built on first use, so a starter can be set at any moment of
// start-up. While it is empty, OpenHelp starts the process itself.
CAppBasis::BrowserStarter& browserStarter()
{
    static CAppBasis::BrowserStarter starter;
    return starter;
}

} // namespace

void CAppBasis::SetBrowserStarter(BrowserStarter starter) { browserStarter() = std::move(starter); }

CString CAppBasis::HilfeSeiteGefunden(const CString& datei, const CString& thema)
{
    const CString neben = HilfeSeite(datei, thema);
    const QString seite = themaSeite(thema);
    const QString programm = QFileInfo(ToQString(datei)).absolutePath();
    const QStringList ordner = {programm + u"/help"_s, programm + u"/../share/kalvena/help"_s,
#ifdef KALVENA_HILFE_BAU
                                QStringLiteral(KALVENA_HILFE_BAU)
#endif
    };
    for (const QString& o : ordner) {
        // cleanPath resolves the step up: with the program in "/usr/bin" the second folder becomes
        // "/usr/share/kalvena/help". A directory of the page's name does not count as found.
        const QString pfad = QDir::cleanPath(o + u'/' + seite);
        if (!o.isEmpty() && QFileInfo(pfad).isFile()) return FromQString(pfad);
    }
    return neben;
}

void CAppBasis::OpenHelp(UxString& datei, UxString& thema, DWORD, UINT command)
{
    if (command != HELP_CONTEXT && command != HELP_FINDER) return;
    const CString seite = HilfeSeiteGefunden(datei, thema);
    // HilfeSeiteGefunden also returns a path when no folder has the page, so its existence must be
    // checked here before a browser is started.
    if (!QFileInfo::exists(ToQString(seite))) {
        CString text;
        text.LoadString(IDS_HILFE_FEHLT);
        text.Replace("%1", seite);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString programm = u"xdg-open"_s;
    const QStringList argumente{ToQString(seite)};
    // True from startDetached means that the process was started, not that the page came up.
    const bool gestartet = browserStarter() ? browserStarter()(programm, argumente)
                                            : QProcess::startDetached(programm, argumente);
    if (!gestartet) {
        // Without a browser the user opens the page by hand: the message names it.
        CString meldung;
        meldung.LoadString(IDS_BROWSER_FEHLER);
        CString seiteText;
        seiteText.LoadString(IDS_HILFESEITE);
        seiteText.Replace("%1", seite);
        AfxMessageBox(meldung + "\n\n" + seiteText, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CAppBasis::SetSkin(int skin)
{
    if (skin < 0 || skin > 2) {
        QApplication::beep();
        return;
    }
    // The looks are built-in styles and palettes; nothing is loaded.
    if (skin == 2) QApplication::setStyle(new CKalveSkin);
    else QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    // The style is set first because the palette is taken from the new one. Look 0 keeps that
    // palette, 1 changes the highlight alone, 2 replaces the window, button and highlight colours.
    QPalette palette = QApplication::style()->standardPalette();
    if (skin == 2) {
        palette.setColor(QPalette::Window, QColor(212, 208, 200));
        palette.setColor(QPalette::Button, QColor(212, 208, 200));
        palette.setColor(QPalette::Highlight, QColor(0, 128, 128));
    } else if (skin == 1) {
        palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
    }
    QApplication::setPalette(palette);
    if (skin == 2) CKalveSkin::SetzeFarben(palette);
}

void CAppBasis::StartAboutDialog()
{
    CAboutDlg dialog(m_fVersion);
    dialog.DoModal();
}

void CAppBasis::OnAppAboutVersion()
{
    CVersionsinfoDialog dialog(m_fVersion, nullptr);
    dialog.DoModal();
}

int CAppBasis::ExitInstance() { return CWinApp::ExitInstance(); }

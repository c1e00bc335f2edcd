#pragma once
// The application base of every program of the family: the shared start-up, help, the
// looks of the program, the about and version dialogs; the base of the command-line parser
// and the splash window.
#include "base/UxString.h"
#include "platform/Types.h"
#include "platform/ui/WinApp.h"

#include <QStringList>

#include <functional>

#include <memory>

class CSplashWnd;
class QObject;
class QWidget;

inline constexpr UINT HELP_CONTEXT = 1;
inline constexpr UINT HELP_FINDER = 11;

// Texts of the framework used by the application and the frame.
inline constexpr UINT IDS_BROWSER_FEHLER = 11510;   // "Fehler: Browser konnte nicht gestartet werden!"
inline constexpr UINT IDS_HILFE_FEHLT = 11796;      // the help is not installed
inline constexpr UINT IDS_HILFESEITE = 11797;       // the page to open by hand

class CCommandLineInfoBasis : public CCommandLineInfo {
public:
    CCommandLineInfoBasis() = default;
    // Every parameter goes unchanged to the class library's parser; a derived parser takes
    // its own switches first.
    void ParseParam(const char* param, bool flag, bool last) override;

    int m_iSchalter = 0;    // set by a derived parser for its own switch
    int m_iReserve1 = 0;
    int m_iReserve2 = 0;
};

// The picture shown while the program starts; the document closes it.
class CSplashWnd {
public:
    CSplashWnd(UINT templateId, QWidget* parent);
    ~CSplashWnd();
    CSplashWnd(const CSplashWnd&) = delete;
    CSplashWnd& operator=(const CSplashWnd&) = delete;

    bool Create(UINT templateId, QWidget* parent);
    void ShowWindow();
    void DestroyWindow();
    QWidget* GetWidget() const;

private:
    UINT templateId_;
    std::unique_ptr<QWidget> widget_;
};

class CAppBasis : public CWinApp {
public:
    explicit CAppBasis(const char* appName = nullptr);
    ~CAppBasis() override;

    // The class library's help entry: opens the framework's start topic.
    virtual void WinHelp(DWORD data, UINT command);
    // The shared start-up; true.
    virtual bool Init();
    virtual void StartAboutDialog();
    // The registry path of the program's settings, ending with a backslash.
    virtual void GetRegistryPfad(CString& pfad) = 0;
    // The last folder a model was opened from or saved to.
    CString GetInitialDir() const override { return m_strInitialDir; }
    // 0 the toolkit's plain look, 1 the default look, 2 the flat look of the family; other
    // numbers beep.
    virtual void SetSkin(int skin);
    // HELP_CONTEXT and HELP_FINDER open the topic of the program's HTML help in the desktop's
    // browser; without the help a message says where it was looked for.
    virtual void OpenHelp(UxString& datei, UxString& thema, DWORD data, UINT command);

    int ExitInstance() override;

    // A key pressed in the main window: the open modeless object sheet sees it first and takes
    // the Escape key, whichever control of the main window has the focus; true when taken.
    bool PreTranslateKeyDown(QWidget* ziel, int key);

    void OnFileOpen() { CWinApp::OnFileOpen(); }
    void OnAppAboutVersion();

    // The HTML page of a help topic ("::/html/x.htm") of a help file ("<dir>/prog.chm"):
    // the page below the folder "help" beside the help file.
    static CString HilfeSeite(const CString& datei, const CString& thema);
    // The page as found: beside the program, in the installed data folder
    // ("<prefix>/share/kalvena/help" beside "<prefix>/bin"), or in the build tree's copy;
    // the first of them when none has it.
    static CString HilfeSeiteGefunden(const CString& datei, const CString& thema);
    // Starts the desktop's browser on a page; tests put their own in its place. The
    // program and its arguments go to the system as a list, never through a shell.
    using BrowserStarter = std::function<bool(const QString& programm, const QStringList& argumente)>;
    static void SetBrowserStarter(BrowserStarter starter);

    double m_fVersion = 0.0;
    CCommandLineInfoBasis* m_pCmdInfo = nullptr;
    UxString m_strInitialDir;
    CSplashWnd* m_pSplashWnd = nullptr;
    UxString m_strProgrammDir = "unbekannt";

    static CAppBasis* AfxGetApp();

private:
    std::unique_ptr<QObject> m_tastenFilter;
};

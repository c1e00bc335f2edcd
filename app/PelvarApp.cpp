#include "app/PelvarApp.h"
#include "app/PelvarListView.h"

#include "app/MainFrm.h"
#include "app/PelvarAboutDlg.h"
#include "app/PelvarDoc.h"
#include "base/ui/YesToAllDlg.h"
#include "designdialogs/AboutTarveloDlg.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "platform/ui/DocView.h"

void CPelvarCommandLineInfo::ParseParam(const char* param, bool flag, bool last)
{
    if (flag) {
        CString schalter(param);
        schalter.MakeUpper();
        if (schalter == "C") {
            m_iSchalter = 1;
            // The switch is swallowed, but a file name before it is still opened.
            ParseLast(last);
            return;
        }
    }
    CCommandLineInfoBasis::ParseParam(param, flag, last);
}

CPelvarApp::CPelvarApp() : CAppBasis("Kalvena")
{
    OnCommand(ID_APP_ABOUT_PELVAR, [this] { OnAppAbout(); });
    OnCommand(ID_APP_ABOUT_VERSION, [this] { OnAppAboutVersion(); });
    OnCommand(ID_APP_ABOUT_KALVE, [this] { OnAppAboutKalve(); });
}

void CPelvarApp::GetRegistryPfad(CString& pfad) { pfad = "SOFTWARE\\RNQ\\Kalvena\\"; }

const char* CPelvarApp::HilfeThema(int code)
{
    switch (code) {
    case 20: case 21: case 22: case 33: case 109: case 110: case 122: case 123: return "flaechen.htm";
    case 47: case 133: return "zisterne.htm";
    case 48: case 134: return "gruendach.htm";
    case 49: case 135: return "flaechenversickerung.htm";
    case 50: case 136: return "schacht.htm";
    case 42: case 128: return "mulde.htm";
    case 45: case 131: return "mre.htm";
    case 43: case 129: return "rigole.htm";
    case 44: case 130: return "sorvan.htm";
    case 53: case 138: return "rhb.htm";
    case 54: case 139: return "bodenfilter.htm";
    case 55: case 56: case 61: case 72: case 140: case 141: case 143: case 153: return "netz.htm";
    case 84: case 98: case 168: return "wasserbilanz.htm";
    case kBemessungCode: return "bemessung.htm";
    case 39: return "massnahmen.htm";
    case 86: case 87: case 88: case 171: case 172: case 173: case 174: return "massenermittlung.htm";
    case 3: case 93: case 94: return "projekt.htm";
    default: return "start.htm";
    }
}

void CPelvarApp::WinHelp(DWORD data, UINT command)
{
    UxString datei = m_pszHelpFilePath;
    // Asked for a context, the page of the selected element kind; else the start page.
    const int code = command == HELP_CONTEXT ? static_cast<int>(data) : -1;
    UxString thema = UxString("::/") + HilfeThema(code);
    OpenHelp(datei, thema, data, command);
}

bool CPelvarApp::InitInstance()
{
    SetRegistryKey("RNQ");
    iCallingProgramm_g = 6;
    // The model's "yes, yes to all, no, cancel" questions come in the program's dialog.
    SetJaAlleFrage(&JaAlleDialog);

    if (m_bSplash) {
        m_pSplashWnd = new CSplashWnd(IDD_SPLASH, nullptr);
        m_pSplashWnd->Create(IDD_SPLASH, nullptr);
        m_pSplashWnd->ShowWindow();
    }
    if (!Init()) return false;

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::unique_ptr<CDocument>(std::make_unique<CPelvarDoc>()); },
        [] { return std::unique_ptr<CFrameWnd>(std::make_unique<CMainFrame>()); }, ViewClass<CPelvarView>()));

    CPelvarCommandLineInfo info;
    m_pCmdInfo = &info;
    ParseCommandLine(info);
    const bool ok = ProcessShellCommand(info);
    m_pCmdInfo = nullptr; // the record lives on this stack only
    if (!ok) return false;

    if (m_pSplashWnd) { // no document took it down
        delete m_pSplashWnd;
        m_pSplashWnd = nullptr;
    }
    m_pMainWnd->ShowWindow(SW_SHOW);
    return true;
}

void CPelvarApp::OnAppAboutKalve()
{
    CAboutTarveloDlg dialog;
    // Over the main window, as every box of the program.
    if (m_pMainWnd && m_pMainWnd->GetWidget())
        dialog.GetDialog()->setParent(m_pMainWnd->GetWidget(), dialog.GetDialog()->windowFlags() | Qt::Dialog);
    dialog.DoModal();
}

void CPelvarApp::OnAppAbout()
{
    CPelvarAboutDlg dialog(m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr);
    dialog.DoModal();
}

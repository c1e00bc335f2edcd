#include "app/PelvarApp.h"
#include "app/PelvarListView.h"

#include "app/MainFrm.h"
#include "app/PelvarAboutDlg.h"
#include "app/PelvarDoc.h"
#include "model/objects/Global.h"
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
}

void CPelvarApp::GetRegistryPfad(CString& pfad) { pfad = "SOFTWARE\\RNQ\\Kalvena\\"; }

void CPelvarApp::WinHelp(DWORD data, UINT command)
{
    UxString datei = m_pszHelpFilePath;
    UxString thema = "::/html/pelvar_drenvik/pelvar/quorla_start.htm";
    OpenHelp(datei, thema, data, command);
}

bool CPelvarApp::InitInstance()
{
    SetRegistryKey("RNQ");
    iCallingProgramm_g = 6;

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

void CPelvarApp::OnAppAbout()
{
    CPelvarAboutDlg dialog(m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr);
    dialog.DoModal();
}

#pragma once
// The program: its application object, command line and start-up.
#include "framework/AppBasis.h"

inline constexpr UINT IDR_MAINFRAME = 24527;       // document template, menu, main toolbar
inline constexpr UINT IDD_SPLASH = 24521;
inline constexpr UINT ID_APP_ABOUT_PELVAR = 44000;
inline constexpr UINT ID_APP_ABOUT_KALVE = 44001;
inline constexpr UINT ID_APP_ABOUT_VERSION = 11788;

// Takes the switch "C" (with '/' or '-', either case) and passes everything else on.
class CPelvarCommandLineInfo : public CCommandLineInfoBasis {
public:
    void ParseParam(const char* param, bool flag, bool last) override;
};

class CPelvarApp : public CAppBasis {
public:
    CPelvarApp();

    bool InitInstance() override;
    void GetRegistryPfad(CString& pfad) override;
    void WinHelp(DWORD data, UINT command) override;
    // The help page of an element or group code ("mulde.htm"); the start page for others.
    static const char* HilfeThema(int code);

    void OnAppAbout();
    // "Info über Kalve...": the family's about box.
    void OnAppAboutKalve();

    // Whether start-up shows the splash picture (tests leave it out).
    bool m_bSplash = true;
};

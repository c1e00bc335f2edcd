#pragma once
// "Info über Kalvena": the credits, scrolling upwards, with the sources of the program's data.
#include "platform/CString.h"

class QWidget;

inline constexpr UINT IDC_EMAIL = 24052;
inline constexpr UINT IDC_WEB = 24095;
inline constexpr UINT IDC_VERSIONSINFO = 24099;
inline constexpr UINT IDS_KOSTRA_QUELLE = 5948;      // the data source of the design rain statistics
inline constexpr UINT IDS_MAIL_FEHLER = 24088;

class CPelvarAboutDlg {
public:
    explicit CPelvarAboutDlg(QWidget* parent = nullptr) : parent_(parent) {}
    int DoModal();

    // The credits, lines separated by '|'.
    static CString CreditsText();
    static const char* const kWebAdresse;
    static const char* const kMailAdresse;

    // Start the desktop's mail program and browser; false when they cannot be started.
    static bool SchreibeMail();
    static bool OeffneWebseite();

private:
    QWidget* parent_;
};

#pragma once
// The about box of the simulation family: scrolling credits over a background picture, a
// button that writes an e-mail to the maker and one that opens the maker's web site; and the
// push button that jumps away from the mouse pointer.
#include "framework/CreditStatic.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

#include <memory>

class QTimer;

namespace Ui {
class AboutTarveloDlg;
}

inline constexpr UINT IDD_ABOUT_TARVELO = 19000;
inline constexpr UINT IDC_TRICKBUTTON = 19511;
inline constexpr UINT IDC_CREDITS = 19522;
inline constexpr UINT IDC_MAIL_RNQ = 10107;
inline constexpr UINT IDC_WWW_RNQ = 10110;
inline constexpr UINT IDS_SPASS_BEI_SEITE = 19224;
inline constexpr UINT IDB_KALVE_HINTERGRUND = 11633;
inline constexpr UINT IDB_TARVELO_HINTERGRUND = 11617;

class CTrickButton : public CButton {
public:
    CTrickButton() = default;

    // The window in which the button moves; its parent when none is set.
    void SetMoveWindow(QWidget* window) { m_pMoveWnd = window; }
    // The mouse moved over the button (point in the button's coordinates).
    void OnMouseMove(UINT flags, QPoint point);

    int m_nJumpDistanceX = 10;
    int m_nJumpDistanceY = 10;
    // Flights of all trick buttons in this run, two per flight.
    static long iCalls;

protected:
    bool WidgetEvent(QEvent* event) override;
    // Moves over the button arrive without a pressed mouse button too.
    void OnAttach() override;

private:
    QWidget* m_pMoveWnd = nullptr;
};

class CAboutTarveloDlg : public CDialog {
public:
    CAboutTarveloDlg();
    ~CAboutTarveloDlg() override;

    bool OnInitDialog() override;
    void OnTrickbutton();
    void OnWwwRnq();
    void OnMailRnq();

    // The maker's addresses and the credits text of the host.
    static const char* const kMailAdresse;
    static const char* const kWebAdresse;
    static CString CreditsText();
    // The subject of the mail to the maker: " Version ", the program's version, the request.
    static CString MailBetreff();

    CCreditStatic& Credits() { return m_credits; }
    UINT GetBkBitmap() const { return m_nBkBitmap; }

private:
    CTrickButton m_btnTrick;
    CStatic m_static;
    CStatic m_label;
    CStatic m_zweites;
    CCreditStatic m_credits;
    UINT m_nBkBitmap;
    int m_bScrolling = 0;
    UINT m_nTimer = 0;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<Ui::AboutTarveloDlg> ui_;
};

/*
 * Shows an about dialog and moves a button out from under the mouse pointer. The dialog's
 * constructor wires the form's buttons to their handlers, OnInitDialog attaches and starts the
 * scrolling credits, and the destructor stops them. The program number in iCallingProgramm_g picks
 * both the picture and the credits text, so the two choices must be kept in step. The moving
 * button works on its own: its mouse events go to OnMouseMove, which has Ausweichen work out the
 * new position for each axis.
 */
#include "designdialogs/AboutTarveloDlg.h"

#include "framework/AppBasis.h"
#include "framework/EmailDialog.h"
#include "framework/MyControls.h"
#include "model/objects/Global.h"
#include "platform/Number.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include "ui_AboutTarveloDlg.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

const char* const CAboutTarveloDlg::kMailAdresse = "support@rnq.example";
const char* const CAboutTarveloDlg::kWebAdresse = "https://www.rnq.example";

long CTrickButton::iCalls = 0;

namespace {

inline constexpr UINT IDS_BROWSER_NICHT_GESTARTET = 11510;
inline constexpr UINT ID_PAUSE_TIMER = 151;

// New position of a button edge along one axis: away from the pointer p, on the side with
// room; unchanged inside the dead zone around the centre.
int Ausweichen(int links, int breite, int p, int abstand, int platz)
{
    // With links 100 and breite 60 the centre is 130 and the dead zone runs from 120 to 140. A
    // pointer at 150 with abstand 10 sends the button to 80, so its right edge at 140 stays 10
    // short of the pointer.
    const int mitte = links + breite / 2;
    const int tot = breite / 6;
    if (p > mitte + tot) {
        // Pointer right of the centre: to its left when there is room, else to its right.
        return p - abstand - breite >= 0 ? p - abstand - breite : p + abstand;
    }
    // With the pointer at 105 and platz 200 the button goes to 115, since its end at 175 still
    // fits; with platz 170 it goes to 35 instead.
    if (p < mitte - tot) return p + abstand + breite <= platz ? p + abstand : p - abstand - breite;
    return links;
}

} // namespace

bool CTrickButton::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        auto* maus = static_cast<QMouseEvent*>(event);
        OnMouseMove(0, maus->position().toPoint());
    }
    return false;
}

void CTrickButton::OnAttach()
{
    if (QWidget* w = GetWidget()) w->setMouseTracking(true);
}

void CTrickButton::OnMouseMove(UINT, QPoint point)
{
    QWidget* knopf = GetWidget();
    if (!knopf) return;
    QWidget* eltern = knopf->parentWidget();
    const long vorher = iCalls;
    iCalls += 2;
    // The counter steps 0, 2, 4 and so on, so the test first holds when vorher is 50: 25 events
    // pass, the 26th shows the message and the count restarts. Events in the dead zone count too.
    if (vorher + 1 >= 50) {
        AfxMessageBox(IDS_SPASS_BEI_SEITE, MB_OK | MB_ICONINFORMATION);
        iCalls = 0;
        return;
    }
    if (!eltern) return;
    // QWidget::mapTo needs an ancestor as its target, and the movement window need not be one of
    // the button. Both positions therefore go through the top-level window, which the button must
    // share.
    QWidget* bewegung = m_pMoveWnd ? m_pMoveWnd : eltern;
    // In the movement window's coordinates.
    const QPoint maus = knopf->mapTo(bewegung->window(), point) - bewegung->mapTo(bewegung->window(), QPoint(0, 0));
    QRect rect(knopf->mapTo(bewegung->window(), QPoint(0, 0)) - bewegung->mapTo(bewegung->window(), QPoint(0, 0)), knopf->size());
    const QSize platz = bewegung->size();
    // Each axis is decided separately: a pointer centred horizontally but near the top edge moves
    // the button only vertically.
    rect.moveLeft(Ausweichen(rect.left(), rect.width(), maus.x(), m_nJumpDistanceX, platz.width()));
    rect.moveTop(Ausweichen(rect.top(), rect.height(), maus.y(), m_nJumpDistanceY, platz.height()));
    // Back into the parent's coordinates.
    const QPoint versatz = bewegung->mapTo(bewegung->window(), QPoint(0, 0)) - eltern->mapTo(eltern->window(), QPoint(0, 0));
    // QWidget::move expects parent coordinates. With the movement window at (20, 30) and the
    // parent at (50, 40) in the top-level window, versatz is (-30, -10) and a position of (100,
    // 100) becomes (70, 90).
    knopf->move(rect.topLeft() + versatz);
    knopf->update();
}

CAboutTarveloDlg::CAboutTarveloDlg()
    : CDialog(IDD_ABOUT_TARVELO, nullptr),
      m_nBkBitmap(iCallingProgramm_g == 6 ? IDB_KALVE_HINTERGRUND : IDB_TARVELO_HINTERGRUND),
      ui_(std::make_unique<Ui::AboutTarveloDlg>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    // Set after the form texts, so the address is the label that stays.
    ui_->id10110->setText(ToQString(CString(kWebAdresse)));
    QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
    QObject::connect(ui_->id10107, &QPushButton::clicked, GetDialog(), [this] { OnMailRnq(); });
    QObject::connect(ui_->id10110, &QPushButton::clicked, GetDialog(), [this] { OnWwwRnq(); });
}

CAboutTarveloDlg::~CAboutTarveloDlg()
{
    // Scrolling ends while the members still exist; they are destroyed after this body, ui_ first.
    m_credits.EndScrolling();
}

CString CAboutTarveloDlg::CreditsText()
{
    // The bars are the separator that OnInitDialog hands to SetCredits, so no entry may contain
    // one.
    if (iCallingProgramm_g == 6)
        return "Kalvena\t||Regenwasserbewirtschaftung\n|auf Grundstücken|Versickerung und Rückhaltung|nach DWA-A 138||"
               "Entwicklung\r|RNQ|Musterstraße 1|12345 Musterstadt||Simulation\r|Tarvelo-Bibliothek||";
    return "Tarvelo\t||Simulation der Siedlungsentwässerung\n||Entwicklung\r|RNQ|Musterstraße 1|12345 Musterstadt||";
}

CString CAboutTarveloDlg::MailBetreff()
{
    CString betreff;
    betreff.LoadString(IDS_VERSION_TEXT);
    const double version = CAppBasis::AfxGetApp() ? CAppBasis::AfxGetApp()->m_fVersion : 0.0;
    // The number is padded to seven characters: 8.2 becomes "8.200" with two spaces before it.
    // Without an application object the version reads 0.000.
    betreff += platform::FormatDouble("%7.3lf", version).c_str();
    betreff += ", Anfrage Tarvelo";
    return betreff;
}

bool CAboutTarveloDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_credits.SubclassDlgItem(IDC_CREDITS, this);
    // Dark text over the light picture; the black background lets the picture through.
    m_credits.SetColor(CCreditStatic::NORMAL_TEXT_COLOR, RGB(1, 1, 1));
    m_credits.SetCredits(CreditsText(), '|');
    m_credits.SetColor(CCreditStatic::NORMAL_TEXT_COLOR, RGB(1, 1, 1));
    // Titles that read on the light picture.
    m_credits.SetColor(CCreditStatic::TOP_LEVEL_TITLE_COLOR, RGB(0, 80, 120));
    m_credits.SetColor(CCreditStatic::TOP_LEVEL_GROUP_COLOR, RGB(0, 80, 120));
    m_credits.SetColor(CCreditStatic::GROUP_TITLE_COLOR, RGB(128, 64, 0));
    m_credits.SetSpeed(CCreditStatic::MEDIUM);
    m_credits.SetColor(CCreditStatic::BACKGROUND_COLOR, RGB(0, 0, 0));
    m_credits.SetBkImage(m_nBkBitmap);
    m_bScrolling = m_credits.StartScrolling() ? 1 : 0;
    m_timer = std::make_unique<QTimer>();
    m_timer->start(5000);
    m_nTimer = ID_PAUSE_TIMER;
    return true;
}

void CAboutTarveloDlg::OnTrickbutton()
{
    AfxMessageBox("Das hat leider zu lange gedauert", MB_OK);
}

void CAboutTarveloDlg::OnWwwRnq()
{
    // The label's opener starts the desktop's browser from an argument vector.
    LinkOeffner oeffner = SetLinkOeffner({});
    // SetLinkOeffner returns the opener it replaces, so the current one is read by swapping in an
    // empty one. It must go back at once, or later calls would find none.
    SetLinkOeffner(oeffner);
    if (!oeffner || !oeffner(kWebAdresse)) AfxMessageBox(IDS_BROWSER_NICHT_GESTARTET, MB_OK | MB_ICONEXCLAMATION);
}

void CAboutTarveloDlg::OnMailRnq()
{
    CIMapi mapi;
    // Without the mail program the message was shown; no dialog to fill in vain.
    if (mapi.Error() != CIMapi::IMAPI_SUCCESS) return;
    CEmailDialog dialog(this);
    dialog.m_strEmpfaenger = kMailAdresse;
    dialog.m_strBetreff = MailBetreff();
    // The user may change the recipient and subject filled in above, so the mail takes its values
    // from the dialog, and only after OK.
    if (dialog.DoModal() != IDOK) return;
    mapi.To(dialog.m_strEmpfaenger);
    mapi.Subject(dialog.m_strBetreff);
    mapi.Text(dialog.m_strText);
    mapi.Send(0);
}

/*
 * Puts one question to the user in a modal dialog and hands back the id of the button pressed.
 * JaAlleDialog builds the dialog on the stack and runs it; a click handler stores its id in
 * m_iAntwort and ends the dialog, and the id is read once DoModal returns.
 */
#include "base/ui/YesToAllDlg.h"

#include "base/ui/DDX.h"

#include "ui_YesToAllDlg.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QStyle>

CYesToAllDlg::CYesToAllDlg(const UxString& frage, CWnd* parent)
    : CDialog(IDD_YES_TO_ALL, parent), m_strFrage(frage), ui_(std::make_unique<Ui::YesToAllDlg>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    // The template's caption is a bare "Dialog": the question carries the program's name, as its message boxes do.
    if (!QGuiApplication::applicationDisplayName().isEmpty())
        GetDialog()->setWindowTitle(QGuiApplication::applicationDisplayName());
    const int groesse = GetDialog()->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    ui_->icon->setPixmap(GetDialog()->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(groesse, groesse));
    // The dialog widget is the context object, so Qt drops these connections when it is destroyed.
    QObject::connect(ui_->id920, &QPushButton::clicked, GetDialog(), [this] { OnJa(); });
    QObject::connect(ui_->id921, &QPushButton::clicked, GetDialog(), [this] { OnJaAlle(); });
    QObject::connect(ui_->id922, &QPushButton::clicked, GetDialog(), [this] { OnNein(); });
    QObject::connect(ui_->id923, &QPushButton::clicked, GetDialog(), [this] { OnAbbruch(); });
}

// Defined here because unique_ptr needs the complete Ui::YesToAllDlg, which the header only
// forward declares.
CYesToAllDlg::~CYesToAllDlg() = default;

bool CYesToAllDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Enter answers "no": the cautious answer.
    for (QPushButton* b : {ui_->id920, ui_->id921, ui_->id923}) {
        // Both flags must go: an auto-default button becomes the default on receiving focus, and
        // Enter would then press it.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    ui_->id922->setDefault(true);
    ui_->id922->setFocus();
    return true;
}

void CYesToAllDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 925, m_strFrage);
}

void CYesToAllDlg::OnJa()
{
    m_iAntwort = 920;
    EndDialog(1);
}

void CYesToAllDlg::OnJaAlle()
{
    m_iAntwort = 921;
    EndDialog(1);
}

void CYesToAllDlg::OnNein()
{
    m_iAntwort = 922;
    EndDialog(1);
}

void CYesToAllDlg::OnAbbruch()
{
    m_iAntwort = 923;
    // JaAlleDialog ignores DoModal's result, so callers tell a cancel by 923, not by this 2.
    EndDialog(2);
}

int JaAlleDialog(const CString& frage, CWnd* eltern)
{
    CYesToAllDlg dlg(UxString(frage), eltern);
    dlg.DoModal();
    // Closed without a button: no answer, which each caller reads as its series needs.
    return dlg.m_iAntwort;
}

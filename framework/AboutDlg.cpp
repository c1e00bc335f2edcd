/*
 * Shows the program's version and the model library's version in two modal dialogs built on one
 * form. The shared base constructor creates the controls, and the derived constructors add their
 * window title. Opening a dialog runs its OnInitDialog, which composes the product line, and
 * DoDataExchange then moves the line and the versions to the controls.
 */
#include "framework/AboutDlg.h"

#include "base/UxVersion.h"
#include "base/ui/DDX.h"
#include "platform/CString.h"
#include "platform/Number.h"
#include "platform/Resources.h"
#include "platform/ui/QtText.h"

#include "ui_VersionsDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

inline constexpr UINT IDS_VERSION = 11552; // " Version "
inline constexpr UINT IDB_INFO = 11617;
inline constexpr UINT IDB_VERSIONSINFO = 900;

// Name, version label and number in one line. The format pads to seven characters: 3.761 becomes
// two blanks and "3.761", while VersionsText below gives it without padding.
CString Produkt(double version)
{
    CString text = FromQString(QGuiApplication::applicationDisplayName());
    CString v;
    v.LoadString(IDS_VERSION);
    text += v;
    text += platform::FormatDouble("%7.3lf", version).c_str();
    return text;
}

} // namespace

CString VersionsText(double version) { return CString(platform::FormatDouble("%.3f", version).c_str()); }

CVersionsDialogBasis::CVersionsDialogBasis(UINT templateId, UINT bildId, double version, QWidget* parent)
    : CDialog(templateId, nullptr), m_fVersion(version), ui_(std::make_unique<Ui::VersionsDialog>())
{
    // Qt's setParent without flags would turn the dialog into a child embedded in the parent;
    // handing its own flags back keeps it a window.
    if (parent) GetDialog()->setParent(parent, GetDialog()->windowFlags());
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    QFont font = ui_->id10096->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    ui_->id10096->setFont(font);
    if (const platform::ImageResource* bild = platform::FindImage(bildId)) {
        QPixmap p;
        if (p.loadFromData(bild->data, static_cast<uint>(bild->size)))
            ui_->id900->setPixmap(p.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
}

// Defaulted here because the header only declares Ui::VersionsDialog, and unique_ptr needs the
// complete type to delete it.
CVersionsDialogBasis::~CVersionsDialogBasis() = default;

double CVersionsDialogBasis::BibliotheksVersion()
{
    UxFilename datei("libhydrenta.so");
    return GetVersionInfo(datei);
}

void CVersionsDialogBasis::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 10096, m_strProdukt);
    DDX_Text(pDX, 10108, m_fVersion, "%7.3lf");
    // The edit shows the model library's version.
    double bibliothek = BibliotheksVersion();
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, 10108, bibliothek, "%7.3lf");
}

CAboutDlg::CAboutDlg(double version, QWidget* parent) : CVersionsDialogBasis(IDD_ABOUT_FRAMEKO, IDB_INFO, version, parent)
{
    CString titel;
    titel.LoadString(1102001);
    SetWindowText(titel);
}

bool CAboutDlg::OnInitDialog()
{
    // Set ahead of the base call so that a transfer to the controls made there already finds the
    // line.
    m_strProdukt = Produkt(m_fVersion);
    return CDialog::OnInitDialog();
}

CVersionsinfoDialog::CVersionsinfoDialog(double version, QWidget* parent)
    : CVersionsDialogBasis(IDD_VERSIONSINFO, IDB_VERSIONSINFO, version, parent)
{
    CString titel;
    titel.LoadString(1102102);
    SetWindowText(titel);
}

bool CVersionsinfoDialog::OnInitDialog()
{
    m_strProdukt = Produkt(m_fVersion);
    return CDialog::OnInitDialog();
}

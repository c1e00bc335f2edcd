/*
 * Puts three small dialogs on the screen: a warning, a file dialog with an extra information line,
 * and an export choice. The two form dialogs build their widgets from a generated Qt form, fill in
 * its texts and then route button clicks to member functions through lambdas. The file dialog has
 * two routes: the base class runs it when the UI services are not the Qt ones, otherwise a
 * QFileDialog is built for each call and the chosen path is handed to the base class.
 */
#include "designdialogs/KleineDialoge.h"

#include "base/ui/DDX.h"
#include "designdialogs/AboutTarveloDlg.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"
#include "platform/ui/QtUiServices.h"

#include "ui_ExportLVDlg.h"
#include "ui_WarnungTarvelo.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

CString Lade(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

CWarnungTarvelo::CWarnungTarvelo(CWnd* parent, const CString& text)
    : CDialog(IDD_WARNUNG_TARVELO, parent), m_strWarnung(text), ui_(std::make_unique<Ui::WarnungTarvelo>())
{
    // setupUi creates the widgets behind ui_->id1 and ui_->id10047, so it has to run before the
    // connections below read those pointers.
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
    QObject::connect(ui_->id10047, &QPushButton::clicked, GetDialog(), [this] { OnInfo(); });
}

CWarnungTarvelo::~CWarnungTarvelo() = default;

void CWarnungTarvelo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 10099, m_strWarnung);
}

void CWarnungTarvelo::OnInfo()
{
    CAboutTarveloDlg about;
    about.DoModal();
}

CTarveloFileDialog::CTarveloFileDialog(bool openFileDialog, const char* defaultExt, const char* fileName, UINT flags,
                                       const char* filter, CWnd* parent)
    : CFileDialog(openFileDialog, defaultExt, fileName, flags, filter, parent)
{
    m_title = Lade(1901803);
}

// The returned row is a child of `parent`, and Qt deletes it together with its layout, label and
// button. The caller only places it.
QWidget* CTarveloFileDialog::ErstelleErweiterung(QWidget* parent)
{
    auto* zeile = new QWidget(parent);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(ToQString(Lade(1901801)), zeile);
    text->setObjectName(DlgItemName(10046));
    auto* knopf = new QPushButton(ToQString(Lade(1901802)), zeile);
    knopf->setObjectName(DlgItemName(IDC_KALRESA_INFO));
    // A push button in a QDialog is an auto-default button unless told otherwise, so Enter could
    // open the about box instead of accepting the file.
    knopf->setAutoDefault(false);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->addWidget(knopf);
    QObject::connect(knopf, &QPushButton::clicked, zeile, [this] { OnInfo(); });
    return zeile;
}

void CTarveloFileDialog::OnInfo()
{
    CAboutTarveloDlg about;
    about.DoModal();
}

int CTarveloFileDialog::DoModal()
{
    // Tests answer the dialog themselves; the toolkit's own dialog has no room for the line.
    if (!platform::GetUiServices() || !dynamic_cast<platform::QtUiServices*>(platform::GetUiServices()))
        return CFileDialog::DoModal();
    QFileDialog dialog(ModalerBesitzer(), ToQString(m_title), ToQString(InitialName()), QtFilter());
    // Only Qt's own dialog has a layout that can take another row; a native dialog would come up
    // without the information line.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(IsOpenDialog() ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(IsOpenDialog() ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!DefaultExt().IsEmpty()) dialog.setDefaultSuffix(ToQString(DefaultExt()));
    // The two flags have opposite senses: with OFN_OVERWRITEPROMPT set the option is false, and Qt
    // asks before an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(Flags() & OFN_OVERWRITEPROMPT));
    // rowCount() is the first free row, so the line lands below everything else and spans all
    // columns. If the layout is no grid, the dialog runs without it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(ErstelleErweiterung(&dialog), grid->rowCount(), 0, 1, grid->columnCount());
    // A path that PfadHaltbar refuses brings the same dialog up again. Cancelling leaves the path
    // of the base class as it was.
    do {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
    } while (!PfadHaltbar(dialog.selectedFiles().front()));
    SetPathName(FromQString(dialog.selectedFiles().front()));
    return IDOK;
}

CExportLVDlg::CExportLVDlg(CWnd* parent) : CDialog(IDD_EXPORT_LV, parent), ui_(std::make_unique<Ui::ExportLVDlg>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    QObject::connect(ui_->id19631, &QPushButton::clicked, GetDialog(), [this] { OnCsv(); });
    QObject::connect(ui_->id19632, &QPushButton::clicked, GetDialog(), [this] { OnGaeb(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { OnCancel(); });
}

CExportLVDlg::~CExportLVDlg() = default;

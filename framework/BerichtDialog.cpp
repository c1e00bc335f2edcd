/*
 * Edits the settings that go with a report: its file name and whether a viewer is started. The
 * constructor copies them from the document into members, DoDataExchange moves them between
 * members and controls in both directions, and OnOK writes the start flag and the file name back.
 * The file search and the options read the controls first, so input already typed is in the
 * members before another dialog opens.
 */
#include "framework/BerichtDialog.h"
#include "framework/OptionenSheet.h"

#include "base/ui/DDX.h"
#include "framework/DocumentBasis.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include "ui_BerichtDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>

CBerichtDialog::CBerichtDialog(CDocumentBasis* doc, CTarveloObjekt* system)
    : CDialog(IDD_BERICHT, nullptr), m_pDoc(doc), m_pSystem(system), ui_(std::make_unique<Ui::BerichtDialog>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    CString ohne;
    ohne.LoadString(1100310);
    ui_->id10097->setPlaceholderText(ToQString(ohne));
    // Without a document the members keep their defaults, and OnOK later closes without storing
    // anything.
    if (m_pDoc) {
        m_strViewer = m_pDoc->m_viewerPath;
        m_bViewerStarten = m_pDoc->m_bViewerAuto;
        m_strDatei = m_pDoc->m_reportFile;
    }
    // Without an options sheet the button has nothing to open.
    ui_->id10062->setEnabled(m_pDoc && m_pDoc->HatOptionen());
    QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { OnCancel(); });
    QObject::connect(ui_->id10031, &QPushButton::clicked, GetDialog(), [this] { OnFilesearch(); });
    QObject::connect(ui_->id10062, &QPushButton::clicked, GetDialog(), [this] { OnOptionen(); });
}

CBerichtDialog::~CBerichtDialog() = default;

void CBerichtDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 10097, m_strViewer);
    if (auto* check = qobject_cast<QCheckBox*>(pDX->PrepareCtrl(10098))) {
        if (pDX->m_bSaveAndValidate) m_bViewerStarten = check->isChecked() ? 1 : 0;
        else check->setChecked(m_bViewerStarten != 0);
    }
    DDX_Text(pDX, 10008, m_strDatei);
    // Said here, while the name can still be changed: once the dialog is closed the report
    // could only say that its file cannot be opened.
    if (pDX->m_bSaveAndValidate && !m_strDatei.IsEmpty()) {
        const std::string pfad = platform::NativePath(static_cast<const char*>(m_strDatei));
        // absolutePath resolves a relative name against the current directory, so a bare file name
        // is checked against that folder.
        const QString ordner = QFileInfo(QString::fromStdString(pfad)).absolutePath();
        if (!QFileInfo(ordner).isDir()) {
            UxString text(IDS_BERICHT_ORDNER_FEHLT);
            text.Replace("%1", FromQString(ordner));
            pDX->PrepareEditCtrl(10008);
            MyDDVErrorMessage(pDX, text, MB_ICONEXCLAMATION);
        }
    }
}

void CBerichtDialog::OnOK()
{
    // A failed exchange leaves the dialog open and the document untouched, so the file name can be
    // corrected.
    if (!UpdateData(true)) return;
    if (m_pDoc) {
        m_pDoc->m_bViewerAuto = m_bViewerStarten;
        // The viewer is chosen in the options only.
        m_pDoc->m_reportFile = UxFilename(m_strDatei);
    }
    EndDialog(IDOK);
}

void CBerichtDialog::OnFilesearch()
{
    // Takes over what was typed: UpdateData(false) below writes the members back to the controls
    // and would otherwise reset the viewer field and the check box to their old values.
    UpdateData(true);
    CFileDialog dialog(false, "rtf", "*.rtf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "RTF-Bericht (*.rtf)|*.rtf|");
    if (!m_strDatei.IsEmpty()) {
        UxFilename datei(m_strDatei);
        dialog.m_initialDir = datei.GetPath();
    }
    if (dialog.DoModal() != IDOK) return;
    m_strDatei = dialog.GetPathName();
    UpdateData(false);
}

void CBerichtDialog::OnOptionen()
{
    if (!m_pDoc) return;
    UpdateData(true);
    // The options hold settings of the model: taken with OK they are a change to save.
    if (m_pDoc->ZeigeOptionen(OPTIONEN_BERICHT) == IDOK) m_pDoc->SetModifiedFlag(true);
}

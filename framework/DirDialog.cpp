/*
 * Lets the user pick a folder, either in an embedded Qt file dialog used as a list or by typing a
 * path, and can create one that does not exist. OnFolderChange carries the list's folder into the
 * field and into m_strPath, the result; GeheZu goes the other way, from typed text to the list.
 * While typing, OnTextEdited completes folder names. Enter goes to the folder and keeps the dialog
 * open, whereas OnOpen closes it with OK.
 */
#include "framework/DirDialog.h"

#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include "ui_DirDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>
#include <filesystem>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace {

CString Lade(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

QString MitSchraegstrich(QString s) { return s.endsWith(u'/') ? s : s + u'/'; }

} // namespace

// Sits in front of the path field and sees keys before the field does. Enter is consumed here, so
// it opens the typed folder and does not go on to press a button of the dialog.
class CDirDialog::Tasten : public QObject {
public:
    explicit Tasten(CDirDialog* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                owner_->OnEnter();
                return true;
            }
            // Noted before the field handles the key, so the flag is current when textEdited
            // follows; any other key clears it.
            owner_->m_bLoeschTaste = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CDirDialog* owner_;
};

CDirDialog::CDirDialog(const char* initialFolder, const char* filter, CWnd* parent)
    : CDialog(0, parent), m_strPath(initialFolder ? initialFolder : ""), ui_(std::make_unique<Ui::DirDialog>())
{
    if (filter && *filter) {
        m_strFilter = Lade(IDS_NUR_ORDNER_FILTER);
        m_strFilter += filter;
    } else {
        m_strFilter = Lade(IDS_NUR_ORDNER);
    }
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    // The toolkit's dialog as the folder list; its own name field and buttons stay hidden.
    m_pDateien = new QFileDialog(ui_->dateien);
    m_pDateien->setWindowFlags(Qt::Widget);
    // The native dialog has no child widgets to embed or to find by name below.
    m_pDateien->setOption(QFileDialog::DontUseNativeDialog, true);
    m_pDateien->setOption(QFileDialog::ShowDirsOnly, true);
    m_pDateien->setFileMode(QFileDialog::Directory);
    for (const char* name : {"fileNameEdit", "fileNameLabel", "buttonBox", "fileTypeCombo", "fileTypeLabel"})
        if (QWidget* w = m_pDateien->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
    ui_->dateien->layout()->addWidget(m_pDateien);
    QObject::connect(m_pDateien, &QFileDialog::directoryEntered, GetDialog(), [this](const QString& d) { OnFolderChange(d); });
    // The list is a dialog of its own: what would end it (Escape in the list) must not take
    // it off the chooser. Escape ends the chooser as its Cancel does; anything else only
    // changes the folder.
    QObject::connect(m_pDateien, &QDialog::finished, GetDialog(), [this](int ergebnis) {
        // A finished dialog hides itself, so it is shown again before anything else.
        m_pDateien->setVisible(true);
        if (ergebnis == QDialog::Rejected) OnCancel();
    });
    m_pTasten = new Tasten(this);
    ui_->id181->installEventFilter(m_pTasten);
    QObject::connect(ui_->id181, &QLineEdit::textEdited, GetDialog(), [this] { OnTextEdited(m_bLoeschTaste); });
    QObject::connect(ui_->id182, &QPushButton::clicked, GetDialog(), [this] { OnOpen(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { OnCancel(); });
}

CDirDialog::~CDirDialog()
{
    // The filter object has no Qt parent and is freed by hand. It keeps a plain pointer to this
    // dialog, so it must receive no more keys from here on.
    if (ui_->id181) ui_->id181->removeEventFilter(m_pTasten);
    delete m_pTasten;
}

QLineEdit* CDirDialog::Feld() const { return ui_->id181; }

// The folder the list really shows, which is why callers read it back after setDirectory and do
// not reuse the path they asked for.
QString CDirDialog::Ordner() const { return m_pDateien->directory().absolutePath(); }

bool CDirDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without an initial folder the chooser opens in the current directory of the process.
    const QString start = m_strPath.IsEmpty() ? QDir::currentPath() : ToQString(m_strPath);
    m_pDateien->setDirectory(start);
    OnFolderChange(Ordner());
    GotoDlgCtrl(ui_->id181);
    return true;
}

// The path is cleaned and given exactly one slash at the end: "/home/x/../y" becomes "/home/y/",
// and the root stays "/". setText does not emit textEdited, so no completion starts from here.
void CDirDialog::OnFolderChange(const QString& ordner)
{
    const QString pfad = MitSchraegstrich(QDir::cleanPath(ordner));
    m_strPath = FromQString(pfad);
    ui_->id181->setText(pfad);
    ui_->id181->setCursorPosition(static_cast<int>(pfad.size()));
    GotoDlgCtrl(ui_->id181);
}

// Relative text counts from the folder in the list: with "/home/a" shown, "../b" gives "/home/b".
// Empty text means the shown folder itself.
QString CDirDialog::Absolut(const QString& text) const
{
    if (text.isEmpty()) return Ordner();
    return QDir::cleanPath(QDir::isAbsolutePath(text) ? text : Ordner() + u'/' + text);
}

void CDirDialog::GeheZu(const QString& text)
{
    QLineEdit* feld = ui_->id181;
    // The selection is read first, because OnFolderChange replaces the text and with it the
    // selection.
    const int anfang = feld->selectionStart();
    const int laenge = static_cast<int>(feld->selectedText().size());
    m_pDateien->setDirectory(Absolut(text));
    OnFolderChange(Ordner());
    const QString jetzt = feld->text();
    // If the field now shows something other than what was typed, as after a relative name, the
    // typed text and its selection come back. Empty text and text starting with a dot keep the
    // full path. m_strPath holds the full path in either case.
    if (jetzt.compare(text) != 0 && jetzt.compare(MitSchraegstrich(text)) != 0 && !text.isEmpty() && !text.startsWith(u'.')) {
        feld->setText(text);
        if (anfang >= 0) feld->setSelection(anfang, laenge);
    } else {
        feld->setCursorPosition(static_cast<int>(feld->text().size()));
    }
}

void CDirDialog::Meldung(const QString& text, const char* zusatz)
{
    CString meldung = FromQString(text);
    meldung += zusatz;
    AfxMessageBox(meldung, MB_OK);
    GotoDlgCtrl(ui_->id181);
}

// True only once the folder exists. A refusal or a failure puts the focus back into the field and
// returns false; letzteMeldung covers errors other than the two told apart below.
bool CDirDialog::Erzeuge(const QString& text, const char* letzteMeldung)
{
    CString frage = FromQString(text);
    frage += "\nThis folder does not exist.\n\nDo you want to create it?";
    if (AfxMessageBox(frage, MB_YESNO) != IDYES) {
        GotoDlgCtrl(ui_->id181);
        return false;
    }
    std::error_code ec;
    // Missing parent folders are created too. The error code is tested and not the return value,
    // which is also false when the folder was already there.
    std::filesystem::create_directories(std::filesystem::path(Absolut(text).toStdString()), ec);
    if (!ec) return true;
    if (ec == std::errc::read_only_file_system)
        AfxMessageBox("You cannot create this folder.\nThe medium may be write-protected.", MB_OK);
    else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        AfxMessageBox("You do not have permission\nto create this folder.", MB_OK);
    else
        AfxMessageBox(letzteMeldung, MB_OK);
    GotoDlgCtrl(ui_->id181);
    return false;
}

bool CDirDialog::OnOpen()
{
    QString text = ui_->id181->text();
    auto nimm = [&](const QString& ziel) {
        // The list and m_strPath must be on the target before the dialog ends, as m_strPath is the
        // result.
        GeheZu(ziel);
        EndDialog(IDOK);
        return true;
    };
    if (text.isEmpty() || text == u"/"_s) return nimm(text);
    if (text.size() > 1 && text.endsWith(u'/')) text.chop(1);
    const QFileInfo info(Absolut(text));
    if (info.isDir()) return nimm(text);
    if (info.exists()) {
        Meldung(text, "\nThis is a file not a directory.");
        return false;
    }
    if (Erzeuge(text, "You do not have permission\nto create this folder.")) return nimm(text);
    return false;
}

// Makes the same checks as OnOpen, but a good folder only moves the list.
void CDirDialog::OnEnter()
{
    QString text = ui_->id181->text();
    if (text != u"/"_s && text.endsWith(u'/')) text.chop(1);
    if (text.isEmpty() || text == u"/"_s) {
        GeheZu(text);
        return;
    }
    const QFileInfo info(Absolut(text));
    if (info.exists() && !info.isDir()) {
        Meldung(text, "\nThis is a file not a directory.");
        return;
    }
    if (!info.exists() && !Erzeuge(text, "You do not have permission or\notherwise cannot create this folder.")) return;
    GeheZu(text);
    QLineEdit* feld = ui_->id181;
    // With the slash in place the next name can be typed straight on.
    if (!feld->text().endsWith(u'/')) feld->setText(feld->text() + u'/');
    feld->setCursorPosition(static_cast<int>(feld->text().size()));
}

// Returns the missing rest of the last path part if exactly one folder fits. For "/home/an" with
// only "anna" beside it the result is "na"; with "anna" and "anton", or with nothing left to add,
// it is empty.
QString CDirDialog::Vervollstaendigung(const QString& text, const QString& basis)
{
    const qsizetype schnitt = text.lastIndexOf(u'/');
    const QString letzter = text.mid(schnitt + 1);
    // Straight after a slash there is nothing to match, and the pattern would fit the whole
    // folder.
    if (letzter.isEmpty()) return QString();
    QString ordner = schnitt < 0 ? basis : text.left(schnitt + 1);
    if (!QDir::isAbsolutePath(ordner)) ordner = basis + u'/' + ordner;
    QDir dir(ordner);
    // File names differ by case here: the typed case is kept and matched as it stands.
    const QFileInfoList treffer = dir.entryInfoList({letzter + u'*'}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::CaseSensitive);
    QString einziger;
    int ordnerZahl = 0;
    for (const QFileInfo& t : treffer) {
        // Files do not count. The second test compares literally, since a typed * or ? acts as a
        // wildcard in the pattern.
        if (!t.isDir() || !t.fileName().startsWith(letzter)) continue;
        ++ordnerZahl;
        einziger = t.fileName();
    }
    return ordnerZahl == 1 ? einziger.mid(letzter.size()) : QString();
}

void CDirDialog::OnTextEdited(bool loeschTaste)
{
    QLineEdit* feld = ui_->id181;
    const QString text = feld->text();
    if (text == u"/"_s) {
        GeheZu(text);
        return;
    }
    // Typing the closing slash of an existing folder takes the list there at once.
    if (text.endsWith(u'/') && QFileInfo(Absolut(text)).isDir()) {
        GeheZu(text);
        return;
    }
    // After a deletion the completion would put the removed characters straight back, and in the
    // middle of the text it would add to the wrong place.
    if (loeschTaste || feld->cursorPosition() != text.size()) return;
    const QString rest = Vervollstaendigung(text, Ordner());
    if (rest.isEmpty()) return;
    feld->setText(text + rest);
    // The added part is selected, so the next key overwrites it: "/home/an" becomes "/home/anna"
    // with "na" selected from position 8.
    feld->setSelection(static_cast<int>(text.size()), static_cast<int>(rest.size()));
}

#include "platform/ui/FileDialog.h"

#include "platform/UiServices.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

CFileDialog::Answer& answer()
{
    static CFileDialog::Answer instance;
    return instance;
}

} // namespace

void CFileDialog::SetAnswer(Answer function) { answer() = std::move(function); }

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExt, const char* fileName, UINT flags,
                         const char* filter, CWnd* parent)
    : open_(openFileDialog), defaultExt_(defaultExt ? defaultExt : ""), initial_(fileName ? fileName : ""),
      flags_(flags), filter_(filter ? filter : ""), parent_(parent)
{
}

QString CFileDialog::QtFilter(const CString& filter)
{
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        if (name.isEmpty()) break;
        QStringList patterns;
        for (QString pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == u"*.*"_s) pattern = u"*"_s;
            // A bare extension ("mdb", ".rtf") would match no file.
            else if (!pattern.contains(u'*') && !pattern.contains(u'?'))
                pattern = (pattern.startsWith(u'.') ? u"*"_s : u"*."_s) + pattern;
            patterns << pattern;
        }
        if (patterns.isEmpty()) continue;
        // Qt reads the patterns from the last parentheses of the label.
        const QString list = patterns.join(u' ');
        filters << (name.trimmed().endsWith(u'(' + list + u')') ? name.trimmed() : name.trimmed() + u" ("_s + list + u')');
    }
    return filters.join(u";;"_s);
}

int CFileDialog::DoModal()
{
    path_.Empty();
    if (answer()) {
        path_ = answer()(*this);
        return path_.IsEmpty() ? IDCANCEL : IDOK;
    }
    // In front of the window that opened it: a dialog that opens the file dialog holds the
    // main window, and the file dialog would open behind it.
    QWidget* parent = ModalerBesitzer();
    QString start = ToQString(initial_);
    // A pattern as the proposed name ("*.csv") is no file: the folder alone is the start.
    if (start.contains(u'*') || start.contains(u'?')) start = QFileInfo(start).path() == u"."_s ? QString() : QFileInfo(start).path();
    if (!m_initialDir.IsEmpty() && QFileInfo(start).isRelative()) start = ToQString(m_initialDir) + u'/' + start;
    QFileDialog dialog(parent, ToQString(m_title), start, QtFilter());
    dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!defaultExt_.IsEmpty()) dialog.setDefaultSuffix(ToQString(defaultExt_));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags_ & OFN_OVERWRITEPROMPT));
    // A name the program could not keep would open or write another file: the user chooses again.
    do {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
    } while (!PfadHaltbar(dialog.selectedFiles().front()));
    path_ = FromQString(dialog.selectedFiles().front());
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    return FromQString(QFileInfo(ToQString(path_)).fileName());
}

CString CFileDialog::GetFileExt() const
{
    return FromQString(QFileInfo(ToQString(path_)).suffix());
}

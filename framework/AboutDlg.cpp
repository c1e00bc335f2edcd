#include "framework/AboutDlg.h"

#include "platform/CString.h"
#include "platform/Number.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CString VersionsText(double version) { return CString(platform::FormatDouble("%.3f", version).c_str()); }

namespace {

int showVersion(QWidget* parent, const QString& title, const QString& label, double version)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* product = new QLabel(QGuiApplication::applicationDisplayName(), &dialog);
    product->setObjectName(u"10096"_s);
    QFont font = product->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    product->setFont(font);
    layout->addWidget(product);
    auto* form = new QFormLayout;
    auto* edit = new QLineEdit(ToQString(VersionsText(version)), &dialog);
    edit->setObjectName(u"10108"_s);
    edit->setReadOnly(true);
    form->addRow(label, edit);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

} // namespace

int CAboutDlg::DoModal() { return showVersion(parent_, u"Info"_s, u"Version"_s, m_fVersion); }

int CVersionsinfoDialog::DoModal()
{
    return showVersion(parent_, u"Versionsinfo"_s, u"Version d. Basis-Dll"_s, m_fVersion);
}

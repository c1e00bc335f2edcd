#include "app/PelvarAboutDlg.h"

#include "platform/Process.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

const char* const CPelvarAboutDlg::kWebAdresse = "https://www.rnq.example";
const char* const CPelvarAboutDlg::kMailAdresse = "support@rnq.example";

CString CPelvarAboutDlg::CreditsText()
{
    CString kostra;
    kostra.LoadString(IDS_KOSTRA_QUELLE);
    CString text = "Kalvena 2008||Regenwasserbewirtschaftung auf Grundstücken|Versickerung und Rückhaltung|nach DWA-A 138||"
                   "Entwicklung|RNQ|Musterstraße 1|12345 Musterstadt|Telefon 01234 567890|Fax 01234 567891|";
    text += kWebAdresse;
    text += "||Datengrundlagen|";
    text += kostra;
    text += "|";
    return text;
}

bool CPelvarAboutDlg::SchreibeMail()
{
    return platform::StartProcess({"xdg-email", "--subject", "Kalvena 2008", kMailAdresse}, false) == 0;
}

bool CPelvarAboutDlg::OeffneWebseite() { return platform::StartProcess({"xdg-open", kWebAdresse}, false) == 0; }

int CPelvarAboutDlg::DoModal()
{
    QDialog dialog(parent_);
    dialog.setWindowTitle(u"Info über Kalvena"_s);
    auto* layout = new QVBoxLayout(&dialog);

    // The credits scroll upwards through a black window and start again.
    auto* area = new QScrollArea(&dialog);
    area->setObjectName(u"19522"_s);
    area->setFixedSize(340, 300);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(u"QScrollArea, QLabel { background: black; }"_s);
    QStringList zeilen = ToQString(CreditsText()).split(u'|');
    QString html = u"<div style='color:white' align='center'>"_s + QString(u"<br>"_s).repeated(16);
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        html += (i == 0 ? u"<span style='color:#00ffff; font-size:16pt'><b>%1</b></span><br>"_s
                        : u"%1<br>"_s).arg(zeilen[i].toHtmlEscaped());
    html += QString(u"<br>"_s).repeated(16) + u"</div>"_s;
    auto* credits = new QLabel(html, area);
    credits->setObjectName(u"credits"_s);
    credits->setWordWrap(true);
    credits->setTextFormat(Qt::RichText);
    area->setWidget(credits);
    area->setWidgetResizable(true);
    layout->addWidget(area);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, area, [area] {
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + 1);
    });
    timer.start(40);

    auto* buttons = new QHBoxLayout;
    auto* mail = new QPushButton(u"&E-Mail an RNQ"_s, &dialog);
    mail->setObjectName(QString::number(IDC_EMAIL));
    auto* web = new QPushButton(ToQString(CString(kWebAdresse)), &dialog);
    web->setObjectName(QString::number(IDC_WEB));
    auto* close = new QPushButton(u"&Schließen"_s, &dialog);
    close->setObjectName(u"1"_s);
    close->setDefault(true);
    buttons->addWidget(mail);
    buttons->addWidget(web);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(mail, &QPushButton::clicked, &dialog, [] {
        if (!SchreibeMail()) AfxMessageBox(IDS_MAIL_FEHLER, MB_OK | MB_ICONEXCLAMATION);
    });
    QObject::connect(web, &QPushButton::clicked, &dialog, [] {
        if (!OeffneWebseite()) AfxMessageBox(11510, MB_OK | MB_ICONEXCLAMATION);
    });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

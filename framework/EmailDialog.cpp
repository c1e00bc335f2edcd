/*
 * Collects a message and hands it to the desktop's mail program, xdg-email. The dialog only
 * exchanges subject, recipient and text with its controls. CIMapi looks the program up when it is
 * built, gathers recipients and attachments, and keeps an error code when one of them is refused.
 * Send goes ahead only while no error is pending, turns the collected parts into an argument list
 * and judges the outcome by how the process ends or by its still running after the waiting time.
 */
#include "framework/EmailDialog.h"

#include "base/ui/DDX.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include "ui_EmailDialog.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returned by reference so that SetWartezeit can write the value Send reads; it holds for all
// messages of the process.
int& wartezeit()
{
    static int ms = 3000;
    return ms;
}

QString MailProgramm() { return QStandardPaths::findExecutable(u"xdg-email"_s); }

// An address that the mail program could read as one of its options is no address.
bool IstAdresse(const char* adresse) { return adresse && *adresse && *adresse != '-'; }

} // namespace

CEmailDialog::CEmailDialog(CWnd* parent) : CDialog(IDD_EMAIL, parent), ui_(std::make_unique<Ui::EmailDialog>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { OnCancel(); });
}

CEmailDialog::~CEmailDialog() = default;

void CEmailDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 10004, m_strBetreff);
    DDX_Text(pDX, 10104, m_strEmpfaenger);
    DDX_Text(pDX, 10028, m_strText);
}

CIMapi::CIMapi() : m_programm(MailProgramm())
{
    if (m_programm.isEmpty()) {
        AfxMessageBox(AFX_IDP_FAILED_MAPI_LOAD, MB_OK | MB_ICONEXCLAMATION);
        m_error = IMAPI_LOADFAILED;
    }
}

CIMapi::~CIMapi() = default;

bool CIMapi::HasEmail()
{
    // -1 means not asked yet. The answer is then kept, so a mail program installed later is
    // noticed only after a restart, although each new CIMapi searches afresh.
    static int antwort = -1;
    if (antwort < 0) antwort = MailProgramm().isEmpty() ? 0 : 1;
    return antwort == 1;
}

// Reading the error also lifts the block it puts on Send. A second call returns IMAPI_SUCCESS.
UINT CIMapi::Error()
{
    const UINT e = m_error;
    m_error = IMAPI_SUCCESS;
    return e;
}

bool CIMapi::To(const char* address)
{
    // A refused address is not stored, but its error makes Send fail even if other recipients were
    // accepted, until Error is called.
    if (!IstAdresse(address)) {
        m_error = IMAPI_FAILTO;
        return false;
    }
    m_recipients.push_back({1, address});
    return true;
}

bool CIMapi::Cc(const char* address)
{
    if (!IstAdresse(address)) {
        m_error = IMAPI_FAILCC;
        return false;
    }
    m_recipients.push_back({2, address});
    return true;
}

bool CIMapi::Attach(const char* path, const char* name)
{
    if (!path || !*path) {
        m_error = IMAPI_FAILATTACH;
        return false;
    }
    m_attachments.push_back({path, name ? name : ""});
    return true;
}

void CIMapi::SetWartezeit(int ms) { wartezeit() = ms; }

// Cc recipients go in as options, while To recipients stand bare at the end. To A, Cc B, subject S
// and text T give --utf8 --cc B --subject S --body T A.
QStringList CIMapi::Argumente() const
{
    QStringList args{u"--utf8"_s};
    for (const Empfaenger& e : m_recipients)
        if (e.klasse == 2) args << u"--cc"_s << ToQString(e.adresse);
    if (!m_strSubject.IsEmpty()) args << u"--subject"_s << ToQString(m_strSubject);
    if (!m_text.IsEmpty()) args << u"--body"_s << ToQString(m_text);
    for (const Anhang& a : m_attachments) args << u"--attach"_s << ToQString(a.pfad);
    for (const Empfaenger& e : m_recipients)
        if (e.klasse == 1) args << ToQString(e.adresse);
    return args;
}

bool CIMapi::Send(unsigned long)
{
    CWaitCursor warten;
    // One blank per attachment, each attachment at its blank.
    m_positions.clear();
    const int laenge = m_text.GetLength();
    for (size_t i = 0; i < m_attachments.size(); ++i) {
        m_text += " ";
        // With a text of 10 characters and two attachments the positions are 10 and 11, and the
        // text grows to 12. This has to happen before Argumente reads the text.
        m_positions.push_back(laenge + static_cast<int>(i));
    }
    bool gesendet = false;
    if (m_error == IMAPI_SUCCESS && !m_programm.isEmpty()) {
        // On the heap because the process may outlive this call: the first two branches delete it
        // here, the last leaves it to the finished signal.
        auto* prozess = new QProcess();
        prozess->setProgram(m_programm);
        prozess->setArguments(Argumente());
        prozess->start();
        if (!prozess->waitForStarted()) {
            delete prozess;
        } else if (prozess->waitForFinished(wartezeit())) {
            gesendet = prozess->exitStatus() == QProcess::NormalExit && prozess->exitCode() == 0;
            delete prozess;
        } else {
            // The mail program still has the message open: it was handed over.
            QObject::connect(prozess, &QProcess::finished, prozess, &QObject::deleteLater);
            gesendet = true;
        }
    }
    if (!gesendet) AfxMessageBox(AFX_IDP_FAILED_MAPI_SEND, MB_OK | MB_ICONEXCLAMATION);
    return gesendet;
}

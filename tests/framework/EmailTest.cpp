// Mail to the support: the dialog, and the hand-over to the desktop's mail program, tested
// with a stand-in xdg-email on PATH that records its arguments.
#include "framework/EmailDialog.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

// A folder of its own as the whole PATH: with a stand-in mail program or without one. The
// machine's folders stay off it, so that a desktop's own xdg-email is neither found nor started.
struct MailProgramm {
    // The process id keeps parallel test runs apart, and the counter gives two helpers that are
    // alive together separate folders, as in HasEmailAnswersFromItsFirstAnswer.
    fs::path dir = fs::temp_directory_path() / ("frameko-mail-" + std::to_string(getpid()) + "-" + std::to_string(zaehler++));
    // Read before the constructor body replaces PATH, because default member initializers run
    // first. Overlapping helpers are destroyed in reverse order, so each puts back the PATH it
    // found.
    QByteArray altPath = qgetenv("PATH");
    explicit MailProgramm(int exitCode = 0, bool vorhanden = true)
    {
        fs::create_directories(dir);
        if (vorhanden) {
            const fs::path skript = dir / "xdg-email";
            // The script needs only /bin/sh by its absolute path and shell built-ins, since PATH
            // offers nothing else. It writes one argument per line, so an argument with a line
            // break would read back as several. The temporary stream closes at the end of this
            // statement, which leaves the file complete before it is started.
            std::ofstream(skript) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "argumente.txt").string()
                                  << "\"\nexit " << exitCode << "\n";
            fs::permissions(skript, fs::perms::owner_all);
        }
        qputenv("PATH", QByteArray(dir.string().c_str()));
    }
    ~MailProgramm()
    {
        qputenv("PATH", altPath);
        std::error_code ec;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        fs::remove_all(dir, ec);
    }
    // An empty list also results when the script never ran, because the file does not exist then.
    QStringList Argumente() const
    {
        std::ifstream in(dir / "argumente.txt");
        QStringList zeilen;
        for (std::string zeile; std::getline(in, zeile);) zeilen << QString::fromStdString(zeile);
        return zeilen;
    }
    static inline int zaehler = 0;
};

// Counts over the whole life of the fake UI, so expected numbers add up across the blocks of one
// test.
int Boxen(const platform::FakeUiServices& ui, UINT id)
{
    int n = 0;
    for (const UiCall& c : ui.CallsOf(UiCall::Kind::MessageBox)) n += c.id == id;
    return n;
}

} // namespace

TEST(Email, SendStartsTheMailProgramWithTheModelFileAttached)
{
    ScopedFakeUi ui;
    MailProgramm mail;
    const std::string modell = (mail.dir / "Modell mit Leerzeichen.qxd").string();
    std::ofstream(modell) << "x";
    CIMapi mapi;
    EXPECT_EQ(mapi.Error(), 0u);
    ASSERT_TRUE(mapi.To("support@rnq.example"));
    ASSERT_TRUE(mapi.Cc("kopie@rnq.example"));
    ASSERT_TRUE(mapi.Attach(modell.c_str(), "Modell mit Leerzeichen.qxd"));
    ASSERT_TRUE(mapi.Attach("/tmp/zweite.csv"));
    mapi.Subject(" Version 3.761, Anfrage Tarvelo");
    // Shell characters in the text must arrive literally, which shows that no shell interprets the
    // arguments on the way.
    mapi.Text("Hallo; $(rm -rf ~) `x`");
    ASSERT_TRUE(mapi.Send(0));
    EXPECT_EQ(Boxen(ui, AFX_IDP_FAILED_MAPI_SEND), 0);

    // Two attachments: two blanks appended, at the old length and one after.
    const int laenge = static_cast<int>(std::string("Hallo; $(rm -rf ~) `x`").size());
    // The text has 22 characters, so the blanks stand at positions 22 and 23 and the length
    // becomes 24.
    EXPECT_EQ(mapi.GetText().GetLength(), laenge + 2);
    EXPECT_EQ(mapi.GetAttachPositions(), (std::vector<int>{laenge, laenge + 1}));

    const QStringList args = mail.Argumente();
    // The recipient comes last and without an option. The body carries the two appended blanks,
    // and the model's path stays one argument despite its own blanks.
    const QStringList erwartet{u"--utf8"_s, u"--cc"_s, u"kopie@rnq.example"_s, u"--subject"_s, u" Version 3.761, Anfrage Tarvelo"_s,
                               u"--body"_s, u"Hallo; $(rm -rf ~) `x`  "_s, u"--attach"_s, QString::fromStdString(modell),
                               u"--attach"_s, u"/tmp/zweite.csv"_s, u"support@rnq.example"_s};
    EXPECT_EQ(args, erwartet) << args.join(u'|').toStdString();
}

TEST(Email, AMissingOrFailingMailProgramIsReportedAsAFailure)
{
    ScopedFakeUi ui;
    {
        MailProgramm keins(0, false);
        // Queued before the object exists, because the constructor itself looks for the program
        // and shows the load message.
        ui.QueueMessageBoxAnswer(IDOK);
        CIMapi mapi;
        EXPECT_EQ(Boxen(ui, AFX_IDP_FAILED_MAPI_LOAD), 1);
        EXPECT_EQ(mapi.Error(), static_cast<UINT>(CIMapi::IMAPI_LOADFAILED));
        // Reading the error clears it, so the second call returns 0.
        EXPECT_EQ(mapi.Error(), 0u);
        mapi.To("support@rnq.example");
        ui.QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(mapi.Send(0));
        EXPECT_EQ(Boxen(ui, AFX_IDP_FAILED_MAPI_SEND), 1);
    }
    {
        // The mail program's own failure (no mail client configured).
        MailProgramm scheitert(3);
        CIMapi mapi;
        mapi.To("support@rnq.example");
        ui.QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(mapi.Send(0));
        // One message from the block above plus this one.
        EXPECT_EQ(Boxen(ui, AFX_IDP_FAILED_MAPI_SEND), 2);
        // Recorded arguments prove that the program was started and that its exit code caused the
        // failure.
        EXPECT_FALSE(scheitert.Argumente().isEmpty());
    }
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(Email, AnAddressThatLooksLikeAnOptionIsRefused)
{
    ScopedFakeUi ui;
    MailProgramm mail;
    CIMapi mapi;
    // With a leading dash the mail program would take the address for an option and, in this case,
    // attach a file.
    EXPECT_FALSE(mapi.To("--attach=/etc/passwd"));
    EXPECT_EQ(mapi.Error(), static_cast<UINT>(CIMapi::IMAPI_FAILTO));
    EXPECT_FALSE(mapi.Cc("-x"));
    EXPECT_EQ(mapi.Error(), static_cast<UINT>(CIMapi::IMAPI_FAILCC));
    EXPECT_FALSE(mapi.Attach(""));
    EXPECT_EQ(mapi.Error(), static_cast<UINT>(CIMapi::IMAPI_FAILATTACH));
    EXPECT_EQ(mapi.Error(), 0u);
    // Refused values leave nothing behind: the argument list holds just its fixed first entry.
    EXPECT_TRUE(mapi.Argumente() == QStringList{u"--utf8"_s});
}

TEST(Email, HasEmailAnswersFromItsFirstAnswer)
{
    MailProgramm zuerst;
    // An earlier call in the same process may already have settled the answer, so the test accepts
    // either value here.
    const bool erste = CIMapi::HasEmail();
    // Sets up the opposite of the first answer: a program is present exactly if that answer was
    // no. A fresh search would therefore give a different result.
    MailProgramm anders(0, !erste);
    EXPECT_EQ(CIMapi::HasEmail(), erste);
}

TEST(Email, DialogExchangesSubjectRecipientAndText)
{
    ScopedFakeUi ui;
    CEmailDialog dialog;
    dialog.m_strEmpfaenger = "support@rnq.example";
    dialog.m_strBetreff = " Version 3.761, Anfrage";
    dialog.InitDialog();
    auto* empfaenger = qobject_cast<QLineEdit*>(dialog.GetDlgItem(10104));
    ASSERT_NE(empfaenger, nullptr);
    EXPECT_TRUE(empfaenger->isReadOnly());
    EXPECT_EQ(dialog.GetDlgItemText(10104), CString("support@rnq.example"));
    auto* text = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(10028));
    ASSERT_NE(text, nullptr);
    // The control separates lines with \n, while the member receives \r\n after OnOK.
    text->setPlainText(u"Zeile eins\nZeile zwei"_s);
    dialog.SetDlgItemText(10004, "Frage zur Mulde");
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.Grab().save(dir + u"/email.png"_s));
    dialog.OnOK();
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(CString(dialog.m_strBetreff), CString("Frage zur Mulde"));
    EXPECT_EQ(CString(dialog.m_strText), CString("Zeile eins\r\nZeile zwei"));
}

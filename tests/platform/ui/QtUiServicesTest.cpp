/*
 * Drives the Qt user interface services through real message boxes, hint boxes, the clipboard, the
 * wait cursor and posted messages, and compares what Qt shows with what the caller gets back. A
 * modal call blocks its caller, so a test first sets up a WhenModalOpens script, whose timer fires
 * inside the box's own event loop, inspects the box and presses a button. The script hands its
 * findings back through captured locals, which the test checks after the call returns. Cursor,
 * clipboard, display name and message queue are shared by the whole process, so what one test
 * leaves there is seen by the next. A QApplication must exist before the tests run.
 */
#include "platform/ui/QtUiServices.h"

#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;
using namespace Qt::Literals::StringLiterals;

namespace {

// Acts on the first modal widget that opens, from inside its event loop; closes anything the
// action left open so that a wrong action fails the test instead of hanging it.
class WhenModalOpens {
public:
    // Must be constructed before the call that opens the box, because that call does not return
    // until the box is closed. The timer looks for a modal widget every 5 ms, and its connection
    // ends with timer_, so the captured `this` stays valid.
    explicit WhenModalOpens(std::function<void(QWidget*)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(5);
    }
    // Lets a test notice that no box opened at all; the expectations inside the action would then
    // never have run.
    bool Acted() const { return acted_; }

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (!acted_) {
            // Set before the action runs, so that a tick arriving from an event loop nested in the
            // action does not start it a second time.
            acted_ = true;
            // The five seconds count from the action, not from construction, so a box that is slow
            // to open loses none of its time.
            deadline_ = QDeadlineTimer(5000);
            act_(modal);
        } else if (deadline_.hasExpired()) {
            ADD_FAILURE() << "the modal widget stayed open";
            // done() ends a dialog's event loop directly, whereas close() goes through the close
            // event, which a dialog may turn down. The -1 is none of the answers the tests expect.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(-1);
            else modal->close();
        }
    }

    std::function<void(QWidget*)> act_;
    QTimer timer_;
    bool acted_ = false;
    QDeadlineTimer deadline_;
};

// One row of the style table: `style` goes into the request, `click` is the button the script
// presses, and the other fields are what the box must show and answer.
struct BoxCase {
    UINT style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton click;
    int answer;
};

TEST(QtUiServices, MessageBoxStylesGiveTheirButtonsAndAnswers)
{
    using B = QMessageBox;
    // In the second row MB_DEFBUTTON2 makes Cancel the default, yet the script clicks OK and
    // expects IDOK: the answer comes from the button pressed, not from the default.
    const BoxCase cases[] = {
        {MB_OK | MB_ICONSTOP, B::Ok, B::Ok, B::Ok, B::Critical, B::Ok, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, B::Ok | B::Cancel, B::Cancel, B::Cancel, B::Question, B::Ok, IDOK},
        {MB_OKCANCEL, B::Ok | B::Cancel, B::Ok, B::Cancel, B::NoIcon, B::Cancel, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION | MB_DEFBUTTON3, B::Abort | B::Retry | B::Ignore, B::Ignore, B::Abort,
         B::Warning, B::Retry, IDRETRY},
        {MB_ABORTRETRYIGNORE, B::Abort | B::Retry | B::Ignore, B::Abort, B::Abort, B::NoIcon, B::Ignore, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, B::Yes | B::No | B::Cancel, B::Yes, B::Cancel, B::Information, B::No, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, B::Yes | B::No | B::Cancel, B::Cancel, B::Cancel, B::NoIcon, B::Cancel, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, B::Yes | B::No, B::No, B::No, B::NoIcon, B::Yes, IDYES},
        // A default beyond the buttons falls back to the first.
        {MB_YESNO | MB_DEFBUTTON3, B::Yes | B::No, B::Yes, B::No, B::NoIcon, B::No, IDNO},
        {MB_RETRYCANCEL | MB_ICONHAND, B::Retry | B::Cancel, B::Retry, B::Cancel, B::Critical, B::Retry, IDRETRY},
        // A style this layer does not know is a plain OK box.
        {0x6, B::Ok, B::Ok, B::Ok, B::NoIcon, B::Ok, IDOK},
    };
    QtUiServices ui;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style);
        // A new script for each row, since one script acts on a single box.
        WhenModalOpens script([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // A failed ASSERT leaves just this lambda, not the test. The box then stays open until
            // the script's deadline closes it.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->standardButtons(), c.buttons);
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
            EXPECT_EQ(box->standardButton(box->escapeButton()), c.escapeButton);
            EXPECT_EQ(box->icon(), c.icon);
            box->button(c.click)->click();
        });
        MessageBoxRequest request;
        request.text = "Frage";
        request.style = c.style;
        EXPECT_EQ(ui.MessageBox(request), c.answer);
        EXPECT_TRUE(script.Acted());
    }
}

TEST(QtUiServices, EscapeAndClosingGiveTheAnswerThatChangesNothing)
{
    const std::pair<UINT, int> cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT}, {MB_RETRYCANCEL, IDCANCEL}};
    QtUiServices ui;
    for (auto [style, answer] : cases) {
        // Escape arrives as a key event and closing as a close event. These are separate paths
        // through the dialog, and both must end in the same answer.
        for (bool byKey : {true, false}) {
            SCOPED_TRACE(testing::Message() << "style " << style << (byKey ? " Escape" : " close"));
            WhenModalOpens script([byKey](QWidget* w) {
                if (byKey) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    // sendEvent delivers at once and does not take ownership, so the event may
                    // live on the stack.
                    QApplication::sendEvent(w, &escape);
                } else {
                    w->close();
                }
            });
            MessageBoxRequest request;
            request.text = "Abbrechen?";
            request.style = style;
            EXPECT_EQ(ui.MessageBox(request), answer);
        }
    }
}

TEST(QtUiServices, MessageBoxShowsTextAndCaptionAsTheyStandOnTheMainWindow)
{
    QtUiServices ui;
    // The calls below that name no services object, such as AfxMessageBox, reach `ui` through this
    // installation.
    ScopedUiServices installed(ui);
    CFakeWnd mainWnd;
    QWidget mainWidget;
    // Pairs the window the program knows with the widget Qt knows: AfxGetMainWnd must return the
    // first, and boxes must take the second as parent.
    ui.SetMainWindow(&mainWnd, &mainWidget);
    EXPECT_EQ(AfxGetMainWnd(), &mainWnd);

    QString text, title;
    QWidget* parent = nullptr;
    WhenModalOpens script([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        parent = box->parentWidget();
        box->button(QMessageBox::Yes)->click();
    });
    // Neither '&' nor markup is interpreted.
    EXPECT_EQ(mainWnd.MessageBox("Fl\xE4" "che <b>A&B</b> l\xF6schen?\nWirklich?", "Fl\xE4" "chen", MB_YESNO), IDYES);
    // The bytes E4 and F6 arrive as ä and ö, so narrow text is read in the Western code page and
    // not as UTF-8. The literal is split after E4 because the hex escape would otherwise take the
    // following "c" as a further digit.
    EXPECT_EQ(text, u"Fläche <b>A&B</b> löschen?\nWirklich?"_s);
    EXPECT_EQ(title, u"Flächen"_s);
    EXPECT_EQ(parent, &mainWidget);

    // Without a caption the box carries the program's name.
    QApplication::setApplicationDisplayName(u"Kalvena"_s);
    // The first script is still alive and ticking, but it has already acted; it would step in only
    // if a box were open after its own deadline.
    WhenModalOpens second([&](QWidget* w) {
        title = w->windowTitle();
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(AfxMessageBox("Fertig"), IDOK);
    EXPECT_TRUE(title.startsWith(u"Kalvena"_s)) << title.toStdString();
}

TEST(QtUiServices, ABoxTallerThanItsScreenScrollsItsTextAndKeepsItsButtonsOnTheScreen)
{
    QtUiServices ui;
    ScopedUiServices installed(ui);
    struct Fall {
        int zeilen;
        bool rollt;
    };
    // With the closing "Ende" these make 4 and 401 lines: the first must fit without a scroll
    // area, the second must get one.
    for (const Fall fall : {Fall{3, false}, Fall{400, true}}) {
        SCOPED_TRACE(fall.zeilen);
        std::string text;
        for (int i = 1; i <= fall.zeilen; ++i)
            text += "Zeile " + std::to_string(i) + ": eine Anlage, die nicht angepasst wurde, und warum nicht.\n";
        text += "Ende";
        QRect box, frei, knopf;
        bool rollt = false, letzteZeile = false;
        QString gezeigt;
        WhenModalOpens script([&](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(b, nullptr);
            gezeigt = b->text();
            // Measured while the box is on the screen. The frame geometry includes the title bar
            // and border, so the later check covers the whole window and not just its contents.
            box = b->frameGeometry();
            frei = b->screen()->availableGeometry();
            QPushButton* ok = qobject_cast<QPushButton*>(b->button(QMessageBox::Ok));
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(ok->isVisible());
            // A child's position is relative to its parent, so it is mapped to global coordinates
            // before it is compared with the screen.
            knopf = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            if (auto* rolle = b->findChild<QScrollArea*>()) {
                rollt = true;
                rolle->verticalScrollBar()->setValue(rolle->verticalScrollBar()->maximum());
                // qt_msgbox_label is the object name QMessageBox gives its own text label. If it
                // is not found, letzteZeile stays false and the tall case fails.
                auto* label = b->findChild<QLabel*>(u"qt_msgbox_label"_s);
                // Shifted by the scroll value, the viewport rectangle marks the part of the
                // content on view. At the end of the scroll range the label's lower edge may pass
                // it by one pixel at most.
                const QRect sichtbar = rolle->viewport()->rect().translated(0, rolle->verticalScrollBar()->value());
                letzteZeile = label && label->geometry().bottom() <= sichtbar.bottom() + 1;
            }
            ok->click();
        });
        EXPECT_EQ(AfxMessageBox(text.c_str()), IDOK);
        EXPECT_TRUE(script.Acted());
        // The text is plain ASCII, so reading it as UTF-8 here gives the same string as the code
        // page does.
        EXPECT_EQ(gezeigt, QString::fromStdString(text)) << "the whole text";
        EXPECT_TRUE(frei.contains(box)) << box.height() << " px high on " << frei.height();
        EXPECT_TRUE(frei.contains(knopf));
        EXPECT_EQ(rollt, fall.rollt);
        if (fall.rollt) {
            EXPECT_TRUE(letzteZeile);
        }
    }
}

TEST(QtUiServices, WaitCursorNestsAndGivesWayToBoxes)
{
    // Qt keeps override cursors on a stack, so one left over from an earlier test would upset the
    // checks for null below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    QtUiServices ui;
    ScopedUiServices installed(ui);
    {
        CWaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            CWaitCursor inner;
            // A shape no check expects, so a script that never ran cannot pass for an arrow.
            Qt::CursorShape during = Qt::BlankCursor;
            WhenModalOpens script([&](QWidget* w) {
                during = QApplication::overrideCursor()->shape();
                qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
            });
            AfxMessageBox("Hinweis");
            EXPECT_EQ(during, Qt::ArrowCursor);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The inner object has ended, but the outer one still waits, so the cursor must not go
        // back yet.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An End without a Begin leaves a cursor set elsewhere alone.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    ui.EndWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Takes the cross off again; otherwise the last check of this test would find it.
    QApplication::restoreOverrideCursor();

    // Services that go while the cursor waits put it back.
    {
        // Two Begins without an End: the destructor must undo both, whatever number of override
        // cursors they put on the stack.
        QtUiServices other;
        other.BeginWaitCursor();
        other.BeginWaitCursor();
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtUiServices, HintBoxShowsTheCallersTextsAndReturnsTheCheckBox)
{
    QtUiServices ui;
    HintBoxRequest request;
    request.templateId = 9601;
    request.text = "Planungshinweis: Zweiten Rohrstrang hinzuf\xFCgen ?";
    // The style decides the answers and the texts only label the buttons: "&Ja" still answers IDOK
    // and "&Nein" IDCANCEL.
    request.style = MB_OKCANCEL;
    request.caption = "Planungshinweis";
    request.checkText = "Planungshinweise nicht mehr anzeigen";
    request.okText = "&Ja";
    request.cancelText = "&Nein";

    struct Case {
        const char16_t* press;
        bool tick;
        int answer;
    };
    // The same request is shown twice. The tick made in the first round must not carry over, so
    // the second box has to start unticked as well.
    for (const Case& c : {Case{u"&Ja", true, IDOK}, Case{u"&Nein", false, IDCANCEL}}) {
        QString text, checkText, title;
        QStringList buttons;
        bool checkedAtStart = true;
        WhenModalOpens script([&](QWidget* w) {
            title = w->windowTitle();
            // The label and the check box are found by object name, so the names hintText and
            // dontShowAgain must stay as they are in the dialog.
            text = w->findChild<QLabel*>(u"hintText"_s)->text();
            auto* check = w->findChild<QCheckBox*>(u"dontShowAgain"_s);
            ASSERT_NE(check, nullptr);
            checkText = check->text();
            checkedAtStart = check->isChecked();
            if (c.tick) check->click();
            QPushButton* press = nullptr;
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                buttons << b->text();
                if (b->text() == QStringView(c.press)) press = b;
            }
            ASSERT_NE(press, nullptr);
            press->click();
        });
        HintBoxResult r = ui.HintBox(request);
        EXPECT_EQ(title, u"Planungshinweis"_s);
        EXPECT_EQ(text, u"Planungshinweis: Zweiten Rohrstrang hinzufügen ?"_s);
        EXPECT_EQ(checkText, u"Planungshinweise nicht mehr anzeigen"_s);
        EXPECT_FALSE(checkedAtStart);
        // Sorted because the order of the buttons in the dialog is not part of what is tested.
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({u"&Ja"_s, u"&Nein"_s}));
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_EQ(r.dontShowAgain, c.tick);
    }
}

TEST(QtUiServices, OneButtonHintBoxAnswersOkHoweverItIsClosed)
{
    QtUiServices ui;
    HintBoxRequest request;
    request.templateId = 9600;
    request.text = "Der Kf-Wert der Rigole ist wahrscheinlich zu gering";
    // Asks for a box that opens already ticked; closing it with Escape must still return the flag
    // as true.
    request.dontShowAgain = true;
    request.checkText = "Planungshinweise nicht mehr anzeigen";

    int buttons = 0;
    bool checked = false;
    WhenModalOpens script([&](QWidget* w) {
        buttons = static_cast<int>(w->findChildren<QPushButton*>().size());
        checked = w->findChild<QCheckBox*>()->isChecked();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &escape);
    });
    HintBoxResult r = ui.HintBox(request);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(checked);
    // Escape gives IDOK here, since there is no second button whose answer it could take.
    EXPECT_EQ(r.answer, IDOK);
    EXPECT_TRUE(r.dontShowAgain);

    // Without a check box text there is no check box, and the caller's flag comes back unchanged.
    request.checkText.Empty();
    request.dontShowAgain = false;
    bool hasCheck = true;
    WhenModalOpens second([&](QWidget* w) {
        hasCheck = w->findChild<QCheckBox*>() != nullptr;
        w->findChild<QPushButton*>()->click();
    });
    r = ui.HintBox(request);
    EXPECT_FALSE(hasCheck);
    EXPECT_EQ(r.answer, IDOK);
    EXPECT_FALSE(r.dontShowAgain);
}

TEST(QtUiServices, ClipboardCarriesTextAndNamedFormats)
{
    EXPECT_EQ(ClipboardMimeType("Csv"), u"application/x-kalvena-csv"_s);
    // Letters are lowered, and a space or slash becomes an underscore with its two hex digits:
    // 0x20 gives _20 and 0x2F gives _2f.
    EXPECT_EQ(ClipboardMimeType("My Format/1"), u"application/x-kalvena-my_20format_2f1"_s);

    QtUiServices ui;
    ScopedUiServices installed(ui);
    // Holds a byte above 7F and CR LF line ends, so a conversion of the code page or of the line
    // ends would show up as a difference.
    const std::string csv = "Fl\xE4" "che;A\r\n1;2,5\r\n";
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
    // two code pages apart.
    ASSERT_TRUE(ui.SetClipboard({{kClipboardText, "Gr\xFC\xDF" "e \x80"}, {"Csv", csv}}));

    // Other programs see Unicode text and the raw bytes under the MIME type.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The clipboard owns this object, so the pointer must not be used once the contents are set
    // again.
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), u"Grüße €"_s);
    EXPECT_EQ(mime->data(u"application/x-kalvena-csv"_s), QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));

    CString text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, "Gr\xFC\xDF" "e \x80");
    std::string data;
    ASSERT_TRUE(ui.GetClipboard("Csv", data));
    EXPECT_EQ(data, csv);
    EXPECT_FALSE(ui.GetClipboard("Rtf", data));

    // Setting replaces everything that was there.
    ASSERT_TRUE(ui.SetClipboard({{"Csv", "x"}}));
    EXPECT_FALSE(GetClipboardText(text));
    // `text` still held the earlier string, so a failed read must empty it.
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_TRUE(ui.GetClipboard("Csv", data));
    EXPECT_EQ(data, "x");

    // Text another program put there arrives in the code page, unknown characters as '?'.
    QGuiApplication::clipboard()->setText(u"5 m³ ≈ 5000 l"_s);
    ASSERT_TRUE(GetClipboardText(text));
    // The superscript three has a place in the code page, B3; the "almost equal" sign has none and
    // becomes '?'.
    EXPECT_EQ(text, "5 m\xB3 ? 5000 l");
    // Text set from outside replaces the named formats too.
    EXPECT_FALSE(ui.GetClipboard("Csv", data));
}

// Runs the event loop until `done` or a second has passed.
bool RunEventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(1000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met in the last round before the deadline
    // still counts.
    return done();
}

TEST(QtUiServices, PostedMessagesAreDeliveredByTheEventLoop)
{
    QtUiServices ui;
    ScopedUiServices installed(ui);
    CFakeWnd target;
    int reposts = 0;
    target.onMessage = [&](const CFakeWnd::Message& m) {
        // A handler that posts again gets its message in a later round.
        if (m.message == WM_USER + 1 && reposts++ == 0) target.PostMessage(WM_USER + 2, 7, 8);
    };
    auto gone = std::make_unique<CFakeWnd>();

    ASSERT_TRUE(target.PostMessage(WM_USER + 1, 1, 2));
    ASSERT_TRUE(gone->PostMessage(WM_USER + 1));
    // Posting by handle must join the same queue, in order, as posting through the window object.
    ASSERT_TRUE(::PostMessage(target.GetSafeHwnd(), WM_USER + 3, 3, -4));
    // This window goes while its message is still waiting. The message must be dropped, not
    // delivered to a window that no longer exists.
    gone.reset();
    EXPECT_TRUE(target.Messages().empty()) << "posting delivers nothing at once";

    ASSERT_TRUE(RunEventsUntil([&] { return target.Messages().size() == 3; }));
    const auto& got = target.Messages();
    EXPECT_EQ(got[0].message, WM_USER + 1);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[0].lParam, 2);
    EXPECT_EQ(got[1].message, WM_USER + 3);
    EXPECT_EQ(got[1].lParam, -4);
    // Posted while the first message was being handled, so it lines up behind WM_USER + 3, which
    // was already waiting.
    EXPECT_EQ(got[2].message, WM_USER + 2);
    // Zero shows that the destroyed window's message has left the queue as well.
    EXPECT_EQ(PostedMessageCount(), 0);
    // A further round must bring nothing new, which would reveal a message delivered twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(target.Messages().size(), 3u);
}

TEST(QtUiServices, MessagesPostedBeforeTheServicesCameAreDelivered)
{
    CFakeWnd target;
    {
        ScopedFakeUi fake; // whoever ran before the Qt services did not dispatch
        ASSERT_TRUE(target.PostMessage(WM_USER + 5));
    }
    // The message outlives the services it was posted under, so the queue does not belong to them.
    ASSERT_EQ(PostedMessageCount(), 1);
    // Nothing is posted after this point, so the new services must see to the waiting message
    // themselves instead of relying on the next post to start delivery.
    QtUiServices ui;
    ScopedUiServices installed(ui);
    ASSERT_TRUE(RunEventsUntil([&] { return target.Messages().size() == 1; }));
    EXPECT_EQ(target.Messages()[0].message, WM_USER + 5);
}

} // namespace

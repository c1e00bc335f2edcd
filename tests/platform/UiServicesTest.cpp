#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

TEST(UiServicesFake, MessageBoxIsRecordedAndGetsTheQueuedAnswer)
{
    ScopedFakeUi ui;
    ui.QueueMessageBoxAnswer(IDNO, "löschen");
    ui.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(AfxMessageBox("Objekt löschen?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Fertig"), IDOK);

    auto boxes = ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Objekt l\xF6schen?"); // code page 1252
    EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[1].style, MB_OK);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(UiServicesFake, BoxesThatTheTestDidNotScriptFailClearly)
{
    ScopedFakeUi ui;
    try {
        AfxMessageBox("Datei fehlt", MB_OK | MB_ICONSTOP);
        FAIL() << "no exception";
    } catch (const FakeUiError& e) {
        EXPECT_NE(std::string(e.what()).find("Datei fehlt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no answer queued"), std::string::npos) << e.what();
    }
    ASSERT_EQ(ui.Failures().size(), 1u);

    // An answer the box has no button for, and a text that is not the one expected.
    ui.QueueMessageBoxAnswer(IDYES);
    EXPECT_THROW(AfxMessageBox("Weiter?", MB_OKCANCEL), FakeUiError);
    ui.QueueMessageBoxAnswer(IDOK, "Speichern");
    EXPECT_THROW(AfxMessageBox("Laden?", MB_OKCANCEL), FakeUiError);
    EXPECT_THROW(ShowHintBox({}), FakeUiError);
    EXPECT_EQ(ui.Failures().size(), 4u);
}

TEST(UiServicesFake, HintBoxReturnsAnswerAndCheckState)
{
    ScopedFakeUi ui;
    ui.QueueHintBoxAnswer(IDCANCEL, true);
    HintBoxRequest request;
    request.templateId = 9601;
    request.text = "Mulde zu flach";
    request.style = MB_OKCANCEL;
    request.dontShowAgain = false;
    HintBoxResult r = ShowHintBox(request);
    EXPECT_EQ(r.answer, IDCANCEL);
    EXPECT_TRUE(r.dontShowAgain);
    auto hints = ui.CallsOf(UiCall::Kind::HintBox);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].id, 9601u);
    EXPECT_EQ(hints[0].text, "Mulde zu flach");
    EXPECT_FALSE(hints[0].dontShowAgain);
}

TEST(UiServicesFake, InstallersNestAndRestore)
{
    EXPECT_EQ(GetUiServices(), nullptr);
    {
        ScopedFakeUi outer;
        {
            FakeUiServices inner;
            ScopedUiServices install(inner);
            EXPECT_EQ(GetUiServices(), &inner);
        }
        EXPECT_EQ(GetUiServices(), &outer);
        EXPECT_EQ(AfxGetMainWnd(), &outer.FakeMainWnd());
    }
    EXPECT_EQ(GetUiServices(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST(UiServicesDefault, WithoutServicesBoxesGetTheCautiousAnswer)
{
    ASSERT_EQ(GetUiServices(), nullptr);
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, IDNO},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxMessageBox("test", c.style), c.answer) << c.style;
        EXPECT_TRUE(IsAnswerOf(c.style, c.answer)) << c.style;
    }
    HintBoxRequest hint;
    hint.style = MB_OKCANCEL;
    hint.dontShowAgain = true;
    HintBoxResult r = ShowHintBox(hint);
    EXPECT_EQ(r.answer, IDCANCEL);
    EXPECT_TRUE(r.dontShowAgain);
    CString text;
    EXPECT_FALSE(SetClipboardText("x"));
    EXPECT_FALSE(GetClipboardText(text));
    CWaitCursor wait; // harmless without services
}

TEST(UiServicesWindow, SentMessagesArriveAtOnceWithTheirParameters)
{
    CFakeWnd wnd;
    wnd.SetResult(WM_USER + 100, 5);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 100, 6023, 42), 5);
    EXPECT_EQ(SendMessage(wnd.GetSafeHwnd(), WM_USER + 10, 100, -1), 0);
    ASSERT_EQ(wnd.Messages().size(), 2u);
    EXPECT_EQ(wnd.Messages()[0].message, WM_USER + 100);
    EXPECT_EQ(wnd.Messages()[0].wParam, 6023u);
    EXPECT_EQ(wnd.Messages()[0].lParam, 42);
    EXPECT_EQ(wnd.MessagesOf(WM_USER + 10).at(0).lParam, -1);
    EXPECT_EQ(WM_USER, 0x400u);
}

TEST(UiServicesWindow, PostedMessagesWaitForDispatchAndSkipDeadWindows)
{
    ScopedFakeUi ui;
    CFakeWnd alive;
    auto doomed = std::make_unique<CFakeWnd>();
    HWND doomedHandle = doomed->GetSafeHwnd();
    EXPECT_TRUE(alive.PostMessage(WM_USER + 110, 1, 2));
    EXPECT_TRUE(PostMessage(doomedHandle, WM_USER + 110, 3, 4));
    EXPECT_TRUE(alive.Messages().empty());
    doomed.reset();
    EXPECT_FALSE(IsWindow(doomedHandle));
    EXPECT_FALSE(PostMessage(doomedHandle, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(doomedHandle, WM_USER, 0, 0), 0);

    auto posts = ui.CallsOf(UiCall::Kind::PostMessage);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].window, alive.GetSafeHwnd());
    EXPECT_EQ(posts[0].message, WM_USER + 110);
    EXPECT_EQ(posts[1].wParam, 3u);

    EXPECT_EQ(DispatchPostedMessages(), 1);
    EXPECT_EQ(PostedMessageCount(), 0);
    ASSERT_EQ(alive.Messages().size(), 1u);
    EXPECT_EQ(alive.Messages()[0].lParam, 2);

    // A message posted while dispatching waits for the next round.
    alive.onMessage = [&](const CFakeWnd::Message& m) {
        if (m.wParam == 1) alive.PostMessage(WM_USER + 1, 2, 0);
    };
    alive.PostMessage(WM_USER + 1, 1, 0);
    EXPECT_EQ(DispatchPostedMessages(), 1);
    EXPECT_EQ(DispatchPostedMessages(), 1);
    EXPECT_EQ(alive.MessagesOf(WM_USER + 1).size(), 2u);
}

TEST(UiServicesFake, StringIdBoxesCarryTheIdAndOwner)
{
    ScopedFakeUi ui;
    ui.QueueMessageBoxAnswer(IDOK);
    ui.QueueMessageBoxAnswer(IDCANCEL);
    AfxMessageBox(987654u, MB_OK); // an id no table has: empty text, the id is kept
    CFakeWnd owner;
    EXPECT_EQ(owner.MessageBox("Text", "Titel", MB_OKCANCEL), IDCANCEL);
    auto boxes = ui.CallsOf(UiCall::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].id, 987654u);
    EXPECT_EQ(boxes[1].owner, &owner);
    EXPECT_EQ(boxes[1].caption, "Titel");
}

TEST(UiServicesFake, WaitCursorAndClipboard)
{
    ScopedFakeUi ui;
    {
        CWaitCursor a;
        CWaitCursor b;
        EXPECT_EQ(ui.WaitCursorDepth(), 2);
        b.Restore();
        EXPECT_EQ(ui.WaitCursorDepth(), 2);
    }
    EXPECT_EQ(ui.WaitCursorDepth(), 0);

    ASSERT_TRUE(ui.SetClipboard({{kClipboardText, "a;b\r\n"}, {"Csv", std::string("1;2\0x", 5)}}));
    CString text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, "a;b\r\n");
    std::string csv;
    ASSERT_TRUE(ui.GetClipboard("Csv", csv));
    EXPECT_EQ(csv, std::string("1;2\0x", 5));
    EXPECT_FALSE(ui.GetClipboard("Bitmap", csv));
    EXPECT_TRUE(SetClipboardText("neu"));
    EXPECT_FALSE(ui.GetClipboard("Csv", csv)); // setting replaces every format
    ui.SetClipboardAvailable(false);
    EXPECT_FALSE(SetClipboardText("x"));
}

} // namespace

#pragma once
// Scripted user interface for tests: records every call and answers boxes from queues the
// test fills. A box with no answer queued, an answer the box has no button for, or a text
// that does not match the expected one throws FakeUiError (and is kept in Failures(), in
// case the code under test swallows the exception).
#include "platform/UiServices.h"

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class FakeUiError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A window that records the messages it receives and answers them with set results.
class CFakeWnd : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    const std::vector<Message>& Messages() const { return messages_; }
    // The messages with the given number, in order.
    std::vector<Message> MessagesOf(UINT message) const;
    void ClearMessages() { messages_.clear(); }
    // What SendMessage of that number returns (0 unless set).
    void SetResult(UINT message, LRESULT result) { results_[message] = result; }
    // Called for each message after it is recorded (for reentrancy tests and the like).
    std::function<void(const Message&)> onMessage;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Message> messages_;
    std::map<UINT, LRESULT> results_;
};

struct UiCall {
    enum class Kind { MessageBox, HintBox, BeginWaitCursor, EndWaitCursor, SetClipboard, GetClipboard, PostMessage };
    explicit UiCall(Kind k) : kind(k) {}
    Kind kind;
    CString text;           // message and hint boxes
    std::string textUtf8;   // a message box's text as shown, where it differs from `text`
    CString caption;
    UINT style = 0;
    UINT id = 0;            // string id of a message box; template id of a hint box
    CWnd* owner = nullptr;
    int answer = 0;         // what the box answered
    bool dontShowAgain = false; // hint box: the check box as it opened
    HWND window = nullptr;  // posted messages
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::vector<ClipboardItem> clipboard; // set, or the one format asked for
};

class FakeUiServices : public UiServices {
public:
    FakeUiServices();
    ~FakeUiServices() override;

    // The next message box answers `answer`; with expectedText (code page 1252, as literals
    // are compiled), its text must contain it.
    void QueueMessageBoxAnswer(int answer, std::string expectedText = {});
    // The next hint box answers `answer` and leaves its check box at dontShowAgain.
    void QueueHintBoxAnswer(int answer, bool dontShowAgain, std::string expectedText = {});
    int PendingAnswers() const { return static_cast<int>(boxAnswers_.size() + hintAnswers_.size()); }

    const std::vector<UiCall>& Calls() const { return calls_; }
    std::vector<UiCall> CallsOf(UiCall::Kind kind) const;
    void ClearCalls() { calls_.clear(); }
    const std::vector<std::string>& Failures() const { return failures_; }

    // The fake's own main window unless another was set.
    CFakeWnd& FakeMainWnd() { return mainWnd_; }
    void SetMainWindow(CWnd* wnd) { main_ = wnd; }
    int WaitCursorDepth() const { return waitDepth_; }
    // false makes the clipboard unavailable.
    void SetClipboardAvailable(bool available) { clipboardAvailable_ = available; }

    int MessageBox(const MessageBoxRequest& request) override;
    HintBoxResult HintBox(const HintBoxRequest& request) override;
    CWnd* MainWindow() override { return main_; }
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool SetClipboard(const std::vector<ClipboardItem>& items) override;
    bool GetClipboard(const std::string& format, std::string& data) override;
    void MessagePosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Answer {
        int answer;
        bool dontShowAgain;
        std::string expectedText;
    };
    [[noreturn]] void fail(std::string message);

    std::deque<Answer> boxAnswers_;
    std::deque<Answer> hintAnswers_;
    std::vector<UiCall> calls_;
    std::vector<std::string> failures_;
    CFakeWnd mainWnd_;
    CWnd* main_;
    int waitDepth_ = 0;
    bool clipboardAvailable_ = true;
    std::vector<ClipboardItem> clipboard_;
};

// A fake that is installed for its lifetime.
class ScopedFakeUi : public FakeUiServices {
public:
    ScopedFakeUi() : previous_(SetUiServices(this)) {}
    ~ScopedFakeUi() override { SetUiServices(previous_); }

private:
    UiServices* previous_;
};

} // namespace platform

#include "platform/FakeUiServices.h"

#include <algorithm>

namespace platform {

namespace {

std::string quoted(const CString& text)
{
    return "\"" + text.ToUtf8() + "\"";
}

} // namespace

std::vector<CFakeWnd::Message> CFakeWnd::MessagesOf(UINT message) const
{
    std::vector<Message> out;
    std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(out),
                 [message](const Message& m) { return m.message == message; });
    return out;
}

LRESULT CFakeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    messages_.push_back({message, wParam, lParam});
    if (onMessage) onMessage(messages_.back());
    auto it = results_.find(message);
    return it == results_.end() ? 0 : it->second;
}

FakeUiServices::FakeUiServices() : main_(&mainWnd_) {}

FakeUiServices::~FakeUiServices() = default;

void FakeUiServices::QueueMessageBoxAnswer(int answer, std::string expectedText)
{
    boxAnswers_.push_back({answer, false, std::move(expectedText)});
}

void FakeUiServices::QueueHintBoxAnswer(int answer, bool dontShowAgain, std::string expectedText)
{
    hintAnswers_.push_back({answer, dontShowAgain, std::move(expectedText)});
}

std::vector<UiCall> FakeUiServices::CallsOf(UiCall::Kind kind) const
{
    std::vector<UiCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [kind](const UiCall& c) { return c.kind == kind; });
    return out;
}

void FakeUiServices::fail(std::string message)
{
    failures_.push_back(message);
    throw FakeUiError(message);
}

int FakeUiServices::MessageBox(const MessageBoxRequest& request)
{
    UiCall call{UiCall::Kind::MessageBox};
    call.text = request.text;
    call.textUtf8 = request.textUtf8;
    call.caption = request.caption;
    call.style = request.style;
    call.id = request.stringId;
    call.owner = request.owner;
    calls_.push_back(call);
    if (boxAnswers_.empty()) fail("unexpected message box " + quoted(request.text) + ": no answer queued");
    Answer a = boxAnswers_.front();
    boxAnswers_.pop_front();
    if (!a.expectedText.empty() && request.text.str().find(a.expectedText) == std::string::npos)
        fail("message box " + quoted(request.text) + " does not contain " + quoted(CString(a.expectedText)));
    if (!IsAnswerOf(request.style, a.answer))
        fail("message box " + quoted(request.text) + " has no button for answer " + std::to_string(a.answer));
    calls_.back().answer = a.answer;
    return a.answer;
}

HintBoxResult FakeUiServices::HintBox(const HintBoxRequest& request)
{
    UiCall call{UiCall::Kind::HintBox};
    call.text = request.text;
    call.caption = request.caption;
    call.style = request.style;
    call.id = request.templateId;
    call.owner = request.owner;
    call.dontShowAgain = request.dontShowAgain;
    calls_.push_back(call);
    if (hintAnswers_.empty()) fail("unexpected hint box " + quoted(request.text) + ": no answer queued");
    Answer a = hintAnswers_.front();
    hintAnswers_.pop_front();
    if (!a.expectedText.empty() && request.text.str().find(a.expectedText) == std::string::npos)
        fail("hint box " + quoted(request.text) + " does not contain " + quoted(CString(a.expectedText)));
    if (!IsAnswerOf(request.style, a.answer))
        fail("hint box " + quoted(request.text) + " has no button for answer " + std::to_string(a.answer));
    calls_.back().answer = a.answer;
    return {a.answer, a.dontShowAgain};
}

void FakeUiServices::BeginWaitCursor()
{
    calls_.push_back(UiCall(UiCall::Kind::BeginWaitCursor));
    ++waitDepth_;
}

void FakeUiServices::EndWaitCursor()
{
    calls_.push_back(UiCall(UiCall::Kind::EndWaitCursor));
    if (waitDepth_ == 0) fail("wait cursor ended more often than begun");
    --waitDepth_;
}

bool FakeUiServices::SetClipboard(const std::vector<ClipboardItem>& items)
{
    UiCall call{UiCall::Kind::SetClipboard};
    call.clipboard = items;
    calls_.push_back(call);
    if (!clipboardAvailable_) return false;
    clipboard_ = items;
    return true;
}

bool FakeUiServices::GetClipboard(const std::string& format, std::string& data)
{
    UiCall call{UiCall::Kind::GetClipboard};
    call.clipboard.push_back({format, {}});
    calls_.push_back(call);
    data.clear();
    if (!clipboardAvailable_) return false;
    for (const auto& item : clipboard_)
        if (item.format == format) {
            data = item.data;
            return true;
        }
    return false;
}

void FakeUiServices::MessagePosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UiCall call{UiCall::Kind::PostMessage};
    call.window = hWnd;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    calls_.push_back(call);
}

} // namespace platform

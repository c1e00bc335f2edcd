#include "platform/UiServices.h"

#include <iostream>

namespace platform {

namespace {

UiServices*& installed()
{
    static UiServices* services = nullptr;
    return services;
}

} // namespace

UiServices* GetUiServices()
{
    return installed();
}

UiServices* SetUiServices(UiServices* services)
{
    UiServices* previous = installed();
    installed() = services;
    return previous;
}

int CautiousAnswer(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

bool IsAnswerOf(UINT style, int answer)
{
    switch (style & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    default: return false;
    }
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    if (UiServices* ui = GetUiServices()) return ui->MessageBox(request);
    int answer = CautiousAnswer(request.style);
    std::cerr << "Message box (no user interface, answer " << answer << "): "
              << (request.textUtf8.empty() ? request.text.ToUtf8() : request.textUtf8) << '\n';
    return answer;
}

HintBoxResult ShowHintBox(const HintBoxRequest& request)
{
    if (UiServices* ui = GetUiServices()) return ui->HintBox(request);
    HintBoxResult result;
    result.answer = CautiousAnswer(request.style);
    result.dontShowAgain = request.dontShowAgain;
    std::cerr << "Hint box (no user interface, answer " << result.answer << "): " << request.text.ToUtf8() << '\n';
    return result;
}

bool SetClipboardText(const CString& text)
{
    UiServices* ui = GetUiServices();
    return ui && ui->SetClipboard({{kClipboardText, text.str()}});
}

bool GetClipboardText(CString& text)
{
    text.Empty();
    UiServices* ui = GetUiServices();
    std::string data;
    if (!ui || !ui->GetClipboard(kClipboardText, data)) return false;
    text = CString(std::move(data));
    return true;
}

} // namespace platform

int AfxMessageBox(const char* text, UINT type, UINT)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.style = type;
    return platform::ShowMessageBox(request);
}

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    platform::MessageBoxRequest request;
    if (!request.text.LoadString(stringId)) std::cerr << "Message box: string " << stringId << " not found\n";
    request.style = type;
    request.stringId = stringId;
    return platform::ShowMessageBox(request);
}

CWnd* AfxGetMainWnd()
{
    platform::UiServices* ui = platform::GetUiServices();
    return ui ? ui->MainWindow() : nullptr;
}

CWaitCursor::CWaitCursor() : ui_(platform::GetUiServices())
{
    if (ui_) ui_->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    if (ui_) ui_->EndWaitCursor();
}

void CWaitCursor::Restore()
{
    if (ui_) {
        ui_->EndWaitCursor();
        ui_->BeginWaitCursor();
    }
}

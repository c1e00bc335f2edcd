#pragma once
// What model and base code need of the user interface: message boxes, the planning-hint
// box, the main window, the wait cursor and the clipboard. The program installs a Qt
// implementation at start-up; tests install the scripted fake (FakeUiServices.h).
// With nothing installed, boxes are written to stderr and get the cautious answer.
#include "platform/CString.h"
#include "platform/Wnd.h"

#include <string>
#include <vector>

// Buttons, icons and default button of a message box, and its answers.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

namespace platform {

struct MessageBoxRequest {
    CString text;
    CString caption;      // empty: the program's name
    UINT style = MB_OK;
    UINT stringId = 0;    // string-table id the text came from, 0 for none
    CWnd* owner = nullptr;
    // The text as the box shows it, in UTF-8, where it names characters that code page 1252
    // lacks; empty: `text`.
    std::string textUtf8;
};

// The planning-hint box: a text, a "don't show again" check box, and either an OK button
// (style MB_OK) or two buttons answering IDOK and IDCANCEL (style MB_OKCANCEL). The caller's
// dialog template supplies the caption, the check box's and the buttons' texts and the icon.
struct HintBoxRequest {
    UINT templateId = 0;
    CString text;
    UINT textId = 0;
    UINT style = MB_OK;
    bool dontShowAgain = false; // state of the check box when the box opens
    CWnd* owner = nullptr;
    CString caption;            // empty: the program's name
    CString checkText;          // empty: no check box
    CString okText;             // empty: the toolkit's own "OK" and "Cancel"
    CString cancelText;
    UINT iconId = 0;            // resource image beside the text; 0 or missing: the information icon
};

struct HintBoxResult {
    int answer = IDOK;
    bool dontShowAgain = false;
};

// A clipboard format by name ("Text" is code-page-1252 text) with its bytes.
inline constexpr const char* kClipboardText = "Text";
struct ClipboardItem {
    std::string format;
    std::string data;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // Modal; returns one of the ID... answers of the style's buttons.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    virtual HintBoxResult HintBox(const HintBoxRequest& request) = 0;

    virtual CWnd* MainWindow() = 0;

    // Nested: the cursor is back when every Begin has had its End.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Replaces the whole clipboard with the items; false when the clipboard is not available.
    virtual bool SetClipboard(const std::vector<ClipboardItem>& items) = 0;
    // False when the clipboard holds nothing of that format.
    virtual bool GetClipboard(const std::string& format, std::string& data) = 0;

    // A message was queued for a window (Wnd.h); the event loop should dispatch soon.
    virtual void MessagePosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The installed services, or nullptr. SetUiServices returns the previous ones.
UiServices* GetUiServices();
UiServices* SetUiServices(UiServices* services);

// Installs services for the lifetime of the object and puts the previous ones back.
class ScopedUiServices {
public:
    explicit ScopedUiServices(UiServices& services) : previous_(SetUiServices(&services)) {}
    ~ScopedUiServices() { SetUiServices(previous_); }
    ScopedUiServices(const ScopedUiServices&) = delete;
    ScopedUiServices& operator=(const ScopedUiServices&) = delete;

private:
    UiServices* previous_;
};

// The answer a box gets when nobody can be asked: the one that changes nothing
// (IDOK for MB_OK, IDNO for MB_YESNO, IDABORT for MB_ABORTRETRYIGNORE, otherwise IDCANCEL).
int CautiousAnswer(UINT style);
// Whether answer is one of the buttons of style.
bool IsAnswerOf(UINT style, int answer);

int ShowMessageBox(const MessageBoxRequest& request);
HintBoxResult ShowHintBox(const HintBoxRequest& request);

bool SetClipboardText(const CString& text);
bool GetClipboardText(CString& text);

} // namespace platform

// The class library's calls, through the installed services.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
CWnd* AfxGetMainWnd();

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows it again after a box that may have reset it.
    void Restore();

private:
    platform::UiServices* ui_; // the services that saw the Begin get the End
};

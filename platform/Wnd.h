#pragma once
// Windows as message targets. A CWnd receives numbered messages with two parameters:
// sent ones at once through WindowProc, posted ones later when the queue is dispatched
// (the program's event loop does it; tests call DispatchPostedMessages). A window's handle
// stays safe to use after the window is gone: messages to it are dropped.
#include "platform/CString.h"

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct HWND__;
using HWND = HWND__*;

inline constexpr UINT WM_USER = 0x0400;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The live window of a handle; nullptr when it is gone or never was.
    static CWnd* FromHandle(HWND hWnd);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // A message box owned by this window, through the installed UI services.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    const HWND m_hWnd;

protected:
    // Handles a message; the base answers 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    friend LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM);
};

bool IsWindow(HWND hWnd);
// Synchronous; 0 when the window is gone.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message; false when the window is gone.
bool PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

namespace platform {

// Delivers the messages posted so far (not those posted while delivering); returns how many
// reached a live window.
int DispatchPostedMessages();
// Messages waiting in the queue.
int PostedMessageCount();

} // namespace platform

#include "platform/Wnd.h"

#include "platform/UiServices.h"

#include <deque>
#include <unordered_map>

namespace {

struct Posted {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Handles are serial numbers, never reused, so a stale handle cannot reach a new window.
struct WindowTable {
    std::uintptr_t next = 1;
    std::unordered_map<HWND, CWnd*> live;
    std::deque<Posted> queue;
};

WindowTable& table()
{
    static WindowTable t;
    return t;
}

HWND newHandle()
{
    return reinterpret_cast<HWND>(table().next++);
}

} // namespace

CWnd::CWnd() : m_hWnd(newHandle())
{
    table().live[m_hWnd] = this;
}

CWnd::~CWnd()
{
    table().live.erase(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    auto& live = table().live;
    auto it = live.find(hWnd);
    return it == live.end() ? nullptr : it->second;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.style = type;
    request.owner = this;
    return platform::ShowMessageBox(request);
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

bool IsWindow(HWND hWnd)
{
    return CWnd::FromHandle(hWnd) != nullptr;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->WindowProc(message, wParam, lParam) : 0;
}

bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hWnd)) return false;
    table().queue.push_back({hWnd, message, wParam, lParam});
    if (platform::UiServices* ui = platform::GetUiServices()) ui->MessagePosted(hWnd, message, wParam, lParam);
    return true;
}

namespace platform {

int DispatchPostedMessages()
{
    auto& queue = table().queue;
    size_t count = queue.size();
    int delivered = 0;
    for (size_t i = 0; i < count && !queue.empty(); ++i) {
        Posted p = queue.front();
        queue.pop_front();
        if (CWnd* w = CWnd::FromHandle(p.hWnd)) {
            ::SendMessage(w->GetSafeHwnd(), p.message, p.wParam, p.lParam);
            ++delivered;
        }
    }
    return delivered;
}

int PostedMessageCount()
{
    return static_cast<int>(table().queue.size());
}

} // namespace platform

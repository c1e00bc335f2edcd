#pragma once
// A user interface that answers every box with its first button (yes, OK) and keeps the
// texts: for runs through the exchanges, which show their completion and, on a refusal,
// the reason.
#include "platform/UiServices.h"

#include <string>
#include <vector>

class JedeAntwortUi : public platform::UiServices {
public:
    JedeAntwortUi() : vorher_(platform::SetUiServices(this)) {}
    ~JedeAntwortUi() override { platform::SetUiServices(vorher_); }
    JedeAntwortUi(const JedeAntwortUi&) = delete;
    JedeAntwortUi& operator=(const JedeAntwortUi&) = delete;

    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        texte.push_back(r.text.str());
        const UINT knoepfe = r.style & 0x0F;
        return knoepfe == MB_YESNO || knoepfe == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest&) override { return {IDOK, false}; }
    CWnd* MainWindow() override { return nullptr; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool SetClipboard(const std::vector<platform::ClipboardItem>&) override { return false; }
    bool GetClipboard(const std::string&, std::string&) override { return false; }
    void MessagePosted(HWND, UINT, WPARAM, LPARAM) override {}

    // The texts other than the exchanges' notes of completion.
    std::vector<std::string> Fehler() const
    {
        std::vector<std::string> f;
        for (const std::string& t : texte)
            if (t.find("abgeschlossen") == std::string::npos)
                f.push_back(t);
        return f;
    }

    std::vector<std::string> texte;

private:
    platform::UiServices* vorher_;
};

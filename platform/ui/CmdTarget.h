#pragma once
// Commands by id: a menu item, a toolbar button or an accelerator sends its command id along
// a route of command targets (active view, document, frame, application); the first target
// with a handler for the id takes it. Update handlers say whether a command is enabled,
// checked or what its text is; they run before a menu opens and when the program is idle.
#include "platform/CString.h"

#include <functional>
#include <vector>
#include <optional>

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true) { enabled_ = on; }
    virtual void SetCheck(int check = 1) { checked_ = check; }
    virtual void SetText(const char* text) { text_ = CString(text); }

    std::optional<bool> Enabled() const { return enabled_; }
    std::optional<int> Checked() const { return checked_; }
    const std::optional<CString>& Text() const { return text_; }

    const UINT m_nID;

private:
    std::optional<bool> enabled_;
    std::optional<int> checked_;
    std::optional<CString> text_;
};

class CCmdTarget {
public:
    using Handler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CCmdUI*)>;

    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // With a CCmdUI: runs the update handler of the id (true when there is one). Without:
    // runs the command handler (true when there is one). Derived targets route further.
    virtual bool OnCmdMsg(UINT id, CCmdUI* cmdUI);

    bool HasCommandHandler(UINT id) const;

protected:
    // The message map: a handler for one id or for the range first..last. Where entries
    // overlap, the one registered last answers: a derived class's constructor registers after
    // its base's, so its entries come first, as in a derived message map.
    void OnCommand(UINT id, std::function<void()> handler);
    void OnCommandRange(UINT first, UINT last, Handler handler);
    void OnUpdateCommand(UINT id, UpdateHandler handler);
    void OnUpdateCommandRange(UINT first, UINT last, UpdateHandler handler);

private:
    struct Range {
        UINT first;
        UINT last;
        Handler handler;
    };
    struct UpdateRange {
        UINT first;
        UINT last;
        UpdateHandler handler;
    };
    std::vector<Range> commands_;        // in the order registered
    std::vector<UpdateRange> updates_;   // in the order registered
};

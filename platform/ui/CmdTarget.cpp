/*
 * Keeps a target's handlers in two lists, one for commands and one for updates, and runs the entry
 * that matches an id. Registering appends; OnCmdMsg picks the list by whether it was given a
 * CCmdUI.
 */
#include "platform/ui/CmdTarget.h"

namespace {

template <class Entries>
auto findRange(const Entries& entries, UINT id) -> const typename Entries::value_type*
{
    // Both ends of a range count. With 100..200 registered first and 150..150 after it, 150 stops
    // at the later entry and 151 goes on to the earlier one.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->first <= id && id <= it->last) return &*it;
    return nullptr;
}

} // namespace

bool CCmdTarget::OnCmdMsg(UINT id, CCmdUI* cmdUI)
{
    if (cmdUI) {
        const auto* update = findRange(updates_, id);
        if (!update) return false;
        update->handler(cmdUI);
        return true;
    }
    const auto* command = findRange(commands_, id);
    if (!command) return false;
    command->handler(id);
    return true;
}

bool CCmdTarget::HasCommandHandler(UINT id) const
{
    return findRange(commands_, id) != nullptr;
}

void CCmdTarget::OnCommand(UINT id, std::function<void()> handler)
{
    commands_.push_back(Range{id, id, [h = std::move(handler)](UINT) { h(); }});
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, Handler handler)
{
    commands_.push_back(Range{first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommand(UINT id, UpdateHandler handler)
{
    updates_.push_back(UpdateRange{id, id, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandRange(UINT first, UINT last, UpdateHandler handler)
{
    updates_.push_back(UpdateRange{first, last, std::move(handler)});
}

#include "platform/ui/CmdTarget.h"

namespace {

template <class Map>
auto findRange(const Map& map, UINT id) -> const typename Map::mapped_type*
{
    auto it = map.upper_bound(id);
    if (it == map.begin()) return nullptr;
    --it;
    return id <= it->second.last ? &it->second : nullptr;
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
    commands_[id] = Range{id, [h = std::move(handler)](UINT) { h(); }};
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, Handler handler)
{
    commands_[first] = Range{last, std::move(handler)};
}

void CCmdTarget::OnUpdateCommand(UINT id, UpdateHandler handler)
{
    updates_[id] = UpdateRange{id, std::move(handler)};
}

void CCmdTarget::OnUpdateCommandRange(UINT first, UINT last, UpdateHandler handler)
{
    updates_[first] = UpdateRange{last, std::move(handler)};
}

#include "platform/ui/UiResources.h"

#include <map>

namespace platform {

namespace {

std::map<UINT, MenuResource>& menus()
{
    static std::map<UINT, MenuResource> registry;
    return registry;
}

std::map<UINT, ToolbarResource>& toolbars()
{
    static std::map<UINT, ToolbarResource> registry;
    return registry;
}

} // namespace

void RegisterMenu(UINT id, MenuResource menu) { menus()[id] = std::move(menu); }

void RegisterToolbar(UINT id, ToolbarResource toolbar) { toolbars()[id] = std::move(toolbar); }

const MenuResource* FindMenu(UINT id)
{
    auto it = menus().find(id);
    return it == menus().end() ? nullptr : &it->second;
}

const ToolbarResource* FindToolbar(UINT id)
{
    auto it = toolbars().find(id);
    return it == toolbars().end() ? nullptr : &it->second;
}

} // namespace platform

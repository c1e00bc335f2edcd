#pragma once
// Menus and toolbars as resources by id, beside the string tables and images: a library or
// the program registers its menus and toolbars when it is loaded, and frames and popup menus
// load them by id. Texts are code page 1252; "&" marks the mnemonic and "\t" starts the
// shown shortcut ("&Neu\tStrg+N").
#include "platform/CString.h"

#include <vector>

// Command ids of the class library that the system's menus and handlers use.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_FILE_MRU_LAST = 57631;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_HELP_FINDER = 57667;
inline constexpr UINT ID_CONTEXT_HELP = 57669;
inline constexpr UINT ID_HELP = 57670;
inline constexpr UINT ID_DEFAULT_HELP = 57671;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
inline constexpr UINT ID_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;
inline constexpr UINT AFX_IDW_STATUS_BAR = 59393;
inline constexpr UINT AFX_IDW_MENUBAR = 59398;
inline constexpr UINT AFX_IDW_TOOLBAR = 59392;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

namespace platform {

struct MenuItemResource {
    UINT id = 0;                              // 0 with no text and no items: a separator
    CString text;
    std::vector<MenuItemResource> items;      // a popup's items
    bool grayed = false;

    bool IsSeparator() const { return id == 0 && text.IsEmpty() && items.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

struct MenuResource {
    std::vector<MenuItemResource> items;      // the top level: popups of a menu bar
};

struct ToolbarResource {
    std::vector<UINT> buttons;                // command ids; ID_SEPARATOR between groups
    int imageWidth = 16;
    int imageHeight = 15;
};

// Registering an id again replaces the resource.
void RegisterMenu(UINT id, MenuResource menu);
void RegisterToolbar(UINT id, ToolbarResource toolbar);
// Nullptr when no menu or toolbar of that id is registered.
const MenuResource* FindMenu(UINT id);
const ToolbarResource* FindToolbar(UINT id);

// A separator for the menu tables.
inline MenuItemResource MenuSeparator() { return MenuItemResource{}; }

} // namespace platform

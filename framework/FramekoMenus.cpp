// Menus and toolbars of the framework.
#include "framework/MainFrameBasis.h"
#include "platform/ui/UiResources.h"

namespace {

struct Registration {
    Registration()
    {
        using platform::MenuItemResource;
        platform::RegisterToolbar(IDR_ANSICHT_TOOLBAR, {{ID_ANSICHT_BOX, ID_SEPARATOR, 11709, ID_ANSICHT_TABELLE_OPTIONEN,
                                                          ID_ANSICHT_TABELLE_KOPIEREN},
                                                         16, 15});
        platform::RegisterMenu(IDR_ANSICHT_MENU, {{MenuItemResource{ID_ANSICHT_TABELLE_OPTIONEN, "&Optionen...", {}, false},
                                                   MenuItemResource{ID_ANSICHT_TABELLE_KOPIEREN, "Tabelle &kopieren", {}, false},
                                                   MenuItemResource{11787, "Tabelle &einfügen", {}, false}}});
        platform::RegisterMenu(11218, {{MenuItemResource{ID_VIEW_CUSTOMIZE, "&Anpassen...", {}, false}}});
    }
};

const Registration registration;

} // namespace

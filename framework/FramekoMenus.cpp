// Menus and toolbars of the framework.
#include "framework/MainFrameBasis.h"
#include "platform/ui/UiResources.h"

namespace {

// The constructor does the whole work: it hands the toolbar and the menus to the platform under
// their ids, where platform::FindMenu looks the menus up later. The context menus each hold one
// popup at the top level with the real items inside it, so code that reads only the top level gets
// the heading and not the commands.
struct Registration {
    Registration()
    {
        using platform::MenuItemResource;
        platform::RegisterToolbar(IDR_ANSICHT_TOOLBAR, {{ID_ANSICHT_BOX, ID_SEPARATOR, 11709, ID_ANSICHT_TABELLE_OPTIONEN,
                                                          ID_ANSICHT_TABELLE_KOPIEREN},
                                                         16, 15});
        // Unlike the context menus below, this one has its commands at the top level, without a
        // popup around them.
        platform::RegisterMenu(IDR_ANSICHT_MENU, {{MenuItemResource{ID_ANSICHT_TABELLE_OPTIONEN, "&Optionen...", {}, false},
                                                   MenuItemResource{ID_ANSICHT_TABELLE_KOPIEREN, "Tabelle &kopieren", {}, false},
                                                   MenuItemResource{11787, "Tabelle &einfügen", {}, false}}});
        auto item = [](UINT id, const char* text) { return MenuItemResource{id, text, {}, false}; };
        auto popup = [](const char* text, std::vector<MenuItemResource> items) {
            return MenuItemResource{0, text, std::move(items), false};
        };
        // A default item stands for a separator; CMyMenu::Anhaengen makes one from an item without
        // text.
        auto sep = [] { return MenuItemResource{}; };
        // Kept in a variable because the element menu of the tree (11210) and menu 11213 of the
        // table both take a copy.
        const MenuItemResource exportieren =
            popup("E&xportieren", {item(11790, "Binär-Format (*.qxe)"), item(11791, "Text-Format (*.csv)")});
        // Context menus of the tree by item kind.
        platform::RegisterMenu(11209, {{popup("Eigenschaften", {item(11717, "Eigenschaften")})}});
        platform::RegisterMenu(11210, {{popup("Elemente", {item(11720, "&Neu hinzufügen"), item(11719, "&Löschen"),
                                                           item(11718, "&Duplizieren"), sep(),
                                                           item(11717, "&Eigenschaften"), sep(), exportieren,
                                                           item(11792, "&Importieren...")})}});
        // A group takes elements from a file too, also while it has none to open the element menu on.
        platform::RegisterMenu(11211, {{popup("Gruppen", {item(11726, "&Neu hinzufügen"), sep(),
                                                          item(11792, "&Importieren...")})}});
        // The same label stands for different commands: "Neu hinzufügen" is 11720 here and in the
        // element menu, 11726 for groups and 11724 in menu 11217.
        platform::RegisterMenu(11216, {{popup("Massentitel", {item(11720, "&Neu hinzufügen"), sep(),
                                                              item(11717, "&Eigenschaften")})}});
        platform::RegisterMenu(11217, {{popup("Elemente", {item(11724, "&Neu hinzufügen")})}});
        // Context menus of the table; the view part 11215 goes in front of their separator.
        platform::RegisterMenu(11212, {{popup("List", {sep(), item(11717, "&Eigenschaften")})}});
        platform::RegisterMenu(11213, {{popup("List", {sep(), item(11720, "&Neu hinzufügen"), item(11719, "&Löschen"),
                                                       item(11718, "&Duplizieren"), sep(),
                                                       item(11717, "&Eigenschaften"), exportieren})}});
        platform::RegisterMenu(11214, {{popup("List", {sep(), item(11720, "&Neu hinzufügen")})}});
        platform::RegisterMenu(11215, {{popup("&Ansicht", {item(11737, "Tabelle &Kopieren"), item(11787, "Tabelle &einfügen"),
                                                           item(11754, "Tabelle &Sortieren"), sep(),
                                                           item(11745, "&Optionen")})}});
        // The bars' context menu.
        platform::RegisterMenu(IDR_LEISTEN_MENU, {{popup("Leisten", {item(ID_VIEW_CUSTOMIZE, "&Anpassen...")})}});
    }
};

// Constructed during static initialization, which is what runs the registrations. The language
// does not fix the order between source files, so static objects elsewhere cannot count on finding
// these menus.
const Registration registration;

} // namespace

// The program's menu and toolbars.
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarTreeView.h"
#include "platform/ui/UiResources.h"

namespace {

using platform::MenuItemResource;
using platform::MenuSeparator;

// Builds a leaf entry: its list of children stays empty and the last value is false. A caller that
// needs a grayed entry sets that flag on the returned copy, as the constructor below does.
MenuItemResource item(UINT id, const char* text) { return MenuItemResource{id, text, {}, false}; }
// A submenu carries 0 instead of a command number, so it only holds its children and has no
// command of its own.
MenuItemResource popup(const char* text, std::vector<MenuItemResource> items)
{
    // The list arrives by value, so moving it hands over the nested entries without copying the
    // subtree once more.
    return MenuItemResource{0, text, std::move(items), false};
}

// The four new-entry commands of the bill, built afresh on each call. The main menu and the
// context menus of titles and records all take them from here, so an entry added here shows up in
// all three.
std::vector<MenuItemResource> massenNeu()
{
    return {item(ID_MASSEN_NEU_TITEL, "&Titel"), item(ID_MASSEN_NEU_POSITION, "&Position"),
            item(ID_MASSEN_NEU_SCHACHT, "&Schacht"), item(ID_MASSEN_NEU_FORMTEIL, "&Formteil")};
}

// Does its work in the constructor, so that creating one object registers the menus and toolbars.
struct Registration {
    Registration()
    {
        // Kept in a variable because item() returns entries that are not grayed. The flag has to
        // be set before the menu list below is built, since the list takes a copy.
        MenuItemResource letzte = item(ID_FILE_MRU_FILE1, "Letzte Datei");
        letzte.grayed = true;
        // Grayed in the main menu only: the context menus below build their own entry for 11717,
        // which stays enabled.
        MenuItemResource eigenschaften = item(11717, "&Eigenschaften");
        eigenschaften.grayed = true;
        // Commands written as plain numbers must match the constants and toolbars that use them:
        // 19720 and 19716 are ID_DATEI_IMPORT_CSV and ID_DATEI_EXPORT_CSV of the document, and
        // 19715 is also a toolbar button.
        platform::RegisterMenu(
            IDR_MAINFRAME,
            {{popup("&Datei", {item(ID_FILE_NEW, "&Neu\tStrg+N"), item(ID_FILE_OPEN, "Ö&ffnen...\tStrg+O"),
                               item(ID_FILE_SAVE, "S&peichern\tStrg+S"), item(ID_FILE_SAVE_AS, "Speichern &unter..."),
                               MenuSeparator(), popup("&Import", {item(19720, "&CSV-Format...")}),
                               popup("&Exportieren", {item(19716, "CSV-Format..."), item(44030, "MS Access"), MenuSeparator(),
                                                      item(19718, "&Massenermittlung im CSV-Format..."),
                                                      item(19719, "Massenermittlung im &GAEB-Format...")}),
                               MenuSeparator(), item(44028, "Be&richt erstellen..."),
                               item(11712, "RTF-Berich&t erstellen..."), MenuSeparator(), letzte,
                               MenuSeparator(), item(ID_APP_EXIT, "&Beenden")}),
              popup("&Ansicht", {item(ID_VIEW_STATUS_BAR, "S&tatusleiste"), item(ID_VIEW_CUSTOMIZE, "&Anpassen...")}),
              popup("&Projekt", {item(19724, "StepByStep-Dialog starten..."), MenuSeparator(),
                                 item(11758, "&Firmendaten..."), item(11759, "&Projektdaten..."), MenuSeparator(),
                                 item(19723, "&Massenermittlung neu berechnen..."), MenuSeparator(),
                                 item(11760, "&Optionen...")}),
              popup("&Systemelemente",
                    {item(11715, "Wasserbilanz unbebaut"),
                     popup("&Neu hinzufügen",
                           {item(19702, "befestigte Flächen"), item(19701, "durchlässige Flächen"), MenuSeparator(),
                            item(19704, "&Fläche"), MenuSeparator(), item(19714, "Zisterne"),
                            item(19705, "Flächenversickerung"), item(19713, "Schachtversickerung"), item(19708, "Mulde"),
                            item(19709, "Mulden-Rigolen-Element"), item(19712, "(Rohr-)Rigole"),
                            item(19706, "Sorvan-Element"), MenuSeparator(), item(19731, "&Gründach"),
                            item(19728, "Kanalisation"), item(19730, "Grabe&n"), item(19727, "Bodenfilter"),
                            item(19729, "Regenrückhalte&becken"), item(19732, "Regenklärbecken"),
                            item(19726, "&Regenüberlaufbecken"), MenuSeparator(),
                            popup("&Massenermittlung", massenNeu())}),
                     item(11719, "&Löschen"), item(11718, "&Duplizieren"), item(11792, "&Importieren..."),
                     MenuSeparator(), eigenschaften,
                     MenuSeparator(), item(19715, "Alle Systemelemente neu di&mensionieren...")}),
              popup("&Hilfe", {item(ID_HELP_FINDER, "&Hilfethemen"), MenuSeparator(),
                               item(ID_APP_ABOUT_PELVAR, "Inf&o über Kalvena..."),
                               item(ID_APP_ABOUT_KALVE, "Info über &Kalve..."),
                               item(ID_APP_ABOUT_VERSION, "&Versionsinfo...")})}});

        // The bill's context menus in the tree.
        platform::RegisterMenu(IDR_POPUP_MASSEN_GRUPPE, {{popup("Massenermittlung", {item(ID_MASSEN_NEU_TITEL, "Neuer &Titel")})}});
        // A title offers new entries and its properties; deleting and duplicating are offered in
        // this tree only by the record's menu below.
        platform::RegisterMenu(IDR_POPUP_MASSEN_TITEL,
                               {{popup("Massentitel", {popup("&Neu hinzufügen", massenNeu()), MenuSeparator(),
                                                       item(11717, "&Eigenschaften")})}});
        platform::RegisterMenu(IDR_POPUP_MASSEN_SATZ,
                               {{popup("Massenposition", {popup("&Neu hinzufügen", massenNeu()), item(11719, "&Löschen"),
                                                          item(11718, "&Duplizieren"), MenuSeparator(),
                                                          item(11717, "&Eigenschaften")})}});
        // ID_SEPARATOR sets the groups apart. The numbers repeat main menu commands: 44028 and
        // 11712 create the reports, 19715 dimensions all elements again.
        platform::RegisterToolbar(IDR_MAINFRAME,
                                  {{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, 44028, 11712, ID_SEPARATOR,
                                    19715, ID_SEPARATOR, ID_CONTEXT_HELP},
                                   16, 16});
        // After 11715 the buttons follow the order of the main menu's submenu for new elements,
        // from 19702 to 19726, without the bill's entries. A new element kind needs its number in
        // both places.
        platform::RegisterToolbar(IDR_NEUE_ELEMENTE,
                                  {{11715, ID_SEPARATOR, 19702, 19701, 19704, ID_SEPARATOR, 19714, 19705, 19713, 19708,
                                    19709, 19712, 19706, ID_SEPARATOR, 19731, 19728, 19730, 19727, 19729, 19732, 19726},
                                   16, 15});
        // Duplicate, delete and properties, with the same numbers as in the record's context menu.
        platform::RegisterToolbar(IDR_BEARBEITEN, {{11718, 11719, 11717}, 16, 15});
    }
};

// Nothing refers to this object; it exists for its constructor, which runs during static
// initialization, before main. The registration must therefore not rely on globals of other source
// files that are themselves set up dynamically, because the order between files is not fixed.
const Registration registration;

} // namespace

/*
 * Finds the icon for a command, an element code or a chooser bitmap. BefehlsSymbol first looks the
 * command up in kBefehle; a hit gives an element code, which ElementSymbol turns into a bitmap id
 * through CDocumentBasis::BildTabelle and then into a drawn picture. Commands outside that table
 * get a standard icon of the Qt style, or a null icon when the switch has no case for them.
 */
#include "app/Symbole.h"

#include "framework/DocumentBasis.h"
#include "platform/ui/SvgIcons.h"

#include <QApplication>
#include <QStyle>

namespace {

// Commands that add or show an element of a code.
const std::pair<UINT, int> kBefehle[] = {
    {11715, 98},  {19702, 109}, {19701, 110}, {19704, 122}, {19714, 133}, {19705, 135},
    {19713, 136}, {19708, 128}, {19709, 131}, {19712, 129}, {19706, 130}, {19731, 134},
    {19728, 141}, {19730, 153}, {19727, 139}, {19729, 138}, {19732, 140}, {19726, 143},
};

} // namespace

QIcon ElementSymbol(int code)
{
    for (const auto& [index, id] : CDocumentBasis::BildTabelle())
        if (index == code) return platform::SvgIcon(id);
    return {};
}

QIcon WahlSymbol(UINT bitmapId) { return platform::SvgIcon(bitmapId); }

QIcon BefehlsSymbol(UINT command)
{
    for (const auto& [befehl, code] : kBefehle) {
        // A hit is final: 11715 becomes ElementSymbol(98), and even a null icon from there does
        // not go on to the switch.
        if (befehl == command) return ElementSymbol(code);
    }
    QStyle* style = QApplication::style();
    switch (command) {
    case 44028: return style->standardIcon(QStyle::SP_FileDialogDetailedView); // report
    case 11712: return style->standardIcon(QStyle::SP_FileIcon);              // RTF report
    case 19715: return style->standardIcon(QStyle::SP_BrowserReload);         // design all facilities
    case 11718: return style->standardIcon(QStyle::SP_FileLinkIcon);          // duplicate
    case 11719: return style->standardIcon(QStyle::SP_TrashIcon);             // delete
    case 11717: return style->standardIcon(QStyle::SP_FileDialogInfoView);    // properties
    case 11701: return style->standardIcon(QStyle::SP_FileDialogListView);    // view selection
    case 11709: return style->standardIcon(QStyle::SP_ArrowDown);             // sort
    case 11708: return style->standardIcon(QStyle::SP_FileDialogContentsView); // table options
    case 11707: return style->standardIcon(QStyle::SP_DialogApplyButton);     // copy table
    default: return {};
    }
}

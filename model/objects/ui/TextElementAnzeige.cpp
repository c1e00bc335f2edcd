// A project-level record in a list control: one row per field, caption and value.
#include "model/objects/TextElement.h"
#include "model/objects/ui/ListCtrlEx.h"

void CTextElement::ShowData(CListCtrlEx& lc) const
{
    int zeile = 0;
    for (const auto& [feld, wert] : FeldWerte()) {
        lc.AddItem(zeile, 0, feld.c_str(), GetImageID());
        lc.AddItem(zeile, 1, wert.c_str());
        ++zeile;
    }
}

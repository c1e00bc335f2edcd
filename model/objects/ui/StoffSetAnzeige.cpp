// A source parameter set of the pollutant definition in a list control.
#include "model/objects/ui/ListCtrlEx.h"
#include "model/quality/StoffG.h"

void CStoffSewsysParameterSet::ShowData(CListCtrlEx& lc) const
{
    int zeile = 0;
    for (const auto& [feld, wert] : FeldWerte()) {
        // The count shows beside its caption; the pollutant rows leave the value empty.
        lc.AddItem(zeile, 0, feld.c_str(), zeile == 0 ? GetImageID() : -1);
        lc.AddItem(zeile, 1, wert.c_str());
        ++zeile;
    }
}

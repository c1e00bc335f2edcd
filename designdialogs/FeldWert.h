#pragma once
// Taking over a number typed into a field of an element page.
#include "framework/MyDialog.h"

// The field `id` shows `wert` times `faktor`. When the page's check accepts the typed number,
// it goes back into `wert` (divided by the factor) and the answer is true; a refused number
// leaves `wert` alone and the page shows it again.
inline bool UebernimmWert(CMyPropertyPage& page, int id, double& wert, double faktor, double min, double max,
                          double warnMin, double warnMax)
{
    double v = wert * faktor;
    if (!page.CheckDouble(id, v, min, max, warnMin, warnMax)) {
        page.UpdateData(false);
        return false;
    }
    wert = faktor == 1.0 ? v : v * (1.0 / faktor);
    return true;
}

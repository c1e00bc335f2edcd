/*
 * Shows the storage-behaviour chart with the shared texts but its own ordinate caption, through
 * the caller's function or else as a modal dialog.
 */
#include "designdialogs/EinstauGrafik.h"

#include "framework/StatistikGrafikDialog.h"

namespace vordim {

namespace {
inline constexpr UINT IDS_EINHEIT_SPENDE = 1753;
}

UxString OrdinateVolumen() { return UxString("Volumen ( m³)") + "/" + UxString(IDS_EINHEIT_SPENDE); }

bool ZeigeEinstauGrafikVolumen(CWnd* parent, const SEinstauDaten& daten,
                               const std::function<int(CStatistikGrafikDialog&)>& zeige)
{
    const int n = daten.Punkte();
    if (n <= 0) return false;
    std::array<UxString, 10> t = EinstauTexte();
    t[8] = OrdinateVolumen();
    // The dialog takes five further series beside the volumes; there is one here, so it fills all
    // five places.
    const double* r = daten.spenden.data();
    CStatistikGrafikDialog dialog(parent, n, daten.dauern.data(), daten.volumen.data(), r, r, r, r, r, t[0], t[1],
                                  t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], 1, 2, 0);
    if (zeige) zeige(dialog);
    else dialog.DoModal();
    return true;
}

} // namespace vordim

#pragma once
// The storage-behaviour chart of the area-infiltration and shaft pages, whose ordinate names
// the volume in words: "Volumen ( m³)/[l/(s ha)]".
#include "designdialogs/VordimAnzeige.h"

#include <functional>

class CStatistikGrafikDialog;
class CWnd;

namespace vordim {

UxString OrdinateVolumen();
// As ZeigeEinstauGrafik, with that ordinate caption.
bool ZeigeEinstauGrafikVolumen(CWnd* parent, const SEinstauDaten& daten,
                               const std::function<int(CStatistikGrafikDialog&)>& zeige = {});

} // namespace vordim

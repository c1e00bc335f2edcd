#pragma once
// What the green roof, the pond and the retention basin share: curves from point lists whose
// levels must rise, and the flow element's three water-balance tables of the main program.
#include "base/UxString.h"

#include <utility>
#include <vector>

class CAbfluss;
class CKennlinie;
class CListenInfo;

// Sets the curve to the points, dropping every point whose level does not rise above the
// one before: two points on one level would divide by zero in every lookup.
void SetzeSteigendeKurve(CKennlinie* k, const std::vector<std::pair<double, double>>& punkte);

// Table types of the water-balance tables in m³, mm and %.
inline constexpr int TABELLE_WB_M3 = 9;
inline constexpr int TABELLE_WB_MM = 10;
inline constexpr int TABELLE_WB_PROZ = 11;

// Tables t0, t0 + 1 and t0 + 2 of `info` become the seven-column water-balance tables.
void SetzeWasserbilanzTabellen(CListenInfo* info, int t0);
// The cell of a water-balance table (type TABELLE_WB_...) for the element, with its
// water-balance area in m²; an empty text for another type.
UxString WasserbilanzText(CAbfluss* e, int typ, int spalte, double flaecheM2);

// Tables 0 to 5 of `info` become the retention basin's tables of the hosts other than the
// main program: dimensions, throttle, overflow, design, run and water balance.
void RHBTabellen(CListenInfo* info);

// Builds the display tables and field lists of the green roof, the pond, the retention basin
// and the cistern.
void RetentionInitTabellen();

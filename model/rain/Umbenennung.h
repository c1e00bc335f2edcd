#pragma once
// Renaming of the climate objects: the objects that name a rain gauge, a temperature
// station or an evaporation object (catchments, runoff parameter sets, evaporating basins
// and the soil and swale parts facilities own) follow the new name, so that they keep the
// object they named.
#include "base/UxString.h"

class CTarveloObjekt;

enum EKlimaBezug { BEZUG_REGENSCHREIBER = 0, BEZUG_TEMPERATUR = 1, BEZUG_VERDUNSTUNG = 2 };

// Rewrites `alt` to `neu` in every reference of that kind in the model, unless the names are
// equal.
void KlimaUmbenennen(EKlimaBezug bezug, CTarveloObjekt* model, const UxString& alt, const UxString& neu);

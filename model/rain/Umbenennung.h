#pragma once
// Renaming of the climate objects: the objects that name a rain gauge, a temperature
// station or an evaporation object (catchments, runoff parameter sets, evaporating
// basins) live in other parts of the library; each registers a function that rewrites the
// old name to the new one in its objects, and the renamed object calls them all.
#include "base/UxString.h"

class CTarveloObjekt;

enum EKlimaBezug { BEZUG_REGENSCHREIBER = 0, BEZUG_TEMPERATUR = 1, BEZUG_VERDUNSTUNG = 2 };

using KlimaUmbenennung = void (*)(CTarveloObjekt* model, const UxString& alt, const UxString& neu);

// Registers a rewriting function for references of that kind (a function is kept once).
void RegistriereKlimaUmbenennung(EKlimaBezug bezug, KlimaUmbenennung f);
void EntferneKlimaUmbenennung(EKlimaBezug bezug, KlimaUmbenennung f);
// Calls every function registered for the kind, unless the names are equal.
void KlimaUmbenennen(EKlimaBezug bezug, CTarveloObjekt* model, const UxString& alt, const UxString& neu);

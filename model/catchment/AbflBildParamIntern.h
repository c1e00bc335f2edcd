#pragma once
// Helpers shared by the parameter sets and soil classes; not part of their interface.
#include "base/UxString.h"

class CObjekt;
class CObjektListe;
class CTarveloObjekt;
class UxCSVInput;

namespace abp {

UxString Text(UINT id);
// A number formatted with the program's decimal character.
UxString Zahl(const char* format, double wert);
void Eintragen(CObjektListe* liste, CObjekt* o);
void Austragen(CObjektListe* liste, CObjekt* o);
// A number field appended behind an original record: false when the record ends there.
bool LeseOptional(UxCSVInput& in, double& wert);

} // namespace abp

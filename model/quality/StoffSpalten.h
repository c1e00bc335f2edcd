#pragma once
// The tables of the per-pollutant parameter sets (concentrations, settling): a few leading
// columns, then one column per pollutant slot.
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"

#include <cstddef>
#include <functional>
#include <initializer_list>

class CDBFeldListe;
class CTarveloObjekt;
class UxCSVInput;
class UxCSVOutput;

namespace stoffe {

// The pollutant slots the model uses (the library's count without a model).
int AnzahlStoffe(const CTarveloObjekt* model);

// The field list "Daten" of a set class: the leading columns, then MAX_STOFFE columns like
// `stoff`, registered under `klasse` with their defaults kept for a reset; and the class's
// database field list, filled by `felder`. Made once.
void ErzeugeTabellen(CListenInfo*& info, CDBFeldListe*& db, UINT keyword, UINT gruppe, UINT plural, int listenTyp,
                     const char* klasse, std::initializer_list<CFeldInfo> vorn, const CFeldInfo& stoff,
                     void (*felder)(CDBFeldListe*));

// The captions of the pollutant columns from column `erste` on: the model's pollutant names
// with `einheit`, the unused slots without a name.
void SpaltenNamen(CListenInfo* info, int tabelle, CTarveloObjekt* model, int erste, UINT einheit);

// The CSV record of a concentration set: keyword, name and control, then per pollutant slot
// what `slot` writes, and the line end; false where a write fails.
bool SchreibeSatz(UxCSVOutput& out, const UxString& typ, const UxString& name, int steuer,
                  const std::function<void(std::size_t)>& slot);
// Reads name and control, then the first `anzahl` slots through `slot`; false where the
// record fails (what was read stays).
bool LeseSatz(UxCSVInput& in, UxString& name, int& steuer, int anzahl, const std::function<void(std::size_t)>& slot);

} // namespace stoffe

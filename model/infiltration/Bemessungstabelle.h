#pragma once
// The design table of a model: each basin's connected area, dimensions, required and held
// volume, governing rain, emptying time, whether it holds less than its design asks for and
// the checks of its design that failed. The report and the window show the same rows.
#include "base/UxString.h"
#include "model/infiltration/Becken.h"

#include <vector>

class CTarveloObjekt;

struct SBemessungsZeile {
    CBecken* pBecken = nullptr;
    UxString sName;
    UxString sZiel;
    double fAu = 0.0;              // m²
    CBecken::SGroesse groesse{};   // m, m²; NaN for a dimension the facility does not have
    double fVolumenErf = 0.0;      // m³
    double fVolumen = 0.0;         // m³
    double fDauer = 0.0;           // min
    double fRegenspende = 0.0;     // l/(s·ha)
    double fEntleerung = 0.0;      // h
    bool bZuKlein = false;
    std::vector<UxString> hinweise; // the failed checks' messages, naming the facility
};

// One row per basin of the model, in the order of its list.
std::vector<SBemessungsZeile> Bemessungstabelle(CTarveloObjekt* model);

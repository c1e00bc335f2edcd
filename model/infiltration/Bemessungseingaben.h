#pragma once
// What each facility's design rests on, as a reviewer checks it in the printed report: the
// soil's kf, the design frequency, the safety factor, the throttle, a trench's fill and
// storage coefficients, what else its kind's design reads, and the parts of a two-part
// element with their own sizes. Values a kind does not have are NaN.
#include "base/UxString.h"
#include "model/infiltration/Becken.h"

#include <vector>

class CTarveloObjekt;

// One part of a two-part element: the swale on top and the trench below.
struct SBemessungsTeil {
    UxString sTeil;                // "Mulde", "Bett", "Retentionsraum"; "Rigole", "Speicher"
    CBecken::SGroesse groesse{};   // m, m²
    double fKf = 0.0;              // m/s
    double fVolumenErf = 0.0;      // m³
    double fVolumen = 0.0;         // m³
};

struct SBemessungsEingaben {
    CBecken* pBecken = nullptr;
    UxString sName;
    double fKf;                    // m/s
    double fN;                     // design frequency, 1/a
    double fFZ;                    // safety factor
    double fDrossel;               // throttle outflow, l/s
    double fDrosselSpende;         // l/(s·ha), where the throttle follows the area
    UxString sFuellung;            // a trench's fill
    double fSpeicherKoeff;         // of the fill
    double fErsatzSpeicherKoeff;   // of the trench body with its pipes and shafts
    UxString sWeitere;             // the kind's further inputs, in words and numbers
    std::vector<SBemessungsTeil> teile;
    SBemessungsEingaben();
};

// One row per basin of the model, in the order of its list (that of the design table).
std::vector<SBemessungsEingaben> Bemessungseingaben(CTarveloObjekt* model);

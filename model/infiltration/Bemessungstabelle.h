#pragma once
// The design table of a model: each basin's connected area, dimensions, required and held
// volume, governing rain, emptying time, whether it holds less than its design asks for,
// why its design cannot run or fails and the checks of its design that failed, what the
// design rests on and which of its values are the element's presets that no page sets. The
// window and the print report show the same rows, marks and notes.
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
    // The required volume, the governing rain and the emptying time of its design: NaN for
    // a kind without a design and for a design that is not one of its inputs as they are.
    double fVolumenErf = 0.0;      // m³
    double fVolumen = 0.0;         // m³; NaN for a kind whose volume this program does not set
    double fDauer = 0.0;           // min
    double fRegenspende = 0.0;     // l/(s·ha)
    double fEntleerung = 0.0;      // h
    bool bZuKlein = false;
    // A design could run on its inputs, but the one it holds was made with other inputs or
    // there is none: "?", and the note names what changed.
    bool bVeraltet = false;
    // Why the design cannot run or fails, then the failed checks of its stored design; each
    // names the facility. Any of them marks the row "!".
    std::vector<UxString> hinweise;
    // What the design rests on beyond the figures (a cistern's yield and demand).
    UxString sGrundlage;
    // The values its design took from the element's presets, which no page of the program
    // sets; they mark the row "#".
    UxString sVorgaben;
    // "*" (smaller than its design), "!" (a design that fails or cannot run), "?" (no design
    // of its inputs as they are), "#" (a design on presets), in this order and parted by
    // blanks, or empty.
    UxString sMarke;
    // One line: the "*" text, the reasons, that a run keeps its size while they stand, which
    // part each figure of an element of two parts is, the basis and the presets, the
    // messages' line breaks as blanks.
    UxString sHinweis;
};

// The row of one basin.
SBemessungsZeile BemessungsZeile(CBecken* b);

// One row per basin of the model, in the order of its list.
std::vector<SBemessungsZeile> Bemessungstabelle(CTarveloObjekt* model);

// A message as one line of a note: its line breaks as blanks, one between two words.
UxString HinweisZeile(const UxString& t);

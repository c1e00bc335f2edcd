#pragma once
// The bill of quantities of a model going out as CSV and as a GAEB 90 file (phase 81), and
// a GAEB file read through: shared by the program's document and the library's.
#include "platform/CString.h"

#include <vector>

class CTarveloObjekt;

// The bill as CSV: the header line, which names every column the lines carry (the class
// column "Typ" first), then every record of MassenTextListe in list order. A write error is
// shown and leaves no partial file.
bool SchreibeLvCsv(CTarveloObjekt* system, const CString& pfad);

// The unit as a GAEB position holds it: '[', ']' and '.' dropped, '³' and '²' as digits,
// at most four characters ("[m³]" gives "m3", "[Stck.]" gives "Stck").
CString GaebEinheit(const CString& einheit);

// The lines of a long text in a GAEB file: split at CR and LF, empty lines left out; with
// `teile` above 0 every line goes in pieces of at most that many characters.
std::vector<CString> GaebLangtextZeilen(const CString& langtext, int teile);

// The bill as a GAEB file: the project's designation, titles "%02d" of the title number,
// positions that followed by "%04d" of the position number, with the chosen quantity. Any failure is shown with its
// reason, and the export stops without leaving a file.
bool SchreibeLvGaeb(CTarveloObjekt* system, const CString& pfad, int teile);

// Reads a GAEB file through to see that it can be read; keeps nothing of it. A file that
// does not open is shown.
bool PruefeLvGaeb(const CString& pfad);

#pragma once
// Coded fields: ints whose values are the codes of a closed set (routing codes, kinds,
// types, modes, units), and measures whose values are those the element's pages take. Every
// way a value enters the model takes only those: a record
// of the archive, an element file, the CSV system file or a database that holds another
// is refused naming the object, the field and the value; a table cell typed with another
// keeps its value; the data check names the object.
#include "base/UxString.h"
#include "platform/Types.h"

#include <functional>
#include <vector>

class CObjekt;
class UxCSVInput;

// A measure (a size, a count, a diameter) is checked the same way against what the
// element's pages take; a real one holds `zahl` and its range.
struct SKodeFeld {
    SKodeFeld(const char* n, int* w, int v, int b) : name(n), wert(w), von(v), bis(b) {}
    SKodeFeld(const char* n, double* w, double v, double b) : name(n), zahl(w), zahlVon(v), zahlBis(b) {}
    const char* name; // as records and tables name it
    int* wert = nullptr;
    int von = 0, bis = 0; // the codes: von to bis
    double* zahl = nullptr;
    double zahlVon = 0.0, zahlBis = 0.0;
    // A size a design computes may leave its page's range (the run says so and keeps it), and
    // the data check names such a size in its own words: a saved model holds it. Only a CSV
    // file or a table, made elsewhere, and a value typed are held to the range.
    bool bEntwurf = false;
    // NaN is in no range; `ganz`: a design's size too.
    bool Erlaubt(bool ganz = true) const
    {
        if (!zahl)
            return *wert >= von && *wert <= bis;
        return (bEntwurf && !ganz) || (*zahl >= zahlVon && *zahl <= zahlBis);
    }
    double Wert() const { return zahl ? *zahl : *wert; }
    void Setze(double w) const
    {
        if (zahl)
            *zahl = w;
        else
            *wert = static_cast<int>(w);
    }
};

// The object's coded fields.
std::vector<SKodeFeld> KodeFelder(CObjekt& o);
// The reason a coded field's value is refused, naming the object; empty when every coded
// field holds one of its codes.
// `fremd`: the values come from a CSV file or a table, held to the whole of each range.
UxString KodeFehler(CObjekt& o, bool fremd = false);
// Throws a CFehler of type `typ` with that reason, behind `ort` (a file and line) when given.
void PruefeKodes(CObjekt& o, UINT typ, const UxString& ort = UxString(), UINT code = 0, bool fremd = false);
// For a record a file reader has just made: when a coded field holds no code, shows the
// reason behind `ort` (the file and line) and counts a read failure, so that the reader drops
// the record and marks the file. Answers whether the record keeps its codes.
bool KodesGelesen(CObjekt& o, const UxString& ort);
// The same for a record of a CSV file, read from line `zeile` of `in`.
bool KodesGelesen(CObjekt& o, UxCSVInput& in, int zeile);
// Runs `aendern` (a value typed into the object); a coded field it leaves outside its codes
// gets its value back. Answers false then.
bool KodesBewahren(CObjekt& o, const std::function<void()>& aendern);

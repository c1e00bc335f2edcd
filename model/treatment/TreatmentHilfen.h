#pragma once
// Helpers the treatment classes share: texts, curve names and the curve hand-over between
// an element and the model's curve list.
#include "base/UxString.h"

#include <initializer_list>

class CArchive;
class CDBFeldListe;
class CKennlinie;
class CListenInfo;
class CTarveloObjekt;

namespace treatment {

UxString Text(UINT id);
UxString Getrimmt(UxString s);
// The element's own curve: created when automatic and missing, then named.
void EigeneKurve(CKennlinie*& kurve, int autom, const UxString& name, int art);
// The curve is named `neu` and so is the element's name of it.
void BenenneKurve(CKennlinie* kurve, UxString& name, const UxString& neu);
// A user curve (not automatic) is taken from the model's list under the name `neu`.
void ZuordneKurve(CTarveloObjekt* model, int autom, UxString& name, const UxString& neu, CKennlinie*& kurve);
// The curve's check; an element without its curve is error 5009 naming the element.
void PruefeKurve(CKennlinie* kurve, int code, const UxString& element);
// A user curve of that exact name in the model's list is copied into `kurve`, leaves the
// list and is deleted; answers whether one was found.
bool NimmKurve(CTarveloObjekt* model, const UxString& name, CKennlinie*& kurve);
// The curve when user-defined goes into the model's list before the model's files are written.
void TrageKurveEin(CTarveloObjekt* model, CKennlinie* kurve, int autom);
// Two points (x0, y) and (x1, y).
void Konstant(CKennlinie* kurve, double x0, double x1, double y);
void Zwei(CKennlinie* kurve, double x0, double y0, double x1, double y1);
// An archived curve read into `kurve` (its owner's); the curve held before goes.
void LeseKurve(CArchive& ar, CKennlinie*& kurve);
void LoescheKurve(CKennlinie*& kurve);
// One column of a display table: table, column, width, alignment, title, unit, shown.
struct Spalte {
    int t, c, breite, format;
    UINT titel, einheit;
    int zeigen;
};
void SetzeSpalten(CListenInfo* info, std::initializer_list<Spalte> spalten);
// The tables keep their defaults for a reset and are registered under `klasse`; answers the
// class's database field list, registered too.
CDBFeldListe* Registriere(CListenInfo* info, const char* klasse, UINT titel, int nummer);
// A string item of an archive.
UxString LeseText(CArchive& ar);
void SchreibeText(CArchive& ar, const UxString& s);

} // namespace treatment

#pragma once
// A record of a file read over an object the model already holds: where the record holds no
// value of a field, or the object's own value as the field holds it (a number rounded to the
// field's decimals, a text cut to its width), the object's exact value stands; only a value
// that differs is the file's.
#include "model/objects/DBFeldListe.h"

#include <memory>

// The same fields, without values.
std::unique_ptr<CDBFeldListe> LeereKopie(const CDBFeldListe& liste);
// Whether the value read is the model's value as the field holds it.
bool GleichImFeld(const CDBFeldInfo& gelesen, const CDBFeldInfo& modell);
// A number of a field with that many decimals: the model's value as the field holds it.
bool GleichImFeld(double gelesen, double modell, int nachkomma);
// Puts the model's values into the record read wherever it holds none or the model's own;
// true when the record holds a value other than the model's. With `uebergehen` the reader
// passes those fields over: an object of the model read again keeps its exact values, which
// a field's unit or decimals would not give back, until the fields are reset.
bool Abgleichen(CDBFeldListe& gelesen, const CDBFeldListe& modell, bool uebergehen = false);

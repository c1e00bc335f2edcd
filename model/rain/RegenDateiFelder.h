#pragma once
// Fields of fixed-column text lines, columns counted from 1.
#include <string>

class UxDate;
class UxTime;

namespace regendatei {

// Columns von..bis of the line; what the line does not reach is left out.
std::string Feld(const std::string& zeile, int von, int bis);
std::string Trim(const std::string& s);
// An integer with optional sign and surrounding blanks; false for anything else.
bool Ganzzahl(const std::string& feld, int& wert);
// A decimal number with '.' or ',' as decimal character; with `o_als_null` a letter 'o'
// counts as the digit 0. False for anything else.
bool Zahl(const std::string& feld, double& wert, bool o_als_null = false);
// Whether day t of month m of year j exists (years 1 to 9998).
bool Gueltig(int t, int m, int j);
// YYMMDD with blanks for leading zeros; two-digit years as the date type reads them.
bool DatumJJMMTT(const std::string& feld, UxDate& d);
// HHMM with blanks for leading zeros.
bool ZeitHHMM(const std::string& feld, UxTime& z);

} // namespace regendatei

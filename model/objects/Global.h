#pragma once
// Free functions and globals of the model library used by every model class.
#include "base/UxString.h"
#include "platform/Dc.h"

#include <cstdio>

struct CRuntimeClass;

// Host code of the program that uses the library (6: the main program).
extern int iCallingProgramm_g;
// Version of the model file being read; record readers compare against it.
extern double fVersionsNummerDatei_g;
// Host code of the program that wrote the model file being read (the running host while
// writing); records whose fields depend on the host decide by it.
extern int iHostcodeDatei_g;

// Fields the original archive layout lacks are appended behind a record's original fields.
// Files of the original program carry revision 0 and keep the original layout; our own files
// carry ERWEITERUNG_AKTUELL (the container stores it with the writer's host code), so the
// appended fields are read exactly when they were written. While storing, the revision is
// the current one. Revision 2 adds the facilities' design results that the original record
// keeps only beside a valid design or long-time results; revision 3 the choices the pages
// show an element in (its water balance in mm, an area's unit); revision 4 what each
// facility's design was made with; revision 5 what the last design run said of it.
inline constexpr int ERWEITERUNG_AKTUELL = 5;
inline constexpr int ERWEITERUNG_ENTWURF = 2;
inline constexpr int ERWEITERUNG_ANZEIGE = 3;
inline constexpr int ERWEITERUNG_ENTWURFSEINGABEN = 4;
inline constexpr int ERWEITERUNG_LAUF = 5;
extern int iErweiterungDatei_g;
// 1 when the file being read or written holds the appended fields of that revision.
inline int DateiHatErweiterung(int revision = 1)
{
    return iErweiterungDatei_g >= revision ? 1 : 0;
}

// Cuts x to `digits` decimals toward zero; with `up` a positive remainder rounds up.
// A remainder below 1e-7 of a step counts as none.
double fRound(double x, int digits, int up);
// Cuts x to a multiple of `step` toward zero; with `up` a remainder above 1e-7 rounds up.
double fRound(double x, double step, int up);
// Nearest integer, .5 rounding down.
int iRound(double x);
// 1 when version a is newer than b by more than 0.0001.
int CheckVersionsNummer(double a, double b);
// 1 when the text begins with J, Y or T (either case).
int bBooltext(const UxString& text);
// A number or an integer typed into a table cell, as "%lf" and "%d" read it: 1 when taken, 0
// for a text that is no number, -1 for an empty one; the field keeps its value unless 1.
int LiesZahl(const UxString& text, double& ziel);
int LiesGanz(const UxString& text, int& ziel);
// The mantissa-and-exponent text of x ("1.23E-5", UxString::DoubleFormat) as a table shows
// it: with the program's decimal character.
UxString ExponentText(double x);

// A line from `von` to `nach` with a filled arrow head whose tip sits on the line's middle.
void DrawPfeil(CDC* dc, CPoint& von, CPoint& nach, double laenge, double breitenFaktor, int stiftStil,
               COLORREF farbe);

// Looks for the three files of a shapefile base + ".dbf", ".Shp", ".Shx"; deletes the ones
// there when `entfernen` is set. 0 when a deletion failed, else 1.
int CheckGeodataSet(UxString basis, int entfernen);

// The registered runtime class of that exact name, or null.
const CRuntimeClass* GetRuntimeInformation(const char* klassenName);

// Shows "Lesen bei der Zeile <line>: <text>".
void TestOutput(int zeile, UxString text);

// Memory log "MEM-LOG.csv" in the current directory.
extern std::FILE* logFile;
void NeueHookFunktion();
void AlteHookFunktion();
// Writes one allocation record to the open log; always answers 1.
int MyAllocHook(int allocTyp, void* block, unsigned int groesse, int blockTyp, long anforderung,
                const unsigned char* datei, int zeile);
// The hook function's type; `pHookFunction` is where a host keeps the hook it replaced.
// The library itself never sets it.
using AllocHookFunktion = int (*)(int, void*, unsigned int, int, long, const unsigned char*, int);
extern AllocHookFunktion pHookFunction;

#pragma once
// Helpers shared by the simple nodes' records: the common output fields of the database
// record and the optional tail of a CSV line.
#include "base/UxString.h"

#include <array>
#include <functional>

class CAbfluss;
class CObjekt;
class CObjektListe;
class CListenInfo;
class CTarveloObjekt;
class CMoRecordset;
class CMoTableDesc;
class CDBFeldListe;
class CStoffTW;
class UxCSVInput;
class UxDateTime;

namespace knoten {

UxString Text(UINT id);
// The record of a CSV constructor: the outside model's (format 1) or the system file's.
void LeseSatz(CObjekt& e, UxCSVInput& in, int format, double version);
// Date as DD.MM.YYYY and time as HH:MM, and back.
UxString DatumText(const UxDateTime& dt);
UxString ZeitText(const UxDateTime& dt);
UxDateTime DatumZeit(const UxString& datum, const UxString& zeit);
// A table cell's date and time, "DD.MM.YYYY HH:MM"; a text without a time reads as 00:00.
UxString DatumZeitText(const UxDateTime& dt);
UxDateTime AlsDatumZeit(const UxString& text);
// The element's output settings as the common output fields from position n; answers the
// position the writer returns.
int SchreibeAusgabeFelder(CAbfluss& element, CDBFeldListe* liste, int n);
int LeseAusgabeFelder(CAbfluss& element, CDBFeldListe* liste, int n);
// The load block of the pollutant hosts (4, 7, 8) behind a record: the marker
// "Untertabelle_FBILANZ", type word and name, then per pollutant slot its load sums
// (inflow, outflow, overflow, treated, seeped, stored). Host 8 writes the marker alone; the
// reader passes over the block, whose sums are a run's results. Other hosts have none, and
// the position stays.
using LastSummen = std::array<double, 6>;
// The load block's field name of column f (0..5) for the pollutant slot stoff.
UxString LastFeldName(int f, int stoff);
void ErzeugeLastFelder(CDBFeldListe* liste);
int SchreibeLastFelder(const CObjekt& element, CDBFeldListe* liste, int n, int stoffe,
                       const std::function<LastSummen(int stoff)>& summen);
int LeseLastFelder(CDBFeldListe* liste, int n);
// The shapefile record of the simple nodes: one text field "Name" of 16 characters.
// A target that an outside model file names by its placeholders: the treatment-plant inlet
// becomes `senke`, the stream the model's stream.
void ZuzerZiel(UxString& name, const UxString& senke);
// The name of the model's outlet; while a file is read into a new model, which has none yet,
// the name its set-up gives the outlet it makes.
UxString Auslass(const CTarveloObjekt* model);
int NamensShapeKopf(CMoTableDesc& desc);
int NamensShape(const UxString& name, CMoRecordset& rs, int neu);
// Fields a line of the original layout leaves out: true when the next field is there. It
// is read into `erstes`; an empty line end answers false without an error.
bool NaechstesFeld(UxCSVInput& in, UxString& erstes);
// A number or an integer from a text field; false leaves the value as it was.
bool AlsZahl(const UxString& text, double& wert);
bool AlsGanzzahl(const UxString& text, int& wert);
// Cell texts: a number in the program's decimal character, an integer, a yes/no flag.
UxString Zahl(const char* format, double wert);
UxString Ganz(const char* format, int wert);
UxString JaNein(int wert);

// The display tables of the sink, the groundwater element and the single reservoir: "Daten"
// (name, target) and "Wasserbilanz" (name, areas upstream, inflow, outflow; the area columns
// `breiteFlaeche` wide), with `frachten` also the flow element's load and concentration
// tables. Registered under `klasse` with their defaults kept for a reset.
CListenInfo* KnotenTabellen(const char* klasse, UINT typ, UINT gruppe, int bild, int breiteFlaeche, bool frachten);
// A cell of those tables; areas in ha are shown in m², volumes times the model's
// water-balance factor, and without results the volumes show the not-computed text.
UxString KnotenTabellenText(CAbfluss& e, int tabelle, int spalte, double flaeche, double flaecheRed, double zulauf,
                            double ablauf);
// The volume units follow the model's water-balance mode; the load tables take the
// pollutants' names.
void KnotenInitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model);

// The inflow nodes (dry weather, outside inflow) after their own "Daten" table: "Wasserbilanz"
// (name, outflow) and, with `frachten`, the load and concentration tables.
void ZuflussTabellen(CListenInfo* info, bool frachten);
void ZuflussInitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model);
// A cell of the inflow nodes' "Wasserbilanz": the outflow volume times the model's factor, or
// the not-computed text before a run.
UxString ZuflussBilanzText(CAbfluss& e, int spalte);
// The concentrations of a dry-weather set in the first `n` slots (0 without a set); with the
// water-quality module and both slots named, the carbonate follows from the alkalinity and
// the set's pH.
void TWKonzentrationen(CAbfluss& e, double* konz, size_t n, const CStoffTW* stoff, int alk, int ct);
// With the water-quality module, the slots of alkalinity and carbonate in the model's
// pollutants; false where the model has no pollutants (the caller stops there).
bool TWIndizes(CTarveloObjekt* model, int& alk, int& ct);
// With the water-quality module, a missing slot is the error 5151 under `code`; false where
// the model has no pollutants (the check ends there).
bool PruefeTWIndizes(const CTarveloObjekt* model, UINT code, int alk, int ct);

} // namespace knoten

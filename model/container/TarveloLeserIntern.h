#pragma once
// Shared by the readers of the system file and of the outside files.
#include "base/UxCSV.h"

#include <filesystem>
#include <functional>
#include <string>
#include <map>
#include <unordered_set>
#include <vector>

class CArchive;
class CDaoDatabase;
class CObjekt;
class CObjektListe;
class CTarveloObjekt;

namespace lesen {

// A class without a reader of its own, created by its registered name: entered into the
// model, then its record reader (`zuzer`: the outside layout) reads the rest of the line.
// Null while the program does not have the class.
CObjekt* NachKlasse(const char* klasse, CTarveloObjekt* m, UxCSVInput& in, double v, bool zuzer);

// The water-balance layout's reading of its keywords, which the host-6 database shares: the
// class and record kind of a keyword (false when no element comes of it), whether an element
// written under a keyword comes back as its own kind, and the values of a line or row.
bool WBKlasse(const UxString& wort, const char*& klasse, int& art);
bool WBLesbarAls(const UxString& wort, const CObjekt* o);
void WBWerteSetzen(CObjekt* objekt, int art, UxString name, const UxString& ziel, const UxString& parameter, int typ,
                   double flaecheHa, double verd, double vers, double qab, const int* nutzung = nullptr);

// What a file read into a model changed there: the objects it held whose values the file
// changed, and the objects the file added; and the file's elements it did not take because
// the model holds an element of their name of another kind, each with both kinds.
struct Einlesebilanz {
    std::unordered_set<const CObjekt*> geaendert;
    std::unordered_set<const CObjekt*> neu;
    std::map<std::string, std::string> andereArt;
    // Names the file held twice: the name and the second name its later element took.
    std::vector<std::pair<std::string, std::string>> doppelt;
    void AndereArt(const CObjekt* datei, const CObjekt* modell);
    void AndereArt(const UxString& name, const std::string& dateiArt, const CObjekt* modell);
};

// The model's tables of a folder into the model; false (after the message) when nothing was
// taken. No message of completion: the caller gives it with `Abschluss`.
bool LeseTabellen(CTarveloObjekt& m, const UxString& dir, Einlesebilanz& bilanz);
// "Datei-Import abgeschlossen" and what the read changed; unless the format holds every
// value of an element (`alleWerte`), which kinds of the new elements have the rest from their
// kinds' defaults.
UxString Abschluss(const Einlesebilanz& bilanz, bool alleWerte = false);
// A file read into `m` held `name` twice: the later element takes the first of "name (2)",
// "name (3)", ... that no object of `m` has nor, while the file is read for another model, one
// there; the pair is noted for `m` for the read's closing message.
UxString ZweitName(CTarveloObjekt& m, const UxString& name);
// The objects of `neu` in list order whose names an earlier one of them has take second names.
void DoppelteUmbenennen(CTarveloObjekt& m, const std::vector<CObjekt*>& neu);
// Whether a record the file being read into `m` held before, in any of its tables, had this
// name; notes the name for the records after it. Forgotten with the pairs below.
bool NameSchonGelesen(const CTarveloObjekt& m, const UxString& name);
// A sub-table that tells its rows apart by the owner's name alone holds the rows of owners of
// one name in two tables in the order the writer wrote those tables: before the lists of a
// table set or database are read into `m`, the main tables, in the writer's order
// (`schreibfolge`: each list of `m` with its keyword), say whose row is whose.
void OrdneNamensZeilenDBase(const CTarveloObjekt& m, const UxString& verzeichnis,
                            const std::vector<std::pair<CObjektListe*, UINT>>& schreibfolge);
void OrdneNamensZeilenDAO(const CTarveloObjekt& m, CDaoDatabase* db,
                          const std::vector<std::pair<CObjektListe*, UINT>>& schreibfolge);
void VergissNamensZeilen(const CTarveloObjekt& m);
// The pairs noted for `m` (name in the file, name given) since it last forgot them.
std::vector<std::pair<std::string, std::string>>& Doppelte(const CTarveloObjekt& m);
void VergissDoppelte(const CTarveloObjekt& m);
// The note on the names a file held twice and what their later elements are called now;
// empty when it held none twice.
UxString DoppelteNamen(const std::vector<std::pair<std::string, std::string>>& doppelt);
// The note on the model's names the tables hold only cut to their width; empty for none.
UxString GekuerzteNamen(const CTarveloObjekt& m);
// The records an archive read only as references that no owner took by its end: each joins
// the list of its kind in `m`, which owns it from then on; answers those that joined, in the
// order read. With `einrichten` each is checked and set up as the list of all objects does
// with what it reads (a check that fails throws, the record already owned by `m`). A record of
// a kind no list holds is let go and named in `ohneListe`.
std::vector<CObjekt*> NimmVerweise(CTarveloObjekt& m, CArchive& ar, bool einrichten, UxString& ohneListe);
// The note on the records that joined their lists so; empty for none.
UxString VerweiseNotiz(const std::vector<CObjekt*>& genommen);
// The kind of an object as messages name it.
std::string ArtVon(const CObjekt* o);
// Whether a record of the type keyword `typ` (of a map layer, say) may be the object's: not
// when the keyword is one of another kind's, which `art` then names.
bool GleicheArt(const CObjekt& o, const UxString& typ, std::string& art);

// The table files of a folder that go when a set of tables is written there anew (those the
// clean-up removes), as names in the folder; false, after the message that names it, when one
// of them is locked against writing, as the clean-up would stop at it.
bool AlteTabellen(const UxString& dir, std::vector<std::string>& namen);
// The model's dBase tables into a folder; 1, or 0 after the writer's message. The caller, which
// puts the tables in place yet, says "Datei-Export abgeschlossen".
int SchreibeDBase(CTarveloObjekt& m, const UxString& dir);
// A set of tables takes its place in the folder `dir` whole or not at all: `schreibe` writes it
// into a folder of its own inside `dir` (1 when it did), `alte` then names the files of the
// folder that go with it and may take files out of the new set (false, after its own message
// or the user's no, stops it), and the new files replace the old ones together. What stops it
// comes as one message: `kopf` of the file or folder, the system's reason and what the writers
// said, the files named as they would stand in `dir`.
bool SchreibeTabellenDaneben(const UxString& dir, const std::function<UxString(const UxString& was)>& kopf,
                             const std::function<int(const UxString& entwurf)>& schreibe,
                             const std::function<bool(const std::filesystem::path& entwurf, std::vector<std::string>& weg)>& alte);

} // namespace lesen

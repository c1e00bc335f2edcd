#pragma once
// What the fuzz harnesses, their replay and the hostile-file tests share: a user interface
// that answers every box without a person, and one entry per reader that feeds it the bytes
// of a file. Every entry catches what the reader may raise by design; anything else (a
// crash, a sanitizer report, an exception of another kind) is a finding.
#include "base/UxString.h"
#include "platform/MapControl.h"
#include "platform/UiServices.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CObjekt;
class CTarveloObjekt;

namespace fuzz {

// Answers every message box with its first button (Cancel for retry boxes, so that no
// reader loops) and keeps the texts.
class StillesUi : public platform::UiServices {
public:
    StillesUi();
    ~StillesUi() override;
    StillesUi(const StillesUi&) = delete;
    StillesUi& operator=(const StillesUi&) = delete;

    int MessageBox(const platform::MessageBoxRequest& request) override;
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& request) override;
    CWnd* MainWindow() override { return nullptr; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool SetClipboard(const std::vector<platform::ClipboardItem>&) override { return false; }
    bool GetClipboard(const std::string&, std::string&) override { return false; }
    void MessagePosted(HWND, UINT, WPARAM, LPARAM) override {}

    std::vector<std::string> texte;

private:
    platform::UiServices* vorher_;
};

// The host the readers run as; the archive and the CSV readers read the global state.
struct Host {
    explicit Host(int host);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    int vorher;
};

// The model a reader is handed, as the program hands it one: a new model of the host (the
// element import's target) or a bare one (the rain gauge's).
enum class Vorlage { keine, neu, leer };

// What a harness does once, before its first input (LLVMFuzzerInitialize): the program's
// profile goes to the process folder and, for a reader of models (host > 0), the first
// model of that host builds the record tables. Under afl-fuzz this happens before the fork
// server starts, so that no input pays for it. A reader that is handed a model gets it
// built here and kept from input to input (VorlageModell); `fuellen` adds to a new one what
// the reader looks for in it.
void Vorbereiten(int host, Vorlage vorlage = Vorlage::keine, std::function<void(CTarveloObjekt&)> fuellen = {});

// The model Vorbereiten built. An input that changed it has it built anew before it ends.
CTarveloObjekt& VorlageModell();

// The elements of every list of a model, in order.
std::vector<CObjekt*> Objekte(const CTarveloObjekt& m);
// The end of an input read into the kept model: a refused file must have left the model as
// it was (the process ends when it did not); one that was taken has it built anew. Answers
// the reader's result.
int Abschluss(int ergebnis, bool unveraendert, const char* leser);

// Element classes of the seeds' models; those the program does not have are passed over.
const std::vector<const char*>& ElementKlassen();
// A new element of the class, entered into the model under the name and set up; null when
// the program has no such kind.
CObjekt* NeuesElement(CTarveloObjekt& m, const char* klasse, const UxString& name);
// One element of every kind the program has, named after its class ("Mulde 1"), each at a
// place of its own.
std::vector<CObjekt*> AlleElemente(CTarveloObjekt& m);
// Runs `schreibe` (true when it wrote) until it writes: an export that refuses a kind it
// cannot hold names the element, in its failure or its last message, and the element is
// taken out of the model before the next try. False when a refusal named no element.
bool OhneVerweigerte(CTarveloObjekt& m, const std::function<bool()>& schreibe);

// The process-wide state of the model library (host, the file being read, the pollutant
// count, module switches, installed readers, header switches, the profile, the register of
// lists, the read error count): held while one input is read and put back afterwards, so
// that an input meets the state Vorbereiten left, whatever the inputs before it did.
class Zustand {
public:
    Zustand();
    ~Zustand();
    Zustand(const Zustand&) = delete;
    Zustand& operator=(const Zustand&) = delete;

private:
    struct Daten;
    Daten* d_;
};

// A folder of this process for the files a reader needs, made by the first call; removed
// when the process that made it ends (not by the children of a fork server, which share it).
std::string TempDatei(const std::string& name);
void Schreibe(const std::string& pfad, const std::uint8_t* data, std::size_t size);

// One per reader. Each answers 1 when the reader took the file, 0 when it refused it.
// The archive and the element file are read from memory.
int Archiv(const std::uint8_t* data, std::size_t size);     // a model archive (qxd)
int Element(const std::uint8_t* data, std::size_t size);    // a single-element file (qxe)
// The same two through a file on disk, as the program opens them: the bytes written anew,
// read as a model archive by its path (qxd, qxs) and as an element file (qxe) into the kept
// model.
int ArchivUndElementDatei(const std::uint8_t* data, std::size_t size);
int CsvAllgemein(const std::string& pfad);                  // the general CSV layout
int CsvWasserbilanz(const std::string& pfad);               // the water-balance layout
int Zuzer(const std::string& pfad);
int Nasim(const std::string& pfad);
int FestFormat(const std::string& param);                   // fixed-column parameter file
// A byte that sizes the drawing, then a bitmap as it stands in memory (no file header).
int Bitmap(const std::uint8_t* data, std::size_t size);
int Gaeb(const std::string& pfad);
int Kriterium(const std::uint8_t* data, std::size_t size);  // a database criteria text
int DBase(const std::string& pfad);
// A byte that picks the rain file's kind, then the file; its header and 40 days are read.
int Regen(const std::uint8_t* data, std::size_t size);

// Readers of the second round: the shapefile folder of a model, a map layer, the NAGIS
// imports, the databases, the dBase folder, the KOSTRA maps, the profile and the table
// layouts, the time-area curves, the GAEB bill.
int ShapeOrdner(const std::uint8_t* data, std::size_t size);   // the flow elements' layer
// A whole shapefile folder (its layers and the model's tables; packed as a folder or a tar
// archive), read into a new model of the harness's host.
int ShapeOrdnerGanz(const std::uint8_t* data, std::size_t size);
int KartenEbene(const std::uint8_t* data, std::size_t size);   // a shapefile layer of a map
// The layer read as catchments, then as connected areas.
int Nagis(const std::uint8_t* data, std::size_t size);
// An Access or SQLite file (gzip-compressed or not), read as a model of host 2 and of host 6.
int Datenbank(const std::uint8_t* data, std::size_t size);
int DBaseOrdner(const std::uint8_t* data, std::size_t size);   // the tables of a folder
int Kostra(const std::uint8_t* data, std::size_t size);        // one map, looked up cell by cell
int Profil(const std::uint8_t* data, std::size_t size);        // the profile's INI file
int TabellenLayout(const std::uint8_t* data, std::size_t size); // the layout file "tab.ini"
// A NAGIS file (it begins with "ZFL" or a comment) or the "ZFL.txt" of the catchment GEB1.
int Zfl(const std::uint8_t* data, std::size_t size);
int GaebLv(const std::uint8_t* data, std::size_t size);        // the bill into the take-off
// A pollutant-load database (SQLite or Access, gzip-compressed or not) into a model whose
// pollutant definition looks for the catchment kSewsysGebiet.
int Sewsys(const std::uint8_t* data, std::size_t size);
inline constexpr char kSewsysGebiet[] = "Netz 1";
// Gives a new model the pollutant definition and the catchment the harness reads for.
void SewsysModell(CTarveloObjekt& m);
// The world file beside a map image, placing images of several sizes in a map.
int Weltdatei(const std::uint8_t* data, std::size_t size);
// A map that reads every image as the size it is given (reading pictures is the display's)
// and keeps why the last one was not taken.
class Bildkarte : public CMap1 {
public:
    Bildkarte(int breite, int hoehe) : breite_(breite), hoehe_(hoehe) {}
    CString grund;

protected:
    bool OpenImage(CMoImageLayer& bild) override { return bild.SetImage(breite_, hoehe_, nullptr, &grund); }

private:
    int breite_, hoehe_;
};

// Inputs of several files. A shapefile is kept as <shp>@@SHX@@<shx>@@DBF@@<dbf> (as the
// hostile folder keeps them), a part without its marker missing; a folder as its files,
// each a line "@@DATEI <name>@@" and its bytes. The names are plain file names: anything
// else is passed over.
std::string PackeShapefile(const std::string& basis); // basis: the path without extension
void TeileShapefile(const std::uint8_t* data, std::size_t size, const std::string& basis);
std::string PackeOrdner(const std::string& ordner);
void TeileOrdner(const std::uint8_t* data, std::size_t size, const std::string& ordner);
// The files of a tar archive (gzip-compressed or not) into the folder, by their own names,
// their folders left out; false when the bytes are no tar archive.
bool EntpackeTar(const std::uint8_t* data, std::size_t size, const std::string& ordner);
// A folder of this process's folder, made empty.
std::string LeererOrdner(const std::string& name);
// The bytes of a gzip-compressed input; the input itself when it is not compressed.
std::string Entpackt(const std::uint8_t* data, std::size_t size);

// A harness: its name (the program fuzz_<name>), what it does once before its first input
// (under afl-fuzz, before the fork server starts) and its reader of one input.
struct Harness {
    const char* name;
    void (*vorbereiten)();
    int (*lesen)(const std::uint8_t* data, std::size_t size);
};
const Harness& HarnessNamens(const char* name);

// Writes the bytes to a file of this process and runs the reader on it.
int AusDaten(int (*leser)(const std::string&), const char* name, const std::uint8_t* data, std::size_t size);

// The fixed-column fixtures hold both files: the parameter file, a line "@@DATEN@@", then
// the data file it names. Written apart into the folder of `param`.
void TeileFestFormat(const std::uint8_t* data, std::size_t size, const std::string& param);

} // namespace fuzz

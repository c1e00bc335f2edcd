// Every harness: its name (the program fuzz_<name>), its set-up and its reader.
#include "FuzzLeser.h"
#include "VorlaufModell.h"

#include "base/UxCSV.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "platform/DaoBackend.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace fuzz {

namespace {

// Made on the first call, after the library's own statics, so that it goes before them at
// the end of the process.
CTarveloObjekt& Vorlaufmodell()
{
    static const std::unique_ptr<CTarveloObjekt> m = VorlaufModell(TempDatei("vorlauf"), "");
    return *m;
}

// The pre-run file that the long-time simulation reads back at its start, into a model set
// up for the run once.
int Vorlauf(const std::uint8_t* data, std::size_t size)
{
    CTarveloObjekt& m = Vorlaufmodell();
    VorlaufZurueck(m);
    const std::string pfad = TempDatei("f.vlf");
    Schreibe(pfad, data, size);
    try {
        // Opened as the run opens it.
        UxCSVInput in(pfad.c_str(), 0, 1, 0, 0, 0);
        if (in.is_open())
            m.VorlaufLesen(&in);
    } catch (CFehler&) {
        return 0;
    }
    return 1;
}

// The fixed-column parameter and data files, given as one input: the parameter file, a
// line "@@DATEN@@", then the data file.
int FestFormatDaten(const std::uint8_t* data, std::size_t size)
{
    const std::string param = TempDatei("param.dat");
    TeileFestFormat(data, size, param);
    return FestFormat(param);
}

template <int (*Leser)(const std::string&), const char* Name>
int Datei(const std::uint8_t* data, std::size_t size)
{
    return AusDaten(Leser, Name, data, size);
}

constexpr char kCsv[] = "f.csv", kDbf[] = "f.dbf", kGaeb[] = "f.x81";

const Harness kHarnesse[] = {
    // The model archive and the single-element file, read from memory; the element file
    // into a new model (built once, and again after a file that added to it).
    {"archiv", [] { Vorbereiten(6); }, &Archiv},
    {"element", [] { Vorbereiten(6, Vorlage::neu); }, &Element},
    // Both through a file on disk, written anew for each input.
    {"datei", [] { Vorbereiten(6, Vorlage::neu); }, &ArchivUndElementDatei},
    // The CSV system file in both layouts, and the outside system files.
    {"csv_allgemein", [] { Vorbereiten(4); }, &Datei<&CsvAllgemein, kCsv>},
    {"csv_wb", [] { Vorbereiten(6); }, &Datei<&CsvWasserbilanz, kCsv>},
    {"zuzer", [] { Vorbereiten(4); }, &Datei<&Zuzer, kCsv>},
    {"nasim", [] { Vorbereiten(4); }, &Datei<&Nasim, kCsv>},
    {"festformat", [] { Vorbereiten(6); }, &FestFormatDaten},
    // Readers that touch no state of the model library: a bitmap decoded by drawing it, the
    // GAEB reader, the database criteria, a dBase table record by record, a KOSTRA map looked
    // up at every cell, a shapefile as a layer of a map drawn, the world file of a map image.
    {"bitmap", [] { Vorbereiten(0); }, &Bitmap},
    {"gaeb", [] { Vorbereiten(0); }, &Datei<&Gaeb, kGaeb>},
    {"kriterium", [] { Vorbereiten(0); }, &Kriterium},
    {"dbase", [] { Vorbereiten(0); }, &Datei<&DBase, kDbf>},
    {"kostra", [] { Vorbereiten(0); }, &Kostra},
    {"karte", [] { Vorbereiten(0); }, &KartenEbene},
    {"worldfile", [] { Vorbereiten(0); }, &Weltdatei},
    // The rain gauge's files, every kind, into a bare model.
    {"regen", [] { Vorbereiten(6, Vorlage::leer); }, &Regen},
    {"vorlauf",
     [] {
         Vorbereiten(2);
         StillesUi ui;
         Vorlaufmodell();
     },
     &Vorlauf},
    // The model's shapefile folder, into a model holding one element of every kind.
    {"shape", [] { Vorbereiten(2, Vorlage::neu, [](CTarveloObjekt& m) { AlleElemente(m); }); }, &ShapeOrdner},
    // The whole folder with the model's tables, read into a new model with the tables the
    // program builds for its host, of a host whose folders carry no pollutants and of ours.
    {"shape_ordner",
     [] {
         Vorbereiten(2);
         CTarveloObjekt::InitTabellen();
     },
     &ShapeOrdnerGanz},
    {"shape_ordner6",
     [] {
         Vorbereiten(6);
         CTarveloObjekt::InitTabellen();
     },
     &ShapeOrdnerGanz},
    {"nagis", [] { Vorbereiten(2, Vorlage::neu); }, &Nagis},
    // Access files are read by the reader program, here with 5 s.
    {"datenbank",
     [] {
         Vorbereiten(6);
         Vorbereiten(2);
         // The lists' field lists, without which a host-2 read takes no table of a list.
         CTarveloObjekt::InitTabellen();
         platform::dao::AccessReader leser = platform::dao::GetAccessReader();
         leser.seconds = 5;
         platform::dao::SetAccessReader(leser);
     },
     &Datenbank},
    {"dbase_modell", [] { Vorbereiten(6, Vorlage::neu); }, &DBaseOrdner},
    {"profil", [] { Vorbereiten(6); }, &Profil},
    {"layout", [] { Vorbereiten(6); }, &TabellenLayout},
    {"zfl",
     [] {
         Vorbereiten(2, Vorlage::neu, [](CTarveloObjekt& m) {
             for (const char* name : {"GEB1", "TG1", "TG2"})
                 new CGebiet(&m, UxString(name));
         });
     },
     &Zfl},
    {"gaeb_lv", [] { Vorbereiten(6, Vorlage::neu); }, &GaebLv},
    // The pollutant-load database into a model with a pollutant definition.
    {"sewsys",
     [] {
         Vorbereiten(6, Vorlage::neu, &SewsysModell);
         platform::dao::AccessReader leser = platform::dao::GetAccessReader();
         leser.seconds = 5;
         platform::dao::SetAccessReader(leser);
     },
     &Sewsys},
};

} // namespace

const Harness& HarnessNamens(const char* name)
{
    for (const Harness& h : kHarnesse)
        if (std::string(h.name) == name)
            return h;
    std::fprintf(stderr, "fuzz: no harness %s\n", name);
    std::abort();
}

} // namespace fuzz

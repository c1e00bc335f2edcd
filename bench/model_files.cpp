// Writing and reading models of 1,000 to 100,000 elements in every model format: the archive,
// the element file, the water-balance layout of the system file (host 6) and its general
// layout (host 2), the dBase tables, the database and the shapefile folder of the simulation
// hosts. The model is a mix of swales, trenches, swale-trench elements, connected areas and
// catchments. Each benchmark reports elements per second and the growth exponent from the
// size before (1 when the time grows with the model, 2 when with its square), and fails when
// what it read differs from what was written. "JeArt" reads models of one kind at a time in
// each format, at each size, and reports the microseconds per element of each kind and how
// many times the dearest costs the cheapest; "ElementeLoeschen" deletes elements from models
// of each size. The smoke run takes the smallest size of each.
//
// After the runs a table gives, per format, the microseconds per element written and read, of
// the mix and of each kind, at each size, the growth exponents between sizes and the dearest
// kind over the cheapest, and names every figure that breaks a limit: a growth exponent above
// 1.15, 100,000 swales read from the general system file in more than 10 s, a kind dearer
// than three times the cheapest. With --streng the program then ends with status 1; without
// it (the smoke run, a loaded machine) it only says so.
#include "Kurzlauf.h"
#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffKonz.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Archive.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "tests/model/container/JedeAntwortUi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The kinds of the mix, in the order the mix makes them.
enum Art { FLAECHE, MULDE, RIGOLE, MRE, GEBIET, MISCHUNG };
const char* const kArtNamen[] = {"Flaeche", "Mulde", "Rigole", "MRE", "Gebiet"};
constexpr int kArten = 5;

UxString Name(Art art, int i)
{
    return UxString((std::string(kArtNamen[art]) + ' ' + std::to_string(i)).c_str());
}

CAbfluss* Neu(CTarveloObjekt* m, Art art, const UxString& name)
{
    switch (art) {
    case FLAECHE: return new CMRFlaeche(m, name);
    case MULDE: return new CMulde(m, name);
    case RIGOLE: return new CRigole(m, name);
    case MRE: return new CMuldenRigolenElement(m, name);
    default: return new CGebiet(m, name);
    }
}

// A model of `elemente` elements of one kind, or of the mix: an area drains into its swale,
// the swale into its trench, a catchment into its swale-trench element; trenches and
// swale-trench elements drain into the one made (i - 1) / 4 before them, the first into the
// outlet, so that loading resolves a name per element and places every one. Each element
// stands at a place of its own (for the shapefile folder) and has water-balance shares of
// its own (for the water-balance layout).
std::unique_ptr<CTarveloObjekt> Modell(int host, int elemente, Art art)
{
    iCallingProgramm_g = host;
    CTarveloObjekt::InitTabellen();
    auto m = std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
    const UxString auslass = m->pNirvana->getName();
    double x = 1000.0;
    auto element = [&](Art a, int i, const UxString& ziel) {
        CAbfluss* e = Neu(m.get(), a, Name(a, i));
        e->Init2();
        e->setNameZiel(ziel);
        // An area's shares follow from its runoff parameters.
        if (a != FLAECHE)
            e->setWBProz(10.0 + i % 7, 20.0, 70.0 - i % 7);
        e->setGKK(x, x + 1000.0);
        x += 1.0;
    };
    auto baum = [&](Art a, int i) { return i == 0 ? auslass : Name(a, (i - 1) / 4); };
    if (art != MISCHUNG) {
        for (int i = 0; i < elemente; ++i)
            element(art, i, baum(art, i));
    } else {
        for (int i = 0; i * kArten < elemente; ++i) {
            element(FLAECHE, i, Name(MULDE, i));
            element(MULDE, i, Name(RIGOLE, i));
            element(RIGOLE, i, baum(RIGOLE, i));
            element(MRE, i, baum(MRE, i));
            element(GEBIET, i, Name(MRE, i));
        }
    }
    m->InitBestand();
    return m;
}

bool VonMischung(const std::string& name)
{
    for (const char* art : kArtNamen)
        if (name.size() > std::strlen(art) + 1 && name.compare(0, std::strlen(art), art) == 0 &&
            name[std::strlen(art)] == ' ')
            return true;
    return false;
}

// What a read must give back: every element of the mix with its name, target and link, its
// place and water-balance shares where the format keeps them, in the order of names, so that
// two models compare whatever order their lists have.
std::string Fingerabdruck(CTarveloObjekt& m, bool anteile, bool orte, bool gebietZiel)
{
    std::vector<std::string> zeilen;
    for (CObjekt* o : *m.AbflussListe) {
        // The elements of the mix (a host's model holds its own besides).
        auto* e = dynamic_cast<CAbfluss*>(o);
        if (!e || !VonMischung(e->getName().str()))
            continue;
        CAbfluss* ziel = e->getAbfluss();
        std::string z = e->getName().str();
        // The tables of the simulation hosts route a catchment by its runoff components.
        if (gebietZiel || e->isTypeOf() != TYP_GEBIET)
            z += '>' + e->getNameZiel().str() + '>' + (ziel ? ziel->getName().str() : "-");
        // An area's shares follow from its runoff parameters, resolved as it is read.
        if (anteile && e->isTypeOf() != TYP_FLAECHE)
            z += '>' + std::to_string(e->getProzVerd()) + '/' + std::to_string(e->getProzQab()) + '/' +
                 std::to_string(e->getProzVers());
        if (orte)
            z += '@' + std::to_string(e->getGKKRechts()) + '/' + std::to_string(e->getGKKHoch());
        zeilen.push_back(z + '\n');
    }
    std::sort(zeilen.begin(), zeilen.end());
    std::string s;
    for (const std::string& z : zeilen)
        s += z;
    return s;
}

// A model format: the host it is written in, how it is written to and read from a path (a
// file or a folder), and what a read keeps.
struct Format {
    int host;
    bool ordner; // a folder made before it is written (the shapefile folder's writer makes its own)
    bool anteile;
    bool orte;
    bool gebietZiel;
    std::function<bool(CTarveloObjekt&, const std::string&)> schreiben;
    std::function<std::unique_ptr<CTarveloObjekt>(const std::string&)> lesen;
};

std::unique_ptr<CTarveloObjekt> Leer()
{
    return std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
}

bool Csv(CTarveloObjekt& m, const std::string& p)
{
    UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
    return m.SchreibeObjekt(out) == 1;
}

std::unique_ptr<CTarveloObjekt> CsvLesen(const std::string& p)
{
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    auto m = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
    return m->bLeseFehler ? nullptr : std::move(m);
}

const std::map<std::string, Format>& Formate()
{
    static const std::map<std::string, Format> formate = {
        {"Archiv",
         {6, false, true, true, true, [](CTarveloObjekt& m, const std::string& p) { return m.SpeichereDatei(p.c_str()) == 1; },
          [](const std::string& p) { return std::unique_ptr<CTarveloObjekt>(CTarveloObjekt::LeseDatei(p.c_str(), nullptr)); }}},
        {"Elementdatei",
         {6, false, true, true, true,
          [](CTarveloObjekt& m, const std::string& p) {
              std::vector<CObjekt*> elemente;
              for (CObjekt* o : *m.AbflussListe)
                  if (o != m.pNirvana && o->isTypeOf() != TYP_GRUNDWASSER)
                      elemente.push_back(o);
              CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
              CArchive ar(&f, CArchive::store);
              const int ok = m.ExportObjekt(ar, elemente);
              ar.Close();
              f.Close();
              return ok == 1;
          },
          [](const std::string& p) {
              auto m = Leer();
              CFile f(p.c_str(), CFile::modeRead);
              CArchive ar(&f, CArchive::load);
              ar.m_strFileName = p.c_str();
              return m->ImportObjekt(ar) == 1 ? std::move(m) : nullptr;
          }}},
        {"CSVWasserbilanz", {6, false, true, false, true, Csv, CsvLesen}},
        {"CSVAllgemein", {2, false, false, false, true, Csv, CsvLesen}},
        {"DBase",
         {2, true, false, false, false,
          [](CTarveloObjekt& m, const std::string& p) { return m.SchreibeDBaseDateien(p.c_str()) == 1; },
          [](const std::string& p) {
              auto m = Leer();
              return m->LeseDBaseDateien(p.c_str()) == 1 ? std::move(m) : nullptr;
          }}},
        {"Datenbank",
         {2, false, false, false, false,
          [](CTarveloObjekt& m, const std::string& p) {
              CDaoDatabase db;
              db.Create(p.c_str());
              bDAODatabaseExist = 0;
              const int ok = m.SchreibeDAO(&db);
              db.Close();
              return ok == 1;
          },
          [](const std::string& p) {
              auto m = Leer();
              CDaoDatabase db;
              db.Open(p.c_str(), 0, 1);
              const int ok = m->LeseDAO(&db);
              db.Close();
              return ok == 1 ? std::move(m) : nullptr;
          }}},
        {"ShapeOrdner",
         {2, false, false, true, false,
          [](CTarveloObjekt& m, const std::string& p) { return m.SchreibeShapeDateien(p.c_str()) == 1; },
          [](const std::string& p) {
              auto m = Leer();
              return m->LeseShapeDateien(p.c_str(), 0) == 1 ? std::move(m) : nullptr;
          }}},
    };
    return formate;
}

std::string Pfad(const std::string& name)
{
    return (fs::temp_directory_path() / ("kalvena-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

// A place to write to, made empty (a folder for the formats of folders).
std::string Ziel(const Format& f, const std::string& name)
{
    const std::string p = Pfad(name);
    fs::remove_all(p);
    if (f.ordner)
        fs::create_directories(p);
    return p;
}

// What was written: the file's bytes, or the folder's files' names and bytes in order.
std::string Inhalt(const std::string& p)
{
    auto datei = [](const fs::path& d) {
        std::ifstream f(d, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    if (!fs::is_directory(p))
        return datei(p);
    std::vector<fs::path> dateien;
    for (const auto& e : fs::directory_iterator(p))
        dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    std::string s;
    for (const fs::path& d : dateien)
        s += d.filename().string() + '\n' + datei(d);
    return s;
}

// The boxes that were not the exchanges' notes of completion or their offer to make the folder.
std::string Fehler(const JedeAntwortUi& ui)
{
    std::string f;
    for (const std::string& t : ui.Fehler())
        if (t.find("existiert nicht") == std::string::npos)
            f += t + '\n';
    return f;
}

// The first line of what was written that the read lacks or has otherwise, empty when none.
std::string Abweichung(const std::string& soll, const std::string& ist)
{
    if (soll == ist)
        return {};
    std::size_t i = 0;
    while (i < soll.size() && i < ist.size() && soll[i] == ist[i])
        ++i;
    const std::size_t z = soll.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t a = z == std::string::npos ? 0 : z + 1;
    return "written " + soll.substr(a, soll.find('\n', a) - a) + ", read " + ist.substr(a, ist.find('\n', a) - a);
}

// A checksum of what was written (FNV-1a, 32 bits: exact as a counter), so that runs of two
// builds show whether they write the same bytes.
double Pruefsumme(const std::string& s)
{
    std::uint32_t h = 2166136261U;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619U;
    return static_cast<double>(h);
}

// Times what a benchmark times, leaving out what it pauses for.
class Uhr {
public:
    void Start() { start_ = std::chrono::steady_clock::now(); }
    // The seconds since Start, which the sum takes in.
    double Halt()
    {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        summe_ += s;
        return s;
    }
    double Sekunden() const { return summe_; }

private:
    std::chrono::steady_clock::time_point start_;
    double summe_ = 0.0;
};

// The figures of the table after the runs: microseconds per element by format, by what was
// timed (writing or reading the mix, reading one kind) and by size.
constexpr const char* kSchreiben = "Schreiben Mischung";
constexpr const char* kLesen = "Lesen Mischung";
constexpr const char* kNurMulden = "Lesen Mulden allein";
std::map<std::string, std::map<std::string, std::map<int, double>>>& Tafel()
{
    static std::map<std::string, std::map<std::string, std::map<int, double>>> tafel;
    return tafel;
}

std::string LesenArt(int art) { return std::string("Lesen ") + kArtNamen[art]; }
std::string BytesArt(int art) { return std::string("Bytes ") + kArtNamen[art]; }

// The bytes of a file, or of a folder's files.
std::uintmax_t Bytes(const std::string& p)
{
    std::error_code ec;
    if (!fs::is_directory(p, ec))
        return fs::file_size(p, ec);
    std::uintmax_t summe = 0;
    for (const auto& e : fs::directory_iterator(p, ec))
        summe += e.is_regular_file() ? e.file_size() : 0;
    return summe;
}

// Elements per second, and the growth exponent from the last size this benchmark ran at:
// log(t / t0) / log(n / n0) of the times per run.
void Rate(benchmark::State& state, const std::string& familie, const Uhr& uhr)
{
    const double n = static_cast<double>(state.range(0));
    state.counters["Elemente/s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
    state.SetComplexityN(state.range(0));
    if (state.iterations() == 0 || state.error_occurred())
        return;
    const double t = uhr.Sekunden() / static_cast<double>(state.iterations());
    state.counters["us/Element"] = t / n * 1e6;
    static std::map<std::string, std::pair<double, double>> vorher;
    auto it = vorher.find(familie);
    if (it != vorher.end() && it->second.first < n && it->second.second > 0.0)
        state.counters["Wachstum"] = std::log(t / it->second.second) / std::log(n / it->second.first);
    vorher[familie] = {n, t};
}

// Writes the mix in the format, the same bytes each time, holding every element.
void Schreiben(benchmark::State& state, const std::string& format)
{
    const Format& f = Formate().at(format);
    JedeAntwortUi ui;
    const int n = static_cast<int>(state.range(0));
    auto m = Modell(f.host, n, MISCHUNG);
    std::string erstes;
    Uhr uhr;
    for (auto _ : state) {
        const std::string p = Ziel(f, format);
        uhr.Start();
        const bool ok = f.schreiben(*m, p);
        state.SetIterationTime(uhr.Halt());
        std::string jetzt = Inhalt(p);
        fs::remove_all(p);
        if (erstes.empty())
            erstes = jetzt;
        if (!ok || !Fehler(ui).empty() || jetzt != erstes ||
            jetzt.find(Name(GEBIET, n / kArten - 1).str()) == std::string::npos) {
            state.SkipWithError(("the model was not written whole: " + Fehler(ui)).c_str());
            break;
        }
    }
    Rate(state, "Schreiben/" + format, uhr);
    if (state.counters.count("us/Element"))
        Tafel()[format][kSchreiben][n] = state.counters["us/Element"];
    state.counters["Bytes"] = static_cast<double>(erstes.size());
    state.counters["Pruefsumme"] = Pruefsumme(erstes);
}

// A file (or folder) of a model of `n` elements of the kind in the format, and what reading
// it must give. The model goes once written, so that no more than one model is held.
struct Datei {
    std::string pfad;
    std::string soll;
};

Datei Schreibe(benchmark::State& state, const std::string& format, int n, Art art)
{
    const Format& f = Formate().at(format);
    JedeAntwortUi ui;
    Datei d{Ziel(f, format + "-" + std::to_string(art)), {}};
    auto m = Modell(f.host, n, art);
    d.soll = Fingerabdruck(*m, f.anteile, f.orte, f.gebietZiel);
    if (!f.schreiben(*m, d.pfad) || !Fehler(ui).empty())
        state.SkipWithError(("the model was not written: " + Fehler(ui)).c_str());
    return d;
}

// Reads the file into a new model, timing the read alone, and checks the model read; the
// seconds the read took.
double Lies(benchmark::State& state, const std::string& format, const Datei& d, Uhr& uhr)
{
    const Format& f = Formate().at(format);
    JedeAntwortUi ui;
    uhr.Start();
    std::unique_ptr<CTarveloObjekt> g = f.lesen(d.pfad);
    const double sekunden = uhr.Halt();
    if (!g || !Fehler(ui).empty())
        state.SkipWithError(("the model was not read: " + Fehler(ui)).c_str());
    else if (const std::string a = Abweichung(d.soll, Fingerabdruck(*g, f.anteile, f.orte, f.gebietZiel)); !a.empty())
        state.SkipWithError(("the model read differs from the one written: " + a).c_str());
    return sekunden;
}

void Lesen(benchmark::State& state, const std::string& format, Art art = MISCHUNG)
{
    const Datei d = Schreibe(state, format, static_cast<int>(state.range(0)), art);
    Uhr uhr;
    for (auto _ : state) {
        state.SetIterationTime(Lies(state, format, d, uhr));
        if (state.error_occurred())
            break;
    }
    Rate(state, "Lesen/" + format + std::to_string(art), uhr);
    if (state.counters.count("us/Element"))
        Tafel()[format][art == MISCHUNG ? kLesen : kNurMulden][static_cast<int>(state.range(0))] =
            state.counters["us/Element"];
    fs::remove_all(d.pfad);
}

// Each kind alone, models of `range(0)` elements of one kind at a time: microseconds per
// element of each and the dearest over the cheapest.
void JeArt(benchmark::State& state, const std::string& format)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<Datei> dateien;
    std::vector<double> bytes;
    for (int a = 0; a < kArten; ++a) {
        dateien.push_back(Schreibe(state, format, n, static_cast<Art>(a)));
        bytes.push_back(static_cast<double>(Bytes(dateien.back().pfad)) / n);
    }
    std::vector<double> sekunden(kArten, 0.0);
    Uhr uhr;
    for (auto _ : state) {
        double lauf = 0.0;
        for (int a = 0; a < kArten && !state.error_occurred(); ++a) {
            const double t = Lies(state, format, dateien[a], uhr);
            sekunden[a] += t;
            lauf += t;
        }
        state.SetIterationTime(lauf);
        if (state.error_occurred())
            break;
    }
    for (const Datei& d : dateien)
        fs::remove_all(d.pfad);
    state.SetComplexityN(n);
    if (state.iterations() == 0 || state.error_occurred())
        return;
    double billigste = 0.0, teuerste = 0.0;
    for (int a = 0; a < kArten; ++a) {
        const double us = sekunden[a] / static_cast<double>(state.iterations()) / n * 1e6;
        state.counters[std::string("us/") + kArtNamen[a]] = us;
        Tafel()[format][LesenArt(a)][n] = us;
        Tafel()[format][BytesArt(a)][n] = bytes[static_cast<size_t>(a)];
        billigste = a == 0 ? us : std::min(billigste, us);
        teuerste = std::max(teuerste, us);
    }
    state.counters["teuerste/billigste"] = billigste > 0.0 ? teuerste / billigste : 0.0;
}

// Closing a model: its elements, a runoff-parameter set each and the pollutant record named
// after each set, entered as a reader enters them.
void ModellSchliessen(benchmark::State& state)
{
    JedeAntwortUi ui;
    const int n = static_cast<int>(state.range(0));
    Uhr uhr;
    for (auto _ : state) {
        auto m = Modell(6, n, MISCHUNG);
        const int saetze = m->AbflBildParamUndurchListe->GetCount() + n;
        const int stoffe = m->StoffRWListe->GetCount() + n;
        for (int i = 0; i < n; ++i) {
            UxString name = UxString("Satz ") + std::to_string(i).c_str();
            auto* satz = new CAbflBildParamUndurch;
            satz->EinfuegeInListe(m.get());
            satz->setName(name);
            auto* stoff = new CStoffRW;
            stoff->EinfuegeInListe(m.get());
            stoff->setName(name);
        }
        if (m->AbflBildParamUndurchListe->GetCount() != saetze || m->StoffRWListe->GetCount() != stoffe) {
            state.SkipWithError("the model does not hold the sets");
            break;
        }
        uhr.Start();
        m.reset();
        state.SetIterationTime(uhr.Halt());
    }
    Rate(state, "ModellSchliessen", uhr);
}

// Deleting 100 elements from a model of the mix, one after the other, as the window deletes
// them: each takes its place from the lists and leaves no link to it behind. Microseconds per
// element deleted, and their growth with the model (0 when a deletion costs the same in any
// model); fails when a link is left to a deleted element.
void ElementeLoeschen(benchmark::State& state)
{
    JedeAntwortUi ui;
    const int n = static_cast<int>(state.range(0));
    constexpr int kWeg = 100;
    Uhr uhr;
    for (auto _ : state) {
        auto m = Modell(6, n, MISCHUNG);
        std::vector<CAbfluss*> weg;
        std::vector<CAbfluss*> alle;
        for (CObjekt* o : *m->AbflussListe)
            if (auto* e = dynamic_cast<CAbfluss*>(o); e && VonMischung(e->getName().str())) alle.push_back(e);
        for (int i = 0; i < kWeg; ++i) weg.push_back(alle[static_cast<size_t>(i) * alle.size() / kWeg]);
        uhr.Start();
        for (CAbfluss* e : weg) {
            e->LoescheAusListe();
            delete e;
        }
        state.SetIterationTime(uhr.Halt());
        for (CObjekt* o : *m->AbflussListe)
            if (auto* e = dynamic_cast<CAbfluss*>(o); e && e->getAbfluss() && !m->AbflussListe->Contains(e->getAbfluss())) {
                state.SkipWithError("a link to a deleted element was left");
                break;
            }
        if (state.error_occurred())
            break;
    }
    if (state.iterations() == 0 || state.error_occurred())
        return;
    const double t = uhr.Sekunden() / static_cast<double>(state.iterations()) / kWeg;
    state.counters["us/Loeschung"] = t * 1e6;
    static std::pair<double, double> vorher{0.0, 0.0};
    const double groesse = static_cast<double>(n);
    if (vorher.first > 0.0 && vorher.first < groesse && vorher.second > 0.0)
        state.counters["Wachstum"] = std::log(t / vorher.second) / std::log(groesse / vorher.first);
    vorher = {groesse, t};
}

// The places of the elements from the point layer of a folder of layers alone (as a GIS
// writes one). The layer holds `range(1)` records per element of the model: another model's
// folder, read for the elements the two share.
void ShapeLesen(benchmark::State& state)
{
    JedeAntwortUi ui;
    const int elemente = static_cast<int>(state.range(0));
    const std::string dir = Ziel(Formate().at("ShapeOrdner"), "shape");
    {
        auto gross = Modell(2, elemente * static_cast<int>(state.range(1)), MULDE);
        if (gross->SchreibeShapeDateien(dir.c_str()) != 1 || gross->DBFLoeschen(dir.c_str()) != 1)
            state.SkipWithError("the shapefiles were not written");
    }
    auto m = Modell(2, elemente, MULDE);
    Uhr uhr;
    for (auto _ : state) {
        for (CObjekt* o : *m->MuldeListe)
            if (auto* e = dynamic_cast<CMulde*>(o))
                e->setGKK(0.0, 0.0);
        uhr.Start();
        const int ok = m->LeseShapeDateien(dir.c_str(), 0);
        state.SetIterationTime(uhr.Halt());
        auto* letzte = dynamic_cast<CMulde*>(m->MuldeListe->find(Name(MULDE, elemente - 1)));
        if (ok != 1 || !letzte || letzte->getGKKRechts() != 1000.0 + elemente - 1 ||
            m->MuldeListe->GetCount() != elemente) {
            state.SkipWithError("the places were not read");
            break;
        }
    }
    Rate(state, "ShapeLesen/" + std::to_string(state.range(1)), uhr);
    fs::remove_all(dir);
}

} // namespace

#define GROESSEN                                                                                                    \
    ->Apply([](auto* b) { bench::Groessen(b, {{1000}, {10000}, {100000}}, benchmark::oN); })                        \
        ->Unit(benchmark::kMillisecond)->UseManualTime()
#define FORMAT(name)                                                                                                \
    BENCHMARK_CAPTURE(Schreiben, name, #name) GROESSEN;                                                             \
    BENCHMARK_CAPTURE(Lesen, name, #name) GROESSEN;                                                                 \
    BENCHMARK_CAPTURE(JeArt, name, #name) GROESSEN;
FORMAT(Archiv)
FORMAT(Elementdatei)
FORMAT(CSVWasserbilanz)
FORMAT(CSVAllgemein)
FORMAT(DBase)
FORMAT(Datenbank)
FORMAT(ShapeOrdner)
// Swales alone, as a city's model of swales holds them (in the table under "CSVAllgemein").
BENCHMARK_CAPTURE(Lesen, CSVAllgemeinMulden, "CSVAllgemein", MULDE) GROESSEN;
BENCHMARK(ModellSchliessen) GROESSEN;
BENCHMARK(ElementeLoeschen)
    ->Apply([](auto* b) { bench::Groessen(b, {{1000}, {10000}, {100000}}); })
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(ShapeLesen)
    ->Apply([](auto* b) { bench::Groessen(b, {{1000, 1}, {10000, 1}, {100, 320}}); })
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

namespace {

constexpr double kWachstumGrenze = 1.15;
constexpr double kArtGrenze = 3.0;
constexpr double kMuldenSekunden = 10.0;

// The growth exponent of the time from size n0 to n1, from microseconds per element.
double Exponent(int n0, double us0, int n1, double us1)
{
    return 1.0 + std::log(us1 / us0) / std::log(static_cast<double>(n1) / n0);
}

// The table after the runs, and the limits broken (one line each); how many were broken.
int Bericht(std::ostream& aus)
{
    const char* const reihenfolge[] = {"Archiv", "Elementdatei", "CSVWasserbilanz", "CSVAllgemein",
                                       "DBase", "Datenbank", "ShapeOrdner"};
    std::vector<std::string> verstoesse;
    std::ostringstream t;
    t << std::fixed;
    for (const char* format : reihenfolge) {
        auto f = Tafel().find(format);
        if (f == Tafel().end())
            continue;
        std::set<int> groessen;
        for (const auto& [was, zahlen] : f->second)
            for (const auto& [n, us] : zahlen)
                groessen.insert(n);
        const std::vector<int> g(groessen.begin(), groessen.end());
        t << "\n" << format << ": us per element\n" << std::left << std::setw(24) << "";
        for (int n : g)
            t << std::right << std::setw(10) << n;
        for (size_t i = 1; i < g.size(); ++i)
            t << std::setw(14) << ("exp " + std::to_string(g[i - 1] / 1000) + "k-" + std::to_string(g[i] / 1000) + "k");
        t << "\n";
        std::vector<std::string> zeilen = {kSchreiben, kLesen, kNurMulden};
        for (int a = 0; a < kArten; ++a)
            zeilen.push_back(LesenArt(a));
        for (const std::string& was : zeilen) {
            auto z = f->second.find(was);
            if (z == f->second.end())
                continue;
            t << std::left << std::setw(24) << was << std::right << std::setprecision(1);
            for (int n : g) {
                auto w = z->second.find(n);
                t << std::setw(10);
                if (w == z->second.end())
                    t << "-";
                else
                    t << w->second;
            }
            t << std::setprecision(2);
            for (size_t i = 1; i < g.size(); ++i) {
                auto a = z->second.find(g[i - 1]);
                auto b = z->second.find(g[i]);
                t << std::setw(14);
                if (a == z->second.end() || b == z->second.end() || a->second <= 0.0) {
                    t << "-";
                    continue;
                }
                const double e = Exponent(a->first, a->second, b->first, b->second);
                t << e;
                if (e > kWachstumGrenze) {
                    std::ostringstream v;
                    v << std::fixed << std::setprecision(2) << format << ", " << was << ": the time grows with exponent "
                      << e << " from " << a->first << " to " << b->first << " elements (limit " << kWachstumGrenze << ")";
                    verstoesse.push_back(v.str());
                }
            }
            t << "\n";
            if (was == kNurMulden)
                if (auto w = z->second.find(100000); w != z->second.end() && w->second * 0.1 > kMuldenSekunden) {
                    std::ostringstream v;
                    v << std::fixed << std::setprecision(1) << format << ": 100000 swales alone take " << w->second * 0.1
                      << " s to read (limit " << kMuldenSekunden << " s)";
                    verstoesse.push_back(v.str());
                }
        }
        bool jeArt = false;
        for (int a = 0; a < kArten; ++a)
            jeArt = jeArt || f->second.count(LesenArt(a)) > 0;
        if (!jeArt)
            continue;
        // The dearest kind over the cheapest at each size.
        t << std::left << std::setw(24) << "dearest/cheapest" << std::right << std::setprecision(2);
        for (int n : g) {
            double billigste = 0.0, teuerste = 0.0;
            int teuer = -1, billig = -1;
            for (int a = 0; a < kArten; ++a) {
                auto z = f->second.find(LesenArt(a));
                if (z == f->second.end() || !z->second.count(n))
                    continue;
                const double us = z->second.at(n);
                if (billig < 0 || us < billigste)
                    billigste = us, billig = a;
                if (teuer < 0 || us > teuerste)
                    teuerste = us, teuer = a;
            }
            t << std::setw(10);
            if (billig < 0 || billigste <= 0.0) {
                t << "-";
                continue;
            }
            const double r = teuerste / billigste;
            t << r;
            if (r > kArtGrenze) {
                std::ostringstream v;
                v << std::fixed << std::setprecision(2) << format << ", " << n << " elements: " << kArtNamen[teuer]
                  << " costs " << r << " times " << kArtNamen[billig] << " (limit " << kArtGrenze << ")";
                verstoesse.push_back(v.str());
            }
        }
        t << "\n";
        // What each kind writes, and the dearest over the cheapest per byte read: how much of
        // the gap is the element's larger content.
        for (int a = 0; a < kArten; ++a) {
            auto z = f->second.find(BytesArt(a));
            if (z == f->second.end())
                continue;
            t << std::left << std::setw(24) << ("bytes/element " + std::string(kArtNamen[a])) << std::right
              << std::setprecision(0);
            for (int n : g) {
                t << std::setw(10);
                if (z->second.count(n))
                    t << z->second.at(n);
                else
                    t << "-";
            }
            t << "\n";
        }
        t << std::left << std::setw(24) << "dearest/cheapest per B" << std::right << std::setprecision(2);
        for (int n : g) {
            double billigste = 0.0, teuerste = 0.0;
            bool da = false;
            for (int a = 0; a < kArten; ++a) {
                auto l = f->second.find(LesenArt(a));
                auto b = f->second.find(BytesArt(a));
                if (l == f->second.end() || b == f->second.end() || !l->second.count(n) || !b->second.count(n) ||
                    b->second.at(n) <= 0.0)
                    continue;
                const double proByte = l->second.at(n) / b->second.at(n);
                billigste = da ? std::min(billigste, proByte) : proByte;
                teuerste = da ? std::max(teuerste, proByte) : proByte;
                da = true;
            }
            t << std::setw(10);
            if (da && billigste > 0.0)
                t << teuerste / billigste;
            else
                t << "-";
        }
        t << "\n";
    }
    if (Tafel().empty())
        return 0;
    aus << "\nModel formats" << t.str() << "\n";
    if (verstoesse.empty())
        aus << "Every limit holds.\n";
    for (const std::string& v : verstoesse)
        aus << "LIMIT BROKEN: " << v << "\n";
    return static_cast<int>(verstoesse.size());
}

} // namespace

int main(int argc, char** argv)
{
    // --streng: a broken limit ends the program with status 1.
    bool streng = false;
    int m = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--streng") == 0)
            streng = true;
        else
            argv[m++] = argv[i];
    }
    argc = m;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int verstoesse = Bericht(std::cout);
    return streng && verstoesse > 0 ? 1 : 0;
}

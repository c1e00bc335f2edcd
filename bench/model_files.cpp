// Loading and saving models of 1,000 to 100,000 swales: the archive, the water-balance layout
// of the system file (host 6) and its general layout (host 2); the dBase tables and the
// shapefile folder of the simulation hosts. Each reports elements per second and fails when
// what it read differs from what was written; the sizes show whether the time grows with the
// model or faster. The smoke run takes the smallest size of each.
#include "Kurzlauf.h"
#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffKonz.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Element i drains into element (i - 1) / 4, the first into the outlet: a tree of four
// predecessors each, so that loading resolves a name per element and places every one.
std::unique_ptr<CTarveloObjekt> Modell(int host, int elemente)
{
    iCallingProgramm_g = host;
    CTarveloObjekt::InitTabellen();
    auto m = std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
    std::vector<UxString> namen;
    namen.reserve(static_cast<std::size_t>(elemente));
    for (int i = 0; i < elemente; ++i) {
        namen.push_back(UxString("Mulde ") + std::to_string(i).c_str());
        auto* e = new CMulde(m.get(), namen.back());
        e->Init2();
        e->setNameZiel(i == 0 ? m->pNirvana->getName() : namen[static_cast<std::size_t>((i - 1) / 4)]);
        e->setWBProz(10.0 + i % 7, 20.0, 70.0 - i % 7);
    }
    m->InitBestand();
    return m;
}

// Lines in the order of names, so that two models compare whatever order their lists have.
std::string Sortiert(std::vector<std::string> zeilen)
{
    std::sort(zeilen.begin(), zeilen.end());
    std::string s;
    for (const std::string& z : zeilen)
        s += z;
    return s;
}

// What a read must give back: every element with its name, target, link and (where the
// layout holds them) its water-balance shares: the CSV reader places the groundwater
// element elsewhere.
std::string Fingerabdruck(CTarveloObjekt& m, bool anteile = true)
{
    std::vector<std::string> zeilen;
    for (CObjekt* o : *m.AbflussListe) {
        auto* e = dynamic_cast<CAbfluss*>(o);
        if (!e || e == m.pNirvana)
            continue;
        CAbfluss* ziel = e->getAbfluss();
        zeilen.push_back(e->getName().str() + '>' + e->getNameZiel().str() + '>' +
                         (ziel ? ziel->getName().str() : "-") + '>' +
                         (anteile ? std::to_string(e->getProzVerd()) + '/' + std::to_string(e->getProzQab()) + '/' +
                                        std::to_string(e->getProzVers())
                                  : std::string()) +
                         '\n');
    }
    return Sortiert(std::move(zeilen));
}

// Every swale with its target, its link and a value of its own, in the order of names.
template <class Wert>
std::string JeMulde(CTarveloObjekt& m, Wert wert)
{
    std::vector<std::string> zeilen;
    for (CObjekt* o : *m.MuldeListe)
        if (auto* e = dynamic_cast<CMulde*>(o)) {
            CAbfluss* ziel = e->getAbfluss();
            zeilen.push_back(e->getName().str() + '>' + e->getNameZiel().str() + '>' +
                             (ziel ? ziel->getName().str() : "-") + '>' + wert(*e) + '\n');
        }
    return Sortiert(std::move(zeilen));
}

// The length of the swale and the bottom length it gives.
std::string Laengen(CTarveloObjekt& m)
{
    return JeMulde(m, [](CMulde& e) { return std::to_string(e.fLaenge) + '/' + std::to_string(e.fSohlLaenge); });
}

// The place of each swale.
std::string Orte(CTarveloObjekt& m)
{
    return JeMulde(m, [](CMulde& e) { return std::to_string(e.getGKKRechts()) + '/' + std::to_string(e.getGKKHoch()); });
}

std::string Pfad(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("kalvena-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

std::string Inhalt(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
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

void Rate(benchmark::State& state)
{
    state.counters["Elemente/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.SetComplexityN(state.range(0));
}

// Times `lesen`, which reads the model anew (null when the read failed), and checks each model
// read: `abdruck` must give what it gave of the model written. Checking and tearing the model
// down is not part of loading it.
template <class Lesen, class Abdruck>
void LeseJedesMal(benchmark::State& state, Lesen lesen, Abdruck abdruck, const std::string& soll)
{
    for (auto _ : state) {
        std::unique_ptr<CTarveloObjekt> g = lesen();
        state.PauseTiming();
        if (!g || abdruck(*g) != soll) {
            state.SkipWithError("the model read differs from the one written");
            break;
        }
        g.reset();
        state.ResumeTiming();
    }
    Rate(state);
}

// A new model with `lesen` applied, or null when it failed.
template <class Lesen>
std::unique_ptr<CTarveloObjekt> Neu(Lesen lesen)
{
    auto g = std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
    return lesen(*g) == 1 ? std::move(g) : nullptr;
}

void ArchivSpeichern(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(6, static_cast<int>(state.range(0)));
    std::string p = Pfad("archiv.qxd");
    std::string erstes;
    for (auto _ : state) {
        if (m->SpeichereDatei(p.c_str()) != 1) {
            state.SkipWithError("the archive was not written");
            break;
        }
        state.PauseTiming();
        // Each save writes the same bytes, and the model is in them.
        std::string jetzt = Inhalt(p);
        if (erstes.empty())
            erstes = jetzt;
        if (jetzt != erstes || jetzt.find("Mulde " + std::to_string(state.range(0) - 1)) == std::string::npos) {
            state.SkipWithError("the archive does not hold the model");
            break;
        }
        state.ResumeTiming();
    }
    Rate(state);
    state.counters["Bytes"] = static_cast<double>(erstes.size());
    state.counters["Pruefsumme"] = Pruefsumme(erstes);
    std::filesystem::remove(p);
}

void ArchivLaden(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(6, static_cast<int>(state.range(0)));
    const std::string soll = Fingerabdruck(*m);
    std::string p = Pfad("archiv-l.qxd");
    m->SpeichereDatei(p.c_str());
    LeseJedesMal(
        state, [&] { return std::unique_ptr<CTarveloObjekt>(CTarveloObjekt::LeseDatei(p.c_str(), nullptr)); },
        [](CTarveloObjekt& g) { return Fingerabdruck(g); }, soll);
    std::filesystem::remove(p);
}

void CSVSchreiben(benchmark::State& state, int host)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(host, static_cast<int>(state.range(0)));
    std::string p = Pfad("system.csv");
    std::string erstes;
    for (auto _ : state) {
        {
            UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
            m->SchreibeObjekt(out);
        }
        state.PauseTiming();
        std::string jetzt = Inhalt(p);
        if (erstes.empty())
            erstes = jetzt;
        if (jetzt != erstes || jetzt.find("Mulde " + std::to_string(state.range(0) - 1)) == std::string::npos) {
            state.SkipWithError("the file does not hold the model");
            break;
        }
        state.ResumeTiming();
    }
    Rate(state);
    state.counters["Bytes"] = static_cast<double>(erstes.size());
    state.counters["Pruefsumme"] = Pruefsumme(erstes);
    std::filesystem::remove(p);
}

void CSVLesen(benchmark::State& state, int host)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(host, static_cast<int>(state.range(0)));
    const bool anteile = host == 6;
    const std::string soll = Fingerabdruck(*m, anteile);
    std::string p = Pfad("system-l.csv");
    {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        m->SchreibeObjekt(out);
    }
    LeseJedesMal(
        state,
        [&] {
            UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
            return std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
        },
        [&](CTarveloObjekt& g) { return Fingerabdruck(g, anteile); }, soll);
    std::filesystem::remove(p);
}

// Closing a model: its elements, a runoff-parameter set each and the pollutant record named
// after each set, entered as a reader enters them.
void ModellSchliessen(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto m = Modell(6, n);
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
        state.ResumeTiming();
        m.reset();
    }
    Rate(state);
}

// Each record of the main table finds its rows in the sub-tables.
void DBaseLesen(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    // Each swale with its soil storage and its rows in the shared sub-tables.
    auto m = Modell(2, static_cast<int>(state.range(0)));
    int i = 0;
    for (CObjekt* o : *m->MuldeListe)
        if (auto* e = dynamic_cast<CMulde*>(o)) {
            e->fLaenge = 10.0 + i++ % 100;
            e->BerechneVolumenEtc();
        }
    const std::string soll = Laengen(*m);
    const std::string dir = Pfad("dbase");
    std::filesystem::create_directories(dir);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    if (m->SchreibeDBaseDateien(dir.c_str()) != 1)
        state.SkipWithError("the tables were not written");
    LeseJedesMal(
        state,
        [&] {
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
            return Neu([&](CTarveloObjekt& g) { return g.LeseDBaseDateien(dir.c_str()); });
        },
        Laengen, soll);
    std::filesystem::remove_all(dir);
}

// The shapefile folder of a model of host 2 with `elemente` swales, each at a place of its
// own, as the program writes it: the layers and the model's tables.
std::unique_ptr<CTarveloObjekt> ShapeOrdner(platform::FakeUiServices& ui, int elemente, const std::string& dir)
{
    auto m = Modell(2, elemente);
    double x = 1000.0;
    for (CObjekt* o : *m->MuldeListe)
        if (auto* e = dynamic_cast<CMulde*>(o)) {
            e->setGKK(x, x + 1000.0);
            x += 1.0;
        }
    ui.QueueMessageBoxAnswer(IDYES, "existiert nicht");
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    if (m->SchreibeShapeDateien(dir.c_str()) != 1)
        return nullptr;
    return m;
}

// The folder read into a new model: its tables bring the elements, the layers their places.
void ShapeOrdnerLesen(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    const std::string dir = Pfad("shape-ordner");
    auto geschrieben = ShapeOrdner(ui, static_cast<int>(state.range(0)), dir);
    if (!geschrieben)
        state.SkipWithError("the shapefiles were not written");
    const std::string soll = geschrieben ? Orte(*geschrieben) : std::string();
    LeseJedesMal(
        state,
        [&] {
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
            return Neu([&](CTarveloObjekt& g) { return g.LeseShapeDateien(dir.c_str(), 0); });
        },
        Orte, soll);
    std::filesystem::remove_all(dir);
}

// The places of the elements from the point layer of a folder of layers alone (as a GIS
// writes one). The layer holds `range(1)` records per element of the model: another model's
// folder, read for the elements the two share.
void ShapeLesen(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    const int elemente = static_cast<int>(state.range(0));
    const std::string dir = Pfad("shape");
    auto gross = ShapeOrdner(ui, elemente * static_cast<int>(state.range(1)), dir);
    if (!gross || gross->DBFLoeschen(dir.c_str()) != 1)
        state.SkipWithError("the shapefiles were not written");
    gross.reset();
    auto m = Modell(2, elemente);
    for (auto _ : state) {
        state.PauseTiming();
        for (CObjekt* o : *m->MuldeListe)
            if (auto* e = dynamic_cast<CMulde*>(o))
                e->setGKK(0.0, 0.0);
        state.ResumeTiming();
        const int ok = m->LeseShapeDateien(dir.c_str(), 0);
        state.PauseTiming();
        auto* letzte = dynamic_cast<CMulde*>(m->MuldeListe->find(("Mulde " + std::to_string(elemente - 1)).c_str()));
        if (ok != 1 || !letzte || letzte->getGKKRechts() != 1000.0 + elemente - 1 ||
            m->MuldeListe->GetCount() != elemente) {
            state.SkipWithError("the places were not read");
            break;
        }
        state.ResumeTiming();
    }
    Rate(state);
    std::filesystem::remove_all(dir);
}

} // namespace

#define GROESSEN                                                                                                    \
    ->Apply([](auto* b) { bench::Groessen(b, {{1000}, {10000}, {100000}}, benchmark::oN); })                        \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(ArchivSpeichern) GROESSEN;
BENCHMARK(ArchivLaden) GROESSEN;
BENCHMARK_CAPTURE(CSVSchreiben, Wasserbilanz, 6) GROESSEN;
BENCHMARK_CAPTURE(CSVLesen, Wasserbilanz, 6) GROESSEN;
BENCHMARK_CAPTURE(CSVSchreiben, Allgemein, 2) GROESSEN;
BENCHMARK_CAPTURE(CSVLesen, Allgemein, 2) GROESSEN;
BENCHMARK(ModellSchliessen) GROESSEN;
BENCHMARK(DBaseLesen)
    ->Apply([](auto* b) { bench::Groessen(b, {{1000}, {2000}, {10000}}, benchmark::oN); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeOrdnerLesen)
    ->Apply([](auto* b) { bench::Groessen(b, {{1000}, {10000}}, benchmark::oN); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeLesen)
    ->Apply([](auto* b) { bench::Groessen(b, {{1000, 1}, {10000, 1}, {100, 320}}); })
    ->Unit(benchmark::kMillisecond);

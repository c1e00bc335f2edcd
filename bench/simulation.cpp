// Long-time runs of the generated models of bench/Langzeitmodell.h (pass-through and
// facilities) of 100, 1,000 and 10,000 areas over 5-minute rain (ten years for the small
// model, one for the large ones), reporting element steps per processor second of the run
// (the base for comparing with other simulators) and the processor seconds of building the
// model, of setting up the run and of the run, so that a cost growing faster than the model
// shows. Each with pulse rain (single steps, one event each) and with storms. Every run
// reports the terms of its water balance and the relative error, and its events (how many,
// how many kept, a check sum of the kept ones); a run whose balance does not close, or whose
// outlet got no water, timed nothing worth timing and is reported as an error.
#include "Kurzlauf.h"
#include "Langzeitmodell.h"
#include "MDRegen.h"
#include "model/objects/AusgabePfad.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kErstesJahr = 1991;
constexpr int kJahre = 10;

using bench::Variante;

// Seconds of processor time: the machine a benchmark runs on is seldom idle.
double CPUSekunden()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_Langzeitsimulation(benchmark::State& state, Variante variante, bench::Regenart regenart)
{
    const int anzahl = static_cast<int>(state.range(0));
    const int jahre = static_cast<int>(state.range(1));
    const bool pulse = regenart == bench::Regenart::Pulse;
    static const std::filesystem::path pulsOrdner =
        bench::ErzeugeMDRegen("sim", kErstesJahr, kJahre, nullptr, bench::Regenart::Pulse);
    static const std::filesystem::path schauerOrdner =
        bench::ErzeugeMDRegen("sim-schauer", kErstesJahr, kJahre, nullptr, bench::Regenart::Schauer);
    const std::filesystem::path& dir = pulse ? pulsOrdner : schauerOrdner;
    bench::Simulationsumgebung umgebung;
    long schritte = 0;
    double aufbau = 0.0, vorlauf = 0.0, lauf = 0.0;
    bench::Bilanz b;
    bench::Ereignisse ereignisse;
    for (auto _ : state) {
        double start = CPUSekunden();
        bench::Langzeitmodell m(dir, kErstesJahr, jahre, variante, anzahl);
        aufbau += CPUSekunden() - start;
        start = CPUSekunden();
        m.model.InitSimulation();
        vorlauf += CPUSekunden() - start;
        start = CPUSekunden();
        for (int t = 0; t < m.model.iAnzTage; ++t)
            m.model.Sim();
        m.model.SimEnde();
        lauf += CPUSekunden() - start;
        schritte += m.Elementschritte();
        b = m.Wasserbilanz();
        ereignisse = m.Ereignisbilanz();
        if (const char* mangel = b.Mangel()) {
            state.SkipWithError(mangel);
            break;
        }
    }
    state.counters["Regen_m3"] = b.regen;
    state.counters["Auslass_m3"] = b.auslass;
    state.counters["Versickerung_m3"] = b.versickerung;
    state.counters["Verdunstung_m3"] = b.verdunstung;
    state.counters["Speicher_m3"] = b.speicher;
    state.counters["Bilanzfehler"] = b.Fehler();
    state.counters["Ereignisse"] = ereignisse.anzahl;
    state.counters["Ereignisse_behalten"] = ereignisse.behalten;
    state.counters["Ereignisse_Pruefsumme"] = ereignisse.pruefsumme;
    state.counters["Aufbau_s"] = benchmark::Counter(aufbau, benchmark::Counter::kAvgIterations);
    state.counters["Vorlauf_s"] = benchmark::Counter(vorlauf, benchmark::Counter::kAvgIterations);
    state.counters["Lauf_s"] = benchmark::Counter(lauf, benchmark::Counter::kAvgIterations);
    state.counters["Elementschritte/s"] = lauf > 0.0 ? static_cast<double>(schritte) / lauf : 0.0;
}

// One year of the pass-through model in which every area writes its hourly hydrograph: the
// processor seconds of the run, and the wall seconds of its end, where the result files are
// written out and take their targets' places, with how many files and bytes that was.
void BM_Ergebnisdateien(benchmark::State& state)
{
    const int anzahl = static_cast<int>(state.range(0));
    static const std::filesystem::path regen =
        bench::ErzeugeMDRegen("sim", kErstesJahr, kJahre, nullptr, bench::Regenart::Pulse);
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("kalvena-bench-ergebnisse-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    SetzeAusgabeOrdner(ordner.string());
    bench::Simulationsumgebung umgebung;
    double lauf = 0.0, ende = 0.0;
    std::uintmax_t bytes = 0;
    std::size_t dateien = 0;
    for (auto _ : state) {
        bench::Langzeitmodell m(regen, kErstesJahr, 1, Variante::Durchlauf, anzahl);
        for (CMRFlaeche* f : m.Flaechen()) {
            f->bAusgabe = 1;
            f->iAusgabeFormat = 1;
            f->iAusgabeIntervall = 12;
            f->bAusgabeNurIntervallEnde = 1;
            f->cAusgabeDatei = UxFilename((f->getName() + ".uvf").c_str());
            UxDateTime von(m.model.pAllgemein->datBeginn), bis(m.model.pAllgemein->datEnde);
            bis.SetTime(UxTime(23, 55, 0, 0));
            f->SetAusgabeZeitraum(von, bis, 1, 12);
        }
        m.model.InitSimulation();
        double start = CPUSekunden();
        for (int t = 0; t < m.model.iAnzTage; ++t)
            m.model.Sim();
        lauf += CPUSekunden() - start;
        const auto wand = std::chrono::steady_clock::now();
        m.model.SimEnde();
        ende += std::chrono::duration<double>(std::chrono::steady_clock::now() - wand).count();
        bytes = 0;
        dateien = 0;
        for (const auto& e : std::filesystem::directory_iterator(ordner)) {
            bytes += e.file_size();
            ++dateien;
        }
        if (dateien != m.Flaechen().size()) {
            state.SkipWithError("not every area's hydrograph was written");
            break;
        }
    }
    SetzeAusgabeOrdner("");
    std::filesystem::remove_all(ordner);
    state.counters["Dateien"] = static_cast<double>(dateien);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["Lauf_s"] = benchmark::Counter(lauf, benchmark::Counter::kAvgIterations);
    state.counters["Ende_Wand_s"] = benchmark::Counter(ende, benchmark::Counter::kAvgIterations);
}

} // namespace

// Ten years for the small model, one for the large ones; the smoke run takes one year of the
// small model.
#define GROESSEN                                                                                                    \
    ->ArgNames({"Flaechen", "Jahre"})                                                                               \
        ->Apply([](auto* b) { bench::Groessen(b, {{100, bench::Kurzlauf() ? 1 : kJahre}, {1000, 1}, {10000, 1}}); }) \
        ->Unit(benchmark::kMillisecond)                                                                             \
        ->Iterations(1)

BENCHMARK_CAPTURE(BM_Langzeitsimulation, Durchlauf_Pulse, Variante::Durchlauf, bench::Regenart::Pulse) GROESSEN;
BENCHMARK_CAPTURE(BM_Langzeitsimulation, Durchlauf_Schauer, Variante::Durchlauf, bench::Regenart::Schauer) GROESSEN;
BENCHMARK_CAPTURE(BM_Langzeitsimulation, Anlagen_Pulse, Variante::Anlagen, bench::Regenart::Pulse) GROESSEN;
BENCHMARK_CAPTURE(BM_Langzeitsimulation, Anlagen_Schauer, Variante::Anlagen, bench::Regenart::Schauer) GROESSEN;
BENCHMARK(BM_Ergebnisdateien)
    ->ArgName("Flaechen")
    ->Apply([](auto* b) { bench::Groessen(b, {{100}, {1000}}); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

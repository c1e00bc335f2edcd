// Peak resident memory of the one-year long-time run of the generated models of
// bench/Langzeitmodell.h (pass-through and facilities, pulse rain and storms) at 1,000 and
// 10,000 areas. A process keeps its peak, so every configuration is built and run in a
// child process of its own, which reports its peak (VmHWM), the terms of its water
// balance, its events and what the run did; a run whose balance does not close, or whose
// outlet got no water, is reported as an error, and so is a child that did not end
// normally. The peak includes the program itself, as a simulator's whole process would. The
// smoke run takes the smaller model over 30 days. KALVENA_BENCH_IM_PROZESS runs each
// configuration in the benchmark's own process instead, for a heap profiler that does not
// follow a child (its peak then is the largest so far, so run one configuration at a time).
#include "Kurzlauf.h"
#include "Langzeitmodell.h"
#include "MDRegen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kErstesJahr = 1991;
constexpr int kKurzTage = 30;

// What a child reports to the benchmark.
struct Bericht {
    bench::Bilanz bilanz;
    bench::Ereignisse ereignisse;
    double spitzeKB = 0.0;
    double elemente = 0.0;
    double elementschritte = 0.0;
    char fehler[200] = {};
};

// The "VmHWM" line of the process's status, in kB; 0 when there is none.
double SpitzeKB()
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("VmHWM:", 0) == 0)
            return std::stod(zeile.substr(6));
    return 0.0;
}

Bericht Lauf(const std::filesystem::path& dir, bench::Variante variante, int anzahl)
{
    Bericht r;
    try {
        bench::Simulationsumgebung umgebung;
        bench::Langzeitmodell m(dir, kErstesJahr, 1, variante, anzahl, bench::Kurzlauf() ? kKurzTage : 0);
        m.model.InitSimulation();
        for (int t = 0; t < m.model.iAnzTage; ++t)
            m.model.Sim();
        m.model.SimEnde();
        r.bilanz = m.Wasserbilanz();
        r.elemente = m.model.AbflussListe->GetCount();
        r.elementschritte = static_cast<double>(m.Elementschritte());
        // Read while the model still stands: what a simulator holds until its results are
        // read.
        r.spitzeKB = SpitzeKB();
        r.ereignisse = m.Ereignisbilanz();
        if (const char* mangel = r.bilanz.Mangel())
            std::snprintf(r.fehler, sizeof r.fehler, "%s", mangel);
    } catch (const std::exception& e) {
        std::snprintf(r.fehler, sizeof r.fehler, "the run failed: %s", e.what());
    } catch (...) {
        std::snprintf(r.fehler, sizeof r.fehler, "the run failed");
    }
    return r;
}

// Runs the configuration in a child process; false (with `fehler`) when the child did not
// report.
bool InKindprozess(const std::filesystem::path& dir, bench::Variante variante, int anzahl, Bericht& r,
                   std::string& fehler)
{
    if (std::getenv("KALVENA_BENCH_IM_PROZESS")) {
        r = Lauf(dir, variante, anzahl);
        return true;
    }
    int rohr[2];
    if (pipe(rohr) != 0) {
        fehler = "no pipe to a child process";
        return false;
    }
    std::fflush(nullptr);
    const pid_t kind = fork();
    if (kind < 0) {
        close(rohr[0]);
        close(rohr[1]);
        fehler = "no child process";
        return false;
    }
    if (kind == 0) {
        close(rohr[0]);
        const Bericht b = Lauf(dir, variante, anzahl);
        const char* p = reinterpret_cast<const char*>(&b);
        std::size_t rest = sizeof b;
        while (rest > 0) {
            const ssize_t n = write(rohr[1], p, rest);
            if (n <= 0)
                _exit(3);
            p += n;
            rest -= static_cast<std::size_t>(n);
        }
        // Not exit: the parent's exit handlers (the rain folder's removal) are the parent's.
        _exit(0);
    }
    close(rohr[1]);
    char* p = reinterpret_cast<char*>(&r);
    std::size_t gelesen = 0;
    while (gelesen < sizeof r) {
        const ssize_t n = read(rohr[0], p + gelesen, sizeof r - gelesen);
        if (n <= 0)
            break;
        gelesen += static_cast<std::size_t>(n);
    }
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    if (gelesen != sizeof r || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fehler = "the child process running the model did not end normally";
        return false;
    }
    return true;
}

void BM_Speicherspitze(benchmark::State& state, bench::Variante variante, bench::Regenart regenart)
{
    const int anzahl = static_cast<int>(state.range(0));
    static const std::filesystem::path pulsOrdner =
        bench::ErzeugeMDRegen("ram", kErstesJahr, 1, nullptr, bench::Regenart::Pulse);
    static const std::filesystem::path schauerOrdner =
        bench::ErzeugeMDRegen("ram-schauer", kErstesJahr, 1, nullptr, bench::Regenart::Schauer);
    const std::filesystem::path& dir = regenart == bench::Regenart::Pulse ? pulsOrdner : schauerOrdner;
    Bericht r;
    for (auto _ : state) {
        std::string fehler;
        if (!InKindprozess(dir, variante, anzahl, r, fehler)) {
            state.SkipWithError(fehler.c_str());
            return;
        }
        if (r.fehler[0] != '\0') {
            state.SkipWithError(r.fehler);
            return;
        }
    }
    const double spitze = r.spitzeKB * 1024.0;
    state.counters["Spitze_MiB"] = r.spitzeKB / 1024.0;
    state.counters["Bytes_je_Flaeche"] = spitze / anzahl;
    state.counters["Bytes_je_Element"] = spitze / r.elemente;
    state.counters["Elemente"] = r.elemente;
    state.counters["Elementschritte"] = r.elementschritte;
    state.counters["Regen_m3"] = r.bilanz.regen;
    state.counters["Auslass_m3"] = r.bilanz.auslass;
    state.counters["Versickerung_m3"] = r.bilanz.versickerung;
    state.counters["Verdunstung_m3"] = r.bilanz.verdunstung;
    state.counters["Speicher_m3"] = r.bilanz.speicher;
    state.counters["Bilanzfehler"] = r.bilanz.Fehler();
    state.counters["Ereignisse"] = r.ereignisse.anzahl;
    state.counters["Ereignisse_behalten"] = r.ereignisse.behalten;
    state.counters["Ereignisse_Pruefsumme"] = r.ereignisse.pruefsumme;
}

} // namespace

#define GROESSEN                                                                \
    ->ArgNames({"Flaechen"})                                                    \
        ->Apply([](auto* b) { bench::Groessen(b, {{1000}, {10000}}); }) \
        ->Unit(benchmark::kMillisecond)                                         \
        ->Iterations(1)

BENCHMARK_CAPTURE(BM_Speicherspitze, Durchlauf_Pulse, bench::Variante::Durchlauf, bench::Regenart::Pulse) GROESSEN;
BENCHMARK_CAPTURE(BM_Speicherspitze, Durchlauf_Schauer, bench::Variante::Durchlauf, bench::Regenart::Schauer) GROESSEN;
BENCHMARK_CAPTURE(BM_Speicherspitze, Anlagen_Pulse, bench::Variante::Anlagen, bench::Regenart::Pulse) GROESSEN;
BENCHMARK_CAPTURE(BM_Speicherspitze, Anlagen_Schauer, bench::Variante::Anlagen, bench::Regenart::Schauer) GROESSEN;

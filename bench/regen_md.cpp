// Reading 30 years of 5-minute MD rain, one file per year, day by day as a run does, of
// pulse rain and of storms. Each run's sum must be the rain the files hold: a loop that read
// nothing, or wrongly, is reported as an error rather than timed.
#include "MDRegen.h"
#include "model/container/TarveloObjekt.h"
#include "model/rain/RegenMD.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kErstesJahr = 1971;
constexpr int kJahre = 30;

void BM_MDRegen30Jahre(benchmark::State& state, bench::Regenart art)
{
    double soll = 0.0;
    const std::filesystem::path dir =
        bench::ErzeugeMDRegen(art == bench::Regenart::Pulse ? "md" : "md-schauer", kErstesJahr, kJahre, &soll, art);
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    long werte = 0;
    double summe = 0.0;
    for (auto _ : state) {
        CTarveloObjekt model;
        model.iZeitschrittMin = 5;
        CRegenMD g(&model, UxString("B"));
        g.cDateiname = UxFilename(bench::ErsteMDDatei(dir, kErstesJahr).string().c_str());
        g.SetTypFromExtension(0);
        g.LeseKopf();
        g.InitSimulation();
        UxDate ende(31, 12, kErstesJahr + kJahre - 1);
        for (UxDate d(1, 1, kErstesJahr); d <= ende; d = d + 1) {
            model.datAktuell = d;
            if (d.dayInYear() == 1)
                g.Next(d, ende, 5u);
            g.LeseTag(1);
            werte += g.getAnzahlIntervalle();
        }
        summe = g.fNsumme;
        if (!(std::fabs(summe - soll) <= 1e-9 * soll)) {
            state.SkipWithError("the rain read is not the rain the files hold");
            break;
        }
    }
    state.counters["Werte/s"] = benchmark::Counter(static_cast<double>(werte), benchmark::Counter::kIsRate);
    state.counters["Nsumme_mm"] = summe;
    state.counters["Dateien_mm"] = soll;
}

} // namespace

BENCHMARK_CAPTURE(BM_MDRegen30Jahre, Pulse, bench::Regenart::Pulse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MDRegen30Jahre, Schauer, bench::Regenart::Schauer)->Unit(benchmark::kMillisecond);

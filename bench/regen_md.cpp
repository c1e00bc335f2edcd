// Reading 30 years of 5-minute MD rain, one file per year, day by day as a run does.
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/rain/RegenMD.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kErstesJahr = 1971;
constexpr int kJahre = 30;

// Writes the year files with the gauge's own writer: rain on every third day.
std::filesystem::path Erzeuge()
{
    static auto dir = std::filesystem::temp_directory_path() / ("kalvena-bench-md-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    CTarveloObjekt model;
    CRegenMD g(&model, UxString("B"));
    g.sKBZ = "BNCH";
    g.iIntervall = 5;
    g.fEinheitenProMM = 100.0;
    g.InitFaktor();
    g.SetRegenDateiName2((dir / "RBNCH_71.dat").string().c_str());
    g.sKBZ = "BNCH";
    g.SetTypFromExtension(1);
    for (int j = kErstesJahr; j < kErstesJahr + kJahre; ++j) {
        g.SetRegenDateiName2((dir / "RBNCH_71.dat").string().c_str());
        g.sKBZ = "BNCH";
        g.MDOeffnenZumSchreiben(j);
        UxDate d1(1, 1, j), d2(31, 12, j);
        UxTime t(0, 0, 0, 0);
        g.SchreibeKopf(d1, t, d2, t);
        g.fTageswerte.assign(288, 0.0);
        for (UxDate d = d1; d <= d2; d = d + 1) {
            g.datLeseTag = d;
            g.fTagesRegen = 0.0;
            for (int i = 0; i < 288; ++i) {
                double v = (d.numberofdays() % 3 == 0 && i % 7 == 0) ? 0.01 * (i % 50 + 1) : 0.0;
                g.fTageswerte[static_cast<std::size_t>(i)] = v;
                g.fTagesRegen += v;
            }
            g.SchreibeTag();
        }
        g.SchreibeEnde();
    }
    return dir;
}

void BM_MDRegen30Jahre(benchmark::State& state)
{
    static std::filesystem::path dir = Erzeuge();
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    long werte = 0;
    double summe = 0.0;
    for (auto _ : state) {
        CTarveloObjekt model;
        model.iZeitschrittMin = 5;
        CRegenMD g(&model, UxString("B"));
        g.cDateiname = UxFilename((dir / "RBNCH_71.dat").string().c_str());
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
        summe += g.fNsumme;
    }
    benchmark::DoNotOptimize(summe);
    state.counters["Werte/s"] = benchmark::Counter(static_cast<double>(werte), benchmark::Counter::kIsRate);
    state.counters["Nsumme_mm"] = summe / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_MDRegen30Jahre)->Unit(benchmark::kMillisecond);

// Activated sludge: a plant after the IWA Benchmark Simulation Model No. 1 over 100 days of
// the model's default five-minute steps, from its steady state, whose ammonium it must keep;
// and one activated-sludge process with its three tanks over a year of five-minute steps,
// dry weather with a daily swing and a storm a month. Both reported as tank-steps per second.
#include "tests/model/treatment/Bsm1Anlage.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/treatment/Belebungsverfahren.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void BM_Bsm1HundertTage(benchmark::State& state)
{
    // Ammonium of the last tank at the plant's steady state [mg/l].
    const double snhStationaer = 1.096802;
    double snh = 0.0;
    int64_t tankSchritte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bsm1Anlage anlage(5);
        anlage.StarteStationaer();
        state.ResumeTiming();
        const int schritte = 100 * anlage.SchritteProTag();
        for (int s = 0; s < schritte; ++s)
            anlage.Schritt();
        tankSchritte += int64_t{Bsm1Anlage::TANKS} * schritte;
        snh = anlage.Letztes()->pZustand()->SNH * 1000.0;
        benchmark::DoNotOptimize(snh);
    }
    state.counters["tank_steps_per_s"] = benchmark::Counter(static_cast<double>(tankSchritte), benchmark::Counter::kIsRate);
    state.counters["SNH_mg_l"] = snh;
    if (std::fabs(snh - snhStationaer) > 0.01 * snhStationaer)
        state.SkipWithError("the last tank's ammonium left its steady state");
}
BENCHMARK(BM_Bsm1HundertTage)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BelebungsverfahrenJahr(benchmark::State& state)
{
    auto model = Bsm1Anlage::KlaerModell(5);
    auto* senke = new CNirvana(model.get());
    auto* bv = new CBelebungsverfahren(model.get(), UxString("BV"));
    bv->iVerfahrensTyp = 2;
    bv->Neu();
    bv->Zuordnen();
    bv->setZiel(senke);
    bv->fQabzugMax = 0.0005;
    for (CBelebungsBecken* b : {bv->Anaer(), bv->Deni(), bv->Nitri()})
        b->fVolumen = 1500.0;
    const int schritte = 365 * 288;
    int64_t tankSchritte = 0;
    for (auto _ : state) {
        bv->InitSimulation();
        for (int s = 0; s < schritte; ++s) {
            const int minute = (s % 288) * 5;
            const bool sturm = (s / 288) % 30 == 10 && minute >= 600 && minute < 720;
            const double q = sturm ? 0.2 : 0.02 * (0.6 + 0.8 * std::sin(3.14159265358979 * minute / 1440.0));
            CZustandASM1 zu;
            zu.SS = 0.12, zu.SI = 0.03, zu.XS = 0.25, zu.XI = 0.06, zu.XBH = 0.02;
            zu.SNH = 0.035, zu.SND = 0.005, zu.XND = 0.01, zu.SALK = 7.0;
            if (sturm)
                zu *= 0.25;
            zu *= q;
            bv->setQzu(q);
            bv->setFracht(nullptr, 0.0, &zu);
            bv->Abfluss();
            senke->Abfluss();
        }
        tankSchritte += 3LL * schritte;
        benchmark::DoNotOptimize(bv->Nitri()->pZustand()->SNH);
    }
    state.counters["tank_steps_per_s"] = benchmark::Counter(static_cast<double>(tankSchritte), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BelebungsverfahrenJahr)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

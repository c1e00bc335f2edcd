// Designing 1,000 swales after DWA-A 138 with the rainfall statistics (716 durations each),
// as the container's pre-dimensioning run does for a large plot.
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr int kMulden = 1000;

void BM_MuldenBemessung(benchmark::State& state)
{
    iCallingProgramm_g = 6;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
    auto* regen = new CBemessungsregen(&model, UxString("Regen"));
    model.pBemessungsregen = regen;
    regen->SetRegenTyp(BR_STATISTIK);
    std::vector<std::unique_ptr<CMulde>> mulden;
    for (int i = 0; i < kMulden; ++i) {
        auto m = std::make_unique<CMulde>(&model, UxString("M") + UxString(std::to_string(i).c_str()));
        // Connected areas from 200 m² to 1,200 m² and a range of soils, all emptying within a day.
        m->setFlaecheRed(0.02 + 0.1 * (i % 11) / 10.0);
        m->setKfWert(2e-5 + 1e-5 * (i % 7));
        m->fBreite = 2.0 + 0.5 * (i % 3);
        mulden.push_back(std::move(m));
    }
    // The designs of the first pass; every later pass must give the same volumes, and each
    // must be a volume a swale can have.
    std::vector<double> erste;
    double summe = 0.0;
    for (auto _ : state) {
        summe = 0.0;
        for (auto& m : mulden) {
            m->Vordimensionierung();
            summe += m->fVolumenBem;
        }
        state.PauseTiming();
        bool gut = true;
        for (std::size_t i = 0; i < mulden.size(); ++i) {
            const double v = mulden[i]->fVolumenBem;
            if (erste.size() < mulden.size())
                erste.push_back(v);
            gut = gut && std::isfinite(v) && v > 0.0 && v == erste[i];
        }
        if (!gut) {
            state.SkipWithError("a design volume is missing, not a volume or changed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["Volumen_m3"] = summe;
    state.counters["designs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMulden, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MuldenBemessung)->Unit(benchmark::kMillisecond);

// Activated sludge: a plant after the IWA Benchmark Simulation Model No. 1 over 100 days at
// model steps of 1, 5 and 15 minutes, from its steady state, once with its constant influent
// (whose steady state it must keep) and once with the influent flow swinging by half over the
// day (whose daily means of the last tank it must hit); and one activated-sludge process with
// its three tanks over a year of five-minute steps, dry weather with a daily swing and a storm
// a month. Reported as model steps of the plant and tank-steps per second.
#include "tests/model/treatment/Bsm1Anlage.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/treatment/Belebungsverfahren.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Pruefung {
    const char* name;
    double ist, soll;
};

// Every figure within the share `toleranz` of what it should be; otherwise the run fails.
void Pruefe(benchmark::State& state, double toleranz, std::initializer_list<Pruefung> werte)
{
    std::string fehler;
    for (const Pruefung& p : werte) {
        state.counters[p.name] = p.ist;
        if (!(std::fabs(p.ist - p.soll) <= toleranz * std::fabs(p.soll)))
            fehler += std::string(p.name) + " " + std::to_string(p.ist) + " (not " + std::to_string(p.soll) + ") ";
    }
    if (!fehler.empty())
        state.SkipWithError(fehler.c_str());
}

// Model steps of the plant and steps of its tanks per second.
void Kosten(benchmark::State& state, int64_t schritte)
{
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(schritte), benchmark::Counter::kIsRate);
    state.counters["tank_steps_per_s"] =
        benchmark::Counter(static_cast<double>(schritte * Bsm1Anlage::TANKS), benchmark::Counter::kIsRate);
}

// The constant influent: the last tank keeps its steady state [mg/l].
void BM_Bsm1HundertTage(benchmark::State& state)
{
    const int minuten = static_cast<int>(state.range(0));
    CZustandASM1 ende;
    int64_t schritte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bsm1Anlage anlage(minuten);
        anlage.StarteStationaer();
        state.ResumeTiming();
        const int n = 100 * anlage.SchritteProTag();
        for (int s = 0; s < n; ++s)
            anlage.Schritt();
        schritte += n;
        ende = *anlage.Letztes()->pZustand();
        benchmark::ClobberMemory();
    }
    Kosten(state, schritte);
    Pruefe(state, 0.01,
           {{"SO_mg_l", ende.SO, 0.827758},
                   {"SNO_mg_l", ende.SNO * 1000.0, 12.16814},
                   {"SNH_mg_l", ende.SNH * 1000.0, 1.096802}});
}
BENCHMARK(BM_Bsm1HundertTage)->Arg(1)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

// The daily swing: the last tank's means over the 100th day [mg/l], against those of the same
// plant at one-minute steps.
void BM_Bsm1TagesgangHundertTage(benchmark::State& state)
{
    const int minuten = static_cast<int>(state.range(0));
    double so = 0.0, sno = 0.0, snh = 0.0;
    int64_t schritte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bsm1Anlage anlage(minuten);
        anlage.StarteStationaer();
        state.ResumeTiming();
        const int tag = anlage.SchritteProTag(), n = 100 * tag;
        so = sno = snh = 0.0;
        for (int s = 0; s < n; ++s) {
            anlage.Schritt(anlage.TagesgangZulauf(s));
            if (s >= n - tag) {
                const CZustandASM1* z = anlage.Letztes()->pZustand();
                so += z->SO / tag, sno += z->SNO * 1000.0 / tag, snh += z->SNH * 1000.0 / tag;
            }
        }
        schritte += n;
        benchmark::ClobberMemory();
    }
    Kosten(state, schritte);
    // The means of the run at one minute; at 15 minutes the returns, which reach the first tank
    // a model step late, shift them by up to 3 %.
    Pruefe(state, 0.03, {{"SO_mean_mg_l", so, 1.235739}, {"SNO_mean_mg_l", sno, 10.827339}, {"SNH_mean_mg_l", snh, 2.765896}});
}
BENCHMARK(BM_Bsm1TagesgangHundertTage)->Arg(1)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

// The process must hold its COD balance over the year: inflow = outflow + withdrawal + what
// the tanks converted + the change of what they hold, with no state below zero.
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
    const std::vector<CKlaerBecken*> becken = {bv->Anaer(), bv->Deni(), bv->Nitri(), bv};
    auto inhalt = [&] {
        double s = 0.0;
        for (CKlaerBecken* b : becken)
            s += b->fVolumen * b->pZustandAlt()->GetSummeCSBTotal();
        return s;
    };
    const int schritte = 365 * 288;
    const double dt = 300.0;
    int64_t tankSchritte = 0;
    double rest = 0.0, zuCSB = 0.0;
    int negativ = 0;
    for (auto _ : state) {
        bv->InitSimulation();
        const double vorher = inhalt();
        zuCSB = 0.0;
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
            zuCSB += zu.GetSummeCSBTotal() * dt;
            bv->setQzu(q);
            bv->setFracht(nullptr, 0.0, &zu);
            bv->Abfluss();
            senke->Abfluss();
        }
        tankSchritte += 3LL * schritte;
        benchmark::ClobberMemory();
        state.PauseTiming();
        double aus = bv->pZustandSumAb()->GetSummeCSBTotal(), umgesetzt = 0.0;
        for (CKlaerBecken* b : becken)
            aus += b->pZustandSumAbzug()->GetSummeCSBTotal() + b->pZustandFrachtZu()->GetSummeCSBTotal() * dt;
        for (CBelebungsBecken* b : bv->Kette())
            umgesetzt += b->UmsatzCSB() - b->CSBNitratWachstum();
        rest = (zuCSB - aus - umgesetzt - (inhalt() - vorher)) / zuCSB;
        negativ = 0;
        for (CKlaerBecken* b : becken)
            for (CZustandASM1* z : {b->pZustand(), b->pZustandAb()})
                for (int k = 0; k < CZustandASM1::ANZAHL; ++k)
                    negativ += !(z->GetZustand(k) >= 0.0);
        state.ResumeTiming();
    }
    state.counters["tank_steps_per_s"] = benchmark::Counter(static_cast<double>(tankSchritte), benchmark::Counter::kIsRate);
    state.counters["CSB_zu_kg"] = zuCSB;
    state.counters["CSB_Bilanzfehler"] = rest;
    if (!(std::fabs(rest) < 1e-9))
        state.SkipWithError("the process's COD balance does not close");
    else if (negativ > 0)
        state.SkipWithError("a state of the process fell below zero");
}
BENCHMARK(BM_BelebungsverfahrenJahr)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

#pragma once
// The smoke run (bench/smoke, which CI runs) sets KALVENA_BENCH_SMOKE: each benchmark then runs
// once at its smallest size or over a shorter period, so that every one is run and its result
// checked within seconds. Figures come from a run without it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace bench {

inline bool Kurzlauf()
{
    static const bool kurz = std::getenv("KALVENA_BENCH_SMOKE") != nullptr;
    return kurz;
}

// The argument sets of a benchmark and the growth to fit to its times, or in the smoke run
// the first set alone (one size has no growth to fit).
inline void Groessen(benchmark::internal::Benchmark* b, std::initializer_list<std::vector<int64_t>> groessen,
                     benchmark::BigO wachstum = benchmark::oNone)
{
    for (const std::vector<int64_t>& g : groessen) {
        b->Args(g);
        if (Kurzlauf())
            return;
    }
    if (wachstum != benchmark::oNone)
        b->Complexity(wachstum);
}

} // namespace bench

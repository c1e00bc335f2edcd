// Loading and saving a model of 10,000 flow elements: the archive, the water-balance layout
// of the system file (host 6) and its general layout (host 2). Each reports elements per
// second.
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kElemente = 10000;

// A swale as the record classes will bring it: archive and CSV record of the flow element.
class CBenchMulde : public CAbfluss {
    DECLARE_SERIAL(CBenchMulde)
public:
    CBenchMulde() { Setze(); }
    CBenchMulde(CTarveloObjekt* model, const UxString& name) : CAbfluss(model, name) { Setze(); }
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override
    {
        out << UxString("REM_") + sTypName;
        CAbfluss::SchreibeObjektKopf(out, modus);
        out.nextline();
        bKopf = 0;
    }
    void SchreibeObjekt(UxCSVOutput& out, int modus) override
    {
        if (bKopf)
            SchreibeObjektKopf(out, modus);
        out << sTypName;
        CAbfluss::SchreibeObjekt(out, modus);
        out.nextline();
    }
    void SetAusgabeKopf(int f) override { bKopf = f; }
    static int bKopf;

private:
    void Setze()
    {
        iTyp = 8440;
        sTypName = "MULDE";
        sKurzName = "Mulde";
    }
};
IMPLEMENT_SERIAL(CBenchMulde, CAbfluss, 1)
int CBenchMulde::bKopf = 1;

CObjekt* LeseMulde(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    auto* o = new CBenchMulde;
    o->EinfuegeInListe(m);
    o->LeseObjekt(in, v);
    return o;
}

std::unique_ptr<CTarveloObjekt> Modell(int host)
{
    iCallingProgramm_g = host;
    CTarveloObjekt::RegistriereWBLeser("MULDE", "CBenchMulde", "Mulde1", 8);
    CTarveloObjekt::RegistriereCSVLeser("MULDE", &LeseMulde);
    auto m = std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
    UxString ziel = m->pNirvana->getName();
    for (int i = 0; i < kElemente; ++i) {
        auto* e = new CBenchMulde(m.get(), UxString("Mulde ") + std::to_string(i).c_str());
        e->setNameZiel(ziel);
        e->setWBProz(10.0 + i % 7, 20.0, 70.0 - i % 7);
    }
    m->InitBestand();
    return m;
}

std::string Pfad(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("kalvena-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

void Rate(benchmark::State& state)
{
    state.counters["Elemente/s"] = benchmark::Counter(kElemente, benchmark::Counter::kIsIterationInvariantRate);
}

void ArchivSpeichern(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(6);
    std::string p = Pfad("archiv.qxd");
    for (auto _ : state)
        benchmark::DoNotOptimize(m->SpeichereDatei(p.c_str()));
    Rate(state);
    state.counters["Bytes"] = static_cast<double>(std::filesystem::file_size(p));
    std::filesystem::remove(p);
}

void ArchivLaden(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(6);
    std::string p = Pfad("archiv-l.qxd");
    m->SpeichereDatei(p.c_str());
    for (auto _ : state) {
        std::unique_ptr<CTarveloObjekt> g(CTarveloObjekt::LeseDatei(p.c_str(), nullptr));
        if (!g || g->AbflussListe->GetCount() < kElemente)
            state.SkipWithError("model not read whole");
        // Tearing the model down is not part of loading it.
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    Rate(state);
    std::filesystem::remove(p);
}

void CSVSchreiben(benchmark::State& state, int host)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(host);
    std::string p = Pfad("system.csv");
    for (auto _ : state) {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        m->SchreibeObjekt(out);
    }
    Rate(state);
    std::filesystem::remove(p);
}

void CSVLesen(benchmark::State& state, int host)
{
    platform::ScopedFakeUi ui;
    auto m = Modell(host);
    std::string p = Pfad("system-l.csv");
    {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        m->SchreibeObjekt(out);
    }
    for (auto _ : state) {
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        auto g = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
        if (g->AbflussListe->GetCount() < kElemente)
            state.SkipWithError("model not read whole");
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    Rate(state);
    std::filesystem::remove(p);
}

} // namespace

BENCHMARK(ArchivSpeichern)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchivLaden)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CSVSchreiben, Wasserbilanz, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CSVLesen, Wasserbilanz, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CSVSchreiben, Allgemein, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CSVLesen, Allgemein, 2)->Unit(benchmark::kMillisecond);

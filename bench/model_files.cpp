// Loading and saving models of 1,000 to 100,000 flow elements: the archive, the water-balance
// layout of the system file (host 6) and its general layout (host 2); the dBase tables and
// the shapefile folder of the simulation hosts. Each reports elements per second and fails
// when what it read differs from what was written; the sizes show whether the time grows
// with the model or faster.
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

// Element i drains into element (i - 1) / 4, the first into the outlet: a tree of four
// predecessors each, so that loading resolves a name per element and places every one.
std::unique_ptr<CTarveloObjekt> Modell(int host, int elemente)
{
    iCallingProgramm_g = host;
    CTarveloObjekt::RegistriereWBLeser("MULDE", "CBenchMulde", "Mulde1", 8);
    CTarveloObjekt::RegistriereCSVLeser("MULDE", &LeseMulde);
    auto m = std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
    std::vector<UxString> namen;
    namen.reserve(static_cast<std::size_t>(elemente));
    for (int i = 0; i < elemente; ++i) {
        // Named as a reader names them: the names are known to be distinct.
        auto* e = new CBenchMulde;
        e->EinfuegeInListe(m.get());
        namen.push_back(UxString("Mulde ") + std::to_string(i).c_str());
        e->setName(namen.back());
        e->setNameZiel(i == 0 ? m->pNirvana->getName() : namen[static_cast<std::size_t>((i - 1) / 4)]);
        e->setWBProz(10.0 + i % 7, 20.0, 70.0 - i % 7);
    }
    m->InitBestand();
    return m;
}

// What a read must give back: every element with its name, target, link and (where the
// layout holds them) its water-balance shares, in the order of names: the CSV reader places
// the groundwater element elsewhere.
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
    std::sort(zeilen.begin(), zeilen.end());
    std::string s;
    for (const std::string& z : zeilen)
        s += z;
    return s;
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
    for (auto _ : state) {
        std::unique_ptr<CTarveloObjekt> g(CTarveloObjekt::LeseDatei(p.c_str(), nullptr));
        // Checking and tearing the model down is not part of loading it.
        state.PauseTiming();
        if (!g || Fingerabdruck(*g) != soll) {
            state.SkipWithError("the model read differs from the one written");
            break;
        }
        g.reset();
        state.ResumeTiming();
    }
    Rate(state);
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
    for (auto _ : state) {
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        auto g = std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
        state.PauseTiming();
        if (Fingerabdruck(*g, anteile) != soll) {
            state.SkipWithError("the model read differs from the one written");
            break;
        }
        g.reset();
        state.ResumeTiming();
    }
    Rate(state);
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

// A model of host 2 with real swales, each with its soil storage and its rows in the shared
// sub-tables, as the dBase tables of the simulation hosts hold them.
std::unique_ptr<CTarveloObjekt> MuldenModell(int elemente)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt::InitTabellen();
    auto m = std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
    for (int i = 0; i < elemente; ++i) {
        auto* e = new CMulde(m.get(), UxString("Mulde ") + std::to_string(i).c_str());
        e->Init2();
        e->fSohlLaenge = 10.0 + i % 100;
        e->setNameNachAblauf(m->pNirvana->getName());
    }
    m->InitBestand();
    return m;
}

std::string Sohlen(CTarveloObjekt& m)
{
    std::vector<std::string> zeilen;
    for (CObjekt* o : *m.MuldeListe)
        if (auto* e = dynamic_cast<CMulde*>(o))
            zeilen.push_back(e->getName().str() + '>' + std::to_string(e->fSohlLaenge) + '\n');
    std::sort(zeilen.begin(), zeilen.end());
    std::string s;
    for (const std::string& z : zeilen)
        s += z;
    return s;
}

// Each record of the main table finds its rows in the sub-tables.
void DBaseLesen(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    auto m = MuldenModell(static_cast<int>(state.range(0)));
    const std::string soll = Sohlen(*m);
    const std::string dir = Pfad("dbase");
    std::filesystem::create_directories(dir);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    if (m->SchreibeDBaseDateien(dir.c_str()) != 1)
        state.SkipWithError("the tables were not written");
    for (auto _ : state) {
        auto g = std::make_unique<CTarveloObjekt>(nullptr, "Bench", 0.0);
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        const int ok = g->LeseDBaseDateien(dir.c_str());
        state.PauseTiming();
        if (ok != 1 || Sohlen(*g) != soll) {
            state.SkipWithError("the model read differs from the one written");
            break;
        }
        g.reset();
        state.ResumeTiming();
    }
    Rate(state);
    std::filesystem::remove_all(dir);
}

// The places of the flow elements from the folder's point layer. The layer holds
// `range(1)` records per element of the model: another model's folder, read for the
// elements the two share.
void ShapeLesen(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    const int elemente = static_cast<int>(state.range(0));
    const int saetze = elemente * static_cast<int>(state.range(1));
    auto gross = Modell(2, saetze);
    double x = 1000.0;
    for (CObjekt* o : *gross->AbflussListe)
        if (auto* e = dynamic_cast<CAbfluss*>(o)) {
            e->setGKK(x, x + 1000.0);
            x += 1.0;
        }
    const std::string dir = Pfad("shape");
    ui.QueueMessageBoxAnswer(IDYES, "existiert nicht");
    if (gross->SchreibeShapeDateien(dir.c_str()) != 1)
        state.SkipWithError("the shapefiles were not written");
    auto m = Modell(2, elemente);
    for (auto _ : state) {
        state.PauseTiming();
        for (CObjekt* o : *m->AbflussListe)
            if (auto* e = dynamic_cast<CAbfluss*>(o))
                e->setGKK(0.0, 0.0);
        state.ResumeTiming();
        const int ok = m->LeseShapeDateien(dir.c_str(), 0);
        state.PauseTiming();
        auto* letzte = dynamic_cast<CAbfluss*>(m->AbflussListe->find(("Mulde " + std::to_string(elemente - 1)).c_str()));
        if (ok != 1 || !letzte || letzte->getGKKRechts() < 1000.0) {
            state.SkipWithError("the places were not read");
            break;
        }
        state.ResumeTiming();
    }
    Rate(state);
    std::filesystem::remove_all(dir);
}

} // namespace

#define GROESSEN ->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)
BENCHMARK(ArchivSpeichern) GROESSEN;
BENCHMARK(ArchivLaden) GROESSEN;
BENCHMARK_CAPTURE(CSVSchreiben, Wasserbilanz, 6) GROESSEN;
BENCHMARK_CAPTURE(CSVLesen, Wasserbilanz, 6) GROESSEN;
BENCHMARK_CAPTURE(CSVSchreiben, Allgemein, 2) GROESSEN;
BENCHMARK_CAPTURE(CSVLesen, Allgemein, 2) GROESSEN;
BENCHMARK(ModellSchliessen) GROESSEN;
BENCHMARK(DBaseLesen)->Arg(1000)->Arg(2000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeLesen)->Args({1000, 1})->Args({10000, 1})->Args({100, 320})->Unit(benchmark::kMillisecond);

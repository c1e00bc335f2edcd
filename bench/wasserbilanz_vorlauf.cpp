// The water-balance set-up (BerechnenWB: links, upstream areas, order, balance) of a design
// host's model of 1,000 to 100,000 elements, in two shapes:
// - "Kette": one line of trenches, each with an area of its own, every tenth trench also
//   overflowing three trenches further down the line, every seventh area draining through a
//   catchment; the deepest element lies n/2 links above the outlet.
// - "Baum": areas into swales into trenches, catchments into swale-trench elements, trenches
//   and swale-trench elements in two trees of four predecessors per element; every tenth swale
//   also overflows into the trench below its own.
// Each run checks that the first trench takes in every area once and reports microseconds
// per element, the growth exponent from the size before, and a checksum over every element's
// upstream sums and water-balance inflow, so that two builds can be shown to give the same
// figures. A chain deeper than the area sums' nesting limit makes them show their message
// for each element beyond it; the bench answers and counts them ("Meldungen").
#include "Kurzlauf.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "tests/model/container/JedeAntwortUi.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

UxString N(const char* art, int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", art, i);
    return UxString(text);
}

// An area of a size that differs from its neighbours' in the last bits.
void Flaeche(CTarveloObjekt* m, int i, const UxString& ziel)
{
    auto* f = new CMRFlaeche(m, N("F", i));
    f->Init2();
    f->setFlaeche(0.01 + 0.001 * (i % 97) + 1e-7 * i);
    f->setNameZiel(ziel);
}

template <class T>
T* Element(CTarveloObjekt* m, const UxString& name, const UxString& ziel)
{
    auto* e = new T(m, name);
    e->Init2();
    e->setNameZiel(ziel);
    return e;
}

// An empty model of the design host with its outlet.
std::unique_ptr<CTarveloObjekt> Leer(const char* name)
{
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
    return std::make_unique<CTarveloObjekt>(nullptr, name, 0.0);
}

std::unique_ptr<CTarveloObjekt> Kette(int n)
{
    auto m = Leer("Kette");
    const UxString auslass = m->pNirvana->getName();
    for (int i = 0; 2 * i < n; ++i) {
        auto* r = Element<CRigole>(m.get(), N("R", i), i == 0 ? auslass : N("R", i - 1));
        if (i % 10 == 9)
            r->setNameZielQueb(N("R", i - 3));
        if (i % 7 == 3) {
            Element<CGebiet>(m.get(), N("G", i), N("R", i));
            Flaeche(m.get(), i, N("G", i));
        } else {
            Flaeche(m.get(), i, N("R", i));
        }
    }
    m->Zuordnen();
    return m;
}

std::unique_ptr<CTarveloObjekt> Baum(int n)
{
    auto m = Leer("Baum");
    const UxString auslass = m->pNirvana->getName();
    for (int i = 0; 5 * i < n; ++i) {
        Flaeche(m.get(), i, N("M", i));
        auto* mulde = Element<CMulde>(m.get(), N("M", i), N("R", i));
        if (i % 10 == 4 && i > 0)
            mulde->setNameZielQueb(N("R", (i - 1) / 4));
        Element<CRigole>(m.get(), N("R", i), i == 0 ? auslass : N("R", (i - 1) / 4));
        Element<CMuldenRigolenElement>(m.get(), N("MR", i), i == 0 ? auslass : N("MR", (i - 1) / 4));
        Element<CGebiet>(m.get(), N("G", i), N("MR", i));
    }
    m->Zuordnen();
    return m;
}

// FNV-1a over every element's upstream sums in list order, each to twelve significant
// digits: the sums are added in another order than the walks of earlier builds added them,
// which may change their last bits.
double Pruefsumme(CTarveloObjekt& m)
{
    std::uint32_t h = 2166136261U;
    char text[32];
    for (CObjekt* o : *m.AbflussListe) {
        auto* e = dynamic_cast<CAbfluss*>(o);
        if (!e)
            continue;
        for (double w : {e->getFlaeche(), e->getFlaecheRed(), e->getFlaecheRekursiv(), e->getFlaecheRedRekursiv(),
                         e->getFlaecheRekursivQueb(), e->getFlaecheRedRekursivQueb(), e->getFlaecheIndirekt(),
                         e->getFlaecheRedIndirekt(), e->getFlaecheZulauf(), e->getFlaecheRedZulauf(), e->getQzuWB()}) {
            const int n = std::snprintf(text, sizeof text, "%.12g;", w);
            for (int k = 0; k < n; ++k)
                h = (h ^ static_cast<unsigned char>(text[k])) * 16777619U;
        }
    }
    return static_cast<double>(h);
}

void Vorlauf(benchmark::State& state, bool kette)
{
    const int n = static_cast<int>(state.range(0));
    auto m = kette ? Kette(n) : Baum(n);
    JedeAntwortUi ui;
    double sekunden = 0.0;
    for (auto _ : state) {
        ui.texte.clear();
        const auto start = std::chrono::steady_clock::now();
        m->BerechnenWB();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        sekunden += s;
        if (!m->bWBBerechnet) {
            state.SkipWithError("the water balance was not worked out");
            break;
        }
    }
    if (state.iterations() == 0 || state.error_occurred())
        return;
    // Every area drains to the first trench, along one way or two: it takes each in once.
    double flaechen = 0.0;
    for (CObjekt* o : *m->AbflussListe)
        if (auto* f = dynamic_cast<CMRFlaeche*>(o))
            flaechen += f->getFlaeche();
    auto* r0 = dynamic_cast<CAbfluss*>(m->AbflussListe->find(N("R", 0)));
    if (!r0 || std::fabs(r0->getFlaecheZulauf() - flaechen) > 1e-9 * flaechen) {
        state.SkipWithError("the first trench does not take in every area once");
        return;
    }
    const double t = sekunden / static_cast<double>(state.iterations());
    state.counters["us/Element"] = t / n * 1e6;
    static std::map<bool, std::pair<double, double>> vorher;
    if (auto it = vorher.find(kette); it != vorher.end() && it->second.first < n)
        state.counters["Wachstum"] = std::log(t / it->second.second) / std::log(n / it->second.first);
    vorher[kette] = {static_cast<double>(n), t};
    state.counters["Meldungen"] = static_cast<double>(ui.texte.size());
    state.counters["Pruefsumme"] = Pruefsumme(*m);
}

void Kette(benchmark::State& state) { Vorlauf(state, true); }
void Baum(benchmark::State& state) { Vorlauf(state, false); }

} // namespace

#define GROESSEN                                                                                                    \
    ->Apply([](auto* b) { bench::Groessen(b, {{1000}, {10000}, {100000}}); })                                       \
        ->Unit(benchmark::kMillisecond)->UseManualTime()
BENCHMARK(Kette) GROESSEN;
BENCHMARK(Baum) GROESSEN;

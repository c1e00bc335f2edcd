// Long-time runs of generated models of 100, 1,000 and 10,000 areas over 5-minute rain (ten
// years for the small model, one for the large ones), reporting element steps per processor
// second of the run (the base for comparing with other simulators) and the processor seconds
// of building the model, of setting up the run and of the run, so that a cost growing faster
// than the model shows:
//  - pass-through: a catchment per area, each passing the area's runoff to an element of
//    its own, all into the outlet;
//  - facilities: each area drains into a swale whose overflow goes to an infiltration
//    trench; every trench throttles and overflows into the outlet, swales and trenches seep
//    into a groundwater element.
// Each with pulse rain (single steps, one event each) and with storms. Every run closes its
// water balance, rain = outlet + seepage + evaporation + storage change, and reports its
// terms and the relative error; a run whose balance does not close, or whose outlet got no
// water, timed nothing worth timing and is reported as an error.
#include "Kurzlauf.h"
#include "MDRegen.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbflussDummy.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kErstesJahr = 1991;
constexpr int kJahre = 10;

enum class Variante { Durchlauf, Anlagen };

struct Bilanz {
    double regen = 0.0, auslass = 0.0, versickerung = 0.0, verdunstung = 0.0, speicher = 0.0;
    double Fehler() const
    {
        return std::fabs(regen - (auslass + versickerung + verdunstung + speicher)) / regen;
    }
};

// Seconds of processor time: the machine a benchmark runs on is seldom idle.
double CPUSekunden()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_Langzeitsimulation(benchmark::State& state, Variante variante, bench::Regenart regenart)
{
    const int anzahl = static_cast<int>(state.range(0));
    const int jahre = static_cast<int>(state.range(1));
    const bool pulse = regenart == bench::Regenart::Pulse;
    static const std::filesystem::path pulsOrdner =
        bench::ErzeugeMDRegen("sim", kErstesJahr, kJahre, nullptr, bench::Regenart::Pulse);
    static const std::filesystem::path schauerOrdner =
        bench::ErzeugeMDRegen("sim-schauer", kErstesJahr, kJahre, nullptr, bench::Regenart::Schauer);
    const std::filesystem::path& dir = pulse ? pulsOrdner : schauerOrdner;
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 2;
    long schritte = 0;
    double aufbau = 0.0, vorlauf = 0.0, lauf = 0.0;
    Bilanz b;
    for (auto _ : state) {
        double start = CPUSekunden();
        CTarveloObjekt model;
        model.cDatei = UxFilename((dir / "bench.qxd").string().c_str());
        auto* allgemein = new CAllgemein(&model, UxString("Allgemeines"));
        model.pAllgemein = allgemein;
        allgemein->datBeginn = UxDate(1, 1, kErstesJahr);
        allgemein->datEnde = UxDate(31, 12, kErstesJahr + jahre - 1);
        allgemein->iZeitschritt = 5;
        auto* regen = new CRegenMD(&model, UxString("B"));
        regen->cDateiname = UxFilename(bench::ErsteMDDatei(dir, kErstesJahr).string().c_str());
        regen->SetTypFromExtension(0);
        regen->LeseKopf();
        auto* auslass = new CNirvana(&model, UxString("Auslass"));
        model.pNirvana = auslass;
        CAbflussDummy* grundwasser = nullptr;
        // Two kinds of surface, so that areas of either kind share a set by name.
        const UxString saetze[] = {UxString("Dach"), UxString("Strasse")};
        new CAbflBildParamUndurch(&model, saetze[0], 0.9, 0.95, 0.3, 0.3);
        new CAbflBildParamUndurch(&model, saetze[1], 0.25, 0.85, 1.8, 2.0);
        std::vector<CMRFlaeche*> flaechen;
        std::vector<CAbfluss*> speicher;
        CGebiet* regenGebiet = nullptr;
        if (variante == Variante::Anlagen) {
            grundwasser = new CAbflussDummy(&model, UxString("Grundwasser"));
            regenGebiet = new CGebiet(&model, UxString("G"));
            regenGebiet->setNameRS(0, regen->getName());
            regenGebiet->setRSFaktor(0, 1.0);
            regenGebiet->setNameZiel(auslass->getName());
            speicher.push_back(regenGebiet);
        }
        for (int i = 0; i < anzahl; ++i) {
            const UxString n(std::to_string(i).c_str());
            auto* flaeche = new CMRFlaeche(&model, UxString("F") + n);
            // Plots with a swale of their own are smaller than a catchment's connected area. A
            // large model repeats the sizes of the small one.
            const int k = i % 100;
            flaeche->setFlaeche(variante == Variante::Durchlauf ? 0.5 + 0.01 * k : 0.05 + 0.001 * k);
            flaeche->setNameABP(saetze[i % 2]);
            flaechen.push_back(flaeche);
            if (variante == Variante::Durchlauf) {
                auto* element = new CAbflussDummy(&model, UxString("E") + n);
                element->setNameZiel(auslass->getName());
                auto* gebiet = new CGebiet(&model, UxString("G") + n);
                gebiet->setNameRS(0, regen->getName());
                gebiet->setRSFaktor(0, 1.0);
                gebiet->setNameZiel(element->getName());
                flaeche->setNameGebiet(gebiet->getName());
                flaeche->setNameZiel(gebiet->getName());
                speicher.push_back(gebiet);
                continue;
            }
            auto* rigole = new CRigole(&model, UxString("R") + n);
            rigole->setNameZiel(grundwasser->getName());
            rigole->setNameZielQueb(auslass->getName());
            rigole->setNameZielDrossel(auslass->getName());
            // A throttled outflow of 0.2 l/s, as a trench beside a sewer would have.
            rigole->bGebietsDrosselAuto = 0;
            rigole->fMaxQDrossel = 0.0002;
            auto* mulde = new CMulde(&model, UxString("M") + n);
            mulde->setNameZiel(grundwasser->getName());
            mulde->setNameZielQueb(rigole->getName());
            flaeche->setNameGebiet(regenGebiet->getName());
            flaeche->setNameZiel(mulde->getName());
            speicher.push_back(mulde);
            speicher.push_back(rigole);
        }
        aufbau += CPUSekunden() - start;
        start = CPUSekunden();
        model.InitSimulation();
        vorlauf += CPUSekunden() - start;
        start = CPUSekunden();
        for (int t = 0; t < model.iAnzTage; ++t)
            model.Sim();
        model.SimEnde();
        lauf += CPUSekunden() - start;
        schritte += static_cast<long>(model.AbflussListe->GetCount()) * model.GetAnzahlZeitschritte();

        b = Bilanz();
        b.auslass = auslass->getSumQzu();
        for (CMRFlaeche* f : flaechen) {
            b.regen += f->getSumRegenBrutto();
            b.versickerung += f->getSumSicker();
            b.verdunstung += f->getSumVerdunstung();
            b.speicher += f->getEndVolumen() - f->getAnfangsVolumen();
        }
        for (CAbfluss* s : speicher) {
            if (s != regenGebiet)
                b.versickerung += s->getSumSicker();
            b.verdunstung += s->getSumVerdunstung();
            b.speicher += s->getEndVolumen() - s->getAnfangsVolumen();
        }
        if (!(b.auslass > 0.0)) {
            state.SkipWithError("no runoff reached the outlet: the run did no work");
            break;
        }
        if (!(b.Fehler() <= 1e-6)) {
            state.SkipWithError("the water balance of the run does not close");
            break;
        }
    }
    iCallingProgramm_g = host;
    state.counters["Regen_m3"] = b.regen;
    state.counters["Auslass_m3"] = b.auslass;
    state.counters["Versickerung_m3"] = b.versickerung;
    state.counters["Verdunstung_m3"] = b.verdunstung;
    state.counters["Speicher_m3"] = b.speicher;
    state.counters["Bilanzfehler"] = b.Fehler();
    state.counters["Aufbau_s"] = benchmark::Counter(aufbau, benchmark::Counter::kAvgIterations);
    state.counters["Vorlauf_s"] = benchmark::Counter(vorlauf, benchmark::Counter::kAvgIterations);
    state.counters["Lauf_s"] = benchmark::Counter(lauf, benchmark::Counter::kAvgIterations);
    state.counters["Elementschritte/s"] = lauf > 0.0 ? static_cast<double>(schritte) / lauf : 0.0;
}

} // namespace

// Ten years for the small model, one for the large ones; the smoke run takes one year of the
// small model.
#define GROESSEN                                                                                                    \
    ->ArgNames({"Flaechen", "Jahre"})                                                                               \
        ->Apply([](auto* b) { bench::Groessen(b, {{100, bench::Kurzlauf() ? 1 : kJahre}, {1000, 1}, {10000, 1}}); }) \
        ->Unit(benchmark::kMillisecond)                                                                             \
        ->Iterations(1)

BENCHMARK_CAPTURE(BM_Langzeitsimulation, Durchlauf_Pulse, Variante::Durchlauf, bench::Regenart::Pulse) GROESSEN;
BENCHMARK_CAPTURE(BM_Langzeitsimulation, Durchlauf_Schauer, Variante::Durchlauf, bench::Regenart::Schauer) GROESSEN;
BENCHMARK_CAPTURE(BM_Langzeitsimulation, Anlagen_Pulse, Variante::Anlagen, bench::Regenart::Pulse) GROESSEN;
BENCHMARK_CAPTURE(BM_Langzeitsimulation, Anlagen_Schauer, Variante::Anlagen, bench::Regenart::Schauer) GROESSEN;

// Long-time runs of generated models over 10 years of 5-minute rain, reporting element steps
// per second (the base for comparing with other simulators):
//  - pass-through: 100 catchments, each with a connected area whose runoff it passes to an
//    element of its own, all into the outlet;
//  - facilities: 100 connected areas, each draining into a swale whose overflow goes to an
//    infiltration trench; every trench throttles and overflows into the outlet, swales and
//    trenches seep into a groundwater element.
// Each with pulse rain (single steps, one event each) and with storms. Every run closes its
// water balance, rain = outlet + seepage + evaporation + storage change, and reports the
// relative error; a run whose balance does not close, or whose outlet got no water, timed
// nothing worth timing and is reported as an error.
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
#include <unistd.h>
#include <vector>

namespace {

constexpr int kErstesJahr = 1991;
constexpr int kJahre = 10;
constexpr int kFlaechen = 100;

enum class Variante { Durchlauf, Anlagen };

struct Bilanz {
    double regen = 0.0, auslass = 0.0, versickerung = 0.0, verdunstung = 0.0, speicher = 0.0;
    double Fehler() const
    {
        return std::fabs(regen - (auslass + versickerung + verdunstung + speicher)) / regen;
    }
};

void BM_Langzeitsimulation10Jahre(benchmark::State& state, Variante variante, bench::Regenart regenart)
{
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
    Bilanz b;
    for (auto _ : state) {
        CTarveloObjekt model;
        model.cDatei = UxFilename((dir / "bench.qxd").string().c_str());
        auto* allgemein = new CAllgemein(&model, UxString("Allgemeines"));
        model.pAllgemein = allgemein;
        allgemein->datBeginn = UxDate(1, 1, kErstesJahr);
        allgemein->datEnde = UxDate(31, 12, kErstesJahr + kJahre - 1);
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
        for (int i = 0; i < kFlaechen; ++i) {
            const UxString n(std::to_string(i).c_str());
            auto* flaeche = new CMRFlaeche(&model, UxString("F") + n);
            // Plots with a swale of their own are smaller than a catchment's connected area.
            flaeche->setFlaeche(variante == Variante::Durchlauf ? 0.5 + 0.01 * i : 0.05 + 0.001 * i);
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
        model.InitSimulation();
        for (int t = 0; t < model.iAnzTage; ++t)
            model.Sim();
        model.SimEnde();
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
    state.counters["Bilanzfehler"] = b.Fehler();
    state.counters["Elementschritte/s"] =
        benchmark::Counter(static_cast<double>(schritte), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(BM_Langzeitsimulation10Jahre, Durchlauf_Pulse, Variante::Durchlauf, bench::Regenart::Pulse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Langzeitsimulation10Jahre, Durchlauf_Schauer, Variante::Durchlauf, bench::Regenart::Schauer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Langzeitsimulation10Jahre, Anlagen_Pulse, Variante::Anlagen, bench::Regenart::Pulse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Langzeitsimulation10Jahre, Anlagen_Schauer, Variante::Anlagen, bench::Regenart::Schauer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

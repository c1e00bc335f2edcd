// The long-time run of bench/simulation.cpp with sewer storage tanks (10 years, one in the
// smoke run): every catchment's element is a tank (first-flush and through-flow tanks on the
// main and the side line, the rainwater settling tank in turn) whose throttle, overflow and
// clarified overflow reach the outlet. Reports element steps per second; a run whose outlet
// receives no water, or does not receive what the areas sent less what the tanks still hold,
// is reported as an error.
#include "Kurzlauf.h"
#include "MDRegen.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fangbecken.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kErstesJahr = 1991;
constexpr int kJahre = 10;
constexpr int kGebiete = 100;

// Builds the tank for catchment i, the kind following from i % 5, so 100 catchments get 20 of
// each. Settings the kinds share are made through CBecken; those of a subclass sit behind a
// dynamic_cast, which gives null and skips the block for a kind that lacks them. The caller gets a
// plain pointer and uses it for linking by name and for reading the content after the run.
CBecken* Becken(CTarveloObjekt* model, int i, const UxString& auslass)
{
    const UxString n(("B" + std::to_string(i)).c_str());
    CBecken* b = nullptr;
    switch (i % 5) {
    case 0: b = new CFBH(model, n); break;
    case 1: b = new CFBN(model, n); break;
    case 2: b = new CDBH(model, n); break;
    case 3: b = new CDBN(model, n); break;
    default: b = new CRegenKlaerBecken(model, n); break;
    }
    b->setNameZiel(auslass);
    b->setNameZielQueb(auslass);
    // Clarified overflow needs a target of its own, and its level of 1.2 stays below the overflow
    // level of 1.5 set further down, which in turn stays below the depth of 2.0.
    if (auto* d = dynamic_cast<CDurchlaufbecken*>(b)) {
        d->setNameZielKlaer(auslass);
        d->fKlaerHoehe = 1.2;
    }
    if (auto* s = dynamic_cast<CSpeicher*>(b)) {
        s->iDrosTyp = 1;
        s->fKonst = 0.02;
    }
    b->fLaenge = 10.0;
    b->fBreite = 6.0;
    b->fTiefe = 2.0;
    b->fUeberlaufhoehe = 1.5;
    return b;
}

void BM_Langzeitsimulation10JahreMitBecken(benchmark::State& state)
{
    // The rain is generated on the first call only and then reused.
    static std::filesystem::path dir = bench::ErzeugeMDRegen("simbecken", kErstesJahr, kJahre);
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 2;
    long schritte = 0;
    double auslassSumme = 0.0, flaechenSumme = 0.0, gespeichert = 0.0;
    for (auto _ : state) {
        CTarveloObjekt model;
        model.cDatei = UxFilename((dir / "bench.qxd").string().c_str());
        auto* allgemein = new CAllgemein(&model, UxString("Allgemeines"));
        model.pAllgemein = allgemein;
        allgemein->datBeginn = UxDate(1, 1, kErstesJahr);
        allgemein->datEnde = UxDate(31, 12, kErstesJahr + (bench::Kurzlauf() ? 0 : kJahre - 1));
        allgemein->iZeitschritt = 5;
        auto* regen = new CRegenMD(&model, UxString("B"));
        regen->cDateiname = UxFilename(bench::ErsteMDDatei(dir, kErstesJahr).string().c_str());
        regen->SetTypFromExtension(0);
        regen->LeseKopf();
        auto* auslass = new CNirvana(&model, UxString("Auslass"));
        model.pNirvana = auslass;
        const UxString saetze[] = {UxString("Dach"), UxString("Strasse")};
        new CAbflBildParamUndurch(&model, saetze[0], 0.9, 0.95, 0.3, 0.3);
        new CAbflBildParamUndurch(&model, saetze[1], 0.25, 0.85, 1.8, 2.0);
        std::vector<CMRFlaeche*> flaechen;
        std::vector<CBecken*> becken;
        // Each pass builds one separate chain: area, catchment, tank, outlet. The links are names,
        // and the tank comes first because the catchment's target is read from it.
        for (int i = 0; i < kGebiete; ++i) {
            const UxString n(std::to_string(i).c_str());
            CBecken* b = Becken(&model, i, auslass->getName());
            becken.push_back(b);
            auto* gebiet = new CGebiet(&model, UxString("G") + n);
            gebiet->setNameRS(0, regen->getName());
            gebiet->setRSFaktor(0, 1.0);
            gebiet->setNameZiel(b->getName());
            auto* flaeche = new CMRFlaeche(&model, UxString("F") + n);
            flaeche->setFlaeche(0.5 + 0.01 * i);
            // Surfaces alternate by i % 2 and tanks by i % 5, so the pairs repeat every 10
            // catchments and each tank kind meets both surfaces: i = 0 and i = 5 both get a CFBH,
            // one with Dach, the other with Strasse.
            flaeche->setNameABP(saetze[i % 2]);
            flaeche->setNameGebiet(gebiet->getName());
            flaeche->setNameZiel(gebiet->getName());
            flaechen.push_back(flaeche);
        }
        model.InitSimulation();
        for (int t = 0; t < model.iAnzTage; ++t)
            model.Sim();
        model.SimEnde();
        schritte += static_cast<long>(model.AbflussListe->GetCount()) * model.GetAnzahlZeitschritte();
        // The sums are taken inside the loop because the model and the element pointers go out of
        // scope with each pass; only schritte adds up over the passes.
        auslassSumme = auslass->getSumQzu();
        flaechenSumme = gespeichert = 0.0;
        for (CMRFlaeche* f : flaechen)
            flaechenSumme += f->getSumQzuRW();
        // Only the tanks' content is added up. What the catchments hold stays uncounted and has to
        // fit into the tolerance of the check below, 1e-3 of the areas' runoff, or 500 m³ of
        // 500,000 m³.
        for (CBecken* b : becken)
            gespeichert += b->getVolumenAktuell();
    }
    iCallingProgramm_g = host;
    if (!(auslassSumme > 0.0)) {
        state.SkipWithError("no runoff reached the outlet: the run did no work");
        return;
    }
    // What the areas sent arrives, but for what the catchments and the tanks still hold.
    if (std::fabs(auslassSumme + gespeichert - flaechenSumme) > 1e-3 * flaechenSumme) {
        state.SkipWithError("the outlet did not receive the areas' runoff");
        return;
    }
    state.counters["Auslass_m3"] = auslassSumme;
    state.counters["Becken_m3"] = gespeichert;
    state.counters["Flaechen_m3"] = flaechenSumme;
    state.counters["Bilanzfehler"] = std::fabs(auslassSumme + gespeichert - flaechenSumme) / flaechenSumme;
    state.counters["Elementschritte/s"] =
        benchmark::Counter(static_cast<double>(schritte), benchmark::Counter::kIsRate);
}

} // namespace

// One iteration is already the whole multi-year run, so the count is fixed at one instead of
// letting the library repeat it.
BENCHMARK(BM_Langzeitsimulation10JahreMitBecken)->Unit(benchmark::kMillisecond)->Iterations(1);

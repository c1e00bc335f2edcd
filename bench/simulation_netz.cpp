// The long-time run of the simulation benchmark on a sewer network: 100 connected areas, each
// into a pipe of its own (translation, storage cascade and pressure main in turn), every ten
// pipes into an in-sewer storage, the storages into one retention collector and that into
// the outlet, over 10 years of 5-minute rain (one in the smoke run). Reports element steps per
// second; a run whose outlet receives no water, or loses water on the way, is reported as an
// error.
#include "Kurzlauf.h"
#include "MDRegen.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/network/Rohrleitung.h"
#include "model/network/Stauraumkanal.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kErstesJahr = 1991;
constexpr int kJahre = 10;
constexpr int kFlaechen = 100;
// kFlaechen must be a multiple of this: 100 / 10 makes 10 storages, and pipe i goes to storage i /
// 10, at most 99 / 10 = 9. With 105 areas, pipe 100 would index storage 10, past the end of the
// vector.
constexpr int kJeSpeicher = 10;

void BM_Langzeitsimulation10JahreNetz(benchmark::State& state)
{
    // Static, so the rain files are made once per process, however often the benchmark library
    // calls this function. They cover all ten years even when the run simulates only one.
    static std::filesystem::path dir = bench::ErzeugeMDRegen("netz", kErstesJahr, kJahre);
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    // The setting is global and outlives this benchmark, so its value is kept here and put back
    // after the loop, ahead of the checks that return early.
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 2;
    long schritte = 0;
    double zulauf = 0.0, ankunft = 0.0, gespeichert = 0.0;
    for (auto _ : state) {
        CTarveloObjekt model;
        model.cDatei = UxFilename((dir / "netz.qxd").string().c_str());
        auto* allgemein = new CAllgemein(&model, UxString("Allgemeines"));
        model.pAllgemein = allgemein;
        allgemein->datBeginn = UxDate(1, 1, kErstesJahr);
        // The last day lies in 1991 + 0 for the smoke run and in 1991 + 9 = 2000 otherwise; it
        // must not pass the last year that has rain.
        allgemein->datEnde = UxDate(31, 12, kErstesJahr + (bench::Kurzlauf() ? 0 : kJahre - 1));
        allgemein->iZeitschritt = 5;
        auto* regen = new CRegenMD(&model, UxString("B"));
        regen->cDateiname = UxFilename(bench::ErsteMDDatei(dir, kErstesJahr).string().c_str());
        regen->SetTypFromExtension(0);
        regen->LeseKopf();
        auto* auslass = new CNirvana(&model, UxString("Auslass"));
        model.pNirvana = auslass;
        new CAbflBildParamUndurch(&model, UxString("Dach"), 0.9, 0.95, 0.3, 0.3);
        auto* gebiet = new CGebiet(&model, UxString("G"));
        gebiet->setNameRS(0, regen->getName());
        gebiet->setRSFaktor(0, 1.0);
        gebiet->setNameZiel(auslass->getName());

        // Built without a model or a name, unlike the other elements here, so both have to be
        // given by hand; the name is set before the collector is put into the model's list.
        auto* sammler = new CRetentionssammler();
        UxString name("Sammler");
        sammler->setName(name);
        sammler->EinfuegeInListe(&model);
        sammler->iLeitungsTyp = TRANSPORT_KASKADE;
        sammler->setNameZiel(auslass->getName());
        std::vector<CTransportBasis*> transport{sammler};
        std::vector<CSKOE*> speicher;
        for (int s = 0; s < kFlaechen / kJeSpeicher; ++s) {
            auto* k = new CSKOE(&model, UxString(("S" + std::to_string(s)).c_str()));
            k->Neu();
            k->fUeberlaufhoehe = 0.8;
            k->iDrosTyp = 1;
            k->fKonst = 0.05;
            k->setNameZiel(sammler->getName());
            // The overflow bypasses the collector and goes straight to the outlet, so it still
            // counts in ankunft.
            k->setNameZielQueb(auslass->getName());
            speicher.push_back(k);
        }
        for (int i = 0; i < kFlaechen; ++i) {
            const std::string n = std::to_string(i);
            auto* rohr = new CRohrleitung(&model, UxString(("L" + n).c_str()));
            rohr->iLeitungsTyp = i % 3;
            rohr->fLaenge = 100.0 + i;
            // Integer division groups the pipes: L30 to L39 all give 3 and drain into S3.
            rohr->setNameZiel(speicher[static_cast<size_t>(i / kJeSpeicher)]->getName());
            transport.push_back(rohr);
            auto* f = new CMRFlaeche(&model, UxString(("F" + n).c_str()));
            f->setFlaeche(0.5 + 0.01 * i);
            f->setNameABP(UxString("Dach"));
            f->setNameGebiet(gebiet->getName());
            f->setNameZiel(rohr->getName());
        }
        model.InitSimulation();
        for (int t = 0; t < model.iAnzTage; ++t)
            model.Sim();
        model.SimEnde();
        schritte += static_cast<long>(model.AbflussListe->GetCount()) * model.GetAnzahlZeitschritte();
        zulauf = 0.0;
        gespeichert = 0.0;
        // The balance starts at the pipes' inlets. The collector's inflow is left out because it
        // is water the pipes already counted; its content is added, since that water has not
        // reached the outlet.
        for (CTransportBasis* t : transport) {
            if (t != sammler)
                zulauf += t->getSumQzu();
            gespeichert += t->getInhalt();
        }
        for (CSKOE* k : speicher)
            gespeichert += k->getVolumenAlt();
        ankunft = auslass->getSumQzu();
    }
    iCallingProgramm_g = host;
    // Written as a negation so that a NaN sum fails as well.
    if (!(ankunft > 0.0)) {
        state.SkipWithError("no runoff reached the outlet: the run did no work");
        return;
    }
    // Inflow must equal outflow plus content within rounding: for 500,000 m³ of inflow the
    // tolerance is 0.0005 m³.
    if (std::fabs(zulauf - ankunft - gespeichert) > 1e-9 * zulauf) {
        state.SkipWithError("the network lost or made water");
        return;
    }
    state.counters["Auslass_m3"] = ankunft;
    state.counters["Zulauf_m3"] = zulauf;
    state.counters["Gespeichert_m3"] = gespeichert;
    state.counters["Bilanzfehler"] = std::fabs(zulauf - ankunft - gespeichert) / zulauf;
    state.counters["Elementschritte/s"] =
        benchmark::Counter(static_cast<double>(schritte), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Langzeitsimulation10JahreNetz)->Unit(benchmark::kMillisecond)->Iterations(1);

// The generated models of the long-time benchmarks (bench/simulation.cpp times their run,
// bench/speicherbedarf.cpp measures the memory it holds), in the simulating host 2, over
// 5-minute MD rain of bench/MDRegen.h:
//  - pass-through: a catchment per area, each passing the area's runoff to an element of
//    its own, all into the outlet;
//  - facilities: each area drains into a swale whose overflow goes to an infiltration
//    trench; every trench throttles and overflows into the outlet, swales and trenches seep
//    into a groundwater element.
// A run closes its water balance, rain = outlet + seepage + evaporation + storage change; a
// run whose balance does not close, or whose outlet got no water, did no work worth
// measuring.
#pragma once
#include "MDRegen.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbflussDummy.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "model/results/AbflussBilanz.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

enum class Variante { Durchlauf, Anlagen };

struct Bilanz {
    double regen = 0.0, auslass = 0.0, versickerung = 0.0, verdunstung = 0.0, speicher = 0.0;
    double Fehler() const
    {
        return std::fabs(regen - (auslass + versickerung + verdunstung + speicher)) / regen;
    }
    // Why the run measured nothing worth measuring; null for a sound run.
    const char* Mangel() const
    {
        if (!(auslass > 0.0))
            return "no runoff reached the outlet: the run did no work";
        if (!(Fehler() <= 1e-6))
            return "the water balance of the run does not close";
        return nullptr;
    }
};

// The events of a run: how many there were, how many the balances kept, and a check sum of
// everything a kept event holds (dates, duration, number, icon and every measure, bit for
// bit), which two runs share only when they kept the same events.
struct Ereignisse {
    double anzahl = 0.0, behalten = 0.0, pruefsumme = 0.0;
};

// The host and the user interface a model of the benchmarks runs under, for as long as it
// lives.
class Simulationsumgebung {
public:
    Simulationsumgebung() : host(iCallingProgramm_g) { iCallingProgramm_g = 2; }
    ~Simulationsumgebung() { iCallingProgramm_g = host; }
    Simulationsumgebung(const Simulationsumgebung&) = delete;
    Simulationsumgebung& operator=(const Simulationsumgebung&) = delete;

private:
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    int host;
};

// One model of `anzahl` areas over `tage` days from 1 January of `erstesJahr` (0: `jahre`
// whole years), built by the constructor; the caller runs it (InitSimulation, Sim per day,
// SimEnde) and then asks for its balance.
class Langzeitmodell {
public:
    Langzeitmodell(const std::filesystem::path& regenOrdner, int erstesJahr, int jahre, Variante variante,
                   int anzahl, int tage = 0)
    {
        model.cDatei = UxFilename((regenOrdner / "bench.qxd").string().c_str());
        auto* allgemein = new CAllgemein(&model, UxString("Allgemeines"));
        model.pAllgemein = allgemein;
        allgemein->datBeginn = UxDate(1, 1, erstesJahr);
        allgemein->datEnde = tage > 0 ? allgemein->datBeginn + (tage - 1) : UxDate(31, 12, erstesJahr + jahre - 1);
        allgemein->iZeitschritt = 5;
        auto* regen = new CRegenMD(&model, UxString("B"));
        regen->cDateiname = UxFilename(ErsteMDDatei(regenOrdner, erstesJahr).string().c_str());
        regen->SetTypFromExtension(0);
        regen->LeseKopf();
        auslass = new CNirvana(&model, UxString("Auslass"));
        model.pNirvana = auslass;
        CAbflussDummy* grundwasser = nullptr;
        // Two kinds of surface, so that areas of either kind share a set by name.
        const UxString saetze[] = {UxString("Dach"), UxString("Strasse")};
        new CAbflBildParamUndurch(&model, saetze[0], 0.9, 0.95, 0.3, 0.3);
        new CAbflBildParamUndurch(&model, saetze[1], 0.25, 0.85, 1.8, 2.0);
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
    }

    // Every element's steps of the run.
    long Elementschritte() { return static_cast<long>(model.AbflussListe->GetCount()) * model.GetAnzahlZeitschritte(); }

    // The terms of the water balance after the run.
    Bilanz Wasserbilanz() const
    {
        Bilanz b;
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
        return b;
    }

    // The events of the areas, catchments and facilities after the run.
    Ereignisse Ereignisbilanz() const
    {
        std::uint64_t h = 14695981039346656037ULL;
        const auto dazu = [&h](std::uint64_t v) {
            for (int i = 0; i < 8; ++i, v >>= 8)
                h = (h ^ (v & 0xffU)) * 1099511628211ULL;
        };
        const auto zahl = [&dazu](double v) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            dazu(bits);
        };
        Ereignisse r;
        const auto liste = [&](CEinstauBilanz* bilanz, auto* art) {
            using E = std::remove_pointer_t<decltype(art)>;
            if (!bilanz)
                return;
            r.anzahl += bilanz->getAnzahlEinstau();
            for (CEreignis* e : *bilanz->GetEinstauListe()) {
                r.behalten += 1.0;
                const UxDate db = e->GetDatumBeginn(), de = e->GetDatumEnde();
                const UxTime zb = e->GetZeitBeginn(), ze = e->GetZeitEnde();
                for (int v : {db.day(), db.month(), db.year(), zb.hour(), zb.minute(), zb.second(), de.day(),
                              de.month(), de.year(), ze.hour(), ze.minute(), ze.second(), e->GetNummer(),
                              e->GetImage()})
                    dazu(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
                dazu(e->getDauer());
                for (auto m : E::Masse())
                    zahl(static_cast<E*>(e)->*m);
            }
        };
        for (CObjekt* o : *model.AbflussListe)
            liste(static_cast<CAbfluss*>(o)->GetAbflussBilanz(), static_cast<CAbflussEreignis*>(nullptr));
        for (CObjekt* o : *model.BeckenListe)
            liste(static_cast<CBecken*>(o)->GetBeckenBilanz(), static_cast<CBeckenEreignis*>(nullptr));
        // 53 bits: a double holds them exactly.
        r.pruefsumme = static_cast<double>(h >> 11);
        return r;
    }

    const std::vector<CMRFlaeche*>& Flaechen() const { return flaechen; }

    CTarveloObjekt model;

private:
    CNirvana* auslass = nullptr;
    // The facilities model's one catchment, which only carries the rain to the areas.
    CGebiet* regenGebiet = nullptr;
    std::vector<CMRFlaeche*> flaechen;
    std::vector<CAbfluss*> speicher;
};

} // namespace bench

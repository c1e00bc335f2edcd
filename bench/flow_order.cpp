// Time of the predecessor pass and the flow order over networks of growing size: a tree of
// four predecessors per element in which every fifth element also overflows into the element
// beside its target, so that parts of the network are reached along two paths.
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbflussDummy.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Pass-through elements, and every fifth element a swale whose overflow goes beside its
// target; linked by name, as a read model is.
std::unique_ptr<CTarveloObjekt> Netz(int n)
{
    iCallingProgramm_g = 6;
    auto model = std::make_unique<CTarveloObjekt>();
    std::vector<UxString> namen{(new CNirvana(model.get()))->getName()};
    for (int i = 1; i < n; ++i) {
        const UxString name(("E" + std::to_string(i)).c_str());
        const auto ziel = static_cast<size_t>((i - 1) / 4);
        CAbfluss* el = nullptr;
        if (i % 5 == 0 && ziel + 1 < static_cast<size_t>(i)) {
            auto* mulde = new CMulde(model.get(), name);
            mulde->setNameZielQueb(namen[ziel + 1]);
            el = mulde;
        } else {
            el = new CAbflussDummy(model.get(), name);
        }
        el->setNameZiel(namen[ziel]);
        namen.push_back(name);
    }
    model->Zuordnen();
    // Reverse the list, so the order has everything to do.
    std::vector<CObjekt*> alle(model->AbflussListe->begin(), model->AbflussListe->end());
    model->AbflussListe->RemoveAll();
    for (auto it = alle.rbegin(); it != alle.rend(); ++it)
        model->AbflussListe->AddTail(*it);
    return model;
}

// Every element after all of its predecessors, each once.
bool OrdnungGilt(CTarveloObjekt& model, int n)
{
    if (model.AbflussListe->GetCount() != n)
        return false;
    std::unordered_map<const CObjekt*, int> stelle;
    int i = 0;
    for (CObjekt* o : *model.AbflussListe)
        if (!stelle.emplace(o, i++).second)
            return false;
    for (CObjekt* o : *model.AbflussListe) {
        auto* e = dynamic_cast<CAbfluss*>(o);
        for (CObjektListe* l : {e->GetVorgaenger(), e->GetVorgaengerQueb()})
            if (l)
                for (CObjekt* v : *l)
                    if (stelle.at(v) > stelle.at(o))
                        return false;
    }
    return true;
}

void BM_ReihenfolgeAbfluss(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto model = Netz(n);
    model->SetzeVorgaenger(0);
    for (auto _ : state) {
        if (model->ReihenfolgeAbfluss() != 1) {
            state.SkipWithError("no order was made");
            break;
        }
        state.PauseTiming();
        const bool gut = OrdnungGilt(*model, n);
        if (!gut) {
            state.SkipWithError("an element stands before one of its predecessors");
            break;
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReihenfolgeAbfluss)->RangeMultiplier(2)->Range(1250, 20000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_SetzeVorgaenger(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto model = Netz(n);
    for (auto _ : state) {
        if (model->SetzeVorgaenger(0) != 1) {
            state.SkipWithError("the links were refused");
            break;
        }
        state.PauseTiming();
        // One outflow link per element but the outlet, one overflow link per fifth element.
        long links = 0, ueberlauf = 0;
        for (CObjekt* o : *model->AbflussListe) {
            auto* e = dynamic_cast<CAbfluss*>(o);
            links += e->GetAnzahlVorgaenger();
            ueberlauf += e->GetAnzahlVorgaengerQueb();
        }
        if (links != n - 1 || ueberlauf != model->BeckenListe->GetCount()) {
            state.SkipWithError("predecessors are missing or doubled");
            break;
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SetzeVorgaenger)->RangeMultiplier(2)->Range(1250, 20000)->Arg(10000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

} // namespace

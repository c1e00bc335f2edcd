// What reaches a basin from everything above it (BerechneFlaecheZulauf and the sums the
// design hosts keep from it), worked out for the whole model at once, against each element's
// own walk: a small network worked by hand, and chains and trees of the model's own element
// kinds with overflow links into the same line, into other lines, branches, trenches
// seeping into trenches and loops. Areas are multiples of 1/64 ha, so every sum is exact
// whatever the order of its additions and two sums agree bit for bit exactly when they hold
// the same elements.
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbflussDummy.h"
#include "model/flow/FlaechenOberhalb.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/network/RueVerzweigung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

class FlowZulauf : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
        m = std::make_unique<CTarveloObjekt>(nullptr, "Zulauf", 0.0);
    }
    void TearDown() override
    {
        m.reset();
        iCallingProgramm_g = host;
    }

    template <class T>
    T* Neu(const char* name, const UxString& ziel = UxString())
    {
        auto* e = new T(m.get(), UxString(name));
        e->Init2();
        if (!ziel.IsEmpty())
            e->setNameZiel(ziel);
        return e;
    }
    CMRFlaeche* Flaeche(const char* name, double ha, const UxString& ziel)
    {
        auto* f = Neu<CMRFlaeche>(name, ziel);
        f->setFlaeche(ha);
        return f;
    }
    std::vector<CAbfluss*> Elemente() const
    {
        std::vector<CAbfluss*> el;
        for (CObjekt* o : *m->AbflussListe)
            if (auto* e = dynamic_cast<CAbfluss*>(o))
                el.push_back(e);
        return el;
    }

    // Every element's four walks (plain and reduced, stopping at the trenches above and
    // not) and the direct part of the first, bit for bit.
    std::vector<std::uint64_t> Walks(const std::vector<CAbfluss*>& el)
    {
        std::vector<std::uint64_t> r;
        for (CAbfluss* e : el)
            for (int red : {0, 1})
                for (bool durch : {false, true}) {
                    double direkt = -1.0;
                    r.push_back(std::bit_cast<std::uint64_t>(e->BerechneFlaecheZulauf(red, &direkt, durch)));
                    r.push_back(std::bit_cast<std::uint64_t>(direkt));
                }
        return r;
    }

    // The sums a design host keeps for every element, bit for bit.
    static std::vector<std::uint64_t> Gespeichert(const std::vector<CAbfluss*>& el)
    {
        std::vector<std::uint64_t> r;
        for (CAbfluss* e : el)
            for (double w : {e->getFlaecheIndirekt(), e->getFlaecheRedIndirekt(), e->getFlaecheZulauf(),
                             e->getFlaecheRedZulauf(), e->getFlaeche(), e->getFlaecheRekursivQueb()})
                r.push_back(std::bit_cast<std::uint64_t>(w));
        return r;
    }

    int host = 6;
    std::unique_ptr<CTarveloObjekt> m;
};

// F1 -> R1 -> R2 -> R3 -> outlet: trenches, linked (as the design hosts link them) by their
// overflow. F2 -> catchment G2 -> R2; F4 -> swale M -> R2 (M overflows to the outlet);
// F8 -> swale S -> R3, S overflowing into R1, so that S reaches R3 twice; F16 -> branch V,
// which passes to D1 and branches to D2, both to the outlet; F32 -> trench R0 seeping into
// R2 (an ordinary link), overflowing to the outlet.
TEST_F(FlowZulauf, ASmallNetworkWorkedByHandCountsEachElementAboveOnce)
{
    const UxString aus = m->pNirvana->getName();
    auto* r3 = Neu<CRigole>("R3", aus);
    auto* r2 = Neu<CRigole>("R2", UxString("R3"));
    auto* r1 = Neu<CRigole>("R1", UxString("R2"));
    Flaeche("F1", 1.0, UxString("R1"));
    Neu<CGebiet>("G2", UxString("R2"));
    Flaeche("F2", 2.0, UxString("G2"));
    auto* mulde = Neu<CMulde>("M", UxString("R2"));
    Flaeche("F4", 4.0, UxString("M"));
    auto* s = Neu<CMulde>("S", UxString("R3"));
    s->setNameZielQueb(UxString("R1"));
    Flaeche("F8", 8.0, UxString("S"));
    auto* d1 = Neu<CAbflussDummy>("D1", aus);
    auto* d2 = Neu<CAbflussDummy>("D2", aus);
    auto* v = Neu<CRueVerzweigung>("V", UxString("D1"));
    v->setNameZielQueb(UxString("D2"));
    Flaeche("F16", 16.0, UxString("V"));
    auto* r0 = Neu<CRigole>("R0");
    r0->setNameNachSicker(UxString("R2"));
    Flaeche("F32", 32.0, UxString("R0"));
    m->Zuordnen();
    ASSERT_EQ(m->SetzeVorgaenger(1), 1);

    // Indirect: what reaches the basin beyond its direct areas, stopping at the trenches
    // above along ordinary links (R0 above R2). The inflow area of a trench does not stop.
    struct Soll {
        CAbfluss* e;
        double indirekt, zulauf;
    };
    for (const Soll& z : {Soll{r1, 8.0, 9.0}, Soll{r2, 1.0 + 4.0 + 8.0, 47.0}, Soll{r3, 47.0, 47.0},
                          Soll{mulde, 0.0, 4.0}, Soll{s, 0.0, 8.0}, Soll{r0, 0.0, 32.0}}) {
        SCOPED_TRACE(z.e->getName().str());
        EXPECT_EQ(z.e->getFlaecheIndirekt(), z.indirekt);
        EXPECT_EQ(z.e->getFlaecheZulauf(), z.zulauf);
    }
    // Below the branch every element walks; V reaches the outlet along two ways, once.
    CFlaechenZulauf pass(Elemente());
    for (auto [e, soll] : {std::pair<CAbfluss*, double>{d1, 16.0}, {d2, 16.0}, {m->pNirvana, 63.0}, {r2, 15.0}})
        EXPECT_EQ(e->BerechneFlaecheZulauf(0, nullptr), soll) << e->getName().str();
}

struct Netz {
    unsigned saat;
    bool kette;     // each element drains into the one before it, else into any before it
    double queb;    // share of elements with an overflow link into any element before them
    double sicker;  // share of trenches seeping into an element before them
    bool kreis;     // an overflow link back up
};

void PrintTo(const Netz& n, std::ostream* os)
{
    *os << "seed " << n.saat << (n.kette ? ", chain" : ", tree") << ", overflow " << n.queb << ", seepage "
        << n.sicker << (n.kreis ? ", loop" : "");
}

class FlowZulaufNetz : public FlowZulauf, public ::testing::WithParamInterface<Netz> {};

TEST_P(FlowZulaufNetz, TheWholeModelsSumsAreEachElementsOwnWalks)
{
    const Netz& p = GetParam();
    std::mt19937 rng(p.saat);
    auto Zufall = [&](int k) { return static_cast<int>(rng() % static_cast<unsigned>(k)); };
    auto Anteil = [&](double a) { return Zufall(1000) < static_cast<int>(a * 1000); };
    std::vector<UxString> namen{m->pNirvana->getName()};
    std::vector<CAbfluss*> ziele{m->pNirvana};
    constexpr int kElemente = 400;
    for (int i = 1; i <= kElemente; ++i) {
        const std::string name = "E" + std::to_string(i);
        const UxString ziel = p.kette ? namen.back() : namen[static_cast<std::size_t>(Zufall(static_cast<int>(namen.size())))];
        CAbfluss* e = nullptr;
        switch (Zufall(10)) {
        case 0:
        case 1:
            e = Flaeche(name.c_str(), (1 + Zufall(200)) / 64.0, ziel);
            break;
        case 2: e = Neu<CGebiet>(name.c_str(), ziel); break;
        case 3: e = Neu<CAbflussDummy>(name.c_str(), ziel); break;
        case 4: e = Neu<CMulde>(name.c_str(), ziel); break;
        case 5:
        case 6: e = Neu<CRigole>(name.c_str(), ziel); break;
        case 7: e = Neu<CMuldenRigolenElement>(name.c_str(), ziel); break;
        case 8: {
            auto* g = Neu<CGruendach>(name.c_str(), ziel);
            g->SetWBFlaecheHa((1 + Zufall(50)) / 64.0);
            e = g;
            break;
        }
        default:
            // A branch passes on and branches off: two ways down.
            if (Zufall(3) == 0)
                e = Neu<CRueVerzweigung>(name.c_str(), ziel);
            else
                e = Neu<CAbflussDummy>(name.c_str(), ziel);
            break;
        }
        const UxString vorher = namen[static_cast<std::size_t>(Zufall(static_cast<int>(namen.size())))];
        if (Anteil(p.queb) || dynamic_cast<CRueVerzweigung*>(e))
            e->setNameZielQueb(vorher);
        // Seeping into its overflow target, or elsewhere: then the trench lies above it
        // along an ordinary link too.
        if (auto* r = dynamic_cast<CRigoleBasis*>(e); r && Anteil(p.sicker))
            r->setNameNachSicker(Zufall(2) ? ziel : vorher);
        // Areas and catchments are sources: nothing drains into them.
        if (e->isTypeOf() != TYP_FLAECHE && e->isTypeOf() != TYP_GEBIET) {
            namen.push_back(e->getName());
            ziele.push_back(e);
        }
    }
    if (p.kreis) // a basin halfway down overflows into the last element
        for (std::size_t i = ziele.size() / 2; i < ziele.size(); ++i)
            if (dynamic_cast<CMulde*>(ziele[i])) {
                ziele[i]->setNameZielQueb(namen.back());
                break;
            }
    m->Zuordnen();
    platform::ScopedFakeUi ui;
    for (int i = 0; i < 100000; ++i)
        ui.QueueMessageBoxAnswer(IDOK);
    const std::vector<CAbfluss*> el = Elemente();

    // The set-up with its passes, then each element's sums again without them.
    if (m->SetzeVorgaenger(1) == 1) {
        const std::vector<std::uint64_t> gemeinsam = Gespeichert(el);
        for (CAbfluss* e : el)
            e->BerechneFlaechenOberhalb(e->getName());
        const std::vector<std::uint64_t> einzeln = Gespeichert(el);
        for (std::size_t i = 0; i < einzeln.size(); ++i)
            ASSERT_EQ(gemeinsam[i], einzeln[i]) << el[i / 6]->getName().str() << ", sum " << i % 6;
    } else {
        EXPECT_TRUE(p.kreis) << "a loop made by chance";
    }
    // Every element's walks, with the pass and without.
    std::vector<std::uint64_t> gemeinsam;
    {
        CFlaechenZulauf pass(el);
        gemeinsam = Walks(el);
    }
    const std::vector<std::uint64_t> einzeln = Walks(el);
    for (std::size_t i = 0; i < einzeln.size(); ++i)
        ASSERT_EQ(gemeinsam[i], einzeln[i]) << el[i / 8]->getName().str() << ", walk " << i % 8;
}

INSTANTIATE_TEST_SUITE_P(FlowZulaufNetze, FlowZulaufNetz,
                         ::testing::Values(Netz{1, true, 0.0, 0.0, false}, Netz{2, true, 0.2, 0.2, false},
                                           Netz{3, false, 0.0, 0.0, false}, Netz{4, false, 0.1, 0.1, false},
                                           Netz{5, false, 0.3, 0.3, false}, Netz{6, true, 0.1, 0.0, true},
                                           Netz{7, false, 0.1, 0.1, true}, Netz{8, false, 0.05, 0.5, false}));

} // namespace

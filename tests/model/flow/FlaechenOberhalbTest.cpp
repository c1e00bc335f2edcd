// The area sums of all elements at once against each element's own search, on random
// networks with joins (outflow and overflow into the same element, an element listed twice),
// repeated names, loops and chains deeper than the nesting limit: every sum bit for bit, and
// the same messages in the same order.
#include "FlowTestElemente.h"

#include "model/flow/FlaechenOberhalb.h"
#include "model/objects/Global.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Fall {
    unsigned saat;
    int elemente;
    int kette;        // length of one extra chain (0: none)
    double queb;      // share of elements with an overflow link
    double doppelt;   // share of elements listed a second time somewhere
    bool gleicheNamen;
    bool kreis;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << "seed " << f.saat << ", " << f.elemente << " elements, chain " << f.kette;
}

class FlaechenOberhalb : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
    }
    void TearDown() override { iCallingProgramm_g = host; }

    void Aufbauen(const Fall& f)
    {
        std::mt19937 rng(f.saat);
        std::uniform_real_distribution<double> groesse(-3.0, 3.0);
        auto Zufall = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int typen[] = {TYP_FLAECHE, TYP_FLAECHE, TYP_FLAECHE, TYP_GEBIET, TYP_TRANSPORT, TYP_ABFLUSS};
        const int abp[] = {0, TYP_ABP_UNDURCH, TYP_ABP_DURCH, TYP_ABP_SICKER};
        const int n = f.elemente + f.kette;
        for (int i = 0; i < n; ++i) {
            const int typ = i >= f.elemente ? TYP_ABFLUSS : typen[Zufall(6)];
            auto* e = new CTestElement(&model, ("E" + std::to_string(i)).c_str(), typ);
            // A new element gets a free name: a repeated one is given afterwards.
            if (f.gleicheNamen && i > 0 && Zufall(20) == 0) {
                UxString gleich(("E" + std::to_string(Zufall(i))).c_str());
                e->setName(gleich);
            }
            // Magnitudes far apart: another order of the additions shows in the last bits.
            e->fEigeneFlaeche = std::pow(10.0, groesse(rng));
            e->fEigeneFlaecheRed = e->fEigeneFlaeche * 0.37;
            e->iABP = abp[Zufall(4)];
            el.push_back(e);
        }
        // Each element drains into one of lower number (a tree), the chain into its
        // neighbour; the chain's top carries an area.
        for (int i = 1; i < f.elemente; ++i)
            el[static_cast<std::size_t>(Zufall(i))]->AddVorgaenger(el[static_cast<std::size_t>(i)]);
        for (int i = f.elemente; i < n; ++i)
            el[static_cast<std::size_t>(i == f.elemente ? 0 : i - 1)]->AddVorgaenger(el[static_cast<std::size_t>(i)]);
        if (f.kette > 0) {
            auto* oben = new CTestElement(&model, "Oben", TYP_FLAECHE);
            oben->fEigeneFlaeche = 1.5;
            el.back()->AddVorgaenger(oben);
            el.push_back(oben);
        }
        const int m = static_cast<int>(el.size());
        for (int i = 1; i < m; ++i) {
            if (Zufall(1000) < static_cast<int>(f.queb * 1000))
                el[static_cast<std::size_t>(Zufall(i))]->AddVorgaengerQueb(el[static_cast<std::size_t>(i)]);
            if (Zufall(1000) < static_cast<int>(f.doppelt * 1000))
                el[static_cast<std::size_t>(Zufall(i))]->AddVorgaenger(el[static_cast<std::size_t>(i)]);
        }
        if (f.kreis) // an element of the tree above its own successor
            for (int k = 0; k < 3; ++k) {
                const int i = 1 + Zufall(f.elemente - 1);
                el[static_cast<std::size_t>(i)]->AddVorgaenger(el[static_cast<std::size_t>(Zufall(i))]);
            }
    }

    struct Ergebnis {
        std::vector<std::uint64_t> werte;
        std::vector<std::string> meldungen;
    };

    Ergebnis Rechnen(bool gemeinsam)
    {
        platform::ScopedFakeUi ui;
        for (int i = 0; i < 200000; ++i)
            ui.QueueMessageBoxAnswer(IDOK);
        {
            std::unique_ptr<CFlaechenOberhalb> pass;
            if (gemeinsam)
                pass = std::make_unique<CFlaechenOberhalb>(std::vector<CAbfluss*>(el.begin(), el.end()));
            for (CTestElement* e : el)
                e->BerechneFlaechenOberhalb(e->getName());
        }
        Ergebnis r;
        for (CTestElement* e : el)
            for (double w : {e->CAbfluss::getFlaeche(), e->CAbfluss::getFlaecheRed(), e->getFlaecheRekursiv(),
                             e->getFlaecheRedRekursiv(), e->getFlaecheRekursivQueb(), e->getFlaecheRedRekursivQueb()})
                r.werte.push_back(std::bit_cast<std::uint64_t>(w));
        for (const platform::UiCall& c : ui.CallsOf(platform::UiCall::Kind::MessageBox))
            r.meldungen.push_back(c.text.str());
        EXPECT_EQ(CAbfluss::iSchachtelTiefe, 0);
        return r;
    }

    int host = 6;
    CTarveloObjekt model;
    std::vector<CTestElement*> el;
};

TEST_P(FlaechenOberhalb, EverySumAndMessageIsTheElementsOwnSearchs)
{
    Aufbauen(GetParam());
    // The pass first, on fresh elements: a value it leaves out stays 0.
    const Ergebnis gemeinsam = Rechnen(true);
    const Ergebnis einzeln = Rechnen(false);
    ASSERT_EQ(gemeinsam.werte.size(), einzeln.werte.size());
    for (std::size_t i = 0; i < einzeln.werte.size(); ++i) {
        ASSERT_EQ(gemeinsam.werte[i], einzeln.werte[i])
            << "element " << el[i / 6]->getName().str() << ", sum " << i % 6;
    }
    EXPECT_EQ(gemeinsam.meldungen, einzeln.meldungen);
    if (GetParam().kette > 500) {
        EXPECT_FALSE(einzeln.meldungen.empty()) << "the chain passes the nesting limit";
    }
}

INSTANTIATE_TEST_SUITE_P(Netze, FlaechenOberhalb,
                         ::testing::Values(Fall{1, 400, 0, 0.0, 0.0, false, false},      // a plain tree
                                           Fall{2, 400, 0, 0.1, 0.0, false, false},      // overflow joins
                                           Fall{3, 400, 0, 0.1, 0.05, false, false},     // listed twice
                                           Fall{4, 400, 0, 0.05, 0.0, true, false},      // repeated names
                                           Fall{5, 300, 0, 0.05, 0.02, true, true},      // loops
                                           Fall{6, 50, 620, 0.0, 0.0, false, false},     // beyond the limit
                                           Fall{7, 80, 540, 0.05, 0.02, true, false}));  // all at once

TEST(FlaechenOberhalbPass, AnswersOnlyItsOwnElementsByTheirOwnName)
{
    CTarveloObjekt model;
    auto* a = new CTestElement(&model, "A", TYP_FLAECHE);
    a->fEigeneFlaeche = 2.0;
    auto* b = new CTestElement(&model, "B");
    auto* fremd = new CTestElement(&model, "F");
    b->AddVorgaenger(a);
    CFlaechenOberhalb pass({a, b});
    EXPECT_EQ(CFlaechenOberhalb::Aktiv(), &pass);
    double s = -1.0;
    ASSERT_TRUE(pass.Summe(b, UxString("B"), 0, 0, 1, 0, s));
    EXPECT_EQ(s, 2.0);
    EXPECT_FALSE(pass.Summe(fremd, UxString("F"), 0, 0, 1, 0, s));
    EXPECT_FALSE(pass.Summe(b, UxString("A"), 0, 0, 1, 0, s)) << "another start name";
    EXPECT_FALSE(pass.Summe(b, UxString("B"), 0, 0, 0, 1, s)) << "a kind the sums do not use";
}

} // namespace

// The container's flow network: predecessor pass, computation order, water balance and
// yearly water demand.
#include "../flow/FlowTestElemente.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/flow/Einzelspeicher.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/rain/RegenMD.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Fixture with a fresh model, a faked user interface and a faked window for each test. The members
// are destroyed in reverse order of declaration, so the model goes first, while the window it was
// given in SetUp and the faked interface still exist. Keep the model last in the list.
class ContainerFlow : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the fixture's model is built under whatever
    // host value was set earlier, and only the test body sees host 6. A test that needs a model
    // built under another host sets the global and then creates its own model.
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        model.SetNotifyWnd(&fenster);
    }
    // The host number is a global shared by the whole test program. Without putting it back, a
    // test that changes it, such as the one looping over hosts 2, 4, 8 and 6, would affect those
    // run later.
    void TearDown() override { iCallingProgramm_g = host; }
    // The element enters the model through its constructor, which is why callers may drop the
    // returned pointer. The target is stored as a name, so it may name an element that is created
    // later.
    CTestElement* Neu(const char* name, const char* ziel, int typ = TYP_ABFLUSS, bool becken = false)
    {
        auto* e = new CTestElement(&model, name, typ, becken);
        e->setNameZiel(UxString(ziel));
        return e;
    }
    // Joins the names in list order with single blanks, giving "A B Auslass" for three elements
    // and an empty string for an empty list, so that an order can be compared in one check.
    std::string Reihenfolge() const
    {
        std::string s;
        for (CObjekt* o : *model.AbflussListe)
            s += (s.empty() ? "" : " ") + o->getName().str();
        return s;
    }
    // Counts all message boxes since the fake was created or last cleared. Tests with several
    // cases therefore compare the difference before and after a call.
    int Meldungen() const { return static_cast<int>(ui.CallsOf(platform::UiCall::Kind::MessageBox).size()); }
    int host = 6;
    platform::ScopedFakeUi ui;
    platform::CFakeWnd fenster;
    CTarveloObjekt model;
};

// One network with the results expected of both passes. An empty order string means that the order
// is not checked for that case, only the number of elements.
struct OrdnungsFall {
    const char* name;
    // Elements in list order: name, target, overflow target ("" none); "Auslass" is the sink.
    std::vector<std::vector<const char*>> elemente;
    // 1 for a network without a loop, 0 for one with a loop, including a loop that closes through
    // an overflow link.
    int vorgaenger;            // result of the predecessor pass
    const char* meldung;       // expected loop message or null
    const char* reihenfolge;
};

// Each case builds its own network and runs the predecessor pass before the ordering, which works
// on that pass's result. Elements lying upstream of the sink come before it, each ahead of its
// targets. Those that do not reach the sink follow in list order: in the unconnected case Y flows
// into X, yet X stays ahead of Y.
TEST_F(ContainerFlow, PredecessorPassAndOrderTable)
{
    const OrdnungsFall faelle[] = {
        {"chain", {{"Auslass"}, {"B", "Auslass"}, {"A", "B"}}, 1, nullptr, "A B Auslass"},
        {"branch, A first", {{"Auslass"}, {"B", "Auslass"}, {"A", "B"}, {"E", "B"}}, 1, nullptr, "A E B Auslass"},
        {"branch, E first", {{"Auslass"}, {"B", "Auslass"}, {"E", "B"}, {"A", "B"}}, 1, nullptr, "E A B Auslass"},
        {"basin overflowing into D",
         {{"Auslass"}, {"D", "Auslass"}, {"BK", "Auslass", "D"}, {"A", "BK"}}, 1, nullptr, "A BK D Auslass"},
        {"unconnected element keeps its place behind",
         {{"X", ""}, {"Auslass"}, {"Y", "X"}, {"B", "Auslass"}}, 1, nullptr, "B Auslass X Y"},
        {"outflow and overflow into the sink: once",
         {{"Auslass"}, {"BK", "Auslass", "Auslass"}}, 1, nullptr, "BK Auslass"},
        {"ring", {{"Auslass"}, {"A", "B"}, {"B", "A"}, {"C", "Auslass"}}, 0, "Element A ist", "C Auslass A B"},
        {"self-link", {{"Auslass"}, {"A", "A"}}, 0, "Element A ist", "Auslass A"},
        {"loop through an overflow", {{"Auslass"}, {"BK", "Auslass", "A"}, {"A", "BK"}}, 0, "Element BK ist", ""},
    };
    for (const OrdnungsFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarveloObjekt netz;
        for (const auto& z : f.elemente) {
            // The sink is a class of its own and takes no name or target here, so it is created
            // apart from the others and has to be handled before z[1] is read, which its one-entry
            // row does not have.
            if (std::string(z[0]) == "Auslass") {
                new CNirvana(&netz);
                continue;
            }
            // A third entry makes the element a basin, as with {"BK", "Auslass", "D"}: main
            // outflow to the sink, overflow to D.
            bool becken = z.size() > 2;
            auto* e = new CTestElement(&netz, z[0], becken ? 8440 : TYP_ABFLUSS, becken);
            e->setNameZiel(UxString(z[1]));
            if (becken)
                e->sNameQueb = z[2];
        }
        // Runs once the whole network stands, because targets are given by name and may refer to
        // elements further down the list, as A does to B in the ring.
        netz.Zuordnen();
        if (f.meldung)
            ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        // The message count runs on over all cases of the table, so each case is measured against
        // its own starting value.
        int vorher = Meldungen();
        EXPECT_EQ(netz.SetzeVorgaenger(1), f.vorgaenger);
        EXPECT_EQ(Meldungen() - vorher, f.meldung ? 1 : 0);
        // The ordering is run even after the pass has reported a loop. It must still end and keep
        // all elements, since a walk that follows a ring without marking visited elements would
        // not stop.
        EXPECT_EQ(netz.ReihenfolgeAbfluss(), 1) << "the walk ends, loops or not";
        std::string s;
        for (CObjekt* o : *netz.AbflussListe)
            s += (s.empty() ? "" : " ") + o->getName().str();
        if (f.reihenfolge[0]) {
            EXPECT_EQ(s, f.reihenfolge);
        }
        EXPECT_EQ(netz.AbflussListe->GetCount(), static_cast<int>(f.elemente.size())) << "every element once";
    }
}

// Random networks of joins, chains, loops, self-links and overflow links, against loops found
// by following the links one by one: the pass refuses exactly the networks with a loop and
// names the first element on one in list order, ordinary loops before those through an
// overflow.
TEST_F(ContainerFlow, PredecessorPassFindsEveryLoopOfRandomNetworks)
{
    // The fixed seed makes every run test the same 60 networks, so a failing case number can be
    // repeated. An added or removed draw changes all networks after it.
    std::mt19937 zufall(4711);
    for (int fall = 0; fall < 60; ++fall) {
        SCOPED_TRACE(fall);
        // Gives 5 to 44 elements, so the modulo operations by n below are never by zero.
        const int n = 5 + static_cast<int>(zufall() % 40);
        const int rueck = static_cast<int>(zufall() % 3); // links against the flow
        // Target and overflow target by number: -1 the sink, -2 a name nobody bears.
        std::vector<int> ziel(static_cast<std::size_t>(n)), queb(static_cast<std::size_t>(n), -3);
        // Ordinary targets have a lower number than their element, so this loop alone cannot close
        // a ring without overflows. Overflow targets may be any element, even the basin itself,
        // and so can close one.
        for (int i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const unsigned w = zufall() % 100;
            // Element 0 has no lower neighbour and goes to the sink, which also avoids a modulo by
            // zero. Otherwise, for i = 5, w = 7 gives the sink, w = 12 the unknown name and w = 50
            // one of elements 0 to 4.
            ziel[u] = i == 0 || w < 10 ? -1 : w < 13 ? -2 : static_cast<int>(zufall() % static_cast<unsigned>(i));
            if (zufall() % 4 == 0)
                queb[u] = zufall() % 3 == 0 ? -1 : static_cast<int>(zufall() % static_cast<unsigned>(n));
        }
        for (int k = 0; k < rueck; ++k)
            ziel[zufall() % static_cast<unsigned>(n)] = static_cast<int>(zufall() % static_cast<unsigned>(n));
        // Covers the sink and the unknown name but not -3, the mark for no overflow. Callers have
        // to test for -3 first, or the name would come out as "E-3".
        auto Name = [](int i) { return i == -1 ? std::string("Auslass") : i == -2 ? std::string("Nirgends") : "E" + std::to_string(i); };

        CTarveloObjekt netz;
        new CNirvana(&netz);
        for (int i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const bool becken = queb[u] != -3;
            auto* e = new CTestElement(&netz, Name(i).c_str(), becken ? 8440 : TYP_ABFLUSS, becken);
            e->setNameZiel(UxString(Name(ziel[u]).c_str()));
            if (becken)
                e->sNameQueb = Name(queb[u]).c_str();
        }
        netz.Zuordnen();

        // Whether element i reaches itself again over the links (with overflows or without).
        auto AufKreis = [&](int i, bool mitQueb) {
            // The start element is deliberately left unmarked, as coming back to it is the answer
            // sought. Marking the others ends the search when it runs into a ring that i only
            // leads to: with A to B, B to C and C to B, the search from A stops at the second
            // visit to B and returns false, while B and C are on the loop.
            std::vector<char> gesehen(static_cast<std::size_t>(n), 0);
            std::vector<int> offen{i};
            while (!offen.empty()) {
                const auto u = static_cast<std::size_t>(offen.back());
                offen.pop_back();
                for (int z : {ziel[u], mitQueb ? queb[u] : -3}) {
                    if (z == i)
                        return true;
                    // Negative numbers stand for the sink, an unknown name or no overflow. They
                    // lead nowhere and must not be used as an index.
                    if (z >= 0 && !gesehen[static_cast<std::size_t>(z)]) {
                        gesehen[static_cast<std::size_t>(z)] = 1;
                        offen.push_back(z);
                    }
                }
            }
            return false;
        };
        int erster = -1;
        // The first round looks at ordinary links alone, and the second, with overflows added,
        // runs only if the first found nothing. If E2 is on a loop through an overflow and E7 on
        // an ordinary one, E7 is therefore the element expected in the message.
        for (bool mitQueb : {false, true}) {
            for (int i = 0; i < n && erster < 0; ++i)
                if (AufKreis(i, mitQueb))
                    erster = i;
            if (erster >= 0)
                break;
        }

        if (erster >= 0)
            ui.QueueMessageBoxAnswer(IDOK, "Element " + Name(erster) + " ist");
        const int vorher = Meldungen();
        EXPECT_EQ(netz.SetzeVorgaenger(1), erster < 0 ? 1 : 0);
        EXPECT_EQ(Meldungen() - vorher, erster < 0 ? 0 : 1);
        // The queued answer must be used up. One left over would mean that the expected message
        // did not appear, whatever the count says.
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_TRUE(ui.Failures().empty()) << (ui.Failures().empty() ? "" : ui.Failures().front());
    }
}

// Checks that ordering puts a new list object in place of the old one, and that the lookup by name
// and the static register of lists both follow to the new object.
TEST_F(ContainerFlow, OrderingReplacesTheListAndReportsProgress)
{
    model.ReihenfolgeAbfluss();
    auto m = fenster.MessagesOf(WM_USER + 100);
    ASSERT_EQ(m.size(), 1u) << "an empty model sends the start only";
    EXPECT_EQ(m[0].wParam, 6013u);
    EXPECT_EQ(m[0].lParam, 0);
    EXPECT_EQ(model.AbflussListe->GetCount(), 0);

    new CNirvana(&model);
    Neu("A", "Auslass");
    model.Zuordnen();
    model.SetzeVorgaenger(1);
    // Drops what the empty model's run and the steps since have sent, so that the values below
    // come from the second ordering alone.
    fenster.ClearMessages();
    // Kept for comparing addresses only; the ordering has replaced this list afterwards, so it
    // must not be read through this pointer.
    CObjektListe* alt = model.AbflussListe;
    model.ReihenfolgeAbfluss();
    EXPECT_NE(model.AbflussListe, alt);
    EXPECT_EQ(model.GetListe(UxString("AbflussListe")), model.AbflussListe);
    auto& reg = CTarveloObjekt::ListeMitListen;
    // Exactly one entry, at the end of the register: a second entry would make code that walks the
    // register meet the list twice.
    EXPECT_EQ(std::count(reg.begin(), reg.end(), model.AbflussListe), 1);
    EXPECT_EQ(reg.back(), model.AbflussListe);
    std::vector<LPARAM> werte;
    for (auto& n : fenster.MessagesOf(WM_USER + 100))
        werte.push_back(n.lParam);
    // The start sends 0, then each element sends its share in percent: with two elements 1/2 gives
    // 50 and 2/2 gives 100.
    EXPECT_EQ(werte, (std::vector<LPARAM>{0, 50, 100}));
}

// InitBestand has to stop at the loop before it reaches the ordering. The list is put into an
// order that ReihenfolgeAbfluss would not produce, so an ordering that ran after all would show.
TEST_F(ContainerFlow, CompletionChainDoesNotOrderALoop)
{
    new CNirvana(&model);
    Neu("C", "Auslass");
    Neu("A", "B");
    Neu("B", "A");
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    model.ReihenfolgeAbfluss();
    ASSERT_EQ(Reihenfolge(), "C Auslass A B");
    // Move the ring in front; a chain that does not order keeps that.
    CObjekt* a = model.AbflussListe->find("A");
    model.AbflussListe->remove(a);
    // Turns "C Auslass A B" into "A C Auslass B". Ordering again would bring back the first form.
    model.AbflussListe->AddHead(a);
    ui.QueueMessageBoxAnswer(IDOK, "Kreisverkehr");
    EXPECT_EQ(model.InitBestand(), 0);
    EXPECT_EQ(Reihenfolge(), "A C Auslass B");
}

// The accepted numbers have gaps, 131 between 129 and 132 for one, so the check cannot be replaced
// by a range.
TEST_F(ContainerFlow, IsChildTyp)
{
    for (int t : {122, 123, 128, 129, 132, 141})
        EXPECT_EQ(CTarveloObjekt::isChildTyp(t), 1) << t;
    for (int t : {0, 121, 131, 8240})
        EXPECT_EQ(CTarveloObjekt::isChildTyp(t), 0) << t;
}

// The elements are created downstream first and the test calls neither Zuordnen nor an ordering
// pass, so BerechnenWB has to link and order them itself. Otherwise Dach would be worked out
// before the inflow from Zu is known.
TEST_F(ContainerFlow, WaterBalanceOfAreaGreenRoofAndSinks)
{
    model.fJahresNiederschlag = 600.0;
    new CNirvana(&model);
    auto* dach = Neu("Dach", "Auslass", TYP_GRUENDACH);
    dach->fWBFlaeche = 0.1;
    // The share of its inflow that the element passes on, in percent: the 700 reaching the roof
    // leave 140 for the sink.
    dach->SetzeProz(20.0);
    auto* zu = Neu("Zu", "Dach");
    zu->SetzeProz(100.0);
    auto* quelle = Neu("Quelle", "Zu", TYP_FLAECHE);
    quelle->fWBFlaeche = 100.0 / 6000.0; // 100 m³ a year
    quelle->bParameter = true;
    quelle->fParamQab = 100.0;
    auto* fl = Neu("F", "Becken", TYP_FLAECHE);
    fl->fWBFlaeche = 1.0;
    fl->bParameter = true;
    fl->fParamVerd = 50.0;
    fl->fParamQab = 40.0;
    fl->fParamVers = 10.0;
    auto* becken = Neu("Becken", "GW");
    becken->SetzeProz(25.0);
    auto* gw = new CEinzelspeicher(&model, UxString("GW"));
    gw->setNameZiel(UxString("Auslass"));
    auto* ohne = Neu("Ohne", "", TYP_FLAECHE);
    ohne->fWBFlaeche = 0.5;
    ohne->bParameter = true;
    ohne->fParamQab = 70.0;

    model.BerechnenWB();
    EXPECT_EQ(model.bWBBerechnet, 1);
    // Area times yearly precipitation times 10: 1.0 x 600 x 10 = 6000. Of this 40 % run off,
    // giving the basin 2400, and 25 % of that give the reservoir 600.
    EXPECT_DOUBLE_EQ(fl->getQzuWB(), 6000.0);
    EXPECT_DOUBLE_EQ(becken->getQzuWB(), 2400.0);
    EXPECT_DOUBLE_EQ(fl->getProzVerd(), 50.0) << "the area takes its parameter set's shares";
    EXPECT_DOUBLE_EQ(gw->getQzuWB(), 600.0);
    // The roof's own rain, 0.1 x 600 x 10 = 600, plus the 100 that Quelle sends through Zu, which
    // passes on 100 %.
    EXPECT_NEAR(dach->getQzuWB(), 700.0, 1e-9);
    auto* senke = model.pNirvana;
    EXPECT_NEAR(senke->getQzuWB(), 140.0, 1e-9) << "the single reservoir passes nothing";
    // An area without a target is still balanced: 0.5 x 600 x 10 = 3000. Its runoff reaches no
    // other element.
    EXPECT_DOUBLE_EQ(ohne->getQzuWB(), 3000.0);
    EXPECT_DOUBLE_EQ(ohne->getProzQab(), 70.0);

    model.BerechnenWB();
    // Inflows are summed up over the links, so without a reset the sink would keep the first run's
    // 140 and add to it.
    EXPECT_NEAR(senke->getQzuWB(), 140.0, 1e-9) << "a second run starts from zero";

    // The design rain's yearly precipitation counts once the model has one.
    auto* regen = new CBemessungsregen(&model, UxString("Regen"));
    model.SetzeEinzelsatz(regen);
    ASSERT_EQ(model.GetEinzelsatz("CBemessungsregen"), regen);
    // fJahresNiederschlag still holds 600. The result of 1.0 x 300 x 10 = 3000 shows that the
    // rain's value takes precedence.
    regen->NBrutto = 300.0;
    model.BerechnenWB();
    EXPECT_DOUBLE_EQ(fl->getQzuWB(), 3000.0);
}

TEST_F(ContainerFlow, FailedWaterBalanceKeepsInflowsAndClearsTheFlag)
{
    model.fJahresNiederschlag = 600.0;
    new CNirvana(&model);
    auto* a = Neu("A", "B");
    Neu("B", "A");
    // A value no balance would give for this network, so that both a reset and a new calculation
    // would be noticed.
    a->setQzuWB(123.0);
    model.bWBBerechnet = 1;
    ui.QueueMessageBoxAnswer(IDOK, "Kreisverkehr");
    model.BerechnenWB();
    EXPECT_EQ(Meldungen(), 1);
    EXPECT_DOUBLE_EQ(a->getQzuWB(), 123.0);
    EXPECT_EQ(model.bWBBerechnet, 0) << "old results must not look current";
}

// The calculation works with the model's own clock, so date, times, step length and step counter
// are set to odd values first and must come back unchanged.
TEST_F(ContainerFlow, WaterDemandWithoutPatternsAndTheClockAfterwards)
{
    model.datAktuell.set(15, 6, 2001);
    model.zeitAktuell.set(10, 30, 0, 0);
    model.zeitVorher.set(10, 25, 0, 0);
    model.iZeitschrittMin = 5;
    model.iZeitschritt = 17;
    // Without patterns both demands are constant over 365 days: (100 + 50) l/d x 365 / 1000 =
    // 54.75 m3.
    EXPECT_NEAR(model.Wasserbedarf(nullptr, nullptr, 100.0, 50.0), 54.75, 1e-9);
    EXPECT_EQ(model.datAktuell, UxDate(15, 6, 2001));
    EXPECT_EQ(model.zeitAktuell, UxTime(10, 30, 0, 0));
    EXPECT_EQ(model.zeitVorher, UxTime(10, 25, 0, 0));
    EXPECT_EQ(model.iZeitschrittMin, 5);
    EXPECT_EQ(model.iZeitschritt, 17) << "the step counter is given back";
    EXPECT_EQ(model.iIntervallNr, 24);
}

TEST_F(ContainerFlow, WaterDemandFollowsItsLoadPatterns)
{
    std::vector<double> jahr(365, 1.0);
    double stunden[24] = {};
    // The hourly factors are not scaled to a mean of 1. A single hour with factor 2 gives 2/24 of
    // the constant demand, so 36.5 m3 shrink to about 3.04.
    stunden[6] = 2.0; // 06:00 to 07:00 only
    auto* jg = new CJahresgang(&model, "JG eins", jahr.data());
    auto* tg = new CTagesgang(&model, "TG Morgen", stunden);
    auto* gang = new CGanglinie(&model, "Morgens", jg, tg);
    // 365 days x 2 x 100 l/d / 24 h / 1000 l per m3.
    EXPECT_NEAR(model.Wasserbedarf(gang, nullptr, 100.0, 0.0), 365.0 * 2.0 * 100.0 / 24000.0, 1e-9);
    // The same pattern and amount in the second pair of arguments must give the same result, so
    // each demand is tied to its own pattern.
    EXPECT_NEAR(model.Wasserbedarf(nullptr, gang, 0.0, 100.0), 365.0 * 2.0 * 100.0 / 24000.0, 1e-9);

    // Without its annual pattern the pattern gives no factors: it counts as absent.
    auto* ohneJahr = new CGanglinie(&model, "Ohne Jahr", static_cast<CJahresgang*>(nullptr), tg);
    // The daily pattern is set but has no effect: the result is the constant 365 x 100 / 1000 =
    // 36.5, not the 3.04 of the morning pattern.
    EXPECT_NEAR(model.Wasserbedarf(ohneJahr, nullptr, 100.0, 0.0), 36.5, 1e-9);
}

// Period 1 divides by the simulated years, giving a yearly mean, and period 2 leaves the total as
// it is. With zero years the factor stays 1 instead of becoming a division by zero.
TEST_F(ContainerFlow, WaterBalanceFactorOfThePeriod)
{
    model.fSimJahre = 21.0;
    model.SetzeWasserbilanzFaktor(1);
    EXPECT_DOUBLE_EQ(model.fWBFaktor, 1.0 / 21.0);
    EXPECT_EQ(model.iWBZeitraum, 1);
    model.SetzeWasserbilanzFaktor(2);
    EXPECT_DOUBLE_EQ(model.fWBFaktor, 1.0);
    model.fSimJahre = 0.0;
    model.SetzeWasserbilanzFaktor(1);
    EXPECT_DOUBLE_EQ(model.fWBFaktor, 1.0) << "a period of no length";
}

TEST_F(ContainerFlow, SoilMoistureMeanWithoutAreasOrLayers)
{
    using F = CTarveloObjekt::SBodenFlaeche;
    using S = CTarveloObjekt::SBodenSchicht;
    // No area at all, and then an area without layers: in both the sum of weights is zero, and the
    // mean has to be 0 rather than not a number.
    EXPECT_DOUBLE_EQ(CTarveloObjekt::MittlereBodenfeuchte({}), 0.0);
    EXPECT_DOUBLE_EQ(CTarveloObjekt::MittlereBodenfeuchte({F{2.0, {}}}), 0.0);
    // Two layers of 0.3 and 0.1 m at 50 % and 100 % of nFK; a second area at 0 % counts by area.
    std::vector<F> f = {F{1.0, {S{0.2, 0.1, 0.2, 0.3}, S{0.3, 0.1, 0.2, 0.1}}}, F{3.0, {S{0.1, 0.1, 0.2, 1.0}}},
                        F{5.0, {S{0.2, 0.1, 0.0, 1.0}}}};
    // Layers are weighted by thickness: (0.3 x 50 % + 0.1 x 100 %) / 0.4 = 62.5 %. The third
    // area's layer has a zero third value, which would be the divisor, so the area drops out of
    // the weights too: the sum is divided by 4, not 9, giving 15.625.
    EXPECT_NEAR(CTarveloObjekt::MittlereBodenfeuchte(f), (0.625 * 1.0 + 0.0 * 3.0) / 4.0 * 100.0, 1e-9);
}

// This ordering works from the names alone, so neither Zuordnen nor the predecessor pass is run
// before it. Unlike the newer one it throws on a loop and leaves the list untouched.
TEST_F(ContainerFlow, OlderOrderByTargetNames)
{
    struct Fall {
        const char* name;
        // name, target, overflow target; "R" is a trench with its throttle target second.
        std::vector<std::vector<const char*>> elemente;
        const char* reihenfolge; // null: loop
    };
    const Fall faelle[] = {
        {"chain in reverse list order", {{"Auslass", ""}, {"B", "Auslass"}, {"A", "B"}}, "A B Auslass"},
        {"placeable in one pass keep list order", {{"A", "Auslass"}, {"E", "Auslass"}, {"Auslass", ""}},
         "A E Auslass"},
        {"overflow target waits for the basin", {{"D", "Auslass"}, {"BK", "Auslass", "D"}, {"Auslass", ""}},
         "BK D Auslass"},
        {"throttle target waits for the trench", {{"D", "Auslass"}, {"R", "Auslass", "D"}, {"Auslass", ""}},
         "R D Auslass"},
        {"two elements naming each other", {{"A", "B"}, {"B", "A"}}, nullptr},
        {"self-link", {{"A", "A"}}, nullptr},
        {"single element", {{"A", ""}}, "A"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarveloObjekt netz;
        for (const auto& z : f.elemente) {
            // The trench also has three entries but is a class of its own, with a throttle target
            // in place of an overflow, so it must be caught before the basin rule below.
            if (std::string(z[0]) == "R") {
                auto* r = new CRigole(&netz, UxString("R"));
                r->setNameZielDrossel(UxString(z[2]));
                r->setNameZiel(UxString(z[1]));
                continue;
            }
            // "Auslass" is an ordinary element here, not the sink class, and is placed by its name
            // like the rest.
            bool becken = z.size() > 2;
            auto* e = new CTestElement(&netz, z[0], becken ? 8440 : TYP_ABFLUSS, becken);
            e->setNameZiel(UxString(z[1]));
            if (becken)
                e->sNameQueb = z[2];
        }
        // Taken before the call, so that a failed ordering can be shown to have kept the very same
        // list object.
        CObjektListe* alteListe = netz.AbflussListe;
        if (!f.reihenfolge) {
            try {
                netz.ReihenfolgeAbflussAlt();
                // Reached only if nothing was thrown. It records the failure without leaving the
                // test, so the remaining cases still run.
                ADD_FAILURE() << "a loop must throw";
            } catch (const CFehler& e) {
                EXPECT_EQ(e.getTyp(), 8u);
                EXPECT_NE(std::string(e.getText()).find("Kreisverkehr"), std::string::npos) << e.getText().str();
            }
            EXPECT_EQ(netz.AbflussListe, alteListe) << "the list stays as it was";
            continue;
        }
        EXPECT_EQ(netz.ReihenfolgeAbflussAlt(), 1);
        std::string s;
        for (CObjekt* o : *netz.AbflussListe)
            s += (s.empty() ? "" : " ") + o->getName().str();
        EXPECT_EQ(s, f.reihenfolge);
        auto& reg = CTarveloObjekt::ListeMitListen;
        EXPECT_EQ(std::count(reg.begin(), reg.end(), netz.AbflussListe), 1);
    }
}

TEST_F(ContainerFlow, OlderOrderRefusesAnUnnamedElement)
{
    Neu("A", "");
    Neu("", "A");
    CObjektListe* alteListe = model.AbflussListe;
    try {
        model.ReihenfolgeAbflussAlt();
        ADD_FAILURE() << "an unnamed element must throw";
    } catch (const CFehler& e) {
        EXPECT_NE(std::string(e.getText()).find("Leere Zeichenkette"), std::string::npos) << e.getText().str();
    }
    EXPECT_EQ(model.AbflussListe, alteListe);
    // The throw must come before elements are moved to a new list; a half-finished move would show
    // as a changed count.
    EXPECT_EQ(model.AbflussListe->GetCount(), 2);
}

// The water balance gives every connected area its own copy of its parameter set first, as a
// run does: a simulation host without a rain gauge says so; the design host makes no copies
// and says nothing.
TEST_F(ContainerFlow, TheWaterBalanceFirstGivesEveryAreaItsOwnSet)
{
    for (int h : {2, 4, 8, 6}) {
        SCOPED_TRACE("host " + std::to_string(h));
        iCallingProgramm_g = h;
        // Called after the host has been switched and before the model is created, so that tables
        // and model belong to the same host.
        CTarveloObjekt::InitTabellen();
        const bool simulation = h != 6;
        CTarveloObjekt m;
        new CNirvana(&m);
        auto* dach = new CAbflBildParamUndurch(&m, UxString("Dach"), 0.25, 0.85, 1.8, 2.0);
        auto* f = new CMRFlaeche(&m, UxString("A"));
        f->setFlaeche(1.0);
        f->setNameABP(dach->getName());
        f->setNameZiel(UxString("Auslass"));
        f->HASABKOP = 0;
        // Empties the record of the previous host, so the counts below can be compared with 0 or 1
        // directly.
        ui.ClearCalls();
        if (simulation)
            ui.QueueMessageBoxAnswer(IDOK, "Kein Regenschreiber vorhanden!");
        m.BerechnenWB();
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(static_cast<int>(ui.CallsOf(platform::UiCall::Kind::MessageBox).size()), simulation ? 1 : 0);
        // The missing rain gauge is reported but does not stop the balance, which still counts as
        // calculated.
        EXPECT_EQ(m.bWBBerechnet, 1);

        new CRegenMD(&m, UxString("R1"));
        m.BerechnenWB();
        // The count is not cleared between the two runs, so an unchanged value means that the
        // second run, now with a gauge, added no message.
        EXPECT_EQ(static_cast<int>(ui.CallsOf(platform::UiCall::Kind::MessageBox).size()), simulation ? 1 : 0);
        // Still a single copy after two balances; copies must not pile up with each run.
        EXPECT_EQ(m.AbflBildParamListeIntern->GetCount(), simulation ? 1 : 0);
        ASSERT_NE(f->getAbflBildParamBasis(), nullptr);
        // On a simulation host the area points to its own copy, on the design host to the shared
        // set itself. The cast brings both pointers to the same type for the comparison.
        EXPECT_EQ(f->getAbflBildParamBasis() != static_cast<CAbflBildParamBasis*>(dach), simulation);
        EXPECT_DOUBLE_EQ(f->getQzuWB(), m.GetJahresNiederschlag() * 10.0);
    }
}

// The dump holds all 38 lists in their order, the curve register among them in the lists'
// form; in the first test mode only the flow elements.
TEST_F(ContainerFlow, TheDumpHoldsEveryListAndTheCurveRegister)
{
    const std::vector<std::string> namen = {
        "Objektliste", "AbflussListe", "KoorObjektListe", "BeckenListe", "SickerBeckenListe",
        "VerdunstBeckenListe", "VerdunstSickerBeckenListe", "MuldeListe", "RigoleListe", "SorvanListe",
        "RohrleitungListe", "BodenSpeicherListe", "BodenListe", "BrauchwasserSpeicherListe", "BodenKlasseListe",
        "AbflBildParamDurchListe", "AbflBildParamUndurchListe", "AbflBildParamDezentralListe",
        "AbflBildParamListe", "FlaecheListe", "GebietListe", "DezRWBGebietListe", "KennlinieListe",
        "RegenMDListe", "VerdunstungListe", "Grundwasserliste", "Landnutzungliste", "FliessgewaesserListe",
        "KlaeranlageListe", "TrockenwetterListe", "JahresgangListe", "MonatsgangListe", "TagesgangListe",
        "WochengangListe", "GanglinieListe", "StoffRWListe", "StoffTWListe", "StoffGWListe"};
    ASSERT_EQ(namen.size(), 38u);
    Neu("A", "");
    // Lives on the stack and is entered by hand, so it has to be taken out of the list again
    // before the test ends, as the model outlives it.
    CKennlinie kurve(UxString("Kurve_KLVOL"), KL_VOLUMEN);
    model.KennlinieListe->AddTail(&kurve);
    // The process number keeps test programs running at the same time from writing to each other's
    // file.
    const std::filesystem::path datei =
        std::filesystem::temp_directory_path() / ("kalvena-dump-" + std::to_string(getpid()) + ".csv");
    auto Listen = [&](int modus) {
        model.iTestModus = modus;
        {
            // The inner block ends the writer's life before the file is opened for reading, so
            // that no output is still held back.
            UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', 0);
            EXPECT_EQ(model.SchreibeTest(out), 1);
        }
        std::ifstream in(datei, std::ios::binary);
        std::vector<std::string> zeilen;
        // Keeps the first field of each line. The file is read in binary mode, so a carriage
        // return may remain at the end and is cut off as well.
        for (std::string z; std::getline(in, z);)
            zeilen.push_back(z.substr(0, z.find_first_of(";\r")));
        // Each list: its name behind the title line, then its count.
        std::vector<std::pair<std::string, std::string>> listen;
        // The name stands one line below the title and the count three below. Writing i + 3 < size
        // rather than subtracting from the size avoids an unsigned wrap-around for a file of fewer
        // than three lines.
        for (size_t i = 0; i + 3 < zeilen.size(); ++i)
            if (zeilen[i] == "Name der Liste")
                listen.emplace_back(zeilen[i + 1], zeilen[i + 3]);
        return listen;
    };
    const auto alle = Listen(0);
    std::vector<std::string> gefunden;
    for (const auto& [name, anzahl] : alle)
        gefunden.push_back(name);
    EXPECT_EQ(gefunden, namen);
    const auto kurven = std::find_if(alle.begin(), alle.end(), [](const auto& l) { return l.first == "KennlinieListe"; });
    ASSERT_NE(kurven, alle.end());
    EXPECT_EQ(kurven->second, "1");
    const auto nurElemente = Listen(1);
    // The same path is written a second time, so a single list also shows that the earlier dump
    // was replaced and not added to.
    ASSERT_EQ(nurElemente.size(), 1u);
    EXPECT_EQ(nurElemente.front().first, "AbflussListe");
    model.KennlinieListe->remove(&kurve);
    std::filesystem::remove(datei);
}

} // namespace

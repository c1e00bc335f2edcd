// A catchment's flow events: kept step by step while it has inflow, closed and ranked at
// the run's end, cleared with the results, carried by the archive and the copy, and shown
// in its events table.
#include "model/catchment/Gebiet.h"

#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

bool EinJahr(CTarveloObjekt*, UxDate& b, UxDate& e)
{
    b = UxDate(1, 1, 2000);
    e = UxDate(31, 12, 2000);
    return true;
}

struct Ereignis {
    double maxQzu;
    double sumQzu;
};

class CatchmentGebietBilanz : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        iCallingProgramm_g = 4;
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
        CBilanz::SetSimZeitraumLeser(&EinJahr);
    }
    void TearDown() override
    {
        CBilanz::SetSimZeitraumLeser(nullptr);
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
    }

    // A run whose steps bring the given surface inflows, five minutes apart.
    void Lauf(CGebiet& g, const std::vector<double>& zufluss)
    {
        model.datAktuell = UxDate(1, 6, 2000);
        g.InitSimulation();
        int min = 0;
        for (double q : zufluss) {
            model.zeitAktuell = UxTime(min / 60, min % 60, 0, 0);
            g.setQzu(q);
            g.Abfluss();
            min += model.iZeitschrittMin;
        }
        g.SimEnde();
    }

    static std::vector<Ereignis> Ereignisse(CGebiet& g)
    {
        std::vector<Ereignis> e;
        for (CEreignis* o : *g.GetAbflussBilanz()->GetEinstauListe()) {
            auto* a = static_cast<CAbflussEreignis*>(o);
            e.push_back({a->fMaxQzu, a->fSumQzu});
        }
        return e;
    }

    static void ErwarteEreignisse(CGebiet& g, const std::vector<Ereignis>& soll)
    {
        std::vector<Ereignis> ist = Ereignisse(g);
        ASSERT_EQ(ist.size(), soll.size());
        for (size_t i = 0; i < soll.size(); ++i) {
            EXPECT_DOUBLE_EQ(ist[i].maxQzu, soll[i].maxQzu) << i;
            EXPECT_NEAR(ist[i].sumQzu, soll[i].sumQzu, 1e-9) << i;
        }
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    int host = 0;
    double version = 0.0;
};

TEST_F(CatchmentGebietBilanz, EventsFollowTheInflowAndCloseAtTheRunsEnd)
{
    struct Fall {
        const char* was;
        std::vector<double> zufluss;
        std::vector<Ereignis> ereignisse; // ranked by peak inflow, the largest first
    };
    const Fall faelle[] = {
        {"inflow, then none", {0.2, 0.5, 0.1, 0.0, 0.0}, {{0.5, 0.8 * 300.0}}},
        {"still flowing when the run ends", {0.0, 0.3, 0.3}, {{0.3, 0.6 * 300.0}}},
        {"two events, the later larger", {0.1, 0.0, 0.4, 0.2, 0.0}, {{0.4, 0.6 * 300.0}, {0.1, 0.1 * 300.0}}},
        {"no inflow at all", {0.0, 0.0, 0.0}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        CGebiet g(&model, UxString("G1"));
        ASSERT_NE(g.GetAbflussBilanz(), nullptr);
        EXPECT_EQ(g.GetAbflussBilanz()->GetMaxAnzahlEreignisse(), model.iMaxAnzahlEreignisse);
        g.ISTEUER = 0;
        Lauf(g, f.zufluss);
        CAbflussBilanz* b = g.GetAbflussBilanz();
        EXPECT_EQ(b->getAnzahlEinstau(), f.ereignisse.size());
        EXPECT_EQ(b->getEinstauStatus(), 0u);
        ErwarteEreignisse(g, f.ereignisse);
        // The statistics ran: events numbered in rank order with their frequencies, and
        // (ranked by peak inflow) the flood values.
        int nummer = 1;
        for (CEreignis* e : *b->GetEinstauListe()) {
            EXPECT_EQ(e->GetNummer(), nummer++);
            EXPECT_GT(static_cast<CAbflussEreignis*>(e)->fNVorh, 0.0);
        }
        EXPECT_DOUBLE_EQ(b->getHQ(5), f.ereignisse.empty() ? 0.0 : f.ereignisse.front().maxQzu);

        g.LoescheErgebnisseLZS();
        EXPECT_EQ(b->getAnzahlEinstau(), 0u);
        EXPECT_TRUE(b->GetEinstauListe()->IsEmpty());
    }
}

TEST_F(CatchmentGebietBilanz, ArchiveCarriesTheBalanceOfARun)
{
    CGebiet g(&model, UxString("G1"));
    g.ISTEUER = 0;
    Lauf(g, {0.1, 0.0, 0.4, 0.2, 0.0});
    const std::vector<Ereignis> lauf = Ereignisse(g);
    ASSERT_EQ(lauf.size(), 2u);

    struct Fall {
        double v;
        bool ergebnis;
        bool bilanz; // the file carries the events
    };
    // 3.4 holds the record once, later files once more as a reference to it.
    for (Fall f : {Fall{3.761, true, true}, Fall{3.4, true, true}, Fall{3.303, true, false},
                   Fall{3.761, false, false}}) {
        SCOPED_TRACE(testing::Message() << f.v << (f.ergebnis ? " with results" : " without results"));
        g.bErgebnis = f.ergebnis ? 1 : 0;
        fVersionsNummerDatei_g = f.v;
        CMemFile mem;
        {
            CArchive ar(&mem, CArchive::store);
            g.Serialize(ar);
        }
        CMemFile lesen(mem.Detach());
        CArchive ar(&lesen, CArchive::load);
        CGebiet a;
        a.Serialize(ar);
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        // The loader hands the catchment to the model and sets it up.
        a.EinfuegeInListe(&model);
        a.Init2();
        ASSERT_NE(a.GetAbflussBilanz(), nullptr);
        if (!f.bilanz) {
            EXPECT_EQ(a.GetAbflussBilanz()->getAnzahlEinstau(), 0u);
            EXPECT_TRUE(a.GetAbflussBilanz()->GetEinstauListe()->IsEmpty());
            continue;
        }
        EXPECT_EQ(a.GetAbflussBilanz()->getAnzahlEinstau(), 2u);
        ErwarteEreignisse(a, lauf);
        // The record read answers to the catchment that read it and renumbers its events.
        ASSERT_NE(a.GetAbflussBilanz()->getAbfluss(), nullptr);
        EXPECT_EQ(a.GetAbflussBilanz()->getAbfluss()->getBilanzName(), "G1");
        EXPECT_EQ(a.GetAbflussBilanz()->GetTarveloObjekt(), &model);
        EXPECT_EQ(a.GetAbflussBilanz()->GetEinstauListe()->GetAt(1)->GetNummer(), 2);
        EXPECT_DOUBLE_EQ(a.GetAbflussBilanz()->getHQ(5), 0.4);
    }
}

TEST_F(CatchmentGebietBilanz, ArchiveRefusesASecondRecordThatIsNotTheFirst)
{
    CGebiet g(&model, UxString("G1"));
    g.ISTEUER = 0;
    g.setNameRS(0, "QQQQ");
    Lauf(g, {0.2, 0.0});
    fVersionsNummerDatei_g = 3.761;
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        g.Serialize(ar);
    }
    std::vector<BYTE> b(mem.GetLength());
    mem.Seek(0, CFile::begin);
    mem.Read(b.data(), static_cast<UINT>(b.size()));
    // The second mention of the record is a reference word, followed by the number of
    // gauges (1) and the first gauge's name.
    const std::vector<BYTE> danach = {1, 0, 0, 0, 4, 'Q', 'Q', 'Q', 'Q'};
    auto it = std::search(b.begin(), b.end(), danach.begin(), danach.end());
    ASSERT_NE(it, b.end());
    ASSERT_GE(it - b.begin(), 2);
    ASSERT_NE(*(it - 2) | *(it - 1), 0) << "a reference, not a null object";
    // A null object where the reference belongs.
    b[static_cast<size_t>(it - b.begin()) - 2] = 0;
    b[static_cast<size_t>(it - b.begin()) - 1] = 0;
    CMemFile lesen(b);
    CArchive ar(&lesen, CArchive::load);
    CGebiet a;
    EXPECT_THROW(a.Serialize(ar), CArchiveException);
}

TEST_F(CatchmentGebietBilanz, CopyTakesTheBalanceSettingsIntoItsOwnBalance)
{
    CGebiet g(&model, UxString("G1"));
    g.GetAbflussBilanz()->SetMaxAnzahlEreignisse(7);
    g.GetAbflussBilanz()->setAktiv(0);

    CGebiet neu(&model, &g);
    CGebiet alt(&model, UxString("G2"));
    alt.Kopiere(&g);
    for (CGebiet* k : {&neu, &alt}) {
        CAbflussBilanz* b = k->GetAbflussBilanz();
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b, g.GetAbflussBilanz());
        EXPECT_EQ(b->GetMaxAnzahlEreignisse(), 7);
        EXPECT_EQ(b->isAktiv(), 0);
        // Each copy keeps its own events: they follow the copy's inflow, not the source's.
        k->ISTEUER = 0;
        Lauf(*k, {0.2, 0.0});
        EXPECT_EQ(b->getAnzahlEinstau(), 1u);
    }
    EXPECT_EQ(g.GetAbflussBilanz()->getAnzahlEinstau(), 0u);
}

TEST_F(CatchmentGebietBilanz, EventsTableMakesTheKeptEventsCurrent)
{
    CGebiet g(&model, UxString("G1"));
    g.ISTEUER = 0;
    Lauf(g, {0.3, 0.0});
    CAbflussBilanz* b = g.GetAbflussBilanz();
    // Host 4 without the natural-area tables: table 4 lists the events.
    struct Fall {
        int tabelle;
        bool ereignisse;
    };
    for (Fall f : {Fall{4, true}, Fall{0, false}, Fall{2, false}, Fall{4, true}}) {
        SCOPED_TRACE(f.tabelle);
        EXPECT_EQ(g.GetEinzelAnzeige(f.tabelle), f.ereignisse ? 1 : 0);
        // The kept events are the answer for every table; only the event table makes them current.
        EXPECT_EQ(g.GetAktiveEinzelListe(f.tabelle), b->GetEinstauListe());
        EXPECT_EQ(b->GetEreignisListe(), f.ereignisse ? b->GetEinstauListe() : nullptr);
    }
}

} // namespace

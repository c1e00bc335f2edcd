// Rain gauge and its rain-event balance: events of a run over rain files, ranked by the
// gauge's sort criterion and cut by its dry time, the settings kept in step through reset,
// records and copies, and the balance in the archive.
#include "model/rain/RegenMD.h"

#include "RainTestHilfen.h"
#include "base/UxCSV.h"
#include "model/objects/Global.h"
#include "model/results/RegenBilanz.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <memory>
#include <vector>

using namespace rain_test;

namespace {

bool SimZeitraum(CTarveloObjekt* m, UxDate& beginn, UxDate& ende)
{
    beginn = m->cBeginn.GetDate();
    ende = m->cEnde.GetDate();
    return true;
}

CRegenEreignis* Nr(CRegenMD& g, int i)
{
    return static_cast<CRegenEreignis*>(g.GetRegenBilanz()->GetEreignisse()->GetAt(i));
}

// The depths of the kept events in their order.
std::vector<double> Tiefen(CRegenMD& g)
{
    std::vector<double> t;
    for (CEreignis* e : *g.GetRegenBilanz()->GetEreignisse())
        t.push_back(static_cast<CRegenEreignis*>(e)->fSumHN);
    return t;
}

void ErwarteTiefen(CRegenMD& g, const std::vector<double>& soll, const char* fall)
{
    auto ist = Tiefen(g);
    ASSERT_EQ(ist.size(), soll.size()) << fall;
    for (std::size_t i = 0; i < soll.size(); ++i)
        EXPECT_NEAR(ist[i], soll[i], 1e-9) << fall << " event " << i;
}

class RainGaugeBalance : public RainFixture {
protected:
    void SetUp() override
    {
        RainFixture::SetUp();
        version = fVersionsNummerDatei_g;
        CBilanz::SetSimZeitraumLeser(&SimZeitraum);
    }
    void TearDown() override
    {
        CBilanz::SetSimZeitraumLeser(nullptr);
        fVersionsNummerDatei_g = version;
        RainFixture::TearDown();
    }

    void Oeffne(CRegenMD& g, const char* name)
    {
        g.cDateiname = UxFilename(Datei(name).c_str());
        g.SetTypFromExtension(0);
        g.SetKBZ();
        g.LeseKopf();
    }

    // A run as the model drives it: the day read at its change, then every step.
    void Lauf(CRegenMD& g, const UxDate& von, const UxDate& bis)
    {
        model.cBeginn = UxDateTime(von);
        model.cEnde = UxDateTime(bis);
        model.datAktuell = von;
        model.zeitAktuell = UxTime(0, 0, 0, 0);
        g.InitSimulation();
        UxDate d = von, ende = bis;
        g.Next(d, ende, static_cast<unsigned>(model.iZeitschrittMin));
        const unsigned schritte = static_cast<unsigned>(1440 / model.iZeitschrittMin);
        for (UxDate tag = von; tag <= bis; tag = tag + 1) {
            model.datAktuell = tag;
            model.zeitAktuell = UxTime(0, 0, 0, 0);
            g.LeseTag(1);
            for (unsigned s = 0; s < schritte; ++s) {
                const int min = static_cast<int>(s) * model.iZeitschrittMin;
                model.zeitAktuell = UxTime(min / 60, min % 60, 0, 0);
                g.setRegenBrutto(s);
            }
        }
        g.SimEnde();
    }

    std::vector<BYTE> Archiv(CRegenMD& g, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile f;
        {
            CArchive ar(&f, CArchive::store);
            g.Serialize(ar);
        }
        return Bytes(f);
    }
    static std::vector<BYTE> Bytes(CMemFile& f)
    {
        std::vector<BYTE> b(f.GetLength());
        f.Seek(0, CFile::begin);
        f.Read(b.data(), static_cast<UINT>(b.size()));
        return b;
    }
    void Lade(CRegenMD& g, std::vector<BYTE> b, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile f(std::move(b));
        CArchive ar(&f, CArchive::load);
        g.Serialize(ar);
    }

    // The gauge's record field by field as the original layout has it, with the given
    // settings copies and balance object.
    static void SchreibeFelder(CArchive& ar, CRegenMD& g, int maxAnz, int trennkrit, const CObject* bilanz)
    {
        g.CKoorObjekt::Serialize(ar);
        ar << CString("regen.dat") << CString("Station") << CString("KBZ1") << 1.0 << 2.0 << CString("GK3") << 3.0
           << 5 << maxAnz << 4.5 << trennkrit;
        ar << bilanz;
        ar << CString("aus.csv") << CString("01.01.1971") << CString("00:00") << CString("31.12.1971")
           << CString("23:55") << 0.0 << 0 << 3;
        ar << 2 << 0; // SUMINTER, BSUMINTER
        ar << 1;      // results
    }

    // md_golden.dat: 0.15 mm at 2.1.1971 00:15 and 2.5 mm at 23:55, the last step of the run;
    // under the name of a yearly file of a set, as the MD reader opens them by year.
    void GoldenLauf(CRegenMD& g)
    {
        if (!std::filesystem::exists(dir / "GOLDN_71.dat"))
            std::filesystem::copy_file(dir / "md_golden.dat", dir / "GOLDN_71.dat");
        Oeffne(g, "GOLDN_71.dat");
        Lauf(g, UxDate(1, 1, 1971), UxDate(2, 1, 1971));
    }

    double version = 0;
};

} // namespace

TEST_F(RainGaugeBalance, RunRanksItsEventsByTheSortCriterion)
{
    CRegenMD g(&model, UxString("RS1"));
    ASSERT_NE(g.GetRegenBilanz(), nullptr);
    EXPECT_EQ(g.GetRegenBilanz()->getRegenMD(), &g);
    EXPECT_EQ(g.GetRegenBilanz()->GetMaxAnzahlEreignisse(), 25);
    EXPECT_EQ(g.GetRegenBilanz()->getMinTrockenzeit(), 240);

    GoldenLauf(g);
    EXPECT_EQ(g.bErgebnis, 1);
    CRegenBilanz* b = g.GetRegenBilanz();
    EXPECT_EQ(b->getAnzahlEreignisse(), 2);
    EXPECT_EQ(b->getEreignisStatus(), 0);
    ErwarteTiefen(g, {2.5, 0.15}, "depth");
    // The shower in the last step is closed by the end of the run, ranked before the earlier.
    CRegenEreignis* e = Nr(g, 0);
    EXPECT_EQ(e->GetDatumBeginn(), UxDate(2, 1, 1971));
    EXPECT_EQ(e->GetZeitBeginn(), UxTime(23, 55, 0, 0));
    EXPECT_EQ(e->GetDatumEnde(), UxDate(3, 1, 1971));
    EXPECT_EQ(e->GetZeitEnde(), UxTime(0, 0, 0, 0));
    EXPECT_EQ(e->getDauer(), 5u);
    EXPECT_DOUBLE_EQ(e->fMaxIntensitaet, 2.5);
    EXPECT_NEAR(e->fMittlereIntensitaet, 2.5 / 5 * 166.66666666666666, 1e-9);
    // The early one ends at its first dry step, found once 245 dry minutes lie behind it.
    e = Nr(g, 1);
    EXPECT_EQ(e->GetZeitBeginn(), UxTime(0, 15, 0, 0));
    EXPECT_EQ(e->GetZeitEnde(), UxTime(0, 20, 0, 0));
    // Statistics over the one simulated year: T = (L + 0.2) / (k - 0.4) * M / L.
    EXPECT_EQ(Nr(g, 0)->GetNummer(), 1);
    EXPECT_EQ(Nr(g, 1)->GetNummer(), 2);
    EXPECT_NEAR(Nr(g, 0)->fTVorh, 2.2 / 0.6 / 2, 1e-12);
    EXPECT_NEAR(Nr(g, 1)->fNVorh, 1.0 / (2.2 / 1.6 / 2), 1e-12);
    EXPECT_EQ(g.GetTabellenText(1, 3), UxString("    2"));

    // The gauge's criterion and number of events reach the balance.
    struct Fall {
        int sortKrit, maxAnz;
        std::vector<double> tiefen;
        const char* name;
    } faelle[] = {
        {0, 25, {0.15, 2.5}, "duration: equal, order of arrival"},
        {1, 25, {2.5, 0.15}, "largest step"},
        {2, 25, {2.5, 0.15}, "mean intensity"},
        {3, 1, {2.5}, "one event kept"},
    };
    for (const auto& f : faelle) {
        CRegenMD r(&model, UxString("RS2"));
        r.iSortKrit = f.sortKrit;
        r.iMaxAnzEreignisse = f.maxAnz;
        GoldenLauf(r);
        ErwarteTiefen(r, f.tiefen, f.name);
        EXPECT_EQ(r.GetRegenBilanz()->getAnzahlEreignisse(), 2) << f.name;
    }

    // A new run starts from an empty balance; before its end the results are not computed.
    model.datAktuell = UxDate(1, 1, 1971);
    g.InitSimulation();
    EXPECT_TRUE(g.GetRegenBilanz()->GetEreignisse()->IsEmpty());
    EXPECT_EQ(g.GetRegenBilanz()->getAnzahlEreignisse(), 0);
    EXPECT_EQ(g.GetTabellenText(1, 3), model.cNichtBerechnet);
}

TEST_F(RainGaugeBalance, DryTimeOfTheGaugeCutsEventsAndAResetKeepsIt)
{
    // RABCD_71.dat: 1.8 mm on 2.1. 10:00 to 10:55, 0.6 mm on 3.1. 12:00 to 12:55; 1495
    // minutes lie between the last wet step and the last dry step before the second shower.
    struct Fall {
        int trennkrit;
        std::vector<double> tiefen;
        UxDate endeErstes;
        UxTime zeitEndeErstes;
    } faelle[] = {
        {240, {1.8, 0.6}, UxDate(2, 1, 1971), UxTime(11, 0, 0, 0)},
        {1490, {1.8, 0.6}, UxDate(2, 1, 1971), UxTime(11, 0, 0, 0)},
        {1495, {2.4}, UxDate(3, 1, 1971), UxTime(13, 0, 0, 0)},
    };
    for (const auto& f : faelle) {
        CRegenMD g(&model, UxString("RS1"));
        g.iTrennkrit = f.trennkrit;
        Oeffne(g, "RABCD_71.dat");
        Lauf(g, UxDate(1, 1, 1971), UxDate(3, 1, 1971));
        EXPECT_EQ(g.GetRegenBilanz()->getMinTrockenzeit(), f.trennkrit);
        ErwarteTiefen(g, f.tiefen, "dry time");
        CRegenEreignis* e = Nr(g, 0);
        EXPECT_EQ(e->GetDatumBeginn(), UxDate(2, 1, 1971)) << f.trennkrit;
        EXPECT_EQ(e->GetZeitBeginn(), UxTime(10, 0, 0, 0)) << f.trennkrit;
        EXPECT_EQ(e->GetDatumEnde(), f.endeErstes) << f.trennkrit;
        EXPECT_EQ(e->GetZeitEnde(), f.zeitEndeErstes) << f.trennkrit;
        EXPECT_EQ(g.GetRegenBilanz()->getAnzahlEreignisse(), static_cast<int>(f.tiefen.size()));

        g.iMaxAnzEreignisse = 9;
        g.LoescheErgebnisse();
        EXPECT_EQ(g.bErgebnis, 0);
        EXPECT_TRUE(g.GetRegenBilanz()->GetEreignisse()->IsEmpty());
        EXPECT_EQ(g.GetRegenBilanz()->getAnzahlEreignisse(), 0);
        EXPECT_EQ(g.iTrennkrit, f.trennkrit);
        EXPECT_EQ(g.GetRegenBilanz()->getMinTrockenzeit(), f.trennkrit);
        // Settings changed on the gauge reach the balance with the next run.
        g.InitSimulation();
        EXPECT_EQ(g.GetRegenBilanz()->GetMaxAnzahlEreignisse(), 9);
        EXPECT_EQ(g.iMaxAnzEreignisse, 9);
    }
}

TEST_F(RainGaugeBalance, FileValueSpreadOverStepsIsRainInEveryStep)
{
    // block.reg: 0.2 mm per quarter hour from 03:00 to 05:45; 5-minute steps.
    CRegenMD g(&model, UxString("RS1"));
    Oeffne(g, "block.reg");
    Lauf(g, UxDate(1, 3, 1999), UxDate(1, 3, 1999));
    ErwarteTiefen(g, {2.4}, "spread");
    CRegenEreignis* e = Nr(g, 0);
    EXPECT_EQ(e->GetZeitBeginn(), UxTime(3, 0, 0, 0));
    EXPECT_EQ(e->getDauer(), 180u);
    EXPECT_NEAR(e->fMaxIntensitaet, 0.2 / 3, 1e-12);
}

TEST_F(RainGaugeBalance, ArchiveKeepsTheBalanceAndItsEvents)
{
    CRegenMD g(&model, UxString("RS1"));
    g.iTrennkrit = 300;
    g.iMaxAnzEreignisse = 10;
    GoldenLauf(g);
    ASSERT_EQ(g.GetRegenBilanz()->GetEreignisse()->GetCount(), 2);

    // 3.308 and 3.408 lack the mean intensity of the events: it is recomputed.
    for (double v : {3.761, 3.408, 3.308}) {
        auto bytes = Archiv(g, v);
        for (bool geladen : {true, false}) {
            // As the archive creates it (no balance yet) and into a named gauge (one to replace).
            auto r = geladen ? std::make_unique<CRegenMD>() : std::make_unique<CRegenMD>(&model, UxString("R"));
            EXPECT_EQ(r->GetRegenBilanz() != nullptr, !geladen);
            Lade(*r, bytes, v);
            CRegenBilanz* b = r->GetRegenBilanz();
            ASSERT_NE(b, nullptr) << v;
            EXPECT_NE(b, g.GetRegenBilanz());
            EXPECT_EQ(b->getRegenMD(), r.get());
            EXPECT_EQ(b->getMinTrockenzeit(), 300) << v;
            EXPECT_EQ(b->GetMaxAnzahlEreignisse(), 10) << v;
            EXPECT_EQ(r->iTrennkrit, 300);
            EXPECT_EQ(r->iMaxAnzEreignisse, 10);
            EXPECT_EQ(b->getAnzahlEreignisse(), 2) << v;
            ErwarteTiefen(*r, {2.5, 0.15}, "archive");
            CRegenEreignis* e = Nr(*r, 0);
            EXPECT_EQ(e->GetZeitBeginn(), UxTime(23, 55, 0, 0)) << v;
            EXPECT_EQ(e->GetDatumEnde(), UxDate(3, 1, 1971)) << v;
            EXPECT_DOUBLE_EQ(e->fMaxIntensitaet, 2.5);
            EXPECT_NEAR(e->fMittlereIntensitaet, Nr(g, 0)->fMittlereIntensitaet, 1e-9) << v;
            EXPECT_DOUBLE_EQ(e->fTVorh, Nr(g, 0)->fTVorh);
        }
    }

    // Written field by field as the original program does: its reset left zeros in the
    // gauge's copies, the balance holds the settings it ran with.
    fVersionsNummerDatei_g = 3.761;
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        SchreibeFelder(ar, g, 0, 0, g.GetRegenBilanz());
    }
    CRegenMD r;
    Lade(r, Bytes(f), 3.761);
    EXPECT_EQ(r.iTrennkrit, 300);
    EXPECT_EQ(r.iMaxAnzEreignisse, 10);
    EXPECT_EQ(r.iSortKrit, 3);
    EXPECT_EQ(r.bErgebnis, 1);
    ErwarteTiefen(r, {2.5, 0.15}, "field by field");
    r.EinfuegeInListe(&model);
    r.InitFelder();
    EXPECT_EQ(r.GetRegenBilanz()->GetTarveloObjekt(), &model);
    EXPECT_EQ(r.GetRegenBilanz()->getMinTrockenzeit(), 300);

    // Up to 3.307 there is no balance: the copies' zeros give the defaults, earlier events go.
    CRegenMD alt(&model, UxString("RS0"));
    alt.iTrennkrit = 0;
    alt.iMaxAnzEreignisse = 0;
    auto bytes = Archiv(alt, 3.307);
    Lade(g, bytes, 3.307);
    EXPECT_TRUE(g.GetRegenBilanz()->GetEreignisse()->IsEmpty());
    EXPECT_EQ(g.iTrennkrit, 240);
    EXPECT_EQ(g.iMaxAnzEreignisse, 25);
    EXPECT_EQ(g.GetRegenBilanz()->getMinTrockenzeit(), 240);
    EXPECT_EQ(g.GetRegenBilanz()->GetMaxAnzahlEreignisse(), 25);
}

TEST_F(RainGaugeBalance, ArchiveWithOneBalanceForTwoGaugesIsRefused)
{
    CRegenMD g(&model, UxString("RS1"));
    GoldenLauf(g);
    fVersionsNummerDatei_g = 3.761;
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        g.Serialize(ar);
        SchreibeFelder(ar, g, 25, 240, g.GetRegenBilanz()); // a back-reference to the first
    }
    auto eins = std::make_unique<CRegenMD>();
    auto zwei = std::make_unique<CRegenMD>();
    {
        CMemFile in(Bytes(f));
        CArchive ar(&in, CArchive::load);
        eins->Serialize(ar);
        EXPECT_THROW(zwei->Serialize(ar), CArchiveException);
    }
    ASSERT_NE(eins->GetRegenBilanz(), nullptr);
    EXPECT_NE(zwei->GetRegenBilanz(), eins->GetRegenBilanz());
    EXPECT_EQ(eins->GetRegenBilanz()->getRegenMD(), eins.get());
    zwei.reset();
    ErwarteTiefen(*eins, {2.5, 0.15}, "first keeps its balance");
    eins.reset();
}

TEST_F(RainGaugeBalance, CopyGetsItsOwnBalanceWithTheSettings)
{
    auto g = std::make_unique<CRegenMD>(&model, UxString("RS1"));
    g->iTrennkrit = 120;
    g->iMaxAnzEreignisse = 3;
    g->iSortKrit = 1;
    GoldenLauf(*g);

    CRegenMD kopie(&model, g.get());
    CRegenMD geladen; // as the archive creates it: no balance before the copy
    geladen.Kopiere(g.get());
    for (CRegenMD* k : {&kopie, &geladen}) {
        CRegenBilanz* b = k->GetRegenBilanz();
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b, g->GetRegenBilanz());
        EXPECT_EQ(b->getRegenMD(), k);
        EXPECT_EQ(b->getMinTrockenzeit(), 120);
        EXPECT_EQ(b->GetMaxAnzahlEreignisse(), 3);
        EXPECT_EQ(k->iTrennkrit, 120);
        EXPECT_EQ(k->iSortKrit, 1);
        // The events are the source's results, not copied.
        EXPECT_TRUE(b->GetEreignisse()->IsEmpty());
    }
    EXPECT_EQ(g->GetRegenBilanz()->GetEreignisse()->GetCount(), 2);

    // The copy runs on after the source is gone.
    g.reset();
    GoldenLauf(kopie);
    ErwarteTiefen(kopie, {2.5, 0.15}, "copy's own run");
    EXPECT_EQ(kopie.GetRegenBilanz()->getRegenMD(), &kopie);
}

TEST_F(RainGaugeBalance, CsvRecordHandsTheSettingsToTheBalance)
{
    struct Fall {
        int maxAnz, trennkrit, sollMax, sollTrenn;
    } faelle[] = {{7, 60, 7, 60}, {0, 0, 25, 240}};
    for (const auto& f : faelle) {
        CRegenMD g(&model, UxString("RS1"));
        g.cDateiname = UxFilename("C:\\regen\\RABCD_71.dat");
        g.iMaxAnzEreignisse = f.maxAnz;
        g.iTrennkrit = f.trennkrit;
        g.SetAusgabeKopf(0);
        {
            UxCSVOutput out(Datei("s.csv").c_str(), 0, 1, ' ', 1, ';', ',');
            g.SchreibeObjekt(out, 0);
        }
        UxCSVInput in(Datei("s.csv").c_str(), 0, 1, ' ', ';', ',');
        UxString wort;
        in >> wort;
        ASSERT_EQ(wort, UxString("REGENSCH"));
        ui.QueueMessageBoxAnswer(IDOK); // the rain file is not there
        CRegenMD r(&model, in, 0, 1.0);
        EXPECT_EQ(r.iMaxAnzEreignisse, f.sollMax);
        EXPECT_EQ(r.iTrennkrit, f.sollTrenn);
        EXPECT_EQ(r.GetRegenBilanz()->GetMaxAnzahlEreignisse(), f.sollMax);
        EXPECT_EQ(r.GetRegenBilanz()->getMinTrockenzeit(), f.sollTrenn);
    }
}

/*
 * Drives CRegenBilanz and CGueteBilanz step by step and checks the events they keep, their
 * ranking, texts, CSV lines and archive form. A wet step calls Ereignis(), a dry one
 * EreignisEnde(), and the clock moves on afterwards, so the balance sees the time at which the
 * step starts. An event stays open as the current event until the dry spell exceeds the minimum or
 * SimEnde() closes it, and only then does it appear in GetEreignisse(). Ranks and return periods
 * are read after Statistik() or SimEnde(). The quality tests write values into the current event
 * by hand.
 */
#include "ResultsTestSupport.h"

#include "base/UxCSV.h"
#include "model/rain/RegenMD.h"
#include "model/results/GueteBilanz.h"
#include "model/results/RegenBilanz.h"
#include "platform/File.h"

#include <memory>

using resultstest::ResultsTest;

namespace {

class ResultsRegen : public ResultsTest {
protected:
    // One step of the gauge: its rain of the step, then the balance's call for it.
    void Regen(CRegenBilanz& b, double hn)
    {
        // The depth has to be in the gauge before the call, because Ereignis() takes no argument
        // and the balance was built on this gauge.
        gauge.fRegen = hn;
        if (hn > 0.0)
            b.Ereignis();
        else
            b.EreignisEnde(kriterium);
        // The clock moves last: a single wet step at 00:00 gives an event from 00:00 to 00:05.
        Schritt();
    }
    void Trocken(CRegenBilanz& b, int n)
    {
        for (int i = 0; i < n; ++i) Regen(b, 0.0);
    }
    // The list hands out base events and the cast is unchecked, so this is for rain balances only.
    // Assert the count first; after ranking, index 0 is the top event.
    CRegenEreignis* Ereignis(CRegenBilanz& b, int i) { return static_cast<CRegenEreignis*>(b.GetEreignisse()->GetAt(i)); }

    // Built after the base class's model and destroyed before it, so the pointer it takes stays
    // valid.
    CRegenMD gauge{&model, UxString("R1")};
    // Criterion 3 puts the largest rain sum first. Regen() passes this field on dry steps, so
    // SimEnde() should get the same value.
    int kriterium = 3;
};

struct Trennung {
    int trockenSchritte;
    int ereignisse;
};

class ResultsRegenTrennung : public ResultsRegen, public ::testing::WithParamInterface<Trennung> {};

} // namespace

// With 5-minute steps and 240 minutes, n dry steps part two showers only when
// (n - 1) * 5 > 240.
TEST_P(ResultsRegenTrennung, DryStepsBetweenTwoShowers)
{
    const Trennung t = GetParam();
    CRegenBilanz b(&model, &gauge, 25);
    Uhr(1, 6, 2000, 0, 0);
    Regen(b, 1.0);
    Trocken(b, t.trockenSchritte);
    Regen(b, 2.0);
    // The second shower is still open here, and SimEnde() puts it in the list.
    b.SimEnde(kriterium);
    EXPECT_EQ(b.getAnzahlNiederschlaege(), t.ereignisse);
    ASSERT_EQ(b.GetEreignisse()->GetCount(), t.ereignisse);
    if (t.ereignisse == 1) {
        CRegenEreignis* e = Ereignis(b, 0);
        EXPECT_DOUBLE_EQ(e->fSumHN, 3.0);
        // A gap that does not part the showers counts towards the duration: 49 dry steps and 2 wet
        // ones give 51 * 5 = 255 minutes.
        EXPECT_EQ(e->getDauer(), static_cast<unsigned>((t.trockenSchritte + 2) * 5));
        return;
    }
    // The larger shower first; the first ends where its dry spell began.
    EXPECT_DOUBLE_EQ(Ereignis(b, 0)->fSumHN, 2.0);
    CRegenEreignis* erstes = Ereignis(b, 1);
    EXPECT_EQ(erstes->BeginnText(), "01.06.2000 00:00:00");
    EXPECT_EQ(erstes->EndeText(), "01.06.2000 00:05:00");
    EXPECT_EQ(erstes->getDauer(), 5u);
    EXPECT_EQ(b.getNiederschlagMinuten(), 10);
}

// 49 and 50 sit on either side of the limit: 48 * 5 = 240 is not above 240, while 49 * 5 = 245 is.
INSTANTIATE_TEST_SUITE_P(Schritte, ResultsRegenTrennung,
                         ::testing::Values(Trennung{49, 1}, Trennung{50, 2}, Trennung{10, 1}, Trennung{60, 2}));

TEST_F(ResultsRegen, IntensitiesOfAnEvent)
{
    CRegenBilanz b(&model, &gauge, 25);
    // Starting at 23:55 takes the event over midnight, so its 15 minutes must be counted across
    // two dates.
    Uhr(1, 6, 2000, 23, 55);
    Regen(b, 1.0);
    Regen(b, 2.0);
    Regen(b, 0.5);
    // 50 dry steps are just enough to close the event, so Statistik() can follow without
    // SimEnde().
    Trocken(b, 50);
    b.Statistik();
    ASSERT_EQ(b.GetEreignisse()->GetCount(), 1);
    CRegenEreignis* e = Ereignis(b, 0);
    EXPECT_EQ(e->EndeText(), "02.06.2000 00:10:00");
    EXPECT_EQ(e->getDauer(), 15u);
    EXPECT_DOUBLE_EQ(e->fMaxIntensitaet, 2.0);
    // Sum over duration in mm per minute, times the conversion factor: 3.5 / 15 * 166.67 = 38.89,
    // the text of column 5.
    EXPECT_NEAR(e->fMittlereIntensitaet, 3.5 / 15.0 * 166.66666666666666, 1e-9);
    EXPECT_EQ(e->GetTabellenText(0), "  1");
    EXPECT_EQ(e->GetTabellenText(3), "     15");
    // The field keeps the peak as mm per step, 2.0, and the text converts it: 2 / 5 * 166.67 =
    // 66.67.
    EXPECT_EQ(e->GetTabellenText(4), "  66.67"); // 2 mm in 5 minutes
    EXPECT_EQ(e->GetTabellenText(5), "  38.89");
    EXPECT_EQ(e->GetTabellenText(6), "   3.50");
    EXPECT_EQ(e->GetTabellenText(7), "   0.50");
    EXPECT_EQ(e->GetTabellenText(8), "   2.00");
    EXPECT_EQ(e->GetTabellenText(9), "");
    EXPECT_EQ(e->GetImage(), 161);

    // An event without duration has no mean intensity.
    CRegenEreignis null(&model);
    null.SetBeginn(UxDate(1, 6, 2000), UxTime(8, 0, 0, 0));
    null.SetEnde(UxDate(1, 6, 2000), UxTime(8, 0, 0, 0));
    null.setSumHN(4.0);
    null.BerechneMittlereIntensitaet();
    EXPECT_EQ(null.fMittlereIntensitaet, 0.0);
    EXPECT_EQ(null.GetTabellenText(5), "   0.00");
}

// A run that ends inside an event, or in a dry spell shorter than the minimum, records it.
TEST_F(ResultsRegen, TheEventTheRunEndsInIsRecorded)
{
    {
        CRegenBilanz b(&model, &gauge, 25);
        Uhr(1, 6, 2000, 10, 0);
        Regen(b, 1.0);
        Regen(b, 1.5);
        // Ten dry steps stay below the minimum and leave the event open. SimEnde() then closes it
        // at 10:10, where the rain stopped, not at the end of the run.
        Trocken(b, 10);
        b.SimEnde(kriterium);
        ASSERT_EQ(b.GetEreignisse()->GetCount(), 1);
        EXPECT_EQ(Ereignis(b, 0)->EndeText(), "01.06.2000 10:10:00");
        EXPECT_EQ(Ereignis(b, 0)->GetNummer(), 1);
        EXPECT_DOUBLE_EQ(Ereignis(b, 0)->fTVorh, 2.0);
        EXPECT_EQ(b.getEreignisStatus(), 0);
    }
    {
        CRegenBilanz b(&model, &gauge, 25);
        // Three steps from 23:50 lead into the next year, so the end date must change day, month
        // and year.
        Uhr(31, 12, 2000, 23, 50);
        Regen(b, 1.0);
        Regen(b, 1.0);
        Regen(b, 1.0);
        b.SimEnde(kriterium);
        ASSERT_EQ(b.GetEreignisse()->GetCount(), 1);
        EXPECT_EQ(Ereignis(b, 0)->EndeText(), "01.01.2001 00:05:00");
        EXPECT_EQ(Ereignis(b, 0)->getDauer(), 15u);
        EXPECT_EQ(b.getNiederschlagMinuten(), 15);
        // A second end closes nothing more.
        b.SimEnde(kriterium);
        EXPECT_EQ(b.GetEreignisse()->GetCount(), 1);
    }
}

// Each criterion ranks by its own measure; one it does not know keeps the order of arrival.
TEST_F(ResultsRegen, CriteriaRankByTheirMeasure)
{
    struct Fall {
        int kriterium;
        // Expected days of the month, from first rank to last.
        int tage[3];
    };
    // Day 1: long and light (30 min, 3.0 mm); day 2: one heavy step (3.2 mm); day 3: 15 min, 3.5 mm.
    for (Fall f : {Fall{0, {1, 3, 2}}, Fall{1, {2, 3, 1}}, Fall{2, {2, 3, 1}}, Fall{3, {3, 2, 1}}, Fall{7, {1, 2, 3}}}) {
        SCOPED_TRACE(f.kriterium);
        // Set before the first step, since Regen() already passes it to EreignisEnde() when an
        // event closes during the run.
        kriterium = f.kriterium;
        CRegenBilanz b(&model, &gauge, 25);
        Uhr(1, 7, 2000, 6, 0);
        for (int i = 0; i < 6; ++i) Regen(b, 0.5);
        Trocken(b, 50);
        // The clock may jump here because the 50 dry steps have closed the event before.
        Uhr(2, 7, 2000, 6, 0);
        Regen(b, 3.2);
        Trocken(b, 50);
        Uhr(3, 7, 2000, 6, 0);
        Regen(b, 1.0);
        Regen(b, 1.5);
        Regen(b, 1.0);
        b.SimEnde(kriterium);
        ASSERT_EQ(b.GetEreignisse()->GetCount(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Ereignis(b, i)->GetDatumBeginn().day(), f.tage[i]) << i;
    }
}

TEST_F(ResultsRegen, ResetAndAssignmentKeepTheSettings)
{
    CRegenBilanz b(&model, &gauge, 7);
    // With 60 minutes, 20 dry steps suffice to close the first event: 19 * 5 = 95. The inactive
    // switch set next does not stop direct calls from recording.
    b.setMinTrockenzeit(60);
    b.setAktiv(0);
    Regen(b, 1.0);
    Trocken(b, 20);
    // Leaves a second event open, so that the reset below has a running event to discard; the list
    // holds just the closed one.
    Regen(b, 1.0);
    ASSERT_EQ(b.GetEreignisse()->GetCount(), 1);

    CRegenBilanz kopie(&model, &gauge);
    // Assignment takes a pointer and copies the settings, not the events. A null pointer, as
    // below, leaves the target's settings as they were.
    kopie = &b;
    EXPECT_EQ(kopie.GetMaxAnzahlEreignisse(), 7);
    EXPECT_EQ(kopie.getMinTrockenzeit(), 60);
    EXPECT_EQ(kopie.isAktiv(), 0);
    EXPECT_TRUE(kopie.GetEreignisse()->IsEmpty());
    kopie = static_cast<CRegenBilanz*>(nullptr);
    EXPECT_EQ(kopie.GetMaxAnzahlEreignisse(), 7);

    b.LoescheErgebnisse();
    EXPECT_TRUE(b.GetEreignisse()->IsEmpty());
    EXPECT_EQ(b.getAnzahlNiederschlaege(), 0);
    EXPECT_EQ(b.getNiederschlagMinuten(), 0);
    EXPECT_EQ(b.getEreignisStatus(), 0);
    EXPECT_EQ(b.getTrockenMinuten(), 0);
    EXPECT_EQ(b.getMinTrockenzeit(), 60);
    EXPECT_EQ(b.GetMaxAnzahlEreignisse(), 7);
    EXPECT_DOUBLE_EQ(b.GetAktEreignis()->fSumHN, 0.0);
    // The open event of before is gone: the next event starts afresh.
    Regen(b, 0.25);
    b.SimEnde(kriterium);
    // Had the reset kept the open event, its 1.0 mm would be in this sum.
    EXPECT_DOUBLE_EQ(Ereignis(b, 0)->fSumHN, 0.25);
}

TEST_F(ResultsRegen, CsvLines)
{
    CRegenBilanz b(&model, &gauge, 25);
    Uhr(1, 6, 2000, 8, 0);
    Regen(b, 1.0);
    Regen(b, 0.5);
    b.SimEnde(kriterium);
    std::string pfad = Datei("regen.csv");
    {
        // The inner scope ends the output before Lies() reads the file.
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        b.SchreibeEreignis(out);
        b.SchreibeObjektKopf(out, 0);
        b.SchreibeObjekt(out, 0);
        out.nextline();
    }
    // The peak is written unconverted as 1 mm per step, the mean converted: 1.5 / 10 * 166.67,
    // whose rounding shows as 24.999999999999996. In the second line, 1 is the number of events
    // and 0.00694 the 10 rain minutes as a fraction of a day, 10 / 1440.
    EXPECT_EQ(Lies(pfad), "Regen_Ereignis;R1;01.06.2000 08:00:00;01.06.2000 08:10:00;10;1.;24.999999999999996;1.5;0.5;2.;\r\n"
                          ";1;0.006944444444444444;\r\n");
}

TEST_F(ResultsRegen, ArchiveRecomputesTheMeanIntensityOfOldFiles)
{
    CRegenBilanz b(&model, &gauge, 9);
    b.setMinTrockenzeit(120);
    Uhr(1, 6, 2000, 8, 0);
    Regen(b, 1.0);
    Regen(b, 2.0);
    // The last of 30 dry steps reaches 29 * 5 = 145 minutes, above the 120 set here, so the next
    // rain opens a second event.
    Trocken(b, 30);
    Regen(b, 0.5);
    b.SimEnde(kriterium);
    ASSERT_EQ(b.GetEreignisse()->GetCount(), 2);

    std::size_t laenge[2] = {};
    int k = 0;
    // The newer version comes first, so the unsigned difference of the lengths at the end is
    // positive.
    for (double version : {3.761, 3.408}) {
        SCOPED_TRACE(version);
        // This global selects the layout for both writing and reading, so it must not change
        // between the two. The fixture's TearDown() restores it.
        fVersionsNummerDatei_g = version;
        CMemFile datei;
        {
            // The archive buffers its output, so its scope must end before the length is taken and
            // the memory detached.
            CArchive ar(&datei, CArchive::store);
            ar << static_cast<const CObject*>(&b);
        }
        laenge[k++] = static_cast<std::size_t>(datei.GetLength());
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        CRegenBilanz* g = ReadOwned<CRegenBilanz>(ar);
        ASSERT_NE(g, nullptr);
        std::unique_ptr<CRegenBilanz> gelesen(g);
        // Nothing may be left over: a field written but not read would show here.
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        EXPECT_EQ(g->GetMaxAnzahlEreignisse(), 9);
        EXPECT_EQ(g->getMinTrockenzeit(), 120);
        EXPECT_EQ(g->getAnzahlNiederschlaege(), 2);
        EXPECT_EQ(g->getNiederschlagMinuten(), b.getNiederschlagMinuten());
        // After loading, the current list must be the loaded balance's own list of events.
        EXPECT_EQ(g->GetEreignisListe(), g->GetEreignisse());
        ASSERT_EQ(g->GetEreignisse()->GetCount(), 2);
        for (int i = 0; i < 2; ++i) {
            auto* r = static_cast<CRegenEreignis*>(g->GetEreignisse()->GetAt(i));
            EXPECT_EQ(r->EndeText(), Ereignis(b, i)->EndeText());
            EXPECT_DOUBLE_EQ(r->fSumHN, Ereignis(b, i)->fSumHN);
            EXPECT_DOUBLE_EQ(r->fTVorh, Ereignis(b, i)->fTVorh);
            // The old layout carries no mean, so it is worked out again from sum and duration and
            // compared with a tolerance.
            EXPECT_NEAR(r->fMittlereIntensitaet, Ereignis(b, i)->fMittlereIntensitaet, 1e-12);
            EXPECT_GT(r->fMittlereIntensitaet, 0.0);
        }
    }
    // The old layout lacks one double per event.
    EXPECT_EQ(laenge[0] - laenge[1], 2 * sizeof(double));
}

TEST_F(ResultsRegen, ReportTableAndTableText)
{
    CRegenBilanz b(&model, &gauge, 25);
    Uhr(1, 6, 2000, 8, 0);
    Regen(b, 1.0);
    b.SimEnde(kriterium);
    b.SetAktiveTabelle(0);
    // Eight shown columns; the return period is hidden.
    EXPECT_EQ(b.GetTabellenEinzelText(),
              "  1\t01.06.2000\t08:00:00\t      5\t  33.33\t  33.33\t   1.00\t   0.50\t\n");
    CRegenBilanz leer(&model, &gauge, 25);
    EXPECT_EQ(leer.GetTabellenEinzelText(), "");
}

// ---------------------------------------------------------------------------------------

namespace {

struct Reach : CGueteBilanzEigner {
    UxString getBilanzName() override { return "FG1"; }
    UxString getBilanzTypName() override { return "FLIESSGEWAESSER"; }
};

} // namespace

// Nothing in the system feeds a quality balance: its lists stay empty through a run.
TEST_F(ResultsRegen, QualityListsNothingFeedsStayEmpty)
{
    Reach reach;
    CGueteBilanz b(&model, &reach, 30);
    for (int i = 0; i < 100; ++i) {
        // With no event open, the dry calls just add up minutes, 100 * 5 = 500, and even a spell
        // beyond the minimum records nothing.
        b.EreignisEnde(2);
        Schritt();
    }
    EXPECT_EQ(b.getTrockenMinuten(), 500);
    b.SimEnde(2);
    EXPECT_TRUE(b.GetEreignisse()->IsEmpty());
    EXPECT_EQ(b.getAnzahlEreignisse(), 0);
    EXPECT_EQ(b.GetTabellenEinzelText(), "");
}

TEST_F(ResultsRegen, QualityEventsOnlyCarryWhatTheHostFeeds)
{
    Reach reach;
    CGueteBilanz b(&model, &reach, 30);
    // Records one closed event on the given day. The values must go in while the event is open,
    // before the dry steps close it; a value of 0 leaves the event unfed.
    auto ereignis = [&](int tag, double wert) {
        Uhr(tag, 6, 2000, 0, 0);
        b.Ereignis();
        if (wert > 0.0) {
            b.GetAktEreignis()->setSumHN(wert);
            b.GetAktEreignis()->setMaxIntensitaet(wert);
        }
        Schritt();
        for (int i = 0; i < 50; ++i) {
            b.EreignisEnde(2);
            Schritt();
        }
    };
    ereignis(1, 0.0);
    ereignis(2, 4.0);
    ereignis(3, 1.0);
    b.Statistik();
    ASSERT_EQ(b.GetEreignisse()->GetCount(), 3);
    // Criterion 2 is the sum here: the event nobody fed goes last.
    EXPECT_EQ(b.GetEreignisse()->GetAt(0)->GetDatumBeginn().day(), 2);
    EXPECT_EQ(b.GetEreignisse()->GetAt(1)->GetDatumBeginn().day(), 3);
    EXPECT_EQ(b.GetEreignisse()->GetAt(2)->GetDatumBeginn().day(), 1);
    EXPECT_EQ(b.GetEreignisse()->GetAt(2)->GetImage(), 162);

    std::string pfad = Datei("guete.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        b.SchreibeEreignis(out);
    }
    // Compares just the 19 characters of type name and owner name, not the figures after them.
    EXPECT_EQ(Lies(pfad).substr(0, 19), "Guete_Ereignis;FG1;");

    // Archived and read back as the quality classes.
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        ar << static_cast<const CObject*>(&b);
    }
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    CGueteBilanz* g = ReadOwned<CGueteBilanz>(ar);
    ASSERT_NE(g, nullptr);
    std::unique_ptr<CGueteBilanz> gelesen(g);
    ASSERT_EQ(g->GetEreignisse()->GetCount(), 3);
    // The cast succeeds only if loading rebuilt the elements as quality events, not as a base
    // class.
    EXPECT_NE(dynamic_cast<CGueteEreignis*>(g->GetEreignisse()->GetHead()), nullptr);
}

/*
 * Drives a CAbflussBilanz by hand and checks the events it keeps, the flood values it derives from
 * them and the three forms it writes: CSV, archive and report. Events come either from simulated
 * steps, where Einstau() or EinstauEnde() reads the flows of the shared abfluss object before
 * Schritt() moves the clock on, or ready-made from Ereignisse(). Flood values exist only after
 * Statistik() has run over the kept list, and abfluss.sortKrit decides whether they are formed at
 * all.
 */
#include "ResultsTestSupport.h"

#include "../objects/RtfTestSupport.h"
#include "base/UxCSV.h"
#include "model/objects/RtfFile.h"
#include "platform/File.h"

#include <memory>
#include <vector>

using resultstest::Abfluss;
using resultstest::ResultsTest;
using resultstest::Zeitraum;

namespace {

class ResultsAbfluss : public ResultsTest {
protected:
    // Kept events with these peak inflows, in this order (ranked by duration, all equal).
    void Ereignisse(CAbflussBilanz& b, const std::vector<double>& spitzen)
    {
        // The kept event is separate from the open one, so Clear() resets the open event without
        // touching the list. Callers with several peaks pass them in falling order, which makes
        // the position in the list equal to the rank by peak.
        for (double q : spitzen) {
            b.GetAktEreignis()->fMaxQzu = q;
            b.AddEreignis(0);
            b.GetAktEreignis()->Clear();
        }
    }
    Abfluss abfluss;
};

} // namespace

TEST_F(ResultsAbfluss, StepsRecordPeaksAndVolumes)
{
    CAbflussBilanz b(&model, &abfluss, 30);
    Uhr(1, 6, 2000, 10, 0);
    for (double q : {0.0, 0.1, 0.4, 0.2, 0.0, 0.3, 0.0}) {
        abfluss.qzu = q;
        abfluss.qab = q / 2;
        // The balance is called before the clock moves, so an event starts at the time of its
        // first wet step: 10:05 here. The leading dry step calls EinstauEnde() with no event open,
        // which must not add one.
        if (q > 0.0)
            b.Einstau();
        else
            b.EinstauEnde(abfluss.sortKrit);
        Schritt();
    }
    EXPECT_EQ(b.getAnzahlEinstau(), 2u);
    EXPECT_EQ(b.getEinstauMinuten(), 15u + 5u);
    ASSERT_EQ(b.GetEinstauListe()->GetCount(), 2);
    auto* e = static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetHead());
    EXPECT_DOUBLE_EQ(e->fMaxQzu, 0.4);
    EXPECT_DOUBLE_EQ(e->fMaxQab, 0.2);
    // Steps last 300 s, so the flows 0.1 + 0.4 + 0.2 give 210 m³; the later 0.3 belongs to the
    // second event.
    EXPECT_NEAR(e->fSumQzu, 300.0 * 0.7, 1e-9);
    EXPECT_NEAR(e->fSumQab, 300.0 * 0.35, 1e-9);
    EXPECT_EQ(e->BeginnText(), "01.06.2000 10:05:00");
    EXPECT_EQ(static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetTail())->fMaxQzu, 0.3);
}

TEST_F(ResultsAbfluss, FloodStatisticsOfThirtyEventsInTwentyOneYears)
{
    Zeitraum::beginn = UxDate(1, 1, 1960);
    Zeitraum::ende = UxDate(31, 12, 1980);
    CAbflussBilanz b(&model, &abfluss, 30);
    std::vector<double> spitzen;
    for (int i = 30; i >= 1; --i) spitzen.push_back(i * 0.1);
    Ereignisse(b, spitzen);
    b.Statistik();

    auto* e1 = static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetAt(0));
    auto* e2 = static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetAt(1));
    // HQ25 lies between the first (35.23 a) and the second event (13.21 a).
    const double x = 1.0 / 25.0;
    // Interpolation runs linearly over frequency, not over return period. With n = 0.0284 and
    // 0.0757 per year for the peaks 3.0 and 2.9, the wanted 0.04 lies about a quarter of the way,
    // giving roughly 2.975.
    const double hq25 = e1->fMaxQzu + (x - e1->fNVorh) * (e2->fMaxQzu - e1->fMaxQzu) / (e2->fNVorh - e1->fNVorh);
    EXPECT_DOUBLE_EQ(b.getTHQ(5), 25.0);
    EXPECT_NEAR(b.getHQ(5), hq25, 1e-12);
    EXPECT_GT(b.getHQ(5), 2.9);
    EXPECT_LT(b.getHQ(5), 3.0);
    EXPECT_EQ(b.getHQGrenze(5), 0);
    // HQ05 lies below the thirtieth event's 0.714 a.
    EXPECT_DOUBLE_EQ(b.getHQ(0), 0.1);
    EXPECT_EQ(b.getHQGrenze(0), -1);
    // HQ1: between events 29 and 30 or at them, never outside the range.
    EXPECT_EQ(b.getHQGrenze(1), 0);
    EXPECT_GE(b.getHQ(1), 0.1);
    // Index 5 is the last return period; the index behind it must answer with zeros.
    EXPECT_EQ(b.getTHQ(6), 0.0);
    EXPECT_EQ(b.getHQ(6), 0.0);

    // The same interpolation for a frequency asked directly.
    EXPECT_NEAR(b.HQStatistik(x), hq25, 1e-12);
    // Frequencies outside the events' range are held at the nearest event and not extrapolated:
    // 0.001 per year is rarer than the top event, 10 per year more frequent than the last one.
    EXPECT_DOUBLE_EQ(b.HQStatistik(0.001), 3.0);
    auto* letztes = static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetTail());
    EXPECT_DOUBLE_EQ(b.HQStatistik(letztes->fNVorh), 0.1);
    EXPECT_DOUBLE_EQ(b.HQStatistik(10.0), 0.1);
    EXPECT_DOUBLE_EQ(b.HQStatistik(e2->fNVorh), 2.9);
}

TEST_F(ResultsAbfluss, FloodStatisticsOfASingleEvent)
{
    CAbflussBilanz b(&model, &abfluss, 30);
    Ereignisse(b, {0.8});
    b.Statistik();
    // T = 2 a for the event: 0.5 and 1 below it, 2 at it, 5 to 25 above it.
    const int grenzen[] = {-1, -1, 0, 1, 1, 1};
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(b.getHQ(j), 0.8);
        // The sign tells on which side of the events the return period lies: -1 shorter, 1 longer,
        // 0 covered. The value itself is the single peak in each case.
        EXPECT_EQ(b.getHQGrenze(j), grenzen[j]);
    }
    EXPECT_DOUBLE_EQ(b.HQStatistik(0.5), 0.8);

    CAbflussBilanz leer(&model, &abfluss, 30);
    EXPECT_EQ(leer.HQStatistik(0.5), 0.0);
}

TEST_F(ResultsAbfluss, FloodValuesDoNotOutliveTheirEvents)
{
    CAbflussBilanz b(&model, &abfluss, 30);
    Ereignisse(b, {0.8, 0.4});
    b.Statistik();
    ASSERT_GT(b.getHQ(5), 0.0);

    // Ranked by volume: return periods, but no flood values of another ranking.
    abfluss.sortKrit = 2;
    // The same balance is evaluated again, so the values of the previous ranking must be cleared,
    // not just left unset.
    b.Statistik();
    EXPECT_GT(static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetHead())->fTVorh, 0.0);
    for (int j = 0; j < ANZAHL_HQ; ++j) {
        EXPECT_EQ(b.getHQ(j), 0.0);
        EXPECT_EQ(b.getHQGrenze(j), 0);
    }

    abfluss.sortKrit = 1;
    b.Statistik();
    ASSERT_GT(b.getHQ(5), 0.0);
    b.LoescheErgebnisse();
    EXPECT_EQ(b.getHQ(5), 0.0);
    EXPECT_EQ(b.getHQGrenze(5), 0);
    // The return periods are fixed settings and survive the deletion; only the values belonging to
    // them are dropped.
    EXPECT_DOUBLE_EQ(b.getTHQ(5), 25.0);
    EXPECT_TRUE(b.GetEinstauListe()->IsEmpty());
}

TEST_F(ResultsAbfluss, CsvLinesAndArchiveRoundTrip)
{
    CAbflussBilanz b(&model, &abfluss, 30);
    Uhr(2, 3, 2000, 0, 0);
    abfluss.qzu = 0.5;
    abfluss.qab = 0.25;
    b.Einstau();
    Schritt();
    b.EinstauEnde(1);
    b.Statistik();

    std::string pfad = Datei("abfluss.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        b.SchreibeEinstau(out);
        b.SchreibeObjekt(out, 0);
        out.nextline();
    }
    // One step of 300 s turns 0.5 and 0.25 m³/s into 150 and 75 m³. The second line gives the
    // duration in days: 5 / 1440.
    EXPECT_EQ(Lies(pfad), "Abfluss_EINSTAU;G1;02.03.2000 00:00:00;02.03.2000 00:05:00;5;0.5;150.;75.;0.5;2.;\r\n"
                          "1;0.003472222222222222;\r\n");

    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        ar << static_cast<const CObject*>(&b);
    }
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    CAbflussBilanz* g = ReadOwned<CAbflussBilanz>(ar);
    ASSERT_NE(g, nullptr);
    std::unique_ptr<CAbflussBilanz> gelesen(g);
    // The reader must consume exactly what was written, or objects stored behind this one would be
    // read from the wrong place.
    EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
    EXPECT_EQ(g->getAnzahlEinstau(), 1u);
    EXPECT_EQ(g->getEinstauMinuten(), 5u);
    ASSERT_EQ(g->GetEinstauListe()->GetCount(), 1);
    auto* e = static_cast<CAbflussEreignis*>(g->GetEinstauListe()->GetHead());
    EXPECT_EQ(e->EndeText(), "02.03.2000 00:05:00");
    EXPECT_DOUBLE_EQ(e->fMaxQzu, 0.5);
    EXPECT_DOUBLE_EQ(e->fMaxQab, 0.25);
    EXPECT_DOUBLE_EQ(e->fSumQab, 75.0);
    EXPECT_DOUBLE_EQ(e->fTVorh, 2.0);
    // Flood values are not stored; the owner's set-up runs the statistics again.
    EXPECT_EQ(g->getHQ(2), 0.0);
    g->setAbfluss(&abfluss);
    g->EinfuegeInListe(&model);
    g->Statistik();
    // The single event has T = 2 a, which is the return period at index 2, so its peak comes back
    // without interpolation.
    EXPECT_DOUBLE_EQ(g->getHQ(2), 0.5);
    EXPECT_EQ(e->GetNummer(), 1);
}

TEST_F(ResultsAbfluss, EventTableInTheReport)
{
    CAbflussBilanz b(&model, &abfluss, 30);
    abfluss.qzu = 0.0123;
    b.Einstau();
    Schritt();
    b.EinstauEnde(1);
    b.Statistik();
    b.SetAktiveTabelle(0);
    UxString name = Datei("abfluss.rtf").c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    datei.m_nKapitel = 2;
    datei.m_nAbschnitt = 1;
    datei.m_nUnterAbschnitt = 3;
    // The report raises the subsection number before it prints the heading, so 3 becomes 2.1.4.
    // The table converts flows from m³/s to l/s: 0.0123 appears as 12.30.
    EXPECT_EQ(b.SchreibeBericht(&datei), 1);
    datei.SchliesseDatei();
    std::string rtf = Lies(Datei("abfluss.rtf"));
    EXPECT_TRUE(rtftest::GroupsBalanced(rtf));
    EXPECT_EQ(rtftest::Count(rtf, "2.1.4 GEBIET G1"), 1);
    EXPECT_EQ(rtftest::Count(rtf, "\\row"), 3);
    for (const char* text : {"Max. Qzu", "[l/s]", "nVorh.", "  12.30", "   0.50"})
        EXPECT_NE(rtf.find(text), std::string::npos) << text;
    EXPECT_EQ(rtf.find("TVorh."), std::string::npos);
}

#include "ResultsTestSupport.h"

#include "model/results/BrauchwasserBilanz.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "base/UxCSV.h"
#include "model/objects/ListenInfo.h"

using resultstest::ResultsTest;

namespace {

struct Zisterne : CBrauchwasserBilanzEigner {
    double getZistWasserstand() override { return h; }
    double getZistVolumenNeu() override { return v; }
    double getZistQzu() override { return qzu; }
    double getZistQueb() override { return queb; }
    double getZistTWZugabe() override { return tw; }
    double getZistHDauer() override { return hDauer; }
    double getZistSumZulauf() override { return sumZu; }
    double getZistSumUeberlauf() override { return sumUeb; }
    double getZistSumEntnahme() override { return sumEnt; }
    double getZistSumTWZugabe() override { return sumTW; }
    double getZistKapazitaet() override { return kap; }
    UxString getZistName() override { return "Z1"; }
    double h = 0.0, v = 0.0, qzu = 0.0, queb = 0.0, tw = 0.0, hDauer = 0.0;
    double sumZu = 0.0, sumUeb = 0.0, sumEnt = 0.0, sumTW = 0.0, kap = 0.0;
};

class ResultsZisterne : public ResultsTest {
protected:
    // One step as the cistern makes it: empty store, overflow, or neither.
    void Schritt(CBrauchwasserBilanz& b, bool leer, double h, double v, double qzu, double queb, double tw = 0.0)
    {
        z.h = leer ? 0.0 : h;
        z.v = leer ? 0.0 : v;
        z.qzu = qzu;
        z.queb = leer ? 0.0 : queb;
        z.tw = tw;
        if (leer) {
            b.Entleerung();
        } else if (queb > 0.0) {
            b.Ueberlauf();
            b.EntleerungEnde();
        } else {
            b.UeberlaufEnde();
            b.EntleerungEnde();
        }
        ResultsTest::Schritt();
    }
    Zisterne z;
};

CUeberlaufEreignis* Ueb(CBrauchwasserBilanz& b, int i)
{
    return static_cast<CUeberlaufEreignis*>(b.GetUeberlaufListe()->GetAt(i));
}
CEntleerungEreignis* Leer(CBrauchwasserBilanz& b, int i)
{
    return static_cast<CEntleerungEreignis*>(b.GetEntleerungListe()->GetAt(i));
}

} // namespace

TEST_F(ResultsZisterne, OverflowStaysOpenThroughEmptyStepsAndClosesOnWaterWithoutOverflow)
{
    CBrauchwasserBilanz b(&model, &z, 30);
    Uhr(1, 6, 2000, 10, 0);
    Schritt(b, false, 2.0, 6.0, 0.01, 0.004);
    Schritt(b, false, 2.1, 6.3, 0.02, 0.008);
    Schritt(b, true, 0, 0, 0.0, 0.0, 0.2); // empty store: overflow event stays open
    EXPECT_EQ(b.getUeberlaufStatus(), 1);
    EXPECT_EQ(b.getEntleerungStatus(), 1);
    Schritt(b, false, 1.0, 3.0, 0.0, 0.0); // closes both
    EXPECT_EQ(b.getUeberlaufStatus(), 0);
    EXPECT_EQ(b.getEntleerungStatus(), 0);
    ASSERT_EQ(b.GetUeberlaufListe()->GetCount(), 1);
    CUeberlaufEreignis* e = Ueb(b, 0);
    EXPECT_DOUBLE_EQ(e->fMaxQueb, 0.008);
    EXPECT_DOUBLE_EQ(e->fSumQueb, 300.0 * (0.004 + 0.008));
    EXPECT_DOUBLE_EQ(e->fSumQzu, 300.0 * 0.03);
    EXPECT_DOUBLE_EQ(e->fMaxWasserstand, 2.1);
    EXPECT_DOUBLE_EQ(e->fMaxEinstauQueb, 6.3 + 300.0 * 0.012);
    EXPECT_EQ(e->GetDauer(), 15.0); // ends at the first step without overflow and with water
    EXPECT_EQ(b.getUeberlaufMinuten(), 15);
    ASSERT_EQ(b.GetEntleerungListe()->GetCount(), 1);
    EXPECT_DOUBLE_EQ(Leer(b, 0)->fMinWasserstand, 0.0);
    EXPECT_DOUBLE_EQ(Leer(b, 0)->fSumTWZugabe, 0.2);
    EXPECT_EQ(b.getEntleerungMinuten(), 5);

    // A second event starts from nothing.
    Schritt(b, false, 2.0, 6.0, 0.001, 0.001);
    Schritt(b, false, 1.0, 3.0, 0.0, 0.0);
    ASSERT_EQ(b.GetUeberlaufListe()->GetCount(), 2);
    EXPECT_DOUBLE_EQ(Ueb(b, 1)->fMaxQueb, 0.001);
    EXPECT_DOUBLE_EQ(Ueb(b, 1)->fSumQzu, 0.3);
    EXPECT_DOUBLE_EQ(Ueb(b, 1)->fMaxWasserstand, 2.0);
    EXPECT_EQ(b.getAnzahlUeberlauf(), 2);
    EXPECT_EQ(b.getAnzahlEntleerung(), 1);

    b.Statistik();
    EXPECT_EQ(Ueb(b, 0)->GetNummer(), 1);
    EXPECT_EQ(Ueb(b, 0)->GetImage(), EREIGNIS_IMAGE_UEBERLAUF);
    EXPECT_EQ(Leer(b, 0)->GetImage(), EREIGNIS_IMAGE_ENTLEERUNG);
    EXPECT_GT(Ueb(b, 0)->fTVorh, 0.0);
    EXPECT_DOUBLE_EQ(Ueb(b, 0)->fNVorh, 1.0 / Ueb(b, 0)->fTVorh);
}

TEST_F(ResultsZisterne, RankingKeepsOrderOfEqualPeaksAndDropsSmallerOnesWhenFull)
{
    CBrauchwasserBilanz b(&model, &z, 2);
    for (double peak : {0.005, 0.005, 0.003, 0.009}) {
        Schritt(b, false, 2.0, 6.0, 0.0, peak);
        Schritt(b, false, 1.0, 3.0, 0.0, 0.0);
    }
    ASSERT_EQ(b.GetUeberlaufListe()->GetCount(), 2);
    EXPECT_DOUBLE_EQ(Ueb(b, 0)->fMaxQueb, 0.009);
    EXPECT_DOUBLE_EQ(Ueb(b, 1)->fMaxQueb, 0.005);
    EXPECT_EQ(Ueb(b, 1)->GetDatumBeginn().day(), 1); // the first of the equal pair stays
    EXPECT_EQ(Ueb(b, 1)->GetZeitBeginn().minute(), 0);
}

TEST_F(ResultsZisterne, EmptyingEventsRankByDurationNotByTopUp)
{
    CBrauchwasserBilanz b(&model, &z, 30);
    Schritt(b, true, 0, 0, 0, 0, 5.0); // short, large top-up
    Schritt(b, false, 1.0, 1.0, 0, 0);
    for (int i = 0; i < 3; ++i)
        Schritt(b, true, 0, 0, 0, 0, 0.1); // long, small top-up
    Schritt(b, false, 1.0, 1.0, 0, 0);
    ASSERT_EQ(b.GetEntleerungListe()->GetCount(), 2);
    EXPECT_DOUBLE_EQ(Leer(b, 0)->fSumTWZugabe, 0.30000000000000004);
    EXPECT_DOUBLE_EQ(Leer(b, 1)->fSumTWZugabe, 5.0);
}

TEST_F(ResultsZisterne, ResetKeepsMaximaAndClearsEventsAndCounters)
{
    CBrauchwasserBilanz b(&model, &z, 7);
    Schritt(b, false, 2.0, 6.0, 0.0, 0.01);
    Schritt(b, true, 0, 0, 0, 0, 1.0);
    b.LoescheErgebnisse();
    EXPECT_EQ(b.getUeberlaufStatus(), 0);
    EXPECT_EQ(b.getEntleerungStatus(), 0);
    EXPECT_EQ(b.getAnzahlUeberlauf(), 0);
    EXPECT_TRUE(b.GetUeberlaufListe()->IsEmpty());
    EXPECT_DOUBLE_EQ(b.GetAktUeberlauf()->fMaxQueb, 0.0);
    EXPECT_DOUBLE_EQ(b.GetAktEntleerung()->fMinWasserstand, CEntleerungEreignis::MIN_WASSERSTAND_LEER);
    EXPECT_EQ(b.getMaxAnzahlUeberlaufEreignisse(), 7);
    EXPECT_EQ(b.isAktiv(), 1);
}

TEST_F(ResultsZisterne, EventsOfOldArchivesCarryOnlyTheirFirstTwoValues)
{
    for (double v : {3.003, 3.761}) {
        fVersionsNummerDatei_g = v;
        CUeberlaufEreignis u(&model);
        u.fMaxQueb = 0.5;
        u.fSumQueb = 10.0;
        u.fMaxEinstauVolumen = 4.0;
        u.fMaxQzu = 0.2;
        CEntleerungEreignis e(&model);
        e.fMinWasserstand = 0.0;
        e.fSumTWZugabe = 3.0;
        e.fMaxQzu = 0.1;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            u.Serialize(ar);
            e.Serialize(ar);
        }
        CUeberlaufEreignis u2;
        CEntleerungEreignis e2;
        CMemFile lesen(datei.Detach());
        {
            CArchive ar(&lesen, CArchive::load);
            u2.Serialize(ar);
            e2.Serialize(ar);
        }
        const bool voll = v > 3.1;
        EXPECT_DOUBLE_EQ(u2.fMaxQueb, 0.5);
        EXPECT_DOUBLE_EQ(u2.fSumQueb, 10.0);
        EXPECT_DOUBLE_EQ(u2.fMaxQzu, voll ? 0.2 : 0.0);
        EXPECT_DOUBLE_EQ(u2.fMaxEinstauQueb, voll ? 14.0 : 0.0);
        EXPECT_DOUBLE_EQ(e2.fSumTWZugabe, 3.0);
        EXPECT_DOUBLE_EQ(e2.fMaxQzu, voll ? 0.1 : 0.0);
    }
}

TEST_F(ResultsZisterne, HostStepCountsEventsWhenTheyClose)
{
    CBrauchwasserBilanz b(&model, &z, 30);
    z.hDauer = 0.5;
    z.h = 0.2;
    z.tw = 0.4;
    b.Bilanziere();
    ResultsTest::Schritt();
    EXPECT_EQ(b.getEntleerungStatus(), 1);
    EXPECT_EQ(b.getAnzahlEntleerung(), 0);
    z.h = 1.0;
    z.queb = 0.01;
    b.Bilanziere();
    ResultsTest::Schritt();
    EXPECT_EQ(b.getAnzahlEntleerung(), 1);
    EXPECT_EQ(b.getUeberlaufStatus(), 1);
    z.queb = 0.0;
    b.Bilanziere();
    EXPECT_EQ(b.getAnzahlUeberlauf(), 1);
    EXPECT_EQ(b.getUeberlaufMinuten(), 0);
    ASSERT_EQ(b.GetUeberlaufListe()->GetCount(), 1);
    EXPECT_DOUBLE_EQ(Ueb(b, 0)->fSumQueb, 3.0);
    EXPECT_DOUBLE_EQ(Ueb(b, 0)->fMaxWasserstand, 0.0);
}

TEST_F(ResultsZisterne, YearlyRecordsBecomeValuesPerYear)
{
    CBrauchwasserBilanz b(&model, &z, 30);
    Uhr(1, 1, 1960, 0, 0);
    b.JahresAusgabe();
    // Cumulative totals at each change of year and at the end.
    const double zu[] = {100.0, 250.0, 330.0};
    for (int j = 0; j < 3; ++j) {
        z.sumZu = zu[j];
        z.sumUeb = zu[j] / 10.0;
        z.sumEnt = 2.0 * (j + 1);
        z.sumTW = j;
        Uhr(1, 1, 1961 + j, 0, 0);
        b.JahresAusgabeEnde();
        if (j < 2)
            b.JahresAusgabe();
    }
    b.JAumrechnen();
    CEreignisListe* l = b.GetJahresAusgabeListe();
    ASSERT_EQ(l->GetCount(), 3);
    auto jahr = [l](int i) { return static_cast<CJahresAusgabe*>(l->GetAt(i)); };
    EXPECT_DOUBLE_EQ(jahr(0)->fSumZulauf, 100.0);
    EXPECT_DOUBLE_EQ(jahr(1)->fSumZulauf, 150.0);
    EXPECT_DOUBLE_EQ(jahr(2)->fSumZulauf, 80.0);
    EXPECT_DOUBLE_EQ(jahr(0)->fSumZulauf + jahr(1)->fSumZulauf + jahr(2)->fSumZulauf, 330.0);
    EXPECT_DOUBLE_EQ(jahr(2)->fSumEntnahme, 2.0);
    EXPECT_DOUBLE_EQ(jahr(2)->fSumTWZugabe, 1.0);
    EXPECT_EQ(jahr(1)->GetDatumBeginn().year(), 1961);
    // Coverage 2 / (2 + 1); share used (80 - 8) / 80.
    EXPECT_EQ(std::string(jahr(2)->GetTabellenText(7).c_str()), "  66.67");
    EXPECT_EQ(std::string(jahr(2)->GetTabellenText(8).c_str()), "  90.00");

    // Nothing withdrawn, nothing topped up, no inflow: the ratio cells stay empty.
    CJahresAusgabe leer(&model);
    EXPECT_TRUE(leer.GetTabellenText(7).IsEmpty());
    EXPECT_TRUE(leer.GetTabellenText(8).IsEmpty());
    COptimierung opt(&model);
    EXPECT_TRUE(opt.GetTabellenText(5).IsEmpty());
    EXPECT_TRUE(opt.GetTabellenText(6).IsEmpty());

    b.LoescheErgebnisse();
    EXPECT_TRUE(l->IsEmpty());
}

TEST_F(ResultsZisterne, OptimisationRecordsOutliveTheResetAndTheArchiveCarriesThem)
{
    CBrauchwasserBilanz b(&model, &z, 30);
    for (int lauf = 0; lauf < 3; ++lauf) {
        z.kap = 4.0 + lauf;
        z.sumZu = 10.0 * (lauf + 1);
        b.OptimierungEnde();
        b.LoescheErgebnisse();
    }
    ASSERT_EQ(b.GetOptimierungListe()->GetCount(), 3);
    EXPECT_DOUBLE_EQ(static_cast<COptimierung*>(b.GetOptimierungListe()->GetAt(2))->fVolumen, 6.0);
    EXPECT_DOUBLE_EQ(static_cast<COptimierung*>(b.GetOptimierungListe()->GetAt(2))->fSumZulauf, 30.0);
    Uhr(1, 1, 2000, 0, 0);
    b.JahresAusgabe();
    z.sumZu = 7.0;
    b.JahresAusgabeEnde();
    b.GetAktUeberlauf()->fMaxQueb = 0.2;
    b.AddUeberlaufEreignis();

    for (double v : {3.745, 3.761}) {
        fVersionsNummerDatei_g = v;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            b.Serialize(ar);
        }
        CMemFile lesen(datei.Detach());
        CBrauchwasserBilanz c;
        {
            CArchive ar(&lesen, CArchive::load);
            c.Serialize(ar);
        }
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength()) << v;
        EXPECT_EQ(c.GetUeberlaufListe()->GetCount(), 1) << v;
        EXPECT_EQ(c.GetOptimierungListe()->GetCount(), v > 3.75 ? 3 : 0) << v;
        EXPECT_EQ(c.GetJahresAusgabeListe()->GetCount(), v > 3.75 ? 1 : 0) << v;
        EXPECT_EQ(c.getMaxAnzahlUeberlaufEreignisse(), 30);
    }
    b.LoescheOptListe();
    EXPECT_TRUE(b.GetOptimierungListe()->IsEmpty());
}

TEST_F(ResultsZisterne, CsvExportOfTheKeptEvents)
{
    CBrauchwasserBilanz b(&model, &z, 30);
    const std::string leer = Datei("leer.csv");
    {
        UxCSVOutput out(leer.c_str(), 0, 1, ' ', 1, ';', '.');
        b.SchreibeObjekt(out, 0);
    }
    EXPECT_EQ(Lies(leer), "\"Z1\";\"Keine Entleerung-Ereignisse\";\r\n\"Z1\";\"Keine Ueberlauf-Ereignisse\";\r\n");

    Uhr(1, 6, 2000, 10, 0);
    Schritt(b, false, 2.0, 6.0, 0.0, 0.004);
    Schritt(b, false, 1.0, 3.0, 0.0, 0.0);
    Schritt(b, false, 2.0, 6.0, 0.0, 0.002);
    Schritt(b, false, 1.0, 3.0, 0.0, 0.0);
    const std::string voll = Datei("voll.csv");
    {
        UxCSVOutput out(voll.c_str(), 0, 1, ' ', 1, ';', '.');
        b.SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(voll);
    EXPECT_EQ(text.rfind("\"Z1\";\"Keine Entleerung-Ereignisse\";\r\n\"Z1\";0;\"01.06.2000 10:00:00\"", 0), 0u) << text;
    EXPECT_NE(text.find("\"Z1\";1;\"01.06.2000 10:10:00\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Max. Ueberlauf:\";0.004"), std::string::npos) << text;
}

TEST_F(ResultsZisterne, TablesAndTheCurrentListByType)
{
    CListenInfo* info = CBrauchwasserBilanz::pListenInfo;
    ASSERT_NE(info, nullptr);
    struct Tabelle {
        int spalten;
        int gezeigt;
        const char* letzte;
    };
    const Tabelle soll[] = {{13, 10, "TVorh."}, {10, 7, "TVorh."}, {9, 7, "RW Ausnutung"}, {7, 7, "RW Ausnutung"}};
    for (int t = 0; t < 4; ++t) {
        CTabellenInfo* tab = info->GetTabellenInfo(t);
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->GetSpalten(), soll[t].spalten) << t;
        int gezeigt = 0;
        for (int c = 0; c < tab->GetSpalten(); ++c)
            gezeigt += tab->GetFeldInfo()[c].bAnzeigen ? 1 : 0;
        EXPECT_EQ(gezeigt, soll[t].gezeigt) << t;
        EXPECT_EQ(std::string(tab->GetFeldInfo()[soll[t].spalten - 1].sTitel.c_str()), soll[t].letzte) << t;
    }

    CBrauchwasserBilanz b(&model, &z, 30);
    EXPECT_EQ(b.SetAktiveTabelle(7), 1u);
    EXPECT_EQ(b.GetEreignisListe(), b.GetEntleerungListe());
    EXPECT_EQ(b.SetAktiveTabelle(9), 3u);
    EXPECT_EQ(b.GetEreignisListe(), b.GetOptimierungListe());
    EXPECT_EQ(b.SetAktiveTabelle(2), 0u);
    EXPECT_EQ(b.GetEreignisListe(), b.GetOptimierungListe()) << "another type keeps the current list";
    EXPECT_EQ(b.SetAktiveTabelle(6), 0u);
    EXPECT_EQ(b.GetEreignisListe(), b.GetUeberlaufListe());
}

/*
 * Checks how a CBeckenBilanz turns a basin's steps into ponding events, ranks them and derives the
 * required volume and the existing overflow frequency. Schritt() feeds the balance as a simulation
 * would, while Ereignis() places finished events straight into the list for the statistics tests.
 * Statistik() hands its result to the shared becken object, which keeps it in statistik and counts
 * the deliveries in gesetzt. The later tests follow the same data through CSV, archives of several
 * file versions, assignment and the report table.
 */
#include "ResultsTestSupport.h"

#include "../objects/RtfTestSupport.h"
#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/objects/RtfFile.h"
#include "platform/File.h"

using resultstest::Becken;
using resultstest::ResultsTest;
using resultstest::Zeitraum;

namespace {

class ResultsBecken : public ResultsTest {
protected:
    // One step of the basin: the balance's call as the basin makes it.
    void Schritt(CBeckenBilanz& b, double h, double v, double qzu, double qab, double queb)
    {
        // The water level alone decides whether an event is open; flows without a level would end
        // it.
        if (h > 0.0)
            b.Einstau({.fQzu = qzu, .fQab = qab, .fWasserstand = h, .fVolumen = v, .fQueb = queb});
        else
            b.EinstauEnde(becken.sortKrit);
        // This class's Schritt() hides the inherited one, so the clock step needs the qualified
        // name. It must follow the balance's call, because events are stamped with the time at the
        // start of the step.
        ResultsTest::Schritt();
    }
    // A kept event with the given stored volume, overflow volume and overflow peak.
    static void Ereignis(CBeckenBilanz& b, double volumen, double ueberlauf, double spitze)
    {
        CBeckenEreignis* e = b.GetAktEreignis();
        e->fMaxEinstauVolumen = volumen;
        e->fSumQueb = ueberlauf;
        e->fMaxQueb = spitze;
        // The sum is set by hand because no step computes it here. It is the volume the statistics
        // work with, so leaving it out would make them see an event of zero size.
        e->fMaxEinstauQueb = volumen + ueberlauf;
        // Adding an event this way does not raise the event or overflow counters; tests that need
        // them set them separately.
        b.AddEreignis(0);
        e->Clear();
    }
    Becken becken;
};

} // namespace

TEST_F(ResultsBecken, StepsOpenAndCloseEventsAndCountAnOverflowOnce)
{
    CBeckenBilanz b(&model, &becken, model.iMaxAnzahlEreignisse);
    Uhr(1, 6, 2000, 10, 0);
    Schritt(b, 0.0, 0.0, 0.0, 0.0, 0.0);
    // First event: 6 steps, overflow in steps 2 and 4 (two phases).
    Schritt(b, 0.1, 5.0, 0.02, 0.001, 0.0);
    Schritt(b, 0.3, 12.0, 0.03, 0.002, 0.004);
    Schritt(b, 0.3, 12.0, 0.01, 0.002, 0.0);
    Schritt(b, 0.3, 11.0, 0.02, 0.002, 0.002);
    Schritt(b, 0.2, 8.0, 0.0, 0.002, 0.0);
    Schritt(b, 0.1, 3.0, 0.0, 0.001, 0.0);
    EXPECT_EQ(b.getEinstauStatus(), 1u);
    // Overflow has already stopped for two steps, yet the status stays set until the event closes.
    // That is what keeps the second phase from being counted as another overflow.
    EXPECT_EQ(b.getUeberlaufStatus(), 1u);
    Schritt(b, 0.0, 0.0, 0.0, 0.0, 0.0); // closes at 10:35
    EXPECT_EQ(b.getEinstauStatus(), 0u);
    EXPECT_EQ(b.getUeberlaufStatus(), 0u);
    // Second event without overflow, still open at the end of the run.
    Schritt(b, 0.05, 1.0, 0.01, 0.0, 0.0);
    Schritt(b, 0.05, 1.0, 0.01, 0.0, 0.0);
    // Ends the open event without a further step, so it closes at the current time. It began at
    // 10:40, since the dry step before it also took five minutes.
    b.EinstauEnde(becken.sortKrit); // the end of the run at 10:50

    EXPECT_EQ(b.getAnzahlEinstau(), 2u);
    EXPECT_EQ(b.getAnzahlUeberlauf(), 1u);
    // Only the steps that overflow count, two of five minutes, not the span between the first and
    // the last.
    EXPECT_EQ(b.getUeberlaufMinuten(), 10u);
    EXPECT_EQ(b.getEinstauMinuten(), 30u + 10u);
    ASSERT_EQ(b.GetEinstauListe()->GetCount(), 2);

    auto* erstes = static_cast<CBeckenEreignis*>(b.GetEinstauListe()->GetHead());
    EXPECT_EQ(erstes->BeginnText(), "01.06.2000 10:05:00");
    EXPECT_EQ(erstes->EndeText(), "01.06.2000 10:35:00");
    EXPECT_EQ(erstes->getDauer(), 30u);
    EXPECT_DOUBLE_EQ(erstes->fMaxWasserstand, 0.3);
    EXPECT_DOUBLE_EQ(erstes->fMaxEinstauVolumen, 12.0);
    EXPECT_DOUBLE_EQ(erstes->fMaxQzu, 0.03);
    EXPECT_DOUBLE_EQ(erstes->fMaxQab, 0.002);
    EXPECT_DOUBLE_EQ(erstes->fMaxQueb, 0.004);
    EXPECT_NEAR(erstes->fSumQzu, 300.0 * 0.08, 1e-9);
    EXPECT_NEAR(erstes->fSumQueb, 300.0 * 0.006, 1e-9);
    // Peak storage is added to the whole overflow of the event, even though the two do not
    // coincide: the last overflow comes at 11 m³ stored, but the total is 12.0 + 1.8 = 13.8.
    EXPECT_NEAR(erstes->fMaxEinstauQueb, 12.0 + 1.8, 1e-9);

    auto* zweites = static_cast<CBeckenEreignis*>(b.GetEinstauListe()->GetAt(1));
    EXPECT_EQ(zweites->EndeText(), "01.06.2000 10:50:00");
    EXPECT_DOUBLE_EQ(zweites->fMaxEinstauQueb, 1.0);

    // The open event is cleared for the next one.
    EXPECT_EQ(b.GetAktEreignis()->fMaxEinstauVolumen, 0.0);
    EXPECT_EQ(b.GetAktEreignis()->fSumQueb, 0.0);

    b.Statistik();
    EXPECT_EQ(erstes->GetImage(), EREIGNIS_IMAGE_UEBERLAUF);
    EXPECT_EQ(zweites->GetImage(), EREIGNIS_IMAGE);
    EXPECT_EQ(erstes->GetNummer(), 1);
    EXPECT_EQ(zweites->GetNummer(), 2);

    b.LoescheErgebnisse();
    EXPECT_TRUE(b.GetEinstauListe()->IsEmpty());
    // The counters are unsigned and cannot cancel each other out, so a zero sum shows that each
    // was reset.
    EXPECT_EQ(b.getAnzahlEinstau() + b.getAnzahlUeberlauf() + b.getEinstauMinuten() + b.getUeberlaufMinuten(), 0u);
}

TEST_F(ResultsBecken, CriteriaRankByTheirMeasure)
{
    // Event A: high level, small volume; event B: low level, large volume and overflow.
    struct Fall {
        int kriterium;
        const char* erstes;
    };
    // A leads in level (0.9 against 0.4) and outflow, B in volume, inflow and overflow. Both last
    // one step, so duration cannot decide the order, and B comes second in time, so it leads the
    // list only if it is really ranked.
    for (Fall f : {Fall{0, "B"}, Fall{1, "A"}, Fall{2, "B"}, Fall{3, "A"}}) {
        SCOPED_TRACE(f.kriterium);
        becken.sortKrit = f.kriterium;
        CBeckenBilanz b(&model, &becken, 5);
        Uhr(1, 6, 2000, 10, 0);
        Schritt(b, 0.9, 4.0, 0.01, 0.005, 0.0);
        Schritt(b, 0.0, 0.0, 0.0, 0.0, 0.0);
        Uhr(2, 6, 2000, 10, 0);
        Schritt(b, 0.4, 40.0, 0.02, 0.001, 0.003);
        Schritt(b, 0.0, 0.0, 0.0, 0.0, 0.0);
        ASSERT_EQ(b.GetEinstauListe()->GetCount(), 2);
        const char* erstes = b.GetEinstauListe()->GetHead()->BeginnText().Left(2) == "01" ? "A" : "B";
        EXPECT_STREQ(erstes, f.erstes);
    }
}

TEST_F(ResultsBecken, StatisticsAtAndBeyondTheLimitsOfASingleEvent)
{
    // One event in one year: T = 2 a, n = 0.5 per year; V = 10 + 2.
    struct Fall {
        double nBem;
        int volumenGrenze;
        double uStauVol;
        int nGrenze;
    };
    // Each case checks two independent questions. A design frequency of 0.2 is rarer than the
    // event's 0.5 and gives volume limit 1; a basin of 20 m³ is larger than the event's 12 m³ and
    // gives frequency limit -1. At equality both limits are 0.
    for (Fall f : {Fall{0.2, 1, 20.0, -1}, Fall{0.5, 0, 12.0, 0}, Fall{0.8, -1, 5.0, 1}}) {
        SCOPED_TRACE(f.nBem);
        becken.nBem = f.nBem;
        becken.uStauVol = f.uStauVol;
        CBeckenBilanz b(&model, &becken, 5);
        Ereignis(b, 10.0, 2.0, 0.004);
        b.Statistik();
        const SBeckenStatistik& s = becken.statistik;
        EXPECT_DOUBLE_EQ(s.fVolumenErf, 12.0);
        EXPECT_EQ(s.iVolumenErfGrenze, f.volumenGrenze);
        // Set at the limits too, from the event whose volume is taken.
        EXPECT_DOUBLE_EQ(s.fQuebBem, 0.004);
        EXPECT_DOUBLE_EQ(s.NVorh, 0.5);
        EXPECT_EQ(s.iNVorhGrenze, f.nGrenze);
        EXPECT_EQ(b.GetStatistik().iNVorhGrenze, f.nGrenze);
    }
}

TEST_F(ResultsBecken, StatisticsInterpolateInsideTheRange)
{
    // Three events in one year: n = 0.5625, 1.5, 2.4375 per year.
    becken.nBem = 1.0;
    becken.uStauVol = 15.0;
    CBeckenBilanz b(&model, &becken, 5);
    // Added out of order on purpose: the totals 20, 30 and 10 must be ranked 30, 20, 10 before the
    // frequencies are assigned.
    Ereignis(b, 20.0, 0.0, 0.0);
    Ereignis(b, 28.0, 2.0, 0.006);
    Ereignis(b, 10.0, 0.0, 0.0);
    b.Statistik();
    const SBeckenStatistik& s = becken.statistik;
    EXPECT_EQ(s.iVolumenErfGrenze, 0);
    // The share is 0.4375 / 0.9375 = 0.467, so the required volume is about 25.33 m³. The overflow
    // peak uses the same share and comes to 0.0032.
    const double anteil = (1.0 - 0.5625) / (1.5 - 0.5625);
    EXPECT_NEAR(s.fVolumenErf, 30.0 + anteil * (20.0 - 30.0), 1e-9);
    EXPECT_NEAR(s.fQuebBem, 0.006 + anteil * (0.0 - 0.006), 1e-12);
    EXPECT_EQ(s.iNVorhGrenze, 0);
    // The reverse lookup: 15 m³ lies halfway between 20 and 10, so the frequency is halfway
    // between 1.5 and 2.4375, about 1.969.
    EXPECT_NEAR(s.NVorh, 1.5 + (15.0 - 20.0) * (2.4375 - 1.5) / (10.0 - 20.0), 1e-9);
}

TEST_F(ResultsBecken, StatisticsLeaveTheBasinAloneWithoutPeriodOrEvents)
{
    CBeckenBilanz b(&model, &becken, 5);
    b.Statistik();
    Ereignis(b, 10.0, 0.0, 0.0);
    Zeitraum::bekannt = false;
    b.Statistik();
    // Neither call may deliver a result: the first has no events, the second no known period. The
    // event also stays unnumbered.
    EXPECT_EQ(becken.gesetzt, 0);
    EXPECT_EQ(b.GetEinstauListe()->GetHead()->GetNummer(), 0);
}

TEST_F(ResultsBecken, CsvLinesAndTheRecordRerunsTheStatistics)
{
    becken.nBem = 0.1;
    CBeckenBilanz b(&model, &becken, 5);
    Uhr(1, 6, 2000, 10, 0);
    Schritt(b, 0.5, 12.0, 0.02, 0.001, 0.0);
    Schritt(b, 0.5, 12.5, 0.01, 0.001, 0.002);
    Schritt(b, 0.0, 0.0, 0.0, 0.0, 0.0);
    b.Statistik();
    ASSERT_EQ(becken.gesetzt, 1);
    // Blanked so that the values checked after writing can only come from the statistics run that
    // writing triggers.
    becken.statistik = SBeckenStatistik();

    std::string pfad = Datei("becken.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        b.SchreibeEinstau(out);
        b.SchreibeObjektKopf(out, 0);
        b.SchreibeObjekt(out, 0);
        out.nextline();
    }
    // The two durations use different units: ponding is written in days (10 / 1440), overflow in
    // hours (5 / 60). The inflow volume 9 is 300 * (0.02 + 0.01).
    EXPECT_EQ(Lies(pfad), "BECKEN_EINSTAU;M1;01.06.2000 10:00:00;01.06.2000 10:10:00;10;0.5;0.02;0.002;9.;0.6;0.6;0.5;\r\n"
                          ";1;0.006944444444444444;1;0.08333333333333333;\r\n");
    // Writing the record runs the statistics into the basin again: one event of 12.5 m³
    // stored and 0.6 m³ overflowed, rarer than the design frequency 0.1/a asks for.
    EXPECT_EQ(becken.gesetzt, 2);
    EXPECT_DOUBLE_EQ(becken.statistik.fVolumenErf, 13.1);
    EXPECT_EQ(becken.statistik.iVolumenErfGrenze, 1);

    // The folder is not created, so the file cannot be opened. Constructing the output does not
    // throw; the error appears when the balance writes.
    std::string gesperrt = (dir / "fehlt" / "x.csv").string();
    UxCSVOutput out(gesperrt.c_str(), 0, 0, 0, 1, ';', '.');
    EXPECT_THROW(b.SchreibeEinstau(out), CFehler);
    EXPECT_THROW(b.SchreibeObjekt(out, 0), CFehler);
}

TEST_F(ResultsBecken, ArchiveRoundTripAndVersionGates)
{
    CBeckenBilanz b(&model, &becken, 7);
    Ereignis(b, 10.0, 2.0, 0.004);
    Ereignis(b, 3.0, 0.0, 0.0);
    auto* e = static_cast<CBeckenEreignis*>(b.GetEinstauListe()->GetHead());
    e->fMaxQab = 0.003;
    e->fMaxWasserstand = 0.7;
    e->SetBeginn(UxDate(4, 5, 1999), UxTime(8, 30, 0, 0));
    e->SetEnde(UxDate(4, 5, 1999), UxTime(9, 0, 0, 0));
    b.Statistik();
    // Counters are set apart from the list, which holds two events, so a reader that derived the
    // count from the list would fail here.
    b.IncAnzahlEinstau();
    b.IncAnzahlUeberlauf();
    b.setUeberlaufMinuten(25);

    struct Fall {
        double version;
        bool maxQab, tVorh;
    };
    for (Fall f : {Fall{3.761, true, true}, Fall{3.5, true, false}, Fall{3.3, false, false}, Fall{3.315, false, false}}) {
        SCOPED_TRACE(f.version);
        // The global version governs both storing and loading, so it has to be set before either
        // archive is used and stay the same for both. The cases place the peak outflow above 3.315
        // and the return period above 3.5; older records leave these fields at zero.
        fVersionsNummerDatei_g = f.version;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            ar << static_cast<const CObject*>(&b);
        }
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        CBeckenBilanz* g = ReadOwned<CBeckenBilanz>(ar);
        ASSERT_NE(g, nullptr);
        std::unique_ptr<CBeckenBilanz> gelesen(g);
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        EXPECT_EQ(g->GetMaxAnzahlEreignisse(), 7);
        EXPECT_EQ(g->getAnzahlEinstau(), 1u);
        EXPECT_EQ(g->getAnzahlUeberlauf(), 1u);
        EXPECT_EQ(g->getUeberlaufMinuten(), 25u);
        // Both getters must lead to the same list after loading, otherwise events would be added
        // to one and evaluated in the other.
        EXPECT_EQ(g->GetEreignisListe(), g->GetEinstauListe());
        ASSERT_EQ(g->GetEinstauListe()->GetCount(), 2);
        auto* r = static_cast<CBeckenEreignis*>(g->GetEinstauListe()->GetHead());
        EXPECT_EQ(r->BeginnText(), "04.05.1999 08:30:00");
        EXPECT_EQ(r->getDauer(), 30u);
        EXPECT_DOUBLE_EQ(r->fMaxWasserstand, 0.7);
        EXPECT_DOUBLE_EQ(r->fMaxEinstauQueb, 12.0);
        EXPECT_DOUBLE_EQ(r->fNVorh, e->fNVorh);
        EXPECT_DOUBLE_EQ(r->fMaxQab, f.maxQab ? 0.003 : 0.0);
        EXPECT_DOUBLE_EQ(r->fTVorh, f.tVorh ? e->fTVorh : 0.0);
        // Neither number nor icon is stored; renumbering gives both back.
        EXPECT_EQ(r->GetNummer(), 0);
        g->setBecken(&becken);
        g->EinfuegeInListe(&model);
        // The second part of the statistics is enough to restore numbers and icons; the icon
        // follows from the stored overflow, which only the first event has.
        g->Statistik_2();
        EXPECT_EQ(r->GetNummer(), 1);
        EXPECT_EQ(r->GetImage(), EREIGNIS_IMAGE_UEBERLAUF);
        EXPECT_EQ(g->GetEinstauListe()->GetTail()->GetImage(), EREIGNIS_IMAGE);
    }
}

TEST_F(ResultsBecken, AssignmentCopiesSettingsOnly)
{
    CBeckenBilanz a(&model, &becken, 12);
    a.setAktiv(0);
    Ereignis(a, 5.0, 0.0, 0.0);
    CBeckenBilanz b(&model, &becken, 30);
    // Assignment takes a pointer. The maximum count and the active flag are copied, while the
    // events stay with their own balance.
    b = &a;
    EXPECT_EQ(b.GetMaxAnzahlEreignisse(), 12);
    EXPECT_EQ(b.isAktiv(), 0);
    EXPECT_TRUE(b.GetEinstauListe()->IsEmpty());
    // A null source is ignored and leaves the earlier settings in place.
    b = static_cast<CBeckenBilanz*>(nullptr);
    EXPECT_EQ(b.GetMaxAnzahlEreignisse(), 12);
}

TEST_F(ResultsBecken, EventTableInTheReport)
{
    CBeckenBilanz b(&model, &becken, 5);
    Uhr(1, 6, 2000, 10, 0);
    Schritt(b, 0.25, 12.0, 0.02, 0.001, 0.0015);
    Schritt(b, 0.0, 0.0, 0.0, 0.0, 0.0);
    Uhr(3, 6, 2000, 12, 0);
    Schritt(b, 0.1, 2.0, 0.01, 0.001, 0.0);
    Schritt(b, 0.0, 0.0, 0.0, 0.0, 0.0);
    b.Statistik();
    b.Init2();

    UxString name = Datei("bericht.rtf").c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    datei.m_nKapitel = 4;
    datei.m_nAbschnitt = 2;
    datei.m_nUnterAbschnitt = 0;
    EXPECT_EQ(b.SchreibeBericht(&datei), 1);
    EXPECT_EQ(datei.m_nUnterAbschnitt, 1);
    b.setAktiv(0);
    // An inactive balance reports 0 and writes nothing, which the single heading and the row count
    // below confirm.
    EXPECT_EQ(b.SchreibeBericht(&datei), 0);
    datei.SchliesseDatei();

    std::string rtf = Lies(Datei("bericht.rtf"));
    EXPECT_TRUE(rtftest::GroupsBalanced(rtf));
    EXPECT_EQ(rtftest::Count(rtf, "4.2.1 MULDE M1"), 1);
    EXPECT_EQ(rtftest::Count(rtf, "\\row"), 4); // two header rows, two events
    for (const char* text : {"Nr.", "Max. Einst.Vol.", "01.06.2000", "10:00:00", "03.06.2000", "  12.00", "   1.50"})
        EXPECT_NE(rtf.find(text), std::string::npos) << text;
    // Columns not shown stay out: the inflow volume of the first event.
    EXPECT_EQ(rtf.find("Zulauf"), std::string::npos);

    // The table text holds the same shown columns, tab-separated.
    UxString text = b.GetTabellenEinzelText();
    EXPECT_EQ(rtftest::Count(text.c_str(), "\n"), 2);
    EXPECT_EQ(rtftest::Count(text.c_str(), "\t"), 2 * 11);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // Flows appear in l/s: 0.02, 0.001 and 0.0015 m³/s become 20.00, 1.00 and 1.50.
    EXPECT_EQ(std::string(text.c_str()).rfind("  1\t01.06.2000\t10:00:00\t      5\t   0.25\t  12.00\t  20.00\t   1.00\t   1.50\t", 0), 0u);
}

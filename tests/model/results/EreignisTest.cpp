#include "ResultsTestSupport.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/results/BrauchwasserBilanz.h"
#include "model/results/GueteBilanz.h"
#include "model/rain/VolumenFunktionen.h"
#include "model/results/RegenBilanz.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using resultstest::Abfluss;
using resultstest::Becken;
using resultstest::Rue;
using resultstest::ResultsTest;

class ResultsEreignis : public ResultsTest {};
using resultstest::Zeitraum;

namespace {

// Enters events with the given peak inflows into a flow-element balance; each event's
// outflow volume carries its position in the sequence so that equal peaks can be told apart.
std::vector<int> Rangfolge(CAbflussBilanz& b, int kriterium, const std::vector<double>& spitzen)
{
    int id = 1;
    for (double q : spitzen) {
        CAbflussEreignis* e = b.GetAktEreignis();
        e->fMaxQzu = q;
        e->fSumQab = id++;
        b.AddEreignis(kriterium);
        e->Clear();
    }
    std::vector<int> ids;
    for (CEreignis* e : *b.GetEinstauListe()) ids.push_back(static_cast<int>(static_cast<CAbflussEreignis*>(e)->fSumQab));
    return ids;
}

} // namespace

TEST_F(ResultsEreignis, RankedListTable)
{
    struct Fall {
        const char* name;
        int n;
        int kriterium;
        std::vector<double> spitzen;
        std::vector<int> erwartet; // positions in the sequence, from 1
    };
    const Fall faelle[] = {
        {"empty list takes the first", 3, 1, {5}, {1}},
        {"larger goes before a smaller one", 3, 1, {1, 5}, {2, 1}},
        {"smaller goes behind", 3, 1, {5, 1}, {1, 2}},
        {"insert in the middle", 4, 1, {9, 1, 5}, {1, 3, 2}},
        {"trimmed to N", 2, 1, {3, 1, 5}, {3, 1}},
        {"equal one goes behind", 3, 1, {5, 5}, {1, 2}},
        {"equal to the last of a full list is dropped", 2, 1, {5, 3, 3}, {1, 2}},
        {"unknown criterion keeps the first N in order", 2, 7, {1, 5, 9}, {1, 2}},
        {"N = 0 keeps the largest", 0, 1, {5, 7, 6}, {2}},
        {"N = 0, unknown criterion keeps the first", 0, 7, {5, 7}, {1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Abfluss eigner;
        CAbflussBilanz b(&model, &eigner, f.n);
        EXPECT_EQ(Rangfolge(b, f.kriterium, f.spitzen), f.erwartet);
    }
}

// The kept list is the one a scan of every kept event from the head gives (the first
// outranked one takes the new event before it), for long sequences with ties, measures that
// are no numbers and a criterion that changes between events.
TEST_F(ResultsEreignis, RankingEqualsTheFullScanForAnySequence)
{
    struct Wert {
        double spitze, summe;
        int id;
    };
    auto scan = [](std::vector<Wert>& liste, const Wert& w, int kriterium, std::size_t n) {
        auto mass = [kriterium](const Wert& x) { return kriterium == 1 ? x.spitze : x.summe; };
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (mass(liste[i]) < mass(w)) {
                liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(i), w);
                if (liste.size() > n) liste.pop_back();
                return;
            }
        if (liste.size() < n) liste.push_back(w);
    };
    std::mt19937 zufall(54);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int fall = 0; fall < 60; ++fall) {
        // Now and then a list that fills only late, so that most events find room in it.
        const std::size_t n = fall % 10 == 9 ? 250 : 1 + fall % 8;
        const bool wechselnd = fall % 5 == 4;
        SCOPED_TRACE(::testing::Message() << "case " << fall << ", " << n << " kept");
        Abfluss eigner;
        CAbflussBilanz b(&model, &eigner, static_cast<int>(n));
        std::vector<Wert> soll;
        for (int id = 1; id <= 400; ++id) {
            const unsigned r = zufall();
            Wert w{static_cast<double>(static_cast<int>(r % 23) - 5), static_cast<double>((r >> 8) % 17), id};
            if (fall % 3 == 2 && r % 41 == 0) w.spitze = nan;
            const int kriterium = wechselnd && id % 3 == 0 ? 2 : 1;
            CAbflussEreignis* e = b.GetAktEreignis();
            e->fMaxQzu = w.spitze;
            e->fSumQzu = w.summe;
            e->fSumQab = id;
            b.AddEreignis(kriterium);
            e->Clear();
            scan(soll, w, kriterium, n);
        }
        std::vector<int> ist, erwartet;
        for (CEreignis* e : *b.GetEinstauListe()) ist.push_back(static_cast<int>(static_cast<CAbflussEreignis*>(e)->fSumQab));
        for (const Wert& w : soll) erwartet.push_back(w.id);
        ASSERT_EQ(ist, erwartet);
    }
}

// Every kind of balance set to keep no events keeps the largest by its criterion: the first
// closed event always enters, a larger one takes its place, a smaller one is dropped.
TEST_F(ResultsEreignis, EveryBalanceSetToKeepNoneKeepsItsLargestEvent)
{
    Abfluss abfluss;
    Becken becken;
    Rue rue;
    CAbflussBilanz a(&model, &abfluss, 0);
    CBeckenBilanz b(&model, &becken, 0);
    CRueBilanz r(&model, &rue, 0);
    CRegenBilanz regen(&model, nullptr, 0);
    CGueteBilanz guete(&model, nullptr, 0);
    CBrauchwasserBilanz zisterne(&model, nullptr, 0);
    struct Fall {
        const char* name;
        std::function<void(double)> neu;
        std::function<std::vector<double>()> behalten;
    };
    auto masse = [](CEreignisListe* l, auto mass) {
        std::vector<double> v;
        for (CEreignis* e : *l) v.push_back(mass(e));
        return v;
    };
    const Fall faelle[] = {
        {"flow element",
         [&](double w) { a.GetAktEreignis()->fMaxQzu = w; a.AddEreignis(1); a.GetAktEreignis()->Clear(); },
         [&] { return masse(a.GetEinstauListe(), [](CEreignis* e) { return static_cast<CAbflussEreignis*>(e)->fMaxQzu; }); }},
        {"basin",
         [&](double w) { b.GetAktEreignis()->fMaxEinstauQueb = w; b.AddEreignis(0); b.GetAktEreignis()->Clear(); },
         [&] { return masse(b.GetEinstauListe(), [](CEreignis* e) { return static_cast<CBeckenEreignis*>(e)->fMaxEinstauQueb; }); }},
        {"overflow structure",
         [&](double w) { r.GetAktEreignis()->fMaxQueb = w; r.AddEreignis(2); r.GetAktEreignis()->Clear(); },
         [&] { return masse(r.GetEinstauListe(), [](CEreignis* e) { return static_cast<CRueEreignis*>(e)->fMaxQueb; }); }},
        {"rain",
         [&](double w) { regen.GetAktEreignis()->fSumHN = w; regen.AddEreignis(3); regen.GetAktEreignis()->Clear(); },
         [&] { return masse(regen.GetEreignisse(), [](CEreignis* e) { return static_cast<CTrockenzeitEreignis*>(e)->fSumHN; }); }},
        {"water quality",
         [&](double w) { guete.GetAktEreignis()->fSumHN = w; guete.AddEreignis(2); guete.GetAktEreignis()->Clear(); },
         [&] { return masse(guete.GetEreignisse(), [](CEreignis* e) { return static_cast<CTrockenzeitEreignis*>(e)->fSumHN; }); }},
        {"cistern overflow",
         [&](double w) { zisterne.GetAktUeberlauf()->fMaxQueb = w; zisterne.AddUeberlaufEreignis(); zisterne.GetAktUeberlauf()->Clear(); },
         [&] { return masse(zisterne.GetUeberlaufListe(), [](CEreignis* e) { return static_cast<CUeberlaufEreignis*>(e)->fMaxQueb; }); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (double w : {5.0, 7.0, 6.0}) f.neu(w);
        EXPECT_EQ(f.behalten(), std::vector<double>{7.0});
    }
}

// The record line of every surcharge balance numbers its events and gives them their return
// periods, so that the results beside it belong to the events written.
TEST_F(ResultsEreignis, RecordLineRunsTheStatisticsOfEveryEventBalance)
{
    Abfluss abfluss;
    Becken becken;
    Rue rue;
    CAbflussBilanz a(&model, &abfluss, 5);
    CBeckenBilanz b(&model, &becken, 5);
    CRueBilanz r(&model, &rue, 5);
    a.GetAktEreignis()->fMaxQzu = 2.0;
    a.AddEreignis(1);
    b.GetAktEreignis()->fMaxEinstauVolumen = 3.0;
    b.GetAktEreignis()->fMaxEinstauQueb = 3.0;
    b.AddEreignis(0);
    r.GetAktEreignis()->fMaxQueb = 1.0;
    r.GetAktEreignis()->fSumQueb = 4.0;
    r.AddEreignis(2);
    struct Fall {
        const char* name;
        CEinstauBilanz* bilanz;
        std::function<void(UxCSVOutput&)> schreibe;
    };
    const Fall faelle[] = {
        {"flow element", &a, [&](UxCSVOutput& out) { a.SchreibeObjekt(out, 0); }},
        {"basin", &b, [&](UxCSVOutput& out) { b.SchreibeObjekt(out, 0); }},
        {"overflow structure", &r, [&](UxCSVOutput& out) { r.SchreibeObjekt(out, 0); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CEreignis* e = f.bilanz->GetEinstauListe()->GetHead();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetNummer(), 0);
        {
            UxCSVOutput out(Datei("satz.csv").c_str(), 0, 0, 0, 1, ';', '.');
            f.schreibe(out);
        }
        EXPECT_EQ(e->GetNummer(), 1);
    }
    // One event in one year: return period 2 a; the basin takes its volume as the design
    // volume, the overflow event shows its icon.
    EXPECT_DOUBLE_EQ(static_cast<CAbflussEreignis*>(a.GetEinstauListe()->GetHead())->fTVorh, 2.0);
    EXPECT_DOUBLE_EQ(a.getHQ(0), 2.0);
    EXPECT_EQ(becken.gesetzt, 1);
    EXPECT_DOUBLE_EQ(becken.statistik.fVolumenErf, 3.0);
    EXPECT_EQ(becken.statistik.iVolumenErfGrenze, 1);
    EXPECT_EQ(r.GetEinstauListe()->GetHead()->GetImage(), EREIGNIS_IMAGE_UEBERLAUF);
}

TEST_F(ResultsEreignis, RankedCopiesAreNewObjectsWithoutNumber)
{
    Abfluss eigner;
    CAbflussBilanz b(&model, &eigner, 3);
    CAbflussEreignis* offen = b.GetAktEreignis();
    offen->fMaxQzu = 2.0;
    offen->SetNummer(7);
    offen->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
    b.AddEreignis(1);
    ASSERT_EQ(b.GetEinstauListe()->GetCount(), 1);
    CEreignis* kopie = b.GetEinstauListe()->GetHead();
    EXPECT_NE(kopie, offen);
    EXPECT_EQ(kopie->GetNummer(), 0);
    EXPECT_EQ(kopie->GetImage(), EREIGNIS_IMAGE);
}

TEST_F(ResultsEreignis, ReturnPeriods)
{
    EXPECT_NEAR(CBilanz::Wiederkehrzeit(30, 21, 1), 35.2333, 1e-4);
    EXPECT_NEAR(CBilanz::Wiederkehrzeit(30, 21, 2), 13.2125, 1e-4);
    EXPECT_NEAR(CBilanz::Wiederkehrzeit(30, 21, 30), 0.71419, 1e-5);
    EXPECT_DOUBLE_EQ(CBilanz::Wiederkehrzeit(1, 1, 1), 2.0);

    // 30 events of a run from 1960 to 1980: 21 calendar years.
    Zeitraum::beginn = UxDate(1, 1, 1960);
    Zeitraum::ende = UxDate(31, 12, 1980);
    Abfluss eigner;
    eigner.sortKrit = 0;
    CAbflussBilanz b(&model, &eigner, 30);
    std::vector<double> spitzen;
    for (int i = 30; i >= 1; --i) spitzen.push_back(i);
    Rangfolge(b, 1, spitzen);
    b.Statistik();
    auto* erstes = static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetHead());
    auto* zweites = static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetAt(1));
    auto* letztes = static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetTail());
    EXPECT_EQ(erstes->GetNummer(), 1);
    EXPECT_EQ(letztes->GetNummer(), 30);
    EXPECT_NEAR(erstes->fTVorh, 35.2333, 1e-4);
    EXPECT_NEAR(erstes->fNVorh, 0.02838, 1e-5);
    EXPECT_NEAR(zweites->fTVorh, 13.2125, 1e-4);
    EXPECT_NEAR(letztes->fTVorh, 0.71419, 1e-5);
}

TEST_F(ResultsEreignis, StatisticsNeedAPeriodAndEvents)
{
    Abfluss eigner;
    CAbflussBilanz b(&model, &eigner, 5);
    Rangfolge(b, 1, {3, 2});
    Zeitraum::bekannt = false;
    b.Statistik();
    EXPECT_EQ(b.GetEinstauListe()->GetHead()->GetNummer(), 0);
    EXPECT_EQ(static_cast<CAbflussEreignis*>(b.GetEinstauListe()->GetHead())->fTVorh, 0.0);

    // A single event in a one-year run.
    Zeitraum::bekannt = true;
    CAbflussBilanz eins(&model, &eigner, 5);
    Rangfolge(eins, 1, {3});
    eins.Statistik();
    EXPECT_DOUBLE_EQ(static_cast<CAbflussEreignis*>(eins.GetEinstauListe()->GetHead())->fTVorh, 2.0);
}

TEST_F(ResultsEreignis, DurationAcrossNewYear)
{
    for (int jahr : {2003, 2004}) {
        SCOPED_TRACE(jahr);
        CEreignis e(&model);
        e.SetBeginn(UxDate(31, 12, jahr), UxTime(23, 0, 0, 0));
        e.SetEnde(UxDate(1, 1, jahr + 1), UxTime(1, 0, 0, 0));
        EXPECT_DOUBLE_EQ(e.GetDauer(), 120.0);
    }

    // An event opened before and closed after midnight of New Year by the balance.
    Abfluss eigner;
    CAbflussBilanz b(&model, &eigner, 5);
    Uhr(31, 12, 2000, 23, 0);
    eigner.qzu = 1.0;
    for (int i = 0; i < 24; ++i) {
        b.Einstau();
        Schritt();
    }
    b.EinstauEnde(1);
    ASSERT_EQ(b.GetEinstauListe()->GetCount(), 1);
    CEreignis* e = b.GetEinstauListe()->GetHead();
    EXPECT_EQ(e->getDauer(), 120u);
    EXPECT_EQ(e->BeginnText(), "31.12.2000 23:00:00");
    EXPECT_EQ(e->EndeText(), "01.01.2001 01:00:00");
    EXPECT_EQ(b.getEinstauMinuten(), 120u);
}

TEST_F(ResultsEreignis, AssignmentCopiesDatesNotNumberOrIcon)
{
    CEreignis quelle(&model);
    quelle.SetBeginn(UxDate(3, 4, 2001), UxTime(10, 15, 0, 0));
    quelle.SetEnde(UxDate(3, 4, 2001), UxTime(11, 0, 0, 0));
    quelle.SetNummer(4);
    quelle.SetImage(EREIGNIS_IMAGE_UEBERLAUF);
    CEreignis ziel;
    ziel = &quelle;
    EXPECT_EQ(ziel.BeginnText(), "03.04.2001 10:15:00");
    EXPECT_EQ(ziel.getDauer(), 45u);
    EXPECT_EQ(ziel.GetNummer(), 0);
    EXPECT_EQ(ziel.GetImage(), EREIGNIS_IMAGE);
    ziel = static_cast<CEreignis*>(nullptr);
    EXPECT_EQ(ziel.getDauer(), 45u);
}

// Dates and times an event keeps beside those of a run: numbers no calendar has (a broken
// file's 31 February or day 200 of month 130, years before 1 or far ahead, negative ones, an
// hour of 300) stay as they are, through copies and, where their text reads back, the
// archive, with the duration they give.
TEST_F(ResultsEreignis, DatesAndTimesOfAnyRangeKeepEveryNumber)
{
    struct Fall {
        const char* name;
        UxDate datumBeginn;
        UxTime zeitBeginn;
        UxDate datumEnde;
        UxTime zeitEnde;
        bool archiv; // the texts read back as they are
    };
    const Fall faelle[] = {
        {"a run's dates", UxDate(31, 12, 2003), UxTime(23, 55, 0, 0), UxDate(1, 1, 2004), UxTime(0, 10, 0, 0), true},
        {"a leap day and the last second of the year 11000", UxDate(29, 2, 2004), UxTime(0, 0, 0, 0),
         UxDate(31, 12, 11000), UxTime(23, 59, 59, 0), true},
        {"a day no calendar has", UxDate(31, 2, 2001), UxTime(6, 0, 0, 0), UxDate(3, 3, 2001), UxTime(6, 0, 0, 0),
         true},
        {"29 February of a common year", UxDate(1, 2, 2003), UxTime(6, 0, 0, 0), UxDate(29, 2, 2003),
         UxTime(6, 0, 0, 0), true},
        {"a time no clock has", UxDate(3, 4, 2001), UxTime(6, 0, 0, 0), UxDate(3, 4, 2001), UxTime(24, 60, 60, 0),
         true},
        {"the years 0 and 11001", UxDate(1, 1, 0), UxTime(0, 0, 0, 0), UxDate(1, 1, 11001), UxTime(0, 0, 0, 0),
         false},
        {"a year beyond 32767", UxDate(1, 1, 40000), UxTime(6, 0, 0, 0), UxDate(2, 1, 40000), UxTime(6, 0, 0, 0),
         true},
        {"day and month beyond 127", UxDate(200, 130, 2001), UxTime(1, 2, 3, 0), UxDate(3, 4, 2001),
         UxTime(4, 5, 6, 0), true},
        {"only the end beyond", UxDate(3, 4, 2001), UxTime(1, 2, 3, 0), UxDate(3, 4, 70000), UxTime(4, 5, 6, 0),
         true},
        {"negative numbers", UxDate(-3, -1, -40000), UxTime(-9, -9, -9, 0), UxDate(1, 1, 1), UxTime(0, 0, 0, 0),
         false},
        {"an hour beyond 127", UxDate(3, 4, 2001), UxTime(300, 0, 0, 0), UxDate(3, 4, 2001), UxTime(-200, 0, 0, 0),
         false},
        {"days of one month", UxDate(3, 4, 2001), UxTime(6, 0, 0, 0), UxDate(5, 4, 2001), UxTime(7, 30, 0, 0), true},
        {"days of one month of the year 0", UxDate(1, 1, 0), UxTime(6, 0, 0, 0), UxDate(3, 1, 0), UxTime(5, 0, 0, 0),
         false},
        {"days of a month no calendar has", UxDate(5, 13, 2001), UxTime(6, 0, 0, 0), UxDate(9, 13, 2001),
         UxTime(7, 0, 0, 0), true},
        {"from the 31 February back to the 28th", UxDate(31, 2, 2001), UxTime(6, 0, 0, 0), UxDate(28, 2, 2001),
         UxTime(6, 0, 0, 0), true},
        {"day 0 of month 0", UxDate(0, 0, 2001), UxTime(0, 0, 0, 0), UxDate(31, 15, 2001), UxTime(31, 63, 63, 0),
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The texts show every number whole, whatever its range.
        const auto pruefe = [&f](CAbflussEreignis& e, unsigned int dauer) {
            EXPECT_EQ(e.BeginnText(), static_cast<UxString>(f.datumBeginn) + " " + static_cast<UxString>(f.zeitBeginn));
            EXPECT_EQ(e.EndeText(), static_cast<UxString>(f.datumEnde) + " " + static_cast<UxString>(f.zeitEnde));
            EXPECT_EQ(e.getDauer(), dauer);
        };
        const int minuten = iMinutenDifferenz(f.datumBeginn, f.zeitBeginn, f.datumEnde, f.zeitEnde);
        const unsigned int dauer = static_cast<unsigned int>(std::max(0, minuten));

        CAbflussEreignis e(&model);
        e.SetBeginn(f.datumBeginn, f.zeitBeginn);
        e.SetEnde(f.datumEnde, f.zeitEnde);
        e.BerechneDauer();
        pruefe(e, dauer);

        std::unique_ptr<CEreignis> kopie(e.Kopie());
        pruefe(static_cast<CAbflussEreignis&>(*kopie), dauer);
        // As a balance's open event, which keeps them unpacked while it is set again, until
        // they are copied or enter a list.
        CAbflussEreignis offen(&model);
        offen.HalteZeitenOffen();
        offen.SetBeginn(f.datumBeginn, f.zeitBeginn);
        offen.SetEnde(f.datumEnde, f.zeitEnde);
        offen.BerechneDauer();
        pruefe(offen, dauer);
        {
            CEreignisListe liste;
            liste.AddTail(offen.Kopie());
            auto* selbst = new CAbflussEreignis(&model);
            selbst->HalteZeitenOffen();
            *selbst = &offen;
            liste.InsertBefore(0, selbst);
            for (CEreignis* k : liste)
                pruefe(static_cast<CAbflussEreignis&>(*k), dauer);
        }
        offen.SetEnde(f.datumEnde, f.zeitEnde);
        pruefe(offen, dauer);
        // An event of a run's dates takes the others' over, and they its.
        CAbflussEreignis lauf(&model);
        lauf.SetBeginn(UxDate(1, 2, 2003), UxTime(4, 5, 0, 0));
        lauf = &e;
        pruefe(lauf, dauer);
        e = &lauf;
        pruefe(e, dauer);
        // And a run's dates theirs.
        CAbflussEreignis stunde(&model);
        stunde.SetBeginn(UxDate(1, 2, 2003), UxTime(4, 5, 0, 0));
        stunde.SetEnde(UxDate(1, 2, 2003), UxTime(5, 5, 0, 0));
        lauf = &stunde;
        EXPECT_EQ(lauf.BeginnText(), "01.02.2003 04:05:00");
        EXPECT_EQ(lauf.EndeText(), "01.02.2003 05:05:00");
        EXPECT_EQ(lauf.getDauer(), 60u);

        if (!f.archiv)
            continue;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            e.Serialize(ar);
        }
        CAbflussEreignis g(&model);
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        g.Serialize(ar);
        pruefe(g, dauer);
    }
}

TEST_F(ResultsEreignis, EventRecordLineAndWriteFailure)
{
    CEreignis e(&model);
    e.SetBeginn(UxDate(3, 4, 2001), UxTime(10, 15, 0, 0));
    e.SetEnde(UxDate(3, 4, 2001), UxTime(11, 0, 0, 0));
    std::string pfad = Datei("e.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        e.SchreibeObjekt(out, 0);
        out.nextline();
    }
    EXPECT_EQ(Lies(pfad), "03.04.2001 10:15:00;03.04.2001 11:00:00;45;\r\n");

    std::string gesperrt = (dir / "fehlt" / "x.csv").string();
    UxCSVOutput out(gesperrt.c_str(), 0, 0, 0, 1, ';', '.');
    try {
        e.SchreibeObjekt(out, 0);
        FAIL() << "no error raised";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), FEHLER_SCHREIBEN);
        EXPECT_EQ(f.getText(), gesperrt.c_str());
    }
}

TEST_F(ResultsEreignis, ArchiveRefusesAnEventTwice)
{
    // A list whose second entry refers back to the first: the event would be owned twice.
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        CAbflussEreignis e(&model);
        ar.WriteCount(2);
        ar.WriteObject(&e);
        ar.WriteObject(&e);
    }
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    CEreignisListe liste;
    EXPECT_THROW(liste.Serialize(ar, RUNTIME_CLASS(CAbflussEreignis)), CArchiveException);
    EXPECT_EQ(liste.GetCount(), 1);
}

TEST_F(ResultsEreignis, ArchiveRefusesAnotherClassInTheList)
{
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        CRueEreignis e(&model);
        ar.WriteCount(1);
        ar.WriteObject(&e);
    }
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    CEreignisListe liste;
    EXPECT_THROW(liste.Serialize(ar, RUNTIME_CLASS(CAbflussEreignis)), CArchiveException);
    EXPECT_TRUE(liste.IsEmpty());
}

namespace {

// One measure of an event class: its cell in the event table (-1 none) and the factor the
// cell shows it by, whether an assignment copies it and whether the archive keeps it as it
// is, and the value Clear leaves.
template <class E>
struct SMass {
    double E::*wert;
    int spalte;
    double faktor = 1.0;
    bool kopiert = true;
    bool gespeichert = true;
    double leer = 0.0;
};

// Every measure with a value of its own: Clear, Kopie, the table cells and the archive at
// the current file version each see it as the table of measures says. The duration cell
// shows the stored duration, or with `dauerAusDaten` what the dates say.
template <class E>
void PruefeMasse(CTarveloObjekt* model, bool dauerAusDaten, const std::vector<SMass<E>>& masse)
{
    E e(model);
    e.SetBeginn(UxDate(3, 4, 2001), UxTime(6, 0, 0, 0));
    e.SetEnde(UxDate(3, 4, 2001), UxTime(7, 15, 0, 0));
    double v = 1.0;
    for (const SMass<E>& m : masse) e.*m.wert = (v += 1.25);
    EXPECT_EQ(std::string(e.GetTabellenText(3).c_str()), dauerAusDaten ? "     75" : "      0");

    std::unique_ptr<CEreignis> kopie(e.Kopie());
    auto* k = dynamic_cast<E*>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getDauer(), 75u);
    EXPECT_EQ(std::string(k->BeginnText().c_str()), "03.04.2001 06:00:00");
    EXPECT_EQ(std::string(k->EndeText().c_str()), "03.04.2001 07:15:00");
    for (std::size_t i = 0; i < masse.size(); ++i) {
        SCOPED_TRACE(i);
        const SMass<E>& m = masse[i];
        EXPECT_EQ(k->*m.wert, m.kopiert ? e.*m.wert : m.leer);
        if (m.spalte >= 0) {
            UxString soll;
            soll.Format("%7.2lf", e.*m.wert * m.faktor);
            EXPECT_EQ(std::string(e.GetTabellenText(m.spalte).c_str()), std::string(soll.c_str()));
        }
    }
    e.BerechneDauer();
    EXPECT_EQ(std::string(e.GetTabellenText(3).c_str()), "     75");
    EXPECT_TRUE(e.GetTabellenText(static_cast<int>(masse.size()) + 8).IsEmpty());

    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        e.Serialize(ar);
    }
    E g(model);
    CMemFile lesen(datei.Detach());
    {
        CArchive ar(&lesen, CArchive::load);
        g.Serialize(ar);
    }
    EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
    EXPECT_EQ(g.BeginnText(), e.BeginnText());
    for (std::size_t i = 0; i < masse.size(); ++i) {
        if (masse[i].gespeichert) {
            EXPECT_EQ(g.*masse[i].wert, e.*masse[i].wert) << i;
        }
    }

    e.Clear();
    for (std::size_t i = 0; i < masse.size(); ++i) EXPECT_EQ(e.*masse[i].wert, masse[i].leer) << i;
    EXPECT_EQ(e.BeginnText(), g.BeginnText());
}

} // namespace

TEST_F(ResultsEreignis, EveryMeasureIsClearedCopiedShownAndStored)
{
    fVersionsNummerDatei_g = 3.761;
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
    using A = CAbflussEreignis;
    PruefeMasse<A>(&model, false, {{&A::fMaxQzu, 4, 1000.0}, {&A::fMaxQab, 5, 1000.0}, {&A::fSumQzu, 6}, {&A::fSumQab, 7},
                            {&A::fNVorh, 8}, {&A::fTVorh, 9}});
    using R = CRueEreignis;
    PruefeMasse<R>(&model, false, {{&R::fMaxQzu, 4, 1000.0}, {&R::fMaxQab, 5, 1000.0}, {&R::fMaxQueb, 6, 1000.0},
                            {&R::fSumQzu, 7}, {&R::fSumQab, 8}, {&R::fSumQueb, 9}, {&R::fNVorh, 10},
                            {&R::fTVorh, 11, 1.0, false, false}});
    using B = CBeckenEreignis;
    PruefeMasse<B>(&model, false, {{&B::fMaxWasserstand, 4}, {&B::fMaxEinstauVolumen, 5}, {&B::fMaxQzu, 6, 1000.0},
                            {&B::fMaxQab, 7, 1000.0}, {&B::fMaxQueb, 8, 1000.0}, {&B::fSumQzu, 9}, {&B::fSumQab, 10},
                            {&B::fSumQueb, 11}, {&B::fMaxEinstauQueb, 12, 1.0, true, false}, {&B::fNVorh, 13},
                            {&B::fTVorh, 14, 1.0, false}});
    using U = CUeberlaufEreignis;
    PruefeMasse<U>(&model, true, {{&U::fMaxWasserstand, 4}, {&U::fMaxEinstauVolumen, 5}, {&U::fMaxQzu, 6, 1000.0},
                            {&U::fMaxQueb, 7, 1000.0}, {&U::fSumQzu, 8}, {&U::fSumQueb, 9},
                            {&U::fMaxEinstauQueb, 10, 1.0, true, false}, {&U::fNVorh, 11}, {&U::fTVorh, 12}});
    using L = CEntleerungEreignis;
    PruefeMasse<L>(&model, true, {{&L::fMinWasserstand, 4, 1.0, true, true, L::MIN_WASSERSTAND_LEER},
                            {&L::fSumTWZugabe, 5}, {&L::fMaxQzu, 6, 1000.0}, {&L::fSumQzu, 7}, {&L::fNVorh, 8},
                            {&L::fTVorh, 9}});
}

// Rain gauge: rain output of a run, archives by version, sets across 2030, dfs0 through an
// installed component, and damaged ASCII headers.
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/rain/Zeitreihe.h"

#include "RainTestHilfen.h"
#include "base/UxCSV.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "platform/Archive.h"
#include "platform/Dfs0.h"
#include "platform/File.h"

#include <cmath>
#include <memory>
#include <utility>

using namespace rain_test;

namespace {

// Writes o to memory and returns its bytes. The file version is a global, not an argument of
// Serialize, so it has to be set before the call; it stays changed afterwards until the fixture
// puts the old value back.
template <class T>
std::vector<BYTE> Archiv(T& o, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile f;
    {
        // The block ends the archive's life before the length is taken, because a CArchive may
        // hold bytes back until it is closed or destroyed.
        CArchive ar(&f, CArchive::store);
        o.Serialize(ar);
    }
    std::vector<BYTE> b(f.GetLength());
    // Writing leaves the position at the end, so without the Seek the Read would start there and
    // get nothing.
    f.Seek(0, CFile::begin);
    f.Read(b.data(), static_cast<UINT>(b.size()));
    return b;
}

// Counterpart of Archiv: fills o from such bytes. Here v has to be the version they were written
// with, since the set of stored fields depends on it. The buffer comes by value, so the caller's
// copy survives the move into the memory file.
template <class T>
void Lade(T& o, std::vector<BYTE> b, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile f(std::move(b));
    CArchive ar(&f, CArchive::load);
    o.Serialize(ar);
}

// Keeps two process-wide settings from leaking between tests: the file version, which Archiv and
// Lade overwrite, and the output folder. Both are set up after the base fixture, whose dir is
// needed, and reset before the base takes itself down.
class RainGaugeRun : public RainFixture {
protected:
    void SetUp() override
    {
        RainFixture::SetUp();
        version = fVersionsNummerDatei_g;
        SetzeAusgabeOrdner(dir.string());
    }
    void TearDown() override
    {
        fVersionsNummerDatei_g = version;
        SetzeAusgabeOrdner("");
        RainFixture::TearDown();
    }
    double version = 0;
};

} // namespace

TEST_F(RainGaugeRun, RainOutputByThresholdAndSums)
{
    CRegenMD g(&model, UxString("RS1"));
    g.iIntervall = 5;
    g.cAusgabeDatei = UxFilename("rs1.csv");
    g.SetAusgabe(1);
    g.fSchwelle = 0.1;
    UxDateTime a{UxDate(1, 1, 2001)}, e{UxDate(1, 1, 2001)};
    e.SetTime(UxTime(0, 30, 0, 0));
    // The window from 00:00 to 00:30 encloses all four steps, so a missing row can only come from
    // the threshold. The 0 leaves summing off; the second run passes 1 and sums over the 2 steps
    // given last.
    g.SetAusgabeZeitraum(a, e, 0, 2);
    model.iZeitschrittMin = 5;
    g.InitSimulation();
    const double werte[] = {0.05, 0.1, 0.2, 0.0};
    for (unsigned i = 0; i < 4; ++i) {
        // setRegenBrutto gets just the index: the amount comes from fTageswerte and the time in
        // the row from the model's clock, so both must be in place before the call.
        g.fTageswerte[i] = werte[i];
        model.datAktuell = UxDate(1, 1, 2001);
        model.zeitAktuell = UxTime(0, static_cast<int>(5 * i), 0, 0);
        g.setRegenBrutto(i);
    }
    g.SimEnde();
    std::string text = rain_test::Lies(dir / "rs1.csv");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text; // name, captions, two lines
    EXPECT_NE(text.find("00:05"), std::string::npos) << text;
    EXPECT_NE(text.find("00:10"), std::string::npos) << text;
    EXPECT_EQ(text.find("00:00"), std::string::npos) << text;
    EXPECT_EQ(g.bErgebnis, 1);

    // Summing two steps: one line every second step with the mean.
    g.SetAusgabeZeitraum(a, e, 1, 2);
    // With threshold 0 no step is dropped, and the means are (0.05 + 0.1) / 2 = 0.075 and (0.2 +
    // 0.0) / 2 = 0.1. InitSimulation starts the file anew: the count below is again 4, not 4 plus
    // the rows of the first run.
    g.fSchwelle = 0.0;
    g.InitSimulation();
    for (unsigned i = 0; i < 4; ++i) {
        g.fTageswerte[i] = werte[i];
        model.zeitAktuell = UxTime(0, static_cast<int>(5 * i), 0, 0);
        g.setRegenBrutto(i);
    }
    g.SimEnde();
    text = rain_test::Lies(dir / "rs1.csv");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    // The numbers carry a decimal comma. The semicolon in the next search is the column separator,
    // so 0,1 has to be the whole value and not the beginning of a longer one.
    EXPECT_NE(text.find("0,075"), std::string::npos) << text;
    EXPECT_NE(text.find("0,1;"), std::string::npos) << text;
}

// Stores the same gauge under three file versions and reads each back into a fresh object. Name
// and interval survive in each; 3.307 loses threshold, sort key, number of summed steps and result
// flag, 3.5 loses just the sort key, and 3.8 keeps them all. What a version does not carry shows
// up as a value other than the one set above.
TEST_F(RainGaugeRun, ArchiveByVersion)
{
    CRegenMD g(&model, UxString("RS1"));
    g.cDateiname = UxFilename("x\\RABCD_71.dat");
    g.iIntervall = 15;
    g.fSchwelle = 0.3;
    g.iSortKrit = 2;
    g.iSumInter = 6;
    g.bErgebnis = 1;
    g.dtAusgabeBeginn = UxDateTime(UxDate(3, 4, 1999));
    struct Fall {
        double version;
        double schwelle;
        int sort, sumInter, ergebnis;
    } faelle[] = {{3.307, 0.0, 3, 2, 0}, {3.5, 0.3, 3, 6, 1}, {3.8, 0.3, 2, 6, 1}};
    for (const auto& f : faelle) {
        auto b = Archiv(g, f.version);
        CRegenMD r(&model, UxString("R"));
        Lade(r, b, f.version);
        EXPECT_EQ(std::string(r.cDateiname), "x\\RABCD_71.dat") << f.version;
        EXPECT_EQ(r.iIntervall, 15);
        EXPECT_DOUBLE_EQ(r.fSchwelle, f.schwelle) << f.version;
        EXPECT_EQ(r.iSortKrit, f.sort) << f.version;
        EXPECT_EQ(r.iSumInter, f.sumInter) << f.version;
        EXPECT_EQ(r.bErgebnis, f.ergebnis) << f.version;
    }

    CTemperatur t(&model, UxString("T"));
    t.fMittlTemp = 8.0;
    t.fHoeheStation = 55.0;
    // The two versions sit on either side of a limit: the mean temperature is stored from just
    // above 3.722 on, and at 3.722 itself the reader ends up with 15.0. The station height is in
    // neither and reads as -999.
    for (double v : {3.722, 3.7221}) {
        auto b = Archiv(t, v);
        CTemperatur r(&model, UxString("R"));
        Lade(r, b, v);
        EXPECT_DOUBLE_EQ(r.fMittlTemp, v > 3.722 ? 8.0 : 15.0) << v;
        EXPECT_DOUBLE_EQ(r.fHoeheStation, -999.0) << v;
    }
    // At 3.8 the station height is stored too, and the name from the archive replaces the R given
    // to the constructor.
    auto b = Archiv(t, 3.8);
    CTemperatur r(&model, UxString("R"));
    Lade(r, b, 3.8);
    EXPECT_DOUBLE_EQ(r.fHoeheStation, 55.0);
    EXPECT_EQ(r.getName(), UxString("T"));
}

// Writes year files for 2028 to 2032 and lets a second gauge find them from the first name alone.
// The names hold two digits of the year, so 30 to 32 have to be read as 2030 to 2032 and not as
// 1930 to 1932.
TEST_F(RainGaugeRun, SetAcrossTheYear2030)
{
    CRegenMD w(&model, UxString("W"));
    w.iIntervall = 5;
    w.fEinheitenProMM = 100.0;
    w.InitFaktor();
    for (int j = 2028; j <= 2032; ++j) {
        // The name is set back to the 2028 file in each pass; opening for year j then puts that
        // year's digits in, which is why RWXYZ_31.dat exists after the loop.
        w.SetRegenDateiName2(Datei("RWXYZ_28.dat").c_str());
        w.sKBZ = "WXYZ";
        w.SetTypFromExtension(1);
        w.MDOeffnenZumSchreiben(j);
        UxDate d1(1, 1, j), d2(31, 12, j);
        UxTime t(0, 0, 0, 0);
        w.SchreibeKopf(d1, t, d2, t);
        // A day at 5 minutes has 1440 / 5 = 288 values. Only the first and last day of each year
        // are written, enough to mark the period; SchreibeTag takes its date from datLeseTag,
        // which therefore changes before each call.
        w.fTageswerte.assign(288, 0.0);
        w.fTagesRegen = 0.0;
        w.datLeseTag = d1;
        w.SchreibeTag();
        w.datLeseTag = d2;
        w.SchreibeTag();
        w.SchreibeEnde();
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "RWXYZ_31.dat"));
    // The search goes on past 2029 until a year file is missing.
    CRegenMD g(&model, UxString("G"));
    g.cDateiname = UxFilename(Datei("RWXYZ_28.dat").c_str());
    g.SetTypFromExtension(0);
    g.ErmittleAlleDateien();
    EXPECT_EQ(g.getDatumErsteDatei(), UxDate(1, 1, 2028));
    EXPECT_EQ(g.getDatumLetzteDatei(), UxDate(31, 12, 2032));
}

// No r.dfs0 is written here: the values come from the installed in-memory component, which must be
// in place before the gauge reads the header.
TEST_F(RainGaugeRun, Dfs0ThroughAnInstalledComponentScalesRatesByTheStep)
{
    auto reihe = std::make_shared<Dfs0Speicher>();
    // The time axis counts days from 30 December 1899, so the start is a difference of day
    // numbers, and the step of 15 minutes is 15 / 1440 of a day.
    reihe->start = UxDate(1, 1, 2001).numberofdays() - UxDate(30, 12, 1899).numberofdays();
    reihe->schritt = 15.0 / 1440.0;
    reihe->einheit = "mm/h";
    reihe->werte = {4.0f, 8.0f, 0.0f, 2.0f};
    Dfs0Speicher::Installiere(reihe);
    CRegenMD g(&model, UxString("RS1"));
    g.cDateiname = UxFilename(Datei("r.dfs0").c_str());
    g.SetTypFromExtension(0);
    g.iIntervall = 15;
    model.iZeitschrittMin = 15;
    g.LeseKopf();
    EXPECT_EQ(g.getDatumErsterSatz(), UxDate(1, 1, 2001));
    g.InitSimulation();
    UxDate d(1, 1, 2001);
    g.Next(d, d, 15u);
    model.datAktuell = d;
    g.LeseTag(1);
    // Rates become amounts per step by the factor 15 / 60: 4 mm/h gives 1 mm, 8 gives 2, 2 gives
    // 0.5, and the day's total is 1 + 2 + 0 + 0.5 = 3.5.
    EXPECT_DOUBLE_EQ(g.fTageswerte[0], 1.0) << "4 mm/h over a quarter hour";
    EXPECT_DOUBLE_EQ(g.fTageswerte[1], 2.0);
    EXPECT_DOUBLE_EQ(g.fTageswerte[3], 0.5);
    EXPECT_DOUBLE_EQ(g.GetTagesRegen(), 3.5);
    // The calling program is a global as well and the fixture does not save it, so the test
    // restores it itself. EXPECT does not leave the function on failure, so the last line is still
    // reached.
    int host = iCallingProgramm_g;
    iCallingProgramm_g = 2;
    EXPECT_EQ(g.CheckData(0), 1) << "an installed component can read dfs0";
    iCallingProgramm_g = host;
}

TEST_F(RainGaugeRun, DamagedAsciiHeaderAndMissingYear)
{
    Schreibe(dir / "ASCXYZ80.lst", "Listing\r\n\r\n\r\n");
    CRegenMD g(&model, UxString("RS1"));
    g.cDateiname = UxFilename(Datei("ASCXYZ80.lst").c_str());
    g.SetRegenDateiTyp(REGEN_ASCII);
    // The answer has to be queued before LeseKopf, the call that meets the damaged header.
    ui.QueueMessageBoxAnswer(IDOK, "ASCXYZ80.lst");
    g.LeseKopf();
    UxDate d(1, 1, 1980);
    std::string m = Meldung([&] { g.Next(d, d, 5u); });
    EXPECT_NE(m.find("ASCXYZ80.lst"), std::string::npos) << m;
    UxDate spaeter(1, 1, 1981);
    // Two different failures: for 1980 the file is there but its header is unusable, so the
    // message names the file; for 1981 there is no file, and the message names the year.
    EXPECT_EQ(Meldung([&] { g.Next(spaeter, spaeter, 5u); }), Text(5095, "1981"));
}

TEST_F(RainGaugeRun, DatabaseRecordsKeepPeriodsAndFlags)
{
    CDBFeldListe liste(2858, 97);
    CRegenMD::ErzeugeDBFelder(&liste);
    CRegenMD g(&model, UxString("RS1"));
    g.dtAusgabeBeginn = UxDateTime(UxDate(2, 3, 1990));
    g.dtAusgabeBeginn.SetTime(UxTime(6, 30, 0, 0));
    g.dtAusgabeEnde = UxDateTime(UxDate(4, 5, 1991));
    g.dtAusgabeEnde.SetTime(UxTime(18, 45, 0, 0));
    g.iIntervall = 10;
    g.bSumInter = 1;
    // Writer and reader both start at field 0 and return where they stopped. Equal results show
    // that they pass over the same number of fields; a field added to one alone would shift
    // whatever follows in the record.
    int n = g.SchreibeDBFelder(&liste, 0);
    CRegenMD r(&model, UxString("R"));
    EXPECT_EQ(r.LeseDBFelder(&liste, 0), n);
    EXPECT_EQ(r.getName(), UxString("RS1"));
    EXPECT_EQ(r.dtAusgabeBeginn.GetDate(), UxDate(2, 3, 1990));
    EXPECT_EQ(r.dtAusgabeBeginn.GetTime(), UxTime(6, 30, 0, 0));
    EXPECT_EQ(r.dtAusgabeEnde.GetTime(), UxTime(18, 45, 0, 0));
    EXPECT_EQ(r.iIntervall, 10);
    EXPECT_EQ(r.bSumInter, 1);
    // This test never assigns iTrennkrit, so 240 is what a gauge has without a setting.
    EXPECT_EQ(r.iTrennkrit, 240);

    CDBFeldListe tl(1164, 9);
    CTemperatur::ErzeugeDBFelder(&tl);
    CTemperatur t(&model, UxString("T"));
    t.iTyp2 = 0;
    t.bEinheitZR = 1;
    int m = t.SchreibeDBFelder(&tl, 0);
    CTemperatur s(&model, UxString("S"));
    EXPECT_EQ(s.LeseDBFelder(&tl, 0), m);
    EXPECT_EQ(s.iTyp2, 0);
    EXPECT_EQ(s.bEinheitZR, 1);
}

// The simulation period of a model is its settings' period: the run clock holds another one
// until a run starts from the settings. Rain gauges and series hand their file period to the
// settings; new output windows and the checks of series and hydrograph files read it there;
// the settings' check asks every gauge whether its year files cover the period.
TEST_F(RainGaugeRun, TheSettingsHoldTheSimulationPeriod)
{
    auto* allgemein = new CAllgemein(&model, UxString("Allgemeines"));
    model.pAllgemein = allgemein;
    // The clock gets 1990, a year found in neither file set, so a period taken from the clock
    // instead of the settings would be noticed.
    model.cBeginn = UxDateTime(UxDate(1, 1, 1990));
    model.cEnde = UxDateTime(UxDate(31, 12, 1990));

    // A multi-year MD set and a UVF series hand over the period of their files.
    CRegenMD r(&model, UxString("RS2"));
    r.cDateiname = UxFilename(Datei("RABCD_71.dat").c_str());
    r.Init2();
    r.UpdateSimParam();
    EXPECT_EQ(allgemein->getSimDatBeginn(), UxDate(1, 1, 1971));
    EXPECT_EQ(allgemein->getSimDatEnde(), UxDate(31, 12, 1974));
    // The fourth line holds the period as yymmddhhmm twice: 0101010000 is 1 January 2001 and
    // 0101100000 is 10 January. The single value lies on the first day, so the expected end can
    // only come from this header.
    Schreibe(dir / "t.uvf", "*Z\r\nTEMP      [C]\r\nT1     Station\r\n0101010000010110000000\r\n0101010000     1.000\r\n");
    CZeitreihe z(&model, UxString("Z1"), 0);
    z.SetDateiName(Datei("t.uvf").c_str());
    z.Init2();
    z.UpdateSimParam();
    EXPECT_EQ(allgemein->getSimDatBeginn(), UxDate(1, 1, 2001));
    EXPECT_EQ(allgemein->getSimDatEnde(), UxDate(10, 1, 2001));
    EXPECT_EQ(model.cBeginn.GetDate(), UxDate(1, 1, 1990)) << "the run clock is not the settings";

    // New output windows span the settings' period.
    allgemein->setSimDatBeginn(UxDate(1, 1, 2001));
    allgemein->setSimDatEnde(UxDate(5, 1, 2001));
    CWellendatei w(&model, UxString("W1"));
    r.Neu();
    w.Neu();
    for (const auto& [beginn, ende] : {std::pair{r.dtAusgabeBeginn, r.dtAusgabeEnde}, std::pair{w.dtBeginn, w.dtEnde}}) {
        EXPECT_EQ(beginn.GetDate(), UxDate(1, 1, 2001));
        EXPECT_EQ(beginn.GetTime(), UxTime(0, 0, 0, 0));
        EXPECT_EQ(ende.GetDate(), UxDate(5, 1, 2001));
        // The last step of a day at 5 minutes begins at 23:55; an end at 00:00 would cut off
        // nearly all of the final day.
        EXPECT_EQ(ende.GetTime(), UxTime(23, 55, 0, 0));
    }

    // Inside the settings' period the series and the hydrograph file pass without a question.
    EXPECT_EQ(z.CheckData(0), 1);
    EXPECT_EQ(w.CheckData(0), 1);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    // The series ends on 10 January, so a period up to the 20th is no longer covered.
    allgemein->setSimDatEnde(UxDate(20, 1, 2001));
    EXPECT_EQ(Meldung([&] { z.CheckData(0); }), Text(5161, "Z1"));
    allgemein->setSimDatEnde(UxDate(4, 1, 2001));
    // The window made by Neu ends on 5 January, now one day past the settings. Answering No still
    // lets the check pass, and the empty answer queue proves that the question was really asked.
    ui.QueueMessageBoxAnswer(IDNO, "W1");
    EXPECT_EQ(w.CheckData(0), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // The settings' check: the set covers 1971 to 1974, a period into 1975 misses a year.
    allgemein->setSimDatBeginn(UxDate(1, 1, 1972));
    allgemein->setSimDatEnde(UxDate(31, 12, 1974));
    EXPECT_EQ(allgemein->CheckData(0), 1);
    allgemein->setSimDatEnde(UxDate(31, 3, 1975));
    EXPECT_EQ(Meldung([&] { allgemein->CheckData(0); }), Text(5095, "1975"));
}

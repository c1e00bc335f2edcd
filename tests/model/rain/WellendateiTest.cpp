// Hydrograph files for outside sewer models, result series of flow elements and the
// folder their files go to.
#include "model/rain/ErgebnisZeitreihe.h"
#include "model/rain/Wellendatei.h"

#include "RainTestHilfen.h"
#include "base/UxCSV.h"
#include "model/flow/Abfluss.h"
#include "model/objects/AusgabePfad.h"
#include "tests/common/LaufDateiBedingungen.h"

#include <cstdio>

using namespace rain_test;

namespace {

// Gives the tests a clock, a complete small run and text builders. Expected files are put together
// with plain printf patterns and not with the classes under test, so an error in their formatting
// cannot cancel itself out.
class RainHydrograph : public RainFixture {
protected:
    void SetUp() override
    {
        RainFixture::SetUp();
        SetzeAusgabeOrdner(dir.string());
    }
    void TearDown() override
    {
        SetzeAusgabeOrdner("");
        RainFixture::TearDown();
    }
    // Sets the model's clock, from which AusgabeWerte takes the time of a step; it has no time
    // argument of its own. The day is fixed, so the runs stay within 1 January 2001.
    void Uhr(int stunde, int minute)
    {
        model.datAktuell = UxDate(1, 1, 2001);
        model.zeitAktuell = UxTime(stunde, minute, 0, 0);
    }
    // A file with n columns G1..Gn, two steps of values, closed.
    std::string Lauf(int format, int n)
    {
        CWellendatei w(&model, UxString("W1"));
        w.iFormat = format;
        w.cDatei = UxFilename("w1.wel");
        w.dtBeginn = UxDateTime(UxDate(1, 1, 2001));
        w.dtEnde = UxDateTime(UxDate(2, 1, 2001));
        w.dtEnde.SetTime(UxTime(23, 55, 0, 0));
        std::vector<int> spalten;
        for (int i = 0; i < n; ++i)
            spalten.push_back(w.InkrementAnzahl());
        // The order matters: each column is registered first, then InitFelder sets up the fields
        // for that number, then the captions are filled in, and only then can the header with
        // count and captions be written.
        w.InitFelder();
        for (int i = 0; i < n; ++i) {
            UxString t(("G" + std::to_string(i + 1)).c_str());
            w.AusgabeKopf(spalten[static_cast<std::size_t>(i)], t);
        }
        w.SchreibeKopf();
        Uhr(0, 5);
        for (int i = 0; i < n; ++i)
            w.AusgabeWert(i, i + 1.5);
        w.AusgabeWert(n, 99.0); // not a column: ignored
        w.AusgabeWerte();
        Uhr(0, 10);
        // Only the first column is set for the second step. The others must come out as 0 and not
        // as the values of 00:05, because a written step clears what was set.
        w.AusgabeWert(0, 0.25);
        w.AusgabeWerte();
        // SimEnde completes the file, so it has to come before reading; it also sets the number of
        // columns back to 0.
        w.SimEnde();
        EXPECT_EQ(w.getAnzahl(), 0);
        return rain_test::Lies(dir / "w1.wel");
    }
    // Fields side by side, a line break after every eighth and after a shorter last line.
    static std::string Achter(const std::vector<std::string>& felder, bool leerZeileBeiVielfachem)
    {
        std::string s;
        for (std::size_t i = 0; i < felder.size(); ++i) {
            s += felder[i];
            if ((i + 1) % 8 == 0)
                s += "\r\n";
        }
        if (felder.size() % 8 != 0 || leerZeileBeiVielfachem)
            s += "\r\n";
        return s;
    }
    // Formats one number. snprintf never writes past the buffer but cuts off longer text, so a
    // pattern must stay below 64 characters.
    static std::string F(const char* muster, double v)
    {
        char b[64];
        std::snprintf(b, sizeof b, muster, v);
        return b;
    }
    // The same for text, with room for 127 characters; a width such as %-10s pads on the right,
    // %16s on the left.
    static std::string S(const char* muster, const std::string& t)
    {
        char b[128];
        std::snprintf(b, sizeof b, muster, t.c_str());
        return b;
    }
};

} // namespace

// Three, eight and nine columns test a line that is not full, one that is exactly full and one
// that runs over, since the block format breaks after eight fields.
TEST_F(RainHydrograph, BlockFilesOfThreeEightAndNineColumns)
{
    for (int n : {3, 8, 9}) {
        std::vector<std::string> titel, schritt1, schritt2, nullen;
        for (int i = 0; i < n; ++i) {
            titel.push_back(S("%-10s", "G" + std::to_string(i + 1)));
            schritt1.push_back(F("%10.6f", i + 1.5));
            schritt2.push_back(F("%10.6f", i == 0 ? 0.25 : 0.0));
            nullen.push_back("  0.000000");
        }
        char kopf[32];
        std::snprintf(kopf, sizeof kopf, "HYSTEM BLOCK        %5d\r\n", n);
        // Dates are ddmmyyyy and times hhmmss, so the end on 2 January at 23:55 reads 02012001
        // 235500. After the row of asterisks comes one more block of zeros; unlike the steps it
        // ends with an extra break even when its last line is full, hence the true in the last
        // call.
        std::string erwartet = "\r\nWellendatei: W1\r\n  01012001    000000  02012001    235500\r\n" + std::string(kopf) +
                               Achter(titel, false) + "  01012001    000500\r\n" + Achter(schritt1, false) +
                               "  01012001    001000\r\n" + Achter(schritt2, false) + "********************\r\n" +
                               Achter(nullen, true);
        EXPECT_EQ(Lauf(0, n), erwartet) << n << " columns";
    }
}

// In this format a step stays on one line however many columns there are, so nine columns must not
// wrap as they do in the block format.
TEST_F(RainHydrograph, ColumnTablesOfThreeEightAndNineColumns)
{
    for (int n : {3, 8, 9}) {
        std::string titel = " " + S("%16s", "Datum_Zeit"), einheiten = " " + S("%16s", "-");
        // The time has 16 characters and is padded to 17, which matches the captions' leading
        // blank plus a field of 16.
        std::string z1 = S("%17s", "01.01.2001 00:05"), z2 = S("%17s", "01.01.2001 00:10");
        for (int i = 0; i < n; ++i) {
            titel += S("%16s", "G" + std::to_string(i + 1) + "_1AB");
            einheiten += S("%16s", "m3/s");
            z1 += F("%16.3f", i + 1.5);
            z2 += F("%16.3f", i == 0 ? 0.25 : 0.0);
        }
        std::string text = Lauf(1, n);
        ASSERT_EQ(text.rfind("*WEL ", 0), 0u);
        // The first line carries a time stamp that the test does not control. It is cut off for
        // the comparison and checked only by its beginning and, below, by its length.
        std::string ohneKopf = text.substr(text.find("\r\n") + 2);
        EXPECT_EQ(ohneKopf, titel + "\r\n" + einheiten + "\r\n" + z1 + "\r\n" + z2 + "\r\n") << n << " columns";
        EXPECT_EQ(text.find("\r\n"), std::string("*WEL 01.01.2001 12:00:00").size());
    }
}

TEST_F(RainHydrograph, OutsideThePeriodAndSwitchedOff)
{
    CWellendatei w(&model, UxString("W1"));
    w.cDatei = UxFilename("w.wel");
    w.dtBeginn = UxDateTime(UxDate(1, 1, 2001));
    // The window runs from 01:00 to 02:00 and includes its start: 00:55 gives no block, 01:00
    // does.
    w.dtBeginn.SetTime(UxTime(1, 0, 0, 0));
    w.dtEnde = UxDateTime(UxDate(1, 1, 2001));
    w.dtEnde.SetTime(UxTime(2, 0, 0, 0));
    w.InkrementAnzahl();
    w.InitFelder();
    UxString t("A");
    w.AusgabeKopf(0, t);
    w.SchreibeKopf();
    Uhr(0, 55);
    w.AusgabeWert(0, 4.0);
    // Outside the window nothing is written, and the values are not cleared either, so the 4.0 is
    // still waiting at the next step.
    w.AusgabeWerte();
    Uhr(1, 0);
    w.AusgabeWerte(); // the value set before the period is written now
    w.SimEnde();
    std::string text = rain_test::Lies(dir / "w.wel");
    EXPECT_EQ(text.find("005500"), std::string::npos);
    EXPECT_NE(text.find("  01012001    010000\r\n  4.000000\r\n"), std::string::npos) << text;
    // The file shows the time as 010000, but the clock belongs to the whole model; a format
    // changed for writing has to be put back, or other output would print its times differently.
    EXPECT_EQ(model.zeitAktuell.getFormat(), UxTime(1, 0, 0, 0).getFormat()) << "the clock keeps its format";

    CWellendatei aus(&model, UxString("W2"));
    aus.cDatei = UxFilename("w2.wel");
    // With output switched off, the calls of a run must do nothing, even though no column was
    // registered and InitFelder was not called.
    aus.SetAusgabe(0);
    aus.SchreibeKopf();
    aus.AusgabeWerte();
    aus.SimEnde();
    EXPECT_FALSE(std::filesystem::exists(dir / "w2.wel"));
}

// The shared pointer stays with the test after it is installed, so what the run handed to the
// component can be looked at afterwards.
TEST_F(RainHydrograph, ADfs0FileHoldsEveryStepOfTheOutputPeriodWithItsValues)
{
    auto reihe = std::make_shared<Dfs0Speicher>();
    Dfs0Speicher::Installiere(reihe);
    Lauf(2, 2);
    using Items = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(reihe->items, (Items{{"G1", "m3/s"}, {"G2", "m3/s"}}));
    // 1 January 2001 is day 36892 of the series' time axis.
    ASSERT_EQ(reihe->zeiten.size(), 2u);
    // Times are in days: 00:05 is 300 of 86400 seconds after the start of day 36892.
    EXPECT_DOUBLE_EQ(reihe->zeiten[0], 36892.0 + 300.0 / 86400.0);
    EXPECT_DOUBLE_EQ(reihe->zeiten[1], 36892.0 + 600.0 / 86400.0);
    ASSERT_EQ(reihe->schrittWerte.size(), 2u);
    EXPECT_EQ(reihe->schrittWerte[0], (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(reihe->schrittWerte[1], (std::vector<float>{0.25f, 0.0f})) << "a column nobody set is 0";
    // The run was given w1.wel; for this format the ending is replaced, and the file is saved
    // once.
    EXPECT_EQ(reihe->gespeichert, std::vector<std::string>{(dir / "w1.dfs0").string()});
}

TEST_F(RainHydrograph, ChecksComparePeriodsAndRefuseDfs0)
{
    // The model's period is three years, wider than the windows tried first, so those checks turn
    // on the window's own length and not on its position.
    model.cBeginn = UxDateTime(UxDate(1, 1, 2000));
    model.cEnde = UxDateTime(UxDate(31, 12, 2002));
    CWellendatei w(&model, UxString("W1"));
    w.cDatei = UxFilename("w.wel");
    w.dtBeginn = UxDateTime(UxDate(15, 12, 2000));
    w.dtEnde = UxDateTime(UxDate(15, 1, 2001));
    EXPECT_EQ(w.CheckData(0), 1) << "one month is not more than a year";
    // The limit is one year to the day: from 15 December 2000, an end on 15 December 2001 passes
    // and the 16th is refused. The change of year alone does not count, as the window of one month
    // above shows.
    w.dtEnde = UxDateTime(UxDate(16, 12, 2001));
    EXPECT_EQ(Meldung([&] { w.CheckData(0); }), Text(5000, "W1"));
    w.dtEnde = UxDateTime(UxDate(15, 12, 2001));
    EXPECT_EQ(w.CheckData(0), 1);

    w.cDatei = UxFilename("");
    EXPECT_EQ(Meldung([&] { w.CheckData(0); }), Text(1203, "W1"));
    // The name is put back before the format is changed, so that each message has a single cause.
    w.cDatei = UxFilename("w.wel");
    w.iFormat = 2;
    EXPECT_EQ(Meldung([&] { w.CheckData(0); }), Text(5797, "W1"));

    w.iFormat = 0;
    // The end now lies after the model's last day. Yes replaces the whole window by the model's
    // period, moving the start too although it was inside. The length is checked on the new
    // window, so the call still ends with message 5000.
    w.dtEnde = UxDateTime(UxDate(15, 1, 2003));
    ui.QueueMessageBoxAnswer(IDYES, "W1");
    EXPECT_EQ(Meldung([&] { w.CheckData(0); }), Text(5000, "W1")) << "the adjusted period is three years";
    EXPECT_EQ(w.dtBeginn.GetDate(), UxDate(1, 1, 2000));
    EXPECT_EQ(w.dtEnde.GetDate(), UxDate(31, 12, 2002));
    EXPECT_EQ(w.dtEnde.GetTime(), UxTime(23, 55, 0, 0));
}

TEST_F(RainHydrograph, RecordKeepsTheFormat)
{
    CWellendatei w(&model, UxString("W1"));
    w.iFormat = 1;
    w.cDatei = UxFilename("x.wel");
    {
        // The block closes the output before the same file is opened for reading.
        UxCSVOutput out((dir / "w.csv").string().c_str(), 0, 1, ' ', 1, ';', ',');
        w.SchreibeObjekt(out, 0);
    }
    UxCSVInput in((dir / "w.csv").string().c_str(), 0, 1, ' ', ';', ',');
    UxString wort;
    in >> wort;
    // The first line is skipped. The keyword WELLE opens the next one and has to be read here,
    // because the constructor goes on with the fields behind it.
    in.nextline();
    in >> wort;
    EXPECT_EQ(wort, UxString("WELLE"));
    CWellendatei r(&model, in, 0, 1.0);
    EXPECT_EQ(r.iFormat, 1);
    EXPECT_EQ(r.getName(), UxString("W1"));
}

// Five series share one element. Each derives its file from the element's output name and its own
// quantity, so S1.csv and Q give S1_Q.uvf, and the window comes from the element as well.
TEST_F(RainHydrograph, ResultSeriesBesideTheElementsOutput)
{
    CAbfluss s1(&model, UxString("S1"));
    s1.cAusgabeDatei = UxFilename((dir / "S1.csv").string().c_str());
    s1.dtAusgabeBeginn = UxDateTime(UxDate(1, 1, 1995));
    s1.dtAusgabeEnde = UxDateTime(UxDate(31, 12, 2003));
    const char* groessen[] = {"Q", "O2", "AFS", "NH3-N", "T"};
    std::vector<std::unique_ptr<CErgebnisZeitreihe>> reihen;
    for (const char* g : groessen)
        reihen.push_back(std::make_unique<CErgebnisZeitreihe>(&model, &s1, UxString(g), UxString("m3/s"), 1));
    for (auto& r : reihen)
        r->InitSimulation();
    model.datAktuell = UxDate(3, 2, 1998);
    model.zeitAktuell = UxTime(14, 5, 0, 0);
    reihen[0]->SchreibeWert(0.5);
    model.zeitAktuell = UxTime(14, 10, 0, 0);
    reihen[0]->SchreibeWert(12.25);
    // -999 stands for no value and leaves no row, while -998.9 close beside it is written like any
    // other number.
    reihen[0]->SchreibeWert(-999.0);
    reihen[0]->SchreibeWert(-998.9);
    model.datAktuell = UxDate(1, 1, 2004);
    reihen[0]->SchreibeWert(1.0); // after the period
    for (auto& r : reihen)
        r->SimEnde();
    for (const char* g : groessen)
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string("S1_") + g + ".uvf"))) << g;
    // Years have two digits: the window 1995 to 2003 reads 9501010000 and 0312310000, and
    // 9802031405 is 3 February 1998 at 14:05. Each value fills ten places; 0.5 gets six decimals
    // and 12.25 only three.
    std::string erwartet = "*Z\r\n"
                           "ABFLUSS         [m³/s]m3/s           1900 2000\r\n" +
                           S("%-15s", (dir / "S1_Q").string()) + "         0         0     0.000\r\n" +
                           "95010100000312310000[ZEIT]         \r\n"
                           "9802031405  0.500000\r\n"
                           "9802031410    12.250\r\n"
                           "9802031410-998.900000\r\n";
    EXPECT_EQ(rain_test::Lies(dir / "S1_Q.uvf"), erwartet);
    // Only the format is compared, so the date used for it does not matter. The date is printed as
    // yymmdd in the file, and the model's own must not keep that form.
    EXPECT_EQ(model.datAktuell.getFormat(), UxDate(1, 1, 2000).getFormat());
}

// A hydrograph file and an element's result series that cannot be written or cannot take their
// targets' places leave the old files and say why.
TEST_F(RainHydrograph, AFileThatCannotBeWrittenLeavesTheOldOneAndSaysWhy)
{
    {
        SCOPED_TRACE("hydrograph file");
        // The helper gets the target file, a piece of text for the message and a function that
        // does one complete run, from opening to SimEnde.
        testhilfe::PruefeLaufDatei(dir, dir / "w1.wel", "w1.wel", [&] { Lauf(0, 3); });
    }
    SCOPED_TRACE("result series");
    CAbfluss s1(&model, UxString("S1"));
    s1.cAusgabeDatei = UxFilename((dir / "S1.csv").string().c_str());
    s1.dtAusgabeBeginn = UxDateTime(UxDate(1, 1, 1995));
    s1.dtAusgabeEnde = UxDateTime(UxDate(31, 12, 2003));
    // The series is created once outside the function, so each call of it has to begin with
    // InitSimulation and finish with SimEnde.
    CErgebnisZeitreihe reihe(&model, &s1, UxString("Q"), UxString("m3/s"), 1);
    testhilfe::PruefeLaufDatei(dir, dir / "S1_Q.uvf", "S1_Q", [&] {
        reihe.InitSimulation();
        model.datAktuell = UxDate(3, 2, 1998);
        for (int minute = 0; minute < 60; minute += 5) {
            model.zeitAktuell = UxTime(14, minute, 0, 0);
            reihe.SchreibeWert(0.5 + minute);
        }
        reihe.SimEnde();
    });
}

TEST_F(RainHydrograph, OutputPathsStayInTheFolder)
{
    const std::string ordner = dir.string();
    // Relative names go below the folder and keep their subfolder, with the backslash taken as a
    // separator on any platform. A path with a drive letter keeps just its last part.
    EXPECT_EQ(AusgabePfad(&model, UxString("a.wel")), (dir / "a.wel").string());
    EXPECT_EQ(AusgabePfad(&model, UxString("sub\\b.wel")), (dir / "sub" / "b.wel").string());
    EXPECT_EQ(AusgabePfad(&model, UxString("C:\\out\\c.wel")), (dir / "c.wel").string());
    // A full path is accepted as it is when it leads into the folder once the dots are resolved:
    // x/../d.wel is d.wel.
    EXPECT_EQ(AusgabePfad(&model, UxString((dir / "x" / ".." / "d.wel").string().c_str())), (dir / "d.wel").string());
    // A relative name that climbs out of the folder raises a message naming the file, and so does
    // an empty name.
    EXPECT_EQ(Meldung([&] { AusgabePfad(&model, UxString("..\\..\\etc\\e.wel")); }).find("e.wel") != std::string::npos,
              true);
    EXPECT_NE(Meldung([&] { AusgabePfad(&model, UxString("")); }), "");

    // A full path outside the folder is a question to the user: No keeps only the file name and
    // puts it in the folder, Yes takes the path unchanged.
    ui.QueueMessageBoxAnswer(IDNO, "/tmp/f.wel");
    EXPECT_EQ(AusgabePfad(&model, UxString("/tmp/f.wel")), (dir / "f.wel").string());
    ui.QueueMessageBoxAnswer(IDYES, "/tmp/f.wel");
    EXPECT_EQ(AusgabePfad(&model, UxString("/tmp/f.wel")), std::string("/tmp/f.wel"));

    // Without a chosen folder the model's folder counts.
    SetzeAusgabeOrdner("");
    // The model file is not created here; only the folder part of its path is used.
    model.cDatei = UxFilename((dir / "modell.qxd").string().c_str());
    EXPECT_EQ(AusgabePfad(&model, UxString("g.wel")), (dir / "g.wel").string());
}

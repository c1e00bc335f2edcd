// Temperature stations, evaporation objects and time series.
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Zeitreihe.h"
#include "model/retention/RHB.h"

#include "RainTestHilfen.h"
#include "base/UxCSV.h"
#include "base/CDib.h"
#include "base/UxFortran.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "platform/Dfs0.h"

#include <cmath>
#include <functional>
#include <set>
#include <utility>

using namespace rain_test;

namespace {

// Adds a pattern with known factors and a hand-set model clock to the base fixture, so that
// expected climate values can be worked out on paper.
class RainClimate : public RainFixture {
protected:
    // A load pattern with a constant annual factor and a constant daily factor.
    CGanglinie* Muster(double jahr, double tag)
    {
        // The yearly and daily parts must exist before the pattern that links them. The factor
        // calls then run in the order year, day, Gang(), so the returned pattern already carries
        // its factors and a test can use it at once.
        auto* j = new CJahresgang(&model, UxString("J1"));
        j->setJahresgangKonst(jahr);
        // One factor per hour. With all 24 equal, the hour on the model clock has no influence on
        // the result.
        double f[24];
        for (double& x : f)
            x = tag;
        auto* t = new CTagesgang(&model, UxString("T1"), f);
        auto* g = new CGanglinie(&model, UxString("G1"), j, t);
        g->FaktorJahresgang();
        g->FaktorTagesgang();
        g->Gang();
        return g;
    }
    void Uhr(int tag, int monat, int jahr, int stunde)
    {
        // Writes the clock fields directly and runs no daily or hourly update. A test has to call
        // the Taeglich and Stuendlich methods itself after moving the clock.
        model.datAktuell = UxDate(tag, monat, jahr);
        model.zeitAktuell = UxTime(stunde, 0, 0, 0);
    }
};

class RainSeries : public RainFixture {
protected:
    // Hides the fixture's own Datei, which returns a path. That is why tests in this class write
    // RainFixture::Datei(...) when they need the path and plain Datei(...) when they want a file
    // written.
    void Datei(const char* name, const std::string& daten)
    {
        Schreibe(dir / name, "$ Temperatur\r\n*Z\r\nTEMP      [C]\r\nT1     Station\r\n0101010000010103000000\r\n" + daten);
    }
};

} // namespace

TEST_F(RainClimate, TemperatureFromMeanAndPattern)
{
    CTemperatur t(&model, UxString("TS1"));
    EXPECT_EQ(t.iTyp2, 1);
    EXPECT_DOUBLE_EQ(t.fMittlTemp, 15.0);
    EXPECT_DOUBLE_EQ(t.fHoeheStation, -999.0);
    Uhr(10, 7, 2001, 14);
    CGanglinie* g = Muster(0.8, 1.1);
    model.GanglinieListe->AddTail(g);
    t.CObjektMitGanglinie::setGang(g);
    t.TempFaktorTaeglich();
    // The mean of 15.0 times the yearly factor 0.8. The hourly call below works on this daily
    // value, so the daily call has to come first.
    EXPECT_DOUBLE_EQ(t.fTagesTemp, 12.0);
    t.TempFaktorStuendlich();
    // 12.0 times the daily factor 1.1 gives 13.2. The tolerance is there because 1.1 has no exact
    // binary form.
    EXPECT_NEAR(t.getAktuelleTemperatur(), 13.2, 1e-12);
}

TEST_F(RainClimate, TemperatureRecordRoundTripKeepsTypeMeanAndAltitude)
{
    CTemperatur t(&model, UxString("TS1"));
    // Type, mean and altitude all differ from the constructor's 1, 15.0 and -999.0, so a field
    // lost on the way through the file cannot pass by falling back to its default.
    t.iTyp2 = 2;
    t.fMittlTemp = 9.5;
    t.fHoeheStation = 312.0;
    t.bEinheitZR = 1;
    t.setGKK(10.0, 20.0);
    {
        // The inner block ends the writer's lifetime before the same file is opened for reading.
        UxCSVOutput out(RainFixture::Datei("t.csv").c_str(), 0, 1, ' ', 1, ';', ',');
        t.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(RainFixture::Datei("t.csv").c_str(), 0, 1, ' ', ';', ',');
    UxString wort;
    in >> wort;
    // The first line of the file is skipped. The next word is the record's keyword, which must be
    // consumed before the reading constructor takes over the stream for the remaining fields.
    in.nextline();
    in >> wort;
    EXPECT_EQ(wort, UxString("TEMPERATUR"));
    CTemperatur r(&model, in, 0, 1.0);
    EXPECT_EQ(r.getName(), UxString("TS1"));
    EXPECT_EQ(r.iTyp2, 2);
    EXPECT_DOUBLE_EQ(r.fMittlTemp, 9.5);
    EXPECT_DOUBLE_EQ(r.fHoeheStation, 312.0);
    EXPECT_EQ(r.bEinheitZR, 1);
    EXPECT_DOUBLE_EQ(r.getGKKHoch(), 20.0);
}

TEST_F(RainClimate, EvaporationSineAndHourlyProfile)
{
    CVerdunstung v(&model, UxString("V1"));
    EXPECT_EQ(v.iVerdTyp, 0);
    EXPECT_DOUBLE_EQ(v.getJahresVerdunstung(), 650.0);
    // On day 91 the sine term is zero, which leaves the plain daily mean of 650 / 365, about
    // 1.781, and a day factor of 1.
    Uhr(1, 4, 2001, 13); // day 91
    v.VerdunstFaktorTaeglich();
    EXPECT_NEAR(v.fTagesVerdunstung, 650.0 / 365.0, 1e-12);
    EXPECT_NEAR(v.fTagesFaktor, 1.0, 1e-12);
    v.VerdunstFaktorStuendlich();
    // Step length times the day's evaporation times the hour's profile factor, here 2.0 for 13:00,
    // over the 1440 minutes of a day. That is about 0.01237 for a step of 5 minutes.
    EXPECT_NEAR(v.getAktuelleVerdunstung(), 5.0 * (650.0 / 365.0) * 2.0 / 1440.0, 1e-15);

    Uhr(1, 7, 2001, 0); // day 182
    v.VerdunstFaktorTaeglich();
    // Day 182 lies 91 days past the zero of the sine, close to its peak: the factor is about 1.778
    // and the day's evaporation about 3.17.
    EXPECT_NEAR(v.fTagesVerdunstung, (1 + 7.0 / 9.0 * std::sin(91 * 6.28318530717958 / 365)) * 650.0 / 365.0, 1e-12);

    // Steps of two hours take the mean of their hours; a step reaching past 23:00 goes on
    // with the first hours of the next day.
    EXPECT_DOUBLE_EQ(CVerdunstung::Tagesprofil(10, 2), (1.5 + 1.8) / 2);
    EXPECT_DOUBLE_EQ(CVerdunstung::Tagesprofil(23, 2), (0.35 + 0.25) / 2);
    // The 24 hourly factors average 1, so the profile shifts evaporation within the day without
    // changing the day's total.
    EXPECT_NEAR(CVerdunstung::Tagesprofil(0, 24), 1.0, 1e-12);
    // With a step of 120 minutes at 10:00 the object must average hours 10 and 11 to 1.65, the
    // same value the static profile function gave above.
    model.iZeitschrittMin = 120;
    Uhr(1, 4, 2001, 10);
    v.VerdunstFaktorTaeglich();
    v.VerdunstFaktorStuendlich();
    EXPECT_DOUBLE_EQ(v.fStdFaktor, (1.5 + 1.8) / 2);

    // An annual total of zero has to give a day factor of exactly 0, on the same date that gave 1
    // with a total of 650.
    v.fJahresVerdunstung = 0.0;
    v.VerdunstFaktorTaeglich();
    v.VerdunstFaktorStuendlich();
    EXPECT_DOUBLE_EQ(v.fTagesFaktor, 0.0);
    EXPECT_DOUBLE_EQ(v.getCHh(), 0.0);
}

TEST_F(RainClimate, EvaporationSumIsTheSumOfTheSteps)
{
    CVerdunstung v(&model, UxString("V1"));
    // The step length is set before InitSimulation and matches the loops below: 24 hours of 12
    // steps, 288 steps in all.
    model.iZeitschrittMin = 5;
    v.InitSimulation();
    double summe = 0.0;
    Uhr(1, 4, 2001, 0);
    // Called once for the day, before the steps that use its result.
    v.VerdunstFaktorTaeglich();
    for (int h = 0; h < 24; ++h) {
        Uhr(1, 4, 2001, h);
        for (int s = 0; s < 12; ++s) {
            // Each call also adds its step to the object's own sum, so it must run exactly once
            // per step. The test adds up the same values separately for comparison.
            v.VerdunstFaktorStuendlich();
            summe += v.getAktuelleVerdunstung();
        }
    }
    EXPECT_NEAR(v.getSummeVerdunstung(), summe, 1e-12);
    // Twelve steps of 5 minutes carry 1/24 of the day times the hour's factor. As the factors
    // average 1, the day adds up to about 1.781.
    EXPECT_NEAR(summe, 650.0 / 365.0, 1e-12) << "a day of the mean profile gives the day's evaporation";
}

TEST_F(RainClimate, EvaporationRecordKeepsTypeUnitAndStepAndFortranLine)
{
    CVerdunstung v(&model, UxString("V1"));
    v.iVerdTyp = 2;
    v.bEinheitZR = 0;
    v.iZeitDelta = 15;
    {
        UxCSVOutput out(RainFixture::Datei("v.csv").c_str(), 0, 1, ' ', 1, ';', ',');
        v.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(RainFixture::Datei("v.csv").c_str(), 0, 1, ' ', ';', ',');
    UxString wort;
    in >> wort;
    in.nextline();
    in >> wort;
    CVerdunstung r(&model, in, 0, 1.0);
    EXPECT_EQ(r.iVerdTyp, 2);
    EXPECT_EQ(r.bEinheitZR, 0);
    EXPECT_EQ(r.iZeitDelta, 15);

    // This input has a number but no name. The constructor turns the 1.0 into an annual total of
    // 657.0 and gives the object the fixed name checked below.
    Schreibe(dir / "f.txt", "   1.0 1\r\n");
    UxFortranInput f(RainFixture::Datei("f.txt").c_str());
    CVerdunstung alt(&model, f);
    EXPECT_DOUBLE_EQ(alt.getJahresVerdunstung(), 657.0);
    EXPECT_EQ(alt.getName(), UxString("Verdunstung"));
}

TEST_F(RainClimate, RenamingRewritesTheReferrersOfEachKind)
{
    CRegenMD rs(&model, UxString("RS"));
    CTemperatur t(&model, UxString("T"));
    CVerdunstung v(&model, UxString("V"));
    CGebiet g(&model, UxString("G"));
    CAbflBildParamUndurch p(&model, UxString("P"));
    CRHB becken(&model, UxString("B"));
    CMulde mulde(&model, UxString("M"));
    // The soil part is dereferenced further down, so the test stops here if the swale has none.
    ASSERT_NE(mulde.GetBodenSpeicher(), nullptr);
    g.setNameRS(0, UxString("RS"));
    // A second gauge name that matches nothing being renamed. It must survive, which shows that
    // references are replaced by name and not wholesale.
    g.setNameRS(1, UxString("anderer"));
    g.setNameTemperatur(UxString("T"));
    g.setNameVerdunstung(0, UxString("V"));
    p.setNameRS(UxString("RS"));
    p.setNameTemperatur(UxString("T"));
    p.setNameVerdunstung(UxString("V"));
    becken.setNameVerdunstung(UxString("V"));
    mulde.GetBodenSpeicher()->setNameVerdunstung(UxString("V"));

    // The argument is the new name. The referrers set up above still hold the old one, which is
    // the name the object was built with.
    rs.BezuegeAktualisieren(UxString("RS2"));
    t.BezuegeAktualisieren(UxString("T2"));
    v.BezuegeAktualisieren(UxString("V2"));
    struct Bezug {
        const char* was;
        UxString name, soll;
    };
    // The names are fetched when the table is built, so it has to stand after the three renaming
    // calls.
    const Bezug bezuege[] = {
        {"catchment's gauge", g.getNameRS(0), "RS2"},
        {"catchment's other gauge", g.getNameRS(1), "anderer"},
        {"catchment's station", g.getNameTemperatur(), "T2"},
        {"catchment's evaporation", g.getNameVerdunstung(0), "V2"},
        {"parameter set's gauge", p.getNameRS(), "RS2"},
        {"parameter set's station", p.getNameTemperatur(), "T2"},
        {"parameter set's evaporation", p.getNameVerdunstung(), "V2"},
        {"basin's evaporation", becken.getNameVerdunstung(), "V2"},
        {"swale's soil part", mulde.GetBodenSpeicher()->getNameVerdunstung(), "V2"},
    };
    for (const Bezug& b : bezuege)
        EXPECT_EQ(b.name, b.soll) << b.was;
    // Resolved by name again, the swale keeps the renamed series.
    mulde.Zuordnen();
    EXPECT_EQ(mulde.getVerdunstung(), &v);
}

TEST_F(RainSeries, WorkedInterpolationExample)
{
    // Four records: 2.0 on 1 January at 23:55, then 1.0 at 00:00 and 3.0 at 00:10 on 2 January,
    // and 5.0 at 00:00 on 3 January.
    Datei("t.uvf", "0101012355     2.000\r\n0101020000     1.000\r\n0101020010     3.000\r\n0101030000     5.000\r\n");
    CZeitreihe z(&model, UxString("Z1"), 0);
    z.SetDateiName(RainFixture::Datei("t.uvf").c_str());
    z.Init2();
    EXPECT_EQ(z.iGetDateiTyp(), 2);
    EXPECT_EQ(z.getGroesse(), 6);
    EXPECT_EQ(z.getDatumErsterSatz(), UxDate(1, 1, 2001));
    EXPECT_EQ(z.getDatumLetzterSatz(), UxDate(3, 1, 2001));
    model.iZeitschrittMin = 5;
    z.InitSimulation();
    Tag(1, 1, 2001);
    // Fills the values of the day that was just set on the model. With 5-minute steps the index
    // runs from 0 to 287, and index 287 is 23:55.
    z.LeseTag(1);
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(0u), 0.0) << "before the first record";
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(287u), 2.0);
    Tag(2, 1, 2001);
    z.LeseTag(1);
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(0u), 1.0);
    // Step 1 is 00:05, halfway between 1.0 at 00:00 and 3.0 at 00:10, hence 2.0.
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(1u), 2.0);
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(2u), 3.0);
    // From 00:10 to the next midnight are 1430 minutes, over which the value rises by 2.0. Step 3
    // is 5 minutes into that gap, about 3.007, and step 287 is 1425 minutes in, about 4.993.
    EXPECT_NEAR(z.getDatenwertAktuell(3u), 3.0 + 2.0 * 5.0 / 1430.0, 1e-9);
    EXPECT_NEAR(z.getDatenwertAktuell(287u), 3.0 + 2.0 * 1425.0 / 1430.0, 1e-9);
}

TEST_F(RainSeries, DaySampledAtTheModelStep)
{
    Datei("t.uvf", "0101010000     0.000\r\n0101010010     1.000\r\n0101010020     2.000\r\n0101020000     0.000\r\n");
    CZeitreihe z(&model, UxString("Z1"), 0);
    z.SetDateiName(RainFixture::Datei("t.uvf").c_str());
    z.Init2();
    model.iZeitschrittMin = 10;
    z.InitSimulation();
    Tag(1, 1, 2001);
    z.LeseTag(1);
    // 1440 minutes at 10 per step give 144 values. Sampling at 5 minutes would put 00:05 at index
    // 1 and yield 0.5 instead of 1.0.
    ASSERT_EQ(z.getTageswerte().size(), 144u);
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(1u), 1.0) << "step 1 is 00:10";
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(2u), 2.0);
}

TEST_F(RainSeries, AValueRightAlignedToColumnTwentyOneKeepsItsLastDigit)
{
    // The first value ends in column 21 and the second in column 20. Cutting the field at column
    // 20 would turn 1.234 into 1.23.
    Datei("t.uvf", "0101010000      1.234\r\n0101010005  1234.567\r\n0101020000     0.000\r\n");
    CZeitreihe z(&model, UxString("Z1"), 0);
    z.SetDateiName(RainFixture::Datei("t.uvf").c_str());
    z.Init2();
    model.iZeitschrittMin = 5;
    z.InitSimulation();
    Tag(1, 1, 2001);
    z.LeseTag(1);
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(0u), 1.234);
    EXPECT_DOUBLE_EQ(z.getDatenwertAktuell(1u), 1234.567) << "the writer's columns 11 to 20";
}

TEST_F(RainSeries, ChecksBeforeTheRun)
{
    CZeitreihe z(&model, UxString("Z1"), 0);
    // No file name has been set yet, which has its own message. A name whose file does not exist
    // gets another one that quotes the path.
    EXPECT_EQ(Meldung([&] { z.CheckData(0); }), Text(5141));
    z.SetDateiName(RainFixture::Datei("fehlt.uvf").c_str());
    EXPECT_EQ(Meldung([&] { z.CheckData(0); }), Text(5142, RainFixture::Datei("fehlt.uvf").c_str()));

    // The single record lies on 1 January, while the header's period runs to 3 January. A run to 5
    // January is refused and one to 3 January is accepted, so the check goes by the period in the
    // header and not by the last record.
    Datei("t.uvf", "0101010000     0.000\r\n");
    z.SetDateiName(RainFixture::Datei("t.uvf").c_str());
    z.Init2();
    model.cBeginn = UxDateTime(UxDate(1, 1, 2001));
    model.cEnde = UxDateTime(UxDate(5, 1, 2001));
    EXPECT_EQ(Meldung([&] { z.CheckData(0); }), Text(5161, "Z1"));
    model.cEnde = UxDateTime(UxDate(3, 1, 2001));
    EXPECT_EQ(z.CheckData(0), 1);

    // The content is irrelevant: the type is taken from the extension, and the check refuses the
    // series because of that type.
    Schreibe(dir / "r.dfs0", "x");
    z.SetDateiName(RainFixture::Datei("r.dfs0").c_str());
    z.SetTypFromExtension();
    EXPECT_EQ(z.iGetDateiTyp(), 7);
    EXPECT_EQ(Meldung([&] { z.CheckData(0); }), Text(5796, "Z1"));
    // A series reads no dfs0 file even where a component could: it would run on zeros.
    Dfs0Speicher::Installiere(std::make_shared<Dfs0Speicher>());
    EXPECT_EQ(Meldung([&] { z.CheckData(0); }), Text(5796, "Z1"));
}

TEST_F(RainSeries, RecordKeepsTheFileNameAndDamagedLinesAreNamed)
{
    Datei("t.uvf", "0101010000     0.000\r\n0101010005     x.y  \r\n");
    CZeitreihe z(&model, UxString("Z1"), 0);
    z.SetDateiName(RainFixture::Datei("t.uvf").c_str());
    {
        UxCSVOutput out(RainFixture::Datei("z.csv").c_str(), 0, 1, ' ', 1, ';', ',');
        z.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(RainFixture::Datei("z.csv").c_str(), 0, 1, ' ', ';', ',');
    UxString wort;
    in >> wort;
    in.nextline();
    in >> wort;
    CZeitreihe r(&model, in, 0, 1.0);
    EXPECT_EQ(std::string(r.getDateiName()), RainFixture::Datei("t.uvf"));
    // The type was not set on the object read back, yet it must come out as 2, the type of a .uvf
    // file.
    EXPECT_EQ(r.iGetDateiTyp(), 2);

    model.iZeitschrittMin = 5;
    r.InitSimulation();
    Tag(1, 1, 2001);
    // The damaged record is reported when the day is read. Only the part with the line number is
    // compared, so the rest of the message may change.
    std::string m = Meldung([&] { r.LeseTag(1); });
    EXPECT_NE(m.find(" in Zeile 7"), std::string::npos) << m;
}

TEST_F(RainClimate, TemperatureAndEvaporationFromASeries)
{
    // The values are running totals: 1.0, 1.1 and 1.3 at 00:00, 00:05 and 00:10. Evaporation takes
    // the difference between neighbouring steps.
    Schreibe(dir / "v.uvf", "*Z\r\nVERDUNST  [mm]\r\nV1     Station\r\n0101010000010102000000\r\n"
                            "0101010000     1.000\r\n0101010005     1.100\r\n0101010010     1.300\r\n0101020000     5.000\r\n");
    auto* z = new CZeitreihe(&model, UxString("ZR"), 0);
    z->SetDateiName(RainFixture::Datei("v.uvf").c_str());
    z->Init2();
    EXPECT_EQ(z->getGroesse(), 2);
    model.iZeitschrittMin = 5;
    z->InitSimulation();
    Tag(1, 1, 2001);
    z->LeseTag(1);

    CVerdunstung v(&model, UxString("V1"));
    v.iVerdTyp = 2;
    // The test sets no series name. After Neu and Zuordnen the object must point to the series
    // created above, which joined the model's list in its constructor.
    v.CObjektMitZeitreihe::Neu(&model);
    v.Zuordnen();
    ASSERT_EQ(v.getZeitreihe(), z);
    v.InitSimulation();
    // The step index selects the value within the day already read. Step 0 has no predecessor to
    // subtract, so a mean step of 5 * 650 / (365 * 1440), about 0.0062, stands in.
    model.iTagesschritt = 0;
    v.VerdunstFaktorStuendlich();
    EXPECT_NEAR(v.getAktuelleVerdunstung(), 5 * 650.0 / (365 * 1440.0), 1e-15) << "first step: the mean step";
    model.iTagesschritt = 1;
    v.VerdunstFaktorStuendlich();
    // 1.1 minus 1.0. The next step gives 1.3 minus 1.1, which is 0.2.
    EXPECT_NEAR(v.getAktuelleVerdunstung(), 0.1, 1e-12);
    model.iTagesschritt = 2;
    v.VerdunstFaktorStuendlich();
    EXPECT_NEAR(v.getAktuelleVerdunstung(), 0.2, 1e-12);

    CTemperatur t(&model, UxString("T1"));
    t.iTyp2 = 2;
    t.CObjektMitZeitreihe::Neu(&model);
    t.Zuordnen();
    model.iTagesschritt = 2;
    t.TempFaktorStuendlich();
    // Temperature uses the series value as it stands, 1.3 at step 2, where evaporation took the
    // difference of 0.2.
    EXPECT_DOUBLE_EQ(t.getAktuelleTemperatur(), 1.3);
    delete z;
}

TEST_F(RainSeries, TableKindOfASeriesFollowsTheHostFamily)
{
    // The calling program is a global, so it is saved here and put back after the loop. The checks
    // are EXPECTs, which do not leave the test, so a mismatch still reaches the restoring line.
    const int host = iCallingProgramm_g;
    CZeitreihe z(&model, UxString("Z1"), 1);
    struct Fall {
        int host, tabelle, typ;
    };
    // The same table number can be answered differently by host: table 2 is kind 2 under host 1
    // but -1 under host 2.
    const Fall faelle[] = {{6, 0, 0}, {6, 1, 1}, {6, 3, 3}, {1, 2, 2}, {2, 1, 1}, {2, 2, -1}, {4, 3, -1}, {8, 0, 0}};
    for (const Fall& f : faelle) {
        iCallingProgramm_g = f.host;
        EXPECT_EQ(z.GetTabellenTyp(f.tabelle), f.typ) << f.host << " " << f.tabelle;
    }
    iCallingProgramm_g = host;
}

TEST_F(RainClimate, IconsOfGaugeTemperatureAndEvaporation)
{
    CRegenMD r(&model, UxString("RS1"));
    CTemperatur t(&model, UxString("T1"));
    CVerdunstung v(&model, UxString("V1"));
    // The icon ids are written as plain numbers, so renumbering an icon shows up here.
    EXPECT_EQ(r.GetIcon(), 9326u);
    EXPECT_EQ(t.GetIcon(), 9610u);
    EXPECT_EQ(v.GetIcon(), 9340u);
}

// Series, climate objects and patterns join the model's list of their kind when made with the
// model, leave it with the model's lists and when deleted, and join it again once.
TEST_F(RainClimate, EachKindKeepsTheListOfItsKind)
{
    struct Fall {
        const char* art;
        // A factory and not a finished object, because the object must be created inside the loop,
        // after the list has been counted.
        std::function<CObjekt*()> neu;
        // A pointer to member lets one loop body reach a different list of the model for each row.
        CObjektListe* CTarveloObjekt::*liste;
    };
    const Fall faelle[] = {
        {"series", [&] { return new CZeitreihe(&model, UxString("Z"), 0); }, &CTarveloObjekt::ZeitreihenListe},
        {"temperature", [&] { return new CTemperatur(&model, UxString("T")); }, &CTarveloObjekt::TemperaturListe},
        {"evaporation", [&] { return new CVerdunstung(&model, UxString("V")); }, &CTarveloObjekt::VerdunstungListe},
        {"daily", [&] { return new CTagesgang(&model, UxString("TG")); }, &CTarveloObjekt::TagesgangListe},
        {"weekly", [&] { return new CWochengang(&model, UxString("WG")); }, &CTarveloObjekt::WochengangListe},
        {"yearly", [&] { return new CJahresgang(&model, UxString("JG")); }, &CTarveloObjekt::JahresgangListe},
        {"pattern", [&] { return new CGanglinie(&model, UxString("G"), 0, 1); }, &CTarveloObjekt::GanglinieListe},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        CObjektListe* liste = model.*f.liste;
        ASSERT_NE(liste, nullptr);
        const int vorher = liste->GetCount();
        CObjekt* o = f.neu();
        EXPECT_TRUE(liste->Contains(o));
        // Takes the object off the list without destroying it; the same pointer is used again
        // below.
        o->LoescheAusListe();
        EXPECT_FALSE(liste->Contains(o));
        EXPECT_EQ(liste->GetCount(), vorher);
        o->EinfuegeInListe(&model);
        EXPECT_TRUE(liste->Contains(o));
        // Exactly one more than before: joining again must not enter the object twice.
        EXPECT_EQ(liste->GetCount(), vorher + 1);
        // Deleting while the object is listed must also remove its entry, or the list would keep a
        // dangling pointer.
        delete o;
        EXPECT_EQ(liste->GetCount(), vorher);
    }
}

// Every class draws and lists with bitmaps of its own: the same ones at every call, a single
// one apart from the group one, and none shared with another class or the map-object base.
TEST_F(RainClimate, EachClassAnswersItsOwnBitmaps)
{
    CKoorObjekt ort;
    CTemperatur t(&model, UxString("T1"));
    CVerdunstung v(&model, UxString("V1"));
    CKennlinie k(UxString("K1"), KL_VOLUMEN);
    CRegenMD r(&model, UxString("RS1"));
    CAbflussZeitreihe z(&model, UxString("Q1"));
    struct Fall {
        const char* klasse;
        CDib* einzel;
        CDib* gruppe;
        // The result of a second call for the single bitmap, compared with the first to catch a
        // bitmap created anew each time.
        CDib* wieder;
    };
    const Fall faelle[] = {
        {"Temperatur", t.GetBitmapEinzel(), t.GetBitmapGruppe(), t.GetBitmapEinzel()},
        {"Verdunstung", v.GetBitmapEinzel(), v.GetBitmapGruppe(), v.GetBitmapEinzel()},
        {"Kennlinie", k.GetBitmapEinzel(), k.GetBitmapGruppe(), k.GetBitmapEinzel()},
        {"Regenschreiber", r.GetBitmap(), nullptr, r.GetBitmap()},
        {"Zuflusszeitreihe", z.GetBitmap(), nullptr, z.GetBitmap()},
    };
    // Starts with the two bitmaps of the map-object base. insert().second is false for a pointer
    // already in the set, so any sharing between classes, or between single and group, fails
    // below.
    std::set<CDib*> gesehen{ort.GetBitmapEinzel(), ort.GetBitmapGruppe()};
    for (const Fall& f : faelle) {
        ASSERT_NE(f.einzel, nullptr) << f.klasse;
        EXPECT_EQ(f.einzel, f.wieder) << f.klasse;
        EXPECT_TRUE(gesehen.insert(f.einzel).second) << f.klasse;
        // The gauge and the inflow series are asked for one bitmap only, so their rows have no
        // group entry.
        if (f.gruppe) {
            EXPECT_TRUE(gesehen.insert(f.gruppe).second) << f.klasse;
        }
    }
    EXPECT_EQ(k.GetIcon(), 9318u);
    EXPECT_EQ(z.GetIcon(), 9609u);
}

// A cell typed into the data table of a station or an evaporation object: names, numbers as
// "%lf" and "%d" read them (1 taken, 0 no number, -1 empty), and the link of the object's type.
TEST_F(RainClimate, DataTableCellsAreTakenByColumn)
{
    // The pattern G1 and the series Z1 must exist before the rows that enter their names, since
    // those cells are resolved to objects.
    auto* g = Muster(1.0, 1.0);
    auto* reihe = new CZeitreihe(&model, UxString("Z1"), 6);
    CTemperatur t(&model, UxString("T1"));
    CVerdunstung v(&model, UxString("V1"));
    struct Fall {
        CObjekt* o;
        int spalte;
        const char* text;
        int ergebnis;
    };
    // The rows run in order on the same two objects. The type cell comes before the link cell,
    // because the type decides whether the text names a series or a pattern. The refused "warm"
    // and the empty cell come after 8.5 and must leave it in place.
    const Fall faelle[] = {
        {&t, 0, "Station Nord", 1}, {&t, 1, "8.5", 1},  {&t, 1, "warm", 0}, {&t, 1, "", -1},
        {&t, 2, "2", 1},            {&t, 3, "Z1", 1},   {&t, 4, "x", 0},     {&v, 0, "Verd Nord", 1},
        {&v, 1, "700", 1},          {&v, 2, "2", 0},    {&v, 3, "1", 1},     {&v, 4, "G1", 1},
        {&v, 5, "x", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.o->SetTabellenText(UxString(f.text), 0, f.spalte), f.ergebnis) << f.spalte << " " << f.text;
    EXPECT_EQ(t.getName(), UxString("Station Nord"));
    EXPECT_DOUBLE_EQ(t.fMittlTemp, 8.5);
    EXPECT_EQ(t.iTyp2, 2);
    EXPECT_EQ(t.getNameZeitreihe(), UxString("Z1"));
    EXPECT_EQ(t.pZeitreihe, reihe);
    EXPECT_EQ(v.getName(), UxString("Verd Nord"));
    EXPECT_DOUBLE_EQ(v.getJahresVerdunstung(), 700.0);
    EXPECT_EQ(v.iVerdTyp, 1);
    EXPECT_EQ(v.getNameGang(), UxString("G1"));
    EXPECT_EQ(v.getGang(), g);
    // The second argument is the table. Column 1 took a number in table 0 above, but in table 1 it
    // is refused.
    EXPECT_EQ(t.SetTabellenText(UxString("9"), 1, 1), 0) << "only the data table takes cells";
    delete reihe;
}

// The gauge's three tables keep their kinds; the rain sum takes the model's water-balance unit.
TEST_F(RainClimate, GaugeTablesAndTheRainSumUnit)
{
    const int host = iCallingProgramm_g;
    // Sets up the class-wide table descriptions that are read through pListenInfo further down.
    CRegenMD::InitTabellen();
    CRegenMD r(&model, UxString("RS1"));
    struct Fall {
        int host, tabelle, typ;
    };
    // Unlike a time series, the gauge keeps table 2 under host 2. Table 3 is -1 there, and a table
    // number of -1 stays -1.
    const Fall faelle[] = {{6, 0, 0}, {6, 2, 2}, {6, 3, 3}, {2, 1, 1}, {2, 2, 2}, {2, 3, -1}, {4, 2, 2}, {8, -1, -1}};
    for (const Fall& f : faelle) {
        iCallingProgramm_g = f.host;
        EXPECT_EQ(r.GetTabellenTyp(f.tabelle), f.typ) << f.host << " " << f.tabelle;
    }
    iCallingProgramm_g = host;
    CTabellenInfo* bilanz = CRegenMD::pListenInfo->GetTabellenInfo(1);
    ASSERT_NE(bilanz, nullptr);
    for (const auto& [jahr, einheit] : {std::pair{1, 1775u}, std::pair{0, 1774u}}) {
        model.iWBZeitraum = jahr;
        // Rewrites the unit in the shared table description, so the pointer fetched before the
        // loop sees the change: 1775 with iWBZeitraum at 1, then 1774 with it at 0.
        r.InitAnzeige(1, &model);
        EXPECT_EQ(bilanz->Feld(2).nEinheitID, einheit) << jahr;
    }
}

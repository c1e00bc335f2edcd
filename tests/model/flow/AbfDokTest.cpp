// Documentation point: passing water on, events, exceedance volumes, checks and records.
#include "FlowTestElemente.h"
#include "FlowTestSupport.h"

#include "base/UxCSV.h"
#include "base/UxTime.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Trockenwetter.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/rain/Wellendatei.h"
#include "model/results/AbflussBilanz.h"

namespace {

// One documentation point that flows into one test element, over the year 2000 in steps of 300 s.
// The expected volumes below are flow times these 300 s.
class FlowAbfDok : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        model.iZeitschrittSek = 300;
        model.iZeitschrittMin = 5;
        model.cBeginn = UxDateTime(UxDate(1, 1, 2000));
        model.cEnde = UxDateTime(UxDate(31, 12, 2000));
        ziel = new CTestElement(&model, "Ziel");
        dok = new CAbfDok(&model, UxString("Dok"));
        dok->setNameZiel(UxString("Ziel"));
        // Turns the name set just before into the link to `ziel`, which therefore has to exist
        // already.
        dok->Zuordnen();
        dok->dtAusgabeBeginn = UxDateTime(UxDate(1, 1, 2000));
        dok->dtAusgabeEnde = UxDateTime(UxDate(31, 12, 2000));
        dok->InitSimulation();
    }
    // The point runs before its target, so the target's sum already includes the flow of the same
    // step.
    void Schritt(double q)
    {
        dok->setQzu(q);
        dok->Abfluss();
        ziel->Abfluss();
    }
    CTarveloObjekt model;
    CTestElement* ziel = nullptr;
    CAbfDok* dok = nullptr;
};

TEST_F(FlowAbfDok, ExceedanceVolumesAboveTheSpecificDischarges)
{
    dok->setFlaecheRekursiv(2.0);
    Schritt(0.01); // 5 l/(s·ha)
    // The first specific discharge is 0.1 l/(s·ha) by default: (5.0 - 0.1) * 300 s * 2 ha * 0.001
    // = 2.94 m³.
    EXPECT_NEAR(dok->getAnteil(0), 2.94, 1e-12);
    EXPECT_NEAR(dok->getAnteil(4), (5.0 - 2.5) * 300 * 2 * 0.001, 1e-12);
    // From index 5 on the flow exceeds nothing. The volumes must be exactly zero, not the negative
    // difference.
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(dok->getAnteil(i), 0.0) << i;
    EXPECT_NEAR(ziel->getSumZulauf(), 3.0, 1e-12);

    // No area upstream: nothing is counted.
    dok->setFlaecheRekursiv(0.0);
    // Without an area there is no specific discharge to compute. The volume counted so far stays
    // at 2.94, but the step's 3 m³ still count as outflow, which matters for the shares below.
    Schritt(0.01);
    EXPECT_NEAR(dok->getAnteil(0), 2.94, 1e-12);

    // Shares of the outflow after the run.
    dok->SimEnde();
    // Two steps of 0.01 m³/s over 300 s make 6 m³ of outflow, so SimEnde() turns the 2.94 m³ into
    // 49 percent.
    EXPECT_NEAR(dok->getAnteil(0), 2.94 / 6.0 * 100.0, 1e-9);
}

// The shares are taken of the total outflow, which is zero when no step was run. The result must
// then be zero and not the outcome of a division by zero.
TEST_F(FlowAbfDok, NoOutflowGivesNoShares)
{
    dok->setFlaecheRekursiv(2.0);
    dok->SimEnde();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dok->getAnteil(i), 0.0);
}

TEST_F(FlowAbfDok, EventEndsAtExactlyOnePercent)
{
    CAbflussBilanz* bilanz = dok->GetAbflussBilanz();
    ASSERT_NE(bilanz, nullptr);
    // This flow opens the event. The limit in the steps below is 0.01, one percent of this 1.0.
    Schritt(1.0);
    EXPECT_EQ(bilanz->getEinstauStatus(), 1u);
    Schritt(0.0100001);
    EXPECT_EQ(bilanz->getEinstauStatus(), 1u) << "above 1 % the event runs on";
    Schritt(0.01);
    EXPECT_EQ(bilanz->getEinstauStatus(), 0u) << "exactly 1 % ends it";
    // The three steps belong to a single event, so the count is one and not one for each step.
    EXPECT_EQ(bilanz->getAnzahlEinstau(), 1u);
}

TEST_F(FlowAbfDok, DryWeatherFlowJoinsAndTravelsAsComponents)
{
    // Collects the two components apart from the total flow, so the test can see what the point
    // hands on through each setter.
    struct Empfaenger : CTestElement {
        using CTestElement::CTestElement;
        void setQzuTW(const double& q) override { tw += q; }
        void setQzuFMD(const double& q) override { fmd += q; }
        double tw = 0.0, fmd = 0.0;
    };
    auto* empf = new Empfaenger(&model, "Empf");
    dok->setNameZiel(UxString("Empf"));
    dok->Zuordnen();
    dok->setQzuTW0(0.003);
    dok->setQzuFMD0(0.001);
    dok->setQzuTW(0.002);
    Schritt(0.01);
    // Schritt() does not run `empf`, so its inflow is read just as the point left it. The total is
    // 0.01 + 0.003: the flow given by setQzuTW0 is added, while the 0.002 given by setQzuTW and
    // the 0.001 given by setQzuFMD0 do not raise it.
    EXPECT_NEAR(empf->getQzu(), 0.013, 1e-15);
    // The dry weather component joins both sources: 0.003 + 0.002.
    EXPECT_NEAR(empf->tw, 0.005, 1e-15);
    EXPECT_NEAR(empf->fmd, 0.001, 1e-15);
    EXPECT_NEAR(dok->getSumAblauf(), 0.013 * 300, 1e-12);

    // Without a target the step passes nothing on and does not fail.
    dok->setNameZiel(UxString("fehlt"));
    dok->Zuordnen();
    Schritt(0.01);
    // The sum grows by 0.01 * 300 only, from 3.9 to 6.9. The dry weather flow set before the first
    // step is used up there and must not count again, and the outflow is summed even though no
    // element receives it.
    EXPECT_NEAR(dok->getSumAblauf(), 0.023 * 300, 1e-12);
}

// CheckData() returns 1 when the data can be used and throws a CFehler otherwise. A FAIL() after
// the call catches the case that nothing was thrown.
TEST_F(FlowAbfDok, ChecksOfOutputWindowAndWaveFile)
{
    dok->cAusgabeDatei = UxFilename(Datei("dok.csv").c_str());
    try {
        EXPECT_EQ(dok->CheckData(0), 1);
    } catch (CFehler& f) {
        FAIL() << f.getText().c_str();
    }
    // 5001: the window is moved into the period on Yes.
    dok->dtAusgabeBeginn = UxDateTime(UxDate(1, 6, 1999));
    ui.QueueMessageBoxAnswer(IDYES);
    EXPECT_EQ(dok->CheckData(0), 1);
    EXPECT_EQ(dok->dtAusgabeBeginn.GetDate(), UxDate(1, 1, 2000));
    // 5000: more than a year is a warning.
    model.cEnde = UxDateTime(UxDate(31, 12, 2001));
    dok->dtAusgabeEnde = UxDateTime(UxDate(2, 1, 2001));
    try {
        dok->CheckData(0);
        FAIL();
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), static_cast<UINT>(FEHLER_WARNUNG));
    }
    // Back below a year, so that the warning about the length does not get in the way of the wave
    // file checks.
    dok->dtAusgabeEnde = UxDateTime(UxDate(31, 12, 2000));
    // 5002 and 5003 only with the wave-file output switched on.
    dok->bWellenAusgabe = 1;
    try {
        dok->CheckData(0);
        FAIL();
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("keine Wellendatei"), std::string::npos) << f.getText().c_str();
    }
    new CWellendatei(&model, UxString("W"));
    dok->sWellendatei = "w";
    dok->Zuordnen();
    EXPECT_EQ(dok->getWellendatei(), nullptr) << "names compare exactly";
    dok->sWellendatei = "W";
    dok->Zuordnen();
    ASSERT_NE(dok->getWellendatei(), nullptr);
    try {
        dok->CheckData(0);
        FAIL();
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("kein Schachtname"), std::string::npos) << f.getText().c_str();
    }
    dok->sSchacht = "S1";
    EXPECT_EQ(dok->CheckData(0), 1);
    dok->bWellenAusgabe = 0;
    dok->sSchacht.Empty();
    EXPECT_EQ(dok->CheckData(0), 1) << "no wave output: no shaft name needed";
    // The wave-file output format asks for file and shaft as the switch does.
    dok->iAusgabeFormat = CAbfDok::AUSGABE_WELLENDATEI;
    try {
        dok->CheckData(0);
        FAIL();
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("kein Schachtname"), std::string::npos) << f.getText().c_str();
    }
    // Now the wave file cannot be found and the shaft name is still empty. The message names the
    // file, so the file is checked before the shaft.
    dok->sWellendatei = "X";
    dok->Zuordnen();
    try {
        dok->CheckData(0);
        FAIL();
    } catch (CFehler& f) {
        EXPECT_NE(std::string(f.getText()).find("keine Wellendatei"), std::string::npos) << f.getText().c_str();
    }
}

// The period a point's window is read against is the settings', not the run's clock, which
// a model only sets when it is completed: a file still being read, or settings edited since,
// leave the clock behind.
TEST_F(FlowAbfDok, OutputWindowFollowsTheSettingsPeriod)
{
    auto* allgemein = new CAllgemein(&model, UxString("Allgemeines"));
    allgemein->datBeginn = UxDate(1, 1, 1990);
    allgemein->datEnde = UxDate(31, 12, 1995);
    model.pAllgemein = allgemein;
    // Makes sure the two periods really differ; if they were equal, the dates below could not show
    // which one was used.
    ASSERT_EQ(model.cBeginn.GetDate(), UxDate(1, 1, 2000)) << "the clock still holds another period";

    const std::string datei = Datei("z.csv");
    Schreibe(datei, "P 1;Ziel;\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    CAbfDok z(&model, in, 1, 3.761);
    EXPECT_EQ(z.dtAusgabeBeginn.GetDate(), UxDate(1, 1, 1990));
    EXPECT_EQ(z.dtAusgabeBeginn.GetTime(), UxTime(0, 0, 0, 0));
    EXPECT_EQ(z.dtAusgabeEnde.GetDate(), UxDate(31, 12, 1995));
    // The last step of five minutes on the final day starts at 23:55, so the window covers that
    // whole day.
    EXPECT_EQ(z.dtAusgabeEnde.GetTime(), UxTime(23, 55, 0, 0));

    // A window inside the settings' period is not questioned; one outside it is moved there.
    z.cAusgabeDatei = UxFilename(Datei("p1.csv").c_str());
    z.dtAusgabeBeginn = UxDateTime(UxDate(1, 3, 1991));
    z.dtAusgabeEnde = UxDateTime(UxDate(30, 9, 1991));
    z.Zuordnen();
    // Forgets earlier calls, so the empty list below speaks for this one check only.
    ui.ClearCalls();
    EXPECT_EQ(z.CheckData(0), 1);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    z.dtAusgabeBeginn = UxDateTime(UxDate(1, 3, 1989));
    ui.QueueMessageBoxAnswer(IDYES);
    // The moved window spans years: the warning about its size follows.
    EXPECT_THROW(z.CheckData(0), CFehler);
    // The queued answer was used, which shows that the question came before the exception.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(z.dtAusgabeBeginn.GetDate(), UxDate(1, 1, 1990));
    // Both ends are moved, although the old end in 1991 already lay inside the period.
    EXPECT_EQ(z.dtAusgabeEnde.GetDate(), UxDate(31, 12, 1995));
}

// The run gives every point with a wave file a column; the point fills it whatever the
// table's switch says, so that no column stays at zero.
TEST_F(FlowAbfDok, WaveFileColumnGetsTheFlowOfEveryStep)
{
    auto* w = new CWellendatei(&model, UxString("W"));
    dok->sWellendatei = "W";
    dok->sSchacht = "S1";
    dok->Zuordnen();
    for (int schalter : {1, 0}) {
        SCOPED_TRACE(schalter);
        dok->bWellenAusgabe = schalter;
        // The order matters: the point gets its column, then the wave file sets up its fields, and
        // only then does the step write into them. All three are repeated for each value of the
        // switch.
        dok->InkrementWellendatei();
        w->InitFelder();
        Schritt(0.0125);
        // The column is asked of the point, not assumed. The flow is not zero, so a column that
        // was never filled would fail here.
        EXPECT_DOUBLE_EQ(w->getWert(dok->getWellenSpalte()), 0.0125);
    }
}

TEST_F(FlowAbfDok, ArchiveVersionGatesAndCsvWindow)
{
    dok->bWellenAusgabe = 1;
    dok->sWellendatei = "W";
    dok->sSchacht = "S";
    // Differs from the default of 0.1, so a value lost on the way through the archive can be
    // noticed.
    dok->setStuetz(0, 7.0);
    dok->dtAusgabeBeginn = UxDateTime(UxDate(2, 3, 2000));
    dok->dtAusgabeBeginn.SetTime(UxTime(6, 30, 0, 0));
    {
        const auto bytes = Archiviere(*dok, 3.761);
        CAbfDok r;
        LiesArchiv(r, bytes, 3.761);
        EXPECT_EQ(r.sSchacht, "S");
        EXPECT_EQ(r.bWellenAusgabe, 1);
        EXPECT_DOUBLE_EQ(r.getStuetz(0), 7.0);
        EXPECT_EQ(r.dtAusgabeBeginn.GetDate(), UxDate(2, 3, 2000));
    }
    // At these versions the archive does not carry the wave file settings or the specific
    // discharges, so the reader keeps its defaults. Writer and reader get the same version because
    // it decides which fields are in the archive.
    for (double v : {3.32, 3.329}) {
        SCOPED_TRACE(v);
        const auto bytes = Archiviere(*dok, v);
        CAbfDok r;
        LiesArchiv(r, bytes, v);
        EXPECT_EQ(r.bWellenAusgabe, 0);
        EXPECT_EQ(r.sWellendatei, "");
        EXPECT_DOUBLE_EQ(r.getStuetz(0), 0.1);
    }

    const std::string datei = Datei("dok.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        // The switch is static and adds a header line before the record, which is why the reader
        // below calls nextline() twice.
        CAbfDok::bAusgabeKopf = 1;
        dok->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    // The end shows 00:00 because SetUp() gives a date without a time.
    EXPECT_NE(text.find(";02.03.2000;06:30;31.12.2000;00:00;"), std::string::npos) << text;
    CTarveloObjekt anderes;
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    in.nextline();
    // The record begins with its keyword, which has to be taken off before the constructor reads
    // the rest. The records in the other form, read with 1 as the third argument, start with the
    // name at once.
    UxString typ;
    in >> typ;
    CAbfDok r(&anderes, in, 0, 3.761);
    EXPECT_EQ(r.dtAusgabeBeginn.GetDate(), UxDate(2, 3, 2000));
    EXPECT_EQ(r.dtAusgabeBeginn.GetTime(), UxTime(6, 30, 0, 0));
    EXPECT_EQ(r.dtAusgabeEnde.GetDate(), UxDate(31, 12, 2000));
}

TEST_F(FlowAbfDok, ZuzerAndDatabaseRecords)
{
    const std::string datei = Datei("z.csv");
    Schreibe(datei, "Schacht 12;Ziel;\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    CAbfDok z(&model, in, 1, 3.761);
    EXPECT_EQ(z.getName(), "Schacht 12");
    // The output file is named after the point, with the blank replaced by an underscore.
    EXPECT_EQ(UxString(z.cAusgabeDatei), "Schacht_12.csv");
    EXPECT_EQ(z.dtAusgabeEnde.GetTime(), UxTime(23, 55, 0, 0));

    ASSERT_NE(CAbfDok::pDBFeldListe, nullptr);
    dok->sSchacht = "S9";
    dok->bWellenAusgabe = 1;
    dok->fAusgabeSchwelle = 0.25;
    const auto felder = DBFelder<CAbfDok>();
    const int ende = dok->SchreibeDBFelder(felder.get(), 0);
    CAbfDok r;
    // Both calls start at 0 and must end at the same position. A field written but not read, or
    // the other way round, would shift whatever follows it in the record.
    EXPECT_EQ(r.LeseDBFelder(felder.get(), 0), ende);
    EXPECT_EQ(r.sSchacht, "S9");
    EXPECT_EQ(r.bWellenAusgabe, 1);
    EXPECT_DOUBLE_EQ(r.fAusgabeSchwelle, 0.25);
    EXPECT_EQ(r.sWellendatei, "") << "no wave-file format, no wave file in the record";

    // With the wave-file format the record's output file is the wave file.
    dok->cAusgabeDatei = UxFilename("dok.csv");
    dok->iAusgabeFormat = CAbfDok::AUSGABE_WELLENDATEI;
    dok->sWellendatei = "W7";
    // A list of its own, so that no value of the first record can pass for one written here.
    const auto felder3 = DBFelder<CAbfDok>();
    dok->SchreibeDBFelder(felder3.get(), 0);
    EXPECT_EQ(UxString(dok->cAusgabeDatei), "dok.csv") << "writing changes nothing in the element";
    CAbfDok r3;
    r3.LeseDBFelder(felder3.get(), 0);
    EXPECT_EQ(r3.iAusgabeFormat, CAbfDok::AUSGABE_WELLENDATEI);
    // The name travels in the field of the output file, and the format read with it tells the
    // reader to take it as the wave file.
    EXPECT_EQ(r3.sWellendatei, "W7");
}

} // namespace

namespace {

// Only an empty model: the table cells are tested on a point that has no target and has not been
// run.
class FlowAbfDokTabellen : public FlowKnotenTest {
protected:
    CTarveloObjekt model;
};

TEST_F(FlowAbfDokTabellen, CellsByHostAndEdits)
{
    CAbfDok dok(&model, UxString("Dok"));
    dok.setStuetz(2, 0.75);
    // The cells depend on this global number, so it is set before each group of calls it is meant
    // to govern.
    iCallingProgramm_g = 6;
    EXPECT_EQ(dok.GetTabellenText(0, 0), "") << "the main program shows no cells";

    iCallingProgramm_g = 2;
    EXPECT_EQ(dok.GetTabellenTyp(4), 6);
    EXPECT_EQ(dok.GetEinzelAnzeige(4), 1);
    EXPECT_EQ(dok.GetTabellenTyp(5), 7);
    // The value set at index 2 appears in cell 5 of table 5, padded to seven characters with two
    // decimals.
    EXPECT_EQ(dok.GetTabellenText(5, 5), "   0.75");
    EXPECT_EQ(dok.GetTabellenText(5, 6), "   0.00");
    EXPECT_EQ(dok.GetTabellenText(0, 11), "Unbekannt") << "no load columns with host 2";

    iCallingProgramm_g = 4;
    // Input is matched without regard to case: "gln" is stored as format 2 and shown as "GLN".
    EXPECT_EQ(dok.SetTabellenText(UxString("gln"), 0, 6), 1);
    EXPECT_EQ(dok.iAusgabeFormat, 2);
    EXPECT_EQ(dok.GetTabellenText(0, 6), "GLN");
    EXPECT_EQ(dok.SetTabellenText(UxString("M³/S"), 0, 7), 1);
    EXPECT_EQ(dok.iAusgabeEinheit, 1);
    // The return value of 1 does not mean that the value changed: text that is no number is
    // accepted as an edit, but the threshold keeps its default of -0.001.
    EXPECT_EQ(dok.SetTabellenText(UxString("x"), 0, 10), 1);
    EXPECT_DOUBLE_EQ(dok.fAusgabeSchwelle, -0.001) << "no number: unchanged";
    EXPECT_EQ(dok.SetTabellenText(UxString("03.04.2001 12:15"), 1, 3), 1);
    EXPECT_EQ(dok.GetTabellenText(1, 3), "03.04.2001 12:15");
    EXPECT_EQ(dok.SetTabellenText(UxString("W2"), 1, 2), 1);
    EXPECT_EQ(dok.sWellendatei, "W2");
    // Table 2 takes no input in this cell, which the return value of 0 reports.
    EXPECT_EQ(dok.SetTabellenText(UxString("1"), 2, 0), 0);
    EXPECT_EQ(dok.GetTabellenText(3, 3), "n. b.") << "no results yet";
}

} // namespace

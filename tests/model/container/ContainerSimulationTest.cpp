// The long-time simulation driver: clock, changes of hour, day, month and year, online
// messages, clean-up after failures.
#include "ContainerSimulationHilfen.h"

#include "model/flow/AbfDok.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "platform/Wnd.h"
#include "tests/common/LaufDateiBedingungen.h"
#include "tests/common/SchreibBedingungen.h"

#include <functional>

using sim_test::ContainerSimulation;
using sim_test::CProbe;
using sim_test::CProbeSatz;

namespace {

// A case passes when its minutes divide the 1440 of a day without remainder: 90 gives 16 steps and
// is taken, while 7 gives 205 steps that cover 1435 minutes, leaves 5 over and is refused.
struct SchrittFall {
    int minuten;
    unsigned proTag;
    bool passt;
};

} // namespace

TEST(ContainerSimulationTakt, StepsPerDayAndWhichStepsARunTakes)
{
    // Zero is the odd case: AnzahlIntervalle falls back to 288, the count of a five-minute step,
    // yet ZeitschrittPasst refuses it. The two methods have to be checked apart, as a usable count
    // does not mean an accepted step.
    const SchrittFall faelle[] = {
        {5, 288, true}, {0, 288, false}, {7, 205, false}, {60, 24, true}, {1440, 1, true}, {90, 16, true},
        {-5, 0, false},
    };
    for (const SchrittFall& f : faelle) {
        CTarveloObjekt model;
        model.iZeitschrittMin = f.minuten;
        model.AnzahlIntervalle();
        // For the negative step the 0 in the table is a filler that is not compared; the refusal
        // by ZeitschrittPasst is what counts there.
        if (f.minuten >= 0) {
            EXPECT_EQ(static_cast<unsigned>(model.iSchritteProTag), f.proTag) << f.minuten;
        }
        EXPECT_EQ(CTarveloObjekt::ZeitschrittPasst(f.minuten), f.passt) << f.minuten;
    }
}

TEST_F(ContainerSimulation, TwoDaysOfFiveMinutes)
{
    Zeitraum(UxDate(1, 1, 1971), UxDate(2, 1, 1971));
    auto* probe = new CProbe(model.get(), "P");
    auto* dok1 = new CAbfDok(model.get(), UxString("D1"));
    auto* dok2 = new CAbfDok(model.get(), UxString("D2"));
    probe->qab = 0.25;
    // The chain is linked by name, probe to D1 to D2, so both points should report the probe's
    // outflow.
    probe->setNameZiel(dok1->getName());
    dok1->setNameZiel(dok2->getName());
    platform::CFakeWnd fenster;
    std::vector<CTarveloObjekt::SOnlineWert> online;
    // The message carries the address of the record in wParam. The record is copied while the
    // message is handled, so the list does not depend on how long the sender keeps it.
    fenster.onMessage = [&](const platform::CFakeWnd::Message& m) {
        if (m.message == WM_USER + 111)
            online.push_back(*reinterpret_cast<const CTarveloObjekt::SOnlineWert*>(m.wParam));
    };
    model->SetNotifyWnd(&fenster);
    model->bOnline = 1;

    // After the set-up the clock already stands on the first step, with the previous time one step
    // back across midnight: 0000 and 2355.
    ASSERT_EQ(model->InitSimulation(), 1);
    EXPECT_EQ(sim_test::Tag(model->datAktuell), "01.01.1971");
    EXPECT_EQ(sim_test::Hhmm(model->zeitAktuell), "0000");
    EXPECT_EQ(sim_test::Hhmm(model->zeitVorher), "2355");
    EXPECT_EQ(model->iSchritteProTag, 288);
    EXPECT_EQ(model->iAnzTage, 2);
    EXPECT_EQ(model->GetAnzahlZeitschritte(), 576);
    EXPECT_EQ(model->iAnzahlZeitschritteGesamt, 576);
    EXPECT_EQ(model->iAnzahlAbfDok, 2);
    EXPECT_EQ(model->iZeitschrittSek, 300);
    // The period is short: the host's online display stays on.
    EXPECT_EQ(model->bOnline, 1);
    // One call of Sim runs one whole day, so a period of two days takes two calls before SimEnde
    // closes the run.
    model->Sim();
    model->Sim();
    model->SimEnde();

    ASSERT_EQ(probe->schritte.size(), 576u);
    struct Erwartet {
        std::size_t i;
        const char* datum;
        const char* zeit;
        const char* vorher;
        int nr;
    };
    // The rows sit on the edges: start, second step, first full hour, and both sides of midnight.
    // At index 288 the number within the day falls back to 0, while the running number goes on to
    // 288.
    const Erwartet erwartet[] = {
        {0, "01.01.1971", "0000", "2355", 0},   {1, "01.01.1971", "0005", "0000", 1},
        {12, "01.01.1971", "0100", "0055", 12}, {287, "01.01.1971", "2355", "2350", 287},
        {288, "02.01.1971", "0000", "2355", 0}, {575, "02.01.1971", "2355", "2350", 287},
    };
    for (const Erwartet& e : erwartet) {
        const CProbe::Schritt& s = probe->schritte[e.i];
        EXPECT_EQ(s.datum, e.datum) << e.i;
        EXPECT_EQ(s.zeit, e.zeit) << e.i;
        EXPECT_EQ(s.vorher, e.vorher) << e.i;
        EXPECT_EQ(s.nr, e.nr) << e.i;
        EXPECT_EQ(s.laufend, static_cast<int>(e.i)) << e.i;
    }
    // The clock is moved on after the last step too, so it ends one day past the period.
    EXPECT_EQ(sim_test::Tag(model->datAktuell), "03.01.1971");
    EXPECT_EQ(sim_test::Tag(model->datVorher), "02.01.1971");

    // One online record per documentation point and step, each list numbered from 0, the
    // value in l/s of what reached the point in that step.
    ASSERT_EQ(online.size(), 2u * 576u);
    // With two points the records alternate: k = 5 is point 1 (5 % 2) in step 2 (5 / 2).
    for (std::size_t k = 0; k < online.size(); ++k) {
        EXPECT_EQ(online[k].iIndex, static_cast<int>(k % 2));
        EXPECT_DOUBLE_EQ(online[k].fSchritt, static_cast<double>(k / 2));
    }
    // The probe's 0.25 arrives as 250, a factor of 1000, and D2 holds it in the same step as D1,
    // so passing a point costs no step.
    EXPECT_DOUBLE_EQ(online[0].fWert, 250.0);
    EXPECT_DOUBLE_EQ(online[1].fWert, 250.0);
    EXPECT_EQ(fenster.MessagesOf(WM_USER + 110).size(), 1u);

    std::vector<WPARAM> status;
    // Other codes sent with this message are ignored; the comparison below fixes the order of
    // these three and that they come once.
    for (const auto& m : fenster.MessagesOf(WM_USER + 100))
        if (m.wParam == 6008 || m.wParam == 6009 || m.wParam == 6021)
            status.push_back(m.wParam);
    EXPECT_EQ(status, (std::vector<WPARAM>{6008, 6009, 6021}));
    EXPECT_EQ(model->bErgebnisseGueltig, 1);
}

namespace {

// An element that notes, at every step, the day pattern's factor its load pattern holds.
class CTagesgangProbe : public CAbfluss {
public:
    CTagesgangProbe(CTarveloObjekt* model, CGanglinie* g, std::vector<std::string>* log)
        : CAbfluss(model, UxString("P")), pGang(g), pLog(log)
    {
    }
    void Abfluss() override
    {
        const CTarveloObjekt* m = GetTarveloObjekt();
        char b[48];
        // The line has fixed columns that the test cuts up again: the hour stands at positions 2
        // and 3, the factor starts at position 7. Changing the format means changing the substr
        // calls with it.
        std::snprintf(b, sizeof b, "S %s %g", sim_test::Hhmm(m->zeitAktuell).c_str(), pGang->getFaktorTagesGang());
        pLog->push_back(b);
    }
    CGanglinie* pGang;
    // The vector belongs to the test and has to outlive the run, as Abfluss appends to it at each
    // step.
    std::vector<std::string>* pLog;
};

} // namespace

TEST_F(ContainerSimulation, HourChangesComeBeforeTheStepsOfTheNewHour)
{
    // Factor of hour h is h + 1: every step must see its own hour's factor (the mean of the
    // hours it covers for steps longer than an hour), the first step of a day included.
    double faktoren[24];
    for (int h = 0; h < 24; ++h)
        faktoren[h] = h + 1;
    struct Fall {
        int schritt;
        std::vector<std::string> anfang;
    };
    // With steps of 120 minutes the first step covers hours 0 and 1, so its factor is (1 + 2) / 2
    // = 1.5; the step at 0200 gets (3 + 4) / 2 = 3.5.
    const Fall faelle[] = {
        {5, {"T 01.01.1971 J0", "S 0000 1", "S 0005 1"}},
        {60, {"T 01.01.1971 J0", "S 0000 1", "S 0100 2"}},
        {120, {"T 01.01.1971 J0", "S 0000 1.5", "S 0200 3.5"}},
    };
    for (const Fall& f : faelle) {
        // The reset destroys the old model before the new one is built; the assignment alone would
        // have both alive for a moment. The fixture's allgemein and regen must then be set to
        // objects of the new model.
        model.reset();
        model = std::make_unique<CTarveloObjekt>();
        model->cDatei = UxFilename((dir / "modell.qxd").string().c_str());
        allgemein = new CAllgemein(model.get(), UxString("Allgemeines"));
        model->pAllgemein = allgemein;
        regen = new CRegenMD(model.get(), UxString("R1"));
        regen->cDateiname = UxFilename((dir / "RABCD_71.dat").string().c_str());
        regen->SetTypFromExtension(0);
        regen->LeseKopf();
        Zeitraum(UxDate(1, 1, 1971), UxDate(2, 1, 1971), f.schritt);
        auto* tag = new CTagesgang(model.get(), UxString("TG"), faktoren);
        auto* gang = new CGanglinie(model.get(), UxString("L"), nullptr, tag);
        std::vector<std::string> log;
        new sim_test::CProbeSatz(model.get(), "S", &log);
        new CTagesgangProbe(model.get(), gang, &log);
        Lauf();
        const int n = 1440 / f.schritt;
        // A day logs n steps and one day change, and the run adds one month line: for 60 minutes 2
        // * (24 + 1) + 1 = 51 entries.
        ASSERT_EQ(log.size(), static_cast<std::size_t>(2 * (n + 1)) + 1u) << f.schritt;
        // The month handler's line comes first; then each day opens with its day change.
        const std::vector<std::string> anfang(log.begin() + 1, log.begin() + 4);
        EXPECT_EQ(anfang, f.anfang) << f.schritt;
        // Entry 0 is the month line, entry 1 the first day change, and entries 2 to n + 1 are the
        // first day's steps, which puts the second day change at n + 2.
        EXPECT_EQ(log[static_cast<std::size_t>(n + 2)], "T 02.01.1971 J0") << f.schritt;
        for (std::size_t k = 1; k < log.size(); ++k) {
            if (log[k][0] != 'S')
                continue;
            const int stunde = std::stoi(log[k].substr(2, 2));
            // The mean of h + 1 and h + 2 is h + 1.5. This holds for a step of exactly two hours,
            // the one long step in the table; a longer one would need its own formula.
            const double erwartet = f.schritt > 60 ? stunde + 1.5 : stunde + 1.0;
            EXPECT_DOUBLE_EQ(std::stod(log[k].substr(7)), erwartet) << f.schritt << " " << log[k];
        }
    }
}

TEST_F(ContainerSimulation, ALongPeriodSwitchesTheOnlineDisplayOff)
{
    for (auto [ende, an] : {std::pair{UxDate(5, 1, 1971), 1}, std::pair{UxDate(31, 12, 1971), 0}}) {
        Zeitraum(UxDate(1, 1, 1971), ende);
        // The flag is set again for each period because InitSimulation may clear it. No day is
        // simulated: the set-up alone decides, and SimEnde closes it before the next one.
        model->bOnline = 1;
        model->InitSimulation();
        EXPECT_EQ(model->bOnline, an) << sim_test::Tag(ende);
        model->SimEnde();
    }
}

TEST_F(ContainerSimulation, DayMonthAndYearChangesInOrder)
{
    // Four days across the turn of the year give four day changes, but month lines just at the
    // start and on 1 January.
    Zeitraum(UxDate(30, 12, 1971), UxDate(2, 1, 1972));
    std::vector<std::string> log;
    new CProbeSatz(model.get(), "S", &log);
    Lauf();
    // The month handler once after the start, then at 1 January the month and year changes
    // before the day's factors; the year index counts the change.
    const std::vector<std::string> erwartet = {
        "M 30.12.1971",      "T 30.12.1971 J0", "T 31.12.1971 J0", "M 01.01.1972",
        "T 01.01.1972 J1",   "T 02.01.1972 J1",
    };
    EXPECT_EQ(log, erwartet);
    EXPECT_EQ(sim_test::Tag(model->datJahresbeginn), "01.01.1972");
}

TEST_F(ContainerSimulation, RefusedStepOpensNothing)
{
    Zeitraum(UxDate(1, 1, 1971), UxDate(2, 1, 1971), 7);
    // The output is switched on so that a step check made after the opening of the files would
    // show up as a writer or a file left behind.
    allgemein->bAusgabeQUrban = 1;
    try {
        model->InitSimulation();
        ADD_FAILURE() << "a step of 7 minutes was taken";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getText(), UxString(5023u));
    }
    EXPECT_EQ(model->pAusgabeQUrban, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir / "QUrban.uvf"));
}

TEST_F(ContainerSimulation, FailuresLeaveNoFileOpen)
{
    // A result file that cannot be created stops the set-up; the one opened before it is
    // closed again and no writer is left.
    Zeitraum(UxDate(1, 1, 1971), UxDate(2, 1, 1971));
    allgemein->bAusgabeQNatur = 1;
    allgemein->bAusgabeQUrban = 1;
    // A directory that bears the result file's name makes its creation fail; it is removed further
    // down so that a real file can take the name.
    std::filesystem::create_directories(dir / "QUrban.uvf");
    EXPECT_THROW(model->InitSimulation(), CFehler);
    for (UxCSVOutput* a : {model->pAusgabeQNatur, model->pAusgabeQHMP, model->pAusgabeQInterflow,
                           model->pAusgabeQBasis, model->pAusgabeQUrban, model->pAusgabeBF})
        EXPECT_EQ(a, nullptr);
    EXPECT_EQ(model->bErgebnisseGueltig, 0);
    std::filesystem::remove(dir / "QUrban.uvf");

    // A failure in the middle of a day: the run's files are given up, the results of the run
    // before stay as they were and nothing is left beside them, and the run's results are not valid.
    std::ofstream(dir / "QUrban.uvf") << "voriger Lauf\n";
    // The state is taken after the old result is written and before the run starts, so a leftover
    // temporary file would count as a difference as well as a changed result.
    const auto vorher = testhilfe::Stand(dir);
    auto* probe = new CProbe(model.get(), "P");
    // Step 300 lies beyond the 288 steps of the first day, so the first Sim passes and the second
    // one throws. SimEnde is not called afterwards: Sim itself has to give up the writers.
    probe->fehlerBei = 300;
    ASSERT_EQ(model->InitSimulation(), 1);
    ASSERT_NE(model->pAusgabeQUrban, nullptr);
    model->Sim();
    EXPECT_THROW(model->Sim(), CFehler);
    EXPECT_EQ(model->pAusgabeQNatur, nullptr);
    EXPECT_EQ(model->pAusgabeQUrban, nullptr);
    EXPECT_EQ(model->bErgebnisseGueltig, 0);
    EXPECT_EQ(testhilfe::Stand(dir), vorher);
}

// Every kind of file the run writes, in each host that runs, under every condition that stops
// a write.
TEST_F(ContainerSimulation, AResultFileThatCannotBeWrittenLeavesTheOldOneAndSaysWhy)
{
    Zeitraum(UxDate(1, 1, 1971), UxDate(2, 1, 1971));
    auto* probe = new CProbe(model.get(), "P");
    probe->qab = 0.25;
    UxDateTime von(UxDate(1, 1, 1971)), bis(UxDate(2, 1, 1971));
    // The end is put on 23:55, the last step of the second day, so that the output period spans
    // the whole run.
    bis.SetTime(UxTime(23, 55, 0, 0));
    model->SetzeAusgabeZeitraum(von, bis, 0, 1);
    regen->fSchwelle = 0.0;
    struct Art {
        const char* name;
        const char* datei;
        // Called with 1 before the check and with 0 after it, so that one kind of file is written
        // at a time. Both element kinds share the probe and therefore set format and name anew on
        // each call.
        std::function<void(int)> schalte;
    };
    const Art arten[] = {
        {"Gesamtabfluss", "QUrban.uvf", [&](int an) { allgemein->bAusgabeQUrban = an; }},
        {"Element CSV", "probe.csv",
         [&](int an) {
             probe->bAusgabe = an;
             probe->iAusgabeFormat = 0;
             probe->cAusgabeDatei = UxFilename("probe.csv");
         }},
        {"Element UVF", "probe.uvf",
         [&](int an) {
             probe->bAusgabe = an;
             probe->iAusgabeFormat = 1;
             probe->cAusgabeDatei = UxFilename("probe.uvf");
         }},
        {"Regenschreiber", "regen.csv",
         [&](int an) {
             regen->bAusgabe = an;
             regen->cAusgabeDatei = UxFilename("regen.csv");
         }},
    };
    for (int h : {2, 4, 8}) {
        iCallingProgramm_g = h;
        for (const Art& art : arten) {
            SCOPED_TRACE(std::string("host ") + std::to_string(h) + ", " + art.name);
            art.schalte(1);
            testhilfe::PruefeLaufDatei(dir, dir / art.datei, art.datei, [&] { Lauf(); });
            art.schalte(0);
        }
    }
}

TEST_F(ContainerSimulation, ResultResetClearsBothFlags)
{
    // Both flags are raised first; otherwise a reset that does nothing would pass.
    model->bErgebnisseGueltig = 1;
    model->bVordimensioniert = 1;
    EXPECT_EQ(model->LoescheErgebnisse(), 1);
    EXPECT_EQ(model->bErgebnisseGueltig, 0);
    EXPECT_EQ(model->bVordimensioniert, 0);
}

TEST_F(ContainerSimulation, OutputPeriodReachesElementsAndGauges)
{
    auto* e = new CProbe(model.get(), UxString("E1"));
    UxDateTime von(UxDate(3, 1, 1971)), bis(UxDate(5, 1, 1971));
    // The last two arguments reach both kinds of object under different names: the 1 as
    // bAusgabeNurIntervallEnde and bSumInter, the 6 as iAusgabeIntervall and iSumInter.
    EXPECT_EQ(model->SetzeAusgabeZeitraum(von, bis, 1, 6), 1);
    EXPECT_EQ(e->dtAusgabeBeginn.day(), 3);
    EXPECT_EQ(e->dtAusgabeEnde.day(), 5);
    EXPECT_EQ(e->bAusgabeNurIntervallEnde, 1);
    EXPECT_EQ(e->iAusgabeIntervall, 6);
    EXPECT_EQ(regen->dtAusgabeBeginn.day(), 3);
    EXPECT_EQ(regen->bSumInter, 1);
    EXPECT_EQ(regen->iSumInter, 6);
}

// Rain read through the long-time run: every file kind, with periods that start before, on
// and after the file's first day, inside a multi-year set and across a change of year. Each
// day of a run must get the rain the file holds for that day, or the gauge's check refuses
// the period before the run.
#include "ContainerSimulationHilfen.h"

#include "model/rain/Zeitreihe.h"
#include "platform/Dfs0.h"

#include <cmath>
#include <map>

using sim_test::ContainerSimulation;

namespace {

struct Tagesregen {
    int tag, monat, jahr;
    double mm;
};

// The rain of the "tage" fixtures (RTAGE_71.dat and RTAGE_72.dat, tage.md, tage.reg,
// tage.uvf, ASCTAG71.lst and ASCTAG72.lst, tage.dmp), the same in every kind: data from
// 1.1.1971 to 31.12.1972, every day not listed dry. The MD-layout files hold a record for
// every day; the others list only the values above 0. The record of 30.6.1971 at 23:30 runs
// into 1.7.1971: 0.72 mm of each day.
constexpr Tagesregen kTagesregen[] = {
    {1, 1, 1971, 1.20},  {2, 1, 1971, 0.60},   {3, 1, 1971, 2.16},  {4, 1, 1971, 0.84},  {5, 1, 1971, 2.52},
    {6, 1, 1971, 0.36},  {15, 2, 1971, 3.00},  {28, 2, 1971, 1.20}, {1, 3, 1971, 0.48},  {30, 6, 1971, 0.72},
    {1, 7, 1971, 4.32},  {2, 7, 1971, 0.24},   {15, 8, 1971, 6.00}, {31, 12, 1971, 0.96}, {1, 1, 1972, 2.40},
    {2, 1, 1972, 0.12},  {29, 2, 1972, 1.08},  {1, 7, 1972, 1.80},
};

double RegenAm(const UxDate& d)
{
    for (const Tagesregen& r : kTagesregen)
        if (UxDate(r.tag, r.monat, r.jahr) == d)
            return r.mm;
    return 0.0;
}

// The same rain as a dfs0 series of the time-series component (a stand-in for the platform's
// component): one step per five-minute value, the hour of each wet day as in the files.
class TageDfs0 : public platform::Dfs0Reihe {
public:
    TageDfs0()
    {
        struct Stunde {
            int tag, monat, jahr, stunde, minute, roh;
        };
        const Stunde stunden[] = {
            {1, 1, 1971, 8, 0, 10},   {2, 1, 1971, 9, 0, 5},     {3, 1, 1971, 10, 0, 18}, {4, 1, 1971, 11, 0, 7},
            {5, 1, 1971, 12, 0, 21},  {6, 1, 1971, 13, 0, 3},    {15, 2, 1971, 14, 0, 25}, {28, 2, 1971, 15, 0, 10},
            {1, 3, 1971, 6, 0, 4},    {30, 6, 1971, 23, 30, 12},  {1, 7, 1971, 17, 0, 30}, {2, 7, 1971, 18, 0, 2},
            {15, 8, 1971, 13, 0, 50}, {31, 12, 1971, 22, 0, 8}, {1, 1, 1972, 7, 0, 20},  {2, 1, 1972, 8, 0, 1},
            {29, 2, 1972, 9, 0, 9},   {1, 7, 1972, 10, 0, 15},
        };
        const long null = UxDate(30, 12, 1899).numberofdays();
        for (const Stunde& s : stunden)
            for (int k = 0; k < 12; ++k) {
                const int minute = s.stunde * 60 + s.minute + 5 * k;
                schritte.push_back({static_cast<double>(UxDate(s.tag, s.monat, s.jahr).numberofdays() - null) +
                                        minute / 1440.0,
                                    static_cast<float>(s.roh / 100.0)});
            }
    }
    bool Oeffnen(const std::string&) override { return true; }
    int AnzahlSchritte() const override { return static_cast<int>(schritte.size()); }
    double Zeitpunkt(int k) const override { return schritte[static_cast<std::size_t>(k - 1)].first; }
    std::string Einheit(int) const override { return "mm"; }
    float Wert(int, int k) const override { return schritte[static_cast<std::size_t>(k - 1)].second; }
    void DefiniereItem(const std::string&, const std::string&) override {}
    void NeuerSchritt(double) override {}
    void SetzeWert(int, float) override {}
    bool Speichern(const std::string&) override { return false; }

    std::vector<std::pair<double, float>> schritte;
};

std::string Text(UINT id, const std::string& p1 = {}, const std::string& p2 = {})
{
    CString t = UxString(id);
    t.Replace("%1", p1.c_str());
    t.Replace("%2", p2.c_str());
    return t.c_str();
}

std::string Meldung(const std::function<void()>& f)
{
    try {
        f();
    } catch (CFehler& e) {
        return e.getText().c_str();
    }
    return {};
}

// What stopped a run: its error's text, or a box the test did not expect.
std::string Abbruch(const std::function<void()>& f)
{
    try {
        return Meldung(f);
    } catch (std::exception& e) {
        return e.what();
    }
}

class ContainerRainRun : public ContainerSimulation {
protected:
    void TearDown() override
    {
        platform::SetzeDfs0Komponente({});
        ContainerSimulation::TearDown();
    }
    // A new model with one gauge on the given file, set up as a host does: kind from the
    // extension or set, then the header and the range of the file set.
    void Modell(const std::filesystem::path& datei, int typ)
    {
        model = std::make_unique<CTarveloObjekt>();
        model->cDatei = UxFilename((dir / "modell.qxd").string().c_str());
        allgemein = new CAllgemein(model.get(), UxString("Allgemeines"));
        model->pAllgemein = allgemein;
        regen = new CRegenMD(model.get(), UxString("R1"));
        regen->cDateiname = UxFilename(datei.string().c_str());
        regen->SetTypFromExtension(0);
        if (typ >= 0)
            regen->SetRegenDateiTyp(typ);
        regen->ErmittleAlleDateien();
    }
    // Runs the period and gives the rain the run stored for each of its days.
    std::map<long, double> Lauf()
    {
        std::map<long, double> tage;
        model->InitSimulation();
        for (int t = 0; t < model->iAnzTage; ++t) {
            const UxDate tag = model->datAktuell;
            model->Sim();
            tage[tag.numberofdays()] = regen->GetTagesRegen();
        }
        model->SimEnde();
        return tage;
    }
    // Every day of the period against the fixture's day sums, and the run's rain sum. The
    // days read wrong are told with the first few of them.
    void PruefeTage(const std::map<long, double>& tage, UxDate von, UxDate bis, const std::string& fall)
    {
        ASSERT_EQ(tage.size(), static_cast<std::size_t>(bis.numberofdays() - von.numberofdays() + 1)) << fall;
        double summe = 0.0;
        int falsch = 0;
        std::string welche;
        for (UxDate d = von; !(bis < d); d = d + 1) {
            const auto i = tage.find(d.numberofdays());
            const double gelesen = i == tage.end() ? -1.0 : i->second;
            if (std::fabs(gelesen - RegenAm(d)) > 1e-6 && ++falsch <= 4)
                welche += " " + sim_test::Tag(d) + ": " + std::to_string(gelesen) + " for " + std::to_string(RegenAm(d));
            summe += RegenAm(d);
        }
        EXPECT_EQ(falsch, 0) << fall << ":" << welche;
        EXPECT_NEAR(regen->fNsumme, summe, 1e-5) << fall;
    }
};

std::filesystem::path Fixture(const char* name)
{
    return std::filesystem::path(KALVENA_FIXTURES) / "rain" / name;
}

} // namespace

TEST_F(ContainerRainRun, EveryKindReadsTheRainOfEachDayOrItsCheckRefusesThePeriod)
{
    struct Art {
        const char* name;
        const char* datei;
        int typ; // -1: from the extension
        UINT vorher; // the check's message for a period before the data; 0: read
        UINT immer;  // the check's message for every period; 0: none
    };
    const Art arten[] = {
        {"MD set", "RTAGE_71.dat", -1, 2140, 0},
        {"LFU", "tage.md", -1, 2140, 0},
        {"block", "tage.reg", -1, 2140, 0},
        {"UVF", "tage.uvf", REGEN_UVF, 0, 0},
        {"ASCII set", "ASCTAG71.lst", REGEN_ASCII, 5101, 0},
        {"dump", "tage.dmp", REGEN_DMP, 5101, 0},
        {"dfs0", "tage.dfs0", -1, 0, 0}, // read by the component TageDfs0; the name gives the kind
        {"hourly", "stunde.hly", REGEN_HLY, 0, 5799},
        {"CSV", "tage.csv", REGEN_CSV, 0, 5799},
        {"UVF without its kind set", "tage.uvf", -1, 0, 5799},
    };
    struct Periode {
        const char* name;
        UxDate von, bis;
        bool vorher;
    };
    const Periode perioden[] = {
        {"before the first day", UxDate(28, 12, 1970), UxDate(10, 1, 1971), true},
        {"on the first day", UxDate(1, 1, 1971), UxDate(10, 1, 1971), false},
        {"after the first day", UxDate(3, 1, 1971), UxDate(5, 1, 1971), false},
        {"second half of the first year", UxDate(1, 7, 1971), UxDate(31, 12, 1971), false},
        {"from the second year's first day", UxDate(1, 1, 1972), UxDate(10, 1, 1972), false},
        {"inside the second year", UxDate(15, 2, 1972), UxDate(5, 3, 1972), false},
        {"across the change of year", UxDate(1, 7, 1971), UxDate(31, 12, 1972), false},
    };
    platform::SetzeDfs0Komponente([] { return std::unique_ptr<platform::Dfs0Reihe>(new TageDfs0()); });
    for (const Art& a : arten)
        for (const Periode& z : perioden) {
            const std::string fall = std::string(a.name) + ", " + z.name;
            Modell(Fixture(a.datei), a.typ);
            Zeitraum(z.von, z.bis);
            const std::string meldung = Meldung([&] { regen->CheckData(0); });
            const UINT erwartet = a.immer ? a.immer : z.vorher ? a.vorher : 0;
            if (erwartet) {
                EXPECT_FALSE(meldung.empty()) << fall;
                EXPECT_EQ(meldung, Text(erwartet, "R1", Fixture(a.datei).string())) << fall;
                continue;
            }
            // A period the check refuses in vain is still run: what it reads is shown too.
            EXPECT_EQ(meldung, "") << fall;
            const std::string lauf = Abbruch([&] { PruefeTage(Lauf(), z.von, z.bis, fall); });
            EXPECT_EQ(lauf, "") << fall;
        }
}

TEST_F(ContainerRainRun, AStormFileReadsFebruarysStorms)
{
    // Records on storm days only: 36 mm on the 5th and the 20th of every month of 1971.
    sim_test::SchreibeStarkregen(dir / "RABCD_71.dat");
    Modell(dir / "RABCD_71.dat", -1);
    Zeitraum(UxDate(1, 2, 1971), UxDate(28, 2, 1971));
    EXPECT_EQ(Meldung([&] { regen->CheckData(0); }), "");
    const std::map<long, double> tage = Lauf();
    ASSERT_EQ(tage.size(), 28u);
    for (const auto& [tag, mm] : tage) {
        const int t = tag - UxDate(1, 2, 1971).numberofdays() + 1;
        EXPECT_NEAR(mm, t == 5 || t == 20 ? 36.0 : 0.0, 1e-9) << t << ".2.1971";
    }
    EXPECT_NEAR(regen->fNsumme, 72.0, 1e-9);
}

TEST_F(ContainerRainRun, EveryOpenerStartsAtTheFilesFirstRecordAndWindsToThePeriod)
{
    // The period starts after the file's first day: winding forward reads up to the day
    // before it, whatever kind the file.
    struct Art {
        const char* datei;
        int typ;
    } arten[] = {{"RTAGE_71.dat", -1}, {"tage.md", -1}, {"tage.reg", -1}, {"tage.uvf", REGEN_UVF}, {"tage.dmp", REGEN_DMP}};
    for (const Art& a : arten) {
        Modell(Fixture(a.datei), a.typ);
        Zeitraum(UxDate(3, 1, 1971), UxDate(5, 1, 1971));
        PruefeTage(Lauf(), UxDate(3, 1, 1971), UxDate(5, 1, 1971), a.datei);
    }
}

TEST_F(ContainerRainRun, TheOneFileOfAKindReadsOnAcrossTheChangeOfYear)
{
    // Opened again on 1 January, a file would give the new year the first days it holds.
    struct Art {
        const char* datei;
        int typ;
    } arten[] = {{"tage.md", -1}, {"tage.reg", -1}, {"tage.uvf", REGEN_UVF}, {"tage.dmp", REGEN_DMP}};
    for (const Art& a : arten) {
        Modell(Fixture(a.datei), a.typ);
        Zeitraum(UxDate(31, 12, 1971), UxDate(2, 1, 1972));
        PruefeTage(Lauf(), UxDate(31, 12, 1971), UxDate(2, 1, 1972), a.datei);
    }
}

TEST_F(ContainerRainRun, FilesThatListOnlyWetDaysLeaveTheDaysBetweenDry)
{
    // Rain on 15.2. and then on 28.2.: the days between have no lines.
    struct Art {
        const char* datei;
        int typ;
    } arten[] = {{"tage.uvf", REGEN_UVF}, {"ASCTAG71.lst", REGEN_ASCII}};
    for (const Art& a : arten) {
        Modell(Fixture(a.datei), a.typ);
        Zeitraum(UxDate(1, 1, 1971), UxDate(5, 3, 1971));
        PruefeTage(Lauf(), UxDate(1, 1, 1971), UxDate(5, 3, 1971), a.datei);
    }
}

TEST_F(ContainerRainRun, ADumpWoundToALineInsideThePeriodReadsItOnItsDay)
{
    // The last line before 15.2.1972 is of 2.1.1972, the next of 29.2.1972: winding stops on
    // that line, and the dry days up to it are the period's.
    Modell(Fixture("tage.dmp"), REGEN_DMP);
    Zeitraum(UxDate(15, 2, 1972), UxDate(5, 3, 1972));
    PruefeTage(Lauf(), UxDate(15, 2, 1972), UxDate(5, 3, 1972), "tage.dmp");
    EXPECT_NEAR(regen->fNsumme, 1.08, 1e-9);
}

TEST_F(ContainerRainRun, Dfs0WindingLeavesThePeriodsFirstDayToTheRun)
{
    platform::SetzeDfs0Komponente([] { return std::unique_ptr<platform::Dfs0Reihe>(new TageDfs0()); });
    Modell(Fixture("tage.dfs0"), -1);
    ASSERT_EQ(regen->iGetRegenDateiTyp(), REGEN_DFS0);
    Zeitraum(UxDate(3, 1, 1971), UxDate(5, 1, 1971));
    PruefeTage(Lauf(), UxDate(3, 1, 1971), UxDate(5, 1, 1971), "dfs0");
}

TEST_F(ContainerRainRun, KindsThatGiveNoRainAreRefusedByTheCheck)
{
    // The hourly file's reader reads its header only, a CSV file is only ever written, and a
    // file of no known kind is not read at all.
    struct Art {
        const char* datei;
        int typ;
    } arten[] = {{"stunde.hly", REGEN_HLY}, {"tage.csv", REGEN_CSV}, {"tage.uvf", -1}, {"tage.txt", -1}};
    for (const Art& a : arten) {
        Modell(Fixture(a.datei), a.typ);
        Zeitraum(UxDate(1, 1, 1971), UxDate(10, 1, 1971));
        const std::string meldung = Meldung([&] { regen->CheckData(0); });
        EXPECT_FALSE(meldung.empty()) << a.datei;
        EXPECT_EQ(meldung, Text(5799, "R1", Fixture(a.datei).string())) << a.datei;
    }
}

TEST_F(ContainerRainRun, FilesThatListOnlyWetDaysReportTheEndAfterTheLastDayTheirHeaderNames)
{
    // The last rain of the second year is on 1.7.1972; the headers name 31.12.1972.
    struct Art {
        const char* datei;
        int typ;
    } arten[] = {{"tage.uvf", REGEN_UVF}, {"ASCTAG71.lst", REGEN_ASCII}, {"tage.dmp", REGEN_DMP}};
    for (const Art& a : arten) {
        Modell(Fixture(a.datei), a.typ);
        Zeitraum(UxDate(1, 6, 1972), UxDate(31, 12, 1972));
        const std::size_t boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox).size();
        PruefeTage(Lauf(), UxDate(1, 6, 1972), UxDate(31, 12, 1972), a.datei);
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), boxen) << a.datei;
    }
    // A period beyond that day is told once that the data end.
    Modell(Fixture("tage.uvf"), REGEN_UVF);
    Zeitraum(UxDate(1, 12, 1972), UxDate(5, 1, 1973));
    ui.QueueMessageBoxAnswer(IDOK, "01.07.1972");
    EXPECT_EQ(Abbruch([&] { PruefeTage(Lauf(), UxDate(1, 12, 1972), UxDate(5, 1, 1973), "tage.uvf"); }), "");
}

TEST_F(ContainerRainRun, ASeriesTakesTheValueOfEachDayOrItsCheckRefusesThePeriod)
{
    // reihe.uvf: one value a day at 00:00 from 25.12.1971 (1.0) to 10.1.1972 (17.0); the first
    // step of each day is that day's value.
    struct Periode {
        UxDate von, bis;
        bool refused;
    } perioden[] = {
        {UxDate(20, 12, 1971), UxDate(31, 12, 1971), true},
        {UxDate(25, 12, 1971), UxDate(28, 12, 1971), false},
        {UxDate(28, 12, 1971), UxDate(5, 1, 1972), false},
        {UxDate(2, 1, 1972), UxDate(9, 1, 1972), false},
    };
    for (const Periode& p : perioden) {
        Modell(Fixture("RTAGE_71.dat"), -1);
        auto* reihe = new CZeitreihe(model.get(), UxString("Z1"), 6);
        reihe->SetDateiName(Fixture("reihe.uvf").string().c_str());
        reihe->SetTypFromExtension();
        reihe->LeseKopf();
        Zeitraum(p.von, p.bis);
        const std::string fall = sim_test::Tag(p.von);
        const std::string meldung = Meldung([&] { reihe->CheckData(0); });
        if (p.refused) {
            EXPECT_EQ(meldung, Text(5161, "Z1")) << fall;
            continue;
        }
        ASSERT_EQ(meldung, "") << fall;
        model->InitSimulation();
        for (int t = 0; t < model->iAnzTage; ++t) {
            const UxDate tag = model->datAktuell;
            model->Sim();
            ASSERT_FALSE(reihe->getTageswerte().empty());
            EXPECT_DOUBLE_EQ(reihe->getTageswerte()[0], tag.numberofdays() - UxDate(24, 12, 1971).numberofdays())
                << fall << " " << sim_test::Tag(tag);
        }
        model->SimEnde();
    }
}

TEST_F(ContainerRainRun, TheChecksPassPeriodsFromTheFirstDayOfAYearSetOn)
{
    // The model's check runs the settings' check, which opens every year's file of the
    // period, before the gauge's, which compares the period with the set's first day.
    Modell(Fixture("RTAGE_71.dat"), -1);
    for (UxDate von : {UxDate(1, 1, 1971), UxDate(1, 6, 1971), UxDate(1, 1, 1972)}) {
        Zeitraum(von, UxDate(31, 12, 1972));
        EXPECT_EQ(Meldung([&] {
                      allgemein->CheckData(0);
                      regen->CheckData(0);
                  }),
                  "")
            << sim_test::Tag(von);
        PruefeTage(Lauf(), von, UxDate(31, 12, 1972), sim_test::Tag(von));
    }
}

TEST_F(ContainerRainRun, AnAsciiYearWhoseFirstRainFallsAfterNewYearIsRead)
{
    // A listing holds only the wet intervals: without the lines of 1.1.1972 the year's file
    // begins with its rain of 2.1.1972, within the year its header names.
    std::filesystem::copy_file(Fixture("ASCTAG71.lst"), dir / "ASCTAG71.lst");
    std::string jahr72 = sim_test::Lies(Fixture("ASCTAG72.lst"));
    for (std::size_t p; (p = jahr72.find("     01.01.1972-")) != std::string::npos;)
        jahr72.erase(p, jahr72.find('\n', p) + 1 - p);
    std::ofstream(dir / "ASCTAG72.lst", std::ios::binary) << jahr72;
    for (UxDate von : {UxDate(20, 12, 1971), UxDate(1, 1, 1972)}) {
        Modell(von.year() == 1971 ? dir / "ASCTAG71.lst" : dir / "ASCTAG72.lst", REGEN_ASCII);
        Zeitraum(von, UxDate(5, 1, 1972));
        EXPECT_EQ(Meldung([&] { regen->CheckData(0); }), "") << sim_test::Tag(von);
        std::map<long, double> tage;
        EXPECT_EQ(Abbruch([&] { tage = Lauf(); }), "") << sim_test::Tag(von);
        EXPECT_NEAR(tage[UxDate(1, 1, 1972).numberofdays()], 0.0, 1e-9) << sim_test::Tag(von);
        EXPECT_NEAR(tage[UxDate(2, 1, 1972).numberofdays()], 0.12, 1e-9) << sim_test::Tag(von);
        EXPECT_NEAR(regen->fNsumme, von.year() == 1971 ? 0.96 + 0.12 : 0.12, 1e-9) << sim_test::Tag(von);
    }
}

namespace {

// A UVF rain file of gauge U1: an optional comment, the header with the given period line,
// then the data lines.
void SchreibeUvf(const std::filesystem::path& p, const std::string& zeitraum, const std::vector<std::string>& zeilen,
                 const std::string& kommentar = {})
{
    std::ofstream f(p, std::ios::binary);
    if (!kommentar.empty())
        f << "$ " << kommentar << "\r\n";
    f << "*Z\r\nNIEDERSCHL              [mm]\r\nU1     Ufer\r\n" << zeitraum << "\r\n";
    for (const std::string& z : zeilen)
        f << z << "\r\n";
}

std::string UvfZeile(const UxDate& d, int stunde, int minute, double mm)
{
    char b[32];
    std::snprintf(b, sizeof b, "%02d%02d%02d%02d%02d%10.3f", d.year() % 100, d.month(), d.day(), stunde, minute, mm);
    return b;
}

constexpr const char* kJahr2001 = "0101010000011231235 5       [Zeit]";

} // namespace

TEST_F(ContainerRainRun, AUvfFileIsReadOnTheFiveMinuteGridEachValueInItsOwnStep)
{
    const UxDate tag(1, 1, 2001);
    SchreibeUvf(dir / "zehn.uvf", kJahr2001,
                {UvfZeile(tag, 8, 0, 0.3), UvfZeile(tag, 8, 10, 0.5), UvfZeile(tag, 8, 20, 0.7)});
    Modell(dir / "zehn.uvf", REGEN_UVF);
    for (int schritt : {15, 60, 5}) {
        Zeitraum(tag, tag, schritt);
        EXPECT_EQ(Meldung([&] { regen->CheckData(0); }), "") << schritt << " min";
        std::map<long, double> tage;
        EXPECT_EQ(Abbruch([&] { tage = Lauf(); }), "") << schritt << " min";
        EXPECT_NEAR(tage[tag.numberofdays()], 1.5, 1e-9) << schritt << " min";
        if (schritt != 5)
            continue;
        ASSERT_EQ(regen->fTageswerte.size(), 288u);
        const double soll[] = {0.3, 0.0, 0.5, 0.0, 0.7, 0.0};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(regen->fTageswerte[static_cast<std::size_t>(96 + i)], soll[i], 1e-9) << "08:" << 5 * i;
    }

    // More than five thousand lines on a ten-minute grid, then two values five minutes apart.
    std::vector<std::string> zeilen;
    UxDate d = tag;
    for (int n = 0; n < 5100; ++n) {
        zeilen.push_back(UvfZeile(d, (n % 144) / 6, (n % 6) * 10, 0.01));
        if (n % 144 == 143)
            d = d + 1;
    }
    const UxDate spaeter(10, 2, 2001);
    zeilen.push_back(UvfZeile(spaeter, 12, 0, 0.4));
    zeilen.push_back(UvfZeile(spaeter, 12, 5, 0.6));
    SchreibeUvf(dir / "lang.uvf", kJahr2001, zeilen);
    Modell(dir / "lang.uvf", REGEN_UVF);
    Zeitraum(spaeter, spaeter);
    std::map<long, double> tage;
    EXPECT_EQ(Abbruch([&] { tage = Lauf(); }), "");
    EXPECT_NEAR(tage[spaeter.numberofdays()], 1.0, 1e-9);
}

TEST_F(ContainerRainRun, AUvfValueRightAlignedToColumnTwentyOneKeepsItsLastDigit)
{
    const UxDate tag(1, 1, 2005);
    SchreibeUvf(dir / "rechts.uvf", "0501010000051231235 5", {"0501011010      1.234", "0501011015     2.5"});
    Modell(dir / "rechts.uvf", REGEN_UVF);
    Zeitraum(tag, tag);
    std::map<long, double> tage;
    EXPECT_EQ(Abbruch([&] { tage = Lauf(); }), "");
    EXPECT_NEAR(tage[tag.numberofdays()], 3.734, 1e-9);
}

TEST_F(ContainerRainRun, AUvfPeriodLineWithoutALastDateIsReadAndOneWithoutAFirstDateStopsTheRun)
{
    const UxDate tag(1, 1, 2001);
    const std::vector<std::string> zeilen = {UvfZeile(tag, 8, 0, 0.3), UvfZeile(tag, 8, 5, 1.2)};
    for (const char* zeitraum : {"0101010000", "0101010000xxxxxxxxxx", "0101010000          [Zeit]"}) {
        SchreibeUvf(dir / "ohneende.uvf", zeitraum, zeilen);
        Modell(dir / "ohneende.uvf", REGEN_UVF);
        EXPECT_EQ(regen->getDatumErsterSatz(), tag) << zeitraum;
        EXPECT_EQ(regen->getDatumLetzterSatz(), tag) << zeitraum << ": the day of the last line";
        Zeitraum(tag, tag);
        std::map<long, double> tage;
        EXPECT_EQ(Abbruch([&] { tage = Lauf(); }), "") << zeitraum;
        EXPECT_NEAR(tage[tag.numberofdays()], 1.5, 1e-9) << zeitraum;
    }

    // Without a first date the lines cannot be placed: said at set-up, and the run stops.
    SchreibeUvf(dir / "ohnebeginn.uvf", "xx0101000001123123", zeilen);
    const std::string pfad = (dir / "ohnebeginn.uvf").string();
    ui.QueueMessageBoxAnswer(IDOK, "ohnebeginn.uvf");
    Modell(dir / "ohnebeginn.uvf", REGEN_UVF);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    Zeitraum(tag, tag);
    EXPECT_EQ(Abbruch([&] { Lauf(); }), Text(5099, pfad));
}

TEST_F(ContainerRainRun, AGaugeMovedFromACumulativeUvfFileToAPlainOneReadsItsValuesAsTheyStand)
{
    const UxDate tag(1, 1, 2001);
    const std::vector<std::string> zeilen = {UvfZeile(tag, 8, 0, 0.5), UvfZeile(tag, 8, 5, 1.0),
                                             UvfZeile(tag, 8, 10, 1.5)};
    SchreibeUvf(dir / "summe.uvf", kJahr2001, zeilen, "Regen: Summenlinie");
    SchreibeUvf(dir / "werte.uvf", kJahr2001, zeilen);
    Modell(dir / "summe.uvf", REGEN_UVF);
    Zeitraum(tag, tag);
    std::map<long, double> tage = Lauf();
    EXPECT_NEAR(tage[tag.numberofdays()], 1.5, 1e-9) << "the curve's last value";

    regen->cDateiname = UxFilename((dir / "werte.uvf").string().c_str());
    regen->ErmittleAlleDateien();
    tage = Lauf();
    EXPECT_NEAR(tage[tag.numberofdays()], 3.0, 1e-9) << "each value as it stands";
}

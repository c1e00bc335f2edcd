// Rain gauge: file kinds, interval table, step rain, the MD, LFU, block, UVF, ASCII and
// dump readers, the MD, UVF and CSV writers, and the faults of damaged files.
#include "model/rain/RegenMD.h"

#include "RainTestHilfen.h"
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/catchment/Gebiet.h"

#include <cmath>
#include <cstdio>

using namespace rain_test;

namespace {

class RainGauge : public RainFixture {
protected:
    // A gauge on a fixture file of the given kind (0: from the extension), header read.
    void Oeffne(const char* name, int typ = 0)
    {
        g.cDateiname = UxFilename(Datei(name).c_str());
        g.SetTypFromExtension(0);
        if (typ)
            g.SetRegenDateiTyp(typ);
        g.SetKBZ();
        g.LeseKopf();
    }
    void Start(int t, int m, int j)
    {
        Tag(t, m, j);
        g.InitSimulation();
        UxDate d(t, m, j), ende(31, 12, 2030);
        g.Next(d, ende, 5u);
    }
    UxDate Lies(int t, int m, int j)
    {
        Tag(t, m, j);
        return g.LeseTag(1);
    }
    double Wert(int i) const { return g.fTageswerte.at(static_cast<std::size_t>(i)); }

    CRegenMD g{&model, UxString("RS1")};
};

} // namespace

TEST_F(RainGauge, KindsFollowTheLowerCasedExtension)
{
    struct Fall {
        const char* name;
        int typ;
    } faelle[] = {{"x/RABCD_71.DAT", 1}, {"a.md", 7}, {"a.reg", 2}, {"a.dfs0", 9}, {"a.uvf", 0}, {"a.txt", 0}};
    for (const auto& f : faelle) {
        g.cDateiname = UxFilename(f.name);
        g.SetTypFromExtension(0);
        EXPECT_EQ(g.iGetRegenDateiTyp(), f.typ) << f.name;
    }
    struct Aus {
        const char* name;
        int typ;
    } aus[] = {{"o.csv", 3}, {"o.lst", 5}, {"o.UVF", 4}, {"o.dat", 1}, {"o.hly", 6}, {"o.xyz", 0}};
    for (const auto& f : aus) {
        g.SetRegenDateiName2(f.name);
        g.SetTypFromExtension(1);
        EXPECT_EQ(g.iGetRegenDateiTyp2(), f.typ) << f.name;
    }
}

TEST_F(RainGauge, IntervalTableGivesCountsAndRefusesOthers)
{
    struct Fall {
        int intervall, proZeile, proTag, proStunde;
        bool gueltig;
    } faelle[] = {{5, 12, 288, 12, true}, {60, 12, 24, 1, true}, {1440, 1, 1, 0, true}, {2, 10, 720, 30, true},
                  {180, 8, 8, 0, true},   {7, 12, 205, 8, false},  {0, 12, 288, 12, true}, {90, 12, 16, 0, false}};
    for (const auto& f : faelle) {
        g.iProZeile = 12;
        g.iIntervall = f.intervall;
        EXPECT_EQ(g.InitFaktor(), f.gueltig) << f.intervall;
        EXPECT_EQ(g.iProZeile, f.proZeile) << f.intervall;
        EXPECT_EQ(g.iAnzProTag, f.proTag) << f.intervall;
        EXPECT_EQ(g.iAnzProStunde, f.proStunde) << f.intervall;
    }
    struct Breite {
        int intervall, dt, ok;
    } breiten[] = {{5, 15, 1}, {60, 15, 1}, {10, 15, 0}, {0, 15, 0}, {5, 0, 1}};
    for (const auto& b : breiten) {
        g.iIntervall = b.intervall;
        EXPECT_EQ(g.CheckIntervallBreite(b.dt), b.ok) << b.intervall << "/" << b.dt;
    }
}

TEST_F(RainGauge, StepFactorAndStepRain)
{
    g.iIntervall = 5;
    model.iZeitschrittMin = 15;
    g.InitSimulation();
    EXPECT_EQ(g.iFaktor, 3);
    for (int i = 0; i < 288; ++i)
        g.fTageswerte[static_cast<std::size_t>(i)] = i;
    EXPECT_DOUBLE_EQ(g.getRegenBrutto(2u), 6 + 7 + 8);

    g.iIntervall = 60;
    model.iZeitschrittMin = 5;
    g.InitSimulation();
    EXPECT_EQ(g.iFaktor, -12);

    g.iIntervall = 15;
    g.InitSimulation();
    EXPECT_EQ(g.iFaktor, -3);
    g.fTageswerte[1] = 0.9;
    for (unsigned s : {3u, 4u, 5u})
        EXPECT_DOUBLE_EQ(g.getRegenBrutto(s), 0.3);
    EXPECT_DOUBLE_EQ(g.getRegenBrutto(6u), 0.0);

    model.iZeitschrittMin = 10;
    EXPECT_EQ(Meldung([&] { g.InitSimulation(); }), Text(5100, "RS1"));
}

TEST_F(RainGauge, MultiYearSetIsFoundUntilAYearIsMissing)
{
    Oeffne("RABCD_71.dat");
    EXPECT_EQ(g.getKBZ(), UxString("ABCD"));
    g.ErmittleAlleDateien();
    EXPECT_EQ(g.getDatumErsteDatei(), UxDate(1, 1, 1971));
    EXPECT_EQ(g.getDatumLetzteDatei(), UxDate(31, 12, 1974));
    EXPECT_EQ(std::string(g.cDateiname), Datei("RABCD_71.dat"));
    EXPECT_TRUE(ui.Calls().empty());

    UxFilename n;
    g.MDMakeFilename(n, 1972);
    EXPECT_EQ(std::string(n), Datei("RABCD_72.dat"));
    EXPECT_EQ(Meldung([&] { g.CheckeAlleJahre(1971, 1976); }), Text(5095, "1975"));
    EXPECT_EQ(g.CheckeAlleJahre(1971, 1974), 1);
}

TEST_F(RainGauge, MdRecordsExponentConstantAndDryLines)
{
    Oeffne("RABCD_71.dat");
    EXPECT_EQ(g.sStation, UxString("Teststation"));
    EXPECT_DOUBLE_EQ(g.fEinheitenProMM, 100.0);
    EXPECT_DOUBLE_EQ(g.getGKKRechts(), 3500000.0);
    Start(1, 1, 1971);
    EXPECT_EQ(Lies(1, 1, 1971), UxDate(1, 1, 1971));
    EXPECT_DOUBLE_EQ(g.GetTagesRegen(), 0.0);
    EXPECT_EQ(g.iZaehler[3], 1); // one "N" record
    EXPECT_EQ(Lies(2, 1, 1971), UxDate(2, 1, 1971));
    for (int i = 120; i < 132; ++i)
        EXPECT_DOUBLE_EQ(Wert(i), 0.15) << i;
    EXPECT_DOUBLE_EQ(Wert(119), 0.0);
    EXPECT_NEAR(g.GetTagesRegen(), 1.8, 1e-12);
    Lies(3, 1, 1971);
    for (int i = 144; i < 156; ++i)
        EXPECT_DOUBLE_EQ(Wert(i), 0.05) << i;
    for (int i = 156; i < 168; ++i)
        EXPECT_DOUBLE_EQ(Wert(i), 0.0) << "negative constant stays dry " << i;
    EXPECT_EQ(g.iZaehler[0], 2);
    // Days without records are dry; the last record of the year fills 23:00 to 23:55.
    EXPECT_EQ(Lies(4, 1, 1971), UxDate(31, 12, 1971));
    EXPECT_DOUBLE_EQ(g.GetTagesRegen(), 0.0);
    Lies(31, 12, 1971);
    EXPECT_DOUBLE_EQ(Wert(276), 0.01);
    EXPECT_DOUBLE_EQ(Wert(287), 0.12);
    EXPECT_NEAR(g.fNsumme, 1.8 + 0.6 + 0.78, 1e-12);
}

TEST_F(RainGauge, LfuValuesPastMidnightOpenTheNextDay)
{
    Oeffne("lfu1.md");
    EXPECT_EQ(g.iGetRegenDateiTyp(), REGEN_LFU);
    EXPECT_EQ(g.iIntervall, 1);
    model.iZeitschrittMin = 1;
    Start(1, 6, 2001);
    Lies(1, 6, 2001);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Wert(1435 + i), 0.1 * (i + 1), 1e-12);
    EXPECT_NEAR(g.GetTagesRegen(), 1.5, 1e-12);
    Lies(2, 6, 2001);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(Wert(i), 0.1 * (i + 6), 1e-12) << i;
    for (int i = 10; i < 22; ++i)
        EXPECT_DOUBLE_EQ(Wert(i), 1.0) << i;
}

TEST_F(RainGauge, ValuesPastMidnightReachTheNextDayThoughItHasNoRecord)
{
    // The record of 10.6. at 23:30 runs half an hour into 11.6., which has no record of its
    // own; the next record is of 13.6.
    std::string zeile1 = "MITT 10 620012330 0 ", zeile2 = "MITT 13 62001 8 0 0 ";
    for (int i = 0; i < 12; ++i) {
        zeile1 += "   10";
        zeile2 += "   20";
    }
    Schreibe(dir / "mitternacht.md", "MITT  0 0   0 1 0 0 Mitternacht\r\n"
                                     "MITT  0 0   0 2 0 0     5   -210 62001 0 0 013 62001 0 0 0    0N    MM/IB      \r\n" +
                                         zeile1 + "\r\n" + zeile2 + "\r\nMITT  0 09999 0 0 0E\r\n");
    Oeffne("mitternacht.md");
    Start(10, 6, 2001);
    const double erwartet[] = {0.6, 0.6, 0.0, 2.4};
    for (int t = 0; t < 4; ++t) {
        Lies(10 + t, 6, 2001);
        EXPECT_NEAR(g.GetTagesRegen(), erwartet[t], 1e-12) << 10 + t << ".6.2001";
    }
    EXPECT_DOUBLE_EQ(Wert(0), 0.0) << "13.6. 00:00 holds nothing of the 10th";
    EXPECT_NEAR(g.fNsumme, 3.6, 1e-12);
}

TEST_F(RainGauge, BlockFileWithQuarterHours)
{
    Oeffne("block.reg");
    EXPECT_EQ(g.iGetRegenDateiTyp(), REGEN_BLOCK);
    EXPECT_EQ(g.iProZeile, 12);
    Start(1, 3, 1999);
    Lies(1, 3, 1999);
    for (int i = 12; i < 24; ++i)
        EXPECT_DOUBLE_EQ(Wert(i), 0.2) << i;
    EXPECT_NEAR(g.GetTagesRegen(), 2.4, 1e-12);
}

TEST_F(RainGauge, LinesOfIntervalsAboveAnHourFillTheWholeDay)
{
    // Above 60 minutes one line holds the day: its values fill the day from midnight
    // whatever time the line carries.
    struct Fall {
        int intervall;
        const char* zeit;
        std::vector<int> roh;
    } faelle[] = {
        {360, " 6 0", {11, 12, 13, 14}},
        {720, "12 0", {21, 22}},
        {120, "23 0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1440, " 0 0", {40}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.intervall);
        char kopf[128];
        std::snprintf(kopf, sizeof kopf, "LANG  0 0   0 2 0 0 %5d   -2 1 11980 0 0 0 1 11980 0 0 0    0N    MM/IB      \r\n",
                      f.intervall);
        std::string zeile = std::string("LANG  1 11980") + f.zeit + " 0 ";
        for (int r : f.roh) {
            char w[8];
            std::snprintf(w, sizeof w, "%5d", r);
            zeile += w;
        }
        Schreibe(dir / "lang.reg", "LANG  0 0   0 1 0 0 Lang\r\n" + std::string(kopf) + zeile +
                                       "\r\nLANG  0 09999 0 0 0E\r\n");
        Oeffne("lang.reg");
        model.iZeitschrittMin = f.intervall;
        Start(1, 1, 1980);
        Lies(1, 1, 1980);
        ASSERT_EQ(g.fTageswerte.size(), f.roh.size());
        double summe = 0.0;
        for (std::size_t i = 0; i < f.roh.size(); ++i) {
            EXPECT_DOUBLE_EQ(Wert(static_cast<int>(i)), f.roh[i] / 100.0) << i;
            summe += f.roh[i] / 100.0;
        }
        EXPECT_NEAR(g.GetTagesRegen(), summe, 1e-12);
    }
}

TEST_F(RainGauge, AnExponentBeyondNineIsRefusedNamingTheFile)
{
    const std::string kopf1 = "EXPO  0 0   0 1 0 0 Exponent\r\n";
    const std::string rest = "EXPO  1 11980 0 0 0N\r\nEXPO  0 09999 0 0 0E\r\n";
    for (int e : {-12, -10, 10, 12}) {
        SCOPED_TRACE(e);
        char kopf2[128];
        std::snprintf(kopf2, sizeof kopf2, "EXPO  0 0   0 2 0 0     5%5d 1 11980 0 0 0 1 11980 0 0 0    0N    MM/IB      \r\n", e);
        Schreibe(dir / "expo.reg", kopf1 + kopf2 + rest);
        char zahl[8];
        std::snprintf(zahl, sizeof zahl, "%d", e);
        ui.QueueMessageBoxAnswer(IDOK, "expo.reg");
        Oeffne("expo.reg");
        const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
        ASSERT_FALSE(boxen.empty());
        const std::string box = boxen.back().text.c_str();
        EXPECT_NE(box.find(std::string("Exponent von ") + zahl), std::string::npos) << box;
        // The run's opener refuses it too, naming the file.
        std::string m = Meldung([&] {
            UxDate d(1, 1, 1980);
            g.Next(d, d, 5u);
        });
        EXPECT_NE(m.find(Datei("expo.reg")), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("Exponent von ") + zahl), std::string::npos) << m;
    }
    // Nine places either way are read.
    for (int e : {-9, 9}) {
        char kopf2[128];
        std::snprintf(kopf2, sizeof kopf2, "EXPO  0 0   0 2 0 0     5%5d 1 11980 0 0 0 1 11980 0 0 0    0N    MM/IB      \r\n", e);
        Schreibe(dir / "expo.reg", kopf1 + kopf2 + rest);
        Oeffne("expo.reg");
        EXPECT_DOUBLE_EQ(g.fEinheitenProMM, std::pow(10.0, -e)) << e;
    }
}

TEST_F(RainGauge, MdWriterKeepsAFiveCharacterStationCode)
{
    g.iIntervall = 60;
    g.fEinheitenProMM = 100.0;
    g.InitFaktor();
    g.SetRegenDateiName2(Datei("fuenf.reg").c_str());
    g.sKBZ = "ABCDE";
    g.SetTypFromExtension(1);
    g.SetRegenDateiTyp2(REGEN_MD);
    ASSERT_EQ(g.MDOeffnenZumSchreiben(1980), 1);
    UxDate d(1, 1, 1980);
    UxTime t0(0, 0, 0, 0);
    g.SchreibeKopf(d, t0, d, t0);
    g.fTageswerte.assign(24, 0.0);
    g.fTageswerte[5] = 1.5;
    g.fTagesRegen = 1.5;
    g.datLeseTag = d;
    g.SchreibeTag();
    g.SchreibeEnde();
    const std::string text = rain_test::Lies(Datei("fuenf.reg"));
    std::size_t zeilen = 0;
    for (std::size_t a = 0, e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2, ++zeilen)
        EXPECT_EQ(text.substr(a, 5), "ABCDE") << text.substr(a, e - a);
    EXPECT_EQ(zeilen, 4u + 2u + 1u) << text;
}

TEST_F(RainGauge, DamagedMdFilesGiveClearErrors)
{
    struct Fall {
        const char* datei;
        std::string meldung;
    } faelle[] = {
        {"kommentar.dat", Text(5090)},
        {"erstesdatum.dat", Text(5096, nullptr)},
        {"ohnedaten.dat", Text(5096, nullptr)},
        {"ohneende.dat", Text(5096, nullptr)},
    };
    for (const auto& f : faelle) {
        g.cDateiname = UxFilename(Datei(f.datei).c_str());
        g.SetRegenDateiTyp(REGEN_BLOCK);
        std::string m = Meldung([&] {
            UxDate d(1, 1, 1980);
            g.Next(d, d, 5u);
        });
        std::string erwartet = f.meldung;
        auto p = erwartet.find("%1");
        if (p != std::string::npos)
            erwartet.replace(p, 2, Datei(f.datei));
        EXPECT_EQ(m, erwartet) << f.datei;
    }
    // A record with month 13 names file and line.
    g.cDateiname = UxFilename(Datei("kaputt.dat").c_str());
    UxDate d(1, 1, 1980);
    g.InitSimulation();
    g.Next(d, d, 5u);
    std::string m = Meldung([&] { Lies(1, 1, 1980); });
    EXPECT_NE(m.find("kaputt.dat"), std::string::npos) << m;
    EXPECT_NE(m.find(" in Zeile 4"), std::string::npos) << m;

    // An interval outside the table is refused when the header is read.
    g.cDateiname = UxFilename(Datei("intervall.dat").c_str());
    ui.QueueMessageBoxAnswer(IDOK, "7 Minuten");
    g.LeseKopf();
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
}

TEST_F(RainGauge, MdWriterMatchesTheGoldenFile)
{
    g.sKBZ = "ABCD";
    g.sStation = "Teststation";
    g.setGKK(3500000, 5700000);
    g.sSystem = "GK3";
    g.fHoehe = 120.5;
    g.iIntervall = 5;
    g.fEinheitenProMM = 100.0;
    g.InitFaktor();
    g.SetRegenDateiName2(Datei("aus71.dat").c_str());
    g.sKBZ = "ABCD";
    g.SetTypFromExtension(1);
    ASSERT_EQ(g.MDOeffnenZumSchreiben(1971), 1);
    UxDate d1(1, 1, 1971), d2(2, 1, 1971);
    UxTime t0(0, 0, 0, 0);
    g.SchreibeKopf(d1, t0, d2, t0);
    g.fTageswerte.assign(288, 0.0);
    g.datLeseTag = d1;
    g.fTagesRegen = 0.0;
    g.SchreibeTag();
    g.datLeseTag = d2;
    g.fTageswerte[3] = 0.15;
    g.fTageswerte[287] = 2.5;
    g.fTagesRegen = 2.65;
    g.SchreibeTag();
    g.SchreibeEnde();
    EXPECT_EQ(rain_test::Lies(Datei("aus71.dat")), rain_test::Lies(Datei("md_golden.dat")));

    // What the writer wrote reads back.
    CRegenMD r(&model, UxString("RS2"));
    r.cDateiname = UxFilename(Datei("aus71.dat").c_str());
    r.SetRegenDateiTyp(REGEN_BLOCK);
    r.LeseKopf();
    model.iZeitschrittMin = 5;
    r.InitSimulation();
    r.Next(d1, d2, 5u);
    Tag(1, 1, 1971);
    r.LeseTag(1);
    Tag(2, 1, 1971);
    r.LeseTag(1);
    EXPECT_DOUBLE_EQ(r.fTageswerte[3], 0.15);
    EXPECT_DOUBLE_EQ(r.fTageswerte[287], 2.5);
}

TEST_F(RainGauge, MdWriterStampsEachLineWithItsFirstValue)
{
    // Hour and minute of a record line are those of its first value index j0: j0 * interval.
    struct Stempel {
        std::size_t zeile;
        int stunde, minute;
    };
    struct Fall {
        int intervall;
        std::size_t zeilen;
        std::vector<Stempel> stempel;
    } faelle[] = {
        {10, 12, {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {11, 22, 0}}},
        {2, 72, {{0, 0, 0}, {1, 0, 20}, {2, 0, 40}, {3, 1, 0}, {71, 23, 40}}},
        {60, 2, {{0, 0, 0}, {1, 12, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.intervall);
        CRegenMD w(&model, UxString("RSW"));
        w.iIntervall = f.intervall;
        w.fEinheitenProMM = 100.0;
        w.InitFaktor();
        // Eight characters: the seventh and eighth are the year's.
        char name[16];
        std::snprintf(name, sizeof name, "WR%02dxx71.dat", f.intervall);
        w.SetRegenDateiName2(Datei(name).c_str());
        w.sKBZ = "WRT";
        w.SetTypFromExtension(1);
        ASSERT_EQ(w.MDOeffnenZumSchreiben(1971), 1);
        UxDate d(5, 1, 1971);
        UxTime t0(0, 0, 0, 0);
        w.SchreibeKopf(d, t0, d, t0);
        w.fTageswerte.assign(static_cast<std::size_t>(1440 / f.intervall), 0.0);
        w.fTageswerte[0] = 0.25;
        w.fTagesRegen = 0.25;
        w.datLeseTag = d;
        w.SchreibeTag();
        w.SchreibeEnde();
        // Two header lines and two comment lines, the lines of the day, the end record.
        std::string text = rain_test::Lies(Datei(name));
        std::vector<std::string> zeilen;
        for (std::size_t a = 0, e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2)
            zeilen.push_back(text.substr(a, e - a));
        ASSERT_EQ(zeilen.size(), 4 + f.zeilen + 1);
        for (const Stempel& st : f.stempel) {
            const std::string& z = zeilen[4 + st.zeile];
            SCOPED_TRACE(z);
            EXPECT_EQ(z.substr(0, 13), "WRT   5 11971");
            EXPECT_EQ(std::stoi(z.substr(13, 2)), st.stunde);
            EXPECT_EQ(std::stoi(z.substr(15, 2)), st.minute);
            EXPECT_EQ(z.substr(17, 3), " 0 ");
        }
        EXPECT_EQ(zeilen[4].substr(20, 5), "   25") << "0.25 mm in hundredths";
        EXPECT_EQ(zeilen.back(), "WRT   0 09999 0 0 0E");
    }
}

TEST_F(RainGauge, UvfCumulativeSeriesAndLetterO)
{
    Oeffne("summe.uvf", REGEN_UVF);
    EXPECT_EQ(g.bSummenlinie, 1) << "the first comment line is examined too";
    EXPECT_EQ(g.getKBZ(), UxString("SUM1  ")) << "columns 1 to 6";
    EXPECT_EQ(g.iIntervall, 5);
    EXPECT_EQ(g.getDatumErsterSatz(), UxDate(1, 1, 2005));
    EXPECT_EQ(g.getDatumLetzterSatz(), UxDate(2, 1, 2005));
    Start(1, 1, 2005);
    Lies(1, 1, 2005);
    EXPECT_DOUBLE_EQ(Wert(0), 10.0);
    EXPECT_DOUBLE_EQ(Wert(1), 0.5);
    EXPECT_DOUBLE_EQ(Wert(2), 0.0);
    EXPECT_DOUBLE_EQ(Wert(3), 0.0);
    Lies(2, 1, 2005);
    EXPECT_DOUBLE_EQ(Wert(0), 10.5 - 9.0) << "1o.5 reads as 10.5";
}

TEST_F(RainGauge, UvfOneMinuteDataKeepEveryValue)
{
    Oeffne("minute.uvf", REGEN_UVF);
    EXPECT_EQ(g.iIntervall, 1);
    model.iZeitschrittMin = 1;
    Start(1, 6, 2001);
    Lies(1, 6, 2001);
    for (int m = 0; m < 10; ++m)
        EXPECT_NEAR(Wert(600 + m), (m + 1) / 10.0, 1e-12) << m;
    EXPECT_NEAR(g.GetTagesRegen(), 5.5, 1e-12);
}

TEST_F(RainGauge, UvfDamagedFiles)
{
    ui.QueueMessageBoxAnswer(IDOK);
    Oeffne("ohnemarke.uvf", REGEN_UVF);
    auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].id, 2144u);

    Oeffne("kaputt.uvf", REGEN_UVF);
    Start(1, 1, 2001);
    std::string m = Meldung([&] { Lies(1, 1, 2001); });
    EXPECT_NE(m.find(" in Zeile 6"), std::string::npos) << m;
    EXPECT_NE(m.find("kaputt.uvf"), std::string::npos) << m;
}

TEST_F(RainGauge, UvfWriterStampsACumulativeCurve)
{
    g.iIntervall = 5;
    g.InitFaktor();
    g.SetRegenDateiName2(Datei("aus.uvf").c_str());
    g.sKBZ = "ST1";
    g.SetTypFromExtension(1);
    g.MDOeffnenZumSchreiben(2005);
    UxDate d1(1, 1, 2005), d2(2, 1, 1999);
    UxTime t1(0, 0, 0, 0), t2(23, 55, 0, 0);
    g.SchreibeKopf(d1, t1, d2, t2);
    g.fTageswerte.assign(288, 0.0);
    g.fTageswerte[1] = 0.2;
    g.fTageswerte[3] = 0.3;
    g.datLeseTag = d1;
    g.SchreibeTag();
    g.fTageswerte.assign(288, 0.0);
    g.datLeseTag = d1 + 1;
    g.SchreibeTag(); // a dry day writes no line
    g.SchreibeEnde();
    std::string erwartet = "*Z\r\n"
                           "NIEDERSCHL              [mm]  \r\n"
                           "ST1                     0         0     0.000\r\n"
                           " 5 1 1 0 099 1 22355       [Zeit]\r\n"
                           " 5 1 1 0 0     0.000\r\n"
                           " 5 1 1 0 5     0.200\r\n"
                           " 5 1 1 010     0.200\r\n"
                           " 5 1 1 015     0.500\r\n";
    EXPECT_EQ(rain_test::Lies(Datei("aus.uvf")), erwartet);
}

TEST_F(RainGauge, AsciiListingSkipsPageBreaksAndReportsTheEnd)
{
    Oeffne("ASCABC71.lst", REGEN_ASCII);
    EXPECT_EQ(g.getKBZ(), UxString("ASC1"));
    EXPECT_EQ(g.sStation, UxString("Asciista")) << "columns 23 to 30";
    EXPECT_EQ(g.datErsteDaten, UxDate(1, 1, 1971));
    Start(1, 1, 1971);
    EXPECT_EQ(Lies(1, 1, 1971), UxDate(1, 1, 1971));
    EXPECT_DOUBLE_EQ(Wert(1), 0.10);
    EXPECT_DOUBLE_EQ(Wert(2), 0.10) << "0.1o reads as 0.10";
    EXPECT_DOUBLE_EQ(g.GetTagesRegen(), 0.2) << "page break and the line with '-' in column 13 are skipped";
    Lies(2, 1, 1971);
    EXPECT_DOUBLE_EQ(Wert(144), 1.5) << "decimal comma";
    // The lines end on 2.1., the header names the whole year: the days up to its end are dry,
    // and the end of the data is told once, after it.
    Lies(3, 1, 1971);
    EXPECT_DOUBLE_EQ(g.GetTagesRegen(), 0.0);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    ui.QueueMessageBoxAnswer(IDOK, "RS1");
    Lies(1, 1, 1972);
    Lies(2, 1, 1972);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(g.getDateiEnde(), 1);
}

TEST_F(RainGauge, DumpGapDaysAreDry)
{
    Oeffne("dump.dmp", REGEN_DMP);
    EXPECT_EQ(g.getKBZ(), UxString("DMP1"));
    EXPECT_DOUBLE_EQ(g.getGKKRechts(), 3456789.0);
    EXPECT_EQ(g.iIntervall, 1);
    model.iZeitschrittMin = 1;
    Start(3, 5, 2004);
    EXPECT_EQ(g.LeseTag(1), UxDate(3, 5, 2004));
    EXPECT_DOUBLE_EQ(Wert(600), 0.1);
    EXPECT_DOUBLE_EQ(Wert(601), 0.2);
    EXPECT_EQ(g.LeseTag(1), UxDate(4, 5, 2004));
    EXPECT_DOUBLE_EQ(g.GetTagesRegen(), 0.0);
    EXPECT_EQ(g.LeseTag(1), UxDate(5, 5, 2004));
    EXPECT_EQ(g.LeseTag(1), UxDate(6, 5, 2004));
    EXPECT_DOUBLE_EQ(Wert(0), 1.0);

    Oeffne("kaputt.dmp", REGEN_DMP);
    Start(3, 5, 2004);
    std::string m = Meldung([&] { g.LeseTag(1); });
    EXPECT_NE(m.find("kaputt.dmp"), std::string::npos) << m;
    EXPECT_NE(m.find(" in Zeile 20"), std::string::npos) << m;
}

TEST_F(RainGauge, HourlyHeaderAndCsvOutput)
{
    Oeffne("stunde.hly", REGEN_HLY);
    EXPECT_EQ(g.getKBZ(), UxString("HLY1234"));
    EXPECT_EQ(g.iIntervall, 60);

    g.iIntervall = 5;
    g.InitFaktor();
    g.SetRegenDateiName2(Datei("aus.csv").c_str());
    g.SetTypFromExtension(1);
    UxDate d(1, 1, 1971);
    UxTime t(0, 0, 0, 0);
    g.SchreibeKopf(d, t, d, t);
    g.fTageswerte.assign(288, 0.0);
    g.fTageswerte[3] = 0.5;
    g.datLeseTag = d;
    g.SchreibeTag();
    g.SchreibeEnde();
    std::string text = rain_test::Lies(Datei("aus.csv"));
    EXPECT_NE(text.find("01.01.1971"), std::string::npos) << text;
    EXPECT_NE(text.find("00:15:00"), std::string::npos) << text;
    EXPECT_NE(text.find("0,5"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST_F(RainGauge, FileEndingBeforeTheStartIsReportedNotLoopedOn)
{
    Oeffne("block.reg");
    Start(1, 3, 1999);
    EXPECT_EQ(Meldung([&] { g.Vorspulen(UxDate(1, 6, 1999)); }), Text(5794, "RS1"));

    Oeffne("block.reg");
    Start(1, 3, 1999);
    g.Vorspulen(UxDate(2, 3, 1999));
    Tag(2, 3, 1999);
    g.LeseTag(1);
    EXPECT_DOUBLE_EQ(g.GetTagesRegen(), 0.0);

    // Winding over days without records, whatever the model's clock shows.
    Oeffne("RABCD_71.dat");
    Start(1, 1, 1971);
    g.Vorspulen(UxDate(31, 12, 1971));
    EXPECT_DOUBLE_EQ(g.fNsumme, 0.0) << "winding does not count rain";
    Lies(31, 12, 1971);
    EXPECT_DOUBLE_EQ(Wert(287), 0.12);
}

TEST_F(RainGauge, ChecksBeforeTheRun)
{
    int host = iCallingProgramm_g;
    iCallingProgramm_g = 2;
    g.cDateiname = UxFilename("");
    EXPECT_EQ(Meldung([&] { g.CheckData(0); }), Text(5098, "RS1"));
    g.cDateiname = UxFilename(Datei("r.dfs0").c_str());
    g.SetTypFromExtension(0);
    EXPECT_EQ(Meldung([&] { g.CheckData(0); }), Text(5795, "RS1"));
    // A period may start on the file's first day; one that starts before it is refused.
    Oeffne("block.reg");
    model.cBeginn = UxDateTime(UxDate(28, 2, 1999));
    EXPECT_EQ(Meldung([&] { g.CheckData(0); }), Text(2140));
    for (int tag : {1, 2}) {
        model.cBeginn = UxDateTime(UxDate(tag, 3, 1999));
        EXPECT_EQ(g.CheckData(0), 1) << tag;
    }
    // An MD set from 1971 to 1974 is compared with its first year's first day, not with the
    // first day of the last year opened.
    g.cDateiname = UxFilename(Datei("RABCD_71.dat").c_str());
    g.SetTypFromExtension(0);
    g.ErmittleAlleDateien();
    model.cBeginn = UxDateTime(UxDate(31, 12, 1970));
    EXPECT_EQ(Meldung([&] { g.CheckData(0); }), Text(2140));
    for (UxDate beginn : {UxDate(1, 1, 1971), UxDate(1, 6, 1971), UxDate(2, 1, 1972), UxDate(1, 1, 1974)}) {
        model.cBeginn = UxDateTime(beginn);
        EXPECT_EQ(g.CheckData(0), 1) << static_cast<UxString>(beginn).str();
        // The check of the settings opens every year's file before the gauge's check.
        g.CheckeAlleJahre(beginn.year(), 1974);
        EXPECT_EQ(g.CheckData(0), 1) << static_cast<UxString>(beginn).str();
    }
    iCallingProgramm_g = host;
}

TEST_F(RainGauge, TheHeadOfADfs0FileIsReadSilentlyWithoutAComponentAndARefusedFileIsNamed)
{
    // Opening a model or reading the CSV system file sets the gauge up, and so reads its head.
    g.cDateiname = UxFilename(Datei("r.dfs0").c_str());
    g.Init2();
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 0u)
        << "without a component no file was opened: the run's check says so";
    EXPECT_EQ(g.DHIOeffnen(0), 0);

    auto reihe = std::make_shared<Dfs0Speicher>();
    reihe->gueltig = false;
    Dfs0Speicher::Installiere(reihe);
    ui.QueueMessageBoxAnswer(IDOK, "not valid");
    g.Init2();
    EXPECT_EQ(ui.PendingAnswers(), 0) << "a file the component refuses is said";
}

TEST_F(RainGauge, RecordsKeepTheBalanceSettingsAndRenamingRewritesReferrers)
{
    g.LoescheErgebnisse();
    EXPECT_EQ(g.iMaxAnzEreignisse, 25);
    EXPECT_EQ(g.iTrennkrit, 240);
    g.cDateiname = UxFilename("C:\\regen\\RABCD_71.dat");
    g.iSumInter = 4;
    {
        UxCSVOutput out(Datei("s.csv").c_str(), 0, 1, ' ', 1, ';', ',');
        g.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(Datei("s.csv").c_str(), 0, 1, ' ', ';', ',');
    UxString wort;
    in >> wort;
    EXPECT_EQ(wort, UxString("REM_REGENSCH"));
    in.nextline();
    in >> wort;
    EXPECT_EQ(wort, UxString("REGENSCH"));
    ui.QueueMessageBoxAnswer(IDOK); // the rain file is not there
    CRegenMD r(&model, in, 0, 1.0);
    EXPECT_EQ(r.getName(), UxString("RS1"));
    EXPECT_EQ(r.iSumInter, 4);
    EXPECT_EQ(r.iMaxAnzEreignisse, 25);
    EXPECT_EQ(r.iTrennkrit, 240);
    EXPECT_EQ(r.dtAusgabeEnde.GetTime(), UxTime(23, 55, 0, 0));

    CGebiet gebiet(&model, UxString("G"));
    gebiet.setNameRS(0, UxString("RS1"));
    g.BezuegeAktualisieren(UxString("RS9"));
    EXPECT_EQ(gebiet.getNameRS(0), UxString("RS9")) << "the catchment follows the gauge";
    EXPECT_EQ(g.getName(), UxString("RS9"));
}

TEST_F(RainGauge, ShortMdFileAndWideUvfValues)
{
    // A whole file shorter than the 220 bytes the end check looks back.
    std::string kurz = "KURZ  0 0   0 1 0 0 S\r\n"
                       "KURZ  0 0   0 2 0 0     5   -2 1 11980 0 0 0 2 11980 0 0 0    0N    MM/IB      \r\n"
                       "KURZ  1 11980 0 0 0N\r\n"
                       "KURZ  2 11980 0 0 0K   50\r\n"
                       "KURZ  0 09999 0 0 0E\r\n";
    ASSERT_LT(kurz.size(), 220u);
    Schreibe(dir / "kurz.reg", kurz);
    Oeffne("kurz.reg");
    Start(1, 1, 1980);
    Lies(1, 1, 1980);
    Lies(2, 1, 1980);
    EXPECT_DOUBLE_EQ(Wert(0), 0.5);
    EXPECT_DOUBLE_EQ(Wert(11), 0.5);

    // The writer fills columns 11 to 20; the reader takes the same columns.
    Schreibe(dir / "breit.uvf", "*Z\r\nNIEDERSCHL\r\nB1     Breit\r\n0101010000010101000000\r\n"
                                "01010100001234.56789\r\n0101010005     2.500\r\n");
    Oeffne("breit.uvf", REGEN_UVF);
    Start(1, 1, 2001);
    Lies(1, 1, 2001);
    EXPECT_DOUBLE_EQ(Wert(0), 1234.56789);
    EXPECT_DOUBLE_EQ(Wert(1), 2.5);
}

TEST_F(RainGauge, DamagedLfuAndHourlyFilesAndTheOldSystemFileLine)
{
    std::string lfu = rain_test::Lies(dir / "lfu1.md");
    lfu.replace(lfu.find("LFUX  2 62001 010"), 17, "LFUX  2 62001 0xx");
    Schreibe(dir / "kaputt.md", lfu);
    Oeffne("kaputt.md");
    model.iZeitschrittMin = 1;
    Start(1, 6, 2001);
    std::string m = Meldung([&] {
        Lies(1, 6, 2001);
        Lies(2, 6, 2001);
    });
    EXPECT_NE(m.find("kaputt.md"), std::string::npos) << m;
    EXPECT_NE(m.find(" in Zeile 5"), std::string::npos) << m;

    Schreibe(dir / "leer.hly", "");
    ui.QueueMessageBoxAnswer(IDOK, "leer.hly");
    Oeffne("leer.hly", REGEN_HLY);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);

    // The file name takes the first 80 columns of the second line.
    Schreibe(dir / "alt.txt", "XXXX\r\nC:\\regen\\RABCD_71.dat" + std::string(70, ' ') + "rest\r\n");
    UxFortranInput in(Datei("alt.txt").c_str());
    CRegenMD alt(&model, in);
    EXPECT_EQ(std::string(alt.getRS()), "C:\\regen\\RABCD_71.dat");
    EXPECT_EQ(alt.getName(), UxString("ABCD"));
    EXPECT_EQ(alt.iGetRegenDateiTyp(), REGEN_MD);
}

TEST_F(RainGauge, ACsvRainFileIsOnlyWrittenNeverRead)
{
    // A file that would read as an MD file: as the CSV kind nothing of it is taken.
    std::filesystem::copy_file(dir / "block.reg", dir / "r.csv");
    Oeffne("r.csv", REGEN_CSV);
    EXPECT_EQ(g.iGetRegenDateiTyp(), REGEN_CSV);
    Tag(2, 3, 1999);
    g.InitSimulation();
    UxDate d(2, 3, 1999), ende(31, 12, 1999);
    EXPECT_EQ(g.Next(d, ende, 5u), 0);
    g.fTageswerte.assign(g.fTageswerte.size(), 7.0);
    EXPECT_EQ(g.LeseTag(0), UxDate(0, 0, 0));
    ASSERT_FALSE(g.fTageswerte.empty());
    EXPECT_DOUBLE_EQ(g.fTageswerte.front(), 7.0);
    UxDate leer;
    EXPECT_EQ(g.CSVNext(leer, leer, 5u), 0);
    EXPECT_EQ(g.LeseTagCSV(1), UxDate(0, 0, 0));
}

// Load patterns: daily, weekly, annual and monthly patterns and their combination.
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"

#include "base/UxCSV.h"
#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// The text of the error raised, empty when none.
std::string Meldung(const std::function<void()>& f)
{
    try {
        f();
    } catch (CFehler& e) {
        return e.getText().c_str();
    }
    return {};
}

std::string Erwartet(UINT id, const char* name)
{
    CString t = UxString(id);
    t.Replace("%1", name);
    return t.c_str();
}

class RainPattern : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("kalvena-rain-pattern-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "g.csv").string();
        platform::SetDecimalChar('.');
        version = fVersionsNummerDatei_g;
    }
    void TearDown() override
    {
        fVersionsNummerDatei_g = version;
        std::filesystem::remove_all(dir);
    }
    void Uhr(int tag, int monat, int jahr, int stunde)
    {
        model.datAktuell = UxDate(tag, monat, jahr);
        model.zeitAktuell = UxTime(stunde, 0, 0, 0);
    }
    UxCSVInput Leser()
    {
        return UxCSVInput(datei.c_str(), 0, 1, 0, 0, '.');
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    std::filesystem::path dir;
    std::string datei;
    double version = 0;
};

} // namespace

TEST_F(RainPattern, DailyPatternCheckSumAndHours)
{
    CTagesgang t(&model, UxString("TG1"));
    EXPECT_EQ(t.getPruefsumme(), 24.0);
    EXPECT_EQ(t.CheckData(0), 1);
    EXPECT_EQ(t.SetTabellenText(UxString("2.0"), 0, 2), 1);
    EXPECT_EQ(t.getTGang(0), 2.0);
    EXPECT_EQ(t.SetTabellenText(UxString("9"), 0, 1), 0);
    EXPECT_EQ(Meldung([&] { t.CheckData(0); }), Erwartet(5037, "TG1"));

    t.setTGang(23, 3.0);
    t.setTGang(0, 1.0);
    EXPECT_EQ(t.getTagesgang(23, 120), 3.0); // hour 24 counts as 23
    EXPECT_EQ(t.getTagesgang(22, 120), 2.0);
    model.iZeitschrittMin = 5;
    Uhr(1, 6, 2003, 23);
    EXPECT_EQ(t.getTagesgang(), 3.0);
}

TEST_F(RainPattern, WeeklyCheckSumHasNoTolerance)
{
    struct Fall {
        double w, sa, so;
        bool gut;
    } faelle[] = {{1, 1, 1, true}, {1.1, 0.8, 0.7, true}, {1, 1, 1.0000001, false}};
    for (const Fall& f : faelle) {
        CWochengang w(&model, UxString("WG"));
        w.setTagesFaktor(CWochengang::WERKTAG, f.w);
        w.setTagesFaktor(CWochengang::SAMSTAG, f.sa);
        w.setTagesFaktor(CWochengang::SONNTAG, f.so);
        if (f.gut)
            EXPECT_EQ(w.CheckData(0), 1);
        else
            EXPECT_EQ(Meldung([&] { w.CheckData(0); }), Erwartet(5038, w.getName().c_str()));
    }
}

TEST_F(RainPattern, WeeklyStepFieldsAndHourFactor)
{
    CTagesgang werk(&model, UxString("W")), sams(&model, UxString("S")), sonn(&model, UxString("So"));
    for (unsigned h = 0; h < 24; ++h)
        sams.setTGang(h, h == 13 ? 1.5 : (h == 12 ? 0.5 : 1.0));
    sonn.setTGang(23, 2.0);
    sonn.setTGang(0, 0.0);
    CWochengang w(&model, UxString("WG"), &werk, &sams, &sonn);
    w.setTagesFaktor(CWochengang::SAMSTAG, 0.8);
    w.setTagesFaktor(CWochengang::SONNTAG, 0.7);
    w.setTagesFaktor(CWochengang::WERKTAG, 1.1);
    w.Zuordnen();

    // Every step width, not only 5 minutes, passes the tolerance with patterns summing to 24.
    for (int dt : {5, 15, 60, 120}) {
        w.ErzeugeWochengangFeld(dt);
        EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty()) << dt;
    }
    w.ErzeugeWochengangFeld(15);
    ASSERT_EQ(w.getSchritteProStunde(), 4);
    const auto& s = w.getSchrittFeld(CWochengang::SAMSTAG);
    ASSERT_EQ(s.size(), 96u);
    EXPECT_DOUBLE_EQ(s[12 * 4], 0.5 * 0.8);
    EXPECT_DOUBLE_EQ(s[12 * 4 + 2], (0.5 + 2 * 0.25) * 0.8); // half-way to hour 13
    EXPECT_DOUBLE_EQ(w.MaxWTFaktor(), 2.0 * 0.7);

    UxDate samstag(14, 6, 2003);
    ASSERT_EQ(samstag.weekday(), 6);
    EXPECT_DOUBLE_EQ(w.getWochengang(samstag, 13, 15), 1.5 * 0.8);
    // Two-hour steps at 23:00 wrap onto hour 0 of the same day.
    UxDate sonntag(15, 6, 2003);
    w.ErzeugeWochengangFeld(120);
    EXPECT_DOUBLE_EQ(w.getWochengang(sonntag, 23, 120), (2.0 + 0.0) / 2 * 0.7);
    EXPECT_DOUBLE_EQ(w.getWochengang(UxDate(16, 6, 2003), 5, 120), 1.1);

    // A daily pattern off its sum warns once per day kind, through the warning box.
    werk.setTGang(0, 5.0);
    w.Zuordnen();
    ui.QueueMessageBoxAnswer(IDOK, "Werktag W");
    w.ErzeugeWochengangFeld(15);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(RainPattern, AnnualPatternSineAndMonths)
{
    CJahresgang j(&model, UxString("JG"));
    EXPECT_EQ(j.getPruefsumme(), 365.0);
    EXPECT_EQ(j.getMonatsPruefsumme(), 12.0);
    EXPECT_EQ(j.CheckData(0), 1);
    EXPECT_EQ(model.MonatsgangListe->GetCount(), 0); // the months belong to the pattern alone

    j.setJahresgangSinus(0.5);
    EXPECT_DOUBLE_EQ(j.getJahresgang(91), 1.0);
    EXPECT_NEAR(j.getPruefsumme(), 365.0, 1e-5);
    EXPECT_NEAR(j.getMonatsPruefsumme(), 12 - 0.0445 * 0.5, 1e-3);
    double summe = 0.0;
    for (int m = 1; m <= 12; ++m) {
        CMonatsgang* mg = j.getMonat(m);
        double mittel = 0.0;
        for (int t = 0; t < mg->getAnzahlTage(); ++t)
            mittel += j.getJahresgang(mg->getErsterTag() + t);
        EXPECT_NEAR(mg->getMonatsfaktor(), mittel / mg->getAnzahlTage(), 1e-12) << m;
        summe += mg->getAnzahlTage();
    }
    EXPECT_EQ(summe, 365);
    EXPECT_EQ(j.CheckData(0), 1);

    Uhr(31, 12, 2004, 0);
    EXPECT_EQ(j.getJahresgang(), j.getJahresgang(364));
    Uhr(2, 4, 2003, 0); // day 92, index 91
    EXPECT_DOUBLE_EQ(j.getJahresgang(), 1.0);

    j.setJahresgangKonst(2.0);
    EXPECT_EQ(Meldung([&] { j.CheckData(0); }), Erwartet(5031, "JG"));
}

TEST_F(RainPattern, MonthsOffTwelveWarnWithoutReset)
{
    for (const char* name : {"JG konst.", "JG Temp.", "Anders"}) {
        CJahresgang j(&model, UxString(name));
        // Months changed, year not rebuilt.
        j.getMonat(1)->setMonatsfaktor(1.5);
        j.getMonat(1)->SetMonatsgang();
        j.getMonat(1)->BerechnePruefsumme();
        EXPECT_EQ(Meldung([&] { j.CheckData(0); }), Erwartet(5031, j.getName().c_str()));
        EXPECT_EQ(j.getMonat(1)->getMonatsfaktor(), 1.5) << name;
    }
}

TEST_F(RainPattern, FactorsGivenToTheConstructorAreKept)
{
    std::vector<double> f(365);
    for (int d = 0; d < 365; ++d)
        f[static_cast<size_t>(d)] = d < 31 ? 2.0 : 1.0;
    CJahresgang j(&model, UxString("JF"), f.data());
    EXPECT_EQ(j.getJahresgang(0), 2.0);
    EXPECT_EQ(j.getMonat(1)->getMonatsfaktor(), 2.0);
    j.BerechneJahresgang();
    EXPECT_EQ(j.getJahresgang(30), 2.0);
}

TEST_F(RainPattern, RenamingRenamesTheMonths)
{
    CJahresgang j(&model, UxString("Alt"));
    UxString neu("N");
    j.Umbenennen(neu);
    EXPECT_EQ(j.getMonat(3)->getName(), "N_März");
    EXPECT_EQ(j.getMonat(3)->getNameJahresgang(), "N");
}

TEST_F(RainPattern, ExchangeFileRoundTripReachesTheMonths)
{
    CJahresgang j(&model, UxString("JX"));
    j.setJahresgangSinus(0.3);
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        j.CSVExport(out);
    }
    CJahresgang k(&model, UxString("JY"));
    {
        UxCSVInput in = Leser();
        k.CSVImport(in);
    }
    for (int d = 0; d < 365; ++d)
        ASSERT_DOUBLE_EQ(k.getJahresgang(d), j.getJahresgang(d)) << d;
    EXPECT_DOUBLE_EQ(k.getMonat(7)->getMonatsfaktor(), j.getMonat(7)->getMonatsfaktor());
    k.BerechneJahresgang();
    EXPECT_DOUBLE_EQ(k.getJahresgang(200), j.getJahresgang(200));

    {
        std::ofstream f(datei, std::ios::binary);
        f << "JAHRGNG;\r\n0;1.5;\r\n2;1.5;\r\n";
    }
    CJahresgang l(&model, UxString("JZ"));
    ui.QueueMessageBoxAnswer(IDOK, "Tag 1");
    UxCSVInput in = Leser();
    l.CSVImport(in);
    EXPECT_EQ(l.getJahresgang(0), 1.5);
    EXPECT_EQ(l.getJahresgang(1), 1.0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(RainPattern, CsvRecordsRoundTrip)
{
    CJahresgang j(&model, UxString("JC"));
    j.setJahresgangSinus(0.4);
    CMonatsgang* feb = j.getMonat(2);
    feb->setWert(3, 1.75);
    CTagesgang t(&model, UxString("TC"));
    t.setTGang(5, 1.25);
    t.setTGang(6, 0.75);
    CWochengang w(&model, UxString("WC"));
    w.setNameTagesgang(CWochengang::SAMSTAG, UxString("TS"));
    w.setTagesFaktor(CWochengang::SAMSTAG, 0.5);
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        j.SetAusgabeKopf(1);
        j.SchreibeObjekt(out, 0);
        feb->SetAusgabeKopf(1);
        feb->SchreibeObjekt(out, 0);
        t.SetAusgabeKopf(1);
        t.SchreibeObjekt(out, 0);
        w.SetAusgabeKopf(1);
        w.SchreibeObjekt(out, 0);
    }
    CTarveloObjekt ziel;
    UxCSVInput in = Leser();
    UxString wort;
    in.nextline();
    in.nextline();
    in >> wort;
    EXPECT_EQ(wort, "JAHRGNG");
    CJahresgang j2(&ziel, in, 0, 3.761);
    EXPECT_EQ(j2.getName(), "JC");
    for (int d = 0; d < 365; ++d)
        ASSERT_DOUBLE_EQ(j2.getJahresgang(d), j.getJahresgang(d)) << d;
    EXPECT_EQ(j2.getMonat(5)->getName(), "JC_Mai");
    in.nextline();
    in.nextline();
    in >> wort;
    EXPECT_EQ(wort, "MONATGNG");
    CMonatsgang m2(&ziel, in, 0, 3.761);
    EXPECT_EQ(m2.getMonat(), 2);
    EXPECT_EQ(m2.getAnzahlTage(), 28);
    EXPECT_DOUBLE_EQ(m2.getWert(3), 1.75);
    EXPECT_DOUBLE_EQ(m2.getWert(0), feb->getWert(0));
    in.nextline();
    in.nextline();
    in >> wort;
    CTagesgang t2(&ziel, in, 0, 3.761);
    EXPECT_EQ(t2.getTGang(5), 1.25);
    EXPECT_EQ(t2.getPruefsumme(), 24.0);
    in.nextline();
    in.nextline();
    in >> wort;
    EXPECT_EQ(wort, "WOCHEGNG");
    CWochengang w2(&ziel, in, 0, 3.761);
    EXPECT_EQ(w2.getNameTagesgangSamstag(), "TS");
    EXPECT_EQ(w2.getTagesFaktor(CWochengang::SAMSTAG), 0.5);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(RainPattern, ArchiveRoundTripOfAnnualPattern)
{
    CJahresgang j(&model, UxString("JA"));
    j.setJahresgangSinus(0.2);
    fVersionsNummerDatei_g = 3.761;
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        j.Serialize(ar);
    }
    std::vector<BYTE> b(f.GetLength());
    f.Seek(0, CFile::begin);
    f.Read(b.data(), static_cast<UINT>(b.size()));
    CMemFile g(b);
    CArchive ar(&g, CArchive::load);
    CJahresgang k;
    k.Serialize(ar);
    EXPECT_DOUBLE_EQ(k.getJahresgang(100), j.getJahresgang(100));
    ASSERT_NE(k.getMonat(12), nullptr);
    EXPECT_DOUBLE_EQ(k.getMonat(12)->getMonatsfaktor(), j.getMonat(12)->getMonatsfaktor());
    EXPECT_EQ(k.getMonat(12)->getAnzahlTage(), 31);
    EXPECT_NEAR(k.getMonatsPruefsumme(), j.getMonatsPruefsumme(), 1e-12);
}

TEST_F(RainPattern, LoadPatternCombinesTheFactors)
{
    CJahresgang j(&model, UxString("J"));
    j.setJahresgangKonst(1.2);
    CTagesgang t(&model, UxString("T"));
    t.setTGang(8, 0.5);
    CGanglinie nurTag(&model, UxString("G2"), static_cast<CJahresgang*>(nullptr), &t);
    EXPECT_EQ(Meldung([&] { nurTag.CheckData(0); }), Erwartet(5032, "G2"));

    CGanglinie gl(&model, UxString("G3"), &j, &t);
    Uhr(3, 2, 2003, 8);
    gl.FaktorJahresgang();
    gl.FaktorTagesgang();
    gl.Gang();
    EXPECT_DOUBLE_EQ(gl.getFaktorGang(), 0.6);
    nurTag.FaktorJahresgang();
    nurTag.FaktorTagesgang();
    nurTag.Gang();
    EXPECT_EQ(nurTag.getFaktorGang(), 0.0);
    gl.MaxFaktorJahresgang();
    gl.MaxFaktorTagesgang();
    EXPECT_DOUBLE_EQ(gl.getMaxFaktorGang(), 1.2);
    EXPECT_EQ(gl.GetTabellenText(0, 7), "Unbekannt");

    // A pattern left in file mode yields no factors: refused before a run.
    gl.setDateiFlag(1);
    EXPECT_EQ(Meldung([&] { gl.CheckData(0); }), Erwartet(5958, "G3"));
    gl.Init2();
    EXPECT_EQ(gl.getDateiFlag(), 0);
    EXPECT_EQ(gl.CheckData(0), 1);
}

TEST_F(RainPattern, LoadPatternRecords)
{
    CGanglinie g(&model, UxString("P"), 0, 1);
    {
        std::ofstream f(datei, std::ios::binary);
        f << "P;J;W;\r\n";
    }
    UxCSVInput in = Leser();
    CGanglinie z(&model, in, 1, 3.761);
    EXPECT_EQ(z.getName(), "GL_P");
    EXPECT_EQ(z.getNameJahresgang(), "JG_J");
    EXPECT_EQ(z.getNameWochengang(), "WG_W");
    EXPECT_EQ(z.getWochenFlag(), 1);

    for (double v : {3.5, 3.761}) {
        fVersionsNummerDatei_g = v;
        CMemFile f;
        {
            CArchive ar(&f, CArchive::store);
            g.Serialize(ar);
        }
        std::vector<BYTE> b(f.GetLength());
        f.Seek(0, CFile::begin);
        f.Read(b.data(), static_cast<UINT>(b.size()));
        CMemFile h(b);
        CArchive ar(&h, CArchive::load);
        CGanglinie k;
        k.Serialize(ar);
        EXPECT_EQ(k.getWochenFlag(), v < 3.505 ? 1 : 0);
        EXPECT_EQ(k.getName(), "P");
    }
}

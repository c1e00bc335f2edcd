// The design rain: statistics fit, Reinhold, places, KOSTRA cells, records and profile.
#include "model/rain/Bemessungsregen.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/KostraKarten.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/Number.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class RainDesign : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("kalvena-rain-design-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "r.csv").string();
        profilVorher = platform::AppProfile().Path();
        platform::SetProfilePath(dir / "profil.ini");
        platform::SetDecimalChar('.');
        version = fVersionsNummerDatei_g;
    }
    void TearDown() override
    {
        fVersionsNummerDatei_g = version;
        platform::SetProfilePath(profilVorher);
        std::filesystem::remove_all(dir);
    }

    std::vector<BYTE> Archiv(CBemessungsregen& r, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile f;
        {
            CArchive ar(&f, CArchive::store);
            r.Serialize(ar);
        }
        std::vector<BYTE> b(f.GetLength());
        f.Seek(0, CFile::begin);
        f.Read(b.data(), static_cast<UINT>(b.size()));
        return b;
    }
    void Lies(CBemessungsregen& r, std::vector<BYTE> b, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile f(std::move(b));
        CArchive ar(&f, CArchive::load);
        r.Serialize(ar);
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    std::filesystem::path dir;
    std::string datei;
    double version = 0;
    std::filesystem::path profilVorher;
};

} // namespace

TEST_F(RainDesign, FitPassesThroughItsSupportDepths)
{
    CBemessungsregen r;
    r.StarkregenStatistik();
    const double dauer[3] = {15, 60, 720};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(r.StatistikAuswerten(dauer[k], 1), r.GetHoehe(2 * k), 1e-9);
        EXPECT_NEAR(r.StatistikAuswerten(dauer[k], 100), r.GetHoehe(2 * k + 1), 1e-9);
    }
    EXPECT_NEAR(r.StatistikAuswerten(15, 1), 11.5, 1e-9);
    EXPECT_NEAR(r.StatistikAuswerten(60, 100), 62.0, 1e-9);
    for (double T : {1.0, 5.0, 100.0}) {
        EXPECT_NEAR(r.StatistikAuswerten(1440, T), 35 + 65 * std::log(T) / std::log(100.0), 1e-9);
        EXPECT_NEAR(r.StatistikAuswerten(2880, T), 40 + 70 * std::log(T) / std::log(100.0), 1e-9);
        EXPECT_NEAR(r.StatistikAuswerten(4320, T), 42 + 78 * std::log(T) / std::log(100.0), 1e-9);
    }
    // Between 12 h and 24 h a straight line in D.
    EXPECT_NEAR(r.StatistikAuswerten(1080, 1), (30.0 + 35.0) / 2, 1e-9);

    ASSERT_EQ(r.GetTabellenDauer(0), 5);
    const double dauern[17] = {5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 360, 540, 720, 1440, 2880, 4320};
    const double jaehrl[6] = {1, 2, 5, 10, 25, 100};
    for (int d = 0; d < 17; ++d)
        EXPECT_EQ(r.GetTabellenDauer(d), dauern[d]);
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(r.GetTabellenJaehrlichkeit(t), jaehrl[t]);
        for (int d = 0; d < 17; ++d)
            EXPECT_DOUBLE_EQ(r.GetTabellenHoehe(t, d), r.StatistikAuswerten(dauern[d], jaehrl[t]));
    }
    // Statistics intensity: 1 mm on 1 ha in D minutes.
    EXPECT_NEAR(r.GetRegenspende(10, 0.2), r.StatistikAuswerten(10, 5) * 10000 / 600, 1e-9);
}

TEST_F(RainDesign, InputsAreValidated)
{
    CBemessungsregen r;
    r.StarkregenStatistik();
    EXPECT_NO_THROW(r.StatistikAuswerten(4320, 2));
    EXPECT_THROW(r.StatistikAuswerten(4320.5, 2), CFehler);
    EXPECT_THROW(r.GetRegenspende(0, 1), CFehler);
    EXPECT_THROW(r.GetRegenspende(15, 0), CFehler);

    struct Fall {
        int index;
        double wert;
        int n;
    } faelle[] = {{0, 0.0, 100}, {3, 18.0, 100}, {4, -1.0, 100}, {1, 11.5, 100}, {0, 11.5, 1}};
    for (const Fall& f : faelle) {
        CBemessungsregen b;
        b.SetHoehe(f.index, f.wert);
        b.SetTStuetz(f.n);
        EXPECT_THROW(b.StarkregenStatistik(), CFehler) << f.index << " " << f.wert << " " << f.n;
    }
}

TEST_F(RainDesign, ReinholdAndPlaces)
{
    CBemessungsregen r;
    EXPECT_EQ(r.GetOrte().size(), 57u);
    EXPECT_EQ(r.GetOrt(), "Musterstadt");
    r.SetRegenTyp(BR_REINHOLD);
    r.SetRegenspende(UxString("Testort"), 100);
    EXPECT_NEAR(r.GetRegenspende(15, 1), 99.908, 0.0005);
    EXPECT_NEAR(r.GetRegenspende(5, 0.2), 100 * 38.0 / 14 * (std::pow(0.2, -0.25) - 0.369), 1e-9);

    r.SetRegenspende(UxString("Berlin"), 0);
    EXPECT_EQ(r.GetOrt(), "Berlin");
    EXPECT_EQ(r.GetR151(), 127);
    r.SetRegenspende(UxString("Berlin "), 80);
    EXPECT_EQ(r.GetOrte().size(), 59u);
    EXPECT_EQ(r.GetR151(), 80);
    EXPECT_EQ(r.GetAuswahl()->bBenutzer, 1);
}

TEST_F(RainDesign, RegionPresets)
{
    CBemessungsregen r;
    r.RegionReg("region 1");
    EXPECT_EQ(r.GetHoehe(0), 11.5);
    r.RegionReg("Region 2");
    EXPECT_EQ(r.GetHoehe(0), 3.5);
    EXPECT_EQ(r.GetHoehe(7), 81.8);
    EXPECT_EQ(r.GetTStuetz(), 100);
}

TEST_F(RainDesign, CopySelectsThePlaceByName)
{
    CBemessungsregen quelle;
    quelle.SetRegenspende(UxString("Eigenort"), 93.5);
    quelle.SetHoehe(0, 12.0);
    quelle.NBrutto = 700;
    CBemessungsregen ziel;
    ziel.operator=(&quelle);
    EXPECT_EQ(ziel.GetOrt(), "Eigenort");
    EXPECT_EQ(ziel.GetR151(), 93.5);
    EXPECT_EQ(ziel.GetOrte().front()->sOrt, "Musterstadt");
    EXPECT_EQ(ziel.GetOrte().front()->fR151, 150);
    EXPECT_EQ(ziel.GetOrte().size(), 58u);
    EXPECT_EQ(ziel.GetHoehe(0), 12.0);
    EXPECT_EQ(ziel.NBrutto, 700);
}

TEST_F(RainDesign, KostraCellTakesAllTwelveOrNothing)
{
    CBemessungsregen r;
    r.SetTStuetz(50);
    r.SetKostraZelle(35, 10);
    r.GetKostraDaten();
    std::array<double, KOSTRA_ANZ_KARTEN> werte{};
    CString fehler;
    ASSERT_TRUE(KostraKlassenwerte(35, 10, werte, fehler));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(r.GetHoehe(i), werte[static_cast<size_t>(i)]);
    EXPECT_EQ(r.GetTStuetz(), 100);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    r.StarkregenStatistik(); // Kiel's depths allow the fit

    for (auto [x, y] : {std::pair{0, 0}, std::pair{77, 10}, std::pair{-1, 5}}) {
        CBemessungsregen b;
        b.SetTStuetz(50);
        b.SetKostraZelle(x, y);
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDOK);
        b.GetKostraDaten();
        auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].style & MB_ICONMASK, MB_ICONINFORMATION);
        EXPECT_EQ(b.GetHoehe(0), 11.5);
        EXPECT_EQ(b.GetHoehe(11), 120.0);
        EXPECT_EQ(b.GetTStuetz(), 50);
    }
}

TEST_F(RainDesign, NoDepthOfAnyKostraCellFallsAsTheDurationGrows)
{
    CBemessungsregen r;
    int zellen = 0;
    std::vector<std::string> fallend;
    for (int y = 0; y < KOSTRA_HOEHE; ++y) {
        for (int x = 0; x < KOSTRA_BREITE; ++x) {
            std::array<double, KOSTRA_ANZ_KARTEN> werte{};
            CString fehler;
            if (!KostraKlassenwerte(x, y, werte, fehler)) continue; // outside Germany
            ++zellen;
            r.SetKostraZelle(x, y);
            r.GetKostraDaten();
            r.StarkregenStatistik();
            // Every return period of the table over every duration, 5 min to 72 h; the six
            // durations of the maps are among them.
            for (int t = 0; t < BR_ANZ_JAEHRL; ++t)
                for (int d = 1; d < BR_ANZ_DAUERN; ++d)
                    // Equal depths of two durations (65 mm in 12 h and in 24 h) come from the
                    // fit and from the straight line apart by rounding only.
                    if (r.GetTabellenHoehe(t, d) < r.GetTabellenHoehe(t, d - 1) - 1e-9)
                        fallend.push_back("cell " + std::to_string(x) + ", " + std::to_string(y) + ": T = "
                                          + std::to_string(r.GetTabellenJaehrlichkeit(t)) + " a, "
                                          + std::to_string(r.GetTabellenHoehe(t, d - 1)) + " mm in "
                                          + std::to_string(r.GetTabellenDauer(d - 1)) + " min, "
                                          + std::to_string(r.GetTabellenHoehe(t, d)) + " mm in "
                                          + std::to_string(r.GetTabellenDauer(d)) + " min");
        }
    }
    EXPECT_GT(zellen, 5000);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(fallend.empty()) << fallend.size() << " falls, the first: " << fallend.front();

    // The cell seen falling: 103.6 mm in 48 h and 109.2 mm in 72 h at T = 100 a.
    r.SetKostraZelle(33, 36);
    r.GetKostraDaten();
    EXPECT_EQ(r.GetHoehe(9), 120.0);
    EXPECT_EQ(r.GetHoehe(11), 130.0);
}

TEST_F(RainDesign, CsvRoundTripKeepsTheWholeDesignRain)
{
    CTarveloObjekt model;
    CBemessungsregen r(&model, UxString("BR"));
    r.SetRegenspende(UxString("Kiel"), 0);
    r.SetRegenTyp(BR_REINHOLD);
    r.SetKostraZelle(12, 34);
    for (int i = 0; i < 12; ++i)
        r.SetHoehe(i, 10.5 + i);
    r.SetTStuetz(50);
    r.NBrutto = 812.5;
    r.ProzQab = 10;
    r.ProzVerd = 60.5;
    r.ProzVers = 29.5;
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        r.SetAusgabeKopf(1);
        r.SchreibeObjekt(out, 0);
    }
    CTarveloObjekt ziel;
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, '.');
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    EXPECT_EQ(wort, "REGENSP");
    CBemessungsregen l(&ziel, in, 0, 3.761);
    EXPECT_EQ(ziel.pBemessungsregen, &l);
    EXPECT_EQ(l.GetOrt(), "Kiel");
    EXPECT_EQ(l.GetR151(), 76);
    EXPECT_EQ(l.GetOrte().front()->sOrt, "Musterstadt");
    EXPECT_EQ(l.GetRegenTyp(), BR_REINHOLD);
    EXPECT_EQ(l.GetKostraX(), 12);
    EXPECT_EQ(l.GetKostraY(), 34);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(l.GetHoehe(i), 10.5 + i);
    EXPECT_EQ(l.GetTStuetz(), 50);
    EXPECT_EQ(l.NBrutto, 812.5);
    EXPECT_EQ(l.ProzQab, 10);
    EXPECT_EQ(l.ProzVerd, 60.5);
    EXPECT_EQ(l.ProzVers, 29.5);

    // A record of the original layout ends after the place: a new place is added by name.
    {
        std::ofstream f(datei, std::ios::binary);
        f << "REGENSP;BR;;Irgendwo;93.5;\r\n";
    }
    UxCSVInput alt(datei.c_str(), 0, 1, 0, 0, '.');
    alt >> wort;
    CBemessungsregen a(nullptr, alt, 0, 3.761);
    EXPECT_EQ(a.GetOrt(), "Irgendwo");
    EXPECT_EQ(a.GetR151(), 93.5);
    EXPECT_EQ(a.GetOrte().front()->sOrt, "Musterstadt");
    EXPECT_EQ(a.GetRegenTyp(), BR_STATISTIK);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
}

// A rain type that no int holds is a bad line of the general layout, as every whole number
// of the record is (it went through a cast that has no result for it).
TEST_F(RainDesign, ARainTypeNoIntHoldsIsABadLine)
{
    for (const char* typ : {"1e300", "3e9", "-3e9", "nan"}) {
        SCOPED_TRACE(typ);
        {
            std::ofstream f(datei, std::ios::binary);
            f << "REGENSP;BR;;Irgendwo;93.5;" << typ << ";3;4;11.5;32;18;62;30;90;35;100;40;110;42;120;100;650;0;0;0;\r\n";
        }
        const int fehler = CObjekt::iAnzahlLeseFehler;
        ui.QueueMessageBoxAnswer(IDOK, "Zeile 1");
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, '.');
        UxString wort;
        in >> wort;
        CBemessungsregen r(nullptr, in, 0, 3.761);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(CObjekt::iAnzahlLeseFehler, fehler + 1);
        EXPECT_EQ(r.GetRegenTyp(), BR_STATISTIK);
        EXPECT_EQ(r.GetKostraX(), 0);
        CObjekt::iAnzahlLeseFehler = fehler;
    }
}

TEST_F(RainDesign, ArchiveAtCurrentAndOlderVersions)
{
    CBemessungsregen r;
    r.SetRegenspende(UxString("Eigenort"), 93.5);
    r.SetKostraZelle(3, 4);
    r.SetHoehe(5, 99);
    r.SetTStuetz(20);
    r.NBrutto = 650;
    r.fReserve1 = 1.5;
    r.iReserve3 = 7;
    r.ProzVerd = 60;

    CBemessungsregen neu;
    Lies(neu, Archiv(r, 3.761), 3.761);
    EXPECT_EQ(neu.GetOrt(), "Eigenort");
    EXPECT_EQ(neu.GetR151(), 93.5);
    EXPECT_EQ(neu.GetRegenTyp(), BR_STATISTIK);
    EXPECT_EQ(neu.GetKostraX(), 3);
    EXPECT_EQ(neu.GetHoehe(5), 99);
    EXPECT_EQ(neu.GetTStuetz(), 20);
    EXPECT_EQ(neu.NBrutto, 650);
    EXPECT_EQ(neu.fReserve1, 1.5);
    EXPECT_EQ(neu.iReserve3, 7);
    EXPECT_EQ(neu.ProzVerd, 60);

    CBemessungsregen v376;
    Lies(v376, Archiv(r, 3.76), 3.76);
    EXPECT_EQ(v376.ProzVerd, 60);

    auto alt = Archiv(r, 3.5);
    CBemessungsregen v35;
    Lies(v35, alt, 3.5);
    EXPECT_EQ(v35.GetOrt(), "Eigenort");
    EXPECT_EQ(v35.GetRegenTyp(), BR_REINHOLD);
    EXPECT_EQ(v35.GetTStuetz(), 100);
    EXPECT_EQ(v35.NBrutto, 0);

    CBemessungsregen v3756;
    Lies(v3756, Archiv(r, 3.756), 3.756);
    EXPECT_EQ(v3756.NBrutto, 650);
    EXPECT_EQ(v3756.fReserve1, 650.0);
    EXPECT_EQ(v3756.ProzVerd, 0);
}

TEST_F(RainDesign, ProfileOnlyFromTheModelsOwnDesignRain)
{
    platform::AppProfile().WriteProfileString("Regenspende2", "Ort", "Kiel");
    platform::AppProfile().WriteProfileInt("Regenspende2", "Wert", 1);
    {
        CBemessungsregen r;
        EXPECT_EQ(r.GetOrt(), "Kiel");
        EXPECT_EQ(r.GetR151(), 76);
        r.SetRegenspende(UxString("Kopie"), 50);
    }
    // A design rain outside a model leaves the profile alone.
    EXPECT_EQ(platform::AppProfile().GetProfileString("Regenspende2", "Ort", ""), "Kiel");
    {
        CTarveloObjekt model;
        CBemessungsregen kopie(&model, UxString("BR_Kopie"));
        kopie.SetRegenspende(UxString("Verworfen"), 10);
        auto* r = new CBemessungsregen();
        r->EinfuegeInListe(&model);
        r->SetRegenspende(UxString("Eigenort"), 127.6);
        r->OrtGewaehlt();
        EXPECT_EQ(model.pBemessungsregen, r);
    }
    EXPECT_EQ(platform::AppProfile().GetProfileString("Regenspende2", "Ort", ""), "Eigenort");
    EXPECT_EQ(platform::AppProfile().GetProfileInt("Regenspende2", "Wert", 0), 12760);
    CBemessungsregen zurueck;
    EXPECT_DOUBLE_EQ(zurueck.GetR151(), 127.6);
}

// The settings remember a place the user chose on the sheet (passed on from the sheet's copy
// to the model's design rain) with an r15,1 the sheet takes; a place the model only holds,
// as a file brought it, is not remembered, and a place of settings an older program wrote
// with an r15,1 the sheet would refuse is not taken.
TEST_F(RainDesign, TheSettingsRememberOnlyAPlaceTheUserChoseWithAValueTheSheetTakes)
{
    auto ort = [] { return std::string(platform::AppProfile().GetProfileString("Regenspende2", "Ort", "").str()); };
    platform::AppProfile().WriteProfileString("Regenspende2", "Ort", "Kiel");
    // The model's design rain, as a model's set-up makes it.
    auto regen = [](CTarveloObjekt& model) {
        auto* r = new CBemessungsregen();
        r->EinfuegeInListe(&model);
        return r;
    };
    {
        CTarveloObjekt model;
        regen(model)->SetRegenspende(UxString("Aus der Datei"), 50.0);
    }
    EXPECT_EQ(ort(), "Kiel");
    const struct {
        const char* ort;
        double r151;
        const char* gemerkt;
    } faelle[] = {{"Eigenort", 127.6, "Eigenort"}, {"Minus", -5.0, "Kiel"}, {"Null", 0.0, "Kiel"},
                  {"Riesig", 1e300, "Kiel"}, {" ", 100.0, "Kiel"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ort);
        platform::AppProfile().WriteProfileString("Regenspende2", "Ort", "Kiel");
        {
            CTarveloObjekt model;
            CBemessungsregen* r = regen(model);
            CBemessungsregen kopie;
            kopie.Kopiere(r);
            kopie.SetRegenspende(UxString(f.ort), f.r151);
            kopie.GetAuswahl()->fR151 = f.r151;
            kopie.OrtGewaehlt();
            r->Kopiere(&kopie);
        }
        EXPECT_EQ(ort(), f.gemerkt);
    }

    for (const int wert : {-500, 0, 2000000000}) {
        SCOPED_TRACE(wert);
        platform::AppProfile().WriteProfileString("Regenspende2", "Ort", "Irgendwo");
        platform::AppProfile().WriteProfileInt("Regenspende2", "Wert", wert);
        CBemessungsregen r;
        EXPECT_EQ(r.GetOrt(), UxString(3026u));
        EXPECT_GT(r.GetR151(), 0.0);
    }
    // A built-in place takes its own value whatever the settings hold.
    platform::AppProfile().WriteProfileString("Regenspende2", "Ort", "Kiel");
    CBemessungsregen kiel;
    EXPECT_DOUBLE_EQ(kiel.GetR151(), 76.0);
}

TEST_F(RainDesign, TablesAndDatabaseFields)
{
    int host = iCallingProgramm_g;
    CBemessungsregen r;
    r.SetKostraZelle(12, 34);
    iCallingProgramm_g = 1;
    EXPECT_EQ(r.GetTabellenText(0, 2), "(12,34)");
    EXPECT_EQ(r.GetTabellenText(0, 3), " 127.76");
    EXPECT_EQ(r.GetTabellenText(0, 16), "Unbekannt");
    iCallingProgramm_g = 6;
    r.NBrutto = 650;
    r.ProzVerd = 60;
    EXPECT_EQ(r.GetTabellenText(0, 2), "    390");
    EXPECT_EQ(r.GetTabellenText(1, 2), "   60.0");
    iCallingProgramm_g = host;

    CDBFeldListe liste(2859, 98);
    CBemessungsregen::ErzeugeDBFelder(&liste);
    r.SetRegenspende(UxString("Hof"), 0);
    r.SetRegenTyp(BR_REINHOLD);
    EXPECT_EQ(r.SchreibeDBFelder(&liste, 0), 13);
    CBemessungsregen d;
    EXPECT_EQ(d.LeseDBFelder(&liste, 0), 13);
    EXPECT_EQ(d.GetOrt(), "Hof");
    EXPECT_EQ(d.GetR151(), 110);
    EXPECT_EQ(d.GetOrte().front()->sOrt, "Musterstadt");
    EXPECT_EQ(d.GetKostraX(), 12);
    EXPECT_EQ(d.GetRegenTyp(), BR_REINHOLD);
}

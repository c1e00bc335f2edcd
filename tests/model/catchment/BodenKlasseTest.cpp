// Soil classes: presets per host family, default classes, the NASIM and fixed-column
// readers, and the system-file, database and archive records.
#include "model/catchment/BodenKlasse.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string Lies(const std::string& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CatchmentSoil : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        iCallingProgramm_g = 6;
        dir = std::filesystem::temp_directory_path() / ("kalvena-soil-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "boden.csv").string();
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
        std::filesystem::remove_all(dir);
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    int host = 0;
    double version = 0.0;
    std::filesystem::path dir;
    std::string datei;
};

TEST_F(CatchmentSoil, PresetsOfTheSimulationHosts)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt model;
    struct Fall {
        int i;
        double nfk, kf, fi0, fie, kr, kd, kf1, kf2, wp, fk, gpv;
    };
    // Rows without water contents keep those of Init1 (0.1, 0.175, 0.245).
    const Fall kFaelle[] = {
        {0, 0.2, 1e-5, 1.0, 0.048, 72.0, 0.432, 1e-5, 0, 0.1, 0.175, 0.245},
        {2, 0.1, 1e-3, 1.8, 0.162, 129.6, 1.584, 1e-3, 0, 0.1, 0.175, 0.245},
        {5, 0.12, 1e-4, 1.0, 0.102, 86.4, 0.72, 1e-4, 0, 0.1, 0.175, 0.245},
        {9, 0.15, 1e-7, 0.3, 0.03, 43.2, 0.144, 1e-7, 0, 0.1, 0.175, 0.245},
        {10, 0.15, 4.72222e-6, 0.3, 0.03, 43.2, 0.144, 1e-10, 0, 0.113, 0.39, 0.461},
        {11, 0.2, 1e-4, 1.0, 0.048, 72.0, 0.432, 1e-5, 0, 0.1, 0.175, 0.245},
        {12, 0.2, 4.72222e-6, 1.0, 0.048, 72.0, 0.432, 4.72222e-6, 1e-6, 0.0, 0.175, 0.245},
        {13, 0.2, 3.33333e-6, 1.0, 0.048, 72.0, 0.432, 3.33333e-6, 1e-6, 0.0, 0.175, 0.245},
        {3, 0.2, 4.72222e-6, 1.0, 0.048, 72.0, 0.432, 1e-6, 0, 0.16, 0.368, 0.461},
        {99, 0.2, 4.72222e-6, 1.0, 0.048, 72.0, 0.432, 1e-6, 0, 0.16, 0.368, 0.461},
    };
    for (const Fall& c : kFaelle) {
        SCOPED_TRACE(c.i);
        CBodenKlasse b(&model, "B", c.i);
        EXPECT_DOUBLE_EQ(b.getnFK(), c.nfk);
        EXPECT_DOUBLE_EQ(b.getKf(), c.kf);
        EXPECT_DOUBLE_EQ(b.getFiNull(), c.fi0);
        EXPECT_DOUBLE_EQ(b.getFiEnd(), c.fie);
        EXPECT_DOUBLE_EQ(b.getKRueck(), c.kr);
        EXPECT_DOUBLE_EQ(b.getKD(), c.kd);
        EXPECT_EQ(b.getAnzahlKf(), 2);
        EXPECT_DOUBLE_EQ(b.getKfListe(1), c.kf1);
        EXPECT_DOUBLE_EQ(b.getKfListe(2), c.kf2);
        EXPECT_DOUBLE_EQ(b.getKfListe(3), 0.0);
        EXPECT_DOUBLE_EQ(b.getWP(), c.wp);
        EXPECT_DOUBLE_EQ(b.getFK(), c.fk);
        EXPECT_DOUBLE_EQ(b.getGPV(), c.gpv);
        EXPECT_DOUBLE_EQ(b.getMaxInfilt(), c.kf * 7200000.0);
        EXPECT_EQ(b.getVliess(), 4);
    }
    CBodenKlasse b12(&model, "B", 12);
    b12.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(b12.getnFK(), 0.175);
    // Entry 0 of the list follows the kf value at Init2.
    EXPECT_DOUBLE_EQ(b12.getKfListe(0), 1e-6);
    b12.Init2();
    EXPECT_DOUBLE_EQ(b12.getKfListe(0), 4.72222e-6);
}

TEST_F(CatchmentSoil, PresetsOfThePlanningHosts)
{
    CTarveloObjekt model;
    struct Fall {
        int i;
        double kf, kf1, kf2, kf3;
        int anzahl, vliess;
    };
    const Fall kFaelle[] = {{0, 1e-5, 5e-4, 1e-4, 0, 3, 0},      {1, 5e-4, 1e-3, 5e-3, 0, 3, 2},
                            {2, 1e-4, 5e-4, 1e-3, 0, 3, 3},      {3, 5e-6, 1e-5, 5e-5, 0, 3, 5},
                            {4, 5e-5, 1e-4, 5e-4, 0, 3, 3},      {5, 1e-4, 5e-4, 0, 0, 2, 3},
                            {6, 5e-7, 1e-6, 5e-6, 1e-5, 4, 5},   {7, 5e-7, 1e-6, 5e-6, 0, 3, 5},
                            {8, 5e-9, 1e-8, 1e-7, 1e-6, 4, 4},   {9, 1e-10, 1e-9, 5e-9, 0, 3, 4},
                            {10, 5e-10, 1e-9, 1e-8, 1e-7, 4, 4}, {11, 5e-6, 1e-5, 5e-5, 0, 3, 5}};
    for (const Fall& c : kFaelle) {
        SCOPED_TRACE(c.i);
        CBodenKlasse b(&model, "B", c.i);
        EXPECT_DOUBLE_EQ(b.getKf(), c.kf);
        EXPECT_DOUBLE_EQ(b.getKfListe(0), c.kf);
        EXPECT_DOUBLE_EQ(b.getKfListe(1), c.kf1);
        EXPECT_DOUBLE_EQ(b.getKfListe(2), c.kf2);
        EXPECT_DOUBLE_EQ(b.getKfListe(3), c.kf3);
        EXPECT_EQ(b.getAnzahlKf(), c.anzahl);
        EXPECT_EQ(b.getVliess(), c.vliess);
        EXPECT_DOUBLE_EQ(b.getnFK(), 0.2);
        EXPECT_DOUBLE_EQ(b.getFiEnd(), 0.05);
        EXPECT_DOUBLE_EQ(b.getKD(), 0.4);
        EXPECT_DOUBLE_EQ(b.getMaxInfilt(), c.kf * 7200000.0);
    }
}

TEST_F(CatchmentSoil, DefaultClassesByHost)
{
    struct Fall {
        int host;
        std::vector<std::string> namen;
    };
    const Fall kFaelle[] = {
        {6, {"Sand", "Feinsand", "schluffiger Sand", "schluffiger Ton", "toniger Schluff", "Mutterboden", "Bodenfilter"}},
        {4, {"Sand", "Feinsand", "schluffiger Sand", "schluffiger Ton", "toniger Schluff", "Mutterboden", "Bodenfilter"}},
        {3, {"Mutterboden", "Kies", "sandiger Kies", "Grobsand", "Mittelsand", "Feinsand", "schluffiger Sand",
             "sandiger Schluff", "Schluff", "toniger Schluff", "schluffiger Ton"}}};
    for (const Fall& c : kFaelle) {
        SCOPED_TRACE(c.host);
        iCallingProgramm_g = c.host;
        CTarveloObjekt model;
        new CBodenKlasse(&model, "Sand", 0); // present already: not made again
        CBodenKlasse::NeuBodenKlassen(&model);
        CBodenKlasse::NeuBodenKlassen(&model);
        std::vector<std::string> namen;
        for (CObjekt* o : *model.BodenKlasseListe)
            namen.push_back(o->getName().str());
        std::vector<std::string> erwartet{"Sand"};
        for (const std::string& n : c.namen)
            if (n != "Sand")
                erwartet.push_back(n);
        EXPECT_EQ(namen, erwartet);
    }
    iCallingProgramm_g = 6;
    CTarveloObjekt model;
    CBodenKlasse::NeuBodenKlassen(&model);
    auto* filter = dynamic_cast<CBodenKlasse*>(model.BodenKlasseListe->find("Bodenfilter"));
    ASSERT_NE(filter, nullptr);
    EXPECT_DOUBLE_EQ(filter->getKf(), 5e-6); // index 11 is "other" in the planning hosts
}

TEST_F(CatchmentSoil, NasimRecord)
{
    std::ifstream f(std::string(KALVENA_FIXTURES) + "/catchment/nasim_boden.txt", std::ios::binary);
    std::string zeile, ohneName;
    std::getline(f, zeile);
    std::getline(f, ohneName);
    zeile.erase(zeile.find_last_not_of("\r\n") + 1);
    ohneName.erase(ohneName.find_last_not_of("\r\n") + 1);
    CTarveloObjekt model;
    CBodenKlasse b(&model, "x");
    b.LeseNasim(UxString(zeile), 6);
    EXPECT_EQ(b.getName(), "Lehmsand");
    EXPECT_DOUBLE_EQ(b.getFK(), 0.32);
    EXPECT_DOUBLE_EQ(b.getWP(), 0.12);
    EXPECT_DOUBLE_EQ(b.getGPV(), 0.44);
    EXPECT_DOUBLE_EQ(b.getMaxInfilt(), 25.5);
    EXPECT_DOUBLE_EQ(b.getKf(), 1e-5);
    CBodenKlasse c(&model, "y");
    c.LeseNasim(UxString(ohneName), 6);
    EXPECT_EQ(c.getName(), "");
    EXPECT_DOUBLE_EQ(c.getKf(), 1e-6);
    EXPECT_DOUBLE_EQ(c.getFK(), 0.3);
}

TEST_F(CatchmentSoil, FixedColumnRecords)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt model;
    UxFortranInput in((std::string(KALVENA_FIXTURES) + "/catchment/boden_fest.txt").c_str());
    int n = 0;
    in.readftn(&n, 2);
    in.nextline();
    ASSERT_EQ(n, 3);
    std::vector<CBodenKlasse*> klassen;
    for (int i = 0; i < n; ++i)
        klassen.push_back(new CBodenKlasse(&model, in));
    EXPECT_EQ(klassen[0]->getName(), "Sand");
    EXPECT_DOUBLE_EQ(klassen[0]->getKf(), 1e-4); // preset 5
    EXPECT_DOUBLE_EQ(klassen[0]->getnFK(), 0.12);
    EXPECT_EQ(klassen[1]->getName(), "Feinsand");
    EXPECT_DOUBLE_EQ(klassen[1]->getKf(), 4.72222e-6); // preset 3: "other"
    // A name without preset keeps the nFK read and takes the record's kf field (1e-6 m/s).
    EXPECT_EQ(klassen[2]->getName(), "Kiessand");
    EXPECT_DOUBLE_EQ(klassen[2]->getnFK(), 0.09);
    EXPECT_DOUBLE_EQ(klassen[2]->getKf(), 12.5e-6);
    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 3);
}

TEST_F(CatchmentSoil, SystemFileRecordIsOneLayoutInEveryHost)
{
    CTarveloObjekt model;
    CBodenKlasse a(&model, "Lehm", 7);
    a.setHorton(1.2, 0.06, 70.0, 0.5);
    a.setWasser(0.11, 0.3, 0.42);
    {
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
        a.SetAusgabeKopf(1);
        a.SchreibeObjekt(out, 0);
    }
    std::string text = Lies(datei);
    // kf in 1e-6 m/s
    EXPECT_NE(text.find("\"BODENART\";\"Lehm\";\"\";0.2;0.5;1.2;0.06;70.;0.5;5;0.11;0.3;0.42;"),
              std::string::npos)
        << text;
    for (int h : {6, 2}) {
        SCOPED_TRACE(h);
        iCallingProgramm_g = h;
        UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
        in.nextline();
        in.nextline();
        UxString typ;
        in >> typ;
        CBodenKlasse b(&model, in, 0, 3.761);
        EXPECT_EQ(b.getName(), "Lehm");
        EXPECT_DOUBLE_EQ(b.getKf(), 5e-7);
        EXPECT_DOUBLE_EQ(b.getFiNull(), 1.2);
        EXPECT_DOUBLE_EQ(b.getKD(), 0.5);
        EXPECT_EQ(b.getVliess(), 5);
        EXPECT_DOUBLE_EQ(b.getGPV(), 0.42);
        EXPECT_NEAR(b.getMaxInfilt(), 3.6, 1e-12);
    }
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(CatchmentSoil, FormerRecordsOfBothFamiliesAreRead)
{
    {
        std::ofstream f(datei, std::ios::binary);
        f << "BODENART;Alt;;500;2;\r\n"
          << "BODENART;Sim;;0.15;20;0.8;0.04;60;0.3;\r\n";
    }
    for (int h : {6, 2}) {
        SCOPED_TRACE(h);
        iCallingProgramm_g = h;
        CTarveloObjekt model;
        UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
        in.nextline();
        UxString typ;
        in >> typ;
        CBodenKlasse alt(&model, in, 0, 3.7);
        EXPECT_DOUBLE_EQ(alt.getKf(), 5e-4);
        EXPECT_EQ(alt.getVliess(), 2);
        EXPECT_DOUBLE_EQ(alt.getnFK(), 0.2);
        in.nextline();
        in >> typ;
        CBodenKlasse sim(&model, in, 0, 3.7);
        EXPECT_DOUBLE_EQ(sim.getnFK(), 0.15);
        EXPECT_DOUBLE_EQ(sim.getKf(), 2e-5);
        EXPECT_DOUBLE_EQ(sim.getKRueck(), 60.0);
        EXPECT_DOUBLE_EQ(sim.getKD(), 0.3);
        EXPECT_EQ(sim.getVliess(), 4);
    }
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(CatchmentSoil, ShortRecordIsReported)
{
    {
        std::ofstream f(datei, std::ios::binary);
        f << "BODENART;Kurz;;0.15;20;0.8;\r\n";
    }
    CTarveloObjekt model;
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    UxString typ;
    in >> typ;
    ui.QueueMessageBoxAnswer(IDOK, " in Zeile 1");
    CBodenKlasse b(&model, in, 0, 3.7);
    EXPECT_EQ(ui.Calls().size(), 1u);
    EXPECT_DOUBLE_EQ(b.getKf(), 2e-5);
    EXPECT_DOUBLE_EQ(b.getFiNull(), 0.8);
    EXPECT_DOUBLE_EQ(b.getKRueck(), 72.0);
}

TEST_F(CatchmentSoil, DatabaseFieldsHoldKfInMillimetresPerSecond)
{
    CTarveloObjekt model;
    CBodenKlasse a(&model, "DB", 2);
    a.setWasser(0.05, 0.2, 0.35);
    CDBFeldListe liste(2812, 12);
    CBodenKlasse::ErzeugeDBFelder(&liste);
    ASSERT_EQ(liste.GetCount(), 14);
    EXPECT_EQ(a.SchreibeDBFelder(&liste, 0), 14);
    double kf = 0.0;
    liste.GetValue(UxString("Kf-Wert"), kf, 5);
    EXPECT_DOUBLE_EQ(kf, 1e-4 * 1000.0);
    CBodenKlasse b(&model, "leer");
    EXPECT_EQ(b.LeseDBFelder(&liste, 0), 14);
    EXPECT_EQ(b.getName(), "DB");
    EXPECT_DOUBLE_EQ(b.getKf(), 1e-4);
    EXPECT_DOUBLE_EQ(b.getFK(), 0.2);
    EXPECT_DOUBLE_EQ(b.getMaxInfilt(), a.getMaxInfilt());
}

TEST_F(CatchmentSoil, ArchiveAtTheCurrentAndAnOlderVersion)
{
    CTarveloObjekt model;
    CBodenKlasse a(&model, "Arch", 1);
    a.setWasser(0.05, 0.2, 0.35);
    struct Fall {
        double version;
        bool liste, wasser;
    };
    for (Fall c : {Fall{3.761, true, true}, Fall{3.40, true, false}, Fall{3.20, false, false}}) {
        SCOPED_TRACE(c.version);
        fVersionsNummerDatei_g = c.version;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            a.Serialize(ar);
        }
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        CBodenKlasse b;
        b.Serialize(ar);
        EXPECT_EQ(b.getName(), "Arch");
        EXPECT_DOUBLE_EQ(b.getKf(), 5e-4);
        EXPECT_EQ(b.getAnzahlKf(), c.liste ? 3 : 4);
        EXPECT_DOUBLE_EQ(b.getKfListe(1), c.liste ? 1e-3 : 1e-7);
        EXPECT_EQ(b.getVliess(), c.liste ? 2 : 4);
        EXPECT_DOUBLE_EQ(b.getFK(), c.wasser ? 0.2 : 0.175);
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
    }
}

TEST_F(CatchmentSoil, PlanningTableTakesATypedKfValue)
{
    CTarveloObjekt model;
    CBodenKlasse b(&model, "Tab", 2);
    EXPECT_EQ(b.GetTabellenText(0, 1), "1.00E-4");
    EXPECT_EQ(b.SetTabellenText("2.5E-5", 0, 1), 1);
    EXPECT_DOUBLE_EQ(b.getKf(), 2.5e-5);
    EXPECT_EQ(b.getKommentar(), "");
    EXPECT_EQ(b.SetTabellenText("viel", 0, 1), 0);
    EXPECT_DOUBLE_EQ(b.getKf(), 2.5e-5);
    EXPECT_EQ(b.GetTabellenText(0, 2), "Unbekannt");
    EXPECT_EQ(b.GetTabellenTyp(1), -1);

    iCallingProgramm_g = 2;
    EXPECT_EQ(b.GetTabellenTyp(1), 1);
    EXPECT_EQ(b.SetTabellenText("7.2", 0, 3), 1);
    EXPECT_DOUBLE_EQ(b.getKf(), 2e-6);
    EXPECT_EQ(b.SetTabellenText("Notiz", 0, 1), 1);
    EXPECT_EQ(b.getKommentar(), "Notiz");
    EXPECT_EQ(b.SetTabellenText("40", 0, 6), 1);
    EXPECT_DOUBLE_EQ(b.getFK(), 0.4);
    EXPECT_EQ(b.GetTabellenText(1, 4), " 72.000");
    EXPECT_EQ(b.SetTabellenText("1", 1, 4), 0);
}

} // namespace

// The basin's records and files: archive by version, CSV record per host, database
// positions and the hydrograph files.
#include "BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/objects/Allgemein.h"
#include "model/retention/RHB.h"
#include "model/retention/Teich.h"
#include "platform/File.h"
#include "platform/MapControl.h"
#include "platform/MoData.h"
#include "tests/common/LaufDateiBedingungen.h"

#include <memory>

namespace {

using InfiltrationBasinFiles = BeckenTest;

std::vector<BYTE> Archiviere(CBecken& b, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        b.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

void LiesArchiv(CBecken& b, const std::vector<BYTE>& bytes, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei(bytes);
    CArchive ar(&datei, CArchive::load);
    b.Serialize(ar);
    EXPECT_EQ(datei.GetPosition(), bytes.size()) << "read whole at version " << v;
}

TEST_F(InfiltrationBasinFiles, ArchiveRoundTripsByVersion)
{
    model.iAnzStoffe = 2;
    CBecken a(&model, UxString("B1"));
    a.fLaenge = 7.5;
    a.fEndVolumen = 3.0;
    a.fFZ = 1.4;
    a.fDauerstau = 0.2;
    a.bKLQabAuto = 0;
    a.setKennlinieQab(Kurve("B1_KLAB", KL_QABDROSSEL, {{0, 0}, {1, 0.04}}));
    a.dtAusgabeBeginn = UxDateTime(UxDate(2, 3, 2021));
    a.dtAusgabeBeginn.SetTime(UxTime(6, 30, 0, 0));
    CBecken::iAnzStoffeDatei = 2;
    iAnzahlStoffe_g = 2;

    const auto neu = Archiviere(a, 3.761);
    CBecken b;
    LiesArchiv(b, neu, 3.761);
    EXPECT_DOUBLE_EQ(b.fLaenge, 7.5);
    EXPECT_DOUBLE_EQ(b.fEndVolumen, 3.0);
    EXPECT_DOUBLE_EQ(b.fFZ, 1.4);
    EXPECT_DOUBLE_EQ(b.fDauerstau, 0.2);
    EXPECT_EQ(b.bKLQabAuto, 0);
    ASSERT_NE(b.getKennlinieQab(), nullptr);
    EXPECT_DOUBLE_EQ(b.getKennlinieQab()->AuswerteX(1.0), 0.04);
    EXPECT_EQ(b.dtAusgabeBeginn.day(), 2);
    EXPECT_EQ(b.dtAusgabeBeginn.hour(), 6);
    EXPECT_EQ(b.dtAusgabeBeginn.minute(), 30);

    const auto alt = Archiviere(a, 3.0);
    CBecken c;
    LiesArchiv(c, alt, 3.0);
    EXPECT_DOUBLE_EQ(c.fLaenge, 7.5);
    EXPECT_DOUBLE_EQ(c.fEndVolumen, 0.0);
    EXPECT_DOUBLE_EQ(c.fFZ, 1.2);
    EXPECT_DOUBLE_EQ(c.fDauerstau, 0.0);

    // The settled loads come in with versions above 3.744, compared directly.
    EXPECT_EQ(Archiviere(a, 3.745).size() - Archiviere(a, 3.744).size(), 2 * sizeof(double));
    for (double v : {3.744, 3.745}) {
        CBecken d;
        LiesArchiv(d, Archiviere(a, v), v);
    }
}

TEST_F(InfiltrationBasinFiles, ArchiveOfAnotherPollutantCountIsRefused)
{
    model.iAnzStoffe = 2;
    CBecken a(&model, UxString("B1"));
    const auto bytes = Archiviere(a, 3.761);
    CTarveloObjekt anderes;
    anderes.iAnzStoffe = 3;
    CBecken::iAnzStoffeDatei = 2;
    iAnzahlStoffe_g = 2;
    CBecken b(&anderes, UxString("B2"));
    fVersionsNummerDatei_g = 3.761;
    CMemFile datei(bytes);
    CArchive ar(&datei, CArchive::load);
    try {
        b.Serialize(ar);
        FAIL() << "a basin of another pollutant count must not load";
    } catch (CArchiveException& e) {
        EXPECT_NE(std::string(e.GetErrorMessage()).find("Stoffanzahl"), std::string::npos);
    }
}

TEST_F(InfiltrationBasinFiles, CsvRecordOfHostSixAndATruncatedLine)
{
    const std::string datei = (dir / "becken.csv").string();
    CBecken a(&model, UxString("B1"));
    a.fLaenge = 7.0;
    {
        // A basin of this kind itself frames its record: caption line, then keyword and values.
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SetAusgabeKopf(1);
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    // Keyword, name, comment and place, target and place again, then the eight values, each
    // with its caption.
    EXPECT_EQ(Felder(zeilen[0]).size(), 16u);
    EXPECT_EQ(Felder(zeilen[1]).size(), 16u);
    EXPECT_EQ(Felder(zeilen[0])[0], "\"REM_BECKEN\"");
    EXPECT_EQ(Felder(zeilen[1])[0], "\"BECKEN\"");
    EXPECT_DOUBLE_EQ(std::stod(Felder(zeilen[1])[8]), 7.0);

    {
        std::ofstream out(datei, std::ios::binary);
        out << "\"B1\";\"\";0;0;\"\";0;0;7;6;1.5;198;\r\n";
    }
    ui.QueueMessageBoxAnswer(IDOK, "in Zeile");
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    CBecken b(&model, in, 0, 3.761);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_DOUBLE_EQ(b.fLaenge, 7.0);
    EXPECT_DOUBLE_EQ(b.fSohlhoehe, 198.0);
    EXPECT_DOUBLE_EQ(b.fGOK, 200.0);
    EXPECT_DOUBLE_EQ(b.fNBem, 1.0);
    EXPECT_DOUBLE_EQ(b.fFA, 1.0);
    EXPECT_EQ(b.getNameKennlinieQab(), "B1_KLAB");
}

TEST_F(InfiltrationBasinFiles, CsvRecordOfSimulationHostsKeepsTheOutputWindow)
{
    iCallingProgramm_g = 2;
    const std::string datei = (dir / "becken.csv").string();
    CBecken a(&model, UxString("B1"));
    a.dtAusgabeBeginn = UxDateTime(UxDate(2, 3, 2021));
    a.dtAusgabeBeginn.SetTime(UxTime(6, 30, 0, 0));
    a.dtAusgabeEnde = UxDateTime(UxDate(4, 5, 2022));
    a.dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
    {
        // A basin of this kind itself frames its record: caption line, then keyword and values.
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SetAusgabeKopf(1);
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(Felder(zeilen[0]).size(), Felder(zeilen[1]).size()) << "one caption per value";
    {
        std::ofstream out(datei, std::ios::binary);
        out << zeilen[1] << "\r\n";
    }
    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    UxString wort;
    in >> wort; // the reader of the file takes the keyword
    EXPECT_EQ(wort, "BECKEN");
    CBecken b(&model, in, 0, 3.761);
    EXPECT_EQ(b.dtAusgabeBeginn.month(), 3);
    EXPECT_EQ(b.dtAusgabeBeginn.hour(), 6);
    EXPECT_EQ(b.dtAusgabeBeginn.minute(), 30);
    EXPECT_EQ(b.dtAusgabeEnde.year(), 2022);
    EXPECT_EQ(b.dtAusgabeEnde.minute(), 55);
}

TEST_F(InfiltrationBasinFiles, DatabaseFieldsStandAtTheirPositions)
{
    CDBFeldListe liste(2802, 39);
    CBecken::ErzeugeDBFelder(&liste);
    ASSERT_EQ(liste.GetCount(), 64);
    const std::pair<int, const char*> orte[] = {{4, "NameQueb"},     {17, "NVorh"},   {23, "NEinstau"},
                                                {29, "Laenge"},      {35, "Drosselabl"},
                                                {36, "Untertabelle_ABFLUSS"},      {40, "ZielName"},
                                                {46, "Fl_Typ"},      {47, "ZielUeb"}, {53, "ZielNatur"},
                                                {54, "Untertabelle_RWFLAECHE"},
                                                {58, "Ages"},        {61, "spez Fl"}, {64, "Antl_Na"}};
    for (auto& [pos, name] : orte)
        EXPECT_EQ(liste.GetFeld(pos)->sName, name) << pos;

    CBecken a(&model, UxString("B1"));
    a.fLaenge = 10;
    a.fBreite = 2;
    a.fTiefe = 0.75;
    a.bKLVolAuto = 0;
    a.BerechneVolumenEtc();
    a.GetBeckenBilanz()->setUeberlaufMinuten(1440);
    // Without connected area and with a period that ends before it starts: no division.
    model.cBeginn = UxDateTime(UxDate(2, 1, 2020));
    model.cEnde = UxDateTime(UxDate(1, 1, 2020));
    EXPECT_EQ(a.SchreibeDBFelder(&liste, 0), 64);
    double wert = -1;
    liste.GetValue(UxString("UStauDauer"), wert, 26);
    EXPECT_DOUBLE_EQ(wert, 0.0);
    liste.GetValue(UxString("spez Fl"), wert, 61);
    EXPECT_DOUBLE_EQ(wert, 0.0);

    model.cEnde = UxDateTime(UxDate(3, 1, 2020));
    a.setFlaeche(0.5);
    a.SchreibeDBFelder(&liste, 0);
    liste.GetValue(UxString("UStauDauer"), wert, 26);
    EXPECT_DOUBLE_EQ(wert, 50.0);
    liste.GetValue(UxString("spez Fl"), wert, 61);
    EXPECT_DOUBLE_EQ(wert, 0.4);

    CBecken b(&model, UxString("B2"));
    EXPECT_EQ(b.LeseDBFelder(&liste, 0), 64);
    EXPECT_DOUBLE_EQ(b.fLaenge, 10.0);
    EXPECT_DOUBLE_EQ(b.fBreite, 2.0);
    EXPECT_DOUBLE_EQ(b.fTiefe, 0.75);
    EXPECT_EQ(b.bKLVolAuto, 0);
    EXPECT_EQ(b.getName(), "B1");
}

TEST_F(InfiltrationBasinFiles, HydrographFilesAverageKeepTheWindowAndAFailedWriteLeavesTheOldOne)
{
    SetzeAusgabeOrdner(dir.string());
    for (const char* name : {"b1.csv", "B1.UVF"}) {
        SCOPED_TRACE(name);
        CBecken b(&model, UxString("B1"));
        FesteKurven(b);
        b.cAusgabeDatei = UxFilename(name);
        b.SetAusgabe(1);
        UxDateTime beginn{UxDate(1, 1, 2020)};
        beginn.SetTime(UxTime(0, 20, 0, 0));
        UxDateTime ende{UxDate(1, 1, 2020)};
        ende.SetTime(UxTime(1, 0, 0, 0));
        b.SetAusgabeZeitraum(beginn, ende, 1, 4);
        b.InitSimulation();
        b.SchreibeKopf();
        model.datAktuell = UxDate(1, 1, 2020);
        for (int i = 1; i <= 16; ++i) {
            model.zeitAktuell = UxTime(i * 5 / 60, i * 5 % 60, 0, 0);
            b.setQzu(i <= 8 ? 0.02 : 0.0);
            b.Abfluss();
        }
        b.Schliessen();
        const auto zeilen = Zeilen(Lies(dir / name));
        if (std::string(name) == "b1.csv") {
            ASSERT_EQ(zeilen.size(), 2u + 3u) << "header and the lines at 00:20, 00:40 and 01:00";
            EXPECT_EQ(Felder(zeilen[0])[0], "\"B1\"");
            EXPECT_EQ(Felder(zeilen[1]).size(), 2u);
            EXPECT_NE(zeilen[2].find("00:20"), std::string::npos);
            EXPECT_NE(zeilen[4].find("01:00"), std::string::npos);
            // The mean of four steps' levels: the first interval fills the basin steadily.
            const double mittel = std::stod(Felder(zeilen[2])[1]);
            EXPECT_GT(mittel, 0.0);
            EXPECT_LT(mittel, std::stod(Felder(zeilen[3])[1]));
        } else {
            ASSERT_EQ(zeilen.size(), 4u + 3u) << "header and the lines at 00:20, 00:40 and 01:00";
            EXPECT_EQ(zeilen[0], "*Z");
            EXPECT_EQ(zeilen[1].substr(0, 11), "WASSERSTAND");
            EXPECT_EQ(zeilen[2].substr(0, 2), "B1");
            EXPECT_EQ(zeilen[3], "20010100202001010100[ZEIT]         ");
            EXPECT_EQ(zeilen[4].substr(0, 10), "2001010020");
            EXPECT_EQ(zeilen[6].substr(0, 10), "2001010100");
        }
        // A file that cannot be written leaves the old one and says why.
        testhilfe::PruefeLaufDatei(dir, dir / name, name, [&] {
            b.InitSimulation();
            b.SchreibeKopf();
            for (int i = 1; i <= 16; ++i) {
                model.zeitAktuell = UxTime(i * 5 / 60, i * 5 % 60, 0, 0);
                b.setQzu(0.02);
                b.Abfluss();
            }
            b.SimEnde();
        });
    }
}

TEST_F(InfiltrationBasinFiles, LaterRunOfASeriesWritesNoHydrograph)
{
    SetzeAusgabeOrdner(dir.string());
    model.pAllgemein = new CAllgemein(&model, UxString("Allgemein"));
    model.pAllgemein->bSerienlauf = 1;
    for (const char* name : {"b1.csv", "B1.UVF"}) {
        SCOPED_TRACE(name);
        CBecken b(&model, UxString("B1"));
        b.cAusgabeDatei = UxFilename(name);
        b.SetAusgabe(1);
        model.iSerienLauf = 1;
        b.SchreibeKopf();
        b.Schliessen();
        EXPECT_FALSE(std::filesystem::exists(dir / name));
        // The first run of the series writes.
        model.iSerienLauf = 0;
        b.SchreibeKopf();
        b.Schliessen();
        EXPECT_TRUE(std::filesystem::exists(dir / name));
    }
}

TEST_F(InfiltrationBasinFiles, PointLayerOfTheBasinKindsHoldsTheNameAlone)
{
    std::vector<std::unique_ptr<CBecken>> becken;
    becken.push_back(std::make_unique<CBecken>(&model, UxString("Becken mit langem Namen")));
    becken.push_back(std::make_unique<CSickerBecken>(&model, UxString("Sickerbecken")));
    becken.push_back(std::make_unique<CVerdunstBecken>(&model, UxString("Verdunstbecken")));
    becken.push_back(std::make_unique<CTeich>(&model, UxString("Teich")));
    becken.push_back(std::make_unique<CRHB>(&model, UxString("RHB")));
    CMoDataConnection verbindung;
    verbindung.SetDatabase(dir.string().c_str());
    ASSERT_TRUE(verbindung.Connect());
    int nr = 0;
    for (auto& b : becken) {
        SCOPED_TRACE(b->getName().c_str());
        CMoTableDesc desc;
        ASSERT_EQ(b->SchreibeShapeKopf(desc), 1);
        ASSERT_EQ(desc.GetFieldCount(), 1);
        EXPECT_EQ(std::string(desc.GetFieldName(0).c_str()), "Name");
        EXPECT_EQ(desc.GetFieldType(0), 8);
        EXPECT_EQ(desc.GetFieldLength(0), 16);
        CMoMapLayer ebene;
        ebene.SetGeoDataset(verbindung.AddGeoDataset(("ebene" + std::to_string(++nr)).c_str(), MoShapeTypePoint, desc));
        CMoRecordset rs = ebene.GetRecords();
        EXPECT_EQ(b->SchreibeShape(rs, 1), 1);
        EXPECT_EQ(std::string(rs.GetFields().Item("Name").GetValueAsString().c_str()),
                  std::string(b->getName().c_str()).substr(0, 16));
    }
}

} // namespace

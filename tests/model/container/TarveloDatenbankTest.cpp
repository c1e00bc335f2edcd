// The model's exchange with Access databases and dBase tables.
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/Dao.h"
#include "platform/DBDatei.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class ContainerDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        dezimal = platform::DecimalChar();
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-db-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        platform::SetDecimalChar(dezimal);
        bDAODatabaseExist = 0;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }

    static std::set<std::string> Tabellen(CDaoDatabase& db)
    {
        std::set<std::string> t;
        for (int i = 0; i < db.GetTableDefCount(); ++i) {
            CDaoTableDefInfo info;
            db.GetTableDefInfo(i, info);
            t.insert(info.m_strName.str());
        }
        return t;
    }
    static long Zeilen(CDaoDatabase& db, const char* tabelle)
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, tabelle);
        return rs.GetRecordCount();
    }
    // The tables a list's field list names: its own and its sub-tables.
    static void UnterTabellen(CDBFeldListe* liste, std::set<std::string>& t)
    {
        if (!liste)
            return;
        for (const auto& f : *liste)
            if (f->isUntertabelle())
                t.insert(f->GetUntertabelle().str());
    }

    int host = 6;
    char dezimal = '.';
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerDatabase, HostSixExportWritesItsTablesAndARepeatReplacesTheRows)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    ASSERT_GT(model.AbflBildParamUndurchListe->GetCount(), 0);
    CObjekt* abp = model.AbflBildParamUndurchListe->GetHead();
    UxString quote("Dach O'Hara");
    abp->setName(quote);
    abp->setKommentar(UxString("Kommentar; \"zitiert\""));
    std::string pfad = (dir / "bericht.mdb").string();

    {
        CDaoDatabase db;
        db.Create(pfad.c_str());
        bDAODatabaseExist = 0;
        EXPECT_EQ(model.SchreibeDAO(&db), 1);
        std::set<std::string> erwartet = {"REGENSP", "ABPUND", "ABPDURCH", "ABFLUSS", "Grafik_Data"};
        // The records that this build of the model has.
        const char* records[][2] = {{"CFirmendaten", "FIRMA"}, {"CProjektdaten", "PROJEKT"}, {"CWasserBilanz", "WBILANZ"}};
        for (auto& r : records)
            if (model.GetEinzelsatz(r[0]))
                erwartet.insert(r[1]);
        // and the sub-tables the lists' field lists name
        UnterTabellen(model.AbflBildParamUndurchListe->GetExportFeldListe(2805), erwartet);
        UnterTabellen(model.AbflBildParamDurchListe->GetExportFeldListe(2801), erwartet);
        UnterTabellen(model.AbflussListe->GetExportFeldListe(2802), erwartet);
        UnterTabellen(model.pBemessungsregen ? model.pBemessungsregen->GetDBFeldListe() : nullptr, erwartet);
        std::set<std::string> ist = Tabellen(db);
        for (const std::string& t : ist)
            EXPECT_TRUE(erwartet.count(t)) << "unexpected table " << t;
        for (const char* t : {"REGENSP", "ABPUND", "ABPDURCH", "ABFLUSS", "WBILANZ", "Grafik_Data"})
            EXPECT_TRUE(ist.count(t)) << "missing table " << t;
        EXPECT_EQ(Zeilen(db, "Grafik_Data"), 3);
        EXPECT_EQ(Zeilen(db, "ABPUND"), model.AbflBildParamUndurchListe->GetCount());
        db.Close();
    }
    {
        CDaoDatabase db;
        db.Open(pfad.c_str());
        bDAODatabaseExist = 1;
        EXPECT_EQ(model.SchreibeDAO(&db), 1);
        EXPECT_EQ(Zeilen(db, "Grafik_Data"), 3);
        EXPECT_EQ(Zeilen(db, "ABPUND"), model.AbflBildParamUndurchListe->GetCount()) << "a repeat leaves no duplicates";
        if (Tabellen(db).count("ABP")) {
            EXPECT_EQ(Zeilen(db, "ABP"), model.AbflBildParamUndurchListe->GetCount() +
                                             model.AbflBildParamDurchListe->GetCount());
        }
        db.Close();
    }
    {
        // The rows come back into a model; the quoted name finds its own sub-table row.
        CTarveloObjekt zweites(nullptr, "Neu", 0.0);
        CDaoDatabase db;
        db.Open(pfad.c_str(), 0, 1);
        EXPECT_EQ(zweites.AbflBildParamUndurchListe->LeseDAO(&db, 2805), 1);
        CObjekt* gelesen = zweites.AbflBildParamUndurchListe->find(quote);
        ASSERT_NE(gelesen, nullptr);
        EXPECT_EQ(gelesen->getKommentar().str(), "Kommentar; \"zitiert\"");
        db.Close();
    }
}

TEST_F(ContainerDatabase, DBaseExportWritesPointNumbersAndReadsBack)
{
    platform::SetDecimalChar(',');
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    CObjekt* abp = model.AbflBildParamUndurchListe->GetHead();
    ASSERT_NE(abp, nullptr);
    abp->setKommentar(UxString("Gr\xFCndach-Kommentar"));
    std::string verzeichnis = dir.string();

    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(verzeichnis.c_str())), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "ABPUND.dbf"));
    EXPECT_TRUE(std::filesystem::exists(dir / "JGFAKTOR.dbf"));

    // Main table: base columns first, one record per object.
    DBDatei t(CString((dir / "ABPUND.dbf").string().c_str()));
    t.Open(CString((dir / "ABPUND.dbf").string().c_str()), 0);
    EXPECT_EQ(t.AnzahlSaetze(), static_cast<unsigned long>(model.AbflBildParamUndurchListe->GetCount()));
    t.DBRead(1);
    CString s;
    t.Get(1, s);
    EXPECT_EQ(s.str(), abp->getName().str());
    t.Close();

    // Numbers in the files use the point whatever the program's decimal character.
    std::ifstream in(dir / "JGFAKTOR.dbf", std::ios::binary);
    std::stringstream inhalt;
    inhalt << in.rdbuf();
    EXPECT_NE(inhalt.str().find('.'), std::string::npos);
    EXPECT_EQ(platform::DecimalChar(), ',');

    // A second export replaces the sub-table files instead of appending to them.
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    model.bAlleUeberschreiben = 1;
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(verzeichnis.c_str())), 1);
    if (std::filesystem::exists(dir / "ABP.dbf")) {
        DBDatei abpDatei(CString((dir / "ABP.dbf").string().c_str()));
        abpDatei.Open(CString((dir / "ABP.dbf").string().c_str()), 0);
        EXPECT_EQ(abpDatei.AnzahlSaetze(), static_cast<unsigned long>(model.AbflBildParamUndurchListe->GetCount() +
                                                                      model.AbflBildParamDurchListe->GetCount()));
        abpDatei.Close();
    }

    // The tables read back into another model reproduce the objects.
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    CObjekt* ziel = zweites.AbflBildParamUndurchListe->find(abp->getName());
    ASSERT_NE(ziel, nullptr);
    ziel->setKommentar(UxString("anders"));
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    EXPECT_EQ(zweites.LeseDBaseDateien(UxString(verzeichnis.c_str())), 1);
    CObjekt* gelesen = zweites.AbflBildParamUndurchListe->find(abp->getName());
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->getKommentar().str(), "Gr\xFCndach-Kommentar");
    EXPECT_EQ(zweites.AbflBildParamUndurchListe->GetCount(), model.AbflBildParamUndurchListe->GetCount());
}

TEST_F(ContainerDatabase, CleanUpStopsAtALockedFile)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    UxString verzeichnis(dir.string().c_str());
    EXPECT_EQ(model.DBFLoeschen(verzeichnis), 1) << "nothing to remove, nothing shown";

    for (const char* n : {"FIRMA.dbf", "GEBIET.dbf", "AUSLASS.dbf"})
        std::ofstream(dir / n) << "x";
    std::filesystem::permissions(dir / "GEBIET.dbf", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    ui.QueueMessageBoxAnswer(IDOK, "GEBIET.dbf verweigert!");
    EXPECT_EQ(model.DBFLoeschen(verzeichnis), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "FIRMA.dbf"));
    EXPECT_TRUE(std::filesystem::exists(dir / "AUSLASS.dbf")) << "later files stay";
}

TEST_F(ContainerDatabase, MissingTableStopsTheImportAndKeepsTheModel)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(UxString(dir.string().c_str())), 1);
    std::filesystem::remove(dir / "ABPDURCH.dbf");

    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    CObjekt* abp = zweites.AbflBildParamUndurchListe->GetHead();
    abp->setKommentar(UxString("bleibt"));
    int vorher = zweites.Objektliste->GetCount();
    ui.QueueMessageBoxAnswer(IDOK, "ABPDURCH.dbf konnte nicht gefunden werden!");
    EXPECT_EQ(zweites.LeseDBaseDateien(UxString(dir.string().c_str())), 0);
    EXPECT_EQ(abp->getKommentar().str(), "bleibt");
    EXPECT_EQ(zweites.Objektliste->GetCount(), vorher);
}

} // namespace

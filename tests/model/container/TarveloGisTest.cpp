// The NAGIS soil imports from a small database of our own kind under the Access name.
#include "model/catchment/Boden.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/BodenSchicht.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dao.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContainerNagisBoden : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        ordner = fs::temp_directory_path() / ("kalvena-gis-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        dir = UxString((ordner.string() + "/").c_str());
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fs::remove_all(ordner);
    }
    // Tables "Boart" (id, KF, WP, FK) and "Bodentyp" (id, layers of (class, thickness)).
    void Datenbank(bool mitName = true)
    {
        CDaoDatabase db;
        db.Create((ordner / "BD_LN.mdb").c_str());
        {
            CDaoTableDef t(&db);
            t.Create("Boart");
            t.CreateField("Boart_id", dbText, 40);
            if (mitName)
                t.CreateField("NAME", dbText, 80);
            for (const char* f : {"KF", "INF", "WP", "FK", "GPV"})
                t.CreateField(f, dbDouble, 8);
            t.Append();
            CDaoRecordset rs(&db);
            rs.Open(dbOpenDynaset, "Boart");
            for (auto [id, kf] : {std::pair{"Sand", 36.0}, {"Lehm", 3.6}}) {
                rs.AddNew();
                rs.SetFieldValue("Boart_id", COleVariant(CString(id)));
                if (mitName)
                    rs.SetFieldValue("NAME", COleVariant(CString("lehmiger Sand")));
                rs.SetFieldValue("KF", COleVariant(kf));
                rs.SetFieldValue("INF", COleVariant(12.0));
                rs.SetFieldValue("WP", COleVariant(100.0));
                rs.SetFieldValue("FK", COleVariant(300.0));
                rs.SetFieldValue("GPV", COleVariant(450.0));
                rs.Update();
            }
            rs.Close();
        }
        {
            CDaoTableDef t(&db);
            t.Create("Bodentyp");
            t.CreateField("Boden_ID", dbText, 40);
            t.CreateField("ANZSCH", dbLong, 4);
            for (int i = 1; i <= 2; ++i) {
                t.CreateField(("Boart_id" + std::to_string(i)).c_str(), dbText, 40);
                t.CreateField(("Dicke" + std::to_string(i)).c_str(), dbDouble, 8);
            }
            t.Append();
            CDaoRecordset rs(&db);
            rs.Open(dbOpenDynaset, "Bodentyp");
            rs.AddNew();
            rs.SetFieldValue("Boden_ID", COleVariant(CString("B1")));
            rs.SetFieldValue("ANZSCH", COleVariant(2L));
            rs.SetFieldValue("Boart_id1", COleVariant(CString("Lehm")));
            rs.SetFieldValue("Dicke1", COleVariant(0.3));
            rs.SetFieldValue("Boart_id2", COleVariant(CString("Fels")));
            rs.SetFieldValue("Dicke2", COleVariant(1.2));
            rs.Update();
            rs.Close();
        }
        db.Close();
    }
    std::string Inhalt(const fs::path& p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    CBodenKlasse* Klasse(const char* name)
    {
        return dynamic_cast<CBodenKlasse*>(model.BodenKlasseListe->find(UxString(name)));
    }
    int Meldungen() { return static_cast<int>(ui.CallsOf(platform::UiCall::Kind::MessageBox).size()); }
    int host = 6;
    fs::path ordner;
    UxString dir;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
};

TEST_F(ContainerNagisBoden, SoilClassesReplaceOrAddAndTheFileStays)
{
    Datenbank();
    // Our layer keeps a database made under the Access name in a ".sqlite" file.
    const fs::path datei = ordner / "BD_LN.sqlite";
    const std::string vorher = Inhalt(datei);
    ASSERT_FALSE(vorher.empty());
    auto* eigene = new CBodenKlasse(&model, UxString("Eigene"), 1);
    model.LeseNagisBodenart(dir, 1);
    EXPECT_EQ(Meldungen(), 0);
    EXPECT_TRUE(model.BodenKlasseListe->Contains(eigene));
    CBodenKlasse* sand = Klasse("Sand");
    ASSERT_NE(sand, nullptr);
    EXPECT_NEAR(sand->getKf(), 1.0e-5, 1e-18);
    EXPECT_DOUBLE_EQ(sand->getMaxInfilt(), 12.0);
    EXPECT_NEAR(sand->getWP(), 0.1, 1e-12);
    EXPECT_NEAR(sand->getFK(), 0.3, 1e-12);
    EXPECT_NEAR(sand->getnFK(), 0.2, 1e-12);
    EXPECT_NEAR(sand->getGPV(), 0.45, 1e-12);
    EXPECT_EQ(sand->getKommentar(), "lehmiger Sand");
    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 3);

    // Adding keeps a changed class as it is; replacing drops the model's own.
    sand->setKf(1.0);
    model.LeseNagisBodenart(dir, 1);
    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 3);
    EXPECT_DOUBLE_EQ(Klasse("Sand")->getKf(), 1.0);
    model.LeseNagisBodenart(dir, 0);
    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 2);
    EXPECT_EQ(Klasse("Eigene"), nullptr);
    EXPECT_NEAR(Klasse("Sand")->getKf(), 1.0e-5, 1e-18);
    EXPECT_EQ(Inhalt(datei), vorher) << "the outside database is only read";
}

TEST_F(ContainerNagisBoden, SoilClassesWithoutDescription)
{
    Datenbank(false);
    model.LeseNagisBodenart(dir, 0);
    EXPECT_EQ(Meldungen(), 0);
    ASSERT_NE(Klasse("Lehm"), nullptr);
    EXPECT_NEAR(Klasse("Lehm")->getKf(), 1.0e-6, 1e-18);
    EXPECT_EQ(Klasse("Lehm")->getKommentar(), "");
}

TEST_F(ContainerNagisBoden, SoilsTakeTheirLayersFromTheClasses)
{
    Datenbank();
    model.LeseNagisBodenart(dir, 0);
    new CBoden(&model, UxString("Alt"));
    model.LeseNagisBodentyp(dir, 0);
    EXPECT_EQ(Meldungen(), 0);
    EXPECT_EQ(model.BodenListe->find(UxString("Alt")), nullptr);
    auto* b1 = dynamic_cast<CBoden*>(model.BodenListe->find(UxString("B1")));
    ASSERT_NE(b1, nullptr);
    ASSERT_EQ(b1->getAnzBodenschichten(), 2);
    EXPECT_EQ(b1->getMtxFlow(), 1);
    EXPECT_EQ(b1->getHMP(), 1);
    CBodenSchicht* s1 = b1->getSchicht(0);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->getBS(), "Lehm");
    EXPECT_DOUBLE_EQ(s1->getDicke(), 0.3);
    EXPECT_NEAR(s1->getKf(), 1.0e-6, 1e-18);
    EXPECT_NEAR(s1->getAnfWG(), 0.24, 1e-12);
    // "Fels" names no class: the first class of the list stands in.
    CBodenSchicht* s2 = b1->getSchicht(1);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->getBS(), model.BodenKlasseListe->GetHead()->getName());
    EXPECT_DOUBLE_EQ(s2->getDicke(), 1.2);

    b1->setHMP(0);
    model.LeseNagisBodentyp(dir, 1);
    EXPECT_EQ(model.BodenListe->GetCount(), 1);
    EXPECT_EQ(b1->getHMP(), 0) << "an existing soil is not updated when adding";
}

// A missing, broken or incomplete database changes nothing and says why.
TEST_F(ContainerNagisBoden, FailedReadsKeepTheModel)
{
    new CBodenKlasse(&model, UxString("Eigene"), 1);
    for (int i = 0; i < 4; ++i)
        ui.QueueMessageBoxAnswer(IDOK, "NAGIS-Datenbank");
    auto* boden = new CBoden(&model, UxString("Alt"));

    model.LeseNagisBodenart(dir, 0);
    model.LeseNagisBodentyp(dir, 0);
    EXPECT_EQ(Meldungen(), 2) << "missing database";
    EXPECT_FALSE(fs::exists(ordner / "BD_LN.mdb"));
    EXPECT_FALSE(fs::exists(ordner / "BD_LN.sqlite"));

    {
        std::ofstream f(ordner / "BD_LN.mdb", std::ios::binary);
        f << "kein Datenbankinhalt";
    }
    model.LeseNagisBodenart(dir, 0);
    model.LeseNagisBodentyp(dir, 0);
    EXPECT_EQ(Meldungen(), 4) << "broken database";
    EXPECT_EQ(Inhalt(ordner / "BD_LN.mdb"), "kein Datenbankinhalt");

    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 1);
    EXPECT_NE(Klasse("Eigene"), nullptr);
    EXPECT_TRUE(model.BodenListe->Contains(boden));
    EXPECT_EQ(model.BodenListe->GetCount(), 1);
}

TEST_F(ContainerNagisBoden, ATableWithoutItsFieldsOrWithTooManyLayersReadsNothing)
{
    {
        CDaoDatabase db;
        db.Create((ordner / "BD_LN.mdb").c_str());
        CDaoTableDef t(&db);
        t.Create("Boart");
        t.CreateField("Boart_id", dbText, 40);
        t.Append();
        CDaoTableDef t2(&db);
        t2.Create("Bodentyp");
        t2.CreateField("Boden_ID", dbText, 40);
        t2.CreateField("ANZSCH", dbLong, 4);
        t2.Append();
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, "Boart");
        rs.AddNew();
        rs.SetFieldValue("Boart_id", COleVariant(CString("Sand")));
        rs.Update();
        rs.Close();
        CDaoRecordset rs2(&db);
        rs2.Open(dbOpenDynaset, "Bodentyp");
        rs2.AddNew();
        rs2.SetFieldValue("Boden_ID", COleVariant(CString("Tief")));
        rs2.SetFieldValue("ANZSCH", COleVariant(12L));
        rs2.Update();
        rs2.Close();
        db.Close();
    }
    new CBodenKlasse(&model, UxString("Eigene"), 1);
    new CBoden(&model, UxString("Alt"));
    ui.QueueMessageBoxAnswer(IDOK, "KF");
    ui.QueueMessageBoxAnswer(IDOK, "Tief");
    model.LeseNagisBodenart(dir, 0);
    ASSERT_EQ(Meldungen(), 1) << "KF is missing";
    EXPECT_EQ(model.BodenKlasseListe->GetCount(), 1);
    model.LeseNagisBodentyp(dir, 0);
    auto meldungen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_NE(std::string(meldungen[1].text.c_str()).find("Tief"), std::string::npos) << meldungen[1].text.c_str();
    EXPECT_EQ(model.BodenListe->GetCount(), 1);
    EXPECT_NE(model.BodenListe->find(UxString("Alt")), nullptr);
}

} // namespace

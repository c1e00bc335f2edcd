// The curve table "KENNLIN" and the Access path of the hosts with pollutants: a model goes
// out and comes back into a fresh model.
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "platform/Dao.h"
#include "platform/DBDatei.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every value here is exact in binary, so the tests can compare with EXPECT_DOUBLE_EQ. Y is X /
// 2400 at each point, for example 1500 / 2400 = 0.625.
const double kX[] = {0.0, 600.0, 1500.0, 2400.0};
const double kY[] = {0.0, 0.25, 0.625, 1.0};

// Tests put catchments with a known curve into a model through Gebiet, export it, and check a
// second model with ErwarteKurve. Host number, decimal character and pollutant count are
// process-wide, so SetUp keeps them and TearDown restores them whatever the test did.
class ContainerDatenbankKurven : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        dezimal = platform::DecimalChar();
        stoffe = iAnzahlStoffe_g;
        // The test's name is part of the path, so the tables one test leaves behind cannot be read
        // by another.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-kurven-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        iAnzahlStoffe_g = stoffe;
        platform::SetDecimalChar(dezimal);
        bDAODatabaseExist = 0;
        std::filesystem::remove_all(dir);
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }
    void Host(int h)
    {
        // The number is set first, so that the tables are initialised with it in force. TearDown
        // restores the number alone, which is why each test calls this before it builds a model.
        iCallingProgramm_g = h;
        CTarveloObjekt::InitTabellen();
    }
    // A catchment whose time-area curve is no default one.
    static CGebiet* Gebiet(CTarveloObjekt& m, const char* name)
    {
        auto* g = new CGebiet(&m, UxString(name));
        // The count must match the length of kX and kY, since plain arrays carry no length of
        // their own.
        g->getZFL()->UebertrageFeld(4, kX, kY);
        return g;
    }
    static void ErwarteKurve(CTarveloObjekt& m, const char* name)
    {
        auto* g = dynamic_cast<CGebiet*>(m.GebietListe->find(UxString(name)));
        ASSERT_NE(g, nullptr) << name;
        CKennlinie* k = g->getZFL();
        ASSERT_NE(k, nullptr);
        // Fatal, so the loop below never asks for points the curve doesn't have.
        ASSERT_EQ(k->getAnzahlKennlPunkte(), 4) << name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(k->getXWert(i), kX[i]) << name << " point " << i;
            EXPECT_DOUBLE_EQ(k->getYWert(i), kY[i]) << name << " point " << i;
        }
    }

    int host = 6;
    int stoffe = 0;
    char dezimal = '.';
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

TEST_F(ContainerDatenbankKurven, DBaseCurveAndSettingsTablesCarryTheModelBack)
{
    Host(6);
    // Export and import both run with a decimal comma, and fractions such as 0.25 must still come
    // back unchanged.
    platform::SetDecimalChar(',');
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    Gebiet(model, "TG 1");
    Gebiet(model, "TG 2");
    // The settings' table goes with the model in this host too.
    model.iZeitschrittMin = 15;
    model.DrawGeb = 0;
    UxString verzeichnis(dir.string().c_str());
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(verzeichnis), 1);
    EXPECT_EQ(model.KennlinieListe->GetCount(), 0) << "the register is emptied after the export";

    // One row per curve: name, count and the points in the columns X1, Y1, X2 ...
    const std::string datei = (dir / "KENNLIN.dbf").string();
    DBDatei t{CString(datei.c_str())};
    t.Open(CString(datei.c_str()), 0);
    // Both catchments own a curve, so two rows are due. Records are counted from 1 in the loop
    // below.
    ASSERT_EQ(t.AnzahlSaetze(), 2u);
    std::vector<std::string> namen;
    for (unsigned long r = 1; r <= 2; ++r) {
        t.DBRead(r);
        CString name;
        int anzahl = 0;
        double x3 = 0.0;
        double y3 = 0.0;
        t.Get(0, name);
        t.Get(1, anzahl);
        // After name and count, point n has its X in column 2n and its Y in column 2n + 1. The
        // third point is therefore in columns 6 and 7 and must hold kX[2] = 1500 and kY[2] =
        // 0.625.
        t.Get(6, x3);
        t.Get(7, y3);
        namen.push_back(name.str());
        EXPECT_EQ(anzahl, 4);
        EXPECT_DOUBLE_EQ(x3, 1500.0);
        EXPECT_DOUBLE_EQ(y3, 0.625);
    }
    t.Close();
    // A curve is stored under its catchment's name plus "_KLZFL", and the rows follow the order in
    // which the catchments were created.
    EXPECT_EQ(namen, (std::vector<std::string>{"TG 1_KLZFL", "TG 2_KLZFL"}));

    // A second export replaces the table rather than adding to it.
    model.bAlleUeberschreiben = 1;
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    // Appending instead of replacing would leave four rows, and the count below would show it.
    ASSERT_EQ(model.SchreibeDBaseDateien(verzeichnis), 1);
    {
        DBDatei t2{CString(datei.c_str())};
        t2.Open(CString(datei.c_str()), 0);
        EXPECT_EQ(t2.AnzahlSaetze(), 2u);
        t2.Close();
    }

    // The import goes into a separate model, so the values checked below can only have come
    // through the files.
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(zweites.LeseDBaseDateien(verzeichnis), 1);
    ErwarteKurve(zweites, "TG 1");
    ErwarteKurve(zweites, "TG 2");
    EXPECT_EQ(zweites.KennlinieListe->GetCount(), 0) << "no curve is left over in the register";
    EXPECT_TRUE(std::filesystem::exists(dir / "SIMPARAM.dbf"));
    EXPECT_EQ(zweites.iZeitschrittMin, 15);
    EXPECT_EQ(zweites.DrawGeb, 0);
}

// Starts from a valid export and replaces only the curve table, so the count of 500 is the one
// thing wrong with the set.
TEST_F(ContainerDatenbankKurven, DBaseCurveTableWithTooManyPointsStopsTheImport)
{
    Host(6);
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    Gebiet(model, "TG 1");
    UxString verzeichnis(dir.string().c_str());
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(model.SchreibeDBaseDateien(verzeichnis), 1);
    {
        // A count beyond the 80 points a curve holds, as a foreign or damaged table may have.
        const std::string datei = (dir / "KENNLIN.dbf").string();
        DBDatei t{CString(datei.c_str())};
        // The columns come from the class's own field list, so the reader meets the layout it
        // expects and stumbles over the count alone.
        CObjekt::ErzeugeDBaseFelder(&t, CKennlinie::pDBFeldListe, UxString());
        t.Create();
        t.DBBlank();
        t.Set(0, CString("TG 1_KLZFL"));
        t.Set(1, 500);
        t.DBAppend();
        t.Close();
    }
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    // A fresh model may already hold objects of its own, so the test compares with this count and
    // not with zero.
    int vorher = zweites.Objektliste->GetCount();
    ui.QueueMessageBoxAnswer(IDOK, "");
    EXPECT_EQ(zweites.LeseDBaseDateien(verzeichnis), 0);
    EXPECT_EQ(zweites.Objektliste->GetCount(), vorher) << "nothing of the broken set is taken";
    // The catchment's own table is still intact, yet the catchment must not appear: one bad table
    // rejects the whole set.
    EXPECT_EQ(zweites.GebietListe->find(UxString("TG 1")), nullptr);
}

// Export and import through an Access database in each host with pollutants.
TEST_F(ContainerDatenbankKurven, AccessOfThePollutantHostsCarriesTheModelBack)
{
    for (int h : {4, 7, 8}) {
        SCOPED_TRACE(h);
        Host(h);
        // One file per host number, so a pass never opens the database of the pass before.
        const std::string pfad = (dir / ("modell" + std::to_string(h) + ".mdb")).string();
        {
            // The first model lives only in this block. It is gone before the import starts, so
            // the second model cannot lean on it.
            CTarveloObjekt model(nullptr, "Neu", 0.0);
            ASSERT_NE(model.pStoffG, nullptr);
            // Slots are counted from 0, so the two names fill slots 0 and 1 and match the count of
            // 2 set below.
            model.pStoffG->setNameKonz(0, UxString("CSB"));
            model.pStoffG->setNameKonz(1, UxString("Cu"));
            model.pStoffG->SetAnzahlStoffe(2);
            // An apostrophe delimits text in SQL, so this name would break a query that took it
            // over unescaped.
            CGebiet* g = Gebiet(model, "TG O'Neil");
            // The byte DF is "ß" in Windows-1252 and not valid UTF-8 on its own. It must come back
            // as the same single byte.
            g->setKommentar(UxString("Gebiet mit \xDF"));
            // This record belongs to the new model itself and was not created by the test; the
            // comment on it shows whether the import reaches such records too.
            CObjekt* abp = model.AbflBildParamUndurchListe->GetHead();
            ASSERT_NE(abp, nullptr);
            abp->setKommentar(UxString("Dach"));
            CDaoDatabase db;
            db.Create(pfad.c_str());
            bDAODatabaseExist = 0;
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
            ASSERT_EQ(model.SchreibeDAO(&db), 1);
            EXPECT_EQ(model.KennlinieListe->GetCount(), 0);
            db.Close();
        }
        CTarveloObjekt zweites(nullptr, "Neu", 0.0);
        // Set to 0 so that the count of 2 expected below has to come from the database.
        zweites.pStoffG->SetAnzahlStoffe(0);
        CDaoDatabase db;
        db.Open(pfad.c_str(), 0, 1);
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        ASSERT_EQ(zweites.LeseDAO(&db), 1);
        db.Close();
        ErwarteKurve(zweites, "TG O'Neil");
        auto* g = dynamic_cast<CGebiet*>(zweites.GebietListe->find(UxString("TG O'Neil")));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getKommentar().str(), "Gebiet mit \xDF");
        EXPECT_EQ(zweites.AbflBildParamUndurchListe->GetHead()->getKommentar().str(), "Dach");
        EXPECT_EQ(zweites.iAnzStoffe, 2) << "the pollutant record sets the model's count";
        // Host 8 keeps no pollutant names in the table.
        EXPECT_EQ(zweites.pStoffG->getNameKonz(1).str(), h == 8 ? "" : "Cu");
        EXPECT_EQ(zweites.KennlinieListe->GetCount(), 0);
    }
}

// A pollutant table that counts more than the 24 slots is refused with the reason, through
// the Access database and through the dBase tables, and the model reading it stays as it was.
TEST_F(ContainerDatenbankKurven, APollutantTableOfMoreThan24IsRefusedWithTheReason)
{
    Host(4);
    CStoffG::InitTabellen();
    const UxString verzeichnis(dir.string().c_str());
    const std::string mdb = (dir / "stoffe.mdb").string();
    // The count "AnzParam" of the one row of "STOFFPAR" made 25.
    auto accessFuenfundzwanzig = [&] {
        // Opened for writing. The change made after Edit is stored only by Update; moving on
        // without it would leave the old count.
        CDaoDatabase db;
        db.Open(mdb.c_str(), 0, 0);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, "STOFFPAR");
        rs.MoveFirst();
        rs.Edit();
        rs.SetFieldValue("AnzParam", COleVariant(25));
        rs.Update();
        rs.Close();
        db.Close();
    };
    auto dbaseFuenfundzwanzig = [&] {
        const CString datei((dir / "STOFFPAR.dbf").string().c_str());
        CDBFeldListe* liste = CStoffG::pDBFeldListe;
        // All columns are kept as text and written back unchanged, so the rebuilt table differs
        // from the exported one in the count alone.
        std::vector<CString> werte(static_cast<size_t>(liste->GetCount()));
        {
            DBDatei t{datei};
            t.Open(datei, 0);
            t.DBRead(0);
            for (size_t c = 0; c < werte.size(); ++c)
                t.Get(static_cast<int>(c), werte[c]);
            t.Close();
        }
        DBDatei t{datei};
        CObjekt::ErzeugeDBaseFelder(&t, liste, UxString());
        t.Create();
        t.DBBlank();
        // Columns count from 0 but GetFeld counts from 1, hence the + 1: column 0 is described by
        // field 1.
        for (size_t c = 0; c < werte.size(); ++c)
            if (liste->GetFeld(static_cast<int>(c) + 1)->sName == "AnzParam")
                t.Set(static_cast<int>(c), 25);
            else
                t.Set(static_cast<int>(c), werte[c]);
        t.DBAppend();
        t.Close();
    };
    // One row per exchange: how to write the model, how to spoil its table and how to read it
    // again. The write step returns nothing because it uses a fatal assertion, while the read step
    // hands back the result for the test to judge.
    struct Fall {
        const char* weg;
        std::function<void(CTarveloObjekt&)> schreibe;
        std::function<void()> fuenfundzwanzig;
        std::function<int(CTarveloObjekt&)> lies;
    };
    const Fall faelle[] = {
        {"Access",
         [&](CTarveloObjekt& m) {
             CDaoDatabase db;
             db.Create(mdb.c_str());
             bDAODatabaseExist = 0;
             ASSERT_EQ(m.SchreibeDAO(&db), 1);
             db.Close();
         },
         accessFuenfundzwanzig,
         [&](CTarveloObjekt& m) {
             CDaoDatabase db;
             db.Open(mdb.c_str(), 0, 1);
             const int ok = m.LeseDAO(&db);
             db.Close();
             return ok;
         }},
        {"dBase", [&](CTarveloObjekt& m) { ASSERT_EQ(m.SchreibeDBaseDateien(verzeichnis), 1); },
         dbaseFuenfundzwanzig, [&](CTarveloObjekt& m) { return m.LeseDBaseDateien(verzeichnis); }},
    };
    // Each pass writes a valid model, raises the count in the stored table to 25 and then reads
    // it. The changed row is thus the only difference from a set that could be imported.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.weg);
        {
            CTarveloObjekt model(nullptr, "Neu", 0.0);
            model.pStoffG->setNameKonz(0, UxString("CSB"));
            model.pStoffG->setNameKonz(1, UxString("Cu"));
            model.pStoffG->SetAnzahlStoffe(2);
            Gebiet(model, "TG 1");
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
            f.schreibe(model);
        }
        f.fuenfundzwanzig();
        CTarveloObjekt zweites(nullptr, "Neu", 0.0);
        // Name and count differ from those in the table ("CSB" and 25), so anything taken over
        // before the refusal would show.
        zweites.pStoffG->setNameKonz(0, UxString("AFS"));
        zweites.pStoffG->SetAnzahlStoffe(1);
        const int objekte = zweites.Objektliste->GetCount();
        // Read after SetAnzahlStoffe, so the later comparison covers only what the import does to
        // the global count.
        const int global = iAnzahlStoffe_g;
        // Drops the record of the export's message box, so that the count below sees only what the
        // import shows.
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDOK, "Max. 24 Stoffparameter erlaubt!");
        EXPECT_EQ(f.lies(zweites), 0);
        // Exactly one box: the reason appears, and no second message follows it.
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(zweites.Objektliste->GetCount(), objekte);
        EXPECT_EQ(zweites.GebietListe->find(UxString("TG 1")), nullptr);
        EXPECT_EQ(zweites.iAnzStoffe, 1);
        EXPECT_EQ(zweites.pStoffG->getNameKonz(0).str(), "AFS");
        EXPECT_EQ(iAnzahlStoffe_g, global);
    }
}

} // namespace

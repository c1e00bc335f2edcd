// Tables that objects of several classes share in the database exchanges: the places of
// all objects and the flow elements' sub-table.
#include "model/catchment/Grundwasser.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbfDok.h"
#include "model/flow/ExternerZufluss.h"
#include "model/infiltration/Mulde.h"
#include "model/flow/Abfluss.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "platform/Dao.h"
#include "platform/DBDatei.h"
#include "platform/FakeUiServices.h"
#include "tests/model/container/DBaseTabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The column names of a dBase file, from its header.

std::vector<std::string> DAOSpalten(CDaoDatabase& db, const char* tabelle)
{
    // Works on a database the caller has already opened. Fields are read by index from 0, so the
    // names come back in the order of the table definition, which the tests compare as a whole.
    CDaoTableDef td(&db);
    td.Open(tabelle);
    std::vector<std::string> s;
    for (short i = 0; i < td.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        td.GetFieldInfo(i, info);
        s.push_back(info.m_strName.str());
    }
    td.Close();
    return s;
}

// One value picks both the exchange and the host number: Access runs as host 2, DBase as host 6.
enum class Format { Access, DBase };

// Each test body runs once per format and stays free of format checks: the helpers branch on
// GetParam() and work on the same directory, which holds either one database file or one .dbf file
// per table. The usual order is Exportiere, then a look at or a change to the tables, then
// Importiere into a second model.
class ContainerDatenbankGeteilt : public ::testing::TestWithParam<Format> {
protected:
    void SetUp() override
    {
        // The host number is global to the process, so it is kept here and put back in TearDown
        // for the tests that run afterwards.
        host = iCallingProgramm_g;
        // Host 6 writes only its report tables into a database; the simulation family
        // exchanges every list there, the places among them.
        iCallingProgramm_g = GetParam() == Format::Access ? 2 : 6;
        // Follows the assignment of the host number, so that the field lists are set up with this
        // run's host in force.
        CTarveloObjekt::InitTabellen();
        CAllgemein::InitTabellen();
        // Process id and format make the name, so parallel test processes don't write into each
        // other's files. Two tests of one format in one process get the same name, which works
        // because TearDown deletes the directory in between.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-geteilt-" + std::to_string(getpid()) + "-" + std::to_string(static_cast<int>(GetParam())));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        bDAODatabaseExist = 0;
        std::filesystem::remove_all(dir);
        // An answer still waiting means that an expected message box never came up, so a missing
        // "abgeschlossen" message fails the test here.
        EXPECT_EQ(ui.PendingAnswers(), 0);
    }

    void Exportiere(CTarveloObjekt& model)
    {
        // Queued before the call, since the box is answered while the export is still running.
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
        if (GetParam() == Format::DBase) {
            // The fatal assertions return from the function they stand in, which is why these
            // helpers are void and report nothing to the test.
            ASSERT_EQ(model.SchreibeDBaseDateien(UxString(dir.string().c_str())), 1);
            return;
        }
        CDaoDatabase db;
        db.Create((dir / "modell.sqlite").string().c_str());
        bDAODatabaseExist = 0;
        ASSERT_EQ(model.SchreibeDAO(&db), 1);
        db.Close();
    }
    void Importiere(CTarveloObjekt& model)
    {
        if (GetParam() == Format::DBase) {
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
            ASSERT_EQ(model.LeseDBaseDateien(UxString(dir.string().c_str())), 1);
            return;
        }
        CDaoDatabase db;
        // Opened shared and read-only: an import has no need to change the file.
        db.Open((dir / "modell.sqlite").string().c_str(), 0, 1);
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        ASSERT_EQ(model.LeseDAO(&db), 1);
        db.Close();
    }
    std::vector<std::string> Spalten(const char* tabelle)
    {
        if (GetParam() == Format::DBase)
            return testhilfe::DBaseSpalten(dir / (std::string(tabelle) + ".dbf"));
        CDaoDatabase db;
        db.Open((dir / "modell.sqlite").string().c_str(), 0, 1);
        return DAOSpalten(db, tabelle);
    }
    // Every row of a table, as texts by column name.
    std::vector<std::map<std::string, std::string>> Zeilen(const char* tabelle)
    {
        if (GetParam() == Format::DBase)
            return testhilfe::DBaseZeilen(dir / (std::string(tabelle) + ".dbf"));
        // Column names are fetched first because the rows below are read by name. Spalten uses a
        // connection of its own, which is gone when it returns.
        std::vector<std::string> spalten = Spalten(tabelle);
        std::vector<std::map<std::string, std::string>> z;
        CDaoDatabase db;
        db.Open((dir / "modell.sqlite").string().c_str(), 0, 1);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, tabelle);
        // MoveFirst raises an error on an empty recordset, so a table without rows skips the loop
        // and gives an empty vector.
        if (rs.GetRecordCount() > 0)
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                auto& zeile = z.emplace_back();
                for (const std::string& s : spalten) {
                    COleVariant v = rs.GetFieldValue(s.c_str());
                    // NULL and empty text both become an empty string, so a check for an empty
                    // value catches either one.
                    zeile[s] = v.IsNull() ? std::string() : v.ToString().str();
                }
            }
        rs.Close();
        return z;
    }
    // Adds a row to the table of places, as another program might have left it.
    void FremdeZeile(const char* name, double x, double y)
    {
        if (GetParam() == Format::DBase) {
            // The dBase branch sets values by column position: 0 is the type, 1 the name, 2 and 3
            // the coordinates. The test compares the column order before it calls this helper.
            CString pfad((dir / "KOOROBJEKT.dbf").string().c_str());
            DBDatei t(pfad);
            t.Open(pfad, 1);
            t.DBBlank();
            t.Set(0, "MULDE");
            t.Set(1, name);
            t.Set(2, x);
            t.Set(3, y);
            t.DBAppend();
            t.Close();
            return;
        }
        CDaoDatabase db;
        // Opened without the read-only argument, because a row is added.
        db.Open((dir / "modell.sqlite").string().c_str());
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, "KOOROBJEKT");
        rs.AddNew();
        rs.SetFieldValue("Typ", COleVariant(CString("MULDE")));
        rs.SetFieldValue("Name", COleVariant(CString(name)));
        rs.SetFieldValue("X-Koor", COleVariant(x));
        rs.SetFieldValue("Y-Koor", COleVariant(y));
        // AddNew only starts a new record; it reaches the table with Update, so leaving this out
        // would drop the row silently.
        rs.Update();
        rs.Close();
        db.Close();
    }

    int host = 6;
    std::filesystem::path dir;
    platform::ScopedFakeUi ui;
};

// Places are checked through a table shared by several classes, so the reader has to match a row
// to its object by what the row says and not by the table it came from.
TEST_P(ContainerDatenbankGeteilt, PlacesComeBackAndAnUnknownNameMakesNothing)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    struct Ort {
        CKoorObjekt* objekt;
        double x;
        double y;
    };
    // Objects of classes whose own records carry no place, each at its own spot.
    const Ort orte[] = {
        {new CMulde(&model, UxString("Mulde Nord")), 4512345.125, 5712345.5},
        {new CAbfDok(&model, UxString("Messpunkt")), -12.75, 0.000125},
        {new CRegenMD(&model, UxString("Station 3")), 3500000.0, 5999999.999999},
    };
    for (const Ort& o : orte) {
        // Init2 runs before the place is set, so whatever it initialises cannot overwrite the
        // coordinates under test.
        o.objekt->Init2();
        o.objekt->setGKK(o.x, o.y);
    }
    Exportiere(model);

    EXPECT_EQ(Spalten("KOOROBJEKT"), (std::vector<std::string>{"Typ", "Name", "X-Koor", "Y-Koor"}));
    // Added between export and import. The type is one the model knows, so only the name has no
    // object behind it.
    FremdeZeile("Niemand", 1.0, 2.0);

    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    Importiere(zweites);
    for (const Ort& o : orte) {
        auto* k = dynamic_cast<CKoorObjekt*>(zweites.KoorObjektListe->find(o.objekt->getName()));
        ASSERT_NE(k, nullptr) << o.objekt->getName().str();
        EXPECT_EQ(k->getTypName().str(), o.objekt->getTypName().str());
        // The tolerance demands about six decimals: 0.000125 stored with three would come back as
        // 0.000, which is off by 0.000125 and fails.
        EXPECT_NEAR(k->getGKKRechts(), o.x, 1e-6) << o.objekt->getName().str();
        EXPECT_NEAR(k->getGKKHoch(), o.y, 1e-6) << o.objekt->getName().str();
    }
    EXPECT_EQ(zweites.Objektliste->find(UxString("Niemand")), nullptr);
    // Comparing the counts also catches an object made from the foreign row under some other name,
    // which the search for "Niemand" would miss.
    EXPECT_EQ(zweites.KoorObjektListe->GetCount(), model.KoorObjektListe->GetCount());
}

TEST_P(ContainerDatenbankGeteilt, FlowElementsOfEveryClassFillTheSameColumnsOfTheirSubTable)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    auto* grundwasser = new CGrundwasser(&model, UxString("Grundwasser Ost"));
    auto* doku = new CAbfDok(&model, UxString("Messpunkt"));
    auto* zufluss = new CExternerZufluss(&model, UxString("Zufluss Nord"));
    // Targets are given by name only, and each element gets a different one, so a mix-up of rows
    // shows as a wrong target.
    const std::pair<CAbfluss*, const char*> ziele[] = {
        {grundwasser, "Auslass"}, {doku, "Grundwasser Ost"}, {zufluss, "Messpunkt"}};
    for (const auto& [e, ziel] : ziele) {
        e->Init2();
        e->setNameNachAblauf(UxString(ziel));
    }
    Exportiere(model);

    // One row per element, each value under its own column.
    const auto zeilen = Zeilen("ABFLUSS");
    for (const auto& [e, ziel] : ziele) {
        std::vector<std::map<std::string, std::string>> eigene;
        // The count check comes first because at() throws if the table has no such column.
        for (const auto& z : zeilen)
            if (z.count("Name") && z.at("Name") == e->getName().str())
                eigene.push_back(z);
        // Exactly one row: none means the element was left out, two that it was written twice. It
        // is fatal because eigene[0] is read next.
        ASSERT_EQ(eigene.size(), 1u) << e->getName().str();
        EXPECT_EQ(eigene[0]["Typ"], e->getTypName().str()) << e->getName().str();
        EXPECT_EQ(eigene[0]["ZielName"], ziel) << e->getName().str();
    }
    // Covers all rows of the table, including those of objects that the test did not create
    // itself.
    for (const auto& z : zeilen) {
        for (const auto& [spalte, wert] : z) {
            if (spalte == "Typ" || spalte == "Name") {
                EXPECT_FALSE(wert.empty()) << "a row with an empty " << spalte;
            }
        }
    }

    // The reader finds each element's row again and takes its target from it.
    CTarveloObjekt zweites(nullptr, "Neu", 0.0);
    Importiere(zweites);
    for (const auto& [e, ziel] : ziele) {
        // The cast gives null for a missing object as well as for one of an unrelated class, so
        // one assertion covers both.
        auto* gelesen = dynamic_cast<CAbfluss*>(zweites.Objektliste->find(e->getName()));
        ASSERT_NE(gelesen, nullptr) << e->getName().str();
        EXPECT_EQ(gelesen->getTypName().str(), e->getTypName().str());
        EXPECT_EQ(gelesen->getNameZiel().str(), ziel) << e->getName().str();
    }
}

INSTANTIATE_TEST_SUITE_P(ContainerFormate, ContainerDatenbankGeteilt, ::testing::Values(Format::Access, Format::DBase),
                         [](const auto& info) { return info.param == Format::Access ? "Access" : "DBase"; });

// Rows of one sub-table are written and read by position, so every class that has a part
// in "ABFLUSS" must give that part the same fields.
TEST(ContainerDatenbankGeteiltFelder, EveryFlowElementPartHasTheSameFields)
{
    // This test has no fixture, so it saves and restores the host number itself.
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 4;
    CTarveloObjekt::InitTabellen();
    std::map<std::vector<std::string>, std::vector<std::string>> formen; // fields -> tables
    for (CDBFeldListe* l : CTarveloObjekt::ListDBListe) {
        // A field list holds the main table's fields, then a marker entry for each sub-table
        // followed by that sub-table's fields. For A, B, marker "ABFLUSS", Typ, Name, marker, C
        // the loop skips A and B, collects Typ and Name and stops at the second marker.
        std::vector<std::string> felder;
        bool drin = false;
        for (const auto& f : *l) {
            if (f->isUntertabelle()) {
                if (drin)
                    break;
                drin = f->GetUntertabelle() == "ABFLUSS";
                continue;
            }
            if (drin)
                felder.push_back(f->sName.str());
        }
        // Lists without the sub-table leave the vector empty and are not entered.
        if (felder.size() > 1)
            formen[felder].push_back(l->GetName().str());
    }
    // Put back before the assertions, since a failing ASSERT leaves the test at once.
    iCallingProgramm_g = host;
    ASSERT_FALSE(formen.empty());
    // The field names are the map's key, so equal parts fall together; a single class with one
    // extra or reordered field makes a second entry.
    EXPECT_EQ(formen.size(), 1u) << "the part differs between tables";
    for (const auto& [felder, tabellen] : formen) {
        std::string t;
        for (const std::string& n : tabellen)
            t += n + " ";
        EXPECT_EQ(felder.front(), "Typ") << t;
        EXPECT_NE(std::find(tabellen.begin(), tabellen.end(), "GRUWA"), tabellen.end()) << t;
    }
}

} // namespace

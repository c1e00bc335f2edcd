// Rows of the Access exchange: the list and sub-table rows store the "no value" numbers as
// NULL, the one-object rows keep them.
#include "model/objects/DBFeldListe.h"
#include "model/objects/Objekt.h"
#include "platform/Dao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct PlatzhalterFall {
    const char* name;
    int typ;
    double zahl;
    const char* text;
    bool nullInListe; // NULL in a list row; a one-object row keeps every value
};

TEST(ObjektDAOZeilen, PlaceholderNumbersAreEmptyInListRowsOnly)
{
    const PlatzhalterFall faelle[] = {
        {"M1", DBFELD_DOUBLE, -99999.0, "", true},
        {"M2", DBFELD_DOUBLE, -99999.5, "", true},
        {"M3", DBFELD_DOUBLE, -2e10, "", true},
        {"M4", DBFELD_DOUBLE, -9999.0, "", false},
        {"M5", DBFELD_DOUBLE, 12.5, "", false},
        {"T1", DBFELD_TEXT, 0.0, "-99999", true},
        {"T2", DBFELD_TEXT, 0.0, "-9999", false},
    };
    const auto dir = std::filesystem::temp_directory_path() / ("kalvena-daozeilen-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        CDBFeldListe liste;
        for (const PlatzhalterFall& f : faelle) {
            CDBFeldInfo* feld = liste.AddFeld(f.name, f.typ, f.typ == DBFELD_TEXT ? 20 : 10, 0);
            feld->fWert = f.zahl;
            feld->sWert = f.text;
        }
        CDaoDatabase db;
        db.Create((dir / "zeilen.sqlite").string().c_str());
        for (const char* name : {"LISTE", "EINZELN"}) {
            CDaoTableDef td(&db);
            td.Create(name, 65536);
            CObjekt::ErzeugeDAOFelder(&td, &liste);
            CDaoRecordset rs(&db);
            rs.Open(&td, dbOpenTable);
            if (std::string(name) == "LISTE")
                CObjekt::SchreibeDAORecord2(&rs, &liste, 1, liste.GetCount());
            else
                CObjekt::SchreibeDAORecord(&rs, &liste);
            rs.Close();
            td.Close();
        }
        for (const char* name : {"LISTE", "EINZELN"}) {
            SCOPED_TRACE(name);
            const bool listenZeile = std::string(name) == "LISTE";
            CDaoTableDef td(&db);
            td.Open(name);
            CDaoRecordset rs(&db);
            rs.Open(&td, dbOpenTable);
            ASSERT_FALSE(rs.IsEOF());
            rs.MoveFirst();
            for (const PlatzhalterFall& f : faelle) {
                SCOPED_TRACE(f.name);
                COleVariant v = rs.GetFieldValue(f.name);
                EXPECT_EQ(v.IsNull(), listenZeile && f.nullInListe);
                if (!v.IsNull() && f.typ == DBFELD_DOUBLE) {
                    EXPECT_DOUBLE_EQ(v.dblVal, f.zahl);
                }
            }
            rs.Close();
            td.Close();
        }
        db.Close();
    }
    std::filesystem::remove_all(dir);
}

} // namespace

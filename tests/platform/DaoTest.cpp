/*
 * Drives the platform's DAO classes against real database files in a temporary folder and checks
 * the values, types and error numbers that callers get back. The tests share the helpers at the
 * top: a folder for the running test, a wrapper that turns an exception into its error number, and
 * two routines that build the tables and fill rows. A database is created or opened first, table
 * definitions and recordsets are then attached to it by pointer, and rows pass through AddNew or
 * Edit, the field setters and Update. Queries, files in use and the conversion of day numbers to
 * dates have tests of their own.
 */
#include "platform/Dao.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>

namespace {

// The process id and the test's name go into the folder name, so tests running side by side do not
// share files. Call it from a test body only: outside a running test there is no current test info
// to take the name from.
std::filesystem::path TempDir()
{
    auto dir = std::filesystem::temp_directory_path()
               / ("kalvena-dao-" + std::to_string(getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would still hold its database, and
    // Create refuses a file that exists (3204).
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Turns a raised CDaoException into its error number, so an expected 0 means the call went
// through. Exceptions of another type are not caught and reach the test framework.
long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CDaoException& e) {
        return e.m_pErrorInfo->m_lErrorCode;
    }
    return 0;
}

// A table with a field of every type the model uses, and a sub-table related to it.
void MakeTables(CDaoDatabase& db)
{
    CDaoTableDef t(&db);
    t.Create("ABFLUSS", 65536);
    t.CreateField("Typ", dbText, 40);
    t.CreateField("Name", dbText, 40);
    t.CreateField("Aktiv", dbBoolean, 1);
    // The sizes passed for numbers are not what the table keeps: 5, 15 and 10 here read back as 2,
    // 4 and 8 bytes, which the first test checks.
    t.CreateField("Anzahl", dbInteger, 5);
    t.CreateField("Gross", dbLong, 15);
    t.CreateField("Flaeche", dbDouble, 10, dbFixedField);
    t.CreateField("Datum", dbDate, 8);
    t.CreateField("Max Infilt", dbDouble, 10);
    t.Append();
    t.Close();

    CDaoTableDef s(&db);
    s.Create("AUSGABE", 65536);
    s.CreateField("Name", dbText, 40);
    s.CreateField("Wert", dbDouble, 10);
    // The index info holds only a pointer to this key, so the key must stay in scope while the
    // index info is used, and m_nFields must match the number of keys behind the pointer.
    CDaoIndexFieldInfo key{"Name", 0};
    CDaoIndexInfo index;
    index.m_strName = "index";
    index.m_pFieldInfos = &key;
    index.m_nFields = 1;
    s.CreateIndex(index);
    s.Append();
    s.Close();
    // Comes last, when both tables it names have been appended.
    db.CreateRelation("ABFLUSSAUSGABE", "ABFLUSS", "AUSGABE", dbRelationDontEnforce, "Name", "Name");
}

// The writers' way to add a row: an empty row, then edit the last one.
void AddRow(CDaoRecordset& rs, const char* typ, const char* name, const char* flaeche)
{
    rs.AddNew();
    rs.Update();
    // Edit works on the current row, so the set must first be moved to the row just added; this
    // relies on new rows standing at the end.
    rs.MoveLast();
    rs.Edit();
    rs.SetFieldValue("Typ", typ);
    rs.SetFieldValue("Name", name);
    // The number arrives as text and is converted to the field's type. Fields that are not set
    // here stay null, which later tests rely on.
    rs.SetFieldValue("Flaeche", flaeche);
    rs.Update();
}

} // namespace

// Builds the tables, closes the file and reads the whole definition back through a second
// connection, so what is checked comes from the file and not from the objects that made it.
TEST(DaoDatabase, CreatesTablesOfEveryTypeWithRelationAndIndex)
{
    auto dir = TempDir();
    CString path = (dir / "Export.mdb").string().c_str();
    {
        CDaoDatabase db;
        db.Create(path);
        // The Access extension is replaced: Export.mdb is asked for, Export.sqlite is the file
        // that appears and the name the database reports.
        EXPECT_EQ(db.GetName(), CString((dir / "Export.sqlite").string().c_str()));
        MakeTables(db);
        db.Close();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "Export.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Export.mdb"));

    CDaoDatabase db;
    db.Open(path); // the Access name finds the file written under it
    ASSERT_EQ(db.GetTableDefCount(), 2);
    CDaoTableDefInfo ti;
    db.GetTableDefInfo(0, ti);
    EXPECT_EQ(ti.m_strName, "ABFLUSS");

    CDaoTableDef t(&db);
    // Table names are found without regard to case.
    t.Open("abfluss");
    ASSERT_EQ(t.GetFieldCount(), 8);
    struct Expect {
        const char* name;
        short type;
        long size;
    } expect[] = {{"Typ", dbText, 40},   {"Name", dbText, 40},      {"Aktiv", dbBoolean, 1}, {"Anzahl", dbInteger, 2},
                  {"Gross", dbLong, 4},  {"Flaeche", dbDouble, 8}, {"Datum", dbDate, 8},    {"Max Infilt", dbDouble, 8}};
    // Fields come back in the order they were created, so the index pairs each one with its
    // expected entry.
    for (int i = 0; i < 8; ++i) {
        CDaoFieldInfo fi;
        t.GetFieldInfo(i, fi);
        EXPECT_EQ(fi.m_strName, expect[i].name);
        EXPECT_EQ(fi.m_nType, expect[i].type) << expect[i].name;
        EXPECT_EQ(fi.m_lSize, expect[i].size) << expect[i].name;
    }

    CDaoTableDef s(&db);
    s.Open("AUSGABE");
    ASSERT_EQ(s.GetIndexCount(), 1);
    CDaoIndexInfo ii;
    s.GetIndexInfo("index", ii);
    ASSERT_EQ(ii.m_nFields, 1);
    EXPECT_EQ(ii.m_pFieldInfos[0].m_strName, "Name");

    ASSERT_EQ(db.GetRelationCount(), 1);
    CDaoRelationInfo ri;
    db.GetRelationInfo(0, ri);
    EXPECT_EQ(ri.m_strName, "ABFLUSSAUSGABE");
    EXPECT_EQ(ri.m_strTable, "ABFLUSS");
    EXPECT_EQ(ri.m_strForeignTable, "AUSGABE");
    EXPECT_EQ(ri.m_lAttributes, dbRelationDontEnforce);
    ASSERT_EQ(ri.m_nFields, 1);
    EXPECT_EQ(ri.m_pFieldInfos[0].m_strForeignName, "Name");

    // the second attempt of a writer: table and relation exist
    EXPECT_EQ(ErrorOf([&] { db.CreateRelation("ABFLUSSAUSGABE", "ABFLUSS", "AUSGABE", 2, "Name", "Name"); }), 3012);
    EXPECT_EQ(ErrorOf([&] {
                  CDaoTableDef again(&db);
                  again.Create("ABFLUSS");
                  again.CreateField("X", dbLong, 4);
                  again.Append();
              }),
              3010);
    EXPECT_EQ(ErrorOf([&] { CDaoTableDef(&db).Open("FEHLT"); }), 3265);
    // The .mdb name is mapped to the .sqlite file before the check for an existing one, so the
    // second Create fails although no Export.mdb is there.
    EXPECT_EQ(ErrorOf([&] { CDaoDatabase().Create(path); }), 3204);
}

TEST(DaoDatabase, RefusesInvalidDefinitions)
{
    auto dir = TempDir();
    CDaoDatabase db;
    db.Create((dir / "d.sqlite").string().c_str());
    CDaoTableDef t(&db);
    t.Create("T");
    // Dots and square brackets are refused in field names.
    EXPECT_EQ(ErrorOf([&] { t.CreateField("a.b", dbText, 10); }), 3125);
    EXPECT_EQ(ErrorOf([&] { t.CreateField("[x]", dbText, 10); }), 3125);
    EXPECT_EQ(ErrorOf([&] { t.CreateField("Bild", dbLongBinary, 0); }), 3259);
    // 300 characters is more than a text field may have; the 40 used elsewhere is accepted.
    EXPECT_EQ(ErrorOf([&] { t.CreateField("Lang", dbText, 300); }), 3259);
    t.CreateField("A", dbText, 10);
    // Names that differ only in case count as the same field, even when the type differs. The
    // refusals before this one have left the definition usable, since field A could still be
    // added.
    EXPECT_EQ(ErrorOf([&] { t.CreateField("a", dbLong, 4); }), 3191);
    EXPECT_EQ(ErrorOf([&] { CDaoTableDef(&db).Create(""); }), 3125);
    // A table without a single field is refused, at Append at the latest.
    EXPECT_EQ(ErrorOf([&] {
                  CDaoTableDef empty(&db);
                  empty.Create("Leer");
                  empty.Append();
              }),
              3264);
}

TEST(DaoRecordset, AddsEditsDeletesWithBoundValues)
{
    auto dir = TempDir();
    CDaoDatabase db;
    db.Create((dir / "r.sqlite").string().c_str());
    MakeTables(db);

    // a hostile name: quote, semicolon and SQL travel as a value
    const char* evil = "O'Brien\"; DROP TABLE ABFLUSS; --";
    {
        CDaoTableDef t(&db);
        t.Open("ABFLUSS");
        CDaoRecordset rs(&db);
        rs.Open(&t, dbOpenDynaset, dbAppendOnly);
        EXPECT_EQ(rs.GetRecordCount(), 0);
        AddRow(rs, "MULDE", evil, "12.5");
        AddRow(rs, "RIGOLE", "Rigole Süd", "3");
        // AddRow leaves the set on the row it filled, so this edits the second row; the first
        // keeps its nulls.
        rs.Edit();
        rs.SetFieldValue("Aktiv", "1");
        // The smallest value a 16-bit integer holds, to show that the whole range survives the
        // round trip.
        rs.SetFieldValue("Anzahl", "-32768");
        rs.SetFieldValue("Gross", "2000000000");
        // With slashes the month comes first: 5/3/2008 is the 3rd of May, as the checks on the
        // month and day below confirm.
        rs.SetFieldValue("Datum", "5/3/2008");
        rs.SetFieldValueNull("Max Infilt");
        rs.Update();
        EXPECT_EQ(rs.GetRecordCount(), 2);
        rs.Close();
    }
    // Closing and opening again makes the reads below depend on what reached the file.
    db.Close();
    db.Open((dir / "r.sqlite").string().c_str());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenTable, "ABFLUSS");
    ASSERT_EQ(rs.GetRecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.GetFieldValue("Name").strVal, evil);
    EXPECT_EQ(rs.GetFieldValue("Flaeche").vt, VT_R8);
    EXPECT_DOUBLE_EQ(rs.GetFieldValue("Flaeche").dblVal, 12.5);
    EXPECT_TRUE(rs.GetFieldValue("Aktiv").IsNull());
    rs.MoveNext();
    // Field numbers count from 0 in creation order: Typ is 0, Name is 1.
    COleVariant v = rs.GetFieldValue(1);
    EXPECT_EQ(v.strVal, "Rigole Süd");
    EXPECT_EQ(rs.GetFieldValue("aktiv").vt, VT_BOOL);
    EXPECT_EQ(rs.GetFieldValue("Aktiv").boolVal, VARIANT_TRUE);
    EXPECT_EQ(rs.GetFieldValue("Anzahl").vt, VT_I2);
    EXPECT_EQ(rs.GetFieldValue("Anzahl").iVal, -32768);
    EXPECT_EQ(rs.GetFieldValue("Gross").vt, VT_I4);
    EXPECT_EQ(rs.GetFieldValue("Gross").lVal, 2000000000);
    COleVariant d = rs.GetFieldValue("Datum");
    ASSERT_EQ(d.vt, VT_DATE);
    COleDateTime dt(d.date);
    EXPECT_EQ(dt.GetYear(), 2008);
    EXPECT_EQ(dt.GetMonth(), 5);
    EXPECT_EQ(dt.GetDay(), 3);
    EXPECT_TRUE(rs.GetFieldValue("Max Infilt").IsNull());

    // delete every row the way the writers empty a table
    rs.MoveFirst();
    while (!rs.IsEOF()) {
        // Delete must not step on by itself, or MoveNext would skip a row: of the two rows here
        // the second would remain and the count would be 1.
        rs.Delete();
        rs.MoveNext();
    }
    EXPECT_EQ(rs.GetRecordCount(), 0);
    rs.Close();
    // Counts once more through a table definition, independently of the recordset that did the
    // deleting.
    CDaoTableDef t(&db);
    t.Open("ABFLUSS");
    EXPECT_EQ(t.GetRecordCount(), 0);
}

TEST(DaoRecordset, RaisesTheErrorsTheCallersTest)
{
    auto dir = TempDir();
    CDaoDatabase db;
    db.Create((dir / "e.sqlite").string().c_str());
    MakeTables(db);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "ABFLUSS");
    // An empty set is at its beginning and its end at once, and has no current row to move to or
    // read from.
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_EQ(ErrorOf([&] { rs.MoveFirst(); }), 3021);
    EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue("Name"); }), 3021);
    // Update without an AddNew or Edit before it has nothing to write.
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3020);
    // This one new row stays open through all the refused values below, and the accepted ones are
    // written together by the Update further down. A refused value must therefore not cancel the
    // row.
    rs.AddNew();
    struct Case {
        const char* field;
        const char* value;
        long error;
    } cases[] = {
        {"Fehlt", "x", 3265},            // field not found
        {"Flaeche", "abc", 3421},         // no number
        {"Anzahl", "40000", 3349},        // beyond a 16-bit integer
        {"Datum", "31.02.2008", 3421},    // no such day
        {"Name", "ein Name von mehr als vierzig Zeichen Länge", 3163},
        {"Flaeche", "1,5", 0},            // the program's decimal character, set below
        {"Datum", "3.5.2008", 0},
        {"Aktiv", "Ja", 0},
    };
    const char decimal = platform::DecimalChar();
    // The decimal character is shared by the whole process, so it is put back after the loop. An
    // ASSERT between the two calls would leave the test early and carry the comma into later
    // tests.
    platform::SetDecimalChar(',');
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { rs.SetFieldValue(c.field, c.value); }), c.error) << c.field << " " << c.value;
    platform::SetDecimalChar(decimal);
    // Wert is a field of AUSGABE, not of the table opened here.
    EXPECT_EQ(ErrorOf([&] { rs.SetFieldValue("Wert", "2.5"); }), 3265);
    rs.SetFieldValue("Max Infilt", "2.5"); // '.' always
    EXPECT_EQ(ErrorOf([&] { rs.SetFieldValue(99, "x"); }), 3265);
    EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue(-1); }), 3265);
    rs.Update();
    rs.MoveFirst();
    // Holds the comma text 1,5 from the cases as a number; the refused abc before it left no
    // trace.
    EXPECT_DOUBLE_EQ(rs.GetFieldValue("Flaeche").dblVal, 1.5);
    // An open quote and a second statement after the criteria are both syntax errors, while an
    // unknown field and a text compared with a number have codes of their own.
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst("Name = 'x"); }), 3077);
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst("Name = 'x'; DELETE"); }), 3077);
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst("Fehlt = 'x'"); }), 3265);
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst("Flaeche = 'viel'"); }), 3464);
    // Indexes belong to sets opened as tables; this one is a dynaset.
    EXPECT_EQ(ErrorOf([&] { rs.SetCurrentIndex("index"); }), 3251);
    // Opening as a table takes a table's name only, so a SELECT fails just like a table that does
    // not exist.
    EXPECT_EQ(ErrorOf([&] { CDaoRecordset(&db).Open(dbOpenTable, "SELECT * FROM ABFLUSS"); }), 3078);
    EXPECT_EQ(ErrorOf([&] { CDaoRecordset(&db).Open(dbOpenTable, "Fehlt"); }), 3078);
    try {
        rs.GetFieldValue("Unbekannt");
        FAIL() << "no exception";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetErrorCode(), 3265);
        // Find gives -1 when the text is absent, so this asks that the message name the missing
        // field.
        EXPECT_NE(e.m_pErrorInfo->m_strDescription.Find("Unbekannt"), -1);
    }
}

TEST(DaoRecordset, FindsByCriteriaAndSeeksOnAnIndex)
{
    auto dir = TempDir();
    CDaoDatabase db;
    db.Create((dir / "f.sqlite").string().c_str());
    MakeTables(db);
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, "ABFLUSS", dbAppendOnly);
        AddRow(rs, "MULDE", "M1", "1");
        AddRow(rs, "RIGOLE", "M1", "2");
        AddRow(rs, "MULDE", "It's", "3");
        AddRow(rs, "MULDE", "Größe", "4");
        CDaoRecordset out(&db);
        out.Open(dbOpenDynaset, "AUSGABE", dbAppendOnly);
        // Neither sorted nor in one case, so the index order a, b, C checked below differs both
        // from the order of insertion and from plain byte order, which would put C first.
        for (const char* name : {"b", "C", "a"}) {
            out.AddNew();
            out.SetFieldValue("Name", name);
            out.SetFieldValue("Wert", COleVariant(static_cast<double>(name[0])));
            out.Update();
        }
    }
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "ABFLUSS");
    // Flaeche differs in each of the four rows, so the expected value tells which row was found.
    struct Case {
        const char* criteria;
        bool found;
        double flaeche;
    } cases[] = {
        {"Name='M1' AND Typ='RIGOLE'", true, 2},
        {"Name='m1'", true, 1},                       // texts without regard to case
        {"[Name]='It''s'", true, 3},                  // a doubled quote
        {"Name=\"GRÖSSE\" OR Name='größe'", true, 4}, // letters of code page 1252
        {"Name='M1' AND NOT (Typ='MULDE')", true, 2},
        {"Flaeche >= 3 AND Typ <> 'RIGOLE'", true, 3},
        {"Datum IS NULL AND Flaeche > 3.5", true, 4},
        {"Name='M2'", false, 0},
    };
    for (const Case& c : cases) {
        rs.MoveFirst();
        EXPECT_EQ(rs.FindFirst(c.criteria), c.found ? 1 : 0) << c.criteria;
        if (c.found) {
            EXPECT_DOUBLE_EQ(rs.GetFieldValue("Flaeche").dblVal, c.flaeche) << c.criteria;
        }
    }
    // M1 occurs twice, first as MULDE and then as RIGOLE: FindNext goes on behind the current row,
    // reaches the second and then finds no third.
    rs.FindFirst("Name='M1'");
    EXPECT_TRUE(rs.FindNext("Name='M1'"));
    EXPECT_EQ(rs.GetFieldValue("Typ").strVal, "RIGOLE");
    EXPECT_FALSE(rs.FindNext("Name='M1'"));
    EXPECT_EQ(rs.GetFieldValue("Typ").strVal, "RIGOLE"); // stays on the last match
    EXPECT_TRUE(rs.FindLast("Typ='MULDE'"));
    EXPECT_EQ(rs.GetFieldValue("Flaeche").dblVal, 4);

    CDaoTableDef t(&db);
    t.Open("AUSGABE");
    CDaoRecordset ts(&db);
    ts.Open(&t, dbOpenTable);
    // Seek needs a current index, and a table set has none until SetCurrentIndex names it.
    EXPECT_EQ(ErrorOf([&] { COleVariant k("a"); ts.Seek("=", &k); }), 3019);
    EXPECT_EQ(ErrorOf([&] { ts.SetCurrentIndex("kein"); }), 3015);
    ts.SetCurrentIndex("index");
    ts.MoveFirst();
    EXPECT_EQ(ts.GetFieldValue("Name").strVal, "a"); // index order
    COleVariant key("c");
    ASSERT_TRUE(ts.Seek("=", &key));
    EXPECT_EQ(ts.GetFieldValue("Name").strVal, "C");
    // A key that lies between b and C and matches neither: >= gives the next entry, C, and < gives
    // the one before, b.
    COleVariant between("bb");
    ASSERT_TRUE(ts.Seek(">=", &between));
    EXPECT_EQ(ts.GetFieldValue("Name").strVal, "C");
    ASSERT_TRUE(ts.Seek("<", &between));
    EXPECT_EQ(ts.GetFieldValue("Name").strVal, "b");
    COleVariant none("z");
    EXPECT_FALSE(ts.Seek("=", &none));
    // A failed Seek leaves the set at its end, unlike a failed FindNext, so no field may be read
    // after it.
    EXPECT_TRUE(ts.IsEOF());
}

TEST(DaoDatabase, RefusesFilesThatAreNoDatabase)
{
    auto dir = TempDir();
    CDaoDatabase db;
    EXPECT_EQ(ErrorOf([&] { db.Open((dir / "fehlt.mdb").string().c_str()); }), 3024);
    {
        std::ofstream(dir / "text.mdb") << "Standard Jet DB is not what this is";
    }
    {
        std::ofstream out(dir / "kaputt.sqlite", std::ios::binary);
        // The length 16 is given because the header ends in a zero byte, which a plain literal
        // would lose. The signature is thus right and only what follows is rubbish.
        out << std::string("SQLite format 3\0", 16) << std::string(2000, '\x55');
    }
    EXPECT_EQ(ErrorOf([&] { db.Open((dir / "text.mdb").string().c_str()); }), 3343);
    // The damage may show at Open or only when the tables are first read, so both calls are inside
    // and either code is accepted.
    long e = ErrorOf([&] {
        db.Open((dir / "kaputt.sqlite").string().c_str());
        db.GetTableDefCount();
    });
    EXPECT_TRUE(e == 3343 || e == 3146) << e;
    EXPECT_FALSE(db.IsOpen());
}

// The report's queries: rows and column names come back typed; nothing that writes or
// reaches other files runs; a database another connection is writing counts as in use.
TEST(DaoDatabase, RunsReadOnlyQueriesAndTellsAFileInUse)
{
    auto dir = TempDir();
    const std::string pfad = (dir / "bericht.mdb").string();
    const std::string echt = (dir / "bericht.sqlite").string();
    {
        CDaoDatabase db;
        db.Create(pfad.c_str());
        MakeTables(db);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenTable, "ABFLUSS");
        for (int i = 0; i < 3; ++i) {
            rs.AddNew();
            rs.SetFieldValue("Name", COleVariant(CString(("M\xfclde " + std::to_string(i)).c_str())));
            rs.SetFieldValue("Flaeche", COleVariant(1.5 * i));
            rs.Update();
        }
        rs.Close();
        db.Close();
    }
    // Neither a closed database nor a missing file counts as in use.
    EXPECT_FALSE(CDaoDatabase::IsInUse(pfad.c_str()));
    EXPECT_FALSE(CDaoDatabase::IsInUse((dir / "fehlt.mdb").string().c_str()));

    CDaoDatabase db;
    db.Open(pfad.c_str(), 0, 1);
    std::vector<CString> spalten;
    // The window count puts the total, 3, on each row. Sorted downwards by Flaeche, the rows are
    // 3.0, 1.5 and 0.
    const auto zeilen = db.Query("SELECT Name, Flaeche, count(*) OVER () AS n FROM ABFLUSS ORDER BY Flaeche DESC", &spalten);
    ASSERT_EQ(spalten, (std::vector<CString>{"Name", "Flaeche", "n"}));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0][0].vt, VT_BSTR);
    EXPECT_EQ(zeilen[0][0].strVal, CString("M\xfclde 2"));
    EXPECT_DOUBLE_EQ(zeilen[0][1].dblVal, 3.0);
    EXPECT_EQ(zeilen[2][2].lVal, 3);
    // Attaching would create neu.sqlite; the check after Close confirms that the refused statement
    // left no such file.
    const std::string anhaengen = "ATTACH DATABASE '" + (dir / "neu.sqlite").string() + "' AS neu";
    for (const std::string& sql : {std::string("DELETE FROM ABFLUSS"), std::string("UPDATE ABFLUSS SET Flaeche = 0"),
                                   std::string("CREATE TABLE X (a)"), anhaengen}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(ErrorOf([&] { db.Query(sql.c_str()); }), 3027);
    }
    EXPECT_NE(ErrorOf([&] { db.Query("SELECT * FROM GIBTESNICHT"); }), 0);
    // Named parameters take their values bound: a quote in one is a value, not SQL; a
    // parameter the statement does not name is passed over.
    const auto gebunden = db.Query("SELECT replace(printf('%.1f', Flaeche), '.', :dezimal), :name FROM ABFLUSS "
                                   "WHERE Flaeche > :ab ORDER BY Flaeche",
                                   nullptr,
                                   {{"dezimal", COleVariant(CString(","))}, {"name", COleVariant(CString("a' OR '1"))},
                                    {"ab", COleVariant(1.0)}, {"fehlt", COleVariant(2.0)}});
    // Of 0, 1.5 and 3.0 only the last two exceed the bound 1.0. The query formats 1.5 as text and
    // replaces its point with the bound comma, which gives 1,5.
    ASSERT_EQ(gebunden.size(), 2u);
    EXPECT_EQ(gebunden[0][0].strVal, CString("1,5"));
    EXPECT_EQ(gebunden[1][0].strVal, CString("3,0"));
    EXPECT_EQ(gebunden[1][1].strVal, CString("a' OR '1"));
    db.Close();
    EXPECT_FALSE(std::filesystem::exists(dir / "neu.sqlite"));

    // A write under way in another connection holds the file.
    CDaoDatabase schreiber;
    // The writer opens the file by its real name while IsInUse is asked by the Access name: both
    // must lead to the same file.
    schreiber.Open(echt.c_str());
    CDaoRecordset rs(&schreiber);
    rs.Open(dbOpenTable, "ABFLUSS");
    rs.AddNew();
    rs.SetFieldValue("Name", "offen");
    rs.Update();
    // After Update the write is still held open; the file is free again once the recordset and its
    // database are closed.
    EXPECT_TRUE(CDaoDatabase::IsInUse(pfad.c_str()));
    rs.Close();
    schreiber.Close();
    EXPECT_FALSE(CDaoDatabase::IsInUse(pfad.c_str()));
    std::filesystem::remove_all(dir);
}

TEST(DaoOleDateTime, ConvertsDayNumbersBothWays)
{
    // Values are days since 30 December 1899 with the time as the fraction: 0.75 is 18 hours. In
    // -1.25 the whole part goes back to the 29th and the quarter adds 6 hours to that day. The
    // last two entries are the earliest and latest dates tried.
    struct Case {
        double value;
        int y, m, d, h, mi, s;
    } cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0},
        {2.0, 1900, 1, 1, 0, 0, 0},
        {44532.0, 2021, 12, 2, 0, 0, 0},
        {39571.75, 2008, 5, 3, 18, 0, 0},
        {-1.25, 1899, 12, 29, 6, 0, 0}, // before the epoch the time still counts forward
        {2958465.0, 9999, 12, 31, 0, 0, 0},
        {-657434.0, 100, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COleDateTime dt(c.value);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid) << c.value;
        EXPECT_EQ(dt.GetYear(), c.y) << c.value;
        EXPECT_EQ(dt.GetMonth(), c.m) << c.value;
        EXPECT_EQ(dt.GetDay(), c.d) << c.value;
        EXPECT_EQ(dt.GetHour(), c.h) << c.value;
        // Minutes and seconds are used only here, on the way back to the day number.
        COleDateTime back(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_DOUBLE_EQ(back.m_dt, c.value);
    }
    EXPECT_EQ(COleDateTime(2008, 2, 30, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    // A time without a date is refused, since year, month and day 0 are no date; 3e6 below lies
    // beyond the 2958465 of 31 December 9999.
    EXPECT_EQ(COleDateTime(0, 0, 0, 12, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(3e6).GetStatus(), COleDateTime::invalid);
}

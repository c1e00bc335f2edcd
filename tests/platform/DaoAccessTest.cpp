#include "platform/Dao.h"
#include "platform/DaoBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// The shared folder beside the checkout, or where KALVENA_SHARED points (a worktree
// elsewhere).
std::string Fixture()
{
    const char* env = std::getenv("KALVENA_SHARED");
    std::string base = env && *env ? env : KALVENA_SHARED;
    return base + "/fixtures/access/DateTestDatabase.mdb";
}

struct Date {
    int y, m, d;
};

long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CDaoException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

Date DateOf(const COleVariant& v)
{
    EXPECT_EQ(v.vt, VT_DATE);
    COleDateTime dt(v.date);
    return {dt.GetYear(), dt.GetMonth(), dt.GetDay()};
}

} // namespace

TEST(DaoAccess, ReadsTheTableColumnsAndValuesOfAnAccessFile)
{
    const std::string fixture = Fixture();
    if (!std::filesystem::exists(fixture))
        GTEST_SKIP() << "the Access fixture is not at " << fixture;
    CDaoDatabase db;
    db.Open(fixture.c_str());
    EXPECT_TRUE(db.IsAccessFile());
    EXPECT_FALSE(db.CanUpdate());
    ASSERT_EQ(db.GetTableDefCount(), 1); // system tables are not listed
    CDaoTableDefInfo ti;
    db.GetTableDefInfo(0, ti, AFX_DAO_ALL_INFO);
    EXPECT_EQ(ti.m_strName, "DateTest");
    EXPECT_EQ(ti.m_lRecordCount, 6);

    CDaoTableDef t(&db);
    t.Open("DateTest");
    struct Column {
        const char* name;
        short type;
    } columns[] = {{"IDCol", dbLong},       {"DateTimeCol", dbDate}, {"DateCol", dbDate},
                   {"TimeCol", dbDate},     {"LongTextCol", dbMemo}, {"ShortTextCol", dbText}};
    ASSERT_EQ(t.GetFieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        CDaoFieldInfo fi;
        t.GetFieldInfo(i, fi);
        EXPECT_EQ(fi.m_strName, columns[i].name);
        EXPECT_EQ(fi.m_nType, columns[i].type) << columns[i].name;
    }
    CDaoFieldInfo shortText;
    t.GetFieldInfo("ShortTextCol", shortText);
    EXPECT_EQ(shortText.m_lSize, 255);

    CDaoRecordset rs(&db);
    rs.Open(&t, dbOpenTable);
    ASSERT_EQ(rs.GetRecordCount(), 6);
    struct Row {
        int id;
        Date dateTime, date, time;
        const char* longText;
        const char* shortText;
    } rows[] = {
        {1, {2021, 12, 2}, {2021, 12, 2}, {2021, 12, 2}, "Hello", "Hello"},
        {2, {9999, 1, 1}, {9999, 1, 1}, {9999, 1, 1}, "Year 9999", "Year 1999"},
        {3, {1898, 1, 1}, {1899, 1, 1}, {1900, 1, 1}, "Pre-1900 years", "Pre-1900 years"},
        {4, {632, 1, 1}, {633, 1, 1}, {634, 1, 1}, "Pre-1000 years", "Pre-1000 years"},
        {5, {2021, 12, 2}, {2021, 12, 2}, {2021, 12, 2}, "Escaped new line \\r\\n in field",
         "Escaped new line \\r\\n in field"},
        {6, {2021, 12, 2}, {2021, 12, 2}, {2021, 12, 2}, "New line\r\nin field", "No new line"},
    };
    rs.MoveFirst();
    for (const Row& r : rows) {
        ASSERT_FALSE(rs.IsEOF());
        COleVariant id = rs.GetFieldValue("IDCol");
        ASSERT_EQ(id.vt, VT_I4);
        EXPECT_EQ(id.lVal, r.id);
        for (auto [field, expected] : {std::pair{"DateTimeCol", r.dateTime}, {"DateCol", r.date}, {"TimeCol", r.time}}) {
            Date got = DateOf(rs.GetFieldValue(field));
            EXPECT_EQ(got.y, expected.y) << r.id << " " << field;
            EXPECT_EQ(got.m, expected.m) << r.id << " " << field;
            EXPECT_EQ(got.d, expected.d) << r.id << " " << field;
        }
        EXPECT_EQ(rs.GetFieldValue("LongTextCol").strVal, r.longText);
        EXPECT_EQ(rs.GetFieldValue(5).strVal, r.shortText);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());

    EXPECT_TRUE(rs.FindFirst("ShortTextCol = 'year 1999'"));
    EXPECT_EQ(rs.GetFieldValue("IDCol").lVal, 2);
    EXPECT_TRUE(rs.FindFirst("DateCol < #1/1/1000#"));
    EXPECT_EQ(rs.GetFieldValue("IDCol").lVal, 4);

    // written nowhere: the file stays as it is
    EXPECT_EQ(ErrorOf([&] { rs.AddNew(); }), 3027);
    EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), 3027);
    EXPECT_EQ(ErrorOf([&] {
                  CDaoTableDef n(&db);
                  n.Create("Neu");
                  n.CreateField("A", dbLong, 4);
                  n.Append();
              }),
              3027);
    EXPECT_EQ(ErrorOf([&] { db.CreateRelation("R", "DateTest", "DateTest", 2, "IDCol", "IDCol"); }), 3027);

    // an index built for Seek lives as long as the database is open
    CDaoIndexFieldInfo key{"ShortTextCol", 0};
    CDaoIndexInfo index;
    index.m_strName = "index";
    index.m_pFieldInfos = &key;
    index.m_nFields = 1;
    t.CreateIndex(index);
    CDaoRecordset seek(&db);
    seek.Open(&t, dbOpenTable);
    seek.SetCurrentIndex("index");
    COleVariant hello("HELLO");
    ASSERT_TRUE(seek.Seek("=", &hello));
    EXPECT_EQ(seek.GetFieldValue("IDCol").lVal, 1);
}

namespace {

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS"); 0 when it is not there.
std::size_t Status(const std::string& feld)
{
    std::ifstream in("/proc/self/status");
    for (std::string z; std::getline(in, z);)
        if (z.rfind(feld + ":", 0) == 0)
            return std::stoul(z.substr(feld.size() + 1)) * 1024;
    return 0;
}

// The peak of resident memory starts again at what is resident now.
bool SpitzeNeu()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    f.close();
    return static_cast<bool>(f);
}

} // namespace

// A reader that hands back more than the tables of a file may take here (a table of 255
// columns whose rows never end): the file is refused with the reason, and the program never
// holds much more than the bound of a small file, 64 MB; a file of 8 MB may take 192 MB.
TEST(DaoAccess, TablesLargerThanTheFilesBoundAreRefusedAndTheMemoryHeldStaysBelowIt)
{
    const platform::dao::AccessReader vorher = platform::dao::GetAccessReader();
    platform::dao::SetAccessReader({KALVENA_GROSSE_TABELLE, 60, 256});
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("kalvena-dao-gross-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    const std::size_t mb = std::size_t(1) << 20;
    struct Fall {
        const char* art;
        std::size_t dateigroesse, grenze;
    };
    for (const Fall& f : {Fall{"bool", 0, 64 * mb}, Fall{"null", 0, 64 * mb}, Fall{"bool", 8 * mb, 192 * mb}}) {
        SCOPED_TRACE(std::string(f.art) + ", file of " + std::to_string(f.dateigroesse) + " bytes");
        // An Access file by its first bytes; the stand-in reads nothing of it.
        const std::string datei = (ordner / (std::string(f.art) + ".mdb")).string();
        {
            std::ofstream out(datei, std::ios::binary | std::ios::trunc);
            out << std::string("\0\1\0\0Standard Jet DB", 19) << std::string(2048 - 19, '\0');
        }
        if (f.dateigroesse)
            std::filesystem::resize_file(datei, f.dateigroesse);
        const bool gemessen = SpitzeNeu();
        const std::size_t anfang = Status("VmRSS");
        try {
            CDaoDatabase db;
            db.Open(datei.c_str());
            ADD_FAILURE() << "opened";
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.GetErrorCode(), 3343);
            const std::string text = e.m_pErrorInfo->m_strDescription.str();
            EXPECT_NE(text.find(std::string(f.art) + ".mdb"), std::string::npos) << text;
            EXPECT_NE(text.find("Speichergrenze erreicht"), std::string::npos) << text;
            EXPECT_NE(text.find(std::to_string(f.grenze / mb) + " MB"), std::string::npos) << text;
        }
        if (!gemessen)
            continue;
        // What the tables took, what was read ahead of them, the reader's messages and the
        // variant freed by a row's growth; a file of its own size held nothing like it.
        const std::size_t spitze = Status("VmHWM");
        ::testing::Test::RecordProperty(
            std::string("peak_growth_mb_") + f.art + "_" + std::to_string(f.dateigroesse / mb),
            std::to_string((spitze - anfang) / mb));
        EXPECT_LT(spitze - anfang, f.grenze + 16 * mb);
        if (f.dateigroesse) {
            EXPECT_GT(spitze - anfang, 64 * mb) << "the bound grows with the file";
        }
    }
    std::filesystem::remove_all(ordner);
    platform::dao::SetAccessReader(vorher);
}

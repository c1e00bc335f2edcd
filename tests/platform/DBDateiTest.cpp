/*
 * Writes dBase tables with DBDatei into a fresh directory per test, then checks the raw bytes or
 * reads the records back through a second object. Writing goes in a fixed order: AddFeld for each
 * column, Create, then DBBlank, Set and DBAppend per record, and closing at the end. Reading needs
 * Open and a DBRead before Get. Failures arrive as CDBFehler, and the later tests provoke them
 * with a file-size limit, unsuitable values, damaged files and texts that do not decode.
 */
#include "platform/DBDatei.h"

#include "platform/DateiDaneben.h"
#include "platform/FakeUiServices.h"
#include "tests/common/SchreibBedingungen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// Process id and test name keep parallel runs apart, and a directory left under the same name is
// emptied first. Call it only from a running test, since current_test_info() is null outside one.
std::filesystem::path TempDir()
{
    auto dir = std::filesystem::temp_directory_path()
               / ("kalvena-dbf-" + std::to_string(getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Only a CDBFehler counts as the expected failure; another exception passes through and fails the
// test. An error without a text is reported here as well, even though the result is still true.
bool Throws(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CDBFehler& e) {
        EXPECT_FALSE(e.GetText().IsEmpty());
        return true;
    }
    return false;
}

// A file that cannot be opened gives an empty string, so callers have to check the size before
// they index into the result.
std::string Bytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Declares the four columns the model's tables use; names stay in their slots until Create.
void Declare(DBDatei& t, CString names[4])
{
    names[0] = "NAME";
    names[1] = "FLAECHE";
    names[2] = "AKTIV";
    names[3] = "DATUM";
    // Type, width and decimals follow the name. The widths 40, 10, 1 and 8 plus one byte for the
    // deletion mark make a record of 60 bytes.
    t.AddFeld(names[0], 'C', 40, 0);
    t.AddFeld(names[1], 'N', 10, 3);
    t.AddFeld(names[2], 'L', 1, 0);
    t.AddFeld(names[3], 'D', 8, 0);
}

} // namespace

TEST(DBDatei, WritesAndReadsEveryColumnKind)
{
    auto dir = TempDir();
    // the model builds names with a backslash
    CString name = (dir.string() + "/sub\\..\\MULDE.dbf").c_str();
    // The path leads through sub and back out again, and the system resolves ".." only if sub
    // exists.
    std::filesystem::create_directories(dir / "sub");
    {
        DBDatei t(name);
        CString names[4];
        Declare(t, names);
        t.Create();
        EXPECT_EQ(t.AnzahlSaetze(), 0u);
        t.DBBlank();
        t.Set(0, CString("Mulde Süd; 'x'"));
        // The column keeps three decimals, so the file holds 1234.568, and that rounded value is
        // what reading returns below.
        t.Set(1, 1234.5678);
        t.Set(2, true);
        t.Set(3, DBDatum{2008, 5, 3});
        t.DBAppend();
        // Clears the values of the first record. The second one sets no date, so its DATUM stays
        // blank and reads back as year 0.
        t.DBBlank();
        t.Set(0, "Zweite");
        t.Set(1, -7);
        t.Set(2, false);
        t.DBAppend();
        t.Close();
    }
    std::string bytes = Bytes(dir / "MULDE.dbf");
    ASSERT_GT(bytes.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[29]), 0x57); // language driver: code page 1252
    EXPECT_NE(bytes.find(" 1234.568"), std::string::npos);   // '.' and the column's decimals
    EXPECT_NE(bytes.find("Mulde S\xFC" "d"), std::string::npos);
    EXPECT_NE(bytes.find("20080503"), std::string::npos);

    // The name given to the constructor does not matter here, because Open brings its own.
    DBDatei r("anything");
    r.Open(name, 0);
    ASSERT_EQ(r.AnzahlSaetze(), 2u);
    r.DBRead(1);
    CString text;
    double number = 0;
    bool flag = false;
    DBDatum date;
    r.Get(0, text);
    r.Get(1, number);
    r.Get(2, flag);
    r.Get(3, date);
    EXPECT_EQ(text, "Mulde Süd; 'x'");
    EXPECT_DOUBLE_EQ(number, 1234.568);
    EXPECT_TRUE(flag);
    EXPECT_EQ(date.year, 2008);
    EXPECT_EQ(date.month, 5);
    EXPECT_EQ(date.day, 3);
    r.DBRead(2);
    int whole = 0;
    r.Get(1, whole);
    r.Get(2, flag);
    r.Get(3, date);
    EXPECT_EQ(whole, -7);
    EXPECT_FALSE(flag);
    EXPECT_EQ(date.year, 0); // blank date
    r.DBRead(0);             // record 0 is the first one as well
    r.Get(0, text);
    EXPECT_EQ(text, "Mulde Süd; 'x'");
    // Records count from 1 and columns from 0: with two records and four columns, record 3 and
    // column 4 are the first ones out of range.
    EXPECT_TRUE(Throws([&] { r.DBRead(3); }));
    EXPECT_TRUE(Throws([&] { r.Get(4, text); }));
    EXPECT_TRUE(Throws([&] { r.Set(0, "read-only"); }));
}

TEST(DBDatei, AppendsToAnExistingFileAndReplacesOnCreate)
{
    auto dir = TempDir();
    CString name = (dir / "AUSGABE.dbf").string().c_str();
    // Has no Close, so the destructor must finish the file when the lambda returns.
    auto write = [&](const char* value) {
        DBDatei t(name);
        CString names[4];
        Declare(t, names);
        t.Create();
        t.DBBlank();
        t.Set(0, value);
        t.DBAppend();
    };
    write("erste");
    {
        DBDatei t(name);
        // Mode 1 opens for appending and takes the columns from the file, so no AddFeld is needed;
        // mode 0 only reads.
        t.Open(name, 1);
        EXPECT_EQ(t.AnzahlSaetze(), 1u);
        t.DBBlank();
        t.Set(0, "zweite");
        t.Set(1, 2.0);
        t.DBAppend();
        EXPECT_EQ(t.AnzahlSaetze(), 2u);
    } // destructor closes
    {
        DBDatei t(name);
        t.Open(name, 0);
        ASSERT_EQ(t.AnzahlSaetze(), 2u);
        t.DBRead(2);
        CString text;
        t.Get(0, text);
        EXPECT_EQ(text, "zweite");
    }
    // Create on an existing name starts over: the two records are gone and only the new one
    // remains.
    write("neu");
    DBDatei t(name);
    t.Open(name, 0);
    ASSERT_EQ(t.AnzahlSaetze(), 1u);
    t.DBRead(1);
    CString text;
    t.Get(0, text);
    EXPECT_EQ(text, "neu");
}

// A disk that is full (a file-size limit; the system calls it so) while a table is written:
// the failure comes where the table cannot be created, where a record cannot be written or on
// closing, where the header and the last record are written; those passed before and left a
// table cut short. The message gives the system's reason and the file.
TEST(DBDatei, AFullDiskIsToldWithTheSystemsReason)
{
    auto dir = TempDir();
    const std::string grund = platform::DateiFehlerGrund(EFBIG).str();
    ASSERT_FALSE(grund.empty());
    struct Fall {
        const char* was;
        int vorher;  // records the table holds before, appended to (0: created anew)
        int spalten; // columns besides the four
        int saetze;  // records written
        // Largest file size in bytes. With a header of 161 and records of 60, seven records end at
        // 581 and the eighth would end at 641, so a limit of 600 stops just that one. Twenty more
        // columns add 32 bytes each and bring the header to 801, past the limit without a record.
        rlim_t grenze;
    };
    // 161 bytes of header and 60 of each record with the four columns
    const Fall faelle[] = {
        {"a table that cannot take its first byte", 0, 0, 1, 0},
        {"a table without records whose header is longer", 0, 20, 0, 600},
        {"the last record, written on closing", 0, 0, 8, 600},
        {"records past the limit", 0, 0, 100, 600},
        {"records appended to a table", 5, 0, 10, 600},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const auto pfad = dir / "TABELLE.dbf";
        const CString name = pfad.string().c_str();
        std::filesystem::remove(pfad);
        CString namen[4];
        // The table to append to is built before the limit is set, so that only the appending can
        // fail.
        if (f.vorher) {
            DBDatei t(name);
            Declare(t, namen);
            t.Create();
            for (int i = 0; i < f.vorher; ++i) {
                t.DBBlank();
                t.Set(0, "vorher");
                t.DBAppend();
            }
            t.Close();
        }
        std::string text;
        {
            // Declared before t, so t is destroyed first and its destructor runs while this object
            // still exists.
            testhilfe::Dateigrenze grenze(f.grenze);
            ASSERT_TRUE(grenze.gesetzt);
            DBDatei t(name);
            try {
                if (f.vorher) {
                    t.Open(name, 1);
                } else {
                    Declare(t, namen);
                    for (int i = 0; i < f.spalten; ++i)
                        t.AddFeld(CString(("WERT" + std::to_string(i)).c_str()), 'N', 10, 2);
                    t.Create();
                }
                for (int i = 0; i < f.saetze; ++i) {
                    t.DBBlank();
                    t.Set(0, "Mulde");
                    t.Set(1, 12.5);
                    t.DBAppend();
                }
                // Closing belongs inside the try, because the case with eight records gets its
                // error only when the last one is written out.
                t.Close();
            } catch (const CDBFehler& e) {
                text = e.GetText().str();
            }
        }
        // No message means that no error came. The case is reported with the size of the file, and
        // the loop goes on to the others.
        if (text.empty()) {
            ADD_FAILURE() << "the table passed as written, " << std::filesystem::file_size(pfad) << " bytes";
            continue;
        }
        EXPECT_NE(text.find(grund), std::string::npos) << text;
        EXPECT_NE(text.find(pfad.string()), std::string::npos) << text;
        EXPECT_EQ(text.find("Failure"), std::string::npos) << text;
    }
    std::filesystem::remove_all(dir);
}

TEST(DBDatei, NumbersThatDoNotFitAndInvalidColumns)
{
    auto dir = TempDir();
    CString name = (dir / "N.dbf").string().c_str();
    DBDatei t(name);
    CString col = "WERT";
    t.AddFeld(col, 'N', 6, 2);
    EXPECT_TRUE(Throws([&] { t.AddFeld(CString("X"), 'Q', 5, 0); }));
    // The name has eleven characters, one more than a dBase column name can hold.
    EXPECT_TRUE(Throws([&] { t.AddFeld(CString("LANGERNAME1"), 'C', 5, 0); }));
    // Four decimals need at least a digit and the point before them, six characters in a column of
    // five.
    EXPECT_TRUE(Throws([&] { t.AddFeld(CString("B"), 'N', 5, 4); }));
    t.Create();
    t.DBBlank();
    // With two decimals this takes eight characters and with one still seven; only 12346 fits the
    // width of 6.
    t.Set(0, 12345.678); // drops decimals to fit
    t.DBAppend();
    t.DBBlank();
    // Eight digits before the point do not fit even without decimals, so the value is refused
    // rather than cut.
    EXPECT_TRUE(Throws([&] { t.Set(0, 12345678.0); }));
    EXPECT_TRUE(Throws([&] { t.Set(0, CString("zwölf")); }));
    t.Close();
    DBDatei r(name);
    r.Open(name, 0);
    r.DBRead(1);
    double v = 0;
    r.Get(0, v);
    EXPECT_DOUBLE_EQ(v, 12346);
    EXPECT_TRUE(Throws([&] { r.Open(name, 2); }));
}

TEST(DBDatei, BrokenFilesGiveAnError)
{
    auto dir = TempDir();
    CString name = (dir / "GUT.dbf").string().c_str();
    {
        DBDatei t(name);
        CString names[4];
        Declare(t, names);
        t.Create();
        for (int i = 0; i < 3; ++i) {
            t.DBBlank();
            // Gives 0, 1.5 and 3; the second is stored as "1.500", the text that the garbage case
            // below looks for.
            t.Set(1, i * 1.5);
            t.DBAppend();
        }
    }
    std::string good = Bytes(dir / "GUT.dbf");
    // Each case damages another part: 20 bytes end inside the 32-byte file header, 60 inside the
    // first column's entry, and bytes 10 and 11 hold the record length.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a dBase table at all, just some words"},
        {"header only", good.substr(0, 20)},
        {"cut in the field list", good.substr(0, 60)},
        {"record length zeroed", good.substr(0, 10) + std::string(2, '\0') + good.substr(12)},
        {"garbage number", [&] {
             // The replacement is as long as the number, so the layout stays intact and only the
             // value is bad. If "1.500" were not found, the copy would stay whole and the case
             // would fail for want of an error.
             std::string b = good;
             size_t p = b.find("1.500");
             if (p != std::string::npos)
                 b.replace(p, 5, "1x5*%");
             return b;
         }()},
    };
    for (const Case& c : cases) {
        auto path = dir / "KAPUTT.dbf";
        {
            // The temporary stream is closed at the end of the statement, so the bytes are on file
            // before the table is opened.
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        CString p = path.string().c_str();
        // Opening, reading and fetching are all inside, since damage may show at any of these
        // steps; a bad number need not show before Get.
        bool failed = Throws([&] {
            DBDatei t(p);
            t.Open(p, 0);
            for (unsigned long n = 1; n <= t.AnzahlSaetze(); ++n) {
                t.DBRead(n);
                double v = 0;
                t.Get(1, v);
            }
        });
        EXPECT_TRUE(failed) << c.what;
    }
    EXPECT_TRUE(Throws([&] {
        CString missing = (dir / "FEHLT.dbf").string().c_str();
        DBDatei t(missing);
        t.Open(missing, 0);
    }));
}

TEST(DBDatei, AnErrorIsShownToTheUserWithTheFileName)
{
    platform::ScopedFakeUi ui;
    // The answer has to be queued before Behandlung asks for it; that it was used up is checked at
    // the end.
    ui.QueueMessageBoxAnswer(IDOK, "fehlt.dbf");
    auto dir = TempDir();
    DBDatei t("fehlt");
    try {
        t.Open((dir.string() + "/fehlt.dbf").c_str(), 0);
        ADD_FAILURE() << "opening a missing table must fail";
    } catch (CDBFehler& e) {
        EXPECT_EQ(e.Behandlung(), IDOK);
    }
    auto boxes = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].style & MB_ICONEXCLAMATION, 0u);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    std::filesystem::remove_all(dir);
}

// A table marked UTF-8 keeps its texts as UTF-8: a text that is well-formed reads in the
// program's code page; bytes that are no UTF-8, an overlong form (C0 80 for a zero) or a
// character the code page has not are refused naming the record and the column, where they
// were read as '?' or a zero before.
TEST(DBDatei, AUtf8TableGivesItsTextsOrRefusesOneThatDoesNotDecode)
{
    auto dir = TempDir();
    CString name = (dir / "MULDE.dbf").string().c_str();
    {
        DBDatei t(name);
        CString names[4];
        Declare(t, names);
        t.Create();
        for (const char* text : {"Gr\xC3\xBCn", "Mul\xC0\x80" "de", "Mul\xFF" "de", "Mul\xC5\x82" "de"}) {
            t.DBBlank();
            t.Set(0, text);
            t.DBAppend();
        }
    }
    // Written beside the finished table under the same base name, and before the Open that has to
    // find it.
    std::ofstream(dir / "MULDE.cpg") << "UTF-8";
    DBDatei t(name);
    t.Open(name, 0);
    ASSERT_EQ(t.AnzahlSaetze(), 4u);
    t.DBRead(1);
    CString text;
    t.Get(0, text);
    EXPECT_EQ(text, "Grün");
    // Record 1 is good, so the reasons start at record 2 and are indexed by satz - 2. Three good
    // bytes, "Mul", come before each fault, hence byte 4.
    const char* gruende[] = {"die überlange Folge C0 80 ab Byte 4", "das Byte FF, das kein UTF-8 ist, ab Byte 4",
                             "das Zeichen U+0142, das die Codepage 1252 nicht kennt, ab Byte 4"};
    for (unsigned long satz = 2; satz <= 4; ++satz) {
        SCOPED_TRACE(satz);
        // Stays outside the try: reading the record must succeed, and only Get refuses the text. A
        // refusal must not keep the next record from being read.
        t.DBRead(satz);
        try {
            t.Get(0, text);
            ADD_FAILURE() << "read as " << text.c_str();
        } catch (const CDBFehler& e) {
            const std::string meldung = e.GetText().c_str();
            EXPECT_NE(meldung.find("Datensatz " + std::to_string(satz) + ", Spalte NAME: der Text \"Mul\" ist nicht lesbar: " +
                                   gruende[satz - 2]),
                      std::string::npos)
                << meldung;
        }
    }
}

#include "base/UxFilename.h"

#include "TestFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

TEST(UxFilename, SplitsIntoParts)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* directory;
        const char* name;
        const char* extension;
    } cases[] = {
        {"C:\\daten\\modell.qxd", "C:", "\\daten\\", "modell", ".qxd"},
        {"archiv.tar.gz", "", "", "archiv.tar", ".gz"},
        {"C:\\daten.alt\\datei", "C:", "\\daten.alt\\", "datei", ""},
        {".profil", "", "", "", ".profil"},
        {"C:x.txt", "C:", "", "x", ".txt"},
        {"  /home/nutzer/modell.qxd\t", "", "/home/nutzer/", "modell", ".qxd"},
        {"C:/daten/x.dbf", "C:", "/daten/", "x", ".dbf"},
        {"/home/u.d/datei", "", "/home/u.d/", "datei", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        UxFilename f(c.path);
        EXPECT_EQ(f.GetDrive(), c.drive) << c.path;
        EXPECT_EQ(f.GetDirectory(), c.directory) << c.path;
        EXPECT_EQ(f.GetFilename(), c.name) << c.path;
        EXPECT_EQ(f.GetExtension(), c.extension) << c.path;
    }
    UxFilename f("C:\\daten\\modell.qxd");
    EXPECT_EQ(f.GetPath(), "C:\\daten\\");
    EXPECT_EQ(f.GetName(), "modell.qxd");
}

TEST(UxFilename, BuildsFromParts)
{
    EXPECT_EQ(CString(UxFilename("C:", "", "a", "txt")), "C:\\a.txt");
    EXPECT_EQ(CString(UxFilename("", "daten", "x", ".dbf")), "daten\\x.dbf");
    EXPECT_EQ(CString(UxFilename("", "", "", "txt")), "txt");
    EXPECT_EQ(CString(UxFilename("", "/tmp/", "x", "log")), "/tmp/x.log");
    UxFilename f;
    f.set("D:", "\\a\\", "b", "");
    EXPECT_EQ(f, UxFilename("D:\\a\\b"));
    EXPECT_EQ(f.GetFilename(), "b");
}

TEST(UxFilename, ReplacesParts)
{
    struct Case {
        const char* path;
        void (*change)(UxFilename&);
        const char* result;
    } cases[] = {
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newExtension("dbf"); }, "C:\\alt\\a.dbf"},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newExtension(".dbf"); }, "C:\\alt\\a.dbf"},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newExtension(""); }, "C:\\alt\\a."},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newPath("D:\\neu"); }, "D:\\neua.txt"},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newPath("/srv/neu/"); }, "/srv/neu/a.txt"},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newDrive("E:"); }, "E:\\alt\\a.txt"},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newName("b"); }, "C:\\alt\\b.txt"},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.newFilename("c.csv"); }, "C:\\alt\\c.csv"},
        {"C:\\alt\\a.txt", [](UxFilename& f) { f.removeExtension(); }, "C:\\alt\\a"},
        {"C:\\daten\\x.dbf", [](UxFilename& f) { f.removeFilename(); }, "C:\\daten\\"},
    };
    for (const Case& c : cases) {
        UxFilename f(c.path);
        c.change(f);
        EXPECT_EQ(CString(f), c.result) << c.path << " -> " << c.result;
    }
}

TEST(UxFilename, ValidityAndComparison)
{
    EXPECT_EQ(UxFilename("C:\\daten\\*.dbf").isValid(), 0);
    EXPECT_EQ(UxFilename("C:\\daten\\*.dbf").isValidWithWildcards(), 1);
    EXPECT_EQ(UxFilename("C:\\daten\\").isValid(), 0);
    EXPECT_EQ(UxFilename("C:\\daten\\").isValidWithWildcards(), 0);
    EXPECT_EQ(UxFilename(".profil").isValid(), 0);
    EXPECT_EQ(UxFilename("C:\\d[1]\\a.txt").isValid(), 0);
    EXPECT_EQ(UxFilename("C:\\daten\\a.txt").isValid(), 1);
    EXPECT_TRUE(UxFilename("C:\\A.TXT") == UxFilename("c:\\a.txt"));
    EXPECT_TRUE(UxFilename("C:\\a.txt") != UxFilename("C:\\.\\a.txt"));
}

TEST(UxFilename, RenamesRemovesAndSizes)
{
    TestFolder dir;
    TestFolder::Write(dir / "a.txt", "abc");
    TestFolder::Write(dir / "b.txt", "xyz");
    UxFilename a((dir / "a.txt").c_str());
    EXPECT_EQ(a.access(0), 0);
    EXPECT_EQ(a.access(6), 0);
    EXPECT_EQ(a.fileSize(), 3u);

    // An existing target is not replaced.
    EXPECT_EQ(a.rename((dir / "b.txt").c_str()), -1);
    EXPECT_EQ(CString(a), (dir / "a.txt").c_str());
    EXPECT_EQ(TestFolder::Read(dir / "b.txt"), "xyz");

    EXPECT_EQ(a.rename((" " + dir / "c.txt").c_str()), 0);
    EXPECT_EQ(a.GetName(), "c.txt");
    EXPECT_EQ(TestFolder::Read(dir / "c.txt"), "abc");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));

    EXPECT_EQ(a.remove(), 0);
    EXPECT_EQ(a.remove(), -1);
    EXPECT_EQ(a.access(0), -1);
    EXPECT_EQ(a.fileSize(), 0u);
}

TEST(UxFilename, BackslashesAreConvertedWhereTheFileIsOpened)
{
    TestFolder dir;
    std::filesystem::create_directories(dir / "sub");
    TestFolder::Write(dir / "sub/x.txt", "12345");
    std::string stored = dir / "";
    for (char& c : stored)
        if (c == '/')
            c = '\\';
    UxFilename f((stored + "sub\\x.txt").c_str());
    EXPECT_EQ(f.fileSize(), 5u);
    EXPECT_EQ(f.GetFilename(), "x");
    EXPECT_EQ(f.access(0), 0);
}

TEST(UxFilename, CopiesBytesExactly)
{
    TestFolder dir;
    std::string binary;
    for (int i = 0; i < 70000; ++i)
        binary += static_cast<char>((i * 7 + i / 256) & 0xFF);
    binary += " \t\r\n\0 end";
    TestFolder::Write(dir / "src.bin", binary);
    UxFilename src((dir / "src.bin").c_str());
    EXPECT_EQ(src.copy((dir / "dst.bin").c_str()), 0);
    EXPECT_EQ(TestFolder::Read(dir / "dst.bin"), binary);

    // Onto itself: nothing is lost.
    EXPECT_EQ(src.copy((dir / "src.bin").c_str()), 0);
    EXPECT_EQ(TestFolder::Read(dir / "src.bin"), binary);

    // A missing source leaves the destination as it was.
    TestFolder::Write(dir / "keep.txt", "keep");
    UxFilename missing((dir / "missing.txt").c_str());
    EXPECT_EQ(missing.copy((dir / "keep.txt").c_str()), 2);
    EXPECT_EQ(TestFolder::Read(dir / "keep.txt"), "keep");

    EXPECT_EQ(src.copy((dir / "no-such-folder/x.bin").c_str()), 1);
}

TEST(UxFilename, TemporaryFilesAreCreatedInTheTemporaryFolder)
{
    TestFolder dir;
    dir.SetEnv("UxPATH", nullptr);
    dir.SetEnv("UxINI", nullptr);
    dir.SetEnv("TMPDIR", dir.str().c_str());
    UxFilename a, b;
    ASSERT_EQ(a.makeTemp(), 0);
    ASSERT_EQ(b.makeTemp(), 0);
    EXPECT_NE(CString(a), CString(b));
    EXPECT_EQ(std::filesystem::path(a.c_str()).parent_path(), std::filesystem::path(dir.str()));
    EXPECT_EQ(a.access(0), 0);
    EXPECT_EQ(a.fileSize(), 0u);
    struct stat st {};
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u); // nobody else may read or replace it

    std::filesystem::create_directories(dir / "own");
    dir.SetEnv("UxPATH", (dir / "own/").c_str());
    UxFilename c;
    ASSERT_EQ(c.makeTemp(), 0);
    EXPECT_EQ(c.GetDirectory(), (dir / "own/").c_str());

    dir.SetEnv("UxPATH", (dir / "missing/").c_str());
    UxFilename d;
    EXPECT_EQ(d.makeTemp(), 1);
}

TEST(UxFilename, PrintsEditsAndViewsWithTheConfiguredProgram)
{
    TestFolder dir;
    dir.SetEnv("UxINI", nullptr);
    dir.SetEnv("UxPRINT", nullptr);
    dir.SetEnv("UxEDIT", nullptr);
    dir.SetEnv("UxVIEW", nullptr);
    // The programs are the test's own, each noting its arguments a line each.
    for (const char* p : {"drucke", "zeige"})
        dir.Program(p, std::string("for a; do printf '%s\\n' \"$a\"; done > \"") + (dir / p) + ".txt\"");
    dir.OwnPathOnly();
    TestFolder::Write(dir / "a b;c.txt", "text");
    UxFilename f((dir / "a b;c.txt").c_str());
    EXPECT_EQ(f.print(""), 1);
    EXPECT_EQ(f.edit(), 1);
    EXPECT_EQ(f.view(), 1);

    // The file and the printer go to the program as single arguments, however they are named.
    dir.SetEnv("UxPRINT", "drucke --");
    EXPECT_EQ(f.print("Drucker $(x) 2"), 0);
    EXPECT_EQ(TestFolder::Read(dir / "drucke.txt"), "--\n" + (dir / "a b;c.txt") + "\nDrucker $(x) 2\n");

    dir.SetEnv("UxEDIT", "no-such-editor-kalvena");
    EXPECT_EQ(f.edit(), -1);

    // From the configuration file when the environment has no setting.
    TestFolder::Write(dir / "ux.ini", "[Ux]\nVIEW=zeige\n");
    dir.SetEnv("UxINI", (dir / "ux.ini").c_str());
    EXPECT_EQ(f.view(), 0);
    EXPECT_EQ(TestFolder::Read(dir / "zeige.txt"), (dir / "a b;c.txt") + "\n");
}

TEST(UxFilename, LastWritingInLocalTime)
{
    TestFolder dir;
    dir.SetEnv("TZ", "XYZ-5"); // five hours east of UTC
    tzset();
    std::string path = dir / "t.txt";
    TestFolder::Write(path, "x");
    struct timespec times[2] = {};
    times[0].tv_sec = times[1].tv_sec = 1592260200; // 2020-06-15 22:30:00 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    UxFilename f(path.c_str());
    UxDate& d = f.fileDate();
    EXPECT_EQ(d.day(), 16);
    EXPECT_EQ(d.month(), 6);
    EXPECT_EQ(d.year(), 2020);
    UxTime& t = f.fileTime();
    EXPECT_EQ(t.hour(), 3);
    EXPECT_EQ(t.minute(), 30);
    EXPECT_EQ(t.second(), 0);
    EXPECT_EQ(&f.fileDate(), &UxFilename("other").fileDate()); // one library-wide result
    dir.SetEnv("TZ", nullptr);
    tzset();
}

#include "base/UxArgv.h"
#include "base/UxConfiguration.h"
#include "base/UxLogfile.h"
#include "platform/Process.h"

#include "TestFolder.h"

#include <memory>

namespace {

std::string Take(char* p)
{
    std::unique_ptr<char[]> owned(p);
    return p ? std::string(p) : std::string("<null>");
}

} // namespace

TEST(UxConfiguration, GetsValuesByExactKey)
{
    TestFolder dir;
    TestFolder::Write(dir / "a.ini", "[Ux]\r\nPATH=/tmp/x/\r\n[Werte]\nkey1 = 5\nleer=\nleer=2\nk=a=b\n[Weitere]\nk=3\n");
    UxConfiguration c((dir / "a.ini").c_str());
    ASSERT_NE(c.fileName(), nullptr);
    EXPECT_EQ(Take(c.getValue("Ux", "PATH")), "/tmp/x/");
    EXPECT_EQ(Take(c.getValue("Werte", "key1")), "<null>");
    EXPECT_EQ(Take(c.getValue("Werte", "key1 ")), " 5");
    EXPECT_EQ(Take(c.getValue("Werte", "leer")), "2");
    EXPECT_EQ(Take(c.getValue("Werte", "k")), "a=b");
    EXPECT_EQ(Take(c.getValue("[Weitere]", "k")), "3");
    EXPECT_EQ(Take(c.getValue("Fehlt", "k")), "<null>");
    EXPECT_EQ(c.searchCategorie("Werte"), 20);
    EXPECT_EQ(c.searchCategorie(""), -1);
    EXPECT_EQ(c.searchCategorie(nullptr), -1);

    UxConfiguration closed;
    if (!std::getenv("UxINI")) {
        EXPECT_EQ(closed.fileName(), nullptr);
        EXPECT_EQ(closed.addValue("Ux", "a", "b"), 1);
        EXPECT_EQ(closed.deleteValue("Ux", "a"), 1);
        EXPECT_EQ(closed.newCategorie("Ux"), 0);
    }
}

TEST(UxConfiguration, AddSetAndDeleteRoundTrips)
{
    TestFolder dir;
    std::string file = dir / "b.ini";
    UxConfiguration c(file.c_str()); // created when missing
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(c.newCategorie("Neu"), 1);
    EXPECT_EQ(c.newCategorie("Neu"), 0);
    EXPECT_EQ(TestFolder::Read(file), "\n[Neu]\n");

    EXPECT_EQ(c.addValue("Neu", "a", "1"), 0);
    EXPECT_EQ(c.addValue("Neu", "b", "2"), 0);
    EXPECT_EQ(c.addValue("Neu", "a", "3"), 1);
    EXPECT_EQ(c.addValue("Fehlt", "a", "3"), 1);
    EXPECT_EQ(TestFolder::Read(file), "\n[Neu]\nb=2\na=1\n");

    EXPECT_EQ(c.setValue("Neu", "a", "9"), 0);
    EXPECT_EQ(Take(c.getValue("Neu", "a")), "9");
    EXPECT_EQ(c.setValue("Fehlt", "a", "9"), 1);

    EXPECT_EQ(c.deleteValue("Neu", "b"), 0);
    EXPECT_EQ(c.deleteValue("Neu", "b"), 0);
    EXPECT_EQ(c.deleteValue("Fehlt", "b"), 1);
    EXPECT_EQ(TestFolder::Read(file), "\n[Neu]\na=9\n");

    EXPECT_EQ(c.newCategorie("Programs"), 1);
    EXPECT_EQ(c.addProgram("Viewer", "2.1", "/usr/bin/viewer"), 0);
    EXPECT_EQ(Take(c.getProgramPath("Viewer")), "/usr/bin/viewer");
    EXPECT_EQ(Take(c.getProgramVersion("Viewer")), "2.1");
    EXPECT_EQ(c.deleteProgramm("Viewer"), 0);
    EXPECT_EQ(Take(c.getProgramPath("Viewer")), "<null>");

    // The category runs to the next header line, not to a '[' inside a value.
    EXPECT_EQ(c.addValue("Neu", "liste", "a[1]"), 0);
    EXPECT_EQ(c.deleteCategorie("Neu"), 1);
    EXPECT_EQ(c.deleteCategorie("Neu"), 0);
    EXPECT_EQ(TestFolder::Read(file), "\n[Programs]\n");
    // The last category leaves the file's final line end, and nothing of its own lines.
    EXPECT_EQ(c.deleteCategorie("Programs"), 1);
    EXPECT_EQ(TestFolder::Read(file), "\n\n");

    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.str()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(UxConfiguration, LastCategoryWithoutFinalLineEnd)
{
    TestFolder dir;
    std::string file = dir / "c.ini";
    TestFolder::Write(file, "[A]\nx=1\n[B]\ny=2");
    UxConfiguration c(file.c_str());
    EXPECT_EQ(c.addValue("B", "z", "3"), 0);
    EXPECT_EQ(TestFolder::Read(file), "[A]\nx=1\n[B]\nz=3\ny=2");
    EXPECT_EQ(c.deleteCategorie("B"), 1);
    EXPECT_EQ(TestFolder::Read(file), "[A]\nx=1\n");
    TestFolder::Write(file, "[Nur]");
    UxConfiguration d(file.c_str());
    EXPECT_EQ(d.addValue("Nur", "k", "v"), 0);
    EXPECT_EQ(Take(d.getValue("Nur", "k")), "v");
}

TEST(UxConfiguration, ReplacesTheFileAtomically)
{
    TestFolder dir;
    std::string file = dir / "d.ini";
    TestFolder::Write(file, "[A]\nx=1\n");
    UxConfiguration c(file.c_str());
    // Another handle on the old file still sees the old content whole.
    std::ifstream old(file, std::ios::binary);
    EXPECT_EQ(c.addValue("A", "y", "2"), 0);
    std::string seen((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "[A]\nx=1\n");
    EXPECT_EQ(TestFolder::Read(file), "[A]\ny=2\nx=1\n");

    // In a folder that cannot be written, the change fails and the file stays whole.
    std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(dir.str().c_str(), W_OK) != 0) {
        EXPECT_EQ(c.addValue("A", "z", "3"), 1);
        EXPECT_EQ(TestFolder::Read(file), "[A]\ny=2\nx=1\n");
    }
    std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_all);
}

TEST(UxConfiguration, LibrarySettingsPreferTheEnvironment)
{
    TestFolder dir;
    TestFolder::Write(dir / "ux.ini", "[Ux]\nPATH=C:\\Temp\\\nTRACE=1\n");
    dir.SetEnv("UxINI", (dir / "ux.ini").c_str());
    dir.SetEnv("UxPATH", nullptr);
    dir.SetEnv("UxTRACE", "3");
    EXPECT_EQ(Take(GetLibrarySetting("PATH")), "C:\\Temp\\");
    EXPECT_EQ(Take(GetLibrarySetting("TRACE")), "3");
    EXPECT_EQ(Take(GetLibrarySetting("NONE")), "<null>");

    dir.SetEnv("UxDIR", (dir / "logs-").c_str());
    {
        UxLogfile log("/somewhere/else/lauf.txt");
        EXPECT_EQ(log.getTracelevel(), 3);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "logs-lauf.log"));
}

TEST(UxConfiguration, LogFileWritesHeaderMessagesAndFooter)
{
    TestFolder dir;
    dir.SetEnv("UxINI", nullptr);
    dir.SetEnv("UxDIR", nullptr);
    dir.SetEnv("UxTRACE", nullptr);
    {
        UxLogfile log((dir / "leer.x").c_str());
        EXPECT_EQ(log.getTracelevel(), 0);
        log.printf(1, "nicht %d", 1);
    }
    EXPECT_EQ(TestFolder::Read(dir / "leer.log"), "Start mit Level 0\r\nEnde des Programmes\r\n");

    dir.SetEnv("UxTRACE", "2");
    {
        UxLogfile log((dir / "lauf").c_str());
        log.printf(2, "Wert %d", 42);
        log.printf(3, "zu fein");
        EXPECT_EQ(log.setTracelevel(5), 2);
        EXPECT_EQ(log.setTracelevel(-1), 5);
        log.printf(4, "%s", "fein");
    }
    EXPECT_EQ(TestFolder::Read(dir / "lauf.log"), "Start mit Level 2\r\nWert 42\r\nUxLogfile::SetTravelevel(5)\r\n"
                                                  "fein\r\nEnde des Programmes\r\n");

    {
        UxLogfile unused((dir / "stumm").c_str());
    }
    EXPECT_EQ(TestFolder::Read(dir / "stumm.log"), "");

    UxLogfile closed(nullptr);
    EXPECT_EQ(closed.getTracelevel(), -1);
    EXPECT_EQ(closed.setTracelevel(3), -1);
    EXPECT_EQ(closed.printf(0, "x"), 0);
    UxLogfile unwritable((dir / "no-folder/x").c_str());
    EXPECT_EQ(unwritable.getTracelevel(), -1);
}

TEST(UxConfiguration, ArgvTakesOptionsOut)
{
    UxArgv a("prog  -a x\tb ");
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(std::string(a[0]), platform::ModulePath());
    EXPECT_STREQ(a[1], "-a");
    EXPECT_STREQ(a[2], "x");
    EXPECT_STREQ(a[3], "b");
    EXPECT_EQ(a[4], nullptr);
    EXPECT_EQ(a[-1], nullptr);
    char* v = nullptr;
    EXPECT_EQ(a.checkOption("-a", &v), 1);
    EXPECT_STREQ(v, "x");
    ASSERT_EQ(a.count(), 1);
    EXPECT_STREQ(a[1], "b");
    EXPECT_STREQ(v, "x"); // still valid after the removal

    EXPECT_EQ(a.checkOption("-q"), 0);
    EXPECT_EQ(a.checkOption("b", &v), 1);
    EXPECT_STREQ(v, "");
    EXPECT_EQ(a.count(), 0);

    UxArgv own;
    ASSERT_GE(own.count(), 1);
    EXPECT_NE(std::string(own[1]).find("utilon_tests"), std::string::npos);
}

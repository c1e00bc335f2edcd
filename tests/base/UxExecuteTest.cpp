#include "base/UxExecute.h"
#include "base/UxVersion.h"
#include "platform/Process.h"
#include "platform/Version.h"

#include "TestFolder.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

namespace {

// The programs a test starts are its own, and its folder is the whole PATH.
struct EigeneProgramme : TestFolder {
    EigeneProgramme()
    {
        Program("endet-mit", "exit \"$1\"");
        OwnPathOnly();
    }
};

} // namespace

TEST(UxExecute, WaitsAndGivesTheExitCode)
{
    EigeneProgramme dir;
    EXPECT_EQ(platform::StartProcess({"endet-mit", "7"}, true), 7);
    EXPECT_EQ(platform::StartProcess({"endet-mit", "0"}, true), 0);
    EXPECT_EQ(platform::StartProcess({"no-such-program-kalvena"}, true), -1);
    EXPECT_EQ(platform::StartProcess({}, true), -1);

    UxExecute run("endet-mit\t 1");
    EXPECT_EQ(run.start(UxExecute::Wait), 0);
    EXPECT_EQ(run.exitCode(), 1);
}

TEST(UxExecute, PassesArgumentsWithoutAShell)
{
    EigeneProgramme dir;
    dir.Program("pruefe", "test \"$1\" = 'a b;$(x)' && : > \"$2\"");
    std::string marker = dir / "ran";
    // An argument with blanks and shell characters arrives as one word, unchanged.
    const char* argv[] = {"pruefe", "a b;$(x)", marker.c_str(), nullptr};
    UxExecute run(argv);
    ASSERT_EQ(run.start(UxExecute::Wait), 0);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(marker));

    // A command text is only split at white space: ';' is no command separator (a shell
    // would run the program and then make the file).
    UxExecute text(CString("endet-mit;:>") + marker.c_str() + "2");
    EXPECT_EQ(text.start(UxExecute::Wait), -1);
    EXPECT_FALSE(std::filesystem::exists(marker + "2"));
}

TEST(UxExecute, RefusesWhatCannotStart)
{
    EigeneProgramme dir;
    UxExecute empty;
    EXPECT_EQ(empty.start(UxExecute::NoWait), -1);
    EXPECT_EQ(empty.start(UxExecute::Wait), -1);
    UxExecute blank("   ");
    EXPECT_EQ(blank.start(UxExecute::Wait), -1);
    UxExecute missing("no-such-program-kalvena -x");
    EXPECT_EQ(missing.start(UxExecute::NoWait), -1);
    dir.Program("markiere", ": > \"$1\"");
    const std::string marker = dir / "gestartet";
    UxExecute unknownMode(CString("markiere ") + marker.c_str());
    EXPECT_EQ(unknownMode.start(5), -1);
    EXPECT_EQ(unknownMode.start(UxExecute::NoWait), 0);
    // Started and left to itself; its folder stays until it has run.
    for (int i = 0; i < 1000 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_EQ(unknownMode.wait(), -1);
    EXPECT_EQ(unknownMode.kill(), -1);
    EXPECT_EQ(unknownMode.child(), 0);
    EXPECT_EQ(unknownMode.isParent(), 1);
    EXPECT_EQ(unknownMode.isChild(), 0);
}

TEST(UxExecute, VersionOfOurOwnFilesAsDecimal)
{
    for (const char* name : {"Hydrenta.dll", "/usr/lib/libhydrenta.so", "C:\\Programme\\Pelvar.exe", "libutilon.so.3"}) {
        UxFilename f(name);
        EXPECT_DOUBLE_EQ(GetVersionInfo(f), 3.761) << name;
    }
    UxFilename self(CString(Utf8ToCp1252(platform::ModulePath())));
    EXPECT_DOUBLE_EQ(GetVersionInfo(self), 3.761);

    UxFilename other("/bin/sh");
    UxVersionNumber v;
    EXPECT_FALSE(GetVersionParts(other, v));
    EXPECT_EQ(GetVersionInfo(other), 0.0);
}

TEST(UxExecute, VersionPartsCompareAsNumbers)
{
    struct Case {
        UxVersionNumber v;
        double decimal;
    } cases[] = {
        {{{1, 0, 0, 0}}, 1.0},
        {{{2, 1, 3, 4}}, 2.134},
        {{{3, 7, 6, 1}}, 3.761},
        {{{3, 10, 0, 0}}, 3.9}, // never 4.0
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.v.Decimal(), c.decimal, 1e-12);
    EXPECT_LT((UxVersionNumber{{3, 9, 9, 9}}), (UxVersionNumber{{3, 10, 0, 0}}));
    EXPECT_LT((UxVersionNumber{{3, 10, 0, 0}}), (UxVersionNumber{{4, 0, 0, 0}}));
    EXPECT_LT((UxVersionNumber{{3, 7, 6, 1}}), (UxVersionNumber{{3, 7, 10, 0}}));
}

TEST(UxExecute, BuildVersionMatchesTheProject)
{
    std::ifstream in(std::string(KALVENA_SOURCE_DIR) + "/CMakeLists.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(project\(\w+ VERSION (\d+)\.(\d+)\.(\d+)\.(\d+))")));
    EXPECT_EQ(std::stoi(m[1]), platform::kVersionMajor);
    EXPECT_EQ(std::stoi(m[2]), platform::kVersionMinor);
    EXPECT_EQ(std::stoi(m[3]), platform::kVersionThird);
    EXPECT_EQ(std::stoi(m[4]), platform::kVersionFourth);
}

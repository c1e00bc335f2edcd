#include "base/UxExecute.h"
#include "base/UxVersion.h"
#include "platform/Process.h"
#include "platform/Version.h"

#include "TestFolder.h"

#include <fstream>
#include <regex>

TEST(UxExecute, WaitsAndGivesTheExitCode)
{
    EXPECT_EQ(platform::StartProcess({"sh", "-c", "exit 7"}, true), 7);
    EXPECT_EQ(platform::StartProcess({"true"}, true), 0);
    EXPECT_EQ(platform::StartProcess({"no-such-program-kalvena"}, true), -1);
    EXPECT_EQ(platform::StartProcess({}, true), -1);

    UxExecute run("false\t --ignored");
    EXPECT_EQ(run.start(UxExecute::Wait), 0);
    EXPECT_EQ(run.exitCode(), 1);
}

TEST(UxExecute, PassesArgumentsWithoutAShell)
{
    TestFolder dir;
    std::string marker = dir / "ran";
    // An argument with blanks and shell characters arrives as one word, unchanged.
    const char* argv[] = {"sh", "-c", "test \"$1\" = 'a b;$(x)' && touch \"$2\"", "sh", "a b;$(x)", marker.c_str(),
                          nullptr};
    UxExecute run(argv);
    ASSERT_EQ(run.start(UxExecute::Wait), 0);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(marker));

    // A command text is only split at white space: ';' is no command separator.
    UxExecute text(CString("true;touch ") + marker.c_str() + "2");
    EXPECT_EQ(text.start(UxExecute::Wait), -1);
    EXPECT_FALSE(std::filesystem::exists(marker + "2"));
}

TEST(UxExecute, RefusesWhatCannotStart)
{
    UxExecute empty;
    EXPECT_EQ(empty.start(UxExecute::NoWait), -1);
    EXPECT_EQ(empty.start(UxExecute::Wait), -1);
    UxExecute blank("   ");
    EXPECT_EQ(blank.start(UxExecute::Wait), -1);
    UxExecute missing("no-such-program-kalvena -x");
    EXPECT_EQ(missing.start(UxExecute::NoWait), -1);
    UxExecute unknownMode("true");
    EXPECT_EQ(unknownMode.start(5), -1);
    EXPECT_EQ(unknownMode.start(UxExecute::NoWait), 0);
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

#include "platform/Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

platform::LimitedRun Sh(const std::string& script, int seconds = 10, int megabytes = 256, std::size_t maxOutput = 1 << 20)
{
    return platform::RunLimited({"/bin/sh", "-c", script}, seconds, megabytes, maxOutput);
}

} // namespace

TEST(Process, ALimitedRunGivesItsCodeItsOutputAndTheSignalThatEndedIt)
{
    platform::LimitedRun r = Sh("printf abc; echo warn >&2; exit 3");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "abc");
    EXPECT_EQ(r.err, "warn\n");
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(Sh("kill -SEGV $$").status, 128 + 11);
    EXPECT_EQ(platform::RunLimited({"/no/such/program"}, 10, 256, 100).status, -1);
    EXPECT_EQ(platform::RunLimited({"sh", "-c", "true"}, 10, 256, 100).status, -1) << "no search in PATH";
}

TEST(Process, ALimitedRunIsStoppedAtItsLimits)
{
    platform::LimitedRun lang = Sh("sleep 30", 1);
    EXPECT_TRUE(lang.timedOut);
    EXPECT_EQ(lang.status, 128 + 9);
    platform::LimitedRun viel = Sh("yes", 10, 256, 1000);
    EXPECT_TRUE(viel.outputTooLong);
    EXPECT_EQ(viel.out.size(), 1000u);
#if !defined(__SANITIZE_ADDRESS__)
    // 100 MB held in a shell variable, with 64 MB allowed.
    platform::LimitedRun gross = Sh("x=$(head -c 100000000 /dev/zero | tr '\\0' a); echo ${#x}", 10, 64);
    EXPECT_NE(gross.status, 0);
    EXPECT_NE(gross.out, "100000000\n");
#endif
}

TEST(Process, ALimitedRunGetsNoInputAndNoneOfTheFilesOfTheProgram)
{
    const int offen = open("/dev/null", O_RDONLY);
    ASSERT_GE(offen, 0);
    ASSERT_EQ(dup2(offen, 42), 42);
    platform::LimitedRun r = Sh("test -e /proc/self/fd/42 && echo geerbt; cat; echo ende");
    EXPECT_EQ(r.out, "ende\n");
    close(42);
    close(offen);
}

TEST(Process, ALimitedProcessHandsItsOutputAsItComesAndCanBeStopped)
{
    // Output without end: taken piece by piece, then the program is stopped.
    platform::LimitedProcess ohneEnde({"/bin/sh", "-c", "yes abc"}, 10, 256);
    ASSERT_TRUE(ohneEnde.Started());
    std::string stueck;
    ASSERT_TRUE(ohneEnde.Read(stueck, 8));
    EXPECT_EQ(stueck.rfind("abc\nabc\n", 0), 0u);
    stueck.clear();
    ASSERT_TRUE(ohneEnde.Read(stueck, 100000));
    EXPECT_GE(stueck.size(), 100000u);
    const platform::LimitedRun gestoppt = ohneEnde.Finish(true);
    EXPECT_EQ(gestoppt.status, 128 + 9);
    EXPECT_FALSE(gestoppt.timedOut);

    // Output that ends: what is asked beyond its end is not there, and the program's code
    // and the end of its error output are what it left.
    platform::LimitedProcess kurz({"/bin/sh", "-c", "printf abc; head -c 100000 /dev/zero | tr '\\0' x >&2; "
                                                    "echo warum >&2; exit 4"},
                                  10, 256);
    std::string alles;
    EXPECT_FALSE(kurz.Read(alles, 10));
    EXPECT_EQ(alles, "abc");
    const platform::LimitedRun ende = kurz.Finish(false);
    EXPECT_EQ(ende.status, 4);
    EXPECT_EQ(ende.err.size(), 64u * 1024u);
    EXPECT_EQ(ende.err.substr(ende.err.size() - 6), "warum\n");

    // A program that writes nothing in its time.
    platform::LimitedProcess still({"/bin/sh", "-c", "sleep 30"}, 1, 256);
    std::string nichts;
    EXPECT_FALSE(still.Read(nichts, 1));
    const platform::LimitedRun zuLang = still.Finish(false);
    EXPECT_TRUE(zuLang.timedOut);
    EXPECT_EQ(zuLang.status, 128 + 9);
}

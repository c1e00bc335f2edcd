// The one way the program's files are written: beside the target, then in its place.
#include "platform/DateiDaneben.h"

#include "platform/File.h"
#include "tests/common/SatzBedingungen.h"
#include "tests/common/SchreibBedingungen.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <memory>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using testhilfe::Inhalt;
using testhilfe::Stand;
using testhilfe::TempDir;

TEST(DateiDaneben, AWholeFileTakesTheTargetsPlaceAndNothingStaysBeside)
{
    TempDir dir;
    const fs::path ziel = dir.path / "plan.qxs";
    std::ofstream(ziel) << "alt";
    {
        platform::CDateiDaneben datei(ziel.string());
        EXPECT_EQ(fs::path(datei.Neu()).parent_path(), dir.path);
        ASSERT_TRUE(datei.SchreibeGanz("neu und ganz"));
        // Until it takes the place, the old file is what the name holds.
        EXPECT_EQ(Inhalt(ziel), "alt");
        ASSERT_TRUE(datei.Uebernehmen());
        EXPECT_TRUE(datei.Uebernommen());
    }
    EXPECT_EQ(Stand(dir.path), (std::map<std::string, std::string>{{"plan.qxs", "neu und ganz"}}));

    // A link stays a link; the file it leads to gets the new bytes.
    const fs::path echt = dir.path / "echt.csv";
    std::ofstream(echt) << "alt";
    fs::create_symlink(echt, dir.path / "verweis.csv");
    {
        platform::CDateiDaneben datei((dir.path / "verweis.csv").string());
        ASSERT_TRUE(datei.SchreibeGanz("neu"));
        ASSERT_TRUE(datei.Uebernehmen());
    }
    EXPECT_TRUE(fs::is_symlink(dir.path / "verweis.csv"));
    EXPECT_EQ(Inhalt(echt), "neu");
}

TEST(DateiDaneben, AWriteGivenUpOrLeftUnfinishedLeavesTheOldFileAndNothingBeside)
{
    TempDir dir;
    const fs::path ziel = dir.path / "plan.csv";
    std::ofstream(ziel) << "alt";
    const auto vorher = Stand(dir.path);
    {
        platform::CDateiDaneben datei(ziel.string());
        ASSERT_TRUE(datei.SchreibeGanz("halb"));
        datei.Verwerfen(ENOSPC);
        EXPECT_FALSE(datei.Uebernehmen());
        EXPECT_EQ(datei.FehlerNr(), ENOSPC);
        EXPECT_EQ(datei.Grund(), CString("Der Datentr\xe4ger ist voll."));
    }
    EXPECT_EQ(Stand(dir.path), vorher);
    {
        // A writer that stops without a word (an exception on its way out).
        platform::CDateiDaneben datei(ziel.string());
        std::ofstream(datei.Neu()) << "halb";
    }
    EXPECT_EQ(Stand(dir.path), vorher);
    // What an earlier run of the same process id left beside the target goes too.
    std::ofstream(ziel.string() + ".~" + std::to_string(::getpid())) << "liegen geblieben";
    {
        platform::CDateiDaneben datei(ziel.string());
        EXPECT_FALSE(fs::exists(datei.Neu()));
    }
    EXPECT_EQ(Stand(dir.path), vorher);
}

// The conditions the file system sets, each with the reason the user reads: the old file
// stays and nothing is left beside it.
TEST(DateiDaneben, ATargetThatCannotBeReplacedStaysAndTheReasonIsNamed)
{
    struct Fall {
        const char* name;
        std::function<void(const fs::path& ziel)> machen;
        bool unveraenderlich;
        rlim_t grenze;    // the disk holds that much of a file (0: no limit)
        int fehlerNr;
        const char* grund;
    };
    const auto alt = [](const fs::path& ziel) { std::ofstream(ziel) << "alt"; };
    const Fall faelle[] = {
        {"a folder in the file's place",
         [](const fs::path& ziel) {
             fs::create_directories(ziel);
             std::ofstream(ziel / "darin") << "bleibt";
         },
         false, 0, EISDIR, "An der Stelle der Datei steht ein Ordner."},
        {"a file nothing may change", alt, true, 0, EPERM, "Zugriff auf die Datei verweigert."},
        {"a full disk", alt, false, 100, EFBIG, "Der Datentr\xe4ger ist voll."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.unveraenderlich && !testhilfe::UnveraenderlichMoeglich()) continue;
        TempDir dir;
        const fs::path ziel = dir.path / "plan.qxd";
        f.machen(ziel);
        std::unique_ptr<testhilfe::Unveraenderlich> sperre;
        if (f.unveraenderlich) sperre = std::make_unique<testhilfe::Unveraenderlich>(ziel);
        const auto vorher = Stand(dir.path);
        {
            platform::CDateiDaneben datei(ziel.string());
            {
                std::unique_ptr<testhilfe::Dateigrenze> grenze;
                if (f.grenze) grenze = std::make_unique<testhilfe::Dateigrenze>(f.grenze);
                // Whole, but for a disk that fills up before.
                EXPECT_EQ(datei.SchreibeGanz(std::string(1000, 'x')), f.grenze == 0);
            }
            EXPECT_FALSE(datei.Uebernehmen());
            EXPECT_EQ(datei.FehlerNr(), f.fehlerNr);
            EXPECT_EQ(datei.Grund(), CString(f.grund));
        }
        sperre.reset();
        EXPECT_EQ(Stand(dir.path), vorher);
    }
}

TEST(DateiDaneben, ADeviceIsWrittenInPlaceAndNeverReplaced)
{
    if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null on this system";
    platform::CDateiDaneben datei("/dev/null");
    EXPECT_EQ(datei.Neu(), "/dev/null");
    ASSERT_TRUE(datei.SchreibeGanz("weg"));
    ASSERT_TRUE(datei.Uebernehmen());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(DateiDaneben, TheFileErrorNamesTheSystemsReason)
{
    const CFileException ordner(CFileException::accessDenied, EISDIR, CString("/x/plan.qxd"));
    EXPECT_EQ(ordner.GetErrorMessage(), CString("An der Stelle der Datei steht ein Ordner.\nDatei: /x/plan.qxd"));
    const CFileException voll(CFileException::diskFull, EFBIG, CString("/x/plan.qxd"));
    EXPECT_EQ(voll.GetErrorMessage(), CString("Der Datentr\xe4ger ist voll.\nDatei: /x/plan.qxd"));
    // Without the system's word, the cause's text.
    EXPECT_EQ(CFileException(CFileException::endOfFile).GetErrorMessage(), CString("Unerwartetes Dateiende."));
}

// A folder's set (two tables replaced, one new, one old file going with them) under a failure
// at each of its calls in turn, and with every call failing from one on: the old files stay or
// come back, and one that cannot come back is kept and named, never deleted.
TEST(DateiDaneben, AFolderSetTakesItsPlacesTogetherAndNoOldFileIsLost)
{
    TempDir dir;
    const fs::path ordner = dir.path / "tabellen";
    const fs::path entwurf = dir.path / "entwurf";
    auto vorbereiten = [&] {
        fs::remove_all(ordner);
        fs::remove_all(entwurf);
        fs::create_directories(ordner);
        fs::create_directories(entwurf);
        for (const char* n : {"A.dbf", "B.dbf", "C.cpg", "fremd.txt"})
            std::ofstream(ordner / n) << "alt " << n;
        for (const char* n : {"A.dbf", "B.dbf", "D.dbf"})
            std::ofstream(entwurf / n) << "neu " << n;
    };
    auto uebernimm = [&]() -> std::optional<std::string> {
        const platform::SUebernahme u = platform::UebernimmOrdner(ordner.string(), entwurf.string(), {"C.cpg"});
        if (u.ok)
            return std::nullopt;
        return u.datei + "\n" + platform::DateiFehlerGrund(u.fehlerNr).str() + "\n" + u.Verbleib().str();
    };
    const testhilfe::SatzBilanz b = testhilfe::PruefeSatz(ordner, vorbereiten, uebernimm, {"A.dbf", "B.dbf", "C.cpg", "D.dbf"});
    EXPECT_GT(b.gemeldet, 0);
    std::cout << b.aufrufe << " calls; of the failures made at them " << b.gemeldet << " reported, " << b.ganz
              << " left the whole new set\n";
    vorbereiten();
    ASSERT_FALSE(uebernimm());
    EXPECT_EQ(Stand(ordner), (std::map<std::string, std::string>{
                                 {"A.dbf", "neu A.dbf"}, {"B.dbf", "neu B.dbf"}, {"D.dbf", "neu D.dbf"}, {"fremd.txt", "alt fremd.txt"}}));
}

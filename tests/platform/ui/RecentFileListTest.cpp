// The recent-file list names each file once, however it was opened.
#include "platform/ui/WinApp.h"

#include "platform/Profile.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder with a model, a second model, a subfolder and a link to the model, made the
// current directory as a program started from the desktop has it; the profile in it too.
class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(ordner.path / "sub");
        dir = fs::canonical(ordner.path);
        for (const char* name : {"model.qxd", "zweites.qxd"}) std::ofstream(dir / name) << "x";
        fs::create_symlink(dir / "model.qxd", dir / "verweis.qxd");
        vorher = fs::current_path();
        fs::current_path(dir / "sub");
        profilVorher = platform::AppProfile().Path();
        platform::SetProfilePath(dir / "profil.ini");
    }
    void TearDown() override
    {
        platform::SetProfilePath(profilVorher);
        fs::current_path(vorher);
    }
    std::string voll(const char* name) const { return (dir / name).string(); }
    static std::vector<std::string> Namen(const CRecentFileList& liste)
    {
        std::vector<std::string> r;
        for (int i = 0; i < liste.GetCount(); ++i) r.emplace_back(liste[i].c_str());
        return r;
    }

    testhilfe::TempDir ordner;
    fs::path dir;
    fs::path vorher;
    fs::path profilVorher;
};

} // namespace

TEST_F(RecentFiles, OneFileOpenedByAnyOfItsNamesIsListedOnceByItsFullPath)
{
    const std::string model = voll("model.qxd");
    const std::string namen[] = {
        "../model.qxd",                    // relative, as the desktop hands it over
        model,                             // absolute
        (dir / "sub/../model.qxd").string(), // with ".."
        (dir / "./model.qxd").string(),    // with "."
        voll("verweis.qxd"),               // through a link
        "./../sub/../model.qxd",
    };
    CRecentFileList liste(4);
    for (const std::string& name : namen) {
        liste.Add(name.c_str());
        EXPECT_EQ(Namen(liste), std::vector<std::string>{model}) << name;
    }
    // Another file comes on top; the first, opened again by a relative name, goes back up.
    liste.Add("../zweites.qxd");
    EXPECT_EQ(Namen(liste), (std::vector<std::string>{voll("zweites.qxd"), model}));
    liste.Add("../model.qxd");
    EXPECT_EQ(Namen(liste), (std::vector<std::string>{model, voll("zweites.qxd")}));
    // A name not on disk (yet) is made absolute all the same.
    liste.Add("../neu/../neu.qxd");
    EXPECT_EQ(Namen(liste)[0], voll("neu.qxd"));
}

TEST_F(RecentFiles, AnOldListWithOneFileTwiceKeepsItOnceInItsNewestPlace)
{
    platform::CProfile& profil = platform::AppProfile();
    profil.WriteProfileString("Recent File List", "File1", "../model.qxd");
    profil.WriteProfileString("Recent File List", "File2", voll("zweites.qxd").c_str());
    profil.WriteProfileString("Recent File List", "File3", voll("model.qxd").c_str());
    profil.WriteProfileString("Recent File List", "File4", (dir / "sub/../zweites.qxd").string().c_str());

    CRecentFileList liste(4);
    liste.ReadList();
    const std::vector<std::string> erwartet{voll("model.qxd"), voll("zweites.qxd")};
    EXPECT_EQ(Namen(liste), erwartet);

    // Written back, the list holds each file once; the entries behind it are gone.
    liste.WriteList();
    EXPECT_EQ(std::string(profil.GetProfileString("Recent File List", "File1", "").c_str()), erwartet[0]);
    EXPECT_EQ(std::string(profil.GetProfileString("Recent File List", "File2", "").c_str()), erwartet[1]);
    EXPECT_TRUE(profil.GetProfileString("Recent File List", "File3", "").IsEmpty());
    EXPECT_TRUE(profil.GetProfileString("Recent File List", "File4", "").IsEmpty());
}

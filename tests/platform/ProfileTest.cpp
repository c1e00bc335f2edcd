#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::CProfile;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-profile-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "RNQ" / "Kalvena.ini";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string fileText() const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir, file;
};

TEST_F(ProfileTest, ValuesSurviveAReload)
{
    const unsigned char blob[] = {0x00, 0xFF, 0x10, 0x7F, 0x80};
    {
        CProfile p(file);
        EXPECT_TRUE(p.WriteProfileString("Company", "Name", "M\xFCller & S\xF6hne = GmbH"));
        EXPECT_TRUE(p.WriteProfileString("Company", "Empty", ""));
        EXPECT_TRUE(p.WriteProfileInt("General", "ShowPlanningTips", 0));
        EXPECT_TRUE(p.WriteProfileInt("General", "Negative", -12345));
        EXPECT_TRUE(p.WriteProfileBinary("Settings", "Placement", blob, sizeof blob));
        EXPECT_TRUE(p.WriteProfileString("Odd", "=key;[x]", " lead\\ing\r\nline\ttwo \x81 "));
    }
    CProfile q(file);
    EXPECT_EQ(q.GetProfileString("Company", "Name"), "M\xFCller & S\xF6hne = GmbH");
    EXPECT_EQ(q.GetProfileString("Company", "Empty", "default"), "");
    EXPECT_EQ(q.GetProfileInt("General", "ShowPlanningTips", 1), 0);
    EXPECT_EQ(q.GetProfileInt("General", "Negative", 0), -12345);
    std::vector<unsigned char> back;
    ASSERT_TRUE(q.GetProfileBinary("Settings", "Placement", back));
    EXPECT_EQ(back, std::vector<unsigned char>(blob, blob + sizeof blob));
    EXPECT_EQ(q.GetProfileString("Odd", "=key;[x]"), " lead\\ing\r\nline\ttwo \x81 ");

    // The file is UTF-8 text with CR LF line ends and no temporary file is left behind.
    std::string text = fileText();
    EXPECT_NE(text.find("Name=M\xC3\xBCller & S\xC3\xB6hne = GmbH\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Placement=00FF107F80\r\n"), std::string::npos) << text;
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, SectionsAndKeysIgnoreCase)
{
    CProfile p(file);
    p.WriteProfileString("Company", "Name", "first");
    p.WriteProfileString("COMPANY", "name", "second");
    EXPECT_EQ(p.GetProfileString("company", "NAME"), "second");
    EXPECT_EQ(p.GetProfileString("Comp\xC4ny", "Name", "none"), "none");
    p.WriteProfileString("Stra\xDF" "e", "\xC4nderung", "x");
    EXPECT_EQ(p.GetProfileString("STRA\xDF" "E", "\xE4NDERUNG"), "x");

    CProfile q(file);
    EXPECT_EQ(q.GetProfileString("COMPANY", "NaMe"), "second");
    // One entry, spelt as first written.
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text.find("[COMPANY]"), std::string::npos);
    EXPECT_EQ(text.find("name="), std::string::npos);
}

TEST_F(ProfileTest, MissingOrMalformedValuesGiveTheDefault)
{
    CProfile p(file);
    EXPECT_EQ(p.GetProfileString("None", "None", "dflt"), "dflt");
    EXPECT_EQ(p.GetProfileString("None", "None"), "");
    EXPECT_EQ(p.GetProfileInt("None", "None", 42), 42);
    p.WriteProfileString("S", "NotInt", "12abc");
    p.WriteProfileString("S", "Big", "99999999999");
    p.WriteProfileString("S", "Dword", "4294967295");
    p.WriteProfileString("S", "OddHex", "ABC");
    p.WriteProfileString("S", "NotHex", "GG");
    EXPECT_EQ(p.GetProfileInt("S", "NotInt", 7), 7);
    EXPECT_EQ(p.GetProfileInt("S", "Big", 7), 7);
    EXPECT_EQ(p.GetProfileInt("S", "Dword", 7), -1);
    std::vector<unsigned char> data{1, 2};
    EXPECT_FALSE(p.GetProfileBinary("S", "OddHex", data));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(p.GetProfileBinary("S", "NotHex", data));
    EXPECT_FALSE(p.GetProfileBinary("S", "Missing", data));
}

TEST_F(ProfileTest, NullValueRemovesEntryAndNullEntryRemovesSection)
{
    CProfile p(file);
    p.WriteProfileString("A", "x", "1");
    p.WriteProfileString("A", "y", "2");
    p.WriteProfileString("B", "z", "3");
    p.WriteProfileString("a", "X", nullptr);
    p.WriteProfileString("b", nullptr, nullptr);
    CProfile q(file);
    EXPECT_EQ(q.GetProfileString("A", "x", "gone"), "gone");
    EXPECT_EQ(q.GetProfileString("A", "y"), "2");
    EXPECT_EQ(q.GetProfileString("B", "z", "gone"), "gone");
}

TEST_F(ProfileTest, ForeignOrBrokenFileLoadsWhatItCan)
{
    fs::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        out << "garbage before any section\n[General\nno=section\n; comment\n[General]\n"
               "ShowPlanningTips=0\nline without separator\n\xFF\xFE invalid utf8\n"
               "Escape=bad\\x4\\q\\\n[Empty]\n";
    }
    CProfile p(file);
    EXPECT_EQ(p.GetProfileInt("General", "ShowPlanningTips", 1), 0);
    EXPECT_EQ(p.GetProfileString("General", "Escape"), "bad\\x4\\q\\");
    EXPECT_EQ(p.GetProfileString("General", "no", "x"), "x");
}

TEST_F(ProfileTest, DefaultPathUnderTheConfigurationFolder)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_EQ(CProfile::DefaultPath("RNQ", "Kalvena"), dir / "RNQ" / "Kalvena.ini");
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(CProfile::DefaultPath("RNQ", "Kalvena"), fs::path(home) / ".config" / "RNQ" / "Kalvena.ini");
    }
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(ProfileTest, AppProfileFollowsTheChosenPath)
{
    platform::SetProfilePath(file);
    EXPECT_TRUE(platform::AppProfile().WriteProfileString("General", "Key", "v"));
    EXPECT_EQ(CProfile(file).GetProfileString("General", "Key"), "v");
    platform::SetProfilePath({});
    EXPECT_NE(platform::AppProfile().Path(), file);
}

TEST_F(ProfileTest, FailedWriteKeepsTheOldFile)
{
    CProfile p(file);
    ASSERT_TRUE(p.WriteProfileString("A", "x", "old"));
    // A directory where the file beside the profile would go makes the write fail.
    fs::path blocker = file;
    blocker += ".~" + std::to_string(getpid());
    fs::create_directories(blocker / "sub");
    EXPECT_FALSE(p.WriteProfileString("A", "x", "new"));
    EXPECT_EQ(CProfile(file).GetProfileString("A", "x"), "old");
}

TEST_F(ProfileTest, TheSameValueAgainLeavesTheFileAloneUnlessItsWriteFailed)
{
    // Every write replaces the file by a new one: a new inode tells a write happened.
    auto inode = [this] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    CProfile p(file);
    ASSERT_TRUE(p.WriteProfileInt("General", "ShowPlanningTips", 1));
    const ino_t erst = inode();
    ASSERT_NE(erst, ino_t(0));
    EXPECT_TRUE(p.WriteProfileInt("general", "SHOWPLANNINGTIPS", 1));
    EXPECT_EQ(inode(), erst);
    EXPECT_TRUE(p.WriteProfileInt("General", "ShowPlanningTips", 0));
    EXPECT_NE(inode(), erst);
    EXPECT_EQ(CProfile(file).GetProfileInt("General", "ShowPlanningTips", 1), 0);

    // A value that did not reach the file is written again, though memory holds it.
    fs::path blocker = file;
    blocker += ".~" + std::to_string(getpid());
    fs::create_directories(blocker / "sub");
    EXPECT_FALSE(p.WriteProfileString("General", "Ort", "Musterstadt"));
    EXPECT_FALSE(p.WriteProfileString("General", "Ort", "Musterstadt"));
    fs::remove_all(blocker);
    EXPECT_TRUE(p.WriteProfileString("General", "Ort", "Musterstadt"));
    EXPECT_EQ(CProfile(file).GetProfileString("General", "Ort"), "Musterstadt");
}

} // namespace

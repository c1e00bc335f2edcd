// One QApplication for the whole test program, offscreen unless the caller chose a platform.
// Each test keeps the program's profile in a folder of its own.
#include "framework/FortschrittDialog.h"
#include "platform/Profile.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
        // A long step's progress dialog comes up once the step has run a while, which depends
        // on the machine: only the tests that look for it bring it up.
        CFortschrittDialog::SetzeVerzoegerung(std::numeric_limits<int>::max());
    }
    void TearDown() override { app_.reset(); }

private:
    char name_[13] = "pelvar_tests";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// The recent files, the window placement, the planning tips and "tab.ini" a test leaves in the
// profile would reach the next test: every test starts with an empty profile, as it does when
// it runs alone.
class EigenesProfilJeTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ordner_ = std::filesystem::temp_directory_path() /
                  ("pelvar-profil-" + std::to_string(getpid()) + "-" + std::to_string(++nummer_));
        std::filesystem::remove_all(ordner_);
        std::filesystem::create_directories(ordner_);
        platform::SetProfilePath(ordner_ / "Kalvena.ini");
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        platform::SetProfilePath({});
        std::error_code ec;
        std::filesystem::remove_all(ordner_, ec);
    }
    std::filesystem::path ordner_;
    int nummer_ = 0;
};

[[maybe_unused]] const bool eigenesProfil = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EigenesProfilJeTest);
    return true;
}();

} // namespace

// Shared main of the test programs: the process runs in the C locale as the program does,
// and settings and files go to a temporary folder of this run.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

std::string ordner;

// Whatever a test of this process left in the temporary folder goes: every name there holds
// the process id. Run again at exit, after the function-local statics made during the tests
// are gone, since one of them may write its settings when destroyed.
void Aufraeumen()
{
    const std::string pid = std::to_string(getpid());
    std::error_code ec;
    std::vector<std::filesystem::path> reste;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = e.path().filename().string();
        const bool unser = name.rfind("kalvena-", 0) == 0 || name.rfind("pelvar-", 0) == 0;
        const std::size_t p = name.find("-" + pid);
        const std::size_t hinten = p + 1 + pid.size();
        if (unser && p != std::string::npos && (hinten == name.size() || name[hinten] == '-' || name[hinten] == '.'))
            reste.push_back(e.path());
    }
    for (const auto& r : reste)
        std::filesystem::remove_all(r, ec);
    std::filesystem::remove_all(ordner, ec);
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    ordner = (std::filesystem::temp_directory_path() / ("kalvena-test-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(ordner);
    setenv("XDG_CONFIG_HOME", ordner.c_str(), 1);
    std::atexit(Aufraeumen);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    Aufraeumen();
    return rc;
}

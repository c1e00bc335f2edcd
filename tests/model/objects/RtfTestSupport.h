#pragma once
// Shared by the RTF report tests: a temporary folder per test and readers of what was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace rtftest {

inline std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Braces of the RTF groups balance and never close more than was opened; escaped braces
// and backslashes do not count.
inline ::testing::AssertionResult GroupsBalanced(const std::string& rtf)
{
    int tiefe = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        char c = rtf[i];
        if (c == '\\') {
            ++i; // the next character is escaped or starts a control word
            continue;
        }
        if (c == '{') ++tiefe;
        if (c == '}' && --tiefe < 0) return ::testing::AssertionFailure() << "group closed too early at " << i;
    }
    if (tiefe != 0) return ::testing::AssertionFailure() << tiefe << " groups left open";
    return ::testing::AssertionSuccess();
}

inline int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-rtf-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

} // namespace rtftest

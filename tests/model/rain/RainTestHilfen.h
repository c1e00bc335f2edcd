#pragma once
// Shared set-up of the rain gauge, climate and series tests: a temporary folder with
// copies of the rain-file fixtures, a model with a clock, and scripted message boxes.
#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace rain_test {

// The text of the CFehler raised, empty when none.
inline std::string Meldung(const std::function<void()>& f)
{
    try {
        f();
    } catch (CFehler& e) {
        return e.getText().c_str();
    }
    return {};
}

inline std::string Text(UINT id, const char* p1 = nullptr)
{
    CString t = UxString(id);
    if (p1)
        t.Replace("%1", p1);
    return t.c_str();
}

inline std::string Lies(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Schreibe(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class RainFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-rain-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KALVENA_FIXTURES) / "rain"))
            std::filesystem::copy_file(e.path(), dir / e.path().filename());
        platform::SetDecimalChar(',');
        model.iZeitschrittMin = 5;
    }
    void TearDown() override
    {
        platform::SetDecimalChar('.');
        std::filesystem::remove_all(dir);
        EXPECT_TRUE(ui.Failures().empty());
    }
    std::string Datei(const char* name) const { return (dir / name).string(); }
    void Tag(int t, int m, int j)
    {
        model.datAktuell = UxDate(t, m, j);
        model.zeitAktuell = UxTime(0, 0, 0, 0);
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    std::filesystem::path dir;
};

} // namespace rain_test

/*
 * Gives each rain test its own surroundings: RainFixture builds a folder, a model and faked
 * message boxes before the test and puts the global settings back afterwards. Dfs0Speicher
 * replaces the time-series component with memory; a test fills or inspects it and installs it
 * itself, and the fixture's TearDown removes it again.
 */
#pragma once
// Shared set-up of the rain gauge, climate and series tests: a temporary folder with
// copies of the rain-file fixtures, a model with a clock, and scripted message boxes.
#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "platform/Dfs0.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace rain_test {

// The text of the CFehler raised, empty when none.
inline std::string Meldung(const std::function<void()>& f)
{
    try {
        f();
    } catch (CFehler& e) {
        // Only CFehler is caught; any other exception passes through and fails the test.
        return e.getText().c_str();
    }
    return {};
}

// Builds the expected message from the string table, so tests do not repeat its wording. Without
// p1 the %1 stays in the text.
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

// Replaces an existing file; binary mode keeps the line ends a test writes. The stream closes on
// return, so the file can be read at once.
inline void Schreibe(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The time-series component for the tests: one series in memory, read by the gauge and kept by
// what a hydrograph file writes into it. Every object the component makes shares it.
struct Dfs0Speicher {
    // Reading: one value per step from start, steps apart (both OLE days).
    double start = 0.0;
    double schritt = 0.0;
    std::string einheit;
    std::vector<float> werte;
    // Set to false, it makes Oeffnen fail, whatever the path.
    bool gueltig = true;
    // Writing.
    std::vector<std::pair<std::string, std::string>> items;
    // One entry per step, in parallel with schrittWerte.
    std::vector<double> zeiten;
    std::vector<std::vector<float>> schrittWerte;
    std::vector<std::string> gespeichert;

    // The factory holds its own reference to the store, so the store lives until another factory
    // is set.
    static void Installiere(const std::shared_ptr<Dfs0Speicher>& s)
    {
        class Reihe : public platform::Dfs0Reihe {
        public:
            explicit Reihe(std::shared_ptr<Dfs0Speicher> s) : s_(std::move(s)) {}
            bool Oeffnen(const std::string&) override { return s_->gueltig; }
            int AnzahlSchritte() const override { return static_cast<int>(s_->werte.size()); }
            // Steps count from 1: with start 100 and schritt 0.5, step 3 is at 101.
            double Zeitpunkt(int k) const override { return s_->start + (k - 1) * s_->schritt; }
            std::string Einheit(int) const override { return s_->einheit; }
            float Wert(int, int k) const override { return s_->werte[static_cast<std::size_t>(k - 1)]; }
            void DefiniereItem(const std::string& name, const std::string& einheit) override
            {
                s_->items.emplace_back(name, einheit);
            }
            void NeuerSchritt(double zeitpunkt) override
            {
                s_->zeiten.push_back(zeitpunkt);
                // The row gets as many zeros as there are items now, so all items must be defined
                // before the first step.
                s_->schrittWerte.emplace_back(s_->items.size(), 0.0f);
            }
            void SetzeWert(int item, float wert) override
            {
                // Items count from 1; a value before the first step or for an unknown item is
                // dropped.
                if (!s_->schrittWerte.empty() && item >= 1 && static_cast<std::size_t>(item) <= s_->items.size())
                    s_->schrittWerte.back()[static_cast<std::size_t>(item - 1)] = wert;
            }
            bool Speichern(const std::string& pfad) override
            {
                // Records only the path; no file is written.
                s_->gespeichert.push_back(pfad);
                return true;
            }

        private:
            std::shared_ptr<Dfs0Speicher> s_;
        };
        platform::SetzeDfs0Komponente([s] { return std::unique_ptr<platform::Dfs0Reihe>(new Reihe(s)); });
    }
};

class RainFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-rain-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Removes what an aborted run with the same name may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KALVENA_FIXTURES) / "rain"))
            std::filesystem::copy_file(e.path(), dir / e.path().filename());
        // The decimal character is global, hence the reset in TearDown.
        platform::SetDecimalChar(',');
        model.iZeitschrittMin = 5;
    }
    void TearDown() override
    {
        platform::SetDecimalChar('.');
        platform::SetzeDfs0Komponente({});
        std::filesystem::remove_all(dir);
        // Fails the test if the scripted message boxes recorded a failure.
        EXPECT_TRUE(ui.Failures().empty());
    }
    std::string Datei(const char* name) const { return (dir / name).string(); }
    // Sets the model clock to midnight of day t, month m, year j.
    void Tag(int t, int m, int j)
    {
        model.datAktuell = UxDate(t, m, j);
        model.zeitAktuell = UxTime(0, 0, 0, 0);
    }

    // The order matters: scoped refers to ui and must be destroyed before it, and the model goes
    // before both.
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    std::filesystem::path dir;
};

} // namespace rain_test

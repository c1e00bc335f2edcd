/*
 * Balances pull flows, names and the sort criterion from their owner through virtual getters, so a
 * test steers them by changing plain fields of Abfluss, Becken or Rue between calls. Time moves
 * only when a test calls Uhr() or Schritt(). SetUp() installs Zeitraum::Lesen as the reader of the
 * simulation period and puts the shared state into a known condition; TearDown() takes the reader
 * out again and restores the global file version.
 */
#pragma once
// Shared by the balance tests: a model whose clock a test sets, stand-in owners, the
// simulation period the statistics read, and a temporary folder.
#include "../objects/ModellGlobale.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/results/AbflussBilanz.h"
#include "model/results/BeckenBilanz.h"
#include "model/results/RueBilanz.h"
#include "platform/FakeUiServices.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace resultstest {

// The simulation period the statistics see; `bekannt` false stands for a model without
// general settings.
struct Zeitraum {
    // Static because the reader is installed as a plain function without an object. Values set by
    // one test would reach the next, so SetUp() resets all three.
    static inline bool bekannt = true;
    static inline UxDate beginn{1, 1, 2000};
    static inline UxDate ende{31, 12, 2000};
    static bool Lesen(CTarveloObjekt*, UxDate& b, UxDate& e)
    {
        // On false, b and e stay untouched, so the caller must not use them.
        if (!bekannt) return false;
        b = beginn;
        e = ende;
        return true;
    }
};

struct Abfluss : CBilanzEigner {
    UxString getBilanzName() override { return name; }
    UxString getBilanzTypName() override { return typ; }
    double getBilanzQzu() override { return qzu; }
    double getBilanzQab() override { return qab; }
    int getBilanzSortKrit() override { return sortKrit; }
    UxString name = "G1";
    UxString typ = "GEBIET";
    double qzu = 0.0, qab = 0.0;
    int sortKrit = 1;
};

// Also receives results: the balance hands its statistics back through setBilanzStatistik().
struct Becken : CBeckenBilanzEigner {
    UxString getBilanzName() override { return name; }
    UxString getBilanzTypName() override { return "MULDE"; }
    double getBilanzQzu() override { return qzu; }
    double getBilanzQab() override { return qab; }
    int getBilanzSortKrit() override { return sortKrit; }
    double getBilanzUStauVol() override { return uStauVol; }
    double getBilanzNBem() override { return nBem; }
    void setBilanzStatistik(const SBeckenStatistik& s) override
    {
        // Keeps the last statistics delivered; the counter shows whether and how often they came.
        statistik = s;
        ++gesetzt;
    }
    UxString name = "M1";
    double qzu = 0.0, qab = 0.0;
    double uStauVol = 0.0, nBem = 0.2;
    int sortKrit = 0;
    SBeckenStatistik statistik;
    int gesetzt = 0;
};

struct Rue : CRueBilanzEigner {
    UxString getBilanzName() override { return "RUE1"; }
    UxString getBilanzTypName() override { return "RUE"; }
    double getBilanzQzu() override { return qzu; }
    double getBilanzQab() override { return qab; }
    int getBilanzSortKrit() override { return sortKrit; }
    double getBilanzQueb() override { return queb; }
    double qzu = 0.0, qab = 0.0, queb = 0.0;
    int sortKrit = 2;
};

// The test's name as one folder name: a parameterised test's name holds a '/'.
inline std::string Ordnername()
{
    // Valid only while a test is running, since there is no current test info otherwise. "Name/0"
    // becomes "Name-0", which keeps the folder a single level.
    std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(n.begin(), n.end(), '/', '-');
    return n;
}

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Archive tests change this global, so it is saved before the test body runs.
        version = fVersionsNummerDatei_g;
        CBilanz::SetSimZeitraumLeser(&Zeitraum::Lesen);
        Zeitraum::bekannt = true;
        Zeitraum::beginn = UxDate(1, 1, 2000);
        Zeitraum::ende = UxDate(31, 12, 2000);
        model.iZeitschrittMin = 5;
        Uhr(1, 6, 2000, 0, 0);
        ResultsInitTabellen();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-results-" + std::to_string(getpid()) + "-" +
               Ordnername());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        fVersionsNummerDatei_g = version;
        CBilanz::SetSimZeitraumLeser(nullptr);
        // With an error code, remove_all does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void Uhr(int tag, int monat, int jahr, int stunde, int minute)
    {
        model.datAktuell.set(tag, monat, jahr);
        model.zeitAktuell.set(stunde, minute, 0, 0);
    }
    // The clock one step on.
    void Schritt()
    {
        // Counts in seconds of the day. From 23:55, 86100 + 300 = 86400 becomes 00:00 of the next
        // day. Only one day is carried, so a step must not exceed 24 hours.
        long s = model.zeitAktuell.hour() * 3600L + model.zeitAktuell.minute() * 60L + model.iZeitschrittMin * 60L;
        if (s >= 86400) {
            s -= 86400;
            model.datAktuell = model.datAktuell + 1;
        }
        model.zeitAktuell.set(static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), 0, 0);
    }

    std::string Datei(const char* name) const { return (dir / name).string(); }
    static std::string Lies(const std::string& pfad)
    {
        // Binary mode keeps the "\r\n" that the CSV tests compare. A file that cannot be opened
        // yields an empty string.
        std::ifstream in(pfad, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Members are built in this order and destroyed in reverse, so globale and ui exist before
    // model and outlive it.
    ModellGlobale globale;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
    double version = 0.0;
    std::filesystem::path dir;
};

} // namespace resultstest

/*
 * Provides the surroundings in which one tank can be stepped by hand. The fixture sets host and
 * step length before a test builds its tank, and the test hangs receivers on the outlets. The
 * tank's step then pushes flows and loads into their overridden setters, where they add up until
 * Schritt clears them, so a test that checks single steps calls it in between. The step of 300 s
 * appears in the fixture, in the receiver and in the tank access class, and the three must agree.
 */
#pragma once
// A simulation-host model with a 5-minute step, receivers that record what a tank hands on,
// tanks whose step values a test sets, and files in a temporary folder.
#include "../objects/ModellGlobale.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fangbecken.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/rain/Kennlinie.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace speichertest {

// Splits the pairs into the separate x and y arrays the curve's constructor takes. The points must
// be given in the order of the curve, since nothing is sorted here. The caller gets a raw pointer
// from new and passes it on to a tank.
inline CKennlinie* Kurve(const char* name, int art, const std::vector<std::pair<double, double>>& p)
{
    std::vector<double> x, y;
    for (const auto& [a, b] : p) {
        x.push_back(a);
        y.push_back(b);
    }
    return new CKennlinie(UxString(name), art, static_cast<int>(p.size()), x.data(), y.data());
}

// Records the flows, parts and loads a tank hands on; loads and heat summed over dt.
class CEmpfaenger : public CAbfluss {
public:
    CEmpfaenger(CTarveloObjekt* m, const char* name) : CAbfluss(m, UxString(name)) {}
    void setQzu(const double& q) override
    {
        // Adds instead of replacing, so several hand-overs in one step count together. q_ is a
        // flow, sumQ a volume: 0.02 over 300 s adds 6 m³.
        q_ += q;
        sumQ += q * dt;
    }
    void setQzuTW(const double& q) override { tw += q; }
    void setQzuFMD(const double& q) override { fmd += q; }
    void setFracht(double* f, double w) override
    {
        // A null array skips the loads, but heat and the call still count. Otherwise f must have
        // at least the two entries of fracht.
        if (f)
            for (size_t i = 0; i < fracht.size(); ++i) {
                fracht[i] += f[i];
                sumFracht[i] += f[i] * dt;
            }
        waerme += w;
        ++frachtAufrufe;
    }
    // Clears the step values only; sumQ, sumFracht and the call counter run on over the whole
    // test.
    void Schritt()
    {
        q_ = tw = fmd = waerme = 0.0;
        for (double& f : fracht)
            f = 0.0;
    }
    double q() const { return q_; }
    double tw = 0.0, fmd = 0.0, waerme = 0.0, sumQ = 0.0, dt = 300.0;
    std::vector<double> fracht = std::vector<double>(2, 0.0), sumFracht = std::vector<double>(2, 0.0);
    int frachtAufrufe = 0;

private:
    double q_ = 0.0;
};

// A dry-weather element upstream with its peak sewage (kind 4) and mean extraneous water (1).
class CTestTW : public CAbfluss {
public:
    CTestTW(CTarveloObjekt* m, double qs, double qf) : CAbfluss(m, UxString("TW")), qs_(qs), qf_(qf)
    {
        iTyp = TYP_TROCKENWETTER;
    }
    double getQtwWert(int art) override { return art == 4 ? qs_ : art == 1 ? qf_ : 0.0; }

private:
    double qs_, qf_;
};

// Gives tests the step values of a tank.
template <class T>
class CZugriff : public T {
public:
    using T::T;
    // Writes the step values directly, so that Fracht can be tested with chosen numbers and no
    // flow step before it. The clarified flow is not among them and is set through Klaer.
    void Zustand(double v0, double v, double h, double qzu, double qab, double queb)
    {
        this->fVolumenAlt = v0;
        this->fVolumen = v;
        this->fWasserstand = h;
        this->fQzu = qzu;
        this->fQab = qab;
        this->fQueb = queb;
        // The flow that would empty the tank within the step: 30 m³ and an inflow of 0.1 give 0.2.
        this->fQLeer = v0 / 300.0 + qzu;
    }
    void KonzAlt(int i, double c) { this->pKonzAlt[static_cast<size_t>(i)] = c; }
    void Absetzen(CStoffAbsetz* s)
    {
        this->bAbsetzen = s ? 1 : 0;
        this->pStoffAbsetz = s;
    }
    void Klaer(double q) { this->fQklaer = q; }
    double AnteilKlaer() const { return this->fAnteilKlaer; }
    double BasisAbfluesse() const { return this->fBasisAbfluesse; }
};

class SpeicherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        iCallingProgramm_g = 2;
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
        // Process number and test name keep tests that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-speicher-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Fixed curves: 100 m³ per metre up to 3 m, a throttle and an overflow from 2 m.
    static void FesteKurven(CSpeicher& s, double qabMin = 0.02, double quebMin = 0.0)
    {
        s.bKLVolAuto = s.bKLQabAuto = s.bKLQuebAuto = 0;
        s.setKennlinieVolumen(Kurve("v", KL_VOLUMEN, {{0, 0}, {3, 300}}));
        s.setKennlinieQab(Kurve("a", KL_QABDROSSEL, {{0, qabMin}, {3, qabMin}}));
        s.setKennlinieQueb(Kurve("u", KL_QABUEBER, {{0, quebMin}, {2, quebMin}, {3, quebMin + 1.0}}));
        // Has to come last, because the storage function is made from the three curves set above.
        s.BerechneZFunktion();
    }

    std::filesystem::path Datei(const std::string& name, const std::string& inhalt)
    {
        std::filesystem::path p = dir / name;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned.
        std::ofstream(p, std::ios::binary) << inhalt;
        return p;
    }
    static std::string Lies(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> Zeilen(const std::string& text)
    {
        std::vector<std::string> z;
        std::string zeile;
        std::istringstream in(text);
        while (std::getline(in, zeile)) {
            // Files are read in binary mode, so getline leaves the carriage return of a CRLF line
            // in place.
            if (!zeile.empty() && zeile.back() == '\r')
                zeile.pop_back();
            z.push_back(zeile);
        }
        return z;
    }

    ModellGlobale globale;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
    std::filesystem::path dir;
};

} // namespace speichertest

#pragma once
// A model with a 5-minute step and host code 6, basins with fixed curves, and a basin type
// whose design answers a chosen dimension.
#include "../objects/ModellGlobale.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A facility whose design gives `fWert` for every dimension and counts its designs.
class CTestBecken : public CBecken {
public:
    CTestBecken(CTarveloObjekt* model, const char* name) : CBecken(model, UxString(name)) {}
    using CBecken::WertAnpassen;
    double WertAnpassen(int) override { return fWert; }
    void Vordimensionierung() override { ++iDesigns; }
    void SetzeSummen(double zu, double ab, double ueb)
    {
        fSumZulauf = zu;
        fSumAblauf = ab;
        fSumUeberlauf = ueb;
    }
    double fWert = 0.0;
    int iDesigns = 0;
};

// A cell's text without the blanks of its field width.
inline std::string Getrimmt(const UxString& s)
{
    UxString t = s;
    t.Trim();
    return t.c_str();
}

inline CKennlinie* Kurve(const char* name, int art, std::vector<std::pair<double, double>> p)
{
    std::vector<double> x, y;
    for (auto& [a, b] : p) {
        x.push_back(a);
        y.push_back(b);
    }
    return new CKennlinie(UxString(name), art, static_cast<int>(p.size()), x.data(), y.data());
}

// A trench 30 m long, 0.6 m wide and 0.5 m high without pipes, kf 5e-5 m/s, whose counted
// shaft of 2.0 m x 1.0 m (3.14 m³) holds more than the first 10 m of the body (3.0 m³).
inline void SchachtUeberZehnMeter(CRigoleBasis& r)
{
    r.setDurchmesser(0);
    r.fLaenge = 30.0;
    r.fBreite = 0.6;
    r.fTiefe = 0.5;
    r.fUeberlaufhoehe = 0.5;
    r.bSchaechteZaehlen = 1;
    r.iAnzahlSchaechte = 1;
    r.fSchachtDurchmesser = 2.0;
    r.fSchachtHoehe = 1.0;
    r.fKfWert = 5e-5;
}

// The design chart of a designed trench (behind a swale, less V0) with its number of points:
// every point above 0, none within the design's durations (up to Dmax) above the design,
// and the point at the governing duration the design before rounding. Gives the volumes.
inline std::vector<double> PruefeDiagramm(CRigoleBasis& r, double V0, double Dmax, int punkte)
{
    double d[80], v[80], i[80];
    const int n = V0 > 0.0 ? r.EStauVerh2(d, v, i, V0) : r.EStauVerh(d, v, i);
    EXPECT_EQ(n, punkte);
    int gefunden = 0;
    for (int k = 0; k < n && k < 80; ++k) {
        EXPECT_GT(v[k], 0.0) << d[k];
        if (d[k] <= Dmax) {
            EXPECT_LE(v[k], r.fVolumenBem + 1e-9) << d[k];
        }
        if (d[k] == r.fDauerMass) {
            EXPECT_NEAR(v[k], r.fVolumenBem, 0.01);
            ++gefunden;
        }
    }
    EXPECT_EQ(gefunden, 1);
    return std::vector<double>(v, v + std::clamp(n, 0, 80));
}

class BeckenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        stoffe = iAnzahlStoffe_g;
        iCallingProgramm_g = 6;
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-infiltration-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
        CBecken::iAnzStoffeDatei = -1;
        iAnzahlStoffe_g = stoffe;
        std::filesystem::remove_all(dir);
    }

    // Volume 100 m³ per metre, outflow 0.01 m³/s per metre, overflow from 1 m.
    static void FesteKurven(CBecken& b)
    {
        b.bKLVolAuto = b.bKLQabAuto = b.bKLQuebAuto = 0;
        b.setKennlinieVolumen(Kurve("v", KL_VOLUMEN, {{0, 0}, {2, 200}}));
        b.setKennlinieQab(Kurve("a", KL_QABDROSSEL, {{0, 0}, {2, 0.02}}));
        b.setKennlinieQueb(Kurve("u", KL_QABUEBER, {{0, 0}, {1, 0}, {2, 0.5}}));
        b.KennlinienAufbauen();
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
            if (!zeile.empty() && zeile.back() == '\r')
                zeile.pop_back();
            z.push_back(zeile);
        }
        return z;
    }
    static std::vector<std::string> Felder(const std::string& zeile)
    {
        std::vector<std::string> f;
        std::string feld;
        std::istringstream in(zeile);
        while (std::getline(in, feld, ';'))
            f.push_back(feld);
        return f;
    }

    int host = 6;
    double version = 0.0;
    int stoffe = 0;
    ModellGlobale globale;
    platform::ScopedFakeUi ui;
    CTarveloObjekt model;
    std::filesystem::path dir;
};

#pragma once
// Shared set-up of the treatment tests: a model with pollutants, a dry-weather set and a
// sink; a source element that feeds a set inflow and load; archives in memory.
#include "../objects/ModellGlobale.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/treatment/BelebungsBecken.h"
#include "model/treatment/KlaerBecken.h"
#include "platform/File.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Feeds a set flow and loads per step into its target, like an upstream element.
class CQuelle : public CAbfluss {
public:
    CQuelle(CTarveloObjekt* model, const char* name) : CAbfluss(model, UxString(name)) {}
    void Abfluss() override
    {
        fQab = q;
        fSumAblauf += q * Zeitschritt();
        if (pZiel) {
            pZiel->setQzu(q);
            std::vector<double> f(konz.size());
            for (size_t i = 0; i < konz.size(); ++i) {
                f[i] = konz[i] * q;
                summe.resize(konz.size());
                summe[i] += f[i] * Zeitschritt();
            }
            if (!f.empty())
                pZiel->setFracht(f.data(), 0.0);
        }
    }
    double q = 0.0;
    std::vector<double> konz; // kg/m³
    std::vector<double> summe;
};

// COD and nitrogen [kg] that the processes of an activated-sludge tank took out of the water in
// dt seconds at the rates of its last step: the COD that heterotrophs breathe less what
// nitrifiers fix; the nitrogen of the four nitrogen components built into biomass and
// denitrified less what decay releases.
struct RatenUmsatz {
    double csb = 0.0, n = 0.0;
    void Schritt(const CBelebungsBecken& b, double dt)
    {
        const double* r = b.fRate;
        const double YH = b.fYH, iXB = b.fiXB, f = b.fVolumen * dt / 86400.0 / 1000.0;
        csb += ((r[0] + r[1]) * (1.0 - YH) / YH - r[2]) * f;
        n += (iXB * (r[0] + r[1] + r[2]) + (1.0 - YH) / (2.86 * YH) * r[1] - (iXB - b.ffP * b.fiXP) * (r[3] + r[4])) * f;
    }
};

// The conversion that activated-sludge tanks report for their run [kg]: the COD their processes
// took as the oxygen and nitrate they used count it, the COD of the nitrate that growth took
// (counted there, but charged to no substrate), the nitrogen of the four nitrogen components
// that went into biomass or N2, and the N2 alone.
struct Umsatz {
    double csb = 0.0, csbNitrat = 0.0, n = 0.0, n2 = 0.0;
    Umsatz() = default;
    template <class Liste>
    explicit Umsatz(const Liste& becken)
    {
        for (const CBelebungsBecken* b : becken) {
            csb += b->UmsatzCSB();
            csbNitrat += b->CSBNitratWachstum();
            CZustandASM1 u = b->cSumUmsatz;
            n -= u.GetSummeNTotal();
            n2 += b->fSumN2;
        }
    }
    // What the water lost: COD, or the nitrogen of the four components.
    double Wasser(bool csb_) const { return csb_ ? csb - csbNitrat : n; }
};

// Nitrogen of a state with what biomass, decay products and inert matter bind (iXB, iXP).
inline double GesamtStickstoff(CZustandASM1 z, double iXB, double iXP)
{
    return z.GetSummeNTotal() + iXB * (z.XBH + z.XBA) + iXP * (z.XP + z.XI);
}

// COD or total nitrogen [kg] a basin holds.
inline double Inhalt(CKlaerBecken& b, bool csb)
{
    CZustandASM1* z = b.pZustandAlt();
    return b.fVolumen * (csb ? z->GetSummeCSBTotal() : z->GetSummeNTotal());
}

class TreatmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetDecimalChar('.');
        iCallingProgramm_g = 4;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-treatment-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A model of the given pollutants with a time step of 5 minutes and its sink.
    std::unique_ptr<CTarveloObjekt> Modell(std::vector<const char*> stoffe = {"CSB", "N", "P", "AFS"})
    {
        auto m = std::make_unique<CTarveloObjekt>();
        m->cDatei = UxFilename((dir / "modell.qxd").string().c_str());
        m->iZeitschrittMin = 5;
        m->iZeitschrittSek = 300;
        auto* g = new CStoffG(m.get(), UxString("Stoffparameter"));
        m->SetzeEinzelsatz(g);
        for (int i = 0; i < static_cast<int>(stoffe.size()); ++i)
            g->setNameKonz(i, stoffe[static_cast<size_t>(i)]);
        g->SetAnzahlStoffe(static_cast<int>(stoffe.size()));
        if (!m->pNirvana)
            new CNirvana(m.get());
        return m;
    }
    // A dry-weather set with the given concentrations [mg/l] and temperature.
    static CStoffTW* TW(CTarveloObjekt& m, std::vector<double> konz, double temp = 12.0)
    {
        auto* tw = new CStoffTW(&m, UxString("TW"), 0);
        for (size_t i = 0; i < konz.size(); ++i)
            tw->setKonz(static_cast<int>(i), konz[i]);
        tw->fTemp = temp;
        return tw;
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
        std::stringstream s(text);
        std::string zeile;
        while (std::getline(s, zeile)) {
            if (!zeile.empty() && zeile.back() == '\r')
                zeile.pop_back();
            z.push_back(zeile);
        }
        return z;
    }
    template <class T>
    static std::vector<BYTE> Archiviere(T& objekt, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            objekt.Serialize(ar);
            ar.Close();
        }
        return datei.Detach();
    }
    template <class T>
    static void LiesArchiv(T& objekt, const std::vector<BYTE>& bytes, double v)
    {
        fVersionsNummerDatei_g = v;
        CMemFile datei(bytes);
        CArchive ar(&datei, CArchive::load);
        objekt.Serialize(ar);
        EXPECT_EQ(datei.GetPosition(), bytes.size()) << "the record is read whole at version " << v;
    }

    ModellGlobale globale;
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    std::filesystem::path dir;
};

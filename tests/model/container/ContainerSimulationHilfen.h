#pragma once
// Shared set-up of the long-time simulation tests: a simulation host, a model in a
// temporary folder with an MD rain gauge, and probes that note what the run does.
#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace sim_test {

inline std::string Lies(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Hhmm(const UxTime& t)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d%02d", t.hour(), t.minute());
    return b;
}

inline std::string Tag(const UxDate& d)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", d.day(), d.month(), d.year());
    return b;
}

// An MD rain file of gauge ABCD for 1971 in five-minute steps: a storm of two hours, 1.5 mm
// every five minutes, on the 5th and the 20th of every month.
inline void SchreibeStarkregen(const std::filesystem::path& p)
{
    std::ofstream f(p, std::ios::binary);
    f << "ABCD  0 0   0 1 0 0 Teststation                    3500000  5700000 GK3  120.50\r\n"
         "ABCD  0 0   0 2 0 0     5   -2 1 11971 0 0 031121971 0 0 0    2N    MM/IB      \r\n"
         "ABCD  0 0   0 3 0 0 Starkregen\r\n"
         "ABCD  0 0   0 4 0 0  \r\n"
         "ABCD  1 11971 0 0 0N\r\n";
    char zeile[96];
    for (int monat = 1; monat <= 12; ++monat)
        for (int tag : {5, 20})
            for (int stunde : {14, 15}) {
                std::snprintf(zeile, sizeof zeile, "ABCD%3d%2d%4d%2d%2d%2d ", tag, monat, 1971, stunde, 0, 0);
                f << zeile;
                for (int k = 0; k < 12; ++k)
                    f << "  150";
                f << "\r\n";
            }
    // The last record the head names.
    f << "ABCD 3112197123 0 0 ";
    for (int k = 0; k < 12; ++k)
        f << "    0";
    f << "\r\nABCD  0 09999 0 0 0E\r\n";
}

// A flow element that notes the clock of every step and gives a set outflow; it can fail
// at a chosen step.
class CProbe : public CAbfluss {
public:
    struct Schritt {
        std::string datum;
        std::string zeit;
        std::string vorher;
        int nr;
        int laufend;
    };
    CProbe(CTarveloObjekt* model, const char* name) : CAbfluss(model, UxString(name)) {}
    void Abfluss() override
    {
        CTarveloObjekt* m = GetTarveloObjekt();
        schritte.push_back({Tag(m->datAktuell), Hhmm(m->zeitAktuell), Hhmm(m->zeitVorher), m->iIntervallNr,
                            m->iZeitschritt});
        fQzu = qab;
        CAbfluss::Abfluss();
        if (static_cast<int>(schritte.size()) == fehlerBei)
            throw CFehler(0, FEHLER_MODELL, 5023);
    }
    double qab = 0.0;
    int fehlerBei = -1;
    std::vector<Schritt> schritte;
};

// A private parameter set that notes the day and month changes and sums one rain unit a day.
class CProbeSatz : public CAbflBildParamBasis {
public:
    CProbeSatz(CTarveloObjekt* model, const char* name, std::vector<std::string>* log)
        : CAbflBildParamBasis(model, UxString(name)), pLog(log)
    {
        UxString n(name);
        UmbenennenIntern(n);
        if (model->AbflBildParamListeIntern)
            model->AbflBildParamListeIntern->AddTail(this);
    }
    void setFaktorMonatlich() override
    {
        if (pLog)
            pLog->push_back("M " + Tag(GetTarveloObjekt()->datAktuell));
    }
    void setFaktorTaeglich() override
    {
        fVorlaufBrutto += 1.0;
        fVorlaufNetto += 0.5;
        if (pLog)
            pLog->push_back("T " + Tag(GetTarveloObjekt()->datAktuell) + " J" +
                            std::to_string(GetTarveloObjekt()->iJahr));
    }
    std::vector<std::string>* pLog;
};

class ContainerSimulation : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 2;
        platform::SetDecimalChar('.');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kalvena-sim-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* f : {"RABCD_71.dat", "RABCD_72.dat", "RABCD_73.dat", "RABCD_74.dat"})
            std::filesystem::copy_file(std::filesystem::path(KALVENA_FIXTURES) / "rain" / f, dir / f);
        model = std::make_unique<CTarveloObjekt>();
        model->cDatei = UxFilename((dir / "modell.qxd").string().c_str());
        model->cDateiname = model->cDatei.GetFilename();
        allgemein = new CAllgemein(model.get(), UxString("Allgemeines"));
        model->pAllgemein = allgemein;
        regen = new CRegenMD(model.get(), UxString("R1"));
        regen->cDateiname = UxFilename((dir / "RABCD_71.dat").string().c_str());
        regen->SetTypFromExtension(0);
        regen->LeseKopf();
    }
    void TearDown() override
    {
        model.reset();
        iCallingProgramm_g = host;
        EXPECT_TRUE(ui.Failures().empty());
        std::filesystem::remove_all(dir);
    }
    void Zeitraum(UxDate von, UxDate bis, int schritt = 5)
    {
        allgemein->datBeginn = von;
        allgemein->datEnde = bis;
        allgemein->iZeitschritt = schritt;
    }
    // Init, every day of the period, end.
    void Lauf()
    {
        model->InitSimulation();
        for (int t = 0; t < model->iAnzTage; ++t)
            model->Sim();
        model->SimEnde();
    }

    int host = 0;
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    std::filesystem::path dir;
    std::unique_ptr<CTarveloObjekt> model;
    CAllgemein* allgemein = nullptr;
    CRegenMD* regen = nullptr;
};

} // namespace sim_test

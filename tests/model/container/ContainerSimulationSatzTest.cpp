// The files of a run take their places together at its end, or none does.
#include "ContainerSimulationHilfen.h"

#include "tests/common/SatzBedingungen.h"

#include <optional>

using sim_test::ContainerSimulation;
using sim_test::CProbe;

// The total outflow, an element's hydrograph and the gauge's series of one run, in each host
// that runs: a failure at any call of the run's file operations, or a target that cannot be
// replaced, leaves every file of the run before as it was and names the file.
TEST_F(ContainerSimulation, TheRunsFilesTakeTheirPlacesTogetherOrNoneDoes)
{
    namespace fs = std::filesystem;
    Zeitraum(UxDate(1, 1, 1971), UxDate(2, 1, 1971));
    auto* probe = new CProbe(model.get(), "P");
    probe->qab = 0.25;
    UxDateTime von(UxDate(1, 1, 1971)), bis(UxDate(2, 1, 1971));
    bis.SetTime(UxTime(23, 55, 0, 0));
    model->SetzeAusgabeZeitraum(von, bis, 0, 1);
    regen->fSchwelle = 0.0;
    allgemein->bAusgabeQUrban = 1;
    allgemein->sAusgabeDatei = "ergebnis\\lauf.txt";
    probe->bAusgabe = 1;
    probe->iAusgabeFormat = 1;
    probe->cAusgabeDatei = UxFilename("ergebnis\\probe.uvf");
    regen->bAusgabe = 1;
    regen->cAusgabeDatei = UxFilename("ergebnis\\regen.csv");
    const fs::path ergebnis = dir / "ergebnis";
    const std::vector<std::string> namen = {"QUrban.uvf", "probe.uvf", "regen.csv"};
    auto vorbereiten = [&] {
        fs::remove_all(ergebnis);
        fs::create_directories(ergebnis);
        for (const std::string& n : namen)
            std::ofstream(ergebnis / n) << "voriger Lauf: " << n << "\n";
    };
    auto lauf = [&]() -> std::optional<std::string> {
        try {
            Lauf();
        } catch (CFehler& f) {
            return f.getText().str();
        }
        return std::nullopt;
    };
    const bool fest = testhilfe::UnveraenderlichMoeglich();
    for (int h : {2, 4, 8}) {
        iCallingProgramm_g = h;
        SCOPED_TRACE("host " + std::to_string(h));
        const testhilfe::SatzBilanz b = testhilfe::PruefeSatz(ergebnis, vorbereiten, lauf, namen);
        std::cout << "host " << h << ": " << b.aufrufe << " calls; of the failures made at them " << b.gemeldet
                  << " reported, " << b.ganz << " left the whole new set\n";
        if (!fest)
            continue;
        for (const std::string& n : namen) {
            SCOPED_TRACE("immutable " + n);
            vorbereiten();
            const auto vorher = testhilfe::Stand(ergebnis);
            std::optional<std::string> meldung;
            {
                testhilfe::Unveraenderlich festgesetzt(ergebnis / n);
                meldung = lauf();
            }
            ASSERT_TRUE(meldung);
            EXPECT_NE(meldung->find(n), std::string::npos) << *meldung;
            EXPECT_NE(meldung->find(platform::DateiFehlerGrund(EPERM).str()), std::string::npos) << *meldung;
            EXPECT_EQ(testhilfe::Stand(ergebnis), vorher);
        }
    }
}

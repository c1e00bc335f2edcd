#pragma once
// A file a run writes, under every condition that stops a write: the run fails with one write
// error that names the file and why, the file that stood there is as it was, and nothing is
// left beside it.
#include "model/objects/Fehler.h"
#include "platform/DateiDaneben.h"
#include "tests/common/SchreibBedingungen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace testhilfe {

// `lauf` runs what writes `ziel` (in `ordner`) from its start to its end; `name` is what the
// message must name.
template <class Lauf>
void PruefeLaufDatei(const std::filesystem::path& ordner, const std::filesystem::path& ziel, const std::string& name,
                     Lauf lauf)
{
    enum { ORDNER, DATEI_FEST, ORDNER_FEST, VOLL };
    const struct {
        int art;
        const char* name;
        int fehlerNr;
    } bedingungen[] = {{ORDNER, "a folder at the target", EISDIR},
                       {DATEI_FEST, "an immutable target", EPERM},
                       {ORDNER_FEST, "an immutable folder", EPERM},
                       {VOLL, "a full disk", EFBIG}};
    const bool fest = UnveraenderlichMoeglich();
    for (const auto& b : bedingungen) {
        SCOPED_TRACE(b.name);
        if ((b.art == DATEI_FEST || b.art == ORDNER_FEST) && !fest)
            continue;
        std::filesystem::remove_all(ziel);
        if (b.art == ORDNER)
            std::filesystem::create_directories(ziel / "darin");
        else
            std::ofstream(ziel) << "voriger Lauf\n";
        const auto vorher = Stand(ordner);
        std::optional<CFehler> fehler;
        {
            std::optional<Unveraenderlich> datei, folder;
            std::optional<Dateigrenze> grenze;
            if (b.art == DATEI_FEST)
                datei.emplace(ziel);
            if (b.art == ORDNER_FEST)
                folder.emplace(ordner);
            // Below any header: the first write that reaches the disk fails.
            if (b.art == VOLL)
                grenze.emplace(20);
            try {
                lauf();
            } catch (CFehler& f) {
                fehler = f;
            }
        }
        if (!fehler) {
            ADD_FAILURE() << "the run reported success";
            continue;
        }
        EXPECT_EQ(fehler->getTyp(), FEHLER_SCHREIBEN);
        const std::string text = fehler->getText().str();
        EXPECT_NE(text.find(name), std::string::npos) << text;
        EXPECT_NE(text.find(platform::DateiFehlerGrund(b.fehlerNr).str()), std::string::npos) << text;
        EXPECT_EQ(Stand(ordner), vorher);
    }
    // Without a condition, the run's file takes the old one's place and nothing else changes.
    std::filesystem::remove_all(ziel);
    std::ofstream(ziel) << "voriger Lauf\n";
    auto vorher = Stand(ordner);
    ASSERT_NO_THROW(lauf());
    EXPECT_NE(Inhalt(ziel), "voriger Lauf\n");
    auto danach = Stand(ordner);
    const std::string eigen = std::filesystem::relative(ziel, ordner).string();
    vorher.erase(eigen);
    danach.erase(eigen);
    EXPECT_EQ(danach, vorher);
    std::filesystem::remove_all(ziel);
}

} // namespace testhilfe

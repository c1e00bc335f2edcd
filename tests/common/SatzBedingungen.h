#pragma once
// A command that writes a set of files into a folder, with each call of its file operations
// failing in turn (tests/common/Stoerung.h): with an I/O error or a full disk at any one call
// it either says so, with the system's reason and the file's name, and every old file is as it
// was and nothing lies beside it; or it says nothing and the whole new set stands, as without
// the error. With every call failing from one on (a disk that has gone), no old file is lost:
// each stands in its place or lies where the message says.
#include "platform/CString.h"
#include "platform/DateiDaneben.h"
#include "tests/common/SchreibBedingungen.h"
#include "tests/common/Stoerung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testhilfe {

// How the calls of a sweep ended: how many calls, and of the failures made at them, how many
// the command reported and how many left the whole new set (a call whose failure does not
// touch the set, a close of a folder read, say).
struct SatzBilanz {
    int aufrufe = 0;
    int gemeldet = 0;
    int ganz = 0;
};

// The failures a sweep makes: each call in turn with an I/O error, with a full disk, and every
// call from one on (a disk that has gone).
enum SatzStoerung : unsigned { kEA = 1, kVoll = 2, kWeg = 4, kAlle = 7 };

// `vorbereiten` puts the old files in place; `befehl` runs the command and gives its message
// (in the program's encoding) when it reported a failure, nothing when it reported success;
// `namen` are the set's files: a failure at a call on one of them must name it.
inline SatzBilanz PruefeSatz(const std::filesystem::path& ordner, const std::function<void()>& vorbereiten,
                             const std::function<std::optional<std::string>()>& befehl,
                             const std::vector<std::string>& namen, unsigned arten = kAlle)
{
    SatzBilanz bilanz;
    vorbereiten();
    const auto vorher = Stand(ordner);
    std::vector<std::string> aufrufe;
    {
        Stoerung zaehler(ordner);
        const std::optional<std::string> meldung = befehl();
        EXPECT_FALSE(meldung) << *meldung;
        aufrufe = zaehler.Aufrufe();
    }
    const auto neu = Stand(ordner);
    EXPECT_NE(neu, vorher);
    bilanz.aufrufe = static_cast<int>(aufrufe.size());
    for (int fehlerNr : {EIO, ENOSPC})
        for (int k = 1; k <= bilanz.aufrufe && (arten & (fehlerNr == EIO ? kEA : kVoll)); ++k) {
            vorbereiten();
            std::optional<std::string> meldung;
            std::string gestoert;
            {
                Stoerung stoerung(ordner, k, fehlerNr);
                meldung = befehl();
                gestoert = stoerung.Gestoert();
            }
            SCOPED_TRACE(std::to_string(k) + ": " + gestoert + " (" + std::strerror(fehlerNr) + ")");
            if (gestoert.empty()) {
                ADD_FAILURE() << "the command made fewer calls than without the failure";
                continue;
            }
            if (!meldung) {
                ++bilanz.ganz;
                EXPECT_EQ(Stand(ordner), neu);
                continue;
            }
            ++bilanz.gemeldet;
            EXPECT_EQ(Stand(ordner), vorher);
            EXPECT_NE(meldung->find(platform::DateiFehlerGrund(fehlerNr).str()), std::string::npos) << *meldung;
            for (const std::string& name : namen)
                if (gestoert.find("/" + name) != std::string::npos) {
                    EXPECT_NE(meldung->find(Utf8ToCp1252(name)), std::string::npos) << *meldung;
                    break;
                }
        }
    for (int k = 1; k <= bilanz.aufrufe && (arten & kWeg); ++k) {
        vorbereiten();
        std::optional<std::string> meldung;
        std::string gestoert;
        {
            Stoerung stoerung(ordner, k, EIO, true);
            meldung = befehl();
            gestoert = stoerung.Gestoert();
        }
        SCOPED_TRACE(std::to_string(k) + " and every call after it: " + gestoert);
        const auto jetzt = Stand(ordner);
        if (!meldung) {
            EXPECT_EQ(jetzt, neu);
            continue;
        }
        for (const auto& [name, bytes] : vorher) {
            auto da = jetzt.find(name);
            if (da != jetzt.end() && da->second == bytes)
                continue;
            bool genannt = false;
            for (const auto& [anderer, inhalt] : jetzt)
                genannt = genannt || (inhalt == bytes && meldung->find(Utf8ToCp1252(anderer)) != std::string::npos);
            EXPECT_TRUE(genannt) << name << " is lost: " << *meldung;
        }
    }
    vorbereiten();
    return bilanz;
}

} // namespace testhilfe

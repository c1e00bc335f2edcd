// Year files of 5-minute MD rain for the benchmarks, written with the gauge's own writer,
// of one of two kinds: pulses (rain in single steps on every third day, each an event of its
// own) or storms (about one in three days, half an hour to six hours of rain rising to a peak
// and falling off, now and then over midnight; some 700 mm a year). The folder is removed
// when the program ends; `summeMM` receives the rain the files hold.
#pragma once
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/rain/RegenMD.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// The file of the first year; the gauge finds the later ones by its own naming.
inline std::filesystem::path ErsteMDDatei(const std::filesystem::path& dir, int erstesJahr)
{
    char name[32];
    std::snprintf(name, sizeof name, "RBNCH_%02d.dat", erstesJahr % 100);
    return dir / name;
}

enum class Regenart { Pulse, Schauer };

inline std::filesystem::path ErzeugeMDRegen(const char* art, int erstesJahr, int jahre, double* summeMM = nullptr,
                                            Regenart regenart = Regenart::Pulse)
{
    static std::vector<std::filesystem::path> ordner;
    const auto dir =
        std::filesystem::temp_directory_path() / ("kalvena-bench-" + std::string(art) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    if (ordner.empty())
        std::atexit([] {
            std::error_code ec;
            for (const auto& o : ordner)
                std::filesystem::remove_all(o, ec);
        });
    ordner.push_back(dir);
    const std::string erste = ErsteMDDatei(dir, erstesJahr).string();
    CTarveloObjekt model;
    CRegenMD g(&model, UxString("B"));
    g.sKBZ = "BNCH";
    g.iIntervall = 5;
    g.fEinheitenProMM = 100.0;
    g.InitFaktor();
    g.SetRegenDateiName2(erste.c_str());
    g.sKBZ = "BNCH";
    g.SetTypFromExtension(1);
    long long summeHundertstel = 0;
    // A fixed sequence, so that every run reads the same storms.
    unsigned long zustand = 54321;
    auto Zufall = [&zustand] {
        zustand = zustand * 1103515245UL + 12345UL;
        return static_cast<unsigned>((zustand >> 16) & 0x7fffU);
    };
    int schauerRest = 0, schauerDauer = 0, schauerSpitze = 0;
    for (int j = erstesJahr; j < erstesJahr + jahre; ++j) {
        g.SetRegenDateiName2(erste.c_str());
        g.sKBZ = "BNCH";
        g.MDOeffnenZumSchreiben(j);
        UxDate d1(1, 1, j), d2(31, 12, j);
        UxTime t(0, 0, 0, 0);
        g.SchreibeKopf(d1, t, d2, t);
        g.fTageswerte.assign(288, 0.0);
        for (UxDate d = d1; d <= d2; d = d + 1) {
            g.datLeseTag = d;
            g.fTagesRegen = 0.0;
            for (int i = 0; i < 288; ++i) {
                // Whole hundredths of a millimetre, as the file holds them.
                int hundertstel = 0;
                if (regenart == Regenart::Pulse) {
                    hundertstel = (d.numberofdays() % 3 == 0 && i % 7 == 0) ? i % 50 + 1 : 0;
                } else {
                    if (schauerRest == 0 && i % 12 == 0 && Zufall() % 48 == 0) {
                        schauerDauer = schauerRest = 6 + static_cast<int>(Zufall() % 67);
                        schauerSpitze = 4 + static_cast<int>(Zufall() % 37);
                    }
                    if (schauerRest > 0) {
                        const int k = schauerDauer - schauerRest--;
                        const int abstand = std::abs(2 * k + 1 - schauerDauer);
                        hundertstel = schauerSpitze * (schauerDauer - abstand) / schauerDauer;
                    }
                }
                const double v = 0.01 * hundertstel;
                g.fTageswerte[static_cast<std::size_t>(i)] = v;
                g.fTagesRegen += v;
                summeHundertstel += hundertstel;
            }
            g.SchreibeTag();
        }
        g.SchreibeEnde();
    }
    if (summeMM)
        *summeMM = 0.01 * static_cast<double>(summeHundertstel);
    return dir;
}

} // namespace bench

// Writes the model files of tests/fuzz/regressions/archiv: one per kind of record an element
// owns, handed by a back-reference to a second owner (a host-6 model, as the archive harness
// reads). Usage: fuzz_geteilt <folder>
#include "FuzzLeser.h"
#include "GeteilteSaetze.h"

#include "model/objects/Global.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path ordner(argv[1]);
    std::filesystem::create_directories(ordner);
    fuzz::Vorbereiten(6);
    int fehlt = 0;
    for (const fuzz::GeteilterSatz& s : fuzz::GeteilteSaetze()) {
        const std::string pfad = (ordner / (std::string(s.name) + ".qxd")).string();
        if (!fuzz::SchreibeGeteilt(s, true, pfad)) {
            std::fprintf(stderr, "%s: not in host 6\n", s.name);
            ++fehlt;
        }
    }
    return fehlt == static_cast<int>(fuzz::GeteilteSaetze().size()) ? 1 : 0;
}

// Writes the files of tests/fuzz/regressions/archiv and regressions/element that hold a record
// only where an element refers to it: one model file and one element file per kind of such
// record (host 6, as the archive and element harnesses read).
// Usage: fuzz_verweise <archiv folder> <element folder>
#include "FuzzLeser.h"
#include "GeteilteSaetze.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <archiv folder> <element folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path archiv(argv[1]), element(argv[2]);
    std::filesystem::create_directories(archiv);
    std::filesystem::create_directories(element);
    fuzz::Vorbereiten(6);
    int fehler = 0;
    for (const fuzz::NurVerweis& f : fuzz::NurVerweise()) {
        if (!fuzz::SchreibeNurVerweis(f, false, (archiv / (std::string(f.name) + ".qxd")).string()) ||
            !fuzz::SchreibeNurVerweis(f, true, (element / (std::string(f.name) + ".qxe")).string())) {
            std::fprintf(stderr, "%s: not written in host 6\n", f.name);
            ++fehler;
        }
    }
    return fehler ? 1 : 0;
}

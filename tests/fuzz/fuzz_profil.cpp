// Fuzz harness: the program's profile (its INI file), read by a new model.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(6);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    fuzz::Profil(data, size);
    return 0;
}

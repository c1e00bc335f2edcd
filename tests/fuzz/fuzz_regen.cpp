// Fuzz harness: the rain gauge's file readers, every kind.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(6, fuzz::Vorlage::leer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    fuzz::Regen(data, size);
    return 0;
}

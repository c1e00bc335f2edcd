// Fuzz harness: a GAEB bill read into the quantity take-off of a new model (built once, and again
// after a bill that added to it).
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(6, fuzz::Vorlage::neu);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    fuzz::GaebLv(data, size);
    return 0;
}

// Fuzz harness: the table layouts ("tab.ini"), read from memory; the program's own layouts
// are put back after each input.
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
    fuzz::TabellenLayout(data, size);
    return 0;
}

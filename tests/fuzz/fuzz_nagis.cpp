// Fuzz harness: the NAGIS imports of catchments and connected areas from a layer (the three
// files in one input), into a new model (built once, and again after a layer that added to it).
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(2, fuzz::Vorlage::neu);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    fuzz::Nagis(data, size);
    return 0;
}

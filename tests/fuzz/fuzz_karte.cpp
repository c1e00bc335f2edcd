// Fuzz harness: a shapefile as a layer of a map (the three files in one input): every value of
// every record, then the map drawn.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::KartenEbene(data, size);
    return 0;
}

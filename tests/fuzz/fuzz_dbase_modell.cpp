// Fuzz harness: the model's folder of dBase tables (its files in one input), read into a new
// model of host 6 (built once, and again after a folder that added to it).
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
    fuzz::DBaseOrdner(data, size);
    return 0;
}

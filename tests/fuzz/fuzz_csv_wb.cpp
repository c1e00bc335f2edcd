// Fuzz harness: the water-balance layout of the CSV system file.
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
    fuzz::AusDaten(&fuzz::CsvWasserbilanz, "f.csv", data, size);
    return 0;
}

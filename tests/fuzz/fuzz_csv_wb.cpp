// Fuzz harness: the water-balance layout of the CSV system file.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::AusDaten(&fuzz::CsvWasserbilanz, "f.csv", data, size);
    return 0;
}

// Fuzz harness: a KOSTRA class map, looked up at every cell.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Kostra(data, size);
    return 0;
}

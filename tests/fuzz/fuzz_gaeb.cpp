// Fuzz harness: the GAEB bill reader.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::AusDaten(&fuzz::Gaeb, "f.x81", data, size);
    return 0;
}

// Fuzz harness: the single-element file.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::AusDaten(&fuzz::Element, "f.qxe", data, size);
    return 0;
}

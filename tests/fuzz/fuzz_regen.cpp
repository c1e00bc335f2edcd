// Fuzz harness: the rain gauge's file readers, every kind.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Regen(data, size);
    return 0;
}

// Fuzz harness: a bitmap in memory, decoded by drawing it.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Bitmap(data, size);
    return 0;
}

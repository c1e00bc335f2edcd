// Fuzz harness: the database criteria parser.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Kriterium(data, size);
    return 0;
}

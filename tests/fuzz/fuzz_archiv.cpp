// Fuzz harness: the model archive.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::AusDaten(&fuzz::Archiv, "f.qxd", data, size);
    return 0;
}

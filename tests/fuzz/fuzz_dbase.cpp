// Fuzz harness: a dBase table read record by record.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::AusDaten(&fuzz::DBase, "f.dbf", data, size);
    return 0;
}

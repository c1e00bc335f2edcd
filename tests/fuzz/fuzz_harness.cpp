// The entry points of every harness program: which harness it is, its build says
// (KALVENA_HARNESS, a name of Harnesse.cpp). Each input is read with every box answered and
// the model library's process-wide state put back afterwards.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::HarnessNamens(KALVENA_HARNESS).vorbereiten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::Harness& harness = fuzz::HarnessNamens(KALVENA_HARNESS);
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    harness.lesen(data, size);
    return 0;
}

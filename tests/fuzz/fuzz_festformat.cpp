// Fuzz harness: the fixed-column parameter and data files, given as one input: the
// parameter file, a line "@@DATEN@@", then the data file.
#include "FuzzLeser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(6);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    const std::string param = fuzz::TempDatei("param.dat");
    fuzz::TeileFestFormat(data, size, param);
    fuzz::FestFormat(param);
    return 0;
}

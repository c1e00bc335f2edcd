// Fuzz harness: the time-area curves (a NAGIS file, or a catchment's "ZFL.txt"), read into a
// model of three catchments.
#include "FuzzLeser.h"

#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(2, fuzz::Vorlage::neu, [](CTarveloObjekt& m) {
        for (const char* name : {"GEB1", "TG1", "TG2"})
            new CGebiet(&m, UxString(name));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    fuzz::Zfl(data, size);
    return 0;
}

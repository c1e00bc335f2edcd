// Fuzz harness: the model's folder of shapefiles: the flow elements' layer (the three files in one
// input), read into a model holding one element of every kind (built once, and again after a
// folder that moved them).
#include "FuzzLeser.h"

#include "model/container/TarveloObjekt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(2, fuzz::Vorlage::neu, [](CTarveloObjekt& m) { fuzz::AlleElemente(m); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    fuzz::ShapeOrdner(data, size);
    return 0;
}

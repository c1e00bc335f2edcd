// Fuzz harness: the pre-run file that the long-time simulation reads back at its start,
// into a model set up for the run once.
#include "FuzzLeser.h"
#include "VorlaufModell.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"

#include <memory>
#include <string>

namespace {

// Made on the first call, after the library's own statics, so that it goes before them at
// the end of the process.
CTarveloObjekt& Modell()
{
    static const std::unique_ptr<CTarveloObjekt> m = fuzz::VorlaufModell(fuzz::TempDatei("vorlauf"), "");
    return *m;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Vorbereiten(2);
    fuzz::StillesUi ui;
    Modell();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StillesUi ui;
    fuzz::Zustand zustand;
    CTarveloObjekt& m = Modell();
    fuzz::VorlaufZurueck(m);
    const std::string pfad = fuzz::TempDatei("f.vlf");
    fuzz::Schreibe(pfad, data, size);
    try {
        // Opened as the run opens it.
        UxCSVInput in(pfad.c_str(), 0, 1, 0, 0, 0);
        if (in.is_open())
            m.VorlaufLesen(&in);
    } catch (CFehler&) {
    }
    return 0;
}

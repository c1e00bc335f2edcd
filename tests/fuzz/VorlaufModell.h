#pragma once
// The model of the pre-run harness and of its seeds: a long-time simulation whose connected
// areas run on private copies of their parameter set, so that a pre-run file has records
// to give them.
#include <memory>
#include <string>

class CTarveloObjekt;

namespace fuzz {

// A model whose file is "modell.qxd" in `ordner`: rain gauge R1, catchment G draining into
// the outlet, the impervious set "Dach" and the connected areas A, B and C on it, run from
// 1 January 1971 to 30 June 1973 in steps of 5 minutes. With a rain file the gauge reads
// its head, and the model can run its pre-run; without one the private sets (Dach_A, Dach_B,
// Dach_C) are made and made ready for a pre-run file to be read.
std::unique_ptr<CTarveloObjekt> VorlaufModell(const std::string& ordner, const std::string& regenDatei);

// Puts the private sets' yearly values back to where a run starts them.
void VorlaufZurueck(CTarveloObjekt& m);

} // namespace fuzz

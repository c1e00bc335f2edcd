/*
 * Copies the process-wide read settings on construction and writes them back on destruction unless
 * the read was marked as done, with both directions walking one table of switch addresses.
 */
#include "model/container/LeseZustand.h"

#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"

namespace {

// Entry i belongs to `module_[i]`, so another switch needs a larger count here and in the header.
constexpr std::array<int*, 11> kModule = {
    &CTarveloObjekt::bGuete,      &CTarveloObjekt::bKlaer,       &CTarveloObjekt::bNatur,
    &CTarveloObjekt::bSewsys,     &CTarveloObjekt::bTemp,        &CTarveloObjekt::bTovraGuete,
    &CTarveloObjekt::bTovraKlaer, &CTarveloObjekt::bTovraNatur,  &CTarveloObjekt::bTovraSewsys,
    &CTarveloObjekt::iASMModellTyp, &CTarveloObjekt::iGueteModellTyp};

} // namespace

CLeseZustand::CLeseZustand()
    : version_(fVersionsNummerDatei_g), hostDatei_(iHostcodeDatei_g), erweiterung_(iErweiterungDatei_g),
      stoffe_(iAnzahlStoffe_g), stoffeDatei_(CBecken::iAnzStoffeDatei)
{
    for (size_t i = 0; i < kModule.size(); ++i)
        module_[i] = *kModule[i];
}

CLeseZustand::~CLeseZustand()
{
    // Early returns and exceptions end up here too, without having set the mark.
    if (!gelungen_)
        Zurueck();
}

void CLeseZustand::Zurueck() const
{
    fVersionsNummerDatei_g = version_;
    iHostcodeDatei_g = hostDatei_;
    iErweiterungDatei_g = erweiterung_;
    iAnzahlStoffe_g = stoffe_;
    CBecken::iAnzStoffeDatei = stoffeDatei_;
    for (size_t i = 0; i < kModule.size(); ++i)
        *kModule[i] = module_[i];
}

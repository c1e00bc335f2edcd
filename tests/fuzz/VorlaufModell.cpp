/*
 * Builds a small model in memory whose parts refer to one another by name: the catchment to gauge
 * and outlet, the areas to parameter set and catchment. The reset works on the model's internal
 * parameter list, so it has an effect only once that list exists.
 */
#include "VorlaufModell.h"

#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Allgemein.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "model/retention/MRFlaeche.h"

namespace fuzz {

std::unique_ptr<CTarveloObjekt> VorlaufModell(const std::string& ordner, const std::string& regenDatei)
{
    auto m = std::make_unique<CTarveloObjekt>();
    m->cDatei = UxFilename((ordner + "/modell.qxd").c_str());
    m->cDateiname = m->cDatei.GetFilename();
    auto* allgemein = new CAllgemein(m.get(), UxString("Allgemeines"));
    m->pAllgemein = allgemein;
    // Counting both end days, the period is 365 + 366 + 181 = 912 days, 1972 being a leap year.
    allgemein->datBeginn = UxDate(1, 1, 1971);
    allgemein->datEnde = UxDate(30, 6, 1973);
    allgemein->iZeitschritt = 5;
    auto* regen = new CRegenMD(m.get(), UxString("R1"));
    if (!regenDatei.empty()) {
        // The name is set first because the two calls after it are given no file name.
        regen->cDateiname = UxFilename(regenDatei.c_str());
        regen->SetTypFromExtension(0);
        regen->LeseKopf();
    }
    auto* auslass = new CNirvana(m.get(), UxString("Auslass"));
    m->pNirvana = auslass;
    auto* gebiet = new CGebiet(m.get(), UxString("G"));
    gebiet->setNameRS(0, regen->getName());
    gebiet->setRSFaktor(0, 1.0);
    gebiet->setNameZiel(auslass->getName());
    auto* dach = new CAbflBildParamUndurch(m.get(), UxString("Dach"), 0.25, 0.85, 1.8, 2.0);
    for (const char* n : {"A", "B", "C"}) {
        auto* f = new CMRFlaeche(m.get(), UxString(n));
        f->setFlaeche(1.0);
        f->setNameABP(dach->getName());
        f->setNameGebiet(gebiet->getName());
        f->setNameZiel(gebiet->getName());
        f->HASABKOP = 0;
    }
    // With a rain file these steps are left out, and the caller starts the pre-run through
    // InitVorlauf. The reset comes last, as it returns without effect while the internal list is
    // null.
    if (regenDatei.empty()) {
        m->InitZeit();
        m->RegenschreiberABP();
        VorlaufZurueck(*m);
    }
    return m;
}

void VorlaufZurueck(CTarveloObjekt& m)
{
    if (!m.AbflBildParamListeIntern)
        return;
    for (CObjekt* o : *m.AbflBildParamListeIntern)
        if (auto* p = dynamic_cast<CAbflBildParamBasis*>(o))
            p->InitVorlauf();
}

} // namespace fuzz

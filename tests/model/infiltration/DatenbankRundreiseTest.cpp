// Every infiltration facility's database record in every host: written, read into a new
// element and written again, the second record equals the first.
#include "MuldeTestSupport.h"

#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/Sorvan.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/infiltration/VerdunstSickerBecken.h"
#include "model/objects/DBFeldListe.h"
#include "../objects/DBRundreise.h"

#include <functional>
#include <memory>

namespace {

using InfiltrationDatenbank = MuldeTest;

using dbrundreise::K;
using dbrundreise::Klasse;

// Both field lists come from the same generator under the same host, so their layouts match and a
// difference can only come from the values. The index returned by the first write is the
// yardstick. Reading and the second write must end at that index too, otherwise a field was
// skipped or read twice.
TEST_F(InfiltrationDatenbank, RecordReadBackIsWrittenAlike)
{
    // The soil storage has its own factory here because its constructor takes a third argument.
    const Klasse klassen[] = {
        K<CBecken>("CBecken"), K<CSickerBecken>("CSickerBecken"), K<CVerdunstBecken>("CVerdunstBecken"),
        K<CVerdunstSickerBecken>("CVerdunstSickerBecken"), K<CMulde>("CMulde"), K<CRigole>("CRigole"),
        K<CSchachtVersickerung>("CSchachtVersickerung"), K<CFlaechenVersickerung>("CFlaechenVersickerung"),
        K<CMuldenRigolenElement>("CMuldenRigolenElement"), K<CSorvan>("CSorvan"),
        K<CBodenfilterbecken>("CBodenfilterbecken"),
        {"CBodenSpeicher", [](CTarveloObjekt* m, const char* n) { return new CBodenSpeicher(m, UxString(n), 1); },
         &CBodenSpeicher::ErzeugeDBFelder},
    };
    for (const Klasse& k : klassen)
        for (int host = 1; host <= 8; ++host) {
            SCOPED_TRACE(std::string(k.name) + " host " + std::to_string(host));
            // The host must be set before the field lists are generated, since the set of fields
            // in a record depends on it.
            iCallingProgramm_g = host;
            CDBFeldListe erste(2802, 39), zweite(2802, 39);
            k.erzeuge(&erste);
            k.erzeuge(&zweite);
            std::unique_ptr<CAbfluss> a(k.neu(&model, "A1"));
            a->Neu();
            a->setKommentar(UxString("Kommentar A"));
            // A class not derived from CBecken skips this block. The three dimensions differ from
            // one another, so swapped fields would show, and they are exact in binary.
            if (auto* b = dynamic_cast<CBecken*>(a.get())) {
                b->fLaenge = 17.25;
                b->fBreite = 3.5;
                b->fTiefe = 0.75;
                b->setNameZielQueb(UxString("Ueberlauf"));
            }
            a->setNameNachSicker(UxString("Grundwasser"));
            // The three shares differ and add up to 100, so a mix-up between them is visible in
            // the second record.
            a->setWBProz(11.0, 22.0, 67.0);
            const int ende = a->SchreibeDBFelder(&erste, 0);
            std::unique_ptr<CAbfluss> b(k.neu(&model, "B1"));
            b->Neu();
            EXPECT_EQ(b->LeseDBFelder(&erste, 0), ende);
            EXPECT_EQ(b->SchreibeDBFelder(&zweite, 0), ende);
            dbrundreise::GleicheFelder(erste, zweite);
        }
}

} // namespace

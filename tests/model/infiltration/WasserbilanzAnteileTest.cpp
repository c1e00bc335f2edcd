// The five water-balance shares each facility starts with, new or loaded from an archive
// that holds none of its own: outflow, evaporation, infiltration and the two further ones.
#include "MuldeTestSupport.h"

#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"

#include <functional>
#include <memory>

namespace {

using InfiltrationAnteile = MuldeTest;

// A table drives one loop over the seven facility classes, so a further facility needs one more
// row here and nothing else.
TEST_F(InfiltrationAnteile, EachFacilityStartsWithItsFiveShares)
{
    struct Fall {
        const char* klasse;
        // Returns the base pointer, so one loop can build each class; the caller takes ownership.
        std::function<CAbfluss*(CTarveloObjekt*)> neu;
        // The order must match that of ist below. In each row the first three shares add up to 100
        // and the last two to the outflow share: the swale-trench element has 36 + 7 + 57 = 100
        // and 26 + 10 = 36.
        double anteile[5];
    };
    const Fall faelle[] = {
        {"swale", [](CTarveloObjekt* m) { return new CMulde(m, UxString("M")); }, {0, 14, 86, 0, 0}},
        {"trench", [](CTarveloObjekt* m) { return new CRigole(m, UxString("R")); }, {0, 0, 100, 0, 0}},
        {"shaft", [](CTarveloObjekt* m) { return new CSchachtVersickerung(m, UxString("S")); }, {0, 0, 100, 0, 0}},
        {"area infiltration", [](CTarveloObjekt* m) { return new CFlaechenVersickerung(m, UxString("F")); },
         {3, 33, 64, 0, 3}},
        {"swale-trench element", [](CTarveloObjekt* m) { return new CMuldenRigolenElement(m, UxString("MR")); },
         {36, 7, 57, 26, 10}},
        {"prefabricated element", [](CTarveloObjekt* m) { return new CSorvan(m, UxString("SV")); },
         {0, 5, 95, 0, 0}},
        {"soil filter basin", [](CTarveloObjekt* m) { return new CBodenfilterbecken(m, UxString("B")); },
         {97, 3, 0, 80, 17}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.klasse);
        // Deletes the facility at the end of its pass, before the next one is built on the same
        // model.
        std::unique_ptr<CAbfluss> e(f.neu(&model));
        const double ist[5] = {e->getProzQab(), e->getProzVerd(), e->getProzVers(), e->fReserviert1,
                               e->fReserviert2};
        // EXPECT does not stop the loop, so one wrong share does not hide the others.
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(ist[i], f.anteile[i]) << "share " << i + 1;
    }
}

} // namespace

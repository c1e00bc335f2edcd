// Each facility shows its own icon in the tree and on the plan; the basins without one of
// their own keep the basin's.
#include "BeckenTestSupport.h"

#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/Sorvan.h"

#include <memory>

namespace {

using InfiltrationSymbole = BeckenTest;

TEST_F(InfiltrationSymbole, EachFacilityHasItsIcon)
{
    // The facilities are held through a pointer to their common base, so GetIcon is asked the way
    // a caller would who does not know the concrete class.
    struct Fall {
        std::unique_ptr<CKoorObjekt> objekt;
        UINT icon;
    };
    // The array owns the facilities and is destroyed at the end of the test body, before the
    // fixture's model in which they were created.
    Fall faelle[] = {
        {std::make_unique<CSickerBecken>(&model, UxString("B")), 9301},
        {std::make_unique<CMulde>(&model, UxString("M")), 9323},
        {std::make_unique<CRigole>(&model, UxString("R")), 9328},
        {std::make_unique<CSchachtVersickerung>(&model, UxString("S")), 9334},
        {std::make_unique<CFlaechenVersickerung>(&model, UxString("F")), 9313},
        {std::make_unique<CMuldenRigolenElement>(&model, UxString("MR")), 9322},
        {std::make_unique<CSorvan>(&model, UxString("SV")), 9317},
        {std::make_unique<CBodenfilterbecken>(&model, UxString("BF")), 9344},
    };
    // A case holds a unique_ptr and cannot be copied, hence the reference. The name in the message
    // tells which facility failed.
    for (const Fall& f : faelle)
        EXPECT_EQ(f.objekt->GetIcon(), f.icon) << f.objekt->getName().str();
}

} // namespace

// The pipe's cross-section, which the trench's overflow rule uses.
#include "model/container/TarveloObjekt.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/ObjektListe.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkRohrleitung, FullCrossSectionWhateverTheDepth)
{
    CTarveloObjekt model;
    CRohrleitung rohr(&model, UxString("L1"));
    EXPECT_EQ(rohr.isTypeOf(), 8490);
    EXPECT_DOUBLE_EQ(rohr.GetDN(), 0.5);
    EXPECT_TRUE(model.RohrleitungListe->Contains(&rohr));
    rohr.SetDN(0.4);
    const double a = 3.14159265358979 * 0.4 * 0.4 * 0.25;
    for (double h : {0.0, 0.1, 0.4, 2.0})
        EXPECT_DOUBLE_EQ(rohr.GetQuerschnitt(h), a) << h;
}

} // namespace

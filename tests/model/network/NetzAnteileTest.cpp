// The water-balance shares the stream reach starts with: outflow, evaporation, infiltration
// and the flow element's two further ones.
#include "SpeicherTestSupport.h"

#include "model/network/Fliessgewaesser.h"

namespace {

using NetzAnteile = speichertest::SpeicherTest;

TEST_F(NetzAnteile, StreamReachPassesEverythingOnAndHasNoFurtherShares)
{
    for (int host : {6, 2}) {
        iCallingProgramm_g = host;
        CFliessgewaesser f(&model, UxString("F"));
        const double ist[5] = {f.getProzQab(), f.getProzVerd(), f.getProzVers(), f.fReserviert1, f.fReserviert2};
        const double soll[5] = {100, 0, 0, 0, 0};
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(ist[i], soll[i]) << "host " << host << ", share " << i + 1;
    }
}

} // namespace

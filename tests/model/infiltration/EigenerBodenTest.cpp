// The soil body a swale or an area infiltration owns: it takes the facility's loads with the
// infiltration in the same step, and its results and volumes count with the facility's.
#include "MuldeTestSupport.h"

#include "model/infiltration/FlaechenVersickerung.h"

#include <functional>
#include <memory>

namespace {

using InfiltrationEigenerBoden = MuldeTest;

// The element owns the soil body. The second member only borrows it and is valid as long as the
// element lives.
struct Anlage {
    std::unique_ptr<CSickerBecken> element;
    CBodenSpeicher* boden;
};

// Both facilities run through the same steps, first with a small inflow that can infiltrate and
// then with a large one that forces an overflow. That way the loads have to take both ways out.
TEST_F(InfiltrationEigenerBoden, LoadsFollowTheInfiltrationIntoTheSoilBody)
{
    model.iAnzStoffe = 1;
    struct Fall {
        const char* name;
        std::function<Anlage(CTarveloObjekt*)> neu;
        double qKlein, qGross;
    } faelle[] = {
        {"swale",
         [](CTarveloObjekt* m) {
             // The soil body is fetched before the move, because the local pointer is empty
             // afterwards. The facility stays at the same heap address, so the fetched pointer
             // remains valid in the returned struct.
             auto a = std::make_unique<CMulde>(m, UxString("A"));
             CBodenSpeicher* b = a->GetBodenSpeicher();
             return Anlage{std::move(a), b};
         },
         0.0005, 0.05},
        {"area infiltration",
         [](CTarveloObjekt* m) {
             auto a = std::make_unique<CFlaechenVersickerung>(m, UxString("A"));
             CBodenSpeicher* b = a->GetBodenSpeicher();
             return Anlage{std::move(a), b};
         },
         0.0002, 0.01},
    };
    const double dt = 300.0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CAbfluss gw(&model, UxString("GW"));
        CAbfluss ueb(&model, UxString("UEB"));
        Anlage anlage = f.neu(&model);
        CSickerBecken& a = *anlage.element;
        CBodenSpeicher* b = anlage.boden;
        ASSERT_NE(b, nullptr);
        a.setNameZiel(UxString("GW"));
        a.setNameZielQueb(UxString("UEB"));
        // Links and curves have to be in place before the simulation is initialised, and the load
        // arrays are set up last for the one pollutant of the model.
        a.Zuordnen();
        a.KennlinienAufbauen();
        a.InitSimulation();
        a.InitFrachtVirtuell(1);

        double fracht = 0.0;
        for (int i = 0; i < 12; ++i) {
            // Eight small steps are followed by four large ones. For the swale this brings in 8 ×
            // 0.0005 × 0.1 × 300 = 0.12 and 4 × 0.05 × 0.1 × 300 = 6, so 6.12 in total.
            const double q = i < 8 ? f.qKlein : f.qGross;
            double last[1] = {q * 0.1};
            fracht += last[0] * dt;
            a.setFracht(last, 0.0);
            a.setQzu(q);
            a.Abfluss();
        }
        EXPECT_NEAR(a.getSumFZulauf(0), fracht, 1e-12) << "every inflowing load is summed";
        EXPECT_GT(b->getSumFZulauf(0), 0.0) << "loads left with the infiltration into the soil body";
        EXPECT_GT(a.getSumFUeberlauf(0), 0.0) << "and with the overflow";
        // This is an upper bound and not an equality, because part of the load can still be held
        // in the facility after the last step.
        EXPECT_LE(b->getSumFZulauf(0) + a.getSumFUeberlauf(0), fracht * (1.0 + 1e-12)) << "no load is made";
        EXPECT_GT(b->getSumZulauf(), 0.0);

        a.SimEnde();
        // The getters report the facility together with its soil body, while the public fields
        // hold the facility's own share alone. The end volumes are compared only after SimEnde.
        EXPECT_NEAR(a.getAnfangsVolumen(), a.fAnfangsVolumen + b->getAnfangsVolumen(), 1e-12);
        EXPECT_NEAR(a.getEndVolumen(), a.fEndVolumen + b->getEndVolumen(), 1e-12);
        EXPECT_GT(b->getEndVolumen(), 0.0) << "the soil body holds water at the end";

        a.LoescheErgebnisse();
        EXPECT_DOUBLE_EQ(b->getSumZulauf(), 0.0) << "clearing the facility clears its soil body";
        EXPECT_DOUBLE_EQ(a.getSumUeberlauf(), 0.0);
    }
}

} // namespace

// The storage tanks' table cells: flags, per-area cells without area, results before and
// after a run, the balance error in per cent, and the host's water-balance tables.
#include "SpeicherTestSupport.h"

#include "model/objects/ListenInfo.h"

namespace {

using namespace speichertest;
using NetworkSpeicherTabellen = SpeicherTest;

UxString Ja()
{
    UxString s;
    s.BoolFormat(1);
    return s;
}

TEST_F(NetworkSpeicherTabellen, FirstFlushCells)
{
    CFBH f(&model, UxString("F1"));
    f.fLaenge = 10.0;
    f.fBreite = 5.0;
    f.BerechneVolumenEtc();
    EXPECT_EQ(f.GetTabellenText(0, 0), "F1");
    EXPECT_EQ(f.GetTabellenText(0, 10), Ja()) << "the volume-curve flag is shown";
    EXPECT_EQ(f.GetTabellenText(0, 6), "") << "no impervious area: no specific area";
    EXPECT_EQ(f.GetTabellenText(2, 4), "");
    EXPECT_EQ(f.GetTabellenText(3, 8), "");
    EXPECT_EQ(f.GetTabellenTyp(9), 9);
    EXPECT_EQ(f.GetTabellenTyp(10), -1);
    EXPECT_EQ(f.GetTabellenText(10, 0), "");
    EXPECT_EQ(f.GetEinzelAnzeige(9), 1);
    EXPECT_EQ(f.GetTabellenText(5, 3), UxString(1802u)) << "no results yet";

    FesteKurven(f, 0.02, 0.0);
    f.InitSimulation();
    f.setQzu(0.1);
    f.Abfluss();
    f.SimEnde();
    EXPECT_NE(f.GetTabellenText(5, 3), UxString(1802u));
    EXPECT_EQ(f.GetTabellenText(5, 8), "") << "the no-value mixing ratio shows empty";
    // The balance error is a fraction of the inflow; the cell shows per cent.
    CZugriff<CFBH> g(&model, UxString("G"));
    g.bErgebnis = 1;
    EXPECT_EQ(g.GetTabellenText(6, 12), UxString("   0.00"));
}

TEST_F(NetworkSpeicherTabellen, ThroughFlowTankShowsTheWaterBalanceInThePlanningProgram)
{
    iCallingProgramm_g = 6;
    CDBH d(&model, UxString("D1"));
    EXPECT_EQ(d.GetTabellenTyp(0), 9);
    EXPECT_EQ(d.GetTabellenTyp(2), 11);
    EXPECT_EQ(d.GetTabellenTyp(3), -1);
    EXPECT_EQ(d.GetTabellenText(0, 0), "D1");
    EXPECT_EQ(d.GetTabellenText(3, 0), "");
    CDBN n(&model, UxString("N1"));
    EXPECT_EQ(n.GetTabellenTyp(10), 10) << "the side-line tank keeps its eleven tables";
    EXPECT_EQ(n.GetTabellenText(4, 0), "N1");
    iCallingProgramm_g = 2;
    EXPECT_EQ(d.GetTabellenTyp(10), 10);
    EXPECT_EQ(d.GetTabellenText(4, 8), Ja());
    EXPECT_EQ(d.GetEinzelAnzeige(10), 1);
    // Pollutant columns: four per pollutant, nothing behind the last.
    model.iAnzStoffe = 1;
    EXPECT_EQ(d.GetTabellenTextFracht(4, 1), UxString("   0.00"));
    EXPECT_EQ(d.GetTabellenTextFracht(5, 0), "");
}

} // namespace

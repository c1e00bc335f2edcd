// What every design page shares: the colour by tolerance, adapting without "none found",
// the leave-page deviation and the storage-behaviour chart.
#include "designdialogs/VordimAnzeige.h"

#include "framework/MyControls.h"
#include "framework/StatistikGrafikDialog.h"
#include "platform/UiServices.h"
#include "platform/ui/GraphView.h"

#include <gtest/gtest.h>

using namespace vordim;

TEST(VordimAnzeige, ExistingIsGreenWhileTheRequiredExceedsItByLessThanTheTolerance)
{
    struct Fall {
        double vorh, erf, tol;
        COLORREF farbe;
    };
    // The pairs close in on each limit: for kToleranz an excess of 0.0199 is green and 0.0201 red,
    // for kToleranzFlaeche 0.9 is green and 1.1 red. A required value below the existing one is
    // green however large the gap.
    const Fall faelle[] = {
        {10.00, 10.01, kToleranz, kGruen}, {10.00, 10.03, kToleranz, kRot},  {10.00, 9.00, kToleranz, kGruen},
        {0.40, 0.4199, kToleranz, kGruen}, {0.40, 0.4201, kToleranz, kRot},  {500.0, 500.9, kToleranzFlaeche, kGruen},
        {500.0, 501.1, kToleranzFlaeche, kRot},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FarbeVorhanden(f.vorh, f.erf, f.tol), f.farbe) << f.vorh << " / " << f.erf;
}

TEST(VordimAnzeige, AdaptingSkipsARequiredValueOfNoneFoundAndMovesTheOverflowWithTheDepth)
{
    double l = 12.0;
    // Zero and negative both count as "none found": the call returns false and leaves the
    // dimension alone.
    EXPECT_FALSE(Anpassen(0.0, l));
    EXPECT_FALSE(Anpassen(-1.0, l));
    EXPECT_DOUBLE_EQ(l, 12.0);
    EXPECT_TRUE(Anpassen(14.5, l));
    EXPECT_DOUBLE_EQ(l, 14.5);

    double t = 0.30, h = 0.25;
    // The depth grows by 0.10, and the overflow height goes with it from 0.25 to 0.35, so the 0.05
    // up to the top is kept.
    EXPECT_TRUE(AnpassenTiefe(0.40, t, h));
    EXPECT_DOUBLE_EQ(t, 0.40);
    EXPECT_NEAR(h, 0.35, 1e-12);
    EXPECT_FALSE(AnpassenTiefe(0.0, t, h));
    EXPECT_DOUBLE_EQ(t, 0.40);
    EXPECT_NEAR(h, 0.35, 1e-12);
}

TEST(VordimAnzeige, LeavingAsksOnlyBeyondOnePercentOfAnExistingVolume)
{
    // The deviations are 2 %, 3 % and 0.5 % of the existing volume. An existing volume of 0 gives
    // no base for a percentage and never asks.
    EXPECT_TRUE(WeichtDeutlichAb(10.0, 9.8));
    EXPECT_TRUE(WeichtDeutlichAb(10.0, 10.3));
    EXPECT_FALSE(WeichtDeutlichAb(10.0, 10.05));
    EXPECT_FALSE(WeichtDeutlichAb(0.0, 5.0));
}

TEST(VordimAnzeige, ColoursOfTheStandardEditsAndRedWithoutARequiredVolume)
{
    CMyEdit vw, ew, vv, ev;
    // The first pair differs by 0.03, beyond the tolerance, and the second by 0.01, within it.
    // Only the fields of existing values change colour; the required ones stay blue.
    Faerbe(&vw, &ew, &vv, &ev, 0.40, 0.43, 10.0, 10.01);
    EXPECT_EQ(vw.textColor(), kRot);
    EXPECT_EQ(vw.bkColor(), kGrau);
    EXPECT_EQ(vv.textColor(), kGruen);
    EXPECT_EQ(vv.bkColor(), kGrau);
    EXPECT_EQ(ev.textColor(), kBlau);
    EXPECT_EQ(ev.bkColor(), kGrau);
    EXPECT_EQ(ew.textColor(), kBlau);
    // A null entry in the list is skipped, so a page can pass a field it does not have.
    FaerbeRot({&vv, &ev, nullptr});
    EXPECT_EQ(vv.textColor(), kRot);
    EXPECT_EQ(ev.textColor(), kRot);
}

TEST(VordimAnzeige, ChartOpensTwoCurvesOverTheDurationAndNothingWithoutPoints)
{
    SEinstauDaten d;
    d.n = 3;
    d.dauern = {5, 10, 15};
    d.volumen = {2, 4, 3};
    d.spenden = {300, 200, 150};
    int kurven = 0;
    double xMax = 0, yMax = 0, x0 = 0, y0 = 0;
    CString achse;
    // The callback takes the place of the modal display. It initialises the dialog, reads the
    // chart while the dialog still exists and returns the result code itself.
    EXPECT_TRUE(ZeigeEinstauGrafik(nullptr, d, [&](CStatistikGrafikDialog& g) {
        g.InitDialog();
        EXPECT_TRUE(g.IsZweiKurven());
        CGraphView* v = g.GetView();
        kurven = v->GetGraphCount();
        // The volumes red under the title, the intensities green.
        for (int i = 0; i < v->GetGraphCount(); ++i)
            EXPECT_EQ(v->GetGraphColor(i),
                      v->GetGraphCaption(i) == CString("Regenspende") ? RGB(0, 255, 0) : RGB(255, 0, 0));
        EXPECT_EQ(v->GetPointCount(0), 3);
        v->GetWorld(x0, xMax, y0, yMax);
        achse = v->GetAxisText(false);
        return IDOK;
    }));
    EXPECT_EQ(kurven, 2);
    EXPECT_DOUBLE_EQ(xMax, 15.0);
    // The value axis ends 10 % above the largest intensity, 300 x 1.1 = 330, while the time axis
    // ends exactly at the last duration.
    EXPECT_NEAR(yMax, 330.0, 1e-9);
    EXPECT_NE(std::string(achse).find("Dauer"), std::string::npos);

    d.n = 0;
    bool gezeigt = false;
    // Without points the function returns false before it calls the callback, which the flag
    // proves.
    EXPECT_FALSE(ZeigeEinstauGrafik(nullptr, d, [&](CStatistikGrafikDialog&) {
        gezeigt = true;
        return IDOK;
    }));
    EXPECT_FALSE(gezeigt);
    // A count larger than the chart can hold is cut to kDiagrammPunkte.
    d.n = 500;
    EXPECT_EQ(d.Punkte(), kDiagrammPunkte);
}

TEST(VordimAnzeige, WholeModulesAcrossAlongAndUp)
{
    // Each direction is rounded down by itself: 1.2 / 0.8 gives 1, 10 / 1.2 gives 8 and 0.66 /
    // 0.66 gives 1, together 8.
    EXPECT_EQ(ModulAnzahl(1.2, 10.0, 0.66, 0.8, 1.2, 0.66), 8);
    // Three across, one along and two up. In doubles 1.2 / 0.4 falls just below 3, so plain
    // truncation would count 2 across and end at 4.
    EXPECT_EQ(ModulAnzahl(1.2, 1.2, 0.66, 0.4, 1.2, 0.33), 6) << "1.2 / 1.2 is one, not 0.999";
    // A module size of zero yields no modules instead of a division by zero. In the next line a
    // width of 0.5 is too small for one module of 0.8, which makes the whole product 0.
    EXPECT_EQ(ModulAnzahl(1.2, 10.0, 0.66, 0.0, 1.2, 0.66), 0);
    EXPECT_EQ(ModulAnzahl(0.5, 10.0, 0.66, 0.8, 1.2, 0.66), 0);
}

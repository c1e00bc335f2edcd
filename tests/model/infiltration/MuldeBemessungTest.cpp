// The swale's design after DWA-A 138 with a design rain of fixed intensities: the balance
// at the governing duration, the duration range and its hints, the emptying time, the
// design chart and the dimension that holds the required volume.
#include "MuldeTestSupport.h"

#include "model/objects/Fehler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using InfiltrationMuldeBemessung = MuldeTest;

// The worksheet's balance for a storage of bottom length x at the overflow height:
// [(A_u + A_s)·1e-7·r − A_m·kf/2]·D·60·fZ, with the storage volume subtracted.
double Rest(CRegenTabelleMulde& m, double x, double D, double r)
{
    const double h = m.fUeberlaufhoehe, n = m.fNeigung;
    const double Wh = m.BreiteUeberlauf();
    const double Lt = x + 2.0 * h * n;
    const double Am = (Lt * Wh + x * m.fSohlBreite) * 0.5;
    const double A = m.getFlaecheRed() * 10000.0 + m.fLaenge * m.fBreite;
    return (A * 1e-7 * r - Am * m.getKfWert() * 0.5) * D * 60.0 * m.fFZ - fPrismatoidVolumen(Lt, Wh, h, n);
}

TEST_F(InfiltrationMuldeBemessung, GoverningDurationMeetsTheBalance)
{
    struct Fall {
        int typ;
        int dauern;
        double dMax;
    };
    for (const Fall& f : {Fall{BR_STATISTIK, 716, 720.0}, Fall{BR_REINHOLD, 146, 150.0}}) {
        regen->SetRegenTyp(f.typ);
        CRegenTabelleMulde m(&model, "M1");
        m.setFlaecheRed(0.05);
        m.iAnfragen = 0;
        m.Vordimensionierung();
        EXPECT_EQ(m.iAnfragen, f.dauern) << "every minute from 5 to the end of the range";
        EXPECT_EQ(m.bVordimGueltig, 1);
        EXPECT_EQ(model.bVordimensioniert, 1);
        const double D = m.fDauerMass;
        ASSERT_GE(D, 5.0);
        ASSERT_LT(D, f.dMax) << "this rain has its largest volume inside the range";
        EXPECT_DOUBLE_EQ(m.fRegenspendeMass, m.regen(D));

        const CMulde::SBilanz b = m.BilanzVolumen(D);
        // The storage found meets the balance; one millimetre shorter it is still too small.
        EXPECT_LE(Rest(m, b.fSohlLaenge, D, b.fRegenspende), 1e-9);
        EXPECT_GT(Rest(m, b.fSohlLaenge - 0.001, D, b.fRegenspende), 0.0);
        EXPECT_NEAR(b.fMittelFlaeche,
                    ((b.fSohlLaenge + 2 * m.fUeberlaufhoehe * m.fNeigung) * m.BreiteUeberlauf() +
                     b.fSohlLaenge * m.fSohlBreite) * 0.5,
                    1e-9);
        for (double d = 5.0; d <= f.dMax; d += 1.0) {
            const double v = m.BilanzVolumen(d).fVolumen;
            if (d > D)
                EXPECT_LT(v, b.fVolumen) << "a longer duration would govern: " << d;
            else
                EXPECT_LE(v, b.fVolumen) << d;
        }
        // Rounded up to whole hundredths, never below the largest volume.
        EXPECT_GE(m.fVolumenBem, b.fVolumen);
        EXPECT_LT(m.fVolumenBem - b.fVolumen, 0.01);
        EXPECT_NEAR(m.fVolumenBem * 100.0, std::round(m.fVolumenBem * 100.0), 1e-6);
        EXPECT_DOUBLE_EQ(m.fVolumenErf, m.fVolumenBem);
        EXPECT_EQ(ui.Calls().size(), 0u);
    }
    // Rounded up to whole hundredths; a volume already on the grid stays where it is.
    for (const auto& [wert, gerundet] : {std::pair{12.341, 12.35}, std::pair{12.34, 12.34}, std::pair{0.0, 0.0}})
        EXPECT_DOUBLE_EQ(CBecken::AufrundenHundertstel(wert), gerundet) << wert;
}

TEST_F(InfiltrationMuldeBemessung, LastDurationOfTheRangeIsReported)
{
    struct Fall {
        int typ;
        double dMax;
    };
    for (const Fall& f : {Fall{BR_STATISTIK, 720.0}, Fall{BR_REINHOLD, 150.0}}) {
        regen->SetRegenTyp(f.typ);
        CRegenTabelleMulde m(&model, "M1");
        m.setFlaecheRed(0.05);
        // The same inflow volume at two durations and an infiltration below the inflow's
        // last digit: both balance the same storage, and the tie goes to the longer.
        m.setKfWert(1e-30);
        const double dMax = f.dMax;
        m.regen = [dMax](double D) { return D == 100.0 || D == dMax ? 7200.0 / D : 1.0; };
        ui.QueueMessageBoxAnswer(IDOK, "maßgebende Bemessungsregendauer für Mulde M1");
        ui.QueueMessageBoxAnswer(IDOK, "Entleerungszeit für Mulde M1");
        m.Vordimensionierung();
        EXPECT_DOUBLE_EQ(m.fDauerMass, f.dMax);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(m.BilanzVolumen(100.0).fVolumen, m.BilanzVolumen(f.dMax).fVolumen);
        ui.ClearCalls();
    }
    // One minute before the end governs: no hint.
    regen->SetRegenTyp(BR_REINHOLD);
    CRegenTabelleMulde m(&model, "M2");
    m.setFlaecheRed(0.05);
    m.regen = [](double D) { return D == 149.0 ? 5000.0 : 10.0; };
    m.Vordimensionierung();
    EXPECT_DOUBLE_EQ(m.fDauerMass, 149.0);
    EXPECT_EQ(ui.Calls().size(), 0u);
}

TEST_F(InfiltrationMuldeBemessung, EmptyingTimeFollowsADepthAdaptedAfterTheDesign)
{
    regen->SetRegenTyp(BR_REINHOLD);
    CRegenTabelleMulde m(&model, "M1");
    m.setFlaecheRed(0.05);
    m.setKfWert(1e-5);
    m.regen = [](double D) { return D == 30.0 ? 100.0 : 10.0; };
    auto erwartet = [&m] {
        const double Lh = m.LaengeUeberlauf(), Wh = m.BreiteUeberlauf();
        const double prisma = fPrismatoidVolumen(Lh, Wh, m.fUeberlaufhoehe, m.fNeigung);
        return prisma / ((Lh * Wh + m.fSohlLaenge * m.fSohlBreite) * 0.5 * m.getKfWert() * 0.5);
    };
    // Before any design there is no emptying time to show.
    m.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(m.fEntleerungszeit, 0.0);
    m.Vordimensionierung();
    const double vorher = m.fEntleerungszeit;
    ASSERT_GT(vorher, 0.0);
    const double prismaDesign = m.fPrismaVolumen;
    // The user deepens the swale from 0.30 to 0.40 m with the overflow 0.10 m below the top.
    m.fTiefe = 0.40;
    m.fUeberlaufhoehe = 0.35;
    m.BerechneVolumenEtc();
    EXPECT_NEAR(m.fEntleerungszeit, erwartet(), 1e-9);
    EXPECT_GT(m.fEntleerungszeit, vorher);
    EXPECT_DOUBLE_EQ(m.fPrismaVolumen, prismaDesign) << "the design's prism stays the design's";
}

TEST_F(InfiltrationMuldeBemessung, EmptyingTimeHintAbove24Hours)
{
    regen->SetRegenTyp(BR_REINHOLD);
    CRegenTabelleMulde m(&model, "M1");
    m.setFlaecheRed(0.05);
    m.regen = [](double D) { return D == 30.0 ? 100.0 : 10.0; };
    m.BerechneVolumenEtc();
    const double Lh = m.LaengeUeberlauf(), Wh = m.BreiteUeberlauf();
    const double prisma = fPrismatoidVolumen(Lh, Wh, m.fUeberlaufhoehe, m.fNeigung);
    const double summe = Lh * Wh + m.fSohlLaenge * m.fSohlBreite;
    // The kf value whose emptying time is the given one, to the last bit.
    auto kfFuer = [&](double sekunden) {
        double kf = prisma / (summe * 0.25 * sekunden);
        for (int i = 0; i < 64 && prisma / (summe * 0.5 * kf * 0.5) != sekunden; ++i)
            kf = std::nextafter(kf, prisma / (summe * 0.5 * kf * 0.5) > sekunden ? 1.0 : 0.0);
        return kf;
    };
    m.setKfWert(kfFuer(86400.0));
    m.Vordimensionierung();
    ASSERT_DOUBLE_EQ(m.fEntleerungszeit, 86400.0);
    EXPECT_DOUBLE_EQ(m.fPrismaVolumen, prisma);
    EXPECT_EQ(ui.Calls().size(), 0u) << "exactly 24 h is allowed";

    m.setKfWert(kfFuer(86401.0));
    ui.QueueMessageBoxAnswer(IDOK, "Entleerungszeit für Mulde M1 ist größer als 24 h");
    m.Vordimensionierung();
    EXPECT_NEAR(m.fEntleerungszeit, 86401.0, 1e-6);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(m.bVordimGueltig, 1) << "the hint comes after the results are stored";
    EXPECT_GT(m.fVolumenBem, 0.0);

    // No infiltration: no design volume and no emptying time, no hint.
    ui.ClearCalls();
    m.setKfWert(0.0);
    m.Vordimensionierung();
    EXPECT_DOUBLE_EQ(m.fVolumenBem, 0.0);
    EXPECT_DOUBLE_EQ(m.fEntleerungszeit, 0.0);
    EXPECT_EQ(m.bVordimGueltig, 1);
    EXPECT_EQ(ui.Calls().size(), 0u);
    m.LoescheErgebnisseVorDim();
    EXPECT_DOUBLE_EQ(m.fPrismaVolumen, 0.0) << "cleared with the design results";
}

TEST_F(InfiltrationMuldeBemessung, ConnectedAreaOfTheDesign)
{
    regen->SetRegenTyp(BR_REINHOLD);
    CRegenTabelleMulde m(&model, "M1");
    m.regen = [](double D) { return D == 30.0 ? 100.0 : 10.0; };
    EXPECT_DOUBLE_EQ(m.AngeschlosseneFlaeche(), 20.0) << "rain on the swale itself";
    m.Vordimensionierung();
    EXPECT_GT(m.fVolumenBem, 0.0);

    // A host that does not add the swale's top, with nothing connected: nothing happens.
    iCallingProgramm_g = 2;
    CRegenTabelleMulde n(&model, "M2");
    n.fVolumenBem = 7.0;
    n.Vordimensionierung();
    EXPECT_EQ(n.iAnfragen, 0);
    EXPECT_DOUBLE_EQ(n.fVolumenBem, 7.0);
    EXPECT_EQ(n.bVordimGueltig, 0);
    double d[80], v[80], r[80];
    d[0] = v[0] = r[0] = -1.0;
    EXPECT_EQ(n.EStauVerh(d, v, r), 1);
    EXPECT_EQ(d[0], 0.0);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(r[0], 0.0);
}

TEST_F(InfiltrationMuldeBemessung, DesignChartDurations)
{
    auto erwartet = [](std::vector<double> a, double von, double schritt, double bis) {
        for (double x = von; x <= bis + 1e-9; x += schritt)
            a.push_back(x);
        return a;
    };
    struct Fall {
        int typ;
        double dg;
        std::vector<double> dauern;
    };
    const Fall faelle[] = {
        {BR_STATISTIK, 37.0, erwartet({10, 20, 30, 34, 35, 36, 37, 38, 39, 40}, 50, 10, 720)},
        {BR_STATISTIK, 0.0, erwartet({1, 2, 3, 4, 5, 6, 7}, 10, 10, 710)},
        {BR_REINHOLD, 0.0, erwartet({1, 2, 3, 4, 5, 6, 7}, 10, 5, 150)},
        {BR_STATISTIK, 800.0, erwartet({}, 10, 10, 720)},
        {BR_REINHOLD, 200.0, erwartet({}, 5, 5, 150)},
    };
    for (const Fall& f : faelle) {
        regen->SetRegenTyp(f.typ);
        CRegenTabelleMulde m(&model, "M1");
        m.setFlaecheRed(0.05);
        m.fDauerMass = f.dg;
        const double bem = m.fVolumenBem;
        double d[80], v[80], r[80];
        const int n = m.EStauVerh(d, v, r);
        ASSERT_EQ(n, static_cast<int>(f.dauern.size())) << f.dg;
        for (int i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(d[i], f.dauern[static_cast<size_t>(i)]) << f.dg << " point " << i;
            EXPECT_DOUBLE_EQ(v[i], m.BilanzVolumen(d[i]).fVolumen);
            EXPECT_GT(v[i], 0.0);
            EXPECT_DOUBLE_EQ(r[i], m.regen(d[i]));
        }
        EXPECT_DOUBLE_EQ(m.fVolumenBem, bem) << "the chart changes no design field";
        // Smaller buffers get what fits and nothing beyond them.
        double kd[6], kv[6], kr[6];
        kd[5] = kv[5] = kr[5] = -7.0;
        ASSERT_EQ(m.EStauVerh(kd, kv, kr, 5), std::min(5, n)) << f.dg;
        for (int i = 0; i < std::min(5, n); ++i)
            EXPECT_DOUBLE_EQ(kd[i], f.dauern[static_cast<size_t>(i)]);
        EXPECT_EQ(kd[5], -7.0);
        EXPECT_EQ(kv[5], -7.0);
        EXPECT_EQ(kr[5], -7.0);
    }
    // A geometry the chart cannot use: the message, no points.
    regen->SetRegenTyp(BR_STATISTIK);
    CRegenTabelleMulde m(&model, "M1");
    m.fBreite = 0.5;
    double d[80], v[80], r[80];
    ui.QueueMessageBoxAnswer(IDOK, "Kann Länge für Element M1 nicht ermitteln!");
    EXPECT_EQ(m.EStauVerh(d, v, r), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(InfiltrationMuldeBemessung, AdaptedDimensionHoldsTheRequiredVolume)
{
    CRegenTabelleMulde m(&model, "M1");
    m.fVolumenErf = 12.35;
    const double V = m.fVolumenErf;
    const double n = m.fNeigung;
    auto volumen = [&](double L, double W, double d) {
        const double c = d - m.fUeberlaufhoehe;
        return fPrismatoidVolumen(L - 2 * c * n, W - 2 * c * n, m.fUeberlaufhoehe, n);
    };
    struct Fall {
        int wert;
        double ueberlauf;
    };
    for (const Fall& f : {Fall{0, 0.3}, Fall{1, 0.3}, Fall{0, 0.2}, Fall{1, 0.2}}) {
        m.fLaenge = 10.0;
        m.fBreite = 2.0;
        m.fTiefe = 0.3;
        m.fUeberlaufhoehe = f.ueberlauf;
        const double r = m.WertAnpassen(f.wert);
        ASSERT_GT(r, 0.0);
        EXPECT_NEAR(r * 100.0, std::round(r * 100.0), 1e-6);
        const double L = f.wert == 0 ? r : 10.0, W = f.wert == 1 ? r : 2.0;
        const double Lk = f.wert == 0 ? r - 0.01 : 10.0, Wk = f.wert == 1 ? r - 0.01 : 2.0;
        EXPECT_GE(volumen(L, W, 0.3), V - 1e-9) << f.wert << " " << f.ueberlauf;
        EXPECT_LT(volumen(Lk, Wk, 0.3), V) << "one centimetre less would not hold it";
    }
    // Depth with the sill 0.1 m below the top: the storage height plus 0.1 m.
    m.fLaenge = 10.0;
    m.fBreite = 4.0;
    m.fTiefe = 0.4;
    m.fUeberlaufhoehe = 0.3;
    m.fVolumenErf = 5.0;
    const double t = m.WertAnpassen(2);
    const double Lh = m.LaengeUeberlauf(), Wh = m.BreiteUeberlauf();
    EXPECT_GE(fPrismatoidVolumen(Lh, Wh, t - 0.1, n), 5.0 - 1e-6);
    EXPECT_LT(fPrismatoidVolumen(Lh, Wh, t - 0.11, n), 5.0);

    EXPECT_EQ(m.WertAnpassen(5), 0.0);
    EXPECT_EQ(ui.Calls().size(), 0u) << "an unknown dimension shows nothing";

    // A failed adaptation shows its reason and leaves the dimension as it was.
    m.fBreite = 0.5;
    m.fTiefe = m.fUeberlaufhoehe = 0.3;
    ui.QueueMessageBoxAnswer(IDOK, "Kann Länge für Element M1 nicht ermitteln!");
    m.CMulde::WertAnpassen(0, 0);
    EXPECT_DOUBLE_EQ(m.fLaenge, 10.0);
    m.fBreite = 4.0;
    m.fVolumenErf = 1e6;
    m.fLaenge = 1.0;
    ui.QueueMessageBoxAnswer(IDOK, "Kann Tiefe für Element M1 nicht ermitteln!");
    m.CMulde::WertAnpassen(0, 2);
    EXPECT_DOUBLE_EQ(m.fTiefe, 0.3);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}


// A new swale, 10 x 2 x 0.3 m at 1:2, holds 3.984 m³ at its preset height: for every required
// volume under 1.872 m³ the first Newton step lands below the bottom. The search goes on from
// there to the depth that holds the volume, as the worksheet's iteration does.
TEST_F(InfiltrationMuldeBemessung, ADepthSearchThatStepsBelowTheBottomEndsAtTheDepthThatHoldsTheVolume)
{
    CRegenTabelleMulde m(&model, "M1");
    struct Fall {
        double volumen;
        double tiefe;
    };
    // 0.3 -> -0.124 -> 0.023 -> 0.0523 -> 0.0534 for 1 m³.
    for (const Fall& f : {Fall{1.0, 0.06}, Fall{1.48, 0.09}, Fall{1.87, 0.11}, Fall{0.01, 0.01}, Fall{2.5, 0.16}}) {
        SCOPED_TRACE(f.volumen);
        m.fLaenge = 10.0;
        m.fBreite = 2.0;
        m.fTiefe = m.fUeberlaufhoehe = 0.3;
        m.fNeigung = 2.0;
        m.fVolumenErf = f.volumen;
        const double t = m.WertAnpassen(2);
        EXPECT_NEAR(t, f.tiefe, 1e-12);
        EXPECT_GE(fPrismatoidVolumen(10.0, 2.0, t, 2.0), f.volumen);
        EXPECT_LT(fPrismatoidVolumen(10.0, 2.0, t - 0.01, 2.0), f.volumen) << "one centimetre less would not hold it";
        // The basin's adaptation writes it, the overflow height with it.
        m.CMulde::WertAnpassen(0, 2);
        EXPECT_NEAR(m.fTiefe, f.tiefe, 1e-12);
        EXPECT_NEAR(m.fUeberlaufhoehe, f.tiefe, 1e-12);
    }
    EXPECT_TRUE(ui.Calls().empty()) << "no message where the depth is found";

    // More than the pit holds before its slopes meet (4.667 m³): no depth, and it says so.
    m.fLaenge = 10.0;
    m.fBreite = 2.0;
    m.fTiefe = m.fUeberlaufhoehe = 0.3;
    m.fVolumenErf = 5.0;
    ui.QueueMessageBoxAnswer(IDOK, "Kann Tiefe für Element M1 nicht ermitteln!");
    EXPECT_EQ(m.WertAnpassen(2), 0.0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

} // namespace

// The activated-sludge tank: aeration, temperature, controller, the ASM1 step's balances,
// its independence of the time step and its robustness, the load hand-over and its records.
#include "Bsm1Anlage.h"
#include "TreatmentTestSupport.h"

#include "model/rain/Kennlinie.h"
#include "model/treatment/BelebungsBecken.h"
#include "model/treatment/Klaeranlage.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace {

class TreatmentBelebung : public TreatmentTest {
protected:
    // A model whose treatment flag hands COD and nitrogen to the ASM1 states.
    std::unique_ptr<CTarveloObjekt> KlaerModell()
    {
        CTarveloObjekt::iASMModellTyp = 1;
        auto m = Modell();
        CTarveloObjekt::bKlaer = 1;
        return m;
    }
    // A tank of volume V [m³] that drains to the model's sink.
    static CBelebungsBecken* Becken(CTarveloObjekt& m, double V)
    {
        auto* b = new CBelebungsBecken(&m, UxString("BB"));
        b->Zuordnen();
        b->setZiel(m.pNirvana);
        b->fVolumen = V;
        return b;
    }
};

enum { SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK, QL };

// The tank's start content in g/m³ (SO mg/l, SALK mmol/l).
std::vector<double> Start()
{
    return {40, 50, 800, 90, 500, 40, 500, 2.0, 10, 10, 1, 1, 7.0, 0};
}

TEST_F(TreatmentBelebung, AerationByZoneType)
{
    EXPECT_NEAR(CBelebungsBecken::Sauerstoffsaettigung(20.0), 8.63736, 1e-12);
    auto m = Modell();
    auto* b = new CBelebungsBecken(m.get(), UxString("BB"));
    b->fVolumen = 1000.0;
    b->fTempKB = 20.0;
    std::vector<double> A(14, 0.0), B = Start(), d(14);
    struct Fall {
        int zone;
        double T;
        double otr;
    } faelle[] = {
        {2, 20.0, (8.63736 - 2.0) / 8.63736 * 4.0 * 20000.0 * 16.0 / 1000.0},
        {0, 20.0, 0.0},
        {1, 20.0, 0.0},
        {3, 20.0, (8.63736 - 2.0) / 8.63736 * 4.0 * 20000.0 * 16.0 / 1000.0},
        {4, 10.0, 0.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zone);
        b->SetBiozellenTyp(f.zone);
        b->fTempKB = f.T;
        b->Ableitungen(A.data(), B.data(), d.data(), 20000.0);
        if (f.zone == 4) {
            const double cs = CBelebungsBecken::Sauerstoffsaettigung(10.0);
            const double e = 100.0 * cs / (4.0 * 9.0);
            EXPECT_NEAR(b->fOTR, (cs - 2.0) / cs * 4.0 * 20000.0 * e / 1000.0, 1e-9);
        } else {
            EXPECT_NEAR(b->fOTR, f.otr, 1e-9);
        }
    }
    b->SetBiozellenTyp(2);
    b->fTempKB = 20.0;
    b->Ableitungen(A.data(), B.data(), d.data(), 20000.0);
    EXPECT_NEAR(b->fOTR, 983.6, 0.05);
}

TEST_F(TreatmentBelebung, RatesAt20DegreesUseTheParametersAsTheyStand)
{
    auto m = Modell();
    auto* b = new CBelebungsBecken(m.get(), UxString("BB"));
    b->fVolumen = 1000.0;
    b->fTempKB = 20.0;
    std::vector<double> A(14, 0.0), B = Start(), d(14);
    b->Ableitungen(A.data(), B.data(), d.data(), 20000.0);
    const double fOH = 2.0 / 2.2, fS = 50.0 / 70.0, fAH = 7.0 / 7.1;
    EXPECT_NEAR(b->fRate[0], 6.0 * fS * fOH * fAH * 500.0, 1e-9);
    EXPECT_NEAR(b->fRate[3], 0.62 * 500.0, 1e-12);
    EXPECT_NEAR(b->fRate[4], 0.15 * 40.0, 1e-12);
    EXPECT_NEAR(b->fRate[5], 0.08 * 1.0 * 500.0, 1e-12);
    // At 10 °C the growth of heterotrophs slows by exp(-0.069 * 10).
    b->fTempKB = 10.0;
    b->Ableitungen(A.data(), B.data(), d.data(), 20000.0);
    EXPECT_NEAR(b->fRate[0], 6.0 * std::exp(-0.69) * fS * fOH * fAH * 500.0, 1e-9);
    // Nothing left to hydrolyse or to feed on: the divisions give 0, not a NaN.
    std::vector<double> leer(14, 0.0);
    b->Ableitungen(A.data(), leer.data(), d.data(), 20000.0);
    for (int k = 0; k < 14; ++k)
        EXPECT_TRUE(std::isfinite(d[static_cast<size_t>(k)])) << k;
    EXPECT_EQ(b->fRate[6], 0.0);
}

TEST_F(TreatmentBelebung, ControllerHoldsTheLowerBoundWhileOxygenIsHigh)
{
    auto m = KlaerModell();
    auto* b = Becken(*m, 1000.0);
    b->iLuftModus = 1;
    b->InitSimulation();
    EXPECT_EQ(b->fRegelIntegral, 0.0);
    // An integral that asks for 200000 m³/d to begin with.
    b->fRegelIntegral = 200000.0 * 86400.0 / 780000.0;
    b->pZustandAlt()->SO = 6.0;
    std::vector<double> luft;
    for (int s = 0; s < 40; ++s) {
        b->Abfluss();
        luft.push_back(b->fLuft);
    }
    EXPECT_LT(luft[1], luft[0]);
    EXPECT_EQ(luft.back(), 20000.0) << "held at the lower bound";
    EXPECT_GT(b->pZustand()->SO, 2.0);
}

// Runs a tank fed with constant wastewater until its content stops changing; answers the
// relative change of the last day.
double Stationaer(CBelebungsBecken& b, CZustandASM1& zu, double q, int tage)
{
    double aenderung = 0.0;
    for (int t = 0; t < tage; ++t) {
        CZustandASM1 vorher = *b.pZustand();
        for (int s = 0; s < 288; ++s) {
            CZustandASM1 last = zu;
            last *= q;
            b.setQzu(q);
            b.setFracht(nullptr, 0.0, &last);
            b.Abfluss();
        }
        aenderung = 0.0;
        for (int k = 0; k < QL; ++k) {
            const double x = b.pZustand()->GetZustand(k), y = vorher.GetZustand(k);
            if (std::fabs(x) > 1e-9)
                aenderung = std::max(aenderung, std::fabs(x - y) / std::fabs(x));
        }
    }
    return aenderung;
}

TEST_F(TreatmentBelebung, SteadyStateBalancesCodAndNitrogenOverTheTank)
{
    auto m = KlaerModell();
    auto* b = Becken(*m, 2000.0);
    b->InitSimulation();
    CZustandASM1 zu;
    zu.SI = 0.03, zu.SS = 0.1, zu.XI = 0.05, zu.XS = 0.2, zu.XBH = 0.01, zu.SNH = 0.03, zu.SND = 0.004,
    zu.XND = 0.008, zu.SALK = 7.0, zu.SO = 0.0, zu.SNO = 0.001;
    const double q = 0.005;
    const double aenderung = Stationaer(*b, zu, q, 200);
    ASSERT_LT(aenderung, 1e-9) << "steady";
    // Conversion by the rates at the steady content, independently of the step.
    std::vector<double> A(14), B(14), d(14);
    for (int k = 0; k < 14; ++k) {
        const bool eigen = k == SO || k == SALK;
        A[static_cast<size_t>(k)] = zu.GetZustand(k) * (eigen ? 1.0 : 1000.0);
        B[static_cast<size_t>(k)] = b->pZustand()->GetZustand(k) * (eigen ? 1.0 : 1000.0);
    }
    b->Ableitungen(A.data(), B.data(), d.data(), b->fLuft);
    RatenUmsatz u;
    u.Schritt(*b, 86400.0);
    const double Qd = q * 86400.0;
    auto summe = [&](const std::vector<double>& x, bool csb) {
        return csb ? x[SI] + x[SS] + x[XI] + x[XS] + x[XBH] + x[XBA] + x[XP] : x[SNO] + x[SNH] + x[SND] + x[XND];
    };
    for (bool csb : {true, false}) {
        SCOPED_TRACE(csb ? "COD" : "N");
        const double ein = Qd * summe(A, csb);
        const double aus = Qd * summe(B, csb) + 1000.0 * (csb ? u.csb : u.n);
        EXPECT_LT(std::fabs(ein - aus) / ein, 1e-6) << ein << " " << aus;
    }
    EXPECT_GT(b->fRate[2], 0.0) << "the nitrifiers stayed";
    EXPECT_LT(B[SNH], A[SNH]);
}

// Return flow and withdrawal carry the tank's content away: the inert soluble COD passes
// unchanged whatever path it takes, and over a month with a daily swing COD and nitrogen
// balance to rounding: inflow = outflow + return + withdrawal + conversion + change held,
// where the COD converted is what the tank reports less the COD of the nitrate taken for
// growth, which its conversion counts but no substrate paid.
TEST_F(TreatmentBelebung, WhatLeavesByReturnOrWithdrawalLeavesTheBalance)
{
    const struct {
        double rueck, abzug; // shares of the inflow
    } faelle[] = {{0.5, 0.0}, {0.0, 0.5}, {0.25, 0.25}, {0.3, 0.1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.rueck << " " << f.abzug);
        auto m = KlaerModell();
        auto* b = Becken(*m, 1500.0);
        b->setZielQrueck(new CBelebungsBecken(m.get(), UxString("Rueck")));
        b->iRuecklaufTyp = 2;
        b->bKLRueckAuto = 0;
        const double x[2] = {0.0, 1.0}, y[2] = {0.0, f.rueck};
        b->GetKLRueck()->UebertrageFeld(2, x, y);
        b->fQabzugMax = f.abzug * 0.01;
        b->InitSimulation();
        b->pZustandAlt()->SI = 0.03;
        const double csb0 = Inhalt(*b, true), n0 = Inhalt(*b, false);
        double siFehler = 0.0;
        for (int s = 0; s < 30 * 288; ++s) {
            const double q = 0.01 * (0.6 + 0.8 * std::sin(3.14159265358979 * (s % 288) / 288.0));
            CZustandASM1 zu;
            zu.SI = 0.03, zu.SS = 0.1, zu.XI = 0.05, zu.XS = 0.2, zu.XBH = 0.01, zu.SNH = 0.03 + 0.01 * (s % 7),
            zu.SND = 0.004, zu.XND = 0.008, zu.SALK = 7.0, zu.SNO = 0.001;
            zu *= q;
            b->setQzu(q);
            b->setFracht(nullptr, 0.0, &zu);
            b->Abfluss();
            for (CZustandASM1* z : {b->pZustand(), b->pZustandAb(), b->pZustandRueck(), b->pZustandAbzug()})
                siFehler = std::max(siFehler, std::fabs(z->SI - 0.03));
        }
        EXPECT_LT(siFehler, 1e-15) << "SI equals the inflow's at every step";
        EXPECT_NEAR(b->getSumQrueck(), f.rueck * b->getSumQzu(), 1e-9 * b->getSumQzu());
        EXPECT_NEAR(b->getSumQabzug(), f.abzug * 0.01 * 30 * 86400.0, 1e-9 * b->getSumQzu());
        const Umsatz u(std::vector<CBelebungsBecken*>{b});
        EXPECT_GT(u.csbNitrat, 0.0) << "growth took nitrate";
        for (bool csb : {true, false}) {
            SCOPED_TRACE(csb ? "COD" : "N");
            auto summe = [csb](CZustandASM1* z) { return csb ? z->GetSummeCSBTotal() : z->GetSummeNTotal(); };
            const double ein = summe(b->pZustandSumZu());
            const double aus = summe(b->pZustandSumAb()) + summe(b->pZustandSumRueck()) + summe(b->pZustandSumAbzug()) +
                               u.Wasser(csb) + Inhalt(*b, csb) - (csb ? csb0 : n0);
            EXPECT_LT(std::fabs(ein - aus), 1e-10 * ein) << ein << " " << aus;
        }
    }
}

// A tank without volume converts nothing and passes its inflow on as it came.
TEST_F(TreatmentBelebung, WithoutVolumeTheInflowPassesOn)
{
    auto m = KlaerModell();
    auto* b = Becken(*m, 0.0);
    b->InitSimulation();
    CZustandASM1 zu;
    zu.SI = 0.03, zu.SS = 0.1, zu.XS = 0.2, zu.XBH = 0.05, zu.SNH = 0.03, zu.SO = 1.0, zu.SALK = 7.0;
    CZustandASM1 last = zu;
    last *= 0.02;
    b->setQzu(0.02);
    b->setFracht(nullptr, 0.0, &last);
    b->Abfluss();
    for (int k = 0; k < QL; ++k)
        EXPECT_NEAR(b->pZustandAb()->GetZustand(k), zu.GetZustand(k), 1e-15) << k;
}

// The benchmark plant keeps at the model's default step of five minutes, and at fifteen,
// the steady state it keeps at one minute; no component of a tank or the clarifier ever
// turns negative or rises above oxygen saturation. (Started at the steady state that a
// 400-day run at one-minute steps reached; 60 days each keep the suite quick.)
TEST_F(TreatmentBelebung, Bsm1PlantKeepsItsSteadyStateAtLongSteps)
{
    const double cs = CBelebungsBecken::Sauerstoffsaettigung(20.0);
    std::map<int, CZustandASM1> ende;
    for (int minuten : {1, 5, 15}) {
        SCOPED_TRACE(minuten);
        Bsm1Anlage a(minuten);
        a.StarteStationaer();
        int fehler = 0;
        for (int s = 0; s < 60 * a.SchritteProTag(); ++s) {
            a.Schritt();
            for (int i = 0; i <= Bsm1Anlage::TANKS; ++i) {
                CZustandASM1* z = i < Bsm1Anlage::TANKS ? a.becken[i]->pZustand() : a.nkb->pZustand();
                for (int k = 0; k < QL; ++k)
                    if (!(z->GetZustand(k) >= 0.0) || !std::isfinite(z->GetZustand(k)))
                        ++fehler;
                if (z->SO > cs)
                    ++fehler;
            }
        }
        EXPECT_EQ(fehler, 0) << "negative, not finite or above saturation";
        ende[minuten] = *a.Letztes()->pZustand();
    }
    for (int k : {SS, SO, SNO, SNH, XBH, XBA})
        for (int minuten : {5, 15}) {
            const double soll = ende[1].GetZustand(k);
            EXPECT_NEAR(ende[minuten].GetZustand(k), soll, 0.01 * soll) << "component " << k << ", " << minuten << " min";
        }
    EXPECT_NEAR(ende[1].SNH * 1000.0, 1.096802, 0.002) << "the one-minute run stayed at its steady state";
}

// The benchmark plant's five tanks under an influent flow that swings by half its mean over
// the day (its concentrations constant), 20 days from the plant's steady state, with the
// recycle and the return sludge entering the first tank at their steady composition (the
// last tank's content, the sludge's particulate matter thickened twofold) instead of coming
// back a model step late from the last tank and the clarifier. The run at one-minute steps is
// converged: at 30 s no value at any quarter hour of the last day moves by a quarter of the 1 %
// allowed below. At 5 and 15 minutes every tank's oxygen, ammonium and nitrate at every
// quarter hour lies within 1 % of that run's daily mean, and the effluent's at 5 minutes (at
// 15 the clarifier's own one-step mixing moves it by a little over 2 %).
TEST_F(TreatmentBelebung, Bsm1TanksFollowTheDailySwingAtLongSteps)
{
    constexpr int WERTE = 3 * Bsm1Anlage::TANKS + 3;
    using Verlauf = std::vector<std::array<double, WERTE>>;
    // SO, SNH and SNO [mg/l] of the tanks and the effluent at the quarter hours of day 20,
    // from a run at the given step [s].
    auto lauf = [](int sekunden) {
        Bsm1Anlage a(1);
        a.StarteStationaer();
        CZustandASM1 rezirkulation = *a.Letztes()->pZustandAlt(), schlamm = rezirkulation;
        rezirkulation *= Bsm1Anlage::QA / 86400.0;
        for (int k : {XI, XS, XBH, XBA, XP, XND})
            schlamm[k] *= 2.0;
        schlamm *= Bsm1Anlage::QR / 86400.0;
        a.Letztes()->setZielQrueck(nullptr);
        a.nkb->setZielQrueck(nullptr);
        a.model->iZeitschrittSek = sekunden;
        const int tag = a.SchritteProTag(), n = 20 * tag, je = 900 / sekunden;
        Verlauf werte;
        for (int s = 0; s < n; ++s) {
            a.becken[0]->setQzuRuecklauf((Bsm1Anlage::QA + Bsm1Anlage::QR) / 86400.0);
            a.becken[0]->setFracht(nullptr, 0.0, &rezirkulation);
            a.becken[0]->setFracht(nullptr, 0.0, &schlamm);
            a.Schritt(a.TagesgangZulauf(s));
            if (s >= n - tag && (s + 1) % je == 0) {
                std::array<double, WERTE> w{};
                for (int i = 0; i <= Bsm1Anlage::TANKS; ++i) {
                    CZustandASM1* z = i < Bsm1Anlage::TANKS ? a.becken[i]->pZustand() : a.nkb->pZustandAb();
                    w[3 * static_cast<size_t>(i)] = z->SO;
                    w[3 * static_cast<size_t>(i) + 1] = z->SNH * 1000.0;
                    w[3 * static_cast<size_t>(i) + 2] = z->SNO * 1000.0;
                }
                werte.push_back(w);
            }
        }
        for (const CBelebungsBecken* b : a.becken)
            EXPECT_EQ(b->iAmAnschlag, 0) << "a step took its rest in one sub-step";
        return werte;
    };
    // The largest deviation of a value from the reference's, as a share of its daily mean.
    auto abweichung = [](const Verlauf& werte, const Verlauf& referenz, size_t i) {
        double mittel = 0.0, groesste = 0.0;
        for (size_t t = 0; t < referenz.size(); ++t) {
            mittel += referenz[t][i] / static_cast<double>(referenz.size());
            groesste = std::max(groesste, std::fabs(werte[t][i] - referenz[t][i]));
        }
        return groesste / mittel;
    };
    const char* const groessen[3] = {"SO", "SNH", "SNO"};
    auto name = [&](size_t i) {
        return (i / 3 < Bsm1Anlage::TANKS ? "tank " + std::to_string(i / 3 + 1) : std::string("effluent")) + " " +
               groessen[i % 3];
    };
    const Verlauf referenz = lauf(60), feiner = lauf(30);
    ASSERT_EQ(referenz.size(), 96u);
    for (size_t i = 0; i < WERTE; ++i)
        EXPECT_LT(abweichung(feiner, referenz, i), 0.0025) << name(i) << ": the one-minute run is not converged";
    for (int sekunden : {300, 900}) {
        const Verlauf werte = lauf(sekunden);
        ASSERT_EQ(werte.size(), 96u);
        for (size_t i = 0; i < WERTE; ++i) {
            if (i >= 3 * Bsm1Anlage::TANKS && sekunden > 300)
                continue;
            EXPECT_LT(abweichung(werte, referenz, i), 0.01) << name(i) << " at " << sekunden / 60 << " min";
        }
    }
}

// The conversion rates of the model where nitrogen suffices, to rounding, against the formulas
// written out here; where a nitrogen source of growth runs short, growth takes no more than is
// there: none of an empty source, the nitrate's share from ammonium where that is left.
TEST_F(TreatmentBelebung, RatesAreTheModelsWhereNitrogenSufficesAndDrawNoSourceBelowEmpty)
{
    auto m = Modell();
    auto* b = new CBelebungsBecken(m.get(), UxString("BB"));
    b->fVolumen = 1000.0;
    b->fTempKB = 15.0;
    b->SetBiozellenTyp(2);
    // The model's rates and conversion [g/(m³·d)] at content B, written out afresh.
    auto modell = [&](const std::vector<double>& B, std::vector<double>& R) {
        const double T = b->fTempKB, D = 20.0 - T;
        const double muH = b->fMueH * std::exp(-0.069 * D), ka = b->fka * std::exp(-0.069 * D);
        const double bH = b->fbH * std::exp(-0.11 * D), kh = b->fkh * std::exp(-0.11 * D), KX = b->fKX * std::exp(-0.11 * D);
        const double muA = b->fMueA * std::exp(-0.098 * D), bA = b->fbA * std::exp(-0.098 * D);
        auto mo = [](double s, double k) { return s > 0.0 ? s / (s + k) : 0.0; };
        const double fOH = mo(B[SO], b->fKOH), fNO = mo(B[SNO], b->fKNO), fAH = mo(B[SALK], b->fKALKH);
        const double fNHH = mo(B[SNH], b->fKNHH), gNO = b->fKNHH / (B[SNH] + b->fKNHH);
        const double r1 = muH * mo(B[SS], b->fKS) * fOH * fAH * B[XBH];
        const double r2 = muH * mo(B[SS], b->fKS) * (1.0 - fOH) * fNO * b->fEtaG * fAH * B[XBH];
        const double r3 = muA * mo(B[SNH], b->fKNH) * mo(B[SO], b->fKOA) * mo(B[SALK], b->fKALKA) * B[XBA];
        const double r4 = bH * B[XBH], r5 = bA * B[XBA], r6 = ka * B[SND] * B[XBH];
        const double q = B[XS] / B[XBH];
        const double r7 = kh * q / (KX + q) *
                          (fOH + b->fEtaH * (1.0 - fOH) * fNO + b->fEtaAnaerob * b->fKAnaerob / (B[SNO] + B[SO] + b->fKAnaerob)) *
                          B[XBH];
        const double r8 = r7 * B[XND] / B[XS];
        const double YH = b->fYH, YA = b->fYA, iXB = b->fiXB, fP = b->ffP;
        const double cs = CBelebungsBecken::Sauerstoffsaettigung(T);
        const double otr = (cs - B[SO]) / cs * b->fEinblastiefe * b->fLuftmenge * b->fSauerstoffEintrag * b->fAlpha / b->fVolumen;
        R = {0.0,
             -(r1 + r2) / YH + r7,
             0.0,
             (1.0 - fP) * (r4 + r5) - r7,
             r1 + r2 - r4,
             r3 - r5,
             fP * (r4 + r5),
             (YH - 1.0) / YH * r1 + (YA - 4.57) / YA * r3 + otr,
             ((YH - 1.0) / (2.86 * YH) - gNO * iXB) * r2 - gNO * iXB * r1 + r3 / YA,
             -fNHH * iXB * (r1 + r2) - (iXB + 1.0 / YA) * r3 + r6,
             -r6 + r8,
             (iXB - fP * b->fiXP) * (r4 + r5) - r8,
             -iXB / 14.0 * r1 + ((1.0 - YH) / (40.04 * YH) - iXB / 14.0) * r2 - (iXB / 14.0 + 1.0 / (7.0 * YA)) * r3 + r6 / 14.0,
             0.0};
    };
    // Contents in g/m³ (SO mg/l, SALK mmol/l): a new tank's, the benchmark's first and last
    // tank, nitrogen sources just above where they count as short.
    const std::vector<double> inhalte[] = {
        Start(),
        {30, 2.752, 1149.7, 80.84, 2553.4, 150.9, 449.4, 0.0074, 6.830, 7.381, 1.220, 5.198, 4.785, 0},
        {30, 0.870, 1149.7, 48.16, 2560.9, 152.3, 452.8, 0.828, 12.17, 1.097, 0.688, 3.449, 3.955, 0},
        {20, 40.0, 500.0, 150.0, 1500.0, 80.0, 300.0, 1.5, 0.0101, 0.0102, 2.0, 3.0, 5.0, 0},
    };
    const std::vector<double> A(14, 0.0);
    std::vector<double> d(14), R;
    for (bool zusaetze : {true, false}) {
        if (!zusaetze)
            b->fKNHH = b->fEtaAnaerob = b->fKALKH = b->fKALKA = 0.0;
        for (const auto& B : inhalte) {
            SCOPED_TRACE(testing::Message() << "additions " << zusaetze << ", SNH " << B[SNH]);
            b->Ableitungen(A.data(), B.data(), d.data(), b->fLuftmenge);
            modell(B, R);
            for (int k = 0; k < QL; ++k) {
                const size_t i = static_cast<size_t>(k);
                EXPECT_NEAR(d[i], R[i], 1e-13 * (std::fabs(R[i]) + 1.0)) << "component " << k;
            }
        }
    }
    // Short of nitrogen, with and without the nitrate share of the growth nitrogen.
    struct Fall {
        bool zusaetze;
        double snh, sno;
    } faelle[] = {{true, 0.0, 0.0}, {false, 0.0, 5.0}, {true, 5.0, 0.0}, {false, 0.004, 0.0}, {true, 0.0, 0.004}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "additions " << f.zusaetze << ", SNH " << f.snh << ", SNO " << f.sno);
        b->ResetASM1Param();
        if (!f.zusaetze)
            b->fKNHH = b->fEtaAnaerob = b->fKALKH = b->fKALKA = 0.0;
        std::vector<double> B = Start();
        B[SND] = 0.0;
        B[SNH] = f.snh;
        B[SNO] = f.sno;
        b->Ableitungen(A.data(), B.data(), d.data(), b->fLuftmenge);
        modell(B, R);
        const double wachstum = b->fRate[0] + b->fRate[1];
        if (f.snh == 0.0 && (f.sno == 0.0 || !f.zusaetze)) {
            EXPECT_EQ(wachstum, 0.0) << "no nitrogen source, no growth";
        } else if (f.snh == 5.0) {
            // Ammonium takes over the nitrate's share: growth as the model has it.
            EXPECT_NEAR(wachstum, R[XBH] + b->fRate[3], 1e-12 * wachstum);
        } else {
            EXPECT_GT(wachstum, 0.0);
            EXPECT_LT(wachstum, R[XBH] + b->fRate[3]) << "growth slows as its nitrogen runs short";
        }
        if (f.snh == 0.0) {
            EXPECT_GE(d[SNH], 0.0) << "no ammonium drawn from none";
        }
        if (f.sno == 0.0) {
            EXPECT_GE(d[SNO], 0.0) << "no nitrate drawn from none";
        }
        // Whatever growth there is takes its nitrogen, all of it, from the two sources.
        const double nQuellen = d[SNH] + d[SNO] - b->fRate[5] - b->fRate[2] / b->fYA +
                                b->fRate[2] * (b->fiXB + 1.0 / b->fYA) + (1.0 - b->fYH) / (2.86 * b->fYH) * b->fRate[1];
        EXPECT_NEAR(-nQuellen, b->fiXB * wachstum, 1e-12 * (1.0 + b->fiXB * wachstum));
    }
}

TEST_F(TreatmentBelebung, ThirtyDaysWithAStormStayFiniteAndNonNegative)
{
    auto m = KlaerModell();
    for (int zone : {0, 1, 2, 4}) {
        SCOPED_TRACE(zone);
        auto* b = Becken(*m, 300.0);
        b->iLuftModus = zone == 4 ? 1 : 0;
        b->InitSimulation();
        b->SetBiozellenTyp(zone);
        bool gut = true;
        for (int s = 0; s < 30 * 288; ++s) {
            const bool sturm = s / 288 == 12 && s % 288 > 100 && s % 288 < 160;
            CZustandASM1 zu;
            zu.SS = sturm ? 0.02 : 0.15, zu.XS = sturm ? 0.5 : 0.2, zu.SNH = sturm ? 0.005 : 0.04;
            zu.XI = 0.05, zu.SALK = sturm ? 1.0 : 7.0, zu.XND = 0.01, zu.SND = 0.005;
            const double q = sturm ? 0.3 : 0.01;
            zu *= q;
            b->setQzu(q);
            b->setFracht(nullptr, 0.0, &zu);
            b->Abfluss();
            for (int k = 0; k < 14; ++k) {
                const double x = b->pZustand()->GetZustand(k);
                if (!(x >= 0.0) || !std::isfinite(x))
                    gut = false;
            }
            if (b->pZustand()->SO > CBelebungsBecken::Sauerstoffsaettigung(b->fTempKB))
                gut = false;
        }
        EXPECT_TRUE(gut);
    }
}

TEST_F(TreatmentBelebung, WithoutTheTreatmentFlagLoadsPassUnchanged)
{
    CTarveloObjekt::iASMModellTyp = 1;
    auto m = Modell();
    auto* b = new CBelebungsBecken(m.get(), UxString("BB"));
    b->setZiel(m->pNirvana);
    b->InitSimulation();
    const CZustandASM1 vorher = *b->pZustandAlt();
    std::vector<double> last = {0.01, 0.002, 0.0005, 0.003};
    b->setQzu(0.01);
    b->CAbfluss::setFracht(last.data(), 0.0);
    b->Abfluss();
    EXPECT_EQ(m->pNirvana->getFrachtZu(0), 0.01);
    EXPECT_EQ(b->pZustandAlt()->XBH, vorher.XBH) << "the states stay untouched";
}

TEST_F(TreatmentBelebung, ArchiveFieldsByVersion)
{
    auto m = Modell();
    auto* b = new CBelebungsBecken(m.get(), UxString("BB"));
    b->fMueA = 0.8;
    b->iBiozellenTyp = 4;
    b->iLuftModus = 1;
    b->fLuftmenge = 12345.0;
    b->cRegelParameter.fWert[0] = 1000.0;
    b->fAlpha = 0.7;
    b->fSauerstoffEintrag = 18.0;
    b->fEinblastiefe = 5.5;
    struct Fall {
        double v;
        int zone;
        double luft, alpha, eintrag, tiefe;
    } faelle[] = {
        {3.423, 2, 20000.0, 1.0, 16.0, 4.0}, {3.424, 4, 12345.0, 1.0, 16.0, 4.0}, {3.425, 4, 12345.0, 0.7, 16.0, 4.0},
        {3.426, 4, 12345.0, 0.7, 18.0, 4.0}, {3.427, 4, 12345.0, 0.7, 18.0, 5.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        const std::vector<BYTE> bytes = Archiviere(*b, f.v);
        auto* c = new CBelebungsBecken(m.get(), UxString("C"));
        LiesArchiv(*c, bytes, f.v);
        EXPECT_EQ(c->fMueA, 0.8);
        EXPECT_EQ(c->iBiozellenTyp, f.zone);
        EXPECT_EQ(c->fLuftmenge, f.luft);
        EXPECT_EQ(c->cRegelParameter.fWert[0], f.v > 3.4235 ? 1000.0 : 20000.0);
        EXPECT_EQ(c->fAlpha, f.alpha);
        EXPECT_EQ(c->fSauerstoffEintrag, f.eintrag);
        EXPECT_EQ(c->fEinblastiefe, f.tiefe);
        delete c;
    }
}

TEST_F(TreatmentBelebung, CsvRecordCarriesTheTank)
{
    auto m = Modell();
    auto* b = new CBelebungsBecken(m.get(), UxString("BB"));
    b->Neu();
    b->fVolumen = 900.0;
    b->fKS = 15.0;
    b->iLuftModus = 1;
    b->fRegelIntegral = 5.0;
    const std::string datei = (dir / "bb.csv").string();
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        b->SetAusgabeKopf(1);
        b->SchreibeObjekt(out, 0);
    }
    const std::vector<std::string> zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1].rfind("BBBECKEN;BB;", 0), 0u);
    auto anderes = Modell();
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    auto* c = new CBelebungsBecken(anderes.get(), in, 0, 5.0);
    EXPECT_EQ(c->fVolumen, 900.0);
    EXPECT_EQ(c->fKS, 15.0);
    EXPECT_EQ(c->iLuftModus, 1);
    auto* kopie = new CBelebungsBecken(anderes.get(), UxString("K"));
    kopie->fRegelIntegral = 3.0;
    *kopie = b;
    EXPECT_EQ(kopie->fRegelIntegral, 3.0) << "a copy keeps its own integral";
    EXPECT_EQ(kopie->fKS, 15.0);
    iCallingProgramm_g = 6;
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(b->GetTabellenTyp(t), -1);
}

TEST_F(TreatmentBelebung, TableCellsFollowTheirColumns)
{
    const int vorher = CTarveloObjekt::bTovraKlaer;
    CTarveloObjekt::bTovraKlaer = 1;
    CBelebungsBecken::InitTabellen();
    auto m = Modell();
    auto* b = new CBelebungsBecken(m.get(), UxString("BB"));
    b->Neu();
    b->setFlaeche(0.5);
    b->setGKK(100.0, 200.0);
    b->InitSimulation();
    for (int s = 0; s < 2; ++s) {
        b->setQzu(0.01);
        b->Abfluss();
    }
    const std::string nb(m->cNichtBerechnet.c_str());
    EXPECT_EQ(std::string(b->GetTabellenText(1, 1).c_str()), nb) << "no results before the run's end";
    b->SimEnde();
    const auto zahl = [](double w) { return std::string(platform::FormatDouble("%7.2lf", w)); };
    const struct {
        int tabelle, spalte;
        std::string text;
    } zellen[] = {
        {0, 0, "BB"},
        {0, 1, std::string(m->pNirvana->getName().c_str())},
        {0, 2, zahl(100.0)},
        {0, 3, zahl(200.0)},
        {1, 0, "BB"},
        {1, 1, zahl(b->getSumZulauf() * m->fWBFaktor)},
        {1, 2, zahl(b->getSumAblauf() * m->fWBFaktor)},
        {1, 3, zahl(10.0)},
        {1, 6, zahl(b->getFehlerProz())},
    };
    for (const auto& z : zellen) {
        SCOPED_TRACE(std::to_string(z.tabelle) + "/" + std::to_string(z.spalte));
        EXPECT_EQ(std::string(b->GetTabellenText(z.tabelle, z.spalte).c_str()), z.text);
    }
    EXPECT_NEAR(b->getSumZulauf(), 6.0, 1e-9) << "two steps of 0.01 m³/s over 300 s";
    CTarveloObjekt::bTovraKlaer = vorher;
}

} // namespace

#pragma once
// A plant after the IWA Benchmark Simulation Model No. 1, built from the program's own
// elements: two anoxic tanks of 1000 m³ and three aerated tanks of 1333 m³ in series, an
// internal recycle from the last tank to the first, the secondary clarifier (1500 m², 4 m)
// with a constant efficiency, its return sludge to the first tank and its surplus-sludge
// withdrawal, the benchmark's constant influent. The tanks run at 20 °C with the
// benchmark's kinetic parameters, with the model's extensions switched off (anaerobic
// hydrolysis, nitrate as a nitrogen source of growth, alkalinity limits), and their air
// flows give the benchmark's oxygen transfer coefficients. Shared by the tests and the
// benchmark; the caller keeps the library's globals (host code, treatment switches).
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "model/treatment/BelebungsBecken.h"
#include "model/treatment/NachklaerBecken.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

class Bsm1Anlage {
public:
    static constexpr int TANKS = 5;
    static constexpr double Q0 = 18446.0, QA = 55338.0, QR = 18446.0, QW = 385.0; // m³/d

    // A simulation model with the ASM1 states and the treatment flag on, a time step of
    // the given minutes and the pollutants COD, N and P.
    static std::unique_ptr<CTarveloObjekt> KlaerModell(int minuten)
    {
        iCallingProgramm_g = 4;
        CTarveloObjekt::iASMModellTyp = 1;
        auto model = std::make_unique<CTarveloObjekt>();
        CTarveloObjekt::bKlaer = 1;
        model->iZeitschrittMin = minuten;
        model->iZeitschrittSek = 60 * minuten;
        auto* g = new CStoffG(model.get(), UxString("Stoffparameter"));
        model->SetzeEinzelsatz(g);
        g->setNameKonz(0, "CSB");
        g->setNameKonz(1, "N");
        g->setNameKonz(2, "P");
        g->SetAnzahlStoffe(3);
        return model;
    }

    explicit Bsm1Anlage(int minuten) : model(KlaerModell(minuten))
    {
        senke = new CNirvana(model.get());
        const double volumen[TANKS] = {1000.0, 1000.0, 1333.0, 1333.0, 1333.0};
        const double kla[TANKS] = {0.0, 0.0, 240.0, 240.0, 84.0}; // 1/d
        for (int i = 0; i < TANKS; ++i) {
            auto* b = new CBelebungsBecken(model.get(), UxString(("BB" + std::to_string(i + 1)).c_str()));
            b->Zuordnen();
            b->fVolumen = volumen[i];
            b->SetBiozellenTyp(kla[i] > 0.0 ? 2 : 1);
            b->iLuftModus = 0;
            // Transfer = depth × air × specific transfer × (Cs − SO) / (Cs × V) = kLa × (Cs − SO).
            b->fLuftmenge = kla[i] * volumen[i] * CBelebungsBecken::Sauerstoffsaettigung(20.0) /
                            (b->fEinblastiefe * b->fSauerstoffEintrag * b->fAlpha);
            b->fYH = 0.67, b->fYA = 0.24, b->fiXB = 0.08, b->fiXP = 0.06, b->ffP = 0.08;
            b->fKS = 10.0, b->fKOH = 0.2, b->fKNO = 0.5, b->fEtaG = 0.8, b->fEtaH = 0.8;
            b->fKNH = 1.0, b->fKOA = 0.4, b->fMueH = 4.0, b->fbH = 0.3, b->fbA = 0.05;
            b->fkh = 3.0, b->fKX = 0.1, b->fMueA = 0.5, b->fka = 0.05;
            b->fEtaAnaerob = 0.0, b->fKNHH = 0.0, b->fKALKH = 0.0, b->fKALKA = 0.0;
            becken[i] = b;
        }
        nkb = new CNachklaerBecken(model.get(), UxString("NKB"));
        nkb->Neu();
        nkb->Zuordnen();
        nkb->fOberflaeche = 1500.0;
        nkb->fTiefe = 4.0;
        nkb->fEtaKonst = 0.0038;
        nkb->BerechneVolumenEtc();
        nkb->KennlinienAufbauen();
        nkb->iRuecklaufTyp = 0;
        nkb->fQrueckKonst = QR / 86400.0;
        nkb->iAbzugTyp = 0;
        nkb->fQabzugMax = QW / 86400.0;
        for (int i = 0; i + 1 < TANKS; ++i)
            becken[i]->setZiel(becken[i + 1]);
        becken[TANKS - 1]->setZiel(nkb);
        becken[TANKS - 1]->iRuecklaufTyp = 0;
        becken[TANKS - 1]->fQrueckKonst = QA / 86400.0;
        becken[TANKS - 1]->setZielQrueck(becken[0]);
        nkb->setZiel(senke);
        nkb->setZielQrueck(becken[0]);
        for (CBelebungsBecken* b : becken)
            b->InitSimulation();
        nkb->InitSimulation();
        senke->InitSimulation();
        // The benchmark's constant influent [kg/m³; SO mg/l, SALK mmol/l].
        zulauf.SI = 0.030, zulauf.SS = 0.0695, zulauf.XI = 0.0512, zulauf.XS = 0.20232, zulauf.XBH = 0.02817;
        zulauf.SNH = 0.03156, zulauf.SND = 0.00695, zulauf.XND = 0.01059, zulauf.SALK = 7.0;
    }

    // The plant at its steady state as a run of 400 days at one-minute steps leaves it,
    // started from the benchmark's published steady state; the clarifier holds what the
    // last tank holds.
    void StarteStationaer()
    {
        // SI SS XI XS XBH XBA XP SO SNO SNH SND XND SALK, g/m³ (SO mg/l, SALK mmol/l).
        static const double zustand[TANKS][13] = {
            {30, 2.752031, 1149.667, 80.84134, 2553.407, 150.9091, 449.4155, 0.007385067, 6.830138, 7.380676,
             1.220322, 5.19788, 4.785038},
            {30, 1.426472, 1149.667, 74.8427, 2555.176, 150.8276, 450.087, 0.0001090292, 5.096201, 7.806526,
             0.890217, 4.925999, 4.939309},
            {30, 1.127851, 1149.667, 63.54921, 2558.754, 151.4826, 450.9833, 2.108522, 8.113194, 4.913481,
             0.8260878, 4.305161, 4.517163},
            {30, 0.9774456, 1149.667, 54.62621, 2560.642, 152.0566, 451.8803, 3.052039, 10.85571, 2.377018,
             0.7602344, 3.807426, 4.140094},
            {30, 0.870148, 1149.667, 48.15892, 2560.856, 152.3347, 452.7774, 0.827758, 12.16814, 1.096802,
             0.6883335, 3.448765, 3.954905},
        };
        for (int i = 0; i <= TANKS; ++i) {
            CKlaerBecken* b = i < TANKS ? static_cast<CKlaerBecken*>(becken[i]) : nkb;
            CZustandASM1* z = b->pZustandAlt();
            for (int k = 0; k < 13; ++k)
                (*z)[k] = zustand[std::min(i, TANKS - 1)][k] * (k == 7 || k == 12 ? 1.0 : 0.001);
            *b->pZustand() = z;
        }
    }

    // The influent flow [m³/d] of step s when it swings by half its mean over the day,
    // Q0 · (1 + 0.5 · sin(2π t / 1 d)) from midnight: its mean over the step, so that every
    // step length carries the same water.
    double TagesgangZulauf(long s) const
    {
        const double pi = 3.14159265358979323846;
        const double dt = model->iZeitschrittSek / 86400.0;
        const double t0 = static_cast<double>(s) * dt, t1 = t0 + dt;
        return Q0 * (1.0 + 0.5 * (std::cos(2.0 * pi * t0) - std::cos(2.0 * pi * t1)) / (2.0 * pi * dt));
    }

    // One model step: the influent (Q0 unless given, m³/d), the tanks in flow order, the
    // clarifier, the sink.
    void Schritt(double zufluss = Q0)
    {
        const double q = zufluss / 86400.0;
        CZustandASM1 last = zulauf;
        last *= q;
        becken[0]->setQzu(q);
        becken[0]->setFracht(nullptr, 0.0, &last);
        for (CBelebungsBecken* b : becken)
            b->Abfluss();
        nkb->Abfluss();
        senke->Abfluss();
    }
    int SchritteProTag() const { return 86400 / model->iZeitschrittSek; }
    CBelebungsBecken* Letztes() const { return becken[TANKS - 1]; }

    std::unique_ptr<CTarveloObjekt> model;
    CBelebungsBecken* becken[TANKS] = {};
    CNachklaerBecken* nkb = nullptr;
    CNirvana* senke = nullptr;
    CZustandASM1 zulauf;
};

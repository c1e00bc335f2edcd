#pragma once
// The activated-sludge tank: a treatment basin whose content is an ASM1 state that every
// step advances by the eight processes of the model, transport through the tank and the
// oxygen of its aeration, with an optional PI controller on the dissolved oxygen.
#include "model/flow/ElementForm.h"
#include "model/treatment/KlaerBecken.h"

inline constexpr int TYP_BELEBUNGSBECKEN = 8810;

class CBelebungsBecken : public TElementForm<CKlaerBecken, CBelebungsBecken, &CTarveloObjekt::BelebungsBeckenListe> {
    DECLARE_KLAERBECKEN_ART(CBelebungsBecken, 9302)
    static constexpr int ANZAHL_PARAMETER = 24;

    void Init2() override { CKlaerBecken::Init2(); }

    // One implicit (backward Euler) step of the content over dt: transport and conversion
    // both at the step's end, solved by Newton's method. What leaves by outflow, return flow
    // and withdrawal is the end content times those flows, so the step conserves COD and
    // nitrogen exactly, its steady state does not depend on dt, and no step is too long for
    // the fast oxygen and substrate kinetics.
    void BerechneASM1();
    // The derivatives [per day, g/m³ or mmol/l] of content B with inflow A; the oxygen
    // transfer rate and the eight process rates are kept for inspection.
    void Ableitungen(const double* A, const double* B, double* d, double L);
    void SetASM1Param(CBelebungsBecken* o);
    void ResetASM1Param();
    void SetBiozellenTyp(int t) { iBiozellenTyp = t; }
    int GetBiozellenTyp() const { return iBiozellenTyp; }
    double getQzuRuecklauf() override { return fQzu; }
    void BerechneQrueckKennlinie() override;
    // Oxygen saturation [mg/l] at T [°C].
    static double Sauerstoffsaettigung(double T);
    double* Parameter(int i);

    static void ErzeugeDBFelder(CDBFeldListe* liste) { CAbfluss::ErzeugeDBFelder(liste); }
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override { return CAbfluss::SchreibeDBFelder(liste, n); }
    int LeseDBFelder(CDBFeldListe* liste, int n) override { return CAbfluss::LeseDBFelder(liste, n); }

    int iBiozellenTyp = 2;
    int iBBWert1 = 0, iBBWert2 = 0;
    int iLuftModus = 0;
    double fEinblastiefe = 4.0;
    double fSauerstoffEintrag = 16.0;
    double fLuftmenge = 20000.0;
    double fSauerstoffSoll = 2.0;
    CRegelungsParameter cRegelParameter;
    double fRegelIntegral = 0.0;
    double fAlpha = 1.0;
    double fYH = 0.67, fYA = 0.24, fiXB = 0.086, fiXP = 0.06, ffP = 0.08, fKS = 20.0, fKOH = 0.2, fKNO = 0.5;
    double fEtaG = 0.8, fEtaH = 0.4, fKNH = 1.0, fKOA = 0.4, fKALKH = 0.1, fKALKA = 0.25, fKAnaerob = 0.2;
    double fEtaAnaerob = 0.65, fKNHH = 0.1, fMueH = 6.0, fbH = 0.62, fbA = 0.15, fkh = 3.0, fKX = 0.03;
    double fMueA = 0.95, fka = 0.08;

    // Of the last step: oxygen transfer [g O2/(m³·d)], the air flow [m³/d], the process
    // rates r1 to r8 [g/(m³·d)] at the end content and the Newton iterations it took.
    double fOTR = 0.0;
    double fLuft = 0.0;
    double fRate[8] = {};
    int iIterationen = 0;

private:
    // The constants of a step: the rates at the basin temperature and the aeration, whose
    // oxygen transfer is fBelueftung × (fCs − SO) [g O2/(m³·d)].
    struct Kinetik {
        double muH, ka, bH, kh, KX, muA, bA;
        double fCs = 0.0, fBelueftung = 0.0;
    };
    Kinetik BerechneKinetik(double L) const;
    // The conversion by the eight processes and the aeration [per day] at content B; the
    // rates r1 to r8 go to r and the oxygen transfer to *otr when given.
    void Reaktionen(const Kinetik& k, const double* B, double* R, double* r = nullptr, double* otr = nullptr) const;
    // What leaves the tank in the step [m³/s]: outflow, return flow and withdrawal.
    double Abgang() const { return fQab + fQrueck + fQabzug; }
    // Solves a·x − τ·R(x) = b for the content x (start value given) by Newton's method.
    void LoeseImplizit(const Kinetik& k, const double* b, double a, double tau, double* x, double* R);

    // Newton's matrix: the derivative of the conversion by the content, kept from step to
    // step while it serves, and its factorised a·I − τ·dR/dx with the τ of that.
    static constexpr int NEWTON = CZustandASM1::ANZAHL - 1;
    double fDR[NEWTON][NEWTON] = {};
    double fLU[NEWTON][NEWTON] = {};
    int iPivot[NEWTON] = {};
    double fLUtau = 0.0;
    bool bDR = false, bLU = false;
    // The tables, the settings of a new tank.
    void Einrichten();
};

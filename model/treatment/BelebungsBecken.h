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
    // The unknowns of the step (every component but the air flow), and the rates it integrates:
    // theirs, then the oxygen transfer, denitrification to N2 and nitrate taken for growth.
    static constexpr int UNBEKANNTE = CZustandASM1::ANZAHL - 1;
    static constexpr int RATEN = UNBEKANNTE + 3;

    void Init2() override { CKlaerBecken::Init2(); }

    // The content over one model step dt: transport and conversion integrated together by a
    // linearly implicit (Rosenbrock) method in sub-steps that its local error chooses, so the
    // result does not depend on dt. What leaves by outflow, return flow and withdrawal is the
    // step's mean content times those flows, so COD and nitrogen balance to rounding.
    void BerechneASM1();
    // The derivatives [per day, g/m³ or mmol/l] of content B with inflow A; the oxygen
    // transfer rate and the eight process rates are kept for inspection.
    void Ableitungen(const double* A, const double* B, double* d, double L);
    void SetASM1Param(CBelebungsBecken* o);
    void ResetASM1Param();
    void SetBiozellenTyp(int t) { iBiozellenTyp = t; }
    int GetBiozellenTyp() const { return iBiozellenTyp; }
    double getQzuRuecklauf() override { return fQzu; }
    // How the load handed over with setFracht changes over the step [its units per second]:
    // from an upstream tank whose outflow changed, so the inflow is taken to change evenly
    // about its mean.
    void setFrachtAnstieg(const CZustandASM1& anstieg);
    void FrachtInit() override;
    void BerechneQrueckKennlinie() override;
    // Oxygen saturation [mg/l] at T [°C].
    static double Sauerstoffsaettigung(double T);
    double* Parameter(int i);
    // The captions of the ASM1 parameters, in the order of `Parameter`.
    static void SchreibeParameterKoepfe(UxCSVOutput& out);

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
    // rates r1 to r8 [g/(m³·d)] at the end content, the sub-steps it took and how many of
    // them were repeated shorter.
    double fOTR = 0.0;
    double fLuft = 0.0;
    double fRate[8] = {};
    int iTeilschritte = 0;
    int iVerworfen = 0;
    // Of the run: sub-steps, the most in one step, and the steps that reached the limit of
    // sub-steps and took their rest in one.
    long iSumTeilschritte = 0;
    int iMaxTeilschritte = 0;
    int iAmAnschlag = 0;

    // The tank's balance over the run, beside the load sums: per component what the processes
    // made (negative where they consumed), in the sum states' units (kg; SO g, SALK mol), the
    // oxygen the aeration brought [g], the nitrogen denitrified to N2 and the nitrate nitrogen
    // that growth took [kg N].
    CZustandASM1 cSumUmsatz;
    double fSumBelueftung = 0.0;
    double fSumN2 = 0.0;
    double fSumNitratWachstum = 0.0;
    // COD [kg] the processes took from the water, counted by what they used of oxygen and
    // nitrate (4.57 g COD per g nitrate N, less 1.71 where it left as N2): what heterotrophs
    // breathed less what nitrifiers fixed.
    double UmsatzCSB() const;
    // COD [kg] of the nitrate that growth took as its nitrogen source: counted in UmsatzCSB,
    // but the model charges no substrate for reducing it. Inflow − outflow − UmsatzCSB +
    // this = change of the COD held.
    double CSBNitratWachstum() const;

private:
    // The constants of a step: the rates at the basin temperature and the aeration, whose
    // oxygen transfer is fBelueftung × (fCs − SO) [g O2/(m³·d)].
    struct Kinetik {
        double muH, ka, bH, kh, KX, muA, bA;
        double fCs = 0.0, fBelueftung = 0.0;
    };
    Kinetik BerechneKinetik(double L) const;
    // What leaves the tank in the step [m³/s]: outflow, return flow and withdrawal.
    double Abgang() const { return fQab + fQrueck + fQabzug; }
    // The rates the step integrates at content B [per day]: the conversion of every component
    // by the eight processes and the aeration, then the oxygen transfer, denitrification to N2
    // and the nitrate nitrogen taken for growth; the process rates r1 to r8 go to r and the
    // oxygen transfer to *otr when given.
    void Raten(const Kinetik& k, const double* B, double* R, double* r = nullptr, double* otr = nullptr) const;
    // Integrates the content x over tau [d] with the inflow's content A per day and volume
    // (zufuhr) and the share leaving per day (verduennung); answers in x the end content, in
    // mittel the mean over tau and in umsatz the rates integrated over tau. The inflow changes
    // by anstieg per day about its mean.
    void Integriere(const Kinetik& k, const double* zufuhr, const double* anstieg, double verduennung, double tau,
                    double* x, double* mittel, double* umsatz);
    // The inflow load's change over the step, and what the tank hands on of its own.
    CZustandASM1 cFrachtZuAnstieg;
    void GibAnstiegWeiter(const double* anstieg);

    // The derivative of the rates by the content, kept while it serves (the method keeps its
    // order with an older one), and the factorised matrix of the sub-step length it was made
    // for; the last sub-step length [d] a step proposed.
    double fJ[RATEN][UNBEKANNTE] = {};
    double fLU[UNBEKANNTE][UNBEKANNTE] = {};
    int iPivot[UNBEKANNTE] = {};
    double fLUh = 0.0, fLUverd = 0.0;
    bool bJ = false, bLU = false;
    double fTeilschritt = 0.0;
    // The tables, the settings of a new tank.
    void Einrichten();
};

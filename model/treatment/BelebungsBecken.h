#pragma once
// The activated-sludge tank: a treatment basin whose content is an ASM1 state that every
// step advances by the eight processes of the model, transport through the tank and the
// oxygen of its aeration, with an optional PI controller on the dissolved oxygen.
#include "model/treatment/KlaerBecken.h"

inline constexpr int TYP_BELEBUNGSBECKEN = 8810;

class CBelebungsBecken : public CKlaerBecken {
    DECLARE_SERIAL(CBelebungsBecken)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9302; }
public:
    static constexpr int ANZAHL_PARAMETER = 24;

    CBelebungsBecken();
    explicit CBelebungsBecken(CTarveloObjekt* model);
    CBelebungsBecken(CTarveloObjekt* model, UxString name);
    CBelebungsBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CBelebungsBecken(CTarveloObjekt* model, CBelebungsBecken* quelle);
    ~CBelebungsBecken() override;

    using CKlaerBecken::operator=;
    virtual CBelebungsBecken& operator=(CBelebungsBecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CKlaerBecken::Init2(); }
    void InitSimulation() override;
    void LoescheErgebnisseLZS() override;
    void LoescheErgebnisse() override { LoescheErgebnisseLZS(); }
    int CheckData(int code) override;

    void Fracht() override;
    // One step of the content over dt, in sub-steps short enough that no component of the
    // state turns negative.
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

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste) { CAbfluss::ErzeugeDBFelder(liste); }
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override { return CAbfluss::SchreibeDBFelder(liste, n); }
    int LeseDBFelder(CDBFeldListe* liste, int n) override { return CAbfluss::LeseDBFelder(liste, n); }
    static void InitTabellen();
    int GetTabellenTyp(int t) override;
    void InitAnzeige(int t, CTarveloObjekt* model) override;
    UxString GetTabellenText(int t, int spalte) override;
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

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
    // rates r1 to r8 [g/(m³·d)] and the number of sub-steps.
    double fOTR = 0.0;
    double fLuft = 0.0;
    double fRate[8] = {};
    int iTeilschritte = 0;

private:
    void Listen(CTarveloObjekt* model);
};

#pragma once
// The event balance of a basin: surcharge events (the basin holds water) with their
// overflow, ranked by a criterion, and after the run the volume that belongs to the basin's
// design frequency and the frequency its usable volume reaches.
#include "model/results/EinstauBilanz.h"

// Results of the basin statistics. The basin keeps them apart from the required volume of
// its pre-dimensioning.
struct SBeckenStatistik {
    double fVolumenErf = 0.0;   // m³, stored plus overflow volume at the design frequency
    double fQuebBem = 0.0;      // m³/s, overflow peak at the design frequency
    double NVorh = 0.0;         // 1/a, frequency reached by the usable volume
    int iVolumenErfGrenze = 0;  // 1 above, -1 below the kept events, 0 interpolated
    int iNVorhGrenze = 0;       // the same for NVorh
};

// What the basin balance reads of and writes into its basin.
class CBeckenBilanzEigner : public virtual CBilanzEigner {
public:
    virtual double getBilanzWasserstand() = 0;  // m, of the step
    virtual double getBilanzVolumenNeu() = 0;   // m³, stored at the end of the step
    virtual double getBilanzQueb() = 0;         // m³/s, overflow of the step
    virtual double getBilanzUStauVol() = 0;     // m³, usable volume up to the overflow
    virtual double getBilanzNBem() = 0;         // 1/a, design frequency
    virtual void setBilanzStatistik(const SBeckenStatistik& s) = 0;
};

class CBeckenEreignis : public CEreignis {
    DECLARE_SERIAL(CBeckenEreignis)
public:
    CBeckenEreignis();
    explicit CBeckenEreignis(CTarveloObjekt* model);

    void Serialize(CArchive& ar) override;
    void Init1() override;
    void Init2() override { CEreignis::Init2(); }
    CEreignis& operator=(CEreignis* quelle) override;
    virtual CBeckenEreignis& operator=(CBeckenEreignis* quelle);
    void Clear() override;
    UxString GetTabellenText(int spalte) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    CEreignis* Kopie() override;
    bool Kriterium(int kriterium, double& wert) const override;
    void SetVorh(double t, double n) override
    {
        fTVorh = t;
        fNVorh = n;
    }

    void setMaxWasserstand(double v) { if (v > fMaxWasserstand) fMaxWasserstand = v; }
    void setMaxEinstauVolumen(double v) { if (v > fMaxEinstauVolumen) fMaxEinstauVolumen = v; }
    void setMaxQzu(double v) { if (v > fMaxQzu) fMaxQzu = v; }
    void setMaxQab(double v) { if (v > fMaxQab) fMaxQab = v; }
    void setMaxQueb(double v) { if (v > fMaxQueb) fMaxQueb = v; }
    void setMaxEinstauQueb(double v) { if (v > fMaxEinstauQueb) fMaxEinstauQueb = v; }
    void setSumQzu(double v) { fSumQzu += v; }
    void setSumQab(double v) { fSumQab += v; }
    void setSumQueb(double v) { fSumQueb += v; }

    // Stored plus overflow volume, by which the statistics interpolate.
    double Volumen() const { return fMaxEinstauVolumen + fSumQueb; }

    double fMaxQueb = 0.0;
    double fSumQueb = 0.0;
    double fMaxWasserstand = 0.0;
    double fMaxEinstauVolumen = 0.0;
    double fMaxEinstauQueb = 0.0;
    double fSumQzu = 0.0;
    double fSumQab = 0.0;
    double fMaxQzu = 0.0;
    double fMaxQab = 0.0;
    double fTVorh = 0.0;
    double fNVorh = 0.0;
};

class CBeckenBilanz : public CUeberlaufBilanz {
    DECLARE_SERIAL(CBeckenBilanz)
public:
    CBeckenBilanz();
    CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken);
    CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken, int n);

    void Serialize(CArchive& ar) override;
    void Init1() override;
    CBilanz& operator=(CBilanz* quelle) override;
    virtual CBeckenBilanz& operator=(CBeckenBilanz* quelle);
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }

    // The owner after a copy or a load.
    void setBecken(CBeckenBilanzEigner* becken) { pBecken = becken; }
    CBeckenBilanzEigner* getBecken() const { return pBecken; }

    // A surcharged step: opens the event if none is open and records the step.
    void Einstau();
    // Numbers, return periods, icons and the results handed to the basin.
    void Statistik();
    // Numbers and icons only (after reading, which stores neither).
    void Statistik_2();

    void setUeberlaufMinuten(unsigned int m) { iUeberlaufMinuten = m; }
    void AddBecken() { AddUeberlaufMinuten(); }

    CBeckenEreignis* GetAktEreignis() { return static_cast<CBeckenEreignis*>(pAktEreignis); }
    const SBeckenStatistik& GetStatistik() const { return cStatistik; }

    // One "BECKEN_EINSTAU" line per kept event.
    void SchreibeEinstau(UxCSVOutput& out);

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);

    static CListenInfo* pListenInfo;
    static int bAusgabeKopf;

protected:
    CEreignis* NeuesEreignis() override { return new CBeckenEreignis(pTarveloObjekt); }
    CBilanzEigner* Eigner() const override { return pBecken; }
    CListenInfo* ListenInfo() const override { return pListenInfo; }
    // The event keeps its stored plus overflow volume.
    void EreignisAbschliessen() override;

private:
    CBeckenBilanzEigner* pBecken = nullptr;
    SBeckenStatistik cStatistik;
};

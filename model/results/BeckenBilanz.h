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

// What the basin balance reads of and writes into its basin after the run. The values of a
// step the basin hands over itself (SEinstauSchritt).
class CBeckenBilanzEigner : public virtual CBilanzEigner {
public:
    virtual double getBilanzUStauVol() = 0;     // m³, usable volume up to the overflow
    virtual double getBilanzNBem() = 0;         // 1/a, design frequency
    virtual void setBilanzStatistik(const SBeckenStatistik& s) = 0;
};

// A surcharged step of the basin, as it stands at the end of the step.
struct SEinstauSchritt {
    double fQzu;         // m³/s
    double fQab;         // m³/s
    double fWasserstand; // m
    double fVolumen;     // m³, stored
    double fQueb;        // m³/s, overflow
};

class CBeckenEreignis : public TEreignis<CBeckenEreignis, CWiederkehrEreignis> {
    DECLARE_EREIGNIS(CBeckenEreignis)
    // The return period stays: the statistics give each kept event its own.
    CBeckenEreignis& operator=(CBeckenEreignis* quelle) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    bool Kriterium(int kriterium, double& wert) const override;
    // The values of the event's CSV line and of its "BECKEN_EINSTAU" line.
    std::vector<double> CsvWerte() const
    {
        return {fMaxWasserstand, fMaxQzu, fMaxQueb, fSumQzu, fSumQab, fSumQueb, fNVorh};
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

    // Every surcharged step writes the first six, which share a line; an overflowing step
    // also the last two, on the next.
    double fMaxWasserstand = 0.0;
    double fMaxEinstauVolumen = 0.0;
    double fSumQzu = 0.0;
    double fSumQab = 0.0;
    double fMaxQzu = 0.0;
    double fMaxQab = 0.0;
    double fMaxEinstauQueb = 0.0;
    double fMaxQueb = 0.0;
    double fSumQueb = 0.0;
};

class CBeckenBilanz : public TEinstauBilanz<CBeckenBilanz, CUeberlaufBilanz, CBeckenEreignis, CBeckenBilanzEigner> {
    DECLARE_SERIAL(CBeckenBilanz)
public:
    CBeckenBilanz();
    CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken);
    CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken, int n);

    using TEinstauBilanz::operator=;

    // The owner after a copy or a load.
    void setBecken(CBeckenBilanzEigner* becken) { pEigner = becken; }
    CBeckenBilanzEigner* getBecken() const { return pEigner; }

    // A surcharged step: opens the event if none is open and records the step. The basin
    // passes its values: asking its owner part for them would read a line of the basin that
    // the step has no other use for, in every step of a large model.
    void Einstau(const SEinstauSchritt& s);
    // The lines a step of the basin reads and writes here (the rest null), for a run that
    // asks the memory for them ahead of the step.
    static constexpr int kSchrittAdressen = 4;
    void SchrittAdressen(const void* (&a)[kSchrittAdressen]) const;
    // Numbers, return periods, icons and the results handed to the basin.
    void Statistik() override;
    // Numbers and icons only (after reading, which stores neither).
    void Statistik_2();

    void setUeberlaufMinuten(unsigned int m) { iUeberlaufMinuten = m; }
    void AddBecken() { AddUeberlaufMinuten(); }

    const SBeckenStatistik& GetStatistik() const { return cStatistik; }

    // One "BECKEN_EINSTAU" line per kept event.
    void SchreibeEinstau(UxCSVOutput& out);

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);

protected:
    // The event keeps its stored plus overflow volume.
    void EreignisAbschliessen() override;

private:
    SBeckenStatistik cStatistik;
};

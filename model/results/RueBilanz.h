#pragma once
// The event balance of an overflow structure or flow divider: events with overflow, with
// inflow, outflow and overflow peaks and volumes, ranked by a criterion.
#include "model/results/EinstauBilanz.h"

// What the overflow balance reads of its structure besides the flows.
class CRueBilanzEigner : public virtual CBilanzEigner {
public:
    virtual double getBilanzQueb() = 0; // m³/s, overflow of the step
};

class CRueEreignis : public TEreignis<CRueEreignis, CWiederkehrEreignis> {
    DECLARE_EREIGNIS(CRueEreignis)
    // The return period stays: the statistics give each kept event its own.
    CRueEreignis& operator=(CRueEreignis* quelle) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    bool Kriterium(int kriterium, double& wert) const override;
    // The values of the event's CSV line and of its "RUE_EINSTAU" line.
    std::vector<double> CsvWerte() const { return {fMaxQzu, fMaxQueb, fSumQzu, fSumQab, fSumQueb, fNVorh}; }

    void setMaxQzu(double v) { if (v > fMaxQzu) fMaxQzu = v; }
    void setMaxQab(double v) { if (v > fMaxQab) fMaxQab = v; }
    void setMaxQueb(double v) { if (v > fMaxQueb) fMaxQueb = v; }
    void setSumQzu(double v) { fSumQzu += v; }
    void setSumQab(double v) { fSumQab += v; }
    void setSumQueb(double v) { fSumQueb += v; }

    double fMaxQueb = 0.0;
    double fSumQueb = 0.0;
    double fSumQzu = 0.0;
    double fSumQab = 0.0;
    double fMaxQzu = 0.0;
    double fMaxQab = 0.0;
};

class CRueBilanz : public TEinstauBilanz<CRueBilanz, CUeberlaufBilanz, CRueEreignis, CRueBilanzEigner> {
    DECLARE_SERIAL(CRueBilanz)
public:
    CRueBilanz();
    CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue);
    CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue, int n);

    using TEinstauBilanz::operator=;

    void setRue(CRueBilanzEigner* rue) { pEigner = rue; }
    CRueBilanzEigner* getRue() const { return pEigner; }

    void Einstau();
    // Numbers, return periods and the overflow icon.
    void Statistik() override;
    void AddRue() { AddUeberlaufMinuten(); }

    // One "RUE_EINSTAU" line per kept event.
    void SchreibeEinstau(UxCSVOutput& out);

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);
};

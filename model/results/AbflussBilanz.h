#pragma once
// The event balance of a flow element that is no basin (catchment, connected area,
// documentation point, transport element): events in which it carries flow, ranked by a
// criterion, and, when they are ranked by peak inflow, the peak flows of six return periods.
#include "model/results/EinstauBilanz.h"

inline constexpr int ANZAHL_HQ = 10;

class CAbflussEreignis : public TEreignis<CAbflussEreignis, CWiederkehrEreignis> {
    DECLARE_EREIGNIS(CAbflussEreignis)
    bool Kriterium(int kriterium, double& wert) const override;

    void setMaxQzu(double v) { if (v > fMaxQzu) fMaxQzu = v; }
    void setMaxQab(double v) { if (v > fMaxQab) fMaxQab = v; }
    void setSumQzu(double v) { fSumQzu += v; }
    void setSumQab(double v) { fSumQab += v; }

    double fSumQzu = 0.0;
    double fSumQab = 0.0;
    double fMaxQzu = 0.0;
    double fMaxQab = 0.0;
};

class CAbflussBilanz : public TEinstauBilanz<CAbflussBilanz, CEinstauBilanz, CAbflussEreignis, CBilanzEigner> {
    DECLARE_SERIAL(CAbflussBilanz)
public:
    CAbflussBilanz();
    CAbflussBilanz(CTarveloObjekt* model, CBilanzEigner* abfluss);
    CAbflussBilanz(CTarveloObjekt* model, CBilanzEigner* abfluss, int n);

    void Init1() override;
    using TEinstauBilanz::operator=;

    void setAbfluss(CBilanzEigner* abfluss) { pEigner = abfluss; }
    CBilanzEigner* getAbfluss() const { return pEigner; }

    void Einstau();
    // Numbers and return periods; with the owner's criterion 1 (peak inflow) the flood
    // statistics, otherwise (and without events) the flood values are cleared.
    void Statistik() override;
    // Peak inflow for a frequency (1/a) from the kept events; 0.0 without events.
    double HQStatistik(double n);
    // Empties the kept list, zeroes counters and status, clears the flood values.
    void LoescheErgebnisse();

    double getTHQ(int i) const { return (i >= 0 && i < ANZAHL_HQ) ? fTHQ[i] : 0.0; }
    double getHQ(int i) const { return (i >= 0 && i < ANZAHL_HQ) ? fHQ[i] : 0.0; }
    int getHQGrenze(int i) const { return (i >= 0 && i < ANZAHL_HQ) ? iHQGrenze[i] : 0; }

    // Count and duration, without ending the line; then the statistics.
    void SchreibeObjekt(UxCSVOutput& out, int modus);
    // One "Abfluss_EINSTAU" line per kept event.
    void SchreibeEinstau(UxCSVOutput& out);

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);

private:
    void HQLoeschen();

    double fTHQ[ANZAHL_HQ] = {};
    double fHQ[ANZAHL_HQ] = {};
    int iHQGrenze[ANZAHL_HQ] = {};
};

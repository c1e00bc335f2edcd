#pragma once
// The event balance of an overflow structure or flow divider: events with overflow, with
// inflow, outflow and overflow peaks and volumes, ranked by a criterion.
#include "model/results/EinstauBilanz.h"

// What the overflow balance reads of its structure besides the flows.
class CRueBilanzEigner : public virtual CBilanzEigner {
public:
    virtual double getBilanzQueb() = 0; // m³/s, overflow of the step
};

// Files newer than this carry the largest outflow of an overflow event after the fields
// the event always had.

class CRueEreignis : public CEreignis {
    DECLARE_SERIAL(CRueEreignis)
public:
    CRueEreignis();
    explicit CRueEreignis(CTarveloObjekt* model);

    void Serialize(CArchive& ar) override;
    void Init1() override;
    CEreignis& operator=(CEreignis* quelle) override;
    virtual CRueEreignis& operator=(CRueEreignis* quelle);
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
    double fTVorh = 0.0;
    double fNVorh = 0.0;
};

class CRueBilanz : public CUeberlaufBilanz {
    DECLARE_SERIAL(CRueBilanz)
public:
    CRueBilanz();
    CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue);
    CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue, int n);

    void Serialize(CArchive& ar) override;
    void Init1() override;
    CBilanz& operator=(CBilanz* quelle) override;
    virtual CRueBilanz& operator=(CRueBilanz* quelle);
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }

    void setRue(CRueBilanzEigner* rue) { pRue = rue; }
    CRueBilanzEigner* getRue() const { return pRue; }

    void Einstau();
    // Numbers, return periods and the overflow icon.
    void Statistik();
    void AddRue() { AddUeberlaufMinuten(); }

    CRueEreignis* GetAktEreignis() { return static_cast<CRueEreignis*>(pAktEreignis); }

    // One "RUE_EINSTAU" line per kept event.
    void SchreibeEinstau(UxCSVOutput& out);

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);

    static CListenInfo* pListenInfo;
    static int bAusgabeKopf;

protected:
    CEreignis* NeuesEreignis() override { return new CRueEreignis(pTarveloObjekt); }
    CBilanzEigner* Eigner() const override { return pRue; }
    CListenInfo* ListenInfo() const override { return pListenInfo; }

private:
    CRueBilanzEigner* pRue = nullptr;
};

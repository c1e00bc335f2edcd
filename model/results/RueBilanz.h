#pragma once
// The event balance of an overflow structure or flow divider: events with overflow, with
// inflow, outflow and overflow peaks and volumes, ranked by a criterion.
#include "model/results/Bilanz.h"
#include "model/results/Ereignis.h"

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

class CRueBilanz : public CBilanz {
    DECLARE_SERIAL(CRueBilanz)
public:
    CRueBilanz();
    CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue);
    CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue, int n);
    ~CRueBilanz() override;
    CRueBilanz(const CRueBilanz&) = delete;
    CRueBilanz& operator=(const CRueBilanz&) = delete;

    void Serialize(CArchive& ar) override;
    void Init1() override;
    void Init2() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    CBilanz& operator=(CBilanz* quelle) override;
    virtual CRueBilanz& operator=(CRueBilanz* quelle);
    unsigned int SetAktiveTabelle(unsigned int i) override;
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }

    void setRue(CRueBilanzEigner* rue) { pRue = rue; }
    CRueBilanzEigner* getRue() const { return pRue; }

    void Einstau();
    void EinstauEnde(int kriterium);
    void AddEreignis(int kriterium);
    // Numbers, return periods and the overflow icon.
    void Statistik();
    void LoescheErgebnisse();

    unsigned int getEinstauStatus() const { return iEinstauStatus; }
    unsigned int getUeberlaufStatus() const { return iUeberlaufStatus; }
    unsigned int getAnzahlEinstau() const { return iAnzahlEinstau; }
    unsigned int getAnzahlUeberlauf() const { return iAnzahlUeberlauf; }
    unsigned int getEinstauMinuten() const { return iEinstauMinuten; }
    unsigned int getUeberlaufMinuten() const { return iUeberlaufMinuten; }
    void EinstauStatusFreigeben() { iEinstauStatus = 0; }
    void EinstauStatusSperren() { iEinstauStatus = 1; }
    void UeberlaufStatusFreigeben() { iUeberlaufStatus = 0; }
    void UeberlaufStatusSperren() { iUeberlaufStatus = 1; }
    void IncAnzahlEinstau() { ++iAnzahlEinstau; }
    void IncAnzahlUeberlauf() { ++iAnzahlUeberlauf; }
    void AddEinstau();
    void AddRue();

    CEreignisListe* GetEinstauListe() { return &cEinstauListe; }
    CRueEreignis* GetAktEreignis() { return pAktEreignis; }

    void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    // Counts and durations, without ending the line. Changes nothing in the model.
    void SchreibeObjekt(UxCSVOutput& out, int modus);
    // One "RUE_EINSTAU" line per kept event.
    void SchreibeEinstau(UxCSVOutput& out);
    int SchreibeBericht(CRtfFile* datei);
    int SchreibeBerichtKopf(CRtfFile*) { return 1; }
    UxString GetTabellenEinzelText();

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);

    static CListenInfo* pListenInfo;
    static int bAusgabeKopf;

private:
    unsigned int iEinstauStatus = 0;
    unsigned int iUeberlaufStatus = 0;
    CRueBilanzEigner* pRue = nullptr;
    unsigned int iAnzahlEinstau = 0;
    unsigned int iAnzahlUeberlauf = 0;
    unsigned int iEinstauMinuten = 0;
    unsigned int iUeberlaufMinuten = 0;
    CEreignisListe cEinstauListe;
    CRueEreignis* pAktEreignis = nullptr;
};

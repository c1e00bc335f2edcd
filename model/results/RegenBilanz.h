#pragma once
// The rain-event balance of a rain gauge: its rain series cut into events by a minimum dry
// time (240 minutes unless the gauge says otherwise), the largest kept in a ranked list.
//
// The gauge creates it with CRegenBilanz(model, gauge, its number of events), copies its
// minimum dry time in with setMinTrockenzeit, and per step, after its gross rain fRegen of
// the step is known, calls Ereignis() when that is above 0 and EreignisEnde(SortKrit)
// otherwise; at the end of the run SimEnde(SortKrit). LoescheErgebnisse with its results.
#include "model/results/TrockenzeitBilanz.h"

class CRegenMD;

class CRegenEreignis : public CTrockenzeitEreignis {
    DECLARE_SERIAL(CRegenEreignis)
public:
    CRegenEreignis();
    explicit CRegenEreignis(CTarveloObjekt* model);

    using CTrockenzeitEreignis::operator=;
    void Init1() override;
    CEreignis* Kopie() override;
    // 0 duration, 1 largest step depth, 2 mean intensity, 3 depth.
    bool Kriterium(int kriterium, double& wert) const override;
};

class CRegenBilanz : public CTrockenzeitBilanz {
    DECLARE_SERIAL(CRegenBilanz)
public:
    CRegenBilanz();
    CRegenBilanz(CTarveloObjekt* model, CRegenMD* regenMD);
    CRegenBilanz(CTarveloObjekt* model, CRegenMD* regenMD, int n);

    void Init1() override;
    CBilanz& operator=(CBilanz* quelle) override;
    virtual CRegenBilanz& operator=(CRegenBilanz* quelle);
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }

    void setRegenMD(CRegenMD* regenMD) { pRegenMD = regenMD; }
    CRegenMD* getRegenMD() const { return pRegenMD; }

    // A step with rain: the gauge's rain of the step enters the open event.
    void Ereignis();

    int getAnzahlNiederschlaege() const { return iAnzahlEreignisse; }
    void AddNiederschlag() { iNiederschlagMinuten += Zeitschritt(); }
    int getNiederschlagMinuten() const { return iNiederschlagMinuten; }

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);

    static CListenInfo* pListenInfo;
    static int bAusgabeKopf;

protected:
    CTrockenzeitEreignis* NeuesEreignis() override { return new CRegenEreignis(pTarveloObjekt); }
    UxString EignerName() override;
    UxString EignerTypName() override;
    const char* Schluesselwort() const override { return "Regen_Ereignis"; }
    CListenInfo* ListenInfo() const override { return pListenInfo; }

private:
    CRegenMD* pRegenMD = nullptr;
};

#pragma once
// A stream reach's water-quality event balance. Built like the rain-event balance; the
// system itself opens no quality event: a host that drives it calls Ereignis() to open
// one, feeds the open event through setSumHN and setMaxIntensitaet, and EreignisEnde on
// the steps outside its condition. The reach closes it with SimEnde at the end of a run.
#include "model/results/TrockenzeitBilanz.h"

// What the quality balance reads of its reach.
class CGueteBilanzEigner {
public:
    virtual ~CGueteBilanzEigner() = default;
    virtual UxString getBilanzName() = 0;
    virtual UxString getBilanzTypName() = 0;
};

class CGueteEreignis : public CTrockenzeitEreignis {
    DECLARE_SERIAL(CGueteEreignis)
public:
    CGueteEreignis();
    explicit CGueteEreignis(CTarveloObjekt* model);

    using CTrockenzeitEreignis::operator=;
    void Init1() override;
    CEreignis* Kopie() override;
    // 0 duration, 1 largest step value, 2 sum of the step values.
    bool Kriterium(int kriterium, double& wert) const override;
};

class CGueteBilanz : public CTrockenzeitBilanz {
    DECLARE_SERIAL(CGueteBilanz)
public:
    CGueteBilanz();
    CGueteBilanz(CTarveloObjekt* model, CGueteBilanzEigner* fliessgewaesser);
    CGueteBilanz(CTarveloObjekt* model, CGueteBilanzEigner* fliessgewaesser, int n);

    void Init1() override;
    CBilanz& operator=(CBilanz* quelle) override;
    virtual CGueteBilanz& operator=(CGueteBilanz* quelle);
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }

    void setFliessgewaesser(CGueteBilanzEigner* f) { pFliessgewaesser = f; }
    CGueteBilanzEigner* getFliessgewaesser() const { return pFliessgewaesser; }

    // Opens an event; the values come from the host.
    void Ereignis() { Oeffne(); }
    using CTrockenzeitBilanz::AddEreignis;
    // Adds a step to the event minutes.
    void AddEreignis() { iNiederschlagMinuten += Zeitschritt(); }
    int getEreignisMinuten() const { return iNiederschlagMinuten; }

    static void InitTabellen();
    static void SetTabellenFelder(int t, CListenInfo* info);

    static CListenInfo* pListenInfo;
    static int bAusgabeKopf;

protected:
    CTrockenzeitEreignis* NeuesEreignis() override { return new CGueteEreignis(pTarveloObjekt); }
    UxString EignerName() override { return pFliessgewaesser ? pFliessgewaesser->getBilanzName() : UxString(); }
    UxString EignerTypName() override { return pFliessgewaesser ? pFliessgewaesser->getBilanzTypName() : UxString(); }
    const char* Schluesselwort() const override { return "Guete_Ereignis"; }
    CListenInfo* ListenInfo() const override { return pListenInfo; }

private:
    CGueteBilanzEigner* pFliessgewaesser = nullptr;
};

#pragma once
// The flow divider: sends a fixed share of every step's inflow to its overflow target and
// the rest on to its outflow target.
#include "model/network/RueForm.h"

class CVerzweigung : public TRueForm<CVerzweigung, &CTarveloObjekt::VerzweigungListe, 5> {
    DECLARE_SERIAL(CVerzweigung)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9337; }
public:
    CVerzweigung() { CVerzweigung::Init1(); }
    template <class... A>
    explicit CVerzweigung(CTarveloObjekt* model, A&&... a) : TRueForm(model, a...)
    {
        ElementFertig(a...);
    }

    using CRueVerzweigung::operator=;
    virtual void operator=(CVerzweigung* quelle);
    void Init1() override;
    void InitFelder() {}
    void BerechneVolumenEtc() override { fAnteilDrossel = 1.0 - fAnteilAbzweig; }
    void BerechneQuebKennlinie() override;
    void Abfluss() override;

    void Serialize(CArchive& ar) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;

    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

    double fAnteilDrossel; // share going on, 1 - fAnteilAbzweig
    double fAnteilAbzweig; // share going to the overflow target
};

#pragma once
// The flow divider: sends a fixed share of every step's inflow to its overflow target and
// the rest on to its outflow target.
#include "model/flow/ElementForm.h"
#include "model/network/RueVerzweigung.h"

class CVerzweigung : public TElementForm<CRueVerzweigung, CVerzweigung, &CTarveloObjekt::VerzweigungListe> {
    DECLARE_SERIAL(CVerzweigung)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9337; }
public:
    CVerzweigung() { CVerzweigung::Init1(); }
    template <class... A>
    explicit CVerzweigung(CTarveloObjekt* model, A&&... a) : TElementForm(model, a...)
    {
        CVerzweigung::Init1();
        InitFelder();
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
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 6 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

    double fAnteilDrossel; // share going on, 1 - fAnteilAbzweig
    double fAnteilAbzweig; // share going to the overflow target
};

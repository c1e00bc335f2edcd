#pragma once
// The flow divider: sends a fixed share of every step's inflow to its overflow target and
// the rest on to its outflow target.
#include "model/network/RueVerzweigung.h"

class CVerzweigung : public CRueVerzweigung {
    DECLARE_SERIAL(CVerzweigung)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9337; }
public:
    CVerzweigung();
    CVerzweigung(CTarveloObjekt* model, UxString name);
    CVerzweigung(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CVerzweigung(CTarveloObjekt* model, CVerzweigung* quelle);
    ~CVerzweigung() override;

    using CRueVerzweigung::operator=;
    virtual void operator=(CVerzweigung* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CRueVerzweigung::Init2(); }
    void Init3() override { CRueVerzweigung::Init3(); }
    void InitFelder() {}
    void BerechneVolumenEtc() override { fAnteilDrossel = 1.0 - fAnteilAbzweig; }
    void BerechneQuebKennlinie() override;
    int CheckData(int code) override;
    void Abfluss() override;
    void Fehler() override { CRueVerzweigung::Fehler(); }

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

private:
    void Listen(CTarveloObjekt* model);
};

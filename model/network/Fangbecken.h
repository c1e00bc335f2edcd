#pragma once
// The first-flush tank: it holds its inflow up to the weir crest, throttles it on and spills
// the rest. CFBH lies on the main line (all inflow passes the tank), CFBN on a side line
// (inflow up to the throttle passes it by). The in-sewer storage with top overflow derives
// from the base.
#include "model/network/Speicher.h"
#include "model/network/SpeicherForm.h"

class CMoRecordset;
class CMoTableDesc;

class CFangbecken : public CSpeicher {
    DECLARE_SERIAL(CFangbecken)
    DECLARE_OBJEKT_STATICS()
    DECLARE_ELEMENT_KONSTRUKTOREN(CFangbecken)

    // ---- Life cycle ----
    DECLARE_ELEMENT_LISTE(CFangbecken, CSpeicher)
    void Init2() override;
    void InitSimulation() override;
    void Zuordnen() override;
    using CBecken::Zuordnen;
    void Neu() override;
    int CheckData(int code) override;

    // ---- Records ----
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    DECLARE_DB_OPERATIONEN()
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    // ---- Tables ----
    static void InitTabellen();
    // The ten tables of the first-flush family into `info`; the field list is the class's.
    static void InitTabellenBasis(CListenInfo* info);
    virtual void InitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model);
    using CSpeicher::InitAnzeige;
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetEinzelAnzeige(int) override { return 0; }
    // The forms' event table.
    static constexpr int kEreignisTabelle = 9;

    // Settling values of the last step with settling.
    double getOberflBeschickung() const { return fOberflBeschickung; }
    double getDurchflusszeit() const { return fDurchflusszeit; }

protected:
    int& KopfFlag() override { return bAusgabeKopf; }
    // A new form's settings and curves, called from its constructor (Init1 is the form's).
    void FormEinrichten()
    {
        Init1();
        InitKennlinien();
    }
    // The forms' steps: the tank's routing, its load step on the main or the side line.
    void FormSchritt() { SpeicherSchritt(nullptr); }
    void FormFracht(bool neben) { SpeicherFracht(neben, nullptr); }
    // The common object fields, the five geometry fields, then the tank's part.
    int SchreibeDBFelderGeometrie(CDBFeldListe* liste, int n);
    int LeseDBFelderGeometrie(CDBFeldListe* liste, int n);

private:
    void KonstruiereModell(CTarveloObjekt* model);
};

// The two forms: each its own list, keyword, icon and tables; the steps differ in the side
// line's bypass.
class CFBH : public TSpeicherForm<CFangbecken, CFBH, &CTarveloObjekt::FBHListe> {
    DECLARE_SPEICHER_FORM(CFBH, 9309)
};

class CFBN : public TSpeicherForm<CFangbecken, CFBN, &CTarveloObjekt::FBNListe, true> {
    DECLARE_SPEICHER_FORM(CFBN, 9310)
};

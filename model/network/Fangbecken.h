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
public:
    CFangbecken();
    explicit CFangbecken(CTarveloObjekt* model);
    CFangbecken(CTarveloObjekt* model, UxString name);
    CFangbecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CFangbecken(CTarveloObjekt* model, CFangbecken* quelle);
    ~CFangbecken() override;

    // ---- Life cycle ----
    using CSpeicher::operator=;
    CSpeicher& operator=(CSpeicher* quelle) override;
    virtual CFangbecken& operator=(CFangbecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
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
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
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
    DECLARE_SERIAL(CFBH)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9309; }
public:
    CFBH() { CFBH::Init1(); }
    template <class... A>
    explicit CFBH(CTarveloObjekt* model, A&&... a) : TSpeicherForm(model, a...)
    {
        ElementFertig(a...);
    }

    using TSpeicherForm::operator=;
    void Init1() override;

    static void InitTabellen();
};

class CFBN : public TSpeicherForm<CFangbecken, CFBN, &CTarveloObjekt::FBNListe, true> {
    DECLARE_SERIAL(CFBN)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9310; }
public:
    CFBN() { CFBN::Init1(); }
    template <class... A>
    explicit CFBN(CTarveloObjekt* model, A&&... a) : TSpeicherForm(model, a...)
    {
        ElementFertig(a...);
    }

    using TSpeicherForm::operator=;
    void Init1() override;

    static void InitTabellen();
};

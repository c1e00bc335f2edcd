#pragma once
// The first-flush tank: it holds its inflow up to the weir crest, throttles it on and spills
// the rest. CFBH lies on the main line (all inflow passes the tank), CFBN on a side line
// (inflow up to the throttle passes it by). The in-sewer storage with top overflow derives
// from the base.
#include "model/network/Speicher.h"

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

    // Settling values of the last step with settling.
    double getOberflBeschickung() const { return fOberflBeschickung; }
    double getDurchflusszeit() const { return fDurchflusszeit; }

protected:
    int& KopfFlag() override { return bAusgabeKopf; }
    // The common object fields, the five geometry fields, then the tank's part.
    int SchreibeDBFelderGeometrie(CDBFeldListe* liste, int n);
    int LeseDBFelderGeometrie(CDBFeldListe* liste, int n);

private:
    void KonstruiereModell(CTarveloObjekt* model);
};

class CFBH : public CFangbecken {
    DECLARE_SERIAL(CFBH)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9309; }
public:
    CFBH();
    explicit CFBH(CTarveloObjekt* model);
    CFBH(CTarveloObjekt* model, UxString name);
    CFBH(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CFBH(CTarveloObjekt* model, CFBH* quelle);
    ~CFBH() override;

    using CFangbecken::operator=;
    CFangbecken& operator=(CFangbecken* quelle) override;
    virtual CFBH& operator=(CFBH* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    int CheckData(int code) override;
    void Abfluss() override { SpeicherSchritt(nullptr); }
    void Fracht() override { SpeicherFracht(false, nullptr); }

    static void InitTabellen();
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 9 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

protected:
    int& KopfFlag() override { return bAusgabeKopf; }
};

class CFBN : public CFangbecken {
    DECLARE_SERIAL(CFBN)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9310; }
public:
    CFBN();
    CFBN(CTarveloObjekt* model, UxString name);
    CFBN(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CFBN(CTarveloObjekt* model, CFBN* quelle);
    ~CFBN() override;

    using CFangbecken::operator=;
    CFangbecken& operator=(CFangbecken* quelle) override;
    virtual CFBN& operator=(CFBN* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    int CheckData(int code) override;
    void Abfluss() override { SpeicherSchritt(nullptr); }
    void Fracht() override { SpeicherFracht(true, nullptr); }

    static void InitTabellen();
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 9 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

protected:
    int& KopfFlag() override { return bAusgabeKopf; }
};

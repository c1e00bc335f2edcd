#pragma once
// Water from outside the modelled area: a constant, a constant shaped by a load pattern or
// the values of a time series, fed to the outflow target with the loads and heat of a
// dry-weather pollutant record.
#include "model/flow/Abfluss.h"
#include "model/objects/ObjektLinks.h"

class CStoffTW;

inline constexpr int TYP_EXTZUFLUSS = 8602;

class CExternerZufluss : public CAbfluss, public CObjektMitZeitreihe, public CObjektMitGanglinie {
    DECLARE_SERIAL(CExternerZufluss)
    DECLARE_OBJEKT_STATICS()
public:
    // Kinds of inflow; any other value acts as the time series.
    enum { KONSTANT = 0, ZEITREIHE = 1, GANGLINIE = 2 };

    CExternerZufluss();
    CExternerZufluss(CTarveloObjekt* model, UxString name);
    CExternerZufluss(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CExternerZufluss(CTarveloObjekt* model, CExternerZufluss* quelle);
    ~CExternerZufluss() override;

    using CAbfluss::operator=;
    // Names and settings; pointers and indices are resolved anew.
    virtual CExternerZufluss& operator=(CExternerZufluss* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CAbfluss::Init3(); }
    void InitSimulation() override;
    void InitFrachtVirtuell(int n) override { CAbfluss::InitFrachtVirtuell(n); }
    void Neu() override;
    void Zuordnen() override;
    void BerechneVolumenEtc() override { Zuordnen(); }
    int CheckData(int code) override;

    void Abfluss() override;
    void Fracht() override;
    void Fehler() override;
    void SimEnde() override;
    // The volume fed in during the run, m³.
    double getSumEZ() const { return fSumAblauf; }

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    int GetEinzelAnzeige(int) override { return 0; }
    UINT GetIcon() override { return 9608; }
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    // Shapefile record: the name alone.
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    CStoffTW* getStoffTW() const { return pStoffTW; }
    void setStoffTW(CStoffTW* p) { pStoffTW = p; }
    UxString getNameStoffTW() const { return sNameStoffTW; }
    void setNameStoffTW(const UxString& n) { sNameStoffTW = n; }
    void setNameZeitreihe(const UxString& n) { CObjektMitZeitreihe::sNameLink = n; }
    void setNameGang(const UxString& n) { CObjektMitGanglinie::sNameLink = n; }

    int iZuflussTyp = ZEITREIHE;
    double fZuflussKonst = 0.0; // m³/s

private:
    void Listen(CTarveloObjekt* model);

    CStoffTW* pStoffTW = nullptr;
    UxString sNameStoffTW;
    int iIndexAlk = -1;
    int iIndexCt = -1;
};

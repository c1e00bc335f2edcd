#pragma once
// The source of a catchment's dry-weather flow: population and water consumption give the
// wastewater flow Qs24, an allowance gives the infiltration flow Qf24, and the load pattern
// shapes the wastewater step by step. The flow reaches a catchment or a documentation point
// through their dry-weather inflow components only.
#include "model/flow/Abfluss.h"
#include "model/objects/ObjektLinks.h"

#include <vector>

class CStoffTW;

inline constexpr int TYP_ABFDOK = 8600;

class CTrockenwetter : public CAbfluss, public CObjektMitGanglinie {
    DECLARE_SERIAL(CTrockenwetter)
    DECLARE_OBJEKT_STATICS()
public:
    CTrockenwetter();
    CTrockenwetter(CTarveloObjekt* model, UxString name);
    CTrockenwetter(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CTrockenwetter(CTarveloObjekt* model, CTrockenwetter* quelle);
    ~CTrockenwetter() override;

    using CAbfluss::operator=;
    // Inputs, design values and names; pointers, run state and the plant factor are not copied.
    virtual CTrockenwetter& operator=(CTrockenwetter* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CAbfluss::Init2(); }
    void Init3() override { CAbfluss::Init3(); }
    void InitSimulation() override;
    void Neu() override;
    void Zuordnen() override;
    // The design values Qs24 .. Qm from the inputs.
    void BerechneVolumenEtc() override;
    int CheckData(int code) override;
    int GetDraw() override;
    UINT GetIcon() override { return 9336; }

    void Abfluss() override;
    void Fracht() override;
    void Fehler() override;
    void SimEnde() override;
    double getSumTW() override { return fSumAblauf; }
    double getSumQzuTW() override { return fSumAblauf; }
    // Adds the loads released during the run to `summen`.
    void getSumFQzuTW(double* summen, int i) override;
    double getQtwWert(int art) override;

    void setGebiet(CGebiet* g) override { pGebiet = g; }
    void setNameGebiet(UxString n) override { sNameGebiet = n; }
    UxString getNameGebiet() override { return sNameGebiet; }

    double getQs24() const { return fQs24; }
    double getQf24() const { return fQf24; }
    double getQt24() const { return fQt24; }
    double getQrT24() const { return fQrT24; }
    double getQsx() const { return fQsx; }
    double getQtx() const { return fQtx; }
    double getQm() const { return fQm; }
    double getX() const { return fX; }
    double getQAktuell() const { return fQAktuell; }
    double getEinwohner() const { return fEinwohner; }
    unsigned getSteuerStoffgroesse() const { return iSteuerStoffgroesse; }
    void setSteuerStoffgroesse(unsigned s) { iSteuerStoffgroesse = s; }
    CStoffTW* getStoffTW() const { return pStoffTW; }
    void setStoffTW(CStoffTW* p) { pStoffTW = p; }
    void setKapazKlaeranl(double f) { fKapazKlaeranl = f; }
    void setNameGang(const UxString& n) { sNameLink = n; }
    double getKapazKlaeranl() const { return fKapazKlaeranl; }

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    int GetEinzelAnzeige(int) override { return 0; }
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    // Shapefile record: the name alone.
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    // Inputs.
    double fQf24 = 0.0;             // m³/s
    double fQs24 = 0.0;             // m³/s
    double fWasserverbrauch = 130.0; // l per inhabitant and day
    double fEinwohner = 0.0;
    double fFlaecheGebiet = 0.0;    // ha
    double fEinwohnerDichte = 50.0; // per ha
    UxString sNameGebiet;
    UxString sBeschreibung;
    double fFWZuschlag = 0.0;       // % of Qs24 (iFWTyp 0) or l/s
    int bEwAuto = 1;
    int bWvAuto = 1;
    int bFlaecheAuto = 1;
    int iFWTyp = 0;
    UxString sNameStoffTW;
    UxString sNameStoffTWFremd;
    int bLageVomGebiet = 0;

private:
    void Listen(CTarveloObjekt* model);

    double fQAktuell = 0.0;
    double fQt24 = 0.0;
    double fQrT24 = 0.0;
    double fQtx = 0.0;
    double fQsx = 0.0;
    double fQm = 0.0;
    double fX = 0.0;
    // The plant takes twice the peak wastewater flow unless told otherwise.
    double fKapazKlaeranl = 2.0;
    double fFaktorGang = 1.0;
    unsigned iSteuerStoffgroesse = 0;
    CGebiet* pGebiet = nullptr;
    CStoffTW* pStoffTW = nullptr;
    CStoffTW* pStoffTWFremd = nullptr;
    std::vector<double> pKonzFremd;
    int iIndexAlk = -1;
    int iIndexCt = -1;
};

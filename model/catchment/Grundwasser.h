#pragma once
// A groundwater body: passes the water it receives to its target in the same step and
// keeps back the pollutant loads, summing what reached it. The container's default target
// for interflow and baseflow.
#include "model/flow/Abfluss.h"

class CGrundwasser : public CAbfluss {
    DECLARE_SERIAL(CGrundwasser)
    DECLARE_OBJEKT_STATICS()
public:
    CGrundwasser();
    CGrundwasser(CTarveloObjekt* model, UxString name);
    // kind 1 a ZUZER record (the name only), any other the system-file record.
    CGrundwasser(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    CGrundwasser(CTarveloObjekt* model, CGrundwasser* quelle);
    ~CGrundwasser() override;

    using CAbfluss::operator=;
    virtual CGrundwasser& operator=(CGrundwasser* quelle);
    CAbfluss& operator=(CAbfluss* quelle) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CAbfluss::Init2(); }
    void InitFelder() {}
    void InitFracht(int n);
    void InitFrachtVirtuell(int n) override;
    void InitSimulation() override;
    void Neu() override;
    int CheckData(int a) override;
    void Fracht() override;

    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    // The level is appended behind the original archive record.
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int GetEinzelAnzeige(int) override { return 0; }
    // "Daten" and "Wasserbilanz" in every host; the simulation hosts with pollutants add
    // the retained loads and concentrations.
    UxString GetTabellenText(int tabelle, int spalte) override;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UINT GetIcon() override { return 9316; }
    virtual int GetDraw();
    static void InitTabellen();

    double getGrundwasserstand() const { return fGrundwasserstand; }
    void setGrundwasserstand(double h) { fGrundwasserstand = h; }
    double getRueckhalt(int i) const { return Wert(cRueckhalt, i); }
    double getX() const { return fX; }
    double getY() const { return fY; }
    void setXY(double x, double y)
    {
        fX = x;
        fY = y;
    }

private:
    void Registriere();
    double fGrundwasserstand;
    std::vector<double> cRueckhalt;
    double fX = 0.0;
    double fY = 0.0;
};

#pragma once
// Runoff formation of natural areas: wetting and depression storage without an event
// switch, with a loss coefficient of its own.
#include "model/catchment/AbflBildParamBasis.h"

class UxFortranInput;

class CAbflBildParamNatuerlich : public CAbflBildParamBasis {
    DECLARE_SERIAL(CAbflBildParamNatuerlich)
    DECLARE_OBJEKT_STATICS()
public:
    CAbflBildParamNatuerlich();
    CAbflBildParamNatuerlich(CTarveloObjekt* model, UxString name);
    CAbflBildParamNatuerlich(CTarveloObjekt* model, UxString name, double psiA, double psiE, double vMuld,
                             double vBen);
    CAbflBildParamNatuerlich(CTarveloObjekt* model, UxCSVInput& in, int modus, double version);
    CAbflBildParamNatuerlich(CTarveloObjekt* model, UxFortranInput& in);
    CAbflBildParamNatuerlich(CTarveloObjekt* model, CAbflBildParamNatuerlich* quelle, int flag);
    ~CAbflBildParamNatuerlich() override;

    using CAbflBildParamBasis::operator=;
    virtual CAbflBildParamNatuerlich& operator=(CAbflBildParamNatuerlich* quelle);
    using CAbflBildParamBasis::AbflWirksNieder;
    // One step of the natural area: rain N [mm], evaporation E [mm]; f is kept.
    virtual void AbflWirksNieder(int, double N, double E, double f);
    // The inventory line "ABFBLD_BESTAND" with 24 pollutant pairs.
    virtual void SchreibeBestand(UxCSVOutput& out);

    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void BerechneKoeffizienten() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void SimEnde() override;
    int CheckData(int a) override;

    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int LeseFortranObjekt(UxFortranInput& in);
    void SchreibeObjektKopf(UxCSVOutput& out);
    void SchreibeObjekt(UxCSVOutput& out);
    using CAbflBildParamBasis::SchreibeObjekt;
    using CAbflBildParamBasis::SchreibeObjektKopf;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    static void InitTabellen();

    double getKNatur() const { return fKNatur; }

private:
    double fReserve;
    double fKNatur;
};

#pragma once
// Runoff formation of pervious surfaces: wetting, then a Horton infiltration capacity that
// decays during rain and recovers in dry weather; what the soil does not take fills the
// depression storage and runs off with PSIE.
#include "model/catchment/AbflBildParamBasis.h"

class CBodenKlasse;

class CAbflBildParamDurch : public CAbflBildParamBasis {
    DECLARE_SERIAL(CAbflBildParamDurch)
    DECLARE_OBJEKT_STATICS()
public:
    CAbflBildParamDurch();
    CAbflBildParamDurch(CTarveloObjekt* model, UxString name);
    // The four infiltration values are taken from the soil class when one is given.
    CAbflBildParamDurch(CTarveloObjekt* model, UxString name, double psiA, double psiE, double vMuld, double vBen,
                        CBodenKlasse* boden);
    CAbflBildParamDurch(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CAbflBildParamDurch(CTarveloObjekt* model, CAbflBildParamDurch* quelle, int flag);
    ~CAbflBildParamDurch() override;

    using CAbflBildParamBasis::operator=;
    virtual CAbflBildParamDurch& operator=(CAbflBildParamDurch* quelle);
    // The Horton values and the soil travel with the set: a sheet's working copy shows and
    // writes back the set's own.
    void Kopiere(CObjekt* quelle) override;

    void Init1() override;
    void Init2() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Zuordnen() override;
    void InitSimulation() override;
    void LoescheErgebnisse() override;
    void AbflWirksNieder(double N, double E, double f) override;
    double getVSicker() override { return fSickerSchritt; }
    double getSumSicker() override { return fSumSicker; }
    void SimEnde() override;
    int CheckData(int a) override;

    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    static void InitTabellen();

    void setHorton(double fiNull, double fiEnd, double kRueck, double kd);
    double getFiNull() const { return FINULL; }
    double getFiEnd() const { return FIE; }
    double getKRueck() const { return KRUECK; }
    double getKD() const { return KD; }
    UxString getNameBodenKlasse() const { return NAMEBODEN; }
    void setNameBodenKlasse(UxString n) { NAMEBODEN = n; }
    CBodenKlasse* getBodenKlasse() const { return pBodenKlasse; }
    // Infiltration capacity F at the start of the next step [mm/min].
    double getKapazitaet() const { return fKapazitaet; }

private:
    void NiGroesserFi(double neff);
    void NiKleinerFi(double neff);

    UxString NAMEBODEN;
    CBodenKlasse* pBodenKlasse;
    double FINULL;
    double FIE;
    double KRUECK;
    double KD;
    double fKapazitaet;
    double fKapazitaetNeu;
    double fZeitKapazitaet;
    double fKapazitaetVolumen;
    double fKapazitaetRest;
    double fVersickert;
    double fSickerSchritt;
    double fRateB;
    double fZeitC;
    double fRateA;
    double fKapazitaetZeit;
    double fKDMinute;
    double fKRMinute;
};

#pragma once
// One layer of a soil column: a soil class with thickness, initial water content and four
// curves over the water content (stored water, infiltration capacity, percolation and
// interflow rate), built from the class values or entered by the user. Owned by its column;
// in no list of the container.
#include "model/catchment/BodenKlasse.h"
#include "model/rain/Kennlinie.h"

class CBoden;

class CBodenSchicht : public CBodenKlasse {
    DECLARE_SERIAL(CBodenSchicht)
public:
    CBodenSchicht();
    CBodenSchicht(CTarveloObjekt* model, CBoden* boden, int index, UxString name);
    ~CBodenSchicht() override;

    using CBodenKlasse::operator=;
    CBodenKlasse& operator=(CBodenKlasse* klasse) override;
    virtual CBodenSchicht& operator=(CBodenSchicht* quelle);
    CObjekt& operator=(CObjekt* quelle) override;
    void Kopiere(CObjekt* quelle) override;

    void Init1() override;
    void Init2() override { CBodenKlasse::Init2(); }
    // The first soil class named BS gives the layer its values.
    void Zuordnen() override;
    void KennlinienAufbauen() override;
    virtual void BerechnePorenVolumenKennlinie();
    virtual void BerechneInfiltrationKennlinie();
    virtual void BerechneExfiltrationKennlinie();
    virtual void BerechneInterflowKennlinie();
    // User curves (automatic flag 0) into the container's curve list and back.
    virtual void EintragenKennlinie();
    virtual void KennlinienZuordnen2(CString spalte, int index);
    void InitSimulation() override;
    void SimEnde() override { Fehler(); }
    void LoescheErgebnisse() override {}
    void Fehler() override {}
    void InitFrachtVirtuell(int) override {}
    // A user curve that ends below a water content of 1.0 raises a warning (type 0).
    int CheckData(int a) override;
    void Serialize(CArchive& ar) override;

    // Water the roots reaching depth z can use [mm/m water column].
    double getPVEvapo(double z) const;
    double BerechneEvapotranspiration(double theta, double ETp) const;

    // One step of the layer and its correction after the layer below refused water.
    virtual void BerechneBodenwasserhaushalt(double q, double ETp, double& hmp, double& inf, double& vmp,
                                             int vmpOn, double vmpRate, double f);
    virtual void KorrigierenBodenwasserhaushalt(double q, double ETp, double& hmp, double& inf, double f,
                                                double& vmp, int vmpOn);

    void setBoden(CBoden* boden, int index)
    {
        pBoden = boden;
        iIndex = index;
    }
    CBoden* getBoden() const { return pBoden; }
    int getIndex() const { return iIndex; }
    double getDicke() const { return Dicke; }
    void setDicke(double d) { Dicke = d; }
    double getUnten() const { return fUnten; }
    void setUnten(double u) { fUnten = u; }
    double getETAnteil() const { return fETAnteil; }
    void setETAnteil(double a) { fETAnteil = a; }
    double getMaxHMP() const { return max_HMP; }
    void setMaxHMP(double m) { max_HMP = m; }
    int getEndInf() const { return bEndInf; }
    void setEndInf(int b) { bEndInf = b ? 1 : 0; }
    int getVAuto() const { return VAuto; }
    int getInfAuto() const { return InfAuto; }
    int getEAuto() const { return EAuto; }
    int getIAuto() const { return IAuto; }
    void setAuto(int v, int inf, int e, int i)
    {
        VAuto = v;
        InfAuto = inf;
        EAuto = e;
        IAuto = i;
    }
    double getAnfWG() const { return AnfWG; }
    void setAnfWG(double w) { AnfWG = w; }
    UxString getBS() const { return BS; }
    void setBS(const UxString& bs) { BS = bs; }
    CBodenKlasse* getBodenKlasse() const { return pBodenKlasse; }
    double getWassergehalt() const { return fWG; }
    void setWassergehalt(double w) { fWG = w; }
    double getWassergehaltVorher() const { return fWGVorher; }
    double getWasser() const { return fWasser; }
    double getUeberschuss() const { return fUeberschuss; }
    double getInterflow() const { return fInterflow; }
    double getET() const { return fET; }
    double getPerkolation() const { return fPerkolation; }
    void setPerkolation(double p) { fPerkolation = p; }
    double getVmax() const { return 1000.0 * Dicke * GPV; }
    // Water stored at the current water content [mm].
    double getVolumen() { return cVol.AuswerteX(fWG); }

    CKennlinie* getVolKennlinie() { return &cVol; }
    CKennlinie* getInfilKennlinie() { return &cInfil; }
    CKennlinie* getExfilKennlinie() { return &cExfil; }
    CKennlinie* getInterKennlinie() { return &cInter; }
    // The four curve names: base + "_VOL", "_INFIL", "_EXFIL", "_INTER".
    void BenenneKennlinien(const UxString& basis);
    // The text the checks name the layer by.
    UxString PruefText() const;
    // A user curve that ends below a water content of 1.0: message `meldung` with the
    // layer's text in a box; the check goes on.
    static void MeldeKurzeKennlinie(const CKennlinie& k, UINT meldung, const UxString& text);

private:
    int ModellTyp() const;
    int MtxFlow() const;
    int HatInterflow() const;
    int IstWurzelSchicht() const;
    int HMPAn() const;
    double Dt() const;
    // Cuts interflow, percolation (when `mitX`) and evapotranspiration so that the layer
    // keeps no less than no water; the cut is shared in proportion.
    void BegrenzeAbfluesse(double vorrat, bool mitX);

    double Dicke;
    double fUnten;
    double fETAnteil;
    double max_HMP;
    int bEndInf;
    CKennlinie cVol;
    CKennlinie cInfil;
    CKennlinie cExfil;
    CKennlinie cInter;
    int VAuto;
    int InfAuto;
    int EAuto;
    int IAuto;
    double fWasser;
    double fWGVorher;
    double fWG;
    double fUeberschuss;
    double fInterflow;
    double fET;
    double fPerkolation;
    double AnfWG;
    UxString BS;
    CBodenKlasse* pBodenKlasse;
    CBoden* pBoden;
    int iIndex;
};

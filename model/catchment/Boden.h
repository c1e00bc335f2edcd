#pragma once
// A soil column of one to seven layers: distributes the net rain of a step over
// infiltration, storage, evapotranspiration by the roots of its land use, interflow,
// macropore flow, surface runoff and percolation, and keeps the balance of a run.
#include "model/objects/Objekt.h"

class CBodenSchicht;
class CLandnutzung;
class CStoffG;

class CDib;

class CBoden : public CObjekt {
    DECLARE_SERIAL(CBoden)
    DECLARE_OBJEKT_STATICS()
public:
    static constexpr int MAX_SLOTS = 10;
    static constexpr int MAX_SCHICHTEN = 7;

    CBoden();
    CBoden(CTarveloObjekt* model, UxString name);
    CBoden(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CBoden(CTarveloObjekt* model, CBoden* quelle);
    ~CBoden() override;

    using CObjekt::operator=;
    virtual CBoden& operator=(CBoden* quelle);
    CObjekt& operator=(CObjekt* quelle) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    // Pictures of the element and of its group in the tree, and its icon.
    virtual CDib* GetBitmapEinzel() { return pBitmapEinzel; }
    virtual CDib* GetBitmapGruppe() { return pBitmapGruppe; }
    virtual UINT GetIcon() { return 9607; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    void Init1() override;
    void Init2() override;
    void Init3() override {}
    // Creates the layers of the slots 0 .. n - 1 that are empty.
    void InitFelder();
    void Zuordnen() override;
    void BerechneVolumenEtc() override;
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    virtual void InitKennlinien() {}
    virtual void EintragenKennlinie();
    void UmbenennenKL();
    // Daily root distribution from the land use's root depth.
    virtual void setFaktorTaeglich();
    void InitSimulation() override;
    // One step; see the layer step for the arguments.
    virtual void BerechneBodenwasserhaushalt(double N, double& ET, double& Qo, double& QI, double& QS,
                                             double& Qhmp, double vmpOn, double vmpRate, double f);
    void SimEnde() override;
    void Fehler() override;
    void LoescheErgebnisse() override;
    virtual void Fracht() {}
    void InitFracht(int) {}
    void InitFrachtVirtuell(int) override {}
    int CheckData(int a) override;
    virtual int GetDraw();

    // Records: the CSV record appends the layers behind the name.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    int GetTabellenTyp(int tabelle) override { return tabelle == 0 ? 0 : -1; }
    static void InitTabellen();

    void setLandnutzung(CLandnutzung* l) { pLandnutzung = l; }
    CLandnutzung* getLandnutzung() const { return pLandnutzung; }
    void setNameLandnutzung(UxString n) { sNameLandnutzung = n; }
    UxString getNameLandnutzung() const { return sNameLandnutzung; }
    int getAnzBodenschichten() const { return Anz_Schi; }
    // Accepts 1 to 7 layers; 0 for any other count (nothing changes).
    int setAnzBodenschichten(int n);
    CBodenSchicht* getSchicht(int i) const { return (i >= 0 && i < MAX_SLOTS) ? pSchicht[i] : nullptr; }
    int getModellTyp() const { return iModellTyp; }
    void setModellTyp(int t) { iModellTyp = t; }
    int getMtxFlow() const { return MtxFlow; }
    void setMtxFlow(int m) { MtxFlow = m; }
    int getHMP() const { return HMP; }
    void setHMP(int h) { HMP = h ? 1 : 0; }
    int getWurzelSchicht() const { return iWurzelSchicht; }
    double getGesamtTiefe() const { return fGesamtTiefe; }
    double getMakroporen() const { return fMakroporen; }
    double getInfiltration() const { return fInfiltration; }
    int getErgebnisse() const { return bErgebnisse; }

    double getSumQzu() const { return fSumQzu; }
    double getSumQab() const { return fSumQab; }
    double getSumSicker() const { return fSumSicker; }
    double getSumVerdunstung() const { return fSumVerdunstung; }
    double getSumInterflow() const { return fSumInterflow; }
    double getSumHMP() const { return fSumHMP; }
    double getAnfangsVolumen() const { return fAnfangsVolumen; }
    double getEndVolumen() const { return fEndVolumen; }
    virtual double getFehlerAbs() { return fFehlerAbs; }
    virtual double getFehlerProz() { return fFehlerProz; }
    // The balance of a run from another soil (the private copy a connected area ran with):
    // sums, final volume and errors; the initial volume stays.
    void UebernehmeBilanz(const CBoden& quelle);
    // Water stored in the layers in use now [mm].
    double AktuellesVolumen() const;
    // Mean initial water content (weighted by thickness), as a fraction and in shares of nFK.
    double MittlererAnfWG() const;
    double MittlererAnfNFK() const;

private:
    UxString SchichtName(int i) const;
    void Leeren();
    // A table of `stellen` decimals shows the layers' initial contents as read and beside
    // them the two means: the contents that give the means as the table shows them.
    void AnfangWieGelesen(double mittelWG, double mittelNFK, int stellen);

    CBodenSchicht* pSchicht[MAX_SLOTS];
    int Anz_Schi;
    int iReserviert;
    double fGesamtTiefe;
    double fMakroporen;
    double fInfiltration;
    double fSumQzu;
    double fSumQab;
    double fSumSicker;
    double fSumVerdunstung;
    double fSumInterflow;
    double fSumHMP;
    double fAnfangsVolumen;
    double fEndVolumen;
    double fFehlerAbs;
    double fFehlerProz;
    int iWurzelSchicht;
    int bErgebnisse;
    int iModellTyp;
    int MtxFlow;
    int HMP;
    CLandnutzung* pLandnutzung;
    UxString sNameLandnutzung;
};

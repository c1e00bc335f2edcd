#pragma once
// Surfaces whose runoff is managed on the plot by a small chain of facilities: an optional
// cistern, a swale, an infiltration trench and an optional pipe. The set forms runoff like
// an impervious surface on a unit area, routes it through its own elements every step and
// reports what leaves the chain (as net rain) and what reaches the groundwater (as
// infiltration), both in mm over the unit area.
//
// The set owns its elements: made with it, named after it, kept out of the model's lists,
// wired by Zuordnen, stepped by AbflWirksNieder and destroyed with it.
#include "model/catchment/AbflBildParamUndurch.h"

class CAbfluss;
class CAbflussDummy;
class CBrauchwasserSpeicher;
class CMulde;
class CRigole;
class CRohrleitung;

inline constexpr int TYP_ABP_DEZRWB = 8473;

class CAbflBildParamDezRWB : public CAbflBildParamUndurch {
    DECLARE_SERIAL(CAbflBildParamDezRWB)
    DECLARE_OBJEKT_STATICS()
public:
    CAbflBildParamDezRWB();
    CAbflBildParamDezRWB(CTarveloObjekt* model, UxString name);
    // format 1 the outside file's record, any other the system-file record.
    CAbflBildParamDezRWB(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CAbflBildParamDezRWB(CTarveloObjekt* model, CAbflBildParamDezRWB* quelle, int flag);
    ~CAbflBildParamDezRWB() override;
    CAbflBildParamDezRWB(const CAbflBildParamDezRWB&) = delete;
    CAbflBildParamDezRWB& operator=(const CAbflBildParamDezRWB&) = delete;

    using CAbflBildParamUndurch::operator=;
    virtual CAbflBildParamDezRWB& operator=(CAbflBildParamDezRWB* quelle);
    CObjekt& operator=(CObjekt* quelle) override;
    void Kopiere(CObjekt* quelle) override;

    // Every missing element, made with the model and kept out of its lists.
    virtual void InitElemente();
    // Every missing element, made without a model (archive loading).
    virtual void InitElemente2();
    virtual double getKonzRW() { return 0.0; }
    virtual double getEinheitsFlaeche() { return EinFl; }
    double getEinheitsflaeche() const { return EinFl; }
    // What stays on the set's own surface at the end of a run (mm); getEndVolumen holds
    // only what its facilities keep.
    double getRestOberflaeche() const { return fEndVolumen; }
    virtual void EintragenKennlinie();

    void Init1() override;
    void Init2() override;
    void Init3() override;
    void Zuordnen() override;
    void Neu() override;
    void KennlinienZuordnen() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    int CheckData(int a) override;
    void Umbenennen(UxString& name) override { CObjekt::Umbenennen(name); }
    using CObjekt::Umbenennen;

    // ---- Run ----
    void InitSimulation() override;
    void AbflWirksNieder(double N, double E, double f) override;
    void SimEnde() override;
    void Fehler() override;
    void LoescheErgebnisse() override;
    void InitFrachtVirtuell(int n) override;
    double getRegenNetto() override;
    double getVSicker() override;
    double getSumRegenNetto() override;
    double getSumSicker() override;
    double getSumVerdunstung() override;
    double getAnfangsVolumen() override;
    double getEndVolumen() override;

    // ---- Records ----
    void SchreibeObjektKopf(UxCSVOutput&, int) override {}
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    void Serialize(CArchive& ar) override;
    void SchreibeTest(UxCSVOutput& out) override;
    void SchreibeTest1(UxCSVOutput& out) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override { return tabelle; }
    UxString GetTabellenText(int tabelle, int spalte) override;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;

    CBrauchwasserSpeicher* getZisterne() const { return pZisterne; }
    CMulde* getMulde() const { return pMulde; }
    CRigole* getRigole() const { return pRigole; }
    CRohrleitung* getLeitung() const { return pLeitung; }
    CAbflussDummy* getZulauf() const { return pZulauf; }
    CAbflussDummy* getGrundwasser() const { return pGrundwasser; }
    CAbflussDummy* getAuslass() const { return pAuslass; }

    int HasZT;
    int HasMU;
    int HasRL;
    int HasLT;
    double EinFl;  // ha

private:
    void Loeschen();
    void ElementeBenennen();
    // m³ of the elements' chain as mm over the unit area.
    double Millimeter(double m3) const;
    // Volume kept by the facilities taking part (storage change, evaporation, withdrawal).
    double Rueckhalt() const;
    template <class F>
    void JedesElement(F f);

    CBrauchwasserSpeicher* pZisterne = nullptr;
    CMulde* pMulde = nullptr;
    CRigole* pRigole = nullptr;
    CRohrleitung* pLeitung = nullptr;
    CAbflussDummy* pZulauf = nullptr;
    CAbflussDummy* pGrundwasser = nullptr;
    CAbflussDummy* pAuslass = nullptr;
    double fSumNettoUndurch = 0.0;  // net rain of the surface itself, mm
};

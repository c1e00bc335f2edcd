#pragma once
// The connected drained area: a roof, road, yard or green space whose rain a runoff-formation
// parameter set turns into runoff for one target. A share of the area may be disconnected
// and follow a second set; everything the area reports is the sum over both shares.
//
// What other elements, the container and the water balance read: getFlaeche (ha),
// getFlaecheRed (ha), getABPTyp, getWBFlaeche/getWBProzParameter (yearly balance) and the
// run totals getSumRegenBrutto ... getEndVolumen (m³) of the last long-time run.
#include "model/flow/Abfluss.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

class CAbflBildParamBasis;
class CBoden;
class CGebiet;
class CStoffRW;
class CBilanzEigner;

inline constexpr int TYP_ABP_NATUERLICH = 8025;
inline constexpr int TYP_ABP_DEZENTRAL = 8473;
inline constexpr int TYP_LANDNUTZUNG = 8476;

// The build-up and wash-off of one pollutant in one step (pollutant-load database model).
// Stores hold -9999 until first filled; each store has a decay sum beside it.
struct SSewsysSchritt {
    double fGruppe[3] = {0.0, 0.0, 0.0};   // group rates 1, 2, 3 [kg/s]
    double fAufbauSekunden = 0.0;          // build-up days × 86400
    double fAbspuelKoeff = 0.0;            // wash-off coefficient
    double fAbbauKoeff = 0.0;              // decay coefficient
};
// One store X with its rate R over dt with wash-off fraction w: returns the washed amount;
// X and its decay sum are updated. A store that would fall below 0 ends at 0, the overshoot
// is taken first from the wash-off, then from the decay.
double SewsysSpeicherSchritt(double& X, double& summe, double R, double w, double abbauKoeff, double dt);

class CMRFlaeche : public CAbfluss {
    DECLARE_SERIAL(CMRFlaeche)
    DECLARE_OBJEKT_STATICS()
    // What a step reads and writes, together in front of the other fields (see CAbfluss).
protected:
    alignas(64) CAbflBildParamBasis* pAbflBildParam;
    CAbflBildParamBasis* pABPAbkoppel;
    TVerweis<CGebiet> pGebiet;
    TVerweis<CAbfluss> pZielQsicker;
    std::unique_ptr<UxCSVDatei> pTraceDatei;
    // The rain depth of the current step [mm] as the catchment gave it.
    double fRegenSchritt;

public:
    double fFlaecheAnschluss;
    double fFlaecheAbkoppel;
    double Vsicker;
    double QabInter;
    double QabDInter;
    int HASABKOP;
    int URBAN;
    int iTrace;

public:
    void SchrittAdressen(SchrittAdressFeld& a) const override;
    CMRFlaeche();
    CMRFlaeche(CTarveloObjekt* model, UxString name);
    CMRFlaeche(CTarveloObjekt* model, UxString name, unsigned int art);
    // Format 1 reads a ZUZER record, any other the system file's.
    CMRFlaeche(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CMRFlaeche(CTarveloObjekt* model, CMRFlaeche* quelle);
    ~CMRFlaeche() override;

    // ---- Life cycle ----
    using CAbfluss::operator=;
    virtual CMRFlaeche& operator=(CMRFlaeche* quelle);
    CAbfluss& operator=(CAbfluss* quelle) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void LoescheVerbindungen() override;
    void Init1() override;
    void Init2() override;
    void Init3() override;
    void InitFelder();
    void Zuordnen() override;
    void Neu() override { Neu(0); }
    virtual void Neu(int sicker);
    void NeueWerte(int sicker);
    virtual void SetImageID();

    // ---- Accessors ----
    UxString getNameABP() const { return ABP; }
    void setNameABP(UxString n) { ABP = n; }
    CAbflBildParamBasis* getAbflBildParamBasis() const { return pAbflBildParam; }
    void setAbflBildParamBasis(CAbflBildParamBasis* p) override;
    int getABPTyp() override { return iArt; }
    UxString getNameABPAbkoppel() const { return NAMABKOP; }
    void setNameABPAbkoppel(UxString n) { NAMABKOP = n; }
    CAbflBildParamBasis* getABPAbkoppel() const { return pABPAbkoppel; }
    void setABPAbkoppel(CAbflBildParamBasis* p) { pABPAbkoppel = p; }
    UxString getNameStoffRW() const { return Stoffpara; }
    void setNameStoffRW(UxString n) { Stoffpara = n; }
    CStoffRW* getStoffRW() const { return pStoffRW; }
    void setStoffRW(CStoffRW* p) { pStoffRW = p; }
    UxString getNameGebiet() override { return GEBIET; }
    void setNameGebiet(UxString n) override { GEBIET = n; }
    CGebiet* getGebiet() const { return pGebiet; }
    void setGebiet(CGebiet* g) override { pGebiet = g; }
    UxString getNameBoden() const { return Boden; }
    void setNameBoden(UxString n) { Boden = n; }
    CBoden* getBoden() const { return pBoden; }
    // The run's private copies of both sets, made and owned by the container; name
    // resolution links them in place of the shared sets of the same names.
    CAbflBildParamBasis* pABPIntern = nullptr;
    CAbflBildParamBasis* pABPAbkoppelIntern = nullptr;
    void setBoden(CBoden* b) { pBoden = b; }
    void setFlaeche(double ha) { FLAECHE = ha; }
    void setZielQsicker(CAbfluss* p) override { pZielQsicker = p; }
    void setNameZielQsicker(UxString n) override { strNameZielQsicker = n; }
    UxString getNameNachSicker() override { return strNameZielQsicker; }
    CAbfluss* getZielQsicker() const { return pZielQsicker; }
    CMRFlaeche* GetOberflaeche() override { return this; }
    int GetDraw() override;
    // The map icon by kind: 9341 impervious, 9342 pervious or infiltrating, 9343 natural or
    // land use.
    UINT GetIcon() override;
    // Map records (MRFlaecheKarte.cpp): the area as a point named by it, its seepage link,
    // and one record of the NAGIS connected-area layer.
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    void VBDTabelle(CMoRecordset& rs) override;
    void LeseNagisEFL(CMoFields& felder, int, int, int modus);
    // The outline of an imported area.
    CPolygon cUmriss;
    int getUrban() const { return URBAN; }
    double getVerschlFaktor() const { return fVerschlFaktor; }
    double getFlaecheAnschluss() const { return fFlaecheAnschluss; }
    double getFlaecheAbkoppel() const { return fFlaecheAbkoppel; }
    double getFlaecheM2() const { return fFlaecheM2; }
    // The unit the area's size is shown in: 0 m², 1 ha; not stored.
    int iEinheit = 0;
    double getKonzRW(int i) const { return Wert(pKonzRW, i); }

    // ---- Values read by facilities, the container and the water balance ----
    double getFlaeche() override { return FLAECHE; }
    double getOberflaeche() override { return FLAECHE; }
    double getFlaecheRed() override;
    double getFlaecheRekursiv() override { return getFlaeche(); }
    double getFlaecheRedRekursiv() override { return getFlaecheRed(); }
    double getWBFlaeche() override { return FLAECHE; }
    // The water-balance layout of the system file: parameter set and area (ha).
    UxString GetWBParameterName() override { return ABP; }
    void SetWBParameterName(const UxString& name) override { ABP = name; }
    double GetWBFlaecheHa() override { return FLAECHE; }
    void SetWBFlaecheHa(double ha) override { FLAECHE = ha; }
    bool getWBProzParameter(double& verd, double& qab, double& vers) override;
    double getSumRegenBrutto() override;
    double getSumRegenNetto() override;
    double getSumVMuld() override;
    double getSumVBen() override;
    double getSumVDauer() override;
    double getSumSicker() override;
    double getSumVerdunstung() override;
    double getAnfangsVolumen() override;
    double getEndVolumen() override;
    double getSumQzuRW() { return fSumAblauf; }
    void getSumFQzuRW(double* summe, int i);

    // ---- Long-time run ----
    void InitSimulation() override;
    void Niederschlag() override;
    void Abfluss() override;
    void SimEnde() override;
    void Fehler() override;
    void LoescheErgebnisseLZS() override;
    void LoescheErgebnisse() override { LoescheErgebnisseLZS(); }
    void KonzRW();
    // The sealing factor after one step: f the factor so far, r the net rain [mm], dt [s],
    // j the cover factor of the day, m the land use's maximum times the top layer's value.
    static double Verschlaemmung(double f, double r, double dt, double j, double m);

    // ---- Records ----
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    // One NASIM area record of ";"-separated keys and values; the int is not used.
    void LeseNasim(UxString satz, int);
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // ---- Tables and check ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    // The event view (table type 6) is one of the simulation hosts' tables only.
    int GetEinzelAnzeige(int tabelle) override { return GetTabellenTyp(tabelle) == 6 ? 1 : 0; }
    // Makes the balance's kept events its current list for the event view; null, as that
    // list is no object list.
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UxString GetTabellenTextFrachtBasis2(int spalte, int modus);
    // The simulation hosts' load (mode 0) and concentration (mode 1) tables: one column per
    // pollutant, named after the model's pollutants.
    static void SetTabellenFelderFrachtBasis2(CListenInfo* info, int t, int modus);
    static void SetTabellenFeldNameFrachtBasis2(CListenInfo* info, int t, CTarveloObjekt* model, int modus);
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    // A load or concentration as the tables show it: more decimals for smaller values.
    static UxString FormatFracht(double v);
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;

    // Fields named as in the records.
    double Nnetto;
    double Nbrutto;
    double Vben;
    double Vmuld;
    double VDauer;
    double Vverdunst;
    double fVerschlFaktor;
    int iZuzerParam1;
    double fZuzerParam2;
    double fZuzerParam3;
    double fZuzerParam4;
    double fZuzerParam5;
    int iZuzerParam6;
    int bZuzerUebergabe;
    double Gefaelle;
    double FLAECHE;
    UxString ABP;
    UxString Stoffpara;
    int iStoffIndex1;
    int iStoffIndex2;
    UxString strNameZielQsicker;
    UxString GEBIET;
    UxString Boden;
    UxString NAMABKOP;
    double GRADABKOP;
    double fAnzahlEinheiten;
    int TYPANZEIGE;
    double Reifenmaterial;
    double Strassenmaterial;
    double Verkehrsbelastung;
    double Infiltra;
    double VMPabf;
    int BTraffic;
    double Traffic;
    double fRateReifen;
    double fRateStrasse;
    double fRateVerkehr;
    std::array<double, 6> fRateQuelle{};
    UxString strTraceDatei;
    double AnfVol;
    double RestVol;
    // The kind code: the type code of the parameter set (8010 by default).
    int iArt;

protected:
    void Fracht() override;
    virtual void FrachtSewsys();
    // The depths of one step that the trace line shows.
    void SchreibeTrace(double regen, double oberfl, double dinf, double inter, double sicker, double verd,
                       double inf, double vmp);
    void SchliesseTrace();

    std::vector<double> pKonzRW;
    // Stores 2, 1, 3 and their decay sums, one value per pollutant.
    std::array<std::vector<double>, 6> pSewsysFelder;
    CStoffRW* pStoffRW;
    CBoden* pBoden;
    double fFlaecheM2;

private:
    void Konstruiere();
    // The balance reaches its area through this adapter.
    CBilanzEigner* Eigner();
    std::unique_ptr<CBilanzEigner> pEigner;
    void Anteile();
    // Sum over both shares of a set value [mm] × share [ha] × 10.
    template <class F>
    double SummeAnteile(F wert);
    double SewsysTraffic(double flaecheM2) const;
};

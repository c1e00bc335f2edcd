#pragma once
// A catchment: collects what its connected areas and other elements deliver, forms its
// areal rain, evaporation and snow from its rain gauges, evaporation objects and
// temperature object, and routes its inflow through a reservoir cascade, single linear
// reservoirs and a time-area curve to up to five targets.
#include "model/flow/Abfluss.h"
#include "platform/Dc.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CBilanzEigner;
class CKennlinie;
class CKoorObjekt;
class CRegenMD;
class CTemperatur;
class CVerdunstung;
class CWellendatei;
class UxDate;
class UxTime;

class CGebiet : public CAbfluss {
    DECLARE_SERIAL(CGebiet)
    DECLARE_OBJEKT_STATICS()
public:
    static constexpr int MAX_SLOTS = 5;

    // What a step reads and writes, together in front of the other fields (see CAbfluss):
    // first what the areal rain reads (its first slot in three lines), then what the
    // routing reads. The areas read the first line, just before the catchment's own step.
private:
    alignas(64) double fRegenBrutto;
    double fVerdunstung, fVerdunstungFaktor;
    std::unique_ptr<UxCSVDatei> pRegenDatei;
    std::unique_ptr<UxCSVDatei> pVerdDatei;

public:
    double EichFak;
    int MAXANZRS;
    int iAnzVerd;
    int BSchnee;
    int ISTEUER;
    double RSFAKTOR[MAX_SLOTS];

private:
    CRegenMD* pRegen[MAX_SLOTS];
    CVerdunstung* pVerd[MAX_SLOTS];

public:
    double VERDFAK[MAX_SLOTS];

private:
    double fQzuInter, fQzuDInter, fQzuNatur, fQzuBasis;
    double fQzuTW, fQzuFMD, fQzuTW0, fQzuFMD0;
    double fQabTW, fQabFMD;
    double fQabNatur, fQabInter, fQabDInter, fQabBasis;
    // The storage cascade in one block beside the objects a step walks, stage by stage:
    // state Y and X, coefficients A1 and A2, each as long as the cascade.
    std::vector<double, platform::ZeilenAllokator<double>> cKaskade;
    double fNaturFlaeche;
    size_t KaskadenStufen() const { return cKaskade.size() / 4; }
    std::span<double> Y() { return {cKaskade.data(), KaskadenStufen()}; }
    std::span<double> X() { return {cKaskade.data() + KaskadenStufen(), KaskadenStufen()}; }
    std::span<const double> A1() const { return {cKaskade.data() + 2 * KaskadenStufen(), KaskadenStufen()}; }
    std::span<const double> A2() const { return {cKaskade.data() + 3 * KaskadenStufen(), KaskadenStufen()}; }

public:
    // The areal rain of the next steps asks for the lines it reads ahead (see
    // CAbfluss::SchrittAdressen).
    void NiederschlagVorladen() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&fRegenBrutto);
        __builtin_prefetch(&pRegen[0]);
        __builtin_prefetch(&VERDFAK[0]);
    }
    void SchrittAdressen(SchrittAdressFeld& a) const override;
    // Where the rain and evaporation of the step lie, for the areas that read them.
    const void* NiederschlagDaten() const { return &fRegenBrutto; }

    CGebiet();
    explicit CGebiet(CTarveloObjekt* model);
    CGebiet(CTarveloObjekt* model, UxString name);
    CGebiet(CTarveloObjekt* model, CGebiet* quelle);
    // mode 1 a ZUZER record, any other the system-file record.
    CGebiet(CTarveloObjekt* model, UxCSVInput& in, int modus, double version);
    ~CGebiet() override;

    using CAbfluss::operator=;
    virtual CGebiet& operator=(CGebiet* quelle);
    CAbfluss& operator=(CAbfluss* quelle) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;

    // ---- Set-up ----
    void Init1() override;
    void Init2() override;
    void Init3() override { CAbfluss::Init3(); }
    void InitFelder();
    void UmbenennenKL();
    void Neu() override;
    void NeueWerte();
    void BerechneVolumenEtc() override;
    double GetFliesszeit() override;
    virtual void BerechnenAN();
    // Unresolved names leave their links empty; the check reports them.
    void Zuordnen() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    void BezuegeAktualisieren(UxString neuerName) override;
    int CheckData(int a) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void LoescheErgebnisse() override;
    void LoescheErgebnisseLZS() override;
    double getEndVolumen() override;

    // ---- Areal rain, evaporation and snow ----
    void GebietsniederschlagVorbereiten();
    void Gebietsniederschlag();
    void NiederNachSchnee(double P);
    // The snow model for temperature T at the catchment.
    void NiederNachSchnee(double P, double T);
    double GetRegenBrutto() const { return fRegenBrutto; }
    double getVerdunstungAktuell() const { return fVerdunstung; }
    double getVerdunstungFaktor() const { return fVerdunstungFaktor; }
    double getSchneeWasser() const { return fSchneeW; }
    double getSchneeHoehe() const { return fSchneeD; }
    double getSchneeAbgabe() const { return fSchneeAbgabe; }
    // One line of the areal-rain and evaporation files.
    static std::string Dateizeile(const UxDate& datum, const UxTime& zeit, double wert);
    // The inverse-distance weights of distances d with exponent p; a station at distance 0
    // takes all the weight (shared among several such stations).
    static std::vector<double> IDWGewichte(const std::vector<double>& d, double p);

    // ---- Routing ----
    void InitSimulation() override;
    virtual void InitAbflussFeld();
    // Gauges are assigned by name and weight; no areas are kept per gauge.
    virtual void RegenschreiberFlaecheZuordnen() {}
    static double BinoKoeff(const unsigned& n, const unsigned& k);
    double AbflussSpeicherkaskade(double Qin);
    double AbflussTWSpeicherkaskade(double Qin);
    static double AbflussEinzelSpeicher(double Qin, double c1, double c2, double& last);
    double AbflussZFL(double Qin, std::vector<double>& pending);
    void Abfluss() override;
    // Output kind 3: a column of the hydrograph file that the output file name names.
    static constexpr int AUSGABE_WELLENDATEI = 3;
    void InkrementWellendatei();
    void SetzeSchachtWellendatei();
    CWellendatei* getWellendatei() const { return pWellendatei; }
    int getWellenSpalte() const { return iWellenSpalte; }
    void Fracht() override;
    void FrachtSpeicherkaskade(double* Fzu, double* Fab, double waermeZu, double& waermeAb);
    void InitFracht(int n);
    void InitFrachtVirtuell(int n) override { CAbfluss::InitFrachtVirtuell(n); }
    void SimEnde() override;
    virtual void LoescheArray();
    // Reads the block of this catchment from "ZFL.txt" next to the model file; 1 when the
    // curve was replaced.
    int ReadZFL();
    int ReadZFL(const std::string& datei);

    void setQzuInterflow(const double& q) override { fQzuInter += q; }
    void setQzuBaseflow(const double& q) override { fQzuBasis += q; }
    void setQzuDInterflow(const double& q) override { fQzuDInter += q; }
    void setQzuNatur(const double& q) override { fQzuNatur += q; }
    void setQzuTW(const double& q) override { fQzuTW += q; }
    void setQzuFMD(const double& q) override { fQzuFMD += q; }
    void setQzuTW0(const double& q) override { fQzuTW0 += q; }
    void setQzuFMD0(const double& q) override { fQzuFMD0 += q; }
    void setZielQsicker(CAbfluss* p) override { pZielBasis = p; }
    void setNameZielQsicker(UxString n) override { NAMBASIS = n; }
    // The targets of the baseflow, interflow, direct interflow and natural-area runoff.
    bool HatNebenziel(Nebenziel art) const override;
    UxString getNebenziel(Nebenziel art) const override;
    void setNebenziel(Nebenziel art, const UxString& name) override;

    // ---- Records ----
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    // The six parameters of a ZUZER area record, in the order the catchment takes them:
    // storage constant, flow times of sewer and surface, slope, number of stores and the
    // runoff concentration kind.
    void SetzeZuzerParameter(double p2, double p3, double p4, double p5, int p6, int p1);
    void LeseNasim(UxString zeile, int position, int modus);
    // Map records and NAGIS imports (GebietKarte.cpp).
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    void VBDTabelle(CMoRecordset& rs) override;
    void LeseNagisTG(CMoFields& felder);
    // The outline of a catchment imported from a polygon layer.
    CPolygon cUmriss;
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // In the design hosts no list description is made, only the database field list.
    static void InitTabellen();

    // ---- List-view tables ----
    // Kinds: 0 data, 1 natural area, 2 water balance, 3 loads, 4 concentrations, 5 events.
    int GetTabellenTyp(int tabelle) override;
    void SetTabellenTyp(int i) override;
    int GetEinzelAnzeige(int tabelle) override;
    UINT GetIcon() override { return 9314; }
    // The events table walks the balance's kept list, which is no object list: the balance
    // is told which list is current and null is returned.
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    // The impervious, pervious and natural area above the catchment [ha]; changes nothing.
    void FlaechenOberhalb(double& undurch, double& durch, double& natur);

    // ---- Link drawing ----
    // The point of an element in the view drawn; false when the element is not drawn there.
    using PunktQuelle = std::function<bool(CAbfluss*, CPoint&)>;
    // Arrows to the outflow target and, with the natural-catchment module and a natural
    // area, to the component targets: in the schematic view and in the map view.
    void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik, const PunktQuelle& planPunkt);
    void DrawVerbindungKarte(CDC* dc, CSysVarGrafik* grafik, const PunktQuelle& kartenPunkt);
    // Plain lines to every target while the catchment is dragged on the map.
    void DrawTrackerVerbindung(CDC* dc, const PunktQuelle& kartenPunkt);

    // ---- Accessors ----
    UxString getNameRS(int i) const { return NAMERS[i]; }
    void setNameRS(int i, UxString n) { NAMERS[i] = n; }
    CRegenMD* getRegen(int i) const { return pRegen[i]; }
    void setRegen(int i, CRegenMD* r) { pRegen[i] = r; }
    double getRSFaktor(int i) const { return RSFAKTOR[i]; }
    void setRSFaktor(int i, double f) { RSFAKTOR[i] = f; }
    UxString getNameVerdunstung(int i) const { return NAMEVERD[i]; }
    void setNameVerdunstung(int i, UxString n) { NAMEVERD[i] = n; }
    CVerdunstung* getVerdunstung(int i) const { return pVerd[i]; }
    void setVerdunstung(int i, CVerdunstung* v) { pVerd[i] = v; }
    double getVerdFaktor(int i) const { return VERDFAK[i]; }
    void setVerdFaktor(int i, double f) { VERDFAK[i] = f; }
    UxString getNameTemperatur() const { return NameTemp; }
    void setNameTemperatur(UxString n) { NameTemp = n; }
    CTemperatur* getTemperatur() const { return pTemperatur; }
    void setTemperatur(CTemperatur* t) { pTemperatur = t; }
    UxString getNameInterflow() const { return NAMINTER; }
    void setNameInterflow(UxString n) { NAMINTER = n; }
    CAbfluss* getZielInterflow() const { return pZielInter; }
    void setZielInterflow(CAbfluss* p) { pZielInter = p; }
    UxString getNameBasisabfluss() const { return NAMBASIS; }
    void setNameBasisabfluss(UxString n) { NAMBASIS = n; }
    CAbfluss* getZielBasisabfluss() const { return pZielBasis; }
    void setZielBasisabfluss(CAbfluss* p) { pZielBasis = p; }
    CAbfluss* getZielNatur() const { return pZielNatur; }
    CAbfluss* getZielDInter() const { return pZielDInter; }
    unsigned getSteuerGebiet() const { return iSteuer; }
    int getSteuerKopie() const { return iSteuerKopie; }
    void SetAbflusskonzTyp(int typ) { ISTEUER = typ; }
    double getNaturFlaeche() const { return fNaturFlaeche; }
    void setNaturFlaeche(double f) { fNaturFlaeche = f; }
    CKennlinie* getZFL() const { return pZFL; }
    double getRechts() const { return fRechts; }
    double getHoch() const { return fHoch; }
    double getHoehe() const { return fHoehe; }
    void setKoordinaten(double x, double y, double h = 0.0)
    {
        fRechts = x;
        fHoch = y;
        fHoehe = h;
    }
    std::span<const double> getA1() const { return A1(); }
    std::span<const double> getA2() const { return A2(); }
    double getQabNatur() const { return fQabNatur; }
    double getQabInter() const { return fQabInter; }
    double getQabDInter() const { return fQabDInter; }
    double getQabBasis() const { return fQabBasis; }
    double getQabTW() const { return fQabTW; }
    double getQabFMD() const { return fQabFMD; }

    // Fields named as in the records.
    UxString NAMERS[MAX_SLOTS];
    double fRSDistanz[MAX_SLOTS];
    int bRegenDatei;
    UxString NAMEVERD[MAX_SLOTS];
    double fVerdDistanz[MAX_SLOTS];
    int bVerdDatei;
    UxString NameTemp;
    int iAlt;
    double K;
    double TFKANAL;
    double TFOBERFL;
    double NEIGKL;
    int SPEICHAUTO;
    int ISPEICHER;
    int ISTEUER_DI;
    int ISTEUER_NT;
    double KINTER, SUMQZUINT, SUMQABINT;
    double KDINTER, SUMQZUDINT, SUMQABDINT;
    double KNATUR, SUMQZUNAT, SUMQABNAT;
    double KBASIS, SUMQZUBAS, SUMQABBAS;
    UxString NAMNATUR;
    UxString NAMBASIS;
    UxString NAMDINTER;
    UxString NAMINTER;
    double Schnee_R1;
    double Schnee_R2;
    UxString sRegenDatei;
    UxString sVerdDatei;

protected:
    // The gross rain of a gauge slot in the current step.
    virtual double RegenBrutto(int slot);

private:
    UxString DatenText(int spalte);
    UxString NaturText(int spalte);
    UxString BilanzText(int spalte);
    UxString FrachtText(int spalte, bool konz);
    int SetDatenText(UxString text, int spalte);
    int SetNaturText(UxString text, int spalte);
    void ZeichneVerbindungen(CDC* dc, CSysVarGrafik* grafik, const PunktQuelle& punkt, bool karte);
    void Leeren();
    void Registriere();
    CAbfluss* SucheAbfluss(const UxString& name) const;
    void ZielGeben(CAbfluss* ziel, double q, int art);
    double Dt() const;
    void DateienOeffnen();
    void DateienSchliessen();
    void LeseArchivZFL(CArchive& ar);
    void LeseArchivBilanz(CArchive& ar);
    // The event balance reads the catchment through this adapter.
    CBilanzEigner* Eigner();
    void BilanzBinden();

    double fHoehe = 0.0;
    TVerweis<CAbfluss> pZielNatur;
    TVerweis<CAbfluss> pZielBasis;
    TVerweis<CAbfluss> pZielDInter;
    TVerweis<CAbfluss> pZielInter;
    CTemperatur* pTemperatur;
    unsigned iSteuer;
    int iSteuerKopie;
    std::vector<double> YT, XT, YH, XH;
    std::vector<std::vector<double>> YF, XF;
    CKennlinie* pZFL;
    std::vector<double> cZFLNatur, cZFLDInter;
    double fC1Inter, fC2Inter, fLastInter;
    double fC1DInter, fC2DInter, fLastDInter;
    double fC1Natur, fC2Natur, fLastNatur;
    double fC1Basis, fC2Basis, fLastBasis;
    std::vector<double> cFrachtFeld;
    double fSchneeW, fSchneeD, fSchneeAbgabe;
    std::unique_ptr<CBilanzEigner> pEigner;
    CWellendatei* pWellendatei = nullptr;
    int iWellenSpalte = 0;
};

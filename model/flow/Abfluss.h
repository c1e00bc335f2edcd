#pragma once
// Base of every element through which water flows: the outflow target by name and pointer,
// the predecessor lists, the inflow and outflow of one step with the run's sums and maxima,
// the loads, the shares and inflow of the yearly water balance and the areas upstream.
//
// A derived element plugs in through the virtuals below:
//  - its own step: Abfluss, Fracht (loads), FrachtInit; the receivers setQzu... and setFracht;
//  - further links: setZielQueb/setNameZielQueb, setZielQsicker/setNameZielQsicker,
//    setGebiet/setNameGebiet with their name getters, SetzeVorgaenger (ordinary links) and
//    SetzeVorgaengerQueb (overflow links), each held in a TVerweis, which lets go of an
//    element that is deleted;
//  - what the upstream searches read from it: getFlaeche/getFlaecheRed (a connected area's
//    own area), getABPTyp, GetFliesszeit, BerechneDrosselRigole, getQtwWert;
//  - the water-balance pass: getWBFlaeche (area receiving rain itself);
//  - the balance getters of storage, overflow, seepage and evaporation.
#include "base/UxFilename.h"
#include "base/UxSchmalVektor.h"
#include "base/UxString.h"
#include "base/UxTime.h"
#include "model/flow/Verweis.h"
#include "model/objects/KoorObjekt.h"
#include "platform/Dc.h"

#include <memory>
#include <vector>

class CObjektListe;
class CMRFlaeche;
class CGebiet;
class CAbflBildParamBasis;
class CAbflussBilanz;
class CErgebnisZeitreihe;
class CKennlinie;

// Type codes the flow elements are told apart by.
inline constexpr int TYP_ABFLUSS = 8001;
inline constexpr int TYP_NIRVANA = 8002;
inline constexpr int TYP_GEBIET = 8030;
inline constexpr int TYP_FLAECHE = 8240;
inline constexpr int TYP_TROCKENWETTER = 8250;
inline constexpr int TYP_RIGOLE = 8450;
inline constexpr int TYP_MULDENRIGOLE = 8452;
inline constexpr int TYP_GRUENDACH = 8453;
inline constexpr int TYP_FLAECHENVERSICKERUNG = 8454;
inline constexpr int TYP_GRUNDWASSER = 8470;
inline constexpr int TYP_TRANSPORT = 8490;
// Runoff-parameter kinds of a connected area.
inline constexpr int TYP_ABP_UNDURCH = 8010;
inline constexpr int TYP_ABP_DURCH = 8020;
inline constexpr int TYP_ABP_SICKER = 8027;

// Nesting limit of the upstream searches.
inline constexpr int MAX_SCHACHTELTIEFE = 500;

class CAbfluss : public CKoorObjekt {
    DECLARE_SERIAL(CAbfluss)
    DECLARE_OBJEKT_STATICS()
    // What a step reads and writes, together in front of the other fields: a large model's
    // run walks every element each step, and each cache line more it touches costs a miss.
    // They start a line of their own. The first holds all that a pass-through step reads and
    // writes, the loads' inflow as a single pointer, null without loads; the second what a
    // step with loads, a balance or the temperature reads besides.
protected:
    alignas(64) TVerweis<CAbfluss> pZiel;
    double fQzu;
    double fQab;
    double fMaxZulauf;
    double fMaxAblauf;
    double fSumZulauf;
    double fSumAblauf;
    UxSchmalVektor<double> pFrachtZu;
    CAbflussBilanz* pAbflussBilanz;
    double fTemp;
    double fWzu;
    double fWab;

public:
    // Output switch, output format and the criterion events are ranked by.
    int bAusgabe;
    int iAusgabeFormat;
    int iKriterium;

    CAbfluss();
    explicit CAbfluss(CTarveloObjekt* model);
    CAbfluss(CTarveloObjekt* model, UxString name);
    // Without the host's default target; the int is not used.
    CAbfluss(CTarveloObjekt* model, int);
    CAbfluss(CTarveloObjekt* model, CAbfluss* quelle);
    ~CAbfluss() override;

    // ---- Files ----
    // The part of the archive record every flow element shares (derived classes call it
    // first); the host-6 water-balance group follows when the file's writer had host 6.
    void Serialize(CArchive& ar) override;
    // CSV columns: name, comment and position, then target and the position again.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;

    // Elevation of the element; easting and northing are the place of CKoorObjekt.
    double fKoordZ = 0.0;

    // ---- Life cycle ----
    virtual CAbfluss& operator=(CAbfluss* quelle);
    CObjekt& operator=(CObjekt* quelle) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void LoescheVerbindungen() override;
    void Init1() override;
    void Init2() override;
    void Init3() override {}
    void InitFrachtVirtuell(int n) override { InitFracht(n); }
    void Neu() override;
    // Raises 5004 for a missing target (not for the sink) and 1203 for output without a file.
    int CheckData(int code) override;
    int isAbfluss() override { return 1; }
    int isBecken() override { return 0; }
    void Zuordnen() override;
    // Every link of any kind to this element (by pointer or by this element's present name)
    // takes the new name and keeps pointing here; it may be called before or after the
    // element takes the name.
    void BezuegeAktualisieren(UxString neuerName) override;
    // Points this element's own links that name `ziel` (by pointer or by its old name) at
    // its new name. Elements with links of their own (the trench's throttle) add them.
    virtual void ZielUmbenennen(CAbfluss* ziel, const UxString& alt, const UxString& neu);
    // Before deletion: every link to this element goes to the default outlet.
    void BezuegeLoeschen() override;
    void InitFelder();
    void InitFracht(int n);
    // A new curve named after the element with `suffix`; `name` receives that name. The
    // caller owns the curve.
    CKennlinie* InitKennlinienName(UxString& name, UxString suffix, int art);

    virtual void EintragenKennlinie() {}
    // The pre-dimensioning of the model calls these for every basin-like element: its design
    // (which may raise a CFehler), then the adaptation of one dimension to the design (which:
    // 0 length, 1 width, 2 depth; mode 0 always, 1 only while it is 0, others never). The
    // basins override both; an element without a design has nothing to do.
    virtual void Vordimensionierung() {}
    virtual void WertAnpassen(int /*iModus*/, int /*iWert*/) {}
    virtual int isKlaerBecken() { return 0; }
    virtual void Niederschlag() {}

    // ---- Routing step ----
    virtual void Abfluss();
    // The cache lines a step of this element reads and writes, into `a` (the rest stays
    // null): the run asks the memory for them a few elements ahead, so that in a model larger
    // than the cache the loads of several elements overlap. Elements that read more through
    // pointers of their own add those.
    static constexpr int kSchrittAdressen = 48;
    using SchrittAdressFeld = const void* [kSchrittAdressen];
    virtual void SchrittAdressen(SchrittAdressFeld& a) const;
    virtual void Fracht();
    virtual void FrachtInit();
    void Fehler() override;

    virtual void setQzu(const double& q);
    virtual void setQzuRunoff(const double& q);
    virtual void setQzuInterflow(const double& q);
    virtual void setQzuBaseflow(const double& q);
    virtual void setQzuDInterflow(const double& q);
    virtual void setQzuNatur(const double& q);
    virtual void setQzuTW(const double&) {}
    virtual void setQzuFMD(const double&) {}
    virtual void setQzuTW0(const double&) {}
    virtual void setQzuFMD0(const double&) {}
    virtual void setFracht(double* frachten, double waerme);
    virtual void setFrachtTW(double*) {}
    virtual void setFrachtRunoff(double* frachten, double waerme);

    double getSumQzu() const { return fSumZulauf; }
    double getSumQab() const { return fSumAblauf; }
    void setMaxQzu(double q);
    void setMaxQab(double q);
    double getMittlereTemp() const;
    CAbflussBilanz* GetAbflussBilanz() const { return pAbflussBilanz; }

    // Total carbonate from pH and bicarbonate, and back. getPHWert answers 0.0 where no
    // real pH exists (a <= b or b <= 0).
    virtual double getKonzKarbonat(double pH, double c);
    virtual double getPHWert(double a, double b);

    // Balance getters; indices outside the pollutants or before the arrays exist give 0.0.
    virtual double getSumZulauf() { return fSumZulauf; }
    virtual double getSumAblauf() { return fSumAblauf; }
    virtual double getSumUeberlauf() { return 0.0; }
    virtual double getSumSicker() { return 0.0; }
    virtual double getSumTW() { return fSumTW; }
    virtual double getSumFMD() { return fSumFMD; }
    virtual double getSumRW() { return fSumRW; }
    virtual double getSumVerdunstung() { return 0.0; }
    virtual double getSumEntnahme() { return 0.0; }
    virtual double getMaxZulauf() { return fMaxZulauf * 1000.0; }
    virtual double getMaxAblauf() { return fMaxAblauf * 1000.0; }
    virtual double getMaxUeberlauf() { return 0.0; }
    virtual double getMaxSicker() { return 0.0; }
    virtual double getFehlerAbs() { return fFehlerAbs; }
    virtual double getFehlerProz() { return fFehlerProz; }
    virtual double getQabAktuell() { return fQab; }
    virtual double getSumFZulauf(int i) { return Wert(pSumFZulauf, i); }
    virtual double getSumFAblauf(int i) { return Wert(pSumFAblauf, i); }
    virtual double getSumFUeberlauf(int) { return 0.0; }
    virtual double getSumFSicker(int) { return 0.0; }
    virtual double getSumWZulauf() { return fSumWZulauf; }
    virtual double getSumWAblauf() { return fSumWAblauf; }
    virtual double getSumWUeberlauf() { return 0.0; }
    virtual double getSumWSicker() { return 0.0; }
    virtual double getAnfangsVolumen() { return 0.0; }
    virtual double getEndVolumen() { return 0.0; }
    virtual double getSumRegenBrutto() { return 0.0; }
    virtual double getSumRegenNetto() { return 0.0; }
    virtual double getSumVMuld() { return 0.0; }
    virtual double getSumVBen() { return 0.0; }
    virtual double getSumVDauer() { return 0.0; }
    virtual double getOberflaeche() { return 0.0; }
    virtual double getSumFzu(int i) { return Wert(pSumFZulauf, i); }
    virtual double getSumFab(int i) { return Wert(pSumFAblauf, i); }
    virtual double getAnfangsFracht(int) { return 0.0; }
    virtual double getEndFracht(int) { return 0.0; }
    // Concentration of pollutant i in the current step.
    double getKonz(int i) const { return Wert(pKonz, i); }
    double getFrachtAb(int i) const { return Wert(pFrachtAb, i); }
    double getFrachtZu(int i) const { return Wert(pFrachtZu, i); }
    int GetAnzahlStoffe() const { return static_cast<int>(pFrachtZu.size()); }

    virtual CMRFlaeche* GetOberflaeche() { return nullptr; }

    // ---- Plan view and map (AbflussKarte.cpp) ----
    // The arrow to the outflow target (when the model shows outflow arrows); elements with
    // further targets add theirs.
    virtual void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik);
    virtual void DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik);
    // Rubber-band line to the target with the pen selected.
    virtual void DrawTrackerVerbindung(CDC* hdc);
    // Outline and the lines to every neighbour in XOR: drawn twice, nothing is left.
    void DrawTracker(CDC* hdc) override;
    // The area to redraw when the element changes: its own symbol and label and those of
    // its predecessors and its target.
    CRect GetInvalidateBitmapRect() override;
    CRect GetInvalidateIconRect() override;
    // Lays out the upstream tree: predecessors in a row 0.9 * dx wide, dy further north.
    void BerechneWeltKoordinaten(double dx, double dy);
    // Shapefile records: the element as a point with its target's name, its outflow as a
    // link line.
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    int LeseShapeSatz(CMoFields& felder, int flag) override;
    virtual int SchreibeShapeKopf2(CMoTableDesc& desc);
    virtual int SchreibeShape2(CMoRecordset& rs, int);
    // Further link lines of elements with more targets than the outflow; none here.
    virtual void VBDTabelle(CMoRecordset&) {}
    virtual void setAbflBildParamBasis(CAbflBildParamBasis*) {}

    // ---- Targets and links ----
    virtual void setZiel(CAbfluss* p) { pZiel = p; }
    virtual void setNameZiel(UxString name) { sNameZiel = name; }
    virtual void setZielQueb(CAbfluss*) {}
    virtual void setNameZielQueb(UxString) {}
    virtual void setZielQsicker(CAbfluss*) {}
    virtual void setNameZielQsicker(UxString) {}
    virtual void setGebiet(CGebiet*) {}
    virtual void setNameGebiet(UxString) {}
    virtual UxString getNameGebiet() { return UxString(); }
    virtual UxString getNameNachAblauf() { return sNameZiel; }
    virtual UxString getNameNachSicker() { return UxString(); }
    virtual UxString getNameNachUeber() { return UxString(); }
    virtual int setNameNachAblauf(UxString name);
    virtual int setNameNachSicker(UxString) { return 0; }
    virtual int setNameNachUeber(UxString) { return 0; }
    UxString getNameZiel() const { return sNameZiel; }
    CAbfluss* getAbfluss() const { return pZiel; }
    // The targets an element names besides its own target, each a kind of its own, in the
    // order the exchanges whose records lack them append them. One that follows another (a
    // design trench's overflow follows its throttle) is none of the element's own.
    enum class Nebenziel { Ueberlauf, Drossel, Klaerung, Basisabfluss, Interflow, Direktinterflow, Natur };
    static constexpr Nebenziel kNebenziele[] = {Nebenziel::Ueberlauf,    Nebenziel::Drossel,
                                                Nebenziel::Klaerung,     Nebenziel::Basisabfluss,
                                                Nebenziel::Interflow,    Nebenziel::Direktinterflow,
                                                Nebenziel::Natur};
    virtual bool HatNebenziel(Nebenziel) const { return false; }
    virtual UxString getNebenziel(Nebenziel) const { return UxString(); }
    virtual void setNebenziel(Nebenziel, const UxString&) {}
    void setNameSE(UxString name) { sNameSE = name; }
    UxString getNameSE() const { return sNameSE; }

    // Predecessor lists (not owning).
    void AddVorgaenger(CAbfluss* p);
    void AddVorgaengerQueb(CAbfluss* p);
    void RemoveVorgaenger(CAbfluss* p);
    void RemoveVorgaengerQueb(CAbfluss* p);
    // Null while the element has had no predecessor of the kind.
    CObjektListe* GetVorgaenger() const { return pVorgaenger; }
    CObjektListe* GetVorgaengerQueb() const { return pVorgaengerQueb; }
    bool IstVorgaenger(const CAbfluss* p) const;
    bool IstVorgaengerQueb(const CAbfluss* p) const;
    // Both lists become those of `quelle` (a copy that designs in its element's place).
    void KopiereVorgaenger(const CAbfluss* quelle);
    // Appends this element to its target's predecessor list.
    virtual void SetzeVorgaenger();
    // Appends this element to its overflow target's overflow predecessor list; basins and
    // overflow structures override it.
    virtual void SetzeVorgaengerQueb() {}
    int BerechneVorgaenger();
    int BerechneAnzahlTopElement(int n);
    int IsVorgDirekt() const { return bVorgDirekt; }
    int GetAnzahlVorgaenger() const;
    int GetAnzahlVorgaengerQueb() const;

    // Loop check through the ordinary predecessors: 1 when no loop leads back to the
    // element named `name`; 0 (and with `meldung` message 5074) otherwise.
    virtual int CheckVorgaenger(UxString name, int meldung);
    virtual int CheckVorgaengerRekursiv(UxString name);

    // ---- Upstream sums and searches ----
    virtual void BerechneFlaechenOberhalb(UxString name);
    virtual double BerechneFlaecheOberhalb(UxString name);
    virtual double BerechneFlaecheReduziertOberhalb(UxString name);
    virtual double BerechneFlaecheOberhalbRekursiv(UxString name);
    virtual double BerechneFlaecheReduziertOberhalbRekursiv(UxString name);
    virtual double BerechneFlaecheOberhalbRekursivQueb(UxString name);
    virtual double BerechneFlaecheReduziertOberhalbRekursivQueb(UxString name);
    virtual double BerechneDrosselOberhalb(UxString name);
    virtual double BerechneDrosselOberhalbRekursiv(UxString name);
    virtual double BerechneFliesszeitOberhalb(UxString name);
    virtual double BerechneFliesszeitOberhalbRekursiv(UxString name);
    virtual double BerechneQtwOberhalb(UxString name, int art);
    virtual double BerechneQtwOberhalbRekursiv(UxString name, int art);
    // The worker of the area sums; iTyp 0 is every parameter kind.
    double BerechneFlaeche(UxString name, int iTyp, int bRed, int bRekursiv, int bQueb);
    // Appends the upstream elements of one type code to `liste`, each once.
    void ErmittleTypOberhalb(CObjektListe* liste, unsigned int typ, UxString name, int bRekursiv);
    void ErmittleTypOberhalbRekursiv(CObjektListe* liste, unsigned int typ, UxString name, int bRekursiv);

    virtual double getFlaeche() { return fFlaeche; }
    virtual double getFlaecheRed() { return fFlaecheRed; }
    virtual double getFlaecheRekursiv() { return fFlaecheRekursiv; }
    virtual double getFlaecheRedRekursiv() { return fFlaecheRedRekursiv; }
    virtual double getFlaecheRekursivQueb() { return fFlaecheRekursivQueb; }
    virtual double getFlaecheRedRekursivQueb() { return fFlaecheRedRekursivQueb; }
    void setFlaeche(double f) { fFlaeche = f; }
    void setFlaecheRed(double f) { fFlaecheRed = f; }
    void setFlaecheRekursiv(double f) { fFlaecheRekursiv = f; }
    void setFlaecheRedRekursiv(double f) { fFlaecheRedRekursiv = f; }
    // What reaches the element through other elements (ha), beside what the direct sums
    // hold: the connected areas upstream of the facilities, pipes and nodes that drain into
    // it (each once; an infiltrating area only where it lies directly above) and the roofs
    // of green roofs on the way. The set-up stores it for the basins of the design hosts
    // with the sums above; the designs add it to the direct sum their own rule reads.
    double getFlaecheIndirekt() const { return fFlaecheIndirekt; }
    double getFlaecheRedIndirekt() const { return fFlaecheRedIndirekt; }
    void setFlaecheIndirekt(double f) { fFlaecheIndirekt = f; }
    void setFlaecheRedIndirekt(double f) { fFlaecheRedIndirekt = f; }
    // Every area whose water reaches the element (ha, plain): what its design counts and,
    // for a kind that takes the throttles of trenches above it, what drains into those
    // trenches. The set-up stores it for the basins of the design hosts (elsewhere it is the
    // direct sum); their automatic throttles and water-balance figures go by it. Never less
    // than the direct sum, which readers and owners also set alone.
    double getFlaecheZulauf() const { return fFlaecheZulauf > fFlaeche ? fFlaecheZulauf : fFlaeche; }
    void setFlaecheZulauf(double f) { fFlaecheZulauf = f; }
    // The same for the connected impervious area (ha, reduced): what can arrive at the
    // element once it is full, whichever way it comes.
    double getFlaecheRedZulauf() const { return fFlaecheRedZulauf > fFlaecheRed ? fFlaecheRedZulauf : fFlaecheRed; }
    // All that reaches the element along ordinary and overflow links (ha, reduced or plain);
    // `direkt`, when given, receives the part the direct sums count (areas above, or behind
    // catchments and pipes only). With `bDurchDrosseln` the areas behind the trenches whose
    // throttle the element's design takes count too.
    double BerechneFlaecheZulauf(int bRed, double* direkt, bool bDurchDrosseln = false);
    // 1 when the element's design takes the throttled outflow of the trenches above it
    // (BerechneDrosselOberhalb): what drains into those trenches then reaches it as their
    // throttle, not as area.
    virtual int NimmtDrosselOberhalb() const { return 0; }

    // What the searches read from the element types that have it: the runoff-parameter
    // kind of a connected area, the flow time of catchments and transport elements, the
    // throttle outflow of a trench (with the start element's name for its area above), and
    // one dry-weather value (kinds 0 to 6) of a dry-weather element.
    virtual int getABPTyp() { return 0; }
    virtual double GetFliesszeit() { return 0.0; }
    virtual double BerechneDrosselRigole(UxString) { return 0.0; }
    virtual double getQtwWert(int) { return 0.0; }

    // ---- Water balance ----
    virtual void setWBQzu(const double& v) { fQzuWB += v; }
    void BerechneWBAbfluss();
    // The area that receives the yearly rain itself (connected area, green roof, area
    // infiltration); 0 for every other element.
    virtual double getWBFlaeche() { return 0.0; }
    // The shares of a connected area's runoff-parameter set (evaporated, passed on,
    // infiltrated); false when it has none.
    virtual bool getWBProzParameter(double& verd, double& qab, double& vers);
    double getQzuWB() const { return fQzuWB; }
    void setQzuWB(double v) { fQzuWB = v; }
    void setWBProz(double verd, double qab, double vers);
    double getProzQab() const { return ProzQab; }
    double getProzVerd() const { return ProzVerd; }
    double getProzVers() const { return ProzVers; }
    // The element's water balance is shown in mm over its area (1) or in m³ (0); not stored.
    int iWBinMM = 0;

    // ---- Run results and hydrograph output (AbflussErgebnis.cpp, AbflussGanglinie.cpp) ----
    // A run: InitSimulation (derived elements call it first), one AbflussGanglinie per step
    // from the steps that write hydrographs, SimEnde. The hydrograph goes to cAusgabeDatei
    // (format 0 CSV table, 1 UVF, 2 wave file) inside the model's output folder.
    void InitSimulation() override;
    void SimEnde() override;
    void LoescheErgebnisse() override;
    virtual void LoescheErgebnisseLZS();
    // Deletes this element's results when `flag` is set, then those along the outflow chain.
    virtual void LoescheErgebnisseRekursiv(int flag);
    virtual void SetAusgabe(int an) { bAusgabe = an; }
    virtual int GetAusgabe() const { return bAusgabe; }
    virtual void SetAusgabeUmfang(int n);
    virtual void SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int nurIntervallEnde,
                                    int intervall);
    // The output file keeps its name and takes the directory `pfad`; no name, no change.
    virtual void SetAusgabePfad(UxString pfad);
    virtual UxString GetAusgabeBeginn();
    virtual UxString GetAusgabeEnde();
    virtual UxString GetAusgabeDatei();
    // Opens the output files of a run and writes their headers (CFehler type 6 on failure).
    virtual void SchreibeKopf();
    // One step: the outflow in m³/s, the outgoing loads (one per pollutant, may be null) and
    // the temperature. A line carries the mean of the steps summed in the interval so far.
    virtual void AbflussGanglinie(double fQ, double* pFracht, double fTemp);
    virtual void AbflussGanglinieUVF(double) {}
    // One UVF data line: date-time as YYMMDDhhmm, then the value.
    virtual void SchreibeZeileUVF(UxCSVOutput& out, UxDateTime& zeit, double wert);
    virtual void Schliessen();
    // The files of a run that did not end are no result: they go, the old ones stay.
    void GibLaufDateienAuf();
    virtual void SchreibeBilanz(UxCSVOutput&) {}
    // Volumes and loads of the run that came from dry-weather and rain sources upstream;
    // the sources answer with their own.
    virtual double getSumQzuTW();
    virtual double getSumQzuRW();
    virtual double getSumQzuFMD();
    virtual void getSumFQzuTW(double* pFracht, int i);
    virtual void getSumFQzuRW(double* pFracht, int i);
    double SummeVorgaenger(double (CAbfluss::*anteil)());
    void SchreibeTest(UxCSVOutput& out) override;
    void SchreibeTest1(UxCSVOutput& out) override;
    // File names of the companion files of the main output: per pollutant and temperature.
    UxFilename StoffDatei(int i) const;
    UxFilename TempDatei() const;

    struct SGanglinie;
    struct SGanglinieLoescher {
        void operator()(SGanglinie* g) const;
    };

    // ---- Flags and fields the container and the output use ----
    int bPlatziert;
    int bAusgabeZulauf;
    int bErgebnis;
    UxFilename cAusgabeDatei;
    UxDateTime dtAusgabeBeginn;
    UxDateTime dtAusgabeEnde;
    double fAusgabeSchwelle;
    int iAusgabeIntervall;
    int bAusgabeNurIntervallEnde;
    int bAusgabeFracht;
    int bAusgabeKonz;
    UxString sNameSchacht;
    int bAusgabeWelle;
    int iAusgabeEinheit;
    int iAusgabeUmfang;
    int iReserviert;
    double fReserviert1;
    double fReserviert2;
    // Result series of the element, owned: started by InitSimulation, closed by SimEnde,
    // copied with the element and deleted with it.
    std::vector<CErgebnisZeitreihe*> aErgebnisZeitreihen;
    // Appends a new series of this element for one quantity and answers it.
    CErgebnisZeitreihe* NeueErgebnisZeitreihe(UxString groesse, UxString einheit);
    void LoescheErgebnisZeitreihen();

    // Current values of one step (read by tests and derived elements).
    double getQzu() const { return fQzu; }
    double getQab() const { return fQab; }
    double getTemp() const { return fTemp; }
    double getWzu() const { return fWzu; }
    double getMaxQzu() const { return fMaxZulauf; }
    double getMaxQab() const { return fMaxAblauf; }

    // Nesting counter of the upstream searches.
    static int iSchachtelTiefe;

    // ---- Display tables (AbflussTabellen.cpp) and database fields (AbflussDatenbank.cpp) ----
    // Host 6 shows three water-balance tables (m³, mm, %), the simulation hosts data, areas,
    // output, balance, loads, concentrations and temperature; the output table takes edits.
    static void InitTabellen();
    static void SetTabellenFelderWBM3(CListenInfo* info, int tabelle);
    static void SetTabellenFelderWBMM(CListenInfo* info, int tabelle);
    static void SetTabellenFelderWBPROZ(CListenInfo* info, int tabelle);
    // Tables 0, 1, 2 as the three water-balance tables of a facility in host 6, of the table
    // kinds artM3 (m³), artM3 + 1 (mm) and artM3 + 2 (%).
    static void InitWasserbilanzTabellen(CListenInfo* info, int artM3);
    // The area of the water-balance tables and the "Ages" field, in ha: a connected area's
    // own, a green roof's or area infiltration's own plus the area above, else the area above
    // (for a facility of the design hosts every area whose water reaches it).
    double getWBFlaecheGesamt();
    UxString GetTabellenTextWMM3(int spalte, double flaecheM2);
    UxString GetTabellenTextWMMM(int spalte, double flaecheM2);
    UxString GetTabellenTextWMPROZ(int spalte, double flaecheM2);
    int GetTabellenTyp(int tabelle) override;
    void SetTabellenTyp(int typ) override;
    int GetEinzelAnzeige(int) override { return 0; }
    CEreignisListe* GetAktiveEinzelListe(int) override { return nullptr; }
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    static void InitTabelleFlaeche(CListenInfo* info, int tabelle, int inHa);
    virtual UxString GetTabellenTextFlaeche(int tabelle, int spalte, int inHa);
    // Four columns per pollutant (inflow, outflow, overflow, seepage) and two (inflow, outflow).
    static void SetTabellenFelderFracht(CListenInfo* info, int tabelle);
    static void SetTabellenFeldNameFracht(CListenInfo* info, int tabelle, CTarveloObjekt* model, int konz);
    UxString GetTabellenTextFracht(int spalte, int konz);
    static void SetTabellenFelderFrachtBasis(CListenInfo* info, int tabelle);
    static void SetTabellenFeldNameFrachtBasis(CListenInfo* info, int tabelle, CTarveloObjekt* model, int konz);
    UxString GetTabellenTextFrachtBasis(int spalte, int konz);
    // Fields every flow element shares behind the model object's: host 6 the target, the
    // water balance and, appended, the further targets; the other hosts the target and the
    // run's sums (and loads for 4, 7, 8).
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    // The flow element table's own list: the fields above and, in host 6, two appended ones.
    static void ErzeugeDBFelderTabelle(CDBFeldListe* liste);
    // The column of a further target in the records that append it.
    static const char* NebenzielFeld(Nebenziel art);
    static void ErzeugeDBFelderObjekt(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // The summary record of the second dBase writer: name, balance targets, both ends.
    virtual int SchreibeDBFelderObjekt(CDBFeldListe* liste, int n);
    virtual void LeseDBFelderObjekt(CDBFeldListe*) {}
    // The whole record of a node that adds nothing of its own: the object's fields, the
    // areas above it, the shared flow-element part and the output settings.
    static void ErzeugeDBFelderKnoten(CDBFeldListe* liste);
    int SchreibeDBFelderKnoten(CDBFeldListe* liste, int n);
    int LeseDBFelderKnoten(CDBFeldListe* liste, int n);

protected:
    // The container's step in seconds, number of pollutants and host tests.
    int Zeitschritt() const;
    // Element i of a vector of loads, 0 beyond it.
    template <class Feld>
    static double Wert(const Feld& feld, int i)
    {
        if (i < 0 || static_cast<size_t>(i) >= feld.size())
            return 0.0;
        return feld[static_cast<size_t>(i)];
    }
    void FrachtFelderLoeschen();
    // The host's default target of a new element: stream (host 2), treatment plant (Tovra).
    void HostZiel();
    void DurchlaufAnteile();
    // The predecessor list of the kind, made when it is first needed.
    CObjektListe* VorgaengerListe(bool queb);

    CObjektListe* pVorgaenger;
    CObjektListe* pVorgaengerQueb;
    int bVorgDirekt;
    UxString sNameSE;
    UxString sNameZiel;
    double fFlaeche;
    double ProzQab;
    double ProzVerd;
    double ProzVers;
    double fQzuWB;
    std::vector<double> pFrachtAb;
    std::vector<double> pAnfangsFracht;
    std::vector<double> pEndFracht;
    double fSumWZulauf;
    double fSumWAblauf;
    double fSumTW;
    double fSumFMD;
    double fSumRW;
    double fFlaecheRed;
    double fFlaecheRekursiv;
    double fFlaecheRedRekursiv;
    double fFlaecheRekursivQueb;
    double fFlaecheRedRekursivQueb;
    double fFlaecheIndirekt = 0.0;
    double fFlaecheRedIndirekt = 0.0;
    double fFlaecheZulauf = 0.0;
    double fFlaecheRedZulauf = 0.0;
    std::vector<double> pSumFZulauf;
    std::vector<double> pSumFAblauf;
    std::vector<double> pKonz;
    double fFehlerAbs;
    double fFehlerProz;
    std::vector<double> pSumFQzuTW;
    std::vector<double> pSumFQzuRW;

private:
    // Streams and sums of the running output interval; made by the first run.
    std::unique_ptr<SGanglinie, SGanglinieLoescher> pGanglinie;
    SGanglinie& Ganglinie();
    // Empties the sums of the output interval and sets the unit factor of the run.
    void GanglinieStart();

    void Konstruiere();
    // First visit of p in the upstream search numbered `lauf`.
    static bool ErstesMal(CAbfluss* p, unsigned lauf);
    unsigned iSuchMarke;
    double SucheFliesszeit(UxString& name);
};

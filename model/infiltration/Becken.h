#pragma once
// The basin: a flow element that stores water and releases it through a storage-outflow
// relation. Every infiltration facility, pond, retention basin, green roof, cistern and sewer
// tank derives from it.
//
// A derived facility plugs in through
//  - its curves: BerechneVolumenKennlinie, BerechneQabKennlinie, BerechneQuebKennlinie (called
//    by KennlinienAufbauen for each automatic curve), BerechneZFunktion;
//  - its design: Vordimensionierung (stores the results in the design fields and sets
//    bVordimGueltig), WertAnpassen(int which) (the dimension that meets the design, not
//    stored; WertAnpassen(mode, which) stores it), BerechneMaxUeberlauf, BerechneMassen;
//  - its step: Abfluss, Fracht, FrachtBasis; its balance Fehler;
//  - its records: Serialize, SchreibeObjekt(Kopf), LeseObjekt, SchreibeDBFelder,
//    LeseDBFelder, each calling the basin's first.
#include "model/flow/Abfluss.h"
#include "model/results/BeckenBilanz.h"

#include <memory>
#include <vector>

class CFehler;
class CKennlinie;
class CStoffAbsetz;
class CDib;

// Messages of the design table: why a design cannot run or fails, what it rests on.
inline constexpr UINT IDS_KEIN_BEMESSUNGSREGEN = 8464;
inline constexpr UINT IDS_KEINE_REGENSPENDE = 8540;
inline constexpr UINT IDS_KEIN_ABFLUSS = 8541;
inline constexpr UINT IDS_ENTWURF_EINGABEN = 8542;
inline constexpr UINT IDS_KLEINER_ALS_BEMESSUNG = 8543;
inline constexpr UINT IDS_ZISTERNE_GRUNDLAGE = 8544;
inline constexpr UINT IDS_VORGABEN = 8570;
inline constexpr UINT IDS_VORGABEN_RHB = 8571;
inline constexpr UINT IDS_VORGABEN_BODENFILTER = 8572;
inline constexpr UINT IDS_LAUF_PASST_NICHT_AN = 8573;
inline constexpr UINT IDS_VORGABEN_SELBSTTAETIG = 8574;
inline constexpr UINT IDS_BODENFILTER_KEIN_SPEICHER = 8575;
inline constexpr UINT IDS_BODENFILTER_RETENTIONSRAUM = 8576;
inline constexpr UINT IDS_BODENFILTER_SPEICHER = 8577;
inline constexpr UINT IDS_BODENFILTER_DROSSEL = 8578;
inline constexpr UINT IDS_NICHT_ANGEPASST = 8579;
inline constexpr UINT IDS_LAUF_BEHAELT = 8580;
inline constexpr UINT IDS_LAUF_NICHT_MOEGLICH = 8581;
inline constexpr UINT IDS_LAUF_HAT_BEHALTEN = 8586;
inline constexpr UINT IDS_ENTWURF_FEHLT = 8592;
inline constexpr UINT IDS_ENTWURF_VERALTET = 8593;
inline constexpr UINT IDS_GRUENDACH_GRUNDLAGE = 8594;
inline constexpr UINT IDS_NICHT_ANGEPASST_KEIN_WERT = 8595;
inline constexpr UINT IDS_NICHT_ANGEPASST_FREIBORD = 8596;
inline constexpr UINT IDS_NICHT_ANGEPASST_REICHT_NICHT = 8597;
inline constexpr UINT IDS_LAUF_NICHT_ANGEPASST = 8598;
inline constexpr UINT IDS_FV_ERGEBNIS = 8599;
inline constexpr UINT IDS_LEERT_SICH_NICHT = 8650;

// Collects the lines of a step into an element's address field after those already there,
// each line once, while there is room.
class CSchrittZeilen {
public:
    explicit CSchrittZeilen(CAbfluss::SchrittAdressFeld& a);
    void Hinzu(const void* p);
    template <size_t N>
    void Hinzu(const void* const (&p)[N])
    {
        for (const void* q : p)
            Hinzu(q);
    }
    void Hinzu(const CKennlinie* k);
    // The line of the inflow a step writes at `ziel`: the same place as `qzu` in `selbst`.
    void Zufluss(const CAbfluss* ziel, const CAbfluss* selbst, const double* qzu);

private:
    CAbfluss::SchrittAdressFeld& cFeld;
    int iAnzahl = 0;
};

class CBecken : public CAbfluss, public CBeckenBilanzEigner {
    DECLARE_SERIAL(CBecken)
    DECLARE_OBJEKT_STATICS()
    // What a step reads and writes, together on lines of their own: a large model's run walks
    // every basin each step, and each line more it touches costs a miss.
protected:
    alignas(64) CKennlinie* pKLVolumen;
    CKennlinie* pKLQab;
    CKennlinie* pKLQueb;
    CKennlinie* pKLZ;
    TVerweis<CAbfluss> pZielQueb;
    CBeckenBilanz* pBeckenBilanz;
    double fVolumen;
    double fVolumenAlt;
    double fWasserstand;
    double fQueb;
    double fZWert;
    double fAnteilLeerQab;
    double fAnteilLeerQueb;
    double fQLeer;
    double fSumUeberlauf;
    double fMaxUeberlauf;
    double fTrennkriterium;
    double fBasisAbfluesse;

public:
    CBecken();
    explicit CBecken(CTarveloObjekt* model);
    CBecken(CTarveloObjekt* model, UxString name);
    CBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CBecken(CTarveloObjekt* model, CBecken* quelle);
    ~CBecken() override;

    // ---- Life cycle ----
    using CAbfluss::operator=;
    CAbfluss& operator=(CAbfluss* quelle) override;
    virtual CBecken& operator=(CBecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void LoescheVerbindungen() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CAbfluss::Init3(); }
    void InitFelder();
    void InitFracht(int n);
    void InitFrachtVirtuell(int n) override;
    void InitKennlinien();
    void InitSimulation() override;
    void Zuordnen() override;
    virtual void Zuordnen(CObjekt**, unsigned) {}
    void BerechneVolumenEtc() override;
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;
    int isAbfluss() override { return 1; }
    int isBecken() override { return 1; }

    // ---- Curves ----
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    virtual void BerechneVolumenKennlinie() {}
    virtual void BerechneQabKennlinie() {}
    virtual void BerechneQuebKennlinie() {}
    virtual void BerechneZFunktion();
    virtual void BerechneTrennkriterium();

    // ---- Design ----
    virtual void LoescheErgebnisseVorDim();
    virtual double BerechneMaxUeberlauf() { return 0.0; }
    virtual void BerechneMassen() {}
    void Vordimensionierung() override {}
    // Adapts length (0), width (1) or depth (2) to the design: mode 0 always, mode 1 only a
    // dimension that is 0. A value that is not a positive number leaves the dimension as it is.
    void WertAnpassen(int iModus, int iWert) override;
    // The dimension `iWert` that meets the design, rounded up to 0.01; not stored. The basin
    // itself has no design and answers 0.
    virtual double WertAnpassen(int) { return 0.0; }
    // The dimension the adaptation changes when it is told `iWert`: that one, or the one the
    // kind has where it has no length or width (a shaft's depth, an area infiltration's area,
    // 3).
    virtual int AngepassteAbmessung(int iWert) const { return iWert; }
    // Length (0), width (1), depth (2) in m, or (3) an area infiltration's area in m².
    double Abmessung(int i) const;
    // What the page that sets dimension i (as Abmessung counts them, in its units) takes: it
    // refuses a value below fMin (at or below 0 with bUeberNull) or above fMax, and asks
    // whether one outside fUeblichMin to fUeblichMax is meant.
    struct SBereich {
        double fMin, fMax, fUeblichMin, fUeblichMax;
        bool bUeberNull = false;
        // 0 taken, 1 asked about, 2 refused.
        int Urteil(double x) const;
    };
    // The range of dimension i of `teil` (the facility itself or a part of it) on the page
    // where the user sets it; false where no page of this program sets it.
    virtual bool SeitenBereich(const CBecken* teil, int i, SBereich& b) const;
    // The sizes its pages set, in their pages' ranges.
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void SetzeVorgaengerQueb() override;
    virtual double getVolumen() { return fSpeicherVolumen; }
    // The volume the design tables show; NaN for a kind whose volume no page of this program
    // sets and no design of it reads.
    virtual double TabellenVolumen() { return getVolumen(); }
    // The size the design tables show (m, m²); NaN for a dimension the facility does not
    // have.
    struct SGroesse {
        double fLaenge;
        double fBreite;
        double fTiefe;
        double fFlaeche;
    };
    virtual SGroesse GetGroesse();
    // The connected impervious area A_u = sum of psi x A that the design sizes for (m²).
    // Directly above and through other elements.
    virtual double BemessungsFlaecheAu() { return (getFlaecheRed() + getFlaecheRedIndirekt()) * 10000.0; }
    // 1 when the facility holds less than its valid design asks for (a design whose warning
    // left the dimensions as they were, or a dimension the adaptation does not reach).
    virtual int IstZuKlein();
    // The checks of its own design that the facility's last valid design failed (the
    // governing duration at the largest the design rain allows, an emptying time beyond
    // 24 h), as the string ids of their messages, which name the facility with %1; none
    // without a valid design.
    virtual std::vector<UINT> BemessungsHinweise() { return {}; }
    // The checks trenches and shafts share: the governing duration at the largest the design
    // rain allows (5519), an emptying time beyond 24 h (5518).
    std::vector<UINT> DauerUndEntleerungsHinweise() const;
    // Their messages, each naming the part of the facility whose check failed.
    virtual std::vector<UxString> BemessungsHinweisTexte();
    // Why the facility's design cannot run or cannot meet the rain on the model as it
    // stands: nothing reaching it, no usable design rain, inputs the design cannot work
    // with, no outflow for the water that reaches it. Each a message naming the facility,
    // the one its design shows where it shows one; judged afresh, so that a table shows it
    // before a run and after the model is opened again. None for kinds without a design.
    virtual std::vector<UxString> BemessungsFehler() { return {}; }
    // What the design rests on beyond the design table's figures (a cistern's yield and
    // demand and where they come from); empty for most kinds.
    virtual UxString BemessungsGrundlage() { return UxString(); }
    // The values its design takes from the element's presets where no page of the program
    // sets them (a retention basin's, a soil filter basin's), each named with its figure;
    // empty for kinds whose design inputs the user sets.
    virtual UxString BemessungsVorgaben() { return UxString(); }
    // Which part each figure of the design table is, for an element of two parts; empty for
    // the others.
    virtual UxString BemessungsTeile() { return UxString(); }
    // The emptying time of the last design in hours; the facilities keep it in seconds.
    virtual double EntleerungszeitStunden() const { return fEntleerungszeit / 3600.0; }
    // The required volume of the last design; NaN for a kind whose design asks for another
    // figure, which BemessungsErgebnis then names.
    virtual double BemessungsVolumenErf() const { return fVolumenBem; }
    // What the last design asks for beyond the design table's figures, for its note.
    virtual UxString BemessungsErgebnis() { return UxString(); }
    // Whether its design goes by the rain of a governing duration and gives an emptying time
    // (D, r and t_E of the design tables); a kind whose design goes by other figures, or that
    // has none, has no such values.
    virtual bool HatRegenBemessung() const { return true; }
    // Whether the kind has a design of its own that gives a required volume (the facilities
    // after DWA-A 138 and 117, the cistern); a green roof, a pond or a tank has none.
    virtual bool HatBemessung() const { return false; }

    // ---- What a design was made with ----
    // One value a design reads, named as the design table's note names it.
    struct SEntwurfsEingabe {
        const char* sName;
        double fWert;
    };
    // What the facility's design reads of the facility, of what drains into it and of the
    // model, in a fixed order; each kind adds what its own design reads.
    virtual void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e);
    // Called by a design that stands: it keeps what it read.
    void MerkeEntwurf();
    // A design read from a file that does not keep what it was made with stands for the
    // inputs the facility has now, in the model it was read into.
    void UebernimmAltenEntwurf();
    enum class EEntwurf { Keiner, Aktuell, Veraltet };
    // Whether the stored design is one of the inputs as they are now: none (never designed,
    // or cleared), current, or made with inputs that have changed since; with `geaendert`,
    // the names of those inputs, each once.
    EEntwurf EntwurfsStand(std::vector<UxString>* geaendert = nullptr);
    // Rounds a design volume or dimension up to two decimals.
    static double AufrundenHundertstel(double x);
    // Message `id` naming the facility for %1; a kind whose parts the user knows by other
    // words than the messages' (a soil filter basin) words its own.
    virtual UxString MeldungMitName(UINT id) const;
    // That message as the warning its design raises.
    CFehler Warnung(UINT id) const;
    // Message `id` with %1, %2, ... replaced by the values in turn.
    static UxString MeldungMit(UINT id, const std::vector<UxString>& werte);
    // The note on a design's presets: the mark, the facility's name and `liste`.
    UxString VorgabenText(const UxString& liste) const;
    // What keeps the model's design rain from giving this facility an intensity: none in
    // the model, depths without a statistics fit, a frequency or rain that gives none.
    std::vector<UxString> RegenFehler();

    // ---- Step ----
    // Refuses (CFehler) a step without its curves or storage function.
    void Abfluss() override;
    // The basin's step fields, its curves at their cursors, its balance and the inflow it
    // writes at its overflow target.
    void SchrittAdressen(SchrittAdressFeld& a) const override;
    void Fracht() override;
    virtual void FrachtBasis();
    void SimEnde() override;
    void LoescheErgebnisse() override;
    void LoescheErgebnisseLZS() override;
    void LoescheErgebnisseRekursiv(int flag) override;
    void Fehler() override;
    CBeckenBilanz* GetBeckenBilanz() const { return pBeckenBilanz; }

    // ---- Hydrograph output ----
    void SchreibeKopf() override;
    virtual void SchreibeGanglinie();
    void Schliessen() override;
    void SetAusgabeUmfang(int n) override;
    void SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall) override;
    void SchreibeEinstau(UxCSVOutput& out);
    void SchreibeTest(UxCSVOutput& out) override;
    void SchreibeTest1(UxCSVOutput& out) override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // The pollutant count the loader read from the model file's header; -1 while unknown.
    // Per-pollutant arrays of an archive are read with it.
    static int iAnzStoffeDatei;
    // The count a record's per-pollutant arrays are read with: the loader's, and outside a
    // load the library's, as the flow element's part of the same record is read.
    static int AnzahlStoffeLesen();
    // The throttle outflow the database record shows for the trench types; 0 for others.
    virtual double getDrosselAbfluss() { return 0.0; }
    // The event counts and minutes the database record shows: those of the basin balance,
    // unless the kind keeps its events in a balance of its own.
    struct SEreignisse {
        int iEinstau = 0;
        double fEinstauMinuten = 0.0;
        int iUeberlauf = 0;
        double fUeberlaufMinuten = 0.0;
    };
    virtual SEreignisse DBEreignisse() const;

    // ---- Tables ----
    static void InitTabellen();
    // A basin kind's field list, made once; the basins' pictures loaded if no kind has yet.
    static void InitBeckenFeldListe(CDBFeldListe*& liste, void (*erzeuge)(CDBFeldListe*));
    static void InitTabelleFlaeche(CListenInfo* info, int t, int hektar);
    static void SetTabellenFelderFracht(CListenInfo* info, int t, int);
    static void SetTabellenFelderFracht2(CListenInfo* info, int t, int);
    static void SetTabellenFeldNameFracht(CListenInfo* info, int t, CTarveloObjekt* model, int konz);
    static void SetTabellenFeldNameFracht2(CListenInfo* info, int t, CTarveloObjekt* model, UINT titel2, UINT titel4);
    static void SetTabellenFeldNameKonz(CListenInfo* info, int t, CTarveloObjekt* model);
    // A name column and k load columns per pollutant slot; the slots of the model's pollutants
    // take their names with the k titles, the others are emptied and hidden.
    static void SetTabellenFelderFrachtN(CListenInfo* info, int t, int k, UINT titel, int typ);
    static void SetTabellenFeldNameFrachtN(CListenInfo* info, int t, CTarveloObjekt* model, const UINT* titel, int k,
                                           UINT einheit);
    static UINT FrachtEinheitModell(CTarveloObjekt* model);
    virtual UxString GetTabellenTextFlaeche(int tabelle, int spalte, int hektar);
    UxString GetTabellenTextFracht(int spalte, int konz);
    UxString GetTabellenTextFracht2(int spalte, double d1, double d2);
    UxString GetTabellenTextKonz(int spalte, double d);
    UxString GetTabellenText(int, int) override { return UxString(); }

    // ---- Checks and drawing ----
    int CheckData(int code) override;
    void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik) override;
    // The map: the overflow arrow beside the outflow's, and the overflow link line of the
    // link layer (BeckenKarte.cpp).
    void DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik) override;
    void VBDTabelle(CMoRecordset& rs) override;
    // The class's point layer holds the name alone.
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    // The rubber-band lines to the targets while the element is dragged, with the selected pen.
    void DrawTrackerVerbindung(CDC* dc) override;
    CRect GetInvalidateBitmapRect() override;
    CRect GetInvalidateIconRect() override;
    virtual CDib* GetBitmapEinzel() { return pBitmapEinzel; }
    virtual CDib* GetBitmapGruppe() { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    // ---- Targets ----
    void setZielQueb(CAbfluss* p) override { pZielQueb = p; }
    void setNameZielQueb(UxString name) override { sNameZielQueb = name; }
    UxString getNameZielQueb() const { return sNameZielQueb; }
    CAbfluss* getZielQueb() const { return pZielQueb; }
    UxString getNameNachUeber() override { return sNameZielQueb; }
    int setNameNachUeber(UxString name) override;
    int setNameNachAblauf(UxString name) override;
    bool HatNebenziel(Nebenziel art) const override { return art == Nebenziel::Ueberlauf; }
    // Whether the record of the general CSV layout has a field for the overflow target: the
    // design family's basin record has none.
    virtual bool UeberlaufzielImSatz() const;
    UxString getNebenziel(Nebenziel art) const override
    {
        return art == Nebenziel::Ueberlauf ? sNameZielQueb : UxString();
    }
    void setNebenziel(Nebenziel art, const UxString& name) override
    {
        if (art == Nebenziel::Ueberlauf)
            sNameZielQueb = name;
    }
    UxString getNameNachSicker() override { return UxString(); }
    int setNameNachSicker(UxString) override { return 0; }

    // ---- Balance getters ----
    double getSumUeberlauf() override { return fSumUeberlauf; }
    double getSumWUeberlauf() override { return fSumWUeberlauf; }
    double getMaxUeberlauf() override { return fMaxUeberlauf * 1000.0; }
    double getSumFUeberlauf(int i) override { return Wert(pSumFUeberlauf, i); }
    double getAnfangsVolumen() override { return fAnfangsVolumen; }
    double getEndVolumen() override { return fEndVolumen; }
    double getAnfangsFracht(int i) override { return Wert(pAnfangsFracht, i); }
    double getEndFracht(int i) override { return Wert(pEndFracht, i); }
    void setMaxQueb(double q);

    // ---- Accessors ----
    CKennlinie* getKennlinieVolumen() const { return pKLVolumen; }
    CKennlinie* getKennlinieQab() const { return pKLQab; }
    CKennlinie* getKennlinieQueb() const { return pKLQueb; }
    CKennlinie* getZFunktion() const { return pKLZ; }
    // The basin owns a curve set here; the one it had is deleted.
    void setKennlinieVolumen(CKennlinie* k);
    void setKennlinieQab(CKennlinie* k);
    void setKennlinieQueb(CKennlinie* k);
    UxString getNameKennlinieVolumen() const { return sNameKLVol; }
    UxString getNameKennlinieQab() const { return sNameKLQab; }
    UxString getNameKennlinieQueb() const { return sNameKLQueb; }
    UxString getNameZFunktion() const { return sNameKLZ; }
    double getTiefe() const { return fTiefe; }
    double getWasserstand() const { return fWasserstand; }
    double getVolumenAktuell() const { return fVolumen; }
    double getQueb() const { return fQueb; }
    double getTrennkriterium() const { return fTrennkriterium; }
    double getAnteilLeerQab() const { return fAnteilLeerQab; }
    double getAnteilLeerQueb() const { return fAnteilLeerQueb; }
    double getKonzBecken(int i) const { return Wert(pKonzBecken, i); }
    double getFrachtUeb(int i) const { return Wert(pFrachtUeb, i); }
    double getAbgesetzt(int i) const { return Wert(pAbgesetzt, i); }

    // ---- Basin balance owner ----
    UxString getBilanzName() override { return sName; }
    UxString getBilanzTypName() override { return sTypName; }
    double getBilanzQzu() override { return fQzu; }
    double getBilanzQab() override { return fQab; }
    int getBilanzSortKrit() override { return iKriterium; }
    double getBilanzUStauVol() override { return fSpeicherVolumen; }
    double getBilanzNBem() override { return fNBem; }
    void setBilanzStatistik(const SBeckenStatistik& s) override;

    // Geometry and design fields.
    double fLaenge;
    double fBreite;
    double fTiefe;
    double fBeckenFlaeche;     // m², width x length
    double fDurchmesser;
    double fAusbauVolumen;     // m³ at full depth
    double fSpeicherVolumen;   // m³ at the overflow height
    double fKLMaxVolumen;
    double fUeberlaufhoehe;
    double fMaxQuebBem;        // l/s
    double fDauerstau;         // permanent level, m
    int bMaxQuebAuto;
    double fGOK;
    double fSohlhoehe;
    double fGOKSohle;
    double fNBem;
    double fVolumenErf;
    double fNVorh;
    double fStatistikWert;
    int iNVorhGrenze;
    int iVolumenErfGrenze;
    int iForm;
    int bVordimGueltig;
    double fVolumenBem;
    double fDauerMass;         // min
    double fVorDimReserve;
    double fRegenspendeMass;   // l/(s·ha)
    double fEntleerungszeit;   // s
    double fFZ;
    double fFA;
    int bHinweisVernetzt;
    // What the last run over the model said of the facility (a size it kept because the
    // design failed at the size it asked for, a size it left too small, a value it wrote
    // that its page questions, what its design reported); kept with the design.
    UxString sLaufHinweis;
    // The last run was stopped before it reached the facility.
    bool bLaufNichtErreicht = false;
    // What the last design that stood read (EntwurfsEingaben); empty without one. The archive
    // keeps it, so a design and the inputs it was made with travel together.
    std::vector<double> cEntwurfsEingaben;
    // Read from a file that does not keep them: a model file or an element file of that kind
    // takes its designs as made with the inputs they meet (UebernimmAltenEntwurf). Copied
    // with the design, so that an element the file's element replaces takes its design so too.
    bool bEntwurfOhneEingaben = false;
    int bKLVolAuto;
    int bKLQabAuto;
    int bKLQuebAuto;
    double fAnfangsVolumen;
    double fEndVolumen;
    int bAbsetzen;
    UxString sNameStoffAbsetz;

protected:
    // The sizes of `teil` that a page of this element sets, under the names given (length,
    // width, depth, area); 0 is taken, a design sets it.
    void SeitenFelder(CBecken* teil, const char* const (&namen)[4], std::vector<SKodeFeld>& felder);
    // A cell of the overflow table of the retention and treatment basins (columns 1 to 8:
    // overflow target, depth, overflow height, volumes, the overflow's automatic flags).
    UxString UeberlaufZelle(int spalte) const;
    // The design host's record of a facility, as its writer leaves it: the flow element's
    // fields, the shares read back with them (they are the facility's settings).
    int LeseDBFelderWB(CDBFeldListe* liste, int n);
    // The step's curves are there (5009/5011/5010 otherwise); the Z function is built when missing.
    void PruefeSchrittKennlinien();

    // What the kinds of basin change in the one routing step of Abfluss().
    // An inflow of the step besides fQzu (m³/s), stored but not counted as inflow.
    virtual double ZusatzZufluss() const { return 0.0; }
    // Takes the evaporation of a filled step out of fVolumen and returns it (m³).
    virtual double EntnehmeVerdunstung() { return 0.0; }
    // At most the stored volume evaporates: takes e out of fVolumen and returns what was taken.
    double VerdunstungEntnehmen(double e);
    // Tells the balance whether the step holds water (h > 0) or the basin ran empty.
    virtual void BilanzSchritt(bool gefuellt, double h);
    // A surcharged step into the balance, if the basin keeps one.
    void BilanzEinstau();
    // The step's loads after the mixing, added to the sums; nothing handed on yet.
    void SummiereFracht();
    // Hands on the outflow, the overflow and the loads of the step.
    virtual void GibAbflussWeiter();
    // Where the outflow of the step goes.
    virtual void GibAblauf(double q);
    // Sums the evaporation of the step (m³).
    virtual void SummiereSchritt(double, double) {}
    // The owned parts (a soil layer, a swale) end their run here, before the basin's balance
    // is closed over what they hold at the end.
    virtual void TeileSimEnde() {}
    // The close of the step: the volume becomes the old one, the inflow is used up.
    virtual void SchrittEnde();
    // Sets the storage values of a step at level h (> 0) or for an empty basin.
    int AnzahlStoffeModell() const;
    // The design results the original archive record leaves out, behind the basin's fields.
    void SerializeEntwurf(CArchive& ar);
    // The time of the model's current step.
    UxDateTime AktuelleZeit() const;
    bool AusgabeUVF() const;
    void SchreibeZeileUVF(double wert);
    void SchreibeKopfUVF();

    UxString sNameZielQueb;
    UxString sNameKLVol;
    UxString sNameKLQab;
    UxString sNameKLQueb;
    UxString sNameKLZ;
    std::vector<double> pFrachtUeb;
    std::vector<double> pSumFUeberlauf;
    std::vector<double> pKonzBecken;
    std::vector<double> pKonzAlt;
    std::vector<double> pAbgesetzt;
    double fSumWUeberlauf;
    double fWUeb;
    double fTempBecken;
    double fTempAlt;
    CStoffAbsetz* pStoffAbsetz;

    // Hydrograph accumulators and stream.
    double fAusgWasserstand;
    double fAusgTemp;
    int iAusgZaehler;
    std::vector<double> pAusgKonz;
    std::unique_ptr<UxCSVDatei> pAusgabe;

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
    void KennlinienNamen();
};

#pragma once
// The trench base: a long body of gravel or storage modules in the ground with an optional
// drain pipe, inspection shafts and a throttled outflow through the pipe. Three outlets:
// seepage (the flow element's target), overflow (the basin's) and the throttled outflow to
// the throttle target. In the design hosts the overflow always goes where the throttle goes.
//
// The infiltration trench (CRigole) and the swale-trench elements build on it.
#include "model/infiltration/RigolenFuellkoerper.h"
#include "model/infiltration/SickerBecken.h"
#include "model/results/MassenErmittlung.h"

#include <functional>
#include <vector>

class CBemessungsregen;
class UxFortranInput;

class CRigoleBasis : public CSickerBecken, public CMassenQuelle {
    DECLARE_SERIAL(CRigoleBasis)
    DECLARE_OBJEKT_STATICS()
    // The throttle's step fields first, on a line of their own as the basin's.
protected:
    alignas(64) TVerweis<CAbfluss> pZielDrossel;
    CKennlinie* pKLDrossel;
    double fQDrossel;
    double fSumDrossel;
    double fMaxDrossel;
    double fAnteilLeerDrossel;

public:
    // The record keyword of a trench of this kind itself: the trench built on it writes
    // "RIGOLE", which reads back as that kind.
    static constexpr const char* kSchluesselEigen = "RIGOLEBASIS";
    CRigoleBasis();
    CRigoleBasis(CTarveloObjekt* model, UxString name);
    CRigoleBasis(CTarveloObjekt* model, CRigoleBasis* quelle);
    ~CRigoleBasis() override;

    // ---- Life cycle ----
    using CSickerBecken::operator=;
    CSickerBecken& operator=(CSickerBecken* quelle) override;
    virtual CRigoleBasis& operator=(CRigoleBasis* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void InitSimulation() override;
    void InitFrachtVirtuell(int n) override;
    // The throttle load arrays: n doubles each, none for n <= 0.
    void InitFracht(int n);
    void InitKennlinien();
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CSickerBecken::Umbenennen;
    void Zuordnen() override;
    using CSickerBecken::Zuordnen;
    void LoescheVerbindungen() override;
    // Host 6: upstream of the seepage target; other hosts: upstream of the throttle target.
    void SetzeVorgaenger() override;
    void SetzeVorgaengerQueb() override;
    void LoescheErgebnisse() override;
    void LoescheErgebnisseLZS() override;
    void LoescheErgebnisseRekursiv(int flag) override;
    virtual void AbmessungenAnpassen(int) {}

    // ---- Targets ----
    void setZielDrossel(CAbfluss* p) { pZielDrossel = p; }
    void ZielUmbenennen(CAbfluss* ziel, const UxString& alt, const UxString& neu) override;
    CAbfluss* getZielDrossel() const { return pZielDrossel; }
    void setNameZielDrossel(UxString name);
    UxString getNameZielDrossel() const { return sNameZielDrossel; }
    void setNameZiel(UxString name) override;
    UxString getNameNachAblauf() override { return sNameZielDrossel; }
    int setNameNachAblauf(UxString name) override;
    UxString getNameNachSicker() override { return sNameZiel; }
    int setNameNachSicker(UxString name) override;
    UxString getNameNachUeber() override { return sNameZielQueb; }
    int setNameNachUeber(UxString name) override;
    // The throttle target; in the design hosts the overflow follows it.
    bool HatNebenziel(Nebenziel art) const override;
    UxString getNebenziel(Nebenziel art) const override;
    void setNebenziel(Nebenziel art, const UxString& name) override;
    UxString getNameKennlinieDrossel() const { return sNameKLDrossel; }
    CKennlinie* getKennlinieDrossel() const { return pKLDrossel; }
    // The trench owns the curve given here; the one it had is deleted.
    void setKennlinieDrossel(CKennlinie* k);
    void setKfWert(double kf) override { fKfWert = kf; }

    // ---- Balance getters ----
    double getSumAblauf() override { return fSumDrossel; }
    double getSumQdrossel() const { return fSumDrossel; }
    double getMaxAblauf() override { return fMaxDrossel * 1000.0; }
    double getSumFAblauf(int i) override { return Wert(pSumFDrossel, i); }
    double getSumWAblauf() override { return fSumWDrossel; }
    double getMaxSicker() override { return fMaxAblauf * 1000.0; }
    double getSumFSicker(int i) override { return Wert(pSumFAblauf, i); }
    double getSumWSicker() override { return fSumWAblauf; }
    double getEndVolumen() override { return fVolumen; }
    double GetGebietsDrossel() const { return fGebietsDrossel; }
    void setMaxQdrossel(double q);
    double getDrosselAbfluss() override { return fMaxQDrossel; }
    double BerechneDrosselRigole(UxString) override { return BemessungsDrossel(); }
    // Whether the element passes water on through its throttle: one without an outlet has
    // none in its design, whatever throttle its fields hold.
    virtual bool HatDrossel() const { return true; }
    // The throttle (m³/s) its design and the designs below it take.
    double BemessungsDrossel() const { return HatDrossel() ? fMaxQDrossel : 0.0; }
    double getQDrosselAktuell() const { return fQDrossel; }
    double getAnteilLeerDrossel() const { return fAnteilLeerDrossel; }
    double getFrachtDrossel(int i) const { return Wert(pFrachtDrossel, i); }
    double getWDrossel() const { return fWDrossel; }

    // ---- Pipes, shafts and fill ----
    // 1 when the number of shafts stays as it was; only host 3 sets it from the length.
    int CheckAnzahlSchaechte(double laenge);
    // The standard pipe of nominal diameter DN (mm); 0 is no pipe, others scale with DN.
    void setDurchmesser(int DN);
    // The DN is a standard pipe and the diameters are its table's.
    bool StandardRohr() const;
    // The nominal diameter whose pipe has the diameters the element holds (the table's, or the
    // rule's for a DN outside it); `sonst` when none has them.
    int DNDerDurchmesser(int sonst) const;
    // The usable void share of a trench of length L: fill voids, full pipes and shafts.
    double BerechneErsatzSpeicherkoeffizient(double L);
    // The modules a trench of length L needs, whole modules in each direction (rounded up),
    // and of them those in one section across its length; 0 without a modular fill.
    int ModuleFuer(double L) const;
    int ModuleImQuerschnitt() const;
    // The element counts its modules itself (from its parts), not from the fill and its sizes.
    virtual bool ZaehltModuleSelbst() const { return false; }
    // Takes row `index` of the fill table as the element's own fill (and its kind index).
    void SetFuellkoerper(int index);
    const CRigolenFuellkoerper& GetFuellkoerper() const { return cFuellkoerper; }
    // The element's own fill; the design page edits the module sizes of the box here.
    CRigolenFuellkoerper& Fuellkoerper() { return cFuellkoerper; }

    // ---- Volumes and curves ----
    void BerechneVolumenEtc() override;
    void BerechneVolumenKennlinie() override;
    void BerechneSickerKennlinie() override;
    virtual void BerechneDrosselKennlinie();
    virtual void BerechneMaxDrossel();
    double BerechneMaxUeberlauf() override;
    void BerechneQuebKennlinie() override;
    void BerechneZFunktion() override;
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    // The connected area (ha) of the direct predecessors: swales, soil storages and
    // catchments with their areas upstream, connected areas with their own; `red` the reduced.
    virtual double BerechneFlaecheOberhalbRigole(UxString name, int red);
    // A trench behind swales takes what their areas bring.
    double BemessungsFlaecheAu() override { return BerechneFlaecheOberhalbRigole(sName, 1) * 10000.0; }
    int NimmtDrosselOberhalb() const override { return 1; }

    // ---- Quantity take-off ----
    // The trench's share of the bill; the caller has run BerechneVolumenEtc. Swale-trench
    // elements add their swale on top.
    void GetMassenDaten(SMassenElement& daten) override;

    // ---- Design ----
    void Vordimensionierung() override;
    bool HatBemessung() const override { return true; }
    // Besides the basin's: the throttles reaching it from trenches above, its own throttle,
    // its fill and the pipes and shafts in it.
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    // The design of a trench behind a swale that buffers V0 (m³) already.
    virtual void Vordimensionierung2(double V0);
    std::vector<UINT> BemessungsHinweise() override;
    std::vector<UxString> BemessungsFehler() override;
    // What empties the full trench (m³/s): seepage at half kf, the design's throttle, less
    // the throttles above.
    double LeerungsAbfluss(double Qup) const;
    // The design chart: up to 78 points, never more than the buffers' capacity; the count.
    static constexpr int iDiagrammKapazitaet = 80;
    int EStauVerh(double* dauern, double* volumen, double* regenspenden, int kapazitaet = iDiagrammKapazitaet);
    int EStauVerh2(double* dauern, double* volumen, double* regenspenden, double V0,
                   int kapazitaet = iDiagrammKapazitaet);
    using CSickerBecken::WertAnpassen;
    double WertAnpassen(int iWert) override;
    // The trench's geometry page (also of the trench of a two-part element).
    bool SeitenBereich(const CBecken* teil, int i, SBereich& b) const override;

    // ---- Planning hints (design pages and the check); each returns 1 ----
    int CheckBreite(int);
    int CheckTiefe(int);
    int CheckLaenge(int);

    // ---- Step ----
    void Abfluss() override;
    // The basin's lines and the throttle's.
    void SchrittAdressen(SchrittAdressFeld& a) const override;
    void Fracht() override;
    void Fehler() override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // One trench of the older fixed-column system file; 1 at the end marker "**********".
    int LeseFortranObjekt(UxFortranInput& in);
    // The trench presets of that file; returns 0.
    int LeseFortranVorbelegung(UxFortranInput& in);

    // ---- Tables, checks and drawing ----
    static void InitTabellen();
    static void SetTabellenFelderFracht(CListenInfo* info, int t, int);
    static void SetTabellenFeldNameFracht(CListenInfo* info, int t, CTarveloObjekt* model, int konz);
    UxString GetTabellenTextFracht(int spalte, int konz);
    UxString GetTabellenText(int tabelle, int spalte) override;
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik) override;
    void DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik) override;
    void DrawTrackerVerbindung(CDC* dc) override;
    CRect GetInvalidateBitmapRect() override;
    CRect GetInvalidateIconRect() override;
    void SchreibeTest(UxCSVOutput& out) override;
    void SchreibeTest1(UxCSVOutput& out) override;

    // ---- Static tables ----
    static constexpr int iAnzahlDNFelder = 7;
    static const int iDNFeld[iAnzahlDNFelder];
    static constexpr int iAnzahlSchachtDNFelder = 6;
    static const int iSchachtDNFeld[iAnzahlSchachtDNFelder];
    static constexpr int iAnzahlFuellkoerper = 3;
    // The fill-body types; constant once the class is set up. Elements keep their own copy.
    static const CRigolenFuellkoerper& FuellkoerperTyp(int index);
    static void InitFuellkoerper();
    // The durations of a design chart: a coarse grid (10 to 720 min in statistics mode, else
    // 5 to 150 min) with seven 1-minute points around the governing duration in place of one
    // grid point; `punkt` is called for each in order. Answers the number of points.
    static int DiagrammRaster(double massDauer, bool statistik, const std::function<void(double)>& punkt);

    // Design and geometry fields.
    int bKLDrosselAuto;
    double fSpeicherKoeff;
    double fDNInnen;           // m
    double fWandstaerke;       // m
    double fDNAussen;          // m
    double fSohleDraen;        // drain invert above the bottom, m
    double fMaxQDrossel;       // throttle flow, m³/s
    double fErsatzSpeicherKoeff;
    int bGebietsDrosselAuto;
    double fGebietsDrossel;    // m³/s per ha
    double fGrundflaeche;      // m²
    double fUeberdeckung;      // cover depth, m
    int iAnzahlSchaechte;
    int iAnzahlStraenge;
    double fSchachtHoehe;      // m
    double fSchachtDurchmesser; // m
    int iDN;                   // nominal pipe diameter, mm
    int bSchaechteZaehlen;
    double fSchachtVolumen;    // m³
    int iFuellkoerper;         // index into the fill table
    int iAnzahlModule;
    int bStandardRohr;

protected:
    // The length search of the design for one duration: the storage VS of the trench that
    // holds the rain of D minutes at intensity r, less V0. `ohneSpeicher` reports a search
    // that found no length with storage at all.
    double LaengenSuche(double D, double r, double Au, double Qup, double V0, bool& ohneSpeicher);
    void Bemessung(double V0);
    // The design rain's intensity (l/(s·ha)) for a duration at the design frequency.
    virtual double Regenspende(CBemessungsregen* regen, double dauer);
    int Diagramm(double* dauern, double* volumen, double* regenspenden, double V0, int kapazitaet);
    // Shows a planning hint (template 9600 OK, 9601 Ja/Nein) while the model's switch is on;
    // true for "Ja".
    bool Planungshinweis(UINT vorlage, UINT textId);
    void DrosselKennlinienName(const char* endung);

    UxString sNameZielDrossel;
    UxString sNameKLDrossel;
    CRigolenFuellkoerper cFuellkoerper;
    std::vector<double> pFrachtDrossel;
    std::vector<double> pSumFDrossel;
    double fWDrossel;
    double fSumWDrossel;

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
    static CRigolenFuellkoerper sFuellkoerper[iAnzahlFuellkoerper];
};

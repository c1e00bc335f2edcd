#pragma once
// Base of the runoff-formation parameter sets: the wetting and depression store shared by
// the impervious and pervious sets, the balance sums of a run, the yearly water-balance
// shares of the planning program and the pre-run record of the long-time simulation.
//
// A run: InitSimulation, then per step AbflWirksNieder(N, E, f) followed by getRegenNetto
// and getVSicker, then SimEnde. The planning water balance reads only getProzQab,
// getProzVerd and getProzVers.
#include "base/UxString.h"
#include "model/objects/Objekt.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CRegenMD;
class CVerdunstung;
class CTemperatur;
class CBoden;
class CDib;
class UxCSVInput;
class UxCSVOutput;
class UxFortranInput;

class CAbflBildParamBasis : public CObjekt {
    DECLARE_SERIAL(CAbflBildParamBasis)
    DECLARE_OBJEKT_STATICS()
public:
    CAbflBildParamBasis();
    explicit CAbflBildParamBasis(CTarveloObjekt* model);
    CAbflBildParamBasis(CTarveloObjekt* model, UxString name);
    // A copy: flag 0 joins the parameter-set lists and the internal list; any other flag
    // (the working copy of one connected area) only the internal list.
    CAbflBildParamBasis(CTarveloObjekt* model, CAbflBildParamBasis* quelle, int flag);
    ~CAbflBildParamBasis() override;

    using CObjekt::operator=;
    virtual CAbflBildParamBasis& operator=(CAbflBildParamBasis* quelle);
    CObjekt& operator=(CObjekt* quelle) override;
    void Kopiere(CObjekt* quelle) override;

    // One step: gross rain N [mm], evaporation depth E [mm], evaporation factor f [-].
    virtual void AbflWirksNieder(double N, double E, double f);
    virtual void BerechneKoeffizienten();
    virtual double getRegenNetto() { return fRegenNetto; }
    // The first and the last of the fields a step reads and writes.
    const void* SchrittDatenAnfang() const { return &PSIE; }
    const void* SchrittDatenEnde() const { return &BEREIGNIS; }
    virtual double getSumRegenBrutto() { return fSumRegenBrutto; }
    virtual double getSumRegenNetto() { return fSumRegenNetto; }
    virtual double getSumVMuld() { return fSumVMuld; }
    virtual double getSumVBen() { return fSumVBen; }
    virtual double getSumVDauer() { return fSumVDauer; }
    virtual double getVSicker() { return 0.0; }
    virtual double getSumSicker() { return fSumSicker; }
    virtual double getSumVerdunstung() { return fSumVerdunstung; }
    virtual double getPsiE() { return PSIE; }
    virtual double getAnfangsVolumen() { return fAnfangsVolumen; }
    virtual double getEndVolumen() { return fEndVolumen; }
    virtual double getFehlerAbs() { return fFehlerAbs; }
    virtual double getFehlerProz() { return fFehlerProz; }
    virtual void setFaktorMonatlich() {}
    virtual void setFaktorTaeglich() {}
    virtual void setFaktorZeitschritt() {}

    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void LoescheVerbindungen() override { pVerdunstung = nullptr; }
    void Init1() override;
    void Init2() override;
    void Init3() override { CObjekt::Init3(); }
    void InitSimulation() override;
    void Zuordnen() override {}
    void BezuegeAktualisieren(UxString name) override;
    void LoescheErgebnisse() override;
    void SimEnde() override;
    void Fehler() override;
    void InitFrachtVirtuell(int n) override { InitFracht(n); }
    void Neu() override;
    int CheckData(int a) override;

    // Records
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // Tables
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    static void InitTabellen();
    virtual CDib* GetBitmapEinzel();
    virtual CDib* GetBitmapGruppe();
    // The water-balance columns of the planning program, in mm of the design rain's yearly
    // precipitation and in percent.
    static void SetTabellenFelderWBMM(CListenInfo* info, int tabelle);
    static void SetTabellenFelderWBPROZ(CListenInfo* info, int tabelle);
    UxString GetTabellenTextWMMM(int spalte);
    UxString GetTabellenTextWMPROZ(int spalte);

    // Water-balance shares [%]
    void setWBProz(double verd, double qab, double vers, int marke);
    double getProzQab() const { return ProzQab; }
    double getProzVerd() const { return ProzVerd; }
    double getProzVers() const { return ProzVers; }
    int getWBMarke() const { return iWBMarke; }

    // Coefficients
    void setParameter(double psiA, double psiE, double vMuld, double vBen);
    double getPsiA() const { return PSINULL; }
    double getVMuld() const { return VMULD; }
    double getVBen() const { return VBEN; }
    double getK() const { return fK; }
    int getEreignis() const { return BEREIGNIS; }
    void setEreignis(int b) { BEREIGNIS = b ? 1 : 0; }
    double getSkalierung() const { return fSkalierung; }
    double getMuldenFuellung() const { return fMuldFuell; }
    double getBenetzung() const { return fBenetz; }
    int getErgebnisse() const { return bErgebnisse; }

    // Links by name
    void setVerdunstung(CVerdunstung* v) { pVerdunstung = v; }
    CVerdunstung* getVerdunstung() const { return pVerdunstung; }
    void setNameVerdunstung(UxString n) { sNameVerdunstung = n; }
    UxString getNameVerdunstung() const { return sNameVerdunstung; }
    void setTemperatur(CTemperatur* t) { pTemperatur = t; }
    CTemperatur* getTemperatur() const { return pTemperatur; }
    void setNameTemperatur(UxString n) { sNameTemperatur = n; }
    UxString getNameTemperatur() const { return sNameTemperatur; }
    void setRegenschreiber(CRegenMD* r) { pRegenMD = r; }
    void setRegenMD(CRegenMD* r) { pRegenMD = r; }
    CRegenMD* getRegenMD() const { return pRegenMD; }
    void setNameRS(UxString n) { sNameRS = n; }
    UxString getNameRS() const { return sNameRS; }
    UxString getNameKBZ() const { return sNameKBZ; }
    // The assigned gauge's station code and name into the set's KBZ and gauge names.
    void KBZ();
    void setNameKBZ(UxString n) { sNameKBZ = n; }
    void setBoden(CBoden* b) { pBoden = b; }
    CBoden* getBoden() const { return pBoden; }
    void setNameBoden(UxString n) { sNameBoden = n; }
    UxString getNameBoden() const { return sNameBoden; }
    UxString getNameStoffRW() const { return sNameStoffRW; }
    UxString getNameIntern() const { return sNameIntern; }
    void UmbenennenIntern(UxString& name) { sNameIntern = name; }
    void SetIntern(int b) { bIntern = b; }
    int GetIntern() const { return bIntern; }
    void SetInternBenoetigt(int b) { bInternBenoetigt = b; }
    int GetInternBenoetigt() const { return bInternBenoetigt; }

    void InitFelder() {}
    // Both pollutant arrays anew: n zeroes each, none for n <= 0.
    void InitFracht(int n);
    int GetAnzahlFracht() const { return static_cast<int>(cFrachtZu.size()); }

    // Pre-run record of the long-time simulation
    void InitVorlauf();
    void SchreibeVorlauf(UxCSVOutput& out, int p, int q, int i);
    void LeseVorlauf(UxCSVInput& in);
    double getVorlaufBrutto() const { return fVorlaufBrutto; }
    double getVorlaufNetto() const { return fVorlaufNetto; }
    const std::vector<double>& getJahrBrutto() const { return cJahrBrutto; }
    const std::vector<double>& getJahrNetto() const { return cJahrNetto; }
    // Where the container stores the pre-run sums of year i before writing the record.
    void SetzeVorlaufJahr(int i);

protected:
    // The store steps shared by the impervious and pervious sets (level L, fill X).
    void VerdunstungBenetzung(double E);          // W1
    void VerdunstungMulde(double E);              // W2
    double Benetzung(double N);                   // W3: the effective rain
    double MuldenFuellung(double R);              // W4: the net rain of depth R
    // The start of an event's rain: both stores evaporate first and stand at their new levels.
    void VerdunstungVorEreignis(double E)
    {
        VerdunstungBenetzung(E);
        VerdunstungMulde(E);
        fBenetz = fBenetzNeu;
        fMuldFuell = fMuldFuellNeu;
    }
    // Writes or reads the base part of a CSV record; readers also the fields the planning
    // hosts append behind the record when `anhang` is set.
    void SchreibeBasisTeil(UxCSVOutput& out);
    void SchreibeAnhang(UxCSVOutput& out);
    void SchreibeAnhangKopf(UxCSVOutput& out);
    bool LeseBasisTeil(UxCSVInput& in);
    // After a CSV record: the pollutant parameter name the record of the simulation hosts
    // carries stays as read (empty too); a record without it (the other hosts', or one that
    // ended before it) gives `vorgabe`.
    void StoffRWNachLesen(const UxString& vorgabe);
    void LeseAnhang(UxCSVInput& in);
    // The frames the derived sets' CSV header and record share: the keyword, the base part,
    // the set's own header captions or fields (written by `spalten`, `eigene`), the planning
    // hosts' tail and the line end; a failing write raises the write error.
    void SchreibeSatzKopf(UxCSVOutput& out, int modus, const std::function<void()>& spalten);
    void SchreibeSatz(UxCSVOutput& out, const std::function<void()>& eigene);
    // The line of an outside model: name, PSINULL, PSIE, VMULD and VBEN, then what `weitere`
    // reads; the pollutant record is named after the set and the coefficients follow.
    void LeseZuzerSatz(UxCSVInput& in, const std::function<void()>& weitere);
    // The line of the fixed-column file: name (40 characters), VBEN, PSINULL, PSIE and
    // VMULD (6 each, one character apart); answers the trimmed name.
    UxString LeseFortranSatz(UxFortranInput& in);
    // The database record of a set without fields of its own: the object's fields, the
    // sub-table mark and the base fields.
    static void ErzeugeDBFelderUntertabelle(CDBFeldListe* liste);
    int SchreibeDBFelderUntertabelle(CDBFeldListe* liste, int n);
    int LeseDBFelderUntertabelle(CDBFeldListe* liste, int n);
    // Tables of the sets with a data table of their own: the planning host shows its two
    // water-balance tables (types 2 and 3) instead.
    int TabellenTypEigene(int tabelle);
    // The cell of those water-balance tables; false for any other type.
    bool BilanzTabellenText(int typ, int spalte, UxString& text);
    // The data table's cells of the impervious and natural sets: name, VBEN, VMULD,
    // PSINULL, PSIE and the names of rain gauge, evaporation and pollutant record.
    UxString KennwertText(int spalte);
    static void SetzeKennwertSpalten(CListenInfo* info, int tabelle);
    // A cell typed into the own data table (not in the planning host): column 0 renames, the
    // columns whose value `zahlen` points to take a number (the coefficients follow) and
    // `textSpalte` a text into `textZiel`; 0 where the cell takes nothing.
    int SetzeDatenZelle(UxString text, int tabelle, int spalte, std::initializer_list<double*> zahlen,
                        int textSpalte = -1, UxString* textZiel = nullptr);
    // The planning host's two water-balance tables or the data table that `daten` sets up,
    // registered under `klasse` with the defaults kept, and the database fields of `erzeuge`.
    static void InitEigeneTabellen(CListenInfo*& info, CDBFeldListe*& db, const char* klasse, UINT typ, UINT gruppe,
                                   UINT plural, int listenTyp, void (*daten)(CListenInfo*, int),
                                   void (*erzeuge)(CDBFeldListe*));
    // The time step of the model in minutes (5 without a model).
    int Zeitschritt() const;
    int AnzahlSimJahre() const;

    // What a step reads and writes from the start of a cache line on: three lines, not five.
    alignas(64) double PSINULL;
    double PSIE;
    double VMULD;
    double VBEN;
    double fSkalierung;
    double fMuldFuellNeu;
    double fMuldFuell;
    double fVerdunstung;
    double fVerdFaktor;
    double fBenetzNeu;
    double fBenetz;
    double fSumRegenBrutto;
    double fSumRegenNetto;
    double fSumVMuld;
    double fSumVBen;
    double fSumVDauer;
    double fK;
    double fRegen;
    double fRegenNetto;
    // Read and written by every step beside the stores above: kept in their cache lines.
    double fVorlaufNetto;
    double fVorlaufBrutto;
    int BEREIGNIS;
    double fSumSicker;
    double fSumVerdunstung;
    double fAnfangsVolumen;
    double fEndVolumen;
    double fFehlerAbs;
    double fFehlerProz;
    double ProzQab;
    double ProzVerd;
    double ProzVers;
    int iWBMarke;
    UxString sNameIntern;
    UxString sNameKBZ;
    UxString sNameRS;
    UxString sNameVerdunstung;
    UxString sNameTemperatur;
    UxString sNameStoffRW;
    UxString sNameBoden;
    std::vector<double> cFrachtZu;
    std::vector<double> cFrachtAb;
    CRegenMD* pRegenMD;
    CVerdunstung* pVerdunstung;
    CBoden* pBoden;
    CTemperatur* pTemperatur;
    int bIntern;
    int bInternBenoetigt;
    int bErgebnisse;
    std::vector<double> cJahrBrutto;
    std::vector<double> cJahrNetto;

private:
    void Leeren();

    bool bStoffRWGelesen = false; // the CSV record read last carried the pollutant parameter name
};

// The exponential of the store model: the constant e raised to x.
double AbpExp(double x);

#pragma once
// Base of the structures that split their inflow between the outflow target and an overflow
// target: the combined-sewer overflow and the flow divider. The split flow of a step comes
// from the overflow curve at the inflow; the dry-weather (TW) and extraneous-water (FMD)
// parts of the inflow, the loads and the heat are divided in proportion. The structure keeps
// the overflow sums and an event balance of its overflow events.
#include "model/flow/Abfluss.h"
#include "model/results/RueBilanz.h"

#include <initializer_list>
#include <span>
#include <vector>

class CFeldInfo;
class CKennlinie;

inline constexpr int TYP_REGENUEBERLAUF = 8360;
inline constexpr int TYP_VERZWEIGUNG = 8370;

// No value in a database record or a run result.
inline constexpr double KEIN_WERT_DB = -99999.0;

class CRueVerzweigung : public CAbfluss, public CRueBilanzEigner {
    DECLARE_SERIAL(CRueVerzweigung)
    DECLARE_OBJEKT_STATICS()
public:
    CRueVerzweigung();
    explicit CRueVerzweigung(CTarveloObjekt* model);
    CRueVerzweigung(CTarveloObjekt* model, UxString name);
    CRueVerzweigung(CTarveloObjekt* model, CRueVerzweigung* quelle);
    ~CRueVerzweigung() override;

    using CAbfluss::operator=;
    virtual void operator=(CRueVerzweigung* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CAbfluss::Init3(); }
    void InitSimulation() override;
    void InitFrachtVirtuell(int n) override;
    void Neu() override;
    void Zuordnen() override;
    // The flow element's check, then the overflow curve (5011) and the overflow target (5014).
    int CheckData(int code) override;
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    virtual void BerechneQuebKennlinie() {}

    void InitFelder();
    void InitFracht(int n);
    void InitKennlinien();

    // ---- Step ----
    // The derived structures split their inflow (Aufteilen); the base itself passes nothing.
    void Abfluss() override {}
    void Fracht() override;
    void SimEnde() override;
    void Fehler() override;
    void LoescheErgebnisse() override;
    void LoescheErgebnisseLZS() override;
    void SetAusgabeUmfang(int n) override;

    void setQzuTW(const double& q) override { fQzuTW += q; }
    void setQzuFMD(const double& q) override { fQzuFMD += q; }
    void setZielQueb(CAbfluss* p) override { pZielQueb = p; }
    void setNameZielQueb(UxString name) override { sNameZielQueb = name; }
    UxString getNameZielQueb() const { return sNameZielQueb; }
    UxString getNameNachUeber() override { return sNameZielQueb; }
    int setNameNachUeber(UxString name) override
    {
        sNameZielQueb = name;
        return 0;
    }
    CAbfluss* getZielQueb() const { return pZielQueb; }
    bool HatNebenziel(Nebenziel art) const override { return art == Nebenziel::Ueberlauf; }
    UxString getNebenziel(Nebenziel art) const override
    {
        return art == Nebenziel::Ueberlauf ? sNameZielQueb : UxString();
    }
    void setNebenziel(Nebenziel art, const UxString& name) override
    {
        if (art == Nebenziel::Ueberlauf)
            sNameZielQueb = name;
    }
    void SetzeVorgaengerQueb() override;
    void setMaxQueb(double q)
    {
        if (q > fMaxQueb)
            fMaxQueb = q;
    }

    double getSumUeberlauf() override { return fSumQueb; }
    double getMaxUeberlauf() override { return fMaxQueb * 1000.0; }
    double getSumFUeberlauf(int i) override { return Wert(pSumFUeberlauf, i); }
    double getSumWUeberlauf() override { return fSumWUeberlauf; }
    double getSumTWVolumen() const { return fSumQzuTW; }
    double getSumFMDVolumen() const { return fSumQzuFMD; }
    double getSumQuebTW() const { return fSumQuebTW; }
    double getQuebAlt() const { return fQuebAlt; }
    double getKzTW() const { return fKzTW; }
    double getKzRW() const { return fKzRW; }
    double getMischverh() const { return fMischverh; }
    CRueBilanz* GetRueBilanz() const { return pRueBilanz; }
    CKennlinie* GetKennlinie() const { return pKLQueb; }
    UxString getNameKL() const { return sNameKLQueb; }

    // ---- Event balance ----
    UxString getBilanzName() override { return sName; }
    UxString getBilanzTypName() override { return sTypName; }
    double getBilanzQzu() override { return fQzu; }
    double getBilanzQab() override { return fQab; }
    double getBilanzQueb() override { return fQueb; }
    int getBilanzSortKrit() override { return iKriterium; }

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    // The titles of the values `SchreibeObjekt` writes; the derived headers frame them.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    // Name, both targets, two zeros, the place and the curve mode; no keyword, no line end.
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput&, double) override {}
    static void ErzeugeDBFelder(CDBFeldListe* liste);

    // ---- Tables ----
    int GetEinzelAnzeige(int) override { return 0; }
    UxString GetTabellenText(int tabelle, int spalte) override;
    // Name and 24 pollutant groups of inflow, outflow and overflow.
    static void SetTabellenFelderFracht(CListenInfo* info, int tabelle, int = 0);
    static void SetTabellenFeldNameFracht(CListenInfo* info, int tabelle, CTarveloObjekt* model, int konz);
    UxString GetTabellenTextFracht(int spalte, int konz);
    CRect GetInvalidateIconRect() override;
    void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik) override;
    void DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik) override;
    void DrawTrackerVerbindung(CDC* hdc) override;
    void VBDTabelle(CMoRecordset& rs) override;

    int iKLAuto;            // 1 the curve is computed, 0 the user's curve
    double fErgebnis;       // cleared with the results

protected:
    // The split of one step; `twUeberlauf` sums the dry-weather part of the overflow.
    void Aufteilen(bool twUeberlauf);
    // The structure's own part of the flow element's database record, from `n` on.
    int SchreibeDBFelderAbfluss(CDBFeldListe* liste, int n) { return CAbfluss::SchreibeDBFelder(liste, n); }
    // The flow element's reader takes a type word of the record; the keyword is the class's.
    int LeseDBFelderAbfluss(CDBFeldListe* liste, int n)
    {
        const UxString typ = sTypName;
        const int k = CAbfluss::LeseDBFelder(liste, n);
        sTypName = typ;
        return k;
    }
    // "e0": overflow volume over overflow and outflow volume in %; false when undefined.
    bool Entlastungsrate(double& e0) const;
    // The days of the simulation period; 0 when unknown.
    unsigned SimTage() const;
    void Listen(CTarveloObjekt* model);
    void ModellZiel();

    // The records of the derived structures. The header line: "REM_" keyword, the base's
    // titles (those of a and b given), the titles of the fields behind them, line end. A
    // record opens with keyword, name, both targets, the two values a and b, the place and
    // the curve mode; the reader answers false when that part broke off (reported).
    void SchreibeKopfZeile(UxCSVOutput& out, const char* a = "frei", const char* b = "frei",
                           std::initializer_list<const char*> weitere = {});
    void SchreibeTitel(UxCSVOutput& out, const char* a, const char* b);
    void SchreibeSatzAnfang(UxCSVOutput& out, double a, double b);
    bool LeseSatzAnfang(UxCSVInput& in, double& a, double& b);
    // An outside model's record read: the curve is computed unless the record names one
    // (`kurve`), and targets named by placeholders become the model's sink.
    void ZuzerUmsetzen(int kurve);

    // Database blocks shared by both structures, each from its marker field at `p`: the
    // areas ("Untertabelle_MWFLAECHE" to "Untertabelle_ABFLUSS"), the results
    // ("Untertabelle_MWERGEBNISSE" to "KzRW_F,1"; the writer fills the common head up to
    // "KlaerUeb") and the load balance ("Untertabelle_FBILANZ", type, name, six fields for
    // each of 24 pollutants).
    static void ErzeugeDBFelderFlaeche(CDBFeldListe* liste);
    static void ErzeugeDBFelderErgebnisse(CDBFeldListe* liste);
    static void ErzeugeDBFelderFBilanz(CDBFeldListe* liste);
    void SchreibeDBFelderFlaeche(CDBFeldListe* liste, int p);
    void LeseDBFelderFlaeche(CDBFeldListe* liste, int p);
    void SchreibeDBFelderErgebnisse(CDBFeldListe* liste, int p, int anzahlUeberlauf);
    // The load balance's values follow its marker only with `werte`.
    void SchreibeDBFelderFBilanz(CDBFeldListe* liste, int p, bool werte);
    void LeseDBFelderFBilanz(CDBFeldListe* liste, int p);

    // Display tables: table t with its fields; the area table (1), the load tables (4, 5)
    // and the event table (6) of both structures; the units and pollutant names of a shown
    // table, water-balance volumes in the columns 3 to `letzteWB` of table 3.
    static void SetzeTabelle(CListenInfo* info, int t, UINT id, int typ, const std::vector<CFeldInfo>& felder);
    static void FlaechenTabelle(CListenInfo* info);
    static void FrachtUndEreignisTabellen(CListenInfo* info);
    static void InitAnzeigeTabellen(CListenInfo* info, int tabelle, CTarveloObjekt* model, int letzteWB);
    // What a structure's tables have of their own: list names and type, database fields, the
    // columns behind those both show in the data table (0) and the results table (2), and
    // which of the overflow's columns its water-balance table (3) shows.
    struct Tabellenart {
        UINT typ;
        UINT gruppe;
        int listenTyp;
        const char* klasse;
        void (*erzeuge)(CDBFeldListe*);
        std::vector<CFeldInfo> stamm;
        std::vector<CFeldInfo> ergebnis;
        std::span<const int> bilanz;
    };
    // The class's list settings and its seven tables, all kept as the restore point, and its
    // database field list; nothing when the class has them already.
    static void RueTabellen(CListenInfo*& info, CDBFeldListe*& felder, const Tabellenart& art);
    // The cells both structures show alike: name, targets and curve mode of the data table,
    // the area table, the results table's name, areas and overflow count (and "not computed"
    // before a run), the water-balance table in the columns `bilanz`, the load and event
    // tables; false for the class's own.
    bool TabellenTextGemeinsam(int tabelle, int spalte, UxString& text, double flaeche, double flaecheRed,
                               std::span<const int> bilanz);
    UxString NichtBerechnet() const;
    // A cell of the water-balance table in the overflow's columns: name, both areas,
    // inflow, outflow, dry weather, rain, overflow, overflow rate, the three maxima and the
    // balance error absolute and relative. The divider shows some of them.
    UxString BilanzText(int spalte, double flaeche, double flaecheRed);

    UxString sNameZielQueb;
    UxString sNameKLQueb;
    CKennlinie* pKLQueb;
    double fQzuTW;
    double fQzuFMD;
    double fQueb;
    double fSumQzuTW;
    double fSumQzuFMD;
    double fQabTW;
    double fQabFMD;
    double fSumQuebTW;
    double fQuebAlt;
    double fKzTW;
    double fKzRW;
    double fMischverh;
    double fSumQueb;
    double fMaxQueb;
    std::vector<double> pFrachtUeb;
    std::vector<double> pSumFUeberlauf;
    double fSumWUeberlauf;
    double fWUeb;
    CRueBilanz* pRueBilanz;
    TVerweis<CAbfluss> pZielQueb;

private:
    void Konstruiere();
};

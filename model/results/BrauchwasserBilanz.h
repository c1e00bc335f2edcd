#pragma once
// The balance of a rainwater-use cistern: overflow events (the full store spills) and
// emptying events (the store is empty and drinking water tops the demand up), each kept in a
// ranked list of its own with return periods and frequencies.
//
// Per step the cistern sets level, stored volume, overflow and top-up, then calls
// Entleerung when its store is empty, else Ueberlauf (overflow above 0) or UeberlaufEnde,
// followed by EntleerungEnde. At the end of the run UeberlaufEnde, EntleerungEnde, Statistik.
#include "model/results/Bilanz.h"
#include "model/results/Ereignis.h"

class UxCSVOutput;

inline constexpr int EREIGNIS_IMAGE_ENTLEERUNG = 160;

// What the cistern balance reads of its cistern, all of the current step.
class CBrauchwasserBilanzEigner {
public:
    virtual ~CBrauchwasserBilanzEigner() = default;
    virtual double getZistWasserstand() = 0;  // m
    virtual double getZistVolumenNeu() = 0;   // m³
    virtual double getZistQzu() = 0;          // m³/s
    virtual double getZistQueb() = 0;         // m³/s
    virtual double getZistTWZugabe() = 0;     // m³ of the step
    virtual double getZistHDauer() = 0;       // m, permanent level
    // Running totals of the run so far, m³, and the capacity of the volume curve, m³.
    virtual double getZistSumZulauf() = 0;
    virtual double getZistSumUeberlauf() = 0;
    virtual double getZistSumEntnahme() = 0;
    virtual double getZistSumTWZugabe() = 0;
    virtual double getZistKapazitaet() = 0;
    virtual UxString getZistName() = 0;
    // The type word that heads the owner's report section.
    virtual UxString getZistTypName() { return UxString(2815u); }
};

// Coverage of the demand by rainwater and share of the inflow used, in %; false when the
// divisor is 0 (the cell then stays empty).
bool Deckungsgrad(double entnahme, double twZugabe, double& prozent);
bool RWAusnutzung(double zulauf, double ueberlauf, double& prozent);

// The cistern's records keep the model they were made with: entering or leaving a list
// changes nothing.
template <class Basis>
class TZisternenSatz : public Basis {
public:
    using Basis::Basis;
    void EinfuegeInListe(CTarveloObjekt*) override {}
    void LoescheAusListe() override {}
};

// The run's totals of the cistern that its yearly and optimisation records keep.
class CZisternenSummen : public TZisternenSatz<CEreignis> {
public:
    using TZisternenSatz::TZisternenSatz;
    // The four sums; what else the record keeps stays.
    void Clear() override { fSumZulauf = fSumTWZugabe = fSumEntnahme = fSumUeberlauf = 0.0; }
    // The totals of the run so far.
    void SummenVon(CBrauchwasserBilanzEigner& speicher);
    // Inflow, overflow, withdrawal, top-up, coverage and use of the inflow; empty for
    // another cell.
    UxString SummenSpalte(int i) const;

    double fSumZulauf = 0.0;
    double fSumTWZugabe = 0.0;
    double fSumEntnahme = 0.0;
    double fSumUeberlauf = 0.0;
};

// One simulated year of a cistern: cumulative totals until the end of the run, then the
// year's own values.
class CJahresAusgabe : public TEreignis<CJahresAusgabe, CZisternenSummen> {
    DECLARE_EREIGNIS(CJahresAusgabe)
    // The four sums; the reserves stay.
    void Clear() override { CZisternenSummen::Clear(); }
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;

    double fReserve1 = 0.0;
    double fReserve2 = 0.0;
};

// One run of an optimisation series: the capacity and the run's totals.
class COptimierung : public TEreignis<COptimierung, CZisternenSummen> {
    DECLARE_EREIGNIS(COptimierung)
    // The four sums; the capacity stays.
    void Clear() override { CZisternenSummen::Clear(); }
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;

    double fVolumen = 0.0;
};

class CUeberlaufEreignis : public TEreignis<CUeberlaufEreignis, TZisternenSatz<CWiederkehrEreignis>> {
    DECLARE_EREIGNIS(CUeberlaufEreignis)
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    // Ranked by the overflow peak.
    bool Kriterium(int, double& wert) const override
    {
        wert = fMaxQueb;
        return true;
    }

    void setMaxWasserstand(double v) { if (v > fMaxWasserstand) fMaxWasserstand = v; }
    void setMaxEinstauVolumen(double v) { if (v > fMaxEinstauVolumen) fMaxEinstauVolumen = v; }
    void setMaxEinstauQueb(double v) { if (v > fMaxEinstauQueb) fMaxEinstauQueb = v; }
    void setMaxQzu(double v) { if (v > fMaxQzu) fMaxQzu = v; }
    void setMaxQueb(double v) { if (v > fMaxQueb) fMaxQueb = v; }
    void setSumQzu(double v) { fSumQzu += v; }
    void setSumQueb(double v) { fSumQueb += v; }

    double fMaxQueb = 0.0;
    double fSumQueb = 0.0;
    double fMaxWasserstand = 0.0;
    double fMaxEinstauVolumen = 0.0;
    double fMaxEinstauQueb = 0.0;
    double fSumQzu = 0.0;
    double fMaxQzu = 0.0;
};

class CEntleerungEreignis : public TEreignis<CEntleerungEreignis, TZisternenSatz<CWiederkehrEreignis>> {
    DECLARE_EREIGNIS(CEntleerungEreignis)
    static constexpr double MIN_WASSERSTAND_LEER = 9999999.99;

    // The measures, the lowest level back above any level.
    void Clear() override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    // Ranked by duration only, recomputed from the dates.
    bool Kriterium(int, double& wert) const override;

    void setMinWasserstand(double v) { if (v < fMinWasserstand) fMinWasserstand = v; }
    void setMaxQzu(double v) { if (v > fMaxQzu) fMaxQzu = v; }
    void setSumTWZugabe(double v) { fSumTWZugabe += v; }
    void setSumQzu(double v) { fSumQzu += v; }

    double fMinWasserstand = MIN_WASSERSTAND_LEER;
    double fSumTWZugabe = 0.0;
    double fSumQzu = 0.0;
    double fMaxQzu = 0.0;
};

class CBrauchwasserBilanz : public CBilanz {
    DECLARE_SERIAL(CBrauchwasserBilanz)
public:
    CBrauchwasserBilanz();
    CBrauchwasserBilanz(CTarveloObjekt* model, CBrauchwasserBilanzEigner* speicher, int n);
    ~CBrauchwasserBilanz() override;
    CBrauchwasserBilanz(const CBrauchwasserBilanz&) = delete;
    CBrauchwasserBilanz& operator=(const CBrauchwasserBilanz&) = delete;
    using CBilanz::operator=;

    // The two event lists, the yearly and optimisation records, the counters.
    void Serialize(CArchive& ar) override;
    void Init1() override;
    void Init2() override { CBilanz::Init2(); }
    // By the cistern's table type: 6 overflow, 7 emptying, 8 yearly, 9 optimisation
    // records; another type selects table 0 and keeps the current list.
    unsigned int SetAktiveTabelle(unsigned int typ) override;
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }

    // The owner and model after a load or a copy.
    void setSpeicher(CBrauchwasserBilanzEigner* speicher) { pBrauchwasserSpeicher = speicher; }
    void setModell(CTarveloObjekt* model) { pTarveloObjekt = model; }
    CBrauchwasserBilanzEigner* getSpeicher() const { return pBrauchwasserSpeicher; }

    // ---- Per step ----
    void Ueberlauf();
    void UeberlaufEnde();
    void Entleerung();
    void EntleerungEnde();
    void AddUeberlaufEreignis();
    void AddEntleerungEreignis();
    // Numbers, return periods and icons of both lists.
    void Statistik();
    void LoescheErgebnisse();

    // ---- CSV export ----
    void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    // The kept emptying events, then the overflow events, one line each behind the
    // cistern's name and the event's index; a line of its own when a list is empty.
    void SchreibeObjekt(UxCSVOutput& out, int modus);

    // ---- Yearly and optimisation records ----
    void JahresAusgabe();
    void JahresAusgabeEnde();
    void AddJahresAusgabe();
    // The cumulative yearly records become values per year.
    void JAumrechnen();
    void OptimierungEnde();
    void AddOptimierung();
    void LoescheOptListe();
    CEreignisListe* GetJahresAusgabeListe() { return pJahresAusgabeListe; }
    CEreignisListe* GetOptimierungListe() { return pOptimierungListe; }
    CJahresAusgabe* GetAktJahresAusgabe() { return pAktJahresAusgabe; }

    // Both event kinds in one step, for hosts; the cistern itself does not use it.
    void Bilanziere();

    // ---- For hosts ----
    int getUeberlaufStatus() const { return iUeberlaufStatus; }
    void UeberlaufStatusSperren() { iUeberlaufStatus = 1; }
    void UeberlaufStatusFreigeben() { iUeberlaufStatus = 0; }
    int getEntleerungStatus() const { return iEntleerungStatus; }
    void EntleerungStatusSperren() { iEntleerungStatus = 1; }
    void EntleerungStatusFreigeben() { iEntleerungStatus = 0; }
    int getAnzahlUeberlauf() const { return iAnzahlUeberlauf; }
    void IncAnzahlUeberlauf() { ++iAnzahlUeberlauf; }
    int getAnzahlEntleerung() const { return iAnzahlEntleerung; }
    void IncAnzahlEntleerung() { ++iAnzahlEntleerung; }
    void AddUeberlauf() { iUeberlaufMinuten += Zeitschritt(); }
    void AddEntleerung() { iEntleerungMinuten += Zeitschritt(); }
    int getUeberlaufMinuten() const { return iUeberlaufMinuten; }
    int getEntleerungMinuten() const { return iEntleerungMinuten; }
    int getMaxAnzahlUeberlaufEreignisse() const { return iMaxAnzahlUeberlauf; }
    int getMaxAnzahlEntleerungEreignisse() const { return iMaxAnzahlEntleerung; }

    CEreignisListe* GetUeberlaufListe() { return pUeberlaufListe; }
    CEreignisListe* GetEntleerungListe() { return pEntleerungListe; }
    CUeberlaufEreignis* GetAktUeberlauf() { return pAktUeberlauf; }
    CEntleerungEreignis* GetAktEntleerung() { return pAktEntleerung; }

    // ---- Report and table text ----
    // The current list (the caller has made it the list of type typ, 6 to 9) as a report
    // section headed by the cistern, with the shown columns of table typ - 6; always 1.
    int SchreibeBericht(CRtfFile* datei, int typ);
    int SchreibeBerichtKopf(CRtfFile*) { return 1; }
    // The current list's shown columns, tab-separated, one line per record; the columns are
    // those of the list's own table, and a list that is none of the four gives an empty text.
    UxString GetTabellenEinzelText();

    // ---- Tables ----
    // Table 0 overflow events, 1 emptying events, 2 yearly, 3 optimisation records.
    static void InitTabellen();
    static void SetTabellenFelderUeberlauf(int t, CListenInfo* info);
    static void SetTabellenFelderEntleerung(int t, CListenInfo* info);
    static void SetTabellenFelderJahresAusgabe(int t, CListenInfo* info);
    static void SetTabellenFelderOptimierung(int t, CListenInfo* info);
    static CListenInfo* pListenInfo;

    static int bAusgabeKopf;

private:
    // Enters a copy of `e` into `liste` keeping at most n events.
    void Einreihen(CEreignisListe& liste, CEreignis& e, int n);
    // Opens `akt` at the current time unless `status` says it is open; true when it did.
    bool Oeffne(int& status, CEreignis& akt);
    // Closes an open `akt` at the current time with its duration; false when none was open.
    bool Schliesse(int& status, CEreignis& akt);
    // The emptying step's lowest level, top-up and inflow.
    void EntleerungSchritt();
    void NeueAktuelle();

    int iEntleerungStatus = 0;
    int iUeberlaufStatus = 0;
    CBrauchwasserBilanzEigner* pBrauchwasserSpeicher = nullptr;
    int iAnzahlEntleerung = 0;
    int iAnzahlUeberlauf = 0;
    int iEntleerungMinuten = 0;
    int iUeberlaufMinuten = 0;
    CEreignisListe* pUeberlaufListe = nullptr;
    CUeberlaufEreignis* pAktUeberlauf = nullptr;
    int iMaxAnzahlUeberlauf = 30;
    CEreignisListe* pEntleerungListe = nullptr;
    CEntleerungEreignis* pAktEntleerung = nullptr;
    int iMaxAnzahlEntleerung = 30;
    CEreignisListe* pJahresAusgabeListe = nullptr;
    CJahresAusgabe* pAktJahresAusgabe = nullptr;
    CEreignisListe* pOptimierungListe = nullptr;
    COptimierung* pAktOptimierung = nullptr;
};

// The cistern balance under its other name.
using CZisternenBilanz = CBrauchwasserBilanz;

#pragma once
// The sewer storage tank: a basin with a throttle, an overflow weir and the bookkeeping of
// the dry-weather and extraneous-water parts of its content. First-flush and through-flow
// tanks and the in-sewer storage derive from it and bring the step.
//
// A derived tank plugs in through
//  - its steps: Abfluss calls SpeicherSchritt, Fracht calls SpeicherFracht (main or side line);
//  - a third outlet: KlaerKennlinie, KlaerZiel and the clarified-overflow hooks;
//  - its records around the tank's part: SchreibeObjekt, LeseObjekt, the database fields.
#include "model/infiltration/Becken.h"

#include <functional>
#include <vector>

class CStoffG;
class CListenInfo;

inline constexpr int TYP_FBH = 8300;
inline constexpr int TYP_FBN = 8310;
inline constexpr int TYP_SKOE = 8320;
inline constexpr int TYP_DBH = 8330;
inline constexpr int TYP_DBN = 8340;
inline constexpr int TYP_SKUE = 8350;

// The marker of a result that has no value (a quotient without divisor, a mixing ratio
// that is not positive).
inline constexpr double KEIN_WERT = -99999.0;

class CSpeicher : public CBecken {
    DECLARE_SERIAL(CSpeicher)
    DECLARE_OBJEKT_STATICS()
public:
    CSpeicher();
    explicit CSpeicher(CTarveloObjekt* model);
    CSpeicher(CTarveloObjekt* model, UxString name);
    CSpeicher(CTarveloObjekt* model, CSpeicher* quelle);
    ~CSpeicher() override;

    // ---- Life cycle ----
    using CBecken::operator=;
    CBecken& operator=(CBecken* quelle) override;
    virtual CSpeicher& operator=(CSpeicher* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CBecken::Init3(); }
    void Neu() override { CBecken::Neu(); }
    // The basin's checks raise what they find; a tank that passes them is valid.
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;

    // ---- Throttle, weir and curves ----
    void BerechneVolumenEtc() override;
    void BerechneMaxDrossel();
    void BerechneVolumenKennlinie() override;
    void BerechneQabKennlinie() override;
    void BerechneQuebKennlinie() override;
    double BerechneMaxUeberlauf() override;
    // Poleni weir flow (m³/s) at the head h over a crest of length b.
    virtual double BerechneWehrUeberlauf(double h, double mu, double b);
    double getVolumenMax();
    double getQabDrosselMax();
    void Vordimensionierung() override {}
    bool HatRegenBemessung() const override { return false; }

    // ---- Helpers of the step when the tank runs empty ----
    double fktAktWertZfkt();
    double fktQsumSonder();
    double fktQabDrosselSonder();
    double fktQabBeckenSonder();

    // ---- Step ----
    void setQzuTW(const double& q) override { fQzuTW += q; }
    void setQzuFMD(const double& q) override { fQzuFMD += q; }
    void Abfluss() override {}
    void Fracht() override {}
    void SimEnde() override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    // The basin's column captions; the tank's own fields have none.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    // The basin's columns and the eight tank fields; the derived class ends the line.
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // The pollutant count of per-pollutant records from files; false outside 0 … 24.
    static bool StoffAnzahlGueltig(int n);

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 9 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;

    // ---- Values the tables and tests read ----
    double getAnteilTW() const { return fAnteilTW; }
    double getVolTWZu() const { return fVolTWZu; }
    double getVolTWUeb() const { return fVolTWUeb; }
    double getVolFMDZu() const { return fVolFMDZu; }
    double getE0() const { return fE0; }
    double getMischVerh() const { return fMischVerh; }
    double getKonzCSBTW() const { return fKonzCSBTW; }
    double getKonzCSBRW() const { return fKonzCSBRW; }
    double getQLeer() const { return fQLeer; }
    double getVolumenAlt() const { return fVolumenAlt; }
    void setVolumenAlt(double v) { fVolumenAlt = fVolumen = v; }
    void setAnteilTW(double w) { fAnteilTW = w; }
    double getMaxUeberlaufBem() const { return fMaxQuebBem; }
    double getSumTWBasis() const { return fSumTW; }
    double getSumRWBasis() const { return fSumRW; }
    double getSumFMDBasis() const { return fSumFMD; }

    // Throttle and weir settings.
    double fUebLaenge;      // m, "Ueb Laenge"
    double fUebBeiwert;     // "Ueb bwert"
    double fSpende;         // m³/(s·ha) of Au, "Spende"
    double fKonst;          // m³/s, "Konst"
    double fNennwert;       // mm, "Nennwert"
    double fDrosselBeiwert; // "Drosslbeiwert"
    double fArchivWert;     // carried by the archive only
    double fXQs;            // x of x·Qs,x + Qf,24
    int iDrosTyp;           // "DROSTYP": 0 specific, 1 constant, 2 orifice, 3 x·Qs+Qf

    // Values of an outside pollution-load model's record, kept and never used.
    int iZuzerWert = 0;
    UxString sZuzerText1;
    double fZuzerWerte[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    UxString sZuzerText2;

protected:
    // The in-sewer storage forms, a pipe of diameter dn [mm] and slope [per mille]
    // (Stauraumkanal.cpp): the volume curve from the pipe; depth and volumes from it; the
    // pipe's archive fields; the header line, the keyword alone; the curves named after the
    // element, as an older outside record leaves them.
    void RohrVolumenKennlinie(double dn, double gefaelle);
    void RohrVolumen(double dn, double gefaelle);
    static void SerializeRohr(CArchive& ar, double& gefaelle, UxString& text, double& dn);
    void SchreibeRohrKopf(UxCSVOutput& out);
    void RohrKurvenNamen();

    // The header flag that SetAusgabeKopf arms and the writer tests and clears: the
    // concrete class's own.
    virtual int& KopfFlag() { return bAusgabeKopf; }
    // "REM_" + keyword, the tank's captions, those `eigene` writes, line end; clears the
    // class's flag.
    void SchreibeKopfZeile(UxCSVOutput& out, const std::function<void()>& eigene = {});
    // A tank base's CSV record: the header line when due, keyword, the storage record, then
    // the base's own fields, `eigene`, and the line end.
    void SchreibeTankSatz(UxCSVOutput& out, const std::function<void()>& eigene);

    // Reads a tank record of the outside pollution-load model and converts it. The
    // through-flow tank passes room for its clarified weir: length, coefficient, a kept
    // value, the crest copy and the automatic-curve flag, and the kept integer.
    void LeseZuzerSatz(UxCSVInput& in, double version, bool klaer, double* klaerWerte, int* klaerFlag);
    void ZuzerUmsetzen(bool durchlauf);

    // The storage routing of one step with the throttle, the overflow and, when given, the
    // clarified overflow `kKlaer` to `zKlaer`. The through-flow tank passes its step value
    // and minute counter.
    struct SKlaer {
        CKennlinie* kurve = nullptr;
        CAbfluss* ziel = nullptr;
        double* q = nullptr;
        int* minuten = nullptr;
        double* volumen = nullptr;
    };
    void SpeicherSchritt(const SKlaer* klaer);
    // The load and heat step. `neben`: side line (inflow up to the throttle passes the tank).
    struct SKlaerFracht {
        double q = 0.0;
        std::vector<double>* fracht = nullptr;
        std::vector<double>* summe = nullptr;
        double* waerme = nullptr;
        double* waermeSumme = nullptr;
        CAbfluss* ziel = nullptr;
    };
    void SpeicherFracht(bool neben, SKlaerFracht* klaer);
    // Settled fraction of pollutant i at surface loading qA (m/h) and retention time tr (h):
    // 0 without a set, curve, or for a curve kind other than 0 (loading) or 1 (retention).
    double AbgesetzterAnteil(int i, double qA, double tr, bool mitFlaeche);
    // The step values of the settling computation; the first-flush and through-flow tanks
    // keep them where they want.
    virtual void SetzeAbsetzWerte(double qA, double tr) { fOberflBeschickung = qA; fDurchflusszeit = tr; }
    // Through-flow tanks add their clarified overflow to the overflow statistics.
    virtual double KlaerVolumen() const { return 0.0; }
    virtual double KlaerFrachtSumme(int) const { return 0.0; }
    virtual double KlaerUebHoeheExport() const { return KEIN_WERT; }
    virtual double KlaerDauerExport() const { return KEIN_WERT; }
    double SimTage() const;
    // A cell of the overflow statistics table of the first-flush and through-flow tanks.
    UxString UeberlaufText(int c);
    static UxString Zahl(double wert, const char* format = "%7.2lf");

    // Working values of the load step: throttle outflow from storage, inflow surplus over
    // the throttle, inflow into storage, overflow drawn from storage (never positive).
    double fQabSpeicher;
    double fZuUeberschuss;
    double fZuSpeicher;
    double fUebSpeicher;
    double fAnteilKlaer;
    double fAnteilTW;
    double fVolTWZu;
    double fVolTWUeb;
    double fE0;
    double fQzuTW;
    double fVolFMDZu;
    double fQzuFMD;
    double fKonzCSBTW;
    double fKonzCSBRW;
    double fMischVerh;
    double fKlaerUebExport;
    CStoffG* pStoffG;
    // Settling values of the last step with settling.
    double fOberflBeschickung = 0.0;
    double fDurchflusszeit = 0.0;

private:
    void KonstruiereModell(CTarveloObjekt* model);
};

// Shared by the tank classes' tables: a yes/no cell.
namespace speicher {
UxString JaNein(int wert);
}

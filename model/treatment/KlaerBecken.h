#pragma once
// Base of every element of a wastewater treatment plant: one completely mixed basin of fixed
// volume. Of the water reaching it in a step a withdrawal (surplus sludge) leaves the network,
// a return flow goes back to another treatment basin and the rest flows on. Per pollutant it
// keeps the concentrations and loads of inflow, content, outflow, return flow and withdrawal,
// and with the ASM1 model the same as state vectors (created whenever the model type is 1 or
// the model's treatment flag is set, so the treatment paths always find them).
#include "model/flow/Abfluss.h"
#include "model/objects/ObjektLinks.h"
#include "model/treatment/ZustandASM1.h"

#include <array>
#include <memory>
#include <vector>

class CKennlinie;
class UxCSVOutput;
class UxCSVDatei;

inline constexpr int TYP_KLAERBECKEN = 8400;

class CKlaerBecken : public CAbfluss {
    DECLARE_SERIAL(CKlaerBecken)
    DECLARE_OBJEKT_STATICS()
public:
    CKlaerBecken();
    explicit CKlaerBecken(CTarveloObjekt* model);
    CKlaerBecken(CTarveloObjekt* model, UxString name);
    CKlaerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CKlaerBecken(CTarveloObjekt* model, CKlaerBecken* quelle);
    ~CKlaerBecken() override;

    using CAbfluss::operator=;
    virtual CKlaerBecken& operator=(CKlaerBecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CAbfluss::Init3(); }
    void InitSimulation() override;
    void Zuordnen() override;
    void BerechneVolumenEtc() override {}
    void LoescheErgebnisse() override { LoescheErgebnisseLZS(); }
    void LoescheErgebnisseLZS() override;
    void SimEnde() override;
    // Inflow minus outflow, return flow and withdrawal: what the basin really lost.
    void Fehler() override;
    void Neu() override;
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;
    // Names the return curve after the basin, as a new basin's is: for a basin named by its
    // owner rather than renamed.
    void BenenneKurveNachName();
    int isKlaerBecken() override { return 1; }

    // ---- Step ----
    void Abfluss() override;
    void Fracht() override;
    void FrachtInit() override;
    virtual void FrachtStandard();
    using CAbfluss::setFracht;
    // Loads from an upstream treatment basin, with its ASM1 state (may be null).
    virtual void setFracht(double* frachten, double waerme, CZustandBasis* zustand);
    virtual void BerechneCSBN();
    // The PI controller: lower and upper bound, integral gain per day, proportional gain,
    // set point in that order; the integral is the caller's.
    double Regel(CRegelungsParameter& p, double& integral, double x);

    // ---- Return flow and targets ----
    virtual double getQzuRuecklauf() { return fQzuRuecklauf; }
    void setQzuRuecklauf(const double& q) { fQzuRuecklauf += q; }
    virtual void setZielQrueck(CKlaerBecken* p) { pZielQrueck = p; }
    virtual void setNameZielQrueck(UxString name) { cNameZielQrueck = name; }
    UxString getNameZielQrueck() const { return cNameZielQrueck; }
    CKlaerBecken* getZielQrueck() const { return pZielQrueck; }
    void setMaxQrueck(double q)
    {
        if (q > fMaxQrueck)
            fMaxQrueck = q;
    }
    double getSumQrueck() const { return fSumQrueck; }
    double getSumQabzug() const { return fSumQabzug; }
    double getSumUeberlauf() override { return fSumQrueck; }
    double getMaxUeberlauf() override { return fMaxQrueck * 1000.0; }
    UxString getNameNachUeber() override { return cNameZielQrueck; }
    double getQrueck() const { return fQrueck; }
    double getQabzug() const { return fQabzug; }
    double getQzuOhneRuecklauf() const { return fQzuOhneRuecklauf; }
    // The basin's COD concentration of the step [kg/m³]; 0 without a COD slot.
    double getKonzCSB() const;
    double getSumFrachtRueck(int i) const { return Wert(pSumFrachtRueck, i); }
    double getSumFrachtAbzug(int i) const { return Wert(pSumFrachtAbzug, i); }
    double getKonzBecken(int i) const { return Wert(pKonzBecken, i); }
    double getKonzAb(int i) const { return Wert(pKonzAb, i); }

    // ---- Arrays, states, curve ----
    void InitFracht(int n);
    void InitFrachtVirtuell(int n) override;
    void InitFelder();
    virtual void InitKennlinien();
    void KennlinienAufbauen() override;
    virtual void BerechneQrueckKennlinie();
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    CKennlinie* GetKLRueck() const { return pKLRueck; }

    // ---- Output (KlaerBeckenDatei.cpp) ----
    void SetAusgabe(int an) override { bAusgabe = an; }
    void SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int bMittel, int iSchritte) override;
    void setGanglinienAusgabe(CKlaerBecken* quelle);
    void SchreibeKopf() override;
    virtual void SchreibeGanglinie();
    void Schliessen() override;
    void SchreibeBilanz(UxCSVOutput&) override {}

    // ---- Records and tables (KlaerBeckenDatei.cpp) ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void SchreibeTest(UxCSVOutput& out) override;
    void SchreibeTest1(UxCSVOutput& out) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    static void InitTabellen();
    int GetTabellenTyp(int t) override;
    int GetEinzelAnzeige(int) override { return 0; }
    void InitAnzeige(int t, CTarveloObjekt* model) override;
    UxString GetTabellenText(int t, int spalte) override;
    static void SetTabellenFelderFracht(CListenInfo* info, int tabelle, int);
    static void SetTabellenFeldNameFracht(CListenInfo* info, int tabelle, CTarveloObjekt* model, int bKonz);
    UxString GetTabellenTextFracht(int spalte, int bKonz);
    static void SetTabellenFelderFrachtASM(CListenInfo* info, int tabelle);
    static void SetTabellenFeldNameFrachtASM(CListenInfo* info, int tabelle, int bKonz, int proJahr);
    UxString GetTabellenTextFrachtASM(int spalte);
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    // ---- Data ----
    int bKlaerModul = 0;
    int iIndexCSB = -1, iIndexN = -1, iIndexP = -1;
    double fVolumen = 0.0;
    int iRuecklaufTyp = 0;
    double fRuecklaufFaktor = 0.0;
    double fQrueckKonst = 0.0;
    double fQabzugMax = 0.0;
    double fQrueck = 0.0;
    double fQabzug = 0.0;
    double fQzuAlt = 0.0, fQabAlt = 0.0, fQrueckAlt = 0.0, fQabzugAlt = 0.0;
    double fQzuRuecklauf = 0.0;
    double fQzuOhneRuecklauf = 0.0;
    double fSumQrueck = 0.0;
    double fMaxQrueck = 0.0;
    double fSumQabzug = 0.0;
    std::vector<double> pFrachtRueck, pSumFrachtRueck, pFrachtAbzug, pSumFrachtAbzug;
    // Basin content c (the base's pKonz is the inflow concentration), previous step, outflow,
    // return flow, withdrawal.
    std::vector<double> pKonzBecken, pKonzAlt, pKonzAb, pKonzRueck, pKonzAbzug;
    double fTempKB = 0.0, fTempAlt = 0.0, fTempAb = 0.0, fTempRueck = 0.0, fTempAbzug = 0.0;
    double fWaermeRueck = 0.0, fSumWaermeRueck = 0.0, fWaermeAbzug = 0.0, fSumWaermeAbzug = 0.0;
    UxString cNameZielQrueck;
    TVerweis<CKlaerBecken> pZielQrueck;
    UxString cNameZielQabzug;
    TVerweis<CKlaerBecken> pZielQabzug;
    CKennlinie* pKLRueck = nullptr;
    UxString cNameKLRueck;
    int bKLRueckAuto = 1;

    // The ASM1 states; null when the model has none.
    enum EZustand {
        ZU, BECKEN, ALT, AB, RUECK, ABZUG, FRACHT_ZU, FRACHT_AB, FRACHT_RUECK, FRACHT_ABZUG,
        SUM_ZU, SUM_AB, SUM_RUECK, SUM_ABZUG, AUSGABE, ANZAHL_ZUSTAENDE
    };
    CZustandASM1* Zustand(int i) const { return pZustaende[static_cast<size_t>(i)].get(); }
    CZustandASM1* pZustandZu() const { return Zustand(ZU); }
    CZustandASM1* pZustand() const { return Zustand(BECKEN); }
    CZustandASM1* pZustandAlt() const { return Zustand(ALT); }
    CZustandASM1* pZustandAb() const { return Zustand(AB); }
    CZustandASM1* pZustandRueck() const { return Zustand(RUECK); }
    CZustandASM1* pZustandAbzug() const { return Zustand(ABZUG); }
    CZustandASM1* pZustandFrachtZu() const { return Zustand(FRACHT_ZU); }
    CZustandASM1* pZustandFrachtAb() const { return Zustand(FRACHT_AB); }
    CZustandASM1* pZustandFrachtRueck() const { return Zustand(FRACHT_RUECK); }
    CZustandASM1* pZustandFrachtAbzug() const { return Zustand(FRACHT_ABZUG); }
    CZustandASM1* pZustandSumZu() const { return Zustand(SUM_ZU); }
    CZustandASM1* pZustandSumAb() const { return Zustand(SUM_AB); }
    CZustandASM1* pZustandSumRueck() const { return Zustand(SUM_RUECK); }
    CZustandASM1* pZustandSumAbzug() const { return Zustand(SUM_ABZUG); }
    bool HatZustaende() const { return pZustaende[BECKEN] != nullptr; }

    int iAusgabeKonz = 1;
    int iAusgabeSchritte = 1;
    int bAusgabeMittel = 0;
    int iAusgabeZaehler = 0;

protected:
    int Dt() const { return Zeitschritt(); }
    // A result cell while the basin has no results: the model's "not computed" text.
    UxString NichtBerechnet() const;
    // A cell of the name table: name, target and, with `mitLage`, position x and y; the
    // columns beyond hold text 1161.
    UxString NamensZelle(int spalte, bool mitLage) const;
    // A cell of the balance table: name, with `mitFlaechen` area and reduced area [m²], then
    // `werte` of inflow and outflow sum, largest inflow and outflow, absolute and relative error.
    UxString BilanzZelle(int spalte, bool mitFlaechen, int werte = 6);
    // The content a cleared basin starts from, SI to SALK, also as the last step's; the
    // temperature at 20 °C. Nothing without a content.
    void StartZustand(const double (&werte)[CZustandASM1::ANZAHL - 1]);
    int AnzahlStoffe() const;
    // Whether the model's treatment flag hands COD and N to the ASM1 states.
    static bool MitKlaer();
    // The completely mixed step of the slots the ASM1 states do not carry, with S given.
    void Mische(double S);
    void MischeTemperatur(double S, bool pruefeS);
    // The withdrawal of the step; the secondary clarifier has a controller.
    virtual void BerechneAbzug();
    // The hydrograph's values of one output kind.
    const std::vector<double>* AusgabeKonz(int art) const;
    double AusgabeTemp(int art) const;
    CZustandASM1* AusgabeZustand(int art) const;
    // Hands the step's outflow to the target: a treatment basin takes the state as well.
    void FrachtAnZiel(double* frachten, double waerme, CZustandBasis* zustand);
    // last := z · q.
    static void Last(CZustandASM1* last, CZustandASM1* z, double q);
    // konz := last / q; cleared without flow.
    static void Konzentration(CZustandASM1* konz, CZustandASM1* last, double q);
    // The ASM1 content completely mixed over S from the previous content and the inflow; it
    // becomes the previous content, and the outflow's load is the content times the outflow.
    void MischeZustand(double S);
    // The step's state loads into the sums, COD and N from the states, and the outflow,
    // return flow and withdrawal handed on with their states.
    void GibZustaendeWeiter();
    // An archived curve object read into `kurve` (the one held before goes).
    static void LeseKurve(CArchive& ar, CKennlinie*& kurve);
    // The 8 output fields of the CSV record, and their captions.
    void SchreibeFelder(UxCSVOutput& out);
    static void SchreibeFelderKopf(UxCSVOutput& out);
    void LeseFelder(UxCSVInput& in);

    // State i := z (owned), the one before goes.
    void SetzeZustand(int i, CZustandASM1* z);
    // A controller's parameters read from an archive into `regel`.
    void LeseRegelung(CArchive& ar, CRegelungsParameter& regel);

    std::array<std::unique_ptr<CZustandASM1>, ANZAHL_ZUSTAENDE> pZustaende;
    std::unique_ptr<UxCSVDatei> pAusgabeKB;
    std::array<double, 4> fAusQ{};
    std::array<double, 24> fAusKonz{};
    double fAusTemp = 0.0;

private:
    void Listen(CTarveloObjekt* model);
    void KonstruiereModell(CTarveloObjekt* model);
};

// What every treatment basin kind on TElementForm declares: runtime class, statics and icon,
// the constructor set, the copy from its own kind, its values, run and load step, its
// records, tables and shapefile record.
#define DECLARE_KLAERBECKEN_ART(klasse, icon)                          \
    DECLARE_SERIAL(klasse)                                             \
    DECLARE_OBJEKT_STATICS()                                           \
    UINT GetIcon() override { return icon; }                           \
    DECLARE_ELEMENT_KONSTRUKTOREN(klasse)                              \
    using CKlaerBecken::operator=;                                     \
    virtual klasse& operator=(klasse* quelle);                         \
    void Init1() override;                                             \
    void InitSimulation() override;                                    \
    void LoescheErgebnisseLZS() override;                              \
    void LoescheErgebnisse() override { LoescheErgebnisseLZS(); }      \
    int CheckData(int code) override;                                  \
    void Fracht() override;                                            \
    void Serialize(CArchive& ar) override;                             \
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;     \
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;         \
    void LeseObjekt(UxCSVInput& in, double version) override;          \
    static void InitTabellen();                                        \
    int GetTabellenTyp(int t) override;                                \
    void InitAnzeige(int t, CTarveloObjekt* model) override;           \
    UxString GetTabellenText(int t, int spalte) override;              \
    int SchreibeShapeKopf(CMoTableDesc& desc) override;                \
    int SchreibeShape(CMoRecordset& rs, int neu) override;

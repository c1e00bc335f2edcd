#pragma once
// The rainwater-use cistern: a closed tank that collects the runoff of its connected areas,
// supplies a household and garden demand (its withdrawal record) from its store, tops the
// demand up with drinking water when it runs dry and spills through its overflow when full.
//
// The rainwater yield has one definition for sizing and for the derived values:
//   yearly precipitation [mm/a] x 0.001 x fPsiM x connected area (not reduced) [ha] x 10000.
// fPsiM is the runoff coefficient of the areas, so it applies to the plain area only.
#include "model/infiltration/Becken.h"
#include "model/results/BrauchwasserBilanz.h"

#include "base/UxFilename.h"

#include <cstdio>

class CEntnahme;
class UxFortranInput;
class CGanglinie;

inline constexpr int TYP_BRAUCHWASSERSPEICHER = 8510;
inline constexpr int ZISTERNE_KUBISCH = 1;

// A withdrawal of the water balance above the yearly demand: the note and the tables' mark.
inline constexpr UINT IDS_ENTNAHME_UEBER_BEDARF = 8651;
inline constexpr UINT IDS_ENTNAHME_KURZ = 8652;

class CBrauchwasserSpeicher : public CBecken, public CBrauchwasserBilanzEigner {
    DECLARE_SERIAL(CBrauchwasserSpeicher)
    DECLARE_OBJEKT_STATICS()
public:
    CBrauchwasserSpeicher();
    CBrauchwasserSpeicher(CTarveloObjekt* model, UxString name);
    CBrauchwasserSpeicher(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CBrauchwasserSpeicher(CTarveloObjekt* model, UxFortranInput& in);
    CBrauchwasserSpeicher(CTarveloObjekt* model, CBrauchwasserSpeicher* quelle);
    ~CBrauchwasserSpeicher() override;
    CBrauchwasserSpeicher(const CBrauchwasserSpeicher&) = delete;

    // ---- Life cycle ----
    using CBecken::operator=;
    virtual CBrauchwasserSpeicher& operator=(CBrauchwasserSpeicher* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CBecken::Init3(); }
    void InitFelder();
    void Zuordnen() override;
    // In host 6 the cistern overflows where it drains; elsewhere it drains to the outlet and
    // overflows where its page says.
    bool HatNebenziel(Nebenziel art) const override;
    using CBecken::Zuordnen;
    void Neu() override;
    int CheckData(int code) override;
    void LoescheErgebnisse() override;
    void LoescheErgebnisseVorDim() override;
    void LoescheErgebnisseLZS() override;

    // ---- Geometry, design, curves ----
    void BerechneVolumenEtc() override;
    void Vordimensionierung() override;
    bool HatBemessung() const override { return true; }
    // A round tank has a diameter instead of length and width: its depth is adapted.
    int AngepassteAbmessung(int iWert) const override { return iForm == ZISTERNE_KUBISCH ? iWert : 2; }
    // The yield and the demand, which its design reads instead of a rain.
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    using CBecken::WertAnpassen;
    double WertAnpassen(int which) override;
    bool SeitenBereich(const CBecken* teil, int i, SBereich& b) const override;
    virtual double WertAnpassen2(int which);
    // A round tank has a diameter, no length or width.
    SGroesse GetGroesse() override;
    // Its design goes by yield and demand.
    bool HatRegenBemessung() const override { return false; }
    void BerechneVolumenKennlinie() override;
    void BerechneQabKennlinie() override;
    void BerechneQuebKennlinie() override;
    double BerechneMaxUeberlauf() override;
    void BerechneMassen() override {}
    void AddVol();
    double getVolumen() override { return fAusbauVolumen; }
    // The rainwater yield [m³/a] of the connected areas.
    double Ertrag();
    // A yield below half the demand: the message the design shows.
    std::vector<UxString> BemessungsFehler() override;
    // Yield, demand, and the cistern's own yearly rain and runoff coefficient they come
    // from (not the site's): the design table's note shows them.
    UxString BemessungsGrundlage() override;

    // ---- Water balance ----
    // The balance withdraws its infiltration share of what reaches the cistern, not its
    // demand: where that is above the yearly demand the figure is said to be the shares'.
    // `zufluss` is the cistern's yearly inflow of the balance (m³/a).
    bool EntnahmeUeberBedarf(double zufluss) const;
    // The full note, or empty; and the short one behind the withdrawal in the tables (the
    // demand in the table's unit: m³/a, mm over `flaeche` m², or % of the inflow).
    UxString EntnahmeHinweis(double zufluss) const;
    UxString EntnahmeKurz(double zufluss, int tabelle, double flaeche) const;

    // ---- Step ----
    double BerechneEntnahme();
    void InitSimulation() override;
    void Abfluss() override;
    void SimEnde() override;
    // The cost comparison: mode 1 fills the caller's two series (at least fInvZeit values
    // each; shorter ones are refused), mode 0 works on series of its own.
    void Rechnung(int modus, double** reihen, int laenge = -1);

    // ---- Getters ----
    double getSumAblauf() override { return 0.0; }
    double getMaxAblauf() override { return 0.0; }
    UxString getNameNachAblauf() override { return UxString(); }
    // Nor does it take one: the map layer carries the empty name given above, and reading it
    // back must not clear the cistern's target.
    int setNameNachAblauf(UxString) override { return 0; }
    double getSumEntnahme() override { return fSumEntnahme; }
    void SetzeVorgaenger() override {}
    CEntnahme* GetEntnahme() const { return pEntnahme; }
    CBrauchwasserBilanz* GetBilanz() const { return pBilanz; }
    void setGang(CGanglinie* g) { pGang = g; }
    UxString getNameGang() const { return strNameGang; }
    void hasGang(int an);
    void setWasserstand(double h) { fWasserstand = h; }
    double getTWZugabe() const { return fTWZugabe; }
    double getSumTWZugabe() const { return fSumTWZugabe; }

    // ---- Cistern balance owner ----
    double getZistWasserstand() override { return fWasserstand; }
    double getZistVolumenNeu() override { return fVolumen; }
    double getZistQzu() override { return fQzu; }
    double getZistQueb() override { return fQueb; }
    double getZistTWZugabe() override { return fTWZugabe; }
    double getZistHDauer() override { return fHDauer; }
    double getZistSumZulauf() override { return fSumZulauf; }
    double getZistSumUeberlauf() override { return fSumUeberlauf; }
    double getZistSumEntnahme() override { return fSumEntnahme; }
    double getZistSumTWZugabe() override { return fSumTWZugabe; }
    double getZistKapazitaet() override;
    UxString getZistName() override { return sName; }
    UxString getZistTypName() override { return sTypName; }

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    // One line: name, volume and daily demand; a zero demand leaves no withdrawal record.
    int LeseFortranObjekt(UxFortranInput& in);
    // Host 6 keeps the flow element's record only; the others carry the cistern, its
    // costs and its basin.
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    // The cistern's events are its emptying and overflow events of its own balance.
    SEreignisse DBEreignisse() const override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // Map layer: one text field "Name".
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    // ---- Tables, result lists, drawing ----
    // The main program shows the yearly water balance in m³, mm and %; the other hosts name
    // their tables, and the simulation hosts add the balance's result lists and the loads.
    static void InitTabellen();
    static void SetTabellenFelderWBM3(CListenInfo* info, int t);
    static void SetTabellenFelderWBMM(CListenInfo* info, int t);
    static void SetTabellenFelderWBPROZ(CListenInfo* info, int t);
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    // Types 6 to 9 are the balance's overflow, emptying, yearly and optimisation lists.
    int GetEinzelAnzeige(int typ) override;
    // Makes the list of that type the balance's current one and returns it.
    CEreignisListe* GetAktiveEinzelListe(int typ) override;
    // The balance's report section of the result list of that type.
    int SchreibeBilanzBericht(CRtfFile* datei, int typ);
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    UINT GetIcon() override { return 9339; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;
    // Only the link to the overflow target is drawn; the outflow goes to the outlet.
    void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik) override;
    void DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik) override;
    void DrawTrackerVerbindung(CDC* hdc) override;

    void RWBedarf() {}
    void StdAusgJSum() {}

    double fHDauer;
    double fSumEntnahme;
    double fTWZugabe;
    double fSumTWZugabe;
    UxString strNameEntnahme;
    CEntnahme* pEntnahme;
    CBrauchwasserBilanz* pBilanz;
    double fNJahr;
    double fPsiM;
    double fErtrag;
    std::unique_ptr<UxCSVDatei> pTraceDatei;
    int iTraceIntervall;
    int iTraceZaehler;
    int bJahresAusgabe;
    UxFilename dateiTrace;
    int bTrace;
    int bGang;
    UxString strNameGang;
    CGanglinie* pGang;
    double fGangFaktor;
    int bOptimierung;
    double fOptParVol;
    double fOptParTWE;
    double fFuellgrad;
    int iOptZaehler;
    double fVolumen2;
    double fOptLauf;
    double fInvZist;
    double fInvTech;
    double fBKostenZ;
    double fBKostenT;
    double fNDZist;
    double fNDTech;
    double fTWPreis;
    double fTWPst;
    double fZins;
    double fAmZeit;
    double fInvZeit;
    double fPKBZist;
    double fPKBTW;
    double fTWEinsp;
    double fWbrauch;
    int iReserve;

private:
    void Felder();
    void KonstruiereModell(CTarveloObjekt* model);
    // The outflow target becomes the model's outlet, when it has one.
    void ZielNirvana();
    // The dimension that holds volume v.
    double Dimension(double v, int which) const;
    // "Zisterne Z: Der RW-Ertrag ist zu gering!"
    UxString ErtragZuGering() const;
    double SimDauerJahre() const;
    void SchreibeTrace();
    void SchliesseTrace();
    // The load block of the pollutant hosts and the output settings behind the basin's
    // fields, from position k; the next free position.
    int SchreibeLastenUndAusgabe(CDBFeldListe* liste, int k);
    int LeseLastenUndAusgabe(CDBFeldListe* liste, int k);
};

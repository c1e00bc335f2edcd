#pragma once
// Base of every element that carries water along a reach (pipes, collectors, streams): a
// flow element with a line from its own place to its target's, a reach geometry with a
// trapezoidal profile, a flow time, and one of three routing modes that delay the inflow:
//  0 translation: the inflow leaves unchanged after N steps (a ring of N cells);
//  1 linear-storage cascade: n equal storages of constant K, as a recursive filter;
//  2 flow-dependent translation: as 0, but the cells leaving per step grow with the velocity.
// Loads and the dry-weather part of the flow travel with the water in every mode.
#include "model/flow/Abfluss.h"

#include <memory>
#include <vector>

class CKennlinie;
class CBilanzEigner;

inline constexpr int TRANSPORT_TRANSLATION = 0;
inline constexpr int TRANSPORT_KASKADE = 1;
inline constexpr int TRANSPORT_DRUCK = 2;
// The most storages of the cascade.
inline constexpr int TRANSPORT_MAX_SPEICHER = 8;
// The longest flow time a ring holds, in minutes (a year); longer ones come from broken files.
inline constexpr double TRANSPORT_MAX_MINUTEN = 525600.0;
// Whole minutes of a flow time in seconds, half a minute rounding down; kept to the ring's limit.
double TransportMinuten(double sekunden);

class CTransportBasis : public CAbfluss {
    DECLARE_SERIAL(CTransportBasis)
    DECLARE_OBJEKT_STATICS()
public:
    CTransportBasis();
    explicit CTransportBasis(CTarveloObjekt* model);
    CTransportBasis(CTarveloObjekt* model, UxString name);
    CTransportBasis(CTarveloObjekt* model, CTransportBasis* quelle);
    CTransportBasis(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    ~CTransportBasis() override;
    CTransportBasis(const CTransportBasis&) = delete;
    CTransportBasis& operator=(const CTransportBasis&) = delete;

    // ---- Life cycle ----
    using CAbfluss::operator=;
    CObjekt& operator=(CObjekt* quelle) override;
    virtual CTransportBasis& operator=(CTransportBasis* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CAbfluss::Init3(); }
    void Neu() override;
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;
    void setGKK(double rechts, double hoch) override;
    // The line moves whole: its start to the point, its end along.
    void SetzeOrt(double rechts, double hoch) override;

    // ---- Curves R(h), A(h), Q(h) ----
    virtual void InitKennlinien();
    void KennlinienZuordnen() override;
    void KennlinienAufbauen() override;
    void EintragenKennlinie() override;
    virtual void BerechneRhKennlinie();
    virtual void BerechneAhKennlinie();
    virtual void BerechneQhKennlinie();
    CKennlinie* getKennlinieRh() const { return pKLRh; }
    CKennlinie* getKennlinieAh() const { return pKLAh; }
    CKennlinie* getKennlinieQh() const { return pKLQh; }
    UxString getNameKennlinieRh() const { return sNameKLRh; }
    UxString getNameKennlinieAh() const { return sNameKLAh; }
    UxString getNameKennlinieQh() const { return sNameKLQh; }

    // ---- Hydraulics ----
    // Flow area and discharge at depth h (and slope J) from the A(h) and R(h) curves.
    virtual double GetQuerschnitt(double h);
    virtual double GetKapazitaet(double h, double J);
    void BerechneVolumenEtc() override;
    void BerechneLaenge();
    virtual void BerechneSpeicher() {}
    double GetFliesszeit() override { return fFliesszeit; }

    // ---- Run ----
    virtual void InitFliesszeitFeld();
    void InitFrachtVirtuell(int n) override;
    // Load buffers for n pollutants; recomputes the hydraulic values first.
    void InitTransportFracht(int n);
    void InitSimulation() override;
    void Abfluss() override;
    void Fracht() override;
    void setQzuTW(const double& q) override { fQzuTW += q; }
    void setQzuFMD(const double& q) override { fQzuFMD += q; }
    void SimEnde() override;
    void LoescheErgebnisseLZS() override;
    double getEndVolumen() override { return fSumZulauf - fSumAblauf; }
    // What waits in the element (m³, kg): the cells of the translation modes; the cascade
    // keeps no content of its own, its content is what came in and has not left.
    double getInhalt() const;
    double getFrachtInhalt(int i) const;
    // binom(n, k) in floating point (exact for every n the cascade uses).
    static double BinoKoeff(const unsigned int& n, const unsigned int& k);

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    // Walks the key/value words of an area-model record; derived classes keep values.
    virtual void LeseNasim(UxString satz, int pos);
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    int GetEinzelAnzeige(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    UINT GetIcon() override { return 9321; }
    // "TRS", "RTS", "DRL" of the routing modes and back (-1 for any other text).
    static UxString LeitungsTypText(int typ);
    static int LeitungsTypAusText(const UxString& text);

    // Routing state read by tests and the tables.
    int getZellenAnzahl() const { return iZellenAnzahl; }
    double getRezession() const { return fRezession; }
    const std::vector<double>& getKoeffAb() const { return fKoeffAb; }
    const std::vector<double>& getKoeffZu() const { return fKoeffZu; }
    double getQabTW() const { return fQabTW; }
    double getQabFMD() const { return fQabFMD; }
    // Set when the automatic cascade had no finite storage constant (zero slope, velocity,
    // area or hydraulic diameter) and fell back to n = 1, K = 0.01.
    int getRetentionErsatz() const { return bRetentionErsatz; }

    // ---- Data ----
    int iLeitungsTyp;          // routing mode
    double fGefaelle;          // slope, m/m
    double fQuerschnittVoll;   // full flow area, m²
    double fLaengeGezeichnet;  // map units
    double fLaenge;            // m
    int bFliesszeitAuto;
    int bQVorhAuto;
    int bRetentionAuto;
    double fSohleOben;
    double fSohleUnten;
    double fGOKOben;
    double fGOKUnten;
    double fEndeRechts;
    double fEndeHoch;
    double fSohlbreite;        // b, m
    double fProfilTiefe;       // H, m
    double fSpiegelbreite;     // b + 2 m H
    double fBoeschung;         // m (1 : m)
    double fKSt;               // m^(1/3)/s
    double fFliesszeitMin;     // whole minutes
    double fFliesszeit;        // s
    double fQVoll;             // m³/s
    double fVVoll;             // m/s
    double fVmin;              // m/s
    double fQVorh;             // m³/s
    int iKLRhModus;
    int iKLAhModus;
    int iKLQhModus;
    int iAnzSpeicher;          // n
    double fSpeicherKonst;     // K, min
    int iReserviert2;          // reserved count, kept in the archive

protected:
    void Konstruiere();
    // The flow element's columns and the nine of the transport element, no keyword.
    void SchreibeTransportSpalten(UxCSVOutput& out);
    // One curve slot: a new curve of the suffix and kind when the mode asks for one.
    void KennlinieAnlegen(int modus, UxString& name, CKennlinie*& kl, const char* suffix, int art);
    void FreigebenKennlinien();
    // Values of the curve points of the profile.
    void HoehenProfil(double h[10]) const;
    // The automatic cascade from the hydraulic diameter and the full velocity and area.
    void AutoRetention(double dh, double v, double a, double J);
    // The ring cells of the last mode-2 step.
    void TrageAus(int k, double& q, double& qtw);
    CBilanzEigner* Eigner();
    int FrachtKanaele() const;

    UxString sNameKLRh, sNameKLAh, sNameKLQh;
    CKennlinie* pKLRh = nullptr;
    CKennlinie* pKLAh = nullptr;
    CKennlinie* pKLQh = nullptr;

    double fQabTW = 0.0;
    double fQzuTW = 0.0;
    double fQzuFMD = 0.0;
    double fQabFMD = 0.0;

    // Translation ring (modes 0 and 2).
    std::vector<double> fZellen;
    std::vector<double> fZellenTW;
    std::vector<std::vector<double>> fFrachtZellen;  // per pollutant, the heat last
    int iZellenPos = 0;
    int iZellenAnzahl = 0;
    int iGenommen = 0;  // cells taken by the last mode-2 step

    // Cascade (mode 1); histories newest first.
    double fRezession = 1.0;
    std::vector<double> fKoeffZu;   // B
    std::vector<double> fKoeffAb;   // A
    std::vector<double> fHistZu, fHistAb, fHistZuTW, fHistAbTW;
    std::vector<std::vector<double>> fFrachtHistZu, fFrachtHistAb;  // per pollutant, the heat last
    int bRetentionErsatz = 0;

private:
    std::unique_ptr<CBilanzEigner> pEigner;
};

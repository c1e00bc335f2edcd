#pragma once
// A stream reach (in the design host: a ditch): a transport element that can check the
// water it receives after the BWK-M3 method. With the check on, every step derives depth,
// velocity, re-aeration and the oxygen sag of the inflow, the pH of the carbonate system and
// the un-ionised ammonia, and writes flow, oxygen, suspended solids, ammonia and temperature
// as result series. Three limit matrices and three quality event balances go with the reach.
#include "model/network/TransportBasis.h"
#include "model/results/GueteBilanz.h"

#include <array>
#include <vector>

class CErgebnisZeitreihe;

inline constexpr int TYP_FLIESSGEWAESSER = 8003;
// No value of a step's result.
inline constexpr double KEIN_GUETEWERT = -777.0;

// A 3 x 3 matrix of class values with four class parameters.
class C9ErMatrix : public CObject {
    DECLARE_SERIAL(C9ErMatrix)
public:
    C9ErMatrix();
    ~C9ErMatrix() override = default;
    C9ErMatrix(const C9ErMatrix&) = delete;
    C9ErMatrix& operator=(const C9ErMatrix&) = delete;

    // Back to the defaults; 0.
    int Init();
    virtual void operator=(C9ErMatrix* quelle);
    // Nine values row by row, then the four parameters; the marker stays out of the file.
    void Serialize(CArchive& ar) override;

    double fWert[3][3];
    double fParameter[4];
    int iMarke;
};

class CFliessgewaesser : public CTransportBasis, public CGueteBilanzEigner {
    DECLARE_SERIAL(CFliessgewaesser)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9312; }
public:
    enum { BSB = 0, NH4N = 1, AFS = 2, ALK = 3, CT = 4 };
    enum { REIHE_Q = 0, REIHE_T = 1, REIHE_AFS = 2, REIHE_O2 = 3, REIHE_NH3 = 4 };

    CFliessgewaesser();
    CFliessgewaesser(CTarveloObjekt* model, UxString name);
    CFliessgewaesser(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CFliessgewaesser(CTarveloObjekt* model, CFliessgewaesser* quelle);
    ~CFliessgewaesser() override;

    using CTransportBasis::operator=;
    virtual void operator=(CFliessgewaesser* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CTransportBasis::Init3(); }
    void Neu() override;
    void Zuordnen() override;
    int CheckData(int code) override;
    void InitFelder();
    void InitFracht(int n);
    void InitFrachtVirtuell(int n) override;
    void InitSimulation() override;
    void SimEnde() override;
    void LoescheErgebnisseLZS() override;
    void SetAusgabeUmfang(int n) override;
    void UmbenennenKL();
    virtual void Set9erMatrixWerte();
    int IsBWKM3() const { return bBWKM3; }
    int GetDraw() override;

    // ---- Step ----
    void Fracht() override;
    virtual void GueteBWKM3();

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 6 ? 1 : 0; }
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;

    // ---- Quality balances ----
    UxString getBilanzName() override { return sName; }
    UxString getBilanzTypName() override { return sTypName; }
    CGueteBilanz* GetGueteBilanz(int i) const { return i >= 0 && i < 3 ? pGueteBilanz[i] : nullptr; }
    CErgebnisZeitreihe* GetReihe(int art) const;
    int GetAnzahlReihen() const { return static_cast<int>(aErgebnisZeitreihen.size()); }
    int GetStoffIndex(int stoff) const { return iStoff[stoff]; }
    double getSumFracht(int i) const { return Wert(pSumFracht, i); }

    int bBWKM3;
    double fReserve;
    int iPruefParameter[5];
    double fPruefWert[5];
    C9ErMatrix cMatrix[3];
    int iAnzahlGueteEreignisse;
    int iGueteKriterium;
    int iSchrittZaehler;

    // Results of the last check step.
    double fK2;    // 1/h
    double fH;     // m
    double fV;     // m/s
    double fA;     // m²
    double fBSB;   // mg/l
    double fTc;    // h
    double fDc;    // mg/l
    double fO2Min; // mg/l
    double fPH;
    double fNH3;   // mg/l

private:
    void Konstruiere();
    void Listen(CTarveloObjekt* model, bool natur);
    // The five series while the check is on, none while it is off; answers how many it made.
    int Reihen();
    void LoescheReihen();
    // The three quality balances while the check is on, each made where it is missing; none
    // while it is off but those of a file.
    void GueteBilanzen();
    // The concentration of a check pollutant in the inflow [kg/m³]; false without the pollutant.
    bool Konz(int stoff, double q, double& c) const;

    std::vector<double> pSumFracht;
    std::array<int, 5> iStoff;
    std::array<int, 5> iReihe;
    CGueteBilanz* pGueteBilanz[3];
    // The balances are those a file holds for a reach whose check is off (a file without the
    // switch, or an earlier one): its results, kept and written again as they are.
    bool bBilanzenAusDatei = false;
};

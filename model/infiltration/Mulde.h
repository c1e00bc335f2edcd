#pragma once
// The infiltration swale: a shallow depression with a rectangular top, a flat bottom and
// sides sloped 1:m, in which runoff is stored up to the overflow height and infiltrates
// through the topsoil. It owns the soil body below it (a soil storage), which takes the
// infiltration in the same step and passes it on to the swale's outflow target, and may own
// its own surface (a connected area for the rain on the swale itself).
//
// Both sub-elements stay out of the model's lists while they belong to the swale; only
// EinfuegeInListe enters them together with the swale, and Init2 takes them out again.
// Every constructor gives the swale a soil storage, so no path reaches a missing one.
//
// Design after DWA-A 138: Vordimensionierung (the largest balanced volume over the design
// rain durations), EStauVerh (the design chart), WertAnpassen(int) (the dimension that holds
// the required volume).
#include "model/infiltration/BodenTeil.h"
#include "model/infiltration/VerdunstSickerBecken.h"
#include "model/results/MassenErmittlung.h"

class CBodenSpeicher;
class CBemessungsregen;
class CMRBasisElement;
class CMRFlaeche;
class UxFortranInput;
class CMoTableDesc;
class CMoRecordset;
class CRtfFile;
class CStoffG;

inline constexpr int TYP_MULDE = 8440;

class CMulde : public TBodenTeil<CVerdunstSickerBecken>, public CMassenQuelle {
    DECLARE_SERIAL(CMulde)
    DECLARE_OBJEKT_STATICS()
public:
    CMulde();
    CMulde(CTarveloObjekt* model, UxString name);
    CMulde(CTarveloObjekt* model, CMulde* quelle);
    // format 1 reads a ZUZER record (the name), any other the system-file record.
    CMulde(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    // The swale record of the older fixed-column model files.
    CMulde(CTarveloObjekt* model, UxFortranInput& in);
    ~CMulde() override;

    // ---- Life cycle ----
    using CVerdunstSickerBecken::operator=;
    CVerdunstSickerBecken& operator=(CVerdunstSickerBecken* quelle) override;
    virtual CMulde& operator=(CMulde* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void SetTarveloObjekt(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Neu() override;

    // ---- Geometry and curves ----
    void BerechneVolumenEtc() override;
    void BerechneVolumenKennlinie() override;
    void BerechneSickerKennlinie() override;
    double BerechneMaxUeberlauf() override;
    void BerechneQuebKennlinie() override;
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    // Water-surface area at height h above the bottom (m²).
    double FlaecheBeiHoehe(double h) const;

    // ---- Links ----
    void Zuordnen() override;
    using CVerdunstSickerBecken::Zuordnen;
    void setNameZiel(UxString name) override;
    void setNameZielQueb(UxString name) override;

    // ---- Design ----
    void Vordimensionierung() override;
    bool HatBemessung() const override { return true; }
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    // What the design reads of the swale itself: its sizes, slope, kf, n and f_Z.
    void EigeneEntwurfsEingaben(std::vector<SEntwurfsEingabe>& e);
    // Fills the chart buffers, never beyond their capacity, and returns the number of points.
    static constexpr int iDiagrammKapazitaet = 80;
    int EStauVerh(double* dauern, double* volumina, double* spenden, int kapazitaet = iDiagrammKapazitaet);
    using CVerdunstSickerBecken::WertAnpassen;
    double WertAnpassen(int iWert) override;
    // The swale's geometry page (also of the swale of a two-part element and of a bed).
    bool SeitenBereich(const CBecken* teil, int i, SBereich& b) const override;
    void LoescheErgebnisseVorDim() override;
    // One duration's balance: the storage whose volume meets the inflow less the infiltration.
    struct SBilanz {
        double fVolumen = 0.0;     // m³ of the storage found
        double fRegenspende = 0.0; // l/(s·ha)
        double fSohlLaenge = 0.0;  // bottom length of the storage found (m)
        double fMittelFlaeche = 0.0; // mean infiltrating surface (m²)
        int iSchritte = 0;
    };
    SBilanz BilanzVolumen(double dauer);
    // The area that feeds the design (m²): the reduced area upstream, and for the design
    // hosts the swale's own top.
    double AngeschlosseneFlaeche();
    std::vector<UINT> BemessungsHinweise() override;
    std::vector<UxString> BemessungsFehler() override;
    // As the element that owns it as a part words them, where it has one.
    UxString MeldungMitName(UINT id) const override;
    // The swale-trench element whose part it is, which words its messages as the user knows
    // the part; set by that element, which outlives it, and never copied.
    const CMRBasisElement* pTraeger = nullptr;

    // ---- Quantity take-off ----
    // Its top, depth and soil layer, as those of a swale-trench element's swale.
    void GetMassenDaten(SMassenElement& daten) override;

    // ---- Step ----
    void Fracht() override;
    void SetAusgabe(int flag);
    void SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall);
    void LoescheErgebnisseLZS() override;
    double getSumVerdunstung() override;
    double getSumSicker() override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    void BerechneMassen() override {}
    void StdAusgJSum() {}
    void StdAusgKopfzeile(CStoffG*) {}
    void SchreibeTest(UxCSVOutput& out) override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeShapeKopf(CMoTableDesc& desc);
    int SchreibeShape(CMoRecordset& rs, int neu);
    int LeseFortranObjekt(UxFortranInput& in);
    int LeseFortranVorbelegung(UxFortranInput& in);
    CMRFlaeche* ErzeugeFortranFlaeche(int art, double flaeche);

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    static int GetTabellenTypFuer(int host, int tabelle);
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UINT GetIcon() override { return 9323; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    // ---- Checks ----
    int CheckData(int code) override;

    double fSohlLaenge;     // m
    double fSohlBreite;     // m
    double fNeigung;        // horizontal run per metre of height
    double fSohlFlaeche;    // m²
    double fAsAred;         // swale area per reduced connected area
    double fPrismaVolumen;  // m³ up to the overflow height, set by the design
    UxString sEigentuemer;  // record keyword of the owner: "MULDE" or the swale-trench kinds

protected:
    // The infiltration goes to the soil body, which steps at once.
    void GibAbflussWeiter() override;
    // The model's design rain; the intensity of one duration at the design frequency.
    virtual CBemessungsregen* BemessungsRegen() const;
    virtual double Regenspende(CBemessungsregen* regen, double dauer);
    // The design geometry: width and length at the overflow height.
    double BreiteUeberlauf() const;
    double LaengeUeberlauf() const;
    // Seconds to empty the prism up to the overflow height at half kf; the prism's volume
    // goes to *prisma when given.
    double Entleerungszeit(double* prisma) const;

private:
    // The default constructor without its soil storage, for AusSatzOhneTeil: the record
    // brings one.
    struct TeilAusSatz {};
    explicit CMulde(TeilAusSatz);
    // The soil storage the default constructor would have made, where the record made none.
    void TeilOhneSatz();
    template <class T>
    friend CObjekt* AusSatzOhneTeil(CTarveloObjekt* model, UxCSVInput& in, double version);
    bool bBodenAusSatz = false;

    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
    void LoescheOberflaecheAusListe();
    SBilanz BilanzVolumen(double dauer, CBemessungsregen* regen, double flaeche);
    void Meldung(UINT id, UINT stil) const;
};

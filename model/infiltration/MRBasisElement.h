#pragma once
// The swale-trench base: a trench that owns the swale lying on top of it. In the model it is
// one flow element; inside, its inflow first enters the swale, whose outflow and overflow
// (normally targeted at the element itself) enter the trench in the same step.
//
// The swale is an internal part: named after the element with "_MULDE", outside the model's
// lists, written and read inside the element's records and destroyed with it. Every
// constructor except the ZUZER reader gives the element a swale; LoescheVerbindungen only
// clears links, so the swale stays owned for the element's whole life.
#include "model/infiltration/RigoleBasis.h"

class CMulde;
class CMoTableDesc;
class CMoRecordset;
class CRtfFile;

inline constexpr int TYP_MRBASIS = 8452;
// The parts of a swale-trench element in messages.
inline constexpr UINT IDS_MR_MULDE = 8582;
inline constexpr UINT IDS_MR_RIGOLE = 8583;
inline constexpr UINT IDS_MR_BETT = 8584;
inline constexpr UINT IDS_MR_TEILE = 8585;
inline constexpr UINT IDS_MR_MULDE_DATIV = 8587;
inline constexpr UINT IDS_MR_BETT_DATIV = 8588;
inline constexpr UINT IDS_MR_BETT_GENITIV = 8589;
inline constexpr UINT IDS_BODENFILTER_RETENTIONSRAUM_DATIV = 8590;
inline constexpr UINT IDS_BODENFILTER_RETENTIONSRAUM_GENITIV = 8591;

class CMRBasisElement : public CRigoleBasis {
    DECLARE_SERIAL(CMRBasisElement)
    DECLARE_OBJEKT_STATICS()
public:
    // The record keyword of an element of this kind itself: "ROZOVAVE" reads back as the
    // swale-trench element built on it.
    static constexpr const char* kSchluesselEigen = "ROZOVAVEBASIS";
    CMRBasisElement();
    explicit CMRBasisElement(CTarveloObjekt* model);
    CMRBasisElement(CTarveloObjekt* model, UxString name);
    // kind 1 reads a ZUZER record (nothing), any other the system-file record.
    CMRBasisElement(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    CMRBasisElement(CTarveloObjekt* model, CMRBasisElement* quelle);
    ~CMRBasisElement() override;

    // The trench's quantities and the swale above it: bedding layer, the swale's length,
    // width and depth, and its soil layer's depth.
    void GetMassenDaten(SMassenElement& e) override;

    // ---- Life cycle ----
    using CRigoleBasis::operator=;
    CRigoleBasis& operator=(CRigoleBasis* quelle) override;
    virtual CMRBasisElement& operator=(CMRBasisElement* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void LoescheVerbindungen() override;
    void Init1() override;
    void Init2() override;
    void Init3() override;
    void Neu() override;
    void setName(UxString& name) override;
    void Umbenennen(UxString& name) override;
    using CRigoleBasis::Umbenennen;
    void Zuordnen() override;
    using CRigoleBasis::Zuordnen;
    // The swale, which from then on words its messages through this element.
    CMulde* GetMulde() const { return MuldeTeil(); }
    // The trench's sizes and its swale's, in their pages' ranges.
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    CMulde* MuldeTeil() const;

    // ---- Curves and geometry ----
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    void BerechneVolumenEtc() override;
    void BerechneFlaechenOberhalb(UxString name) override;
    double BerechneFlaecheOberhalbRigole(UxString name, int red) override;
    // The areas connected to the element; the rain on its own swale is no connected area.
    double BemessungsFlaecheAu() override { return CBecken::BemessungsFlaecheAu(); }

    // ---- Step ----
    void InitSimulation() override;
    void InitFrachtVirtuell(int n) override;
    void Abfluss() override;
    void SimEnde() override;
    void SetAusgabe(int flag);
    void SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall);
    void LoescheErgebnisse() override;
    void LoescheErgebnisseVorDim() override;
    void BerechneMassen() override {}

    // ---- Balance getters ----
    double getVolumen() override;
    double getAnfangsVolumen() override;
    double getEndVolumen() override;
    double getSumUeberlauf() override;
    double getSumWUeberlauf() override;
    double getSumFUeberlauf(int i) override;
    double getSumVerdunstung() override;
    double getSumRegenBrutto() override { return 0.0; }
    double getSumRegenNetto() override { return 0.0; }
    double getSumVMuld() override { return 0.0; }
    double getSumVBen() override { return 0.0; }
    double getOberflaeche() override { return 0.0; }

    // ---- Design and checks ----
    void Vordimensionierung() override;
    // The trench's and the swale's own.
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    // The trench's checks, then its swale's, which its messages name.
    std::vector<UINT> BemessungsHinweise() override;
    std::vector<UxString> BemessungsHinweisTexte() override;
    // The swale's, then the trench's, each once.
    std::vector<UxString> BemessungsFehler() override;
    // Its messages, and those of its swale, name the part whose check or search they report
    // in words ("die Mulde von MRE 3"); what concerns the whole element names the element.
    UxString MeldungMitName(UINT id) const override;
    virtual UxString MuldenMeldung(UINT id) const;
    // The words for its part on top (true) or below, "%1" the element's name, in the case
    // "für" takes.
    virtual UINT TeilWort(bool oben) const { return oben ? IDS_MR_MULDE : IDS_MR_RIGOLE; }
    // The words for its part on top in the dative (true) or the genitive; a swale's are one.
    virtual UINT TeilWortOben(bool /*dativ*/) const { return IDS_MR_MULDE_DATIV; }
    // What the design table's figures of the element are: those of its part below, V of
    // both, and its part on top with its own.
    UxString BemessungsTeile() override;
    // A message of its part on top that names the part by `teil`, the name the files keep,
    // naming the element and its part in words instead.
    UxString OhneTeilname(UxString text, const UxString& teil) const;
    // The element's areas for its design, afresh: the direct sum and what reaches it through
    // other elements, handed to its swale too.
    void ZulaufBestimmen();
    using CRigoleBasis::WertAnpassen;
    void WertAnpassen(int iModus, int iWert) override;
    // 8440: the trench takes the swale's bottom; 8450: the swale's bottom takes the trench.
    void AbmessungenAnpassen(int typ) override;
    // The trench below and the swale above, each against its own design.
    int IstZuKlein() override;
    // The swale's by the swale's page, the trench's by the trench's.
    bool SeitenBereich(const CBecken* teil, int i, SBereich& b) const override;
    // Planning hints on a bedding layer below 0 or above 0.5 m; always 1.
    int CheckSauberkeitsschicht(int);
    int CheckData(int code) override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    int GetEinzelAnzeige(int) override { return 0; }

    // ---- Tables ----
    // The six tables of swale and trench (dimensions, infiltration, pipe, both designs) that
    // the design hosts other than the main program show; the main program shows the balance.
    static void InitTabellen();
    // The six tables; the bed's two titles name the upper part (a swale, or the bed of the
    // prefabricated element).
    static void SetzeTabellenMR(CListenInfo* info, UINT titelOben = 7380, UINT titelDimOben = 7383);
    static int GetTabellenTypMR(int tabelle);
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString, int, int) override { return 0; }
    // The load tables of the simulation hosts: variant 0 loads (six columns a pollutant),
    // variant 1 concentrations (five); swale and trench side by side.
    static void SetTabellenFelderFracht(CListenInfo* info, int t, int variante);
    static void SetTabellenFeldNameFracht(CListenInfo* info, int t, CTarveloObjekt* model, int variante);
    UxString GetTabellenTextFracht(int spalte, int variante);
    // The simulation hosts' tables of the family: title, columns, type and what a table
    // shows. Hosts 4, 7 and 8 add the load tables.
    enum ESimInhalt { SIM_SONST, SIM_MULDE, SIM_BILANZ, SIM_FRACHT, SIM_KONZ, SIM_EREIGNIS };
    struct SimTabelle {
        UINT titel;
        int spalten;
        int typ;
        ESimInhalt inhalt;
    };
    // Swale and trench in ten tables, their type the index; `oben` and `dimOben` name the
    // upper part's dimensions and design.
    static std::vector<SimTabelle> SimTabellenMR(int host, UINT oben = 7380, UINT dimOben = 7383);
    static CListenInfo* BaueTabellenSim(const std::vector<SimTabelle>& tabellen, UINT schluessel, UINT gruppe,
                                        UINT plural, int typ);
    UINT GetIcon() override { return 9322; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    double fSauberkeitsschicht; // m, between the trench bottom and the base level

protected:
    // The swale ends its run before the element's balance is closed.
    void TeileSimEnde() override;
    // The cell of one of the six tables by its table type.
    UxString GetTabellenTextMR(int typ, int spalte);
    // This kind's tables in the simulation hosts, and what they answer.
    virtual std::vector<SimTabelle> SimTabellen() const;
    int GetTabellenTypSim(int tabelle) const;
    ESimInhalt SimInhalt(int tabelle) const;
    UxString GetTabellenTextSim(int tabelle, int spalte);
    void InitAnzeigeSim(CListenInfo* info, int tabelle, CTarveloObjekt* model);
    // The swale value of a column of the swale's dimensions table; null for other columns.
    double* MuldenWert(int spalte);
    // The record without keyword and line end: trench, swale, swale bottom, soil storage.
    void SchreibeKopfTeile(UxCSVOutput& out);
    void SchreibeTeile(UxCSVOutput& out);
    // The whole title line and record of an element whose keyword is string `schluessel`;
    // `kopf` is the writing class's own header flag, which the title line clears.
    void SchreibeKopfMitSchluessel(UxCSVOutput& out, UINT schluessel, int& kopf);
    void SchreibeSatzMitSchluessel(UxCSVOutput& out, UINT schluessel, const int& kopf);
    // Database fields of an element that adds none of its own: the flow element's in the
    // design host, elsewhere the object's followed by the parts'.
    static void ErzeugeDBFelderElement(CDBFeldListe* liste);
    int SchreibeDBFelderElement(CDBFeldListe* liste, int n);
    int LeseDBFelderElement(CDBFeldListe* liste, int n);
    // A swale of the element's own, outside the model's lists.
    CMulde* NeueMulde() const;
    void SetzeMulde(CMulde* m);
    UxString MuldenName() const;

    CMulde* pMulde;

    // The default constructor without its swale, for AusSatzOhneTeil: the record brings one.
    struct TeilAusSatz {};
    explicit CMRBasisElement(TeilAusSatz);
    // The swale the default constructor would have made, where the record made none.
    void TeilOhneSatz();
    template <class T>
    friend CObjekt* AusSatzOhneTeil(CTarveloObjekt* model, UxCSVInput& in, double version);
    bool bMuldeAusSatz = false;

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
    bool Hinweis(UINT textId);
};

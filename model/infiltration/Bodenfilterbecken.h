#pragma once
// The soil filter basin: a retention space over a filter soil (the owned swale with its soil
// storage as the filter layer) drained into a lower storage (the trench part) with a
// throttled outflow and hardly any seepage. The throttle may follow the filter's capacity
// (kf × filter area) and is constant over the level; an overflow target set on the element
// goes to the swale. Its design runs the trench after the swale whatever the swale holds.
#include "model/infiltration/MRBasisElement.h"

class CDib;

inline constexpr int TYP_BODENFILTERBECKEN = 8477;

class CBodenfilterbecken : public CMRBasisElement {
    DECLARE_SERIAL(CBodenfilterbecken)
    DECLARE_OBJEKT_STATICS()
public:
    CBodenfilterbecken();
    CBodenfilterbecken(CTarveloObjekt* model, UxString name);
    // kind 1 reads a ZUZER record (nothing), any other the system-file record.
    CBodenfilterbecken(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    CBodenfilterbecken(CTarveloObjekt* model, CBodenfilterbecken* quelle);
    ~CBodenfilterbecken() override;

    // ---- Life cycle ----
    using CMRBasisElement::operator=;
    CMRBasisElement& operator=(CMRBasisElement* quelle) override;
    virtual CBodenfilterbecken& operator=(CBodenfilterbecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    // Default geometry and soils; the swale drains into the basin and overflows to the
    // model's receiving stream or outlet.
    void Neu() override;

    // ---- Targets ----
    // The swale's overflow: the element's own is set by name resolution alone.
    void setZielQueb(CAbfluss* ziel) override;
    void setNameZielQueb(UxString) override {}
    // No page of this program sets its dimensions.
    bool SeitenBereich(const CBecken*, int, SBereich&) const override { return false; }
    // All inflow passes through the swale.
    double getSumZulauf() override;

    // ---- Throttle and overflow ----
    // Automatic: the filter's kf × the filter area; otherwise the entered flow stays.
    void BerechneMaxDrossel() override;
    // The throttle flow at every level.
    void BerechneDrosselKennlinie() override;
    // Never below 0; automatic: 0.01 × the basin area.
    double BerechneMaxUeberlauf() override;

    // ---- Design ----
    void Vordimensionierung() override;
    // No page of the program sets its parts or design inputs: every value its design reads
    // is the preset a new basin gets.
    UxString BemessungsVorgaben() override;
    // Its messages name the parts as the user knows them: the retention space over the
    // filter (the swale) and the storage under the filter (the trench part).
    UINT TeilWort(bool oben) const override { return oben ? IDS_BODENFILTER_RETENTIONSRAUM : IDS_BODENFILTER_SPEICHER; }
    UINT TeilWortOben(bool dativ) const override
    {
        return dativ ? IDS_BODENFILTER_RETENTIONSRAUM_DATIV : IDS_BODENFILTER_RETENTIONSRAUM_GENITIV;
    }
    UxString MeldungMitName(UINT id) const override;

    // ---- Records ----
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseZuzerObjekt(UxCSVInput&, double) override {}
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // ---- Tables ----
    static void InitTabellen();
    // The simulation hosts' tables: nine, eleven with the loads.
    static std::vector<SimTabelle> SimTabellenBFB(int host);
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override { return GetTabellenTyp(tabelle) == 10 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
    }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    UINT GetIcon() override { return 9344; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

protected:
    std::vector<SimTabelle> SimTabellen() const override;
};

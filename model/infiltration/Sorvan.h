#pragma once
// The prefabricated swale-trench element: the swale on top is assembled from end parts and
// middle parts, the trench below is a single or double row of identical storage modules.
// SetMuldenParameter turns that parts list into the geometry of swale and trench; the step,
// curves, design, checks and CSV record are the swale-trench base's.
#include "model/infiltration/MRBasisElement.h"

class CDib;

inline constexpr int TYP_SORVAN = 8451;

class CSorvan : public CMRBasisElement {
    DECLARE_SERIAL(CSorvan)
    DECLARE_OBJEKT_STATICS()
public:
    CSorvan();
    CSorvan(CTarveloObjekt* model, UxString name);
    // kind 1 reads a ZUZER record (nothing), any other the system-file record.
    CSorvan(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    CSorvan(CTarveloObjekt* model, CSorvan* quelle);
    ~CSorvan() override;

    // ---- Life cycle ----
    using CMRBasisElement::operator=;
    CMRBasisElement& operator=(CMRBasisElement* quelle) override;
    // The six parts fields, then the base's assignment.
    virtual CSorvan& operator=(CSorvan* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Neu() override;
    // The rows of modules give their count (SetMuldenParameter).
    bool ZaehltModuleSelbst() const override { return (iRlTyp == 0 || iRlTyp == 1) && iFuellkoerper == 0; }

    // Swale and trench geometry from the parts; volumes and curves are left to the caller.
    void SetMuldenParameter();
    // The lengths that `mitte` middle parts make with the present end parts and rows; the
    // trench's is NAN where the rows leave the trench to the user.
    double BettLaenge(int mitte) const;
    double RigolenLaenge(int mitte) const;
    bool ReihenGebenRigole() const { return iRlTyp == 0 || iRlTyp == 1; }
    // The fewest middle parts whose bed and trench are at least as long as asked (a length of
    // 0 or less asks nothing); the most the bed's length field takes where none is enough.
    int MittelteileFuer(double bett, double rigole) const;
    // The blocks `mitte` middle parts make in the present rows.
    int BloeckeFuer(int mitte) const;
    static constexpr int iMittelteileHoechstens = 4997;
    // The length is adapted in whole parts, for bed and trench at once: the count of middle
    // parts that makes both hold their volumes.
    using CMRBasisElement::WertAnpassen;
    void WertAnpassen(int iModus, int iWert) override;
    // Its swale is the bed of the prefabricated parts.
    UINT TeilWort(bool oben) const override { return oben ? IDS_MR_BETT : IDS_MR_RIGOLE; }
    UINT TeilWortOben(bool dativ) const override { return dativ ? IDS_MR_BETT_DATIV : IDS_MR_BETT_GENITIV; }

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput&, double) override {}
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString, int, int) override { return 0; }
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override { return GetTabellenTyp(tabelle) == 9 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
    }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    UINT GetIcon() override { return 9317; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    // Part lengths and swale section (m).
    static constexpr double fEndteilLaenge = 1.7;
    static constexpr double fMittelteilLaenge = 2.0;
    static constexpr double fMuldenBreite = 1.5;
    static constexpr double fMuldenTiefe = 0.25;

    int bSLinks;  // the swale has a left end part
    int bSRechts; // ... and a right one
    int iMitTeil; // middle parts of the swale
    int iRlTyp;   // modules: 0 single row, 1 double row, other: trench left to the user
    int iZuTyp;   // stored and exchanged only
    int iGlTyp;   // stored and exchanged only

protected:
    std::vector<SimTabelle> SimTabellen() const override;

private:
    void Teile();
};

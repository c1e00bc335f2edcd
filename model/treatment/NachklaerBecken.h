#pragma once
// The secondary clarifier: separates the solids behind the activated-sludge tanks. Of the
// solids only the fraction read from its efficiency curve over the surface loading leaves
// with the outflow; the rest goes with the return sludge and the surplus-sludge withdrawal,
// which follows the basin's rule or a PI controller on the inflow's dry solids.
#include "model/flow/ElementForm.h"
#include "model/treatment/KlaerBecken.h"

inline constexpr int TYP_NACHKLAERBECKEN = 8820;

class CNachklaerBecken : public TElementForm<CKlaerBecken, CNachklaerBecken, &CTarveloObjekt::NachklaerBeckenListe> {
    DECLARE_SERIAL(CNachklaerBecken)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9324; }
public:
    CNachklaerBecken();
    explicit CNachklaerBecken(CTarveloObjekt* model);
    CNachklaerBecken(CTarveloObjekt* model, UxString name);
    CNachklaerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CNachklaerBecken(CTarveloObjekt* model, CNachklaerBecken* quelle);
    ~CNachklaerBecken() override;

    using CKlaerBecken::operator=;
    virtual CNachklaerBecken& operator=(CNachklaerBecken* quelle);
    void Init1() override;
    void Init2() override;
    void InitSimulation() override;
    void LoescheErgebnisseLZS() override;
    void LoescheErgebnisse() override { LoescheErgebnisseLZS(); }
    void BerechneVolumenEtc() override { fVolumen = fTiefe * fOberflaeche; }
    int CheckData(int code) override;
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;

    void Fracht() override;
    void BerechneWirkungsgrad(CZustandBasis* z, double qA);
    void BerechneFrachtRueckhalt(CZustandBasis* z, double qA, double anteil);
    void InitKennlinien() override;
    void KennlinienAufbauen() override;
    virtual void BerechneEtaKennlinie();
    void BerechneQrueckKennlinie() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;

    void Serialize(CArchive& ar) override;
    // Neither writes a keyword or a line end: the activated-sludge process writes both
    // around them. A clarifier of its own is framed by SchreibeSatz.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste) { CKlaerBecken::ErzeugeDBFelder(liste); }
    static void InitTabellen();
    int GetTabellenTyp(int t) override;
    void InitAnzeige(int t, CTarveloObjekt* model) override;
    UxString GetTabellenText(int t, int spalte) override;
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    int iNKBOption = 1;
    int iAbzugTyp = 0;
    double fOberflaeche = 100.0;
    double fTiefe = 3.0;
    double fEtaKonst = 0.05;
    double fEta = 0.0;
    double fNKBWert = 3.5;
    CRegelungsParameter cRegelParameter;
    double fRegelIntegral = 0.0;
    CKennlinie* pKLEta = nullptr;
    UxString cNameKLEta;
    int bKLEtaAuto = 1;
    double fQA = 0.0; // surface loading of the last step [m/h]

protected:
    void BerechneAbzug() override;
    // The CSV line of a clarifier of its own: keyword, record, line end.
    virtual bool Eigenstaendig() const { return true; }

private:
    // The tables, the settings and the curve of a new basin.
    void Einrichten();
};

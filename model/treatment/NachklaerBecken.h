#pragma once
// The secondary clarifier: separates the solids behind the activated-sludge tanks. Of the
// solids only the fraction read from its efficiency curve over the surface loading leaves
// with the outflow; the rest goes with the return sludge and the surplus-sludge withdrawal,
// which follows the basin's rule or a PI controller on the inflow's dry solids.
#include "model/flow/ElementForm.h"
#include "model/treatment/KlaerBecken.h"

inline constexpr int TYP_NACHKLAERBECKEN = 8820;

class CNachklaerBecken : public TElementForm<CKlaerBecken, CNachklaerBecken, &CTarveloObjekt::NachklaerBeckenListe> {
    DECLARE_KLAERBECKEN_ART(CNachklaerBecken, 9324)

    void Init2() override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void BerechneVolumenEtc() override { fVolumen = fTiefe * fOberflaeche; }
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;

    void BerechneWirkungsgrad(CZustandBasis* z, double qA);
    void BerechneFrachtRueckhalt(CZustandBasis* z, double qA, double anteil);
    void InitKennlinien() override;
    void KennlinienAufbauen() override;
    virtual void BerechneEtaKennlinie();
    void BerechneQrueckKennlinie() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;

    static void ErzeugeDBFelder(CDBFeldListe* liste) { CKlaerBecken::ErzeugeDBFelder(liste); }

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
    // The CSV line of a clarifier of its own: keyword, record, line end. Its SchreibeObjektKopf
    // and SchreibeObjekt write neither: the activated-sludge process writes both around them.
    virtual bool Eigenstaendig() const { return true; }
    // The captions of the clarifier's own parameters its line writes behind the record.
    static void SchreibeEigeneKoepfe(UxCSVOutput& out);

private:
    // The tables, the settings and the curve of a new basin.
    void Einrichten();
};

#pragma once
// The primary clarifier: a treatment basin that takes particulate COD out of the water it
// passes on, by an empirical formula over retention time and particulate share, or by a
// constant or a curve.
#include "model/flow/ElementForm.h"
#include "model/treatment/KlaerBecken.h"

inline constexpr int TYP_VORKLAERBECKEN = 8800;

class CVorklaerBecken : public TElementForm<CKlaerBecken, CVorklaerBecken, &CTarveloObjekt::VorklaerBeckenListe> {
    DECLARE_KLAERBECKEN_ART(CVorklaerBecken, 9338)

    void Init2() override;
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;

    void Abfluss() override;
    // COD removal in percent for the retention time t [min] and particulate share r.
    static double BerechneEtaCSB(double t, double r);
    // Takes the particulate matter out of z; answers the removal of the particulates in percent.
    double BerechneWirkungsgrad(CZustandBasis* z, double t);
    void BerechneFrachtRueckhalt(CZustandBasis*, double, double) {}

    void InitKennlinien() override;
    void KennlinienAufbauen() override;
    virtual void BerechneEtaCSBKennlinie();
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;

    static void ErzeugeDBFelder(CDBFeldListe* liste) { CKlaerBecken::ErzeugeDBFelder(liste); }
    void KodeFelder(std::vector<SKodeFeld>& felder) override;

    int iEtaTyp = 0;
    double fEtaKonst = 0.2;
    CKennlinie* pKLEta = nullptr;
    UxString cNameKLEta;
    int bKLEtaAuto = 1;
    // Retention time of the last step [min].
    double fVerweilzeit = 0.0;
    // What the clarifier took out of its outflow in the run [kg]: it leaves the balance.
    CZustandASM1 cSumEntfernt;

private:
    // The tables, the settings and the curve of a new basin.
    void Einrichten();
};

#pragma once
// The evaporating infiltrating basin: an infiltrating basin that loses the evaporation of
// its water surface in every step. Base of the swale and the soil storage.
#include "model/infiltration/SickerBecken.h"

class CVerdunstung;

class CVerdunstSickerBecken : public CSickerBecken {
    DECLARE_SERIAL(CVerdunstSickerBecken)
    DECLARE_OBJEKT_STATICS()
public:
    CVerdunstSickerBecken();
    explicit CVerdunstSickerBecken(CTarveloObjekt* model);
    CVerdunstSickerBecken(CTarveloObjekt* model, UxString name);
    CVerdunstSickerBecken(CTarveloObjekt* model, CVerdunstSickerBecken* quelle);
    CVerdunstSickerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    ~CVerdunstSickerBecken() override;

    // ---- Life cycle ----
    using CSickerBecken::operator=;
    CSickerBecken& operator=(CSickerBecken* quelle) override;
    virtual CVerdunstSickerBecken& operator=(CVerdunstSickerBecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override;
    void InitKennlinien();
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CSickerBecken::Umbenennen;
    void Zuordnen() override;
    using CSickerBecken::Zuordnen;

    // ---- Evaporation ----
    UxString getNameVerdunstung() const { return sNameVerdunstung; }
    void setNameVerdunstung(UxString name) { sNameVerdunstung = name; }
    void setVerdunstung(CVerdunstung* v) { pVerdunstung = v; }
    CVerdunstung* getVerdunstung() const { return pVerdunstung; }
    double getSumVerdunstung() override { return fSumVerdunstung; }
    double getVerdunstungSchritt() const { return fVerdunstungSchritt; }
    CKennlinie* getKennlinieWasserflaeche() const { return pKLWasser; }
    UxString getNameKennlinieWasserflaeche() const { return sNameKLWasser; }

    // ---- Curves ----
    void KennlinienAufbauen() override;
    // The water surface := the slope of the volume curve; more than 41 volume points raise
    // CFehler 5051 and leave the surface as it was.
    virtual void BerechneWasserflaeche();
    // The evaporation volume of the step at the current level (m³); the step field keeps
    // the evaporation depth (m).
    virtual double BerechneVerdunstung();

    // ---- Step ----
    void Abfluss() override;
    void LoescheErgebnisseLZS() override;
    void Fehler() override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    static void InitTabellen();
    void SchreibeTest1(UxCSVOutput& out) override;

    // ---- Display and checks ----
    UxString GetTabellenText(int tabelle, int spalte) override;
    // The infiltrating basin's checks; the simulation hosts also want an evaporation object.
    int CheckData(int code) override;

protected:
    // What the soil storage changes in the routing step: an extra inflow of the step, where
    // the seepage goes, and where the step's evaporation is summed.
    virtual double ZusatzZufluss() const { return 0.0; }
    virtual void GibSickerung(double q);
    virtual void SummiereSchritt(double verdunstung, double dt);

    CKennlinie* pKLWasser;
    UxString sNameKLWasser;
    double fVerdunstungSchritt;
    double fSumVerdunstung;
    UxString sNameVerdunstung;
    CVerdunstung* pVerdunstung;

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
};

#pragma once
// The evaporating infiltrating basin: an infiltrating basin that loses the evaporation of
// its water surface in every step. Base of the swale and the soil storage.
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/VerdunstTeil.h"

class CVerdunstSickerBecken : public TVerdunstTeil<CSickerBecken> {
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

    // ---- Evaporation ----
    // The evaporation volume of the step at the current level (m³); the step field keeps
    // the evaporation depth (m) until the step takes the volume out.
    double BerechneVerdunstung() override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    static void InitTabellen();

    // ---- Checks ----
    // The infiltrating basin's checks; the simulation hosts also want an evaporation object.
    int CheckData(int code) override;

private:
    void KonstruiereModell(CTarveloObjekt* model);
};

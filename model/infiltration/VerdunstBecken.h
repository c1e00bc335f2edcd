#pragma once
// The evaporating basin: a basin that loses the evaporation of its water surface in every
// step. The water surface over the level is the derivative of the volume curve. Base of the
// pond, the retention basin and the green roof.
#include "model/infiltration/Becken.h"
#include "model/infiltration/VerdunstTeil.h"

inline constexpr int TYP_VERDUNSTBECKEN = 8500;

class CVerdunstBecken : public TVerdunstTeil<CBecken> {
    DECLARE_SERIAL(CVerdunstBecken)
    DECLARE_OBJEKT_STATICS()
public:
    CVerdunstBecken();
    explicit CVerdunstBecken(CTarveloObjekt* model);
    CVerdunstBecken(CTarveloObjekt* model, UxString name);
    CVerdunstBecken(CTarveloObjekt* model, CVerdunstBecken* quelle);
    CVerdunstBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    ~CVerdunstBecken() override;

    // ---- Life cycle ----
    using CBecken::operator=;
    CBecken& operator=(CBecken* quelle) override;
    virtual CVerdunstBecken& operator=(CVerdunstBecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;

    // ---- Evaporation ----
    // Nothing evaporates with evaporation switched off or without a linked series.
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
    // The basin's checks; with evaporation on, an evaporation object must be linked (5117).
    int CheckData(int code) override;

    int bVerdunstung;

private:
    void KonstruiereModell(CTarveloObjekt* model);
};

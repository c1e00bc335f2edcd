#pragma once
// The evaporating basin: a basin that loses the evaporation of its water surface in every
// step. The water surface over the level is the derivative of the volume curve. Base of the
// pond, the retention basin and the green roof.
#include "model/infiltration/Becken.h"

class CVerdunstung;

inline constexpr int TYP_VERDUNSTBECKEN = 8500;

class CVerdunstBecken : public CBecken {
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
    void Init2() override;
    // Without an evaporation name the last evaporation object of the model is taken.
    void Init3() override;
    void InitKennlinien();
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CBecken::Umbenennen;
    void Zuordnen() override;
    using CBecken::Zuordnen;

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
    // The water surface := the slope of the volume curve. A volume curve of more than 41
    // points has no room in a curve: CFehler 5051, and the surface stays as it was.
    virtual void BerechneWasserflaeche();
    // The evaporation volume of the step at the current level (m³).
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
    // The basin's checks; with evaporation on, an evaporation object must be linked (5117).
    int CheckData(int code) override;

    int bVerdunstung;

protected:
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

#pragma once
// A model object with a place: Gauss-Krueger easting and northing in metres, the list of
// objects with coordinates, and the two coordinate columns of its CSV record. Drawing and
// shapefile records are not here yet; the classes that derive from it only need the place.
#include "model/objects/Objekt.h"

class CKoorObjekt : public CObjekt {
    DECLARE_SERIAL(CKoorObjekt)
public:
    CKoorObjekt();
    explicit CKoorObjekt(CTarveloObjekt* model);
    CKoorObjekt(CTarveloObjekt* model, int);
    CKoorObjekt(CTarveloObjekt* model, UxString name);
    CKoorObjekt(CTarveloObjekt* model, CKoorObjekt* quelle);
    ~CKoorObjekt() override;

    using CObjekt::operator=;
    virtual CKoorObjekt& operator=(CKoorObjekt* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;

    virtual void setGKK(double rechts, double hoch)
    {
        fRechts = rechts;
        fHoch = hoch;
    }
    double getGKKRechts() const { return fRechts; }
    double getGKKHoch() const { return fHoch; }
    double Distanz(CKoorObjekt* anderes) const;
    virtual int GetDraw() { return 1; }

    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

protected:
    double fRechts = 0.0;
    double fHoch = 0.0;
};

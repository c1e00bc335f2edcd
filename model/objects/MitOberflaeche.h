#pragma once
// A flow element that holds a connected surface area and answers the area's questions by
// asking it. The flow element base keeps no surface of its own, so the element holds it.
#include "model/flow/Abfluss.h"

class CMRFlaeche;

class CMitOberflaeche : public CAbfluss {
public:
    CMitOberflaeche() = default;
    ~CMitOberflaeche() override = default;

    // The surface, held and not deleted: the model owns its objects. With null the element
    // has none.
    void SetOberflaeche(CMRFlaeche* flaeche);
    CMRFlaeche* GetOberflaeche() override { return pOberflaeche; }

    // Passed on to the surface; without one nothing happens or 0.0 is answered.
    void setAbflBildParamBasis(CAbflBildParamBasis* satz) override;
    void setGebiet(CGebiet* gebiet) override;
    double getSumRegenBrutto() override;
    double getSumRegenNetto() override;
    double getSumVMuld() override;
    double getSumVBen() override;
    // The surface's area in m² (it keeps hectares).
    double getOberflaeche() override;

private:
    // The surface when the element has one, else null.
    CAbfluss* Flaeche() const;

    CMRFlaeche* pOberflaeche = nullptr;
    int bOberflaeche = 0;
};

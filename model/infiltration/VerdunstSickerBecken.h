#pragma once
// The evaporating infiltrating basin: an infiltrating basin that loses the evaporation of
// its water surface in every step. Base of the swale and the soil storage.
#include "model/flow/ElementForm.h"
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/VerdunstTeil.h"

// The evaporation volume of a step is taken at the current level; the step field keeps the
// evaporation depth (m) until the step takes the volume out. The checks are the infiltrating
// basin's; the simulation hosts also want an evaporation object.
class CVerdunstSickerBecken : public TVerdunstTeil<CSickerBecken> {
    DECLARE_VERDUNST_ART(CVerdunstSickerBecken, CSickerBecken)

private:
    void KonstruiereModell(CTarveloObjekt* model);
    int* EigenerKopf();
};

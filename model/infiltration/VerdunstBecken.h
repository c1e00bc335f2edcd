#pragma once
// The evaporating basin: a basin that loses the evaporation of its water surface in every
// step. The water surface over the level is the derivative of the volume curve. Base of the
// pond, the retention basin and the green roof.
#include "model/flow/ElementForm.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/VerdunstTeil.h"

inline constexpr int TYP_VERDUNSTBECKEN = 8500;

// Nothing evaporates with evaporation switched off or without a linked series. With
// evaporation on, the checks want an evaporation object linked (5117).
class CVerdunstBecken : public TVerdunstTeil<CBecken> {
    DECLARE_VERDUNST_ART(CVerdunstBecken, CBecken)

    int bVerdunstung;

private:
    void KonstruiereModell(CTarveloObjekt* model);
    int* EigenerKopf();
};

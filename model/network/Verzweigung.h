#pragma once
// The flow divider: sends a fixed share of every step's inflow to its overflow target and
// the rest on to its outflow target.
#include "model/network/RueForm.h"

class CVerzweigung : public TRueForm<CVerzweigung, &CTarveloObjekt::VerzweigungListe, 5> {
    DECLARE_RUE_FORM(CVerzweigung, 9337)

    void BerechneVolumenEtc() override { fAnteilDrossel = 1.0 - fAnteilAbzweig; }

    double fAnteilDrossel; // share going on, 1 - fAnteilAbzweig
    double fAnteilAbzweig; // share going to the overflow target
};

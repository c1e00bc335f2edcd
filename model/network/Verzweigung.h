#pragma once
// The flow divider: sends a fixed share of every step's inflow to its overflow target and
// the rest on to its outflow target.
#include "model/network/RueForm.h"

class CVerzweigung : public TRueForm<CVerzweigung, &CTarveloObjekt::VerzweigungListe, 5> {
    DECLARE_RUE_FORM(CVerzweigung, 9337)

    void BerechneVolumenEtc() override { fAnteilDrossel = 1.0 - fAnteilAbzweig; }
    // The base's header line with a title for the branch share behind the record.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    double fAnteilDrossel; // share going on, 1 - fAnteilAbzweig
    double fAnteilAbzweig; // share going to the overflow target
};

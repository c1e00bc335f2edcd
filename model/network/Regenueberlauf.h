#pragma once
// The combined-sewer overflow: passes its inflow on up to the throttle flow Qdr and spills
// the rest. Qdr comes from the throttle type: a specific flow per hectare of the reduced area
// above (0), Qdr itself (1) or a multiple x of the dry-weather sewage flow above plus the
// extraneous water (2). Above Qdr the continuing flow rises to f·Qdr at five times Qdr.
#include "model/network/RueForm.h"

class CRegenueberlauf : public TRueForm<CRegenueberlauf, &CTarveloObjekt::RegenueberlaufListe, 7> {
    DECLARE_RUE_FORM(CRegenueberlauf, 9330)

    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void BerechneVolumenEtc() override { BerechneMaxDrossel(); }
    void BerechneMaxDrossel();
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    // Largest inflow of the curve that does not overflow yet.
    double getQabDrosselMax();
    // Largest overflow of the curve, not below 0.
    double getQabUeberMax();
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    int iReserviert2;       // archived and copied
    double fSpende;         // m³/(s·ha)
    double fQDrossel;       // Qdr, m³/s
    double fDrosselbeiwert; // f
    double fReserve1;
    double fReserve2;       // archived
    double fX;
    int iDrosselTyp;
};

#pragma once
// The combined-sewer overflow: passes its inflow on up to the throttle flow Qdr and spills
// the rest. Qdr comes from the throttle type: a specific flow per hectare of the reduced area
// above (0), Qdr itself (1) or a multiple x of the dry-weather sewage flow above plus the
// extraneous water (2). Above Qdr the continuing flow rises to f·Qdr at five times Qdr.
#include "model/network/RueForm.h"

class CRegenueberlauf : public TRueForm<CRegenueberlauf, &CTarveloObjekt::RegenueberlaufListe, 7> {
    DECLARE_SERIAL(CRegenueberlauf)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9330; }
public:
    CRegenueberlauf() { CRegenueberlauf::Init1(); }
    template <class... A>
    explicit CRegenueberlauf(CTarveloObjekt* model, A&&... a) : TRueForm(model, a...)
    {
        ElementFertig(a...);
    }

    using CRueVerzweigung::operator=;
    virtual void operator=(CRegenueberlauf* quelle);
    void Init1() override;
    void InitFelder() {}
    void BerechneVolumenEtc() override { BerechneMaxDrossel(); }
    void BerechneMaxDrossel();
    void BerechneQuebKennlinie() override;
    void Abfluss() override;

    // Largest inflow of the curve that does not overflow yet.
    double getQabDrosselMax();
    // Largest overflow of the curve, not below 0.
    double getQabUeberMax();

    void Serialize(CArchive& ar) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;

    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

    int iReserviert2;       // archived and copied
    double fSpende;         // m³/(s·ha)
    double fQDrossel;       // Qdr, m³/s
    double fDrosselbeiwert; // f
    double fReserve1;
    double fReserve2;       // archived
    double fX;
    int iDrosselTyp;
};

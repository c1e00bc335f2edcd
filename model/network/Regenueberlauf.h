#pragma once
// The combined-sewer overflow: passes its inflow on up to the throttle flow Qdr and spills
// the rest. Qdr comes from the throttle type: a specific flow per hectare of the reduced area
// above (0), Qdr itself (1) or a multiple x of the dry-weather sewage flow above plus the
// extraneous water (2). Above Qdr the continuing flow rises to f·Qdr at five times Qdr.
#include "model/network/RueVerzweigung.h"

class CRegenueberlauf : public CRueVerzweigung {
    DECLARE_SERIAL(CRegenueberlauf)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9330; }
public:
    CRegenueberlauf();
    CRegenueberlauf(CTarveloObjekt* model, UxString name);
    CRegenueberlauf(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CRegenueberlauf(CTarveloObjekt* model, CRegenueberlauf* quelle);
    ~CRegenueberlauf() override;

    using CRueVerzweigung::operator=;
    virtual void operator=(CRegenueberlauf* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CRueVerzweigung::Init2(); }
    void Init3() override { CRueVerzweigung::Init3(); }
    void InitFelder() {}
    void BerechneVolumenEtc() override { BerechneMaxDrossel(); }
    void BerechneMaxDrossel();
    void BerechneQuebKennlinie() override;
    int CheckData(int code) override;
    void Abfluss() override;
    void Fehler() override { CRueVerzweigung::Fehler(); }

    // Largest inflow of the curve that does not overflow yet.
    double getQabDrosselMax();
    // Largest overflow of the curve, not below 0.
    double getQabUeberMax();

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 6 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

    int iReserviert2;       // archived and copied
    double fSpende;         // m³/(s·ha)
    double fQDrossel;       // Qdr, m³/s
    double fDrosselbeiwert; // f
    double fReserve1;
    double fReserve2;       // archived
    double fX;
    int iDrosselTyp;

private:
    void Listen(CTarveloObjekt* model);
};

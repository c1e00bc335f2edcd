#pragma once
// The overflow and the divider around their base: the element's life cycle, the header
// line of their records, the shapefile record of their name, no report part of their own,
// the event table (6) and the captions at display time, water-balance volumes up to column
// `LetzteWB` of table 3.
#include "model/flow/ElementForm.h"
#include "model/flow/KnotenHilfen.h"
#include "model/network/RueVerzweigung.h"

template <class Form, CObjektListe* CTarveloObjekt::*Liste, int LetzteWB>
class TRueForm : public TElementForm<CRueVerzweigung, Form, Liste> {
public:
    void SchreibeObjektKopf(UxCSVOutput& out, int) override { this->SchreibeKopfZeile(out); }
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    int SchreibeShapeKopf(CMoTableDesc& desc) override { return knoten::NamensShapeKopf(desc); }
    int SchreibeShape(CMoRecordset& rs, int neu) override { return knoten::NamensShape(this->sName, rs, neu); }

    int GetEinzelAnzeige(int tabelle) override { return tabelle == 6 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        return EreignisTabelle(this->pRueBilanz, tabelle == 6);
    }
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override
    {
        CRueVerzweigung::InitAnzeigeTabellen(Form::pListenInfo, tabelle, model, LetzteWB);
    }

protected:
    using TElementForm<CRueVerzweigung, Form, Liste>::TElementForm;
    // A new structure's settings, called from its constructor (Init1 is the structure's); its
    // fields need nothing more.
    friend class TElementForm<CRueVerzweigung, Form, Liste>;
    void FormEinrichten() { this->Init1(); }
};

// What the overflow and the divider each declare: runtime class, statics and icon, the
// constructor set, the copy from its own kind, its values, curve and step, records and tables.
#define DECLARE_RUE_FORM(klasse, icon)                                 \
    DECLARE_SERIAL(klasse)                                             \
    DECLARE_OBJEKT_STATICS()                                           \
    UINT GetIcon() override { return icon; }                           \
    DECLARE_FORM_KONSTRUKTOREN(klasse, TRueForm)                       \
    using CRueVerzweigung::operator=;                                  \
    virtual void operator=(klasse* quelle);                            \
    void Init1() override;                                             \
    void InitFelder() {}                                               \
    void BerechneQuebKennlinie() override;                             \
    void Abfluss() override;                                           \
    void Serialize(CArchive& ar) override;                             \
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;         \
    void LeseObjekt(UxCSVInput& in, double version) override;          \
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;     \
    static void InitTabellen();                                        \
    DECLARE_DB_OPERATIONEN()                                           \
    UxString GetTabellenText(int tabelle, int spalte) override;

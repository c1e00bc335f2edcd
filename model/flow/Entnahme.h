#pragma once
// The withdrawal of a rainwater-use cistern: household and garden demand per day and the
// yearly demand that follows from them. No flow element; the cistern owns it and embeds its
// fields in its own records.
#include "model/objects/Objekt.h"

class CGanglinie;

class CEntnahme : public CObjekt {
    DECLARE_SERIAL(CEntnahme)
    DECLARE_OBJEKT_STATICS()
public:
    CEntnahme();
    explicit CEntnahme(CTarveloObjekt* model);
    CEntnahme(CTarveloObjekt* model, UxString name);
    // The demand is not taken: the record keeps its defaults.
    CEntnahme(CTarveloObjekt* model, UxString name, double);
    CEntnahme(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CEntnahme(CTarveloObjekt* model, CEntnahme* quelle);
    ~CEntnahme() override = default;

    using CObjekt::operator=;
    // Every field but the household pattern, which the owner sets.
    virtual CEntnahme& operator=(CEntnahme* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CObjekt::Init3(); }
    void Zuordnen() override;

    // Daily demands from persons and specific demands (when automatic), then the yearly demand.
    void BerechneEntnahme();
    // Current daily withdrawal in l/d with the garden pattern's factor.
    virtual double getEntnahme();

    void Serialize(CArchive& ar) override;
    // A withdrawal of its own: keyword, fields and line end.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    // The fields alone, which continue the line of the cistern that owns the withdrawal.
    void SchreibeKopfFelder(UxCSVOutput& out);
    void SchreibeFelder(UxCSVOutput& out, int modus);
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int GetEinzelAnzeige(int) override { return 0; }
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);

    int bGangGarten = 0;
    UxString sNameGangGarten;
    CGanglinie* pGangGarten = nullptr;
    CGanglinie* pGangHaushalt = nullptr;
    double fEntnahmeHaushalt = 0.0; // l/d
    double fEntnahmeGarten = 0.0;   // l/d
    double fNJahr = 600.0;          // mm
    double fPsiMittel = 0.6;
    double fAGarten = 500.0;        // m²
    double fBedarfRW = 0.0;         // m³/a
    double fPersonen = 4.0;
    double fWbWC = 22.0;            // l per person and day
    double fWbWaschm = 10.0;        // l per person and day
    double fWbGarten = 1.0;         // l per m² and day
    double fEntnahmeZusatz = 0.0;   // l/d
    int bAuto = 1;

private:
    void Listen(CTarveloObjekt* model);
};

#pragma once
// The area infiltration: a paved surface whose joints let the water held on it infiltrate at
// half the soil's kf value over the joint area. The infiltrated flow goes, in the same step,
// into the soil storage the element owns, which drains to the element's target; what the
// surface cannot hold leaves as overflow.
//
// The soil storage (and, for elements read from CSV or from old archives, the surface "OF")
// stays out of the model's lists while it belongs to the element: EinfuegeInListe enters it
// together with the element and Init2 takes it out again.
//
// The basin's area field fBeckenFlaeche holds the element's area in ha here; it is entered,
// not derived from length and width.
#include "model/infiltration/BodenTeil.h"
#include "model/infiltration/SickerBecken.h"

#include <cmath>

class CBodenSpeicher;
class CBemessungsregen;
class CMRFlaeche;
class CMoTableDesc;
class CMoRecordset;
class CRtfFile;


class CFlaechenVersickerung : public TBodenTeil<CSickerBecken> {
    DECLARE_SERIAL(CFlaechenVersickerung)
    DECLARE_OBJEKT_STATICS()
public:
    CFlaechenVersickerung();
    CFlaechenVersickerung(CTarveloObjekt* model, UxString name);
    CFlaechenVersickerung(CTarveloObjekt* model, CFlaechenVersickerung* quelle);
    // format 1 reads a ZUZER record (the name), any other the system-file record.
    CFlaechenVersickerung(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    ~CFlaechenVersickerung() override;

    // ---- Life cycle ----
    using CSickerBecken::operator=;
    CSickerBecken& operator=(CSickerBecken* quelle) override;
    virtual CFlaechenVersickerung& operator=(CFlaechenVersickerung* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    // The yearly balance hands the element the rain on its own surface (ha).
    double getWBFlaeche() override { return fBeckenFlaeche; }
    // The water-balance layout of the system file: the area (ha).
    double GetWBFlaecheHa() override { return fBeckenFlaeche; }
    void SetWBFlaecheHa(double ha) override { fBeckenFlaeche = ha; }
    void Init1() override;
    void Init2() override;
    void Neu() override;

    // ---- Curves ----
    void BerechneVolumenEtc() override;
    void BerechneVolumenKennlinie() override;
    void BerechneSickerKennlinie() override;
    double BerechneMaxUeberlauf() override;
    void BerechneQuebKennlinie() override;
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;

    // ---- Links ----
    void Zuordnen() override;
    using CSickerBecken::Zuordnen;
    void setNameZiel(UxString name) override;
    void setNameZielQueb(UxString name) override;

    // ---- Design ----
    void Vordimensionierung() override;
    bool HatBemessung() const override { return true; }
    // Its area, whatever dimension the run names.
    int AngepassteAbmessung(int) const override { return 3; }
    // Its design asks for an area, gives no volume and no emptying time.
    double BemessungsVolumenErf() const override { return NAN; }
    // It stores nothing: its design is an area.
    double TabellenVolumen() override { return NAN; }
    double EntleerungszeitStunden() const override { return NAN; }
    UxString BemessungsErgebnis() override;
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    // The design's own failure, judged without storing anything.
    std::vector<UxString> BemessungsFehler() override;
    // Fills the chart buffers (80 values each) and returns the number of points (72 or 30).
    int EStauVerh(double* dauern, double* flaechen, double* spenden);
    // The required area in m², whichever dimension is named.
    double WertAnpassen(int iWert) override;
    // The area in the unit the page shows it in.
    bool SeitenBereich(const CBecken* teil, int i, SBereich& b) const override;
    // Adapts the element's own area to the design; no length, width or depth holds an area.
    void WertAnpassen(int iModus, int iWert) override;
    void LoescheErgebnisseVorDim() override;
    // An area alone, in m²; it is too small when the design asks for more area.
    SGroesse GetGroesse() override;
    int IstZuKlein() override;

    // ---- Step ----
    void Fracht() override;
    void LoescheErgebnisseLZS() override;
    double getSumVerdunstung() override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    // The simulation hosts' balance units and the pollutants' columns.
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UINT GetIcon() override { return 9313; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;

    double fFugenanteil;  // % of the area taken by infiltrating joints
    double fFlaecheErf;   // m², the design result
    int iTypAnzeige;      // unit of the area in the dialogs: 0 m², 1 ha

protected:
    // Surcharge events end by criterion 2; the infiltration reaches the target only through
    // the soil storage, and the flows are zeroed at the end of the step.
    void BilanzSchritt(bool gefuellt, double h) override;
    void GibAbflussWeiter() override;
    void SchrittEnde() override;
    // A cell of the other design hosts' data (type 0) or design table (type 3).
    UxString GetTabellenTextPlanung(int typ, int spalte);
    virtual CBemessungsregen* BemessungsRegen() const;
    virtual double Regenspende(CBemessungsregen* regen, double dauer);
    virtual bool StatistikModus(CBemessungsregen* regen) const;

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
    [[noreturn]] void Versagt();
    // The design's formula on the element as it is: the required area, and whether the
    // joints can take the rain at all. The rain's own faults are thrown.
    struct SEntwurf {
        bool bGelungen = false;
        bool bMitSpende = false;
        double fFlaeche = 0.0;  // m²
        double fSpende = 0.0;   // l/(s·ha)
    };
    SEntwurf Entwurf();
};

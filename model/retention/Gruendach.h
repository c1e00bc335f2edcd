#pragma once
// The green roof: two stacked layers. The vegetation layer on top is an owned soil storage
// (kind 3); what seeps out of it fills the drainage layer, which is this element, an
// evaporating basin with a throttled outflow and an overflow. What evaporates from the
// drainage layer rises into the vegetation layer in the next step.
//
// The vegetation layer and, in roofs read from older files, the surface "OF" belong to the
// roof alone: they stay out of the model's lists and are stepped, checked, written and
// archived only through it.
#include "model/infiltration/BodenTeil.h"
#include "model/infiltration/VerdunstBecken.h"

#include <cmath>

class CBodenSpeicher;
class CMRFlaeche;
class CMoTableDesc;
class CMoRecordset;

class CGruendach : public TBodenTeil<CVerdunstBecken> {
    DECLARE_SERIAL(CGruendach)
    DECLARE_OBJEKT_STATICS()
public:
    CGruendach();
    CGruendach(CTarveloObjekt* model, UxString name);
    // format 1 reads a ZUZER record (nothing for a roof), any other the system-file record.
    CGruendach(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CGruendach(CTarveloObjekt* model, CGruendach* quelle);
    ~CGruendach() override;

    // ---- Life cycle ----
    using CVerdunstBecken::operator=;
    CVerdunstBecken& operator=(CVerdunstBecken* quelle) override;
    virtual CGruendach& operator=(CGruendach* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    // The links of both layers go; the vegetation layer itself stays the roof's.
    void LoescheVerbindungen() override;
    void Init1() override;
    void Init2() override;
    void Neu() override;
    // The vegetation layer drains into the roof; its overflow goes where the roof drains.
    void Zuordnen() override;
    using CVerdunstBecken::Zuordnen;
    void BerechneVolumenEtc() override;
    virtual void BerechneMaxDrossel();
    double BerechneMaxUeberlauf() override;
    void BerechneFlaechenOberhalb(UxString name) override;
    void SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall);
    void SetAusgabe(int an);

    // ---- Design: the roof has none ----
    void Vordimensionierung() override { fVolumenErf = 0.0; }
    // The roof area of the water balance, in m².
    SGroesse GetGroesse() override { return {NAN, NAN, NAN, fFlaecheWB * 10000.0}; }
    bool HatRegenBemessung() const override { return false; }
    // The drainage layer's storage serves the simulation hosts: in this program no page sets
    // its area or thickness, and the roof's water balance does not read it.
    double TabellenVolumen() override { return NAN; }
    // What the roof's row stands on: its roof area and shares in the water balance.
    UxString BemessungsGrundlage() override;
    void LoescheErgebnisseVorDim() override;
    void BerechneMassen() override {}

    // ---- Curves ----
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    void BerechneVolumenKennlinie() override;
    void BerechneQabKennlinie() override;
    void BerechneQuebKennlinie() override;
    void BerechneWasserflaeche() override;

    // ---- Step ----
    void InitSimulation() override;
    void Abfluss() override;
    // Open water x the series' depth, at most what the vegetation layer could not evaporate.
    double BerechneVerdunstung() override;
    void Fehler() override;
    void LoescheErgebnisse() override;
    double getSumVerdunstung() override;
    double getWBFlaeche() override { return fFlaecheWB; }
    // The water-balance layout of the system file: roof type and roof area (ha).
    int GetWBTypNummer() override { return iTypGruendach; }
    void SetWBTypNummer(int typ) override { iTypGruendach = typ; }
    double GetWBFlaecheHa() override { return fFlaecheWB; }
    void SetWBFlaecheHa(double ha) override { fFlaecheWB = ha; }

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput&, double) override {}
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // Host code of the program that wrote the archive being read; -1: the one the model
    // archive names (iHostcodeDatei_g). Files of the original program carry the block of
    // the main program only when it wrote them.
    static int iHostcodeDatei;

    // ---- Display and checks ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    // Loads (k = 7 per pollutant) or concentrations (k = 6) of the vegetation layer, then of
    // the drainage layer.
    UxString GetTabellenTextFracht(int spalte, int konz);
    UINT GetIcon() override { return 9315; }
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    CMRFlaeche* GetOberflaeche() override { return pOberflaeche; }
    double getSumKapAufstieg() const { return fSumKapAufstieg; }

    int bDrosAuto;
    double GebDros;          // m³/s per ha
    double MaxDros;          // m³/s
    double fPorenanteil;
    double fKfWertVS;        // m/s
    int iTypGruendach;       // 0 extensive, 1 intensive
    double fFlaecheWB;       // ha
    int iEinheitFlaeche;     // 0 m², 1 ha

protected:
    // The evaporation rises into the drainage layer; surcharge counts above the damming
    // height only; the layer's rise is summed in place of an evaporation.
    double EntnehmeVerdunstung() override;
    void BilanzSchritt(bool gefuellt, double h) override;
    void SummiereSchritt(double verdunstung, double dt) override;

    double fSumKapAufstieg;  // m³

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
    // A vegetation layer of kind 3 of that name, kept out of the model's lists.
    CBodenSpeicher* NeueSchicht(const UxString& name);
    void NameSchicht();
    void SerializeBlock(CArchive& ar);
};

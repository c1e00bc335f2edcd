#pragma once
// The retention basin: an open basin with a rectangular top, sloped or vertical walls, a
// throttled outflow and an overflow above a sill, sized by the simple method of DWA-A 117.
#include "model/infiltration/VerdunstBecken.h"

inline constexpr int TYP_RHB = 8474;

class CRHB : public CVerdunstBecken {
    DECLARE_SERIAL(CRHB)
    DECLARE_OBJEKT_STATICS()
public:
    CRHB();
    explicit CRHB(CTarveloObjekt* model);
    CRHB(CTarveloObjekt* model, UxString name);
    CRHB(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CRHB(CTarveloObjekt* model, CRHB* quelle);
    ~CRHB() override;

    // ---- Life cycle ----
    using CVerdunstBecken::operator=;
    CVerdunstBecken& operator=(CVerdunstBecken* quelle) override;
    virtual CRHB& operator=(CRHB* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Neu() override;
    // The water-balance layout of the system file: the basin type.
    int GetWBTypNummer() override { return iBeckenTyp; }
    void SetWBTypNummer(int typ) override { iBeckenTyp = typ; }
    double getVolumen() override { return fSpeicherVolumen; }
    // The basin's checks, a bottom left by the slopes (5974) and the evaporation series.
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;

    // ---- Geometry, throttle and overflow ----
    // Slopes that meet at or above the bottom leave no basin: bottom and volumes then stay 0.
    void BerechneVolumenEtc() override;
    bool GeometrieGueltig() const;
    virtual void BerechneMaxDrossel();
    double BerechneMaxUeberlauf() override;
    void BerechneVolumenKennlinie() override;
    void BerechneQabKennlinie() override;
    void BerechneQuebKennlinie() override;

    // ---- Design after DWA-A 117 ----
    void Vordimensionierung() override;
    bool HatBemessung() const override { return true; }
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    // The throttle the basin has with what reaches it now, as its design will take it (m³/s).
    double DrosselMax() const { return GEBDROSAUT ? GEBDROS * getFlaecheZulauf() : MaxQdr; }
    // Nothing reaching it, the rain, and a basin whose throttle lets nothing out.
    std::vector<UxString> BemessungsFehler() override;
    // No page of the program sets its design's inputs: n, fZ, the flow time, the throttle,
    // the slope, the freeboard and the sizes the run does not adapt are its presets.
    UxString BemessungsVorgaben() override;
    // The basin's design keeps its emptying time in hours.
    double EntleerungszeitStunden() const override { return fEntleerungszeit; }
    double BerechneFA(double n, double tf, double q);
    // Durations (min) and required volumes (m³) for a chart; room for 78 points.
    int EStauVerh(double* dauer, double* volumen);
    using CVerdunstBecken::WertAnpassen;
    double WertAnpassen(int iWert) override;
    void BerechneMassen() override {}

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // ---- Display ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString, int, int) override { return 0; }
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    // The events table of the simulation hosts shows the basin balance's surcharge events.
    int GetEinzelAnzeige(int tabelle) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UINT GetIcon() override { return 9327; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    double Slaenge;     // m
    double Sbreite;     // m
    double Sflaeche;    // m²
    double NEIGUNG;     // 1 : m
    int GEBDROSAUT;
    double GEBDROS;     // m³/(s·ha) of the total area
    double MaxQdr;      // m³/s
    double MinQdr;      // m³/s
    double TF;          // min
    double BR;          // s
    int iBeckenTyp;     // 0 earth, 1 concrete

private:
    void KonstruiereModell(CTarveloObjekt* model);
    // The specific throttle outflow q (l/(s·ha) of Au) less the throttles upstream.
    double DrosselSpende();
    // The connected area of the design (ha): directly above and through other elements.
    double Au();
    int NimmtDrosselOberhalb() const override { return 1; }
};

#pragma once
// The infiltration shaft: a vertical ring of nominal diameter DN into which runoff flows and
// from whose bottom and lower wall it infiltrates; designed after DWA-A 138 for its depth.
#include "model/infiltration/SickerBecken.h"

class CMoTableDesc;
class CMoRecordset;

inline constexpr int TYP_SCHACHTVERSICKERUNG = 8455;

class CSchachtVersickerung : public CSickerBecken {
    DECLARE_SERIAL(CSchachtVersickerung)
    DECLARE_OBJEKT_STATICS()
public:
    CSchachtVersickerung();
    CSchachtVersickerung(CTarveloObjekt* model, UxString name);
    // format 1 reads a ZUZER record (the name), any other the system-file record.
    CSchachtVersickerung(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CSchachtVersickerung(CTarveloObjekt* model, CSchachtVersickerung* quelle);
    ~CSchachtVersickerung() override;

    // ---- Life cycle ----
    using CSickerBecken::operator=;
    CSickerBecken& operator=(CSickerBecken* quelle) override;
    virtual CSchachtVersickerung& operator=(CSchachtVersickerung* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Neu() override;

    // Inner and outer diameter of the standard shaft DN (mm), else DN/1000 and 1.2 x inner.
    // DN itself is not stored here.
    void setDurchmesser(int DN);
    int IstStandard() const { return bStandard; }
    // The DN is a standard shaft and the diameters are its table's.
    bool StandardDurchmesser() const;

    // ---- Volumes and curves ----
    void BerechneVolumenEtc() override;
    void BerechneVolumenKennlinie() override;
    void BerechneSickerKennlinie() override;
    void BerechneQuebKennlinie() override;
    // Automatic: free outflow through the inner cross-section at 1.05 x the depth,
    // A_i x sqrt(2 g x 1.05 h) x 0.7, as the trench's overflow rule.
    double BerechneMaxUeberlauf() override;

    // ---- Design ----
    void Vordimensionierung() override;
    bool HatBemessung() const override { return true; }
    // A shaft has no length or width: its depth is what the design sizes.
    int AngepassteAbmessung(int) const override { return 2; }
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    // Its design raises each of them.
    std::vector<UINT> BemessungsHinweise() override;
    std::vector<UxString> BemessungsFehler() override;
    int EStauVerh(double* dauern, double* volumen, double* regenspenden);
    // Only the depth (2) is adapted: the design volume over the inner area, rounded up to
    // 0.01 m; 0 for the length and the width, which the shaft does not have.
    using CSickerBecken::WertAnpassen;
    double WertAnpassen(int iWert) override;
    bool SeitenBereich(const CBecken* teil, int i, SBereich& b) const override;
    void LoescheErgebnisseVorDim() override;
    // Round: its depth and inner area, no length or width.
    SGroesse GetGroesse() override;

    // ---- Step and check ----
    void Abfluss() override;
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeShapeKopf(CMoTableDesc& desc);
    int SchreibeShape(CMoRecordset& rs, int neu);

    // ---- Tables ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    // Table 6 is the event table of the basin balance; table 5's balance columns take the
    // model's unit.
    int GetEinzelAnzeige(int tabelle) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UINT GetIcon() override { return 9334; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    static constexpr int iAnzahlSchachtDNFelder = 4;
    static const int iSchachtDNFeld[iAnzahlSchachtDNFelder];

    double fDFilter;   // filter layer, m
    double fDSand;     // sand layer, m
    double fReserve;   // kept and copied, read by nothing
    double fDInnen;    // m
    double fDAussen;   // m
    int iDNSchacht;    // nominal diameter, mm
    int iSchachtTyp;   // 0 type A, 1 type B

private:
    void Registriere(CTarveloObjekt* model);
    double Innenflaeche() const;
    // Infiltration area wetted up to z: (z/2 + d_a/4) x d_a x pi.
    double Sickerflaeche(double z) const;
    // The water depth z in the shaft at which the rain of D minutes at intensity r balances.
    double TiefenSuche(double D, double r, double Au) const;
    bool Statistik(int& Dmax);

    int bStandard;
    double fQuebAlt;
};

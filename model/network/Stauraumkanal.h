#pragma once
// The in-sewer storage: a sloped circular sewer whose own volume is the storage of a tank.
// CSKOE (overflow at the upper end) is a first-flush tank, CSKUE (overflow at the lower end)
// a through-flow tank with clarified overflow. Both derive depth and volume curve from the
// pipe's diameter, slope and length; everything else is their base's.
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fangbecken.h"

// The water volume (m³) of a circular pipe of radius R and gradient S filled to the level h
// at its deep end, full over [0, x1] and partly filled over [x1, x2]; 0 for S <= 0.
double StauraumVolumen(double h, double R, double S, double x1, double x2);
// The ten points of the volume curve of a pipe of diameter DN (mm), slope (per mille) and
// length L up to the crest height hs.
void StauraumKennlinie(double dn, double gefaelle, double L, double hs, double h[10], double v[10]);

class CSKOE : public CFangbecken {
    DECLARE_SERIAL(CSKOE)
    DECLARE_OBJEKT_STATICS()
public:
    CSKOE();
    CSKOE(CTarveloObjekt* model, UxString name);
    CSKOE(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CSKOE(CTarveloObjekt* model, CSKOE* quelle);
    ~CSKOE() override;

    using CFangbecken::operator=;
    CFangbecken& operator=(CFangbecken* quelle) override;
    virtual CSKOE& operator=(CSKOE* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CFangbecken::Init2(); }
    void Neu() override;
    int CheckData(int code) override;
    void InitSimulation() override;

    void BerechneVolumenEtc() override;
    void BerechneVolumenKennlinie() override;
    double BerechneVolumen(const double& h, const double& R, const double& S, const double& L, const double& x1,
                           const double& x2);
    void Abfluss() override { SpeicherSchritt(nullptr); }
    void Fracht() override;

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    static void InitTabellen();
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 9 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    UINT GetIcon() override { return 9332; }

    double fGefaelle = 0.0;  // per mille
    UxString sText;          // kept for the outside model
    double fDN = 0.0;        // mm

protected:
    int& KopfFlag() override { return bAusgabeKopf; }
};

class CSKUE : public CDurchlaufbecken {
    DECLARE_SERIAL(CSKUE)
    DECLARE_OBJEKT_STATICS()
public:
    CSKUE();
    CSKUE(CTarveloObjekt* model, UxString name);
    CSKUE(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CSKUE(CTarveloObjekt* model, CSKUE* quelle);
    ~CSKUE() override;

    using CDurchlaufbecken::operator=;
    CDurchlaufbecken& operator=(CDurchlaufbecken* quelle) override;
    virtual CSKUE& operator=(CSKUE* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CDurchlaufbecken::Init2(); }
    void Neu() override;
    int CheckData(int code) override;
    void InitSimulation() override;

    void BerechneVolumenEtc() override;
    void BerechneVolumenKennlinie() override;
    double BerechneVolumen(const double& h, const double& R, const double& S, const double& L, const double& x1,
                           const double& x2);
    // The through-flow tank's step; the dry-weather overflow volume is kept as the element's own.
    void Abfluss() override;
    void Fracht() override;
    double getVolTWUebEigen() const { return fVolTWUebEigen; }

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    static void InitTabellen();
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 10 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    UINT GetIcon() override { return 9333; }

    double fGefaelle = 0.0;  // per mille
    UxString sText;
    double fDN = 0.0;        // mm

protected:
    int& KopfFlag() override { return bAusgabeKopf; }

private:
    double fVolTWUebEigen = 0.0;
};

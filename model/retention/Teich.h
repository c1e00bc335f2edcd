#pragma once
// The pond: an evaporating basin with a record, curves and lists of its own. Computed curves
// store nothing and pass the inflow on over the overflow.
#include "model/infiltration/VerdunstBecken.h"

inline constexpr int TYP_TEICH = 8460;

class CTeich : public CVerdunstBecken {
    DECLARE_SERIAL(CTeich)
    DECLARE_OBJEKT_STATICS()
public:
    CTeich();
    CTeich(CTarveloObjekt* model, UxString name);
    CTeich(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CTeich(CTarveloObjekt* model, CTeich* quelle);
    ~CTeich() override;

    using CVerdunstBecken::operator=;
    virtual CTeich& operator=(CTeich* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CBecken::Init2(); }
    void Init3() override { CBecken::Init3(); }
    void Neu() override;
    int CheckData(int code) override;

    // ---- Curves ----
    void BerechneVolumenKennlinie() override;
    void BerechneQabKennlinie() override {}
    // With MaxUebAut the maximum overflow is 1 m³/s per hectare connected directly.
    void BerechneQuebKennlinie() override;
    double BerechneMaxUeberlauf() override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    // The pond's own record names it in every host.
    bool UeberlaufzielImSatz() const override { return true; }
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    void SchreibeTest(UxCSVOutput& out) override;

    // ---- Display ----
    static void InitTabellen();
    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetTabellenTyp(int) override { return 0; }
    int GetEinzelAnzeige(int) override { return 0; }
    UINT GetIcon() override { return 9335; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    double fTeichWert;

private:
    void KonstruiereModell(CTarveloObjekt* model);
};

#pragma once
// The rainwater settling tank: a fully mixed basin with a throttle given per hectare of the
// impervious area above, an overflow, box volumes and a load step. The planning program
// offers it as "RKB".
#include "model/infiltration/Becken.h"

#include <vector>

class CMoRecordset;
class CMoTableDesc;

inline constexpr int TYP_RKB = 8471;

class CRegenKlaerBecken : public CBecken {
    DECLARE_SERIAL(CRegenKlaerBecken)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9329; }
public:
    CRegenKlaerBecken();
    explicit CRegenKlaerBecken(CTarveloObjekt* model);
    CRegenKlaerBecken(CTarveloObjekt* model, UxString name);
    CRegenKlaerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CRegenKlaerBecken(CTarveloObjekt* model, CRegenKlaerBecken* quelle);
    ~CRegenKlaerBecken() override;

    // ---- Life cycle ----
    using CBecken::operator=;
    CBecken& operator=(CBecken* quelle) override;
    virtual CRegenKlaerBecken& operator=(CRegenKlaerBecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CBecken::Init2(); }
    void Init3() override {}
    void InitFracht(int n);
    void InitFrachtVirtuell(int n) override;
    void InitSimulation() override;
    void Neu() override;
    int CheckData(int code) override;
    void LoescheErgebnisse() override;

    // ---- Geometry, throttle and curves ----
    void BerechneVolumenEtc() override;
    virtual void BerechneMaxDrossel();
    double BerechneMaxUeberlauf() override;
    void BerechneVolumenKennlinie() override;
    void BerechneQabKennlinie() override;
    void BerechneQuebKennlinie() override;
    // The tank has no design: its results are cleared and it is not marked designed.
    void Vordimensionierung() override;
    bool HatRegenBemessung() const override { return false; }

    // ---- Step ----
    void Fracht() override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    // The basin's record and, when the line has it, the throttle behind it.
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
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 8 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    double getFrachtWert(int i) const { return Wert(pFrachtWerte, i); }
    double getFrachtWertSumme(int i) const { return Wert(pFrachtWerteSumme, i); }
    void setFrachtWert(int i, double w)
    {
        if (i >= 0 && static_cast<size_t>(i) < pFrachtWerte.size())
            pFrachtWerte[static_cast<size_t>(i)] = w;
    }

    int qDrosAuto;   // the throttle follows from qDrossel and Au
    double qDrossel; // m³/(s·ha)
    double QDrossel; // m³/s
    double MinQdr;   // m³/s
    double fReserve;

private:
    void KonstruiereModell(CTarveloObjekt* model);
    std::vector<double> pFrachtWerte;
    std::vector<double> pFrachtWerteSumme;
};

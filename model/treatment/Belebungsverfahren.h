#pragma once
// A whole activated-sludge stage as one element: up to three tanks in series (anaerobic,
// denitrification, nitrification zone) and the final clarifier, which is the element
// itself. The process type chooses the tanks the water passes and the one that receives
// the return sludge. The tanks belong to the process and are no elements of the model.
#include "model/treatment/BelebungsBecken.h"
#include "model/treatment/NachklaerBecken.h"

#include <memory>

inline constexpr int TYP_BELEBUNGSVERFAHREN = 8830;

class CBelebungsverfahren : public CNachklaerBecken {
    DECLARE_SERIAL(CBelebungsverfahren)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9303; }
public:
    CBelebungsverfahren();
    explicit CBelebungsverfahren(CTarveloObjekt* model);
    CBelebungsverfahren(CTarveloObjekt* model, UxString name);
    CBelebungsverfahren(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CBelebungsverfahren(CTarveloObjekt* model, CBelebungsverfahren* quelle);
    ~CBelebungsverfahren() override;

    using CNachklaerBecken::operator=;
    virtual CBelebungsverfahren& operator=(CBelebungsverfahren* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override;
    void InitSimulation() override;
    void SimEnde() override;
    void LoescheErgebnisseLZS() override;
    void LoescheErgebnisse() override { LoescheErgebnisseLZS(); }
    void BerechneVolumenEtc() override;
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    void Zuordnen() override;
    void Neu() override;
    // A process type outside 0 to 2 would let the inflow pile up: it is refused.
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void SetAusgabe(int an) override;
    void SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int bMittel, int iSchritte) override;
    void Abfluss() override;
    int GetDraw();

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste) { CNachklaerBecken::ErzeugeDBFelder(liste); }
    static void InitTabellen();
    int GetTabellenTyp(int t) override;
    void InitAnzeige(int t, CTarveloObjekt* model) override;
    UxString GetTabellenText(int t, int spalte) override;
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    CBelebungsBecken* Anaer() const { return pAnaer.get(); }
    CBelebungsBecken* Deni() const { return pDeni.get(); }
    CBelebungsBecken* Nitri() const { return pNitri.get(); }
    // The tanks the water passes, from the entry tank on; empty for an unknown type.
    std::vector<CBelebungsBecken*> Kette() const;

    int iVerfahrensTyp = 0;

protected:
    bool Eigenstaendig() const override { return false; }

private:
    void Listen(CTarveloObjekt* model);
    // Tanks of their own, named after the process, outside the model's lists.
    void ErzeugeBecken(CTarveloObjekt* model, const UxString& name);
    void Verbinde(bool neu);
    std::unique_ptr<CBelebungsBecken> pAnaer, pDeni, pNitri;
};

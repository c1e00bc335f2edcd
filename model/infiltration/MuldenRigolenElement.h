#pragma once
// The swale-trench element the user places: the swale-trench base with a water-balance type
// of its own, its own model list, record keyword and table layouts.
#include "model/infiltration/MRBasisElement.h"

class CMuldenRigolenElement : public CMRBasisElement {
    DECLARE_SERIAL(CMuldenRigolenElement)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9322; }
public:
    CMuldenRigolenElement();
    explicit CMuldenRigolenElement(TeilAusSatz);
    CMuldenRigolenElement(CTarveloObjekt* model, UxString name);
    CMuldenRigolenElement(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    CMuldenRigolenElement(CTarveloObjekt* model, CMuldenRigolenElement* quelle);
    ~CMuldenRigolenElement() override;

    using CMRBasisElement::operator=;
    CMRBasisElement& operator=(CMRBasisElement* quelle) override;
    virtual CMuldenRigolenElement& operator=(CMuldenRigolenElement* quelle);
    void Kopiere(CObjekt* quelle) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Neu() override;
    // The water-balance layout of the system file: the element type, without the presets
    // that SetMRTyp gives (the shares are read with it).
    int GetWBTypNummer() override { return iMRTyp; }
    void SetWBTypNummer(int typ) override { iMRTyp = typ; }
    // Type 0 unnetworked, 1 system, 2 sealed system: sets the water-balance shares.
    void SetMRTyp(int typ);
    // The unnetworked element has no outlet, so no throttle to drain its trench.
    bool HatDrossel() const override { return iMRTyp != 0; }

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseZuzerObjekt(UxCSVInput&, double) override {}
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    // The simulation hosts edit the swale's dimensions; elsewhere nothing is editable.
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    int GetEinzelAnzeige(int tabelle) override { return GetTabellenTyp(tabelle) == 9 ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
    }

    int iMRTyp;
};

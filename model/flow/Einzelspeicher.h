#pragma once
// The single reservoir: a flow element of its own lists whose step passes its inflow on.
#include "model/flow/Abfluss.h"

class CEinzelspeicher : public CAbfluss {
    DECLARE_SERIAL(CEinzelspeicher)
    DECLARE_OBJEKT_STATICS()
public:
    CEinzelspeicher();
    CEinzelspeicher(CTarveloObjekt* model, UxString name);
    CEinzelspeicher(CTarveloObjekt* model, CEinzelspeicher* quelle);
    ~CEinzelspeicher() override;

    using CAbfluss::operator=;
    virtual CEinzelspeicher& operator=(CEinzelspeicher* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override { CAbfluss::Init2(); }
    int CheckData(int code) override;
    // Loads pass straight through to the target.
    void Fracht() override;
    int GetEinzelAnzeige(int) override { return 0; }
    // The flow element's record framed by the keyword and the line end, which the flow
    // element's own writer leaves to the kinds built on it.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    UINT GetIcon() override { return 9316; }
    // "Daten" and "Wasserbilanz" with the element's own areas.
    UxString GetTabellenText(int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);

private:
    void Listen(CTarveloObjekt* model);
};

#pragma once
// A catchment drained by decentralised facilities: a flow element that links a
// decentralised parameter set with its outflow target and a second element by name. It is
// model data only: its step does nothing, the set's own elements do the work.
#include "model/flow/Abfluss.h"

#include <vector>

class CAbflBildParamDezRWB;

inline constexpr int TYP_DEZRWBGEBIET = 8472;

class CDezRWBGebiet : public CAbfluss {
    DECLARE_SERIAL(CDezRWBGebiet)
    DECLARE_OBJEKT_STATICS()
public:
    CDezRWBGebiet();
    CDezRWBGebiet(CTarveloObjekt* model, UxString name);
    // art 1: the outside system file's record (the name alone); any other the CSV record.
    CDezRWBGebiet(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    ~CDezRWBGebiet() override;

    void Init1() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    // The three links by exact name; a name that matches nothing leaves its link empty.
    void Zuordnen() override;
    void Abfluss() override {}
    void Fracht() override {}
    int CheckData(int code) override;

    // No header line; the record: keyword, name, target, second element, parameter set,
    // stored value, place.
    void SchreibeObjektKopf(UxCSVOutput&, int) override {}
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    // The flow element's record; our own files add the links and the stored value.
    void Serialize(CArchive& ar) override;

    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetEinzelAnzeige(int) override { return 0; }

    UxString getNameElement2() const { return sNameElement2; }
    UxString getNameParameter() const { return sNameParameter; }
    CAbfluss* getElement2() const { return pElement2; }
    CAbflBildParamDezRWB* getParameter() const { return pParameter; }
    double getWert() const { return fWert; }
    int GetAnzahlEigeneFracht() const { return static_cast<int>(cFracht.size()); }

private:
    double fWert = 0.0;
    double fArbeit[2] = {0.0, 0.0};
    std::vector<double> cFracht;
    UxString sNameElement2;
    CAbfluss* pElement2 = nullptr;
    UxString sNameParameter;
    CAbflBildParamDezRWB* pParameter = nullptr;
};

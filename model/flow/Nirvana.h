#pragma once
// The sink: where water leaves the model. The model's default outlet is one of them.
#include "model/flow/Abfluss.h"

class CNirvana : public CAbfluss {
    DECLARE_SERIAL(CNirvana)
    DECLARE_OBJEKT_STATICS()
public:
    CNirvana();
    // Becomes the model's default outlet.
    explicit CNirvana(CTarveloObjekt* model);
    // Without the host's default target; the name is trimmed.
    CNirvana(CTarveloObjekt* model, UxString name);
    ~CNirvana() override;

    using CAbfluss::operator=;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    int CheckData(int code) override;
    // A sink never writes a hydrograph.
    void InitSimulation() override;
    void Abfluss() override;
    void Fracht() override;
    int GetEinzelAnzeige(int) override { return 0; }
    UINT GetIcon() override { return 9325; }
    // "Daten" and "Wasserbilanz"; the simulation hosts with pollutants add loads and
    // concentrations. The water leaves here, so the outflow column shows the inflow.
    UxString GetTabellenText(int tabelle, int spalte) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    // Its record is the flow element's columns behind the keyword.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    // Database record: the object's fields, the connected areas, the flow element's part
    // and the output settings.
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

private:
    void Listen(CTarveloObjekt* model);
};

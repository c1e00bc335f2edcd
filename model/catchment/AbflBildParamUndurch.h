#pragma once
// Runoff formation of impervious surfaces (wetting, depression storage, permanent loss
// 1 - PSIE) and, with other defaults and a record keyword of its own, of infiltration
// surfaces.
#include "model/catchment/AbflBildParamBasis.h"

class UxFortranInput;

class CAbflBildParamUndurch : public CAbflBildParamBasis {
    DECLARE_SERIAL(CAbflBildParamUndurch)
    DECLARE_OBJEKT_STATICS()
public:
    CAbflBildParamUndurch();
    CAbflBildParamUndurch(CTarveloObjekt* model, UxString name);
    CAbflBildParamUndurch(CTarveloObjekt* model, UxString name, double psiA, double psiE, double vMuld, double vBen);
    CAbflBildParamUndurch(CTarveloObjekt* model, UxString name, double psi);
    // format 1 a ZUZER record, any other the system-file record.
    CAbflBildParamUndurch(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CAbflBildParamUndurch(CTarveloObjekt* model, UxFortranInput& in);
    CAbflBildParamUndurch(CTarveloObjekt* model, CAbflBildParamUndurch* quelle, int flag);
    ~CAbflBildParamUndurch() override;

    using CAbflBildParamBasis::operator=;
    virtual CAbflBildParamUndurch& operator=(CAbflBildParamUndurch* quelle);

    void Init1() override;
    void Init2() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void AbflWirksNieder(double N, double E, double f) override;
    void SimEnde() override;
    int CheckData(int a) override;

    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    // One line of an outside model's parameter file; 0.
    int LeseFortranObjekt(UxFortranInput& in);

    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    static void InitTabellen();

protected:
    // Registered without a name and with the defaults, for the readers of sub-classes.
    explicit CAbflBildParamUndurch(CTarveloObjekt* model);
    // Makes a set named like the container's infiltration-surface set that set.
    void PruefeSickerSatz();
    // A set that leaves the model is its infiltration-surface set no longer.
    void VergissSickerSatz();
    // The header-written flag of the record's class.
    virtual int& KopfFlag() { return bAusgabeKopf; }
};

class CAbflBildParamSicker : public CAbflBildParamUndurch {
    DECLARE_SERIAL(CAbflBildParamSicker)
    DECLARE_OBJEKT_STATICS()
public:
    CAbflBildParamSicker();
    CAbflBildParamSicker(CTarveloObjekt* model, UxString name);
    CAbflBildParamSicker(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CAbflBildParamSicker(CTarveloObjekt* model, CAbflBildParamSicker* quelle, int flag);
    ~CAbflBildParamSicker() override;

    using CAbflBildParamUndurch::operator=;
    virtual CAbflBildParamSicker& operator=(CAbflBildParamSicker* quelle);

    void Init1() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;

protected:
    int& KopfFlag() override { return bAusgabeKopf; }
};

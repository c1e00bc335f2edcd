#pragma once
// A measured time series in a UVF file (temperature, evaporation, rain, inflow): at every
// change of day of a run it reads the records of the day and resamples them to the model's
// time step, interpolating in time between records. dfs0 series need the time-series
// component; without it the checks refuse them.
#include "base/UxFilename.h"
#include "base/UxTime.h"
#include "model/objects/InModellListe.h"
#include "model/objects/KoorObjekt.h"
#include "model/rain/ZeilenLeser.h"

#include <memory>
#include <string>
#include <vector>

class CZeitWertListe;

class CZeitreihe : public CInModellListe<CKoorObjekt> {
    DECLARE_SERIAL(CZeitreihe)
    DECLARE_OBJEKT_STATICS()
public:
    CZeitreihe();
    CZeitreihe(CTarveloObjekt* model, int);
    CZeitreihe(CTarveloObjekt* model, UxString name, int groesse);
    CZeitreihe(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CZeitreihe(CTarveloObjekt* model, CZeitreihe* quelle);
    // Out of line: the value list is complete only there.
    ~CZeitreihe() override;

    using CKoorObjekt::operator=;
    virtual CZeitreihe& operator=(CZeitreihe* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void Init2() override;
    void Init3() override {}
    int CheckData(int code) override;
    void InitSimulation() override;
    void SimEnde() override;

    void SetTypFromExtension();
    void SetDateiTyp(int t) { iDateiTyp = t; }
    int iGetDateiTyp() const { return iDateiTyp; }
    void SetDateiName(const UxString& name) { cDateiname = UxFilename(name); }
    UxFilename getDateiName() const { return cDateiname; }
    int getGroesse() const { return iGroesse; }
    void LeseKopf();
    void UVFLeseKopf() { LeseKopf(); }
    int UVFOeffnen();
    int Oeffnen();
    bool LeseKopfzeile();
    bool UVFLeseKopfzeile();
    UxDate LeseTag(int speichern);
    UxDate UVFLeseTag(int speichern);
    int Next(UxDate&, UxDate&, const unsigned&);
    int UVFLeseDatensatz();
    int DHIOeffnen() { return 1; }
    void DHILeseKopf() {}
    int DHINext() { return 0; }
    UxDate DHILeseTag(int speichern);
    void InitDatenfeld();
    double getDatenwertAktuell(const unsigned& schritt);
    void UpdateSimParam();
    UxDate getDatumErsterSatz() const { return datErster; }
    UxDate getDatumLetzterSatz() const { return datLetzter; }
    int getDateiEnde() const { return bDateiEnde; }
    void setDateiEnde(int e) { bDateiEnde = e; }
    const std::vector<double>& getTageswerte() const { return fTageswerte; }

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    DECLARE_DB_OPERATIONEN()
    static void InitTabellen();
    UxString GetTabellenText(int tabelle, int spalte) override;
    // The simulation hosts know tables 0 and 1 only; the design hosts take the index as it is.
    int GetTabellenTyp(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;

protected:
    [[noreturn]] void LeseFehlerZeile(const std::string& grund) const;

    int iDateiTyp = 0;
    int iGroesse = 0;
    int iIntervall = 5;
    int iAbtastIntervall = 5;
    int iReserve = 0;
    int bDateiEnde = 0;
    double fWertAktuell = 0.0;
    double fWertVorher = 0.0;
    double fLetzterGueltig = 0.0;
    std::vector<double> fTageswerte;
    double fFehlwert = -999.0;
    int iAnzProTag = 288;
    int iAnzProStunde = 12;
    int bSatzOffen = 0;
    UxFilename cDateiname;
    UxString sStationNr;
    UxString sStationName;
    UxString sReserve1;
    UxString sReserve2;
    std::string sZeile;
    UxString sGroesse;
    UxTime zeitAbtast;
    UxDate datTag;
    UxTime zeitVorher;
    UxDate datVorher;
    UxTime zeitSatz;
    UxDate datSatz;
    UxDate datGelesen;
    UxDate datErster;
    UxDate datLetzter;
    CZeilenLeser cLeser;
    std::unique_ptr<CZeitWertListe> pListe;
    int iLeseStatus = 0;
};

// The inflow series: a time series kept and shown as an object kind of its own.
class CAbflussZeitreihe : public CZeitreihe {
    DECLARE_SERIAL(CAbflussZeitreihe)
    DECLARE_OBJEKT_STATICS()
public:
    UINT GetIcon() override { return 9609; }
    virtual CDib* GetBitmap();
    CAbflussZeitreihe();
    CAbflussZeitreihe(CTarveloObjekt* model, UxString name);
    CAbflussZeitreihe(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CAbflussZeitreihe(CTarveloObjekt* model, CAbflussZeitreihe* quelle);
    ~CAbflussZeitreihe() override;

    using CZeitreihe::operator=;
    virtual CAbflussZeitreihe& operator=(CAbflussZeitreihe* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    static void InitTabellen();
};

#pragma once
// Settings of an online operation of the model: the rain-data server, the run interval,
// pre-run and forecast, and the elapsed time of the last run. No password is kept.
#include "model/objects/Objekt.h"

#include <cstdint>
#include <vector>

class CKalvecontrol : public CObjekt {
    DECLARE_SERIAL(CKalvecontrol)
    DECLARE_OBJEKT_STATICS()
public:
    CKalvecontrol();
    CKalvecontrol(CTarveloObjekt* model, UxString name);

    using CObjekt::operator=;
    virtual CKalvecontrol& operator=(CKalvecontrol* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void LoescheAusListe() override;
    int CheckData(int) override { return 1; }
    void Serialize(CArchive& ar) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    // No record of its own in the system file: the base's name and comment would stand
    // there without keyword or line end and spoil the line after them.
    void SchreibeObjektKopf(UxCSVOutput&, int) override {}
    void SchreibeObjekt(UxCSVOutput&, int) override {}
    static void InitTabellen();
    // Its table has no field: nothing is written and no position used.
    int SchreibeDBFelder(CDBFeldListe*, int) override { return 0; }
    // Its settings are shown in its table only; its field/value list stays empty.
    std::vector<std::pair<UxString, UxString>> FeldWerte() const { return {}; }
    // No bitmap of its own is loaded: the class shows an empty one.
    CDib* GetBitmapEinzel() override;

    // Elapsed whole minutes since the run start; counts the run.
    void RechenenDauer();
    // Server of a new record: the setting "Kaltreno"/"Server" of the profile, empty by default.
    static UxString VorgabeServer();

    using Zeit = std::int64_t; // seconds since 1970, local time as the clock gives it
    UxString sAnzeigeName;
    Zeit tStart;
    Zeit tZweite;
    Zeit tReferenz[3];
    int iVorlauf;
    int iPrognose;
    int iIntervall2;
    int iSimIntervall;
    int iSimArt;
    int iLaufzeit;
    int iLaeufe;
    UxString sText1;
    UxString sDownload;
    UxString sText2;
    Zeit tDritte;
    int iAbrufIntervall;
    UxString sServer;
    UxString sBenutzer;
    UxString sVerbindung3;
};

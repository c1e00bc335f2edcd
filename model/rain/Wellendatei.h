#pragma once
// The hydrograph file for outside sewer models: catchments and flow documentation points
// each take a column, and after every step of a run one record of all columns is written,
// in the block layout (format 0), as a "*WEL" column table (1) or as dfs0 (2, through the
// time-series component). The file's name comes from the model and is kept inside the
// model's or the chosen output folder.
#include "base/UxFilename.h"
#include "base/UxTime.h"
#include "model/objects/Objekt.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Dfs0Reihe;
}

class CWellendatei : public CObjekt {
    DECLARE_SERIAL(CWellendatei)
    DECLARE_OBJEKT_STATICS()
public:
    CWellendatei();
    CWellendatei(CTarveloObjekt* model, UxString name);
    CWellendatei(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CWellendatei(CTarveloObjekt* model, CWellendatei* quelle);
    ~CWellendatei() override;

    using CObjekt::operator=;
    virtual CWellendatei& operator=(CWellendatei* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void InitSimulation() override;
    void SimEnde() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Neu() override;
    int CheckData(int code) override;

    virtual void InitFelder();
    // The next free column (the first caller gets 0).
    virtual int InkrementAnzahl();
    // Columns outside those handed out are ignored.
    virtual void AusgabeKopf(int spalte, UxString& titel);
    virtual void AusgabeWert(int spalte, double wert);
    virtual void AusgabeWerte();
    virtual void SetAusgabeZeitraum(UxDateTime& beginn, UxDateTime& ende, int summe, int intervall);
    virtual void SetAusgabe(int ein) { bAusgabe = ein; }
    void SchreibeKopf();
    void Schliessen();

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    DECLARE_DB_OPERATIONEN()
    static void InitTabellen();
    UxString GetTabellenText(int tabelle, int spalte) override;

    int getAnzahl() const { return iAnzahl; }
    // A column's caption (empty outside the columns).
    UxString getTitel(int spalte) const
    {
        return spalte >= 0 && static_cast<std::size_t>(spalte) < sTitel.size() ? sTitel[static_cast<std::size_t>(spalte)] : UxString();
    }
    // The value a column holds for the current step (0.0 outside the columns).
    double getWert(int spalte) const
    {
        return spalte >= 0 && static_cast<std::size_t>(spalte) < fWerte.size() ? fWerte[static_cast<std::size_t>(spalte)] : 0.0;
    }
    // The path the file is written to, once the header was written.
    const std::string& getPfad() const { return sPfad; }

    UxDateTime dtBeginn;
    UxDateTime dtEnde;
    UxFilename cDatei;
    int iFormat = 0;
    double fSchwelle = -0.001;
    int bAusgabe = 1;
    int iEinheit = 1;
    int iSumIntervall = 1;
    int bSumme = 0;

private:
    void Zeile(const std::string& text);
    void ZeilenEnde();

    std::unique_ptr<UxCSVDatei> pAus;
    std::unique_ptr<platform::Dfs0Reihe> pDfs0;
    int iAnzahl = 0;
    std::vector<double> fWerte;
    std::vector<UxString> sTitel;
    std::string sPfad;
};

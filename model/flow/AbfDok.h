#pragma once
// The flow documentation point: passes the water of its step on unchanged and documents it:
// hydrograph, a column of a wave file, runoff events, and the volumes above ten specific
// discharges of the area upstream. It takes dry-weather flow directly and passes the
// dry-weather and extraneous-water parts on beside the total flow.
#include "model/flow/Abfluss.h"

#include <memory>
#include <vector>

class CWellendatei;
class CBilanzEigner;

class CAbfDok : public CAbfluss {
    DECLARE_SERIAL(CAbfDok)
    DECLARE_OBJEKT_STATICS()
public:
    static constexpr int iMaxAnzahlStuetz = 10;
    // The output format that writes into the wave file.
    static constexpr int AUSGABE_WELLENDATEI = 3;

    CAbfDok();
    CAbfDok(CTarveloObjekt* model, UxString name);
    CAbfDok(CTarveloObjekt* model, CAbfDok* quelle);
    CAbfDok(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    ~CAbfDok() override;

    using CAbfluss::operator=;
    // Wave-file settings and the event balance; specific discharges, shares and column stay.
    virtual CAbfDok& operator=(CAbfDok* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CAbfluss::Init3(); }
    void InitFelder();
    void Zuordnen() override;
    void Neu() override;
    int CheckData(int code) override;

    void InitSimulation() override;
    void LoescheErgebnisseLZS() override;
    void Abfluss() override;
    void Fracht() override;
    void setQzuTW(const double& q) override { fQzuTW += q; }
    void setQzuFMD(const double& q) override { fQzuFMD += q; }
    void setQzuTW0(const double& q) override { fQzuTW0 += q; }
    void setQzuFMD0(const double& q) override { fQzuFMD0 += q; }
    void SimEnde() override;
    void InkrementWellendatei();
    void SetzeSchachtWellendatei();

    double getStuetz(int i) const { return Gueltig(i) ? fStuetz[i] : 0.0; }
    void setStuetz(int i, double q) { if (Gueltig(i)) fStuetz[i] = q; }
    double getAnteil(int i) const { return Gueltig(i) ? fAnteil[i] : 0.0; }
    int getWellenSpalte() const { return iWellenSpalte; }
    CWellendatei* getWellendatei() const { return pWellendatei; }

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    // Shapefile record: the name alone.
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;
    static void InitTabellen();
    // Tables exist for the simulation hosts (2, 4, 7, 8); the cell type of a displayed table.
    int GetTabellenTyp(int tabelle) override;
    int GetEinzelAnzeige(int tabelle) override { return GetTabellenTyp(tabelle) == 6 ? 1 : 0; }
    UINT GetIcon() override { return 9300; }
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    // The event table's list is the balance's own, which the balance remembers as active; it
    // is no object list, so the answer is null either way.
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    // The exceedance list: name, specific discharge and share ("n. b." before a run).
    void ShowData(std::vector<std::vector<UxString>>& zeilen);

    UxString sWellendatei;
    UxString sSchacht;
    // Output into the wave file: needs the file and a shaft name.
    int bWellenAusgabe = 0;

private:
    static bool Gueltig(int i) { return i >= 0 && i < iMaxAnzahlStuetz; }
    void StandardStuetz();
    CBilanzEigner* Eigner();

    CWellendatei* pWellendatei = nullptr;
    int iWellenSpalte = 0;
    int iAnzahlStuetz = iMaxAnzahlStuetz;
    double fStuetz[iMaxAnzahlStuetz] = {};
    double fAnteil[iMaxAnzahlStuetz] = {};
    double fQzuTW = 0.0;
    double fQzuFMD = 0.0;
    double fQzuTW0 = 0.0;
    double fQzuFMD0 = 0.0;
    std::unique_ptr<CBilanzEigner> pEigner;
};

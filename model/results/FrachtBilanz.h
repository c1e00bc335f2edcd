#pragma once
// The model's pollutant-load balance: per pollutant the load that entered the system, left
// it at the outlet, reached streams, groundwater and treatment plants, was withdrawn, stored
// and retained, and the balance error. One record per model; the container keeps a pointer
// to it, which the balance sets and clears itself.
//
// Before a run InitSimulation sizes and clears it, SimEnde marks the run done, and Berechne
// (the display calls it) turns the elements' load sums of the run into the balance. Every
// per-pollutant array keeps its own length; all sixteen are resized together.
#include "model/results/Einzelsatz.h"

#include <vector>

class CAbfluss;

class CFrachtBilanz : public TEinzelsatz<CFrachtBilanz> {
    // A ZUZER record (kind 1) is read as nothing.
    DECLARE_EINZELSATZ(CFrachtBilanz)
public:
    // Rows of the display.
    static constexpr int kZeilen = 13;
    // Columns of the display table: the captions and three per pollutant slot.
    static constexpr int kSpalten = 73;

    // ---- Run ----
    void InitSimulation() override;
    // Arrays sized anew (and zero) for the model's pollutant count.
    virtual void InitSimulation2();
    void InitFrachtVirtuell(int n) override;
    void LoescheErgebnisse() override;
    void SimEnde() override { bBerechnet = 1; }
    virtual void Berechne();
    virtual void BerechneFlaechen();

    // ---- Files ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput&, double) override {}
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe*, int n) override { return n; }
    int SchreibeBericht(CRtfFile* datei) override;
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }

    // ---- Display ----
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    static void SetTabellenFeldNameFracht(int spalte, UINT titelID, UxString& stoff, UINT einheitID);
    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetEinzelAnzeige(int) override { return 0; }
    // The rows of the display, kZeilen of kSpalten cells each: captions, then per pollutant
    // absolute, percentage and area-specific load.
    void ShowData(std::vector<std::vector<UxString>>& zeilen);

    // Number of pollutants the arrays hold.
    int Anzahl() const { return static_cast<int>(FrachtTW.size()); }
    int isBerechnet() const { return bBerechnet; }

    int bBerechnet = 0;
    double fFlaecheGesamt = 0.0;     // m²
    double fFlaecheUndurch = 0.0;    // m², area type 8010
    double fFlaecheDurch = 0.0;      // m², 8020
    double fFlaecheNatur = 0.0;      // m², 8025 and 8476
    double fFlaecheSicker = 0.0;     // m², 8027
    std::vector<double> FrachtTW;
    std::vector<double> FrachtRW;
    std::vector<double> FrachtZU;
    std::vector<double> FrachtAB;
    std::vector<double> FraRuKlaer;
    std::vector<double> FraZuKlaer;
    std::vector<double> FraZUgew;
    std::vector<double> Frachtgrw;
    std::vector<double> FrachtEnt;
    std::vector<double> FrachtAnf;
    std::vector<double> FrachtEnde;
    std::vector<double> FraRuGebiet;
    std::vector<double> FraRuGewaesser;
    std::vector<double> Fehler;
    std::vector<double> FehlerProz;
    std::vector<double> FraZuExt;

private:
    // The model's pollutant count, or the definition's without a model; 0..24.
    int ModellAnzahl() const;
    // All sixteen arrays with n zero entries.
    void Groesse(int n);
    std::vector<double>* Felder(int i);
};

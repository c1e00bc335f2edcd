#pragma once
// The water balance of the whole site: one record per model that sums where the water of
// the site goes (rain, evaporation, infiltration, outflow, withdrawal, storage) and how large
// the connected areas are. The container keeps a pointer to it, which the record sets and
// clears itself.
//
// Two ways of filling it:
//  - BerechneWBPelvar, the planning program's yearly balance, over the yearly volumes that
//    CTarveloObjekt::BerechnenWB has just passed through the network (the list and the
//    database writer run BerechneFlaechen, BerechnenWB and BerechneWBPelvar in that order);
//  - Berechne, the closed balance of a long-time run over the run totals of every element,
//    called by the container at the end of a run.
// After BerechneWBPelvar, Nbrutto is the rain, VerdDezSys the total evaporation, VersObfl the
// total infiltration and AblaufSys the runoff; VerdObfl and VersDezSys keep the part sums of
// the areas and of the facilities.
#include "model/results/Einzelsatz.h"

#include <vector>

class CAbfluss;
class CRtfTabelle;

// One row of a water-balance list: the label and the three value cells, and the list image
// of the row (-1 for none).
struct SWBListenZeile {
    UxString cText[4];
    int iImage = -1;
};

class CWasserBilanz : public TEinzelsatz<CWasserBilanz> {
    // A ZUZER record (kind 1) is read as nothing; operator= copies name and comment only, not
    // the areas and results.
    DECLARE_EINZELSATZ(CWasserBilanz)
public:
    // The report table: two header rows, the areas, and room for the two rows of the
    // hosts with treatment plants.
    static constexpr int kBerichtZeilen = 25;
    static constexpr int kBerichtSpalten = 4;

    // ---- Computation ----
    void InitSimulation() override;
    void LoescheErgebnisse() override;
    void SimEnde() override;
    virtual void Berechne();
    virtual void BerechneWBPelvar();
    // Area totals of the connected areas, from zero.
    virtual void BerechneFlaechen();

    // ---- Files ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput&, double) override {}
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe*, int n) override { return n; }

    // ---- Report ----
    int SchreibeBericht(CRtfFile* datei) override;
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    // Fills the report table (kBerichtZeilen x kBerichtSpalten) without writing it.
    void FuelleBerichtTabelle(CRtfTabelle& tabelle);

    // ---- Display ----
    static void InitTabellen();
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetEinzelAnzeige(int) override { return 0; }
    // The planning program's list: a fresh yearly balance.
    void ShowDataPelvar(std::vector<SWBListenZeile>& zeilen);
    // The general list: the balance of the last run.
    void ShowData(std::vector<SWBListenZeile>& zeilen);

    int isBerechnet() const { return bBerechnet; }

    int bBerechnet = 0;
    double GesFlaeche = 0.0; // m²
    double Au = 0.0;
    double UndFlaeche = 0.0;
    double DurFlaeche = 0.0;
    double NatFlaeche = 0.0;
    double SikFlache = 0.0;
    double Nbrutto = 0.0; // m³
    double Nnetto = 0.0;
    double VerdObfl = 0.0;
    double VersObfl = 0.0;
    double VersDezSys = 0.0;
    double TWzufluss = 0.0;
    double ExtZufluss = 0.0;
    double TWZugabe = 0.0;
    double ZulaufSys = 0.0;
    double AblaufSys = 0.0;
    double ZuflussGew = 0.0;
    double AblaufGW = 0.0;
    double ZuflussKA = 0.0;
    double VerdDezSys = 0.0;
    double Entnahme = 0.0;
    double AnfVolSys = 0.0;
    double RestvolSys = 0.0;
    double Fehler = 0.0;
    double FehlerProz = 0.0; // %
    // The planning balance's share of GesFlaeche that area infiltrations and green roofs
    // bring (m²); shown, not stored.
    double AnlagenFlaeche = 0.0;

private:
    // The balance rows of the general list and the report, in list order: label and value.
    struct SBilanzZeile {
        UINT nText;
        const double* pWert;
    };
    std::vector<SBilanzZeile> BilanzZeilen(bool bericht) const;
    double Faktor() const;
    UxString NichtBerechnet() const;
};

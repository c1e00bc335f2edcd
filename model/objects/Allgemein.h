#pragma once
// General settings of a model: simulation period, run titles, the factor of the treatment
// plant and the settings only the archive and the foreign system file carry.
#include "base/UxDate.h"
#include "model/objects/TextElement.h"

class UxFortranInput;

class CAllgemein : public TModellText<CAllgemein> {
    DECLARE_SERIAL(CAllgemein)
    DECLARE_OBJEKT_STATICS()
public:
    CAllgemein();
    CAllgemein(CTarveloObjekt* model, UxString name);
    CAllgemein(CTarveloObjekt* model, UxCSVInput& in, int layout, double version);
    // Records of the older fixed-column programs and of the outside system file
    // (AllgemeinFremd.cpp): the settings line of the parameter file; the record of the
    // outside file, whose layout grew with its version 6.0.
    CAllgemein(CTarveloObjekt* model, UxFortranInput& in);
    // The longest time step a file may give, in minutes: one day. The step is multiplied
    // into seconds and steps per run, so a file's value is checked before it is kept.
    static constexpr int kMaxZeitschrittMin = 1440;
    static bool ZeitschrittLesbar(int minuten) { return minuten >= 0 && minuten <= kMaxZeitschrittMin; }
    int LeseFortranObjekt(UxFortranInput& in);
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    ~CAllgemein() override;

    using CTextElement::operator=;
    virtual CAllgemein& operator=(CAllgemein* quelle);
    void Init1() override;
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    // The chapter "Allgemeines": project, company and, in the simulation hosts, the run.
    int SchreibeBericht(CRtfFile* datei) override;
    // Run title, start, end and the record's time step.
    std::vector<std::pair<UxString, UxString>> FeldWerte() const override;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    static void InitTabellen();
    // The one-row table "SIMPARAM": this record and a set of the model's settings.
    DECLARE_DB_OPERATIONEN()
    // Takes record and model settings from a list filled from the table (fixed positions).
    void LeseDbfelderALL(CDBFeldListe* liste);
    // The most map layers the table has fields for.
    static constexpr int MAX_LAYER = 20;

    UxDate getSimDatBeginn() const { return datBeginn; }
    UxDate getSimDatEnde() const { return datEnde; }
    void setSimDatBeginn(const UxDate& d) { datBeginn = d; }
    void setSimDatEnde(const UxDate& d) { datEnde = d; }
    // The simulation period of a model's settings; a model without settings gives its run
    // clock (begin and end of the last run).
    static void SimZeitraum(const CTarveloObjekt* model, UxDate& beginn, UxDate& ende);
    // The name check, then every rain gauge of the model is asked whether its files cover the
    // years of the period; the error of a missing year reaches the caller.
    int CheckData(int code) override;
    int VerdunstungBeiEreignis() const { return bVerdunstung; }
    double getEinstauvolumen() const { return fEinstauvolumen; }
    unsigned BerechneSimDauerTage() const;
    double BerechneSimDauerJahre() const;
    static int getAnzahlTageJahr(const int& jahr);
    static unsigned getAnzahlTageSimuliert(const UxDate& von, const UxDate& bis);

    int iFremd1;
    int iFremd2;
    int bVerdunstung;
    int iZeitschritt;
    double fReserve;
    double fKAFaktor;
    double fEinstauvolumen;
    double fFremd;
    UxString sRechenlauf;
    UxString sRechenlauf2;
    UxString sFremd;
    UxDate datBeginn;
    UxDate datEnde;
    int bAusgabeQNatur;
    int bAusgabeQHMP;
    int bAusgabeQInterflow;
    int bAusgabeQBasis;
    int bAusgabeQUrban;
    int bAusgabeBF;
    UxString sSerienPfad;
    int bSerienlauf;
    double fVorlaufzeit;
    UxString sAusgabeDatei;
};

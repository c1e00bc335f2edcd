#pragma once
// The rain gauge: names a rain file, describes its station, turns the file's values into
// the gross rain of every step of a run and can write its rain again as an MD, UVF or CSV
// file. Readers are day-oriented: each LeseTag fills the values of one calendar day.
//
// Files it reads are outside input: a malformed record raises a read error naming file
// and line, a day index outside the day is dropped, and the end of the data is reported
// once instead of passing silently as dry weather.
//
// Every gauge owns one rain-event balance (GetRegenBilanz), created by InitFelder. Each
// step of a run hands the step rain to it; SimEnde closes the last event and ranks them.
// iMaxAnzEreignisse and iTrennkrit are the balance's settings: set them on the gauge; the
// balance takes them in InitFelder, InitSimulation, copying and when a record is read, and
// an archived balance hands its own back to the gauge.
#include "base/UxFilename.h"
#include "base/UxTime.h"
#include "model/objects/KoorObjekt.h"
#include "model/rain/ZeilenLeser.h"

#include <memory>
#include <string>
#include <vector>

class CRegenBilanz;
class UxFortranOutput;
class UxFortranInput;
namespace platform {
class Dfs0Reihe;
}

// Input file kinds; output kinds use 0, 1, 3, 4, 5, 6.
enum ERegenDateiTyp {
    REGEN_KEINE = 0,
    REGEN_MD = 1,
    REGEN_BLOCK = 2,
    REGEN_CSV = 3,
    REGEN_UVF = 4,
    REGEN_ASCII = 5,
    REGEN_HLY = 6,
    REGEN_LFU = 7,
    REGEN_DMP = 8,
    REGEN_DFS0 = 9,
};

class CRegenMD : public CKoorObjekt {
    DECLARE_SERIAL(CRegenMD)
    DECLARE_OBJEKT_STATICS()
public:
    CRegenMD();
    CRegenMD(CTarveloObjekt* model, UxString name);
    CRegenMD(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CRegenMD(CTarveloObjekt* model, UxFortranInput& in);
    CRegenMD(CTarveloObjekt* model, CRegenMD* quelle);
    ~CRegenMD() override;

    // ---- Object ----
    using CKoorObjekt::operator=;
    virtual CRegenMD& operator=(CRegenMD* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void Init2() override;
    void InitFelder();
    void InitZaehler();
    void LoescheErgebnisse() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Neu() override;
    // Renaming: every catchment naming the old name takes the new one.
    void BezuegeAktualisieren(UxString neuerName) override;
    int CheckData(int code) override;
    virtual int CheckIntervallBreite(int dt) const;
    int GetDraw() override;
    UINT GetIcon() override { return 9326; }
    virtual CDib* GetBitmap();

    DECLARE_SATZ_OPERATIONEN()
    int LeseFortranObjekt(UxFortranInput& in);
    DECLARE_DB_OPERATIONEN()
    DECLARE_TABELLEN_OPERATIONEN()
    // Table 2 lists the rain events of each gauge; choosing it makes the kept events the
    // balance's current list.
    int GetEinzelAnzeige(int tabelle) override { return tabelle == 2 ? 1 : 0; }
    // Data, water balance and events; the simulation hosts know no further table.
    int GetTabellenTyp(int tabelle) override;
    // The rain sum's unit follows the model's water-balance mode.
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;

    // ---- Simulation ----
    void InitSimulation() override;
    void setRegenBrutto(const unsigned& schritt);
    double getRegenBrutto(const unsigned& schritt);
    void SimEnde() override;
    void UpdateSimParam();
    virtual void SetAusgabeZeitraum(UxDateTime& beginn, UxDateTime& ende, int summe, int schritte);
    virtual void SetAusgabe(int ein) { bAusgabe = ein; }
    void SchreibeKopf();
    void SchreibeGanglinie();
    void Schliessen();
    double GetTagesRegen() const { return fTagesRegen; }
    CRegenBilanz* GetRegenBilanz() const { return pRegenBilanz.get(); }
    void InitRegenfeld();
    void InitRegenHilfFeld();

    // ---- Rain files ----
    void SetTypFromExtension(int ausgabe);
    void SetRegenDateiTyp(int t) { iDateiTyp = t; }
    int iGetRegenDateiTyp() const { return iDateiTyp; }
    void SetRegenDateiTyp2(int t) { iDateiTyp2 = t; }
    int iGetRegenDateiTyp2() const { return iDateiTyp2; }
    void SetRegenDateiName(const UxString& name);
    void SetRegenDateiName2(const UxString& name);
    UxFilename getRS() const { return cDateiname; }
    UxString getKBZ() const { return sKBZ; }
    unsigned getAnzahlIntervalle() const { return static_cast<unsigned>(iAnzProTag); }
    UxDate getDatumErsterSatz() const { return datErsterSatz; }
    UxDate getDatumLetzterSatz() const { return datLetzterSatz; }
    UxDate getDatumErsteDatei() const { return datErsteDatei; }
    UxDate getDatumLetzteDatei() const { return datLetzteDatei; }
    void SetKBZ();
    void LeseKopf();
    // Values per line, day and hour from INTERVALL; false for an interval the files
    // cannot hold (not in the table of intervals).
    bool InitFaktor();
    static int WerteProZeile(int intervall);
    virtual void ErmittleAlleDateien();
    virtual int CheckeAlleJahre(int erstes, int letztes);
    int Next(UxDate& aktuell, UxDate& ende, const unsigned& dt);
    UxDate LeseTag(int addieren);
    // Reads up to the day before `ziel`; raises 5794 when the data end before it.
    void Vorspulen(const UxDate& ziel);
    void MDMakeFilename(UxFilename& aus, int jahr) const;
    int MDOeffnenZumSchreiben(int jahr);
    void SchreibeKopf(UxDate& d1, UxTime& t1, UxDate& d2, UxTime& t2);
    void SchreibeTag();
    void SchreibeEnde();
    void SchliesseDatei();
    // Set once a reader has run past the end of its data in a run.
    int getDateiEnde() const { return bDateiEnde; }

    // MD layout (MD, LFU, block files)
    void MDLeseKopf();
    void LFULeseKopf();
    int MDOeffnen(int jahr);
    int LFUOeffnen(int jahr);
    int MDNext(UxDate& aktuell, UxDate& ende, const unsigned& dt);
    int LFUNext(UxDate& aktuell, UxDate& ende, const unsigned& dt);
    int BLOCKNext(UxDate& aktuell, UxDate& ende, const unsigned& dt);
    void MDKopfzeile1(bool lfu);
    void MDKopfzeile2();
    int MDKommentarzeile();
    void MDKontrolliereLetztenDS();
    int MDLeseDatensatz();
    UxDate LeseTagMD(int addieren);
    void SchreibeKopfMD(UxFortranOutput& out, UxDate& d1, UxTime& t1, UxDate& d2, UxTime& t2);
    void SchreibeTagMD(UxFortranOutput& out);
    void SchreibeEndeMD(UxFortranOutput& out);

    // UVF
    void UVFLeseKopf();
    int UVFOeffnen();
    UINT UVFLeseKopfzeile();
    UxString UVFKopfText(UINT fehler) const;
    int UVFNext(UxDate& aktuell, UxDate& ende, const unsigned& dt);
    int UVFLeseDatensatz();
    UxDate LeseTagUVF(int addieren);
    void SchreibeKopfUVF(UxFortranOutput& out, UxDate& d1, UxTime& t1, UxDate& d2, UxTime& t2);
    void SchreibeTagUVF(UxFortranOutput& out);
    void SchreibeEndeUVF(UxFortranOutput& out);

    // ASCII listing, dump, hourly, CSV
    void ASCIILeseKopf();
    void DMPLeseKopf();
    void HLYLeseKopf();
    int ASCIIKopfzeilen();
    int ASCIINext(UxDate& aktuell, UxDate& ende, const unsigned& dt);
    int DMPOeffnen();
    void DMPLeseKopfzeile();
    int DMPNext(UxDate& aktuell, UxDate& ende, const unsigned& dt);
    int HLYNext(UxDate&, UxDate&, const unsigned&) { return 0; }
    UxDate LeseTagHLY(int) { return UxDate(0, 0, 0); }
    // A CSV rain file is only ever written: reading one yields nothing.
    void CSVLeseKopf() {}
    int CSVNext(UxDate&, UxDate&, const unsigned&) { return 0; }
    UxDate LeseTagCSV(int) { return UxDate(0, 0, 0); }
    // The CSV output has no header line and the MD output no coordinate record.
    void SchreibeKopfCSV(UxCSVOutput&, UxDate&, UxTime&, UxDate&, UxTime&) {}
    void SchreibeKoordMD(UxFortranOutput&) {}
    int ASCIILeseDatensatz();
    int DMPLeseDatensatz();
    UxDate LeseTagASCII(int addieren);
    UxDate LeseTagDMP(int addieren);
    void OeffneCSV();
    void SchreibeTagCSV(UxCSVOutput& out);
    void SchreibeEndeCSV(UxCSVOutput& out);

    // dfs0
    int DHIOeffnen(int behalten);
    UxDate DHILeseTag(int addieren);

    // ---- Model data ----
    UxFilename cDateiname;
    UxString sStation;
    UxString sKBZ;
    UxString sSystem;
    double fHoehe = 0.0;
    int iIntervall = 5;
    int iMaxAnzEreignisse = 25;
    double fNsumme = 0.0;
    int iTrennkrit = 240;
    UxFilename cAusgabeDatei;
    UxDateTime dtAusgabeBeginn;
    UxDateTime dtAusgabeEnde;
    double fSchwelle = 0.0;
    int bAusgabe = 0;
    int iSortKrit = 3;
    int iSumInter = 2;
    int bSumInter = 0;
    int bErgebnis = 0;
    UxDate datErsteDatei;
    UxDate datLetzteDatei;

    // ---- Simulation state ----
    int iFaktor = 1;
    int iAnzProTag = 288;
    int iAnzProStunde = 12;
    std::vector<double> fTageswerte;
    std::vector<double> fStundenwerte;
    double fRegen = 0.0;
    double fTagesRegen = 0.0;
    double fAusgabeSumme = 0.0;
    int iAusgabeZaehler = 0;

    // ---- Reading and writing state ----
    UxFilename cDateiname2;
    int iDateiTyp = 0;
    int iDateiTyp2 = 0;
    int iDatenArt = 0;
    UxString sArtText;
    double fEinheitenProMM = 0.0;
    double fDateiX = 0.0;
    double fDateiY = 0.0;
    std::string sZeile;
    char cSatzArt = ' ';
    int bSatzOffen = 0;
    int iAnzKommentar = 0;
    int iZaehler[5] = {0, 0, 0, 0, 0};
    long iGespeichertePos = 0;
    long iGespeicherteZeile = 0;
    int bSummenlinie = 0;
    double fVorherSumme = 0.0;
    double fZeilenwerte[12] = {};
    int iProZeile = 12;
    double fUVFSumme = 0.0;
    int bUVFLuecke = 0;
    UxTime zeitSatz;
    UxDate datSatz;
    UxDate datLeseTag;
    UxDate datErsterSatz;
    UxTime zeitErsterSatz;
    UxDate datLetzterSatz;
    UxTime zeitLetzterSatz;
    UxDate datErsteDaten;
    UxDate datLetzteDaten;

private:
    void InitLeseZustand();
    // The settings from the gauge into its balance.
    void BilanzEinstellen();
    // Takes a balance read from an archive (null: none in the file).
    void UebernimmBilanz(CRegenBilanz* bilanz, CArchive& ar);
    std::string Pfad() const;
    std::string PfadVon(const UxFilename& f) const;
    [[noreturn]] void LeseFehlerZeile(const std::string& grund) const;
    [[noreturn]] void DateiFehler(UINT id, const UxString& p1, UINT typ) const;
    void DateiEndeMelden();
    // Stores a value of the day at its index; beyond the day into the hour values, beyond
    // those dropped.
    void Speichere(long index, double wert, bool addieren);
    long Index(const UxTime& t) const;
    bool IstMDArt() const { return iDateiTyp == REGEN_MD || iDateiTyp == REGEN_BLOCK || iDateiTyp == REGEN_LFU; }
    // The one file of an LFU, block, UVF or dump gauge stays open through a run: at a change
    // of year its reading goes on where it stands.
    bool LaufDateiOffen() const { return iLaufOeffnung != 0 && cLeser.IstOffen() && cLeser.Oeffnung() == iLaufOeffnung; }
    void LaufDateiMerken() { iLaufOeffnung = cLeser.Oeffnung(); }
    // A dry day between records, for the readers that list only wet days.
    bool TagOhneSaetze();
    UxDate TagesEnde(const UxDate& ergebnis, int addieren);

    std::unique_ptr<CRegenBilanz> pRegenBilanz;
    CZeilenLeser cLeser;
    std::unique_ptr<UxFortranOutput> pTextAus;
    std::unique_ptr<UxCSVOutput> pCSVAus;
    std::unique_ptr<UxCSVDatei> pAusgabe;
    std::unique_ptr<platform::Dfs0Reihe> pDfs0;
    int iDfs0Anzahl = 0;
    int iDfs0Index = 0;
    std::string sDfs0Einheit;
    int bDateiEnde = 0;
    int bEndeGemeldet = 0;
    int bErsterAufruf = 1;
    int bSpulen = 0;
    UxDate datVorherSatz;
    unsigned long iLaufOeffnung = 0;
    // The first day of the file the gauge names, as its header gave it at set-up: the period
    // is checked against it, whatever year's file a run or a check opened since. Of a set of
    // year files, the named year's file is the first.
    UxDate datDatenBeginn{0, 0, 0};
    // The day the values parked in the hour values belong to: the day after the record that
    // ran past midnight.
    UxDate datUeberlauf{0, 0, 0};
};


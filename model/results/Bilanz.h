#pragma once
// Base of the per-element balances of a long-time run, and what a balance reads of the
// element that owns it.
//
// Per step the owner sets its flows (and level, volume, overflow), then calls the balance's
// Einstau while its event condition holds and EinstauEnde(SortKrit) otherwise; at the end
// of the run EinstauEnde(SortKrit) and Statistik. LoescheErgebnisse before a run clears it.
#include "base/UxDate.h"
#include "base/UxString.h"
#include "platform/Archive.h"
#include "platform/Object.h"
#include "platform/Types.h"

class CTarveloObjekt;
class CTabellenInfo;
class CListenInfo;
class CRtfFile;
class CEreignis;
class CEreignisListe;

// What every surcharge balance reads of its owner.
class CBilanzEigner {
public:
    virtual ~CBilanzEigner() = default;
    virtual UxString getBilanzName() = 0;    // the element's name
    virtual UxString getBilanzTypName() = 0; // its type word, for the report heading
    virtual double getBilanzQzu() = 0;       // inflow of the step, m³/s
    virtual double getBilanzQab() = 0;       // outflow of the step, m³/s
    virtual int getBilanzSortKrit() = 0;     // the criterion its events are ranked by
};

// Reads the first and last day of the simulation period of a model (the model's general
// settings); false when the model has none.
using SimZeitraumLeser = bool (*)(CTarveloObjekt* model, UxDate& beginn, UxDate& ende);

class alignas(64) CBilanz : public CObject {
    DECLARE_SERIAL(CBilanz)
public:
    CBilanz();
    explicit CBilanz(CTarveloObjekt* model);
    ~CBilanz() override = default;

    void Serialize(CArchive&) override {}

    virtual void Init1();
    virtual void Init2();
    virtual CBilanz& operator=(CBilanz*) { return *this; }
    virtual void EinfuegeInListe(CTarveloObjekt* model);
    virtual unsigned int SetAktiveTabelle(unsigned int i);

    CTabellenInfo* GetTabellenInfo();
    void setEreignisListe(CEreignisListe* liste) { pEreignisListe = liste; }
    // An owner's answer when a view asks for its event table: the list becomes the current
    // one (null: none) and is returned.
    CEreignisListe* ZeigeListe(CEreignisListe* liste) { return pEreignisListe = liste; }
    CEreignisListe* GetEreignisListe() const { return pEreignisListe; }
    void SetMaxAnzahlEreignisse(int n) { iMaxAnzahlEreignisse = n < 0 ? 0u : static_cast<unsigned int>(n); }
    int GetMaxAnzahlEreignisse() const { return static_cast<int>(iMaxAnzahlEreignisse); }
    int isAktiv() const { return bAktiv; }
    void setAktiv(int a) { bAktiv = a; }
    CTarveloObjekt* GetTarveloObjekt() const { return pTarveloObjekt; }

    static void ResetTabellen(CTabellenInfo* info, int n);
    static void SchreibeProfileTabellen(CArchive& ar, unsigned int nameID, CTabellenInfo* info, int n);
    static void LeseProfileTabellen(CArchive& ar, unsigned int nameID, CTabellenInfo* info, int n);

    // The statistics take the period from the model's general-settings record, or from the
    // reader installed here (null: the record again). Without a period Statistik leaves
    // everything as it is.
    static void SetSimZeitraumLeser(SimZeitraumLeser leser) { pSimZeitraumLeser = leser; }
    // Calendar years of the simulation period (the years of its first and last day
    // inclusive); 0 when unknown.
    int SimJahre() const;
    // Empirical return period in years of the k-th of L events in M years.
    static double Wiederkehrzeit(int L, int M, int k);

protected:
    // The model's step length in minutes; 0 without a model.
    int Zeitschritt() const;
    // Sets begin or end of the event to the model's current simulation date and time.
    void SetzeBeginn(CEreignis& e) const;
    void SetzeEnde(CEreignis& e) const;
    // Enters a copy of `e` into the ranked list by the criterion; a kept event is outranked
    // only by a strictly larger measure, so of equal events the earlier stays in front.
    void AddEreignis(CEreignisListe& liste, CEreignis& e, int kriterium);
    // Numbers the kept events and hands each its return period and frequency; false (and
    // nothing changed) without a known period or without events.
    bool Wiederkehrzeiten(CEreignisListe& liste);
    // The event table of the current list as a report section headed by the owner.
    int SchreibeEreignisBericht(CRtfFile* datei, CListenInfo* info, CBilanzEigner* eigner);
    // The current list's shown columns, tab-separated, one line per event.
    UxString EreignisTabellenText(CListenInfo* info);
    // The event display table of a balance class: columns as given, saved as restore point.
    struct SSpalte {
        int breite;
        int ausrichtung;
        UINT titel;
        UINT einheit;
        int anzeigen;
    };
    static void SetzeSpalten(CListenInfo* info, int t, const SSpalte* spalten, int n);

    CTarveloObjekt* pTarveloObjekt = nullptr;
    CEreignisListe* pEreignisListe = nullptr;
    unsigned int iMaxAnzahlEreignisse = 25;
    int bAktiv = 0;
    CTabellenInfo* pTabellenInfo = nullptr;
    unsigned int iAktiveTabelle = 0;

private:
    static SimZeitraumLeser pSimZeitraumLeser;
};

// An element's answer when a view asks it for the events of one of its tables: the kept
// events of its surcharge balance for its event table, none for another; the balance keeps
// the answer as its current list. None without a balance.
template <class Bilanz>
CEreignisListe* EreignisTabelle(Bilanz* bilanz, bool ereignisTabelle)
{
    return bilanz ? bilanz->ZeigeListe(ereignisTabelle ? bilanz->GetEinstauListe() : nullptr) : nullptr;
}

// Builds the display tables of the balance classes once; the model's table set-up calls it.
void ResultsInitTabellen();

#pragma once
// What the event balances of flow elements, overflow structures and basins have in common:
// the open event, the ranked list of kept events, and the counts of events and minutes.
#include "model/results/Bilanz.h"
#include "model/results/Ereignis.h"

#include <vector>

class CEinstauBilanz : public CBilanz {
public:
    ~CEinstauBilanz() override;
    CEinstauBilanz(const CEinstauBilanz&) = delete;
    CEinstauBilanz& operator=(const CEinstauBilanz&) = delete;
    using CBilanz::operator=;

    void Init2() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    unsigned int SetAktiveTabelle(unsigned int i) override;

    // Closes an open event and enters it into the kept list by the criterion.
    void EinstauEnde(int kriterium);
    void AddEreignis(int kriterium);
    // Empties the kept list, zeroes counters and status, starts a new current event.
    void LoescheErgebnisse();

    unsigned int getEinstauStatus() const { return iEinstauStatus; }
    unsigned int getAnzahlEinstau() const { return iAnzahlEinstau; }
    unsigned int getEinstauMinuten() const { return iEinstauMinuten; }
    void EinstauStatusFreigeben() { iEinstauStatus = 0; }
    void EinstauStatusSperren() { iEinstauStatus = 1; }
    void IncAnzahlEinstau() { ++iAnzahlEinstau; }
    void AddEinstau();

    CEreignisListe* GetEinstauListe() { return &cEinstauListe; }
    // Numbers the kept events and gives them their return periods, with what each kind
    // derives from them.
    virtual void Statistik() = 0;

    void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    int SchreibeBericht(CRtfFile* datei);
    int SchreibeBerichtKopf(CRtfFile*) { return 1; }
    UxString GetTabellenEinzelText();

protected:
    CEinstauBilanz() = default;
    explicit CEinstauBilanz(CTarveloObjekt* model) : CBilanz(model) {}

    // What each kind gives: its event class, its owner and its display table.
    virtual CEreignis* NeuesEreignis() = 0;
    virtual CBilanzEigner* Eigner() const = 0;
    virtual CListenInfo* ListenInfo() const = 0;
    // Completes the current event before it is entered into the list.
    virtual void EreignisAbschliessen() {}
    virtual void ZaehlerLoeschen();

    // One line per kept event: the keyword, the owner's name, begin, end, duration and the
    // event's values as `werte` gives them.
    using EinstauWerte = std::vector<double> (*)(CEreignis& e);
    void SchreibeEinstauZeilen(UxCSVOutput& out, const char* wort, EinstauWerte werte);
    // The display description of a kind with its one event table of `spalten` columns, once.
    static void InitEreignisTabelle(CListenInfo*& info, UINT typName, UINT gruppenName, UINT pluralName,
                                    const char* klasse, int spalten, void (*felder)(int, CListenInfo*));

    // Activates the balance and starts from nothing (the kinds' Init1).
    void InitEreignisse();
    // The first surcharged step of an event opens it at the current time; true when it did.
    bool OeffneEreignis();
    // Takes over the settings of another balance of the same kind; results stay.
    void UebernimmEinstellungen(const CEinstauBilanz& quelle);
    // The kept events of class `art`, then the settings and the counts.
    void SerializeEreignisse(CArchive& ar, const CRuntimeClass* art);
    virtual void SerializeZaehler(CArchive& ar);

    // A step reads the status and the current event: they share the balance's first line.
    unsigned int iEinstauStatus = 0;
    CEreignis* pAktEreignis = nullptr;
    unsigned int iAnzahlEinstau = 0;
    unsigned int iEinstauMinuten = 0;
    CEreignisListe cEinstauListe;
};

// An event balance that also counts the overflows within its events.
class CUeberlaufBilanz : public CEinstauBilanz {
public:
    unsigned int getUeberlaufStatus() const { return iUeberlaufStatus; }
    unsigned int getAnzahlUeberlauf() const { return iAnzahlUeberlauf; }
    unsigned int getUeberlaufMinuten() const { return iUeberlaufMinuten; }
    void UeberlaufStatusFreigeben() { iUeberlaufStatus = 0; }
    void UeberlaufStatusSperren() { iUeberlaufStatus = 1; }
    void IncAnzahlUeberlauf() { ++iAnzahlUeberlauf; }

    // Counts and durations, without ending the line; then the statistics, so that the
    // results standing beside the record are those of its events.
    void SchreibeObjekt(UxCSVOutput& out, int modus);

protected:
    using CEinstauBilanz::CEinstauBilanz;

    void ZaehlerLoeschen() override;
    void SerializeZaehler(CArchive& ar) override;
    // An event starts and ends without overflow.
    void OeffneEreignis();
    void EreignisAbschliessen() override;
    // A step with overflow: its minutes, and the first such step of an event counts.
    void ZaehleUeberlauf(int dt);
    void AddUeberlaufMinuten() { iUeberlaufMinuten += static_cast<unsigned int>(Zeitschritt()); }

    unsigned int iUeberlaufStatus = 0;
    unsigned int iAnzahlUeberlauf = 0;
    unsigned int iUeberlaufMinuten = 0;
};

// What each kind of event balance declares alike: its event class E and owner O, the class
// statics of its display table and header flag, assignment and archive. T keeps its
// constructors, Einstau and Statistik.
template <class T, class Basis, class E, class O>
class TEinstauBilanz : public Basis {
public:
    void Init1() override { this->InitEreignisse(); }
    void Serialize(CArchive& ar) override { this->SerializeEreignisse(ar, E::GetThisClass()); }
    CBilanz& operator=(CBilanz* quelle) override
    {
        if (auto* t = dynamic_cast<T*>(quelle)) return Selbst() = t;
        return *this;
    }
    // The settings; the results stay.
    virtual T& operator=(T* quelle)
    {
        if (quelle && quelle != this) this->UebernimmEinstellungen(*quelle);
        return Selbst();
    }
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }
    E* GetAktEreignis() { return static_cast<E*>(this->pAktEreignis); }

    static inline CListenInfo* pListenInfo = nullptr;
    static inline int bAusgabeKopf = 1;

protected:
    TEinstauBilanz() = default;
    TEinstauBilanz(CTarveloObjekt* model, O* eigner) : Basis(model), pEigner(eigner) {}

    CEreignis* NeuesEreignis() override { return new E(this->pTarveloObjekt); }
    CBilanzEigner* Eigner() const override { return pEigner; }
    CListenInfo* ListenInfo() const override { return pListenInfo; }

    O* pEigner = nullptr;

private:
    T& Selbst() { return static_cast<T&>(*this); }
};

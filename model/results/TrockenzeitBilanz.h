#pragma once
// Events cut out of a series by a minimum dry time, as the rain gauge's rain events and a
// stream reach's water-quality events are: an event opens at the first wet step and closes
// at the first dry step that finds more than the minimum dry time behind the last wet one;
// its end then lies at the start of that dry spell.
//
// Per step the owner calls Ereignis() on a wet step and EreignisEnde(kriterium) on a dry
// one; at the end of the run SimEnde(kriterium), which also closes an event the run ended
// in, and ranks it, then runs the statistics.
#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/results/Bilanz.h"
#include "model/results/Ereignis.h"

class CListenInfo;

// The measures shared by rain and quality events: depth (sum of the step values), the
// largest step value, the mean intensity and the statistics.
class CTrockenzeitEreignis : public CEreignis {
    DECLARE_DYNAMIC(CTrockenzeitEreignis)
public:
    CTrockenzeitEreignis();
    explicit CTrockenzeitEreignis(CTarveloObjekt* model);

    void Serialize(CArchive& ar) override;
    void EinfuegeInListe(CTarveloObjekt* model) override { pTarveloObjekt = model; }
    void LoescheAusListe() override {}
    void Init1() override;
    // Fills the mean intensity for archives that lack it.
    void Init2() override { BerechneMittlereIntensitaet(); }
    CEreignis& operator=(CEreignis* quelle) override;
    virtual CTrockenzeitEreignis& operator=(CTrockenzeitEreignis* quelle);
    void Clear() override;
    UxString GetTabellenText(int spalte) override;
    // Begin, end, duration, largest step value, mean intensity, depth, frequency, return
    // period; ends the line.
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void SetVorh(double t, double n) override
    {
        fTVorh = t;
        fNVorh = n;
    }

    void setSumHN(double v) { fSumHN += v; }
    void setMaxIntensitaet(double v)
    {
        if (v > fMaxIntensitaet) fMaxIntensitaet = v;
    }
    // Duration from the dates; mean intensity in l/(s·ha), 0 for an event of no duration.
    void BerechneMittlereIntensitaet();

    double fSumHN = 0.0;               // mm
    double fMaxIntensitaet = 0.0;      // mm in one step
    double fMittlereIntensitaet = 0.0; // l/(s·ha)
    double fTVorh = 0.0;               // a
    double fNVorh = 0.0;               // 1/a

protected:
    // For the step length the table shows the largest step value by.
    CTarveloObjekt* pTarveloObjekt = nullptr;
};

class CTrockenzeitBilanz : public CBilanz {
    DECLARE_DYNAMIC(CTrockenzeitBilanz)
public:
    CTrockenzeitBilanz() = default;
    explicit CTrockenzeitBilanz(CTarveloObjekt* model) : CBilanz(model) {}
    ~CTrockenzeitBilanz() override;
    CTrockenzeitBilanz(const CTrockenzeitBilanz&) = delete;
    CTrockenzeitBilanz& operator=(const CTrockenzeitBilanz&) = delete;

    void Serialize(CArchive& ar) override;
    void Init2() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    unsigned int SetAktiveTabelle(unsigned int i) override;

    // A dry step: closes the open event once more than the minimum dry time lies behind
    // its last wet step; the dry time grows by the step in every call.
    void EreignisEnde(int kriterium);
    // End of the run: an event still open is closed at the end of its last wet step and
    // ranked, whatever dry time followed it; then the statistics.
    void SimEnde(int kriterium);
    void AddEreignis(int kriterium);
    void Statistik();
    void LoescheErgebnisse();

    int getEreignisStatus() const { return iEreignisStatus; }
    void EreignisStatusSperren() { iEreignisStatus = 1; }
    void EreignisStatusFreigeben() { iEreignisStatus = 0; }
    void IncAnzahlEreignis() { ++iAnzahlEreignisse; }
    int getAnzahlEreignisse() const { return iAnzahlEreignisse; }
    int getTrockenMinuten() const { return iTrockenMinuten; }
    int getMinTrockenzeit() const { return iMinTrockenzeit; }
    void setMinTrockenzeit(int minuten) { iMinTrockenzeit = minuten; }

    CEreignisListe* GetEreignisse() { return &cEreignisse; }
    CTrockenzeitEreignis* GetAktEreignis() { return pAktEreignis; }

    void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    // Number of events and event days, without ending the line; then the statistics.
    void SchreibeObjekt(UxCSVOutput& out, int modus);
    // One line per kept event: keyword, owner's name, the event's fields.
    void SchreibeEreignis(UxCSVOutput& out);
    int SchreibeBericht(CRtfFile* datei);
    int SchreibeBerichtKopf(CRtfFile*) { return 1; }
    UxString GetTabellenEinzelText();

protected:
    // The derived Init1: counters, a fresh open event of the derived class, an empty list.
    void Init1Mit(CTrockenzeitEreignis* neu);
    // Opens an event on a wet step and restarts the dry time.
    void Oeffne();
    void Kopiere(const CTrockenzeitBilanz& quelle);
    // The nine columns of the event table of both balances.
    static void SetzeEreignisSpalten(int t, CListenInfo* info);

    virtual CTrockenzeitEreignis* NeuesEreignis() = 0;
    virtual UxString EignerName() = 0;
    virtual UxString EignerTypName() = 0;
    virtual const char* Schluesselwort() const = 0;
    virtual CListenInfo* ListenInfo() const = 0;

    int iEreignisStatus = 0;
    int iAnzahlEreignisse = 0;
    int iNiederschlagMinuten = 0;
    int iTrockenMinuten = 0;
    int iMinTrockenzeit = 240;
    CEreignisListe cEreignisse;
    CTrockenzeitEreignis* pAktEreignis = nullptr;

private:
    void Schliesse(int kriterium, const UxDate& datum, const UxTime& zeit);

    // Clock of the open event's last wet step.
    UxDate cLetzterDatum;
    UxTime cLetzteZeit;
};

// Shifts a date and time of day by whole minutes, across days.
void VerschiebeMinuten(UxDate& datum, UxTime& zeit, long minuten);

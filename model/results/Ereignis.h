#pragma once
// The record a balance keeps of one event (begin, end, duration, rank and list icon) and
// the list that owns a balance's kept events.
//
// A derived event class
//  - adds its measures, zeroes them in Init1 and Clear,
//  - copies them in operator=(CEreignis*) before the base's part,
//  - answers Kriterium for the criterion numbers its balance ranks by,
//  - keeps the return period and frequency that SetVorh hands it,
//  - chains Serialize, SchreibeObjekt and GetTabellenText to the base's.
#include "base/UxDate.h"
#include "platform/Number.h"
#include "base/UxString.h"
#include "base/UxTime.h"
#include "platform/Archive.h"
#include "platform/KleinHalde.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

class CTarveloObjekt;
class CRtfFile;
class UxCSVOutput;

inline constexpr int EREIGNIS_IMAGE = 158;
inline constexpr int EREIGNIS_IMAGE_UEBERLAUF = 159;

// Begin and end of an event: the date (day, month, year) and time of day (hour, minute,
// second) of each. A run keeps a hundred events per element and balance, so both are
// packed into 11 bytes, each as its calendar day and second of the day, while they are a
// true date and time of the years 1 to 11,000, as every date and time of a run or of a
// sound file is; any other numbers (only a broken file gives them) are kept as they are,
// all twelve, on the heap. So are those of a balance's open event (HalteOffen), which a run
// sets and measures at every event and copies, packed, only into the kept list.
class CEreignisZeiten {
public:
    struct SZeit {
        int tag, monat, jahr, stunde, minute, sekunde;
    };
    // Both at the clock's present date and time.
    CEreignisZeiten();
    CEreignisZeiten(const CEreignisZeiten& z);
    CEreignisZeiten& operator=(const CEreignisZeiten& z);
    ~CEreignisZeiten();

    SZeit Beginn() const { return Zeit(0); }
    SZeit Ende() const { return Zeit(1); }
    void SetzeBeginn(const SZeit& z) { Setze(0, z); }
    void SetzeEnde(const SZeit& z) { Setze(1, z); }
    // Whole minutes from begin to end by the calendar, as iMinutenDifferenz counts them.
    int Minuten() const;
    // Both unpacked, as they are, and so through the sets that follow, until packed.
    void HalteOffen();
    // Both packed again where both fit; a copy packs what fits by itself.
    void Packe();

private:
    // A packed time: the calendar day number (UxDate::numberofdays) in the upper 22 bits,
    // the second of the day in the lower 17.
    static constexpr int kSekundenBits = 17;
    static constexpr int kBits = 22 + kSekundenBits;
    static bool Packbar(const SZeit& z, std::uint64_t& gepackt);
    static SZeit Entpacke(std::uint64_t gepackt);
    static void Teile(std::uint64_t gepackt, long& tag, int& stunde, int& minute, int& sekunde);

    // The begin in bits 0 to 38 of the first word, the end in bits 39 to 63 of the first and
    // 0 to 13 of the second; bit 23 of the second set: the first word is the address of all
    // twelve numbers (begin, then end), held open or of no calendar.
    std::uint64_t Wort1() const;
    std::uint32_t Wort2() const;
    void Schreibe(std::uint64_t w1, std::uint32_t w2);
    static constexpr std::uint32_t kVoll = std::uint32_t{1} << 23;
    // An open event asks this at every set: the flag's byte alone.
    bool Voll() const { return (cRaum[10] & (kVoll >> 16)) != 0; }
    SZeit* Alle() const;
    void SchreibeAlle(SZeit* alle);
    // Both packed; false (and nothing written) where one does not fit.
    bool SchreibeGepackt(const SZeit& beginn, const SZeit& ende);
    SZeit Zeit(int i) const;
    void Setze(int i, const SZeit& z);
    void GibFrei();

    unsigned char cRaum[11];
};

// Not on whole cache lines as the objects a step walks: a run reads a kept event only when
// it enters the list, and an element keeps a hundred of them.
class CEreignis : public CObject {
    DECLARE_SERIAL(CEreignis)
public:
    // The model is kept only by the kinds that show something of it (the step length of
    // the rain events); a kept event of an element's balance needs none, and there are a
    // hundred of them per balance.
    CEreignis();
    explicit CEreignis(CTarveloObjekt* model);
    // For a copy of `vorlage`: its dates and times instead of the clock's, which a copy
    // overwrites at once. A long run copies an event each time one enters a kept list.
    CEreignis(CTarveloObjekt* model, const CEreignis& vorlage);
    ~CEreignis() override = default;

    // An element keeps a hundred events per balance: in blocks of their size, without the
    // general heap's header (the size a deletion passes is the event's own, its destructor
    // being virtual).
    static void* operator new(std::size_t n) { return platform::HoleKlein(n); }
    static void operator delete(void* p, std::size_t n) noexcept { platform::GibKlein(p, n); }

    void Serialize(CArchive& ar) override;

    virtual void EinfuegeInListe(CTarveloObjekt*) {}
    virtual void LoescheAusListe() {}
    virtual void Init1();
    virtual void Init2() {}
    // Begin, end and duration; number, icon and model stay.
    virtual CEreignis& operator=(CEreignis* quelle);
    // Zeroes the measures; dates, duration, number and icon stay.
    virtual void Clear() {}
    // One cell of the event table; empty for a column without one.
    virtual UxString GetTabellenText(int spalte);
    virtual void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    // Begin, end and duration; derived writers append their measures and end the line.
    virtual void SchreibeObjekt(UxCSVOutput& out, int modus);
    virtual int SchreibeBericht(CRtfFile*) { return 1; }
    virtual int SchreibeBerichtKopf(CRtfFile*) { return 1; }

    // A new event of the same class with the model, assigned from this one.
    virtual CEreignis* Kopie();
    // The measure compared for a criterion; false for a criterion the class does not rank by.
    virtual bool Kriterium(int, double&) const { return false; }
    // Return period (a) and frequency (1/a) of the statistics.
    virtual void SetVorh(double, double) {}

    void BerechneDauer();
    double GetDauer();
    unsigned int getDauer() const { return iDauer; }
    void SetNummer(int n) { iNummer = n; }
    int GetNummer() const { return iNummer; }
    int GetImage() const { return iImage; }
    void SetImage(int i) { iImage = i; }

    // The dates unpacked while the event is open (see CEreignisZeiten::HalteOffen); a list
    // packs what it takes.
    void HalteZeitenOffen() { cZeiten.HalteOffen(); }
    void PackeZeiten() { cZeiten.Packe(); }

    // Date and time are taken by value, in the text layouts of a new date and time (the
    // event keeps no layout of its own).
    void SetBeginn(const UxDate& datum, const UxTime& zeit);
    void SetEnde(const UxDate& datum, const UxTime& zeit);
    UxDate GetDatumBeginn() const { return Datum(cZeiten.Beginn()); }
    UxDate GetDatumEnde() const { return Datum(cZeiten.Ende()); }
    UxTime GetZeitBeginn() const { return Uhrzeit(cZeiten.Beginn()); }
    UxTime GetZeitEnde() const { return Uhrzeit(cZeiten.Ende()); }
    // The minutes from begin to end the dates give, as BerechneDauer stores them.
    unsigned int DauerDerDaten() const;
    // "dd.mm.yyyy hh:mm:ss"
    UxString BeginnText() const;
    UxString EndeText() const;

    // Raises a failure of the CSV stream as a CFehler of type 6 with the file's name; the
    // balances' writers raise theirs by it too.
    [[noreturn]] static void SchreibFehler(UxCSVOutput& out);

protected:
    // Columns 0 to 3 of every event table: number, begin date and time, duration (the
    // stored one, or with `dauerAusDaten` what the dates say); empty for another column.
    UxString KopfSpalte(int spalte, bool dauerAusDaten);
    // The base's fields, then `text` when there is one and the values; ends the line.
    void SchreibeZeile(UxCSVOutput& out, int modus, const std::vector<double>& werte, const char* text = nullptr);

    static UxDate Datum(const CEreignisZeiten::SZeit& z) { return UxDate(z.tag, z.monat, z.jahr); }
    static UxTime Uhrzeit(const CEreignisZeiten::SZeit& z) { return UxTime(z.stunde, z.minute, z.sekunde, 0); }

    unsigned int iDauer = 0;
    int iNummer = 0;
    int iImage = EREIGNIS_IMAGE;

public:
    // Set while a list owns the event (not stored): an archive that refers to an event a
    // list owns already is refused instead of giving it two owners.
    bool bInListe = false;

protected:
    // Last, of byte alignment: with the flag above the event's own fields fill 32 bytes.
    CEreignisZeiten cZeiten;
};

// An event that the statistics hand a return period and a frequency.
class CWiederkehrEreignis : public CEreignis {
public:
    using CEreignis::CEreignis;
    void SetVorh(double t, double n) override
    {
        fTVorh = t;
        fNVorh = n;
    }

    double fTVorh = 0.0; // a
    double fNVorh = 0.0; // 1/a
};

// What each event kind T of TEreignis declares alike: its archive class, made empty, for a
// model or with the dates of an event it is to copy, its archive fields, TEreignis's copy, a
// table cell and its list of measures.
#define DECLARE_EREIGNIS(klasse)                                             \
    DECLARE_SERIAL(klasse)                                                   \
    klasse();                                                                \
    explicit klasse(CTarveloObjekt* model);                                  \
    klasse(CTarveloObjekt* model, const klasse& vorlage);                    \
    void Serialize(CArchive& ar) override;                                   \
    using TEreignis::operator=;                                              \
    UxString GetTabellenText(int spalte) override;                           \
    static std::span<const Mass> Masse();

// Its archive class and the three constructors, which set the measures up.
#define IMPLEMENT_EREIGNIS(klasse)                                           \
    IMPLEMENT_SERIAL(klasse, CEreignis, 1)                                   \
    klasse::klasse() { klasse::Init1(); }                                    \
    klasse::klasse(CTarveloObjekt* model) : TEreignis(model)                 \
    {                                                                        \
        klasse::Init1();                                                     \
    }                                                                        \
    klasse::klasse(CTarveloObjekt* model, const klasse& vorlage)             \
        : TEreignis(model, vorlage)                                          \
    {                                                                        \
        klasse::Init1();                                                     \
    }

// What the event classes of the balances share below their own operations. T lists its
// measures (doubles) in Masse(): Init1 and Clear zero them, operator=(T*) copies them,
// Kopie makes a new T and assigns it. Table cells, archive fields and CSV fields
// are T's own lists of measures in their own order.
template <class T, class Basis = CEreignis>
class TEreignis : public Basis {
public:
    using Mass = double T::*;
    // A value cell of the event table: the measure and the factor it is shown by.
    struct SSpalte {
        Mass wert;
        double faktor = 1.0;
    };

    void Init1() override
    {
        CEreignis::Init1();
        LoescheMasse();
        Selbst().T::Clear();
    }
    void Clear() override { LoescheMasse(); }
    CEreignis& operator=(CEreignis* quelle) override
    {
        if (auto* t = dynamic_cast<T*>(quelle)) return Selbst() = t;
        return CEreignis::operator=(quelle);
    }
    // T's own assignment: its measures, then the base's begin, end and duration.
    virtual T& operator=(T* quelle) { return Uebernimm(quelle); }
    CEreignis* Kopie() override
    {
        auto* e = new T(nullptr, Selbst());
        *e = &Selbst();
        return e;
    }

protected:
    using Basis::Basis;

    // The measures of `quelle` but `ausser`, then the base's begin, end and duration.
    T& Uebernimm(T* quelle, Mass ausser = nullptr)
    {
        if (!quelle || quelle == &Selbst()) return Selbst();
        for (Mass m : T::Masse())
            if (m != ausser) Selbst().*m = quelle->*m;
        CEreignis::operator=(static_cast<CEreignis*>(quelle));
        return Selbst();
    }
    // The header columns, then one "%7.2lf" cell per value column from column 4 on.
    UxString SpaltenText(int spalte, std::span<const SSpalte> werte, bool dauerAusDaten = false)
    {
        if (spalte < 4) return this->KopfSpalte(spalte, dauerAusDaten);
        UxString s;
        if (static_cast<std::size_t>(spalte - 4) < werte.size()) {
            const SSpalte& w = werte[static_cast<std::size_t>(spalte - 4)];
            s = UxString(platform::FormatDouble("%7.2lf", Selbst().*w.wert * w.faktor));
        }
        return s;
    }
    // Stores or loads the measures in the order given.
    void SerializeMasse(CArchive& ar, std::initializer_list<Mass> masse)
    {
        for (Mass m : masse) {
            if (ar.IsStoring())
                ar << Selbst().*m;
            else
                ar >> Selbst().*m;
        }
    }

private:
    T& Selbst() { return static_cast<T&>(*this); }
    void LoescheMasse()
    {
        for (Mass m : T::Masse()) Selbst().*m = 0.0;
    }
};

// A balance's kept events, most severe first; owns them. Beside each event the list keeps
// its measure by the criterion last asked for: a new event is ranked against those alone,
// and the events of a large model lie far out of the cache. A kept event's measures do not
// change (numbering and return periods are not criteria).
class CEreignisListe {
    struct SEintrag {
        CEreignis* pEreignis;
        double fMass;
    };

public:
    CEreignisListe() = default;
    ~CEreignisListe() { RemoveAll(); }
    CEreignisListe(const CEreignisListe&) = delete;
    CEreignisListe& operator=(const CEreignisListe&) = delete;

    class Iterator {
    public:
        explicit Iterator(const SEintrag* p) : p_(p) {}
        CEreignis* operator*() const { return p_->pEreignis; }
        Iterator& operator++()
        {
            ++p_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return p_ != o.p_; }

    private:
        const SEintrag* p_;
    };

    int GetCount() const { return static_cast<int>(cListe.size()); }
    bool IsEmpty() const { return cListe.empty(); }
    CEreignis* GetAt(int i) const;
    CEreignis* GetHead() const { return cListe.empty() ? nullptr : cListe.front().pEreignis; }
    CEreignis* GetTail() const { return cListe.empty() ? nullptr : cListe.back().pEreignis; }
    Iterator begin() const { return Iterator(cListe.data()); }
    Iterator end() const { return Iterator(cListe.data() + cListe.size()); }

    void AddTail(CEreignis* e);
    void InsertBefore(int i, CEreignis* e);
    // Room for one event more, the list grown to at most `hoechstens` entries where that
    // suffices: a balance's list holds what it keeps and, for a moment, one more.
    void PlatzFuerEines(std::size_t hoechstens);
    // The criterion every event so far was ranked in by (the list then falls by it from the
    // head, but for measures that are not numbers); kGemischt once anything else entered.
    static constexpr int kGemischt = -1000000;
    int GetRangKriterium() const { return iRangKriterium; }
    void SetRangKriterium(int k) { iRangKriterium = k; }
    // What event i answers for the criterion (0 where it rates none), as its Kriterium would.
    double Mass(int i, int kriterium);
    // Deletes the last event.
    void RemoveTail();
    // Deletes every event.
    void RemoveAll();

    // The count, then each event as an object of `klasse` or derived from it. Loading
    // appends to the list; a null entry is skipped.
    void Serialize(CArchive& ar, const CRuntimeClass* klasse);

private:
    SEintrag Eintrag(CEreignis* e) const;
    void MerkeLetztes() { fLetztesMass = cListe.empty() ? 0.0 : cListe.back().fMass; }

    int iRangKriterium = kGemischt;
    // The criterion of the kept measures; kGemischt: none kept.
    int iMassKriterium = kGemischt;
    std::vector<SEintrag> cListe;
    // The last event's measure, beside the list: a full list is asked for it at the end of
    // every event, and in a large model the list's entries lie outside the cache.
    double fLetztesMass = 0.0;
};

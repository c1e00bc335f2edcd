#include "model/results/Ereignis.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/rain/VolumenFunktionen.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cstring>

CEreignisZeiten::CEreignisZeiten()
{
    const platform::LocalTime t = platform::Now();
    const SZeit jetzt{t.day, t.month, t.year, t.hour, t.minute, t.second};
    Schreibe(0, 0);
    Setze(0, jetzt);
    Setze(1, jetzt);
}

CEreignisZeiten::CEreignisZeiten(const CEreignisZeiten& z)
{
    if (!z.Voll()) {
        std::memcpy(cRaum, z.cRaum, sizeof cRaum);
        return;
    }
    // Of an open event, or of no calendar: packed where both fit.
    const SZeit* alle = z.Alle();
    if (!SchreibeGepackt(alle[0], alle[1]))
        SchreibeAlle(new SZeit[2]{alle[0], alle[1]});
}

CEreignisZeiten& CEreignisZeiten::operator=(const CEreignisZeiten& z)
{
    if (this == &z)
        return *this;
    if (z.Voll()) {
        Setze(0, z.Alle()[0]);
        Setze(1, z.Alle()[1]);
        return *this;
    }
    GibFrei();
    std::memcpy(cRaum, z.cRaum, sizeof cRaum);
    return *this;
}

CEreignisZeiten::~CEreignisZeiten() { GibFrei(); }

std::uint64_t CEreignisZeiten::Wort1() const
{
    // Bytes of this machine's order: the word never leaves the process.
    std::uint64_t w;
    std::memcpy(&w, cRaum, sizeof w);
    return w;
}

std::uint32_t CEreignisZeiten::Wort2() const
{
    return std::uint32_t{cRaum[8]} | std::uint32_t{cRaum[9]} << 8 | std::uint32_t{cRaum[10]} << 16;
}

void CEreignisZeiten::Schreibe(std::uint64_t w1, std::uint32_t w2)
{
    std::memcpy(cRaum, &w1, sizeof w1);
    for (int i = 8; i < 11; ++i, w2 >>= 8)
        cRaum[i] = static_cast<unsigned char>(w2 & 0xffU);
}

CEreignisZeiten::SZeit* CEreignisZeiten::Alle() const
{
    return reinterpret_cast<SZeit*>(static_cast<std::uintptr_t>(Wort1()));
}

void CEreignisZeiten::SchreibeAlle(SZeit* alle) { Schreibe(reinterpret_cast<std::uintptr_t>(alle), kVoll); }

void CEreignisZeiten::HalteOffen()
{
    if (!Voll())
        SchreibeAlle(new SZeit[2]{Zeit(0), Zeit(1)});
}

void CEreignisZeiten::Packe()
{
    if (!Voll())
        return;
    SZeit* alle = Alle();
    if (SchreibeGepackt(alle[0], alle[1]))
        delete[] alle;
}

bool CEreignisZeiten::SchreibeGepackt(const SZeit& b, const SZeit& e)
{
    std::uint64_t beginn, ende;
    if (!Packbar(b, beginn) || !Packbar(e, ende))
        return false;
    Schreibe(beginn | ende << kBits, static_cast<std::uint32_t>(ende >> (64 - kBits)));
    return true;
}

void CEreignisZeiten::GibFrei()
{
    if (!Voll())
        return;
    delete[] Alle();
    Schreibe(0, 0);
}

bool CEreignisZeiten::Packbar(const SZeit& z, std::uint64_t& gepackt)
{
    // Days of the years 1 to 11,000 fit the 22 bits.
    if (z.jahr < 1 || z.jahr > 11000 || z.monat < 1 || z.monat > 12 || z.tag < 1)
        return false;
    if (z.stunde < 0 || z.stunde > 23 || z.minute < 0 || z.minute > 59 || z.sekunde < 0 || z.sekunde > 59)
        return false;
    // Every kept event's begin and end passes here: the month's length from a table, not from
    // two day numbers.
    static constexpr int kMonatsLaenge[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int laenge = kMonatsLaenge[z.monat - 1] + (z.monat == 2 && UxDate::IsLeapYear(z.jahr) ? 1 : 0);
    if (z.tag > laenge)
        return false;
    const long tag = UxDate::numberofdays(z.jahr, z.monat, z.tag);
    const long sekunde = 3600L * z.stunde + 60L * z.minute + z.sekunde;
    gepackt = static_cast<std::uint64_t>(tag) << kSekundenBits | static_cast<std::uint64_t>(sekunde);
    return true;
}

void CEreignisZeiten::Teile(std::uint64_t gepackt, long& tag, int& stunde, int& minute, int& sekunde)
{
    tag = static_cast<long>(gepackt >> kSekundenBits);
    const int imTag = static_cast<int>(gepackt & ((std::uint64_t{1} << kSekundenBits) - 1));
    stunde = imTag / 3600;
    minute = imTag / 60 % 60;
    sekunde = imTag % 60;
}

CEreignisZeiten::SZeit CEreignisZeiten::Entpacke(std::uint64_t gepackt)
{
    long tag;
    SZeit z{};
    Teile(gepackt, tag, z.stunde, z.minute, z.sekunde);
    UxDate::daysToVariables(tag, &z.jahr, &z.monat, &z.tag);
    return z;
}

CEreignisZeiten::SZeit CEreignisZeiten::Zeit(int i) const
{
    if (Voll())
        return Alle()[i];
    const std::uint64_t w1 = Wort1();
    const std::uint64_t maske = (std::uint64_t{1} << kBits) - 1;
    if (i == 0)
        return Entpacke(w1 & maske);
    return Entpacke((w1 >> kBits | std::uint64_t{Wort2()} << (64 - kBits)) & maske);
}

void CEreignisZeiten::Setze(int i, const SZeit& z)
{
    if (Voll()) {
        Alle()[i] = z;
        return;
    }
    std::uint64_t gepackt;
    if (Packbar(z, gepackt)) {
        const std::uint64_t maske = (std::uint64_t{1} << kBits) - 1;
        std::uint64_t w1 = Wort1();
        std::uint32_t w2 = Wort2();
        if (i == 0) {
            w1 = (w1 & ~maske) | gepackt;
        } else {
            w1 = (w1 & maske) | gepackt << kBits;
            w2 = static_cast<std::uint32_t>(gepackt >> (64 - kBits));
        }
        Schreibe(w1, w2);
        return;
    }
    auto* alle = new SZeit[2]{Zeit(0), Zeit(1)};
    alle[i] = z;
    SchreibeAlle(alle);
}

int CEreignisZeiten::Minuten() const
{
    if (Voll()) {
        const SZeit& b = Alle()[0];
        const SZeit& e = Alle()[1];
        // Most events of a run end in the month they began: within a month of the calendar
        // the day numbers differ as the days do.
        if (b.jahr == e.jahr && b.monat == e.monat && b.monat >= 1 && b.monat <= 12)
            return iMinutenDifferenz(b.tag, b.stunde, b.minute, e.tag, e.stunde, e.minute);
        return iMinutenDifferenz(UxDate::numberofdays(b.jahr, b.monat, b.tag), b.stunde, b.minute,
                                 UxDate::numberofdays(e.jahr, e.monat, e.tag), e.stunde, e.minute);
    }
    const std::uint64_t w1 = Wort1();
    const std::uint64_t maske = (std::uint64_t{1} << kBits) - 1;
    long tagB, tagE;
    int stundeB, minuteB, sekundeB, stundeE, minuteE, sekundeE;
    Teile(w1 & maske, tagB, stundeB, minuteB, sekundeB);
    Teile((w1 >> kBits | std::uint64_t{Wort2()} << (64 - kBits)) & maske, tagE, stundeE, minuteE, sekundeE);
    return iMinutenDifferenz(tagB, stundeB, minuteB, tagE, stundeE, minuteE);
}

// ---------------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CEreignis, CObject, 1)

CEreignis::CEreignis() { Init1(); }

CEreignis::CEreignis(CTarveloObjekt*) { Init1(); }

CEreignis::CEreignis(CTarveloObjekt*, const CEreignis& vorlage) : cZeiten(vorlage.cZeiten) { Init1(); }

void CEreignis::Init1()
{
    iNummer = 0;
    iImage = EREIGNIS_IMAGE;
}

CEreignis& CEreignis::operator=(CEreignis* quelle)
{
    if (!quelle || quelle == this) return *this;
    cZeiten = quelle->cZeiten;
    BerechneDauer();
    return *this;
}

CEreignis* CEreignis::Kopie()
{
    auto* e = new CEreignis;
    *e = this;
    return e;
}

void CEreignis::SetBeginn(const UxDate& datum, const UxTime& zeit)
{
    cZeiten.SetzeBeginn({datum.day(), datum.month(), datum.year(), zeit.hour(), zeit.minute(), zeit.second()});
}

void CEreignis::SetEnde(const UxDate& datum, const UxTime& zeit)
{
    cZeiten.SetzeEnde({datum.day(), datum.month(), datum.year(), zeit.hour(), zeit.minute(), zeit.second()});
}

unsigned int CEreignis::DauerDerDaten() const
{
    // An end before the begin (only a broken file has one) lasts nothing.
    return static_cast<unsigned int>(std::max(0, cZeiten.Minuten()));
}

void CEreignis::BerechneDauer() { iDauer = DauerDerDaten(); }

double CEreignis::GetDauer()
{
    BerechneDauer();
    return static_cast<double>(iDauer);
}

UxString CEreignis::BeginnText() const
{
    return static_cast<UxString>(GetDatumBeginn()) + " " + static_cast<UxString>(GetZeitBeginn());
}

UxString CEreignis::EndeText() const
{
    return static_cast<UxString>(GetDatumEnde()) + " " + static_cast<UxString>(GetZeitEnde());
}

UxString CEreignis::GetTabellenText(int) { return UxString(); }

void CEreignis::SchreibFehler(UxCSVOutput& out)
{
    throw ::SchreibFehler(out);
}

UxString CEreignis::KopfSpalte(int spalte, bool dauerAusDaten)
{
    UxString s;
    switch (spalte) {
    case 0: s.Format("%3d", iNummer); break;
    case 1: s = static_cast<UxString>(GetDatumBeginn()); break;
    case 2: s = static_cast<UxString>(GetZeitBeginn()); break;
    case 3:
        if (dauerAusDaten)
            s = UxString(platform::FormatDouble("%7.0lf", GetDauer()));
        else
            s.Format("%7d", iDauer);
        break;
    default: break;
    }
    return s;
}

void CEreignis::SchreibeZeile(UxCSVOutput& out, int modus, const std::vector<double>& werte, const char* text)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        if (text) out << text;
        for (double w : werte) out << w;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEreignis::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << "";
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEreignis::SchreibeObjekt(UxCSVOutput& out, int)
{
    BerechneDauer();
    try {
        out << BeginnText() << EndeText() << iDauer;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEreignis::Serialize(CArchive& ar)
{
    UxDate datumBeginn = GetDatumBeginn(), datumEnde = GetDatumEnde();
    UxTime zeitBeginn = GetZeitBeginn(), zeitEnde = GetZeitEnde();
    if (ar.IsStoring()) {
        ar << static_cast<CString>(static_cast<UxString>(datumBeginn)) << static_cast<CString>(static_cast<UxString>(zeitBeginn))
           << static_cast<CString>(static_cast<UxString>(datumEnde)) << static_cast<CString>(static_cast<UxString>(zeitEnde));
        return;
    }
    CString db, zb, de, ze;
    ar >> db >> zb >> de >> ze;
    // A text read into a date keeps the parts it lacks.
    datumBeginn = UxString(db);
    zeitBeginn = UxString(zb);
    datumEnde = UxString(de);
    zeitEnde = UxString(ze);
    SetBeginn(datumBeginn, zeitBeginn);
    SetEnde(datumEnde, zeitEnde);
    BerechneDauer();
}

// ---------------------------------------------------------------------------------------

CEreignis* CEreignisListe::GetAt(int i) const
{
    if (i < 0 || i >= GetCount()) return nullptr;
    return cListe[static_cast<std::size_t>(i)].pEreignis;
}

CEreignisListe::SEintrag CEreignisListe::Eintrag(CEreignis* e) const
{
    SEintrag n{e, 0.0};
    if (iMassKriterium != kGemischt) e->Kriterium(iMassKriterium, n.fMass);
    return n;
}

double CEreignisListe::Mass(int i, int kriterium)
{
    if (kriterium != iMassKriterium) {
        iMassKriterium = kriterium;
        for (SEintrag& n : cListe) n = Eintrag(n.pEreignis);
        MerkeLetztes();
    }
    if (i == GetCount() - 1) return fLetztesMass;
    return cListe[static_cast<std::size_t>(i)].fMass;
}

void CEreignisListe::PlatzFuerEines(std::size_t hoechstens)
{
    if (cListe.size() < cListe.capacity())
        return;
    std::size_t n = std::max<std::size_t>(2 * cListe.capacity(), 4);
    if (hoechstens > cListe.size())
        n = std::min(n, hoechstens);
    cListe.reserve(n);
}

void CEreignisListe::AddTail(CEreignis* e)
{
    if (!e) return;
    e->PackeZeiten();
    e->bInListe = true;
    cListe.push_back(Eintrag(e));
    MerkeLetztes();
    iRangKriterium = kGemischt;
}

void CEreignisListe::InsertBefore(int i, CEreignis* e)
{
    if (!e) return;
    e->PackeZeiten();
    e->bInListe = true;
    i = std::clamp(i, 0, GetCount());
    cListe.insert(cListe.begin() + i, Eintrag(e));
    MerkeLetztes();
    iRangKriterium = kGemischt;
}

void CEreignisListe::RemoveTail()
{
    if (cListe.empty()) return;
    delete cListe.back().pEreignis;
    cListe.pop_back();
    MerkeLetztes();
}

void CEreignisListe::RemoveAll()
{
    for (SEintrag& n : cListe) delete n.pEreignis;
    cListe.clear();
    MerkeLetztes();
    iRangKriterium = kGemischt;
    iMassKriterium = kGemischt;
}

void CEreignisListe::Serialize(CArchive& ar, const CRuntimeClass* klasse)
{
    if (ar.IsStoring()) {
        ar.WriteCount(cListe.size());
        for (CEreignis* e : *this) ar.WriteObject(e);
        return;
    }
    DWORD n = ar.ReadCount();
    for (DWORD i = 0; i < n; ++i) {
        CObject* o = ar.ReadOwnedObject(klasse);
        if (!o) continue;
        auto* e = dynamic_cast<CEreignis*>(o);
        if (!e || e->bInListe)
            throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        AddTail(e);
    }
}

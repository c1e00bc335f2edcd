/*
 * Stores a table of (x, y) points and finds either column from the other by linear interpolation.
 * Single writes go through X and Y, which grow the storage, and SetzeAnzahl then makes the new
 * count known. Both lookups run through Auswerte, which starts at the segment found last and, for
 * tables on the heap, keeps a copy of it that any change to the points must drop. Curves are also
 * built from others by copying, derivation or weighted sum, and their points travel to and from
 * CSV, fixed-column, archive and database records.
 */
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/LeseSatz.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/KlassenBild.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr UINT IDS_KEINE_STUETZSTELLEN = 5048;
constexpr UINT IDS_NEGATIV = 5049;
constexpr UINT IDS_NICHT_STETIG = 5050;
constexpr UINT IDS_ZU_VIELE_PUNKTE = 5051;
constexpr UINT FEHLER_BERECHNUNG = 8;

// Minimum of a curve without points, negated for its maximum, so that an empty curve loses against
// ordinary values when extremes are merged.
constexpr double MIN_LEER = 9.9e99;

UxString FeldName(const char* achse, int i)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%d", achse, i);
    return UxString(text);
}

} // namespace

IMPLEMENT_SERIAL(CKennlinie, CObject, 1)

CListenInfo* CKennlinie::pListenInfo = nullptr;
CDBFeldListe* CKennlinie::pDBFeldListe = nullptr;
static const bool bTabellenZeigerKennlinie =
    CObjekt::MerkeTabellenZeiger(&CKennlinie::pListenInfo, &CKennlinie::pDBFeldListe);
int CKennlinie::bAusgabeKopf = 1;

namespace {
// One count serves all curves and registers, so one counted rename outdates every name index built
// before it. Relaxed order suffices: no other data is published through the count.
std::atomic<std::uint64_t> gNamensStand{0};
}

std::uint64_t CKennlinie::NamensStand()
{
    return gNamensStand.load(std::memory_order_relaxed);
}

// Compares the name at the end of a scope with that at its start, so setting the same name again
// counts nothing and a scope left by an exception still counts a change. Code that writes sName of
// a curve that may be registered must hold one; constructors need none.
class CKennlinie::Umbenennung {
public:
    explicit Umbenennung(CKennlinie& k) : k(k), alt(k.bImRegister ? k.sName : UxString()) {}
    ~Umbenennung()
    {
        if (k.bImRegister && k.sName != alt)
            gNamensStand.fetch_add(1, std::memory_order_relaxed);
    }
    Umbenennung(const Umbenennung&) = delete;
    Umbenennung& operator=(const Umbenennung&) = delete;

private:
    CKennlinie& k;
    const UxString alt;
};

void CKennlinie::setName(const UxString& name)
{
    Umbenennung u(*this);
    sName = name;
}

// For constructors only, and first in each: Nullen needs fP and iKapazitaet set. On a curve with
// heap points it would drop the pointer without freeing them.
void CKennlinie::Leeren()
{
    iAnzahl = 0;
    iSegment = -1;
    iSuch = 0;
    iArt = KL_DIVERSE;
    iKapazitaet = kInnen;
    fP = fInnen;
    Nullen();
}

// Clears the whole storage, not just the counted points; count, cursor and capacity stay. On the
// heap, fInnen is only a segment's copy and void once the points are 0.
void CKennlinie::Nullen()
{
    std::fill(fP, fP + 2 * iKapazitaet, 0.0);
    iSegment = -1;
}

void CKennlinie::Reserviere(int n)
{
    if (n <= iKapazitaet)
        return;
    // Doubling keeps repeated appends cheap: room for 3 points from 2 gives 4, then 8, up to 80. A
    // request above 80 leaves neu at 80 and is refused before anything changes.
    const int neu = std::min(MAX_PUNKTE, std::max(n, 2 * iKapazitaet));
    if (n > neu)
        ZuVielePunkte();
    // Beside the other step objects: the points are what a lookup reads.
    auto* p = static_cast<double*>(platform::HoleZeilen(Bytes(neu)));
    std::fill(p, p + 2 * neu, 0.0);
    std::copy(fP, fP + 2 * iKapazitaet, p);
    if (fP != fInnen)
        platform::GibZeilen(fP);
    fP = p;
    iKapazitaet = neu;
    iSegment = -1;
}

CKennlinie::CKennlinie()
{
    Leeren();
    Init1();
}

CKennlinie::CKennlinie(UxString name, int art)
{
    Leeren();
    Init1();
    sName = name;
    iArt = art;
}

CKennlinie::CKennlinie(UxCSVInput& in, int format, double version)
{
    Leeren();
    Init1();
    if (format == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
}

// Name and count are set before Init1, which refuses n above 80 and names the curve in the error;
// the kind comes after, because Init1 resets it. If x or y is null, n points of zeros remain.
CKennlinie::CKennlinie(UxString name, int art, int n, const double* x, const double* y)
{
    Leeren();
    sName = name;
    iAnzahl = n;
    Init1();
    iArt = art;
    UebertrageFeld(n, x, y);
    TesteObSortiert();
}

CKennlinie::CKennlinie(UxString name, int art, int n, double x, double y)
{
    Leeren();
    sName = name;
    iAnzahl = n;
    Init1();
    iArt = art;
    if (n < 0)
        ZuVielePunkte();
    for (int i = 0; i < n; ++i) {
        X(i) = x;
        Y(i) = y;
    }
    SetzeAnzahl(n);
}

CKennlinie::CKennlinie(UxString name, CKennlinie* a, CKennlinie* b, double f, double c)
{
    Leeren();
    Init1();
    sName = name;
    LineareKombination(a, b, f, c);
}

CKennlinie::CKennlinie(UxString name, CKennlinie* quelle, int ordnung)
{
    Leeren();
    Init1();
    sName = name;
    if (ordnung == 0) {
        KopiereWerte(quelle);
    } else if (ordnung == 1) {
        BerechneAbleitung(quelle);
    } else {
        UxString text("Kennlinienberechnung: hoehere Ableitungen werden derzeit nicht unterstuetzt!");
        throw CFehler(0, FEHLER_BERECHNUNG, text);
    }
}

// Leeren is needed although everything is copied over, because operator= works with the present
// capacity and fP. A null source leaves an empty curve of kind KL_DIVERSE.
CKennlinie::CKennlinie(CKennlinie* quelle)
{
    Leeren();
    Init1();
    operator=(quelle);
}

CKennlinie::~CKennlinie()
{
    if (fP != fInnen)
        platform::GibZeilen(fP);
    sName.Empty();
}

void CKennlinie::ZuVielePunkte() const
{
    throw CFehler(0, FEHLER_BERECHNUNG, IDS_ZU_VIELE_PUNKTE, sName);
}

// After construction the count changes only here, so storage for n points exists and the cursor
// fits: cut from 5 points to 3, a cursor at segment 3 moves to 1. Callers make sure that n is not
// negative.
void CKennlinie::SetzeAnzahl(int n)
{
    Reserviere(n);
    iAnzahl = n;
    iSegment = -1;
    // A cursor beyond a shortened curve would start the next lookup behind its last point.
    iSuch = std::clamp(iSuch, 0, std::max(0, n - 2));
}

void CKennlinie::Init1()
{
    iArt = KL_DIVERSE;
    if (iAnzahl > MAX_PUNKTE)
        ZuVielePunkte();
    Nullen();
}

CKennlinie& CKennlinie::operator=(CKennlinie* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    Umbenennung u(*this);
    sName = quelle->sName;
    iArt = quelle->iArt;
    iSuch = quelle->iSuch;
    Reserviere(quelle->iAnzahl);
    std::copy(quelle->fP, quelle->fP + 2 * quelle->iAnzahl, fP);
    SetzeAnzahl(quelle->iAnzahl);
    return *this;
}

void CKennlinie::EinfuegeInListe(CTarveloObjekt* model)
{
    if (model && model->KennlinieListe)
        model->KennlinieListe->AddTail(this);
}

void CKennlinie::LoescheAusListe(CTarveloObjekt* model)
{
    if (!model)
        return;
    if (model->KennlinieListe)
        model->KennlinieListe->remove(this);
    // A curve read from a file belongs to the model until an element takes it out; from
    // then on the element decides its fate, and the model must not free it again.
    auto& eigene = model->cEigeneKennlinien;
    eigene.erase(std::remove(eigene.begin(), eigene.end(), this), eigene.end());
}

// ---- Lookup ----

double CKennlinie::Auswerte(int ia, int ib, double wert)
{
    // Column ia of the points is searched, column ib read.
    if (iAnzahl <= 0)
        return 0.0;
    if (iAnzahl == 1)
        return fP[ib];
    int c = std::clamp(iSuch, 0, iAnzahl - 2);
    const double* a = fP + ia;
    const double* b = fP + ib;
    const bool halde = AufHalde();
    if (halde && c == iSegment) {
        // The search below would stay in the segment whose copy the first line holds: on
        // its first point (or a value that is no number), inside it, or beyond an end of
        // the curve.
        const double lo = fInnen[ia];
        // The two ends of the segment are fInnen[ia] and fInnen[2 + ia]. For a copy of 10 to 20,
        // the values 15 and 20 stay; 25 stays only in the last segment, 5 only in the first.
        const bool bleibt = wert > lo ? !(wert > fInnen[2 + ia]) || c == iAnzahl - 2 : !(wert < lo) || c == 0;
        if (bleibt)
            return Interpoliere(fInnen + ia, fInnen + ib, wert);
    }
    // Walks up until the upper point is not below wert. With x = 0, 10, 20, c = 0 and wert 15, c
    // rises to 2 and steps back to 1, the segment 10 to 20. For 25 it ends at 1 as well, so values
    // outside are extrapolated along the end segment.
    if (wert > a[2 * c]) {
        ++c;
        while (wert > a[2 * c] && c < iAnzahl - 1)
            ++c;
        --c;
    } else if (wert < a[2 * c]) {
        // At a vertical step the side depends on where the search starts: with x = 0, 10, 10, 20 a
        // lookup of 10 from segment 0 gives the y of point 1, from segment 2 that of point 2.
        while (c > 0) {
            --c;
            if (wert >= a[2 * c])
                break;
        }
    }
    // Written only when it moves: a curve read in every step of a large model then stays a
    // clean line, which the cache drops without writing it back.
    if (c != iSuch)
        iSuch = c;
    if (halde && c != iSegment)
        MerkeSegment(c);
    return Interpoliere(a + 2 * c, b + 2 * c, wert);
}

double CKennlinie::Interpoliere(const double* a, const double* b, double wert)
{
    // a and b point at the segment's first point in the searched and the read column.
    const double a0 = a[0];
    const double b0 = b[0];
    const double da = a[2] - a0;
    if (da == 0.0)
        return b0;
    const double db = b[2] - b0;
    // On a point (an empty storage in most steps of a long run) the sum below adds a zero
    // to b0 and gives b0, unless it is a minus zero or the zero is not a number: spare the
    // division then.
    if (wert == a0 && std::isfinite(db) && !std::isnan(da) && !(b0 == 0.0 && std::signbit(b0)))
        return b0;
    // Between (10, 5) and (20, 15) the value 12 gives 5 + 10 * 2 / 10 = 7, and 25, beyond the end,
    // gives 20.
    return b0 + db * (wert - a0) / da;
}

void CKennlinie::SchrittAdressen(const void* (&a)[kSchrittAdressen]) const
{
    const int c = std::clamp(iSuch, 0, std::max(0, iAnzahl - 2));
    const int d = std::min(c + 1, MAX_PUNKTE - 1);
    a[0] = this;
    // A lookup that stays in the segment the first line holds reads no point.
    const bool kopie = AufHalde() && c == iSegment;
    // A segment takes 32 bytes and may cross into the next line, so its first and its last number
    // are named. Null means there is nothing to fetch.
    a[1] = !kopie && c < iKapazitaet ? fP + 2 * c : nullptr;
    a[2] = !kopie && d < iKapazitaet ? fP + 2 * d + 1 : nullptr;
}

double CKennlinie::AuswerteX(double x)
{
    return Auswerte(0, 1, x);
}

// The search needs y-values that do not fall; TesteObSortiert looks at x alone, while CheckData
// can test both.
double CKennlinie::AuswerteY(double y)
{
    return Auswerte(1, 0, y);
}

// ---- Point operations ----

void CKennlinie::AddWerte(int i, double x, double y)
{
    // The count grows by one whatever i is, so a caller appending passes the present count as i.
    // Both limits are tested before the write, so a refused point changes nothing.
    if (i < 0 || i >= MAX_PUNKTE || iAnzahl >= MAX_PUNKTE)
        ZuVielePunkte();
    X(i) = x;
    Y(i) = y;
    SetzeAnzahl(iAnzahl + 1);
}

// Heap storage is kept for refilling. Zeroing leaves no old values beyond the count, where
// SchreibeDBFelder would still write them out.
void CKennlinie::LoescheWerte()
{
    Nullen();
    iSuch = 0;
    SetzeAnzahl(0);
}

void CKennlinie::UebertrageFeld(int n, const double* x, const double* y)
{
    if (n < 0 || n > MAX_PUNKTE)
        ZuVielePunkte();
    if (n > 0 && (!x || !y))
        return;
    Reserviere(n);
    for (int i = 0; i < n; ++i) {
        X(i) = x[i];
        Y(i) = y[i];
    }
    SetzeAnzahl(n);
}

void CKennlinie::KopiereWerte(CKennlinie* quelle)
{
    if (!quelle || quelle == this)
        return;
    Reserviere(quelle->iAnzahl);
    std::copy(quelle->fP, quelle->fP + 2 * quelle->iAnzahl, fP);
    SetzeAnzahl(quelle->iAnzahl);
}

// Selection sort on x that carries each y along. Points of equal x may change places: (5, 1), (5,
// 2), (1, 0) becomes (1, 0), (5, 2), (5, 1), which turns a vertical step round.
void CKennlinie::Sortieren()
{
    for (int i = 0; i < iAnzahl - 1; ++i) {
        int m = i;
        for (int j = i + 1; j < iAnzahl; ++j)
            if (X(j) < X(m))
                m = j;
        std::swap(X(m), X(i));
        std::swap(Y(m), Y(i));
    }
}

int CKennlinie::TesteObSortiert()
{
    for (int i = 0; i < iAnzahl - 1; ++i) {
        if (X(i + 1) < X(i)) {
            UxString text("Kennlinie: X-Werte muessen in aufsteigender Reihenfolge sortiert sein");
            throw CFehler(0, FEHLER_BERECHNUNG, text);
        }
    }
    return 1;
}

int CKennlinie::TesteObStetig()
{
    for (int i = 0; i < iAnzahl - 1; ++i)
        if (X(i + 1) == X(i) && Y(i + 1) != Y(i))
            return 0;
    return 1;
}

// A negative f would make ascending x-values descend, and the lookups search in ascending order.
// Writing through X also drops the segment copy, so the next lookup reads the scaled points.
void CKennlinie::MultipliziereX(double f)
{
    for (int i = 0; i < iAnzahl; ++i)
        X(i) *= f;
}

void CKennlinie::MultipliziereY(double f)
{
    for (int i = 0; i < iAnzahl; ++i)
        Y(i) *= f;
}

void CKennlinie::AddiereY(double c)
{
    for (int i = 0; i < iAnzahl; ++i)
        Y(i) += c;
}

void CKennlinie::BerechneAbleitung(CKennlinie* quelle)
{
    if (!quelle)
        return;
    int n = quelle->iAnzahl;
    // Each of the n - 1 segments becomes two points at the height of its slope: 41 source points
    // fill all 80 places, and fewer than two give an empty curve.
    int neu = std::max(0, 2 * n - 2);
    if (neu > MAX_PUNKTE)
        ZuVielePunkte();
    // The source may be this curve itself.
    const std::vector<double> x = quelle->Spalte(0), y = quelle->Spalte(1);
    Reserviere(neu);
    // (0, 0), (10, 5), (20, 5) becomes (0, 0.5), (10, 0.5), (10, 0), (20, 0), so a change of slope
    // is a vertical step. A vertical step in the source has no finite slope and is entered as 0.
    for (int k = 0; k + 1 < n; ++k) {
        double dx = x[k + 1] - x[k];
        double s = dx == 0.0 ? 0.0 : (y[k + 1] - y[k]) / dx;
        X(2 * k) = x[k];
        Y(2 * k) = s;
        X(2 * k + 1) = x[k + 1];
        Y(2 * k + 1) = s;
    }
    SetzeAnzahl(neu);
}

void CKennlinie::LineareKombination(CKennlinie* a, CKennlinie* b, double f, double c)
{
    if (!a || !b)
        return;
    // Built aside first: a or b may be this curve, and a union too large changes nothing.
    // One copy each serves the merge's points and the lookups between them.
    const int na = a->iAnzahl, nb = b->iAnzahl;
    if (na < 0 || na > MAX_PUNKTE || nb < 0 || nb > MAX_PUNKTE)
        ZuVielePunkte();
    // An empty copy answers 0 to each lookup, so with a empty the result is f * b + c on the
    // points of b.
    CKennlinie ka, kb;
    ka.KopiereWerte(a);
    kb.KopiereWerte(b);
    const double* pa = ka.fP;
    const double* pb = kb.fP;
    std::vector<double> rx, ry;
    // Every step takes a point of a, of b or of both, so the merge ends whatever the
    // values are (x-values that compare neither way are taken as one).
    int i = 0, j = 0;
    // With a = (0, 0), (10, 10), b = (5, 1), (10, 2), f = 2 and c = 1: x = 0 comes from a alone, b
    // extrapolates to 0 there, giving 1; x = 5 comes from b alone, giving 5 + 2 + 1 = 8; x = 10 is
    // in both, giving 10 + 4 + 1 = 15.
    while (i < na || j < nb) {
        const double xa = i < na ? pa[2 * i] : 0.0, ya = i < na ? pa[2 * i + 1] : 0.0;
        const double xb = j < nb ? pb[2 * j] : 0.0, yb = j < nb ? pb[2 * j + 1] : 0.0;
        if (j >= nb || (i < na && xa < xb)) {
            rx.push_back(xa);
            ry.push_back(ya + f * kb.AuswerteX(xa) + c);
            ++i;
        } else if (i >= na || xb < xa) {
            rx.push_back(xb);
            ry.push_back(ka.AuswerteX(xb) + f * yb + c);
            ++j;
        } else {
            rx.push_back(xa);
            ry.push_back(ya + f * yb + c);
            ++i;
            ++j;
        }
    }
    const int anzahl = static_cast<int>(rx.size());
    if (anzahl > MAX_PUNKTE)
        ZuVielePunkte();
    Nullen();
    Reserviere(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        X(i) = rx[static_cast<size_t>(i)];
        Y(i) = ry[static_cast<size_t>(i)];
    }
    iSuch = 0;
    SetzeAnzahl(anzahl);
}

// ---- Values ----

std::vector<double> CKennlinie::Spalte(int achse) const
{
    std::vector<double> werte(static_cast<size_t>(std::max(0, iAnzahl)));
    for (size_t i = 0; i < werte.size(); ++i)
        werte[i] = fP[2 * i + static_cast<size_t>(achse)];
    return werte;
}

double CKennlinie::Extrem(int achse, bool kleinstes) const
{
    // The first extreme, as min_element and max_element find it.
    double e = fP[achse];
    for (int i = 1; i < iAnzahl; ++i) {
        const double v = fP[2 * i + achse];
        if (kleinstes ? v < e : e < v)
            e = v;
    }
    return e;
}

double CKennlinie::getXMin() const
{
    return iAnzahl > 0 ? Extrem(0, true) : MIN_LEER;
}

double CKennlinie::getXMax() const
{
    return iAnzahl > 0 ? Extrem(0, false) : -MIN_LEER;
}

double CKennlinie::getYMin() const
{
    return iAnzahl > 0 ? Extrem(1, true) : MIN_LEER;
}

double CKennlinie::getYMax() const
{
    return iAnzahl > 0 ? Extrem(1, false) : -MIN_LEER;
}

double CKennlinie::getXWert(int i) const
{
    return i >= 0 && i < iAnzahl ? X(i) : 0.0;
}

double CKennlinie::getYWert(int i) const
{
    return i >= 0 && i < iAnzahl ? Y(i) : 0.0;
}

// Writes without counting: a point at or beyond the count stays hidden from lookups and getXWert
// until the count reaches it. Indices outside 0 to 79 are ignored.
void CKennlinie::setXWert(int i, double x)
{
    if (i >= 0 && i < MAX_PUNKTE)
        X(i) = x;
}

void CKennlinie::setYWert(int i, double y)
{
    if (i >= 0 && i < MAX_PUNKTE)
        Y(i) = y;
}

int CKennlinie::CheckData(int, int monotonie, int vorzeichen)
{
    if (iAnzahl < 1)
        throw CFehler(0, FEHLER_MODELL, IDS_KEINE_STUETZSTELLEN, sName);
    if (iArt == KL_FAKTOR || iArt == KL_DIVERSE)
        monotonie = 0;
    if (vorzeichen) {
        for (int i = 0; i < iAnzahl; ++i)
            if (X(i) < 0.0 || Y(i) < 0.0)
                throw CFehler(0, FEHLER_MODELL, IDS_NEGATIV, sName);
    }
    // Stricter than TesteObSortiert: x must truly rise, so a vertical step is refused, while y may
    // stay level. (0, 0), (5, 2), (5, 3) fails at the third point.
    if (monotonie) {
        for (int i = 1; i < iAnzahl; ++i)
            if (X(i) <= X(i - 1) || Y(i) < Y(i - 1))
                throw CFehler(0, FEHLER_WARNUNG, IDS_NICHT_STETIG, sName);
    }
    return 1;
}

// ---- Display ----

CDib* CKennlinie::GetBitmapEinzel() KLASSEN_BILD(9086)

CDib* CKennlinie::GetBitmapGruppe() KLASSEN_BILD(9087)

const char* CKennlinie::ArtText(int art)
{
    switch (art) {
    case KL_VOLUMEN: return "VOLUMEN";
    case KL_QABDROSSEL: return "QABDROSSEL";
    case KL_QABBECKEN: return "QABBECKEN";
    case KL_QABKLAER: return "QABKLAER";
    case KL_QABUEBER: return "QABUEBER";
    case KL_QAB: return "QAB";
    case KL_SICKERFLAECHE: return "SICKERFLAECHE";
    case KL_FAKTOR: return "FAKTOR";
    case KL_DIVERSE: return "DIVERSE";
    default: return "UNBEKANNT";
    }
}

UxString CKennlinie::GetTabellenText(int, int spalte)
{
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return UxString(ArtText(iArt));
    default:
        return UxString(1161u);
    }
}

void CKennlinie::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2839, 1076, 8017, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CKennlinie");
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo name(150, 0, 1121, 1094, 1);
    CFeldInfo typ(150, 0, 1122, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, name);
    pListenInfo->SetTabellenFelder(0, 1, typ);
    pListenInfo->SetOrgTabellen();

    pDBFeldListe = new CDBFeldListe(2839, 0);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// ---- Database fields ----

void CKennlinie::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, CObjekt::iFeldBreiteName, 0));
    liste->AddTail(new CDBFeldInfo(2036u, DBFELD_INT, 10, 0));
    for (int i = 1; i <= MAX_PUNKTE; ++i) {
        liste->AddTail(new CDBFeldInfo(FeldName("X", i), DBFELD_DOUBLE, 15, 6));
        liste->AddTail(new CDBFeldInfo(FeldName("Y", i), DBFELD_DOUBLE, 15, 6));
    }
}

// Positions follow the order in which ErzeugeDBFelder adds the fields, and LeseDBFelder uses the
// same: point 1 goes to n + 3 and n + 4, point 80 to n + 161 and n + 162. The last position is
// returned, for a null list too.
int CKennlinie::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 2 + 2 * MAX_PUNKTE;
    liste->SetValue(1780u, static_cast<const UxString&>(sName), n + 1);
    liste->SetValue(2036u, iAnzahl, n + 2);
    // Through a const reference X and Y read 0 beyond the storage; the other overloads would grow
    // it to 80 points for a curve of two.
    const CKennlinie& k = *this;
    for (int i = 1; i <= MAX_PUNKTE; ++i) {
        liste->SetValue(FeldName("X", i), k.X(i - 1), n + 2 * i + 1);
        liste->SetValue(FeldName("Y", i), k.Y(i - 1), n + 2 * i + 2);
    }
    return n + 2 + 2 * MAX_PUNKTE;
}

int CKennlinie::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 2 + 2 * MAX_PUNKTE;
    Umbenennung u(*this);
    liste->GetValue(1780u, sName, n + 1);
    int anzahl = iAnzahl;
    liste->GetValue(2036u, anzahl, n + 2);
    if (anzahl < 0 || anzahl > MAX_PUNKTE)
        ZuVielePunkte();
    const CKennlinie& k = *this;
    for (int i = 1; i <= MAX_PUNKTE; ++i) {
        // A zero beyond the storage is there already: the storage grows for real points only.
        double x = k.X(i - 1), y = k.Y(i - 1);
        liste->GetValue(FeldName("X", i), x, n + 2 * i + 1);
        liste->GetValue(FeldName("Y", i), y, n + 2 * i + 2);
        // A minus zero compares equal to 0, so its sign is asked for separately; a value that is
        // no number differs from everything and is stored too.
        if (x != k.X(i - 1) || std::signbit(x))
            X(i - 1) = x;
        if (y != k.Y(i - 1) || std::signbit(y))
            Y(i - 1) = y;
    }
    SetzeAnzahl(anzahl);
    return n + 2 + 2 * MAX_PUNKTE;
}

// ---- Archive ----

void CKennlinie::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << iAnzahl;
        for (int i = 0; i < iAnzahl; ++i)
            ar << X(i) << Y(i);
        return;
    }
    int anzahl = 0;
    ar >> anzahl;
    if (anzahl < 0 || anzahl > MAX_PUNKTE) {
        char text[64];
        std::snprintf(text, sizeof text, "CKennlinie: %d Punkte", anzahl);
        throw CArchiveException(CArchiveException::generic, CString(), CString(text));
    }
    for (int i = 0; i < anzahl; ++i)
        ar >> X(i) >> Y(i);
    iSuch = 0;
    // Points out of order empty the curve before the exception leaves, so no later lookup can run
    // on them.
    if (!XGeordnet(anzahl)) {
        SetzeAnzahl(0);
        throw CArchiveException(CArchiveException::generic, ar.m_strFileName, CString("CKennlinie: x"));
    }
    SetzeAnzahl(anzahl);
}

bool CKennlinie::XGeordnet(int n) const
{
    // Lookups and merges walk the x-values in order: each must be a number not below the
    // last. Equal neighbours are a vertical step (derivatives have them) and stay.
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(X(i)) || (i > 0 && X(i) < X(i - 1)))
            return false;
    return true;
}

// ---- CSV and fixed-column records ----

void CKennlinie::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << "";
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

// LeseCSV reads these fields in the same order but starts at the name, so the keyword must be
// consumed before it is called.
void CKennlinie::SchreibeObjekt(UxCSVOutput& out, int)
{
    try {
        out << "KENNLALLG";
        out << sName;
        out << iArt;
        out << iAnzahl;
        for (int i = 0; i < iAnzahl; ++i) {
            out << X(i);
            out << Y(i);
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CKennlinie::LeseCSV(UxCSVInput& in, int zuzer)
{
    Umbenennung u(*this);
    try {
        in >> sName;
        in >> &iArt;
        // A count the points would not fit is the record's fault, as a field that is no number.
        int anzahl = 0;
        in.lies(anzahl, 0, MAX_PUNKTE);
        SetzeAnzahl(anzahl);
        // Lookups walk the x-values in order: one below the last is refused at its field.
        for (int i = 0; i < anzahl; ++i) {
            in.lies(X(i), i > 0 ? X(i - 1) : -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
            in >> &Y(i);
        }
    } catch (UxCSVInput::Failure&) {
        // A half-read record leaves an empty curve rather than part of one. The error is reported,
        // not thrown, so the method still runs to its end.
        SetzeAnzahl(0);
        // Counted and shown naming the field, once for its record; the reader does not take
        // the curve.
        ++CObjekt::iAnzahlLeseFehler;
        if (CLeseSatz* satz = CLeseSatz::Aktuell()) {
            satz->MeldeLesefehler(in);
        } else {
            UxString text = LesefehlerText(in);
            CFehler(0, FEHLER_LESEN, text).Behandlung();
        }
    }
    SetzeAnzahl(iAnzahl);
    if (!zuzer)
        return;
    // The suffix depends on the kind: a curve "A" becomes "A_KLVOL" for KL_VOLUMEN and "A_KLAB"
    // for KL_QAB, while kinds not listed keep the name. The change falls inside the scope of u and
    // so counts as a rename.
    switch (iArt) {
    case KL_VOLUMEN: sName += "_KLVOL"; break;
    case KL_QABDROSSEL:
    case KL_QAB: sName += "_KLAB"; break;
    case KL_QABBECKEN:
    case KL_QABUEBER: sName += "_KLUEB"; break;
    default: break;
    }
}

void CKennlinie::LeseObjekt(UxCSVInput& in, double)
{
    LeseCSV(in, 0);
}

void CKennlinie::LeseZuzerObjekt(UxCSVInput& in, double)
{
    LeseCSV(in, 1);
}

// The head line has ten columns of text, three of count and one of the returned integer, with one
// column between them; a point line has three fields of ten. The texts are read only to move on
// and are dropped.
int CKennlinie::LeseFortranObjekt(UxFortranInput& in)
{
    int rueckgabe = 0;
    try {
        UxString text;
        int anzahl = 0;
        in.readftn(text, 10);
        in.X(1);
        in.readftn(&anzahl, 3);
        in.X(1);
        in.readftn(&rueckgabe, 1);
        in.nextline();
        if (anzahl < 0 || anzahl > MAX_PUNKTE)
            ZuVielePunkte();
        for (int i = 0; i < anzahl; ++i) {
            // Input that ends before the announced number of points becomes a read failure, so the
            // handler reports it with file name and line number.
            if (in.peek() == std::char_traits<char>::eof())
                throw UxFortranInput::Failure();
            in.readftn(text, 10);
            in.X(1);
            in.readftn(&X(i), 10, 0.0);
            in.X(1);
            in.readftn(&Y(i), 10, 0.0);
            in.nextline();
        }
        SetzeAnzahl(anzahl);
    } catch (UxFortranInput::Failure&) {
        UxString datei = in.getName();
        throw CFehler(0, FEHLER_LESEN, datei, static_cast<int>(in.lineNumber()));
    }
    return rueckgabe;
}

void CKennlinie::SchreibeTest1(UxCSVOutput& out)
{
    try {
        out << sName << iAnzahl << "Punkte";
        out.nextline();
        for (int i = 0; i < iAnzahl; ++i) {
            out << sName << X(i) << Y(i);
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CKennlinie::SchreibeTest(UxCSVOutput& out)
{
    SchreibeTest1(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

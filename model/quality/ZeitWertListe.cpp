#include "model/quality/ZeitWertListe.h"

namespace {

double TagZahl(const UxDate& datum, const UxTime& zeit)
{
    return static_cast<double>(datum.numberofdays()) + static_cast<double>(zeit.getSeconds()) / 86400.0;
}

// Days from (d1, t1) to (d2, t2), taken as differences so that the fraction of the day
// keeps its precision beside day numbers of several hundred thousand.
double Abstand(const UxDate& d1, const UxTime& t1, const UxDate& d2, const UxTime& t2)
{
    return static_cast<double>(d2.numberofdays() - d1.numberofdays()) +
           static_cast<double>(t2.getSeconds() - t1.getSeconds()) / 86400.0;
}

} // namespace

CZeitWert::CZeitWert(const UxDate& datum, const UxTime& zeit, double wert) : cDatum(datum), cZeit(zeit), fWert(wert)
{
}

double CZeitWert::getTagZahl() const
{
    return TagZahl(cDatum, cZeit);
}

int CZeitWertListe::EinfuegeWert(const UxDate& datum, const UxTime& zeit, double wert)
{
    if (iAnzahl < 0)
        iAnzahl = 0;
    auto neu = std::make_unique<CZeitWert>(datum, zeit, wert);
    if (static_cast<size_t>(iAnzahl) < cWerte.size())
        cWerte[static_cast<size_t>(iAnzahl)] = std::move(neu);
    else {
        cWerte.resize(static_cast<size_t>(iAnzahl));
        cWerte.push_back(std::move(neu));
    }
    return ++iAnzahl;
}

const CZeitWert* CZeitWertListe::GetAt(int i) const
{
    if (i < 0 || i >= iAnzahl || static_cast<size_t>(i) >= cWerte.size())
        return nullptr;
    return cWerte[static_cast<size_t>(i)].get();
}

double CZeitWertListe::getWert(const UxDate& datum, const UxTime& zeit, int)
{
    for (int i = iIndex + 1; i < iAnzahl; ++i) {
        const CZeitWert* w = GetAt(i);
        if (!w)
            return 0.0;
        bool danach = false;
        if (w->cDatum == datum) {
            if (w->cZeit == zeit) {
                iIndex = i;
                return w->fWert;
            }
            danach = w->cZeit > zeit;
        } else {
            danach = w->cDatum > datum;
        }
        if (danach) {
            iIndex = i - 1;
            return Interpoliere(datum, zeit, w, i - 1);
        }
    }
    return 0.0;
}

double CZeitWertListe::Interpoliere(const UxDate& datum, const UxTime& zeit, const CZeitWert* oben, int unten) const
{
    const CZeitWert* u = GetAt(unten);
    if (unten < 0 || !u || !oben)
        return 0.0;
    double dx = Abstand(u->cDatum, u->cZeit, datum, zeit);
    double spanne = Abstand(u->cDatum, u->cZeit, oben->cDatum, oben->cZeit);
    if (spanne == 0.0)
        return (u->fWert + oben->fWert) * 0.5;
    return u->fWert + dx * (oben->fWert - u->fWert) / spanne;
}

double CZeitWertListe::getWertInterpoliert(const UxDate& datum, const UxTime& zeit) const
{
    if (iAnzahl < 2)
        return 0.0;
    for (int i = 1; i < iAnzahl; ++i) {
        const CZeitWert* a = GetAt(i - 1);
        const CZeitWert* b = GetAt(i);
        if (!a || !b)
            return 0.0;
        if (Abstand(datum, zeit, b->cDatum, b->cZeit) < 0.0)
            continue;
        double spanne = Abstand(a->cDatum, a->cZeit, b->cDatum, b->cZeit);
        if (spanne == 0.0)
            return a->fWert;
        return a->fWert + Abstand(a->cDatum, a->cZeit, datum, zeit) * (b->fWert - a->fWert) / spanne;
    }
    return 0.0;
}

double CZeitWertListe::getWertAmTag(const UxDate& datum) const
{
    for (int i = 0; i < iAnzahl; ++i)
        if (const CZeitWert* w = GetAt(i); w && w->cDatum == datum)
            return w->fWert;
    return 0.0;
}

void CZeitWertListe::LoescheWerte()
{
    for (auto& w : cWerte)
        w.reset();
    // A count kept over deleted records would hand them out again.
    iAnzahl = 0;
    iIndex = -1;
}

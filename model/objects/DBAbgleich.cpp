#include "model/objects/DBAbgleich.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<CDBFeldListe> LeereKopie(const CDBFeldListe& liste)
{
    auto kopie = std::make_unique<CDBFeldListe>();
    for (const auto& f : liste) {
        auto* neu = new CDBFeldInfo(f->sName, f->iTyp, f->iBreite, f->iNachkomma);
        neu->nNameID = f->nNameID;
        neu->bAnhang = f->bAnhang;
        kopie->AddTail(neu);
    }
    kopie->ResetWerte();
    return kopie;
}

bool GleichImFeld(double gelesen, double modell, int nachkomma)
{
    if (gelesen == modell)
        return true;
    if (!std::isfinite(gelesen) || !std::isfinite(modell))
        return false;
    // Half a unit of the last decimal, and the binary noise of reading the decimal text back.
    const double stelle = 0.5 * std::pow(10.0, -std::clamp(nachkomma, 0, 20));
    const double rauschen = 1e-12 * std::max({1.0, std::fabs(gelesen), std::fabs(modell)});
    return std::fabs(gelesen - modell) <= stelle + rauschen;
}

namespace {

UxString OhneEndleer(UxString s)
{
    s.TrimRight();
    return s;
}

} // namespace

bool GleichImFeld(const CDBFeldInfo& gelesen, const CDBFeldInfo& modell)
{
    if (gelesen.isUntertabelle() || !gelesen.bBelegt)
        return true;
    switch (gelesen.iTyp) {
    case DBFELD_BOOL: return gelesen.bWert == modell.bWert;
    case DBFELD_INT: return gelesen.iWert == modell.iWert;
    case DBFELD_DOUBLE: return GleichImFeld(gelesen.fWert, modell.fWert, gelesen.iNachkomma);
    case DBFELD_DATUM: return gelesen.dWert == modell.dWert;
    case DBFELD_TEXT: {
        // A table keeps no blanks at a text's end and cuts it at the field's width.
        UxString m = modell.sWert;
        if (gelesen.iBreite > 0 && m.GetLength() > gelesen.iBreite)
            m = UxString(m.Left(gelesen.iBreite));
        return OhneEndleer(gelesen.sWert) == OhneEndleer(m);
    }
    default: return true;
    }
}

bool Abgleichen(CDBFeldListe& gelesen, const CDBFeldListe& modell, bool uebergehen)
{
    bool anders = false;
    const int n = std::min(gelesen.GetCount(), modell.GetCount());
    for (int p = 1; p <= n; ++p) {
        CDBFeldInfo* g = gelesen.GetFeld(p);
        const CDBFeldInfo* m = modell.GetFeld(p);
        if (!GleichImFeld(*g, *m)) {
            anders = true;
            continue;
        }
        g->iWert = m->iWert;
        g->fWert = m->fWert;
        g->bWert = m->bWert;
        g->sWert = m->sWert;
        g->dWert = m->dWert;
        g->bBelegt = g->bBelegt || m->bBelegt;
        g->bUebergehen = uebergehen;
    }
    return anders;
}

#include "model/flow/FlaechenOberhalb.h"

#include "base/UxNamenMenge.h"
#include "model/flow/Abfluss.h"
#include "model/flow/ElementNummern.h"
#include "model/objects/ObjektListe.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace {

CFlaechenOberhalb* aktiv = nullptr;

void Meldung(UINT id, const UxString& name)
{
    UxString text;
    text.LoadString(id);
    text.Replace("%1", name);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The kinds of search the area sums use: (recursive, with overflow predecessors).
constexpr int kArten = 3;
int Art(int bRekursiv, int bQueb)
{
    if (bRekursiv == 0 && bQueb == 0)
        return 0;
    if (bRekursiv == 1 && bQueb == 0)
        return 1;
    if (bRekursiv == 1 && bQueb == 1)
        return 2;
    return -1;
}

// The elements numbered in list order, then those above them that are in no list, and
// each one's outflow and overflow predecessors by number, in list order.
struct Vorgaengertafel {
    CElementNummern index;
    std::vector<CAbfluss*> knoten;
    std::vector<int> vStart, vListe, qStart, qListe;

    void Aufbauen(const std::vector<CAbfluss*>& elemente)
    {
        index = CElementNummern(elemente.size());
        auto Nummer = [&](CAbfluss* p) {
            const int i = index.Hinzu(p);
            if (static_cast<std::size_t>(i) == knoten.size())
                knoten.push_back(p);
            return i;
        };
        knoten.reserve(elemente.size());
        vStart.reserve(elemente.size() + 1);
        qStart.reserve(elemente.size() + 1);
        vListe.reserve(elemente.size());
        for (CAbfluss* e : elemente)
            if (e)
                Nummer(e);
        for (std::size_t i = 0; i < knoten.size(); ++i) {
            CAbfluss* k = knoten[i];
            vStart.push_back(static_cast<int>(vListe.size()));
            if (CObjektListe* l = k->GetVorgaenger())
                for (CObjekt* o : *l)
                    if (auto* p = dynamic_cast<CAbfluss*>(o))
                        vListe.push_back(Nummer(p));
            qStart.push_back(static_cast<int>(qListe.size()));
            if (CObjektListe* l = k->GetVorgaengerQueb())
                for (CObjekt* o : *l)
                    if (auto* p = dynamic_cast<CAbfluss*>(o))
                        qListe.push_back(Nummer(p));
        }
        vStart.push_back(static_cast<int>(vListe.size()));
        qStart.push_back(static_cast<int>(qListe.size()));
    }
};

} // namespace

struct CFlaechenOberhalb::Daten {
    // Elements above that are in no list are searched as well.
    Vorgaengertafel tafel;
    std::vector<CAbfluss*>& knoten = tafel.knoten;
    CElementNummern& index = tafel.index;
    std::vector<int> typ;
    std::vector<char> eindeutig; // no other element bears the name
    // Outflow predecessors, then overflow predecessors, in list order.
    std::vector<int>&vStart = tafel.vStart, &vListe = tafel.vListe, &qStart = tafel.qStart, &qListe = tafel.qListe;

    struct Suchart {
        bool rekursiv = false;
        bool queb = false;
        // The element's search, begun anywhere, marks only elements that no other path
        // reaches and meets no name twice: its sum is the same wherever it is begun.
        std::vector<char> rein;
        std::vector<int> hoehe; // levels the search descends below the element
    };
    Suchart art[kArten];

    struct Memo {
        std::vector<double> wert;
        std::vector<char> da;
    };
    std::map<std::tuple<int, int, int>, Memo> memos; // (kind, parameter kind, reduced)

    std::vector<unsigned> marke;
    unsigned lauf = 0;

    template <class F>
    void Vorgaenger(int v, bool queb, F&& f) const
    {
        for (int i = vStart[static_cast<std::size_t>(v)]; i < vStart[static_cast<std::size_t>(v) + 1]; ++i)
            f(vListe[static_cast<std::size_t>(i)]);
        if (queb)
            for (int i = qStart[static_cast<std::size_t>(v)]; i < qStart[static_cast<std::size_t>(v) + 1]; ++i)
                f(qListe[static_cast<std::size_t>(i)]);
    }

    bool Steigt(int a, int x) const
    {
        const int t = typ[static_cast<std::size_t>(x)];
        return art[a].rekursiv || t == TYP_GEBIET || t == TYP_TRANSPORT;
    }

    bool Brauchbar(int a, int x, int tiefe) const
    {
        const auto i = static_cast<std::size_t>(x);
        return art[a].rein[i] && tiefe + art[a].hoehe[i] <= MAX_SCHACHTELTIEFE;
    }

    // What a connected area adds to the sum of the search that reaches it.
    double Eigene(int x, int bRed) const
    {
        CAbfluss* p = knoten[static_cast<std::size_t>(x)];
        return bRed ? p->getFlaecheRed() : p->getFlaeche();
    }

    bool Zaehlt(int x, int iTyp) const
    {
        return typ[static_cast<std::size_t>(x)] == TYP_FLAECHE &&
               (iTyp == 0 || knoten[static_cast<std::size_t>(x)]->getABPTyp() == iTyp);
    }

    // The sum of a clean element's search: its predecessors' sums in the search's order.
    double Sauber(Memo& m, int a, int iTyp, int bRed, int v)
    {
        const auto i = static_cast<std::size_t>(v);
        if (m.da[i])
            return m.wert[i];
        double summe = 0.0;
        Vorgaenger(v, art[a].queb, [&](int x) {
            if (Zaehlt(x, iTyp))
                summe += Eigene(x, bRed);
            if (Steigt(a, x))
                summe += Sauber(m, a, iTyp, bRed, x);
        });
        m.da[i] = 1;
        m.wert[i] = summe;
        return summe;
    }

    // The element's own search, step by step, taking the sums of clean predecessors.
    double Suche(Memo& m, int a, int iTyp, int bRed, int v, int tiefe, const UxString& name)
    {
        CAbfluss* e = knoten[static_cast<std::size_t>(v)];
        if (tiefe > MAX_SCHACHTELTIEFE) {
            Meldung(5075, e->getName());
            return 0.0;
        }
        if (tiefe > 1 && e->getName() == name) {
            Meldung(5075, e->getName());
            return 0.0;
        }
        double summe = 0.0;
        Vorgaenger(v, art[a].queb, [&](int x) {
            unsigned& mk = marke[static_cast<std::size_t>(x)];
            if (mk == lauf)
                return;
            mk = lauf;
            if (Zaehlt(x, iTyp))
                summe += Eigene(x, bRed);
            if (Steigt(a, x))
                summe += Brauchbar(a, x, tiefe + 1) ? Sauber(m, a, iTyp, bRed, x)
                                                    : Suche(m, a, iTyp, bRed, x, tiefe + 1, name);
        });
        return summe;
    }

    void Aufbauen(const std::vector<CAbfluss*>& elemente);
    void Art(int a);
};

void CFlaechenOberhalb::Daten::Aufbauen(const std::vector<CAbfluss*>& elemente)
{
    tafel.Aufbauen(elemente);
    const std::size_t n = knoten.size();
    typ.resize(n);
    eindeutig.resize(n);
    // Flat, as the numbers: names kept in nodes would cost an allocation each.
    UxNamenMenge namen(n);
    for (std::size_t i = 0; i < n; ++i) {
        typ[i] = knoten[i]->isTypeOf();
        namen.Hinzu(knoten[i]->getName().str());
    }
    for (std::size_t i = 0; i < n; ++i)
        eindeutig[i] = namen.Anzahl(knoten[i]->getName().str()) == 1;
    marke.assign(n, 0);
    for (int a = 0; a < kArten; ++a)
        Art(a);
}

void CFlaechenOberhalb::Daten::Art(int a)
{
    Suchart& s = art[a];
    s.rekursiv = a > 0;
    s.queb = a == 2;
    const std::size_t n = knoten.size();
    s.rein.assign(n, 0);
    s.hoehe.assign(n, 0);

    // Reached along more than one link: which search marks it first decides where it counts.
    std::vector<int> vorkommen(n, 0);
    // Elements below, one entry per link the search descends.
    std::vector<int> offen(n, 0), unterStart(n + 1, 0);
    for (std::size_t v = 0; v < n; ++v)
        Vorgaenger(static_cast<int>(v), s.queb, [&](int x) {
            ++vorkommen[static_cast<std::size_t>(x)];
            if (Steigt(a, x)) {
                ++offen[v];
                ++unterStart[static_cast<std::size_t>(x) + 1];
            }
        });
    for (std::size_t i = 0; i < n; ++i)
        unterStart[i + 1] += unterStart[i];
    std::vector<int> unter(static_cast<std::size_t>(unterStart[n]));
    {
        std::vector<int> stelle(unterStart.begin(), unterStart.end() - 1);
        for (std::size_t v = 0; v < n; ++v)
            Vorgaenger(static_cast<int>(v), s.queb, [&](int x) {
                if (Steigt(a, x))
                    unter[static_cast<std::size_t>(stelle[static_cast<std::size_t>(x)]++)] = static_cast<int>(v);
            });
    }

    // From the top down: an element is settled once every predecessor it descends to is.
    // Elements on or below a loop are never settled and stay unclean.
    std::vector<int> bereit;
    for (std::size_t v = 0; v < n; ++v)
        if (offen[v] == 0)
            bereit.push_back(static_cast<int>(v));
    while (!bereit.empty()) {
        const int v = bereit.back();
        bereit.pop_back();
        const auto i = static_cast<std::size_t>(v);
        bool rein = eindeutig[i];
        int hoehe = 0;
        Vorgaenger(v, s.queb, [&](int x) {
            const auto j = static_cast<std::size_t>(x);
            if (vorkommen[j] > 1)
                rein = false;
            if (Steigt(a, x)) {
                if (!s.rein[j])
                    rein = false;
                hoehe = std::max(hoehe, s.hoehe[j] + 1);
            }
        });
        s.rein[i] = rein;
        s.hoehe[i] = hoehe;
        for (int k = unterStart[i]; k < unterStart[i + 1]; ++k)
            if (--offen[static_cast<std::size_t>(unter[static_cast<std::size_t>(k)])] == 0)
                bereit.push_back(unter[static_cast<std::size_t>(k)]);
    }
}

CFlaechenOberhalb::CFlaechenOberhalb(const std::vector<CAbfluss*>& elemente)
    : d(std::make_unique<Daten>()), pVorher(aktiv)
{
    d->Aufbauen(elemente);
    aktiv = this;
}

CFlaechenOberhalb::~CFlaechenOberhalb()
{
    aktiv = pVorher;
}

CFlaechenOberhalb* CFlaechenOberhalb::Aktiv()
{
    return aktiv;
}

bool CFlaechenOberhalb::Summe(CAbfluss* start, const UxString& name, int iTyp, int bRed, int bRekursiv, int bQueb,
                              double& summe)
{
    const int a = ::Art(bRekursiv, bQueb);
    if (a < 0 || !start)
        return false;
    const int v = d->index[start];
    if (v < 0 || !(start->getName() == name))
        return false;
    bRed = bRed ? 1 : 0;
    Daten::Memo& m = d->memos[{a, iTyp, bRed}];
    if (m.da.empty()) {
        m.da.assign(d->knoten.size(), 0);
        m.wert.assign(d->knoten.size(), 0.0);
    }
    if (d->Brauchbar(a, v, 1)) {
        summe = d->Sauber(m, a, iTyp, bRed, v);
    } else {
        if (++d->lauf == 0) {
            std::fill(d->marke.begin(), d->marke.end(), 0u);
            d->lauf = 1;
        }
        summe = d->Suche(m, a, iTyp, bRed, v, 1, name);
    }
    return true;
}

// ---- What reaches each element from everything above ----

namespace {
CFlaechenZulauf* zulaufAktiv = nullptr;
} // namespace

struct CFlaechenZulauf::Daten {
    Vorgaengertafel tafel;
    bool gueltig = true;
    // Per element, [bRed]: the sum over everything above it, without the areas directly above.
    std::vector<double> summe[2];
    // Above the element lies one that drains to two places neither of which lies below the
    // other, so that the sum would hold it and what is above it twice.
    std::vector<char> verzweigt;
    // A trench lies above the element along ordinary links.
    std::vector<char> rigoleOben;

    void Aufbauen(const std::vector<CAbfluss*>& elemente);
};

void CFlaechenZulauf::Daten::Aufbauen(const std::vector<CAbfluss*>& elemente)
{
    tafel.Aufbauen(elemente);
    const std::vector<CAbfluss*>& knoten = tafel.knoten;
    const std::vector<int>&kStart = tafel.vStart, &kListe = tafel.vListe, &qStart = tafel.qStart,
                          &qListe = tafel.qListe;
    const std::size_t n = knoten.size();
    auto U = [](int i) { return static_cast<std::size_t>(i); };
    auto Vorgaenger = [&](std::size_t v, auto&& f) {
        for (int k = kStart[v]; k < kStart[v + 1]; ++k)
            f(kListe[U(k)]);
        for (int k = qStart[v]; k < qStart[v + 1]; ++k)
            f(qListe[U(k)]);
    };

    // The ordinary links: each element in one list, once (the areas directly above hang on them).
    std::vector<int> ziel(n, -1);
    for (std::size_t v = 0; v < n; ++v)
        for (int k = kStart[v]; k < kStart[v + 1]; ++k) {
            if (ziel[U(kListe[U(k)])] >= 0) {
                gueltig = false;
                return;
            }
            ziel[U(kListe[U(k)])] = static_cast<int>(v);
        }

    // Where each element drains to along either kind of link, and every element after all
    // that lie above it; a loop leaves some out.
    std::vector<int> offen(n, 0), nachStart(n + 1, 0);
    for (std::size_t v = 0; v < n; ++v)
        Vorgaenger(v, [&](int p) {
            ++offen[v];
            ++nachStart[U(p) + 1];
        });
    for (std::size_t i = 0; i < n; ++i)
        nachStart[i + 1] += nachStart[i];
    std::vector<int> nach(U(nachStart[n]));
    {
        std::vector<int> stelle(nachStart.begin(), nachStart.end() - 1);
        for (std::size_t v = 0; v < n; ++v)
            Vorgaenger(v, [&](int p) { nach[U(stelle[U(p)]++)] = static_cast<int>(v); });
    }
    std::vector<int> ordnung;
    ordnung.reserve(n);
    for (std::size_t v = 0; v < n; ++v)
        if (offen[v] == 0)
            ordnung.push_back(static_cast<int>(v));
    for (std::size_t i = 0; i < ordnung.size(); ++i) {
        const auto v = U(ordnung[i]);
        for (int k = nachStart[v]; k < nachStart[v + 1]; ++k)
            if (--offen[U(nach[U(k)])] == 0)
                ordnung.push_back(nach[U(k)]);
    }
    if (ordnung.size() != n) {
        gueltig = false;
        return;
    }

    // Each element's way down: the deepest of its targets, when all the others lie on the
    // way down from it. Then everything the element reaches lies on that way, and everything
    // above an element is what hangs on it through these ways, each once. From the outlets
    // up, with jumps of 2^k steps down to tell whether one target lies below another.
    int stufen = 1;
    while ((std::size_t{1} << stufen) < n)
        ++stufen;
    std::vector<int> weg(n, -1), tiefe(n, 0);
    std::vector<std::vector<int>> sprung(U(stufen), std::vector<int>(n, -1));
    std::vector<char> zweiWege(n, 0);
    auto Unter = [&](int x, int y) { // y lies on the way down from x, or is x
        if (tiefe[U(x)] < tiefe[U(y)])
            return false;
        for (int k = stufen - 1; k >= 0 && x >= 0; --k)
            if (sprung[U(k)][U(x)] >= 0 && tiefe[U(sprung[U(k)][U(x)])] >= tiefe[U(y)])
                x = sprung[U(k)][U(x)];
        return x == y;
    };
    for (auto it = ordnung.rbegin(); it != ordnung.rend(); ++it) {
        const auto v = U(*it);
        int tiefster = -1;
        for (int k = nachStart[v]; k < nachStart[v + 1]; ++k)
            if (tiefster < 0 || tiefe[U(nach[U(k)])] > tiefe[U(tiefster)])
                tiefster = nach[U(k)];
        if (tiefster < 0)
            continue;
        bool einWeg = true;
        for (int k = nachStart[v]; k < nachStart[v + 1] && einWeg; ++k)
            einWeg = Unter(tiefster, nach[U(k)]);
        if (!einWeg) {
            zweiWege[v] = 1;
            continue;
        }
        weg[v] = tiefster;
        tiefe[v] = tiefe[U(tiefster)] + 1;
        sprung[0][v] = tiefster;
        for (int k = 1; k < stufen; ++k)
            sprung[U(k)][v] = sprung[U(k - 1)][v] < 0 ? -1 : sprung[U(k - 1)][U(sprung[U(k - 1)][v])];
    }
    sprung.clear();

    std::vector<int> typ(n);
    for (std::size_t i = 0; i < n; ++i)
        typ[i] = knoten[i]->isTypeOf();
    auto Rigole = [&](int x) { return typ[U(x)] == TYP_RIGOLE || typ[U(x)] == TYP_MULDENRIGOLE; };
    auto Durch = [&](int x) { return typ[U(x)] == TYP_GEBIET || typ[U(x)] == TYP_TRANSPORT; };
    // Areas, catchments and transport elements whose way down is not their ordinary target
    // would be directly above one element and summed under another.
    for (std::size_t i = 0; i < n; ++i)
        if ((typ[i] == TYP_FLAECHE || Durch(static_cast<int>(i))) && ziel[i] >= 0 && weg[i] != ziel[i]) {
            gueltig = false;
            return;
        }

    // What an element adds to the walk's sum: a connected area its area (the reduced area of
    // the impervious and pervious kinds), a green roof the area its rain falls on.
    auto Gewicht = [&](int x, int bRed) {
        CAbfluss* p = knoten[U(x)];
        if (typ[U(x)] == TYP_FLAECHE) {
            if (!bRed)
                return p->getFlaeche();
            const int k = p->getABPTyp();
            return k == TYP_ABP_UNDURCH || k == TYP_ABP_DURCH ? p->getFlaecheRed() : 0.0;
        }
        return typ[U(x)] == TYP_GRUENDACH ? p->getWBFlaeche() : 0.0;
    };
    // Those hanging on each element's way, in the order of the elements.
    std::vector<int> obenStart(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (weg[i] >= 0)
            ++obenStart[U(weg[i]) + 1];
    for (std::size_t i = 0; i < n; ++i)
        obenStart[i + 1] += obenStart[i];
    std::vector<int> oben(U(obenStart[n]));
    {
        std::vector<int> stelle(obenStart.begin(), obenStart.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (weg[i] >= 0)
                oben[U(stelle[U(weg[i])]++)] = static_cast<int>(i);
    }

    verzweigt.assign(n, 0);
    rigoleOben.assign(n, 0);
    for (int v : ordnung) {
        const auto i = U(v);
        Vorgaenger(i, [&](int p) { verzweigt[i] |= zweiWege[U(p)] | verzweigt[U(p)]; });
        for (int k = kStart[i]; k < kStart[i + 1]; ++k)
            rigoleOben[i] |= Rigole(kListe[U(k)]) || rigoleOben[U(kListe[U(k)])];
    }
    for (int b = 0; b < 2; ++b) {
        // Everything hanging above, and the same without the areas directly above: those
        // hanging on the element through catchments and transport elements only.
        std::vector<double> alles(n, 0.0);
        summe[b].assign(n, 0.0);
        for (int v : ordnung) {
            const auto i = U(v);
            double a = 0.0, s = 0.0;
            for (int k = obenStart[i]; k < obenStart[i + 1]; ++k) {
                const int c = oben[U(k)];
                const auto j = U(c);
                const bool direkt = ziel[j] == v;
                const double w = Gewicht(c, b);
                a += w + alles[j];
                s += (direkt && typ[j] == TYP_FLAECHE ? 0.0 : w) + (direkt && Durch(c) ? summe[b][j] : alles[j]);
            }
            alles[i] = a;
            summe[b][i] = s;
        }
    }
}

CFlaechenZulauf::CFlaechenZulauf(const std::vector<CAbfluss*>& elemente)
    : d(std::make_unique<Daten>()), pVorher(zulaufAktiv)
{
    d->Aufbauen(elemente);
    zulaufAktiv = this;
}

CFlaechenZulauf::~CFlaechenZulauf()
{
    zulaufAktiv = pVorher;
}

CFlaechenZulauf* CFlaechenZulauf::Aktiv()
{
    return zulaufAktiv;
}

bool CFlaechenZulauf::Oberhalb(const CAbfluss* e, int bRed, bool ohneDrosseln, double& summe) const
{
    if (!d->gueltig)
        return false;
    const int v = d->tafel.index[e];
    if (v < 0)
        return false;
    const auto i = static_cast<std::size_t>(v);
    // Stopping at the trenches above the sum cannot tell; nor where an element above is twice.
    if (d->verzweigt[i] || (ohneDrosseln && d->rigoleOben[i]))
        return false;
    summe = d->summe[bRed ? 1 : 0][i];
    return true;
}

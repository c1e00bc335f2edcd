// The container's flow network: predecessor links, computation order, connected areas
// upstream, the yearly water balance and the yearly water demand.
#include "model/container/TarveloObjekt.h"
#include "model/rain/Ganglinie.h"

#include "base/UxCSV.h"
#include "model/flow/Abfluss.h"
#include "model/flow/ElementNummern.h"
#include "model/flow/FlaechenOberhalb.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/network/Durchlaufbecken.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace {

inline constexpr UINT WM_STATUS = WM_USER + 100;

// The result is a snapshot in list order: it stays usable when the list itself is replaced, and
// entries of other kinds are left out.
std::vector<CAbfluss*> Elemente(const CObjektListe* liste)
{
    std::vector<CAbfluss*> v;
    if (!liste)
        return v;
    v.reserve(static_cast<size_t>(liste->GetCount()));
    for (CObjekt* o : *liste)
        if (auto* a = dynamic_cast<CAbfluss*>(o))
            v.push_back(a);
    return v;
}

// Appends instead of returning a new vector, so that ordinary and overflow links can be gathered
// in one reused buffer.
void Vorgaenger(const CObjektListe* liste, std::vector<CAbfluss*>& ziel)
{
    if (!liste)
        return;
    for (CObjekt* o : *liste)
        if (auto* a = dynamic_cast<CAbfluss*>(o))
            ziel.push_back(a);
}

// The elements of `elemente` that lie on a loop of predecessor links (ordinary ones, and
// with `queb` the overflow ones too), found with Tarjan's components without recursion, on
// the elements' positions: a model of 100,000 elements would otherwise spend most of its
// loading in tables of nodes.
std::unordered_set<const CAbfluss*> ImKreis(const std::vector<CAbfluss*>& elemente, bool queb)
{
    CElementNummern nummer(elemente.size());
    for (CAbfluss* e : elemente)
        nummer.Hinzu(e);
    const std::vector<CAbfluss*>& knoten = nummer.Knoten();
    // The count comes from the numbered nodes, not from `elemente`, so that the vectors below fit
    // the positions `nummer` hands out.
    const std::size_t n = knoten.size();
    std::unordered_set<const CAbfluss*> imKreis;
    // The predecessors in the list, each element's after the one before.
    std::vector<std::size_t> anfang(n + 1, 0);
    std::vector<int> nachbarn;
    nachbarn.reserve(n);
    std::vector<CAbfluss*> vorg;
    for (std::size_t v = 0; v < n; ++v) {
        CAbfluss* e = knoten[v];
        vorg.clear();
        Vorgaenger(e->GetVorgaenger(), vorg);
        if (queb)
            Vorgaenger(e->GetVorgaengerQueb(), vorg);
        for (CAbfluss* p : vorg) {
            // A link to itself is recorded at once, because the search below takes a component of
            // one node for no loop.
            if (p == e) {
                imKreis.insert(p);
                continue;
            }
            // Not in the list: no loop through the list's elements.
            const int x = nummer[p];
            if (x >= 0)
                nachbarn.push_back(x);
        }
        // Closes the range of v: its predecessors stand from `nachbarn[anfang[v]]` up to, but not
        // including, `nachbarn[anfang[v + 1]]`. If element 0 has two predecessors and element 1
        // none, `anfang` begins 0, 2, 2.
        anfang[v + 1] = nachbarn.size();
    }

    // An index of -1 marks a node not yet reached; `tief` holds the lowest index known to be
    // reachable from a node within its open component.
    std::vector<int> index(n, -1), tief(n, 0);
    std::vector<char> aufStapel(n, 0);
    std::vector<int> stapel;
    struct Rahmen {
        int v;
        std::size_t i;
    };
    // Takes the place of the call stack: each frame keeps its node and the position in `nachbarn`
    // to go on from.
    std::vector<Rahmen> weg;
    std::vector<int> komponente;
    int zaehler = 0;
    auto Betrete = [&](int v) {
        const auto u = static_cast<std::size_t>(v);
        index[u] = tief[u] = zaehler++;
        stapel.push_back(v);
        aufStapel[u] = 1;
        weg.push_back({v, anfang[u]});
    };
    // Starting from each node not yet reached also covers parts of the network that have no link
    // to one another.
    for (std::size_t start = 0; start < n; ++start) {
        if (index[start] >= 0)
            continue;
        Betrete(static_cast<int>(start));
        while (!weg.empty()) {
            // The reference goes stale once `Betrete` pushes a frame, so everything needed from it
            // is read before that call.
            Rahmen& r = weg.back();
            const auto u = static_cast<std::size_t>(r.v);
            if (r.i < anfang[u + 1]) {
                const int p = nachbarn[r.i++];
                const auto q = static_cast<std::size_t>(p);
                // A new predecessor is entered. One still on `stapel` belongs to an open component
                // and may lower `tief`; one already taken off lies in a finished component and
                // must not count.
                if (index[q] < 0)
                    Betrete(p);
                else if (aufStapel[q])
                    tief[u] = std::min(tief[u], index[q]);
                continue;
            }
            const int v = r.v;
            weg.pop_back();
            // What a recursive version would do after the call returns: the finished node hands
            // its lowest index to the node it was entered from.
            if (!weg.empty()) {
                const auto w = static_cast<std::size_t>(weg.back().v);
                tief[w] = std::min(tief[w], tief[u]);
            }
            // The node is the root of its component, and what lies above it on `stapel` belongs to
            // it. If A and B name each other, A gets index 0 and B index 1; B finds A on the stack
            // and takes `tief` 0, so only A is a root, and both come off as a component of two.
            if (tief[u] == index[u]) {
                komponente.clear();
                int x = -1;
                do {
                    x = stapel.back();
                    stapel.pop_back();
                    aufStapel[static_cast<std::size_t>(x)] = 0;
                    komponente.push_back(x);
                } while (x != v);
                if (komponente.size() > 1)
                    for (int k : komponente)
                        imKreis.insert(knoten[static_cast<std::size_t>(k)]);
            }
        }
    }
    return imKreis;
}

void KreisMelden(CAbfluss* e)
{
    UxString text;
    text.LoadString(5074);
    text.Replace("%1", e->getName());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// ---- Links ----

CAbfluss* CTarveloObjekt::GetAbflussEinzelsatz(const char* klassenName) const
{
    // The cast gives null when the record found is no flow element.
    return dynamic_cast<CAbfluss*>(GetEinzelsatz(klassenName));
}

// Rebuilds the links from scratch and returns 1, or 0 when they form a loop; the areas upstream
// are then not computed anew. Ordinary links are set and checked before the overflow links, and
// the sums come last because they need a network without loops.
int CTarveloObjekt::SetzeVorgaenger(int meldung)
{
    std::vector<CAbfluss*> elemente = Elemente(AbflussListe);
    // Clearing has a loop of its own, so that no link set by one element can be lost to the
    // clearing of a later one.
    for (CAbfluss* e : elemente)
        if (e->GetVorgaenger())
            e->GetVorgaenger()->RemoveAll();
    for (CAbfluss* e : elemente)
        e->SetzeVorgaenger();

    // The element-wise check walks everything upstream of each element; only the elements on
    // a loop can fail it, so only the first of them in list order is checked and reported.
    std::unordered_set<const CAbfluss*> kreis = ImKreis(elemente, false);
    // If the element-wise check lets all of them pass, the function goes on; the second search
    // includes the ordinary links again and still ends in 0.
    if (!kreis.empty())
        for (CAbfluss* e : elemente)
            if (kreis.count(e) && !e->CheckVorgaenger(e->getName(), meldung))
                return 0;

    for (CAbfluss* e : elemente)
        if (e->GetVorgaengerQueb())
            e->GetVorgaengerQueb()->RemoveAll();
    // Overflow links are set from these two lists only, while the clearing above covers all flow
    // elements.
    for (CAbfluss* b : Elemente(BeckenListe))
        b->SetzeVorgaengerQueb();
    for (CAbfluss* r : Elemente(RueVerzweigungListe))
        r->SetzeVorgaengerQueb();

    // A loop through an overflow link would make every walk over both lists run on.
    kreis = ImKreis(elemente, true);
    if (!kreis.empty()) {
        for (CAbfluss* e : elemente)
            if (kreis.count(e)) {
                // `meldung` decides only whether the first element on the loop is shown; the
                // result is 0 either way.
                if (meldung)
                    KreisMelden(e);
                break;
            }
        return 0;
    }

    // One pass gives every element the sums its own search would, in time that grows with
    // the network rather than with each element's upstream.
    CFlaechenOberhalb flaechen(elemente);
    // Only the design hosts ask what reaches a basin from everything above.
    std::optional<CFlaechenZulauf> zulauf;
    if (IsPelvarBasis())
        zulauf.emplace(elemente);
    // `flaechen` and `zulauf` are not passed on here, but both stay in scope until the loop is
    // done; a narrower block would end their life before it.
    for (CAbfluss* e : elemente)
        e->BerechneFlaechenOberhalb(e->getName());
    return 1;
}

// ---- Computation order ----

int CTarveloObjekt::ReihenfolgeAbfluss()
{
    return ReihenfolgeAbflussNeu();
}

// Places everything upstream of `pNirvana` first, each element after its predecessors, then
// appends the rest in its previous relative order.
int CTarveloObjekt::ReihenfolgeAbflussNeu()
{
    if (!AbflussListe)
        return 1;
    unsigned nGesamt = static_cast<unsigned>(AbflussListe->GetCount());
    SendMessageA(WM_STATUS, 6013, 0.0);
    CObjektListe reihenfolge;
    std::vector<CAbfluss*> elemente = Elemente(AbflussListe);
    // Marks left by an earlier run would make the walk skip these elements.
    for (CAbfluss* e : elemente)
        e->bPlatziert = 0;
    // Without the membership test an element foreign to the list would enter the new order, and so
    // the list.
    if (pNirvana && AbflussListe->Contains(pNirvana))
        ReihenfolgeAbflussRekursiv(pNirvana, &reihenfolge, 0, nGesamt);
    for (CObjekt* o : *AbflussListe) {
        auto* e = dynamic_cast<CAbfluss*>(o);
        if (e && e->bPlatziert)
            continue;
        // Entries that are no flow elements are carried over as well, since the new list replaces
        // the old one entirely.
        reihenfolge.AddTail(o);
        if (e)
            e->bPlatziert = 1;
    }

    ErsetzeAbflussListe(reihenfolge);
    return 1;
}

// What `reihenfolge` lacks drops out of `AbflussListe`, so callers pass the full set. The list
// object itself is exchanged: pointers to the old one are invalid afterwards.
void CTarveloObjekt::ErsetzeAbflussListe(const CObjektListe& reihenfolge)
{
    CObjektListe* alt = AbflussListe;
    CObjektListe* neu = new CObjektListe(this, UxString("AbflussListe"), GetListenInfo("CAbfluss"),
                                         RUNTIME_CLASS(CAbfluss));
    for (CObjekt* o : reihenfolge)
        neu->AddTail(o);
    ListeMitListen.erase(std::remove(ListeMitListen.begin(), ListeMitListen.end(), alt), ListeMitListen.end());
    // The new list takes the old one's position in the register, which keeps the order of the
    // lists.
    std::replace(cListen.begin(), cListen.end(), alt, neu);
    AbflussListe = neu;
    if (alt) {
        // The old list is emptied before its deletion, as its objects now stand in the new one.
        alt->RemoveAll();
        delete alt;
    }
}

// Orders by names instead of links: an element is placed once no open record names it as a target.
// With the list C, B, A and the flow A to B to C, the first pass places A, the second B and the
// third C; listed as A, B, C, one pass is enough. A nameless element or a loop ends in an
// exception, with the old list still in place.
int CTarveloObjekt::ReihenfolgeAbflussAlt()
{
    if (!AbflussListe)
        return 1;
    std::vector<CAbfluss*> elemente = Elemente(AbflussListe);
    const size_t n = elemente.size();
    SendMessageA(WM_STATUS, 6013, 0.0);

    struct Satz {
        UxString name;
        CAbfluss* e;
        int offen = 1;
        UxString ziel[3];
    };
    std::vector<Satz> saetze;
    saetze.reserve(n);
    for (CAbfluss* e : elemente) {
        // Unused and cleared targets are empty, so a nameless element would match them and never
        // become free.
        if (e->getName().IsEmpty())
            throw CFehler(0, 8, 5065);
        saetze.push_back({e->getName(), e, 1, {}});
    }
    for (Satz& s : saetze) {
        CAbfluss* e = s.e;
        s.ziel[0] = e->getNameZiel();
        // The type decides which names count as targets, up to three per element; a type without a
        // case has only its ordinary one.
        switch (e->isTypeOf()) {
        case 8300:
        case 8310:
        case 8320:
        case 8360:
        case 8370:
            s.ziel[1] = e->getNameNachUeber();
            break;
        case 8330:
        case 8340:
        case 8350:
            s.ziel[1] = e->getNameNachUeber();
            if (auto* d = dynamic_cast<CDurchlaufbecken*>(e))
                s.ziel[2] = d->getNameZielKlaer();
            break;
        case 8440:
        case 8474:
        case 8477:
        case 8480:
            s.ziel[1] = e->getNameNachUeber();
            break;
        case 8450:
        case 8451:
        case 8452:
            // The throttle's target takes the first place here, and the ordinary target moves to
            // the second. If the cast fails, the ordinary one stands twice, which blocks the same
            // element and changes nothing.
            if (auto* r = dynamic_cast<CRigoleBasis*>(e))
                s.ziel[0] = r->getNameZielDrossel();
            s.ziel[1] = e->getNameZiel();
            s.ziel[2] = e->getNameNachUeber();
            break;
        case 8510:
            // Overwrites the ordinary target set above, so only the overflow target counts for
            // this type.
            s.ziel[0] = e->getNameNachUeber();
            break;
        default:
            break;
        }
    }

    // At most n passes place something and n + 1 more place nothing before giving up, each
    // with n records against 3n names; a plain n^3 would stop the smallest models short.
    const unsigned long long budget = 3ULL * n * n * (2 * n + 1);
    // For n = 2 the budget is 3 * 2 * 2 * 5 = 60 comparisons: five passes of at most 12 each.
    unsigned long long vergleiche = 0;
    size_t platziert = 0;
    size_t leerePaesse = 0;
    CObjektListe reihenfolge;
    while (platziert < n) {
        SendMessageA(WM_STATUS, 6013, static_cast<double>(platziert) / static_cast<double>(n) * 100.0);
        bool neuPlatziert = false;
        for (Satz& s : saetze) {
            if (!s.offen)
                continue;
            bool frei = true;
            for (const Satz& z : saetze) {
                for (const UxString& ziel : z.ziel) {
                    ++vergleiche;
                    if (ziel == s.name) {
                        frei = false;
                        break;
                    }
                }
                if (!frei)
                    break;
            }
            if (!frei)
                continue;
            s.offen = 0;
            // Clearing the targets at once lets an element further down the list become free in
            // the same pass.
            for (UxString& ziel : s.ziel)
                ziel.Empty();
            reihenfolge.AddTail(s.e);
            ++platziert;
            neuPlatziert = true;
        }
        leerePaesse = neuPlatziert ? 0 : leerePaesse + 1;
        // Two elements that name each other are never free: the empty passes count 1, 2, 3, and
        // the third exceeds n = 2.
        if (vergleiche > budget || leerePaesse > n)
            throw CFehler(0, 8, 5067);
    }
    ErsetzeAbflussListe(reihenfolge);
    reihenfolge.RemoveAll();
    return 1;
}

// Works with a stack of its own despite its name and returns `n` raised by the number of elements
// placed. If Z has the predecessors A and B, and B has A, then A is placed first, B finds it
// placed and follows, and Z comes last: `n` goes from 0 to 3.
unsigned CTarveloObjekt::ReihenfolgeAbflussRekursiv(CAbfluss* element, CObjektListe* reihenfolge, unsigned n,
                                                    unsigned nGesamt)
{
    if (!element || !reihenfolge)
        return n;
    auto Fortschritt = [&] {
        double prozent = nGesamt ? static_cast<double>(n) / static_cast<double>(nGesamt) * 100.0 : 0.0;
        SendMessageA(WM_STATUS, 6013, prozent);
    };
    // Post-order over outflow predecessors, then overflow predecessors. A placed element
    // has all of its upstream placed already and is not walked again, so each link is
    // followed once; an element still on the way is a loop and is not entered again.
    struct Rahmen {
        CAbfluss* e;
        int liste; // 0 outflow predecessors, 1 overflow predecessors, 2 done
        CObjektListe::POSITION pos;
    };
    // bPlatziert: 0 not reached, 2 on the way, 1 placed.
    constexpr int kAufDemWeg = 2;
    std::vector<Rahmen> weg;
    auto Betrete = [&](CAbfluss* e) {
        e->bPlatziert = kAufDemWeg;
        CObjektListe* l = e->GetVorgaenger();
        weg.push_back({e, 0, l ? l->begin() : CObjektListe::POSITION()});
    };
    // An element already placed or on the way adds nothing, so the count comes back unchanged.
    if (element->bPlatziert) {
        Fortschritt();
        return n;
    }
    Betrete(element);
    while (!weg.empty()) {
        Rahmen& r = weg.back();
        CObjektListe* l = r.liste == 0 ? r.e->GetVorgaenger() : r.liste == 1 ? r.e->GetVorgaengerQueb() : nullptr;
        // `pos` is read only when the list exists; for an element without that list it may be
        // unset or belong to the list before.
        if (l && r.pos != l->end()) {
            auto* p = dynamic_cast<CAbfluss*>(*r.pos);
            // Moves on before `Betrete` is called, because its push may relocate the frames and
            // leave `r` dangling.
            ++r.pos;
            if (!p)
                continue;
            if (p->bPlatziert) {
                Fortschritt();
                continue;
            }
            Betrete(p);
            continue;
        }
        // The outflow predecessors are through; the same frame starts over with the overflow list
        // before its element may be placed.
        if (r.liste == 0) {
            r.liste = 1;
            if (CObjektListe* q = r.e->GetVorgaengerQueb())
                r.pos = q->begin();
            continue;
        }
        // Copied out first, since `r` refers to the frame that the next line removes.
        CAbfluss* e = r.e;
        weg.pop_back();
        reihenfolge->AddTail(e);
        e->bPlatziert = 1;
        ++n;
        Fortschritt();
    }
    return n;
}

int CTarveloObjekt::isChildTyp(int iTyp)
{
    switch (iTyp) {
    case 122:
    case 123:
    case 128:
    case 129:
    case 132:
    case 141:
        return 1;
    default:
        return 0;
    }
}

void CTarveloObjekt::AngeschlFL(CAbfluss* element, double& durchlaessig, double& undurchlaessig, double& natuerlich,
                                double& reduziert)
{
    // The sums are reset before the null check, so the caller gets zeros rather than old values
    // when there is no element.
    durchlaessig = undurchlaessig = natuerlich = reduziert = 0.0;
    if (!element)
        return;
    CObjektListe flaechen;
    element->ErmittleTypOberhalb(&flaechen, TYP_FLAECHE, element->getName(), 1);
    for (CAbfluss* f : Elemente(&flaechen)) {
        switch (f->getABPTyp()) {
        case TYP_ABP_UNDURCH:
            undurchlaessig += f->getFlaeche();
            reduziert += f->getFlaecheRed();
            break;
        case TYP_ABP_DURCH:
        case TYP_ABP_SICKER:
            durchlaessig += f->getFlaeche();
            reduziert += f->getFlaecheRed();
            break;
        // Natural areas count with their full size but add nothing to the reduced area; the sealed
        // and permeable kinds add to both.
        case 8025:
        case 8476:
            natuerlich += f->getFlaeche();
            break;
        default:
            break;
        }
    }
}

// ---- Water balance ----

double CTarveloObjekt::GetJahresNiederschlag() const
{
    // A design rain in the model takes precedence over the stored yearly value.
    if (auto* regen = dynamic_cast<CBemessungsregen*>(GetEinzelsatz("CBemessungsregen")))
        return regen->NBrutto;
    return fJahresNiederschlag;
}

void CTarveloObjekt::BerechnenWB()
{
    // The areas balance on their own copies of their sets, as in a run; the result is the
    // messages the step shows.
    RegenschreiberABP();
    Zuordnen();
    // A loop leaves no order to balance in, so the step ends here, before any element is touched.
    if (!SetzeVorgaenger(1)) {
        // Results of an earlier pass no longer fit the model.
        bWBBerechnet = 0;
        return;
    }
    ReihenfolgeAbfluss();
    // Fetched only after the ordering, which replaces the list; a copy taken earlier would have
    // the old order.
    std::vector<CAbfluss*> elemente = Elemente(AbflussListe);
    // The inflows are zeroed in a pass of their own, so that no value set while balancing can be
    // wiped by a later reset.
    for (CAbfluss* e : elemente)
        e->setQzuWB(0.0);
    for (CAbfluss* e : elemente)
        e->BerechneWBAbfluss();
    bWBBerechnet = 1;
}

// Adds up the demand of 365 days in hourly steps. The pattern calls take no time as argument;
// instead the model's own clock is moved through the year, which is why it is saved first and put
// back at the end.
double CTarveloObjekt::Wasserbedarf(CGanglinie* gang1, CGanglinie* gang2, double bedarf1, double bedarf2)
{
    const UxDate datum = datAktuell;
    const UxTime zeit = zeitAktuell;
    const UxTime vorher = zeitVorher;
    const int schrittMin = iZeitschrittMin;
    const int schritt = iZeitschritt;

    // The last factor is 1/24, which turns a daily amount into an hourly one. A demand of 2400
    // gives 0.1 per hour, and without a pattern 8760 hours add up to 876.
    const double h1 = bedarf1 * 0.001 * 0.041666666666666664;
    const double h2 = bedarf2 * 0.001 * 0.041666666666666664;
    datAktuell.set(1, 1, 1980);
    zeitAktuell.set(0, 0, 0, 0);
    dtAktuell.SetDate(datAktuell);
    dtAktuell.SetTime(zeitAktuell);
    // A pattern that cannot give factors counts as absent (factor 1).
    if (gang1 && !gang1->IstVollstaendig())
        gang1 = nullptr;
    if (gang2 && !gang2->IstVollstaendig())
        gang2 = nullptr;
    iZeitschrittMin = 60;
    double summe = 0.0;
    for (int tag = 0; tag < 365; ++tag) {
        // The yearly pattern is evaluated once a day, the daily one every hour below.
        for (CGanglinie* g : {gang1, gang2})
            if (g)
                g->FaktorJahresgang();
        iIntervallNr = 0;
        while (iIntervallNr < 24) {
            for (CGanglinie* g : {gang1, gang2})
                if (g) {
                    // `Gang` runs after both factors are up to date and before `getFaktorGang` is
                    // read.
                    g->FaktorTagesgang();
                    g->Gang();
                }
            const double f1 = gang1 ? gang1->getFaktorGang() : 1.0;
            const double f2 = gang2 ? gang2->getFaktorGang() : 1.0;
            // The grouping fixes the order of the floating-point additions; another one could
            // change the last digits of the sum.
            summe = (f1 * h1 + summe) + f2 * h2;
            ++iZeitschritt;
            zeitVorher = zeitAktuell;
            zeitAktuell = zeitAktuell + 3600;
            dtAktuell.SetTime(zeitAktuell);
            ++iIntervallNr;
        }
        datAktuell = datAktuell + 1;
        dtAktuell.SetDate(datAktuell);
    }
    // The clock goes back as it was, the step counter with it.
    datAktuell = datum;
    zeitAktuell = zeit;
    zeitVorher = vorher;
    dtAktuell.SetDate(datAktuell);
    dtAktuell.SetTime(zeitAktuell);
    iZeitschrittMin = schrittMin;
    iZeitschritt = schritt;
    return summe;
}

int CTarveloObjekt::SchreibeTest(UxCSVOutput& out)
{
    // Test mode 1 writes the flow list alone; any other mode goes through the table of names.
    if (iTestModus == 1) {
        if (AbflussListe)
            AbflussListe->SchreibeTest(out);
        return 1;
    }
    // The order of the names is the order of the output; a name for which no list is found is
    // passed over.
    static const char* const kNamen[] = {
        "Objektliste", "AbflussListe", "KoorObjektListe", "BeckenListe", "SickerBeckenListe",
        "VerdunstBeckenListe", "VerdunstSickerBeckenListe", "MuldeListe", "RigoleListe", "SorvanListe",
        "RohrleitungListe", "BodenSpeicherListe", "BodenListe", "BrauchwasserSpeicherListe", "BodenKlasseListe",
        "AbflBildParamDurchListe", "AbflBildParamUndurchListe", "AbflBildParamDezentralListe",
        "AbflBildParamListe", "FlaecheListe", "GebietListe", "DezRWBGebietListe", "KennlinieListe",
        "RegenMDListe", "VerdunstungListe", "Grundwasserliste", "Landnutzungliste", "FliessgewaesserListe",
        "KlaeranlageListe", "TrockenwetterListe", "JahresgangListe", "MonatsgangListe", "TagesgangListe",
        "WochengangListe", "GanglinieListe", "StoffRWListe", "StoffTWListe", "StoffGWListe"};
    for (const char* name : kNamen) {
        if (CObjektListe* l = GetListe(UxString(name))) {
            l->SchreibeTest(out);
        } else if (KennlinieListe && std::strcmp(name, "KennlinieListe") == 0) {
            // The curve register holds no model objects, but is dumped in the lists' form.
            const std::vector<CKennlinie*> kurven(KennlinieListe->begin(), KennlinieListe->end());
            // The callback receives positions, hence the copy into a vector that can be indexed.
            CObjektListe::SchreibeTest(out, UxString(name), static_cast<int>(kurven.size()),
                                       [&](int i) { kurven[static_cast<size_t>(i)]->SchreibeTest(out); });
        }
    }
    return 1;
}

// With `modus` 1 and four simulated years the factor is 0.25, so a total of 800 becomes 200 a
// year; every other mode keeps totals.
void CTarveloObjekt::SetzeWasserbilanzFaktor(int modus)
{
    iWBZeitraum = modus;
    // A period of no length has no yearly values: the totals stand.
    fWBFaktor = (modus == 1 && fSimJahre > 0.0) ? 1.0 / fSimJahre : 1.0;
}

// Weights the layers by thickness within an area, then the areas by size. Layers with the shares
// 0.75 at thickness 1 and 0.25 at thickness 3 give (0.75 + 0.75) / 4 = 0.375, which is 37.5 as the
// result for a single area.
double CTarveloObjekt::MittlereBodenfeuchte(const std::vector<SBodenFlaeche>& flaechen)
{
    double summe = 0.0;
    double flaeche = 0.0;
    for (const SBodenFlaeche& f : flaechen) {
        double feuchte = 0.0;
        double dicke = 0.0;
        for (const SBodenSchicht& s : f.cSchichten) {
            // The negated comparison also sorts out NaN, which `<= 0.0` would let through.
            if (!(s.fNFK > 0.0) || !(s.fDicke > 0.0))
                continue; // a layer without usable capacity or thickness weighs nothing
            feuchte += (s.fWassergehalt - s.fWP) / s.fNFK * s.fDicke;
            dicke += s.fDicke;
        }
        // An area without a usable layer would divide by zero; it is left out of both sums, so it
        // does not pull the mean down.
        if (!(dicke > 0.0) || !(f.fFlaeche > 0.0))
            continue;
        summe += feuchte / dicke * f.fFlaeche;
        flaeche += f.fFlaeche;
    }
    // An empty input, or one without any usable area, gives 0.
    return flaeche > 0.0 ? summe / flaeche * 100.0 : 0.0;
}

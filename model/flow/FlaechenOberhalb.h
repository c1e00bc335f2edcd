#pragma once
// The area sums above every flow element of a model in one pass. Each element's own search
// walks everything above it again, which grows with the square of a long network. Here an
// element whose upstream holds no element reached twice, no name that occurs twice and no
// chain near the nesting limit takes the sums of its predecessors, added in the order its
// search adds them, so every result is bit for bit the search's. Elsewhere (a join, a loop, a
// repeated name, the nesting limit with its message) the element is searched as before, down
// to the predecessors whose sums can be taken.
//
// While one lives, CAbfluss::BerechneFlaeche answers the outermost searches of the elements
// it was made for from it. The links must not change meanwhile, and the areas the searches
// read (those of connected areas) must not depend on the sums.
#include "base/UxString.h"

#include <memory>
#include <vector>

class CAbfluss;

class CFlaechenOberhalb {
public:
    explicit CFlaechenOberhalb(const std::vector<CAbfluss*>& elemente);
    ~CFlaechenOberhalb();
    CFlaechenOberhalb(const CFlaechenOberhalb&) = delete;
    CFlaechenOberhalb& operator=(const CFlaechenOberhalb&) = delete;

    // The pass that is running, or null.
    static CFlaechenOberhalb* Aktiv();

    // The result of start->BerechneFlaeche(name, ...) begun at nesting depth 0; false when
    // the pass cannot give it (another element, another start name, a kind of search it does
    // not hold), and the caller searches itself.
    bool Summe(CAbfluss* start, const UxString& name, int iTyp, int bRed, int bRekursiv, int bQueb, double& summe);

private:
    struct Daten;
    std::unique_ptr<Daten> d;
    CFlaechenOberhalb* pVorher;
};

// What BerechneFlaecheZulauf adds beyond the areas directly above, for every element of a
// model in one pass. Its walk counts each element above once, along ordinary and overflow
// links, leaving out the areas directly above and, for a design that takes the throttles of
// the trenches above, stopping at those trenches. An element whose targets all lie on the way
// down from the deepest of them (a basin overflowing to the outlet or further down its own
// line, a trench into its own target) reaches nothing off that way; where every element above
// is such, the walk's elements are those hanging on the element through these ways, each
// once, and their sums add up from the predecessors'. Below an element that drains two ways
// (a branch, an overflow into another line), above which an element would count twice, at a
// trench above along ordinary links, and in a model whose links loop or whose ordinary links
// hold an element twice, the element walks as before. The sums are added in another order
// than the walk's: the last bits may differ.
//
// While one lives, BerechneFlaecheZulauf takes its answers; the links and the areas must not
// change meanwhile.
class CFlaechenZulauf {
public:
    explicit CFlaechenZulauf(const std::vector<CAbfluss*>& elemente);
    ~CFlaechenZulauf();
    CFlaechenZulauf(const CFlaechenZulauf&) = delete;
    CFlaechenZulauf& operator=(const CFlaechenZulauf&) = delete;

    // The pass that is running, or null.
    static CFlaechenZulauf* Aktiv();

    // The sum the walk of e->BerechneFlaecheZulauf adds to the areas directly above;
    // `ohneDrosseln` when it stops at the trenches above. False when the element must walk.
    bool Oberhalb(const CAbfluss* e, int bRed, bool ohneDrosseln, double& summe) const;

private:
    struct Daten;
    std::unique_ptr<Daten> d;
    CFlaechenZulauf* pVorher;
};

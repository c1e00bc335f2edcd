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

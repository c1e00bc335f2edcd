#pragma once
// Numbers 0, 1, 2, … for the flow elements of a pass over a network, in one flat table: a pass
// over a large model looks every link up here, and a table of nodes would cost an allocation
// per element and leave the heap in pieces for what is allocated after it.
#include <cstddef>
#include <cstdint>
#include <vector>

class CAbfluss;

class CElementNummern {
public:
    explicit CElementNummern(std::size_t erwartet = 0)
    {
        std::size_t platz = 16;
        while (platz < 2 * erwartet)
            platz *= 2;
        cSchluessel.assign(platz, nullptr);
        cWert.assign(platz, -1);
        cKnoten.reserve(erwartet);
    }
    // The element's number; a new one, the next, when it has none yet. -1 for null.
    int Hinzu(CAbfluss* e)
    {
        if (!e)
            return -1;
        std::size_t i = Stelle(e);
        if (cSchluessel[i])
            return cWert[i];
        // At most half full: a search ends soon at a free place.
        if (2 * (cKnoten.size() + 1) > cSchluessel.size()) {
            Wachsen();
            i = Stelle(e);
        }
        cSchluessel[i] = e;
        cWert[i] = static_cast<int>(cKnoten.size());
        cKnoten.push_back(e);
        return cWert[i];
    }
    // -1 for an element without a number.
    int operator[](const CAbfluss* e) const { return e ? cWert[Stelle(e)] : -1; }
    // The numbered elements, by number.
    const std::vector<CAbfluss*>& Knoten() const { return cKnoten; }

private:
    std::size_t Stelle(const CAbfluss* e) const
    {
        auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(e));
        x = (x ^ (x >> 31)) * 0x9E3779B97F4A7C15ULL;
        const std::size_t maske = cSchluessel.size() - 1;
        std::size_t i = static_cast<std::size_t>(x >> 20) & maske;
        while (cSchluessel[i] && cSchluessel[i] != e)
            i = (i + 1) & maske;
        return i;
    }
    void Wachsen()
    {
        const std::size_t platz = cSchluessel.size() * 2;
        cSchluessel.assign(platz, nullptr);
        cWert.assign(platz, -1);
        for (std::size_t k = 0; k < cKnoten.size(); ++k) {
            const std::size_t i = Stelle(cKnoten[k]);
            cSchluessel[i] = cKnoten[k];
            cWert[i] = static_cast<int>(k);
        }
    }
    std::vector<const CAbfluss*> cSchluessel;
    std::vector<int> cWert;
    std::vector<CAbfluss*> cKnoten;
};

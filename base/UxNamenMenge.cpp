#include "base/UxNamenMenge.h"

#include <functional>

namespace {

std::uint64_t Hash(std::string_view s)
{
    return static_cast<std::uint64_t>(std::hash<std::string_view>{}(s));
}

} // namespace

UxNamenMenge::UxNamenMenge(std::size_t erwartet)
{
    std::size_t platz = 16;
    while (platz < 2 * erwartet)
        platz *= 2;
    cPlaetze.resize(platz);
}

std::size_t UxNamenMenge::Stelle(std::string_view name, std::uint64_t hash) const
{
    const std::size_t maske = cPlaetze.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & maske;
    for (;;) {
        const Platz& p = cPlaetze[i];
        if (p.anzahl == 0)
            return i;
        if (p.hash == hash && std::string_view(cText).substr(p.anfang, p.laenge) == name)
            return i;
        i = (i + 1) & maske;
    }
}

void UxNamenMenge::Wachsen()
{
    std::vector<Platz> alt(cPlaetze.size() * 2);
    alt.swap(cPlaetze);
    const std::size_t maske = cPlaetze.size() - 1;
    for (const Platz& p : alt) {
        if (p.anzahl == 0)
            continue;
        std::size_t i = static_cast<std::size_t>(p.hash) & maske;
        while (cPlaetze[i].anzahl != 0)
            i = (i + 1) & maske;
        cPlaetze[i] = p;
    }
}

int UxNamenMenge::Hinzu(std::string_view name)
{
    // At most half full: a search ends soon at a free place.
    if (2 * (iBelegt + 1) > cPlaetze.size())
        Wachsen();
    const std::uint64_t hash = Hash(name);
    Platz& p = cPlaetze[Stelle(name, hash)];
    if (p.anzahl == 0) {
        p.hash = hash;
        p.anfang = cText.size();
        p.laenge = name.size();
        cText.append(name);
        ++iBelegt;
    }
    return ++p.anzahl;
}

int UxNamenMenge::Anzahl(std::string_view name) const
{
    return cPlaetze[Stelle(name, Hash(name))].anzahl;
}

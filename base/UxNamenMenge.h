#pragma once
// How often each name occurs among many, in flat storage: the texts in one block, the table in
// one array. A table of nodes costs an allocation per name, and a reader that keeps one per
// line of a large file leaves the heap in pieces for everything allocated after it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UxNamenMenge {
public:
    explicit UxNamenMenge(std::size_t erwartet = 0);

    // Counts the name once more; the count after it.
    int Hinzu(std::string_view name);
    // 0 for a name never counted.
    int Anzahl(std::string_view name) const;
    bool Enthaelt(std::string_view name) const { return Anzahl(name) > 0; }
    // Distinct names.
    std::size_t Groesse() const { return iBelegt; }

private:
    struct Platz {
        std::uint64_t hash = 0;
        std::size_t anfang = 0;
        std::size_t laenge = 0;
        int anzahl = 0; // 0: free
    };
    std::size_t Stelle(std::string_view name, std::uint64_t hash) const;
    void Wachsen();

    std::string cText;
    std::vector<Platz> cPlaetze;
    std::size_t iBelegt = 0;
};

#include "model/flow/Verweis.h"

#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"

#include <set>
#include <utility>
#include <vector>

namespace {

// What is filed under an element: the link (even address) or the list (odd address), ordered
// by the element, so that all under one stand together.
using Eintrag = std::pair<const void*, std::uintptr_t>;

std::set<Eintrag>& Ablage()
{
    // Never destroyed: links in objects that outlive the program's statics still leave it.
    static auto* ablage = new std::set<Eintrag>;
    return *ablage;
}

std::uintptr_t Als(const CVerweisBasis* v) { return reinterpret_cast<std::uintptr_t>(v); }
std::uintptr_t Als(const CObjektListe* l) { return reinterpret_cast<std::uintptr_t>(l) | 1U; }

} // namespace

void CVerweisBasis::Eintragen(const void* ziel, CVerweisBasis* v) { Ablage().emplace(ziel, Als(v)); }

void CVerweisBasis::Austragen(const void* ziel, CVerweisBasis* v) { Ablage().erase({ziel, Als(v)}); }

void CVerweisBasis::ListeHaelt(const void* o, CObjektListe* liste) { Ablage().emplace(o, Als(liste)); }

void CVerweisBasis::ListeLaesst(const void* o, CObjektListe* liste) { Ablage().erase({o, Als(liste)}); }

int CVerweisBasis::Anzahl(const void* ziel)
{
    auto& ablage = Ablage();
    int n = 0;
    for (auto it = ablage.lower_bound({ziel, 0}); it != ablage.end() && it->first == ziel; ++it)
        ++n;
    return n;
}

void CVerweisBasis::Loslassen(const void* ziel)
{
    auto& ablage = Ablage();
    const auto von = ablage.lower_bound({ziel, 0});
    auto bis = von;
    std::vector<std::uintptr_t> halter;
    for (; bis != ablage.end() && bis->first == ziel; ++bis)
        halter.push_back(bis->second);
    if (halter.empty())
        return;
    // Taken out first: a list that lets go asks to take it out again.
    ablage.erase(von, bis);
    auto* o = static_cast<CObjekt*>(const_cast<void*>(ziel));
    for (std::uintptr_t h : halter) {
        if (h & 1U) {
            // Every place it holds.
            auto* liste = reinterpret_cast<CObjektListe*>(h & ~std::uintptr_t{1});
            while (liste->Contains(o))
                liste->remove(o);
        } else {
            reinterpret_cast<CVerweisBasis*>(h)->p_ = nullptr;
        }
    }
}

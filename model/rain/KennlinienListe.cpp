/*
 * Keeps curves in the order they were added and finds them by name. Beside the list stand a table
 * of each curve's places in it and a name index, which find rebuilds when it is missing or a
 * registered curve has been renamed since. Adding and removing keep a valid index up to date; the
 * curves themselves are never freed here.
 */
#include "model/rain/KennlinienListe.h"

#include "model/rain/Kennlinie.h"

#include <algorithm>

CKennlinienListe::CKennlinienListe(const CKennlinienListe& o)
{
    for (CKennlinie* k : o.cListe)
        AddTail(k);
}

CKennlinienListe& CKennlinienListe::operator=(const CKennlinienListe& o)
{
    if (this != &o) {
        RemoveAll();
        for (CKennlinie* k : o.cListe)
            AddTail(k);
    }
    return *this;
}

void CKennlinienListe::AddTail(CKennlinie* k)
{
    if (!k) return;
    k->bImRegister = true;
    auto it = cListe.insert(cListe.end(), k);
    auto [s0, neu] = cStellen.try_emplace(k);
    Stellen& s = s0->second;
    if (neu)
        s.erste = it;
    else
        s.weitere.push_back(it);
    // A current index is extended; a stale one is given up and left for the next find to rebuild.
    if (bNamen && iNamensStand == CKennlinie::NamensStand()) {
        s.name = k->getName().str();
        cNamen[s.name].push_back(k);
    } else {
        bNamen = false;
    }
}

int CKennlinienListe::remove(CKennlinie* k)
{
    // The curve may be on its way out: only what the register holds is read.
    auto s = cStellen.find(k);
    if (s == cStellen.end()) return 0;
    Stellen& st = s->second;
    cListe.erase(st.erste);
    // The stored name is the one the index was built with, so the entry is found even after a
    // rename.
    if (bNamen)
        NimmAusNamen(k, st.name);
    if (st.weitere.empty()) {
        cStellen.erase(s);
    } else {
        // A curve added twice loses its first place only, and its next place moves up.
        st.erste = st.weitere.front();
        st.weitere.erase(st.weitere.begin());
    }
    return 1;
}

void CKennlinienListe::RemoveAll()
{
    cListe.clear();
    cStellen.clear();
    cNamen.clear();
    bNamen = false;
}

void CKennlinienListe::NimmAusNamen(const CKennlinie* k, const std::string& name) const
{
    auto n = cNamen.find(name);
    if (n == cNamen.end()) {
        bNamen = false;
        return;
    }
    auto& kurven = n->second;
    auto p = std::find(kurven.begin(), kurven.end(), k);
    if (p == kurven.end()) {
        bNamen = false;
        return;
    }
    kurven.erase(p);
    if (kurven.empty())
        cNamen.erase(n);
}

void CKennlinienListe::BaueNamen() const
{
    cNamen.clear();
    // The count first: a rename while building shows at the next find.
    iNamensStand = CKennlinie::NamensStand();
    for (const auto& [k, s] : cStellen)
        s.name = k->getName().str();
    for (CKennlinie* k : cListe)
        cNamen[cStellen.at(k).name].push_back(k);
    bNamen = true;
}

CKennlinie* CKennlinienListe::find(const UxString& name) const
{
    if (!bNamen || iNamensStand != CKennlinie::NamensStand())
        BaueNamen();
    auto n = cNamen.find(name.str());
    // Of several curves with one name, the first in list order is returned.
    return n == cNamen.end() ? nullptr : n->second.front();
}

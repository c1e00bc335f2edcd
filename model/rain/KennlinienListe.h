#pragma once
// The model's register of characteristic curves. Curves are not model objects: their
// elements own them and enter them here only so that they can be written, shown and found
// by name. Emptying the register deletes nothing.
#include "base/UxString.h"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

class CKennlinie;

class CKennlinienListe {
public:
    using Liste = std::list<CKennlinie*>;

    CKennlinienListe() = default;
    CKennlinienListe(const CKennlinienListe& o);
    CKennlinienListe& operator=(const CKennlinienListe& o);
    CKennlinienListe(CKennlinienListe&&) = default;
    CKennlinienListe& operator=(CKennlinienListe&&) = default;

    void AddTail(CKennlinie* k);
    // 1 when the curve stood in the register.
    int remove(CKennlinie* k);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(cListe.size()); }
    CKennlinie* GetHead() const { return cListe.empty() ? nullptr : cListe.front(); }
    bool Contains(const CKennlinie* k) const { return cStellen.count(k) != 0; }
    // The first curve of that name (exact, as names are compared everywhere in the model).
    CKennlinie* find(const UxString& name) const;

    Liste::const_iterator begin() const { return cListe.begin(); }
    Liste::const_iterator end() const { return cListe.end(); }

private:
    // A model finds thousands of curves by name while it is read: a scan of the register
    // for each made reading grow with the square of the model.
    struct Stellen {
        Liste::iterator erste;                  // its first place
        std::vector<Liste::iterator> weitere;   // the others, in register order (rare)
        mutable std::string name;               // its name in the name index, if built
    };
    void BaueNamen() const;
    void NimmAusNamen(const CKennlinie* k, const std::string& name) const;

    Liste cListe;
    std::unordered_map<const CKennlinie*, Stellen> cStellen;
    // Name -> the curves of that name in register order; built on the first find and rebuilt
    // once a curve of a register has been renamed since.
    mutable std::unordered_map<std::string, std::vector<CKennlinie*>> cNamen;
    mutable bool bNamen = false;
    mutable std::uint64_t iNamensStand = 0;
};

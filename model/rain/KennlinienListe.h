#pragma once
// The model's register of characteristic curves. Curves are not model objects: their
// elements own them and enter them here only so that they can be written, shown and found
// by name. Emptying the register deletes nothing.
#include "base/UxString.h"

#include <list>

class CKennlinie;

class CKennlinienListe {
public:
    using Liste = std::list<CKennlinie*>;

    void AddTail(CKennlinie* k);
    // 1 when the curve stood in the register.
    int remove(CKennlinie* k);
    void RemoveAll() { cListe.clear(); }
    int GetCount() const { return static_cast<int>(cListe.size()); }
    CKennlinie* GetHead() const { return cListe.empty() ? nullptr : cListe.front(); }
    bool Contains(const CKennlinie* k) const;
    // The first curve of that name (exact, as names are compared everywhere in the model).
    CKennlinie* find(const UxString& name) const;

    Liste::const_iterator begin() const { return cListe.begin(); }
    Liste::const_iterator end() const { return cListe.end(); }

private:
    Liste cListe;
};

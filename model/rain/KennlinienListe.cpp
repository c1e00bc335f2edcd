#include "model/rain/KennlinienListe.h"

#include "model/rain/Kennlinie.h"

#include <algorithm>

void CKennlinienListe::AddTail(CKennlinie* k)
{
    if (k) cListe.push_back(k);
}

int CKennlinienListe::remove(CKennlinie* k)
{
    auto it = std::find(cListe.begin(), cListe.end(), k);
    if (it == cListe.end()) return 0;
    cListe.erase(it);
    return 1;
}

bool CKennlinienListe::Contains(const CKennlinie* k) const
{
    return std::find(cListe.begin(), cListe.end(), k) != cListe.end();
}

CKennlinie* CKennlinienListe::find(const UxString& name) const
{
    for (CKennlinie* k : cListe)
        if (k->getName() == name) return k;
    return nullptr;
}

// The classes of a database round trip and the comparison of the two records it writes.
#pragma once

#include "model/flow/Abfluss.h"
#include "model/objects/DBFeldListe.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace dbrundreise {

struct Klasse {
    const char* name;
    std::function<CAbfluss*(CTarveloObjekt*, const char*)> neu;
    void (*erzeuge)(CDBFeldListe*);
};

template <class T>
Klasse K(const char* name)
{
    return {name, [](CTarveloObjekt* m, const char* n) { return new T(m, UxString(n)); }, &T::ErzeugeDBFelder};
}

inline std::string Wert(const CDBFeldInfo& f)
{
    std::ostringstream s;
    switch (f.iTyp) {
    case DBFELD_BOOL: s << f.bWert; break;
    case DBFELD_INT: s << f.iWert; break;
    case DBFELD_DOUBLE: s << f.fWert; break;
    case DBFELD_TEXT: s << '"' << f.sWert.str() << '"'; break;
    default: break;
    }
    return s.str();
}

// The record read back and written again equals the first, field by field.
inline void GleicheFelder(const CDBFeldListe& erste, const CDBFeldListe& zweite)
{
    for (int p = 1; p <= erste.GetCount(); ++p) {
        const CDBFeldInfo* f1 = erste.GetFeld(p);
        const CDBFeldInfo* f2 = zweite.GetFeld(p);
        EXPECT_EQ(Wert(*f1), Wert(*f2)) << p << " " << f1->sName.str();
    }
}

} // namespace dbrundreise

#pragma once
// The links of every flow element of a model and its share of the water balance, one sorted
// line each, so that a model before and after a round trip compare line by line.
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace zielebild {

inline std::string Zahl(double v)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

inline std::string Verweis(const UxString& name, CAbfluss* p)
{
    return name.str() + "=" + (p ? p->getName().str() : std::string("-"));
}

// The outlet and the groundwater the model makes for itself are left out.
inline std::vector<std::string> Bild(CTarveloObjekt& m)
{
    std::vector<std::string> b;
    for (CObjekt* o : *m.AbflussListe) {
        auto* a = dynamic_cast<CAbfluss*>(o);
        if (!a || a->isTypeOf() == TYP_NIRVANA || a->getName().Left(3) == "GW_" ||
            a->GetRuntimeClass()->m_lpszClassName == std::string("CGrundwasser"))
            continue;
        std::string z = a->getName().str() + ": Ziel " + Verweis(a->getNameZiel(), a->getAbfluss());
        if (auto* be = dynamic_cast<CBecken*>(a))
            z += " Ueberlauf " + Verweis(be->getNameZielQueb(), be->getZielQueb());
        if (auto* r = dynamic_cast<CRigoleBasis*>(a))
            z += " Drossel " + Verweis(r->getNameZielDrossel(), r->getZielDrossel());
        z += " Zufluss " + Zahl(a->getQzuWB()) + " Verd " + Zahl(a->getProzVerd()) + " Vers " +
             Zahl(a->getProzVers()) + " Qab " + Zahl(a->getProzQab());
        b.push_back(z);
    }
    std::sort(b.begin(), b.end());
    return b;
}

} // namespace zielebild

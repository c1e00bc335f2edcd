#include "model/infiltration/InfiltrationTabellen.h"

#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/objects/ListenInfo.h"
#include "model/results/BeckenBilanz.h"

void InfiltrationInitTabellen()
{
    CSickerBecken::InitTabellen();
    CVerdunstBecken::InitTabellen();
    CVerdunstSickerBecken::InitTabellen();
    CBodenSpeicher::InitTabellen();
    CRigoleBasis::InitTabellen();
    CRigole::InitTabellen();
    CSchachtVersickerung::InitTabellen();
    CMulde::InitTabellen();
    CFlaechenVersickerung::InitTabellen();
    CMuldenRigolenElement::InitTabellen();
    CSorvan::InitTabellen();
    CBodenfilterbecken::InitTabellen();
}

CListenInfo* BenannteTabellen(const std::vector<SBenannteTabelle>& tabellen, UINT schluessel, UINT gruppe,
                              UINT plural, int typ)
{
    auto* info = new CListenInfo(static_cast<int>(tabellen.size()), schluessel, gruppe, plural, typ, 1);
    for (int t = 0; t < static_cast<int>(tabellen.size()); ++t) {
        const SBenannteTabelle& b = tabellen[static_cast<size_t>(t)];
        if (b.art == 4 || b.art == 5) {
            CBecken::SetTabellenFelderFrachtN(info, t, 3, b.titel, b.art);
            continue;
        }
        info->InitTabellenFelder(t, b.spalten, b.titel, b.art, 1);
        if (b.art == 7)
            CBeckenBilanz::SetTabellenFelder(t, info);
    }
    return info;
}

std::vector<SBenannteTabelle> AnlagenTabellenSimulation(int host, bool frachten)
{
    std::vector<SBenannteTabelle> v = {{7001, 16, 0}, {7008, 13, 0}, {7005, 9, 0}, {7002, 8, 1},
                                       {7003, 12, 2}, {7006, 18, 3}, {7007, 15, 7}};
    if (frachten && (host == 4 || host == 7 || host == 8)) {
        v.push_back({7016, 0, 4});
        v.push_back({7020, 0, 5});
    }
    return v;
}

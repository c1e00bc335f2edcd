// The table layouts of every class in the layout file "tab.ini".
#include "model/container/TarveloObjekt.h"

#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/TextElement.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// The layouts in file order with the prefix of their keys: the registered sets, then the
// single records, which the list registry does not name.
std::vector<std::pair<UxString, CListenInfo*>> Layouts()
{
    std::vector<std::pair<UxString, CListenInfo*>> v;
    CListenInfo* abfluss = CTarveloObjekt::GetListenInfo("CAbfluss");
    for (CListenInfo* info : CTarveloObjekt::ListInfoListe) {
        if (!info)
            continue;
        UxString prefix = info == abfluss && iCallingProgramm_g == 6 ? Text(2530) : info->GetGruppenName();
        v.emplace_back(prefix, info);
    }
    v.emplace_back(Text(2824), CFirmendaten::pListenInfo);
    v.emplace_back(Text(2856), CProjektdaten::pListenInfo);
    if (CTarveloObjekt::IsTarvBasis()) {
        const std::pair<UINT, const char*> weitere[] = {{2807, "CAllgemein"},  {2886, "CWasserBilanz"},
                                                        {2836, "CGrundwasser"}, {2842, "CLandnutzung"},
                                                        {2830, "CFliessgewaesser"}, {2840, "CKlaeranlage"},
                                                        {2854, "CNirvana"}};
        for (const auto& [id, klasse] : weitere)
            v.emplace_back(Text(id), CTarveloObjekt::GetListenInfo(klasse));
    } else if (iCallingProgramm_g != 6) {
        v.emplace_back(Text(2844), CTarveloObjekt::GetListenInfo("CMassenErmittlung"));
    }
    return v;
}

} // namespace

void CTarveloObjekt::SchreibeProfileTabellen(CArchive& ar)
{
    for (auto& [prefix, info] : Layouts())
        CObjekt::SchreibeProfileTabellen(ar, prefix, info);
}

void CTarveloObjekt::LeseProfileTabellen(CArchive& ar)
{
    for (auto& [prefix, info] : Layouts())
        CObjekt::LeseProfileTabellen(ar, prefix, info);
}

void CTarveloObjekt::ResetTabellen()
{
    for (auto& [prefix, info] : Layouts())
        CObjekt::ResetTabellen(info);
}

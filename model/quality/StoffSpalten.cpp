#include "model/quality/StoffSpalten.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"

#include <algorithm>

namespace stoffe {

int AnzahlStoffe(const CTarveloObjekt* model)
{
    return std::clamp(model ? model->iAnzStoffe : iAnzahlStoffe_g, 0, MAX_STOFFE);
}

void ErzeugeTabellen(CListenInfo*& info, CDBFeldListe*& db, UINT keyword, UINT gruppe, UINT plural, int listenTyp,
                     const char* klasse, std::initializer_list<CFeldInfo> vorn, const CFeldInfo& stoff,
                     void (*felder)(CDBFeldListe*))
{
    if (info)
        return;
    info = new CListenInfo(1, keyword, gruppe, plural, listenTyp, 1);
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    const int erste = static_cast<int>(vorn.size());
    info->InitTabellenFelder(0, erste + MAX_STOFFE, 7000, 0, 1);
    int c = 0;
    for (const CFeldInfo& f : vorn) {
        CFeldInfo kopie(f);
        info->SetTabellenFelder(0, c++, kopie);
    }
    for (CFeldInfo kopie(stoff); c < erste + MAX_STOFFE; ++c)
        info->SetTabellenFelder(0, c, kopie);
    info->SetOrgTabellen();

    db = new CDBFeldListe(keyword, listenTyp);
    CTarveloObjekt::ListDBListe.push_back(db);
    felder(db);
}

void SpaltenNamen(CListenInfo* info, int tabelle, CTarveloObjekt* model, int erste, UINT einheit)
{
    if (!info || !model)
        return;
    const int n = AnzahlStoffe(model);
    for (int i = 0; i < MAX_STOFFE; ++i) {
        UxString name = i < n && model->pStoffG ? model->pStoffG->getNameKonz(i) : UxString();
        info->SetTabellenFeldNameFracht(tabelle, erste + i, 1732, name, i < n ? einheit : 1771u);
    }
}

bool SchreibeSatz(UxCSVOutput& out, const UxString& typ, const UxString& name, int steuer,
                  const std::function<void(std::size_t)>& slot)
{
    try {
        out << typ;
        out << name;
        out << steuer;
        for (std::size_t i = 0; i < MAX_STOFFE; ++i)
            slot(i);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        return false;
    }
    return true;
}

bool LeseSatz(UxCSVInput& in, UxString& name, int& steuer, int anzahl, const std::function<void(std::size_t)>& slot)
{
    try {
        in >> name;
        in >> &steuer;
        for (int i = 0; i < anzahl; ++i)
            slot(static_cast<std::size_t>(i));
    } catch (UxCSVInput::Failure&) {
        return false;
    }
    return true;
}

} // namespace stoffe

// Names a file holds twice, and names the tables cannot hold whole.
#include "model/container/TarveloLeserIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/LeseAbgleich.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

// The second names given in each model being read, until its reader has said them.
std::unordered_map<const CTarveloObjekt*, std::vector<std::pair<std::string, std::string>>>& Notiert()
{
    static std::unordered_map<const CTarveloObjekt*, std::vector<std::pair<std::string, std::string>>> n;
    return n;
}

// The names the records of the file being read into each model took, whatever their tables.
std::unordered_map<const CTarveloObjekt*, std::unordered_set<std::string>>& Satznamen()
{
    static std::unordered_map<const CTarveloObjekt*, std::unordered_set<std::string>> n;
    return n;
}

} // namespace

std::vector<std::pair<std::string, std::string>>& lesen::Doppelte(const CTarveloObjekt& m)
{
    return Notiert()[&m];
}

void lesen::VergissDoppelte(const CTarveloObjekt& m)
{
    Notiert().erase(&m);
    Satznamen().erase(&m);
}

bool lesen::NameSchonGelesen(const CTarveloObjekt& m, const UxString& name)
{
    return !Satznamen()[&m].insert(name.str()).second;
}

UxString lesen::ZweitName(CTarveloObjekt& m, const UxString& name)
{
    const CLeseAbgleich* abgleich = CLeseAbgleich::Von(&m);
    auto& notiert = Doppelte(m);
    auto vergeben = [&](const UxString& n) {
        if ((m.Objektliste && m.Objektliste->find(n)) || (abgleich && abgleich->HatName(n)))
            return true;
        for (const auto& [alt, neu] : notiert)
            if (neu == n.str())
                return true;
        return false;
    };
    UxString kandidat;
    for (int i = 2;; ++i) {
        kandidat = name + UxString((" (" + std::to_string(i) + ")").c_str());
        if (!vergeben(kandidat))
            break;
    }
    notiert.emplace_back(name.str(), kandidat.str());
    // A later record of this very name in the file is another element again.
    Satznamen()[&m].insert(kandidat.str());
    return kandidat;
}

void lesen::DoppelteUmbenennen(CTarveloObjekt& m, const std::vector<CObjekt*>& neu)
{
    std::unordered_set<std::string> gesehen;
    for (CObjekt* o : neu) {
        if (gesehen.insert(o->getName().str()).second)
            continue;
        UxString zweit = ZweitName(m, o->getName());
        o->setName(zweit);
        gesehen.insert(zweit.str());
    }
}

UxString lesen::DoppelteNamen(const std::vector<std::pair<std::string, std::string>>& doppelt)
{
    if (doppelt.empty())
        return {};
    std::string liste;
    for (const auto& [alt, neu] : doppelt) {
        UxString paar = Text(6062);
        paar.Replace("%1", UxString(alt.c_str()));
        paar.Replace("%2", UxString(neu.c_str()));
        liste += (liste.empty() ? "" : ", ") + paar.str();
    }
    UxString text = Text(6061);
    text.Replace("%1", UxString(liste.c_str()));
    return text;
}

UxString lesen::GekuerzteNamen(const CTarveloObjekt& m)
{
    const int breite = CObjekt::iFeldBreiteName;
    std::string liste;
    std::unordered_set<std::string> genannt;
    if (m.Objektliste)
        for (const CObjekt* o : *m.Objektliste) {
            const std::string n = o->getName().str();
            if (static_cast<int>(n.size()) > breite && genannt.insert(n).second)
                liste += (liste.empty() ? "\x84" : ", \x84") + n + "\x93";
        }
    if (liste.empty())
        return {};
    UxString text = Text(6063);
    text.Replace("%1", UxString(std::to_string(breite).c_str()));
    text.Replace("%2", UxString(liste.c_str()));
    return text;
}

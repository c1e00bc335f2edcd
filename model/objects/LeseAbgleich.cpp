#include "model/objects/LeseAbgleich.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"

#include <unordered_map>

namespace {

// The models being read, each with its registration; one process reads one file at a time,
// but a reader may read another model inside its own.
std::unordered_map<const CTarveloObjekt*, CLeseAbgleich*>& Angemeldet()
{
    static std::unordered_map<const CTarveloObjekt*, CLeseAbgleich*> m;
    return m;
}

} // namespace

CLeseAbgleich::CLeseAbgleich(const CTarveloObjekt& lesend, const CTarveloObjekt& ziel) : lesend_(&lesend), ziel_(&ziel), vorher_(nullptr)
{
    if (ziel.Objektliste)
        for (CObjekt* o : *ziel.Objektliste)
            namen_.try_emplace(Schluessel(o->getName()), o);
    auto [it, neu] = Angemeldet().try_emplace(lesend_, this);
    if (!neu) {
        vorher_ = it->second;
        it->second = this;
    }
}

CLeseAbgleich::~CLeseAbgleich()
{
    auto it = Angemeldet().find(lesend_);
    if (it == Angemeldet().end())
        return;
    if (vorher_)
        it->second = const_cast<CLeseAbgleich*>(vorher_);
    else
        Angemeldet().erase(it);
}

CLeseAbgleich* CLeseAbgleich::Von(const CTarveloObjekt* lesend)
{
    auto it = Angemeldet().find(lesend);
    return it == Angemeldet().end() ? nullptr : it->second;
}

std::string CLeseAbgleich::Schluessel(const UxString& name)
{
    std::string n = name.str();
    n.erase(n.find_last_not_of(' ') + 1);
    return n;
}

CObjekt* CLeseAbgleich::Vorlage(const UxString& name, const CRuntimeClass* klasse) const
{
    auto it = namen_.find(Schluessel(name));
    if (it == namen_.end() || !klasse || it->second->GetRuntimeClass() != klasse)
        return nullptr;
    return it->second;
}

CObjekt* CLeseAbgleich::Einzelsatz(const char* klasse) const
{
    return ziel_->GetEinzelsatz(klasse);
}

#include "model/rain/Umbenennung.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<KlimaUmbenennung>& Liste(EKlimaBezug bezug)
{
    static std::vector<KlimaUmbenennung> listen[3];
    return listen[static_cast<int>(bezug) % 3];
}
} // namespace

void RegistriereKlimaUmbenennung(EKlimaBezug bezug, KlimaUmbenennung f)
{
    auto& l = Liste(bezug);
    if (f && std::find(l.begin(), l.end(), f) == l.end())
        l.push_back(f);
}

void EntferneKlimaUmbenennung(EKlimaBezug bezug, KlimaUmbenennung f)
{
    auto& l = Liste(bezug);
    l.erase(std::remove(l.begin(), l.end(), f), l.end());
}

void KlimaUmbenennen(EKlimaBezug bezug, CTarveloObjekt* model, const UxString& alt, const UxString& neu)
{
    if (!model || alt == neu)
        return;
    for (KlimaUmbenennung f : Liste(bezug))
        f(model, alt, neu);
}

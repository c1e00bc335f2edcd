#include "model/infiltration/Bemessungstabelle.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The messages' own line breaks become blanks, one between two words: a note is one line in
// a cell.
UxString EineZeile(const UxString& t)
{
    std::string zeile;
    for (char c : t.str()) {
        const bool leer = c == '\n' || c == '\r' || c == ' ' || c == '\t';
        if (leer && (zeile.empty() || zeile.back() == ' '))
            continue;
        zeile += leer ? ' ' : c;
    }
    while (!zeile.empty() && zeile.back() == ' ')
        zeile.pop_back();
    return UxString(zeile.c_str());
}

void Marken(SBemessungsZeile& z, bool laufHaeltAn)
{
    z.sMarke = UxString();
    auto marke = [&](const char* m) {
        if (!z.sMarke.IsEmpty())
            z.sMarke += " ";
        z.sMarke += m;
    };
    if (z.bZuKlein)
        marke("*");
    if (!z.hinweise.empty())
        marke("!");
    if (!z.sVorgaben.IsEmpty())
        marke("#");
    std::vector<UxString> teile;
    if (z.bZuKlein)
        teile.emplace_back(IDS_KLEINER_ALS_BEMESSUNG);
    teile.insert(teile.end(), z.hinweise.begin(), z.hinweise.end());
    // Smaller than its design because the run does not adapt a design whose check fails,
    // while its page, where it has one, does.
    if (z.bZuKlein && laufHaeltAn)
        teile.push_back(CBecken::MeldungMit(z.sVorgaben.IsEmpty() ? IDS_LAUF_PASST_NICHT_AN : IDS_LAUF_OHNE_SEITE,
                                            {z.sName}));
    if (!z.sGrundlage.IsEmpty())
        teile.push_back(z.sGrundlage);
    if (!z.sVorgaben.IsEmpty())
        teile.push_back(z.sVorgaben);
    z.sHinweis = UxString();
    for (const UxString& t : teile) {
        const UxString zeile = EineZeile(t);
        if (zeile.IsEmpty())
            continue;
        if (!z.sHinweis.IsEmpty())
            z.sHinweis += " ";
        z.sHinweis += zeile;
    }
}

} // namespace

std::vector<SBemessungsZeile> Bemessungstabelle(CTarveloObjekt* model)
{
    std::vector<SBemessungsZeile> zeilen;
    if (!model || !model->BeckenListe)
        return zeilen;
    for (CObjekt* o : *model->BeckenListe) {
        auto* b = dynamic_cast<CBecken*>(o);
        if (!b)
            continue;
        SBemessungsZeile z;
        z.pBecken = b;
        z.sName = b->getName();
        z.sZiel = b->getNameZiel();
        z.fAu = b->BemessungsFlaecheAu();
        z.groesse = b->GetGroesse();
        z.fVolumenErf = b->fVolumenBem;
        z.fVolumen = b->getVolumen();
        const bool regen = b->HatRegenBemessung();
        z.fDauer = regen ? b->fDauerMass : NAN;
        z.fRegenspende = regen ? b->fRegenspendeMass : NAN;
        z.fEntleerung = regen ? b->EntleerungszeitStunden() : NAN;
        z.bZuKlein = b->IstZuKlein() != 0;
        z.hinweise = b->BemessungsFehler();
        for (const UxString& t : b->BemessungsHinweisTexte())
            if (std::find(z.hinweise.begin(), z.hinweise.end(), t) == z.hinweise.end())
                z.hinweise.push_back(t);
        z.sGrundlage = b->BemessungsGrundlage();
        z.sVorgaben = b->BemessungsVorgaben();
        Marken(z, !b->AnpassungHemmendeHinweise().empty());
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

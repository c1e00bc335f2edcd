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

void Marken(SBemessungsZeile& z, bool kannNicht, const UxString& lauf, const UxString& teile)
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
    std::vector<UxString> notiz;
    if (z.bZuKlein)
        notiz.emplace_back(IDS_KLEINER_ALS_BEMESSUNG);
    notiz.insert(notiz.end(), z.hinweise.begin(), z.hinweise.end());
    // The run adapts no facility whose design cannot run or fails a check; its page, where
    // it has one, takes the required value all the same. A size the last run kept because the
    // design failed at the size it asked for has the run's own note.
    if (!z.hinweise.empty()) {
        const UINT id = kannNicht ? IDS_LAUF_NICHT_MOEGLICH
                          : z.bZuKlein && z.sVorgaben.IsEmpty() ? IDS_LAUF_PASST_NICHT_AN
                                                                : IDS_LAUF_BEHAELT;
        notiz.push_back(CBecken::MeldungMit(id, {z.sName}));
    } else if (!lauf.IsEmpty()) {
        notiz.push_back(lauf);
    }
    if (!teile.IsEmpty())
        notiz.push_back(teile);
    if (!z.sGrundlage.IsEmpty())
        notiz.push_back(z.sGrundlage);
    if (!z.sVorgaben.IsEmpty())
        notiz.push_back(z.sVorgaben);
    z.sHinweis = UxString();
    for (const UxString& t : notiz) {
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
        const bool kannNicht = !z.hinweise.empty();
        for (const UxString& t : b->BemessungsHinweisTexte())
            if (std::find(z.hinweise.begin(), z.hinweise.end(), t) == z.hinweise.end())
                z.hinweise.push_back(t);
        z.sGrundlage = b->BemessungsGrundlage();
        z.sVorgaben = b->BemessungsVorgaben();
        Marken(z, kannNicht, b->sLaufHinweis, b->BemessungsTeile());
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

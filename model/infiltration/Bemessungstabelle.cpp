#include "model/infiltration/Bemessungstabelle.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

#include <algorithm>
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

void Marken(SBemessungsZeile& z)
{
    z.sMarke = UxString();
    if (z.bZuKlein)
        z.sMarke += "*";
    if (!z.hinweise.empty())
        z.sMarke += z.sMarke.IsEmpty() ? "!" : " !";
    std::vector<UxString> teile;
    if (z.bZuKlein)
        teile.emplace_back(IDS_KLEINER_ALS_BEMESSUNG);
    teile.insert(teile.end(), z.hinweise.begin(), z.hinweise.end());
    if (!z.sGrundlage.IsEmpty())
        teile.push_back(z.sGrundlage);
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
        z.fDauer = b->fDauerMass;
        z.fRegenspende = b->fRegenspendeMass;
        z.fEntleerung = b->EntleerungszeitStunden();
        z.bZuKlein = b->IstZuKlein() != 0;
        z.hinweise = b->BemessungsFehler();
        for (const UxString& t : b->BemessungsHinweisTexte())
            if (std::find(z.hinweise.begin(), z.hinweise.end(), t) == z.hinweise.end())
                z.hinweise.push_back(t);
        z.sGrundlage = b->BemessungsGrundlage();
        Marken(z);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

#include "model/infiltration/Bemessungstabelle.h"

#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Abflusswege.h"
#include "model/objects/ObjektListe.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void Marken(SBemessungsZeile& z, bool kannNicht, bool nichtErreicht, const UxString& lauf, const UxString& teile,
            const UxString& veraltet)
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
    // A facility a stopped run did not reach is to be designed, as one without a design.
    if (z.bVeraltet || nichtErreicht)
        marke("?");
    if (!z.sVorgaben.IsEmpty())
        marke("#");
    std::vector<UxString> notiz;
    if (z.bZuKlein)
        notiz.emplace_back(IDS_KLEINER_ALS_BEMESSUNG);
    notiz.insert(notiz.end(), z.hinweise.begin(), z.hinweise.end());
    if (z.bVeraltet)
        notiz.push_back(veraltet);
    if (nichtErreicht)
        notiz.push_back(lauf);
    // The run adapts no facility whose design cannot run or fails a check; its page, where
    // it has one, takes the required value all the same. A size the last run kept because the
    // design failed at the size it asked for has the run's own note.
    if (!z.hinweise.empty()) {
        const UINT id = kannNicht ? IDS_LAUF_NICHT_MOEGLICH
                          : z.bZuKlein && z.sVorgaben.IsEmpty() ? IDS_LAUF_PASST_NICHT_AN
                                                                : IDS_LAUF_BEHAELT;
        notiz.push_back(CBecken::MeldungMit(id, {z.sName}));
    } else if (!lauf.IsEmpty() && !nichtErreicht) {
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
        const UxString zeile = HinweisZeile(t);
        if (zeile.IsEmpty())
            continue;
        if (!z.sHinweis.IsEmpty())
            z.sHinweis += " ";
        z.sHinweis += zeile;
    }
}

// "a, b, c": the names of the inputs that changed.
UxString Aufzaehlung(const std::vector<UxString>& namen)
{
    UxString text;
    for (const UxString& n : namen) {
        if (!text.IsEmpty())
            text += ", ";
        text += n;
    }
    return text;
}

} // namespace

UxString HinweisZeile(const UxString& t)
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

SBemessungsZeile BemessungsZeile(CBecken* b)
{
    SBemessungsZeile z;
    z.pBecken = b;
    z.sName = b->getName();
    z.sZiel = b->getNameZiel();
    z.fAu = b->BemessungsFlaecheAu();
    z.groesse = b->GetGroesse();
    z.fVolumen = b->TabellenVolumen();
    // Only a design of the inputs as they are shows its figures and its checks.
    std::vector<UxString> geaendert;
    const CBecken::EEntwurf stand = b->EntwurfsStand(&geaendert);
    const bool aktuell = stand == CBecken::EEntwurf::Aktuell;
    // A design that found nothing to store has no governing rain: no 0 min as if it had.
    const bool nichts = aktuell && b->HatRegenBemessung() && !(b->fDauerMass > 0.0);
    const bool regen = aktuell && b->HatRegenBemessung() && !nichts;
    z.fVolumenErf = aktuell ? b->BemessungsVolumenErf() : NAN;
    z.fDauer = regen ? b->fDauerMass : NAN;
    z.fRegenspende = regen ? b->fRegenspendeMass : NAN;
    // A store that never empties has no emptying time, not one of 0 h.
    z.fEntleerung = regen && b->EntleerungszeitStunden() > 0.0 ? b->EntleerungszeitStunden() : NAN;
    z.bZuKlein = aktuell && b->IstZuKlein() != 0;
    z.hinweise = b->BemessungsFehler();
    const bool kannNicht = !z.hinweise.empty();
    if (aktuell)
        for (const UxString& t : b->BemessungsHinweisTexte())
            if (std::find(z.hinweise.begin(), z.hinweise.end(), t) == z.hinweise.end())
                z.hinweise.push_back(t);
    // A design that cannot run says why; one that could says that it is to be made.
    UxString veraltet;
    z.bVeraltet = b->HatBemessung() && !aktuell && !kannNicht;
    if (z.bVeraltet)
        veraltet = stand == CBecken::EEntwurf::Veraltet
                       ? CBecken::MeldungMit(IDS_ENTWURF_VERALTET, {z.sName, Aufzaehlung(geaendert)})
                       : CBecken::MeldungMit(IDS_ENTWURF_FEHLT, {z.sName});
    z.sGrundlage = b->BemessungsGrundlage();
    if (aktuell) {
        const UxString ergebnis = b->BemessungsErgebnis();
        if (!ergebnis.IsEmpty())
            z.sGrundlage = z.sGrundlage.IsEmpty() ? ergebnis : ergebnis + " " + z.sGrundlage;
        if (nichts && !kannNicht) {
            const UxString warum = NichtsZuSpeichern(b);
            z.sGrundlage = z.sGrundlage.IsEmpty() ? warum : warum + " " + z.sGrundlage;
        }
    }
    z.sVorgaben = b->BemessungsVorgaben();
    // The parts' figures in the note are of the design too.
    Marken(z, kannNicht, b->bLaufNichtErreicht, aktuell || b->bLaufNichtErreicht ? b->sLaufHinweis : UxString(),
           aktuell ? b->BemessungsTeile() : UxString(), veraltet);
    return z;
}

std::vector<SBemessungsZeile> Bemessungstabelle(CTarveloObjekt* model)
{
    std::vector<SBemessungsZeile> zeilen;
    if (!model || !model->BeckenListe)
        return zeilen;
    for (CObjekt* o : *model->BeckenListe)
        if (auto* b = dynamic_cast<CBecken*>(o))
            zeilen.push_back(BemessungsZeile(b));
    return zeilen;
}

#include "model/infiltration/Bemessungstabelle.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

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
        z.fEntleerung = b->fEntleerungszeit / 3600.0;
        z.bZuKlein = b->IstZuKlein() != 0;
        z.hinweise = b->BemessungsHinweisTexte();
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

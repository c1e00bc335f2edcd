/*
 * Adds objects to a model's list and removes them, doing nothing without a model or list.
 */
#include "model/objects/InModellListe.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"

namespace modellliste {

void Eintragen(CObjekt* o, CTarveloObjekt* model, Liste liste)
{
    // The constructor and EinfuegeInListe both come here, hence the Contains check.
    if (model && model->*liste && !(model->*liste)->Contains(o))
        (model->*liste)->AddTail(o);
}

void Austragen(CObjekt* o, CTarveloObjekt* model, Liste liste)
{
    if (model && model->*liste)
        (model->*liste)->remove(o);
}

} // namespace modellliste

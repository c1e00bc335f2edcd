// The references to climate objects, rewritten when one is renamed.
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/infiltration/VerdunstSickerBecken.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Umbenennung.h"
#include "model/retention/Gruendach.h"

#include <vector>

namespace {

// Every slot is tested, as a catchment may name the same series in several of them; slots with
// another name keep theirs.
void Gebiet(CGebiet* g, EKlimaBezug bezug, const UxString& alt, const UxString& neu)
{
    for (int i = 0; i < CGebiet::MAX_SLOTS; ++i) {
        if (bezug == BEZUG_REGENSCHREIBER && g->getNameRS(i) == alt)
            g->setNameRS(i, neu);
        if (bezug == BEZUG_VERDUNSTUNG && g->getNameVerdunstung(i) == alt)
            g->setNameVerdunstung(i, neu);
    }
    // There is one temperature name for the whole catchment, so it is handled outside the slot
    // loop.
    if (bezug == BEZUG_TEMPERATUR && g->getNameTemperatur() == alt)
        g->setNameTemperatur(neu);
}

// Only the name that `bezug` selects is compared, so a temperature series that happens to share
// its name with a renamed rain gauge stays untouched.
void Parametersatz(CAbflBildParamBasis* p, EKlimaBezug bezug, const UxString& alt, const UxString& neu)
{
    if (bezug == BEZUG_REGENSCHREIBER && p->getNameRS() == alt)
        p->setNameRS(neu);
    if (bezug == BEZUG_TEMPERATUR && p->getNameTemperatur() == alt)
        p->setNameTemperatur(neu);
    if (bezug == BEZUG_VERDUNSTUNG && p->getNameVerdunstung() == alt)
        p->setNameVerdunstung(neu);
}

template <class T>
void Becken(T* b, const UxString& alt, const UxString& neu)
{
    // Callers pass the result of a dynamic_cast unchecked; null means the object is of another
    // kind.
    if (b && b->getNameVerdunstung() == alt)
        b->setNameVerdunstung(neu);
}

// An evaporating basin: the kinds in the model's lists and the parts facilities own, which
// stand in no list (a swale takes its series from its soil part).
void Verdunstung(CObjekt* o, const UxString& alt, const UxString& neu)
{
    // Ends the descent when an owner has no such part.
    if (!o)
        return;
    Becken(dynamic_cast<CVerdunstBecken*>(o), alt, neu);
    Becken(dynamic_cast<CVerdunstSickerBecken*>(o), alt, neu);
    if (auto* m = dynamic_cast<CMulde*>(o))
        Verdunstung(m->GetBodenSpeicher(), alt, neu);
    if (auto* f = dynamic_cast<CFlaechenVersickerung*>(o))
        Verdunstung(f->GetBodenSpeicher(), alt, neu);
    if (auto* g = dynamic_cast<CGruendach*>(o))
        Verdunstung(g->GetBodenSpeicher(), alt, neu);
    // Goes down two levels: the element leads to its swale, and the call for the swale leads on to
    // the soil part.
    if (auto* e = dynamic_cast<CMRBasisElement*>(o))
        Verdunstung(e->GetMulde(), alt, neu);
}

} // namespace

void KlimaUmbenennen(EKlimaBezug bezug, CTarveloObjekt* model, const UxString& alt, const UxString& neu)
{
    if (!model || alt == neu)
        return;
    std::vector<CObjekt*> objekte;
    // An object standing in both lists is visited twice without harm: `alt` differs from `neu`, so
    // the renamed reference no longer matches.
    for (CObjektListe* liste : {model->Objektliste, model->AbflBildParamListeIntern})
        if (liste)
            objekte.insert(objekte.end(), liste->begin(), liste->end());
    for (CObjekt* o : objekte) {
        // Catchments and parameter sets handle all three kinds of reference; other objects are
        // looked at for evaporation only.
        if (auto* g = dynamic_cast<CGebiet*>(o))
            Gebiet(g, bezug, alt, neu);
        else if (auto* p = dynamic_cast<CAbflBildParamBasis*>(o))
            Parametersatz(p, bezug, alt, neu);
        else if (bezug == BEZUG_VERDUNSTUNG)
            Verdunstung(o, alt, neu);
    }
}

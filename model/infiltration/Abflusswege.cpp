/*
 * Links an element to its target by name and words the notes on what the balance and the storage
 * design leave out. One predicate decides both balance texts, so the long note and the short
 * marker go to the same elements. An empty string means there is nothing to report.
 */
#include "model/infiltration/Abflusswege.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/Global.h"
#include "model/retention/RHB.h"

void Verknuepfe(CAbfluss* element, const UxString& ziel)
{
    if (!element)
        return;
    if (auto* rigole = dynamic_cast<CRigoleBasis*>(element)) {
        // Its setNameZiel names the overflow in the design hosts.
        rigole->setNameNachSicker(ziel);
        if (CTarveloObjekt::IsPelvarBasis())
            rigole->setNameZielDrossel(ziel);
    } else {
        element->setNameZiel(ziel);
    }
}

bool BilanzOhneDrossel(CAbfluss* element)
{
    // A null element or one of another type gives null here, which ends the test below before any
    // getter is called.
    auto* r = dynamic_cast<CRigoleBasis*>(element);
    return r && iCallingProgramm_g == 6 && r->BemessungsDrossel() > 0.0 && !(r->getProzQab() > 0.0);
}

UxString DrosselBilanzHinweis(CAbfluss* element)
{
    if (!BilanzOhneDrossel(element))
        return UxString();
    // The unchecked cast relies on the return above: the predicate is true only for a
    // CRigoleBasis.
    auto* r = static_cast<CRigoleBasis*>(element);
    using knoten::Zahl;
    return CBecken::MeldungMit(IDS_BILANZ_OHNE_DROSSEL,
                               {r->getName(), Zahl("%.1f", r->getProzVerd()), Zahl("%.1f", r->getProzVers()),
                                Zahl("%.1f", r->getProzQab()), Zahl("%.2f", r->BemessungsDrossel() * 1000.0),
                                r->getNameZielDrossel(), r->getNameZiel()});
}

UxString BilanzAbflussKurz(CAbfluss* element)
{
    return BilanzOhneDrossel(element) ? UxString(IDS_BILANZ_OHNE_DROSSEL_KURZ) : UxString();
}

UxString NichtsZuSpeichern(CBecken* becken)
{
    if (!becken)
        return UxString();
    auto* rhb = dynamic_cast<CRHB*>(becken);
    // Any positive sum of the two areas gives the general message, even for a CRHB; only without
    // area do the throttle figures follow, scaled so that 0.0125 reads 12.50.
    if (!rhb || becken->getFlaecheRed() + becken->getFlaecheRedIndirekt() > 0.0)
        return CBecken::MeldungMit(IDS_NICHTS_ZU_SPEICHERN, {becken->getName()});
    using knoten::Zahl;
    return CBecken::MeldungMit(IDS_RHB_NUR_DROSSELN,
                               {rhb->getName(), Zahl("%.2f", rhb->BerechneDrosselOberhalb(rhb->getName()) * 1000.0),
                                Zahl("%.2f", rhb->DrosselMax() * 1000.0)});
}

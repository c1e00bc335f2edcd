#include "model/objects/MitOberflaeche.h"

#include "model/retention/MRFlaeche.h"

void CMitOberflaeche::SetOberflaeche(CMRFlaeche* flaeche)
{
    pOberflaeche = flaeche;
    bOberflaeche = flaeche ? 1 : 0;
}

CAbfluss* CMitOberflaeche::Flaeche() const
{
    return bOberflaeche && pOberflaeche ? pOberflaeche : nullptr;
}

void CMitOberflaeche::setAbflBildParamBasis(CAbflBildParamBasis* satz)
{
    if (CAbfluss* f = Flaeche())
        f->setAbflBildParamBasis(satz);
}

void CMitOberflaeche::setGebiet(CGebiet* gebiet)
{
    if (CAbfluss* f = Flaeche())
        f->setGebiet(gebiet);
}

double CMitOberflaeche::getSumRegenBrutto()
{
    CAbfluss* f = Flaeche();
    return f ? f->getSumRegenBrutto() : 0.0;
}

double CMitOberflaeche::getSumRegenNetto()
{
    CAbfluss* f = Flaeche();
    return f ? f->getSumRegenNetto() : 0.0;
}

double CMitOberflaeche::getSumVMuld()
{
    CAbfluss* f = Flaeche();
    return f ? f->getSumVMuld() : 0.0;
}

double CMitOberflaeche::getSumVBen()
{
    CAbfluss* f = Flaeche();
    return f ? f->getSumVBen() : 0.0;
}

double CMitOberflaeche::getOberflaeche()
{
    CAbfluss* f = Flaeche();
    return f ? f->getFlaeche() * 10000.0 : 0.0;
}

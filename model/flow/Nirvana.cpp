/*
 * Ends the flow path: each step adds the inflow collected in fQzu and the incoming loads to the
 * run's sums and passes nothing on. Sinks are registered in the model's Nirvanaliste and
 * NaturListe, and SetzeEinzelsatz makes one of them the default outlet. In a step Abfluss works
 * first and calls Fracht before it clears the inflow. Database fields and display tables go
 * through code shared with other nodes.
 */
#include "model/flow/Nirvana.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"

IMPLEMENT_SERIAL(CNirvana, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CNirvana)

namespace {
UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}
} // namespace

CNirvana::CNirvana() : CAbfluss()
{
    sName = Text(3106);
    Init1();
}

CNirvana::CNirvana(CTarveloObjekt* model) : CAbfluss(model)
{
    Listen(model);
    if (model)
        model->SetzeEinzelsatz(this);
    sName = Text(3106);
    Init1();
}

// Enters the lists but does not call SetzeEinzelsatz, so building a named sink does not make it
// the default outlet.
CNirvana::CNirvana(CTarveloObjekt* model, UxString name) : CAbfluss(model, 0)
{
    Listen(model);
    name.Trim();
    sName = name;
    Init1();
}

CNirvana::~CNirvana()
{
    if (pTarveloObjekt) {
        if (pTarveloObjekt->Nirvanaliste)
            pTarveloObjekt->Nirvanaliste->remove(this);
        if (pTarveloObjekt->NaturListe)
            pTarveloObjekt->NaturListe->remove(this);
        // The model must not keep a deleted outlet.
        if (pTarveloObjekt->pNirvana == this)
            pTarveloObjekt->pNirvana = nullptr;
    }
}

void CNirvana::Listen(CTarveloObjekt* model)
{
    if (!model)
        return;
    if (model->Nirvanaliste)
        model->Nirvanaliste->AddTail(this);
    if (model->NaturListe)
        model->NaturListe->AddTail(this);
}

void CNirvana::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    Listen(model);
    if (model)
        model->SetzeEinzelsatz(this);
}

void CNirvana::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt) {
        if (pTarveloObjekt->Nirvanaliste)
            pTarveloObjekt->Nirvanaliste->remove(this);
        if (pTarveloObjekt->NaturListe)
            pTarveloObjekt->NaturListe->remove(this);
    }
}

void CNirvana::Init1()
{
    iTyp = TYP_NIRVANA;
    iImageID = 154;
    sTypName = Text(2854);
    sKurzName = Text(4051);
}

int CNirvana::CheckData(int code)
{
    CAbfluss::CheckData(code);
    return 1;
}

void CNirvana::InitSimulation()
{
    // Cleared before the base set-up, which then already finds the output switched off.
    bAusgabe = 0;
    CAbfluss::InitSimulation();
}

// Fracht has to run before the reset at the end, because it divides by fQzu. With fQzu = 0.2 and a
// time step of 300, fSumZulauf grows by 60.
void CNirvana::Abfluss()
{
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    fMaxAblauf = fMaxZulauf;
    fSumZulauf += Zeitschritt() * fQzu;
    if (!pFrachtZu.empty())
        Fracht();
    fQzu = 0.0;
}

void CNirvana::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    double dt = Zeitschritt();
    // The shortest array sets the count, so no index runs past an end.
    size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pKonz.size(), pSumFZulauf.size()});
    for (size_t i = 0; i < n; ++i) {
        pFrachtAb[i] = 0.0;
        // Concentration is load over flow: 0.05 at a flow of 0.2 gives 0.25. Without flow it
        // becomes 0, which avoids dividing by zero.
        pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
        pSumFZulauf[i] += dt * pFrachtZu[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        // The value -777 marks a step without flow, for which no mean temperature exists.
        fTemp = fQzu > 0.0 ? fWzu / fQzu : -777.0;
        fWab = 0.0;
        fSumWZulauf += dt * fWzu;
    }
    FrachtInit();
}

// ---- Database record ----

void CNirvana::InitTabellen()
{
    // The descriptors belong to the class, not to one sink, so they are made once and later calls
    // end here.
    if (pDBFeldListe)
        return;
    pListenInfo = knoten::KnotenTabellen("CNirvana", 2854, 1118, 154, 80, CTarveloObjekt::IsTovra() != 0);
    pDBFeldListe = new CDBFeldListe(2854, 154);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CNirvana::ErzeugeDBFelder(CDBFeldListe* liste)
{
    ErzeugeDBFelderKnoten(liste);
}

int CNirvana::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return SchreibeDBFelderKnoten(liste, n);
}

int CNirvana::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return LeseDBFelderKnoten(liste, n);
}

UxString CNirvana::GetTabellenText(int tabelle, int spalte)
{
    return knoten::KnotenTabellenText(*this, tabelle, spalte, fFlaecheRekursiv, fFlaecheRedRekursiv, fSumZulauf,
                                      fSumZulauf);
}

void CNirvana::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    knoten::KnotenInitAnzeige(pListenInfo, tabelle, model);
}

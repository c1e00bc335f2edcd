/*
 * Routes water and pollutant loads through a network of elements that point downstream by pZiel
 * and upstream by two predecessor lists, one for ordinary outflow and one for overflow. In a time
 * step the sources add to fQzu, then Abfluss passes the sum to the target, keeps the totals and
 * clears it. Links are stored as names; Zuordnen turns the target name into a pointer, and
 * BerechneVorgaenger builds the upstream lists, which the area, flow-time and throttle searches
 * then walk. The recursive searches share one static nesting counter and one search number, so two
 * of them cannot be interleaved.
 */
#include "model/flow/Abfluss.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/FlaechenOberhalb.h"
#include "model/objects/Allgemein.h"
#include "model/rain/ErgebnisZeitreihe.h"
#include "model/rain/Kennlinie.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "platform/UiServices.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

IMPLEMENT_SERIAL(CAbfluss, CKoorObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CAbfluss)

int CAbfluss::iSchachtelTiefe = 0;

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// Shows the string with the element's name in place of %1. The searches call it and then go on
// with a neutral result instead of throwing.
void Meldung(UINT id, const UxString& name)
{
    UxString text = Text(id);
    text.Replace("%1", name);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Pollutant count of objects made without a container.
int AnzahlStoffeGlobal()
{
    // With zero substances InitFracht leaves the load arrays empty, and Abfluss then skips the
    // load step for such an element.
    return 0;
}

// Gives null for a null pointer and for an object that is no CAbfluss, so callers test the result
// instead of the type.
CAbfluss* AlsAbfluss(CObjekt* o)
{
    return dynamic_cast<CAbfluss*>(o);
}

// Elements already counted by the running upstream search carry its number: an element
// reached along two paths (outflow and overflow into the same element) counts once, and a
// loop that misses the start element ends. A new number starts a search in constant time.
unsigned& SuchLauf()
{
    // Starts at 0, the mark Konstruiere gives a new element. NeueSuche counts up before a search
    // compares marks, so the first search runs with 1 and a fresh element does not look visited.
    static unsigned lauf = 0;
    return lauf;
}

void NeueSuche()
{
    ++SuchLauf();
}

// Keeps the nesting counter right on every return of a search.
struct Tiefe {
    Tiefe()
    {
        // The outermost call takes a new search number, and the nested ones keep it so that they
        // see each other's marks. The public entry points set the counter to 0 beforehand for this
        // reason.
        if (CAbfluss::iSchachtelTiefe == 0)
            NeueSuche();
        ++CAbfluss::iSchachtelTiefe;
    }
    ~Tiefe() { --CAbfluss::iSchachtelTiefe; }
    Tiefe(const Tiefe&) = delete;
    Tiefe& operator=(const Tiefe&) = delete;
};

} // namespace

// ---- Construction ----

CAbfluss::CAbfluss() : CKoorObjekt()
{
    // Has to come before Init1, which deletes the predecessor lists and would otherwise delete
    // pointers that hold no value yet.
    Konstruiere();
    Init1();
    InitFracht(AnzahlStoffeGlobal());
    DurchlaufAnteile();
}

void CAbfluss::DurchlaufAnteile()
{
    // A plain node passes all its inflow on in the step, so in the yearly balance too: the
    // field defaults of Init1 (40/10/20) would lose 30 % of the water. Element types with
    // their own Init1 set their own shares after this.
    ProzQab = 100.0;
    ProzVerd = 0.0;
    ProzVers = 0.0;
}

// Registers the element in the model's flow list and sets the defaults. HostZiel comes last
// because Init1 clears the target and its name.
CAbfluss::CAbfluss(CTarveloObjekt* model) : CKoorObjekt(model)
{
    Konstruiere();
    if (model && model->AbflussListe)
        model->AbflussListe->AddTail(this);
    Init1();
    InitFelder();
    InitFracht(model ? model->iAnzStoffe : 0);
    DurchlaufAnteile();
    HostZiel();
}

CAbfluss::CAbfluss(CTarveloObjekt* model, UxString name) : CKoorObjekt(model, name)
{
    Konstruiere();
    if (model && model->AbflussListe)
        model->AbflussListe->AddTail(this);
    Init1();
    InitFelder();
    InitFracht(model ? model->iAnzStoffe : 0);
    DurchlaufAnteile();
    HostZiel();
}

// The same steps as the constructor above, but without HostZiel: the element starts with no
// target. The integer is not used and merely selects this overload.
CAbfluss::CAbfluss(CTarveloObjekt* model, int) : CKoorObjekt(model)
{
    Konstruiere();
    if (model && model->AbflussListe)
        model->AbflussListe->AddTail(this);
    Init1();
    InitFelder();
    InitFracht(model ? model->iAnzStoffe : 0);
    DurchlaufAnteile();
}

// The defaults are set first and then overwritten from the source. The shares come from the source
// too, so DurchlaufAnteile is not called here. The load arrays are sized by the new model, not by
// the source.
CAbfluss::CAbfluss(CTarveloObjekt* model, CAbfluss* quelle) : CKoorObjekt(model, quelle)
{
    Konstruiere();
    if (model && model->AbflussListe)
        model->AbflussListe->AddTail(this);
    Init1();
    InitFelder();
    InitFracht(model ? model->iAnzStoffe : 0);
    CAbfluss::operator=(quelle);
}

// Marks the element for the given search and tells whether it was unmarked before. The mark stays
// after the search; the next search number makes it stale, so no pass over the network is needed
// to clear it.
bool CAbfluss::ErstesMal(CAbfluss* p, unsigned lauf)
{
    if (p->iSuchMarke == lauf)
        return false;
    p->iSuchMarke = lauf;
    return true;
}

// Sets the pointers that Init1 or the destructor would act on. Init1 cannot do this itself, since
// it must also free the lists of an element that is already in use.
void CAbfluss::Konstruiere()
{
    iSuchMarke = 0;
    pVorgaenger = nullptr;
    pVorgaengerQueb = nullptr;
    pZiel = nullptr;
    pAbflussBilanz = nullptr;
    bPlatziert = 0;
}

// Leaves the flow list and releases the links pointing here before the element's own lists are
// freed, so that others no longer reach it while it is taken apart.
CAbfluss::~CAbfluss()
{
    sNameZiel.Empty();
    FrachtFelderLoeschen();
    if (pTarveloObjekt && pTarveloObjekt->AbflussListe)
        pTarveloObjekt->AbflussListe->remove(this);
    // No element may keep a pointer to this one, whatever kind of link it is: what points at
    // it is filed under it.
    CVerweisBasis::Loslassen(this);
    delete pVorgaenger;
    delete pVorgaengerQueb;
    pVorgaenger = pVorgaengerQueb = nullptr;
    LoescheErgebnisZeitreihen();
}

// The caller gets a pointer to fill, but the element keeps ownership and deletes the series in
// LoescheErgebnisZeitreihen.
CErgebnisZeitreihe* CAbfluss::NeueErgebnisZeitreihe(UxString groesse, UxString einheit)
{
    auto* r = new CErgebnisZeitreihe(pTarveloObjekt, this, groesse, einheit, 1);
    // The element owns its series; the model's object list would delete them a second time.
    if (pTarveloObjekt && pTarveloObjekt->Objektliste)
        pTarveloObjekt->Objektliste->remove(r);
    aErgebnisZeitreihen.push_back(r);
    return r;
}

void CAbfluss::LoescheErgebnisZeitreihen()
{
    for (CErgebnisZeitreihe* r : aErgebnisZeitreihen)
        delete r;
    // Without this the destructor would delete the same series again after an assignment or an
    // earlier call.
    aErgebnisZeitreihen.clear();
}

// Gives a new element the default target of its host, if the model has one. The treatment plant is
// looked up second and so wins over the river when both tests hold. The name is set along with the
// pointer, because Zuordnen later rebuilds the pointer from the name.
void CAbfluss::HostZiel()
{
    if (!pTarveloObjekt)
        return;
    if (iCallingProgramm_g == 2)
        if (CAbfluss* s = AlsAbfluss(pTarveloObjekt->GetEinzelsatz("CFliessgewaesser")))
            pZiel = s;
    if (CTarveloObjekt::IsTovra())
        if (CAbfluss* k = AlsAbfluss(pTarveloObjekt->GetEinzelsatz("CKlaeranlage")))
            pZiel = k;
    if (pZiel)
        sNameZiel = pZiel->getName();
}

// Takes over settings, areas, links and copies of the result series. The running flow sums and the
// load arrays are not part of the copy. A null source changes nothing; the self test is needed
// because the series are deleted below before those of the source are read.
CAbfluss& CAbfluss::operator=(CAbfluss* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    pZiel = quelle->pZiel;
    sNameZiel = quelle->sNameZiel;
    sNameSchacht = quelle->sNameSchacht;
    fKoordZ = quelle->fKoordZ;
    fFlaeche = quelle->fFlaeche;
    fFlaecheRed = quelle->fFlaecheRed;
    fFlaecheRekursiv = quelle->fFlaecheRekursiv;
    fFlaecheRedRekursiv = quelle->fFlaecheRedRekursiv;
    fFlaecheRekursivQueb = quelle->fFlaecheRekursivQueb;
    fFlaecheRedRekursivQueb = quelle->fFlaecheRedRekursivQueb;
    fFlaecheIndirekt = quelle->fFlaecheIndirekt;
    fFlaecheRedIndirekt = quelle->fFlaecheRedIndirekt;
    fFlaecheZulauf = quelle->fFlaecheZulauf;
    fFlaecheRedZulauf = quelle->fFlaecheRedZulauf;
    ProzVerd = quelle->ProzVerd;
    ProzVers = quelle->ProzVers;
    ProzQab = quelle->ProzQab;
    iWBinMM = quelle->iWBinMM;
    KopiereVorgaenger(quelle);
    bVorgDirekt = quelle->bVorgDirekt;
    bErgebnis = quelle->bErgebnis;
    cAusgabeDatei = quelle->cAusgabeDatei;
    dtAusgabeBeginn = quelle->dtAusgabeBeginn;
    dtAusgabeEnde = quelle->dtAusgabeEnde;
    fAusgabeSchwelle = quelle->fAusgabeSchwelle;
    bAusgabe = quelle->bAusgabe;
    bAusgabeZulauf = quelle->bAusgabeZulauf;
    iAusgabeEinheit = quelle->iAusgabeEinheit;
    iAusgabeIntervall = quelle->iAusgabeIntervall;
    bAusgabeNurIntervallEnde = quelle->bAusgabeNurIntervallEnde;
    iAusgabeFormat = quelle->iAusgabeFormat;
    iKriterium = quelle->iKriterium;
    iAusgabeUmfang = quelle->iAusgabeUmfang;
    iReserviert = quelle->iReserviert;
    bAusgabeFracht = quelle->bAusgabeFracht;
    bAusgabeKonz = quelle->bAusgabeKonz;
    LoescheErgebnisZeitreihen();
    for (CErgebnisZeitreihe* r : quelle->aErgebnisZeitreihen) {
        auto* kopie = new CErgebnisZeitreihe(*r);
        // The copy writes for this element: the source may be deleted before it.
        kopie->setElement(this);
        aErgebnisZeitreihen.push_back(kopie);
    }
    CKoorObjekt::operator=(static_cast<CKoorObjekt*>(quelle));
    return *this;
}

// Picks the overload by the dynamic type of the source: a flow element is copied in full, another
// object goes through the general assignment of CObjekt.
CObjekt& CAbfluss::operator=(CObjekt* quelle)
{
    if (CAbfluss* a = AlsAbfluss(quelle))
        return operator=(a);
    return CObjekt::operator=(quelle);
}

// Copies when the source is of this element's runtime class or derived from it; otherwise nothing
// happens. A source of a mere base class is therefore refused, although operator= would take it.
void CAbfluss::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CAbfluss*>(quelle));
}

void CAbfluss::EinfuegeInListe(CTarveloObjekt* model)
{
    CKoorObjekt::EinfuegeInListe(model);
    if (model && model->AbflussListe)
        model->AbflussListe->AddTail(this);
    // The series go with the element: one imported through a model of its own must not
    // leave them with that model, which is gone when they are deleted.
    for (CErgebnisZeitreihe* r : aErgebnisZeitreihen) {
        r->SetTarveloObjekt(model);
        // The membership test keeps a series from being listed twice when the element is inserted
        // into a model that already knows it.
        if (model && model->ErgebnisZeitreihenListe && !model->ErgebnisZeitreihenListe->Contains(r))
            model->ErgebnisZeitreihenListe->AddTail(r);
    }
}

// Takes the element and its series out of the model's lists. aErgebnisZeitreihen itself is left
// alone, so EinfuegeInListe can register the same series again later.
void CAbfluss::LoescheAusListe()
{
    CKoorObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->AbflussListe)
        pTarveloObjekt->AbflussListe->remove(this);
    if (pTarveloObjekt && pTarveloObjekt->ErgebnisZeitreihenListe)
        for (CErgebnisZeitreihe* r : aErgebnisZeitreihen)
            pTarveloObjekt->ErgebnisZeitreihenListe->remove(r);
}

// Clears the pointer but leaves sNameZiel, so Zuordnen can restore the link from the name.
void CAbfluss::LoescheVerbindungen()
{
    CObjekt::LoescheVerbindungen();
    pZiel = nullptr;
}

// Resets the element to its defaults, including results and links. The predecessor lists are
// dropped as well, so BerechneVorgaenger has to run before an upstream search finds anything
// again.
void CAbfluss::Init1()
{
    CKoorObjekt::Init1();
    iTyp = TYP_ABFLUSS;
    iImageID = 39;
    sTypName = Text(2802);
    sKurzName = Text(4002);

    // Made at the first predecessor: most elements of a large model have none of one kind or
    // the other, and an empty list is not free.
    delete pVorgaenger;
    delete pVorgaengerQueb;
    pVorgaenger = pVorgaengerQueb = nullptr;
    bVorgDirekt = 0;
    bPlatziert = 0;
    sNameSE.Empty();
    sNameZiel.Empty();
    pZiel = nullptr;
    fFlaeche = 0.0;
    iKriterium = 1;
    // The constructors that do not copy replace these three shares right afterwards through
    // DurchlaufAnteile.
    ProzQab = 40.0;
    ProzVerd = 10.0;
    ProzVers = 20.0;
    fReserviert1 = 20.0;
    fReserviert2 = 10.0;
    fQzuWB = 0.0;
    pAbflussBilanz = nullptr;
    iAusgabeUmfang = 100;
    iReserviert = 1;
    fQzu = 0.0;
    fTemp = fWzu = fWab = 0.0;
    fSumWZulauf = fSumWAblauf = 0.0;
    fSumTW = fSumFMD = fSumRW = 0.0;
    fFlaecheRed = fFlaecheRekursiv = fFlaecheRedRekursiv = 0.0;
    fFlaecheRekursivQueb = fFlaecheRedRekursivQueb = 0.0;
    fFlaecheIndirekt = fFlaecheRedIndirekt = fFlaecheZulauf = fFlaecheRedZulauf = 0.0;
    fQab = 0.0;
    fSumZulauf = fSumAblauf = 0.0;
    fMaxZulauf = fMaxAblauf = 0.0;
    fFehlerAbs = fFehlerProz = 0.0;
    bAusgabe = 0;
    bAusgabeZulauf = 1;
    fAusgabeSchwelle = -1.0;
    iAusgabeIntervall = 1;
    bAusgabeNurIntervallEnde = 0;
    bAusgabeFracht = bAusgabeKonz = 0;
    sNameSchacht.Empty();
    bAusgabeWelle = 0;
    iAusgabeEinheit = 1;
    iAusgabeFormat = 0;
    bErgebnis = 0;
}

void CAbfluss::Init2()
{
    CObjekt::Init2();
    InitFelder();
    // An interval below one step makes no sense for the output, so 0 or a negative value becomes
    // 1.
    if (iAusgabeIntervall < 1)
        iAusgabeIntervall = 1;
}

// Derives the step in seconds from the step in minutes, 5 becoming 300. The value belongs to the
// model, so the elements write the same number one after another; Zeitschritt reads it in the
// routing step.
void CAbfluss::InitFelder()
{
    if (pTarveloObjekt)
        pTarveloObjekt->iZeitschrittSek = pTarveloObjekt->iZeitschrittMin * 60;
}

void CAbfluss::FrachtFelderLoeschen()
{
    pFrachtZu.clear();
    // Swapping with an empty vector gives the memory back, which clear alone would not do.
    for (std::vector<double>* f : {&pFrachtAb, &pSumFZulauf, &pSumFQzuTW, &pSumFQzuRW, &pSumFAblauf,
                                   &pAnfangsFracht, &pEndFracht, &pKonz})
        std::vector<double>().swap(*f);
}

// Builds the curve's name from the trimmed element name and the suffix and also hands it back
// through the reference. The new curve belongs to the caller.
CKennlinie* CAbfluss::InitKennlinienName(UxString& name, UxString suffix, int art)
{
    name = sName;
    name.Trim();
    name += suffix;
    return new CKennlinie(name, art);
}

// Makes the load arrays anew with n zeros each. For n of 0 or less they stay empty, and that is
// how Abfluss knows that no loads are routed.
void CAbfluss::InitFracht(int n)
{
    FrachtFelderLoeschen();
    if (n > 0) {
        pFrachtZu.assign(static_cast<size_t>(n), 0.0);
        for (std::vector<double>* f : {&pFrachtAb, &pSumFZulauf, &pSumFQzuTW, &pSumFQzuRW,
                                       &pSumFAblauf, &pAnfangsFracht, &pEndFracht, &pKonz})
            f->assign(static_cast<size_t>(n), 0.0);
    }
    fTemp = fWzu = fWab = 0.0;
}

void CAbfluss::Neu()
{
    CKoorObjekt::Neu();
    cAusgabeDatei.newName(sName);
    switch (iAusgabeFormat) {
    case 0:
        cAusgabeDatei.newExtension(".csv");
        break;
    case 1:
        cAusgabeDatei.newExtension(".uvf");
        // Choosing this format also resets the output threshold to its default of -1; the other
        // two formats keep the threshold as it is.
        fAusgabeSchwelle = -1.0;
        break;
    case 2:
        cAusgabeDatei.newExtension(".gln");
        break;
    default:
        break;
    }
    if (!pTarveloObjekt)
        return;
    // A new element writes its hydrograph over the whole simulation period.
    if (const CAllgemein* a = pTarveloObjekt->pAllgemein) {
        dtAusgabeBeginn = UxDateTime(a->getSimDatBeginn());
        dtAusgabeEnde = UxDateTime(a->getSimDatEnde());
        // Runs the output through the last day up to 23:55 instead of ending at whatever time the
        // date itself carries.
        dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
    }
    // The three lookups run in turn and a later hit replaces an earlier one. When none is found,
    // the target set before is kept.
    CAbfluss* ziel = nullptr;
    int host = iCallingProgramm_g;
    if (host == 2)
        if (CAbfluss* s = AlsAbfluss(pTarveloObjekt->GetEinzelsatz("CFliessgewaesser")))
            ziel = s;
    if (CTarveloObjekt::IsTovra())
        if (CAbfluss* k = AlsAbfluss(pTarveloObjekt->GetEinzelsatz("CKlaeranlage")))
            ziel = k;
    if (CTarveloObjekt::IsPelvarBasis())
        if (CAbfluss* n = AlsAbfluss(pTarveloObjekt->GetEinzelsatz("CNirvana")))
            ziel = n;
    if (ziel) {
        pZiel = ziel;
        sNameZiel = ziel->getName();
    }
}

// Reports a problem by throwing CFehler with the element's name, so the first one found ends the
// check. TYP_NIRVANA is the one type allowed without a target, and an element that writes output
// must have a file name.
int CAbfluss::CheckData(int code)
{
    if (!pZiel && iTyp != TYP_NIRVANA)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5004, sName);
    if (bAusgabe && cAusgabeDatei.IsEmpty())
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 1203, sName);
    return CObjekt::CheckData(code);
}

int CAbfluss::Zeitschritt() const
{
    // An element without a model falls back to 300 seconds, so the sums in Abfluss still work.
    return pTarveloObjekt ? pTarveloObjekt->iZeitschrittSek : 300;
}

// ---- Routing step ----

void CAbfluss::setQzu(const double& q)
{
    // Adds instead of setting, because several elements may drain here in one step. Abfluss clears
    // the sum at its end.
    fQzu += q;
}

void CAbfluss::setQzuRunoff(const double& q)
{
    // A plain node does not tell the runoff components apart: this setter and the following ones
    // add to the same total. The methods exist so that callers can name the component.
    fQzu += q;
}

void CAbfluss::setQzuInterflow(const double& q)
{
    fQzu += q;
}

void CAbfluss::setQzuBaseflow(const double& q)
{
    fQzu += q;
}

void CAbfluss::setQzuDInterflow(const double& q)
{
    fQzu += q;
}

void CAbfluss::setQzuNatur(const double& q)
{
    fQzu += q;
}

// Adds the loads of one inflow. The array must hold at least as many values as pFrachtZu, since
// that size drives the loop; a null array is allowed and leaves the loads unchanged. Heat is added
// in the temperature host alone.
void CAbfluss::setFracht(double* frachten, double waerme)
{
    if (frachten)
        for (size_t i = 0; i < pFrachtZu.size(); ++i)
            pFrachtZu[i] += frachten[i];
    if (CTarveloObjekt::IsTovraTemp())
        fWzu += waerme;
}

void CAbfluss::setFrachtRunoff(double* frachten, double waerme)
{
    setFracht(frachten, waerme);
}

void CAbfluss::FrachtInit()
{
    for (double& f : pFrachtZu)
        f = 0.0;
    if (CTarveloObjekt::IsTovraTemp())
        fWzu = 0.0;
}

// Routes one time step without storage: outflow equals inflow, and so the two maxima are equal
// too. An element has to run after those that drain into it, because water handed to a target that
// has already run waits there until the next step.
void CAbfluss::Abfluss()
{
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    fMaxAblauf = fMaxZulauf;
    fQab = fQzu;
    if (pZiel)
        pZiel->setQzu(fQab);
    double dt = Zeitschritt();
    // The flow is multiplied by the step length to give a volume: 0.5 over 300 seconds adds 150.
    fSumZulauf += dt * fQzu;
    fSumAblauf += dt * fQab;
    // Has to run before fQzu is cleared, because Fracht divides by it to get concentrations.
    if (!pFrachtZu.empty())
        Fracht();
    fQzu = 0.0;
}

// Lists the addresses a routing step works with, ending in the target's inflow that setQzu writes.
// Unused entries are null, and so are 4 and 5 when there is no target. The field needs room for at
// least six entries.
void CAbfluss::SchrittAdressen(SchrittAdressFeld& a) const
{
    for (const void*& p : a)
        p = nullptr;
    a[0] = this;
    a[1] = &pZiel;
    a[2] = &iKriterium;
    a[3] = pAbflussBilanz;
    if (pZiel) {
        a[4] = pZiel;
        a[5] = &pZiel->fQzu;
    }
}

void CAbfluss::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    double dt = Zeitschritt();
    // The arrays are made together; a derived element may have sized them anew.
    size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pKonz.size(), pSumFZulauf.size(), pSumFAblauf.size()});
    for (size_t i = 0; i < n; ++i) {
        pFrachtAb[i] = pFrachtZu[i];
        // Concentration is load over flow, so a load of 2 in a flow of 0.5 gives 4. A dry step
        // gives 0 instead of a division by zero.
        pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        // Without flow there is no temperature; -777 marks that, since 0 would be a real value.
        fTemp = fQzu > 0.0 ? fWzu / fQzu : -777.0;
        fWab = fWzu;
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWzu;
    }
    // The target reads as many values as its own pFrachtZu holds, so linked elements must be set
    // up with the same number of substances.
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    FrachtInit();
}

// Balance error of the run, absolute and as a fraction of the inflow: 100 in and 98 out give 2 and
// 0.02. Without inflow the fraction is 0.
void CAbfluss::Fehler()
{
    fFehlerAbs = fSumZulauf - fSumAblauf;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

void CAbfluss::setMaxQzu(double q)
{
    if (q > fMaxZulauf)
        fMaxZulauf = q;
}

void CAbfluss::setMaxQab(double q)
{
    if (q > fMaxAblauf)
        fMaxAblauf = q;
}

// Heat sum over volume sum, which weights each step by its flow. An element without outflow
// answers 0.
double CAbfluss::getMittlereTemp() const
{
    return fSumAblauf > 0.0 ? fSumWAblauf / fSumAblauf : 0.0;
}

namespace {
const double kKarbonat = std::pow(10.0, -6.3);
}

// Scales c up by the part that is still undissociated at this pH. At pH 6.3 the quotient is 1 and
// the result is twice c; at pH 7.3 it is 1.1 times c.
double CAbfluss::getKonzKarbonat(double pH, double c)
{
    return c * (1.0 + std::pow(10.0, -pH) / kKarbonat);
}

// The reverse of getKonzKarbonat, with a as the total and b as its part c: for a = 2 and b = 1 the
// result is 6.3. The logarithm needs a greater than b and b greater than 0; the tests are written
// as negations so that a value that is not a number also ends in 0.
double CAbfluss::getPHWert(double a, double b)
{
    if (!(b > 0.0) || !(a > b))
        return 0.0;
    return -std::log10(kKarbonat * (a - b) / b);
}

// ---- Targets and links ----

int CAbfluss::setNameNachAblauf(UxString name)
{
    // Changes the name alone. The pointer still leads to the old target until Zuordnen runs.
    sNameZiel = name;
    return 0;
}

// Looks the target up by name in the model's flow list. An empty name or one that leads to no flow
// element leaves the pointer null, which CheckData then reports.
void CAbfluss::Zuordnen()
{
    pZiel = nullptr;
    if (!pTarveloObjekt || !pTarveloObjekt->AbflussListe || sNameZiel.IsEmpty())
        return;
    pZiel = AlsAbfluss(pTarveloObjekt->AbflussListe->find(sNameZiel));
}

// Moves the links that point at this element over to a new name. It reads the old name from sName,
// so it must be called before the element is renamed. The referrers are collected first, so that
// the list is not being walked while their setters run.
void CAbfluss::BezuegeAktualisieren(UxString neuerName)
{
    if (!pTarveloObjekt || !pTarveloObjekt->AbflussListe)
        return;
    const UxString alt = sName;
    std::vector<CAbfluss*> elemente;
    for (CObjekt* o : *pTarveloObjekt->AbflussListe)
        if (CAbfluss* a = AlsAbfluss(o))
            elemente.push_back(a);
    // Each referrer decides by its own links: membership in a predecessor list does not say
    // which link of the referrer it stands for (a trench is a predecessor of its throttle
    // target and of its seepage target).
    for (CAbfluss* e : elemente)
        if (e != this)
            e->ZielUmbenennen(this, alt, neuerName);
}

void CAbfluss::ZielUmbenennen(CAbfluss* ziel, const UxString& alt, const UxString& neu)
{
    // The pointers are set here rather than looked up: the target may take its new name
    // only after this call.
    const bool vorgaenger = ziel->IstVorgaenger(this);
    // Both memberships are read before a setter is called, so changing the first link cannot alter
    // the answer for the second.
    const bool vorgaengerQueb = ziel->IstVorgaengerQueb(this);
    if (pZiel == ziel || vorgaenger || (!alt.IsEmpty() && sNameZiel == alt)) {
        setNameZiel(neu);
        setZiel(ziel);
    }
    // An empty old name must not match, or the elements without an overflow target would all be
    // linked to this one. The seepage and area links below are guarded in the same way.
    if (vorgaengerQueb || (!alt.IsEmpty() && getNameNachUeber() == alt)) {
        setNameZielQueb(neu);
        setZielQueb(ziel);
    }
    if (!alt.IsEmpty() && getNameNachSicker() == alt) {
        setNameZielQsicker(neu);
        setZielQsicker(ziel);
    }
    if (!alt.IsEmpty() && getNameGebiet() == alt)
        setNameGebiet(neu);
}

// Prepares the removal of this element: its referrers are sent to the outfall, or get an empty
// target name when the model has none or this element is the outfall itself. BezuegeAktualisieren
// leaves their pointers on this element, so Zuordnen must run on the whole list afterwards to
// resolve the new names.
void CAbfluss::BezuegeLoeschen()
{
    if (!pTarveloObjekt || !pTarveloObjekt->AbflussListe)
        return;
    UxString auslass;
    CObjekt* nirvana = pTarveloObjekt->GetEinzelsatz("CNirvana");
    if (nirvana && nirvana != this)
        auslass = nirvana->getName();
    BezuegeAktualisieren(auslass);
    std::vector<CObjekt*> elemente(pTarveloObjekt->AbflussListe->begin(), pTarveloObjekt->AbflussListe->end());
    for (CObjekt* o : elemente)
        o->Zuordnen();
}

// Returns the ordinary or the overflow list and makes it on first use. The local name is a
// reference to the member, so the new list is stored in the element, which frees it.
CObjektListe* CAbfluss::VorgaengerListe(bool queb)
{
    CObjektListe*& l = queb ? pVorgaengerQueb : pVorgaenger;
    if (!l)
        l = new CObjektListe(nullptr, UxString(queb ? "VorgaengerQueb" : "Vorgaenger"), RUNTIME_CLASS(CAbfluss));
    return l;
}

void CAbfluss::KopiereVorgaenger(const CAbfluss* quelle)
{
    if (!quelle || quelle == this)
        return;
    for (bool queb : {false, true}) {
        CObjektListe* von = queb ? quelle->pVorgaengerQueb : quelle->pVorgaenger;
        // A list is made here only if the source has entries. If it has none, an existing list is
        // emptied, so that no predecessors of the old state remain.
        if (von && !von->IsEmpty())
            *VorgaengerListe(queb) = von;
        else if (CObjektListe* l = queb ? pVorgaengerQueb : pVorgaenger)
            l->RemoveAll();
    }
}

bool CAbfluss::IstVorgaenger(const CAbfluss* p) const { return pVorgaenger && pVorgaenger->Contains(p); }

bool CAbfluss::IstVorgaengerQueb(const CAbfluss* p) const
{
    return pVorgaengerQueb && pVorgaengerQueb->Contains(p);
}

void CAbfluss::AddVorgaenger(CAbfluss* p)
{
    VorgaengerListe(false)->AddTail(p);
}

void CAbfluss::AddVorgaengerQueb(CAbfluss* p)
{
    VorgaengerListe(true)->AddTail(p);
}

void CAbfluss::RemoveVorgaenger(CAbfluss* p)
{
    if (pVorgaenger)
        pVorgaenger->remove(p);
}

void CAbfluss::RemoveVorgaengerQueb(CAbfluss* p)
{
    if (pVorgaengerQueb)
        pVorgaengerQueb->remove(p);
}

int CAbfluss::GetAnzahlVorgaenger() const
{
    return pVorgaenger ? pVorgaenger->GetCount() : 0;
}

int CAbfluss::GetAnzahlVorgaengerQueb() const
{
    return pVorgaengerQueb ? pVorgaengerQueb->GetCount() : 0;
}

// Enters this element with its target, the reverse direction of pZiel.
void CAbfluss::SetzeVorgaenger()
{
    if (pZiel)
        pZiel->AddVorgaenger(this);
}

// Rebuilds both lists by comparing names, so the pointers need not be resolved yet. Overflow links
// are looked for in the basin list. The area sums at the end walk on through the lists of the
// elements upstream as they stand, so those have to be built as well for the recursive areas to be
// complete.
int CAbfluss::BerechneVorgaenger()
{
    if (pVorgaenger)
        pVorgaenger->RemoveAll();
    if (pVorgaengerQueb)
        pVorgaengerQueb->RemoveAll();
    if (pTarveloObjekt && pTarveloObjekt->AbflussListe)
        for (CObjekt* o : *pTarveloObjekt->AbflussListe)
            if (CAbfluss* e = AlsAbfluss(o); e && e->getNameZiel() == sName)
                AddVorgaenger(e);
    if (pTarveloObjekt && pTarveloObjekt->BeckenListe)
        for (CObjekt* o : *pTarveloObjekt->BeckenListe)
            if (CAbfluss* b = AlsAbfluss(o); b && !sName.IsEmpty() && b->getNameNachUeber() == sName)
                AddVorgaengerQueb(b);
    BerechneFlaechenOberhalb(sName);
    return 0;
}

int CAbfluss::BerechneAnzahlTopElement(int n)
{
    // Counted once per path; a loop upstream ends at the nesting limit.
    if (GetAnzahlVorgaenger() == 0)
        return n + 1;
    if (iSchachtelTiefe >= MAX_SCHACHTELTIEFE)
        return n;
    ++iSchachtelTiefe;
    int summe = n;
    for (CObjekt* o : *pVorgaenger)
        if (CAbfluss* p = AlsAbfluss(o))
            summe += p->BerechneAnzahlTopElement(0);
    --iSchachtelTiefe;
    return summe;
}

// Returns 0 when the element called name is met again upstream, which means a loop, and 1
// otherwise. The counter is reset at both ends, because the recursion counts it up without
// counting down: it tells the first call from the later ones and is no depth here.
int CAbfluss::CheckVorgaenger(UxString name, int meldung)
{
    iSchachtelTiefe = 0;
    NeueSuche();
    int r = CheckVorgaengerRekursiv(name);
    iSchachtelTiefe = 0;
    if (r == 0 && meldung)
        Meldung(5074, sName);
    return r;
}

int CAbfluss::CheckVorgaengerRekursiv(UxString name)
{
    ++iSchachtelTiefe;
    // This test has to stand before the mark test. The start element is marked by its own first
    // call, so a loop leading back to it would otherwise look like an element already checked and
    // go unnoticed.
    if (sName == name && iSchachtelTiefe > 1)
        return 0;
    // An element checked before leads nowhere new: a loop that misses the start element
    // ends here instead of running on.
    if (!ErstesMal(this, SuchLauf()))
        return 1;
    if (pVorgaenger)
        for (CObjekt* o : *pVorgaenger)
            if (CAbfluss* p = AlsAbfluss(o))
                if (p->CheckVorgaengerRekursiv(name) == 0)
                    return 0;
    return 1;
}

// ---- Upstream sums ----

double CAbfluss::BerechneFlaeche(UxString name, int iTyp, int bRed, int bRekursiv, int bQueb)
{
    // At the outermost level an active pass may already hold the sum, which saves the walk. Nested
    // calls belong to a search in progress and do not ask it.
    if (iSchachtelTiefe == 0)
        if (CFlaechenOberhalb* pass = CFlaechenOberhalb::Aktiv()) {
            double summe = 0.0;
            if (pass->Summe(this, name, iTyp, bRed, bRekursiv, bQueb, summe))
                return summe;
        }
    Tiefe tiefe;
    if (iSchachtelTiefe > MAX_SCHACHTELTIEFE) {
        Meldung(5075, sName);
        return 0.0;
    }
    // The start element is not marked when the search begins, so a loop back to it arrives here
    // once, is reported and adds nothing.
    if (sName == name && iSchachtelTiefe > 1) {
        Meldung(5075, sName);
        return 0.0;
    }
    double summe = 0.0;
    // Adds one predecessor and decides whether to go on above it. The iTyp used here is the
    // parameter, which hides the member of the same name: 0 accepts every surface kind, another
    // value just that kind.
    auto Schritt = [&](CAbfluss* p) {
        if (!ErstesMal(p, SuchLauf()))
            return;
        if (p->isTypeOf() == TYP_FLAECHE && (iTyp == 0 || p->getABPTyp() == iTyp))
            summe += bRed ? p->getFlaecheRed() : p->getFlaeche();
        if (bRekursiv == 1)
            summe += p->BerechneFlaeche(name, iTyp, bRed, 1, bQueb);
        else if (p->isTypeOf() == TYP_GEBIET || p->isTypeOf() == TYP_TRANSPORT)
            summe += p->BerechneFlaeche(name, iTyp, bRed, 0, bQueb);
    };
    if (pVorgaenger)
        for (CObjekt* o : *pVorgaenger)
            if (CAbfluss* p = AlsAbfluss(o))
                Schritt(p);
    if (bQueb && pVorgaengerQueb)
        for (CObjekt* o : *pVorgaengerQueb)
            if (CAbfluss* p = AlsAbfluss(o))
                Schritt(p);
    return summe;
}

double CAbfluss::BerechneFlaecheOberhalb(UxString name)
{
    iSchachtelTiefe = 0;
    fFlaeche = BerechneFlaeche(name, 0, 0, 0, 0);
    return fFlaeche;
}

// The filter accepts one surface kind at a time, so the three kinds take three searches. The
// counter is reset before each, which also gives it a new search number; with the old one,
// elements marked by the first search would be skipped.
double CAbfluss::BerechneFlaecheReduziertOberhalb(UxString name)
{
    double f = 0.0;
    for (int typ : {TYP_ABP_UNDURCH, TYP_ABP_DURCH, TYP_ABP_SICKER}) {
        iSchachtelTiefe = 0;
        f += BerechneFlaeche(name, typ, 1, 0, 0);
    }
    fFlaecheRed = f;
    return f;
}

double CAbfluss::BerechneFlaecheOberhalbRekursiv(UxString name)
{
    iSchachtelTiefe = 0;
    fFlaecheRekursiv = BerechneFlaeche(name, 0, 0, 1, 0);
    return fFlaecheRekursiv;
}

double CAbfluss::BerechneFlaecheReduziertOberhalbRekursiv(UxString name)
{
    double f = 0.0;
    iSchachtelTiefe = 0;
    f += BerechneFlaeche(name, TYP_ABP_UNDURCH, 1, 1, 0);
    iSchachtelTiefe = 0;
    f += BerechneFlaeche(name, TYP_ABP_DURCH, 1, 1, 0);
    iSchachtelTiefe = 0;
    // Seepage surfaces count without recursion, so those behind a basin are left out. With 2.0
    // impervious and 1.0 pervious anywhere upstream and 0.5 of seepage surface directly above, the
    // sum is 3.5.
    f += BerechneFlaeche(name, TYP_ABP_SICKER, 1, 0, 0);
    fFlaecheRedRekursiv = f;
    return f;
}

double CAbfluss::BerechneFlaecheOberhalbRekursivQueb(UxString name)
{
    iSchachtelTiefe = 0;
    fFlaecheRekursivQueb = BerechneFlaeche(name, 0, 0, 1, 1);
    return fFlaecheRekursivQueb;
}

double CAbfluss::BerechneFlaecheReduziertOberhalbRekursivQueb(UxString name)
{
    double f = 0.0;
    iSchachtelTiefe = 0;
    f += BerechneFlaeche(name, TYP_ABP_UNDURCH, 1, 1, 1);
    iSchachtelTiefe = 0;
    f += BerechneFlaeche(name, TYP_ABP_DURCH, 1, 1, 1);
    iSchachtelTiefe = 0;
    f += BerechneFlaeche(name, TYP_ABP_SICKER, 1, 0, 0);
    fFlaecheRedRekursivQueb = f;
    return f;
}

// Fills the area fields of the element. The direct sums come first, because the inflow areas below
// start from fFlaeche and fFlaecheRed.
void CAbfluss::BerechneFlaechenOberhalb(UxString name)
{
    BerechneFlaecheOberhalb(name);
    BerechneFlaecheReduziertOberhalb(name);
    BerechneFlaecheOberhalbRekursiv(name);
    BerechneFlaecheReduziertOberhalbRekursiv(name);
    BerechneFlaecheOberhalbRekursivQueb(name);
    BerechneFlaecheReduziertOberhalbRekursivQueb(name);
    // Only the facilities of the design hosts are designed from it; a walk per element would
    // grow with the square of a long network.
    fFlaecheIndirekt = fFlaecheRedIndirekt = 0.0;
    fFlaecheZulauf = fFlaeche;
    fFlaecheRedZulauf = fFlaecheRed;
    if (isBecken() && CTarveloObjekt::IsPelvarBasis()) {
        double direkt = 0.0;
        const double zulauf = BerechneFlaecheZulauf(0, &direkt);
        // What reaches the facility by way of others is the whole less the direct part: 5.0 in all
        // with 3.0 direct leaves 2.0.
        fFlaecheIndirekt = zulauf - direkt;
        const double zulaufRed = BerechneFlaecheZulauf(1, &direkt);
        fFlaecheRedIndirekt = zulaufRed - direkt;
        // A second walk is needed only where the facility takes throttle flows from above, since
        // the first one stopped at those trenches. Otherwise both results would be equal.
        fFlaecheZulauf = NimmtDrosselOberhalb() ? BerechneFlaecheZulauf(0, nullptr, true) : zulauf;
        fFlaecheRedZulauf = NimmtDrosselOberhalb() ? BerechneFlaecheZulauf(1, nullptr, true) : zulaufRed;
    }
}

// Sums the area draining to this element and gives the direct part through direkt if that is not
// null. The walks use a stack and local sets instead of recursion and marks, so they have no
// nesting limit and do not disturb the shared search number.
double CAbfluss::BerechneFlaecheZulauf(int bRed, double* direkt, bool bDurchDrosseln)
{
    // For reduced areas a seepage surface counts when it is directly connected and not when it is
    // reached through another facility, the same rule as in the reduced sums above. Plain areas
    // count whatever their kind.
    auto Zaehlt = [bRed](CAbfluss* f, bool unmittelbar) {
        if (!bRed)
            return true;
        const int k = f->getABPTyp();
        return k == TYP_ABP_UNDURCH || k == TYP_ABP_DURCH || (k == TYP_ABP_SICKER && unmittelbar);
    };
    auto Flaeche = [bRed](CAbfluss* f) { return bRed ? f->getFlaecheRed() : f->getFlaeche(); };

    // The areas the direct sums hold: above the element, or behind catchments and pipes.
    std::unordered_set<const CAbfluss*> gesehen{this}, oben;
    double summeDirekt = 0.0;
    std::vector<CAbfluss*> offen{this};
    while (!offen.empty()) {
        CAbfluss* e = offen.back();
        offen.pop_back();
        if (e->pVorgaenger)
            for (CObjekt* o : *e->pVorgaenger) {
                CAbfluss* p = AlsAbfluss(o);
                if (!p || !gesehen.insert(p).second)
                    continue;
                const int t = p->isTypeOf();
                if (t == TYP_FLAECHE) {
                    oben.insert(p);
                    if (Zaehlt(p, true))
                        summeDirekt += Flaeche(p);
                } else if (t == TYP_GEBIET || t == TYP_TRANSPORT) {
                    offen.push_back(p);
                }
            }
    }
    if (direkt)
        *direkt = summeDirekt;
    // An active pass supplies the part beyond the direct area. The direct sum is still taken from
    // the walk above, which also had to fill direkt.
    if (CFlaechenZulauf* pass = CFlaechenZulauf::Aktiv()) {
        double oberhalb = 0.0;
        if (pass->Oberhalb(this, bRed, NimmtDrosselOberhalb() && !bDurchDrosseln, oberhalb))
            return summeDirekt + oberhalb;
    }

    // The trenches whose throttle the element's design takes: those above it along
    // ordinary links, as BerechneDrosselOberhalb finds them.
    std::unordered_set<const CAbfluss*> drosseln;
    if (NimmtDrosselOberhalb() && !bDurchDrosseln) {
        gesehen = {this};
        offen = {this};
        while (!offen.empty()) {
            CAbfluss* e = offen.back();
            offen.pop_back();
            if (e->pVorgaenger)
                for (CObjekt* o : *e->pVorgaenger)
                    if (CAbfluss* p = AlsAbfluss(o); p && gesehen.insert(p).second) {
                        if (p->isTypeOf() == TYP_RIGOLE || p->isTypeOf() == TYP_MULDENRIGOLE)
                            drosseln.insert(p);
                        offen.push_back(p);
                    }
        }
    }

    // Everything above, along ordinary and overflow links, each element once.
    double summe = summeDirekt;
    gesehen = {this};
    std::vector<CAbfluss*> weiter{this};
    while (!weiter.empty()) {
        CAbfluss* e = weiter.back();
        weiter.pop_back();
        for (CObjektListe* liste : {e->pVorgaenger, e->pVorgaengerQueb}) {
            if (!liste)
                continue;
            for (CObjekt* o : *liste) {
                CAbfluss* p = AlsAbfluss(o);
                // A trench whose throttle is taken is neither counted nor walked through. What
                // lies above it counts only if another path leads there.
                if (!p || !gesehen.insert(p).second || drosseln.count(p))
                    continue;
                // A green roof is a roof: the rain on it drains on as a roof's does. The
                // surfaces of facilities count for their own designs only.
                if (p->isTypeOf() == TYP_FLAECHE) {
                    // The surfaces in oben are already in summeDirekt, the starting value, and
                    // would be counted twice.
                    if (!oben.count(p) && Zaehlt(p, false))
                        summe += Flaeche(p);
                } else if (p->isTypeOf() == TYP_GRUENDACH) {
                    summe += p->getWBFlaeche();
                }
                weiter.push_back(p);
            }
        }
    }
    return summe;
}

// ---- Upstream searches ----

namespace {
// In the design hosts a trench's target and its throttle target are fields of their own; an
// older file may send them apart. Its throttle counts only where it drains; one that names no
// target drains along the trench's link.
bool DrosseltHierher(const CAbfluss* oben, const UxString& hier)
{
    if (!CTarveloObjekt::IsPelvarBasis())
        return true;
    const UxString drossel = oben->getNebenziel(CAbfluss::Nebenziel::Drossel);
    return drossel.IsEmpty() || drossel == hier;
}
} // namespace

double CAbfluss::BerechneDrosselOberhalb(UxString name)
{
    iSchachtelTiefe = 0;
    return BerechneDrosselOberhalbRekursiv(name);
}

double CAbfluss::BerechneDrosselOberhalbRekursiv(UxString name)
{
    Tiefe tiefe;
    if (iSchachtelTiefe > MAX_SCHACHTELTIEFE || (sName == name && iSchachtelTiefe > 1)) {
        Meldung(5074, sName);
        return 0.0;
    }
    double summe = 0.0;
    if (pVorgaenger)
        for (CObjekt* o : *pVorgaenger) {
            CAbfluss* p = AlsAbfluss(o);
            if (!p || !ErstesMal(p, SuchLauf()))
                continue;
            // The trench is compared with this element, its direct successor, and not with the
            // start of the search given in name. The walk goes on above it either way, so trenches
            // further up add their throttles too.
            if ((p->isTypeOf() == TYP_RIGOLE || p->isTypeOf() == TYP_MULDENRIGOLE) && DrosseltHierher(p, sName))
                summe += p->BerechneDrosselRigole(name);
            summe += p->BerechneDrosselOberhalbRekursiv(name);
        }
    return summe;
}

double CAbfluss::BerechneFliesszeitOberhalb(UxString name)
{
    iSchachtelTiefe = 0;
    return BerechneFliesszeitOberhalbRekursiv(name);
}

namespace {
// Longest flow time of each element already searched: a join is searched once.
std::unordered_map<const CAbfluss*, double>& Fliesszeiten()
{
    static std::unordered_map<const CAbfluss*, double> zeiten;
    return zeiten;
}
} // namespace

double CAbfluss::BerechneFliesszeitOberhalbRekursiv(UxString name)
{
    // Emptied for a new outermost search, because the flow times and links may have changed since
    // the last one. Nested calls must keep what has been found so far.
    if (iSchachtelTiefe == 0)
        Fliesszeiten().clear();
    Tiefe tiefe;
    if (iSchachtelTiefe > MAX_SCHACHTELTIEFE || (sName == name && iSchachtelTiefe > 1)) {
        Meldung(5074, sName);
        return 0.0;
    }
    return SucheFliesszeit(name);
}

// Returns the longest flow time among the predecessors. Catchments and transport elements add
// their own time, other types pass the value through. With a pipe of 5 below a path of 10 and a
// catchment of 12 beside it, the result is 15.
double CAbfluss::SucheFliesszeit(UxString& name)
{
    double m = 0.0;
    if (!pVorgaenger)
        return m;
    for (CObjekt* o : *pVorgaenger) {
        CAbfluss* p = AlsAbfluss(o);
        if (!p)
            continue;
        double t;
        // The stored time ends above p and does not hold p's own share, which is added below for a
        // found and a new value alike. A visited mark would not do here: a maximum needs the value
        // again on each path.
        auto it = Fliesszeiten().find(p);
        if (it != Fliesszeiten().end()) {
            t = it->second;
        } else {
            t = p->BerechneFliesszeitOberhalbRekursiv(name);
            Fliesszeiten()[p] = t;
        }
        if (p->isTypeOf() == TYP_GEBIET)
            t = p->GetFliesszeit() + t;
        else if (p->isTypeOf() == TYP_TRANSPORT)
            t = t + p->GetFliesszeit();
        if (t >= m)
            m = t;
    }
    return m;
}

double CAbfluss::BerechneQtwOberhalb(UxString name, int art)
{
    iSchachtelTiefe = 0;
    return BerechneQtwOberhalbRekursiv(name, art);
}

double CAbfluss::BerechneQtwOberhalbRekursiv(UxString name, int art)
{
    Tiefe tiefe;
    if (iSchachtelTiefe > MAX_SCHACHTELTIEFE || (sName == name && iSchachtelTiefe > 1)) {
        Meldung(5074, sName);
        return 0.0;
    }
    double summe = 0.0;
    if (pVorgaenger)
        for (CObjekt* o : *pVorgaenger) {
            CAbfluss* p = AlsAbfluss(o);
            if (!p || !ErstesMal(p, SuchLauf()))
                continue;
            // An art outside 0 to 6 adds nothing, though the walk still runs through the elements
            // upstream.
            if (p->isTypeOf() == TYP_TROCKENWETTER && art >= 0 && art <= 6)
                summe += p->getQtwWert(art);
            summe += p->BerechneQtwOberhalbRekursiv(name, art);
        }
    return summe;
}

// Appends the matching elements to the list without clearing it first. Unless bRekursiv is 1, the
// search ends at the immediate predecessors.
void CAbfluss::ErmittleTypOberhalb(CObjektListe* liste, unsigned int typ, UxString name, int bRekursiv)
{
    iSchachtelTiefe = 0;
    ErmittleTypOberhalbRekursiv(liste, typ, name, bRekursiv);
}

void CAbfluss::ErmittleTypOberhalbRekursiv(CObjektListe* liste, unsigned int typ, UxString name, int bRekursiv)
{
    Tiefe tiefe;
    if (iSchachtelTiefe > MAX_SCHACHTELTIEFE || (sName == name && iSchachtelTiefe > 1)) {
        Meldung(5075, sName);
        return;
    }
    if (!pVorgaenger || !liste)
        return;
    for (CObjekt* o : *pVorgaenger) {
        CAbfluss* p = AlsAbfluss(o);
        if (!p || !ErstesMal(p, SuchLauf()))
            continue;
        if (static_cast<unsigned>(p->isTypeOf()) == typ) {
            liste->AddTail(p);
            // The start element runs at nesting depth 1, so what is found there is an immediate
            // predecessor. The flag is stored in the found element and describes the latest search
            // that met it.
            p->bVorgDirekt = iSchachtelTiefe <= 1 ? 1 : 0;
        }
        if (bRekursiv == 1)
            p->ErmittleTypOberhalbRekursiv(liste, typ, name, bRekursiv);
    }
}

// ---- Water balance ----

bool CAbfluss::getWBProzParameter(double&, double&, double&)
{
    // The base class has no parameter set; an area that does not override this passes no water on
    // in BerechneWBAbfluss.
    return false;
}

void CAbfluss::setWBProz(double verd, double qab, double vers)
{
    ProzVerd = verd;
    ProzQab = qab;
    ProzVers = vers;
}

// Takes one element through the yearly balance and hands the share that flows off to its target.
// Elements upstream have to be done first, because the target works with the inflow collected up
// to then.
void CAbfluss::BerechneWBAbfluss()
{
    double p = 0.0;
    if (pTarveloObjekt)
        p = pTarveloObjekt->GetJahresNiederschlag();
    double weiter = 0.0;
    switch (iTyp) {
    case TYP_FLAECHE: {
        // One millimetre of rain on one hectare is 10 cubic metres, so 800 mm on 0.5 ha give 4000.
        // The value is assigned and not added: an area takes its water from rain alone.
        fQzuWB = p * getWBFlaeche() * 10.0;
        double verd = 0.0, qab = 0.0, vers = 0.0;
        // An area without a parameter set passes nothing on and keeps its shares.
        if (getWBProzParameter(verd, qab, vers)) {
            weiter = fQzuWB * qab * 0.01;
            setWBProz(verd, qab, vers);
        }
        break;
    }
    case TYP_FLAECHENVERSICKERUNG:
    case TYP_GRUENDACH:
        // Rain is added to what has already arrived from upstream, so fQzuWB must have been reset
        // before a new balance starts.
        fQzuWB += p * getWBFlaeche() * 10.0;
        weiter = fQzuWB * ProzQab * 0.01;
        break;
    case TYP_NIRVANA:
    case TYP_GRUNDWASSER:
        // The water ends here: these types keep the collected inflow and pass nothing on.
        return;
    default:
        // The shares are percentages. At 40 an inflow of 1000 passes 400 on; a plain node, set to
        // 100 by DurchlaufAnteile, passes it on in full.
        weiter = fQzuWB * ProzQab * 0.01;
        break;
    }
    if (pZiel)
        pZiel->setWBQzu(weiter);
}

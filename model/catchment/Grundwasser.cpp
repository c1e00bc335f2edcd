/*
 * Implements groundwater as a flow element that holds back all pollutant load reaching it and
 * hands on none. Objects built for a model enter themselves in its Grundwasserliste and
 * NaturListe, and the model's pGrundwasser points to one of them; the destructor undoes this.
 * InitFracht must size the load vectors before Fracht books a time step into them. CSV records,
 * archive and database each carry the state in their own field order, which reading and writing
 * must share. Table texts and database fields come from helpers shared with other flow elements.
 */
#include "model/catchment/Grundwasser.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/GebietIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/flow/Nirvana.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/KlassenBild.h"

IMPLEMENT_SERIAL(CGrundwasser, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CGrundwasser)

using abp::Text;

// Used where no model is known yet, as when an MFC archive creates the object. It therefore enters
// no list and sizes the loads by the global count; EinfuegeInListe does the registering later.
CGrundwasser::CGrundwasser() : CAbfluss(), fGrundwasserstand(0.0)
{
    CGrundwasser::Init1();
    InitFracht(iAnzahlStoffe_g);
}

CGrundwasser::CGrundwasser(CTarveloObjekt* model, UxString name) : CAbfluss(model, name), fGrundwasserstand(0.0)
{
    // Needs the model pointer set by the base constructor, and does nothing if that is null.
    Registriere();
    CGrundwasser::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

CGrundwasser::CGrundwasser(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CAbfluss(model), fGrundwasserstand(0.0)
{
    Registriere();
    CGrundwasser::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    try {
        // Kind 1 is the short record that holds just the name. Any other kind is read as the full
        // record.
        if (art == 1)
            CGrundwasser::LeseZuzerObjekt(in, version);
        else
            CGrundwasser::LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CGrundwasser::CGrundwasser(CTarveloObjekt* model, CGrundwasser* quelle)
    : CAbfluss(model, static_cast<CAbfluss*>(quelle)), fGrundwasserstand(0.0)
{
    Registriere();
    CGrundwasser::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    // Has to come after Init1, which would otherwise reset the copied groundwater level to zero.
    CGrundwasser::operator=(quelle);
}

CGrundwasser::~CGrundwasser()
{
    if (!pTarveloObjekt)
        return;
    // This object must leave the list before GetHead is asked for a successor, or the model could
    // be left pointing at the object being destroyed. With no list the pointer becomes null.
    abp::Austragen(pTarveloObjekt->Grundwasserliste, this);
    abp::Austragen(pTarveloObjekt->NaturListe, this);
    if (pTarveloObjekt->pGrundwasser == this) {
        CObjekt* naechster = pTarveloObjekt->Grundwasserliste ? pTarveloObjekt->Grundwasserliste->GetHead() : nullptr;
        pTarveloObjekt->pGrundwasser = dynamic_cast<CGrundwasser*>(naechster);
    }
}

void CGrundwasser::Registriere()
{
    if (!pTarveloObjekt)
        return;
    abp::Eintragen(pTarveloObjekt->Grundwasserliste, this);
    // The first groundwater element stays the model's current one, and later ones are only listed.
    // EinfuegeInListe differs: there the newcomer takes over.
    if (!pTarveloObjekt->pGrundwasser)
        pTarveloObjekt->pGrundwasser = this;
    abp::Eintragen(pTarveloObjekt->NaturListe, this);
}

void CGrundwasser::Init1()
{
    // The base initialisation runs first so that the type, names and image set below are the ones
    // that last.
    CAbfluss::Init1();
    sTypName = Text(2836);
    sKurzName = Text(4032);
    iTyp = TYP_GRUNDWASSER;
    iImageID = 152;
    fGrundwasserstand = 0.0;
}

CGrundwasser& CGrundwasser::operator=(CGrundwasser* q)
{
    // A null source or the object itself leaves everything unchanged.
    if (!q || q == this)
        return *this;
    fGrundwasserstand = q->fGrundwasserstand;
    fX = q->fX;
    fY = q->fY;
    CAbfluss::operator=(static_cast<CAbfluss*>(q));
    return *this;
}

CAbfluss& CGrundwasser::operator=(CAbfluss* quelle)
{
    // Another groundwater element is copied in full, including its level. Any other flow element
    // supplies only the part common to all of them.
    if (auto* q = dynamic_cast<CGrundwasser*>(quelle))
        return operator=(q);
    return CAbfluss::operator=(quelle);
}

void CGrundwasser::Kopiere(CObjekt* quelle)
{
    // A source of another type is ignored altogether, whereas the assignment from CAbfluss would
    // still copy the common part.
    if (auto* q = dynamic_cast<CGrundwasser*>(quelle))
        operator=(q);
}

void CGrundwasser::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    if (!pTarveloObjekt)
        return;
    abp::Eintragen(pTarveloObjekt->Grundwasserliste, this);
    // Replaces whichever element was current, unlike Registriere.
    pTarveloObjekt->pGrundwasser = this;
    abp::Eintragen(pTarveloObjekt->NaturListe, this);
}

void CGrundwasser::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (!pTarveloObjekt)
        return;
    abp::Austragen(pTarveloObjekt->Grundwasserliste, this);
    abp::Austragen(pTarveloObjekt->NaturListe, this);
}

void CGrundwasser::InitFracht(int n)
{
    CAbfluss::InitFracht(n);
    // Clears the retained load as well as resizing it. A negative count gives an empty vector;
    // cast directly it would ask for a gigantic one.
    cRueckhalt.assign(n > 0 ? static_cast<size_t>(n) : 0, 0.0);
}

void CGrundwasser::InitFrachtVirtuell(int n)
{
    CAbfluss::InitFrachtVirtuell(n);
    InitFracht(n);
}

void CGrundwasser::InitSimulation()
{
    CAbfluss::InitSimulation();
    // Host 8 takes no part in Fracht, so its load vectors are not set up afresh here either.
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

void CGrundwasser::Neu()
{
    CAbfluss::Neu();
    if (pTarveloObjekt && pTarveloObjekt->pNirvana) {
        // Pointer and name are set together, because the CSV record stores the target by name
        // only.
        pZiel = pTarveloObjekt->pNirvana;
        sNameZiel = pTarveloObjekt->pNirvana->getName();
    }
}

int CGrundwasser::CheckData(int a)
{
    CAbfluss::CheckData(a);
    return 1;
}

void CGrundwasser::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    double dt = Zeitschritt();
    // The vectors are sized in different places, so the loop keeps to the shortest of them. The
    // retention vector is enlarged if necessary and never limits the count.
    size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pKonz.size(), pSumFZulauf.size(), pSumFAblauf.size()});
    if (cRueckhalt.size() < n)
        cRueckhalt.resize(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        // Nothing leaves the groundwater. With dt = 60 and an inflowing load of 0.2, both the
        // retention and the inflow sum grow by 12, while the outflow sum is not touched.
        pFrachtAb[i] = 0.0;
        // Concentration is load over flow, so 6 in a flow of 3 gives 2. Without flow it is set to
        // 0 to avoid the division.
        pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
        cRueckhalt[i] += dt * pFrachtZu[i];
        pSumFZulauf[i] += dt * pFrachtZu[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        // Heat is not held back: outflow equals inflow, so both sums grow by the same amount.
        fWab = fWzu;
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWzu;
    }
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    FrachtInit();
}

// ---- Records ----

void CGrundwasser::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The record has no comment: the captions are the values' own.
    try {
        // Captions and values must stay in step: five names here for the five values that follow
        // the type name in SchreibeObjekt.
        out << "Name d.Elementes" << "Name d. Ziels" << "Grundwasserstand" << "X-Koordinate" << "Y-Koordinate";
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Cleared so that the heading is written once and not before every record.
    bAusgabeKopf = 0;
}

void CGrundwasser::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName << sName << sNameZiel << fGrundwasserstand << fX << fY;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CGrundwasser::LeseObjekt(UxCSVInput& in, double)
{
    // Starts at the name, so the type name that SchreibeObjekt puts in front must already have
    // been consumed. The order has to match the writing side.
    try {
        in >> sName;
        in >> sNameZiel;
        in >> &fGrundwasserstand;
        in >> &fX;
        in >> &fY;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CGrundwasser::LeseZuzerObjekt(UxCSVInput& in, double)
{
    // The short record has nothing but a name; level and coordinates keep their initial values.
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CGrundwasser::Serialize(CArchive& ar)
{
    // The base part comes first when storing and when loading. Without the extension the level is
    // neither written nor read and keeps the value it had.
    CAbfluss::Serialize(ar);
    // The original record has no level; files of our own versions carry it behind.
    if (!DateiHatErweiterung())
        return;
    if (ar.IsStoring())
        ar << fGrundwasserstand;
    else
        ar >> fGrundwasserstand;
}

// Behind the areas the record carries the flow element's part, which goes to the sub-table
// "ABFLUSS" that every flow element shares, so it has the same fields as theirs.
void CGrundwasser::ErzeugeDBFelder(CDBFeldListe* liste)
{
    ErzeugeDBFelderKnoten(liste);
}

int CGrundwasser::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // Fields are addressed by position from n on, so this, LeseDBFelder and ErzeugeDBFelder must
    // all use the matching helpers.
    return SchreibeDBFelderKnoten(liste, n);
}

int CGrundwasser::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return LeseDBFelderKnoten(liste, n);
}

UxString CGrundwasser::GetTabellenText(int tabelle, int spalte)
{
    return knoten::KnotenTabellenText(*this, tabelle, spalte, fFlaecheRekursiv, fFlaecheRedRekursiv, fSumZulauf,
                                      fSumAblauf);
}

void CGrundwasser::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    knoten::KnotenInitAnzeige(pListenInfo, tabelle, model);
}

int CGrundwasser::GetDraw()
{
    // Groundwater is shown or hidden together with the natural links. Without a model it counts as
    // visible.
    return pTarveloObjekt ? pTarveloObjekt->DrawNatur : 1;
}

void CGrundwasser::InitTabellen()
{
    // This one check covers both the list view and the database fields, so the pair is built
    // together and only once.
    if (pDBFeldListe)
        return;
    pListenInfo = knoten::KnotenTabellen("CGrundwasser", 2836, 1067, 152, 100, CTarveloObjekt::IsTovra() != 0);
    pDBFeldListe = new CDBFeldListe(2836, 152);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

CDib* CGrundwasser::GetBitmapEinzel() KLASSEN_BILD(9069)

CDib* CGrundwasser::GetBitmapGruppe() KLASSEN_BILD(9174)

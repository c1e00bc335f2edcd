/*
 * Models a unit area whose net rain runs through a chain of small facilities before the set
 * reports it as runoff. The set owns seven elements: an inflow, cistern, swale, trench, pipe,
 * groundwater end and outlet end; four flags decide which of the middle ones take part. Zuordnen
 * links them, InitSimulation resets them, and AbflWirksNieder then feeds the surface's net rain of
 * a step into the inflow, runs the elements in flow order and replaces the net rain by what
 * reached the outlet. SimEnde closes the elements and recomputes the balance. The links and
 * reduced areas depend on flags, EinFl and PSIE, so Zuordnen must run again after these change.
 */
#include "model/catchment/AbflBildParamDezRWB.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbflussDummy.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Klima.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "model/rain/KlassenBild.h"

// The runtime class registered here carries the inheritance that IsKindOf tests in Kopiere.
// Reading from an archive creates the set through its default constructor, so that constructor has
// to leave complete elements behind.
IMPLEMENT_SERIAL(CAbflBildParamDezRWB, CAbflBildParamUndurch, 1)
IMPLEMENT_OBJEKT_STATICS(CAbflBildParamDezRWB)

namespace {

// Target and its name together, so that the elements' own name resolution finds the chain.
void Ziel(CAbfluss* von, CAbfluss* nach)
{
    // A null source is skipped, which lets Zuordnen pass the swale's soil store without testing it
    // first. A null target clears both pointer and name, so the two cannot disagree.
    if (!von)
        return;
    von->setZiel(nach);
    von->setNameZiel(nach ? nach->getName() : UxString());
}

// The same pairing for the overflow path, which is a second link independent of the main target.
void Ueberlauf(CAbfluss* von, CAbfluss* nach)
{
    if (!von)
        return;
    von->setZielQueb(nach);
    von->setNameZielQueb(nach ? nach->getName() : UxString());
}

// Takes the pointer by reference so that the member itself ends up null and a second call does
// nothing. An element that knows a model leaves the model's lists before it is deleted, otherwise
// a list could keep a dangling pointer.
template <class T>
void Entfernen(T*& p)
{
    if (p && p->GetTarveloObjekt())
        p->LoescheAusListe();
    delete p;
    p = nullptr;
}

} // namespace

// ---- Construction ----

CAbflBildParamDezRWB::CAbflBildParamDezRWB() : CAbflBildParamUndurch()
{
    // Without a model or a name the elements are created bare by InitElemente2. Serialize later
    // exchanges them for the ones it reads.
    CAbflBildParamDezRWB::Init1();
    InitElemente2();
}

// The base constructor handles the general parameter-set lists; the list of decentralised sets is
// joined here in addition.
CAbflBildParamDezRWB::CAbflBildParamDezRWB(CTarveloObjekt* model, UxString name) : CAbflBildParamUndurch(model, name)
{
    if (model && model->AbflBildParamDezentralListe)
        abp::Eintragen(model->AbflBildParamDezentralListe, this);
    CAbflBildParamDezRWB::Init1();
    InitElemente();
}

// Format 1 reads the line of an outside model, which yields only a name; other values read the
// set's own record. Init1 has to come before the reading because it resets flags and area, and
// InitElemente after it because the element names are built from the name just read.
CAbflBildParamDezRWB::CAbflBildParamDezRWB(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CAbflBildParamUndurch(model)
{
    if (model && model->AbflBildParamDezentralListe)
        abp::Eintragen(model->AbflBildParamDezentralListe, this);
    CAbflBildParamDezRWB::Init1();
    if (format == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
    InitElemente();
}

// Only a copy with flag 0 joins the list of decentralised sets; a working copy for a connected
// area stays out of it.
CAbflBildParamDezRWB::CAbflBildParamDezRWB(CTarveloObjekt* model, CAbflBildParamDezRWB* quelle, int flag)
    : CAbflBildParamUndurch(model, quelle, flag)
{
    if (model && flag == 0 && model->AbflBildParamDezentralListe)
        abp::Eintragen(model->AbflBildParamDezentralListe, this);
    // Held over Init1 so that the internal mark settled by the base constructor survives the
    // defaults.
    const int intern = bIntern;
    CAbflBildParamDezRWB::Init1();
    bIntern = intern;
    // The elements must exist before the assignment, since it copies element by element only where
    // both sides have one. Zuordnen follows last because the links must join this set's own
    // elements and use the copied flags and coefficients.
    InitElemente();
    operator=(quelle);
    Zuordnen();
}

CAbflBildParamDezRWB::~CAbflBildParamDezRWB()
{
    // The elements go first, while the model pointer is still at hand for taking them out of its
    // lists.
    Loeschen();
    if (pTarveloObjekt && pTarveloObjekt->AbflBildParamDezentralListe)
        pTarveloObjekt->AbflBildParamDezentralListe->remove(this);
}

void CAbflBildParamDezRWB::Loeschen()
{
    Entfernen(pZisterne);
    Entfernen(pMulde);
    Entfernen(pRigole);
    Entfernen(pLeitung);
    Entfernen(pZulauf);
    Entfernen(pAuslass);
    Entfernen(pGrundwasser);
}

// Applies f to the existing elements in flow order, regardless of the flags: a facility that is
// switched off is still initialised, closed and cleared with the others. The casts give the list
// one common element type.
template <class F>
void CAbflBildParamDezRWB::JedesElement(F f)
{
    for (CAbfluss* e : {static_cast<CAbfluss*>(pZulauf), static_cast<CAbfluss*>(pZisterne),
                        static_cast<CAbfluss*>(pMulde), static_cast<CAbfluss*>(pRigole),
                        static_cast<CAbfluss*>(pLeitung), static_cast<CAbfluss*>(pGrundwasser),
                        static_cast<CAbfluss*>(pAuslass)})
        if (e)
            f(e);
}

// Sets the default chain, swale followed by trench, without cistern or pipe. Each call overwrites
// the flags and the area, so it must precede reading or copying. The area is in hectares, as the
// conversion in Millimeter shows: 0.01 is 100 m².
void CAbflBildParamDezRWB::Init1()
{
    CAbflBildParamUndurch::Init1();
    sTypName = UxString(2819u);
    sKurzName = UxString(4016u);
    iTyp = TYP_ABP_DEZRWB;
    iImageID = 113;
    EinFl = 0.01;
    HasZT = 0;
    HasMU = 1;
    HasRL = 1;
    HasLT = 0;
}

// Creates only the elements still missing, so repeated calls are harmless to existing ones. Each
// is taken out of the model's lists straight after construction, because it belongs to this set
// alone and must not be handled as an element of the network.
void CAbflBildParamDezRWB::InitElemente()
{
    CTarveloObjekt* m = pTarveloObjekt;
    auto raus = [](CObjekt* o) { o->LoescheAusListe(); };
    if (!pZisterne) {
        pZisterne = new CBrauchwasserSpeicher(m, UxString("BW_") + sName);
        raus(pZisterne);
    }
    if (!pMulde) {
        pMulde = new CMulde(m, UxString("MULDE_") + sName);
        raus(pMulde);
    }
    if (!pRigole) {
        pRigole = new CRigole(m, UxString("RIGOLE_") + sName);
        raus(pRigole);
    }
    if (!pLeitung) {
        pLeitung = new CRohrleitung(m, UxString("LEITUNG_") + sName);
        raus(pLeitung);
    }
    if (!pZulauf) {
        pZulauf = new CAbflussDummy(m, UxString("GWDummy"));
        raus(pZulauf);
    }
    if (!pGrundwasser) {
        pGrundwasser = new CAbflussDummy(m, UxString("GWDummy"));
        raus(pGrundwasser);
    }
    if (!pAuslass) {
        pAuslass = new CAbflussDummy(m, UxString("AuslassDummy"));
        raus(pAuslass);
    }
}

// Counterpart of InitElemente for a set without a model: no names are given and no list removal is
// needed.
void CAbflBildParamDezRWB::InitElemente2()
{
    if (!pZisterne)
        pZisterne = new CBrauchwasserSpeicher();
    if (!pMulde)
        pMulde = new CMulde();
    if (!pRigole)
        pRigole = new CRigole();
    if (!pLeitung)
        pLeitung = new CRohrleitung();
    if (!pZulauf)
        pZulauf = new CAbflussDummy();
    if (!pGrundwasser)
        pGrundwasser = new CAbflussDummy();
    if (!pAuslass)
        pAuslass = new CAbflussDummy();
}

// Copies contents, never pointers: each set keeps its own seven elements, and Kopiere transfers
// the data between matching pairs. Links are not settled here; the copying constructor calls
// Zuordnen afterwards for that.
CAbflBildParamDezRWB& CAbflBildParamDezRWB::operator=(CAbflBildParamDezRWB* q)
{
    // Null or the set itself leaves everything unchanged.
    if (!q || q == this)
        return *this;
    CAbflBildParamUndurch::operator=(static_cast<CAbflBildParamUndurch*>(q));
    HasZT = q->HasZT;
    HasMU = q->HasMU;
    HasRL = q->HasRL;
    HasLT = q->HasLT;
    EinFl = q->EinFl;
    if (pZisterne && q->pZisterne)
        pZisterne->Kopiere(q->pZisterne);
    if (pMulde && q->pMulde)
        pMulde->Kopiere(q->pMulde);
    if (pRigole && q->pRigole)
        pRigole->Kopiere(q->pRigole);
    if (pLeitung && q->pLeitung)
        pLeitung->Kopiere(q->pLeitung);
    if (pZulauf && q->pZulauf)
        pZulauf->Kopiere(q->pZulauf);
    if (pGrundwasser && q->pGrundwasser)
        pGrundwasser->Kopiere(q->pGrundwasser);
    if (pAuslass && q->pAuslass)
        pAuslass->Kopiere(q->pAuslass);
    return *this;
}

// A source of another class still hands over what the impervious base accepts; flags, area and
// elements then stay as they are.
CObjekt& CAbflBildParamDezRWB::operator=(CObjekt* quelle)
{
    if (auto* d = dynamic_cast<CAbflBildParamDezRWB*>(quelle))
        return operator=(d);
    return CAbflBildParamUndurch::operator=(quelle);
}

// Stricter than the assignment above: a source that is null or not of this object's runtime class
// is ignored entirely.
void CAbflBildParamDezRWB::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CAbflBildParamDezRWB*>(quelle));
}

// ---- Set-up ----

void CAbflBildParamDezRWB::Zuordnen()
{
    CAbflBildParamUndurch::Zuordnen();
    // All seven elements are required even if their flags are off, because the code below builds
    // characteristic curves and sets areas without looking at the flags.
    if (!pZisterne || !pMulde || !pRigole || !pLeitung || !pZulauf || !pGrundwasser || !pAuslass) {
        UxString text("Beim Zuordnen der Objekt f\xfcr die dez. RWB ist ein Fehler aufgetreten!");
        throw CFehler(0, 8, text);
    }
    // May be null; the helpers skip it in the loop, and the later blocks test it.
    CBodenSpeicher* boden = pMulde->GetBodenSpeicher();
    // Every link is set anew: a flag switched off leaves no old link behind.
    for (CAbfluss* e : {static_cast<CAbfluss*>(pZulauf), static_cast<CAbfluss*>(pZisterne),
                        static_cast<CAbfluss*>(pMulde), static_cast<CAbfluss*>(pRigole),
                        static_cast<CAbfluss*>(pLeitung), static_cast<CAbfluss*>(boden)}) {
        Ziel(e, nullptr);
        Ueberlauf(e, nullptr);
    }
    pRigole->setZielDrossel(nullptr);
    pRigole->setNameZielDrossel(UxString());

    // The cistern takes the inflow directly. Its own outlets are set by the first later block that
    // is switched on.
    if (HasZT) {
        Ziel(pZulauf, pZisterne);
        pZisterne->AddVorgaenger(pZulauf);
    }
    if (HasMU) {
        // The swale is fed by the nearest element upstream that is in use: the cistern if there is
        // one, else the inflow.
        CAbfluss* vor = HasZT ? static_cast<CAbfluss*>(pZisterne) : static_cast<CAbfluss*>(pZulauf);
        Ziel(vor, pMulde);
        if (HasZT)
            Ueberlauf(pZisterne, pMulde);
        // Provisional ends for a swale standing alone: seepage to the groundwater, overflow to the
        // outlet. The trench and pipe blocks below overwrite them where they apply, so the order
        // of the three blocks matters.
        Ziel(pMulde, pGrundwasser);
        Ueberlauf(pMulde, pAuslass);
        if (boden) {
            Ziel(boden, pGrundwasser);
            Ueberlauf(boden, pGrundwasser);
        }
        // The name is passed on in every case, but the pointer changes only when the model's list
        // holds an evaporation of that name. A swale left without one gets the first of the list
        // in CheckData.
        pMulde->setNameVerdunstung(sNameVerdunstung);
        if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe)
            if (auto* v = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->find(sNameVerdunstung)))
                pMulde->setVerdunstung(v);
    }
    if (HasRL) {
        // The trench takes both outlets of its predecessor. With swale and trench on, the swale
        // and its soil store now drain into the trench in place of the groundwater and outlet set
        // above.
        if (HasMU) {
            Ziel(pMulde, pRigole);
            Ueberlauf(pMulde, pRigole);
            if (boden) {
                Ziel(boden, pRigole);
                Ueberlauf(boden, pRigole);
            }
        } else if (HasZT) {
            Ziel(pZisterne, pRigole);
            Ueberlauf(pZisterne, pRigole);
        } else {
            Ziel(pZulauf, pRigole);
        }
        // The trench splits its water three ways: the main target is the groundwater, while
        // overflow and throttle go to the outlet.
        Ziel(pRigole, pGrundwasser);
        Ueberlauf(pRigole, pAuslass);
        pRigole->setZielDrossel(pAuslass);
        pRigole->setNameZielDrossel(pAuslass->getName());
    }
    if (HasLT) {
        // The pipe collects what would otherwise run to the outlet. Behind a trench that is the
        // overflow and the throttle, and the seepage keeps its way to the groundwater. Behind a
        // swale or cistern both outlets move to the pipe, but the swale's soil store still feeds
        // the groundwater.
        if (HasRL) {
            Ueberlauf(pRigole, pLeitung);
            pRigole->setZielDrossel(pLeitung);
            pRigole->setNameZielDrossel(pLeitung->getName());
        } else if (HasMU) {
            Ziel(pMulde, pLeitung);
            Ueberlauf(pMulde, pLeitung);
        } else if (HasZT) {
            Ziel(pZisterne, pLeitung);
            Ueberlauf(pZisterne, pLeitung);
        } else {
            Ziel(pZulauf, pLeitung);
        }
        Ziel(pLeitung, pAuslass);
    }
    pZisterne->KennlinienAufbauen();
    pMulde->KennlinienAufbauen();
    pRigole->KennlinienAufbauen();
    // The facilities get the unit area and its share effective for runoff: with EinFl 0.01 and
    // PSIE 0.8 the reduced area is 0.008. These are stored values, so a later change of EinFl or
    // PSIE reaches them only through another Zuordnen.
    pMulde->setFlaeche(EinFl);
    pMulde->setFlaecheRed(EinFl * PSIE);
    pRigole->setFlaeche(EinFl);
    pRigole->setFlaecheRedRekursiv(EinFl * PSIE);
    // Groundwater and outlet end the chain; a target here would carry their water out of the
    // balance.
    Ziel(pGrundwasser, nullptr);
    Ziel(pAuslass, nullptr);
}

void CAbflBildParamDezRWB::Init2()
{
    CAbflBildParamUndurch::Init2();
    // The elements are taken out of the model's lists again after their Init2, which keeps the
    // rule that they stand in none of them.
    JedesElement([](CAbfluss* e) {
        e->Init2();
        e->LoescheAusListe();
    });
}

void CAbflBildParamDezRWB::Init3()
{
    CAbflBildParamUndurch::Init3();
    JedesElement([](CAbfluss* e) { e->Init3(); });
}

void CAbflBildParamDezRWB::Neu()
{
    CAbflBildParamUndurch::Neu();
    struct Teil {
        CAbfluss* e;
        const char* vor;
    };
    // Only the four facilities are renewed and renamed after the set. The three dummies carry
    // fixed names that do not depend on it.
    for (const Teil& t : {Teil{pZisterne, "BW_"}, Teil{pMulde, "MULDE_"}, Teil{pRigole, "RIGOLE_"},
                          Teil{pLeitung, "LEITUNG_"}}) {
        if (!t.e)
            continue;
        t.e->Neu();
        UxString n = UxString(t.vor) + sName;
        t.e->Umbenennen(n);
        t.e->setName(n);
    }
}

// The element names are derived afresh from the set's current name before the curves are assigned,
// so that a set renamed in the meantime does not work with an old name.
void CAbflBildParamDezRWB::KennlinienZuordnen()
{
    if (pMulde) {
        UxString n = UxString("MULDE_") + sName;
        pMulde->setName(n);
        pMulde->KennlinienZuordnen();
    }
    if (pRigole) {
        UxString n = UxString("RIGOLE_") + sName;
        pRigole->setName(n);
        pRigole->KennlinienZuordnen();
    }
}

void CAbflBildParamDezRWB::EintragenKennlinie()
{
    if (pRigole)
        pRigole->EintragenKennlinie();
    if (pMulde)
        pMulde->EintragenKennlinie();
}

void CAbflBildParamDezRWB::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbflBildParamUndurch::EinfuegeInListe(model);
    if (model && model->AbflBildParamDezentralListe)
        abp::Eintragen(model->AbflBildParamDezentralListe, this);
    // The elements know the model but stand in none of its lists.
    JedesElement([model](CAbfluss* e) { e->SetTarveloObjekt(model); });
}

void CAbflBildParamDezRWB::LoescheAusListe()
{
    CAbflBildParamUndurch::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->AbflBildParamDezentralListe)
        pTarveloObjekt->AbflBildParamDezentralListe->remove(this);
}

// Throws for an area that is zero, negative or not a number, since the step and the sums divide by
// it. Of the four facilities only those switched on are checked, so unused ones may hold
// incomplete data.
int CAbflBildParamDezRWB::CheckData(int a)
{
    CAbflBildParamUndurch::CheckData(a);
    // The step and the results divide by the unit area.
    if (!(EinFl > 0.0))
        throw CFehler(static_cast<UINT>(a), FEHLER_MODELL, 5993u, sName);
    if (pZulauf)
        pZulauf->CheckData(a);
    if (HasZT && pZisterne)
        pZisterne->CheckData(a);
    if (HasMU && pMulde) {
        // A swale without an evaporation takes the first one of the model; one already linked is
        // left alone.
        if (!pMulde->getVerdunstung() && pTarveloObjekt && pTarveloObjekt->VerdunstungListe &&
            pTarveloObjekt->VerdunstungListe->GetCount() > 0)
            pMulde->setVerdunstung(dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->GetHead()));
        pMulde->CheckData(a);
    }
    if (HasRL && pRigole)
        pRigole->CheckData(a);
    if (HasLT && pLeitung)
        pLeitung->CheckData(a);
    return 1;
}

// ---- Run ----

double CAbflBildParamDezRWB::Millimeter(double m3) const
{
    // One millimetre over one hectare is 10 m³, hence the factor 0.1. For example 0.3 m³ over 0.01
    // ha gives 0.3 / 0.01 * 0.1 = 3 mm. An area that is not positive yields 0 instead of a
    // division by zero.
    return EinFl > 0.0 ? m3 / EinFl * 0.1 : 0.0;
}

void CAbflBildParamDezRWB::InitSimulation()
{
    CAbflBildParamUndurch::InitSimulation();
    fSumNettoUndurch = 0.0;
    if (pZulauf)
        pZulauf->InitSimulation();
    if (pZisterne)
        pZisterne->InitSimulation();
    // A working copy's internal name names the connected area it belongs to.
    if (!sNameIntern.IsEmpty() && pTarveloObjekt && pTarveloObjekt->FlaecheListe) {
        // The internal name is the set's name, one separating character and the area's name, so
        // the area starts at length + 1. With a set name of 4 characters and an internal name of
        // 8, l is 5 and the last 3 characters name the area. An internal name with nothing behind
        // the separator is skipped.
        const int l = sName.GetLength() + 1;
        if (sNameIntern.GetLength() > l) {
            UxString flaeche = sNameIntern.Mid(l);
            if (auto* f = dynamic_cast<CMRFlaeche*>(pTarveloObjekt->FlaecheListe->find(flaeche)))
                if (CGebiet* g = f->getGebiet())
                    if (pMulde && pTarveloObjekt->VerdunstungListe)
                        if (auto* v = dynamic_cast<CVerdunstung*>(
                                pTarveloObjekt->VerdunstungListe->find(g->getNameVerdunstung(0))))
                            pMulde->setVerdunstung(v);
        }
    }
    // These follow after the lookup so that the swale starts its run with the evaporation of the
    // area's catchment already linked.
    for (CAbfluss* e : {static_cast<CAbfluss*>(pMulde), static_cast<CAbfluss*>(pRigole),
                        static_cast<CAbfluss*>(pLeitung), static_cast<CAbfluss*>(pGrundwasser),
                        static_cast<CAbfluss*>(pAuslass)})
        if (e)
            e->InitSimulation();
}

void CAbflBildParamDezRWB::AbflWirksNieder(double N, double E, double f)
{
    CAbflBildParamUndurch::AbflWirksNieder(N, E, f);
    // Summed before fRegenNetto is overwritten below: this is the surface's net rain that enters
    // the chain, not what leaves it.
    fSumNettoUndurch += fRegenNetto;
    // Without a usable area or either end of the chain nothing can be routed, and the step reports
    // no runoff.
    if (!(EinFl > 0.0) || !pZulauf || !pAuslass || !pGrundwasser) {
        fRegenNetto = 0.0;
        return;
    }
    // Step length in seconds; without a model the 5 minute default gives 300.
    const double dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittSek : Zeitschritt() * 60;
    // Turns the depth of the step into a flow in m³/s. With 0.01 ha, 3 mm and 300 s this is 0.01 *
    // 3 * 10 / 300 = 0.001 m³/s.
    pZulauf->setQzu(EinFl * fRegenNetto * 10.0 / dt);
    pZulauf->Abfluss();
    // The elements run from upstream to downstream, following the links of Zuordnen, so that each
    // finds the inflow of the same step. The flags tested here must therefore be the ones Zuordnen
    // saw.
    if (HasZT && pZisterne)
        pZisterne->Abfluss();
    if (HasMU && pMulde)
        pMulde->Abfluss();
    if (HasRL && pRigole)
        pRigole->Abfluss();
    if (HasLT && pLeitung)
        pLeitung->Abfluss();
    pGrundwasser->Abfluss();
    pAuslass->Abfluss();
    // The inverse of the inflow conversion: an outlet flow of 0.001 m³/s over 300 s is 0.3 m³, or
    // 3 mm. From here on fRegenNetto means the chain's outflow.
    fRegenNetto = Millimeter(pAuslass->getQabAktuell() * dt);
}

double CAbflBildParamDezRWB::getRegenNetto()
{
    return fRegenNetto;
}

// Reads the groundwater's current flow, so the value belongs to the step that AbflWirksNieder
// calculated last.
double CAbflBildParamDezRWB::getVSicker()
{
    if (!pGrundwasser)
        return 0.0;
    const double dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittSek : Zeitschritt() * 60;
    return Millimeter(pGrundwasser->getQabAktuell() * dt);
}

// Reports the outlet's total, not the member fSumRegenNetto, which holds the surface's own sum
// until SimEnde replaces it.
double CAbflBildParamDezRWB::getSumRegenNetto()
{
    return pAuslass ? Millimeter(pAuslass->getSumAblauf()) : 0.0;
}

double CAbflBildParamDezRWB::getSumSicker()
{
    return pGrundwasser ? Millimeter(pGrundwasser->getSumAblauf()) : 0.0;
}

double CAbflBildParamDezRWB::getSumVerdunstung()
{
    return pMulde ? pMulde->getSumVerdunstung() : 0.0;
}

double CAbflBildParamDezRWB::getAnfangsVolumen()
{
    return (pMulde ? pMulde->getAnfangsVolumen() : 0.0) + (pRigole ? pRigole->getAnfangsVolumen() : 0.0);
}

double CAbflBildParamDezRWB::getEndVolumen()
{
    return (pMulde ? pMulde->getEndVolumen() : 0.0) + (pRigole ? pRigole->getEndVolumen() : 0.0);
}

// The volume that entered the chain but reached neither outlet nor groundwater: change in storage
// plus evaporation, and for the cistern also the water withdrawn. A swale going from 0.2 to 0.5 m³
// with 0.1 m³ evaporated contributes 0.4 m³, which Fehler turns into 4 mm over 0.01 ha. Facilities
// that are switched off do not count.
double CAbflBildParamDezRWB::Rueckhalt() const
{
    double v = 0.0;
    if (HasZT && pZisterne)
        v += pZisterne->getEndVolumen() - pZisterne->getAnfangsVolumen() + pZisterne->getSumVerdunstung() +
             pZisterne->getSumEntnahme();
    if (HasMU && pMulde)
        v += pMulde->getEndVolumen() - pMulde->getAnfangsVolumen() + pMulde->getSumVerdunstung();
    if (HasRL && pRigole)
        v += pRigole->getEndVolumen() - pRigole->getAnfangsVolumen() + pRigole->getSumVerdunstung();
    if (HasLT && pLeitung)
        v += pLeitung->getEndVolumen();
    return v;
}

void CAbflBildParamDezRWB::SimEnde()
{
    // The surface's own net rain is what entered the chain; the set reports what left it.
    const double netto = fSumRegenNetto;
    CAbflBildParamUndurch::SimEnde();
    fSumNettoUndurch = netto;
    // The elements are closed before their sums are read. Fehler comes last because it needs those
    // sums and the surface losses left by the base.
    JedesElement([](CAbfluss* e) { e->SimEnde(); });
    fSumRegenNetto = getSumRegenNetto();
    Fehler();
}

void CAbflBildParamDezRWB::Fehler()
{
    // Everything in mm over the unit area: what fell, less what left the chain, what
    // reached the groundwater, the surface's losses and what the facilities kept, used or
    // evaporated.
    const double verluste = fSumVBen + fSumVMuld + fSumVDauer + fEndVolumen;
    // With 100 mm of rain, 60 mm at the outlet, 25 mm seeped, 10 mm of surface losses and 4 mm
    // retained, 1 mm remains unexplained.
    fFehlerAbs = fSumRegenBrutto - getSumRegenNetto() - getSumSicker() - verluste - Millimeter(Rueckhalt());
    // A run without rain gets 0 instead of a division by zero.
    fFehlerProz = fSumRegenBrutto > 0.0 ? fFehlerAbs / fSumRegenBrutto : 0.0;
}

void CAbflBildParamDezRWB::LoescheErgebnisse()
{
    CAbflBildParamUndurch::LoescheErgebnisse();
    JedesElement([](CAbfluss* e) { e->LoescheErgebnisse(); });
}

void CAbflBildParamDezRWB::InitFrachtVirtuell(int n)
{
    CAbflBildParamUndurch::InitFrachtVirtuell(n);
    JedesElement([n](CAbfluss* e) { e->InitFrachtVirtuell(n); });
}

// ---- Records ----

void CAbflBildParamDezRWB::SchreibeObjekt(UxCSVOutput& out, int)
{
    try {
        // LeseObjekt takes the fields from the name onwards in this same order, so both methods
        // have to change together.
        out << sTypName << sName;
        // Behind the original record, so that a set read back keeps its chain and surface.
        out << EinFl << HasZT << HasMU << HasRL << HasLT << PSINULL << PSIE << VMULD << VBEN;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Gives the existing elements the names InitElemente would choose and skips missing ones. The
// readers need it because they can change sName after the elements were created.
void CAbflBildParamDezRWB::ElementeBenennen()
{
    struct Teil {
        CAbfluss* e;
        UxString name;
    };
    for (const Teil& t : {Teil{pZisterne, UxString("BW_") + sName}, Teil{pMulde, UxString("MULDE_") + sName},
                          Teil{pRigole, UxString("RIGOLE_") + sName}, Teil{pLeitung, UxString("LEITUNG_") + sName},
                          Teil{pZulauf, UxString("GWDummy")}, Teil{pGrundwasser, UxString("GWDummy")},
                          Teil{pAuslass, UxString("AuslassDummy")}}) {
        UxString n = t.name;
        if (t.e)
            t.e->setName(n);
    }
}

void CAbflBildParamDezRWB::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        // Without a name the rest of the record is not read, and the elements keep their names.
        LeseFehler(in);
        return;
    }
    // A set made empty by the readers takes its elements' names from its own.
    ElementeBenennen();
    UxString feld;
    // A record that ends after the name is valid: area, flags and coefficients keep their present
    // values.
    if (!knoten::NaechstesFeld(in, feld))
        return;
    // The fields are read into local copies first, so a damaged record changes nothing but the
    // name.
    double fl = EinFl, werte[4] = {PSINULL, PSIE, VMULD, VBEN};
    int flags[4] = {HasZT, HasMU, HasRL, HasLT};
    // Once a field is missing or not a number, gut stays false and the short-circuit keeps further
    // fields from being read.
    bool gut = knoten::AlsZahl(feld, fl);
    for (int& f : flags)
        gut = gut && knoten::NaechstesFeld(in, feld) && knoten::AlsGanzzahl(feld, f);
    for (double& w : werte)
        gut = gut && knoten::NaechstesFeld(in, feld) && knoten::AlsZahl(feld, w);
    if (!gut) {
        LeseFehler(in);
        return;
    }
    EinFl = fl;
    HasZT = flags[0];
    HasMU = flags[1];
    HasRL = flags[2];
    HasLT = flags[3];
    // Passed through setParameter and not assigned one by one, so that the base can handle the
    // four coefficients together.
    setParameter(werte[0], werte[1], werte[2], werte[3]);
}

// Takes only the name from the line; area, flags and coefficients stay as Init1 or an earlier
// reading left them.
void CAbflBildParamDezRWB::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    ElementeBenennen();
}

void CAbflBildParamDezRWB::Serialize(CArchive& ar)
{
    CAbflBildParamUndurch::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        // The same version test guards writing and reading, which keeps the archive in step. Where
        // it fails on reading, EinFl keeps its present value.
        if (CheckVersionsNummer(v, 3.526))
            ar << EinFl;
        // The archive order puts the outlet before the groundwater, unlike JedesElement. It is
        // part of the file format and must match the reading below exactly.
        ar << static_cast<CObject*>(pZulauf) << static_cast<CObject*>(pZisterne) << static_cast<CObject*>(pMulde)
           << static_cast<CObject*>(pRigole) << static_cast<CObject*>(pLeitung) << static_cast<CObject*>(pAuslass)
           << static_cast<CObject*>(pGrundwasser);
        ar << HasZT << HasMU << HasRL << HasLT;
        return;
    }
    if (CheckVersionsNummer(v, 3.526))
        ar >> EinFl;
    // Each part is the area's own: read in the order written, each put in place at once.
    auto nimm = [&ar](auto*& feld) {
        using T = std::remove_reference_t<decltype(*feld)>;
        // The old element is deleted only once a new one has been read, so a null entry in the
        // archive leaves the present element in place. The set owns what it takes over and deletes
        // it in Loeschen.
        if (T* t = ReadOwned<T>(ar)) {
            delete feld;
            feld = t;
        }
    };
    nimm(pZulauf);
    nimm(pZisterne);
    nimm(pMulde);
    nimm(pRigole);
    nimm(pLeitung);
    nimm(pAuslass);
    nimm(pGrundwasser);
    ar >> HasZT >> HasMU >> HasRL >> HasLT;
}

void CAbflBildParamDezRWB::SchreibeTest(UxCSVOutput& out)
{
    SchreibeTest1(out);
    out.nextline();
}

void CAbflBildParamDezRWB::SchreibeTest1(UxCSVOutput& out)
{
    // Starts from the general object's output and not from the impervious base, then adds swale,
    // trench and pipe. A missing element is reported by a text in its place.
    CObjekt::SchreibeTest1(out);
    out.nextline();
    struct Teil {
        CAbfluss* e;
        const char* fehlt;
    };
    for (const Teil& t : {Teil{pMulde, "keine Mulde zugeordnet"}, Teil{pRigole, "keine Rigole zugeordnet"},
                          Teil{pLeitung, "keine Verbindung zugeordnet"}}) {
        if (t.e) {
            out << t.e->getName();
            t.e->SchreibeTest1(out);
        } else {
            out << UxString(t.fehlt);
        }
        out.nextline();
    }
}

// The order of the fields fixes the positions used by SchreibeDBFelder and LeseDBFelder: area,
// four flags, the sub-table mark, then the base fields. A field added here moves the offsets in
// both.
void CAbflBildParamDezRWB::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("EinFl", DBFELD_DOUBLE, 10, 3);
    for (const char* f : {"HasZT", "HasMU", "HasRL", "HasLT"})
        liste->AddFeld(f, DBFELD_BOOL, 1);
    liste->AddFeld("Untertabelle_ABP", DBFELD_INT, 10);
    CAbflBildParamBasis::ErzeugeDBFelder(liste);
}

int CAbflBildParamDezRWB::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    const int k = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        // Positions count on from k, the last one used by the object's fields. With k = 10 the
        // area is 11, the flags are 12 to 15 and the mark is 16, and the base continues from
        // there.
        liste->SetValue(UxString("EinFl"), EinFl, k + 1);
        const int flags[4] = {HasZT, HasMU, HasRL, HasLT};
        const char* namen[4] = {"HasZT", "HasMU", "HasRL", "HasLT"};
        for (int i = 0; i < 4; ++i)
            liste->SetValue(UxString(namen[i]), flags[i] != 0, k + 2 + i);
        liste->SetValue(UxString("Untertabelle_ABP"), 2806, k + 6);
    }
    return CAbflBildParamBasis::SchreibeDBFelder(liste, k + 6);
}

int CAbflBildParamDezRWB::LeseDBFelder(CDBFeldListe* liste, int n)
{
    const int k = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        liste->GetValue(UxString("EinFl"), EinFl, k + 1);
        int* flags[4] = {&HasZT, &HasMU, &HasRL, &HasLT};
        const char* namen[4] = {"HasZT", "HasMU", "HasRL", "HasLT"};
        for (int i = 0; i < 4; ++i)
            liste->GetValueb(UxString(namen[i]), *flags[i], k + 2 + i);
    }
    // The sub-table mark is not read, but its position still counts, hence k + 6 as in writing.
    return CAbflBildParamBasis::LeseDBFelder(liste, k + 6);
}

void CAbflBildParamDezRWB::InitTabellen()
{
    // The table description is shared by all sets of the class and built once; later calls return
    // at once.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2819, 1015, 8023, 25, 1);
    pListenInfo->InitTabellenFelder(0, 8, 7000, 0, 1);
    // The eight columns correspond by index to the cases in GetTabellenText, so a change of order
    // has to be made in both.
    const CFeldInfo spalten[8] = {{150, 0, 1780, 1094, 1}, {80, 1, 1641, 1774, 1}, {80, 1, 1640, 1774, 1},
                                  {80, 1, 1738, 1876, 1},  {80, 1, 1712, 1876, 1}, {120, 0, 1879, 1094, 0},
                                  {120, 0, 1788, 1094, 0}, {120, 0, 1791, 1094, 0}};
    for (int c = 0; c < 8; ++c) {
        CFeldInfo f = spalten[c];
        pListenInfo->SetTabellenFelder(0, c, f);
    }
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbflBildParamDezRWB");
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2819, 25);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

UxString CAbflBildParamDezRWB::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle != 0)
        return UxString(1161u);
    switch (spalte) {
    case 0: return sName;
    case 1: return knoten::Zahl("%7.2lf", VBEN);
    case 2: return knoten::Zahl("%7.2lf", VMULD);
    case 3: return knoten::Zahl("%7.2lf", PSINULL);
    case 4: return knoten::Zahl("%7.2lf", PSIE);
    // The last three columns exist in the table but are left empty for this kind of set; indices
    // beyond them get the same text as an unknown table.
    case 5:
    case 6:
    case 7: return UxString();
    default: return UxString(1161u);
    }
}

// The macro supplies the whole function body, which is why neither braces nor a semicolon follow.
// The picture number is the only difference between the single and the group version.
CDib* CAbflBildParamDezRWB::GetBitmapEinzel() KLASSEN_BILD(9167)

CDib* CAbflBildParamDezRWB::GetBitmapGruppe() KLASSEN_BILD(9166)

/*
 * Builds and configures a drained area, links it to its model by name, and sums its run totals
 * over a connected and a disconnected share. Records carry names such as ABP, GEBIET and NAMABKOP;
 * Zuordnen turns them into pointers, so it has to run again after a name changes. The linked
 * parameter set decides the area's kind, icon and URBAN flag, and URBAN in turn decides whether a
 * soil takes part. The totals first split FLAECHE through Anteile, then scale each set's depths or
 * unit volumes to m³. The area owns its event balance and the adapter behind it, while sets, soil,
 * catchment and targets are only referenced.
 */
#include "model/retention/MRFlaeche.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/Boden.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/catchment/Landnutzung.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/results/AbflussBilanz.h"

IMPLEMENT_SERIAL(CMRFlaeche, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CMRFlaeche)

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// A null object and an object of another type both come out as null, so results of a list search
// can be passed in unchecked.
CAbflBildParamBasis* AlsABP(CObjekt* o)
{
    return dynamic_cast<CAbflBildParamBasis*>(o);
}

// A missing list gives null too, which lets callers try one list after another.
CAbflBildParamBasis* Erstes(CObjektListe* liste)
{
    return liste ? AlsABP(liste->GetHead()) : nullptr;
}

} // namespace

// The area's event balance is told about the area through this adapter, so that the area
// itself stays a plain flow element.
class CMRFlaecheEigner : public CBilanzEigner {
public:
    // Keeps a plain back pointer. The area owns this adapter, so the pointer stays valid for the
    // adapter's whole life.
    explicit CMRFlaecheEigner(CMRFlaeche* f) : pFlaeche(f) {}
    UxString getBilanzName() override { return pFlaeche->getName(); }
    UxString getBilanzTypName() override { return pFlaeche->getTypName(); }
    double getBilanzQzu() override { return pFlaeche->getQzu(); }
    double getBilanzQab() override { return pFlaeche->getQab(); }
    int getBilanzSortKrit() override { return pFlaeche->iKriterium; }

private:
    CMRFlaeche* pFlaeche;
};

// ---- Construction ----

CBilanzEigner* CMRFlaeche::Eigner()
{
    // Made on first use and then kept, so repeated calls of InitFelder hand the balance the same
    // adapter.
    if (!pEigner)
        pEigner = std::make_unique<CMRFlaecheEigner>(this);
    return pEigner.get();
}

// Gives the links and numbers that Init1 leaves alone a defined start. Each constructor that
// doesn't delegate calls it before Init1.
void CMRFlaeche::Konstruiere()
{
    pAbflBildParam = nullptr;
    pABPAbkoppel = nullptr;
    pStoffRW = nullptr;
    pZielQsicker = nullptr;
    pGebiet = nullptr;
    pBoden = nullptr;
    pTraceDatei.reset();
    fRechts = fHoch = 0.0;
    fFlaecheM2 = 0.0;
    fRegenSchritt = 0.0;
    iZuzerParam1 = iZuzerParam6 = 0;
    fZuzerParam2 = fZuzerParam3 = fZuzerParam4 = fZuzerParam5 = 0.0;
    bZuzerUebergabe = 0;
    // -1 means that no pollutant index is resolved; Zuordnen returns to it before each lookup.
    iStoffIndex1 = iStoffIndex2 = -1;
    fRateReifen = fRateStrasse = fRateVerkehr = 0.0;
    fRateQuelle.fill(0.0);
}

CMRFlaeche::CMRFlaeche() : CAbfluss()
{
    Konstruiere();
    Init1();
}

CMRFlaeche::CMRFlaeche(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Konstruiere();
    if (model && model->FlaecheListe)
        model->FlaecheListe->AddTail(this);
    Init1();
    InitFelder();
}

CMRFlaeche::CMRFlaeche(CTarveloObjekt* model, UxString name, unsigned int art) : CMRFlaeche(model, name)
{
    // Has to follow the delegated constructor, because Init1 sets the kind to impervious. The
    // value lasts until a parameter set is linked, whose type then replaces it.
    iArt = static_cast<int>(art);
}

CMRFlaeche::CMRFlaeche(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CAbfluss(model)
{
    Konstruiere();
    if (model && model->FlaecheListe)
        model->FlaecheListe->AddTail(this);
    Init1();
    InitFelder();
    try {
        // Reading comes after Init1 and InitFelder, so a field that the record doesn't set keeps
        // its default.
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CMRFlaeche::CMRFlaeche(CTarveloObjekt* model, CMRFlaeche* quelle) : CAbfluss(model, quelle)
{
    Konstruiere();
    if (model && model->FlaecheListe)
        model->FlaecheListe->AddTail(this);
    Init1();
    InitFelder();
    // InitFelder must have run by now: the assignment copies the event balance only if both areas
    // already have one. A null source leaves the defaults in place.
    operator=(quelle);
}

CMRFlaeche::~CMRFlaeche()
{
    // The area list holds plain pointers to its areas, so the area takes itself out before it
    // goes.
    if (pTarveloObjekt && pTarveloObjekt->FlaecheListe)
        pTarveloObjekt->FlaecheListe->remove(this);
    // Deleted in the body, while the adapter given to the balance still exists; pEigner is a
    // member and is destroyed only after the body ends.
    delete pAbflussBilanz;
    pAbflussBilanz = nullptr;
}

// ---- Life cycle ----

void CMRFlaeche::Init1()
{
    // The base goes first, so that the type, image and names set below are the ones that stand.
    // Object links are not reset here.
    CAbfluss::Init1();
    iTyp = TYP_FLAECHE;
    iImageID = 122;
    sTypName = Text(2849);
    sKurzName = Text(4046);
    Nnetto = Nbrutto = Vben = Vmuld = VDauer = Vsicker = Vverdunst = 0.0;
    QabInter = QabDInter = 0.0;
    fVerschlFaktor = 1.0;
    Gefaelle = 7.0;
    // In hectares: 0.01 ha is 100 m², and the Tovra default below of 0.1 ha is 1000 m².
    FLAECHE = 0.01;
    TYPANZEIGE = 0;
    if (CTarveloObjekt::IsTovra()) {
        FLAECHE = 0.1;
        TYPANZEIGE = 1;
    }
    ABP.Empty();
    Stoffpara.Empty();
    strNameZielQsicker.Empty();
    GEBIET.Empty();
    Boden.Empty();
    NAMABKOP.Empty();
    GRADABKOP = 0.0;
    HASABKOP = 0;
    fFlaecheAbkoppel = fFlaecheAnschluss = 0.0;
    fAnzahlEinheiten = 0.0;
    URBAN = 0;
    Reifenmaterial = Strassenmaterial = Verkehrsbelastung = 0.0;
    Infiltra = VMPabf = 0.0;
    BTraffic = 0;
    Traffic = 1000.0;
    iTrace = 0;
    strTraceDatei.Empty();
    AnfVol = RestVol = 0.0;
    // The yearly balance shares are percentages that add up to 100 (30 + 70 + 0). Zuordnen
    // replaces them with those of the parameter set found in the list.
    ProzQab = 30.0;
    ProzVerd = 70.0;
    ProzVers = 0.0;
    iArt = TYP_ABP_UNDURCH;
}

void CMRFlaeche::Init2()
{
    CAbfluss::Init2();
    InitFelder();
}

// Fills in names only where they are empty; the pointers follow in Zuordnen. The default parameter
// set is the last impervious one, the default pollutant set the first in its list.
void CMRFlaeche::Init3()
{
    CAbfluss::Init3();
    if (!pTarveloObjekt)
        return;
    if (ABP.IsEmpty() && pTarveloObjekt->AbflBildParamUndurchListe)
        if (CObjekt* p = pTarveloObjekt->AbflBildParamUndurchListe->GetTail())
            ABP = p->getName();
    if (Stoffpara.IsEmpty() && pTarveloObjekt->StoffRWListe)
        if (CObjekt* s = pTarveloObjekt->StoffRWListe->GetHead())
            Stoffpara = s->getName();
}

// Can be called repeatedly: the constructors that take a model and Init2 both do so. The first
// call creates the balance, later ones keep it, attach it again and refresh its statistics.
void CMRFlaeche::InitFelder()
{
    CAbfluss::InitFelder();
    // Without a model the balance is sized for 30 events.
    int n = pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 30;
    if (!pAbflussBilanz) {
        pAbflussBilanz = new CAbflussBilanz(pTarveloObjekt, Eigner(), n);
    } else {
        pAbflussBilanz->setAbfluss(Eigner());
        pAbflussBilanz->EinfuegeInListe(pTarveloObjekt);
        pAbflussBilanz->Statistik();
    }
    int stoffe = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0;
    // Sets all concentrations back to 0 and fits their number to the model's pollutants. A
    // negative count is caught first, since -1 cast to size_t would ask for a gigantic vector.
    pKonzRW.assign(static_cast<size_t>(stoffe > 0 ? stoffe : 0), 0.0);
}

void CMRFlaeche::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    // The constructors have already appended the area, so the check keeps it from being listed
    // twice.
    if (model && model->FlaecheListe && !model->FlaecheListe->Contains(this))
        model->FlaecheListe->AddTail(this);
}

void CMRFlaeche::LoescheAusListe()
{
    if (pTarveloObjekt && pTarveloObjekt->FlaecheListe)
        pTarveloObjekt->FlaecheListe->remove(this);
    CAbfluss::LoescheAusListe();
}

// Drops the pointers but keeps this class's names, from which Zuordnen can find the objects again.
void CMRFlaeche::LoescheVerbindungen()
{
    CAbfluss::LoescheVerbindungen();
    pAbflBildParam = nullptr;
    pABPAbkoppel = nullptr;
    pGebiet = nullptr;
    pBoden = nullptr;
    pZielQsicker = nullptr;
}

void CMRFlaeche::Kopiere(CObjekt* quelle)
{
    if (auto* f = dynamic_cast<CMRFlaeche*>(quelle))
        operator=(f);
}

// Reached when the source is known only as a flow element. If it is an area after all, the full
// copy runs; otherwise only the base part is taken over.
CAbfluss& CMRFlaeche::operator=(CAbfluss* quelle)
{
    if (auto* f = dynamic_cast<CMRFlaeche*>(quelle))
        return operator=(f);
    return CAbfluss::operator=(quelle);
}

// Copies settings and shares the source's parameter sets without owning them. Catchment and soil
// are copied as names only, so their pointers need a later Zuordnen. Null or the area itself as
// source changes nothing.
CMRFlaeche& CMRFlaeche::operator=(CMRFlaeche* q)
{
    if (!q || q == this)
        return *this;
    cUmriss = q->cUmriss;
    iArt = q->iArt;
    FLAECHE = q->FLAECHE;
    iEinheit = q->iEinheit;
    fQab = q->fQab;
    pAbflBildParam = q->pAbflBildParam;
    ABP = q->ABP;
    GEBIET = q->GEBIET;
    Boden = q->Boden;
    pStoffRW = q->pStoffRW;
    Stoffpara = q->Stoffpara;
    TYPANZEIGE = q->TYPANZEIGE;
    URBAN = q->URBAN;
    strTraceDatei = q->strTraceDatei;
    iTrace = q->iTrace;
    pABPAbkoppel = q->pABPAbkoppel;
    NAMABKOP = q->NAMABKOP;
    GRADABKOP = q->GRADABKOP;
    HASABKOP = q->HASABKOP;
    Gefaelle = q->Gefaelle;
    if (CTarveloObjekt::bSewsys) {
        BTraffic = q->BTraffic;
        // A value of 1 keeps the source's own traffic figure. Otherwise it is derived from the
        // size, which is why FLAECHE has to be copied before this point; 0.01 ha is passed on as
        // 100 m².
        if (BTraffic == 1)
            Traffic = q->Traffic;
        else
            Traffic = SewsysTraffic(FLAECHE * 10000.0);
    }
    if (pAbflussBilanz && q->pAbflussBilanz)
        *pAbflussBilanz = q->pAbflussBilanz;
    // The qualified call avoids virtual dispatch. An unqualified one with this argument type would
    // reach the override above, which calls this method again without end.
    CAbfluss::operator=(static_cast<CAbfluss*>(q));
    return *this;
}

// ---- Names and defaults ----

void CMRFlaeche::setAbflBildParamBasis(CAbflBildParamBasis* p)
{
    // Sets the link and what follows from its type, but not the name ABP, which callers update
    // themselves. With null, the kind, image and URBAN stay as they were.
    pAbflBildParam = p;
    SetImageID();
}

// Derives kind, image and URBAN from the linked set. A type without a case still becomes the kind,
// but image and URBAN keep their earlier values.
void CMRFlaeche::SetImageID()
{
    if (!pAbflBildParam)
        return;
    iArt = pAbflBildParam->isTypeOf();
    switch (iArt) {
    case TYP_ABP_UNDURCH:
        iImageID = 122;
        URBAN = 0;
        break;
    case TYP_ABP_DURCH:
        iImageID = 123;
        URBAN = 0;
        break;
    case TYP_ABP_NATUERLICH:
    case TYP_LANDNUTZUNG:
        iImageID = 124;
        // URBAN is 1 for natural and land-use sets. It switches on the soil lookup in Zuordnen and
        // the soil's part in seepage, evaporation and stored volume.
        URBAN = 1;
        break;
    case TYP_ABP_SICKER:
        iImageID = 125;
        URBAN = 0;
        break;
    default:
        break;
    }
}

UINT CMRFlaeche::GetIcon()
{
    // Asking for the icon also refreshes the stored kind. Without a linked set the last known kind
    // decides.
    if (pAbflBildParam)
        iArt = pAbflBildParam->isTypeOf();
    switch (iArt) {
    case TYP_ABP_DURCH:
    case TYP_ABP_SICKER:
        return 9342;
    case TYP_ABP_NATUERLICH:
    case TYP_LANDNUTZUNG:
        return 9343;
    default:
        return 9341;
    }
}

int CMRFlaeche::GetDraw()
{
    return pTarveloObjekt ? pTarveloObjekt->DrawFL : 0;
}

void CMRFlaeche::Zuordnen()
{
    // The base resolves its own links first; the catchment fallback below relies on pZiel.
    CAbfluss::Zuordnen();
    if (!pTarveloObjekt)
        return;
    CTarveloObjekt* m = pTarveloObjekt;
    // Cleared first, so that a name that matches nothing leaves no set linked instead of the
    // previous one.
    pAbflBildParam = nullptr;
    if (m->AbflBildParamListe)
        if (CAbflBildParamBasis* p = AlsABP(m->AbflBildParamListe->find(ABP))) {
            pAbflBildParam = p;
            SetImageID();
            ProzQab = p->getProzQab();
            ProzVerd = p->getProzVerd();
            ProzVers = p->getProzVers();
        }
    // The infiltration set is fetched as a single record, not searched in the list. If its name
    // matches ABP, it takes the place of a list entry of the same name.
    if (CAbflBildParamBasis* sicker = AlsABP(m->GetEinzelsatz("CAbflBildParamSicker")))
        if (ABP == sicker->getName())
            pAbflBildParam = sicker;
    pABPAbkoppel = m->AbflBildParamListe ? AlsABP(m->AbflBildParamListe->find(NAMABKOP)) : nullptr;
    if (!CTarveloObjekt::IsTarvBasis())
        return;
    // The simulation hosts resolve the run's links too.
    pGebiet = m->GebietListe ? dynamic_cast<CGebiet*>(m->GebietListe->find(GEBIET)) : nullptr;
    // When no catchment is found by name, the area's target serves as its catchment, provided it
    // is one.
    if (!pGebiet && pZiel && pZiel->isTypeOf() == TYP_GEBIET)
        pGebiet = dynamic_cast<CGebiet*>(pZiel.get());
    pZielQsicker = m->AbflussListe ? dynamic_cast<CAbfluss*>(m->AbflussListe->find(strNameZielQsicker)) : nullptr;
    // Without a name the seepage goes where the catchment's own baseflow goes by default: to
    // the area's catchment, or without one to the model's groundwater.
    if (!pZielQsicker && (CTarveloObjekt::bNatur || CTarveloObjekt::bTovraNatur))
        pZielQsicker = pGebiet ? static_cast<CAbfluss*>(pGebiet) : static_cast<CAbfluss*>(m->pGrundwasser);
    pBoden = nullptr;
    // URBAN must already reflect the set linked above, since SetImageID changes it. Other kinds of
    // area end up without a soil.
    if (URBAN && m->BodenListe)
        if ((pBoden = dynamic_cast<CBoden*>(m->BodenListe->find(Boden))) != nullptr)
            if (auto* l = dynamic_cast<CLandnutzung*>(pAbflBildParam)) {
                pBoden->setLandnutzung(l);
                pBoden->setNameLandnutzung(l->getName());
            }
    pStoffRW = m->StoffRWListe ? dynamic_cast<CStoffRW*>(m->StoffRWListe->find(Stoffpara)) : nullptr;
    iStoffIndex1 = iStoffIndex2 = -1;
    if (CTarveloObjekt::bGuete && m->pStoffG) {
        iStoffIndex1 = m->pStoffG->getIndex(Text(4093));
        iStoffIndex2 = m->pStoffG->getIndex(Text(4094));
    }
    // Surface routing values read with the area are handed to its catchment once, and the area
    // takes over the catchment's coordinates. The flag is cleared only on success, so the values
    // wait for a later call while the catchment can't be found.
    if (bZuzerUebergabe) {
        CGebiet* g = m->GebietListe ? dynamic_cast<CGebiet*>(m->GebietListe->find(GEBIET)) : nullptr;
        if (g) {
            g->SetzeZuzerParameter(fZuzerParam2, fZuzerParam3, fZuzerParam4, fZuzerParam5, iZuzerParam6,
                                   iZuzerParam1);
            fRechts = g->getRechts();
            fHoch = g->getHoch();
            bZuzerUebergabe = 0;
        }
    }
    // A run steps the area's own copies; the shared sets (and the named soil bound above)
    // keep only their parameters.
    if (pABPIntern && pABPIntern->getName() == ABP) {
        pAbflBildParam = pABPIntern;
        SetImageID();
    }
    if (pABPAbkoppelIntern && pABPAbkoppelIntern->getName() == NAMABKOP)
        pABPAbkoppel = pABPAbkoppelIntern;
}

void CMRFlaeche::Neu(int sicker)
{
    CAbfluss::Neu();
    // A new area drains to the last catchment in the list. The target pointer is set here;
    // NeueWerte sets only the target's name, along with GEBIET.
    if (pTarveloObjekt && pTarveloObjekt->GebietListe)
        if (auto* g = dynamic_cast<CGebiet*>(pTarveloObjekt->GebietListe->GetTail())) {
            pGebiet = g;
            pZiel = g;
            sNameZiel = g->getName();
        }
    NeueWerte(sicker);
    // While the model doesn't draw areas, a new one is taken out of the list of objects with
    // coordinates.
    if (pTarveloObjekt && !pTarveloObjekt->DrawFL && pTarveloObjekt->KoorObjektListe)
        pTarveloObjekt->KoorObjektListe->remove(this);
}

void CMRFlaeche::NeueWerte(int sicker)
{
    if (!pTarveloObjekt)
        return;
    CTarveloObjekt* m = pTarveloObjekt;
    // The name of the preferred impervious set depends on the calling program.
    UxString bevorzugt = Text(3019);
    if (iCallingProgramm_g == 2)
        bevorzugt = Text(3020);
    else if (CTarveloObjekt::IsTovra())
        bevorzugt = Text(3016);
    if (sicker != 0) {
        setAbflBildParamBasis(AlsABP(m->GetEinzelsatz("CAbflBildParamSicker")));
    } else if (m->AbflBildParamUndurchListe && !m->AbflBildParamUndurchListe->IsEmpty()) {
        if (CAbflBildParamBasis* p = AlsABP(m->AbflBildParamUndurchListe->find(bevorzugt)))
            setAbflBildParamBasis(p);
    }
    // The fallback applies only if no set is linked at all, so an area that already has one keeps
    // it when the preferred name isn't found. The first impervious set is tried before the first
    // pervious one.
    if (!pAbflBildParam) {
        CAbflBildParamBasis* p = Erstes(m->AbflBildParamUndurchListe);
        if (!p)
            p = Erstes(m->AbflBildParamDurchListe);
        if (p)
            setAbflBildParamBasis(p);
    }
    if (pAbflBildParam)
        ABP = pAbflBildParam->getName();
    // The disconnected share prefers a decentralised set, then an impervious, then a pervious one.
    // If all three are missing, the pointer becomes null and NAMABKOP keeps its old name.
    if (HASABKOP) {
        CAbflBildParamBasis* p = Erstes(m->AbflBildParamDezentralListe);
        if (!p)
            p = Erstes(m->AbflBildParamUndurchListe);
        if (!p)
            p = Erstes(m->AbflBildParamDurchListe);
        pABPAbkoppel = p;
        if (p)
            NAMABKOP = p->getName();
    }
    if (m->GebietListe)
        if (auto* g = dynamic_cast<CGebiet*>(m->GebietListe->GetTail())) {
            pGebiet = g;
            GEBIET = g->getName();
            sNameZiel = g->getName();
        }
    if (m->StoffRWListe)
        if (auto* s = dynamic_cast<CStoffRW*>(m->StoffRWListe->GetTail())) {
            pStoffRW = s;
            Stoffpara = s->getName();
        }
}

// ---- Values ----

void CMRFlaeche::Anteile()
{
    // GRADABKOP is a fraction, not a percentage: with 0.25 and 0.4 ha, 0.1 ha is disconnected and
    // 0.3 ha stays connected. The methods that use the shares call this first, because size and
    // degree can be changed directly at any time.
    if (HASABKOP) {
        fFlaecheAbkoppel = GRADABKOP * FLAECHE;
        fFlaecheAnschluss = (1.0 - GRADABKOP) * FLAECHE;
    } else {
        fFlaecheAbkoppel = 0.0;
        fFlaecheAnschluss = FLAECHE;
    }
}

double CMRFlaeche::getFlaecheRed()
{
    Anteile();
    // Without a set the whole area counts, including a disconnected share.
    if (!pAbflBildParam)
        return FLAECHE;
    switch (pAbflBildParam->isTypeOf()) {
    case TYP_ABP_UNDURCH:
    case TYP_ABP_DURCH:
    case TYP_ABP_SICKER:
        // Only the connected share counts, so 0.3 ha with a coefficient of 0.9 gives 0.27 ha.
        // Kinds not listed here, such as natural or land use, contribute 0.
        return pAbflBildParam->getPsiE() * fFlaecheAnschluss;
    default:
        return 0.0;
    }
}

bool CMRFlaeche::getWBProzParameter(double& verd, double& qab, double& vers)
{
    // On false the three outputs are left untouched. The values come from the connected share's
    // set alone.
    if (!pAbflBildParam)
        return false;
    verd = pAbflBildParam->getProzVerd();
    qab = pAbflBildParam->getProzQab();
    vers = pAbflBildParam->getProzVers();
    return true;
}

// A share without its set counts 0: a missing set yields no run results, not a crash.
template <class F>
double CMRFlaeche::SummeAnteile(F wert)
{
    // One millimetre on one hectare is 10 m³. With 500 mm in both sets, 0.3 ha connected gives
    // 1500 m³ and 0.1 ha disconnected 500 m³, together 2000 m³.
    Anteile();
    double s = 0.0;
    if (pAbflBildParam)
        s += wert(pAbflBildParam) * fFlaecheAnschluss * 10.0;
    if (HASABKOP && pABPAbkoppel)
        s += wert(pABPAbkoppel) * fFlaecheAbkoppel * 10.0;
    return s;
}

double CMRFlaeche::getSumRegenBrutto()
{
    // Like the totals that follow, this recalculates on each call and also stores the result in
    // its field, so the field is only as fresh as the last call.
    Nbrutto = SummeAnteile([](CAbflBildParamBasis* p) { return p->getSumRegenBrutto(); });
    return Nbrutto;
}

double CMRFlaeche::getSumRegenNetto()
{
    Nnetto = SummeAnteile([](CAbflBildParamBasis* p) { return p->getSumRegenNetto(); });
    return Nnetto;
}

double CMRFlaeche::getSumVMuld()
{
    Vmuld = SummeAnteile([](CAbflBildParamBasis* p) { return p->getSumVMuld(); });
    return Vmuld;
}

double CMRFlaeche::getSumVBen()
{
    Vben = SummeAnteile([](CAbflBildParamBasis* p) { return p->getSumVBen(); });
    return Vben;
}

double CMRFlaeche::getSumVDauer()
{
    VDauer = SummeAnteile([](CAbflBildParamBasis* p) { return p->getSumVDauer(); });
    return VDauer;
}

double CMRFlaeche::getSumSicker()
{
    Vsicker = SummeAnteile([](CAbflBildParamBasis* p) { return p->getSumSicker(); });
    // The soil below a natural or land-use area adds its own seepage, for the connected share
    // only.
    if (URBAN == 1 && pBoden)
        Vsicker += pBoden->getSumSicker() * fFlaecheAnschluss * 10.0;
    return Vsicker;
}

namespace {
// The unit area of a decentralised set (ha); its sums count for one unit element.
double Einheit(CAbflBildParamBasis* p)
{
    // 0 for other kinds of set; callers check for it before they divide.
    auto* d = dynamic_cast<CAbflBildParamDezRWB*>(p);
    return d ? d->getEinheitsFlaeche() : 0.0;
}
} // namespace

double CMRFlaeche::getSumVerdunstung()
{
    Anteile();
    auto Anteil = [](CAbflBildParamBasis* p, double A) {
        if (!p)
            return 0.0;
        if (p->isTypeOf() == TYP_ABP_DEZENTRAL) {
            // The surface losses are depths and scale with the area, whereas the set's evaporation
            // is a volume per unit element and scales with the number of units. For 0.1 ha and a
            // unit of 0.05 ha, 2 mm of losses give 2 m³, and 12 m³ per unit count twice, so the
            // result is 26 m³.
            double v = (p->getSumVBen() + p->getSumVDauer() + p->getSumVMuld()) * A * 10.0;
            double e = Einheit(p);
            return e > 0.0 ? v + p->getSumVerdunstung() * A / e : v;
        }
        return p->getSumVerdunstung() * A * 10.0;
    };
    Vverdunst = Anteil(pAbflBildParam, fFlaecheAnschluss);
    if (URBAN == 1 && pBoden)
        Vverdunst += pBoden->getSumVerdunstung() * fFlaecheAnschluss * 10.0;
    if (HASABKOP)
        Vverdunst += Anteil(pABPAbkoppel, fFlaecheAbkoppel);
    return Vverdunst;
}

double CMRFlaeche::getAnfangsVolumen()
{
    Anteile();
    auto Anteil = [](CAbflBildParamBasis* p, double A) {
        if (!p)
            return 0.0;
        if (p->isTypeOf() == TYP_ABP_DEZENTRAL) {
            double e = Einheit(p);
            // A decentralised set gives a volume per unit element, so it is multiplied by the
            // number of units, A / e. Without a unit area it counts as 0. Other sets give a depth
            // and take the factor 10.
            return e > 0.0 ? p->getAnfangsVolumen() * A / e : 0.0;
        }
        return p->getAnfangsVolumen() * A * 10.0;
    };
    AnfVol = Anteil(pAbflBildParam, fFlaecheAnschluss);
    if (URBAN == 1 && pBoden)
        AnfVol += pBoden->getAnfangsVolumen() * fFlaecheAnschluss * 10.0;
    if (HASABKOP)
        AnfVol += Anteil(pABPAbkoppel, fFlaecheAbkoppel);
    return AnfVol;
}

double CMRFlaeche::getEndVolumen()
{
    Anteile();
    auto Anteil = [](CAbflBildParamBasis* p, double A) {
        if (!p)
            return 0.0;
        if (p->isTypeOf() == TYP_ABP_DEZENTRAL) {
            double e = Einheit(p);
            // The facilities' volume counts per unit, while the surface remainder added below is a
            // depth: 1.5 mm on 0.1 ha adds 1.5 m³, even when the unit area is 0.
            double v = e > 0.0 ? p->getEndVolumen() * A / e : 0.0;
            // The surface in front of the facilities holds water too; its losses count as
            // evaporation, what it still holds belongs here.
            if (auto* d = dynamic_cast<CAbflBildParamDezRWB*>(p))
                v += d->getRestOberflaeche() * A * 10.0;
            return v;
        }
        return p->getEndVolumen() * A * 10.0;
    };
    RestVol = Anteil(pAbflBildParam, fFlaecheAnschluss);
    if (URBAN == 1 && pBoden)
        RestVol += pBoden->getEndVolumen() * fFlaecheAnschluss * 10.0;
    if (HASABKOP)
        RestVol += Anteil(pABPAbkoppel, fFlaecheAbkoppel);
    return RestVol;
}

void CMRFlaeche::getSumFQzuRW(double* summe, int i)
{
    // Adds to the caller's running sum instead of overwriting it. Null and negative indexes are
    // ignored; the caller must make sure that the array reaches up to i.
    if (summe && i >= 0)
        summe[i] += getSumFab(i);
}

void CMRFlaeche::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CAbfluss::KodeFelder(felder);
    // The entries point straight at this area's members, so the list must not be used after the
    // area is gone.
    felder.push_back({"TYPANZEIGE", &TYPANZEIGE, 0, 1});
    // Handed on to the area's catchment as its surface routing.
    felder.push_back({"ISTEUER", &iZuzerParam1, 0, 1});
}

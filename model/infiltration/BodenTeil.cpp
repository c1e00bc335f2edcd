/*
 * Lets a facility carry its soil storage and surface along by passing its own life-cycle calls on
 * to them, mostly after the base class has handled the call. Both parts are optional, so they are
 * tested for null before use. Within a step, GibAbflussAnBoden feeds the infiltration to the
 * storage and steps it at once, while FrachtAnBoden sums the pollutant loads and passes them on.
 * The facility owns both parts through raw pointers, which the two Setze methods replace and the
 * destructor frees.
 */
#include "model/infiltration/BodenTeil.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/infiltration/VerdunstSickerBecken.h"
#include "model/objects/Global.h"
#include "model/retention/MRFlaeche.h"

#include <algorithm>
#include <vector>

namespace {

void GibFracht(CAbfluss* ziel, const std::vector<double>& frachten, double waerme)
{
    if (!ziel)
        return;
    // Works on a copy padded with zeros to the target's pollutant count: three loads for a target
    // with five arrive as five values, the last two 0. A longer list is not cut.
    std::vector<double> f(frachten);
    f.resize(std::max(f.size(), static_cast<size_t>(ziel->GetAnzahlStoffe())), 0.0);
    ziel->setFracht(f.data(), waerme);
}

} // namespace

template <class Basis>
TBodenTeil<Basis>::~TBodenTeil()
{
    delete pBodenSpeicher;
    pBodenSpeicher = nullptr;
    delete pOberflaeche;
    pOberflaeche = nullptr;
}

template <class Basis>
void TBodenTeil<Basis>::SetzeBodenSpeicher(CBodenSpeicher* b)
{
    // Setting the same storage again must do nothing, or the delete below would free the object
    // that is about to be kept. Otherwise the facility takes ownership of b.
    if (b == pBodenSpeicher)
        return;
    delete pBodenSpeicher;
    pBodenSpeicher = b;
}

template <class Basis>
void TBodenTeil<Basis>::SetzeOberflaeche(CMRFlaeche* f)
{
    if (f == pOberflaeche)
        return;
    delete pOberflaeche;
    pOberflaeche = f;
}

template <class Basis>
void TBodenTeil<Basis>::NeuerBodenSpeicher(int art)
{
    NeuerBodenSpeicher(art, this->sName);
}

template <class Basis>
void TBodenTeil<Basis>::NeuerBodenSpeicher(int art, const UxString& name)
{
    CBodenSpeicher* b = nullptr;
    if (this->pTarveloObjekt) {
        // The storage is built with the model and then taken off its lists, so that only the
        // facility steps and deletes it. Without a model it is default-constructed, and name and
        // art are not used.
        b = new CBodenSpeicher(this->pTarveloObjekt, UxString("BS_M_") + name, art);
        b->LoescheAusListe();
    } else {
        b = new CBodenSpeicher();
    }
    SetzeBodenSpeicher(b);
}

template <class Basis>
void TBodenTeil<Basis>::TeileAnModell(CTarveloObjekt* model)
{
    if (pBodenSpeicher)
        pBodenSpeicher->SetTarveloObjekt(model);
    if (pOberflaeche)
        pOberflaeche->SetTarveloObjekt(model);
}

template <class Basis>
void TBodenTeil<Basis>::InitTeile2()
{
    // Removal comes after Init2, so the parts are outside the model's lists when this returns,
    // whatever Init2 did there.
    if (pBodenSpeicher) {
        pBodenSpeicher->Init2();
        pBodenSpeicher->LoescheAusListe();
    }
    if (pOberflaeche) {
        pOberflaeche->Init2();
        pOberflaeche->LoescheAusListe();
    }
}

template <class Basis>
void TBodenTeil<Basis>::Init3()
{
    Basis::Init3();
    if (pBodenSpeicher)
        pBodenSpeicher->Init3();
    if (!pOberflaeche)
        return;
    pOberflaeche->Init3();
    CTarveloObjekt* model = this->pTarveloObjekt;
    // Done after the surface's own Init3, so the model's infiltration parameters replace what that
    // call assigned. Name and pointer are set together to stay consistent.
    if (model && model->pAbflBildParamSicker) {
        CAbflBildParamBasis* abp = model->pAbflBildParamSicker;
        pOberflaeche->setNameABP(abp->getName());
        pOberflaeche->setAbflBildParamBasis(abp);
    }
}

template <class Basis>
void TBodenTeil<Basis>::InitFrachtVirtuell(int n)
{
    Basis::InitFrachtVirtuell(n);
    if (pBodenSpeicher)
        pBodenSpeicher->InitFrachtVirtuell(n);
    if (pOberflaeche)
        pOberflaeche->InitFrachtVirtuell(n);
}

template <class Basis>
void TBodenTeil<Basis>::KopiereTeile(const TBodenTeil& quelle)
{
    // Assigning from a pointer copies the contents into the existing storage; each facility keeps
    // its own object. A part missing on either side is neither created nor removed.
    if (pBodenSpeicher && quelle.pBodenSpeicher)
        *pBodenSpeicher = quelle.pBodenSpeicher;
    if (pOberflaeche && quelle.pOberflaeche)
        *pOberflaeche = quelle.pOberflaeche;
}

template <class Basis>
void TBodenTeil<Basis>::EintragenKennlinie()
{
    Basis::EintragenKennlinie();
    if (pBodenSpeicher)
        pBodenSpeicher->EintragenKennlinie();
}

template <class Basis>
void TBodenTeil<Basis>::BodenKennlinienZuordnen()
{
    if (!pBodenSpeicher)
        return;
    // The storage takes its name from the facility's current one before its curves are matched: a
    // facility "M1" gives "BS_M1".
    UxString name = UxString("BS_") + this->sName;
    pBodenSpeicher->setName(name);
    pBodenSpeicher->KennlinienZuordnen();
}

template <class Basis>
void TBodenTeil<Basis>::BodenZiel(const UxString& name)
{
    if (!pBodenSpeicher)
        return;
    // Outflow and overflow of the storage get the same target. Both names have to be set before
    // Zuordnen, which works from them.
    pBodenSpeicher->setNameZiel(name);
    pBodenSpeicher->setNameZielQueb(name);
    pBodenSpeicher->Zuordnen();
}

template <class Basis>
void TBodenTeil<Basis>::OrdneTeileZu()
{
    BodenZiel(this->sNameZiel);
    if (pOberflaeche) {
        // The facility is entered as target after Zuordnen, so it replaces whatever target that
        // call found. The surface thus drains into the facility, and the storage into the
        // facility's target.
        pOberflaeche->Zuordnen();
        pOberflaeche->setNameZiel(this->sName);
        pOberflaeche->setZiel(this);
    }
}

template <class Basis>
void TBodenTeil<Basis>::InitSimulation()
{
    Basis::InitSimulation();
    if (pBodenSpeicher)
        pBodenSpeicher->InitSimulation();
    if (pOberflaeche)
        pOberflaeche->InitSimulation();
}

template <class Basis>
void TBodenTeil<Basis>::SchrittAdressen(typename Basis::SchrittAdressFeld& a) const
{
    Basis::SchrittAdressen(a);
    CSchrittZeilen z(a);
    // The pointer member itself is added, even when null, because GibAbflussAnBoden reads it in
    // the step. The storage's own addresses are collected separately and then appended.
    z.Hinzu(&pBodenSpeicher);
    if (pBodenSpeicher) {
        typename Basis::SchrittAdressFeld b;
        pBodenSpeicher->SchrittAdressen(b);
        z.Hinzu(b);
    }
}

template <class Basis>
void TBodenTeil<Basis>::GibAbflussAnBoden(bool zumZiel)
{
    // The loads go with the flows, so the soil body must have them before it steps.
    if (!this->pFrachtZu.empty())
        this->Fracht();
    if (pBodenSpeicher) {
        // The inflow has to be set before Abfluss, which steps the storage with it. The storage
        // thus works with this step's infiltration, not the previous one's.
        pBodenSpeicher->setQzu(this->fQab);
        pBodenSpeicher->Abfluss();
    } else if (zumZiel) {
        this->GibAblauf(this->fQab);
    }
    // Without an overflow target the overflow leaves the model; the sums still hold it.
    if (this->pZielQueb)
        this->pZielQueb->setQzu(this->fQueb);
}

template <class Basis>
void TBodenTeil<Basis>::FrachtAnBoden(CAbfluss* ablauf)
{
    if (iCallingProgramm_g == 8)
        return;
    // The sums are taken first and FrachtInit runs last, because both hand-overs still read this
    // step's load arrays. A null target is skipped in GibFracht, but its loads remain in the sums.
    this->SummiereFracht();
    GibFracht(ablauf, this->pFrachtAb, this->fWab);
    GibFracht(this->pZielQueb, this->pFrachtUeb, this->fWUeb);
    this->FrachtInit();
}

template <class Basis>
void TBodenTeil<Basis>::SchreibeBodenKopf(UxCSVOutput& out)
{
    if (pBodenSpeicher) {
        pBodenSpeicher->SchreibeObjektKopf(out, 0);
    } else {
        // A default-constructed storage supplies the columns, so records with and without a soil
        // body have the same number of fields and fit one heading.
        CBodenSpeicher leer;
        leer.SchreibeObjektKopf(out, 0);
    }
    this->SchreibeZeilenEnde(out);
}

template <class Basis>
void TBodenTeil<Basis>::SchreibeBodenSatz(UxCSVOutput& out)
{
    if (pBodenSpeicher) {
        pBodenSpeicher->SchreibeObjekt(out, 0);
    } else {
        CBodenSpeicher leer;
        leer.SchreibeObjekt(out, 0);
    }
    this->SchreibeZeilenEnde(out);
}

template <class Basis>
void TBodenTeil<Basis>::TeileSimEnde()
{
    Basis::TeileSimEnde();
    if (pBodenSpeicher)
        pBodenSpeicher->SimEnde();
}

template <class Basis>
void TBodenTeil<Basis>::LoescheErgebnisse()
{
    Basis::LoescheErgebnisse();
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheErgebnisse();
    if (pOberflaeche)
        pOberflaeche->LoescheErgebnisse();
}

template <class Basis>
void TBodenTeil<Basis>::LoescheTeileLZS()
{
    if (pOberflaeche)
        pOberflaeche->LoescheErgebnisseLZS();
    if (pBodenSpeicher)
        pBodenSpeicher->LoescheErgebnisseLZS();
}

template <class Basis>
double TBodenTeil<Basis>::getAnfangsVolumen()
{
    // The storage's water counts as the facility's: 2.0 in the facility and 0.5 in the soil give
    // 2.5. getEndVolumen adds up the same way, so start and end can be compared.
    return this->fAnfangsVolumen + (pBodenSpeicher ? pBodenSpeicher->getAnfangsVolumen() : 0.0);
}

template <class Basis>
double TBodenTeil<Basis>::getEndVolumen()
{
    return this->fEndVolumen + (pBodenSpeicher ? pBodenSpeicher->getEndVolumen() : 0.0);
}

// The member definitions are visible only in this source file, so a facility with another base
// needs its own line here or it will not link.
template class TBodenTeil<CSickerBecken>;
template class TBodenTeil<CVerdunstSickerBecken>;
template class TBodenTeil<CVerdunstBecken>;

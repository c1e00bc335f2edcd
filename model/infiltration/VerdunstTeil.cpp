/*
 * Implements the evaporation layer between a basin class and its evaporating kinds. Building the
 * curves derives the water surface from the volume curve. In a step, EntnehmeVerdunstung asks the
 * derived kind for the volume and passes it to the base, and SummiereSchritt books it into the sum
 * that Fehler subtracts in the water balance. The evaporation object is only referenced, by
 * pointer and by name, while the surface curve belongs to the element.
 */
#include "model/infiltration/VerdunstTeil.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/SickerBecken.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"

namespace {

const char* const kEndungWasser = "_KLWAS";

} // namespace

template <class Basis>
TVerdunstTeil<Basis>::~TVerdunstTeil()
{
    delete pKLWasser;
    pKLWasser = nullptr;
}

// Deletes the surface curve as well, so InitKennlinien has to follow before the curve can be used
// again.
template <class Basis>
void TVerdunstTeil<Basis>::InitVerdunstung()
{
    pVerdunstung = nullptr;
    delete pKLWasser;
    pKLWasser = nullptr;
    sNameVerdunstung.Empty();
    sNameKLWasser.Empty();
    fVerdunstungSchritt = fSumVerdunstung = 0.0;
}

template <class Basis>
void TVerdunstTeil<Basis>::Init2()
{
    Basis::Init2();
    TVerdunstTeil::InitKennlinien();
}

template <class Basis>
void TVerdunstTeil<Basis>::Init3()
{
    // A name that is already set wins. Its pointer is not looked up here; Zuordnen does that by
    // name.
    if (!sNameVerdunstung.IsEmpty())
        return;
    LetzteVerdunstung();
}

template <class Basis>
void TVerdunstTeil<Basis>::LetzteVerdunstung()
{
    CTarveloObjekt* model = this->pTarveloObjekt;
    // With no list or an empty one the pointer keeps its value. A last entry of another type gives
    // null, and the name then stays as it was.
    if (model && model->VerdunstungListe && !model->VerdunstungListe->IsEmpty())
        pVerdunstung = dynamic_cast<CVerdunstung*>(model->VerdunstungListe->GetTail());
    if (pVerdunstung)
        sNameVerdunstung = pVerdunstung->getName();
}

template <class Basis>
void TVerdunstTeil<Basis>::InitKennlinien()
{
    // The curve is derived and named after its element: a record read after the curve was
    // made (the outside file's, a table's) gives the element its name only then.
    UxString basis = this->sName;
    // Trimmed before the ending is added, so that blanks around the element name do not end up
    // inside the curve name: "B1 " gives "B1_KLWAS".
    basis.Trim();
    sNameKLWasser = basis + kEndungWasser;
    // An existing curve is kept with its points and only renamed.
    if (!pKLWasser)
        pKLWasser = new CKennlinie(sNameKLWasser, KL_DIVERSE);
    pKLWasser->setName(sNameKLWasser);
}

template <class Basis>
void TVerdunstTeil<Basis>::Neu()
{
    Basis::Neu();
    sNameKLWasser = this->sName + kEndungWasser;
    if (pKLWasser)
        pKLWasser->setName(sNameKLWasser);
    // Replaces an evaporation name set earlier, unlike Init3, provided the model has an
    // evaporation object.
    LetzteVerdunstung();
}

template <class Basis>
void TVerdunstTeil<Basis>::Umbenennen(UxString& name)
{
    Basis::Umbenennen(name);
    sNameKLWasser = this->sName + kEndungWasser;
    if (pKLWasser)
        pKLWasser->setName(sNameKLWasser);
}

template <class Basis>
void TVerdunstTeil<Basis>::Zuordnen()
{
    Basis::Zuordnen();
    // Cleared first, so that without a model or a list no link to an earlier object survives.
    pVerdunstung = nullptr;
    CTarveloObjekt* model = this->pTarveloObjekt;
    if (model && model->VerdunstungListe)
        pVerdunstung = dynamic_cast<CVerdunstung*>(model->VerdunstungListe->find(sNameVerdunstung));
}

// The evaporation pointer is not taken over, only its name, so the copy needs Zuordnen or
// setVerdunstung. The curve is assigned into the object's own one; each element goes on deleting
// its own curve.
template <class Basis>
void TVerdunstTeil<Basis>::KopiereVerdunstung(const TVerdunstTeil& quelle)
{
    sNameVerdunstung = quelle.sNameVerdunstung;
    sNameKLWasser = quelle.sNameKLWasser;
    if (pKLWasser && quelle.pKLWasser)
        *pKLWasser = quelle.pKLWasser;
}

template <class Basis>
void TVerdunstTeil<Basis>::KennlinienAufbauen()
{
    // The base goes first, because the surface is derived from the volume curve as the base leaves
    // it.
    Basis::KennlinienAufbauen();
    BerechneWasserflaeche();
}

template <class Basis>
void TVerdunstTeil<Basis>::BerechneWasserflaeche()
{
    if (pKLWasser && this->pKLVolumen)
        pKLWasser->BerechneAbleitung(this->pKLVolumen);
}

template <class Basis>
void TVerdunstTeil<Basis>::SchrittAdressen(typename Basis::SchrittAdressFeld& a) const
{
    Basis::SchrittAdressen(a);
    CSchrittZeilen z(a);
    // &pKLWasser is the place of the pointer inside this element, pKLWasser further down the curve
    // object it leads to; a step touches both.
    z.Hinzu(&pKLWasser);
    z.Hinzu(&fSumVerdunstung);
    z.Hinzu(pKLWasser);
}

template <class Basis>
double TVerdunstTeil<Basis>::EntnehmeVerdunstung()
{
    return this->VerdunstungEntnehmen(BerechneVerdunstung());
}

template <class Basis>
void TVerdunstTeil<Basis>::SummiereSchritt(double verdunstung, double)
{
    // Steps of 0.2 and 0.3 leave a sum of 0.5 and a step value of 0.3.
    fSumVerdunstung += verdunstung;
    fVerdunstungSchritt = verdunstung;
}

template <class Basis>
void TVerdunstTeil<Basis>::LoescheErgebnisseLZS()
{
    Basis::LoescheErgebnisseLZS();
    fVerdunstungSchritt = 0.0;
    fSumVerdunstung = 0.0;
}

template <class Basis>
void TVerdunstTeil<Basis>::Fehler()
{
    // Start 10, inflow 100, outflow 80, overflow 5, evaporation 3 and end 20 leave 2. The relative
    // error is then 2 / 100 = 0.02, a fraction; without inflow it is 0.
    this->fFehlerAbs = this->fAnfangsVolumen + this->fSumZulauf - this->fSumAblauf - this->fSumUeberlauf -
                       fSumVerdunstung - this->fEndVolumen;
    this->fFehlerProz = this->fSumZulauf > 0.0 ? this->fFehlerAbs / this->fSumZulauf : 0.0;
}

template <class Basis>
void TVerdunstTeil<Basis>::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> this->sName;
    } catch (UxCSVInput::Failure&) {
        this->LeseFehler(in);
    }
}

template <class Basis>
void TVerdunstTeil<Basis>::SchreibeTest1(UxCSVOutput& out)
{
    Basis::SchreibeTest1(out);
    const int stufe = this->pTarveloObjekt ? this->pTarveloObjekt->iTestModus : 0;
    // Level 1 ends after the base's lines. From level 2 on the name comes from the linked object,
    // otherwise from the stored name; without a model the level counts as 0.
    if (stufe == 1)
        return;
    try {
        out.nextline();
        if (!pVerdunstung)
            out << "keine Verdunstung!";
        else if (stufe >= 2)
            out << pVerdunstung->getName();
        else
            out << sNameVerdunstung;
    } catch (UxCSVOutput::Failure&) {
        this->SchreibFehler(out);
    }
}

template <class Basis>
UxString TVerdunstTeil<Basis>::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return this->sName;
    return UxString(1161u);
}

template <class Basis>
void TVerdunstTeil<Basis>::EintragenIn(CTarveloObjekt* model, Liste liste)
{
    if (model && model->*liste)
        (model->*liste)->AddTail(this);
}

template <class Basis>
void TVerdunstTeil<Basis>::AustragenAus(Liste liste)
{
    CTarveloObjekt* model = this->pTarveloObjekt;
    if (model && model->*liste)
        (model->*liste)->remove(this);
}

template <class Basis>
void TVerdunstTeil<Basis>::KonstruiereVerdunst(CTarveloObjekt* model, Liste liste)
{
    EintragenIn(model, liste);
    // Init1 comes before InitKennlinien: it drops the surface curve, which the last call then
    // makes anew under the element's name.
    this->Init1();
    this->InitFelder();
    TVerdunstTeil::InitKennlinien();
}

template <class Basis>
void TVerdunstTeil<Basis>::SchreibeVerdunstKopf(UxCSVOutput& out, int* kopf, bool mitName)
{
    if (kopf)
        this->SchreibeKopfAnfang(out);
    // Called on the base by name, since the virtual call would lead back to the kind's own head.
    Basis::SchreibeObjektKopf(out, 0);
    try {
        if (mitName)
            out << UxString(1788u);
    } catch (UxCSVOutput::Failure&) {
        this->SchreibFehler(out);
    }
    if (kopf) {
        // Clearing the flag marks the head as written, so SchreibeVerdunstSatz puts it before the
        // first record only.
        this->SchreibeZeilenEnde(out);
        *kopf = 0;
    }
}

template <class Basis>
void TVerdunstTeil<Basis>::SchreibeVerdunstSatz(UxCSVOutput& out, int* kopf, bool mitName)
{
    if (kopf) {
        if (*kopf)
            this->SchreibeObjektKopf(out, 0);
        this->SchreibeSatzAnfang(out);
    }
    Basis::SchreibeObjekt(out, 0);
    try {
        if (mitName)
            out << sNameVerdunstung;
    } catch (UxCSVOutput::Failure&) {
        this->SchreibFehler(out);
    }
    if (kopf)
        this->SchreibeZeilenEnde(out);
}

template <class Basis>
void TVerdunstTeil<Basis>::LeseVerdunstSatz(UxCSVInput& in, double version, bool mitName)
{
    // The order mirrors SchreibeVerdunstSatz: base fields first, then the evaporation name.
    Basis::LeseObjekt(in, version);
    if (mitName) {
        try {
            in >> sNameVerdunstung;
        } catch (UxCSVInput::Failure&) {
            this->LeseFehler(in);
        }
    }
    // The record may have changed the element name. Only the stored curve name follows here; the
    // curve object is renamed by InitKennlinien.
    sNameKLWasser = this->sName + kEndungWasser;
}

template <class Basis>
void TVerdunstTeil<Basis>::ErzeugeUntertabelle(CDBFeldListe* liste, const char* feld)
{
    if (!liste)
        return;
    liste->AddFeld(feld, DBFELD_INT, 10, 0);
    Basis::ErzeugeDBFelder(liste);
}

template <class Basis>
int TVerdunstTeil<Basis>::SchreibeUntertabelle(CDBFeldListe* liste, int n, const char* feld, int tabelle)
{
    // The position is counted on even without a list. With n = 4 the table number goes to position
    // 5 and the base continues from there.
    if (liste)
        liste->SetValue(UxString(feld), tabelle, n + 1);
    return Basis::SchreibeDBFelder(liste, n + 1);
}

template <class Basis>
void TVerdunstTeil<Basis>::InitVerdunstTabellen(CDBFeldListe*& liste, void (*erzeuge)(CDBFeldListe*))
{
    CBecken::InitBeckenFeldListe(liste, erzeuge);
}

// The bodies are visible in this file only, so a further base needs its own line here or its use
// fails at link time.
template class TVerdunstTeil<CBecken>;
template class TVerdunstTeil<CSickerBecken>;

/*
 * Combines CSickerBecken with evaporation from the water surface, following the same pattern as
 * CVerdunstBecken but without a switch: a linked evaporation object and a surface curve are enough
 * for water to evaporate. Construction with a model enters the element in its list and sets
 * defaults and curves before a copy or record is applied. Saving and loading let the base handle
 * its fields and add the name of the evaporation object, from which the link has to be found
 * again, as no pointer is stored. The water level that the loss depends on is the base's state.
 */
#include "model/infiltration/VerdunstSickerBecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"

IMPLEMENT_SERIAL(CVerdunstSickerBecken, CSickerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CVerdunstSickerBecken)

namespace {

// The surface curve is named after its element: "S7" leads to "S7_KLWAS".
const char* const kEndungWasser = "_KLWAS";

} // namespace

// ---- Construction ----

void CVerdunstSickerBecken::KonstruiereModell(CTarveloObjekt* model)
{
    // A null model, or one without this list, is accepted; the element is then set up in full but
    // stands in no list.
    if (model && model->VerdunstSickerBeckenListe)
        model->VerdunstSickerBeckenListe->AddTail(this);
    CVerdunstSickerBecken::Init1();
    InitFelder();
    CVerdunstSickerBecken::InitKennlinien();
}

// Serves MFC when it creates the object from an archive. Fields and curves are not set up here as
// they are in KonstruiereModell.
CVerdunstSickerBecken::CVerdunstSickerBecken() : TVerdunstTeil<CSickerBecken>()
{
    CVerdunstSickerBecken::Init1();
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model) : TVerdunstTeil<CSickerBecken>(model)
{
    KonstruiereModell(model);
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model, UxString name)
    : TVerdunstTeil<CSickerBecken>(model, name)
{
    KonstruiereModell(model);
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model, CVerdunstSickerBecken* quelle)
    : TVerdunstTeil<CSickerBecken>(model, quelle)
{
    // The order counts: the defaults set here would overwrite the source's values if the
    // assignment came first.
    KonstruiereModell(model);
    operator=(quelle);
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : TVerdunstTeil<CSickerBecken>(model)
{
    KonstruiereModell(model);
    LeseSatzImKonstruktor(*this, in, format, version);
}

CVerdunstSickerBecken::~CVerdunstSickerBecken()
{
    // Takes the bare pointer out of the model's list before the object is gone.
    if (pTarveloObjekt && pTarveloObjekt->VerdunstSickerBeckenListe)
        pTarveloObjekt->VerdunstSickerBeckenListe->remove(this);
}

void CVerdunstSickerBecken::Init1()
{
    sTypName = UxString(2882u);
    sKurzName = UxString(4076u);
    iTyp = TYP_VERDUNSTBECKEN;
    InitVerdunstung();
    LoescheErgebnisse();
}

// ---- Copying and lists ----

CSickerBecken& CVerdunstSickerBecken::operator=(CSickerBecken* quelle)
{
    // Finds the full assignment when the source is of this class although the caller holds only a
    // base pointer. Any other source passes on just the fields of CSickerBecken.
    if (auto* v = dynamic_cast<CVerdunstSickerBecken*>(quelle))
        return operator=(v);
    return CSickerBecken::operator=(quelle);
}

CVerdunstSickerBecken& CVerdunstSickerBecken::operator=(CVerdunstSickerBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    KopiereVerdunstung(*quelle);
    // The class name in front keeps the call from going back through the override above, which
    // would recurse without end.
    CSickerBecken::operator=(static_cast<CSickerBecken*>(quelle));
    return *this;
}

void CVerdunstSickerBecken::Kopiere(CObjekt* quelle)
{
    // IsKindOf makes the static_cast valid; a null source or one of a foreign class leaves the
    // element unchanged.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CVerdunstSickerBecken*>(quelle));
}

void CVerdunstSickerBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CSickerBecken::EinfuegeInListe(model);
    if (model && model->VerdunstSickerBeckenListe)
        model->VerdunstSickerBeckenListe->AddTail(this);
}

void CVerdunstSickerBecken::LoescheAusListe()
{
    CSickerBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->VerdunstSickerBeckenListe)
        pTarveloObjekt->VerdunstSickerBeckenListe->remove(this);
}

// ---- Curves and evaporation ----

double CVerdunstSickerBecken::BerechneVerdunstung()
{
    // Both the object and the curve are needed for a loss; without either the method returns 0 and
    // clears the step value too.
    if (!pVerdunstung || !pKLWasser) {
        fVerdunstungSchritt = 0.0;
        return 0.0;
    }
    fVerdunstungSchritt = pVerdunstung->getAktuelleVerdunstung() * 0.001;
    // The return value is surface times evaporation height: a current value of 3 becomes 0.003,
    // and with a surface of 40 the result is 0.12.
    return pKLWasser->AuswerteX(fWasserstand) * fVerdunstungSchritt;
}

// ---- Step ----

// ---- Records ----

void CVerdunstSickerBecken::Serialize(CArchive& ar)
{
    CSickerBecken::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameVerdunstung);
        ar << fSumVerdunstung;
        return;
    }
    // The name is read into a CString first, matching the type it was stored as, and the sum
    // follows in the order of the storing branch.
    CString s;
    ar >> s;
    sNameVerdunstung = s;
    ar >> fSumVerdunstung;
}

void CVerdunstSickerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstSickerBecken);
    if (eigen)
        SchreibeKopfAnfang(out);
    CSickerBecken::SchreibeObjektKopf(out, 0);
    try {
        // This column is written in every host, so SchreibeObjekt and LeseObjekt handle it without
        // a condition as well.
        out << UxString(1788u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen) {
        SchreibeZeilenEnde(out);
        bAusgabeKopf = 0;
    }
}

void CVerdunstSickerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    // An object of a derived class skips the framing here, so that its own columns can still
    // follow on the same line.
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstSickerBecken);
    if (eigen) {
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, 0);
        SchreibeSatzAnfang(out);
    }
    CSickerBecken::SchreibeObjekt(out, 0);
    try {
        out << sNameVerdunstung;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen)
        SchreibeZeilenEnde(out);
}

void CVerdunstSickerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CSickerBecken::LeseObjekt(in, version);
    // The base has taken its columns from the line by now; the name comes directly after them, as
    // SchreibeObjekt puts it.
    try {
        in >> sNameVerdunstung;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sNameKLWasser = sName + kEndungWasser;
}

void CVerdunstSickerBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Takes position n + 1 ahead of the base's fields. Both methods below shift the base by one
    // for it; without that shift every later value would land one field off.
    liste->AddFeld("Untertabelle_SICKERBK", DBFELD_INT, 10, 0);
    CSickerBecken::ErzeugeDBFelder(liste);
}

int CVerdunstSickerBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->SetValue(UxString("Untertabelle_SICKERBK"), 2866, n + 1);
    return CSickerBecken::SchreibeDBFelder(liste, n + 1);
}

int CVerdunstSickerBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CSickerBecken::LeseDBFelder(liste, n + 1);
}

void CVerdunstSickerBecken::InitTabellen()
{
    // The field list marks the whole setup as done, so it is registered only once.
    if (pDBFeldListe)
        return;
    if (!CBecken::pBitmapEinzel) {
        CBecken::pBitmapEinzel = new CDib;
        CBecken::pBitmapEinzel->LoadBitmapA(9002);
    }
    if (!CBecken::pBitmapGruppe) {
        CBecken::pBitmapGruppe = new CDib;
        CBecken::pBitmapGruppe->LoadBitmapA(9003);
    }
    pDBFeldListe = new CDBFeldListe(2802, 39);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CVerdunstSickerBecken::CheckData(int code)
{
    CSickerBecken::CheckData(code);
    // The evaporation object is required only in this kind of host; elsewhere an element without
    // one passes and simply evaporates nothing.
    if (CTarveloObjekt::IsTarvBasis() && !pVerdunstung)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5117u, sName);
    return 1;
}

/*
 * Gives a basin the evaporation from its water surface, as a volume per step worked out from the
 * linked evaporation object and the surface curve at the present level. Each constructor that
 * knows a model first runs KonstruiereModell, which enters the element in the model's list and
 * sets defaults and curves; copying or reading then writes over them. Archive, CSV and database
 * records are those of CBecken with a few values added, and the evaporation object is kept there
 * by name. Derived classes can reuse the CSV methods, since only an object of exactly this class
 * opens and closes the line.
 */
#include "model/infiltration/VerdunstBecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"

IMPLEMENT_SERIAL(CVerdunstBecken, CBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CVerdunstBecken)

namespace {

// Appended to the element's name to form the name of the surface curve: an element "B1" gets
// "B1_KLWAS".
const char* const kEndungWasser = "_KLWAS";

} // namespace

// ---- Construction ----

void CVerdunstBecken::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->VerdunstBeckenListe)
        model->VerdunstBeckenListe->AddTail(this);
    CVerdunstBecken::Init1();
    InitFelder();
    CVerdunstBecken::InitKennlinien();
}

CVerdunstBecken::CVerdunstBecken() : TVerdunstTeil<CBecken>()
{
    CVerdunstBecken::Init1();
}

CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model) : TVerdunstTeil<CBecken>(model)
{
    KonstruiereModell(model);
}

CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model, UxString name) : TVerdunstTeil<CBecken>(model, name)
{
    KonstruiereModell(model);
}

// KonstruiereModell puts the defaults in place, including the evaporation switch, so the
// assignment has to follow it.
CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model, CVerdunstBecken* quelle) : TVerdunstTeil<CBecken>(model, quelle)
{
    KonstruiereModell(model);
    operator=(quelle);
}

CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : TVerdunstTeil<CBecken>(model)
{
    KonstruiereModell(model);
    LeseSatzImKonstruktor(*this, in, format, version);
}

CVerdunstBecken::~CVerdunstBecken()
{
    if (pTarveloObjekt && pTarveloObjekt->VerdunstBeckenListe)
        pTarveloObjekt->VerdunstBeckenListe->remove(this);
}

void CVerdunstBecken::Init1()
{
    sTypName = UxString(2881u);
    sKurzName = UxString(4075u);
    iTyp = TYP_VERDUNSTBECKEN;
    InitVerdunstung();
    // Evaporation starts switched on. An archive too old to hold the switch leaves this value
    // standing.
    bVerdunstung = 1;
    LoescheErgebnisse();
}

// ---- Copying and lists ----

CBecken& CVerdunstBecken::operator=(CBecken* quelle)
{
    if (auto* v = dynamic_cast<CVerdunstBecken*>(quelle))
        return operator=(v);
    return CBecken::operator=(quelle);
}

CVerdunstBecken& CVerdunstBecken::operator=(CVerdunstBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    KopiereVerdunstung(*quelle);
    // The switch is a field of this class and not of the shared evaporation part, so it needs its
    // own line.
    bVerdunstung = quelle->bVerdunstung;
    CBecken::operator=(static_cast<CBecken*>(quelle));
    return *this;
}

void CVerdunstBecken::Kopiere(CObjekt* quelle)
{
    // The test uses the target's actual class: a derived element takes nothing from a plain
    // evaporating basin.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CVerdunstBecken*>(quelle));
}

void CVerdunstBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CBecken::EinfuegeInListe(model);
    if (model && model->VerdunstBeckenListe)
        model->VerdunstBeckenListe->AddTail(this);
}

void CVerdunstBecken::LoescheAusListe()
{
    CBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->VerdunstBeckenListe)
        pTarveloObjekt->VerdunstBeckenListe->remove(this);
}

// ---- Curves and evaporation ----

double CVerdunstBecken::BerechneVerdunstung()
{
    // With a current evaporation of 2 and a surface of 50 at this level the step loses 2 * 0.001 *
    // 50 = 0.1. If the switch, the object or the curve is missing, the step value is set to 0, so
    // none is left from an earlier step.
    if (bVerdunstung && pVerdunstung && pKLWasser)
        fVerdunstungSchritt = pVerdunstung->getAktuelleVerdunstung() * 0.001 * pKLWasser->AuswerteX(fWasserstand);
    else
        fVerdunstungSchritt = 0.0;
    return fVerdunstungSchritt;
}

// ---- Step ----

// ---- Records ----

void CVerdunstBecken::Serialize(CArchive& ar)
{
    CBecken::Serialize(ar);
    if (!CheckVersionsNummer(fVersionsNummerDatei_g, 3.312))
        return;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameVerdunstung);
        ar << static_cast<const CString&>(sNameKLWasser);
        ar << fSumVerdunstung << bVerdunstung;
        return;
    }
    // Reading goes through a CString because the names are stored as such. The order must stay
    // that of the storing branch: both names, then the sum, then the switch.
    CString s;
    ar >> s;
    sNameVerdunstung = s;
    ar >> s;
    sNameKLWasser = s;
    ar >> fSumVerdunstung >> bVerdunstung;
}

void CVerdunstBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // For a derived class this is false; its own method then has to write the start and end of the
    // line around these columns.
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstBecken);
    if (eigen)
        SchreibeKopfAnfang(out);
    CBecken::SchreibeObjektKopf(out, 0);
    try {
        // The name column is left out in this kind of host. Head, record and LeseObjekt must use
        // the same condition, or the columns would no longer match.
        if (!CTarveloObjekt::IsPelvarBasis())
            out << UxString(1788u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen) {
        SchreibeZeilenEnde(out);
        bAusgabeKopf = 0;
    }
}

void CVerdunstBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstBecken);
    if (eigen) {
        // The head is written on demand before a record; clearing bAusgabeKopf there keeps it from
        // being repeated.
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, 0);
        SchreibeSatzAnfang(out);
    }
    CBecken::SchreibeObjekt(out, 0);
    try {
        if (!CTarveloObjekt::IsPelvarBasis())
            out << sNameVerdunstung;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen)
        SchreibeZeilenEnde(out);
}

void CVerdunstBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CBecken::LeseObjekt(in, version);
    if (!CTarveloObjekt::IsPelvarBasis()) {
        try {
            in >> sNameVerdunstung;
        } catch (UxCSVInput::Failure&) {
            LeseFehler(in);
        }
    }
    // The curve name is not part of what this method reads here, so it is formed anew once the
    // base has read its fields.
    sNameKLWasser = sName + kEndungWasser;
}

void CVerdunstBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // This field stands ahead of the basin's own, which is why writing and reading hand n + 1 to
    // CBecken. The reader skips its value.
    liste->AddFeld("Untertabelle_BECKEN", DBFELD_INT, 10, 0);
    CBecken::ErzeugeDBFelder(liste);
}

int CVerdunstBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->SetValue(UxString("Untertabelle_BECKEN"), 2808, n + 1);
    return CBecken::SchreibeDBFelder(liste, n + 1);
}

int CVerdunstBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CBecken::LeseDBFelder(liste, n + 1);
}

void CVerdunstBecken::InitTabellen()
{
    if (pDBFeldListe)
        return;
    // The bitmaps belong to CBecken and are shared, so they are loaded only if no other class has
    // done so.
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

int CVerdunstBecken::CheckData(int code)
{
    CBecken::CheckData(code);
    // The basin's own check comes first, so its errors are reported before a missing evaporation
    // object.
    if (bVerdunstung && !pVerdunstung)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5117u, sName);
    return 1;
}

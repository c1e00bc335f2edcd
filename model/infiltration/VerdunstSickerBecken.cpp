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

// ---- Construction ----

void CVerdunstSickerBecken::KonstruiereModell(CTarveloObjekt* model)
{
    KonstruiereVerdunst(model, &CTarveloObjekt::VerdunstSickerBeckenListe);
}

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
    AustragenAus(&CTarveloObjekt::VerdunstSickerBeckenListe);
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
    if (auto* v = dynamic_cast<CVerdunstSickerBecken*>(quelle))
        return operator=(v);
    return CSickerBecken::operator=(quelle);
}

CVerdunstSickerBecken& CVerdunstSickerBecken::operator=(CVerdunstSickerBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    KopiereVerdunstung(*quelle);
    CSickerBecken::operator=(static_cast<CSickerBecken*>(quelle));
    return *this;
}

void CVerdunstSickerBecken::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CVerdunstSickerBecken*>(quelle));
}

void CVerdunstSickerBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CSickerBecken::EinfuegeInListe(model);
    EintragenIn(model, &CTarveloObjekt::VerdunstSickerBeckenListe);
}

void CVerdunstSickerBecken::LoescheAusListe()
{
    CSickerBecken::LoescheAusListe();
    AustragenAus(&CTarveloObjekt::VerdunstSickerBeckenListe);
}

// ---- Curves and evaporation ----

double CVerdunstSickerBecken::BerechneVerdunstung()
{
    if (!pVerdunstung || !pKLWasser) {
        fVerdunstungSchritt = 0.0;
        return 0.0;
    }
    fVerdunstungSchritt = pVerdunstung->getAktuelleVerdunstung() * 0.001;
    return pKLWasser->AuswerteX(fWasserstand) * fVerdunstungSchritt;
}

// ---- Step ----

// ---- Records ----

// The head flag is the class's own; a derived kind frames its record itself.
int* CVerdunstSickerBecken::EigenerKopf()
{
    return GetRuntimeClass() == RUNTIME_CLASS(CVerdunstSickerBecken) ? &bAusgabeKopf : nullptr;
}

void CVerdunstSickerBecken::Serialize(CArchive& ar)
{
    CSickerBecken::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameVerdunstung);
        ar << fSumVerdunstung;
        return;
    }
    CString s;
    ar >> s;
    sNameVerdunstung = s;
    ar >> fSumVerdunstung;
}

void CVerdunstSickerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeVerdunstKopf(out, EigenerKopf(), true);
}

void CVerdunstSickerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    SchreibeVerdunstSatz(out, EigenerKopf(), true);
}

void CVerdunstSickerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    LeseVerdunstSatz(in, version, true);
}

void CVerdunstSickerBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    ErzeugeUntertabelle(liste, "Untertabelle_SICKERBK");
}

int CVerdunstSickerBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return SchreibeUntertabelle(liste, n, "Untertabelle_SICKERBK", 2866);
}

int CVerdunstSickerBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CSickerBecken::LeseDBFelder(liste, n + 1);
}

void CVerdunstSickerBecken::InitTabellen()
{
    InitVerdunstTabellen(pDBFeldListe, &ErzeugeDBFelder);
}

int CVerdunstSickerBecken::CheckData(int code)
{
    CSickerBecken::CheckData(code);
    if (CTarveloObjekt::IsTarvBasis() && !pVerdunstung)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5117u, sName);
    return 1;
}

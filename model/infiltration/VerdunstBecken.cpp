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

// ---- Construction ----

void CVerdunstBecken::KonstruiereModell(CTarveloObjekt* model)
{
    KonstruiereVerdunst(model, &CTarveloObjekt::VerdunstBeckenListe);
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
    AustragenAus(&CTarveloObjekt::VerdunstBeckenListe);
}

void CVerdunstBecken::Init1()
{
    sTypName = UxString(2881u);
    sKurzName = UxString(4075u);
    iTyp = TYP_VERDUNSTBECKEN;
    InitVerdunstung();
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
    bVerdunstung = quelle->bVerdunstung;
    CBecken::operator=(static_cast<CBecken*>(quelle));
    return *this;
}

void CVerdunstBecken::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CVerdunstBecken*>(quelle));
}

void CVerdunstBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CBecken::EinfuegeInListe(model);
    EintragenIn(model, &CTarveloObjekt::VerdunstBeckenListe);
}

void CVerdunstBecken::LoescheAusListe()
{
    CBecken::LoescheAusListe();
    AustragenAus(&CTarveloObjekt::VerdunstBeckenListe);
}

// ---- Curves and evaporation ----

double CVerdunstBecken::BerechneVerdunstung()
{
    if (bVerdunstung && pVerdunstung && pKLWasser)
        fVerdunstungSchritt = pVerdunstung->getAktuelleVerdunstung() * 0.001 * pKLWasser->AuswerteX(fWasserstand);
    else
        fVerdunstungSchritt = 0.0;
    return fVerdunstungSchritt;
}

// ---- Step ----

// ---- Records ----

// The head flag is the class's own; a derived kind frames its record itself.
int* CVerdunstBecken::EigenerKopf()
{
    return GetRuntimeClass() == RUNTIME_CLASS(CVerdunstBecken) ? &bAusgabeKopf : nullptr;
}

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
    CString s;
    ar >> s;
    sNameVerdunstung = s;
    ar >> s;
    sNameKLWasser = s;
    ar >> fSumVerdunstung >> bVerdunstung;
}

void CVerdunstBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // The design host's basins carry no evaporation in their record.
    SchreibeVerdunstKopf(out, EigenerKopf(), !CTarveloObjekt::IsPelvarBasis());
}

void CVerdunstBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    SchreibeVerdunstSatz(out, EigenerKopf(), !CTarveloObjekt::IsPelvarBasis());
}

void CVerdunstBecken::LeseObjekt(UxCSVInput& in, double version)
{
    LeseVerdunstSatz(in, version, !CTarveloObjekt::IsPelvarBasis());
}

void CVerdunstBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    ErzeugeUntertabelle(liste, "Untertabelle_BECKEN");
}

int CVerdunstBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return SchreibeUntertabelle(liste, n, "Untertabelle_BECKEN", 2808);
}

int CVerdunstBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CBecken::LeseDBFelder(liste, n + 1);
}

void CVerdunstBecken::InitTabellen()
{
    InitVerdunstTabellen(pDBFeldListe, &ErzeugeDBFelder);
}

int CVerdunstBecken::CheckData(int code)
{
    CBecken::CheckData(code);
    if (bVerdunstung && !pVerdunstung)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5117u, sName);
    return 1;
}

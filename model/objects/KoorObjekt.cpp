#include "model/objects/KoorObjekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

#include <cmath>
#include <cstdio>

IMPLEMENT_SERIAL(CKoorObjekt, CObjekt, 1)

namespace {
void InKoorListe(CTarveloObjekt* model, CObjekt* o)
{
    if (model && model->KoorObjektListe)
        model->KoorObjektListe->AddTail(o);
}
} // namespace

CKoorObjekt::CKoorObjekt()
{
    CKoorObjekt::Init1();
}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model) : CObjekt(model)
{
    InKoorListe(model, this);
    CKoorObjekt::Init1();
}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model, int) : CKoorObjekt(model) {}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    InKoorListe(model, this);
    CKoorObjekt::Init1();
}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model, CKoorObjekt* quelle) : CObjekt(model, static_cast<CObjekt*>(quelle))
{
    InKoorListe(model, this);
    CKoorObjekt::Init1();
    CKoorObjekt::operator=(quelle);
}

CKoorObjekt::~CKoorObjekt()
{
    if (pTarveloObjekt && pTarveloObjekt->KoorObjektListe)
        pTarveloObjekt->KoorObjektListe->remove(this);
}

void CKoorObjekt::Init1()
{
    CObjekt::Init1();
    sTypName = UxString(2889u);
    sKurzName = UxString(4052u);
    iTyp = 8000;
    iImageID = 39;
    fRechts = fHoch = 0.0;
}

CKoorObjekt& CKoorObjekt::operator=(CKoorObjekt* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fRechts = quelle->fRechts;
    fHoch = quelle->fHoch;
    CObjekt::operator=(static_cast<CObjekt*>(quelle));
    return *this;
}

void CKoorObjekt::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CKoorObjekt)))
        CKoorObjekt::operator=(static_cast<CKoorObjekt*>(quelle));
}

void CKoorObjekt::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    InKoorListe(model, this);
}

void CKoorObjekt::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->KoorObjektListe)
        pTarveloObjekt->KoorObjektListe->remove(this);
}

double CKoorObjekt::Distanz(CKoorObjekt* anderes) const
{
    if (!anderes)
        return 0.0;
    return std::hypot(fRechts - anderes->fRechts, fHoch - anderes->fHoch);
}

void CKoorObjekt::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    CObjekt::SchreibeObjektKopf(out, modus);
    try {
        out << UxString(1507u) << UxString(1508u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKoorObjekt::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CObjekt::SchreibeObjekt(out, modus);
    try {
        out << fRechts << fHoch;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKoorObjekt::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    try {
        in >> &fRechts >> &fHoch;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

UxString CKoorObjekt::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle != 0)
        return UxString("");
    char puffer[64];
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        std::snprintf(puffer, sizeof puffer, "%7.2lf", fRechts);
        return UxString(puffer);
    case 2:
        std::snprintf(puffer, sizeof puffer, "%7.2lf", fHoch);
        return UxString(puffer);
    default:
        return UxString(1161u);
    }
}

#include "model/network/Rohrleitung.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

IMPLEMENT_DYNAMIC(CRohrleitung, CAbfluss)
IMPLEMENT_OBJEKT_STATICS(CRohrleitung)

namespace {

constexpr double kPi = 3.14159265358979;

} // namespace

CRohrleitung::CRohrleitung(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    if (model && model->RohrleitungListe)
        model->RohrleitungListe->AddTail(this);
    CRohrleitung::Init1();
}

CRohrleitung::~CRohrleitung()
{
    if (pTarveloObjekt && pTarveloObjekt->RohrleitungListe)
        pTarveloObjekt->RohrleitungListe->remove(this);
}

void CRohrleitung::Init1()
{
    sTypName = UxString(2880u);
    sKurzName = UxString(4074u);
    iTyp = TYP_ROHRLEITUNG;
    iImageID = 141;
    fDN = 0.5;
    fKB = 0.0015;
    // A pipe passes everything on.
    setWBProz(0.0, 100.0, 0.0);
}

void CRohrleitung::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    if (model && model->RohrleitungListe)
        model->RohrleitungListe->AddTail(this);
}

void CRohrleitung::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RohrleitungListe)
        pTarveloObjekt->RohrleitungListe->remove(this);
}

double CRohrleitung::GetQuerschnitt(double)
{
    return kPi * fDN * fDN * 0.25;
}

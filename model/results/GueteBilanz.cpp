#include "model/results/GueteBilanz.h"
#include "model/objects/Objekt.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_SERIAL(CGueteEreignis, CTrockenzeitEreignis, 1)
IMPLEMENT_SERIAL(CGueteBilanz, CTrockenzeitBilanz, 1)

CListenInfo* CGueteBilanz::pListenInfo = nullptr;
// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCGueteBilanz = CObjekt::MerkeTabellenZeiger(&CGueteBilanz::pListenInfo, nullptr);
int CGueteBilanz::bAusgabeKopf = 1;

inline constexpr int GUETE_EREIGNIS_IMAGE = 162;

CGueteEreignis::CGueteEreignis() { CGueteEreignis::Init1(); }

CGueteEreignis::CGueteEreignis(CTarveloObjekt* model) : CTrockenzeitEreignis(model) { CGueteEreignis::Init1(); }

void CGueteEreignis::Init1()
{
    CTrockenzeitEreignis::Init1();
    iImage = GUETE_EREIGNIS_IMAGE;
}

CEreignis* CGueteEreignis::Kopie()
{
    auto* e = new CGueteEreignis(pTarveloObjekt);
    *e = static_cast<CTrockenzeitEreignis*>(this);
    return e;
}

bool CGueteEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = static_cast<double>(iDauer); return true;
    case 1: wert = fMaxIntensitaet; return true;
    case 2: wert = fSumHN; return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------

CGueteBilanz::CGueteBilanz() { CGueteBilanz::Init1(); }

CGueteBilanz::CGueteBilanz(CTarveloObjekt* model, CGueteBilanzEigner* fliessgewaesser)
    : CTrockenzeitBilanz(model), pFliessgewaesser(fliessgewaesser)
{
    CGueteBilanz::Init1();
}

CGueteBilanz::CGueteBilanz(CTarveloObjekt* model, CGueteBilanzEigner* fliessgewaesser, int n)
    : CGueteBilanz(model, fliessgewaesser)
{
    SetMaxAnzahlEreignisse(n);
}

void CGueteBilanz::Init1() { Init1Mit(new CGueteEreignis(pTarveloObjekt)); }

CBilanz& CGueteBilanz::operator=(CBilanz* quelle)
{
    if (auto* g = dynamic_cast<CGueteBilanz*>(quelle)) return operator=(g);
    return *this;
}

CGueteBilanz& CGueteBilanz::operator=(CGueteBilanz* quelle)
{
    if (quelle && quelle != this) Kopiere(*quelle);
    return *this;
}

void CGueteBilanz::InitTabellen()
{
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 1178, 1179, 8082, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CGueteBilanz");
    pListenInfo->InitTabellenFelder(0, 9, 7007, 7, 1);
    SetTabellenFelder(0, pListenInfo);
    pListenInfo->SetOrgTabellen();
}

void CGueteBilanz::SetTabellenFelder(int t, CListenInfo* info) { SetzeEreignisSpalten(t, info); }

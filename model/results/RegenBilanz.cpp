#include "model/results/RegenBilanz.h"
#include "model/objects/Objekt.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/ListenInfo.h"
#include "model/rain/RegenMD.h"

IMPLEMENT_SERIAL(CRegenEreignis, CTrockenzeitEreignis, 1)
IMPLEMENT_SERIAL(CRegenBilanz, CTrockenzeitBilanz, 1)

CListenInfo* CRegenBilanz::pListenInfo = nullptr;
// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCRegenBilanz = CObjekt::MerkeTabellenZeiger(&CRegenBilanz::pListenInfo, nullptr);
int CRegenBilanz::bAusgabeKopf = 1;

inline constexpr int REGEN_EREIGNIS_IMAGE = 161;

CRegenEreignis::CRegenEreignis() { CRegenEreignis::Init1(); }

CRegenEreignis::CRegenEreignis(CTarveloObjekt* model) : CTrockenzeitEreignis(model) { CRegenEreignis::Init1(); }

void CRegenEreignis::Init1()
{
    CTrockenzeitEreignis::Init1();
    iImage = REGEN_EREIGNIS_IMAGE;
}

CEreignis* CRegenEreignis::Kopie()
{
    auto* e = new CRegenEreignis(pTarveloObjekt);
    *e = static_cast<CTrockenzeitEreignis*>(this);
    return e;
}

bool CRegenEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = static_cast<double>(iDauer); return true;
    case 1: wert = fMaxIntensitaet; return true;
    case 2: wert = fMittlereIntensitaet; return true;
    case 3: wert = fSumHN; return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------

CRegenBilanz::CRegenBilanz() { CRegenBilanz::Init1(); }

CRegenBilanz::CRegenBilanz(CTarveloObjekt* model, CRegenMD* regenMD) : CTrockenzeitBilanz(model), pRegenMD(regenMD)
{
    CRegenBilanz::Init1();
}

CRegenBilanz::CRegenBilanz(CTarveloObjekt* model, CRegenMD* regenMD, int n) : CRegenBilanz(model, regenMD)
{
    SetMaxAnzahlEreignisse(n);
}

void CRegenBilanz::Init1() { Init1Mit(new CRegenEreignis(pTarveloObjekt)); }

CBilanz& CRegenBilanz::operator=(CBilanz* quelle)
{
    if (auto* r = dynamic_cast<CRegenBilanz*>(quelle)) return operator=(r);
    return *this;
}

CRegenBilanz& CRegenBilanz::operator=(CRegenBilanz* quelle)
{
    if (quelle && quelle != this) Kopiere(*quelle);
    return *this;
}

void CRegenBilanz::Ereignis()
{
    Oeffne();
    const double hn = pRegenMD ? pRegenMD->fRegen : 0.0;
    pAktEreignis->setMaxIntensitaet(hn);
    pAktEreignis->setSumHN(hn);
}

UxString CRegenBilanz::EignerName() { return pRegenMD ? pRegenMD->getName() : UxString(); }

UxString CRegenBilanz::EignerTypName() { return pRegenMD ? pRegenMD->getTypName() : UxString(); }

void CRegenBilanz::InitTabellen()
{
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 2857, 1125, 8065, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRegenBilanz");
    pListenInfo->InitTabellenFelder(0, 9, 7007, 7, 1);
    SetTabellenFelder(0, pListenInfo);
    pListenInfo->SetOrgTabellen();
}

void CRegenBilanz::SetTabellenFelder(int t, CListenInfo* info) { SetzeEreignisSpalten(t, info); }

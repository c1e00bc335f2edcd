#include "model/infiltration/RigolenFuellkoerper.h"

IMPLEMENT_SERIAL(CRigolenFuellkoerper, CObject, 1)

CRigolenFuellkoerper::CRigolenFuellkoerper()
{
    CRigolenFuellkoerper::Init();
}

CRigolenFuellkoerper::CRigolenFuellkoerper(UINT nameId, int art, double breite, double laenge, double hoehe,
                                           double speicherKoeff)
    : sName(nameId), fBreite(breite), fLaenge(laenge), fHoehe(hoehe), fSpeicherKoeff(speicherKoeff), iArt(art)
{
}

CRigolenFuellkoerper::CRigolenFuellkoerper(const CRigolenFuellkoerper& quelle) : CObject()
{
    CRigolenFuellkoerper::Init();
    operator=(&quelle);
}

CRigolenFuellkoerper& CRigolenFuellkoerper::operator=(const CRigolenFuellkoerper& quelle)
{
    return operator=(&quelle);
}

void CRigolenFuellkoerper::Init()
{
    sName.Empty();
    fBreite = 0.6;
    fLaenge = 0.8;
    fHoehe = 0.6;
    fSpeicherKoeff = 0.95;
    iArt = FUELLKOERPER_SCHUETTUNG;
}

CRigolenFuellkoerper& CRigolenFuellkoerper::operator=(const CRigolenFuellkoerper* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    sName = quelle->sName;
    fBreite = quelle->fBreite;
    fLaenge = quelle->fLaenge;
    fHoehe = quelle->fHoehe;
    fSpeicherKoeff = quelle->fSpeicherKoeff;
    iArt = quelle->iArt;
    return *this;
}

bool CRigolenFuellkoerper::HatModule() const
{
    return iArt == FUELLKOERPER_MODUL && fBreite > 0.0 && fLaenge > 0.0 && fHoehe > 0.0;
}

void CRigolenFuellkoerper::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sName);
        ar << fBreite << fLaenge << fHoehe << fSpeicherKoeff << iArt;
        return;
    }
    CString s;
    ar >> s;
    sName = s;
    ar >> fBreite >> fLaenge >> fHoehe >> fSpeicherKoeff >> iArt;
}

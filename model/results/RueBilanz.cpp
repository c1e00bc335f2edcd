#include "model/results/RueBilanz.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_SERIAL(CRueEreignis, CEreignis, 1)
IMPLEMENT_SERIAL(CRueBilanz, CBilanz, 1)

CListenInfo* CRueBilanz::pListenInfo = nullptr;
// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCRueBilanz = CObjekt::MerkeTabellenZeiger(&CRueBilanz::pListenInfo, nullptr);
int CRueBilanz::bAusgabeKopf = 1;

namespace {

[[noreturn]] void SchreibFehler(UxCSVOutput& out)
{
    UxString datei = out.getName();
    throw CFehler(0, FEHLER_SCHREIBEN, datei);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Event

CRueEreignis::CRueEreignis() { CRueEreignis::Init1(); }

CRueEreignis::CRueEreignis(CTarveloObjekt* model) : CEreignis(model) { CRueEreignis::Init1(); }

void CRueEreignis::Init1()
{
    CEreignis::Init1();
    CRueEreignis::Clear();
}

void CRueEreignis::Clear() { fMaxQueb = fSumQueb = fSumQzu = fSumQab = fMaxQzu = fMaxQab = fTVorh = fNVorh = 0.0; }

CEreignis& CRueEreignis::operator=(CEreignis* quelle)
{
    if (auto* r = dynamic_cast<CRueEreignis*>(quelle)) return operator=(r);
    return CEreignis::operator=(quelle);
}

CRueEreignis& CRueEreignis::operator=(CRueEreignis* quelle)
{
    if (!quelle || quelle == this) return *this;
    fMaxQueb = quelle->fMaxQueb;
    fSumQueb = quelle->fSumQueb;
    fSumQzu = quelle->fSumQzu;
    fSumQab = quelle->fSumQab;
    fMaxQzu = quelle->fMaxQzu;
    fMaxQab = quelle->fMaxQab;
    fNVorh = quelle->fNVorh;
    CEreignis::operator=(static_cast<CEreignis*>(quelle));
    return *this;
}

CEreignis* CRueEreignis::Kopie()
{
    auto* e = new CRueEreignis(pTarveloObjekt);
    *e = this;
    return e;
}

bool CRueEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = static_cast<double>(iDauer); return true;
    case 1: wert = fSumQueb; return true;
    case 2: wert = fMaxQueb; return true;
    default: return false;
    }
}

UxString CRueEreignis::GetTabellenText(int spalte)
{
    UxString s;
    auto zahl = [&s](double v) { s.Format("%7.2lf", v); };
    switch (spalte) {
    case 0: s.Format("%3d", iNummer); break;
    case 1: s = static_cast<UxString>(cDatumBeginn); break;
    case 2: s = static_cast<UxString>(cZeitBeginn); break;
    case 3: s.Format("%7d", iDauer); break;
    case 4: zahl(fMaxQzu * 1000.0); break;
    case 5: zahl(fMaxQab * 1000.0); break;
    case 6: zahl(fMaxQueb * 1000.0); break;
    case 7: zahl(fSumQzu); break;
    case 8: zahl(fSumQab); break;
    case 9: zahl(fSumQueb); break;
    case 10: zahl(fNVorh); break;
    case 11: zahl(fTVorh); break;
    default: break;
    }
    return s;
}

void CRueEreignis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        out << fMaxQzu << fMaxQueb << fSumQzu << fSumQab << fSumQueb << fNVorh;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRueEreignis::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    if (ar.IsStoring()) {
        ar << fMaxQzu << fMaxQueb << fSumQzu << fSumQab << fSumQueb << fNVorh;
        if (DateiHatErweiterung()) ar << fMaxQab;
        return;
    }
    ar >> fMaxQzu >> fMaxQueb >> fSumQzu >> fSumQab >> fSumQueb >> fNVorh;
    if (DateiHatErweiterung()) ar >> fMaxQab;
}

// ---------------------------------------------------------------------------------------
// Balance

CRueBilanz::CRueBilanz() { CRueBilanz::Init1(); }

CRueBilanz::CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue) : CUeberlaufBilanz(model), pRue(rue)
{
    CRueBilanz::Init1();
}

CRueBilanz::CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue, int n) : CRueBilanz(model, rue)
{
    SetMaxAnzahlEreignisse(n);
}

void CRueBilanz::Init1() { InitEreignisse(); }

CBilanz& CRueBilanz::operator=(CBilanz* quelle)
{
    if (auto* r = dynamic_cast<CRueBilanz*>(quelle)) return operator=(r);
    return *this;
}

CRueBilanz& CRueBilanz::operator=(CRueBilanz* quelle)
{
    if (quelle && quelle != this) UebernimmEinstellungen(*quelle);
    return *this;
}

void CRueBilanz::Einstau()
{
    if (!pRue) return;
    const int dt = Zeitschritt();
    OeffneEreignis();
    CRueEreignis* akt = GetAktEreignis();
    const double qzu = pRue->getBilanzQzu();
    const double qab = pRue->getBilanzQab();
    akt->setMaxQab(qab);
    akt->setMaxQzu(qzu);
    akt->setSumQab(dt * qab * 60.0);
    akt->setSumQzu(dt * qzu * 60.0);
    const double queb = pRue->getBilanzQueb();
    if (queb > 0.0) {
        ZaehleUeberlauf(dt);
        akt->setMaxQueb(queb);
        akt->setSumQueb(dt * queb * 60.0);
    }
}

void CRueBilanz::Statistik()
{
    if (!Wiederkehrzeiten(cEinstauListe)) return;
    for (CEreignis* e : cEinstauListe)
        if (static_cast<CRueEreignis*>(e)->fSumQueb > 0.0) e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
}

void CRueBilanz::SchreibeEinstau(UxCSVOutput& out)
{
    UxString name = pRue ? pRue->getBilanzName() : UxString();
    try {
        for (CEreignis* o : cEinstauListe) {
            auto* e = static_cast<CRueEreignis*>(o);
            e->BerechneDauer();
            out << "RUE_EINSTAU" << name << e->BeginnText() << e->EndeText() << e->getDauer() << e->fMaxQzu
                << e->fMaxQueb << e->fSumQzu << e->fSumQab << e->fSumQueb << e->fNVorh;
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRueBilanz::Serialize(CArchive& ar) { SerializeEreignisse(ar, RUNTIME_CLASS(CRueEreignis)); }

void CRueBilanz::InitTabellen()
{
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 2865, 1137, 8064, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRueBilanz");
    pListenInfo->InitTabellenFelder(0, 12, 7007, 7, 1);
    SetTabellenFelder(0, pListenInfo);
    pListenInfo->SetOrgTabellen();
}

void CRueBilanz::SetTabellenFelder(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {70, 1, 1604, 1752, 1}, {70, 1, 1602, 1752, 1},  {70, 1, 1603, 1752, 1}, {70, 1, 1611, 1756, 0},
        {70, 1, 1610, 1756, 0}, {70, 1, 1613, 1756, 0},  {60, 1, 1609, 1779, 1}, {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 12);
}

#include "model/results/AbflussBilanz.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_SERIAL(CAbflussEreignis, CEreignis, 1)
IMPLEMENT_SERIAL(CAbflussBilanz, CBilanz, 1)

CListenInfo* CAbflussBilanz::pListenInfo = nullptr;
// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCAbflussBilanz = CObjekt::MerkeTabellenZeiger(&CAbflussBilanz::pListenInfo, nullptr);
int CAbflussBilanz::bAusgabeKopf = 1;

namespace {

[[noreturn]] void SchreibFehler(UxCSVOutput& out)
{
    UxString datei = out.getName();
    throw CFehler(0, FEHLER_SCHREIBEN, datei);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Event

CAbflussEreignis::CAbflussEreignis() { CAbflussEreignis::Init1(); }

CAbflussEreignis::CAbflussEreignis(CTarveloObjekt* model) : CEreignis(model) { CAbflussEreignis::Init1(); }

void CAbflussEreignis::Init1()
{
    CEreignis::Init1();
    CAbflussEreignis::Clear();
}

void CAbflussEreignis::Clear() { fSumQzu = fSumQab = fMaxQzu = fMaxQab = fTVorh = fNVorh = 0.0; }

CEreignis& CAbflussEreignis::operator=(CEreignis* quelle)
{
    if (auto* a = dynamic_cast<CAbflussEreignis*>(quelle)) return operator=(a);
    return CEreignis::operator=(quelle);
}

CAbflussEreignis& CAbflussEreignis::operator=(CAbflussEreignis* quelle)
{
    if (!quelle || quelle == this) return *this;
    fSumQzu = quelle->fSumQzu;
    fSumQab = quelle->fSumQab;
    fMaxQzu = quelle->fMaxQzu;
    fMaxQab = quelle->fMaxQab;
    fTVorh = quelle->fTVorh;
    fNVorh = quelle->fNVorh;
    CEreignis::operator=(static_cast<CEreignis*>(quelle));
    return *this;
}

CEreignis* CAbflussEreignis::Kopie()
{
    auto* e = new CAbflussEreignis(pTarveloObjekt);
    *e = this;
    return e;
}

bool CAbflussEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = static_cast<double>(iDauer); return true;
    case 1: wert = fMaxQzu; return true;
    case 2: wert = fSumQzu; return true;
    default: return false;
    }
}

UxString CAbflussEreignis::GetTabellenText(int spalte)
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
    case 6: zahl(fSumQzu); break;
    case 7: zahl(fSumQab); break;
    case 8: zahl(fNVorh); break;
    case 9: zahl(fTVorh); break;
    default: break;
    }
    return s;
}

void CAbflussEreignis::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    if (ar.IsStoring())
        ar << fMaxQzu << fMaxQab << fSumQzu << fSumQab << fNVorh << fTVorh;
    else
        ar >> fMaxQzu >> fMaxQab >> fSumQzu >> fSumQab >> fNVorh >> fTVorh;
}

// ---------------------------------------------------------------------------------------
// Balance

CAbflussBilanz::CAbflussBilanz() { CAbflussBilanz::Init1(); }

CAbflussBilanz::CAbflussBilanz(CTarveloObjekt* model, CBilanzEigner* abfluss)
    : CEinstauBilanz(model), pAbfluss(abfluss)
{
    CAbflussBilanz::Init1();
}

CAbflussBilanz::CAbflussBilanz(CTarveloObjekt* model, CBilanzEigner* abfluss, int n) : CAbflussBilanz(model, abfluss)
{
    SetMaxAnzahlEreignisse(n);
}

void CAbflussBilanz::Init1()
{
    InitEreignisse();
    static const double perioden[ANZAHL_HQ] = {0.5, 1.0, 2.0, 5.0, 10.0, 25.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < ANZAHL_HQ; ++i) fTHQ[i] = perioden[i];
    HQLoeschen();
}

void CAbflussBilanz::HQLoeschen()
{
    for (int i = 0; i < ANZAHL_HQ; ++i) {
        fHQ[i] = 0.0;
        iHQGrenze[i] = 0;
    }
}

CBilanz& CAbflussBilanz::operator=(CBilanz* quelle)
{
    if (auto* a = dynamic_cast<CAbflussBilanz*>(quelle)) return operator=(a);
    return *this;
}

CAbflussBilanz& CAbflussBilanz::operator=(CAbflussBilanz* quelle)
{
    if (quelle && quelle != this) UebernimmEinstellungen(*quelle);
    return *this;
}

void CAbflussBilanz::LoescheErgebnisse()
{
    CEinstauBilanz::LoescheErgebnisse();
    // Flood values of an earlier run would stand beside the new run's events.
    HQLoeschen();
}

void CAbflussBilanz::Einstau()
{
    if (!pAbfluss) return;
    const int dt = Zeitschritt();
    OeffneEreignis();
    CAbflussEreignis* akt = GetAktEreignis();
    const double qzu = pAbfluss->getBilanzQzu();
    const double qab = pAbfluss->getBilanzQab();
    akt->setMaxQab(qab);
    akt->setMaxQzu(qzu);
    akt->setSumQab(dt * qab * 60.0);
    akt->setSumQzu(dt * qzu * 60.0);
}

void CAbflussBilanz::Statistik()
{
    // Values that are not computed now would belong to other events or another criterion.
    HQLoeschen();
    if (!Wiederkehrzeiten(cEinstauListe)) return;
    if (!pAbfluss || pAbfluss->getBilanzSortKrit() != 1) return;

    auto ereignis = [this](int i) { return static_cast<CAbflussEreignis*>(cEinstauListe.GetAt(i)); };
    const int L = cEinstauListe.GetCount();
    CAbflussEreignis* F = ereignis(0);
    CAbflussEreignis* Z = ereignis(L - 1);
    for (int j = 0; j < ANZAHL_HQ && fTHQ[j] > 0.0; ++j) {
        const double T = fTHQ[j];
        const double x = 1.0 / T;
        if (T > 1.0 / F->fNVorh) {
            fHQ[j] = F->fMaxQzu;
            iHQGrenze[j] = 1;
        } else if (T < 1.0 / Z->fNVorh) {
            fHQ[j] = Z->fMaxQzu;
            iHQGrenze[j] = -1;
        } else {
            iHQGrenze[j] = 0;
            fHQ[j] = Z->fMaxQzu;
            for (int i = 1; i < L; ++i) {
                CAbflussEreignis* p = ereignis(i - 1);
                CAbflussEreignis* e = ereignis(i);
                if (x < e->fNVorh) {
                    fHQ[j] = p->fMaxQzu + (x - p->fNVorh) * (e->fMaxQzu - p->fMaxQzu) / (e->fNVorh - p->fNVorh);
                    break;
                }
            }
        }
    }
}

double CAbflussBilanz::HQStatistik(double n)
{
    if (cEinstauListe.IsEmpty()) return 0.0;
    auto ereignis = [this](int i) { return static_cast<CAbflussEreignis*>(cEinstauListe.GetAt(i)); };
    const int L = cEinstauListe.GetCount();
    CAbflussEreignis* F = ereignis(0);
    CAbflussEreignis* Z = ereignis(L - 1);
    if (n < F->fNVorh) return F->fMaxQzu;
    if (n >= Z->fNVorh) return Z->fMaxQzu;
    for (int i = 1; i < L; ++i) {
        CAbflussEreignis* p = ereignis(i - 1);
        CAbflussEreignis* e = ereignis(i);
        if (n < e->fNVorh) return p->fMaxQzu + (n - p->fNVorh) * (e->fMaxQzu - p->fMaxQzu) / (e->fNVorh - p->fNVorh);
    }
    return Z->fMaxQzu;
}

void CAbflussBilanz::SchreibeObjekt(UxCSVOutput& out, int)
{
    try {
        out << iAnzahlEinstau << iEinstauMinuten / 1440.0;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAbflussBilanz::SchreibeEinstau(UxCSVOutput& out)
{
    UxString name = pAbfluss ? pAbfluss->getBilanzName() : UxString();
    try {
        for (CEreignis* o : cEinstauListe) {
            auto* e = static_cast<CAbflussEreignis*>(o);
            e->BerechneDauer();
            out << "Abfluss_EINSTAU" << name << e->BeginnText() << e->EndeText() << e->getDauer() << e->fMaxQzu
                << e->fSumQzu << e->fSumQab << e->fNVorh << e->fTVorh;
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAbflussBilanz::Serialize(CArchive& ar) { SerializeEreignisse(ar, RUNTIME_CLASS(CAbflussEreignis)); }

void CAbflussBilanz::InitTabellen()
{
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 2803, 1003, 8062, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbflussBilanz");
    pListenInfo->InitTabellenFelder(0, 10, 7007, 7, 1);
    SetTabellenFelder(0, pListenInfo);
    pListenInfo->SetOrgTabellen();
}

void CAbflussBilanz::SetTabellenFelder(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {70, 1, 1604, 1752, 1}, {70, 1, 1602, 1752, 1},  {70, 1, 1611, 1756, 0}, {70, 1, 1610, 1756, 0},
        {60, 1, 1609, 1779, 1}, {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 10);
}

#include "model/results/BeckenBilanz.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_SERIAL(CBeckenEreignis, CEreignis, 1)
IMPLEMENT_SERIAL(CBeckenBilanz, CBilanz, 1)

CListenInfo* CBeckenBilanz::pListenInfo = nullptr;
// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCBeckenBilanz = CObjekt::MerkeTabellenZeiger(&CBeckenBilanz::pListenInfo, nullptr);
int CBeckenBilanz::bAusgabeKopf = 1;

// ---------------------------------------------------------------------------------------
// Event

CBeckenEreignis::CBeckenEreignis() { CBeckenEreignis::Init1(); }

CBeckenEreignis::CBeckenEreignis(CTarveloObjekt* model) : CEreignis(model) { CBeckenEreignis::Init1(); }

void CBeckenEreignis::Init1()
{
    CEreignis::Init1();
    CBeckenEreignis::Clear();
}

void CBeckenEreignis::Clear()
{
    fMaxQueb = fSumQueb = fMaxWasserstand = fMaxEinstauVolumen = fMaxEinstauQueb = 0.0;
    fSumQzu = fSumQab = fMaxQzu = fMaxQab = fTVorh = fNVorh = 0.0;
}

CEreignis& CBeckenEreignis::operator=(CEreignis* quelle)
{
    if (auto* b = dynamic_cast<CBeckenEreignis*>(quelle)) return operator=(b);
    return CEreignis::operator=(quelle);
}

CBeckenEreignis& CBeckenEreignis::operator=(CBeckenEreignis* quelle)
{
    if (!quelle || quelle == this) return *this;
    fMaxQueb = quelle->fMaxQueb;
    fSumQueb = quelle->fSumQueb;
    fMaxWasserstand = quelle->fMaxWasserstand;
    fMaxEinstauVolumen = quelle->fMaxEinstauVolumen;
    fMaxEinstauQueb = quelle->fMaxEinstauQueb;
    fSumQzu = quelle->fSumQzu;
    fSumQab = quelle->fSumQab;
    fMaxQzu = quelle->fMaxQzu;
    fMaxQab = quelle->fMaxQab;
    fNVorh = quelle->fNVorh;
    CEreignis::operator=(static_cast<CEreignis*>(quelle));
    return *this;
}

CEreignis* CBeckenEreignis::Kopie()
{
    auto* e = new CBeckenEreignis(pTarveloObjekt);
    *e = this;
    return e;
}

bool CBeckenEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = fMaxEinstauQueb; return true;
    case 1: wert = fMaxWasserstand; return true;
    case 2: wert = fMaxQueb; return true;
    case 3: wert = fMaxQab; return true;
    default: return false;
    }
}

UxString CBeckenEreignis::GetTabellenText(int spalte)
{
    UxString s;
    auto zahl = [&s](double v) { s.Format("%7.2lf", v); };
    switch (spalte) {
    case 0: s.Format("%3d", iNummer); break;
    case 1: s = static_cast<UxString>(cDatumBeginn); break;
    case 2: s = static_cast<UxString>(cZeitBeginn); break;
    case 3: s.Format("%7d", iDauer); break;
    case 4: zahl(fMaxWasserstand); break;
    case 5: zahl(fMaxEinstauVolumen); break;
    case 6: zahl(fMaxQzu * 1000.0); break;
    case 7: zahl(fMaxQab * 1000.0); break;
    case 8: zahl(fMaxQueb * 1000.0); break;
    case 9: zahl(fSumQzu); break;
    case 10: zahl(fSumQab); break;
    case 11: zahl(fSumQueb); break;
    case 12: zahl(fMaxEinstauQueb); break;
    case 13: zahl(fNVorh); break;
    case 14: zahl(fTVorh); break;
    default: break;
    }
    return s;
}

void CBeckenEreignis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        out << fMaxWasserstand << fMaxQzu << fMaxQueb << fSumQzu << fSumQab << fSumQueb << fNVorh;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBeckenEreignis::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    if (ar.IsStoring()) {
        ar << fMaxWasserstand << fMaxEinstauVolumen << fMaxQzu << fMaxQueb << fSumQzu << fSumQab << fSumQueb << fNVorh;
        if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.315)) ar << fMaxQab;
        if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.74)) ar << fTVorh;
        return;
    }
    ar >> fMaxWasserstand >> fMaxEinstauVolumen >> fMaxQzu >> fMaxQueb >> fSumQzu >> fSumQab >> fSumQueb >> fNVorh;
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.315)) ar >> fMaxQab;
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.74)) ar >> fTVorh;
    fMaxEinstauQueb = fMaxEinstauVolumen + fSumQueb;
}

// ---------------------------------------------------------------------------------------
// Balance

CBeckenBilanz::CBeckenBilanz() { CBeckenBilanz::Init1(); }

CBeckenBilanz::CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken)
    : CUeberlaufBilanz(model), pBecken(becken)
{
    CBeckenBilanz::Init1();
}

CBeckenBilanz::CBeckenBilanz(CTarveloObjekt* model, CBeckenBilanzEigner* becken, int n)
    : CBeckenBilanz(model, becken)
{
    SetMaxAnzahlEreignisse(n);
}

void CBeckenBilanz::Init1() { InitEreignisse(); }

CBilanz& CBeckenBilanz::operator=(CBilanz* quelle)
{
    if (auto* b = dynamic_cast<CBeckenBilanz*>(quelle)) return operator=(b);
    return *this;
}

CBeckenBilanz& CBeckenBilanz::operator=(CBeckenBilanz* quelle)
{
    if (quelle && quelle != this) UebernimmEinstellungen(*quelle);
    return *this;
}

void CBeckenBilanz::Einstau()
{
    if (!pBecken) return;
    const int dt = Zeitschritt();
    OeffneEreignis();
    CBeckenEreignis* akt = GetAktEreignis();
    const double qzu = pBecken->getBilanzQzu();
    const double qab = pBecken->getBilanzQab();
    akt->setMaxWasserstand(pBecken->getBilanzWasserstand());
    akt->setMaxEinstauVolumen(pBecken->getBilanzVolumenNeu());
    akt->setMaxQab(qab);
    akt->setMaxQzu(qzu);
    akt->setSumQab(dt * 60.0 * qab);
    akt->setSumQzu(dt * 60.0 * qzu);
    const double queb = pBecken->getBilanzQueb();
    if (queb > 0.0) {
        ZaehleUeberlauf(dt);
        akt->setMaxQueb(queb);
        akt->setSumQueb(dt * 60.0 * queb);
    }
}

void CBeckenBilanz::EreignisAbschliessen()
{
    CUeberlaufBilanz::EreignisAbschliessen();
    CBeckenEreignis* akt = GetAktEreignis();
    akt->setMaxEinstauQueb(akt->fMaxEinstauVolumen + akt->fSumQueb);
}

void CBeckenBilanz::Statistik_2()
{
    int k = 1;
    for (CEreignis* e : cEinstauListe) {
        e->SetNummer(k++);
        if (static_cast<CBeckenEreignis*>(e)->fSumQueb > 0.0) e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
    }
}

void CBeckenBilanz::Statistik()
{
    if (!Wiederkehrzeiten(cEinstauListe)) return;
    for (CEreignis* e : cEinstauListe)
        if (static_cast<CBeckenEreignis*>(e)->fSumQueb > 0.0) e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
    if (!pBecken) return;

    auto ereignis = [this](int i) { return static_cast<CBeckenEreignis*>(cEinstauListe.GetAt(i)); };
    const int L = cEinstauListe.GetCount();
    CBeckenEreignis* F = ereignis(0);
    CBeckenEreignis* Z = ereignis(L - 1);
    SBeckenStatistik s;

    // Volume and overflow peak for the design frequency. Beyond the kept range the
    // overflow peak is the one of the event whose volume is taken.
    const double nd = pBecken->getBilanzNBem();
    if (nd < F->fNVorh) {
        s.fVolumenErf = F->Volumen();
        s.fQuebBem = F->fMaxQueb;
        s.iVolumenErfGrenze = 1;
    } else if (nd > Z->fNVorh) {
        s.fVolumenErf = Z->Volumen();
        s.fQuebBem = Z->fMaxQueb;
        s.iVolumenErfGrenze = -1;
    } else {
        s.iVolumenErfGrenze = 0;
        s.fVolumenErf = Z->Volumen();
        s.fQuebBem = Z->fMaxQueb;
        for (int i = 1; i < L; ++i) {
            CBeckenEreignis* p = ereignis(i - 1);
            CBeckenEreignis* e = ereignis(i);
            if (nd < e->fNVorh) {
                const double anteil = (nd - p->fNVorh) / (e->fNVorh - p->fNVorh);
                s.fVolumenErf = p->Volumen() + anteil * (e->Volumen() - p->Volumen());
                s.fQuebBem = p->fMaxQueb + anteil * (e->fMaxQueb - p->fMaxQueb);
                break;
            }
        }
    }

    // Frequency reached by the usable volume.
    const double vb = pBecken->getBilanzUStauVol();
    if (F->Volumen() < vb) {
        s.NVorh = F->fNVorh;
        s.iNVorhGrenze = -1;
    } else if (vb < Z->Volumen()) {
        s.NVorh = Z->fNVorh;
        s.iNVorhGrenze = 1;
    } else {
        s.iNVorhGrenze = 0;
        s.NVorh = Z->fNVorh;
        for (int i = 1; i < L; ++i) {
            CBeckenEreignis* p = ereignis(i - 1);
            CBeckenEreignis* e = ereignis(i);
            if (e->Volumen() < vb) {
                s.NVorh = p->fNVorh + (vb - p->Volumen()) * (e->fNVorh - p->fNVorh) / (e->Volumen() - p->Volumen());
                break;
            }
        }
    }
    cStatistik = s;
    pBecken->setBilanzStatistik(s);
}

void CBeckenBilanz::SchreibeEinstau(UxCSVOutput& out)
{
    UxString name = pBecken ? pBecken->getBilanzName() : UxString();
    try {
        for (CEreignis* o : cEinstauListe) {
            auto* e = static_cast<CBeckenEreignis*>(o);
            e->BerechneDauer();
            out << "BECKEN_EINSTAU" << name << e->BeginnText() << e->EndeText() << e->getDauer() << e->fMaxWasserstand
                << e->fMaxQzu << e->fMaxQueb << e->fSumQzu << e->fSumQab << e->fSumQueb << e->fNVorh;
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        UxString datei = out.getName();
        throw CFehler(0, FEHLER_SCHREIBEN, datei);
    }
}

void CBeckenBilanz::Serialize(CArchive& ar) { SerializeEreignisse(ar, RUNTIME_CLASS(CBeckenEreignis)); }

void CBeckenBilanz::InitTabellen()
{
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 2809, 1016, 8063, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBeckenBilanz");
    pListenInfo->InitTabellenFelder(0, 15, 7007, 7, 1);
    SetTabellenFelder(0, pListenInfo);
    pListenInfo->SetOrgTabellen();
}

void CBeckenBilanz::SetTabellenFelder(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1},  {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {80, 1, 1599, 1754, 1},  {80, 1, 1605, 1756, 1},  {70, 1, 1604, 1752, 1}, {70, 1, 1602, 1752, 1},
        {70, 1, 1603, 1752, 1},  {70, 1, 1611, 1756, 0},  {70, 1, 1610, 1756, 0}, {70, 1, 1613, 1756, 0},
        {70, 1, 1612, 1756, 1},  {60, 1, 1609, 1779, 1},  {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 15);
}

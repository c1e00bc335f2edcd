#include "model/results/BrauchwasserBilanz.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_SERIAL(CUeberlaufEreignis, CEreignis, 1)
IMPLEMENT_SERIAL(CEntleerungEreignis, CEreignis, 1)
IMPLEMENT_SERIAL(CJahresAusgabe, CEreignis, 1)
IMPLEMENT_SERIAL(COptimierung, CEreignis, 1)
IMPLEMENT_SERIAL(CBrauchwasserBilanz, CBilanz, 1)

int CBrauchwasserBilanz::bAusgabeKopf = 1;
CListenInfo* CBrauchwasserBilanz::pListenInfo = nullptr;
// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCBrauchwasserBilanz = CObjekt::MerkeTabellenZeiger(&CBrauchwasserBilanz::pListenInfo, nullptr);

namespace {

UxString Zahl(double v)
{
    UxString s;
    s.Format("%7.2lf", v);
    return s;
}

// Columns 0 to 3, which both event kinds share; false for another column.
bool GemeinsameSpalte(CEreignis& e, int spalte, UxString& s)
{
    switch (spalte) {
    case 0: s.Format("%3d", e.GetNummer()); return true;
    case 1: s = static_cast<UxString>(e.GetDatumBeginn()); return true;
    case 2: s = static_cast<UxString>(e.GetZeitBeginn()); return true;
    case 3: s.Format("%7.0lf", e.GetDauer()); return true;
    default: return false;
    }
}

// Events after this version carry their full set of values.
constexpr double VERSION_VOLLE_EREIGNISSE = 3.003;

} // namespace

// ---------------------------------------------------------------------------------------
// Overflow event

CUeberlaufEreignis::CUeberlaufEreignis() { CUeberlaufEreignis::Init1(); }

CUeberlaufEreignis::CUeberlaufEreignis(CTarveloObjekt* model) : CEreignis(model) { CUeberlaufEreignis::Init1(); }

void CUeberlaufEreignis::Init1()
{
    CEreignis::Init1();
    CUeberlaufEreignis::Clear();
}

void CUeberlaufEreignis::Clear()
{
    fMaxQueb = fSumQueb = fMaxWasserstand = fMaxEinstauVolumen = fMaxEinstauQueb = 0.0;
    fSumQzu = fMaxQzu = fTVorh = fNVorh = 0.0;
}

CEreignis& CUeberlaufEreignis::operator=(CEreignis* quelle)
{
    if (auto* u = dynamic_cast<CUeberlaufEreignis*>(quelle))
        return operator=(u);
    return CEreignis::operator=(quelle);
}

CUeberlaufEreignis& CUeberlaufEreignis::operator=(CUeberlaufEreignis* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fMaxQueb = quelle->fMaxQueb;
    fSumQueb = quelle->fSumQueb;
    fMaxWasserstand = quelle->fMaxWasserstand;
    fMaxEinstauVolumen = quelle->fMaxEinstauVolumen;
    fMaxEinstauQueb = quelle->fMaxEinstauQueb;
    fSumQzu = quelle->fSumQzu;
    fMaxQzu = quelle->fMaxQzu;
    fTVorh = quelle->fTVorh;
    fNVorh = quelle->fNVorh;
    CEreignis::operator=(static_cast<CEreignis*>(quelle));
    return *this;
}

CEreignis* CUeberlaufEreignis::Kopie()
{
    auto* e = new CUeberlaufEreignis(pTarveloObjekt);
    *e = this;
    return e;
}

UxString CUeberlaufEreignis::GetTabellenText(int spalte)
{
    UxString s;
    if (GemeinsameSpalte(*this, spalte, s))
        return s;
    switch (spalte) {
    case 4: return Zahl(fMaxWasserstand);
    case 5: return Zahl(fMaxEinstauVolumen);
    case 6: return Zahl(fMaxQzu * 1000.0);
    case 7: return Zahl(fMaxQueb * 1000.0);
    case 8: return Zahl(fSumQzu);
    case 9: return Zahl(fSumQueb);
    case 10: return Zahl(fMaxEinstauQueb);
    case 11: return Zahl(fNVorh);
    case 12: return Zahl(fTVorh);
    default: return UxString();
    }
}

void CUeberlaufEreignis::SchreibeObjektKopf(UxCSVOutput& out, int modus) { CEreignis::SchreibeObjektKopf(out, modus); }

void CUeberlaufEreignis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        out << "Max. Ueberlauf:" << fMaxQueb;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CUeberlaufEreignis::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    const bool voll = CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_VOLLE_EREIGNISSE);
    if (ar.IsStoring()) {
        ar << fMaxQueb << fSumQueb;
        if (voll)
            ar << fMaxWasserstand << fMaxEinstauVolumen << fMaxEinstauQueb << fSumQzu << fMaxQzu << fTVorh << fNVorh;
        return;
    }
    ar >> fMaxQueb >> fSumQueb;
    if (voll) {
        ar >> fMaxWasserstand >> fMaxEinstauVolumen >> fMaxEinstauQueb >> fSumQzu >> fMaxQzu >> fTVorh >> fNVorh;
        fMaxEinstauQueb = fSumQueb + fMaxEinstauVolumen;
    }
}

// ---------------------------------------------------------------------------------------
// Emptying event

CEntleerungEreignis::CEntleerungEreignis() { CEntleerungEreignis::Init1(); }

CEntleerungEreignis::CEntleerungEreignis(CTarveloObjekt* model) : CEreignis(model) { CEntleerungEreignis::Init1(); }

void CEntleerungEreignis::Init1()
{
    CEreignis::Init1();
    CEntleerungEreignis::Clear();
}

void CEntleerungEreignis::Clear()
{
    fMinWasserstand = MIN_WASSERSTAND_LEER;
    fSumTWZugabe = fSumQzu = fMaxQzu = fTVorh = fNVorh = 0.0;
}

CEreignis& CEntleerungEreignis::operator=(CEreignis* quelle)
{
    if (auto* e = dynamic_cast<CEntleerungEreignis*>(quelle))
        return operator=(e);
    return CEreignis::operator=(quelle);
}

CEntleerungEreignis& CEntleerungEreignis::operator=(CEntleerungEreignis* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fMinWasserstand = quelle->fMinWasserstand;
    fSumTWZugabe = quelle->fSumTWZugabe;
    fSumQzu = quelle->fSumQzu;
    fMaxQzu = quelle->fMaxQzu;
    fTVorh = quelle->fTVorh;
    fNVorh = quelle->fNVorh;
    CEreignis::operator=(static_cast<CEreignis*>(quelle));
    return *this;
}

CEreignis* CEntleerungEreignis::Kopie()
{
    auto* e = new CEntleerungEreignis(pTarveloObjekt);
    *e = this;
    return e;
}

bool CEntleerungEreignis::Kriterium(int, double& wert) const
{
    // The stored duration may be stale; compare what the dates say.
    CEntleerungEreignis kopie;
    kopie.SetBeginn(cDatumBeginn, cZeitBeginn);
    kopie.SetEnde(cDatumEnde, cZeitEnde);
    wert = kopie.GetDauer();
    return true;
}

UxString CEntleerungEreignis::GetTabellenText(int spalte)
{
    UxString s;
    if (GemeinsameSpalte(*this, spalte, s))
        return s;
    switch (spalte) {
    case 4: return Zahl(fMinWasserstand);
    case 5: return Zahl(fSumTWZugabe);
    case 6: return Zahl(fMaxQzu * 1000.0);
    case 7: return Zahl(fSumQzu);
    case 8: return Zahl(fNVorh);
    case 9: return Zahl(fTVorh);
    default: return UxString();
    }
}

void CEntleerungEreignis::SchreibeObjektKopf(UxCSVOutput& out, int modus) { CEreignis::SchreibeObjektKopf(out, modus); }

void CEntleerungEreignis::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        out << "Min. Wasserstand:" << fMinWasserstand;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEntleerungEreignis::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    const bool voll = CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_VOLLE_EREIGNISSE);
    if (ar.IsStoring()) {
        ar << fMinWasserstand << fSumTWZugabe;
        if (voll)
            ar << fSumQzu << fMaxQzu << fTVorh << fNVorh;
        return;
    }
    ar >> fMinWasserstand >> fSumTWZugabe;
    if (voll)
        ar >> fSumQzu >> fMaxQzu >> fTVorh >> fNVorh;
}

// ---------------------------------------------------------------------------------------
// Balance

CBrauchwasserBilanz::CBrauchwasserBilanz() { CBrauchwasserBilanz::Init1(); }

CBrauchwasserBilanz::CBrauchwasserBilanz(CTarveloObjekt* model, CBrauchwasserBilanzEigner* speicher, int n)
    : CBilanz(model), pBrauchwasserSpeicher(speicher)
{
    CBrauchwasserBilanz::Init1();
    SetMaxAnzahlEreignisse(n);
    iMaxAnzahlUeberlauf = iMaxAnzahlEntleerung = n < 0 ? 0 : n;
}

CBrauchwasserBilanz::~CBrauchwasserBilanz()
{
    delete pUeberlaufListe;
    delete pEntleerungListe;
    delete pAktUeberlauf;
    delete pAktEntleerung;
    delete pJahresAusgabeListe;
    delete pOptimierungListe;
    delete pAktJahresAusgabe;
    delete pAktOptimierung;
}

void CBrauchwasserBilanz::Init1()
{
    iAnzahlEntleerung = iAnzahlUeberlauf = iEntleerungMinuten = iUeberlaufMinuten = 0;
    iEntleerungStatus = iUeberlaufStatus = 0;
    bAktiv = 1;
    iMaxAnzahlUeberlauf = iMaxAnzahlEntleerung = 30;
    delete pEntleerungListe;
    delete pUeberlaufListe;
    delete pJahresAusgabeListe;
    delete pOptimierungListe;
    pEntleerungListe = new CEreignisListe;
    pUeberlaufListe = new CEreignisListe;
    pJahresAusgabeListe = new CEreignisListe;
    pOptimierungListe = new CEreignisListe;
    NeueAktuelle();
    delete pAktOptimierung;
    pAktOptimierung = new COptimierung(pTarveloObjekt);
    pEreignisListe = pUeberlaufListe;
}

void CBrauchwasserBilanz::NeueAktuelle()
{
    delete pAktUeberlauf;
    delete pAktEntleerung;
    delete pAktJahresAusgabe;
    pAktUeberlauf = new CUeberlaufEreignis(pTarveloObjekt);
    pAktEntleerung = new CEntleerungEreignis(pTarveloObjekt);
    pAktJahresAusgabe = new CJahresAusgabe(pTarveloObjekt);
}

unsigned int CBrauchwasserBilanz::SetAktiveTabelle(unsigned int typ)
{
    CEreignisListe* listen[] = {pUeberlaufListe, pEntleerungListe, pJahresAusgabeListe, pOptimierungListe};
    if (typ >= 6 && typ <= 9) {
        pEreignisListe = listen[typ - 6];
        iAktiveTabelle = typ - 6;
    } else {
        iAktiveTabelle = 0;
    }
    return iAktiveTabelle;
}

void CBrauchwasserBilanz::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(4, 2816, 8017, 8017, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBrauchwasserBilanz");
    pListenInfo->InitTabellenFelder(0, 13, 1616, 7, 1);
    pListenInfo->InitTabellenFelder(1, 10, 1598, 7, 1);
    pListenInfo->InitTabellenFelder(2, 9, 2228, 7, 1);
    pListenInfo->InitTabellenFelder(3, 7, 2230, 7, 1);
    SetTabellenFelderUeberlauf(0, pListenInfo);
    SetTabellenFelderEntleerung(1, pListenInfo);
    SetTabellenFelderJahresAusgabe(2, pListenInfo);
    SetTabellenFelderOptimierung(3, pListenInfo);
    pListenInfo->SetOrgTabellen();
}

void CBrauchwasserBilanz::SetTabellenFelderUeberlauf(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {80, 1, 1599, 1754, 1}, {80, 1, 1605, 1756, 1},  {70, 1, 1604, 1752, 1}, {70, 1, 1603, 1752, 1},
        {70, 1, 1611, 1756, 0}, {70, 1, 1613, 1756, 0},  {70, 1, 1612, 1756, 1}, {60, 1, 1609, 1779, 1},
        {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 13);
}

void CBrauchwasserBilanz::SetTabellenFelderEntleerung(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {70, 1, 1606, 1754, 0}, {70, 1, 1615, 1756, 1},  {70, 1, 1604, 1752, 1}, {70, 1, 1611, 1756, 0},
        {60, 1, 1609, 1779, 1}, {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 10);
}

void CBrauchwasserBilanz::SetTabellenFelderJahresAusgabe(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 0}, {50, 1, 1597, 1773, 0},
        {70, 1, 1983, 1756, 1},  {70, 1, 1539, 1756, 1}, {100, 1, 1853, 1756, 1},
        {100, 1, 1935, 1756, 1}, {80, 1, 1583, 1816, 1}, {80, 1, 2229, 1816, 1},
    };
    SetzeSpalten(info, t, spalten, 9);
}

void CBrauchwasserBilanz::SetTabellenFelderOptimierung(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1947, 1756, 1},  {70, 1, 1983, 1756, 1}, {70, 1, 1539, 1756, 1}, {100, 1, 1853, 1756, 1},
        {100, 1, 1935, 1756, 1}, {80, 1, 1583, 1816, 1}, {80, 1, 2229, 1816, 1},
    };
    SetzeSpalten(info, t, spalten, 7);
}

void CBrauchwasserBilanz::Einreihen(CEreignisListe& liste, CEreignis& e, int n)
{
    const unsigned int alt = iMaxAnzahlEreignisse;
    iMaxAnzahlEreignisse = n < 0 ? 0u : static_cast<unsigned int>(n);
    CBilanz::AddEreignis(liste, e, 0);
    iMaxAnzahlEreignisse = alt;
}

void CBrauchwasserBilanz::Ueberlauf()
{
    if (!pBrauchwasserSpeicher)
        return;
    if (iUeberlaufStatus == 0) {
        iUeberlaufStatus = 1;
        ++iAnzahlUeberlauf;
        SetzeBeginn(*pAktUeberlauf);
    }
    const double sekunden = Zeitschritt() * 60.0;
    const double qzu = pBrauchwasserSpeicher->getZistQzu();
    const double queb = pBrauchwasserSpeicher->getZistQueb();
    pAktUeberlauf->setMaxWasserstand(pBrauchwasserSpeicher->getZistWasserstand());
    pAktUeberlauf->setMaxEinstauVolumen(pBrauchwasserSpeicher->getZistVolumenNeu());
    pAktUeberlauf->setMaxQzu(qzu);
    pAktUeberlauf->setSumQzu(sekunden * qzu);
    pAktUeberlauf->setMaxQueb(queb);
    pAktUeberlauf->setSumQueb(sekunden * queb);
}

void CBrauchwasserBilanz::UeberlaufEnde()
{
    if (iUeberlaufStatus == 0)
        return;
    iUeberlaufStatus = 0;
    SetzeEnde(*pAktUeberlauf);
    pAktUeberlauf->BerechneDauer();
    iUeberlaufMinuten += static_cast<int>(pAktUeberlauf->getDauer());
    AddUeberlaufEreignis();
    pAktUeberlauf->Clear();
}

void CBrauchwasserBilanz::AddUeberlaufEreignis()
{
    // The kept copy carries stored plus spilled volume; the open event is cleared after.
    const double einstau = pAktUeberlauf->fMaxEinstauQueb;
    pAktUeberlauf->fMaxEinstauQueb = pAktUeberlauf->fMaxEinstauVolumen + pAktUeberlauf->fSumQueb;
    Einreihen(*pUeberlaufListe, *pAktUeberlauf, iMaxAnzahlUeberlauf);
    pAktUeberlauf->fMaxEinstauQueb = einstau;
}

void CBrauchwasserBilanz::Entleerung()
{
    if (!pBrauchwasserSpeicher)
        return;
    if (iEntleerungStatus == 0) {
        iEntleerungStatus = 1;
        ++iAnzahlEntleerung;
        SetzeBeginn(*pAktEntleerung);
    }
    const double qzu = pBrauchwasserSpeicher->getZistQzu();
    pAktEntleerung->setMinWasserstand(pBrauchwasserSpeicher->getZistWasserstand());
    pAktEntleerung->setSumTWZugabe(pBrauchwasserSpeicher->getZistTWZugabe());
    pAktEntleerung->setMaxQzu(qzu);
    pAktEntleerung->setSumQzu(Zeitschritt() * 60.0 * qzu);
}

void CBrauchwasserBilanz::EntleerungEnde()
{
    if (iEntleerungStatus == 0)
        return;
    iEntleerungStatus = 0;
    SetzeEnde(*pAktEntleerung);
    pAktEntleerung->BerechneDauer();
    iEntleerungMinuten += static_cast<int>(pAktEntleerung->getDauer());
    AddEntleerungEreignis();
    pAktEntleerung->Clear();
}

void CBrauchwasserBilanz::AddEntleerungEreignis() { Einreihen(*pEntleerungListe, *pAktEntleerung, iMaxAnzahlEntleerung); }

void CBrauchwasserBilanz::Statistik()
{
    if (Wiederkehrzeiten(*pEntleerungListe))
        for (CEreignis* e : *pEntleerungListe)
            if (static_cast<CEntleerungEreignis*>(e)->fSumTWZugabe > 0.0)
                e->SetImage(EREIGNIS_IMAGE_ENTLEERUNG);
    if (Wiederkehrzeiten(*pUeberlaufListe))
        for (CEreignis* e : *pUeberlaufListe)
            if (static_cast<CUeberlaufEreignis*>(e)->fSumQueb > 0.0)
                e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
}

void CBrauchwasserBilanz::LoescheErgebnisse()
{
    pEntleerungListe->RemoveAll();
    pUeberlaufListe->RemoveAll();
    pJahresAusgabeListe->RemoveAll();
    delete pAktOptimierung;
    pAktOptimierung = new COptimierung(pTarveloObjekt);
    iAnzahlEntleerung = iAnzahlUeberlauf = iEntleerungMinuten = iUeberlaufMinuten = 0;
    iEntleerungStatus = iUeberlaufStatus = 0;
    NeueAktuelle();
}

void CBrauchwasserBilanz::Bilanziere()
{
    if (!pBrauchwasserSpeicher)
        return;
    const double sekunden = Zeitschritt() * 60.0;
    const double qzu = pBrauchwasserSpeicher->getZistQzu();
    if (pBrauchwasserSpeicher->getZistWasserstand() > pBrauchwasserSpeicher->getZistHDauer()) {
        if (iEntleerungStatus == 1) {
            iEntleerungStatus = 0;
            ++iAnzahlEntleerung;
            SetzeEnde(*pAktEntleerung);
            pAktEntleerung->BerechneDauer();
            AddEntleerungEreignis();
            delete pAktEntleerung;
            pAktEntleerung = new CEntleerungEreignis(pTarveloObjekt);
        }
    } else {
        if (iEntleerungStatus == 0) {
            iEntleerungStatus = 1;
            SetzeBeginn(*pAktEntleerung);
        }
        pAktEntleerung->setMinWasserstand(pBrauchwasserSpeicher->getZistWasserstand());
        pAktEntleerung->setSumTWZugabe(pBrauchwasserSpeicher->getZistTWZugabe());
        pAktEntleerung->setMaxQzu(qzu);
        pAktEntleerung->setSumQzu(sekunden * qzu);
    }
    const double queb = pBrauchwasserSpeicher->getZistQueb();
    if (queb <= 0.0) {
        if (iUeberlaufStatus == 1) {
            iUeberlaufStatus = 0;
            ++iAnzahlUeberlauf;
            SetzeEnde(*pAktUeberlauf);
            pAktUeberlauf->BerechneDauer();
            AddUeberlaufEreignis();
            delete pAktUeberlauf;
            pAktUeberlauf = new CUeberlaufEreignis(pTarveloObjekt);
        }
    } else {
        if (iUeberlaufStatus == 0) {
            iUeberlaufStatus = 1;
            SetzeBeginn(*pAktUeberlauf);
        }
        pAktUeberlauf->setMaxQueb(queb);
        pAktUeberlauf->setSumQueb(sekunden * queb);
        pAktUeberlauf->setMaxQzu(qzu);
        pAktUeberlauf->setSumQzu(sekunden * qzu);
    }
}

void CBrauchwasserBilanz::Serialize(CArchive& ar)
{
    CBilanz::Serialize(ar);
    if (ar.IsLoading()) {
        pEntleerungListe->RemoveAll();
        pUeberlaufListe->RemoveAll();
    }
    pEntleerungListe->Serialize(ar, RUNTIME_CLASS(CEntleerungEreignis));
    pUeberlaufListe->Serialize(ar, RUNTIME_CLASS(CUeberlaufEreignis));
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.745)) {
        if (ar.IsLoading()) {
            pJahresAusgabeListe->RemoveAll();
            pOptimierungListe->RemoveAll();
        }
        pJahresAusgabeListe->Serialize(ar, RUNTIME_CLASS(CJahresAusgabe));
        pOptimierungListe->Serialize(ar, RUNTIME_CLASS(COptimierung));
    }
    if (ar.IsStoring()) {
        ar << iMaxAnzahlEntleerung << iMaxAnzahlUeberlauf << bAktiv << iAnzahlEntleerung << iEntleerungMinuten
           << iAnzahlUeberlauf << iUeberlaufMinuten;
        return;
    }
    ar >> iMaxAnzahlEntleerung >> iMaxAnzahlUeberlauf >> bAktiv >> iAnzahlEntleerung >> iEntleerungMinuten >>
        iAnzahlUeberlauf >> iUeberlaufMinuten;
}

// ---------------------------------------------------------------------------------------
// Yearly and optimisation records

bool Deckungsgrad(double entnahme, double twZugabe, double& prozent)
{
    const double bedarf = twZugabe + entnahme;
    if (bedarf == 0.0)
        return false;
    prozent = entnahme / bedarf * 100.0;
    return true;
}

bool RWAusnutzung(double zulauf, double ueberlauf, double& prozent)
{
    if (zulauf == 0.0)
        return false;
    prozent = (zulauf - ueberlauf) / zulauf * 100.0;
    return true;
}

namespace {

UxString Deckung(double entnahme, double twZugabe)
{
    double p = 0.0;
    return Deckungsgrad(entnahme, twZugabe, p) ? Zahl(p) : UxString();
}

UxString Ausnutzung(double zulauf, double ueberlauf)
{
    double p = 0.0;
    return RWAusnutzung(zulauf, ueberlauf, p) ? Zahl(p) : UxString();
}

constexpr double VERSION_ERGEBNISSATZ = 3.745;

} // namespace

CJahresAusgabe::CJahresAusgabe() { CJahresAusgabe::Init1(); }

CJahresAusgabe::CJahresAusgabe(CTarveloObjekt* model) : CEreignis(model) { CJahresAusgabe::Init1(); }

void CJahresAusgabe::Init1()
{
    CEreignis::Init1();
    fSumZulauf = fSumTWZugabe = fSumEntnahme = fSumUeberlauf = fReserve1 = fReserve2 = 0.0;
}

void CJahresAusgabe::Clear() { fSumZulauf = fSumTWZugabe = fSumEntnahme = fSumUeberlauf = 0.0; }

CEreignis& CJahresAusgabe::operator=(CEreignis* quelle)
{
    if (auto* j = dynamic_cast<CJahresAusgabe*>(quelle))
        return operator=(j);
    return CEreignis::operator=(quelle);
}

CJahresAusgabe& CJahresAusgabe::operator=(CJahresAusgabe* q)
{
    if (!q || q == this)
        return *this;
    fSumZulauf = q->fSumZulauf;
    fSumTWZugabe = q->fSumTWZugabe;
    fSumEntnahme = q->fSumEntnahme;
    fSumUeberlauf = q->fSumUeberlauf;
    fReserve1 = q->fReserve1;
    fReserve2 = q->fReserve2;
    CEreignis::operator=(static_cast<CEreignis*>(q));
    return *this;
}

CEreignis* CJahresAusgabe::Kopie()
{
    auto* e = new CJahresAusgabe(pTarveloObjekt);
    *e = this;
    return e;
}

UxString CJahresAusgabe::GetTabellenText(int spalte)
{
    switch (spalte) {
    case 0: return static_cast<UxString>(cDatumBeginn);
    case 1: return static_cast<UxString>(cZeitBeginn);
    case 2: {
        UxString s;
        s.Format("%7.0lf", GetDauer());
        return s;
    }
    case 3: return Zahl(fSumZulauf);
    case 4: return Zahl(fSumUeberlauf);
    case 5: return Zahl(fSumEntnahme);
    case 6: return Zahl(fSumTWZugabe);
    case 7: return Deckung(fSumEntnahme, fSumTWZugabe);
    case 8: return Ausnutzung(fSumZulauf, fSumUeberlauf);
    default: return UxString();
    }
}

void CJahresAusgabe::SchreibeObjektKopf(UxCSVOutput& out, int modus) { CEreignis::SchreibeObjektKopf(out, modus); }

void CJahresAusgabe::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        out << "Zulauf:" << fSumZulauf;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CJahresAusgabe::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    if (!CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_ERGEBNISSATZ))
        return;
    if (ar.IsStoring())
        ar << fSumZulauf << fSumTWZugabe << fSumUeberlauf << fSumEntnahme << fReserve1 << fReserve2;
    else
        ar >> fSumZulauf >> fSumTWZugabe >> fSumUeberlauf >> fSumEntnahme >> fReserve1 >> fReserve2;
}

COptimierung::COptimierung() { COptimierung::Init1(); }

COptimierung::COptimierung(CTarveloObjekt* model) : CEreignis(model) { COptimierung::Init1(); }

void COptimierung::Init1()
{
    CEreignis::Init1();
    fSumZulauf = fSumTWZugabe = fVolumen = fSumEntnahme = fSumUeberlauf = 0.0;
}

void COptimierung::Clear() { fSumZulauf = fSumTWZugabe = fSumEntnahme = fSumUeberlauf = 0.0; }

CEreignis& COptimierung::operator=(CEreignis* quelle)
{
    if (auto* o = dynamic_cast<COptimierung*>(quelle))
        return operator=(o);
    return CEreignis::operator=(quelle);
}

COptimierung& COptimierung::operator=(COptimierung* q)
{
    if (!q || q == this)
        return *this;
    fSumZulauf = q->fSumZulauf;
    fSumTWZugabe = q->fSumTWZugabe;
    fVolumen = q->fVolumen;
    fSumEntnahme = q->fSumEntnahme;
    fSumUeberlauf = q->fSumUeberlauf;
    CEreignis::operator=(static_cast<CEreignis*>(q));
    return *this;
}

CEreignis* COptimierung::Kopie()
{
    auto* e = new COptimierung(pTarveloObjekt);
    *e = this;
    return e;
}

UxString COptimierung::GetTabellenText(int spalte)
{
    switch (spalte) {
    case 0: return Zahl(fVolumen);
    case 1: return Zahl(fSumZulauf);
    case 2: return Zahl(fSumUeberlauf);
    case 3: return Zahl(fSumEntnahme);
    case 4: return Zahl(fSumTWZugabe);
    case 5: return Deckung(fSumEntnahme, fSumTWZugabe);
    case 6: return Ausnutzung(fSumZulauf, fSumUeberlauf);
    default: return UxString();
    }
}

void COptimierung::SchreibeObjektKopf(UxCSVOutput& out, int modus) { CEreignis::SchreibeObjektKopf(out, modus); }

void COptimierung::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        out << "Volumen:" << fVolumen;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void COptimierung::Serialize(CArchive& ar)
{
    CEreignis::Serialize(ar);
    if (!CheckVersionsNummer(fVersionsNummerDatei_g, VERSION_ERGEBNISSATZ))
        return;
    if (ar.IsStoring())
        ar << fVolumen << fSumZulauf << fSumTWZugabe << fSumUeberlauf << fSumEntnahme;
    else
        ar >> fVolumen >> fSumZulauf >> fSumTWZugabe >> fSumUeberlauf >> fSumEntnahme;
}

void CBrauchwasserBilanz::JahresAusgabe() { SetzeBeginn(*pAktJahresAusgabe); }

void CBrauchwasserBilanz::JahresAusgabeEnde()
{
    SetzeEnde(*pAktJahresAusgabe);
    pAktJahresAusgabe->BerechneDauer();
    if (pBrauchwasserSpeicher) {
        pAktJahresAusgabe->fSumZulauf = pBrauchwasserSpeicher->getZistSumZulauf();
        pAktJahresAusgabe->fSumUeberlauf = pBrauchwasserSpeicher->getZistSumUeberlauf();
        pAktJahresAusgabe->fSumEntnahme = pBrauchwasserSpeicher->getZistSumEntnahme();
        pAktJahresAusgabe->fSumTWZugabe = pBrauchwasserSpeicher->getZistSumTWZugabe();
    }
    AddJahresAusgabe();
    pAktJahresAusgabe->Clear();
}

void CBrauchwasserBilanz::AddJahresAusgabe() { pJahresAusgabeListe->AddTail(pAktJahresAusgabe->Kopie()); }

void CBrauchwasserBilanz::JAumrechnen()
{
    // Backwards, so that each subtraction still sees the cumulative values before it.
    for (int i = pJahresAusgabeListe->GetCount() - 1; i >= 1; --i) {
        auto* j = static_cast<CJahresAusgabe*>(pJahresAusgabeListe->GetAt(i));
        auto* v = static_cast<CJahresAusgabe*>(pJahresAusgabeListe->GetAt(i - 1));
        j->fSumZulauf -= v->fSumZulauf;
        j->fSumUeberlauf -= v->fSumUeberlauf;
        j->fSumEntnahme -= v->fSumEntnahme;
        j->fSumTWZugabe -= v->fSumTWZugabe;
    }
}

void CBrauchwasserBilanz::OptimierungEnde()
{
    if (pBrauchwasserSpeicher) {
        pAktOptimierung->fVolumen = pBrauchwasserSpeicher->getZistKapazitaet();
        pAktOptimierung->fSumZulauf = pBrauchwasserSpeicher->getZistSumZulauf();
        pAktOptimierung->fSumUeberlauf = pBrauchwasserSpeicher->getZistSumUeberlauf();
        pAktOptimierung->fSumEntnahme = pBrauchwasserSpeicher->getZistSumEntnahme();
        pAktOptimierung->fSumTWZugabe = pBrauchwasserSpeicher->getZistSumTWZugabe();
    }
    AddOptimierung();
    pAktOptimierung->Clear();
}

void CBrauchwasserBilanz::AddOptimierung() { pOptimierungListe->AddTail(pAktOptimierung->Kopie()); }

void CBrauchwasserBilanz::LoescheOptListe() { pOptimierungListe->RemoveAll(); }

// ---------------------------------------------------------------------------------------
// CSV export

void CBrauchwasserBilanz::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << "";
    } catch (UxCSVOutput::Failure&) {
        UxString datei = out.getName();
        throw CFehler(0, FEHLER_SCHREIBEN, datei);
    }
}

void CBrauchwasserBilanz::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    const UxString name = pBrauchwasserSpeicher ? pBrauchwasserSpeicher->getZistName() : UxString();
    auto liste = [&](CEreignisListe& l, const char* keine) {
        try {
            if (l.IsEmpty()) {
                out << name << keine;
                out.nextline();
                return;
            }
        } catch (UxCSVOutput::Failure&) {
            UxString datei = out.getName();
            throw CFehler(0, FEHLER_SCHREIBEN, datei);
        }
        int i = 0;
        for (CEreignis* e : l) {
            try {
                out << name << i++;
            } catch (UxCSVOutput::Failure&) {
                UxString datei = out.getName();
                throw CFehler(0, FEHLER_SCHREIBEN, datei);
            }
            e->SchreibeObjekt(out, modus);
        }
    };
    liste(*pEntleerungListe, "Keine Entleerung-Ereignisse");
    liste(*pUeberlaufListe, "Keine Ueberlauf-Ereignisse");
}

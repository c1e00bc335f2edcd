#include "model/quality/StoffG.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"

#include <algorithm>
#include <vector>

int iAnzahlStoffe_g = 0;

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

int Begrenzt(int n)
{
    return std::clamp(n, 0, MAX_STOFFE);
}

// A count read from an archive must fit the slots: more is a model this program does not
// compute, and the user is told so; below none is a broken file.
int PruefeAnzahl(CArchive& ar, int n)
{
    if (n > MAX_STOFFE)
        throw CFehler(0, FEHLER_MODELL, 5055);
    if (n < 0)
        throw CArchiveException(CArchiveException::generic, ar.m_strFileName, CString("pollutant count"));
    return n;
}

constexpr UINT kKlaerNamen[] = {4037, 4038, 4039};             // CSB, N, P
constexpr UINT kGueteNamen[] = {4091, 4092, 4090, 4093, 4094}; // BSB, NH4-N, AFS, Alk, Ct

// Display names and tables of the 14 source sets; surface 0 none, 1 road, 2 roof, 3 other.
struct SewsysSetArt {
    UINT nameID;
    int flaeche;
    const char* tabelle;
};
constexpr SewsysSetArt kSewsysSets[CStoffG::kAnzahlSewsysSets] = {
    {2163, 0, "WET DEPOSITION"}, {2083, 1, "TYRES"},          {2084, 1, "ROAD MATERIAL"},
    {2165, 1, "EXHAUSTS"},       {2096, 1, "BRAKE WEAR"},     {2164, 1, "DRY DEPOSITION"},
    {2166, 1, "ZINC SURFACES"},  {2167, 1, "COPPER SURFACES"}, {2168, 1, "OIL DISCHARGE"},
    {2095, 1, "CATALYST"},       {2164, 2, ""},               {2166, 2, ""},
    {2167, 2, ""},               {2164, 3, ""},
};

} // namespace

// ======================================================================================
// Source parameter set
// ======================================================================================

IMPLEMENT_SERIAL(CStoffSewsysParameterSet, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CStoffSewsysParameterSet)

CStoffSewsysParameterSet::CStoffSewsysParameterSet()
{
    CStoffSewsysParameterSet::Init1();
    sName = Text(3113);
}

CStoffSewsysParameterSet::CStoffSewsysParameterSet(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    CStoffSewsysParameterSet::Init1();
}

CStoffSewsysParameterSet::CStoffSewsysParameterSet(CTarveloObjekt* model, CStoffSewsysParameterSet* quelle)
    : CObjekt(model)
{
    CStoffSewsysParameterSet::Init1();
    operator=(quelle);
}

void CStoffSewsysParameterSet::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2871);
    sKurzName = Text(4065);
    iTyp = 8190;
    iImageID = 120;
    fWert.fill(0.0);
    fEinheitFaktor = 1e-6;
    bAktiv = 1;
}

namespace {

// The record view's rows of a pollutant definition: the count, then per pollutant number its
// name (or nothing).
std::vector<std::pair<UxString, UxString>> StoffZeilen(int anzahl, const std::array<UxString, MAX_STOFFE>* namen)
{
    std::vector<std::pair<UxString, UxString>> zeilen;
    UxString zahl;
    zahl.Format("%4d", anzahl);
    zahl.Trim();
    zeilen.emplace_back(Text(1877), zahl);
    for (int i = 1; i <= anzahl && i <= MAX_STOFFE; ++i) {
        UxString titel = Text(1878), nummer;
        nummer.Format("%d", i);
        titel.Replace("%1", nummer);
        zeilen.emplace_back(titel, namen ? (*namen)[static_cast<size_t>(i - 1)] : UxString());
    }
    return zeilen;
}

} // namespace

void CStoffSewsysParameterSet::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(2, 2871, 1148, 1162, 27, 1);
    for (int t = 0; t < 2; ++t)
        pListenInfo->InitTabellenFelder(t, 2, 7000, 0, 1);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(1163, 8190);
    CObjekt::ErzeugeDBFelder(pDBFeldListe);
}

void CStoffSewsysParameterSet::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeKopfAnfang(out);
    CObjekt::SchreibeObjektKopf(out, modus);
    SchreibeZeilenEnde(out);
    bAusgabeKopf = 0;
}

void CStoffSewsysParameterSet::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeSatzAnfang(out);
    CObjekt::SchreibeObjekt(out, modus);
    SchreibeZeilenEnde(out);
}

std::vector<std::pair<UxString, UxString>> CStoffSewsysParameterSet::FeldWerte() const
{
    return StoffZeilen(pStoffG ? pStoffG->getAnzahlStoffe() : 0, nullptr);
}

void CStoffSewsysParameterSet::SetBesitzer(CStoffG* stoffG, CTarveloObjekt* model)
{
    pStoffG = stoffG;
    pTarveloObjekt = model;
}

CStoffSewsysParameterSet& CStoffSewsysParameterSet::operator=(CStoffSewsysParameterSet* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    pStoffG = quelle->pStoffG;
    pTarveloObjekt = quelle->pTarveloObjekt;
    int n = pStoffG ? pStoffG->getAnzahlStoffe() : MAX_STOFFE;
    for (int i = 0; i < n; ++i)
        fWert[static_cast<size_t>(i)] = quelle->fWert[static_cast<size_t>(i)];
    cTabelle = quelle->cTabelle;
    cEinheit = quelle->cEinheit;
    fEinheitFaktor = quelle->fEinheitFaktor;
    bAktiv = quelle->bAktiv;
    UxString name = quelle->sName;
    sName = name;
    sKommentar = quelle->sKommentar;
    return *this;
}

void CStoffSewsysParameterSet::Kopiere(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CStoffSewsysParameterSet*>(quelle))
        operator=(s);
}

void CStoffSewsysParameterSet::LoescheErgebnisse()
{
    fErgebnis.fill(0.0);
}

int CStoffSewsysParameterSet::CheckData(int code)
{
    CObjekt::CheckData(code);
    return 1;
}

void CStoffSewsysParameterSet::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        for (double w : fWert)
            ar << w;
        ar << static_cast<const CString&>(cEinheit);
        ar << static_cast<const CString&>(cTabelle);
        if (CheckVersionsNummer(v, 3.699))
            ar << fEinheitFaktor;
        if (CheckVersionsNummer(v, 3.706))
            ar << bAktiv;
    } else {
        for (double& w : fWert)
            ar >> w;
        CString s;
        ar >> s;
        cEinheit = s;
        ar >> s;
        cTabelle = s;
        if (CheckVersionsNummer(v, 3.699))
            ar >> fEinheitFaktor;
        if (CheckVersionsNummer(v, 3.706))
            ar >> bAktiv;
    }
}

// ======================================================================================
// Pollutant definition
// ======================================================================================

IMPLEMENT_SERIAL(CStoffG, CTextElement, 1)
IMPLEMENT_OBJEKT_STATICS(CStoffG)

CStoffG::CStoffG()
{
    CStoffG::Init1();
}

CStoffG::CStoffG(CTarveloObjekt* model, UxString name) : CTextElement(model, name)
{
    CStoffG::Init1();
    InitFelder();
}

CStoffG::CStoffG(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version) : CTextElement(model)
{
    if (pTarveloObjekt)
        pTarveloObjekt->SetzeEinzelsatz(this);
    CStoffG::Init1();
    InitFelder();
    LeseSatzImKonstruktor(*this, in, kosim, version);
}

CStoffG::CStoffG(CTarveloObjekt* model, CStoffG* quelle) : CTextElement(model)
{
    if (pTarveloObjekt)
        pTarveloObjekt->SetzeEinzelsatz(this);
    CStoffG::Init1();
    InitFelder();
    operator=(quelle);
}

CStoffG::~CStoffG()
{
    // The model must not keep a pointer to a definition that is gone.
    if (pTarveloObjekt && pTarveloObjekt->pStoffG == this)
        pTarveloObjekt->pStoffG = nullptr;
}

// ---- Pollutant count ----

void CStoffG::SetzeAnzahlStoffe(CTarveloObjekt* model, int n)
{
    n = Begrenzt(n);
    iAnzahlStoffe_g = n;
    if (!model)
        return;
    bool geaendert = model->iAnzStoffe != n;
    model->iAnzStoffe = n;
    if (model->pStoffG)
        model->pStoffG->iAnzahlStoffe = n;
    if (!geaendert || !model->Objektliste)
        return;
    // The calls may change the list.
    std::vector<CObjekt*> objekte(model->Objektliste->begin(), model->Objektliste->end());
    for (CObjekt* o : objekte)
        o->InitFrachtVirtuell(n);
}

void CStoffG::SetAnzahlStoffe(int n)
{
    iAnzahlStoffe = Begrenzt(n);
    SetzeAnzahlStoffe(pTarveloObjekt, iAnzahlStoffe);
}

int CStoffG::ZaehleNamen() const
{
    int n = 0;
    while (n < MAX_STOFFE && !cStoffName[static_cast<size_t>(n)].IsEmpty())
        ++n;
    return n;
}

std::vector<std::pair<UxString, UxString>> CStoffG::FeldWerte() const
{
    return StoffZeilen(iAnzahlStoffe, &cStoffName);
}

// ---- Slots ----

UxString CStoffG::getNameKonz(int i) const
{
    if (i < 0 || i >= MAX_STOFFE)
        return UxString();
    return cStoffName[static_cast<size_t>(i)];
}

void CStoffG::setNameKonz(int i, const UxString& name)
{
    if (i >= 0 && i < MAX_STOFFE)
        cStoffName[static_cast<size_t>(i)] = name;
}

double CStoffG::GetAbsetzverfuegbarkeit(int i) const
{
    if (i < 0 || i >= MAX_STOFFE)
        return 0.0;
    return fAbsetzverfuegbarkeit[static_cast<size_t>(i)];
}

void CStoffG::SetAbsetzverfuegbarkeit(int i, double wert)
{
    if (i >= 0 && i < MAX_STOFFE)
        fAbsetzverfuegbarkeit[static_cast<size_t>(i)] = wert;
}

int CStoffG::getIndex(const UxString& name) const
{
    CString gesucht = name;
    gesucht.MakeUpper();
    for (int i = 0; i < MAX_STOFFE; ++i) {
        CString s = cStoffName[static_cast<size_t>(i)];
        s.MakeUpper();
        if (s == gesucht)
            return i;
    }
    return -1;
}

int CStoffG::getIndex(UINT nameID) const
{
    return getIndex(Text(nameID));
}

void CStoffG::ErgaenzeNamen(const UINT* ids, int anzahl)
{
    for (int k = 0; k < anzahl; ++k) {
        UxString name = Text(ids[k]);
        bool da = false;
        for (const UxString& s : cStoffName)
            if (s == name)
                da = true;
        if (da)
            continue;
        if (iAnzahlStoffe >= MAX_STOFFE)
            throw CFehler(0, FEHLER_MODELL, 5055);
        cStoffName[static_cast<size_t>(iAnzahlStoffe)] = name;
        SetAnzahlStoffe(iAnzahlStoffe + 1);
    }
}

void CStoffG::ParameterAnpassen()
{
    // Each appended name goes through the count setter at once, so that a 5055 raised
    // later leaves model, library and arrays with the names appended so far.
    if (CTarveloObjekt::bKlaer)
        ErgaenzeNamen(kKlaerNamen, 3);
    if (CTarveloObjekt::bGuete)
        ErgaenzeNamen(kGueteNamen, 5);
}

int CStoffG::ZaehleTreffer(const UINT* ids, int anzahl) const
{
    int treffer = 0;
    for (const UxString& s : cStoffName)
        for (int k = 0; k < anzahl; ++k)
            if (!s.IsEmpty() && s == Text(ids[k]))
                ++treffer;
    return treffer;
}

int CStoffG::CheckParameter()
{
    int ergebnis = 1;
    if (CTarveloObjekt::bKlaer && ZaehleTreffer(kKlaerNamen, 3) != 3)
        ergebnis = 0;
    if (CTarveloObjekt::bGuete && ZaehleTreffer(kGueteNamen, 5) != 5)
        ergebnis = 0;
    return ergebnis;
}

// ---- Source parameter sets ----

CStoffSewsysParameterSet* CStoffG::GetSewsysSet(int i)
{
    if (i < 0 || i >= kAnzahlSewsysSets)
        return nullptr;
    return &cSewsysSet[static_cast<size_t>(i)];
}

double CStoffG::getKonzRegen(int i) const
{
    const CStoffSewsysParameterSet& nass = cSewsysSet[0];
    if (!nass.bAktiv || i < 0 || i >= MAX_STOFFE)
        return 0.0;
    return nass.fWert[static_cast<size_t>(i)];
}

int CStoffG::HatSewsysParameter() const
{
    for (const CStoffSewsysParameterSet& s : cSewsysSet)
        if (!s.cEinheit.IsEmpty())
            return 1;
    return 0;
}

void CStoffG::InitSewsysNamen()
{
    static constexpr UINT kFlaeche[] = {0, 2092, 2093, 2094};
    for (int i = 0; i < kAnzahlSewsysSets; ++i) {
        const SewsysSetArt& art = kSewsysSets[i];
        UxString name = Text(art.nameID);
        if (art.flaeche > 0)
            name += UxString(" - ") + Text(kFlaeche[art.flaeche]);
        cSewsysSet[static_cast<size_t>(i)].setName(name);
        if (*art.tabelle && cSewsysSet[static_cast<size_t>(i)].cTabelle.IsEmpty())
            cSewsysSet[static_cast<size_t>(i)].cTabelle = art.tabelle;
    }
}

void CStoffG::SetzeSewsysVorgaben()
{
    fReifenmaterial = 0.0;
    fStrassenmaterial = 0.0;
    fFahrleistung = 0.0;
    fAnteilSchwerverkehr = 10.0;
    fBeitragSchwerverkehr = 33.0;
    fAnfangsTage = 4.0;
    fFaktorStrasse = 0.7;
    fAbnahme = 0.0002;
    fAbtrag = 0.036;
    fFaktorZinkStrasse = 1.0;
    fFaktorDach = 0.5;
    bSewsysAusgabe = 1;
}

void CStoffG::BerechneSewsysParameter()
{
    // Share and contribution are percentages; a zero divisor leaves the factor at 0.
    double s = fAnteilSchwerverkehr / 100.0;
    double b = fBeitragSchwerverkehr / 100.0;
    auto Teile = [](double z, double n) { return n != 0.0 ? z / n : 0.0; };
    fLKWReifen = Teile(fReifenmaterial * b * 1000.0, fFahrleistung * s);
    fPKWReifen = Teile((1.0 - b) * fReifenmaterial * 1000.0, fFahrleistung * (1.0 - s));
    fLKWStrasse = Teile(b * fStrassenmaterial * 1000.0, fFahrleistung * s);
    fPKWStrasse = Teile((1.0 - b) * fStrassenmaterial * 1000.0, fFahrleistung * (1.0 - s));
    int dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittSek : 0;
    fAbtragSchritt = dt * fAbtrag / 60.0;
    fAbnahmeSek = fAbnahme / 60.0;
}

// ---- Object operations ----

void CStoffG::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2871);
    sKurzName = Text(4065);
    iTyp = 8150;
    iImageID = 115;
    iAnzahlStoffe = Begrenzt(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g);
    fAbsetzverfuegbarkeit.fill(0.0);
    SetzeSewsysVorgaben();
    InitSewsysNamen();
}

void CStoffG::Init2()
{
    CObjekt::Init2();
    InitFelder();
    InitSewsysNamen();
}

void CStoffG::InitFelder()
{
    for (int i = 0; i < 10; ++i)
        cSewsysSet[static_cast<size_t>(i)].SetBesitzer(this, pTarveloObjekt);
}

void CStoffG::Neu()
{
    CObjekt::Neu();
    for (UxString& s : cStoffName)
        s.Empty();
    fAbsetzverfuegbarkeit.fill(0.0);
    int n;
    if (CTarveloObjekt::bKlaer) {
        for (int k = 0; k < 3; ++k)
            cStoffName[static_cast<size_t>(k)] = Text(kKlaerNamen[k]);
        n = 3;
    } else if (!CTarveloObjekt::bGuete) {
        cStoffName[0] = Text(4037);
        n = 1;
    } else {
        for (int k = 0; k < 5; ++k)
            cStoffName[static_cast<size_t>(k)] = Text(kGueteNamen[k]);
        n = 5;
    }
    fAbsetzverfuegbarkeit[0] = 1.0;
    SetAnzahlStoffe(n);
}

void CStoffG::InitSimulation()
{
    CObjekt::InitSimulation();
    if (CTarveloObjekt::bSewsys) {
        cSewsysSet[10] = &cSewsysSet[5];
        cSewsysSet[11] = &cSewsysSet[6];
        cSewsysSet[12] = &cSewsysSet[7];
        cSewsysSet[13] = &cSewsysSet[5];
        InitSewsysNamen();
    }
    LoescheErgebnisse();
}

void CStoffG::LoescheErgebnisse()
{
    for (CStoffSewsysParameterSet& s : cSewsysSet)
        s.LoescheErgebnisse();
}

void CStoffG::Kopiere(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CStoffG*>(quelle))
        operator=(s);
}

void CStoffG::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    if (pTarveloObjekt)
        pTarveloObjekt->SetzeEinzelsatz(this);
    InitFelder();
}

void CStoffG::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
}

int CStoffG::CheckData(int code)
{
    CObjekt::CheckData(code);
    for (int i = 0; i < iAnzahlStoffe; ++i) {
        const UxString& name = cStoffName[static_cast<size_t>(i)];
        UxString nummer;
        nummer.Format("%d", i + 1);
        if (name.IsEmpty())
            throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5146, nummer);
        for (int j = i + 1; j < iAnzahlStoffe; ++j)
            if (name == cStoffName[static_cast<size_t>(j)])
                throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5150, nummer);
    }
    return 1;
}

CStoffG& CStoffG::operator=(CStoffG* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fAbsetzverfuegbarkeit = quelle->fAbsetzverfuegbarkeit;
    cStoffName = quelle->cStoffName;
    fReifenmaterial = quelle->fReifenmaterial;
    fStrassenmaterial = quelle->fStrassenmaterial;
    fFahrleistung = quelle->fFahrleistung;
    fAnteilSchwerverkehr = quelle->fAnteilSchwerverkehr;
    fBeitragSchwerverkehr = quelle->fBeitragSchwerverkehr;
    fAnfangsTage = quelle->fAnfangsTage;
    fFaktorStrasse = quelle->fFaktorStrasse;
    fAbnahme = quelle->fAbnahme;
    fAbtrag = quelle->fAbtrag;
    fFaktorZinkStrasse = quelle->fFaktorZinkStrasse;
    fFaktorDach = quelle->fFaktorDach;
    bSewsysAusgabe = quelle->bSewsysAusgabe;
    // The count first: the sets copy as many values as the count says.
    if (pTarveloObjekt)
        SetAnzahlStoffe(quelle->iAnzahlStoffe);
    else
        iAnzahlStoffe = quelle->iAnzahlStoffe;
    for (int i = 0; i < 10; ++i) {
        CStoffSewsysParameterSet& s = cSewsysSet[static_cast<size_t>(i)];
        s = &quelle->cSewsysSet[static_cast<size_t>(i)];
        s.SetBesitzer(this, pTarveloObjekt);
    }
    CObjekt::operator=(quelle);
    return *this;
}

// ---- Archive ----

void CStoffG::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    static constexpr int kErsteSets[] = {0, 4, 7, 5, 3, 8};
    static constexpr int kLetzteSets[] = {2, 1, 6};
    double* konstanten[] = {&fReifenmaterial, &fStrassenmaterial, &fFahrleistung, &fAnteilSchwerverkehr,
                            &fBeitragSchwerverkehr, &fAnfangsTage, &fFaktorStrasse, &fAbnahme,
                            &fAbtrag, &fFaktorZinkStrasse, &fFaktorDach};
    if (ar.IsStoring()) {
        if (CheckVersionsNummer(v, 3.199)) {
            ar << iAnzahlStoffe;
            for (int i = 0; i < iAnzahlStoffe; ++i)
                ar << static_cast<const CString&>(cStoffName[static_cast<size_t>(i)]);
        }
        if (CheckVersionsNummer(v, 3.321))
            for (int i = 0; i < iAnzahlStoffe; ++i)
                ar << fAbsetzverfuegbarkeit[static_cast<size_t>(i)];
    } else {
        if (CheckVersionsNummer(v, 3.199)) {
            int n = 0;
            ar >> n;
            // Only the definition's count: the model's and the library's come with the
            // container's own data.
            iAnzahlStoffe = PruefeAnzahl(ar, n);
            for (int i = 0; i < iAnzahlStoffe; ++i) {
                CString s;
                ar >> s;
                cStoffName[static_cast<size_t>(i)] = s;
            }
        }
        if (CheckVersionsNummer(v, 3.321))
            for (int i = 0; i < iAnzahlStoffe; ++i)
                ar >> fAbsetzverfuegbarkeit[static_cast<size_t>(i)];
    }
    if (CheckVersionsNummer(v, 3.608)) {
        for (int i : kErsteSets)
            cSewsysSet[static_cast<size_t>(i)].Serialize(ar);
        if (CheckVersionsNummer(v, 3.713))
            cSewsysSet[9].Serialize(ar);
        for (int i : kLetzteSets)
            cSewsysSet[static_cast<size_t>(i)].Serialize(ar);
        for (double* k : konstanten) {
            if (ar.IsStoring())
                ar << *k;
            else
                ar >> *k;
        }
    }
    if (CheckVersionsNummer(v, 3.699)) {
        if (ar.IsStoring())
            ar << bSewsysAusgabe;
        else
            ar >> bSewsysAusgabe;
    }
    if (ar.IsLoading()) {
        InitFelder();
        InitSewsysNamen();
    }
}

// ---- CSV records ----

void CStoffG::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
        CObjekt::SchreibeObjektKopf(out, modus);
        for (const UxString& s : cStoffName)
            out << UxString("PARAM") + s;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CStoffG::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CObjekt::SchreibeObjekt(out, modus);
        for (const UxString& s : cStoffName)
            out << s;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CStoffG::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    bool zuViele = false;
    try {
        for (UxString& s : cStoffName)
            in >> s;
        // A name behind the last slot is a pollutant the model could not compute.
        while (!zuViele && in.fieldFollows()) {
            UxString s;
            in >> s;
            zuViele = !s.IsEmpty();
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    if (zuViele) {
        // Refused whole: the model and the library keep the count they have.
        ++iAnzahlLeseFehler;
        CFehler(0, FEHLER_MODELL, 5055).Behandlung();
        return;
    }
    SetAnzahlStoffe(ZaehleNamen());
}

void CStoffG::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        for (int i = 0; i < 6; ++i)
            in >> cStoffName[static_cast<size_t>(i)];
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sName = Text(3112);
    SetAnzahlStoffe(ZaehleNamen());
}

// ---- Database ----

void CStoffG::InitTabellen()
{
    if (pDBFeldListe)
        return;
    pDBFeldListe = new CDBFeldListe(2871, 8150);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CStoffG::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddTail(new CDBFeldInfo(2311u, DBFELD_INT, 5, 0));
    for (int i = 1; i <= MAX_STOFFE; ++i) {
        UxString name;
        name.Format("NAME_P%d", i);
        liste->AddTail(new CDBFeldInfo(name, DBFELD_TEXT, 20, 0));
    }
}

int CStoffG::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    int basis = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return basis + 25;
    liste->SetValue(2311u, iAnzahlStoffe, basis + 1);
    if (iCallingProgramm_g != 8) {
        for (int i = 0; i < MAX_STOFFE; ++i) {
            UxString name;
            name.Format("NAME_P%d", i + 1);
            liste->SetValue(name, cStoffName[static_cast<size_t>(i)], basis + 2 + i);
        }
    }
    return basis + 25;
}

int CStoffG::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // What the writer stores comes back: the count and, except in host 8, which writes
    // none, the names.
    int basis = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return basis + 25;
    int anzahl = iAnzahlStoffe;
    liste->GetValue(2311u, anzahl, basis + 1);
    // A table that counts more pollutants than there are slots is refused with the reason,
    // not cut to 24.
    if (anzahl > MAX_STOFFE)
        throw CFehler(0, FEHLER_MODELL, 5055);
    if (iCallingProgramm_g != 8) {
        for (int i = 0; i < MAX_STOFFE; ++i) {
            UxString name;
            name.Format("NAME_P%d", i + 1);
            liste->GetValue(name, cStoffName[static_cast<size_t>(i)], basis + 2 + i);
        }
    }
    SetAnzahlStoffe(anzahl);
    return basis + 25;
}

#include "model/objects/ListenInfo.h"

#include "model/objects/Global.h"

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

constexpr UINT kLeer = 1094;       // a single blank
constexpr UINT kUnbekannt = 1161;  // "Unbekannt"

} // namespace

IMPLEMENT_SERIAL(CFeldInfo, CObject, 1)
IMPLEMENT_SERIAL(CTabellenInfo, CObject, 1)
IMPLEMENT_SERIAL(CListenInfo, CObject, 1)

// ---- CFeldInfo ----

CFeldInfo::CFeldInfo() : iBreite(80), iAusrichtung(0), nTitelID(kLeer), nEinheitID(kLeer), bAnzeigen(1)
{
    LadeTexte();
}

CFeldInfo::CFeldInfo(int breite, int ausrichtung, UINT titelID, UINT einheitID, int anzeigen)
    : iBreite(breite), iAusrichtung(ausrichtung), nTitelID(titelID), nEinheitID(einheitID), bAnzeigen(anzeigen)
{
    LadeTexte();
    sText.Trim();
}

CFeldInfo::CFeldInfo(const CFeldInfo& o)
    : CObject(), iBreite(o.iBreite), iAusrichtung(o.iAusrichtung), nTitelID(o.nTitelID), nEinheitID(o.nEinheitID),
      sText(o.sText), sTitel(o.sTitel), sEinheit(o.sEinheit), bAnzeigen(o.bAnzeigen)
{
}

CFeldInfo& CFeldInfo::operator=(const CFeldInfo& o)
{
    iBreite = o.iBreite;
    iAusrichtung = o.iAusrichtung;
    nTitelID = o.nTitelID;
    nEinheitID = o.nEinheitID;
    sText = o.sText;
    sTitel = o.sTitel;
    sEinheit = o.sEinheit;
    bAnzeigen = o.bAnzeigen;
    return *this;
}

CFeldInfo& CFeldInfo::operator=(CFeldInfo* o)
{
    if (!o)
        return *this;
    iBreite = o->iBreite;
    iAusrichtung = o->iAusrichtung;
    nTitelID = o->nTitelID;
    nEinheitID = o->nEinheitID;
    bAnzeigen = o->bAnzeigen;
    LadeTexte();
    return *this;
}

CFeldInfo& CFeldInfo::operator=(tagFELDINFO* o)
{
    if (!o)
        return *this;
    iBreite = o->iBreite;
    iAusrichtung = o->iAusrichtung;
    nTitelID = o->nTitelID;
    nEinheitID = o->nEinheitID;
    bAnzeigen = o->bAnzeigen;
    LadeTexte();
    return *this;
}

void CFeldInfo::LadeTexte()
{
    sTitel = Text(nTitelID);
    sEinheit = Text(nEinheitID);
    sText = sTitel + " " + sEinheit;
}

// ---- CTabellenInfo ----

CTabellenInfo::CTabellenInfo()
    : bBericht(1), bOrgBericht(1), pFelder(std::make_shared<std::vector<CFeldInfo>>()),
      pSpalten(std::make_shared<std::vector<int>>()), iSpalten(0), iTyp(0)
{
}

CTabellenInfo::CTabellenInfo(int spalten, UINT nameID, int typ, int bericht)
    : bBericht(bericht), bOrgBericht(bericht), iSpalten(spalten < 0 ? 0 : spalten), sName(Text(nameID)), iTyp(typ)
{
    pFelder = std::make_shared<std::vector<CFeldInfo>>(static_cast<size_t>(iSpalten));
    pSpalten = std::make_shared<std::vector<int>>(static_cast<size_t>(iSpalten), 0);
    cOrgFelder.resize(static_cast<size_t>(iSpalten));
    cOrgSpalten.assign(static_cast<size_t>(iSpalten), 0);
    for (int i = 0; i < iSpalten; ++i) {
        (*pSpalten)[static_cast<size_t>(i)] = i;
        cOrgSpalten[static_cast<size_t>(i)] = i;
    }
}

CTabellenInfo& CTabellenInfo::operator=(CTabellenInfo* o)
{
    if (!o || o == this)
        return *this;
    pFelder = o->pFelder;
    pSpalten = o->pSpalten;
    iSpalten = o->iSpalten;
    bBericht = o->bBericht;
    sName = o->sName;
    iTyp = o->iTyp;
    return *this;
}

void CTabellenInfo::InitTabelle()
{
    // The restore point keeps its own size; a shared array of another shape is cut to it.
    size_t n = std::min(cOrgFelder.size(), pFelder->size());
    for (size_t i = 0; i < n; ++i)
        cOrgFelder[i] = &(*pFelder)[i];
    for (size_t i = 0; i < std::min(cOrgSpalten.size(), pSpalten->size()); ++i)
        cOrgSpalten[i] = (*pSpalten)[i];
    bOrgBericht = bBericht;
}

void CTabellenInfo::ResetTabelle()
{
    bBericht = bOrgBericht;
    size_t n = std::min(cOrgFelder.size(), pFelder->size());
    for (size_t i = 0; i < n; ++i)
        (*pFelder)[i] = &cOrgFelder[i];
    for (size_t i = 0; i < std::min(cOrgSpalten.size(), pSpalten->size()); ++i)
        (*pSpalten)[i] = cOrgSpalten[i];
}

UxString CTabellenInfo::Schluessel(const UxString& prefix, int spalte) const
{
    return UxString("TAB_") + prefix + sName + (*pFelder)[static_cast<size_t>(spalte)].sTitel;
}

void CTabellenInfo::SchreibeProfile(CArchive& ar, UxString prefix)
{
    ar << bBericht;
    for (int i = 0; i < static_cast<int>(pFelder->size()); ++i) {
        CString key = Schluessel(prefix, i);
        ar << key;
        ar << (*pFelder)[static_cast<size_t>(i)].iBreite;
        ar << (*pFelder)[static_cast<size_t>(i)].bAnzeigen;
    }
}

void CTabellenInfo::LeseProfile(CArchive& ar, UxString prefix)
{
    struct Eintrag {
        CString key;
        int breite = 0;
        int anzeigen = 1;
    };
    int bericht = 0;
    ar >> bericht;
    std::vector<Eintrag> gelesen(pFelder->size());
    for (Eintrag& e : gelesen)
        ar >> e.key >> e.breite >> e.anzeigen;
    // Only a whole table is taken. A column is found by its key; what no key names (a
    // layout of another language) goes by position to the columns left.
    bBericht = bericht ? 1 : 0;
    std::vector<int> ziel(gelesen.size(), -1);
    std::vector<bool> belegt(gelesen.size(), false);
    for (size_t j = 0; j < gelesen.size(); ++j)
        for (size_t c = 0; c < gelesen.size(); ++c)
            if (!belegt[c] && CString(Schluessel(prefix, static_cast<int>(c))) == gelesen[j].key) {
                ziel[j] = static_cast<int>(c);
                belegt[c] = true;
                break;
            }
    for (size_t j = 0; j < gelesen.size(); ++j)
        if (ziel[j] < 0 && !belegt[j]) {
            ziel[j] = static_cast<int>(j);
            belegt[j] = true;
        }
    for (size_t j = 0; j < gelesen.size(); ++j) {
        if (ziel[j] < 0)
            continue;
        auto c = static_cast<size_t>(ziel[j]);
        CFeldInfo& f = (*pFelder)[c];
        int breite = gelesen[j].breite;
        // A width no grid can have comes from a damaged file: the class's own instead.
        if (breite > 1000 || breite <= 0)
            breite = c < cOrgFelder.size() ? cOrgFelder[c].iBreite : f.iBreite;
        f.iBreite = breite;
        f.bAnzeigen = gelesen[j].anzeigen ? 1 : 0;
    }
}

// ---- CListenInfo ----

CListenInfo::CListenInfo()
    : iAnzahlTabellen(0), nGruppenNameID(0), nTypNameID(0), nPluralNameID(0), iListenTyp(0), iFlag(0)
{
}

CListenInfo::CListenInfo(int tabellen, UINT typNameID, UINT gruppenNameID, UINT pluralNameID, int listenTyp,
                         int flag)
    : iAnzahlTabellen(tabellen < 0 ? 0 : tabellen), nGruppenNameID(gruppenNameID), nTypNameID(typNameID),
      nPluralNameID(pluralNameID), iListenTyp(listenTyp), iFlag(flag)
{
    cTabellen.assign(static_cast<size_t>(iAnzahlTabellen), nullptr);
    cBerichte.assign(static_cast<size_t>(iAnzahlTabellen), nullptr);
}

CListenInfo::~CListenInfo()
{
    for (CTabellenInfo* t : cTabellen)
        delete t;
    for (CTabellenInfo* t : cBerichte)
        delete t;
}

bool CListenInfo::Gueltig(int t, int c) const
{
    if (t < 0 || t >= iAnzahlTabellen || !cTabellen[static_cast<size_t>(t)] || !cBerichte[static_cast<size_t>(t)])
        return false;
    return c >= 0 && c < cTabellen[static_cast<size_t>(t)]->GetSpalten() &&
           c < cBerichte[static_cast<size_t>(t)]->GetSpalten();
}

CTabellenInfo* CListenInfo::GetTabellenInfo(int t) const
{
    return (t >= 0 && t < iAnzahlTabellen) ? cTabellen[static_cast<size_t>(t)] : nullptr;
}

CTabellenInfo* CListenInfo::GetBerichtInfo(int t) const
{
    return (t >= 0 && t < iAnzahlTabellen) ? cBerichte[static_cast<size_t>(t)] : nullptr;
}

void CListenInfo::InitTabellenFelder(int t, int spalten, UINT nameID, int typ, int bericht)
{
    if (t < 0 || t >= iAnzahlTabellen)
        return;
    delete cTabellen[static_cast<size_t>(t)];
    delete cBerichte[static_cast<size_t>(t)];
    cTabellen[static_cast<size_t>(t)] = new CTabellenInfo(spalten, nameID, typ, bericht);
    cBerichte[static_cast<size_t>(t)] = new CTabellenInfo(spalten, nameID, typ, bericht);
    sGruppenName = Text(nGruppenNameID != 0 ? nGruppenNameID : kUnbekannt);
}

void CListenInfo::SetTabellenFelder(int t, int c, CFeldInfo& f)
{
    if (!Gueltig(t, c))
        return;
    cTabellen[static_cast<size_t>(t)]->Feld(c) = &f;
    cBerichte[static_cast<size_t>(t)]->Feld(c) = &f;
}

void CListenInfo::SetTabellenAnzeige(int t, int c, int anzeigen)
{
    if (!Gueltig(t, c))
        return;
    cTabellen[static_cast<size_t>(t)]->Feld(c).bAnzeigen = anzeigen;
    cBerichte[static_cast<size_t>(t)]->Feld(c).bAnzeigen = anzeigen;
}

void CListenInfo::SetTabellenFeldName(int t, int c, UINT titelID, UINT einheitID)
{
    if (!Gueltig(t, c))
        return;
    CFeldInfo& f = cTabellen[static_cast<size_t>(t)]->Feld(c);
    f.sTitel = Text(titelID);
    f.sEinheit = Text(einheitID);
    f.sText = f.sTitel + " " + f.sEinheit;
}

void CListenInfo::SetTabellenFeldUnitWB(int t, int c, int proJahr, int inMM)
{
    if (!Gueltig(t, c))
        return;
    UINT einheit = inMM == 1 ? (proJahr == 1 ? 1775u : 1774u) : (proJahr == 1 ? 1757u : 1756u);
    for (CTabellenInfo* tab : {cTabellen[static_cast<size_t>(t)], cBerichte[static_cast<size_t>(t)]}) {
        CFeldInfo& f = tab->Feld(c);
        f.nEinheitID = einheit;
        f.LadeTexte();
    }
}

void CListenInfo::SetTabellenFeldNameFracht(int t, int c, UINT titelID, UxString& stoff, UINT einheitID)
{
    if (!Gueltig(t, c))
        return;
    for (CTabellenInfo* tab : {cTabellen[static_cast<size_t>(t)], cBerichte[static_cast<size_t>(t)]}) {
        CFeldInfo& f = tab->Feld(c);
        if (!stoff.IsEmpty()) {
            f.sTitel = Text(titelID) + stoff;
            f.sEinheit = Text(einheitID);
            f.sText = f.sTitel + " " + f.sEinheit;
            f.bAnzeigen = 1;
        } else {
            f.sTitel.Empty();
            f.sEinheit.Empty();
            f.sText.Empty();
            f.bAnzeigen = 0;
        }
    }
}

void CListenInfo::SetBerichtFeldAusgabe()
{
    for (int t = 0; t < iAnzahlTabellen; ++t) {
        CTabellenInfo* a = cTabellen[static_cast<size_t>(t)];
        CTabellenInfo* b = cBerichte[static_cast<size_t>(t)];
        if (!a || !b)
            continue;
        for (int c = 0; c < std::min(a->GetSpalten(), b->GetSpalten()); ++c)
            b->Feld(c).bAnzeigen = a->Feld(c).bAnzeigen;
    }
}

void CListenInfo::SetOrgTabellen()
{
    for (int t = 0; t < iAnzahlTabellen; ++t) {
        if (cTabellen[static_cast<size_t>(t)])
            cTabellen[static_cast<size_t>(t)]->InitTabelle();
        if (cBerichte[static_cast<size_t>(t)])
            cBerichte[static_cast<size_t>(t)]->InitTabelle();
    }
}

int CListenInfo::isAbflussTyp() const
{
    int t = iListenTyp;
    return (t == 14 || t == 33 || t == 38 || t == 39 || (t >= 42 && t <= 49) || t == 52 || t == 53 || t == 54 ||
            t == 56 || t == 57 || (t >= 61 && t <= 68) || t == 73 || (t >= 76 && t <= 80))
               ? 1
               : 0;
}

int CListenInfo::isShapeTyp() const
{
    // Shapefile list types belong to the simulation family's hosts, which this program is not.
    return 0;
}

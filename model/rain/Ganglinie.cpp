#include "model/rain/Ganglinie.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"

namespace {

constexpr UINT IDS_DATEIMODUS = 5958;

UxString Text(UINT id)
{
    return UxString(id);
}

UxString JaNein(int wert)
{
    UxString s;
    s.BoolFormat(wert);
    return s;
}

template <class T>
T* Finde(CObjektListe* liste, const UxString& name)
{
    return liste ? static_cast<T*>(liste->find(name)) : nullptr;
}

} // namespace

IMPLEMENT_SERIAL(CGanglinie, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CGanglinie)

CGanglinie::CGanglinie() : CInModellListe(&CTarveloObjekt::GanglinieListe)
{
    CGanglinie::Init1();
}

CGanglinie::CGanglinie(CTarveloObjekt* model, UxString name, int woche, int relativ)
    : CInModellListe(&CTarveloObjekt::GanglinieListe, model, name)
{
    CGanglinie::Init1();
    bWoche = woche;
    bRelativ = relativ;
}

CGanglinie::CGanglinie(CTarveloObjekt* model, UxString name, CJahresgang* jahr, CWochengang* woche)
    : CGanglinie(model, name, 1, 1)
{
    pJahresgang = jahr;
    pWochengang = woche;
    if (jahr)
        sNameJahresgang = jahr->getName();
    if (woche)
        sNameWochengang = woche->getName();
}

CGanglinie::CGanglinie(CTarveloObjekt* model, UxString name, CJahresgang* jahr, CTagesgang* tag)
    : CGanglinie(model, name, 0, 1)
{
    pJahresgang = jahr;
    pTagesgang = tag;
    if (jahr)
        sNameJahresgang = jahr->getName();
    if (tag)
        sNameTagesgang = tag->getName();
}

CGanglinie::CGanglinie(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CInModellListe(&CTarveloObjekt::GanglinieListe, model)
{
    CGanglinie::Init1();
    LeseSatzImKonstruktor(*this, in, format, version);
}

CGanglinie::CGanglinie(CTarveloObjekt* model, CGanglinie* quelle)
    : CInModellListe(&CTarveloObjekt::GanglinieListe, model)
{
    CGanglinie::Init1();
    operator=(quelle);
}

void CGanglinie::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2833);
    sKurzName = Text(4073);
    iTyp = 8140;
    iImageID = 104;
    fFaktor = fJahr = fWoche = fTag = 0.0;
    fMaxJahr = fMaxWoche = fMaxTag = 0.0;
    pTagesgang = nullptr;
    pWochengang = nullptr;
    pJahresgang = nullptr;
    bWoche = 0;
    bRelativ = 1;
    bDatei = 0;
    iDateiTyp = 0;
    iGangTyp = 0;
}

void CGanglinie::Init2()
{
    CObjekt::Init2();
    bDatei = 0;
}

void CGanglinie::Zuordnen()
{
    if (!pTarveloObjekt)
        return;
    pWochengang = Finde<CWochengang>(pTarveloObjekt->WochengangListe, sNameWochengang);
    pTagesgang = Finde<CTagesgang>(pTarveloObjekt->TagesgangListe, sNameTagesgang);
    pJahresgang = Finde<CJahresgang>(pTarveloObjekt->JahresgangListe, sNameJahresgang);
}

CGanglinie& CGanglinie::operator=(CGanglinie* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fFaktor = quelle->fFaktor;
    fJahr = quelle->fJahr;
    fWoche = quelle->fWoche;
    fTag = quelle->fTag;
    fMaxJahr = quelle->fMaxJahr;
    fMaxWoche = quelle->fMaxWoche;
    fMaxTag = quelle->fMaxTag;
    pTagesgang = quelle->pTagesgang;
    pWochengang = quelle->pWochengang;
    pJahresgang = quelle->pJahresgang;
    bWoche = quelle->bWoche;
    bRelativ = quelle->bRelativ;
    sNameJahresgang = quelle->sNameJahresgang;
    sNameWochengang = quelle->sNameWochengang;
    sNameTagesgang = quelle->sNameTagesgang;
    bDatei = quelle->bDatei;
    iDateiTyp = quelle->iDateiTyp;
    iGangTyp = quelle->iGangTyp;
    cDatei = quelle->cDatei;
    sStationNr = quelle->sStationNr;
    sStationName = quelle->sStationName;
    CObjekt::operator=(static_cast<CObjekt*>(quelle));
    return *this;
}

void CGanglinie::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CGanglinie*>(quelle));
}

int CGanglinie::CheckData(int code)
{
    CObjekt::CheckData(code);
    UINT c = static_cast<UINT>(code);
    if (bDatei)
        throw CFehler(c, FEHLER_MODELL, IDS_DATEIMODUS, sName);
    if (!bWoche && !pTagesgang)
        throw CFehler(c, FEHLER_MODELL, 5034u, sName);
    if (bWoche && !pWochengang)
        throw CFehler(c, FEHLER_MODELL, 5033u, sName);
    if (!pJahresgang)
        throw CFehler(c, FEHLER_MODELL, 5032u, sName);
    return 1;
}

// ---- Factors ----

void CGanglinie::FaktorJahresgang()
{
    if (!bDatei && pJahresgang)
        fJahr = pJahresgang->getJahresgang();
}

void CGanglinie::FaktorTagesgang()
{
    if (bDatei)
        return;
    if (bWoche) {
        if (pWochengang)
            fWoche = pWochengang->getWochengang();
    } else if (pTagesgang) {
        fTag = pTagesgang->getTagesgang();
    }
}

void CGanglinie::Gang()
{
    fFaktor = fJahr * (bWoche ? fWoche : fTag);
}

void CGanglinie::MaxFaktorJahresgang()
{
    if (pJahresgang)
        fMaxJahr = pJahresgang->MaxJFaktor();
}

void CGanglinie::MaxFaktorWochengang()
{
    if (pWochengang)
        fMaxWoche = pWochengang->MaxWTFaktor();
}

void CGanglinie::MaxFaktorTagesgang()
{
    if (pTagesgang)
        fMaxTag = pTagesgang->MaxTGFaktor();
}

double CGanglinie::getMaxFaktorGang() const
{
    return fMaxJahr * (bWoche ? fMaxWoche : fMaxTag);
}

// ---- Records ----

void CGanglinie::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameJahresgang) << static_cast<const CString&>(sNameWochengang);
        ar << fFaktor << fJahr << fWoche << fMaxJahr << fMaxWoche;
        if (CheckVersionsNummer(v, 3.505))
            ar << bRelativ << bWoche << static_cast<const CString&>(sNameTagesgang) << fMaxTag;
        if (CheckVersionsNummer(v, 3.508))
            ar << static_cast<const CString&>(cDatei) << bDatei << iDateiTyp;
        return;
    }
    CString jahr, woche;
    ar >> jahr >> woche;
    sNameJahresgang = jahr;
    sNameWochengang = woche;
    ar >> fFaktor >> fJahr >> fWoche >> fMaxJahr >> fMaxWoche;
    if (CheckVersionsNummer(v, 3.505)) {
        CString tag;
        ar >> bRelativ >> bWoche >> tag >> fMaxTag;
        sNameTagesgang = tag;
    } else {
        bWoche = 1;
    }
    if (CheckVersionsNummer(v, 3.508)) {
        CString datei;
        ar >> datei >> bDatei >> iDateiTyp;
        cDatei = UxFilename(datei);
    }
}

void CGanglinie::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CGanglinie::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName << sName << sNameJahresgang << sNameWochengang << bRelativ << bWoche << sNameTagesgang
            << bDatei << static_cast<const CString&>(cDatei);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CGanglinie::LeseObjekt(UxCSVInput& in, double)
{
    try {
        UxString datei;
        in >> sName >> sNameJahresgang >> sNameWochengang >> &bRelativ >> &bWoche >> sNameTagesgang >> &bDatei
            >> datei;
        cDatei = UxFilename(datei);
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CGanglinie::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName >> sNameJahresgang >> sNameWochengang;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sName = UxString("GL_") + sName;
    sNameJahresgang = UxString("JG_") + sNameJahresgang;
    sNameWochengang = UxString("WG_") + sNameWochengang;
    bWoche = 1;
}

void CGanglinie::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    const int w = CObjekt::iFeldBreiteName;
    liste->AddFeld("NAMEJGNG", DBFELD_TEXT, w);
    liste->AddFeld("NAMEWGNG", DBFELD_TEXT, w);
    liste->AddFeld("FAKGNG", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("JFAK", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("WTFAK", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("RELATIV", DBFELD_BOOL, 1);
    liste->AddFeld("MITWG", DBFELD_BOOL, 1);
    liste->AddFeld("NAMETGNG", DBFELD_TEXT, w);
    liste->AddFeld("MAXTGFAK", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("DATNAM", DBFELD_TEXT, w);
    liste->AddFeld("MITDATE", DBFELD_BOOL, 1);
    liste->AddFeld("MAXJGFAK", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("MAXWGFAK", DBFELD_DOUBLE, 10, 3);
}

int CGanglinie::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n + 13;
    liste->SetValue(UxString("NAMEJGNG"), sNameJahresgang, n + 1);
    liste->SetValue(UxString("NAMEWGNG"), sNameWochengang, n + 2);
    liste->SetValue(UxString("FAKGNG"), fFaktor, n + 3);
    liste->SetValue(UxString("JFAK"), fJahr, n + 4);
    liste->SetValue(UxString("WTFAK"), fWoche, n + 5);
    liste->SetValue(UxString("RELATIV"), bRelativ != 0, n + 6);
    liste->SetValue(UxString("MITWG"), bWoche != 0, n + 7);
    liste->SetValue(UxString("NAMETGNG"), sNameTagesgang, n + 8);
    liste->SetValue(UxString("MAXTGFAK"), fMaxTag, n + 9);
    liste->SetValue(UxString("DATNAM"), static_cast<const UxString&>(cDatei), n + 10);
    liste->SetValue(UxString("MITDATE"), bDatei != 0, n + 11);
    liste->SetValue(UxString("MAXJGFAK"), fMaxJahr, n + 12);
    liste->SetValue(UxString("MAXWGFAK"), fMaxWoche, n + 13);
    return n + 13;
}

int CGanglinie::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n + 13;
    liste->GetValue(UxString("NAMEJGNG"), sNameJahresgang, n + 1);
    liste->GetValue(UxString("NAMEWGNG"), sNameWochengang, n + 2);
    liste->GetValue(UxString("FAKGNG"), fFaktor, n + 3);
    liste->GetValue(UxString("JFAK"), fJahr, n + 4);
    liste->GetValue(UxString("WTFAK"), fWoche, n + 5);
    liste->GetValueb(UxString("RELATIV"), bRelativ, n + 6);
    liste->GetValueb(UxString("MITWG"), bWoche, n + 7);
    liste->GetValue(UxString("NAMETGNG"), sNameTagesgang, n + 8);
    liste->GetValue(UxString("MAXTGFAK"), fMaxTag, n + 9);
    UxString datei = cDatei;
    liste->GetValue(UxString("DATNAM"), datei, n + 10);
    cDatei = UxFilename(datei);
    liste->GetValueb(UxString("MITDATE"), bDatei, n + 11);
    liste->GetValue(UxString("MAXJGFAK"), fMaxJahr, n + 12);
    liste->GetValue(UxString("MAXWGFAK"), fMaxWoche, n + 13);
    return n + 13;
}

void CGanglinie::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2833, 1059, 8038, 15, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CGanglinie");
    pListenInfo->InitTabellenFelder(0, 7, 7000, 0, 1);
    const int breite[7] = {120, 50, 50, 120, 50, 120, 120};
    const UINT titel[7] = {1780, 1834, 1578, 1782, 1977, 1790, 1783};
    const UINT einheit[7] = {1094, 1709, 1709, 1094, 1709, 1094, 1094};
    for (int c = 0; c < 7; ++c) {
        CFeldInfo f(breite[c], 0, titel[c], einheit[c], c == 4 ? 0 : 1);
        pListenInfo->SetTabellenFelder(0, c, f);
    }
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2833, 15);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

UxString CGanglinie::GetTabellenText(int, int spalte)
{
    switch (spalte) {
    case 0: return sName;
    case 1: return JaNein(bRelativ);
    case 2: return JaNein(bDatei);
    case 3: return bDatei ? UxString(cDatei) : sNameJahresgang;
    case 4: return bDatei ? UxString() : JaNein(bWoche);
    case 5: return !bDatei && bWoche ? sNameWochengang : UxString();
    case 6: return !bDatei && !bWoche ? sNameTagesgang : UxString();
    default: return Text(1161);
    }
}

// Database fields and display tables of the rain gauge, the climate objects, the time
// series and the hydrograph file.
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/rain/Zeitreihe.h"

namespace {

struct Spalte {
    int breite;
    UINT titel;
    UINT einheit;
    int sichtbar;
};

template <std::size_t N>
void Tabelle(CListenInfo* info, int t, UINT titel, int typ, const Spalte (&spalten)[N])
{
    info->InitTabellenFelder(t, static_cast<int>(N), titel, typ, 1);
    for (std::size_t c = 0; c < N; ++c) {
        CFeldInfo f(spalten[c].breite, 0, spalten[c].titel, spalten[c].einheit, spalten[c].sichtbar);
        info->SetTabellenFelder(t, static_cast<int>(c), f);
    }
}

CDBFeldListe* Feldliste(UINT id, int bild, void (*erzeuge)(CDBFeldListe*))
{
    auto* l = new CDBFeldListe(id, bild);
    CTarveloObjekt::ListDBListe.push_back(l);
    erzeuge(l);
    return l;
}

UxString DatumText(const UxDateTime& dt)
{
    UxDate d = dt.GetDate();
    d.setFormat(0);
    d.setSeparator('.');
    return static_cast<UxString>(d);
}

UxString ZeitText(const UxDateTime& dt, int format)
{
    UxTime t = dt.GetTime();
    t.setFormat(format);
    return static_cast<UxString>(t);
}

UxDateTime DatumZeit(const UxString& datum, const UxString& zeit)
{
    UxDateTime dt{UxDate(datum.c_str(), 0, '.')};
    dt.SetTime(UxTime(zeit.c_str(), 0));
    return dt;
}

} // namespace

// ---- Rain gauge ----

void CRegenMD::ErzeugeDBFelder(CDBFeldListe* l)
{
    CObjekt::ErzeugeDBFelder(l);
    const int datei = CObjekt::iFeldBreiteDatei;
    l->AddFeld("DATEINAME", DBFELD_TEXT, datei);
    l->AddFeld("STATION", DBFELD_TEXT, 40);
    l->AddFeld("KBZ", DBFELD_TEXT, 40);
    l->AddFeld("RECHTS", DBFELD_DOUBLE, 15, 3);
    l->AddFeld("HOCH", DBFELD_DOUBLE, 15, 3);
    l->AddFeld("SYSTEM", DBFELD_TEXT, 15);
    l->AddFeld("HOEHE", DBFELD_DOUBLE, 10, 3);
    l->AddFeld("INTERVALL", DBFELD_INT, 10);
    l->AddFeld("TRENNKRIT", DBFELD_INT, 10);
    l->AddFeld("AUSGDAT", DBFELD_TEXT, 80);
    l->AddFeld("STARTDAT", DBFELD_TEXT, 15);
    l->AddFeld("STARTZEIT", DBFELD_TEXT, 15);
    l->AddFeld("ENDEDAT", DBFELD_TEXT, 15);
    l->AddFeld("ENDEZEIT", DBFELD_TEXT, 15);
    l->AddFeld("SCHWELLE", DBFELD_DOUBLE, 15, 3);
    l->AddFeld("BAUSG", DBFELD_BOOL, 1);
    l->AddFeld("SORTKRIT", DBFELD_INT, 5);
    l->AddFeld("BSUMINTER", DBFELD_BOOL, 1);
    l->AddFeld("SUMINTER", DBFELD_INT, 5);
    l->AddFeld("MAXANZEIGN", DBFELD_INT, 5);
    l->AddFeld("Nsumme", DBFELD_DOUBLE, 10, 3);
}

int CRegenMD::SchreibeDBFelder(CDBFeldListe* l, int n)
{
    InitFelder();
    n = CObjekt::SchreibeDBFelder(l, n);
    if (!l)
        return n + 21;
    l->SetValue(UxString("DATEINAME"), UxString(cDateiname), n + 1);
    l->SetValue(UxString("STATION"), sStation, n + 2);
    l->SetValue(UxString("KBZ"), sKBZ, n + 3);
    l->SetValue(UxString("RECHTS"), fRechts, n + 4);
    l->SetValue(UxString("HOCH"), fHoch, n + 5);
    l->SetValue(UxString("SYSTEM"), sSystem, n + 6);
    l->SetValue(UxString("HOEHE"), fHoehe, n + 7);
    l->SetValue(UxString("INTERVALL"), iIntervall, n + 8);
    l->SetValue(UxString("TRENNKRIT"), iTrennkrit, n + 9);
    l->SetValue(UxString("AUSGDAT"), UxString(cAusgabeDatei), n + 10);
    l->SetValue(UxString("STARTDAT"), DatumText(dtAusgabeBeginn), n + 11);
    l->SetValue(UxString("STARTZEIT"), ZeitText(dtAusgabeBeginn, 0), n + 12);
    l->SetValue(UxString("ENDEDAT"), DatumText(dtAusgabeEnde), n + 13);
    l->SetValue(UxString("ENDEZEIT"), ZeitText(dtAusgabeEnde, 0), n + 14);
    l->SetValue(UxString("SCHWELLE"), fSchwelle, n + 15);
    l->SetValue(UxString("BAUSG"), bAusgabe != 0, n + 16);
    l->SetValue(UxString("SORTKRIT"), iSortKrit, n + 17);
    l->SetValue(UxString("BSUMINTER"), bSumInter != 0, n + 18);
    l->SetValue(UxString("SUMINTER"), iSumInter, n + 19);
    l->SetValue(UxString("MAXANZEIGN"), iMaxAnzEreignisse, n + 20);
    l->SetValue(UxString("Nsumme"), fNsumme, n + 21);
    return n + 21;
}

int CRegenMD::LeseDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::LeseDBFelder(l, n);
    if (!l)
        return n + 21;
    UxString datei = cDateiname, aus = cAusgabeDatei;
    UxString d1 = DatumText(dtAusgabeBeginn), z1 = ZeitText(dtAusgabeBeginn, 0);
    UxString d2 = DatumText(dtAusgabeEnde), z2 = ZeitText(dtAusgabeEnde, 0);
    l->GetValue(UxString("DATEINAME"), datei, n + 1);
    l->GetValue(UxString("STATION"), sStation, n + 2);
    l->GetValue(UxString("KBZ"), sKBZ, n + 3);
    l->GetValue(UxString("RECHTS"), fRechts, n + 4);
    l->GetValue(UxString("HOCH"), fHoch, n + 5);
    l->GetValue(UxString("SYSTEM"), sSystem, n + 6);
    l->GetValue(UxString("HOEHE"), fHoehe, n + 7);
    l->GetValue(UxString("INTERVALL"), iIntervall, n + 8);
    l->GetValue(UxString("TRENNKRIT"), iTrennkrit, n + 9);
    l->GetValue(UxString("AUSGDAT"), aus, n + 10);
    l->GetValue(UxString("STARTDAT"), d1, n + 11);
    l->GetValue(UxString("STARTZEIT"), z1, n + 12);
    l->GetValue(UxString("ENDEDAT"), d2, n + 13);
    l->GetValue(UxString("ENDEZEIT"), z2, n + 14);
    l->GetValue(UxString("SCHWELLE"), fSchwelle, n + 15);
    l->GetValueb(UxString("BAUSG"), bAusgabe, n + 16);
    l->GetValue(UxString("SORTKRIT"), iSortKrit, n + 17);
    l->GetValueb(UxString("BSUMINTER"), bSumInter, n + 18);
    l->GetValue(UxString("SUMINTER"), iSumInter, n + 19);
    l->GetValue(UxString("MAXANZEIGN"), iMaxAnzEreignisse, n + 20);
    l->GetValue(UxString("Nsumme"), fNsumme, n + 21);
    cDateiname = UxFilename(datei);
    cAusgabeDatei = UxFilename(aus);
    dtAusgabeBeginn = DatumZeit(d1, z1);
    dtAusgabeEnde = DatumZeit(d2, z2);
    InitFelder();
    SetTypFromExtension(0);
    if (!datei.IsEmpty())
        ErmittleAlleDateien();
    return n + 21;
}

void CRegenMD::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(3, 2858, 1126, 8019, 97, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRegenMD");
    const Spalte daten[] = {{100, 1842, 1094, 1}, {60, 1840, 1094, 1}, {150, 1846, 1094, 1}, {150, 1841, 1094, 1},
                            {80, 1839, 1773, 1},  {100, 1845, 1094, 1}, {100, 1838, 1094, 1}};
    Tabelle(pListenInfo, 0, 7000, 0, daten);
    const Spalte bilanz[] = {{100, 1842, 1094, 1}, {60, 1840, 1094, 1}, {100, 1847, 1774, 1}, {80, 1800, 1876, 0}};
    Tabelle(pListenInfo, 1, 7006, 3, bilanz);
    // The event columns come with the rain balance.
    pListenInfo->InitTabellenFelder(2, 0, 7021, 7, 1);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = Feldliste(2858, 97, &CRegenMD::ErzeugeDBFelder);
}

// ---- Temperature station ----

void CTemperatur::ErzeugeDBFelder(CDBFeldListe* l)
{
    CObjekt::ErzeugeDBFelder(l);
    l->AddFeld("mittl Temp", DBFELD_DOUBLE, 10, 3);
    l->AddFeld("Hoehe Stat", DBFELD_DOUBLE, 10, 3);
    l->AddFeld("Temp Typ", DBFELD_INT, 1);
    l->AddFeld("Name Gangl", DBFELD_TEXT, 50);
    l->AddFeld("Einheit_ZR", DBFELD_BOOL, 1);
    l->AddFeld("Untertabelle_KOOROBJEKT", DBFELD_INT, 10);
}

int CTemperatur::SchreibeDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::SchreibeDBFelder(l, n);
    if (!l)
        return n + 5;
    l->SetValue(UxString("mittl Temp"), fMittlTemp, n + 1);
    l->SetValue(UxString("Hoehe Stat"), fHoeheStation, n + 2);
    l->SetValue(UxString("Temp Typ"), iTyp2, n + 3);
    if (iTyp2 == 1)
        l->SetValue(UxString("Name Gangl"), getNameGang(), n + 4);
    else if (iTyp2 == 2)
        l->SetValue(UxString("Name Gangl"), getNameZeitreihe(), n + 4);
    l->SetValue(UxString("Einheit_ZR"), bEinheitZR != 0, n + 5);
    return n + 5;
}

int CTemperatur::LeseDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::LeseDBFelder(l, n);
    if (!l)
        return n + 5;
    l->GetValue(UxString("mittl Temp"), fMittlTemp, n + 1);
    l->GetValue(UxString("Hoehe Stat"), fHoeheStation, n + 2);
    l->GetValue(UxString("Temp Typ"), iTyp2, n + 3);
    if (iTyp2 == 1)
        l->GetValue(UxString("Name Gangl"), CObjektMitGanglinie::sNameLink, n + 4);
    else if (iTyp2 == 2)
        l->GetValue(UxString("Name Gangl"), CObjektMitZeitreihe::sNameLink, n + 4);
    l->GetValueb(UxString("Einheit_ZR"), bEinheitZR, n + 5);
    return n + 5;
}

void CTemperatur::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 1164, 1167, 8083, 9, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CTemperatur");
    const Spalte daten[] = {{100, 1942, 1094, 1}, {100, 2136, 2137, 1}, {100, 2130, 1094, 1}, {100, 2131, 1094, 1}};
    Tabelle(pListenInfo, 0, 7000, 0, daten);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = Feldliste(1164, 9, &CTemperatur::ErzeugeDBFelder);
}

// ---- Evaporation ----

void CVerdunstung::ErzeugeDBFelder(CDBFeldListe* l)
{
    CObjekt::ErzeugeDBFelder(l);
    l->AddFeld("VERDUNST", DBFELD_DOUBLE, 10, 3);
    l->AddFeld("VERD_TYP", DBFELD_INT, 5);
    l->AddFeld("Einheit_ZR", DBFELD_BOOL, 1);
    l->AddFeld("Name Gangl", DBFELD_TEXT, 50);
    l->AddFeld("ZeitDelta", DBFELD_INT, 5);
    l->AddFeld("Untertabelle_KOOROBJEKT", DBFELD_INT, 10);
}

int CVerdunstung::SchreibeDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::SchreibeDBFelder(l, n);
    if (!l)
        return n + 5;
    l->SetValue(UxString("VERDUNST"), fJahresVerdunstung, n + 1);
    l->SetValue(UxString("VERD_TYP"), iVerdTyp, n + 2);
    l->SetValue(UxString("Einheit_ZR"), bEinheitZR != 0, n + 3);
    UxString name = iVerdTyp == 1 ? getNameGang() : iVerdTyp == 2 ? getNameZeitreihe() : UxString("Sinus Funktion");
    l->SetValue(UxString("Name Gangl"), name, n + 4);
    l->SetValue(UxString("ZeitDelta"), iZeitDelta, n + 5);
    return n + 5;
}

int CVerdunstung::LeseDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::LeseDBFelder(l, n);
    if (!l)
        return n + 5;
    l->GetValue(UxString("VERDUNST"), fJahresVerdunstung, n + 1);
    l->GetValue(UxString("VERD_TYP"), iVerdTyp, n + 2);
    l->GetValueb(UxString("Einheit_ZR"), bEinheitZR, n + 3);
    if (iVerdTyp == 1)
        l->GetValue(UxString("Name Gangl"), CObjektMitGanglinie::sNameLink, n + 4);
    else if (iVerdTyp == 2)
        l->GetValue(UxString("Name Gangl"), CObjektMitZeitreihe::sNameLink, n + 4);
    l->GetValue(UxString("ZeitDelta"), iZeitDelta, n + 5);
    return n + 5;
}

void CVerdunstung::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(2, 2883, 1165, 8020, 8, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CVerdunstung");
    const Spalte daten[] = {{100, 1942, 1094, 1},
                            {100, 1941, 1774, 1},
                            {100, 1940, 1774, 1},
                            {100, 2129, 1094, 1},
                            {100, 2131, 1094, 1}};
    Tabelle(pListenInfo, 0, 7000, 0, daten);
    const Spalte bilanz[] = {{100, 1780, 1094, 1}, {100, 1939, 1774, 1}};
    Tabelle(pListenInfo, 1, 7006, 3, bilanz);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = Feldliste(2883, 8, &CVerdunstung::ErzeugeDBFelder);
}

// ---- Time series ----

void CZeitreihe::ErzeugeDBFelder(CDBFeldListe* l)
{
    CObjekt::ErzeugeDBFelder(l);
    l->AddFeld("DateiName", DBFELD_TEXT, 255);
    l->AddFeld("DateiTyp", DBFELD_TEXT, 10);
}

int CZeitreihe::SchreibeDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::SchreibeDBFelder(l, n);
    if (!l)
        return n + 2;
    l->SetValue(UxString("DateiName"), UxString(cDateiname), n + 1);
    l->SetValue(UxString("DateiTyp"), sGroesse, n + 2);
    return n + 2;
}

int CZeitreihe::LeseDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::LeseDBFelder(l, n);
    if (!l)
        return n + 2;
    UxString datei = cDateiname;
    l->GetValue(UxString("DateiName"), datei, n + 1);
    l->GetValue(UxString("DateiTyp"), sGroesse, n + 2);
    cDateiname = UxFilename(datei);
    SetTypFromExtension();
    return n + 2;
}

void CZeitreihe::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2814, 1005, 1174, 5, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CZeitreihe");
    const Spalte daten[] = {{120, 1780, 1094, 1}, {150, 1579, 1094, 1}};
    Tabelle(pListenInfo, 0, 7000, 0, daten);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = Feldliste(2814, 95, &CZeitreihe::ErzeugeDBFelder);
}

void CAbflussZeitreihe::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2814, 1005, 1174, 6, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbflussZeitreihe");
    const Spalte daten[] = {{120, 1780, 1094, 1}, {150, 1579, 1094, 1}};
    Tabelle(pListenInfo, 0, 7000, 0, daten);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = Feldliste(2814, 96, &CZeitreihe::ErzeugeDBFelder);
}

// ---- Hydrograph file ----

void CWellendatei::ErzeugeDBFelder(CDBFeldListe* l)
{
    CObjekt::ErzeugeDBFelder(l);
    CObjekt::ErzeugeAusG(l);
}

int CWellendatei::SchreibeDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::SchreibeDBFelder(l, n);
    return CObjekt::SchreibeAusG(l, n, sName, UxString(cDatei), DatumText(dtBeginn), ZeitText(dtBeginn, 1),
                                 DatumText(dtEnde), ZeitText(dtEnde, 1), fSchwelle, bAusgabe, iSumIntervall, bSumme,
                                 iFormat, UxString(""), 0, iEinheit);
}

int CWellendatei::LeseDBFelder(CDBFeldListe* l, int n)
{
    n = CObjekt::LeseDBFelder(l, n);
    UxString name = sName, datei = cDatei, d1 = DatumText(dtBeginn), z1 = ZeitText(dtBeginn, 1);
    UxString d2 = DatumText(dtEnde), z2 = ZeitText(dtEnde, 1), schacht;
    int typ = 0;
    n = CObjekt::LeseAusG(l, n, name, datei, d1, z1, d2, z2, fSchwelle, bAusgabe, iSumIntervall, bSumme, iFormat,
                          schacht, typ, iEinheit);
    cDatei = UxFilename(datei);
    dtBeginn = DatumZeit(d1, z1);
    dtEnde = DatumZeit(d2, z2);
    return n;
}

void CWellendatei::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2887, 1173, 1173, 156, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CWellendatei");
    const Spalte daten[] = {{120, 1505, 1094, 1}, {200, 1504, 1094, 1}, {100, 1503, 1094, 1}, {100, 1502, 1094, 1}};
    Tabelle(pListenInfo, 0, 7000, 0, daten);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = Feldliste(2887, 156, &CWellendatei::ErzeugeDBFelder);
}

#include "model/network/Verzweigung.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"

#include <algorithm>
#include <string>

IMPLEMENT_SERIAL(CVerzweigung, CRueVerzweigung, 1)
IMPLEMENT_OBJEKT_STATICS(CVerzweigung)

using knoten::Text;
using knoten::Zahl;

namespace {

constexpr int MAX_STOFF_FELDER = 24;

UxString FrachtFeld(const UxString& titel, int k)
{
    return titel + UxString(std::to_string(k).c_str());
}

} // namespace

CVerzweigung::CVerzweigung() : CRueVerzweigung()
{
    CVerzweigung::Init1();
}

CVerzweigung::CVerzweigung(CTarveloObjekt* model, UxString name) : CRueVerzweigung(model, name)
{
    Listen(model);
    CVerzweigung::Init1();
    InitFelder();
}

CVerzweigung::CVerzweigung(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CRueVerzweigung(model)
{
    Listen(model);
    CVerzweigung::Init1();
    InitFelder();
    if (format == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
}

CVerzweigung::CVerzweigung(CTarveloObjekt* model, CVerzweigung* quelle) : CRueVerzweigung(model, quelle)
{
    Listen(model);
    CVerzweigung::Init1();
    InitFelder();
    operator=(quelle);
}

CVerzweigung::~CVerzweigung()
{
    if (pTarveloObjekt && pTarveloObjekt->VerzweigungListe)
        pTarveloObjekt->VerzweigungListe->remove(this);
}

void CVerzweigung::Listen(CTarveloObjekt* model)
{
    if (model && model->VerzweigungListe)
        model->VerzweigungListe->AddTail(this);
}

void CVerzweigung::operator=(CVerzweigung* quelle)
{
    if (!quelle || quelle == this)
        return;
    fAnteilDrossel = quelle->fAnteilDrossel;
    fAnteilAbzweig = quelle->fAnteilAbzweig;
    CRueVerzweigung::operator=(static_cast<CRueVerzweigung*>(quelle));
}

void CVerzweigung::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CVerzweigung*>(quelle));
}

void CVerzweigung::EinfuegeInListe(CTarveloObjekt* model)
{
    CRueVerzweigung::EinfuegeInListe(model);
    Listen(model);
}

void CVerzweigung::LoescheAusListe()
{
    CRueVerzweigung::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->VerzweigungListe)
        pTarveloObjekt->VerzweigungListe->remove(this);
}

void CVerzweigung::Init1()
{
    InitTabellen();
    sTypName = Text(2884);
    sKurzName = Text(4078);
    iTyp = TYP_VERZWEIGUNG;
    iImageID = 150;
    fAnteilDrossel = 1.0;
    fAnteilAbzweig = 0.0;
}

void CVerzweigung::BerechneQuebKennlinie()
{
    if (!pKLQueb)
        InitKennlinien();
    if (!pKLQueb)
        return;
    const double x[3] = {0.0, 0.05, 0.1};
    const double y[3] = {0.0, 0.05 * fAnteilAbzweig, 0.1 * fAnteilAbzweig};
    pKLQueb->UebertrageFeld(3, x, y);
}

int CVerzweigung::CheckData(int code)
{
    CRueVerzweigung::CheckData(code);
    return 1;
}

void CVerzweigung::Abfluss()
{
    Aufteilen(false);
}

// ---- Records ----

void CVerzweigung::Serialize(CArchive& ar)
{
    CRueVerzweigung::Serialize(ar);
    if (ar.IsStoring())
        ar << fAnteilDrossel << fAnteilAbzweig;
    else
        ar >> fAnteilDrossel >> fAnteilAbzweig;
}

void CVerzweigung::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CRueVerzweigung::SchreibeObjektKopf(out, 0);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CVerzweigung::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << sTypName << sName << sNameZiel << sNameZielQueb << 0.0 << 0.0 << fRechts << fHoch << iKLAuto;
        // The share would otherwise be lost: a divider read back sent nothing aside.
        out << fAnteilAbzweig;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CVerzweigung::LeseObjekt(UxCSVInput& in, double)
{
    try {
        double frei = 0.0;
        in >> sName >> sNameZiel >> sNameZielQueb >> &frei >> &frei >> &fRechts >> &fHoch >> &iKLAuto;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    UxString erstes;
    if (!knoten::NaechstesFeld(in, erstes))
        return;
    double anteil = fAnteilAbzweig;
    if (!knoten::AlsZahl(erstes, anteil)) {
        LeseFehler(in);
        return;
    }
    fAnteilAbzweig = anteil;
    fAnteilDrossel = 1.0 - anteil;
}

void CVerzweigung::LeseZuzerObjekt(UxCSVInput& in, double)
{
    int flag = 0;
    try {
        double frei = 0.0;
        in >> sName >> sNameZiel >> sNameZielQueb >> &frei >> &frei >> &fRechts >> &fHoch >> &flag;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    iKLAuto = flag == 0 ? 1 : 0;
    sNameKLQueb = sName + "_KLAB";
    CObjekt* senke = pTarveloObjekt ? pTarveloObjekt->GetEinzelsatz("CNirvana") : nullptr;
    const UxString auslass = senke ? senke->getName() : Text(3106);
    knoten::ZuzerZiel(sNameZiel, auslass);
    knoten::ZuzerZiel(sNameZielQueb, auslass);
}

int CVerzweigung::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CVerzweigung::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// ---- Database ----

void CVerzweigung::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Ziel Dros", DBFELD_TEXT, 40);
    liste->AddFeld("Ziel Ueb", DBFELD_TEXT, 40);
    liste->AddTail(new CDBFeldInfo(1825u, DBFELD_DOUBLE, 15, 3));
    liste->AddTail(new CDBFeldInfo(1824u, DBFELD_DOUBLE, 15, 3));
    liste->AddFeld("KLUeb_Auto", DBFELD_BOOL, 1);
    liste->AddFeld("Untertabelle_MWFLAECHE", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(1528u, DBFELD_DOUBLE, 15, 5));
    liste->AddTail(new CDBFeldInfo(1548u, DBFELD_DOUBLE, 15, 5));
    liste->AddFeld("Ages(dkt)", DBFELD_DOUBLE, 15, 5);
    liste->AddFeld("Ared(dkt)", DBFELD_DOUBLE, 15, 5);
    liste->AddFeld("spez Fla", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("spez Vol", DBFELD_DOUBLE, 10, 3);
    for (const char* n : {"Antl_Un", "Antl_du", "Antl_Na"})
        liste->AddFeld(n, DBFELD_DOUBLE, 15, 5);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    // The flow element's part stands at its marker, where the writer puts it.
    CRueVerzweigung::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_MWERGEBNISSE", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(1798u, DBFELD_INT, 15, 0));
    liste->AddTail(new CDBFeldInfo(1580u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("NUeber", DBFELD_INT, 15);
    liste->AddFeld("Ueblauf", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(2001u, DBFELD_DOUBLE, 10, 3));
    for (UINT id : {1983u, 1999u, 2000u, 1514u})
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("KlaerUeb", DBFELD_DOUBLE, 10, 3);
    for (UINT id : {2076u, 2080u, 2077u, 2078u, 2079u})
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 10, 3));
    for (const char* n : {"KUebDauer", "Mischverh", "KzTW_F,1", "KzRW_F,1"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Untertabelle_FBILANZ", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1122u, DBFELD_TEXT, 30, 0));
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    const UxString titel[6] = {Text(1667), Text(1662), UxString("Fueb,"), UxString("Fklaer,"), Text(2033),
                               Text(2027)};
    for (int k = 1; k <= MAX_STOFF_FELDER; ++k)
        for (const UxString& t : titel)
            liste->AddTail(new CDBFeldInfo(FrachtFeld(t, k), DBFELD_DOUBLE, 10, 3));
}

int CVerzweigung::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    const int k = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("Ziel Dros"), sNameZiel, k + 1);
        liste->SetValue(UxString("Ziel Ueb"), sNameZielQueb, k + 2);
        liste->SetValue(1825u, fAnteilDrossel * 100.0, k + 3);
        liste->SetValue(1824u, fAnteilAbzweig * 100.0, k + 4);
        liste->SetValue(UxString("KLUeb_Auto"), iKLAuto != 0, k + 5);
        liste->SetValue(UxString("Untertabelle_MWFLAECHE"), 8801, k + 6);
        liste->SetValue(1780u, sName, k + 7);
        liste->SetValue(1528u, fFlaecheRekursiv, k + 8);
        liste->SetValue(1548u, fFlaecheRedRekursiv, k + 9);
        liste->SetValue(UxString("Ages(dkt)"), fFlaeche, k + 10);
        liste->SetValue(UxString("Ared(dkt)"), fFlaecheRed, k + 11);
        liste->SetValue(UxString("spez Fla"), KEIN_WERT_DB, k + 12);
        liste->SetValue(UxString("spez Vol"), KEIN_WERT_DB, k + 13);
        double du = 0.0, un = 0.0, na = 0.0, red = 0.0;
        if (pTarveloObjekt)
            pTarveloObjekt->AngeschlFL(this, du, un, na, red);
        liste->SetValue(UxString("Antl_Un"), un, k + 14);
        liste->SetValue(UxString("Antl_du"), du, k + 15);
        liste->SetValue(UxString("Antl_Na"), na, k + 16);
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, k + 17);
    }
    const int k2 = SchreibeDBFelderAbfluss(liste, k + 17);
    if (liste) {
        const unsigned tage = SimTage();
        liste->SetValue(UxString("Untertabelle_MWERGEBNISSE"), 2899, k2 + 1);
        liste->SetValue(1780u, sName, k2 + 2);
        liste->SetValue(1798u, static_cast<int>(KEIN_WERT_DB), k2 + 3);
        liste->SetValue(1580u, KEIN_WERT_DB, k2 + 4);
        liste->SetValue(UxString("NUeber"), static_cast<int>(KEIN_WERT_DB), k2 + 5);
        liste->SetValue(UxString("Ueblauf"), fSumQueb, k2 + 6);
        double e0 = 0.0;
        liste->SetValue(2001u, Entlastungsrate(e0) ? e0 : KEIN_WERT_DB, k2 + 7);
        liste->SetValue(1983u, fSumZulauf, k2 + 8);
        liste->SetValue(1999u, fSumQzuTW, k2 + 9);
        liste->SetValue(2000u, fSumRW, k2 + 10);
        liste->SetValue(1514u, fSumAblauf, k2 + 11);
        liste->SetValue(UxString("KlaerUeb"), 0.0, k2 + 12);
        const double proTag = tage > 0 ? 1000.0 / 86400.0 / tage : 0.0;
        liste->SetValue(2076u, tage > 0 ? fSumQzuTW * proTag : KEIN_WERT_DB, k2 + 13);
        liste->SetValue(2080u, tage > 0 ? fSumQzuFMD * proTag : KEIN_WERT_DB, k2 + 14);
        double spende = 0.0;
        if (tage == 0)
            spende = KEIN_WERT_DB;
        else if (fFlaecheRekursiv > 0.0)
            spende = fSumRW * proTag / fFlaecheRekursiv;
        liste->SetValue(2077u, spende, k2 + 15);
        liste->SetValue(2078u, KEIN_WERT_DB, k2 + 16);
        liste->SetValue(2079u, KEIN_WERT_DB, k2 + 17);
        int p = k2 + 18;
        for (const char* name : {"KUebDauer", "Mischverh", "KzTW_F,1", "KzRW_F,1"})
            liste->SetValue(UxString(name), KEIN_WERT_DB, p++);
    }
    const int host = iCallingProgramm_g;
    if (host == 4 || host == 7) {
        if (liste) {
            liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, k2 + 22);
            liste->SetValue(1122u, sTypName, k2 + 23);
            liste->SetValue(1780u, sName, k2 + 24);
            const int n2 = std::min(GetAnzahlStoffe(), MAX_STOFF_FELDER);
            for (int i = 0; i < n2; ++i) {
                const int p = k2 + 24 + 6 * i;
                liste->SetValue(FrachtFeld(Text(1667), i + 1), Wert(pSumFZulauf, i), p + 1);
                liste->SetValue(FrachtFeld(Text(1662), i + 1), Wert(pSumFAblauf, i), p + 2);
                liste->SetValue(FrachtFeld(UxString("Fueb,"), i + 1), Wert(pSumFUeberlauf, i), p + 3);
            }
        }
        return k2 + 24 + 6 * MAX_STOFF_FELDER;
    }
    if (host == 8) {
        if (liste)
            liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, k2 + 22);
        return k2 + 168;
    }
    return k2;
}

int CVerzweigung::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // A type word of the record never changes the class's keyword.
    const UxString schluessel = sTypName;
    const int k = CObjekt::LeseDBFelder(liste, n);
    sTypName = schluessel;
    if (liste) {
        double drossel = fAnteilDrossel * 100.0, abzweig = fAnteilAbzweig * 100.0;
        liste->GetValue(UxString("Ziel Dros"), sNameZiel, k + 1);
        liste->GetValue(UxString("Ziel Ueb"), sNameZielQueb, k + 2);
        liste->GetValue(1825u, drossel, k + 3);
        liste->GetValue(1824u, abzweig, k + 4);
        fAnteilDrossel = drossel * 0.01;
        fAnteilAbzweig = abzweig * 0.01;
        liste->GetValueb(UxString("KLUeb_Auto"), iKLAuto, k + 5);
        liste->GetValue(1780u, sName, k + 7);
        liste->GetValue(1528u, fFlaecheRekursiv, k + 8);
        liste->GetValue(1548u, fFlaecheRedRekursiv, k + 9);
        liste->GetValue(UxString("Ages(dkt)"), fFlaeche, k + 10);
        liste->GetValue(UxString("Ared(dkt)"), fFlaecheRed, k + 11);
    }
    const int k2 = LeseDBFelderAbfluss(liste, k + 17);
    const int host = iCallingProgramm_g;
    if (host == 4 || host == 7) {
        if (liste) {
            // The record's type word is the class's own; another word would change the class.
            UxString typ;
            liste->GetValue(1122u, typ, k2 + 23);
            liste->GetValue(1780u, sName, k2 + 24);
        }
        return k2 + 24 + 144;
    }
    if (host == 8)
        return k2 + 168;
    return k2;
}

// ---- Tables ----

void CVerzweigung::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(7, 2884, 1166, 8017, 68, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CVerzweigung");
    const CFeldInfo daten[6] = {{100, 0, 1780, 1094, 1}, {100, 0, 1980, 1094, 1}, {100, 0, 1981, 1094, 1},
                                {80, 1, 1721, 1709, 1},  {80, 1, 1825, 1816, 1},  {80, 1, 1824, 1816, 1}};
    pListenInfo->InitTabellenFelder(0, 6, 7000, 0, 1);
    for (int c = 0; c < 6; ++c) {
        CFeldInfo f = daten[c];
        pListenInfo->SetTabellenFelder(0, c, f);
    }
    pListenInfo->InitTabellenFelder(1, 5, 7033, 1, 1);
    InitTabelleFlaeche(pListenInfo, 1, 1);
    const CFeldInfo lzs[5] = {{100, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 1}, {80, 1, 1548, 1755, 0},
                              {80, 1, 1806, 1876, 1},  {80, 1, 1618, 1816, 1}};
    pListenInfo->InitTabellenFelder(2, 5, 7003, 2, 1);
    for (int c = 0; c < 5; ++c) {
        CFeldInfo f = lzs[c];
        pListenInfo->SetTabellenFelder(2, c, f);
    }
    const CFeldInfo bilanz[11] = {{120, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 1},  {80, 1, 1548, 1755, 0},
                                  {100, 1, 1983, 1756, 1}, {100, 1, 1514, 1756, 1}, {100, 1, 1539, 1756, 1},
                                  {80, 1, 1768, 1752, 0},  {80, 1, 1765, 1752, 0},  {80, 1, 1767, 1752, 0},
                                  {80, 1, 1637, 1756, 0},  {80, 1, 1638, 1752, 0}};
    pListenInfo->InitTabellenFelder(3, 11, 7006, 3, 1);
    for (int c = 0; c < 11; ++c) {
        CFeldInfo f = bilanz[c];
        pListenInfo->SetTabellenFelder(3, c, f);
    }
    pListenInfo->InitTabellenFelder(4, 73, 7016, 4, 1);
    SetTabellenFelderFracht(pListenInfo, 4, 0);
    pListenInfo->InitTabellenFelder(5, 73, 7020, 5, 1);
    SetTabellenFelderFracht(pListenInfo, 5, 1);
    pListenInfo->InitTabellenFelder(6, 12, 7022, 7, 1);
    CRueBilanz::SetTabellenFelder(6, pListenInfo);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2884, 68);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CVerzweigung::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model)
        return;
    if (tabelle == 3) {
        for (int c = 3; c <= 5; ++c)
            pListenInfo->SetTabellenFeldUnitWB(3, c, model->iWBZeitraum == 1, 0);
    } else if (tabelle == 4 || tabelle == 5) {
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, tabelle == 5);
    }
}

CEreignisListe* CVerzweigung::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pRueBilanz, tabelle == 6);
}

UxString CVerzweigung::GetTabellenText(int tabelle, int spalte)
{
    const UxString nb = pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : Text(1802);
    const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    switch (tabelle) {
    case 0:
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return sNameZielQueb;
        case 3: return knoten::JaNein(iKLAuto);
        case 4: return Zahl("%7.2lf", fAnteilDrossel * 100.0);
        case 5: return Zahl("%7.2lf", fAnteilAbzweig * 100.0);
        default: return UxString();
        }
    case 1:
        return GetTabellenTextFlaeche(1, spalte, 1);
    case 2: {
        if (spalte >= 3 && !bErgebnis)
            return nb;
        switch (spalte) {
        case 0: return sName;
        case 1: return Zahl("%7.0lf", fFlaecheRekursiv * 10000.0);
        case 2: return Zahl("%7.0lf", fFlaecheRedRekursiv * 10000.0);
        case 3: return knoten::Ganz("%5d", pRueBilanz ? static_cast<int>(pRueBilanz->getAnzahlUeberlauf()) : 0);
        case 4: {
            double e0 = 0.0;
            return Entlastungsrate(e0) ? Zahl("%7.2lf", e0) : nb;
        }
        default: return UxString();
        }
    }
    case 3: {
        if (spalte >= 2 && !bErgebnis)
            return nb;
        switch (spalte) {
        case 0: return sName;
        case 1: return Zahl("%7.0lf", fFlaecheRekursiv * 10000.0);
        case 2: return Zahl("%7.0lf", fFlaecheRedRekursiv * 10000.0);
        case 3: return Zahl("%7.2lf", F * fSumZulauf);
        case 4: return Zahl("%7.2lf", F * fSumAblauf);
        case 5: return Zahl("%7.2lf", F * fSumQueb);
        case 6: return Zahl("%7.2lf", getMaxZulauf());
        case 7: return Zahl("%7.2lf", getMaxAblauf());
        case 8: return Zahl("%7.2lf", getMaxUeberlauf());
        case 9: return Zahl("%7.2lf", getFehlerAbs());
        case 10: return Zahl("%7.2lf", getFehlerProz());
        default: return UxString();
        }
    }
    case 4:
    case 5:
        return GetTabellenTextFracht(spalte, tabelle == 5);
    case 6:
        return spalte == 0 ? sName : UxString();
    default:
        return UxString();
    }
}

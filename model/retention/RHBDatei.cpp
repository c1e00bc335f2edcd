// The retention basin's records (archive, CSV, database fields) and its tables.
#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/rain/Kennlinie.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/RHB.h"
#include "model/retention/RetentionHilfen.h"

namespace {

// The simulation hosts' tables 0 to 5 are of their own index; then the events and, with
// pollutants, loads and concentrations.
enum ETabelle { T_EINSTAU = 6, T_FRACHT = 7, T_KONZ = 8 };

} // namespace

void CRHB::Serialize(CArchive& ar)
{
    CVerdunstBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    const bool mitTF = CheckVersionsNummer(v, 3.001) != 0;
    const bool mitTyp = v > 3.756;
    if (ar.IsStoring()) {
        ar << Slaenge << Sbreite << Sflaeche << NEIGUNG << GEBDROSAUT << GEBDROS << MinQdr << MaxQdr;
        if (mitTF)
            ar << TF << BR << fEntleerungszeit;
        if (mitTyp)
            ar << iBeckenTyp;
        return;
    }
    ar >> Slaenge >> Sbreite >> Sflaeche >> NEIGUNG >> GEBDROSAUT >> GEBDROS >> MinQdr >> MaxQdr;
    if (mitTF)
        ar >> TF >> BR >> fEntleerungszeit;
    if (mitTyp)
        ar >> iBeckenTyp;
}

// ---- CSV record ----

void CRHB::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjektKopf(out, modus);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CRHB::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjekt(out, modus);
    try {
        // The basin's own values behind the original record, which lacked them.
        out << NEIGUNG << GEBDROSAUT << GEBDROS << MinQdr << MaxQdr << TF << BR << fEntleerungszeit << iBeckenTyp;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (!bKLVolAuto && pKLVolumen)
        pKLVolumen->SchreibeObjekt(out, 0);
    if (!bKLQabAuto && pKLQab)
        pKLQab->SchreibeObjekt(out, 0);
    if (!bKLQuebAuto && pKLQueb)
        pKLQueb->SchreibeObjekt(out, 0);
}

void CRHB::LeseObjekt(UxCSVInput& in, double version)
{
    CVerdunstBecken::LeseObjekt(in, version);
    // Lines of the original layout end here; each value present on the line is taken.
    auto feld = [&in](auto* ziel) {
        try {
            in >> ziel;
            return true;
        } catch (UxCSVInput::Failure&) {
            return false;
        }
    };
    feld(&NEIGUNG) && feld(&GEBDROSAUT) && feld(&GEBDROS) && feld(&MinQdr) && feld(&MaxQdr) && feld(&TF) &&
        feld(&BR) && feld(&fEntleerungszeit) && feld(&iBeckenTyp);
}

void CRHB::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Database fields ----

void CRHB::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    // The basin's own keys make its main table; without them the table could not be
    // written, and the basins would not come back.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Ziel Dros", DBFELD_TEXT, 40);
    for (const char* n : {"NEIGUNG", "TF", "BR", "MAXDROS"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("GEBDROSAUT", DBFELD_BOOL, 1);
    liste->AddFeld("GEBDROS", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("mitVerd", DBFELD_BOOL, 1);
    liste->AddFeld("NamVerd", DBFELD_TEXT, 40);
    liste->AddFeld("Verdunst", DBFELD_DOUBLE, 15, 6);
    for (const char* n : {"Laenge", "Breite", "Tiefe"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Flaeche", DBFELD_DOUBLE, 15, 3);
    for (const char* n : {"Slaenge", "Sbreite", "Sflaeche", "Ueb hoehe", "Volumen", "vorh Vol", "MaxQdr", "MinQdr"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    CVerdunstBecken::ErzeugeDBFelder(liste);
}

namespace {
constexpr int kRHBFelder = 22; // the basin's own keys behind the object fields
}

int CRHB::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        int k = p;
        auto Z = [&](const char* name, double w) { liste->SetValue(UxString(name), w, ++k); };
        liste->SetValue(UxString("Ziel Dros"), sNameZiel, ++k);
        Z("NEIGUNG", NEIGUNG);
        Z("TF", TF);
        Z("BR", BR);
        Z("MAXDROS", MaxQdr);
        liste->SetValue(UxString("GEBDROSAUT"), GEBDROSAUT != 0, ++k);
        Z("GEBDROS", GEBDROS);
        liste->SetValue(UxString("mitVerd"), bVerdunstung != 0, ++k);
        liste->SetValue(UxString("NamVerd"), sNameVerdunstung, ++k);
        Z("Verdunst", fSumVerdunstung);
        Z("Laenge", fLaenge);
        Z("Breite", fBreite);
        Z("Tiefe", fTiefe);
        Z("Flaeche", fBeckenFlaeche);
        Z("Slaenge", Slaenge);
        Z("Sbreite", Sbreite);
        Z("Sflaeche", Sflaeche);
        Z("Ueb hoehe", fUeberlaufhoehe);
        Z("Volumen", fAusbauVolumen);
        Z("vorh Vol", fSpeicherVolumen);
        Z("MaxQdr", MaxQdr);
        Z("MinQdr", MinQdr);
    }
    return CVerdunstBecken::SchreibeDBFelder(liste, p + kRHBFelder);
}

int CRHB::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    const int p = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        liste->GetValue(UxString("Ziel Dros"), sNameZiel, p + 1);
        liste->GetValue(UxString("NEIGUNG"), NEIGUNG, p + 2);
        liste->GetValue(UxString("TF"), TF, p + 3);
        liste->GetValue(UxString("BR"), BR, p + 4);
        liste->GetValue(UxString("MAXDROS"), MaxQdr, p + 5);
        liste->GetValueb(UxString("GEBDROSAUT"), GEBDROSAUT, p + 6);
        liste->GetValue(UxString("GEBDROS"), GEBDROS, p + 7);
        liste->GetValueb(UxString("mitVerd"), bVerdunstung, p + 8);
        liste->GetValue(UxString("NamVerd"), sNameVerdunstung, p + 9);
        liste->GetValue(UxString("Laenge"), fLaenge, p + 11);
        liste->GetValue(UxString("Breite"), fBreite, p + 12);
        liste->GetValue(UxString("Tiefe"), fTiefe, p + 13);
        liste->GetValue(UxString("Flaeche"), fBeckenFlaeche, p + 14);
        liste->GetValue(UxString("Slaenge"), Slaenge, p + 15);
        liste->GetValue(UxString("Sbreite"), Sbreite, p + 16);
        liste->GetValue(UxString("Sflaeche"), Sflaeche, p + 17);
        liste->GetValue(UxString("Ueb hoehe"), fUeberlaufhoehe, p + 18);
        liste->GetValue(UxString("Volumen"), fAusbauVolumen, p + 19);
        liste->GetValue(UxString("vorh Vol"), fSpeicherVolumen, p + 20);
        liste->GetValue(UxString("MaxQdr"), MaxQdr, p + 21);
        liste->GetValue(UxString("MinQdr"), MinQdr, p + 22);
    }
    return CVerdunstBecken::LeseDBFelder(liste, p + kRHBFelder);
}

// ---- Tables ----

void CRHB::InitTabellen()
{
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9116);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9117);
    }
    if (iCallingProgramm_g == 6) {
        pListenInfo = new CListenInfo(3, 2860, 1129, 8027, 53, 1);
        SetzeWasserbilanzTabellen(pListenInfo, 0);
    } else {
        // The other hosts' dimension, throttle, overflow, design, run and balance tables
        // are named; the events and, with pollutants, loads and concentrations are laid out.
        const int anzahl = CTarveloObjekt::IsTovra() ? 9 : 7;
        pListenInfo = new CListenInfo(anzahl, 2860, 1129, 8027, 53, 1);
        const UINT titel[] = {7001, 7018, 7005, 7002, 7003, 7006};
        CFeldInfo name(120, 0, 1780, 1094, 1);
        for (int t = 0; t < 6; ++t) {
            // Of these only the water balance (5) is one of the report's own kinds (3).
            pListenInfo->InitTabellenFelder(t, 1, titel[t], t == 5 ? 3 : 0, 1);
            pListenInfo->SetTabellenFelder(t, 0, name);
        }
        pListenInfo->InitTabellenFelder(T_EINSTAU, 15, 7007, 7, 1);
        CBeckenBilanz::SetTabellenFelder(T_EINSTAU, pListenInfo);
        if (anzahl == 9) {
            SetTabellenFelderFrachtN(pListenInfo, T_FRACHT, 3, 7016, 0);
            SetTabellenFelderFrachtN(pListenInfo, T_KONZ, 3, 7020, 0);
        }
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRHB");
    pDBFeldListe = new CDBFeldListe(2860, 53);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CRHB::GetTabellenTyp(int tabelle)
{
    if (iCallingProgramm_g == 6)
        return tabelle >= 0 && tabelle <= 2 ? TABELLE_WB_M3 + tabelle : -1;
    const int anzahl = CTarveloObjekt::IsTovra() ? 9 : 7;
    return tabelle >= 0 && tabelle < anzahl ? tabelle : -1;
}

UxString CRHB::GetTabellenText(int tabelle, int spalte)
{
    if (iCallingProgramm_g == 6)
        return WasserbilanzText(this, GetTabellenTyp(tabelle), spalte, fFlaeche * 10000.0);
    switch (GetTabellenTyp(tabelle)) {
    case T_FRACHT:
        return spalte == 0 ? sName : GetTabellenTextFracht(spalte, 0);
    case T_KONZ:
        return spalte == 0 ? sName : GetTabellenTextFracht(spalte, 1);
    case T_EINSTAU:
        return UxString();
    default:
        return spalte == 0 ? sName : UxString();
    }
}

void CRHB::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (iCallingProgramm_g == 6 || !pListenInfo || !model) {
        CVerdunstBecken::InitAnzeige(tabelle, model);
        return;
    }
    switch (GetTabellenTyp(tabelle)) {
    case T_FRACHT:
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 0);
        break;
    case T_KONZ:
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

int CRHB::GetEinzelAnzeige(int tabelle)
{
    return iCallingProgramm_g != 6 && GetTabellenTyp(tabelle) == T_EINSTAU ? 1 : 0;
}

CEreignisListe* CRHB::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
}

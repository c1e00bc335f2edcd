/*
 * Implements a divider whose two shares, onward and aside, are fractions that add up to one.
 * BerechneQuebKennlinie turns the share going aside into a straight overflow curve. The CSV record
 * carries just that share and the other is derived from it, while the archive and the database
 * hold both, the database in percent. Creating, writing and reading the database fields depend on
 * one common order of positions. The display tables come from the layout of the base, with the
 * shares and an overflow rate as additional columns.
 */
#include "model/network/Verzweigung.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"


IMPLEMENT_SERIAL(CVerzweigung, CRueVerzweigung, 1)
IMPLEMENT_OBJEKT_STATICS(CVerzweigung)

CDib* CVerzweigung::pBitmapEinzel = nullptr;
CDib* CVerzweigung::pBitmapGruppe = nullptr;

using knoten::Text;
using knoten::Zahl;

void CVerzweigung::operator=(CVerzweigung* quelle)
{
    if (!quelle || quelle == this)
        return;
    // Only the two shares are copied here; the base assignment below takes over the rest.
    fAnteilDrossel = quelle->fAnteilDrossel;
    fAnteilAbzweig = quelle->fAnteilAbzweig;
    CRueVerzweigung::operator=(static_cast<CRueVerzweigung*>(quelle));
}

void CVerzweigung::Init1()
{
    // The first divider created sets up the tables and bitmaps shared by the class.
    InitTabellen();
    sTypName = Text(2884);
    sKurzName = Text(4078);
    iTyp = TYP_VERZWEIGUNG;
    iImageID = 150;
    // A new divider passes everything on. Both values have to be set together to keep their sum at
    // 1.
    fAnteilDrossel = 1.0;
    fAnteilAbzweig = 0.0;
}

void CVerzweigung::BerechneQuebKennlinie()
{
    // The curve is created on demand; if there is still none afterwards, there is nothing to fill.
    if (!pKLQueb)
        InitKennlinien();
    if (!pKLQueb)
        return;
    // Three points on a line through the origin whose slope is the share. A share of 0.3 gives 0,
    // 0.015 and 0.03.
    const double x[3] = {0.0, 0.05, 0.1};
    const double y[3] = {0.0, 0.05 * fAnteilAbzweig, 0.1 * fAnteilAbzweig};
    pKLQueb->UebertrageFeld(3, x, y);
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
    // Three parts make up the title line: the start, the base titles and the share. The line end
    // follows last, so that the share still belongs to the same line.
    SchreibeKopfAnfang(out, nullptr);
    CRueVerzweigung::SchreibeObjektKopf(out, 0);
    try {
        out << Text(1824);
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
        // The two zeros fill columns for which a divider has no value; LeseObjekt reads them into
        // a variable it does not use.
        SchreibeSatzAnfang(out, 0.0, 0.0);
        // The share would otherwise be lost: a divider read back sent nothing aside.
        out << fAnteilAbzweig;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CVerzweigung::LeseObjekt(UxCSVInput& in, double)
{
    double frei = 0.0;
    if (!LeseSatzAnfang(in, frei, frei))
        return;
    UxString erstes;
    // A record that ends before the share is accepted and leaves the present share as it is.
    if (!knoten::NaechstesFeld(in, erstes))
        return;
    // Parsed into a local, so a text that is no number leaves both shares untouched.
    double anteil = fAnteilAbzweig;
    if (!knoten::AlsZahl(erstes, anteil)) {
        LeseFehler(in);
        return;
    }
    fAnteilAbzweig = anteil;
    // The record does not hold this share: 0.25 aside leaves 0.75 going on.
    fAnteilDrossel = 1.0 - anteil;
}

void CVerzweigung::LeseZuzerObjekt(UxCSVInput& in, double)
{
    // This record has no share. The flag stays 0 if the line breaks off before it.
    int flag = 0;
    try {
        double frei = 0.0;
        in >> sName >> sNameZiel >> sNameZielQueb >> &frei >> &frei >> &fRechts >> &fHoch >> &flag;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    ZuzerUmsetzen(flag);
}

// ---- Database ----

void CVerzweigung::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The order of creation has to follow the positions in SchreibeDBFelder.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Ziel Dros", DBFELD_TEXT, 40);
    liste->AddFeld("Ziel Ueb", DBFELD_TEXT, 40);
    liste->AddTail(new CDBFeldInfo(1825u, DBFELD_DOUBLE, 15, 3));
    liste->AddTail(new CDBFeldInfo(1824u, DBFELD_DOUBLE, 15, 3));
    liste->AddFeld("KLUeb_Auto", DBFELD_BOOL, 1);
    // The flow element's sub-table stays empty: the record holds its target and results
    // in fields of its own.
    ErzeugeDBFelderFlaeche(liste);
    ErzeugeDBFelderErgebnisse(liste);
    ErzeugeDBFelderFBilanz(liste);
}

int CVerzweigung::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // k is the last position of the object's fields. With k = 5 the targets go to 6 and 7, the
    // shares to 8 and 9, the flag to 10, and the area block starts at 11.
    const int k = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("Ziel Dros"), sNameZiel, k + 1);
        liste->SetValue(UxString("Ziel Ueb"), sNameZielQueb, k + 2);
        liste->SetValue(1825u, fAnteilDrossel * 100.0, k + 3);
        liste->SetValue(1824u, fAnteilAbzweig * 100.0, k + 4);
        liste->SetValue(UxString("KLUeb_Auto"), iKLAuto != 0, k + 5);
        SchreibeDBFelderFlaeche(liste, k + 6);
    }
    // Leaves twelve positions, k + 6 to k + 17, for the area block, with or without a list.
    const int k2 = k + 17;
    if (liste) {
        const unsigned tage = SimTage();
        SchreibeDBFelderErgebnisse(liste, k2 + 1, static_cast<int>(KEIN_WERT_DB));
        // Turns a sum over the run into a mean rate per second, times 1000: 864 over 10 days gives
        // 1.0. A run of zero days would divide by zero and gets the no-value mark below.
        const double proTag = tage > 0 ? 1000.0 / 86400.0 / tage : 0.0;
        liste->SetValue(2076u, tage > 0 ? fSumQzuTW * proTag : KEIN_WERT_DB, k2 + 13);
        liste->SetValue(2080u, tage > 0 ? fSumQzuFMD * proTag : KEIN_WERT_DB, k2 + 14);
        double spende = 0.0;
        // No simulated days means no value, while a missing area gives 0 instead of a division by
        // zero.
        if (tage == 0)
            spende = KEIN_WERT_DB;
        else if (fFlaecheRekursiv > 0.0)
            spende = fSumRW * proTag / fFlaecheRekursiv;
        liste->SetValue(2077u, spende, k2 + 15);
        liste->SetValue(2078u, KEIN_WERT_DB, k2 + 16);
        liste->SetValue(2079u, KEIN_WERT_DB, k2 + 17);
        // These four names fill k2 + 18 to k2 + 21, the end of the record in hosts without the
        // balance block.
        int p = k2 + 18;
        for (const char* name : {"KUebDauer", "Mischverh", "KzTW_F,1", "KzRW_F,1"})
            liste->SetValue(UxString(name), KEIN_WERT_DB, p++);
    }
    const int host = iCallingProgramm_g;
    if (host == 4 || host == 7 || host == 8) {
        if (liste)
            SchreibeDBFelderFBilanz(liste, k2 + 22, host != 8);
        return k2 + 168;
    }
    return k2 + 21;
}

int CVerzweigung::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // A type word of the record never changes the class's keyword.
    const UxString schluessel = sTypName;
    const int k = CObjekt::LeseDBFelder(liste, n);
    sTypName = schluessel;
    if (liste) {
        // Filled with the present shares, so that a field the list does not deliver changes
        // nothing. The shares are read one by one; BerechneVolumenEtc derives the onward one
        // again.
        double drossel = fAnteilDrossel * 100.0, abzweig = fAnteilAbzweig * 100.0;
        liste->GetValue(UxString("Ziel Dros"), sNameZiel, k + 1);
        liste->GetValue(UxString("Ziel Ueb"), sNameZielQueb, k + 2);
        liste->GetValue(1825u, drossel, k + 3);
        liste->GetValue(1824u, abzweig, k + 4);
        fAnteilDrossel = drossel * 0.01;
        fAnteilAbzweig = abzweig * 0.01;
        liste->GetValueb(UxString("KLUeb_Auto"), iKLAuto, k + 5);
        LeseDBFelderFlaeche(liste, k + 6);
    }
    // The result fields from k2 + 1 to k2 + 21 are stepped over.
    const int k2 = k + 17;
    const int host = iCallingProgramm_g;
    if (host == 4 || host == 7) {
        if (liste)
            LeseDBFelderFBilanz(liste, k2 + 22);
        return k2 + 24 + 144;
    }
    // This host writes the balance block too but does not read it back; the end position stays the
    // same.
    if (host == 8)
        return k2 + 168;
    return k2 + 21;
}

// ---- Tables ----

namespace {
// Without the dry-weather, rain and rate columns of the overflow.
constexpr int kBilanz[] = {0, 1, 2, 3, 4, 7, 9, 10, 11, 12, 13};
} // namespace

void CVerzweigung::InitTabellen()
{
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9154);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9155);
    }
    // The two column entries in braces become columns 4 and 5 of table 0, and the single one
    // column 4 of table 2, as GetTabellenText expects.
    RueTabellen(pListenInfo, pDBFeldListe,
                {2884, 1166, 68, "CVerzweigung", &ErzeugeDBFelder, {{80, 1, 1825, 1816, 1}, {80, 1, 1824, 1816, 1}},
                 {{80, 1, 1618, 1816, 1}}, kBilanz});
}

UxString CVerzweigung::GetTabellenText(int tabelle, int spalte)
{
    UxString text;
    // Answers the columns common to the family. It needs the same kBilanz selection as
    // InitTabellen, or texts and titles drift apart.
    if (TabellenTextGemeinsam(tabelle, spalte, text, fFlaecheRekursiv, fFlaecheRedRekursiv, kBilanz))
        return text;
    double e0 = 0.0;
    switch (tabelle) {
    case 0:
        switch (spalte) {
        case 4: return Zahl("%7.2lf", fAnteilDrossel * 100.0);
        case 5: return Zahl("%7.2lf", fAnteilAbzweig * 100.0);
        default: return UxString();
        }
    case 2:
        // Without a rate the cell says that it is not computed.
        if (spalte == 4)
            return Entlastungsrate(e0) ? Zahl("%7.2lf", e0) : NichtBerechnet();
        return UxString();
    default:
        return UxString();
    }
}

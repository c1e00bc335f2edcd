/*
 * Models a network node that splits its inflow between a throttled outlet and an overflow. The
 * throttle can be set in three ways, and iDrosselTyp says which of fSpende, fQDrossel and fX is
 * the input while BerechneMaxDrossel derives the other two. BerechneQuebKennlinie refreshes them
 * before it shapes the overflow curve, and the two getQab methods read their limits back from that
 * curve. The rest carries the same fields through archive, CSV and database records and into the
 * result tables; several of these formats are positional, so writer and reader have to change
 * together.
 */
#include "model/network/Regenueberlauf.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/network/WBAnteile.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"

#include <algorithm>
#include <string>

// MFC stores the schema number 1 with the class and rejects an archive whose number differs.
// Format changes therefore go through the file version tested in Serialize, not through this
// number.
IMPLEMENT_SERIAL(CRegenueberlauf, CRueVerzweigung, 1)
IMPLEMENT_OBJEKT_STATICS(CRegenueberlauf)
CDib* CRegenueberlauf::pBitmapEinzel = nullptr;
CDib* CRegenueberlauf::pBitmapGruppe = nullptr;

using knoten::Text;
using knoten::Zahl;

namespace {

// Fixes the size of the extra balance block at 3 + 6 * 24 = 147 columns. LeseDBFelder relies on
// the same size in its q + 168, which is q + 21 + 147.
constexpr int MAX_STOFF_FELDER = 24;
// m³ per day into l/s.
constexpr double M3_PRO_TAG_IN_LS = 0.011574074074074073;

// The answer shifts every later column, so ErzeugeDBFelder and SchreibeDBFelder both ask here.
// LeseDBFelder tests the same three hosts by itself and must be kept in step.
bool MitFBilanz(int host)
{
    return host == 4 || host == 7 || host == 8;
}

} // namespace

// Null and self-assignment leave the object untouched. The throttle fields are copied here and the
// rest is left to the base class; fQuebAlt, fKzTW and fMischverh are not among the fields copied
// here.
void CRegenueberlauf::operator=(CRegenueberlauf* quelle)
{
    if (!quelle || quelle == this)
        return;
    iDrosselTyp = quelle->iDrosselTyp;
    fReserve2 = quelle->fReserve2;
    fX = quelle->fX;
    iReserviert2 = quelle->iReserviert2;
    fSpende = quelle->fSpende;
    fDrosselbeiwert = quelle->fDrosselbeiwert;
    fQDrossel = quelle->fQDrossel;
    fReserve1 = quelle->fReserve1;
    CRueVerzweigung::operator=(static_cast<CRueVerzweigung*>(quelle));
}

// Sets a throttle of kind 0, so fQDrossel stays 0 until BerechneMaxDrossel derives it from fSpende
// and the area.
void CRegenueberlauf::Init1()
{
    InitTabellen();
    sTypName = Text(2864);
    sKurzName = Text(4060);
    iTyp = TYP_REGENUEBERLAUF;
    iImageID = 149;
    iReserviert2 = 1;
    fSpende = 0.01;
    fQDrossel = 0.0;
    fDrosselbeiwert = 1.05;
    fReserve1 = fReserve2 = 0.0;
    fX = 2.0;
    iDrosselTyp = 0;
    fQuebAlt = fKzTW = fMischverh = 0.0;
    LoescheErgebnisse();
}

// Brings the three throttle values into agreement, overwriting the two that are not the input.
// With au = 2, qsx = 0.009 and qf = 0.002, kind 0 and fSpende = 0.01 give fQDrossel = 0.02 and fX
// = (0.02 - 0.002) / 0.009 = 2. Kind 2 with fX = 2 leads back to the same 0.02 and 0.01. A zero
// divisor yields 0, and an unknown kind changes nothing.
void CRegenueberlauf::BerechneMaxDrossel()
{
    const double au = fFlaecheRedRekursiv;
    const double qsx = BerechneQtwOberhalb(sName, 4);
    const double qf = BerechneQtwOberhalb(sName, 1);
    switch (iDrosselTyp) {
    case 0:
        fQDrossel = fSpende * au;
        fX = qsx > 0.0 ? (fQDrossel - qf) / qsx : 0.0;
        break;
    case 1:
        fSpende = au > 0.0 ? fQDrossel / au : 0.0;
        fX = qsx > 0.0 ? (fQDrossel - qf) / qsx : 0.0;
        break;
    case 2:
        fQDrossel = fX * qsx + qf;
        fSpende = au > 0.0 ? fQDrossel / au : 0.0;
        break;
    default:
        break;
    }
}

void CRegenueberlauf::BerechneQuebKennlinie()
{
    // The curve points are built from fQDrossel, so it has to be current first.
    BerechneMaxDrossel();
    if (!pKLQueb)
        InitKennlinien();
    if (!pKLQueb)
        return;
    // Nothing overflows up to the throttle flow; beyond it the overflow rises in a straight line.
    // The throttled share meanwhile grows to fDrosselbeiwert times fQDrossel at five times the
    // throttle flow. For fQDrossel = 0.02 and a factor of 1.05 the points are (0, 0), (0.02, 0)
    // and (0.1, 0.079), which leaves 0.021 for the throttle at the end.
    if (fQDrossel > 0.0) {
        const double x[3] = {0.0, fQDrossel, 5.0 * fQDrossel};
        const double y[3] = {0.0, 0.0, 5.0 * fQDrossel - fDrosselbeiwert * fQDrossel};
        pKLQueb->UebertrageFeld(3, x, y);
    } else {
        // Without a throttle flow the curve is flat at zero, and getQabDrosselMax and
        // getQabUeberMax both give 0 for it.
        const double x[2] = {0.0, 0.1};
        const double y[2] = {0.0, 0.0};
        pKLQueb->UebertrageFeld(2, x, y);
    }
}

void CRegenueberlauf::Abfluss()
{
    Aufteilen(true);
}

// Looks for the first point with overflow and returns the inflow of the point before it. On the
// curve (0, 0), (0.02, 0), (0.1, 0.079) that is 0.02. A missing curve, or one that never
// overflows, gives 0, so 0 does not mean an unlimited throttle.
double CRegenueberlauf::getQabDrosselMax()
{
    if (!pKLQueb)
        return 0.0;
    const int n = pKLQueb->getAnzahlKennlPunkte();
    // A curve that overflows from its first point has no throttle range.
    double vorher = 0.0;
    for (int i = 0; i < n; ++i) {
        const double y = pKLQueb->getYWert(i);
        if (y != 0.0 && vorher < 1e-6)
            return i > 0 ? pKLQueb->getXWert(i - 1) : 0.0;
        vorher = y;
    }
    return 0.0;
}

double CRegenueberlauf::getQabUeberMax()
{
    return pKLQueb ? std::max(0.0, pKLQueb->getYMax()) : 0.0;
}

// ---- Records ----

void CRegenueberlauf::Serialize(CArchive& ar)
{
    // Loading must follow the storing order exactly, base class first. The last three fields
    // depend on the file version in both directions; when the check fails on loading they keep the
    // values the object already has.
    CRueVerzweigung::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << iReserviert2 << fSpende << fDrosselbeiwert << fQDrossel;
        if (CheckVersionsNummer(v, 3.54))
            ar << fX << fReserve2 << iDrosselTyp;
        return;
    }
    ar >> iReserviert2 >> fSpende >> fDrosselbeiwert >> fQDrossel;
    if (CheckVersionsNummer(v, 3.54))
        ar >> fX >> fReserve2 >> iDrosselTyp;
}

void CRegenueberlauf::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // The titles must stay in the order in which SchreibeObjekt writes its values. The byte \xb3
    // is the superscript three in Latin-1, and the slash after it ends the escape.
    SchreibeKopfZeile(out, "Qdr [m\xb3/s]", "f", {"Drosseltyp", "Drosselspende", "x", "frei"});
}

void CRegenueberlauf::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        SchreibeSatzAnfang(out, fQDrossel, fDrosselbeiwert);
        // Without the throttle type and its inputs a reload would compute Qdr anew.
        out << iDrosselTyp << fSpende << fX << iReserviert2;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRegenueberlauf::LeseObjekt(UxCSVInput& in, double)
{
    // The fields after this common start are optional: a record that ends here is accepted, and
    // the throttle kind and its inputs keep their present values.
    if (!LeseSatzAnfang(in, fQDrossel, fDrosselbeiwert))
        return;
    UxString erstes;
    if (!knoten::NaechstesFeld(in, erstes))
        return;
    // The tail is read into locals and taken over only once all four values have arrived, so a
    // damaged tail cannot leave a mix of old and new settings.
    int typ = iDrosselTyp, reserviert = iReserviert2;
    double spende = fSpende, x = fX;
    if (!knoten::AlsGanzzahl(erstes, typ)) {
        LeseFehler(in);
        return;
    }
    try {
        in >> &spende >> &x >> &reserviert;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    iDrosselTyp = typ;
    fSpende = spende;
    fX = x;
    iReserviert2 = reserviert;
}

void CRegenueberlauf::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    // Stays 0 if the record breaks off before the curve field, so ZuzerUmsetzen below gets a
    // defined value.
    int kurve = 0;
    try {
        double d = 0.0;
        int i = 0;
        UxString t;
        in >> sName >> sNameZiel >> sNameZielQueb;
        // Both layouts are read purely by position. The reads into d, i and t discard fields this
        // class does not keep, but each one is needed to reach the next wanted field. The older
        // layout carries no throttle kind, so iDrosselTyp is left as it was.
        if (version >= 6.0) {
            for (int k = 0; k < 5; ++k)
                in >> &d;
            in >> t;
            for (int k = 0; k < 5; ++k)
                in >> &d;
            in >> t >> &fRechts >> &fHoch >> &i >> &i >> &fDrosselbeiwert >> &fQDrossel >> &d >> &d >> &iDrosselTyp;
            for (int k = 0; k < 6; ++k)
                in >> &d;
            in >> &i >> &d >> &i >> &i >> &i >> &kurve >> &i >> &i >> &i;
        } else {
            in >> &fQDrossel >> &fDrosselbeiwert >> &fRechts >> &fHoch >> &kurve;
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // The record holds the throttle flow in l/s, the object in m³/s: 20 becomes 0.02.
    fQDrossel *= 0.001;
    iReserviert2 = 0;
    ZuzerUmsetzen(kurve);
}

// ---- Database ----

void CRegenueberlauf::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The order of the calls below fixes the column positions. SchreibeDBFelder and LeseDBFelder
    // address them as offsets from the end of this base block, so a column inserted here moves all
    // later offsets in both.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_DROUEBL", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    liste->AddFeld("Ziel Dros", DBFELD_TEXT, 40);
    liste->AddFeld("Spende", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Konst", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Nennwert", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Drosslbeiwert", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(2017u, DBFELD_DOUBLE, 15, 3));
    liste->AddFeld("DROSTYP", DBFELD_INT, 5);
    liste->AddFeld("Ziel Ueb", DBFELD_TEXT, 40);
    for (const char* n : {"Ueb Laenge", "Ueb hoehe", "Q_Ueb", "Ueb bwert", "KUeb hoehe"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    // The storage tanks share this table: the overflow gives it their columns.
    liste->AddFeld("KLVol_Auto", DBFELD_BOOL, 1);
    liste->AddFeld("KLAb_Auto", DBFELD_BOOL, 1);
    liste->AddFeld("KLUeb_Auto", DBFELD_BOOL, 1);
    liste->AddTail(new CDBFeldInfo(2327u, DBFELD_BOOL, 1, 0));
    liste->AddTail(new CDBFeldInfo(2339u, DBFELD_INT, 5, 0));
    liste->AddTail(new CDBFeldInfo(2340u, DBFELD_BOOL, 1, 0));
    liste->AddTail(new CDBFeldInfo(2341u, DBFELD_TEXT, 40, 0));
    ErzeugeDBFelderFlaeche(liste);
    CRueVerzweigung::ErzeugeDBFelder(liste);
    ErzeugeDBFelderErgebnisse(liste);
    if (MitFBilanz(iCallingProgramm_g))
        ErzeugeDBFelderFBilanz(liste);
    CObjekt::ErzeugeAusG(liste);
}

int CRegenueberlauf::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // Without a list nothing is set, but the positions are still worked out, so the return value
    // is the same end position. Here k is the last position of the base block.
    const int k = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("Untertabelle_DROUEBL"), 1034, k + 1);
        liste->SetValue(1780u, sName, k + 2);
        liste->SetValue(UxString("Ziel Dros"), sNameZiel, k + 3);
        // The database holds l/s where the object holds m³/s, so 0.01 is stored as 10;
        // LeseDBFelder scales back by 0.001.
        liste->SetValue(UxString("Spende"), fSpende * 1000.0, k + 4);
        liste->SetValue(UxString("Konst"), fQDrossel * 1000.0, k + 5);
        liste->SetValue(UxString("Nennwert"), KEIN_WERT_DB, k + 6);
        liste->SetValue(UxString("Drosslbeiwert"), fDrosselbeiwert, k + 7);
        liste->SetValue(2017u, fX, k + 8);
        liste->SetValue(UxString("DROSTYP"), iDrosselTyp, k + 9);
        liste->SetValue(UxString("Ziel Ueb"), sNameZielQueb, k + 10);
        // The five columns take k + 11 to k + 15, which is why the flags go on at k + 16.
        int p = k + 11;
        for (const char* name : {"Ueb Laenge", "Ueb hoehe", "Q_Ueb", "Ueb bwert", "KUeb hoehe"})
            liste->SetValue(UxString(name), KEIN_WERT_DB, p++);
        liste->SetValue(UxString("KLVol_Auto"), false, k + 16);
        liste->SetValue(UxString("KLAb_Auto"), false, k + 17);
        liste->SetValue(UxString("KLUeb_Auto"), iKLAuto != 0, k + 18);
        liste->SetValue(2327u, false, k + 19);
        liste->SetValue(2339u, iKriterium, k + 20);
        liste->SetValue(2340u, false, k + 21);
        liste->SetValue(2341u, UxString(), k + 22);
        SchreibeDBFelderFlaeche(liste, k + 23);
    }
    // Called even without a list, because its result q is the base for every position that
    // follows.
    const int q = SchreibeDBFelderAbfluss(liste, k + 34);
    if (liste) {
        const unsigned tage = SimTage();
        SchreibeDBFelderErgebnisse(liste, q + 1,
                                   pRueBilanz ? static_cast<int>(pRueBilanz->getAnzahlUeberlauf()) : 0);
        // A run without days has no daily means.
        const double qtw = tage > 0 ? fSumQzuTW / tage * 1000.0 / 86400.0 : KEIN_WERT_DB;
        // The sums are m³ over the whole run and the columns hold the mean in l/s: 864 m³ in 10
        // days is 86.4 m³ a day, or 1 l/s.
        const double qfmd = tage > 0 ? fSumQzuFMD / tage * 1000.0 / 86400.0 : KEIN_WERT_DB;
        liste->SetValue(2076u, qtw, q + 13);
        liste->SetValue(2080u, qfmd, q + 14);
        // The throttle flow left after the mean qtw, per unit of reduced area: (20 - 1) / 2 = 9.5
        // l/s. With no area it stays 0, while a run without days stores the no-value mark.
        double spende = 0.0;
        if (tage == 0)
            spende = KEIN_WERT_DB;
        else if (fFlaecheRedRekursiv > 0.0)
            spende = (fQDrossel * 1000.0 - qtw) / fFlaecheRedRekursiv;
        liste->SetValue(2077u, spende, q + 15);
        liste->SetValue(2078u, KEIN_WERT_DB, q + 16);
        // Overflow minutes become days: 720 minutes are stored as 0.5.
        liste->SetValue(2079u, pRueBilanz ? pRueBilanz->getUeberlaufMinuten() / 1440.0 : 0.0, q + 17);
        liste->SetValue(UxString("KUebDauer"), KEIN_WERT_DB, q + 18);
        liste->SetValue(UxString("Mischverh"), fMischverh, q + 19);
        // The no-value mark is tested before scaling; multiplied by 1000 it would no longer be
        // recognised as the mark.
        liste->SetValue(UxString("KzTW_F,1"), fKzTW == KEIN_WERT_DB ? KEIN_WERT_DB : fKzTW * 1000.0, q + 20);
        liste->SetValue(UxString("KzRW_F,1"), fKzRW == KEIN_WERT_DB ? KEIN_WERT_DB : fKzRW * 1000.0, q + 21);
    }
    int ende = q + 21;
    const int host = iCallingProgramm_g;
    if (MitFBilanz(host)) {
        if (liste)
            SchreibeDBFelderFBilanz(liste, ende + 1, host != 8);
        // The end moves by the full block size even without a list, giving q + 168, where the
        // output settings begin to follow.
        ende += 3 + 6 * MAX_STOFF_FELDER;
    }
    return knoten::SchreibeAusgabeFelder(*this, liste, ende);
}

int CRegenueberlauf::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // A type word of the record never changes the class's keyword.
    const UxString schluessel = sTypName;
    const int k = CObjekt::LeseDBFelder(liste, n);
    sTypName = schluessel;
    if (liste) {
        // Both locals start from the current values in l/s, so a column that GetValue leaves alone
        // gives back the old value after scaling.
        double spende = fSpende * 1000.0, konst = fQDrossel * 1000.0;
        liste->GetValue(1780u, sName, k + 2);
        liste->GetValue(UxString("Ziel Dros"), sNameZiel, k + 3);
        liste->GetValue(UxString("Spende"), spende, k + 4);
        liste->GetValue(UxString("Konst"), konst, k + 5);
        fSpende = spende * 0.001;
        fQDrossel = konst * 0.001;
        liste->GetValue(UxString("Drosslbeiwert"), fDrosselbeiwert, k + 7);
        liste->GetValue(2017u, fX, k + 8);
        liste->GetValue(UxString("DROSTYP"), iDrosselTyp, k + 9);
        liste->GetValue(UxString("Ziel Ueb"), sNameZielQueb, k + 10);
        liste->GetValueb(UxString("KLUeb_Auto"), iKLAuto, k + 18);
        LeseDBFelderFlaeche(liste, k + 23);
    }
    // The keyword is saved a second time because the flow block is read by another routine, which
    // gets the whole object.
    const UxString typ = sTypName;
    const int q = LeseAbflussMitAnteilen(*this, liste, k + 34);
    sTypName = typ;
    // The results block stands in every host's record; the output settings follow it.
    int ende = q + 21;
    // This reads the name again, now from the results block, so a value found here replaces the
    // one taken from k + 2.
    if (liste)
        liste->GetValue(1780u, sName, q + 2);
    const int host = iCallingProgramm_g;
    if (host == 4 || host == 7) {
        if (liste)
            LeseDBFelderFBilanz(liste, q + 22);
        ende = q + 168;
    } else if (host == 8) {
        // For host 8 the balance block is skipped, not read, but its columns still count towards
        // the end position.
        ende = q + 168;
    }
    return knoten::LeseAusgabeFelder(*this, liste, ende);
}

// ---- Tables ----

namespace {
// The overflow shows every column of the water-balance table.
constexpr int kBilanz[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
} // namespace

void CRegenueberlauf::InitTabellen()
{
    // The bitmaps are shared by all objects of the class. Init1 comes through here for every
    // object, and the null test keeps them from being loaded again each time.
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9124);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9125);
    }
    std::vector<CFeldInfo> ergebnis;
    // Host 8 gets one result column fewer. GetTabellenText makes up for this by shifting its
    // column number, so the two must change together.
    if (iCallingProgramm_g != 8)
        ergebnis.push_back({80, 1, 2081, 1876, 1});
    for (UINT id : {1928u, 1930u, 1932u})
        ergebnis.push_back({80, 1, id, 1752, 1});
    RueTabellen(pListenInfo, pDBFeldListe,
                {2864, 1136, 67, "CRegenueberlauf", &ErzeugeDBFelder, {{80, 1, 1825, 1752, 1}}, ergebnis, kBilanz});
}

UxString CRegenueberlauf::GetTabellenText(int tabelle, int spalte)
{
    UxString text;
    // The shared columns are answered first; only what the helper declines reaches the code below.
    if (TabellenTextGemeinsam(tabelle, spalte, text, fFlaeche, fFlaecheRed, kBilanz))
        return text;
    if (tabelle == 0)
        return spalte == 4 ? Zahl("%7.2lf", fQDrossel * 1000.0) : UxString();
    if (tabelle != 2)
        return UxString();
    // Host 8's results table has no mixing-ratio column.
    if (iCallingProgramm_g == 8 && spalte >= 4)
        ++spalte;
    const unsigned tage = SimTage();
    // After the shift, host 8's columns 4 to 6 arrive here as 5 to 7. A negative mixing ratio is
    // shown as an empty cell.
    switch (spalte) {
    case 4: return fMischverh < 0.0 ? UxString() : Zahl("%7.2lf", fMischverh);
    case 5:
    case 6:
    case 7: {
        // Without simulated days there is no mean, and the division below would be by zero.
        if (tage == 0)
            return NichtBerechnet();
        // Column 6 is the difference of the two sums, so columns 5 and 6 add up to column 7 apart
        // from rounding.
        const double v = spalte == 5 ? fSumQzuFMD : spalte == 6 ? fSumQzuTW - fSumQzuFMD : fSumQzuTW;
        return Zahl("%7.2lf", v / tage * M3_PRO_TAG_IN_LS);
    }
    default: return UxString();
    }
}

// The entry keeps the address of iDrosselTyp, so the list must not be used after this object is
// gone. The numbers 0 and 2 match the lowest and highest kinds that BerechneMaxDrossel handles.
void CRegenueberlauf::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CRueVerzweigung::KodeFelder(felder);
    felder.push_back({"DROSTYP", &iDrosselTyp, 0, 2});
}

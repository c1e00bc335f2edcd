// The documentation point in the list views of the simulation hosts: its tables, cells,
// edits and the exceedance list (the design host builds no tables for it); its shapefile record.
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbfDok.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Number.h"

#include <cstdio>

using knoten::Text;
using knoten::Zahl;
using knoten::Ganz;
using knoten::JaNein;

namespace {

// Guards the list tables and their cell texts: in another host InitTabellen builds no list info
// and GetTabellenText returns an empty text. The database field list does not depend on it.
bool SimulationsHost()
{
    return iCallingProgramm_g == 2 || iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8;
}

// Cell types of the tables.
enum { T_DATEN = 0, T_WELLE = 1, T_STATISTIK = 2, T_BILANZ = 3, T_FRACHT = 4, T_KONZ = 5, T_EREIGNIS = 6,
       T_ANTEIL = 7 };

// One table column, in the order width, title id, unit id, format, display flag. Spalten passes
// these to CFeldInfo with the format second, so the rows below must follow this struct and not the
// constructor.
struct Spalte {
    int breite;
    UINT titel;
    UINT einheit;
    int format;
    int anzeigen;
};

// The position in the array becomes the column index. A row inserted in the middle shifts the
// later columns, and the case labels in GetTabellenText and SetTabellenText have to shift with it.
void Spalten(CListenInfo* info, int t, const Spalte* spalten, int n)
{
    for (int c = 0; c < n; ++c) {
        CFeldInfo f(spalten[c].breite, spalten[c].format, spalten[c].titel, spalten[c].einheit, spalten[c].anzeigen);
        info->SetTabellenFelder(t, c, f);
    }
}

// Titles without a string of their own in the original tables.
constexpr UINT ID_NSTATISTIK = 6960;
constexpr UINT ID_HQ05 = 6961; // to 6966: HQ1, HQ2, HQ5, HQ10, HQ25
constexpr UINT ID_SPENDE = 6967;
constexpr UINT ID_ANTEIL = 6968;

} // namespace

// Both lists are static and built once; a later call finds them and leaves them alone. The
// database fields are needed whatever the host, so they are made before the host test that may end
// the function.
void CAbfDok::InitTabellen()
{
    if (!pDBFeldListe) {
        pDBFeldListe = new CDBFeldListe(2800, 73);
        CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
        ErzeugeDBFelder(pDBFeldListe);
    }
    if (pListenInfo || !SimulationsHost())
        return;
    const bool stoffe = iCallingProgramm_g != 2;
    // Host 2 has no load and concentration tables, so it gets 6 tables instead of 8 and the two
    // behind them move up: events from 6 to 4, shares from 7 to 5. GetTabellenTyp must keep the
    // same mapping.
    const int anzahl = stoffe ? 8 : 6;
    pListenInfo = new CListenInfo(anzahl, 2800, 1000, 1000, 73, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbfDok");
    const int iStat = 2, iBilanz = 3, iEreignis = stoffe ? 6 : 4, iAnteil = stoffe ? 7 : 5;

    const Spalte daten[13] = {{120, 1780, 1094, 0, 1}, {120, 1792, 1094, 0, 1}, {100, 1501, 1709, 0, 1},
                              {100, 1503, 1094, 0, 1}, {100, 1502, 1094, 0, 1}, {200, 1504, 1094, 0, 1},
                              {120, 2005, 1094, 0, 1}, {120, 2006, 1094, 0, 1}, {120, 2007, 1709, 0, 1},
                              {120, 2008, 1094, 0, 1}, {120, 1506, 1094, 0, 1}, {120, 6309, 1709, 0, 1},
                              {120, 6310, 1709, 0, 1}};
    pListenInfo->InitTabellenFelder(0, stoffe ? 13 : 11, 7000, 0, 1);
    Spalten(pListenInfo, 0, daten, stoffe ? 13 : 11);

    const Spalte welle[6] = {{120, 1780, 1094, 0, 1}, {100, 6308, 1094, 0, 1}, {200, 1504, 1094, 0, 1},
                             {100, 1503, 1094, 0, 1}, {100, 1502, 1094, 0, 1}, {100, 1501, 1709, 0, 1}};
    pListenInfo->InitTabellenFelder(1, 6, 7036, 0, 1);
    Spalten(pListenInfo, 1, welle, 6);

    Spalte statistik[10] = {{100, 1780, 1094, 0, 1}, {80, 1528, 1755, 1, 1}, {80, 1548, 1755, 1, 0},
                            {80, ID_NSTATISTIK, 1876, 1, 0}};
    // The six flood columns follow the four given above: index 0 to 5 lands in columns 4 to 9 with
    // title ids 6961 to 6966. GetTabellenText passes the same index to getHQ.
    for (int i = 0; i < 6; ++i)
        statistik[4 + i] = {80, ID_HQ05 + static_cast<UINT>(i), 1752, 1, 1};
    pListenInfo->InitTabellenFelder(iStat, 10, stoffe ? 7003 : 7028, 2, 1);
    Spalten(pListenInfo, iStat, statistik, 10);

    const Spalte bilanz[6] = {{100, 1780, 1094, 0, 1}, {100, 1528, 1755, 1, 1}, {100, 1548, 1755, 1, 0},
                              {100, 1983, 1756, 1, 1}, {100, 1514, 1756, 1, 1}, {80, 1800, 1876, 1, 0}};
    pListenInfo->InitTabellenFelder(iBilanz, 6, 7006, 3, 1);
    Spalten(pListenInfo, iBilanz, bilanz, 6);

    if (stoffe) {
        pListenInfo->InitTabellenFelder(4, 49, 7016, 4, 1);
        SetTabellenFelderFrachtBasis(pListenInfo, 4);
        pListenInfo->InitTabellenFelder(5, 49, 7020, 5, 1);
        SetTabellenFelderFrachtBasis(pListenInfo, 5);
    }

    pListenInfo->InitTabellenFelder(iEreignis, 10, 7024, 7, 1);
    CAbflussBilanz::SetTabellenFelder(iEreignis, pListenInfo);

    if (stoffe) {
        pListenInfo->InitTabellenFelder(iAnteil, 1 + 2 * iMaxAnzahlStuetz, 7028, 8, 1);
        const Spalte name = {120, 1780, 1094, 0, 1};
        Spalten(pListenInfo, iAnteil, &name, 1);
        // Pair i has the specific discharge in column 2i - 1 and the share in column 2i, so pair 3
        // takes columns 5 and 6. Ten pairs and the name make 21 columns.
        for (int i = 1; i <= iMaxAnzahlStuetz; ++i) {
            UxString nummer = Ganz("%d", i);
            pListenInfo->SetTabellenFeldNameFracht(iAnteil, 2 * i - 1, ID_SPENDE, nummer, 1753);
            pListenInfo->SetTabellenFeldNameFracht(iAnteil, 2 * i, ID_ANTEIL, nummer, 1816);
        }
    } else {
        // In host 2 the shares are listed below each other: three columns, matching the three
        // cells of a ShowData row.
        const Spalte anteile[3] = {{100, 1780, 1094, 0, 1}, {100, ID_SPENDE, 1753, 1, 1}, {100, ID_ANTEIL, 1816, 1, 0}};
        pListenInfo->InitTabellenFelder(iAnteil, 3, 7040, 8, 1);
        Spalten(pListenInfo, iAnteil, anteile, 3);
    }
    pListenInfo->SetOrgTabellen();
}

// Turns a table number of the running host into the cell type the other methods switch on. In host
// 2 the numbers 0 to 3 stay and 4 and 5 become 6 and 7; in the hosts with loads, number and type
// agree. A number out of range gives -1, which matches no case.
int CAbfDok::GetTabellenTyp(int tabelle)
{
    if (iCallingProgramm_g == 2) {
        if (tabelle >= 0 && tabelle <= 3)
            return tabelle;
        if (tabelle == 4)
            return T_EREIGNIS;
        if (tabelle == 5)
            return T_ANTEIL;
        return -1;
    }
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8)
        return tabelle >= 0 && tabelle <= 7 ? tabelle : -1;
    return tabelle;
}

CEreignisListe* CAbfDok::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pAbflussBilanz, GetTabellenTyp(tabelle) == T_EREIGNIS);
}

// The list info is static and so shared by the models, which is why units and substance headings
// are set again for the model about to be shown. The last argument of the heading call tells loads
// (0) from concentrations (1).
void CAbfDok::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model)
        return;
    switch (GetTabellenTyp(tabelle)) {
    case T_BILANZ:
        for (int c = 3; c <= 4; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    case T_FRACHT:
        SetTabellenFeldNameFrachtBasis(pListenInfo, tabelle, model, 0);
        break;
    case T_KONZ:
        SetTabellenFeldNameFrachtBasis(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

UxString CAbfDok::GetTabellenText(int tabelle, int spalte)
{
    if (!SimulationsHost())
        return UxString();
    const bool mitStoffen = iCallingProgramm_g != 2;
    switch (GetTabellenTyp(tabelle)) {
    case T_DATEN:
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return JaNein(bAusgabe);
        case 3: return knoten::DatumZeitText(dtAusgabeBeginn);
        case 4: return knoten::DatumZeitText(dtAusgabeEnde);
        case 5: return UxString(cAusgabeDatei);
        // Format 0 and unknown numbers read as CSV, and the unit falls back to l/s in the same
        // way. SetTabellenText maps the same words back, so a new format or unit has to be added
        // in both places.
        case 6: return UxString(iAusgabeFormat == 1 ? "UVF" : iAusgabeFormat == 2 ? "GLN" : "CSV");
        case 7: return UxString(iAusgabeEinheit == 1 ? "m³/s" : iAusgabeEinheit == 2 ? "mm" : "l/s");
        case 8: return JaNein(bAusgabeNurIntervallEnde);
        case 9: return Ganz("%3d", iAusgabeIntervall);
        case 10: return Zahl("%7.3lf", fAusgabeSchwelle);
        case 11:
            if (mitStoffen)
                return JaNein(bAusgabeFracht);
            break;
        case 12:
            if (mitStoffen)
                return JaNein(bAusgabeKonz);
            break;
        default: break;
        }
        return Text(1161);
    case T_WELLE:
        switch (spalte) {
        case 0: return sName;
        case 1: return sSchacht;
        case 2: return sWellendatei;
        case 3: return knoten::DatumZeitText(dtAusgabeBeginn);
        case 4: return knoten::DatumZeitText(dtAusgabeEnde);
        case 5: return JaNein(bWellenAusgabe);
        default: return Text(1161);
        }
    case T_STATISTIK: {
        switch (spalte) {
        case 0: return sName;
        // The factor turns the stored hectares into square metres: 1.25 shows as 12500.
        case 1: return Zahl("%7.0lf", fFlaecheRekursiv * 10000.0);
        case 2: return Zahl("%7.0lf", fFlaecheRedRekursiv * 10000.0);
        case 3: return Ganz("%5d", pAbflussBilanz ? pAbflussBilanz->GetMaxAnzahlEreignisse() : 0);
        default: break;
        }
        if (spalte < 4 || spalte > 9)
            return UxString();
        // Flood values exist only for events ranked by their peak inflow.
        if (mitStoffen && iKriterium != 1)
            return Text(1802);
        // Columns 4 to 9 become index 0 to 5. The value is shown times 1000, so 0.0125 reads 12.5;
        // a negative limit appends a less-than sign, a positive one a greater-than sign.
        const int i = spalte - 4;
        const double hq = pAbflussBilanz ? pAbflussBilanz->getHQ(i) : 0.0;
        const int grenze = pAbflussBilanz ? pAbflussBilanz->getHQGrenze(i) : 0;
        UxString text = Zahl("%7.1lf", hq * 1000.0);
        if (grenze < 0)
            text += "<";
        else if (grenze > 0)
            text += ">";
        return text;
    }
    case T_BILANZ: {
        if (spalte == 0)
            return sName;
        if (spalte == 1)
            return Zahl("%7.0lf", fFlaecheRekursiv * 10000.0);
        if (spalte == 2)
            return Zahl("%7.0lf", fFlaecheRedRekursiv * 10000.0);
        if (spalte < 0 || spalte > 5)
            return UxString();
        // Name and areas are answered above because they need no run. The flow sums and the count
        // below come from one, so a placeholder stands in until bErgebnis is set.
        if (!bErgebnis)
            return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : Text(1802);
        const double f = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        if (spalte == 3)
            return Zahl("%7.2lf", f * fSumZulauf);
        if (spalte == 4)
            return Zahl("%7.2lf", f * fSumAblauf);
        return Ganz("%5d", pAbflussBilanz ? static_cast<int>(pAbflussBilanz->getAnzahlEinstau()) : 0);
    }
    case T_FRACHT: return mitStoffen ? GetTabellenTextFrachtBasis(spalte, 0) : UxString();
    case T_KONZ: return mitStoffen ? GetTabellenTextFrachtBasis(spalte, 1) : UxString();
    case T_EREIGNIS: return spalte == 0 ? sName : UxString();
    case T_ANTEIL:
        if (spalte == 0)
            return sName;
        if (spalte >= 1 && spalte <= 2 * iMaxAnzahlStuetz) {
            // Integer division finds the pair: columns 1 and 2 give index 0, columns 19 and 20
            // give index 9.
            const int i = (spalte - 1) / 2;
            return Zahl("%7.2lf", spalte % 2 == 1 ? fStuetz[i] : fAnteil[i]);
        }
        return UxString();
    default: return UxString();
    }
}

// Returns 1 when the edit is taken and 0 when the cell cannot be edited. Cells of the data and
// wave tables can be changed; the other types fall through to the final 0.
int CAbfDok::SetTabellenText(UxString text, int tabelle, int spalte)
{
    const int typ = GetTabellenTyp(tabelle);
    if ((typ == T_DATEN || typ == T_WELLE) && spalte == 0) {
        // Links by name follow the new name; an empty name is not taken.
        UxString name = text;
        name.Trim();
        if (name.IsEmpty())
            return 0;
        // BezuegeAktualisieren finds the referrers by the old name, which it reads from sName, so
        // it has to run before setName. An unchanged name is accepted without touching the links.
        if (name != sName) {
            BezuegeAktualisieren(name);
            setName(name);
        }
        return 1;
    }
    if (typ == T_DATEN) {
        switch (spalte) {
        case 1: sNameZiel = text; return 1;
        case 2: bAusgabe = bBooltext(text); return 1;
        case 3: dtAusgabeBeginn = knoten::AlsDatumZeit(text); return 1;
        case 4: dtAusgabeEnde = knoten::AlsDatumZeit(text); return 1;
        case 5: cAusgabeDatei = UxFilename(text); return 1;
        case 6: {
            UxString t = text;
            t.MakeUpper();
            // Upper case first, so "uvf" and "UVF" mean the same. Other text selects format 0,
            // which is shown as CSV.
            iAusgabeFormat = t == "UVF" ? 1 : t == "GLN" ? 2 : 0;
            return 1;
        }
        case 7: {
            UxString t = text;
            t.MakeLower();
            iAusgabeEinheit = t == "mm" ? 2 : t == "m³/s" ? 1 : 0;
            return 1;
        }
        case 8: bAusgabeNurIntervallEnde = bBooltext(text); return 1;
        case 9: knoten::AlsGanzzahl(text, iAusgabeIntervall); return 1;
        case 10: knoten::AlsZahl(text, fAusgabeSchwelle); return 1;
        case 11: bAusgabeFracht = bBooltext(text); return 1;
        case 12: bAusgabeKonz = bBooltext(text); return 1;
        default: return 0;
        }
    }
    if (typ == T_WELLE) {
        switch (spalte) {
        case 1: sSchacht = text; return 1;
        case 2: sWellendatei = text; return 1;
        // The two dates are the same fields as columns 3 and 4 of the data table, so an edit here
        // shows there too.
        case 3: dtAusgabeBeginn = knoten::AlsDatumZeit(text); return 1;
        case 4: dtAusgabeEnde = knoten::AlsDatumZeit(text); return 1;
        case 5: bWellenAusgabe = bBooltext(text); return 1;
        default: return 0;
        }
    }
    return 0;
}

// Appends its rows without clearing the caller's list, so several points can fill one list. The
// loop stops at the count in use or at the array size, whichever is smaller.
void CAbfDok::ShowData(std::vector<std::vector<UxString>>& zeilen)
{
    for (int i = 0; i < iAnzahlStuetz && i < iMaxAnzahlStuetz; ++i)
        zeilen.push_back({sName, Zahl("%6.2lf", fStuetz[i]), bErgebnis ? Zahl("%6.2lf", fAnteil[i]) : Text(1802)});
}

int CAbfDok::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CAbfDok::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

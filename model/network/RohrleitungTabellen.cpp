// The pipe in the list views: its table set by host code, the cell texts and the cells the
// user may edit in place.
#include "model/network/Rohrleitung.h"

#include "base/UxFilename.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Number.h"

#include <cstdio>
#include <optional>

using knoten::Ganz;
using knoten::JaNein;
using knoten::Text;
using knoten::Zahl;

namespace {

// Kinds of table, kept apart from a table's position in the list, because the position depends on
// the host. GetTabellenTyp turns a position into one of these values and the text methods switch
// on the result. 0 to 7 serve hosts 2, 4, 7 and 8; 8 to 10 serve host 6, where the kind is the
// position plus 8.
enum {
    K_ABMESSUNG = 0,
    K_HYDRAULIK = 1,
    K_VORDIM = 2,
    K_WB = 3,
    K_LZS = 4,
    K_FRACHT = 5,
    K_KONZ = 6,
    K_EREIGNIS = 7,
    K_WBM3 = 8,
    K_WBMM = 9,
    K_WBPROZ = 10
};

// One column as InitTabellen lists it; Setze hands the members to CFeldInfo in this order. A
// column's index in its array is also the `spalte` that GetTabellenText and SetTabellenText switch
// on, so moving a row means changing those cases too.
struct Spalte {
    int breite;
    int typ;  // 0 text, 1 number, 2 yes/no text
    UINT titel, einheit;
    int anzeigen;
};

// Fills columns 0 to n - 1 of table t. InitTabellenFelder is called for the table beforehand with
// a width of at least n. n may be smaller than the array: host 2 takes 11 of the 22 dimension
// columns.
void Setze(CListenInfo* info, int t, const Spalte* s, int n)
{
    for (int c = 0; c < n; ++c) {
        CFeldInfo f(s[c].breite, s[c].typ, s[c].titel, s[c].einheit, s[c].anzeigen);
        info->SetTabellenFelder(t, c, f);
    }
}

// The number in a cell; none when the text holds none.
std::optional<double> AlsZahl(const UxString& text)
{
    double v = 0.0;
    // The qualified call goes to the parser with an output parameter. Its failure becomes an empty
    // optional, so a caller can tell an unreadable cell from an entered 0.
    if (!knoten::AlsZahl(text, v))
        return std::nullopt;
    return v;
}

// The flood value of a return period with the balance's marker behind it.
UxString HQText(CAbflussBilanz* b, int i)
{
    // Without a balance the cell is empty. Otherwise the value is shown times 1000 and the sign of
    // the limit picks the marker: 0.25 with a limit of -1 reads 250.0 followed by "<", with 0
    // there is no marker.
    if (!b)
        return UxString();
    UxString s = Zahl("%7.1lf", b->getHQ(i) * 1000.0);
    const int m = b->getHQGrenze(i);
    if (m < 0)
        s += "<";
    else if (m > 0)
        s += ">";
    return s;
}

} // namespace

void CRohrleitung::InitTabellen()
{
    // The field list marks the work as done, not the list info: a host outside both branches below
    // gets no list info here but still gets its field list, and a second call must not build
    // either again.
    if (pDBFeldListe)
        return;
    const int host = iCallingProgramm_g;
    const UINT gruppe = host == 6 ? 2555 : 1095;
    // Host 6 has three tables of its own with seven columns each. Their order has to agree with
    // GetTabellenTyp, which maps positions 0, 1 and 2 to K_WBM3, K_WBMM and K_WBPROZ.
    if (host == 6) {
        pListenInfo = new CListenInfo(3, 2880, gruppe, 8035, 56, 1);
        pListenInfo->InitTabellenFelder(0, 7, 2541, 0, 1);
        pListenInfo->InitTabellenFelder(1, 7, 2542, 0, 1);
        pListenInfo->InitTabellenFelder(2, 7, 2543, 0, 1);
        SetTabellenFelderWBM3(pListenInfo, 0);
        SetTabellenFelderWBMM(pListenInfo, 1);
        SetTabellenFelderWBPROZ(pListenInfo, 2);
    } else if (host == 2 || host == 4 || host == 7 || host == 8) {
        // Host 2 works without the load and concentration tables and so has six tables instead of
        // eight. This shifts the event table from position 7 to 5, which GetTabellenTyp repeats.
        const bool stoffe = host != 2;
        const int anzahl = stoffe ? 8 : 6;
        pListenInfo = new CListenInfo(anzahl, 2880, gruppe, 8035, 56, 1);
        const Spalte abm[22] = {
            {100, 0, 1780, 1094, 1}, {100, 0, 1660, 1094, 1}, {70, 1, 1744, 1754, 1}, {70, 1, 1749, 1754, 1},
            {70, 1, 1745, 1754, 1},  {70, 1, 1750, 1754, 1},  {80, 1, 1739, 1754, 1}, {80, 1, 1743, 1816, 1},
            {80, 1, 1586, 1774, 1},  {80, 1, 1507, 1754, 0},  {80, 1, 1508, 1754, 0}, {100, 2, 1501, 1709, 1},
            {100, 0, 1503, 1094, 0}, {100, 0, 1502, 1094, 0}, {200, 0, 1504, 1094, 0}, {120, 0, 2005, 1094, 0},
            {120, 0, 2006, 1094, 0}, {120, 2, 2007, 1709, 0}, {120, 0, 2008, 1094, 0}, {120, 1, 1506, 1094, 0},
            {120, 2, 1661, 1709, 0}, {120, 2, 1732, 1709, 0}};
        // The columns are cut from the end, so the indexes of the remaining ones stay valid. Host
        // 2 keeps 0 to 10 and has none of the output settings, host 8 keeps 0 to 19 without the
        // last two switches, hosts 4 and 7 keep all 22.
        const int nAbm = stoffe ? (host == 8 ? 20 : 22) : 11;
        pListenInfo->InitTabellenFelder(0, nAbm, 7001, K_ABMESSUNG, 1);
        Setze(pListenInfo, 0, abm, nAbm);
        const Spalte hyd[12] = {{100, 0, 1780, 1094, 1}, {100, 0, 1660, 1094, 1}, {80, 1, 1739, 1754, 1},
                                {80, 1, 1743, 1816, 1},  {80, 1, 1586, 1774, 1},  {80, 1, 1741, 1773, 1},
                                {80, 1, 5990, 7924, 1},  {80, 0, 5988, 1094, 1},  {80, 1, 6302, 1876, 1},
                                {80, 1, 6303, 1773, 1},  {80, 2, 6306, 1709, 1},  {80, 2, 5989, 1709, 1}};
        pListenInfo->InitTabellenFelder(1, 12, 7410, K_HYDRAULIK, 1);
        Setze(pListenInfo, 1, hyd, 12);
        // Columns with a 0 in `anzeigen` still count in the numbering, and GetTabellenText answers
        // for them as well. The same two area columns appear in the next table with the flags
        // swapped.
        const Spalte vor[5] = {{100, 0, 1780, 1094, 1},
                               {80, 1, 1528, 1755, 0},
                               {80, 1, 1548, 1755, 1},
                               {100, 1, 5991, 1752, 1},
                               {100, 1, 5992, 1752, 1}};
        pListenInfo->InitTabellenFelder(2, 5, 7002, K_VORDIM, 1);
        Setze(pListenInfo, 2, vor, 5);
        const Spalte wb[5] = {{100, 0, 1780, 1094, 1},
                              {80, 1, 1528, 1755, 1},
                              {80, 1, 1548, 1755, 0},
                              {100, 1, 1983, 1756, 1},
                              {100, 1, 1514, 1756, 1}};
        pListenInfo->InitTabellenFelder(3, 5, 7006, K_WB, 1);
        Setze(pListenInfo, 3, wb, 5);
        const Spalte lzs[7] = {{100, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 0}, {80, 1, 1548, 1755, 1},
                               {80, 1, 1586, 1774, 1},  {100, 1, 5992, 1752, 1}, {80, 1, 1793, 1876, 1},
                               {100, 1, 5991, 1752, 1}};
        // With substances the table has 13 columns, but `lzs` describes only the first seven. The
        // loop below supplies 7 to 12, the six flood values that GetTabellenText fetches through
        // HQText.
        pListenInfo->InitTabellenFelder(4, stoffe ? 13 : 7, 7003, K_LZS, 1);
        Setze(pListenInfo, 4, lzs, 7);
        if (stoffe) {
            for (int c = 7; c < 13; ++c) {
                CFeldInfo f(80, 1, 1752, 1752, 1);
                pListenInfo->SetTabellenFelder(4, c, f);
            }
            pListenInfo->InitTabellenFelder(5, 49, 7016, K_FRACHT, 1);
            SetTabellenFelderFrachtBasis(pListenInfo, 5);
            pListenInfo->InitTabellenFelder(6, 49, 7020, K_KONZ, 1);
            SetTabellenFelderFrachtBasis(pListenInfo, 6);
        }
        // The event table comes last: after the load tables at 5 and 6 when they exist, otherwise
        // in their place. The balance class fills its columns itself.
        const int ereignis = stoffe ? 7 : 5;
        pListenInfo->InitTabellenFelder(ereignis, 10, 7024, K_EREIGNIS, 1);
        CAbflussBilanz::SetTabellenFelder(ereignis, pListenInfo);
    }
    // Hosts without a table branch skip this. SetOrgTabellen has to follow the calls that fill the
    // tables, since it works on the finished layout.
    if (pListenInfo) {
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRohrleitung");
        pListenInfo->SetOrgTabellen();
    }
    // Built for whatever host is running. ListDBListe holds the same pointer, so the list must not
    // be deleted on one side alone.
    pDBFeldListe = new CDBFeldListe(2880, 56);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Translates a table position into its kind, or -1 for a position the host does not have. Position
// 5 is the event table (7) under host 2 but the load table (5) under host 4; under host 6 position
// 2 becomes 10. It must be kept in step with the table order in InitTabellen.
int CRohrleitung::GetTabellenTyp(int tabelle)
{
    const int host = iCallingProgramm_g;
    if (host == 6)
        return tabelle >= 0 && tabelle <= 2 ? tabelle + 8 : -1;
    if (host == 2) {
        if (tabelle >= 0 && tabelle <= 4)
            return tabelle;
        return tabelle == 5 ? K_EREIGNIS : -1;
    }
    if (host == 4 || host == 7 || host == 8)
        return tabelle >= 0 && tabelle <= 7 ? tabelle : -1;
    return -1;
}

// Asks for the kind and not the position, as the event table sits at 5 or at 7 depending on the
// host. GetAktiveEinzelListe relies on this answer.
int CRohrleitung::GetEinzelAnzeige(int tabelle)
{
    return GetTabellenTyp(tabelle) == K_EREIGNIS ? 1 : 0;
}

void CRohrleitung::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model)
        return;
    // The kind selects what to do, but the calls get the position, because the list info addresses
    // its tables by position.
    switch (GetTabellenTyp(tabelle)) {
    case K_WB:
        // Columns 3 and 4 hold the inflow and outflow volumes, the two values GetTabellenText
        // multiplies by the model's fWBFaktor. Their unit therefore has to follow the model's
        // period setting.
        for (int c = 3; c <= 4; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    case K_FRACHT:
        SetTabellenFeldNameFrachtBasis(pListenInfo, tabelle, model, 0);
        break;
    case K_KONZ:
        SetTabellenFeldNameFrachtBasis(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

CEreignisListe* CRohrleitung::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pAbflussBilanz, GetEinzelAnzeige(tabelle) != 0);
}

UxString CRohrleitung::GetTabellenText(int tabelle, int spalte)
{
    // The model's own wording for a value that has not been calculated; a pipe without a model
    // falls back to the general text.
    const UxString nb = pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : Text(1802);
    const int kind = GetTabellenTyp(tabelle);
    if (iCallingProgramm_g == 6) {
        const double A = getWBFlaecheGesamt() * 10000.0;
        switch (kind) {
        case K_WBM3: return GetTabellenTextWMM3(spalte, A);
        case K_WBMM: return GetTabellenTextWMMM(spalte, A);
        case K_WBPROZ: return GetTabellenTextWMPROZ(spalte, A);
        default: return UxString();
        }
    }
    switch (kind) {
    case K_ABMESSUNG:
        // The output settings from column 12 on stay blank while output is off. Column 11 is the
        // switch itself and is still shown.
        if (spalte > 11 && !bAusgabe)
            return UxString();
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return Zahl("%7.2lf", fGOKOben);
        case 3: return Zahl("%7.2lf", fSohleOben);
        case 4: return Zahl("%7.2lf", fGOKUnten);
        case 5: return Zahl("%7.2lf", fSohleUnten);
        case 6: return Zahl("%7.2lf", fLaenge);
        // The slope is stored as a fraction and shown times 100, so 0.005 reads 0.50. The diameter
        // below is shown times 1000, so 0.3 reads 300. SetTabellenText applies the inverse
        // factors; a change on one side needs the same on the other.
        case 7: return Zahl("%7.2lf", fGefaelle * 100.0);
        case 8: return Zahl("%7.0lf", fDN * 1000.0);
        case 9: return Zahl("%7.2lf", getGKKRechts());
        case 10: return Zahl("%7.2lf", getGKKHoch());
        case 11: return JaNein(bAusgabe);
        case 12: return knoten::DatumZeitText(dtAusgabeBeginn);
        case 13: return knoten::DatumZeitText(dtAusgabeEnde);
        case 14: return UxString(cAusgabeDatei);
        // Codes 1 and 2 have words of their own and any other code reads CSV; the unit in the next
        // column falls back to l/s in the same way.
        case 15: return UxString(iAusgabeFormat == 1 ? "UVF" : iAusgabeFormat == 2 ? "GLN" : "CSV");
        case 16: return UxString(iAusgabeEinheit == 1 ? "m\xb3/s" : iAusgabeEinheit == 2 ? "mm" : "l/s");
        case 17: return JaNein(bAusgabeNurIntervallEnde);
        case 18: return Ganz("%3d", iAusgabeIntervall);
        case 19: return Zahl("%7.3lf", fAusgabeSchwelle);
        case 20: return JaNein(bAusgabeFracht);
        case 21: return JaNein(bAusgabeKonz);
        default: return UxString();
        }
    case K_HYDRAULIK:
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return Zahl("%7.2lf", fLaenge);
        case 3: return Zahl("%7.2lf", fGefaelle * 100.0);
        case 4: return Zahl("%7.0lf", fDN * 1000.0);
        case 5: return Zahl("%7.2lf", fFliesszeit / 60.0);
        case 6: return Zahl("%7.2lf", fQVoll * 1000.0);
        case 7: return LeitungsTypText(iLeitungsTyp);
        case 8: return Ganz("%5d", iAnzSpeicher);
        case 9: return Zahl("%7.2lf", fSpeicherKonst);
        case 10: return JaNein(bRetentionAuto);
        case 11: return JaNein(bFliesszeitAuto);
        default: return UxString();
        }
    case K_VORDIM:
        if (spalte == 0)
            return sName;
        // Before the pipe is dimensioned the name is still shown, columns 1 to 4 say that nothing
        // was calculated, and columns outside the table stay empty.
        if (!bVordimensioniert)
            return spalte >= 1 && spalte <= 4 ? nb : UxString();
        switch (spalte) {
        case 1: return Zahl("%7.0lf", getFlaecheRekursiv() * 10000.0);
        case 2: return Zahl("%7.0lf", getFlaecheRedRekursiv() * 10000.0);
        case 3: return Zahl("%7.2lf", fQVorh * 1000.0);
        case 4: return Zahl("%7.2lf", fQVoll * 1000.0);
        default: return UxString();
        }
    case K_WB: {
        if (spalte == 0)
            return sName;
        // Only the volumes in columns 3 and 4 depend on a simulation result. The areas in 1 and 2
        // are shown without one.
        if (spalte >= 3 && !bErgebnis)
            return spalte <= 4 ? nb : UxString();
        const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        switch (spalte) {
        case 1: return Zahl("%7.0lf", getWBFlaecheGesamt() * 10000.0);
        case 2: return Zahl("%7.0lf", getFlaecheRedRekursiv() * 10000.0);
        case 3: return Zahl("%7.2lf", F * fSumZulauf);
        case 4: return Zahl("%7.2lf", F * fSumAblauf);
        default: return UxString();
        }
    }
    case K_LZS:
        // The flood values exist only under criterion 1. This test comes before the switch so that
        // the balance is not asked for them otherwise.
        if (spalte >= 7 && iKriterium != 1)
            return Text(1802);
        switch (spalte) {
        case 0: return sName;
        case 1: return Zahl("%7.0lf", getFlaecheRekursiv() * 10000.0);
        case 2: return Zahl("%7.0lf", getFlaecheRedRekursiv() * 10000.0);
        case 3: return Zahl("%7.0lf", fDN * 1000.0);
        case 4: return Zahl("%7.2lf", fQVoll * 1000.0);
        case 5: return Zahl("%7.2lf", fNBem);
        case 6: return Zahl("%7.2lf", fQVorh * 1000.0);
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        // Columns 7 to 12 map to the indexes 0 to 5 of the balance.
        case 12: return HQText(pAbflussBilanz, spalte - 7);
        default: return UxString();
        }
    case K_FRACHT: return GetTabellenTextFrachtBasis(spalte, 0);
    case K_KONZ: return GetTabellenTextFrachtBasis(spalte, 1);
    case K_EREIGNIS: return spalte == 0 ? sName : UxString();
    default: return UxString();
    }
}

// Takes an edited cell back into the pipe and returns 1 if the text was accepted, 0 if the column
// cannot be edited or the text cannot be read. Only the dimension and hydraulics tables are open
// to editing; the other kinds show results.
int CRohrleitung::SetTabellenText(UxString text, int tabelle, int spalte)
{
    const int kind = GetTabellenTyp(tabelle);
    if (kind != K_ABMESSUNG && kind != K_HYDRAULIK)
        return 0;
    // Parses first and writes only on success, so an unreadable number leaves the field as it was.
    // The factor undoes the display scaling: 300 typed as diameter times 0.001 is stored as 0.3.
    auto zahl = [&](double& feld, double faktor) {
        std::optional<double> v = AlsZahl(text);
        if (!v)
            return 0;
        feld = *v * faktor;
        return 1;
    };
    if (spalte == 0) {
        sName = text;
        return 1;
    }
    // Both editable tables have the same first two columns, hence the common handling. Only the
    // target's name changes here, not the pointer to the target object.
    if (spalte == 1) {
        sNameZiel = text;
        return 1;
    }
    if (kind == K_ABMESSUNG) {
        switch (spalte) {
        case 2: return zahl(fGOKOben, 1.0);
        case 3: return zahl(fSohleOben, 1.0);
        case 4: return zahl(fGOKUnten, 1.0);
        case 5: return zahl(fSohleUnten, 1.0);
        case 6: return zahl(fLaenge, 1.0);
        case 7: return zahl(fGefaelle, 0.01);
        case 8: return zahl(fDN, 0.001);
        case 9: {
            double x = getGKKRechts();
            const int r = zahl(x, 1.0);
            fRechts = x;
            return r;
        }
        case 10: {
            double y = getGKKHoch();
            const int r = zahl(y, 1.0);
            fHoch = y;
            return r;
        }
        case 11: bAusgabe = bBooltext(text); return 1;
        case 12: dtAusgabeBeginn = knoten::AlsDatumZeit(text); return 1;
        case 13: dtAusgabeEnde = knoten::AlsDatumZeit(text); return 1;
        case 14: cAusgabeDatei = UxFilename(text.c_str()); return 1;
        // The comparison ignores case. An unknown word is refused and the old format kept, whereas
        // the unit in column 16 takes any text other than its two known words as 0, shown as l/s.
        case 15: {
            UxString t = text;
            t.MakeUpper();
            if (t == "UVF")
                iAusgabeFormat = 1;
            else if (t == "GLN")
                iAusgabeFormat = 2;
            else if (t == "CSV")
                iAusgabeFormat = 0;
            else
                return 0;
            return 1;
        }
        case 16: {
            UxString t = text;
            t.MakeLower();
            iAusgabeEinheit = t == "mm" ? 2 : t == "m\xb3/s" ? 1 : 0;
            return 1;
        }
        case 17: bAusgabeNurIntervallEnde = bBooltext(text); return 1;
        case 18: {
            int n = 0;
            if (!knoten::AlsGanzzahl(text, n))
                return 0;
            iAusgabeIntervall = n;
            return 1;
        }
        case 19: return zahl(fAusgabeSchwelle, 1.0);
        case 20: bAusgabeFracht = bBooltext(text); return 1;
        case 21: bAusgabeKonz = bBooltext(text); return 1;
        default: return 0;
        }
    }
    // Only the hydraulics table is left at this point. Its columns 6 and 10 are displayed but have
    // no case here, so edits to them are refused.
    switch (spalte) {
    case 2: return zahl(fLaenge, 1.0);
    case 3: return zahl(fGefaelle, 0.01);
    case 4: return zahl(fDN, 0.001);
    // Shown in sixtieths of the stored value: an entry of 5 is stored as 300 and reads 5.00 again.
    case 5: return zahl(fFliesszeit, 60.0);
    case 7: {
        // The cell shows the mode's code; the codes are taken back as they are shown.
        const int typ = LeitungsTypAusText(text);
        // A negative code means the text matches no mode; the pipe then keeps its present one.
        if (typ < 0)
            return 0;
        iLeitungsTyp = typ;
        return 1;
    }
    case 8: {
        int n = 0;
        if (!knoten::AlsGanzzahl(text, n))
            return 0;
        iAnzSpeicher = n;
        return 1;
    }
    case 9: return zahl(fSpeicherKonst, 1.0);
    case 11: bFliesszeitAuto = bBooltext(text); return 1;
    default: return 0;
    }
}

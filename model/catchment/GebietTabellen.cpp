// The catchment's list-view tables: layout, cell texts and edits; and its link drawing.
#include "model/catchment/Gebiet.h"

#include "base/UxTime.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "model/quality/StoffG.h"
#include "model/results/AbflussBilanz.h"
#include "model/rain/KlassenBild.h"

#include <cstdio>
#include <string>

using abp::Text;

namespace {

// Fixes the width of the load and concentration tables at 1 + 2 * 24 = 49 columns, however many
// pollutants the model has. InitAnzeige only fills in the headings, so pollutants beyond this
// number get no column.
constexpr int kMaxStoffe = 24;

UxString F(const char* format, double wert)
{
    return abp::Zahl(format, wert);
}

// The format must hold exactly one int conversion. snprintf cuts the text at 63 characters and
// always terminates it, so a wide format cannot overrun the buffer.
UxString G(const char* format, int wert)
{
    char b[64];
    std::snprintf(b, sizeof b, format, wert);
    return UxString(b);
}

UxString JaNein(int b)
{
    return b ? Text(960) : Text(961);
}

// Gates the list views: without it InitTabellen builds no pListenInfo and GetTabellenTyp answers
// -1 for every table.
bool SimHost()
{
    return CTarveloObjekt::IsTarvBasis() != 0;
}

// Decides in WBSpalten whether the balance table splits the inflow and may show the natural flow
// components.
bool FrachtHost()
{
    return iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8;
}

// Quantities of the water-balance table in column order for the running host and modules.
enum class WB {
    // The numeric values are not column numbers. A column's place comes only from WBSpalten, so
    // the order here may change freely, but a new quantity needs a place there and a case in
    // InitTabellen and BilanzText.
    Name, Flaeche, Zulauf, ZulaufTW, ZulaufRW, Ablauf, ZuNat, AbNat, ZuDInt, AbDInt, ZuInt, AbInt, ZuBas,
    AbBas, MaxQzu, MaxQab, FehlerAbs, FehlerProz, AnzEreignis
};

// The one source of the balance table's column order: InitTabellen lays the table out by it, and
// InitAnzeige and BilanzText turn a column number back into a quantity with it. It is rebuilt on
// each call from the host and bTovraNatur, so these must not change once the layout exists. The
// result has 9 columns, 11 on a load host, and 19 there with the natural components.
std::vector<WB> WBSpalten()
{
    std::vector<WB> s = {WB::Name, WB::Flaeche, WB::Zulauf};
    if (FrachtHost()) {
        s.push_back(WB::ZulaufTW);
        s.push_back(WB::ZulaufRW);
    }
    s.push_back(WB::Ablauf);
    if (FrachtHost() && CTarveloObjekt::bTovraNatur)
        for (WB w : {WB::ZuNat, WB::AbNat, WB::ZuDInt, WB::AbDInt, WB::ZuInt, WB::AbInt, WB::ZuBas, WB::AbBas})
            s.push_back(w);
    for (WB w : {WB::MaxQzu, WB::MaxQab, WB::FehlerAbs, WB::FehlerProz, WB::AnzEreignis})
        s.push_back(w);
    return s;
}

// Works by exclusion, so a quantity added to WB counts as a volume unless it is named here. It
// must agree with the cases BilanzText multiplies by fWBFaktor, or a column's unit and its numbers
// would part ways.
bool IstVolumen(WB w)
{
    return w != WB::Name && w != WB::Flaeche && w != WB::MaxQzu && w != WB::MaxQab && w != WB::FehlerAbs &&
           w != WB::FehlerProz && w != WB::AnzEreignis;
}

// Loads and concentrations: the name, then inflow (hidden at first) and outflow per pollutant.
void FrachtFelder(CListenInfo* info, int t, UINT nameID, int typ)
{
    // Pollutant k takes columns 2k+1 and 2k+2, so k = 0 has 1 and 2, and k = 23 has 47 and 48.
    // InitAnzeige and FrachtText rely on the same numbering.
    info->InitTabellenFelder(t, 1 + 2 * kMaxStoffe, nameID, typ, 1);
    CFeldInfo name(120, 0, 1121, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    for (int k = 0; k < kMaxStoffe; ++k) {
        CFeldInfo zu(90, 1, 1661, 1716, 0), ab(90, 1, 1661, 1716, 1);
        info->SetTabellenFelder(t, 2 * k + 1, zu);
        info->SetTabellenFelder(t, 2 * k + 2, ab);
    }
}

// Adds decimals as the value shrinks, so that small loads keep visible digits: 5.0 gets two
// decimals, 0.05 three, 0.005 four and 0.0005 five. Values from zero up to 0.0001 are shown as 0.
UxString FrachtZahl(double v)
{
    if (v >= 0.1)
        return F("%7.2lf", v);
    if (v > 0.01)
        return F("%7.3lf", v);
    if (v > 0.001)
        return F("%7.4lf", v);
    if (v > 0.0001)
        return F("%7.5lf", v);
    return F("%7.0lf", v);
}

} // namespace

// ---- Layout ----

void CGebiet::InitTabellen()
{
    // An existing pListenInfo is kept, so the layout stays as the host and bTovraNatur stood when
    // it was first built.
    if (!pListenInfo && SimHost()) {
        const int host = iCallingProgramm_g;
        const bool natur = host != 2 && CTarveloObjekt::bTovraNatur;
        // Host 2 has data, balance and events. The others add loads and concentrations, and with
        // bTovraNatur also the natural areas as second table. GetTabellenTyp repeats this
        // arrangement and has to be changed along with it.
        const int anzahl = host == 2 ? 3 : (natur ? 6 : 5);
        pListenInfo = new CListenInfo(anzahl, 2834, 1064, 8036, 38, 1);
        // The array below always holds 25 entries, but the last two, for bAusgabeFracht and
        // bAusgabeKonz, are set only on hosts 4 and 7. DatenText and SetDatenText make the same
        // distinction.
        const int datenSpalten = (host == 4 || host == 7) ? 25 : 23;
        pListenInfo->InitTabellenFelder(0, datenSpalten, 7000, 0, 1);
        // The position in this array is the column number in DatenText and SetDatenText, so an
        // entry inserted in the middle shifts both switches. The last value tells whether the
        // column is shown at first: 10 to 12 and everything from 14 on start hidden.
        const CFeldInfo daten[25] = {
            {120, 0, 1121, 1094, 1}, {120, 0, 6300, 1094, 1}, {80, 1, 1648, 1755, 1}, {80, 1, 1651, 1755, 1},
            {80, 1, 6301, 1094, 1},  {80, 1, 6302, 1876, 1},  {80, 1, 6303, 1773, 1}, {80, 1, 6304, 1773, 1},
            {80, 1, 6305, 1773, 1},  {80, 0, 6306, 1709, 1},  {80, 1, 1507, 1754, 0}, {80, 1, 1508, 1754, 0},
            {80, 1, 6307, 1754, 0},  {100, 0, 1501, 1709, 1}, {100, 0, 1503, 1094, 0}, {100, 0, 1502, 1094, 0},
            {200, 0, 1504, 1094, 0}, {120, 0, 2005, 1094, 0}, {120, 0, 2006, 1094, 0}, {120, 0, 2007, 1709, 0},
            {120, 1, 2008, 1094, 0}, {120, 1, 1506, 1094, 0}, {120, 0, 6308, 1094, 0}, {120, 0, 6309, 1709, 0},
            {120, 0, 6310, 1709, 0}};
        for (int c = 0; c < datenSpalten; ++c) {
            CFeldInfo f = daten[c];
            pListenInfo->SetTabellenFelder(0, c, f);
        }
        // Running table index, because the tables behind the natural areas move: the balance is
        // table 2 with them and table 1 without.
        int t = 1;
        if (natur) {
            pListenInfo->InitTabellenFelder(t, 24, 6341, 0, 1);
            // Same order as the cases of NaturText and SetNaturText. Columns 16 to 23 start
            // hidden.
            const CFeldInfo nat[24] = {
                {120, 0, 1121, 1094, 1}, {80, 1, 1648, 6343, 1}, {80, 1, 6311, 6343, 1}, {80, 1, 6312, 6343, 1},
                {80, 1, 6313, 6343, 1},  {80, 1, 6314, 1816, 1}, {120, 0, 6315, 1094, 1}, {80, 1, 6316, 1094, 1},
                {120, 1, 6317, 1094, 1}, {120, 0, 6318, 1094, 1}, {80, 1, 6319, 1094, 1}, {120, 1, 6320, 1094, 1},
                {120, 0, 6321, 1094, 1}, {80, 1, 6322, 1094, 1}, {120, 0, 6323, 1094, 1}, {80, 1, 6324, 1094, 1},
                {80, 1, 6325, 1094, 0},  {80, 0, 6326, 1094, 0}, {80, 1, 6327, 1094, 0}, {80, 0, 1541, 1094, 0},
                {80, 1, 6329, 1094, 0},  {80, 0, 7029, 1752, 0}, {80, 1, 6331, 1094, 0}, {80, 1, 6332, 1094, 0}};
            for (int c = 0; c < 24; ++c) {
                CFeldInfo f = nat[c];
                pListenInfo->SetTabellenFelder(t, c, f);
            }
            ++t;
        }
        const std::vector<WB> wb = WBSpalten();
        pListenInfo->InitTabellenFelder(t, static_cast<int>(wb.size()), 7006, 3, 1);
        for (size_t c = 0; c < wb.size(); ++c) {
            // Only gives f a value to start from, as each enumerator has its own case below.
            CFeldInfo f(80, 1, 1121, 1094, 1);
            switch (wb[c]) {
            case WB::Name: f = CFeldInfo(120, 0, 1121, 1094, 1); break;
            case WB::Flaeche: f = CFeldInfo(80, 1, 1648, 1755, 1); break;
            case WB::Zulauf: f = CFeldInfo(100, 1, 1983, 1756, 1); break;
            case WB::ZulaufTW: f = CFeldInfo(80, 1, 1999, 1756, 0); break;
            case WB::ZulaufRW: f = CFeldInfo(80, 1, 2000, 1756, 1); break;
            case WB::Ablauf: f = CFeldInfo(100, 1, 1514, 1756, 1); break;
            case WB::ZuNat: f = CFeldInfo(80, 1, 6333, 1756, 0); break;
            case WB::AbNat: f = CFeldInfo(80, 1, 6334, 1756, 1); break;
            case WB::ZuDInt: f = CFeldInfo(80, 1, 6335, 1756, 0); break;
            case WB::AbDInt: f = CFeldInfo(80, 1, 6336, 1756, 1); break;
            case WB::ZuInt: f = CFeldInfo(80, 1, 6337, 1756, 0); break;
            case WB::AbInt: f = CFeldInfo(80, 1, 6338, 1756, 1); break;
            case WB::ZuBas: f = CFeldInfo(80, 1, 6339, 1756, 0); break;
            case WB::AbBas: f = CFeldInfo(80, 1, 6340, 1756, 1); break;
            case WB::MaxQzu: f = CFeldInfo(80, 1, 1768, 1752, 0); break;
            case WB::MaxQab: f = CFeldInfo(80, 1, 1765, 1752, 0); break;
            case WB::FehlerAbs: f = CFeldInfo(80, 1, 1637, 1756, 0); break;
            case WB::FehlerProz: f = CFeldInfo(80, 1, 1638, 1752, 0); break;
            case WB::AnzEreignis: f = CFeldInfo(80, 1, 1800, 1876, 0); break;
            }
            pListenInfo->SetTabellenFelder(t, static_cast<int>(c), f);
        }
        ++t;
        // Loads come before concentrations, the order in which GetTabellenTyp hands out types 3
        // and 4.
        if (host != 2) {
            FrachtFelder(pListenInfo, t++, 7016, 4);
            FrachtFelder(pListenInfo, t++, 7020, 5);
        }
        // The event table is the last one in each layout. Its ten fields are described by
        // CAbflussBilanz, not here.
        pListenInfo->InitTabellenFelder(t, 10, 7024, 7, 1);
        CAbflussBilanz::SetTabellenFelder(t, pListenInfo);
        pListenInfo->SetOrgTabellen();
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CGebiet");
    }
    // Stands outside the SimHost branch, so the database fields also exist where no list view is
    // built. The check keeps the list from being entered in ListDBListe twice.
    if (!pDBFeldListe) {
        pDBFeldListe = new CDBFeldListe(2834, 121);
        CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
        ErzeugeDBFelder(pDBFeldListe);
    }
}

// Translates a table's position in the current layout into a fixed type: 0 data, 1 natural areas,
// 2 balance, 3 loads, 4 concentrations, 5 events. The other methods switch on the type, so they
// need not know the layout. On host 2, for example, position 1 is type 2. A position outside the
// layout gives -1.
int CGebiet::GetTabellenTyp(int tabelle)
{
    if (!SimHost())
        return -1;
    if (iCallingProgramm_g == 2) {
        static const int typ[3] = {0, 2, 5};
        return (tabelle >= 0 && tabelle < 3) ? typ[tabelle] : -1;
    }
    // With the natural areas present no table is missing, so position and type are the same
    // number.
    if (CTarveloObjekt::bTovraNatur)
        return (tabelle >= 0 && tabelle <= 5) ? tabelle : -1;
    static const int typ[5] = {0, 2, 3, 4, 5};
    return (tabelle >= 0 && tabelle < 5) ? typ[tabelle] : -1;
}

void CGebiet::SetTabellenTyp(int i)
{
    static const int index[4] = {0, 2, 3, 4};
    if (i < 0 || i > 3 || !pTarveloObjekt || !pTarveloObjekt->GebietListe)
        return;
    int typ = GetTabellenTyp(index[i]);
    // The -1 must be stopped before the cast, since as a UINT it would become a huge table index.
    if (typ >= 0)
        pTarveloObjekt->GebietListe->SetAktiveTabelle(static_cast<UINT>(typ), 0);
}

// Answers 1 for the event table alone. Its cells are not the catchment's own, which is why
// GetTabellenText returns an empty string for that type.
int CGebiet::GetEinzelAnzeige(int tabelle)
{
    return GetTabellenTyp(tabelle) == 5 ? 1 : 0;
}

CEreignisListe* CGebiet::GetAktiveEinzelListe(int tabelle)
{
    // The kept events whatever the table; only the event table makes them the current list.
    EreignisTabelle(pAbflussBilanz, GetTabellenTyp(tabelle) == 5);
    // Null when the catchment has no balance, so callers have to test the result. EreignisTabelle
    // above is called before this test and is handed the same, possibly null, pointer.
    return pAbflussBilanz ? pAbflussBilanz->GetEinstauListe() : nullptr;
}

// Adjusts the column headings to the model being shown, which InitTabellen could not know: the
// balance period's unit for volumes, and names and units for pollutants. Tables of other types
// keep their headings.
void CGebiet::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model)
        return;
    const int typ = GetTabellenTyp(tabelle);
    if (typ == 2) {
        const std::vector<WB> wb = WBSpalten();
        for (size_t c = 0; c < wb.size(); ++c)
            if (IstVolumen(wb[c]))
                pListenInfo->SetTabellenFeldUnitWB(tabelle, static_cast<int>(c), model->iWBZeitraum, 0);
    } else if (typ == 3 || typ == 4) {
        // Without pollutant data the count is zero and all pollutant columns get an empty name.
        const int n = model->pStoffG ? model->pStoffG->getAnzahlStoffe() : 0;
        // Index 0 is the inflow title and index 1 the outflow title, matching the column 2k+1+j
        // below: pollutant 2 gets columns 5 and 6. The unit of a load follows iWBZeitraum, while
        // that of a concentration is fixed.
        const UINT titel[2] = {typ == 3 ? 1667u : 1737u, typ == 3 ? 1662u : 1732u};
        const UINT einheit = typ == 4 ? 1771u : (model->iWBZeitraum == 1 ? 1717u : 1716u);
        for (int k = 0; k < kMaxStoffe; ++k) {
            // The loop runs over all column pairs, not just the first n, so that no names stay
            // behind from a model with more pollutants.
            UxString stoff = k < n ? model->pStoffG->getNameKonz(k) : UxString();
            for (int j = 0; j < 2; ++j)
                pListenInfo->SetTabellenFeldNameFracht(tabelle, 2 * k + 1 + j, titel[j], stoff, einheit);
        }
    }
}

// ---- Cell texts ----

void CGebiet::FlaechenOberhalb(double& undurch, double& durch, double& natur)
{
    // The natural area is what remains of the total, so it has to be computed last: with a total
    // of 10, 4 sealed and 3 permeable including TYP_ABP_SICKER, 3 is left.
    undurch = BerechneFlaeche(sName, TYP_ABP_UNDURCH, 0, 1, 0);
    durch = BerechneFlaeche(sName, TYP_ABP_DURCH, 0, 1, 0) + BerechneFlaeche(sName, TYP_ABP_SICKER, 0, 1, 0);
    natur = getFlaecheRekursiv() - durch - undurch;
}

// Sends the column to the text method of the table's type, as the same column number means
// something else in each table. Loads and concentrations share one method and differ only in the
// flag.
UxString CGebiet::GetTabellenText(int tabelle, int spalte)
{
    const int typ = GetTabellenTyp(tabelle);
    switch (typ) {
    case 0: return DatenText(spalte);
    case 1: return NaturText(spalte);
    case 2: return BilanzText(spalte);
    case 3:
    case 4: return FrachtText(spalte, typ == 4);
    case 5: return UxString();
    default: return Text(1161);
    }
}

UxString CGebiet::DatenText(int spalte)
{
    // The output settings stay blank while bAusgabe is off. Columns 23 and 24 join in only on
    // hosts 4 and 7; elsewhere they run on into the switch and yield text 1161, like an unknown
    // column.
    if (spalte >= 14 && spalte <= 24 && !bAusgabe && (spalte <= 22 || iCallingProgramm_g == 4 || iCallingProgramm_g == 7))
        return UxString();
    switch (spalte) {
    case 0: return sName;
    case 1: return sNameZiel;
    // Areas are multiplied by 10000 for display, so 0.25 appears as 2500.00. This column and the
    // next are computed, so SetDatenText has no case for them.
    case 2: return F("%7.2lf", getFlaecheRekursiv() * 10000.0);
    case 3: return F("%7.2lf", getFlaecheRedRekursiv() * 10000.0);
    case 4: return G("%1d", ISTEUER);
    case 5: return G("%5d", ISPEICHER);
    case 6: return F("%7.2lf", K);
    case 7: return F("%7.2lf", TFOBERFL);
    case 8: return F("%7.2lf", TFKANAL);
    case 9: return JaNein(SPEICHAUTO);
    case 10: return F("%7.2lf", fRechts);
    case 11: return F("%7.2lf", fHoch);
    case 12: return F("%7.2lf", fHoehe);
    case 13: return JaNein(bAusgabe);
    case 14: return static_cast<UxString>(dtAusgabeBeginn);
    case 15: return static_cast<UxString>(dtAusgabeEnde);
    case 16: return UxString(cAusgabeDatei);
    case 17:
        // The codes must match those SetDatenText stores. Zero and any unknown code read as CSV.
        switch (iAusgabeFormat) {
        case 1: return UxString("UVF");
        case 2: return UxString("GLN");
        case 3: return UxString("WEL");
        default: return UxString("CSV");
        }
    case 18:
        // Zero and any unknown code read as l/s, which is also what SetDatenText stores for a text
        // it does not recognise.
        switch (iAusgabeEinheit) {
        case 1: return UxString("m³/s");
        case 2: return UxString("mm");
        default: return UxString("l/s");
        }
    case 19: return JaNein(bAusgabeNurIntervallEnde);
    case 20: return G("%3d", iAusgabeIntervall);
    case 21: return F("%7.3lf", fAusgabeSchwelle);
    case 22: return sNameSchacht;
    case 23:
    case 24:
        if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7)
            return JaNein(spalte == 23 ? bAusgabeFracht : bAusgabeKonz);
        return Text(1161);
    default: return Text(1161);
    }
}

UxString CGebiet::NaturText(int spalte)
{
    // A display computes for itself: the stored natural area belongs to the run set-up.
    double undurch = 0.0, durch = 0.0, natur = 0.0;
    // Only these four columns need the split areas, so the other cells are spared the three
    // BerechneFlaeche calls.
    if (spalte >= 2 && spalte <= 5)
        FlaechenOberhalb(undurch, durch, natur);
    const double oben = getFlaecheRekursiv();
    switch (spalte) {
    case 0: return sName;
    case 1: return F("%7.2lf", oben);
    case 2: return F("%7.2lf", natur);
    case 3: return F("%7.2lf", undurch);
    case 4: return F("%7.2lf", durch);
    // Sealed share in percent: 2 out of 8 gives 25.00. With no area at all the cell stays empty
    // instead of dividing by zero.
    case 5: return oben > 0.0 ? F("%7.2lf", undurch / oben * 100.0) : UxString();
    case 6: return NAMNATUR;
    case 7: return F("%7.2lf", KNATUR);
    case 8: return G("%1d", ISTEUER_NT);
    case 9: return NAMDINTER;
    case 10: return F("%7.2lf", KDINTER);
    case 11: return G("%1d", ISTEUER_DI);
    case 12: return NAMINTER;
    case 13: return F("%7.2lf", KINTER);
    case 14: return NAMBASIS;
    case 15: return F("%7.2lf", KBASIS);
    case 16: return G("%5d", MAXANZRS);
    // Columns 17 to 20 show and edit slot 0 only. A larger count here does not bring further slots
    // into this table.
    case 17: return NAMERS[0];
    case 18: return F("%7.2lf", RSFAKTOR[0]);
    case 19: return NAMEVERD[0];
    case 20: return F("%7.2lf", VERDFAK[0]);
    case 21: return NameTemp;
    case 22: return F("%7.2lf", EichFak);
    case 23: return G("%d", BSchnee);
    default: return Text(1161);
    }
}

UxString CGebiet::BilanzText(int spalte)
{
    const std::vector<WB> wb = WBSpalten();
    if (spalte < 0 || static_cast<size_t>(spalte) >= wb.size())
        return Text(1161);
    // Name and area are known without a run. Everything from column 2 on is a result and shows the
    // model's "not calculated" text until bErgebnis is set. This relies on WBSpalten putting those
    // two first.
    if (spalte >= 2 && !bErgebnis)
        return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString();
    // Volumes are scaled by the balance period's factor, which goes with the unit InitAnzeige puts
    // in the heading. Peak flows, errors and the event count are printed without it. A catchment
    // without a model uses 1.0.
    const double f = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    auto v = [&](double x) { return F("%7.2lf", x * f); };
    switch (wb[static_cast<size_t>(spalte)]) {
    case WB::Name: return sName;
    case WB::Flaeche: return F("%7.2lf", getFlaeche() * 10000.0);
    case WB::Zulauf: return v(getSumZulauf());
    case WB::ZulaufTW: return v(getSumTW());
    // The part named RW is not stored but is the rest of the inflow: 12 in total with 5 from
    // getSumTW gives 7.
    case WB::ZulaufRW: return v(getSumZulauf() - getSumTW());
    case WB::Ablauf: return v(getSumAblauf());
    case WB::ZuNat: return v(SUMQZUNAT);
    case WB::AbNat: return v(SUMQABNAT);
    case WB::ZuDInt: return v(SUMQZUDINT);
    case WB::AbDInt: return v(SUMQABDINT);
    case WB::ZuInt: return v(SUMQZUINT);
    case WB::AbInt: return v(SUMQABINT);
    case WB::ZuBas: return v(SUMQZUBAS);
    case WB::AbBas: return v(SUMQABBAS);
    case WB::MaxQzu: return F("%7.2lf", getMaxZulauf());
    case WB::MaxQab: return F("%7.2lf", getMaxAblauf());
    case WB::FehlerAbs: return F("%7.2lf", getFehlerAbs());
    case WB::FehlerProz: return F("%7.2lf", getFehlerProz());
    case WB::AnzEreignis:
        return G("%5d", pAbflussBilanz ? static_cast<int>(pAbflussBilanz->getAnzahlEinstau()) : 0);
    }
    return Text(1161);
}

UxString CGebiet::FrachtText(int spalte, bool konz)
{
    if (spalte == 0)
        return sName;
    // Reverses the numbering of FrachtFelder: column 5 gives k = 2 and inflow, column 6 also k = 2
    // but outflow.
    const int k = (spalte - 1) / 2;
    // The table is always wide enough for 24 pollutants, while the sums have one entry for each
    // pollutant in use. This check blanks the surplus columns and keeps the indexing below within
    // both vectors.
    if (spalte < 0 || k >= static_cast<int>(pSumFZulauf.size()) || k >= static_cast<int>(pSumFAblauf.size()))
        return UxString();
    const bool zu = (spalte - 1) % 2 == 0;
    const double fracht = zu ? pSumFZulauf[static_cast<size_t>(k)] : pSumFAblauf[static_cast<size_t>(k)];
    if (!konz)
        return FrachtZahl(fracht * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0));
    const double vol = zu ? getSumZulauf() : getSumAblauf();
    // Both sums are taken unscaled, so fWBFaktor stays out of the quotient. A load of 2 in a
    // volume of 4 gives 500. Without any volume the result is 0 rather than a division by zero.
    return FrachtZahl(vol > 0.0 ? fracht / vol * 1000.0 : 0.0);
}

// ---- Cell edits ----

int CGebiet::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // Only data and natural areas can be edited. The remaining tables show results and refuse
    // every text with 0.
    switch (GetTabellenTyp(tabelle)) {
    case 0: return SetDatenText(text, spalte);
    case 1: return SetNaturText(text, spalte);
    default: return 0;
    }
}

int CGebiet::SetDatenText(UxString text, int spalte)
{
    switch (spalte) {
    case 0: setName(text); return 1;
    case 1: setNameZiel(text); return 1;
    case 4: return LiesGanz(text, ISTEUER);
    case 5: return LiesGanz(text, ISPEICHER);
    case 6: return LiesZahl(text, K);
    case 7: return LiesZahl(text, TFOBERFL);
    case 8: return LiesZahl(text, TFKANAL);
    case 9: SPEICHAUTO = bBooltext(text) ? 1 : 0; return 1;
    case 10: return LiesZahl(text, fRechts);
    case 11: return LiesZahl(text, fHoch);
    case 12: return LiesZahl(text, fHoehe);
    case 13: bAusgabe = bBooltext(text) ? 1 : 0; return 1;
    case 14: dtAusgabeBeginn = UxDateTime(text); return 1;
    case 15: dtAusgabeEnde = UxDateTime(text); return 1;
    case 16: cAusgabeDatei = UxFilename(text); return 1;
    case 17: {
        // Works on a trimmed, upper-case copy, so " uvf " is accepted as well. A text that matches
        // none of the four leaves the format as it was.
        UxString t = text;
        t.Trim();
        t.MakeUpper();
        // An unknown type would silently make the output a hydrograph-file output.
        if (t == "UVF")
            iAusgabeFormat = 1;
        else if (t == "GLN")
            iAusgabeFormat = 2;
        else if (t == "WEL")
            iAusgabeFormat = 3;
        else if (t == "CSV")
            iAusgabeFormat = 0;
        return 0;
    }
    case 18: {
        UxString t = text;
        t.MakeLower();
        // Unlike the format, an unknown or empty text does change the setting: it selects 0, which
        // is l/s.
        iAusgabeEinheit = t == "mm" ? 2 : (t == "m³/s" ? 1 : 0);
        return 0;
    }
    case 19: bAusgabeNurIntervallEnde = bBooltext(text) ? 1 : 0; return 1;
    case 20: LiesGanz(text, iAusgabeIntervall); return 1;
    case 21: LiesZahl(text, fAusgabeSchwelle); return 1;
    case 22: sNameSchacht = text; return 1;
    case 23:
    case 24:
        // These two columns exist only on hosts 4 and 7, as in InitTabellen. The conditional below
        // picks the field itself, not its value, so a single assignment serves both columns.
        if (iCallingProgramm_g != 4 && iCallingProgramm_g != 7)
            return 0;
        (spalte == 23 ? bAusgabeFracht : bAusgabeKonz) = bBooltext(text) ? 1 : 0;
        return 1;
    default: return 0;
    }
}

int CGebiet::SetNaturText(UxString text, int spalte)
{
    // Columns 1 to 5 are computed areas and have no case, so editing them falls through to 0.
    switch (spalte) {
    case 0: setName(text); return 0;
    case 6: NAMNATUR = text; return 1;
    case 7: return LiesZahl(text, KNATUR);
    case 8: return LiesGanz(text, ISTEUER_NT);
    case 9: NAMDINTER = text; return 1;
    case 10: return LiesZahl(text, KDINTER);
    case 11: return LiesGanz(text, ISTEUER_DI);
    case 12: NAMINTER = text; return 1;
    case 13: return LiesZahl(text, KINTER);
    case 14: NAMBASIS = text; return 1;
    case 15: return LiesZahl(text, KBASIS);
    case 16: {
        // The gauge slots hold five; the records accept no other count either.
        int n = MAXANZRS;
        int r = LiesGanz(text, n);
        // The count is parsed into a local, so a number outside 1 to MAX_SLOTS, such as 0, is
        // turned down before it reaches MAXANZRS.
        if (r == 1 && (n < 1 || n > MAX_SLOTS))
            return 0;
        MAXANZRS = n;
        return r;
    }
    case 17: NAMERS[0] = text; return 0;
    case 18: return LiesZahl(text, RSFAKTOR[0]);
    case 19: NAMEVERD[0] = text; return 0;
    case 20: return LiesZahl(text, VERDFAK[0]);
    case 21: NameTemp = text; return 0;
    case 22: return LiesZahl(text, EichFak);
    case 23: {
        int n = 0;
        int r = LiesGanz(text, n);
        // Any number other than zero is stored as 1, so an entry of 3 reads back as 1. Text that
        // is not a number leaves the switch alone.
        if (r == 1)
            BSchnee = n != 0 ? 1 : 0;
        return r;
    }
    default: return 0;
    }
}

// ---- Link drawing ----

void CGebiet::ZeichneVerbindungen(CDC* dc, CSysVarGrafik* grafik, const PunktQuelle& punkt, bool karte)
{
    if (!dc || !grafik || !pTarveloObjekt)
        return;
    CPoint von;
    // The caller's function supplies the coordinates, which lets plan and map share this code. If
    // it has no point for the catchment, there is nowhere to start from and nothing is drawn.
    if (!punkt(this, von))
        return;
    // Passes over a missing target as well as one for which no point is known.
    auto pfeil = [&](CAbfluss* ziel, COLORREF farbe) {
        CPoint nach;
        if (ziel && punkt(ziel, nach))
            DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], 0, farbe);
    };
    if (pTarveloObjekt->DrawZiel)
        pfeil(pZiel, grafik->cFarbeAbfluss);
    // Written as a negated comparison so that a NaN area also ends here, which a test for <= 0
    // would let through.
    if (!CTarveloObjekt::bNatur || !(fNaturFlaeche > 0.0) || !pTarveloObjekt->DrawNatur)
        return;
    // The map tells the three flow components apart by colour, while the plan draws them all in
    // black.
    const COLORREF farben[3] = {karte ? RGB(238, 157, 0) : RGB(0, 0, 0), karte ? RGB(100, 157, 200) : RGB(0, 0, 0),
                                karte ? RGB(100, 0, 200) : RGB(0, 0, 0)};
    // The order ties targets to colours: the base flow at index 0 takes cFarbeSicker, and indices
    // 1 to 3 take farben[0] to farben[2]. Reordering one list without the other swaps the colours.
    CAbfluss* ziele[4] = {pZielBasis, pZielInter, pZielDInter, pZielNatur};
    // A component with the same target as the catchment itself is left out, so that its arrow does
    // not cover the one to pZiel.
    for (int i = 0; i < 4; ++i)
        if (ziele[i] != pZiel)
            pfeil(ziele[i], i == 0 ? grafik->cFarbeSicker : farben[i - 1]);
}

void CGebiet::DrawVerbindung(CDC* dc, CSysVarGrafik* grafik, const PunktQuelle& planPunkt)
{
    ZeichneVerbindungen(dc, grafik, planPunkt, false);
}

void CGebiet::DrawVerbindungKarte(CDC* dc, CSysVarGrafik* grafik, const PunktQuelle& kartenPunkt)
{
    ZeichneVerbindungen(dc, grafik, kartenPunkt, true);
}

// Draws the same links as plain lines with whatever pen is selected in dc, so the caller has to
// set pen and drawing mode first. The natural targets depend on DrawNatur alone here.
void CGebiet::DrawTrackerVerbindung(CDC* dc, const PunktQuelle& kartenPunkt)
{
    if (!dc || !pTarveloObjekt)
        return;
    CPoint von;
    if (!kartenPunkt(this, von))
        return;
    auto linie = [&](CAbfluss* ziel) {
        CPoint nach;
        if (ziel && kartenPunkt(ziel, nach)) {
            // LineTo moves the current position to the target, so each line must first return to
            // the catchment, or the links would form a chain.
            dc->MoveTo(von);
            dc->LineTo(nach);
        }
    };
    if (pTarveloObjekt->DrawZiel)
        linie(pZiel);
    if (!pTarveloObjekt->DrawNatur)
        return;
    for (CAbfluss* z : {pZielBasis, pZielInter, pZielDInter, pZielNatur})
        if (z != pZiel)
            linie(z);
}

// KLASSEN_BILD supplies the whole function body, which is why no braces follow here or below.
CDib* CGebiet::GetBitmapEinzel() KLASSEN_BILD(9061)

CDib* CGebiet::GetBitmapGruppe() KLASSEN_BILD(9062)

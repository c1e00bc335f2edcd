// The flow element in the list views: its table set by host code, the water-balance tables
// of the design host, the simulation hosts' data, area, output, balance, load and
// temperature tables, and the per-pollutant column families derived elements reuse.
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/Abflusswege.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "platform/Number.h"

#include <cstdio>

using knoten::Text;
using knoten::Zahl;
using knoten::Ganz;
using knoten::JaNein;

namespace {

// Width of the pollutant tables, fixed before a model is known: 1 + 4 * 24 = 97 columns with four
// per pollutant, 1 + 2 * 24 = 49 with two.
constexpr int MAX_STOFF_SPALTEN = 24;

// Name, target, area, then inflow, evaporation, infiltration and outflow in the table's
// unit. Every share of the % table is a percentage, the inflow (100 %) included.
void WasserbilanzSpalten(CListenInfo* info, int t, UINT einheit)
{
    if (!info)
        return;
    // The entries are width, column kind (0 for the text columns here, 1 for the figures), title
    // id, unit id and visibility. The area keeps its own unit; the four water columns take
    // einheit.
    CFeldInfo spalten[7] = {{120, 0, 1780, 1094, 1},    {120, 0, 1660, 1094, 1},    {80, 1, 1528, 1755, 1},
                            {120, 1, 2535, einheit, 1}, {120, 1, 2536, einheit, 1}, {120, 1, 2537, einheit, 1},
                            {120, 1, 2538, einheit, 1}};
    for (int c = 0; c < 7; ++c)
        info->SetTabellenFelder(t, c, spalten[c]);
}

int StoffAnzahl(CTarveloObjekt* model)
{
    if (!model)
        return 0;
    // The cap keeps column numbers inside the tables as they were set up: of 30 pollutants the
    // first 24 are shown.
    return std::min(model->iAnzStoffe, MAX_STOFF_SPALTEN);
}

UxString StoffName(CTarveloObjekt* model, int k)
{
    if (model && model->pStoffG)
        return model->pStoffG->getNameKonz(k);
    // Without a name source the pollutants are numbered from one, so index 0 becomes S1.
    return UxString(("S" + std::to_string(k + 1)).c_str());
}

// Titles of the model's pollutants; the groups behind them are emptied and hidden.
void FrachtNamen(CListenInfo* info, int t, CTarveloObjekt* model, const UINT* titel, int k, UINT einheit)
{
    if (!info)
        return;
    const int n = StoffAnzahl(model);
    // The loop runs over the full 24 groups, not just n. Otherwise titles from an earlier call
    // would stay when a later model has fewer pollutants. Column 0 is the element name, so with k
    // = 4 the second column of the third pollutant is 1 + 4 * 2 + 1 = 10.
    for (int i = 0; i < MAX_STOFF_SPALTEN; ++i) {
        UxString name = i < n ? StoffName(model, i) : UxString();
        for (int j = 0; j < k; ++j)
            info->SetTabellenFeldNameFracht(t, 1 + k * i + j, titel[j], name, einheit);
    }
}

UINT FrachtEinheit(CTarveloObjekt* model)
{
    // The load cells are multiplied by the model's fWBFaktor, so their unit has to follow the
    // balance period. A null model gets 1716.
    return model && model->iWBZeitraum == 1 ? 1717 : 1716;
}

// Format of the two-column family: more decimals the smaller the value.
const char* FormatBasis(double v)
{
    // The first limit is inclusive, the following ones are not: 0.1 gets two decimals, 0.034
    // three, and exactly 0.01 already four.
    if (v >= 0.1)
        return "%7.2lf";
    if (v > 0.01)
        return "%7.3lf";
    if (v > 0.001)
        return "%7.4lf";
    if (v > 0.0001)
        return "%7.5lf";
    // Zero, negative values and anything up to 0.0001 end here and are shown without decimals.
    return "%7.0lf";
}

// Outside host 6 these kinds equal the position of the table in the list. InitTabellen sets the
// tables up in this order, and GetTabellenTyp depends on it when it returns the index unchanged.
enum ETabelle { T_DATEN = 0, T_FLAECHE = 1, T_AUSGABE = 2, T_BILANZ = 3, T_FRACHT = 4, T_KONZ = 5, T_TEMP = 6 };

} // namespace

// ---- Descriptors ----

void CAbfluss::SetTabellenFelderWBM3(CListenInfo* info, int tabelle)
{
    // This and the next two variants share one column layout and differ in the unit of columns 3
    // to 6.
    WasserbilanzSpalten(info, tabelle, 1756);
}

void CAbfluss::SetTabellenFelderWBMM(CListenInfo* info, int tabelle)
{
    WasserbilanzSpalten(info, tabelle, 1774);
}

void CAbfluss::SetTabellenFelderWBPROZ(CListenInfo* info, int tabelle)
{
    WasserbilanzSpalten(info, tabelle, 1816);
}

// Fills tables 0 to 2 of info with consecutive kinds starting at artM3. info must not be null
// here, because it is used before the helpers test it.
void CAbfluss::InitWasserbilanzTabellen(CListenInfo* info, int artM3)
{
    info->InitTabellenFelder(0, 7, 2541, artM3, 1);
    info->InitTabellenFelder(1, 7, 2542, artM3 + 1, 1);
    info->InitTabellenFelder(2, 7, 2543, artM3 + 2, 1);
    SetTabellenFelderWBM3(info, 0);
    SetTabellenFelderWBMM(info, 1);
    SetTabellenFelderWBPROZ(info, 2);
}

void CAbfluss::InitTabelleFlaeche(CListenInfo* info, int tabelle, int inHa)
{
    if (!info)
        return;
    // inHa has to match the flag given to GetTabellenTextFlaeche, or the unit in the title and the
    // factor on the figures disagree.
    const UINT einheit = inHa ? 2021 : 1755;
    CFeldInfo spalten[5] = {{100, 0, 1780, 1094, 1},
                            {80, 1, 1528, einheit, 1},
                            {80, 1, 1548, einheit, 1},
                            {80, 1, 2019, einheit, 1},
                            {80, 1, 2020, einheit, 1}};
    for (int c = 0; c < 5; ++c)
        info->SetTabellenFelder(tabelle, c, spalten[c]);
}

// Lays out four columns per pollutant behind the name, the first of each group hidden. The third
// pollutant (k = 2) takes columns 9 to 12, with 9 hidden. The table must have been set up with 1 +
// 4 * 24 columns.
void CAbfluss::SetTabellenFelderFracht(CListenInfo* info, int tabelle)
{
    if (!info)
        return;
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(tabelle, 0, name);
    CFeldInfo verdeckt(90, 1, 1661, 1716, 0);
    CFeldInfo sichtbar(90, 1, 1661, 1716, 1);
    for (int k = 0; k < MAX_STOFF_SPALTEN; ++k)
        for (int j = 0; j < 4; ++j)
            info->SetTabellenFelder(tabelle, 4 * k + 1 + j, j == 0 ? verdeckt : sichtbar);
}

// Two columns per pollutant, inflow hidden and outflow visible: the third pollutant takes columns
// 5 and 6. GetTabellenTextFrachtBasis splits the column number in the same way.
void CAbfluss::SetTabellenFelderFrachtBasis(CListenInfo* info, int tabelle)
{
    if (!info)
        return;
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(tabelle, 0, name);
    CFeldInfo verdeckt(90, 1, 1661, 1716, 0);
    CFeldInfo sichtbar(90, 1, 1661, 1716, 1);
    for (int k = 0; k < MAX_STOFF_SPALTEN; ++k) {
        info->SetTabellenFelder(tabelle, 2 * k + 1, verdeckt);
        info->SetTabellenFelder(tabelle, 2 * k + 2, sichtbar);
    }
}

void CAbfluss::SetTabellenFeldNameFracht(CListenInfo* info, int tabelle, CTarveloObjekt* model, int konz)
{
    // The order of the titles must match the order of the values in GetTabellenTextFracht: inflow,
    // outflow, overflow, infiltration.
    static const UINT fracht[4] = {1667, 1662, 1666, 2037};
    static const UINT konzentration[4] = {1737, 1732, 1736, 2038};
    // A concentration is a ratio, so its unit stays the same whatever the balance period, while
    // the unit of a load depends on the model.
    if (konz)
        FrachtNamen(info, tabelle, model, konzentration, 4, 1771);
    else
        FrachtNamen(info, tabelle, model, fracht, 4, FrachtEinheit(model));
}

void CAbfluss::SetTabellenFeldNameFrachtBasis(CListenInfo* info, int tabelle, CTarveloObjekt* model, int konz)
{
    static const UINT fracht[2] = {1667, 1662};
    static const UINT konzentration[2] = {1737, 1732};
    if (konz)
        FrachtNamen(info, tabelle, model, konzentration, 2, 1771);
    else
        FrachtNamen(info, tabelle, model, fracht, 2, FrachtEinheit(model));
}

void CAbfluss::InitTabellen()
{
    // A second call changes nothing. The host and its options at the first call therefore decide
    // which tables exist, and the registrations at the end are made once.
    if (pListenInfo)
        return;
    const int host = iCallingProgramm_g;
    if (host == 6) {
        pListenInfo = new CListenInfo(3, 2802, 2530, 1004, 39, 1);
        // The three tables carry kind 0. That does no harm to the lookup, because GetTabellenTyp
        // returns the table index for this host.
        pListenInfo->InitTabellenFelder(0, 7, 2541, 0, 1);
        pListenInfo->InitTabellenFelder(1, 7, 2542, 0, 1);
        pListenInfo->InitTabellenFelder(2, 7, 2543, 0, 1);
        SetTabellenFelderWBM3(pListenInfo, 0);
        SetTabellenFelderWBMM(pListenInfo, 1);
        SetTabellenFelderWBPROZ(pListenInfo, 2);
    } else {
        const bool tovra = CTarveloObjekt::IsTovra() != 0;
        const bool temp = tovra && CTarveloObjekt::IsTovraTemp() != 0;
        // Host 2 gets the data, area, output and balance tables. The quality hosts add load and
        // concentration, and a seventh table with temperature; any other host has the data table
        // alone.
        const int anzahl = host == 2 ? 4 : tovra ? (temp ? 7 : 6) : 1;
        pListenInfo = new CListenInfo(anzahl, 2802, 1004, 1004, 39, 1);
        pListenInfo->InitTabellenFelder(0, 7, 7000, T_DATEN, 1);
        const CFeldInfo daten[7] = {{120, 0, 1509, 1094, 1}, {100, 0, 1122, 1094, 1}, {120, 0, 1510, 1094, 1},
                                    {120, 0, 1511, 1094, 1}, {120, 0, 1512, 1094, 1}, {100, 1, 1507, 1754, 1},
                                    {100, 1, 1508, 1754, 1}};
        for (int c = 0; c < 7; ++c) {
            CFeldInfo f = daten[c];
            pListenInfo->SetTabellenFelder(0, c, f);
        }
        if (anzahl > 1) {
            pListenInfo->InitTabellenFelder(1, 5, 7033, T_FLAECHE, 1);
            // The area is listed in the unit for inHa = 1, matching the flag GetTabellenText
            // passes when it fills the cells.
            InitTabelleFlaeche(pListenInfo, 1, 1);

            pListenInfo->InitTabellenFelder(2, 10, 7032, T_AUSGABE, 1);
            const CFeldInfo ausgabe[10] = {{120, 0, 1509, 1094, 1}, {100, 0, 1122, 1094, 1}, {120, 2, 1501, 1709, 1},
                                           {120, 0, 1503, 1094, 1}, {120, 0, 1502, 1094, 1}, {120, 0, 1504, 1094, 1},
                                           {120, 0, 2005, 1094, 1}, {120, 0, 2006, 1094, 1}, {120, 0, 2007, 1709, 1},
                                           {120, 0, 2008, 1094, 1}};
            for (int c = 0; c < 10; ++c) {
                CFeldInfo f = ausgabe[c];
                pListenInfo->SetTabellenFelder(2, c, f);
            }

            // The balance; the simulation family's quality hosts add the dry-weather inflow.
            struct Spalte {
                // The column kind is missing here because it follows from the position: the first
                // two columns are text, the rest figures.
                int breite;
                UINT titel, einheit;
                int anzeigen;
            };
            const Spalte bilanz[19] = {{100, 1780, 1094, 1}, {100, 1122, 1094, 1}, {80, 1528, 1755, 1},
                                       {80, 1548, 1755, 0},  {100, 1983, 1756, 1}, {80, 1999, 1756, 1},
                                       {100, 1514, 1756, 1}, {100, 1539, 1756, 1}, {100, 1544, 1756, 1},
                                       {100, 1541, 1756, 1}, {100, 1619, 1756, 1}, {100, 1533, 1756, 0},
                                       {100, 1835, 1756, 0}, {80, 1768, 1752, 0},  {80, 1765, 1752, 0},
                                       {80, 1766, 1752, 0},  {80, 1767, 1752, 0},  {80, 1637, 1756, 0},
                                       {80, 1638, 1816, 0}};
            pListenInfo->InitTabellenFelder(3, tovra ? 19 : 18, 7006, T_BILANZ, 1);
            // c counts the columns written and i the descriptions read. Without the dry-weather
            // column (i = 5) they part, and bilanz[6] becomes column 5, so the 18 columns stay
            // without a gap. GetTabellenText reverses this shift.
            int c = 0;
            for (int i = 0; i < 19; ++i) {
                if (i == 5 && !tovra)
                    continue;
                CFeldInfo f(bilanz[i].breite, i < 2 ? 0 : 1, bilanz[i].titel, bilanz[i].einheit, bilanz[i].anzeigen);
                pListenInfo->SetTabellenFelder(3, c++, f);
            }
        }
        if (tovra) {
            // The columns get their place and visibility here, but pollutant names and final units
            // only in InitAnzeige, which has a model. Until then the concentration table also
            // carries the load unit.
            pListenInfo->InitTabellenFelder(4, 1 + 4 * MAX_STOFF_SPALTEN, 7016, T_FRACHT, 1);
            SetTabellenFelderFracht(pListenInfo, 4);
            pListenInfo->InitTabellenFelder(5, 1 + 4 * MAX_STOFF_SPALTEN, 7020, T_KONZ, 1);
            SetTabellenFelderFracht(pListenInfo, 5);
        }
        if (temp) {
            // Name, area and mean temperature are visible from the start; the reduced area and the
            // four heat sums begin hidden.
            pListenInfo->InitTabellenFelder(6, 8, 7029, T_TEMP, 1);
            const CFeldInfo waerme[8] = {{100, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 1}, {80, 1, 1548, 1755, 0},
                                         {80, 1, 1887, 1876, 0},  {80, 1, 1886, 1876, 0}, {80, 1, 1023, 1876, 0},
                                         {80, 1, 1037, 1876, 0},  {80, 1, 1891, 1690, 1}};
            for (int i = 0; i < 8; ++i) {
                CFeldInfo f = waerme[i];
                pListenInfo->SetTabellenFelder(6, i, f);
            }
        }
    }
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbfluss");
    // This comes after the last column has been described, so the call sees the complete set of
    // tables.
    pListenInfo->SetOrgTabellen();
    // The field list gets the same two ids, 2802 and 39, as the list description above. It is also
    // entered in the model class's common list, so it must not be deleted here.
    pDBFeldListe = new CDBFeldListe(2802, 39);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    if (host == 6)
        ErzeugeDBFelderTabelle(pDBFeldListe);
    else
        ErzeugeDBFelderObjekt(pDBFeldListe);
}

// ---- Table kinds ----

int CAbfluss::GetTabellenTyp(int tabelle)
{
    // Table index and kind are the same number, so this is mainly a range check. An index outside
    // the host's tables gives -1, which matches no kind and leads to an empty cell.
    const int host = iCallingProgramm_g;
    if (host == 6)
        return tabelle;
    if (CTarveloObjekt::IsTovra())
        return tabelle >= 0 && tabelle <= 6 ? tabelle : -1;
    if (host == 2)
        return tabelle >= 0 && tabelle <= 3 ? tabelle : -1;
    return tabelle;
}

void CAbfluss::SetTabellenTyp(int typ)
{
    // Maps the four choices to data, balance, load and concentration, skipping the area and output
    // tables. Other values, or a missing list, leave the active table as it is.
    static const UINT tabelle[4] = {0, 3, 4, 5};
    if (typ < 0 || typ > 3 || !pTarveloObjekt || !pTarveloObjekt->AbflussListe)
        return;
    pTarveloObjekt->AbflussListe->SetAktiveTabelle(tabelle[typ], 0);
}

// Adapts titles and units to the model. It has to run again after the pollutants or the balance
// period change, since the descriptions keep the previous state.
void CAbfluss::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (iCallingProgramm_g == 6 || !pListenInfo || !model)
        return;
    switch (GetTabellenTyp(tabelle)) {
    case T_BILANZ: {
        // The summed volumes F multiplies: inflow (with the dry-weather part) to withdrawal.
        const int letzte = CTarveloObjekt::IsTovra() ? 10 : 9;
        // The columns behind letzte hold stored volumes, peak values and errors. GetTabellenText
        // shows them without fWBFaktor, so their unit must not change with the period.
        for (int c = 4; c <= letzte; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    }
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

// ---- Water-balance tables ----

double CAbfluss::getWBFlaecheGesamt()
{
    // A facility of the design hosts takes in the water of every area that reaches it,
    // through a cistern's overflow or a trench's throttle as well (which holds the recursive
    // sum; never less than that, which a reader may set alone).
    const double rekursiv = getFlaecheRekursiv();
    const double zulauf = getFlaecheZulauf();
    // The larger area wins, and only for a facility in those hosts: 0.4 recursive against 0.6
    // reaching it gives 0.6, while 0.7 against 0.6 stays 0.7.
    const double oben = isBecken() && CTarveloObjekt::IsPelvarBasis() && zulauf > rekursiv ? zulauf : rekursiv;
    // A plain area counts for itself alone. Green roofs and infiltration surfaces receive rain as
    // well as inflow, so their own area is added: 0.05 + 0.4 = 0.45. Other elements have just what
    // comes from upstream. The result is in hectares.
    switch (isTypeOf()) {
    case TYP_FLAECHE:
        return getFlaeche();
    case TYP_GRUENDACH:
    case TYP_FLAECHENVERSICKERUNG:
        return getWBFlaeche() + oben;
    default:
        return oben;
    }
}

namespace {

// The outflow cell with what the shares leave out beside it.
UxString MitKurz(const UxString& wert, int spalte, const UxString& kurz)
{
    // Column 6 is the outflow in the three balance tables; other columns, and an empty addition,
    // return the value unchanged.
    return spalte == 6 && !kurz.IsEmpty() ? wert + " " + kurz : wert;
}

} // namespace

UxString CAbfluss::GetTabellenTextWMM3(int spalte, double A)
{
    // The array starts at column 3, hence spalte - 3 below. With fQzuWB = 250 and ProzVerd = 20,
    // column 3 shows 250.0 and column 4 shows 250 * 20 * 0.01 = 50.0.
    const double anteil[4] = {100.0, ProzVerd, ProzVers, ProzQab};
    switch (spalte) {
    case 0: return sName;
    case 1: return sNameZiel;
    case 2: return Zahl("%10.1lf", A);
    case 3:
    case 4:
    case 5:
    case 6: return MitKurz(Zahl("%10.1lf", fQzuWB * anteil[spalte - 3] * 0.01), spalte, BilanzAbflussKurz(this));
    default: return UxString();
    }
}

UxString CAbfluss::GetTabellenTextWMMM(int spalte, double A)
{
    if (spalte < 0)
        return UxString(" 0");
    if (spalte == 0)
        return sName;
    // The target is a name, area or not.
    if (spalte == 1)
        return sNameZiel;
    // Without an area there is no depth; the figures say so.
    if (!(A > 0.0))
        return UxString(" 0");
    // From here on A is positive, so the division is defined; the test above also stops a value
    // that is not a number. The factor 10 joins 0.01 for the percentage with 1000 from metres to
    // millimetres: 250 m³ at 20 % on 1000 m² gives 250 * 20 * 10 / 1000 = 50 mm.
    const double anteil[4] = {100.0, ProzVerd, ProzVers, ProzQab};
    switch (spalte) {
    case 2: return Zahl("%10.0lf", A);
    case 3:
    case 4:
    case 5:
    case 6: return MitKurz(Zahl("%10.0lf", fQzuWB * anteil[spalte - 3] * 10.0 / A), spalte, BilanzAbflussKurz(this));
    default: return UxString();
    }
}

UxString CAbfluss::GetTabellenTextWMPROZ(int spalte, double A)
{
    // The shares are shown as they are, without fQzuWB, so the inflow column reads 100.0 even for
    // an element without water.
    const double anteil[4] = {100.0, ProzVerd, ProzVers, ProzQab};
    switch (spalte) {
    case 0: return sName;
    case 1: return sNameZiel;
    case 2: return Zahl("%10.1lf", A);
    case 3:
    case 4:
    case 5:
    case 6: return MitKurz(Zahl("%10.1lf", anteil[spalte - 3]), spalte, BilanzAbflussKurz(this));
    default: return UxString();
    }
}

// ---- Cells ----

UxString CAbfluss::GetTabellenTextFlaeche(int tabelle, int spalte, int inHa)
{
    if (tabelle != 1)
        return UxString();
    // Areas are held in hectares: with inHa = 0 an area of 0.25 is shown as 2500.00.
    const double f = inHa ? 1.0 : 10000.0;
    switch (spalte) {
    case 0: return sName;
    case 1: return Zahl("%7.2lf", getFlaecheRekursiv() * f);
    case 2: return Zahl("%7.2lf", getFlaecheRedRekursiv() * f);
    case 3: return Zahl("%7.2lf", getFlaeche() * f);
    case 4: return Zahl("%7.2lf", getFlaecheRed() * f);
    default: return UxString();
    }
}

UxString CAbfluss::GetTabellenTextFracht(int spalte, int konz)
{
    if (spalte == 0)
        return sName;
    // The limit uses the capped pollutant count, so the hidden groups behind the last pollutant
    // return an empty text instead of asking for a pollutant that does not exist.
    if (spalte < 0 || spalte > 4 * StoffAnzahl(pTarveloObjekt))
        return UxString();
    // Reverses the column layout: column 10 gives k = 9 / 4 = 2 and teil = 9 % 4 = 1, the outflow
    // of the third pollutant.
    const int k = (spalte - 1) / 4;
    const int teil = (spalte - 1) % 4;
    const double last[4] = {getSumFZulauf(k), getSumFAblauf(k), getSumFUeberlauf(k), getSumFSicker(k)};
    if (!konz) {
        const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        return Zahl("%7.2lf", last[teil] * F);
    }
    const double volumen[4] = {getSumZulauf(), getSumAblauf(), getSumUeberlauf(), getSumSicker()};
    // fWBFaktor is left out because it would apply to load and volume alike and cancel. A load of
    // 0.5 in a volume of 100 gives 5.00; with no volume the cell shows 0.00 instead of dividing by
    // zero.
    return Zahl("%7.2lf", volumen[teil] > 0.0 ? last[teil] / volumen[teil] * 1000.0 : 0.0);
}

UxString CAbfluss::GetTabellenTextFrachtBasis(int spalte, int konz)
{
    if (spalte == 0)
        return sName;
    if (spalte < 0 || spalte > 2 * StoffAnzahl(pTarveloObjekt))
        return UxString();
    // Odd columns hold the inflow, even ones the outflow: column 6 gives k = 2 and the outflow of
    // the third pollutant.
    const int k = (spalte - 1) / 2;
    const bool zulauf = (spalte - 1) % 2 == 0;
    const double last = Wert(zulauf ? pSumFZulauf : pSumFAblauf, k);
    double v = 0.0;
    if (!konz) {
        v = last * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0);
    } else {
        const double volumen = zulauf ? getSumZulauf() : getSumAblauf();
        v = volumen > 0.0 ? last / volumen * 1000.0 : 0.0;
    }
    // The format is chosen from the finished value, after scaling or division, so the decimals
    // suit the figure actually shown.
    return Zahl(FormatBasis(v), v);
}

UxString CAbfluss::GetTabellenText(int tabelle, int spalte)
{
    if (iCallingProgramm_g == 6) {
        // The balance tables expect square metres, while the area comes in hectares.
        const double A = getWBFlaecheGesamt() * 10000.0;
        switch (tabelle) {
        case 0: return GetTabellenTextWMM3(spalte, A);
        case 1: return GetTabellenTextWMMM(spalte, A);
        case 2: return GetTabellenTextWMPROZ(spalte, A);
        default: return UxString();
        }
    }
    const bool tovra = CTarveloObjekt::IsTovra() != 0;
    const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    // Stands in for figures that need a calculation. Without a model the general text 1802 is
    // used.
    const UxString nichtBerechnet = pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : Text(1802);
    switch (GetTabellenTyp(tabelle)) {
    case T_DATEN:
        switch (spalte) {
        case 0: return sName;
        case 1: return sTypName;
        case 2: return getNameNachAblauf();
        case 3: return getNameNachSicker();
        case 4: return getNameNachUeber();
        case 5: return Zahl("%7.2lf", getGKKRechts());
        case 6: return Zahl("%7.2lf", getGKKHoch());
        case 7: return Ganz("%7d", getBitmapMittelpunkt()->x);
        case 8: return Ganz("%7d", getBitmapMittelpunkt()->y);
        default: return Text(1161);
        }
    case T_FLAECHE:
        return GetTabellenTextFlaeche(1, spalte, 1);
    case T_AUSGABE:
        switch (spalte) {
        case 0: return sName;
        case 1: return sTypName;
        case 2: return JaNein(bAusgabe);
        case 3: return knoten::DatumZeitText(dtAusgabeBeginn);
        case 4: return knoten::DatumZeitText(dtAusgabeEnde);
        case 5: return UxString(cAusgabeDatei);
        // Any number other than 1 or 2 reads as CSV, and in the next column as l/s.
        // SetTabellenText converts the texts back and must know the same pairs.
        case 6: return UxString(iAusgabeFormat == 1 ? "UVF" : iAusgabeFormat == 2 ? "GLN" : "CSV");
        case 7: return UxString(iAusgabeEinheit == 1 ? "m³/s" : iAusgabeEinheit == 2 ? "mm" : "l/s");
        case 8: return JaNein(bAusgabeNurIntervallEnde);
        case 9: return Ganz("%3d", iAusgabeIntervall);
        default: return UxString();
        }
    case T_BILANZ: {
        // Host 2 has no dry-weather column: its columns from 5 on are one further left.
        int c = spalte;
        // Brings the column back to the numbering with dry-weather inflow: for host 2 column 5
        // becomes 6, the outflow, and the switch below serves both layouts.
        if (!tovra && c >= 5)
            ++c;
        if (c == 0)
            return sName;
        if (c == 1)
            return sTypName;
        if (c == 2)
            return Zahl("%7.0lf", getFlaeche() * 10000.0);
        // The range is tested before bErgebnis, so a column that does not exist stays empty
        // instead of claiming a missing calculation. Name, type and area were answered earlier
        // because they need no results.
        if (c < 0 || c > 18)
            return UxString();
        if (!bErgebnis)
            return nichtBerechnet;
        switch (c) {
        case 3: return Zahl("%7.0lf", getFlaecheRed() * 10000.0);
        case 4: return Zahl("%7.2lf", getSumZulauf() * F);
        case 5: return Zahl("%7.2lf", getSumTW() * F);
        case 6: return Zahl("%7.2lf", getSumAblauf() * F);
        case 7: return Zahl("%7.2lf", getSumUeberlauf() * F);
        case 8: return Zahl("%7.2lf", getSumSicker() * F);
        case 9: return Zahl("%7.2lf", getSumVerdunstung() * F);
        case 10: return Zahl("%7.2lf", getSumEntnahme() * F);
        // From here on the values are no sums over the period: start and end volume, peaks and
        // errors are shown without F.
        case 11: return Zahl("%7.2lf", getAnfangsVolumen());
        case 12: return Zahl("%7.2lf", getEndVolumen());
        case 13: return Zahl("%7.2lf", getMaxZulauf());
        case 14: return Zahl("%7.2lf", getMaxAblauf());
        case 15: return Zahl("%7.2lf", getMaxSicker());
        case 16: return Zahl("%7.2lf", getMaxUeberlauf());
        case 17: return Zahl("%7.2lf", getFehlerAbs());
        default: return Zahl("%7.2lf", getFehlerProz());
        }
    }
    case T_FRACHT:
        // Hosts that are neither of the two families get their index back unchecked from
        // GetTabellenTyp, so the kind alone does not prove that pollutant tables exist.
        return tovra ? GetTabellenTextFracht(spalte, 0) : UxString();
    case T_KONZ:
        return tovra ? GetTabellenTextFracht(spalte, 1) : UxString();
    case T_TEMP:
        if (!tovra)
            return UxString();
        // Name and areas are answered before the result check, so they remain readable before a
        // calculation.
        switch (spalte) {
        case 0: return sName;
        case 1: return Zahl("%7.0lf", getFlaeche() * 10000.0);
        case 2: return Zahl("%7.0lf", getFlaecheRed() * 10000.0);
        default: break;
        }
        if (spalte < 0 || spalte > 7)
            return UxString();
        if (!bErgebnis)
            return nichtBerechnet;
        switch (spalte) {
        case 3: return Zahl("%7.2lf", getSumWZulauf() * F);
        case 4: return Zahl("%7.2lf", getSumWAblauf() * F);
        case 5: return Zahl("%7.2lf", getSumWSicker() * F);
        case 6: return Zahl("%7.2lf", getSumWUeberlauf() * F);
        // Column 7 is an average, not a sum, and therefore is not multiplied by F.
        default: return Zahl("%7.2lf", getMittlereTemp());
        }
    default:
        return UxString();
    }
}

// Takes an edited cell back. Only the output table can be edited; its column numbers are those of
// GetTabellenText. The return value is 1 when the column accepts input and 0 when the text is
// refused.
int CAbfluss::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // The design host's tables only show the balance; nothing typed there is taken.
    if (iCallingProgramm_g == 6 || GetTabellenTyp(tabelle) != T_AUSGABE)
        return 0;
    switch (spalte) {
    case 0: {
        UxString name = text;
        name.Trim();
        if (name.IsEmpty())
            return 0;
        // Links by name follow the new name.
        if (name != sName) {
            // The references are updated while sName still holds the old name; setName comes after
            // that.
            BezuegeAktualisieren(name);
            setName(name);
        }
        return 1;
    }
    case 1:
        // The record keyword names the class in every file; it is not the user's to change.
        return 0;
    case 2: bAusgabe = bBooltext(text); return 1;
    case 3: dtAusgabeBeginn = knoten::AlsDatumZeit(text); return 1;
    case 4: dtAusgabeEnde = knoten::AlsDatumZeit(text); return 1;
    case 5: cAusgabeDatei = UxFilename(text); return 1;
    // Unknown text falls back to 0, which is displayed as CSV.
    case 6: iAusgabeFormat = text == "GLN" ? 2 : text == "UVF" ? 1 : 0; return 1;
    // Here the fallback is 1, so any text other than l/s and mm is stored as m³/s.
    case 7: iAusgabeEinheit = text == "l/s" ? 0 : text == "mm" ? 2 : 1; return 1;
    case 8: bAusgabeNurIntervallEnde = bBooltext(text); return 1;
    case 9: {
        // A text that is no whole number, or one below 1, keeps the current interval. The cell
        // still returns 1, so entering 0 over an interval of 15 leaves 15 without being reported
        // as refused.
        int n = iAusgabeIntervall;
        if (knoten::AlsGanzzahl(text, n) && n >= 1)
            iAusgabeIntervall = n;
        return 1;
    }
    default: return 0;
    }
}

// The connected area in the list views and the model check.
#include "model/retention/MRFlaeche.h"

#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Number.h"

#include <optional>
#include <vector>

namespace {

UxString Zahl(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert));
}

// Table types of the hosts: the data, the simulation hosts' balances, loads, concentrations,
// the load-database sums and the flow events, and the main program's water-balance tables.
enum ETyp {
    // These numbers name a kind of table, not its position. Callers pass a position in the list
    // that Typen() returns, and GetTabellenTyp translates it into one of these values.
    T_DATEN = 0,
    T_BILANZ = 1,
    T_BILANZ_NATUR = 2,
    T_FRACHT = 3,
    T_KONZ = 4,
    T_SEWSYS = 5,
    T_EREIGNISSE = 6,
    T_WB_M3 = 7,
    T_WB_MM = 8,
    T_WB_PROZ = 9
};

// The report's kinds of table: the water-balance and the event tables have switches of their own.
constexpr int BERICHT_WASSERBILANZ = 3;
constexpr int BERICHT_EREIGNISSE = 7;

// True for the planning hosts apart from the main program. Host 6 is tested separately, so callers
// that need to tell all three groups apart must check for 6 as well.
bool AndererPlanungsHost()
{
    const int h = iCallingProgramm_g;
    return h == 1 || h == 3 || h == 5;
}

// The table types of the host, in table order.
const std::vector<int>& Typen()
{
    // The position of an entry is the table index used throughout the class, so reordering a list
    // moves tables for every method here. Index 2 is the event table for a plain simulation host,
    // but T_BILANZ_NATUR when IsTovra() holds. The lists are static because a reference to them is
    // returned.
    static const std::vector<int> haupt = {T_DATEN, T_WB_M3, T_WB_MM, T_WB_PROZ};
    static const std::vector<int> planung = {T_DATEN};
    static const std::vector<int> simulation = {T_DATEN, T_BILANZ, T_EREIGNISSE};
    static const std::vector<int> tovra = {T_DATEN, T_BILANZ, T_BILANZ_NATUR, T_FRACHT, T_KONZ, T_SEWSYS, T_EREIGNISSE};
    if (iCallingProgramm_g == 6)
        return haupt;
    // The host is looked up again on each call, so the host number and IsTovra() must stay the
    // same after InitTabellen. Otherwise GetTabellenTyp would answer for a different set of tables
    // than the one that was built.
    if (AndererPlanungsHost())
        return planung;
    return CTarveloObjekt::IsTovra() ? tovra : simulation;
}

// Fills columns 0 to n-1 of table t. The table must already have been opened with
// InitTabellenFelder for at least n columns, and the array must hold n entries.
void Spalten(CListenInfo* info, int t, const CFeldInfo* spalten, int n)
{
    for (int c = 0; c < n; ++c) {
        CFeldInfo f = spalten[c];
        info->SetTabellenFelder(t, c, f);
    }
}

} // namespace

// Builds the table descriptions and the matching database field list together. The early return
// keeps both from being built and registered a second time.
void CMRFlaeche::InitTabellen()
{
    if (pListenInfo)
        return;
    const std::vector<int>& typen = Typen();
    pListenInfo = new CListenInfo(static_cast<int>(typen.size()), 2825, 1048, 8018, 33, 1);
    // The report kind of a table (the last but one argument) is not its table type: the main
    // program's balance tables, like the flow element's, are none of the switched kinds.
    for (int t = 0; t < static_cast<int>(typen.size()); ++t) {
        switch (typen[static_cast<size_t>(t)]) {
        case T_DATEN:
            // The column order of the three data table variants is repeated by hand in
            // GetTabellenText, and that of the main program in SetTabellenText too. A column added
            // or moved here has to be changed there as well.
            if (iCallingProgramm_g == 6) {
                pListenInfo->InitTabellenFelder(t, 4, 7000, 0, 1);
                const CFeldInfo daten[] = {{120, 0, 1780, 1094, 1}, {120, 0, 1660, 1094, 1}, {80, 1, 1648, 1755, 1},
                                           {120, 0, 1649, 1094, 1}};
                Spalten(pListenInfo, t, daten, 4);
            } else if (AndererPlanungsHost()) {
                pListenInfo->InitTabellenFelder(t, 6, 7000, 0, 1);
                const CFeldInfo daten[] = {{120, 0, 1780, 1094, 1}, {120, 0, 1660, 1094, 1}, {80, 1, 1648, 1755, 1},
                                           {80, 1, 1651, 1755, 1},  {120, 0, 1649, 1094, 1}, {60, 1, 1822, 1876, 1}};
                Spalten(pListenInfo, t, daten, 6);
            } else {
                pListenInfo->InitTabellenFelder(t, 7, 7000, 0, 1);
                // Column 4 names the catchment that rains on the area.
                const CFeldInfo daten[] = {{120, 0, 1780, 1094, 1}, {120, 0, 1660, 1094, 1}, {80, 1, 1648, 1755, 1},
                                           {80, 1, 1651, 1755, 1},  {120, 0, 1653, 1094, 1}, {120, 0, 1649, 1094, 1},
                                           {60, 1, 1822, 1876, 1}};
                Spalten(pListenInfo, t, daten, 7);
            }
            break;
        case T_BILANZ:
            // The run's balances are named; their columns come with the simulation hosts.
            pListenInfo->InitTabellenFelder(t, 16, 7006, BERICHT_WASSERBILANZ, 1);
            break;
        case T_BILANZ_NATUR:
            pListenInfo->InitTabellenFelder(t, 12, 7401, BERICHT_WASSERBILANZ, 1);
            break;
        case T_FRACHT:
            SetTabellenFelderFrachtBasis2(pListenInfo, t, 0);
            break;
        case T_KONZ:
            SetTabellenFelderFrachtBasis2(pListenInfo, t, 1);
            break;
        case T_SEWSYS: {
            pListenInfo->InitTabellenFelder(t, 4, 7042, 0, 1);
            const CFeldInfo sewsys[] = {{120, 0, 1780, 1094, 1}, {90, 1, 2083, 1716, 1}, {90, 1, 2084, 1716, 1},
                                        {90, 1, 7402, 7403, 1}};
            Spalten(pListenInfo, t, sewsys, 4);
            break;
        }
        case T_EREIGNISSE:
            // The table is opened with its ten columns first; CAbflussBilanz then describes them,
            // so the event columns are not defined in this class.
            pListenInfo->InitTabellenFelder(t, 10, 7024, BERICHT_EREIGNISSE, 1);
            CAbflussBilanz::SetTabellenFelder(t, pListenInfo);
            break;
        case T_WB_M3:
            pListenInfo->InitTabellenFelder(t, 7, 2541, 0, 1);
            SetTabellenFelderWBM3(pListenInfo, t);
            break;
        case T_WB_MM:
            pListenInfo->InitTabellenFelder(t, 7, 2542, 0, 1);
            SetTabellenFelderWBMM(pListenInfo, t);
            break;
        default:
            pListenInfo->InitTabellenFelder(t, 7, 2543, 0, 1);
            SetTabellenFelderWBPROZ(pListenInfo, t);
            break;
        }
    }
    // The original state is recorded only after the loop has described all tables, and the
    // registration follows on the finished description.
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CMRFlaeche");
    pDBFeldListe = new CDBFeldListe(2825, 33);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Lays out a substance table: modus 0 is for loads, any other value for concentrations. It
// reserves a column for each of the MAX_STOFFE possible substances, because no model is at hand
// here to give the real number. The captions set here are provisional until
// SetTabellenFeldNameFrachtBasis2 puts in the names.
void CMRFlaeche::SetTabellenFelderFrachtBasis2(CListenInfo* info, int t, int modus)
{
    if (!info)
        return;
    info->InitTabellenFelder(t, 1 + MAX_STOFFE, modus == 0 ? 7016 : 7020, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    CFeldInfo fracht(90, 1, 1661, 1716, 1);
    for (int c = 1; c <= MAX_STOFFE; ++c)
        info->SetTabellenFelder(t, c, fracht);
}

void CMRFlaeche::SetTabellenFeldNameFrachtBasis2(CListenInfo* info, int t, CTarveloObjekt* model, int modus)
{
    if (!info)
        return;
    // Without a model the count is 0 and all substance columns get an empty name. The loop below
    // still runs to MAX_STOFFE, so names left from a model with more substances are overwritten.
    const int n = model ? model->iAnzStoffe : 0;
    const UINT titel = modus == 0 ? 1662 : 1732;
    // Only the load unit depends on the balance period: 1717 if iWBZeitraum is 1, otherwise 1716.
    // Concentrations use 1771 for both.
    const UINT einheit = modus == 0 ? (model && model->iWBZeitraum == 1 ? 1717 : 1716) : 1771;
    for (int i = 0; i < MAX_STOFFE; ++i) {
        UxString name;
        if (i < n && model->pStoffG)
            name = model->pStoffG->getNameKonz(i);
        info->SetTabellenFeldNameFracht(t, 1 + i, titel, name, einheit);
    }
}

// Adapts captions and units of one table to the model on display, so it has to run again when the
// model, its substances or its balance period change. The main program's tables are left as
// InitTabellen made them.
void CMRFlaeche::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model || iCallingProgramm_g == 6)
        return;
    switch (GetTabellenTyp(tabelle)) {
    case T_DATEN:
        if (CTarveloObjekt::IsTarvBasis())
            pListenInfo->SetTabellenFeldName(tabelle, 4, 1653, 1094);
        break;
    case T_BILANZ:
    case T_BILANZ_NATUR: {
        // Column 2 is the first with a unit that follows the balance period. In the twelve-column
        // table the range runs to the last column, 11; in the sixteen-column table it stops at 10
        // and leaves columns 11 to 15 alone.
        const int bis = GetTabellenTyp(tabelle) == T_BILANZ ? 10 : 11;
        for (int c = 2; c <= bis; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    }
    case T_FRACHT:
        SetTabellenFeldNameFrachtBasis2(pListenInfo, tabelle, model, 0);
        break;
    case T_KONZ:
        SetTabellenFeldNameFrachtBasis2(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

// Gives -1 for an index outside the host's list. No table type has that value, so the switches in
// this class fall through to their default.
int CMRFlaeche::GetTabellenTyp(int tabelle)
{
    const std::vector<int>& typen = Typen();
    return tabelle >= 0 && tabelle < static_cast<int>(typen.size()) ? typen[static_cast<size_t>(tabelle)] : -1;
}

CEreignisListe* CMRFlaeche::GetAktiveEinzelListe(int tabelle)
{
    // The second argument is true for the event table alone, so the helper can tell it from tables
    // that have no event list.
    return EreignisTabelle(pAbflussBilanz, GetTabellenTyp(tabelle) == T_EREIGNISSE);
}

UxString CMRFlaeche::GetTabellenText(int tabelle, int spalte)
{
    // Areas are kept in hectares and shown in square metres, so 0.5 ha becomes 5000. The
    // water-balance formatters receive the total area already converted.
    const double flaeche = getWBFlaecheGesamt() * 10000.0;
    switch (GetTabellenTyp(tabelle)) {
    // Only the data table leaves this switch by a break and goes on to the column switch below;
    // all other types return from here.
    case T_DATEN: break;
    case T_WB_M3: return GetTabellenTextWMM3(spalte, flaeche);
    case T_WB_MM: return GetTabellenTextWMMM(spalte, flaeche);
    case T_WB_PROZ: return GetTabellenTextWMPROZ(spalte, flaeche);
    case T_FRACHT: return GetTabellenTextFrachtBasis2(spalte, 0);
    case T_KONZ: return GetTabellenTextFrachtBasis2(spalte, 1);
    case T_SEWSYS:
        switch (spalte) {
        case 0: return sName;
        case 1: return Zahl("%7.2lf", Reifenmaterial);
        case 2: return Zahl("%7.2lf", Strassenmaterial);
        case 3: return Zahl("%7.2lf", Verkehrsbelastung);
        default: return UxString();
        }
    case T_BILANZ:
    case T_BILANZ_NATUR:
    case T_EREIGNISSE: return spalte == 0 ? sName : UxString();
    default: return UxString();
    }
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return sNameZiel;
    case 2:
        return Zahl("%7.2lf", getFlaeche() * 10000.0);
    default:
        break;
    }
    // The main program's data table is the short one: the parameter set follows the area directly
    // in column 3.
    if (iCallingProgramm_g == 6)
        return spalte == 3 ? ABP : UxString();
    // The other hosts put the reduced area before the set and its runoff coefficient; the
    // simulation hosts the catchment before the set.
    const int k = AndererPlanungsHost() ? spalte : (spalte == 4 ? -1 : (spalte > 4 ? spalte - 1 : spalte));
    // k is the column as the planning hosts count it. For the simulation hosts column 4 becomes
    // -1, the catchment, and later columns move down by one: 5 becomes 4, the set, and 6 becomes
    // 5, the coefficient. Columns 0 to 3 are the same for both.
    switch (k) {
    case -1:
        return GEBIET;
    case 3:
        return Zahl("%7.2lf", getFlaecheRed() * 10000.0);
    case 4:
        return ABP;
    case 5:
        // The coefficient belongs to the linked parameter set, not to its name in ABP. An area
        // whose set is not linked yet shows 0.00.
        return Zahl("%7.2lf", pAbflBildParam ? pAbflBildParam->getPsiE() : 0.0);
    default:
        return UxString(1161u);
    }
}

// Returns 1 if the cell accepts the text and 0 if it is refused. The text columns take the input
// unchecked; only the area must be a number.
int CMRFlaeche::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // Only the main program's data table takes input.
    if (iCallingProgramm_g != 6 || GetTabellenTyp(tabelle) != T_DATEN)
        return 0;
    switch (spalte) {
    case 0:
        setName(text);
        return 1;
    case 1:
        sNameZiel = text;
        return 1;
    case 2: {
        // A cell without a number keeps the area it had.
        std::optional<double> v = platform::ParseDouble(UxString(text).Trim().str());
        if (!v)
            return 0;
        // This reverses the conversion in GetTabellenText: an entry of 1250 is stored as 0.125 ha
        // and shown again as 1250.00.
        FLAECHE = *v * 0.0001;
        return 1;
    }
    case 3:
        ABP = text;
        return 1;
    case 4:
        return 1;
    default:
        return 0;
    }
}

// Adds decimals as the value gets smaller: 0.5 gives 0.50, 0.05 gives 0.050 and 0.005 gives
// 0.0050. Zero and anything else not above 0.0001 is printed without decimals.
UxString CMRFlaeche::FormatFracht(double v)
{
    const char* f = "%7.0lf";
    if (v >= 0.1)
        f = "%7.2lf";
    else if (v > 0.01)
        f = "%7.3lf";
    else if (v > 0.001)
        f = "%7.4lf";
    else if (v > 0.0001)
        f = "%7.5lf";
    return Zahl(f, v);
}

UxString CMRFlaeche::GetTabellenTextFrachtBasis2(int spalte, int modus)
{
    if (spalte < 0)
        return UxString();
    if (spalte == 0)
        return sName;
    // Columns beyond the model's substances stay empty, although the table has MAX_STOFFE of them.
    // Column c belongs to substance c-1, as column 0 holds the name.
    int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : GetAnzahlStoffe();
    if (spalte > n)
        return UxString();
    double fracht = getSumFab(spalte - 1);
    double v;
    if (modus == 0) {
        double faktor = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        v = fracht * faktor;
    } else {
        // The concentration is the load divided by the runoff sum, times 1000: a load of 2 in a
        // runoff of 500 gives 4. Without runoff it is 0, which avoids the division by zero. The
        // period factor is left out here, since it applies to loads only.
        v = fSumAblauf > 0.0 ? fracht / fSumAblauf * 1000.0 : 0.0;
    }
    return FormatFracht(v);
}

int CMRFlaeche::CheckData(int code)
{
    // The flow element's checks come first and supply the return value. The checks below report by
    // throwing, so the first problem found ends the check and later ones show up only after it is
    // solved.
    int r = CAbfluss::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    if (!pAbflBildParam)
        throw CFehler(c, FEHLER_MODELL, 5024, sName);
    if (HASABKOP && !pABPAbkoppel)
        throw CFehler(c, FEHLER_MODELL, 5129, sName);
    if (CTarveloObjekt::IsTarvBasis()) {
        if (URBAN == 1 && !pBoden)
            throw CFehler(c, FEHLER_MODELL, 5028, sName);
        if (!pGebiet) {
            CObjekt* erstes =
                pTarveloObjekt && pTarveloObjekt->GebietListe ? pTarveloObjekt->GebietListe->GetHead() : nullptr;
            // An area without a catchment is normally an error. Host 2 with a file version up to
            // 3.716 is the exception: there the first catchment of the model stands in, provided
            // the list has one.
            if (iCallingProgramm_g != 2 || fVersionsNummerDatei_g > 3.716 || !erstes)
                throw CFehler(c, FEHLER_MODELL, 5027, sName);
            if (auto* g = dynamic_cast<CGebiet*>(erstes)) {
                pGebiet = g;
                // The name is set along with the pointer, because the list view and the file
                // output use GEBIET and not pGebiet.
                GEBIET = g->getName();
            }
        }
    }
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7) {
        if (!pStoffRW)
            throw CFehler(c, FEHLER_MODELL, 5144, sName);
        if (CTarveloObjekt::bGuete && pTarveloObjekt && pTarveloObjekt->pStoffG) {
            // A quality run needs both substances in the model's list; a negative index means that
            // one is missing. This error carries the name of the substance, unlike the others,
            // which name the area.
            for (const char* stoff : {"ALK", "CT"})
                if (pTarveloObjekt->pStoffG->getIndex(UxString(stoff)) < 0)
                    throw CFehler(c, FEHLER_MODELL, 5151, UxString(stoff));
        }
    }
    return r;
}

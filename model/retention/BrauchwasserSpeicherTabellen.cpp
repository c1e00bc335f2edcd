// The cistern in the list views: its table layouts per host, cell texts, the result lists of
// its balance and its database field list.
#include "model/retention/BrauchwasserSpeicher.h"

#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"
#include "model/retention/RetentionHilfen.h"

#include <vector>

// Lays out the cistern's list tables, fills their cells and takes typed input back into the
// cistern. InitTabellen builds one layout whose number and order of tables depend on the host, and
// GetTabellenTyp maps a table index back to a table type by the same host test. Layout and cell
// methods meet only through column numbers, so a column moved in a list has to move in
// GetTabellenText and SetTabellenText too. Numbers typed into a cell pass through
// BerechneVolumenEtc, which keeps derived sizes in step. The balance's event lists have no cell
// text from the cistern; they are fetched from pBilanz by type.
CDib* CBrauchwasserSpeicher::pBitmapEinzel = nullptr;
CDib* CBrauchwasserSpeicher::pBitmapGruppe = nullptr;

namespace {

// Table types of the main program's water balance in m³, mm and %.
constexpr int TYP_WB_M3 = 13;
// GetTabellenTyp adds the table index to TYP_WB_M3, so the three types must stay consecutive:
// tables 0, 1 and 2 give 13, 14 and 15.
constexpr int TYP_WB_PROZ = 15;
// The simulation hosts' tables whose rows are the balance's records, and the load tables.
constexpr int TYP_UEBERLAUF = 6;
// The range tests from TYP_UEBERLAUF to TYP_OPTIMIERUNG also cover 7 and 8, the emptying list and
// the yearly output, which have no constant of their own.
constexpr int TYP_OPTIMIERUNG = 9;
constexpr int TYP_WASSERBILANZ = 5;
constexpr int TYP_FRACHT = 11;
constexpr int TYP_KONZ = 12;
// The kinds the report can switch off: the water balance and the event lists.
constexpr int ART_WASSERBILANZ = 3;
constexpr int ART_EREIGNISSE = 7;

// Table set-up, type mapping and cell text test for host 6 first, so there this only separates the
// remaining hosts.
bool Simulation() { return CTarveloObjekt::IsTarvBasis() != 0; }

// Name, target, area, then inflow, evaporation, withdrawal and outflow in the table's unit.
void Wasserbilanz(CListenInfo* info, int t, UINT einheitZufluss, UINT einheitAnteile)
{
    if (!info)
        return;
    // Only the unit ids of columns 3 to 6 come from the caller. The percent table passes 1774 and
    // 1816: column 3 gets 1774, and columns 4, 5 and 6 get 1816.
    CFeldInfo spalten[7] = {{120, 0, 1780, 1094, 1},           {120, 0, 1660, 1094, 1},
                            {80, 1, 1528, 1755, 1},            {120, 1, 2535, einheitZufluss, 1},
                            {120, 1, 2536, einheitAnteile, 1}, {120, 1, 4018, einheitAnteile, 1},
                            {120, 1, 2538, einheitAnteile, 1}};
    // The seven columns match the count that InitTabellen reserves for each of these tables before
    // it calls here.
    for (int c = 0; c < 7; ++c)
        info->SetTabellenFelder(t, c, spalten[c]);
}

// The name, then three loads (or concentrations) per pollutant slot; the model names them
// when the table is shown.
void Frachten(CListenInfo* info, int t, UINT titel)
{
    // Column 0 is the name, so the load columns run from 1 to MAX_STOFFE * 3 inclusive; two slots
    // would give seven columns, 0 to 6. They all start with the same caption, and InitAnzeige has
    // them renamed.
    info->InitTabellenFelder(t, 1 + MAX_STOFFE * 3, titel, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    CFeldInfo fracht(90, 1, 1661, 1716, 1);
    for (int c = 1; c <= MAX_STOFFE * 3; ++c)
        info->SetTabellenFelder(t, c, fracht);
}

// Unit and caption ids of the cistern's own tables.
constexpr UINT E_M = 1754, E_M2 = 1755, E_M3 = 1756, E_M3A = 1757, E_MMA = 1775, E_LS = 1752, E_LD = 2067,
               E_LDM2 = 2075, E_EUR = 2072, E_EURA = 2073, E_EURM3 = 2074, E_A = 2068, E_PROZ = 1816,
               E_OHNE = 1876, E_TEXT = 1094;

// One column of a table as caption id and unit id. The unit also decides the kind of column:
// E_TEXT makes Tabelle lay it out as text, anything else as a number.
struct SSpalte {
    UINT titel, einheit;
};

// The columns behind the name of each table type outside the main program: dimensions,
// withdrawal, overflow, design, run, water balance (columns 3 to 7 take the balance's unit)
// and the cost comparison.
const std::vector<SSpalte>& Spalten(int typ)
{
    // Returned for types without a list of their own, so that callers can take the size without a
    // null test; GetTabellenText then rejects each column above 0.
    static const std::vector<SSpalte> leer;
    // Entry i describes column i + 1, because the name takes column 0. The nine entries are
    // columns 1 to 9 and must keep the order of the cases in GetTabellenText.
    static const std::vector<SSpalte> abmessungen = {{1122, E_TEXT}, {1739, E_M},   {1573, E_M},  {1918, E_M},
                                                     {1936, E_M},    {1648, E_M2},  {1947, E_M3}, {1948, E_M3},
                                                     {1729, E_TEXT}};
    // These positions are also the input columns of SetTabellenText: entry 7, for instance, is
    // column 8, the household withdrawal in both methods.
    static const std::vector<SSpalte> entnahme = {{1811, E_OHNE}, {1975, E_LD},   {1978, E_LD},  {2047, E_LD},
                                                  {1527, E_M2},   {1669, E_LDM2}, {2048, E_TEXT}, {1620, E_LD},
                                                  {2046, E_LD},   {1852, E_M3A},  {2049, E_TEXT}, {2050, E_TEXT}};
    static const std::vector<SSpalte> ueberlauf = {{1981, E_TEXT}, {1918, E_M}, {1936, E_M},
                                                   {1770, E_TEXT}, {1769, E_LS}, {1725, E_TEXT}};
    static const std::vector<SSpalte> vordim = {{1528, E_M2},  {1693, E_MMA}, {1820, E_OHNE}, {2051, E_M3A},
                                                {1852, E_M3A}, {19303, E_M3}, {1948, E_M3}};
    static const std::vector<SSpalte> lauf = {{1528, E_M2}, {1948, E_M3}, {1983, E_M3},  {1539, E_M3},
                                              {1619, E_M3}, {1615, E_M3}, {2065, E_M3A}, {2066, E_M3A}};
    static const std::vector<SSpalte> bilanz = {{1528, E_M2}, {1768, E_LS}, {1983, E_M3}, {1539, E_M3},
                                                {1619, E_M3}, {1615, E_M3}, {1514, E_M3}, {1637, E_M3},
                                                {1638, E_PROZ}};
    // Entries 0 to 9 are columns 1 to 10 and can be shown without a run; the last five, columns 11
    // to 15, need results.
    static const std::vector<SSpalte> kosten = {{2052, E_EUR},  {2053, E_EUR},  {2054, E_EURA}, {2055, E_EURA},
                                                {2056, E_A},    {2057, E_A},    {2058, E_EURM3}, {2059, E_PROZ},
                                                {2060, E_PROZ}, {2061, E_A},    {2065, E_M3A},  {2066, E_M3A},
                                                {2062, E_EUR},  {2063, E_EUR},  {2064, E_OHNE}};
    switch (typ) {
    case 0: return abmessungen;
    case 1: return entnahme;
    case 2: return ueberlauf;
    case 3: return vordim;
    case 4: return lauf;
    case 5: return bilanz;
    case 10: return kosten;
    default: return leer;
    }
}

// Table t of the given type: the name, then the type's columns.
void Tabelle(CListenInfo* info, int t, int typ, UINT titel, int art)
{
    const std::vector<SSpalte>& spalten = Spalten(typ);
    // One column more than the list holds, for the name: the nine dimensions give ten columns, 0
    // to 9.
    info->InitTabellenFelder(t, 1 + static_cast<int>(spalten.size()), titel, art, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    for (size_t c = 0; c < spalten.size(); ++c) {
        const bool text = spalten[c].einheit == E_TEXT;
        CFeldInfo f(text ? 100 : 80, text ? 0 : 1, spalten[c].titel, spalten[c].einheit, 1);
        info->SetTabellenFelder(t, static_cast<int>(c) + 1, f);
    }
}

} // namespace

void CBrauchwasserSpeicher::SetTabellenFelderWBM3(CListenInfo* info, int t) { Wasserbilanz(info, t, 1756, 1756); }

void CBrauchwasserSpeicher::SetTabellenFelderWBMM(CListenInfo* info, int t) { Wasserbilanz(info, t, 1774, 1774); }

// The inflow stays in mm; the shares are percent of it.
void CBrauchwasserSpeicher::SetTabellenFelderWBPROZ(CListenInfo* info, int t) { Wasserbilanz(info, t, 1774, 1816); }

void CBrauchwasserSpeicher::InitTabellen()
{
    // The layout is built once and not rebuilt while it exists. GetTabellenTyp asks for the host
    // on each call, so the host must be settled before the first call and stay the same, or
    // indices and types drift apart.
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9163);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9164);
    }
    if (iCallingProgramm_g == 6) {
        pListenInfo = new CListenInfo(3, 2815, 1176, 8026, 47, 1);
        // The captions are consecutive ids: tables 0, 1 and 2 get 2541, 2542 and 2543.
        for (int t = 0; t < 3; ++t)
            pListenInfo->InitTabellenFelder(t, 7, 2541 + static_cast<UINT>(t), 0, 1);
        SetTabellenFelderWBM3(pListenInfo, 0);
        SetTabellenFelderWBMM(pListenInfo, 1);
        SetTabellenFelderWBPROZ(pListenInfo, 2);
    } else if (!Simulation()) {
        // Tables 0, 1 and 2 carry the types 0, 1 and 3; the same three stand in GetTabellenTyp and
        // must change together with these lines.
        pListenInfo = new CListenInfo(3, 2815, 1176, 8026, 47, 1);
        Tabelle(pListenInfo, 0, 0, 7001, 0);
        Tabelle(pListenInfo, 1, 1, 7009, 0);
        Tabelle(pListenInfo, 2, 3, 7002, 0);
    } else {
        // In the simulation hosts the table index is the type itself, so the 13 tables have to
        // fill the places 0 to 12 without a shift.
        pListenInfo = new CListenInfo(13, 2815, 1176, 8026, 47, 1);
        static const UINT titel[6] = {7001, 7009, 7005, 7002, 7003, 7006};
        for (int t = 0; t < 6; ++t)
            Tabelle(pListenInfo, t, t, titel[t], t == TYP_WASSERBILANZ ? ART_WASSERBILANZ : 0);
        Tabelle(pListenInfo, 10, 10, 2245, 0);
        // The result lists take the balance's own columns.
        static const int spalten[4] = {13, 10, 9, 7};
        static const UINT listen[4] = {1616, 1598, 2228, 2230};
        // Each list gets its place and column count first, as in Tabelle, and its columns
        // afterwards. The counts 13, 10, 9 and 7 belong to types 6 to 9 in that order.
        for (int i = 0; i < 4; ++i)
            pListenInfo->InitTabellenFelder(TYP_UEBERLAUF + i, spalten[i], listen[i], ART_EREIGNISSE, 1);
        CBrauchwasserBilanz::SetTabellenFelderUeberlauf(6, pListenInfo);
        CBrauchwasserBilanz::SetTabellenFelderEntleerung(7, pListenInfo);
        CBrauchwasserBilanz::SetTabellenFelderJahresAusgabe(8, pListenInfo);
        CBrauchwasserBilanz::SetTabellenFelderOptimierung(9, pListenInfo);
        Frachten(pListenInfo, TYP_FRACHT, 7016);
        Frachten(pListenInfo, TYP_KONZ, 7020);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBrauchwasserSpeicher");
    // Tested separately from the layout, so an existing field list is neither replaced nor entered
    // in ListDBListe a second time.
    if (!pDBFeldListe) {
        pDBFeldListe = new CDBFeldListe(2815, 47);
        CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
        ErzeugeDBFelder(pDBFeldListe);
    }
}

// Table 2 is type 15 in host 6, type 3 outside the simulation and type 2 inside it. An index
// beyond the host's tables gives -1, which the callers must test before they use the type.
int CBrauchwasserSpeicher::GetTabellenTyp(int tabelle)
{
    if (iCallingProgramm_g == 6)
        return tabelle >= 0 && tabelle <= 2 ? TYP_WB_M3 + tabelle : -1;
    if (!Simulation()) {
        static const int typen[3] = {0, 1, 3};
        return tabelle >= 0 && tabelle <= 2 ? typen[tabelle] : -1;
    }
    return tabelle >= 0 && tabelle <= 12 ? tabelle : -1;
}

// Returns an empty text for an unknown table or column. The order of the tests matters: host 6 and
// the result lists leave early, the name is common to all other tables, and only then is the
// column checked against the type's list.
UxString CBrauchwasserSpeicher::GetTabellenText(int tabelle, int spalte)
{
    const int typ = GetTabellenTyp(tabelle);
    if (typ < 0)
        return UxString();
    if (iCallingProgramm_g == 6) {
        // The cistern's water balance is the flow element's, with the area whose water
        // reaches it.
        const int wb = TABELLE_WB_M3 + (typ - TYP_WB_M3);
        // Areas are held in hectares and shown in m²: 0.05 becomes 500.
        const double A = getWBFlaecheGesamt() * 10000.0;
        UxString text = WasserbilanzText(this, wb, spalte, A);
        // A withdrawal above the demand says so beside it, with the demand in the same unit.
        const UxString kurz = spalte == 5 ? EntnahmeKurz(getQzuWB(), wb, A) : UxString();
        if (!kurz.IsEmpty())
            text += UxString(" ") + kurz;
        return text;
    }
    // The result lists show the balance's records, not the cistern.
    if (Simulation() && typ >= TYP_UEBERLAUF && typ <= TYP_OPTIMIERUNG)
        return UxString();
    if (spalte == 0)
        return sName;
    if (Simulation() && (typ == TYP_FRACHT || typ == TYP_KONZ))
        return GetTabellenTextFracht(spalte, typ == TYP_KONZ ? 1 : 0);
    // This bound is what lets the default branches below stand for the last column. Type 0 has
    // nine entries, so column 9 reaches the default and column 10 ends here.
    if (spalte < 0 || spalte > static_cast<int>(Spalten(typ).size()))
        return UxString();
    auto Z = [](double w, const char* f = "%7.2lf") { return knoten::Zahl(f, w); };
    const UxString nichtBerechnet = pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString(1802u);
    const CEntnahme* e = pEntnahme;
    const double ages = getFlaecheRekursiv() * 10000.0;
    switch (typ) {
    case 0:
        switch (spalte) {
        case 1: return UxString(iForm == ZISTERNE_KUBISCH ? 2267u : 2268u);
        // Length and diameter share one column, chosen by the shape; SetTabellenText makes the
        // same choice when the cell is edited.
        case 2: return Z(iForm == ZISTERNE_KUBISCH ? fLaenge : fDurchmesser);
        case 3: return Z(fBreite);
        case 4: return Z(fTiefe);
        case 5: return Z(fUeberlaufhoehe);
        case 6: return Z(fBeckenFlaeche);
        case 7: return Z(fAusbauVolumen);
        case 8: return Z(fSpeicherVolumen);
        default: return knoten::JaNein(bKLVolAuto);
        }
    case 1:
        // Without a withdrawal object the row keeps its name and the other cells stay empty.
        if (!e)
            return UxString();
        switch (spalte) {
        case 1: return Z(e->fPersonen, "%7.0lf");
        case 2: return Z(e->fWbWC);
        case 3: return Z(e->fWbWaschm);
        case 4: return Z(e->fEntnahmeZusatz);
        case 5: return Z(e->fAGarten);
        case 6: return Z(e->fWbGarten);
        case 7: return knoten::JaNein(e->bAuto);
        case 8: return Z(e->fEntnahmeHaushalt);
        case 9: return Z(e->fEntnahmeGarten);
        case 10: return Z(e->fBedarfRW);
        case 11: return strNameGang;
        default: return e->sNameGangGarten;
        }
    case 2:
        switch (spalte) {
        case 1: return sNameZielQueb;
        case 2: return Z(fTiefe);
        case 3: return Z(fUeberlaufhoehe);
        case 4: return knoten::JaNein(bMaxQuebAuto);
        // Held in m³/s and shown in l/s: 0.05 appears as 50.
        case 5: return Z(fMaxQuebBem * 1000.0);
        default: return knoten::JaNein(bKLQuebAuto);
        }
    case 3:
        // The design's results only after a pre-dimensioning.
        if (!bVordimGueltig && (spalte == 4 || spalte == 6))
            return nichtBerechnet;
        switch (spalte) {
        case 1: return Z(ages, "%7.0lf");
        case 2: return Z(fNJahr, "%7.1lf");
        case 3: return Z(fPsiM);
        case 4: return Z(fErtrag);
        case 5: return Z(e ? e->fBedarfRW : 0.0);
        case 6: return Z(fVolumenErf);
        default: return Z(fSpeicherVolumen);
        }
    case 4:
        // Area and storage volume do not depend on a run, so columns 1 and 2 are shown even
        // without results.
        if (spalte >= 3 && !bErgebnis)
            return nichtBerechnet;
        switch (spalte) {
        case 1: return Z(ages, "%7.0lf");
        case 2: return Z(fSpeicherVolumen);
        case 3: return Z(fSumZulauf);
        case 4: return Z(fSumUeberlauf);
        case 5: return Z(fSumEntnahme);
        case 6: return Z(fSumTWZugabe);
        case 7: return Z(fTWEinsp);
        default: return Z(fWbrauch);
        }
    case 5: {
        if (spalte >= 2 && !bErgebnis)
            return nichtBerechnet;
        // The factor applies to the sums in columns 3 to 7, the same columns whose unit
        // InitAnzeige sets: with 0.5, a sum of 120 shows as 60. Without a model the sums stay as
        // they are.
        const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        switch (spalte) {
        case 1: return Z(ages, "%7.0lf");
        case 2: return Z(getMaxZulauf());
        case 3: return Z(fSumZulauf * wb);
        case 4: return Z(fSumUeberlauf * wb);
        case 5: return Z(fSumEntnahme * wb);
        case 6: return Z(fSumTWZugabe * wb);
        case 7: return Z(fSumAblauf * wb);
        case 8: return Z(getFehlerAbs());
        // The relative error is a fraction, so 0.004 shows as 0.4 percent.
        default: return Z(getFehlerProz() * 100.0);
        }
    }
    case 10: {
        // Indexed directly by column, with an unused entry 0 in the name's place. Index 14 is the
        // last; column 15 must not reach the array and is handled separately below.
        const double w[] = {0.0,     fInvZist, fInvTech, fBKostenZ, fBKostenT, fNDZist, fNDTech, fTWPreis,
                            fTWPst,  fZins,    fInvZeit, fTWEinsp,  fWbrauch,  fPKBZist, fPKBTW};
        // Columns 5, 6 and 10 are counted in years and shown without decimals.
        if (spalte <= 10)
            return Z(w[spalte], spalte == 5 || spalte == 6 || spalte == 10 ? "%7.0lf" : "%7.2lf");
        if (!bErgebnis)
            return nichtBerechnet;
        if (spalte <= 14)
            return Z(w[spalte]);
        // A cistern that never pays off has no year.
        return fAmZeit < 0.0 ? UxString("-") : Z(fAmZeit, "%7.0lf");
    }
    default:
        return UxString();
    }
}

// Returns 1 when the input was taken and 0 when it was refused.
int CBrauchwasserSpeicher::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // The main program's water balance is computed; elsewhere the dimensions and the
    // withdrawal take input.
    if (iCallingProgramm_g == 6)
        return 0;
    const int typ = GetTabellenTyp(tabelle);
    if (typ != 0 && typ != 1)
        return 0;
    double wert = 0.0;
    auto zahl = [&](double& ziel) {
        // The text is parsed into wert first, so input that is not a number leaves the field
        // untouched and triggers no recalculation.
        if (!knoten::AlsZahl(text, wert))
            return 0;
        ziel = wert;
        BerechneVolumenEtc();
        return 1;
    };
    if (spalte == 0) {
        UxString name = text;
        name.Trim();
        if (name.IsEmpty())
            return 0;
        if (name != sName) {
            // Called while sName still holds the old name; setName replaces it afterwards. An
            // unchanged name skips both and still counts as accepted.
            BezuegeAktualisieren(name);
            setName(name);
        }
        return 1;
    }
    if (typ == 0) {
        switch (spalte) {
        case 1: {
            UxString form = text;
            form.Trim();
            // Compared with the same two texts that GetTabellenText shows, so a displayed shape
            // can be entered again; other words are refused and the shape stays.
            if (form == UxString(2267u))
                iForm = ZISTERNE_KUBISCH;
            else if (form == UxString(2268u))
                iForm = 0;
            else
                return 0;
            BerechneVolumenEtc();
            return 1;
        }
        case 2: return zahl(iForm == ZISTERNE_KUBISCH ? fLaenge : fDurchmesser);
        case 3: return zahl(fBreite);
        case 4: return zahl(fTiefe);
        case 5: return zahl(fUeberlaufhoehe);
        // Columns 6 to 9, the base area, the two volumes and the automatic flag, take no input
        // here.
        default: return 0;
        }
    }
    if (!pEntnahme)
        return 0;
    CEntnahme& e = *pEntnahme;
    switch (spalte) {
    case 1: return zahl(e.fPersonen);
    case 2: return zahl(e.fWbWC);
    case 3: return zahl(e.fWbWaschm);
    case 4: return zahl(e.fEntnahmeZusatz);
    case 5: return zahl(e.fAGarten);
    case 6: return zahl(e.fWbGarten);
    // Daily demands computed from persons and garden are not typed over.
    case 8: return e.bAuto ? 0 : zahl(e.fEntnahmeHaushalt);
    case 9: return e.bAuto ? 0 : zahl(e.fEntnahmeGarten);
    case 11: {
        // The pattern is found by name at the next resolution.
        UxString name = text;
        name.Trim();
        strNameGang = name;
        bGang = name.IsEmpty() ? 0 : 1;
        // The old pattern is dropped together with its name, otherwise the pointer would still
        // lead to the previous pattern. An empty name also clears bGang.
        pGang = nullptr;
        return 1;
    }
    case 12: {
        UxString name = text;
        name.Trim();
        e.sNameGangGarten = name;
        return 1;
    }
    // Column 7, the automatic flag, and column 10, the rainwater demand, are display only.
    default: return 0;
    }
}

void CBrauchwasserSpeicher::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!Simulation() || !pListenInfo)
        return;
    const int typ = GetTabellenTyp(tabelle);
    if (typ == TYP_WASSERBILANZ) {
        // Yearly values need a model whose iWBZeitraum is 1; without a model the flag is 0.
        const int proJahr = model && model->iWBZeitraum == 1 ? 1 : 0;
        for (int c = 3; c <= 7; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, proJahr, 0);
    } else if (typ == TYP_FRACHT || typ == TYP_KONZ) {
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, typ == TYP_KONZ ? 1 : 0);
    } else {
        CBecken::InitAnzeige(tabelle, model);
    }
}

// Takes a table type, not a table index; the two agree only in the simulation hosts.
int CBrauchwasserSpeicher::GetEinzelAnzeige(int typ) { return typ >= TYP_UEBERLAUF && typ <= TYP_OPTIMIERUNG ? 1 : 0; }

CEreignisListe* CBrauchwasserSpeicher::GetAktiveEinzelListe(int typ)
{
    if (!pBilanz)
        return nullptr;
    CEreignisListe* liste = nullptr;
    switch (typ) {
    case 6: liste = pBilanz->GetUeberlaufListe(); break;
    case 7: liste = pBilanz->GetEntleerungListe(); break;
    case 8: liste = pBilanz->GetJahresAusgabeListe(); break;
    case 9: liste = pBilanz->GetOptimierungListe(); break;
    default: break;
    }
    // A type outside 6 to 9 arrives here with a null list, which is passed on to ZeigeListe as it
    // is.
    return pBilanz->ZeigeListe(liste);
}

int CBrauchwasserSpeicher::SchreibeBilanzBericht(CRtfFile* datei, int typ)
{
    if (!pBilanz)
        return 1;
    // Called for the ZeigeListe call inside it, so that the list of this type is selected before
    // the report is written; the returned pointer is not needed.
    GetAktiveEinzelListe(typ);
    return pBilanz->SchreibeBericht(datei, typ);
}

// The swale-trench base in the list views: swale and trench dimensions, infiltration, the
// pipe and throttle, and the designs of swale and trench, each swale value the owned swale's.
#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"

#include <string>

using knoten::Ganz;
using knoten::JaNein;
using knoten::Zahl;

// Shared by all elements of the class and null until InitTabellen has loaded them.
CDib* CMRBasisElement::pBitmapEinzel = nullptr;
CDib* CMRBasisElement::pBitmapGruppe = nullptr;

namespace {

// Table types, not table positions. The numbers agree with the type column of SimTabellenMR, where
// 4 belongs to a table the six-table layout doesn't have; hence the gap between T_ROHR and
// T_DIM_MULDE.
enum ETyp { T_MULDE = 0, T_RIGOLE = 1, T_SICKER = 2, T_ROHR = 3, T_DIM_MULDE = 5, T_DIM_RIGOLE = 6 };

// One column of a layout. `titel` and `einheit` are string ids; `format` is 0 for the text columns
// below, 1 for numbers and 2 for the yes/no column.
struct Spalte {
    int breite, format;
    UINT titel, einheit;
    int sichtbar;
};

constexpr Spalte kName{100, 0, 1780, 1094, 1};

// The row's place in the array is the column number that GetTabellenTextMR switches on. Inserting
// a row in the middle means renumbering the cases there, or values appear under the wrong titles.
const Spalte kMulde[] = {kName,
                         {60, 1, 1739, 1754, 1},
                         {60, 1, 1573, 1754, 1},
                         {60, 1, 1872, 1754, 0},
                         {60, 1, 1855, 1754, 0},
                         {60, 1, 1797, 7400, 1},
                         {60, 1, 1918, 1754, 1},
                         {80, 1, 1648, 1755, 1},
                         {80, 1, 7385, 1755, 0},
                         {80, 1, 1948, 1756, 0}};
const Spalte kRigole[] = {kName,
                          {60, 1, 1739, 1754, 1},
                          {60, 1, 1573, 1754, 1},
                          {60, 1, 1918, 1754, 1},
                          {60, 1, 1648, 1755, 1},
                          {80, 1, 1947, 1756, 1},
                          {80, 1, 7386, 1756, 1},
                          {80, 1, 1870, 1816, 0},
                          {80, 1, 7387, 1876, 1}};
// Columns 1 to 5 belong to the swale and its soil, 6 to 9 to the trench; the two groups use
// different title ids for the same kinds of quantity.
const Spalte kSicker[] = {kName,
                          {100, 0, 1570, 1094, 0},
                          {80, 1, 7388, 1777, 1},
                          {80, 1, 7389, 1755, 0},
                          {80, 1, 7390, 1755, 1},
                          {80, 1, 7391, 1752, 1},
                          {80, 1, 7392, 1777, 1},
                          {80, 1, 7393, 1755, 0},
                          {60, 1, 7394, 1755, 1},
                          {80, 1, 7395, 1752, 1}};
const Spalte kRohr[] = {kName,
                        {60, 1, 1586, 1774, 1},
                        {60, 1, 8460, 1774, 0},
                        {60, 1, 8461, 1774, 0},
                        {60, 1, 1589, 1774, 0},
                        {80, 1, 7396, 1816, 1},
                        {100, 0, 1980, 1094, 1},
                        {80, 2, 1671, 1709, 0},
                        {80, 1, 1670, 1753, 1},
                        {80, 1, 1825, 1752, 1}};
// Has to keep the column order of kDimRigole, because one branch of GetTabellenTextMR fills both
// tables. They differ only in the title of column 3.
const Spalte kDimMulde[] = {kName,
                            {80, 1, 1528, 1755, 0},
                            {80, 1, 1548, 1755, 1},
                            {80, 1, 1948, 1756, 1},
                            {60, 1, 1793, 1779, 1},
                            {80, 1, 19303, 1756, 1},
                            {80, 1, 7397, 1773, 1},
                            {80, 1, 7398, 1753, 1},
                            {60, 1, 7399, 1692, 1}};
const Spalte kDimRigole[] = {kName,
                             {80, 1, 1528, 1755, 0},
                             {80, 1, 1548, 1755, 1},
                             {80, 1, 7386, 1756, 1},
                             {60, 1, 1793, 1779, 1},
                             {80, 1, 19303, 1756, 1},
                             {80, 1, 7397, 1773, 1},
                             {80, 1, 7398, 1753, 1},
                             {60, 1, 7399, 1692, 1}};

// The column count N is deduced from the array, so a layout that gains a row registers the right
// number of columns by itself.
template <size_t N>
void Tabelle(CListenInfo* info, int t, UINT titel, const Spalte (&spalten)[N])
{
    // None of the six is a water-balance or event table of the report.
    info->InitTabellenFelder(t, static_cast<int>(N), titel, 0, 1);
    for (size_t c = 0; c < N; ++c) {
        CFeldInfo f(spalten[c].breite, spalten[c].format, spalten[c].titel, spalten[c].einheit, spalten[c].sichtbar);
        info->SetTabellenFelder(t, static_cast<int>(c), f);
    }
}

UxString F2(double v) { return Zahl("%7.2lf", v); }

// Tests by exclusion, so a host number not listed here also gets the simulation tables.
// SetzeTabellenMR's six tables belong to hosts 1, 3, 5 and 6.
bool IstSimulationsHost(int host)
{
    return host != 1 && host != 3 && host != 5 && host != 6;
}

// All three hosts also pass IstSimulationsHost; the load tables are therefore appended to the ten
// simulation tables and never to the six.
bool MitFrachtTabellen(int host)
{
    return host == 4 || host == 7 || host == 8;
}

UxString Exponent(double v) { return ExponentText(v); }

} // namespace

void CMRBasisElement::SetzeTabellenMR(CListenInfo* info, UINT titelOben, UINT titelDimOben)
{
    if (!info)
        return;
    // The positions 0 to 5 given here are what GetTabellenTypMR translates into types. Exchanging
    // two tables requires the same exchange there.
    Tabelle(info, 0, titelOben, kMulde);
    Tabelle(info, 1, 7381, kRigole);
    Tabelle(info, 2, 7008, kSicker);
    Tabelle(info, 3, 7382, kRohr);
    Tabelle(info, 4, titelDimOben, kDimMulde);
    Tabelle(info, 5, 7384, kDimRigole);
}

void CMRBasisElement::InitTabellen()
{
    // The layout is built once; later calls leave the registered one untouched, even if the host
    // number has changed since.
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9098);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9099);
    }
    // The derived element registers the layout under its own class; the base's stays its own.
    if (IstSimulationsHost(iCallingProgramm_g)) {
        pListenInfo = BaueTabellenSim(SimTabellenMR(iCallingProgramm_g), 2852, 1112, 8080, 45);
    } else {
        // Host 3 differs from the other six-table hosts only in the string for the plural.
        pListenInfo = new CListenInfo(6, 2852, 1112, iCallingProgramm_g == 3 ? 8046 : 8080, 45, 1);
        SetzeTabellenMR(pListenInfo);
    }
    pListenInfo->SetOrgTabellen();
}

// Translates a position into a type: 0 to 3 stay as they are, 4 becomes 5 and 5 becomes 6. Any
// other position gives -1, for which GetTabellenTextMR returns an empty cell.
int CMRBasisElement::GetTabellenTypMR(int tabelle)
{
    static const int typen[] = {T_MULDE, T_RIGOLE, T_SICKER, T_ROHR, T_DIM_MULDE, T_DIM_RIGOLE};
    return tabelle >= 0 && tabelle <= 5 ? typen[tabelle] : -1;
}

int CMRBasisElement::GetTabellenTyp(int tabelle)
{
    if (IstSimulationsHost(iCallingProgramm_g))
        return GetTabellenTypSim(tabelle);
    return GetTabellenTypMR(tabelle);
}

UxString CMRBasisElement::GetTabellenText(int tabelle, int spalte)
{
    if (IstSimulationsHost(iCallingProgramm_g))
        return GetTabellenTextSim(tabelle, spalte);
    // The type comes from the virtual GetTabellenTyp, so a derived class can arrange its tables
    // differently and still have its cells filled by GetTabellenTextMR.
    return GetTabellenTextMR(GetTabellenTyp(tabelle), spalte);
}

// ---- The simulation hosts' tables ----

std::vector<CMRBasisElement::SimTabelle> CMRBasisElement::SimTabellenMR(int host, UINT oben, UINT dimOben)
{
    // Each row holds title, column count, type and content, and the type equals the row's index.
    // GetTabellenTypSim looks the type up by position, so a new row belongs at the end or needs
    // the types behind it renumbered.
    std::vector<SimTabelle> v = {{oben, 13, 0, SIM_MULDE},     {7381, 10, 1, SIM_SONST},    {7008, 8, 2, SIM_SONST},
                                 {7018, 10, 3, SIM_SONST},     {7005, 9, 4, SIM_SONST},     {dimOben, 9, 5, SIM_SONST},
                                 {7384, 9, 6, SIM_SONST},      {7003, 10, 7, SIM_SONST},    {7006, 21, 8, SIM_BILANZ},
                                 {7007, 15, 9, SIM_EREIGNIS}};
    if (MitFrachtTabellen(host)) {
        // The 0 is no real column count: SetTabellenFelderFracht works out its own, 1 + 24 * 6 =
        // 145 for loads and 1 + 24 * 5 = 121 for concentrations.
        v.push_back({7016, 0, 10, SIM_FRACHT});
        v.push_back({7020, 0, 11, SIM_KONZ});
    }
    return v;
}

// Returns a new list description that the caller has to keep. The size of `tabellen` fixes the
// number of tables, and the index in it becomes the table's position.
CListenInfo* CMRBasisElement::BaueTabellenSim(const std::vector<SimTabelle>& tabellen, UINT schluessel, UINT gruppe,
                                               UINT plural, int typ)
{
    auto* info = new CListenInfo(static_cast<int>(tabellen.size()), schluessel, gruppe, plural, typ, 1);
    for (int t = 0; t < static_cast<int>(tabellen.size()); ++t) {
        const SimTabelle& s = tabellen[static_cast<size_t>(t)];
        // The load tables register their own title and columns, so `titel` and `spalten` of their
        // rows are not used and the general registration is skipped.
        if (s.inhalt == SIM_FRACHT || s.inhalt == SIM_KONZ) {
            SetTabellenFelderFracht(info, t, s.inhalt == SIM_KONZ ? 1 : 0);
            continue;
        }
        // The report switches the water balance (3) and the events (7) on their own.
        const int bericht = s.inhalt == SIM_BILANZ ? 3 : (s.inhalt == SIM_EREIGNIS ? 7 : 0);
        info->InitTabellenFelder(t, s.spalten, s.titel, bericht, 1);
    }
    return info;
}

// The one place a derived class overrides to show other tables. GetTabellenTypSim and SimInhalt
// both look into this list, so type and content of a position can't drift apart. It is built anew
// on each call and follows the current host number.
std::vector<CMRBasisElement::SimTabelle> CMRBasisElement::SimTabellen() const
{
    return SimTabellenMR(iCallingProgramm_g);
}

int CMRBasisElement::GetTabellenTypSim(int tabelle) const
{
    const auto tabellen = SimTabellen();
    return tabelle >= 0 && tabelle < static_cast<int>(tabellen.size()) ? tabellen[static_cast<size_t>(tabelle)].typ
                                                                        : -1;
}

// A position outside the list counts as SIM_SONST, the same as an ordinary table; callers that
// must tell the two apart ask GetTabellenTypSim for -1 first, as GetTabellenTextSim does.
CMRBasisElement::ESimInhalt CMRBasisElement::SimInhalt(int tabelle) const
{
    const auto tabellen = SimTabellen();
    return tabelle >= 0 && tabelle < static_cast<int>(tabellen.size())
               ? tabellen[static_cast<size_t>(tabelle)].inhalt
               : SIM_SONST;
}

// Hands out the address of the swale's own field, so writing through it changes the swale, and it
// is valid only until the swale is replaced or destroyed. The numbering is that of the simulation
// table: the overflow height at 7 pushes the basin area to 8, while the six-table layout has that
// area at 7.
double* CMRBasisElement::MuldenWert(int spalte)
{
    CMulde* m = pMulde;
    if (!m)
        return nullptr;
    switch (spalte) {
    case 1: return &m->fLaenge;
    case 2: return &m->fBreite;
    case 3: return &m->fSohlLaenge;
    case 4: return &m->fSohlBreite;
    case 5: return &m->fNeigung;
    case 6: return &m->fTiefe;
    case 7: return &m->fUeberlaufhoehe;
    case 8: return &m->fBeckenFlaeche;
    case 9: return &m->fSohlFlaeche;
    case 10: return &m->fAusbauVolumen;
    case 11: return &m->fSpeicherVolumen;
    default: return nullptr;
    }
}

UxString CMRBasisElement::GetTabellenTextSim(int tabelle, int spalte)
{
    // Rejects unknown positions before SimInhalt, which would report them as SIM_SONST and so lead
    // to the element's name in column 0.
    if (GetTabellenTypSim(tabelle) < 0 || spalte < 0)
        return UxString();
    switch (SimInhalt(tabelle)) {
    case SIM_MULDE:
        if (spalte == 0)
            return sName;
        // Column 12 is a flag of the element itself, not a number of the swale, so MuldenWert has
        // no entry for it. With the name at 0 and the values at 1 to 11 this makes the 13 columns
        // registered.
        if (spalte == 12)
            return UxString(bKLVolAuto ? "Ja" : "Nein");
        if (const double* wert = MuldenWert(spalte))
            return Zahl(spalte == 5 ? "%7.1lf" : "%7.2lf", *wert);
        return UxString();
    case SIM_FRACHT:
        return GetTabellenTextFracht(spalte, 0);
    case SIM_KONZ:
        return GetTabellenTextFracht(spalte, 1);
    default:
        return spalte == 0 ? sName : UxString();
    }
}

// Sets the headings that depend on the model: pollutant names and units of the load tables, and
// the units of balance columns 3 to 14, which follow the model's iWBZeitraum. The other tables
// need nothing here.
void CMRBasisElement::InitAnzeigeSim(CListenInfo* info, int tabelle, CTarveloObjekt* model)
{
    switch (SimInhalt(tabelle)) {
    case SIM_FRACHT:
        SetTabellenFeldNameFracht(info, tabelle, model, 0);
        break;
    case SIM_KONZ:
        SetTabellenFeldNameFracht(info, tabelle, model, 1);
        break;
    case SIM_BILANZ:
        if (info && model)
            for (int c = 3; c <= 14; ++c)
                info->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    default:
        break;
    }
}

UxString CMRBasisElement::GetTabellenTextMR(int typ, int spalte)
{
    // The -1 that GetTabellenTypMR gives for an unknown table ends here as an empty cell.
    if (typ < 0 || spalte < 0)
        return UxString();
    if (spalte == 0)
        return sName;
    const CMulde* m = pMulde;
    const CBodenSpeicher* bs = m ? m->GetBodenSpeicher() : nullptr;
    // Formats one swale field chosen by member pointer. Without a swale the cell stays empty, so a
    // missing part doesn't look like a measured 0.00.
    const auto mulde = [m](double CMulde::*feld) { return m ? F2(m->*feld) : UxString(); };
    switch (typ) {
    case T_MULDE:
        switch (spalte) {
        case 1: return mulde(&CMulde::fLaenge);
        case 2: return mulde(&CMulde::fBreite);
        case 3: return mulde(&CMulde::fSohlLaenge);
        case 4: return mulde(&CMulde::fSohlBreite);
        case 5: return m ? Zahl("%7.1lf", m->fNeigung) : UxString();
        case 6: return mulde(&CMulde::fTiefe);
        case 7: return mulde(&CMulde::fBeckenFlaeche);
        case 8: return mulde(&CMulde::fSohlFlaeche);
        case 9: return mulde(&CMulde::fAusbauVolumen);
        default: return UxString();
        }
    case T_RIGOLE:
        switch (spalte) {
        case 1: return F2(fLaenge);
        case 2: return F2(fBreite);
        case 3: return F2(fTiefe);
        case 4: return F2(fBeckenFlaeche);
        case 5: return F2(fAusbauVolumen);
        case 6: return F2(fSpeicherVolumen);
        // Stored as a fraction, shown in percent: 0.35 appears as 35.00.
        case 7: return F2(fSpeicherKoeff * 100.0);
        case 8: return Ganz("%5d", iAnzahlModule);
        default: return UxString();
        }
    case T_SICKER:
        switch (spalte) {
        case 1: return m ? m->sNameBodenKlasse : UxString();
        // Written with an exponent because such values vanish at two decimals: 0.00001 would
        // appear as 0.00.
        case 2: return bs ? Exponent(bs->fKfWert) : UxString();
        case 3: return mulde(&CMulde::fSickerFlaeche);
        case 4: return mulde(&CMulde::fSickerFlaeche05);
        // The stored rate is multiplied by 1000, so 0.0025 appears as 2.50; the trench's rate in
        // column 9 is treated alike.
        case 5: return m ? F2(m->fSickerRate * 1000.0) : UxString();
        case 6: return Exponent(fKfWert);
        case 7: return F2(fSickerFlaeche);
        case 8: return F2(fSickerFlaeche05);
        case 9: return F2(fSickerRate * 1000.0);
        default: return UxString();
        }
    case T_ROHR:
        switch (spalte) {
        case 1: return Ganz("%5d", iDN);
        // Diameters and wall thickness are shown a thousand times the stored value, 0.15 as
        // 150.00, whereas iDN in column 1 is shown as it is.
        case 2: return F2(fDNInnen * 1000.0);
        case 3: return F2(fDNAussen * 1000.0);
        case 4: return F2(fWandstaerke * 1000.0);
        case 5: return F2(fErsatzSpeicherKoeff * 100.0);
        case 6: return sNameZiel;
        case 7: return JaNein(bGebietsDrosselAuto);
        case 8: return F2(fGebietsDrossel * 1000.0);
        case 9: return F2(fMaxQDrossel * 1000.0);
        default: return UxString();
        }
    case T_DIM_MULDE:
    case T_DIM_RIGOLE: {
        const bool rigole = typ == T_DIM_RIGOLE;
        // Swale and trench are both basins, so a single pointer selects whose design is shown and
        // the code below serves both tables.
        const CBecken* b = rigole ? static_cast<const CBecken*>(this) : m;
        // The upper limit matters for the last switch, whose default stands for column 8: without
        // it a column 9 would show the emptying time.
        if (!b || spalte > 8)
            return UxString();
        switch (spalte) {
        // Both areas are the element's own in either table, as swale and trench share them. The
        // factor 10000 turns hectares into square metres: 0.25 appears as 2500.
        case 1: return Zahl("%7.0lf", fFlaeche * 10000.0);
        case 2: return Zahl("%7.0lf", fFlaecheRed * 10000.0);
        // Columns 1 to 4 return within this switch, so they are filled even while no valid design
        // exists.
        case 3: return F2(b->fSpeicherVolumen);
        case 4: return Zahl("%7.1lf", b->fNBem);
        default: break;
        }
        // The design's results only once the design has run.
        if (!bVordimGueltig)
            return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString(1802u);
        // Reached with a valid design only, for columns 5 to 8. The default is column 8, the
        // emptying time, turned from seconds into hours: 7200 appears as 2.0.
        switch (spalte) {
        case 5: return F2(b->fVolumenBem);
        case 6: return Zahl("%7.1lf", b->fDauerMass);
        case 7: return Zahl("%7.1lf", b->fRegenspendeMass);
        default: return Zahl("%7.1lf", b->fEntleerungszeit / 3600.0);
        }
    }
    default:
        return UxString();
    }
}

namespace {

// Pollutant slots of the load tables; the groups behind the model's pollutants are hidden.
constexpr int kFrachtSlots = 24;

// Columns per pollutant, the stride with which the load tables are laid out, titled and read.
// Concentrations have one fewer because the load held back in the soil has no counterpart there.
int Gruppe(int variante)
{
    return variante ? 5 : 6;
}

} // namespace

// Lays the table out for all 24 slots, whatever number of pollutants the model has, so the column
// count stays fixed when the model changes. The value columns all get the same provisional title;
// SetTabellenFeldNameFracht puts in the real ones.
void CMRBasisElement::SetTabellenFelderFracht(CListenInfo* info, int t, int variante)
{
    if (!info)
        return;
    const int k = Gruppe(variante);
    info->InitTabellenFelder(t, 1 + kFrachtSlots * k, variante ? 7020 : 7016, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    CFeldInfo fracht(90, 1, 1661, 1716, 1);
    for (int c = 1; c <= kFrachtSlots * k; ++c)
        info->SetTabellenFelder(t, c, fracht);
}

void CMRBasisElement::SetTabellenFeldNameFracht(CListenInfo* info, int t, CTarveloObjekt* model, int variante)
{
    if (!info)
        return;
    // Fzu, Fab, Fsik, Fakk, Füb. Mulde, Füb. Rigole; czu, cab, csik, cüb. Mulde, cüb. Rigole.
    static const UINT titelFracht[] = {1667, 1662, 2033, 2027, 2039, 2040};
    // Both title arrays must keep the order of the value arrays in GetTabellenTextFracht, since
    // only the index j links a title to its value.
    static const UINT titelKonz[] = {1737, 1732, 2034, 2041, 2042};
    const int k = Gruppe(variante);
    const UINT* titel = variante ? titelKonz : titelFracht;
    // Concentrations have one fixed unit; the unit of loads depends on iWBZeitraum, and without a
    // model it is the one for periods other than 1.
    const UINT einheit = variante ? 1771 : (model && model->iWBZeitraum == 1 ? 1717 : 1716);
    const int n = model ? model->iAnzStoffe : 0;
    for (int i = 0; i < kFrachtSlots; ++i) {
        // Stays empty for slots from n on. A model without pStoffG gets the substitute names S1,
        // S2 and so on, counted from 1.
        UxString stoff;
        if (i < n && model->pStoffG)
            stoff = model->pStoffG->getNameKonz(i);
        else if (i < n)
            stoff = UxString(("S" + std::to_string(i + 1)).c_str());
        // Column 0 is the name, hence the 1 in front. For loads (k = 6), pollutant i = 2 and value
        // j = 3 give column 1 + 12 + 3 = 16.
        for (int j = 0; j < k; ++j)
            info->SetTabellenFeldNameFracht(t, 1 + k * i + j, titel[j], stoff, einheit);
    }
}

UxString CMRBasisElement::GetTabellenTextFracht(int spalte, int variante)
{
    const int k = Gruppe(variante);
    // The upper limit uses the model's pollutants, not the 24 slots: with three pollutants,
    // concentrations end at column 15. It also keeps i within the pollutants the model has.
    if (spalte < 1 || spalte > k * AnzahlStoffeModell())
        return UxString();
    // Reverses the layout formula: for loads, column 16 gives 15 / 6 = 2 as the pollutant and 15 %
    // 6 = 3 as the value.
    const int i = (spalte - 1) / k;
    const int j = (spalte - 1) % k;
    CMulde* m = pMulde;
    const double zuMulde = m ? m->getSumFZulauf(i) : 0.0;
    // The qualified call takes the basin's own sum, whatever the swale's class overrides.
    const double uebMulde = m ? m->CBecken::getSumFUeberlauf(i) : 0.0;
    // The trench's sums are read straight from the arrays, because this class overrides
    // getSumFUeberlauf for the element as a whole, while the table shows the overflows of swale
    // and trench separately.
    const double drossel = Wert(pSumFDrossel, i), sicker = Wert(pSumFAblauf, i), ueb = Wert(pSumFUeberlauf, i);
    if (!variante) {
        const CBodenSpeicher* bs = m ? m->GetBodenSpeicher() : nullptr;
        const double last[] = {zuMulde, drossel, sicker, bs ? bs->getRueckhalt(i) : 0.0, uebMulde, ueb};
        // Loads are scaled by the model's balance factor; without a model they stay unscaled.
        return Zahl("%7.2lf", last[j] * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0));
    }
    const double last[] = {zuMulde, drossel, sicker, uebMulde, ueb};
    // Pairs with `last` index by index: each load is divided by the volume that carried it, so the
    // two arrays must be changed together.
    const double volumen[] = {m ? m->getSumZulauf() : 0.0, fSumDrossel, fSumAblauf,
                              m ? m->CBecken::getSumUeberlauf() : 0.0, fSumUeberlauf};
    // A load of 0.5 in a volume of 20 gives 0.5 / 20 * 1000 = 25.00. Where nothing flowed the cell
    // shows 0.00 instead of dividing by zero.
    return Zahl("%7.2lf", volumen[j] > 0.0 ? last[j] / volumen[j] * 1000.0 : 0.0);
}

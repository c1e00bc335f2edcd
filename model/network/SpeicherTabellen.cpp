// Display tables of the storage tanks: layouts, captions at display time and cell texts.
#include "model/network/SpeicherTabellen.h"

#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fangbecken.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/RetentionHilfen.h"

#include <initializer_list>

namespace {

// Text ids for the column rows below. `NAME` stands third in the first row of a table, as the
// caption of the name column; the others stand fourth in a row.
constexpr UINT NAME = 1780, LEER = 1094, M = 1754, M2 = 1755, M3 = 1756, LS = 1752, JN = 1709, STRICH = 1876,
               PRO_A = 1779, PROZ = 1816, LSHA = 1753, M2HA = 2014, M3HA = 2015, MGL = 1771, MH = 19310,
               STD = 19311;

// The loads and concentrations, k columns a pollutant, under their own titles and kinds.
void FrachtTabellen(CListenInfo* info, int t, int k)
{
    // The two tables share one column pattern, so loads and concentrations of a pollutant stand in
    // the same columns. `k` is 3 for the tanks without a clarified overflow and 4 for the
    // through-flow tank, and it must match the step the cell text uses to split a column number.
    CBecken::SetTabellenFelderFrachtN(info, t, k, 7016, 4);
    CBecken::SetTabellenFelderFrachtN(info, t + 1, k, 7020, 5);
}

// The column count comes from the length of the row list, so a new row needs no second change
// here. The cell texts switch on the column number, though: inserting or moving a row means
// shifting the cases of the matching `GetTabellenText` branch as well.
void Tabelle(CListenInfo* info, int t, UINT titel, int typ, std::initializer_list<CFeldInfo> spalten)
{
    info->InitTabellenFelder(t, static_cast<int>(spalten.size()), titel, typ, 1);
    int c = 0;
    for (CFeldInfo f : spalten)
        info->SetTabellenFelder(t, c++, f);
}

// Loads a picture only while the pointer is still null and stores it through the reference.
// Classes that pass the same static share one picture: `CFangbecken` and `CDurchlaufbecken` both
// use the ones in `CBecken`, so the later of the two finds them already there.
CDib* Bild(CDib*& ziel, UINT id)
{
    if (!ziel) {
        ziel = new CDib;
        ziel->LoadBitmapA(id);
    }
    return ziel;
}

// Decides between a number and the `NB()` text in the result columns.
bool Berechnet(CAbfluss* e)
{
    return e->bErgebnis != 0;
}

// The cell text for a result that is not there, either because the tank has not been computed or
// because `iKriterium` rules the column out.
UxString NB()
{
    return UxString(1802u);
}

// Tables 0 to 9 of the first-flush family (the through-flow tank inserts its clarified
// overflow as table 4 and moves the others up by one).
void GrundTabellen(CListenInfo* info, bool durchlauf)
{
    // The shift for the tables behind the inserted one: design is table 4 or 5, water balance 6 or
    // 7, events 9 or 10. The through-flow tank's numbers 6 and 8 are written out below and have to
    // move along if the order changes.
    const int v = durchlauf ? 1 : 0;
    Tabelle(info, 0, 7001, 0,
            {{100, 0, NAME, LEER, 1}, {80, 1, 1739, M, 1}, {80, 1, 1573, M, 1}, {80, 1, 1918, M, 1},
             {80, 1, 1936, M, 0}, {80, 1, 1648, M2, 1}, {80, 1, 2011, M2HA, 0}, {80, 1, 1947, M3, 1},
             {80, 1, 1948, M3, 0}, {80, 1, 2012, M3HA, 0}, {80, 2, 1729, JN, 1}});
    CBecken::InitTabelleFlaeche(info, 1, 1);
    Tabelle(info, 2, 7018, 0,
            {{100, 0, NAME, LEER, 1}, {100, 0, 1980, LEER, 1}, {80, 1, 1721, JN, 1}, {80, 1, 1825, LS, 1},
             {80, 1, 19301, LSHA, 1}, {80, 1, 2017, LEER, 1}});
    Tabelle(info, 3, 7005, 0,
            {{100, 0, NAME, LEER, 1}, {100, 0, 1981, LEER, 1}, {80, 1, 1918, M, 0}, {90, 1, 1936, M, 1},
             {80, 1, 1947, M3, 0}, {80, 1, 1948, M3, 1}, {80, 2, 1770, JN, 1}, {80, 1, 1769, LS, 1},
             {80, 1, 19302, LSHA, 0}, {80, 2, 1725, JN, 1}});
    if (durchlauf)
        Tabelle(info, 4, 7017, 0,
                {{100, 0, NAME, LEER, 1}, {100, 0, 1981, LEER, 1}, {80, 1, 1918, M, 0}, {90, 1, 1936, M, 1},
                 {80, 1, 1947, M3, 0}, {80, 1, 1948, M3, 1}, {80, 2, 1770, JN, 1}, {80, 1, 1769, LS, 1},
                 {80, 2, 1725, JN, 1}});
    // Both families show the same design table, so `CDurchlaufbecken::GetTabellenText` sends its
    // table 5 to `GrundText` as table 4.
    Tabelle(info, 4 + v, 7002, 1,
            {{100, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {80, 1, 1948, M3, 1},
             {80, 1, 19303, M3, 1}});
    // The overflow statistics have four layouts, by family and by host. Host 8 gets 11 columns in
    // both families; otherwise the through-flow tank has 16 and the first-flush tank 14. The cell
    // texts repeat the same test on `iCallingProgramm_g` to map the columns, so both places must
    // change together.
    if (durchlauf && iCallingProgramm_g == 8)
        Tabelle(info, 6, 7003, 2,
                {{100, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {80, 1, 1798, STRICH, 1},
                 {80, 1, 1580, PROZ, 1}, {80, 1, 19304, STRICH, 1}, {100, 1, 1613, M3, 0}, {100, 1, 2001, PROZ, 1},
                 {80, 1, 1928, LS, 1}, {80, 1, 1930, LS, 1}, {80, 1, 1932, LS, 1}});
    else if (durchlauf)
        Tabelle(info, 6, 7003, 2,
                {{100, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {80, 1, 1798, STRICH, 1},
                 {80, 1, 1580, PROZ, 1}, {80, 1, 19304, STRICH, 1}, {100, 1, 1613, M3, 0}, {100, 1, 2001, PROZ, 1},
                 {80, 1, 19308, MH, 1}, {80, 1, 19309, STD, 1}, {80, 1, 19305, STRICH, 1}, {80, 1, 1928, LS, 1},
                 {80, 1, 1930, LS, 1}, {80, 1, 1932, LS, 1}, {80, 1, 19306, MGL, 1}, {80, 1, 19307, MGL, 1}});
    else if (iCallingProgramm_g == 8)
        // The host without pollutants: no mixing ratio and no concentrations.
        Tabelle(info, 5, 7003, 2,
                {{100, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {80, 1, 1798, STRICH, 1},
                 {80, 1, 1580, PROZ, 1}, {80, 1, 19304, STRICH, 1}, {100, 1, 1613, M3, 0}, {100, 1, 2001, PROZ, 1},
                 {80, 1, 1928, LS, 1}, {80, 1, 1930, LS, 1}, {80, 1, 1932, LS, 1}});
    else
        Tabelle(info, 5, 7003, 2,
                {{100, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {80, 1, 1798, STRICH, 1},
                 {80, 1, 1580, PROZ, 1}, {80, 1, 19304, STRICH, 1}, {100, 1, 1613, M3, 0}, {100, 1, 2001, PROZ, 1},
                 {80, 1, 19305, STRICH, 1}, {80, 1, 1928, LS, 1}, {80, 1, 1930, LS, 1}, {80, 1, 1932, LS, 1},
                 {80, 1, 19306, MGL, 1}, {80, 1, 19307, MGL, 1}});
    // Named lists are needed because a braced list cannot be an operand of `?:`. Their elements
    // live as long as these variables, so choosing one of them in the call below copies no rows
    // and leaves nothing dangling.
    std::initializer_list<CFeldInfo> bilanz = {
        {120, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1},  {80, 1, 1548, M2, 0},  {100, 1, 1983, M3, 1},
        {80, 1, 1999, M3, 1},    {80, 1, 2000, M3, 1},  {100, 1, 1514, M3, 1}, {100, 1, 1613, M3, 1},
        {80, 1, 1768, LS, 0},    {80, 1, 1765, LS, 0},  {80, 1, 1767, LS, 0},  {80, 1, 1637, M3, 0},
        {80, 1, 1638, PROZ, 0}};
    // The same rows as `bilanz` with the clarified overflow put in as column 8. The columns behind
    // it are one higher than in the base, which the through-flow tank's cell text takes back.
    std::initializer_list<CFeldInfo> bilanzKlaer = {
        {120, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1},  {80, 1, 1548, M2, 0},   {100, 1, 1983, M3, 1},
        {80, 1, 1999, M3, 1},    {80, 1, 2000, M3, 1},  {100, 1, 1514, M3, 1},  {100, 1, 1613, M3, 1},
        {100, 1, 7017, M3, 1},   {80, 1, 1768, LS, 0},  {80, 1, 1765, LS, 0},   {80, 1, 1767, LS, 0},
        {80, 1, 1637, M3, 0},    {80, 1, 1638, PROZ, 0}};
    Tabelle(info, 6 + v, 7006, 3, durchlauf ? bilanzKlaer : bilanz);
    if (durchlauf)
        FrachtTabellen(info, 8, 4);
    else
        FrachtTabellen(info, 7, 3);
    // The event table is the last one, and `CBeckenBilanz` fills in its 15 columns. The count
    // given here has to agree with what that function sets.
    info->InitTabellenFelder(9 + v, 15, 7007, 7, 1);
    CBeckenBilanz::SetTabellenFelder(9 + v, info);
}

// Creates a field list, enters it in the common `ListDBListe` and then has `erzeuge` fill it. The
// caller keeps the same pointer in its class static, so the list is reachable from both places.
CDBFeldListe* NeueFeldListe(UINT id, int typ, void (*erzeuge)(CDBFeldListe*))
{
    auto* l = new CDBFeldListe(id, typ);
    CTarveloObjekt::ListDBListe.push_back(l);
    erzeuge(l);
    return l;
}

// The list of one tank class: its two pictures (`bild` and the next), its tables registered
// under its name, laid out by its family's `basis`.
CListenInfo* TankListe(CDib*& einzel, CDib*& gruppe, UINT bild, const char* klasse, int tabellen, UINT typ,
                       UINT gruppenName, UINT plural, int listenTyp, void (*basis)(CListenInfo*))
{
    // The two pictures need consecutive ids: 9043 for the single tank means 9044 for the group.
    Bild(einzel, bild);
    Bild(gruppe, bild + 1);
    auto* info = new CListenInfo(tabellen, typ, gruppenName, plural, listenTyp, 1);
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    // With a null `basis` the list comes back without any table laid out, and the caller has to do
    // that and call `SetOrgTabellen` itself, as `CDBH` does for the planning program.
    if (basis)
        basis(info);
    return info;
}

// The through-flow family's field list, made by whichever of its classes comes first.
CDBFeldListe* DurchlaufFelder()
{
    // The static of `CDurchlaufbecken` serves as the family's store even when a derived form asks
    // first, so forms asking one after the other get the same list.
    if (!CDurchlaufbecken::pDBFeldListe)
        CDurchlaufbecken::pDBFeldListe = NeueFeldListe(2892, 60, &CDurchlaufbecken::ErzeugeDBFelder);
    return CDurchlaufbecken::pDBFeldListe;
}

// The display captions the first-flush and through-flow tanks set at display time: the
// water-balance units in columns 3 to `bisSpalte` of table `wb`, the pollutant names in the
// two tables after it.
void TankAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model, int wb, int bisSpalte,
                 void (*namen)(CListenInfo*, int, CTarveloObjekt*, int))
{
    // These captions depend on the model and so cannot be fixed when the tables are laid out. For
    // `wb` = 6, table 6 gets its units, table 7 the names for loads (last argument 0) and table 8
    // those for concentrations (1). Other tables stay as they are.
    if (tabelle == wb)
        for (int c = 3; c <= bisSpalte; ++c)
            info->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
    else if (tabelle == wb + 1 || tabelle == wb + 2)
        namen(info, tabelle, model, tabelle - wb - 1);
}

} // namespace

// ---- CSpeicher ----

void CSpeicher::InitTabellen()
{
    // The tables are static and shared by the tanks of the class, so a repeated call must leave
    // them and the registered list alone.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(10, 2869, 1113, 1113, 58, 1);
    CListenInfo* info = pListenInfo;
    // The plain tank has a shorter dimension table than the first-flush family, and its columns 1
    // to 5 belong to the cases under table 0 in `CSpeicher::GetTabellenText`. The two table 0
    // layouts are not interchangeable.
    Tabelle(info, 0, 7001, 0,
            {{100, 0, NAME, LEER, 1}, {80, 1, 1739, M, 1}, {80, 1, 1936, M, 0}, {80, 1, 1947, M3, 1},
             {80, 1, 1948, M3HA, 0}, {80, 2, 1729, JN, 1}});
    CBecken::InitTabelleFlaeche(info, 1, 1);
    Tabelle(info, 2, 7018, 0,
            {{100, 0, NAME, LEER, 1}, {100, 0, 1980, LEER, 1}, {80, 1, 1721, JN, 1}, {80, 1, 1825, LS, 1}});
    Tabelle(info, 3, 7005, 0,
            {{100, 0, NAME, LEER, 1}, {100, 0, 1981, LEER, 1}, {80, 1, 1918, M, 0}, {90, 1, 1936, M, 1},
             {80, 1, 1947, M3, 0}, {80, 1, 1948, M3, 1}, {80, 2, 1770, JN, 1}, {80, 1, 1769, LS, 1},
             {80, 2, 1725, JN, 1}});
    Tabelle(info, 4, 7002, 1,
            {{100, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {80, 1, 1948, M3, 1},
             {80, 1, 19303, M3, 1}});
    Tabelle(info, 5, 7003, 2,
            {{100, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {80, 1, 6960, STRICH, 0},
             {80, 1, 1948, M3, 1}, {80, 1, 19303, M3, 1}, {80, 1, 1798, STRICH, 0}, {80, 1, 19304, STRICH, 1},
             {80, 1, 1793, PRO_A, 1}, {80, 1, 1609, PRO_A, 1}});
    Tabelle(info, 6, 7006, 3,
            {{120, 0, NAME, LEER, 1}, {80, 1, 1528, M2, 1}, {80, 1, 1548, M2, 0}, {100, 1, 1983, M3, 1},
             {80, 1, 1999, M3, 1}, {80, 1, 2000, M3, 1}, {100, 1, 1514, M3, 1}, {100, 1, 1613, M3, 1},
             {80, 1, 1768, LS, 0}, {80, 1, 1765, LS, 0}, {80, 1, 1767, LS, 0}, {80, 1, 1637, M3, 0},
             {80, 1, 1638, PROZ, 0}});
    FrachtTabellen(info, 7, 3);
    info->InitTabellenFelder(9, 15, 7007, 7, 1);
    CBeckenBilanz::SetTabellenFelder(9, info);
    info->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(info, "CSpeicher");
    pDBFeldListe = NeueFeldListe(2869, 58, &CSpeicher::ErzeugeDBFelder);
}

// Here a table's type is its own number, with -1 for a number outside 0 to 9. `InitAnzeige`
// switches on the result, so an unknown table falls through without effect.
int CSpeicher::GetTabellenTyp(int tabelle)
{
    return tabelle >= 0 && tabelle <= 9 ? tabelle : -1;
}

// Only number 9 counts as the event table here. The forms translate their own event table number
// to 9 before they call this, so the through-flow tanks' shift does not matter at this point.
CEreignisListe* CSpeicher::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, tabelle == 9);
}

void CSpeicher::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model)
        return;
    switch (GetTabellenTyp(tabelle)) {
    case 6:
        // Columns 3 to 7 are the volumes that `GetTabellenText` multiplies by `fWBFaktor`, so
        // their unit has to follow the balance period. The peak flows and errors behind them are
        // not scaled and keep their unit.
        for (int c = 3; c <= 7; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    case 7:
        CBecken::SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 0);
        break;
    case 8:
        CBecken::SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

UxString CSpeicher::GetTabellenText(int t, int c)
{
    const double Au = fFlaecheRed;
    // Without a container there is no balance factor, and 1.0 leaves the sums as they are.
    const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    if (c == 0 && t >= 0 && t <= 9)
        return sName;
    switch (t) {
    case 0:
        switch (c) {
        case 1: return Zahl(fLaenge);
        case 2: return Zahl(fUeberlaufhoehe);
        case 3: return Zahl(fSpeicherVolumen);
        // Per hectare values need a positive reduced area; otherwise the cell stays empty instead
        // of dividing by zero.
        case 4: return Au > 0.0 ? Zahl(fSpeicherVolumen / Au) : UxString();
        case 5: return speicher::JaNein(bKLVolAuto);
        default: return UxString();
        }
    case 1:
        return GetTabellenTextFlaeche(0, c, 1);
    case 2:
        switch (c) {
        case 1: return sNameZiel;
        case 2: return speicher::JaNein(bKLQabAuto);
        case 3: return Zahl(fKonst * 1000.0);
        default: return UxString();
        }
    case 3:
        switch (c) {
        case 1: return sNameZielQueb;
        case 2: return Zahl(fTiefe);
        case 3: return Zahl(fUeberlaufhoehe);
        case 4: return Zahl(fAusbauVolumen);
        case 5: return Zahl(fSpeicherVolumen);
        case 6: return speicher::JaNein(bMaxQuebAuto);
        case 7: return Zahl(fMaxQuebBem * 1000.0);
        case 8: return speicher::JaNein(bKLQuebAuto);
        default: return UxString();
        }
    case 4:
        switch (c) {
        // Areas are kept in hectares and shown in square metres: 1.25 becomes 12500.
        case 1: return Zahl(getFlaeche() * 10000.0, "%7.0lf");
        case 2: return Zahl(getFlaecheRed() * 10000.0, "%7.0lf");
        case 3: return Zahl(fSpeicherVolumen);
        case 4: return Zahl(fVolumenBem);
        default: return UxString();
        }
    case 5: {
        // The two area columns are input and show at once; from column 3 on the row waits for a
        // computed result.
        if (c >= 3 && !Berechnet(this))
            return NB();
        // Marks a value that is only a bound: a negative flag appends "<", a positive one ">", and
        // zero nothing. The sign stands behind the number.
        auto grenze = [](int g) { return UxString(g < 0 ? "<" : g > 0 ? ">" : ""); };
        switch (c) {
        case 1: return Zahl(getFlaeche() * 10000.0, "%7.0lf");
        case 2: return Zahl(getFlaecheRed() * 10000.0, "%7.0lf");
        case 3: return knoten::Ganz("%5d", pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 0);
        case 4: return Zahl(fSpeicherVolumen);
        // With `iKriterium` above zero neither the required volume nor the existing frequency in
        // column 9 is shown, even when the tank has been computed.
        case 5: return iKriterium > 0 ? NB() : Zahl(fVolumenErf) + grenze(iVolumenErfGrenze);
        case 6: return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlEinstau()) : 0);
        case 7:
            return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlUeberlauf()) : 0);
        case 8: return Zahl(fNBem);
        case 9: return iKriterium > 0 ? NB() : Zahl(fNVorh) + grenze(iNVorhGrenze);
        default: return UxString();
        }
    }
    case 6:
        // Unlike the design and statistics tables, this one already holds back the reduced area in
        // column 2 until there is a result.
        if (c >= 2 && !Berechnet(this))
            return NB();
        switch (c) {
        case 1: return Zahl(fFlaeche * 10000.0, "%7.0lf");
        case 2: return Zahl(Au * 10000.0, "%7.0lf");
        case 3: return Zahl(fSumZulauf * wb);
        case 4: return Zahl(fVolTWZu * wb);
        case 5: return Zahl(fSumRW * wb);
        case 6: return Zahl(fSumAblauf * wb);
        case 7: return Zahl(fSumUeberlauf * wb);
        case 8: return Zahl(getMaxZulauf());
        case 9: return Zahl(getMaxAblauf());
        case 10: return Zahl(getMaxUeberlauf());
        case 11: return Zahl(getFehlerAbs());
        // The error is a fraction of the inflow; the column shows per cent.
        case 12: return Zahl(getFehlerProz() * 100.0);
        default: return UxString();
        }
    case 7:
        return CBecken::GetTabellenTextFracht(c, 0);
    case 8:
        return CBecken::GetTabellenTextFracht(c, 1);
    // The event table also ends here for columns above 0, as its rows come from
    // `GetAktiveEinzelListe` and not from this text function.
    default:
        return UxString();
    }
}

// Cells of the overflow statistics in the full first-flush numbering, 1 to 13. Callers with
// another layout, such as host 8 or the through-flow tank, must convert their column before the
// call. Column 0 is theirs too, since it gives an empty text here.
UxString CSpeicher::UeberlaufText(int c)
{
    if (c >= 3 && !Berechnet(this))
        return NB();
    const double tage = SimTage();
    // Turns a volume in cubic metres over the simulated time into a mean flow in litres per
    // second, as 1 l/s is 86.4 m³ a day. For example, 8640 m³ in 10 days are 864 m³ a day, thus 10
    // l/s. Without a simulated time the factor is 0 and the mean flows show as zero.
    const double proTag = tage > 0.0 ? 1.0 / tage * (1.0 / 86.4) : 0.0;
    switch (c) {
    case 1: return Zahl(fFlaeche * 10000.0, "%7.0lf");
    case 2: return Zahl(fFlaecheRed * 10000.0, "%7.0lf");
    case 3: return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlEinstau()) : 0);
    case 4:
        // Share of the simulated time with water stored, in per cent: 7200 minutes are 5 days,
        // which is 10 per cent of 50 days. No simulated time or no balance gives 0.
        return Zahl(tage > 0.0 && pBeckenBilanz ? pBeckenBilanz->getEinstauMinuten() * (1.0 / 1440.0) / tage * 100.0
                                                : 0.0);
    case 5: return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlUeberlauf()) : 0);
    // The sum over the whole simulation, without `fWBFaktor`. The water balance table shows the
    // same sum scaled, so the two figures can differ.
    case 6: return Zahl(fSumUeberlauf);
    case 7: return Zahl(fE0 * 100.0);
    // A negative ratio means there is no value, and the cell stays empty; zero is a real value and
    // is shown. The two concentrations below follow the same rule.
    case 8: return fMischVerh < 0.0 ? UxString() : Zahl(fMischVerh);
    case 9: return Zahl(fVolFMDZu * proTag);
    // The remainder of the dry-weather inflow after the part in column 9, so columns 9 and 10 add
    // up to column 11.
    case 10: return Zahl((fVolTWZu - fVolFMDZu) * proTag);
    case 11: return Zahl(fVolTWZu * proTag);
    // The stored value times 1000 gives mg/l: 0.6 shows as 600.
    case 12: return fKonzCSBTW < 0.0 ? UxString() : Zahl(fKonzCSBTW * 1000.0);
    case 13: return fKonzCSBRW < 0.0 ? UxString() : Zahl(fKonzCSBRW * 1000.0);
    default: return UxString();
    }
}

// ---- CFangbecken ----

void CFangbecken::InitTabellenBasis(CListenInfo* info)
{
    if (!info)
        return;
    // The list comes in as an argument because `CFBH` and `CFBN` have this layout put into lists
    // of their own; the static `pListenInfo` of this class must not be used here.
    GrundTabellen(info, false);
    info->SetOrgTabellen();
}

void CFangbecken::InitTabellen()
{
    if (pListenInfo)
        return;
    // The 10 tables are numbers 0 to 9 as `GrundTabellen` lays them out; the count must grow with
    // any table added there.
    pListenInfo = TankListe(CBecken::pBitmapEinzel, CBecken::pBitmapGruppe, 9041, "CFangbecken", 10, 2891, 1040, 8057,
                            59, &InitTabellenBasis);
    // One field list for the whole family, made once.
    pDBFeldListe = NeueFeldListe(2891, 59, &CFangbecken::ErzeugeDBFelder);
}

int CFangbecken::GetTabellenTyp(int tabelle)
{
    return tabelle >= 0 && tabelle <= 9 ? tabelle : -1;
}

void CFangbecken::InitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model)
{
    if (!info || !model)
        return;
    // Works on the list handed in, which for a derived form is that form's own. Table 6 is the
    // water balance, and its scaled volumes end at column 7.
    TankAnzeige(info, tabelle, model, 6, 7, &CBecken::SetTabellenFeldNameFracht);
}

namespace {

// Cells the first-flush and through-flow tanks share: dimensions, throttle, overflow,
// design; `t` is the first-flush family's table number.
UxString GrundText(CSpeicher& s, int t, int c, double Au, const UxString& zielDros, const UxString& zielUeb)
{
    // Two decimals unless a format is given; the areas in square metres below use none.
    auto Z = [](double w, const char* f = "%7.2lf") { return knoten::Zahl(f, w); };
    switch (t) {
    case 0:
        switch (c) {
        case 1: return Z(s.fLaenge);
        case 2: return Z(s.fBreite);
        case 3: return Z(s.fTiefe);
        case 4: return Z(s.fUeberlaufhoehe);
        case 5: return Z(s.fBeckenFlaeche);
        // Specific values divide by the reduced area in hectares: 500 m² of tank surface on 2.5 ha
        // give 200.00 m²/ha.
        case 6: return Au > 0.0 ? Z(s.fBeckenFlaeche / Au) : UxString();
        case 7: return Z(s.fAusbauVolumen);
        case 8: return Z(s.fSpeicherVolumen);
        case 9: return Au > 0.0 ? Z(s.fSpeicherVolumen / Au) : UxString();
        case 10: return speicher::JaNein(s.bKLVolAuto);
        default: return UxString();
        }
    case 1:
        return s.GetTabellenTextFlaeche(0, c, 1);
    case 2:
        switch (c) {
        case 1: return zielDros;
        case 2: return speicher::JaNein(s.bKLQabAuto);
        // The throttle flow is held in m³/s and shown in l/s: 0.025 becomes 25.00, and on 2.5 ha
        // the next column shows 10.00.
        case 3: return Z(s.fKonst * 1000.0);
        case 4: return Au > 0.0 ? Z(s.fKonst * 1000.0 / Au) : UxString();
        case 5: return Z(s.fXQs);
        default: return UxString();
        }
    case 3:
        switch (c) {
        case 1: return zielUeb;
        case 2: return Z(s.fTiefe);
        case 3: return Z(s.fUeberlaufhoehe);
        case 4: return Z(s.fAusbauVolumen);
        case 5: return Z(s.fSpeicherVolumen);
        case 6: return speicher::JaNein(s.bMaxQuebAuto);
        // Takes the design overflow from `getMaxUeberlaufBem()`, whereas the plain tank's table
        // reads the field `fMaxQuebBem` directly.
        case 7: return Z(s.getMaxUeberlaufBem() * 1000.0);
        case 8: return Au > 0.0 ? Z(s.getMaxUeberlaufBem() * 1000.0 / Au) : UxString();
        case 9: return speicher::JaNein(s.bKLQuebAuto);
        default: return UxString();
        }
    case 4:
        switch (c) {
        case 1: return Z(s.getFlaeche() * 10000.0, "%7.0lf");
        case 2: return Z(s.getFlaecheRed() * 10000.0, "%7.0lf");
        case 3: return Z(s.fSpeicherVolumen);
        case 4: return Z(s.fVolumenBem);
        default: return UxString();
        }
    default:
        return UxString();
    }
}

} // namespace

UxString CFangbecken::GetTabellenText(int t, int c)
{
    if (t < 0 || t > 9)
        return UxString();
    // The name has to be answered before the tables are split up, because `GrundText` and
    // `UeberlaufText` have no case for column 0.
    if (c == 0)
        return sName;
    const double Au = fFlaecheRed;
    if (t <= 4)
        return GrundText(*this, t, c, Au, sNameZiel, sNameZielQueb);
    switch (t) {
    // In host 8, columns 8 to 10 become 9 to 11 of `UeberlaufText`, which steps over the mixing
    // ratio. Anything beyond is empty, as that layout ends at column 10.
    case 5:
        // The host without pollutants shows the mean flows right after the overflow rate.
        if (iCallingProgramm_g == 8 && c >= 8)
            return c <= 10 ? UeberlaufText(c + 1) : UxString();
        return UeberlaufText(c);
    case 6:
        // The balance is the base's, column for column. The class name in the call is essential:
        // without it the function would call itself with the same arguments and never return.
        return CSpeicher::GetTabellenText(6, c);
    case 7:
        return CBecken::GetTabellenTextFracht(c, 0);
    case 8:
        return CBecken::GetTabellenTextFracht(c, 1);
    default:
        return UxString();
    }
}

void CFBH::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = TankListe(pBitmapEinzel, pBitmapGruppe, 9041, "CFBH", 10, 2822, 1041, 8057, 63,
                            &CFangbecken::InitTabellenBasis);
    // Copies the family's pointer as it stands now, so `CFangbecken::InitTabellen` has to run
    // first.
    pDBFeldListe = CFangbecken::pDBFeldListe;
}

void CFBN::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = TankListe(pBitmapEinzel, pBitmapGruppe, 9043, "CFBN", 10, 2823, 1042, 8058, 64,
                            &CFangbecken::InitTabellenBasis);
    pDBFeldListe = CFangbecken::pDBFeldListe;
}

// ---- CDurchlaufbecken ----

void CDurchlaufbecken::SetTabellenFelderFracht(CListenInfo* info, int tabelle, int)
{
    // The caller's third argument is ignored, and 0 is passed on in its place.
    CBecken::SetTabellenFelderFracht2(info, tabelle, 0);
}

void CDurchlaufbecken::SetTabellenFeldNameFracht(CListenInfo* info, int t, CTarveloObjekt* model, int konz)
{
    if (!info)
        return;
    // Both title rows run in the order inflow, outflow, overflow, clarified overflow.
    // `GetTabellenTextFracht` lists its sums and volumes in that same order, so a change here must
    // be made there too.
    static const UINT fracht[] = {1667, 1662, 1666, 19312};
    static const UINT konzentration[] = {1737, 1732, 1736, 19313};
    const UINT* titel = konz ? konzentration : fracht;
    // Concentrations have a fixed unit; the unit of the loads depends on the balance period, like
    // the factor applied to their values.
    const UINT einheit = konz ? 1771u : (model && model->iWBZeitraum == 1 ? 1717u : 1716u);
    const int n = model ? model->iAnzStoffe : 0;
    // Runs over `MAX_STOFFE` and not just the model's pollutants, so that the columns beyond them
    // are set as well, with an empty name.
    for (int i = 0; i < MAX_STOFFE; ++i) {
        UxString name;
        if (i < n && model && model->pStoffG)
            name = model->pStoffG->getNameKonz(i);
        // Column 0 is the tank's name, hence the 1: the clarified overflow (`k` = 3) of the second
        // pollutant (`i` = 1) stands in column 8.
        for (int k = 0; k < 4; ++k)
            info->SetTabellenFeldNameFracht(t, 1 + 4 * i + k, titel[k], name, einheit);
    }
}

void CDurchlaufbecken::InitTabellenBasis(CListenInfo* info)
{
    if (!info)
        return;
    GrundTabellen(info, true);
    info->SetOrgTabellen();
}

void CDurchlaufbecken::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = TankListe(CBecken::pBitmapEinzel, CBecken::pBitmapGruppe, 9041, "CDurchlaufbecken", 11, 2892, 1035,
                            8057, 60, &InitTabellenBasis);
    pDBFeldListe = NeueFeldListe(2892, 60, &CDurchlaufbecken::ErzeugeDBFelder);
}

bool CDurchlaufbecken::WasserbilanzTabellen() const
{
    // Host 6 gives the table numbers another meaning, so the type, caption and text functions of
    // this class ask here before they interpret a number.
    return iCallingProgramm_g == 6;
}

int CDurchlaufbecken::GetTabellenTyp(int tabelle)
{
    // In the planning program the three tables 0 to 2 get types from `kTypWasserbilanz` upwards,
    // which keeps them apart from the ordinary numbers 0 to 10.
    if (WasserbilanzTabellen())
        return tabelle >= 0 && tabelle <= 2 ? kTypWasserbilanz + tabelle : -1;
    return tabelle >= 0 && tabelle <= 10 ? tabelle : -1;
}

void CDurchlaufbecken::InitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model)
{
    // The water balance tables of host 6 are left out, since the table numbers passed on below are
    // those of the 11-table layout.
    if (!info || !model || WasserbilanzTabellen())
        return;
    // The water balance is table 7 here, and its scaled volumes reach to column 8 because of the
    // clarified overflow.
    TankAnzeige(info, tabelle, model, 7, 8, &SetTabellenFeldNameFracht);
}

UxString CDurchlaufbecken::GetTabellenTextFracht(int spalte, int konz)
{
    // Without a container the number of pollutants is taken from the tank's own clarified loads.
    const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : static_cast<int>(pSumFKlaer.size());
    if (spalte < 0 || spalte > 4 * n)
        return UxString();
    if (spalte == 0)
        return sName;
    // Undoes the column pattern of the captions: column 7 gives `i` = 1 and `k` = 2, the overflow
    // of the second pollutant.
    const int i = (spalte - 1) / 4, k = (spalte - 1) % 4;
    const double sum[] = {getSumFZulauf(i), getSumFAblauf(i), getSumFUeberlauf(i), getSumFKlaer(i)};
    if (!konz)
        return Zahl(sum[k] * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0));
    // Concentration is load over the volume of the same path, times 1000: a load of 12 in 40 m³
    // gives 300. Both are unscaled sums, so the balance factor has no place here, and a path
    // without water shows 0.
    const double vol[] = {fSumZulauf, fSumAblauf, fSumUeberlauf, fKlaerVolumen};
    return Zahl(vol[k] > 0.0 ? sum[k] / vol[k] * 1000.0 : 0.0);
}

UxString CDurchlaufbecken::GetTabellenText(int t, int c)
{
    // Has to come before the range check and the name column, because in host 6 the number `t`
    // refers to the three water balance tables, which `WasserbilanzText` writes completely, column
    // 0 included.
    if (WasserbilanzTabellen()) {
        const int typ = GetTabellenTyp(t);
        if (typ < 0)
            return UxString();
        return WasserbilanzText(this, TABELLE_WB_M3 + typ - kTypWasserbilanz, c, fFlaeche * 10000.0);
    }
    if (t < 0 || t > 10)
        return UxString();
    if (c == 0)
        return sName;
    const double Au = fFlaecheRed;
    if (t <= 3)
        return GrundText(*this, t, c, Au, sNameZiel, sNameZielQueb);
    // The design table moved up by one behind the clarified overflow; `GrundText` counts as the
    // first-flush family does.
    if (t == 5)
        return GrundText(*this, 4, c, Au, sNameZiel, sNameZielQueb);
    const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    // An exact comparison, so a mean without a value must hold the constant `KEIN_WERT` itself and
    // not something computed from it.
    auto mittel = [this](double w) { return w == KEIN_WERT ? UxString() : Zahl(w, "%7.3lf"); };
    switch (t) {
    case 4:
        switch (c) {
        case 1: return sNameZielQueb;
        case 2: return Zahl(fTiefe);
        case 3: return Zahl(fUeberlaufhoehe);
        case 4: return Zahl(fAusbauVolumen);
        case 5: return Zahl(fSpeicherVolumen);
        case 6: return speicher::JaNein(bMaxKUeAuto);
        case 7: return Zahl(fMaxKlaer * 1000.0);
        case 8: return speicher::JaNein(bKKUeAuto);
        default: return UxString();
        }
    case 6:
        // The overflow statistics with the settling means after the overflow rate; the
        // simulating host 8 shows neither the means nor the mixing ratio.
        if (iCallingProgramm_g == 8 && c >= 8)
            c += 3;
        // Host 8 never gets here, as its columns from 8 on have just been raised to 11 and above.
        if (c == 8 || c == 9)
            return Berechnet(this) ? mittel(c == 8 ? fQASumme : fTDSumme) : NB();
        // Takes the two inserted means out again: column 10 becomes 8, the mixing ratio, and 15
        // becomes 13. In host 8, column 8 was raised to 11 and so becomes 9, the first mean flow.
        return UeberlaufText(c > 9 ? c - 2 : c);
    case 7:
        // The base's water balance with the clarified overflow after the overflow.
        if (c == 8)
            return Berechnet(this) ? Zahl(fKlaerVolumen * wb) : NB();
        // Columns behind the inserted one go back by one to the base's numbering, so 13 here is
        // the base's 12, the error in per cent.
        return CSpeicher::GetTabellenText(6, c > 8 ? c - 1 : c);
    case 8:
        return GetTabellenTextFracht(c, 0);
    case 9:
        return GetTabellenTextFracht(c, 1);
    default:
        return UxString();
    }
}

void CDBH::InitTabellen()
{
    if (pListenInfo)
        return;
    // The planning program lists the overflow basin by its water balance alone.
    if (iCallingProgramm_g == 6) {
        // Three tables match the range 0 to 2 that `GetTabellenTyp` accepts in this host. The null
        // `basis` keeps `GrundTabellen` away, which would lay out tables up to number 10.
        pListenInfo = TankListe(pBitmapEinzel, pBitmapGruppe, 9029, "CDBH", 3, 2817, 2556, 8059, 61, nullptr);
        SetzeWasserbilanzTabellen(pListenInfo, 0);
        pListenInfo->SetOrgTabellen();
    } else {
        pListenInfo = TankListe(pBitmapEinzel, pBitmapGruppe, 9029, "CDBH", 11, 2817, 1029, 8059, 61,
                                &CDurchlaufbecken::InitTabellenBasis);
    }
    // Both layouts use the family's field list; only the display differs between the hosts.
    pDBFeldListe = DurchlaufFelder();
}

void CDBN::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = TankListe(pBitmapEinzel, pBitmapGruppe, 9031, "CDBN", 11, 2818, 1030, 8060, 62,
                            &CDurchlaufbecken::InitTabellenBasis);
    pDBFeldListe = DurchlaufFelder();
}

// ---- All of them ----

void SpeicherInitTabellen()
{
    // Each class sets up its statics once, so a second call of this function changes nothing for
    // the tank classes above.
    CSpeicher::InitTabellen();
    // Must stay ahead of `CFBH` and `CFBN`, which copy its field list pointer.
    CFangbecken::InitTabellen();
    CFBH::InitTabellen();
    CFBN::InitTabellen();
    // Must stay ahead of `CDBH` and `CDBN`: this step creates the family's field list without
    // looking for an existing one, and the two forms then pick it up through `DurchlaufFelder`.
    CDurchlaufbecken::InitTabellen();
    CDBH::InitTabellen();
    CDBN::InitTabellen();
    CRegenKlaerBecken::InitTabellen();
}

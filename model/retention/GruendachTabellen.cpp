// The green roof in the list views: the main program's water-balance tables, and in the
// other hosts the vegetation and drainage layers, the balance, the surcharge events, loads
// and concentrations.
#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/Gruendach.h"
#include "model/retention/RetentionHilfen.h"

#include <cstdio>

using knoten::AlsZahl;
using knoten::JaNein;
using knoten::Zahl;

namespace {

// The values double as table positions outside the main program. Loads and concentrations come
// last, so hosts without pollutants drop them simply through a smaller table count.
enum ETabelle { T_VEGETATION = 0, T_DRAENUNG = 1, T_BILANZ = 2, T_EINSTAU = 3, T_FRACHT = 4, T_KONZ = 5 };

// Values per pollutant. The load table has one more than the concentration table: the change of
// load stored in the vegetation layer, which has no flow volume to be divided by.
constexpr int K_FRACHT = 7;
constexpr int K_KONZ = 6;

bool MitStoffen() { return iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8; }

// The main program shows three water-balance tables, hosts with pollutants six, the others four.
// InitTabellen and GetTabellenTyp both rely on this count.
int AnzahlTabellen()
{
    if (iCallingProgramm_g == 6)
        return 3;
    return MitStoffen() ? 6 : 4;
}

// Sets up table t with n columns; the array passed must hold at least n entries.
void Spalten(CListenInfo* info, int t, UINT titel, const CFeldInfo* spalten, int n)
{
    info->InitTabellenFelder(t, n, titel, t, 1);
    for (int c = 0; c < n; ++c) {
        CFeldInfo f = spalten[c];
        info->SetTabellenFelder(t, c, f);
    }
}

// Captions of the vegetation layer, the drainage layer and the balance, in column order.
const CFeldInfo kVegetation[14] = {{120, 0, 1780, 1094, 1}, {80, 1, 1648, 1755, 1}, {70, 1, 1918, 1754, 1},
                                   {120, 0, 2536, 1094, 1}, {60, 1, 1801, 1816, 1}, {80, 1, 1947, 1756, 1},
                                   {80, 1, 1948, 1756, 1},  {60, 2, 1729, 1709, 1}, {90, 1, 1713, 7924, 1},
                                   {80, 1, 7152, 1755, 1},  {80, 1, 7153, 1752, 1}, {60, 2, 1727, 1709, 1},
                                   {120, 0, 1660, 1094, 1}, {120, 0, 1981, 1094, 1}};
// A column's index here is the case number in GetTabellenText, so the two have to be reordered
// together.
const CFeldInfo kDraenung[7] = {{120, 0, 1780, 1094, 1}, {80, 1, 1648, 1755, 1}, {70, 1, 7154, 1754, 1},
                                {70, 1, 7155, 1754, 1},  {80, 1, 1947, 1756, 1}, {80, 1, 1948, 1756, 1},
                                {60, 2, 1729, 1709, 1}};
// Columns 2 to 9 are the volumes that GetTabellenText scales with the balance factor; InitAnzeige
// switches the unit of exactly these.
const CFeldInfo kBilanz[15] = {{120, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 1}, {90, 1, 7156, 1756, 1},
                               {90, 1, 7157, 1756, 1},  {90, 1, 7158, 1756, 1}, {90, 1, 7159, 1756, 1},
                               {90, 1, 7160, 1756, 1},  {90, 1, 7161, 1756, 1}, {90, 1, 7162, 1756, 1},
                               {90, 1, 7163, 1756, 1},  {80, 1, 1768, 1752, 1}, {80, 1, 1766, 1752, 1},
                               {80, 1, 1767, 1752, 1},  {80, 1, 1637, 1756, 1}, {80, 1, 1638, 1816, 1}};

// The titles follow the order of the value arrays in GetTabellenTextFracht: vegetation layer
// first, then drainage layer.
const UINT kFrachtTitel[K_FRACHT] = {7164, 7165, 7166, 7167, 7168, 7169, 7170};
const UINT kKonzTitel[K_KONZ] = {7171, 7172, 7173, 7174, 7175, 7176};

UxString Feld(double v) { return Zahl("%7.2lf", v); }

// A concentration in mg/l from a load in kg and a volume in m³; nothing flowed, nothing shown.
double Konz(double fracht, double volumen) { return volumen > 0.0 ? fracht / volumen * 1000.0 : 0.0; }

} // namespace

// Works once: a later call returns at the first test. The table count and the database fields
// depend on the calling program, so iCallingProgramm_g must be set before the first call.
void CGruendach::InitTabellen()
{
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9067);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9068);
    }
    pListenInfo = new CListenInfo(AnzahlTabellen(), 2835, 1066, 8052, 48, 1);
    if (iCallingProgramm_g == 6) {
        SetzeWasserbilanzTabellen(pListenInfo, 0);
    } else {
        Spalten(pListenInfo, T_VEGETATION, 7150, kVegetation, 14);
        Spalten(pListenInfo, T_DRAENUNG, 7151, kDraenung, 7);
        Spalten(pListenInfo, T_BILANZ, 7006, kBilanz, 15);
        // The surcharge table's 15 columns are filled by the basin balance, which also defines
        // them for this view.
        pListenInfo->InitTabellenFelder(T_EINSTAU, 15, 7007, T_EINSTAU, 1);
        CBeckenBilanz::SetTabellenFelder(T_EINSTAU, pListenInfo);
        if (MitStoffen()) {
            SetTabellenFelderFrachtN(pListenInfo, T_FRACHT, K_FRACHT, 7016, T_FRACHT);
            SetTabellenFelderFrachtN(pListenInfo, T_KONZ, K_KONZ, 7020, T_KONZ);
        }
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CGruendach");
    // The list is registered while still empty and filled through the same pointer in the last
    // step.
    pDBFeldListe = new CDBFeldListe(2835, 48);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Translates a table position into its kind. In the main program positions 0 to 2 become the
// water-balance kinds counted from TABELLE_WB_M3; a position outside the host's range gives -1,
// which the callers' switches send to their default.
int CGruendach::GetTabellenTyp(int tabelle)
{
    if (iCallingProgramm_g == 6)
        return tabelle >= 0 && tabelle <= 2 ? TABELLE_WB_M3 + tabelle : -1;
    return tabelle >= 0 && tabelle < AnzahlTabellen() ? tabelle : -1;
}

void CGruendach::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (iCallingProgramm_g == 6 || !pListenInfo || !model)
        return;
    switch (GetTabellenTyp(tabelle)) {
    case T_BILANZ:
        // These are the volume columns; the unit depends on whether iWBZeitraum is 1. Peaks and
        // errors from column 10 on keep theirs.
        for (int c = 2; c <= 9; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    case T_FRACHT:
        SetTabellenFeldNameFrachtN(pListenInfo, tabelle, model, kFrachtTitel, K_FRACHT, FrachtEinheitModell(model));
        break;
    case T_KONZ:
        SetTabellenFeldNameFrachtN(pListenInfo, tabelle, model, kKonzTitel, K_KONZ, 1771);
        break;
    default:
        CVerdunstBecken::InitAnzeige(tabelle, model);
        break;
    }
}

int CGruendach::GetEinzelAnzeige(int tabelle)
{
    // The test for the main program comes first because its tables are numbered differently and
    // have no surcharge events.
    return iCallingProgramm_g != 6 && GetTabellenTyp(tabelle) == T_EINSTAU ? 1 : 0;
}

CEreignisListe* CGruendach::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
}

UxString CGruendach::GetTabellenText(int tabelle, int spalte)
{
    if (iCallingProgramm_g == 6) {
        // The area is kept in ha and passed in m²: 0.05 ha gives 500.
        return WasserbilanzText(this, GetTabellenTyp(tabelle), spalte, getWBFlaecheGesamt() * 10000.0);
    }
    const CBodenSpeicher* vs = pBodenSpeicher;
    switch (GetTabellenTyp(tabelle)) {
    case T_VEGETATION:
        switch (spalte) {
        case 0: return sName;
        // The area shown for the vegetation layer is the roof's own, the same member the drainage
        // table shows.
        case 1: return Feld(fBeckenFlaeche);
        case 2: return vs ? Feld(vs->fTiefe) : UxString();
        case 3: return vs ? vs->getNameVerdunstung() : UxString();
        // Stored as a fraction and shown in percent, 0.35 as 35.00; SetTabellenText converts back
        // with 0.01.
        case 4: return vs ? Feld(vs->fNFK * 100.0) : UxString();
        case 5: return vs ? Feld(vs->fAusbauVolumen) : UxString();
        case 6: return vs ? Feld(vs->fSpeicherVolumen) : UxString();
        case 7: return vs ? JaNein(vs->bKLVolAuto) : UxString();
        case 8: return vs ? Feld(vs->fKfWert) : UxString();
        case 9: return vs ? Feld(vs->fSickerFlaeche) : UxString();
        case 10: return vs ? Feld(vs->fSickerRate * 1000.0) : UxString();
        case 11: return vs ? JaNein(vs->bKLSickAuto) : UxString();
        // The targets in this and the next column are the roof's, not the layer's.
        case 12: return sNameZiel;
        case 13: return sNameZielQueb;
        default: return UxString();
        }
    case T_DRAENUNG:
        switch (spalte) {
        case 0: return sName;
        case 1: return Feld(fBeckenFlaeche);
        case 2: return Feld(fTiefe);
        case 3: return Feld(fDauerstau);
        case 4: return Feld(fAusbauVolumen);
        case 5: return Feld(fSpeicherVolumen);
        case 6: return JaNein(bKLVolAuto);
        default: return UxString();
        }
    case T_BILANZ: {
        if (spalte == 0)
            return sName;
        if (spalte == 1)
            return Zahl("%7.0lf", fBeckenFlaeche);
        // Name and area are answered before this point, so they appear without results too.
        // Unknown columns are turned away before the text for missing results, which would
        // otherwise show up in them.
        if (spalte < 0 || spalte > 14)
            return UxString();
        if (!bErgebnis)
            return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString(1802u);
        const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        CBodenSpeicher* v = pBodenSpeicher;
        switch (spalte) {
        case 2: return Feld(v ? v->getSumZulauf() * F : 0.0);
        case 3: return Feld(v ? v->getSumAblauf() * F : 0.0);
        case 4: return Feld(v ? v->getSumUeberlauf() * F : 0.0);
        case 5: return Feld(v ? v->getSumVerdunstung() * F : 0.0);
        case 6: return Feld(getSumZulauf() * F);
        case 7: return Feld(fSumKapAufstieg * F);
        case 8: return Feld(getSumAblauf() * F);
        case 9: return Feld(getSumUeberlauf() * F);
        // From here on no balance factor is applied: peaks and errors do not add up over time.
        case 10: return Feld(getMaxZulauf());
        case 11: return Feld(v ? v->getMaxSicker() : 0.0);
        case 12: return Feld(getMaxUeberlauf());
        case 13: return Feld(getFehlerAbs());
        default: return Feld(getFehlerProz());
        }
    }
    case T_FRACHT:
        return spalte == 0 ? sName : GetTabellenTextFracht(spalte, 0);
    case T_KONZ:
        return spalte == 0 ? sName : GetTabellenTextFracht(spalte, 1);
    default:
        return UxString();
    }
}

// Returns one cell of the load or concentration table. Column 0, the name, is handled by the
// caller and gives an empty text here, as does a column beyond the model's pollutants.
UxString CGruendach::GetTabellenTextFracht(int spalte, int konz)
{
    const int k = konz ? K_KONZ : K_FRACHT;
    if (spalte <= 0 || spalte > AnzahlStoffeModell() * k)
        return UxString();
    // Column 10 of the load table gives i = 9 / 7 = 1 and j = 2, the vegetation layer's overflow
    // for the second pollutant. In the concentration table it gives i = 1 and j = 3, the drainage
    // layer's inflow.
    const int i = (spalte - 1) / k;
    const int j = (spalte - 1) % k;
    CBodenSpeicher* v = pBodenSpeicher;
    const double vzu = v ? v->getSumFZulauf(i) : 0.0;
    const double vab = v ? v->getSumFAblauf(i) : 0.0;
    const double vueb = v ? v->getSumFUeberlauf(i) : 0.0;
    if (!konz) {
        const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        const double werte[K_FRACHT] = {vzu, vab, vueb, v ? v->getEndFracht(i) - v->getAnfangsFracht(i) : 0.0,
                                        getSumFZulauf(i), getSumFAblauf(i), getSumFUeberlauf(i)};
        return Feld(werte[j] * F);
    }
    // No balance factor here: it would scale load and volume alike and cancel out. A load of 0.5
    // kg in 250 m³ gives 0.5 / 250 * 1000 = 2 mg/l.
    const double werte[K_KONZ] = {Konz(vzu, v ? v->getSumZulauf() : 0.0),
                                  Konz(vab, v ? v->getSumAblauf() : 0.0),
                                  Konz(vueb, v ? v->getSumUeberlauf() : 0.0),
                                  Konz(getSumFZulauf(i), getSumZulauf()),
                                  Konz(getSumFAblauf(i), getSumAblauf()),
                                  Konz(getSumFUeberlauf(i), getSumUeberlauf())};
    return Feld(werte[j]);
}

// Returns 1 when the entry was taken over and 0 when it was refused. The column numbers are those
// of the vegetation table in GetTabellenText; columns 7 and 11, the yes/no fields, end in the
// default and cannot be edited.
int CGruendach::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // Only the vegetation layer's table takes input, and only outside the main program.
    if (iCallingProgramm_g == 6 || GetTabellenTyp(tabelle) != T_VEGETATION)
        return 0;
    CBodenSpeicher* vs = pBodenSpeicher;
    double wert = 0.0;
    // Converts the text and stores it times the factor. Text that is not a number leaves the
    // target untouched and refuses the entry.
    auto zahl = [&](double& ziel, double faktor) {
        if (!AlsZahl(text, wert))
            return 0;
        ziel = wert * faktor;
        return 1;
    };
    switch (spalte) {
    case 0: {
        UxString name = text;
        name.Trim();
        if (name.IsEmpty())
            return 0;
        // Links by name follow the new name.
        if (name != sName) {
            // The links are updated while sName still holds the old name; setName follows after
            // that.
            BezuegeAktualisieren(name);
            setName(name);
        }
        return 1;
    }
    case 1: return zahl(fBeckenFlaeche, 1.0);
    case 2: return vs ? zahl(vs->fTiefe, 1.0) : 0;
    case 3:
        if (!vs)
            return 0;
        vs->setNameVerdunstung(text);
        return 1;
    case 4: return vs ? zahl(vs->fNFK, 0.01) : 0;
    case 5: return vs ? zahl(vs->fAusbauVolumen, 1.0) : 0;
    case 6: return vs ? zahl(vs->fSpeicherVolumen, 1.0) : 0;
    case 8: return vs ? zahl(vs->fKfWert, 1.0) : 0;
    case 9: return vs ? zahl(vs->fSickerFlaeche, 1.0) : 0;
    // Entered in l/s and stored in m³/s: 2.5 becomes 0.0025.
    case 10: return vs ? zahl(vs->fSickerRate, 0.001) : 0;
    case 12:
        sNameZiel = text;
        // The links are renewed at once from the names. This concerns the layer too, since its
        // overflow goes where the roof drains.
        Zuordnen();
        return 1;
    case 13:
        sNameZielQueb = text;
        Zuordnen();
        return 1;
    default:
        return 0;
    }
}

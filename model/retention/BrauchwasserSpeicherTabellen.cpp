// The cistern in the list views: its table layouts per host, cell texts, the result lists of
// its balance and its database field list.
#include "model/retention/BrauchwasserSpeicher.h"

#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"
#include "model/retention/RetentionHilfen.h"

CDib* CBrauchwasserSpeicher::pBitmapEinzel = nullptr;
CDib* CBrauchwasserSpeicher::pBitmapGruppe = nullptr;

namespace {

// Table types of the main program's water balance in m³, mm and %.
constexpr int TYP_WB_M3 = 13;
constexpr int TYP_WB_PROZ = 15;
// The simulation hosts' tables whose rows are the balance's records, and the load tables.
constexpr int TYP_UEBERLAUF = 6;
constexpr int TYP_OPTIMIERUNG = 9;
constexpr int TYP_WASSERBILANZ = 5;
constexpr int TYP_FRACHT = 11;
constexpr int TYP_KONZ = 12;
// The kinds the report can switch off: the water balance and the event lists.
constexpr int ART_WASSERBILANZ = 3;
constexpr int ART_EREIGNISSE = 7;

bool Simulation() { return CTarveloObjekt::IsTarvBasis() != 0; }

// Name, target, area, then inflow, evaporation, withdrawal and outflow in the table's unit.
void Wasserbilanz(CListenInfo* info, int t, UINT einheitZufluss, UINT einheitAnteile)
{
    if (!info)
        return;
    CFeldInfo spalten[7] = {{120, 0, 1780, 1094, 1},           {120, 0, 1660, 1094, 1},
                            {80, 1, 1528, 1755, 1},            {120, 1, 2535, einheitZufluss, 1},
                            {120, 1, 2536, einheitAnteile, 1}, {120, 1, 4018, einheitAnteile, 1},
                            {120, 1, 2538, einheitAnteile, 1}};
    for (int c = 0; c < 7; ++c)
        info->SetTabellenFelder(t, c, spalten[c]);
}

// The name, then three loads (or concentrations) per pollutant slot; the model names them
// when the table is shown.
void Frachten(CListenInfo* info, int t, UINT titel)
{
    info->InitTabellenFelder(t, 1 + MAX_STOFFE * 3, titel, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    CFeldInfo fracht(90, 1, 1661, 1716, 1);
    for (int c = 1; c <= MAX_STOFFE * 3; ++c)
        info->SetTabellenFelder(t, c, fracht);
}

// A table whose layout comes with its host: the cistern's name.
void NurName(CListenInfo* info, int t, UINT titel, int art)
{
    info->InitTabellenFelder(t, 1, titel, art, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
}

} // namespace

void CBrauchwasserSpeicher::SetTabellenFelderWBM3(CListenInfo* info, int t) { Wasserbilanz(info, t, 1756, 1756); }

void CBrauchwasserSpeicher::SetTabellenFelderWBMM(CListenInfo* info, int t) { Wasserbilanz(info, t, 1774, 1774); }

// The inflow stays in mm; the shares are percent of it.
void CBrauchwasserSpeicher::SetTabellenFelderWBPROZ(CListenInfo* info, int t) { Wasserbilanz(info, t, 1774, 1816); }

void CBrauchwasserSpeicher::InitTabellen()
{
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
        for (int t = 0; t < 3; ++t)
            pListenInfo->InitTabellenFelder(t, 7, 2541 + static_cast<UINT>(t), 0, 1);
        SetTabellenFelderWBM3(pListenInfo, 0);
        SetTabellenFelderWBMM(pListenInfo, 1);
        SetTabellenFelderWBPROZ(pListenInfo, 2);
    } else if (!Simulation()) {
        pListenInfo = new CListenInfo(3, 2815, 1176, 8026, 47, 1);
        NurName(pListenInfo, 0, 7001, 0);
        NurName(pListenInfo, 1, 7009, 0);
        NurName(pListenInfo, 2, 7002, 0);
    } else {
        pListenInfo = new CListenInfo(13, 2815, 1176, 8026, 47, 1);
        static const UINT titel[6] = {7001, 7009, 7005, 7002, 7003, 7006};
        for (int t = 0; t < 6; ++t)
            NurName(pListenInfo, t, titel[t], t == TYP_WASSERBILANZ ? ART_WASSERBILANZ : 0);
        NurName(pListenInfo, 10, 2245, 0);
        // The result lists take the balance's own columns.
        static const int spalten[4] = {13, 10, 9, 7};
        static const UINT listen[4] = {1616, 1598, 2228, 2230};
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
    if (!pDBFeldListe) {
        pDBFeldListe = new CDBFeldListe(2815, 47);
        CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
        ErzeugeDBFelder(pDBFeldListe);
    }
}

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

UxString CBrauchwasserSpeicher::GetTabellenText(int tabelle, int spalte)
{
    const int typ = GetTabellenTyp(tabelle);
    if (typ < 0)
        return UxString();
    if (iCallingProgramm_g == 6) {
        // The cistern's water balance is the flow element's, with the area above it.
        const int wb = TABELLE_WB_M3 + (typ - TYP_WB_M3);
        return WasserbilanzText(this, wb, spalte, getFlaecheRekursiv() * 10000.0);
    }
    // The result lists show the balance's records, not the cistern.
    if (Simulation() && typ >= TYP_UEBERLAUF && typ <= TYP_OPTIMIERUNG)
        return UxString();
    if (spalte == 0)
        return sName;
    if (Simulation() && (typ == TYP_FRACHT || typ == TYP_KONZ))
        return GetTabellenTextFracht(spalte, typ == TYP_KONZ ? 1 : 0);
    return UxString();
}

int CBrauchwasserSpeicher::SetTabellenText(UxString, int, int)
{
    // The water balance is computed, and the name is changed through the element's sheet.
    return 0;
}

void CBrauchwasserSpeicher::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!Simulation() || !pListenInfo)
        return;
    const int typ = GetTabellenTyp(tabelle);
    if (typ == TYP_WASSERBILANZ) {
        const int proJahr = model && model->iWBZeitraum == 1 ? 1 : 0;
        for (int c = 3; c <= 7; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, proJahr, 0);
    } else if (typ == TYP_FRACHT || typ == TYP_KONZ) {
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, typ == TYP_KONZ ? 1 : 0);
    } else {
        CBecken::InitAnzeige(tabelle, model);
    }
}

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
    return pBilanz->ZeigeListe(liste);
}

int CBrauchwasserSpeicher::SchreibeBilanzBericht(CRtfFile* datei, int typ)
{
    if (!pBilanz)
        return 1;
    GetAktiveEinzelListe(typ);
    return pBilanz->SchreibeBericht(datei, typ);
}

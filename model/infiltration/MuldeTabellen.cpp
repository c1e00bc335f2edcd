// The swale in the list views: its table layouts, database field list, cell texts and
// bitmaps. The design host shows the three water-balance tables of a flow element.
#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "platform/Number.h"

namespace {

enum EWasserbilanz { WB_M3 = 9, WB_MM = 10, WB_PROZ = 11 };

UxString Zahl(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert));
}

// The seven water-balance columns: name, target, area, then inflow, evaporation,
// infiltration and outflow in the table's unit.
void WasserbilanzSpalten(CListenInfo* info, int t, UINT einheitZufluss, UINT einheitAnteile)
{
    CFeldInfo spalten[] = {{120, 0, 1780, 1094, 1},
                           {120, 0, 1660, 1094, 1},
                           {80, 1, 1528, 1755, 1},
                           {120, 1, 2535, einheitZufluss, 1},
                           {120, 1, 2536, einheitAnteile, 1},
                           {120, 1, 2537, einheitAnteile, 1},
                           {120, 1, 2538, einheitAnteile, 1}};
    for (int c = 0; c < 7; ++c)
        info->SetTabellenFelder(t, c, spalten[c]);
}

} // namespace

void CMulde::InitTabellen()
{
    if (pListenInfo)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9101);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9102);
    const int host = iCallingProgramm_g;
    if (host == 6) {
        pListenInfo = new CListenInfo(3, 2851, 1111, 8015, 42, 1);
        pListenInfo->InitTabellenFelder(0, 7, 2541, WB_M3, 1);
        pListenInfo->InitTabellenFelder(1, 7, 2542, WB_MM, 1);
        pListenInfo->InitTabellenFelder(2, 7, 2543, WB_PROZ, 1);
        WasserbilanzSpalten(pListenInfo, 0, 1756, 1756);
        WasserbilanzSpalten(pListenInfo, 1, 1774, 1774);
        WasserbilanzSpalten(pListenInfo, 2, 1774, 1816);
    } else {
        // The other hosts' layouts are named; their columns come with those hosts.
        struct Tabelle {
            int spalten;
            UINT titel;
        };
        static const Tabelle planung[] = {{10, 7001}, {6, 7004}, {8, 7002}};
        static const Tabelle simulation[] = {{16, 7001}, {13, 7004}, {9, 7005}, {8, 7002}, {12, 7003},
                                             {18, 7006}, {15, 7007}, {97, 7016}, {73, 7020}};
        const bool pelvar = CTarveloObjekt::IsPelvarBasis() != 0;
        const Tabelle* tabellen = pelvar ? planung : simulation;
        int anzahl = pelvar ? 3 : (CTarveloObjekt::IsTovra() ? 9 : 7);
        pListenInfo = new CListenInfo(anzahl, 2851, 1111, 8015, 42, 1);
        for (int t = 0; t < anzahl; ++t)
            pListenInfo->InitTabellenFelder(t, tabellen[t].spalten, tabellen[t].titel, GetTabellenTypFuer(host, t), 1);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CMulde");
    pDBFeldListe = new CDBFeldListe(2851, 42);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CMulde::GetTabellenTypFuer(int host, int tabelle)
{
    switch (host) {
    case 6:
        return tabelle >= 0 && tabelle <= 2 ? WB_M3 + tabelle : -1;
    case 1:
    case 3:
    case 5: {
        static const int typen[] = {0, 1, 3};
        return tabelle >= 0 && tabelle <= 2 ? typen[tabelle] : -1;
    }
    case 2:
        return tabelle >= 0 && tabelle <= 6 ? tabelle : -1;
    case 4:
    case 7:
    case 8:
        return tabelle >= 0 && tabelle <= 8 ? tabelle : -1;
    default:
        return -1;
    }
}

int CMulde::GetTabellenTyp(int tabelle)
{
    return GetTabellenTypFuer(iCallingProgramm_g, tabelle);
}

UxString CMulde::GetTabellenText(int tabelle, int spalte)
{
    if (iCallingProgramm_g != 6)
        return UxString();
    const int typ = GetTabellenTyp(tabelle);
    if (typ != WB_M3 && typ != WB_MM && typ != WB_PROZ)
        return UxString();
    const double A = getFlaecheRekursiv() * 10000.0;
    const double Q = getQzuWB();
    if (typ == WB_MM && (spalte < 0 || (spalte > 0 && !(A > 0.0))))
        return UxString(" 0");
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return sNameZiel;
    case 2:
        return Zahl(typ == WB_MM ? "%10.0lf" : "%10.1lf", A);
    default:
        break;
    }
    if (spalte < 3 || spalte > 6)
        return UxString();
    const double anteile[] = {100.0, ProzVerd, ProzVers, ProzQab};
    const double p = anteile[spalte - 3];
    switch (typ) {
    case WB_M3:
        return Zahl("%10.1lf", Q * p * 0.01);
    case WB_MM:
        return Zahl("%10.0lf", Q * p * 10.0 / A);
    default:
        return Zahl("%10.1lf", p);
    }
}

int CMulde::SetTabellenText(UxString, int, int)
{
    // The design host's tables only show the balance.
    return 0;
}

void CMulde::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    CVerdunstSickerBecken::InitAnzeige(tabelle, model);
}

int CMulde::GetEinzelAnzeige(int tabelle)
{
    return GetTabellenTyp(tabelle) == 6 ? 1 : 0;
}

CObjektListe* CMulde::GetAktiveEinzelListe(int)
{
    // The event view of the simulation hosts walks the balance's own event list, which no
    // object list stands for here; no table of the design host has a single view.
    return nullptr;
}

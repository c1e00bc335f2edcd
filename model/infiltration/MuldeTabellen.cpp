// The swale in the list views: its table layouts, database field list, cell texts and
// bitmaps. The design host shows the three water-balance tables of a flow element.
#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"

namespace {

// The values must stay consecutive and in table order, because GetTabellenTypFuer computes the
// type in host 6 as WB_M3 + tabelle: table 1 gives 10, which is WB_MM.
enum EWasserbilanz { WB_M3 = 9, WB_MM = 10, WB_PROZ = 11 };

} // namespace

// Builds the layout on the first call; later calls return at once, so it stays the one for the
// host that iCallingProgramm_g named then. Bitmaps and the database field list are created in the
// same pass.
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
        InitWasserbilanzTabellen(pListenInfo, WB_M3);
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
        // The count must not exceed the rows of the chosen array: planung has 3, simulation 9.
        // With 7, the last two rows (titles 7016 and 7020) drop out, so tables shared by both
        // simulation variants have to stand in front.
        int anzahl = pelvar ? 3 : (CTarveloObjekt::IsTovra() ? 9 : 7);
        pListenInfo = new CListenInfo(anzahl, 2851, 1111, 8015, 42, 1);
        // Row t and the type for t have to describe the same table. In a design host t = 2 pairs
        // title 7002 with type 3, and simulation row 3 carries the same title and column count.
        for (int t = 0; t < anzahl; ++t)
            pListenInfo->InitTabellenFelder(t, tabellen[t].spalten, tabellen[t].titel, GetTabellenTypFuer(host, t), 1);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CMulde");
    pDBFeldListe = new CDBFeldListe(2851, 42);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Layout building and cell lookup share this mapping. A table number outside the host's range, or
// an unknown host, gives -1, for which GetTabellenText returns an empty text.
int CMulde::GetTabellenTypFuer(int host, int tabelle)
{
    switch (host) {
    case 6:
        return tabelle >= 0 && tabelle <= 2 ? WB_M3 + tabelle : -1;
    case 1:
    case 3:
    case 5: {
        // The design hosts leave out type 2, so their third table jumps to type 3.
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
    // The factor turns hectares into square metres: 0.05 becomes 500.
    const double A = getWBFlaecheGesamt() * 10000.0;
    switch (GetTabellenTyp(tabelle)) {
    case WB_M3:
        return GetTabellenTextWMM3(spalte, A);
    case WB_MM:
        return GetTabellenTextWMMM(spalte, A);
    case WB_PROZ:
        return GetTabellenTextWMPROZ(spalte, A);
    default:
        return UxString();
    }
}

int CMulde::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // Only the simulation hosts edit cells, and only the dimensions (type 0).
    const int host = iCallingProgramm_g;
    if (CTarveloObjekt::IsPelvarBasis() || host == 6 || GetTabellenTyp(tabelle) != 0)
        return 0;
    double* const werte[] = {&fLaenge,     &fBreite, &fSohlLaenge,    &fSohlBreite,    &fNeigung,        &fTiefe,
                             &fUeberlaufhoehe, &fBeckenFlaeche, &fSohlFlaeche, &fAusbauVolumen, &fSpeicherVolumen};
    // Column 1 maps to werte[0] and column 11 to werte[10], so the array order is the column
    // order. The result is what Scanf returns, not a fixed 1 as for the text columns.
    if (spalte >= 1 && spalte <= 11)
        return text.Scanf(*werte[spalte - 1]);
    switch (spalte) {
    case 0:
        sName = text;
        return 1;
    case 12:
        // Text other than these two leaves the flag as it was and still returns 1.
        if (text == "Ja")
            bKLVolAuto = 1;
        else if (text == "Nein")
            bKLVolAuto = 0;
        return 1;
    case 13:
        sNameZiel = text;
        return 1;
    case 14:
        sNameZielQueb = text;
        return 1;
    case 15:
        setNameVerdunstung(text);
        return 1;
    default:
        return 0;
    }
}

void CMulde::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    // Types 5, 7 and 8 are finished inside this block and return before the base call; other
    // types, other hosts and a null model go on to the base.
    if (iCallingProgramm_g != 6 && !CTarveloObjekt::IsPelvarBasis() && pListenInfo && model) {
        switch (GetTabellenTyp(tabelle)) {
        case 5:
            for (int c = 3; c <= 12; ++c)
                pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
            return;
        case 7:
            // Inflow, infiltration, overflow and the soil storage's accumulated load.
            SetTabellenFeldNameFracht2(pListenInfo, tabelle, model, 2033, 2027);
            return;
        case 8:
            SetTabellenFeldNameKonz(pListenInfo, tabelle, model);
            return;
        default:
            break;
        }
    }
    CVerdunstSickerBecken::InitAnzeige(tabelle, model);
}

int CMulde::GetEinzelAnzeige(int tabelle)
{
    return GetTabellenTyp(tabelle) == 6 ? 1 : 0;
}

CEreignisListe* CMulde::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
}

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

namespace {

UxString Zahl(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert));
}

// The simulation hosts show the area's flow events as a table of their own, behind the
// main program's tables.
constexpr int kEreignisTabelle = 4;
constexpr int kEreignisTyp = 6;

bool SimHost()
{
    return CTarveloObjekt::IsTarvBasis() != 0;
}

} // namespace

void CMRFlaeche::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(SimHost() ? kEreignisTabelle + 1 : 4, 2825, 1048, 8018, 33, 1);
    pListenInfo->InitTabellenFelder(0, 4, 7000, 0, 1);
    CFeldInfo daten[] = {{120, 0, 1780, 1094, 1}, {120, 0, 1660, 1094, 1}, {80, 1, 1648, 1755, 1},
                         {120, 0, 1649, 1094, 1}};
    for (int c = 0; c < 4; ++c)
        pListenInfo->SetTabellenFelder(0, c, daten[c]);
    // The water-balance tables belong to the flow element; their columns come with it.
    pListenInfo->InitTabellenFelder(1, 7, 2541, 7, 1);
    pListenInfo->InitTabellenFelder(2, 7, 2542, 8, 1);
    pListenInfo->InitTabellenFelder(3, 7, 2543, 9, 1);
    SetTabellenFelderWBM3(pListenInfo, 1);
    SetTabellenFelderWBMM(pListenInfo, 2);
    SetTabellenFelderWBPROZ(pListenInfo, 3);
    if (SimHost()) {
        pListenInfo->InitTabellenFelder(kEreignisTabelle, 10, 7024, 7, 1);
        CAbflussBilanz::SetTabellenFelder(kEreignisTabelle, pListenInfo);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CMRFlaeche");
    pDBFeldListe = new CDBFeldListe(2825, 33);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CMRFlaeche::GetTabellenTyp(int tabelle)
{
    switch (tabelle) {
    case 0:
        return 0;
    case 1:
        return 7;
    case 2:
        return 8;
    case 3:
        return 9;
    case kEreignisTabelle:
        return SimHost() ? kEreignisTyp : -1;
    default:
        return -1;
    }
}

CObjektListe* CMRFlaeche::GetAktiveEinzelListe(int tabelle)
{
    if (pAbflussBilanz) {
        if (GetTabellenTyp(tabelle) == kEreignisTyp)
            pAbflussBilanz->SetAktiveTabelle(0);
        else
            pAbflussBilanz->setEreignisListe(nullptr);
    }
    return nullptr;
}

UxString CMRFlaeche::GetTabellenText(int tabelle, int spalte)
{
    const double flaeche = getWBFlaecheGesamt() * 10000.0;
    switch (GetTabellenTyp(tabelle)) {
    case 0: break;
    case 7: return GetTabellenTextWMM3(spalte, flaeche);
    case 8: return GetTabellenTextWMMM(spalte, flaeche);
    case 9: return GetTabellenTextWMPROZ(spalte, flaeche);
    default: return UxString();
    }
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return sNameZiel;
    case 2:
        return Zahl("%7.2lf", getFlaeche() * 10000.0);
    case 3:
        return ABP;
    default:
        return UxString();
    }
}

int CMRFlaeche::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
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
    int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : GetAnzahlStoffe();
    if (spalte > n)
        return UxString();
    double fracht = getSumFab(spalte - 1);
    double v;
    if (modus == 0) {
        double faktor = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        v = fracht * faktor;
    } else {
        v = fSumAblauf > 0.0 ? fracht / fSumAblauf * 1000.0 : 0.0;
    }
    return FormatFracht(v);
}

int CMRFlaeche::CheckData(int code)
{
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
            if (iCallingProgramm_g != 2 || fVersionsNummerDatei_g > 3.716 || !erstes)
                throw CFehler(c, FEHLER_MODELL, 5027, sName);
            if (auto* g = dynamic_cast<CGebiet*>(erstes)) {
                pGebiet = g;
                GEBIET = g->getName();
            }
        }
    }
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7) {
        if (!pStoffRW)
            throw CFehler(c, FEHLER_MODELL, 5144, sName);
        if (CTarveloObjekt::bGuete && pTarveloObjekt && pTarveloObjekt->pStoffG) {
            for (const char* stoff : {"ALK", "CT"})
                if (pTarveloObjekt->pStoffG->getIndex(UxString(stoff)) < 0)
                    throw CFehler(c, FEHLER_MODELL, 5151, UxString(stoff));
        }
    }
    return r;
}

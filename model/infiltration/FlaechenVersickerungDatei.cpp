// The area infiltration's records (CSV system file, archive, database fields, map record),
// its table views and its data check. The soil storage travels inside the records.
#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/InfiltrationTabellen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/MoData.h"
#include "platform/Number.h"

#include <cmath>

namespace {

enum EWasserbilanz { WB_M3 = 9, WB_MM = 10, WB_PROZ = 11 };
// The other design hosts' data and design tables.
enum EPlanung { T_DATEN = 0, T_VORDIM = 3 };

bool AndererPlanungsHost()
{
    const int h = iCallingProgramm_g;
    return h == 1 || h == 3 || h == 5;
}

UxString Zahl(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert));
}

} // namespace

// ---- CSV record ----

void CFlaechenVersickerung::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out, UxString(2831u).c_str());
    CSickerBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1648u) << UxString(1668u) << UxString("Kf-Wert [m/s]") << UxString("erf. Fläche") << UxString("Flächeneinheit (0 m², 1 ha)")
            << UxString(1570u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeBodenKopf(out);
    bAusgabeKopf = 0;
}

void CFlaechenVersickerung::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    SchreibeSatzAnfang(out, UxString(2831u).c_str());
    CSickerBecken::SchreibeObjekt(out, 0);
    try {
        out << fBeckenFlaeche << fFugenanteil << fKfWert << fFlaecheErf << iTypAnzeige << sNameBodenKlasse;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeBodenSatz(out);
}

void CFlaechenVersickerung::LeseObjekt(UxCSVInput& in, double version)
{
    CSickerBecken::LeseObjekt(in, version);
    bool gelesen = true;
    try {
        in >> &fBeckenFlaeche >> &fFugenanteil >> &fKfWert >> &fFlaecheErf >> &iTypAnzeige >> sNameBodenKlasse;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        gelesen = false;
    }
    // Both sub-elements exist after any record, so that the element keeps its invariant.
    auto* boden = new CBodenSpeicher(pTarveloObjekt, UxString("BS"), 1);
    boden->LoescheAusListe();
    SetzeBodenSpeicher(boden);
    auto* flaeche = new CMRFlaeche(pTarveloObjekt, UxString("OF"));
    flaeche->LoescheAusListe();
    SetzeOberflaeche(flaeche);
    if (gelesen)
        boden->LeseObjekt(in, version);
}

// ---- Archive ----

void CFlaechenVersickerung::Serialize(CArchive& ar)
{
    CSickerBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    const bool alteFlaeche = v > 3.432 && v < 3.546;
    const bool vor376 = v < 3.76;
    const bool mitFlaeche = vor376 && CheckVersionsNummer(v, 3.548);
    const bool mitBoden = CheckVersionsNummer(v, 3.309);
    const bool mitReserve = CheckVersionsNummer(v, 3.314);
    if (ar.IsStoring()) {
        ar << fBeckenFlaeche << fFugenanteil << fKfWert << fFlaecheErf << iTypAnzeige << sNameBodenKlasse;
        if (alteFlaeche)
            ar << static_cast<const CObject*>(pOberflaeche);
        if (mitFlaeche)
            ar << static_cast<const CObject*>(pOberflaeche);
        if (mitBoden)
            ar << static_cast<const CObject*>(pBodenSpeicher);
        if (mitReserve)
            ar << 0.0;
        return;
    }
    ar >> fBeckenFlaeche >> fFugenanteil >> fKfWert >> fFlaecheErf >> iTypAnzeige >> sNameBodenKlasse;
    if (alteFlaeche) {
        ar.DiscardObject(ReadOwned<CMRFlaeche>(ar));
    }
    if (mitFlaeche) {
        SetzeOberflaeche(ReadOwned<CMRFlaeche>(ar));
    } else if (vor376) {
        SetzeOberflaeche(new CMRFlaeche());
    }
    if (mitBoden) {
        CBodenSpeicher* boden = ReadOwned<CBodenSpeicher>(ar);
        // A file without one keeps the storage the default constructor made.
        if (boden)
            SetzeBodenSpeicher(boden);
    }
    if (mitReserve) {
        double reserve = 0.0;
        ar >> reserve;
    }
}

// ---- Database fields ----

void CFlaechenVersickerung::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("FLAECHE", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("FUGE", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("TYPANZ", DBFELD_INT, 5, 0);
    liste->AddFeld("NAMBOD", DBFELD_TEXT, 40, 0);
    liste->AddFeld("Kf", DBFELD_DOUBLE, 10, 5);
    ErzeugeBodenTabellen(liste);
    knoten::ErzeugeLastFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

int CFlaechenVersickerung::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    int k = CObjekt::SchreibeDBFelder(liste, n);
    liste->SetValue(UxString("FLAECHE"), iTypAnzeige == 1 ? fBeckenFlaeche * 10000.0 : fBeckenFlaeche, k + 1);
    liste->SetValue(UxString("FUGE"), fFugenanteil, k + 2);
    liste->SetValue(UxString("TYPANZ"), iTypAnzeige, k + 3);
    liste->SetValue(UxString("NAMBOD"), sNameBodenKlasse, k + 4);
    liste->SetValue(UxString("Kf"), fKfWert, k + 5);
    k = SchreibeBodenTabellen(liste, k + 6, pBodenSpeicher);
    if (pBodenSpeicher) {
        UxString bsName = UxString("BS_") + sName;
        pBodenSpeicher->setName(bsName);
    }
    // As the swale: what seeped from the surface into the soil storage is its outflow.
    k = knoten::SchreibeLastFelder(*this, liste, k, AnzahlStoffeModell(), [this](int i) {
        CBodenSpeicher* boden = pBodenSpeicher;
        return knoten::LastSummen{getSumFZulauf(i), getSumFSicker(i), getSumFUeberlauf(i),
                                  boden ? boden->getRueckhalt(i) : 0.0, boden ? boden->getSumFSicker(i) : 0.0, 0.0};
    });
    return knoten::SchreibeAusgabeFelder(*this, liste, k);
}

int CFlaechenVersickerung::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    if (!liste)
        return n;
    int k = CObjekt::LeseDBFelder(liste, n);
    liste->GetValue(UxString("TYPANZ"), iTypAnzeige, k + 3);
    // A record without the field leaves the area as it is, unconverted.
    double flaeche = std::nan("");
    liste->GetValue(UxString("FLAECHE"), flaeche, k + 1);
    if (!std::isnan(flaeche))
        fBeckenFlaeche = iTypAnzeige == 1 ? flaeche * 0.0001 : flaeche;
    liste->GetValue(UxString("FUGE"), fFugenanteil, k + 2);
    liste->GetValue(UxString("NAMBOD"), sNameBodenKlasse, k + 4);
    liste->GetValue(UxString("Kf"), fKfWert, k + 5);
    k = knoten::LeseLastFelder(liste, LeseBodenTabellen(liste, k + 6, pBodenSpeicher));
    return knoten::LeseAusgabeFelder(*this, liste, k);
}

// ---- Map record ----

int CFlaechenVersickerung::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CFlaechenVersickerung::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// ---- Tables ----

void CFlaechenVersickerung::InitTabellen()
{
    if (pListenInfo)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9052);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9053);
    if (AndererPlanungsHost()) {
        pListenInfo = new CListenInfo(2, 2831, 1053, 8070, 49, 1);
        const CFeldInfo daten[] = {{120, 0, 1780, 1094, 1}, {80, 1, 1528, 1755, 1}, {80, 1, 1713, 1777, 1},
                                   {80, 1, 1668, 1816, 1},  {80, 1, 7152, 1755, 1}, {80, 1, 7153, 1752, 1}};
        const CFeldInfo vordim[] = {{120, 0, 1780, 1094, 1}, {80, 1, 1648, 1755, 1}, {80, 1, 1528, 1755, 1},
                                    {80, 1, 1548, 1755, 1},  {60, 1, 1793, 1779, 1}, {80, 1, 7397, 1773, 1},
                                    {80, 1, 7398, 1753, 1},  {80, 1, 7405, 1755, 1}};
        pListenInfo->InitTabellenFelder(0, 6, 7000, 0, 1);
        for (int c = 0; c < 6; ++c) {
            CFeldInfo f = daten[c];
            pListenInfo->SetTabellenFelder(0, c, f);
        }
        pListenInfo->InitTabellenFelder(1, 8, 7002, 0, 1);
        for (int c = 0; c < 8; ++c) {
            CFeldInfo f = vordim[c];
            pListenInfo->SetTabellenFelder(1, c, f);
        }
    } else if (iCallingProgramm_g == 6) {
        pListenInfo = new CListenInfo(3, 2831, 1053, 8070, 49, 1);
        InitWasserbilanzTabellen(pListenInfo, WB_M3);
    } else {
        pListenInfo = BenannteTabellen(AnlagenTabellenSimulation(iCallingProgramm_g, true), 2831, 1053, 8070, 49);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CFlaechenVersickerung");
    pDBFeldListe = new CDBFeldListe(2831, 49);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CFlaechenVersickerung::GetTabellenTyp(int tabelle)
{
    if (AndererPlanungsHost())
        return tabelle == 0 ? T_DATEN : (tabelle == 1 ? T_VORDIM : -1);
    if (iCallingProgramm_g != 6) {
        // The simulation hosts number their tables by index: seven, nine with the loads.
        const int anzahl = static_cast<int>(AnlagenTabellenSimulation(iCallingProgramm_g, true).size());
        return tabelle >= 0 && tabelle < anzahl ? tabelle : -1;
    }
    return tabelle >= 0 && tabelle <= 2 ? WB_M3 + tabelle : -1;
}

void CFlaechenVersickerung::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    const int typ = AndererPlanungsHost() || iCallingProgramm_g == 6 ? -1 : GetTabellenTyp(tabelle);
    if (pListenInfo && model && typ == 5) {
        for (int spalte : {2, 3, 4, 6, 7, 8})
            pListenInfo->SetTabellenFeldUnitWB(tabelle, spalte, model->iWBZeitraum == 1, 0);
    } else if (pListenInfo && model && (typ == 7 || typ == 8)) {
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, typ == 8 ? 1 : 0);
    } else {
        CSickerBecken::InitAnzeige(tabelle, model);
    }
}

UxString CFlaechenVersickerung::GetTabellenText(int tabelle, int spalte)
{
    if (AndererPlanungsHost())
        return GetTabellenTextPlanung(GetTabellenTyp(tabelle), spalte);
    const int typ = GetTabellenTyp(tabelle);
    if (iCallingProgramm_g != 6) {
        if (typ == 7 || typ == 8)
            return GetTabellenTextFracht(spalte, typ == 8 ? 1 : 0);
        return typ >= 0 && spalte == 0 ? sName : UxString();
    }
    if (typ != WB_M3 && typ != WB_MM && typ != WB_PROZ)
        return UxString();
    // This element adds its own area to every area whose water reaches it.
    const double A = getWBFlaecheGesamt() * 10000.0;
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

UxString CFlaechenVersickerung::GetTabellenTextPlanung(int typ, int spalte)
{
    if (typ < 0 || spalte < 0)
        return UxString();
    if (spalte == 0)
        return sName;
    // The connected area counts the element's own surface, as the design does.
    const double ages = getWBFlaecheGesamt() * 10000.0;
    if (typ == T_DATEN) {
        switch (spalte) {
        case 1: return Zahl("%7.0lf", ages);
        case 2: return ExponentText(fKfWert);
        case 3: return Zahl("%7.2lf", fFugenanteil);
        case 4: return Zahl("%7.2lf", fSickerFlaeche);
        case 5: return Zahl("%7.2lf", fSickerRate * 1000.0);
        default: return UxString();
        }
    }
    switch (spalte) {
    case 1: return Zahl("%7.2lf", fBeckenFlaeche * 10000.0);
    case 2: return Zahl("%7.0lf", ages);
    case 3: return Zahl("%7.0lf", getFlaecheRed() * 10000.0);
    case 4: return Zahl("%7.1lf", fNBem);
    default: break;
    }
    if (spalte > 7)
        return UxString();
    // The design's results only once the design has run.
    if (!bVordimGueltig)
        return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString(1802u);
    switch (spalte) {
    case 5: return Zahl("%7.1lf", fDauerMass);
    case 6: return Zahl("%7.1lf", fRegenspendeMass);
    default: return Zahl("%7.2lf", fFlaecheErf);
    }
}

int CFlaechenVersickerung::SetTabellenText(UxString, int, int)
{
    return 0;
}

int CFlaechenVersickerung::GetEinzelAnzeige(int tabelle)
{
    return tabelle == 6 ? 1 : 0;
}

CEreignisListe* CFlaechenVersickerung::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
}

// ---- Checks ----

int CFlaechenVersickerung::CheckData(int code)
{
    CAbfluss::CheckData(code);
    if (!pZielQueb)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5014u, sName);
    // The swale's text names a swale; this element has a text of its own.
    if (!pBodenSpeicher)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5063u, sName);
    pBodenSpeicher->CheckData(code);
    if (fVersionsNummerDatei_g < 3.6) {
        if (!pOberflaeche)
            throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5118u, sName);
        pOberflaeche->CheckData(code);
    } else if (pOberflaeche) {
        pOberflaeche->CheckData(code);
    }
    return 1;
}

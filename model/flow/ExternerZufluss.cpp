/*
 * Feeds water from outside the network into a target element. In each step Abfluss takes the flow
 * from a time series, a pattern or a constant, hands it on without storing any, keeps sums and
 * maxima, and has Fracht add the loads of the chosen dry-weather substances. Names are what
 * records keep; Zuordnen turns them into pointers and indices, CheckData then tests these, and
 * only after that can the steps rely on them. Series and pattern come from two further bases with
 * equally named members, which is why calls and sNameLink carry the class name.
 */
#include "model/flow/ExternerZufluss.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Zeitreihe.h"
#include "platform/Number.h"
#include "model/objects/InModellListe.h"

#include <algorithm>

using knoten::Text;

IMPLEMENT_SERIAL(CExternerZufluss, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CExternerZufluss)

CExternerZufluss::CExternerZufluss() : CAbfluss()
{
    CExternerZufluss::Init1();
}

CExternerZufluss::CExternerZufluss(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Listen(model);
    CExternerZufluss::Init1();
}

CExternerZufluss::CExternerZufluss(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CAbfluss(model)
{
    Listen(model);
    CExternerZufluss::Init1();
    // Listing and defaults come first, so that a line ending after the substance name still leaves
    // a complete object.
    LeseSatzImKonstruktor(*this, in, format, version);
}

CExternerZufluss::CExternerZufluss(CTarveloObjekt* model, CExternerZufluss* quelle) : CAbfluss(model, quelle)
{
    Listen(model);
    // Resets the series and pattern bases as well, so it must stand before the copy that fills
    // them.
    CExternerZufluss::Init1();
    operator=(quelle);
}

CExternerZufluss::~CExternerZufluss()
{
    // The model's list would otherwise keep a pointer to the destroyed element.
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::ExtZuflussListe);
}

void CExternerZufluss::Listen(CTarveloObjekt* model)
{
    modellliste::Eintragen(this, model, &CTarveloObjekt::ExtZuflussListe);
}

void CExternerZufluss::Init1()
{
    // The model's table set-up does not know this class: its descriptors are made here.
    InitTabellen();
    sTypName = Text(2896);
    sKurzName = Text(4012);
    iTyp = TYP_EXTZUFLUSS;
    iImageID = 157;
    bAusgabeZulauf = 0;
    CObjektMitZeitreihe::Init1();
    CObjektMitGanglinie::Init1();
    pStoffTW = nullptr;
    iZuflussTyp = ZEITREIHE;
    fZuflussKonst = 0.0;
    // Both stay at -1 until Zuordnen passes them to TWIndizes to be filled.
    iIndexAlk = iIndexCt = -1;
}

void CExternerZufluss::Init2()
{
    CAbfluss::Init2();
}

CExternerZufluss& CExternerZufluss::operator=(CExternerZufluss* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    // Only the name of the substances is copied here, not pStoffTW or the two indices. A copy
    // therefore needs Zuordnen before it can compute loads.
    sNameStoffTW = quelle->sNameStoffTW;
    CAbfluss::operator=(static_cast<CAbfluss*>(quelle));
    CObjektMitZeitreihe::operator=(static_cast<CObjektMitZeitreihe*>(quelle));
    CObjektMitGanglinie::operator=(static_cast<CObjektMitGanglinie*>(quelle));
    iZuflussTyp = quelle->iZuflussTyp;
    fZuflussKonst = quelle->fZuflussKonst;
    return *this;
}

void CExternerZufluss::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CExternerZufluss*>(quelle));
}

void CExternerZufluss::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    Listen(model);
}

void CExternerZufluss::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::ExtZuflussListe);
}

void CExternerZufluss::InitSimulation()
{
    CAbfluss::InitSimulation();
    CObjektMitZeitreihe::InitSimulation();
}

void CExternerZufluss::Neu()
{
    CAbfluss::Neu();
    if (!pTarveloObjekt)
        return;
    CObjektListe* tw = pTarveloObjekt->StoffTWListe;
    if (tw && !tw->IsEmpty()) {
        // A new element starts with the last substance set of the model. Pointer and name are set
        // together, because Zuordnen looks the pointer up again by the name.
        pStoffTW = static_cast<CStoffTW*>(tw->GetTail());
        if (pStoffTW)
            sNameStoffTW = pStoffTW->getName();
    }
    CObjektMitZeitreihe::Neu(pTarveloObjekt);
    CObjektMitGanglinie::Neu(pTarveloObjekt);
    // While the model does not draw dry-weather elements, the new one is taken out of the list of
    // objects with coordinates. It stays in the other lists.
    if (!pTarveloObjekt->DrawTW && pTarveloObjekt->KoorObjektListe)
        pTarveloObjekt->KoorObjektListe->remove(this);
}

void CExternerZufluss::Zuordnen()
{
    if (!pTarveloObjekt)
        return;
    CObjektMitZeitreihe::Zuordnen(pTarveloObjekt);
    CObjektMitGanglinie::Zuordnen(pTarveloObjekt);
    // Cleared first, so that no pointer from an earlier run survives when the model has no
    // substance list.
    pStoffTW = nullptr;
    if (pTarveloObjekt->StoffTWListe)
        pStoffTW = static_cast<CStoffTW*>(pTarveloObjekt->StoffTWListe->find(sNameStoffTW));
    // The base's own linking comes last and is reached only when the indices could be found.
    if (!knoten::TWIndizes(pTarveloObjekt, iIndexAlk, iIndexCt))
        return;
    CAbfluss::Zuordnen();
}

int CExternerZufluss::CheckData(int code)
{
    CAbfluss::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    // The substances are required only when the calling program is 4 or 7. The test looks at the
    // pointer, so Zuordnen must have run before.
    if ((iCallingProgramm_g == 4 || iCallingProgramm_g == 7) && !pStoffTW)
        throw CFehler(c, FEHLER_MODELL, 5114u, sName);
    // This failure ends with 0 instead of going on to the series and pattern checks. A constant
    // inflow needs neither of those and passes with 1.
    if (!knoten::PruefeTWIndizes(pTarveloObjekt, c, iIndexAlk, iIndexCt))
        return 0;
    // The link clears its pointer when the name no longer resolves, so the pointer tells.
    if (iZuflussTyp == ZEITREIHE)
        CObjektMitZeitreihe::CheckData(code, sName);
    else if (iZuflussTyp == GANGLINIE)
        CObjektMitGanglinie::CheckData(code, sName);
    return 1;
}

// ---- Step ----

void CExternerZufluss::Abfluss()
{
    // The order below matters: the flow is fixed first, then maxima, target and sums use it, then
    // the loads are computed from it, and the output comes last. A kind other than constant or
    // pattern is treated as a series.
    switch (iZuflussTyp) {
    case KONSTANT: fQzu = fZuflussKonst; break;
    case GANGLINIE: {
        CGanglinie* g = getGang();
        // The constant is the base value the pattern scales: 10 with a factor of 1.5 gives 15.
        // Without a pattern it flows unscaled.
        fQzu = g ? g->getFaktorGang() * fZuflussKonst : fZuflussKonst;
        break;
    }
    default: {
        // Without a series (the check refuses it) nothing flows rather than a stale value.
        CZeitreihe* z = getZeitreihe();
        // The limit at 0 must come before the cast, as an interval of -1 would turn into a huge
        // unsigned index.
        const unsigned schritt = pTarveloObjekt ? static_cast<unsigned>(std::max(0, pTarveloObjekt->iIntervallNr)) : 0u;
        fQzu = z ? z->getDatenwertAktuell(schritt) : 0.0;
        break;
    }
    }
    // A series or constant may hold negative values, but the element never draws water from its
    // target: -2 becomes 0.
    if (fQzu < 0.0)
        fQzu = 0.0;
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    fQab = fQzu;
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    // The target learns the flow before Fracht hands it the loads that belong to it.
    if (pZiel)
        pZiel->setQzu(fQab);
    const double dt = Zeitschritt();
    fSumZulauf += dt * fQzu;
    fSumAblauf += dt * fQab;
    if (!pFrachtZu.empty())
        Fracht();
    // Stands after Fracht because it puts out the loads and the temperature set there in the same
    // step. Without load arrays it gets a null pointer.
    if (bAusgabe)
        AbflussGanglinie(fQab, pFrachtAb.empty() ? nullptr : pFrachtAb.data(), fTemp);
}

void CExternerZufluss::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double q = fQzu;
    const double dt = Zeitschritt();
    // The shortest of the five arrays limits the loop: with sizes 10, 10, 8, 10 and 10 only 8
    // substances are computed. One empty array means none at all.
    const size_t n = std::min({pFrachtZu.size(), pFrachtAb.size(), pKonz.size(), pSumFZulauf.size(), pSumFAblauf.size()});
    knoten::TWKonzentrationen(*this, pKonz.data(), n, pStoffTW, iIndexAlk, iIndexCt);
    for (size_t i = 0; i < n; ++i) {
        // Flow times concentration, scaled by 0.001: a flow of 20 at a concentration of 300 gives
        // a load of 6. The outflow carries the same load, as nothing is held back or broken down.
        pFrachtZu[i] = q * 0.001 * pKonz[i];
        pFrachtAb[i] = pFrachtZu[i];
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
    }
    if (CTarveloObjekt::IsTovraTemp()) {
        // Heat is carried as temperature times flow, so 12 degrees at a flow of 20 count as 240.
        // Without substances the temperature is 0, and so is the heat.
        fTemp = pStoffTW ? pStoffTW->getTemp() : 0.0;
        fWzu = fTemp * q;
        fWab = fWzu;
        fSumWZulauf += dt * fWzu;
        fSumWAblauf += dt * fWab;
    }
    if (pZiel)
        pZiel->setFracht(pFrachtZu.data(), fWab);
    FrachtInit();
}

void CExternerZufluss::Fehler()
{
    // What enters leaves in the same step, so there is no storage from which a balance error could
    // arise.
    fFehlerAbs = 0.0;
    fFehlerProz = 0.0;
}

void CExternerZufluss::SimEnde()
{
    CAbfluss::SimEnde();
    // Set after the base has closed the run, so that both sums agree exactly with the zero error
    // that Fehler reports.
    fSumZulauf = fSumAblauf;
    Fehler();
}

// ---- Records ----

void CExternerZufluss::Serialize(CArchive& ar)
{
    CAbfluss::Serialize(ar);
    CObjektMitZeitreihe::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameStoffTW) << iZuflussTyp << fZuflussKonst;
        // Written last, so that the reader can leave it out for older files. Only the name is
        // stored; the pointer comes back through Zuordnen.
        ar << static_cast<const CString&>(CObjektMitGanglinie::sNameLink);
        return;
    }
    CString name;
    ar >> name >> iZuflussTyp >> fZuflussKonst;
    sNameStoffTW = name;
    // Files up to and including 3.751 end with the constant. The name is then emptied, so that no
    // earlier link remains on the object.
    if (fVersionsNummerDatei_g > 3.751) {
        CString gang;
        ar >> gang;
        CObjektMitGanglinie::sNameLink = gang;
    } else {
        CObjektMitGanglinie::sNameLink.Empty();
    }
}

void CExternerZufluss::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out);
    CAbfluss::SchreibeObjektKopf(out, 0);
    try {
        // One caption for each of the five values SchreibeObjekt adds after the base's fields, in
        // the same order.
        out << "Stoffe TW" << "Zuflusstyp" << "Zufluss konst." << "Zeitreihe" << "Ganglinie";
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeZeilenEnde(out);
    bAusgabeKopf = 0;
}

void CExternerZufluss::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeSatzAnfang(out);
    CAbfluss::SchreibeObjekt(out, 0);
    try {
        out << sNameStoffTW;
        // Kind, constant and links, which the original line leaves out.
        out << iZuflussTyp << fZuflussKonst << CObjektMitZeitreihe::sNameLink << CObjektMitGanglinie::sNameLink;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CExternerZufluss::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    try {
        in >> sNameStoffTW;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    UxString feld;
    // A line may end after the substance name. That is no error, and kind, constant and links keep
    // their values.
    if (!knoten::NaechstesFeld(in, feld))
        return;
    // Once a further field exists, all four are needed. They go into locals first, so a damaged
    // line changes none of the members.
    int typ = iZuflussTyp;
    double konst = fZuflussKonst;
    UxString reihe, gang;
    try {
        // A kind that is no whole number takes the same way out as a missing field.
        if (!knoten::AlsGanzzahl(feld, typ))
            throw UxCSVInput::Failure();
        in >> &konst >> reihe >> gang;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    iZuflussTyp = typ;
    fZuflussKonst = konst;
    CObjektMitZeitreihe::sNameLink = reihe;
    CObjektMitGanglinie::sNameLink = gang;
}

void CExternerZufluss::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The columns run in the order object, own six, flow element, output. Both field functions
    // below count positions in this order, so a column inserted here shifts all that follow.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("NAMSTOFFTW", DBFELD_TEXT, 40);
    liste->AddFeld("ExtZFtyp", DBFELD_INT, 2);
    liste->AddFeld("ExtKonst", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("GLName", DBFELD_TEXT, 40);
    liste->AddFeld("ZRName", DBFELD_TEXT, 40);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

int CExternerZufluss::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("NAMSTOFFTW"), sNameStoffTW, p + 1);
        liste->SetValue(UxString("ExtZFtyp"), iZuflussTyp, p + 2);
        liste->SetValue(UxString("ExtKonst"), fZuflussKonst, p + 3);
        liste->SetValue(UxString("GLName"), CObjektMitGanglinie::sNameLink, p + 4);
        liste->SetValue(UxString("ZRName"), CObjektMitZeitreihe::sNameLink, p + 5);
        // The sixth own column holds a fixed number and no member. LeseDBFelder does not read it
        // but still steps over it with p + 6.
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, p + 6);
    }
    const int q = CAbfluss::SchreibeDBFelder(liste, p + 6);
    return knoten::SchreibeAusgabeFelder(*this, liste, q);
}

int CExternerZufluss::LeseDBFelder(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        liste->GetValue(UxString("NAMSTOFFTW"), sNameStoffTW, p + 1);
        liste->GetValue(UxString("ExtZFtyp"), iZuflussTyp, p + 2);
        liste->GetValue(UxString("ExtKonst"), fZuflussKonst, p + 3);
        liste->GetValue(UxString("GLName"), CObjektMitGanglinie::sNameLink, p + 4);
        liste->GetValue(UxString("ZRName"), CObjektMitZeitreihe::sNameLink, p + 5);
    }
    const int q = CAbfluss::LeseDBFelder(liste, p + 6);
    return knoten::LeseAusgabeFelder(*this, liste, q);
}

void CExternerZufluss::InitTabellen()
{
    if (pListenInfo)
        return;
    // Decided once, by the first object created, for all later ones: the calling program must be
    // set before that. Program 4 gets four tables, the others two, without the load tables 2 and 3
    // of GetTabellenText.
    const bool stoffe = iCallingProgramm_g == 4;
    pListenInfo = new CListenInfo(stoffe ? 4 : 2, 2896, 1002, 8024, 75, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CExternerZufluss");
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    CFeldInfo ziel(120, 0, 1979, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, name);
    pListenInfo->SetTabellenFelder(0, 1, ziel);
    knoten::ZuflussTabellen(pListenInfo, stoffe);
    // Every host keeps the defaults, so that a reset of the layouts has them to restore.
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2896, 75);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CExternerZufluss::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    knoten::ZuflussInitAnzeige(pListenInfo, tabelle, model);
}

UxString CExternerZufluss::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle == 0) {
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        default: return Text(1161);
        }
    }
    if (tabelle == 1)
        return knoten::ZuflussBilanzText(*this, spalte);
    if (tabelle == 2 || tabelle == 3)
        return GetTabellenTextFrachtBasis(spalte, tabelle == 3);
    return UxString();
}

int CExternerZufluss::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return 0;
    if (spalte == 0) {
        sName = text;
        return 1;
    }
    if (spalte == 1) {
        // Only the target's name changes here. The pointer pZiel, to which the steps deliver, is
        // not touched.
        sNameZiel = text;
        return 1;
    }
    return 0;
}

int CExternerZufluss::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CExternerZufluss::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// The secondary clarifier: its step, curve, records and tables.
#include "model/treatment/NachklaerBecken.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/TreatmentHilfen.h"

#include <algorithm>

IMPLEMENT_SERIAL(CNachklaerBecken, CKlaerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CNachklaerBecken)

using treatment::Text;

namespace {
// Appended to the clarifier's name to form its curve's name: "NK1" gives "NK1_KLETA".
const char* const kEndungEta = "_KLETA";
// Largest withdrawal of a new clarifier: 50 m³/h.
constexpr double kQabzugMax = 50.0 / 3600.0;
} // namespace

// Leaves pKLEta to a later step such as loading or Init2; the other constructors go through
// Einrichten, which sets the curves up at once.
CNachklaerBecken::CNachklaerBecken()
{
    InitTabellen();
    CNachklaerBecken::Init1();
}

CNachklaerBecken::CNachklaerBecken(CTarveloObjekt* model) : TElementForm(model)
{
    Einrichten();
}

CNachklaerBecken::CNachklaerBecken(CTarveloObjekt* model, UxString name) : TElementForm(model, name)
{
    Einrichten();
}

// Sets the defaults first, so fields the line does not carry keep them. As the delegated
// constructor has finished by then, the destructor still runs if LeseObjekt throws.
CNachklaerBecken::CNachklaerBecken(CTarveloObjekt* model, UxCSVInput& in, int, double version) : CNachklaerBecken(model)
{
    CNachklaerBecken::LeseObjekt(in, version);
}

CNachklaerBecken::CNachklaerBecken(CTarveloObjekt* model, CNachklaerBecken* quelle) : TElementForm(model)
{
    // Has to precede the assignment, which copies the efficiency curve into an existing one and
    // skips it if this clarifier has none.
    Einrichten();
    CNachklaerBecken::operator=(quelle);
}

CNachklaerBecken::~CNachklaerBecken()
{
    treatment::LoescheKurve(pKLEta);
}

// Init1 must run before InitKennlinien, which works from the bKLEtaAuto flag set there. The
// qualified calls name this class's versions, as fits their use in constructors.
void CNachklaerBecken::Einrichten()
{
    InitTabellen();
    CNachklaerBecken::Init1();
    CNachklaerBecken::InitKennlinien();
}

void CNachklaerBecken::Init1()
{
    sTypName = Text(2853);
    sKurzName = Text(4050);
    iTyp = TYP_NACHKLAERBECKEN;
    iImageID = 166;
    iNKBOption = 1;
    iAbzugTyp = 0;
    fOberflaeche = 100.0;
    fTiefe = 3.0;
    // This is the share that stays in the outflow, not the share removed: 0.05 lets 5 % of the
    // solids through and sends 95 % to the sludge paths.
    fEtaKonst = 0.05;
    fNKBWert = 3.5;
    // In the order of the captions RegelMin, RegelMax, RegelKi, RegelKp and RegelSoll; the CSV
    // line uses the same order.
    const double regel[5] = {0.0, 300.0, 0.001345, 0.05649718, 3.5};
    std::copy(std::begin(regel), std::end(regel), cRegelParameter.fWert);
    fRegelIntegral = 0.0;
    bKLEtaAuto = 1;
    iRuecklaufTyp = 1;
    fRuecklaufFaktor = 0.8;
    fQrueckKonst = 0.0;
    // 50 / 3600 is about 0.0139 m³/s, the unit the flows are held in.
    fQabzugMax = kQabzugMax;
    LoescheErgebnisse();
}

void CNachklaerBecken::Init2()
{
    CKlaerBecken::Init2();
    InitKennlinien();
}

CNachklaerBecken& CNachklaerBecken::operator=(CNachklaerBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fOberflaeche = quelle->fOberflaeche;
    fTiefe = quelle->fTiefe;
    iNKBOption = quelle->iNKBOption;
    iAbzugTyp = quelle->iAbzugTyp;
    fNKBWert = quelle->fNKBWert;
    fEtaKonst = quelle->fEtaKonst;
    cRegelParameter = &quelle->cRegelParameter;
    bKLEtaAuto = quelle->bKLEtaAuto;
    cNameKLEta = quelle->cNameKLEta;
    // Copies the curve's contents, not the pointer: each clarifier disposes of its own curve in
    // its destructor, and a shared one would be disposed of twice. If either side has none,
    // nothing is copied.
    if (pKLEta && quelle->pKLEta)
        *pKLEta = quelle->pKLEta;
    CKlaerBecken::operator=(static_cast<CKlaerBecken*>(quelle));
    return *this;
}

void CNachklaerBecken::InitSimulation()
{
    CKlaerBecken::InitSimulation();
    // The control's running sum belongs to one run. Kept, it would carry the last run's deviation
    // into the first withdrawals of the next.
    fRegelIntegral = 0.0;
}

void CNachklaerBecken::LoescheErgebnisseLZS()
{
    CKlaerBecken::LoescheErgebnisseLZS();
    fQab = 0.0;
    // SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK.
    StartZustand({0.04, 0.005, 5.0, 0.02, 2.0, 0.1, 0.5, 0.0, 0.01, 0.005, 0.001, 0.001, 7.0});
}

void CNachklaerBecken::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CKlaerBecken::KodeFelder(felder);
    // The range 0 to 1 matches the two withdrawal types that BerechneAbzug handles.
    felder.push_back({"iAbzugTyp", &iAbzugTyp, 0, 1});
}

int CNachklaerBecken::CheckData(int code)
{
    CKlaerBecken::CheckData(code);
    treatment::PruefeKurve(pKLEta, code, sName);
    return 1;
}

// ---- Step ----

void CNachklaerBecken::BerechneAbzug()
{
    // Type 0 leaves the withdrawal to the basin, type 1 controls it by the solids content of the
    // inflow. Another value leaves fQabzug as it was.
    switch (iAbzugTyp) {
    case 0:
        CKlaerBecken::BerechneAbzug();
        break;
    case 1: {
        const double ts = pZustandZu() ? pZustandZu()->GetTS() : 0.0;
        // The control's result is per hour, the flows are per second: 36 becomes 0.01 m³/s. The
        // limit below then cuts it to the inflow, so 0.02 with an inflow of 0.015 becomes 0.015.
        // The inner max keeps the upper bound from dropping below 0, for which std::clamp is
        // undefined.
        fQabzug = Regel(cRegelParameter, fRegelIntegral, ts) * (1.0 / 3600.0);
        // No more than flows in: the return flow and the outflow never turn negative.
        fQabzug = std::clamp(fQabzug, 0.0, std::max(fQzu, 0.0));
        break;
    }
    default:
        break;
    }
}

// Scales a load in place to what leaves with the outflow. Just the particulate components shrink;
// the dissolved ones pass in full. A state of another type is left untouched.
void CNachklaerBecken::BerechneWirkungsgrad(CZustandBasis* zb, double)
{
    auto* z = dynamic_cast<CZustandASM1*>(zb);
    if (!z)
        return;
    for (double* x : {&z->XI, &z->XS, &z->XBH, &z->XBA, &z->XP, &z->XND})
        *x *= fEta;
}

// Counterpart of BerechneWirkungsgrad: turns a full outflow load into the solids held back for one
// sludge path. With fEta = 0.05 and a path share of 0.8 the factor is 0.76. The dissolved
// components become 0 because the outflow has already taken them whole; adding them here would
// count them twice.
void CNachklaerBecken::BerechneFrachtRueckhalt(CZustandBasis* zb, double, double anteil)
{
    auto* z = dynamic_cast<CZustandASM1*>(zb);
    if (!z)
        return;
    for (double* x : {&z->SI, &z->SS, &z->SO, &z->SNO, &z->SNH, &z->SND, &z->SALK})
        *x = 0.0;
    for (double* x : {&z->XI, &z->XS, &z->XBH, &z->XBA, &z->XP, &z->XND})
        *x *= (1.0 - fEta) * anteil;
}

// One time step: finds the efficiency from the surface loading, mixes the inflow into the basin,
// then splits the loads among outflow, return flow and withdrawal. The flows must be set
// beforehand. Pollutants are handled one by one, the ASM1 state afterwards with the same
// efficiency and path shares.
void CNachklaerBecken::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Dt();
    const double V = fVolumen;
    const double q = (fQzuAlt + fQzu) * 0.5;
    // Surface loading in m/h: 0.05 m³/s on 100 m² gives 1.8. Without inflow or area it is 0, which
    // avoids the division.
    const double qA = q > 0.0 && fOberflaeche > 0.0 ? q / fOberflaeche * 3600.0 : 0.0;
    fQA = qA;
    // Without a curve nothing is held back. The clamp on the next line keeps a user's curve from
    // giving a negative load or more than arrives.
    fEta = pKLEta ? pKLEta->AuswerteX(qA) : 1.0;
    fEta = std::clamp(fEta, 0.0, 1.0);
    // Denominator of an implicit step: outflows are taken at the new concentration, so c * S = old
    // content + dt * inflow load. With V = 300, dt = 60, 0.05 in and out, an old value of 2 and an
    // inflow of 5, S is 303 and c is 615 / 303 = 2.03. The new value cannot overshoot below zero
    // however long the step is.
    const double S = V + dt * std::max(0.0, fQab + fQrueck + fQabzug);
    const double schlamm = fQrueck + fQabzug;
    // Without a sludge path nothing can be held back: the outflow carries it all.
    if (schlamm <= 0.0)
        fEta = 1.0;
    // The shares add up to 1 when sludge flows: 0.04 return and 0.01 withdrawal give 0.8 and 0.2.
    // Without sludge both are 0, which loses nothing because fEta has been set to 1.
    const double sR = schlamm > 0.0 ? fQrueck / schlamm : 0.0;
    const double sA = schlamm > 0.0 ? fQabzug / schlamm : 0.0;
    const int n = AnzahlStoffe();
    const bool klaer = MitKlaer();
    for (int k = 0; k < n; ++k) {
        // With treatment active, COD and nitrogen are not balanced as single pollutants; the ASM1
        // state further down carries them.
        if (klaer && (k == iIndexCSB || k == iIndexN))
            continue;
        const size_t i = static_cast<size_t>(k);
        pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
        const double c = S > 0.0 ? (pKonzAlt[i] * V + dt * pKonz[i] * fQzu) / S : 0.0;
        pKonzBecken[i] = c;
        double fab = c * fQab;
        // The part held back. With c = 2, fQab = 0.05 and fEta = 0.05, 0.005 leaves and 0.095 goes
        // to the sludge paths by their shares, on top of what their own flows carry. The three
        // loads together thus equal c times the sum of the three flows.
        const double r = (1.0 - fEta) * fab;
        fab *= fEta;
        pFrachtAb[i] = fab;
        pFrachtRueck[i] = r * sR + c * fQrueck;
        pFrachtAbzug[i] = r * sA + c * fQabzug;
        // The starting value of the next step, so it may be overwritten only after c has been
        // worked out.
        pKonzAlt[i] = c;
        pKonzAb[i] = fQab > 0.0 ? fab / fQab : 0.0;
        pKonzRueck[i] = fQrueck > 0.0 ? pFrachtRueck[i] / fQrueck : 0.0;
        pKonzAbzug[i] = fQabzug > 0.0 ? pFrachtAbzug[i] / fQabzug : 0.0;
        // Loads are per second; multiplied by dt they add up to masses over the run.
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
        pSumFrachtRueck[i] += dt * pFrachtRueck[i];
        pSumFrachtAbzug[i] += dt * pFrachtAbzug[i];
    }
    MischeTemperatur(S, false);
    if (klaer && HatZustaende()) {
        MischeZustand(S);
        CZustandASM1* z = pZustand();
        CZustandASM1* fab = pZustandFrachtAb();
        // Kept before BerechneWirkungsgrad scales the load in place. The sludge paths take their
        // part from this full load; taken from the reduced one, solids would go missing from the
        // balance.
        const CZustandASM1 vorher(*fab);
        BerechneWirkungsgrad(fab, qA);
        // Gives one sludge path the basin state at its own flow plus its share of the solids held
        // back, then derives the concentration from that sum. The order matters, as the
        // concentration would otherwise lack those solids.
        auto anteil = [&](CZustandASM1* last, CZustandASM1* konz, double flow, double s) {
            Last(last, z, flow);
            CZustandASM1 k(vorher);
            BerechneFrachtRueckhalt(&k, qA, s);
            *last += &k;
            Konzentration(konz, last, flow);
        };
        Konzentration(pZustandAb(), fab, fQab);
        anteil(pZustandFrachtRueck(), pZustandRueck(), fQrueck, sR);
        anteil(pZustandFrachtAbzug(), pZustandAbzug(), fQabzug, sA);
        // A treatment basin downstream takes the state with the loads.
        GibZustaendeWeiter();
    } else if (pZiel) {
        pZiel->setFracht(pFrachtZu.data(), fWzu);
    }
    FrachtInit();
}

// ---- Curves ----

void CNachklaerBecken::InitKennlinien()
{
    CKlaerBecken::InitKennlinien();
    cNameKLEta = treatment::Getrimmt(sName) + kEndungEta;
    treatment::EigeneKurve(pKLEta, bKLEtaAuto, cNameKLEta, KL_DIVERSE);
}

// A curve that is not automatic is left alone, so the user's points survive a rebuild.
void CNachklaerBecken::KennlinienAufbauen()
{
    CKlaerBecken::KennlinienAufbauen();
    if (bKLEtaAuto)
        BerechneEtaKennlinie();
}

// Builds a flat curve: from 0 to 60 m/h it has the value fEtaKonst, so Fracht gets the same
// efficiency at 1.8 m/h as at 30. A later change of fEtaKonst takes effect once the curve is
// rebuilt.
void CNachklaerBecken::BerechneEtaKennlinie()
{
    if (!bKLEtaAuto)
        return;
    if (!pKLEta)
        pKLEta = new CKennlinie(cNameKLEta, KL_DIVERSE);
    treatment::Konstant(pKLEta, 0.0, 60.0, fEtaKonst);
}

// Makes the return flow curve constant at fQrueckKonst over its range from 0 to 1, creating the
// curve if there is none yet.
void CNachklaerBecken::BerechneQrueckKennlinie()
{
    if (!pKLRueck)
        pKLRueck = new CKennlinie(cNameKLRueck, 9);
    treatment::Konstant(pKLRueck, 0.0, 1.0, fQrueckKonst);
}

void CNachklaerBecken::KennlinienZuordnen()
{
    CKlaerBecken::KennlinienZuordnen();
    treatment::ZuordneKurve(pTarveloObjekt, bKLEtaAuto, cNameKLEta, sName + kEndungEta, pKLEta);
}

void CNachklaerBecken::EintragenKennlinie()
{
    CKlaerBecken::EintragenKennlinie();
    treatment::TrageKurveEin(pTarveloObjekt, pKLEta, bKLEtaAuto);
}

void CNachklaerBecken::Umbenennen(UxString& name)
{
    // The base gets the name by reference and may change it, so the curve's name is formed
    // afterwards from what it leaves there.
    CKlaerBecken::Umbenennen(name);
    treatment::BenenneKurve(pKLEta, cNameKLEta, name + kEndungEta);
}

void CNachklaerBecken::Neu()
{
    // Renamed before the build, because BerechneEtaKennlinie uses cNameKLEta if it has to create
    // the curve.
    treatment::BenenneKurve(pKLEta, cNameKLEta, sName + kEndungEta);
    KennlinienAufbauen();
    CKlaerBecken::Neu();
}

// ---- Records ----

void CNachklaerBecken::Serialize(CArchive& ar)
{
    CKlaerBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    if (ar.IsStoring()) {
        ar << fOberflaeche << fTiefe;
        if (ab(3.419))
            ar << iNKBOption << iAbzugTyp << fNKBWert << fEtaKonst;
        // Stands before the 3.42 block although its version is later. The place in the record
        // counts, not the version, and the loader follows the same order.
        if (ab(3.423))
            ar.WriteObject(&cRegelParameter);
        if (ab(3.42)) {
            ar << bKLEtaAuto;
            // An automatic curve is left out, as KennlinienAufbauen can make it again from
            // fEtaKonst.
            if (!bKLEtaAuto)
                ar.WriteObject(pKLEta);
        }
        return;
    }
    ar >> fOberflaeche >> fTiefe;
    if (ab(3.419))
        ar >> iNKBOption >> iAbzugTyp >> fNKBWert >> fEtaKonst;
    if (ab(3.423))
        LeseRegelung(ar, cRegelParameter);
    if (ab(3.42)) {
        ar >> bKLEtaAuto;
        if (!bKLEtaAuto)
            treatment::LeseKurve(ar, pKLEta);
    }
}

// A clarifier that stands alone writes a whole title line; as part of a process it adds its
// captions to the process's line and neither starts nor ends it.
void CNachklaerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    const bool eigen = Eigenstaendig();
    try {
        if (eigen)
            out << (UxString("REM_") + Text(2853));
        CKlaerBecken::SchreibeObjektKopf(out, 0);
        // The record writes the basin's output fields twice.
        SchreibeFelderKopf(out);
        if (eigen) {
            SchreibeEigeneKoepfe(out);
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The process writes its own title line through this one: the clarifiers' stays due.
    if (eigen)
        bAusgabeKopf = 0;
}

// Twelve captions, in the order in which SchreibeObjekt writes the values: six settings, five
// control parameters and the curve flag.
void CNachklaerBecken::SchreibeEigeneKoepfe(UxCSVOutput& out)
{
    for (const char* k : {"NKBOption", "AbzugTyp", "Oberflaeche", "Tiefe", "EtaKonst", "NKBWert", "RegelMin",
                          "RegelMax", "RegelKi", "RegelKp", "RegelSoll", "KLEtaAuto"})
        out << UxString(k);
}

void CNachklaerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    const bool eigen = Eigenstaendig();
    // The process has written its title line before it writes this part of its record.
    if (eigen && bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        if (eigen)
            out << Text(2853);
        CKlaerBecken::SchreibeObjekt(out, 0);
        SchreibeFelder(out);
        if (eigen) {
            // The clarifier's own parameters, which the original line leaves out.
            out << iNKBOption << iAbzugTyp << fOberflaeche << fTiefe << fEtaKonst << fNKBWert;
            for (double w : cRegelParameter.fWert)
                out << w;
            out << bKLEtaAuto;
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Reads the basin's output fields twice, as the writer puts them out twice. Inside a process it
// stops there, because the clarifier's own parameters are written for a standalone one.
void CNachklaerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CKlaerBecken::LeseObjekt(in, version);
    LeseFelder(in);
    if (!Eigenstaendig())
        return;
    UxString erstes;
    if (!knoten::NaechstesFeld(in, erstes))
        return;
    // Locals preset with the present values and taken over after the last field, so a line that
    // breaks off in between does not leave the clarifier half changed.
    int option = iNKBOption, typ = iAbzugTyp, autom = bKLEtaAuto;
    double a = fOberflaeche, t = fTiefe, eta = fEtaKonst, wert = fNKBWert;
    double regel[5];
    std::copy(std::begin(cRegelParameter.fWert), std::end(cRegelParameter.fWert), regel);
    if (!knoten::AlsGanzzahl(erstes, option))
        return;
    in >> &typ >> &a >> &t >> &eta >> &wert;
    for (double& w : regel)
        in >> &w;
    in >> &autom;
    iNKBOption = option;
    iAbzugTyp = typ;
    fOberflaeche = a;
    fTiefe = t;
    fEtaKonst = eta;
    fNKBWert = wert;
    std::copy(std::begin(regel), std::end(regel), cRegelParameter.fWert);
    bKLEtaAuto = autom;
}

// ---- Tables ----

void CNachklaerBecken::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(2, 2853, 1114, 1114, 80, 1);
    // Four and nine columns, matching the entries 0 to 3 and 0 to 8 below; a further column needs
    // both the count and an entry, and a cell in GetTabellenText.
    pListenInfo->InitTabellenFelder(0, 4, 7000, 0, 1);
    pListenInfo->InitTabellenFelder(1, 9, 7006, 3, 1);
    treatment::SetzeSpalten(pListenInfo, {
        {0, 0, 120, 0, 1509, 1094, 1}, {0, 1, 120, 0, 1510, 1094, 1}, {0, 2, 100, 1, 1507, 1754, 1},
        {0, 3, 100, 1, 1508, 1754, 1}, {1, 0, 100, 0, 1780, 1094, 1}, {1, 1, 80, 1, 1528, 1755, 1},
        {1, 2, 80, 1, 1548, 1755, 0},  {1, 3, 100, 1, 1983, 1756, 1}, {1, 4, 100, 1, 1514, 1756, 1},
        {1, 5, 80, 1, 1768, 1752, 0},  {1, 6, 80, 1, 1765, 1752, 0},  {1, 7, 80, 1, 1637, 1756, 0},
        {1, 8, 80, 1, 1638, 1752, 0},
    });
    pDBFeldListe = treatment::Registriere(pListenInfo, "CNachklaerBecken", 2853, 80);
    ErzeugeDBFelder(pDBFeldListe);
}

int CNachklaerBecken::GetTabellenTyp(int i)
{
    // Without the treatment flag no table is offered. With it 0 to 4 pass, though GetTabellenText
    // here fills 0 and 1 and gives empty text for the others.
    return CTarveloObjekt::bTovraKlaer && i >= 0 && i <= 4 ? i : -1;
}

void CNachklaerBecken::InitAnzeige(int i, CTarveloObjekt* model)
{
    // The clarifier's own table kinds: the process passes its other kinds on to here.
    if (CNachklaerBecken::GetTabellenTyp(i) != 1) {
        CKlaerBecken::InitAnzeige(i, model);
        return;
    }
    // The volume columns of the water balance.
    if (pListenInfo)
        for (int c : {3, 4})
            pListenInfo->SetTabellenFeldUnitWB(1, c, model ? model->iWBZeitraum : 0, 0);
}

UxString CNachklaerBecken::GetTabellenText(int t, int spalte)
{
    // The cells follow the columns the two tables are built with.
    switch (GetTabellenTyp(t)) {
    case 0:
        return NamensZelle(spalte, true);
    case 1:
        // Columns 2 to 8 hold results and show the not-calculated text until a run has produced
        // some.
        if (spalte >= 2 && spalte <= 8 && !bErgebnis)
            return NichtBerechnet();
        return BilanzZelle(spalte, true);
    default:
        return UxString();
    }
}

int CNachklaerBecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CNachklaerBecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

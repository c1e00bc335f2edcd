// The primary clarifier: its step, curve, records and tables.
#include "model/treatment/VorklaerBecken.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/TreatmentHilfen.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CVorklaerBecken, CKlaerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CVorklaerBecken)

using treatment::Text;

namespace {
// KennlinienZuordnen looks a user curve up by element name plus this ending, so a changed ending
// no longer matches curves stored under the old one.
const char* const kEndungEta = "_KLETA";
}

// Leaves pKLEta null, unlike the other constructors; the curve comes later from the archive, Init2
// or KennlinienAufbauen.
CVorklaerBecken::CVorklaerBecken()
{
    InitTabellen();
    CVorklaerBecken::Init1();
}

CVorklaerBecken::CVorklaerBecken(CTarveloObjekt* model) : TElementForm(model)
{
    Einrichten();
}

CVorklaerBecken::CVorklaerBecken(CTarveloObjekt* model, UxString name) : TElementForm(model, name)
{
    Einrichten();
}

// The delegated constructor completes a basin first, so values the record lacks keep their
// defaults and the destructor frees the curve if reading throws.
CVorklaerBecken::CVorklaerBecken(CTarveloObjekt* model, UxCSVInput& in, int, double version) : CVorklaerBecken(model)
{
    CVorklaerBecken::LeseObjekt(in, version);
}

CVorklaerBecken::CVorklaerBecken(CTarveloObjekt* model, CVorklaerBecken* quelle) : TElementForm(model)
{
    Einrichten();
    CVorklaerBecken::operator=(quelle);
}

CVorklaerBecken::~CVorklaerBecken()
{
    treatment::LoescheKurve(pKLEta);
}

void CVorklaerBecken::Einrichten()
{
    InitTabellen();
    CVorklaerBecken::Init1();
    CVorklaerBecken::InitKennlinien();
}

void CVorklaerBecken::Init1()
{
    sTypName = Text(2885);
    sKurzName = Text(4079);
    iTyp = TYP_VORKLAERBECKEN;
    iImageID = 164;
    fVolumen = 100.0;
    iEtaTyp = 0;
    fEtaKonst = 0.2;
    bKLEtaAuto = 1;
    LoescheErgebnisse();
}

void CVorklaerBecken::Init2()
{
    CKlaerBecken::Init2();
    InitKennlinien();
}

// Makes a curve of its own from the source's, so each basin can delete its own. A source without a
// curve leaves the present one in place; null or the basin itself changes nothing.
CVorklaerBecken& CVorklaerBecken::operator=(CVorklaerBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    iEtaTyp = quelle->iEtaTyp;
    fEtaKonst = quelle->fEtaKonst;
    bKLEtaAuto = quelle->bKLEtaAuto;
    cNameKLEta = quelle->cNameKLEta;
    if (quelle->pKLEta) {
        if (!pKLEta)
            pKLEta = new CKennlinie(quelle->pKLEta);
        else
            *pKLEta = quelle->pKLEta;
    }
    CKlaerBecken::operator=(static_cast<CKlaerBecken*>(quelle));
    return *this;
}

void CVorklaerBecken::InitSimulation()
{
    fQzuAlt = 0.0;
    CKlaerBecken::InitSimulation();
}

void CVorklaerBecken::LoescheErgebnisseLZS()
{
    CKlaerBecken::LoescheErgebnisseLZS();
    fQab = 0.0;
    cSumEntfernt.LoescheErgebnisse();
}

void CVorklaerBecken::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CKlaerBecken::KodeFelder(felder);
    felder.push_back({"iEtaTyp", &iEtaTyp, 0, 2});
}

int CVorklaerBecken::CheckData(int code)
{
    CKlaerBecken::CheckData(code);
    treatment::PruefeKurve(pKLEta, code, sName);
    return 1;
}

// ---- Step ----

void CVorklaerBecken::Abfluss()
{
    // Keeps the inflow of the previous step before the base step can change it; Fracht averages
    // the two.
    fQzuAlt = fQzu;
    CKlaerBecken::Abfluss();
}

// The result refers to total COD, not to the particulates. For t = 60 and r = 0.6 it is (1.45 +
// 6.15 * 1.778) * 1.61, about 19.9 %. At t = 0 the logarithm has no value, so the removal is 0.
double CVorklaerBecken::BerechneEtaCSB(double t, double r)
{
    if (t <= 0.0)
        return 0.0;
    return (1.45 + 6.15 * std::log10(t)) * (2.88 * r - 0.118);
}

// Changes the state in place; one that is no CZustandASM1 stays untouched and gives 0. Formula and
// curve both yield a removal of total COD, and dividing by the particulate share r turns it into a
// removal of particulates. With total COD 500 and particulate 250, r is 0.5, and a curve value of
// 0.2 gives 0.2 * 100 / 0.5 = 40 %.
double CVorklaerBecken::BerechneWirkungsgrad(CZustandBasis* zb, double t)
{
    auto* z = dynamic_cast<CZustandASM1*>(zb);
    if (!z)
        return 0.0;
    const double k = z->GetSummeCSBTotal();
    double eta = 0.0;
    if (k > 0.0) {
        const double r = z->GetSummeCSBPart() / k;
        // Nothing particulate: nothing to take out.
        if (r > 0.0) {
            if (iEtaTyp == 0)
                eta = BerechneEtaCSB(t, r) / r;
            else if ((iEtaTyp == 1 || iEtaTyp == 2) && pKLEta)
                eta = pKLEta->AuswerteX(t) * 100.0 / r;
        }
    }
    // Removal of the particulates stays within 0 and 100 %.
    eta = std::clamp(eta, 0.0, 100.0);
    const double f = 1.0 - eta * 0.01;
    z->XI *= f;
    z->XBH *= f;
    z->XBA *= f;
    z->XP *= f;
    z->XND *= f;
    // XS loses half the share the others lose: at eta = 40 they keep 0.6 of their value and XS
    // keeps 0.8.
    z->XS *= 1.0 - eta * 0.005;
    return eta;
}

// Mixes the basin contents, clarifies just the outflow and books what was removed; return and
// surplus sludge draw on the unclarified basin state. Without states, the target receives
// pFrachtZu and fWzu as they are.
void CVorklaerBecken::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    const double dt = Dt();
    const double V = fVolumen;
    const double S = V + dt * std::max(0.0, fQab + fQrueck + fQabzug);
    const double q = (fQzuAlt + fQzu) / 2.0;
    // Volume over mean inflow gives seconds, turned into minutes: 100 m3 at 0.05 m3/s are 2000 s,
    // or 33.3 min. Without inflow the time is 0, and the formula then removes nothing.
    const double t = q > 0.0 ? V / q / 60.0 : 0.0;
    fVerweilzeit = t;
    FrachtStandard();
    if (MitKlaer() && HatZustaende()) {
        MischeZustand(S);
        CZustandASM1* z = pZustand();
        CZustandASM1* fab = pZustandFrachtAb();
        // Adding the outflow before the removal and subtracting it afterwards leaves the removed
        // mass: 10 before and 6 after, over dt = 60, add 240.
        cSumEntfernt.AddMult(fab, dt);
        BerechneWirkungsgrad(fab, t);
        cSumEntfernt.AddMult(fab, -dt);
        Konzentration(pZustandAb(), fab, fQab);
        Last(pZustandFrachtRueck(), z, fQrueck);
        Last(pZustandFrachtAbzug(), z, fQabzug);
        // Every target receives the clarified outflow.
        GibZustaendeWeiter();
    } else if (pZiel) {
        pZiel->setFracht(pFrachtZu.data(), fWzu);
    }
    FrachtInit();
}

// ---- Curve ----

void CVorklaerBecken::InitKennlinien()
{
    CKlaerBecken::InitKennlinien();
    cNameKLEta = treatment::Getrimmt(sName) + kEndungEta;
    treatment::EigeneKurve(pKLEta, bKLEtaAuto, cNameKLEta, KL_DIVERSE);
}

void CVorklaerBecken::KennlinienAufbauen()
{
    CKlaerBecken::KennlinienAufbauen();
    if (bKLEtaAuto)
        BerechneEtaCSBKennlinie();
}

// Type 0 works by the formula and gets a flat zero curve, because CheckData demands a curve for
// each type. Type 1 gets its constant as a curve, so BerechneWirkungsgrad reads it the same way as
// type 2, whose points stay untouched here.
void CVorklaerBecken::BerechneEtaCSBKennlinie()
{
    if (!pKLEta)
        pKLEta = new CKennlinie(cNameKLEta, KL_DIVERSE);
    if (iEtaTyp == 0)
        treatment::Konstant(pKLEta, 0.0, 1.0, 0.0);
    else if (iEtaTyp == 1)
        treatment::Konstant(pKLEta, 0.0, 60.0, fEtaKonst);
}

void CVorklaerBecken::KennlinienZuordnen()
{
    CKlaerBecken::KennlinienZuordnen();
    treatment::ZuordneKurve(pTarveloObjekt, bKLEtaAuto, cNameKLEta, sName + kEndungEta, pKLEta);
}

void CVorklaerBecken::EintragenKennlinie()
{
    treatment::TrageKurveEin(pTarveloObjekt, pKLEta, bKLEtaAuto);
}

void CVorklaerBecken::Umbenennen(UxString& name)
{
    CKlaerBecken::Umbenennen(name);
    treatment::BenenneKurve(pKLEta, cNameKLEta, name + kEndungEta);
}

void CVorklaerBecken::Neu()
{
    // The name has to be set first, since KennlinienAufbauen may create the curve under it.
    treatment::BenenneKurve(pKLEta, cNameKLEta, sName + kEndungEta);
    KennlinienAufbauen();
    CKlaerBecken::Neu();
}

// ---- Records ----

void CVorklaerBecken::Serialize(CArchive& ar)
{
    CKlaerBecken::Serialize(ar);
    if (ar.IsStoring()) {
        ar << iEtaTyp << fEtaKonst << bKLEtaAuto;
        // An automatic curve is not archived, as it is rebuilt from the settings. The flag
        // precedes the curve because reading decides by it whether an object follows.
        if (!bKLEtaAuto)
            ar.WriteObject(pKLEta);
        return;
    }
    ar >> iEtaTyp >> fEtaKonst >> bKLEtaAuto;
    if (!bKLEtaAuto)
        treatment::LeseKurve(ar, pKLEta);
}

void CVorklaerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << (UxString("REM_") + Text(2885));
        CKlaerBecken::SchreibeObjektKopf(out, 0);
        // The record writes the basin's output fields twice.
        SchreibeFelderKopf(out);
        for (const char* k : {"EtaTyp", "EtaKonst", "KLEtaAuto"})
            out << UxString(k);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CVorklaerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << Text(2885);
        CKlaerBecken::SchreibeObjekt(out, 0);
        SchreibeFelder(out);
        // The clarifier's own parameters, which the original line leaves out.
        out << iEtaTyp << fEtaKonst << bKLEtaAuto;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Reads in the order SchreibeObjekt writes, including the second set of basin fields. The
// clarifier's own parameters may be absent: a record that ends before them, or goes on with
// something other than an integer, keeps the present values.
void CVorklaerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CKlaerBecken::LeseObjekt(in, version);
    LeseFelder(in);
    UxString erstes;
    if (!knoten::NaechstesFeld(in, erstes))
        return;
    int typ = iEtaTyp, autom = bKLEtaAuto;
    double konst = fEtaKonst;
    if (!knoten::AlsGanzzahl(erstes, typ))
        return;
    in >> &konst >> &autom;
    iEtaTyp = typ;
    fEtaKonst = konst;
    bKLEtaAuto = autom;
}

// ---- Tables ----

void CVorklaerBecken::InitTabellen()
{
    // The constructors come through here as well as the general table set-up, so a description
    // already built is kept.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(4, 2885, 1171, 1171, 78, 1);
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    pListenInfo->InitTabellenFelder(1, 7, 7006, 3, 1);
    pListenInfo->InitTabellenFelder(2, 49, 7016, 4, 1);
    pListenInfo->InitTabellenFelder(3, 49, 7020, 5, 1);
    treatment::SetzeSpalten(pListenInfo, {
        {0, 0, 120, 0, 1780, 1094, 1}, {0, 1, 120, 0, 1792, 1094, 1}, {1, 0, 100, 0, 1780, 1094, 1},
        {1, 1, 100, 1, 1983, 1756, 1}, {1, 2, 100, 1, 1514, 1756, 1}, {1, 3, 80, 1, 1768, 1752, 0},
        {1, 4, 80, 1, 1765, 1752, 0},  {1, 5, 80, 1, 1637, 1756, 0},  {1, 6, 80, 1, 1638, 1752, 0},
    });
    CAbfluss::SetTabellenFelderFrachtBasis(pListenInfo, 2);
    CAbfluss::SetTabellenFelderFrachtBasis(pListenInfo, 3);
    // Registration stores the present columns as the defaults for a reset, so they have to be
    // complete by now.
    pDBFeldListe = treatment::Registriere(pListenInfo, "CVorklaerBecken", 2885, 78);
    ErzeugeDBFelder(pDBFeldListe);
}

// With bTovraKlaer off, each table number becomes -1 and the callers take their default branches:
// an empty text, and the base class's display.
int CVorklaerBecken::GetTabellenTyp(int t)
{
    return CTarveloObjekt::bTovraKlaer && t >= 0 && t <= 5 ? t : -1;
}

void CVorklaerBecken::InitAnzeige(int t, CTarveloObjekt* model)
{
    switch (GetTabellenTyp(t)) {
    case 1:
        if (pListenInfo)
            for (int c = 1; c <= 2; ++c)
                pListenInfo->SetTabellenFeldUnitWB(1, c, model ? model->iWBZeitraum : 0, 0);
        break;
    case 2:
    case 3:
        CAbfluss::SetTabellenFeldNameFrachtBasis(pListenInfo, t, model, GetTabellenTyp(t) == 3);
        break;
    default:
        CKlaerBecken::InitAnzeige(t, model);
        break;
    }
}

UxString CVorklaerBecken::GetTabellenText(int t, int spalte)
{
    switch (GetTabellenTyp(t)) {
    case 0:
        return NamensZelle(spalte, false);
    case 1:
        // The cells follow the columns the table is built with.
        if (spalte >= 1 && !bErgebnis)
            return NichtBerechnet();
        return BilanzZelle(spalte, false);
    case 2:
        return GetTabellenTextFrachtBasis(spalte, 0);
    case 3:
        return GetTabellenTextFrachtBasis(spalte, 1);
    default:
        return UxString();
    }
}

int CVorklaerBecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CVorklaerBecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

/*
 * Draws up the water balance of a whole drainage system from the totals of its elements and
 * presents it as list, report, CSV record, archive and database fields. There are two ways to the
 * figures: Berechne adds up the volumes of a finished simulation, while BerechneWBPelvar derives
 * them from yearly rain, areas and percentage shares. Both write to the same members, so the last
 * one called decides what the outputs show. InitSimulation clears the results, SimEnde sets
 * bBerechnet, and Berechne sums nothing without that flag. The areas need no run and are rebuilt
 * by BerechneFlaechen before they are displayed.
 */
#include "model/results/WasserBilanz.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/objects/RtfTabelle.h"
#include "model/objects/RtfText.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"

#include <array>

IMPLEMENT_EINZELSATZ(CWasserBilanz, "WasserBilanz")

namespace {

inline constexpr int TYP_WASSERBILANZ = 8750;
inline constexpr int WASSERBILANZ_IMAGE = 168;
// Image of the infiltrating parameter set: areas with such a set count as facilities.
inline constexpr int SICKER_ABP_IMAGE = 111;

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

UxString Zahl(const char* format, double wert) { return UxString(platform::FormatDouble(format, wert)); }

// Returns null both for an element that is no CMRFlaeche and for one that has no parameter set;
// callers must check.
CAbflBildParamBasis* Satz(CAbfluss* a)
{
    auto* f = dynamic_cast<CMRFlaeche*>(a);
    return f ? f->getAbflBildParamBasis() : nullptr;
}

// A connected area whose parameter set is the infiltrating kind: its water counts with the
// facilities, not with the surfaces.
bool SickerFlaeche(CAbfluss* a)
{
    if (a->isTypeOf() != TYP_FLAECHE) return false;
    CAbflBildParamBasis* s = Satz(a);
    return s && s->GetImageID() == SICKER_ABP_IMAGE;
}

// Shares of a total; 0 when there is no total to divide by.
double Anteil(double wert, double gesamt) { return gesamt > 0.0 ? wert * 100.0 / gesamt : 0.0; }

} // namespace

void CWasserBilanz::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2886);
    sKurzName = Text(4080);
    iTyp = TYP_WASSERBILANZ;
    iImageID = WASSERBILANZ_IMAGE;
    for (double* f : {&GesFlaeche, &Au,         &UndFlaeche, &DurFlaeche, &NatFlaeche, &SikFlache,
                      &Nbrutto,    &Nnetto,     &VerdObfl,   &VersObfl,   &VersDezSys, &TWzufluss,
                      &ExtZufluss, &TWZugabe,   &ZulaufSys,  &AblaufSys,  &ZuflussGew, &AblaufGW,
                      &ZuflussKA,  &VerdDezSys, &Entnahme,   &AnfVolSys,  &RestvolSys, &Fehler,
                      &FehlerProz})
        *f = 0.0;
    bBerechnet = 0;
}

// ---- Computation ----

void CWasserBilanz::InitSimulation()
{
    CObjekt::InitSimulation();
    LoescheErgebnisse();
}

// The area fields are left alone, since BerechneFlaechen rebuilds them from zero each time.
void CWasserBilanz::LoescheErgebnisse()
{
    for (double* f : {&Nbrutto, &Nnetto, &VerdObfl, &TWzufluss, &ZulaufSys, &AblaufSys, &ZuflussGew, &AblaufGW,
                      &ZuflussKA, &VerdDezSys, &Entnahme, &AnfVolSys, &RestvolSys, &Fehler, &FehlerProz})
        *f = 0.0;
    bBerechnet = 0;
}

// Marks the run as complete but adds up no volumes; that is left to Berechne, which takes the flag
// as its permission to read the element totals.
void CWasserBilanz::SimEnde()
{
    BerechneFlaechen();
    bBerechnet = 1;
}

void CWasserBilanz::BerechneFlaechen()
{
    // Starts from zero because the method is called repeatedly, by the run's end as well as by the
    // displays. An area whose kind matches none of the branches counts in the total alone, so the
    // partial areas may add up to less than GesFlaeche.
    GesFlaeche = Au = UndFlaeche = DurFlaeche = NatFlaeche = SikFlache = 0.0;
    for (CAbfluss* a : Elemente(pTarveloObjekt, "FlaecheListe")) {
        // Hectares become square metres: 0.25 ha is 2500 m².
        const double A = a->getFlaeche() * 10000.0;
        GesFlaeche += A;
        auto* f = dynamic_cast<CMRFlaeche*>(a);
        const int art = a->getABPTyp();
        if (art == TYP_ABP_UNDURCH || art == TYP_ABP_DURCH) {
            (art == TYP_ABP_UNDURCH ? UndFlaeche : DurFlaeche) += A;
            // The kind of surface has been counted by now; the connected and disconnected parts
            // exist only on a CMRFlaeche, so other elements add nothing to Au.
            if (!f) continue;
            // Refreshes the connected and the disconnected part. A part without its set adds
            // no sealed area: its runoff coefficient is unknown.
            f->getFlaecheRed();
            if (CAbflBildParamBasis* s = f->getAbflBildParamBasis())
                Au += s->getPsiE() * f->getFlaecheAnschluss() * 10000.0;
            // The disconnected part has a set of its own. With 0.2 ha connected at a coefficient
            // of 0.9 and 0.05 ha disconnected at 0.5, Au grows by 1800 + 250 = 2050 m².
            if (f->HASABKOP && f->getABPAbkoppel())
                Au += f->getABPAbkoppel()->getPsiE() * f->getFlaecheAbkoppel() * 10000.0;
        } else if (art == TYP_ABP_NATUERLICH || art == TYP_LANDNUTZUNG) {
            NatFlaeche += A;
        } else if (art == TYP_ABP_SICKER) {
            SikFlache += A;
        }
    }
}

void CWasserBilanz::Berechne()
{
    BerechneFlaechen();
    Nbrutto = Nnetto = VerdObfl = VersObfl = VersDezSys = TWzufluss = VerdDezSys = ExtZufluss = 0.0;
    // Without a finished run the surface and inflow sums just cleared stay 0, and the element
    // totals are not touched.
    if (!bBerechnet || !pTarveloObjekt) return;
    // Sums of the run's end: a second call must not count them twice.
    AblaufGW = ZuflussGew = ZuflussKA = 0.0;

    for (CAbfluss* a : Elemente(pTarveloObjekt, "AbflussListe")) {
        Nbrutto += a->getSumRegenBrutto();
        Nnetto += a->getSumRegenNetto();
        // Rain is summed over each element alike, but losses are split: ordinary surfaces go to
        // the surface sums, infiltrating areas and the remaining elements to the facility sums.
        if (a->isTypeOf() == TYP_FLAECHE && !SickerFlaeche(a)) {
            VerdObfl += a->getSumVerdunstung();
            VersObfl += a->getSumSicker();
        } else {
            VerdDezSys += a->getSumVerdunstung();
            VersDezSys += a->getSumSicker();
        }
    }
    for (CAbfluss* a : Elemente(pTarveloObjekt, "TrockenwetterListe")) TWzufluss += a->getSumAblauf();

    // What flows into the CNirvana element has left the system. If the model has none, the outflow
    // is 0 and the tests against it below do not match.
    CAbfluss* auslass = pTarveloObjekt->GetAbflussEinzelsatz("CNirvana");
    AblaufSys = auslass ? auslass->getSumZulauf() : 0.0;
    for (CAbfluss* a : Elemente(pTarveloObjekt, "Grundwasserliste"))
        if (auslass && a->getAbfluss() == auslass) AblaufGW += a->getSumZulauf();
    for (CAbfluss* a : Elemente(pTarveloObjekt, "FliessgewaesserListe")) {
        // A reach adds what it gained itself, so water passed from reach to reach is not counted
        // twice. If reach one takes in 100 and passes 100 on, and reach two takes in 150 and ends
        // in the outlet, the sum is 0 + 150. The last reach keeps its full inflow because no other
        // reach follows.
        double d = a->getSumZulauf();
        if (!auslass || a->getAbfluss() != auslass) d -= a->getSumAblauf();
        ZuflussGew += d;
    }
    // The plant's inflow is gathered in this program mode alone; otherwise it stays at the 0 set
    // above, and BilanzZeilen leaves its row out.
    if (CTarveloObjekt::IsTovra())
        for (CAbfluss* a : Elemente(pTarveloObjekt, "KlaeranlageListe")) ZuflussKA += a->getSumZulauf();

    Entnahme = TWZugabe = 0.0;
    for (CAbfluss* a : Elemente(pTarveloObjekt, "BrauchwasserSpeicherListe")) {
        Entnahme += a->getSumEntnahme();
        // The withdrawal is available on the base element, the top-up just on the storage class,
        // hence the cast.
        if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(a)) TWZugabe += z->getSumTWZugabe();
    }
    // Volumes held at the start and at the end of the run; their difference enters the error
    // below, so that water still in storage is not taken for a loss.
    AnfVolSys = RestvolSys = 0.0;
    for (CAbfluss* a : Elemente(pTarveloObjekt, "AbflussListe")) {
        AnfVolSys += a->getAnfangsVolumen();
        RestvolSys += a->getEndVolumen();
    }
    ExtZufluss = 0.0;
    for (CAbfluss* a : Elemente(pTarveloObjekt, "ExtZuflussListe")) ExtZufluss += a->getSumAblauf();

    // The inflow uses net rain, whereas the error starts from gross rain and takes off the surface
    // losses itself. With gross 1000, net 700, surface evaporation 200, surface infiltration 100,
    // outflow 650, facility evaporation 20, withdrawal 10, final volume 15 and the rest 0, the
    // first form of the error is 105; less the infiltration it is 5, or 0.71 % of the inflow of
    // 700.
    ZulaufSys = ExtZufluss + TWzufluss + Nnetto;
    Fehler = ExtZufluss + TWzufluss + Nbrutto - VerdObfl - AblaufSys - VerdDezSys - Entnahme + AnfVolSys - RestvolSys;
    if (CTarveloObjekt::bNatur)
        // Surface infiltration stays in the system (it feeds the natural-state soil).
        ZulaufSys += VersObfl;
    else
        Fehler -= VersObfl;
    // Without inflow the percentage is 0 rather than a division by zero.
    FehlerProz = ZulaufSys > 0.0 ? Fehler / ZulaufSys * 100.0 : 0.0;
}

void CWasserBilanz::BerechneWBPelvar()
{
    // The connected areas afresh: a total left from an earlier call would grow with each.
    BerechneFlaechen();
    Nbrutto = VerdObfl = VersObfl = VersDezSys = VerdDezSys = ZuflussGew = 0.0;
    // The rain on facilities that take it themselves: the same area through which the yearly
    // pass gave them their inflow, so that the rain counted and the water shared out agree.
    AnlagenFlaeche = 0.0;
    for (const char* liste : {"FlaechenVersickerungListe", "GruendachListe"})
        for (CAbfluss* a : Elemente(pTarveloObjekt, liste)) AnlagenFlaeche += a->getWBFlaeche() * 10000.0;
    // Added after BerechneFlaechen has reset the total, and before the rain volume is taken from
    // it. The next call of BerechneFlaechen drops this part again.
    GesFlaeche += AnlagenFlaeche;

    for (CAbfluss* a : Elemente(pTarveloObjekt, "AbflussListe")) {
        // The inflow the yearly balance assigned to the element; the shares applied to it are
        // percentages, hence the factor 0.01.
        const double Q = a->getQzuWB();
        const int typ = a->isTypeOf();
        if (typ == TYP_FLAECHE && !SickerFlaeche(a)) {
            // An area without a set has no shares: its rain stays runoff.
            if (CAbflBildParamBasis* s = Satz(a)) {
                VerdObfl += s->getProzVerd() * Q * 0.01;
                VersObfl += s->getProzVers() * Q * 0.01;
            }
        } else if (typ == TYP_GEBIET || typ == TYP_TRANSPORT || typ == TYP_GRUNDWASSER || typ == TYP_NIRVANA) {
            continue;
        } else {
            VerdDezSys += a->getProzVerd() * Q * 0.01;
            VersDezSys += a->getProzVers() * Q * 0.01;
        }
    }
    bBerechnet = 1;
    const double N = pTarveloObjekt ? pTarveloObjekt->GetJahresNiederschlag() : 0.0;
    // Millimetres times square metres times 0.001 gives cubic metres: 800 mm on 5000 m² is 4000
    // m³.
    Nbrutto = N * GesFlaeche * 0.001;
    ZulaufSys = Nbrutto;
    // From here on VersObfl and VerdDezSys hold totals of surfaces and facilities, unlike after
    // Berechne, where they are partial sums. Outputs of the planning mode rely on that. With 4000
    // m³ of rain, 800 + 1200 infiltrated and 600 + 400 evaporated, they hold 2000 and 1000, and
    // the remaining 1000 is the outflow, so the three shares add up to 100 %.
    VersObfl = VersDezSys + VersObfl;
    VerdDezSys = VerdObfl + VerdDezSys;
    AblaufSys = Nbrutto - VerdDezSys - VersObfl;
}

// ---- Files ----

void CWasserBilanz::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    // The version applies to writing as well as reading, so both branches below must keep the same
    // order and the same conditions; one field out of place shifts the rest of the record.
    const double v = fVersionsNummerDatei_g;
    // Fields later versions added, each with the version after which it is in the record.
    const bool mitTW = CheckVersionsNummer(v, 3.327);
    const bool mitGew = CheckVersionsNummer(v, 3.328);
    const bool mitKA = CheckVersionsNummer(v, 3.404);
    const bool mitVers = CheckVersionsNummer(v, 3.52);
    const bool mitEntnahme = CheckVersionsNummer(v, 3.1);
    // A strict comparison with a small margin against rounding: a file of version 3.715 has no
    // such field, one of 3.716 has.
    const bool mitVersDez = v > 3.715 + 0.0001;
    const bool mitAu = CheckVersionsNummer(v, 3.729);
    const bool mitExt = CheckVersionsNummer(v, 3.738);

    if (ar.IsStoring()) {
        ar << GesFlaeche << UndFlaeche << DurFlaeche << NatFlaeche << SikFlache << Nbrutto << Nnetto;
        if (mitTW) ar << TWzufluss;
        ar << VerdObfl << ZulaufSys << AblaufSys;
        if (mitGew) ar << ZuflussGew;
        if (mitKA) ar << ZuflussKA;
        ar << AblaufGW << VerdDezSys;
        if (mitVers) ar << VersObfl;
        if (mitEntnahme) ar << Entnahme;
        ar << AnfVolSys << RestvolSys << Fehler << FehlerProz << bBerechnet;
        if (mitVersDez) ar << VersDezSys;
        if (mitAu) ar << Au;
        if (mitExt) ar << ExtZufluss << TWZugabe;
        return;
    }
    // These three have no default but 0.
    VersDezSys = ExtZufluss = TWZugabe = 0.0;
    // Apart from the three cleared above, a field the version lacks, such as Au, keeps the value
    // it had before loading.
    ar >> GesFlaeche >> UndFlaeche >> DurFlaeche >> NatFlaeche >> SikFlache >> Nbrutto >> Nnetto;
    if (mitTW) ar >> TWzufluss;
    ar >> VerdObfl >> ZulaufSys >> AblaufSys;
    if (mitGew) ar >> ZuflussGew;
    if (mitKA) ar >> ZuflussKA;
    ar >> AblaufGW >> VerdDezSys;
    if (mitVers) ar >> VersObfl;
    if (mitEntnahme) ar >> Entnahme;
    ar >> AnfVolSys >> RestvolSys >> Fehler >> FehlerProz >> bBerechnet;
    if (mitVersDez) ar >> VersDezSys;
    if (mitAu) ar >> Au;
    if (mitExt) ar >> ExtZufluss >> TWZugabe;
}

void CWasserBilanz::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    // One caption per value of the record, in the record's order.
    static const UINT titel[] = {1956, 1959, 1955, 1958, 1957, 1961, 1962, 1963, 1971,
                                 1964, 1954, 1967, 1970, 1966, 1972, 1973, 1960};
    // The 17 captions cover the values from GesFlaeche to Fehler; the nine further values that
    // SchreibeObjekt appends have no caption.
    SchreibeKopfzeile(out, modus, titel);
}

void CWasserBilanz::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    try {
        // This mode writes neither caption nor type name. The line is ended even when there is no
        // inflow, which leaves an empty record instead of a division by zero. The shares presume
        // the totals that BerechneWBPelvar leaves.
        if (iCallingProgramm_g == 6) {
            // The planning record: areas, rain and the three shares; nothing without inflow.
            if (ZulaufSys > 0.0)
                out << GesFlaeche << UndFlaeche << DurFlaeche << Nbrutto << VerdDezSys * 100.0 / ZulaufSys
                    << VersObfl * 100.0 / ZulaufSys << AblaufSys * 100.0 / ZulaufSys;
            out.nextline();
            return;
        }
        if (bAusgabeKopf) SchreibeObjektKopf(out, modus);
        out << sTypName;
        CObjekt::SchreibeObjekt(out, modus);
        out << GesFlaeche << UndFlaeche << DurFlaeche << NatFlaeche << SikFlache << Nbrutto << Nnetto << VerdObfl
            << ZulaufSys << AblaufSys << AblaufGW << ZuflussKA << VerdDezSys << Entnahme << AnfVolSys << RestvolSys
            << Fehler;
        // Behind the original fields, so that a balance read back still shows as computed,
        // with every value it showed.
        out << VersObfl << VersDezSys << TWzufluss << ExtZufluss << TWZugabe << ZuflussGew << Au << FehlerProz
            << bBerechnet;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CWasserBilanz::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    try {
        // These 17 values are required and follow the order of SchreibeObjekt; a failure here is
        // reported and ends the reading, with the fields read up to then already changed.
        for (double* f : {&GesFlaeche, &UndFlaeche, &DurFlaeche, &NatFlaeche, &SikFlache, &Nbrutto, &Nnetto,
                          &VerdObfl, &ZulaufSys, &AblaufSys, &AblaufGW, &ZuflussKA, &VerdDezSys, &Entnahme,
                          &AnfVolSys, &RestvolSys, &Fehler})
            in >> f;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    try {
        // The later values are read into a buffer first and taken over together once the flag has
        // been read as well. A record that ends before or among them therefore changes none of
        // these members.
        std::array<double, 8> w{};
        for (double& f : w)
            in >> &f;
        int berechnet = 0;
        in >> &berechnet;
        VersObfl = w[0];
        VersDezSys = w[1];
        TWzufluss = w[2];
        ExtZufluss = w[3];
        TWZugabe = w[4];
        ZuflussGew = w[5];
        Au = w[6];
        FehlerProz = w[7];
        bBerechnet = berechnet != 0;
    } catch (UxCSVInput::Failure&) {
        // A record of the original layout ends before these.
    }
}

// Names and order must agree with SchreibeDBFelder, which passes both the name and the position of
// each value: 7 fields in planning mode, 23 otherwise.
void CWasserBilanz::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste) return;
    static const char* const planung[] = {"GesFlaeche", "UndFlaeche", "DurFlaeche", "NBrutto",
                                          "Verdunst",   "Vers",       "Abfluss"};
    static const char* const allgemein[] = {"GesFlaeche", "UndFlaeche", "DurFlaeche", "NatFlaeche", "SikFlache",
                                            "Nbrutto",    "VerdObfl",   "VersObfl",   "Nnetto",     "TWzufluss",
                                            "ExtZufluss", "ZulaufSys",  "AblaufSys",  "ZuflussKA",  "ZuflussGew",
                                            "VersDezSys", "VerdDezSys", "Entnahme",   "TWZugabe",   "AnfVolSys",
                                            "RestvolSys", "Fehler",     "Au"};
    if (iCallingProgramm_g == 6)
        for (const char* name : planung) liste->AddTail(new CDBFeldInfo(UxString(name), DBFELD_DOUBLE, 10, 3));
    else
        for (const char* name : allgemein) liste->AddTail(new CDBFeldInfo(UxString(name), DBFELD_DOUBLE, 10, 3));
}

int CWasserBilanz::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // The planning figures are computed on the spot; this has to precede the table below, because
    // the pairs hold copies of the values.
    if (iCallingProgramm_g == 6) {
        BerechneFlaechen();
        BerechneWBPelvar();
        const std::pair<const char*, double> werte[] = {{"GesFlaeche", GesFlaeche}, {"UndFlaeche", UndFlaeche},
                                                        {"DurFlaeche", DurFlaeche}, {"NBrutto", Nbrutto},
                                                        {"Verdunst", VerdDezSys},   {"Vers", VersObfl},
                                                        {"Abfluss", AblaufSys}};
        if (liste)
            for (int k = 0; k < 7; ++k) liste->SetValue(UxString(werte[k].first), werte[k].second, n + 1 + k);
        return n + 7;
    }
    const std::pair<const char*, double> werte[] = {
        {"GesFlaeche", GesFlaeche}, {"UndFlaeche", UndFlaeche}, {"DurFlaeche", DurFlaeche},
        {"NatFlaeche", NatFlaeche}, {"SikFlache", SikFlache},   {"Nbrutto", Nbrutto},
        {"VerdObfl", VerdObfl},     {"VersObfl", VersObfl},     {"Nnetto", Nnetto},
        {"TWzufluss", TWzufluss},   {"ExtZufluss", ExtZufluss}, {"ZulaufSys", ZulaufSys},
        {"AblaufSys", AblaufSys},   {"ZuflussKA", ZuflussKA},   {"ZuflussGew", ZuflussGew},
        {"VersDezSys", VersDezSys}, {"VerdDezSys", VerdDezSys}, {"Entnahme", Entnahme},
        {"TWZugabe", TWZugabe},     {"AnfVolSys", AnfVolSys},   {"RestvolSys", RestvolSys},
        {"Fehler", Fehler},         {"Au", Au}};
    if (liste)
        for (int k = 0; k < 23; ++k) liste->SetValue(UxString(werte[k].first), werte[k].second, n + 1 + k);
    // n is the last position already taken, and the result is the new one: for n = 10 the values
    // go to 11 to 33 and 33 is returned. The count advances without a list too, so that callers
    // stay in step.
    return n + 23;
}

// ---- Lists and report ----

double CWasserBilanz::Faktor() const { return pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0; }

// The model's own text takes precedence; the resource texts serve a balance that belongs to no
// model.
UxString CWasserBilanz::NichtBerechnet() const
{
    if (pTarveloObjekt) return pTarveloObjekt->cNichtBerechnet;
    return Text(iCallingProgramm_g == 3 ? 2028 : 1802);
}

// Each row pairs a text with the address of a member. Callers read the current value through it
// and also recognise special rows by address, so the rows must not outlive this object. There are
// 17 rows in the Tovra mode and 15 without it.
std::vector<CWasserBilanz::SBilanzZeile> CWasserBilanz::BilanzZeilen(bool bericht) const
{
    const bool klaer = CTarveloObjekt::IsTovra();
    std::vector<SBilanzZeile> z = {{1961, &Nbrutto}, {1963, &VerdObfl}, {1998, &VersObfl}, {1962, &Nnetto}};
    if (klaer) z.push_back({1974, &TWzufluss});
    z.push_back({1002, &ExtZufluss});
    z.push_back({1971, &ZulaufSys});
    // The report names the plant's inflow before the outflow, the list after it.
    if (klaer && bericht) z.push_back({1967, &ZuflussKA});
    z.push_back({1964, &AblaufSys});
    if (klaer && !bericht) z.push_back({1967, &ZuflussKA});
    z.push_back({1969, &ZuflussGew});
    z.push_back({1968, &VersDezSys});
    z.push_back({1970, &VerdDezSys});
    z.push_back({bericht ? 1965u : 1966u, &Entnahme});
    z.push_back({1935, &TWZugabe});
    z.push_back({1972, &AnfVolSys});
    z.push_back({1973, &RestvolSys});
    z.push_back({1960, &Fehler});
    return z;
}

void CWasserBilanz::InitTabellen()
{
    // The tables are shared and set up once; without this check a further call would register the
    // list and the database fields again.
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 2886, 1172, 1172, WASSERBILANZ_IMAGE, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CWasserBilanz");
    pListenInfo->InitTabellenFelder(0, 4, 7000, 0, 1);
    CFeldInfo feld(220, 0, 1639, 1094, 1);
    CFeldInfo absolut(100, 1, 1523, 1759, 1);
    CFeldInfo mm(100, 1, 1707, 1774, 1);
    CFeldInfo proz(100, 1, 1818, 1816, 1);
    pListenInfo->SetTabellenFelder(0, 0, feld);
    pListenInfo->SetTabellenFelder(0, 1, absolut);
    pListenInfo->SetTabellenFelder(0, 2, mm);
    pListenInfo->SetTabellenFelder(0, 3, proz);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2886, WASSERBILANZ_IMAGE);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    // The field layout is fixed here by the calling program. SchreibeDBFelder asks for that
    // program again, so it must not change in between.
    ErzeugeDBFelder(pDBFeldListe);
}

void CWasserBilanz::InitAnzeige(int, CTarveloObjekt* model)
{
    if (!model || !pListenInfo) return;
    // Switches the units of the volume and depth columns between the whole period and one year;
    // the percentage column needs no unit change.
    const int proJahr = model->iWBZeitraum == 1 ? 1 : 0;
    pListenInfo->SetTabellenFeldUnitWB(0, 1, proJahr, 0);
    pListenInfo->SetTabellenFeldUnitWB(0, 2, proJahr, 1);
}

UxString CWasserBilanz::GetTabellenText(int, int spalte)
{
    if (spalte == 0) return sName;
    return Text(1161);
}

void CWasserBilanz::ShowDataPelvar(std::vector<SWBListenZeile>& zeilen)
{
    BerechneFlaechen();
    // The model's pass comes before the sums, which read the elements' inflows and shares.
    if (pTarveloObjekt) pTarveloObjekt->BerechnenWB();
    BerechneWBPelvar();

    zeilen.clear();
    // The returned reference is good until the next call, because adding a row may move the
    // vector's contents. Each row is therefore filled before another is requested.
    auto zeile = [&](UINT text, int image) -> SWBListenZeile& {
        zeilen.emplace_back();
        zeilen.back().cText[0] = Text(text);
        zeilen.back().iImage = image;
        return zeilen.back();
    };
    // The total holds the surfaces of area infiltrations and green roofs as well: a row of
    // their own, when there are any, lets the rows add up.
    const std::pair<UINT, double> flaechen[] = {
        {1956, GesFlaeche}, {1959, UndFlaeche}, {1955, DurFlaeche}, {8470, AnlagenFlaeche}};
    for (int r = 0; r < 4; ++r) {
        // The facility row is last, so leaving the loop omits just this one when there is no such
        // area.
        if (r == 3 && !(AnlagenFlaeche > 0.0))
            break;
        SWBListenZeile& z = zeile(flaechen[r].first, WASSERBILANZ_IMAGE);
        z.cText[1] = Zahl("%8.0lf m\xB2", flaechen[r].second);
        if (GesFlaeche > 0.0)
            z.cText[3] = Zahl("%6.1lf", r == 0 ? 100.0 : flaechen[r].second * 100.0 / GesFlaeche);
        else
            z.cText[3] = Zahl("%6.2lf", 0.0);
    }
    zeile(1094, -1);
    const std::pair<UINT, double> volumen[] = {
        {1795, Nbrutto}, {2536, VerdDezSys}, {2557, VersObfl}, {2538, AblaufSys}};
    for (const auto& [text, wert] : volumen) {
        SWBListenZeile& z = zeile(text, WASSERBILANZ_IMAGE);
        z.cText[1] = Zahl("%8.1lf", wert);
        // Cubic metres over square metres times 1000 gives a depth in mm: 4000 m³ on 5000 m² is
        // 800.
        z.cText[2] = Zahl("%5.0lf", GesFlaeche > 0.0 ? wert / GesFlaeche * 1000.0 : 0.0);
        z.cText[3] = Zahl("%6.1lf", Anteil(wert, ZulaufSys));
    }
}

void CWasserBilanz::ShowData(std::vector<SWBListenZeile>& zeilen)
{
    // Refreshes the areas alone; the volumes shown are those the last computation or file left in
    // the members.
    BerechneFlaechen();
    zeilen.clear();
    auto zeile = [&](UINT text, int image) -> SWBListenZeile& {
        zeilen.emplace_back();
        zeilen.back().cText[0] = Text(text);
        zeilen.back().iImage = image;
        return zeilen.back();
    };
    const std::pair<UINT, double> flaechen[] = {{1956, GesFlaeche}, {1959, UndFlaeche}, {1955, DurFlaeche},
                                                {1958, NatFlaeche}, {1957, SikFlache},  {2151, Au}};
    for (int r = 0; r < 6; ++r) {
        SWBListenZeile& z = zeile(flaechen[r].first, WASSERBILANZ_IMAGE);
        z.cText[1] = Zahl("%8.0lf", flaechen[r].second);
        double proz = 0.0;
        if (GesFlaeche > 0.0) proz = r == 0 ? 100.0 : flaechen[r].second * 100.0 / GesFlaeche;
        z.cText[3] = Zahl("%6.2lf", proz);
    }
    // Index of the blank separator row. The balance rows start one behind it, which is how the
    // values find their rows below.
    const size_t leer = zeilen.size();
    zeile(1094, -1);
    const std::vector<SBilanzZeile> bilanz = BilanzZeilen(false);
    // The captions are written before the check for a finished run, so that an uncomputed balance
    // still lists its rows, with the notice in the three value columns.
    for (const SBilanzZeile& b : bilanz) zeile(b.nText, WASSERBILANZ_IMAGE);
    if (!bBerechnet) {
        const UxString nb = NichtBerechnet();
        for (size_t r = leer; r < zeilen.size(); ++r)
            for (int c = 1; c <= 3; ++c) zeilen[r].cText[c] = nb;
        return;
    }
    const double F = Faktor();
    for (size_t i = 0; i < bilanz.size(); ++i) {
        SWBListenZeile& z = zeilen[leer + 1 + i];
        const double wert = *bilanz[i].pWert;
        // The factor scales volume and depth but not the percentage, where it would cancel out.
        // With a factor of 0.5, 1200 m³ on 5000 m² show as 600 and 120 mm.
        z.cText[1] = Zahl("%8.3lf", wert * F);
        z.cText[2] = Zahl("%5.0lf", GesFlaeche > 0.0 ? wert / GesFlaeche * F * 1000.0 : 0.0);
        double proz = 0.0;
        // The error row is told apart by its address, not its value, so another row that happens
        // to hold the same number is not mistaken for it.
        if (ZulaufSys > 0.0) proz = bilanz[i].pWert == &Fehler ? FehlerProz : wert * 100.0 / ZulaufSys;
        z.cText[3] = Zahl("%6.2lf", proz);
    }
}

void CWasserBilanz::FuelleBerichtTabelle(CRtfTabelle& t)
{
    BerechneFlaechen();
    const CTarveloObjekt* m = pTarveloObjekt;
    SZellAttribute kopf = m ? m->cKopfZelle : SZellAttribute();
    SZellAttribute wert = m ? m->cWertZelle : SZellAttribute();
    // Rows 0 and 1 are the heading, 2 to 6 the areas, 7 a separator, and the balance starts at row
    // 8. With 17 balance rows it reaches row 24, so a further row needs a larger kBerichtZeilen.
    for (int r = 0; r < kBerichtZeilen; ++r)
        for (int c = 0; c < kBerichtSpalten; ++c) {
            SZellAttribute a = r < 2 ? kopf : wert;
            if (r >= 2) a.nAusrichtung = c == 0 ? 0 : 2;
            t.SetZellenAttr(a, r, c);
        }
    t.SetSpaltenBreite(0, 300);
    for (int c = 1; c < kBerichtSpalten; ++c) t.SetSpaltenBreite(c, 50);

    // The period chosen in the model changes the heading and unit of the depth column here; the
    // figures themselves are scaled by Faktor further down.
    const bool proJahr = m && m->iWBZeitraum == 1;
    t.SetZellenText(1639u, 0, 0);
    t.SetZellenText(1523u, 0, 1);
    t.SetZellenText(proJahr ? 1996u : 1707u, 0, 2);
    t.SetZellenText(1818u, 0, 3);
    t.SetZellenText(UxString(), 1, 0);
    t.SetZellenText(1759u, 1, 1);
    t.SetZellenText(proJahr ? 1775u : 1774u, 1, 2);
    t.SetZellenText(1816u, 1, 3);

    const std::pair<UINT, double> flaechen[] = {
        {1956, GesFlaeche}, {1959, UndFlaeche}, {1955, DurFlaeche}, {1958, NatFlaeche}, {1957, SikFlache}};
    for (int i = 0; i < 5; ++i) {
        const int r = 2 + i;
        t.SetZellenText(flaechen[i].first, r, 0);
        t.SetZellenText(flaechen[i].second, UxString("%8.0lf"), r, 1);
        double proz = 0.0;
        if (GesFlaeche > 0.0) proz = i == 0 ? 100.0 : flaechen[i].second * 100.0 / GesFlaeche;
        t.SetZellenText(proz, UxString("%6.2lf"), r, 3);
    }
    t.SetZellenText(1094u, 7, 0);

    const std::vector<SBilanzZeile> bilanz = BilanzZeilen(true);
    for (size_t i = 0; i < bilanz.size(); ++i) t.SetZellenText(bilanz[i].nText, 8 + static_cast<int>(i), 0);
    if (!bBerechnet) {
        const UxString nb = NichtBerechnet();
        // Runs to the end of the table rather than to the last caption, so in a mode with fewer
        // balance rows the notice also stands in the rows left over.
        for (int r = 8; r < kBerichtZeilen; ++r)
            for (int c = 1; c < kBerichtSpalten; ++c) t.SetZellenText(nb, r, c);
        return;
    }
    const double F = Faktor();
    for (size_t i = 0; i < bilanz.size(); ++i) {
        const int r = 8 + static_cast<int>(i);
        const double* p = bilanz[i].pWert;
        t.SetZellenText(*p * F, UxString("%8.3lf"), r, 1);
        // Depth over the total area, 0 when there is none.
        t.SetZellenText(GesFlaeche > 0.0 ? *p / GesFlaeche * F * 1000.0 : 0.0, UxString("%5.0lf"), r, 2);
        // Withdrawal and top-up are no share of the inflow.
        if (p == &Entnahme || p == &TWZugabe) continue;
        // The shares are of the system inflow, so that is the total they need.
        double proz = 0.0;
        if (ZulaufSys > 0.0) {
            if (p == &Fehler)
                proz = FehlerProz;
            else if (p == &ZulaufSys)
                proz = 100.0;
            else
                proz = *p * 100.0 / ZulaufSys;
        }
        t.SetZellenText(proz, UxString("%6.2lf"), r, 3);
    }
}

int CWasserBilanz::SchreibeBericht(CRtfFile* datei)
{
    // A missing file gives the same result as a written report, so the return value does not tell
    // the two apart.
    if (!datei) return 1;
    CRtfText text(datei);
    SchreibeKapitel(text, datei, 8037);
    text.NeueZeile();
    CRtfTabelle tabelle(datei, kBerichtZeilen, kBerichtSpalten);
    // The cells must be filled before the table is written out by the next call.
    FuelleBerichtTabelle(tabelle);
    tabelle.SchreibeTabelle(kBerichtZeilen, kBerichtSpalten);
    return 1;
}

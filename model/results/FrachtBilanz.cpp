/*
 * Draws up the pollutant load balance of a drainage model: for each pollutant it sets the loads
 * that entered against those that left, were withdrawn, were held back or remain stored, and
 * reports the difference as the error. Sixteen parallel arrays, one slot per pollutant, hold the
 * loads; they are sized and zeroed together before a run or a load. Berechne fills them from the
 * sums the model's elements gathered, so it has to follow the run and needs bBerechnet set
 * beforehand. The archive, CSV, database and display methods then read the arrays, each in a field
 * order of its own that its reader or column list must match.
 */
#include "model/results/FrachtBilanz.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/objects/RtfText.h"
#include "model/quality/StoffG.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"

#include <algorithm>
#include <array>

IMPLEMENT_EINZELSATZ(CFrachtBilanz, "FrachtBilanz")

namespace {

inline constexpr int TYP_FRACHTBILANZ = 8770;
inline constexpr int FRACHTBILANZ_IMAGE = 169;
inline constexpr int TYP_ABP_NATUR = 8025;
inline constexpr int TYP_ABP_NATUR2 = 8476;

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// The index is not checked: callers keep i below Anzahl(), the length the arrays share after
// Groesse.
double& W(std::vector<double>& feld, int i) { return feld[static_cast<size_t>(i)]; }

// Load that entered an element and did not leave it, so 10 in and 7 out gives 3. A missing element
// counts as 0, which lets callers pass the result of a failed lookup straight in.
double Rueckhalt(CAbfluss* a, int i) { return a ? a->getSumFzu(i) - a->getSumFab(i) : 0.0; }

// What a soil store keeps: what it could not take in leaves over its overflow, as its seepage
// leaves below, and is counted where it arrives.
double RueckhaltBoden(CAbfluss* b, int i) { return b ? Rueckhalt(b, i) - b->getSumFUeberlauf(i) : 0.0; }

// The soil store a swale, an area infiltration or a green roof owns.
CAbfluss* Bodenspeicher(CAbfluss* a)
{
    // A null element fails each cast and falls through to nullptr, and RueckhaltBoden turns that
    // into 0. Elements without a soil store therefore need no check at the call.
    if (auto* m = dynamic_cast<CMulde*>(a)) return m->GetBodenSpeicher();
    if (auto* f = dynamic_cast<CFlaechenVersickerung*>(a)) return f->GetBodenSpeicher();
    if (auto* g = dynamic_cast<CGruendach*>(a)) return g->GetBodenSpeicher();
    return nullptr;
}

// The swale part of a swale-trench element, a soil filter basin or a Sorvan element.
CAbfluss* Muldenteil(CAbfluss* a)
{
    // Null when the element is of another class; Berechne skips such an element.
    auto* e = dynamic_cast<CMRBasisElement*>(a);
    return e ? e->GetMulde() : nullptr;
}

// Load of pollutant i that settled inside a basin during the run.
double Entfernt(CAbfluss* a, int i)
{
    // Only basins settle load. Any other element gives 0, so the caller can add this for a whole
    // list.
    auto* b = dynamic_cast<CBecken*>(a);
    return b ? b->getAbgesetzt(i) : 0.0;
}

// Captions of the display rows.
constexpr UINT kZeilenText[CFrachtBilanz::kZeilen] = {1631, 1630, 2210, 1632, 1625, 1635, 2082,
                                                       1633, 1634, 1629, 1626, 1628, 1627};

} // namespace

void CFrachtBilanz::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2832);
    sKurzName = Text(4029);
    iTyp = TYP_FRACHTBILANZ;
    iImageID = FRACHTBILANZ_IMAGE;
    Groesse(ModellAnzahl());
    bBerechnet = 0;
}

// The model's own pollutant count, or the global one while the balance belongs to no model. The
// clamp keeps the result within the MAX_STOFFE slots that the table and database layouts provide.
int CFrachtBilanz::ModellAnzahl() const
{
    return std::clamp(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g, 0, MAX_STOFFE);
}

// Gives the arrays a number so that sizing and clearing can loop over them. Valid indices are 0 to
// 15 and are not checked; a further array needs an entry here and the bound 16 raised in Groesse
// and LoescheErgebnisse.
std::vector<double>* CFrachtBilanz::Felder(int i)
{
    std::array<std::vector<double>*, 16> felder = {&FrachtTW,  &FrachtRW,    &FrachtZU,    &FrachtAB,
                                                   &FraRuKlaer, &FraZuKlaer,  &FraZUgew,    &Frachtgrw,
                                                   &FrachtEnt, &FrachtAnf,   &FrachtEnde,  &FraRuGebiet,
                                                   &FraRuGewaesser, &Fehler, &FehlerProz, &FraZuExt};
    return felder[static_cast<size_t>(i)];
}

// Resizes and zeroes in one step, since assign replaces the whole contents: calling it on a filled
// balance loses the loads. All sixteen arrays get the same length, which the loops over Anzahl()
// rely on.
void CFrachtBilanz::Groesse(int n)
{
    n = std::clamp(n, 0, MAX_STOFFE);
    for (int f = 0; f < 16; ++f) Felder(f)->assign(static_cast<size_t>(n), 0.0);
}

// ---- Run ----

void CFrachtBilanz::InitSimulation()
{
    // Sizing comes first because LoescheErgebnisse only fills the arrays at the length they
    // already have.
    InitSimulation2();
    LoescheErgebnisse();
}

void CFrachtBilanz::InitSimulation2() { Groesse(ModellAnzahl()); }

void CFrachtBilanz::InitFrachtVirtuell(int n) { Groesse(n); }

void CFrachtBilanz::LoescheErgebnisse()
{
    for (int f = 0; f < 16; ++f) {
        std::vector<double>* feld = Felder(f);
        // The retention of catchments and of watercourses survives a clearing by this method
        // alone; Berechne zeroes both itself before it sums them.
        if (feld == &FraRuGebiet || feld == &FraRuGewaesser) continue;
        std::fill(feld->begin(), feld->end(), 0.0);
    }
    bBerechnet = 0;
}

// Sums restart at zero, so repeated calls do not add up; Berechne and ShowData both call it. An
// area of a type outside the switch counts in the total only, so the four parts may sum to less
// than fFlaecheGesamt.
void CFrachtBilanz::BerechneFlaechen()
{
    fFlaecheGesamt = fFlaecheUndurch = fFlaecheDurch = fFlaecheNatur = fFlaecheSicker = 0.0;
    for (CAbfluss* f : Elemente(pTarveloObjekt, "FlaecheListe")) {
        // Hectares to square metres: 0.5 becomes 5000. ShowData divides by the same 10000 to get
        // back to hectares.
        const double a = f->getFlaeche() * 10000.0;
        fFlaecheGesamt += a;
        switch (f->getABPTyp()) {
        case TYP_ABP_UNDURCH: fFlaecheUndurch += a; break;
        case TYP_ABP_DURCH: fFlaecheDurch += a; break;
        case TYP_ABP_NATUR:
        case TYP_ABP_NATUR2: fFlaecheNatur += a; break;
        case TYP_ABP_SICKER: fFlaecheSicker += a; break;
        default: break;
        }
    }
}

void CFrachtBilanz::Berechne()
{
    BerechneFlaechen();
    const int n = Anzahl();
    // The thirteen arrays from the dry-weather load to the retention on the way.
    std::vector<double>* dreizehn[] = {&FrachtTW,  &FrachtRW,  &FrachtZU,   &FrachtAB,    &FraRuKlaer,
                                       &FraZuKlaer, &FraZUgew, &Frachtgrw, &FrachtEnt,   &FrachtAnf,
                                       &FrachtEnde, &FraRuGebiet, &FraRuGewaesser};
    // These arrays are accumulated with += below, so a second call would double them without this.
    // FraZuExt, Fehler and FehlerProz are missing from the list because the loop assigns them
    // afresh.
    for (auto* feld : dreizehn) std::fill(feld->begin(), feld->end(), 0.0);
    // The flag is tested here but not set: whoever calls this after a run must have set bBerechnet
    // first, or the loads stay zero.
    if (!bBerechnet || !pTarveloObjekt) return;

    // May be null; the outflow is then 0 and no groundwater or watercourse counts as draining to
    // the outlet.
    CAbfluss* auslass = pTarveloObjekt->GetAbflussEinzelsatz("CNirvana");
    const auto abfluesse = Elemente(pTarveloObjekt, "AbflussListe");
    const auto trockenwetter = Elemente(pTarveloObjekt, "TrockenwetterListe");
    const auto grundwasser = Elemente(pTarveloObjekt, "Grundwasserliste");
    const auto gewaesser = Elemente(pTarveloObjekt, "FliessgewaesserListe");
    const auto klaeranlagen = Elemente(pTarveloObjekt, "KlaeranlageListe");
    const auto speicher = Elemente(pTarveloObjekt, "BrauchwasserSpeicherListe");
    const auto rohre = Elemente(pTarveloObjekt, "RohrleitungListe");
    const auto gebiete = Elemente(pTarveloObjekt, "GebietListe");
    const auto becken = Elemente(pTarveloObjekt, "BeckenListe");
    const auto extern_ = Elemente(pTarveloObjekt, "ExtZuflussListe");
    // Elements that own a soil store directly. Both groups are gathered once, ahead of the
    // pollutant loop, as the lists are the same for every pollutant.
    std::vector<CAbfluss*> mitBoden;
    for (const char* l : {"MuldeListe", "FlaechenVersickerungListe", "GruendachListe"})
        for (CAbfluss* a : Elemente(pTarveloObjekt, l)) mitBoden.push_back(a);
    // Composite elements whose soil store hangs on their swale part, so it is reached in two
    // steps: Muldenteil, then Bodenspeicher.
    std::vector<CAbfluss*> mitMulde;
    for (const char* l : {"BodenfilterbeckenListe", "SorvanListe", "MuldenRigolenElementListe"})
        for (CAbfluss* a : Elemente(pTarveloObjekt, l)) mitMulde.push_back(a);

    for (int i = 0; i < n; ++i) {
        for (CAbfluss* a : abfluesse)
            // A connected area answers with itself, a green roof with its surface.
            if (CAbfluss* f = a->GetOberflaeche()) W(FrachtRW, i) += f->getSumFab(i);
        for (CAbfluss* a : trockenwetter) W(FrachtTW, i) += a->getSumFab(i);
        // Not yet the full inflow: the external load is added further down, before the error and
        // its percentage use this value.
        W(FrachtZU, i) = W(FrachtRW, i) + W(FrachtTW, i);
        W(FrachtAB, i) = auslass ? auslass->getSumFzu(i) : 0.0;
        // Only elements that drain directly into the outlet count. This load and FraZUgew below
        // are shown for information and stay out of the error, because the outlet's own inflow
        // already stands for what left.
        for (CAbfluss* a : grundwasser)
            if (auslass && a->getAbfluss() == auslass) W(Frachtgrw, i) += a->getSumFzu(i);
        for (CAbfluss* a : gewaesser)
            if (auslass && a->getAbfluss() == auslass) W(FraZUgew, i) += a->getSumFzu(i);
        // The inflow to the treatment plants is informative; only what they retain enters the
        // error, as a term of its own.
        for (CAbfluss* a : klaeranlagen) {
            W(FraZuKlaer, i) += a->getSumFzu(i);
            W(FraRuKlaer, i) += Rueckhalt(a, i);
        }
        for (CAbfluss* a : speicher) W(FrachtEnt, i) += a->getSumFab(i);
        for (CAbfluss* a : gewaesser) W(FraRuGewaesser, i) += Rueckhalt(a, i);
        for (CAbfluss* a : rohre) W(FraRuGewaesser, i) += Rueckhalt(a, i);
        for (CAbfluss* a : gebiete) W(FraRuGebiet, i) += Rueckhalt(a, i);
        // Settled load is no longer in the basin's end load yet has not left the model, so it is
        // added to the end side; otherwise it would appear as error.
        for (CAbfluss* a : becken) {
            W(FrachtAnf, i) += a->getAnfangsFracht(i);
            W(FrachtEnde, i) += a->getEndFracht(i) + Entfernt(a, i);
        }
        double boden = 0.0;
        for (CAbfluss* a : mitBoden) boden += RueckhaltBoden(Bodenspeicher(a), i);
        for (CAbfluss* a : mitMulde) {
            CAbfluss* mulde = Muldenteil(a);
            if (!mulde) continue;
            // The swale inside a composite element brings its own start and end load, besides what
            // its soil store keeps.
            W(FrachtAnf, i) += mulde->getAnfangsFracht(i);
            W(FrachtEnde, i) += mulde->getEndFracht(i);
            boden += RueckhaltBoden(Bodenspeicher(mulde), i);
        }
        // Everything held back on the way is folded into the end load, so the error must not
        // subtract FraRuGebiet or FraRuGewaesser again. Both have to be complete at this point.
        W(FrachtEnde, i) += W(FraRuGebiet, i) + W(FraRuGewaesser, i) + boden;
        for (CAbfluss* a : grundwasser) W(FrachtEnde, i) += Rueckhalt(a, i);
        W(FraZuExt, i) = 0.0;
        for (CAbfluss* a : extern_) W(FraZuExt, i) += a->getSumFab(i);
        W(FrachtZU, i) += W(FraZuExt, i);
        // What came in or was there at the start, less what left, was withdrawn, retained by
        // treatment or remains. With inflow 100, outflow 60, withdrawal 5, treatment 20, start 2
        // and end 15 the error is 100 - 60 - 5 - 20 + 2 - 15 = 2, or 2 percent. A positive error
        // is load unaccounted for, a negative one is load in excess.
        W(Fehler, i) = W(FrachtZU, i) - W(FrachtAB, i) - W(FrachtEnt, i) - W(FraRuKlaer, i) + W(FrachtAnf, i) -
                       W(FrachtEnde, i);
        // Without inflow there is nothing to relate the error to; 0 avoids a division by zero.
        W(FehlerProz, i) = W(FrachtZU, i) > 0.0 ? W(Fehler, i) / W(FrachtZU, i) * 100.0 : 0.0;
    }
}

// ---- Files ----

void CFrachtBilanz::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    // The same version number governs storing and loading, so the two optional loads are written
    // exactly when a reader of that version expects them.
    const bool mitKlaer = CheckVersionsNummer(v, 3.718);
    const bool mitExt = CheckVersionsNummer(v, 3.739);
    double* flaechen[] = {&fFlaecheGesamt, &fFlaecheUndurch, &fFlaecheDurch, &fFlaecheNatur, &fFlaecheSicker};
    // This order is the archive layout and serves both directions. It differs from the CSV order,
    // where FraRuKlaer stands before FraZUgew, so the two lists cannot be shared.
    std::vector<double>* zwoelf[] = {&FrachtTW,  &FrachtRW,  &FrachtZU,  &FrachtAB,  &FraZUgew, &FraRuKlaer,
                                     &Frachtgrw, &FrachtEnt, &FrachtAnf, &FrachtEnde, &Fehler,  &FehlerProz};
    if (ar.IsStoring()) {
        for (double* f : flaechen) ar << *f;
        const int n = Anzahl();
        ar << bBerechnet << n;
        for (int i = 0; i < n; ++i) {
            for (auto* feld : zwoelf) ar << W(*feld, i);
            if (mitKlaer) ar << W(FraZuKlaer, i);
            if (mitExt) ar << W(FraZuExt, i);
        }
        return;
    }
    for (double* f : flaechen) ar >> *f;
    // Files of this narrow version range carry neither the computed flag nor a count. The global
    // pollutant count stands in, and each pollutant has just the twelve loads.
    const bool alt = CheckVersionsNummer(v, 3.5) && CheckVersionsNummer(3.51, v);
    int n = iAnzahlStoffe_g;
    if (!alt) ar >> bBerechnet >> n;
    // A count beyond the pollutant slots is a broken file, not a size to allocate.
    if (n < 0 || n > MAX_STOFFE)
        throw CArchiveException(CArchiveException::generic, ar.m_strFileName, CString("pollutant count"));
    // Also zeroes the loads that the file may not contain, so FraZuKlaer and FraZuExt read as 0
    // from older versions.
    Groesse(n);
    for (int i = 0; i < n; ++i) {
        for (auto* feld : zwoelf) ar >> W(*feld, i);
        if (alt) continue;
        if (mitKlaer) ar >> W(FraZuKlaer, i);
        if (mitExt) ar >> W(FraZuExt, i);
    }
}

void CFrachtBilanz::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    static const UINT titel[] = {1631, 1630, 1632, 1625, 1635, 1633, 1634, 1629, 1626, 1628, 1627};
    SchreibeKopfzeile(out, modus, titel);
}

void CFrachtBilanz::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf) SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CObjekt::SchreibeObjekt(out, modus);
        // Twelve values per pollutant, in the order that LeseObjekt lists its arrays; change both
        // together.
        for (int i = 0; i < Anzahl(); ++i) {
            out << W(FrachtTW, i) << W(FrachtRW, i) << W(FrachtZU, i) << W(FrachtAB, i) << W(FraRuKlaer, i)
                << W(FraZUgew, i) << W(Frachtgrw, i) << W(FrachtEnt, i) << W(FrachtAnf, i) << W(FrachtEnde, i)
                << W(Fehler, i) << W(FehlerProz, i);
        }
        out << bBerechnet;
        // Behind the original fields: the two loads the record leaves out, so that a balance
        // read back shows every row it showed.
        for (int i = 0; i < Anzahl(); ++i) out << W(FraZuKlaer, i) << W(FraZuExt, i);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CFrachtBilanz::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    // The record holds no count, so the model must already have the number of pollutants the
    // record was written with; otherwise the values are assigned to the wrong fields.
    Groesse(ModellAnzahl());
    try {
        std::vector<double>* zwoelf[] = {&FrachtTW,   &FrachtRW,  &FrachtZU,  &FrachtAB,  &FraRuKlaer, &FraZUgew,
                                         &Frachtgrw,  &FrachtEnt, &FrachtAnf, &FrachtEnde, &Fehler,    &FehlerProz};
        for (int i = 0; i < Anzahl(); ++i)
            for (auto* feld : zwoelf) in >> &W(*feld, i);
        in >> &bBerechnet;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    const int n = Anzahl();
    // Read into temporaries so that a record ending early leaves both arrays at the zeros Groesse
    // gave them, not partly filled.
    std::vector<double> klaer(static_cast<size_t>(n)), ext(static_cast<size_t>(n));
    try {
        for (int i = 0; i < n; ++i) in >> &W(klaer, i) >> &W(ext, i);
    } catch (UxCSVInput::Failure&) {
        return; // a record of the original layout ends before these
    }
    FraZuKlaer = klaer;
    FraZuExt = ext;
}

void CFrachtBilanz::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste) return;
    static const char* const zahlen[] = {"FrachtTW",  "FrachtRW",   "FraZuExt",   "FrachtZU",  "FrachtAB",
                                         "FraZUgew",  "Frachtgrw",  "FraZuKlaer", "FraRuKlaer", "FrachtEnt",
                                         "FrachtAnf", "FrachtEnde", "Fehler"};
    // Declares a block of 14 fields, one text and 13 numbers, for every possible pollutant, since
    // the layout is made without regard to a model's count. SchreibeDBFelder fills the blocks in
    // this same order.
    for (int k = 0; k < MAX_STOFFE; ++k) {
        liste->AddTail(new CDBFeldInfo(UxString("Fracht"), DBFELD_TEXT, 20, 0));
        for (const char* name : zahlen) liste->AddTail(new CDBFeldInfo(UxString(name), DBFELD_DOUBLE, 15, 3));
    }
}

int CFrachtBilanz::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // For this calling program nothing is written, but the position still moves on by one block.
    // The test precedes the null check, so it applies without a list too.
    if (iCallingProgramm_g == 8) return n + 14;
    if (!liste) return n;
    CStoffG* stoffe = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
    for (int i = 0; i < Anzahl(); ++i) {
        // n is the last position used. Starting from 0, the first pollutant's name goes to 1 and
        // its values to 2 through 14, the second's name to 15; two pollutants return 28.
        liste->SetValue(UxString("Fracht"), stoffe ? stoffe->getNameKonz(i) : UxString(), n + 1);
        const std::pair<const char*, double> werte[] = {
            {"FrachtTW", W(FrachtTW, i)},     {"FrachtRW", W(FrachtRW, i)},     {"FraZuExt", W(FraZuExt, i)},
            {"FrachtZU", W(FrachtZU, i)},     {"FrachtAB", W(FrachtAB, i)},     {"FraZUgew", W(FraZUgew, i)},
            {"Frachtgrw", W(Frachtgrw, i)},   {"FraZuKlaer", W(FraZuKlaer, i)}, {"FraRuKlaer", W(FraRuKlaer, i)},
            {"FrachtEnt", W(FrachtEnt, i)},   {"FrachtAnf", W(FrachtAnf, i)},   {"FrachtEnde", W(FrachtEnde, i)},
            {"Fehler", W(Fehler, i)}};
        int p = n + 2;
        for (const auto& [name, wert] : werte) liste->SetValue(UxString(name), wert, p++);
        n += 14;
    }
    return n;
}

int CFrachtBilanz::SchreibeBericht(CRtfFile* datei)
{
    if (!datei) return 1;
    CRtfText text(datei);
    SchreibeKapitel(text, datei, 8072);
    return 1;
}

// ---- Display ----

void CFrachtBilanz::InitTabellen()
{
    // Builds the layout only once; later calls return here and do not register it or the database
    // list again.
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 2832, 1056, 1056, FRACHTBILANZ_IMAGE, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CFrachtBilanz");
    pListenInfo->InitTabellenFelder(0, kSpalten, 7000, 0, 1);
    CFeldInfo feld(220, 0, 1639, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, feld);
    // Column 0 holds the caption, then each pollutant k has three: absolute, percent and per area.
    // For k = 2 these are columns 7, 8 and 9. InitAnzeige and ShowData use the same arithmetic.
    for (int k = 0; k < MAX_STOFFE; ++k) {
        CFeldInfo abs(90, 1, 1522, 1716, 0);
        CFeldInfo proz(90, 1, 1817, 1816, 1);
        CFeldInfo spez(90, 1, 1875, 1718, 1);
        pListenInfo->SetTabellenFelder(0, 1 + 3 * k, abs);
        pListenInfo->SetTabellenFelder(0, 2 + 3 * k, proz);
        pListenInfo->SetTabellenFelder(0, 3 + 3 * k, spez);
    }
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2902, FRACHTBILANZ_IMAGE);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Titles one column in both the table and the report layout, so the two agree. An empty pollutant
// name clears and hides the column instead; a column outside a layout is skipped.
void CFrachtBilanz::SetTabellenFeldNameFracht(int spalte, UINT titelID, UxString& stoff, UINT einheitID)
{
    if (!pListenInfo) return;
    for (CTabellenInfo* tab : {pListenInfo->GetTabellenInfo(0), pListenInfo->GetBerichtInfo(0)}) {
        if (!tab || spalte < 0 || spalte >= tab->GetSpalten()) continue;
        CFeldInfo& f = tab->Feld(spalte);
        if (stoff.IsEmpty()) {
            f.sTitel.Empty();
            f.sEinheit.Empty();
            f.sText.Empty();
            f.bAnzeigen = 0;
        } else {
            f.sTitel = stoff + "," + Text(titelID);
            f.sEinheit = Text(einheitID);
            f.sText = f.sTitel + " " + f.sEinheit;
            f.bAnzeigen = 1;
        }
    }
}

void CFrachtBilanz::InitAnzeige(int, CTarveloObjekt* model)
{
    if (!model) return;
    // Yearly and whole-period balances differ in the units of the load and per-area columns; the
    // percent column keeps its unit.
    const bool proJahr = model->iWBZeitraum == 1;
    const UINT last = proJahr ? 1717 : 1716;
    const UINT flaeche = proJahr ? 1719 : 1718;
    const int n = std::clamp(model->iAnzStoffe, 0, MAX_STOFFE);
    for (int i = 0; i < n; ++i) {
        UxString name = model->pStoffG ? model->pStoffG->getNameKonz(i) : UxString();
        SetTabellenFeldNameFracht(1 + 3 * i, 1522, name, last);
        SetTabellenFeldNameFracht(2 + 3 * i, 1817, name, 1816);
        SetTabellenFeldNameFracht(3 + 3 * i, 1875, name, flaeche);
    }
    UxString leer;
    // Hides the columns of the slots this model does not use, which may still bear titles from a
    // model with more pollutants.
    for (int k = MAX_STOFFE - 1; k >= n; --k)
        for (int c = 1; c <= 3; ++c) SetTabellenFeldNameFracht(c + 3 * k, 1522, leer, 1716);
}

UxString CFrachtBilanz::GetTabellenText(int, int spalte)
{
    if (spalte == 0) return sName;
    return Text(1161);
}

// Rebuilds the display grid from the stored loads without running Berechne. Only the areas are
// computed anew, as the per-area column depends on them.
void CFrachtBilanz::ShowData(std::vector<std::vector<UxString>>& zeilen)
{
    BerechneFlaechen();
    zeilen.assign(kZeilen, std::vector<UxString>(kSpalten));
    for (int r = 0; r < kZeilen; ++r) zeilen[static_cast<size_t>(r)][0] = Text(kZeilenText[r]);
    if (!bBerechnet) {
        const UxString nb = Text(1802);
        for (auto& z : zeilen)
            for (int c = 1; c <= 3; ++c) z[static_cast<size_t>(c)] = nb;
        return;
    }
    // Scales the loads to the period shown. The percentages leave it out, since it would cancel
    // between load and inflow.
    const double f = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    const double A = fFlaecheUndurch / 10000.0; // ha
    const int n = std::min(Anzahl(), MAX_STOFFE);
    for (int i = 0; i < n; ++i) {
        // The order must follow kZeilenText row by row. The error is the last caption and is
        // handled apart, because its percentage is already stored.
        const double werte[kZeilen - 1] = {W(FrachtTW, i),   W(FrachtRW, i),   W(FraZuExt, i),  W(FrachtZU, i),
                                           W(FrachtAB, i),   W(FraZuKlaer, i), W(FraRuKlaer, i), W(FraZUgew, i),
                                           W(Frachtgrw, i),  W(FrachtEnt, i),  W(FrachtAnf, i), W(FrachtEnde, i)};
        const double zu = W(FrachtZU, i);
        for (int r = 0; r < kZeilen; ++r) {
            auto& z = zeilen[static_cast<size_t>(r)];
            const bool fehler = r == kZeilen - 1;
            const double wert = fehler ? W(Fehler, i) : werte[r];
            z[static_cast<size_t>(1 + 3 * i)] = UxString(platform::FormatDouble("%8.3lf", wert * f));
            double proz = 0.0;
            if (zu > 0.0) proz = fehler ? W(FehlerProz, i) : wert * 100.0 / zu;
            z[static_cast<size_t>(2 + 3 * i)] = UxString(platform::FormatDouble("%6.2lf", proz));
            // Loads per hectare of impervious area; none to show without such area.
            double spez = 0.0;
            if (fFlaecheGesamt > 0.0) {
                if (fehler)
                    spez = W(FehlerProz, i);
                else if (A > 0.0)
                    spez = wert / A * f;
            }
            // With a load of 50, a factor of 0.5 and 20000 square metres impervious, A is 2 and
            // the cell shows 50 / 2 * 0.5 = 12.50.
            z[static_cast<size_t>(3 + 3 * i)] = UxString(platform::FormatDouble("%6.2lf", spez));
        }
    }
}

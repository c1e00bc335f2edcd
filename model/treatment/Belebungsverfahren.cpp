// The activated-sludge process: its tank chain, flow step, records and tables.
#include "model/treatment/Belebungsverfahren.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/treatment/TreatmentHilfen.h"
#include "platform/MoData.h"
#include "model/objects/InModellListe.h"

#include <algorithm>

// Models an activated-sludge stage as a clarifier that owns three ASM1 tanks: anaerobic,
// denitrification and nitrification. The process type, 0 to 2, decides how many of them run, and
// the water passes through them in that order before the inherited clarifier step treats it. The
// tanks stay out of the model's lists, so the process must pass on to them what the model asks of
// it: set-up, checks, output settings, start and end of a run. Verbinde must have wired the chain
// before a flow step, because the last tank delivers its outflow back to this object.
IMPLEMENT_SERIAL(CBelebungsverfahren, CNachklaerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CBelebungsverfahren)

using treatment::Text;

// The tables come first and the tanks last, because the tanks' names are built from sName, which
// the base constructor has to have set by then.
CBelebungsverfahren::CBelebungsverfahren() : CNachklaerBecken()
{
    InitTabellen();
    CBelebungsverfahren::Init1();
    ErzeugeBecken(nullptr, sName);
}

CBelebungsverfahren::CBelebungsverfahren(CTarveloObjekt* model) : CNachklaerBecken(model)
{
    InitTabellen();
    Listen(model);
    CBelebungsverfahren::Init1();
    ErzeugeBecken(model, sName);
}

CBelebungsverfahren::CBelebungsverfahren(CTarveloObjekt* model, UxString name) : CNachklaerBecken(model, name)
{
    InitTabellen();
    Listen(model);
    CBelebungsverfahren::Init1();
    ErzeugeBecken(model, name);
}

CBelebungsverfahren::CBelebungsverfahren(CTarveloObjekt* model, UxCSVInput& in, int, double version)
    : CBelebungsverfahren(model)
{
    // The delegated constructor has finished by now, so the object counts as complete: should
    // reading throw, the destructor still runs and takes the process out of the model's list
    // again.
    CBelebungsverfahren::LeseObjekt(in, version);
}

CBelebungsverfahren::CBelebungsverfahren(CTarveloObjekt* model, CBelebungsverfahren* quelle)
    : CNachklaerBecken(model, quelle)
{
    InitTabellen();
    Listen(model);
    CBelebungsverfahren::Init1();
    // The copy gets tanks of its own before the assignment, which only fills existing tanks and
    // skips a missing one.
    ErzeugeBecken(model, sName);
    CBelebungsverfahren::operator=(quelle);
}

CBelebungsverfahren::~CBelebungsverfahren()
{
    // Only the entry in the process list is removed here. The tanks are freed by their unique_ptr
    // members.
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::BelebungsverfahrenListe);
}

void CBelebungsverfahren::Listen(CTarveloObjekt* model)
{
    modellliste::Eintragen(this, model, &CTarveloObjekt::BelebungsverfahrenListe);
}

// Builds the three tanks whatever the process type is, so the type can change later without
// creating any. The names given here are provisional: for a process "X" the tank is "X_DENI" until
// Verbinde renames it "DNZ_X".
void CBelebungsverfahren::ErzeugeBecken(CTarveloObjekt* model, const UxString& name)
{
    const struct {
        std::unique_ptr<CBelebungsBecken>* becken;
        const char* endung;
    } teile[] = {{&pAnaer, "_ANAER"}, {&pDeni, "_DENI"}, {&pNitri, "_NITRI"}};
    for (const auto& t : teile) {
        auto b = std::make_unique<CBelebungsBecken>(model, name + t.endung);
        // A tank of the process is no element of the model: the process runs it.
        b->LoescheAusListe();
        // Set after the removal from the lists, so the tank knows its model although no list of
        // the model holds it.
        b->SetTarveloObjekt(model);
        *t.becken = std::move(b);
    }
}

// The tanks that take part, in the order of flow: type 1 gives denitrification, then
// nitrification. Any type outside 0 to 2 gives an empty chain, which Abfluss takes as nothing to
// do. The pointers are borrowed from the unique_ptr members and become invalid when Serialize
// replaces a tank.
std::vector<CBelebungsBecken*> CBelebungsverfahren::Kette() const
{
    switch (iVerfahrensTyp) {
    case 0:
        return {pNitri.get()};
    case 1:
        return {pDeni.get(), pNitri.get()};
    case 2:
        return {pAnaer.get(), pDeni.get(), pNitri.get()};
    default:
        return {};
    }
}

void CBelebungsverfahren::Init1()
{
    sTypName = Text(2811);
    sKurzName = Text(4009);
    iTyp = TYP_BELEBUNGSVERFAHREN;
    iImageID = 167;
    iVerfahrensTyp = 0;
}

// Copies from a pointer; null or the object itself changes nothing. The tanks are copied by
// content and not by pointer, so each process goes on owning its own three.
CBelebungsverfahren& CBelebungsverfahren::operator=(CBelebungsverfahren* o)
{
    if (!o || o == this)
        return *this;
    CNachklaerBecken::operator=(static_cast<CNachklaerBecken*>(o));
    const struct {
        CBelebungsBecken* ziel;
        CBelebungsBecken* quelle;
    } paare[] = {{pAnaer.get(), o->pAnaer.get()}, {pDeni.get(), o->pDeni.get()}, {pNitri.get(), o->pNitri.get()}};
    for (const auto& p : paare)
        if (p.ziel && p.quelle)
            *p.ziel = p.quelle;
    return *this;
}

void CBelebungsverfahren::Kopiere(CObjekt* quelle)
{
    // The class check is what makes the downcast valid. A source of another kind, or null, is
    // ignored without notice; a class derived from this one passes.
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CBelebungsverfahren)))
        operator=(static_cast<CBelebungsverfahren*>(quelle));
}

void CBelebungsverfahren::EinfuegeInListe(CTarveloObjekt* model)
{
    CNachklaerBecken::EinfuegeInListe(model);
    Listen(model);
    // The tanks learn the model, but stay out of its lists: the driver must not run them.
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        if (b)
            b->SetTarveloObjekt(model);
}

void CBelebungsverfahren::LoescheAusListe()
{
    CNachklaerBecken::LoescheAusListe();
    modellliste::Austragen(this, pTarveloObjekt, &CTarveloObjekt::BelebungsverfahrenListe);
}

void CBelebungsverfahren::Init2()
{
    CNachklaerBecken::Init2();
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        if (b) {
            b->Init2();
            // Taken out again after the tank's Init2, so that the rule set in ErzeugeBecken also
            // holds after this call: the model's lists must not lead to a tank.
            b->LoescheAusListe();
        }
}

void CBelebungsverfahren::Init3()
{
    CNachklaerBecken::Init3();
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        if (b)
            b->Init3();
}

// Names and wires the whole chain: anaerobic to denitrification to nitrification to this process,
// with return flows from nitrification to denitrification and from there to the anaerobic tank.
// All three are wired whatever the type; the type only picks where the process's own return flow
// goes. With neu the tanks are first set up by their Neu; without it they keep their data and
// resolve their references by Zuordnen.
void CBelebungsverfahren::Verbinde(bool neu)
{
    const UxString P = sName;
    // These names derive from the process name: "X" gives "ANAER_X", "DNZ_X" and "NITRI_X".
    // Renaming the process therefore needs another call of Verbinde before the tanks follow.
    const UxString nAnaer = UxString("ANAER_") + P, nDeni = UxString("DNZ_") + P, nNitri = UxString("NITRI_") + P;
    CBelebungsBecken* a = pAnaer.get();
    CBelebungsBecken* d = pDeni.get();
    CBelebungsBecken* n = pNitri.get();
    if (neu) {
        a->Neu();
        d->Neu();
        n->Neu();
    }
    UxString name = nAnaer;
    a->setName(name);
    a->setNameZiel(nDeni);
    if (!neu)
        a->Zuordnen();
    // Set after Zuordnen, so that the pointer stands whatever the lookup by name came to. The same
    // order holds for the other two tanks.
    a->setZiel(d);
    a->setNameZielQrueck(UxString());
    a->setZielQrueck(nullptr);
    name = nDeni;
    d->setName(name);
    d->setNameZiel(nNitri);
    if (!neu)
        d->Zuordnen();
    d->setZiel(n);
    d->setZielQrueck(a);
    d->setNameZielQrueck(nAnaer);
    if (!neu)
        n->Zuordnen();
    name = nNitri;
    n->setName(name);
    n->setNameZiel(P);
    // The last tank drains into the process itself. Abfluss relies on this to get the treated
    // water back as the clarifier's inflow.
    n->setZiel(this);
    n->setZielQrueck(d);
    n->setNameZielQrueck(nDeni);
    for (CBelebungsBecken* b : {a, d, n}) {
        // Named here, not by their own Neu: the curves follow, or a model read back would
        // name them anew.
        b->BenenneKurveNachName();
        b->cAusgabeDatei.newName(b->getName());
        // The tanks are not in the model's lists, so name-based resolution cannot find the
        // process or each other: the pointers set here are the ones that count.
        b->SetTarveloObjekt(pTarveloObjekt);
    }
    // The return flow goes to the first tank that runs, the same one Kette puts in front:
    // nitrification for type 0, denitrification for 1, anaerobic for 2. Any other type leaves the
    // present target unchanged.
    CBelebungsBecken* rueck = iVerfahrensTyp == 0 ? n : iVerfahrensTyp == 1 ? d : iVerfahrensTyp == 2 ? a : nullptr;
    if (rueck) {
        setZielQrueck(rueck);
        setNameZielQrueck(rueck->getName());
    }
}

void CBelebungsverfahren::Neu()
{
    CNachklaerBecken::Neu();
    Verbinde(true);
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

void CBelebungsverfahren::Zuordnen()
{
    // Wired again here because reading may have replaced the tank objects or changed the type,
    // which leaves earlier pointers out of date. Passing false spares the tanks their Neu, which
    // is meant for new ones.
    Verbinde(false);
    CNachklaerBecken::Zuordnen();
    // The base resolves the return target by name only where the model knows it; the
    // tank chain is the process's own.
    CBelebungsBecken* rueck = iVerfahrensTyp == 0 ? pNitri.get()
                              : iVerfahrensTyp == 1 ? pDeni.get()
                              : iVerfahrensTyp == 2 ? pAnaer.get()
                                                    : nullptr;
    if (rueck)
        setZielQrueck(rueck);
}

void CBelebungsverfahren::BerechneVolumenEtc()
{
    CNachklaerBecken::BerechneVolumenEtc();
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        b->BerechneVolumenEtc();
}

void CBelebungsverfahren::KennlinienAufbauen()
{
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        b->KennlinienAufbauen();
    CNachklaerBecken::KennlinienAufbauen();
}

void CBelebungsverfahren::KennlinienZuordnen()
{
    CNachklaerBecken::KennlinienZuordnen();
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        b->KennlinienZuordnen();
}

int CBelebungsverfahren::CheckData(int code)
{
    CNachklaerBecken::CheckData(code);
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        b->CheckData(code);
    PruefeKodes(*this, FEHLER_MODELL, UxString(), static_cast<UINT>(code));
    return 1;
}

void CBelebungsverfahren::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CNachklaerBecken::KodeFelder(felder);
    // The bounds 0 and 2 are the cases Kette and Verbinde know; a new process type has to be added
    // in all three places. The entries point into this object and its tanks, so the list must not
    // outlive them.
    felder.push_back({"iVerfahrensTyp", &iVerfahrensTyp, 0, 2});
    // The tanks are the process's own records, checked with it; each field named after its tank.
    struct Tank {
        CBelebungsBecken* b;
        const char* ruecklauf;
        const char* ausgabe;
    };
    for (const Tank& t : {Tank{pAnaer.get(), "ANAER iRuecklaufTyp", "ANAER iAusgabeKonz"},
                          Tank{pDeni.get(), "DNZ iRuecklaufTyp", "DNZ iAusgabeKonz"},
                          Tank{pNitri.get(), "NITRI iRuecklaufTyp", "NITRI iAusgabeKonz"}})
        if (t.b) {
            felder.push_back({t.ruecklauf, &t.b->iRuecklaufTyp, 0, 2});
            felder.push_back({t.ausgabe, &t.b->iAusgabeKonz, 0, 4});
        }
}

void CBelebungsverfahren::SetAusgabe(int an)
{
    CNachklaerBecken::SetAusgabe(an);
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        b->SetAusgabe(an);
}

void CBelebungsverfahren::SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int bMittel,
                                             int iSchritte)
{
    CKlaerBecken::SetAusgabeZeitraum(beginn, ende, bMittel, iSchritte);
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        b->SetAusgabeZeitraum(beginn, ende, bMittel, iSchritte);
}

void CBelebungsverfahren::InitSimulation()
{
    CNachklaerBecken::InitSimulation();
    const struct {
        CBelebungsBecken* b;
        int zone;
    } teile[] = {{pAnaer.get(), 0}, {pDeni.get(), 1}, {pNitri.get(), 2}};
    for (const auto& t : teile) {
        t.b->InitSimulation();
        t.b->setGanglinienAusgabe(this);
        // The number tells the tank its place in the chain: 0 anaerobic, 1 denitrification, 2
        // nitrification. It is set at every start of a run, so it need not be stored with the
        // tank.
        t.b->SetBiozellenTyp(t.zone);
        // The nitrification tank holds the ASM1 parameters for the whole stage and hands them to
        // the other two at the start of a run. That is why the CSV record carries only its set.
        if (t.b != pNitri.get())
            t.b->SetASM1Param(pNitri.get());
    }
}

void CBelebungsverfahren::SimEnde()
{
    CNachklaerBecken::SimEnde();
    for (CBelebungsBecken* b : {pDeni.get(), pAnaer.get(), pNitri.get()})
        b->SimEnde();
}

void CBelebungsverfahren::LoescheErgebnisseLZS()
{
    CNachklaerBecken::LoescheErgebnisseLZS();
    for (CBelebungsBecken* b : {pAnaer.get(), pDeni.get(), pNitri.get()})
        if (b)
            b->LoescheErgebnisseLZS();
}

// One flow step. The inflow gathered by the process goes to the first tank, the tanks run in
// order, and the clarifier then treats what the last one delivered. With an empty chain the step
// ends at once, and the clarifier does not run either.
void CBelebungsverfahren::Abfluss()
{
    const std::vector<CBelebungsBecken*> kette = Kette();
    if (kette.empty())
        return;
    CBelebungsBecken* eintritt = kette.front();
    eintritt->setQzu(fQzu);
    // Without load components the tank gets a null pointer instead of the address of an empty
    // vector.
    eintritt->setFracht(pFrachtZu.empty() ? nullptr : pFrachtZu.data(), fWzu, pZustandFrachtZu());
    // The process's inflow and load serve twice in a step: first for the raw inflow, then for what
    // the last tank delivers to this object. They must be cleared after the hand-over and before
    // the tanks run, or the clarifier would receive the raw inflow on top of the treated water.
    fQzu = 0.0;
    FrachtInit();
    for (CBelebungsBecken* b : kette)
        b->Abfluss();
    CNachklaerBecken::Abfluss();
}

int CBelebungsverfahren::GetDraw()
{
    // Without a model the answer is 1 as well, so a process that stands alone is drawn.
    if (MitKlaer())
        return 1;
    return pTarveloObjekt ? pTarveloObjekt->DrawNatur : 1;
}

// ---- Records ----

void CBelebungsverfahren::Serialize(CArchive& ar)
{
    // The file's version decides which base record comes first. Reading and writing make the same
    // choice, and everything after it depends on the archive standing at the right place.
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.4))
        CNachklaerBecken::Serialize(ar);
    else
        CAbfluss::Serialize(ar);
    if (ar.IsStoring()) {
        ar << iVerfahrensTyp;
        // The order denitrification, anaerobic, nitrification is part of the file format and
        // differs from the order of flow. The reading loop below repeats it; changing one side
        // alone would put tanks in the wrong place.
        ar.WriteObject(pDeni.get());
        ar.WriteObject(pAnaer.get());
        ar.WriteObject(pNitri.get());
        return;
    }
    ar >> iVerfahrensTyp;
    for (std::unique_ptr<CBelebungsBecken>* ziel : {&pDeni, &pAnaer, &pNitri}) {
        // None at all leaves the tank as it was.
        CBelebungsBecken* b = ReadOwned<CBelebungsBecken>(ar);
        if (!b)
            continue;
        b->SetTarveloObjekt(pTarveloObjekt);
        // The tank held so far is destroyed here, and pointers to it with it. The chain has to be
        // wired again by Zuordnen before the next flow step.
        ziel->reset(b);
    }
}

void CBelebungsverfahren::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << (UxString("REM_") + Text(2811));
        CNachklaerBecken::SchreibeObjektKopf(out, 0);
        out << UxString("Verfahrenstyp");
        SchreibeEigeneKoepfe(out);
        CBelebungsBecken::SchreibeParameterKoepfe(out);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Stands outside the try block, so the header counts as written even if writing it failed, and
    // SchreibeObjekt does not try it again for each row.
    bAusgabeKopf = 0;
}

void CBelebungsverfahren::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << Text(2811);
        CNachklaerBecken::SchreibeObjekt(out, 0);
        // What the original line leaves out: the process type, the clarifier's own
        // parameters and the stage's ASM1 parameters (those of the nitrification tank).
        out << iVerfahrensTyp << iNKBOption << iAbzugTyp << fOberflaeche << fTiefe << fEtaKonst << fNKBWert;
        for (double w : cRegelParameter.fWert)
            out << w;
        out << bKLEtaAuto;
        for (int i = 0; i < CBelebungsBecken::ANZAHL_PARAMETER; ++i)
            out << *pNitri->Parameter(i);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBelebungsverfahren::LeseObjekt(UxCSVInput& in, double version)
{
    CNachklaerBecken::LeseObjekt(in, version);
    UxString erstes;
    int typ = iVerfahrensTyp;
    // A line that ends after the clarifier's part, or goes on with something that is no integer,
    // leaves the process type, the settings and the parameters as they are.
    if (!knoten::NaechstesFeld(in, erstes) || !knoten::AlsGanzzahl(erstes, typ))
        return;
    // The rest is read into locals first and assigned only once all of it is through, so an
    // exception on the way would not leave a half-changed process. With the type these are 37
    // fields: 1 type, 6 settings, 5 controller values, 1 switch and 24 ASM1 parameters.
    int option = 0, abzug = 0, autom = 0;
    double a = 0, t = 0, eta = 0, wert = 0;
    double regel[5];
    double param[CBelebungsBecken::ANZAHL_PARAMETER];
    in >> &option >> &abzug >> &a >> &t >> &eta >> &wert;
    for (double& w : regel)
        in >> &w;
    in >> &autom;
    for (double& p : param)
        in >> &p;
    iVerfahrensTyp = typ;
    iNKBOption = option;
    iAbzugTyp = abzug;
    fOberflaeche = a;
    fTiefe = t;
    fEtaKonst = eta;
    fNKBWert = wert;
    std::copy(std::begin(regel), std::end(regel), cRegelParameter.fWert);
    bKLEtaAuto = autom;
    for (int i = 0; i < CBelebungsBecken::ANZAHL_PARAMETER; ++i)
        *pNitri->Parameter(i) = param[i];
}

// ---- Tables ----

void CBelebungsverfahren::InitTabellen()
{
    // The tables are shared by all processes. Every constructor calls this, but only the first
    // call builds them.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(6, 2811, 1018, 8017, 167, 1);
    for (int t = 0; t < 3; ++t) {
        pListenInfo->InitTabellenFelder(t, 2, 7000, 0, 1);
        CFeldInfo name(120, 0, 1780, 1094, 1), ziel(120, 0, 1792, 1094, 1);
        pListenInfo->SetTabellenFelder(t, 0, name);
        pListenInfo->SetTabellenFelder(t, 1, ziel);
    }
    pListenInfo->InitTabellenFelder(3, 15, 7006, 3, 1);
    const struct {
        UINT titel, einheit;
        // Column n here is value n in GetTabellenText, and InitAnzeige switches columns by the
        // same numbers, so inserting one means changing all three. The order in a row is caption,
        // unit, width, shown; CFeldInfo takes the width first.
        int breite, zeigen;
    } spalten[15] = {{1780, 1094, 100, 1}, {1528, 1755, 80, 1},  {1548, 1755, 80, 0},  {1984, 1756, 100, 0},
                     {1515, 1756, 100, 0}, {1985, 1756, 100, 1}, {1516, 1756, 100, 1}, {1849, 1756, 100, 1},
                     {1986, 1756, 100, 1}, {1517, 1756, 100, 1}, {1850, 1756, 100, 1}, {1987, 1756, 100, 1},
                     {1518, 1756, 100, 1}, {1851, 1756, 100, 1}, {1525, 1756, 100, 1}};
    for (int c = 0; c < 15; ++c) {
        CFeldInfo f(spalten[c].breite, c == 0 ? 0 : 1, spalten[c].titel, spalten[c].einheit, spalten[c].zeigen);
        pListenInfo->SetTabellenFelder(3, c, f);
    }
    pListenInfo->InitTabellenFelder(4, 97, 7016, 4, 1);
    pListenInfo->InitTabellenFelder(5, 97, 7020, 5, 1);
    CKlaerBecken::SetTabellenFelderFracht(pListenInfo, 4, 0);
    CKlaerBecken::SetTabellenFelderFracht(pListenInfo, 5, 0);
    pDBFeldListe = treatment::Registriere(pListenInfo, "CBelebungsverfahren", 2811, 167);
    ErzeugeDBFelder(pDBFeldListe);
}

int CBelebungsverfahren::GetTabellenTyp(int i)
{
    // Outside the Tovra variant every table number becomes -1, which sends InitAnzeige to the base
    // class and makes GetTabellenText answer an empty text.
    return CTarveloObjekt::IsTovra() && i >= 0 && i <= 7 ? i : -1;
}

void CBelebungsverfahren::InitAnzeige(int i, CTarveloObjekt* model)
{
    switch (GetTabellenTyp(i)) {
    case 3:
        if (!pListenInfo)
            return;
        if (iVerfahrensTyp >= 0 && iVerfahrensTyp <= 2) {
            // Columns of tanks that do not run are hidden: type 1 hides 3 and 4 (anaerobic) but
            // shows 5, 6, 7 and 10, type 0 hides all six. Column 10 is the return flow of the
            // nitrification tank and goes with denitrification, the tank it flows to. As the
            // tables are shared, the display follows the process this was last called for.
            const int anaer = iVerfahrensTyp == 2, deni = iVerfahrensTyp >= 1;
            for (int c : {3, 4})
                pListenInfo->SetTabellenAnzeige(3, c, anaer);
            for (int c : {5, 6, 7, 10})
                pListenInfo->SetTabellenAnzeige(3, c, deni);
        }
        for (int c : {3, 4})
            pListenInfo->SetTabellenFeldUnitWB(3, c, model ? model->iWBZeitraum : 0, 0);
        break;
    case 4:
        CKlaerBecken::SetTabellenFeldNameFracht(pListenInfo, 4, model, 0);
        break;
    case 5:
        CKlaerBecken::SetTabellenFeldNameFracht(pListenInfo, 5, model, 1);
        break;
    default:
        CNachklaerBecken::InitAnzeige(i, model);
        break;
    }
}

UxString CBelebungsverfahren::GetTabellenText(int i, int spalte)
{
    const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    switch (GetTabellenTyp(i)) {
    case 0:
        return spalte == 0 ? sName : spalte == 1 ? sNameZiel : Text(1161);
    case 3: {
        if (spalte == 0)
            return sName;
        // The areas come before the test for results because they are input data and can be shown
        // before any run. An area of 0.25 appears as 2500.
        if (spalte == 1)
            return knoten::Zahl("%7.0lf", getFlaeche() * 10000.0);
        if (spalte == 2)
            return knoten::Zahl("%7.0lf", getFlaecheRed() * 10000.0);
        // Keeps the column within the 15 values of the array below.
        if (spalte > 14)
            return UxString();
        if (!bErgebnis)
            return NichtBerechnet();
        // The first three entries only hold the places of the name and the two areas, answered
        // above, so the column number can serve as index without an offset.
        const double werte[15] = {0,
                                  0,
                                  0,
                                  pAnaer->getSumZulauf(),
                                  pAnaer->getSumAblauf(),
                                  pDeni->getSumZulauf(),
                                  pDeni->getSumAblauf(),
                                  pDeni->getSumQrueck(),
                                  pNitri->getSumZulauf(),
                                  pNitri->getSumAblauf(),
                                  pNitri->getSumQrueck(),
                                  getSumZulauf(),
                                  getSumAblauf(),
                                  fSumQrueck,
                                  fSumQabzug};
        return knoten::Zahl("%7.2lf", werte[spalte] * wb);
    }
    case 4:
        return GetTabellenTextFracht(spalte, 0);
    case 5:
        return GetTabellenTextFracht(spalte, 1);
    default:
        return UxString();
    }
}

int CBelebungsverfahren::SchreibeShapeKopf(CMoTableDesc& desc)
{
    CNachklaerBecken::SchreibeShapeKopf(desc);
    return 1;
}

int CBelebungsverfahren::SchreibeShape(CMoRecordset& rs, int neu)
{
    if (neu)
        rs.AddNew();
    // The 0 keeps the base class from adding a second record: a new one has been added above if
    // asked for, and the base only fills in the current one.
    CNachklaerBecken::SchreibeShape(rs, 0);
    return 1;
}

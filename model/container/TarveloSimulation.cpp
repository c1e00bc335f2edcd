// The day-by-day long-time simulation: set-up of a run, one simulated day, the changes of
// hour, day, month and year, and the end of a run. The host owns the loop over the days.
#include "model/container/TarveloObjekt.h"
#include "model/container/TarveloSimulationIntern.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Boden.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Landnutzung.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Abfluss.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kalvecontrol.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/rain/Zeitreihe.h"
#include "model/results/BrauchwasserBilanz.h"
#include "model/results/FrachtBilanz.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "model/treatment/KlaerBecken.h"
#include "platform/UiServices.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

using simulation::Alle;
using simulation::NaechsterSchritt;
using simulation::NaechsterTag;
using simulation::RunAbbrechen;
using simulation::TagesEingaben;

namespace {

inline constexpr UINT WM_STATUS = WM_USER + 100;
inline constexpr UINT WM_ONLINE_START = WM_USER + 110;
inline constexpr UINT WM_ONLINE = WM_USER + 111;

bool IstLeer(const CObjektListe* liste)
{
    return !liste || liste->IsEmpty();
}

// How many catchments ahead the areal rain asks for the lines it will read: enough for a
// load from memory to arrive while the catchments before are computed.
constexpr size_t kVorlauf = 8;

// The lines each element's step reads, element by element in the order of the run. In a
// model larger than the cache the step loop asks for them some lines ahead, so that the
// loads of several elements overlap instead of waiting one after another: an element whose
// step follows pointers (a storage's curves) cannot reach the next element's loads by
// itself. The distance is counted in lines, not elements, as a storage with its soil body
// reads four times the lines of an area. A model whose lines fit in the cache does not ask:
// the requests would cost a fifth of its run and gain nothing. A line asked for is only a
// hint: the results do not depend on it.
class SchrittVorlauf {
public:
    explicit SchrittVorlauf(const std::vector<CAbfluss*>& elemente)
    {
        // Too few elements to reach the size that pays, whatever they read: no list.
        if (elemente.size() * CAbfluss::kSchrittAdressen < kAbZeilen)
            return;
        cAnfang.reserve(elemente.size() + 1);
        iBasis = reinterpret_cast<std::intptr_t>(elemente.front()) / 64;
        for (const CAbfluss* e : elemente) {
            cAnfang.push_back(static_cast<std::uint32_t>(cZeilen.size()));
            CAbfluss::SchrittAdressFeld a;
            e->SchrittAdressen(a);
            // One entry per line: the list is itself read every step.
            const size_t anfang = cZeilen.size();
            for (const void* p : a) {
                if (!p)
                    continue;
                const std::intptr_t d = reinterpret_cast<std::intptr_t>(p) / 64 - iBasis;
                // A line too far from the others for an entry is not asked for.
                if (d < INT32_MIN || d > INT32_MAX)
                    continue;
                const auto zeile = static_cast<std::int32_t>(d);
                if (std::find(cZeilen.begin() + static_cast<std::ptrdiff_t>(anfang), cZeilen.end(), zeile) ==
                    cZeilen.end())
                    cZeilen.push_back(zeile);
            }
        }
        cAnfang.push_back(static_cast<std::uint32_t>(cZeilen.size()));
        if (cZeilen.size() < kAbZeilen || cZeilen.size() > UINT32_MAX)
            cZeilen.clear();
    }
    // Before element k: the lines up to kZeilen beyond the start of element k + 1. `gefragt`
    // counts the lines asked for in this step (0 at its start).
    void Vorladen(size_t k, size_t& gefragt) const
    {
        if (cZeilen.empty() || k + 1 >= cAnfang.size())
            return;
        const size_t bis = std::min(cZeilen.size(), size_t{cAnfang[k + 1]} + kZeilen);
        for (; gefragt < bis; ++gefragt) {
            const auto* p = reinterpret_cast<const void*>((iBasis + cZeilen[gefragt]) * 64);
            // Asked for as used once: the step reads a line and does not come back to it
            // before the whole model has passed through the cache.
            __builtin_prefetch(p, 0, 0);
            // A loop that only asks for lines has no effect the compiler must keep.
            asm volatile("" : : "r"(p));
        }
    }

private:
    static constexpr size_t kZeilen = 48;
    // 8 MB of lines. The cache a core can count on is smaller than its last level: a
    // facility model of 3,000 areas (15 MB of lines) ran up to three times as fast with the
    // requests, one of 2,000 (10 MB) up to twice; one of 1,500 (8 MB) gained nothing. A
    // pass-through model, whose lines lie in order, gains or loses little either way.
    static constexpr size_t kAbZeilen = (std::size_t{8} << 20) / 64;
    // The lines as numbers from the first element's line, in four bytes instead of a
    // pointer's eight: in a large model a list of pointers is a ninth of what a step reads.
    std::intptr_t iBasis = 0;
    std::vector<std::int32_t> cZeilen;
    std::vector<std::uint32_t> cAnfang;
};

// The soil a private copy was made from: its name behind the first "_BDI_", else whole.
UxString BodenName(const UxString& intern)
{
    const int i = intern.Find("_BDI_");
    if (i < 0)
        return intern;
    return intern.Mid(i + 5);
}

struct SErgebnisDatei {
    UxCSVDatei* CTarveloObjekt::*feld;
    int CAllgemein::*schalter;
    const char* datei;
    const char* titel;
};

const SErgebnisDatei kErgebnisDateien[] = {
    {&CTarveloObjekt::pAusgabeQNatur, &CAllgemein::bAusgabeQNatur, "QNatur.uvf", "QabNatur (m3/s)"},
    {&CTarveloObjekt::pAusgabeQHMP, &CAllgemein::bAusgabeQHMP, "QHMP.uvf", "QabHMP (m3/s)"},
    {&CTarveloObjekt::pAusgabeQInterflow, &CAllgemein::bAusgabeQInterflow, "QInterflow.uvf", "QabInter (m3/s)"},
    {&CTarveloObjekt::pAusgabeQBasis, &CAllgemein::bAusgabeQBasis, "QBasis.uvf", "QabBasis (m3/s)"},
    {&CTarveloObjekt::pAusgabeQUrban, &CAllgemein::bAusgabeQUrban, "QUrban.uvf", "QabUrban (m3/s)"},
    {&CTarveloObjekt::pAusgabeBF, &CAllgemein::bAusgabeBF, "BF.uvf", "BF (in %nFK (%)"},
};

int Initialisiere(CTarveloObjekt& m, bool ersterLauf)
{
    if (!m.pAllgemein)
        return 0;
    // A step that does not divide the day would shift every later day against the clock.
    if (!CTarveloObjekt::ZeitschrittPasst(m.pAllgemein->iZeitschritt))
        throw CFehler(0, FEHLER_MODELL, 5023);
    if (ersterLauf)
        m.iSerienLauf = 0;
    m.iJahr = 0;
    m.bNurAbfluss = 0;
    if (m.pAllgemein->BerechneSimDauerJahre() > 0.1)
        m.bOnline = 0;
    m.SendMessageA(WM_STATUS, 6008, 0.0);
    try {
        m.InitZeit();
        m.RegenschreiberABP();
        m.Zuordnen();
        if (m.SetzeVorgaenger(1))
            m.ReihenfolgeAbfluss();
        m.BerechneVolumenEtc();
        m.KennlinienAufbauen();
        m.NaechstesJahr();
        m.KonstruktionNachbereiten();
        if (ersterLauf)
            m.InitWellendatei();
        m.AnzahlIntervalle();
        for (const SErgebnisDatei& e : kErgebnisDateien) {
            if (!(m.pAllgemein->*e.schalter))
                continue;
            // A file of a run that did not end is no result: it goes, the old one stays.
            delete std::exchange(m.*e.feld, nullptr);
            UxFilename ergebnis(m.pAllgemein->sAusgabeDatei);
            UxString name = UxString(ergebnis.GetPath()) + e.datei;
            std::string pfad = AusgabePfad(&m, name);
            m.*e.feld = new UxCSVDatei(pfad.c_str(), 0, 0, 0, 0, 0, '.');
            if (!(m.*e.feld)->is_open())
                throw ::SchreibFehler(*(m.*e.feld));
            m.SchreibeKopf(m.*e.feld, CString(e.titel));
        }
        m.SimBeginn();
        m.SimulationMonatswechsel();
    } catch (...) {
        RunAbbrechen(m);
        throw;
    }
    m.SendMessageA(WM_STATUS, 6009, 0.0);
    return 1;
}

} // namespace

// After a failure no file of the run may stay open and no result count as valid: the
// container's result files are given up and every object ends its run (giving up its files),
// so that the results of the run before stay as they were. Failures of that clean-up would
// hide the first one and are dropped.
void simulation::RunAbbrechen(CTarveloObjekt& m)
{
    const UxCSVDatei::CAufgeben aufgeben;
    for (UxCSVDatei** a : {&m.pAusgabeQNatur, &m.pAusgabeQHMP, &m.pAusgabeQInterflow, &m.pAusgabeQBasis,
                           &m.pAusgabeQUrban, &m.pAusgabeBF})
        delete std::exchange(*a, nullptr);
    m.pVorlaufAusgabe.reset();
    for (CObjektListe* liste : {m.AbflBildParamListeIntern, m.BodenListeIntern, m.Objektliste})
        for (CObjekt* o : Alle<CObjekt>(liste)) {
            try {
                o->SimEnde();
            } catch (...) {
            }
        }
    m.bErgebnisseGueltig = 0;
    m.iAnzFrachtKomponenten = m.iAnzStoffe;
}

void simulation::NaechsterSchritt(CTarveloObjekt& m)
{
    ++m.iZeitschritt;
    m.zeitVorher = m.zeitAktuell;
    m.zeitAktuell = m.zeitAktuell + m.iZeitschrittSek;
    m.dtAktuell.SetTime(m.zeitAktuell);
    m.dtVorher.SetTime(m.zeitVorher);
    m.dtVorher.SetDate(m.datAktuell);
}

void simulation::NaechsterTag(CTarveloObjekt& m, unsigned n)
{
    m.iIntervallNr = static_cast<int>(n);
    m.datVorher = m.datAktuell;
    m.datAktuell = m.datAktuell + 1;
    m.dtAktuell.SetDate(m.datAktuell);
    m.dtVorher.SetDate(m.datVorher);
}

bool CTarveloObjekt::ZeitschrittPasst(int minuten)
{
    return minuten > 0 && 1440 % minuten == 0;
}

int CTarveloObjekt::InitSimulation()
{
    return Initialisiere(*this, true);
}

int CTarveloObjekt::InitSimulation2()
{
    return Initialisiere(*this, false);
}

int CTarveloObjekt::InitZeit()
{
    if (!pAllgemein)
        return 0;
    iZeitschrittMin = pAllgemein->iZeitschritt;
    iZeitschrittSek = iZeitschrittMin * 60;
    zeitAktuell.set(0, 0, 0, 0);
    zeitVorher = zeitAktuell - iZeitschrittSek;
    datAktuell = pAllgemein->getSimDatBeginn();
    datVorher = datAktuell;
    datJahresbeginn = datAktuell;
    pAktDatum = &datAktuell;
    pAktZeit = &zeitAktuell;
    dtAktuell.SetDate(datAktuell);
    dtAktuell.SetTime(zeitAktuell);
    dtVorher = dtAktuell;
    cBeginn.SetDate(pAllgemein->getSimDatBeginn());
    cBeginn.SetTime(zeitAktuell);
    cEnde.SetDate(pAllgemein->getSimDatEnde());
    cEnde.SetTime(zeitAktuell);
    iAnzTage = static_cast<int>(pAllgemein->BerechneSimDauerTage());
    fSimJahre = pAllgemein->BerechneSimDauerJahre();
    SetzeWasserbilanzFaktor(iWBZeitraum);
    return 1;
}

void CTarveloObjekt::AnzahlIntervalle()
{
    iSchritteProTag = iZeitschrittMin != 0 ? 1440 / iZeitschrittMin : 288;
}

long CTarveloObjekt::GetAnzahlZeitschritte() const
{
    return static_cast<long>(iSchritteProTag) * iAnzTage;
}

int CTarveloObjekt::GetAnzSimJahre() const
{
    if (!pAllgemein)
        return 0;
    return pAllgemein->getSimDatEnde().year() - pAllgemein->getSimDatBeginn().year() + 1;
}

int CTarveloObjekt::MehrereRegenschreiber() const
{
    return RegenMDListe && RegenMDListe->GetCount() > 1 ? 1 : 0;
}

namespace {

// The set a connected area names: the first of that name, or the model's default set for
// infiltration when the name is its.
CAbflBildParamBasis* BenannterSatz(const CTarveloObjekt& m, const UxString& name)
{
    if (auto* sicker = dynamic_cast<CAbflBildParamBasis*>(m.GetEinzelsatz("CAbflBildParamSicker")))
        if (sicker->getName() == name)
            return sicker;
    return m.AbflBildParamListe ? dynamic_cast<CAbflBildParamBasis*>(m.AbflBildParamListe->find(name)) : nullptr;
}

// A private copy of the set's own class; null for a kind that cannot be copied.
CAbflBildParamBasis* NeueKopie(CTarveloObjekt* m, CAbflBildParamBasis* q)
{
    const std::type_info& t = typeid(*q);
    if (t == typeid(CAbflBildParamSicker))
        return new CAbflBildParamSicker(m, static_cast<CAbflBildParamSicker*>(q), 1);
    if (t == typeid(CAbflBildParamUndurch))
        return new CAbflBildParamUndurch(m, static_cast<CAbflBildParamUndurch*>(q), 1);
    if (t == typeid(CAbflBildParamDurch))
        return new CAbflBildParamDurch(m, static_cast<CAbflBildParamDurch*>(q), 1);
    if (t == typeid(CAbflBildParamNatuerlich))
        return new CAbflBildParamNatuerlich(m, static_cast<CAbflBildParamNatuerlich*>(q), 1);
    if (t == typeid(CLandnutzung))
        return new CLandnutzung(m, static_cast<CLandnutzung*>(q), 1);
    // A decentralised set routes through facilities of its own: shared, they would take the
    // runoff of every area using it, once per area and step.
    if (t == typeid(CAbflBildParamDezRWB))
        return new CAbflBildParamDezRWB(m, static_cast<CAbflBildParamDezRWB*>(q), 1);
    return nullptr;
}

// The copy of one share of an area: named after the set and the area, linked to the rain
// gauge of the area's catchment (else the model's first) and to its evaporation.
CAbflBildParamBasis* PrivaterSatz(CTarveloObjekt& m, CAbflBildParamBasis* quelle, CMRFlaeche& f)
{
    CAbflBildParamBasis* p = NeueKopie(&m, quelle);
    if (!p)
        return nullptr;
    UxString intern = quelle->getName() + "_" + f.getName();
    p->UmbenennenIntern(intern);
    p->SetIntern(1);
    // The container's name resolution passes over the copies (they are not among its
    // objects), and the source may not be resolved yet when the model was just read.
    p->Zuordnen();
    CRegenMD* regen = nullptr;
    const UxString gebietName = f.getNameGebiet();
    if (auto* g = m.GebietListe ? dynamic_cast<CGebiet*>(m.GebietListe->find(gebietName)) : nullptr)
        regen = m.RegenMDListe ? dynamic_cast<CRegenMD*>(m.RegenMDListe->find(g->getNameRS(0))) : nullptr;
    if (!regen && m.RegenMDListe)
        regen = dynamic_cast<CRegenMD*>(m.RegenMDListe->GetHead());
    p->setRegenschreiber(regen);
    if (regen)
        p->setNameRS(regen->getName());
    CVerdunstung* v = quelle->getVerdunstung();
    if (!v && m.VerdunstungListe)
        v = dynamic_cast<CVerdunstung*>(m.VerdunstungListe->find(quelle->getNameVerdunstung()));
    p->setVerdunstung(v);
    return p;
}

} // namespace

// Runoff formation carries state from step to step, so every connected area runs on copies
// of its own: a set shared by several areas would take several steps per time step.
int CTarveloObjekt::RegenschreiberABP()
{
    if (!IsTarvBasis())
        return 1;
    const std::vector<CMRFlaeche*> flaechen = Alle<CMRFlaeche>(FlaecheListe);
    // The copies of the last run go; sets that other lists own stay where they are.
    for (CMRFlaeche* f : flaechen) {
        f->pABPIntern = nullptr;
        f->pABPAbkoppelIntern = nullptr;
    }
    for (CAbflBildParamBasis* p : Alle<CAbflBildParamBasis>(AbflBildParamListeIntern)) {
        if (Objektliste && Objektliste->Contains(p))
            continue;
        for (CMRFlaeche* f : flaechen) {
            if (f->getAbflBildParamBasis() == p)
                f->setAbflBildParamBasis(BenannterSatz(*this, f->getNameABP()));
            if (f->getABPAbkoppel() == p)
                f->setABPAbkoppel(BenannterSatz(*this, f->getNameABPAbkoppel()));
        }
        // The last run's private soils still name the copy as their land use.
        for (CObjektListe* boeden : {BodenListe, BodenListeIntern})
            for (CBoden* b : Alle<CBoden>(boeden))
                if (b->getLandnutzung() == p)
                    b->setLandnutzung(dynamic_cast<CLandnutzung*>(BenannterSatz(*this, p->getName())));
        AbflBildParamListeIntern->remove(p);
        delete p;
    }
    if (IstLeer(RegenMDListe)) {
        AfxMessageBox(5094, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    int ok = 1;
    for (CMRFlaeche* f : flaechen) {
        SendMessageA(WM_STATUS, 6001, 0.0);
        CAbflBildParamBasis* quelle = BenannterSatz(*this, f->getNameABP());
        if (!quelle) {
            ok = 0;
            continue;
        }
        if (CAbflBildParamBasis* p = PrivaterSatz(*this, quelle, *f)) {
            f->pABPIntern = p;
            f->setAbflBildParamBasis(p);
        }
        if (!f->HASABKOP)
            continue;
        CAbflBildParamBasis* abkoppel = BenannterSatz(*this, f->getNameABPAbkoppel());
        if (!abkoppel) {
            ok = 0;
            continue;
        }
        if (CAbflBildParamBasis* p = PrivaterSatz(*this, abkoppel, *f)) {
            f->pABPAbkoppelIntern = p;
            f->setABPAbkoppel(p);
        }
    }
    if (!ok)
        AfxMessageBox(5084, MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

int CTarveloObjekt::KonstruktionNachbereiten()
{
    for (CWochengang* w : Alle<CWochengang>(WochengangListe))
        w->ErzeugeWochengangFeld();
    for (CGanglinie* g : Alle<CGanglinie>(GanglinieListe)) {
        g->MaxFaktorWochengang();
        g->MaxFaktorJahresgang();
        g->MaxFaktorTagesgang();
    }
    return 1;
}

int CTarveloObjekt::InitWellendatei()
{
    const std::vector<CAbfDok*> punkte = Alle<CAbfDok>(AbfDokListe);
    const std::vector<CGebiet*> gebiete = Alle<CGebiet>(GebietListe);
    const std::vector<CWellendatei*> dateien = Alle<CWellendatei>(WellendateiListe);
    for (CAbfDok* p : punkte)
        p->InkrementWellendatei();
    for (CGebiet* g : gebiete)
        g->InkrementWellendatei();
    for (CWellendatei* w : dateien)
        w->InitFelder();
    for (CAbfDok* p : punkte)
        p->SetzeSchachtWellendatei();
    for (CGebiet* g : gebiete)
        g->SetzeSchachtWellendatei();
    for (CWellendatei* w : dateien)
        w->SchreibeKopf();
    return 1;
}

int CTarveloObjekt::GebietsniederschlagVorbereiten()
{
    const int regen = RegenMDListe ? RegenMDListe->GetCount() : 0;
    const int verdunstung = VerdunstungListe ? VerdunstungListe->GetCount() : 0;
    if (regen < iAnzGebRS)
        iAnzGebRS = regen;
    if (verdunstung < iAnzGebVS)
        iAnzGebVS = verdunstung;
    for (CGebiet* g : Alle<CGebiet>(GebietListe)) {
        g->MAXANZRS = iAnzGebRS;
        g->GebietsniederschlagVorbereiten();
    }
    return 1;
}

int CTarveloObjekt::SetzeAusgabeZeitraum(UxDateTime& von, UxDateTime& bis, int a, int b)
{
    for (CAbfluss* e : Alle<CAbfluss>(AbflussListe))
        e->SetAusgabeZeitraum(von, bis, a, b);
    for (CRegenMD* r : Alle<CRegenMD>(RegenMDListe))
        r->SetAusgabeZeitraum(von, bis, a, b);
    for (CWellendatei* w : Alle<CWellendatei>(WellendateiListe))
        w->SetAusgabeZeitraum(von, bis, a, b);
    return 1;
}

void CTarveloObjekt::InitFrachtVirtuell(int n)
{
    for (CAbfluss* e : Alle<CAbfluss>(AbflussListe))
        e->InitFrachtVirtuell(n);
    if (pFrachtBilanz)
        pFrachtBilanz->InitSimulation2();
    iAnzFrachtKomponenten = n;
}

// ---- Start and end of a run ----

int CTarveloObjekt::SimBeginn()
{
    if (BodenListeIntern)
        for (CObjekt* b : Alle<CObjekt>(BodenListeIntern)) {
            BodenListeIntern->remove(b);
            delete b;
        }
    for (CObjekt* o : Alle<CObjekt>(Objektliste))
        o->InitSimulation();
    for (CObjekt* p : Alle<CObjekt>(AbflBildParamListeIntern))
        p->InitSimulation();
    for (CObjekt* b : Alle<CObjekt>(BodenListeIntern))
        b->InitSimulation();
    if (VorlaufNotwendig()) {
        // Without a usable pre-run file the run goes on without its values.
        UxCSVInput in(static_cast<const char*>(VorlaufDatei()), 0, 1, 0, 0, 0);
        if (in.is_open())
            VorlaufLesen(&in);
    }
    for (CMRFlaeche* f : Alle<CMRFlaeche>(FlaecheListe))
        f->KonzRW();
    for (CGebiet* g : Alle<CGebiet>(GebietListe))
        g->BerechnenAN();
    if (!(pAllgemein && pAllgemein->bSerienlauf) || bNurAbfluss)
        SetzData();
    for (CGanglinie* g : Alle<CGanglinie>(GanglinieListe))
        g->Gang();
    if (bOnline)
        SendMessageA(WM_ONLINE_START, 0, 0.0);
    iZeitschritt = 0;
    iOnlineIntervall = 1;
    iAnzahlAbfDok = AbfDokListe ? AbfDokListe->GetCount() : 0;
    iAnzahlZeitschritteGesamt =
        static_cast<int>(1440.0 / (iZeitschrittMin > 0 ? iZeitschrittMin : 5)) *
        static_cast<int>(pAllgemein ? pAllgemein->BerechneSimDauerTage() : 0);
    return 1;
}

// The result files take their targets' places together once every object has ended; those
// that cannot are named in one message, and the run's results stand. A failure before that
// is the run's: its files are given up.
int CTarveloObjekt::SimEnde()
{
    CLaufEnde ende;
    try {
        for (UxCSVDatei** a : {&pAusgabeQNatur, &pAusgabeQHMP, &pAusgabeQInterflow, &pAusgabeQBasis,
                               &pAusgabeQUrban, &pAusgabeBF})
            Schliessen(*a);
        for (CObjekt* p : Alle<CObjekt>(AbflBildParamListeIntern))
            p->SimEnde();
        for (CObjekt* b : Alle<CObjekt>(BodenListeIntern))
            b->SimEnde();
        for (CObjekt* o : Alle<CObjekt>(Objektliste))
            o->SimEnde();
    } catch (...) {
        RunAbbrechen(*this);
        throw;
    }
    if (pWasserBilanz)
        pWasserBilanz->Berechne();
    if (pFrachtBilanz && iCallingProgramm_g != 8)
        pFrachtBilanz->Berechne();
    const std::vector<CBoden*> intern = Alle<CBoden>(BodenListeIntern);
    for (CBoden* b : Alle<CBoden>(BodenListe))
        for (CBoden* i : intern)
            if (BodenName(i->getName()) == b->getName()) {
                b->UebernehmeBilanz(*i);
                break;
            }
    SendMessageA(WM_STATUS, 6021, 0.0);
    bErgebnisseGueltig = 1;
    if (bTrace) {
        iTraceZaehler = 0;
        if (pKalvecontrol)
            pKalvecontrol->RechenenDauer();
    }
    iAnzFrachtKomponenten = iAnzStoffe;
    ende.Abschliessen();
    return 1;
}

// ---- One day ----

int CTarveloObjekt::Sim()
{
    try {
        SimulationTageswechsel();
        const std::vector<CGanglinie*> ganglinien = Alle<CGanglinie>(GanglinieListe);
        const std::vector<CStoffTW*> stoffTW = Alle<CStoffTW>(StoffTWListe);
        const std::vector<CStoffTW*> stoffGW = Alle<CStoffTW>(StoffGWListe);
        const std::vector<CStoffRW*> stoffRW = Alle<CStoffRW>(StoffRWListe);
        const std::vector<CRegenMD*> regen = Alle<CRegenMD>(RegenMDListe);
        const std::vector<CGebiet*> gebiete = Alle<CGebiet>(GebietListe);
        const std::vector<CAbfluss*> elemente = Alle<CAbfluss>(AbflussListe);
        const SchrittVorlauf vorlauf(elemente);
        const std::vector<CWellendatei*> wellen = Alle<CWellendatei>(WellendateiListe);
        const std::vector<CAbfluss*> punkte = Alle<CAbfluss>(AbfDokListe);
        const std::vector<CKlaerBecken*> becken = Alle<CKlaerBecken>(KlaerBeckenListe);
        const bool zeitreihen = !IstLeer(ZeitreihenListe);
        const bool summen = pAllgemein && (pAllgemein->bAusgabeQNatur || pAllgemein->bAusgabeQHMP ||
                                           pAllgemein->bAusgabeQInterflow || pAllgemein->bAusgabeQBasis ||
                                           pAllgemein->bAusgabeQUrban);
        const bool feuchte = pAllgemein && pAllgemein->bAusgabeBF;
        const unsigned n = iSchritteProTag > 0 ? static_cast<unsigned>(iSchritteProTag) : 0u;
        for (unsigned i = 0; i < n; ++i) {
            iIntervallNr = static_cast<int>(i);
            iTagesschritt = iIntervallNr;
            if (zeitAktuell.hour() != zeitVorher.hour() || i == 0)
                SimulationStundenwechsel(2);
            else if (zeitreihen)
                SimulationStundenwechsel(1);
            for (CGanglinie* g : ganglinien)
                g->Gang();
            if (!bNurAbfluss) {
                for (CStoffTW* s : stoffTW)
                    s->StoffKonz();
                for (CStoffTW* s : stoffGW)
                    s->StoffKonz();
                for (CStoffRW* s : stoffRW)
                    s->StoffKonz();
            }
            for (CRegenMD* r : regen)
                r->setRegenBrutto(i);
            for (size_t k = 0; k < gebiete.size(); ++k) {
                if (k + kVorlauf < gebiete.size())
                    gebiete[k + kVorlauf]->NiederschlagVorladen();
                gebiete[k]->Gebietsniederschlag();
            }
            size_t gefragt = 0;
            for (size_t k = 0; k < elemente.size(); ++k) {
                vorlauf.Vorladen(k, gefragt);
                elemente[k]->Abfluss();
            }
            if (!bNurAbfluss) {
                for (CWellendatei* w : wellen)
                    w->AusgabeWerte();
                if (summen)
                    ZusammenAdd();
                if (feuchte)
                    ZusammenAdd2();
            }
            if (bOnline && pNotifyWnd && iOnlineIntervall > 0 && i % iOnlineIntervall == iOnlineIntervall - 1) {
                int k = 0;
                for (CAbfluss* p : punkte) {
                    SOnlineWert wert{k++, static_cast<double>(iZeitschritt), p->getQabAktuell() * 1000.0};
                    pNotifyWnd->SendMessage(WM_ONLINE, reinterpret_cast<WPARAM>(&wert), 0);
                }
                // Then each treatment basin's COD of the step, numbered anew from 0.
                k = 0;
                for (CKlaerBecken* b : becken) {
                    SOnlineWert wert{k++, static_cast<double>(iZeitschritt), b->getKonzCSB()};
                    pNotifyWnd->SendMessage(WM_ONLINE, reinterpret_cast<WPARAM>(&wert), 0);
                }
            }
            NaechsterSchritt(*this);
        }
        NaechsterTag(*this, n);
    } catch (...) {
        RunAbbrechen(*this);
        throw;
    }
    return 1;
}

// ---- Changes of hour, day, month and year ----

int CTarveloObjekt::SimulationStundenwechsel(int modus)
{
    for (CVerdunstung* v : Alle<CVerdunstung>(VerdunstungListe))
        v->VerdunstFaktorStuendlich();
    for (CTemperatur* t : Alle<CTemperatur>(TemperaturListe))
        t->TempFaktorStuendlich();
    if (modus == 2)
        for (CGanglinie* g : Alle<CGanglinie>(GanglinieListe))
            g->FaktorTagesgang();
    return 1;
}

// Steps 3 to 5 of a day change, shared by the run and the pre-run.
void simulation::TagesEingaben(CTarveloObjekt& m)
{
    for (CZeitreihe* z : Alle<CZeitreihe>(m.ZeitreihenListe))
        z->LeseTag(1);
    for (CRegenMD* r : Alle<CRegenMD>(m.RegenMDListe))
        r->LeseTag(1);
    for (CVerdunstung* v : Alle<CVerdunstung>(m.VerdunstungListe))
        v->VerdunstFaktorTaeglich();
    for (CTemperatur* t : Alle<CTemperatur>(m.TemperaturListe))
        t->TempFaktorTaeglich();
    for (CAbflBildParamBasis* p : Alle<CAbflBildParamBasis>(m.AbflBildParamListeIntern))
        p->setFaktorTaeglich();
    for (CBoden* b : Alle<CBoden>(m.BodenListeIntern))
        b->setFaktorTaeglich();
    for (CBoden* b : Alle<CBoden>(m.BodenListe))
        b->setFaktorTaeglich();
}

int CTarveloObjekt::SimulationTageswechsel()
{
    for (CGanglinie* g : Alle<CGanglinie>(GanglinieListe))
        g->FaktorJahresgang();
    if (datAktuell.month() != datVorher.month()) {
        SimulationMonatswechsel();
        if (datAktuell.year() != datVorher.year())
            SimulationJahreswechsel();
    }
    TagesEingaben(*this);
    return 1;
}

int CTarveloObjekt::SimulationMonatswechsel()
{
    for (CAbflBildParamBasis* p : Alle<CAbflBildParamBasis>(AbflBildParamListeIntern))
        p->setFaktorMonatlich();
    return 1;
}

int CTarveloObjekt::SimulationJahreswechsel()
{
    const std::vector<CBrauchwasserSpeicher*> zisternen = Alle<CBrauchwasserSpeicher>(BrauchwasserSpeicherListe);
    for (CBrauchwasserSpeicher* z : zisternen)
        if (z->bJahresAusgabe && z->GetBilanz())
            z->GetBilanz()->JahresAusgabeEnde();
    NaechstesJahr();
    ++iJahr;
    for (CMRFlaeche* f : Alle<CMRFlaeche>(FlaecheListe))
        f->KonzRW();
    for (CBrauchwasserSpeicher* z : zisternen)
        if (z->bJahresAusgabe && z->GetBilanz())
            z->GetBilanz()->JahresAusgabe();
    return 1;
}

int CTarveloObjekt::NaechstesJahr()
{
    UxDate ende = pAllgemein ? pAllgemein->getSimDatEnde() : datAktuell;
    const unsigned dt = static_cast<unsigned>(iZeitschrittMin > 0 ? iZeitschrittMin : 0);
    for (CRegenMD* r : Alle<CRegenMD>(RegenMDListe))
        r->Next(datAktuell, ende, dt);
    for (CZeitreihe* z : Alle<CZeitreihe>(ZeitreihenListe))
        z->Next(datAktuell, ende, dt);
    datJahresbeginn = datAktuell;
    return 1;
}

// ---- Positioning of the input series ----

void CTarveloObjekt::SetzData()
{
    if (!pAllgemein)
        return;
    const UxDate start = pAllgemein->getSimDatBeginn();
    // The gauge reads ahead to the day before the start; a file that ends before it raises
    // its error instead of reading on without end.
    for (CRegenMD* r : Alle<CRegenMD>(RegenMDListe))
        if (r->getDatumErsterSatz() < start)
            r->Vorspulen(start);
    datAktuell = start - 1;
    const UxDate vortag = start - 1;
    for (CZeitreihe* z : Alle<CZeitreihe>(ZeitreihenListe)) {
        z->setDateiEnde(0);
        if (!(z->getDatumErsterSatz() < start))
            continue;
        // At most one read per day to go: a reader that stops moving cannot hold the run.
        const long grenze = start.numberofdays() - z->getDatumErsterSatz().numberofdays() + 2;
        for (long i = 0; i < grenze; ++i) {
            UxDate d = z->LeseTag(0);
            if (!(d < vortag) || z->getDateiEnde())
                break;
        }
    }
    datAktuell = start;
}

void CTarveloObjekt::SetzData2()
{
    SetzData();
}

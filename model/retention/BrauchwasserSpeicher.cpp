/*
 * Models a rainwater cistern: its geometry, yield, preliminary sizing and characteristic curves on
 * top of the general basin CBecken. Ertrag turns yearly rain, runoff coefficient and connected
 * area into a yield. Vordimensionierung sets it against the demand held by pEntnahme and writes a
 * volume, from which WertAnpassen derives single dimensions. The cistern owns pEntnahme and
 * pBilanz and deletes both, while pGang merely points into the model's pattern list. Zuordnen must
 * resolve that link before BerechneVolumenEtc hands it to the withdrawal record and before
 * CheckData judges it.
 */
#include "model/retention/BrauchwasserSpeicher.h"

#include "base/UxCSV.h"
#include "base/CDib.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Kennlinie.h"
#include "model/retention/RetentionHilfen.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <cmath>
#include <utility>

// MFC writes the class name and schema number 1 into archives. Changing either makes existing
// archives unreadable through this class.
IMPLEMENT_SERIAL(CBrauchwasserSpeicher, CBecken, 1)

IMPLEMENT_OBJEKT_STATICS(CBrauchwasserSpeicher)

namespace {

constexpr double PI = 3.14159265358979;
// Slope of the design volume share between its two levels: from 0.03 to 0.05 of the yield over a
// ratio span of 0.15, so 0.02 / 0.15 = 0.133333. Changing a level or a limit in Vordimensionierung
// without this value puts a jump into the curve.
constexpr double RAMPE = 0.133333;

void Nachziehen(CEntnahme* e)
{
    // The record belongs to the cistern alone, not to the model's lists.
    if (e)
        e->LoescheAusListe();
}

} // namespace

// ---- Construction ----

void CBrauchwasserSpeicher::Felder()
{
    // Has to run first in every constructor: InitFelder tests pBilanz and the later methods test
    // pEntnahme, so both pointers need a defined value before anything else is called.
    pEntnahme = nullptr;
    pBilanz = nullptr;
    pTraceDatei.reset();
    pGang = nullptr;
    fTWZugabe = fGangFaktor = fFuellgrad = 0.0;
    iTraceZaehler = iOptZaehler = 0;
    bOptimierung = 0;
    fOptLauf = 0.0;
    fErtrag = 0.0;
}

void CBrauchwasserSpeicher::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->BrauchwasserSpeicherListe)
        model->BrauchwasserSpeicherListe->AddTail(this);
    // The qualified call sets this class's defaults; a copy therefore starts from the defaults and
    // gets the source's values later through operator=.
    CBrauchwasserSpeicher::Init1();
}

CBrauchwasserSpeicher::CBrauchwasserSpeicher() : CBecken()
{
    Felder();
    CBrauchwasserSpeicher::Init1();
    pEntnahme = new CEntnahme();
}

CBrauchwasserSpeicher::CBrauchwasserSpeicher(CTarveloObjekt* model, UxString name) : CBecken(model, name)
{
    Felder();
    KonstruiereModell(model);
    pEntnahme = new CEntnahme(model, UxString("Entnahme_") + name);
    Nachziehen(pEntnahme);
    InitFelder();
    CBecken::InitKennlinien();
}

CBrauchwasserSpeicher::CBrauchwasserSpeicher(CTarveloObjekt* model, CBrauchwasserSpeicher* quelle)
    : CBecken(model, quelle)
{
    Felder();
    KonstruiereModell(model);
    InitFelder();
    // A source without a record (a fixed-column line without demand) gives an empty one.
    if (quelle && quelle->pEntnahme)
        pEntnahme = new CEntnahme(model, quelle->pEntnahme);
    else
        pEntnahme = new CEntnahme(model);
    Nachziehen(pEntnahme);
    CBecken::InitKennlinien();
    // Comes last because it overwrites the defaults set by Init1 and copies into the withdrawal
    // record, which has to exist by now.
    operator=(quelle);
}

CBrauchwasserSpeicher::~CBrauchwasserSpeicher()
{
    if (pTarveloObjekt && pTarveloObjekt->BrauchwasserSpeicherListe)
        pTarveloObjekt->BrauchwasserSpeicherListe->remove(this);
    delete pBilanz;
    delete pEntnahme;
}

void CBrauchwasserSpeicher::InitFelder()
{
    // An existing balance is kept and only tied to the present cistern and model again, then its
    // statistics are redone. A new one is sized by the model's event limit, or by 30 events when
    // there is no model.
    if (pBilanz) {
        pBilanz->setSpeicher(this);
        pBilanz->setModell(pTarveloObjekt);
        pBilanz->Statistik();
        return;
    }
    pBilanz = new CBrauchwasserBilanz(pTarveloObjekt, this, pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 30);
}

void CBrauchwasserSpeicher::Init1()
{
    // Defaults of a new cistern. Overflow height and depth are both 2.0, so the overflow edge
    // starts at the top and BerechneQuebKennlinie takes its second branch. The volumes stay 0
    // until BerechneVolumenEtc has run.
    sTypName = UxString(2815u);
    sKurzName = UxString(4013u);
    iTyp = TYP_BRAUCHWASSERSPEICHER;
    iImageID = 133;

    fHDauer = fSumEntnahme = fSumTWZugabe = 0.0;
    fNJahr = 600.0;
    fPsiM = 0.6;
    iTraceIntervall = 1;
    bJahresAusgabe = 1;
    bTrace = 0;
    bGang = 0;
    fOptParVol = 80.0;
    fOptParTWE = 10.0;
    fVolumen2 = 0.0;
    fInvZist = 4000.0;
    fInvTech = 1000.0;
    fBKostenZ = 50.0;
    fBKostenT = 100.0;
    fNDZist = 50.0;
    fNDTech = 12.0;
    fTWPreis = 2.5;
    fTWPst = 1.5;
    fZins = 4.0;
    fAmZeit = -99.0;
    fInvZeit = 50.0;
    fPKBZist = fPKBTW = fTWEinsp = fWbrauch = 0.0;
    iReserve = 0;

    fLaenge = 2.0;
    fBreite = 1.0;
    fTiefe = 2.0;
    fUeberlaufhoehe = 2.0;
    fAusbauVolumen = 0.0;
    fSpeicherVolumen = 0.0;
    setWBProz(0.0, 12.0, 88.0);
    fReserviert1 = 0.0;
    fReserviert2 = 12.0;
}

void CBrauchwasserSpeicher::ZielNirvana()
{
    if (!pTarveloObjekt)
        return;
    // Without a model or a CNirvana record the target stays as it was. Pointer and name are set
    // together so that a later lookup by name finds the same element.
    if (auto* n = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CNirvana"))) {
        pZiel = n;
        sNameZiel = n->getName();
    }
}

void CBrauchwasserSpeicher::Init2()
{
    CBecken::Init2();
    // A cistern read from a file keeps the element it drains to; only one without a target
    // drains to the outlet.
    if (sNameZiel.IsEmpty())
        ZielNirvana();
    if (pEntnahme) {
        pEntnahme->Init2();
        pEntnahme->LoescheAusListe();
    }
    // Guarantees that pBilanz exists, which the next line relies on without a test; a cistern made
    // by the default constructor has none until here.
    InitFelder();
    pBilanz->Init2();
}

void CBrauchwasserSpeicher::Neu()
{
    CBecken::Neu();
    ZielNirvana();
    // The volumes come before the curves, since BerechneVolumenKennlinie takes its upper point
    // from fAusbauVolumen.
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

void CBrauchwasserSpeicher::EinfuegeInListe(CTarveloObjekt* model)
{
    CBecken::EinfuegeInListe(model);
    if (!pEntnahme)
        pEntnahme = new CEntnahme(model);
    if (model && model->BrauchwasserSpeicherListe)
        model->BrauchwasserSpeicherListe->AddTail(this);
    // The cistern owns its withdrawal record, which stands in none of the model's lists.
    pEntnahme->SetTarveloObjekt(model);
}

void CBrauchwasserSpeicher::LoescheAusListe()
{
    CBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->BrauchwasserSpeicherListe)
        pTarveloObjekt->BrauchwasserSpeicherListe->remove(this);
}

void CBrauchwasserSpeicher::Zuordnen()
{
    // The base class goes first, because the target it leaves in pZiel is what the end of this
    // method passes on to the overflow or replaces with the outlet.
    CBecken::Zuordnen();
    // A name that matches no pattern must not keep a link to one that may be gone.
    pGang = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->GanglinieListe)
        for (CObjekt* o : *pTarveloObjekt->GanglinieListe)
            if (auto* g = dynamic_cast<CGanglinie*>(o); g && g->getName() == strNameGang) {
                // The first pattern with the name wins; a second one of the same name is never
                // reached.
                pGang = g;
                break;
            }
    // The record is in no list of the model, so no one else resolves its garden pattern.
    if (pEntnahme)
        pEntnahme->Zuordnen();
    if (iCallingProgramm_g == 6) {
        // The one link drawn from a cistern serves as its overflow.
        pZielQueb = pZiel;
        sNameZielQueb = sNameZiel;
    } else {
        // Outside program 6 the target is set to the outlet on each call, even if a name was
        // stored; the test for an empty name in Init2 does not apply here.
        ZielNirvana();
    }
}

bool CBrauchwasserSpeicher::HatNebenziel(Nebenziel art) const
{
    // In program 6 the single link already serves as the overflow, so no secondary target of any
    // kind is reported there.
    return iCallingProgramm_g != 6 && CBecken::HatNebenziel(art);
}

void CBrauchwasserSpeicher::Kopiere(CObjekt* quelle)
{
    auto* q = dynamic_cast<CBrauchwasserSpeicher*>(quelle);
    // A source of another class, or null, leaves this cistern unchanged.
    if (!q)
        return;
    if (!pEntnahme)
        pEntnahme = new CEntnahme(pTarveloObjekt);
    operator=(q);
}

CBrauchwasserSpeicher& CBrauchwasserSpeicher::operator=(CBrauchwasserSpeicher* q)
{
    if (!q || q == this)
        return *this;
    // Copies inputs, costs and sums but not pBilanz, fErtrag or the state of an optimisation
    // series (bOptimierung, fOptLauf, the counters), which stay with each cistern. A new input
    // field has to be added here by hand or copies lose it.
    fHDauer = q->fHDauer;
    fSumEntnahme = q->fSumEntnahme;
    fSumTWZugabe = q->fSumTWZugabe;
    fNJahr = q->fNJahr;
    fPsiM = q->fPsiM;
    fOptParVol = q->fOptParVol;
    fOptParTWE = q->fOptParTWE;
    bJahresAusgabe = q->bJahresAusgabe;
    bTrace = q->bTrace;
    dateiTrace = q->dateiTrace;
    iTraceIntervall = q->iTraceIntervall;
    fVolumen2 = q->fVolumen2;
    fInvZeit = q->fInvZeit;
    fInvZist = q->fInvZist;
    fInvTech = q->fInvTech;
    fBKostenZ = q->fBKostenZ;
    fBKostenT = q->fBKostenT;
    fNDZist = q->fNDZist;
    fNDTech = q->fNDTech;
    fTWPreis = q->fTWPreis;
    fTWPst = q->fTWPst;
    fZins = q->fZins;
    fAmZeit = q->fAmZeit;
    // The cost comparison's present values go with its year of amortisation.
    fPKBZist = q->fPKBZist;
    fPKBTW = q->fPKBTW;
    fTWEinsp = q->fTWEinsp;
    fWbrauch = q->fWbrauch;
    if (q->pEntnahme) {
        if (!pEntnahme)
            pEntnahme = new CEntnahme(pTarveloObjekt);
        *pEntnahme = q->pEntnahme;
    }
    strNameGang = q->strNameGang;
    bGang = q->bGang;
    // The link is taken over as it stands; in a copy for another model, Zuordnen has to find the
    // pattern again from strNameGang.
    pGang = q->pGang;
    iReserve = q->iReserve;
    CBecken::operator=(static_cast<CBecken*>(q));
    return *this;
}

void CBrauchwasserSpeicher::hasGang(int an)
{
    if (an) {
        bGang = 1;
        return;
    }
    // Switching off also drops the name, otherwise the next Zuordnen would link the old pattern
    // again. Switching on sets the flag alone; name and link come separately.
    bGang = 0;
    strNameGang = UxString();
    pGang = nullptr;
}

int CBrauchwasserSpeicher::CheckData(int code)
{
    // Each finding is thrown, so the check ends at the first one: a missing garden pattern is
    // reported only when the household pattern and the record have passed.
    CBecken::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    // Without a household pattern the demand runs at factor 1; only a pattern asked for
    // and not found is a fault.
    if (bGang && !pGang)
        throw CFehler(c, FEHLER_WARNUNG, 2265, sName);
    if (!pEntnahme)
        throw CFehler(c, FEHLER_MODELL, 5126, sName);
    pEntnahme->CheckData(code);
    if (!pEntnahme->pGangGarten)
        throw CFehler(c, FEHLER_WARNUNG, 2266, sName);
    return 1;
}

void CBrauchwasserSpeicher::LoescheErgebnisse()
{
    LoescheErgebnisseVorDim();
    LoescheErgebnisseLZS();
}

void CBrauchwasserSpeicher::LoescheErgebnisseVorDim()
{
    // Drops the design alone. The run results are cleared separately in LoescheErgebnisseLZS, so a
    // new run need not discard the design.
    fVolumenErf = fNVorh = fStatistikWert = 0.0;
    iNVorhGrenze = 0;
    bVordimGueltig = 0;
    cEntwurfsEingaben.clear();
}

void CBrauchwasserSpeicher::LoescheErgebnisseLZS()
{
    CBecken::LoescheErgebnisseLZS();
    fTWZugabe = fSumEntnahme = fSumTWZugabe = fVolumen2 = 0.0;
    iTraceZaehler = iOptZaehler = 0;
    if (pBilanz) {
        pBilanz->LoescheErgebnisse();
        // The records of an optimisation series outlive its runs.
        if (!bOptimierung)
            pBilanz->LoescheOptListe();
    }
}

double CBrauchwasserSpeicher::getZistKapazitaet()
{
    // The curve's second point is the volume at full depth. It goes before fAusbauVolumen because
    // an optimisation series enlarges the curve and leaves that field alone.
    return pKLVolumen && pKLVolumen->getAnzahlKennlPunkte() > 1 ? pKLVolumen->getYWert(1) : fAusbauVolumen;
}

// ---- Geometry, design, curves ----

double CBrauchwasserSpeicher::Ertrag()
{
    // The areas above it and those whose water reaches it through other elements.
    return fNJahr * 0.001 * fPsiM * (getFlaeche() + getFlaecheIndirekt()) * 10000.0;
}

void CBrauchwasserSpeicher::BerechneVolumenEtc()
{
    if (iForm == ZISTERNE_KUBISCH)
        fBeckenFlaeche = fBreite * fLaenge;
    else
        fBeckenFlaeche = fDurchmesser * fDurchmesser * PI * 0.25;
    if (pEntnahme) {
        // The household pattern is handed over before the withdrawal is computed, so a change of
        // pGang takes effect here and not earlier.
        pEntnahme->pGangHaushalt = pGang;
        pEntnahme->BerechneEntnahme();
    }
    // With a curve of the user's own, both volumes are read from it at overflow height and at full
    // depth. Otherwise they are base area times height: a base of 2 m² with a depth of 2 m gives 4
    // m³. If the user's curve is missing, the former volumes remain.
    if (!bKLVolAuto) {
        if (pKLVolumen) {
            fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
            fAusbauVolumen = pKLVolumen->AuswerteX(fTiefe);
        }
    } else {
        fAusbauVolumen = fTiefe * fBeckenFlaeche;
        fSpeicherVolumen = fUeberlaufhoehe * fBeckenFlaeche;
    }
    fErtrag = Ertrag();
}

namespace {
// The kind said once: a cistern the user named "Zisterne 1" reads so, not "Zisterne Zisterne 1".
UxString MitArt(const UxString& art, const UxString& name)
{
    const int n = art.GetLength();
    // The kind must be followed by a blank or the end of the name: "zisterne 2" is returned
    // unchanged, while "Zisternenhof" becomes "Zisterne Zisternenhof".
    if (name.GetLength() >= n && UxString(name.Left(n)).CompareNoCase(art) == 0 &&
        (name.GetLength() == n || name[n] == ' '))
        return name;
    return art + " " + name;
}
} // namespace

UxString CBrauchwasserSpeicher::ErtragZuGering() const
{
    // Named as the other facilities' design messages name theirs: a run over the whole
    // model may meet several cisterns.
    return MitArt(sKurzName, sName) + ": " + UxString(5127u);
}

void CBrauchwasserSpeicher::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CBecken::EntwurfsEingaben(e);
    // A box-shaped cistern has no diameter, so NAN stands in its place and a leftover fDurchmesser
    // does not pass for a design input.
    e.push_back({"Durchmesser", iForm == ZISTERNE_KUBISCH ? NAN : fDurchmesser});
    e.push_back({"Jahresniederschlag", fNJahr});
    e.push_back({"Abflussbeiwert", fPsiM});
    e.push_back({"RW-Ertrag", Ertrag()});
    e.push_back({"RW-Bedarf", pEntnahme ? pEntnahme->fBedarfRW : 0.0});
}

std::vector<UxString> CBrauchwasserSpeicher::BemessungsFehler()
{
    const double B = pEntnahme ? pEntnahme->fBedarfRW : 0.0;
    // Must use the same limit as Vordimensionierung, which makes no volume below half the demand.
    // Zero demand is no error and is excluded before the division.
    if (B != 0.0 && Ertrag() / B < 0.5)
        return {ErtragZuGering()};
    return {};
}

UxString CBrauchwasserSpeicher::BemessungsGrundlage()
{
    auto zahl = [](const char* format, double v) { return UxString(platform::FormatDouble(format, v).c_str()); };
    UxString text(IDS_ZISTERNE_GRUNDLAGE);
    // The replacements run in this order, with the name last: a name that itself contains "%2" is
    // then no longer searched for placeholders.
    const std::pair<const char*, UxString> felder[] = {
        {"%6", zahl("%.1f", pEntnahme ? pEntnahme->fBedarfRW : 0.0)},
        {"%5", zahl("%.1f", (getFlaeche() + getFlaecheIndirekt()) * 10000.0)},
        {"%4", zahl("%.2f", fPsiM)},
        {"%3", zahl("%.1f", fNJahr)},
        {"%2", zahl("%.1f", Ertrag())},
        {"%1", MitArt(sKurzName, sName)},
    };
    for (const auto& [platz, wert] : felder)
        text.Replace(platz, wert);
    return text;
}

bool CBrauchwasserSpeicher::EntnahmeUeberBedarf(double zufluss) const
{
    // The withdrawal is a fixed percentage of the inflow and can therefore exceed the demand. With
    // 100 m³ inflow and 88 %, it is 88 m³: a demand of 80 gives a notice, one of 87.96 does not,
    // as 88 is below 88.01.
    const double bedarf = pEntnahme ? pEntnahme->fBedarfRW : 0.0;
    // As the tables show it, to a tenth of a cubic metre.
    return zufluss * getProzVers() * 0.01 > bedarf + 0.05;
}

UxString CBrauchwasserSpeicher::EntnahmeHinweis(double zufluss) const
{
    if (!EntnahmeUeberBedarf(zufluss))
        return UxString();
    auto zahl = [](double v) { return UxString(platform::FormatDouble("%.1f", v).c_str()); };
    return MeldungMit(IDS_ENTNAHME_UEBER_BEDARF,
                      {sName, zahl(zufluss * getProzVers() * 0.01), zahl(getProzVers()), zahl(zufluss),
                       zahl(pEntnahme ? pEntnahme->fBedarfRW : 0.0), zahl(getProzQab()), zahl(getProzVerd())});
}

UxString CBrauchwasserSpeicher::EntnahmeKurz(double zufluss, int tabelle, double flaeche) const
{
    // Without an area the depth table shows no depths.
    if (!EntnahmeUeberBedarf(zufluss) || (tabelle == TABELLE_WB_MM && !(flaeche > 0.0)))
        return UxString();
    // Puts the demand into the unit of the table shown: 80 m³ stay 80.0 in the volume table,
    // become 80 mm over 1000 m², and 80.0 % of an inflow of 100 m³.
    const double bedarf = pEntnahme ? pEntnahme->fBedarfRW : 0.0;
    UxString wert;
    if (tabelle == TABELLE_WB_M3)
        wert = platform::FormatDouble("%.1f", bedarf).c_str();
    else if (tabelle == TABELLE_WB_MM)
        wert = platform::FormatDouble("%.0f", flaeche > 0.0 ? bedarf * 1000.0 / flaeche : 0.0).c_str();
    else
        wert = platform::FormatDouble("%.1f", zufluss > 0.0 ? bedarf * 100.0 / zufluss : 0.0).c_str();
    return MeldungMit(IDS_ENTNAHME_KURZ, {wert});
}

void CBrauchwasserSpeicher::Vordimensionierung()
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    // Sizes by the ratio of yield to demand. The share of the yield is 0.03 up to 0.8, rises to
    // 0.05 at 0.95, stays there to 1.05 and falls back to 0.03 at 1.2. For a yield of 360 m³ and a
    // demand of 400, the ratio is 0.9 and the volume (0.1 * 0.133333 + 0.03) * 360 = 15.6 m³.
    const double E = Ertrag();
    fErtrag = E;
    fVolumenErf = 0.0;
    const double B = pEntnahme ? pEntnahme->fBedarfRW : 0.0;
    if (B != 0.0) {
        const double r = E / B;
        if (r < 0.5) {
            AfxMessageBox(ErtragZuGering().c_str(), MB_ICONINFORMATION);
        } else if (r < 0.8) {
            fVolumenErf = 0.03 * E;
        } else if (r < 0.95) {
            fVolumenErf = ((r - 0.8) * RAMPE + 0.03) * E;
        } else if (r < 1.05) {
            fVolumenErf = 0.05 * E;
        } else if (r < 1.2) {
            fVolumenErf = (0.05 - (r - 1.05) * RAMPE) * E;
        } else {
            fVolumenErf = 0.03 * E;
        }
    }
    // Also reached with zero demand or too small a yield. The design then counts as made, with a
    // volume of 0, so bVordimGueltig alone does not tell that a volume was found.
    fVolumenBem = fVolumenErf;
    bVordimGueltig = 1;
    MerkeEntwurf();
    if (pTarveloObjekt)
        pTarveloObjekt->bVordimensioniert = 1;
}

double CBrauchwasserSpeicher::Dimension(double V, int which) const
{
    // Solves the volume for one dimension with the others held: 0 length, 1 width, 2 height, 3
    // diameter. Length, width and diameter count the filling up to the overflow only: 15.6 m³ at
    // width 1 and overflow height 2 need a length of 7.8. An unknown selector gives -1.
    switch (which) {
    case 0: return V / fBreite / fUeberlaufhoehe;
    case 1: return V / fLaenge / fUeberlaufhoehe;
    case 2:
        if (iForm == ZISTERNE_KUBISCH)
            return V / fBreite / fLaenge;
        return V / fDurchmesser / fDurchmesser / PI * 4.0;
    case 3: return 2.0 * std::sqrt(V / fUeberlaufhoehe / PI);
    default: return -1.0;
    }
}

CBecken::SGroesse CBrauchwasserSpeicher::GetGroesse()
{
    if (iForm == ZISTERNE_KUBISCH)
        return CBecken::GetGroesse();
    // A round cistern has neither length nor width; NAN marks the two as not applicable.
    return {NAN, NAN, fTiefe, fBeckenFlaeche};
}

double CBrauchwasserSpeicher::WertAnpassen(int which) { return Dimension(fVolumenBem, which); }

double CBrauchwasserSpeicher::WertAnpassen2(int which) { return Dimension(fVolumen2, which); }

void CBrauchwasserSpeicher::BerechneVolumenKennlinie()
{
    if (!pKLVolumen)
        return;
    double K = fAusbauVolumen;
    // In a later run of an optimisation series the volume grows from the curve's present upper
    // point, not from fAusbauVolumen, so each call compounds: at 10 %, 10 m³ become 11, then 12.1.
    // Calling this more than once per run would skip a step.
    if (bOptimierung && fOptLauf > 0.0 && pKLVolumen->getAnzahlKennlPunkte() > 1)
        K = (1.0 + fOptParTWE * 0.01) * pKLVolumen->getYWert(1);
    SetzeSteigendeKurve(pKLVolumen, {{0.0, 0.0}, {fTiefe, K}});
}

void CBrauchwasserSpeicher::AddVol()
{
    if (!pKLVolumen || pKLVolumen->getAnzahlKennlPunkte() < 2)
        return;
    // The same enlargement as in BerechneVolumenKennlinie, but without asking for a running
    // series. It needs a curve of two points to start from.
    const double K = (1.0 + fOptParTWE * 0.01) * pKLVolumen->getYWert(1);
    SetzeSteigendeKurve(pKLVolumen, {{0.0, 0.0}, {fTiefe, K}});
}

void CBrauchwasserSpeicher::BerechneQabKennlinie()
{
    // The curve is zero at every depth, so it lets no water out.
    if (pKLQab)
        SetzeSteigendeKurve(pKLQab, {{0.0, 0.0}, {fTiefe, 0.0}});
}

void CBrauchwasserSpeicher::BerechneQuebKennlinie()
{
    if (!pKLQueb)
        return;
    const double Q = BerechneMaxUeberlauf();
    // The overflow starts at its edge and reaches Q at full depth. If the edge is at or above the
    // top, the flow rises over an extra 0.1 above fTiefe instead, because the points must have
    // increasing depths and cannot form a vertical step.
    if (fUeberlaufhoehe < fTiefe)
        SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {fUeberlaufhoehe, 0.0}, {fTiefe, Q}});
    else
        SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {fTiefe, 0.0}, {fTiefe + 0.1, Q}});
}

double CBrauchwasserSpeicher::BerechneMaxUeberlauf()
{
    // 1 m³/s per hectare connected.
    if (bMaxQuebAuto)
        fMaxQuebBem = getFlaeche();
    return fMaxQuebBem;
}

bool CBrauchwasserSpeicher::SeitenBereich(const CBecken* teil, int i, SBereich& b) const
{
    // Limits are given for this cistern alone and for the indices 0 to 2; in other cases b stays
    // unwritten and must not be read.
    if (teil != this)
        return false;
    switch (i) {
    case 0:
    case 1: b = {0.0, 9999.0, 1.0, 999.0}; return true;
    case 2: b = {0.0, 9999.0, 0.1, 999.0}; return true;
    default: return false;
    }
}

// A plan agrees with itself: generated plans of every facility kind a design page adapts,
// passing and failing, after "Alle Elemente anpassen" and after "Anpassen" on each page of
// each part. After each: the counts of an element's parts make its lengths, and what a design
// page shows as required is what "Anpassen" then sets and what the run sets.
#include "../model/container/JedeAntwortUi.h"
#include "AnlagenTestModell.h"

#include "designdialogs/FVPages.h"
#include "designdialogs/KleineDialoge.h"
#include "designdialogs/MRERigolenPages.h"
#include "designdialogs/MuldenPages.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/SVPages.h"
#include "designdialogs/SorvanPages.h"
#include "designdialogs/VordimAnzeige.h"
#include "model/infiltration/Bemessungseingaben.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/RigolenFuellkoerper.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Fehler.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testhilfe::Host;

// A design page as the user works it: a part and a dimension chosen, the required value read,
// "Anpassen" pressed. The warning windows of the pages are the platform's.
class Seite {
public:
    virtual ~Seite() = default;
    virtual void Waehle(int teil, int dimension) = 0;
    virtual double Erforderlich() const = 0;
    virtual double Vorhanden() const = 0;
    virtual void Anpassen() = 0;
};

template <class P>
class Ohne : public P {
protected:
    int ZeigeGrafik(CStatistikGrafikDialog&) override { return IDOK; }
};
template <class P>
class OhneWarnung : public Ohne<P> {
protected:
    int ZeigeWarnung(CWarnungTarvelo&) override { return IDOK; }
};
class SorvanSeite : public Ohne<CSorvanVordimPage> {
protected:
    void ZeigeWarnung(const CString&) override {}
};

template <class P>
class SeiteVon : public Seite {
public:
    SeiteVon(CTarveloObjekt& m, CBecken* b)
    {
        p.SetSystem(&m);
        p.SetObjekt(b);
        p.InitDialog();
        p.UpdatePage();
    }
    void Waehle(int teil, int dimension) override
    {
        if constexpr (requires(P& q) { q.OnRadioRigole(); }) {
            if (teil == 0)
                p.OnRadioMulde();
            else
                p.OnRadioRigole();
        }
        p.WertAnpassen(dimension);
    }
    double Erforderlich() const override { return p.GetErforderlich(); }
    double Vorhanden() const override { return p.GetVorhanden(); }
    void Anpassen() override { p.OnAnpassen(); }
    P p;
};

struct Plan {
    std::unique_ptr<CTarveloObjekt> model;
    CBecken* b = nullptr;
};

struct Art {
    const char* name;
    int teile;     // 2: a swale (bed) over a trench
    int dimension; // what "Alle Elemente anpassen" and the page adapt
    std::function<CBecken*(CTarveloObjekt&)> baue;
    std::function<std::unique_ptr<Seite>(CTarveloObjekt&, CBecken*)> seite;
};

template <class T>
T* Neu(CTarveloObjekt& m)
{
    auto* e = new T(&m, UxString("E1"));
    e->Neu();
    return e;
}

template <class P>
std::function<std::unique_ptr<Seite>(CTarveloObjekt&, CBecken*)> Page()
{
    return [](CTarveloObjekt& m, CBecken* b) { return std::make_unique<SeiteVon<P>>(m, b); };
}

const std::vector<Art>& Arten()
{
    static const std::vector<Art> arten = {
        {"swale", 1, 0, Neu<CMulde>, Page<Ohne<CMuldenVordimPage>>()},
        {"trench, gravel", 1, 0, Neu<CRigole>, Page<OhneWarnung<CRigolenVordimPage>>()},
        {"trench, modules", 1, 0,
         [](CTarveloObjekt& m) {
             auto* r = Neu<CRigole>(m);
             r->SetFuellkoerper(FUELLKOERPER_SPEICHERELEMENT);
             return r;
         },
         Page<OhneWarnung<CRigolenVordimPage>>()},
        {"swale-trench element", 2, 0, Neu<CMuldenRigolenElement>, Page<OhneWarnung<CMREVordimPage>>()},
        {"Sorvan element", 2, 0, Neu<CSorvan>, Page<SorvanSeite>()},
        {"shaft", 1, 2, Neu<CSchachtVersickerung>, Page<Ohne<CSVVordimPage>>()},
        {"area infiltration", 1, 0, Neu<CFlaechenVersickerung>, Page<CFVVordimPage>()},
    };
    return arten;
}

// A plan: `m2` of roof draining to one facility of the kind, in soil of `kf` (the swale's
// or bed's too).
Plan Baue(const Art& art, double m2, double kf)
{
    Plan p;
    p.model = std::make_unique<CTarveloObjekt>(nullptr, UxString("Plan"), 0.0);
    CTarveloObjekt& m = *p.model;
    m.bPlanungshinweise = 0;
    m.pBemessungsregen->SetRegenTyp(BR_REINHOLD);
    m.pBemessungsregen->SetRegenspende(UxString("Testort"), 113.0);
    p.b = art.baue(m);
    if (auto* s = dynamic_cast<CSickerBecken*>(p.b))
        s->setKfWert(kf);
    if (auto* mr = dynamic_cast<CMRBasisElement*>(p.b))
        mr->GetMulde()->setKfWert(kf);
    auto* f = new CMRFlaeche(&m, UxString("Dach"));
    f->Neu();
    f->setFlaeche(m2 * 1e-4);
    f->setNameABP(UxString(3023u));
    f->setNameZiel(p.b->getName());
    m.InitBestand();
    p.b->BerechneVolumenEtc();
    return p;
}

CBecken* Teil(CBecken* b, int teil)
{
    auto* mr = dynamic_cast<CMRBasisElement*>(b);
    return teil == 0 && mr ? mr->GetMulde() : b;
}

// Where the counts of parts do not make the lengths shown.
std::vector<std::string> TeileMachenLaengen(CBecken* b)
{
    std::vector<std::string> f;
    std::ostringstream t;
    if (auto* s = dynamic_cast<CSorvan*>(b)) {
        const int n = s->iMitTeil;
        if (std::fabs(s->GetMulde()->fLaenge - s->BettLaenge(n)) > 1e-9)
            t << "bed " << s->GetMulde()->fLaenge << " m, " << n << " middle parts make " << s->BettLaenge(n) << " m; ";
        if (std::fabs(s->fLaenge - s->RigolenLaenge(n)) > 1e-9 || s->iAnzahlModule != s->BloeckeFuer(n))
            t << "trench " << s->fLaenge << " m of " << s->iAnzahlModule << " blocks, " << n << " middle parts make "
              << s->RigolenLaenge(n) << " m of " << s->BloeckeFuer(n) << "; ";
    } else if (auto* r = dynamic_cast<CRigoleBasis*>(b); r && r->GetFuellkoerper().iArt == FUELLKOERPER_MODUL) {
        // The length is adapted to the centimetre, not to whole modules; the count the
        // geometry page shows after its recompute is of the modules that fill that length.
        r->BerechneVolumenEtc();
        const CRigolenFuellkoerper& k = r->GetFuellkoerper();
        const int quer = r->ModuleImQuerschnitt();
        const int laengs = quer > 0 ? r->iAnzahlModule / quer : 0;
        if (quer <= 0 || r->iAnzahlModule % quer != 0 || laengs * k.fLaenge < r->fLaenge - 1e-6 ||
            (laengs - 1) * k.fLaenge >= r->fLaenge - 1e-6)
            t << "trench " << r->fLaenge << " m counts " << r->iAnzahlModule << " modules, " << quer << " in a section of "
              << k.fLaenge << " m; ";
    }
    if (!t.str().empty())
        f.push_back(t.str());
    return f;
}

double Abmessung(CBecken* teil, int dimension) { return teil->Abmessung(teil->AngepassteAbmessung(dimension)); }

} // namespace

TEST(PlanStimmt, CountsOfPartsMakeTheLengthsAndWhatAPageShowsAsRequiredIsWhatIsSet)
{
    Host sechs(6);
    anlagen::Dezimal punkt;
    JedeAntwortUi ui;
    CRigoleBasis::InitFuellkoerper();
    // Areas from small to large; soil that lets the designs stand and one too tight for them.
    const double flaechen[] = {450.0, 3000.0};
    const double boeden[] = {1e-5, 1e-8};
    // kind × action → wrong rows
    std::map<std::string, std::vector<std::string>> falsch;
    int plaene = 0;
    for (const Art& art : Arten())
        for (double m2 : flaechen)
            for (double kf : boeden) {
                const std::string plan = std::string(art.name) + ", " + std::to_string(static_cast<int>(m2)) + " m², kf " +
                                         (kf > 1e-6 ? "1e-5" : "1e-8");
                // The run: what it set, and what each part's page then shows as required.
                Plan lauf = Baue(art, m2, kf);
                ++plaene;
                bool steht = true;
                try {
                    CTarveloObjekt::BemesseElement(lauf.b, 0, art.dimension);
                } catch (CFehler&) {
                    steht = false;
                }
                steht = steht && lauf.b->sLaufHinweis.IsEmpty();
                const std::string nachLauf = std::string(art.name) + " × run";
                for (const std::string& t : TeileMachenLaengen(lauf.b))
                    falsch[nachLauf].push_back(plan + ": " + t);
                for (int teil = 0; teil < art.teile; ++teil) {
                    // "Anpassen" on the page of a fresh plan: the value shown is the value set.
                    Plan seite = Baue(art, m2, kf);
                    std::unique_ptr<Seite> s = art.seite(*seite.model, seite.b);
                    s->Waehle(teil, art.dimension);
                    const double gezeigt = s->Erforderlich();
                    s->Anpassen();
                    const double gesetzt = Abmessung(Teil(seite.b, teil), art.dimension);
                    const std::string nachSeite = std::string(art.name) + " × Anpassen, part " + std::to_string(teil);
                    std::ostringstream t;
                    if (gezeigt > 0.0 && std::fabs(gesetzt - gezeigt) > 0.005)
                        t << "page showed " << gezeigt << " as required, Anpassen set " << gesetzt << "; ";
                    if (gezeigt > 0.0 && std::fabs(s->Erforderlich() - s->Vorhanden()) > 0.005)
                        t << "after Anpassen the page shows " << s->Erforderlich() << " required beside " << s->Vorhanden()
                          << "; ";
                    // The run on a design that stands sets what the page showed; the trench of
                    // two parts only where the parts adapt together.
                    const bool gemeinsam = art.teile == 1 || teil == 0 || dynamic_cast<CSorvan*>(lauf.b);
                    const double imLauf = Abmessung(Teil(lauf.b, teil), art.dimension);
                    if (steht && gemeinsam && gezeigt > 0.0 && std::fabs(imLauf - gezeigt) > 0.005)
                        t << "page showed " << gezeigt << " as required, the run set " << imLauf << "; ";
                    if (!t.str().empty())
                        falsch[nachSeite].push_back(plan + ": " + t.str());
                    for (const std::string& u : TeileMachenLaengen(seite.b))
                        falsch[nachSeite].push_back(plan + ": " + u);
                    // After the run, each part's page agrees that nothing is left to adapt.
                    if (steht) {
                        std::unique_ptr<Seite> danach = art.seite(*lauf.model, lauf.b);
                        danach->Waehle(teil, art.dimension);
                        if (std::fabs(danach->Erforderlich() - danach->Vorhanden()) > 0.005)
                            falsch[nachLauf].push_back(plan + ", part " + std::to_string(teil) + ": after the run the page shows " +
                                                       std::to_string(danach->Erforderlich()) + " required beside " +
                                                       std::to_string(danach->Vorhanden()));
                    }
                }
            }
    std::ostringstream tabelle;
    size_t summe = 0;
    for (const auto& [wo, zeilen] : falsch) {
        summe += zeilen.size();
        tabelle << "\n" << wo << ": " << zeilen.size() << " wrong";
        for (const std::string& z : zeilen)
            tabelle << "\n    " << z;
    }
    EXPECT_EQ(summe, 0u) << plaene << " plans" << tabelle.str();
}

// The report names what a facility is built of, and the design table shows a stored volume
// only for what stores: the Sorvan element's trench is of blocks, counted with its parts; an
// area infiltration holds nothing.
TEST(PlanStimmt, TheReportNamesTheSorvanBlocksAndPartsAndTheTableNoVolumeForAnAreaInfiltration)
{
    Host sechs(6);
    anlagen::Dezimal punkt;
    JedeAntwortUi ui;
    CRigoleBasis::InitFuellkoerper();
    const Art& sorvan = Arten()[4];
    const Art& fv = Arten()[6];
    ASSERT_STREQ(sorvan.name, "Sorvan element");
    ASSERT_STREQ(fv.name, "area infiltration");
    for (const Art* art : {&sorvan, &fv}) {
        Plan p = Baue(*art, 2500.0, 1e-5);
        try {
            CTarveloObjekt::BemesseElement(p.b, 0, art->dimension);
        } catch (CFehler&) {
            // A hint on its network; the design stands.
        }
        const std::vector<SBemessungsEingaben> eingaben = Bemessungseingaben(p.model.get());
        const std::vector<SBemessungsZeile> zeilen = Bemessungstabelle(p.model.get());
        ASSERT_EQ(eingaben.size(), 1u);
        ASSERT_EQ(zeilen.size(), 1u);
        if (art == &sorvan) {
            auto* s = dynamic_cast<CSorvan*>(p.b);
            EXPECT_EQ(eingaben[0].sFuellung.str(), "Speicherbl\xf6" "cke 0.80 \xd7 0.80 \xd7 0.60 m");
            const std::string teile = "2 Endteile, " + std::to_string(s->iMitTeil) + " Mittelteile, " +
                                      std::to_string(s->iAnzahlModule) + " Bl\xf6" "cke in zwei Reihen";
            EXPECT_NE(eingaben[0].sWeitere.str().find(teile), std::string::npos) << eingaben[0].sWeitere.str();
            EXPECT_NEAR(zeilen[0].fVolumen, s->getVolumen(), 1e-9);
        } else {
            EXPECT_TRUE(std::isnan(zeilen[0].fVolumen)) << zeilen[0].fVolumen;
        }
    }
}

// A plan agrees with itself: plans made by a generator hold every facility kind, chained by
// target, throttle target and overflow (cistern to Sorvan element, swale to trench, trench and
// swale-trench element to a retention basin, some linked as an older file links them, the
// throttle left to the outlet; a trench above a trench; shaft, area
// infiltration, green roof and soil filter basin beside), with soils and throttles that let
// some designs fail. After the design pass and the water balance:
//  - every element whose water reaches another counts there as the help says: the areas
//    above (not those behind a trench's throttle, for a facility that takes the throttles
//    above) and the throttles above;
//  - the balance's flows add up along the links, and a throttle no share carries on is said
//    in the element's balance row;
//  - every row's mark agrees with its note;
//  - no design row shows a governing duration, intensity or emptying time of 0 as if designed.
// The failures are counted by kind and check and printed as a table.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Abflusswege.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int TYP_FLAECHE = 8240;
constexpr int TYP_RIGOLE = 8450;
constexpr int TYP_MULDENRIGOLE = 8452;
constexpr int TYP_GRUENDACH = 8453;
constexpr int TYP_FV = 8454;

std::string Art(CAbfluss* e)
{
    if (dynamic_cast<CBrauchwasserSpeicher*>(e)) return "cistern";
    if (dynamic_cast<CSorvan*>(e)) return "Sorvan";
    if (dynamic_cast<CMuldenRigolenElement*>(e)) return "swale-trench";
    if (dynamic_cast<CRigole*>(e)) return "trench";
    if (dynamic_cast<CRHB*>(e)) return "retention basin";
    if (dynamic_cast<CMulde*>(e)) return "swale";
    if (dynamic_cast<CSchachtVersickerung*>(e)) return "shaft";
    if (dynamic_cast<CFlaechenVersickerung*>(e)) return "area infiltration";
    if (dynamic_cast<CGruendach*>(e)) return "green roof";
    if (dynamic_cast<CBodenfilterbecken*>(e)) return "soil filter basin";
    if (dynamic_cast<CNirvana*>(e)) return "outlet";
    return "other";
}

// The elements the water of `p` goes to, by the links the model holds.
std::vector<UxString> Ziele(CAbfluss* p)
{
    std::vector<UxString> z{p->getNameZiel()};
    if (auto* r = dynamic_cast<CRigoleBasis*>(p)) {
        z.push_back(r->getNameZielDrossel());
    } else if (auto* b = dynamic_cast<CBecken*>(p); b && !dynamic_cast<CBrauchwasserSpeicher*>(p)) {
        z.push_back(b->getNameZielQueb());
    }
    return z;
}

class Plan {
public:
    explicit Plan(unsigned seed) : zufall(seed)
    {
        iCallingProgramm_g = 6;
        model = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
        model->pBemessungsregen->SetRegenTyp(0);
        model->pBemessungsregen->SetRegenspende(UxString("Ort"), Zahl(90.0, 160.0));
        model->pBemessungsregen->NBrutto = 700.0;
        Baue();
    }

    std::unique_ptr<CTarveloObjekt> model;
    int alteVerknuepfungen = 0;

private:
    int Wahl(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); }
    double Zahl(double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); }
    double Kf() { return std::vector<double>{1e-7, 5e-7, 2e-6, 1e-5, 1e-4}[static_cast<size_t>(Wahl(5))]; }

    template <class T>
    T* Neu(const std::string& name)
    {
        auto* e = new T(model.get(), UxString(name.c_str()));
        e->Neu();
        return e;
    }

    void Flaeche(CAbfluss* ziel, double ha)
    {
        auto* f = Neu<CMRFlaeche>("F" + std::to_string(++flaechen));
        f->setFlaeche(ha);
        f->setNameABP(UxString(Wahl(2) ? 3000u : 3023u)); // asphalt or roof
        f->setNameZiel(ziel->getName());
    }

    // A throttle set on the element or by the rate per hectare, and shares with or without
    // an outflow.
    void Drossel(CRigoleBasis* r)
    {
        if (Wahl(3) == 0) {
            r->bGebietsDrosselAuto = 0;
            r->fMaxQDrossel = Zahl(0.5, 5.0) * 0.001;
        }
        const double qab = Wahl(2) ? 0.0 : 30.0;
        r->setWBProz(5.0, qab, 95.0 - qab);
    }

    // As an older file links it: the target set, the throttle and overflow left to the outlet.
    void AlteVerknuepfung(CRigoleBasis* r, const UxString& auslass)
    {
        if (Wahl(4) != 0) return;
        r->setNameZielDrossel(auslass);
        ++alteVerknuepfungen;
    }

    void Baue()
    {
        const UxString auslass = model->pNirvana->getName();
        auto* rhb = Neu<CRHB>("RHB1");
        if (Wahl(2)) Flaeche(rhb, Zahl(0.05, 0.6));
        auto* rhb2 = Neu<CRHB>("RHB2");

        auto* rigole = Neu<CRigole>("Rigole1");
        rigole->setKfWert(Kf());
        Flaeche(rigole, Zahl(0.05, 0.4));
        Drossel(rigole);
        Verknuepfe(rigole, rhb->getName());
        AlteVerknuepfung(rigole, auslass);
        if (Wahl(3) == 0) {
            auto* oben = Neu<CRigole>("Rigole2");
            oben->setKfWert(Kf());
            Flaeche(oben, Zahl(0.02, 0.2));
            Drossel(oben);
            Verknuepfe(oben, rigole->getName());
        }
        auto* mulde = Neu<CMulde>("Mulde1");
        mulde->setKfWert(Kf());
        Flaeche(mulde, Zahl(0.02, 0.3));
        Verknuepfe(mulde, Wahl(2) ? rigole->getName() : auslass);

        auto* mre = Neu<CMuldenRigolenElement>("MRE1");
        mre->SetWBTypNummer(Wahl(3));
        Flaeche(mre, Zahl(0.05, 0.4));
        Drossel(mre);
        Verknuepfe(mre, Wahl(2) ? rhb->getName() : rhb2->getName());
        AlteVerknuepfung(mre, auslass);

        auto* zisterne = Neu<CBrauchwasserSpeicher>("Zisterne1");
        Flaeche(zisterne, Zahl(0.1, 0.4));
        auto* sorvan = Neu<CSorvan>("Sorvan1");
        if (Wahl(2)) Flaeche(sorvan, Zahl(0.02, 0.2));
        Drossel(sorvan);
        Verknuepfe(zisterne, sorvan->getName());
        Verknuepfe(sorvan, Wahl(2) ? auslass : rhb2->getName());

        auto* schacht = Neu<CSchachtVersickerung>("Schacht1");
        schacht->setKfWert(Kf());
        Flaeche(schacht, Zahl(0.01, 0.1));
        auto* fv = Neu<CFlaechenVersickerung>("FV1");
        fv->setKfWert(Kf());
        Flaeche(fv, Zahl(0.01, 0.3));
        auto* gdach = Neu<CGruendach>("Gruendach1");
        gdach->SetWBFlaecheHa(Zahl(0.01, 0.1));
        auto* filter = Neu<CBodenfilterbecken>("Bodenfilter1");
        Flaeche(filter, Zahl(0.05, 0.5));
        for (CAbfluss* e : std::initializer_list<CAbfluss*>{rhb, rhb2, schacht, fv, gdach, filter})
            Verknuepfe(e, auslass);
    }

    std::mt19937 zufall;
    int flaechen = 0;
};

struct Pruefung {
    CTarveloObjekt& m;
    std::map<std::pair<std::string, std::string>, int>& fehler;
    std::vector<std::string>& beispiele;

    void Fehler(CAbfluss* e, const std::string& pruefung, const std::string& was)
    {
        if (++fehler[{Art(e), pruefung}] <= 2) beispiele.push_back(Art(e) + " " + e->getName().str() + ": " + was);
    }

    std::vector<CAbfluss*> Elemente()
    {
        std::vector<CAbfluss*> v;
        for (CObjekt* o : *m.AbflussListe)
            if (auto* a = dynamic_cast<CAbfluss*>(o)) v.push_back(a);
        return v;
    }

    std::vector<CAbfluss*> Oben(CAbfluss* t)
    {
        std::vector<CAbfluss*> v;
        for (CAbfluss* p : Elemente())
            if (p != t)
                for (const UxString& z : Ziele(p))
                    if (z == t->getName()) {
                        v.push_back(p);
                        break;
                    }
        return v;
    }

    // A_u after the help: the reduced areas whose water reaches t, not through a trench's
    // throttle where t takes the throttles above (ha).
    double Au(CAbfluss* t)
    {
        const bool ohneDrosseln = t->NimmtDrosselOberhalb() != 0;
        std::set<CAbfluss*> gesehen{t};
        std::vector<CAbfluss*> offen{t};
        double summe = 0.0;
        while (!offen.empty()) {
            CAbfluss* e = offen.back();
            offen.pop_back();
            for (CAbfluss* p : Oben(e)) {
                if (!gesehen.insert(p).second) continue;
                const int typ = p->isTypeOf();
                if (ohneDrosseln && (typ == TYP_RIGOLE || typ == TYP_MULDENRIGOLE)) continue;
                if (typ == TYP_FLAECHE) summe += p->getFlaecheRed();
                offen.push_back(p);
            }
        }
        return summe;
    }

    // Q_oben after the help: the throttles of trenches and swale-trench elements above that
    // drain into the element they stand above (m³/s).
    double QOben(CAbfluss* t)
    {
        std::set<CAbfluss*> gesehen{t};
        std::vector<CAbfluss*> offen{t};
        double summe = 0.0;
        while (!offen.empty()) {
            CAbfluss* e = offen.back();
            offen.pop_back();
            for (CAbfluss* p : Oben(e)) {
                if (!gesehen.insert(p).second) continue;
                auto* r = dynamic_cast<CRigoleBasis*>(p);
                if (r && (p->isTypeOf() == TYP_RIGOLE || p->isTypeOf() == TYP_MULDENRIGOLE) &&
                    r->getNameZielDrossel() == e->getName())
                    summe += r->BemessungsDrossel();
                offen.push_back(p);
            }
        }
        return summe;
    }

    void Zaehlt()
    {
        for (const SBemessungsZeile& z : Bemessungstabelle(&m)) {
            CAbfluss* t = z.pBecken;
            // Kinds whose own surface takes rain or whose design goes by yield have their own
            // A_u; the area sum of the others is the help's.
            const std::string art = Art(t);
            if (art != "area infiltration" && art != "cistern" && art != "green roof") {
                const double erwartet = Au(t) * 10000.0;
                if (std::fabs(z.fAu - erwartet) > 1e-6 * std::max(1.0, erwartet))
                    Fehler(t, "counts the areas above",
                           "A_u " + std::to_string(z.fAu) + " m², the help's " + std::to_string(erwartet));
            }
            if (t->NimmtDrosselOberhalb()) {
                const double q = t->BerechneDrosselOberhalb(t->getName()), erwartet = QOben(t);
                if (std::fabs(q - erwartet) > 1e-12)
                    Fehler(t, "counts the throttles above",
                           "Q_oben " + std::to_string(q * 1000.0) + " l/s, the help's " + std::to_string(erwartet * 1000.0));
            }
        }
    }

    void Bilanz()
    {
        CWasserBilanz* wb = m.pWasserBilanz;
        ASSERT_NE(wb, nullptr);
        wb->BerechneFlaechen();
        m.BerechnenWB();
        wb->BerechneWBPelvar();
        const double P = m.pBemessungsregen->NBrutto;
        for (CAbfluss* e : Elemente()) {
            if (e->isTypeOf() == TYP_FLAECHE) continue;
            double erwartet = 0.0;
            for (CAbfluss* p : Elemente())
                if (p != e && p->getNameZiel() == e->getName()) erwartet += p->getQzuWB() * p->getProzQab() * 0.01;
            if (e->isTypeOf() == TYP_FV || e->isTypeOf() == TYP_GRUENDACH) erwartet += P * e->getWBFlaeche() * 10.0;
            if (std::fabs(e->getQzuWB() - erwartet) > 1e-6 * std::max(1.0, erwartet))
                Fehler(e, "inflow is what the links bring",
                       "inflow " + std::to_string(e->getQzuWB()) + " m³/a, the links bring " + std::to_string(erwartet));
            const double anteile = e->getProzQab() + e->getProzVerd() + e->getProzVers();
            // The outlet and the groundwater pass nothing on.
            if (e->isTypeOf() != 8002 && e->isTypeOf() != 8470 && std::fabs(anteile - 100.0) > 1e-9)
                Fehler(e, "shares add up to 100 %", std::to_string(anteile) + " %");
            // A throttle that drains somewhere and that no share carries on is said in the row.
            if (auto* r = dynamic_cast<CRigoleBasis*>(e)) {
                const bool ohne = r->BemessungsDrossel() > 0.0 && !(r->getProzQab() > 0.0);
                const bool gesagt =
                    r->GetTabellenTextWMM3(6, 1.0).Find("ohne Drossel") >= 0 && !DrosselBilanzHinweis(r).IsEmpty();
                if (ohne != gesagt)
                    Fehler(e, "balance row says what its shares leave out",
                           ohne ? "a throttle no share carries on, not said" : "said without such a throttle");
            }
        }
        // What reaches the outlet is the site's runoff: nothing is lost or made on the way.
        if (std::fabs(m.pNirvana->getQzuWB() - wb->AblaufSys) > 1e-6 * std::max(1.0, wb->Nbrutto))
            Fehler(m.pNirvana, "site runoff reaches the outlet",
                   "outlet " + std::to_string(m.pNirvana->getQzuWB()) + " m³/a, runoff " + std::to_string(wb->AblaufSys));
    }

    void Zeilen()
    {
        const std::string klein = HinweisZeile(UxString(IDS_KLEINER_ALS_BEMESSUNG)).str();
        for (const SBemessungsZeile& z : Bemessungstabelle(&m)) {
            CBecken* t = z.pBecken;
            const std::string marke = z.sMarke.str(), hinweis = z.sHinweis.str();
            auto hat = [&](const char* k) { return (" " + marke + " ").find(std::string(" ") + k + " ") != std::string::npos; };
            if (hat("*") != (hinweis.find(klein) != std::string::npos))
                Fehler(t, "mark agrees with its note", "\"*\" and the note: " + marke + " | " + hinweis);
            bool gruende = !z.hinweise.empty();
            for (const UxString& g : z.hinweise)
                gruende = gruende && hinweis.find(HinweisZeile(g).str()) != std::string::npos;
            if (hat("!") != gruende) Fehler(t, "mark agrees with its note", "\"!\" and the note: " + marke + " | " + hinweis);
            const bool vorgaben = !z.sVorgaben.IsEmpty() && hinweis.find(HinweisZeile(z.sVorgaben).str()) != std::string::npos;
            if (hat("#") != vorgaben) Fehler(t, "mark agrees with its note", "\"#\" and the note: " + marke + " | " + hinweis);
            if (!marke.empty() && hinweis.empty()) Fehler(t, "mark agrees with its note", "a mark without a note");
            // A design with no governing rain says why.
            const bool nichts = !std::isnan(z.fVolumenErf) && std::isnan(z.fDauer) && t->HatRegenBemessung() &&
                                z.hinweise.empty() && !z.bVeraltet;
            if (nichts && hinweis.find(HinweisZeile(NichtsZuSpeichern(t)).str()) == std::string::npos)
                Fehler(t, "mark agrees with its note", "no governing rain and no word why: " + hinweis);
        }
    }

    void KeineNullen()
    {
        for (const SBemessungsZeile& z : Bemessungstabelle(&m)) {
            std::ostringstream was;
            if (!std::isnan(z.fDauer) && !(z.fDauer > 0.0)) was << "D " << z.fDauer << " min ";
            if (!std::isnan(z.fRegenspende) && !(z.fRegenspende > 0.0)) was << "r " << z.fRegenspende << " l/(s ha) ";
            if (!std::isnan(z.fEntleerung) && !(z.fEntleerung > 0.0)) was << "t_E " << z.fEntleerung << " h";
            if (!was.str().empty()) Fehler(z.pBecken, "no 0 as if designed", was.str());
        }
    }
};

} // namespace

TEST(PlanStimmt, EveryGeneratedPlanAgreesWithItselfAfterTheDesignPass)
{
    ModellGlobale globale;
    JedeAntwortUi ui;
    CTarveloObjekt::InitTabellen();
    std::map<std::pair<std::string, std::string>, int> fehler;
    std::vector<std::string> beispiele;
    std::map<std::string, int> gesehen, versagt;
    int alteVerknuepfungen = 0;
    constexpr unsigned kPlaene = 40;
    for (unsigned seed = 1; seed <= kPlaene; ++seed) {
        Plan plan(seed);
        alteVerknuepfungen += plan.alteVerknuepfungen;
        CTarveloObjekt& m = *plan.model;
        m.InitBestand();
        m.Vordimensionierung(nullptr, 0, 0);
        for (const SBemessungsZeile& z : Bemessungstabelle(&m)) {
            ++gesehen[Art(z.pBecken)];
            if (z.sMarke.Find("!") >= 0) ++versagt[Art(z.pBecken)];
        }
        Pruefung p{m, fehler, beispiele};
        p.Zaehlt();
        p.Zeilen();
        p.KeineNullen();
        p.Bilanz();
    }
    std::ostringstream tabelle;
    tabelle << "kind | rows | rows with ! | check | failures\n";
    for (const auto& [art, n] : gesehen) tabelle << art << " | " << n << " | " << versagt[art] << "\n";
    for (const auto& [schluessel, n] : fehler) tabelle << schluessel.first << " | " << schluessel.second << " | " << n << "\n";
    std::cout << tabelle.str();
    for (const std::string& b : beispiele) std::cout << "  " << b << "\n";
    EXPECT_TRUE(fehler.empty()) << tabelle.str();
    // Some plans hold a trench or swale-trench element linked as an older file links it.
    EXPECT_GT(alteVerknuepfungen, 0);
    // The plans hold designs that pass and designs that fail.
    for (const char* art : {"swale", "shaft", "swale-trench", "retention basin"}) {
        EXPECT_GT(gesehen[art], versagt[art]) << art << ": no passing design";
        EXPECT_GT(versagt[art], 0) << art << ": no failing design";
    }
}

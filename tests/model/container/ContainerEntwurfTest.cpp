// What a facility is designed for and how often: the areas that reach it through other
// facilities count for every kind alike, a design run over the model gives the same sizes
// however often it is made, and the design table says of every design that fails or cannot
// run why, and what a cistern's design rests on.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "model/infiltration/Abflusswege.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/VolumenFunktionen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/retention/Teich.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Number.h"
#include "tests/common/Dezimal.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CTarveloObjekt> Modell()
{
    auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
    m->pBemessungsregen->NBrutto = 800.0;
    return m;
}

// A new element as the tree makes it, draining to the outlet.
template <class T>
T* Element(CTarveloObjekt& m, const char* name)
{
    auto* e = new T(&m, UxString(name));
    e->Neu();
    return e;
}

// The link its target page sets: the trench family's throttle and overflow go along.
void Verbinde(CAbfluss* von, CAbfluss* nach) { Verknuepfe(von, nach->getName()); }

// A pitched roof (runoff coefficient 1) of `m2` square metres.
CMRFlaeche* Dach(CTarveloObjekt& m, const char* name, double m2, CAbfluss* ziel)
{
    auto* f = Element<CMRFlaeche>(m, name);
    f->setFlaeche(m2 * 1e-4);
    f->setNameABP(UxString(3023u));
    Verbinde(f, ziel);
    return f;
}

class ContainerEntwurf : public ::testing::Test {
protected:
    void SetUp() override
    {
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }

    ModellGlobale globale;
    JedeAntwortUi ui;
};

// Every kind of basin the program makes, with what its design does when nothing reaches it.
struct Art {
    const char* name;
    std::function<CBecken*(CTarveloObjekt&)> neu;
    bool drossel;  // its design takes the throttle of trenches above it
    bool ohneZulauf; // designed (from its own surface, or to nothing) when nothing reaches it
    bool entwurf;  // it has a design
};

const Art kArten[] = {
    {"swale", [](CTarveloObjekt& m) { return new CMulde(&m, UxString("K")); }, false, true, true},
    {"trench", [](CTarveloObjekt& m) { return new CRigole(&m, UxString("K")); }, true, false, true},
    {"swale-trench", [](CTarveloObjekt& m) { return new CMuldenRigolenElement(&m, UxString("K")); }, true, true, true},
    {"Sorvan", [](CTarveloObjekt& m) { return new CSorvan(&m, UxString("K")); }, true, true, true},
    {"soil filter", [](CTarveloObjekt& m) { return new CBodenfilterbecken(&m, UxString("K")); }, true, true, true},
    {"shaft", [](CTarveloObjekt& m) { return new CSchachtVersickerung(&m, UxString("K")); }, false, false, true},
    {"area infiltration", [](CTarveloObjekt& m) { return new CFlaechenVersickerung(&m, UxString("K")); }, false, true, true},
    {"cistern", [](CTarveloObjekt& m) { return new CBrauchwasserSpeicher(&m, UxString("K")); }, false, true, true},
    {"retention basin", [](CTarveloObjekt& m) { return new CRHB(&m, UxString("K")); }, true, false, true},
    {"green roof", [](CTarveloObjekt& m) { return new CGruendach(&m, UxString("K")); }, false, true, false},
    {"pond", [](CTarveloObjekt& m) { return new CTeich(&m, UxString("K")); }, false, true, false},
};

// What stands above the facility K: what reaches it, and the area its design counts (m²)
// for a kind that takes throttles of trenches above it and for one that does not.
struct Oben {
    const char* was;
    std::function<void(CTarveloObjekt&, CAbfluss*)> baue;
    double au, auMitDrossel;
};

const Oben kOben[] = {
    {"nothing", [](CTarveloObjekt&, CAbfluss*) {}, 0.0, 0.0},
    {"a roof above it", [](CTarveloObjekt& m, CAbfluss* k) { Dach(m, "Hof", 50.0, k); }, 50.0, 50.0},
    // The cistern overflows into K; the green roof's 30 m² drain into it as a roof's would.
    {"a cistern and a green roof only",
     [](CTarveloObjekt& m, CAbfluss* k) {
         auto* z = Element<CBrauchwasserSpeicher>(m, "Zisterne0");
         Verbinde(z, k);
         Dach(m, "Dach", 140.0, z);
         auto* g = Element<CGruendach>(m, "Gruendach0");
         g->SetWBFlaecheHa(0.003);
         Verbinde(g, k);
     },
     170.0, 170.0},
    // Two swales in a row, and a roof beside them: each area counts once.
    {"a chain of swales and a roof beside it",
     [](CTarveloObjekt& m, CAbfluss* k) {
         auto* a = Element<CMulde>(m, "M0");
         auto* b = Element<CMulde>(m, "M1");
         Verbinde(a, b);
         Verbinde(b, k);
         Dach(m, "Dach", 120.0, a);
         Dach(m, "Hof", 40.0, k);
     },
     160.0, 160.0},
    // A trench above: a design that takes its throttle does not count its roof again.
    {"a trench",
     [](CTarveloObjekt& m, CAbfluss* k) {
         auto* r = Element<CRigole>(m, "R0");
         Verbinde(r, k);
         Dach(m, "Dach", 100.0, r);
     },
     100.0, 0.0},
};

TEST_F(ContainerEntwurf, WhatReachesAFacilityThroughOthersCountsForEveryKindAlike)
{
    for (const Art& art : kArten)
        for (const Oben& oben : kOben) {
            SCOPED_TRACE(std::string(art.name) + " with " + oben.was);
            auto m = Modell();
            CBecken* k = art.neu(*m);
            k->Neu();
            oben.baue(*m, k);
            m->InitBestand();
            const double au = art.drossel ? oben.auMitDrossel : oben.au;
            EXPECT_NEAR(k->BemessungsFlaecheAu(), au, 1e-9);
            if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(k)) {
                // The yield: the runoff of the plain areas that reach it.
                EXPECT_NEAR(z->fErtrag, z->fNJahr * 0.001 * z->fPsiM * au, 1e-9);
            }
            if (!art.entwurf)
                continue;
            // Refused only when nothing reaches the facility.
            std::string fehler;
            try {
                k->Vordimensionierung();
            } catch (CFehler& f) {
                fehler = f.getText().str();
            }
            const bool verweigert = fehler.find("Keine Fl\xe4" "che an Element K") != std::string::npos;
            const bool erreicht = au > 0.0 || std::string(oben.was) == "a trench";
            EXPECT_EQ(verweigert, !erreicht && !art.ohneZulauf) << fehler;
        }
}

TEST_F(ContainerEntwurf, ACisternsYieldAndASwalesDesignTakeTheRoofBehindTheCistern)
{
    // The trial's plot: a roof to a cistern overflowing into a swale, the swale into a
    // trench, a green roof into a shaft.
    auto m = Modell();
    auto* zisterne = Element<CBrauchwasserSpeicher>(*m, "Zisterne1");
    auto* mulde = Element<CMulde>(*m, "Mulde1");
    auto* rigole = Element<CRigole>(*m, "Rigole1");
    auto* gruen = Element<CGruendach>(*m, "Gruendach1");
    auto* schacht = Element<CSchachtVersickerung>(*m, "Schacht1");
    Verbinde(zisterne, mulde);
    Verbinde(mulde, rigole);
    Verbinde(gruen, schacht);
    gruen->SetWBFlaecheHa(0.003);
    Dach(*m, "Dach", 140.0, zisterne);
    m->InitBestand();
    EXPECT_NEAR(mulde->BemessungsFlaecheAu(), 140.0, 1e-9);
    EXPECT_NEAR(mulde->AngeschlosseneFlaeche(), 140.0 + mulde->fLaenge * mulde->fBreite, 1e-9);
    EXPECT_NEAR(rigole->BemessungsFlaecheAu(), 140.0, 1e-9) << "the trench behind the swale";
    EXPECT_NEAR(schacht->BemessungsFlaecheAu(), 30.0, 1e-9) << "the shaft under the green roof";
    ASSERT_NO_THROW(schacht->Vordimensionierung());
    EXPECT_EQ(schacht->bVordimGueltig, 1);
    EXPECT_GT(schacht->fVolumenErf, 0.0);
}

// Every size and design value of the basins, and of the swales inside swale-trench elements.
std::vector<std::string> Entwurf(CTarveloObjekt& m)
{
    std::vector<std::string> b;
    std::function<void(const std::string&, CBecken*)> zeile = [&](const std::string& wer, CBecken* e) {
        char z[512];
        std::snprintf(z, sizeof z, "%s: L=%.10g B=%.10g T=%.10g h=%.10g A=%.10g Verf=%.10g Vbem=%.10g V=%.10g D=%.10g tE=%.10g",
                      wer.c_str(), e->fLaenge, e->fBreite, e->fTiefe, e->fUeberlaufhoehe, e->fBeckenFlaeche,
                      e->fVolumenErf, e->fVolumenBem, e->getVolumen(), e->fDauerMass, e->fEntleerungszeit);
        b.push_back(z);
        if (auto* mr = dynamic_cast<CMRBasisElement*>(e))
            zeile(wer + "/Mulde", mr->GetMulde());
    };
    for (CObjekt* o : *m.BeckenListe)
        if (auto* e = dynamic_cast<CBecken*>(o))
            zeile(o->getName().str(), e);
    return b;
}

TEST_F(ContainerEntwurf, AdaptingEveryElementAgainGivesTheSameDesign)
{
    // Each dimension in turn: the swale takes the rain on its own top, so its design
    // depends on the size it has; the trench is throttled into a sewer, which makes it a
    // networked facility with a planning hint on its first design only.
    for (int welche : {0, 1, 2}) {
        SCOPED_TRACE(welche);
        auto m = Modell();
        auto* zisterne = Element<CBrauchwasserSpeicher>(*m, "Zisterne1");
        auto* mulde = Element<CMulde>(*m, "Mulde1");
        auto* rigole = Element<CRigole>(*m, "Rigole1");
        auto* mr = Element<CMuldenRigolenElement>(*m, "MR1");
        auto* gruen = Element<CGruendach>(*m, "Gruendach1");
        auto* schacht = Element<CSchachtVersickerung>(*m, "Schacht1");
        auto* kanal = Element<CRohrleitung>(*m, "Kanal1");
        Verbinde(zisterne, mulde);
        Verbinde(mulde, rigole);
        rigole->setNameZielDrossel(kanal->getName());
        rigole->fKfWert = 1e-4;
        Verbinde(gruen, schacht);
        gruen->SetWBFlaecheHa(0.003);
        zisterne->GetEntnahme()->fBedarfRW = 60.0;
        Dach(*m, "Dach", 140.0, zisterne);
        Dach(*m, "Hof", 300.0, mulde);
        Dach(*m, "Garage", 80.0, mr);
        Dach(*m, "Weg", 20.0, schacht);
        m->InitBestand();
        const std::vector<std::string> vorher = Entwurf(*m);

        m->Vordimensionierung(nullptr, 0, welche);
        const std::vector<std::string> einmal = Entwurf(*m);
        EXPECT_NE(einmal, vorher) << "the run adapted the facilities";
        m->Vordimensionierung(nullptr, 0, welche);
        EXPECT_EQ(Entwurf(*m), einmal) << "a second run";
        m->Vordimensionierung(nullptr, 0, welche);
        EXPECT_EQ(Entwurf(*m), einmal) << "a third run";
    }
}

// The row of the facility named so in the model's design table.
SBemessungsZeile Zeile(CTarveloObjekt& m, const char* name)
{
    for (SBemessungsZeile& z : Bemessungstabelle(&m))
        if (z.sName == name)
            return z;
    ADD_FAILURE() << "no row " << name;
    return {};
}

// A facility K whose design fails or cannot run, and the reason its row names; the last
// one is designed soundly and stays unmarked.
struct Versagen {
    const char* was;
    std::function<void(CTarveloObjekt&)> baue;
    const char* grund;
};

const Versagen kVersagen[] = {
    {"an area infiltration whose joints cannot take the rain",
     [](CTarveloObjekt& m) {
         auto* k = Element<CFlaechenVersickerung>(m, "K");
         k->fKfWert = 2e-5;
         Dach(m, "Zufahrt", 220.0, k);
     },
     "Die Sickerleistung von Element K ist nicht ausreichend"},
    {"a shaft that nothing reaches", [](CTarveloObjekt& m) { Element<CSchachtVersickerung>(m, "K"); },
     "Keine Fl\xe4" "che an Element K (direkt) angeschlossen"},
    {"a trench in soil of kf 0",
     [](CTarveloObjekt& m) {
         auto* k = Element<CRigole>(m, "K");
         k->fKfWert = 0.0;
         Dach(m, "Dach", 100.0, k);
     },
     "Vordimensionierung f\xfcr Element K nicht m\xf6glich: Breite, \xdc" "berlaufh\xf6he und kf-Wert"},
    {"a retention basin whose throttle lets nothing out",
     [](CTarveloObjekt& m) {
         auto* k = Element<CRHB>(m, "K");
         k->GEBDROSAUT = 0;
         k->MaxQdr = k->MinQdr = 0.0;
         Dach(m, "Dach", 500.0, k);
     },
     "Element K hat keinen Abfluss"},
    {"a cistern whose yield is below half its demand",
     [](CTarveloObjekt& m) {
         auto* k = Element<CBrauchwasserSpeicher>(m, "K");
         k->GetEntnahme()->bAuto = 0;
         k->GetEntnahme()->fEntnahmeHaushalt = 1000.0;
         Dach(m, "Dach", 100.0, k);
     },
     "Zisterne K: Der RW-Ertrag ist zu gering!"},
    {"a statistics rain without depths",
     [](CTarveloObjekt& m) {
         m.pBemessungsregen->SetRegenTyp(BR_STATISTIK);
         for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
             m.pBemessungsregen->SetHoehe(i, 0.0);
         Dach(m, "Dach", 100.0, Element<CMulde>(m, "K"));
     },
     "erlauben keine Starkregenstatistik"},
    {"a rain without intensity",
     [](CTarveloObjekt& m) {
         m.pBemessungsregen->SetRegenTyp(BR_REINHOLD);
         m.pBemessungsregen->SetRegenspende(UxString("Nirgendwo"), 0.0);
         Dach(m, "Dach", 100.0, Element<CMulde>(m, "K"));
     },
     "Der Bemessungsregen gibt f\xfcr Element K keine Regenspende"},
    {"a swale that takes the rain",
     [](CTarveloObjekt& m) {
         auto* k = Element<CMulde>(m, "K");
         k->fKfWert = 5e-5;
         Dach(m, "Dach", 100.0, k);
     },
     nullptr},
};

TEST_F(ContainerEntwurf, TheDesignTableMarksEveryDesignThatFailsOrCannotRunWithItsReason)
{
    for (const Versagen& v : kVersagen) {
        SCOPED_TRACE(v.was);
        auto m = Modell();
        v.baue(*m);
        m->InitBestand();
        // Judged on the model as it stands: before a run (as after opening it) and after.
        for (const char* wann : {"before the run", "after the run"}) {
            SCOPED_TRACE(wann);
            const SBemessungsZeile z = Zeile(*m, "K");
            if (!v.grund) {
                // A sound design not yet made is one to make, and no reason for "!".
                const bool vorher = std::string(wann) == "before the run";
                EXPECT_EQ(z.sMarke, vorher ? "?" : "") << z.sMarke.str();
                EXPECT_EQ(z.sHinweis.Find("keine Bemessung zu seinen jetzigen Eingaben") >= 0, vorher) << z.sHinweis.str();
            } else {
                // A retention basin's design rests on its presets besides.
                EXPECT_EQ(z.sMarke, dynamic_cast<CRHB*>(z.pBecken) ? "! #" : "!");
                EXPECT_GE(z.sHinweis.Find(v.grund), 0) << z.sHinweis.str();
                EXPECT_LT(z.sHinweis.Find("\n"), 0) << "one line";
            }
            m->Vordimensionierung(nullptr, 0, 0);
        }
    }
}

// What reaches K through another facility: a cistern's overflow or a trench's throttle; the
// plain area behind it (m²).
struct DurchAndere {
    const char* was;
    std::function<CAbfluss*(CTarveloObjekt&)> baue;
    double flaeche;
};

const DurchAndere kDurchAndere[] = {
    {"a trench fed only by a cistern's overflow",
     [](CTarveloObjekt& m) -> CAbfluss* {
         auto* k = Element<CRigole>(m, "K");
         auto* z = Element<CBrauchwasserSpeicher>(m, "Zisterne");
         Verbinde(z, k);
         Dach(m, "Dach1", 62.0, z);
         Dach(m, "Dach2", 62.0, z);
         return k;
     },
     124.0},
    {"a retention basin fed only by a swale-trench element's throttle",
     [](CTarveloObjekt& m) -> CAbfluss* {
         auto* k = Element<CRHB>(m, "K");
         auto* mr = Element<CMuldenRigolenElement>(m, "MR");
         mr->setNameZielDrossel(k->getName());
         Dach(m, "Dach3", 100.0, mr);
         Dach(m, "Dach4", 100.0, mr);
         return k;
     },
     200.0},
    {"a trench fed only by another trench's throttle",
     [](CTarveloObjekt& m) -> CAbfluss* {
         auto* k = Element<CRigole>(m, "K");
         auto* oben = Element<CRigole>(m, "R0");
         oben->setNameZielDrossel(k->getName());
         Dach(m, "Dach", 80.0, oben);
         return k;
     },
     80.0},
};

TEST_F(ContainerEntwurf, AFacilityFedThroughOthersLetsTheirWaterOutAndCountsTheirAreaInItsBalance)
{
    testhilfe::Dezimal komma(',');
    for (const DurchAndere& d : kDurchAndere) {
        SCOPED_TRACE(d.was);
        auto m = Modell();
        CAbfluss* k = d.baue(*m);
        m->InitBestand();
        m->BerechnenWB();
        EXPECT_NEAR(k->getFlaecheZulauf() * 10000.0, d.flaeche, 1e-9);
        // The automatic throttle: 10 l/(s·ha) of the area behind.
        double drossel = 0.0;
        if (auto* r = dynamic_cast<CRigoleBasis*>(k))
            drossel = r->getDrosselAbfluss();
        else if (auto* b = dynamic_cast<CRHB*>(k))
            drossel = b->MaxQdr;
        EXPECT_NEAR(drossel, 0.01 * d.flaeche * 1e-4, 1e-12);
        // No failure and not too small; not designed yet; a basin's row marks its presets besides.
        EXPECT_EQ(Zeile(*m, "K").sMarke, dynamic_cast<CRHB*>(k) ? "? #" : "?") << Zeile(*m, "K").sHinweis.str();
        // Its water-balance tables: the area in [m³], and the depths over it in [mm].
        const UxString ages = k->GetTabellenText(0, 2);
        EXPECT_EQ(CString(ages).Trim(), CString(platform::FormatDouble("%.1f", d.flaeche).c_str()));
        const double zufluss = k->getQzuWB();
        const UxString mm = k->GetTabellenText(1, 3);
        EXPECT_EQ(CString(mm).Trim(), CString(platform::FormatDouble("%.0f", zufluss * 1000.0 / d.flaeche).c_str()))
            << "inflow " << zufluss << " m³";
        // Designed, the basin empties through that throttle; its design keeps hours.
        if (auto* b = dynamic_cast<CRHB*>(k)) {
            m->Vordimensionierung(nullptr, 0, 0);
            ASSERT_GT(b->fVolumenBem, 0.0);
            EXPECT_NEAR(Zeile(*m, "K").fEntleerung, b->fVolumenBem / (3600.0 * b->MaxQdr), 1e-9);
        }
    }
}

TEST_F(ContainerEntwurf, ABasinWaterReachesOnlyThroughOthersOverflowsForAllOfIt)
{
    struct Fall {
        const char* was;
        std::function<void(CTarveloObjekt&, CRHB*)> baue;
        double au; // m² of roof whose water can arrive at the basin
    };
    const Fall faelle[] = {
        {"roofs draining into it", [](CTarveloObjekt& m, CRHB* k) { Dach(m, "Dach", 100.0, k); }, 100.0},
        {"a cistern's overflow",
         [](CTarveloObjekt& m, CRHB* k) {
             auto* z = Element<CBrauchwasserSpeicher>(m, "Zisterne");
             Verbinde(z, k);
             Dach(m, "Dach1", 62.0, z);
             Dach(m, "Dach2", 62.0, z);
         },
         124.0},
        {"a swale-trench element's throttle",
         [](CTarveloObjekt& m, CRHB* k) {
             auto* mr = Element<CMuldenRigolenElement>(m, "MR");
             mr->setNameZielDrossel(k->getName());
             Dach(m, "Dach3", 100.0, mr);
             Dach(m, "Dach4", 100.0, mr);
         },
         200.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto m = Modell();
        auto* k = Element<CRHB>(*m, "K");
        f.baue(*m, k);
        m->InitBestand();
        m->Vordimensionierung(nullptr, 0, 0);
        m->BerechnenWB();
        EXPECT_NEAR(k->fMaxQuebBem, f.au * 1e-4, 1e-12);
        // Full to the brim, the basin lets that out over its sill.
        CKennlinie* ueberlauf = k->getKennlinieQueb();
        ASSERT_NE(ueberlauf, nullptr);
        EXPECT_NEAR(ueberlauf->AuswerteX(k->fTiefe + 0.1), f.au * 1e-4, 1e-12);
    }
}

TEST_F(ContainerEntwurf, ACisternsNoteShowsTheYieldDemandRainAndCoefficientItsDesignRestsOn)
{
    testhilfe::Dezimal komma(',');
    auto m = Modell();
    auto* z = Element<CBrauchwasserSpeicher>(*m, "Z");
    z->fPsiM = 0.85;
    z->fNJahr = 720.0;
    z->GetEntnahme()->bAuto = 0;
    z->GetEntnahme()->fEntnahmeHaushalt = 150.0;
    z->GetEntnahme()->fEntnahmeGarten = 0.0;
    Dach(*m, "Dach1", 62.0, z);
    Dach(*m, "Dach2", 62.0, z);
    m->InitBestand();
    m->Vordimensionierung(nullptr, 0, 2);
    const SBemessungsZeile zeile = Zeile(*m, "Z");
    const double ertrag = 720.0 * 0.001 * 0.85 * 124.0;
    EXPECT_NEAR(z->fErtrag, ertrag, 1e-9);
    const double bedarf = z->GetEntnahme()->fBedarfRW;
    ASSERT_GT(bedarf, 0.0);
    for (const std::string& teil :
         {"RW-Ertrag " + platform::FormatDouble("%.1f", ertrag) + " m\xb3/a", std::string("Jahresniederschlag 720,0 mm/a"),
          std::string("Abflussbeiwert 0,85"), std::string("Fl\xe4" "che 124,0 m\xb2"),
          "RW-Bedarf " + platform::FormatDouble("%.1f", bedarf) + " m\xb3/a"})
        EXPECT_GE(zeile.sHinweis.Find(teil.c_str()), 0) << teil << " in " << zeile.sHinweis.str();
    EXPECT_EQ(zeile.sGrundlage.IsEmpty(), false);
    EXPECT_TRUE(zeile.sMarke.IsEmpty()) << "the basis is no mark: " << zeile.sMarke.str() << " " << zeile.sHinweis.str();
}

// The kinds no page of the program designs, with the preset values their rows must name,
// and kinds whose design inputs the user sets on their pages (none).
struct Vorgaben {
    const char* art;
    std::function<CBecken*(CTarveloObjekt&)> neu;
    std::vector<const char*> werte;
};

const Vorgaben kVorgaben[] = {
    {"retention basin", [](CTarveloObjekt& m) { return Element<CRHB>(m, "K"); },
     {"# Vorgabewerte von K, in diesem Programm nicht einstellbar: Bemessung nach DWA-A 117",
      "Regenh\xe4ufigkeit n = 1,00 1/a (T = 1 a)", "Zuschlagsfaktor fZ = 1,20", "Flie\xdfzeit 15 min",
      "Drosselabfluss 0,50 l/s (selbstt\xe4tig 10,0 l/(s\xb7ha) \xd7 Einzugsfl\xe4" "che 500,0 m\xb2)",
      "B\xf6schungsneigung 1:0,0", "Freibord 0,00 m", "L\xe4nge, Breite und Tiefe"}},
    {"soil filter basin", [](CTarveloObjekt& m) { return Element<CBodenfilterbecken>(m, "K"); },
     {"# Vorgabewerte von K, in diesem Programm nicht einstellbar: Retentionsraum",
      "Regenh\xe4ufigkeit n = 1,00 1/a (T = 1 a)", "Zuschlagsfaktor fZ = 1,20", "B\xf6schungsneigung 1:1,5",
      "kf des Bodenfilters 1,0E-05 m/s", "Filterschicht von 1,00 m",
      "Speicher unter dem Filter mit Regenh\xe4ufigkeit n = 0,20 1/a (T = 5 a)", "Speicherkoeffizient der F\xfcllung 0,35",
      "Dr\xe4nrohr DN 200", "kf des Untergrunds 1,0E-09 m/s",
      "Drosselabfluss 1,00 l/s (selbstt\xe4tig kf der Filterschicht 1,0E-05 m/s \xd7 Fl\xe4" "che des Retentionsraums 100,0 m\xb2)",
      "beider Teile"}},
    {"swale", [](CTarveloObjekt& m) { return Element<CMulde>(m, "K"); }, {}},
    {"trench", [](CTarveloObjekt& m) { return Element<CRigole>(m, "K"); }, {}},
    {"swale-trench element", [](CTarveloObjekt& m) { return Element<CMuldenRigolenElement>(m, "K"); }, {}},
    {"Sorvan element", [](CTarveloObjekt& m) { return Element<CSorvan>(m, "K"); }, {}},
    {"shaft", [](CTarveloObjekt& m) { return Element<CSchachtVersickerung>(m, "K"); }, {}},
    {"area infiltration", [](CTarveloObjekt& m) { return Element<CFlaechenVersickerung>(m, "K"); }, {}},
    {"cistern", [](CTarveloObjekt& m) { return Element<CBrauchwasserSpeicher>(m, "K"); }, {}},
};

TEST_F(ContainerEntwurf, TheRowOfAKindNoPageDesignsNamesEachPresetItsDesignUsedAndCarriesTheMark)
{
    testhilfe::Dezimal komma(',');
    for (const Vorgaben& v : kVorgaben) {
        SCOPED_TRACE(v.art);
        auto m = Modell();
        CBecken* k = v.neu(*m);
        Dach(*m, "Dach", 500.0, k);
        m->InitBestand();
        for (const char* wann : {"before the run", "after the run"}) {
            SCOPED_TRACE(wann);
            const SBemessungsZeile z = Zeile(*m, "K");
            EXPECT_EQ(z.sMarke.Find("#") >= 0, !v.werte.empty()) << z.sMarke.str();
            EXPECT_EQ(z.sHinweis.Find("Vorgabewerte") >= 0, !v.werte.empty()) << z.sHinweis.str();
            for (const char* wert : v.werte)
                EXPECT_GE(z.sHinweis.Find(wert), 0) << wert << "\n in " << z.sHinweis.str();
            EXPECT_LT(z.sHinweis.Find("\n"), 0) << "one line";
            m->Vordimensionierung(nullptr, 0, 2);
        }
    }
}

// The soil filter basin as the program makes it, under a yard of 1,200 m2, draining to a
// retention basin.
std::unique_ptr<CTarveloObjekt> HofMitBodenfilter(CBodenfilterbecken*& f)
{
    auto m = Modell();
    auto* rhb = Element<CRHB>(*m, "RHB");
    f = Element<CBodenfilterbecken>(*m, "Bodenfilter");
    Verbinde(f, rhb);
    Dach(*m, "Hof", 1200.0, f);
    m->InitBestand();
    return m;
}

TEST_F(ContainerEntwurf, ANewSoilFilterBasinIsDesignedByTheRunInEveryDimensionAndStaysSound)
{
    for (int welche : {0, 1, 2}) {
        SCOPED_TRACE(welche);
        CBodenfilterbecken* f = nullptr;
        auto m = HofMitBodenfilter(f);
        ui.texte.clear();
        m->Vordimensionierung(nullptr, 0, welche);
        for (const std::string& t : ui.texte) {
            // What a run says of the basin names its parts as the user knows them.
            EXPECT_EQ(t.find("Kein Speicherraum"), std::string::npos) << t;
            EXPECT_EQ(t.find("Rigolenk\xf6rper"), std::string::npos) << t;
            EXPECT_EQ(t.find("Bodenfilter_MULDE"), std::string::npos) << t;
        }
        const SBemessungsZeile z = Zeile(*m, "Bodenfilter");
        EXPECT_TRUE(z.sHinweis.Find("Kein Speicherraum") < 0 && z.sHinweis.Find("MULDE") < 0) << z.sHinweis.str();
        EXPECT_LT(z.sMarke.Find("*"), 0) << z.sHinweis.str();
        // The storage under the filter keeps its pipe in gravel; the retention space is open.
        EXPECT_GE(f->fTiefe, f->fDNAussen + 0.2 - 1e-9);
        EXPECT_GT(f->fErsatzSpeicherKoeff, 0.0);
        EXPECT_GT(f->CRigoleBasis::getVolumen(), 0.0);
        CMulde* raum = f->GetMulde();
        EXPECT_GT(raum->fTiefe, 0.0);
        EXPECT_GT(raum->getVolumen(), 0.0);
        EXPECT_GE(f->getVolumen() + 0.005, f->fVolumenErf + raum->fVolumenErf) << "it holds its design";
        const std::vector<std::string> einmal = Entwurf(*m);
        m->Vordimensionierung(nullptr, 0, welche);
        EXPECT_EQ(Entwurf(*m), einmal) << "a second run";
    }
}

TEST_F(ContainerEntwurf, TheRunKeepsTheSizeOfAFacilityWhoseDesignFailsOnceAdaptedAndSaysSo)
{
    // A trench whose emptying time grows with its height: the height its design asks for
    // drains in more than a day, the one it has in less.
    auto m = Modell();
    auto* k = Element<CRigole>(*m, "K");
    k->bGebietsDrosselAuto = 0;
    k->fMaxQDrossel = 0.0;
    k->fKfWert = 4.3e-6;
    Dach(*m, "Dach", 150.0, k);
    m->InitBestand();
    const std::vector<std::string> vorher = Entwurf(*m);
    ASSERT_NO_THROW(k->Vordimensionierung()) << "it passes at its size";
    ui.texte.clear();
    m->Vordimensionierung(nullptr, 0, 2);
    EXPECT_EQ(k->fTiefe, 0.5);
    EXPECT_EQ(k->fUeberlaufhoehe, 0.5);
    ASSERT_EQ(ui.texte.size(), 1u);
    EXPECT_NE(ui.texte[0].find("Entleerungszeit f\xfcr Element K"), std::string::npos) << ui.texte[0];
    EXPECT_NE(ui.texte[0].find("K wurde nicht angepasst und beh\xe4lt die bisherigen Abmessungen."), std::string::npos)
        << ui.texte[0];
    // Its design stands for the size it keeps.
    k->Vordimensionierung();
    const std::vector<std::string> neu = Entwurf(*m);
    EXPECT_EQ(Entwurf(*m), neu);
    EXPECT_NE(vorher, neu);
}

TEST_F(ContainerEntwurf, AShaftTheRunLeavesSmallerThanItsDesignSaysWhyAndEndsAsItsPageAdaptsIt)
{
    testhilfe::Dezimal komma(',');
    // The office roof's half on a shaft in soil of kf 5e-6: it empties in more than a day.
    auto m = Modell();
    auto* k = Element<CSchachtVersickerung>(*m, "Schacht 2");
    k->fKfWert = 5e-6;
    Dach(*m, "B\xfcrodach", 150.0, k);
    m->InitBestand();
    ui.texte.clear();
    m->Vordimensionierung(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(k->fTiefe, 1.0);
    ASSERT_EQ(ui.texte.size(), 1u);
    EXPECT_NE(ui.texte[0].find("Schacht 2 wurde nicht angepasst"), std::string::npos) << ui.texte[0];
    SBemessungsZeile z = Zeile(*m, "Schacht 2");
    EXPECT_EQ(z.sMarke, "* !");
    EXPECT_GE(z.sHinweis.Find("Die rechnersche Entleerungszeit f\xfcr Element Schacht 2 ist gr\xf6\xdf" "er als 24 h."), 0)
        << z.sHinweis.str();
    EXPECT_GE(z.sHinweis.Find("\x84" "Alle Systemelemente neu dimensionieren\x93 passt Schacht 2 nicht an, solange "
                              "die Bemessung diese Pr\xfc" "fung nicht besteht: Schacht 2 beh\xe4lt alle "
                              "Abmessungen; \x84" "Anpassen\x93 auf der Seite \x84" "Dimensionierung\x93 \xfc"
                              "bernimmt den erforderlichen Wert."),
              0)
        << z.sHinweis.str();
    // Its page's "Anpassen": the required depth of the design the page shows, its warning
    // answered.
    const double erforderlich = k->WertAnpassen(2);
    ASSERT_GT(erforderlich, 1.0);
    k->fTiefe = erforderlich;
    k->BerechneVolumenEtc();
    m->Vordimensionierung(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(k->fTiefe, erforderlich) << "the run keeps what the page adapted";
    // Its check still fails at that depth: the run keeps it, and only the page adapts it.
    z = Zeile(*m, "Schacht 2");
    EXPECT_EQ(z.sMarke, "!");
    EXPECT_GE(z.sHinweis.Find("passt Schacht 2 nicht an, solange die Bemessung diese Pr\xfc" "fung nicht besteht: "
                              "Schacht 2 beh\xe4lt alle Abmessungen."),
              0)
        << z.sHinweis.str();
    EXPECT_LT(z.sHinweis.Find("\x84" "Anpassen\x93"), 0) << "it holds its design: " << z.sHinweis.str();
}


// A swale on a small roof, alone and as a swale-trench element's: it needs far less than its
// preset 0.3 m holds, so its depth search's first step lands below the bottom. The run still
// gives the swale the depth that holds its required volume, rounded up to the centimetre.
TEST_F(ContainerEntwurf, TheRunGivesASwaleTheDepthItsSearchFindsBelowItsPreset)
{
    auto m = Modell();
    auto* allein = Element<CMulde>(*m, "M");
    Dach(*m, "Dach", 20.0, allein);
    auto* k = Element<CMuldenRigolenElement>(*m, "K");
    // A trench that empties within a day, so that the element's design stands.
    k->setKfWert(1e-4);
    Dach(*m, "Hof", 20.0, k);
    m->InitBestand();
    ui.texte.clear();
    m->Vordimensionierung(nullptr, 0, 2);
    // A depth below the 0.1 m the swale's page asks about is named, in the run's one message
    // and in the row, with the page's range.
    ASSERT_EQ(ui.texte.size(), 1u);
    const std::string& meldung = ui.texte.front();
    for (const char* teil : {"M: Tiefe 0", "K (die Mulde von K): Tiefe 0"}) {
        const size_t stelle = meldung.find(teil);
        ASSERT_NE(stelle, std::string::npos) << meldung;
        EXPECT_NE(meldung.find("fragt bei einem Wert au\xdf" "erhalb von 0.10 bis 0.50 m nach", stelle), std::string::npos) << meldung;
    }
    EXPECT_EQ(meldung.find("nicht angepasst"), std::string::npos) << meldung;
    for (const char* n : {"M", "K"}) {
        const SBemessungsZeile z = Zeile(*m, n);
        EXPECT_EQ(z.sMarke, "") << z.sHinweis.str();
        EXPECT_GE(z.sHinweis.Find("au\xdf" "erhalb von 0.10 bis 0.50 m"), 0) << z.sHinweis.str();
    }
    for (CMulde* mulde : {allein, k->GetMulde()}) {
        SCOPED_TRACE(mulde->getName().c_str());
        EXPECT_LT(mulde->fTiefe, 0.1);
        const double V = mulde->fVolumenErf;
        ASSERT_GT(V, 0.0);
        // Below this the first step from 0.3 m passes the bottom.
        ASSERT_LT(V, 1.872);
        const double n = mulde->fNeigung;
        const double c = mulde->fTiefe - mulde->fUeberlaufhoehe;
        const double Lh = mulde->fLaenge - 2.0 * c * n, Wh = mulde->fBreite - 2.0 * c * n;
        EXPECT_LT(mulde->fTiefe, 0.3);
        EXPECT_GE(fPrismatoidVolumen(Lh, Wh, mulde->fUeberlaufhoehe, n), V - 1e-9);
        EXPECT_LT(fPrismatoidVolumen(Lh, Wh, mulde->fUeberlaufhoehe - 0.01, n), V)
            << "one centimetre less would not hold it";
    }
}

} // namespace

namespace {

// The street of the estate on a chain of swale-trench elements, each draining into the next:
// MRE 1 -> MRE 2 -> MRE 3 -> outlet, each 30 m long, throttles 1, 1 and 2 l/s; only MRE 1
// takes an area, 2,400 m2 of asphalt. Design rain by Reinhold, r15,1 = 100.
std::unique_ptr<CTarveloObjekt> Kette(std::vector<CMuldenRigolenElement*>& mre)
{
    auto m = Modell();
    m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
    m->pBemessungsregen->SetRegenspende(UxString("Kassel"), 100.0);
    const char* namen[] = {"MRE 1", "MRE 2", "MRE 3"};
    const double drossel[] = {1.0, 1.0, 2.0};
    mre.clear();
    for (const char* n : namen)
        mre.push_back(Element<CMuldenRigolenElement>(*m, n));
    for (size_t i = 0; i < mre.size(); ++i) {
        CMuldenRigolenElement* e = mre[i];
        e->bGebietsDrosselAuto = 0;
        e->fMaxQDrossel = drossel[i] * 0.001;
        // The target its page sets; its throttle leads there too.
        Verbinde(e, i + 1 < mre.size() ? static_cast<CAbfluss*>(mre[i + 1]) : m->pNirvana);
        e->fLaenge = 30.0;
        e->GetMulde()->fLaenge = 30.0;
        // Sand under the trench, loam under the swale.
        e->fKfWert = 1e-4;
        e->GetMulde()->fKfWert = 1e-5;
        e->BerechneVolumenEtc();
    }
    auto* strasse = Element<CMRFlaeche>(*m, "Stra\xdf" "e");
    strasse->setFlaeche(0.24);
    strasse->setNameABP(UxString(3000u));
    strasse->setNameZiel(mre[0]->getName());
    m->InitBestand();
    return m;
}

// The sizes a run may change: of the facility and, in an element of two parts, of its swale.
std::vector<double> Groessen(CBecken* b)
{
    std::vector<double> g = {b->fLaenge, b->fBreite, b->fTiefe, b->fUeberlaufhoehe, b->fBeckenFlaeche, b->fDurchmesser};
    if (auto* mr = dynamic_cast<CMRBasisElement*>(b)) {
        const CMulde* m = mr->GetMulde();
        g.insert(g.end(), {m->fLaenge, m->fBreite, m->fTiefe, m->fUeberlaufhoehe, m->fBeckenFlaeche, m->fNeigung});
    }
    return g;
}

bool EinText(const std::vector<std::string>& texte, std::initializer_list<const char*> teile)
{
    for (const std::string& t : texte) {
        bool alle = true;
        for (const char* teil : teile)
            alle = alle && t.find(teil) != std::string::npos;
        if (alle)
            return true;
    }
    return false;
}

TEST_F(ContainerEntwurf, TheRunKeepsBothPartsOfEachSwaleTrenchElementWhoseSwaleFailsAndAdaptsTheOneThatPasses)
{
    // The swales of MRE 2 and MRE 3 take the rain on their own tops only: at the size their
    // design asks for, its duration runs to the end of the design rain.
    std::vector<CMuldenRigolenElement*> mre;
    auto m = Kette(mre);
    std::vector<std::vector<double>> vorher;
    for (CMuldenRigolenElement* e : mre)
        vorher.push_back(Groessen(e));
    // "Alle Elemente anpassen", "Länge"; a second run changes nothing.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        ui.texte.clear();
        m->Vordimensionierung(nullptr, 0, 0);
        for (size_t i : {size_t(1), size_t(2)}) {
            CMuldenRigolenElement* e = mre[i];
            const std::string name = e->getName().str();
            SCOPED_TRACE(name);
            EXPECT_EQ(Groessen(e), vorher[i]) << "every dimension of trench and swale stays";
            // The run's message names the part and says the element kept its size; so does
            // its row.
            const std::string mulde = "die Mulde von " + name;
            const std::string grund = "Die ma\xdfgebende Bemessungsregendauer f\xfcr " + mulde;
            EXPECT_TRUE(EinText(ui.texte, {grund.c_str(), (name + " wurde nicht angepasst und beh\xe4lt die "
                                                                  "bisherigen Abmessungen.").c_str()}));
            const SBemessungsZeile z = Zeile(*m, name.c_str());
            EXPECT_GE(z.sHinweis.Find(("hat " + name + " nicht angepasst").c_str()), 0) << z.sHinweis.str();
            EXPECT_GE(z.sHinweis.Find(grund.c_str()), 0) << z.sHinweis.str();
            EXPECT_GE(z.sHinweis.Find((name + " beh\xe4lt alle Abmessungen").c_str()), 0) << z.sHinweis.str();
            // The row's D, r and V_erf are the trench's; the note says so and gives the swale's.
            EXPECT_EQ(z.fDauer, e->fDauerMass);
            EXPECT_EQ(z.fRegenspende, e->fRegenspendeMass);
            EXPECT_EQ(z.fVolumenErf, e->fVolumenBem);
            CMulde* s = e->GetMulde();
            ASSERT_NE(s->fDauerMass, e->fDauerMass) << "the parts' durations differ, or the test shows nothing";
            char werte[160];
            std::snprintf(werte, sizeof werte, "V_erf %.2f m\xb3, V %.2f m\xb3, D %.0f min, r %.1f l/(s\xb7ha)",
                          s->fVolumenBem, s->getVolumen(), s->fDauerMass, s->fRegenspendeMass);
            EXPECT_GE(z.sHinweis.Find(("Die Werte der Zeile gelten f\xfcr die Rigole von " + name +
                                       ", V f\xfcr beide Teile zusammen; f\xfcr " + mulde + " gelten")
                                          .c_str()),
                      0)
                << z.sHinweis.str();
            EXPECT_GE(z.sHinweis.Find(werte), 0) << werte << "\n in " << z.sHinweis.str();
        }
        // The element whose design stands takes the length its design asks for.
        EXPECT_NE(mre[0]->fLaenge, 30.0);
        EXPECT_NE(mre[0]->GetMulde()->fLaenge, 30.0);
        const SBemessungsZeile erstes = Zeile(*m, "MRE 1");
        EXPECT_LT(erstes.sMarke.Find("!"), 0) << erstes.sHinweis.str();
        EXPECT_LT(erstes.sHinweis.Find("nicht angepasst"), 0) << erstes.sHinweis.str();
    }
}

// A facility K of each kind whose design fails or cannot run.
struct Scheitern {
    const char* was;
    std::function<CBecken*(CTarveloObjekt&)> baue;
};

const Scheitern kScheitern[] = {
    {"a swale whose water stands longer than a day",
     [](CTarveloObjekt& m) {
         auto* k = Element<CMulde>(m, "K");
         k->fKfWert = 1e-6;
         Dach(m, "Dach", 100.0, k);
         return k;
     }},
    {"a trench without a throttle in tight soil",
     [](CTarveloObjekt& m) {
         auto* k = Element<CRigole>(m, "K");
         k->bGebietsDrosselAuto = 0;
         k->fMaxQDrossel = 0.0;
         k->fKfWert = 1e-6;
         Dach(m, "Dach", 150.0, k);
         return k;
     }},
    {"a swale-trench element whose swale lies in tight soil",
     [](CTarveloObjekt& m) {
         auto* k = Element<CMuldenRigolenElement>(m, "K");
         k->GetMulde()->fKfWert = 1e-6;
         Dach(m, "Dach", 150.0, k);
         return k;
     }},
    {"a Sorvan element whose bed lies in tight soil",
     [](CTarveloObjekt& m) {
         auto* k = Element<CSorvan>(m, "K");
         k->GetMulde()->fKfWert = 1e-6;
         Dach(m, "Dach", 150.0, k);
         return k;
     }},
    {"a soil filter basin whose drain pipe fills the storage below its filter",
     [](CTarveloObjekt& m) {
         auto* k = Element<CBodenfilterbecken>(m, "K");
         k->iDN = 1000;
         k->setDurchmesser(k->iDN);
         k->fBreite = 1.0;
         Dach(m, "Dach", 150.0, k);
         return k;
     }},
    {"a shaft in tight soil",
     [](CTarveloObjekt& m) {
         auto* k = Element<CSchachtVersickerung>(m, "K");
         k->fKfWert = 5e-6;
         Dach(m, "Dach", 150.0, k);
         return k;
     }},
    {"an area infiltration whose joints cannot take the rain",
     [](CTarveloObjekt& m) {
         auto* k = Element<CFlaechenVersickerung>(m, "K");
         k->fKfWert = 2e-5;
         Dach(m, "Zufahrt", 220.0, k);
         return k;
     }},
    {"a retention basin whose throttle lets nothing out",
     [](CTarveloObjekt& m) {
         auto* k = Element<CRHB>(m, "K");
         k->GEBDROSAUT = 0;
         k->MaxQdr = k->MinQdr = 0.0;
         Dach(m, "Dach", 500.0, k);
         return k;
     }},
    {"a cistern whose yield is below half its demand",
     [](CTarveloObjekt& m) {
         auto* k = Element<CBrauchwasserSpeicher>(m, "K");
         k->GetEntnahme()->bAuto = 0;
         k->GetEntnahme()->fEntnahmeHaushalt = 1000.0;
         Dach(m, "Dach", 100.0, k);
         return k;
     }},
};

TEST_F(ContainerEntwurf, TheRunKeepsEveryDimensionOfAFacilityOfAnyKindWhoseDesignFailsAndSaysSo)
{
    for (const Scheitern& s : kScheitern) {
        for (int welche : {0, 1, 2}) {
            SCOPED_TRACE(std::string(s.was) + ", dimension " + std::to_string(welche));
            auto m = Modell();
            CBecken* k = s.baue(*m);
            m->InitBestand();
            const std::vector<double> vorher = Groessen(k);
            ui.texte.clear();
            m->Vordimensionierung(nullptr, 0, welche);
            EXPECT_EQ(Groessen(k), vorher);
            const SBemessungsZeile z = Zeile(*m, "K");
            EXPECT_GE(z.sMarke.Find("!"), 0) << z.sMarke.str();
            EXPECT_GE(z.sHinweis.Find("K beh\xe4lt alle Abmessungen"), 0) << z.sHinweis.str();
            EXPECT_TRUE(EinText(ui.texte, {"K wurde nicht angepasst und beh\xe4lt die bisherigen Abmessungen."}));
            // A second run keeps them too.
            m->Vordimensionierung(nullptr, 0, welche);
            EXPECT_EQ(Groessen(k), vorher);
        }
    }
}

// Every text the user may read of the design of elements of two parts: the run's boxes,
// the design table's notes, the boxes of the design chart and of "Anpassen" on the parts'
// pages, and the model's check.
TEST_F(ContainerEntwurf, NoMessageOrNoteNamesAPartTheUserNeverMadeEachNamesTheElementAndItsPart)
{
    auto m = Modell();
    auto* mr = Element<CMuldenRigolenElement>(*m, "MR");
    mr->GetMulde()->fKfWert = 1e-6;
    auto* rigole = Element<CMuldenRigolenElement>(*m, "MR eng");
    rigole->bGebietsDrosselAuto = 0;
    rigole->fMaxQDrossel = 0.0;
    rigole->fKfWert = 1e-6;
    auto* sorvan = Element<CSorvan>(*m, "S");
    sorvan->GetMulde()->fKfWert = 1e-6;
    auto* filter = Element<CBodenfilterbecken>(*m, "RBF");
    Dach(*m, "Dach 1", 150.0, mr);
    Dach(*m, "Dach 2", 150.0, rigole);
    Dach(*m, "Dach 3", 150.0, sorvan);
    m->InitBestand();
    std::vector<std::string> texte;
    for (int welche : {0, 1, 2}) {
        ui.texte.clear();
        m->Vordimensionierung(nullptr, 0, welche);
        texte.insert(texte.end(), ui.texte.begin(), ui.texte.end());
    }
    for (const SBemessungsZeile& z : Bemessungstabelle(m.get()))
        texte.push_back(z.sHinweis.str());
    // The parts' pages on a geometry their chart and their search cannot use.
    ui.texte.clear();
    for (CMRBasisElement* e : std::initializer_list<CMRBasisElement*>{mr, sorvan, filter}) {
        CMulde* oben = e->GetMulde();
        oben->fBreite = 0.0;
        double d[80], v[80], r[80];
        oben->EStauVerh(d, v, r);
        oben->WertAnpassen(0);
        e->fBreite = 0.0;
        e->WertAnpassen(0);
    }
    texte.insert(texte.end(), ui.texte.begin(), ui.texte.end());
    // The model's check of parts on top whose depth a file gave below 0.
    ui.texte.clear();
    for (CMRBasisElement* e : std::initializer_list<CMRBasisElement*>{mr, sorvan, filter})
        e->GetMulde()->fTiefe = -0.1;
    m->CheckData(0, 0);
    texte.insert(texte.end(), ui.texte.begin(), ui.texte.end());

    const std::vector<std::string> namen = {"MR", "MR eng", "S", "RBF", "Dach 1", "Dach 2", "Dach 3"};
    for (const std::string& t : texte) {
        EXPECT_EQ(t.find("MULDE"), std::string::npos) << t;
        for (const std::string& n : namen) {
            EXPECT_EQ(t.find(n + "_"), std::string::npos) << t;
            EXPECT_EQ(t.find("_" + n), std::string::npos) << t;
        }
    }
    // Each names the element and its part in words (the run's message and the rows' notes
    // give each report on one line).
    const char* const erwartet[] = {
        "Bemessungsregendauer f\xfcr die Mulde von MR \xfc" "berschreitet",
        "Entleerungszeit f\xfcr die Mulde von MR ist",
        "f\xfcr die Rigole von MR eng",
        "f\xfcr das Bett von S",
        "f\xfcr den Retentionsraum von Bodenfilterbecken RBF",
        "Kann L\xe4nge f\xfcr die Mulde von MR nicht ermitteln!",
        "Kann L\xe4nge f\xfcr das Bett von S nicht ermitteln!",
        "Kann L\xe4nge f\xfcr die Rigole von MR nicht ermitteln!",
        "Kann L\xe4nge f\xfcr den Retentionsraum von Bodenfilterbecken RBF nicht ermitteln!",
        "Tiefe der Mulde von MR darf nicht kleiner als Null sein!",
        "Tiefe des Betts von S darf nicht kleiner als Null sein!",
        "Tiefe des Retentionsraums von Bodenfilterbecken RBF darf nicht kleiner als Null sein!",
    };
    for (const char* e : erwartet)
        EXPECT_TRUE(EinText(texte, {e})) << e;
}
} // namespace

namespace {

// ---- What a design was made with ----

// A facility K with what drains into it, designed by the run; then one value changes as its
// page, the tree or an import changes it.
struct Aenderung {
    const char* was;
    std::function<CBecken*(CTarveloObjekt&)> baue;
    std::function<void(CTarveloObjekt&, CBecken&)> aendere;
    // The input the row's note names; null for a value its design does not read.
    const char* eingabe;
};

template <class T>
T* MitDach(CTarveloObjekt& m, double m2 = 300.0)
{
    auto* k = Element<T>(m, "K");
    Dach(m, "Dach", m2, k);
    return k;
}

// The row's marks but the presets' "#", which a retention basin's row carries always.
std::string OhneVorgaben(const SBemessungsZeile& z)
{
    std::string m = z.sMarke.str();
    if (const size_t p = m.find(" #"); p != std::string::npos)
        m.erase(p, 2);
    return m == "#" ? std::string() : m;
}

// Whether the row shows the figures the facility's design stored.
bool ZeigtEntwurf(const SBemessungsZeile& z)
{
    CBecken& b = *z.pBecken;
    auto gleich = [](double a, double e) { return std::isnan(e) ? std::isnan(a) : a == e; };
    return gleich(z.fVolumenErf, b.BemessungsVolumenErf()) &&
           gleich(z.fRegenspende, b.HatRegenBemessung() ? b.fRegenspendeMass : NAN) &&
           !(std::isnan(z.fVolumenErf) && std::isnan(z.fRegenspende));
}

// The facility that drains into K through its seepage and its throttle.
CRigole* Oberhalb(CTarveloObjekt& m)
{
    return dynamic_cast<CRigole*>(m.BeckenListe->find(UxString("R0")));
}

const Aenderung kAenderungen[] = {
    {"a swale's kf", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CMulde&>(k).fKfWert = 2e-5; }, "kf"},
    {"a swale's slope", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CMulde&>(k).fNeigung = 3.0; }, "B\xf6schungsneigung"},
    {"a swale's length", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt&, CBecken& k) { k.fLaenge += 1.0; }, "L\xe4nge"},
    {"a swale's n", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt&, CBecken& k) { k.fNBem = 0.1; }, "n"},
    {"a second roof linked to a swale", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt& m, CBecken& k) { Dach(m, "Garage", 80.0, &k); }, "A_u"},
    {"the roof's area type", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt& m, CBecken&) {
         dynamic_cast<CMRFlaeche*>(m.FlaecheListe->find(UxString("Dach")))->setNameABP(UxString(3000u));
     },
     "A_u"},
    {"the roof deleted, as the tree deletes it", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt& m, CBecken&) {
         CObjekt* dach = m.FlaecheListe->find(UxString("Dach"));
         dach->BezuegeLoeschen();
         for (CObjektListe* liste : m.GetListen())
             if (liste && liste != m.Objektliste)
                 liste->remove(dach);
         delete dach;
         m.SetzeVorgaenger(1);
     },
     "A_u"},
    {"the design rain's r15,1", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt& m, CBecken&) { m.pBemessungsregen->SetRegenspende(UxString("W\xfcrzburg, Hubland"), 140.0); },
     "Bemessungsregen"},
    {"a swale's As/Ared, which no design reads", [](CTarveloObjekt& m) { return MitDach<CMulde>(m); },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CMulde&>(k).fAsAred = 0.2; }, nullptr},
    {"a trench's throttle",
     [](CTarveloObjekt& m) {
         auto* k = MitDach<CRigole>(m);
         k->bGebietsDrosselAuto = 0;
         k->fMaxQDrossel = 0.001;
         return k;
     },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CRigole&>(k).fMaxQDrossel = 0.002; }, "Drossel"},
    {"the throttle of the trench above",
     [](CTarveloObjekt& m) {
         auto* k = MitDach<CRigole>(m);
         auto* r0 = Element<CRigole>(m, "R0");
         r0->bGebietsDrosselAuto = 0;
         r0->fMaxQDrossel = 0.001;
         // What seeps from it and its throttle reach K, as in a chain of trenches.
         Verbinde(r0, k);
         Dach(m, "Hof", 200.0, r0);
         return k;
     },
     [](CTarveloObjekt& m, CBecken&) { Oberhalb(m)->fMaxQDrossel = 0.002; }, "Drossel oberhalb"},
    {"the kf under a swale-trench element's swale", [](CTarveloObjekt& m) { return MitDach<CMuldenRigolenElement>(m); },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CMuldenRigolenElement&>(k).GetMulde()->fKfWert = 3e-5; }, "kf"},
    {"a shaft's nominal diameter", [](CTarveloObjekt& m) { return MitDach<CSchachtVersickerung>(m, 100.0); },
     [](CTarveloObjekt&, CBecken& k) {
         auto& s = dynamic_cast<CSchachtVersickerung&>(k);
         s.iDNSchacht = 1500;
         s.setDurchmesser(1500);
     },
     "DN"},
    {"an area infiltration's joints",
     [](CTarveloObjekt& m) {
         auto* k = MitDach<CFlaechenVersickerung>(m, 100.0);
         k->fKfWert = 1e-3;
         return k;
     },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CFlaechenVersickerung&>(k).fFugenanteil = 20.0; }, "Fugenanteil"},
    {"a retention basin's flow time", [](CTarveloObjekt& m) { return MitDach<CRHB>(m, 500.0); },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CRHB&>(k).TF += 10.0; }, "Flie\xdfzeit"},
    {"a cistern's demand",
     [](CTarveloObjekt& m) {
         auto* k = MitDach<CBrauchwasserSpeicher>(m, 150.0);
         k->GetEntnahme()->bAuto = 0;
         k->GetEntnahme()->fEntnahmeHaushalt = 150.0;
         k->GetEntnahme()->fEntnahmeGarten = 0.0;
         return k;
     },
     [](CTarveloObjekt&, CBecken& k) { dynamic_cast<CBrauchwasserSpeicher&>(k).GetEntnahme()->fEntnahmeHaushalt = 250.0; },
     "RW-Bedarf"},
    {"a comment", [](CTarveloObjekt& m) { return MitDach<CRigole>(m); },
     [](CTarveloObjekt&, CBecken& k) { k.setKommentar(UxString("zweite Reihe")); }, nullptr},
};

TEST_F(ContainerEntwurf, ARowShowsTheDesignOfItsInputsAsTheyAreOrMarksItAndNamesWhatChanged)
{
    for (const Aenderung& a : kAenderungen) {
        SCOPED_TRACE(a.was);
        auto m = Modell();
        m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m->pBemessungsregen->SetRegenspende(UxString("W\xfcrzburg"), 120.0);
        CBecken* k = a.baue(*m);
        m->InitBestand();
        // Before any design the row has no figures of one and says so.
        SBemessungsZeile z = Zeile(*m, "K");
        EXPECT_EQ(OhneVorgaben(z), "?");
        EXPECT_TRUE(std::isnan(z.fVolumenErf));
        EXPECT_GE(z.sHinweis.Find("K hat keine Bemessung zu seinen jetzigen Eingaben"), 0) << z.sHinweis.str();

        m->Vordimensionierung(nullptr, 0, 0);
        z = Zeile(*m, "K");
        ASSERT_EQ(z.sMarke.Find("?"), -1) << z.sHinweis.str();
        ASSERT_TRUE(ZeigtEntwurf(z)) << z.sHinweis.str();

        a.aendere(*m, *k);
        m->InitBestand();
        z = Zeile(*m, "K");
        if (!a.eingabe) {
            EXPECT_EQ(z.sMarke.Find("?"), -1) << z.sHinweis.str();
            EXPECT_TRUE(ZeigtEntwurf(z));
            continue;
        }
        EXPECT_EQ(OhneVorgaben(z), "?") << z.sHinweis.str();
        EXPECT_FALSE(z.bZuKlein);
        for (double w : {z.fVolumenErf, z.fDauer, z.fRegenspende, z.fEntleerung})
            EXPECT_TRUE(std::isnan(w)) << "a figure of the old design: " << w;
        EXPECT_GE(z.sHinweis.Find("Die Bemessung von K ist \xe4lter als seine Eingaben (seitdem ge\xe4ndert: "), 0)
            << z.sHinweis.str();
        EXPECT_GE(z.sHinweis.Find(a.eingabe), 0) << z.sHinweis.str();
        // The page's design, or the next run, makes it one of its inputs again.
        m->Vordimensionierung(nullptr, 0, 0);
        z = Zeile(*m, "K");
        EXPECT_EQ(z.sMarke.Find("?"), -1) << z.sHinweis.str();
        EXPECT_TRUE(ZeigtEntwurf(z));
    }
}

} // namespace

namespace {

TEST_F(ContainerEntwurf, AModelFileKeepsWhatEachDesignWasMadeWithAndAnOlderFilesDesignsStandForItsInputs)
{
    testhilfe::TempDir dir;
    auto baue = [] {
        auto m = Modell();
        m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m->pBemessungsregen->SetRegenspende(UxString("W\xfcrzburg"), 120.0);
        Dach(*m, "Dach 1", 300.0, Element<CMulde>(*m, "M1"));
        Dach(*m, "Dach 2", 300.0, Element<CMulde>(*m, "M2"));
        m->InitBestand();
        m->Vordimensionierung(nullptr, 0, 0);
        // Changed after the run: its design is of the old kf.
        dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("M2")))->fKfWert = 2e-5;
        m->InitBestand();
        return m;
    };
    {
        auto m = baue();
        const std::string datei = dir.file("entwurf.qxd");
        ASSERT_EQ(m->SpeichereDatei(UxString(datei.c_str())), 1);
        std::unique_ptr<CTarveloObjekt> gelesen(CTarveloObjekt::LeseDatei(UxString(datei.c_str()), nullptr));
        ASSERT_NE(gelesen, nullptr);
        const SBemessungsZeile m1 = Zeile(*gelesen, "M1"), m2 = Zeile(*gelesen, "M2");
        EXPECT_EQ(m1.sMarke, "") << m1.sHinweis.str();
        EXPECT_TRUE(ZeigtEntwurf(m1));
        EXPECT_EQ(m2.sMarke, "?") << m2.sHinweis.str();
        EXPECT_GE(m2.sHinweis.Find("seitdem ge\xe4ndert: kf"), 0) << m2.sHinweis.str();
    }
    // A record of a file that does not keep them (revision 3, as the program wrote before):
    // once the model it was read into is set up, its design stands for the inputs it holds,
    // the changed kf among them.
    auto m = baue();
    auto* m2 = dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("M2")));
    fVersionsNummerDatei_g = m->fVersion;
    iErweiterungDatei_g = 3;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        m2->Serialize(ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = datei.Detach();
    {
        CMemFile lesen(bytes);
        CArchive ar(&lesen, CArchive::load);
        m2->Serialize(ar);
        EXPECT_EQ(lesen.GetPosition(), bytes.size());
    }
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
    EXPECT_TRUE(m2->cEntwurfsEingaben.empty());
    EXPECT_EQ(Zeile(*m, "M2").sMarke, "?");
    m->UebernimmAlteEntwuerfe();
    const SBemessungsZeile z = Zeile(*m, "M2");
    EXPECT_EQ(z.sMarke, "") << z.sHinweis.str();
    EXPECT_TRUE(ZeigtEntwurf(z));
}

// A record whose count of design inputs no design can have is refused as broken, before
// anything is made of that count.
TEST_F(ContainerEntwurf, ARecordWithACountOfDesignInputsNoDesignHasIsRefused)
{
    auto m = Modell();
    m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
    m->pBemessungsregen->SetRegenspende(UxString("W\xfcrzburg"), 120.0);
    Dach(*m, "Dach", 300.0, Element<CMulde>(*m, "M"));
    m->InitBestand();
    m->Vordimensionierung(nullptr, 0, 0);
    auto* mulde = dynamic_cast<CMulde*>(m->BeckenListe->find(UxString("M")));
    ASSERT_NE(mulde, nullptr);
    ASSERT_FALSE(mulde->cEntwurfsEingaben.empty());
    fVersionsNummerDatei_g = m->fVersion;
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        mulde->Serialize(ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = datei.Detach();
    // The count stands right before the first value.
    const LONG anzahl = static_cast<LONG>(mulde->cEntwurfsEingaben.size());
    const double erster = mulde->cEntwurfsEingaben.front();
    std::vector<BYTE> muster(sizeof anzahl + sizeof erster);
    std::memcpy(muster.data(), &anzahl, sizeof anzahl);
    std::memcpy(muster.data() + sizeof anzahl, &erster, sizeof erster);
    const auto stelle = std::search(bytes.begin(), bytes.end(), muster.begin(), muster.end());
    ASSERT_NE(stelle, bytes.end());
    for (LONG boese : {LONG(-1), LONG(257), std::numeric_limits<LONG>::max()}) {
        std::vector<BYTE> kaputt = bytes;
        std::memcpy(kaputt.data() + (stelle - bytes.begin()), &boese, sizeof boese);
        CMemFile lesen(kaputt);
        CArchive ar(&lesen, CArchive::load);
        EXPECT_THROW(mulde->Serialize(ar), CArchiveException) << boese;
    }
    // The record as written reads back whole.
    CMemFile lesen(bytes);
    CArchive ar(&lesen, CArchive::load);
    mulde->Serialize(ar);
    EXPECT_EQ(lesen.GetPosition(), bytes.size());
    EXPECT_EQ(mulde->cEntwurfsEingaben.size(), static_cast<size_t>(anzahl));
}

TEST_F(ContainerEntwurf, ADesignTakenIntoAnotherModelWithItsElementFileIsNotOneOfThatModelsRain)
{
    testhilfe::TempDir dir;
    const std::string datei = dir.file("mulde.qxe");
    {
        auto a = Modell();
        a->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        a->pBemessungsregen->SetRegenspende(UxString("W\xfcrzburg"), 120.0);
        auto* k = Element<CMulde>(*a, "K");
        Dach(*a, "Dach", 300.0, k);
        a->InitBestand();
        a->Vordimensionierung(nullptr, 0, 0);
        ASSERT_EQ(Zeile(*a, "K").sMarke, "");
        CFile f(datei.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        ASSERT_EQ(a->ExportObjekt(ar, {k}), 1);
        ar.Close();
    }
    auto b = Modell();
    b->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
    b->pBemessungsregen->SetRegenspende(UxString("Kassel"), 100.0);
    b->InitBestand();
    {
        CFile f(datei.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        ar.m_strFileName = datei.c_str();
        ASSERT_EQ(b->ImportObjekt(ar), 1);
    }
    b->InitBestand();
    const SBemessungsZeile z = Zeile(*b, "K");
    EXPECT_EQ(z.sMarke, "?") << z.sHinweis.str();
    EXPECT_TRUE(std::isnan(z.fVolumenErf));
    EXPECT_GE(z.sHinweis.Find("Bemessungsregen"), 0) << z.sHinweis.str();
    EXPECT_GE(z.sHinweis.Find("A_u"), 0) << "no roof drains into it here: " << z.sHinweis.str();
}

// What a run adapts of each kind when it is told a dimension the kind does not have, and
// what it says of a facility it leaves smaller than its design.
TEST_F(ContainerEntwurf, TheRunAdaptsTheDimensionEachKindHasAndSaysAtItsEndWhichItLeftTooSmallAndWhy)
{
    testhilfe::Dezimal komma(',');
    for (int welche : {0, 1, 2}) {
        SCOPED_TRACE(welche);
        auto m = Modell();
        m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m->pBemessungsregen->SetRegenspende(UxString("W\xfcrzburg"), 120.0);
        // Two shafts of 1 m under the gym's roof.
        auto* s1 = MitDach<CSchachtVersickerung>(*m, 300.0);
        auto* s2 = Element<CSchachtVersickerung>(*m, "S2");
        Dach(*m, "Halle", 300.0, s2);
        // A round tank for the garden.
        auto* rund = Element<CBrauchwasserSpeicher>(*m, "Tank");
        rund->iForm = 0;
        rund->fDurchmesser = 1.5;
        rund->GetEntnahme()->bAuto = 0;
        rund->GetEntnahme()->fEntnahmeHaushalt = 150.0;
        rund->GetEntnahme()->fEntnahmeGarten = 0.0;
        Dach(*m, "Pausenhof", 150.0, rund);
        m->InitBestand();
        ui.texte.clear();
        m->Vordimensionierung(nullptr, 0, welche);
        for (CBecken* b : std::initializer_list<CBecken*>{s1, s2, rund}) {
            SCOPED_TRACE(b->getName().str());
            const SBemessungsZeile z = Zeile(*m, b->getName().c_str());
            EXPECT_FALSE(z.bZuKlein) << z.sHinweis.str();
            EXPECT_NEAR(b->fTiefe, b->WertAnpassen(2), 1e-9) << "its depth holds its design";
            EXPECT_GT(b->fTiefe, 1.0);
        }
        // Nothing left too small; the shafts' depths beyond the 2 m their page takes without a
        // question are named.
        ASSERT_EQ(ui.texte.size(), 1u);
        EXPECT_EQ(ui.texte.front().find("nicht so angepasst"), std::string::npos) << ui.texte.front();
        for (const char* n : {"K: Tiefe", "S2: Tiefe"})
            EXPECT_NE(ui.texte.front().find(n), std::string::npos) << ui.texte.front();
    }

    // Facilities the run cannot adapt by the dimension named: it says so at its end, once
    // for all of them, and so does each row.
    struct Fall {
        const char* was;
        int welche;
        std::function<CBecken*(CTarveloObjekt&)> baue;
        const char* grund;
    };
    const Fall faelle[] = {
        {"a cistern that overflows at its bottom", 0,
         [](CTarveloObjekt& m) {
             auto* k = MitDach<CBrauchwasserSpeicher>(m, 150.0);
             k->GetEntnahme()->bAuto = 0;
             k->GetEntnahme()->fEntnahmeHaushalt = 150.0;
             k->GetEntnahme()->fEntnahmeGarten = 0.0;
             k->fTiefe = 0.3;
             k->fUeberlaufhoehe = 0.0;
             return k;
         },
         "K wurde nicht angepasst: die Bemessung gibt f\xfcr die L\xe4nge keinen Wert"},
        {"a trench whose freeboard exceeds the depth its design asks for", 2,
         [](CTarveloObjekt& m) {
             auto* k = MitDach<CRigole>(m, 300.0);
             m.InitBestand();
             k->Vordimensionierung();
             // As long as it holds the volume at a storage height of 1 m, below a freeboard
             // of 1.5 m.
             k->fTiefe = 2.0;
             k->fUeberlaufhoehe = 0.5;
             k->fLaenge = k->fVolumenErf / (k->fBreite * 1.0 * k->fErsatzSpeicherKoeff);
             return k;
         },
         "K wurde nicht angepasst: die Tiefe, die die Bemessung verlangt (1,"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto m = Modell();
        CBecken* k = f.baue(*m);
        m->InitBestand();
        const std::vector<double> vorher = {k->fLaenge, k->fBreite, k->fTiefe, k->fUeberlaufhoehe};
        ui.texte.clear();
        m->Vordimensionierung(nullptr, 0, f.welche);
        EXPECT_EQ((std::vector<double>{k->fLaenge, k->fBreite, k->fTiefe, k->fUeberlaufhoehe}), vorher);
        EXPECT_GT(k->fUeberlaufhoehe, -1e-12) << "never below the bottom";
        ASSERT_FALSE(ui.texte.empty());
        const std::string& meldung = ui.texte.back();
        EXPECT_NE(meldung.find("nicht so angepasst, dass sie fassen, was ihre Bemessung verlangt"), std::string::npos)
            << meldung;
        EXPECT_NE(meldung.find(f.grund), std::string::npos) << meldung;
        const SBemessungsZeile zeile = Zeile(*m, "K");
        EXPECT_NE(zeile.sMarke.Find("*"), -1) << zeile.sHinweis.str();
        EXPECT_GE(zeile.sHinweis.Find(f.grund), 0) << zeile.sHinweis.str();
    }
}

} // namespace

// ---- A run over many facilities ----

// A progress window that answers "stop" before the facility it is told of.
class StoppFenster : public CWnd {
public:
    explicit StoppFenster(int vor) : iVor(vor) {}
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
    {
        if (message != WM_USER + 10)
            return 0;
        return iMeldungen++ == iVor ? 1 : 0;
    }
    int iVor;
    int iMeldungen = 0;
};

// The rows as the table and the report show them: name, marks, note.
std::vector<std::string> Zeilen(CTarveloObjekt& m)
{
    std::vector<std::string> z;
    for (const SBemessungsZeile& r : Bemessungstabelle(&m))
        z.push_back(r.sName.str() + " | " + r.sMarke.str() + " | " + r.sHinweis.str());
    return z;
}

std::vector<std::string> NachSpeichernUndLesen(CTarveloObjekt& m, const testhilfe::TempDir& dir)
{
    const std::string datei = dir.file("lauf.qxd");
    EXPECT_EQ(m.SpeichereDatei(UxString(datei.c_str())), 1);
    std::unique_ptr<CTarveloObjekt> gelesen(CTarveloObjekt::LeseDatei(UxString(datei.c_str()), nullptr));
    if (!gelesen) {
        ADD_FAILURE() << "not read";
        return {};
    }
    return Zeilen(*gelesen);
}

TEST_F(ContainerEntwurf, ARunOverFailingFacilitiesOfEveryKindAsksNothingSaysOnceAtItsEndAndItsNotesStayInTheFile)
{
    testhilfe::TempDir dir;
    auto m = Modell();
    // Each kind failing its own way, and shafts whose design stands at a depth
    // their page asks about.
    std::vector<std::string> versagen;
    for (const Scheitern& s : kScheitern)
        for (int i = 1; i <= 1; ++i) {
            CBecken* k = s.baue(*m);
            std::string name = std::string(s.was).substr(0, 12);
            while (name.back() == ' ')
                name.pop_back();
            name += " " + std::to_string(i);
            UxString n(name.c_str());
            k->setName(n);
            for (CObjekt* o : *m->Objektliste)
                if (auto* a = dynamic_cast<CMRFlaeche*>(o); a && a->getNameZiel() == "K")
                    a->setNameZiel(n);
            for (CObjekt* o : *m->Objektliste)
                if (o->getName() == "Dach" || o->getName() == "Zufahrt") {
                    UxString d(("Dach " + name).c_str());
                    o->setName(d);
                }
            versagen.push_back(name);
        }
    for (int i = 1; i <= 2; ++i) {
        auto* s = Element<CSchachtVersickerung>(*m, ("Tief " + std::to_string(i)).c_str());
        s->fKfWert = 1e-4;
        Dach(*m, ("Halle " + std::to_string(i)).c_str(), 1200.0, s);
    }
    m->InitBestand();
    ui.texte.clear();
    EXPECT_EQ(m->Vordimensionierung(nullptr, 0, 0), 0);
    ASSERT_EQ(ui.texte.size(), 1u) << "one message, at the end";
    const std::string& meldung = ui.texte.front();
    // Each failing facility is named under the part that says it was not adapted.
    const size_t teil = meldung.find("Diese Anlagen wurden nicht angepasst, weil ihre Bemessung nicht m");
    const size_t naechster = meldung.find("Diese Werte hat der Lauf gesetzt");
    ASSERT_NE(teil, std::string::npos) << meldung;
    for (const std::string& n : versagen) {
        SCOPED_TRACE(n);
        const size_t wo = meldung.find(n, teil);
        EXPECT_TRUE(wo != std::string::npos && wo < naechster) << meldung;
        const SBemessungsZeile z = Zeile(*m, n.c_str());
        EXPECT_GE(z.sMarke.Find("!"), 0) << z.sHinweis.str();
        EXPECT_GE(z.sHinweis.Find("beh\xe4lt alle Abmessungen"), 0) << z.sHinweis.str();
    }
    for (const char* n : {"Tief 1", "Tief 2"}) {
        SCOPED_TRACE(n);
        EXPECT_GT(dynamic_cast<CBecken*>(m->Objektliste->find(UxString(n)))->fTiefe, 2.0);
        EXPECT_NE(meldung.find(std::string(n) + ": Tiefe "), std::string::npos) << meldung;
        const SBemessungsZeile z = Zeile(*m, n);
        EXPECT_GE(z.sHinweis.Find("au\xdf" "erhalb von 0"), 0) << z.sHinweis.str();
        EXPECT_GE(z.sHinweis.Find("bis 2"), 0) << z.sHinweis.str();
    }
    EXPECT_EQ(NachSpeichernUndLesen(*m, dir), Zeilen(*m));
}

TEST_F(ContainerEntwurf, ARunStoppedBeforeAFacilityMarksItAndTheRestAndTheFileKeepsTheMarks)
{
    testhilfe::TempDir dir;
    auto m = Modell();
    for (int i = 1; i <= 4; ++i) {
        auto* k = Element<CMulde>(*m, ("M" + std::to_string(i)).c_str());
        Dach(*m, ("Dach " + std::to_string(i)).c_str(), 150.0, k);
    }
    m->InitBestand();
    // "Abbruch" while the second is designed: the driver stops before the third.
    StoppFenster fenster(2);
    ui.texte.clear();
    EXPECT_EQ(m->Vordimensionierung(&fenster, 0, 0), 0);
    EXPECT_EQ(m->bVordimensioniert, 0);
    ASSERT_EQ(ui.texte.size(), 1u);
    EXPECT_NE(ui.texte.front().find("abgebrochen: 2 von 4 Anlagen"), std::string::npos) << ui.texte.front();
    for (const char* n : {"M1", "M2"}) {
        const SBemessungsZeile z = Zeile(*m, n);
        EXPECT_EQ(z.sMarke, "") << z.sHinweis.str();
        EXPECT_TRUE(ZeigtEntwurf(z));
    }
    for (const char* n : {"M3", "M4"}) {
        const SBemessungsZeile z = Zeile(*m, n);
        EXPECT_EQ(z.sMarke, "?") << n;
        EXPECT_GE(z.sHinweis.Find((std::string("abgebrochen, bevor er ") + n + " erreichte").c_str()), 0) << z.sHinweis.str();
    }
    EXPECT_EQ(NachSpeichernUndLesen(*m, dir), Zeilen(*m));
    // A run to its end designs them and takes the marks away.
    ui.texte.clear();
    EXPECT_EQ(m->Vordimensionierung(nullptr, 0, 0), 1);
    for (const char* n : {"M3", "M4"})
        EXPECT_EQ(Zeile(*m, n).sMarke, "") << Zeile(*m, n).sHinweis.str();
}

// A record written before the run's notes were kept reads as before, and one written with them
// reads them back; each ends where its record ends.
TEST_F(ContainerEntwurf, ARecordWithoutTheRunsNoteReadsAsBeforeAndOneWithItKeepsIt)
{
    auto m = Modell();
    auto* k = Element<CMulde>(*m, "M");
    Dach(*m, "Dach", 150.0, k);
    m->InitBestand();
    for (int revision : {ERWEITERUNG_ENTWURFSEINGABEN, ERWEITERUNG_LAUF}) {
        SCOPED_TRACE(revision);
        k->sLaufHinweis = UxString("Notiz");
        k->bLaufNichtErreicht = true;
        fVersionsNummerDatei_g = m->fVersion;
        iErweiterungDatei_g = revision;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            k->Serialize(ar);
            ar.Close();
        }
        const std::vector<BYTE> bytes = datei.Detach();
        k->sLaufHinweis = UxString("anders");
        k->bLaufNichtErreicht = false;
        {
            CMemFile lesen(bytes);
            CArchive ar(&lesen, CArchive::load);
            k->Serialize(ar);
            EXPECT_EQ(lesen.GetPosition(), bytes.size());
        }
        iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
        const bool mit = revision >= ERWEITERUNG_LAUF;
        EXPECT_EQ(k->sLaufHinweis, mit ? "Notiz" : "");
        EXPECT_EQ(k->bLaufNichtErreicht, mit);
    }
}

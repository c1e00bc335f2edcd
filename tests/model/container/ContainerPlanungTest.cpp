// A planning model as a user builds it in the main program: two roofs and a yard drain to a
// swale, the swale to a trench, and one facility of every other kind stands beside them. It
// is designed with every dimension adapted, saved, opened again and saved once more.
#include "../objects/ModellGlobale.h"
#include "../objects/RtfTestSupport.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/objects/RtfText.h"
#include "model/objects/TextElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "base/UxCSV.h"
#include "model/results/MassenText.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "tests/common/Dezimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bild = std::vector<std::string>;

class ContainerPlanung : public rtftest::TempFolder {
protected:
    void SetUp() override
    {
        rtftest::TempFolder::SetUp();
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }
    void TearDown() override
    {
        EXPECT_EQ(ui.PendingAnswers(), 0) << "every expected box was shown";
        rtftest::TempFolder::TearDown();
    }

    // A new element as the tree makes it: its defaults, the outlet as its target.
    template <class T>
    static T* Element(CTarveloObjekt& m, const char* name)
    {
        auto* e = new T(&m, UxString(name));
        e->Neu();
        auto* auslass = static_cast<CAbfluss*>(m.pNirvana);
        e->setZiel(auslass);
        e->setNameZiel(auslass->getName());
        return e;
    }
    static void Verbinde(CAbfluss* von, CAbfluss* nach)
    {
        von->setZiel(nach);
        von->setNameZiel(nach->getName());
    }
    static CMRFlaeche* Flaeche(CTarveloObjekt& m, const char* name, double ha, UINT flaechentyp, CAbfluss* ziel)
    {
        auto* f = new CMRFlaeche(&m, UxString(name));
        f->Neu();
        f->setFlaeche(ha);
        f->setNameABP(UxString(flaechentyp));
        Verbinde(f, ziel);
        return f;
    }

    // The model of the planning job: 200 m² flat roof, 150 m² pitched roof and 320 m² asphalt
    // to the swale, the swale to an unthrottled trench; 800 mm of yearly rain.
    std::unique_ptr<CTarveloObjekt> Planung()
    {
        auto m = std::make_unique<CTarveloObjekt>(&fenster, UxString("Tarveloobjekt"), 0.0);
        m->pBemessungsregen->NBrutto = 800.0;
        auto* mulde = Element<CMulde>(*m, "Mulde1");
        auto* rigole = Element<CRigole>(*m, "Rigole1");
        Verbinde(mulde, rigole);
        // A trench without a throttle: it must hold and infiltrate all the swale passes on.
        rigole->bGebietsDrosselAuto = 0;
        rigole->fMaxQDrossel = 0.0;
        Element<CSchachtVersickerung>(*m, "Schacht1");
        Element<CBodenfilterbecken>(*m, "RBF1");
        Element<CFlaechenVersickerung>(*m, "FLV1");
        Element<CSorvan>(*m, "Sorvan1");
        Element<CMuldenRigolenElement>(*m, "MR1");
        Element<CBrauchwasserSpeicher>(*m, "Zisterne1");
        Element<CGruendach>(*m, "Gruendach1");
        Element<CRHB>(*m, "RHB1");
        Flaeche(*m, "Dach1", 0.02, 3003, mulde);
        Flaeche(*m, "Dach2", 0.015, 3023, mulde);
        Flaeche(*m, "Hof", 0.032, 3000, mulde);
        m->BerechnenWB();
        return m;
    }

    // "Alle Elemente anpassen" with the length: one message at the end names each facility the
    // run keeps.
    void Vordimensionieren(CTarveloObjekt& m)
    {
        ui.QueueMessageBoxAnswer(IDOK, "Rigole1 \xfc" "berschreitet");
        const size_t vorher = ui.CallsOf(platform::UiCall::Kind::MessageBox).size();
        m.Vordimensionierung(nullptr, 0, 0);
        const std::vector<platform::UiCall> boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
        EXPECT_EQ(boxen.size(), vorher + 1) << "one message at the end of the run";
        for (const char* text : {"Rigole1 \xfc" "berschreitet", "Element Schacht1 (direkt)",
                                 "Retentionsraum von Bodenfilterbecken RBF1 ist gr\xf6\xdf" "er",
                                 "Element FLV1 ist nicht ausreichend", "die Rigole von Sorvan1 ist gr\xf6\xdf" "er",
                                 "die Rigole von MR1 ist gr\xf6\xdf" "er", "RW-Ertrag", "Element RHB1 (direkt)"})
            EXPECT_GE(boxen.back().text.Find(text), 0) << text;
        m.BerechnenWB();
    }

    static std::string Zahl(double v)
    {
        char b[40];
        std::snprintf(b, sizeof b, "%.10g", v);
        return b;
    }

    // What the design pages, the report and the take-off show of every facility and of the
    // swales built into the swale-trench elements.
    static void Entwurf(Bild& b, const std::string& wer, CBecken* e)
    {
        std::string z = wer + ":";
        auto feld = [&z](const char* name, double v) { z += std::string(" ") + name + "=" + Zahl(v); };
        const std::pair<const char*, double> werte[] = {
            {"L", e->fLaenge},           {"B", e->fBreite},           {"T", e->fTiefe},
            {"A", e->fBeckenFlaeche},    {"h", e->fUeberlaufhoehe},   {"Verf", e->fVolumenErf},
            {"Vbem", e->fVolumenBem},    {"V", e->getVolumen()},      {"Vaus", e->fAusbauVolumen},
            {"D", e->fDauerMass},        {"r", e->fRegenspendeMass},  {"tE", e->fEntleerungszeit},
            {"n", e->fNBem},             {"gueltig", static_cast<double>(e->bVordimGueltig)}};
        for (const auto& [name, wert] : werte)
            feld(name, wert);
        if (auto* m = dynamic_cast<CMulde*>(e))
            feld("Prisma", m->fPrismaVolumen);
        if (auto* f = dynamic_cast<CFlaechenVersickerung*>(e))
            feld("Aerf", f->fFlaecheErf);
        if (auto* z2 = dynamic_cast<CBrauchwasserSpeicher*>(e))
            feld("Ertrag", z2->fErtrag);
        b.push_back(z);
        if (auto* mr = dynamic_cast<CMRBasisElement*>(e))
            Entwurf(b, wer + "/Mulde", mr->GetMulde());
    }
    static Bild Entwurf(CTarveloObjekt& m)
    {
        Bild b;
        for (CObjekt* o : *m.BeckenListe)
            if (auto* e = dynamic_cast<CBecken*>(o))
                Entwurf(b, o->getName().str(), e);
        return b;
    }

    // Every cell of every table of every list.
    static Bild Tabellen(CTarveloObjekt& m)
    {
        Bild b;
        for (CObjektListe* l : m.GetListen()) {
            CListenInfo* info = l && l != m.Objektliste ? l->GetListenInfo() : nullptr;
            for (int t = 0; info && t < info->GetAnzahlTabellen(); ++t) {
                CTabellenInfo* tabelle = info->GetTabellenInfo(t);
                if (!tabelle)
                    continue;
                for (CObjekt* o : *l) {
                    std::string z = l->GetName().str() + "/" + std::to_string(t) + " " + o->getName().str();
                    for (int c = 0; c < tabelle->GetSpalten(); ++c)
                        z += " | " + o->GetTabellenText(t, c).str();
                    b.push_back(z);
                }
            }
        }
        std::sort(b.begin(), b.end());
        return b;
    }

    // The RTF report; heading bookmarks count on over the reports of a run and are left out.
    std::string Bericht(CTarveloObjekt& m, const char* datei)
    {
        UxString name((dir / datei).string().c_str());
        CRtfFile rtf(name);
        EXPECT_EQ(rtf.OeffneDatei(), 1);
        m.SchreibeBericht(&rtf);
        rtf.SchliesseDatei();
        return std::regex_replace(rtftest::ReadAll(dir / datei), std::regex("bkm[0-9]+"), "bkm");
    }

    std::unique_ptr<CTarveloObjekt> Lade(const std::string& pfad)
    {
        std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(pfad.c_str(), &fenster));
        // The document computes the water balance of an opened model.
        if (m)
            m->BerechnenWB();
        return m;
    }

    ModellGlobale globale;
    platform::ScopedFakeUi ui;
    platform::CFakeWnd fenster;
};

} // namespace

TEST_F(ContainerPlanung, DesignSurvivesSaveAndReopen)
{
    auto m = Planung();
    Vordimensionieren(*m);
    const std::string eins = (dir / "eins.qxd").string(), zwei = (dir / "zwei.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(eins.c_str()), 1);
    const Bild entwurf = Entwurf(*m), tabellen = Tabellen(*m);
    const std::string bericht = Bericht(*m, "vorher.rtf");

    auto r = Lade(eins);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Entwurf(*r), entwurf);
    EXPECT_EQ(Tabellen(*r), tabellen);
    EXPECT_EQ(Bericht(*r, "nachher.rtf"), bericht);
    ASSERT_EQ(r->SpeichereDatei(zwei.c_str()), 1);
    EXPECT_TRUE(rtftest::ReadAll(zwei) == rtftest::ReadAll(eins)) << "a reopened model writes the same bytes";

    // The values a save and reopen once lost: they must be there to be kept.
    auto* mulde = dynamic_cast<CMulde*>(r->Objektliste->find(UxString("Mulde1")));
    ASSERT_NE(mulde, nullptr);
    EXPECT_GT(mulde->fVolumenErf, 0.0);
    EXPECT_GT(mulde->fPrismaVolumen, 0.0);
    auto* flv = dynamic_cast<CFlaechenVersickerung*>(r->Objektliste->find(UxString("FLV1")));
    ASSERT_NE(flv, nullptr);
    EXPECT_EQ(flv->bVordimGueltig, 0) << "its design failed";
    EXPECT_GT(flv->fRegenspendeMass, 0.0) << "and still shows its rain";
    for (const char* name : {"Sorvan1", "RBF1"}) {
        auto* e = dynamic_cast<CMRBasisElement*>(r->Objektliste->find(UxString(name)));
        ASSERT_NE(e, nullptr);
        EXPECT_DOUBLE_EQ(e->GetMulde()->fUeberlaufhoehe, e->GetMulde()->fTiefe) << name;
        EXPECT_GT(e->GetMulde()->fPrismaVolumen, 0.0) << name;
    }
}

TEST_F(ContainerPlanung, NewModelWithoutDesignWritesTheSameBytesAgain)
{
    // Areas connected after the facilities were made change what loading derives.
    auto m = Planung();
    const std::string eins = (dir / "eins.qxd").string(), zwei = (dir / "zwei.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(eins.c_str()), 1);
    const Bild entwurf = Entwurf(*m);
    auto r = Lade(eins);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Entwurf(*r), entwurf);
    ASSERT_EQ(r->SpeichereDatei(zwei.c_str()), 1);
    EXPECT_TRUE(rtftest::ReadAll(zwei) == rtftest::ReadAll(eins));
}

TEST_F(ContainerPlanung, ElementFileCarriesTheDesign)
{
    auto m = Planung();
    Vordimensionieren(*m);
    std::vector<CObjekt*> anlagen(m->BeckenListe->begin(), m->BeckenListe->end());
    const Bild entwurf = Entwurf(*m);
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        ASSERT_EQ(m->ExportObjekt(ar, anlagen), 1);
        ar.Close();
    }
    CTarveloObjekt ziel(&fenster, UxString("Tarveloobjekt"), 0.0);
    CMemFile gelesen(datei.Detach());
    CArchive ar(&gelesen, CArchive::load);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(ziel.ImportObjekt(ar), 1);
    EXPECT_EQ(Entwurf(ziel), entwurf);
}

TEST_F(ContainerPlanung, DesignResultsAreReadOnlyFromFilesThatHoldThem)
{
    // A failed area-infiltration design (its rain kept) and a designed swale without results
    // of a run, each followed by a shaft whose record must still be read in place.
    CTarveloObjekt m;
    CFlaechenVersickerung flv(&m, UxString("F"));
    flv.fDauerMass = 15.0;
    flv.fRegenspendeMass = 207.4;
    CMulde mulde(&m, UxString("M"));
    mulde.bVordimGueltig = 1;
    mulde.fVolumenBem = mulde.fVolumenErf = 14.23;
    mulde.fPrismaVolumen = 3.98;
    CSchachtVersickerung schacht(&m, UxString("S"));
    schacht.fTiefe = 2.5;
    struct Fall {
        int revision;
        bool entwurf;
    };
    for (const Fall f : {Fall{0, false}, Fall{1, false}, Fall{ERWEITERUNG_ENTWURF, true}}) {
        SCOPED_TRACE(f.revision);
        fVersionsNummerDatei_g = 3.761;
        iErweiterungDatei_g = f.revision;
        CBecken::iAnzStoffeDatei = 0;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            ar << static_cast<CObject*>(&flv) << static_cast<CObject*>(&mulde) << static_cast<CObject*>(&schacht);
            ar.Close();
        }
        CMemFile gelesen(datei.Detach());
        CArchive ar(&gelesen, CArchive::load);
        std::unique_ptr<CObject> a(ar.ReadOwnedObject(RUNTIME_CLASS(CFlaechenVersickerung)));
        std::unique_ptr<CObject> b(ar.ReadOwnedObject(RUNTIME_CLASS(CMulde)));
        std::unique_ptr<CObject> c(ar.ReadOwnedObject(RUNTIME_CLASS(CSchachtVersickerung)));
        auto* f2 = dynamic_cast<CFlaechenVersickerung*>(a.get());
        auto* m2 = dynamic_cast<CMulde*>(b.get());
        auto* s2 = dynamic_cast<CSchachtVersickerung*>(c.get());
        ASSERT_TRUE(f2 && m2 && s2);
        EXPECT_DOUBLE_EQ(f2->fRegenspendeMass, f.entwurf ? 207.4 : 0.0);
        EXPECT_DOUBLE_EQ(m2->fVolumenBem, 14.23) << "kept by the original record beside a valid design";
        EXPECT_DOUBLE_EQ(m2->fVolumenErf, f.entwurf ? 14.23 : 0.0);
        EXPECT_DOUBLE_EQ(m2->fPrismaVolumen, f.entwurf ? 3.98 : 0.0);
        EXPECT_DOUBLE_EQ(s2->fTiefe, 2.5);
        EXPECT_EQ(s2->getName(), "S");
        EXPECT_EQ(gelesen.GetPosition(), gelesen.GetLength());
    }
}

TEST_F(ContainerPlanung, AdaptingEveryElementMarksWhatStaysTooSmall)
{
    auto m = Planung();
    Vordimensionieren(*m);
    // The trench's design stored its volume and then warned that the governing rain lies at
    // the end of the range; the run leaves such a facility's dimensions, so it holds less
    // than it needs. Every other facility holds what its design asks for.
    for (CObjekt* o : *m->BeckenListe) {
        auto* b = dynamic_cast<CBecken*>(o);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->IstZuKlein(), o->getName() == "Rigole1" ? 1 : 0) << o->getName().str();
    }
    auto* rigole = dynamic_cast<CRigole*>(m->Objektliste->find(UxString("Rigole1")));
    ASSERT_NE(rigole, nullptr);
    EXPECT_DOUBLE_EQ(rigole->fLaenge, 10.0);
    EXPECT_LT(rigole->getVolumen(), rigole->fVolumenBem);

    // The sizes the design table shows: a shaft is round, an area infiltration an area in m².
    struct Fall {
        const char* name;
        double laenge, breite, tiefe, flaeche;
    };
    const Fall faelle[] = {
        {"Schacht1", NAN, NAN, 1.0, 0.25 * 3.14159265358979},
        {"FLV1", NAN, NAN, NAN, 100.0},
        {"Gruendach1", NAN, NAN, NAN, 100.0},
        // The rain on the swale's own top counts: the length is the one whose design asks for
        // that length again.
        {"Mulde1", 37.3, 2.0, 0.3, 74.6},
    };
    auto gleich = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : std::abs(a - b) < 1e-9; };
    for (const Fall& f : faelle) {
        auto* b = dynamic_cast<CBecken*>(m->Objektliste->find(UxString(f.name)));
        ASSERT_NE(b, nullptr) << f.name;
        const CBecken::SGroesse g = b->GetGroesse();
        EXPECT_TRUE(gleich(f.laenge, g.fLaenge)) << f.name << " " << g.fLaenge;
        EXPECT_TRUE(gleich(f.breite, g.fBreite)) << f.name << " " << g.fBreite;
        EXPECT_TRUE(gleich(f.tiefe, g.fTiefe)) << f.name << " " << g.fTiefe;
        EXPECT_TRUE(gleich(f.flaeche, g.fFlaeche)) << f.name << " " << g.fFlaeche;
    }
}

TEST_F(ContainerPlanung, TooSmallIsJudgedOnEachFacilitysOwnDesign)
{
    CTarveloObjekt m;
    struct Fall {
        const char* wer;
        std::function<int()> zuKlein;
        int soll;
    };
    CMulde mulde(&m, UxString("M"));
    mulde.bVordimGueltig = 1;
    mulde.fVolumenBem = mulde.getVolumen() + 0.004;
    CFlaechenVersickerung flv(&m, UxString("F"));
    flv.bVordimGueltig = 1;
    flv.fBeckenFlaeche = 0.01;
    CMuldenRigolenElement mr(&m, UxString("MR"));
    mr.BerechneVolumenEtc();
    mr.bVordimGueltig = 1;
    mr.fVolumenBem = 0.01;
    CMulde& oben = *mr.GetMulde();
    oben.bVordimGueltig = 1;
    const Fall faelle[] = {
        {"within the hundredths the design rounds to", [&] { return mulde.IstZuKlein(); }, 0},
        {"a swale a cubic metre short", [&] { mulde.fVolumenBem += 1.0; return mulde.IstZuKlein(); }, 1},
        {"no valid design", [&] { mulde.bVordimGueltig = 0; return mulde.IstZuKlein(); }, 0},
        {"the area infiltration needs 100 m² and has them", [&] { flv.fFlaecheErf = 100.0; return flv.IstZuKlein(); }, 0},
        {"it needs 120 m²", [&] { flv.fFlaecheErf = 120.0; return flv.IstZuKlein(); }, 1},
        {"the swale-trench element holds both designs", [&] { oben.fVolumenBem = 0.01; return mr.IstZuKlein(); }, 0},
        {"its swale is short", [&] { oben.fVolumenBem = oben.getVolumen() + 1.0; return mr.IstZuKlein(); }, 1},
        {"its trench is short", [&] { oben.fVolumenBem = 0.01; mr.fVolumenBem = mr.fSpeicherVolumen + 1.0; return mr.IstZuKlein(); }, 1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.zuKlein(), f.soll) << f.wer;
}

TEST_F(ContainerPlanung, TheDesignTableHoldsEachFacilitysDesignItsMarksAndTheChecksThatFailed)
{
    auto m = Planung();
    Vordimensionieren(*m);
    const std::vector<SBemessungsZeile> zeilen = Bemessungstabelle(m.get());
    ASSERT_EQ(zeilen.size(), m->BeckenListe->GetCount());
    auto zeile = [&](const char* name) -> const SBemessungsZeile& {
        auto it = std::find_if(zeilen.begin(), zeilen.end(), [&](const SBemessungsZeile& z) { return z.sName == name; });
        EXPECT_NE(it, zeilen.end()) << name;
        return *it;
    };
    // The values are the facilities' own; the figures of a design only where it is one of
    // the facility's inputs as they are.
    auto gleich = [](double a, double e) { return std::isnan(e) ? std::isnan(a) : a == e; };
    for (const SBemessungsZeile& z : zeilen) {
        CBecken* b = z.pBecken;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(z.sName, b->getName());
        EXPECT_EQ(z.sZiel, b->getNameZiel());
        EXPECT_DOUBLE_EQ(z.fAu, b->BemessungsFlaecheAu());
        EXPECT_TRUE(gleich(z.fVolumen, b->TabellenVolumen())) << b->getName().str();
        // Every design stands but the three the run could not make (its boxes say why).
        const bool aktuell = b->EntwurfsStand() == CBecken::EEntwurf::Aktuell;
        const bool nichtMoeglich = b->getName() == "Schacht1" || b->getName() == "FLV1" || b->getName() == "RHB1";
        EXPECT_EQ(aktuell, b->HatBemessung() && !nichtMoeglich) << b->getName().str();
        EXPECT_TRUE(gleich(z.fVolumenErf, aktuell ? b->BemessungsVolumenErf() : NAN)) << b->getName().str();
        // A design that goes by no rain (a cistern's) has no duration, rain or emptying time.
        if (aktuell && b->HatRegenBemessung()) {
            EXPECT_DOUBLE_EQ(z.fDauer, b->fDauerMass);
            EXPECT_TRUE(gleich(z.fEntleerung, b->EntleerungszeitStunden())) << b->getName().str();
        } else {
            EXPECT_TRUE(std::isnan(z.fDauer) && std::isnan(z.fRegenspende) && std::isnan(z.fEntleerung))
                << b->getName().str();
        }
        EXPECT_EQ(z.bZuKlein, aktuell && b->IstZuKlein() != 0);
    }
    EXPECT_GT(zeile("Mulde1").fAu, 0.0);
    EXPECT_TRUE(zeile("Mulde1").hinweise.empty());
    // A design that cannot run says why.
    ASSERT_EQ(zeile("Schacht1").hinweise.size(), 1u);
    EXPECT_GE(zeile("Schacht1").hinweise.front().Find("Keine Fl\xe4" "che an Element Schacht1 (direkt)"), 0);
    EXPECT_EQ(zeile("Schacht1").sMarke, "!");
    // The checks whose messages the run showed stand at their facilities, naming them.
    struct Fall {
        const char* name;
        const char* text;
    };
    const Fall faelle[] = {
        {"Rigole1", "Bemessungsregendauer f\xfcr Element Rigole1 \xfc" "berschreitet die max. zul\xe4ssige Dauer"},
        {"RBF1", "Bemessungsregendauer f\xfcr den Retentionsraum von Bodenfilterbecken RBF1\n\xfc" "berschreitet"},
        {"RBF1", "Entleerungszeit f\xfcr den Retentionsraum von Bodenfilterbecken RBF1 ist gr\xf6\xdf" "er als 24 h"},
        {"Sorvan1", "Entleerungszeit f\xfcr die Rigole von Sorvan1 ist gr\xf6\xdf" "er als 24 h"},
        {"MR1", "Entleerungszeit f\xfcr die Rigole von MR1 ist gr\xf6\xdf" "er als 24 h"},
    };
    for (const Fall& f : faelle) {
        const std::vector<UxString>& h = zeile(f.name).hinweise;
        EXPECT_TRUE(std::any_of(h.begin(), h.end(), [&](const UxString& t) { return t.Find(f.text) >= 0; }))
            << f.name << ": " << f.text;
    }
    EXPECT_TRUE(zeile("Rigole1").bZuKlein);
}

TEST_F(ContainerPlanung, AFacilitysDesignChecksAreJudgedOnItsStoredDesign)
{
    auto m = Planung();
    auto* regen = m->pBemessungsregen;
    auto* mulde = dynamic_cast<CMulde*>(m->Objektliste->find(UxString("Mulde1")));
    auto* rigole = dynamic_cast<CRigole*>(m->Objektliste->find(UxString("Rigole1")));
    auto* schacht = dynamic_cast<CSchachtVersickerung*>(m->Objektliste->find(UxString("Schacht1")));
    ASSERT_TRUE(mulde && rigole && schacht);
    struct Fall {
        const char* wer;
        CBecken* becken;
        int regenTyp;
        int gueltig;
        double dauer;
        double entleerungStunden;
        std::vector<UINT> hinweise;
    };
    const Fall faelle[] = {
        {"swale within both limits", mulde, BR_REINHOLD, 1, 149.0, 24.0, {}},
        {"swale at the longest Reinhold rain", mulde, BR_REINHOLD, 1, 150.0, 3.0, {5527u}},
        {"swale emptying beyond a day", mulde, BR_REINHOLD, 1, 30.0, 24.5, {5526u}},
        {"a statistic rain goes to 720 min", mulde, BR_STATISTIK, 1, 150.0, 3.0, {}},
        {"swale failing both", mulde, BR_STATISTIK, 1, 720.0, 30.0, {5527u, 5526u}},
        {"no valid design", mulde, BR_REINHOLD, 0, 150.0, 30.0, {}},
        {"trench at the longest rain", rigole, BR_REINHOLD, 1, 150.0, 2.0, {5519u}},
        {"trench emptying beyond a day", rigole, BR_STATISTIK, 1, 300.0, 25.0, {5518u}},
        {"shaft failing both", schacht, BR_REINHOLD, 1, 150.0, 25.0, {5519u, 5518u}},
    };
    for (const Fall& f : faelle) {
        regen->SetRegenTyp(f.regenTyp);
        f.becken->bVordimGueltig = f.gueltig;
        f.becken->fDauerMass = f.dauer;
        f.becken->fEntleerungszeit = f.entleerungStunden * 3600.0;
        EXPECT_EQ(f.becken->BemessungsHinweise(), f.hinweise) << f.wer;
    }
    regen->SetRegenTyp(BR_REINHOLD);
    mulde->bVordimGueltig = 1;
    mulde->fDauerMass = 150.0;
    mulde->fEntleerungszeit = 0.0;
    ASSERT_EQ(mulde->BemessungsHinweisTexte().size(), 1u);
    const UxString text = mulde->BemessungsHinweisTexte().front();
    EXPECT_GE(text.Find("f\xfcr Mulde Mulde1"), 0) << text.str();
    EXPECT_LT(text.Find("%1"), 0) << text.str();
}

TEST_F(ContainerPlanung, TheDesignSizesForTheConnectedImperviousArea)
{
    auto m = Planung();
    auto* mulde = dynamic_cast<CMulde*>(m->Objektliste->find(UxString("Mulde1")));
    auto* rigole = dynamic_cast<CRigole*>(m->Objektliste->find(UxString("Rigole1")));
    ASSERT_TRUE(mulde && rigole);
    // A_u = 0.9 × 200 m² flat roof + 1.0 × 150 m² pitched roof + 0.9 × 320 m² asphalt.
    const double Au = 0.9 * 200.0 + 1.0 * 150.0 + 0.9 * 320.0;
    EXPECT_NEAR(mulde->getFlaecheRekursiv() * 10000.0, 670.0, 1e-9);
    EXPECT_NEAR(mulde->getFlaecheRedRekursiv() * 10000.0, Au, 1e-9);
    // The swale takes the rain on its own top as well.
    EXPECT_NEAR(mulde->AngeschlosseneFlaeche(), Au + mulde->fLaenge * mulde->fBreite, 1e-9);
    EXPECT_NEAR(mulde->BemessungsFlaecheAu(), Au, 1e-9);
    EXPECT_NEAR(rigole->BemessungsFlaecheAu(), Au, 1e-9) << "the trench behind the swale";
    auto* mr = dynamic_cast<CBecken*>(m->Objektliste->find(UxString("MR1")));
    ASSERT_NE(mr, nullptr);
    EXPECT_DOUBLE_EQ(mr->BemessungsFlaecheAu(), 0.0) << "the rain on its own swale is no connected area";
}

TEST_F(ContainerPlanung, SurfaceTypesShowTheYearsRainInMillimetres)
{
    auto m = Planung();
    CObjekt* dach = m->AbflBildParamUndurchListe->find(UxString(3003u));
    ASSERT_NE(dach, nullptr);
    // 800 mm a year, of which the flat roof evaporates 25 % and passes on 75 %.
    EXPECT_EQ(dach->GetTabellenText(0, 1), "       800");
    EXPECT_EQ(dach->GetTabellenText(0, 2), "       200");
    EXPECT_EQ(dach->GetTabellenText(0, 4), "       600");
}

namespace {

// The text of every cell of the report's tables, as the table writer puts it between the
// cell's words and its end.
std::vector<std::string> BerichtZellen(const std::string& rtf)
{
    static const std::regex zelle(R"(\\pard\\intbl (?:\\[a-z]+[0-9]*\n?)*(.*?)(?:\\(?:b|i|ul)0\n)?(?:\\q[lcr])?\\cell)");
    std::vector<std::string> zellen;
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), zelle); it != std::sregex_iterator(); ++it)
        zellen.push_back((*it)[1]);
    return zellen;
}

// The decimal character of a text that is one decimal number and nothing else, with or
// without an exponent ("1,23E-5").
std::optional<char> Dezimalzeichen(const std::string& text)
{
    static const std::regex zahl(R"(^\s*-?[0-9]+([.,])[0-9]+(E-?[0-9]+)?\s*$)");
    std::smatch m;
    if (!std::regex_match(text, m, zahl)) return std::nullopt;
    return m[1].str()[0];
}

// Checks every cell of the tables of `info` that is a decimal number against the decimal
// character; gives the number of such cells.
int PruefeZellen(CListenInfo* info, const std::string& wo, char dezimal, const std::function<UxString(int, int)>& text)
{
    int zahlen = 0;
    for (int t = 0; info && t < info->GetAnzahlTabellen(); ++t) {
        CTabellenInfo* tabelle = info->GetTabellenInfo(t);
        for (int c = 0; tabelle && c < tabelle->GetSpalten(); ++c) {
            const std::string zelle = text(t, c).str();
            if (const auto z = Dezimalzeichen(zelle)) {
                ++zahlen;
                EXPECT_EQ(*z, dezimal) << wo << " table " << t << " column " << c << ": " << zelle;
            }
        }
    }
    return zahlen;
}

// Every table of every list, and the tables of the lists that show flow elements or runoff
// parameters of every kind together.
int PruefeTabellen(CTarveloObjekt& m, char dezimal)
{
    int zahlen = 0;
    for (CObjektListe* l : m.GetListen()) {
        if (!l || l == m.Objektliste) continue;
        for (CObjekt* o : *l)
            zahlen += PruefeZellen(l->GetListenInfo(), o->getName().str(), dezimal, [o](int t, int c) {
                // The item number "01.0001" of the bill is an ordinal.
                return c == 0 && dynamic_cast<CMassenTextTitel*>(o) ? UxString() : o->GetTabellenText(t, c);
            });
    }
    for (CObjekt* o : *m.Objektliste) {
        if (auto* a = dynamic_cast<CAbfluss*>(o))
            zahlen += PruefeZellen(CTarveloObjekt::GetListenInfo("CAbfluss"), o->getName().str(), dezimal,
                                   [a](int t, int c) { return a->CAbfluss::GetTabellenText(t, c); });
        if (auto* p = dynamic_cast<CAbflBildParamBasis*>(o))
            zahlen += PruefeZellen(CTarveloObjekt::GetListenInfo("CAbflBildParamBasis"), o->getName().str(), dezimal,
                                   [p](int t, int c) { return p->CAbflBildParamBasis::GetTabellenText(t, c); });
    }
    return zahlen;
}

} // namespace

// The screen's tables, the RTF report and the bill's CSV lines show their numbers with the
// program's decimal character, whichever it is; the bill's item numbers and positions are
// ordinals, not decimals, and keep their own form.
TEST_F(ContainerPlanung, EveryNumberShownUsesTheProgramsDecimalCharacter)
{
    auto m = Planung();
    Vordimensionieren(*m);
    m->bBerichtMassenermittlung = 1;
    new CMassenTextTitel(m.get(), 43, 1, -1, UxString("Erdarbeiten"));
    auto* aushub = new CMassenTextAllg(m.get(), 43, 1, 1, UxString("Aushub"));
    aushub->SetUnit(UxString("[m\xb3]"));
    aushub->SetValue(8.25, 8.25, 1);
    ASSERT_NE(m->GetEinzelsatz("CMassenErmittlung"), nullptr) << "the report writes the bill only with a take-off";

    for (const char dezimal : {',', '.'}) {
        SCOPED_TRACE(std::string("decimal character ") + dezimal);
        testhilfe::Dezimal zeichen(dezimal);
        EXPECT_GT(PruefeTabellen(*m, dezimal), 100) << "the tables show the design's and the balance's numbers";

        // The report's tables.
        const std::string rtf = Bericht(*m, dezimal == ',' ? "komma.rtf" : "punkt.rtf");
        int berichtZahlen = 0;
        bool menge = false;
        for (const std::string& zelle : BerichtZellen(rtf)) {
            if (zelle == "01.0001") continue;
            if (const auto z = Dezimalzeichen(zelle)) {
                ++berichtZahlen;
                EXPECT_EQ(*z, dezimal) << zelle;
            }
            menge = menge || zelle.find(std::string("8") + dezimal + "25") != std::string::npos;
        }
        EXPECT_GT(berichtZahlen, 50);
        EXPECT_TRUE(menge) << "the bill's quantity is in the report";

        // The bill's CSV line: title and position as ordinals, the quantities as numbers.
        std::stringbuf puffer;
        {
            UxCSVOutput out(puffer, "lv.csv", 0, 0, 1, ';', 0);
            aushub->SchreibeLV(out);
        }
        const std::string zeile = puffer.str();
        EXPECT_EQ(zeile.rfind("CMassenTextAllg;1,1;Aushub;", 0), 0u) << zeile;
        const std::string wert = std::string(" *8\\") + dezimal + "25";
        EXPECT_TRUE(std::regex_search(zeile, std::regex(";" + wert + ";" + wert + ";1;"))) << zeile;
    }
}

// The tables of the other programs of the family show the plan's numbers the same way.
TEST_F(ContainerPlanung, TheTablesOfEveryHostUseTheProgramsDecimalCharacter)
{
    for (int host = 1; host <= 8; ++host) {
        SCOPED_TRACE("host " + std::to_string(host));
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        auto m = Planung();
        for (const char dezimal : {',', '.'}) {
            SCOPED_TRACE(std::string("decimal character ") + dezimal);
            testhilfe::Dezimal zeichen(dezimal);
            EXPECT_GT(PruefeTabellen(*m, dezimal), 0);
        }
    }
}

// The report of the plan as its sections give it: the title page with client and project,
// the page header with the firm, its address and "Seite n Von m", the chapters of the kinds
// this program reports in their order with the facilities' tables, the bill, and the closing
// paragraphs as they are quoted.
TEST_F(ContainerPlanung, TheReportOfAPlanHoldsItsChaptersTablesAndNumberedPages)
{
    testhilfe::Dezimal zeichen(',');
    auto m = Planung();
    Vordimensionieren(*m);
    m->pProjektdaten->sProjekt = UxString("Wohnhaus M\xfcller");
    m->pProjektdaten->sAuftraggeber = UxString("Familie M\xfcller");
    m->pFirmendaten->sFirma = UxString("Ingenieurb\xfcro S\xfc" "d");
    m->pFirmendaten->sStrasse = UxString("Bachweg 3");
    m->pFirmendaten->sOrt = UxString("12345 Talstadt");
    m->bBerichtMassenermittlung = 1;
    new CMassenTextTitel(m.get(), 43, 1, -1, UxString("Erdarbeiten"));
    auto* aushub = new CMassenTextAllg(m.get(), 43, 1, 1, UxString("Aushub"));
    aushub->SetUnit(UxString("[m\xb3]"));
    aushub->SetValue(8.25, 8.25, 1);
    const std::string rtf = Bericht(*m, "plan.rtf");
    ASSERT_TRUE(rtftest::GroupsBalanced(rtf));

    // Texts stand in the file as the writer masks them.
    auto im = [](const UxString& text) { return CRtfText::Maskiere(text).str(); };

    // Title page, then the header: the firm, the page fields, the address.
    const auto kopf = rtf.find("{\\header");
    ASSERT_NE(kopf, std::string::npos);
    for (const char* teil : {"Wohnhaus M\xfcller", "Familie M\xfcller"}) EXPECT_LT(rtf.find(im(teil)), kopf) << teil;
    std::size_t p = kopf;
    for (const char* teil : {"Ingenieurb\xfcro S\xfc" "d", " Seite ", "{\\*\\fldinst PAGE ", "  Von ",
                             "{\\*\\fldinst NUMPAGES ", "Bachweg 3, 12345 Talstadt"}) {
        p = rtf.find(teil[0] == '{' ? std::string(teil) : im(teil), p);
        EXPECT_NE(p, std::string::npos) << teil;
    }

    // The chapters in their order, numbered from 1; no chapter of a kind this program
    // does not report.
    const std::vector<CObjektListe*> kapitel = {m->BemessungsregenListe, m->AbflBildParamUndurchListe, m->FlaecheListe,
                                                m->BrauchwasserSpeicherListe, m->FlaechenVersickerungListe, m->MuldeListe,
                                                m->SchachtVersickerungListe, m->MuldenRigolenElementListe, m->SorvanListe,
                                                m->RigoleListe, m->MassenTextListe};
    std::size_t vorher = rtf.find("1. Allgemeines");
    ASSERT_NE(vorher, std::string::npos);
    for (std::size_t i = 0; i < kapitel.size(); ++i) {
        const std::string titel = std::to_string(i + 2) + ". " + im(kapitel[i]->GetTypName());
        const std::size_t hier = rtf.find(titel);
        EXPECT_NE(hier, std::string::npos) << titel;
        EXPECT_GT(hier, vorher) << titel;
        vorher = hier;
    }
    EXPECT_EQ(rtf.find(im(m->GruendachListe->GetTypName())), std::string::npos);
    EXPECT_EQ(rtf.find(std::to_string(kapitel.size() + 2) + ". "), std::string::npos);

    // Every facility's report holds each of its tables, a row per facility with the cells
    // its list shows; the tables in m³ and % name its target (the one in mm of an element
    // without area shows " 0" there).
    const std::vector<std::string> zellen = BerichtZellen(rtf);
    for (CObjektListe* liste : {m->BrauchwasserSpeicherListe, m->FlaechenVersickerungListe, m->MuldeListe,
                                m->SchachtVersickerungListe, m->MuldenRigolenElementListe, m->SorvanListe,
                                m->RigoleListe}) {
        CListenInfo* info = liste->GetListenInfo();
        ASSERT_NE(info, nullptr);
        ASSERT_FALSE(liste->IsEmpty());
        for (CObjekt* o : *liste)
            for (int t = 0; t < info->GetAnzahlTabellen(); ++t) {
                SCOPED_TRACE(o->getName().str() + " table " + std::to_string(t));
                if (t != 1) {
                    EXPECT_EQ(o->GetTabellenText(t, 1), static_cast<CAbfluss*>(o)->getNameZiel());
                }
                std::vector<std::string> zeile;
                for (int c = 0; c < info->GetTabellenInfo(t)->GetSpalten(); ++c)
                    zeile.push_back(im(o->GetTabellenText(t, c)));
                EXPECT_NE(std::search(zellen.begin(), zellen.end(), zeile.begin(), zeile.end()), zellen.end());
            }
    }
    EXPECT_NE(std::find(zellen.begin(), zellen.end(), "01.0001"), zellen.end());

    // The closing paragraphs, last, as they are quoted.
    std::size_t schluss = rtf.find("01.0001");
    for (UINT id : {2546u, 2547u, 2548u}) {
        UxString absatz;
        absatz.LoadString(id);
        const std::size_t hier = rtf.find(im(absatz));
        EXPECT_NE(hier, std::string::npos) << id;
        EXPECT_GT(hier, schluss) << id;
        schluss = hier;
    }

    // Laid out by a word processor the header counts the pages.
    std::string warum;
    bool fehlt = false;
    const std::string text = rtftest::AlsPdfText(dir / "plan.rtf", warum, fehlt);
    if (fehlt) GTEST_SKIP() << warum;
    ASSERT_FALSE(text.empty()) << warum;
    const int seiten = static_cast<int>(std::count(text.begin(), text.end(), '\f'));
    ASSERT_GT(seiten, 3);
    // The text keeps the header's lines apart: the address may stand between the two fields.
    auto seite = [&](int n) {
        std::smatch treffer;
        const std::regex muster("Seite\\s+" + std::to_string(n) + "\\s[\\s\\S]{0,200}?Von\\s+([0-9]+)");
        return std::regex_search(text, treffer, muster) ? std::stoi(treffer[1]) : -1;
    };
    EXPECT_EQ(seite(2), seiten) << text.substr(0, 2000);
    EXPECT_EQ(seite(seiten), seiten);
}

// The balances in the model report: a cistern, a basin, a connected area, a catchment and a
// rain gauge with kept events write their subsections under their lists' chapters, and the
// report switches leave them out.
#include "../objects/RtfTestSupport.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/rain/RegenMD.h"
#include "model/results/AbflussBilanz.h"
#include "model/results/BeckenBilanz.h"
#include "model/results/BrauchwasserBilanz.h"
#include "model/results/RegenBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// A level-3 heading and the table rows that follow it up to the next heading.
struct Abschnitt {
    std::string kopf;
    int zeilen;
};

std::vector<Abschnitt> Unterabschnitte(const std::string& rtf)
{
    static const std::regex kopf("\\\\s([123])\\\\[^{]*\\{\\\\\\*\\\\bkmkstart bkm[0-9]+\\}([^{]*)\\{");
    std::vector<Abschnitt> abschnitte;
    std::vector<std::pair<size_t, std::string>> alle;
    std::vector<int> ebenen;
    for (std::sregex_iterator it(rtf.begin(), rtf.end(), kopf), end; it != end; ++it) {
        alle.emplace_back(static_cast<size_t>(it->position()), (*it)[2]);
        ebenen.push_back(std::stoi((*it)[1]));
    }
    for (size_t i = 0; i < alle.size(); ++i) {
        if (ebenen[i] != 3) continue;
        size_t ende = i + 1 < alle.size() ? alle[i + 1].first : rtf.size();
        abschnitte.push_back({alle[i].second, rtftest::Count(rtf.substr(alle[i].first, ende - alle[i].first), "\\row")});
    }
    return abschnitte;
}

class ResultsBilanzBericht : public rtftest::TempFolder {
protected:
    void SetUp() override
    {
        rtftest::TempFolder::SetUp();
        host = iCallingProgramm_g;
        iCallingProgramm_g = 2;
        CTarveloObjekt::InitTabellen();
        ASSERT_EQ(CMulde::pListenInfo->GetAnzahlTabellen(), 7) << "the tables of the simulation host";
        model = std::make_unique<CTarveloObjekt>();
        model->bBerichtSpeicherereignisse = 1;

        zisterne = new CBrauchwasserSpeicher(model.get(), UxString("Z1"));
        CBrauchwasserBilanz* zb = zisterne->GetBilanz();
        for (double queb : {0.004, 0.002}) {
            auto* e = new CUeberlaufEreignis(model.get());
            e->fMaxQueb = queb;
            zb->GetUeberlaufListe()->AddTail(e);
        }
        zb->GetEntleerungListe()->AddTail(new CEntleerungEreignis(model.get()));

        mulde = new CMulde(model.get(), UxString("M1"));
        CBeckenBilanz* bb = mulde->GetBeckenBilanz();
        for (double v : {5.0, 12.0, 3.0}) {
            bb->GetAktEreignis()->fMaxEinstauVolumen = v;
            bb->AddEreignis(0);
            bb->GetAktEreignis()->Clear();
        }

        flaeche = new CMRFlaeche(model.get(), UxString("F1"));
        Abflussereignisse(flaeche->GetAbflussBilanz(), {0.02, 0.05});
        gebiet = new CGebiet(model.get(), UxString("G1"));
        Abflussereignisse(gebiet->GetAbflussBilanz(), {0.3, 0.1, 0.2});

        regen = new CRegenMD(model.get(), UxString("R1"));
        CRegenBilanz* rb = regen->GetRegenBilanz();
        for (double hn : {7.5, 2.5, 11.0, 4.0}) {
            rb->GetAktEreignis()->fSumHN = hn;
            rb->AddEreignis(3);
            rb->GetAktEreignis()->Clear();
        }
    }
    void TearDown() override
    {
        model.reset();
        CTarveloObjekt::ResetTabellen();
        iCallingProgramm_g = host;
        rtftest::TempFolder::TearDown();
    }
    static void Abflussereignisse(CAbflussBilanz* b, std::initializer_list<double> spitzen)
    {
        for (double q : spitzen) {
            b->GetAktEreignis()->fMaxQzu = q;
            b->AddEreignis(1);
            b->GetAktEreignis()->Clear();
        }
    }
    std::string Bericht()
    {
        std::filesystem::path pfad = dir / "bericht.rtf";
        std::filesystem::remove(pfad);
        UxString name = pfad.string().c_str();
        CRtfFile datei(name);
        EXPECT_EQ(datei.OeffneDatei(), 1);
        EXPECT_EQ(model->SchreibeBericht(&datei), 1);
        datei.SchliesseDatei();
        std::string rtf = rtftest::ReadAll(pfad);
        EXPECT_TRUE(rtftest::GroupsBalanced(rtf));
        return rtf;
    }
    int host = 0;
    platform::ScopedFakeUi ui;
    std::unique_ptr<CTarveloObjekt> model;
    CBrauchwasserSpeicher* zisterne = nullptr;
    CMulde* mulde = nullptr;
    CMRFlaeche* flaeche = nullptr;
    CGebiet* gebiet = nullptr;
    CRegenMD* regen = nullptr;
};

TEST_F(ResultsBilanzBericht, EachBalanceWritesItsSubsectionUnderItsList)
{
    const std::string rtf = Bericht();
    // Chapters of the lists that hold objects, in report order: rain gauges, areas,
    // catchments, cisterns, swales. A section is numbered after its table; the subsection
    // restarts in each.
    const std::vector<Abschnitt> erwartet = {
        // Rain events: table 2 of the gauges, four events under the two header rows.
        {"1.3.1 REGENSCH R1", 2 + 4},
        // The area's flow events: its events table 2, two events.
        {"2.3.1 FLAECHE F1", 2 + 2},
        // The catchment's flow events: its events table 2, three events.
        {"3.3.1 GEBIET G1", 2 + 3},
        // The cistern's four result lists, tables 6 to 9: two overflows, one emptying, none.
        {"4.7.1 ZISTERNE Z1", 2 + 2},
        {"4.8.1 ZISTERNE Z1", 2 + 1},
        {"4.9.1 ZISTERNE Z1", 2},
        {"4.10.1 ZISTERNE Z1", 2},
        // The swale's stored-water events: table 6, three events.
        {"5.7.1 MULDE M1", 2 + 3},
    };
    std::vector<Abschnitt> gefunden = Unterabschnitte(rtf);
    ASSERT_EQ(gefunden.size(), erwartet.size()) << rtf;
    for (size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(gefunden[i].kopf, erwartet[i].kopf) << i;
        EXPECT_EQ(gefunden[i].zeilen, erwartet[i].zeilen) << erwartet[i].kopf;
    }
    // The rows are the kept events in rank order: the largest depth first.
    const size_t regen = rtf.find("1.3.1 REGENSCH R1");
    const size_t elf = rtf.find("11.00", regen), sieben = rtf.find("7.50", regen);
    EXPECT_LT(elf, sieben);
    EXPECT_LT(sieben, rtf.find("2.1 ", regen));
    // The catchment's events by peak inflow in l/s: the largest first.
    const size_t gebiet = rtf.find("3.3.1 GEBIET G1");
    const size_t q300 = rtf.find("300.00", gebiet), q200 = rtf.find("200.00", gebiet),
                 q100 = rtf.find("100.00", gebiet);
    EXPECT_LT(q300, q200);
    EXPECT_LT(q200, q100);
    EXPECT_LT(q100, rtf.find("4.1 ", gebiet));
}

TEST_F(ResultsBilanzBericht, EventTablesMakeTheKeptEventsCurrent)
{
    struct Fall {
        CAbfluss* objekt;
        int tabelle;
        bool ereignisse;
    };
    // The area's and the catchment's events are their table 2 in this host.
    const Fall faelle[] = {{flaeche, 2, true}, {flaeche, 0, false}, {flaeche, 1, false},
                           {gebiet, 2, true},  {gebiet, 0, false},  {gebiet, 1, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.objekt->getName().str() << " table " << f.tabelle);
        CAbflussBilanz* b = f.objekt->GetAbflussBilanz();
        b->setEreignisListe(f.ereignisse ? nullptr : b->GetEinstauListe());
        EXPECT_EQ(f.objekt->GetEinzelAnzeige(f.tabelle), f.ereignisse ? 1 : 0);
        CEreignisListe* antwort = f.objekt->GetAktiveEinzelListe(f.tabelle);
        EXPECT_EQ(b->GetEreignisListe(), f.ereignisse ? b->GetEinstauListe() : nullptr);
        // The catchment answers with its kept events for every table, the area only for its
        // event table.
        EXPECT_EQ(antwort, f.ereignisse || f.objekt == gebiet ? b->GetEinstauListe() : nullptr);
    }
}

TEST_F(ResultsBilanzBericht, SwitchesLeaveTheBalancesOut)
{
    struct Fall {
        const char* was;
        std::function<void()> schalte;
        std::vector<std::string> fehlt; // owners whose subsections are gone
    };
    const Fall faelle[] = {
        {"storage-event tables off", [this] { model->bBerichtSpeicherereignisse = 0; },
         {"Z1", "R1", "F1", "G1"}},
        {"the swale's event table not in the report",
         [] { CMulde::pListenInfo->GetBerichtInfo(6)->bBericht = 0; }, {"M1"}},
        // Water-balance tables are tables of the objects; the balances stay.
        {"water-balance tables off", [this] { model->bBerichtWasserbilanz = 0; }, {}},
        {"the basin balance's own switch 0", [this] { mulde->GetBeckenBilanz()->setAktiv(0); },
         {"M1"}},
        {"the rain balance's own switch 0", [this] { regen->GetRegenBilanz()->setAktiv(0); },
         {"R1"}},
        {"the area's flow balance's own switch 0", [this] { flaeche->GetAbflussBilanz()->setAktiv(0); },
         {"F1"}},
        {"the catchment's flow balance's own switch 0", [this] { gebiet->GetAbflussBilanz()->setAktiv(0); },
         {"G1"}},
    };
    const std::vector<std::string> alle = {"R1", "F1", "G1", "Z1", "M1"};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        CTarveloObjekt::ResetTabellen();
        model->bBerichtSpeicherereignisse = 1;
        model->bBerichtWasserbilanz = 1;
        for (auto* b : std::initializer_list<CBilanz*>{mulde->GetBeckenBilanz(), regen->GetRegenBilanz(),
                                                        flaeche->GetAbflussBilanz(), gebiet->GetAbflussBilanz()})
            b->setAktiv(1);
        fall.schalte();
        std::map<std::string, int> je;
        for (const Abschnitt& a : Unterabschnitte(Bericht()))
            ++je[a.kopf.substr(a.kopf.rfind(' ') + 1)];
        for (const std::string& o : alle) {
            bool weg = std::find(fall.fehlt.begin(), fall.fehlt.end(), o) != fall.fehlt.end();
            EXPECT_EQ(je[o] == 0, weg) << o;
        }
    }
}

} // namespace

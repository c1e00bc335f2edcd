// The closing message of "Alle Systemelemente neu dimensionieren" over generated plans: every
// facility a part of it names carries in its row of the design table what the part says of it,
// and a long run is summed up with counts, so that the message stays short.
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/SickerBecken.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a heading of the message says of each facility it names, as its row's mark shows it.
struct Aussage {
    const char* kopf;   // words of the heading
    char marke;         // the mark the row carries, or lacks
    bool traegt;
};
const Aussage kAussagen[] = {
    {"und tragen ! in der Tabelle", '!', true},
    {"tragen kein ! in der Tabelle", '!', false},
    {"sie bleiben mit * in der Tabelle", '*', true},
};

template <class T>
T* Element(CTarveloObjekt& m, const std::string& name)
{
    auto* e = new T(&m, UxString(name.c_str()));
    e->Neu();
    auto* auslass = static_cast<CAbfluss*>(m.pNirvana);
    e->setZiel(auslass);
    e->setNameZiel(auslass->getName());
    return e;
}

// A plan of `n` facilities of four kinds, each with a roof of its own: soils from tight to
// open, small roofs to large, sizes from none to long, drawn from `saat`.
std::unique_ptr<CTarveloObjekt> Plan(platform::CFakeWnd& fenster, unsigned saat, int n)
{
    auto m = std::make_unique<CTarveloObjekt>(&fenster, UxString("Plan"), 0.0);
    std::mt19937 zufall(saat);
    const double kf[] = {1e-7, 5e-7, 1e-6, 3e-6, 1e-5, 5e-5, 2e-4, 1e-3};
    const double hektar[] = {0.002, 0.01, 0.05, 0.2, 0.8};
    const double laenge[] = {0.0, 1.0, 5.0, 20.0, 80.0};
    for (int i = 0; i < n; ++i) {
        const std::string nr = std::to_string(i + 1);
        CSickerBecken* b = nullptr;
        switch (zufall() % 4) {
        case 0: b = Element<CMulde>(*m, "Mulde " + nr); break;
        case 1: b = Element<CRigole>(*m, "Rigole " + nr); break;
        case 2: b = Element<CSchachtVersickerung>(*m, "Schacht " + nr); break;
        default: b = Element<CFlaechenVersickerung>(*m, "FLV " + nr); break;
        }
        b->setKfWert(kf[zufall() % std::size(kf)]);
        if (!dynamic_cast<CSchachtVersickerung*>(b)) b->fLaenge = laenge[zufall() % std::size(laenge)];
        b->BerechneVolumenEtc();
        auto* f = new CMRFlaeche(m.get(), UxString(("Dach " + nr).c_str()));
        f->Neu();
        f->setFlaeche(hektar[zufall() % std::size(hektar)]);
        f->setNameABP(UxString(3003u));
        f->setZiel(b);
        f->setNameZiel(b->getName());
    }
    m->InitBestand();
    return m;
}

// Whether the text names the facility: its name, not the start of a longer one.
bool Nennt(const std::string& text, const std::string& name)
{
    for (size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, pos + 1)) {
        const size_t ende = pos + name.size();
        const bool davor = pos == 0 || !std::isalnum(static_cast<unsigned char>(text[pos - 1]));
        const bool danach = ende >= text.size() || !std::isalnum(static_cast<unsigned char>(text[ende]));
        if (davor && danach) return true;
    }
    return false;
}

class ContainerSchlussmeldung : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }
    void TearDown() override { iCallingProgramm_g = host; }

    platform::ScopedFakeUi ui;
    platform::CFakeWnd fenster;
    int host = 0;
};

} // namespace

TEST_F(ContainerSchlussmeldung, EverySentenceIsTrueOfEveryFacilityItNames)
{
    std::map<std::string, int> genannt; // how often each heading named a facility, over all plans
    std::vector<std::string> falsch;
    for (unsigned saat = 1; saat <= 4; ++saat)
        for (int abmessung = 0; abmessung < 3; ++abmessung) {
            auto m = Plan(fenster, saat, 50);
            ui.ClearCalls();
            ui.QueueMessageBoxAnswer(IDOK);
            m->Vordimensionierung(nullptr, 0, abmessung);
            const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
            ASSERT_EQ(boxen.size(), 1u) << "one message at the end of the run";
            const std::string text = boxen.front().text.str();
            std::map<std::string, std::string> marke;
            for (const SBemessungsZeile& z : Bemessungstabelle(m.get())) marke[z.sName.str()] = z.sMarke.str();

            // The parts, each under its heading, apart by an empty line.
            std::vector<std::string> teile;
            for (size_t a = 0, e; a < text.size(); a = e + 2) {
                e = text.find("\n\n", a);
                if (e == std::string::npos) e = text.size();
                teile.push_back(text.substr(a, e - a));
            }
            for (const std::string& teil : teile)
                for (const Aussage& aussage : kAussagen) {
                    if (teil.find(aussage.kopf) == std::string::npos) continue;
                    for (const auto& [name, m_] : marke) {
                        if (!Nennt(teil, name)) continue;
                        ++genannt[aussage.kopf];
                        if ((m_.find(aussage.marke) != std::string::npos) != aussage.traegt)
                            falsch.push_back("plan " + std::to_string(saat) + "/" + std::to_string(abmessung) + ": \"" +
                                             aussage.kopf + "\" names " + name + ", whose row shows \"" + m_ + "\"");
                    }
                }
        }
    for (const Aussage& a : kAussagen) EXPECT_GT(genannt[a.kopf], 0) << "no plan had a facility under \"" << a.kopf << "\"";
    EXPECT_TRUE(falsch.empty()) << falsch.size() << " wrong:\n" << [&] {
        std::ostringstream s;
        for (const std::string& f : falsch) s << f << "\n";
        return s.str();
    }();
}

TEST_F(ContainerSchlussmeldung, ALongRunIsSummedUpByCountsAndNamesAndTheRowsKeepTheDetail)
{
    // 2,000 swales on tight soil: each fails, each row says why.
    auto m = std::make_unique<CTarveloObjekt>(&fenster, UxString("Plan"), 0.0);
    for (int i = 1; i <= 2000; ++i) {
        const std::string nr = std::to_string(i);
        auto* b = Element<CMulde>(*m, "Mulde " + nr);
        b->setKfWert(1e-6);
        auto* f = new CMRFlaeche(m.get(), UxString(("Dach " + nr).c_str()));
        f->Neu();
        f->setFlaeche(0.01);
        f->setNameABP(UxString(3003u));
        f->setZiel(b);
        f->setNameZiel(b->getName());
    }
    m->InitBestand();
    ui.QueueMessageBoxAnswer(IDOK);
    m->Vordimensionierung(nullptr, 0, 0);
    const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 1u);
    const std::string text = boxen.front().text.str();
    EXPECT_NE(text.find("Anlagen (2000): Mulde 1, Mulde 2, "), std::string::npos) << text;
    EXPECT_NE(text.find("und 1988 weitere"), std::string::npos) << text;
    // A screen's worth: the detail is in the rows.
    EXPECT_LT(text.size(), 1500u) << text;
    for (const SBemessungsZeile& z : Bemessungstabelle(m.get())) {
        SCOPED_TRACE(z.sName.str());
        EXPECT_NE(z.sMarke.str().find('!'), std::string::npos);
        EXPECT_NE(z.sHinweis.str().find("Entleerungszeit"), std::string::npos) << z.sHinweis.str();
    }
}

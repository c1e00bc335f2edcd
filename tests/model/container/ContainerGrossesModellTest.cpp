// A model of 10,000 elements through the archive and both layouts of the system file: read
// back, it is the model that was written, element for element, link for link, and it writes
// the same file again.
#include "DateiTestElemente.h"

#include "../objects/ModellGlobale.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Global.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kElemente = 10000;

std::string Lies(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Swales in a tree of four predecessors each, every tenth element a green roof and every
// seventh an area draining into a swale; names out of order, so that no lookup is lucky.
std::unique_ptr<CTarveloObjekt> GrossesModell()
{
    auto m = std::make_unique<CTarveloObjekt>(nullptr, "Gross", 0.0);
    const UxString parameter = m->AbflBildParamUndurchListe->GetHead()->getName();
    std::vector<UxString> mulden;
    for (int i = 0; i < kElemente; ++i) {
        const std::string nr = std::to_string((i * 7919) % kElemente);
        CTestWBElement* e;
        if (i % 10 == 9) {
            auto* d = new CTestGruendach(m.get(), ("Dach " + nr).c_str());
            d->iTypNummer = i % 5;
            d->fFlaecheHa = 0.001 * (i % 97);
            e = d;
        } else if (i % 7 == 6) {
            auto* f = new CTestFlaeche(m.get(), ("Fl\xe4" "che " + nr).c_str());
            f->fFlaecheHa = 0.01 * (i % 13) + 0.5;
            f->sParameter = parameter;
            e = f;
        } else {
            e = new CTestMuldeWB(m.get(), ("Mulde " + nr).c_str());
        }
        e->setNameZiel(mulden.empty() ? m->pNirvana->getName() : mulden[(mulden.size() - 1) / 4]);
        // An area takes its shares from its parameter set.
        if (e->isTypeOf() != TYP_FLAECHE)
            e->setWBProz(10.0 + i % 7, 20.0 + i % 3, 70.0 - i % 7 - i % 3);
        if (e->isTypeOf() == 8440)
            mulden.push_back(e->getName());
    }
    m->InitBestand();
    return m;
}

// One line per flow element: class, name, target as named and as linked, shares where the
// layout holds them, and the test classes' own values.
std::vector<std::string> Elemente(CTarveloObjekt& m, bool anteile)
{
    std::vector<std::string> v;
    for (CObjekt* o : *m.AbflussListe) {
        auto* e = dynamic_cast<CTestWBElement*>(o);
        if (!e) {
            v.push_back(std::string("- ") + o->getName().str());
            continue;
        }
        CAbfluss* ziel = e->getAbfluss();
        std::string z = std::string(e->GetRuntimeClass()->m_lpszClassName) + ' ' + e->getName().str() + " > " +
                        e->getNameZiel().str() + " = " + (ziel ? ziel->getName().str() : "(none)") + ' ' +
                        std::to_string(e->fFlaecheHa) + ' ' + std::to_string(e->iTypNummer) + ' ' +
                        e->sParameter.str();
        if (anteile)
            z += ' ' + std::to_string(e->getProzVerd()) + '/' + std::to_string(e->getProzQab()) + '/' +
                 std::to_string(e->getProzVers());
        v.push_back(z);
    }
    return v;
}

class ContainerGrossesModell : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistriereTestWB();
        iCallingProgramm_g = 6;
        dezimal = platform::DecimalChar();
        platform::SetDecimalChar('.');
        dir = std::filesystem::temp_directory_path() / ("kalvena-gross-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        EntferneTestWB();
        platform::SetDecimalChar(dezimal);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static void SchreibeCSV(CTarveloObjekt& m, const std::filesystem::path& p)
    {
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        m.SchreibeObjekt(out);
    }
    static std::unique_ptr<CTarveloObjekt> LiesCSV(const std::filesystem::path& p)
    {
        UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
        return std::make_unique<CTarveloObjekt>(nullptr, in, 0.0, 0);
    }

    ModellGlobale globale;
    platform::ScopedFakeUi ui;
    char dezimal = '.';
    std::filesystem::path dir;
};

TEST_F(ContainerGrossesModell, ArchiveGivesBackTheModelInItsOrder)
{
    auto a = GrossesModell();
    const std::filesystem::path eins = dir / "eins.qxd", zwei = dir / "zwei.qxd";
    ASSERT_EQ(a->SpeichereDatei(eins.c_str()), 1);
    std::unique_ptr<CTarveloObjekt> b(CTarveloObjekt::LeseDatei(eins.c_str(), nullptr));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bLeseFehler, 0);
    const auto soll = Elemente(*a, true);
    ASSERT_EQ(soll.size(), static_cast<std::size_t>(kElemente) + 2) << "with the outlet and the groundwater";
    EXPECT_EQ(Elemente(*b, true), soll);
    EXPECT_EQ(b->Objektliste->GetCount(), a->Objektliste->GetCount());
    ASSERT_EQ(b->SpeichereDatei(zwei.c_str()), 1);
    EXPECT_TRUE(Lies(zwei) == Lies(eins)) << "saved again, the file is the same to the byte";
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
}

// The water-balance layout (host 6) with the shares, the general one (host 2) without; the
// reader places the groundwater element apart, so the elements are compared as a set. The
// file a read model writes is written again by the model read from it (the first one may
// differ in the last digit of areas, which the water-balance layout turns from ha to m²).
TEST_F(ContainerGrossesModell, SystemFileGivesBackTheModelInEitherLayout)
{
    for (int host : {6, 2}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        auto a = GrossesModell();
        const std::filesystem::path eins = dir / "eins.csv", zwei = dir / "zwei.csv", drei = dir / "drei.csv";
        SchreibeCSV(*a, eins);
        // The water-balance layout names what it does not hold, once for each read.
        const int lesen = host == 6 ? 2 : 0;
        for (int i = 0; i < lesen; ++i)
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        auto b = LiesCSV(eins);
        auto soll = Elemente(*a, host == 6), ist = Elemente(*b, host == 6);
        std::sort(soll.begin(), soll.end());
        std::sort(ist.begin(), ist.end());
        EXPECT_EQ(ist, soll);
        SchreibeCSV(*b, zwei);
        SchreibeCSV(*LiesCSV(zwei), drei);
        EXPECT_TRUE(Lies(drei) == Lies(zwei));
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), static_cast<size_t>(lesen));
        EXPECT_EQ(ui.PendingAnswers(), 0);
        ui.ClearCalls();
    }
}

} // namespace

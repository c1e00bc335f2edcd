// The folder exports (the dBase set, the shapefile folder) under a failure at each call of
// their file operations in turn: every write of every table and layer is checked, and the
// new set takes the old one's places together or not at all.
#include "JedeAntwortUi.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/network/Fliessgewaesser.h"
#include "model/objects/Global.h"
#include "tests/common/SatzBedingungen.h"
#include "tests/common/SchreibBedingungen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fixture for exports that depend on the global host number. The host found at the start is kept
// in `host` and put back at the end, so a case may change it freely.
class ContainerOrdnerSatzBasis : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        // The process id keeps test processes running at the same time out of each other's
        // folders. A folder left behind under the same id is cleared before use.
        ordner = fs::temp_directory_path() / ("kalvena-ordnersatz-" + std::to_string(getpid()));
        fs::remove_all(ordner);
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        // The tables are built for the current host, so they are built again after the number is
        // put back; otherwise later tests would run with the tables of the case's host.
        CTarveloObjekt::InitTabellen();
        fs::remove_all(ordner);
    }
    // A stream into an outlet, in the host's tables.
    static void Modell(CTarveloObjekt& m, const char* name)
    {
        m.InitAllgemeinesEtc();
        new CNirvana(&m, UxString("Auslass"));
        auto* zufluss = new CFliessgewaesser(&m, UxString(name));
        // The link is given by name only and resolved in Zuordnen(), so both elements must exist
        // before that call.
        zufluss->setNameZiel(UxString("Auslass"));
        zufluss->setGKK(100.0, 200.0);
        m.Zuordnen();
        m.SetzeVorgaenger(0);
        m.ReihenfolgeAbfluss();
    }
    int host = 6;
    fs::path ordner;
};

// One export into one host's tables, swept with one kind of failure.
struct Fall {
    const char* name;
    int (CTarveloObjekt::*schreibe)(UxString);
    int host;
    // The table in Faelle() leaves this at 0; the loop there sets the real kind for each copy.
    unsigned stoerung;
};

// Gives names such as DBase_Host2_EIO, with only characters gtest accepts in a test name. Any kind
// other than the first two is named DiskGone, so a fourth kind would need its own branch to keep
// the names unique.
std::string FallName(const ::testing::TestParamInfo<Fall>& info)
{
    const char* art = info.param.stoerung == testhilfe::kEA ? "EIO" : info.param.stoerung == testhilfe::kVoll ? "ENOSPC" : "DiskGone";
    return std::string(info.param.name) + "_Host" + std::to_string(info.param.host) + "_" + art;
}

void PrintTo(const Fall& f, std::ostream* os) { *os << FallName({f, 0}); }

std::vector<Fall> Faelle()
{
    std::vector<Fall> faelle;
    const Fall ausfuhren[] = {
        {"DBase", &CTarveloObjekt::SchreibeDBaseDateien, 2, 0}, {"DBase", &CTarveloObjekt::SchreibeDBaseDateien, 4, 0},
        {"DBase", &CTarveloObjekt::SchreibeDBaseDateien, 6, 0}, {"Shape", &CTarveloObjekt::SchreibeShapeDateien, 2, 0},
        {"Shape", &CTarveloObjekt::SchreibeShapeDateien, 6, 0},
    };
    // Five exports times three kinds of failure give 15 cases. `f` is a copy, so the constant
    // table stays as it is.
    for (Fall f : ausfuhren)
        for (unsigned art : {testhilfe::kEA, testhilfe::kVoll, testhilfe::kWeg}) {
            f.stoerung = art;
            faelle.push_back(f);
        }
    return faelle;
}

class ContainerOrdnerSatz : public ContainerOrdnerSatzBasis, public ::testing::WithParamInterface<Fall> {};

} // namespace

TEST_P(ContainerOrdnerSatz, EveryWriteIsCheckedAndTheSetTakesItsPlacesTogether)
{
    const Fall& a = GetParam();
    iCallingProgramm_g = a.host;
    CTarveloObjekt::InitTabellen();
    fs::create_directories(ordner);
    // The old set: the model's export before a second stream came.
    CTarveloObjekt model(nullptr, UxString("Satz"), 0.0);
    Modell(model, "Zufluss");
    {
        JedeAntwortUi jede;
        ASSERT_EQ((model.*a.schreibe)(UxString(ordner.c_str())), 1) << jede.texte.back();
    }
    const auto alt = testhilfe::Stand(ordner);
    // The second stream makes the new export differ from the old one, so that a mixture of old and
    // new files can be told from either whole set.
    auto* zweiter = new CFliessgewaesser(&model, UxString("Zweiter"));
    zweiter->setNameZiel(UxString("Auslass"));
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    model.ReihenfolgeAbfluss();
    std::vector<std::string> namen;
    // Stems, not file names: x.shp and x.dbf both give x, so a name can occur more than once.
    for (const auto& [name, inhalt] : alt)
        namen.push_back(fs::path(name).stem().string());
    auto vorbereiten = [&] {
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        for (const auto& [name, inhalt] : alt)
            std::ofstream(ordner / name, std::ios::binary) << inhalt;
    };
    // No value means the export returned 1; a string holds what it reported on failing, and is
    // empty if it reported nothing.
    auto ausfuehren = [&]() -> std::optional<std::string> {
        JedeAntwortUi jede;
        const int ergebnis = (model.*a.schreibe)(UxString(ordner.c_str()));
        std::string meldung;
        for (const std::string& t : jede.Fehler())
            if (t.find("existiert") == std::string::npos)
                meldung += t + "\n";
        if (ergebnis == 1) {
            EXPECT_EQ(meldung, "");
            return std::nullopt;
        }
        // A failed export must not also tell the user that it was completed.
        for (const std::string& t : jede.texte)
            EXPECT_EQ(t.find("abgeschlossen"), std::string::npos) << t;
        return meldung;
    };
    const testhilfe::SatzBilanz b = testhilfe::PruefeSatz(ordner, vorbereiten, ausfuehren, namen, a.stoerung);
    std::cout << FallName({a, 0}) << ": " << b.aufrufe << " calls; of the failures made at them " << b.gemeldet
              << " reported, " << b.ganz << " left the whole new set\n";
}

INSTANTIATE_TEST_SUITE_P(ContainerAusfuhren, ContainerOrdnerSatz, ::testing::ValuesIn(Faelle()), FallName);

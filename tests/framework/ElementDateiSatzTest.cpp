// The single element export (element file and element CSV) with each call of its file
// operations failing in turn: no success is reported after a failed write, the old file stays
// as it was and nothing is left beside it.
#include "framework/TreeViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/network/Fliessgewaesser.h"
#include "tests/common/SatzBedingungen.h"
#include "tests/model/container/JedeAntwortUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pairs a file name with the function that writes it. Both writers have the same signature, so one
// loop puts the two formats through the same checks.
struct Ausfuhr {
    const char* datei;
    bool (*schreibe)(CTarveloObjekt*, const CString&, const std::vector<CObjekt*>&);
};

} // namespace

TEST(ElementExport, AFailedWriteIsToldAndKeepsTheOldFile)
{
    const Ausfuhr ausfuhren[] = {
        {"element.qxe", &CTreeViewBasis::SchreibeElementDatei},
        {"element.csv", &CTreeViewBasis::SchreibeElementCsv},
    };
    const fs::path ordner = fs::temp_directory_path() / ("kalvena-elementsatz-" + std::to_string(::getpid()));
    CTarveloObjekt model(nullptr, UxString("Satz"), 0.0);
    model.InitAllgemeinesEtc();
    CObjekt* auslass = new CNirvana(&model, UxString("Auslass"));
    auto* strecke = new CFliessgewaesser(&model, UxString("Strecke"));
    // The reach names the outlet as its target, so the element written as the new file refers to
    // another object of the model.
    strecke->setNameZiel(UxString("Auslass"));
    for (const Ausfuhr& a : ausfuhren) {
        SCOPED_TRACE(a.datei);
        const fs::path ziel = ordner / a.datei;
        const CString pfad(ziel.c_str());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        // The old file holds the outlet; the new one the reach.
        {
            JedeAntwortUi jede;
            ASSERT_TRUE(a.schreibe(&model, pfad, {auslass}));
        }
        // The old content is kept in memory because the folder is deleted and rebuilt for the runs
        // that follow.
        std::string alt;
        {
            std::ifstream in(ziel, std::ios::binary);
            alt.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Puts the folder back to the old file alone before a run, so that leftovers of one failed
        // attempt cannot be blamed on the next.
        auto vorbereiten = [&] {
            fs::remove_all(ordner);
            fs::create_directories(ordner);
            std::ofstream(ziel, std::ios::binary) << alt;
        };
        // Returns nothing after a success and the collected messages after a failure. Both
        // directions are checked: a success must be silent, and a failure must have told the user
        // something.
        auto ausfuehren = [&]() -> std::optional<std::string> {
            JedeAntwortUi jede;
            const bool ok = a.schreibe(&model, pfad, {strecke});
            std::string meldung;
            for (const std::string& t : jede.texte)
                meldung += t + "\n";
            if (ok) {
                EXPECT_EQ(meldung, "");
                return std::nullopt;
            }
            EXPECT_NE(meldung, "");
            return meldung;
        };
        const testhilfe::SatzBilanz b = testhilfe::PruefeSatz(ordner, vorbereiten, ausfuehren, {fs::path(a.datei).stem().string()});
        // At least one failure must have been reported. Otherwise the test could pass without a
        // failed write ever having reached the export.
        EXPECT_GT(b.gemeldet, 0);
        std::cout << a.datei << ": " << b.aufrufe << " calls; of the failures made at them " << b.gemeldet
                  << " reported, " << b.ganz << " left the whole new file\n";
    }
    fs::remove_all(ordner);
}

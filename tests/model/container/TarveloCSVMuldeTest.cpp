// A real swale through the water-balance layout: its soil storage belongs to the swale and
// must not become a model object of its own.
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

TEST(ContainerCsvMulde, SwaleKeepsItsSoilStorageThroughTheWaterBalanceLayout)
{
    platform::ScopedFakeUi ui;
    const int host = iCallingProgramm_g;
    iCallingProgramm_g = 6;
    const char dezimal = platform::DecimalChar();
    platform::SetDecimalChar('.');
    const auto dir = std::filesystem::temp_directory_path() / ("kalvena-mulde-wb-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto datei = dir / "wb.csv";

    auto a = std::make_unique<CTarveloObjekt>(nullptr, UxString("Neu"), 0.0);
    new CMulde(a.get(), UxString("Mulde A"));
    ASSERT_EQ(a->BodenSpeicherListe->GetCount(), 0);
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', 0);
        a->SchreibeObjekt(out);
    }
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        // The file holds the swale's water balance alone: the message names the rest.
        ui.QueueMessageBoxAnswer(IDOK, "Ma\xdfnahmen (Mulde (1))");
        auto b = std::make_unique<CTarveloObjekt>(nullptr, *std::make_unique<UxCSVInput>(datei.c_str(), 0, 0, 0, ';', 0), 0.0, 0);
        auto* gelesen = dynamic_cast<CMulde*>(b->MuldeListe->find(UxString("Mulde A")));
        ASSERT_NE(gelesen, nullptr);
        ASSERT_NE(gelesen->GetBodenSpeicher(), nullptr);
        EXPECT_EQ(b->BodenSpeicherListe->GetCount(), 0) << "the swale's own soil storage is no model object";
        EXPECT_FALSE(b->Objektliste->Contains(gelesen->GetBodenSpeicher()));
        // Written again, the file holds the same records.
        UxCSVOutput out((dir / "wb2.csv").c_str(), 0, 0, 0, 1, ';', 0);
        b->SchreibeObjekt(out);
        b.reset(); // deletes every object once
    }
    a.reset();
    iCallingProgramm_g = host;
    platform::SetDecimalChar(dezimal);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

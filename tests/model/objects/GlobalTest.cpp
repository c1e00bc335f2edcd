#include "model/objects/Global.h"
#include "model/objects/GlobalKarte.h"
#include "platform/MapControl.h"
#include "platform/Object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

struct RundFall {
    double x;
    int stellen;
    int auf;
    double erwartet;
};

TEST(ObjectsGlobal, fRoundToDecimals)
{
    const RundFall faelle[] = {
        {1.231, 2, 1, 1.24}, {1.231, 2, 0, 1.23}, {1.1, 2, 1, 1.1},   {1.13, 2, 0, 1.13},
        {2.0, 3, 1, 2.0},    {0.1, 1, 1, 0.1},    {-1.239, 2, 1, -1.23}, {-1.239, 2, 0, -1.23},
        {0.0001, 2, 1, 0.01}, {5.5, 0, 0, 5.0},  {5.5, 0, 1, 6.0},
    };
    for (const RundFall& f : faelle)
        EXPECT_DOUBLE_EQ(fRound(f.x, f.stellen, f.auf), f.erwartet) << f.x << " " << f.stellen << " " << f.auf;
}

struct SchrittFall {
    double x;
    double schritt;
    int auf;
    double erwartet;
};

TEST(ObjectsGlobal, fRoundToSteps)
{
    const SchrittFall faelle[] = {
        {0.1234, 0.01, 1, 0.13}, {0.12, 0.01, 1, 0.12},   {-0.125, 0.01, 0, -0.12}, {0.29, 0.01, 0, 0.29},
        {0.29, 0.01, 1, 0.29},   {1.2, 0.5, 1, 1.5},      {1.2, 0.5, 0, 1.0},       {0.12 + 5e-8, 0.01, 1, 0.12},
        {3.0, 0.0, 1, 3.0},
    };
    for (const SchrittFall& f : faelle)
        EXPECT_NEAR(fRound(f.x, f.schritt, f.auf), f.erwartet, 1e-12) << f.x << " " << f.schritt << " " << f.auf;
}

TEST(ObjectsGlobal, iRoundHalfDown)
{
    const std::pair<double, int> faelle[] = {{0.5, 0}, {0.5000001, 1}, {-0.5, -1}, {2.5, 2}, {-2.5, -3}, {1.49, 1}, {-0.2, 0}};
    for (auto [x, n] : faelle)
        EXPECT_EQ(iRound(x), n) << x;
}

TEST(ObjectsGlobal, CheckVersionsNummer)
{
    EXPECT_EQ(CheckVersionsNummer(3.413, 3.412), 1);
    EXPECT_EQ(CheckVersionsNummer(3.41205, 3.412), 0);
    EXPECT_EQ(CheckVersionsNummer(3.4, 3.412), 0);
    EXPECT_EQ(CheckVersionsNummer(3.761, 3.76105), 0);
    EXPECT_EQ(CheckVersionsNummer(3.761, 3.7612), 0);
    EXPECT_EQ(CheckVersionsNummer(3.7612, 3.761), 1);
    EXPECT_EQ(CheckVersionsNummer(3.76105, 3.761), 0);
}

TEST(ObjectsGlobal, bBooltext)
{
    for (const char* ja : {"ja", "Yes", "true", "J", "t"})
        EXPECT_EQ(bBooltext(UxString(ja)), 1) << ja;
    for (const char* nein : {"nein", "", "1", "falsch"})
        EXPECT_EQ(bBooltext(UxString(nein)), 0) << nein;
}

TEST(ObjectsGlobal, DrawPfeilPointsAlongTheLine)
{
    CRecordingDC dc;
    CPoint von(0, 0), nach(100, 0);
    DrawPfeil(&dc, von, nach, 10.0, 0.5, PS_DASH, RGB(255, 0, 0));
    auto linien = dc.RecordsOf(CDC::Op::Line);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].call.points, (std::vector<CPoint>{CPoint(0, 0), CPoint(100, 0)}));
    EXPECT_EQ(linien[0].state.pen.style, PS_DASH);
    EXPECT_EQ(linien[0].state.pen.color, RGB(255, 0, 0));
    auto dreiecke = dc.RecordsOf(CDC::Op::Polygon);
    ASSERT_EQ(dreiecke.size(), 1u);
    EXPECT_EQ(dreiecke[0].call.points, (std::vector<CPoint>{CPoint(50, 0), CPoint(40, 5), CPoint(40, -5)}));
    EXPECT_EQ(dreiecke[0].state.brush.color, RGB(255, 0, 0));

    // Upward and with odd ends: the middle is halved toward zero, the head points along.
    dc.ClearRecords();
    CPoint a(1, 1), b(1, -20);
    DrawPfeil(&dc, a, b, 4.0, 1.0, PS_SOLID, RGB(0, 0, 0));
    dreiecke = dc.RecordsOf(CDC::Op::Polygon);
    ASSERT_EQ(dreiecke.size(), 1u);
    EXPECT_EQ(dreiecke[0].call.points, (std::vector<CPoint>{CPoint(1, -9), CPoint(5, -5), CPoint(-3, -5)}));
    // The painter's pen and brush are back.
    EXPECT_TRUE(dc.GetState().pen == CRecordingDC().GetState().pen);
    EXPECT_EQ(dc.GetState().brush.color, CRecordingDC().GetState().brush.color);

    // The map window's form draws the same on its device context.
    dc.ClearRecords();
    CMap1 map;
    DrawPfeil(dc.GetSafeHdc(), map, von, nach, 10.0, 0.5, PS_DASH, RGB(255, 0, 0));
    linien = dc.RecordsOf(CDC::Op::Line);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].call.points, (std::vector<CPoint>{CPoint(0, 0), CPoint(100, 0)}));
    dreiecke = dc.RecordsOf(CDC::Op::Polygon);
    ASSERT_EQ(dreiecke.size(), 1u);
    EXPECT_EQ(dreiecke[0].call.points, (std::vector<CPoint>{CPoint(50, 0), CPoint(40, 5), CPoint(40, -5)}));
    EXPECT_EQ(dreiecke[0].state.brush.color, RGB(255, 0, 0));
}

class ObjectsGlobalDateien : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("kalvena-global-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        alt = std::filesystem::current_path();
    }
    void TearDown() override
    {
        std::filesystem::current_path(alt);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, alt;
};

TEST_F(ObjectsGlobalDateien, CheckGeodataSet)
{
    for (const char* e : {".dbf", ".Shp", ".Shx"})
        std::ofstream(dir / (std::string("flaechen") + e)) << "x";
    UxString basis = (dir / "flaechen").string();
    EXPECT_EQ(CheckGeodataSet(basis, 0), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "flaechen.Shp"));
    EXPECT_EQ(CheckGeodataSet(basis, 1), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "flaechen.dbf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "flaechen.Shx"));
    EXPECT_EQ(CheckGeodataSet(basis, 1), 1);
}

TEST_F(ObjectsGlobalDateien, MemoryLog)
{
    std::filesystem::current_path(dir);
    EXPECT_EQ(pHookFunction, nullptr) << "the library never sets the host's slot";
    NeueHookFunktion();
    ASSERT_NE(logFile, nullptr);
    EXPECT_EQ(pHookFunction, nullptr);
    // A host keeps its previous hook there; the slot has the hook's own type.
    pHookFunction = &MyAllocHook;
    int dummy = 0;
    EXPECT_EQ(MyAllocHook(1, &dummy, 16, 1, 42, reinterpret_cast<const unsigned char*>("a.cpp"), 7), 1);
    EXPECT_EQ(MyAllocHook(3, nullptr, 8, 4, 43, reinterpret_cast<const unsigned char*>("b.cpp"), 9), 1);
    EXPECT_EQ(MyAllocHook(1, &dummy, 16, 2, 44, nullptr, 0), 1);  // the runtime's own block
    EXPECT_EQ(pHookFunction(1, &dummy, 4, 1, 45, reinterpret_cast<const unsigned char*>("c.cpp"), 3), 1);
    pHookFunction = nullptr;
    AlteHookFunktion();
    EXPECT_EQ(logFile, nullptr);
    std::ifstream in(dir / "MEM-LOG.csv", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    std::vector<std::string> zeilen;
    for (size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
        zeilen.push_back(text.substr(p, e - p));
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0], "Zeit;Millisek;Dateiname;Zeile;Typ;Byte;Block;Nr.;Zeiger");
    EXPECT_NE(zeilen[1].find(";a.cpp;7;reserviere;16;Normalen;42;"), std::string::npos) << zeilen[1];
    EXPECT_EQ(zeilen[2].substr(zeilen[2].find(";b.cpp")), ";b.cpp;9;freigeben;8;Client;43");
    EXPECT_EQ(zeilen[1][2], ':');
}

TEST(ObjectsGlobal, RuntimeClassByName)
{
    const CRuntimeClass* k = GetRuntimeInformation("CObjekt");
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->m_lpszClassName, "CObjekt");
    EXPECT_EQ(GetRuntimeInformation("cobjekt"), nullptr);
    EXPECT_EQ(GetRuntimeInformation(nullptr), nullptr);
}

} // namespace

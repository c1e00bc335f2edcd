#include "platform/MapControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void expectRect(const CMoRectangle& r, double l, double b, double rt, double t)
{
    ASSERT_FALSE(r.IsNull());
    EXPECT_DOUBLE_EQ(r.GetLeft(), l);
    EXPECT_DOUBLE_EQ(r.GetBottom(), b);
    EXPECT_DOUBLE_EQ(r.GetRight(), rt);
    EXPECT_DOUBLE_EQ(r.GetTop(), t);
}

// A map that "reads" every image as 10 x 5 pixels.
class ImageMap : public CMap1 {
protected:
    bool OpenImage(CMoImageLayer& layer) override { return layer.SetImage(10, 5, nullptr); }
};

fs::path tempDir()
{
    fs::path dir = fs::temp_directory_path() /
                   ("kalvena-mapcontrol-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(MapControl, ExtentIsWidenedToTheWindowAboutItsCentre)
{
    CMap1 map;
    expectRect(map.GetExtent(), 0, 0, 0, 0); // nothing to show
    map.SetExtent(CMoRectangle(10, 20, 30, 60));
    expectRect(map.GetExtent(), 10, 20, 30, 60); // no window size: as set
    map.SetClientSize(100, 100);
    expectRect(map.GetExtent(), 0, 20, 40, 60);  // too narrow: wider
    map.SetClientSize(100, 10);
    expectRect(map.GetExtent(), -180, 20, 220, 60);
    map.SetClientSize(10, 100);
    expectRect(map.GetExtent(), 10, -60, 30, 140); // too flat: higher
    map.SetExtent(CMoRectangle(5, 5, 5, 5));        // a single point: one unit high
    map.SetClientSize(20, 10);
    expectRect(map.GetExtent(), 4, 4.5, 6, 5.5);
}

TEST(MapControl, SetExtentNormalisesAndIgnoresNonsense)
{
    CMap1 map;
    map.SetExtent(CMoRectangle(30, 60, 10, 20)); // sides swapped
    expectRect(map.GetExtent(), 10, 20, 30, 60);
    map.SetExtent(CMoRectangle(nullptr));
    map.SetExtent(CMoRectangle(0, 0, std::numeric_limits<double>::infinity(), 1));
    map.SetExtent(CMoRectangle(0, std::numeric_limits<double>::quiet_NaN(), 1, 1));
    expectRect(map.GetExtent(), 10, 20, 30, 60);
}

TEST(MapControl, WorldFilesAreFoundByEveryUsualName)
{
    fs::path dir = tempDir();
    struct Case {
        const char* image;
        const char* world;
        const char* text;
        double l, b, r, t;
    };
    const Case cases[] = {
        {"a.png", "a.pgw", "1\n0\n0\n-1\n0.5\n4.5\n", 0, 0, 10, 5},
        {"b.tif", "b.tifw", "2 0 0 -2 1 9", 0, 0, 20, 10},
        {"c.JPG", "c.JGW", "1\n0\n0\n-1\n100.5\n204.5\n", 100, 200, 110, 205},
        {"d.bmp", "d.wld", "1\r\n0\r\n0\r\n-1\r\n0.5\r\n4.5\r\n", 0, 0, 10, 5},
        // Turned by 90 degrees: the columns run down, the rows to the left.
        {"e.png", "e.pgw", "0\n-1\n-1\n0\n-0.5\n-0.5\n", -5, -10, 0, 0},
        // Near the least side the map resolves: 5 units high where x is 4.9e9.
        {"g.png", "g.pgw", "1 0 0 -1 4900000000.5 4.5", 4.9e9, 0, 4.9e9 + 10, 5},
    };
    ImageMap map;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        std::ofstream(dir / c.image) << "x";
        std::ofstream(dir / c.world) << c.text;
        CMoImageLayer layer;
        layer.SetFile((dir / c.image).c_str());
        ASSERT_EQ(map.GetLayers().Add(layer), 1);
        expectRect(layer.GetExtent(), c.l, c.b, c.r, c.t);
    }
    expectRect(map.GetFullExtent(), -5, -10, 4.9e9 + 10, 205);

    // Broken numbers, and finite numbers whose placement of a 10 x 5 image is not finite or
    // covers no area: the image is not taken, and the reason names the world file.
    for (const char* broken : {"", "1 0 0 -1 0", "1 0 0 -1 0 x", "0 0 0 0 1 1", "1 0 0 -1 0 1e999",
                               "1e308 0 1e308 -1 0 0",             // the offset overflows
                               "1e200 1e200 -1e200 1e200 0 0",     // the determinant overflows
                               "2 0 200.1 0.1 -2 1.1e29",          // the height rounds to nothing
                               "1e-300 1e-300 1e-300 2e-300 0 0",  // the determinant underflows
                               "1.7e307 0 -3.4e307 -1 -8.5e306 -0.5", // corners finite, width not
                               "7e306 0 0 -0.01 1.035e308 -0.005", // sides finite, centre not
                               "1 0 0 -1 1e101 0",                 // beyond the map's range
                               "0.5 0.5 0.5 -0.5 1e17 1e17",       // too small to resolve there
                               "1 0 0 -1 5100000000.5 4.5",        // 5 high where x is 5.1e9
                               "1e-102 0 0 -1e-102 0 0",           // too small at all
                               "1 1 -1e-20 1e-20 1000 1000"}) {    // rows vanish: a line
        SCOPED_TRACE(broken);
        std::ofstream(dir / "f.png") << "x";
        std::ofstream(dir / "f.pgw", std::ios::trunc) << broken;
        ImageMap refusing;
        CMoImageLayer good;
        good.SetFile((dir / "a.png").c_str());
        ASSERT_EQ(refusing.GetLayers().Add(good), 1);
        CMoImageLayer layer;
        layer.SetFile((dir / "f.png").c_str());
        CString why;
        EXPECT_FALSE(layer.SetImage(10, 5, nullptr, &why));
        EXPECT_NE(why.str().find((dir / "f.pgw").string()), std::string::npos) << why.str();
        EXPECT_TRUE(layer.GetExtent().IsNull());
        // Nor does the map take it: its extent stays the one of the image it holds.
        EXPECT_EQ(refusing.GetLayers().Add(layer), 0);
        EXPECT_EQ(refusing.GetLayers().GetCount(), 1);
        expectRect(refusing.GetFullExtent(), 0, 0, 10, 5);
    }
}

TEST(MapControl, LayersOutliveTheirMapSafely)
{
    CMoLayers layers;
    CMoImageLayer image;
    image.SetFile("/nirgends/x.png");
    {
        auto map = std::make_unique<ImageMap>();
        layers = map->GetLayers();
        ASSERT_EQ(layers.Add(image), 1);
        CMoImageLayer second;
        ASSERT_EQ(layers.Add(second), 1);
        EXPECT_EQ(layers.Item(0).AsImageLayer(), second);
        layers.Remove(0);
        EXPECT_EQ(layers.GetCount(), 1);
        EXPECT_EQ(layers.Item(0).AsImageLayer(), image);
        EXPECT_TRUE(layers.Item(1).IsNull());
    }
    EXPECT_EQ(layers.Add(CMoImageLayer()), 0);
    EXPECT_EQ(layers.GetCount(), 1);
    layers.Clear();
    EXPECT_EQ(layers.GetCount(), 0);
    // A layer without dataset and a null layer are not added.
    CMap1 map;
    EXPECT_EQ(map.GetLayers().Add(CMoMapLayer()), 0);
    EXPECT_EQ(map.GetLayers().Add(CMoLayer()), 0);
}

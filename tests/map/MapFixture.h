#pragma once
// Three small shapefiles written through the map data objects into a new temporary
// folder: "punkte" (two points), "linien" (one line), "flaechen" (one square with a hole).
// In map units: points at (40, 60) and (60, 40), the line from (10, 90) to (190, 90), the
// square (120, 10)-(180, 70) with the hole (140, 30)-(160, 50). Each record has the text
// fields "Name" and "Klasse", the double "Wert", the integer "Anzahl" and the boolean "Aktiv".
#include "platform/MoData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace mapfixture {

namespace fs = std::filesystem;

inline CMoTableDesc Table()
{
    CMoTableDesc t;
    t.SetFieldCount(5);
    const char* names[] = {"Name", "Klasse", "Wert", "Anzahl", "Aktiv"};
    const long types[] = {MoFieldText, MoFieldText, MoFieldDouble, MoFieldInteger, MoFieldBoolean};
    for (short i = 0; i < 5; ++i) {
        t.SetFieldName(i, names[i]);
        t.SetFieldType(i, types[i]);
    }
    return t;
}

inline void AddRecord(CMoRecordset& rs, const CMoVariant& shape, const char* name, const char* klasse)
{
    rs.AddNew();
    CMoFields f = rs.GetFields();
    f.Item("Shape").SetValue(shape);
    f.Item("Name").SetValue(CMoVariant(name));
    f.Item("Klasse").SetValue(CMoVariant(klasse));
    f.Item("Wert").SetValue(CMoVariant(2.5));
    f.Item("Anzahl").SetValue(CMoVariant(7));
    f.Item("Aktiv").SetValue(CMoVariant(true));
    ASSERT_EQ(rs.Update(), 1);
}

inline CMoPoints Ring(std::initializer_list<MoXY> xy)
{
    CMoPoints points;
    for (const auto& p : xy) points.Add(CMoPoint(p.x, p.y));
    return points;
}

// A fresh folder named after the running test, with the three datasets.
inline fs::path Write()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() /
                   ("kalvena-map-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    CMoDataConnection conn;
    conn.SetDatabase(dir.c_str());
    EXPECT_EQ(conn.Connect(), 1);
    CMoMapLayer layer;

    layer.SetGeoDataset(conn.AddGeoDataset("punkte", MoShapeTypePoint, Table()));
    CMoRecordset rs = layer.GetRecords();
    AddRecord(rs, CMoPoint(40, 60), "P1", "A11");
    AddRecord(rs, CMoPoint(60, 40), "P2", "A63");

    layer.SetGeoDataset(conn.AddGeoDataset("linien", MoShapeTypeLine, Table()));
    rs = layer.GetRecords();
    CMoLine line;
    line.GetParts().Add(Ring({{10, 90}, {190, 90}}));
    AddRecord(rs, line, "L1", "A11");

    layer.SetGeoDataset(conn.AddGeoDataset("flaechen", MoShapeTypePolygon, Table()));
    rs = layer.GetRecords();
    CMoPolygon square;
    square.GetParts().Add(Ring({{120, 10}, {120, 70}, {180, 70}, {180, 10}}));
    square.GetParts().Add(Ring({{140, 30}, {160, 30}, {160, 50}, {140, 50}}));
    AddRecord(rs, square, "F1", "A20");
    return dir;
}

} // namespace mapfixture

#include "platform/MoData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A program of the shapelib package on the search path; empty when it is not installed.
fs::path findTool(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Runs tool with the file as its only argument (an argument vector, no shell); its output.
std::string runTool(const fs::path& tool, std::initializer_list<const char*> options, const fs::path& file,
                    const fs::path& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args{tool.string()};
    for (const char* o : options) args.emplace_back(o);
    args.push_back(file.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return "spawn failed";
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "tool failed";
    return readFile(output);
}

class MoShapefileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-mo-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        conn.SetDatabase(dir.c_str());
        ASSERT_EQ(conn.Connect(), 1) << conn.GetExtendedErrorString().c_str();
    }
    void TearDown() override { fs::remove_all(dir); }

    // "Typ" and "Name" as the model writes them, a double and a boolean.
    static CMoTableDesc description()
    {
        CMoTableDesc desc;
        desc.SetFieldCount(2);
        desc.SetFieldName(0, "Typ");
        desc.SetFieldType(0, MoFieldText);
        desc.SetFieldLength(0, 40);
        desc.SetFieldName(1, "Name");
        desc.SetFieldType(1, MoFieldText);
        desc.SetFieldLength(1, 40);
        // Fields are appended behind the count, as the element classes do.
        short n = desc.GetFieldCount();
        desc.SetFieldCount(static_cast<short>(n + 2));
        desc.SetFieldName(n, "XKoor1");
        desc.SetFieldType(n, MoFieldDouble);
        desc.SetFieldLength(n, 12);
        desc.SetFieldPrecision(n, 3);
        desc.SetFieldName(static_cast<short>(n + 1), "Aktiv");
        desc.SetFieldType(static_cast<short>(n + 1), MoFieldBoolean);
        return desc;
    }

    static void set(CMoFields& f, const char* name, const CMoVariant& v)
    {
        CMoField field = f.Item(name);
        ASSERT_TRUE(field) << name;
        ASSERT_TRUE(field.SetValue(v)) << name;
    }

    // Adds one record; the shape is a point, a line or a polygon of the given points.
    static void add(CMoRecordset& rs, long shapeType, std::initializer_list<MoXY> xy, const char* typ,
                    const char* name, double x, bool aktiv)
    {
        CMoFields f = rs.GetFields();
        rs.AddNew();
        CMoPoints pts;
        for (const auto& p : xy) pts.Add(CMoPoint(p.x, p.y));
        if (shapeType == MoShapeTypePoint) set(f, "Shape", CMoPoint(xy.begin()->x, xy.begin()->y));
        if (shapeType == MoShapeTypeLine) {
            CMoLine line;
            line.GetParts().Add(pts);
            set(f, "Shape", line);
        }
        if (shapeType == MoShapeTypePolygon) {
            CMoPolygon poly;
            poly.GetParts().Add(pts);
            set(f, "Shape", poly);
        }
        set(f, "Typ", typ);
        set(f, "Name", name);
        set(f, "XKoor1", x);
        set(f, "Aktiv", aktiv);
        ASSERT_EQ(rs.Update(), 1);
    }

    CMoRecordset records(const char* name, long shapeType)
    {
        CMoGeoDataset ds = conn.FindGeoDataset(name);
        EXPECT_TRUE(ds) << conn.GetExtendedErrorString().c_str();
        EXPECT_EQ(ds.GetShapeType(), shapeType);
        CMoMapLayer layer;
        layer.SetGeoDataset(ds);
        return layer.GetRecords();
    }

    fs::path dir;
    CMoDataConnection conn;
};

TEST_F(MoShapefileTest, PointsLinesAndPolygonsReadBackWithTheirFields)
{
    const char* longName = "Versickerungsmulde am Nordrand des Gebiets Ost"; // 46 characters
    {
        CMoTableDesc desc = description();
        CMoGeoDataset points = conn.AddGeoDataset("rnq_tarv_points", MoShapeTypePoint, desc);
        CMoGeoDataset lines = conn.AddGeoDataset("rnq_tarv_lines", MoShapeTypeLine, desc);
        CMoGeoDataset polys = conn.AddGeoDataset("rnq_tarv_polys", MoShapeTypePolygon, desc);
        ASSERT_TRUE(points && lines && polys) << conn.GetExtendedErrorString().c_str();
        conn.SetAllowSharing(1);

        CMoMapLayer layer;
        layer.SetGeoDataset(points);
        CMoRecordset rs = layer.GetRecords();
        EXPECT_TRUE(rs.GetEof());
        rs.SetAutoFlush(0);
        add(rs, MoShapeTypePoint, {{3500123.25, 5700456.5}}, "Mulde", longName, 1.5, true);
        add(rs, MoShapeTypePoint, {{10.0, 20.0}}, "Schacht", "S\xFC" "d 1", -2.125, false);
        rs.SetAutoFlush(1);

        layer.SetGeoDataset(lines);
        rs = layer.GetRecords();
        add(rs, MoShapeTypeLine, {{10, 20}, {30, 40}}, "ZielLinie", "M1", 10.0, true);
        layer.SetGeoDataset(polys);
        rs = layer.GetRecords();
        add(rs, MoShapeTypePolygon, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, "Gebiet", "G1", 0.0, false);
    }

    CMoRecordset rs = records("rnq_tarv_points", MoShapeTypePoint);
    ASSERT_EQ(rs.GetCount(), 2);
    CMoFields f = rs.GetFields();
    ASSERT_EQ(f.GetCount(), 5);
    EXPECT_STREQ(f.Item(0L).GetName(), "Shape");
    EXPECT_EQ(f.Item("TYP").GetType(), MoFieldText);
    EXPECT_EQ(f.Item("XKoor1").GetType(), MoFieldDouble);
    EXPECT_EQ(f.Item("Aktiv").GetType(), MoFieldBoolean);
    ASSERT_FALSE(rs.GetEof());
    CMoPoint p = CMoPoint::FromVariant(f.Item("Shape").GetValue());
    ASSERT_TRUE(p);
    EXPECT_EQ(p.GetX(), 3500123.25);
    EXPECT_EQ(p.GetY(), 5700456.5);
    EXPECT_STREQ(f.Item("Name").GetValueAsString(), std::string(longName, 40).c_str());
    EXPECT_STREQ(f.Item("Typ").GetValueAsString(), "Mulde");
    EXPECT_EQ(f.Item("XKoor1").GetValue(), CMoVariant(1.5));
    EXPECT_EQ(f.Item("Aktiv").GetValue(), CMoVariant(true));
    rs.MoveNext();
    ASSERT_FALSE(rs.GetEof());
    EXPECT_STREQ(f.Item("Name").GetValueAsString(), "S\xFC" "d 1");
    EXPECT_EQ(f.Item("XKoor1").GetValue(), CMoVariant(-2.125));
    EXPECT_EQ(f.Item("Aktiv").GetValue(), CMoVariant(false));
    rs.MoveNext();
    EXPECT_TRUE(rs.GetEof());

    rs = records("rnq_tarv_lines", MoShapeTypeLine);
    ASSERT_EQ(rs.GetCount(), 1);
    CMoLine line = CMoLine::FromVariant(rs.GetFields().Item("Shape").GetValue());
    ASSERT_TRUE(line);
    ASSERT_EQ(line.GetParts().GetCount(), 1);
    CMoPoints pts = line.GetParts().Item(0);
    ASSERT_EQ(pts.GetCount(), 2);
    EXPECT_EQ(pts.Item(1).GetX(), 30.0);
    EXPECT_EQ(pts.Item(1).GetY(), 40.0);
    EXPECT_STREQ(rs.GetFields().Item("Typ").GetValueAsString(), "ZielLinie");

    rs = records("rnq_tarv_polys", MoShapeTypePolygon);
    ASSERT_EQ(rs.GetCount(), 1);
    CMoPolygon poly = CMoPolygon::FromVariant(rs.GetFields().Item("Shape").GetValue());
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly.GetParts().Item(0).GetCount(), 5);
    CMoPoint c = poly.GetCentroid();
    EXPECT_NEAR(c.GetX(), 5.0, 1e-9);
    EXPECT_NEAR(c.GetY(), 5.0, 1e-9);
    CMoRectangle e = conn.FindGeoDataset("rnq_tarv_polys").GetExtent();
    ASSERT_TRUE(e);
    EXPECT_EQ(e.GetRight(), 10.0);
    EXPECT_EQ(e.GetTop(), 10.0);
}

TEST_F(MoShapefileTest, ShapelibToolsReadTheFiles)
{
    fs::path dbfdump = findTool("dbfdump"), shpdump = findTool("shpdump");
    if (dbfdump.empty() || shpdump.empty()) GTEST_SKIP() << "shapelib's dbfdump and shpdump are not installed";
    CMoTableDesc desc = description();
    CMoGeoDataset points = conn.AddGeoDataset("rnq_tarv_points", MoShapeTypePoint, desc);
    CMoGeoDataset lines = conn.AddGeoDataset("rnq_tarv_lines", MoShapeTypeLine, desc);
    CMoGeoDataset polys = conn.AddGeoDataset("rnq_tarv_polys", MoShapeTypePolygon, desc);
    CMoMapLayer layer;
    layer.SetGeoDataset(points);
    CMoRecordset rs = layer.GetRecords();
    add(rs, MoShapeTypePoint, {{3500123.25, 5700456.5}}, "Mulde", "Mulde Nord", 1.5, true);
    layer.SetGeoDataset(lines);
    rs = layer.GetRecords();
    add(rs, MoShapeTypeLine, {{10, 20}, {30, 40}}, "ZielLinie", "M1", 10.0, false);
    layer.SetGeoDataset(polys);
    rs = layer.GetRecords();
    add(rs, MoShapeTypePolygon, {{10, 20}, {30, 40}}, "Nach1", "M1", 0.0, true);

    // With automatic flushing the files are complete while the datasets are open.
    fs::path out = dir / "dump.txt";
    std::string text = runTool(dbfdump, {"-h", "-m", "-r"}, dir / "rnq_tarv_points.dbf", out);
    for (const char* expected : {"Field 0: Type=C/String, Title=`Typ', Width=40, Decimals=0",
                                 "Field 1: Type=C/String, Title=`Name', Width=40, Decimals=0",
                                 "Field 2: Type=N/Double, Title=`XKoor1', Width=12, Decimals=3",
                                 "Field 3: Type=L/", "Title=`Aktiv', Width=1, Decimals=0", "Record: 0",
                                 "Typ: Mulde ", "Name: Mulde Nord ", "XKoor1: 1.500", "Aktiv: T"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Record: 1"), std::string::npos) << text;

    text = runTool(shpdump, {}, dir / "rnq_tarv_points.shp", out);
    EXPECT_NE(text.find("Shapefile Type: Point   # of Shapes: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("(3500123.25,5700456.5, 0)"), std::string::npos) << text;

    text = runTool(shpdump, {}, dir / "rnq_tarv_lines.shp", out);
    EXPECT_NE(text.find("Shapefile Type: Arc   # of Shapes: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("nVertices=2, nParts=1"), std::string::npos) << text;
    EXPECT_NE(text.find("(30,40, 0)"), std::string::npos) << text;
    text = runTool(dbfdump, {"-m", "-r"}, dir / "rnq_tarv_lines.dbf", out);
    for (const char* expected : {"Typ: ZielLinie ", "Name: M1 ", "XKoor1: 10.000", "Aktiv: F"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // A polygon of two points is written as a closed ring.
    text = runTool(shpdump, {}, dir / "rnq_tarv_polys.shp", out);
    EXPECT_NE(text.find("Shapefile Type: Polygon   # of Shapes: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("nVertices=3, nParts=1"), std::string::npos) << text;
    text = runTool(dbfdump, {"-m", "-r"}, dir / "rnq_tarv_polys.dbf", out);
    for (const char* expected : {"Typ: Nach1 ", "XKoor1: 0.000", "Aktiv: T"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(MoShapefileTest, TablesSayCodePage1252AndKeepItsBytes)
{
    CMoGeoDataset ds = conn.AddGeoDataset("texte", MoShapeTypePoint, description());
    ASSERT_TRUE(ds);
    CMoMapLayer layer;
    layer.SetGeoDataset(ds);
    CMoRecordset rs = layer.GetRecords();
    add(rs, MoShapeTypePoint, {{1, 2}}, "Fl\xE4" "che", "Stra\xDF" "e \x80", 0.0, true);
    rs.SetAutoFlush(1);
    EXPECT_EQ(readFile(dir / "texte.cpg"), "1252");
    std::string dbf = readFile(dir / "texte.dbf");
    ASSERT_GT(dbf.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(dbf[29]), 0x57); // language byte: Windows 1252
    EXPECT_NE(dbf.find("Stra\xDF" "e \x80"), std::string::npos);

    // Marked UTF-8, the same bytes are no UTF-8: the set is refused naming the record and
    // the field, where they were read as "Stra?e ?" before.
    ds = CMoGeoDataset();
    rs = CMoRecordset();
    writeFile(dir / "texte.cpg", "UTF-8");
    CMoDataConnection other;
    other.SetDatabase(dir.c_str());
    ASSERT_TRUE(other.Connect());
    EXPECT_FALSE(other.FindGeoDataset("texte"));
    EXPECT_NE(std::string(other.GetExtendedErrorString()).find("das Feld Typ von Datensatz 1"), std::string::npos)
        << other.GetExtendedErrorString().c_str();
    EXPECT_NE(std::string(other.GetExtendedErrorString()).find("das Byte E4, das kein UTF-8 ist, ab Byte 3"), std::string::npos);

    // A table of another program marked UTF-8 is converted on the way in and out.
    ASSERT_TRUE(conn.AddGeoDataset("utf8", MoShapeTypePoint, description()));
    writeFile(dir / "utf8.cpg", "UTF-8");
    layer.SetGeoDataset(other.FindGeoDataset("utf8"));
    rs = layer.GetRecords();
    add(rs, MoShapeTypePoint, {{1, 2}}, "Fl\xE4" "che", "Stra\xDF" "e \x80", 0.0, true);
    rs.SetAutoFlush(1);
    EXPECT_NE(readFile(dir / "utf8.dbf").find("Stra\xC3\x9F" "e \xE2\x82\xAC"), std::string::npos);
    rs.MoveFirst();
    EXPECT_STREQ(rs.GetFields().Item("Name").GetValueAsString(), "Stra\xDF" "e \x80");
    add(rs, MoShapeTypePoint, {{1, 2}}, "Fl\xE4" "che", "Gr\xFC" "n", 0.0, true);
    rs.SetAutoFlush(1);
    EXPECT_NE(readFile(dir / "utf8.dbf").find("Gr\xC3\xBC" "n"), std::string::npos);
    rs.MoveFirst();
    rs.MoveNext();
    EXPECT_STREQ(rs.GetFields().Item("Name").GetValueAsString(), "Gr\xFC" "n");
}

TEST_F(MoShapefileTest, FieldsConvertValuesToTheirType)
{
    CMoGeoDataset ds = conn.AddGeoDataset("werte", MoShapeTypePolygon, description());
    ASSERT_TRUE(ds);
    CMoMapLayer layer;
    layer.SetGeoDataset(ds);
    CMoRecordset rs = layer.GetRecords();
    CMoFields f = rs.GetFields();
    EXPECT_EQ(rs.Update(), 0);
    rs.AddNew();
    struct Case {
        const char* field;
        CMoVariant value;
        bool accepted;
        CMoVariant kept;
    } cases[] = {
        {"Aktiv", CMoVariant(2), true, CMoVariant(true)},
        {"Aktiv", CMoVariant(0), true, CMoVariant(false)},
        {"Aktiv", CMoVariant("Ja"), true, CMoVariant(true)},
        {"Aktiv", CMoVariant("vielleicht"), false, CMoVariant()},
        {"XKoor1", CMoVariant(true), true, CMoVariant(1.0)},
        {"XKoor1", CMoVariant(7), true, CMoVariant(7.0)},
        {"XKoor1", CMoVariant(1.23456), true, CMoVariant(1.235)},
        {"XKoor1", CMoVariant("12.5"), true, CMoVariant(12.5)},
        {"XKoor1", CMoVariant("abc"), false, CMoVariant()},
        {"XKoor1", CMoVariant(1e12), false, CMoVariant()},
        {"Name", CMoVariant(7), true, CMoVariant("7")},
        {"Name", CMoVariant(2.5), true, CMoVariant("2.5")},
        {"Name", CMoVariant(false), true, CMoVariant("False")},
        {"Name", CMoVariant(CMoPoint(1, 2)), false, CMoVariant()},
        {"Shape", CMoVariant(CMoPoint(1, 2)), false, CMoVariant()},
        {"Shape", CMoVariant(3), false, CMoVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.value.ToString().str());
        CMoField field = f.Item(c.field);
        field.SetValue(CMoVariant());
        EXPECT_EQ(field.SetValue(c.value), c.accepted);
        EXPECT_EQ(field.GetValue(), c.kept);
    }
    EXPECT_FALSE(f.Item("Fehlt"));
    EXPECT_FALSE(f.Item(5L));
    EXPECT_EQ(f.Item("Fehlt").GetValue(), CMoVariant());

    // A record without a shape and without values reads back empty.
    ASSERT_EQ(rs.Update(), 1);
    rs.MoveFirst();
    ASSERT_FALSE(rs.GetEof());
    EXPECT_TRUE(f.Item("Shape").GetValue().IsEmpty());
    EXPECT_TRUE(f.Item("XKoor1").GetValue().IsEmpty());
    EXPECT_TRUE(f.Item("Aktiv").GetValue().IsEmpty());
    EXPECT_STREQ(f.Item("Name").GetValueAsString(), "");
}

TEST_F(MoShapefileTest, TextFieldsHoldFortyCharactersUnlessToldOtherwise)
{
    CMoTableDesc desc;
    desc.SetFieldCount(2);
    desc.SetFieldName(0, "Name");
    desc.SetFieldName(1, "Kurz");
    desc.SetFieldLength(1, 16);
    EXPECT_EQ(desc.GetFieldType(0), MoFieldText);
    EXPECT_EQ(desc.GetFieldLength(0), 40);
    EXPECT_EQ(desc.GetFieldLength(1), 16);
    CMoGeoDataset ds = conn.AddGeoDataset("namen", MoShapeTypePoint, desc);
    ASSERT_TRUE(ds);
    CMoMapLayer layer;
    layer.SetGeoDataset(ds);
    CMoRecordset rs = layer.GetRecords();
    const std::string name = "Regenwasserbehandlungsanlage_Sued_Nr_0042_B"; // 43 characters
    rs.AddNew();
    rs.GetFields().Item("Name").SetValue(name.c_str());
    rs.GetFields().Item("Kurz").SetValue(name.c_str());
    rs.GetFields().Item("Shape").SetValue(CMoPoint(0, 0));
    ASSERT_EQ(rs.Update(), 1);
    rs = layer.GetRecords();
    EXPECT_EQ(rs.GetFields().Item("Name").GetValueAsString().str(), name.substr(0, 40));
    EXPECT_EQ(rs.GetFields().Item("Kurz").GetValueAsString().str(), name.substr(0, 16));
}

TEST_F(MoShapefileTest, ConnectFailsWithANumberAndAText)
{
    writeFile(dir / "datei.txt", "x");
    struct Case {
        std::string database;
        long error;
    } cases[] = {
        {"", MoConnectNoDatabase},
        {(dir / "fehlt").string(), MoConnectNotFound},
        {(dir / "datei.txt").string(), MoConnectNotFolder},
        {"[CADPoint]" + dir.string(), MoConnectUnsupported},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        CMoDataConnection bad;
        bad.SetDatabase(c.database.c_str());
        EXPECT_EQ(bad.Connect(), 0);
        EXPECT_EQ(bad.GetConnected(), 0);
        EXPECT_EQ(bad.GetConnectError(), c.error);
        EXPECT_FALSE(bad.GetExtendedErrorString().IsEmpty());
        if (!c.database.empty()) {
            EXPECT_GE(bad.GetExtendedErrorString().Find(c.database.c_str()), 0);
        }
        EXPECT_FALSE(bad.FindGeoDataset("rnq_tarv_points"));
        EXPECT_FALSE(bad.AddGeoDataset("neu", MoShapeTypePoint, description()));
    }
    // Folders of the Windows program's models have backslashes.
    fs::create_directories(dir / "unter" / "ordner");
    std::string windowsStyle = dir.string() + "\\unter\\ordner";
    CMoDataConnection good;
    good.SetDatabase(windowsStyle.c_str());
    EXPECT_EQ(good.Connect(), 1);
    EXPECT_EQ(good.GetConnectError(), MoConnectOk);
    EXPECT_TRUE(good.AddGeoDataset("neu", MoShapeTypePoint, description()));
    EXPECT_TRUE(fs::exists(dir / "unter" / "ordner" / "neu.shp"));
    good.Disconnect();
    EXPECT_FALSE(good.FindGeoDataset("neu"));
}

TEST_F(MoShapefileTest, InvalidDescriptionsCreateNoFiles)
{
    struct Case {
        const char* what;
        const char* name;
        long shapeType;
        long fieldType;
        const char* fieldName;
        short length;
        short precision;
        int hasZ;
    } cases[] = {
        {"shape type", "neu", 24, MoFieldText, "Name", 40, 0, 0},
        {"Z values", "neu", MoShapeTypePoint, MoFieldText, "Name", 40, 0, 1},
        {"no name", "", MoShapeTypePoint, MoFieldText, "Name", 40, 0, 0},
        {"path as name", "../neu", MoShapeTypePoint, MoFieldText, "Name", 40, 0, 0},
        {"field type", "neu", MoShapeTypePoint, 4, "Name", 40, 0, 0},
        {"empty field name", "neu", MoShapeTypePoint, MoFieldText, "", 40, 0, 0},
        {"field name too long", "neu", MoShapeTypePoint, MoFieldText, "Bezeichnung", 40, 0, 0},
        {"field name Shape", "neu", MoShapeTypePoint, MoFieldText, "SHAPE", 40, 0, 0},
        {"field name twice", "neu", MoShapeTypePoint, MoFieldText, "typ", 40, 0, 0},
        {"text too long", "neu", MoShapeTypePoint, MoFieldText, "Name", 255, 0, 0},
        {"decimals beyond width", "neu", MoShapeTypePoint, MoFieldDouble, "Wert", 5, 4, 0},
        {"negative length", "neu", MoShapeTypePoint, MoFieldDouble, "Wert", -3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMoTableDesc desc;
        desc.SetFieldCount(2);
        desc.SetFieldName(0, "Typ");
        desc.SetFieldName(1, c.fieldName);
        desc.SetFieldType(1, c.fieldType);
        desc.SetFieldLength(1, c.length);
        desc.SetFieldPrecision(1, c.precision);
        EXPECT_FALSE(conn.AddGeoDataset(c.name, c.shapeType, desc, c.hasZ));
        EXPECT_FALSE(conn.GetExtendedErrorString().IsEmpty());
        EXPECT_FALSE(fs::exists(dir / "neu.shp"));
        EXPECT_FALSE(fs::exists(dir.parent_path() / "neu.shp"));
    }
    // Setters outside the count do nothing.
    CMoTableDesc desc;
    desc.SetFieldName(0, "Name");
    desc.SetFieldCount(-1);
    EXPECT_EQ(desc.GetFieldCount(), 0);
    EXPECT_STREQ(desc.GetFieldName(3), "");
    EXPECT_TRUE(conn.AddGeoDataset("leer", MoShapeTypeLine, desc)) << "a table without fields is valid";
}

TEST_F(MoShapefileTest, MissingOrBrokenFilesGiveNoDataset)
{
    EXPECT_FALSE(conn.FindGeoDataset("rnq_tarv_points"));
    EXPECT_GE(conn.GetExtendedErrorString().Find("rnq_tarv_points"), 0);

    CMoTableDesc desc = description();
    for (const char* name : {"ohne_dbf", "kaputt", "kurz", "zaehlung", "gut"}) {
        CMoGeoDataset ds = conn.AddGeoDataset(name, MoShapeTypeLine, desc);
        CMoMapLayer layer;
        layer.SetGeoDataset(ds);
        CMoRecordset rs = layer.GetRecords();
        add(rs, MoShapeTypeLine, {{0, 0}, {5, 5}}, "a", "b", 1.0, true);
        add(rs, MoShapeTypeLine, {{1, 1}, {6, 6}, {7, 9}}, "c", "d", 2.0, false);
    }
    conn.Disconnect();
    ASSERT_TRUE(conn.Connect());
    fs::remove(dir / "ohne_dbf.dbf");
    writeFile(dir / "kaputt.shp", std::string(300, '\xA5'));
    std::string shp = readFile(dir / "kurz.shp");
    writeFile(dir / "kurz.shp", shp.substr(0, shp.size() / 2));
    {
        CMoGeoDataset ds = conn.FindGeoDataset("gut");
        CMoMapLayer layer;
        layer.SetGeoDataset(ds);
        CMoRecordset rs = layer.GetRecords();
        add(rs, MoShapeTypeLine, {{0, 0}, {5, 5}}, "e", "f", 3.0, true);
    }
    fs::copy_file(dir / "gut.dbf", dir / "zaehlung.dbf", fs::copy_options::overwrite_existing);
    for (const char* name : {"ohne_dbf", "kaputt", "zaehlung"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(conn.FindGeoDataset(name));
        EXPECT_GE(conn.GetExtendedErrorString().Find(name), 0) << conn.GetExtendedErrorString().c_str();
    }
    // A cut shapefile may open; its records read as far as they are there.
    CMoGeoDataset cut = conn.FindGeoDataset("kurz");
    if (cut) {
        CMoMapLayer layer;
        layer.SetGeoDataset(cut);
        CMoRecordset rs = layer.GetRecords();
        for (; !rs.GetEof(); rs.MoveNext()) rs.GetFields().Item("Shape").GetValue();
    }
    CMoGeoDataset good = conn.FindGeoDataset("gut.shp");
    ASSERT_TRUE(good);
    CMoMapLayer layer;
    layer.SetGeoDataset(good);
    EXPECT_EQ(layer.GetRecords().GetCount(), 3);
}

// Every byte of a small shapefile replaced in turn: opening and reading never crashes.
TEST_F(MoShapefileTest, DamagedBytesAreRefusedOrReadSafely)
{
    {
        CMoGeoDataset ds = conn.AddGeoDataset("basis", MoShapeTypePolygon, description());
        CMoMapLayer layer;
        layer.SetGeoDataset(ds);
        CMoRecordset rs = layer.GetRecords();
        add(rs, MoShapeTypePolygon, {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, "a", "b", 1.0, true);
        add(rs, MoShapeTypePolygon, {{10, 10}, {10, 14}, {14, 10}}, "c", "d", 2.0, false);
    }
    int opened = 0;
    for (const char* ext : {".shp", ".shx", ".dbf"}) {
        std::string original = readFile(dir / (std::string("basis") + ext));
        for (size_t i = 0; i < original.size(); ++i) {
            for (char value : {'\xFF', '\x00', '\x7F'}) {
                std::string damaged = original;
                damaged[i] = value;
                for (const char* e : {".shp", ".shx", ".dbf", ".cpg"})
                    fs::copy_file(dir / (std::string("basis") + e), dir / (std::string("probe") + e),
                                  fs::copy_options::overwrite_existing);
                writeFile(dir / (std::string("probe") + ext), damaged);
                CMoDataConnection c;
                c.SetDatabase(dir.c_str());
                ASSERT_TRUE(c.Connect());
                CMoGeoDataset ds = c.FindGeoDataset("probe");
                if (!ds) {
                    ASSERT_FALSE(c.GetExtendedErrorString().IsEmpty());
                    continue;
                }
                ++opened;
                CMoMapLayer layer;
                layer.SetGeoDataset(ds);
                ds.GetExtent();
                CMoRecordset rs = layer.GetRecords();
                ASSERT_LE(rs.GetCount(), 2);
                CMoFields f = rs.GetFields();
                for (; !rs.GetEof(); rs.MoveNext())
                    for (long k = 0; k < f.GetCount(); ++k) {
                        CMoPolygon p = CMoPolygon::FromVariant(f.Item(k).GetValue());
                        if (p) p.GetCentroid();
                        f.Item(k).GetValueAsString();
                    }
            }
        }
    }
    EXPECT_GT(opened, 0);
}

TEST_F(MoShapefileTest, AddingADatasetAgainReplacesIt)
{
    CMoGeoDataset first = conn.AddGeoDataset("neu", MoShapeTypePoint, description());
    CMoMapLayer layer;
    layer.SetGeoDataset(first);
    CMoRecordset old = layer.GetRecords();
    add(old, MoShapeTypePoint, {{1, 2}}, "a", "b", 1.0, true);
    EXPECT_EQ(conn.FindGeoDataset("NEU").GetName(), "neu") << "the open dataset is found again";

    CMoGeoDataset second = conn.AddGeoDataset("neu", MoShapeTypeLine, description());
    ASSERT_TRUE(second);
    EXPECT_EQ(second.GetShapeType(), MoShapeTypeLine);
    // The old handles refer to files that are gone: they answer, but hold nothing.
    EXPECT_EQ(old.GetCount(), 0);
    old.AddNew();
    EXPECT_EQ(old.Update(), 0);
    old.MoveFirst();
    EXPECT_TRUE(old.GetEof());
    layer.SetGeoDataset(second);
    EXPECT_EQ(layer.GetRecords().GetCount(), 0);
    EXPECT_EQ(layer.GetShapeType(), MoShapeTypeLine);
    EXPECT_FALSE(layer.GetExtent());
}

TEST_F(MoShapefileTest, NullHandlesDoNothing)
{
    CMoGeoDataset ds;
    CMoRecordset rs;
    CMoFields f;
    CMoField field;
    CMoMapLayer layer;
    EXPECT_FALSE(layer.GetRecords());
    rs.MoveFirst();
    rs.MoveNext();
    rs.AddNew();
    EXPECT_EQ(rs.Update(), 0);
    EXPECT_NE(rs.GetEof(), 0);
    EXPECT_EQ(rs.GetCount(), 0);
    EXPECT_FALSE(rs.GetFields());
    EXPECT_FALSE(f.Item("Name"));
    EXPECT_FALSE(field.SetValue(1));
    EXPECT_TRUE(field.GetValue().IsEmpty());
    EXPECT_EQ(ds.GetShapeType(), 0);
    EXPECT_FALSE(ds.GetExtent());
}

} // namespace

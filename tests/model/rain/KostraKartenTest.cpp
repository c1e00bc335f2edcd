// The KOSTRA class-map lookup on synthetic maps, the BMP reader, and the committed maps
// against the generator and the DWD data.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "model/rain/KostraBild.h"
#include "model/rain/KostraKarten.h"
#include "platform/Resources.h"
#include "tools/kostra-maps/KostraMaps.h"

namespace {

using Werte = std::array<double, KOSTRA_ANZ_KARTEN>;

// Checks the lookup from a map cell to its twelve class values in three stages. In-memory maps
// come first, so that each refusal can be provoked alone and the caller's array shown to stay
// untouched. BMP images built by the generator and then altered byte by byte test the reader.
// Last, the embedded maps are read pixel by pixel, compared with the source depths and generated
// again for a byte comparison; the tests that need the source data skip themselves when its folder
// is absent.
constexpr KostraFarbe SCHWARZ{0, 0, 0};
constexpr KostraFarbe ROT{255, 0, 0};
constexpr KostraFarbe GELBGRUEN{224, 224, 64};

// Twelve maps held as colours, all white until a test paints them.
class CSynthetischeKarten : public CKostraKartenQuelle {
public:
    // The fill is needed because a plain array member starts with undefined contents.
    CSynthetischeKarten() { for (auto& k : karten) k.fill(KOSTRA_WEISS); }

    // Sets one cell on all twelve maps, stored row by row: (76, 102) is entry 102 * 77 + 76 =
    // 7930, the last one. A test that needs a single map to differ overwrites that entry in karten
    // afterwards.
    void Male(int x, int y, KostraFarbe farbe)
    {
        for (auto& k : karten) k[y * KOSTRA_BREITE + x] = farbe;
    }

    bool GetFarbe(int karte, int x, int y, KostraFarbe& farbe, CString& fehler) override
    {
        // Counted before the missing-map check, so a refused read counts too and zero means that
        // the source was not asked at all.
        ++aufrufe;
        if (fehlt[karte]) {
            fehler = "Karte nicht da";
            return false;
        }
        // at() throws on an index past the end, so a lookup that let such a cell through would
        // fail the test instead of reading foreign memory.
        farbe = karten[karte].at(static_cast<std::size_t>(y) * KOSTRA_BREITE + x);
        return true;
    }

    std::array<kostramaps::Karte, KOSTRA_ANZ_KARTEN> karten;
    // The braces set every flag to false, so all maps are present until a test marks one as
    // missing.
    std::array<bool, KOSTRA_ANZ_KARTEN> fehlt{};
    int aufrufe = 0;
};

// A fill value that none of the expected results contains. Comparing with a fresh Vorher() after a
// refused lookup shows that not even one of the twelve entries was written.
Werte Vorher() { Werte w; w.fill(7.25); return w; }

TEST(RainKostraLookup, BlackAndRedCellsGiveTheClassValues)
{
    struct Fall {
        KostraFarbe farbe;
        Werte erwartet;
    };
    // Even entries belong to the 1 year maps and odd ones to the 100 year maps of the same
    // duration. Black stands for the highest class of each map, so 14 and 40 are the tops of the
    // first pair.
    const Fall faelle[] = {
        {SCHWARZ, {14, 40, 22, 74, 60, 140, 85, 210, 110, 290, 140, 310}},
        {ROT, {11.75, 31, 19, 60, 44, 110, 65, 150, 80, 195, 90, 215}},
    };
    for (const Fall& f : faelle) {
        CSynthetischeKarten karten;
        karten.Male(76, 102, f.farbe); // the last cell of the maps
        Werte werte = Vorher();
        // Starts with old text because a successful lookup has to clear the message, not just
        // leave it alone.
        CString fehler = "alt";
        EXPECT_TRUE(KostraKlassenwerte(76, 102, werte, fehler, karten));
        EXPECT_EQ(werte, f.erwartet);
        EXPECT_TRUE(fehler.IsEmpty());
    }
}

TEST(RainKostraLookup, ClassValuesOfSingleColoursAndMaps)
{
    struct Fall {
        int karte;
        KostraFarbe farbe;
        double wert; // KOSTRA_KEINE_KLASSE: not a class of that map
    };
    // The same colour can mean different things: yellow-green is 8.5 on map 0 but no class on map
    // 2, and {255, 255, 0} is the reverse case. White does have a value, 0, so it is told apart
    // from an unknown colour.
    const Fall faelle[] = {
        {0, GELBGRUEN, 8.5},           {2, GELBGRUEN, KOSTRA_KEINE_KLASSE},
        {2, {255, 255, 0}, 14},        {0, {255, 255, 0}, KOSTRA_KEINE_KLASSE},
        {1, {224, 0, 128}, 35},        {1, {160, 0, 192}, 38},
        {6, {224, 128, 0}, KOSTRA_KEINE_KLASSE}, {7, {224, 128, 0}, 130},
        {11, {128, 0, 128}, 290},      {3, {166, 202, 240}, 48},
        {4, KOSTRA_WEISS, 0},          {5, {1, 2, 3}, KOSTRA_KEINE_KLASSE},
    };
    for (const Fall& f : faelle) {
        std::optional<double> wert = KostraKlassenwert(f.karte, f.farbe);
        // The marker in the table stands for an empty optional. In the other branch value_or(-5)
        // turns a missing value into a number no row expects, so the check fails with the map
        // number instead of throwing.
        if (f.wert == KOSTRA_KEINE_KLASSE)
            EXPECT_FALSE(wert.has_value()) << "map " << f.karte;
        else
            EXPECT_EQ(wert.value_or(-5), f.wert) << "map " << f.karte;
    }
    // The valid map numbers are 0 to 11; these two lie directly outside on either side.
    EXPECT_FALSE(KostraKlassenwert(-1, SCHWARZ).has_value());
    EXPECT_FALSE(KostraKlassenwert(12, SCHWARZ).has_value());
}

TEST(RainKostraLookup, ColourThatIsNoClassChangesNothing)
{
    // Yellow-green is a class of the first two maps, not of the third.
    CSynthetischeKarten karten;
    karten.Male(3, 4, GELBGRUEN);
    Werte werte = Vorher();
    CString fehler;
    // Maps 0 and 1 have already given valid values when map 2 fails, so the lookup must collect
    // all twelve before it writes to werte. The message names the map that failed.
    EXPECT_FALSE(KostraKlassenwerte(3, 4, werte, fehler, karten));
    EXPECT_EQ(fehler, "Fehler bei Farbzuordnung! in Bmp60_1");
    EXPECT_EQ(werte, Vorher());

    // A colour of no class at all, on the last map only.
    CSynthetischeKarten letzte;
    letzte.Male(3, 4, SCHWARZ);
    // Eleven maps succeed before this one, the latest point at which a lookup could leave a partly
    // written result.
    letzte.karten[11][4 * KOSTRA_BREITE + 3] = KostraFarbe{1, 2, 3};
    EXPECT_FALSE(KostraKlassenwerte(3, 4, werte, fehler, letzte));
    EXPECT_EQ(fehler, "Fehler bei Farbzuordnung! in Bmp72_100");
    EXPECT_EQ(werte, Vorher());
}

TEST(RainKostraLookup, CellsOutsideTheMapsAreRefusedWithoutReading)
{
    // {77, 0} is the case an index check alone would miss: 0 * 77 + 77 = 77 is a valid entry, but
    // it is cell (0, 1). {0, 103} gives 7931, one past the end. With the INT_MIN and INT_MAX cells
    // the index arithmetic itself could overflow, so the range test has to come first.
    const std::pair<int, int> zellen[] = {{-1, 0}, {0, -1}, {77, 0}, {0, 103}, {77, 103}, {INT_MIN, INT_MIN},
                                          {INT_MAX, 5}};
    for (auto [x, y] : zellen) {
        CSynthetischeKarten karten;
        // With a valid class in the corner, a lookup that clamped (-1, 0) to (0, 0) would succeed
        // and be noticed here.
        karten.Male(0, 0, SCHWARZ);
        Werte werte = Vorher();
        CString fehler;
        EXPECT_FALSE(KostraKlassenwerte(x, y, werte, fehler, karten)) << x << ", " << y;
        EXPECT_EQ(werte, Vorher());
        CString zelle;
        zelle.Format("(%d, %d)", x, y);
        // Find returns -1 when the text does not occur, so these two checks require both the cell
        // and the reason in the message.
        EXPECT_NE(fehler.Find(zelle), -1) << fehler.c_str();
        EXPECT_NE(fehler.Find("außerhalb der Karten"), -1) << fehler.c_str();
        // No map may be read for such a cell; the refusal has to come from the coordinates alone.
        EXPECT_EQ(karten.aufrufe, 0);
    }
}

TEST(RainKostraLookup, WhiteCellHasNoDataAndChangesNothing)
{
    CSynthetischeKarten ganzWeiss; // every map white at the cell
    CSynthetischeKarten einmalWeiss;
    einmalWeiss.Male(10, 20, ROT);
    // One white map among eleven coloured ones is enough to refuse the cell, although white on its
    // own has the class value 0.
    einmalWeiss.karten[4][20 * KOSTRA_BREITE + 10] = KOSTRA_WEISS;
    // The message names the first white map: map 0 when all are white, map 4 when only that one
    // is.
    const std::pair<CSynthetischeKarten*, const char*> faelle[] = {{&ganzWeiss, "Bmp15_1"},
                                                                   {&einmalWeiss, "Bmp12_1"}};
    for (auto [karten, name] : faelle) {
        Werte werte = Vorher();
        CString fehler;
        EXPECT_FALSE(KostraKlassenwerte(10, 20, werte, fehler, *karten));
        EXPECT_EQ(werte, Vorher());
        EXPECT_NE(fehler.Find("(10, 20)"), -1) << fehler.c_str();
        EXPECT_NE(fehler.Find(name), -1) << fehler.c_str();
    }
}

TEST(RainKostraLookup, MissingMapIsReportedAndChangesNothing)
{
    CSynthetischeKarten karten;
    karten.Male(5, 5, SCHWARZ);
    karten.fehlt[9] = true;
    Werte werte = Vorher();
    CString fehler;
    EXPECT_FALSE(KostraKlassenwerte(5, 5, werte, fehler, karten));
    // The text set by the source must reach the caller unchanged, not be replaced by a colour or
    // no-data message.
    EXPECT_EQ(fehler, "Karte nicht da");
    EXPECT_EQ(werte, Vorher());
}

// --- the BMP reader ---

std::string Bmp(const kostramaps::Karte& karte) { return kostramaps::BmpDatei(karte); }

// Overwrites four bytes in place, lowest byte first as BMP headers store them: -103 is 0xFFFFFF99
// and becomes 99 FF FF FF. The string must already reach to pos + 4.
void Setze32(std::string& s, std::size_t pos, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(RainKostraBild, ReadsRowsFromTheBottomAndTheTop)
{
    // Three different corners on a black image make a flipped or mirrored result visible; a single
    // colour would look right either way.
    kostramaps::Karte karte;
    karte.fill(SCHWARZ);
    karte[0] = ROT;                                         // top left
    karte[KOSTRA_BREITE - 1] = GELBGRUEN;                   // top right
    karte[(KOSTRA_HOEHE - 1) * KOSTRA_BREITE] = {1, 2, 3};  // bottom left
    std::string datei = Bmp(karte);
    CKostraBild bild;
    CString fehler;
    ASSERT_TRUE(bild.Lese(reinterpret_cast<const unsigned char*>(datei.data()), datei.size(), fehler))
        << fehler.c_str();
    EXPECT_EQ(bild.GetBreite(), KOSTRA_BREITE);
    EXPECT_EQ(bild.GetHoehe(), KOSTRA_HOEHE);
    EXPECT_EQ(bild.GetPixel(0, 0), ROT);
    EXPECT_EQ(bild.GetPixel(76, 0), GELBGRUEN);
    EXPECT_EQ(bild.GetPixel(0, 102), (KostraFarbe{1, 2, 3}));
    EXPECT_EQ(bild.GetPixel(40, 50), SCHWARZ);
    // Pixels outside the image read as white, so a caller cannot tell them from cells without data
    // and has to check the size itself.
    EXPECT_EQ(bild.GetPixel(-1, 0), KOSTRA_WEISS);
    EXPECT_EQ(bild.GetPixel(0, 103), KOSTRA_WEISS);

    // The same image stored from the top: negative height, rows reversed.
    std::string vonOben = datei.substr(0, 54);
    // The height is the 32-bit field at offset 22 of the header, and a negative one marks rows
    // stored from the top. The 54 bytes are the file header of 14 and the info header of 40.
    Setze32(vonOben, 22, static_cast<std::uint32_t>(-KOSTRA_HOEHE));
    // 77 pixels of 3 bytes make 231, padded to the next multiple of 4.
    const std::size_t zeile = 232;
    // The file from the generator holds the bottom row first, so copying its rows from last to
    // first puts the top row at the front. Both files then describe the same picture and must give
    // the same pixels.
    for (int y = KOSTRA_HOEHE - 1; y >= 0; --y) vonOben += datei.substr(54 + y * zeile, zeile);
    CKostraBild oben;
    ASSERT_TRUE(oben.Lese(reinterpret_cast<const unsigned char*>(vonOben.data()), vonOben.size(), fehler));
    EXPECT_EQ(oben.GetPixel(0, 0), ROT);
    EXPECT_EQ(oben.GetPixel(0, 102), (KostraFarbe{1, 2, 3}));
}

TEST(RainKostraBild, BrokenFilesAreRefused)
{
    kostramaps::Karte karte;
    karte.fill(ROT);
    const std::string gut = Bmp(karte);
    struct Fall {
        const char* was;
        std::string datei;
    };
    // Each case changes a single field of a valid file, so a refusal can only come from that
    // field.
    auto mit = [&](std::size_t pos, std::uint32_t v) { std::string s = gut; Setze32(s, pos, v); return s; };
    // Planes and bit depth are neighbouring 16-bit fields at offsets 26 and 28. A 32-bit write to
    // the planes would also overwrite the bit depth.
    auto mit16 = [&](std::size_t pos, std::uint16_t v) {
        std::string s = gut;
        s[pos] = static_cast<char>(v & 0xFF);
        s[pos + 1] = static_cast<char>(v >> 8);
        return s;
    };
    // The extreme numbers aim at the size arithmetic: 0x7FFFFFFF pixels of 3 bytes do not fit in
    // 32 bits, and 0x80000000 read as a signed height has no positive counterpart. The last case
    // lacks just one byte.
    const Fall faelle[] = {
        {"empty", ""},
        {"header only half", gut.substr(0, 30)},
        {"no BM", "XY" + gut.substr(2)},
        {"info header too small", mit(14, 12)},
        {"info header beyond the file", mit(14, 0x7FFFFFF0)},
        {"width 0", mit(18, 0)},
        {"negative width", mit(18, static_cast<std::uint32_t>(-5))},
        {"height 0", mit(22, 0)},
        {"huge width", mit(18, 0x7FFFFFFF)},
        {"huge height", mit(22, 0x80000000u)},
        {"two planes", mit16(26, 2)},
        {"8 bits", mit16(28, 8)},
        {"compressed", mit(30, 1)},
        {"data offset beyond the file", mit(10, 0xFFFFFFFFu)},
        {"data offset inside the header", mit(10, 20)},
        {"pixel data cut short", gut.substr(0, gut.size() - 1)},
    };
    for (const Fall& f : faelle) {
        CKostraBild bild;
        CString fehler;
        EXPECT_FALSE(bild.Lese(reinterpret_cast<const unsigned char*>(f.datei.data()), f.datei.size(), fehler))
            << f.was;
        // A refused file must leave the image empty, with no size or pixels taken over from the
        // part that was readable.
        EXPECT_TRUE(bild.IsLeer()) << f.was;
        EXPECT_FALSE(fehler.IsEmpty()) << f.was;
        EXPECT_EQ(bild.GetPixel(0, 0), KOSTRA_WEISS) << f.was;
    }
}

// --- the generator and the committed maps ---

TEST(RainKostraMaps, DepthGetsTheSmallestClassNotBelowIt)
{
    const int karte = 2; // 60 min, 1 a: classes 14, 14.5, 15.5, 16.5, 17.5, 18.5, 19, 21, 22
    struct Fall {
        double tiefe;
        KostraFarbe farbe;
    };
    // A depth equal to a class keeps it, the smallest step above moves on: 14.0 gives 14, 14.01
    // gives 14.5. Depths under the lowest class still get 14, those over the highest stay at 22,
    // and the negative depth becomes white.
    const Fall faelle[] = {
        {13.5, {255, 255, 0}}, {0.0, {255, 255, 0}},    {14.0, {255, 255, 0}}, {14.01, {224, 192, 0}},
        {19.0, ROT},           {19.1, {128, 0, 128}},   {22.0, SCHWARZ},       {35.0, SCHWARZ},
        {-99.9, KOSTRA_WEISS},
    };
    for (const Fall& f : faelle) EXPECT_EQ(kostramaps::KlassenFarbe(karte, f.tiefe), f.farbe) << f.tiefe;
    // Never below the class the shorter duration got: 14.2 mm after 15.5 mm in 15 min.
    EXPECT_EQ(kostramaps::KlassenFarbe(karte, 14.2, 15.5), (KostraFarbe{192, 224, 128}));
    // The lower bound only matters when it is above the depth's own class: 16.0 gets 16.5 with or
    // without it.
    EXPECT_EQ(kostramaps::KlassenFarbe(karte, 16.0, 15.5), (KostraFarbe{0, 128, 0}));
    // A bound of 30 exceeds every class of this map, so the result stops at the highest, 22.
    EXPECT_EQ(kostramaps::KlassenFarbe(karte, 14.2, 30.0), SCHWARZ);
}

// Loads map k straight from the embedded resources, past the lookup. If the resource is missing
// the image stays empty, which the caller notices by its size.
CKostraBild EingebetteteKarte(int k)
{
    CKostraBild bild;
    const platform::ImageResource* res = platform::FindImage("hydrenta", KostraKarten_g[k].id);
    CString fehler;
    if (res) {
        EXPECT_TRUE(bild.Lese(res->data, res->size, fehler)) << fehler.c_str();
    }
    return bild;
}

TEST(RainKostraMaps, KielOnTheEmbeddedMaps)
{
    Werte werte = Vorher();
    CString fehler;
    // Without a source argument the lookup uses the embedded maps. ASSERT stops here because the
    // values below mean nothing after a failure.
    ASSERT_TRUE(KostraKlassenwerte(35, 10, werte, fehler)) << fehler.c_str();
    EXPECT_EQ(werte[2], 14); // 13.5 mm in the data
    // A second lookup reads the same, from the maps already loaded.
    Werte nochmal;
    ASSERT_TRUE(KostraKlassenwerte(35, 10, nochmal, fehler));
    EXPECT_EQ(nochmal, werte);
    // The corner of the maps lies outside Germany.
    Werte ecke = Vorher();
    EXPECT_FALSE(KostraKlassenwerte(0, 0, ecke, fehler));
    EXPECT_EQ(ecke, Vorher());
}

TEST(RainKostraMaps, EveryPixelIsAColourOfItsMap)
{
    std::array<CKostraBild, KOSTRA_ANZ_KARTEN> bilder;
    for (int k = 0; k < KOSTRA_ANZ_KARTEN; ++k) {
        bilder[k] = EingebetteteKarte(k);
        // The size has to be checked before the pixels: GetPixel gives white outside the image,
        // and white passes as a class on every map, so a map that is too small would go unnoticed.
        ASSERT_EQ(bilder[k].GetBreite(), KOSTRA_BREITE) << KostraKarten_g[k].name;
        ASSERT_EQ(bilder[k].GetHoehe(), KOSTRA_HOEHE) << KostraKarten_g[k].name;
    }
    int deutschland = 0;
    for (int y = 0; y < KOSTRA_HOEHE; ++y) {
        for (int x = 0; x < KOSTRA_BREITE; ++x) {
            int weiss = 0;
            for (int k = 0; k < KOSTRA_ANZ_KARTEN; ++k) {
                KostraFarbe f = bilder[k].GetPixel(x, y);
                ASSERT_TRUE(KostraKlassenwert(k, f).has_value())
                    << KostraKarten_g[k].name << " at " << x << ", " << y;
                // The comparison adds 1 for white and 0 otherwise.
                weiss += f == KOSTRA_WEISS;
            }
            // Germany is the same area on every map: a cell has all twelve values or none.
            ASSERT_TRUE(weiss == 0 || weiss == KOSTRA_ANZ_KARTEN) << x << ", " << y;
            Werte werte;
            CString fehler;
            // The lookup must succeed exactly where no map is white, which ties it to the pixels
            // read directly here.
            ASSERT_EQ(KostraKlassenwerte(x, y, werte, fehler), weiss == 0) << x << ", " << y;
            deutschland += weiss == 0;
        }
    }
    // Entirely white maps would satisfy all the checks above, so a minimum share of the 7931 cells
    // must hold data.
    EXPECT_GT(deutschland, 5000);
}

std::filesystem::path DatenOrdner()
{
    // The environment variable takes precedence over the path compiled in under the same name; an
    // empty one counts as not set.
    const char* env = std::getenv("KALVENA_SHARED");
    return std::filesystem::path(env && *env ? env : KALVENA_SHARED) / "data" / "kostra";
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which then fails the comparison with a generated map.
std::string Lies(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RainKostraMaps, TownsMatchTheDepthsOfTheData)
{
    const std::filesystem::path daten = DatenOrdner();
    if (!std::filesystem::is_directory(daten)) GTEST_SKIP() << daten.string() << " is not there";
    struct Stadt {
        const char* name;
        int x, y;
    };
    const Stadt staedte[] = {{"Kiel", 35, 10}, {"München", 48, 91}};
    // Two neighbouring maps share a duration, 1 year first and 100 years second, so one data file
    // serves both.
    for (int k = 0; k < KOSTRA_ANZ_KARTEN; k += 2) {
        kostramaps::Tiefen tiefen;
        std::string grund;
        ASSERT_TRUE(kostramaps::LeseTiefen(daten / kostramaps::DateiName(KostraKarten_g[k].dauer), tiefen, grund))
            << grund;
        for (const Stadt& s : staedte) {
            Werte werte;
            CString fehler;
            ASSERT_TRUE(KostraKlassenwerte(s.x, s.y, werte, fehler)) << s.name << ": " << fehler.c_str();
            // The data grid reaches further than the maps: map cell (0, 0) is row 2, column 1 of
            // the grid. Kiel at (35, 10) is therefore row 12, column 36.
            std::size_t zelle = (s.y + 2) * kostramaps::GITTER_SPALTEN + s.x + 1;
            for (int j = k; j < k + 2; ++j) {
                double tiefe = KostraKarten_g[j].jaehrlichkeit == 1 ? tiefen.hn1[zelle] : tiefen.hn100[zelle];
                ASSERT_GT(tiefe, 0) << s.name;
                // The class value is the smallest class of the map not below the depth nor below
                // the class of the shorter duration.
                const double kuerzer = j >= 2 ? werte[j - 2] : 0.0;
                double groesste = 0;
                for (const KostraKlasse& kl : KostraFarbtabelle_g) {
                    double w = kl.wert[j];
                    groesste = std::max(groesste, w);
                    // The test for w > 0 leaves out white with its value 0. Every class that
                    // qualifies is an upper limit for the result, so together they hold it to the
                    // smallest one.
                    if (w > 0 && w >= tiefe && w >= kuerzer) {
                        EXPECT_LE(werte[j], w) << s.name << " " << KostraKarten_g[j].name;
                    }
                }
                // The other side of the limit: the result may not be below the depth, unless the
                // depth exceeds all classes, in which case the highest is expected.
                if (tiefe <= groesste) {
                    EXPECT_GE(werte[j], tiefe) << s.name << " " << KostraKarten_g[j].name;
                } else {
                    EXPECT_EQ(werte[j], groesste) << s.name << " " << KostraKarten_g[j].name;
                }
            }
            // A known depth at a known place shows that the cell offset above is right.
            if (k == 2 && std::string(s.name) == "Kiel") {
                EXPECT_EQ(tiefen.hn1[zelle], 13.5);
            }
        }
    }
}

TEST(RainKostraMaps, RegeneratedMapsMatchCommittedOnes)
{
    const std::filesystem::path daten = DatenOrdner();
    if (!std::filesystem::is_directory(daten)) GTEST_SKIP() << daten.string() << " is not there";
    // The process number keeps test runs at the same time out of each other's folder.
    const std::filesystem::path ziel =
        std::filesystem::temp_directory_path() / ("kalvena-kostra-" + std::to_string(getpid()));
    std::string fehler;
    ASSERT_TRUE(kostramaps::ErzeugeKarten(daten, ziel, fehler)) << fehler;
    const std::filesystem::path committed = std::filesystem::path(KALVENA_SOURCE_DIR) / "resources" / "hydrenta" / "images";
    for (int k = 0; k < KOSTRA_ANZ_KARTEN; ++k) {
        std::string neu = Lies(ziel / kostramaps::BmpName(k));
        ASSERT_EQ(neu.size(), 54u + 232u * 103u) << kostramaps::BmpName(k);
        // Compared inside EXPECT_TRUE so that a difference prints the map name and not thousands
        // of binary bytes.
        EXPECT_TRUE(neu == Lies(committed / kostramaps::BmpName(k))) << kostramaps::BmpName(k) << " differs";
        const platform::ImageResource* res = platform::FindImage("hydrenta", KostraKarten_g[k].id);
        ASSERT_NE(res, nullptr);
        // The embedded copy is compared as well, since it could be out of date even when the
        // committed file matches.
        EXPECT_TRUE(neu == std::string(reinterpret_cast<const char*>(res->data), res->size))
            << KostraKarten_g[k].name << " embedded differs";
    }
    std::error_code ec;
    // With an error code the clean-up does not throw, so a leftover folder cannot fail the test.
    std::filesystem::remove_all(ziel, ec);
}

TEST(RainKostraMaps, GeneratorRefusesBrokenData)
{
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("kalvena-kostra-bad-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    const std::string kopf = "INDEX_RC;HN_001A;HN_002A;HN_003A;HN_005A;HN_010A;HN_020A;HN_030A;HN_050A;HN_100A\r\n";
    // Apart from the first, each case follows a valid header, so the refusal comes from the rows.
    // A repeated cell is refused even with identical numbers, and a single valid row is too few
    // because the grid must be complete.
    const std::pair<const char*, std::string> faelle[] = {
        {"no header", "0;1;2;3;4;5;6;7;8;9\r\n"},
        {"text in a number", kopf + "0;1;2;3;4;5;6;7;8;x\r\n"},
        {"short row", kopf + "0;1;2\r\n"},
        {"cell outside the grid", kopf + "107000;1;2;3;4;5;6;7;8;9\r\n"},
        {"cell twice", kopf + "0;1;2;3;4;5;6;7;8;9\r\n0;1;2;3;4;5;6;7;8;9\r\n"},
        {"cells missing", kopf + "2001;1;2;3;4;5;6;7;8;9\r\n"},
    };
    for (const auto& [was, text] : faelle) {
        const std::filesystem::path datei = ordner / "d.csv";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read. Opening it again empties the file of the previous case.
        std::ofstream(datei, std::ios::binary) << text;
        kostramaps::Tiefen tiefen;
        std::string fehler;
        EXPECT_FALSE(kostramaps::LeseTiefen(datei, tiefen, fehler)) << was;
        EXPECT_FALSE(fehler.empty()) << was;
    }
    std::string fehler;
    EXPECT_FALSE(kostramaps::ErzeugeKarten(ordner / "nichts", ordner / "aus", fehler));
    EXPECT_NE(fehler.find("D0015"), std::string::npos) << fehler;
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}

} // namespace

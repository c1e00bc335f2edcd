#include "model/objects/RtfTabelle.h"
#include "tests/common/Dezimal.h"

#include "platform/FakeUiServices.h"
#include "RtfTestSupport.h"

#include <regex>
#include <vector>

using rtftest::Count;
using rtftest::GroupsBalanced;
using rtftest::ReadAll;

namespace {

class ObjectsRtfTabelle : public rtftest::TempFolder {
protected:
    void SetUp() override
    {
        rtftest::TempFolder::SetUp();
        name = (dir / "tabelle.rtf").string().c_str();
        datei = std::make_unique<CRtfFile>(name);
        ASSERT_EQ(datei->OeffneDatei(), 1);
        prologLaenge = ReadAll(KALVENA_FIXTURES "/objects/rtf_prolog.rtf").size();
    }
    std::string Geschrieben()
    {
        if (datei->IsOpen()) datei->SchliesseDatei();
        std::string all = ReadAll(name.str());
        return all.substr(prologLaenge, all.size() - prologLaenge - 6);
    }
    // The right edges of one table, from its first row's cell definitions.
    static std::vector<int> Kanten(const std::string& rtf)
    {
        std::string zeile = rtf.substr(0, rtf.find("\\pard\\intbl "));
        std::vector<int> k;
        std::regex re("\\\\cellx([0-9]+)");
        for (std::sregex_iterator it(zeile.begin(), zeile.end(), re), end; it != end; ++it) k.push_back(std::stoi((*it)[1]));
        return k;
    }

    platform::ScopedFakeUi ui;
    UxString name;
    std::unique_ptr<CRtfFile> datei;
    size_t prologLaenge = 0;
};

TEST_F(ObjectsRtfTabelle, ColumnEdgesFollowTheRelativeWidths)
{
    struct Fall {
        std::vector<int> breiten;
        std::vector<int> kanten;
    };
    const Fall faelle[] = {
        {{0, 0, 0}, {3118, 6236, 9354}},
        {{100, 0}, {6236, 9354}},
        {{50, 100, 150}, {2338, 5456, 9353}},
        {{0}, {9355}},
    };
    for (const Fall& f : faelle) {
        CRtfTabelle t(datei.get(), 2, static_cast<int>(f.breiten.size()));
        for (size_t c = 0; c < f.breiten.size(); ++c) t.SetSpaltenBreite(static_cast<int>(c), f.breiten[c]);
        t.BerechnePosAllerZellen(t.GetSpalten());
        std::vector<int> kanten;
        for (size_t c = 0; c < f.breiten.size(); ++c) kanten.push_back(std::atoi(t.GetCellPos(static_cast<int>(c))));
        EXPECT_EQ(kanten, f.kanten);
    }
    CRtfTabelle t(datei.get(), 1, 3);
    t.SchreibeTabelle(1, 3);
    EXPECT_EQ(Kanten(Geschrieben()), (std::vector<int>{3118, 6236, 9354}));
}

TEST_F(ObjectsRtfTabelle, TablesWiderThanAHundredColumnsKeepEveryEdge)
{
    const int spalten = 240;
    CRtfTabelle t(datei.get(), 2, spalten);
    for (int c = 0; c < spalten; ++c) t.SetZellenText("x", 1, c);
    t.SchreibeTabelle(2, spalten);
    std::string rtf = Geschrieben();
    std::vector<int> k = Kanten(rtf);
    ASSERT_EQ(k.size(), static_cast<size_t>(spalten));
    for (int c = 1; c < spalten; ++c) EXPECT_GT(k[c], k[c - 1]);
    EXPECT_LE(k.back(), 9355);
    EXPECT_GE(k.back(), 9355 - spalten);
    EXPECT_EQ(Count(rtf, "\\cell\\"), 2 * spalten);
    EXPECT_EQ(Count(rtf, "\\cellx"), 2 * spalten);
}

TEST_F(ObjectsRtfTabelle, RowHeightsSelectTheirWords)
{
    const std::pair<int, const char*> faelle[] = {
        {10, "\\trrh308"}, {20, "\\trrh336"}, {30, "\\trrh364"}, {40, "\\trrh392"}, {50, "\\trrh420"},
        {60, "\\trrh448"}, {70, "\\trrh476"}, {80, "\\trrh504"}, {90, "\\trrh532"}, {100, "\\trrh560"},
        {0, "\\trrh280"}, {25, "\\trrh280"}, {110, "\\trrh280"}, {-10, "\\trrh280"},
    };
    CRtfTabelle t(datei.get(), 2, 2);
    for (auto [hoehe, wort] : faelle) {
        t.SetZeilenHoehe(1, hoehe);
        EXPECT_EQ(std::string(t.GetZeilenHoehe(1)), wort) << hoehe;
    }
    // Only the first cell of a row sets its height.
    t.SetZeilenHoehe(0, 25);
    SZellAttribute a;
    a.nHoehe = 100;
    t.SetZellenAttr(a, 0, 1);
    t.SetZeilenHoehe(1, 50);
    t.SchreibeTabelle(2, 2);
    std::string rtf = Geschrieben();
    std::string zeile0 = rtf.substr(0, rtf.find("\\pard\\intbl "));
    EXPECT_EQ(Count(zeile0, "\\trrh280\\cellx"), 2);
    EXPECT_EQ(Count(rtf, "\\trrh420\\cellx"), 2);
}

TEST_F(ObjectsRtfTabelle, BordersAndShadingDefineEachCell)
{
    const std::pair<int, const char*> rahmen[] = {{0, "\\brdrs"}, {1, "\\brdrdb"}, {2, "\\brdrsh"}, {3, "\\brdremboss"}, {7, "\\brdrs"}};
    const std::pair<int, const char*> schatten[] = {{0, ""}, {1, "\\clcbpat15\\clshdng1000"}, {2, "\\clcbpat15\\clshdng2000"},
                                                    {3, "\\clcbpat15\\clshdng3000"}, {4, "\\clcbpat15\\clshdng4000"}, {5, ""}};
    for (auto [art, wort] : rahmen) {
        for (auto [stufe, muster] : schatten) {
            CRtfTabelle t(datei.get(), 1, 1);
            SZellAttribute a;
            a.nRahmen = art;
            a.nSchatten = stufe;
            t.SetZellenAttr(a, 0, 0);
            t.GetZellenRahmen(0, 0);
            UxString alles = t.GetZellenHFarbe(0, 0);
            std::string w = wort;
            EXPECT_EQ(std::string(alles), "\\clbrdrt" + w + "\\clbrdrl" + w + "\\clbrdrb" + w + "\\clbrdrr" + w + muster);
        }
    }
    CRtfTabelle t(datei.get(), 2, 1);
    SZellAttribute a;
    a.nRahmen = 1;
    a.nSchatten = 2;
    t.SetZellenAttr(a, 1, 0);
    t.SchreibeTabelle(2, 1);
    EXPECT_NE(Geschrieben().find("\\trhdr\\clbrdrt\\brdrdb\\clbrdrl\\brdrdb\\clbrdrb\\brdrdb\\clbrdrr\\brdrdb"
                                 "\\clcbpat15\\clshdng2000\\trrh280\\cellx9355\\pard\\intbl "),
              std::string::npos);
}

TEST_F(ObjectsRtfTabelle, OneRowTableIsWrittenAsItsLastRow)
{
    CRtfTabelle t(datei.get(), 1, 2);
    t.SetZellenText("Name", 0, 0);
    t.SetZellenText("Wert", 0, 1);
    SZellAttribute a;
    a.nTyp = 1;
    a.nFarbe = 2;
    a.nArt = 3;
    a.nGrad = 4;
    a.nAusrichtung = 2;
    t.SetZellenAttr(a, 0, 1);
    t.SchreibeTabelle(1, 2);
    std::string zelle = "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\trrh280\\cellx";
    EXPECT_EQ(Geschrieben(), "{\\pard\\trowd\\trqc\\trgaph108\\trrh280\\trleft36\\trhdr" + zelle + "4677" + zelle + "9354" +
                                 "\\pard\\intbl \\fs16\n\\cf0\\f0\nName\\ql\\cell"
                                 "\\pard\\intbl \\fs24\n\\cf6\\f3\n\\b\nWert\\b0\n\\qr\\cell"
                                 "\\pard\\intbl\\row}\\pard");
}

TEST_F(ObjectsRtfTabelle, RowsRepeatTheirHeaderAndEndTogether)
{
    CRtfTabelle t(datei.get(), 4, 2);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) t.SetZellenText(UxString(std::to_string(r * 10 + c)), r, c);
    t.SchreibeTabelle(4, 2);
    std::string rtf = Geschrieben();
    EXPECT_EQ(rtf.rfind("{\\pard\\trowd\\trqc\\trgaph108\\trrh280\\trleft36\\trhdr", 0), 0u);
    EXPECT_EQ(Count(rtf, "\\pard\\trowd\\trqc\\trgaph108\\trrh280\\trleft36"), 4);
    EXPECT_EQ(Count(rtf, "\\trhdr"), 2);
    EXPECT_EQ(Count(rtf, "\\pard\\intbl\\row"), 4);
    EXPECT_EQ(rtf.substr(rtf.size() - 21), "\\pard\\intbl\\row}\\pard");
    EXPECT_NE(rtf.find("\\cf0\\f0\n31\\ql\\cell"), std::string::npos);
    EXPECT_TRUE(GroupsBalanced(rtf));
}

TEST_F(ObjectsRtfTabelle, CellTextWithoutFontWordIsDelimited)
{
    CRtfTabelle t(datei.get(), 1, 1);
    SZellAttribute a;
    a.nArt = 9;
    t.SetZellenAttr(a, 0, 0);
    t.SetZellenText("7 Tage {a\\b}", 0, 0);
    t.SchreibeTabelle(1, 1);
    EXPECT_NE(Geschrieben().find("\\pard\\intbl \\fs16\n\\cf0 7 Tage \\{a\\\\b\\}\\ql\\cell"), std::string::npos);
}

TEST_F(ObjectsRtfTabelle, SettersOutsideTheTableChangeNothing)
{
    CRtfTabelle t(datei.get(), 5, 3);
    SZellAttribute a;
    a.nRahmen = 1;
    for (auto [r, c] : {std::pair{5, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(t.SetZellenText("x", r, c), 0);
        EXPECT_EQ(t.SetZellenText(5108u, r, c), 0);
        EXPECT_EQ(t.SetZellenText(1.0, "%g", r, c), 0);
        EXPECT_EQ(t.SetZellenAttr(a, r, c), 0);
        SZellAttribute g = t.Get(r, c);
        EXPECT_TRUE(g.Text.IsEmpty());
        EXPECT_EQ(g.nRahmen, 0);
    }
    EXPECT_EQ(t.SetZellenText(5108u, 4, 2), 1);
    EXPECT_EQ(std::string(t.GetZellenText(4, 2)), "RTF-Datei konnte nicht erstellt werden!");
    // A number takes the program's decimal character.
    for (const char dezimal : {',', '.'}) {
        testhilfe::Dezimal zeichen(dezimal);
        EXPECT_EQ(t.SetZellenText(2.5, "%.2f", 3, 1), 1);
        EXPECT_EQ(std::string(t.GetZellenText(3, 1)), std::string("2") + dezimal + "50");
    }
}

TEST_F(ObjectsRtfTabelle, AttributesKeepWidthHeightAndText)
{
    CRtfTabelle t(datei.get(), 2, 2);
    t.SetSpaltenBreite(1, 150);
    t.SetZeilenHoehe(0, 30);
    t.SetZellenText("Kopf", 0, 1);
    SZellAttribute a;
    a.nBreite = 999;
    a.nHoehe = 999;
    a.Text = "anders";
    a.nRahmen = 2;
    a.nSchatten = 3;
    a.nFarbe = 4;
    a.nTyp = 2;
    a.nArt = 1;
    a.nGrad = 6;
    a.nAusrichtung = 1;
    ASSERT_EQ(t.SetZellenAttr(a, 0, 1), 1);
    ASSERT_EQ(t.SetZellenAttr(a, 0, 0), 1);
    SZellAttribute g = t.Get(0, 1);
    EXPECT_EQ(g.nBreite, 150);
    EXPECT_EQ(t.GetSpaltenBreite(1), 150);
    EXPECT_EQ(std::string(t.GetZeilenHoehe(0)), "\\trrh364");
    EXPECT_EQ(std::string(g.Text), "Kopf");
    EXPECT_EQ(g.nRahmen, 2);
    EXPECT_EQ(g.nSchatten, 3);
    EXPECT_EQ(g.nFarbe, 4);
    EXPECT_EQ(g.nTyp, 2);
    EXPECT_EQ(g.nArt, 1);
    EXPECT_EQ(g.nGrad, 6);
    EXPECT_EQ(g.nAusrichtung, 1);
}

TEST_F(ObjectsRtfTabelle, CopiesOnlyBetweenTablesOfTheSameShape)
{
    CRtfTabelle a(datei.get(), 2, 2), b(datei.get(), 2, 2), c(datei.get(), 3, 2);
    a.SetZellenText("a", 1, 1);
    b = a;
    EXPECT_EQ(std::string(b.GetZellenText(1, 1)), "a");
    c = a;
    EXPECT_TRUE(c.GetZellenText(1, 1).IsEmpty());
    CRtfTabelle d(datei.get(), a);
    EXPECT_EQ(d.GetZeilen(), 2);
    EXPECT_EQ(std::string(d.GetZellenText(1, 1)), "a");
    a.SetZellenText("neu", 1, 1);
    EXPECT_EQ(std::string(d.GetZellenText(1, 1)), "a") << "the copy has cells of its own";

    CRtfTabellenElement z1, z2, leer;
    z1.Init(2);
    z2.Init(2);
    SZellAttribute x;
    x.Text = "x";
    z1.Set(1, x);
    z2 = z1;
    EXPECT_EQ(std::string(z2.GetText(1)), "x");
    leer = z1;
    EXPECT_EQ(leer.GetDim(), 0);
    z1[0].nRahmen = 3;
    EXPECT_EQ(z1.GetAttr(0).nRahmen, 3);
    z1[7].nRahmen = 3; // outside: absorbed
    EXPECT_EQ(z1.GetAttr(7).nRahmen, 0);
}

} // namespace

#include "model/objects/RtfText.h"
#include "tests/common/Dezimal.h"

#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "RtfTestSupport.h"
#include "tests/common/SchreibBedingungen.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <vector>

using rtftest::Count;
using rtftest::GroupsBalanced;
using rtftest::ReadAll;

namespace {

class ObjectsRtfFile : public rtftest::TempFolder {
protected:
    std::string Pfad(const char* name) const { return (dir / name).string(); }
};

// A file opened on a fresh name: the prolog is known, so tests look at what follows it.
class ObjectsRtfText : public rtftest::TempFolder {
protected:
    void SetUp() override
    {
        rtftest::TempFolder::SetUp();
        name = (dir / "bericht.rtf").string().c_str();
        datei = std::make_unique<CRtfFile>(name);
        ASSERT_EQ(datei->OeffneDatei(), 1);
        prolog = ReadAll(KALVENA_FIXTURES "/objects/rtf_prolog.rtf");
    }
    // What the writers put into the file after the prolog; closes the file.
    std::string Geschrieben()
    {
        if (datei->IsOpen()) datei->SchliesseDatei();
        std::string all = ReadAll(name.str());
        EXPECT_EQ(all.compare(0, prolog.size(), prolog), 0) << "the prolog is not at the start";
        EXPECT_EQ(all.substr(all.size() - 6), "\\par }");
        return all.substr(prolog.size(), all.size() - prolog.size() - 6);
    }
    std::vector<int> Bookmarks(const std::string& rtf, const char* art)
    {
        std::vector<int> n;
        std::regex re(std::string("\\{\\\\\\*\\\\") + art + " bkm([0-9]+)\\}");
        for (std::sregex_iterator it(rtf.begin(), rtf.end(), re), end; it != end; ++it) n.push_back(std::stoi((*it)[1]));
        return n;
    }

    platform::ScopedFakeUi ui; // any unexpected box fails the test
    UxString name;
    std::unique_ptr<CRtfFile> datei;
    std::string prolog;
};

TEST_F(ObjectsRtfFile, NewFileGetsTheGoldenPrologAndClosesWithParagraphAndBrace)
{
    platform::ScopedFakeUi ui;
    UxString name = Pfad("neu.rtf").c_str();
    CRtfFile datei(name);
    EXPECT_EQ(datei.m_nKapitel, 0);
    EXPECT_EQ(datei.m_nAbschnitt, 0);
    EXPECT_EQ(datei.m_nUnterAbschnitt, 0);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    EXPECT_TRUE(ui.Calls().empty()) << "no question for a file that did not exist";
    datei.NeueSeite();
    datei.SchliesseDatei();
    EXPECT_FALSE(datei.IsOpen());

    std::string golden = ReadAll(KALVENA_FIXTURES "/objects/rtf_prolog.rtf");
    ASSERT_FALSE(golden.empty());
    std::string all = ReadAll(name.str());
    EXPECT_EQ(all, golden + "\\page\n\\par }");
    EXPECT_TRUE(GroupsBalanced(all));
}

TEST_F(ObjectsRtfFile, EveryFontAndColourTheWritersNameIsDefined)
{
    std::string golden = ReadAll(KALVENA_FIXTURES "/objects/rtf_prolog.rtf");
    std::string tabelle = golden.substr(0, golden.find("{\\*\\panose"));
    for (int f : {0, 1, 2, 3, 4, 5, 11, 59, 66, 67}) {
        std::regex eintrag("\\{\\\\f" + std::to_string(f) + "(\\\\[a-z]+[0-9]*)* [A-Za-z ]+;\\}");
        EXPECT_TRUE(std::regex_search(tabelle, eintrag)) << "no well-formed entry for \\f" << f;
    }
    // Colours are numbered by their closing semicolons; the highest number used is the
    // table cells' pattern colour 15.
    size_t anfang = golden.find("{\\colortbl");
    ASSERT_NE(anfang, std::string::npos);
    std::string farben = golden.substr(anfang, golden.find('}', anfang) - anfang);
    EXPECT_GE(Count(farben, ";"), 16);
}

TEST_F(ObjectsRtfFile, ExistingFileIsOverwrittenOnlyWhenTheUserSaysYes)
{
    platform::ScopedFakeUi ui;
    std::string pfad = Pfad("alt.rtf");
    { std::ofstream(pfad) << "alt"; }
    UxString name = pfad.c_str();

    CRtfFile nein(name);
    ui.QueueMessageBoxAnswer(IDNO, "RTF-Datei existiert bereits!");
    EXPECT_EQ(nein.OeffneDatei(), 0);
    EXPECT_FALSE(nein.IsOpen());
    EXPECT_EQ(ReadAll(pfad), "alt");
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].style, MB_YESNO | MB_ICONQUESTION);

    CRtfFile ja(name);
    ui.QueueMessageBoxAnswer(IDYES, "Soll die Datei");
    ASSERT_EQ(ja.OeffneDatei(), 1);
    ja.SchliesseDatei();
    EXPECT_EQ(ReadAll(pfad).rfind("{\\rtf1\\ansi\\deff0\\deftab720\n", 0), 0u);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(ObjectsRtfFile, FileThatCannotBeCreatedIsReportedAndNotOpen)
{
    platform::ScopedFakeUi ui;
    UxString name = Pfad("fehlt/bericht.rtf").c_str();
    CRtfFile datei(name);
    ui.QueueMessageBoxAnswer(IDOK, "RTF-Datei konnte nicht erstellt werden!");
    EXPECT_EQ(datei.OeffneDatei(), 0);
    EXPECT_FALSE(datei.IsOpen());
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].style & MB_ICONMASK, MB_ICONINFORMATION);
}

TEST_F(ObjectsRtfFile, WriteErrorsReachTheCaller)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    platform::ScopedFakeUi ui;
    UxString name = "/dev/full";
    CRtfFile datei(name);
    ui.QueueMessageBoxAnswer(IDYES, "existiert bereits");
    ASSERT_EQ(datei.OeffneDatei(), 1);
    EXPECT_THROW(
        {
            CRtfText text(&datei);
            for (int i = 0; i < 2000; ++i) text.SchreibeInhVerz("Eintrag", 1);
            datei.SchliesseDatei();
        },
        CFileException);
    // Whether the writes or the close noticed it, closing releases the file even when it fails.
    if (datei.IsOpen()) {
        EXPECT_THROW(datei.SchliesseDatei(), CFileException);
    }
    EXPECT_FALSE(datei.IsOpen());
}

TEST_F(ObjectsRtfFile, CopyWritesIntoTheSameOpenFile)
{
    platform::ScopedFakeUi ui;
    UxString name = Pfad("kopie.rtf").c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    datei.m_nKapitel = 4;
    CRtfFile kopie(datei);
    EXPECT_EQ(kopie.m_nKapitel, 4);
    CRtfText(&kopie).NeueZeile();
    datei.SchliesseDatei();
    std::string all = ReadAll(name.str());
    EXPECT_NE(all.find("\\titlepg\\par\n\\par }"), std::string::npos);
}

TEST_F(ObjectsRtfText, FreshWriterWritesBodyDefaults)
{
    CRtfText text(datei.get());
    UxString s = "Hallo";
    text.SchreibeText(s);
    EXPECT_EQ(Geschrieben(), "{\\rtf1\\ansi \\f0\n\\fs20\n\\cf0\nHallo}\n");
}

TEST_F(ObjectsRtfText, AttributeWordsFollowTheTables)
{
    struct Fall {
        int wert;
        const char *grad, *art, *typ, *endTyp, *farbe;
    };
    const Fall faelle[] = {
        {0, "\\fs16\n", "\\f0\n", "", "", "\\cf0\n"},
        {1, "\\fs18\n", "\\f1\n", "\\b\n", "\\b0\n", "\\cf2\n"},
        {2, "\\fs20\n", "\\f2\n", "\\i\n", "\\i0\n", "\\cf6\n"},
        {3, "\\fs22\n", "\\f3\n", "\\ul\n", "\\ul0\n", "\\cf5\n"},
        {4, "\\fs24\n", "\\f67\n", "\\b\\i\n", "\\i0\\b0\n", "\\cf1\n"},
        {5, "\\fs28\n", "\\f59\n", "\\b\\ul\n", "\\ul0\\b0\n", "\\cf7\n"},
        {6, "\\fs32\n", "\\f66\n", "\\i\\ul\n", "\\ul0\\i0\n", "\\cf9\n"},
        {7, "\\fs36\n", "", "\\b\\i\\ul\n", "\\ul0\\i0\\b0\n", "\\cf3\n"},
        {8, "\\fs40\n", "", "", "", "\\cf0\n"},
        {9, "\\fs48\n", "", "", "", "\\cf0\n"},
        {10, "\\fs20\n", "", "", "", "\\cf0\n"},
        {-1, "\\fs20\n", "", "", "", "\\cf0\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        CRtfText t(datei.get());
        t.SetGrad(f.wert);
        t.SetArt(f.wert);
        t.SetTyp(f.wert);
        t.SetFarbe(f.wert);
        t.SetEndTyp(0); // the closing word follows the emphasis, not this
        EXPECT_EQ(std::string(t.GetGrad()), f.grad);
        std::string bisher = std::string(f.grad) + f.art;
        EXPECT_EQ(std::string(t.GetArt()), bisher);
        bisher += f.typ;
        EXPECT_EQ(std::string(t.GetTyp()), bisher);
        bisher += f.endTyp;
        EXPECT_EQ(std::string(t.GetEndTyp()), bisher);
        bisher += f.farbe;
        EXPECT_EQ(std::string(t.GetFarbe()), bisher);
    }
}

TEST_F(ObjectsRtfText, LinesAreSplitAtLineFeedsLosingOnlyTheCarriageReturn)
{
    CRtfText text(datei.get());
    UxString crlf = "A\r\nB";
    text.SchreibeTextZeilen(crlf);
    EXPECT_EQ(std::string(crlf), "B") << "the argument is left holding the last line";
    UxString lf = "Ab\nCd\n";
    text.SchreibeTextZeilen(lf);
    std::string run = "{\\rtf1\\ansi \\f0\n\\fs20\n\\cf0\n";
    EXPECT_EQ(Geschrieben(), run + "A}\n\\par\n" + run + "B}\n\\par\n" + run + "Ab}\n\\par\n" + run + "Cd}\n\\par\n" +
                                 run + "}\n\\par\n");
}

TEST_F(ObjectsRtfText, ModelTextWithBracesBackslashesAndUmlautsStaysText)
{
    CRtfText text(datei.get());
    UxString s = "Becken {1} in C:\\Daten\\par und Gr\xf6\xdf" "e \xe4\xfc\xc4";
    text.SchreibeText(s);
    UxString kopf = "Kapitel {x}";
    text.SchreibeUebText(kopf, 1);
    text.SchreibeInhVerz(kopf, 1);
    std::string rtf = Geschrieben();
    EXPECT_NE(rtf.find("Becken \\{1\\} in C:\\\\Daten\\\\par und Gr\\'f6\\'dfe \\'e4\\'fc\\'c4}"), std::string::npos) << rtf;
    EXPECT_EQ(Count(rtf, "Kapitel \\{x\\}"), 2);
    for (unsigned char c : rtf) EXPECT_LT(c, 128) << "a byte above 127 went out unescaped";
    EXPECT_TRUE(GroupsBalanced(prolog + rtf + "\\par }"));
}

TEST_F(ObjectsRtfText, HeadingsCarryNumberedBookmarksThatContinueAcrossReports)
{
    CRtfText text(datei.get());
    UxString h1 = "1. Allgemeines", h2 = "1.1 Daten", h4 = "Ohne Format";
    text.SchreibeUebText(h1, 1);
    text.SchreibeUebText(h2, 2);
    text.SchreibeUebText(h4, 4);
    std::string rtf = Geschrieben();
    std::vector<int> start = Bookmarks(rtf, "bkmkstart"), ende = Bookmarks(rtf, "bkmkend");
    ASSERT_EQ(start.size(), 3u);
    EXPECT_EQ(start, ende);
    EXPECT_EQ(start[1], start[0] + 1);
    EXPECT_EQ(start[2], start[0] + 2);
    std::string n0 = std::to_string(start[0]), n2 = std::to_string(start[2]);
    EXPECT_NE(rtf.find("{\\rtf1\\ansi\\pard\\plain\\s1\\sb240\\sa60\\keepn\\widctlpar\\b\\f0\\fs24\\lang1031\\kerning28 "
                       "{\\*\\bkmkstart bkm" + n0 + "}1. Allgemeines{\\*\\bkmkend bkm" + n0 + "}\\par}\\pard"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\s2\\sb240\\sa60\\keepn\\widctlpar\\b\\f0\\fs22\\lang1031 {\\*\\bkmkstart"), std::string::npos);
    EXPECT_NE(rtf.find("{\\rtf1\\ansi{\\*\\bkmkstart bkm" + n2 + "}Ohne Format{\\*\\bkmkend bkm" + n2 + "}\\par}\\pard"),
              std::string::npos);

    // A second report in the same run counts from 0 again.
    UxString zweiter = (dir / "zweiter.rtf").string().c_str();
    CRtfFile datei2(zweiter);
    ASSERT_EQ(datei2.OeffneDatei(), 1);
    CRtfText(&datei2).SchreibeUebText(h1, 1);
    datei2.SchliesseDatei();
    EXPECT_EQ(Bookmarks(ReadAll(zweiter.str()), "bkmkstart"), std::vector<int>{0});
}

TEST_F(ObjectsRtfText, ContentsEntriesReferToBookmarksAndKeepLeadingDigits)
{
    CRtfText text(datei.get());
    text.SchreibeInhVerz("1. Allgemeines", 1);
    text.SchreibeInhVerz("1.1 Daten", 2);
    text.SchreibeInhVerz("nicht gez\xe4hlt", 4);
    text.SchreibeInhVerz("1.1.1 Tiefer", 3);
    std::string rtf = Geschrieben();
    std::vector<int> m;
    std::regex re("PAGEREF bkm([0-9]+)\\\\h \\}");
    for (std::sregex_iterator it(rtf.begin(), rtf.end(), re), end; it != end; ++it) m.push_back(std::stoi((*it)[1]));
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1], m[0] + 1);
    EXPECT_EQ(m[2], m[0] + 2);
    EXPECT_EQ(rtf.find("nicht"), std::string::npos);
    // Without the blank, the reader would take "1" as part of "\cgrid0".
    EXPECT_NE(rtf.find("\\pard\\plain\\sa100\\tqr\\tldot\\tx9345\\adjustright\\fs20\\lang1024\\cgrid"
                       "{\\f11\\lang1024\\cgrid0 1. Allgemeines{\\lang1024 \\tab }{\\field{\\*\\fldinst {\\lang1024  PAGEREF bkm" +
                       std::to_string(m[0]) + "\\h }{\\lang1024 {\\*\\datafield }}}{\\fldrslt{\\lang1024 1}}}{\\lang1024 \\par }}\\pard"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\pard\\plain\\li200\\sa100\\tqr\\tldot\\tx9345\\adjustright\\fs20\\lang1031\\cgrid{\\f11"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\plain\\li400\\sa100"), std::string::npos);
    EXPECT_NE(rtf.find("{\\fldrslt {\\lang1024 1}}}"), std::string::npos);
    EXPECT_TRUE(GroupsBalanced(rtf));
}

TEST_F(ObjectsRtfText, TabsLabelledLinesAndEmptyHeadings)
{
    CRtfText text(datei.get());
    text.Tab(0);
    text.Tab(-3);
    text.Tab(2);
    UxString wert = "Zeile 1\nZeile 2";
    text.SchreibeText(5108, 1, wert);
    text.SchreibeText(5108, 2, 1.5, "");
    text.SchreibeText(5108, 0, 2.25, "%.1f");
    text.Ueberschrift(2);
    text.Ueberschrift(9);
    std::string run = "{\\rtf1\\ansi \\f0\n\\fs20\n\\cf0\n";
    std::string label = "\\pard\\plain\\nowidctlpar\\tx1500\\adjustright" + run + "RTF-Datei konnte nicht erstellt werden!}\n";
    EXPECT_EQ(Geschrieben(),
              "{}{}{\\tab\\tab}" + label + "{\\tab}" + run + "Zeile 1,Zeile 2}\n\\par\n" + label + "{\\tab\\tab}" + run +
                  "   1.500}\n\\par\n" + label + "{}" + run + "2.2}\n\\par\n" +
                  "{\\rtf1\\ansi\\pard\\plain\\s2\\sb20\\sa20\\keepn\\widctlpar\\b\\i\\f5\\fs22\\lang1031 }{\\rtf1\\ansi}");
}

// A labelled number is written with the program's decimal character, whichever it is.
TEST_F(ObjectsRtfText, ALabelledNumberTakesTheProgramsDecimalCharacter)
{
    CRtfText text(datei.get());
    for (const char dezimal : {',', '.'}) {
        testhilfe::Dezimal zeichen(dezimal);
        text.SchreibeText(5108, 0, 1.5, "");
        text.SchreibeText(5108, 0, 8.25, "%.2f");
    }
    const std::string rtf = Geschrieben();
    for (const char* z : {"   1,500}", "8,25}", "   1.500}", "8.25}"}) EXPECT_NE(rtf.find(z), std::string::npos) << z;
    EXPECT_LT(rtf.find("8,25}"), rtf.find("   1.500}")) << "in the order written";
}

TEST_F(ObjectsRtfText, HeaderAndFooterGroupsWithFieldsAndLines)
{
    CRtfHeader kopf(datei.get());
    kopf.StartHeader();
    UxString k = "Projekt M\xfchlbach";
    kopf.SetTyp(1);
    kopf.SchreibeHeaderText(k);
    kopf.SeitenZahl();
    kopf.NeueZeile();
    kopf.Linie(2, 1);
    kopf.StopHeader();
    CRtfFooter fuss(datei.get());
    fuss.StartFooter();
    UxString f = "B\xfcro";
    fuss.SchreibeFooterText(f);
    fuss.Datum();
    fuss.Linie(0, 0);
    fuss.StopFooter();
    CRtfText(datei.get()).Bitmap();
    std::string rtf = Geschrieben();
    EXPECT_EQ(rtf.find("{\\header\\pard\\plain\\fs20\n\\f0\n\\cf0\n\\b\nProjekt M\\'fchlbach\\tqr\\tx9345\\tab  Seite  {\\field"
                       "{\\*\\fldinst PAGE \\* MERGEFORMAT}{\\fldrslt{\\lang1024 1}}}   Von  {\\field"
                       "{\\*\\fldinst NUMPAGES \\* MERGEFORMAT}{\\fldrslt{\\lang1024 1}}}\\par\n"
                       "{\\*\\do\\dobxcolumn\\dobypara\\dodhgt12288\\dpline\\dpptx0\\dppty0\\dpptx9355\\dppty0\\dpx0\\dpy0"
                       "\\dpxsize9355\\dpysize1\\dplinesolid\\dplinecor255\\dplinecog0\\dplinecob0\\dplinew40}\\par\n\\par\n}"),
              0u)
        << rtf;
    EXPECT_NE(rtf.find("{\\footer\\pard\\plain\\fs20\n\\f0\n\\cf0\nB\\'fcro\\tqr\\tx9345\\adjustright\\tab{\\field"
                       "{\\*\\fldinst { DATE  \\* MERGEFORMAT }}{\\fldrslt {\\lang1024 1}}}"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\dplinecor0\\dplinecog0\\dplinecob0\\dplinew20}\\par\n\\par\n}"), std::string::npos);
    std::smatch bild;
    ASSERT_TRUE(std::regex_search(rtf, bild, std::regex("\\\\picscaley172 ([0-9a-f]*)\\}\\\\par\n")));
    EXPECT_EQ(bild[1].length(), 232);
    EXPECT_NE(rtf.find(std::string(141, ' ') + "{\\pict\\wbitmap0\\picw27\\pich1"), std::string::npos);
    EXPECT_TRUE(GroupsBalanced(rtf));
}

} // namespace

// A report that cannot take the place of the one before leaves that one as it was and
// nothing beside it; the caller learns which file and why.
TEST_F(ObjectsRtfFile, AReportThatCannotReplaceTheOldOneLeavesItAndSaysWhy)
{
    struct Fall {
        const char* name;
        bool ordner;           // a folder stands in the report's place
        bool unveraenderlich;  // the old report may not be changed
        rlim_t grenze;         // the disk holds that much of a file (0: no limit)
        int fehlerNr;
    };
    const Fall faelle[] = {
        {"a folder in its place", true, false, 0, EISDIR},
        {"an immutable report", false, true, 0, EPERM},
        {"a full disk", false, false, 1000, EFBIG},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::filesystem::path ordner = dir / f.name;
        std::filesystem::create_directories(ordner);
        const std::filesystem::path pfad = ordner / "bericht.rtf";
        if (f.ordner) {
            std::filesystem::create_directories(pfad);
            std::ofstream(pfad / "darin") << "bleibt";
        } else {
            std::ofstream(pfad) << "alter Bericht";
        }
        std::unique_ptr<testhilfe::Unveraenderlich> sperre;
        if (f.unveraenderlich) {
            sperre = std::make_unique<testhilfe::Unveraenderlich>(pfad);
            if (!sperre->gesetzt) continue; // this file system allows no immutable file
        }
        const auto vorher = testhilfe::Stand(ordner);
        platform::ScopedFakeUi ui;
        UxString name = pfad.string().c_str();
        {
            CRtfFile datei(name);
            ui.QueueMessageBoxAnswer(IDYES, "RTF-Datei existiert bereits!");
            ASSERT_EQ(datei.OeffneDatei(), 1);
            std::unique_ptr<testhilfe::Dateigrenze> grenze;
            if (f.grenze) grenze = std::make_unique<testhilfe::Dateigrenze>(f.grenze);
            try {
                CRtfText text(&datei);
                for (int i = 0; i < 200; ++i) text.SchreibeInhVerz("Eintrag", 1);
                datei.SchliesseDatei();
                ADD_FAILURE() << "the report counts as written";
            } catch (const CFileException& e) {
                EXPECT_EQ(e.m_lOsError, f.fehlerNr);
                if (!datei.IsOpen()) {
                    EXPECT_EQ(e.m_strFileName, CString(name)) << "the report is named, not the file beside it";
                }
            }
        }
        sperre.reset();
        EXPECT_EQ(testhilfe::Stand(ordner), vorher);
        EXPECT_TRUE(ui.Failures().empty());
    }
}

// A folder nothing may be created in: the report cannot be begun, and the box says where and why.
TEST_F(ObjectsRtfFile, AReportThatCannotBeBegunNamesTheFileAndTheReason)
{
    const std::filesystem::path ordner = dir / "gesperrt";
    std::filesystem::create_directories(ordner);
    std::ofstream(ordner / "bericht.rtf") << "alter Bericht";
    testhilfe::Unveraenderlich sperre(ordner);
    if (!sperre.gesetzt) GTEST_SKIP() << "the file system or the process's rights allow no immutable folder";
    platform::ScopedFakeUi ui;
    UxString name = (ordner / "bericht.rtf").string().c_str();
    CRtfFile datei(name);
    ui.QueueMessageBoxAnswer(IDYES, "RTF-Datei existiert bereits!");
    ui.QueueMessageBoxAnswer(IDOK, "RTF-Datei konnte nicht erstellt werden!\n" + name.str() + "\nZugriff auf die Datei verweigert.");
    EXPECT_EQ(datei.OeffneDatei(), 0);
    EXPECT_FALSE(datei.IsOpen());
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(testhilfe::Inhalt(ordner / "bericht.rtf"), "alter Bericht");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner), std::filesystem::directory_iterator()), 1);
}

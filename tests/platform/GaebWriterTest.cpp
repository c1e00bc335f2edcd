/*
 * Checks that bills written by GaebWriter come out as GAEB 90 files, and that a failed export
 * leaves the target as it was. Most tests turn a list of Entry values into a file through
 * WriteBill, which keeps the writer's call order: Open, WriteHeader, then PosInit, PutText and
 * WritePosition per item, and Close. The result is checked in two ways: through GaebReader, and as
 * raw 80-column records cut up by Lines and Col, so that an error shared by writer and reader
 * still shows. Tests that touch files work in a directory of their own, whose listing reveals
 * leftovers.
 */
#include "platform/GaebWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

#include "platform/GaebReader.h"

namespace fs = std::filesystem;
using platform::GaebExportHeader;
using platform::GaebExportPosition;
using platform::GaebReader;
using platform::GaebRecord;
using platform::GaebWriter;

namespace {

// A title (no unit) or a position of the bill to write.
struct Entry {
    // Two digits make a title; a position has its title's two digits followed by four of its own,
    // so 010002 is position 0002 of title 01.
    std::string oz;
    double quantity = 0;
    std::string unit;
    std::vector<std::string> shortText;
    std::vector<std::string> longText;
};

// Builds words of 3 to 11 letters until the length is reached, then cuts. Blanks at the cut become
// z, so the text has exactly the asked length and trimming takes nothing from it. The length must
// be at least 1, as back() needs a character.
std::string Words(std::size_t length)
{
    // Words of varying length with single blanks, as a tender text is.
    std::string text;
    for (int i = 0; text.size() < length; ++i) {
        if (!text.empty()) text += ' ';
        text += std::string(static_cast<std::size_t>(3 + i % 9), static_cast<char>('a' + i % 26));
    }
    text.resize(length);
    while (text.back() == ' ') text.back() = 'z';
    return text;
}

std::string Join(const std::vector<std::string>& lines, const char* separator)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? separator : "") + lines[i];
    return out;
}

std::vector<Entry> Bill()
{
    return {
        {"01", 0, "", {"Erdarbeiten"}, {}},
        {"010001", 26.5, "m3", {"Baugrube ausheben"}, {"Boden der Klasse 3 lösen,", "seitlich lagern."}},
        {"010002", 4, "Stck", {"Schacht setzen"}, {Words(200)}},
        {"02", 0, "", {"Schächte und Rinnen"}, {}},
        // A short text beyond its record, a long-text line that starts with blanks, a
        // negative quantity and one of full precision.
        {"020015", -12.125, "m2", {Words(90)}, {"   eingerückt", "Größe 600"}},
        {"020016", 99999999.999, "h", {"Stunde"}, {}},
    };
}

// Stops at the first call that fails and leaves the writer to the caller, who can still read
// Error() or try Close(). The texts go in before WritePosition, which takes only number, quantity
// and unit, so PosInit has to come first for each item.
bool WriteBill(GaebWriter& w, const std::string& path, const std::vector<Entry>& bill)
{
    if (!w.Open(path.c_str())) return false;
    if (!w.WriteHeader(GaebExportHeader{})) return false;
    for (const auto& e : bill) {
        w.PosInit();
        for (const auto& t : e.shortText)
            if (!w.PutText(t, platform::GaebShortText)) return false;
        for (const auto& t : e.longText)
            if (!w.PutText(t, platform::GaebLongText)) return false;
        if (!w.WritePosition(GaebExportPosition{e.oz, e.quantity, e.unit})) return false;
    }
    // The result of Close counts as well: an export is complete only once it has succeeded.
    return w.Close();
}

// Uses EXPECT throughout because the fatal ASSERT macros cannot stand in a function that returns a
// value. Reading ends at the first false from NextRecord, so callers check the number of records
// to notice an early end.
std::vector<GaebRecord> ReadBack(const std::string& path)
{
    GaebReader r;
    EXPECT_TRUE(r.Open(path.c_str())) << r.Error();
    platform::GaebHeader header;
    EXPECT_TRUE(r.ReadHeader(header)) << r.Error();
    // Both lengths follow from the mask 11PPPP in the header record: two title digits and four
    // position digits.
    EXPECT_EQ(header.titleLength, 2);
    EXPECT_EQ(header.positionLength, 4);
    std::vector<GaebRecord> out;
    GaebRecord rec;
    while (r.NextRecord(rec)) out.push_back(rec);
    return out;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps CR and LF as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits at CR LF only, so a stray single LF stays inside its line and shows up as a wrong length.
// The final CR LF adds no empty line, while a rest without one is kept as a line.
std::vector<std::string> Lines(const std::string& data)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(data.substr(start));
            break;
        }
        lines.push_back(data.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Columns from..to (1-based, inclusive) of a record.
std::string Col(const std::string& line, std::size_t from, std::size_t to)
{
    // Columns 73 to 74 become substr(72, 2). A line that ends before the first column asked for
    // makes substr throw, which fails the test.
    return line.substr(from - 1, to - from + 1);
}

std::string TrimRight(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class GaebWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("kalvena-gaebw-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const char* name) const { return (dir / name).string(); }
    // The order of a directory listing is unspecified, so compare the result only with lists of at
    // most one name, or sort it first.
    std::vector<std::string> Folder() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir;
};

} // namespace

TEST_F(GaebWriterTest, OurReaderReadsBackEveryItemAndText)
{
    const auto bill = Bill();
    GaebWriter w;
    ASSERT_TRUE(WriteBill(w, file("lv.d81"), bill)) << w.Error();
    // Nothing but the target may remain after a successful Close.
    EXPECT_EQ(Folder(), std::vector<std::string>{"lv.d81"});

    const auto records = ReadBack(file("lv.d81"));
    ASSERT_EQ(records.size(), bill.size());
    for (std::size_t i = 0; i < bill.size(); ++i) {
        SCOPED_TRACE(bill[i].oz);
        const bool title = bill[i].oz.size() == 2;
        EXPECT_EQ(records[i].kind, title ? platform::GaebTitleRecord : platform::GaebPositionRecord);
        EXPECT_EQ(records[i].itemNumber, bill[i].oz);
        EXPECT_DOUBLE_EQ(records[i].quantity, bill[i].quantity);
        EXPECT_EQ(records[i].unit, bill[i].unit);
        // Wrapped lines, joined at their blanks, give the texts as they were given.
        EXPECT_EQ(Join(records[i].shortText, " "), Join(bill[i].shortText, " "));
        // Joining hides where one given line ended and the next began, so this compares the words
        // and blanks, not the line breaks.
        EXPECT_EQ(Join(records[i].longText, " "), Join(bill[i].longText, " "));
        for (const auto& l : records[i].shortText) EXPECT_LE(l.size(), platform::GaebShortTextWidth);
        for (const auto& l : records[i].longText) EXPECT_LE(l.size(), platform::GaebLongTextWidth);
    }
    // The 200 characters took several records, the 90 of the short text two.
    EXPECT_GE(records[2].longText.size(), 3u);
    EXPECT_EQ(records[4].shortText.size(), 2u);
    // Blanks at the start of a given line are indentation and must survive, unlike those at a
    // wrap.
    EXPECT_EQ(records[4].longText[0], "   eingerückt");
}

// Read without our reader: every record 80 columns, the fields where GAEB 90 has them.
TEST_F(GaebWriterTest, RecordsHoldTheirFieldsInTheirFixedColumns)
{
    GaebWriter w;
    ASSERT_TRUE(WriteBill(w, file("lv.d81"), Bill())) << w.Error();
    const std::string data = ReadFile(file("lv.d81"));
    // Must be fatal: with fewer than two bytes the unsigned size() - 2 below would wrap round and
    // substr would throw.
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(data.substr(data.size() - 2), "\r\n");
    const auto lines = Lines(data);

    std::vector<std::string> kinds;
    std::string longText;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        ASSERT_EQ(l.size(), 80u) << i;
        std::string number = std::to_string(i + 1);
        // Records are numbered from 1 in six digits, so index 0 gives 000001.
        number.insert(0, 6 - number.size(), '0');
        EXPECT_EQ(Col(l, 75, 80), number);
        EXPECT_EQ(Col(l, 73, 74), i == 0 ? "0 " : "  ");
        kinds.push_back(Col(l, 1, 2));
        if (kinds.back() == "26" && Col(l, 3, 8) != "   eing") {
            EXPECT_EQ(Col(l, 3, 5), "   ");
            // Puts back the blank that wrapping removed between two neighbouring 26 records, so
            // that the 200 characters can be found in one piece further down.
            if (Col(l, 6, 6) != " " && lines[i - 1].substr(0, 2) == "26" && !longText.empty()) longText += ' ';
            // The padding up to column 72 has to go, or it would stand in the middle of the joined
            // text.
            longText += TrimRight(Col(l, 6, 72));
        }
    }
    EXPECT_EQ(Col(lines[0], 1, 13), "00        81K");
    EXPECT_EQ(Col(lines[0], 63, 72), "11PPPP   9");
    EXPECT_EQ(Col(lines[1], 1, 11), "1101       ");
    EXPECT_EQ(TrimRight(Col(lines[2], 1, 72)), "12Erdarbeiten");
    // Position 1 of title 1: item number, quantity with three implied decimals, unit.
    EXPECT_EQ(Col(lines[3], 1, 11), "21010001   ");
    // 26.5 times 1000 is 26500, filled with zeros on the left to the eleven columns.
    EXPECT_EQ(Col(lines[3], 24, 34), "00000026500");
    EXPECT_EQ(Col(lines[3], 35, 38), "m3  ");
    EXPECT_EQ(TrimRight(Col(lines[4], 1, 72)), "25Baugrube ausheben");

    // Finds a position by its number. If it is absent the empty string makes Col throw, so the
    // test fails instead of passing over it.
    const auto at = [&](const char* oz) {
        for (const auto& l : lines)
            if (l.compare(0, 2, "21") == 0 && TrimRight(Col(l, 3, 11)) == oz) return l;
        return std::string();
    };
    // The sign takes the first of the eleven columns and leaves ten for digits: -12.125 becomes
    // -0000012125.
    EXPECT_EQ(Col(at("020015"), 24, 38), "-0000012125m2  ");
    // Eleven nines fill the field, so this is the largest quantity it can hold.
    EXPECT_EQ(Col(at("020016"), 24, 38), "99999999999h   ");
    EXPECT_EQ(Col(at("010002"), 35, 38), "Stck");

    // The 200 characters of position 010002 and the rest, each line within columns 6-72.
    EXPECT_NE(longText.find(Words(200)), std::string::npos);
    // Two titles: the first ends before the second starts, the second before the end record.
    const std::vector<std::string> expected = {"00", "11", "12", "21", "25", "26", "26", "21", "25", "26", "26",
                                               "26", "26", "31", "11", "12", "21", "25", "25", "26", "26", "21", "25",
                                               "31", "99"};
    // 010002 has four 26 records because its 200 characters wrap into lines of 59, 60, 61 and 17.
    // 020015 has two 25 records for its long short text, and each 31 closes a title.
    EXPECT_EQ(kinds, expected);
}

TEST_F(GaebWriterTest, AnEmptyBillHasTheHeaderAndTheEndOnly)
{
    GaebWriter w;
    ASSERT_TRUE(WriteBill(w, file("leer.d81"), {})) << w.Error();
    const auto lines = Lines(ReadFile(file("leer.d81")));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Col(lines[0], 1, 2), "00");
    EXPECT_EQ(Col(lines[1], 1, 2), "99");
    EXPECT_TRUE(ReadBack(file("leer.d81")).empty());
}

// The project's designation has a record of its own behind the header; a bill without one
// has none (above).
TEST_F(GaebWriterTest, TheProjectStandsInItsRecordBehindTheHeader)
{
    struct Fall {
        std::string projekt;
        // What is expected back: CR and LF each turn into one blank, hence two blanks between the
        // parts.
        std::string gelesen;
    } faelle[] = {
        {"Wohnhaus M\xfcller, Bauabschnitt 2", "Wohnhaus M\xfcller, Bauabschnitt 2"},
        // A line break cannot break the record; the record's 60 columns end a longer name.
        {"Zeile eins\r\nZeile zwei", "Zeile eins  Zeile zwei"},
        {Words(75), Words(75).substr(0, 60)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.projekt);
        GaebWriter w;
        ASSERT_TRUE(w.Open(file("lv.d81").c_str())) << w.Error();
        GaebExportHeader kopf;
        kopf.project = f.projekt;
        ASSERT_TRUE(w.WriteHeader(kopf)) << w.Error();
        w.PosInit();
        ASSERT_TRUE(w.PutText("Erdarbeiten", platform::GaebShortText));
        ASSERT_TRUE(w.WritePosition(GaebExportPosition{"01", 0, ""}));
        ASSERT_TRUE(w.Close()) << w.Error();

        const auto lines = Lines(ReadFile(file("lv.d81")));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(Col(lines[0], 1, 2), "00");
        EXPECT_EQ(lines[1].size(), 80u);
        EXPECT_EQ(Col(lines[1], 1, 2), "02");
        // Reads on to column 74 to show that nothing follows the name. The expected text is
        // trimmed too, since the 60th character of Words(75) is a blank and only 59 characters
        // remain visible.
        EXPECT_EQ(TrimRight(Col(lines[1], 3, 74)), TrimRight(f.gelesen));
        EXPECT_EQ(Col(lines[1], 75, 80), "000002");
        EXPECT_EQ(Col(lines[2], 1, 2), "11");

        GaebReader r;
        ASSERT_TRUE(r.Open(file("lv.d81").c_str())) << r.Error();
        platform::GaebHeader gelesen;
        ASSERT_TRUE(r.ReadHeader(gelesen)) << r.Error();
        EXPECT_EQ(gelesen.project, TrimRight(f.gelesen));
        GaebRecord titel;
        ASSERT_TRUE(r.NextRecord(titel));
        // The first item is the title, so the reader does not take the project record for one.
        EXPECT_EQ(titel.shortText, std::vector<std::string>{"Erdarbeiten"});
    }
}

TEST(GaebWriterText, LinesWrapAtBlanksWithinTheirWidth)
{
    struct Case {
        std::string line;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {""}},
        {std::string(70, 'a'), {std::string(70, 'a')}},
        {std::string(71, 'a'), {std::string(70, 'a'), "a"}},
        {std::string(60, 'a') + " " + std::string(20, 'b'), {std::string(60, 'a'), std::string(20, 'b')}},
        {std::string(70, 'a') + "   " + "b", {std::string(70, 'a'), "b"}},
        {"A\tB\rC\nD ", {"A B C D"}},
        {"   eingerückt", {"   eingerückt"}},
    };
    // An empty line still gives one empty piece. 71 letters without a blank are cut hard at 70,
    // whereas 60 letters, a blank and 20 more break at the blank. All blanks at a break vanish,
    // trailing ones are dropped, and tab, CR and LF count as blanks.
    for (const auto& c : cases) EXPECT_EQ(GaebWriter::WrapText(c.line, 70), c.pieces) << c.line;

    const std::string text = Words(200);
    const auto pieces = GaebWriter::WrapText(text, 70);
    ASSERT_GE(pieces.size(), 3u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        EXPECT_LE(p.size(), 70u);
        EXPECT_FALSE(p.empty());
        EXPECT_NE(p.front(), ' ');
        EXPECT_NE(p.back(), ' ');
        // A line takes as many words as fit.
        if (i + 1 < pieces.size()) {
            // The next line's first word would not have fitted: 59 + 1 + 11 is 71. The next piece
            // must contain a blank, or find returns npos and the sum wraps round.
            EXPECT_GT(p.size() + 1 + pieces[i + 1].find(' '), 70u) << p;
        }
    }
    EXPECT_EQ(Join(pieces, " "), text);
}

TEST_F(GaebWriterTest, AFailedExportLeavesTheOldFileAndNoPartialOne)
{
    const std::string target = file("lv.d81");
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the first export starts.
    std::ofstream(target, std::ios::binary) << "alt";
    struct Case {
        const char* what;
        std::vector<Entry> bill;
        const char* message;
    } cases[] = {
        {"quantity beyond its field", {{"01", 0, "", {"T"}, {}}, {"010001", 1e9, "m", {"x"}, {}}}, "Menge"},
        {"title number of three digits", {{"100", 0, "", {"T"}, {}}}, "Ordnungszahl \"100\""},
        {"position number of five digits", {{"0110000", 1, "m", {"x"}, {}}}, "11PPPP"},
        {"quantity not a number", {{"010001", std::nan(""), "m", {"x"}, {}}}, "Menge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GaebWriter w;
        // In the first case a valid title precedes the bad quantity, so the export fails with part
        // of the bill already handed over.
        EXPECT_FALSE(WriteBill(w, target, c.bill));
        EXPECT_NE(w.Error().find(c.message), std::string::npos) << w.Error();
        // Later calls do not undo the failure.
        EXPECT_FALSE(w.Close());
        EXPECT_EQ(ReadFile(target), "alt");
        EXPECT_EQ(Folder(), std::vector<std::string>{"lv.d81"});
    }

    // Dropped without Close: nothing is left either.
    {
        // The block ends with the file still open, which leaves the cleaning up to the writer's
        // destructor.
        GaebWriter w;
        ASSERT_TRUE(w.Open(target.c_str()));
        ASSERT_TRUE(w.WriteHeader(GaebExportHeader{}));
    }
    EXPECT_EQ(Folder(), std::vector<std::string>{"lv.d81"});

    GaebWriter w;
    // The folder does not exist, and the failure has to come from Open itself. The same writer
    // must then be able to open another target.
    EXPECT_FALSE(w.Open(file("fehlt/lv.d81").c_str()));
    EXPECT_NE(w.Error().find("fehlt/lv.d81"), std::string::npos) << w.Error();
    GaebExportHeader bad;
    bad.mask = "P1";
    ASSERT_TRUE(w.Open(target.c_str()));
    EXPECT_FALSE(w.WriteHeader(bad));
    EXPECT_FALSE(w.Close());
    EXPECT_EQ(ReadFile(target), "alt");
}

// A file system of 16 KiB: a bill of several hundred positions cannot fit.
TEST_F(GaebWriterTest, AFullDiskIsReportedAndLeavesNoFile)
{
    const fs::path mnt = dir / "klein";
    fs::create_directories(mnt);
    // Skips before anything is written, as without the small file system the export would simply
    // succeed.
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no small file system to fill: mounting a tmpfs needs root";
    // Unmounts on every way out of the test, before TearDown deletes the directory. It is declared
    // ahead of the writer so that the writer is destroyed first; an open file would keep the file
    // system busy.
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount(p.c_str()); }
    } unmount{mnt};

    std::vector<Entry> bill;
    // Each position takes four records (21, 25 and two 26) of 82 bytes with their line ends, so
    // 400 of them need about 131,000 bytes against 16,384.
    for (int i = 1; i <= 400; ++i) {
        // Six digits and the terminating zero need seven bytes.
        char oz[8];
        std::snprintf(oz, sizeof oz, "01%04d", i);
        bill.push_back({oz, 1.0 * i, "m", {"Position"}, {Words(120)}});
    }
    const std::string target = (mnt / "lv.d81").string();
    GaebWriter w;
    EXPECT_FALSE(WriteBill(w, target, bill));
    EXPECT_NE(w.Error().find("lv.d81"), std::string::npos) << w.Error();
    // The file system was empty when mounted, so any entry comes from the failed export.
    for (const auto& e : fs::directory_iterator(mnt)) ADD_FAILURE() << "left behind: " << e.path();

    // The same bill fits elsewhere: it was the disk.
    GaebWriter ok;
    EXPECT_TRUE(WriteBill(ok, file("lv.d81"), bill)) << ok.Error();
}

#include "platform/GaebReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/CString.h"

namespace fs = std::filesystem;
using platform::GaebHeader;
using platform::GaebReader;
using platform::GaebRecord;

namespace {

// A GAEB 90 file: each body padded to 74 columns, then the running record number.
std::string Gaeb90(const std::vector<std::string>& bodies)
{
    std::string out;
    int number = 0;
    for (std::string b : bodies) {
        b.resize(74, ' ');
        std::string counter = std::to_string(++number);
        out += b + std::string(6 - counter.size(), '0') + counter + "\r\n";
    }
    return out;
}

// Record 00 with the item-number mask in columns 63-71.
std::string Header90(const std::string& mask)
{
    std::string b = "00        81L";
    b.resize(62, ' ');
    std::string m = mask;
    m.resize(9, ' ');
    return b + m + "90";
}

// Record 21: ordinal number (columns 3-11), kind, quantity (24-34), unit (35-38).
std::string Position90(const std::string& oz, const std::string& quantity, const std::string& unit)
{
    std::string o = oz;
    o.resize(9, ' ');
    std::string b = "21" + o + "NNN";
    b.resize(23, ' ');
    return b + quantity + unit;
}

std::string Title90(const std::string& oz)
{
    std::string o = oz;
    o.resize(9, ' ');
    return "11" + o + "  N";
}

// The test bill: two titles, three positions, a remark that belongs to no position.
// Texts are code page 1252 (narrow literals are compiled so).
std::string BillGaeb90()
{
    return Gaeb90({
        Header90("11PPPP"),
        "01Regenwasserbewirtschaftung Musterstraße",
        "02Regenwasserbewirtschaftung Musterstraße",
        Title90("01"),
        "12Erdarbeiten",
        Position90("01  10", "00000012500", "m3"),
        "25Baugrube ausheben,",
        "25Boden seitlich lagern",
        "26   Boden der Klassen 3 bis 5 lösen,",
        "26",
        "26   einschließlich Verbau.",
        "23                       ",
        Position90("01  20", "00000004000", "St"),
        "25Schacht setzen",
        "26   Fertigteilschacht DN 1000",
        "20",
        "26   Vorbemerkung: gilt für alle folgenden Positionen.",
        "31",
        Title90("02"),
        "12Schächte und",
        "12Rinnen",
        Position90("02  10", "00000007000", "St"),
        "25Abdeckung Größe 600",
        "26   Klasse D 400, befahrbar",
        "31",
        "99",
    });
}

std::string BillXml()
{
    return Cp1252ToUtf8(R"(<?xml version="1.0" encoding="UTF-8"?>
<GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA81/3.2">
  <GAEBInfo><Version>3.2</Version></GAEBInfo>
  <PrjInfo><NamePrj>Regenwasserbewirtschaftung Musterstraße</NamePrj></PrjInfo>
  <Award>
    <DP>81</DP>
    <BoQ ID="B1">
      <BoQInfo>
        <Name>LV</Name>
        <BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>
        <BoQBkdn><Type>Item</Type><Length>4</Length><Num>Yes</Num></BoQBkdn>
      </BoQInfo>
      <BoQBody>
        <BoQCtgy ID="C1" RNoPart="1">
          <LblTx><p><span>Erdarbeiten</span></p></LblTx>
          <BoQBody>
            <Itemlist>
              <Item ID="I1" RNoPart="10">
                <Qty>12.500</Qty>
                <QU>m3</QU>
                <Description>
                  <CompleteText>
                    <DetailTxt>
                      <Text>
                        <p><span>Boden der Klassen 3 bis 5 lösen,</span></p>
                        <p></p>
                        <p><span>einschließlich </span><span>Verbau.</span></p>
                      </Text>
                    </DetailTxt>
                    <OutlineText>
                      <OutlTxt>
                        <TextOutlTxt><p><span>Baugrube ausheben,</span><br/><span>Boden seitlich lagern</span></p></TextOutlTxt>
                      </OutlTxt>
                    </OutlineText>
                  </CompleteText>
                </Description>
              </Item>
              <Item ID="I2" RNoPart="0020">
                <Qty>4</Qty>
                <QU>St</QU>
                <Description>
                  <CompleteText>
                    <DetailTxt><Text><p><span>Fertigteilschacht DN 1000</span></p></Text></DetailTxt>
                    <OutlineText><OutlTxt><TextOutlTxt><p><span>Schacht setzen</span></p></TextOutlTxt></OutlTxt></OutlineText>
                  </CompleteText>
                </Description>
              </Item>
              <Remark ID="R1">
                <Description><CompleteText><DetailTxt><Text><p>Vorbemerkung: gilt für alle folgenden Positionen.</p></Text></DetailTxt></CompleteText></Description>
              </Remark>
            </Itemlist>
          </BoQBody>
        </BoQCtgy>
        <BoQCtgy ID="C2" RNoPart="02">
          <LblTx><p><span>Schächte und</span></p><p><span>Rinnen</span></p></LblTx>
          <BoQBody>
            <Itemlist>
              <Item ID="I3" RNoPart="10">
                <Qty>7.000</Qty>
                <QU>St</QU>
                <Description>
                  <CompleteText>
                    <DetailTxt><Text><p>Klasse D 400, befahrbar</p></Text></DetailTxt>
                    <OutlineText><OutlTxt><TextOutlTxt><p>Abdeckung Größe 600</p></TextOutlTxt></OutlTxt></OutlineText>
                  </CompleteText>
                </Description>
              </Item>
            </Itemlist>
          </BoQBody>
        </BoQCtgy>
      </BoQBody>
    </BoQ>
  </Award>
</GAEB>
)");
}

std::vector<GaebRecord> ExpectedBill()
{
    return {
        {platform::GaebTitleRecord, "01", 0, "", {"Erdarbeiten"}, {}},
        {platform::GaebPositionRecord, "010010", 12.5, "m3", {"Baugrube ausheben,", "Boden seitlich lagern"},
         {"Boden der Klassen 3 bis 5 lösen,", "", "einschließlich Verbau."}},
        {platform::GaebPositionRecord, "010020", 4, "St", {"Schacht setzen"}, {"Fertigteilschacht DN 1000"}},
        {platform::GaebTitleRecord, "02", 0, "", {"Schächte und", "Rinnen"}, {}},
        {platform::GaebPositionRecord, "020010", 7, "St", {"Abdeckung Größe 600"}, {"Klasse D 400, befahrbar"}},
    };
}

// Code page 1252 to the DOS code page 850, for the letters the test bill uses.
std::string ToDos(std::string s)
{
    for (char& c : s) {
        switch (static_cast<unsigned char>(c)) {
        case 0xE4: c = '\x84'; break; // ä
        case 0xF6: c = '\x94'; break; // ö
        case 0xFC: c = '\x81'; break; // ü
        case 0xDF: c = '\xE1'; break; // ß
        case 0xC4: c = '\x8E'; break; // Ä
        case 0xD6: c = '\x99'; break; // Ö
        case 0xDC: c = '\x9A'; break; // Ü
        default: break;
        }
    }
    return s;
}

struct Bill {
    bool open = false;
    bool header = false;
    GaebHeader mask;
    std::vector<GaebRecord> records;
    std::string error;
};

Bill ReadAll(const std::string& path)
{
    Bill b;
    GaebReader r;
    b.open = r.Open(path.c_str());
    if (!b.open) {
        b.error = r.Error();
        return b;
    }
    b.header = r.ReadHeader(b.mask);
    if (!b.header) b.error = r.Error();
    GaebRecord rec;
    while (r.NextRecord(rec)) b.records.push_back(rec);
    r.Close();
    return b;
}

void ExpectSameRecords(const std::vector<GaebRecord>& actual, const std::vector<GaebRecord>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i) + " " + expected[i].itemNumber);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].itemNumber, expected[i].itemNumber);
        EXPECT_DOUBLE_EQ(actual[i].quantity, expected[i].quantity);
        EXPECT_EQ(actual[i].unit, expected[i].unit);
        EXPECT_EQ(actual[i].shortText, expected[i].shortText);
        EXPECT_EQ(actual[i].longText, expected[i].longText);
    }
}

class GaebReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-gaeb-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string put(const char* name, const std::string& data) const
    {
        std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary) << data;
        return p;
    }

    fs::path dir;
};

TEST_F(GaebReaderTest, BothFormsOfOneBillGiveTheSameItems)
{
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"windows.d81", BillGaeb90()},
        {"dos.d81", ToDos(BillGaeb90())},
        {"utf8.d81", Cp1252ToUtf8(BillGaeb90())},
        {"bill.x81", BillXml()},
        {"latin1.x81", [] {
             std::string s = Utf8ToCp1252(BillXml());
             return s.replace(s.find("UTF-8"), 5, "ISO-8859-1");
         }()},
        {"lf-only.d81", [] {
             std::string s = BillGaeb90(), out;
             for (char c : s)
                 if (c != '\r') out += c;
             return out;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bill b = ReadAll(put(c.name, c.data));
        ASSERT_TRUE(b.open) << b.error;
        ASSERT_TRUE(b.header) << b.error;
        EXPECT_EQ(b.mask.titleLength, 2);
        EXPECT_EQ(b.mask.positionLength, 4);
        EXPECT_EQ(b.mask.project, "Regenwasserbewirtschaftung Musterstraße");
        ExpectSameRecords(b.records, ExpectedBill());
    }
}

// With a mask of two title and four position characters, position 12 of title 3 must
// split into 3 and 12; both forms write its parts without leading zeros here.
TEST_F(GaebReaderTest, MaskTwoPlusFourSplitsTitleAndPosition)
{
    std::string d81 = Gaeb90({Header90("11PPPP"), Title90(" 3"), "12Titel", Position90(" 3  12", "00000001000", "m"), "99"});
    std::string x81 = R"(<GAEB><Award><BoQ><BoQInfo>
        <BoQBkdn><Type>BoQLevel</Type><Length>2</Length></BoQBkdn>
        <BoQBkdn><Type>Item</Type><Length>4</Length></BoQBkdn></BoQInfo>
        <BoQBody><BoQCtgy RNoPart="3"><LblTx>Titel</LblTx><BoQBody><Itemlist>
        <Item RNoPart="12"><Qty>1</Qty><QU>m</QU></Item></Itemlist></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>)";
    for (const auto& path : {put("mask.d81", d81), put("mask.x81", x81)}) {
        SCOPED_TRACE(path);
        Bill b = ReadAll(path);
        ASSERT_TRUE(b.header) << b.error;
        ASSERT_EQ(b.records.size(), 2u);
        const std::string& number = b.records[1].itemNumber;
        EXPECT_EQ(number, "030012");
        EXPECT_EQ(std::stoi(number.substr(0, static_cast<std::size_t>(b.mask.titleLength))), 3);
        EXPECT_EQ(std::stoi(number.substr(static_cast<std::size_t>(b.mask.titleLength),
                                          static_cast<std::size_t>(b.mask.positionLength))), 12);
        EXPECT_EQ(b.records[0].itemNumber, "03");
        EXPECT_EQ(b.records[0].shortText, std::vector<std::string>{"Titel"});
    }
}

TEST_F(GaebReaderTest, MasksOfGaeb90)
{
    struct Case {
        const char* mask;
        bool valid;
        int title, position;
    } cases[] = {
        {"11PPPP", true, 2, 4},    {"1122PPPPI", true, 4, 4}, {"112233PPP", true, 6, 3},
        {"PPPP", true, 0, 4},      {"11PPPP000", true, 2, 4}, {"22PPPP", false, 0, 0},
        {"1111", false, 0, 0},     {"PP11", false, 0, 0},     {"", false, 0, 0},
        {"11PPxP", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        std::string d81 = Gaeb90({Header90(c.mask), Position90("01  10", "00000001000", "St"), "99"});
        Bill b = ReadAll(put("m.d81", d81));
        ASSERT_TRUE(b.open) << b.error;
        EXPECT_EQ(b.header, c.valid);
        if (c.valid) {
            EXPECT_EQ(b.mask.titleLength, c.title);
            EXPECT_EQ(b.mask.positionLength, c.position);
        } else {
            EXPECT_NE(b.error.find(c.mask), std::string::npos) << b.error;
        }
        // Without a usable mask the records still come, their numbers as written.
        EXPECT_EQ(b.records.size(), 1u);
    }
}

TEST_F(GaebReaderTest, XmlWithoutBreakdownHasNoHeaderButItsRecords)
{
    Bill b = ReadAll(put("nomask.x81", "<GAEB><Award><BoQ><BoQBody><Itemlist><Item RNoPart=\"7\"><Qty>2.5</Qty>"
                                       "<QU>m</QU></Item></Itemlist></BoQBody></BoQ></Award></GAEB>"));
    ASSERT_TRUE(b.open) << b.error;
    EXPECT_FALSE(b.header);
    EXPECT_NE(b.error.find("BoQBkdn"), std::string::npos) << b.error;
    ASSERT_EQ(b.records.size(), 1u);
    EXPECT_EQ(b.records[0].itemNumber, "7");
    EXPECT_DOUBLE_EQ(b.records[0].quantity, 2.5);
}

TEST_F(GaebReaderTest, LowerTitleLevelsAreSubTitles)
{
    std::string d81 = Gaeb90({Header90("1122PPPPI"), Title90("01"), "12Los", Title90("0102"), "12Abschnitt",
                              Position90("0102   5", "00000000500", "m2"), "25Pflaster", "31", "31", "99"});
    std::string x81 = R"(<GAEB><Award><BoQ><BoQInfo>
        <BoQBkdn><Type>BoQLevel</Type><Length>2</Length></BoQBkdn>
        <BoQBkdn><Type>BoQLevel</Type><Length>2</Length></BoQBkdn>
        <BoQBkdn><Type>Item</Type><Length>4</Length></BoQBkdn>
        <BoQBkdn><Type>Index</Type><Length>1</Length></BoQBkdn></BoQInfo>
        <BoQBody><BoQCtgy RNoPart="01"><LblTx><p>Los</p></LblTx><BoQBody>
        <BoQCtgy RNoPart="02"><LblTx><p>Abschnitt</p></LblTx><BoQBody><Itemlist>
        <Item RNoPart="5"><Qty>0.5</Qty><QU>m2</QU><Description><CompleteText><OutlineText><OutlTxt>
        <TextOutlTxt><p>Pflaster</p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>
        </Itemlist></BoQBody></BoQCtgy></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>)";
    std::vector<GaebRecord> expected = {
        {platform::GaebTitleRecord, "01", 0, "", {"Los"}, {}},
        {platform::GaebSubTitleRecord, "0102", 0, "", {"Abschnitt"}, {}},
        {platform::GaebPositionRecord, "01020005", 0.5, "m2", {"Pflaster"}, {}},
    };
    for (const auto& path : {put("levels.d81", d81), put("levels.x81", x81)}) {
        SCOPED_TRACE(path);
        Bill b = ReadAll(path);
        ASSERT_TRUE(b.header) << b.error;
        EXPECT_EQ(b.mask.titleLength, 4);
        EXPECT_EQ(b.mask.positionLength, 4);
        ExpectSameRecords(b.records, expected);
    }
}

TEST_F(GaebReaderTest, FilesThatAreNoCompleteBillAreRefused)
{
    std::string bill = BillGaeb90();
    std::string xml = BillXml();
    struct Case {
        const char* name;
        std::string data;
        const char* says; // part of the message
    } cases[] = {
        {"empty.d81", "", "leer"},
        {"blank.d81", "  \r\n\r\n", "leer"},
        {"text.d81", "Dies ist ein Brief.\r\nMit zwei Zeilen.\r\n", "keine GAEB-Datei"},
        {"csv.d81", "00;Name;Wert\r\nx;1;2\r\n99;Ende\r\n", "Satzart"},
        {"binary.d81", std::string("\x7F" "ELF\0\x01\x02\xFF\xFE", 9) + std::string(200, '\0'), "keine GAEB-Datei"},
        {"cut-at-line.d81", bill.substr(0, bill.find("21" "02")), "99"},
        {"cut-in-line.d81", bill.substr(0, bill.find("Klasse D") + 3), "99"},
        {"bad-quantity.d81", Gaeb90({Header90("11PPPP"), Position90("01  10", "0000001x500", "m3"), "99"}),
         "Zeile 2"},
        {"html.x81", "<html><body>GAEB</body></html>", "keine GAEB-Datei"},
        {"cut.x81", xml.substr(0, xml.size() / 2), "XML"},
        {"broken.x81", "<GAEB><Award><BoQ></Award></GAEB>", "XML"},
        {"no-bill.x81", "<GAEB><GAEBInfo/></GAEB>", "Leistungsverzeichnis"},
        // The parser hands the bytes of a UTF-8 file through unchecked: an overlong zero
        // would end the project's name, a byte of another code page would be read as '?'.
        {"overlong.x81", [xml] {
             std::string s = xml;
             return s.replace(s.find("\xC3\x9F"), 2, "\xC0\x80");
         }(), "fehlerhaft: die überlange Folge C0 80 (bei Byte"},
        {"latin1-byte.x81", [xml] {
             std::string s = xml;
             return s.replace(s.find("\xC3\x9F"), 2, "\xDF");
         }(), "fehlerhaft: das Byte DF, das kein UTF-8 ist (bei Byte"},
        {"bad-quantity.x81",
         "<GAEB><Award><BoQ><BoQBody><Itemlist><Item RNoPart=\"1\"><Qty>zw\xC3\xB6lf</Qty></Item></Itemlist>"
         "</BoQBody></BoQ></Award></GAEB>",
         "Menge"},
        {"inf-quantity.x81",
         "<GAEB><Award><BoQ><BoQBody><Itemlist><Item RNoPart=\"1\"><Qty>1e999</Qty></Item></Itemlist>"
         "</BoQBody></BoQ></Award></GAEB>",
         "Menge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GaebReader r;
        EXPECT_FALSE(r.Open(put(c.name, c.data).c_str()));
        EXPECT_FALSE(r.IsOpen());
        EXPECT_NE(r.Error().find(c.says), std::string::npos) << r.Error();
        GaebRecord rec;
        EXPECT_FALSE(r.NextRecord(rec));
        GaebHeader h;
        EXPECT_FALSE(r.ReadHeader(h));
    }
}

TEST_F(GaebReaderTest, MissingFilesAndFoldersAreRefused)
{
    GaebReader r;
    std::string missing = (dir / "fehlt.d81").string();
    EXPECT_FALSE(r.Open(missing.c_str()));
    EXPECT_NE(r.Error().find(missing), std::string::npos) << r.Error();
    EXPECT_FALSE(r.Open(dir.string().c_str()));
    EXPECT_FALSE(r.Error().empty());
    EXPECT_FALSE(r.Open(nullptr));
    EXPECT_FALSE(r.Error().empty());
}

TEST_F(GaebReaderTest, StoredNamesWithBackslashesOpen)
{
    put("bill.x81", BillXml());
    std::string stored = (dir / "bill.x81").string();
    stored[stored.rfind('/')] = '\\';
    GaebReader r;
    EXPECT_TRUE(r.Open(stored.c_str())) << r.Error();
}

TEST_F(GaebReaderTest, FilesFarTooLargeAreRefusedUnread)
{
    std::string path = put("huge.d81", Gaeb90({Header90("11PPPP")}));
    fs::resize_file(path, 65u << 20); // sparse: costs no disk
    GaebReader r;
    EXPECT_FALSE(r.Open(path.c_str()));
    EXPECT_NE(r.Error().find("zu groß"), std::string::npos) << r.Error();
}

TEST_F(GaebReaderTest, RecordsOfAnyLengthAndPlainStreams)
{
    // Over-long records are cut at column 80's worth of fields; short ones are filled up.
    std::string longPosition = Position90("01  10", "00000002000", "m3") + std::string(500, 'x');
    std::string d81 = Header90("11PPPP") + "\r\n" + longPosition + "\r\n25Kurz\r\n99\r\n";
    Bill b = ReadAll(put("lengths.d81", d81));
    ASSERT_TRUE(b.open) << b.error;
    ASSERT_EQ(b.records.size(), 1u);
    EXPECT_DOUBLE_EQ(b.records[0].quantity, 2.0);
    EXPECT_EQ(b.records[0].unit, "m3xx");
    EXPECT_EQ(b.records[0].shortText, std::vector<std::string>{"Kurz"});

    // Old files without line ends: a stream of 80-column records.
    std::string stream = Gaeb90({Header90("11PPPP"), Position90("01  10", "00000003000", "St"), "99"});
    std::string noBreaks;
    for (char c : stream)
        if (c != '\r' && c != '\n') noBreaks += c;
    b = ReadAll(put("stream.d81", noBreaks + "\x1A"));
    ASSERT_TRUE(b.open) << b.error;
    ASSERT_EQ(b.records.size(), 1u);
    EXPECT_DOUBLE_EQ(b.records[0].quantity, 3.0);
}

TEST_F(GaebReaderTest, DeepOrHugeXmlGivesAnErrorOrItsTextNeverACrash)
{
    // Deep markup inside a text is read without recursion.
    std::string spans;
    for (int i = 0; i < 200000; ++i) spans += "<span>";
    spans += "tief";
    for (int i = 0; i < 200000; ++i) spans += "</span>";
    std::string deepText = "<GAEB><Award><BoQ><BoQBody><Itemlist><Item RNoPart=\"1\"><Description><CompleteText>"
                           "<DetailTxt><Text><p>" + spans + "</p></Text></DetailTxt></CompleteText></Description>"
                           "</Item></Itemlist></BoQBody></BoQ></Award></GAEB>";
    Bill b = ReadAll(put("deep-text.x81", deepText));
    ASSERT_TRUE(b.open) << b.error;
    ASSERT_EQ(b.records.size(), 1u);
    EXPECT_EQ(b.records[0].longText, std::vector<std::string>{"tief"});

    // Titles nested beyond any real bill are refused.
    std::string ctgys;
    for (int i = 0; i < 1000; ++i) ctgys += "<BoQCtgy RNoPart=\"1\"><BoQBody>";
    for (int i = 0; i < 1000; ++i) ctgys += "</BoQBody></BoQCtgy>";
    GaebReader r;
    EXPECT_FALSE(r.Open(put("deep-titles.x81", "<GAEB><Award><BoQ><BoQBody>" + ctgys + "</BoQBody></BoQ></Award></GAEB>").c_str()));
    EXPECT_NE(r.Error().find("tief"), std::string::npos) << r.Error();

    // Entities are not expanded, so an entity bomb stays small.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE GAEB [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                       "<GAEB><Award><BoQ><BoQBody><BoQCtgy RNoPart=\"1\"><LblTx>&b;</LblTx></BoQCtgy></BoQBody></BoQ></Award></GAEB>";
    b = ReadAll(put("bomb.x81", bomb));
    if (b.open) {
        ASSERT_EQ(b.records.size(), 1u);
        EXPECT_LT(b.records[0].shortText.at(0).size(), 100u);
    }
}

TEST_F(GaebReaderTest, ReaderStateAcrossOpenAndClose)
{
    GaebReader r;
    GaebHeader h;
    GaebRecord rec;
    EXPECT_FALSE(r.ReadHeader(h));
    EXPECT_FALSE(r.Error().empty());
    EXPECT_FALSE(r.NextRecord(rec));

    ASSERT_TRUE(r.Open(put("a.x81", BillXml()).c_str()));
    ASSERT_TRUE(r.NextRecord(rec));
    EXPECT_EQ(rec.itemNumber, "01");
    r.Close();
    EXPECT_FALSE(r.IsOpen());
    EXPECT_FALSE(r.NextRecord(rec));

    // A failed open leaves nothing of the file before.
    ASSERT_TRUE(r.Open(put("b.d81", BillGaeb90()).c_str()));
    EXPECT_FALSE(r.Open(put("c.d81", "kaputt").c_str()));
    EXPECT_FALSE(r.NextRecord(rec));

    // Opening again starts from the first record.
    ASSERT_TRUE(r.Open((dir / "b.d81").string().c_str()));
    int count = 0;
    while (r.NextRecord(rec)) ++count;
    EXPECT_EQ(count, 5);
    ASSERT_TRUE(r.Open((dir / "b.d81").string().c_str()));
    ASSERT_TRUE(r.NextRecord(rec));
    EXPECT_EQ(rec.itemNumber, "01");
}

// A text of the XML form is decoded whole, its character references and entities included,
// and kept only as it stands: a reference to zero would end it, a surrogate, a code beyond
// Unicode or a character code page 1252 lacks would be '?'. Such a text refuses the file,
// naming the record and the field.
TEST_F(GaebReaderTest, XmlTextsAreKeptAsTheyStandOrRefusedNamingRecordAndField)
{
    const std::string bill = BillXml();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = bill;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const struct {
        const char* name;
        std::string data;
        const char* says;
    } refused[] = {
        {"zero.x81", with("Schacht setzen", "Schacht&#0;setzen"),
         "Position \"1.0020\", Kurztext: der Text \"Schacht\" ist nicht lesbar: dahinter steht die Zeichenreferenz "
         "&#0;, die für ein Nullzeichen steht."},
        {"surrogate.x81", with("Fertigteilschacht", "Fertig&#xD800;teilschacht"),
         "Position \"1.0020\", Langtext: der Text \"Fertig\" ist nicht lesbar: dahinter steht die Zeichenreferenz "
         "&#xD800;, die für das Ersatzzeichen U+D800 steht."},
        {"surrogate-decimal.x81", with("Fertigteilschacht", "Fertig&#57343;"), "das Ersatzzeichen U+DFFF"},
        {"beyond.x81", with("<Qty>7.000</Qty>\n                <QU>St</QU>", "<Qty>7.000</Qty><QU>S&#x110000;t</QU>"),
         "Position \"02.10\", Einheit: der Text \"S\" ist nicht lesbar: dahinter steht die Zeichenreferenz "
         "&#x110000;, die jenseits von U+10FFFF liegt."},
        {"beyond-digits.x81", with("Abdeckung", "Ab&#99999999999999999999999;deckung"), "jenseits von U+10FFFF"},
        {"not1252.x81", with("Rinnen", "Rin&#x4E00;nen"),
         "Titel \"02\", Bezeichnung: der Text \"Rin\" ist nicht lesbar: dahinter steht die "
         "Zeichenreferenz &#x4E00;, die für das Zeichen U+4E00 steht, das die Codepage 1252 nicht kennt."},
        // The same character written as it is.
        {"not1252-literal.x81", with("Rinnen", "Rin\xE4\xB8\x80nen"),
         "Titel \"02\", Bezeichnung: der Text \"Rin\" ist nicht lesbar: das Zeichen U+4E00, das die "
         "Codepage 1252 nicht kennt, ab Byte 4."},
        {"project.x81", with("</NamePrj>", "&#x151;</NamePrj>"),
         "Projekt, Name: der Text \"Regenwasserbewirtschaftung Musterstraße\" ist nicht lesbar: dahinter steht die "
         "Zeichenreferenz &#x151;, die für das Zeichen U+0151 steht"},
        {"item-number.x81", with("RNoPart=\"0020\"", "RNoPart=\"00&#0;20\""), "Position in \"1\", Ordnungszahl: der Text \"00\""},
        {"title-number.x81", with("RNoPart=\"02\"", "RNoPart=\"&#xDFFF;2\""), "Titel, Ordnungszahl: der Text \"\""},
        {"quantity.x81", with("<Qty>4</Qty>", "<Qty>4&#0;</Qty>"), "Position \"1.0020\", Menge: der Text \"4\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        Bill b = ReadAll(put(c.name, c.data));
        EXPECT_FALSE(b.open);
        EXPECT_TRUE(b.records.empty());
        EXPECT_NE(b.error.find(c.says), std::string::npos) << b.error;
    }

    // References to characters 1252 has, the five entities and text in a CDATA section,
    // where nothing is a reference, are read as they stand for.
    Bill b = ReadAll(put("references.x81", with("<p><span>Schacht setzen</span></p>",
                                               "<p><span>Scha&#99;ht &#x73;etzen &amp; &lt;&#62;&quot;&apos; "
                                               "&#x20AC;&#252; &b;</span><![CDATA[ &#0;]]></p>")));
    ASSERT_TRUE(b.open) << b.error;
    ASSERT_EQ(b.records.size(), 5u);
    EXPECT_EQ(b.records[2].shortText, std::vector<std::string>{"Schacht setzen & <>\"' \x80\xFC &b; &#0;"});
    std::vector<GaebRecord> expected = ExpectedBill();
    expected[2].shortText = b.records[2].shortText;
    ExpectSameRecords(b.records, expected);
}

// Every byte of the DOS code page comes out as the same character in code page 1252,
// or '?' where 1252 has none; the system's converter is the reference.
TEST_F(GaebReaderTest, DosCodePageAsTheSystemConvertsIt)
{
    iconv_t cd = iconv_open("CP1252", "CP850");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string expected;
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in = static_cast<char>(b);
        char out[8] = {};
        char* pin = &in;
        char* pout = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        bool ok = iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<std::size_t>(-1) && outLeft == sizeof out - 1;
        expected += ok ? out[0] : '?';
        high += in;
    }
    iconv_close(cd);

    std::vector<std::string> bodies = {Header90("11PPPP"), Position90("01  10", "00000001000", "St"),
                                       "25" + std::string(10, '\x81')}; // tips the guess to DOS
    for (int i = 0; i < 4; ++i) bodies.push_back("25" + high.substr(static_cast<std::size_t>(i) * 32, 32));
    bodies.push_back("99");
    Bill b = ReadAll(put("dos.d81", Gaeb90(bodies)));
    ASSERT_TRUE(b.open) << b.error;
    ASSERT_EQ(b.records.size(), 1u);
    ASSERT_EQ(b.records[0].shortText.size(), 5u);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 32; ++k) {
            int byte = 0x80 + i * 32 + k;
            EXPECT_EQ(b.records[0].shortText[static_cast<std::size_t>(i) + 1][static_cast<std::size_t>(k)],
                      expected[static_cast<std::size_t>(i * 32 + k)])
                << "byte 0x" << std::hex << byte;
        }
}

} // namespace

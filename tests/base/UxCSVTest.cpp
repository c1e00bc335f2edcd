#include "base/UxCSV.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class UxCSVFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kalvena-csv-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        decimal_ = platform::DecimalChar();
    }
    void TearDown() override
    {
        platform::SetDecimalChar(decimal_);
        fs::remove_all(dir_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::string bytes(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const char* name, const std::string& content) const
    {
        std::ofstream out(path(name), std::ios::binary);
        out << content;
    }

    fs::path dir_;
    char decimal_ = '.';
};

} // namespace

TEST_F(UxCSVFiles, RoundTripIsByteExactUnderEitherDecimalCharacter)
{
    struct Case {
        char decimal;
        const char* line;
    } cases[] = {{'.', "1;x;2.5;\r\n"}, {',', "1;x;2,5;\r\n"}};
    for (const Case& c : cases) {
        platform::SetDecimalChar(c.decimal);
        {
            UxCSVOutput out(path("a.csv").c_str(), 0, 0, 0, 1, 0, 0);
            out << 1 << "x" << 2.5;
            out.nextline();
        }
        ASSERT_EQ(bytes("a.csv"), c.line);
        UxCSVInput in(path("a.csv").c_str(), 0, 1, 0, 0, 0);
        int i = 0;
        UxString x;
        double d = 0;
        in >> &i >> x >> &d;
        EXPECT_EQ(i, 1);
        EXPECT_EQ(x, "x");
        EXPECT_EQ(d, 2.5);
        EXPECT_THROW(in >> x, UxCSVInput::Failure);
        {
            UxCSVOutput again(path("b.csv").c_str(), 0, 0, 0, 1, 0, 0);
            again << i << x << d;
            again.nextline();
        }
        EXPECT_EQ(bytes("b.csv"), c.line) << c.decimal;
    }
}

TEST_F(UxCSVFiles, QuotingAndNoSeparators)
{
    platform::SetDecimalChar('.');
    {
        UxCSVOutput out(path("q.csv").c_str(), 0, 1, 0, 1, 0, 0);
        out << 1 << "x" << 2.5;
        out.nextline();
        out.nextline();
    }
    EXPECT_EQ(bytes("q.csv"), "1;\"x\";2.5;\r\n;\r\n");
    {
        UxCSVOutput out(path("n.csv").c_str(), 0, 0, 0, 0, 0, '.');
        out << 1 << "  Q;" << 2.5 << 'c';
        out.nextline();
    }
    // Without separators the caller composes its columns: texts stay as they are.
    EXPECT_EQ(bytes("n.csv"), "1  Q;2.5c\r\n");
}

TEST_F(UxCSVFiles, DoublesKeepTheirValue)
{
    platform::SetDecimalChar('.');
    const double values[] = {1.5, 2.0, 0.0, -3.25, 0.0000001, 1.0 / 3, 1e-300, 123456789.125, -0.0, 1e22, 0.1 + 0.2};
    {
        UxCSVOutput out(path("d.csv").c_str(), 0, 0, 0, 1, 0, 0);
        for (double v : values) out << v;
        out << 0.1f << (1.0f / 3);
        out.nextline();
    }
    std::string text = bytes("d.csv");
    EXPECT_EQ(text.substr(0, 22), "1.5;2.;0.;-3.25;1e-07;");
    UxCSVInput in(path("d.csv").c_str(), 0, 1, 0, 0, 0);
    for (double v : values) {
        double back = 42;
        in >> &back;
        EXPECT_EQ(back, v) << text;
    }
    float f = 0, g = 0;
    in >> &f >> &g;
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(g, 1.0f / 3);
}

TEST_F(UxCSVFiles, EveryDoubleWrittenReadsBackExactlyAndShortValuesKeepTheirFixedText)
{
    // Values of every size the models hold, under either decimal character: the text is the
    // six-decimal one trimmed where that keeps the value, else the shortest exact one.
    std::mt19937_64 zufall(7);
    std::uniform_real_distribution<double> mantisse(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 15);
    std::vector<double> werte = {0.1, 2.25, -2.5, 1e20, 0.000001, -1e-7, 1234567.125, 1e300, -1e-300, 4.9e-324};
    for (int i = 0; i < 20000; ++i)
        werte.push_back(mantisse(zufall) * std::pow(10.0, exponent(zufall)));
    for (char dezimal : {'.', ','}) {
        platform::SetDecimalChar(dezimal);
        {
            UxCSVOutput out(path("r.csv").c_str(), 0, 0, 0, 1, 0, 0);
            for (double v : werte) out << v;
            out.nextline();
        }
        const std::string text = bytes("r.csv");
        const std::string anfang = dezimal == '.' ? "0.1;2.25;-2.5;100000000000000000000.;0.000001;-1e-07;1234567.125;"
                                                  : "0,1;2,25;-2,5;100000000000000000000,;0,000001;-1e-07;1234567,125;";
        EXPECT_EQ(text.substr(0, anfang.size()), anfang);
        UxCSVInput in(path("r.csv").c_str(), 0, 1, 0, 0, 0);
        for (double v : werte) {
            double zurueck = 42;
            in >> &zurueck;
            ASSERT_EQ(zurueck, v) << dezimal;
        }
    }
}

TEST_F(UxCSVFiles, ZeroCheckTrimsOnlyTheStoredDecimalCharacter)
{
    UxCSVOutput out;
    out.setcDezimalzeichen('.');
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"2.000000", "2."}, {"1.500000", "1.5"}, {"-0.000000", "-0."}, {"100", "100"}, {"2,500000", "2,500000"}};
    for (const Case& c : cases) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s", c.in);
        out.ZeroCheck(buffer);
        EXPECT_STREQ(buffer, c.out);
    }
}

TEST_F(UxCSVFiles, TextsWithSeparatorsAndQuotesSurvive)
{
    const char* names[] = {"Mulde; Nord", "Das \"gro\xDF\x65\" Becken", "\"", ";", "", "a;\"b\";c"};
    for (int quote : {0, 1}) {
        {
            UxCSVOutput out(path("t.csv").c_str(), 0, quote, 0, 1, 0, 0);
            for (const char* n : names) out << n << 7;
            out.nextline();
        }
        UxCSVInput in(path("t.csv").c_str(), 0, 1, 0, 0, 0);
        for (const char* n : names) {
            UxString s;
            int i = 0;
            in >> s >> &i;
            EXPECT_EQ(s, n) << "quote " << quote;
            EXPECT_EQ(i, 7) << n;
        }
    }
    {
        UxCSVOutput out(path("plain.csv").c_str(), 0, 0, 0, 1, 0, 0);
        out << "Mulde; Nord" << "Rigole";
        out.nextline();
    }
    // Only the text that needs it is quoted; the rest stays as the original wrote it.
    EXPECT_EQ(bytes("plain.csv"), "\"Mulde; Nord\";Rigole;\r\n");
}

TEST_F(UxCSVFiles, FieldsOfALine)
{
    write("f.csv", "a;;3;\n\"Name\";12;\n\"12\";\nx;abc; ;12abc;\n");
    UxCSVInput in(path("f.csv").c_str(), 0, 1, 0, 0, 0);
    UxString text;
    double d = 9;
    int i = 9;
    in >> text >> &d >> &i;
    EXPECT_EQ(text, "a");
    EXPECT_EQ(d, 0);
    EXPECT_EQ(i, 3);
    EXPECT_THROW(in >> &i, UxCSVInput::Failure);
    EXPECT_EQ(in.lineNumber(), 1);
    in.nextline();
    in >> text >> &i;
    EXPECT_EQ(text, "Name");
    EXPECT_EQ(i, 12);
    in.nextline();
    EXPECT_THROW(in >> &i, UxCSVInput::Failure);
    in >> text; // the position stayed: the field reads as text
    EXPECT_EQ(text, "12");
    in.nextline();
    in >> text;
    EXPECT_THROW(in >> &d, UxCSVInput::Failure);
    in >> text; // abc
    EXPECT_THROW(in >> &i, UxCSVInput::Failure);
    in >> text;
    in >> &i;
    EXPECT_EQ(i, 12);
    EXPECT_EQ(in.lineNumber(), 4);
    in.nextline();
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.good());
}

TEST_F(UxCSVFiles, NumbersTakeEitherDecimalCharacter)
{
    write("n.csv", "1,5;2.25;-3e2;7;70000;-1;\r\n");
    for (char decimal : {'.', ','}) {
        platform::SetDecimalChar(decimal);
        UxCSVInput in(path("n.csv").c_str(), 0, 1, 0, 0, 0);
        double a = 0, b = 0, c = 0;
        float f = 0;
        short s = 0;
        unsigned int u = 0;
        in >> &a >> &b >> &c >> &f;
        EXPECT_EQ(a, 1.5);
        EXPECT_EQ(b, 2.25);
        EXPECT_EQ(c, -300);
        EXPECT_EQ(f, 7.0f);
        EXPECT_THROW(in >> &s, UxCSVInput::Failure); // out of a short's range
        long l = 0;
        in >> &l;
        EXPECT_EQ(l, 70000);
        EXPECT_THROW(in >> &u, UxCSVInput::Failure);
    }
}

TEST_F(UxCSVFiles, LongLinesReadWhole)
{
    std::string big(20000, 'x');
    big[19999] = 'y';
    {
        UxCSVOutput out(path("l.csv").c_str(), 0, 0, 0, 1, 0, 0);
        out << big.c_str() << 1;
        out.nextline();
    }
    UxCSVInput in(path("l.csv").c_str(), 0, 1, 0, 0, 0);
    UxString s;
    int i = 0;
    in >> s >> &i;
    EXPECT_EQ(s.GetLength(), 20000);
    EXPECT_EQ(s.Last(), 'y');
    EXPECT_EQ(i, 1);
    EXPECT_EQ(std::string(in.currentLine()).size(), 20003u);

    char small[8];
    write("s.csv", "1234567;12345678;\n");
    UxCSVInput fits(path("s.csv").c_str(), 0, 1, 0, 0, 0);
    fits >> small;
    EXPECT_STREQ(small, "1234567");
    EXPECT_THROW(fits >> small, UxCSVInput::Failure);
    EXPECT_STREQ(small, "1234567");
}

TEST_F(UxCSVFiles, EmptyLines)
{
    // At the end: the end of the file.
    write("end.csv", "a;\r\nb\r\n\r\n\r\n");
    UxCSVInput end(path("end.csv").c_str(), 0, 1, 0, 0, 0);
    end.nextline();
    end.nextline();
    EXPECT_TRUE(end.good());
    end.nextline();
    EXPECT_TRUE(end.eof());

    // In the middle: a failure on that line, not a silent end.
    write("mid.csv", "a;\r\nb;\r\n\r\nc;\r\n");
    UxCSVInput mid(path("mid.csv").c_str(), 0, 1, 0, 0, 0);
    mid.nextline();
    mid.nextline();
    EXPECT_THROW(mid.nextline(), UxCSVInput::Failure);
    EXPECT_EQ(mid.lineNumber(), 3);
    mid.nextline();
    EXPECT_TRUE(mid.good());
    EXPECT_EQ(mid.lineNumber(), 4);
    UxString c;
    mid >> c;
    EXPECT_EQ(c, "c");

    // A last line without its line end is read.
    write("last.csv", "a;\nb;7");
    UxCSVInput last(path("last.csv").c_str(), 0, 1, 0, 0, 0);
    last.nextline();
    last.nextline();
    EXPECT_TRUE(last.good());
    int seven = 0;
    last >> c >> &seven;
    EXPECT_EQ(seven, 7);
    last.nextline();
    EXPECT_TRUE(last.eof());
}

TEST_F(UxCSVFiles, MissingFilesAndReset)
{
    UxCSVInput missing(path("none.csv").c_str(), 0, 1, 0, 0, 0);
    UxString s;
    EXPECT_THROW(missing >> s, UxCSVInput::Failure);
    EXPECT_EQ(missing.getName(), path("none.csv").c_str());

    {
        UxCSVOutput bad((dir_ / "no" / "such" / "x.csv").string().c_str(), 0, 0, 0, 1, 0, 0);
        EXPECT_THROW(bad << 1, UxCSVOutput::Failure);
    }

    write("r.csv", "eins;zwei;\ndrei;\n");
    UxCSVInput in(path("r.csv").c_str(), 0, 1, 0, 0, 0);
    EXPECT_EQ(in.getFileLength(), 17);
    in >> s;
    EXPECT_EQ(s, "eins");
    in.Reset(0);
    in >> s;
    EXPECT_EQ(s, "zwei");
    in.nextline();
    EXPECT_EQ(in.lineNumber(), 1);
    in >> s;
    EXPECT_EQ(s, "eins");
    CString line;
    in.ReadLine(line);
    EXPECT_EQ(line, "drei;");
    EXPECT_EQ(in.lineNumber(), 2);
}

// A quote that opens a text field and is not closed before the line ends would take every
// field after it into the text: the field is refused, the position kept. A quote inside a
// text that does not start with one is a character of it.
TEST_F(UxCSVFiles, AQuoteLeftOpenIsRefusedAndTakesNoFieldAfterIt)
{
    write("q.csv", "\"Mu;de1;0.5;Ziel;\n\"Mu;de1\";0.5;\nMu\"de1;0.5;\n\"Mu\"\"de1\";\n\"Mu;\n");
    UxCSVInput in(path("q.csv").c_str(), 0, 1, 0, 0, 0);
    UxString text;
    double d = 9;
    EXPECT_THROW(in >> text, UxCSVInput::Failure);
    EXPECT_THROW(in >> text, UxCSVInput::Failure);
    EXPECT_EQ(in.lineNumber(), 1);
    in.nextline();
    in >> text >> &d;
    EXPECT_EQ(text, "Mu;de1");
    EXPECT_EQ(d, 0.5);
    in.nextline();
    in >> text >> &d;
    EXPECT_EQ(text, "Mu\"de1");
    EXPECT_EQ(d, 0.5);
    in.nextline();
    in >> text;
    EXPECT_EQ(text, "Mu\"de1");
    in.nextline();
    EXPECT_THROW(in >> text, UxCSVInput::Failure);
}

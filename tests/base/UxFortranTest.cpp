#include "base/UxFortran.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class UxFortranFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kalvena-ftn-" + std::to_string(getpid()));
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

TEST_F(UxFortranFiles, WritesFieldsOfFixedWidth)
{
    platform::SetDecimalChar(',');
    {
        UxFortranOutput out(path("w.txt").c_str());
        out.F(8, 3, 3.14159);
        out.F(4, 2, 123.456);
        out.F(6, 2, -1.5);
        out.I(3, 12345);
        out.I(5, -42);
        out.A(4, "Wasser");
        out.A(6, "ab");
        out.X(2);
        out.NL();
        out.A(3, "abc");
        out.I(3, 999);
        out.F(5, 1, 999.94);
        out.NL();
    }
    EXPECT_EQ(bytes("w.txt"), "   3.142**** -1.50***  -42****ab      \r\nabc999999.9\r\n");
}

TEST_F(UxFortranFiles, ReadsFieldsByWidth)
{
    write("r.txt", " 12abc\r\n      12.50        \r\n   \r\n                         \n\x84\x94\x81\xE1\n");
    for (char decimal : {'.', ','}) {
        platform::SetDecimalChar(decimal);
        UxFortranInput in(path("r.txt").c_str());
        int i = 0;
        char text[3];
        EXPECT_EQ(in.readftn(&i, 3), 0);
        EXPECT_EQ(i, 12);
        in.readftn(text, 2);
        EXPECT_STREQ(text, "ab");
        in.readftn(text, 2); // stops before the line end
        EXPECT_STREQ(text, "c");
        in.readftn(&i, 5);
        EXPECT_EQ(i, 0);
        in.NL();
        double d = 1;
        in.F(10, 2, d);
        EXPECT_EQ(d, 12.5);
        in.F(10, 2, d); // the rest: "0" and blanks up to the line end
        EXPECT_EQ(d, 0);
        in.reReadLine();
        in.X(6);
        in.F(5, 2, d);
        EXPECT_EQ(d, 12.5);
        in.NL();
        EXPECT_THROW(in.I(5, i), UxFortranInput::Failure); // three blanks, then the line end
        in.NL();
        in.F(10, 2, d);
        EXPECT_EQ(d, 0);
        in.reReadLine();
        EXPECT_THROW(in.F(25, 2, d), UxFortranInput::Failure);
        EXPECT_EQ(in.lineNumber(), 4);
        in.NL();
        UxString umlauts;
        in.A(10, umlauts);
        EXPECT_EQ(umlauts, "\xE4\xF6\xFC\xDF");
        in.NL();
        char c = 0;
        in.readftn(c);
        EXPECT_EQ(static_cast<unsigned char>(c), 255);
        EXPECT_TRUE(in.eof());
    }
}

TEST_F(UxFortranFiles, WrittenFieldsReadBack)
{
    {
        UxFortranOutput out(path("b.txt").c_str());
        out.A(8, "Regen");
        out.I(6, -1234);
        out.F(10, 3, 0.125);
        out.NL();
    }
    UxFortranInput in(path("b.txt").c_str());
    UxString name;
    int i = 0;
    double d = 0;
    in.A(8, name);
    in.I(6, i);
    in.F(10, 3, d);
    EXPECT_EQ(name, "Regen   ");
    EXPECT_EQ(i, -1234);
    EXPECT_EQ(d, 0.125);
}

TEST_F(UxFortranFiles, CurrentLineAndLongLines)
{
    std::string longLine(40000, 'x');
    write("c.txt", "first line\r\n" + longLine + "\r\nlast\r\n");
    UxFortranInput in(path("c.txt").c_str());
    char word[6];
    in.readftn(word, 5);
    EXPECT_STREQ(in.currentLine(), "first line");
    in.reReadLine();
    in.readftn(word, 5);
    EXPECT_STREQ(word, "first");
    in.NL();
    EXPECT_EQ(std::string(in.currentLine()).size(), 40000u);
    in.reReadLine();
    in.NL();
    in.readftn(word, 4);
    EXPECT_STREQ(word, "last");
    EXPECT_EQ(in.lineNumber(), 3);
}

TEST_F(UxFortranFiles, TextInputReadsWordsAndValues)
{
    write("t.txt", "key = 3.5\r\nName = \"Wert\"\r\n 'a' 7 x\r\n");
    UxTextInput in(path("t.txt").c_str(), 0);
    UxString key;
    double d = 0;
    in >> key >> &d;
    EXPECT_EQ(key, "key");
    EXPECT_EQ(d, 3.5);
    EXPECT_THROW(in >> key, UxTextInput::Failure);
    in.nextline();
    UxString a, b;
    in >> a >> b;
    EXPECT_EQ(a, "Name");
    EXPECT_EQ(b, "Wert");
    in.nextline();
    int i = 0;
    in >> a >> &i;
    EXPECT_EQ(a, "a");
    EXPECT_EQ(i, 7);
    EXPECT_THROW(in >> &i, UxTextInput::Failure);
    char buffer[4];
    in >> buffer;
    EXPECT_STREQ(buffer, "x");
    EXPECT_EQ(in.lineNumber(), 3);
    in.nextline();
    EXPECT_TRUE(in.eof());
}

TEST_F(UxFortranFiles, TextInputRangesAndEmptyLines)
{
    write("r.txt", "n = 70000 x\r\n\r\nlast 2\r\n");
    UxTextInput in(path("r.txt").c_str(), 0);
    UxString key;
    in >> key;
    short s = 0;
    EXPECT_THROW(in >> &s, UxTextInput::Failure);
    // A failed read keeps the position: the same value goes into a wider type.
    long l = 0;
    in >> &l;
    EXPECT_EQ(l, 70000);
    double d = 0;
    EXPECT_THROW(in >> &d, UxTextInput::Failure);
    in >> key;
    EXPECT_EQ(key, "x");
    // An empty line with more lines after it fails on that line; the next line is read.
    EXPECT_THROW(in.nextline(), UxTextInput::Failure);
    EXPECT_EQ(in.lineNumber(), 2);
    in.nextline();
    in >> key >> &l;
    EXPECT_EQ(key, "last");
    EXPECT_EQ(l, 2);
    in.nextline();
    EXPECT_TRUE(in.eof());
}

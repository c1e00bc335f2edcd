#include "base/UxString.h"
#include "platform/File.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<std::string, int>> tokens(const char* text, const char* delimiters, int skip, int start)
{
    UxString s(text);
    std::vector<std::pair<std::string, int>> out;
    for (int pos = start; out.size() < 20;) {
        CString token("unchanged");
        pos = s.GetToken(token, pos, delimiters, skip);
        out.emplace_back(token.str(), pos);
        if (pos == -1) break;
    }
    return out;
}

} // namespace

TEST(UxString, GetTokenSplitsAsCallersLoop)
{
    struct Case {
        const char* text;
        const char* delimiters;
        int skip;
        int start;
        std::vector<std::pair<std::string, int>> steps;
    } cases[] = {
        {"a;;b", ";", 0, 0, {{"a", 2}, {"", 3}, {"b", -1}}},
        {"a;;b", ";", 1, 0, {{"a", 3}, {"b", -1}}},
        {"a;", ";", 1, 0, {{"a", 2}, {"", -1}}},
        {"a;", ";", 0, 5, {{"", -1}}},
        {"  a b", " ", 1, 0, {{"", 2}, {"a", 4}, {"b", -1}}},
        {"x=1,y", ",=", 0, 0, {{"x", 2}, {"1", 4}, {"y", -1}}},
        {"abc", ";", 0, 0, {{"abc", -1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(c.text, c.delimiters, c.skip, c.start), c.steps) << c.text << " skip " << c.skip;
    }
}

TEST(UxString, WildcardsMatchTheWholeText)
{
    struct Case {
        const char* pattern;
        const char* subject;
        bool match;
    } cases[] = {
        {"*.dbf", "daten.dbf", true},   {"*.dbf", "daten.DBF", false}, {"*.dbf", "daten.dbf.bak", false},
        {"?", "", false},               {"", "", true},                {"", "a", false},
        {"*", "", true},                {"*", "anything", true},       {"*?", "", false},
        {"*?", "x", true},              {"a?c", "abc", true},          {"a?c", "ac", false},
        {"a*b*c", "aXbYbZc", true},     {"a*b*c", "aXbYbZ", false},    {"[ab]", "[ab]", true},
        {"[ab]", "a", false},           {"**a**", "bab", true},        {"*a*a", "aXa", true},
        {"M*l?e", "Mulde", true},       {"*ab", "aab", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UxString::Match(c.pattern, c.subject), c.match) << c.pattern << " / " << c.subject;
        EXPECT_EQ(UxString(c.subject).Search(c.pattern), c.match) << c.pattern << " / " << c.subject;
    }
}

TEST(UxString, WildcardsStayFastOnHostilePatterns)
{
    // Backtracking over every star would take ages here.
    std::string subject(200, 'a');
    EXPECT_FALSE(UxString::Match("*a*a*a*a*a*a*a*a*a*a*a*a*b", subject.c_str()));
}

TEST(UxString, ScanResolvesOneRunOfStars)
{
    const char* p = "*?c";
    const char* s = "abc";
    EXPECT_TRUE(UxString::Scan(p, s));
    EXPECT_EQ(*p, '\0');
    EXPECT_EQ(*s, '\0');
    p = "*x";
    s = "abc";
    EXPECT_FALSE(UxString::Scan(p, s));
}

TEST(UxString, DoubleFormatWritesMantissaAndExponent)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1.23E3"}, {0.00123, "1.23E-3"}, {-5, "-5.00E0"}, {0, "0.00E0"},
        {-0.0123, "-1.23E-2"}, {9.996, "10.00E0"}, {1e-310, "1.00E-310"},
    };
    for (const Case& c : cases) {
        UxString s;
        EXPECT_EQ(s.DoubleFormat(c.value), 1);
        EXPECT_EQ(s, c.text) << c.value;
    }
}

TEST(UxString, GetDoubleFindsTheFirstNumber)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12,5", 12},     {"L\xE4nge: -3.75 m", -3.75}, {"abc", 0},    {"", 0},      {".5", 0.5},
        {"-.5", -0.5},    {"--5", -5},                  {"1.5E-3", 0.0015}, {"1e+2", 100}, {"5E", 5},
        {"1.2.3", 1.2},   {"E5", 5},                    {"1,5", 1},     {"x-3y", -3}, {"2E0", 2},
        {"2E0.5", 6.324555320336759}, {"12345678901234", 12345678901234.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(UxString(c.text).GetDouble(), c.value, 1e-12) << c.text;
}

TEST(UxString, ScanfReportsOnlyTextThatIsNoNumber)
{
    double d = 7;
    EXPECT_EQ(UxString("").Scanf(d), 1);
    EXPECT_EQ(d, 7);
    EXPECT_EQ(UxString("   ").Scanf(d), 1);
    EXPECT_EQ(d, 7);
    EXPECT_EQ(UxString("abc").Scanf(d), 0);
    EXPECT_EQ(d, 7);
    EXPECT_EQ(UxString(" 2.5kg").Scanf(d), 1);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(UxString("1e-7").Scanf(d), 1);
    EXPECT_EQ(d, 1e-7);
    int i = 3;
    EXPECT_EQ(UxString("42;").Scanf(i), 1);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(UxString("x1").Scanf(i), 0);
    EXPECT_EQ(UxString("99999999999").Scanf(i), 0);
    EXPECT_EQ(i, 42);
}

TEST(UxString, LineBreakConversions)
{
    struct Case {
        const char* stored;
        const char* text;
    } cases[] = {
        {"a, b", "a\r\nb"},
        {"a, b, c", "a\r\nb\r\nc"},
        {"a,b", "a,b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        UxString s(c.stored);
        s.ConvertCSVToCtrlEnter();
        EXPECT_EQ(s, c.text) << c.stored;
        s.ConvertCtrlEnterToCSV();
        EXPECT_EQ(s, c.stored) << c.stored;
    }
    // The records' own form: CR as ',' and LF as '_', read back as one line feed.
    UxString comment("Zeile 1\r\nZeile 2");
    comment.ReplaceChar('\r', ',');
    comment.ReplaceChar('\n', '_');
    EXPECT_EQ(comment, "Zeile 1,_Zeile 2");
    comment.Replace(",_", "\n");
    EXPECT_EQ(comment, "Zeile 1\nZeile 2");
}

TEST(UxString, DosUmlautsBecomeWindowsUmlauts)
{
    UxString s("\xE1\x84\x94\x81\x8E\x99\x9A-x\xE4");
    s.ConvertDosToWindows();
    EXPECT_EQ(s, "\xDF\xE4\xF6\xFC\xC4\xD6\xDC-x\xE4");
    EXPECT_EQ(s, "ßäöüÄÖÜ-xä");
}

TEST(UxString, CharacterOperations)
{
    UxString s("a\r\nb\nc");
    UxString breaks("\r\n");
    s.RemoveChars(breaks);
    EXPECT_EQ(s, "abc");
    s.RemoveChars(UxString());
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(UxString().ReplaceChar('a', 'b'), 0);
    UxString r("a.b.c");
    EXPECT_EQ(r.ReplaceChar('.', ','), 2);
    EXPECT_EQ(r, "a,b,c");
    EXPECT_EQ(r.CountChar(','), 2);

    struct Case {
        const char* in;
        const char* out;
    } digits[] = {{"Mulde12", "Mulde"}, {"123", ""}, {"A1B", "A1B"}, {"", ""}};
    for (const Case& c : digits) {
        UxString d(c.in);
        d.RemoveLastDigits();
        EXPECT_EQ(d, c.out);
    }
    UxString t(" \t x y\r\n\v\f");
    EXPECT_EQ(&t.Trim(), &t);
    EXPECT_EQ(t, "x y");
    EXPECT_EQ(UxString().Last(), '\0');
    EXPECT_EQ(UxString("ab").Last(), 'b');
    EXPECT_EQ(UxString('-', 3u), "---");
}

TEST(UxString, TextsComeFromTheStringTable)
{
    EXPECT_EQ(UxString(960u), "Ja");
    UxString b;
    b.BoolFormat(5);
    EXPECT_EQ(b, "Ja");
    b.BoolFormat(0);
    EXPECT_EQ(b, "Nein");
    EXPECT_EQ(UxString(915u), "Bitte geben Sie eine Zahl ein!");
    EXPECT_EQ(UxString(913u).CountChar('\n'), 1);
    EXPECT_EQ(UxString(912u), "Der eingegebene Wert ist zu gro\xDF!");
    EXPECT_EQ(UxString(960u, 12), "Ja12");
    EXPECT_EQ(UxString(59999u, -4), "-4");
    UxString a("x");
    EXPECT_EQ(a.AppendString(961u, ' '), 1);
    EXPECT_EQ(a, "x Nein");
    a.AppendString(59999u);
    EXPECT_EQ(a, "x Nein");
    EXPECT_EQ(a.LoadStringA(960u), "Ja");
    EXPECT_EQ(a, "Ja");
    EXPECT_EQ(a.LoadStringA(59999u), "");
}

TEST(UxString, WritesItsCharactersToAFile)
{
    std::string name = (std::filesystem::temp_directory_path() / ("kalvena-str-" + std::to_string(getpid()) + ".txt")).string();
    {
        CFile file;
        ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite));
        UxString s("Abc;");
        s.Write(&file);
        s.Write(nullptr);
        s.Write(&file, UxString("\xE4\r\n"));
        EXPECT_EQ(s, "\xE4\r\n");
        s.Write(&file, 961u);
        EXPECT_EQ(s, "Nein");
    }
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "Abc;\xE4\r\nNein");
    std::filesystem::remove(name);
}

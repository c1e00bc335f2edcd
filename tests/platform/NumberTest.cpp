#include "platform/Number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

TEST(Number, FormatsAndParsesWithEitherDecimalCharacter)
{
    struct Case {
        char decimal;
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {
        {'.', "%.3lf", 2.5, "2.500"},
        {',', "%.3lf", 2.5, "2,500"},
        {',', "%10.2f", -1234.567, "  -1234,57"},
        {'.', "%g", 1e-7, "1e-07"},
        {',', "%g", 1e-7, "1e-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FormatDouble(c.pattern, c.value, c.decimal), c.text) << c.pattern;
        auto back = platform::ParseDouble(c.text, c.decimal);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_NEAR(*back, c.value, 0.01);
    }
}

// A rounding leftover below zero shows as zero, not as "-0,0"; a value that shows a digit keeps
// its sign.
TEST(Number, ANegativeValueThatShowsAsZeroHasNoSign)
{
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {
        {"%8.1lf", -3.6e-12, "     0,0"},
        {"%5.0lf", -0.4, "    0"},
        {"%6.1lf m\xb3", -0.04, "   0,0 m\xb3"},
        {"%.2f", -0.0, "0,00"},
        {"%g", -0.0, "0"},
        {"%.1e", -0.0, "0,0e+00"},
        {"%.2f", -0.006, "-0,01"},
        {"%5.0lf", -0.6, "   -1"},
        {"%.1e", -1e-300, "-1,0e-300"},
        {"%.1f", 0.04, "0,0"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::FormatDouble(c.pattern, c.value, ','), c.text) << c.pattern << " " << c.value;
}

TEST(Number, RefusesWhatIsNotANumber)
{
    EXPECT_FALSE(platform::ParseDouble("", '.'));
    EXPECT_FALSE(platform::ParseDouble("abc", '.'));
    EXPECT_FALSE(platform::ParseDouble("1.5", ','));  // the other decimal character
    EXPECT_FALSE(platform::ParseDouble("0x10", '.'));
    EXPECT_FALSE(platform::ParseDouble("inf", '.'));
    EXPECT_FALSE(platform::ParseDouble("1.5x", '.'));
    EXPECT_EQ(platform::ParseDouble(" 12 ", '.').value(), 12.0);
}

TEST(Number, TheSettingSteersTheDefault)
{
    char before = platform::DecimalChar();
    platform::SetDecimalChar(',');
    EXPECT_EQ(platform::FormatDouble("%.1f", 0.5), "0,5");
    EXPECT_EQ(platform::ParseDouble("0,5").value(), 0.5);
    platform::SetDecimalChar('.');
    EXPECT_EQ(platform::FormatDouble("%.1f", 0.5), "0.5");
    platform::SetDecimalChar(before);
}

TEST(Number, ASwitchedProcessLocaleChangesNothing)
{
    // A toolkit may set LC_NUMERIC from the environment; numbers must not follow it.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!german) german = std::setlocale(LC_NUMERIC, "de_DE");
    if (!german) GTEST_SKIP() << "no German locale installed on this machine";
    EXPECT_EQ(platform::FormatDouble("%.2f", 2.5, '.'), "2.50");
    EXPECT_EQ(platform::FormatDouble("%.2f", 2.5, ','), "2,50");
    EXPECT_EQ(platform::ParseDouble("2.5", '.').value(), 2.5);
    EXPECT_EQ(platform::ParseDouble("2,5", ',').value(), 2.5);
    std::setlocale(LC_NUMERIC, "C");
}

// The environment's locale, set for one test and given back after it.
struct UmgebungsLocale {
    explicit UmgebungsLocale(const char* name)
    {
        for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* v = std::getenv(var);
            alt.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(var);
        }
        setenv("LC_ALL", name, 1);
    }
    ~UmgebungsLocale()
    {
        for (auto& [var, v] : alt)
            v ? setenv(var, v->c_str(), 1) : unsetenv(var);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> alt;
};

TEST(Number, TheUsersLocaleGivesItsOwnDecimalPointNotItsLanguages)
{
    // Locales whose language writes a comma but whose country writes a point, beside ones
    // that follow their language; compiled here (de_DE) or only described (the others).
    struct Fall {
        const char* locale;
        char dezimal;
    } faelle[] = {
        {"de_CH.UTF-8", '.'}, {"de_LI.UTF-8", '.'}, {"fr_CH.UTF-8", '.'}, {"it_CH.UTF-8", '.'},
        {"es_MX.UTF-8", '.'}, {"de_DE.UTF-8", ','}, {"de_AT.UTF-8", ','}, {"fr_FR.UTF-8", ','},
        {"lb_LU.UTF-8", ','}, {"en_US.UTF-8", '.'}, {"sr_RS@latin", ','}, {"C.UTF-8", '.'},
    };
    const std::string prozess = std::setlocale(LC_NUMERIC, nullptr);
    for (const Fall& f : faelle) {
        UmgebungsLocale env(f.locale);
        EXPECT_EQ(platform::UserLocaleDecimalChar(), f.dezimal) << f.locale;
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), prozess) << "the process's locale was switched";
}

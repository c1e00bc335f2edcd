#include "platform/Number.h"

#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

char& decimalSetting()
{
    static char c = UserLocaleDecimalChar();
    return c;
}

// Languages whose numeric convention writes a decimal comma.
bool commaLanguage(std::string_view lang)
{
    static const char* const kComma[] = {"de", "fr", "it", "es", "pt", "nl", "da", "sv", "nb", "nn", "no", "fi",
                                         "pl", "cs", "sk", "sl", "hr", "hu", "ro", "ru", "uk", "tr", "el", "bg",
                                         "et", "lv", "lt", "is", "ca", "eu", "gl", "id", "vi", "af", "be", "sr"};
    std::string_view code = lang.substr(0, lang.find_first_of("_.@"));
    for (const char* c : kComma)
        if (code == c) return true;
    return false;
}

} // namespace

char DecimalChar() { return decimalSetting(); }

void SetDecimalChar(char c) { decimalSetting() = (c == ',') ? ',' : '.'; }

char UserLocaleDecimalChar()
{
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            std::string_view s(v);
            if (s == "C" || s == "POSIX" || s.starts_with("C.")) return '.';
            return commaLanguage(s) ? ',' : '.';
        }
    }
    return '.';
}

std::string FormatDouble(const char* pattern, double value) { return FormatDouble(pattern, value, DecimalChar()); }

std::string FormatDouble(const char* pattern, double value, char decimal)
{
    // A negative value that the pattern shows as zero ("-0,0") is shown as zero: a figure
    // the user reads is never less than nothing by a rounding leftover.
    if (std::signbit(value) && !std::isnan(value) && FormatDouble(pattern, -value, decimal) == FormatDouble(pattern, 0.0, decimal))
        value = 0.0;
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, pattern, value);
    std::string s;
    if (n < 0) return s;
    if (static_cast<size_t>(n) < sizeof buf) s.assign(buf, static_cast<size_t>(n));
    else {
        s.resize(static_cast<size_t>(n) + 1);
        std::snprintf(s.data(), s.size(), pattern, value);
        s.resize(static_cast<size_t>(n));
    }
    // The library writes the C locale's decimal character unless a toolkit switched
    // LC_NUMERIC; either way the program's own character goes in its place.
    const char localeDecimal = *std::localeconv()->decimal_point;
    if (decimal != localeDecimal)
        for (char& c : s)
            if (c == localeDecimal) c = decimal;
    return s;
}

std::optional<double> ParseDouble(std::string_view text) { return ParseDouble(text, DecimalChar()); }

std::optional<double> ParseDouble(std::string_view text, char decimal)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return std::nullopt;
    size_t e = text.find_last_not_of(" \t\r\n");
    std::string s(text.substr(b, e - b + 1));
    if (decimal != '.') {
        if (s.find('.') != std::string::npos) return std::nullopt;
        for (char& c : s)
            if (c == decimal) c = '.';
    }
    // strtod would also take hex, inf and nan: plain decimal numbers only.
    for (char c : s)
        if (!(std::strchr("0123456789+-.eE", c))) return std::nullopt;
    // from_chars ignores the C locale, which a toolkit may have switched.
    if (s.empty()) return std::nullopt;
    const char* first = s.c_str();
    if (*first == '+') ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, s.c_str() + s.size(), v);
    if (ec != std::errc() || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

} // namespace platform

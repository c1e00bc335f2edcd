#include "platform/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace platform {
namespace {

char& decimalSetting()
{
    static char c = UserLocaleDecimalChar();
    return c;
}

// Languages whose numeric convention writes a decimal comma: the last guess, for a locale
// neither compiled nor described on this machine.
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

// Files take '.' or ','; a locale whose radix is neither (a few scripts have their own) gets '.'.
char fileDecimal(std::string_view radix) { return radix == "," ? ',' : '.'; }

// A compiled locale, asked through a locale object of its own: the process's locale stays.
std::optional<char> compiledRadix(const std::string& name)
{
    locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), locale_t(nullptr));
    if (!loc) return std::nullopt;
    const char* r = nl_langinfo_l(RADIXCHAR, loc);
    std::optional<char> c;
    if (r && *r) c = fileDecimal(r);
    freelocale(loc);
    return c;
}

// A locale the C library describes but has not compiled here: its source's LC_NUMERIC,
// following "copy" to the locale it borrows from.
std::optional<char> describedRadix(const std::string& file, int depth = 0)
{
    if (depth > 8 || file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos)
        return std::nullopt;
    std::ifstream in("/usr/share/i18n/locales/" + file);
    if (!in) return std::nullopt;
    char comment = '%';
    bool numeric = false;
    std::string line;
    while (std::getline(in, line)) {
        size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos) continue;
        std::string_view l = std::string_view(line).substr(b);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.starts_with("comment_char") && l.size() > 12) {
            size_t c = l.find_first_not_of(" \t", 12);
            if (c != std::string_view::npos) comment = l[c];
            continue;
        }
        if (l.front() == comment) continue;
        if (!numeric) {
            numeric = l == "LC_NUMERIC" || l.starts_with("LC_NUMERIC ") || l.starts_with("LC_NUMERIC\t");
            continue;
        }
        if (l.starts_with("END")) break;
        auto quoted = [&](std::string_view key) -> std::optional<std::string> {
            if (!l.starts_with(key)) return std::nullopt;
            size_t q1 = l.find('"', key.size());
            size_t q2 = q1 == std::string_view::npos ? q1 : l.find('"', q1 + 1);
            if (q2 == std::string_view::npos) return std::nullopt;
            return std::string(l.substr(q1 + 1, q2 - q1 - 1));
        };
        if (auto v = quoted("decimal_point")) {
            if (*v == "<U002C>") return ',';
            if (*v == "<U002E>") return '.';
            return fileDecimal(*v);
        }
        if (auto v = quoted("copy")) return describedRadix(*v, depth + 1);
    }
    return std::nullopt;
}

std::optional<char> namedRadix(std::string_view name)
{
    if (auto c = compiledRadix(std::string(name))) return c;
    // "de_CH.UTF-8@mod" is described as "de_CH@mod", or failing that as "de_CH".
    size_t at = name.find('@');
    std::string_view modifier = at == std::string_view::npos ? std::string_view() : name.substr(at);
    std::string_view base = name.substr(0, std::min(name.find('.'), at));
    if (!modifier.empty())
        if (auto c = describedRadix(std::string(base) + std::string(modifier))) return c;
    return describedRadix(std::string(base));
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
            // A locale's decimal point is its own, not its language's: de_CH writes '.'.
            if (auto c = namedRadix(s)) return *c;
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
    auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && leer(text.front())) text.remove_prefix(1);
    while (!text.empty() && leer(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::string_view s = text;
    std::string kopie;
    if (decimal != '.') {
        if (s.find('.') != std::string_view::npos) return std::nullopt;
        kopie.assign(s);
        for (char& c : kopie)
            if (c == decimal) c = '.';
        s = kopie;
    }
    // strtod would also take hex, inf and nan: plain decimal numbers only.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return std::nullopt;
    // from_chars ignores the C locale, which a toolkit may have switched.
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (*first == '+') ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return std::nullopt;
    return v;
}

} // namespace platform

#include "base/TextScan.h"


#include <cctype>
#include <charconv>
#include <string>
#include <limits>

namespace utilon {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}

} // namespace

std::size_t ScanDoublePrefix(std::string_view t, double& value)
{
    std::size_t i = skipSpace(t);
    const std::size_t anfang = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) { ++i; ++digits; }
    std::size_t komma = std::string_view::npos;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < t.size() && isDigit(t[j])) { ++j; ++fraction; }
        if (digits + fraction > 0) {
            if (t[i] == ',') komma = i - anfang;
            digits += fraction;
            i = j;
        }
    }
    if (digits == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        std::size_t k = j;
        while (k < t.size() && isDigit(t[k])) ++k;
        if (k > j) i = k;
    }
    // The number as it stands, its decimal comma read as a point; a reader meets several per
    // record, so it is read in place and copied only for a comma.
    std::string_view zahl = t.substr(anfang, i - anfang);
    std::string kopie;
    if (komma != std::string_view::npos) {
        kopie.assign(zahl);
        kopie[komma] = '.';
        zahl = kopie;
    }
    if (zahl.front() == '+') zahl.remove_prefix(1);
    double v = 0;
    const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), v);
    if (fehler != std::errc() || ende != zahl.data() + zahl.size()) return 0;
    value = v;
    return i;
}

std::size_t ScanLongPrefix(std::string_view t, long long& value)
{
    std::size_t i = skipSpace(t);
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    std::size_t first = i;
    unsigned long long v = 0;
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                 : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    while (i < t.size() && isDigit(t[i])) {
        v = v * 10 + static_cast<unsigned>(t[i] - '0');
        if (v > limit) return 0;
        ++i;
    }
    if (i == first) return 0;
    value = negative ? static_cast<long long>(0 - v) : static_cast<long long>(v);
    return i;
}

bool ReadTextLine(std::istream& in, std::string& line)
{
    line.clear();
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool OnlyLineEndsFollow(std::istream& in)
{
    auto state = in.rdstate();
    in.clear();
    auto pos = in.tellg();
    bool only = true;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();)
        if (c != '\r' && c != '\n') {
            only = false;
            break;
        }
    in.clear();
    if (pos != std::streampos(-1)) in.seekg(pos);
    in.setstate(state);
    return only;
}

} // namespace utilon

#include "base/UxString.h"

#include "base/TextScan.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <cmath>
#include <cstring>
#include <limits>

UxString::UxString(unsigned int id) { LoadString(id); }

UxString::UxString(unsigned int id, int number)
{
    LoadString(id);
    CString n;
    n.Format("%d", number);
    *this += n;
}

UxString UxString::LoadStringA(unsigned int id)
{
    LoadString(id);
    return *this;
}

int UxString::AppendString(unsigned int id)
{
    CString t;
    t.LoadString(id);
    *this += t;
    return 1;
}

int UxString::AppendString(unsigned int id, char c)
{
    *this += c;
    return AppendString(id);
}

int UxString::BoolFormat(int value)
{
    LoadString(value ? 960 : 961);
    return 1;
}

int UxString::DoubleFormat(double x)
{
    int e = 0;
    double m = x;
    if (x != 0 && std::isfinite(x)) {
        e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
        // 10^e leaves the range of double below 1e-308: scale in two steps.
        m = e < -300 ? (x * 1e300) / std::pow(10.0, e + 300) : x / std::pow(10.0, e);
    }
    std::string text = platform::FormatDouble("%.2lf", m, '.');
    CString exponent;
    exponent.Format("E%d", e);
    *this = CString(text) + exponent;
    return 1;
}

double UxString::GetDouble() const { return ToDouble(c_str(), GetLength()); }

namespace {

bool digitAt(const char* t, int n, int i) { return i >= 0 && i < n && t[i] >= '0' && t[i] <= '9'; }

} // namespace

double UxString::ToDouble(const char* t, int n)
{
    int i = 0;
    for (; i < n; ++i) {
        if (digitAt(t, n, i)) break;
        if ((t[i] == '+' || t[i] == '-') && (digitAt(t, n, i + 1) || (i + 1 < n && t[i + 1] == '.' && digitAt(t, n, i + 2))))
            break;
        if (t[i] == '.' && digitAt(t, n, i + 1)) break;
    }
    if (i >= n) return 0;
    double value = __ToDouble(t, n, i);
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        double exponent = __ToDouble(t, n, i);
        if (exponent != 0) value *= std::pow(10.0, exponent);
    }
    return value;
}

double UxString::__ToDouble(const char* t, int n, int& i)
{
    double sign = 1;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') sign = -1;
        ++i;
    }
    // Gathered as doubles, so long digit runs lose precision rather than wrap.
    double whole = 0;
    while (digitAt(t, n, i)) whole = whole * 10 + (t[i++] - '0');
    double fraction = 0;
    if (i < n && t[i] == '.') {
        ++i;
        double scale = 0.1;
        while (digitAt(t, n, i)) {
            fraction += (t[i++] - '0') * scale;
            scale /= 10;
        }
    }
    return (whole + fraction) * sign;
}

int UxString::Scanf(double& value) const
{
    std::string_view t(str());
    if (t.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) return 1;
    double v = 0;
    if (utilon::ScanDoublePrefix(t, v) == 0) return 0;
    value = v;
    return 1;
}

int UxString::Scanf(int& value) const
{
    std::string_view t(str());
    if (t.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) return 1;
    long long v = 0;
    if (utilon::ScanLongPrefix(t, v) == 0 || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
    value = static_cast<int>(v);
    return 1;
}

int UxString::GetToken(CString& token, int start, const char* delimiters, int skip) const
{
    const std::string& s = str();
    const int n = GetLength();
    if (start < 0) start = 0;
    if (start >= n) {
        token.Empty();
        return -1;
    }
    std::string_view set(delimiters ? delimiters : "");
    std::size_t k = s.find_first_of(set, static_cast<std::size_t>(start));
    if (set.empty() || k == std::string::npos) {
        token = CString(s.substr(static_cast<std::size_t>(start)));
        return -1;
    }
    token = CString(s.substr(static_cast<std::size_t>(start), k - static_cast<std::size_t>(start)));
    int next = static_cast<int>(k) + 1;
    if (skip)
        while (next < n && set.find(s[static_cast<std::size_t>(next)]) != std::string_view::npos) ++next;
    return next;
}

bool UxString::Search(const char* pattern) const { return Match(pattern, c_str()); }

// Greedy matching that returns to the last '*' on a mismatch: time bounded by the product
// of the lengths, never exponential, whatever the pattern.
bool UxString::Match(const char* p, const char* s)
{
    if (!p) p = "";
    if (!s) s = "";
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*p == '*') {
            star = ++p;
            resume = s;
        } else if (*p && (*p == '?' || *p == *s)) {
            ++p;
            ++s;
        } else if (star) {
            p = star;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

bool UxString::Scan(const char*& p, const char*& s)
{
    if (*p == '*') ++p;
    while (*s && (*p == '?' || *p == '*')) {
        if (*p == '?') ++s;
        ++p;
    }
    while (*p == '*') ++p;
    if (!*s) return *p == '\0';
    // The run of '*' takes any prefix of what is left.
    for (const char* t = s;; ++t) {
        if (Match(p, t)) break;
        if (!*t) return false;
    }
    p += std::strlen(p);
    s += std::strlen(s);
    return true;
}

int UxString::ReplaceChar(char from, char to)
{
    if (IsEmpty()) return 0;
    return Replace(from, to);
}

int UxString::CountChar(char c) const
{
    int count = 0;
    for (char x : str())
        if (x == c) ++count;
    return count;
}

void UxString::RemoveChars(const UxString& set)
{
    if (set.IsEmpty()) return;
    std::string& s = str();
    std::erase_if(s, [&](char c) { return set.str().find(c) != std::string::npos; });
}

void UxString::RemoveLastDigits()
{
    std::string& s = str();
    while (!s.empty() && s.back() >= '0' && s.back() <= '9') s.pop_back();
}

UxString& UxString::Trim()
{
    const char* white = " \t\r\n\v\f";
    TrimRight(white);
    TrimLeft(white);
    return *this;
}

char UxString::Last() const { return IsEmpty() ? '\0' : str().back(); }

void UxString::ConvertCtrlEnterToCSV()
{
    Replace('\r', ',');
    Replace('\n', ' ');
}

void UxString::ConvertCSVToCtrlEnter() { Replace(", ", "\r\n"); }

void UxString::ConvertDosToWindows()
{
    static const unsigned char table[][2] = {{225, 223}, {132, 228}, {148, 246}, {129, 252},
                                             {142, 196}, {153, 214}, {154, 220}};
    for (const auto& pair : table) Replace(static_cast<char>(pair[0]), static_cast<char>(pair[1]));
}

void UxString::Write(CFile* file)
{
    if (file && !IsEmpty()) file->Write(c_str(), static_cast<UINT>(GetLength()));
}

void UxString::Write(CFile* file, const UxString& text)
{
    *this = text;
    Write(file);
}

void UxString::Write(CFile* file, unsigned int id)
{
    LoadStringA(id);
    Write(file);
}

#include "model/rain/RegenDateiFelder.h"

#include "base/UxDate.h"
#include "base/UxTime.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace regendatei {

std::string Feld(const std::string& zeile, int von, int bis)
{
    if (von < 1 || bis < von || static_cast<std::size_t>(von) > zeile.size())
        return {};
    std::size_t a = static_cast<std::size_t>(von - 1);
    std::size_t n = static_cast<std::size_t>(bis - von + 1);
    return zeile.substr(a, n);
}

std::string Trim(const std::string& s)
{
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool Ganzzahl(const std::string& feld, int& wert)
{
    std::string t = Trim(feld);
    if (t.empty())
        return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size())
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i] - '0');
        if (v > 2000000000LL)
            return false;
    }
    wert = static_cast<int>(t[0] == '-' ? -v : v);
    return true;
}

bool Zahl(const std::string& feld, double& wert, bool o_als_null)
{
    std::string t = Trim(feld);
    if (t.empty())
        return false;
    for (char& c : t) {
        if (c == ',')
            c = '.';
        else if (o_als_null && (c == 'o' || c == 'O'))
            c = '0';
    }
    const char* a = t.c_str();
    char* ende = nullptr;
    errno = 0;
    double v = std::strtod(a, &ende);
    if (ende == a || *ende != '\0' || errno == ERANGE || !std::isfinite(v))
        return false;
    // strtod would take hexadecimal and infinities; the files hold plain decimals.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    wert = v;
    return true;
}

bool Gueltig(int t, int m, int j)
{
    if (j < 1 || j > 9998 || m < 1 || m > 12 || t < 1)
        return false;
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return t <= tage[m - 1] + ((m == 2 && UxDate::IsLeapYear(j)) ? 1 : 0);
}

bool DatumJJMMTT(const std::string& feld, UxDate& d)
{
    std::string f = feld;
    for (char& c : f)
        if (c == ' ')
            c = '0';
    if (f.size() != 6)
        return false;
    int j = 0, m = 0, t = 0;
    if (!Ganzzahl(f.substr(0, 2), j) || !Ganzzahl(f.substr(2, 2), m) || !Ganzzahl(f.substr(4, 2), t))
        return false;
    j += j < 20 ? 2000 : 1900;
    if (!Gueltig(t, m, j))
        return false;
    d = UxDate(t, m, j);
    return true;
}

bool ZeitHHMM(const std::string& feld, UxTime& z)
{
    std::string f = feld;
    for (char& c : f)
        if (c == ' ')
            c = '0';
    int h = 0, m = 0;
    if (f.size() != 4 || !Ganzzahl(f.substr(0, 2), h) || !Ganzzahl(f.substr(2, 2), m) || h < 0 || h > 23 || m < 0 ||
        m > 59)
        return false;
    z = UxTime(h, m, 0, 0);
    return true;
}

} // namespace regendatei

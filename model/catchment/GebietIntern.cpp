#include "model/catchment/GebietIntern.h"

#include "base/UxCSV.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <cmath>
#include <cstdio>

namespace gebiet {

CAnhang::CAnhang(UxCSVInput& in)
{
    for (;;) {
        UxString f;
        try {
            in >> f;
        } catch (UxCSVInput::Failure&) {
            break;
        }
        cFelder.push_back(f);
        if (cFelder.size() > 256)
            break;
    }
}

bool CAnhang::Zahl(size_t i, double& wert) const
{
    if (i >= cFelder.size())
        return false;
    std::optional<double> z = ParseZahl(cFelder[i]);
    if (!z)
        return false;
    wert = *z;
    return true;
}

bool CAnhang::Ganz(size_t i, int& wert) const
{
    double d = 0.0;
    if (!Zahl(i, d) || !std::isfinite(d) || std::fabs(d) > 2.0e9)
        return false;
    wert = static_cast<int>(std::lround(d));
    return true;
}

bool CAnhang::Text(size_t i, UxString& wert) const
{
    if (i >= cFelder.size())
        return false;
    wert = cFelder[i];
    return true;
}

std::optional<double> ParseZahl(const UxString& text)
{
    std::string s = UxString(text).Trim().str();
    if (s.empty())
        return std::nullopt;
    for (char& c : s)
        if (c == ',')
            c = '.';
    return platform::ParseDouble(s, '.');
}

void Meldung(const std::string& text)
{
    platform::MessageBoxRequest box;
    box.text = text.c_str();
    box.style = MB_OK | MB_ICONINFORMATION;
    platform::ShowMessageBox(box);
}

UxString Format(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert, '.'));
}

} // namespace gebiet

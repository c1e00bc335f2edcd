#include "platform/MoVariant.h"

#include "platform/Number.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

std::string_view trimmed(const CString& s)
{
    std::string_view v = s.str();
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

std::optional<int> doubleToInt(double d)
{
    if (!std::isfinite(d)) return std::nullopt;
    d = std::trunc(d);
    if (d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) return std::nullopt;
    return static_cast<int>(d);
}

} // namespace

CMoVariant::CMoVariant(long i)
{
    if (i >= INT_MIN && i <= INT_MAX) v_ = static_cast<int>(i);
    else v_ = static_cast<double>(i);
}

CMoVariant::CMoVariant(std::shared_ptr<CMoShapeData> shape)
{
    if (shape) v_ = std::move(shape);
}

std::optional<bool> CMoVariant::ToBool() const
{
    switch (GetType()) {
    case Bool: return std::get<bool>(v_);
    case Int: return std::get<int>(v_) != 0;
    case Double: {
        double d = std::get<double>(v_);
        if (std::isnan(d)) return std::nullopt;
        return d != 0.0;
    }
    case Text: {
        std::string_view t = trimmed(std::get<CString>(v_));
        if (auto d = platform::ParseDouble(t, '.')) return *d != 0.0;
        if (t.empty()) return std::nullopt;
        switch (t.front()) {
        case 'T': case 't': case 'Y': case 'y': case 'J': case 'j': return true;
        case 'F': case 'f': case 'N': case 'n': return false;
        default: return std::nullopt;
        }
    }
    default: return std::nullopt;
    }
}

std::optional<int> CMoVariant::ToInt() const
{
    switch (GetType()) {
    case Bool: return std::get<bool>(v_) ? 1 : 0;
    case Int: return std::get<int>(v_);
    case Double: return doubleToInt(std::get<double>(v_));
    case Text:
        if (auto d = platform::ParseDouble(trimmed(std::get<CString>(v_)), '.')) return doubleToInt(*d);
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<double> CMoVariant::ToDouble() const
{
    switch (GetType()) {
    case Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Int: return static_cast<double>(std::get<int>(v_));
    case Double: return std::get<double>(v_);
    case Text: return platform::ParseDouble(trimmed(std::get<CString>(v_)), '.');
    default: return std::nullopt;
    }
}

CString CMoVariant::ToString() const
{
    switch (GetType()) {
    case Bool: return std::get<bool>(v_) ? "True" : "False";
    case Int: return CString(std::to_string(std::get<int>(v_)));
    case Double: {
        // Shortest text that reads back to the same double; always with '.'.
        // Plain decimals for the sizes of map coordinates and field values.
        double d = std::get<double>(v_);
        double a = std::fabs(d);
        char buf[128];
        auto format = a == 0.0 || (a >= 1e-6 && a < 1e16) ? std::chars_format::fixed : std::chars_format::general;
        auto r = std::to_chars(buf, buf + sizeof buf, d, format);
        return CString(std::string(buf, r.ptr));
    }
    case Text: return std::get<CString>(v_);
    default: return CString();
    }
}

const std::shared_ptr<CMoShapeData>& CMoVariant::GetShape() const
{
    static const std::shared_ptr<CMoShapeData> none;
    if (auto p = std::get_if<std::shared_ptr<CMoShapeData>>(&v_)) return *p;
    return none;
}

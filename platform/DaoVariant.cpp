#include "platform/DaoVariant.h"

#include "platform/Number.h"

#include <charconv>
#include <cmath>
#include <limits>

COleVariant::COleVariant(const char* text, VARTYPE) : vt(VT_BSTR), dblVal(0), strVal(text) {}
COleVariant::COleVariant(const CString& text, VARTYPE) : vt(VT_BSTR), dblVal(0), strVal(text) {}

COleVariant::COleVariant(short value, VARTYPE type) : dblVal(0)
{
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = value;
    }
}

COleVariant::COleVariant(int value, VARTYPE type) : dblVal(0)
{
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I4;
        lVal = value;
    }
}

COleVariant::COleVariant(const COleDateTime& value) : dblVal(0)
{
    if (value.GetStatus() == COleDateTime::valid) {
        vt = VT_DATE;
        date = value.m_dt;
    } else {
        vt = VT_NULL;
    }
}

COleVariant COleVariant::Null()
{
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}

namespace {

std::string FormatNumber(double d)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

bool AsDouble(const COleVariant& v, double& out)
{
    switch (v.vt) {
    case VT_UI1: out = v.bVal; return true;
    case VT_I2: out = v.iVal; return true;
    case VT_I4: out = v.lVal; return true;
    case VT_R4: out = v.fltVal; return true;
    case VT_R8:
    case VT_CY: out = v.dblVal; return true;
    case VT_DATE: out = v.date; return true;
    case VT_BOOL: out = v.boolVal ? -1 : 0; return true;
    case VT_BSTR: {
        auto d = platform::ParseDouble(v.strVal.str(), '.');
        if (!d)
            d = platform::ParseDouble(v.strVal.str());
        if (!d)
            return false;
        out = *d;
        return true;
    }
    default: return false;
    }
}

[[noreturn]] void Conversion(VARTYPE from, VARTYPE to)
{
    CString text;
    text.Format("Data type conversion error (value of type %d to type %d).", from, to);
    throw CDaoException(dao_error::kConversion, text);
}

} // namespace

CString COleVariant::ToString() const
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return CString();
    case VT_BSTR: return strVal;
    case VT_BOOL: return boolVal ? "-1" : "0";
    case VT_DATE: return COleDateTime(date).FormatIso();
    case VT_UI1: return CString(std::to_string(bVal));
    case VT_I2: return CString(std::to_string(iVal));
    case VT_I4: return CString(std::to_string(lVal));
    case VT_R4: return CString(FormatNumber(fltVal));
    default: return CString(FormatNumber(dblVal));
    }
}

void COleVariant::ChangeType(VARTYPE type)
{
    if (type == vt)
        return;
    if (vt == VT_NULL || vt == VT_EMPTY) {
        if (type == VT_EMPTY || type == VT_NULL) {
            vt = type;
            return;
        }
        Conversion(vt, type);
    }
    COleVariant r;
    double d = 0;
    switch (type) {
    case VT_BSTR:
        r = COleVariant(ToString());
        break;
    case VT_R8:
    case VT_CY:
    case VT_R4:
        if (!AsDouble(*this, d))
            Conversion(vt, type);
        if (type == VT_R4) {
            if (std::fabs(d) > std::numeric_limits<float>::max())
                Conversion(vt, type);
            r = COleVariant(static_cast<float>(d));
        } else {
            r = COleVariant(d);
            r.vt = type;
        }
        break;
    case VT_UI1:
    case VT_I2:
    case VT_I4: {
        if (!AsDouble(*this, d))
            Conversion(vt, type);
        d = std::nearbyint(d);
        double lo = type == VT_UI1 ? 0 : type == VT_I2 ? -32768.0 : -2147483648.0;
        double hi = type == VT_UI1 ? 255 : type == VT_I2 ? 32767.0 : 2147483647.0;
        if (!(d >= lo && d <= hi))
            throw CDaoException(dao_error::kOverflow, "Overflow.");
        if (type == VT_UI1)
            r = COleVariant(static_cast<unsigned char>(d));
        else if (type == VT_I2)
            r = COleVariant(static_cast<short>(d));
        else
            r = COleVariant(static_cast<int>(d));
        break;
    }
    case VT_BOOL:
        if (vt == VT_BSTR) {
            CString t = strVal;
            t.Trim();
            if (t.CompareNoCase("true") == 0 || t.CompareNoCase("yes") == 0 || t.CompareNoCase("ja") == 0
                || t.CompareNoCase("on") == 0) {
                r = COleVariant(1, VT_BOOL);
                break;
            }
            if (t.CompareNoCase("false") == 0 || t.CompareNoCase("no") == 0 || t.CompareNoCase("nein") == 0
                || t.CompareNoCase("off") == 0) {
                r = COleVariant(0, VT_BOOL);
                break;
            }
        }
        if (!AsDouble(*this, d))
            Conversion(vt, type);
        r = COleVariant(d != 0 ? 1 : 0, VT_BOOL);
        break;
    case VT_DATE: {
        if (vt == VT_BSTR) {
            DATE dt = 0;
            if (!DaoParseDate(strVal, dt))
                Conversion(vt, type);
            r = COleDateTime(dt);
            break;
        }
        if (!AsDouble(*this, d) || COleDateTime(d).GetStatus() != COleDateTime::valid)
            Conversion(vt, type);
        r = COleDateTime(d);
        break;
    }
    default:
        Conversion(vt, type);
    }
    *this = r;
}

bool operator==(const COleVariant& a, const COleVariant& b)
{
    if (a.vt != b.vt)
        return false;
    switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR: return a.strVal == b.strVal;
    case VT_UI1: return a.bVal == b.bVal;
    case VT_I2: return a.iVal == b.iVal;
    case VT_I4: return a.lVal == b.lVal;
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_BOOL: return (a.boolVal != 0) == (b.boolVal != 0);
    default: return a.dblVal == b.dblVal;
    }
}

CDaoException::CDaoException(long code, const CString& description)
    : std::runtime_error(description.str()), info_(std::make_shared<CDaoErrorInfo>())
{
    info_->m_lErrorCode = code;
    info_->m_strSource = "DAO";
    info_->m_strDescription = description;
    m_pErrorInfo = info_.get();
}

// Date texts the writers hand over: "M/d/yyyy", "d.M.yyyy" or "yyyy-MM-dd", each optionally
// followed by a time "h:mm[:ss]"; a time alone is a time on 30 December 1899.
bool DaoParseDate(const CString& text, DATE& out)
{
    std::string s = text.str();
    size_t i = 0;
    auto skipBlanks = [&] { while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i; };
    auto number = [&](int& v, int maxDigits) {
        size_t start = i;
        v = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < static_cast<size_t>(maxDigits))
            v = v * 10 + (s[i++] - '0');
        return i > start;
    };
    skipBlanks();
    int a = 0, b = 0, c = 0, year = 0, month = 0, day = 0;
    bool haveDate = false;
    size_t save = i;
    if (number(a, 4) && i < s.size() && (s[i] == '/' || s[i] == '.' || s[i] == '-')) {
        char sep = s[i++];
        if (!number(b, 2) || i >= s.size() || s[i] != sep)
            return false;
        ++i;
        if (!number(c, 4))
            return false;
        if (sep == '/') { month = a; day = b; year = c; }
        else if (sep == '.') { day = a; month = b; year = c; }
        else { year = a; month = b; day = c; }
        haveDate = true;
        if (i < s.size() && (s[i] == ' ' || s[i] == 'T'))
            ++i;
        skipBlanks();
    } else {
        i = save;
    }
    int hour = 0, minute = 0, second = 0;
    bool haveTime = false;
    save = i;
    if (number(hour, 2) && i < s.size() && s[i] == ':') {
        ++i;
        if (!number(minute, 2))
            return false;
        if (i < s.size() && s[i] == ':') {
            ++i;
            if (!number(second, 2))
                return false;
        }
        haveTime = true;
    } else {
        i = save;
    }
    skipBlanks();
    if (i != s.size() || (!haveDate && !haveTime))
        return false;
    COleDateTime dt;
    if (haveDate) {
        if (dt.SetDateTime(year, month, day, hour, minute, second) != 0)
            return false;
    } else {
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        dt.m_dt = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    }
    out = dt.m_dt;
    return true;
}

// Shared rules of the database layer: names, comparisons and value conversion.
#include "platform/DaoBackend.h"

#include <cmath>

namespace platform::dao {

void Fail(long code, const CString& text) { throw CDaoException(code, text); }

void TextNichtLesbar(const CString& table, long long record, const CString& field, const CString& bisher,
                     const Utf8Refusal& why)
{
    CString wo;
    if (table.IsEmpty())
        wo.Format("The field '%s' of record %lld of the query's result", field.c_str(), record + 1);
    else
        wo.Format("The field '%s' of record %lld of table '%s'", field.c_str(), record, table.c_str());
    CString text;
    text.Format("%s holds a text that cannot be read: %s, behind '%s'.", wo.c_str(), why.English().c_str(),
                bisher.c_str());
    Fail(3146, text);
}

std::vector<Row> Backend::Query(const CString&, std::vector<CString>&, const QueryParameters&)
{
    Fail(3251, "Operation is not supported for this type of object.");
}

namespace {

unsigned char Fold(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // Latin-1 capitals of code page 1252
        return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) // Š Œ Ž
        return static_cast<unsigned char>(c + 16);
    if (c == 0x9F) // Ÿ
        return 0xFF;
    return c;
}

} // namespace

int CompareNoCase1252(const CString& a, const CString& b)
{
    const std::string& x = a.str();
    const std::string& y = b.str();
    size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char p = Fold(static_cast<unsigned char>(x[i]));
        unsigned char q = Fold(static_cast<unsigned char>(y[i]));
        if (p != q)
            return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

void FoldNoCase1252(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
}

int TableDef::Find(const CString& field) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (CompareNoCase1252(fields[i].name, field) == 0)
            return static_cast<int>(i);
    return -1;
}

int TableDef::FindIndex(const CString& index) const
{
    for (size_t i = 0; i < indexes.size(); ++i)
        if (CompareNoCase1252(indexes[i].name, index) == 0)
            return static_cast<int>(i);
    return -1;
}

void CheckName(const CString& name)
{
    bool ok = !name.IsEmpty() && name.GetLength() <= 64 && name[0] != ' ';
    for (unsigned char c : name.str())
        if (c < 32 || c == '.' || c == '!' || c == '`' || c == '[' || c == ']')
            ok = false;
    if (!ok)
        Fail(3125, "'" + name + "' is not a valid name.");
}

COleVariant Coerce(const COleVariant& value, const FieldDef& field)
{
    if (value.vt == VT_NULL || value.vt == VT_EMPTY)
        return COleVariant::Null();
    COleVariant v = value;
    switch (field.type) {
    case 1: v.ChangeType(VT_BOOL); break;
    case 2: v.ChangeType(VT_UI1); break;
    case 3: v.ChangeType(VT_I2); break;
    case 4: v.ChangeType(VT_I4); break;
    case 5: v.ChangeType(VT_CY); break;
    case 6: v.ChangeType(VT_R4); break;
    case 7:
        v.ChangeType(VT_R8);
        if (!std::isfinite(v.dblVal))
            Fail(3349, "Numeric field overflow: '" + field.name + "'.");
        break;
    case 8: v.ChangeType(VT_DATE); break;
    case 10:
    case 12:
        v.ChangeType(VT_BSTR);
        if (field.type == 10 && field.size > 0 && v.strVal.GetLength() > field.size)
            Fail(3163, "The field '" + field.name + "' is too small to accept the amount of data you attempted to add.");
        break;
    default: Fail(3259, "Invalid field data type.");
    }
    return v;
}

} // namespace platform::dao

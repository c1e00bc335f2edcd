#include "platform/MoData.h"

#include "platform/DateiDaneben.h"
#include "platform/Number.h"
#include "platform/Resources.h"
#include "platform/ShapeCheck.h"
#include "platform/ShapeStrom.h"
#include "platform/Utf8Text.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text of a string of this library with %1 and %2 filled in.
CString message(unsigned id, const CString& a1 = CString(), const CString& a2 = CString())
{
    const char* t = platform::FindString("platform", id);
    std::string_view in = t ? t : "";
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 1 < in.size() && (in[i + 1] == '1' || in[i + 1] == '2')) {
            out += (in[i + 1] == '1' ? a1 : a2).str();
            ++i;
        } else out += in[i];
    }
    return CString(out);
}

// shapelib reports through a hook; keep its last text for our messages instead of stderr.
thread_local std::string shapelibError;

SAHooks hooks()
{
    SAHooks h = platform::ShapeHaken();
    h.Error = [](const char* text) { shapelibError = text ? text : ""; };
    return h;
}

// A folder or file name of the program (code page 1252, maybe with backslashes).
fs::path toPath(const CString& name)
{
    std::string s = name.str();
    for (char& c : s)
        if (c == '\\') c = '/';
    return fs::path(Cp1252ToUtf8(s));
}

bool equalNoCase(const CString& a, const char* b) { return a.CompareNoCase(b ? b : "") == 0; }

bool isUtf8CodePage(const char* cp)
{
    if (!cp) return false;
    std::string s(cp);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s.find("UTF-8") != std::string::npos || s.find("UTF8") != std::string::npos;
}

// Cuts UTF-8 text to at most n bytes without splitting a character.
std::string cutUtf8(std::string s, size_t n)
{
    if (s.size() <= n) return s;
    size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return s;
}

// A number right-aligned in exactly width characters with '.'; nothing when it does not fit.
std::optional<std::string> formatNumber(double v, int width, int decimals)
{
    if (!std::isfinite(v)) return std::nullopt;
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%%%d.%df", width, decimals);
    std::string s = platform::FormatDouble(pattern, v, '.');
    if (static_cast<int>(s.size()) > width) return std::nullopt;
    return s;
}

std::optional<std::string> formatInt(int v, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*d", width, v);
    if (static_cast<int>(std::strlen(buf)) > width) return std::nullopt;
    return std::string(buf);
}

CMoShapeData::Kind kindOf(long shapeType)
{
    switch (shapeType) {
    case MoShapeTypePoint: return CMoShapeData::Point;
    case MoShapeTypeLine: return CMoShapeData::Line;
    default: return CMoShapeData::Polygon;
    }
}

// The file of that name with the extension in either case, as shapelib looks for it; empty
// when there is none.
std::string existing(const fs::path& base, const char* lower, const char* upper)
{
    std::error_code ec;
    for (const char* ext : {lower, upper})
        if (fs::is_regular_file(base.string() + ext, ec)) return base.string() + ext;
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------
// Table description

struct MoTableDescData {
    struct Field {
        CString name;
        long type = MoFieldText;
        short length = 0;       // 0: the type's default
        short precision = -1;   // -1: the type's default
    };
    std::vector<Field> fields;
    Field* at(short i) { return i >= 0 && i < static_cast<short>(fields.size()) ? &fields[static_cast<size_t>(i)] : nullptr; }
    const Field* at(short i) const { return const_cast<MoTableDescData*>(this)->at(i); }
};

namespace {

short lengthOf(const MoTableDescData::Field& f)
{
    switch (f.type) {
    case MoFieldBoolean: return 1;
    case MoFieldDate: return 8;
    default: break;
    }
    if (f.length > 0) return f.length;
    switch (f.type) {
    case MoFieldDouble: return 18;
    case MoFieldInteger: return 10;
    default: return MoDefaultTextLength;
    }
}

short precisionOf(const MoTableDescData::Field& f)
{
    if (f.type != MoFieldDouble) return 0;
    return f.precision >= 0 ? f.precision : 6;
}

} // namespace

CMoTableDesc::CMoTableDesc() : d_(std::make_shared<MoTableDescData>()) {}

void CMoTableDesc::SetFieldCount(short count)
{
    if (d_ && count >= 0) d_->fields.resize(static_cast<size_t>(count));
}
short CMoTableDesc::GetFieldCount() const { return d_ ? static_cast<short>(d_->fields.size()) : 0; }
void CMoTableDesc::SetFieldName(short i, const char* name)
{
    if (auto f = d_ ? d_->at(i) : nullptr) f->name = name;
}
void CMoTableDesc::SetFieldType(short i, long type)
{
    if (auto f = d_ ? d_->at(i) : nullptr) f->type = type;
}
void CMoTableDesc::SetFieldLength(short i, short length)
{
    if (auto f = d_ ? d_->at(i) : nullptr) f->length = length;
}
void CMoTableDesc::SetFieldPrecision(short i, short precision)
{
    if (auto f = d_ ? d_->at(i) : nullptr) f->precision = precision;
}
CString CMoTableDesc::GetFieldName(short i) const
{
    auto f = d_ ? d_->at(i) : nullptr;
    return f ? f->name : CString();
}
long CMoTableDesc::GetFieldType(short i) const
{
    auto f = d_ ? d_->at(i) : nullptr;
    return f ? f->type : 0;
}
short CMoTableDesc::GetFieldLength(short i) const
{
    auto f = d_ ? d_->at(i) : nullptr;
    return f ? lengthOf(*f) : 0;
}
short CMoTableDesc::GetFieldPrecision(short i) const
{
    auto f = d_ ? d_->at(i) : nullptr;
    return f ? precisionOf(*f) : 0;
}

// ---------------------------------------------------------------------------------------
// Dataset: the open shapefile

struct MoDatasetData {
    struct Field {
        CString name;
        long type = MoFieldText;
        int width = 0;
        int decimals = 0;
    };

    CString name;
    fs::path base;              // folder / name, without extension
    long shapeType = 0;
    SHPHandle shp = nullptr;
    DBFHandle dbf = nullptr;
    bool writable = false;
    bool utf8 = false;
    bool autoFlush = true;
    std::vector<Field> fields;

    ~MoDatasetData() { Close(); }

    void Close()
    {
        if (shp) SHPClose(shp);
        if (dbf) DBFClose(dbf);
        shp = nullptr;
        dbf = nullptr;
    }

    int Count() const { return shp ? shp->nRecords : 0; }

    void Flush()
    {
        if (!writable) return;
        if (shp) SHPWriteHeader(shp);
        if (dbf) DBFUpdateHeader(dbf);
    }

    // The library does not look whether its header writes and flushes succeeded.
    int WriteError(CString* file) const
    {
        const std::pair<SAFile, const char*> files[] = {
            {shp ? shp->fpSHP : nullptr, ".shp"}, {shp ? shp->fpSHX : nullptr, ".shx"}, {dbf ? dbf->fp : nullptr, ".dbf"}};
        for (const auto& [f, extension] : files)
            if (const int fehlerNr = platform::ShapeFehlerNr(f)) {
                if (file) *file = CString(Utf8ToCp1252(base.string() + extension));
                return fehlerNr;
            }
        return 0;
    }

    // Closes the files; what failed in their lives or at the close, as WriteError.
    int CloseChecked(CString* file)
    {
        if (const int fehlerNr = WriteError(file)) {
            Close();
            return fehlerNr;
        }
        platform::VergissShapeFehler();
        Close();
        const int fehlerNr = platform::ShapeFehlerNr();
        if (fehlerNr != 0 && file) *file = CString(Utf8ToCp1252(platform::ShapeFehlerDatei()));
        return fehlerNr;
    }

    // Takes the fields of an open attribute table.
    void ReadFieldInfo()
    {
        fields.clear();
        int n = DBFGetFieldCount(dbf);
        for (int i = 0; i < n; ++i) {
            char fieldName[XBASE_FLDNAME_LEN_READ + 1] = {};
            int width = 0, decimals = 0;
            DBFGetFieldInfo(dbf, i, fieldName, &width, &decimals);
            Field f;
            f.name = utf8 ? CString(Utf8ToCp1252(fieldName)) : CString(fieldName);
            f.width = width;
            f.decimals = decimals;
            switch (DBFGetNativeFieldType(dbf, i)) {
            case 'N': case 'F':
                f.type = decimals == 0 && width <= 9 ? MoFieldInteger : MoFieldDouble;
                break;
            case 'L': f.type = MoFieldBoolean; break;
            case 'D': f.type = MoFieldDate; break;
            default: f.type = MoFieldText; break;
            }
            fields.push_back(f);
        }
    }

    CMoVariant ReadShape(int i) const
    {
        SHPObject* o = SHPReadObject(shp, i);
        if (!o) return CMoVariant();
        CMoVariant result;
        std::vector<MoPart> parts;
        if (o->nVertices > 0 && o->padfX && o->padfY) {
            int nParts = std::max(o->nParts, 1);
            for (int p = 0; p < nParts; ++p) {
                int first = o->nParts > 0 && o->panPartStart ? o->panPartStart[p] : 0;
                int last = p + 1 < o->nParts ? o->panPartStart[p + 1] : o->nVertices;
                first = std::clamp(first, 0, o->nVertices);
                last = std::clamp(last, first, o->nVertices);
                MoPart part;
                for (int v = first; v < last; ++v) part.push_back({o->padfX[v], o->padfY[v]});
                parts.push_back(std::move(part));
            }
        }
        if (!parts.empty() && o->nSHPType != SHPT_NULL) {
            switch (shapeType) {
            case MoShapeTypePoint: {
                CMoPoint pt(parts[0].empty() ? 0.0 : parts[0][0].x, parts[0].empty() ? 0.0 : parts[0][0].y);
                result = pt;
                break;
            }
            case MoShapeTypeLine: {
                CMoLine line;
                line.Data()->parts = std::move(parts);
                result = line;
                break;
            }
            default: {
                CMoPolygon poly;
                poly.Data()->parts = std::move(parts);
                result = poly;
                break;
            }
            }
        }
        SHPDestroyObject(o);
        return result;
    }

    CMoVariant ReadAttribute(int record, int i) const
    {
        const Field& f = fields[static_cast<size_t>(i)];
        const char* raw = DBFReadStringAttribute(dbf, record, i);
        std::string text = raw ? raw : "";
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (f.type == MoFieldText || f.type == MoFieldDate)
            return CMoVariant(CString(utf8 ? Utf8ToCp1252(text) : text));
        if (f.type == MoFieldBoolean) {
            switch (text.empty() ? ' ' : text[0]) {
            case 'T': case 't': case 'Y': case 'y': return CMoVariant(true);
            case 'F': case 'f': case 'N': case 'n': return CMoVariant(false);
            default: return CMoVariant();
            }
        }
        auto v = platform::ParseDouble(text, '.');
        if (!v) return CMoVariant();
        if (f.type == MoFieldInteger) {
            CMoVariant d(*v);
            if (auto n = d.ToInt()) return CMoVariant(*n);
            return d;
        }
        return CMoVariant(*v);
    }

    void Read(int record, std::vector<CMoVariant>& values) const
    {
        values.assign(fields.size() + 1, CMoVariant());
        if (!shp || !dbf || record < 0 || record >= Count()) return;
        values[0] = ReadShape(record);
        for (size_t i = 0; i < fields.size(); ++i) values[i + 1] = ReadAttribute(record, static_cast<int>(i));
    }

    SHPObject* MakeShape(const CMoVariant& v) const
    {
        const auto& s = v.GetShape();
        if (!s) return SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr);
        std::vector<int> starts;
        std::vector<double> xs, ys;
        for (MoPart part : s->parts) {
            if (shapeType == MoShapeTypePolygon && part.size() >= 2 && !(part.front() == part.back()))
                part.push_back(part.front()); // rings are closed in the file
            starts.push_back(static_cast<int>(xs.size()));
            for (const auto& p : part) {
                xs.push_back(p.x);
                ys.push_back(p.y);
            }
        }
        int type = shapeType == MoShapeTypePoint ? SHPT_POINT : shapeType == MoShapeTypeLine ? SHPT_ARC : SHPT_POLYGON;
        SHPObject* o = SHPCreateObject(type, -1, static_cast<int>(starts.size()), starts.data(), nullptr,
                                       static_cast<int>(xs.size()), xs.data(), ys.data(), nullptr, nullptr);
        if (o && type == SHPT_POLYGON) SHPRewindObject(shp, o);
        return o;
    }

    bool Append(const std::vector<CMoVariant>& values)
    {
        if (!writable || !shp || !dbf || values.size() != fields.size() + 1) return false;
        if (DBFGetRecordCount(dbf) != Count()) return false;
        SHPObject* o = MakeShape(values[0]);
        if (!o) return false;
        int id = SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
        if (id < 0) return false;
        std::string blank(static_cast<size_t>(dbf->nRecordLength), ' ');
        bool ok = DBFWriteTuple(dbf, id, blank.data()) != 0;
        for (size_t i = 0; ok && i < fields.size(); ++i) {
            const Field& f = fields[i];
            const CMoVariant& v = values[i + 1];
            int col = static_cast<int>(i);
            if (v.IsEmpty()) {
                ok = DBFWriteNULLAttribute(dbf, id, col) != 0;
                continue;
            }
            switch (f.type) {
            case MoFieldBoolean:
                ok = DBFWriteLogicalAttribute(dbf, id, col, v.ToBool().value_or(false) ? 'T' : 'F') != 0;
                break;
            case MoFieldInteger:
            case MoFieldDouble: {
                auto s = f.type == MoFieldInteger && f.decimals == 0 && v.ToInt()
                             ? formatInt(*v.ToInt(), f.width)
                             : formatNumber(v.ToDouble().value_or(0.0), f.width, f.decimals);
                ok = s && DBFWriteAttributeDirectly(dbf, id, col, s->data()) != 0;
                break;
            }
            default: {
                std::string s = v.ToString().str();
                if (utf8) s = cutUtf8(Cp1252ToUtf8(s), static_cast<size_t>(f.width));
                if (s.size() > static_cast<size_t>(f.width)) s.resize(static_cast<size_t>(f.width));
                s.resize(static_cast<size_t>(f.width), ' ');
                ok = DBFWriteAttributeDirectly(dbf, id, col, s.data()) != 0;
                break;
            }
            }
        }
        return ok;
    }

    // The value as the field keeps it; nothing when it cannot be converted or does not fit.
    std::optional<CMoVariant> Convert(int index, const CMoVariant& v) const
    {
        if (v.IsEmpty()) return v;
        if (index == 0) {
            const auto& s = v.GetShape();
            if (s && s->kind == kindOf(shapeType)) return v;
            return std::nullopt;
        }
        if (v.GetType() == CMoVariant::Object) return std::nullopt;
        const Field& f = fields[static_cast<size_t>(index - 1)];
        switch (f.type) {
        case MoFieldBoolean:
            if (auto b = v.ToBool()) return CMoVariant(*b);
            return std::nullopt;
        case MoFieldInteger:
            if (f.decimals == 0) {
                auto n = v.ToInt();
                if (n && formatInt(*n, f.width)) return CMoVariant(*n);
                return std::nullopt;
            }
            [[fallthrough]];
        case MoFieldDouble: {
            auto d = v.ToDouble();
            if (!d) return std::nullopt;
            auto s = formatNumber(*d, f.width, f.decimals);
            if (!s) return std::nullopt;
            // What the file will hold: rounded to the field's decimals.
            auto back = platform::ParseDouble(*s, '.');
            if (!back) return std::nullopt;
            return CMoVariant(*back);
        }
        default: {
            CString s = v.ToString();
            if (!utf8 && s.GetLength() > f.width) s = s.Left(f.width);
            return CMoVariant(s);
        }
        }
    }
};

// ---------------------------------------------------------------------------------------
// Recordset and fields

struct MoRecordsetData {
    std::shared_ptr<MoDatasetData> ds;
    int pos = 0;
    bool adding = false;
    std::vector<CMoVariant> values; // "Shape", then the attributes

    void Load()
    {
        values.assign(ds->fields.size() + 1, CMoVariant());
        if (!adding) ds->Read(pos, values);
    }
    int FieldCount() const { return static_cast<int>(ds->fields.size()) + 1; }
};

void CMoRecordset::MoveFirst()
{
    if (!d_) return;
    d_->adding = false;
    d_->pos = 0;
    d_->Load();
}

void CMoRecordset::MoveNext()
{
    if (!d_) return;
    d_->adding = false;
    if (d_->pos < d_->ds->Count()) ++d_->pos;
    d_->Load();
}

int CMoRecordset::GetEof() const
{
    if (!d_) return 1;
    if (d_->adding) return 0;
    return d_->pos >= d_->ds->Count() ? 1 : 0;
}

long CMoRecordset::GetCount() const { return d_ ? d_->ds->Count() : 0; }

CMoFields CMoRecordset::GetFields() const { return CMoFields(d_); }

void CMoRecordset::AddNew()
{
    if (!d_) return;
    d_->adding = true;
    d_->Load();
}

int CMoRecordset::Update()
{
    if (!d_ || !d_->adding) return 0;
    if (!d_->ds->Append(d_->values)) return 0;
    d_->adding = false;
    d_->pos = d_->ds->Count() - 1;
    if (d_->ds->autoFlush) d_->ds->Flush();
    return 1;
}

void CMoRecordset::SetAutoFlush(int on)
{
    if (!d_) return;
    d_->ds->autoFlush = on != 0;
    if (on) d_->ds->Flush();
}

int CMoRecordset::GetWriteError(CString* file) const { return d_ ? d_->ds->WriteError(file) : 0; }

int CMoRecordset::Close(CString* file) { return d_ ? d_->ds->CloseChecked(file) : 0; }

int CMoRecordset::GetAutoFlush() const { return d_ && d_->ds->autoFlush ? 1 : 0; }
int CMoRecordset::GetUpdatable() const { return d_ && d_->ds->writable ? 1 : 0; }

long CMoFields::GetCount() const { return d_ ? d_->FieldCount() : 0; }

CMoField CMoFields::Item(const char* name) const
{
    if (!d_ || !name) return CMoField();
    if (equalNoCase("Shape", name)) return CMoField(d_, 0);
    for (size_t i = 0; i < d_->ds->fields.size(); ++i)
        if (equalNoCase(d_->ds->fields[i].name, name)) return CMoField(d_, static_cast<int>(i) + 1);
    return CMoField();
}

CMoField CMoFields::Item(long index) const
{
    if (!d_ || index < 0 || index >= d_->FieldCount()) return CMoField();
    return CMoField(d_, static_cast<int>(index));
}

CString CMoField::GetName() const
{
    if (!d_) return CString();
    return index_ == 0 ? CString("Shape") : d_->ds->fields[static_cast<size_t>(index_ - 1)].name;
}

long CMoField::GetType() const
{
    if (!d_) return 0;
    return index_ == 0 ? MoFieldShape : d_->ds->fields[static_cast<size_t>(index_ - 1)].type;
}

CMoVariant CMoField::GetValue() const
{
    if (!d_ || static_cast<size_t>(index_) >= d_->values.size()) return CMoVariant();
    return d_->values[static_cast<size_t>(index_)];
}

CString CMoField::GetValueAsString() const { return GetValue().ToString(); }

bool CMoField::SetValue(const CMoVariant& value)
{
    if (!d_ || static_cast<size_t>(index_) >= d_->values.size()) return false;
    auto v = d_->ds->Convert(index_, value);
    if (!v) return false;
    d_->values[static_cast<size_t>(index_)] = *v;
    return true;
}

// ---------------------------------------------------------------------------------------
// Dataset and layer handles

CString CMoGeoDataset::GetName() const { return d_ ? d_->name : CString(); }
long CMoGeoDataset::GetShapeType() const { return d_ ? d_->shapeType : 0; }

CMoRectangle CMoGeoDataset::GetExtent() const
{
    if (!d_ || !d_->shp || d_->Count() == 0) return CMoRectangle(nullptr);
    const double* mn = d_->shp->adBoundsMin;
    const double* mx = d_->shp->adBoundsMax;
    for (double v : {mn[0], mn[1], mx[0], mx[1]})
        if (!std::isfinite(v)) return CMoRectangle(nullptr);
    return CMoRectangle(mn[0], mn[1], mx[0], mx[1]);
}

struct CMoMapLayer::Data {
    CMoGeoDataset dataset;
    CMoSymbol symbol;
    CMoRenderer renderer;
};

CMoMapLayer::CMoMapLayer() : d_(std::make_shared<Data>()) {}
void CMoMapLayer::SetGeoDataset(const CMoGeoDataset& dataset)
{
    if (!d_) return;
    d_->dataset = dataset;
    short type = dataset.GetShapeType() == MoShapeTypePoint  ? MoPointSymbol
                 : dataset.GetShapeType() == MoShapeTypeLine ? MoLineSymbol
                                                              : MoFillSymbol;
    if (d_->symbol.GetSymbolType() != type) d_->symbol.SetSymbolType(type);
}
CMoSymbol CMoMapLayer::GetSymbol() const { return d_ ? d_->symbol : CMoSymbol(nullptr); }
CMoRenderer CMoMapLayer::GetRenderer() const { return d_ ? d_->renderer : CMoRenderer(); }
void CMoMapLayer::SetRenderer(const CMoRenderer& renderer)
{
    if (d_) d_->renderer = renderer;
}
CMoGeoDataset CMoMapLayer::GetGeoDataset() const { return d_ ? d_->dataset : CMoGeoDataset(); }
CMoRecordset CMoMapLayer::GetRecords() const
{
    if (!d_ || !d_->dataset.d_) return CMoRecordset();
    auto rs = std::make_shared<MoRecordsetData>();
    rs->ds = d_->dataset.d_;
    CMoRecordset result(rs);
    result.MoveFirst();
    return result;
}
long CMoMapLayer::GetShapeType() const { return d_ ? d_->dataset.GetShapeType() : 0; }
CMoRectangle CMoMapLayer::GetExtent() const { return d_ ? d_->dataset.GetExtent() : CMoRectangle(nullptr); }

// ---------------------------------------------------------------------------------------
// Connection

struct MoConnectionData {
    CString database;
    fs::path folder;
    bool connected = false;
    long error = MoConnectOk;
    CString errorText;
    bool sharing = false;
    std::map<std::string, std::weak_ptr<MoDatasetData>> open; // by the name's upper case

    bool Fail(long number, const CString& text)
    {
        error = number;
        errorText = text;
        return false;
    }
};

namespace {

// The dataset's name without a trailing ".shp"; empty when it is no plain file name.
CString datasetName(const char* name)
{
    CString n(name ? name : "");
    if (n.GetLength() > 4 && n.Right(4).CompareNoCase(".shp") == 0) n = n.Left(n.GetLength() - 4);
    if (n.IsEmpty() || n == "." || n == ".." || n.FindOneOf("/\\") >= 0 || n.Find('\0') >= 0) return CString();
    for (int i = 0; i < n.GetLength(); ++i)
        if (static_cast<unsigned char>(n[i]) < 0x20) return CString();
    return n;
}

std::string key(CString name)
{
    name.MakeUpper();
    return name.str();
}

} // namespace

CMoDataConnection::CMoDataConnection() : d_(std::make_shared<MoConnectionData>()) {}

void CMoDataConnection::SetDatabase(const char* folder)
{
    if (!d_) return;
    d_->database = folder ? folder : "";
}

CString CMoDataConnection::GetDatabase() const { return d_ ? d_->database : CString(); }

int CMoDataConnection::Connect()
{
    if (!d_) return 0;
    d_->connected = false;
    d_->open.clear();
    const CString& db = d_->database;
    if (db.IsEmpty()) return d_->Fail(MoConnectNoDatabase, message(31001));
    if (db[0] == '[') return d_->Fail(MoConnectUnsupported, message(31005, db));
    fs::path folder = toPath(db);
    std::error_code ec;
    if (!fs::exists(folder, ec)) return d_->Fail(MoConnectNotFound, message(31002, db));
    if (!fs::is_directory(folder, ec)) return d_->Fail(MoConnectNotFolder, message(31003, db));
    if (access(folder.c_str(), R_OK | X_OK) != 0) return d_->Fail(MoConnectAccessDenied, message(31004, db));
    d_->folder = folder;
    d_->connected = true;
    d_->error = MoConnectOk;
    d_->errorText.Empty();
    return 1;
}

int CMoDataConnection::GetConnected() const { return d_ && d_->connected ? 1 : 0; }

void CMoDataConnection::Disconnect()
{
    if (!d_) return;
    d_->connected = false;
    d_->open.clear();
}

long CMoDataConnection::GetConnectError() const { return d_ ? d_->error : static_cast<long>(MoConnectOk); }
CString CMoDataConnection::GetExtendedErrorString() const { return d_ ? d_->errorText : CString(); }
void CMoDataConnection::SetAllowSharing(int allow)
{
    if (d_) d_->sharing = allow != 0;
}
int CMoDataConnection::GetAllowSharing() const { return d_ && d_->sharing ? 1 : 0; }

CMoGeoDataset CMoDataConnection::FindGeoDataset(const char* name)
{
    if (!d_) return CMoGeoDataset();
    if (!d_->connected) {
        d_->errorText = message(31006);
        return CMoGeoDataset();
    }
    CString n = datasetName(name);
    if (n.IsEmpty()) {
        d_->errorText = message(31010, name ? name : "");
        return CMoGeoDataset();
    }
    if (auto known = d_->open[key(n)].lock(); known && known->shp)
        return CMoGeoDataset(known);

    auto ds = std::make_shared<MoDatasetData>();
    ds->name = n;
    ds->base = d_->folder / toPath(n);
    std::string shpPath = ds->base.string() + ".shp", dbfPath = ds->base.string() + ".dbf";
    // Counts and offsets of the headers are believed by shapelib: whatever files are there
    // are held against their bytes first, and a set that lacks one is refused before
    // shapelib opens any (a header whose partner is missing is checked by nothing).
    const std::string shp = existing(ds->base, ".shp", ".SHP"), shx = existing(ds->base, ".shx", ".SHX"),
                      dbf = existing(ds->base, ".dbf", ".DBF");
    CString reason;
    if (!shp.empty() && !shx.empty())
        reason = platform::CheckShapeFiles(shp, shx);
    if (reason.IsEmpty() && !dbf.empty())
        reason = platform::CheckDbfFile(dbf);
    if (!reason.IsEmpty()) {
        d_->errorText = message(31008, n, reason);
        return CMoGeoDataset();
    }
    if (shp.empty() || shx.empty() || dbf.empty()) {
        const char* missing = shp.empty() ? ".shp" : shx.empty() ? ".shx" : ".dbf";
        d_->errorText = message(31033, n, CString(Utf8ToCp1252(ds->base.string() + missing)));
        return CMoGeoDataset();
    }
    SAHooks h = hooks();
    shapelibError.clear();
    bool writable = true;
    ds->shp = SHPOpenLL(shpPath.c_str(), "rb+", &h);
    if (!ds->shp) {
        writable = false;
        ds->shp = SHPOpenLL(shpPath.c_str(), "rb", &h);
    }
    if (ds->shp) {
        ds->dbf = DBFOpenLL(dbfPath.c_str(), writable ? "rb+" : "rb", &h);
        if (!ds->dbf && writable) {
            writable = false;
            ds->dbf = DBFOpenLL(dbfPath.c_str(), "rb", &h);
        }
    }
    if (!ds->shp || !ds->dbf) {
        std::error_code ec;
        bool there = (fs::exists(ds->base.string() + ".shp", ec) || fs::exists(ds->base.string() + ".SHP", ec)) &&
                     (fs::exists(ds->base.string() + ".dbf", ec) || fs::exists(ds->base.string() + ".DBF", ec));
        d_->errorText = there && !shapelibError.empty() ? message(31008, n, CString(shapelibError)) : message(31007, n);
        return CMoGeoDataset();
    }
    switch (ds->shp->nShapeType) {
    case SHPT_POINT: ds->shapeType = MoShapeTypePoint; break;
    case SHPT_ARC: ds->shapeType = MoShapeTypeLine; break;
    case SHPT_POLYGON: ds->shapeType = MoShapeTypePolygon; break;
    case SHPT_POINTZ: case SHPT_POINTM: ds->shapeType = MoShapeTypePoint; writable = false; break;
    case SHPT_ARCZ: case SHPT_ARCM: ds->shapeType = MoShapeTypeLine; writable = false; break;
    case SHPT_POLYGONZ: case SHPT_POLYGONM: ds->shapeType = MoShapeTypePolygon; writable = false; break;
    default:
        d_->errorText = message(31009, n, CString(SHPTypeName(ds->shp->nShapeType)));
        return CMoGeoDataset();
    }
    if (DBFGetRecordCount(ds->dbf) != ds->shp->nRecords) {
        d_->errorText = message(31008, n, message(31020));
        return CMoGeoDataset();
    }
    // A record shapelib cannot read would be a shape lost without a word.
    for (int i = 0; i < ds->shp->nRecords; ++i) {
        SHPObject* o = SHPReadObject(ds->shp, i);
        if (!o) {
            d_->errorText = message(31008, n, message(31032, CString(Utf8ToCp1252(shp)), CString(std::to_string(i + 1))));
            return CMoGeoDataset();
        }
        SHPDestroyObject(o);
    }
    ds->writable = writable;
    ds->utf8 = isUtf8CodePage(DBFGetCodePage(ds->dbf));
    ds->ReadFieldInfo();
    // A text of a UTF-8 table that does not decode would be read as something else.
    if (ds->utf8)
        for (int i = 0; i < ds->Count(); ++i)
            for (size_t k = 0; k < ds->fields.size(); ++k) {
                if (ds->fields[k].type != MoFieldText && ds->fields[k].type != MoFieldDate) continue;
                const char* roh = DBFReadStringAttribute(ds->dbf, i, static_cast<int>(k));
                Utf8Refusal why;
                if (roh && !Utf8ToCp1252Checked(roh, &why)) {
                    d_->errorText = message(31008, n, message(31034, ds->fields[k].name, CString(std::to_string(i + 1))) +
                                                          " " + CString(why.German()) + ".");
                    return CMoGeoDataset();
                }
            }
    d_->open[key(n)] = ds;
    return CMoGeoDataset(ds);
}

CMoGeoDataset CMoDataConnection::AddGeoDataset(const char* name, long shapeType, const CMoTableDesc& table,
                                               int hasZ, int hasMeasure)
{
    if (!d_) return CMoGeoDataset();
    if (!d_->connected) {
        d_->errorText = message(31006);
        return CMoGeoDataset();
    }
    CString n = datasetName(name);
    if (n.IsEmpty()) {
        d_->errorText = message(31010, name ? name : "");
        return CMoGeoDataset();
    }
    if (hasZ || hasMeasure) {
        d_->errorText = message(31014);
        return CMoGeoDataset();
    }
    int shpType = shapeType == MoShapeTypePoint ? SHPT_POINT
                  : shapeType == MoShapeTypeLine ? SHPT_ARC
                  : shapeType == MoShapeTypePolygon ? SHPT_POLYGON : -1;
    if (shpType < 0) {
        d_->errorText = message(31011, CString(std::to_string(shapeType)));
        return CMoGeoDataset();
    }

    // Check the whole description before a file is touched.
    std::vector<MoDatasetData::Field> fields;
    if (table.d_) {
        for (size_t i = 0; i < table.d_->fields.size(); ++i) {
            const auto& f = table.d_->fields[i];
            CString number(std::to_string(i));
            if (f.name.IsEmpty() || f.name.GetLength() > XBASE_FLDNAME_LEN_WRITE || f.name.Find(' ') >= 0) {
                d_->errorText = message(31012, number, message(31021));
                return CMoGeoDataset();
            }
            for (const auto& g : fields)
                if (g.name.CompareNoCase(f.name) == 0 || equalNoCase(f.name, "Shape")) {
                    d_->errorText = message(31012, number, message(31022));
                    return CMoGeoDataset();
                }
            MoDatasetData::Field out;
            out.name = f.name;
            out.type = f.type;
            out.width = lengthOf(f);
            out.decimals = precisionOf(f);
            bool ok = f.length >= 0;
            switch (f.type) {
            case MoFieldText: ok = ok && out.width >= 1 && out.width <= 254; break;
            case MoFieldDouble: ok = ok && out.width >= 1 && out.width <= 20 && out.decimals >= 0 &&
                                     out.decimals <= 15 && (out.decimals == 0 || out.decimals <= out.width - 2);
                break;
            case MoFieldInteger: ok = ok && out.width >= 1 && out.width <= 11; break;
            case MoFieldBoolean: case MoFieldDate: break;
            default:
                d_->errorText = message(31012, number, message(31023));
                return CMoGeoDataset();
            }
            if (!ok) {
                d_->errorText = message(31012, number, message(31024));
                return CMoGeoDataset();
            }
            fields.push_back(out);
        }
    }

    // A dataset of that name still open through this connection refers to the old files.
    if (auto known = d_->open[key(n)].lock()) known->Close();

    auto ds = std::make_shared<MoDatasetData>();
    ds->name = n;
    ds->base = d_->folder / toPath(n);
    ds->shapeType = shapeType;
    ds->fields = fields;
    std::string base = ds->base.string();
    SAHooks h = hooks();
    shapelibError.clear();
    platform::VergissShapeFehler();
    auto fail = [&]() {
        // The system's reason in the user's words where it gave one.
        const int fehlerNr = platform::ShapeFehlerNr();
        d_->errorText = message(31013, n,
                                fehlerNr != 0            ? platform::DateiFehlerGrund(fehlerNr)
                                : shapelibError.empty() ? CString(std::strerror(errno))
                                                         : CString(shapelibError));
        return CMoGeoDataset();
    };
    // The library goes on when the headers it creates the files with could not be written.
    ds->shp = SHPCreateLL((base + ".shp").c_str(), shpType, &h);
    if (!ds->shp || platform::ShapeFehlerNr() != 0) return fail();
    // Language byte 87: Windows code page 1252; the .cpg says the same for newer readers.
    ds->dbf = DBFCreateLL((base + ".dbf").c_str(), "LDID/87", &h);
    if (!ds->dbf || platform::ShapeFehlerNr() != 0) return fail();
    for (const auto& f : fields) {
        DBFFieldType t = f.type == MoFieldText    ? FTString
                         : f.type == MoFieldBoolean ? FTLogical
                         : f.type == MoFieldDate    ? FTDate
                         : f.type == MoFieldInteger ? FTInteger
                                                    : FTDouble;
        if (DBFAddField(ds->dbf, f.name.c_str(), t, f.width, f.type == MoFieldDouble ? f.decimals : 0) < 0)
            return fail();
    }
    {
        // The stream writes on closing; what fails there is known only after it.
        errno = 0;
        std::ofstream cpg(base + ".cpg", std::ios::binary | std::ios::trunc);
        cpg << "1252";
        cpg.close();
        if (!cpg) {
            d_->errorText = message(31013, n, platform::DateiFehlerGrund(errno != 0 ? errno : EIO));
            return CMoGeoDataset();
        }
    }
    ds->writable = true;
    ds->Flush();
    d_->open[key(n)] = ds;
    return CMoGeoDataset(ds);
}

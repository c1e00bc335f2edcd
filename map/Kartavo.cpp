/*
 * Offers free functions over a map control, plus a font wrapper and a layer iterator. The layer
 * functions connect to the file's folder, build and style a layer and add it to the map last;
 * failures there leave as thrown constant texts. The coordinate functions read extent and client
 * area anew on each call, so their results hold only until the next zoom or resize. The field
 * functions look a field up by name and skip the work when there is none. Drawing fits a rectangle
 * to the ratio of the extent before the map is printed into it.
 */
#include "map/Kartavo.h"

#include <climits>
#include <cmath>
#include <numbers>

namespace {

// ReverseFind gives -1 for a missing character, so the larger result is the later separator, or -1
// when there is neither: "a\b/c.shp" gives 3.
int lastSeparator(const CString& path)
{
    return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}

// Where unsigned long has 64 bits, MoNoColor has all of them set while a 32-bit -1 arrives as
// 0xFFFFFFFF; the mask makes both count as no colour.
bool noColour(unsigned long colour)
{
    // Callers of the original pass -1 as a 32-bit value as well.
    return (colour & 0xFFFFFFFFul) == 0xFFFFFFFFul;
}

// Connects to the folder of the path; steps every layer function shares.
CMoDataConnection connectTo(const CString& path)
{
    CMoDataConnection connection;
    if (connection.IsNull()) throw "unable to create MapObjects2.DataConnection";
    // The database is the folder, not the file: for "C:\maps\roads.shp" it is "C:\maps", and
    // newMapLayer then looks for the dataset "roads" in it.
    connection.SetDatabase(GetFileDirectory(path));
    if (!connection.Connect()) throw "unable to connect to database";
    return connection;
}

CMoMapLayer newMapLayer(CMoDataConnection& connection, const CString& path)
{
    CMoMapLayer layer;
    if (layer.IsNull()) throw "unable to create MapObjects2.MapLayer";
    layer.SetGeoDataset(connection.FindGeoDataset(GetFileTitle(path)));
    return layer;
}

// Limits the result to the range of int even where long is wider, and turns NaN and infinity into
// 0, since converting such values directly is undefined. 2.5 gives 3 and -2.5 gives -3.
long roundToLong(double v)
{
    if (!std::isfinite(v)) return 0;
    v = std::round(v); // halves away from zero
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<long>(v);
}

// A null name gives a null field, which callers treat like a missing one.
CMoField field(CMoFields& fields, const char* name) { return name ? fields.Item(name) : CMoField(); }

void set(CMoFields& fields, const char* name, const CMoVariant& value)
{
    if (CMoField f = field(fields, name)) f.SetValue(value);
}

// Numbers and booleans as a whole number cut towards zero; nothing for other kinds.
std::optional<long> wholeNumber(const CMoVariant& v)
{
    // Text is not parsed, so a field holding the text "12" yields nothing.
    switch (v.GetType()) {
    case CMoVariant::Bool:
    case CMoVariant::Int:
    case CMoVariant::Double: return v.ToInt();
    default: return std::nullopt;
    }
}

// The fitted side of AdjustToRatio: a new length placed inside [low, high).
void place(int& low, int& high, int length, bool centre, bool end)
{
    // With length 50 in [0, 100) the result is 50 to 100 for end, 25 to 75 for centre and 0 to 50
    // otherwise; end wins when both are set. A length above the span reaches outside it, which
    // AdjustToRatio corrects afterwards.
    if (end) low = high - length;
    else if (centre) low += static_cast<int>(std::lround((high - low - length) / 2.0));
    high = low + length;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Paths

CString GetFileDirectory(const CString& path)
{
    int i = lastSeparator(path);
    return i < 0 ? CString() : path.Left(i);
}

CString GetFileName(const CString& path)
{
    // A bare "roads.shp" gives an empty name and therefore an empty title too, so the layer
    // functions that search by title need a path with a folder.
    int i = lastSeparator(path);
    return i < 0 ? CString() : path.Mid(i + 1);
}

CString GetFileExt(const CString& path)
{
    int dot = path.ReverseFind('.');
    // A point before the last separator belongs to a folder: "C:\v1.2\roads" has no extension.
    if (dot < 0 || dot < lastSeparator(path)) return CString();
    return path.Mid(dot + 1);
}

CString GetFileTitle(const CString& path)
{
    CString name = GetFileName(path);
    // Only the last point counts: "C:\maps\roads.old.shp" gives "roads.old".
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// ---------------------------------------------------------------------------------------
// Layers

int AddLayer(CMap1& map)
{
    CString path;
    if (!map.AskOpenFile(".shp", "ESRI Shapefiles (*.shp)|*.shp|", path) || path.IsEmpty()) return 0;
    // The comparison ignores case, so ".SHP" is a shapefile as well; every other extension is
    // tried as an image.
    if (GetFileExt(path).CompareNoCase("shp") == 0) return AddLayer(map, path, MoNoColor);
    return AddImageLayer(map, path);
}

int AddLayer(CMap1& map, const CString& path, unsigned long colour, const CMoRenderer& renderer)
{
    CMoDataConnection connection = connectTo(path);
    CMoLayers layers = map.GetLayers();
    CMoMapLayer layer = newMapLayer(connection, path);
    if (!noColour(colour)) layer.GetSymbol().SetColor(static_cast<COLORREF>(colour));
    // The default argument is a null renderer, which leaves the layer's own drawing in place.
    if (renderer) layer.SetRenderer(renderer);
    return layers.Add(layer);
}

int AddLabelLayer(CMap1& map, const CString& path, const char* field, unsigned long colour)
{
    CMoDataConnection connection = connectTo(path);
    CMoLayers layers = map.GetLayers();
    CMoMapLayer layer = newMapLayer(connection, path);
    CMoLabelRenderer renderer;
    renderer.SetField(field);
    renderer.SetDrawBackground(0);
    CMoTextSymbol symbol = renderer.GetSymbol(0);
    // A default CMoFont is Arial with 12 points; it passes to the symbol through its conversion to
    // MoFontRef.
    CMoFont font;
    symbol.SetFont(font);
    if (!noColour(colour)) symbol.SetColor(static_cast<COLORREF>(colour));
    symbol.SetVerticalAlignment(MoAlignCenter);
    symbol.SetHorizontalAlignment(MoAlignJustify);
    layer.SetRenderer(renderer);
    return layers.Add(layer);
}

int AddImageLayer(CMap1& map, const CString& path)
{
    // The connection is dropped at once; the call is there for the exception it throws when the
    // folder fails.
    connectTo(path); // the folder must be reachable
    CMoLayers layers = map.GetLayers();
    CMoImageLayer layer;
    if (layer.IsNull()) throw "unable to create MapObjects2.ImageLayer";
    // Takes the whole path, unlike a shapefile layer, which is found by title within the
    // connection.
    layer.SetFile(path);
    return layers.Add(layer);
}

int AddCadLayer(CMap1&, const CString&, ELayerTyp)
{
    throw "CAD layers are not supported";
}

short GetLayerType(CMoLayers& layers, short index) { return layers.GetLayerType(index); }

CMoValueMapRenderer CreateStreetRenderer()
{
    struct Class {
        const char* value;
        COLORREF colour;
        short size;
    };
    static const Class classes[] = {
        {"A11", RGB(0, 0, 255), 9},    {"A15", RGB(0, 0, 255), 9},  {"A20", RGB(0, 64, 128), 5},
        {"A21", RGB(0, 64, 128), 5},   {"A31", RGB(128, 64, 64), 2}, {"A63", RGB(255, 0, 0), 5},
    };
    CMoValueMapRenderer renderer;
    renderer.SetField("CFCC");
    renderer.SetSymbolType(MoLineSymbol);
    // The count, 6 here, has to be set before the loop, which addresses values and symbols by
    // index.
    renderer.SetValueCount(static_cast<short>(std::size(classes)));
    for (short i = 0; i < static_cast<short>(std::size(classes)); ++i) {
        renderer.SetValue(i, classes[i].value);
        CMoSymbol symbol = renderer.GetSymbol(i);
        symbol.SetColor(classes[i].colour);
        symbol.SetSize(classes[i].size);
    }
    // Streets whose code is not in the table are drawn with this symbol, grey and of size 2.
    CMoSymbol other = renderer.GetDefaultSymbol();
    other.SetColor(RGB(128, 128, 128));
    other.SetSize(2);
    return renderer;
}

// ---------------------------------------------------------------------------------------
// View

void ZoomIn(CMap1& map)
{
    CMoRectangle r = map.TrackRectangle();
    if (!r.IsNull()) map.SetExtent(r);
}

void ZoomOut(CMap1& map)
{
    CMoRectangle r = map.GetExtent();
    r.ScaleRectangle(1.5);
    map.SetExtent(r);
}

void ZoomFull(CMap1& map) { map.SetExtent(map.GetFullExtent()); }

void Pan(CMap1& map) { map.Pan(); }

void Resize(CMap1& map, int cx, int cy, int border)
{
    // With cx 200 and border 10 the window runs from 10 to 200, so the margin is on the left and
    // top only. Without a window nothing happens.
    if (map.HasWindow()) map.MoveWindow(border, border, cx - border, cy - border);
}

double GetAspectRatio(CMap1& map)
{
    CMoRectangle r = map.GetExtent();
    // The negated comparisons also catch NaN. An extent without width gives 1 as well.
    if (!(r.GetHeight() > 0.0) || !(r.GetWidth() > 0.0)) return 1.0;
    return r.GetWidth() / r.GetHeight();
}

// ---------------------------------------------------------------------------------------
// Coordinates

CMoPoint ToMapPoint(CMap1& map, long x, long y)
{
    // Pixels count downwards from the top and map units upwards, so y is subtracted from the top
    // edge. With left 100, width 200 and a client 400 pixels wide, x = 100 gives 150. A client
    // without area gives the top left corner of the extent.
    CMoRectangle e = map.GetExtent();
    CRect client = map.GetClientRect();
    if (client.Width() <= 0 || client.Height() <= 0) return CMoPoint(e.GetLeft(), e.GetTop());
    return CMoPoint(e.GetLeft() + e.GetWidth() * static_cast<double>(x) / client.Width(),
                    e.GetTop() - e.GetHeight() * static_cast<double>(y) / client.Height());
}

void FromMapPoint(CMap1& map, CMoPoint& point, long& x, long& y)
{
    CMoRectangle e = map.GetExtent();
    CRect client = map.GetClientRect();
    if (!(e.GetWidth() > 0.0) || !(e.GetHeight() > 0.0)) {
        x = y = 0;
        return;
    }
    // The reverse of ToMapPoint: with the same extent and client, 150 gives (150 - 100) * 400 /
    // 200 = 100. Points outside the extent give pixels outside the client area.
    x = roundToLong((point.GetX() - e.GetLeft()) * client.Width() / e.GetWidth());
    y = roundToLong((e.GetTop() - point.GetY()) * client.Height() / e.GetHeight());
}

// Scales by the width alone, so the result fits vertical distances only while both directions
// share one scale. 50 pixels of 400 over a width of 200 are 25 map units.
double ToMapDistance(CMap1& map, long pixels)
{
    CRect client = map.GetClientRect();
    if (client.Width() <= 0) return 0.0;
    return map.GetExtent().GetWidth() * static_cast<double>(pixels) / client.Width();
}

long FromMapDistance(CMap1& map, double& distance)
{
    double width = map.GetExtent().GetWidth();
    // An extent without width would divide by zero.
    if (!(width > 0.0)) return 0;
    return roundToLong(map.GetClientRect().Width() * distance / width);
}

// ---------------------------------------------------------------------------------------
// Field values

void SetValue(CMoFields& fields, const char* name, long value) { set(fields, name, CMoVariant(value)); }
void SetValue(CMoFields& fields, const char* name, double value) { set(fields, name, CMoVariant(value)); }
void SetValue(CMoFields& fields, const char* name, int value) { set(fields, name, CMoVariant(value)); }
// A null value stores an empty variant, whereas a null name writes nothing.
void SetValue(CMoFields& fields, const char* name, const char* value)
{
    set(fields, name, value ? CMoVariant(value) : CMoVariant());
}
void SetValue(CMoFields& fields, const char* name, const CMoPoint& shape) { set(fields, name, shape); }
void SetValue(CMoFields& fields, const char* name, const CMoLine& shape) { set(fields, name, shape); }
void SetValue(CMoFields& fields, const char* name, const CMoPolygon& shape) { set(fields, name, shape); }

void SetValue(CMoFields& fields, const char* name, const COleDateTime& value)
{
    CMoField f = field(fields, name);
    if (!f) return;
    // An invalid date empties the field instead of leaving the old value.
    if (value.GetStatus() != COleDateTime::valid) {
        f.SetValue(CMoVariant());
        return;
    }
    // The field's own type decides the form: a date field takes eight digits without separators
    // (month 3 as 03), a text field the ISO text, and other fields the OLE day number with the
    // time as its fraction.
    switch (f.GetType()) {
    case MoFieldDate: {
        CString text;
        text.Format("%04d%02d%02d", value.GetYear(), value.GetMonth(), value.GetDay());
        f.SetValue(text);
        break;
    }
    case MoFieldText: f.SetValue(value.FormatIso()); break;
    default: f.SetValue(CMoVariant(static_cast<double>(value))); break;
    }
}

void GetValue(CMoFields& fields, const char* name, long& value)
{
    // The output stays untouched when there is no number, so callers can preset a default.
    if (auto n = wholeNumber(GetFieldValue(fields, name))) value = *n;
}

void GetValue(CMoFields& fields, const char* name, int& value)
{
    if (auto n = wholeNumber(GetFieldValue(fields, name))) value = static_cast<int>(*n);
}

void GetValue(CMoFields& fields, const char* name, double& value)
{
    CMoVariant v = GetFieldValue(fields, name);
    // Has its own switch because wholeNumber would cut the fraction: 2.7 stays 2.7 here but
    // becomes 2 for long and int.
    switch (v.GetType()) {
    case CMoVariant::Bool:
    case CMoVariant::Int:
    case CMoVariant::Double: value = v.ToDouble().value_or(value); break;
    default: break;
    }
}

void GetValue(CMoFields& fields, const char* name, CString& value)
{
    // Looks the field up itself, because GetFieldValue answers empty both for a missing field and
    // for an empty value; the first must keep the caller's text, the second must clear it.
    CMoField f = field(fields, name);
    if (!f) return;
    CMoVariant v = f.GetValue();
    // A shape has no text form to hand out, so the output is kept.
    if (v.GetType() != CMoVariant::Object) value = v.ToString();
}

void GetValue(CMoFields& fields, const char* name, CMoPoint& value)
{
    // FromVariant gives a null point for a value of another kind, and the output then keeps its
    // shape.
    if (CMoPoint p = CMoPoint::FromVariant(GetFieldValue(fields, name))) value = p;
}

void GetValue(CMoFields& fields, const char* name, CMoLine& value)
{
    if (CMoLine l = CMoLine::FromVariant(GetFieldValue(fields, name))) value = l;
}

void GetValue(CMoFields& fields, const char* name, CMoPolygon& value)
{
    if (CMoPolygon p = CMoPolygon::FromVariant(GetFieldValue(fields, name))) value = p;
}

CMoVariant GetFieldValue(CMoFields& fields, const char* name)
{
    CMoField f = field(fields, name);
    return f ? f.GetValue() : CMoVariant();
}

// ---------------------------------------------------------------------------------------
// Drawing

CRect AdjustToRatio(const CRect& r, double ratio, UINT flags)
{
    // A ratio that is zero, negative, NaN or infinite cannot be fitted, so r comes back as it is.
    if (!(ratio > 0.0) || !std::isfinite(ratio)) return r;
    CRect out = r;
    bool hCentre = flags & ADJUST_HCENTER, right = flags & ADJUST_RIGHT;
    bool vCentre = flags & ADJUST_VCENTER, bottom = flags & ADJUST_BOTTOM;
    auto fitHeight = [&] {
        // Both fits start again from r on all four sides, so a second fit is not disturbed by the
        // first.
        out.left = r.left;
        out.right = r.right;
        int h = static_cast<int>(std::lround(r.Width() / ratio));
        out.top = r.top;
        out.bottom = r.bottom;
        place(out.top, out.bottom, h, vCentre, bottom);
    };
    auto fitWidth = [&] {
        out.top = r.top;
        out.bottom = r.bottom;
        int w = static_cast<int>(std::lround(r.Height() * ratio));
        out.left = r.left;
        out.right = r.right;
        place(out.left, out.right, w, hCentre, right);
    };
    // The first fit is a guess from the ratio alone, corrected below if it leaves r. For 100 by 50
    // and ratio 1.5, fitHeight gives a height of 67, which is over 50, so fitWidth follows and
    // gives 75 by 50. One correction is enough, because the other side then comes out smaller than
    // that of r.
    if (ratio >= 1.0) fitHeight();
    else fitWidth();
    if (out.Width() > r.Width()) fitHeight();
    else if (out.Height() > r.Height()) fitWidth();
    return out;
}

CRect GetDeviceRect(CDC* dc)
{
    // A null dc counts as a device without area and ends in the same exception.
    const int breite = dc ? dc->GetDeviceCaps(HORZRES) : 0;
    const int hoehe = dc ? dc->GetDeviceCaps(VERTRES) : 0;
    if (breite <= 0 || hoehe <= 0) throw "error with memory DC";
    return CRect(0, 0, breite, hoehe);
}

void OutputMap(CMap1& map, CDC* dc)
{
    // When the export to the clipboard fails, nothing is drawn either.
    if (!dc || !map.ExportMap(MoExportClipboard, "TRUE", 1.0)) return;
    map.PrintMap(dc, map.GetClientRect());
}

void FrameMap(CMap1& map, CDC* dc, const CRect& r, UINT flags)
{
    if (!dc) return;
    map.PrintMap(dc, AdjustToRatio(r, GetAspectRatio(map), flags));
}

// ---------------------------------------------------------------------------------------
// Font

CMoFont::CMoFont() : font_(std::make_shared<MoFontData>())
{
    font_->name = "Arial";
    // Held in ten-thousandths of a point, so this is 12 points; GetSize and SetSize convert.
    font_->size = 120000;
    font_->weight = 400;
}

// The font is shared, not copied: a change made through this wrapper shows for every other holder
// of the reference.
CMoFont::CMoFont(MoFontRef font) : font_(std::move(font)) {}
void CMoFont::AttachDispatch(MoFontRef font) { font_ = std::move(font); }

// With a null font the getters answer an empty name or 0 and the setters do nothing.
CString CMoFont::GetName() const { return font_ ? font_->name : CString(); }
void CMoFont::SetName(const char* name)
{
    if (font_) font_->name = name ? name : "";
}
// Fractions are lost on reading: 82500 is 8.25 points and gives 8, 85000 gives 9.
long CMoFont::GetSize() const { return font_ ? static_cast<long>(std::llround(font_->size / 10000.0)) : 0; }
void CMoFont::SetSize(long points)
{
    // Widened before the multiplication, which could overflow where long has 32 bits.
    if (font_) font_->size = static_cast<long long>(points) * 10000;
}
short CMoFont::GetWeight() const { return font_ ? font_->weight : 0; }
void CMoFont::SetWeight(short weight)
{
    if (font_) font_->weight = weight;
}
short CMoFont::GetCharSet() const { return font_ ? font_->charset : 0; }
void CMoFont::SetCharSet(short charset)
{
    if (font_) font_->charset = charset;
}
int CMoFont::GetItalic() const { return font_ && font_->italic ? 1 : 0; }
void CMoFont::SetItalic(int on)
{
    if (font_) font_->italic = on != 0;
}
int CMoFont::GetUnderline() const { return font_ && font_->underline ? 1 : 0; }
void CMoFont::SetUnderline(int on)
{
    if (font_) font_->underline = on != 0;
}
int CMoFont::GetStrikeThrough() const { return font_ && font_->strikethrough ? 1 : 0; }
void CMoFont::SetStrikeThrough(int on)
{
    if (font_) font_->strikethrough = on != 0;
}

// ---------------------------------------------------------------------------------------
// Iterator

CMoIterator::CMoIterator(const CMoLayers& collection) : collection_(collection)
{
    if (collection_.IsNull()) throw "invalid collection object";
}

int CMoIterator::Next(CMoLayer& item)
{
    // The count is read on every call, so layers appended during the walk are still reached. At
    // the end item keeps its last value.
    if (next_ >= collection_.GetCount()) return 0;
    item = collection_.Item(static_cast<short>(next_++));
    return 1;
}

void CMoIterator::Skip(unsigned long n)
{
    long count = collection_.GetCount();
    // Compares n with what is left instead of adding first, so a huge n cannot overflow. With 5
    // layers and position 3, skipping 1 leads to 4 and skipping 2 or more leads to 5, the end.
    next_ = n >= static_cast<unsigned long>(count - next_) ? count : next_ + static_cast<long>(n);
}

// ---------------------------------------------------------------------------------------
// Distance

double GetDistanceMiles(double lon1, double lat1, double lon2, double lat2)
{
    // Equal points would make w zero below and divide by it.
    if (lon1 == lon2 && lat1 == lat2) return 0.0;
    constexpr double a = 12756274.0 / 2.0; // equatorial radius in metres
    constexpr double flattening = 0.003352813;
    constexpr double milesPerMetre = 0.0006214;
    constexpr double rad = std::numbers::pi / 180.0;
    // Half the sum and half the differences of the coordinates, in radians, as the formula needs
    // them.
    double f = (lat1 + lat2) / 2.0 * rad, g = (lat1 - lat2) / 2.0 * rad, l = (lon1 - lon2) / 2.0 * rad;
    double sg = std::sin(g), cg = std::cos(g), sf = std::sin(f), cf = std::cos(f), sl = std::sin(l), cl = std::cos(l);
    // s and c are the squared sine and cosine of half the angle between the points and add up to
    // 1. Either being zero would cause a division by zero, hence the two returns below.
    double s = sg * sg * cl * cl + cf * cf * sl * sl;
    double c = cg * cg * cl * cl + sf * sf * sl * sl;
    if (s <= 0.0) return 0.0;
    if (c <= 0.0) return std::numbers::pi * a * milesPerMetre; // the other side of the earth
    double w = std::atan(std::sqrt(s / c));
    double r = std::sqrt(s * c) / w;
    // The distance on a sphere of equatorial radius, as w is half the angle.
    double d = 2.0 * w * a;
    double h1 = (3.0 * r - 1.0) / (2.0 * c);
    double h2 = (3.0 * r + 1.0) / (2.0 * s);
    // Corrects the sphere for the flattening. On the equator sf and sg are zero and both terms
    // vanish, so one degree of longitude there stays about 111319 metres, or 69.17 miles.
    double metres = d * (1.0 + flattening * h1 * sf * sf * cg * cg - flattening * h2 * cf * cf * sg * sg);
    return metres * milesPerMetre;
}

#pragma once
// The program's functions over the map control (platform/MapControl.h): layers from
// shapefiles and images, zoom and pan, map units and window pixels, field values of
// record sets with plain types, fitting a rectangle to an aspect ratio, the map in a
// device context, a font wrapper, an iterator over the layers and path splitting.
// The layer functions throw a constant text (const char*) when they fail.
#include "platform/CString.h"
#include "platform/Dc.h"
#include "platform/MapControl.h"
#include "platform/MoData.h"
#include "platform/OleDateTime.h"

// ---- Paths: '\' and '/' both separate folders.

// The text before the last separator; empty when there is none.
CString GetFileDirectory(const CString& path);
// The text after the last separator; empty when there is none.
CString GetFileName(const CString& path);
// The text after the last point of the file's name; empty when it has none.
CString GetFileExt(const CString& path);
// GetFileName without its extension (the whole name when it has none).
CString GetFileTitle(const CString& path);

class CDataDir {
public:
    CDataDir() : m_strPath("..\\..\\data") {}
    virtual ~CDataDir() = default;
    CString GetPath() const { return m_strPath; }
    void SetPath(const char* path) { m_strPath = path ? path : ""; }

private:
    CString m_strPath;
};

// ---- Layers

// Kinds of CAD layers; LAYER_CHOOSE is also the answer when none was added.
enum ELayerTyp { LAYER_CHOOSE = 3, LAYER_LINES = 4, LAYER_POINTS = 5, LAYER_AREAS = 6, LAYER_TEXTS = 7 };

// No colour: the layer keeps the colour of its symbol.
constexpr unsigned long MoNoColor = static_cast<unsigned long>(-1);

// Asks the map's window for a shapefile or an image and adds it; 0 when cancelled.
int AddLayer(CMap1& map);
// Each answers the layer collection's Add: non-zero when the layer was added.
int AddLayer(CMap1& map, const CString& path, unsigned long colour, const CMoRenderer& renderer = CMoRenderer());
int AddLabelLayer(CMap1& map, const CString& path, const char* field, unsigned long colour);
int AddImageLayer(CMap1& map, const CString& path);
// CAD drawings cannot be read: throws "CAD layers are not supported".
int AddCadLayer(CMap1& map, const CString& path, ELayerTyp kind);
short GetLayerType(CMoLayers& layers, short index);
// Street lines coloured by their class code "CFCC".
CMoValueMapRenderer CreateStreetRenderer();

// ---- View

void ZoomIn(CMap1& map);   // to the rectangle the user drags; unchanged when none
void ZoomOut(CMap1& map);  // the extent 1.5 times about its centre
void ZoomFull(CMap1& map);
void Pan(CMap1& map);
// Places the map window at (border, border), cx - border wide and cy - border high.
void Resize(CMap1& map, int cx, int cy, int border);
// Width / height of the extent shown (1 when it has no height).
double GetAspectRatio(CMap1& map);

// ---- Map units and window pixels (client area and extent shown)

CMoPoint ToMapPoint(CMap1& map, long x, long y);
// Rounded to whole pixels, halves away from zero; 0 when the extent has no area.
void FromMapPoint(CMap1& map, CMoPoint& point, long& x, long& y);
double ToMapDistance(CMap1& map, long pixels);
long FromMapDistance(CMap1& map, double& distance);

// ---- Field values of the current record, the field named by its name. A field that is
// missing or a value of another kind leaves the record or the output unchanged.

void SetValue(CMoFields& fields, const char* name, long value);
void SetValue(CMoFields& fields, const char* name, double value);
void SetValue(CMoFields& fields, const char* name, const COleDateTime& value);
void SetValue(CMoFields& fields, const char* name, const char* value);
void SetValue(CMoFields& fields, const char* name, int value);
void SetValue(CMoFields& fields, const char* name, const CMoPoint& shape);
void SetValue(CMoFields& fields, const char* name, const CMoLine& shape);
void SetValue(CMoFields& fields, const char* name, const CMoPolygon& shape);

// Numbers and booleans (true is 1); reals cut towards zero for long and int.
void GetValue(CMoFields& fields, const char* name, long& value);
void GetValue(CMoFields& fields, const char* name, double& value);
void GetValue(CMoFields& fields, const char* name, int& value);
// The value as text; an empty value gives an empty text.
void GetValue(CMoFields& fields, const char* name, CString& value);
// A shape of that kind only.
void GetValue(CMoFields& fields, const char* name, CMoPoint& value);
void GetValue(CMoFields& fields, const char* name, CMoLine& value);
void GetValue(CMoFields& fields, const char* name, CMoPolygon& value);
// The value as it is; empty when there is no such field.
CMoVariant GetFieldValue(CMoFields& fields, const char* name);

// ---- Drawing

// Flags of AdjustToRatio: horizontal and vertical placement (left and top otherwise).
constexpr UINT ADJUST_HCENTER = 1, ADJUST_RIGHT = 2, ADJUST_VCENTER = 4, ADJUST_BOTTOM = 8;
// The largest rectangle inside r with width / height = ratio, placed by flags.
CRect AdjustToRatio(const CRect& r, double ratio, UINT flags);
// The drawing area of dc in its own pixels: (0, 0, width, height). A device without an
// area throws "error with memory DC".
CRect GetDeviceRect(CDC* dc);
// Puts the map on the clipboard and draws it into dc at the window's size.
void OutputMap(CMap1& map, CDC* dc);
// Draws the map into r of dc, keeping its aspect ratio, placed by flags.
void FrameMap(CMap1& map, CDC* dc, const CRect& r, UINT flags);

// ---- Font of text symbols

class CMoFont {
public:
    CMoFont();                          // "Arial", 12 points, weight 400
    explicit CMoFont(MoFontRef font);   // wraps that font
    virtual ~CMoFont() = default;
    void AttachDispatch(MoFontRef font);

    CString GetName() const;
    void SetName(const char* name);     // null: no name
    long GetSize() const;               // points, rounded halves away from zero
    void SetSize(long points);
    short GetWeight() const;
    void SetWeight(short weight);
    short GetCharSet() const;
    void SetCharSet(short charset);
    int GetItalic() const;
    void SetItalic(int on);
    int GetUnderline() const;
    void SetUnderline(int on);
    int GetStrikeThrough() const;
    void SetStrikeThrough(int on);

    operator MoFontRef() const { return font_; }

private:
    MoFontRef font_;
};

// ---- Iterator over the layers of a map

class CMoIterator {
public:
    // Throws "invalid collection object" for a null collection.
    explicit CMoIterator(const CMoLayers& collection);
    virtual ~CMoIterator() = default;
    // 1 and the next layer, or 0 at the end.
    int Next(CMoLayer& item);
    void Reset() { next_ = 0; }
    void Skip(unsigned long n);

private:
    CMoLayers collection_;
    long next_ = 0;
};

// ---- Distance in miles between two points given by longitude and latitude in degrees,
// on the earth's ellipsoid (Andoyer's approximation); 0 for equal points.
double GetDistanceMiles(double lon1, double lat1, double lon2, double lat2);

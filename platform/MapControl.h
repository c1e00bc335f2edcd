#pragma once
// The map control as the system's code calls it: CMap1 keeps the layers, the extent and
// the size of its window and converts between map units and window pixels; a window
// (platform/ui/QtMap.h) derives from it and adds drawing, the interactive rectangle and
// panning, export and printing. Without a window CMap1 serves code and tests that need
// no display: nothing can be dragged, nothing is drawn and images cannot be read.
// Window pixels count from the top left corner of the client area, y downwards; map
// units grow to the right and upwards.
#include "platform/Dc.h"
#include "platform/MoData.h"

#include <functional>
#include <memory>
#include <vector>

class CMap1;

// Layer types (the layer's property "LayerType").
constexpr short MoMapLayerType = 0;
constexpr short MoImageLayerType = 1;

// Kinds of map export.
constexpr int MoExportSvgFile = 0;   // a drawing (SVG) into the file named by the export
constexpr int MoExportClipboard = 2; // a drawing (SVG) and a picture onto the clipboard

// Mouse buttons and keys of the mouse-down event.
constexpr short MoLeftButton = 1, MoRightButton = 2, MoMiddleButton = 4;
constexpr short MoShiftMask = 1, MoCtrlMask = 2, MoAltMask = 4;

struct MoImageLayerData;

// A raster image placed by its world file ("<name>.<e?w>", "<name>.<ext>w" or
// "<name>.wld": six numbers, the affine map from pixel to map units); without one the image
// covers (0, 0) to (width, height) in map units.
class CMoImageLayer {
public:
    CMoImageLayer();
    explicit CMoImageLayer(std::nullptr_t) {}
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    void SetFile(const char* path); // backslashes are taken as folder separators
    CString GetFile() const;
    // Null until the map has read the image.
    CMoRectangle GetExtent() const;
    int GetImageWidth() const;
    int GetImageHeight() const;
    // Pixel (column, row) to map units: x = a*col + b*row + c, y = d*col + e*row + f, the
    // edges of the image at col, row = 0 and width, height.
    struct Placement {
        double a = 1.0, b = 0.0, c = 0.0, d = 0.0, e = -1.0, f = 0.0;
    };
    Placement GetPlacement() const;

    // For the window that reads the image: takes its size, reads the world file and keeps
    // the window's own copy of the picture. False (and the layer unchanged) when the size is
    // empty or the world file is broken; the text says why.
    bool SetImage(int width, int height, std::shared_ptr<const void> picture, CString* why = nullptr);
    std::shared_ptr<const void> GetPicture() const;

    friend bool operator==(const CMoImageLayer& a, const CMoImageLayer& b) { return a.d_ == b.d_; }

private:
    std::shared_ptr<MoImageLayerData> d_;
};

// One element of the layer collection: a map layer or an image layer.
class CMoLayer {
public:
    CMoLayer() = default;
    CMoLayer(const CMoMapLayer& layer);
    CMoLayer(const CMoImageLayer& layer);
    bool IsNull() const { return map_.IsNull() && image_.IsNull(); }
    explicit operator bool() const { return !IsNull(); }

    short GetLayerType() const;     // MoMapLayerType, MoImageLayerType, -1 for a null element
    CMoMapLayer AsMapLayer() const { return map_; }   // null for an image layer
    CMoImageLayer AsImageLayer() const { return image_; } // null for a map layer
    CMoRectangle GetExtent() const;

    friend bool operator==(const CMoLayer& a, const CMoLayer& b) { return a.map_ == b.map_ && a.image_ == b.image_; }

private:
    CMoMapLayer map_{nullptr};
    CMoImageLayer image_{nullptr};
};

struct MoLayersData;

// The layers of one map; a handle to the map's own collection. The layer added last is
// the top one, Item(0), and is drawn last.
class CMoLayers {
public:
    CMoLayers() = default;
    bool IsNull() const { return !d_; }

    // Non-zero when added: a map layer needs a dataset, an image layer an image the map can
    // read; a layer is in the collection at most once.
    int Add(const CMoLayer& layer);
    short GetCount() const;
    CMoLayer Item(short index) const; // null out of range
    // The layer's "LayerType"; -1 when there is no layer at index.
    short GetLayerType(short index) const;
    void Remove(short index);
    void Clear();

private:
    friend class CMap1;
    explicit CMoLayers(std::shared_ptr<MoLayersData> d) : d_(std::move(d)) {}
    std::shared_ptr<MoLayersData> d_;
};

class CMap1 {
public:
    CMap1();
    virtual ~CMap1();
    CMap1(const CMap1&) = delete;
    CMap1& operator=(const CMap1&) = delete;

    CMoLayers GetLayers() const;

    // The extent shown: the one set (the full extent until one is set), widened about its
    // centre to the shape of the window so that both directions have the same scale. A
    // single point shows one map unit about it. A new rectangle each time.
    CMoRectangle GetExtent() const;
    void SetExtent(const CMoRectangle& extent); // a null rectangle is ignored
    // The extent of all layers; null when none has one.
    CMoRectangle GetFullExtent() const;

    // Window pixel to a new map point and back (on the extent shown; 0 when the window or
    // the extent has no area).
    CMoPoint ToMapPoint(float x, float y) const;
    void FromMapPoint(const CMoPoint& point, float& x, float& y) const;

    // The client area; the window tells the map its size.
    CRect GetClientRect() const { return CRect(0, 0, clientWidth_, clientHeight_); }
    void SetClientSize(int width, int height);

    // The window. Without one the map has no place on screen and MoveWindow does nothing.
    virtual bool HasWindow() const { return false; }
    virtual void MoveWindow(int x, int y, int width, int height);
    virtual void Refresh() {}

    // While a mouse button is down in the window (the mouse-down event): the user drags a
    // rectangle, returned in map units; null when nothing was dragged.
    virtual CMoRectangle TrackRectangle();
    // While a mouse button is down: the map follows the mouse until it is released.
    virtual void Pan() {}

    // Non-zero when the map was written (MoExportSvgFile, MoExportClipboard); the picture is
    // the window's size times factor.
    virtual int ExportMap(int kind, const char* file, double factor);
    // Draws the map, as the window shows it, into target of the device context; non-zero
    // when done (only a window's device context can take it).
    virtual int PrintMap(CDC* dc, const CRect& target);

    // The open-file dialog over the window: an existing file; false when cancelled or when
    // there is no window. The filter has the original's form "Name (*.ext)|*.ext|".
    virtual bool AskOpenFile(const char* defaultExt, const char* filter, CString& path);

    // Events: a mouse button went down at a window pixel (button and key masks above);
    // the layers are drawn and the program may draw over them with window pixels.
    using MouseDownHandler = std::function<void(short button, short shift, float x, float y)>;
    using AfterLayerDrawHandler = std::function<void(CDC& dc)>;
    void SetMouseDownHandler(MouseDownHandler handler) { mouseDown_ = std::move(handler); }
    void SetAfterLayerDrawHandler(AfterLayerDrawHandler handler) { afterLayerDraw_ = std::move(handler); }

protected:
    friend class CMoLayers;
    // Reads the picture of an image layer (CMoImageLayer::SetImage); false when it cannot.
    virtual bool OpenImage(CMoImageLayer& layer);
    void FireMouseDown(short button, short shift, float x, float y);
    void FireAfterLayerDraw(CDC& dc);

private:
    std::shared_ptr<MoLayersData> layers_;
    CMoRectangle extent_{nullptr};
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    MouseDownHandler mouseDown_;
    AfterLayerDrawHandler afterLayerDraw_;
};

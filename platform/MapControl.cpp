#include "platform/MapControl.h"

#include "platform/Number.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const CString& name)
{
    std::string s = name.str();
    std::replace(s.begin(), s.end(), '\\', '/');
    return fs::path(Cp1252ToUtf8(s));
}

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

enum class WorldFile { None, Read, Broken };

// The six numbers of the world file beside the image, as a placement of the pixel edges;
// `world` names the file found. Numbers that place no pixel at a finite place, or place
// them all on a line, are broken.
WorldFile readWorldFile(const fs::path& image, CMoImageLayer::Placement& p, fs::path& world)
{
    std::string ext = image.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    std::vector<std::string> names;
    if (ext.size() >= 2) names.push_back(std::string(1, ext.front()) + ext.back() + "w");
    if (!ext.empty()) names.push_back(ext + "w");
    names.push_back("wld");
    for (const auto& n : names)
        for (const auto& e : {n, lower(n), upper(n)}) {
            world = image;
            world.replace_extension(e);
            std::error_code ec;
            if (!fs::is_regular_file(world, ec)) continue;
            std::ifstream in(world, std::ios::binary);
            std::string text(512, '\0');
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<size_t>(in.gcount()));
            std::istringstream words(text);
            double v[6];
            std::string word;
            for (double& x : v) {
                if (!(words >> word)) return WorldFile::Broken;
                auto d = platform::ParseDouble(word, '.');
                if (!d || !std::isfinite(*d)) return WorldFile::Broken;
                x = *d;
            }
            // A, D, B, E, C, F; C and F name the centre of the top left pixel.
            p.a = v[0];
            p.d = v[1];
            p.b = v[2];
            p.e = v[3];
            p.c = v[4] - (v[0] + v[2]) / 2.0;
            p.f = v[5] - (v[1] + v[3]) / 2.0;
            // Finite numbers may still overflow in the offset or the determinant.
            const double det = p.a * p.e - p.b * p.d;
            if (!std::isfinite(p.c) || !std::isfinite(p.f) || !std::isfinite(det) || det == 0.0)
                return WorldFile::Broken;
            return WorldFile::Read;
        }
    return WorldFile::None;
}

// The largest coordinate of a placed image, and the smallest side relative to its largest
// coordinate and at all: within these the map's own arithmetic (centres, sides widened to
// the window, pixels of the view) stays finite and resolves the image.
constexpr double kMaxCoordinate = 1e100;
constexpr double kMinRelativeSide = 1e-9;
constexpr double kMinSide = 1e-100;

// The extent of an image of the size placed so; null when a corner is not finite or beyond
// the map's range, or the image covers no area the map can resolve at its place.
CMoRectangle placedExtent(const CMoImageLayer::Placement& p, int width, int height)
{
    double x[4], y[4];
    int i = 0;
    for (double col : {0.0, double(width)})
        for (double row : {0.0, double(height)}) {
            x[i] = p.a * col + p.b * row + p.c;
            y[i] = p.d * col + p.e * row + p.f;
            if (!(std::fabs(x[i]) <= kMaxCoordinate) || !(std::fabs(y[i]) <= kMaxCoordinate))
                return CMoRectangle(nullptr);
            ++i;
        }
    const double l = *std::min_element(x, x + 4), r = *std::max_element(x, x + 4);
    const double b = *std::min_element(y, y + 4), t = *std::max_element(y, y + 4);
    const double largest = std::max({std::fabs(l), std::fabs(r), std::fabs(b), std::fabs(t)});
    const double least = std::max(kMinSide, kMinRelativeSide * largest);
    // The rounded corners must span an area, not a line.
    const double area = (x[2] - x[0]) * (y[1] - y[0]) - (y[2] - y[0]) * (x[1] - x[0]);
    if (!(r - l >= least) || !(t - b >= least) || area == 0.0) return CMoRectangle(nullptr);
    return CMoRectangle(l, b, r, t);
}

CMoRectangle unite(const CMoRectangle& a, const CMoRectangle& b)
{
    if (a.IsNull()) return b.IsNull() ? CMoRectangle(nullptr) : CMoRectangle(b.GetLeft(), b.GetBottom(), b.GetRight(), b.GetTop());
    if (b.IsNull()) return CMoRectangle(a.GetLeft(), a.GetBottom(), a.GetRight(), a.GetTop());
    return CMoRectangle(std::min(a.GetLeft(), b.GetLeft()), std::min(a.GetBottom(), b.GetBottom()),
                        std::max(a.GetRight(), b.GetRight()), std::max(a.GetTop(), b.GetTop()));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Image layer

struct MoImageLayerData {
    CString file;
    int width = 0;
    int height = 0;
    CMoImageLayer::Placement placement;
    std::shared_ptr<const void> picture;
};

CMoImageLayer::CMoImageLayer() : d_(std::make_shared<MoImageLayerData>()) {}

void CMoImageLayer::SetFile(const char* path)
{
    if (!d_) return;
    d_->file = path ? path : "";
    d_->width = d_->height = 0;
    d_->picture.reset();
}

CString CMoImageLayer::GetFile() const { return d_ ? d_->file : CString(); }
int CMoImageLayer::GetImageWidth() const { return d_ ? d_->width : 0; }
int CMoImageLayer::GetImageHeight() const { return d_ ? d_->height : 0; }
CMoImageLayer::Placement CMoImageLayer::GetPlacement() const { return d_ ? d_->placement : Placement(); }
std::shared_ptr<const void> CMoImageLayer::GetPicture() const { return d_ ? d_->picture : nullptr; }

CMoRectangle CMoImageLayer::GetExtent() const
{
    if (!d_ || d_->width <= 0 || d_->height <= 0) return CMoRectangle(nullptr);
    return placedExtent(d_->placement, d_->width, d_->height);
}

bool CMoImageLayer::SetImage(int width, int height, std::shared_ptr<const void> picture, CString* why)
{
    if (!d_) return false;
    if (width <= 0 || height <= 0) {
        if (why) *why = "the image is empty";
        return false;
    }
    Placement p;
    fs::path world;
    switch (readWorldFile(toPath(d_->file), p, world)) {
    case WorldFile::Broken:
        if (why) *why = CString(("the world file " + Utf8ToCp1252(world.string()) + " of the image is broken").c_str());
        return false;
    case WorldFile::None:
        p = Placement{1.0, 0.0, 0.0, 0.0, -1.0, static_cast<double>(height)};
        break;
    case WorldFile::Read:
        if (placedExtent(p, width, height).IsNull()) {
            if (why)
                *why = CString(("the world file " + Utf8ToCp1252(world.string()) +
                                " places the image at no area the map can show").c_str());
            return false;
        }
        break;
    }
    d_->width = width;
    d_->height = height;
    d_->placement = p;
    d_->picture = std::move(picture);
    return true;
}

// ---------------------------------------------------------------------------------------
// Layers

CMoLayer::CMoLayer(const CMoMapLayer& layer) : map_(layer) {}
CMoLayer::CMoLayer(const CMoImageLayer& layer) : image_(layer) {}

short CMoLayer::GetLayerType() const
{
    if (!map_.IsNull()) return MoMapLayerType;
    if (!image_.IsNull()) return MoImageLayerType;
    return -1;
}

CMoRectangle CMoLayer::GetExtent() const
{
    if (!map_.IsNull()) return map_.GetExtent();
    if (!image_.IsNull()) return image_.GetExtent();
    return CMoRectangle(nullptr);
}

struct MoLayersData {
    CMap1* map = nullptr;           // the owner; null once it is gone
    std::vector<CMoLayer> layers;   // bottom first
};

int CMoLayers::Add(const CMoLayer& layer)
{
    if (!d_ || !d_->map || layer.IsNull()) return 0;
    if (std::find(d_->layers.begin(), d_->layers.end(), layer) != d_->layers.end()) return 0;
    if (layer.GetLayerType() == MoMapLayerType) {
        if (layer.AsMapLayer().GetGeoDataset().IsNull()) return 0;
    } else {
        CMoImageLayer image = layer.AsImageLayer();
        if (!d_->map->OpenImage(image)) return 0;
    }
    d_->layers.push_back(layer);
    d_->map->Refresh();
    return 1;
}

short CMoLayers::GetCount() const { return d_ ? static_cast<short>(d_->layers.size()) : 0; }

CMoLayer CMoLayers::Item(short index) const
{
    if (!d_ || index < 0 || index >= GetCount()) return CMoLayer();
    return d_->layers[d_->layers.size() - 1 - static_cast<size_t>(index)];
}

short CMoLayers::GetLayerType(short index) const { return Item(index).GetLayerType(); }

void CMoLayers::Remove(short index)
{
    if (!d_ || index < 0 || index >= GetCount()) return;
    d_->layers.erase(d_->layers.end() - 1 - index);
    if (d_->map) d_->map->Refresh();
}

void CMoLayers::Clear()
{
    if (!d_) return;
    d_->layers.clear();
    if (d_->map) d_->map->Refresh();
}

// ---------------------------------------------------------------------------------------
// Map

CMap1::CMap1() : layers_(std::make_shared<MoLayersData>())
{
    layers_->map = this;
}

CMap1::~CMap1() { layers_->map = nullptr; }

CMoLayers CMap1::GetLayers() const { return CMoLayers(layers_); }

CMoRectangle CMap1::GetFullExtent() const
{
    CMoRectangle all(nullptr);
    for (const auto& layer : layers_->layers) all = unite(all, layer.GetExtent());
    return all;
}

CMoRectangle CMap1::GetExtent() const
{
    CMoRectangle e = extent_.IsNull() ? GetFullExtent() : extent_;
    if (e.IsNull()) return CMoRectangle();
    double l = e.GetLeft(), r = e.GetRight(), b = e.GetBottom(), t = e.GetTop();
    double cx = (l + r) / 2.0, cy = (b + t) / 2.0;
    double w = r - l, h = t - b;
    if (clientWidth_ > 0 && clientHeight_ > 0) {
        double ratio = static_cast<double>(clientWidth_) / clientHeight_;
        if (w <= 0.0 && h <= 0.0) w = h = 1.0;
        if (h <= 0.0 || w / h > ratio) h = w / ratio;
        else w = h * ratio;
    }
    return CMoRectangle(cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0);
}

void CMap1::SetExtent(const CMoRectangle& extent)
{
    if (extent.IsNull()) return;
    double l = extent.GetLeft(), r = extent.GetRight(), b = extent.GetBottom(), t = extent.GetTop();
    for (double v : {l, r, b, t})
        if (!std::isfinite(v)) return;
    extent_ = CMoRectangle(std::min(l, r), std::min(b, t), std::max(l, r), std::max(b, t));
    Refresh();
}

CMoPoint CMap1::ToMapPoint(float x, float y) const
{
    CMoRectangle e = GetExtent();
    if (clientWidth_ <= 0 || clientHeight_ <= 0) return CMoPoint(0.0, 0.0);
    return CMoPoint(e.GetLeft() + e.GetWidth() * x / clientWidth_, e.GetTop() - e.GetHeight() * y / clientHeight_);
}

void CMap1::FromMapPoint(const CMoPoint& point, float& x, float& y) const
{
    CMoRectangle e = GetExtent();
    x = y = 0.0f;
    if (point.IsNull() || e.GetWidth() <= 0.0 || e.GetHeight() <= 0.0) return;
    x = static_cast<float>((point.GetX() - e.GetLeft()) * clientWidth_ / e.GetWidth());
    y = static_cast<float>((e.GetTop() - point.GetY()) * clientHeight_ / e.GetHeight());
}

void CMap1::SetClientSize(int width, int height)
{
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
}

void CMap1::MoveWindow(int, int, int, int) {}
CMoRectangle CMap1::TrackRectangle() { return CMoRectangle(nullptr); }
int CMap1::ExportMap(int, const char*, double) { return 0; }
int CMap1::PrintMap(CDC*, const CRect&) { return 0; }
bool CMap1::OpenImage(CMoImageLayer&) { return false; }
bool CMap1::AskOpenFile(const char*, const char*, CString&) { return false; }

void CMap1::FireMouseDown(short button, short shift, float x, float y)
{
    if (mouseDown_) mouseDown_(button, shift, x, y);
}

void CMap1::FireAfterLayerDraw(CDC& dc)
{
    if (afterLayerDraw_) afterLayerDraw_(dc);
}

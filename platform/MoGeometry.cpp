#include "platform/MoGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

std::shared_ptr<CMoShapeData> newShape(CMoShapeData::Kind k)
{
    auto d = std::make_shared<CMoShapeData>(k);
    if (k == CMoShapeData::Point) d->parts.assign(1, MoPart(1));
    if (k == CMoShapeData::Points) d->parts.assign(1, MoPart());
    return d;
}

std::shared_ptr<CMoShapeData> ofKind(const CMoVariant& v, CMoShapeData::Kind k)
{
    const auto& s = v.GetShape();
    return s && s->kind == k ? s : nullptr;
}

CMoRectangle extentOf(const std::shared_ptr<CMoShapeData>& d)
{
    double l, b, r, t;
    if (!d || !MoExtent(d->parts, l, b, r, t)) return CMoRectangle(nullptr);
    return CMoRectangle(l, b, r, t);
}

} // namespace

bool MoExtent(const std::vector<MoPart>& parts, double& left, double& bottom, double& right, double& top)
{
    bool any = false;
    for (const auto& part : parts)
        for (const auto& p : part) {
            if (!any) {
                left = right = p.x;
                bottom = top = p.y;
                any = true;
            }
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    return any;
}

// Point

CMoPoint::CMoPoint() : d_(newShape(CMoShapeData::Point)) {}
CMoPoint::CMoPoint(double x, double y) : CMoPoint()
{
    d_->parts[0][0] = {x, y};
}
CMoPoint CMoPoint::FromVariant(const CMoVariant& v)
{
    CMoPoint p(nullptr);
    p.d_ = ofKind(v, CMoShapeData::Point);
    return p;
}
double CMoPoint::GetX() const { return d_ ? d_->parts[0][0].x : 0.0; }
double CMoPoint::GetY() const { return d_ ? d_->parts[0][0].y : 0.0; }
void CMoPoint::SetX(double x) { if (d_) d_->parts[0][0].x = x; }
void CMoPoint::SetY(double y) { if (d_) d_->parts[0][0].y = y; }

// Points

CMoPoints::CMoPoints() : d_(newShape(CMoShapeData::Points)) {}
CMoPoints CMoPoints::FromVariant(const CMoVariant& v)
{
    CMoPoints p(nullptr);
    p.d_ = ofKind(v, CMoShapeData::Points);
    return p;
}
void CMoPoints::Add(const CMoPoint& p)
{
    if (d_ && p) d_->parts[0].push_back({p.GetX(), p.GetY()});
}
long CMoPoints::GetCount() const { return d_ ? static_cast<long>(d_->parts[0].size()) : 0; }
CMoPoint CMoPoints::Item(long index) const
{
    if (!d_ || index < 0 || index >= GetCount()) return CMoPoint(nullptr);
    const MoXY& p = d_->parts[0][static_cast<size_t>(index)];
    return CMoPoint(p.x, p.y);
}

// Parts

void CMoParts::Add(const CMoPoints& points)
{
    if (d_ && points) d_->parts.push_back(points.d_->parts[0]);
}
long CMoParts::GetCount() const { return d_ ? static_cast<long>(d_->parts.size()) : 0; }
CMoPoints CMoParts::Item(long index) const
{
    if (!d_ || index < 0 || index >= GetCount()) return CMoPoints(nullptr);
    CMoPoints p;
    p.d_->parts[0] = d_->parts[static_cast<size_t>(index)];
    return p;
}

// Rectangle

CMoRectangle::CMoRectangle() : d_(newShape(CMoShapeData::Rectangle)) {}
CMoRectangle::CMoRectangle(double left, double bottom, double right, double top) : CMoRectangle()
{
    d_->left = left;
    d_->bottom = bottom;
    d_->right = right;
    d_->top = top;
}
CMoRectangle CMoRectangle::FromVariant(const CMoVariant& v)
{
    CMoRectangle r(nullptr);
    r.d_ = ofKind(v, CMoShapeData::Rectangle);
    return r;
}
double CMoRectangle::GetLeft() const { return d_ ? d_->left : 0.0; }
double CMoRectangle::GetRight() const { return d_ ? d_->right : 0.0; }
double CMoRectangle::GetTop() const { return d_ ? d_->top : 0.0; }
double CMoRectangle::GetBottom() const { return d_ ? d_->bottom : 0.0; }
void CMoRectangle::SetLeft(double v) { if (d_) d_->left = v; }
void CMoRectangle::SetRight(double v) { if (d_) d_->right = v; }
void CMoRectangle::SetTop(double v) { if (d_) d_->top = v; }
void CMoRectangle::SetBottom(double v) { if (d_) d_->bottom = v; }
double CMoRectangle::GetWidth() const { return d_ ? d_->right - d_->left : 0.0; }
double CMoRectangle::GetHeight() const { return d_ ? d_->top - d_->bottom : 0.0; }
CMoPoint CMoRectangle::GetCenter() const
{
    if (!d_) return CMoPoint(nullptr);
    return CMoPoint((d_->left + d_->right) / 2.0, (d_->bottom + d_->top) / 2.0);
}
void CMoRectangle::ScaleRectangle(double factor)
{
    if (!d_) return;
    double cx = (d_->left + d_->right) / 2.0, cy = (d_->bottom + d_->top) / 2.0;
    double hw = (d_->right - d_->left) / 2.0 * factor, hh = (d_->top - d_->bottom) / 2.0 * factor;
    d_->left = cx - hw;
    d_->right = cx + hw;
    d_->bottom = cy - hh;
    d_->top = cy + hh;
}

// Line

CMoLine::CMoLine() : d_(newShape(CMoShapeData::Line)) {}
CMoLine CMoLine::FromVariant(const CMoVariant& v)
{
    CMoLine l(nullptr);
    l.d_ = ofKind(v, CMoShapeData::Line);
    return l;
}
CMoParts CMoLine::GetParts() const { return CMoParts(d_); }
CMoRectangle CMoLine::GetExtent() const { return extentOf(d_); }

// Polygon

CMoPolygon::CMoPolygon() : d_(newShape(CMoShapeData::Polygon)) {}
CMoPolygon CMoPolygon::FromVariant(const CMoVariant& v)
{
    CMoPolygon p(nullptr);
    p.d_ = ofKind(v, CMoShapeData::Polygon);
    return p;
}
CMoParts CMoPolygon::GetParts() const { return CMoParts(d_); }
CMoRectangle CMoPolygon::GetExtent() const { return extentOf(d_); }

CMoPoint CMoPolygon::GetCentroid() const
{
    if (!d_) return CMoPoint(nullptr);
    double l, b, r, t;
    if (!MoExtent(d_->parts, l, b, r, t)) return CMoPoint(nullptr);
    // Relative to a corner of the extent, so that far-off map coordinates lose no digits.
    double area = 0.0, ax = 0.0, ay = 0.0;   // twice the signed area and its moments
    double length = 0.0, lx = 0.0, ly = 0.0; // the outline, for a polygon without area
    for (const auto& ring : d_->parts) {
        size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            double x0 = ring[i].x - l, y0 = ring[i].y - b;
            double x1 = ring[(i + 1) % n].x - l, y1 = ring[(i + 1) % n].y - b;
            double c = x0 * y1 - x1 * y0;
            area += c;
            ax += (x0 + x1) * c;
            ay += (y0 + y1) * c;
            double s = std::hypot(x1 - x0, y1 - y0);
            length += s;
            lx += (x0 + x1) / 2.0 * s;
            ly += (y0 + y1) / 2.0 * s;
        }
    }
    double size = std::max(r - l, t - b);
    if (std::fabs(area) > 1e-12 * size * size && area != 0.0)
        return CMoPoint(l + ax / (3.0 * area), b + ay / (3.0 * area));
    if (length > 0.0) return CMoPoint(l + lx / length, b + ly / length);
    return CMoPoint(l, b);
}

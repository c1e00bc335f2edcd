#pragma once
// Shapes of the map data in map units: points, point lists, lines and polygons made of
// parts, and rectangles. Each class is a handle: copies refer to the same shape, as the
// system's code expects of them. A default-constructed handle holds a new shape; only a
// failed look-up (FromVariant, Item out of range, the extent of an empty shape) gives a
// null handle, on which every call does nothing and answers 0.
// Adding a point to a point list or a point list to the parts takes a copy of the
// coordinates, so one point object can be set and added again.
#include "platform/MoVariant.h"

#include <memory>
#include <vector>

struct MoXY {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const MoXY&, const MoXY&) = default;
};
using MoPart = std::vector<MoXY>;

class CMoShapeData {
public:
    enum Kind { Point, Points, Line, Polygon, Rectangle };
    explicit CMoShapeData(Kind k) : kind(k) {}
    virtual ~CMoShapeData() = default;
    const Kind kind;
    std::vector<MoPart> parts;         // Line, Polygon: the parts; Points: one part; Point: one point
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0; // Rectangle
};

class CMoPoint;
class CMoRectangle;

class CMoPoints {
public:
    CMoPoints();
    explicit CMoPoints(std::nullptr_t) {}
    static CMoPoints FromVariant(const CMoVariant& v);
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    void Add(const CMoPoint& p);
    long GetCount() const;
    CMoPoint Item(long index) const;  // a copy; null out of range
    operator CMoVariant() const { return CMoVariant(d_); }
    const std::shared_ptr<CMoShapeData>& Data() const { return d_; }

private:
    friend class CMoParts;
    std::shared_ptr<CMoShapeData> d_;
};

class CMoPoint {
public:
    CMoPoint();
    CMoPoint(double x, double y);
    explicit CMoPoint(std::nullptr_t) {}
    static CMoPoint FromVariant(const CMoVariant& v);
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    operator CMoVariant() const { return CMoVariant(d_); }
    const std::shared_ptr<CMoShapeData>& Data() const { return d_; }

private:
    std::shared_ptr<CMoShapeData> d_;
};

// The parts of a line or polygon: a view of its shape, so adding changes the shape.
class CMoParts {
public:
    CMoParts() = default;
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    void Add(const CMoPoints& points);
    long GetCount() const;
    CMoPoints Item(long index) const; // a copy; null out of range

private:
    friend class CMoLine;
    friend class CMoPolygon;
    explicit CMoParts(std::shared_ptr<CMoShapeData> d) : d_(std::move(d)) {}
    std::shared_ptr<CMoShapeData> d_;
};

class CMoRectangle {
public:
    CMoRectangle();                   // all sides 0
    CMoRectangle(double left, double bottom, double right, double top);
    explicit CMoRectangle(std::nullptr_t) {}
    static CMoRectangle FromVariant(const CMoVariant& v);
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    double GetLeft() const;
    double GetRight() const;
    double GetTop() const;            // the larger y
    double GetBottom() const;
    void SetLeft(double v);
    void SetRight(double v);
    void SetTop(double v);
    void SetBottom(double v);
    double GetWidth() const;          // right - left
    double GetHeight() const;         // top - bottom
    CMoPoint GetCenter() const;
    // Scales the rectangle about its centre: width and height are multiplied by factor.
    void ScaleRectangle(double factor);
    operator CMoVariant() const { return CMoVariant(d_); }
    const std::shared_ptr<CMoShapeData>& Data() const { return d_; }

private:
    std::shared_ptr<CMoShapeData> d_;
};

class CMoLine {
public:
    CMoLine();
    explicit CMoLine(std::nullptr_t) {}
    static CMoLine FromVariant(const CMoVariant& v);
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    CMoParts GetParts() const;
    CMoRectangle GetExtent() const;   // null when the line has no point
    operator CMoVariant() const { return CMoVariant(d_); }
    const std::shared_ptr<CMoShapeData>& Data() const { return d_; }

private:
    std::shared_ptr<CMoShapeData> d_;
};

class CMoPolygon {
public:
    CMoPolygon();
    explicit CMoPolygon(std::nullptr_t) {}
    static CMoPolygon FromVariant(const CMoVariant& v);
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    CMoParts GetParts() const;
    CMoRectangle GetExtent() const;   // null when the polygon has no point
    // The centre of gravity of the area; for a polygon without area (a ring of two points)
    // the middle of its outline; null when it has no point.
    CMoPoint GetCentroid() const;
    operator CMoVariant() const { return CMoVariant(d_); }
    const std::shared_ptr<CMoShapeData>& Data() const { return d_; }

private:
    std::shared_ptr<CMoShapeData> d_;
};

// Extent of the parts' points; false when there is none.
bool MoExtent(const std::vector<MoPart>& parts, double& left, double& bottom, double& right, double& top);

#include "platform/MoGeometry.h"

#include <gtest/gtest.h>

namespace {

void expectRect(const CMoRectangle& r, double left, double right, double bottom, double top)
{
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r.GetLeft(), left);
    EXPECT_DOUBLE_EQ(r.GetRight(), right);
    EXPECT_DOUBLE_EQ(r.GetBottom(), bottom);
    EXPECT_DOUBLE_EQ(r.GetTop(), top);
}

CMoPoints points(std::initializer_list<MoXY> xy)
{
    CMoPoints pts;
    for (const auto& p : xy) pts.Add(CMoPoint(p.x, p.y));
    return pts;
}

TEST(MoGeometryRectangle, SizesCentreAndScalingAboutTheCentre)
{
    CMoRectangle r(0.0, 0.0, 10.0, 10.0); // left, bottom, right, top
    EXPECT_DOUBLE_EQ(r.GetWidth(), 10.0);
    EXPECT_DOUBLE_EQ(r.GetHeight(), 10.0);
    CMoPoint c = r.GetCenter();
    EXPECT_DOUBLE_EQ(c.GetX(), 5.0);
    EXPECT_DOUBLE_EQ(c.GetY(), 5.0);
    r.ScaleRectangle(2.0);
    expectRect(r, -5.0, 15.0, -5.0, 15.0);
    r.ScaleRectangle(0.5);
    expectRect(r, 0.0, 10.0, 0.0, 10.0);

    CMoRectangle gk(3500000.0, 5700000.0, 3500300.0, 5700100.0);
    gk.ScaleRectangle(1.5);
    expectRect(gk, 3499925.0, 3500375.0, 5699975.0, 5700125.0);
    EXPECT_DOUBLE_EQ(gk.GetWidth(), 450.0);
    EXPECT_DOUBLE_EQ(gk.GetHeight(), 150.0);

    CMoRectangle set;
    set.SetLeft(1.0);
    set.SetRight(4.0);
    set.SetBottom(2.0);
    set.SetTop(8.0);
    expectRect(set, 1.0, 4.0, 2.0, 8.0);
}

TEST(MoGeometryRectangle, NullHandlesAnswerZeroAndDoNothing)
{
    CMoRectangle none = CMoRectangle::FromVariant(CMoVariant(1));
    EXPECT_FALSE(none);
    none.ScaleRectangle(2.0);
    none.SetLeft(3.0);
    EXPECT_EQ(none.GetLeft(), 0.0);
    EXPECT_EQ(none.GetWidth(), 0.0);
    EXPECT_FALSE(none.GetCenter());
    CMoPoint p = CMoPoints().Item(0);
    EXPECT_FALSE(p);
    EXPECT_EQ(p.GetX(), 0.0);
    p.SetY(1.0);
}

TEST(MoGeometryParts, AddingCopiesSoOnePointCanBeAddedTwice)
{
    CMoPoint p(10.0, 20.0);
    CMoPoints pts;
    pts.Add(p);
    p.SetX(30.0);
    p.SetY(40.0);
    pts.Add(p);
    ASSERT_EQ(pts.GetCount(), 2);
    EXPECT_EQ(pts.Item(0).GetX(), 10.0);
    EXPECT_EQ(pts.Item(0).GetY(), 20.0);
    EXPECT_EQ(pts.Item(1).GetX(), 30.0);
    EXPECT_FALSE(pts.Item(2));
    EXPECT_FALSE(pts.Item(-1));

    CMoLine line;
    line.GetParts().Add(pts);
    pts.Add(CMoPoint(50.0, 60.0)); // the line keeps its copy
    CMoParts parts = line.GetParts();
    ASSERT_EQ(parts.GetCount(), 1);
    EXPECT_EQ(parts.Item(0).GetCount(), 2);
    expectRect(line.GetExtent(), 10.0, 30.0, 20.0, 40.0);
    EXPECT_FALSE(CMoLine().GetExtent());
}

TEST(MoGeometryPolygon, CentroidOfAreasOutlinesAndEmptyPolygons)
{
    CMoPolygon square;
    square.GetParts().Add(points({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    CMoPoint c = square.GetCentroid();
    EXPECT_NEAR(c.GetX(), 5.0, 1e-9);
    EXPECT_NEAR(c.GetY(), 5.0, 1e-9);

    // An L shape: its centre of gravity is not the middle of its extent.
    CMoPolygon ell;
    ell.GetParts().Add(points({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}}));
    c = ell.GetCentroid();
    EXPECT_NEAR(c.GetX(), 25.0 / 3.0, 1e-9);
    EXPECT_NEAR(c.GetY(), 25.0 / 3.0, 1e-9);
    expectRect(ell.GetExtent(), 0.0, 20.0, 0.0, 20.0);

    // A square with a square hole in one corner, at Gauss-Krueger coordinates.
    CMoPolygon holed;
    const double x0 = 3500000.0, y0 = 5700000.0;
    holed.GetParts().Add(points({{x0, y0}, {x0, y0 + 4}, {x0 + 4, y0 + 4}, {x0 + 4, y0}}));
    holed.GetParts().Add(points({{x0, y0}, {x0 + 2, y0}, {x0 + 2, y0 + 2}, {x0, y0 + 2}}));
    c = holed.GetCentroid();
    EXPECT_NEAR(c.GetX() - x0, 7.0 / 3.0, 1e-6);
    EXPECT_NEAR(c.GetY() - y0, 7.0 / 3.0, 1e-6);

    // The model's link polygons have two points and no area.
    CMoPolygon link;
    link.GetParts().Add(points({{10, 20}, {30, 40}}));
    c = link.GetCentroid();
    EXPECT_NEAR(c.GetX(), 20.0, 1e-9);
    EXPECT_NEAR(c.GetY(), 30.0, 1e-9);

    CMoPolygon single;
    single.GetParts().Add(points({{7, 8}}));
    c = single.GetCentroid();
    EXPECT_EQ(c.GetX(), 7.0);
    EXPECT_EQ(c.GetY(), 8.0);

    EXPECT_FALSE(CMoPolygon().GetCentroid());
    EXPECT_FALSE(CMoPolygon().GetExtent());
}

} // namespace

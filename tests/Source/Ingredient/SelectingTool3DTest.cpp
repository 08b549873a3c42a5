/*
 * Checks how a marquee turns into a set of picked points, a closed polygon and bounds. A rectangle
 * is built from its press point and the current point, while a lasso has its mode set first and
 * then takes its whole outline. A picked point is a pair: the index of its list, then its index in
 * that list. SelectPoints replaces what the given set held before.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "Source/Ingredient/SelectingTool3D.h"

using namespace Quilvane;

namespace {

using Picked = std::set<std::pair<int32_t, int32_t>>;

SelectingTool3D Rectangle(const vec2& press, const vec2& current)
{
    SelectingTool3D marquee;
    marquee.AddPoint(press);
    marquee.SetCurrentPoint(current);
    return marquee;
}

SelectingTool3D Lasso(const std::vector<vec2>& points)
{
    SelectingTool3D marquee;
    marquee.SetMode(SelectingTool3D::kLasso);
    for (const vec2& p : points)
        marquee.AddPoint(p);
    // back() on an empty vector is undefined, so a lasso without points gets the origin.
    marquee.SetCurrentPoint(points.empty() ? vec2(0, 0) : points.back());
    return marquee;
}

} // namespace

// Which points a region takes: a rectangle either way it was dragged, its
// left edge left out, a lasso decided by the vertical ray where the
// horizontal one meets a corner, and too short a lasso taking nothing.
TEST(SelectingTool3D, SelectsThePointsInsideTheRegion)
{
    const std::vector<std::vector<vec2>> positions = {
        {{1, 1}, {5, 5}, {0, 2}, {3, 3}},
        {{2, 8}, {-1, 1}},
    };
    struct Case {
        const char* name;
        SelectingTool3D marquee;
        Picked picked;
    };
    // In the first list (0, 2) lies on the box's left edge and (5, 5) lies outside, which leaves
    // indexes 0 and 3.
    Case cases[] = {
        {"lower left to upper right", Rectangle({0, 0}, {4, 4}), {{0, 0}, {0, 3}}},
        {"upper right to lower left", Rectangle({4, 4}, {0, 0}), {{0, 0}, {0, 3}}},
        {"a lasso through a point's height",
         Lasso({{-2, 0}, {4, 0}, {4, 3}, {6, 9}, {-2, 9}}),
         {{0, 0}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}},
        {"a lasso of two points", Lasso({{-5, -5}, {9, 9}}), {}},
    };
    for (Case& c : cases) {
        // The entry put in beforehand must be gone after the call.
        Picked picked{{7, 7}};
        c.marquee.SelectPoints(positions, picked);
        EXPECT_EQ(picked, c.picked) << c.name;
    }
    SelectingTool3D empty;
    Picked none{{1, 1}};
    empty.SelectPoints({}, none);
    EXPECT_TRUE(none.empty());
}

TEST(SelectingTool3D, ARectangleClosesIntoItsFourCornersAndALassoStaysAsDrawn)
{
    SelectingTool3D box = Rectangle({3, -1}, {-2, 4});
    box.MakeRectanglePolygon();
    // The corners run from the lowest x and y, along x first, wherever the drag began.
    const std::vector<vec2> corners{{-2, -1}, {3, -1}, {3, 4}, {-2, 4}};
    ASSERT_EQ(box.GetPoints().size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(box.GetPoints()[i].x, corners[i].x) << i;
        EXPECT_EQ(box.GetPoints()[i].y, corners[i].y) << i;
    }
    SelectingTool3D lasso = Lasso({{0, 0}, {5, 0}, {2, 3}});
    lasso.MakeRectanglePolygon();
    EXPECT_EQ(lasso.GetPoints().size(), 3u);
    lasso.Clear();
    EXPECT_TRUE(lasso.IsEmpty());
    EXPECT_EQ(lasso.GetMode(), SelectingTool3D::kLasso);
}

// A maximum that started at zero would stay there, since all coordinates are negative. The upper
// bound mixes two points: x from the second, y from the third.
TEST(SelectingTool3D, TheBoundsOfANegativeMarqueeStayNegative)
{
    SelectingTool3D marquee = Lasso({{-9, -8}, {-3, -7}, {-5, -2}});
    vec2 low;
    vec2 high;
    marquee.GetBounds(low, high);
    EXPECT_EQ(low.x, -9.0f);
    EXPECT_EQ(low.y, -8.0f);
    EXPECT_EQ(high.x, -3.0f);
    EXPECT_EQ(high.y, -2.0f);
}

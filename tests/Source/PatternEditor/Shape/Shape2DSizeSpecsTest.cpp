/*
 * Checks how a shape gathers the per-size positions of its points, both as a table of all sizes
 * keyed by point and as a list for one size index, from which points lacking that size are left
 * out.
 */
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

// Outline points first, then each line's control points, each with its own
// per-size positions.
TEST(Shape2DSizeSpecs, OutlineAndControlPointsWithTheirSizePositions)
{
    Shape2D shape({vec2(0, 0), vec2(50, 80), vec2(100, 0)}, {0, 1, 0}, nullptr, true, false, false);
    ASSERT_EQ(shape.GetPointList().size(), 2u);
    Point* control = shape.GetLineList()[0]->GetControlPoints()[0];
    ASSERT_NE(control, nullptr);
    // Two sizes for the outline points, then three for the control point, so that size index 2
    // tells them apart.
    shape.ResetSizePositions(2);
    control->SetSizePositions({vec2(50, 80), vec2(50, 90), vec2(50, 95)});

    std::map<Point*, std::vector<vec2>> table;
    table[control] = {vec2(1, 1)}; // replaced, not appended to
    shape.CollectPointSizeSpecs(table);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[shape.GetPointList()[1]].size(), 2u);
    ASSERT_EQ(table[control].size(), 3u);
    EXPECT_FLOAT_EQ(table[control][2].y, 95.0f);

    std::vector<std::pair<Point*, vec2>> atSize;
    shape.CollectPointSizeSpecsAt(1, atSize);
    ASSERT_EQ(atSize.size(), 3u);
    EXPECT_EQ(atSize[0].first, shape.GetPointList()[0]);
    EXPECT_EQ(atSize[1].first, shape.GetPointList()[1]);
    EXPECT_EQ(atSize[2].first, control);
    EXPECT_FLOAT_EQ(atSize[2].second.y, 90.0f);

    // Emptied so that the count below comes from the second call alone.
    atSize.clear();
    shape.CollectPointSizeSpecsAt(2, atSize);
    ASSERT_EQ(atSize.size(), 1u); // only the control point has a third size
    EXPECT_EQ(atSize[0].first, control);
}

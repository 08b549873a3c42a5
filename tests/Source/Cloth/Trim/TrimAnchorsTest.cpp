// The trims' anchor points: a button head answers the last line of its
// outline with its placement, any other shape its outline points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/TrimAnchors.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

TEST(TrimAnchors, AButtonAnswersItsLastOutlineLineWithItsPlacementAndAShapeItsPoints)
{
    // Shapes take the document's current fabric.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    ButtonHead button;
    button.BuildPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, nullptr, true, false, false);
    const mat4 placed = Mat4Translation(vec3(3, 4, 5));
    button.SetTransformMatrix(placed);
    int count = 0;
    mat4 placement = Mat4Identity();
    const vec3* points = GetTrimAnchorPoints(&button, count, placement);
    ASSERT_NE(points, nullptr);
    // The closing line runs from the last corner back to the first.
    ASSERT_EQ(count, 2);
    EXPECT_FLOAT_EQ(points[0].y, 10.0f);
    EXPECT_FLOAT_EQ(points[1].x, 0.0f);
    EXPECT_FLOAT_EQ(points[1].y, 0.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(placement[i], placed[i]) << i;

    Pattern square(std::vector<vec2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    placement = Mat4Translation(vec3(1, 1, 1));
    points = GetTrimAnchorPoints(&square, count, placement);
    ASSERT_EQ(count, 4);
    EXPECT_FLOAT_EQ(points[1].x, 100.0f);
    EXPECT_FLOAT_EQ(placement[12], 1.0f) << "a shape leaves the placement alone";

    Element plain;
    EXPECT_EQ(GetTrimAnchorPoints(&plain, count, placement), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetTrimAnchorPoints(nullptr, count, placement), nullptr);
    EXPECT_EQ(count, 0);
}

// A point snapshot puts moved points back together with their symmetric
// twins, which the edit moved with them.
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

using ShapePointLineTest = QuilvanixTest::PatternMeshTest;

TEST_F(ShapePointLineTest, SwappedPositionsReachTheSymmetricTwin)
{
    Pattern left(QuilvanixTest::kSquare);
    Pattern right(QuilvanixTest::kSquare);
    // Linking the shapes links their points.
    left.SetPartner(&right);
    Point* moved = left.GetLineList()[0]->GetStartPoint();
    Point* twin = right.GetLineList()[0]->GetStartPoint();
    ASSERT_EQ(moved->GetPartner(), twin);
    const vec2 start = moved->GetPosition2D();
    const vec2 target(start.x - 10.0f, start.y - 5.0f);

    PointList points(false);
    points.push_back(moved);
    ShapePointLine snapshot(&left, points, points, 0);
    ASSERT_FALSE(snapshot.entirelySelected);
    // The edit moves the point with its twin.
    Point::MoveLinked(moved, target, true);
    ASSERT_EQ(twin->GetPosition2D().x, target.x);

    for (const vec2& expected : {start, target, start}) {
        snapshot.SwapPositions();
        EXPECT_EQ(moved->GetPosition2D().x, expected.x);
        EXPECT_EQ(moved->GetPosition2D().y, expected.y);
        EXPECT_EQ(twin->GetPosition2D().x, expected.x);
        EXPECT_EQ(twin->GetPosition2D().y, expected.y);
    }
    SymmetryPairVector unlinked;
    left.Unlink(unlinked);
}

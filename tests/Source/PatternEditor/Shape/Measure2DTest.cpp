// Building the 2D measures of points and lines against the outline of the
// owning pattern.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/LineFixtures.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

enum { Up = 0, Left = 1, Down = 2, Right = 3 };

// A closed outline through the corners, straight lines in order.
void BuildOutline(Shape2D& shape, const std::vector<vec2>& corners)
{
    std::vector<Point*> points;
    for (const vec2& c : corners)
        points.push_back(shape.AppendOutlinePoint(new Point(c, false)));
    for (size_t i = 0; i < points.size(); ++i)
        shape.AppendOutlineLine(new Line(points[i], points[(i + 1) % points.size()], false, ElementOrigin()));
}

// A 100 × 100 pattern with an inner shape that holds the measured lines.
struct MeasureScene {
    Shape2D pattern;
    Shape2D inner;

    MeasureScene()
    {
        BuildOutline(pattern, {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)});
        pattern.SetOwnerPattern(&pattern);
        inner.SetOwnerPattern(&pattern);
    }

    Line* AddInnerLine(const vec2& a, const vec2& b, int type = 0, const std::vector<vec2>& controls = {})
    {
        Point* start = inner.AppendOutlinePoint(new Point(a, false));
        Point* end = inner.AppendOutlinePoint(new Point(b, false));
        return inner.AppendOutlineLine(new Line(start, end, controls, type, false, ElementOrigin(), ElementOrigin()));
    }
};

} // namespace

TEST(Measure2D, PointMeasuresRunToThePatternOutline)
{
    MeasureScene scene;
    Measure2D measure;
    measure.SetDirectionShown(Left, true);
    measure.SetOutMeasureShown(Up, true);
    measure.BuildForPoint(&scene.inner, vec2(30, 40), false);
    ASSERT_EQ(measure.GetCenterSegments().size(), 2u);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[0], 30, 40, 1e-5f);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[1], 0, 40, 1e-4f);
    EXPECT_TRUE(measure.GetOutSegments().empty());
    EXPECT_FALSE(measure.IsOutMeasureShown(Up)); // points have no out measures

    measure.BuildForPoint(&scene.inner, vec2(30, 40), true);
    ASSERT_EQ(measure.GetCenterSegments().size(), 8u);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[1], 30, 100, 1e-4f);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[5], 30, 0, 1e-4f);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[7], 100, 40, 1e-4f);

    // Outside the pattern nothing; on its outline the measures stay, and the
    // outline line through the origin does not stop the ray.
    measure.BuildForPoint(&scene.inner, vec2(130, 40), true);
    EXPECT_TRUE(measure.GetCenterSegments().empty());
    measure.BuildForPoint(&scene.inner, vec2(50, 0), true);
    ASSERT_EQ(measure.GetCenterSegments().size(), 8u);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[1], 50, 100, 1e-4f);

    // Without a shape, or a shape without a pattern, the lists are emptied.
    Shape2D loose;
    measure.BuildForPoint(&loose, vec2(30, 40), true);
    EXPECT_TRUE(measure.GetCenterSegments().empty());
    measure.BuildForPoint(nullptr, vec2(30, 40), true);
    EXPECT_TRUE(measure.GetCenterSegments().empty());
    EXPECT_TRUE(measure.IsDirectionShown(Left));
}

TEST(Measure2D, RaysKeepTheNearestCrossing)
{
    // A U-shaped pattern: the ray from inside the right arm to the left
    // crosses the arm's inner side first and the left edge last in line
    // order; the measure stops at the arm.
    Shape2D pattern;
    BuildOutline(pattern, {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(70, 100), vec2(70, 30), vec2(30, 30),
                           vec2(30, 100), vec2(0, 100)});
    vec2 hit(-1, -1);
    ASSERT_TRUE(Measure2D::CastRayToOutline(&pattern, vec2(90, 60), vec2(89, 60), hit));
    EXPECT_VEC2_NEAR(hit, 70, 60, 1e-4f);
    // Nothing ahead: the hit is left as it was.
    hit = vec2(-1, -1);
    EXPECT_FALSE(Measure2D::CastRayToOutline(&pattern, vec2(150, 60), vec2(151, 60), hit));
    EXPECT_VEC2_NEAR(hit, -1, -1, 0.0f);
}

TEST(Measure2D, LineMeasuresFromTheMidpointOrTheNearestSample)
{
    MeasureScene scene;
    Line* straight = scene.AddInnerLine(vec2(30, 40), vec2(70, 40));
    Measure2D& measure = straight->GetMeasure();
    measure.SetDirectionShown(Up, true);
    measure.SetDirectionShown(Right, true);
    measure.BuildForLine(&scene.inner, straight, false);
    ASSERT_EQ(measure.GetCenterSegments().size(), 4u);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[0], 50, 40, 1e-4f);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[1], 50, 100, 1e-4f);
    EXPECT_VEC2_NEAR(measure.GetCenterSegments()[3], 100, 40, 1e-4f);

    Line* curve = scene.AddInnerLine(vec2(20, 50), vec2(80, 50), 2, {vec2(50, 70)});
    ASSERT_FALSE(curve->GetCurvePoints().empty());
    float top = 0.0f;
    for (const Point* sample : curve->GetCurvePoints())
        top = std::max(top, sample->GetPosition2D().y);
    curve->GetMeasure().SetDirectionShown(Up, true);
    curve->GetMeasure().BuildForLine(&scene.inner, curve, false);
    const std::vector<vec2>& up = curve->GetMeasure().GetCenterSegments();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_NEAR(up[0].y, top, 1e-4f); // the sample nearest to the outline above
    EXPECT_NEAR(up[1].y, 100.0f, 1e-4f);
    EXPECT_NEAR(up[1].x, up[0].x, 1e-4f);
}

TEST(Measure2D, LengthsPerDirectionAndTheAnchorForATypedLength)
{
    MeasureScene scene;
    Shape2D square;
    BuildOutline(square, {vec2(20, 30), vec2(40, 30), vec2(40, 50), vec2(20, 50)});
    square.SetOwnerPattern(&scene.pattern);
    Measure2D measure;
    measure.BuildForShapeAt(&square, vec2(30, 40), true);

    struct Case {
        int direction;
        float center;
        float out;
    };
    for (const Case& c : {Case{Up, 60, 50}, Case{Left, 30, 20}, Case{Down, 40, 30}, Case{Right, 70, 60}}) {
        SCOPED_TRACE(c.direction);
        EXPECT_NEAR(measure.GetLength(c.direction, false), c.center, 1e-4f);
        EXPECT_NEAR(measure.GetLength(c.direction, true), c.out, 1e-4f);
    }
    EXPECT_EQ(measure.GetLength(4, false), 0.0f);
    EXPECT_EQ(measure.GetLength(-1, true), 0.0f);

    // The anchor moves along the direction; the partner grows by as much.
    const vec2 left = measure.GetAnchorForLength(10, Left, true);
    EXPECT_NEAR(left.x, 20.0f, 1e-4f);
    EXPECT_NEAR(left.y, 40.0f, 1e-4f);
    const vec2 up = measure.GetAnchorForLength(50, Up, false);
    EXPECT_NEAR(up.x, 30.0f, 1e-4f);
    EXPECT_NEAR(up.y, 50.0f, 1e-4f);
    const vec2 same = measure.GetAnchorForLength(10, 7, false);
    EXPECT_EQ(same.x, 30.0f);
    EXPECT_EQ(same.y, 40.0f);

    // Rebuilt at the new anchor (the square moved with it), the typed length holds.
    square.TranslateByWorldOffset(vec2(-10, 0));
    measure.BuildForShapeAt(&square, left, true);
    EXPECT_NEAR(measure.GetLength(Left, true), 10.0f, 1e-4f);
    EXPECT_NEAR(measure.GetLength(Right, true), 70.0f, 1e-4f);

    // A point has no out pairs: outline mode reads its centre lengths.
    measure.BuildForPoint(&scene.inner, vec2(30, 40), true);
    EXPECT_NEAR(measure.GetLength(Right, true), 70.0f, 1e-4f);
    // Outside the pattern nothing is built and every length is 0.
    measure.BuildForPoint(&scene.inner, vec2(130, 40), true);
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(measure.GetLength(d, false), 0.0f);
}

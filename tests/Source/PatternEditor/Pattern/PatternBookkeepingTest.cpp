#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/PatternOutline.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::OutlineCorners;

namespace {

ShapeOutline Square(float x0, float y0, float size)
{
    ShapeOutline outline;
    outline.closed = true;
    outline.points = QuilvanixTest::Rect(x0, y0, x0 + size, y0 + size);
    outline.segments.resize(4);
    return outline;
}

void ExpectNear(const vec2& a, const vec2& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class PatternBookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override { QuilvanixTest::AddTestFabric(); }
};

// Imported rows rebuild the pattern (row 0) and the inner shape whose origin
// names row 1, recentred on the pattern's former bounds, whose centre is the
// new translation: the rows land where the file put them. No rows change
// nothing.
TEST_F(PatternBookkeepingTest, DxfRowsRebuildThePatternAndItsInnerShapes)
{
    Pattern pattern(Square(0.0f, 0.0f, 40.0f), nullptr);
    Shape2D* inner = QuilvanixTest::AddInner(pattern, QuilvanixTest::Rect(5.0f, 5.0f, 10.0f, 10.0f));
    inner->SetElementOrigin(ElementOrigin(QString(), 1, 0, false, true));

    EXPECT_FALSE(pattern.ApplyDxfShapeRows({}));
    ExpectNear(OutlineCorners(pattern)[2], vec2(40.0f, 40.0f));

    const std::vector<ShapeOutline> rows = {Square(0.0f, 0.0f, 60.0f), Square(30.0f, 30.0f, 10.0f)};
    ASSERT_TRUE(pattern.ApplyDxfShapeRows(rows));
    EXPECT_NEAR(pattern.GetLocalMatrix()[6], 20.0f, 1e-4f);
    EXPECT_NEAR(pattern.GetLocalMatrix()[7], 20.0f, 1e-4f);
    const std::vector<vec2> corners = OutlineCorners(pattern);
    ASSERT_EQ(corners.size(), 4u);
    ExpectNear(corners[0], vec2(0.0f, 0.0f));
    ExpectNear(corners[2], vec2(60.0f, 60.0f));
    ASSERT_EQ(inner->GetLineList().size(), 4u);
    ExpectNear(inner->GetLineList()[0]->GetStartPoint()->GetPosition2D(), vec2(10.0f, 10.0f));
}

// The table's name is kept; with a conversion Bezier lines become curves
// through points along the same course, without one they stay.
TEST_F(PatternBookkeepingTest, GradingTableConvertsBezierLines)
{
    ShapeOutline outline = Square(0.0f, 0.0f, 40.0f);
    outline.segments[0].type = 3;
    outline.segments[0].controlPoints = {vec2(10.0f, -10.0f), vec2(30.0f, -10.0f)};
    Pattern pattern(outline, nullptr);
    Line* curve = pattern.GetLineList()[0];
    const vec2 middle = curve->EvaluateAt(0.5f);

    pattern.AssignGradingRuleTable(QStringLiteral("Table"), 0);
    EXPECT_EQ(pattern.qsGradeRuleName, QStringLiteral("Table"));
    EXPECT_EQ(curve->GetType(), 3);

    pattern.AssignGradingRuleTable(QStringLiteral("Table"), 1);
    EXPECT_EQ(curve->GetType(), 2);
    EXPECT_GT(curve->GetCurvePointCount(), 0u);
    EXPECT_NEAR(curve->EvaluateAt(0.5f).y, middle.y, 0.5f);
    EXPECT_EQ(pattern.GetLineList()[1]->GetType(), 0);
}

// A curve through many points on a gentle arc keeps fewer points along the
// same course; a curve that needs its points keeps them.
TEST_F(PatternBookkeepingTest, OptimisingCurvePointsDropsWhatTheCourseDoesNotNeed)
{
    ShapeOutline outline = Square(0.0f, 0.0f, 100.0f);
    outline.segments[0].type = 2;
    for (int i = 1; i < 20; ++i) {
        const float x = 5.0f * static_cast<float>(i);
        outline.segments[0].controlPoints.emplace_back(x, -0.002f * x * (100.0f - x));
    }
    Pattern pattern(outline, nullptr);
    Line* curve = pattern.GetLineList()[0];
    const unsigned int before = curve->GetCurvePointCount();
    const vec2 middle = curve->EvaluateAt(0.5f);

    pattern.OptimizeCurvePoints(1.0f);
    EXPECT_EQ(curve->GetType(), 2);
    EXPECT_LT(curve->GetCurvePointCount(), before);
    EXPECT_NEAR(curve->EvaluateAt(0.5f).y, middle.y, 1.0f);
}

} // namespace

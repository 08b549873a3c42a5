// Direction constraints, the guide lines and the 2D grid's layout and
// settings of the 2D editor.
#include <cmath>

#include <gtest/gtest.h>

#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixture.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class Editor2DConstraints : public Editor2DFixture {
protected:
    vec2 AxisOffset(const vec2& pointer, const vec2& reference)
    {
        Tool().SetCurrentPoint(pointer);
        vec2 offset(0.0f, 0.0f);
        editor.ConstrainToAxisDirections(offset, reference);
        return offset;
    }
};

} // namespace

TEST_F(Editor2DConstraints, PointerIsHeldOnTheNearestAxisOrDiagonal)
{
    struct Case {
        vec2 pointer, expected;
    };
    const Case cases[] = {
        {vec2(10, 3), vec2(10, 0)},        {vec2(10, 9), vec2(9.5f, 9.5f)}, {vec2(2, 10), vec2(0, 10)},
        {vec2(-10, 9), vec2(-9.5f, 9.5f)}, {vec2(-10, -2), vec2(-10, 0)},   {vec2(0, 0), vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
        const vec2 offset = AxisOffset(c.pointer, vec2(0, 0));
        EXPECT_NEAR(offset.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-4f);
    }

    // The guides are the four lines through the reference, 10000 mm each way.
    AxisOffset(vec2(10, 3), vec2(5, 7));
    const std::vector<vec2> expected = {vec2(10005, 7),     vec2(-9995, 7),     vec2(5, 10007),     vec2(5, -9993),
                                        vec2(10005, 10007), vec2(-9995, -9993), vec2(-9995, 10007), vec2(10005, -9993)};
    ASSERT_EQ(editor.GetGuidePoints().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(editor.GetGuidePoints()[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(editor.GetGuidePoints()[i].y, expected[i].y) << i;
    }
}

TEST_F(Editor2DConstraints, GridSnappingRoundsTheOffsetLengthToTheStep)
{
    Tool().SetGridOn(true);
    Tool().SetSnapDistance(10.0f);
    struct Case {
        vec2 pointer, expected;
    };
    const Case cases[] = {
        {vec2(14.9f, 0), vec2(10, 0)},
        {vec2(15, 0), vec2(20, 0)},
        {vec2(4.9f, 0), vec2(0, 0)},
        // Along the diagonal direction: 15·√2 ≈ 21.2 rounds to 20.
        {vec2(15, 15), vec2(20 / std::sqrt(2.0f), 20 / std::sqrt(2.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
        const vec2 offset = AxisOffset(c.pointer, vec2(0, 0));
        EXPECT_NEAR(offset.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-4f);
    }
}

// A step of 0 (or one that is not a number) once divided by zero: the grid
// takes 0.1 mm as its smallest step.
TEST_F(Editor2DConstraints, GridStepBelowATenthOfAMillimetreCountsAsATenth)
{
    Tool().SetGridOn(true);
    for (const float step : {0.0f, -3.0f, std::nanf("")}) {
        SCOPED_TRACE(step);
        Tool().SetSnapDistance(step);
        EXPECT_FLOAT_EQ(Editor2D::GetGridStep(), 0.1f);
        const vec2 offset = AxisOffset(vec2(10.26f, 1), vec2(0, 0));
        EXPECT_NEAR(offset.x, 10.3f, 1e-4f);
        EXPECT_EQ(offset.y, 0.0f);
    }

    // The property page's distance: refused when not a number, raised to
    // the smallest step.
    Tool().SetSnapDistance(10.0f);
    editor.SetGridDistanceDisplay(std::nan(""));
    EXPECT_FLOAT_EQ(Tool().GetSnapDistance(), 10.0f);
    editor.SetGridDistanceDisplay(0.0);
    EXPECT_FLOAT_EQ(Tool().GetSnapDistance(), 0.1f);
}

TEST_F(Editor2DConstraints, GivenDirectionsAndNoDirections)
{
    // The first of equally near feet stays.
    Tool().SetCurrentPoint(vec2(5, 5));
    vec2 offset(0, 0);
    editor.ConstrainToDirections(offset, vec2(0, 0), {vec2(2, 0), vec2(0, 3)});
    EXPECT_FLOAT_EQ(offset.x, 5.0f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);
    EXPECT_EQ(editor.GetGuidePoints().size(), 4u);

    // No direction: the offset stays and the guides go.
    offset = vec2(7, 8);
    editor.ConstrainToDirections(offset, vec2(0, 0), {});
    EXPECT_FLOAT_EQ(offset.x, 7.0f);
    EXPECT_FLOAT_EQ(offset.y, 8.0f);
    EXPECT_TRUE(editor.GetGuidePoints().empty());
}

TEST_F(Editor2DConstraints, PickedElementGivesItsDirections)
{
    // Nothing picked: (1, 0), the guides untouched.
    AxisOffset(vec2(10, 3), vec2(0, 0));
    const std::vector<vec2> guides = editor.GetGuidePoints();
    vec2 offset(0, 0);
    editor.ConstrainToPickedElement(offset);
    EXPECT_FLOAT_EQ(offset.x, 1.0f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);
    EXPECT_EQ(editor.GetGuidePoints().size(), guides.size());

    // A picked corner of a square: along its sides.
    auto shape = MakePolygon(Square(0.0f, 0.0f, 100.0f));
    shape->SetPickedPoint(shape->GetPointList()[1]);
    editor.SetCurrentShape(shape.get());
    Tool().SetCurrentPoint(vec2(104, 50));
    editor.ConstrainToPickedElement(offset);
    const vec2 corner = shape->GetPointList()[1]->GetPosition2D();
    EXPECT_NEAR(corner.x + offset.x, 100.0f, 1e-3f);
    EXPECT_NEAR(corner.y + offset.y, 50.0f, 1e-3f);
    EXPECT_FALSE(editor.GetGuidePoints().empty());
}

TEST_F(Editor2DConstraints, ShapeLineGivesTangentAndNormalAtItsMiddle)
{
    auto shape = MakePolygon({vec2(0, 0), vec2(100, 0)}, false);
    Tool().SetCurrentPoint(vec2(70, 4));
    vec2 offset(0, 0);
    editor.ConstrainToShapeLine(offset, shape.get());
    EXPECT_NEAR(offset.x, 20.0f, 1e-3f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
    Tool().SetCurrentPoint(vec2(52, 30));
    editor.ConstrainToShapeLine(offset, shape.get());
    EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(offset.y, 30.0f, 1e-3f);
}

TEST_F(Editor2DConstraints, GridLayoutFollowsTheZoom)
{
    Editor2D::GridLines fine;
    Editor2D::GridLines coarse;
    EXPECT_FALSE(editor.ComputeGrid(800, fine, coarse)) << "the grid is hidden";
    EXPECT_FALSE(fine.drawn || coarse.drawn);

    Tool().SetGridShown(true);
    Tool().SetSnapDistance(10.0f);
    // 800 pixels over 1000 mm: 8 pixels a cell shows no fine grid.
    window.SetHalfWidth(500.0f);
    ASSERT_TRUE(editor.ComputeGrid(800, fine, coarse));
    EXPECT_FALSE(fine.drawn);
    EXPECT_TRUE(coarse.drawn);
    EXPECT_FLOAT_EQ(coarse.step, 100.0f);
    editor.SetGridAutoAdjust(false);
    editor.ComputeGrid(800, fine, coarse);
    EXPECT_FLOAT_EQ(coarse.step, 10.0f);

    // 800 pixels over 600 mm: 13 pixels a cell.
    window.SetHalfWidth(300.0f);
    editor.ComputeGrid(800, fine, coarse);
    EXPECT_TRUE(fine.drawn);
    EXPECT_FLOAT_EQ(fine.step, 10.0f);
    const Camera& camera = *window.GetActive2DCamera();
    EXPECT_LE(fine.xFirst * 10.0, camera.GetPosition().x - 300.0);
    EXPECT_GE(fine.xLast * 10.0, camera.GetPosition().x + 300.0);
}

// A view narrower than one cell once divided by a cell count of zero; a
// fine step over a wide view would draw hundreds of thousands of lines.
TEST_F(Editor2DConstraints, GridWithoutWholeCellsOrOverTheLineCapIsNotDrawn)
{
    Tool().SetGridShown(true);
    Editor2D::GridLines fine;
    Editor2D::GridLines coarse;

    Tool().SetSnapDistance(100.0f);
    window.SetHalfWidth(10.0f);
    ASSERT_TRUE(editor.ComputeGrid(800, fine, coarse));
    EXPECT_FALSE(fine.drawn);
    EXPECT_TRUE(coarse.drawn);

    Tool().SetSnapDistance(0.1f);
    editor.SetGridAutoAdjust(false);
    window.SetHalfWidth(10000.0f);
    ASSERT_TRUE(editor.ComputeGrid(800, fine, coarse));
    EXPECT_FALSE(fine.drawn);
    EXPECT_FALSE(coarse.drawn);
    EXPECT_GT(coarse.xLast - coarse.xFirst, Editor2D::kMaxGridLinesPerFamily);
}

TEST_F(Editor2DConstraints, GridPropertiesReachTheTool)
{
    editor.SetShowGrid(true);
    editor.SetSnapToGrid(true);
    EXPECT_TRUE(Tool().IsGridShown());
    EXPECT_TRUE(editor.GetShowGrid());
    EXPECT_TRUE(editor.GetSnapToGrid());
    Library::GetInstance()->GetCurrentUnitRef() = 4; // mm
    editor.SetGridDistanceDisplay(12.5);
    EXPECT_FLOAT_EQ(Tool().GetSnapDistance(), 12.5f);
    EXPECT_DOUBLE_EQ(editor.GetGridDistanceDisplay(), 12.5);

    // The switches are shared by every 2D tool, so that they hold with
    // whichever tool is current and without one; the distance needs a tool.
    frame.Set2DWindowHost(nullptr);
    EXPECT_TRUE(editor.GetShowGrid());
    EXPECT_DOUBLE_EQ(editor.GetGridDistanceDisplay(), 0.0);
    editor.SetShowGrid(false);
    EXPECT_FALSE(PatternWindowSnappingBase::IsGridShown());
}

// Dragging in the pattern edit modes: the move and its constraints, the
// rotation with its 45-degree snap, the live transform of the dragged
// shapes, the pivot, pulling handles out of a corner, and the snap targets.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Point.h"
#include "support/Fake2DWindow.h"
#include "tests/Source/PatternEditor/PatternTopologyFixtures.h"
#include "tests/Source/PatternEditor/SquarePatternEditorTest.h"

using namespace Quilvane;

namespace {

constexpr float kPi = 3.14159265f;

class PatternEditorDragEditTest : public QuilvanixTest::SquarePatternEditorTest {
protected:
    void SetUp() override
    {
        SquarePatternEditorTest::SetUp();
        editor->SetShapeSnappingOn(false);
    }

    // A press in the mode at the position, as the editor's press makes it.
    void Press(int mode, const vec2& at)
    {
        window.SetMode(mode);
        int cursor = -1;
        editor->SelectAt(static_cast<uint16_t>(mode), at, vec2(0, 0), nullptr, cursor, false, false);
    }

    Point* Corner(size_t k) { return pattern->GetPointList()[k]; }
};

vec2 AtAngle(float degrees, float radius)
{
    const float a = degrees * kPi / 180.0f;
    return vec2(radius * std::cos(a), radius * std::sin(a));
}

} // namespace

TEST_F(PatternEditorDragEditTest, ShiftSnapsARotationOntoTheNearestMultipleOf45WithinEightDegrees)
{
    struct Case {
        float degrees;
        bool shift;
        float expected;
    };
    const Case cases[] = {
        {43.0f, true, 45.0f},
        {37.0f, true, 37.0f},
        {43.0f, false, 43.0f},
        {-88.0f, true, -90.0f},
        // Across the negative x axis the angle still turns the short way.
        {175.0f, true, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The drag starts on the positive x axis, 100 mm from the pivot.
        const vec2 pivot(500, 500);
        Press(21, pivot + vec2(100, 0));
        editor->GetSelectionBox().SetPointB(pivot);
        editor->SetGhostCurrentPoint(pivot + AtAngle(c.degrees, 100.0f));
        EXPECT_NEAR(editor->ComputeDragRotation(c.shift), c.expected, 1e-3f);
    }
    // A drag that starts above the pivot and turns past the negative x axis.
    Press(21, vec2(500, 600));
    editor->SetGhostCurrentPoint(vec2(500, 500) + AtAngle(-170.0f, 100.0f));
    EXPECT_NEAR(editor->ComputeDragRotation(false), 100.0f, 1e-3f);
}

TEST_F(PatternEditorDragEditTest, ShiftHoldsAMoveOnEightDirectionsAndCtrlOnThePointsLines)
{
    // The corner (100, 0) pressed and dragged to (130, 12).
    Press(9, vec2(100, 0));
    ASSERT_EQ(editor->GetPickedShape(), pattern.get());
    ASSERT_EQ(pattern->GetPickedPoint(), Corner(1));
    editor->SetGhostCurrentPoint(vec2(130, 12));

    const vec2 free = editor->ComputeDragMoveDelta(9, false, false);
    EXPECT_FLOAT_EQ(free.x, 30.0f);
    EXPECT_FLOAT_EQ(free.y, 12.0f);
    const vec2 shifted = editor->ComputeDragMoveDelta(9, true, false);
    EXPECT_FLOAT_EQ(shifted.x, 30.0f);
    EXPECT_FLOAT_EQ(shifted.y, 0.0f);
    EXPECT_EQ(editor->GetGuidePoints().size(), 8u);

    // Along the bottom edge or the right edge (and their normals): the
    // bottom edge's direction is nearest.
    const vec2 along = editor->ComputeDragMoveDelta(9, false, true);
    EXPECT_NEAR(along.x, 30.0f, 1e-4f);
    EXPECT_NEAR(along.y, 0.0f, 1e-4f);

    // A curve drag takes neither constraint.
    for (bool shift : {false, true}) {
        const vec2 curve = editor->ComputeDragMoveDelta(12, shift, !shift);
        EXPECT_FLOAT_EQ(curve.x, 30.0f);
        EXPECT_FLOAT_EQ(curve.y, 12.0f);
    }
}

TEST_F(PatternEditorDragEditTest, WithSnappingOnTheMoveIsTheOneTheDragRemembered)
{
    Press(9, vec2(100, 0));
    editor->SetGhostCurrentPoint(vec2(130, 12));
    editor->SetShapeSnappingOn(true);
    editor->SetSnappedDelta(vec2(31, 11));
    const vec2 delta = editor->ComputeDragMoveDelta(9, false, false);
    EXPECT_FLOAT_EQ(delta.x, 31.0f);
    EXPECT_FLOAT_EQ(delta.y, 11.0f);
}

// Dragging in the pattern edit modes: the move and its constraints, the
// rotation with its 45-degree snap, the live transform of the dragged
// shapes, the pivot, pulling handles out of a corner, and the snap targets.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/Fake2DWindow.h"
#include "support/ViewControlCodes.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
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
        Library::GetInstance()->ClearSelection();
    }
    void TearDown() override
    {
        SetHeld(0, 0);
        editor->Reset();
        others.clear();
        SquarePatternEditorTest::TearDown();
    }

    static void SetHeld(int buttons, int keys)
    {
        Library::GetInstance()->SetHeldMouseButtons(buttons);
        Library::GetInstance()->SetHeldKeyBits(keys);
    }

    // Another pattern of the garment, x0 to x0 + 100 wide.
    Pattern* AddPattern(float x0)
    {
        others.push_back(std::make_unique<Pattern>(QuilvanixTest::Rect(x0, 0, x0 + 100, 100)));
        editor->GetPatterns().push_back(others.back().get());
        editor->AddChild(others.back().get());
        others.back()->RefreshBounds(true, false);
        return others.back().get();
    }

    // A move of the drag with the left button held.
    int Drag(int mode, const vec2& to, bool dragStart, bool shift = false, bool ctrl = false)
    {
        SetHeld(QuilvanixTest::kLeft, 0);
        editor->SetGhostCurrentPoint(to);
        int cursor = -1;
        editor->DragEdit(static_cast<int16_t>(mode), to, cursor, 0, shift, ctrl, false, dragStart);
        return cursor;
    }

    // The world position of point k of the shape.
    static vec2 WorldPoint(const Shape2D& shape, size_t k)
    {
        const mat3 m = shape.GetWorldMatrix();
        const vec2 p = shape.GetPointList()[k]->GetPosition2D();
        return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
    }

    Shape2D* DraggedCopy()
    {
        Shape2DList& dragged = editor->GetTransformSelection();
        return dragged.size() == 1 ? dragged[0] : nullptr;
    }

    // A press in the mode at the position, as the editor's press makes it.
    void Press(int mode, const vec2& at)
    {
        window.SetMode(mode);
        int cursor = -1;
        editor->SelectAt(static_cast<uint16_t>(mode), at, vec2(0, 0), nullptr, cursor, false, false);
    }

    Point* Corner(size_t k) { return pattern->GetPointList()[k]; }

    std::vector<std::unique_ptr<Pattern>> others;
};

void ExpectAt(const vec2& actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
}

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

TEST_F(PatternEditorDragEditTest, ADragMovesACopyOfTheSelectionFromWhereTheDragBegan)
{
    Press(21, vec2(50, 50));
    ASSERT_TRUE(pattern->IsWhollySelected(true));
    Drag(21, vec2(80, 60), true);
    Shape2D* copy = DraggedCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, pattern.get());
    EXPECT_EQ(copy->GetLinkedShape(), pattern.get());
    ExpectAt(WorldPoint(*copy, 1), 130, 10);
    // The next move starts again from the press, not from the last move;
    // each move copies the selection anew.
    Drag(21, vec2(90, 50), false);
    copy = DraggedCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLinkedShape(), pattern.get());
    ExpectAt(WorldPoint(*copy, 1), 140, 0);
    // The garment changes only on the release.
    ExpectAt(WorldPoint(*pattern, 1), 100, 0);
    EXPECT_EQ(editor->GetUndoRecordCount(), 1u);

    // Without the button the move only hovers.
    SetHeld(0, 0);
    int cursor = -1;
    editor->DragEdit(21, vec2(500, 500), cursor, 0, false, false, false, false);
    ExpectAt(WorldPoint(*copy, 1), 140, 0);
}

TEST_F(PatternEditorDragEditTest, SnappingPullsTheMoveOntoAnotherPatternsCornerAndTheReleaseKeepsIt)
{
    AddPattern(130.0f);
    editor->SetShapeSnappingOn(true);
    Press(21, vec2(50, 50));
    // The right corners come within 1.3 mm of the other pattern's left
    // ones; its box holds the dragged copy's corners.
    Drag(21, vec2(78.7f, 50), true);
    ExpectAt(editor->GetSnappedDelta(), 30, 0);
    ExpectAt(WorldPoint(*DraggedCopy(), 1), 130, 0);
    ExpectAt(editor->ComputeDragMoveDelta(21, false, false), 30, 0);
    EXPECT_GT(editor->GetSnapSegmentCount(), 0u);

    // Far from anything the move stays as the pointer gives it.
    Drag(21, vec2(50, 300), false);
    ExpectAt(editor->GetSnappedDelta(), 0, 250);
}

TEST_F(PatternEditorDragEditTest, ADraggedPointIsNotPulledBackOntoItsOwnPatternsOldLines)
{
    editor->SetShapeSnappingOn(true);
    Press(9, vec2(100, 0));
    ASSERT_EQ(pattern->GetPickedPoint(), Corner(1));
    // 3 mm right of the old right edge: only the other corners are
    // targets, and they are far.
    Drag(9, vec2(103, 4), true);
    ExpectAt(editor->GetSnappedDelta(), 3, 4);
    ExpectAt(WorldPoint(*DraggedCopy(), 1), 103, 4);
    ExpectAt(WorldPoint(*pattern, 1), 100, 0);
    // The unselected corners of its own pattern are.
    const std::vector<vec2>& own = editor->GetOwnSnapPoints();
    EXPECT_EQ(own.size(), 3u);
    Drag(9, vec2(96, 96), false);
    ExpectAt(editor->GetSnappedDelta(), 0, 100);
}

TEST_F(PatternEditorDragEditTest, TheSnapTargetsOfAShapeAreItsSegmentsAndLineEnds)
{
    Pattern* other = AddPattern(300.0f);
    editor->BuildSnapTargets(other);
    EXPECT_EQ(editor->GetSnapSegmentCount(), 4u);
    EXPECT_EQ(editor->GetCurrentSnapShape(), nullptr);
    // A corner wins over the nearer edge; off the corners the edge's
    // nearest point; out of reach the point stays.
    ExpectAt(editor->SnapPointToTargets(vec2(303, 2)), 300, 0);
    ExpectAt(editor->SnapPointToTargets(vec2(302, 50)), 300, 50);
    ExpectAt(editor->SnapPointToTargets(vec2(250, 50)), 250, 50);
    editor->BuildSnapTargets(nullptr);
    EXPECT_EQ(editor->GetSnapSegmentCount(), 0u);
    ExpectAt(editor->SnapPointToTargets(vec2(302, 50)), 302, 50);
}

TEST_F(PatternEditorDragEditTest, ThePivotFollowsTheDragOntoTheBoxCentreOrAShapesTarget)
{
    window.SetMode(21);
    pattern->Select();
    BoundingRectangle& box = editor->GetSelectionBox();
    box.SetCorners(vec2(0, 0), vec2(100, 100));
    box.SetPointA(vec2(50, 50));
    // A double click on the pivot frees it, the next press grabs it.
    int cursor = -1;
    editor->SelectAt(21, vec2(50, 50), vec2(0, 0), nullptr, cursor, false, true);
    editor->SelectAt(21, vec2(50, 50), vec2(0, 0), nullptr, cursor, false, false);
    ASSERT_EQ(editor->GetHandleTransformKind(), 11);
    ASSERT_TRUE(editor->IsPivotGrabbed());

    // Shorter than 2 pixels: nothing.
    Drag(21, vec2(51.5f, 50), true);
    ExpectAt(box.GetPointA(), 50, 50);
    Drag(21, vec2(70, 50), false);
    ExpectAt(box.GetPointA(), 70, 50);
    EXPECT_TRUE(editor->IsCustomPivotOn());
    EXPECT_EQ(editor->GetCurrentSnapShape(), pattern.get());
    // Over the pattern whose targets are loaded the pivot snaps.
    Drag(21, vec2(97, 50), false);
    ExpectAt(box.GetPointA(), 100, 50);
    EXPECT_FALSE(editor->IsPivotAtCentre());
    // Back within 4 pixels of the centre (and past 2 from the press).
    Drag(21, vec2(52.5f, 50), false);
    ExpectAt(box.GetPointA(), 50, 50);
    ExpectAt(box.GetPointB(), 50, 50);
    EXPECT_TRUE(editor->IsPivotAtCentre());
}

TEST_F(PatternEditorDragEditTest, ACurvePointDragUnlinksTheCornersSharedHandlesAsOneStep)
{
    window.SetMode(16);
    editor->SetCurrentShape(pattern.get());
    LineList& lines = pattern->GetLineList();
    Line* ending = lines.FindLineEndingAt(Corner(1));
    Line* starting = lines.FindLineStartingAt(Corner(1));
    ASSERT_TRUE(editor->ConvertLineToBezier(ending, nullptr));
    ASSERT_TRUE(editor->ConvertLineToBezier(starting, nullptr));
    // The handles off the corner, so that the press picks the corner.
    ending->GetControlPoints().back()->MoveTo(vec2(80, 0));
    starting->GetControlPoints().front()->MoveTo(vec2(100, 20));
    pattern->RebuildGeometryWithTwins(true, true);
    Corner(1)->SetHandleShared(true);
    Library::GetInstance()->ClearSelection();
    const int64_t steps = editor->GetUndoRecordCount();

    Press(16, vec2(100, 0));
    ASSERT_EQ(pattern->GetPickedPoint(), Corner(1));
    const int64_t afterPress = editor->GetUndoRecordCount();
    ASSERT_GE(afterPress, steps);
    Drag(16, vec2(110, 0), true);
    EXPECT_FALSE(Corner(1)->IsHandleShared());
    ASSERT_EQ(editor->GetUndoRecordCount(), afterPress + 1);
    editor->Undo();
    EXPECT_TRUE(Corner(1)->IsHandleShared());
}

TEST_F(PatternEditorDragEditTest, AnAltDragPullsHandlesOutOfACornerOnlyPastFourPixels)
{
    SetHeld(QuilvanixTest::kLeft, QuilvanixTest::kAlt);
    if (!editor->IsSnapInput())
        GTEST_SKIP() << "the snap gesture is not read from its setting in this build";
    Press(9, vec2(100, 0));
    ASSERT_EQ(pattern->GetPickedPoint(), Corner(1));
    const int64_t steps = editor->GetUndoRecordCount();
    const auto drag = [&](const vec2& to, bool start) {
        SetHeld(QuilvanixTest::kLeft, QuilvanixTest::kAlt);
        editor->SetGhostCurrentPoint(to);
        int cursor = -1;
        editor->DragEdit(9, to, cursor, 0, false, false, false, start);
    };
    LineList& lines = pattern->GetLineList();
    drag(vec2(103, 0), true);
    EXPECT_EQ(lines.FindLineEndingAt(Corner(1))->GetType(), 0);
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);

    drag(vec2(110, 0), false);
    Line* ending = lines.FindLineEndingAt(Corner(1));
    Line* starting = lines.FindLineStartingAt(Corner(1));
    ASSERT_EQ(ending->GetType(), 3);
    ASSERT_EQ(starting->GetType(), 3);
    EXPECT_TRUE(Corner(1)->IsHandleShared());
    Point* dragged = starting->GetControlPoints().front();
    EXPECT_EQ(pattern->GetPickedPoint(), dragged);
    EXPECT_TRUE(dragged->IsSelected());
    EXPECT_FALSE(Corner(1)->IsSelected());
    EXPECT_EQ(editor->GetDragModeOverride(), 16);
    // Set 0.55 mm off the corner, the dragged one against the drag.
    ExpectAt(ending->GetControlPoints().back()->GetPosition2D(), 100.55f, 0);
    ExpectAt(dragged->GetPosition2D(), 99.45f, 0);
    EXPECT_EQ(editor->GetUndoRecordCount(), steps + 1);

    editor->Undo();
    EXPECT_EQ(lines.FindLineEndingAt(Corner(1))->GetType(), 0);
    EXPECT_FALSE(Corner(1)->IsHandleShared());
}

TEST_F(PatternEditorDragEditTest, TheBoxHandlesTurnAndScaleTheCopyAboutPointB)
{
    struct Case {
        const char* name;
        vec2 handle;
        vec2 to;
        bool shift;
        int kind;
        size_t corner;
        vec2 expected;
    };
    // The box (0, 0)-(100, 100): the rotation handle 50 px above its top edge,
    // the top-right handle 20 px out from the corner.
    const Case cases[] = {
        // Turned 43 degrees, with Shift 45, about the pivot (50, 50).
        {"turn", vec2(50, 150), vec2(50, 50) + AtAngle(133.0f, 100.0f), true, 1, 1, vec2(120.7107f, 50.0f)},
        {"turn", vec2(50, 150), vec2(50, 50) + AtAngle(133.0f, 100.0f), false, 1, 1, vec2(120.6676f, 47.5322f)},
        // Wider about the opposite corner (0, 0), by the drag: the corner
        // moves as far as the handle, which stays under the pointer.
        {"scale", vec2(120, 120), vec2(240, 120), false, 5, 2, vec2(220.0f, 100.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.SetMode(21);
        pattern->Select();
        BoundingRectangle& box = editor->GetSelectionBox();
        box.SetCorners(vec2(0, 0), vec2(100, 100));
        box.SetPointA(vec2(50, 50));
        Press(21, c.handle);
        ASSERT_EQ(editor->GetHandleTransformKind(), c.kind);
        Drag(21, c.to, true, c.shift);
        ASSERT_NE(DraggedCopy(), nullptr);
        const vec2 moved = WorldPoint(*DraggedCopy(), c.corner);
        EXPECT_NEAR(moved.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(moved.y, c.expected.y, 1e-2f);
        ExpectAt(WorldPoint(*pattern, c.corner), 100.0f, c.corner == 1 ? 0.0f : 100.0f);
        editor->Reset();
    }
}

TEST_F(PatternEditorDragEditTest, AHandleDraggedCloseToItsPointLandsOnIt)
{
    window.SetMode(16);
    editor->SetCurrentShape(pattern.get());
    Line* right = pattern->GetLineList().FindLineStartingAt(Corner(1));
    ASSERT_TRUE(editor->ConvertLineToBezier(right, nullptr));
    Point* handle = right->GetControlPoints().front();
    handle->MoveTo(vec2(100, 30));
    pattern->RebuildGeometryWithTwins(true, true);
    Library::GetInstance()->ClearSelection();

    // The handle picked and selected, as the curve-point press leaves it.
    Press(16, vec2(100, 30));
    ASSERT_EQ(editor->GetPickedShape(), pattern.get());
    Library::GetInstance()->ClearSelection();
    pattern->SetPickedPoint(handle);
    handle->Select();
    // 20 mm off the corner it follows the pointer; within 10 it lands.
    Drag(16, vec2(100, 20), true);
    EXPECT_FALSE(editor->IsHandleSnappedToAnchor());
    Drag(16, vec2(104, 6), false);
    EXPECT_TRUE(editor->IsHandleSnappedToAnchor());
    const Line* copied = DraggedCopy()->GetLineList().FindLineStartingAt(DraggedCopy()->GetPointList()[1]);
    ExpectAt(copied->GetControlPoints().front()->GetPosition2D(), 100, 0);
    ExpectAt(handle->GetPosition2D(), 100, 30);
}

TEST_F(PatternEditorDragEditTest, HoveringThePivotShowsItsCursorAndKeepsThePickedHandle)
{
    window.SetMode(21);
    pattern->Select();
    BoundingRectangle& box = editor->GetSelectionBox();
    box.SetCorners(vec2(0, 0), vec2(100, 100));
    box.SetPointA(vec2(50, 50));
    ASSERT_EQ(box.PickHandle(vec2(120, 120), 1.0f), 4);
    SetHeld(0, 0);
    int cursor = -1;
    editor->DragEdit(21, vec2(50, 50), cursor, 0, false, false, false, false);
    EXPECT_TRUE(box.IsPivotHovered());
    EXPECT_EQ(cursor, 11);
    EXPECT_EQ(box.GetActiveHandle(), 4);
    editor->DragEdit(21, vec2(30, 30), cursor, 0, false, false, false, false);
    EXPECT_FALSE(box.IsPivotHovered());
}

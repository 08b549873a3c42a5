// The release in the pattern edit modes: a drag becomes one undo step (or
// is taken back when it breaks an outline), a click settles the selection,
// points move with their records, and a symmetric edit mirrors a move onto
// its other side.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReBRPivot.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;
using QuilvanixTest::WorldOffset;

namespace {

// One pixel is one millimetre.
class ReleaseEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        garment.frame.Set2DWindowHost(&window);
        window.SetMode(9);
        Library::GetInstance()->ClearSelection();
    }
    void TearDown() override
    {
        editor().SetSymmetricEditOn(false);
        editor().ClearModeTemporaries();
        editor().Reset();
        editor().GetPatterns().clear();
    }

    PatternEditor& editor() { return garment.editor; }

    Pattern* Add(float x = 0.0f) { return QuilvanixTest::AddSquareToEditor(editor(), owned, x); }

    static Point* Corner(Pattern* p, int i) { return p->GetPointList()[static_cast<size_t>(i)]; }
    static vec2 World(Pattern* p, int i)
    {
        const vec2 local = Corner(p, i)->GetPosition2D();
        const mat3 m = p->GetWorldMatrix();
        return vec2(m[0] * local.x + m[3] * local.y + m[6], m[1] * local.x + m[4] * local.y + m[7]);
    }

    void Press(int mode, vec2 at, bool additive = false)
    {
        window.SetMode(mode);
        int cursor = -1;
        editor().SelectAt(static_cast<uint16_t>(mode), at, vec2(0, 0), nullptr, cursor, additive, false);
    }

    // A drag as the move handler leaves it: the selection moved live by the
    // offset, the ghost point where the pointer is and the snapped move
    // remembered.
    void DragBy(vec2 from, vec2 offset)
    {
        editor().SetCurrentShape(editor().GetPickedShape());
        editor().RebuildTransformSelection();
        std::vector<Shape2D*> dragged(editor().GetTransformSelection().begin(), editor().GetTransformSelection().end());
        editor().ApplyTransformToShapes(0, 0, dragged, vec3(offset.x, offset.y, 0.0f), vec2(0, 0), true);
        editor().SetGhostCurrentPoint(from + offset);
        editor().SetSnappedDelta(offset);
    }

    vec2 Release(int mode, vec2 at, vec2 delta, bool pressKept = false, bool shift = false)
    {
        int cursor = -1;
        editor().ReleaseEdit(static_cast<int16_t>(mode), at, delta, false, cursor, pressKept, shift, false);
        return delta;
    }

    size_t Steps() { return editor().GetUndoRecordCount(); }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    std::vector<std::unique_ptr<Pattern>> owned;
};

TEST_F(ReleaseEditTest, AClickSettlesTheSelectionOnThePickedPoint)
{
    Pattern* p = Add();
    struct Case {
        const char* name;
        bool otherSelected;
        bool shift;
        bool pressKept;
        bool keepsOther;
        size_t steps;
    };
    const Case cases[] = {
        {"one of two selected points becomes the selection", true, false, false, false, 1},
        {"Shift only captures", true, true, false, true, 0},
        {"a kept press ends the release", true, false, true, true, 0},
        {"the only selected point records nothing", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library::GetInstance()->ClearSelection();
        Corner(p, 0)->Select();
        if (c.otherSelected)
            Corner(p, 1)->Select();
        Press(16, vec2(0, 0));
        ASSERT_EQ(editor().GetPickedShape(), p);
        const size_t steps = Steps();
        const int syncs = garment.frame.Count(QStringLiteral("SyncObjectBrowser"));
        Release(16, vec2(0, 0), vec2(0, 0), c.pressKept, c.shift);
        EXPECT_TRUE(Corner(p, 0)->IsSelected());
        EXPECT_EQ(Corner(p, 1)->IsSelected(), c.keepsOther);
        EXPECT_EQ(Steps(), steps + c.steps);
        if (!c.otherSelected) {
            EXPECT_EQ(garment.frame.Count(QStringLiteral("SyncObjectBrowser")), syncs + 1);
        }
        editor().Reset();
    }
}

// In the default tool a click inside an outline picks no point or line:
// the release leaves that pattern selected, alone.
TEST_F(ReleaseEditTest, AClickInsideAPatternLeavesItSelectedAlone)
{
    Pattern* p = Add();
    Pattern* other = Add(300.0f);
    for (const bool otherSelected : {true, false}) {
        SCOPED_TRACE(otherSelected ? "another pattern selected" : "nothing selected");
        Library::GetInstance()->ClearSelection();
        if (otherSelected)
            other->Select();
        Press(21, vec2(50, 50));
        ASSERT_EQ(editor().GetPickedShape(), p);
        ASSERT_EQ(p->GetPickedPoint(), nullptr);
        ASSERT_EQ(p->GetPickedLine(), nullptr);
        Release(21, vec2(50, 50), vec2(0, 0));
        EXPECT_TRUE(p->IsSelected());
        EXPECT_FALSE(other->IsSelected());
        editor().Reset();
    }
}

TEST_F(ReleaseEditTest, ADraggedPatternMovesInOneStepThatUndoes)
{
    Pattern* p = Add();
    Press(21, vec2(50, 50));
    DragBy(vec2(50, 50), vec2(10, 0));
    const size_t steps = Steps();
    const vec2 delta = Release(21, vec2(60, 50), vec2(10, 0));
    EXPECT_FLOAT_EQ(delta.x, 10.0f);
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_FLOAT_EQ(WorldOffset(*p).x, 10.0f);
    EXPECT_FLOAT_EQ(WorldOffset(*p).y, 0.0f);
    editor().Undo();
    EXPECT_NEAR(WorldOffset(*p).x, 0.0f, 1e-4f);
    editor().Redo();
    EXPECT_NEAR(WorldOffset(*p).x, 10.0f, 1e-4f);
}

// The box handles: the top-right corner scales about the opposite corner,
// the stem turns about the centre; each release is one step that undoes.
TEST_F(ReleaseEditTest, ABoxHandleDragScalesOrTurnsInOneStep)
{
    Pattern* p = Add();
    struct Case {
        const char* name;
        vec2 press;
        int kind;
        vec3 live;
        vec2 ghost;
        vec2 corner0;
    };
    const Case cases[] = {
        {"scale", vec2(120, 120), 5, vec3(1.5f, 1.5f, 0), vec2(170, 170), vec2(0, 0)},
        {"turn", vec2(50, 150), 1, vec3(90, 0, 0), vec2(-50, 50), vec2(100, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library::GetInstance()->ClearSelection();
        p->Select();
        BoundingRectangle::FitToShapes(editor().GetSelectionBox(), {p});
        Press(21, c.press);
        ASSERT_EQ(editor().GetHandleTransformKind(), c.kind);
        editor().RebuildTransformSelection();
        std::vector<Shape2D*> dragged{p};
        editor().ApplyTransformToShapes(c.kind, 0, dragged, c.live, editor().GetSelectionBoxReference(), true);
        editor().SetGhostCurrentPoint(c.ghost);
        // The undo of the case before leaves a redo record that the push cuts.
        const int position = editor().GetCurrentStackPosition();
        Release(21, c.ghost, c.ghost - c.press);
        ASSERT_EQ(editor().GetCurrentStackPosition(), position + 1);
        EXPECT_NEAR(World(p, 0).x, c.corner0.x, 1e-3f);
        EXPECT_NEAR(World(p, 0).y, c.corner0.y, 1e-3f);
        if (c.kind == 5) {
            EXPECT_NEAR(World(p, 2).x, 150.0f, 1e-3f);
            EXPECT_NEAR(World(p, 2).y, 150.0f, 1e-3f);
        }
        editor().Undo();
        EXPECT_NEAR(World(p, 0).x, 0.0f, 1e-3f);
        EXPECT_NEAR(World(p, 0).y, 0.0f, 1e-3f);
        EXPECT_NEAR(World(p, 2).x, 100.0f, 1e-3f);
    }
}

TEST_F(ReleaseEditTest, ADraggedCustomPivotIsOneStepThatPutsItBack)
{
    Pattern* p = Add();
    p->Select();
    BoundingRectangle::FitToShapes(editor().GetSelectionBox(), {p});
    window.SetMode(21);
    int cursor = -1;
    // A double click on the pivot makes it a custom one; a press grabs it.
    editor().SelectAt(21, vec2(50, 50), vec2(0, 0), nullptr, cursor, false, true);
    Press(21, vec2(50, 50));
    ASSERT_TRUE(editor().IsPivotGrabbed());
    editor().SetSelectionBoxPivot(vec2(70, 60));
    const int position = editor().GetCurrentStackPosition();
    Release(21, vec2(70, 60), vec2(20, 10));
    EXPECT_FALSE(editor().IsPivotGrabbed());
    ASSERT_EQ(editor().GetCurrentStackPosition(), position + 1);
    EXPECT_EQ(WorldOffset(*p).x, 0.0f);
    editor().Undo();
    EXPECT_FLOAT_EQ(editor().GetSelectionBoxPivot().x, 50.0f);
    EXPECT_FLOAT_EQ(editor().GetSelectionBoxPivot().y, 50.0f);
    editor().Redo();
    EXPECT_FLOAT_EQ(editor().GetSelectionBoxPivot().x, 70.0f);
}

TEST_F(ReleaseEditTest, ScaleFactorsFollowTheHandleAndNeverMirror)
{
    BoundingRectangle& box = editor().GetSelectionBox();
    box.SetCorners(vec2(0, 0), vec2(100, 50));
    box.SetPointB(vec2(0, 0));
    EXPECT_FLOAT_EQ(editor().ComputeDragScale(5, vec2(100, 25)).x, 2.0f);
    EXPECT_FLOAT_EQ(editor().ComputeDragScale(5, vec2(100, 25)).y, 1.5f);
    // The right edge scales x only; across the fixed side it stops at 0.01.
    EXPECT_FLOAT_EQ(editor().ComputeDragScale(7, vec2(50, 25)).y, 1.0f);
    EXPECT_FLOAT_EQ(editor().ComputeDragScale(7, vec2(-300, 0)).x, 0.01f);
}

// Alt on a corner: a pulled handle goes back onto the corner, bound.
TEST_F(ReleaseEditTest, AnAltClickOnACornerTakesItsHandleBack)
{
    Pattern* p = Add();
    Line* line = p->GetLineList()[1];
    auto conversion = std::make_unique<UnReMultipleOperations>(&editor(), QString());
    editor().SetCurrentShape(p);
    ASSERT_TRUE(editor().ConvertLineToBezier(line, conversion.get()));
    editor().AddUndo(std::move(conversion));
    ASSERT_EQ(line->GetType(), 3);
    Point* nearHandle = line->GetControlPoints().front();
    Point* farHandle = line->GetControlPoints().back();
    const auto pull = [&] {
        Point::MoveLinked(nearHandle, vec2(120, 20), true);
        p->RebuildGeometryWithTwins(true, true);
    };
    pull();
    Library::GetInstance()->SetHeldKeyBits(Qt::AltModifier);
    Press(9, vec2(100, 0));
    ASSERT_EQ(editor().GetPickedShape(), p);
    ASSERT_EQ(p->GetPickedPoint(), Corner(p, 1));
    Release(9, vec2(100, 0), vec2(0, 0));
    EXPECT_FLOAT_EQ(nearHandle->GetPosition2D().x, 100.0f);
    EXPECT_FLOAT_EQ(nearHandle->GetPosition2D().y, 0.0f);
    EXPECT_TRUE(nearHandle->IsHandleBinded());
    EXPECT_TRUE(Corner(p, 1)->IsSelected());

    // With the far handle bound as well both handles end on their points and
    // the curve becomes a straight line; undo gives back the very handles,
    // the near one pulled. The patterns go before the stack at the end, so
    // the handles must be the line's alone.
    Point::SetHandleBindedLinked(farHandle, true);
    pull();
    const size_t steps = Steps();
    Press(9, vec2(100, 0));
    Release(9, vec2(100, 0), vec2(0, 0));
    Library::GetInstance()->SetHeldKeyBits(0);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(line->GetType(), 0);
    EXPECT_TRUE(line->GetControlPoints().empty());
    EXPECT_FLOAT_EQ(line->EvaluateAt(0.5f).x, 100.0f);
    EXPECT_FLOAT_EQ(line->EvaluateAt(0.5f).y, 50.0f);
    editor().Undo();
    ASSERT_EQ(line->GetType(), 3);
    ASSERT_EQ(line->GetControlPoints().size(), 2u);
    EXPECT_EQ(line->GetControlPoints().front(), nearHandle);
    EXPECT_EQ(line->GetControlPoints().back(), farHandle);
    EXPECT_FLOAT_EQ(nearHandle->GetPosition2D().x, 120.0f);
    EXPECT_FLOAT_EQ(nearHandle->GetPosition2D().y, 20.0f);
    editor().Redo();
    EXPECT_EQ(line->GetType(), 0);
}

// A corner dragged across the far edge twists the outline: the drag is
// taken back and nothing is recorded.
TEST_F(ReleaseEditTest, ADragThatTwistsAnOutlineIsTakenBack)
{
    Pattern* p = Add();
    Press(9, vec2(100, 100));
    ASSERT_TRUE(Corner(p, 2)->IsSelected());
    const vec2 offset(-150.0f, -50.0f);
    DragBy(vec2(100, 100), offset);
    const size_t steps = Steps();
    Release(9, vec2(100, 100) + offset, offset);
    EXPECT_EQ(Steps(), steps);
    EXPECT_NEAR(World(p, 2).x, 100.0f, 1e-4f);
    EXPECT_NEAR(World(p, 2).y, 100.0f, 1e-4f);
}

TEST_F(ReleaseEditTest, MovedPointsRecordTheirMoveAndGiveTheSelectionBack)
{
    Pattern* p = Add();
    Corner(p, 3)->Select();
    UnReMultipleOperations group(&editor(), QString());
    EXPECT_TRUE(editor().MovePointsWithUndo(p, {Corner(p, 2)}, {vec2(120, 110)}, &group, false));
    EXPECT_FLOAT_EQ(World(p, 2).x, 120.0f);
    EXPECT_FLOAT_EQ(World(p, 2).y, 110.0f);
    EXPECT_EQ(group.Count(), 3);
    EXPECT_TRUE(Corner(p, 3)->IsSelected());
    EXPECT_FALSE(Corner(p, 2)->IsSelected());
    group.Undo(&editor());
    EXPECT_NEAR(World(p, 2).x, 100.0f, 1e-4f);
    EXPECT_NEAR(World(p, 2).y, 100.0f, 1e-4f);

    // Silent: no records; across the far edge the outline turns invalid.
    UnReMultipleOperations silent(&editor(), QString());
    EXPECT_FALSE(editor().MovePointsWithUndo(p, {Corner(p, 2)}, {vec2(-50, 50)}, &silent, true));
    EXPECT_EQ(silent.Count(), 0);
    EXPECT_FLOAT_EQ(World(p, 2).x, -50.0f);
}

class SymmetricReleaseTest : public ReleaseEditTest {
protected:
    // Corner k of p pairs with corner k of q; q's side is the latest
    // selection, made current for a typed move.
    void Pair(Pattern* p, Pattern* q, int k)
    {
        editor().SetSymmetricEditOn(true);
        Library::GetInstance()->ClearSelection();
        Corner(p, k)->Select();
        editor().UpdateSymmetricEditState(0, false);
        Library::GetInstance()->ClearSelection();
        Corner(q, k)->Select();
        editor().UpdateSymmetricEditState(0, false);
        ASSERT_EQ(editor().GetSymmetricEditStatus(), 1);
        window.SetMode(9);
        editor().SetCurrentShape(q);
        editor().RebuildTransformSelection();
    }
};

TEST_F(SymmetricReleaseTest, ATypedMoveMirrorsOntoTheOtherSideInOneStep)
{
    Pattern* p = Add();
    Pattern* q = Add(200.0f);
    Pair(p, q, 2);
    const float direction[2] = {0.8f, 0.6f};
    const size_t steps = Steps();
    ASSERT_TRUE(editor().TranslateByDistance(direction, 10.0f));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_FLOAT_EQ(World(q, 2).x, 308.0f);
    EXPECT_FLOAT_EQ(World(q, 2).y, 106.0f);
    EXPECT_FLOAT_EQ(World(p, 2).x, 92.0f);
    EXPECT_FLOAT_EQ(World(p, 2).y, 106.0f);
    editor().Undo();
    EXPECT_NEAR(World(q, 2).x, 300.0f, 1e-4f);
    EXPECT_NEAR(World(p, 2).x, 100.0f, 1e-4f);
    EXPECT_NEAR(World(p, 2).y, 100.0f, 1e-4f);
}

// The move is fine for q but its mirror twists p: nothing moves.
TEST_F(SymmetricReleaseTest, AMirrorThatTwistsTheOtherSideStopsTheMove)
{
    Pattern* p = Add();
    Pattern* q = Add(200.0f);
    Pair(p, q, 1);
    const float right[2] = {1.0f, 0.0f};
    const size_t steps = Steps();
    EXPECT_FALSE(editor().TranslateByDistance(right, 150.0f));
    EXPECT_EQ(Steps(), steps);
    EXPECT_FLOAT_EQ(World(q, 1).x, 300.0f);
    EXPECT_FLOAT_EQ(World(p, 1).x, 100.0f);
}

TEST_F(SymmetricReleaseTest, WithoutSymmetricEditNothingIsAdded)
{
    Pattern* p = Add();
    Pattern* q = Add(200.0f);
    Pair(p, q, 2);
    std::vector<ShapePointLine> entries;
    editor().TransformSelectedPatterns(0, entries, vec2(5, 0), 9, nullptr);
    ASSERT_EQ(entries.size(), 1u);
    editor().SetSymmetricEditOn(false);
    editor().MirrorSymmetricEditDrag(vec2(5, 0), 0, entries);
    EXPECT_EQ(entries.size(), 1u);
    editor().SetSymmetricEditOn(true);
    editor().MirrorSymmetricEditDrag(vec2(5, 0), 0, entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].shape, p);
    EXPECT_FLOAT_EQ(entries[1].offset.x, -5.0f);
}

TEST(UnReBRPivotTest, UndoAndRedoExchangeThePivot)
{
    QuilvanixTest::LibraryPatternEditor garment;
    PatternEditor& editor = garment.editor;
    editor.SetSelectionBoxPivot(vec2(30, 40));
    UnReBRPivot record(&editor, vec2(10, 20));
    record.Undo(&editor);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxPivot().x, 10.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxReference().y, 20.0f);
    record.Redo(&editor);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxPivot().x, 30.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxPivot().y, 40.0f);
}

} // namespace

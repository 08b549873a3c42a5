// The translate dialog's typed move and its preview, aligning points to an
// axis, and the wheel zoom of the 2D camera.
#include <memory>
#include <vector>

#include <QSettings>
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/Source/PatternEditor/SquarePatternEditorTest.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// Each test prepares a selection on the square with SelectForMove or by hand, calls the editor,
// and compares the world outline and the number of undo records with those taken before. The
// recording main frame also counts the timer calls that go with a move being taken back. Corners
// are used by index: 1 is (100, 0) and 2 is (100, 100).
class PatternEditorNumericTranslateTest : public QuilvanixTest::SquarePatternEditorTest {
protected:
    // The pattern, or only its corner k, selected and current as a press
    // in the mode leaves them.
    void SelectForMove(int mode, int corner = -1)
    {
        window.SetMode(mode);
        // A negative corner stands for the whole pattern; otherwise just that one point is
        // selected.
        if (corner < 0)
            pattern->Select();
        else
            pattern->GetPointList()[static_cast<size_t>(corner)]->Select();
        // Selection alone is not enough: a pattern that is selected but not current does not move.
        editor->SetCurrentShape(pattern.get());
        // Comes last, so that the transform selection is built from what was just selected.
        editor->RebuildTransformSelection();
    }

    // Reads the matrix and the points afresh on each call and keeps the order of the point list,
    // so two results can be compared index by index.
    std::vector<vec2> WorldOutline() const
    {
        std::vector<vec2> out;
        const mat3 world = pattern->GetWorldMatrix();
        for (const Point* point : pattern->GetPointList()) {
            const vec2 p = point->GetPosition2D();
            out.emplace_back(world[0] * p.x + world[3] * p.y + world[6], world[1] * p.x + world[4] * p.y + world[7]);
        }
        return out;
    }
};

// Compares with plain equality and no tolerance: a move taken back must restore the very same
// floats. The size assertion guards the indexing, but on failure it leaves only this helper and
// the calling test goes on.
void ExpectSame(const std::vector<vec2>& actual, const std::vector<vec2>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_EQ(actual[i].y, expected[i].y) << i;
    }
}

// Directions have length 1, so the distance passed along with them is the full length of the move.
const float kRight[2] = {1.0f, 0.0f};
// Far enough left that the dragged corner crosses the opposite edge.
const float kLeftDown[2] = {-0.9486833f, -0.3162278f};

} // namespace

TEST_F(PatternEditorNumericTranslateTest, WithoutAMovableSelectionNothingHappens)
{
    const std::vector<vec2> before = WorldOutline();
    const size_t steps = editor->GetUndoRecordCount();
    // Nothing selected; then selected but not current.
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        window.SetMode(21);
        // The second pass selects the pattern and rebuilds the transform selection but sets no
        // current shape.
        if (selected) {
            pattern->Select();
            editor->RebuildTransformSelection();
        }
        // With nothing to move the two calls answer differently: the preview returns true, the
        // typed move false.
        EXPECT_TRUE(editor->PreviewTranslate(kRight, 10.0f, true));
        EXPECT_FALSE(editor->TranslateByDistance(kRight, 10.0f));
        ExpectSame(WorldOutline(), before);
        EXPECT_EQ(editor->GetUndoRecordCount(), steps);
    }
}

TEST_F(PatternEditorNumericTranslateTest, ATypedMoveIsOneTranslateStep)
{
    SelectForMove(21);
    const std::vector<vec2> before = WorldOutline();
    const size_t steps = editor->GetUndoRecordCount();
    ASSERT_TRUE(editor->TranslateByDistance(kRight, 10.0f));
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    // A move that succeeds does not ask for the timer to be restored; one that is taken back does.
    EXPECT_EQ(frame.Count(QStringLiteral("RestoreSimulationTimer")), 0);
    // The old count is the index of the new record.
    EXPECT_EQ(editor->GetUndoRecord(steps)->GetText(), QStringLiteral("Translate"));
    const std::vector<vec2> after = WorldOutline();
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].x, before[i].x + 10.0f);
        EXPECT_FLOAT_EQ(after[i].y, before[i].y);
    }
    editor->Undo();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(WorldOutline()[i].x, before[i].x, 1e-4f);
}

// The move of one corner across the far edge twists the outline: the
// garment is as it was and nothing is recorded.
TEST_F(PatternEditorNumericTranslateTest, AMoveThatTwistsAnOutlineIsTakenBack)
{
    SelectForMove(9, 2);
    // Makes sure the move below fails because of the twist and not because the point could not be
    // moved at all.
    ASSERT_TRUE(editor->CanMoveSelectedPoints());
    const std::vector<vec2> before = WorldOutline();
    const size_t steps = editor->GetUndoRecordCount();
    // 158 along kLeftDown is about (-150, -50), so the corner goes from (100, 100) to about (-50,
    // 50), beyond the left edge at x = 0. The edge from (100, 0) then cuts that left edge.
    EXPECT_FALSE(editor->TranslateByDistance(kLeftDown, 158.0f));
    ExpectSame(WorldOutline(), before);
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);
    EXPECT_EQ(frame.Count(QStringLiteral("RestoreSimulationTimer")), 1);

    // The preview, with or without the selection box, puts it back as well.
    for (bool applyToShapes : {true, false}) {
        SCOPED_TRACE(applyToShapes);
        // The selection is set up anew for each pass, so both previews start from the same state.
        SelectForMove(9, 2);
        EXPECT_FALSE(editor->PreviewTranslate(kLeftDown, 158.0f, applyToShapes));
        ExpectSame(WorldOutline(), before);
    }
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);
    // One call from the typed move and one from each of the two previews.
    EXPECT_EQ(frame.Count(QStringLiteral("RestoreSimulationTimer")), 3);
}

TEST_F(PatternEditorNumericTranslateTest, AValidPreviewMovesTheShapesWithoutAStep)
{
    SelectForMove(9, 2);
    const size_t steps = editor->GetUndoRecordCount();
    ASSERT_TRUE(editor->PreviewTranslate(kRight, 10.0f, true));
    // The dragged corner goes from 100 to 110 while its neighbour stays at 100, so only the
    // selected point moves. The shape keeps the new position although no step is recorded.
    EXPECT_FLOAT_EQ(WorldOutline()[2].x, 110.0f);
    EXPECT_FLOAT_EQ(WorldOutline()[1].x, 100.0f);
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);
}

TEST_F(PatternEditorNumericTranslateTest, PointsAlignInTheWorldAndMoveInTheShapesFrame)
{
    // A shape frame turned a quarter and shifted: world x is local −y + 5.
    mat3 world = Mat3Identity();
    // With these entries world y is simply local x, so a move along one world axis becomes a move
    // along the other local axis.
    world[0] = 0.0f;
    world[1] = 1.0f;
    world[3] = -1.0f;
    world[4] = 0.0f;
    world[6] = 5.0f;
    PointList points(false);
    points.push_back(pattern->GetPointList()[1]); // (100, 0): world (5, 100)
    points.push_back(pattern->GetPointList()[2]); // (100, 100): world (-95, 100)
    const float target[2] = {20.0f, 7.0f};
    vec2 offsets[3];
    // The count says how many offsets are already in the array. Starting at 1 leaves slot 0 alone,
    // fills slots 1 and 2 and ends at 3.
    unsigned count = 1;
    // False aligns world x to 20: the points at 5 and -95 need 15 and 115.
    editor->AlignPointsToAxis(false, world, points, target, offsets, &count);
    ASSERT_EQ(count, 3u);
    // World offsets (15, 0) and (115, 0) are local (0, −15) and (0, −115).
    EXPECT_FLOAT_EQ(offsets[1].x, 0.0f);
    EXPECT_FLOAT_EQ(offsets[1].y, -15.0f);
    EXPECT_FLOAT_EQ(offsets[2].y, -115.0f);
    // Both points end at local y = -15, from 0 - 15 and 100 - 115. Back in the world that is 15 +
    // 5 = 20, the target.
    EXPECT_FLOAT_EQ(pattern->GetPointList()[1]->GetPosition2D().y, -15.0f);
    EXPECT_FLOAT_EQ(pattern->GetPointList()[2]->GetPosition2D().y, -15.0f);

    // From 0 the offsets are written from the front again, and two points give a count of 2.
    count = 0;
    editor->AlignPointsToAxis(true, world, points, target, offsets, &count);
    ASSERT_EQ(count, 2u);
    // Along y the world y of 100 goes to 7: local x 100 − 93.
    EXPECT_FLOAT_EQ(pattern->GetPointList()[1]->GetPosition2D().x, 7.0f);
}

TEST_F(PatternEditorNumericTranslateTest, TheWheelZoomsAboutThePointAndAZeroDeltaNot)
{
    Camera& camera = *window.GetActive2DCamera();
    const float point[2] = {600.0f, 300.0f};
    const float halfWidth = camera.GetHalfWidth();
    editor->ZoomByWheel(0, point);
    EXPECT_EQ(camera.GetHalfWidth(), halfWidth);
    // The world point under the cursor stays where it was.
    const vec2 under = camera.NormalizedToWorld2D(camera.WindowToNormalized(vec2(point[0], point[1])));
    // The world point was read before this call, as the zoom changes the camera that the
    // conversion goes through.
    editor->ZoomByWheel(120, point);
    // Without a real change of zoom the check of the fixed point would pass trivially.
    EXPECT_NE(camera.GetHalfWidth(), halfWidth);
    const vec2 after = camera.NormalizedToWorld2D(camera.WindowToNormalized(vec2(point[0], point[1])));
    EXPECT_NEAR(after.x, under.x, 1e-3f);
    EXPECT_NEAR(after.y, under.y, 1e-3f);
}

TEST_F(PatternEditorNumericTranslateTest, WithTheZoomDirectionOffTheWheelZoomsTheOtherWay)
{
    Camera& camera = *window.GetActive2DCamera();
    const float point[2] = {400.0f, 300.0f};
    const QString key = AVPreset::SettingsGroup() + QStringLiteral("/ZoomDirection");
    float change[2] = {0.0f, 0.0f};
    for (int direction : {1, 0}) {
        QSettings().setValue(key, direction);
        // The new value is only written to the settings so far; the reload makes the library read
        // it.
        Library::GetInstance()->ReloadAVPreset();
        // The camera is not reset between the passes, so each one measures from its own starting
        // width.
        const float halfWidth = camera.GetHalfWidth();
        editor->ZoomByWheel(120, point);
        // The setting, 1 or 0, is also the index of its result.
        change[direction] = camera.GetHalfWidth() - halfWidth;
    }
    // The key is removed and the preset read again before the checks, so later tests do not
    // inherit the last direction written.
    QSettings().remove(key);
    Library::GetInstance()->ReloadAVPreset();
    EXPECT_NE(change[1], 0.0f);
    // Changes of opposite sign have a negative product. A zoom that did nothing would give 0 and
    // fail as well.
    EXPECT_LT(change[0] * change[1], 0.0f);
}

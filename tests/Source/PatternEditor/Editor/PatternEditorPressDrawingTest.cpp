// The press in the drawing modes: the polygon pattern closes into one
// pattern as one step, the shapes that start with a press seed their ghost
// points, and the shapes drawn on a pattern refuse a press beside it.

#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/PressBranchFixture.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// The refusal test compares the whole text, so rewording the message in the editor means changing
// it here as well.
const QString kClickWithin = QStringLiteral("Please click within a Pattern.");

// Drives PressDrawShape and PressAddPoint directly, without mouse events. Corners gathered so far
// are read back through Ghost(), undo records through Steps() and warnings through Messages().
class PressDrawingTest : public PressBranchTest {
protected:
    void Press(int16_t mode, const vec2& point)
    {
        // The editor gets the mode as an argument while the window holds its own. Both are set to
        // the same value, so a press cannot run with the two in disagreement.
        window.SetMode(mode);
        editor().PressDrawShape(mode, point, cursor);
    }

    // Written by the editor during a press. The value -1 stands for "not touched", which is how a
    // mode that keeps the cursor is told from one that sets it.
    int cursor = -1;
};

// Corners live only as ghost points until the closing press. The pattern and its single undo
// record then appear together, so one undo takes back the whole polygon and not its last corner.
TEST_F(PressDrawingTest, APolygonClosesIntoOnePatternAsOneStep)
{
    const size_t steps = Steps();
    const std::vector<vec2> corners = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
    for (const vec2& corner : corners)
        Press(0, corner);
    EXPECT_EQ(cursor, 14);
    EXPECT_TRUE(editor().IsDrawingInProgress());
    ExpectPoints(Ghost(), corners);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(editor().GetPatterns().empty());

    // Within 6 pixels of the first corner.
    Press(0, vec2(3, 2));
    // Stops the test here on failure, because the next line reads element 0.
    ASSERT_EQ(editor().GetPatterns().size(), 1u);
    const Shape2D* drawn = editor().GetPatterns()[0];
    // Four points and not five: the closing press at (3, 2) ends the outline on the first corner
    // and adds no corner of its own.
    EXPECT_EQ(drawn->GetPointList().size(), 4u);
    EXPECT_EQ(drawn->GetLineList().size(), 4u);
    EXPECT_TRUE(drawn->IsSelected());
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(Ghost().empty());
    EXPECT_FALSE(editor().IsDrawingInProgress());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(PressDrawingTest, PressesNearTheLastOrFirstPointAddOnlyWhereTheyShould)
{
    Press(0, vec2(0, 0));
    Press(0, vec2(100, 0));
    // On the last corner: ignored.
    Press(0, vec2(102, 1));
    // The press at (102, 1) is about 2.2 from the last corner (100, 0), so the list stays at two
    // points.
    EXPECT_EQ(Ghost().size(), 2u);
    // Near the first with only two points: a point, not a close.
    Press(0, vec2(2, 2));
    EXPECT_EQ(Ghost().size(), 3u);
    EXPECT_TRUE(editor().GetPatterns().empty());

    // After a curve handle a press near the last point is taken.
    editor().Reset();
    // The ghost points and their types are parallel lists and have to be filled to the same
    // length. Type 3 on the second entry makes (50, 50) a curve handle.
    Ghost() = {vec2(0, 0), vec2(50, 50)};
    window.GetDummyTool()->GetGhostPointTypes() = {0, 3};
    Press(0, vec2(51, 50));
    // The press is 1 away from the last point. After a plain corner that would be ignored as a
    // repeat, but after a handle it counts as a new point.
    EXPECT_EQ(Ghost().size(), 3u);
}

TEST_F(PressDrawingTest, AtHighZoomTheCloseToleranceStaysAtTheMinimum)
{
    // 6 pixels are 0.3 mm here.
    window.SetHalfWidth(20.0f);
    Press(0, vec2(0, 0));
    Press(0, vec2(10, 0));
    Press(0, vec2(10.5f, 0));
    // The press at 10.5 is 0.5 from the last corner. That is more than 6 pixels at this zoom, yet
    // it is still ignored, so the tolerance has a lower limit and does not shrink with the zoom.
    EXPECT_EQ(Ghost().size(), 2u);
    Press(0, vec2(10, 10));
    Press(0, vec2(0.5f, 0));
    // The last press is 0.5 from the first corner and closes the triangle (0, 0), (10, 0), (10,
    // 10) under the same lower limit.
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
}

TEST_F(PressDrawingTest, ACrossedPolygonIsDroppedWithoutAStep)
{
    const size_t steps = Steps();
    // The line from (0, 0) to (100, 100) and the one from (100, 0) to (0, 100) cross at (50, 50).
    // The fifth press at (1, 1) is the one that tries to close the outline.
    for (const vec2& corner : std::vector<vec2>{{0, 0}, {100, 100}, {100, 0}, {0, 100}, {1, 1}})
        Press(0, corner);
    EXPECT_TRUE(editor().GetPatterns().empty());
    EXPECT_EQ(Steps(), steps);
    // The ghost points go with the refused outline; otherwise the next press would carry on the
    // crossed polygon.
    EXPECT_TRUE(Ghost().empty());
}

TEST_F(PressDrawingTest, AFirstCornerSnapsOntoAPatternCorner)
{
    AddSquare(0, 0, 100);
    // The press is 5 from the corner at (100, 0), and the ghost point takes the corner's exact
    // position instead of the pressed one.
    Press(0, vec2(104, 3));
    ExpectPoints(Ghost(), {vec2(100, 0)});
}

TEST_F(PressDrawingTest, ThePressThatStartsAShapeSeedsItsGhostPoints)
{
    AddSquare(0, 0, 100);
    // The cursor is the value expected after the press, and copies is how many ghost points the
    // press lays, all at the pressed point.
    struct Case {
        int16_t mode;
        int cursor;
        size_t copies;
    };
    // 2 is the dart, 14 the ghost rectangle: they keep the cursor.
    for (const Case& c :
         {Case{1, 16, 4}, Case{4, 17, 4}, Case{17, 27, 1}, Case{18, 28, 1}, Case{2, -1, 2}, Case{14, -1, 4}}) {
        SCOPED_TRACE(c.mode);
        // A leftover point shows that the press replaces the list. Appending would give mode 17
        // two points instead of one.
        Ghost() = {vec2(1, 1)};
        // Reset for each mode; otherwise modes 2 and 14 would show the cursor of the case before
        // them.
        cursor = -1;
        Press(c.mode, vec2(50, 50));
        EXPECT_EQ(cursor, c.cursor);
        ExpectPoints(Ghost(), std::vector<vec2>(c.copies, vec2(50, 50)));
    }
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(PressDrawingTest, ShapesDrawnOnAPatternRefuseAPressBesideIt)
{
    AddSquare(0, 0, 100);
    for (const int16_t mode : {int16_t(4), int16_t(18), int16_t(2)}) {
        SCOPED_TRACE(mode);
        // Cleared for each mode, so that the count of 1 belongs to this press alone.
        Messages().Reset();
        // The leftover point has to be gone afterwards: a refused press also clears what was being
        // drawn.
        Ghost() = {vec2(1, 1)};
        Press(mode, vec2(200, 50));
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, kClickWithin);
        EXPECT_TRUE(Ghost().empty());
    }
    // A rectangle pattern needs none.
    Messages().Reset();
    Press(1, vec2(200, 50));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Ghost().size(), 4u);
}

TEST_F(PressDrawingTest, AnAddPointPressSplitsTheLineAsOneStepThatUndoes)
{
    Pattern* square = AddSquare(0, 0, 100);
    const size_t steps = Steps();
    window.SetMode(10);
    editor().PressAddPoint(vec2(100, 40), cursor);
    EXPECT_EQ(cursor, 18);
    ASSERT_EQ(square->GetPointList().size(), 5u);
    ASSERT_EQ(square->GetLineList().size(), 5u);
    const Line* first = square->GetLineList()[1];
    const Line* second = square->GetLineList()[2];
    // Compares pointers: both halves must share one Point object. Two points at the same place
    // would leave the outline open.
    EXPECT_EQ(first->GetEndPoint(), second->GetStartPoint());
    ExpectPoints({first->GetEndPoint()->GetPosition2D()}, {vec2(100, 40)});
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Messages().Count(), 0);

    editor().Undo();
    EXPECT_EQ(square->GetPointList().size(), 4u);
    EXPECT_EQ(square->GetLineList().size(), 4u);
    ExpectPoints({square->GetLineList()[1]->GetEndPoint()->GetPosition2D()}, {vec2(100, 100)});
    editor().Redo();
    EXPECT_EQ(square->GetPointList().size(), 5u);
}

TEST_F(PressDrawingTest, AnAddPointPressOnACornerAddsNothing)
{
    Pattern* square = AddSquare(0, 0, 100);
    const size_t steps = Steps();
    // 0.4 mm from the corner at (100, 100) at high zoom: the corner is hit,
    // not its line, so nothing is said either.
    window.SetHalfWidth(20.0f);
    editor().PressAddPoint(vec2(100, 99.6f), cursor);
    EXPECT_EQ(square->GetPointList().size(), 4u);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(PressDrawingTest, ASeamEndOnTheSplitLineMovesToItsHalfAndBack)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    auto* sewn = new SeamLinePairGroup();
    sewn->AddSideLine(PartOfLine(*a, 1, 0.5f, 1.0f), 0, false);
    sewn->AddSideLine(PartOfLine(*b, 3, 0.0f, 0.5f), 1, false);
    editor().GetSeamLinePairGroups().Append(sewn);
    // Kept from before the split, to check that the undo puts the seam back on this very Line
    // object and not on an equal new one.
    Line* right = a->GetLineList()[1];

    editor().PressAddPoint(vec2(100, 25), cursor);
    const ThickParametricLine* seam = sewn->GetSide(0)[0];
    EXPECT_EQ(seam->GetStartLine(), a->GetLineList()[2]);
    // The split at y 25 leaves an upper half of length 75. The seam starts at y 50, which is 25
    // into that half, so its ratio goes from 0.5 to 25 / 75 = 1/3.
    EXPECT_NEAR(seam->GetStartRatio(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(seam->GetEndLine(), a->GetLineList()[2]);
    EXPECT_FLOAT_EQ(seam->GetEndRatio(), 1.0f);

    editor().Undo();
    EXPECT_EQ(seam->GetStartLine(), right);
    EXPECT_FLOAT_EQ(seam->GetStartRatio(), 0.5f);
    EXPECT_EQ(seam->GetEndLine(), right);
}

} // namespace
} // namespace QuilvanixTest

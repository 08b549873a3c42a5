// Merging internal lines: overlapping selected ends join into one line, two
// selected ends meet on the picked one, their midpoint or where the lines'
// continuations cross; a merge that cannot be made leaves nothing behind,
// and one undo step takes a merge back whole.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "SquareGarmentTest.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// Compared in full with the message shown, so a change to the editor's wording has to be made here
// too.
const QString kTooClose =
    QStringLiteral("Lines or points are too close together. Please move the points further away from each other.");

// The tests share one course: lay lines into a square, select ends, call MergeInternalLines with a
// mode and compare the pattern's internal shapes. Mode 0 joins ends that already overlap, 1 moves
// the other end to the picked one, 2 moves both to their midpoint, and 3 moves both to the
// crossing of their continuations.
class MergeInternalLinesTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // An open internal line through the world positions.
    Shape2D* AddLine(Pattern* pattern, const std::vector<vec2>& points)
    {
        // The new shape is handed to the pattern through the editor; the returned pointer is only
        // for looking at it and selecting its points.
        auto* line = new Shape2D(points, pattern, false, false, true);
        editor().AddInternalShape(pattern, line, false, nullptr);
        // The added shape comes selected; the tests choose their own ends.
        Library::GetInstance()->ClearSelection();
        return line;
    }

    // The first and last points are the ends of an open line only; on a closed outline they would
    // be mere neighbours.
    static Point* End(Shape2D* line, bool last)
    {
        return last ? line->GetPointList().back() : line->GetPointList().front();
    }

    // Points are stored in the shape's own coordinates, so they go through its world matrix before
    // they can be compared with the positions a test wrote down.
    static std::vector<vec2> WorldPoints(const Shape2D* shape)
    {
        std::vector<vec2> out;
        for (const Point* point : shape->GetPointList())
            out.push_back(LineDetail::Map2D(shape->GetWorldMatrix(), point->GetPosition2D()));
        return out;
    }

    static void ExpectPoints(const Shape2D* shape, const std::vector<vec2>& want)
    {
        const std::vector<vec2> got = WorldPoints(shape);
        // A size mismatch leaves this helper before the loop could read past the shorter list. It
        // does not end the calling test, which goes on with its next check.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
            EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
        }
    }
};

TEST_F(MergeInternalLinesTest, OverlappingSelectedEndsJoinWithinTheTolerance)
{
    struct Case {
        float gap;
        bool joined;
    };
    // The second line starts at 30.5 or 30.6 while the first ends at 30, so the tolerance of mode
    // 0 lies between the two gaps, with 0.5 still inside.
    for (const Case& c : {Case{0.5f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.gap);
        Pattern* pattern = AddSquare(0);
        Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(30, 10)});
        Shape2D* b = AddLine(pattern, {vec2(30 + c.gap, 10), vec2(50, 10)});
        Library::GetInstance()->ClearSelection();
        // One selected end is enough in mode 0: the start of the other line is not selected and is
        // found by its position.
        End(a, true)->Select();
        const size_t steps = editor().GetUndoRecordCount();

        editor().MergeInternalLines(0);

        if (!c.joined) {
            // A merge that finds no partner records no step and keeps the selection, so the user
            // can go on from it.
            EXPECT_EQ(editor().GetUndoRecordCount(), steps);
            EXPECT_EQ(pattern->listInnerShape.size(), 2u);
            EXPECT_TRUE(End(a, true)->IsSelected());
        } else {
            ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
            ASSERT_EQ(pattern->listInnerShape.size(), 1u);
            Shape2D* joined = pattern->listInnerShape[0];
            EXPECT_FALSE(joined->GetLineList().IsClosed());
            // The two ends become one point at the selected line's (30, 10); the other line's
            // start at 30.5 is gone.
            ExpectPoints(joined, {vec2(10, 10), vec2(30, 10), vec2(50, 10)});

            // One step brings both lines back, with the selected end.
            editor().Undo();
            ASSERT_EQ(pattern->listInnerShape.size(), 2u);
            // Undo brings back the same two objects in their old order, not copies, so pointers
            // taken before the merge can still be used.
            EXPECT_EQ(pattern->listInnerShape[0], a);
            EXPECT_EQ(pattern->listInnerShape[1], b);
            EXPECT_TRUE(End(a, true)->IsSelected());
            editor().Redo();
            EXPECT_EQ(pattern->listInnerShape.size(), 1u);
        }
        // Each round lays its square at the same place, so the history and the items of this one
        // have to go first.
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }
}

// A curved line joined backward keeps its curve: the control point comes
// over, in the walk's order.
TEST_F(MergeInternalLinesTest, AJoinedCurveKeepsItsControlPoint)
{
    Pattern* pattern = AddSquare(0);
    Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(30, 10)});
    // The middle point, of type 2, becomes the control point of a single line, as the two checks
    // below confirm. The curve runs from 50 down to 30.2, so its last point is the one touching
    // the straight line, 0.2 away, and the merge has to walk it backward.
    auto* curve = new Shape2D(std::vector<vec2>{vec2(50, 10), vec2(40, 30), vec2(30.2f, 10)}, std::vector<int>{0, 2, 0},
                              pattern, false, false, true);
    editor().AddInternalShape(pattern, curve, false, nullptr);
    Library::GetInstance()->ClearSelection();
    ASSERT_EQ(curve->GetLineList().size(), 1u);
    ASSERT_EQ(curve->GetLineList().front()->GetControlPoints().size(), 1u);
    End(a, true)->Select();

    editor().MergeInternalLines(0);

    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    Shape2D* joined = pattern->listInnerShape[0];
    // Read in the direction of the straight line, the curve now runs from 30 to 50, and its end at
    // 30.2 has given way to the shared point.
    ExpectPoints(joined, {vec2(10, 10), vec2(30, 10), vec2(50, 10)});
    ASSERT_EQ(joined->GetLineList().size(), 2u);
    const Line* second = joined->GetLineList().back();
    // The joined line must keep a type other than 0 as well as its control point, or the curve
    // would be lost although the end points are right.
    EXPECT_NE(second->GetType(), 0);
    ASSERT_EQ(second->GetControlPoints().size(), 1u);
    const vec2 control = LineDetail::Map2D(joined->GetWorldMatrix(), second->GetControlPoints()[0]->GetPosition2D());
    EXPECT_NEAR(control.x, 40.0f, 1e-3f);
    EXPECT_NEAR(control.y, 30.0f, 1e-3f);
}

TEST_F(MergeInternalLinesTest, ASelectedEndSegmentJoinsButThreeLinesAtOnePointDoNot)
{
    Pattern* pattern = AddSquare(0);
    Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(30, 10)});
    AddLine(pattern, {vec2(30, 10), vec2(50, 10)});
    // Here the last segment is selected and not its end point; that counts as selecting the end.
    a->GetLineList().back()->Select();
    editor().MergeInternalLines(0);
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);

    // A third line at the joint leaves it ambiguous.
    Shape2D* joined = pattern->listInnerShape[0];
    // Both new lines start at (50, 10), where the joined line ends, so three selected ends share
    // one position and no pair stands out.
    Shape2D* c = AddLine(pattern, {vec2(50, 10), vec2(50, 40)});
    Shape2D* d = AddLine(pattern, {vec2(50, 10), vec2(80, 10)});
    Library::GetInstance()->ClearSelection();
    End(joined, true)->Select();
    End(c, false)->Select();
    End(d, false)->Select();
    const size_t steps = editor().GetUndoRecordCount();
    editor().MergeInternalLines(0);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(pattern->listInnerShape.size(), 3u);
    EXPECT_TRUE(End(c, false)->IsSelected());
}

TEST_F(MergeInternalLinesTest, MergeToPointKeepsThePickedEndAndUndoPutsTheOtherBack)
{
    Pattern* pattern = AddSquare(0);
    Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(40, 10)});
    Shape2D* b = AddLine(pattern, {vec2(45, 12), vec2(45, 40)});
    End(a, true)->Select();
    End(b, false)->Select();
    // Picking is separate from selecting: both ends are selected, and the picked one is the end
    // that stays where it is.
    b->SetPickedPoint(End(b, false));
    const size_t steps = editor().GetUndoRecordCount();

    editor().MergeInternalLines(1);

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    // The first line's end moves from (40, 10) to (45, 12), a distance of about 5.4 that mode 0
    // would not bridge. The old position leaves no point behind.
    ExpectPoints(pattern->listInnerShape[0], {vec2(10, 10), vec2(45, 12), vec2(45, 40)});

    // A single undo has to reverse both the move of the end and the join.
    editor().Undo();
    ASSERT_EQ(pattern->listInnerShape.size(), 2u);
    ExpectPoints(a, {vec2(10, 10), vec2(40, 10)});
    ExpectPoints(b, {vec2(45, 12), vec2(45, 40)});
    EXPECT_TRUE(End(a, true)->IsSelected());
    EXPECT_TRUE(End(b, false)->IsSelected());
}

TEST_F(MergeInternalLinesTest, MergeToPointWithoutAPickedEndChangesNothing)
{
    Pattern* pattern = AddSquare(0);
    Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(40, 10)});
    Shape2D* b = AddLine(pattern, {vec2(45, 12), vec2(45, 40)});
    End(a, true)->Select();
    End(b, false)->Select();
    const size_t steps = editor().GetUndoRecordCount();
    // Two ends are selected, but without a picked one there is no telling which should stay, so
    // neither moves.
    editor().MergeInternalLines(1);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
    ExpectPoints(a, {vec2(10, 10), vec2(40, 10)});
}

TEST_F(MergeInternalLinesTest, MergeToAverageOfBothEndsOfOneLineClosesIt)
{
    Pattern* pattern = AddSquare(0);
    // The ends (10, 10) and (10, 52) belong to the same line. Their midpoint is (10, (10 + 52) /
    // 2) = (10, 31).
    Shape2D* line = AddLine(pattern, {vec2(10, 10), vec2(50, 10), vec2(50, 50), vec2(10, 52)});
    End(line, false)->Select();
    End(line, true)->Select();

    editor().MergeInternalLines(2);

    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    Shape2D* loop = pattern->listInnerShape[0];
    EXPECT_TRUE(loop->GetLineList().IsClosed());
    // The two ends fall together into one point, so four points become three, and the merged point
    // takes the first place.
    ExpectPoints(loop, {vec2(10, 31), vec2(50, 10), vec2(50, 50)});
}

TEST_F(MergeInternalLinesTest, IntersectAndMergeMeetsWhereTheLinesContinue)
{
    Pattern* pattern = AddSquare(0);
    Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(30, 10)});
    Shape2D* b = AddLine(pattern, {vec2(50, 30), vec2(50, 50)});
    End(a, true)->Select();
    End(b, false)->Select();
    // The first line continues along y = 10 and the second along x = 50, so they cross at (50,
    // 10). The one end moves from x = 30 to 50, the other from y = 30 to 10.
    editor().MergeInternalLines(3);
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    ExpectPoints(pattern->listInnerShape[0], {vec2(10, 10), vec2(50, 10), vec2(50, 50)});
}

// Parallel ends, and ends whose continuations cross right beside one of
// them: the message, and nothing of the command remains.
TEST_F(MergeInternalLinesTest, IntersectAndMergeWithoutAUsableCrossingShowsTheMessage)
{
    struct Case {
        const char* name;
        std::vector<vec2> second;
    };
    // Lines at y = 10 and y = 20 never cross. The vertical at x = 30.3 crosses the first line's
    // continuation at (30.3, 10), only 0.3 from its end at (30, 10), which is refused as too
    // close.
    const std::vector<Case> cases{
        {"parallel", {vec2(40, 20), vec2(60, 20)}},
        {"crossing beside an end", {vec2(30.3f, 12), vec2(30.3f, 40)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern* pattern = AddSquare(0);
        Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(30, 10)});
        Shape2D* b = AddLine(pattern, c.second);
        Library::GetInstance()->ClearSelection();
        End(a, true)->Select();
        End(b, false)->Select();
        const size_t steps = editor().GetUndoRecordCount();
        // Counted before the call, so that only the message of this command is checked.
        const int shown = QuilvanixTest::Messages().Count();

        editor().MergeInternalLines(3);

        ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
        EXPECT_EQ(QuilvanixTest::Messages().Last().text, kTooClose);
        // The command fails as a whole: no undo step remains, and the checks below find both lines
        // unmoved and the end still selected.
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        ASSERT_EQ(pattern->listInnerShape.size(), 2u);
        ExpectPoints(a, {vec2(10, 10), vec2(30, 10)});
        ExpectPoints(b, c.second);
        EXPECT_TRUE(End(a, true)->IsSelected());
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }
}

TEST_F(MergeInternalLinesTest, OneCommandMergesTheFirstPatternOnly)
{
    Pattern* first = AddSquare(0);
    Pattern* second = AddSquare(200);
    // Each pattern gets a pair of its own with a gap of 2, so either could be merged if it stood
    // alone.
    std::vector<Shape2D*> lines{
        AddLine(first, {vec2(10, 10), vec2(30, 10)}), AddLine(first, {vec2(32, 10), vec2(50, 10)}),
        AddLine(second, {vec2(210, 10), vec2(230, 10)}), AddLine(second, {vec2(232, 10), vec2(250, 10)})};
    End(lines[0], true)->Select();
    End(lines[1], false)->Select();
    End(lines[2], true)->Select();
    End(lines[3], false)->Select();

    editor().MergeInternalLines(2);

    ASSERT_EQ(first->listInnerShape.size(), 1u);
    // The ends at 30 and 32 meet at their midpoint 31.
    ExpectPoints(first->listInnerShape[0], {vec2(10, 10), vec2(31, 10), vec2(50, 10)});
    // The second pattern's pair is just as valid and selected too, yet its lines keep their ends
    // at 230 and 232.
    EXPECT_EQ(second->listInnerShape.size(), 2u);
    ExpectPoints(lines[2], {vec2(210, 10), vec2(230, 10)});
    ExpectPoints(lines[3], {vec2(232, 10), vec2(250, 10)});
}

// More selected ends than one pair, and a lone selected end: no merge, no
// step, and (unlike a failed move) no message.
TEST_F(MergeInternalLinesTest, SelectionsWithoutExactlyOnePairMergeNothing)
{
    Pattern* pattern = AddSquare(0);
    Shape2D* a = AddLine(pattern, {vec2(10, 10), vec2(30, 10)});
    Shape2D* b = AddLine(pattern, {vec2(32, 10), vec2(50, 10)});
    Shape2D* c = AddLine(pattern, {vec2(10, 50), vec2(50, 50)});
    const int shown = QuilvanixTest::Messages().Count();
    const size_t steps = editor().GetUndoRecordCount();
    // Nothing is merged in any round, so the same three lines serve all the modes and the checks
    // can wait until after the loop.
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        Library::GetInstance()->ClearSelection();
        End(a, true)->Select();
        End(b, false)->Select();
        // A third selected end makes the choice ambiguous, even though the other two lie only 2
        // apart and the third is far off.
        End(c, false)->Select();
        editor().MergeInternalLines(kind);
        Library::GetInstance()->ClearSelection();
        // A lone end has no partner: unlike mode 0, these modes do not go looking for an
        // unselected one.
        End(a, true)->Select();
        editor().MergeInternalLines(kind);
    }
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(pattern->listInnerShape.size(), 3u);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
}

} // namespace

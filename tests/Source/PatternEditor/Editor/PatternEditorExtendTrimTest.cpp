// Extend/Trim to Pattern Outline: selected ends of internal lines inside a
// pattern grow to the outline, ends outside are cut back to it, meeting
// places near a corner take the corner, and one undo step takes it all
// back; an end that cannot move reports and records nothing. The add-point
// form also gives the outline a point at each meeting place.
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "SquareGarmentTest.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// Expected as the latest message both when no end can move and when a move is rolled back, so the
// two refusals differ only in how many messages appear.
const QString kIntersecting = QStringLiteral("Pattern segments or points are intersecting.");

// The command takes no line argument: each test adds inner lines to a square, selects ends and
// then calls it. The expected positions put the square's sides at 0 and 100 on both axes, which is
// where the crossings in the tests come from.
class ExtendTrimTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // The selection is cleared on the shared Library instance, not on the fixture, so a point left
    // selected by an earlier test must not count as a chosen end here.
    void SetUp() override { Library::GetInstance()->ClearSelection(); }

    static Shape2D* AddLine(Pattern* pattern, const std::vector<vec2>& points, bool closed = false)
    {
        return QuilvanixTest::AddInner(*pattern, new Shape2D(points, pattern, closed, false, false));
    }

    // Both readers go through the line list on each call and return a copy, so a value taken
    // before the command stays put while a later call sees the moved end.
    static vec2 First(Shape2D* line) { return line->GetLineList().front()->GetStartPoint()->GetPosition2D(); }
    static vec2 Last(Shape2D* line) { return line->GetLineList().back()->GetEndPoint()->GetPosition2D(); }
    static void SelectFirst(Shape2D* line) { line->GetLineList().front()->GetStartPoint()->Select(); }
    static void SelectLast(Shape2D* line) { line->GetLineList().back()->GetEndPoint()->Select(); }
};

// Both coordinates use non-fatal checks, so a miss shows x and y together. The 0.001 tolerance is
// far below the 0.25 and 0.3 offsets that the corner and shared-point tests must tell apart.
void ExpectAt(const vec2& actual, const vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(ExtendTrimTest, AnEndInsideGrowsToTheOutlineInOneStepThatUndoAndRedoTakeAndBringBack)
{
    Pattern* pattern = AddSquare(50);
    // The last segment is level, so it meets x = 100 at y = 60. The direction from first to last
    // point, (20, 50) to (80, 60), would arrive at about y = 63.3 instead, which is how the result
    // shows which direction was followed.
    Shape2D* line = AddLine(pattern, {vec2(20, 50), vec2(40, 60), vec2(80, 60)});
    SelectLast(line);
    // Undo records and messages are compared with counts taken just before the command, so
    // whatever the setup added does not matter.
    const auto steps = editor().GetUndoRecordCount();
    const int shown = QuilvanixTest::Messages().Count();

    editor().SnapToInnerPoint();

    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Extend/Trim to Pattern Outline"));
    // Along the last segment, not the line's overall direction.
    ExpectAt(Last(line), vec2(100, 60));
    ExpectAt(First(line), vec2(20, 50));
    EXPECT_EQ(pattern->GetLineList().size(), 4u) << "the plain form adds no outline point";
    // A successful move drops the selection of the end, and the undo below has to restore it along
    // with the position.
    EXPECT_FALSE(line->GetLineList().back()->GetEndPoint()->IsSelected());

    editor().Undo();
    ExpectAt(Last(line), vec2(80, 60));
    EXPECT_TRUE(line->GetLineList().back()->GetEndPoint()->IsSelected());
    editor().Redo();
    ExpectAt(Last(line), vec2(100, 60));
}

TEST_F(ExtendTrimTest, EndsOutsideAreCutAtTheCrossingNearestToThemStartEndFirst)
{
    Pattern* pattern = AddSquare();
    // Selected by its lines: both ends of one line, crossing the square twice.
    Shape2D* across = AddLine(pattern, {vec2(-30, 50), vec2(130, 50)});
    // Selecting the line picks both of its ends. The start at x = -30 is 30 from the side at 0 and
    // 130 from the one at 100, so it goes to 0; the end at 130 goes to 100 by the same measure.
    across->GetLineList().front()->Select();
    // Running out through the top, its start inside.
    Shape2D* out = AddLine(pattern, {vec2(30, 30), vec2(30, 80), vec2(30, 120)});
    // Only the last segment, from y = 80 to y = 120, crosses the top, so the end drops to y = 100
    // while the unselected start stays.
    SelectLast(out);

    editor().SnapToInnerPoint();

    ExpectAt(First(across), vec2(0, 50));
    ExpectAt(Last(across), vec2(100, 50));
    ExpectAt(Last(out), vec2(30, 100));
    ExpectAt(First(out), vec2(30, 30));
    // One undo has to bring back all three moved ends, across two separate lines.
    editor().Undo();
    ExpectAt(First(across), vec2(-30, 50));
    ExpectAt(Last(across), vec2(130, 50));
    ExpectAt(Last(out), vec2(30, 120));
}

TEST_F(ExtendTrimTest, AMeetingPlaceNearACornerLandsOnTheCorner)
{
    Pattern* pattern = AddSquare();
    // The run along the last segment meets x = 100 at y = 99.75.
    Shape2D* line = AddLine(pattern, {vec2(50, 50), vec2(90, 89.8f)});
    SelectLast(line);

    editor().SnapToInnerPoint();

    // Without the pull to the corner, the end would stop 0.25 short of it at (100, 99.75) and fail
    // this check.
    ExpectAt(Last(line), vec2(100, 100));
}

TEST_F(ExtendTrimTest, EndsThatCannotMoveReportAndRecordNothing)
{
    struct Case {
        const char* name;
        std::vector<vec2> points;
        bool closed;
    };
    // Each case blocks the move differently: the first end already lies on x = 100, the closed
    // shape has no free end, and the last line neither crosses the square nor meets it when run on
    // past x = 180.
    const Case cases[] = {
        {"already on the outline", {vec2(20, 50), vec2(100, 50)}, false},
        {"closed shape", {vec2(20, 20), vec2(60, 20), vec2(60, 60)}, true},
        {"wholly beside the pattern", {vec2(150, 50), vec2(180, 50)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern* pattern = AddSquare();
        Shape2D* line = AddLine(pattern, c.points, c.closed);
        SelectLast(line);
        const vec2 first = First(line);
        const vec2 last = Last(line);
        const auto steps = editor().GetUndoRecordCount();
        const int shown = QuilvanixTest::Messages().Count();

        editor().SnapToInnerPoint();

        // Fatal, because the next line reads the last message. A failure here also ends the test
        // before the remaining cases run.
        ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
        EXPECT_EQ(QuilvanixTest::Messages().Last().text, kIntersecting);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        ExpectAt(First(line), first);
        ExpectAt(Last(line), last);
        // The selection is given back as it was.
        EXPECT_TRUE(line->GetLineList().back()->GetEndPoint()->IsSelected());
        // Empties the editor and the selection so the next case starts with its own square and one
        // selected end. The qualified call runs the ClothItems version of DeleteAll directly,
        // without virtual dispatch.
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
        Library::GetInstance()->ClearSelection();
    }
}

TEST_F(ExtendTrimTest, NoSelectedEndReportsAndRecordsNothing)
{
    Pattern* pattern = AddSquare();
    Shape2D* line = AddLine(pattern, {vec2(20, 50), vec2(40, 50), vec2(80, 50)});
    // Only a middle point: neither end is chosen.
    line->GetPointList()[1]->Select();
    const auto steps = editor().GetUndoRecordCount();
    const int shown = QuilvanixTest::Messages().Count();

    editor().SnapToInnerPoint();

    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    ExpectAt(Last(line), vec2(80, 50));
}

TEST_F(ExtendTrimTest, AMoveThatSpoilsThePatternIsUndoneWithEverythingBeforeIt)
{
    Pattern* pattern = AddSquare();
    // Moved first and fine on its own.
    Shape2D* good = AddLine(pattern, {vec2(20, 50), vec2(80, 50)});
    // Taken alone, this end would move from x = 80 to x = 100; the checks below want it back at 80
    // because the other line fails.
    SelectLast(good);
    // Cut back to 100, it keeps a line of 0.05 mm.
    Shape2D* bad = AddLine(pattern, {vec2(99.95f, 20), vec2(120, 20)});
    SelectLast(bad);
    const auto steps = editor().GetUndoRecordCount();
    const int shown = QuilvanixTest::Messages().Count();

    editor().SnapToInnerPoint();

    ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + 2) << "the check's own message, then the command's";
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, kIntersecting);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    ExpectAt(Last(good), vec2(80, 50));
    ExpectAt(Last(bad), vec2(120, 20));
    // The rollback covers the selection of both lines, including the one whose own move was fine.
    EXPECT_TRUE(good->GetLineList().back()->GetEndPoint()->IsSelected());
    EXPECT_TRUE(bad->GetLineList().back()->GetEndPoint()->IsSelected());
}

TEST_F(ExtendTrimTest, TheAddPointFormGivesTheOutlineAPointWhereTheEndMeetsItInOneStep)
{
    Pattern* pattern = AddSquare();
    Shape2D* line = AddLine(pattern, {vec2(20, 50), vec2(40, 60), vec2(80, 60)});
    SelectLast(line);
    const auto steps = editor().GetUndoRecordCount();

    editor().SnapToInnerPoint(true);

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Extend/Trim && Add Point to Pattern Outline"));
    ExpectAt(Last(line), vec2(100, 60));
    // Fatal, since the next lines index into the list. The side at x = 100 is split at y = 60:
    // entry 1 now ends at the new point and entry 2 carries on to the corner, turning four lines
    // into five.
    ASSERT_EQ(pattern->GetLineList().size(), 5u);
    ExpectAt(pattern->GetLineList()[1]->GetEndPoint()->GetPosition2D(), vec2(100, 60));
    ExpectAt(pattern->GetLineList()[2]->GetEndPoint()->GetPosition2D(), vec2(100, 100));

    // The moved end and the added outline point share one record, so a single undo reverts both
    // and a single redo restores both.
    editor().Undo();
    ExpectAt(Last(line), vec2(80, 60));
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    editor().Redo();
    ExpectAt(Last(line), vec2(100, 60));
    EXPECT_EQ(pattern->GetLineList().size(), 5u);
}

TEST_F(ExtendTrimTest, TheAddPointFormPutsOnePointWhereEndsMeetTheOutline)
{
    // Here outlineLines is the outline's line count after the command, 5 when a point was added
    // and 4 when an existing corner served, and end is the one position that all the case's lines
    // must share.
    struct Case {
        const char* name;
        std::vector<std::vector<vec2>> lines;
        size_t outlineLines;
        vec2 end;
    };
    // In the last case the ends would meet the side at y = 50 and y = 50.3. Being 0.3 apart they
    // share one point, so the count is 5 rather than 6 and the second end lands on y = 50 too.
    const Case cases[] = {
        // The plain form finds nothing to do here.
        {"an end already on the outline", {{vec2(20, 50), vec2(100, 50)}}, 5u, vec2(100, 50)},
        {"a meeting place next to a corner", {{vec2(50, 50), vec2(90, 89.8f)}}, 4u, vec2(100, 100)},
        {"two ends meeting within 0.55 mm",
         {{vec2(20, 50), vec2(80, 50)}, {vec2(20, 50.3f), vec2(80, 50.3f)}},
         5u,
         vec2(100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern* pattern = AddSquare();
        std::vector<Shape2D*> lines;
        for (const std::vector<vec2>& points : c.lines) {
            lines.push_back(AddLine(pattern, points));
            // Every line's end is selected before the single call below, so ends that meet close
            // together are handled in the same run.
            SelectLast(lines.back());
        }
        const int shown = QuilvanixTest::Messages().Count();

        editor().SnapToInnerPoint(true);

        // No message may appear even for the end already on the outline, which the plain form
        // refuses, because adding the point counts as work done.
        EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
        EXPECT_EQ(pattern->GetLineList().size(), c.outlineLines);
        for (Shape2D* line : lines)
            ExpectAt(Last(line), c.end);
    }
}

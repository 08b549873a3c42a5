// Offset as Internal Line and its along-curve form: copies of the selected
// segments at multiples of the distance, on either side, optionally
// lengthened, and lines across a pair of segments at given fractions; each
// commit is one undo step that undo takes back and redo brings again.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "SquareGarmentTest.h"

using namespace Quilvane;

namespace {

using Settings = PatternEditor::OffsetLineSettings;

class OffsetLinesTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // Selection is reached through the Library singleton, so lines left selected by an earlier
    // test would otherwise count in this one.
    void SetUp() override { Library::GetInstance()->ClearSelection(); }

    // The square's outline runs counter-clockwise from (0, 0): line 0 the
    // bottom, line 2 the top.
    static Line* Side(Pattern* pattern, int index) { return pattern->GetLineList()[index]; }

    // The world ends of an internal line.
    static std::pair<vec2, vec2> Ends(Shape2D* inner)
    {
        // The points of an internal line are in its own coordinates, so they go through its world
        // matrix before they are compared. The start of the first line and the end of the last
        // give the ends of the whole shape, which needs at least one line.
        const mat3 world = inner->GetWorldMatrix();
        const LineList& lines = inner->GetLineList();
        return {LineDetail::Map2D(world, lines.front()->GetStartPoint()->GetPosition2D()),
                LineDetail::Map2D(world, lines.back()->GetEndPoint()->GetPosition2D())};
    }

    static size_t InnerCount(Pattern* pattern) { return pattern->listInnerShape.size(); }
};

void ExpectAt(const vec2& actual, const vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(OffsetLinesTest, CopiesLieAtMultiplesOfTheDistanceOnTheChosenSideInOneUndoStep)
{
    struct Case {
        bool reverse;
        bool extend;
        float side; // +1 into the square, -1 out of it
    };
    // The first case is the plain one, the other two turn on a single option each. Both start from
    // the bottom side, so into the square means rising y.
    for (const Case c : {Case{false, false, 1.0f}, Case{true, false, -1.0f}, Case{false, true, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "reverse " << c.reverse << " extend " << c.extend);
        Pattern* pattern = AddSquare();
        Side(pattern, 0)->Select();
        ASSERT_TRUE(editor().HasSelectedSegments());
        EXPECT_FALSE(editor().IsWholeShapeSelection());
        // Taken after the square is added, so that the difference is the commit alone.
        const auto steps = editor().GetUndoRecordCount();

        // The settings are distance, count, reverse and extend: here two copies, 5 and 10 away.
        editor().PreviewOffsetLines(Settings{5.0f, 2, c.reverse, c.extend});
        ASSERT_EQ(editor().GetOffsetLinePreview().size(), 2u);
        EXPECT_EQ(InnerCount(pattern), 0u) << "a preview is not part of the pattern";
        // The commit takes no settings: it turns the preview into internal lines and leaves the
        // preview empty.
        ASSERT_TRUE(editor().CommitOffsetLines());
        EXPECT_TRUE(editor().GetOffsetLinePreview().empty());

        ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
        EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Offset as Internal Line"));
        ASSERT_EQ(InnerCount(pattern), 2u);
        for (int k = 1; k <= 2; ++k) {
            const float y = c.side * 5.0f * static_cast<float>(k);
            // An extended copy grows at both ends by its own distance from the side: the second
            // one, at y = 10, runs from x = -10 to x = 110.
            const float reach = c.extend ? 5.0f * static_cast<float>(k) : 0.0f;
            // The copies are listed nearest first, so entry k - 1 is the one at k times the
            // distance.
            const auto [start, end] = Ends(pattern->listInnerShape[k - 1]);
            ExpectAt(start, vec2(-reach, y));
            ExpectAt(end, vec2(100.0f + reach, y));
        }

        // One undo has to remove both copies, as they were committed in one step.
        editor().Undo();
        EXPECT_EQ(InnerCount(pattern), 0u);
        editor().Redo();
        EXPECT_EQ(InnerCount(pattern), 2u);

        // Called by hand so that the next case starts with an empty garment. The framework calls
        // it again after the test, so it has to bear running twice.
        TearDown();
        Library::GetInstance()->ClearSelection();
    }
}

TEST_F(OffsetLinesTest, TooSmallDistanceOrNoCountPreviewsAndCommitsNothing)
{
    Pattern* pattern = AddSquare();
    Side(pattern, 0)->Select();
    const auto steps = editor().GetUndoRecordCount();
    // Either entry breaks one condition only: 0.4 is too short with a good count, and a count of 0
    // comes with a good distance.
    for (const Settings s : {Settings{0.4f, 1, false, true}, Settings{5.0f, 0, false, true}}) {
        editor().PreviewOffsetLines(s);
        EXPECT_TRUE(editor().GetOffsetLinePreview().empty());
        // With an empty preview there is nothing to commit: the call returns false and leaves no
        // undo step.
        EXPECT_FALSE(editor().CommitOffsetLines());
    }
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(InnerCount(pattern), 0u);

    // The same selection previews one line with the default settings, so the empty previews above
    // were due to the values.
    editor().PreviewOffsetLines(Settings{});
    EXPECT_EQ(editor().GetOffsetLinePreview().size(), 1u);
    // Dropping a preview must not turn it into internal lines.
    editor().ClearOffsetLinePreview(true);
    EXPECT_TRUE(editor().GetOffsetLinePreview().empty());
    EXPECT_EQ(InnerCount(pattern), 0u);
}

TEST_F(OffsetLinesTest, AWholeSelectedPatternCountsAsWholeShapeSelectionAndNothingSelectedAsNone)
{
    Pattern* pattern = AddSquare();
    EXPECT_FALSE(editor().HasSelectedSegments());
    EXPECT_FALSE(editor().IsWholeShapeSelection());
    // One selected side is not enough for a whole shape, as the first test shows; all four sides
    // are.
    for (int i = 0; i < 4; ++i)
        Side(pattern, i)->Select();
    EXPECT_TRUE(editor().IsWholeShapeSelection());
    editor().PreviewOffsetLines(Settings{});
    // Four segments at the default count of 1 give four lines.
    EXPECT_EQ(editor().GetOffsetLinePreview().size(), 4u);
}

TEST_F(OffsetLinesTest, ResetGivesTheDefaultValuesBack)
{
    // The getter returns a reference, so this writes the editor's own settings. All four values
    // differ from the defaults, so a field that Reset left out would show.
    editor().GetOffsetLineSettings() = Settings{12.0f, 3, true, false};
    editor().Reset();
    const Settings& s = editor().GetOffsetLineSettings();
    EXPECT_FLOAT_EQ(s.distance, 5.0f);
    EXPECT_EQ(s.count, 1);
    EXPECT_FALSE(s.reverse);
    EXPECT_TRUE(s.extend);
}

TEST_F(OffsetLinesTest, LinesAlongCurveCrossThePairAtTheFractionsInOneUndoStep)
{
    Pattern* pattern = AddSquare();
    Side(pattern, 0)->Select();
    Side(pattern, 2)->Select();
    // Takes the two selected sides as the pair that the calls below work on.
    ASSERT_TRUE(editor().PrepareCurveOffsetSegments());
    EXPECT_NEAR(editor().GetPickedSegmentLength(), 100.0f, 1e-3f);

    // The last argument chooses the preview: with true the lines are only shown, with false, as
    // further down, they are added to the pattern.
    ASSERT_TRUE(editor().OffsetInternalLinesAlongCurve({0.25f, 0.5f, 0.75f}, true, false, true));
    EXPECT_EQ(editor().GetCurveLinePreview().size(), 3u);
    EXPECT_EQ(InnerCount(pattern), 0u);

    // Square-ended curves still end on the two segments.
    editor().OffsetInternalLinesAlongCurve({0.5f}, false, true, true);
    // A new preview replaces the earlier one: one line is left, not four.
    ASSERT_EQ(editor().GetCurveLinePreview().size(), 1u);
    // Half of the 100 long sides is x = 50, from the bottom at y = 0 to the top at y = 100.
    ExpectAt(editor().GetCurveLinePreview()[0].points.front(), vec2(50.0f, 0.0f));
    ExpectAt(editor().GetCurveLinePreview()[0].points.back(), vec2(50.0f, 100.0f));

    const auto steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(editor().OffsetInternalLinesAlongCurve({0.25f, 0.5f, 0.75f}, true, false, false));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Offset as Internal Line along Curve"));
    ASSERT_EQ(InnerCount(pattern), 3u);
    for (int k = 0; k < 3; ++k) {
        // The fractions 0.25, 0.5 and 0.75 of a side of 100 give x = 25, 50 and 75.
        const float x = 25.0f * static_cast<float>(k + 1);
        const auto [start, end] = Ends(pattern->listInnerShape[k]);
        // The top runs against the bottom: it is read the other way round.
        ExpectAt(start, vec2(x, 0.0f));
        // The top runs from (100, 100) to (0, 100). Measured in that direction, the fraction 0.25
        // would lie at x = 75 and the lines would cross each other instead of standing upright.
        ExpectAt(end, vec2(x, 100.0f));
    }
    editor().Undo();
    EXPECT_EQ(InnerCount(pattern), 0u);
    editor().Redo();
    EXPECT_EQ(InnerCount(pattern), 3u);

    editor().ClearPickedSegments();
    EXPECT_EQ(editor().GetPickedSegment(), nullptr);
    EXPECT_TRUE(editor().GetCurveLinePreview().empty());
    EXPECT_FLOAT_EQ(editor().GetPickedSegmentLength(), 0.0f);
    // With the pair cleared even a commit is refused, so the pair has to be prepared anew.
    EXPECT_FALSE(editor().OffsetInternalLinesAlongCurve({0.5f}, true, false, false));
}

TEST_F(OffsetLinesTest, AlongCurveNeedsExactlyTwoSegmentsOfOnePattern)
{
    Pattern* first = AddSquare();
    Pattern* second = AddSquare(200.0f);
    Side(first, 0)->Select();
    EXPECT_FALSE(editor().PrepareCurveOffsetSegments());
    Side(second, 0)->Select();
    EXPECT_FALSE(editor().PrepareCurveOffsetSegments()) << "segments of two patterns";
    Side(first, 2)->Select();
    EXPECT_FALSE(editor().PrepareCurveOffsetSegments()) << "three segments";
    // A refused call leaves no segment picked.
    EXPECT_EQ(editor().GetPickedSegment(), nullptr);
}

namespace {

using Outline = PatternEditor::OffsetOutlineParameters;
using ThickLines = std::vector<std::unique_ptr<ThickParametricLine>>;

} // namespace

TEST_F(OffsetLinesTest, OutlineOffsetLinesNeedADistanceOfAtLeast055AndAPositiveCount)
{
    Pattern* pattern = AddSquare();
    Side(pattern, 0)->Select();
    // 0.5 lies just under the limit of 0.55, and the second entry fails by its count alone.
    for (const Outline p : {Outline{0.5f, 1, false, false, 0}, Outline{5.0f, 0, false, false, 0}}) {
        ThickLines lines;
        EXPECT_FALSE(editor().BuildOffsetLines(p, lines, false));
        EXPECT_TRUE(lines.empty());
    }
    Side(pattern, 0)->Select();
    ThickLines lines;
    // Exactly 0.55 is still accepted.
    ASSERT_TRUE(editor().BuildOffsetLines(Outline{0.55f, 3, false, true, 0}, lines, false));
    ASSERT_EQ(lines.size(), 1u);
    // Unlike the preview, which holds one line per copy, a run gives one thick line with a region
    // for each of the three steps.
    EXPECT_EQ(lines[0]->GetRegions().size(), 3u);
    EXPECT_TRUE(lines[0]->GetExtendStart());
    EXPECT_TRUE(lines[0]->GetExtendEnd());
    EXPECT_EQ(lines[0]->GetStartLine(), Side(pattern, 0));
    EXPECT_FLOAT_EQ(lines[0]->GetEndRatio(), 1.0f);
}

TEST_F(OffsetLinesTest, OutlineOffsetLinesFollowTheRunsOfSelectedSegments)
{
    struct Case {
        std::vector<int> selected;
        int corner;
        // start and end line of each thick line, with the end parameter
        std::vector<std::pair<int, int>> want;
        float endRatio;
    };
    const Case cases[] = {
        // The whole closed outline: asked from the first line at 0 to itself at
        // 0, the line keeps it as ending on the last line's end.
        {{0, 1, 2, 3}, 0, {{0, 3}}, 1.0f},
        {{3, 0}, 0, {{3, 0}}, 1.0f}, // one run across the start
        {{0, 2}, 1, {{0, 0}, {2, 2}}, 1.0f}, // two runs, right-angled
        {{0, 1, 2}, 2, {{0, 0}, {1, 1}, {2, 2}}, 1.0f}, // unfilled corners
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        Pattern* pattern = AddSquare();
        for (int i : c.selected)
            Side(pattern, i)->Select();
        ThickLines lines;
        ASSERT_TRUE(editor().BuildOffsetLines(Outline{5.0f, 1, false, false, c.corner}, lines, false));
        ASSERT_EQ(lines.size(), c.want.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->GetStartLine(), Side(pattern, c.want[i].first));
            EXPECT_EQ(lines[i]->GetEndLine(), Side(pattern, c.want[i].second));
            // A start ratio of 0 and an end ratio of 1 mean that the selected sides are covered
            // from end to end.
            EXPECT_FLOAT_EQ(lines[i]->GetStartRatio(), 0.0f);
            EXPECT_FLOAT_EQ(lines[i]->GetEndRatio(), c.endRatio);
            EXPECT_TRUE(lines[i]->GetDirection());
            EXPECT_EQ(lines[i]->GetRightAngled(), c.corner == 1);
        }
        // The thick lines refer to lines of the pattern, so they are dropped before the garment is
        // torn down.
        lines.clear();
        TearDown();
        Library::GetInstance()->ClearSelection();
    }
}

// Merging the outline lines around runs of selected points into one line.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

const std::vector<vec2> kSquareCorners = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};

// Each pair holds a replaced line and the line that took its place; each parameter entry holds a
// removed point and where it now lies on the merged line. The tests compare the replaced lines and
// removed points by address only and do not read through them.
struct MergeResult {
    bool merged = false;
    std::vector<Line*> newLines;
    std::vector<std::pair<Line*, Line*>> pairs;
    std::vector<std::pair<Point*, float>> parameters;
};

// Indices are turned into pointers before the call, because the merge takes points out of the list
// and shifts the later indices. A type of 2 forces the kind of the merged line, while 0 leaves it
// to the lines being merged.
MergeResult Merge(Shape2D& shape, const std::vector<size_t>& pointIndices, int type)
{
    std::vector<Point*> selected;
    for (size_t i : pointIndices)
        selected.push_back(shape.GetPointList()[i]);
    MergeResult result;
    result.merged = shape.MergeLinesAtSelectedPoints(selected, result.newLines, result.pairs, type, result.parameters);
    return result;
}

// Every line starts where the one before it ended, round the closed outline.
void ExpectChained(const Shape2D& shape)
{
    // The modulo ties the last line back to the first, so this suits closed outlines only. With a
    // single line it compares that line's end with its own start.
    const LineList& lines = shape.GetLineList();
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]->GetEndPoint(), lines[(i + 1) % lines.size()]->GetStartPoint()) << "line " << i;
}

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

TEST(Shape2DLineMerge, OneCornerBecomesACurvePointOfTheLineThroughIt)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    // Saved now because index 1 names another point after the merge.
    Point* corner = shape.GetPointList()[1];
    Line* before = shape.GetLineList()[0];
    Line* after = shape.GetLineList()[1];
    const MergeResult result = Merge(shape, {1}, 2);
    ASSERT_TRUE(result.merged);
    ASSERT_EQ(result.newLines.size(), 1u);
    Line* merged = result.newLines[0];
    EXPECT_EQ(shape.GetPointList().size(), 3u);
    EXPECT_EQ(shape.GetLineList().size(), 3u);
    EXPECT_EQ(std::count(shape.GetPointList().begin(), shape.GetPointList().end(), corner), 0);
    EXPECT_EQ(merged->GetType(), 2);
    EXPECT_EQ(merged->GetStartPoint(), shape.GetPointList()[0]);
    // The list now holds the old corners 0, 2 and 3, so index 1 is the old corner 2 and the merged
    // line runs from (0, 0) to (100, 100).
    EXPECT_EQ(merged->GetEndPoint(), shape.GetPointList()[1]);
    // Both replaced lines map to the same new line, in outline order.
    const std::vector<std::pair<Line*, Line*>> pairs = {{before, merged}, {after, merged}};
    EXPECT_EQ(result.pairs, pairs);
    ASSERT_EQ(result.parameters.size(), 1u);
    EXPECT_EQ(result.parameters[0].first, corner);
    // The reported parameter has to lead back to the removed corner, within half a unit.
    EXPECT_LT(Distance(merged->EvaluateAt(result.parameters[0].second), vec2(100, 0)), 0.5f);
    ExpectChained(shape);
}

// The run of the last and the first point wraps round the end of the list.
TEST(Shape2DLineMerge, ARunOverTheEndOfThePointListWrapsRound)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    Point* kept[] = {shape.GetPointList()[1], shape.GetPointList()[2]};
    const MergeResult result = Merge(shape, {3, 0}, 2);
    ASSERT_TRUE(result.merged);
    ASSERT_EQ(result.newLines.size(), 1u);
    EXPECT_EQ(result.pairs.size(), 3u);
    EXPECT_EQ(result.parameters.size(), 2u);
    ASSERT_EQ(shape.GetPointList().size(), 2u);
    EXPECT_EQ(shape.GetPointList()[0], kept[0]);
    EXPECT_EQ(shape.GetPointList()[1], kept[1]);
    EXPECT_EQ(result.newLines[0]->GetStartPoint(), kept[1]);
    EXPECT_EQ(result.newLines[0]->GetEndPoint(), kept[0]);
    ASSERT_EQ(shape.GetLineList().size(), 2u);
    ExpectChained(shape);
}

TEST(Shape2DLineMerge, ThreeOfFourCornersLeaveOneClosedCurve)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    Point* kept = shape.GetPointList()[2];
    // Going round the outline, the selection is the single run 3, 0, 1. All four lines touch it,
    // so they become one line that starts and ends at corner 2.
    const MergeResult result = Merge(shape, {0, 1, 3}, 2);
    ASSERT_TRUE(result.merged);
    ASSERT_EQ(shape.GetPointList().size(), 1u);
    ASSERT_EQ(shape.GetLineList().size(), 1u);
    Line* loop = shape.GetLineList()[0];
    EXPECT_EQ(loop->GetStartPoint(), kept);
    EXPECT_EQ(loop->GetEndPoint(), kept);
    EXPECT_EQ(result.pairs.size(), 4u);
    EXPECT_EQ(result.parameters.size(), 3u);
}

TEST(Shape2DLineMerge, RefusedSelectionsChangeNothing)
{
    // The message flag says whether the refusal is also shown to the user or happens silently.
    struct Case {
        const char* name;
        bool closed;
        std::vector<size_t> selected;
        bool message;
    };
    // Corner 1 alone could be merged in an open outline, but selecting it together with an end
    // point refuses the whole call, not just that point.
    const Case cases[] = {
        {"nothing selected", true, {}, false},
        {"every point selected", true, {0, 1, 2, 3}, true},
        {"first point of an open outline", false, {0, 1}, false},
        {"last point of an open outline", false, {3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape2D shape(kSquareCorners, nullptr, c.closed, false, false);
        // Copies of the lists, not references, so that the comparison after the call is against
        // the state before it.
        const std::vector<Point*> points(shape.GetPointList().begin(), shape.GetPointList().end());
        const std::vector<Line*> lines(shape.GetLineList().begin(), shape.GetLineList().end());
        QuilvanixTest::RecordingMessagePresenter& messages = QuilvanixTest::Messages();
        // The presenter is shared by the cases, so only the increase in its count is checked.
        const int shown = messages.Count();
        const MergeResult result = Merge(shape, c.selected, 2);
        EXPECT_FALSE(result.merged);
        EXPECT_TRUE(result.newLines.empty());
        EXPECT_EQ(std::vector<Point*>(shape.GetPointList().begin(), shape.GetPointList().end()), points);
        EXPECT_EQ(std::vector<Line*>(shape.GetLineList().begin(), shape.GetLineList().end()), lines);
        // Asserted rather than expected, since Last() below relies on a message having been shown.
        ASSERT_EQ(messages.Count(), shown + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_TRUE(messages.Last().text.endsWith("At least one point must remain a segment point."));
        }
    }
}

TEST(Shape2DLineMerge, AnOpenOutlineMergesInsideAndKeepsItsEnds)
{
    Shape2D shape(kSquareCorners, nullptr, false, false, false);
    Point* first = shape.GetPointList().front();
    Point* last = shape.GetPointList().back();
    // The open outline has three lines; with both inner corners selected, all three become one
    // between the untouched ends.
    ASSERT_TRUE(Merge(shape, {1, 2}, 2).merged);
    ASSERT_EQ(shape.GetLineList().size(), 1u);
    EXPECT_EQ(shape.GetLineList()[0]->GetStartPoint(), first);
    EXPECT_EQ(shape.GetLineList()[0]->GetEndPoint(), last);
    // A single line is left here as in the closed loop test, but its ends are different points and
    // the outline must stay open.
    EXPECT_FALSE(shape.GetLineList().IsClosed());
}

// Without a forced type nothing shapes two straight lines: the merged line
// is straight.
TEST(Shape2DLineMerge, WithoutATypeTwoStraightLinesGiveAStraightLine)
{
    // Point 1 lies on the straight way from (0, 0) to (100, 0), so a straight merged line still
    // passes through it.
    Shape2D shape({vec2(0, 0), vec2(50, 0), vec2(100, 0), vec2(50, 80)}, nullptr, true, false, false);
    const MergeResult result = Merge(shape, {1}, 0);
    ASSERT_TRUE(result.merged);
    EXPECT_EQ(result.newLines[0]->GetType(), 0);
    EXPECT_TRUE(result.newLines[0]->GetControlPoints().empty());
    ASSERT_EQ(result.parameters.size(), 1u);
    // The removed point at 50 of 100 units is halfway along.
    EXPECT_NEAR(result.parameters[0].second, 0.5f, 1e-3f);
}

TEST(Shape2DLineMerge, NotchesAndInstanceCopiesFollowTheMerge)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    Shape2D copy(kSquareCorners, nullptr, true, false, false);
    // The link is what carries the merge over: the copy is never passed to Merge itself.
    static_cast<Instance&>(copy).LinkWith(&shape);
    // Only the original is given a notch here, yet the copy's merged line must carry one at the
    // end.
    shape.GetLineList()[0]->AddNotch(0.5f, NotchInfo());

    const MergeResult result = Merge(shape, {1}, 2);
    ASSERT_TRUE(result.merged);
    Line* merged = result.newLines[0];
    ASSERT_EQ(merged->GetNotches().size(), 1u);
    // Where the curve comes nearest to the notch's old place.
    vec2 nearest(0, 0);
    float parameter = 0.0f;
    // The old parameter 0.5 has no meaning on the new curve, so the expected one is searched for
    // from the old position.
    merged->GetNearestPoint(vec2(50, 0), nearest, parameter);
    EXPECT_NEAR(merged->GetNotches()[0]->GetLineParameter(), parameter, 1e-4f);

    ASSERT_EQ(copy.GetPointList().size(), 3u);
    ASSERT_EQ(copy.GetLineList().size(), 3u);
    // The new line in the copy must itself be linked to the merged line, or this lookup would not
    // find it.
    Line* copied = Line::FindLinkedLineInShape(merged, &copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetType(), 2);
    EXPECT_EQ(copied->GetNotches().size(), 1u);
    ExpectChained(copy);
}

namespace {

// Puts an allowance on exactly one outline line: it starts and ends on the same line and covers it
// from parameter 0 to 1.
void AddAllowance(Shape2D& shape, size_t line)
{
    Line* on = shape.GetLineList()[line];
    shape.GetOuterSeamAllowanceLines().push_back(new ThickParametricLine(&shape, on, on, 0.0f, 1.0f, 13));
}

} // namespace

// The merged line gets an allowance only when both outer replaced lines had
// one; each linked copy gets its own on its own merged line.
TEST(Shape2DLineMerge, SeamAllowancesCarryOverWhenBothOuterLinesHadOne)
{
    struct Case {
        const char* name;
        std::vector<size_t> allowed;
        size_t kept;
    };
    const Case cases[] = {
        {"both lines at the corner", {0, 1}, 1},
        {"only the line before it", {0}, 0},
        {"only a line elsewhere", {2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape2D shape(kSquareCorners, nullptr, true, false, false);
        Shape2D copy(kSquareCorners, nullptr, true, false, false);
        static_cast<Instance&>(copy).LinkWith(&shape);
        // The helper changes one shape only, so the copy is given its own allowances.
        for (size_t line : c.allowed) {
            AddAllowance(shape, line);
            AddAllowance(copy, line);
        }
        shape.SyncOwningCopies();
        copy.SyncOwningCopies();
        const MergeResult result = Merge(shape, {1}, 2);
        ASSERT_TRUE(result.merged);
        for (Shape2D* member : {&shape, &copy}) {
            // The result lists the original's new line; the copy's counterpart is reached through
            // the link.
            Line* merged =
                member == &shape ? result.newLines[0] : Line::FindLinkedLineInShape(result.newLines[0], member);
            ASSERT_NE(merged, nullptr);
            const ThickParametricLineList& allowances = member->GetOuterSeamAllowanceLines();
            EXPECT_EQ(allowances.size(), c.kept);
            // Counted apart from the total, because in the last case one allowance is left but it
            // must not lie on the merged line.
            const size_t onMerged =
                std::count_if(allowances.begin(), allowances.end(), [&](const ThickParametricLine* a) {
                    return a->GetStartLine() == merged && a->GetEndLine() == merged;
                });
            EXPECT_EQ(onMerged, c.allowed.size() == 2 ? 1u : 0u);
        }
    }
}

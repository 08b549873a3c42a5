// Tracing selected lines: lines that meet end to end (in any direction,
// across shapes) become one internal shape of the pattern holding them, as
// one undo step; an open chain closes back to its start; lines beside every
// pattern make nothing but a message.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineChain.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "SquareGarmentTest.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Runs PatternEditor::TraceInternalShape on lines drawn as inner shapes of a square pattern, and
// ClosePointLoop on bare points. The tracing is given no lines: it works on the selection, so a
// test that traces lines adds the square, then its line shapes, then selects them, and takes its
// baseline counts before the call. A successful trace shows as one more shape at the back of
// listInnerShape; a refused one returns false and leaves the shape and undo counts as they were.
constexpr const char* kCannotCreate = "Internal Shape cannot be created.";

class TraceShapesTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // An open internal shape through the points. Adding a shape changes the
    // selection: SelectLines comes after the last one.
    Shape2D* AddLines(Pattern* pattern, const std::vector<vec2>& points)
    {
        // No record is passed when the shape is added, so tests take their undo baseline after the
        // last AddLines and compare with that, not with zero.
        auto* shape = new Shape2D(points, pattern, false, false, true);
        editor().AddInternalShape(pattern, shape, false, nullptr);
        return shape;
    }

    static void SelectLines(const Pattern& pattern)
    {
        for (Shape2D* shape : pattern.listInnerShape)
            for (Line* line : shape->GetLineList())
                line->Select();
    }

    // The world positions of the shape's outline points.
    static std::vector<vec2> WorldPoints(const Shape2D& shape)
    {
        std::vector<vec2> out;
        // Point positions are local to the shape, so two shapes compare correctly only after
        // mapping through their world matrices; this matters for a pattern off the origin.
        const mat3 world = shape.GetWorldMatrix();
        for (const Point* point : shape.GetPointList())
            out.push_back(LineDetail::Map2D(world, point->GetPosition2D()));
        return out;
    }

    static bool Holds(const std::vector<vec2>& points, const vec2& p)
    {
        // The outline may start at any corner and run either way. Points match by LineChain::Meet,
        // not exact equality, since both have been through a matrix.
        return std::any_of(points.begin(), points.end(), [&](const vec2& q) { return LineChain::Meet(p, q); });
    }
};

} // namespace

TEST_F(TraceShapesTest, NoSelectedLineTracesNothingAndSaysNothing)
{
    Pattern* pattern = AddSquare(0);
    const size_t steps = editor().GetUndoRecordCount();
    const int shown = QuilvanixTest::Messages().Count();
    EXPECT_FALSE(editor().TraceInternalShape(0, 0, 0, nullptr));
    EXPECT_TRUE(pattern->listInnerShape.empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
}

TEST_F(TraceShapesTest, FourLinesMeetingInAnyDirectionTraceOneQuadrilateralThatUndoAndRedoTakeAndBringBack)
{
    // The pattern lies off the origin: the traced shape must sit where the
    // lines are, in the world.
    Pattern* pattern = AddSquare(300);
    const vec2 a(320, 20), b(370, 20), c(370, 70), d(320, 70);
    // Three shapes: a-b-c, then d-c (reversed), then a-d (reversed again).
    Shape2D* first = AddLines(pattern, {a, b, c});
    AddLines(pattern, {d, c});
    AddLines(pattern, {a, d});
    SelectLines(*pattern);
    // Read back from the shape rather than taken from a, b and c, so both sides of the comparison
    // come from WorldPoints. Corner d is not among them; the count of four points covers it.
    const std::vector<vec2> corners = WorldPoints(*first);
    ASSERT_EQ(corners.size(), 3u);
    const size_t shapesBefore = pattern->listInnerShape.size();
    const size_t steps = editor().GetUndoRecordCount();

    ASSERT_TRUE(editor().TraceInternalShape(0, 0, 0, nullptr));
    ASSERT_EQ(pattern->listInnerShape.size(), shapesBefore + 1);
    Shape2D* traced = pattern->listInnerShape.back();
    EXPECT_TRUE(traced->IsClosedNonHole());
    const std::vector<vec2> outline = WorldPoints(*traced);
    // The shapes hold 3 + 2 + 2 = 7 points; a, c and d each occur twice, so joining the meeting
    // ends leaves 4.
    ASSERT_EQ(outline.size(), 4u);
    for (const vec2& corner : corners)
        EXPECT_TRUE(Holds(outline, corner)) << corner.x << ", " << corner.y;
    EXPECT_EQ(traced->GetLineList().size(), 4u);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);

    editor().Undo();
    EXPECT_EQ(pattern->listInnerShape.size(), shapesBefore);
    editor().Redo();
    ASSERT_EQ(pattern->listInnerShape.size(), shapesBefore + 1);
    // The shape is fetched again after redo instead of through traced, so the test does not depend
    // on redo giving back the same object.
    EXPECT_EQ(WorldPoints(*pattern->listInnerShape.back()).size(), 4u);
}

TEST_F(TraceShapesTest, AnOpenChainClosesFromItsLastPointBackToItsFirst)
{
    Pattern* pattern = AddSquare(0);
    // Three lines, the middle one reversed.
    AddLines(pattern, {vec2(20, 20), vec2(60, 20)});
    AddLines(pattern, {vec2(60, 60), vec2(60, 20)});
    // Joined, the chain runs (20, 20), (60, 20), (60, 60), (20, 60): 6 points given, 2 of them
    // shared, 4 left. The three drawn lines and the closing one make the 4 lines expected below.
    AddLines(pattern, {vec2(60, 60), vec2(20, 60)});
    SelectLines(*pattern);
    const size_t shapesBefore = pattern->listInnerShape.size();

    ASSERT_TRUE(editor().TraceInternalShape(0, 0, 0, nullptr));
    ASSERT_EQ(pattern->listInnerShape.size(), shapesBefore + 1);
    Shape2D* traced = pattern->listInnerShape.back();
    EXPECT_TRUE(traced->IsClosedNonHole());
    EXPECT_EQ(WorldPoints(*traced).size(), 4u);
    EXPECT_EQ(traced->GetLineList().size(), 4u);
}

TEST_F(TraceShapesTest, LinesBesideEveryPatternOrEnclosingNothingMakeNothingButTheMessage)
{
    struct Case {
        const char* name;
        std::vector<std::vector<vec2>> lines;
    };
    // AddLines makes open shapes, so the loop repeats its first point to come back to its start.
    // The straight line has just two points: closing it would run back along itself.
    const std::vector<Case> cases{
        {"loop beside every pattern",
         {{vec2(500, 500), vec2(550, 500), vec2(550, 550), vec2(500, 550), vec2(500, 500)}}},
        {"one straight line", {{vec2(20, 20), vec2(60, 20)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern* pattern = AddSquare(0);
        // Lines beside the pattern still belong to it.
        for (const auto& points : c.lines)
            AddLines(pattern, points);
        SelectLines(*pattern);
        const size_t shapesBefore = pattern->listInnerShape.size();
        const size_t steps = editor().GetUndoRecordCount();
        const int shown = QuilvanixTest::Messages().Count();
        EXPECT_FALSE(editor().TraceInternalShape(0, 0, 0, nullptr));
        EXPECT_EQ(pattern->listInnerShape.size(), shapesBefore);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        // An assertion, because Last() is this call's message only if the count has grown.
        ASSERT_GT(QuilvanixTest::Messages().Count(), shown);
        EXPECT_EQ(QuilvanixTest::Messages().Last().text, kCannotCreate);
        // ClearEditor comes first so that the undo records go while the pattern they name still
        // exists; the next case then adds its own square.
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }
}

TEST_F(TraceShapesTest, WithAnOuterRecordTheTraceGoesIntoItAndSelectsTheNewShape)
{
    Pattern* pattern = AddSquare(0);
    AddLines(pattern, {vec2(20, 20), vec2(60, 20), vec2(60, 60), vec2(20, 60), vec2(20, 20)});
    SelectLines(*pattern);
    const size_t steps = editor().GetUndoRecordCount();
    // The test never puts this record on the undo stack, so the stack count must stay at steps
    // while the trace's records are counted in outer.
    UnReMultipleOperations outer(&editor(), QStringLiteral("Outer"));
    ASSERT_TRUE(editor().TraceInternalShape(0, 0, 0, &outer));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_GE(outer.Count(), 1);
    EXPECT_TRUE(pattern->listInnerShape.back()->IsSelected());
}

TEST(TracePolygonTest, EndsCloserThanATenthCloseTheLoopWithOnePointLess)
{
    struct Case {
        float gap;
        int lastKind;
        bool closed;
        size_t points;
    };
    // The gap is the last point's distance from the first, at (0, 0). At 0.05 the loop counts as
    // closed and the last point is dropped, 4 to 3; at 0.2 it stays open with all 4. With kind 3
    // on the last point the loop is closed too, but that point is kept.
    for (const Case& c : {Case{0.05f, 0, true, 3u}, Case{0.2f, 0, false, 4u}, Case{0.05f, 3, true, 4u}}) {
        SCOPED_TRACE(c.gap);
        TracedPolygon polygon;
        polygon.points = {vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(c.gap, 0)};
        polygon.kinds = {0, 0, 0, c.lastKind};
        EXPECT_EQ(PatternEditor::ClosePointLoop(polygon), c.closed);
        EXPECT_EQ(polygon.points.size(), c.points);
        // Points and kinds are parallel lists: dropping a point must drop its kind as well.
        EXPECT_EQ(polygon.kinds.size(), c.points);
    }
}

// The vertex and polyline records of a read DXF piece: bounds, closure,
// marked removal, the thinning of close vertices and the grading of
// vertices from grade rule markers.
#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/DXF/DXFBlock.h"
#include "Source/DXF/DXFPiece.h"
#include "Source/DXF/DXFPointThinning.h"
#include "Source/DXF/DXFPolyline.h"
#include "Source/DXF/GradingRuleTable.h"

using namespace Quilvane;

namespace {

// Open unless asked otherwise, and kind 0 throughout when kinds is empty. A list of kinds must be
// as long as the positions.
DXFPolyline MakeLine(const std::vector<vec2>& positions, const std::vector<int>& kinds = {}, bool closed = false)
{
    std::vector<DXFPoint> points;
    for (size_t i = 0; i < positions.size(); ++i)
        points.emplace_back(positions[i], kinds.empty() ? 0 : kinds[i], false);
    return DXFPolyline(points, closed, 1, 0);
}

// Returns a copy, because the polyline made here is gone at the end of the statement.
std::vector<DXFPoint> Points(const std::vector<vec2>& positions, const std::vector<int>& kinds)
{
    return MakeLine(positions, kinds).GetPoints();
}

} // namespace

TEST(DXFPolylineTest, PointCopiesCarryGradesButNotTheHoldFlag)
{
    DXFPoint point(vec2(1.0f, 2.0f), 2, false, {vec2(3.0f, 4.0f)});
    point.SetHold(true);
    EXPECT_FALSE(point.IsRemovable()) << "graded";
    const DXFPoint copy(point);
    EXPECT_FALSE(copy.IsHold());
    ASSERT_EQ(copy.GetGradePositions().size(), 1u);
    DXFPoint scaled = copy;
    // Scaling reaches the grade positions as well as the point: (1, 2) becomes (2, 4) and (3, 4)
    // becomes (6, 8).
    scaled.ScalePositions(2.0f);
    EXPECT_FLOAT_EQ(scaled.GetPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(scaled.GetGradePositions()[0].x, 6.0f);
    // Of these three ungraded points only the one of kind 2 with the last flag off may be removed;
    // kind 0 or a set flag is enough to keep a point.
    EXPECT_TRUE(DXFPoint(vec2(0.0f, 0.0f), 2, false).IsRemovable());
    EXPECT_FALSE(DXFPoint(vec2(0.0f, 0.0f), 0, false).IsRemovable());
    EXPECT_FALSE(DXFPoint(vec2(0.0f, 0.0f), 2, true).IsRemovable());
}

TEST(DXFPolylineTest, AssignmentKeepsTheSpareListsAndTheValidFlag)
{
    DXFPolyline target;
    target.SetValid(false);
    target.GetSparePoints().push_back(vec2(9.0f, 9.0f));
    DXFPolyline source = MakeLine({{0, 0}, {1, 0}}, {}, true);
    source.SetUsedAsBoundary(true);
    // The assignment replaces the points and the boundary mark, while the spare list and the valid
    // flag stay as the target had them.
    target = source;
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(target.GetSparePoints().size(), 1u);
    EXPECT_TRUE(target.IsUsedAsBoundary());
    EXPECT_EQ(target.GetPoints().size(), 2u);
    // Clear, unlike assignment, does reset the valid flag, and it puts the layer back to 8.
    target.Clear();
    EXPECT_TRUE(target.IsValid());
    EXPECT_EQ(target.GetLayer(), 8u);
    EXPECT_FALSE(target.GetClosedFlag());
}

TEST(DXFPolylineTest, BoundsLengthAndClosure)
{
    vec2 lo(0, 0);
    vec2 hi(0, 0);
    // A polyline without points gives a unit box rather than an empty one, so its width and height
    // are not zero.
    DXFPolyline().GetBounds(lo, hi);
    EXPECT_FLOAT_EQ(hi.x, 1.0f);
    EXPECT_FLOAT_EQ(hi.y, 1.0f);

    const DXFPolyline vertical = MakeLine({{5, 0}, {5, 10}});
    vertical.GetBounds(lo, hi);
    EXPECT_FLOAT_EQ(hi.x - lo.x, 1.0f);
    EXPECT_FLOAT_EQ(hi.y - lo.y, 10.0f);
    // The zero width is widened to 1, and the area is that of the bounds: 1 × 10. The line itself
    // encloses nothing.
    EXPECT_FLOAT_EQ(vertical.GetArea(), 10.0f);
    // 10 up and 10 back to the start.
    EXPECT_FLOAT_EQ(vertical.GetLength(), 20.0f) << "the loop back to the start counts";
    EXPECT_FALSE(vertical.IsClosed()) << "under three vertices";

    // Without the closed flag the gap between the ends decides, and it must be strictly under 0.1.
    EXPECT_FALSE(MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 0.1f}}).IsClosed()) << "ends exactly 0.1 apart";
    EXPECT_TRUE(MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 0.09f}}).IsClosed());
    // The flag alone is enough here: the ends are about 14 apart.
    EXPECT_TRUE(MakeLine({{0, 0}, {10, 0}, {10, 10}}, {}, true).IsClosed());
}

TEST(DXFPolylineTest, RemoveMarkedRefusesAMaskOfAnotherLength)
{
    DXFPolyline line = MakeLine({{0, 0}, {1, 0}, {2, 0}});
    // The mask needs one entry per vertex. A shorter or empty one is refused before anything is
    // removed, as the count of three shows.
    EXPECT_FALSE(line.RemoveMarked({true, false}));
    EXPECT_FALSE(line.RemoveMarked({}));
    EXPECT_EQ(line.GetPoints().size(), 3u);
    EXPECT_TRUE(line.RemoveMarked({false, true, false}));
    ASSERT_EQ(line.GetPoints().size(), 2u);
    // The vertex at 2 has moved up to index 1 after the middle one went.
    EXPECT_FLOAT_EQ(line.GetPoints()[1].GetPosition().x, 2.0f);
}

TEST(DXFPolylineTest, CloseVertexMarking)
{
    // Positions and kinds run in parallel, and expected holds one mark per vertex, true for a
    // vertex to be dropped.
    struct Case {
        const char* name;
        std::vector<vec2> positions;
        std::vector<int> kinds;
        bool thinTwo;
        std::vector<bool> expected;
    };
    // The first gap is the same float as the tolerance passed below, so only a strict comparison
    // keeps that vertex. In the third case vertices 1 and 2 are 0.2 apart; the end is protected,
    // so the mark falls on vertex 1.
    const std::vector<Case> cases{
        {"exactly the tolerance apart survives", {{0, 0}, {0.55f, 0}, {5, 0}}, {2, 2, 2}, true, {false, false, false}},
        {"a close curve point goes", {{0, 0}, {0.3f, 0}, {5, 0}}, {2, 2, 2}, true, {false, true, false}},
        {"the last vertex stays, the one before goes",
         {{0, 0}, {3, 0}, {3.2f, 0}},
         {2, 2, 2},
         true,
         {false, true, false}},
        {"the first vertex stays even next to the last", {{0, 0}, {0.2f, 0}}, {2, 2}, true, {false, false}},
        {"two-vertex runs stay whole without the flag", {{0, 0}, {0.2f, 0}}, {2, 2}, false, {false, false}},
        {"two turn points: the earlier goes",
         {{0, 0}, {3, 0}, {3.2f, 0}, {9, 0}},
         {0, 0, 0, 0},
         true,
         {false, true, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkCloseDXFPoints(Points(c.positions, c.kinds), 0.55f, c.thinTwo), c.expected) << c.name;

    std::vector<DXFPoint> held = Points({{0, 0}, {3, 0}, {3.2f, 0}, {9, 0}}, {0, 0, 0, 0});
    // These are the points of the last case above, where vertex 1 went. Holding it moves the mark
    // to vertex 2, so the close pair is still thinned.
    held[1].SetHold(true);
    EXPECT_EQ(MarkCloseDXFPoints(held, 0.55f, true), (std::vector<bool>{false, false, true, false}))
        << "a held vertex survives its neighbour";
}

TEST(DXFPolylineTest, MarkCloseVerticesThinsTurnPointRunsThatWrapAround)
{
    // Only turn points: one run from vertex 0 round to vertex 0 again; the
    // last vertex lies on top of vertex 0 and goes, vertex 0 stays.
    const std::vector<DXFPoint> square = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.1f, 0.1f}}, {0, 0, 0, 0, 0});
    // Vertex 4 is about 0.14 from vertex 0, a pair that only shows up when the run is followed
    // across the seam.
    EXPECT_EQ(DXFPiece::MarkCloseVertices(square), (std::vector<bool>{false, false, false, false, true}));

    // Curve points are always kept, however close.
    const std::vector<DXFPoint> curved = Points({{0, 0}, {0.1f, 0}, {0.2f, 0}, {10, 0}}, {0, 2, 2, 0});
    EXPECT_EQ(DXFPiece::MarkCloseVertices(curved), std::vector<bool>(4, false));
}

TEST(DXFPolylineTest, CurveRunThinningKeepsTurnPointsAndDropsCloseCurvePoints)
{
    // Vertex 3 lies about 0.22 from vertex 2, under the tolerance of 0.55, and both are curve
    // points. Vertex 2 is about 1.02 from the corner before it and stays.
    const std::vector<DXFPoint> outline =
        Points({{0, 0}, {10, 0}, {10.2f, 1}, {10.3f, 1.2f}, {10, 10}, {0, 10}}, {0, 0, 2, 2, 0, 0});
    std::vector<DXFPoint> kept;
    std::vector<bool> drop;
    ASSERT_TRUE(ThinDXFCurveRuns(outline, kept, drop, true, 0.55f, false));
    // The drop marks are indexed by the input vertices, while kept holds only the survivors: six
    // in, five out.
    EXPECT_EQ(drop, (std::vector<bool>{false, false, false, true, false, false}));
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[2].GetKind(), 2);
    EXPECT_EQ(kept[0].GetKind(), 0);

    // A gentle corner between short straight sides becomes a curve point.
    const std::vector<DXFPoint> gentle = Points({{0, 0}, {10, 0}, {20, 1}, {30, 3}, {30, 40}}, {0, 0, 0, 0, 0});
    // The same two output lists are passed again. Five points, not ten, shows that they are
    // refilled rather than appended to.
    ASSERT_TRUE(ThinDXFCurveRuns(gentle, kept, drop, false, 0.55f, false));
    ASSERT_EQ(kept.size(), 5u);
    // At (10, 0) the direction turns by only about 6 degrees, from (10, 0) to (10, 1), so kind 0
    // becomes kind 2.
    EXPECT_EQ(kept[1].GetKind(), 2);
    EXPECT_EQ(kept[0].GetKind(), 0);
    EXPECT_EQ(kept[4].GetKind(), 0) << "the open line's far end";
}

// GoogleTest builds a new fixture for each test, so rules that one test adds to the table do not
// reach the next.
class DXFGradeRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.SetSizeNameList({"S", "M", "L"});
        table.SetDefaultSizeIndex(1);
        // Rule 1 leaves M out on purpose and rule 2 gives it an explicit zero, so both ways of
        // saying "no movement" are covered.
        table.SetGradeRule(1, {{"S", vec2(-6.35f, 3.175f)}, {"L", vec2(6.35f, -3.175f)}});
        table.SetGradeRule(2, {{"S", vec2(-2.0f, 0.0f)}, {"M", vec2(0, 0)}, {"L", vec2(2.0f, 0.0f)}});
    }

    GradingRuleTable table{QString("T")};
};

TEST_F(DXFGradeRuleTest, RulesMoveTheVertexPerSizeAndMissingSizesStay)
{
    DXFPolyline line = MakeLine({{0, 0}, {100, 0}});
    // The marker is 0.05 from vertex 0, inside the matching distance of 0.1, so it need not lie
    // exactly on the vertex.
    line.ApplyGradeRules(table, {{1, vec2(0.05f, 0.0f)}}, table.GetSizeNameList());
    const std::vector<vec2>& sizes = line.GetPoints()[0].GetGradePositions();
    ASSERT_EQ(sizes.size(), 3u);
    // Each graded position is the vertex plus the rule's delta for that size: (0, 0) + (-6.35,
    // 3.175) for S.
    EXPECT_FLOAT_EQ(sizes[0].x, -6.35f);
    EXPECT_FLOAT_EQ(sizes[0].y, 3.175f);
    EXPECT_FLOAT_EQ(sizes[1].x, 0.0f) << "no entry for M: moved by (0, 0)";
    EXPECT_FLOAT_EQ(sizes[2].x, 6.35f);
}

TEST_F(DXFGradeRuleTest, AMarkerExactlyTheToleranceAwayOrOfAnUnknownRuleGradesNothing)
{
    DXFPolyline line = MakeLine({{0, 0}, {100, 0}, {100, 50}});
    // The first marker is 0.1 from vertex 0 and just misses it. The second lies right on vertex 1,
    // but the table has no rule 99. With no graded vertex there is nothing to interpolate from, so
    // the whole line stays ungraded.
    line.ApplyGradeRules(table, {{1, vec2(0.1f, 0.0f)}, {99, vec2(100.0f, 0.0f)}}, table.GetSizeNameList());
    for (const DXFPoint& point : line.GetPoints())
        EXPECT_TRUE(point.GetGradePositions().empty());

    // An unknown rule is passed over for the next marker at the vertex.
    line.ApplyGradeRules(table, {{99, vec2(0, 0)}, {2, vec2(0, 0)}}, table.GetSizeNameList());
    // The second marker, of rule 2, supplies the positions: 0 + 2 for L.
    ASSERT_EQ(line.GetPoints()[0].GetGradePositions().size(), 3u);
    EXPECT_FLOAT_EQ(line.GetPoints()[0].GetGradePositions()[2].x, 2.0f);
}

TEST_F(DXFGradeRuleTest, UngradedVerticesAreInterpolatedAlongTheRun)
{
    // Graded ends at 0 and 4; the three between move by the blend of the
    // two deltas by their place along the run.
    DXFPolyline line = MakeLine({{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}});
    // Rule 3 moves only L, by 8 in y, so any y in the L entries comes from this one delta.
    table.SetGradeRule(3, {{"S", vec2(0, 0)}, {"M", vec2(0, 0)}, {"L", vec2(0.0f, 8.0f)}});
    line.ApplyGradeRules(table, {{3, vec2(0, 0)}}, table.GetSizeNameList());
    table.SetGradeRule(4, {{"S", vec2(0, 0)}, {"M", vec2(0, 0)}, {"L", vec2(0.0f, 0.0f)}});
    DXFPolyline both = MakeLine({{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}});
    both.ApplyGradeRules(table, {{3, vec2(0, 0)}, {4, vec2(100, 0)}}, table.GetSizeNameList());
    for (const DXFPoint& point : both.GetPoints())
        ASSERT_EQ(point.GetGradePositions().size(), 3u);
    // Between a delta of 8 at x = 0 and 0 at x = 100, the vertex at 50 gets 8 × 0.5 = 4 and the
    // one at 25 gets 8 × 0.75 = 6.
    EXPECT_NEAR(both.GetPoints()[2].GetGradePositions()[2].y, 4.0f, 0.3f) << "half way";
    EXPECT_NEAR(both.GetPoints()[1].GetGradePositions()[2].y, 6.0f, 0.3f);
    EXPECT_NEAR(both.GetPoints()[2].GetGradePositions()[2].x, 50.0f, 1e-3f);

    // One graded vertex alone: the loop back to vertex 0 grades the rest by
    // the same delta.
    for (const DXFPoint& point : line.GetPoints()) {
        ASSERT_EQ(point.GetGradePositions().size(), 3u);
        EXPECT_NEAR(point.GetGradePositions()[2].y - point.GetPosition().y, 8.0f, 1e-3f);
    }
}

TEST(DXFPolylineTest, InterpolationLeavesAPairOfOtherSizeAlone)
{
    DXFPolyline line = MakeLine({{0, 0}, {1, 0}});
    // The pair holds the indices of the two ends and the run those of the vertices between. One
    // end alone grades nothing, but both lists are still emptied, ready for the next run.
    std::vector<size_t> pair{0};
    std::vector<size_t> run{1};
    line.InterpolateGrading(pair, run);
    EXPECT_TRUE(pair.empty());
    EXPECT_TRUE(run.empty());
    EXPECT_TRUE(line.GetPoints()[1].GetGradePositions().empty());

    // An ungraded end takes the other end's deltas with zero offsets.
    DXFPolyline three = MakeLine({{0, 0}, {5, 0}, {10, 0}});
    // Relative to the vertex at (10, 0) these are deltas of (0, 2) and (0, 4).
    three.GetPoints()[2].SetGradePositions({vec2(10, 2), vec2(10, 4)});
    // Both lists have to be filled again, since the previous call cleared them.
    pair = {0, 2};
    run = {1};
    three.InterpolateGrading(pair, run);
    ASSERT_EQ(three.GetPoints()[0].GetGradePositions().size(), 2u);
    EXPECT_FLOAT_EQ(three.GetPoints()[0].GetGradePositions()[1].y, 0.0f);
    // A blend of 0 and 4 would give 2 at the half-way vertex; the value expected here is the full
    // 4.
    ASSERT_EQ(three.GetPoints()[1].GetGradePositions().size(), 2u);
    // Both working lists are the graded end's, so the run moves by its delta.
    EXPECT_NEAR(three.GetPoints()[1].GetGradePositions()[1].y, 4.0f, 1e-4f);
}

/*
 * Checks the edges laid over outline lines and segments: their boxes, the points they find, list
 * or replace, and the joints between them. A segment edge looks its ends up through places on the
 * segment, while a line edge holds points and ratios of a line of the square. Some calls made on
 * an edge change the line beneath it, and with it what other edges on the same outline see. Tests
 * that hang local points on the square therefore take them off again before they end.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineEdge.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentEdge.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "support/SewnPatterns.h"
#include "support/SquarePattern.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The 100 mm square: line k runs from corner k to corner k + 1, so line 0
// lies along y = 0 from (0, 0) to (100, 0).
class MeshPreparationEdges : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        square = std::make_unique<Pattern>(kSquare);
    }

    Line* LineAt(size_t k) { return square->GetLineList()[k]; }
    // Covers the whole line, ratio 0 to 1. An edge made this way counts the line's ends as its
    // own, so AddPointOnLine turns away points near them, which it does not do for an edge from
    // PlainEdgeOf.
    LineEdge PieceOf(size_t k, int32_t id)
    {
        return LineEdge(square.get(), LineAt(k), 0.0f, 1.0f, &square->GetLineList(), static_cast<uint32_t>(k), id,
                        Mat3Identity());
    }
    // An edge between the line's ends whose ends are not the line's.
    LineEdge PlainEdgeOf(size_t k, int32_t id)
    {
        return LineEdge(square.get(), LineAt(k)->GetStartPoint(), LineAt(k)->GetEndPoint(), 0.0f, 1.0f, false, false,
                        &square->GetLineList(), static_cast<uint32_t>(k), id, Mat3Identity(), false, true, true);
    }

    std::unique_ptr<Pattern> square;
};

} // namespace

TEST(Edge, BoundsAndMeanBoxSize)
{
    std::vector<Edge> edges;
    // With no edges there is nothing to divide by, and the mean is 0.
    EXPECT_EQ(Edge::GetMeanBoxSize(edges, 1.0f), 0.0f);

    edges.emplace_back(vec2(1, 2), vec2(1, 2), 0, false);
    edges.emplace_back(vec2(3, 2), vec2(1, 6), 1, false);
    EXPECT_EQ(edges[0].iVisit, -1);
    const float mean = Edge::GetMeanBoxSize(edges, 0.0f);
    EXPECT_FLOAT_EQ(edges[0].fMinX, 1.0f - 0.00001f);
    EXPECT_FLOAT_EQ(edges[0].fMinY, 2.0f - 0.00001f);
    EXPECT_FLOAT_EQ(edges[0].fMaxX, 1.0f + 0.00001f);
    EXPECT_FLOAT_EQ(edges[0].fMaxY, 2.0f + 0.00001f);
    // An edge's box size is width plus height, with 0.00001 of padding on each side. The edge
    // without length gives 0.00002 + 0.00002 = 0.00004, the one from (3, 2) to (1, 6) gives 2 + 4
    // + 0.00004.
    EXPECT_NEAR(mean, (0.00004f + 6.00004f) / 2.0f, 1e-5f);
}

// A segment edge reads its places, so it follows merges; a line edge keeps
// what it was given.
TEST_F(MeshPreparationEdges, SegmentEdgeFollowsMergesAndSearchesTheWholeSegment)
{
    UBP p0(vec2(0, 0), nullptr), p1(vec2(10, 0), nullptr), p2(vec2(20, 0), nullptr), q(vec2(10, 1), nullptr);
    Segment segment;
    UBPOnSegment* first = segment.GetPlaces().Add(&p0, false);
    UBPOnSegment* second = segment.GetPlaces().Add(&p1, false);
    segment.GetPlaces().Add(&p2, false);
    SegmentEdge edge(first, second, &segment, 0, -1, 1, true);
    LineEdge stored = PieceOf(0, 0);

    p1.MergeInto(&q);
    // GetEnd goes through the place to the point that p1 was merged into, so it sees y = 1; v2End
    // and endPoint still hold what they had before the merge.
    EXPECT_EQ(edge.GetEnd().y, 1.0f);
    EXPECT_EQ(edge.v2End.y, 0.0f);
    EXPECT_EQ(edge.endPoint, &p1);
    EXPECT_TRUE(edge.ContainsPoint(&q));
    EXPECT_FALSE(edge.ContainsPoint(&p2));
    EXPECT_EQ(stored.GetEnd().x, 100.0f);

    // The nearest place may lie outside the edge's own range.
    EXPECT_EQ(edge.FindNearestPoint(vec2(19, 0), 1.0f), &p2);
    EXPECT_EQ(edge.FindNearestPoint(vec2(19, 5), 1.0f), nullptr);

    UBP r(vec2(5, 0), nullptr);
    edge.InsertPoint(&r);
    // The repeated insert must add nothing: three places become four, with r at x = 5 between the
    // first two.
    edge.InsertPoint(&r);
    ASSERT_EQ(segment.GetPlaces().size(), 4u);
    EXPECT_EQ(segment.GetPlaces()[1]->GetUBP(), &r);
    EXPECT_TRUE(edge.ContainsPoint(&r));

    // The insert pushed the edge's end place to index 2, so this edge starts where the first one
    // ends, and the shared position is the merged one.
    SegmentEdge next(segment.GetPlaces()[2], segment.GetPlaces()[3], &segment, 1, 0, -1, true);
    EXPECT_TRUE(edge.SharesPointWith(next));
    EXPECT_EQ(next.GetSharedEndPosition(edge).y, 1.0f);
}

TEST_F(MeshPreparationEdges, AddPointOnLineKeepsTheLineEndsFreeAndTheOrderAlongTheLine)
{
    Point atTolerance(vec2(1, 0), false);
    LineEdge withEnds = PieceOf(0, 0);
    // Neither call may list anything: the first point is exactly the tolerance of 1 from the
    // line's start, and the second is the line's own end.
    withEnds.AddPointOnLine(&atTolerance, 1.0f);
    withEnds.AddPointOnLine(LineAt(0)->GetEndPoint(), 1.0f);
    EXPECT_TRUE(LineAt(0)->GetPointsOnLine().empty());

    LineEdge plain = PlainEdgeOf(0, 0);
    Point middle(vec2(50, 0), false), early(vec2(20, 0), false), late(vec2(70, 0), false);
    // Points are given out of order and middle twice; the list has to come out by position, 1, 20,
    // 50, 70, with middle once.
    for (Point* point : {&middle, &early, &late, &atTolerance, &middle})
        plain.AddPointOnLine(point, 1.0f);
    EXPECT_EQ(std::vector<Point*>(LineAt(0)->GetPointsOnLine().begin(), LineAt(0)->GetPointsOnLine().end()),
              (std::vector<Point*>{&atTolerance, &early, &middle, &late}));

    // Distances equal to the tolerance do not count; the line's own point
    // wins over a listed point as near.
    EXPECT_EQ(plain.FindNearbyPoint(vec2(0, 2), 2.0f), nullptr);
    // The start point and the listed point at (1, 0) are both 0.5 away, so this is a tie.
    EXPECT_EQ(plain.FindNearbyPoint(vec2(0.5f, 0), 1.5f), LineAt(0)->GetStartPoint());
    EXPECT_EQ(plain.FindNearbyPoint(vec2(49, 0), 1.5f), &middle);
    // The listed points are locals of this test while the square lives on in the fixture, so the
    // line has to drop them here.
    LineAt(0)->GetPointsOnLine().Base::clear();
}

TEST_F(MeshPreparationEdges, ReplacePointMovesEveryEdgeThatUsesIt)
{
    std::vector<LineEdge> edges{PieceOf(0, 0), PieceOf(1, 1)};
    Point* old = LineAt(0)->GetEndPoint();
    // Both lines use the same corner object; that is why one call on the first edge has to change
    // the second edge and both lines.
    ASSERT_EQ(LineAt(1)->GetStartPoint(), old);
    old->GetSegmentIndices() = {0, 1};
    Point replacement(vec2(100, 0), false);
    replacement.GetSegmentIndices() = {7};

    // Without a replacement the call leaves the edge as it is.
    edges[0].ReplacePoint(edges, nullptr, old);
    EXPECT_EQ(edges[0].endPoint, old);
    edges[0].ReplacePoint(edges, &replacement, old);
    EXPECT_EQ(edges[0].endPoint, &replacement);
    EXPECT_EQ(edges[1].startPoint, &replacement);
    EXPECT_EQ(LineAt(0)->GetEndPoint(), &replacement);
    EXPECT_EQ(LineAt(1)->GetStartPoint(), &replacement);
    // The old point's indices are added behind those the replacement already had.
    EXPECT_EQ(replacement.GetSegmentIndices(), (std::vector<uint32_t>{7, 0, 1}));
    // The replacement is a local and the square outlives it, so both lines get their corner back.
    LineAt(0)->SetEndPoint(old);
    LineAt(1)->SetStartPoint(old);
}

TEST_F(MeshPreparationEdges, OutlineDistancesJointsAndSpans)
{
    LineEdge bottom = PieceOf(0, 0);
    LineEdge right = PieceOf(1, 1);
    LineEdge top = PieceOf(2, 2);

    // The outline is 400 mm long: 0.01 of line 0 is 1 mm from its start.
    EXPECT_TRUE(bottom.IsNearLineEnd(true, 0.01f, 1.5f));
    // Seen from the line's end the same ratio is 99 mm away.
    EXPECT_FALSE(bottom.IsNearLineEnd(false, 0.01f, 1.5f));
    EXPECT_FALSE(bottom.IsNearLineVertex(0.45f, 6.0f));
    // Ratio 0.45 is 45 mm along, 45 and 55 mm from the ends. The vertex added at 50 mm is 5 mm
    // away and so inside the limit of 6.
    bottom.AddLineVertexParameter(0.5f);
    EXPECT_TRUE(bottom.IsNearLineVertex(0.45f, 6.0f));
    float nearest = -1.0f;
    EXPECT_TRUE(bottom.FindNearestLineVertex(0.45f, 6.0f, nearest));
    EXPECT_EQ(nearest, 0.5f);
    EXPECT_FALSE(bottom.FindNearestLineVertex(0.9f, 6.0f, nearest));
    // The output is written even when the search fails: from 90 mm the nearest vertex is the
    // line's end, 10 mm off and beyond the limit.
    EXPECT_EQ(nearest, 1.0f);
    LineAt(0)->ClearVirtualSeamLists();

    EXPECT_TRUE(bottom.SharesLineEndWith(right));
    EXPECT_FALSE(bottom.SharesLineEndWith(top));
    // The two lines meet at (100, 0), where bottom ends and right starts.
    EXPECT_FALSE(bottom.StartsAtJoint(right, 0.9f));
    EXPECT_EQ(bottom.GetJointPosition(right, 0.9f).x, 100.0f);
    EXPECT_TRUE(right.StartsAtJoint(bottom, 0.1f));

    // The top line's span with its previous line runs from (100, 0) to
    // (0, 100), with its next line from (100, 100) round to (0, 0).
    EXPECT_TRUE(bottom.TouchesSpanOf(top, true));
    EXPECT_TRUE(bottom.TouchesSpanOf(top, false));
    // With their previous lines, right spans (0, 0) to (100, 100) and top (100, 0) to (0, 100): no
    // end in common. With their next lines, bottom and top both span (0, 0) and (100, 100).
    EXPECT_FALSE(right.SpansShareEnd(true, top, true));
    EXPECT_TRUE(bottom.SpansShareEnd(false, top, false));
    // The span's ends are (0, 0) and (100, 100). The point (0, 1) is 1 mm from the first, while
    // (50, 1) is about 50 and 111 mm from them.
    EXPECT_FALSE(bottom.AreSpanEndsFartherThan(false, vec2(0, 1), vec2(0, 5)));
    EXPECT_TRUE(bottom.AreSpanEndsFartherThan(false, vec2(50, 1), vec2(50, 5)));
}

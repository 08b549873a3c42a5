/*
 * Checks how a stretch of a square's outline gets its interior mesh points, and how a shape cuts
 * its outline into segments that share their corner points. The shapes need RefreshLines before
 * lengths or lines are read. For the full chain, break parameters are collected first, then
 * segments are rebuilt and given their point counts, and last the boundary points are built from
 * those counts.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Segment.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/UBP.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

std::vector<vec2> Square(float size) { return {vec2(0, 0), vec2(size, 0), vec2(size, size), vec2(0, size)}; }

TEST(SegmentTest, InteriorCountTruncatesLengthTimesDensity)
{
    Shape2D shape(Square(2.5f), nullptr, true, false, false);
    shape.RefreshLines();
    ASSERT_FLOAT_EQ(shape.GetLineList().GetLength(), 10.0f);
    // The outline is 10 long, so the densities give 10 * 0.25 = 2.5 and 10 * 0.35 = 3.5. Both lose
    // their fraction, to 2 and 3; rounding to nearest would give 4 for the second.
    EXPECT_EQ(Segment(0.0f, 1.0f, true, nullptr, &shape, false, false, 0.25f).GetMeshPointCount(), 2u);
    EXPECT_EQ(Segment(0.0f, 1.0f, true, nullptr, &shape, false, false, 0.35f).GetMeshPointCount(), 3u);

    // With the sixth argument true the segment reports the range 0 to 1 whatever range it was
    // given, has no interior points even at density 10, and ignores SetStart.
    Segment placeMode(0.25f, 0.5f, true, nullptr, &shape, true, false, 10.0f);
    EXPECT_EQ(placeMode.GetMeshPointCount(), 0u);
    EXPECT_EQ(placeMode.GetStart(false), 0.0f);
    EXPECT_EQ(placeMode.GetEnd(false), 1.0f);
    placeMode.SetStart(0.5f, true);
    EXPECT_EQ(placeMode.GetStart(false), 0.0f);
}

TEST(SegmentTest, InteriorPointsAreEvenlySpaced)
{
    Shape2D shape(Square(100), nullptr, true, false, false);
    shape.RefreshLines();
    // A quarter of the outline is the bottom side, 100 long. Three interior points leave four gaps
    // of 25, so point i sits at local parameter (i + 1) / 4.
    Segment segment(0.0f, 0.25f, true, nullptr, &shape, false, false, 0.0f);
    ASSERT_EQ(segment.GetLine(), shape.GetLineList()[0]);
    segment.SetMeshPointCount(3);
    EXPECT_NEAR(segment.GetInteriorPointPosition(0).x, 25.0f, 1e-4f);
    EXPECT_NEAR(segment.GetInteriorPointPosition(1).x, 50.0f, 1e-4f);
    EXPECT_NEAR(segment.GetInteriorPointPosition(2).x, 75.0f, 1e-4f);
    EXPECT_NEAR(segment.GetInteriorPointLocalParameter(2), 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(segment.GetSpacing(false), 25.0f);
}

// The outline cut at its corners: one segment per line, the boundary points
// shared at the joints and round the closing point, chained as neighbours.
TEST(SegmentTest, ShapeSegmentsAndTheirBoundaryPoints)
{
    Shape2D shape(Square(100), nullptr, true, false, false);
    shape.RefreshLines();
    shape.CollectBreakParameters();
    shape.RebuildSegments();
    ASSERT_EQ(shape.GetSegmentList().size(), 4u);
    for (Segment* segment : shape.GetSegmentList())
        segment->SetMeshPointCount(1);

    UBPList list;
    shape.BuildSegmentUBPs(list);
    // Four corners and one interior point per side make 8 points, while the segments hold 4 * 3 =
    // 12 places: each corner is the last place of one segment and the first of the next.
    ASSERT_EQ(list.size(), 8u);
    const SegmentList& segments = shape.GetSegmentList();
    for (size_t i = 0; i < segments.size(); ++i) {
        const UBPOnSegmentList& places = segments[i]->GetPlaces();
        ASSERT_EQ(places.size(), 3u);
        EXPECT_TRUE(places[0]->IsAnchor());
        EXPECT_FALSE(places[1]->IsAnchor());
        EXPECT_EQ(places[2]->GetUBP(), segments[(i + 1) % 4]->GetPlaces()[0]->GetUBP());
    }
    EXPECT_NEAR(segments[1]->GetPlaces()[1]->GetPosition().y, 50.0f, 1e-4f);
    EXPECT_EQ(list[0]->GetPreviousNeighbour(), list[7]);
    EXPECT_EQ(list[7]->GetNextNeighbour(), list[0]);
    EXPECT_TRUE(list[0]->IsAdjacentTo(list[1]));
    EXPECT_FALSE(list[0]->IsAdjacentTo(list[4]));
    // The parameter runs over the whole outline: 0.0625 * 400 = 25 along the bottom.
    EXPECT_NEAR(segments[0]->EvaluatePlacesAt(0.0625f).x, 25.0f, 1e-3f);

    shape.ClearSegmentLists();
    EXPECT_TRUE(shape.GetSegmentList().empty());
}

} // namespace

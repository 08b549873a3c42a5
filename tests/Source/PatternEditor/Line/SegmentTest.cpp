/*
 * Checks single segments of a closed outline, the places and points laid on them, and the queries
 * of segment lists and sets. The tests that need places run one fixed sequence: refresh the lines,
 * collect the break parameters, rebuild the segments, set their mesh point counts, then build the
 * points. The counts have to be set before the last step, which lays that many points inside each
 * segment. CutSquare packs this sequence for the later tests, which then work on its shared shape
 * and points.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

std::vector<vec2> Square(float size)
{
    return {vec2(0, 0), vec2(size, 0), vec2(size, size), vec2(0, size)};
}

TEST(SegmentTest, InteriorCountTruncatesLengthTimesDensity)
{
    Shape2D shape(Square(2.5f), nullptr, true, false, false);
    shape.RefreshLines();
    ASSERT_FLOAT_EQ(shape.GetLineList().GetLength(), 10.0f);
    EXPECT_EQ(Segment(0.0f, 1.0f, true, nullptr, &shape, false, false, 0.25f).GetMeshPointCount(), 2u);
    // 10 × 0.35 = 3.5 is the telling case: rounding would give 4, truncation gives 3.
    EXPECT_EQ(Segment(0.0f, 1.0f, true, nullptr, &shape, false, false, 0.35f).GetMeshPointCount(), 3u);

    // In place mode the range and the density passed in are not used. The segment reports 0 to 1
    // and no mesh points, where 2.5 mm at density 10 would otherwise give 25.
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
    // Density 0 asks for no points, so the count is set by hand below. The range 0 to 0.25 is the
    // first side, which is how the segment finds its line.
    Segment segment(0.0f, 0.25f, true, nullptr, &shape, false, false, 0.0f);
    ASSERT_EQ(segment.GetLine(), shape.GetLineList()[0]);
    segment.SetMeshPointCount(3);
    // Three interior points cut the 100 mm into four gaps of 25, so point i sits at (i + 1) / 4 of
    // the segment. The ends are not interior points, hence index 0 at 25 and not at 0.
    EXPECT_NEAR(segment.GetInteriorPointPosition(0).x, 25.0f, 1e-4f);
    EXPECT_NEAR(segment.GetInteriorPointPosition(1).x, 50.0f, 1e-4f);
    EXPECT_NEAR(segment.GetInteriorPointPosition(2).x, 75.0f, 1e-4f);
    // Local means a share of the segment, not of the outline: the last of three points is at 3 /
    // 4.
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
    // Four corners and four midpoints. A corner shared by two segments is one point, otherwise
    // there would be twelve.
    ASSERT_EQ(list.size(), 8u);
    const SegmentList& segments = shape.GetSegmentList();
    for (size_t i = 0; i < segments.size(); ++i) {
        const UBPOnSegmentList& places = segments[i]->GetPlaces();
        ASSERT_EQ(places.size(), 3u);
        // The ends are fixed break points, not places inserted to match a
        // seam's other side.
        EXPECT_TRUE(places[0]->IsFixed());
        EXPECT_FALSE(places[0]->IsAnchor());
        EXPECT_FALSE(places[1]->IsFixed());
        EXPECT_FALSE(places[1]->IsAnchor());
        // The modulo takes the last segment back to the first, so the closing corner must be the
        // very same point and not a second one at the same position.
        EXPECT_EQ(places[2]->GetUBP(), segments[(i + 1) % 4]->GetPlaces()[0]->GetUBP());
    }
    EXPECT_NEAR(segments[1]->GetPlaces()[1]->GetPosition().y, 50.0f, 1e-4f);
    EXPECT_EQ(list[0]->GetPreviousNeighbour(), list[7]);
    EXPECT_EQ(list[7]->GetNextNeighbour(), list[0]);
    EXPECT_TRUE(list[0]->IsAdjacentTo(list[1]));
    EXPECT_FALSE(list[0]->IsAdjacentTo(list[4]));
    // The parameter counts along the whole outline. 0.0625 is halfway between the places at 0 and
    // 0.125, so x is halfway between 0 and 50.
    EXPECT_NEAR(segments[0]->EvaluatePlacesAt(0.0625f).x, 25.0f, 1e-3f);

    shape.ClearSegmentLists();
    EXPECT_TRUE(shape.GetSegmentList().empty());
}

// The square's outline cut at its corners, one interior point per side.
struct CutSquare {
    CutSquare() : shape(Square(100), nullptr, true, false, false)
    {
        shape.RefreshLines();
        shape.CollectBreakParameters();
        shape.RebuildSegments();
        for (Segment* segment : shape.GetSegmentList())
            segment->SetMeshPointCount(1);
        shape.BuildSegmentUBPs(points);
    }
    // Both lookups read the shape's lists on each call, so after an erase the same index can name
    // another segment.
    Segment* At(size_t i) { return shape.GetSegmentList()[i]; }
    Line* LineAt(size_t i) { return shape.GetLineList()[i]; }

    Shape2D shape;
    UBPList points;
};

// A ratio at a range's end (within 1e-5) belongs to no range; one just
// below its start does.
TEST(SegmentTest, LineRangesOnASegment)
{
    CutSquare square;
    SeamLine line;
    // The seam line covers 0.4 to 0.8 of side 0. Ranges are given as ratios of the seam line, not
    // of the side, and segment 0 spans the whole side, so the result is 0 to 1.
    line.Setup(&square.shape, vec3(0, 0, 0), square.LineAt(0), square.LineAt(0), 0.4f, 0.8f, true);
    std::vector<float> starts;
    std::vector<float> ends;
    square.At(0)->GetLineRanges(line, starts, ends);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FLOAT_EQ(starts[0], 0.0f);
    EXPECT_FLOAT_EQ(ends[0], 1.0f);
    float r0 = 0.0f;
    float r1 = 0.0f;
    EXPECT_TRUE(square.At(0)->FindLineRange(line, -0.000005f, r0, r1));
    EXPECT_FALSE(square.At(0)->FindLineRange(line, 0.999995f, r0, r1));
    // A failed search overwrites the outputs with -1 instead of leaving the 0 they came in with.
    EXPECT_EQ(r0, -1.0f);
    EXPECT_EQ(square.shape.GetSegmentList().FindSegmentAtLineRatio(line, 0.5f), 0);
    EXPECT_EQ(square.shape.GetSegmentList().FindSegmentAtLineRatio(line, 1.5f), -1);

    // A span over the closing point on a segment whose places cover the
    // whole outline: two ranges.
    Segment whole(0.0f, 1.0f, nullptr, true, nullptr, &square.shape);
    // The outline parameters of the places are what counts here; the two points merely give the
    // places something to refer to.
    whole.GetPlaces().Add(square.points[0], true)->SetOutlineParam(0.0f);
    whole.GetPlaces().Add(square.points[1], true)->SetOutlineParam(1.0f);
    SeamLine wrapping;
    // From 0.6 on the last side to 0.4 on the first: 40 mm before the closing point and 40 mm
    // after it, so the two ranges meet at ratio 0.5.
    wrapping.Setup(&square.shape, vec3(0, 0, 0), square.LineAt(3), square.LineAt(0), 0.6f, 0.4f, true);
    starts.clear();
    ends.clear();
    whole.GetLineRanges(wrapping, starts, ends);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(ends[0], 0.5f, 1e-5f);
    EXPECT_NEAR(starts[1], 0.5f, 1e-5f);
    EXPECT_NEAR(ends[1], 1.0f, 1e-5f);
}

TEST(SegmentTest, ListQueriesAndErase)
{
    CutSquare square;
    SegmentList& list = square.shape.GetSegmentList();
    EXPECT_TRUE(square.At(0)->HasSamePoints(*square.At(0)));
    EXPECT_FALSE(square.At(0)->HasSamePoints(*square.At(1)));

    SegmentList first(false);
    first.push_back(square.At(0));
    UBP* corner = square.At(1)->GetPlaces().front()->GetUBP();
    EXPECT_TRUE(first.SharesEndPointWith(square.At(1), corner));
    EXPECT_FALSE(first.SharesEndPointWith(square.At(1), square.At(1)->GetPlaces()[1]->GetUBP()));
    // The list holds this very segment, and a segment does not count as sharing an end with
    // itself.
    EXPECT_FALSE(first.SharesEndPointWith(square.At(0), square.At(0)->GetPlaces().front()->GetUBP()));

    EXPECT_EQ(list.IndexOf(square.At(2)), 2u);
    EXPECT_EQ(list.CountRunOnLine(0), 1u);
    // This list is made to own its segments, as nothing else would delete them. The list above
    // borrows one from the square and is built with false.
    SegmentList run(true);
    run.push_back(new Segment(0.0f, 0.1f, square.LineAt(0), true, nullptr, &square.shape));
    run.push_back(new Segment(0.1f, 0.25f, square.LineAt(0), true, nullptr, &square.shape));
    run.push_back(new Segment(0.25f, 1.0f, square.LineAt(1), true, nullptr, &square.shape));
    EXPECT_EQ(run.CountRunOnLine(0), 2u);
    EXPECT_EQ(run.CountRunOnLine(2), 1u);

    // The follower absorbs an erased range; erasing the last ends the list at 1.
    EXPECT_EQ(list.Erase(size_t{0}, false), 0u);
    // The first segment covered 0 to 0.25. Its follower now starts at 0, so the list still covers
    // the outline without a gap.
    EXPECT_EQ(list.front()->GetStart(false), 0.0f);
    list.Erase(list.size() - 1, false);
    EXPECT_EQ(list.back()->GetEnd(false), 1.0f);
    EXPECT_EQ(list.size(), 2u);

    // In place mode the setters leave the segment alone.
    list.front()->SetEnd(0.9f, true);
    EXPECT_NE(list.front()->GetEnd(false), 0.9f);
}

// The smaller list and point operations the editor's tools build on.
TEST(SegmentTest, SharedEndsNeighboursAndResets)
{
    CutSquare square;
    SegmentList& list = square.shape.GetSegmentList();
    std::vector<UBP*> shared;
    Segment::CollectSharedEndPoints(*square.At(0), *square.At(1), true, shared);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], square.At(1)->GetPlaces().front()->GetUBP());
    Segment::CollectSharedEndPoints(*square.At(0), *square.At(2), false, shared);
    // Opposite sides have no common corner, and the corner found by the first call stays in the
    // vector.
    EXPECT_EQ(shared.size(), 1u);

    // The last and the first segment count as neighbours, since the outline is closed.
    EXPECT_TRUE(list.AreNeighbours(square.At(3), square.At(0)));
    EXPECT_FALSE(list.AreNeighbours(square.At(0), square.At(2)));
    EXPECT_TRUE(list.HasSegmentOnLine(square.LineAt(2)));
    SegmentList other(false);
    other.push_back(square.At(2));
    // The result is the index of the first list that holds the segment: both lists hold this one,
    // so 0 wins, and -1 means none does.
    EXPECT_EQ(SegmentList::FindListHolding({&other, &list}, square.At(2)), 0);
    EXPECT_EQ(SegmentList::FindListHolding({&other, &list}, square.At(1)), 1);
    EXPECT_EQ(SegmentList::FindListHolding({&other}, square.At(1)), -1);

    // A set answers for the segment a parametric line runs over.
    SegmentSet set;
    SegmentSet own0(square.At(0));
    SegmentSet own2(square.At(2));
    set.Merge(&own0, true);
    set.Merge(&own2, false);
    ParametricLine line;
    line.Initialize(&square.shape, square.LineAt(2), square.LineAt(2), 0.0f, 1.0f, true);
    EXPECT_EQ(set.FindSegmentOnLine(line, false), square.At(2));
    // False because own2 was merged with false, which turned its segment.
    EXPECT_FALSE(set.GetDirectionOnLine(line, false));
    SegmentSetList sets(false);
    sets.push_back(&own0);
    SegmentSetList none(false);
    EXPECT_FALSE(none.SharesSetWith(sets));
    EXPECT_TRUE(sets.SharesSetWith(sets));

    // Points and places start again, and lists renumber.
    UBP* point = square.points[3];
    point->SetPosition(vec2(7, 7));
    EXPECT_EQ(point->GetRepresentative()->GetOwnPosition().x, 7.0f);
    square.points.Renumber();
    EXPECT_EQ(square.points[5]->GetIndex(), 5u);
    // After the merge loose stands for target. Reset makes it represent itself again, sets the
    // seam ratio back to -1 and gives its own x of 1 rather than the target's 3.
    UBP loose(vec2(1, 2), nullptr);
    UBP target(vec2(3, 4), nullptr);
    loose.MergeInto(&target);
    loose.SetSeamRatio(0.5f);
    loose.Reset();
    EXPECT_TRUE(loose.IsRepresentative());
    EXPECT_EQ(loose.GetSeamRatio(), -1.0f);
    EXPECT_EQ(loose.GetPosition().x, 1.0f);
    UBPOnSegment place(&loose, false);
    place.SetUBP(&target);
    EXPECT_EQ(place.GetUBP(), &target);

    Segment* segment = square.At(1);
    // Reset takes the places and the shape away and puts the end back at 1. The square's list
    // still holds the segment, so code walking that list could meet one without a shape.
    segment->Reset();
    EXPECT_EQ(segment->GetEnd(false), 1.0f);
    EXPECT_TRUE(segment->GetPlaces().empty());
    EXPECT_EQ(segment->GetShape(), nullptr);
}

} // namespace

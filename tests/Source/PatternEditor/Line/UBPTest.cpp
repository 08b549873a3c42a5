/*
 * Checks how points merge into one another and how they are placed along a segment. A merge links
 * one point to another, and its index and position are then read from the end of that chain. A
 * place on a segment remembers the point it was given but answers for the representative. The
 * later tests build points directly, without a list, to reach the merge and placement rules one at
 * a time.
 */
#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// The tolerance of 0.001 is inclusive: the second point lies exactly on it and merges, the third
// at 0.0011 does not. A merged point still takes a slot in the list, so the third one gets index
// 2, not 1.
TEST(UBPTest, AddPointMergesWithinTheTolerance)
{
    UBPList list;
    UBP* first = list.AddPoint(vec2(0, 0), nullptr);
    UBP* atTolerance = list.AddPoint(vec2(0.001f, 0), nullptr);
    UBP* beyond = list.AddPoint(vec2(0, 0.0011f), nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(atTolerance->GetRepresentative(), first);
    EXPECT_EQ(atTolerance->GetIndex(), 0u);
    EXPECT_TRUE(beyond->IsRepresentative());
    EXPECT_EQ(beyond->GetIndex(), 2u);
    EXPECT_TRUE(first->IsFixed());
    EXPECT_EQ(first->GetMembers().count(atTolerance), 1u);
}

TEST(UBPTest, EqualDistancesGoToTheEarlierPoint)
{
    // The first two points are 0.0016 apart and stay separate. The third is 0.0008 from both, so
    // list order has to break the tie.
    UBPList list;
    UBP* upper = list.AddPoint(vec2(0, 0.0008f), nullptr);
    UBP* lower = list.AddPoint(vec2(0, -0.0008f), nullptr);
    ASSERT_TRUE(lower->IsRepresentative());
    UBP* middle = list.AddPoint(vec2(0, 0), nullptr);
    EXPECT_EQ(middle->GetRepresentative(), upper);
}

// A point linked to a merged point resolves to the end of the chain.
TEST(UBPTest, LinksResolveToTheFinalRepresentative)
{
    UBPList list;
    UBP* a = list.AddPoint(vec2(0, 0), nullptr);
    UBP* b = list.AddPoint(vec2(0, 0), nullptr);
    UBP* d = list.AddPoint(vec2(5, 5), nullptr);
    // An index unlike the list position 2 shows that b reads it from d rather than from its own
    // slot.
    d->SetIndex(42);
    a->MergeInto(d);
    EXPECT_EQ(b->GetLink(), a);
    EXPECT_EQ(b->GetRepresentative(), d);
    EXPECT_EQ(b->GetIndex(), 42u);
    EXPECT_EQ(b->GetPosition().x, 5.0f);
    EXPECT_EQ(d->GetMembers().count(b), 1u);
}

TEST(UBPTest, TryMergeRules)
{
    Shape2D patternShape;
    // The constructor takes the pattern-boundary state from the shape, so p and q start on the
    // boundary while r and s do not.
    patternShape.ResetState(false, 15);
    Shape2D inner;
    UBP p(vec2(0, 0), &patternShape);
    UBP q(vec2(1, 0), &patternShape);
    UBP r(vec2(2, 0), &inner);
    UBP s(vec2(3, 0), &inner);
    EXPECT_TRUE(p.IsOnPatternBoundary());
    EXPECT_FALSE(r.IsOnPatternBoundary());

    // Merging a point with itself counts as success but must not raise a merge request.
    EXPECT_TRUE(r.TryMerge(&r));
    EXPECT_FALSE(r.IsMergeRequested());
    EXPECT_FALSE(p.TryMerge(&q)); // both on pattern outlines
    EXPECT_TRUE(p.IsRepresentative());
    EXPECT_TRUE(q.IsRepresentative());

    // The link is set on r alone, yet the merge called on s is refused, so the check has to look
    // at both points' neighbours.
    r.SetNeighbours(nullptr, &s);
    EXPECT_FALSE(s.TryMerge(&r)); // the two ends of one piece
    EXPECT_TRUE(s.IsRepresentative());

    // Either way round, the pattern outline point stays representative and
    // the pattern-boundary state spreads.
    EXPECT_TRUE(p.TryMerge(&r));
    EXPECT_EQ(r.GetRepresentative(), &p);
    EXPECT_TRUE(r.IsOnPatternBoundary());
    EXPECT_TRUE(r.IsMergeRequested() && p.IsMergeRequested());
    EXPECT_TRUE(s.TryMerge(&q));
    EXPECT_EQ(s.GetRepresentative(), &q);
}

TEST(UBPTest, MeshVertexNeedsRepresentativeInMeshAndBoundaryOrUnmarked)
{
    UBP point(vec2(0, 0), nullptr);
    EXPECT_FALSE(point.IsMeshVertex());
    point.SetInMesh(true);
    EXPECT_TRUE(point.IsMeshVertex());
    point.SetMarked(true);
    EXPECT_FALSE(point.IsMeshVertex());
    point.SetOnPatternBoundary(true);
    EXPECT_TRUE(point.IsMeshVertex());
    UBP other(vec2(0, 0), nullptr);
    // Once merged, the point is no longer a representative and drops out, although its in-mesh and
    // boundary states were set before.
    point.MergeInto(&other);
    EXPECT_FALSE(point.IsMeshVertex());
}

TEST(UBPTest, PlaceAnchorWritesTheStoredPointOnly)
{
    UBP representative(vec2(0, 0), nullptr);
    UBP member(vec2(0, 0), nullptr);
    member.MergeInto(&representative);
    ASSERT_TRUE(representative.IsFixed());
    // The false is written to the member itself, while place.IsFixed() answers from the
    // representative, which stays true.
    UBPOnSegment place(&member, false);
    EXPECT_FALSE(member.IsFixed());
    EXPECT_TRUE(representative.IsFixed());
    EXPECT_TRUE(place.IsFixed());
    EXPECT_EQ(place.GetUBP(), &representative);
    EXPECT_EQ(place.GetRawUBP(), &member);
    EXPECT_EQ(place.GetSeamRatio(), -1.0f);
}

// The three points form piece 0 along y = 0 and piece 1 along x = 10. The probe at (9, 6) is 6
// away from the first and 1 from the second, so it is inserted between b and c at index 2. After
// renumbering, c has list index 3.
TEST(UBPTest, NearestPieceAndInsertion)
{
    UBP a(vec2(0, 0), nullptr);
    UBP b(vec2(10, 0), nullptr);
    UBP c(vec2(10, 10), nullptr);
    UBP probe(vec2(9, 6), nullptr);
    Segment segment;
    UBPOnSegmentList& list = segment.GetPlaces();
    list.Add(&a, true);
    list.Add(&b, true);
    list.Add(&c, true);
    // The neighbours become the stored points of the nearest piece.
    UBP::PlaceBetweenNeighbours(&probe, &segment);
    EXPECT_EQ(probe.GetPreviousNeighbour(), &b);
    EXPECT_EQ(probe.GetNextNeighbour(), &c);
    EXPECT_EQ(list.FindNearestPiece(&probe, 1, 1), 1u);
    EXPECT_EQ(list.FindNearestPiece(&probe, 0, 2), 1u);
    EXPECT_EQ(list.FindNearestPieceToPosition(vec2(4, -1)), 0u);
    EXPECT_EQ(list.FindNearestPieceToPosition(probe.GetPosition()), 1u);
    EXPECT_EQ(list.InsertNearest(&probe, 0, 2), 2u);
    list.Renumber();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2]->GetRawUBP(), &probe);
    EXPECT_EQ(list[3]->GetListIndex(), 3u);
}

} // namespace

/*
 * Checks how sets of outline segments are merged, given a common mesh point count and split in
 * two. Each test puts segments on patterns, wraps each one in its own set and merges those sets
 * before it runs the operation under test. The patterns' segment lists hold the segments, so the
 * sets here are plain stack objects that refer to them. Splits are checked both for segments given
 * by a range on the outline and for segments made of places.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// A pattern of the kind made for piping.
class PipingTestPattern : public Pattern {
public:
    using Pattern::Pattern;
    bool IsPipingPattern() const override { return true; }
};

class SegmentSetTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // A segment of the given length (mm) on the pattern's 400 mm outline,
    // owned by the pattern's segment list.
    static Segment* AddSegment(Pattern& pattern, float start, float length, uint32_t count)
    {
        // The range is a fraction of the whole outline, so 50 mm becomes 50 / 400 = 0.125. The
        // divisor fits a 100 by 100 square and no other size.
        auto* segment = new Segment(start, start + length / 400.0f, nullptr, true, &pattern, &pattern);
        segment->SetMeshPointCount(count);
        pattern.GetSegmentList().push_back(segment);
        return segment;
    }
};

TEST_F(SegmentSetTest, EqualCountsKeepASpacingOfAtLeast08)
{
    struct Case {
        float lengthA;
        uint32_t countA;
        float lengthB;
        uint32_t countB;
        uint32_t expected;
    };
    // The larger count is tried on the shorter length: max(20, 3) = 20 on 4 mm in the first row,
    // max(30, 45) = 45 on 40 mm in the second. The first is too dense and gets cut down, the
    // second stands.
    const Case cases[] = {
        {10.0f, 20, 4.0f, 3, 5}, // 4 / 21 < 0.8: 4 / 0.8 = 5
        {50.0f, 30, 40.0f, 45, 45} // 40 / 46 ≥ 0.8
    };
    for (const Case& c : cases) {
        // A new pattern for each case keeps the segments of the last case out of this one.
        Pattern pattern(Rect(0, 0, 100, 100));
        pattern.RefreshLines();
        Segment* a = AddSegment(pattern, 0.0f, c.lengthA, c.countA);
        Segment* b = AddSegment(pattern, 0.0f, c.lengthB, c.countB);
        SegmentSet set(a);
        SegmentSet other(b);
        set.Merge(&other, true);
        set.EqualiseMeshPointCounts();
        EXPECT_EQ(a->GetMeshPointCount(), c.expected);
        EXPECT_EQ(b->GetMeshPointCount(), c.expected);
    }
}

// Piping segments follow the count of the ordinary ones; a set of piping
// segments alone uses all of them.
TEST_F(SegmentSetTest, PipingSegmentsTakeTheOrdinaryCount)
{
    Pattern ordinary(Rect(0, 0, 100, 100));
    PipingTestPattern piping(Rect(0, 0, 100, 100));
    ordinary.RefreshLines();
    piping.RefreshLines();
    Segment* plain = AddSegment(ordinary, 0.0f, 50.0f, 10);
    Segment* pipe = AddSegment(piping, 0.0f, 50.0f, 30);
    Segment* pipe2 = AddSegment(piping, 0.5f, 50.0f, 20);
    SegmentSet mixed(plain);
    SegmentSet from(pipe);
    mixed.Merge(&from, true);
    mixed.EqualiseMeshPointCounts();
    // The plain segment's 10 wins over the piping segment's own 30, so this is not the maximum of
    // the two counts. At 50 mm the spacing limit plays no part.
    EXPECT_EQ(pipe->GetMeshPointCount(), 10u);

    SegmentSet pipesOnly(pipe2);
    SegmentSet more(AddSegment(piping, 0.7f, 50.0f, 25));
    pipesOnly.Merge(&more, true);
    pipesOnly.EqualiseMeshPointCounts();
    // With no ordinary segment to follow, the larger piping count is taken: max(20, 25) = 25, and
    // 50 / 26 is well above 0.8.
    EXPECT_EQ(pipe2->GetMeshPointCount(), 25u);
}

TEST_F(SegmentSetTest, MergeLinksToTheCanonicalSetAndTurnsOnlyIncomingSegments)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    pattern.RefreshLines();
    Segment* a = AddSegment(pattern, 0.0f, 10.0f, 0);
    Segment* b = AddSegment(pattern, 0.5f, 10.0f, 0);

    SegmentSet empty;
    SegmentSet ofB(b);
    // Merging with false turns the incoming segment, which was built with direction true. An empty
    // set may be the target; it then becomes the one that b points to.
    empty.Merge(&ofB, false);
    EXPECT_EQ(b->GetSegmentSet(), &empty);
    EXPECT_FALSE(b->GetDirection());

    SegmentSet ofA(a);
    // Merging with true leaves b as it is, so it keeps the false from the first merge. The segment
    // already in ofA is not turned in either case.
    ofA.Merge(&empty, true);
    EXPECT_EQ(b->GetSegmentSet(), &ofA);
    EXPECT_TRUE(a->GetDirection());
    EXPECT_FALSE(b->GetDirection());
    // The set that was merged away still answers with the segments of the set it joined.
    EXPECT_EQ(empty.GetSegments(), ofA.GetSegments());
    // ofB still holds b; the first set in list order is found, not the
    // canonical one.
    SegmentSetList list(false);
    list.push_back(&ofB);
    list.push_back(&ofA);
    EXPECT_EQ(list.FindSetContaining(b), &ofB);
    EXPECT_EQ(list.FindSetContaining(a), &ofA);
    EXPECT_TRUE(ofA.HasSegmentOnShape(&pattern));
    EXPECT_TRUE(ofA.HasPatternSegmentOf(&pattern));
    EXPECT_FALSE(ofA.HasPatternSegmentOf(nullptr));
}

// Outline mode: the piece gets trunc(length × density) vertices and sits on
// the side of the cut that the direction picks.
TEST_F(SegmentSetTest, OutlineSplitCutsAtTheRatioFromTheSegmentsDirection)
{
    for (const bool forward : {true, false}) {
        Pattern pattern(Rect(0, 0, 100, 100));
        pattern.RefreshLines();
        // Segments the outline already has must go first, or the list sizes and indices checked
        // below would count them too.
        pattern.GetSegmentList().Clear(true);
        // The range is 0.2 to 0.2 + 160 / 400 = 0.6. A quarter of it is 0.1, so the cut falls at
        // 0.3 counted from the start and at 0.5 counted from the end.
        Segment* s = AddSegment(pattern, 0.2f, 160.0f, 7);
        SegmentSet set(s);
        std::unique_ptr<SegmentSet> pieces(set.Split(0.25f, 0.0f, forward, false, false, true, {}, nullptr));
        ASSERT_TRUE(pieces);
        ASSERT_EQ(pieces->GetSegments().size(), 1u);
        Segment* piece = *pieces->GetSegments().begin();
        // The returned set lists the piece, but the piece does not point back to it. The piece
        // itself sits in the pattern's segment list.
        EXPECT_EQ(piece->GetSegmentSet(), nullptr);
        const SegmentList& list = pattern.GetSegmentList();
        ASSERT_EQ(list.size(), 2u);
        if (forward) {
            EXPECT_NEAR(piece->GetStart(false), 0.3f, 1e-6f);
            EXPECT_NEAR(piece->GetEnd(false), 0.6f, 1e-6f);
            // The density is 7 / 160 per mm. The piece of 120 mm gets trunc(5.25) = 5 and the
            // remaining 40 mm get trunc(1.75) = 1, so the two need not add up to 7.
            EXPECT_EQ(piece->GetMeshPointCount(), 5u);
            EXPECT_NEAR(s->GetEnd(false), 0.3f, 1e-6f);
            EXPECT_EQ(s->GetMeshPointCount(), 1u);
            EXPECT_EQ(list[1], piece);
        } else {
            EXPECT_NEAR(piece->GetEnd(false), 0.5f, 1e-6f);
            EXPECT_NEAR(s->GetStart(false), 0.5f, 1e-6f);
            // Cut from the end, the piece covers 0.2 to 0.5 and comes before what is left of s;
            // the list stays in outline order.
            EXPECT_EQ(list[0], piece);
        }
    }
}

// Place mode: segments of the join point's pattern are cut at the join point,
// two segments of another pattern share one new point; a join point on a
// pattern shape of the set refuses the split.
TEST_F(SegmentSetTest, PlaceSplitSharesOnePointPerPattern)
{
    Pattern first(Rect(0, 0, 100, 100));
    Pattern second(Rect(0, 200, 100, 300));
    // A shape inside the first pattern: its points live in that pattern's list, but its segments
    // are not on the pattern's own outline. That is why the first join point below is accepted.
    Shape2D inner(Rect(10, 10, 20, 20), &first, true, false, false);
    inner.SetOwnerPattern(&first);
    for (Shape2D* shape : {static_cast<Shape2D*>(&first), static_cast<Shape2D*>(&second), &inner})
        shape->RefreshLines();
    // Builds a segment of three places at x = 0, 50 and 100, with outline parameters 0, 0.125 and
    // 0.25 and seam ratios 0, 0.5 and 1.
    auto placed = [](Shape2D& shape, Pattern& owner, float y) {
        auto* segment = new Segment(0.0f, 0.25f, nullptr, true, &owner, &shape);
        for (int k = 0; k <= 2; ++k) {
            UBP* point = owner.listUBP->AddPoint(vec2(50.0f * static_cast<float>(k), y), &shape);
            UBPOnSegment* place = segment->GetPlaces().Add(point, true);
            place->SetOutlineParam(0.125f * static_cast<float>(k));
            place->SetSeamRatio(0.5f * static_cast<float>(k));
        }
        shape.GetSegmentList().push_back(segment);
        return segment;
    };
    Segment* onSecondA = placed(second, second, 200.0f);
    Segment* onSecondB = placed(second, second, 300.0f);
    Segment* onInner = placed(inner, first, 10.0f);
    SegmentSet set(onSecondA);
    SegmentSet b(onSecondB);
    SegmentSet c(onInner);
    set.Merge(&b, true);
    set.Merge(&c, true);

    UBP* join = first.listUBP->AddPoint(vec2(25.0f, 10.0f), &inner);
    // The ratio 0.25 falls between the places at 0 and 0.5. Each segment keeps its place at 0 plus
    // the cut, and each piece gets the cut, 0.5 and 1.
    std::unique_ptr<SegmentSet> pieces(set.Split(0.25f, 0.25f, true, true, true, true, {0.0f, 0.5f, 1.0f}, join));
    ASSERT_TRUE(pieces);
    EXPECT_EQ(onInner->GetPlaces().size(), 2u);
    EXPECT_EQ(onInner->GetPlaces().back()->GetUBP(), join->GetRepresentative());
    const UBP* cutA = onSecondA->GetPlaces().back()->GetUBP();
    EXPECT_EQ(cutA, onSecondB->GetPlaces().back()->GetUBP());
    EXPECT_NE(cutA, join->GetRepresentative());
    // Halfway between the places at x = 0 and x = 50. Just x is compared, because the two segments
    // that share this point lie at different heights.
    EXPECT_NEAR(cutA->GetPosition().x, 25.0f, 1e-4f);
    EXPECT_FLOAT_EQ(onSecondA->GetPlaces().back()->GetSeamRatio(), 0.25f);
    for (const Segment* piece : pieces->GetSegments()) {
        EXPECT_EQ(piece->GetPlaces().size(), 3u);
        EXPECT_FLOAT_EQ(piece->GetPlaces().front()->GetSeamRatio(), 0.25f);
    }

    // A join point on the pattern outline of one of the set's segments.
    UBP* onPattern = second.listUBP->AddPoint(vec2(5.0f, 250.0f), &second);
    const size_t before = second.GetSegmentList().size();
    EXPECT_EQ(set.Split(0.5f, 0.75f, true, true, true, true, {0.0f, 0.25f, 0.5f, 1.0f}, onPattern), nullptr);
    EXPECT_EQ(second.GetSegmentList().size(), before);
    // Still the two places left by the first split: a refused split returns null and changes
    // neither the list nor the places.
    EXPECT_EQ(onSecondA->GetPlaces().size(), 2u);
}

} // namespace

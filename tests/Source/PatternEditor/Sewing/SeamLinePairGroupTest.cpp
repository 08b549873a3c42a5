/*
 * Exercises the core of a seam group: cutting two sides of outline lines into matching pairs,
 * keeping a mirrored twin, copying a seam onto other patterns and checking its lengths. Side lines
 * are the source and pairs are derived from them, so an edit drops the pairs and the next request
 * builds them again. GetSeamLinePairs triggers that build, whereas GetBuiltPairs shows what exists
 * at the moment. A twin is created from a group when its shapes have mirror partners, and the two
 * stay linked through their lines. Patterns are made before the groups sewn on them, because the
 * side lines point into their shapes.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "support/DocumentPatternEditor.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::WholeLine;
using QuilvanixTest::WithFabric;

// Sews the first lines0 outline lines of a to the first lines1 of b and takes ownership of the
// result. A count of 0 leaves that side empty, which some tests use to fill it by hand.
std::unique_ptr<SeamLinePairGroup> Sew(Shape2D& a, size_t lines0, Shape2D& b, size_t lines1)
{
    return std::unique_ptr<SeamLinePairGroup>(QuilvanixTest::SewLines(a, lines0, b, lines1));
}

void Mirror(Pattern& a, Pattern& b)
{
    QuilvanixTest::MirrorPatterns(a, b);
}

// The fixtures add nothing to WithFabric; separate names merely sort the tests by subject in the
// output.
class SeamLinePairGroupDefaults : public WithFabric {};
class SeamLinePairGroupPairs : public WithFabric {};
class SeamLinePairGroupChecks : public WithFabric {};
class SeamLinePairGroupTwin : public WithFabric {};

} // namespace

TEST_F(SeamLinePairGroupDefaults, NameRatiosAccessorsAndSides)
{
    SeamLinePairGroup group;
    EXPECT_EQ(group.GetType(), 58);
    EXPECT_EQ(group.GetName(), QStringLiteral("SeamLinePairGroup_%1").arg(group.GetID()));
    EXPECT_FALSE(group.IsUseRatio());
    EXPECT_EQ(group.GetRatioPair(0)[0], 0.0f);
    EXPECT_EQ(group.GetRatioPair(0)[1], 1.0f);
    EXPECT_EQ(group.GetRatioPair(1)[0], 0.0f);
    EXPECT_EQ(group.GetRatioPair(1)[1], 1.0f);
    EXPECT_TRUE(group.IsShown());
    EXPECT_TRUE(group.IsActive());
    EXPECT_EQ(group.GetSeamOn3D(), SeamOn3D::Both);
    // An index that is no side falls back to side 0 and returns a reference to it, so callers get
    // a usable list and not an error.
    EXPECT_EQ(&group.GetSide(5), &group.GetSide(0));
    EXPECT_EQ(group.GetLastLineOfSide(5), nullptr);
    EXPECT_TRUE(group.GetSeamLinePairs().empty());

    const struct {
        float sine;
        int degrees;
    } angles[] = {{0.0f, 180}, {1.0f, 360}, {-1.0f, 0}};
    for (const auto& c : angles) {
        // The fields are set directly here, which tests the conversion in the getters without the
        // setters.
        group.fRestSineAngle = c.sine;
        EXPECT_EQ(group.GetFoldAngle(), c.degrees) << c.sine;
    }
    group.fBKScale = 1.0f;
    EXPECT_EQ(group.GetFoldStrength(), 5);
    // The strength is cut off, not rounded: 0.99 × 5 = 4.95 shows as 4.
    group.fBKScale = 0.99f;
    EXPECT_EQ(group.GetFoldStrength(), 4);
}

TEST_F(SeamLinePairGroupDefaults, DefaultReadsThePaletteWithoutAdvancingACopyAdvances)
{
    // Two default groups made in a row get the same colour because construction reads the current
    // palette entry without moving on.
    SeamLinePairGroup first;
    SeamLinePairGroup second;
    EXPECT_EQ(first.GetColor().x, second.GetColor().x);
    EXPECT_EQ(first.GetColor().y, second.GetColor().y);
    EXPECT_EQ(first.GetColor().z, second.GetColor().z);
    // The copy keeps the colour of its source, yet moves the palette on, so the next default group
    // gets a different one. All three components are compared because two palette entries could
    // share one of them.
    SeamLinePairGroup copy(first, true);
    SeamLinePairGroup third;
    EXPECT_EQ(copy.GetColor().x, first.GetColor().x);
    EXPECT_EQ(copy.GetColor().y, first.GetColor().y);
    EXPECT_EQ(copy.GetColor().z, first.GetColor().z);
    EXPECT_FALSE(third.GetColor().x == first.GetColor().x && third.GetColor().y == first.GetColor().y &&
                 third.GetColor().z == first.GetColor().z);
}

// The M:N matching: both sides cut at their merged length ratios.
TEST_F(SeamLinePairGroupPairs, MatchingCutsBothSidesAtMergedRatios)
{
    // The edges give joint positions in millimetres. In the second case side 1 has its joint at 40
    // / 100 = 0.4, so side 0 is cut there too and the pairs are 40 to 40 and 60 to 60. In the
    // third, the joints at 0.5 and 0.502 count as one, which avoids a 0.2 mm sliver; each side
    // keeps its own joint, giving 50 to 50.2 and 50 to 49.8.
    const struct {
        const char* name;
        std::vector<float> edge0;
        size_t lines0;
        std::vector<float> edge1;
        size_t lines1;
        std::vector<float> lengths; // side 0 then side 1 of each pair
    } cases[] = {
        {"one to one", {0, 100}, 1, {0, 80}, 1, {100, 80}},
        {"100 against 40 + 60", {0, 100}, 1, {0, 40, 100}, 2, {40, 40, 60, 60}},
        {"joints 0.2 mm apart snap", {0, 50, 100}, 2, {0, 50.2f, 100}, 2, {50, 50.2f, 50, 49.8f}},
        {"a 0.3 mm first line cannot be cut", {0, 100}, 1, {0, 0.3f, 100}, 2, {}},
        {"joint merged on one side only", {0, 50, 100}, 2, {0, 1000.8f, 2000}, 2, {}},
        {"pieces under 0.5 mm are dropped", {0, 0.4f}, 1, {0, 0.4f}, 1, {}},
    };
    // Three of the cases give no pairs at all. The joints 0.5 and 0.5004 are 0.04 mm apart on the
    // 100 mm side but 0.8 mm apart on the 2000 mm side, so they merge on one side and not on the
    // other, and the sides no longer match piece for piece. A first line of 0.3 mm or a seam of
    // 0.4 mm is too short to make a piece.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = MakeEdgePattern(c.edge0);
        auto b = MakeEdgePattern(c.edge1);
        auto group = Sew(*a, c.lines0, *b, c.lines1);
        SeamLinePairList& pairs = group->GetSeamLinePairs();
        // The table holds two lengths per pair, so an empty list demands that no pair was built.
        // The check is fatal because the loop below indexes the table by pair.
        ASSERT_EQ(pairs.size() * 2, c.lengths.size());
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_NEAR(pairs[i]->GetSide(0).GetLength(false), c.lengths[2 * i], 0.01f);
            EXPECT_NEAR(pairs[i]->GetSide(1).GetLength(false), c.lengths[2 * i + 1], 0.01f);
            EXPECT_EQ(pairs[i]->GetOwnerGroup(), group.get());
            EXPECT_EQ(pairs[i]->GetSide(0).GetShape(), a.get());
            EXPECT_EQ(pairs[i]->GetSide(1).GetShape(), b.get());
            EXPECT_TRUE(pairs[i]->GetSide(0).IsFirstSide());
            EXPECT_FALSE(pairs[i]->GetSide(1).IsFirstSide());
        }
    }
}

TEST_F(SeamLinePairGroupPairs, SubRangeOfAOneToOneGroup)
{
    auto a = MakeEdgePattern({0, 100});
    auto b = MakeEdgePattern({0, 100});
    auto group = Sew(*a, 1, *b, 1);
    group->SetUseRatio(true);
    // The stretch from 0.2 to 0.8 of a 100 mm line is 60 mm, and it is sewn to the full 100 mm of
    // the other side; a sub-range does not have to leave the sides equally long.
    group->SetRatios(0.2f, 0.8f, 0.0f, 1.0f);
    SeamLinePairList& pairs = group->GetSeamLinePairs();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_FLOAT_EQ(pairs[0]->GetSide(0).GetStartRatio(), 0.2f);
    EXPECT_FLOAT_EQ(pairs[0]->GetSide(0).GetEndRatio(), 0.8f);
    EXPECT_NEAR(pairs[0]->GetSide(0).GetLength(false), 60.0f, 0.01f);
    EXPECT_NEAR(pairs[0]->GetSide(1).GetLength(false), 100.0f, 0.01f);

    // With the ratios switched off and the pairs dropped, the next request builds over the full
    // lines again, whatever ratios were set before.
    group->SetUseRatio(false);
    group->InvalidatePairs();
    EXPECT_NEAR(group->GetSeamLinePairs()[0]->GetSide(0).GetLength(false), 100.0f, 0.01f);
}

TEST_F(SeamLinePairGroupPairs, ASideLineEditDropsThePairsAndTheNextRequestRebuilds)
{
    auto a = MakeEdgePattern({0, 100});
    auto b = MakeEdgePattern({0, 40, 100});
    auto group = Sew(*a, 1, *b, 2);
    ASSERT_EQ(group->GetSeamLinePairs().size(), 2u);
    // The edit is made on the line and not on the group, so the line has to tell its group that
    // the pairs are out of date.
    group->GetSide(1)[1]->SetEndRatio(0.5f); // side 1 is now 40 + 30 mm
    EXPECT_TRUE(group->GetBuiltPairs().empty());
    SeamLinePairList& pairs = group->GetSeamLinePairs();
    ASSERT_EQ(pairs.size(), 2u);
    // The joint on side 1 is now at 40 / 70 of its length, so side 0 is cut at about 57.14 mm
    // instead of 40.
    EXPECT_NEAR(pairs[0]->GetSide(0).GetLength(false), 100.0f * 40.0f / 70.0f, 0.01f);
}

TEST_F(SeamLinePairGroupPairs, SecondaryBuildAlsoBuildsThePrimaryAndColourBuildsPairs)
{
    auto a = MakeEdgePattern({0, 100});
    auto b = MakeEdgePattern({0, 100});
    auto group = Sew(*a, 1, *b, 1);
    // Asking whether there are pairs builds them as a side effect, as the built list shows right
    // after.
    EXPECT_TRUE(group->HasPairs(false));
    EXPECT_EQ(group->GetBuiltPairs().size(), 1u);

    // Dropping the pairs first shows that SetColor builds them when they are missing, and then
    // colours pairs and side lines alike.
    group->InvalidatePairs();
    group->SetColor(vec3(0.25f, 0.5f, 0.75f));
    ASSERT_EQ(group->GetBuiltPairs().size(), 1u);
    EXPECT_EQ(group->GetBuiltPairs()[0]->GetSide(1).GetColor().y, 0.5f);
    EXPECT_EQ(group->GetSide(0)[0]->GetColor().z, 0.75f);

    // Writing the field changes the group alone; ApplyPropertyToPairs is what carries it to pairs
    // that are already built.
    group->fBKScale = 3.0f;
    group->ApplyPropertyToPairs();
    EXPECT_EQ(group->GetBuiltPairs()[0]->fBKScale, 3.0f);

    std::vector<float> ratios;
    // One pair is bounded by two ratios, so the list is one longer than the returned count.
    EXPECT_EQ(group->GetPairLengthRatios(ratios), 1);
    EXPECT_EQ(ratios, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(SeamLinePairGroupChecks, LengthsBalanceAndFractions)
{
    // The longer side may be up to 30 times the shorter: 300 / 10 = 30 still passes and 301 / 10 =
    // 30.1 does not. With the argument false, neither HasBalancedLengths nor IsSimulatable rejects
    // the seam for it.
    auto a = MakeEdgePattern({0, 10});
    auto b = MakeEdgePattern({0, 300});
    auto c = MakeEdgePattern({0, 301});
    auto balanced = Sew(*a, 1, *b, 1);
    auto unbalanced = Sew(*a, 1, *c, 1);
    EXPECT_TRUE(balanced->HasBalancedLengths(true));
    EXPECT_FALSE(unbalanced->HasBalancedLengths(true));
    EXPECT_TRUE(unbalanced->HasBalancedLengths(false));
    EXPECT_TRUE(unbalanced->IsSimulatable(false));
    EXPECT_FALSE(unbalanced->IsSimulatable(true));
    EXPECT_EQ(balanced->GetSideLength(0, false, true), 0.0f);
    EXPECT_NEAR(balanced->GetSideLength(1, false, false), 300.0f, 0.01f);
    EXPECT_TRUE(balanced->IsOneToOne());
    EXPECT_FALSE(balanced->IsManyToMany());
    EXPECT_TRUE(balanced->UsesPattern(a.get()));
    EXPECT_FALSE(balanced->UsesPattern(c.get()));
    EXPECT_TRUE(balanced->AnyPairUsesPattern(b.get()));
    EXPECT_TRUE(balanced->UsesOutlineLine(a->GetLineList()[0]));
    EXPECT_FALSE(balanced->UsesOutlineLine(a->GetLineList()[1]));

    // Two equal consecutive lines on one shape: their joint lies half way.
    auto d = MakeEdgePattern({0, 50, 100});
    auto halves = Sew(*d, 2, *b, 1);
    // The end of the first 50 mm line, given as a parameter of the outline, lies 50 mm into a side
    // of 100 mm, hence the fraction 0.5.
    const float joint = halves->GetSide(0)[0]->GetEndOutlineParameter(false);
    EXPECT_NEAR(halves->GetSideFractionAt(0, d.get(), joint), 0.5f, 1e-4f);
    // A shape that is not on the side gives the fraction 1, so a caller cannot tell it from the
    // end of the side.
    EXPECT_EQ(halves->GetSideFractionAt(0, c.get(), 0.1f), 1.0f);
}

TEST_F(SeamLinePairGroupChecks, PairQueriesOnAGroupWithoutPairs)
{
    auto a = MakeEdgePattern({0, 100});
    // The 0.3 mm first line keeps the matching from producing pairs, so the queries below run over
    // an empty list.
    auto b = MakeEdgePattern({0, 0.3f, 100});
    auto group = Sew(*a, 1, *b, 2);
    // Questions about all pairs are true when there are none, so a caller that needs a real seam
    // must check for pairs separately.
    EXPECT_TRUE(group->AreAllPairsUsable(false, 1.0f));
    EXPECT_FALSE(group->IsOneToOneSewnIn3D());
    EXPECT_TRUE(group->AllPairsHaveEqualPointCounts());
    EXPECT_FALSE(group->HasExcludedPair());
    // The group's own offset flag counts as an exclusion even without a pair to carry it.
    group->bOffsetOnBoundary = true;
    EXPECT_TRUE(group->HasExcludedPair());
}

TEST_F(SeamLinePairGroupTwin, TheTwinMirrorsTheGroupAndItsPairs)
{
    auto front = MakeEdgePattern({0, 100});
    auto frontMirror = MakeEdgePattern({0, 100});
    auto back = MakeEdgePattern({0, 40, 100});
    auto backMirror = MakeEdgePattern({0, 40, 100});
    Mirror(*front, *frontMirror);
    Mirror(*back, *backMirror);
    auto group = Sew(*front, 1, *back, 2);
    // Set before the twin is made, so that the twin has to copy it.
    group->fBKScale = 2.0f;
    // The caller owns the twin; the two groups only refer to each other.
    std::unique_ptr<SeamLinePairGroup> twin(group->CreateSymmetricTwin());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(group->GetTwin(), twin.get());
    EXPECT_EQ(twin->GetTwin(), group.get());
    EXPECT_EQ(twin->fBKScale, 2.0f);
    ASSERT_EQ(twin->GetSide(1).size(), 2u);
    EXPECT_EQ(twin->GetSide(0)[0]->GetShape(), frontMirror.get());
    // The twin keeps the order of the side lines, so line k of one group is the partner of line k
    // of the other.
    EXPECT_EQ(twin->GetSide(1)[1]->GetStartLine(), backMirror->GetLineList()[1]);
    EXPECT_EQ(group->GetSide(1)[1]->GetPartner(), twin->GetSide(1)[1]);

    SeamLinePairList& own = group->GetSeamLinePairs();
    SeamLinePairList& mirrored = twin->GetSeamLinePairs();
    ASSERT_EQ(own.size(), 2u);
    ASSERT_EQ(mirrored.size(), 2u);
    for (size_t i = 0; i < own.size(); ++i) {
        for (int k = 0; k < 2; ++k) {
            // Pairs are compared index by index: both groups must cut at the same ratios and in
            // the same order, each on the mirror of the other's shape.
            EXPECT_EQ(mirrored[i]->GetSide(k).GetShape()->GetPartner(), own[i]->GetSide(k).GetShape());
            EXPECT_NEAR(mirrored[i]->GetSide(k).GetLength(false), own[i]->GetSide(k).GetLength(false), 1e-3f);
        }
    }
    // A group that already has a twin does not get a second one, and the call returns null.
    EXPECT_EQ(group->CreateSymmetricTwin(), nullptr);
    EXPECT_TRUE(group->SyncWithTwin());
}

TEST_F(SeamLinePairGroupTwin, NoTwinForCentreSeamsUnmirroredOrMixedShapes)
{
    auto left = MakeEdgePattern({0, 100});
    auto right = MakeEdgePattern({0, 100});
    auto other = MakeEdgePattern({0, 100, 200});
    auto otherMirror = MakeEdgePattern({0, 100, 200});
    auto lone = MakeEdgePattern({0, 100});
    Mirror(*left, *right);
    Mirror(*other, *otherMirror);

    // The two sides are each other's mirror images, so mirroring the seam would only give the same
    // seam again.
    auto centre = Sew(*left, 1, *right, 1);
    EXPECT_TRUE(centre->JoinsMirroredPatterns());
    EXPECT_EQ(centre->CreateSymmetricTwin(), nullptr);

    // The pattern named lone has no mirror partner, so one side of a twin would have no shape to
    // lie on.
    auto toLone = Sew(*left, 1, *lone, 1);
    EXPECT_FALSE(toLone->AllLinesOnMirroredShapes());
    EXPECT_EQ(toLone->CreateSymmetricTwin(), nullptr);

    // M:N with one side mirrored and the other not.
    auto mixed = Sew(*other, 2, *lone, 1);
    EXPECT_FALSE(mixed->IsMirrorConsistent());
    EXPECT_EQ(mixed->CreateSymmetricTwin(), nullptr);

    // Both patterns of this seam have mirror partners; clearing the flag on one of them is enough
    // to prevent the twin.
    left->bSymmetricSewing = false;
    auto unmarked = Sew(*left, 1, *other, 1);
    EXPECT_EQ(unmarked->CreateSymmetricTwin(), nullptr);
    EXPECT_EQ(unmarked->GetTwin(), nullptr);
}

TEST_F(SeamLinePairGroupTwin, PartnersLinkOnlyWithEqualLineCounts)
{
    auto a = MakeEdgePattern({0, 50, 100, 150});
    SeamLinePairGroup two;
    SeamLinePairGroup three;
    for (size_t k = 0; k < 2; ++k)
        two.AddSideLine(WholeLine(*a, k), 0, false);
    for (size_t k = 0; k < 3; ++k)
        three.AddSideLine(WholeLine(*a, k), 0, false);
    // Partner lines are matched one by one, so with two lines against three the link is refused as
    // a whole: neither group gets a twin, and not even the first two lines are joined.
    two.SetPartner(&three);
    EXPECT_EQ(two.GetTwin(), nullptr);
    EXPECT_EQ(three.GetTwin(), nullptr);
    EXPECT_EQ(two.GetSide(0)[0]->GetPartner(), nullptr);
}

TEST_F(SeamLinePairGroupTwin, SyncAcrossTheClosingPointAndDrift)
{
    // A 25 mm square: outline length 100, one hundredth of the outline per
    // millimetre.
    const std::vector<vec2> square = {vec2(0, 0), vec2(25, 0), vec2(25, 25), vec2(0, 25)};
    Pattern a(square);
    Pattern b(square);
    Pattern c(square);
    Pattern d(square);
    Mirror(a, b);
    Mirror(c, d);
    // Turns two positions on the whole outline into a side line. Each edge of the square covers a
    // quarter, so 0.98 falls on the fourth edge at (0.98 - 0.75) / 0.25 = 0.92 of its length. A
    // start of 0.98 with an end of 0.6 therefore runs across the closing point.
    const auto span = [](Pattern& p, float s, float e) {
        auto* line = new ThickParametricLine();
        float ts = 0.0f;
        float te = 0.0f;
        Line* start = p.GetLineList().FindLineAt(s, ts);
        Line* end = p.GetLineList().FindLineAt(e, te);
        line->Initialize(&p, start, end, ts, te, true);
        return line;
    };
    // Drift is measured around the closed outline: 0.98 and 0.02 are 0.04 apart through the
    // closing point, or 4 mm, and are pulled together, though their plain difference is 0.96. In
    // the second case 0.30 and 0.45 are 15 mm apart, which is too far to sync.
    const struct {
        float groupStart;
        float twinStart;
        bool synced;
    } cases[] = {{0.98f, 0.02f, true}, {0.30f, 0.45f, false}};
    for (const auto& k : cases) {
        SeamLinePairGroup group;
        group.AddSideLine(span(a, k.groupStart, 0.6f), 0, false);
        group.AddSideLine(span(c, 0.0f, 0.25f), 1, false);
        std::unique_ptr<SeamLinePairGroup> twin(group.CreateSymmetricTwin());
        ASSERT_NE(twin, nullptr);
        ThickParametricLine* moved = twin->GetSide(0)[0];
        float t = 0.0f;
        Line* start = b.GetLineList().FindLineAt(k.twinStart, t);
        // Line and ratio together make up a position, so both must be set; the ratio alone would
        // refer to the old outline line.
        moved->SetStartLine(start);
        moved->SetStartRatio(t);
        EXPECT_EQ(group.SyncWithTwin(), k.synced) << k.twinStart;
        // After a successful sync the twin has moved back to the group's start. The drifted case
        // has no such promise, so its position is not checked.
        if (k.synced)
            EXPECT_NEAR(moved->GetStartOutlineParameter(false), k.groupStart, 1e-4f);
    }
}

TEST_F(SeamLinePairGroupTwin, ALineThatCannotBeMirroredLeavesTheTwinAndFlagsTheGroup)
{
    auto front = MakeEdgePattern({0, 100});
    auto frontMirror = MakeEdgePattern({0, 100});
    auto back = MakeEdgePattern({0, 100, 200});
    auto backMirror = MakeEdgePattern({0, 100, 200});
    Mirror(*front, *frontMirror);
    Mirror(*back, *backMirror);
    auto group = Sew(*front, 1, *back, 1);
    std::unique_ptr<SeamLinePairGroup> twin(group->CreateSymmetricTwin());
    ASSERT_NE(twin, nullptr);

    // Outline line 1 of back loses its mirror partner.
    back->GetLineList()[1]->SetPartner(nullptr);
    ThickParametricLine* line = WholeLine(*back, 1);
    ThickParametricLine partner;
    line->SetPartner(&partner); // a partner line, but no mirror place for it
    // The result false does not mean that the line was refused: it stays on the group, which now
    // has two lines on side 1 against one on the twin, and the fault flag records the mismatch.
    EXPECT_FALSE(group->AddSideLine(line, 1, true));
    // The stand-alone partner lives on the stack and is destroyed before the group that owns the
    // line, so the link must be undone first.
    SymmetryPairVector record;
    static_cast<Symmetry*>(line)->Unlink(record);
    EXPECT_TRUE(group->HasMirrorFault());
    EXPECT_EQ(group->GetSide(1).size(), 2u);
    EXPECT_EQ(twin->GetSide(1).size(), 1u);
}

TEST_F(SeamLinePairGroupPairs, ABackwardSideIsCutFromItsOwnStart)
{
    auto a = MakeEdgePattern({0, 100});
    auto b = MakeEdgePattern({0, 40, 100});
    // Side 0 is left empty here, since the helper is not asked for a backward line; it is added by
    // hand below.
    auto group = Sew(*a, 0, *b, 2);
    auto* backward = new ThickParametricLine();
    Line* edge = a->GetLineList()[0];
    // The start ratio 1 is greater than the end ratio 0, and the direction flag is false to agree
    // with that.
    backward->Initialize(a.get(), edge, edge, 1.0f, 0.0f, false);
    group->AddSideLine(backward, 0, false);
    SeamLinePairList& pairs = group->GetSeamLinePairs();
    ASSERT_EQ(pairs.size(), 2u);
    // The joint of b at 0.4 is measured from the backward side's own start at x = 100, so the
    // first pair covers 100 down to 60 and the second 60 down to 0. Measured from x = 0, the 40 mm
    // piece would meet the wrong end.
    EXPECT_NEAR(pairs[0]->GetSide(0).GetStartPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(pairs[0]->GetSide(0).GetEndPosition().x, 60.0f, 1e-3f);
    EXPECT_FALSE(pairs[0]->GetSide(0).GetDirection());
    EXPECT_NEAR(pairs[1]->GetSide(0).GetEndPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(pairs[1]->GetSide(1).GetLength(false), 60.0f, 0.01f);
}

TEST_F(SeamLinePairGroupPairs, AGroupTakesOverAPairAndItsBlock)
{
    auto a = MakeEdgePattern({0, 100});
    auto b = MakeEdgePattern({0, 80});
    auto* pair = new SeamLinePair();
    for (int k = 0; k < 2; ++k) {
        Pattern& p = k == 0 ? *a : *b;
        Line* edge = p.GetLineList()[0];
        // Each side covers a whole outline line and carries the colour that the group is expected
        // to pick up.
        pair->GetSide(k).Setup(&p, vec3(0.5f, 0.25f, 0.0f), edge, edge, 0.0f, 1.0f, true);
    }
    pair->fBKScale = 4.0f;
    // The group adopts this very pair and does not build a new one, which the pointer comparison
    // below confirms, and derives its side lines, colour and fold scale from it. The test must not
    // delete the pair itself.
    std::unique_ptr<SeamLinePairGroup> group(SeamLinePairGroup::ConstructFromPair(pair, false, false));
    EXPECT_FALSE(group->IsAddedByUser());
    EXPECT_EQ(group->fBKScale, 4.0f);
    ASSERT_EQ(group->GetBuiltPairs().size(), 1u);
    EXPECT_EQ(group->GetBuiltPairs()[0], pair);
    EXPECT_EQ(pair->GetOwnerGroup(), group.get());
    EXPECT_EQ(group->GetColor().x, 0.5f);
    ASSERT_EQ(group->GetSide(1).size(), 1u);
    EXPECT_NEAR(group->GetSideLength(1, false, false), 80.0f, 0.01f);

    group->Select();
    EXPECT_TRUE(group->IsSelected());
    // Selecting the group selects its side lines, which is where the state is then read.
    EXPECT_TRUE(group->GetSide(1)[0]->IsSelected());
    group->Deselect();
    EXPECT_FALSE(group->IsSelected());
}

TEST_F(SeamLinePairGroupChecks, PatternBlockSidesAndTheEditorsBlocks)
{
    QuilvanixTest::DocumentPatternEditor editor;
    auto a = MakeEdgePattern({0, 100});
    auto b = MakeEdgePattern({0, 100});
    const std::vector<vec2> corners{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    PatternBlock block0(Shape2D(corners, nullptr, true, false, false));
    PatternBlock block1(Shape2D(corners, nullptr, true, false, false));

    const struct {
        const char* name;
        Shape2D* side0;
        Shape2D* side1;
        // The two flags exclude each other: with blocks on both sides, the query for one side must
        // answer false, while TouchesPatternBlock covers either case.
        bool one, both;
    } cases[] = {
        {"ordinary patterns", a.get(), b.get(), false, false},
        {"block against pattern", &block0, b.get(), true, false},
        {"pattern against block", a.get(), &block1, true, false},
        {"block against block", &block0, &block1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Sew(*c.side0, 1, *c.side1, 1);
        EXPECT_EQ(group->OneSideOnPatternBlock(), c.one);
        EXPECT_EQ(group->BothSidesOnPatternBlock(), c.both);
        EXPECT_EQ(group->TouchesPatternBlock(), c.one || c.both);
    }

    // A seam belongs to the blocks its patterns were generated from, and
    // only when it was generated from a block itself.
    block0.GetLinkedPatterns().push_back(a.get());
    // The block without linked patterns comes first, so the search has to look at the links and
    // cannot just return the first block.
    editor.GetPatternBlocks().GetBlocks().assign({&block1, &block0});
    EXPECT_EQ(editor.GetPatternBlocks().FindBlockOfPattern(a.get()), &block0);
    EXPECT_EQ(editor.GetPatternBlocks().FindBlockOfPattern(b.get()), nullptr);
    auto group = Sew(*a, 1, *b, 1);
    EXPECT_FALSE(group->IsInBlocks({&block0}));
    group->SetFromBlock(true);
    // Being marked as made from a block is needed on top of the link: the same seam on the same
    // patterns was not counted a moment ago. An empty list of blocks matches nothing.
    EXPECT_TRUE(group->IsInBlocks({&block0}));
    EXPECT_FALSE(group->IsInBlocks({&block1}));
    EXPECT_FALSE(group->IsInBlocks({}));
}

TEST_F(SeamLinePairGroupTwin, NoTwinWhenAPatternOrItsMirrorBelongsToABlock)
{
    QuilvanixTest::DocumentPatternEditor editor;
    auto front = MakeEdgePattern({0, 100});
    auto frontMirror = MakeEdgePattern({0, 100});
    auto back = MakeEdgePattern({0, 100});
    auto backMirror = MakeEdgePattern({0, 100});
    Mirror(*front, *frontMirror);
    Mirror(*back, *backMirror);
    PatternBlock block;
    editor.GetPatternBlocks().GetBlocks().push_back(&block);

    // The second round puts only the mirror of front into the block, so the patterns on the seam
    // itself are free; the mirror alone must prevent the twin.
    for (Pattern* inBlock : {back.get(), frontMirror.get()}) {
        // Without the reset the second round would still hold the first pattern and could pass for
        // the wrong reason. The patterns themselves survive it and are used again below.
        block.GetLinkedPatterns().Reset();
        block.GetLinkedPatterns().push_back(inBlock);
        auto group = Sew(*front, 1, *back, 1);
        EXPECT_EQ(group->CreateSymmetricTwin(), nullptr);
        EXPECT_EQ(group->GetTwin(), nullptr);
    }
    block.GetLinkedPatterns().Reset();
    auto group = Sew(*front, 1, *back, 1);
    std::unique_ptr<SeamLinePairGroup> twin(group->CreateSymmetricTwin());
    EXPECT_NE(twin, nullptr);
}

TEST_F(SeamLinePairGroupDefaults, SelectionAndHighlightAreTheSideLines)
{
    auto a = MakeEdgePattern({0, 40, 100});
    auto b = MakeEdgePattern({0, 100});
    auto group = Sew(*a, 2, *b, 1);
    ThickParametricLine* second = group->GetSide(0)[1];
    EXPECT_FALSE(group->AnyLineFlagged());
    // Highlighting a single line is enough to flag the group, and clearing goes through all lines
    // of the group.
    second->SetSelecting();
    EXPECT_TRUE(group->AnyLineFlagged());
    group->ClearSelecting();
    EXPECT_FALSE(group->AnyLineFlagged());

    // The result false goes with the group having been selected by this call.
    EXPECT_FALSE(group->SelectUnlessLinkedSelected());
    EXPECT_TRUE(group->IsSelected());
    EXPECT_TRUE(group->GetSide(1)[0]->IsSelected());
    group->DeselectPartial();
    EXPECT_FALSE(group->IsSelected());
    group->Select();
    group->Deselect();
    EXPECT_FALSE(second->IsSelected());
    EXPECT_FALSE(group->IsSelected());
}

// The puckering normal map goes to the sides that show puckering in 3D.
TEST_F(SeamLinePairGroupDefaults, NormalMapsFollowTheSeamOn3DChoice)
{
    // The defaults are an intensity of 10 and a thickness of 1.5, with no texture loaded.
    SeamLinePairGroup empty;
    EXPECT_EQ(empty.GetSeamNormalIntensity(), 10);
    EXPECT_EQ(empty.GetNormalMapThickness(), 1.5f);
    EXPECT_EQ(empty.GetNormalMapTexture(), nullptr);

    auto a = MakeEdgePattern({0, 40, 100});
    auto b = MakeEdgePattern({0, 100});
    const struct {
        SeamOn3D choice;
        bool side0, side1;
    } cases[] = {
        {SeamOn3D::None, false, false},
        {SeamOn3D::SideA, true, false},
        {SeamOn3D::SideB, false, true},
        {SeamOn3D::Both, true, true},
    };
    // One group runs through all the cases, so each choice must also take away what the one before
    // it set: SideB has to remove the map that SideA put on side 0.
    auto group = Sew(*a, 2, *b, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        // Writing the field alone changes no line; ApplyNormalMaps hands out or removes the map.
        group->enSeamOn3D = c.choice;
        group->ApplyNormalMaps();
        for (ThickParametricLine* line : group->GetSide(0))
            EXPECT_EQ(line->GetSeamLineNormalMap().get(), c.side0 ? group->GetNormalMap() : nullptr);
        EXPECT_EQ(group->GetSide(1)[0]->GetSeamLineNormalMap().get(), c.side1 ? group->GetNormalMap() : nullptr);
    }

    // Seams the user did not make leave the lines as they are.
    group->bAddedByUser = false;
    group->enSeamOn3D = SeamOn3D::None;
    group->ApplyNormalMaps();
    EXPECT_EQ(group->GetSide(1)[0]->GetSeamLineNormalMap().get(), group->GetNormalMap());

    // A line that outlives its group does not keep the dropped property.
    ThickParametricLine kept;
    {
        // The line holds the property weakly: when this shared pointer, the last owner, goes at
        // the end of the block, the line's getter returns null.
        auto property = std::make_shared<SeamLineNormalMapProperty>();
        kept.SetSeamLineNormalMap(property, false);
        EXPECT_EQ(kept.GetSeamLineNormalMap(), property);
    }
    EXPECT_EQ(kept.GetSeamLineNormalMap(), nullptr);
}

TEST_F(SeamLinePairGroupTwin, TheTwinAndCopiesLoadTheNormalMapTexture)
{
    Texture texture;
    auto front = MakeEdgePattern({0, 100});
    auto frontMirror = MakeEdgePattern({0, 100});
    auto back = MakeEdgePattern({0, 100});
    auto backMirror = MakeEdgePattern({0, 100});
    Mirror(*front, *frontMirror);
    Mirror(*back, *backMirror);
    auto group = Sew(*front, 1, *back, 1);
    group->GetNormalMap()->SetTexture(&texture);
    EXPECT_EQ(group->GetNormalMapTexture(), &texture);

    std::unique_ptr<SeamLinePairGroup> twin(group->CreateSymmetricTwin());
    ASSERT_NE(twin, nullptr);
    // The twin has its own map object and shares only the texture, so changing the map settings of
    // one group need not affect the other.
    EXPECT_NE(twin->GetNormalMap(), group->GetNormalMap());
    EXPECT_EQ(twin->GetNormalMapTexture(), &texture);
    SeamLinePairGroup copy(*group, false);
    EXPECT_EQ(copy.GetNormalMapTexture(), &texture);
    // Both sides of a new user-made seam show its own map.
    EXPECT_EQ(copy.GetSide(1)[0]->GetSeamLineNormalMap().get(), copy.GetNormalMap());
}

// Pasting or duplicating patterns carries their seams onto the copies.
TEST_F(SeamLinePairGroupDefaults, MappedCopiesSewTheCopiedPatterns)
{
    auto a = MakeEdgePattern({0, 40, 100});
    auto b = MakeEdgePattern({0, 100});
    auto c = MakeEdgePattern({0, 40, 100});
    auto d = MakeEdgePattern({0, 100});
    auto source = Sew(*a, 2, *b, 1);
    source->SetColor(vec3(0.25f, 0.5f, 0.75f));
    source->fBKScale = 3.0f;
    // The two lists correspond by position: a line on a is moved to c and one on b to d, each onto
    // the outline line with the same index.
    PatternList oldPatterns;
    oldPatterns.push_back(a.get());
    oldPatterns.push_back(b.get());
    PatternList newPatterns;
    newPatterns.push_back(c.get());
    newPatterns.push_back(d.get());

    auto* topstitch = new SeamLineStitchPair();
    topstitch->SetStitchType(5);
    // Attached to the source over 0.2 to 0.8 and then listed, so that the copy has a stitch pair
    // to remake.
    topstitch->Attach(source.get(), 0.2f, 0.8f, false);
    source->AddStitchPair(topstitch, 5, false);

    SeamLinePairGroup pasted(oldPatterns, *source, newPatterns, false);
    ASSERT_EQ(pasted.GetSide(0).size(), 2u);
    // The topstitch is made anew on the copy, held by both of its lists.
    ASSERT_EQ(pasted.GetStitchViewPairs().size(), 1u);
    ASSERT_EQ(pasted.GetStitchPairs().size(), 1u);
    EXPECT_NE(pasted.GetStitchViewPairs()[0], topstitch);
    EXPECT_EQ(pasted.GetStitchPairs()[0], pasted.GetStitchViewPairs()[0]);
    EXPECT_EQ(pasted.GetStitchViewPairs()[0]->GetOwnerGroup(), &pasted);
    EXPECT_TRUE(pasted.GetPuckeringViewPairs().empty());
    ASSERT_EQ(pasted.GetSide(1).size(), 1u);
    EXPECT_EQ(pasted.GetSide(0)[1]->GetShape(), c.get());
    EXPECT_EQ(pasted.GetSide(0)[1]->GetStartLine(), c->GetLineList()[1]);
    EXPECT_EQ(pasted.GetSide(1)[0]->GetShape(), d.get());
    EXPECT_EQ(pasted.GetColor().y, 0.5f);
    EXPECT_EQ(pasted.fBKScale, 3.0f);
    // The copy remembers the group it came from, and its pairs are built from its own lines: the
    // joint at 40 mm gives two of them, as on the source.
    EXPECT_EQ(pasted.GetOriginGroup(), source.get());
    EXPECT_EQ(pasted.GetSeamLinePairs().size(), 2u);
    // A copy of a copy names no origin.
    SeamLinePairGroup again(oldPatterns, pasted, newPatterns, false);
    EXPECT_EQ(again.GetOriginGroup(), nullptr);

    // This constructor takes plain shapes in place of pattern lists. It carries over lines,
    // stitches and colour but not the fold settings, so the scale is the default 1 and not 3.
    SeamLinePairGroup onShapes({a.get(), b.get()}, *source, {c.get(), d.get()});
    EXPECT_EQ(onShapes.GetSide(1)[0]->GetShape(), d.get());
    EXPECT_EQ(onShapes.GetStitchViewPairs().size(), 1u);
    EXPECT_EQ(onShapes.fBKScale, 1.0f);
    EXPECT_EQ(onShapes.GetColor().z, 0.75f);

    // A line without a place: nothing is sewn and the colour stays.
    PatternList onlyA;
    onlyA.push_back(a.get());
    SeamLinePairGroup partial(onlyA, *source, newPatterns, false);
    EXPECT_TRUE(partial.GetSide(0).empty());
    EXPECT_TRUE(partial.GetSide(1).empty());
    EXPECT_NE(partial.GetColor().y, 0.5f);
    EXPECT_TRUE(partial.GetSeamLinePairs().empty());
}

// Sides of 100 and 103 mm: 3 mm and 2.9 % apart. Each test counts only while
// it is on; an empty side is always flagged.
TEST_F(SeamLinePairGroupChecks, TheSewingLengthCheckFlagsByTheTestsThatAreOn)
{
    Library* library = Library::GetInstance();
    auto a = MakeEdgePattern({0, 100});
    auto b = MakeEdgePattern({0, 103});
    auto group = Sew(*a, 1, *b, 1);
    struct Case {
        bool length;
        float tolerance;
        bool ratio;
        float ratioTolerance;
        bool flagged;
    };
    // The lengths differ by 3 mm, and a tolerance of exactly 3 already flags them while 3.5 does
    // not. For the ratio, 3 / 103 is about 0.029, which exceeds 0.02 but not 0.03. In the last row
    // both tests are off, so even a tolerance of 0 flags nothing.
    const std::vector<Case> cases{
        {true, 5.0f, true, 0.1f, false},  {true, 3.0f, false, 0.1f, true},   {true, 3.5f, false, 0.1f, false},
        {false, 1.0f, true, 0.02f, true}, {false, 1.0f, true, 0.03f, false}, {false, 1.0f, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        library->SetSewingLengthChecked(c.length);
        library->SetSewingLengthTolerance(c.tolerance);
        library->SetSewingRatioChecked(c.ratio);
        library->SetSewingRatioTolerance(c.ratioTolerance);
        EXPECT_EQ(group->FailsSewingLengthCheck(*library), c.flagged)
            << c.length << " " << c.tolerance << " " << c.ratio << " " << c.ratioTolerance;
    }
    library->SetSewingLengthChecked(false);
    library->SetSewingRatioChecked(false);
    // Both tests are off at this point, so the flag can come only from the empty side.
    auto empty = Sew(*a, 1, *b, 0);
    EXPECT_TRUE(empty->FailsSewingLengthCheck(*library));

    // The settings live in the shared Library and not in the fixture, so both tests are switched
    // on again here, with tolerances of 5 mm and 0.1, rather than left off.
    library->SetSewingLengthChecked(true);
    library->SetSewingLengthTolerance(5.0f);
    library->SetSewingRatioChecked(true);
    library->SetSewingRatioTolerance(0.1f);
}

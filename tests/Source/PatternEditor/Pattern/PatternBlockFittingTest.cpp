/*
 * Checks how a block's outline is scaled and moved to enclose its linked patterns, along with the
 * comparisons, side lookups and connection clean-up that work on blocks. In the fitting tests, the
 * patterns' box plus a margin gives a first scale, which grows in steps of one percent until the
 * outline contains the patterns. Pipings are exempt from parts of this, and a block without
 * patterns has nothing to fit. The tests own their patterns and put plain pointers into the
 * block's list. The fixture registers a default fabric before a test builds its patterns.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;

namespace {

// Differs from a plain pattern only in its answer to IsPipingPattern. That answer changes which
// boxes are counted, makes the containment test pass and keeps the pattern in place when the
// others are centred.
class Piping : public Pattern {
public:
    using Pattern::Pattern;
    bool IsPipingPattern() const override { return true; }
};

std::vector<vec2> Square(vec2 centre, float half)
{
    return {vec2(centre.x - half, centre.y - half), vec2(centre.x + half, centre.y - half),
            vec2(centre.x + half, centre.y + half), vec2(centre.x - half, centre.y + half)};
}

// A block with the given outline, held patterns added straight to its list
// (the tests own the patterns).
std::unique_ptr<PatternBlock> MakeBlock(const std::vector<vec2>& outline)
{
    const Shape2D source(outline, nullptr, true, false, false);
    return std::make_unique<PatternBlock>(source);
}

// The positions are copied by value, so an outline taken before a change can be compared with one
// taken after it. They leave out the shape's local matrix.
std::vector<vec2> OutlineOf(const Shape2D& shape)
{
    std::vector<vec2> points;
    for (const Point* point : shape.GetPointList())
        points.push_back(point->GetPosition2D());
    return points;
}

class PatternBlockFittingTest : public ::testing::Test {
protected:
    // Patterns take the document's default fabric.
    void SetUp() override
    {
        fabric = std::make_shared<Fabric>();
        Library::GetInstance()->AddFabric(fabric, false, false);
    }

    // Kept as a member so that a test can tell the default fabric from one it makes itself.
    std::shared_ptr<Fabric> fabric;
};

// Angles are compared by class and not by value: straight is less than one degree from 180, sharp
// is 179 or below, wide is 181 or above. Two lists match when they are equally long and agree in
// class at each position.
TEST(PatternBlockAnglesTest, AnglesMatchByStraightSharpAndWideClasses)
{
    struct Case {
        float first;
        float second;
        bool match;
    };
    // The limits themselves are not straight. 179.5 and 180.7 are 0.5 and 0.7 degrees off and
    // match, while 179.0 is already sharp and 181.0 already wide.
    const Case cases[] = {
        {179.5f, 180.7f, true}, // both within a degree of straight
        {179.0f, 179.5f, false}, // sharp against straight
        {181.0f, 200.0f, true}, // both wide
        {90.0f, 179.0f, true}, // both sharp
        {179.0f, 181.0f, false}, {180.0f, 181.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnglesMatch({c.first}, {c.second}), c.match) << c.first << " / " << c.second;
        // An equal first pair must not end the comparison, so the same two angles are tried again
        // in second place.
        EXPECT_EQ(AnglesMatch({90.0f, c.first}, {90.0f, c.second}), c.match) << "second pair " << c.first;
    }
    EXPECT_FALSE(AnglesMatch({90.0f}, {90.0f, 90.0f}));
    EXPECT_TRUE(AnglesMatch({}, {}));
}

TEST(PatternBlockAnglesTest, CornerAnglesOfASquareAndAStraightPoint)
{
    std::vector<float> angles;
    ComputeCornerAngles({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, angles);
    ASSERT_EQ(angles.size(), 4u);
    // Counter-clockwise corners measure 270 from the incoming to the outgoing edge.
    for (float a : angles)
        EXPECT_NEAR(a, 270.0f, 1e-3f);
    ComputeCornerAngles({vec2(0, 0), vec2(50, 0), vec2(100, 0), vec2(50, 80)}, angles);
    // The vector still held the four angles of the square, so a size of 4 shows that the results
    // replace the old content and are not appended to it.
    ASSERT_EQ(angles.size(), 4u);
    // Index 1 is the point (50, 0), which lies on the bottom edge between (0, 0) and (100, 0).
    EXPECT_NEAR(angles[1], 180.0f, 1e-3f);
    // Repeated points normalise to (1, 0) instead of dividing by zero.
    ComputeCornerAngles({vec2(0, 0), vec2(0, 0), vec2(10, 10)}, angles);
    for (float a : angles)
        EXPECT_TRUE(std::isfinite(a));
}

TEST_F(PatternBlockFittingTest, IsOtherKindComparesTypeAndPositionNotDual)
{
    auto block = MakeBlock(Square(vec2(0, 0), 50));
    block->SetBlockType(PatternBlockTypeSleeves);
    // A -1 leaves a field open, so this one accepts a sleeve in whatever position.
    const PatternBlockInfo anySleeve{PatternBlockTypeSleeves, -1, -1, {}};
    const PatternBlockInfo leftSleeve{PatternBlockTypeSleeves, PatternBlockPairLeft, PatternBlockSingle, {}};
    // An open type also switches off the comparison of positions: this asks for the right-hand
    // position, yet the loop expects it to accept a block in each position.
    const PatternBlockInfo anything{-1, PatternBlockPairRight, -1, {}};
    const PatternBlockInfo collar{PatternBlockTypeCollar, -1, -1, {}};
    for (int pair = 0; pair < PatternBlockPairCount; ++pair) {
        block->SetPairType(pair);
        block->SetDualType(pair % 2);
        EXPECT_FALSE(block->IsOtherKind(anySleeve)) << pair;
        EXPECT_FALSE(block->IsOtherKind(anything)) << pair;
        EXPECT_TRUE(block->IsOtherKind(collar)) << pair;
        EXPECT_EQ(block->IsOtherKind(leftSleeve), pair != PatternBlockPairLeft) << pair;
    }
}

TEST_F(PatternBlockFittingTest, OutlineThatAlreadyContainsKeepsTheFirstScale)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    // The pattern lies far from the block, which at 1.5 times its size about the origin would
    // reach only 150. No growth is needed all the same, so containment must be tried with the
    // outline placed over the patterns.
    Pattern pattern(Square(vec2(400, 300), 50));
    block->GetLinkedPatterns().push_back(&pattern);
    vec2 scale;
    block->ComputeFitScale(scale);
    // Patterns' box half size 50 + 100 margin over the block's 100, no 1.1.
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
    EXPECT_FLOAT_EQ(scale.y, 1.5f);
}

TEST_F(PatternBlockFittingTest, FitNeedingFiveGrowthsGetsTheSuccessMargin)
{
    // A diamond scaled to the box of a square touches the square's corners
    // only once it is 220 / 210 larger: 1.01^4 < 1.0476 < 1.01^5.
    auto block = MakeBlock({vec2(100, 0), vec2(0, 100), vec2(-100, 0), vec2(0, -100)});
    // The box has a half size of 110 plus the margin of 100, which is 210 and gives the first
    // scale of 2.1. A diamond of that half size contains only points with |x| + |y| up to 210, but
    // the pattern's corner at (110, 110) needs 220.
    Pattern pattern(Square(vec2(0, 0), 110));
    block->GetLinkedPatterns().push_back(&pattern);
    vec2 scale;
    block->ComputeFitScale(scale);
    // Four growths reach 210 * 1.0406 = 218.5, still short of 220, and the fifth reaches 220.7.
    // The factor 1.1 is applied once after growth has succeeded; an outline that fits from the
    // start does not get it.
    const float expected = 2.1f * std::pow(1.01f, 5.0f) * 1.1f;
    EXPECT_NEAR(scale.x, expected, 1e-4f);
    EXPECT_NEAR(scale.y, expected, 1e-4f);
}

TEST_F(PatternBlockFittingTest, OnlyPipingsTakeTheFirstPatternsBoxAndPassAtOnce)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    Piping piping(Square(vec2(500, 500), 100));
    Piping other(Square(vec2(-900, 0), 10));
    block->GetLinkedPatterns().push_back(&piping);
    block->GetLinkedPatterns().push_back(&other);
    vec2 boxMax;
    vec2 boxMin;
    // The maximum is the first argument and the minimum the second. The first piping spans 400 to
    // 600, and the margin of 100 widens that to 300 to 700. Had the second piping counted, the
    // minimum would be -1010.
    block->GetLinkedPatternsBox(boxMax, boxMin, PatternBlock::kBoxMargin);
    EXPECT_FLOAT_EQ(boxMax.x, 700.0f);
    EXPECT_FLOAT_EQ(boxMin.x, 300.0f);
    // The block spans -100 to 100 and contains neither piping, so this passes only because pipings
    // are not tested. That is also why the scale below stays at 200 / 100 without growth.
    EXPECT_TRUE(block->ShapeContainsLinkedPatterns(*block));
    vec2 scale;
    block->ComputeFitScale(scale);
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);

    // Fitting the border scales it about its centre and moves it onto the box.
    block->FitBorderToLinkedPatterns();
    vec2 centre;
    vec2 half;
    block->GetCenterAndHalfSize(centre, half);
    EXPECT_NEAR(centre.x, 500.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 500.0f, 1e-3f);
    EXPECT_NEAR(half.x, 200.0f, 1e-3f);
    EXPECT_NEAR(half.y, 200.0f, 1e-3f);
}

TEST_F(PatternBlockFittingTest, ZeroHeightBlockKeepsScaleYOne)
{
    auto block = MakeBlock({vec2(-100, 0), vec2(0, 0), vec2(100, 0)});
    // A flat outline can never enclose a pattern with an area. A piping passes the containment
    // test at once, which keeps the growth steps out of the result.
    Piping piping(Square(vec2(0, 0), 50));
    block->GetLinkedPatterns().push_back(&piping);
    vec2 scale;
    block->ComputeFitScale(scale);
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
    // The block's half height is zero, so there is nothing to divide by and the scale in y stays
    // at 1. In x it is (50 + 100) / 100.
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y));
}

TEST_F(PatternBlockFittingTest, EmptyBlockBoxIsZeroAndContainsEverything)
{
    auto block = MakeBlock(Square(vec2(30, 30), 100));
    // Starting values other than zero show that the call writes both corners even when there is no
    // pattern. The margin is not added to the empty box either.
    vec2 boxMax(1, 1);
    vec2 boxMin(1, 1);
    block->GetLinkedPatternsBox(boxMax, boxMin, PatternBlock::kBoxMargin);
    EXPECT_FLOAT_EQ(boxMax.x, 0.0f);
    EXPECT_FLOAT_EQ(boxMin.y, 0.0f);
    EXPECT_TRUE(block->ShapeContainsLinkedPatterns(*block));
    const std::vector<vec2> before = OutlineOf(*block);
    // The empty box is centred on the origin and the block on (30, 30). Fitting without patterns
    // must therefore stop early, or it would shift the outline and shrink it to nothing.
    block->FitBorderToLinkedPatterns();
    const std::vector<vec2> after = OutlineOf(*block);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(after[i].x, before[i].x);
}

TEST_F(PatternBlockFittingTest, PatternWithoutPointsLeavesTheBoxAlone)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    Pattern empty;
    Pattern pattern(Square(vec2(400, 0), 50));
    // The pattern without points comes first on purpose: the box has to start from the first
    // pattern that has points. Starting at the origin would pull the minimum below the expected
    // 400 - 50 - 100 = 250.
    block->GetLinkedPatterns().push_back(&empty);
    block->GetLinkedPatterns().push_back(&pattern);
    vec2 boxMax;
    vec2 boxMin;
    block->GetLinkedPatternsBox(boxMax, boxMin, PatternBlock::kBoxMargin);
    EXPECT_FLOAT_EQ(boxMin.x, 250.0f);
    EXPECT_FLOAT_EQ(boxMax.x, 550.0f);
    EXPECT_FLOAT_EQ(boxMax.y, 150.0f);
    vec2 scale;
    block->ComputeFitScale(scale);
    // The pattern without points does not fail the containment test either, since a failure would
    // have made the scale grow beyond 150 / 100.
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
}

TEST_F(PatternBlockFittingTest, CenterPatternsAndFitMovesPlainPatternsOnly)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    Pattern pattern(Square(vec2(1000, 0), 50));
    Piping piping(Square(vec2(1000, 0), 20));
    block->GetLinkedPatterns().push_back(&pattern);
    block->GetLinkedPatterns().push_back(&piping);
    block->CenterPatternsAndFit();
    vec2 patternCentre = pattern.GetBoundingBoxCenter();
    // The plain pattern is brought to the block's centre, while the piping below keeps its place
    // at x 1000.
    EXPECT_NEAR(patternCentre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(piping.GetBoundingBoxCenter().x, 1000.0f, 1e-3f);
    vec2 centre;
    vec2 half;
    block->GetCenterAndHalfSize(centre, half);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    // The half size is the pattern's 50 plus the margin of 100. The piping left at x 1000 is not
    // counted, or the block would have to stretch out to it.
    EXPECT_NEAR(half.x, 150.0f, 1e-2f);
}

TEST_F(PatternBlockFittingTest, CenterPatternsAndFitWithoutPatternsRestoresTheOutline)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    // The outline has to be saved before it is scaled, because this saved copy is what the block
    // goes back to when it holds no patterns.
    block->SaveOriginalShape(true);
    const std::vector<vec2> original = OutlineOf(*block);
    block->ScaleAbout(vec2(3.0f, 2.0f), vec2(0, 0));
    // Makes sure that the scaling took effect, here from x -100 to -300. Otherwise the comparison
    // after the restore would prove nothing.
    ASSERT_NE(OutlineOf(*block)[0].x, original[0].x);
    mat3 moved = Mat3Identity();
    moved[6] = 40.0f;
    block->SetLocalMatrix(moved);
    block->CenterPatternsAndFit();
    const std::vector<vec2> restored = OutlineOf(*block);
    ASSERT_EQ(restored.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) {
        EXPECT_FLOAT_EQ(restored[i].x, original[i].x);
        EXPECT_FLOAT_EQ(restored[i].y, original[i].y);
    }
    // The matrix stays as it is.
    EXPECT_FLOAT_EQ(block->GetLocalMatrix()[6], 40.0f);
}

TEST_F(PatternBlockFittingTest, MatchesTemplateByKindCountAndAngles)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    block->SetBlockType(PatternBlockTypeBody);
    block->SetPairType(PatternBlockPairFront);
    block->SetDualType(PatternBlockDual);
    std::vector<float> squareAngles;
    ComputeCornerAngles(Square(vec2(0, 0), 100), squareAngles);

    PatternBlockSummary same;
    // The template is single and the block dual, yet they match: only type and position decide the
    // kind.
    same.info = {PatternBlockTypeBody, PatternBlockPairFront, PatternBlockSingle, {}};
    same.pointCount = 4;
    same.cornerAngles = squareAngles;
    // Each of the three variants differs from the matching summary in a single field, so each
    // condition is shown to be enough to refuse.
    PatternBlockSummary otherPosition = same;
    otherPosition.info.pairType = PatternBlockPairBack;
    PatternBlockSummary otherCount = same;
    otherCount.pointCount = 5;
    PatternBlockSummary otherAngles = same;
    // The square's corners measure 270 and are wide, while these are sharp, so the classes differ
    // at each corner.
    otherAngles.cornerAngles = {90.0f, 90.0f, 90.0f, 90.0f};

    EXPECT_TRUE(block->MatchesTemplate({same}));
    EXPECT_FALSE(block->MatchesTemplate({otherPosition, otherCount, otherAngles}));
    // One matching template is enough, and one that does not match ahead of it must not end the
    // search.
    EXPECT_TRUE(block->MatchesTemplate({otherAngles, same}));
    EXPECT_FALSE(block->MatchesTemplate({}));
}

TEST_F(PatternBlockFittingTest, HasSameOutlineNeedsPointsAndMatrix)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    const Shape2D same(Square(vec2(0, 0), 100), nullptr, true, false, false);
    // A shift of one unit in the points is already a different outline. The shape called moved
    // below has equal points and differs only in its matrix.
    const Shape2D shifted(Square(vec2(1, 0), 100), nullptr, true, false, false);
    const Shape2D triangle({vec2(0, 0), vec2(10, 0), vec2(0, 10)}, nullptr, true, false, false);
    Shape2D moved(Square(vec2(0, 0), 100), nullptr, true, false, false);
    mat3 m = Mat3Identity();
    m[7] = 5.0f;
    moved.SetLocalMatrix(m);
    EXPECT_TRUE(block->HasSameOutline(same));
    EXPECT_FALSE(block->HasSameOutline(shifted));
    EXPECT_FALSE(block->HasSameOutline(triangle));
    EXPECT_FALSE(block->HasSameOutline(moved));
}

TEST_F(PatternBlockFittingTest, SideHelpersFindPatternsAndBlocks)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    Pattern pattern(Square(vec2(0, 0), 50));
    Shape2D loose(Square(vec2(0, 0), 10), nullptr, true, false, false);
    // The lookup passes over items that are no pattern, and it returns null when none is left.
    EXPECT_EQ(FindPatternOfItems({&loose, &pattern}), &pattern);
    EXPECT_EQ(FindPatternOfItems({&loose}), nullptr);
    EXPECT_EQ(FindBlockOfItems({&pattern, block.get()}), block.get());
    EXPECT_EQ(FindBlockOfItems({&pattern}), nullptr);
    Pattern* first = nullptr;
    Pattern* second = nullptr;
    // A block is itself a Pattern, so it is reported as the pattern of its side. The block lookup
    // below is stricter and leaves null for a side that holds only a plain pattern.
    GetPatternsOfSides({{&pattern}, {block.get()}}, first, second);
    EXPECT_EQ(first, &pattern);
    EXPECT_EQ(second, block.get());
    PatternBlock* firstBlock = nullptr;
    PatternBlock* secondBlock = nullptr;
    GetBlocksOfSides({{&pattern}, {block.get()}}, firstBlock, secondBlock);
    EXPECT_EQ(firstBlock, nullptr);
    EXPECT_EQ(secondBlock, block.get());
}

TEST_F(PatternBlockFittingTest, HoldsOwnerAndFabric)
{
    auto block = MakeBlock(Square(vec2(0, 0), 100));
    Pattern held(Square(vec2(0, 0), 50));
    Pattern free(Square(vec2(0, 0), 50));
    auto own = std::make_shared<Fabric>();
    held.SetFabric(own);
    block->GetLinkedPatterns().push_back(&held);
    auto* inner = new Shape2D(Square(vec2(0, 0), 5), nullptr, true, false, false);
    // The inner shape is not in the block's list itself. It is found through its owner, which is.
    inner->SetOwnerPattern(&held);
    EXPECT_TRUE(block->HoldsOwnerOfAny({inner}));
    EXPECT_FALSE(block->HoldsOwnerOfAny({&free}));
    EXPECT_TRUE(block->HoldsPatternWithFabric(own));
    // Fabrics are compared by identity, so a newly made one does not match the one in use.
    EXPECT_FALSE(block->HoldsPatternWithFabric(std::make_shared<Fabric>()));
    // This pattern has the default fabric but is not linked to the block, so its fabric must not
    // count for the block.
    free.SetFabric(fabric);
    EXPECT_FALSE(block->HoldsPatternWithFabric(fabric));
    EXPECT_FALSE(block->HoldsPatternWithFabric(nullptr));
    delete inner;
}

// Two patterns sewn along their first outline lines.
class SewnPartnerLinesTest : public PatternBlockFittingTest {
protected:
    void SetUp() override
    {
        PatternBlockFittingTest::SetUp();
        a = std::make_unique<Pattern>(Square(vec2(0, 0), 50));
        b = std::make_unique<Pattern>(Square(vec2(300, 0), 50));
        Line* la = a->GetLineList()[0];
        Line* lb0 = b->GetLineList()[0];
        Line* lb1 = b->GetLineList()[1];
        // Side 0 is the stretch from 0.2 to 0.8 of a's bottom edge. Side 1 is made of two lines in
        // order, 0.1 to 0.6 of b's bottom edge and then the first half of its right edge.
        group.AddSideLine(new ThickParametricLine(a.get(), la, la, 0.2f, 0.8f, 0), 0, false);
        group.AddSideLine(new ThickParametricLine(b.get(), lb0, lb0, 0.1f, 0.6f, 0), 1, false);
        group.AddSideLine(new ThickParametricLine(b.get(), lb1, lb1, 0.0f, 0.5f, 0), 1, false);
        groups.push_back(&group);
    }
    // CollectSewnPartnerLines hands out new lines that belong to the caller, so they are deleted
    // here even when a test stops early.
    void TearDown() override
    {
        for (ThickParametricLine* line : found)
            delete line;
    }

    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    // Declared after the patterns, the group is destroyed before the outlines its lines refer to.
    // It is a member and not on the heap, so the list below is built with false and must not
    // delete it.
    SeamLinePairGroup group;
    SeamLinePairGroupList groups{false};
    std::vector<ThickParametricLine*> found;
};

TEST_F(SewnPartnerLinesTest, SameDirectionCopiesTheOtherSideInOrder)
{
    Line* la = a->GetLineList()[0];
    const ThickParametricLine line(a.get(), la, la, 0.2f, 0.8f, 0);
    ASSERT_TRUE(CollectSewnPartnerLines(groups, line, found));
    ASSERT_EQ(found.size(), 2u);
    // The result is a copy, which the caller can change or delete without touching the sewing.
    EXPECT_NE(found[0], group.GetSide(1).GetLine(0));
    EXPECT_EQ(found[0]->GetStartLine(), b->GetLineList()[0]);
    EXPECT_FLOAT_EQ(found[0]->GetStartRatio(), 0.1f);
    EXPECT_FLOAT_EQ(found[0]->GetEndRatio(), 0.6f);
    EXPECT_EQ(found[1]->GetStartLine(), b->GetLineList()[1]);
}

TEST_F(SewnPartnerLinesTest, ReversedLineGetsTheOtherSideReversed)
{
    Line* la = a->GetLineList()[0];
    // The start ratio lies after the end ratio, so this covers the same stretch as side 0 but runs
    // the other way.
    const ThickParametricLine line(a.get(), la, la, 0.8f, 0.2f, 0);
    ASSERT_TRUE(CollectSewnPartnerLines(groups, line, found));
    ASSERT_EQ(found.size(), 2u);
    // Last line first, each turned round.
    EXPECT_EQ(found[0]->GetStartLine(), b->GetLineList()[1]);
    EXPECT_FLOAT_EQ(found[0]->GetStartRatio(), 0.5f);
    EXPECT_FLOAT_EQ(found[0]->GetEndRatio(), 0.0f);
    EXPECT_EQ(found[1]->GetStartLine(), b->GetLineList()[0]);
    EXPECT_FLOAT_EQ(found[1]->GetStartRatio(), 0.6f);
}

TEST_F(SewnPartnerLinesTest, OtherSpanOrShapeFindsNothing)
{
    Line* la = a->GetLineList()[0];
    Line* lb = b->GetLineList()[0];
    // A line has to cover the whole side to be recognised. This one ends at 0.7 instead of 0.8,
    // and the next covers just the first of the two lines on b's side.
    const ThickParametricLine shorter(a.get(), la, la, 0.2f, 0.7f, 0);
    const ThickParametricLine otherSide(b.get(), lb, lb, 0.1f, 0.6f, 0);
    EXPECT_FALSE(CollectSewnPartnerLines(groups, shorter, found));
    EXPECT_FALSE(CollectSewnPartnerLines(groups, otherSide, found));
    EXPECT_TRUE(found.empty());
}

// Sewings whose lines still lie on the editor's patterns stay; one whose
// pattern left the editor goes, and a user-made one is kept for undo.
TEST_F(PatternBlockFittingTest, RemoveBrokenConnectionsDropsGroupsOffTheEditor)
{
    QuilvanixTest::DocumentPatternEditor editor;
    QuilvanixTest::SewnEdges sound({0, 100}, 1, {0, 100}, 1);
    QuilvanixTest::SewnEdges broken({0, 100}, 1, {0, 100}, 1);
    QuilvanixTest::SewnEdges brokenByUser({0, 100}, 1, {0, 100}, 1);
    brokenByUser.group->SetAddedByUser(true);
    broken.group->SetAddedByUser(false);
    editor.AddChild(sound.a.get());
    editor.AddChild(sound.b.get());
    // Only one pattern of each broken sewing is added to the editor, which leaves the line on side
    // 1 off it. One invalid side is enough for the connection to go.
    editor.AddChild(broken.a.get());
    editor.AddChild(brokenByUser.a.get());
    EXPECT_TRUE(editor.IsValidParametricLine(sound.group->GetSide(1).GetLine(0)));
    EXPECT_FALSE(editor.IsValidParametricLine(broken.group->GetSide(1).GetLine(0)));
    EXPECT_FALSE(editor.IsValidParametricLine(nullptr));

    auto block = MakeBlock(Square(vec2(0, 0), 100));
    SeamLinePairGroupList& connections = block->GetPatternConnections();
    // The broken groups stand on both sides of the sound one, so the removal has to cope with
    // entries at the start and at the end of the list.
    connections.push_back(broken.group.get());
    connections.push_back(sound.group.get());
    connections.push_back(brokenByUser.group.get());
    std::vector<PatternBlockConnectionSnapshot> snapshots;
    block->RemoveBrokenConnections(snapshots);
    EXPECT_EQ(std::vector<SeamLinePairGroup*>(connections.begin(), connections.end()),
              std::vector<SeamLinePairGroup*>{sound.group.get()});
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].block, block.get());
    // The snapshot records the full list as it was before the removal, but lists as removed only
    // the group added by the user.
    EXPECT_EQ(snapshots[0].before.size(), 3u);
    ASSERT_EQ(snapshots[0].removed.size(), 1u);
    EXPECT_EQ(snapshots[0].removed[0], brokenByUser.group.get());

    // Nothing broken: no snapshot.
    snapshots.clear();
    block->RemoveBrokenConnections(snapshots);
    EXPECT_TRUE(snapshots.empty());
    EXPECT_EQ(connections.size(), 1u);
    // The groups belong to the SewnEdges objects, so the block's list lets go of them before the
    // block is destroyed.
    connections.clear();
    // Detaching a child changes the editor's list of children, so the loop runs over a copy of it.
    for (Transformer* child : std::vector<Transformer*>(editor.GetChildren().begin(), editor.GetChildren().end()))
        child->DetachFromParent();
}

} // namespace

/*
 * Checks how a sewn group of side lines stores its settings and passes them on to the seam pairs
 * it builds. A fixture sews one 40 mm line against one 100 mm line, and the tests then call
 * setters and read the results from the group, its pairs or its side lines. The group hands pairs
 * out on request, while stitch pairs sit in two kinds of list: one for what lies on the seam and
 * one that owns them. Several tests also depend on state outside the group, namely the Library
 * singleton and the pattern blocks of a document editor.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/SeamLinePalette.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/DocumentPatternEditor.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Only the first line of a, from 0 to 40, is sewn against the whole 100 mm line of b, so the group
// starts one to one with a single pair.
class SeamGroupSettings : public WithFabric {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so the base must be called explicitly, and
        // before the patterns are made.
        WithFabric::SetUp();
        a = MakeEdgePattern({0, 40, 100});
        b = MakeEdgePattern({0, 100});
        group.reset(SewLines(*a, 1, *b, 1));
    }

    // Declared before the group on purpose: members are destroyed in reverse order, so the group
    // and its side lines go while the patterns they point to still exist.
    std::unique_ptr<Pattern> a, b;
    std::unique_ptr<SeamLinePairGroup> group;
};

} // namespace

TEST_F(SeamGroupSettings, SlidersStoreTheirValues)
{
    // The stored value is the sine of half the distance from 180 degrees. For 90 that is sin((90 -
    // 180) / 2) = sin(-45°) = -0.7071, and the ends 0 and 360 give -1 and 1.
    const struct {
        int degrees;
        float sine;
    } angles[] = {{180, 0.0f}, {90, -0.70710677f}, {270, 0.70710677f}, {0, -1.0f}, {360, 1.0f}};
    for (const auto& c : angles) {
        group->SetFoldAngle(c.degrees);
        EXPECT_NEAR(group->GetRestSineAngle(), c.sine, 1e-7f) << c.degrees;
    }
    // The scale is the strength divided by 5, so 5 gives 1.0 and 12 gives 2.4; the pair carries
    // the same scale as the group.
    group->SetFoldStrength(5);
    EXPECT_EQ(group->GetBKScale(), 1.0f);
    group->SetFoldStrength(12);
    EXPECT_EQ(group->GetBKScale(), 2.4f);
    EXPECT_EQ(group->GetSeamLinePairs().front()->GetBKScale(), 2.4f);

    // The two index setters run in opposite senses: for the direction, index 0 means true and 1
    // means false, while for the face 0 means false and a non-zero index such as 2 means true.
    group->SetSubLayerDirectionIndex(0);
    EXPECT_TRUE(group->GetSubLayerDirection());
    EXPECT_TRUE(group->GetSeamLinePairs().front()->bSubLayerDirection);
    group->SetSubLayerDirectionIndex(1);
    EXPECT_FALSE(group->GetSubLayerDirection());
    group->SetSubLayerFaceIndex(2);
    EXPECT_TRUE(group->GetSubLayerFace());
    group->SetSubLayerFaceIndex(0);
    EXPECT_FALSE(group->GetSubLayerFace());
}

TEST_F(SeamGroupSettings, SettersReachThePairsAsApplyOrNot)
{
    // The pointer is kept across all the calls below, so these setters have to change the existing
    // pair in place; a rebuild would leave it dangling.
    SeamLinePair* pair = group->GetSeamLinePairs().front();
    group->SetActive(false);
    EXPECT_FALSE(pair->bActive);
    group->SetShow(false);
    EXPECT_FALSE(pair->bShow);
    group->Show();
    EXPECT_TRUE(pair->bShow);
    group->SetOffsetOnBoundary();
    EXPECT_TRUE(pair->bOffsetOnBoundary);
    group->SetActive(true);

    // An undraped group keeps the new fold to itself until the next Apply.
    group->SetRestSineAngle(0.5f);
    EXPECT_EQ(group->GetRestSineAngle(), 0.5f);
    EXPECT_EQ(pair->fRestSineAngle, 0.0f);
    // Once the group is draped, the same setter writes through to the pair at once, without a
    // separate apply step.
    group->SetDraped(true);
    group->SetRestSineAngle(0.25f);
    EXPECT_EQ(pair->fRestSineAngle, 0.25f);
    group->ClearDraped();
    EXPECT_FALSE(group->IsDraped());
}

TEST_F(SeamGroupSettings, FromBlockTakesTheBlockColourOrAdvancesThePalette)
{
    Library* library = Library::GetInstance();
    // The counter lives in the shared Library, so it is set to a known value first. The two calls
    // with false use palette entries 3 and 4 and leave the counter at 5, which is why the colour
    // is compared with entry 4.
    library->SetSeamLineCounter(3);
    group->SetFromBlock(false);
    group->SetFromBlock(false);
    EXPECT_EQ(library->GetSeamLineCounter(), 5);
    EXPECT_EQ(group->GetColor().x, GetSeamLinePaletteColor(4).x);
    EXPECT_FALSE(group->IsFromBlock());
    // Marking the group as coming from a block uses up no palette entry, so the counter stays at
    // 5. The side lines follow whichever colour the group ends up with.
    group->SetFromBlock(true);
    EXPECT_TRUE(group->IsFromBlock());
    EXPECT_EQ(library->GetSeamLineCounter(), 5);
    EXPECT_EQ(group->GetSide(0)[0]->GetColor().x, group->GetColor().x);
}

TEST_F(SeamGroupSettings, ReverseSideMeasuresTheRatiosFromTheOtherEndAndRebuilds)
{
    // The sub-range has to be switched on for the ratios to shape the pairs.
    group->SetUseRatio(true);
    group->SetRatios(0.2f, 0.7f, 0.0f, 1.0f);
    ThickParametricLine* line = group->GetSide(0)[0];
    const bool direction = line->GetDirection();

    // Each ratio r of the reversed side becomes 1 - r and keeps its place: 0.2 and 0.7 turn into
    // 0.8 and 0.3, so the start is now larger than the end. Side 1 is left alone, and the side
    // line flips its direction flag.
    group->ReverseSide(false, 0);
    EXPECT_FLOAT_EQ(group->GetRatioPair(0)[0], 0.8f);
    EXPECT_FLOAT_EQ(group->GetRatioPair(0)[1], 0.3f);
    EXPECT_EQ(group->GetRatioPair(1)[0], 0.0f);
    EXPECT_NE(line->GetDirection(), direction);
    // GetBuiltPairs does not build on demand as GetSeamLinePairs does, so finding a pair here
    // shows that ReverseSide rebuilt it by itself.
    ASSERT_EQ(group->GetBuiltPairs().size(), 1u);
    EXPECT_FLOAT_EQ(group->GetBuiltPairs().front()->GetSide(0).GetStartRatio(), 0.8f);
}

TEST_F(SeamGroupSettings, ConnectionKindFollowsTheFirstLinesShapes)
{
    group->UpdateConnectionKind(true);
    EXPECT_EQ(group->GetConnectionKind(), 3);
    EXPECT_FALSE(group->IsMultiBlock());

    // An inner shape of b, sewn to a: kind 4 either way round.
    Shape2D inner({vec2(10, 10), vec2(30, 10), vec2(30, 30)}, nullptr, true, false, false);
    // The owner pattern ties the inner shape to b. The shape is declared before the groups that
    // use it, so their lines are destroyed first.
    inner.SetOwnerPattern(b.get());
    // Allocated with new because the group takes the line over in AddSideLine.
    auto* innerLine = new ThickParametricLine();
    Line* outline = inner.GetLineList()[0];
    innerLine->Initialize(&inner, outline, outline, 0.0f, 1.0f, true);
    SeamLinePairGroup mixed;
    mixed.AddSideLine(WholeLine(*a, 0), 0, false);
    mixed.AddSideLine(innerLine, 1, false);
    mixed.UpdateConnectionKind(false);
    EXPECT_EQ(mixed.GetConnectionKind(), 4);
    mixed.SwapSides();
    mixed.UpdateConnectionKind(false);
    EXPECT_EQ(mixed.GetConnectionKind(), 4);

    // With one side empty there is nothing to join, and the kind falls back to 0.
    SeamLinePairGroup oneSided;
    oneSided.AddSideLine(WholeLine(*a, 0), 0, false);
    oneSided.UpdateConnectionKind(false);
    EXPECT_EQ(oneSided.GetConnectionKind(), 0);

    // A line on a pattern block: block against pattern is kind 2, block
    // against an inner shape joins nothing the seam kinds know.
    PatternBlock block(
        Shape2D(std::vector<vec2>{vec2(0, 0), vec2(100, 0), vec2(100, 50), vec2(0, 50)}, nullptr, true, false, false));
    // Makes a fresh line over the block's first outline line at each call, since each group owns
    // the lines it is given and two groups cannot share one.
    auto blockLine = [&block] {
        auto* line = new ThickParametricLine();
        Line* outline = block.GetLineList()[0];
        line->Initialize(&block, outline, outline, 0.0f, 1.0f, true);
        return line;
    };
    SeamLinePairGroup onBlock;
    onBlock.AddSideLine(blockLine(), 0, false);
    onBlock.AddSideLine(WholeLine(*b, 0), 1, false);
    onBlock.UpdateConnectionKind(false);
    EXPECT_EQ(onBlock.GetConnectionKind(), 2);
    // The earlier inner line already belongs to the group named mixed, so this group needs its
    // own.
    auto* otherInnerLine = new ThickParametricLine();
    otherInnerLine->Initialize(&inner, outline, outline, 0.0f, 1.0f, true);
    SeamLinePairGroup blockAndInner;
    blockAndInner.AddSideLine(blockLine(), 0, false);
    blockAndInner.AddSideLine(otherInnerLine, 1, false);
    blockAndInner.UpdateConnectionKind(false);
    EXPECT_EQ(blockAndInner.GetConnectionKind(), 0);
}

TEST_F(SeamGroupSettings, PickStitchFindsOnlyItsOwnStitchLines)
{
    // Lays a stitch over the whole first line of a and registers its pair as puckering, kind 8.
    // Both calls use the same place, so position cannot tell the two stitches apart and only
    // membership in the group decides the pick.
    auto makePair = [&](SeamLinePairGroup& owner) {
        auto* pair = new SeamLineStitchPair();
        auto* stitch = new SeamLineStitch();
        stitch->Initialize(a.get(), a->GetLineList()[0], a->GetLineList()[0], 0.0f, 1.0f, true);
        stitch->SetThickLineType(8);
        pair->AddStitch(0, stitch);
        owner.AddStitchPair(pair, 8, false);
        return stitch;
    };
    SeamLineStitch* own = makePair(*group);
    SeamLinePairGroup other;
    SeamLineStitch* foreign = makePair(other);

    EXPECT_TRUE(group->PickStitch(vec2(0, 0), 1.0f, own));
    EXPECT_EQ(group->GetPickedStitchHit(), 1);
    EXPECT_EQ(group->GetPickedStitchLine(), own);
    EXPECT_EQ(group->GetPickedStitchShape(), a.get());

    // A failed pick also wipes the hit, line and shape left by the successful one before it; a
    // null stitch simply fails.
    EXPECT_FALSE(group->PickStitch(vec2(0, 0), 1.0f, foreign));
    EXPECT_EQ(group->GetPickedStitchHit(), 0);
    EXPECT_EQ(group->GetPickedStitchLine(), nullptr);
    EXPECT_EQ(group->GetPickedStitchShape(), nullptr);
    EXPECT_FALSE(group->PickStitch(vec2(0, 0), 1.0f, nullptr));

    // Handing a list over replaces what lies on the seam; the owning list
    // keeps the pairs alive, so undo can hand them back.
    SeamLineStitchPairList given(false);
    // The call works as an exchange: the empty list goes onto the seam and the former contents
    // come back in given, still not owned by it. Picking searches what lies on the seam, so the
    // stitch is no longer found although its pair is alive.
    group->SetStitchPairs(given, 7);
    EXPECT_TRUE(group->GetPuckeringViewPairs().empty());
    ASSERT_EQ(given.size(), 1u);
    EXPECT_FALSE(given.OwnsItems());
    EXPECT_EQ(group->GetPuckeringPairs().size(), 1u);
    EXPECT_FALSE(group->PickStitch(vec2(0, 0), 1.0f, own));
    // Kind 2 has no stitch list, so nothing is exchanged and given keeps its pair. Kinds 7 and 8
    // address the same puckering list, so 8 puts back what 7 took out.
    group->SetStitchPairs(given, 2);
    EXPECT_EQ(given.size(), 1u);
    group->SetStitchPairs(given, 8);
    EXPECT_TRUE(group->PickStitch(vec2(0, 0), 1.0f, own));
}

TEST_F(SeamGroupSettings, NormalMapSettersAndThePairsStylesAndMaps)
{
    group->SetSeamNormalIntensity(40);
    EXPECT_EQ(group->GetSeamNormalIntensity(), 40);
    Library* library = Library::GetInstance();
    // The 0.3 entered under unit code 3 reads back as 0.3 there, and GetNormalMapThickness reports
    // 3.0, ten times as much, once the code is 4.
    library->SetUnitCode(3);
    group->SetSeamThickness(0.3f);
    EXPECT_FLOAT_EQ(group->GetSeamThickness(), 0.3f);
    library->SetUnitCode(4);
    EXPECT_FLOAT_EQ(group->GetNormalMapThickness(), 3.0f);

    PuckeringProperty puckering;
    // This shared pointer stays alive to the end of the test, so a null map afterwards comes from
    // the clearing call and not from the property having expired.
    auto map = std::make_shared<SeamLineNormalMapProperty>();
    ASSERT_FALSE(group->GetSeamLinePairs().empty());
    SeamLinePair* pair = group->GetSeamLinePairs()[0];
    for (int side : {0, 1}) {
        pair->GetSide(side).SetPuckering(&puckering, false, false, false);
        pair->GetSide(side).SetSeamLineNormalMap(map, false);
    }
    // The fixture's group outlives the local puckering style, so the pair must drop its pointers
    // to it before the test returns.
    group->ReleasePairPuckering();
    group->ClearPairNormalMaps();
    for (int side : {0, 1}) {
        EXPECT_EQ(pair->GetSide(side).GetPuckering(), nullptr);
        EXPECT_EQ(pair->GetSide(side).GetSeamLineNormalMap(), nullptr);
    }
}

// Only the stitches on the seam mark their styles used; a pair removed
// (kept by the owning list for undo) does not.
TEST_F(SeamGroupSettings, UsedStylesAreThoseOfThePairsOnTheSeam)
{
    PuckeringProperty onSeam, removed;
    TopStitchStyleProperty topstitch;
    // Returns the pair together with its stitch, because the styles are set on the stitch while
    // the group takes the pair.
    auto makePair = [&](int type) {
        auto* pair = new SeamLineStitchPair();
        auto* stitch = new SeamLineStitch();
        stitch->Initialize(a.get(), a->GetLineList()[0], a->GetLineList()[0], 0.0f, 1.0f, true);
        pair->AddStitch(0, stitch);
        pair->SetStitchType(type);
        return std::make_pair(pair, stitch);
    };
    auto [puckered, puckeredStitch] = makePair(8);
    puckeredStitch->SetPuckering(&onSeam, false, false, false);
    group->AddStitchPair(puckered, 8, false);
    auto [gone, goneStitch] = makePair(8);
    goneStitch->SetPuckering(&removed, false, false, false);
    // Pushed straight into the owning list and not through AddStitchPair, which reproduces a
    // removed pair: owned, but no longer on the seam.
    group->GetPuckeringPairs().push_back(gone);
    auto [stitched, topStitch] = makePair(5);
    topStitch->SetTopStitchStyle(&topstitch);
    group->AddStitchPair(stitched, 5, false);

    // A list that does not own its items, since the fixture already owns the group. The null entry
    // checks that marking skips empty slots.
    SeamLinePairGroupList list(false);
    list.push_back(group.get());
    list.push_back(nullptr);
    list.MarkUsedPuckeringStyles();
    list.MarkUsedTopStitchStyles();
    EXPECT_TRUE(onSeam.IsUsed());
    EXPECT_FALSE(removed.IsUsed());
    EXPECT_TRUE(topstitch.IsUsed());
    // The stitches let their styles go before the styles do.
    group.reset();
}

TEST_F(SeamGroupSettings, PopAndResetTheLastSideLine)
{
    ThickParametricLine* last = group->GetSide(1)[0];
    // A side index of 2 yields null and takes nothing from either side, unlike a valid side with a
    // line on it.
    EXPECT_EQ(group->PopSideLine(2), nullptr);
    ThickParametricLine* popped = group->PopSideLine(1);
    EXPECT_EQ(popped, last);
    EXPECT_EQ(popped->GetGroup(), nullptr);
    EXPECT_TRUE(group->GetSide(1).empty());
    EXPECT_EQ(group->PopSideLine(1), nullptr);
    // Popping hands ownership to the caller and clears the line's group, so the line must be
    // deleted here.
    delete popped;

    // On an empty side the reset adds nothing. On side 0 it leaves one line without a shape that
    // still has the group and its colour.
    group->ResetLastSideLine(1);
    EXPECT_TRUE(group->GetSide(1).empty());
    group->ResetLastSideLine(0);
    ASSERT_EQ(group->GetSide(0).size(), 1u);
    EXPECT_EQ(group->GetSide(0)[0]->GetShape(), nullptr);
    EXPECT_EQ(group->GetSide(0)[0]->GetGroup(), group.get());
    EXPECT_EQ(group->GetSide(0)[0]->GetColor().x, group->GetColor().x);
}

TEST_F(SeamGroupSettings, MultiBlockNeedsTwoBlocksAmongTheSideLinesPatterns)
{
    // The group is never handed the editor, yet its answer follows the editor's blocks, so the
    // editor must exist before the kind is updated.
    QuilvanixTest::DocumentPatternEditor editor;
    PatternBlock blockA, blockB;
    blockA.GetLinkedPatterns().push_back(a.get());
    blockB.GetLinkedPatterns().push_back(b.get());
    editor.GetPatternBlocks().GetBlocks().assign({&blockA, &blockB});

    group->UpdateConnectionKind(true);
    EXPECT_TRUE(group->IsMultiBlock());
    // With blockB out of the editor's list only the pattern a still has a block, and one block is
    // not enough. UpdateMultiBlock refreshes the flag alone.
    editor.GetPatternBlocks().GetBlocks().assign({&blockA});
    group->UpdateMultiBlock();
    EXPECT_FALSE(group->IsMultiBlock());

    // Both sides in one block.
    editor.GetPatternBlocks().GetBlocks().assign({&blockA, &blockB});
    std::unique_ptr<SeamLinePairGroup> same(SewLines(*a, 1, *a, 1));
    same->UpdateMultiBlock();
    EXPECT_FALSE(same->IsMultiBlock());
    // The blocks are destroyed before the editor, which was declared first, so the list is emptied
    // while its pointers are still valid.
    editor.GetPatternBlocks().GetBlocks().clear();
}

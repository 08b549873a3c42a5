/*
 * Checks how a seam group files, selects, collects and refreshes the stitch pairs laid on it. The
 * numeric kind given with a pair picks the topstitch or the puckering lists, and each of these
 * comes as a view list of what lies on the seam and an owning list that keeps pairs alive. A pair
 * is first attached to a stretch of the group and then added to it; removal takes it out of the
 * view only, so undo can bring it back.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::SewnEdges;

namespace {

class SeamLinePairGroupStitches : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // A topstitch pair laid over the stretch of the group.
    static SeamLineStitchPair* NewPair(SeamLinePairGroup* group, float a, float b, int type)
    {
        auto* pair = new SeamLineStitchPair();
        pair->SetStitchType(type);
        pair->Attach(group, a, b, false);
        return pair;
    }
};

} // namespace

TEST_F(SeamLinePairGroupStitches, KindsChooseTheListsAndViewOnlyPairsAreNotOwned)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroup& group = *seam.group;
    // Kind 4 belongs to neither family, so the group ignores the pair and the test has to own it.
    auto unlisted = std::make_unique<SeamLineStitchPair>();
    group.AddStitchPair(unlisted.get(), 4, false);
    EXPECT_TRUE(group.GetStitchViewPairs().empty());
    EXPECT_TRUE(group.GetPuckeringViewPairs().empty());
    EXPECT_TRUE(group.GetStitchPairs().empty());

    const struct {
        int kind;
        bool puckering;
    } kinds[] = {{3, false}, {5, false}, {7, true}, {8, true}};
    for (const auto& k : kinds) {
        auto* pair = new SeamLineStitchPair();
        group.AddStitchPair(pair, k.kind, false);
        // Kinds 3 and 5 share the topstitch lists, 7 and 8 the puckering lists; a normal add
        // appends the pair to both the view and the owning list.
        SeamLineStitchPairList& view = k.puckering ? group.GetPuckeringViewPairs() : group.GetStitchViewPairs();
        SeamLineStitchPairList& owned = k.puckering ? group.GetPuckeringPairs() : group.GetStitchPairs();
        EXPECT_EQ(view.back(), pair) << k.kind;
        EXPECT_EQ(owned.back(), pair) << k.kind;
    }

    // A view-only pair is not deleted with the group.
    auto viewOnly = std::make_unique<SeamLineStitchPair>();
    group.AddStitchPair(viewOnly.get(), 5, true);
    // The view holds the pairs of kinds 3 and 5 plus the view-only one, while the owning list has
    // just the first two.
    EXPECT_EQ(group.GetStitchViewPairs().size(), 3u);
    EXPECT_EQ(group.GetStitchPairs().size(), 2u);
    seam.group.reset();
    // Reading the pair after the group is gone would touch freed memory had the group deleted it.
    EXPECT_EQ(viewOnly->GetStartRatio(), 0.0f);
}

TEST_F(SeamLinePairGroupStitches, RemovingSelectedPairsKeepsThemOwnedForUndo)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroup& group = *seam.group;
    std::vector<SeamLineStitchPair*> pairs;
    for (int i = 0; i < 3; ++i) {
        // Separate short stretches, 0 to 0.05, 0.1 to 0.15 and 0.2 to 0.25, so the pairs do not
        // overlap.
        pairs.push_back(NewPair(&group, 0.1f * i, 0.1f * i + 0.05f, 5));
        group.AddStitchPair(pairs.back(), 5, false);
    }
    std::vector<SeamLinePairGroup*> groups;
    std::vector<SeamLineStitchPairList> copies;
    // With nothing selected the call leaves both output vectors empty, so no undo entry would
    // arise from it.
    group.RemoveSelectedStitchPairs(groups, copies);
    EXPECT_TRUE(groups.empty());
    EXPECT_FALSE(group.AnyStitchPairSelected());

    pairs[0]->Select();
    pairs[2]->Select();
    EXPECT_TRUE(group.AnyStitchPairSelected());
    EXPECT_FALSE(group.AnyPuckeringPairSelected());
    // The outputs record the group and its view list as it was before the removal, with all three
    // pairs. The copy does not own them, since the group's owning list still does.
    group.RemoveSelectedStitchPairs(groups, copies);
    ASSERT_EQ(group.GetStitchViewPairs().size(), 1u);
    EXPECT_EQ(group.GetStitchViewPairs()[0], pairs[1]);
    EXPECT_EQ(group.GetStitchPairs().size(), 3u);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], &group);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].size(), 3u);
    EXPECT_FALSE(copies[0].OwnsItems());
}

TEST_F(SeamLinePairGroupStitches, CollectingPairsAndStitchLines)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroup& group = *seam.group;
    SeamLineStitchPair* topstitch = NewPair(&group, 0.0f, 0.5f, 5);
    SeamLineStitchPair* puckering = NewPair(&group, 0.5f, 1.0f, 8);
    group.AddStitchPair(topstitch, 5, false);
    group.AddStitchPair(puckering, 8, false);

    // Created as an owning list on purpose: collecting must turn ownership off, or the pairs would
    // be deleted both by this list and by the group.
    SeamLineStitchPairList out(true);
    // Kind 3 finds nothing although it shares a view list with the type 5 pair, so topstitches are
    // matched by their exact type. Results are appended, and kind 7 also brings in the puckering
    // pair of type 8.
    group.CollectStitchPairs(out, 3);
    group.CollectStitchPairs(out, 5);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(out.OwnsItems());
    group.CollectStitchPairs(out, 7);
    EXPECT_EQ(out.size(), 2u);

    std::vector<SeamLineStitch*> lines;
    group.CollectStitchLinesOn(seam.a.get(), lines, 3);
    EXPECT_TRUE(lines.empty());
    group.CollectStitchLinesOn(seam.a.get(), lines, 5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], topstitch->GetStitches(0)[0]);
    lines.clear();
    // Pattern b lies on side 1, so the line found is the pair's stitch on that side.
    group.CollectStitchLinesOn(seam.b.get(), lines, 8);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], puckering->GetStitches(1)[0]);
}

// A refresh places every pair again from its own stretch, on this group
// and, when asked, on its twin; a group without twin refreshes itself only.
TEST_F(SeamLinePairGroupStitches, RefreshPlacesThePairsAgain)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroup& group = *seam.group;
    SeamLineStitchPair* topstitch = NewPair(&group, 0.0f, 0.5f, 5);
    SeamLineStitchPair* puckering = NewPair(&group, 0.5f, 1.0f, 8);
    PuckeringProperty style;
    puckering->SetPuckeringStyle(&style);
    group.AddStitchPair(topstitch, 5, false);
    group.AddStitchPair(puckering, 8, false);

    // Side 1 shortened to half its line: puckering stitches are laid again,
    // the topstitch keeps its stitches and is balanced again.
    group.GetSide(1)[0]->SetEndRatio(0.5f);
    group.RefreshStitchPairs(true, true);
    group.RefreshPuckeringPairs(true, true);
    // Side 1 now covers 50 mm of its 100 mm line, and the stretch from 0.5 to 1 takes half of
    // that, 25 mm. The new stitch must also be given the style again.
    EXPECT_NEAR(puckering->GetStitches(1)[0]->GetLength(false), 25.0f, 0.01f);
    EXPECT_EQ(puckering->GetStitches(1)[0]->GetPuckering(), &style);
    EXPECT_FLOAT_EQ(topstitch->GetStitches(1)[0]->GetWidthScale(),
                    topstitch->GetStitches(1)[0]->GetLength(false) / topstitch->GetStitches(0)[0]->GetLength(false));
    // The style is declared after the seam and so is destroyed before the group; the lists are
    // emptied first so that no stitch is left pointing at it.
    group.ClearStitchPairLists();
    EXPECT_TRUE(group.GetStitchViewPairs().empty());
    EXPECT_TRUE(group.GetPuckeringPairs().empty());
}

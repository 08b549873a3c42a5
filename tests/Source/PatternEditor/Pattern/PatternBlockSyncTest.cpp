// The sewing that block-to-block connections imply between the patterns of
// the blocks, and the membership of moved patterns.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "tests/Source/PatternEditor/Pattern/ModularSewingFixture.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Every test starts from two blocks with three linked patterns each and no sewing. Tests add the
// connections they need, then call design() and compare what it did with the groups, undo records
// and messages of editor().
class BlockSyncTest : public QuilvanixTest::ModularSewingTest {
protected:
    // Three patterns in the left block, three in the right one.
    void SetUp() override
    {
        // The base fixture must be set up first, because AddPattern and AddBlock below come from
        // it.
        ModularSewingTest::SetUp();
        // Left patterns are placed at 0, 200 and 400, right ones at 1000, 1200 and 1400. A shift
        // of 1000 therefore carries left[k] to the place of right[k], which the moving tests rely
        // on.
        for (int i = 0; i < 3; ++i) {
            left.push_back(AddPattern(200.0f * static_cast<float>(i)));
            right.push_back(AddPattern(1000.0f + 200.0f * static_cast<float>(i)));
        }
        // The ranges -20 to 520 and 980 to 1520 leave a gap of 460 between the blocks, so no
        // pattern starts out in reach of both.
        leftBlock = AddBlock(-20.0f, 520.0f, left);
        rightBlock = AddBlock(980.0f, 1520.0f, right);
    }

    // The blocks' bottom lines joined, the design's only connection.
    SeamLinePairGroup* JoinBlocks()
    {
        SeamLinePairGroup* join = Own(Sew(*leftBlock, 0, *rightBlock, 0));
        design().GetBlockConnections().push_back(join);
        return join;
    }

    // Replaces each line of one side by the shape it lies on and keeps the order, so a group can
    // be compared directly with a list of patterns.
    static std::vector<Shape2D*> ShapesOfSide(SeamLinePairGroup& group, int side)
    {
        std::vector<Shape2D*> shapes;
        for (ThickParametricLine* line : group.GetSide(side))
            shapes.push_back(line->GetShape());
        return shapes;
    }

    std::vector<Pattern*> left;
    std::vector<Pattern*> right;
    PatternBlock* leftBlock = nullptr;
    PatternBlock* rightBlock = nullptr;
};

TEST_F(BlockSyncTest, AConnectionBecomesOneGroupPerLineOrOneGroupOfAll)
{
    struct Case {
        const char* name;
        // Used as an offset into the three right patterns, so it must stay between 0 and 3.
        size_t rightLines;
        // Side-0 and side-1 line counts of each generated group.
        std::vector<std::pair<size_t, size_t>> groups;
    };
    // Equal counts pair the lines one to one, unequal counts put all lines into a single group,
    // and an empty side yields no group at all.
    const std::vector<Case> cases{
        {"three against three", 3, {{1, 1}, {1, 1}, {1, 1}}},
        {"three against two", 2, {{3, 2}}},
        {"a side without connections", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blocks outlive a pass of the loop. Without clearing, the last case, which connects
        // nothing on the right, would still find the two lines of the case before it.
        leftBlock->GetPatternConnections().clear();
        rightBlock->GetPatternConnections().clear();
        ConnectBottom(*leftBlock, left);
        if (c.rightLines > 0)
            ConnectBottom(*rightBlock, std::vector<Pattern*>(right.begin(), right.begin() + c.rightLines));
        SeamLinePairGroupList connections(false);
        connections.push_back(Sew(*leftBlock, 0, *rightBlock, 0));
        // The unique_ptr deletes the group at the end of the pass while the connections list still
        // points to it, so that list must not delete its entries as well.
        std::unique_ptr<SeamLinePairGroup> join(connections[0]);

        SeamLinePairGroupList out(true);
        design().GeneratePatternSewing(connections, out);
        // This has to stop the test on a mismatch, because the loop below uses the index of out
        // for c.groups too.
        ASSERT_EQ(out.size(), c.groups.size());
        for (size_t k = 0; k < out.size(); ++k) {
            SeamLinePairGroup& group = *out[k];
            EXPECT_TRUE(group.IsFromBlock());
            EXPECT_EQ(group.GetSide(0).size(), c.groups[k].first);
            EXPECT_EQ(group.GetSide(1).size(), c.groups[k].second);
            // With a single group of three against two, a side holds several shapes, so the
            // comparison with one pattern per side applies only when there are several groups.
            if (c.groups.size() > 1) {
                // Line k of one block's sewing meets line k of the other's.
                EXPECT_EQ(ShapesOfSide(group, 0), (std::vector<Shape2D*>{left[k]}));
                EXPECT_EQ(ShapesOfSide(group, 1), (std::vector<Shape2D*>{right[k]}));
            }
        }
    }
}

TEST_F(BlockSyncTest, SynchronisingReplacesTheGeneratedSewingAsOneUndoableChange)
{
    ConnectBottom(*leftBlock, left);
    ConnectBottom(*rightBlock, right);
    JoinBlocks();
    // What an earlier synchronisation left: one generated group.
    SeamLinePairGroup* stale = Sew(*left[0], 0, *right[0], 0);
    // The mark makes this group look like the output of a synchronisation, the kind that the next
    // one replaces.
    stale->SetFromBlock(true);
    editor().GetSeamLinePairGroups().Append(stale);
    editor().GetSeamLinePairGroups().UpdateAllPairs(true);

    auto record = std::make_unique<UnReMultipleOperations>(&editor(), QStringLiteral("Sync Pattern-Block Seam"));
    // The deletion of the old group and the three new ones all go into this one record, so a
    // single Undo below reverses the whole change.
    ASSERT_TRUE(design().SyncAllSewing(record.get()));
    EXPECT_EQ(Messages().Count(), 0);
    const std::vector<SeamLinePairGroup*> synced = EditorGroups();
    ASSERT_EQ(synced.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NE(synced[k], stale);
        EXPECT_TRUE(synced[k]->IsFromBlock());
        EXPECT_EQ(ShapesOfSide(*synced[k], 0), (std::vector<Shape2D*>{left[k]}));
        EXPECT_EQ(ShapesOfSide(*synced[k], 1), (std::vector<Shape2D*>{right[k]}));
    }
    // PushUndo takes a raw pointer, so the record is released here and the unique_ptr no longer
    // deletes it.
    editor().PushUndo(record.release());
    editor().Undo();
    // The comparison is by address: undo has to bring back the same group object, not an equal
    // copy, and redo the same three generated ones. The record must therefore keep removed groups
    // alive.
    EXPECT_EQ(EditorGroups(), (std::vector<SeamLinePairGroup*>{stale}));
    editor().Redo();
    EXPECT_EQ(EditorGroups(), synced);
}

TEST_F(BlockSyncTest, AFailedSynchronisationTakesBackItsDeletions)
{
    // The right block's sewing reaches the very line that the left block's
    // does, so the generated group would sew a line onto itself.
    ConnectBottom(*leftBlock, {left[0]});
    // left[0] is deliberately given to the right block too, so both sides of the join lead to the
    // same line.
    ConnectBottom(*rightBlock, {left[0]});
    JoinBlocks();
    SeamLinePairGroup* stale = Sew(*left[0], 0, *right[0], 0);
    stale->SetFromBlock(true);
    editor().GetSeamLinePairGroups().Append(stale);
    editor().GetSeamLinePairGroups().UpdateAllPairs(true);

    // The old group is created once, outside the loop. The second pass therefore also depends on
    // the first one having put it back.
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "all blocks" : "some blocks");
        // Each pass expects exactly one message, so the count has to start from zero again.
        Messages().Reset();
        auto record = std::make_unique<UnReMultipleOperations>(&editor(), QStringLiteral("Sync"));
        PatternBlockList blocks(false);
        blocks.push_back(leftBlock);
        const bool synced =
            all ? design().SyncAllSewing(record.get()) : design().SyncSewingOfBlocks(blocks, record.get());
        EXPECT_FALSE(synced);
        EXPECT_EQ(EditorGroups(), (std::vector<SeamLinePairGroup*>{stale}));
        // An empty record means the failed run left nothing to undo. The record is never pushed
        // and goes with its unique_ptr.
        EXPECT_EQ(record->Count(), 0);
        EXPECT_EQ(Messages().Count(), 1);
    }
}

TEST_F(BlockSyncTest, AMovedPatternChangesBlocksAndUndoLinksItBack)
{
    Pattern* moved = left[2];
    // The pattern goes from 400 to 1400, out of the left block's range and into the right one's,
    // 980 to 1520.
    moved->TranslateByWorldOffset(vec2(1000.0f, 0.0f));
    const size_t steps = editor().GetUndoRecordCount();
    // No record is passed in, and the change then shows up as one undo step of its own in the
    // editor.
    ASSERT_TRUE(design().SetConnectionBetweenBlockAndPattern({moved}, true, nullptr));
    EXPECT_FALSE(leftBlock->HoldsPattern(moved));
    EXPECT_TRUE(rightBlock->HoldsPattern(moved));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // The count taken before the change is also the index of the record added by it.
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Set Connection Between Block and Pattern"));

    editor().Undo();
    EXPECT_TRUE(leftBlock->HoldsPattern(moved));
    EXPECT_FALSE(rightBlock->HoldsPattern(moved));
    editor().Redo();
    EXPECT_TRUE(rightBlock->HoldsPattern(moved));
}

TEST_F(BlockSyncTest, AMovedBlockReassignsNothing)
{
    leftBlock->TranslateByWorldOffset(vec2(1000.0f, 0.0f));
    const size_t steps = editor().GetUndoRecordCount();
    // The left block now covers the right block's range, yet with a block among the moved elements
    // the call returns false, keeps every link and adds no undo step.
    EXPECT_FALSE(design().SetConnectionBetweenBlockAndPattern({leftBlock, left[0]}, true, nullptr));
    for (Pattern* pattern : left)
        EXPECT_TRUE(leftBlock->HoldsPattern(pattern));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(BlockSyncTest, ReassigningSortsTheBlocksIntoChangedAndRelated)
{
    // The three sets are shared by all the calls below and never cleared, so each check sees what
    // the earlier calls have put in as well.
    std::set<PatternBlock*> changed;
    std::set<PatternBlock*> related;
    std::set<Pattern*> reassigned;
    // Within its block: the block only needs refitting.
    EXPECT_FALSE(design().ReassignPatternToBlock(left[0], true, changed, related, reassigned));
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(related, (std::set<PatternBlock*>{leftBlock}));
    // Out of every block: unlinked; the block keeps other patterns, so it
    // is not changed.
    left[1]->TranslateByWorldOffset(vec2(0.0f, 5000.0f));
    // The return value tells whether the pattern gained a block, not whether a link changed: here
    // the link is lost and the result is still false.
    EXPECT_FALSE(design().ReassignPatternToBlock(left[1], true, changed, related, reassigned));
    EXPECT_FALSE(leftBlock->HoldsPattern(left[1]));
    EXPECT_TRUE(changed.empty());
    // Back into it: linked again and reported.
    left[1]->TranslateByWorldOffset(vec2(0.0f, -5000.0f));
    EXPECT_TRUE(design().ReassignPatternToBlock(left[1], true, changed, related, reassigned));
    EXPECT_TRUE(leftBlock->HoldsPattern(left[1]));
    EXPECT_EQ(changed, (std::set<PatternBlock*>{leftBlock}));
    // left[0] stayed in its block and is missing here; only the pattern that was linked anew is
    // reported.
    EXPECT_EQ(reassigned, (std::set<Pattern*>{left[1]}));
    // A block is never reassigned.
    EXPECT_FALSE(design().ReassignPatternToBlock(rightBlock, true, changed, related, reassigned));
}

} // namespace

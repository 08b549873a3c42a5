// New sewing in the modular design: which groups connect a block to its
// patterns or to another block, which are refused, and which stay ordinary
// sewing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "tests/Source/PatternEditor/Pattern/ModularSewingFixture.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// One linked pair (block and pattern), one pattern outside the block (stranger) and a second block
// (other) without patterns let the tests form each pairing they need. Requests go through AddOne,
// and the results are read back from the block's pattern connections, the design's block
// connections and the editor's groups.
class BlockConnectionsTest : public QuilvanixTest::ModularSewingTest {
protected:
    void SetUp() override
    {
        ModularSewingTest::SetUp();
        pattern = AddPattern(0.0f);
        stranger = AddPattern(300.0f);
        block = AddBlock(-20.0f, 120.0f, {pattern});
        other = AddBlock(500.0f, 700.0f);
    }

    // The request as the sewing tool hands it over; true when filed.
    bool AddOne(SeamLinePairGroup* group)
    {
        // The list is built with false and must not delete its group when it goes out of scope:
        // after a refusal the caller still holds the group, and after filing the design uses it.
        SeamLinePairGroupList groups(false);
        groups.push_back(group);
        return design().AddSewing(groups, false, true, nullptr);
    }

    // SetUp sets these afresh for each test, and the fixture itself deletes none of them.
    Pattern* pattern = nullptr;
    Pattern* stranger = nullptr;
    PatternBlock* block = nullptr;
    PatternBlock* other = nullptr;
};

TEST_F(BlockConnectionsTest, AGroupDrawnFromThePatternSideIsFiledWithTheBlockOnSideZero)
{
    SeamLinePairGroup* group = Sew(*pattern, 0, *block, 0);
    PatternBlock* found = nullptr;
    // Code 2 stands for block to pattern. It comes out although the block is on side 1 here, and
    // the block is handed back through the second argument.
    EXPECT_EQ(design().ClassifyConnection(group, found), 2);
    EXPECT_EQ(found, block);

    // Taken before the request, the count is also the index of the record the request adds: with 3
    // records before, the new one is at index 3 and the count becomes 4.
    const size_t steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(AddOne(group));
    EXPECT_EQ(Messages().Count(), 0);
    ASSERT_EQ(block->GetPatternConnections().size(), 1u);
    EXPECT_EQ(block->GetPatternConnections()[0], group);
    // The group was drawn with the pattern on side 0, so filing has to swap the sides. Code that
    // reads a filed connection can then expect the block on side 0.
    EXPECT_EQ(ShapeOfSide(*group, 0), block);
    EXPECT_EQ(ShapeOfSide(*group, 1), pattern);
    EXPECT_EQ(group->GetConnectionKind(), 2);
    // A connection is no sewing between patterns.
    EXPECT_TRUE(EditorGroups().empty());
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Connect Block to Pattern"));

    editor().Undo();
    EXPECT_TRUE(block->GetPatternConnections().empty());
    editor().Redo();
    EXPECT_EQ(block->GetPatternConnections().size(), 1u);
}

TEST_F(BlockConnectionsTest, RefusedRequestsShowWhyAndFileNothing)
{
    struct Case {
        const char* name;
        std::function<SeamLinePairGroup*()> make;
        QString message;
    };
    // The groups are made by functions, so each is built inside its own pass of the loop. The
    // second case relies on hidden functions being off; with them on, the same pair would be
    // filed.
    const std::vector<Case> cases{
        {"pattern outside the block", [&] { return Sew(*block, 0, *stranger, 0); },
         QStringLiteral("This Pattern does not belong to this Block Group and cannot be sewn.")},
        {"block to block without hidden functions", [&] { return Sew(*block, 0, *other, 0); },
         QStringLiteral("Cannot add connections between blocks.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message record is shared by the cases, so without the reset the second case would
        // count two messages instead of one.
        Messages().Reset();
        const size_t steps = editor().GetUndoRecordCount();
        // A refused group is not taken over by the design, so the test has to delete it.
        std::unique_ptr<SeamLinePairGroup> group(c.make());
        EXPECT_FALSE(AddOne(group.get()));
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, c.message);
        EXPECT_TRUE(block->GetPatternConnections().empty());
        EXPECT_TRUE(design().GetBlockConnections().empty());
        EXPECT_TRUE(EditorGroups().empty());
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    }
}

TEST_F(BlockConnectionsTest, TheSameStretchSewnTwiceIsRefusedTheSecondTime)
{
    // Without hidden functions the block-to-block case would be refused at its first request, and
    // the repeat would never be reached.
    Library::GetInstance()->SetModularHiddenFunctions(true);
    struct Case {
        const char* name;
        std::function<SeamLinePairGroup*()> make;
    };
    const std::vector<Case> cases{
        {"block to pattern", [&] { return Sew(*block, 0, *pattern, 0); }},
        {"block to block", [&] { return Sew(*block, 2, *other, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Reset();
        // The first group is passed as a plain pointer because it is filed and stays in use, while
        // the repeat below is held by the test since it is refused.
        ASSERT_TRUE(AddOne(c.make()));
        EXPECT_EQ(Messages().Count(), 0);
        const size_t steps = editor().GetUndoRecordCount();
        // The two kinds are stored in different lists, so the sum serves both cases: it is 1 + 0
        // after the first case's filing and 1 + 1 after the second's.
        const size_t connections = block->GetPatternConnections().size() + design().GetBlockConnections().size();
        std::unique_ptr<SeamLinePairGroup> again(c.make());
        EXPECT_FALSE(AddOne(again.get()));
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, QStringLiteral("This connection already exits."));
        EXPECT_EQ(block->GetPatternConnections().size() + design().GetBlockConnections().size(), connections);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    }
}

TEST_F(BlockConnectionsTest, BlockToBlockSewingWithHiddenFunctionsIsFiledAsItsOwnStep)
{
    Library::GetInstance()->SetModularHiddenFunctions(true);
    SeamLinePairGroup* group = Sew(*block, 0, *other, 0);
    const size_t steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(AddOne(group));
    ASSERT_EQ(design().GetBlockConnections().size(), 1u);
    EXPECT_EQ(design().GetBlockConnections()[0], group);
    // Kind 1 is block to block, against 2 for block to pattern. Such a group is stored in the
    // design and not in either block, and it comes out of the request selected.
    EXPECT_EQ(group->GetConnectionKind(), 1);
    EXPECT_TRUE(group->IsSelected());
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Connect Block to Block"));
    editor().Undo();
    EXPECT_TRUE(design().GetBlockConnections().empty());
    editor().Redo();
    EXPECT_EQ(design().GetBlockConnections().size(), 1u);
}

TEST_F(BlockConnectionsTest, SewingBetweenPatternsStaysOrdinarySewing)
{
    // Patterns of one block, and patterns of no block alike.
    Pattern* free = AddPattern(900.0f);
    // Both sides lie on the same pattern, which is enough to count as sewing within one block.
    SeamLinePairGroup* inside = Sew(*pattern, 0, *pattern, 2);
    SeamLinePairGroup* outside = Sew(*stranger, 0, *free, 0);
    PatternBlock* found = nullptr;
    EXPECT_EQ(design().ClassifyConnection(inside, found), 3);
    EXPECT_EQ(found, block);
    // The variable still holds the block from the call before, so the null check below also proves
    // that the call clears it when no block is involved.
    EXPECT_EQ(design().ClassifyConnection(outside, found), 5);
    EXPECT_EQ(found, nullptr);

    SeamLinePairGroupList groups(false);
    groups.push_back(outside);
    ASSERT_TRUE(design().AddSewing(groups, false, true, nullptr));
    EXPECT_EQ(EditorGroups(), (std::vector<SeamLinePairGroup*>{outside}));
    EXPECT_TRUE(block->GetPatternConnections().empty());
    // This group was only classified and never handed to AddSewing, so nothing else deletes it.
    delete inside;
}

TEST_F(BlockConnectionsTest, SplittingKeepsTheOrderOfEachKind)
{
    Library::GetInstance()->SetModularHiddenFunctions(true);
    std::vector<std::unique_ptr<SeamLinePairGroup>> made;
    // The four groups alternate between plain sewing and connection. This first one joins a
    // pattern outside the block to one inside it, and it still counts as plain because neither
    // side is a block.
    made.emplace_back(Sew(*stranger, 0, *pattern, 0));
    made.emplace_back(Sew(*block, 0, *pattern, 0));
    made.emplace_back(Sew(*pattern, 0, *pattern, 2));
    made.emplace_back(Sew(*block, 0, *other, 0));
    SeamLinePairGroupList groups(false);
    for (auto& group : made)
        groups.push_back(group.get());
    // Both result lists are built with false, as the groups stay owned by the vector above.
    SeamLinePairGroupList connections(false);
    SeamLinePairGroupList plain(false);
    design().SplitPlainSewing(groups, connections, plain);
    EXPECT_EQ(std::vector<SeamLinePairGroup*>(connections.begin(), connections.end()),
              (std::vector<SeamLinePairGroup*>{made[1].get(), made[3].get()}));
    EXPECT_EQ(std::vector<SeamLinePairGroup*>(plain.begin(), plain.end()),
              (std::vector<SeamLinePairGroup*>{made[0].get(), made[2].get()}));
}

TEST_F(BlockConnectionsTest, ARequestWithoutSewableGroupsChangesNothing)
{
    // One side only: no pair can be built, so nothing is left to decide on.
    auto group = std::make_unique<SeamLinePairGroup>();
    group->AddSideLine(QuilvanixTest::WholeLine(*block, 0), 0, false);
    const size_t steps = editor().GetUndoRecordCount();
    SeamLinePairGroupList groups(false);
    groups.push_back(group.get());
    EXPECT_FALSE(design().AddSewing(groups, true, true, nullptr));
    // The request takes the unusable group out of the caller's own list. The group itself lives on
    // in the unique_ptr, so the removal must not delete it.
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(block->GetPatternConnections().empty());
    EXPECT_TRUE(EditorGroups().empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

} // namespace

// The modular design's lifetime, its per-list tests and its libraries.
#include <algorithm>
#include <memory>
#include <vector>

#include <QSettings>
#include <gtest/gtest.h>

#include "Source/Common/ProgramVersion.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/FreshPatternEditorTest.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// Corners run from (x, y) along x first and then along y: SquareAt(10, 10, 20) gives (10, 10),
// (30, 10), (30, 30), (10, 30).
std::vector<vec2> SquareAt(float x, float y, float size)
{
    return {vec2(x, y), vec2(x + size, y), vec2(x + size, y + size), vec2(x, y + size)};
}

// Only addresses are compared and the block is never dereferenced, so this may be asked about a
// block that has already been freed.
bool PoolHolds(const Element* block)
{
    const ElementVector<Element*>& pool = Library::GetInstance()->GetPatternBlocks();
    return std::find(pool.begin(), pool.end(), block) != pool.end();
}

// A block the document's pool owns once the design has added it.
PatternBlock* NewBlock(float x = 0.0f)
{
    const Pattern outline(SquareAt(x, 0.0f, 100.0f));
    return new PatternBlock(outline);
}

// Patterns take the Library's test fabric.
class PatternBlockManagerTest : public QuilvanixTest::PatternMeshTest {};

TEST_F(PatternBlockManagerTest, AddingABlockTwiceListsItOnceWithOneReference)
{
    PatternBlockManager design;
    PatternBlock* block = NewBlock();
    design.AddBlock(block, nullptr);
    design.AddBlock(block, nullptr);

    EXPECT_EQ(design.GetBlocks().size(), 1u);
    // A second reference from the repeated add would keep the block in the pool after the single
    // Clear below.
    EXPECT_EQ(block->GetReferCount(), 1u);
    const ElementVector<Element*>& pool = Library::GetInstance()->GetPatternBlocks();
    EXPECT_EQ(std::count(pool.begin(), pool.end(), block), 1);

    // The design's only reference goes, and with it the block.
    design.Clear();
    EXPECT_TRUE(design.GetBlocks().empty());
    // The pointer may only be compared from here on, since the block behind it is gone.
    EXPECT_FALSE(PoolHolds(block));
}

// Supplies a real editor as the second argument of AddBlock, where the tests above pass null.
class PatternBlockManagerEditorTest : public QuilvanixTest::FreshPatternEditorTest {};

// The editor shows the block as its child until the pool frees it.
TEST_F(PatternBlockManagerEditorTest, AnAddedBlockHangsUnderTheEditorUntilItIsFreed)
{
    PatternBlockManager design;
    PatternBlock* block = NewBlock();
    design.AddBlock(block, editor.get());
    // Adding again must not list the block as a child a second time.
    design.AddBlock(block, editor.get());
    EXPECT_EQ(block->GetParent(), editor.get());
    // This refers to the editor's own list, so the count after Clear sees the list as it is then.
    const auto& children = editor->GetChildren();
    EXPECT_EQ(std::count(children.begin(), children.end(), block), 1);

    design.Clear();
    EXPECT_FALSE(PoolHolds(block));
    EXPECT_EQ(std::count(children.begin(), children.end(), block), 0);
}

// An undo snapshot copies the garment's items and keeps its own reference
// to the blocks; clearing the garment must leave the block to it.
TEST_F(PatternBlockManagerTest, ClearingLeavesBlocksSharedWithASnapshotAlive)
{
    ClothItems items;
    PatternBlock* block = NewBlock();
    block->SetBlockName(QStringLiteral("Bodice"));
    items.GetPatternBlocks().AddBlock(block, nullptr);
    // The copy lists the same block but does not raise its count, so the snapshot's reference is
    // taken by hand on the next line. The count goes from 1 to 2 there and back to 1 when the
    // garment is cleared.
    ClothItems snapshot(items);
    block->IncreaseReferCount();

    items.GetPatternBlocks().Clear();

    EXPECT_TRUE(items.GetPatternBlocks().GetBlocks().empty());
    ASSERT_EQ(snapshot.GetPatternBlocks().GetBlocks().size(), 1u);
    PatternBlock* kept = snapshot.GetPatternBlocks().GetBlocks().front();
    EXPECT_TRUE(PoolHolds(kept));
    EXPECT_EQ(kept->GetReferCount(), 1u);
    EXPECT_EQ(kept->GetBlockName(), QStringLiteral("Bodice"));

    // The list is emptied before the last reference is released, so the snapshot is not left with
    // a pointer to a freed block when it is destroyed.
    snapshot.GetPatternBlocks().GetBlocks().Base::clear();
    Library::GetInstance()->ReleasePatternBlock(kept);
    EXPECT_FALSE(PoolHolds(kept));
}

TEST_F(PatternBlockManagerTest, ClearingEmptiesTheLibrariesButLeavesTheirItemsAlive)
{
    PatternBlockManager design;
    design.AddBlock(NewBlock(), nullptr);
    auto fabric = std::make_shared<Fabric>();
    auto style = std::make_unique<TopStitchStyleProperty>();
    // The fabric now has two owners, the local pointer and this list; the pattern record below
    // makes a third. Clear has to drop both of the design's for the count to return to 1.
    design.GetFabrics().push_back(fabric);
    // The list holds a plain pointer, so clearing it must not delete the style, which the
    // unique_ptr still owns.
    design.GetTopStitchStyles().push_back(style.get());
    design.GetPatternFabrics().push_back(PatternFabricRecord{QStringLiteral("Front"), vec2(1.0f, 2.0f), 0.5f, fabric});
    design.SetCurrentZmdrPathValue(QStringLiteral("/designs/shirt.zmdr"));
    // The active group is not part of what Clear resets; the block type set here has to survive
    // it.
    design.GetActiveGroup().blockType = PatternBlockTypeSleeves;

    design.Clear();

    EXPECT_TRUE(design.GetFabrics().empty());
    EXPECT_TRUE(design.GetTopStitchStyles().empty());
    EXPECT_TRUE(design.GetPatternFabrics().empty());
    EXPECT_TRUE(design.GetCurrentZmdrPathValue().isEmpty());
    EXPECT_EQ(fabric.use_count(), 1);
    EXPECT_EQ(design.GetActiveGroup().blockType, PatternBlockTypeSleeves);
    // The style the document owns outlives the list that named it.
    EXPECT_FALSE(style->IsSelected());
}

TEST_F(PatternBlockManagerTest, ClearingLeavesABlockOutsideThePoolToItsOwner)
{
    PatternBlockManager design;
    PatternBlock block;
    // The block goes into the list directly instead of through AddBlock, so the pool does not know
    // it and its reference count is 0. Clear must neither count it down nor delete it, since it
    // lives on the stack.
    design.GetBlocks().push_back(&block);
    design.Clear();
    EXPECT_TRUE(design.GetBlocks().empty());
    EXPECT_EQ(block.GetReferCount(), 0u);
}

TEST_F(PatternBlockManagerTest, HasNoLinkedPatternsOnlyWhenNoBlockHoldsOne)
{
    Pattern held(SquareAt(10.0f, 10.0f, 20.0f));
    PatternBlock empty;
    PatternBlock holding;
    holding.GetLinkedPatterns().push_back(&held);

    // Without any blocks the answer is true as well, since there is none that could hold a
    // pattern.
    PatternBlockManager none;
    EXPECT_TRUE(none.HasNoLinkedPatterns());
    PatternBlockManager onlyEmpty;
    onlyEmpty.GetBlocks().push_back(&empty);
    EXPECT_TRUE(onlyEmpty.HasNoLinkedPatterns());
    PatternBlockManager mixed;
    mixed.GetBlocks().push_back(&empty);
    // The holding block comes second, so the search has to go on past an empty one.
    mixed.GetBlocks().push_back(&holding);
    EXPECT_FALSE(mixed.HasNoLinkedPatterns());
}

TEST_F(PatternBlockManagerTest, SubLayerNeedsBothPatternsHeldByBlocks)
{
    Pattern main(SquareAt(0.0f, 0.0f, 50.0f));
    Pattern sub(SquareAt(10.0f, 10.0f, 20.0f));
    Pattern loose(SquareAt(500.0f, 0.0f, 20.0f));
    PatternBlock first;
    PatternBlock second;
    // The two patterns are held by different blocks, which is enough: the sublayer does not need
    // both in the same one.
    first.GetLinkedPatterns().push_back(&main);
    second.GetLinkedPatterns().push_back(&sub);
    PatternBlockManager design;
    design.GetBlocks().push_back(&first);
    design.GetBlocks().push_back(&second);

    EXPECT_TRUE(design.HoldsPatternsOfSubLayer(SubLayer(&main, &sub, false)));
    // The main pattern is held but the sub pattern is in no block, so one held side does not
    // count.
    EXPECT_FALSE(design.HoldsPatternsOfSubLayer(SubLayer(&main, &loose, false)));
    EXPECT_FALSE(PatternBlockManager().HoldsPatternsOfSubLayer(SubLayer(&main, &sub, false)));
}

TEST_F(PatternBlockManagerTest, DroppingAPatternTakesItFromEveryBlockThatHoldsIt)
{
    Pattern dropped(SquareAt(0.0f, 0.0f, 20.0f));
    Pattern other(SquareAt(50.0f, 0.0f, 20.0f));
    PatternBlock first;
    PatternBlock second;
    first.GetLinkedPatterns().push_back(&dropped);
    // A second pattern in the same block shows that only the dropped one is taken out.
    first.GetLinkedPatterns().push_back(&other);
    second.GetLinkedPatterns().push_back(&dropped);
    PatternBlockManager design;
    design.GetBlocks().push_back(&first);
    design.GetBlocks().push_back(&second);

    design.DropPattern(&dropped);

    EXPECT_FALSE(first.HoldsPattern(&dropped));
    EXPECT_FALSE(second.HoldsPattern(&dropped));
    EXPECT_TRUE(first.HoldsPattern(&other));
    // Once no block holds the pattern, the lookup by pattern gives null.
    EXPECT_EQ(design.FindBlockOfPattern(&dropped), nullptr);
}

TEST_F(PatternBlockManagerTest, OnlyBlocksWithEveryPointAndLineSelectedAreRemoved)
{
    // These pointers keep ownership because the blocks never go through AddBlock. Removal
    // therefore only takes a block off the list, and all three are freed at the end of the test.
    std::unique_ptr<PatternBlock> whole(NewBlock(0.0f));
    std::unique_ptr<PatternBlock> partly(NewBlock(200.0f));
    std::unique_ptr<PatternBlock> untouched(NewBlock(400.0f));
    // Both blocks get all their points selected, but only the first gets its lines too. The second
    // shows that selected points alone do not remove a block.
    for (PatternBlock* block : {whole.get(), partly.get()}) {
        for (Point* point : block->GetPointList())
            point->Select();
    }
    for (Line* line : whole->GetLineList())
        line->Select();
    PatternBlockManager design;
    design.GetBlocks().push_back(whole.get());
    design.GetBlocks().push_back(partly.get());
    design.GetBlocks().push_back(untouched.get());

    design.RemoveFullySelectedBlocks();

    // The blocks that stay keep their order.
    ASSERT_EQ(design.GetBlocks().size(), 2u);
    EXPECT_EQ(design.GetBlocks()[0], partly.get());
    EXPECT_EQ(design.GetBlocks()[1], untouched.get());
}

// The option lives in stored settings that outlast a test, so it is removed before and after each
// one. Otherwise a value stored here would change the outcome of a later test or run.
class PatternBlockManagerSettingsTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        QuilvanixTest::PatternMeshTest::SetUp();
        Settings().remove(QStringLiteral("Use_Fabric_Option"));
    }
    void TearDown() override { Settings().remove(QStringLiteral("Use_Fabric_Option")); }

    static QSettings& Settings()
    {
        // One settings object is built on first use and shared by the calls after it.
        static QSettings settings(ProgramVersion::GetInstance()->GetText(), QStringLiteral("Modular_Design"));
        return settings;
    }
};

TEST_F(PatternBlockManagerSettingsTest, GatheringWithoutTheFabricOptionKeepsTheRecordsAndRefillsTheLibraries)
{
    auto stale = std::make_shared<Fabric>();
    auto styleOfNothing = std::make_unique<TopStitchStyleProperty>();
    PatternBlockManager design;
    // The stale fabric is in a pattern record as well as in the library, so the test can tell the
    // list that is kept from the lists that are refilled.
    design.GetPatternFabrics().push_back(PatternFabricRecord{QStringLiteral("Back"), vec2(3.0f, 4.0f), 1.0f, stale});
    design.GetFabrics().push_back(stale);
    design.GetTopStitchStyles().push_back(styleOfNothing.get());
    PatternBlock empty;
    PatternBlockList given(false);
    given.push_back(&empty);

    // The first round runs with the key absent, as SetUp left it, and the second with false
    // stored. Both must give the same result.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "option stored as false" : "option absent");
        if (stored)
            Settings().setValue(QStringLiteral("Use_Fabric_Option"), false);
        // Gathering empties the library, so the stale fabric is put back to give the second round
        // something to remove as well.
        design.GetFabrics().push_back(stale);
        design.GatherLibraries(given);

        ASSERT_EQ(design.GetPatternFabrics().size(), 1u);
        EXPECT_EQ(design.GetPatternFabrics()[0].patternName, QStringLiteral("Back"));
        // The record keeps its fabric even though no given block uses it, while the library drops
        // the same fabric.
        EXPECT_EQ(design.GetPatternFabrics()[0].fabric, stale);
        // Nothing the given blocks hold uses the stale fabric or the style.
        EXPECT_TRUE(design.GetFabrics().empty());
        EXPECT_TRUE(design.GetTopStitchStyles().empty());
        EXPECT_TRUE(design.GetButtonHeadStyles().empty());
        EXPECT_TRUE(design.GetButtonHoleStyles().empty());
    }
}

} // namespace

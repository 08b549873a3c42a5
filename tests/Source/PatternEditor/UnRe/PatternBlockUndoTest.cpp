// The block undo records: border and shape exchanges, held-pattern lists,
// the block change record's item, sewing and selection exchange, and the
// reference it keeps on the groups it released.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReAdjustPatternBlockBorder.h"
#include "Source/PatternEditor/UnRe/UnReChangeConnectedRelationPatternBlockToPattern.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternBlock.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternBlockShape.h"
#include "Source/PatternEditor/UnRe/UnReDeleteSeamLinePairGroupForPatternBlock.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// The corners run from the lower left along the bottom edge, then back along the top, and
// comparisons rely on that order. Square(-10, 120) spans -10 to 110 in x and 0 to 120 in y.
std::vector<vec2> Square(float x, float size)
{
    return {vec2(x, 0.0f), vec2(x + size, 0.0f), vec2(x + size, size), vec2(x, size)};
}

// The caller owns the block, so it must outlive a record that holds its raw pointer.
// SquareBlock(500) reaches from 500 to 600 in x.
std::unique_ptr<PatternBlock> SquareBlock(float x)
{
    auto block = std::make_unique<PatternBlock>();
    block->BuildPolygon(Square(x, 100.0f), nullptr, true, false, false);
    return block;
}

// Copies the positions out of the points, so a list taken before a record runs still holds the old
// outline once the record has changed the shape.
std::vector<vec2> PositionsOf(const Shape2D& shape)
{
    std::vector<vec2> positions;
    for (const Point* point : shape.GetPointList())
        positions.push_back(point->GetPosition2D());
    return positions;
}

// Changes one element of the identity, so each nonzero x gives a matrix that can be told from the
// identity and from those with another x.
mat3 Shifted(float x)
{
    mat3 matrix = Mat3Identity();
    matrix[6] = x;
    return matrix;
}

// Makes the nine elements comparable with EXPECT_EQ, which compares them exactly. That is fitting
// here because the records exchange stored values and compute nothing.
std::vector<float> Floats(const mat3& matrix)
{
    return std::vector<float>(matrix.m, matrix.m + 9);
}

// Puts x and y in turn, so a square gives eight floats. An outline with a missing or extra corner
// fails by its size, and a rotated start corner fails by its order.
std::vector<float> Floats(const std::vector<vec2>& positions)
{
    std::vector<float> values;
    for (const vec2& at : positions) {
        values.push_back(at.x);
        values.push_back(at.y);
    }
    return values;
}

// Tells when it is deleted.
class WatchedGroup : public SeamLinePairGroup {
public:
    // Leaves the flag as it is, so whoever reuses a flag for a second group must set it back to
    // false first.
    explicit WatchedGroup(bool& gone) : gone(gone) {}
    ~WatchedGroup() override { gone = true; }

private:
    // Refers to a variable of the test, which must outlive the group because the destructor writes
    // to it.
    bool& gone;
};

class PatternBlockUndoTest : public QuilvanixTest::WithFabric {
protected:
    // Builds a new deposit on each call, since a change record takes two of them and owns both.
    std::unique_ptr<HierarchyDeposit> Deposit() { return std::make_unique<HierarchyDeposit>(&garment.editor); }

    QuilvanixTest::LibraryPatternEditor garment;
};

// The record is built with the older borders while the blocks already show the newer ones, so the
// first call is Undo. Each call swaps the block's state with the record's, which lets one map
// serve both directions.
TEST_F(PatternBlockUndoTest, BorderUndoAndRedoExchangeOutlinesAndMatrices)
{
    auto first = SquareBlock(0.0f);
    auto second = SquareBlock(500.0f);
    const std::vector<vec2> firstBefore = PositionsOf(*first);
    const std::vector<vec2> secondBefore = PositionsOf(*second);
    PatternBlockBorderMap borders;
    // Differs from the block in place, size and matrix: the outline runs from -10 to 110 instead
    // of 0 to 100. An exchange that skipped the outline or the matrix would show.
    borders[first.get()] = {Square(-10.0f, 120.0f), Shifted(30.0f)};
    borders[second.get()] = {Square(480.0f, 140.0f), Shifted(-5.0f)};

    UnReAdjustPatternBlockBorder record(&garment.editor, borders);
    record.Undo(&garment.editor);
    EXPECT_EQ(Floats(PositionsOf(*first)), Floats(Square(-10.0f, 120.0f)));
    EXPECT_EQ(Floats(PositionsOf(*second)), Floats(Square(480.0f, 140.0f)));
    EXPECT_EQ(Floats(first->GetLocalMatrix()), Floats(Shifted(30.0f)));
    // The record must now hold what the block had before Undo, or Redo would have nothing to bring
    // back.
    EXPECT_EQ(Floats(record.GetBorders().at(first.get()).first), Floats(firstBefore));
    EXPECT_EQ(Floats(record.GetBorders().at(first.get()).second), Floats(Mat3Identity()));

    record.Redo(&garment.editor);
    EXPECT_EQ(Floats(PositionsOf(*first)), Floats(firstBefore));
    EXPECT_EQ(Floats(PositionsOf(*second)), Floats(secondBefore));
    EXPECT_EQ(Floats(second->GetLocalMatrix()), Floats(Mat3Identity()));
    // A second Undo proves that Redo stored the older state again instead of just applying the
    // newer one.
    record.Undo(&garment.editor);
    EXPECT_EQ(Floats(PositionsOf(*second)), Floats(Square(480.0f, 140.0f)));
}

TEST_F(PatternBlockUndoTest, ShapeUndoTakesTheEntriesBackFromTheLast)
{
    auto block = SquareBlock(0.0f);
    block->SetBlockName(QStringLiteral("now"));
    auto plain = std::make_unique<Pattern>(Square(300.0f, 50.0f));
    // Two changes of one block: undo must end at the older name, redo at
    // the newest.
    std::vector<UnReChangePatternBlockShape::Entry> entries;
    // Undo starts at the last entry: the block takes "second" and that entry keeps "now", then the
    // block takes "first" and this entry keeps "second". Redo runs forward, through "second" to
    // "now". Undoing from the front would end at "second".
    entries.push_back({new ShapePointLine(block.get(), 0), Mat3Identity(), QStringLiteral("first")});
    entries.push_back({new ShapePointLine(block.get(), 0), Mat3Identity(), QStringLiteral("second")});
    entries.push_back({new ShapePointLine(plain.get(), 0), Shifted(12.0f), QStringLiteral("unused")});
    UnReChangePatternBlockShape record(&garment.editor, std::move(entries));
    EXPECT_EQ(record.GetUpdateLevel(), 5);

    record.Undo(&garment.editor);
    EXPECT_EQ(block->GetBlockName(), QStringLiteral("first"));
    // A shape that is not a block exchanges its matrix only.
    EXPECT_EQ(Floats(plain->GetLocalMatrix()), Floats(Shifted(12.0f)));
    record.Redo(&garment.editor);
    EXPECT_EQ(block->GetBlockName(), QStringLiteral("now"));
    EXPECT_EQ(Floats(plain->GetLocalMatrix()), Floats(Mat3Identity()));
    record.Undo(&garment.editor);
    EXPECT_EQ(block->GetBlockName(), QStringLiteral("first"));
}

// The block starts with no linked patterns, so Undo hands it the saved list and leaves the empty
// one in the record for Redo.
TEST_F(PatternBlockUndoTest, HeldPatternListsAreExchanged)
{
    auto block = SquareBlock(0.0f);
    auto pattern = std::make_unique<Pattern>(Square(10.0f, 20.0f));
    // The pattern belongs to its unique_ptr, so this list must not free it.
    PatternList before(false);
    before.push_back(pattern.get());
    UnReChangeConnectedRelationPatternBlockToPattern record(&garment.editor, {{block.get(), before}});
    record.Undo(&garment.editor);
    ASSERT_EQ(block->GetLinkedPatterns().size(), 1u);
    EXPECT_EQ(block->GetLinkedPatterns()[0], pattern.get());
    record.Redo(&garment.editor);
    EXPECT_TRUE(block->GetLinkedPatterns().empty());
    // The check above does not stop the test when it fails. Clearing drops a pointer left over in
    // that case, because the pattern is destroyed before the block.
    block->GetLinkedPatterns().clear();
}

// The first record has items and groups but no block, the second has a block but no items.
// Together they show that items are exchanged regardless of the block, while the sewing needs one.
TEST_F(PatternBlockUndoTest, BlockChangeWithoutABlockExchangesItemsButNoBlockSewing)
{
    auto pattern = std::make_unique<Pattern>(Square(10.0f, 20.0f));
    ClothItems saved;
    saved.GetPatterns().push_back(pattern.get());
    // Lives on the stack, so the lists that name it must not delete it.
    SeamLinePairGroup group;
    SeamLinePairGroupList groups(false);
    groups.push_back(&group);
    auto block = SquareBlock(0.0f);
    {
        // The groups are passed here too although the block is null, and the unrelated block below
        // must stay without connections.
        UnReChangePatternBlock record(&garment.editor, Deposit(), Deposit(), {}, {}, saved, ClothItems(), nullptr,
                                      groups, SeamLinePairGroupList(false), {});
        record.Undo(&garment.editor);
        ASSERT_EQ(garment.editor.GetPatterns().size(), 1u);
        EXPECT_EQ(garment.editor.GetPatterns()[0], pattern.get());
        EXPECT_TRUE(block->GetPatternConnections().empty());
        record.Redo(&garment.editor);
        EXPECT_TRUE(garment.editor.GetPatterns().empty());
    }
    {
        // Both item sets are empty this time, so only the block's sewing list can change.
        UnReChangePatternBlock record(&garment.editor, Deposit(), Deposit(), {}, {}, ClothItems(), ClothItems(),
                                      block.get(), groups, SeamLinePairGroupList(false), {});
        record.Undo(&garment.editor);
        ASSERT_EQ(block->GetPatternConnections().size(), 1u);
        EXPECT_EQ(block->GetPatternConnections()[0], &group);
        record.Redo(&garment.editor);
        EXPECT_TRUE(block->GetPatternConnections().empty());
    }
    // Takes the pattern out of the saved items before they go out of scope, as its unique_ptr is
    // the one to free it.
    saved.GetPatterns().clear();
}

// Runs the same check with a block and without one, since the record must keep and drop its
// references in both cases.
TEST_F(PatternBlockUndoTest, ReleasedGroupsAreDeletedOnlyWhenNothingElseHoldsThem)
{
    Library* library = Library::GetInstance();
    bool unheldGone = false;
    bool heldGone = false;
    auto* unheld = new WatchedGroup(unheldGone);
    auto* held = new WatchedGroup(heldGone);
    // Both groups are registered with the library, whose purge is what could delete them while the
    // record still needs them.
    library->AddSeamLinePairGroup(unheld);
    library->AddSeamLinePairGroup(held);
    // Another holder (a block's list, an older record) keeps one.
    held->IncreaseReferCount();
    SeamLinePairGroupList released(false);
    released.push_back(unheld);
    released.push_back(held);
    auto block = SquareBlock(0.0f);
    // The cast gives both list elements the same type, without which the loop's list could not be
    // deduced.
    for (PatternBlock* recordBlock : {block.get(), static_cast<PatternBlock*>(nullptr)}) {
        unheldGone = false;
        if (recordBlock == nullptr) {
            // The first pass ended with this group deleted, so the second needs a new one, also in
            // the released list, where the old pointer would dangle.
            unheld = new WatchedGroup(unheldGone);
            library->AddSeamLinePairGroup(unheld);
            released[0] = unheld;
        }
        {
            UnReChangePatternBlock record(&garment.editor, Deposit(), Deposit(), {}, {}, ClothItems(), ClothItems(),
                                          recordBlock, SeamLinePairGroupList(false), released, {});
            // While the record lives, a purge keeps what it released.
            library->PurgeReleased(false, true);
            EXPECT_FALSE(unheldGone);
        }
        // No purge is called after the record's scope, so the end of the record itself must have
        // led to the deletion.
        EXPECT_TRUE(unheldGone);
        EXPECT_FALSE(heldGone);
        // The count is back at the test's own reference, which means the record gave up exactly
        // what it took.
        EXPECT_EQ(held->GetReferCount(), 1u);
    }
    // Drops the last reference, from 1 to 0, after which the purge may delete the group.
    held->DecreaseReferCount();
    library->PurgeReleased(false, true);
    EXPECT_TRUE(heldGone);
}

// Uses two different groups, one for the editor and one for the block, so that a record mixing up
// the two destinations would fail.
TEST_F(PatternBlockUndoTest, DeletedGroupsComeBackToTheEditorAndTheBlocks)
{
    auto block = SquareBlock(0.0f);
    SeamLinePairGroup editorGroup;
    SeamLinePairGroup blockGroup;
    SeamLinePairGroupList before(false);
    before.push_back(&editorGroup);
    SeamLinePairGroupList blockBefore(false);
    blockBefore.push_back(&blockGroup);
    UnReDeleteSeamLinePairGroupForPatternBlock record(&garment.editor, before, {{block.get(), blockBefore}}, {}, {});
    record.Undo(&garment.editor);
    ASSERT_EQ(garment.editor.GetSeamLinePairGroups().size(), 1u);
    EXPECT_EQ(garment.editor.GetSeamLinePairGroups()[0], &editorGroup);
    ASSERT_EQ(block->GetPatternConnections().size(), 1u);
    EXPECT_EQ(block->GetPatternConnections()[0], &blockGroup);
    // Besides checking Redo, this empties both lists, so the editor, which outlives the test body,
    // keeps no pointer to a group on the stack.
    record.Redo(&garment.editor);
    EXPECT_TRUE(garment.editor.GetSeamLinePairGroups().empty());
    EXPECT_TRUE(block->GetPatternConnections().empty());
}

} // namespace

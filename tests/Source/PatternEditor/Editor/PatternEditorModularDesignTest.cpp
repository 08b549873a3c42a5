// The pattern editor in the modular design: patterns added inside a block
// join it and leave it again on undo, deleted patterns leave their block
// and come back to it on undo, and sewing between patterns is added through
// the design as one step.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/LibraryGarmentTest.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;
using QuilvanixTest::WholeLine;

namespace {

std::unique_ptr<Pattern> MakeSquare(float x, float y, float side)
{
    return std::make_unique<Pattern>(std::vector<vec2>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// Runs each test in the modular design play mode. The mode lives in the Library singleton and
// would outlast the test, so SetUp keeps the earlier mode after the base SetUp and TearDown puts
// it back.
class ModularDesignEditorTest : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        Library* library = Library::GetInstance();
        modeBefore = library->GetPlayMode();
        library->SetPlayMode(PlayModeModularDesign);
        library->ClearSelection();
    }

    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->ClearSelection();
        library->SetPlayMode(modeBefore);
        // Covers every square AddSquareStep made, also one that an undo or a deletion has taken
        // out of the editor, and must run before the editor and its cloth items are cleared below.
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // A block over the square from (x, y), in the editor's design.
    PatternBlock* AddBlock(float x, float y, float side)
    {
        // Only the outline source for the block: it is destroyed on return and never enters the
        // editor as a pattern.
        const std::unique_ptr<Pattern> source = MakeSquare(x, y, side);
        auto* block = new PatternBlock(*source);
        editor().GetPatternBlocks().AddNewBlock(block, false, nullptr);
        return block;
    }

    // A square added by the editor's own adder, as one step.
    Pattern* AddSquareStep(float x, float y, float side)
    {
        Pattern* pattern = MakeSquare(x, y, side).release();
        // Kept because TearDown cannot find a square through the editor once a test has undone its
        // addition.
        made.push_back(pattern);
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    PatternBlock* BlockOf(const Pattern* pattern) { return editor().GetPatternBlocks().FindBlockOfPattern(pattern); }

    PlayMode modeBefore = PlayModeSimulation;
};

TEST_F(ModularDesignEditorTest, AnAddedPatternJoinsTheBlockItLiesInUntilTheAdditionIsUndone)
{
    // The block spans -500 to 500 both ways and has to exist before the squares are added. The
    // first square, 0 to 100, lies wholly in it; the second starts at x = 2000, far outside.
    PatternBlock* block = AddBlock(-500.0f, -500.0f, 1000.0f);
    Pattern* inside = AddSquareStep(0.0f, 0.0f, 100.0f);
    Pattern* outside = AddSquareStep(2000.0f, 0.0f, 100.0f);
    EXPECT_EQ(BlockOf(inside), block);
    EXPECT_EQ(BlockOf(outside), nullptr);

    editor().Undo(); // the outside square
    editor().Undo(); // the inside square
    EXPECT_EQ(BlockOf(inside), nullptr);
    editor().Redo();
    EXPECT_EQ(BlockOf(inside), block);
}

TEST_F(ModularDesignEditorTest, ADeletedPatternLeavesItsBlockAndComesBackToItOnUndo)
{
    PatternBlock* block = AddBlock(-500.0f, -500.0f, 1000.0f);
    Pattern* pattern = AddSquareStep(0.0f, 0.0f, 100.0f);
    // A second square in the same block, not selected later, shows that the deletion takes out
    // only its own pattern and leaves the block in the design.
    Pattern* staying = AddSquareStep(200.0f, 0.0f, 100.0f);
    ASSERT_EQ(BlockOf(pattern), block);

    // DeletePatterns works on the selection, so it is emptied first and then holds just the one
    // pattern.
    Library::GetInstance()->ClearSelection();
    pattern->Select();
    editor().DeletePatterns();
    ASSERT_FALSE(editor().GetPatterns().Contains(pattern));
    EXPECT_EQ(BlockOf(pattern), nullptr);
    EXPECT_EQ(BlockOf(staying), block);
    EXPECT_TRUE(editor().GetPatternBlocks().GetBlocks().Contains(block));

    editor().Undo();
    EXPECT_TRUE(editor().GetPatterns().Contains(pattern));
    EXPECT_EQ(BlockOf(pattern), block);
}

TEST_F(ModularDesignEditorTest, SewingBetweenPatternsGoesThroughTheDesignAsOneStep)
{
    Pattern* a = AddSquareStep(0.0f, 0.0f, 100.0f);
    Pattern* b = AddSquareStep(150.0f, 0.0f, 100.0f);
    // Counted after both squares are in, so the difference below is the sewing's alone.
    const size_t steps = editor().GetUndoRecordCount();

    auto group = std::make_unique<SeamLinePairGroup>();
    group->AddSideLine(WholeLine(*a, 1), 0, false);
    ThickParametricLine* other = WholeLine(*b, 3);
    other->Reverse(false);
    group->AddSideLine(other, 1, false);
    SeamLinePairGroupList groups(false);
    groups.push_back(group.get());
    ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
    // Ownership is given up only once the adding has succeeded; had the assertion above failed,
    // the unique_ptr would still free the group.
    SeamLinePairGroup* added = group.release();
    EXPECT_TRUE(editor().GetSeamLinePairGroups().Contains(added));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);

    editor().Undo();
    EXPECT_FALSE(editor().GetSeamLinePairGroups().Contains(added));
}

} // namespace

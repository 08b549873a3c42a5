// Distributing the selected shapes: their order and mean gap along each
// direction, the preview that a new call or a clear takes back, and the one
// "Translate" step of the final call.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "tests/Source/PatternEditor/SquarePatternEditorTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Adds two squares to the base fixture's one, so the three stand in a row with unequal gaps that
// an even distribution has to change.
class PatternEditorDistributeTest : public SquarePatternEditorTest {
protected:
    void SetUp() override
    {
        SquarePatternEditorTest::SetUp();
        // 100 mm squares 40 and 60 mm apart; the last one higher up.
        for (const auto& corners : {Rect(140, 0, 240, 100), Rect(300, 20, 400, 120)}) {
            // The unique_ptr in others owns each square, while the editor is given only raw
            // pointers to it.
            others.push_back(std::make_unique<Pattern>(corners));
            editor->GetPatterns().push_back(others.back().get());
            editor->AddChild(others.back().get());
            others.back()->RefreshBounds(true, false);
        }
        window.SetMode(EditModeTransformPattern);
    }
    void TearDown() override
    {
        others.clear();
        SquarePatternEditorTest::TearDown();
    }

    // Index 0 is the base fixture's square; 1 and 2 are the added ones, so the index follows the
    // order from left to right.
    Pattern* At(int i) { return i == 0 ? pattern.get() : others[static_cast<size_t>(i - 1)].get(); }
    std::vector<ShapePointLine> SelectedItems()
    {
        for (int i = 0; i < 3; ++i)
            At(i)->Select();
        // Select() is called on the shapes themselves, so the editor's transform selection is
        // rebuilt before the items are collected.
        editor->RebuildTransformSelection();
        std::vector<ShapePointLine> items;
        editor->CollectDistributeItems(items);
        return items;
    }

    std::vector<std::unique_ptr<Pattern>> others;
};

BoundingRectangle OutlineBox(Shape2D& shape)
{
    BoundingRectangle withControls;
    BoundingRectangle outline;
    // The call fills two boxes; the one for the outline alone is returned and the other dropped.
    shape.ComputeBoundsInto(withControls, outline, false);
    return outline;
}

TEST_F(PatternEditorDistributeTest, ItemsSortAlongEachDirectionWithTheirMeanGap)
{
    std::vector<ShapePointLine> items = SelectedItems();
    ASSERT_EQ(items.size(), 3u);
    // Reversed first, so that a sort which did nothing could not pass.
    std::reverse(items.begin(), items.end());
    PatternEditor::SortItemsAlongDirection(items, 0);
    EXPECT_EQ(items[0].shape, At(0));
    EXPECT_EQ(items[2].shape, At(2));
    // The gaps are 140 - 100 = 40 and 300 - 240 = 60, so the mean is 50.
    EXPECT_NEAR(PatternEditor::MeanDistributeGap(items, 0), 50.0f, 1e-4f);

    // From the top down: the raised square first.
    PatternEditor::SortItemsAlongDirection(items, 1);
    // Only the first place is checked, because the other two squares lie at the same height.
    EXPECT_EQ(items[0].shape, At(2));
    EXPECT_EQ(PatternEditor::MeanDistributeGap({items[0]}, 1), 0.0f) << "one item has no gap";
}

TEST_F(PatternEditorDistributeTest, APreviewMovesOnlyUntilClearedAndTheFinalCallIsOneStep)
{
    std::vector<ShapePointLine> items = SelectedItems();
    PatternEditor::SortItemsAlongDirection(items, 0);
    // Later counts are compared with this one, so steps already recorded do not matter.
    const size_t steps = editor->GetUndoRecordCount();
    editor->DistributeItems(items, 10.0f, 0, false, true);
    // The first square ends at x = 100 and stays put; with a gap of 10 the next begins at 110.
    EXPECT_NEAR(OutlineBox(*At(1)).GetMin().x, 110.0f, 1e-3f);
    // A second preview starts from where the items were, not from the first.
    editor->DistributeItems(items, 0.0f, 0, false, true);
    EXPECT_NEAR(OutlineBox(*At(1)).GetMin().x, 100.0f, 1e-3f);
    // With no gap the 100 mm squares touch, at 100 and then 200.
    EXPECT_NEAR(OutlineBox(*At(2)).GetMin().x, 200.0f, 1e-3f);
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);
    PatternEditor::ClearDistributePreview(items);
    EXPECT_NEAR(OutlineBox(*At(1)).GetMin().x, 140.0f, 1e-3f);
    EXPECT_NEAR(OutlineBox(*At(2)).GetMin().x, 300.0f, 1e-3f);

    editor->DistributeItems(items, 0.0f, 0, false, false);
    EXPECT_TRUE(items.empty()) << "the items are spent";
    // An assertion, since the next line reads the record at index steps, which exists only if one
    // was added.
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor->GetUndoRecord(steps)->GetText(), QStringLiteral("Translate"));
    EXPECT_NEAR(OutlineBox(*At(2)).GetMin().x, 200.0f, 1e-3f);
    // Direction 0 moves along x alone, so the raised square keeps its y of 20.
    EXPECT_NEAR(OutlineBox(*At(2)).GetMin().y, 20.0f, 1e-3f);
    editor->Undo();
    EXPECT_NEAR(OutlineBox(*At(2)).GetMin().x, 300.0f, 1e-3f);
    editor->Redo();
    EXPECT_NEAR(OutlineBox(*At(2)).GetMin().x, 200.0f, 1e-3f);
}

TEST_F(PatternEditorDistributeTest, AnUnknownDirectionOrNoItemsMoveNothing)
{
    std::vector<ShapePointLine> items = SelectedItems();
    const size_t steps = editor->GetUndoRecordCount();
    // The other tests use directions 0 and 1; 7 is neither, and even a final call then records no
    // step.
    editor->DistributeItems(items, 10.0f, 7, false, false);
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);
    EXPECT_NEAR(OutlineBox(*At(2)).GetMin().x, 300.0f, 1e-3f);
    std::vector<ShapePointLine> none;
    // Here the direction is valid, so the empty list alone is what keeps a step from being
    // recorded.
    editor->DistributeItems(none, 10.0f, 0, false, false);
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);
}

} // namespace
} // namespace QuilvanixTest

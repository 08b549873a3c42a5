// The page grid over the patterns while they are captured or printed page
// by page.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReRotation.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// The patterns belong to the fixture and the editor's list just points to them. The grid has cells
// of 210 by 297, against which the tests count columns and rows.
class PrintLayoutTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        // Together they span x 10 to 310 and y 0 to 200.
        left = std::make_unique<Pattern>(Rect(10, 0, 150, 200));
        right = std::make_unique<Pattern>(Rect(160, 20, 310, 120));
        editor().GetPatterns().push_back(left.get());
        editor().GetPatterns().push_back(right.get());
        PatternEditor::PrintLayoutGrid& grid = editor().GetPrintLayoutGrid();
        grid.cellWidth = 210.0f;
        grid.cellHeight = 297.0f;
    }

    // Empties the list without deleting the patterns, which the unique_ptrs free. Members are
    // destroyed in reverse order, so the patterns go before the editor, and a list still filled
    // would point to freed memory.
    void TearDown() override { editor().GetPatterns().Clear(false); }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    std::unique_ptr<Pattern> left, right;
};

} // namespace

TEST_F(PrintLayoutTest, TheGridCoversThePatternsWithAMargin)
{
    editor().SetPrintLayoutGridShown(true);
    editor().UpdatePrintLayoutGrid();
    // A reference, so the checks after the second update read the new values.
    const PatternEditor::PrintLayoutGrid& grid = editor().GetPrintLayoutGrid();
    // The origin lies 2 outside the patterns' lower corner: 10 - 2 = 8 and 0 - 2 = -2.
    EXPECT_FLOAT_EQ(grid.originX, 8.0f);
    EXPECT_FLOAT_EQ(grid.originY, -2.0f);
    // The width is 300 + 2 and the height 200 + 2. So 302 needs two cells of 210, and 202 fits
    // into one of 297.
    EXPECT_FLOAT_EQ(editor().GetPrintLayoutWidth(), 302.0f);
    EXPECT_FLOAT_EQ(editor().GetPrintLayoutHeight(), 202.0f);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.rows, 1);

    // One page takes the whole height with the margin.
    editor().SetPrintLayoutSinglePage(true);
    editor().UpdatePrintLayoutGrid();
    EXPECT_EQ(grid.columns, 1);
    EXPECT_EQ(grid.rows, 1);
    // The cell grows or shrinks to the patterns: 200 plus the margin of 2 on both sides.
    EXPECT_FLOAT_EQ(grid.cellHeight, 204.0f);
}

TEST_F(PrintLayoutTest, TheGridChangesOnlyWhileShownAndAfterTransforms)
{
    PatternEditor::PrintLayoutGrid& grid = editor().GetPrintLayoutGrid();
    // Values the layout would not give here (it gives 2 and 8), so any recalculation shows at
    // once.
    grid.columns = 7;
    grid.originX = -40.0f;
    editor().UpdatePrintLayoutGrid();
    EXPECT_EQ(grid.columns, 7);
    EXPECT_FLOAT_EQ(grid.originX, -40.0f);

    editor().SetPrintLayoutGridShown(true);
    // The records need no points: the refresh goes by the kind of record, and nothing is moved
    // here.
    const std::vector<ShapePointLine> none;
    UnReMultipleOperations group(&editor(), QString());
    editor().RefreshPrintLayoutAfterTransform(&group);
    // A group record holding no transform does not refresh the grid, even while it is shown.
    EXPECT_EQ(grid.columns, 7);

    UnReTranslation translation(&editor(), none);
    editor().RefreshPrintLayoutAfterTransform(&translation);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_FLOAT_EQ(grid.originX, 8.0f);

    grid.columns = 7;
    UnReRotation rotation(&editor(), none);
    editor().RefreshPrintLayoutAfterTransform(&rotation);
    EXPECT_EQ(grid.columns, 2);

    // Hidden again: a transform leaves the grid alone.
    editor().SetPrintLayoutGridShown(false);
    grid.columns = 7;
    editor().RefreshPrintLayoutAfterTransform(&translation);
    EXPECT_EQ(grid.columns, 7);
}

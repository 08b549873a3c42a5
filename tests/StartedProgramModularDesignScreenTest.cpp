// The garment's modular design in the started program: in the window's
// modular design mode a block drawn around a pattern takes the pattern when
// the editor's move command moves it, gives it up when the pattern leaves,
// is written with the garment record. With QV_SCREENSHOT_DIR=<folder> a
// picture of the window with the block goes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

// The window leaves the modular design mode however the test ends.
struct BackToSimulation {
    Quilvanix* window;
    ~BackToSimulation()
    {
        window->ChangeModeByName(QStringLiteral("simulation"), false);
        Settle();
    }
};

// A block of the outline's shape, handed to the document's design.
PatternBlock* AddBlockAround(PatternBlockManager& design, const std::vector<vec2>& outline)
{
    const Pattern source(outline);
    auto* block = new PatternBlock(source);
    design.AddNewBlock(block, false, nullptr);
    Settle();
    return block;
}

// The editor's move of the selected pattern, as its nudge makes it: one
// translation step through the editor's transform command.
bool MoveSelected(PatternEditor& editor, Pattern& pattern, const vec2& by)
{
    Library::GetInstance()->ClearSelection();
    pattern.Select();
    const int position = editor.GetCurrentStackPosition();
    std::vector<ShapePointLine> entries;
    ShapePointLine entry(&pattern, 0);
    entry.offset = by;
    entries.push_back(entry);
    editor.TransformShapesWithUndo(0, entries, false, nullptr);
    Settle();
    return editor.GetCurrentStackPosition() == position + 1;
}

bool Holds(const PatternBlock& block, const Pattern* pattern)
{
    const PatternList& held = block.GetLinkedPatterns();
    return std::find(held.begin(), held.end(), pattern) != held.end();
}

} // namespace

TEST(StartedProgramModularDesign, ABlockFollowsTheMovedPatternAndIsWrittenWithTheGarment)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const QuilvanixTest::GarmentClearedAtEnd cleared{editor};
    Library* library = Library::GetInstance();

    window->ChangeModeByName(QStringLiteral("modular_design"), false);
    Settle(10);
    const BackToSimulation restore{window};
    ASSERT_EQ(library->GetPlayMode(), PlayModeModularDesign);

    PatternBlockManager* design = library->GetModularDesign();
    ASSERT_EQ(design, &editor->GetPatternBlocks());
    EXPECT_FALSE(design->HasBlocks());

    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    PatternBlock* block = AddBlockAround(*design, {{-600, -300}, {600, -300}, {600, 800}, {-600, 800}});
    ASSERT_TRUE(design->GetBlocks().Contains(block));
    EXPECT_TRUE(library->HasDocumentContent());

    // A move inside the block links the pattern to it.
    ASSERT_TRUE(MoveSelected(*editor, *pattern, vec2(50.0f, 0.0f)));
    EXPECT_TRUE(Holds(*block, pattern));
    EXPECT_EQ(design->FindBlockOfPattern(pattern), block);

    // The garment record carries the design with its block.
    KqVariantMap record;
    ASSERT_TRUE(editor->SaveGarmentRecord(record));
    KqVariantMap blocks;
    ASSERT_TRUE(KqVariantMapGetMap(record, "mapPatternBlockManager", blocks));
    KqVariantArray written;
    EXPECT_TRUE(KqVariantMapGetList(blocks, "listPatternBlock", written));
    EXPECT_EQ(written.size(), 1u);

    // A picture of the window with the block in the 2D view.
    block->RefreshBounds(true, false);
    editor->FitCameraToShapes({block, pattern});
    window->Repaint2DWidget();
    Settle(20);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("modular-design-block-2d.png")));

    // Moved out of the block, the pattern leaves it.
    ASSERT_TRUE(MoveSelected(*editor, *pattern, vec2(3000.0f, 0.0f)));
    EXPECT_FALSE(Holds(*block, pattern));
    EXPECT_EQ(design->FindBlockOfPattern(pattern), nullptr);
}

// The garment's modular design in the started program: in the window's
// modular design mode a block drawn around a pattern takes the pattern when
// the editor's move command moves it, gives it up when the pattern leaves,
// is written with the garment record; and a garment of two blocks whose
// back block gets a new pattern is sewn again from the blocks' seams and
// drapes closed, while a synchronisation that cannot be made leaves the
// garment as it was. With QV_SCREENSHOT_DIR=<folder> pictures of the window
// go there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "View2DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/SewnPatterns.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WindowDrape.h"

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

// Outline lines of a rectangle drawn from its lower left corner
// anticlockwise.
constexpr size_t kBottom = 0;
constexpr size_t kRight = 1;
constexpr size_t kTop = 2;
constexpr size_t kLeft = 3;

std::vector<vec2> Rectangle(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Whole line ka of a sewn to whole line kb of b (b's run reversed when asked),
// through the editor's sewing command; true when it took the group.
bool SewWithEditor(PatternEditor& editor, Shape2D& a, size_t ka, Shape2D& b, size_t kb, bool reverseB)
{
    auto* group = new SeamLinePairGroup();
    group->AddSideLine(QuilvanixTest::WholeLine(a, ka), 0, false);
    ThickParametricLine* other = QuilvanixTest::WholeLine(b, kb);
    if (reverseB)
        other->Reverse(false);
    group->AddSideLine(other, 1, false);
    SeamLinePairGroupList groups(false);
    groups.push_back(group);
    const bool taken = editor.AddSeamLines(groups, false, nullptr);
    if (!taken)
        delete group;
    Settle();
    return taken;
}

// The editor's sewing groups and, per group, the patterns of its two sides.
std::vector<std::set<const Shape2D*>> SewnPatternPairs(const PatternEditor& editor)
{
    std::vector<std::set<const Shape2D*>> pairs;
    for (const SeamLinePairGroup* group : editor.GetSeamLinePairGroups()) {
        std::set<const Shape2D*> shapes;
        for (int side = 0; side < 2; ++side)
            for (const ThickParametricLine* line : group->GetSide(side))
                shapes.insert(line->GetShape());
        pairs.push_back(shapes);
    }
    return pairs;
}

// The design's synchronisation as its debug key runs it, one undo step when
// it changed anything; its result.
bool SyncAllAsOneStep(PatternEditor& editor, PatternBlockManager& design)
{
    auto record = std::make_unique<UnReMultipleOperations>(&editor, QStringLiteral("Sync Pattern-Block Seam"));
    const bool synced = design.SyncAllSewing(record.get());
    if (record->Count() > 0)
        editor.AddUndo(record.release());
    Settle();
    return synced;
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

TEST(StartedProgramModularDesign, ABackBlockWithANewPatternIsSewnAgainAndDrapesClosed)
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
    ASSERT_NE(design, nullptr);

    // Two blocks, each around the pattern it takes when the pattern is added.
    PatternBlock* frontBlock = AddBlockAround(*design, Rectangle(-700, -100, -50, 500));
    PatternBlock* backBlock = AddBlockAround(*design, Rectangle(50, -100, 700, 500));
    Pattern* front = QuilvanixTest::AddPattern(*editor, Rectangle(-600, 0, -150, 400));
    Pattern* back = QuilvanixTest::AddPattern(*editor, Rectangle(150, 0, 600, 400));
    ASSERT_EQ(design->FindBlockOfPattern(front), frontBlock);
    ASSERT_EQ(design->FindBlockOfPattern(back), backBlock);

    // Each block's sides sewn to its pattern's, then the blocks to each other:
    // the front's right to the back's left, and round the body the back's
    // right to the front's left, bottom to bottom.
    for (const auto& [block, pattern] : {std::pair{frontBlock, front}, std::pair{backBlock, back}}) {
        ASSERT_TRUE(SewWithEditor(*editor, *block, kRight, *pattern, kRight, false));
        ASSERT_TRUE(SewWithEditor(*editor, *block, kLeft, *pattern, kLeft, false));
    }
    EXPECT_EQ(frontBlock->GetPatternConnections().size(), 2u);
    EXPECT_EQ(backBlock->GetPatternConnections().size(), 2u);
    library->SetModularHiddenFunctions(true);
    ASSERT_TRUE(SewWithEditor(*editor, *frontBlock, kRight, *backBlock, kLeft, true));
    ASSERT_TRUE(SewWithEditor(*editor, *frontBlock, kLeft, *backBlock, kRight, true));
    library->SetModularHiddenFunctions(false);
    EXPECT_EQ(design->GetBlockConnections().size(), 2u);

    // The blocks' seams become the garment's.
    ASSERT_TRUE(SyncAllAsOneStep(*editor, *design));
    const std::set<const Shape2D*> frontAndBack{front, back};
    EXPECT_EQ(SewnPatternPairs(*editor), (std::vector<std::set<const Shape2D*>>{frontAndBack, frontAndBack}));
    for (const SeamLinePairGroup* group : editor->GetSeamLinePairGroups())
        EXPECT_TRUE(group->IsFromBlock());

    // The back block's pattern swapped for a wider one: the old one goes
    // with its sewing, the new one joins the block where it is added, and
    // sewing it to the block sews it to the front.
    editor->DeletePatternsOf({back}, nullptr);
    Settle();
    EXPECT_TRUE(editor->GetSeamLinePairGroups().empty());
    EXPECT_TRUE(backBlock->GetPatternConnections().empty()) << "the connections to the deleted pattern are gone";
    Pattern* newBack = QuilvanixTest::AddPattern(*editor, Rectangle(120, 0, 630, 400));
    ASSERT_EQ(design->FindBlockOfPattern(newBack), backBlock);
    ASSERT_TRUE(SewWithEditor(*editor, *backBlock, kRight, *newBack, kRight, false));
    ASSERT_TRUE(SewWithEditor(*editor, *backBlock, kLeft, *newBack, kLeft, false));
    const std::set<const Shape2D*> frontAndNewBack{front, newBack};
    ASSERT_EQ(SewnPatternPairs(*editor), (std::vector<std::set<const Shape2D*>>{frontAndNewBack, frontAndNewBack}))
        << "sewing the new pattern to its block synchronised the seams";

    // Draped on the avatar's front and back, the seams close.
    window->ChangeModeByName(QStringLiteral("simulation"), false);
    Settle(10);
    Arrangement* frontPoint = QuilvanixTest::FindArrangement("Front");
    Arrangement* backPoint = QuilvanixTest::FindArrangement("Back");
    ASSERT_NE(frontPoint, nullptr);
    ASSERT_NE(backPoint, nullptr);
    front->AssignArrangement(*frontPoint, false, true);
    newBack->AssignArrangement(*backPoint, false, true);
    Settle(10);
    const auto cloth = [&] { return QuilvanixTest::ClothPositions({front, newBack}); };
    const auto sideOf = [](const Pattern& pattern, size_t line) {
        const std::vector<vec2> corners = QuilvanixTest::Corners(pattern);
        return QuilvanixTest::VerticesAlong(pattern, corners[line], corners[(line + 1) % corners.size()]);
    };
    const auto gapOf = [&](size_t frontLine, size_t backLine) {
        return QuilvanixTest::SeamGap(sideOf(*front, frontLine), sideOf(*newBack, backLine));
    };
    // Simulated until the cloth rests with its seams closed, in a few runs
    // at most: a run can come to rest while a seam still draws in.
    float motion = 0.0f;
    float rightGap = 0.0f;
    float leftGap = 0.0f;
    for (int run = 0; run < 4; ++run) {
        ASSERT_TRUE(QuilvanixTest::SimulateUntilResting(*window->action_SimStop, cloth, 1.0f, 15, 900, &motion));
        rightGap = gapOf(kRight, kLeft);
        leftGap = gapOf(kLeft, kRight);
        if (rightGap < 2.0f && leftGap < 2.0f)
            break;
    }
    std::printf("modular drape: seam gaps %.2f and %.2f mm, last motion %.2f mm\n", rightGap, leftGap, motion);
    EXPECT_LT(rightGap, 2.0f);
    EXPECT_LT(leftGap, 2.0f);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(window->Get3DViewWidget()->grabFramebuffer(),
                                              QStringLiteral("modular-design-swapped-block-draped.png")));

    // A new garment of two blocks, its patterns sewn at one side by the
    // user. A block seam whose back block leads onto its own outline cannot
    // become sewing between patterns: the synchronisation refuses, says so
    // and leaves the garment as it was.
    editor->ClearGarment();
    window->ChangeModeByName(QStringLiteral("modular_design"), false);
    Settle(10);
    PatternBlock* left = AddBlockAround(*design, Rectangle(-700, -100, -50, 500));
    PatternBlock* right = AddBlockAround(*design, Rectangle(50, -100, 700, 500));
    Pattern* panel = QuilvanixTest::AddPattern(*editor, Rectangle(-600, 0, -150, 400));
    Pattern* other = QuilvanixTest::AddPattern(*editor, Rectangle(150, 0, 600, 400));
    ASSERT_TRUE(SewWithEditor(*editor, *panel, kLeft, *other, kRight, true));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 1u);
    EXPECT_FALSE(editor->GetSeamLinePairGroups()[0]->IsFromBlock()) << "the user's own seam";
    ASSERT_TRUE(SewWithEditor(*editor, *left, kBottom, *panel, kBottom, false));
    auto ontoItself = std::make_unique<SeamLinePairGroup>();
    ontoItself->AddSideLine(QuilvanixTest::WholeLine(*right, kBottom), 0, false);
    ontoItself->AddSideLine(QuilvanixTest::WholeLine(*right, kTop), 1, false);
    right->GetPatternConnections().push_back(ontoItself.get());
    library->SetModularHiddenFunctions(true);
    ASSERT_TRUE(SewWithEditor(*editor, *left, kBottom, *right, kBottom, false));
    library->SetModularHiddenFunctions(false);
    const std::vector<SeamLinePairGroup*> before(editor->GetSeamLinePairGroups().begin(),
                                                 editor->GetSeamLinePairGroups().end());
    const int position = editor->GetCurrentStackPosition();
    EXPECT_FALSE(SyncAllAsOneStep(*editor, *design));
    EXPECT_EQ(
        std::vector<SeamLinePairGroup*>(editor->GetSeamLinePairGroups().begin(), editor->GetSeamLinePairGroups().end()),
        before);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position) << "nothing was recorded";
    std::erase(right->GetPatternConnections(), ontoItself.get());
}

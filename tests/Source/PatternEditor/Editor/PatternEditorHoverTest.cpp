// The pattern editor's hover feedback, its reset and its refresh passes.
#include <map>
#include <memory>
#include <vector>

#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/Source/PatternEditor/SquarePatternEditorTest.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// The square pattern's editor; the held keys are let go after each test.
class PatternEditorHoverTest : public QuilvanixTest::SquarePatternEditorTest {
protected:
    // The held keys and the play mode sit in the shared Library and would carry over into later
    // tests, so they are put back here. The block goes before the base class's own teardown runs.
    void TearDown() override
    {
        Library::GetInstance()->SetHeldKeyBits(0);
        Library::GetInstance()->SetPlayMode(playModeBefore);
        block.reset();
        SquarePatternEditorTest::TearDown();
    }

    // Blocks are picked only in modular design.
    void EnterModularDesign()
    {
        playModeBefore = Library::GetInstance()->GetPlayMode();
        Library::GetInstance()->SetPlayMode(PlayModeModularDesign);
    }

    // Runs one hover pass in the given window mode and returns the cursor it asks for. The cursor
    // starts at -7, which no test expects, so a pass that leaves it unset shows up as a mismatch.
    int Hover(int mode, const vec2& point, bool keepSelection = false)
    {
        window.SetMode(mode);
        int cursor = -7;
        editor->UpdateHover(point, cursor, keepSelection);
        return cursor;
    }

    std::unique_ptr<PatternBlock> block;
    // Already read at construction, so TearDown also restores the right mode after tests that
    // never call EnterModularDesign.
    PlayMode playModeBefore = Library::GetInstance()->GetPlayMode();
};

// Probe points around the square: well outside it, in its middle, and half way along its bottom
// edge, far enough from the corners that a line is picked and not a point.
const vec2 kEmpty(300, 300);
const vec2 kInside(50, 50);
const vec2 kOnBottomEdge(50, 0);

} // namespace

TEST_F(PatternEditorHoverTest, CursorOverEmptySpaceFollowsTheMode)
{
    const std::map<int, int> cursors{{9, 13}, {16, 26}, {50, 124}, {3, 30}, {12, 19}, {22, 35}, {44, 44}, {63, 30}};
    for (const auto& [mode, cursor] : cursors) {
        EXPECT_EQ(Hover(mode, kEmpty), cursor) << "mode " << mode;
        EXPECT_EQ(editor->GetHoveredShape(), nullptr);
    }
}

TEST_F(PatternEditorHoverTest, CursorOverAShapeShowsTheHoveredHandle)
{
    const std::map<int, int> cursors{{-1, 12}, {0, 5}, {4, 5}, {1, 6}, {6, 7}, {3, 8}, {8, 10}, {9, 11}, {10, 12}};
    for (const auto& [handle, cursor] : cursors) {
        // The mode and the point stay the same in each round, so only the handle set here can
        // change the cursor.
        editor->GetSelectionBox().SetHoverHandle(handle);
        EXPECT_EQ(Hover(21, kInside), cursor) << "handle " << handle;
        EXPECT_EQ(editor->GetHoveredShape(), pattern.get());
    }
    // Handle -1 gave cursor 12 above, so the step to 120 comes from the snapshot flag, and the one
    // to 121 from the pattern's second state flag on top of it.
    editor->GetSelectionBox().SetHoverHandle(-1);
    editor->SetTextureSnapshot(true);
    EXPECT_EQ(Hover(21, kInside), 120);
    pattern->SetSecondStateFlag(1);
    EXPECT_EQ(Hover(21, kInside), 121);
}

TEST_F(PatternEditorHoverTest, ALineInPointEditingIsEditableAndWithAltACurve)
{
    // Picking is a side effect of the hover, so the picked line can be read from the pattern only
    // after this call.
    EXPECT_EQ(Hover(9, kOnBottomEdge), 11);
    Line* line = pattern->GetPickedLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsSelecting());
    // Mode and point are unchanged, so Alt alone turns cursor 11 into 19.
    Library::GetInstance()->SetHeldKeyBits(Qt::AltModifier);
    EXPECT_EQ(Hover(9, kOnBottomEdge), 19);

    // An outline corner is always editable.
    Library::GetInstance()->SetHeldKeyBits(0);
    for (int mode : {9, 16}) {
        EXPECT_EQ(Hover(mode, vec2(0, 0)), 11) << "mode " << mode;
        EXPECT_NE(pattern->GetPickedPoint(), nullptr);
    }

    // Over a selected line the whole selection lights up, without Alt.
    Library::GetInstance()->SetHeldKeyBits(0);
    // The cursor will be half way along the bottom edge, not on this corner, so the corner can
    // light up only as part of the selection.
    pattern->GetPointList()[2]->Select();
    line->Select();
    Hover(9, kOnBottomEdge);
    EXPECT_TRUE(pattern->GetPointList()[2]->IsSelecting());
}

TEST_F(PatternEditorHoverTest, RotationToAnAxisHoversOnlyTheShapesOfTheCommand)
{
    // With the pattern not yet recorded for the command, its edge counts as empty space and gives
    // the same 30 as mode 63 does over nothing.
    EXPECT_EQ(Hover(63, kOnBottomEdge), 30);
    EXPECT_EQ(editor->GetHoveredShape(), nullptr);
    // Its pick clears the picked line: the shape is hovered as a whole.
    editor->GetCurrentShapeRecords().push_back(pattern.get());
    EXPECT_EQ(Hover(63, kOnBottomEdge), 12);
    EXPECT_EQ(editor->GetHoveredShape(), pattern.get());
    EXPECT_TRUE(editor->IsInShapeRecords(pattern.get()));
    EXPECT_FALSE(editor->IsInShapeRecords(editor.get()));
}

TEST_F(PatternEditorHoverTest, APatternBlockIsHoveredAsAWhole)
{
    EnterModularDesign();
    block = std::make_unique<PatternBlock>(Shape2D(Rect(200, 0, 300, 100), nullptr, true, false, false));
    editor->AddChild(block.get());
    block->RefreshBounds(true, false);
    // The point is on the block's bottom edge, where a pattern in mode 9 would have a line picked.
    // The block itself has to be hovered, with no line or point picked in it.
    Hover(9, vec2(250, 0));
    ASSERT_EQ(editor->GetHoveredShape(), block.get());
    EXPECT_EQ(block->GetPickedLine(), nullptr);
    EXPECT_EQ(block->GetPickedPoint(), nullptr);
}

TEST_F(PatternEditorHoverTest, ResetMakesNewPreviewsAndClearsTheHover)
{
    // The first reset shows that the previews get made; the second one below runs with a hover and
    // a transform selection to clear.
    editor->Reset();
    const ThickParametricLine* firstLine = editor->GetGhostThickLine();
    ASSERT_NE(firstLine, nullptr);
    ASSERT_NE(editor->GetGhostStitchPair(), nullptr);
    EXPECT_EQ(editor->GetGhostStitchPair()->GetThickLineType(), 6);

    Hover(9, kOnBottomEdge);
    ASSERT_NE(pattern->GetPickedLine(), nullptr);
    EXPECT_TRUE(pattern->GetPickedLine()->IsSelecting());
    editor->GetTransformSelection().push_back(pattern.get());
    editor->Reset();
    EXPECT_NE(editor->GetGhostThickLine(), nullptr);
    EXPECT_EQ(editor->GetGhostThickLine()->GetThickLineType(), 6);
    // The picked line is used after the reset, so Reset has to take off its highlight but keep the
    // pick.
    EXPECT_FALSE(pattern->GetPickedLine()->IsSelecting());
    EXPECT_FALSE(editor->HasTransformSelection());
    EXPECT_EQ(editor->GetHoveredShape(), nullptr);
}

TEST_F(PatternEditorHoverTest, TheEditorTakesNoPartInHierarchicalSelection)
{
    pattern->SelectInTree(true, false, false);
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_FALSE(editor->IsSelected());
    pattern->Deselect();
}

TEST_F(PatternEditorHoverTest, RefreshPassesClearHighlightsAndNumberTheMeshes)
{
    auto second = std::make_unique<Pattern>(Rect(200, 0, 260, 40));
    editor->GetPatterns().push_back(second.get());
    for (Pattern* piece : {pattern.get(), second.get()}) {
        // Both patterns need a mesh before the numbering, because the offsets are built from
        // triangle counts.
        piece->SetEdgeLength(20.0f);
        ASSERT_TRUE(piece->Remesh(false, false));
    }
    editor->RebuildPatternMeshIndices();
    EXPECT_EQ(pattern->uiTriangleOffset, 0u);
    // The offsets run on from pattern to pattern: if the first had 50 triangles, the second would
    // start at 50.
    EXPECT_EQ(second->uiTriangleOffset, pattern->GetTriangleCount3D());
    EXPECT_EQ(second->GetSelfIndex(), 1u);
    editor->ClearPatternMeshCaches();
    EXPECT_EQ(second->uiTriangleOffset, 0u);

    // Tack pairs: one with a selected line, one without.
    TackLinePair chosen;
    TackLinePair other;
    editor->GetTackLinePairs() = {&chosen, &other};
    chosen.GetLine(1).Select();
    std::vector<TackLinePair*> selected;
    editor->CollectSelectedTackLinePairs(selected);
    EXPECT_EQ(selected, std::vector<TackLinePair*>{&chosen});
    // The null key belongs to neither pair. Its entry has to survive, which shows that the call
    // adds to the map it is given and does not start it afresh.
    std::map<TackLinePair*, bool> state{{nullptr, true}};
    editor->CollectTackLinePairSelection(state);
    EXPECT_TRUE(state[&chosen]);
    EXPECT_FALSE(state[&other]);
    EXPECT_TRUE(state[nullptr]);

    CutLineShape cut;
    editor->GetCutLineShapes().push_back(&cut);
    // A cut line, a tack line and an outline corner are highlighted, so that the one refresh below
    // has to reach all three kinds.
    cut.SetSelecting();
    chosen.GetLine(0).SetSelecting();
    pattern->GetPointList()[1]->SetSelecting();
    editor->RefreshShapesAndClearHighlights();
    EXPECT_FALSE(cut.IsSelecting());
    EXPECT_FALSE(chosen.GetLine(0).IsSelecting());
    EXPECT_FALSE(pattern->GetPointList()[1]->IsSelecting());

    // The pairs, the cut line and the second pattern belong to this test, and the editor holds
    // only raw pointers to them. Its lists have to let go before these locals are destroyed.
    editor->GetTackLinePairs().clear();
    editor->GetCutLineShapes().Base::clear();
    editor->GetPatterns().pop_back();
}

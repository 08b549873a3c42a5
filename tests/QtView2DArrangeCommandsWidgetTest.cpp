// Select All of the 2D window: what each edit mode selects, and the one
// selection step recorded only when the selection changed; the alignment of
// the selection onto its own box.
#include <memory>

#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// The smallest x of the pattern's outline in the window.
float LeftOf(Shape2D& shape)
{
    // Two boxes are filled in one call, and only the outline's is read, so curve control points
    // outside the outline cannot shift the result.
    BoundingRectangle withControls;
    BoundingRectangle outline;
    shape.ComputeBoundsInto(withControls, outline, false);
    return outline.GetMin().x;
}

// Sets up a view, an editor and a main frame that know each other, with two sewn patterns whose
// left edges lie at 0 and 200. The tests count undo records before and after a command to see
// whether it recorded a step.
class QtView2DSelectAllTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.KeepLibraryUndoStack();
        view = std::make_unique<QtView2D>(&mainWindow);
        view->SetPatternEditor(&editor());
        view->SetMainFrame(&garment.frame);
        // The editor switches modes only with a 2D view.
        garment.frame.Set2DWindowHost(view.get());
        garment.frame.Set2DView(view.get());
        pair = garment.AddSewnPair();
        Library::GetInstance()->ClearSelection();
    }

    void TearDown() override
    {
        // The patterns are detached before the editor is cleared, and the frame forgets the view
        // before the view is destroyed, so that neither is left with a pointer to something
        // already gone.
        for (Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        Library::GetInstance()->SetUndoStackHolder(nullptr);
        garment.frame.Set2DWindowHost(nullptr);
        garment.frame.Set2DView(nullptr);
        view.reset();
    }

    PatternEditor& editor() { return garment.editor; }
    void UseMode(int mode) { editor().SetEditMode(static_cast<uint16_t>(mode), true, false); }

    QWidget mainWindow;
    LibraryPatternEditor garment;
    std::unique_ptr<QtView2D> view;
    std::vector<Pattern*> pair;
};

// The first call changes the selection and adds one record; the second finds everything selected
// already and adds none. Undoing that single record clears both patterns, and the seam group stays
// out of it throughout.
TEST_F(QtView2DSelectAllTest, TheDefaultModeSelectsEveryPatternAsOneStepOnlyWhenTheSelectionChanges)
{
    UseMode(EditModeTransformPattern);
    const int64_t steps = editor().GetUndoRecordCount();
    view->SelectAll();
    EXPECT_TRUE(pair[0]->IsSelected());
    EXPECT_TRUE(pair[1]->IsSelected());
    EXPECT_FALSE(editor().GetSeamLinePairGroups()[0]->IsSelected());
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    view->SelectAll();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1) << "the same selection again is no step";
    editor().Undo();
    EXPECT_FALSE(pair[0]->IsSelected());
    EXPECT_FALSE(pair[1]->IsSelected());
}

// A pattern is selected beforehand, so the test also shows that the old selection does not survive
// next to the sewings.
TEST_F(QtView2DSelectAllTest, ASewingModeSelectsTheSewingsNotThePatterns)
{
    pair[0]->Select();
    UseMode(EditModeSegmentSewing);
    view->SelectAll();
    EXPECT_TRUE(editor().GetSeamLinePairGroups()[0]->IsSelected());
    EXPECT_FALSE(pair[0]->IsSelected());
}

TEST_F(QtView2DSelectAllTest, TheGraphicModeSelectsTheGraphicsInsidePatterns)
{
    auto* graphic = new PrintTexture(false);
    // A 30 by 30 square from 10 to 40, which is then placed inside the first pattern. Only the
    // graphic may end up selected, not the pattern that holds it.
    graphic->BuildPolygon({vec2(10, 10), vec2(40, 10), vec2(40, 40), vec2(10, 40)}, nullptr, true, false, false);
    editor().AddPrintTextures({pair[0]}, {{graphic}}, false, nullptr);
    UseMode(EditModeTransformGraphic);
    view->SelectAll();
    EXPECT_TRUE(graphic->IsSelected());
    EXPECT_FALSE(pair[0]->IsSelected());
    EXPECT_FALSE(pair[1]->IsSelected());
}

TEST_F(QtView2DSelectAllTest, TheNotchModeLeavesItToItsToolWithoutAStep)
{
    UseMode(EditModeEditNotch);
    const int64_t steps = editor().GetUndoRecordCount();
    view->SelectAll();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_FALSE(pair[0]->IsSelected());
}

// Both patterns are selected before the alignment, so the missing editor is what keeps the second
// one at 200; with an editor the same call moves it to 0, as the next test shows.
TEST_F(QtView2DSelectAllTest, WithoutAPatternEditorNothingIsSelectedOrMoved)
{
    view->SetPatternEditor(nullptr);
    view->SelectAll();
    EXPECT_FALSE(pair[0]->IsSelected());
    pair[1]->Select();
    pair[0]->Select();
    view->OnLeftAlign();
    EXPECT_FLOAT_EQ(LeftOf(*pair[1]), 200.0f);
}

TEST_F(QtView2DSelectAllTest, AligningMovesTheSelectedPatternsOntoTheirBoxAsOneStep)
{
    UseMode(EditModeTransformPattern);
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnLeftAlign();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "nothing selected, nothing to align";

    pair[0]->Select();
    pair[1]->Select();
    // The count is taken again after selecting, so that the difference below belongs to the
    // alignment alone.
    const int64_t selected = editor().GetUndoRecordCount();
    view->OnLeftAlign();
    // The box of the selection begins at the first pattern's left edge, 0. That pattern is in
    // place already, and the second moves from 200 to 0.
    EXPECT_FLOAT_EQ(LeftOf(*pair[0]), 0.0f);
    EXPECT_FLOAT_EQ(LeftOf(*pair[1]), 0.0f);
    ASSERT_EQ(editor().GetUndoRecordCount(), selected + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Translate"));
    // Aligned already: no second step.
    view->OnLeftAlign();
    EXPECT_EQ(editor().GetUndoRecordCount(), selected + 1);
    editor().Undo();
    EXPECT_FLOAT_EQ(LeftOf(*pair[0]), 0.0f);
    EXPECT_FLOAT_EQ(LeftOf(*pair[1]), 200.0f);

    // The undo took back the move but not the selection, so nothing is selected again here. The
    // box now ends at the second pattern's right edge; as both are equally wide, the first one's
    // left edge goes from 0 to 200.
    view->OnRightAlign();
    EXPECT_FLOAT_EQ(LeftOf(*pair[0]), 200.0f);
    EXPECT_FLOAT_EQ(LeftOf(*pair[1]), 200.0f);
}

} // namespace
} // namespace QuilvanixTest

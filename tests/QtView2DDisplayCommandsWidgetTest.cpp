// The 2D window's display commands: each copies its own action's checked
// state into one flag of the pattern editor or of the 2D tools' snapping,
// touches no other flag and records no undo step.
#include <functional>
#include <memory>
#include <tuple>

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using Slot = void (QtView2D::*)();

// Ties a slot to the action it reads and to the one bit it may change in the editor's display
// flags.
struct BitRow {
    Slot slot;
    const char* action;
    uint32_t bit;
};

// SetUp creates an action for each row, so a further toggle of this kind needs just a row here to
// be covered by the bit tests.
const BitRow kBitRows[] = {
    {&QtView2D::OnShowPatternTexture, "action_ShowPatternTexture", 0x00000001u},
    {&QtView2D::OnShowMesh, "action_ShowMesh", 0x00000002u},
    {&QtView2D::OnShowPickedPoint, "actionShow_PickedPoint", 0x00000010u},
    {&QtView2D::OnShowGrainLine, "actionShow_GrainLine", 0x00000100u},
    {&QtView2D::OnShowStitchLines, "actionShow_Stitch_Lines", 0x00100000u},
    {&QtView2D::OnShow2dSeamline, "action_Show2DSeamLine", 0x00200000u},
    {&QtView2D::OnShowPuckering, "actionShow_2D_Puckerings", 0x00400000u},
    {&QtView2D::OnShowAnnotation, "actionShow_Annotation", 0x04000000u},
    {&QtView2D::OnShowSymmetricPan, "actionShow_Symmetric_Instance", 0x10000000u},
    {&QtView2D::OnShowOuterSeamAllowance, "actionShow_Outer_Seam_Allowance", 0x20000000u},
    {&QtView2D::OnGradingView, "action_Show_Grading", 0x40000000u},
};

// Like BitRow, for switches that are not read through the display flags. They sit behind several
// different getters, so each row brings its own way to read its flag.
struct FlagRow {
    Slot slot;
    const char* action;
    std::function<bool(const PatternEditor&)> flag;
};

const FlagRow kFlagRows[] = {
    {&QtView2D::OnShowLineLength, "action_ShowLineLength",
     [](const PatternEditor& e) { return e.GetViewSwitch(PatternEditor::kShowLineLengths); }},
    {&QtView2D::OnShow2DMeasure, "action_Show2DMeasure",
     [](const PatternEditor& e) { return e.IsMeasureFeedbackOn(); }},
    {&QtView2D::OnShowSeamLineLength, "actionShow_Seam_Line_Length",
     [](const PatternEditor& e) { return e.GetViewSwitch(PatternEditor::kShowSeamLineLengths); }},
    {&QtView2D::OnShowPatternName, "actionShow_Pattern_Name",
     [](const PatternEditor& e) { return e.IsShowPatternNames(); }},
    {&QtView2D::OnShowMemo, "action_2D_Show_Memo", [](const PatternEditor& e) { return e.GetShowMemo(); }},
    {&QtView2D::OnViewDummyShape, "actionShow_Base_Line",
     [](const PatternEditor& e) { return e.GetViewSwitch(PatternEditor::kShowDummyShapes); }},
    {&QtView2D::OnShowReferenceLine, "action_Show_Reference_Line",
     [](const PatternEditor& e) { return e.GetViewSwitch(PatternEditor::kShowReferenceLines); }},
    {&QtView2D::OnShowCutLine2D, "actionShow_CutLine_2D",
     [](const PatternEditor& e) { return e.GetViewSwitch(PatternEditor::kShowCutLines2D); }},
    {&QtView2D::OnShowUVGuide, "actionShow_UVGuide", [](const PatternEditor& e) { return e.GetUVGuideFlag(); }},
    {&QtView2D::OnActivateSnapping, "action_ActivateSnapping",
     [](const PatternEditor& e) { return e.IsShapeSnappingOn(); }},
};

// The same bit as in the OnShow2dSeamline row. The modular sewing command changes it too,
// depending on the edit mode.
constexpr uint32_t kSewingBit = 0x00200000u;

// A frame that tells which element it was asked to show.
class SyncFrame : public RecordingMainFrame {
public:
    // Records the element and does nothing else, so a test can check both how often a page was
    // asked for and for which element.
    void SyncSelection(Element* element) override { synced.push_back(element); }
    std::vector<Element*> synced;
};

// Joins an editor, a recording frame and a bare window that holds the actions by name. This lets
// the slots run without the real main window.
class QtView2DDisplayCommandsTest : public WithFabric {
protected:
    // The snapping settings are shared by all tools and outlive a test, so they are reset before
    // the view exists. The actions become children of the window that the view is built on, where
    // they can be found by name.
    void SetUp() override
    {
        WithFabric::SetUp();
        PatternWindowSnappingBase::ResetSharedSettings();
        for (const BitRow& row : kBitRows)
            AddAction(row.action);
        for (const FlagRow& row : kFlagRows)
            AddAction(row.action);
        for (const char* name : {"action_ViewGrid", "action_ActivateGrid", "action_Smart_Guide"})
            AddAction(name);
        view = std::make_unique<QtView2D>(&mainWindow);
        view->SetPatternEditor(&editor());
        view->SetMainFrame(&frame);
        // The editor switches modes only with a 2D view.
        frame.Set2DWindowHost(view.get());
        frame.Set2DView(view.get());
    }

    // Patterns are detached before the editor is cleared. The frame then forgets the view before
    // the view is destroyed, so it is not left with a dangling pointer. The last reset keeps a
    // grid or guide switched on here out of later tests.
    void TearDown() override
    {
        for (Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        frame.Set2DWindowHost(nullptr);
        frame.Set2DView(nullptr);
        view.reset();
        PatternWindowSnappingBase::ResetSharedSettings();
    }

    // The window owns the action and deletes it. The action has to be checkable, because otherwise
    // it would not report the checked state that the slots copy.
    QAction* AddAction(const char* name)
    {
        auto* action = new QAction(&mainWindow);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        return action;
    }
    // Gives null for a name that was not added, and the callers use the result directly, so each
    // name has to be registered first.
    QAction* Action(const char* name) { return mainWindow.findChild<QAction*>(QLatin1String(name)); }
    PatternEditor& editor() { return garment.editor; }

    // Members are destroyed in reverse order, so the window with the actions outlives the frame
    // and the editor, which are declared after it.
    QWidget mainWindow;
    LibraryPatternEditor garment;
    SyncFrame frame;
    std::unique_ptr<QtView2D> view;
};

TEST_F(QtView2DDisplayCommandsTest, EachToggleSetsAndClearsOnlyItsOwnBit)
{
    const int64_t steps = editor().GetUndoRecordCount();
    for (const BitRow& row : kBitRows) {
        SCOPED_TRACE(row.action);
        // Ending on true leaves the bit set for the following rows, so a later slot that wrongly
        // cleared it would be noticed.
        for (bool checked : {true, false, true}) {
            const uint32_t before = editor().GetDisplayFlags();
            // Setting the checked state does not emit triggered, so the slot is called by hand
            // afterwards.
            Action(row.action)->setChecked(checked);
            (view.get()->*row.slot)();
            const uint32_t after = editor().GetDisplayFlags();
            EXPECT_EQ((after & row.bit) != 0, checked);
            // Masking out the row's own bit compares the rest. With bit 0x2 and flags of 0x1
            // before, the flags become 0x3, and both sides of the check reduce to 0x1.
            EXPECT_EQ(after & ~row.bit, before & ~row.bit) << "another bit changed";
        }
    }
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(QtView2DDisplayCommandsTest, EachToggleSetsAndClearsItsShowFlag)
{
    for (const FlagRow& row : kFlagRows) {
        SCOPED_TRACE(row.action);
        // Whatever the flag is at the start, one of the two passes has to change it, so a slot
        // that does nothing fails.
        for (bool checked : {true, false}) {
            Action(row.action)->setChecked(checked);
            (view.get()->*row.slot)();
            EXPECT_EQ(row.flag(editor()), checked);
        }
    }
}

TEST_F(QtView2DDisplayCommandsTest, TheThreeDWindowsTwinActionsReadThe2DAction)
{
    // The 3D window's actions reach the same slots; their own state is not
    // what the 2D display takes.
    for (const auto& [twin, own, slot] :
         {std::tuple{"actionShow_Puckering", "actionShow_2D_Puckerings", &QtView2D::OnShowPuckering},
          std::tuple{"action_3D_Show_Pattern_Name", "actionShow_Pattern_Name", &QtView2D::OnShowPatternName}}) {
        QAction* action = AddAction(twin);
        QObject::connect(action, &QAction::triggered, view.get(), slot);
        // The action that counts stays unchecked while its twin gets checked, so the two states
        // differ when the slot runs.
        Action(own)->setChecked(false);
        action->setChecked(false);
        // Unlike setChecked, trigger flips the action and emits triggered, so the connected slot
        // runs with the twin already on.
        action->trigger(); // checked now
        EXPECT_TRUE(action->isChecked());
    }
    // Both displays stay off, which shows that the slots did not take the state of the action that
    // triggered them.
    EXPECT_EQ(editor().GetDisplayFlags() & 0x00400000u, 0u);
    EXPECT_FALSE(editor().IsShowPatternNames());
}

TEST_F(QtView2DDisplayCommandsTest, ModularSewingSwapsThePlainSewingDisplayOutsideTheSewingModes)
{
    editor().SetEditMode(EditModeTransformPattern, true, false);
    // The rest of the test depends on the mode, so it stops here if the switch did not take place.
    ASSERT_EQ(editor().GetEditMode(), EditModeTransformPattern);
    view->OnShowBlockSewing(true);
    EXPECT_EQ(editor().GetHideModularSewing(), 0);
    EXPECT_EQ(editor().GetDisplayFlags() & kSewingBit, 0u);
    view->OnShowBlockSewing(false);
    // The argument and the hide value run opposite ways: false hides modular sewing with 1 and
    // brings the plain sewing bit back.
    EXPECT_EQ(editor().GetHideModularSewing(), 1);
    EXPECT_NE(editor().GetDisplayFlags() & kSewingBit, 0u);

    // A sewing mode keeps the display as the mode set it.
    editor().SetEditMode(EditModeSegmentSewing, true, false);
    ASSERT_EQ(editor().GetEditMode(), EditModeSegmentSewing);
    // The mode decides whether the bit is on, so its value is noted and not assumed.
    const uint32_t sewing = editor().GetDisplayFlags() & kSewingBit;
    view->OnShowBlockSewing(true);
    view->OnShowBlockSewing(false);
    EXPECT_EQ(editor().GetDisplayFlags() & kSewingBit, sewing);
    // The hide value still ends at 1 after the call with false. The sewing mode protects the
    // display bit, not this value.
    EXPECT_EQ(editor().GetHideModularSewing(), 1);
}

TEST_F(QtView2DDisplayCommandsTest, SnappingTogglesShowTheEditorsGridPage)
{
    // The editor takes the raw pointer, so the unique_ptr has to give up its ownership first.
    Pattern* pattern = MakeEdgePattern({0.0f, 100.0f}).release();
    editor().AddPattern(pattern, false, nullptr);
    pattern->Select();
    Action("action_ActivateGrid")->setChecked(true);
    view->OnActivateGrid();
    EXPECT_TRUE(PatternWindowSnappingBase::IsGridOn());
    // Showing the grid page moves the selection from the pattern to the editor itself, and the
    // frame is told to show that element.
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_TRUE(editor().IsSelected());
    ASSERT_EQ(frame.synced.size(), 1u);
    EXPECT_EQ(frame.synced.front(), &editor());
    // This action was not checked here, so the page is shown even when the command leaves snapping
    // off.
    view->OnActivateSnapping();
    EXPECT_EQ(frame.synced.size(), 2u);
    // The smart guide has no page.
    Action("action_Smart_Guide")->setChecked(true);
    view->OnActivateSmartGuideSnapping();
    EXPECT_TRUE(PatternWindowSnappingBase::IsSmartGuideSnappingOn());
    EXPECT_EQ(frame.synced.size(), 2u);
}

TEST_F(QtView2DDisplayCommandsTest, WithoutADocumentOnlyTheToolsSettingsChange)
{
    view->SetPatternEditor(nullptr);
    const uint32_t flags = editor().GetDisplayFlags();
    for (const BitRow& row : kBitRows) {
        Action(row.action)->setChecked(true);
        (view.get()->*row.slot)();
    }
    for (const FlagRow& row : kFlagRows) {
        // The action is set to the opposite of the current flag. If the slot still wrote to the
        // editor, the two would become equal and the check below would fail.
        Action(row.action)->setChecked(!row.flag(editor()));
        (view.get()->*row.slot)();
        EXPECT_NE(row.flag(editor()), Action(row.action)->isChecked()) << row.action;
    }
    view->OnShowBlockSewing(false);
    view->OnPatterneditorProperty();
    EXPECT_EQ(editor().GetDisplayFlags(), flags);
    // The call with false above would have made this 1 with an editor attached.
    EXPECT_EQ(editor().GetHideModularSewing(), 0);
    EXPECT_TRUE(frame.synced.empty());

    for (const char* name : {"action_ViewGrid", "action_ActivateGrid", "action_Smart_Guide"})
        Action(name)->setChecked(true);
    // Grid and smart guide settings live in PatternWindowSnappingBase and not in the editor, so
    // these commands still work without one.
    view->OnViewGrid();
    view->OnActivateGrid();
    view->OnActivateSmartGuideSnapping();
    EXPECT_TRUE(PatternWindowSnappingBase::IsGridVisible());
    EXPECT_TRUE(PatternWindowSnappingBase::IsGridOn());
    EXPECT_TRUE(PatternWindowSnappingBase::IsSmartGuideSnappingOn());
}

} // namespace
} // namespace QuilvanixTest

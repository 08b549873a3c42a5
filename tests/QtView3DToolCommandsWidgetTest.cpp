/*
 * Checks the 3D view's tool commands: which edit mode each slot chooses, what it needs first, and
 * what it changes besides the tool. A slot sets the current tool number in the Library and the
 * view's tool object, which comes from the installed tool factory; the tests compare both, since a
 * refused command has to leave both alone. Stubs stand in for the cloth, the avatars and the
 * pattern window. The Library and the factory are shared beyond one view, so they are set before a
 * test and cleared after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QMetaObject>
#include <QSettings>
#include <QWidget>

#include "QtView3D.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"
#include "support/SwitchedCloth.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// An avatar manager that can be installed while it reports no avatar: hasRoots set to false
// separates "a manager exists" from "an avatar exists".
class StubAvatars : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool /*show*/) override {}
    void RefreshSkinning() override {}
    bool HasAvatarRoots() const override { return hasRoots; }
    bool hasRoots = true;
};

// A pattern window whose editor mode is a number; it keeps every switch.
class ModeView2D : public View2DBase {
public:
    int GetEditorMode() const override { return mode; }
    void SetEditorMode(int value, bool /*flag*/, bool /*quiet*/) override
    {
        mode = value;
        switches.push_back(value);
    }
    void Refresh() override { ++refreshes; }
    // None of the 2D modes the commands are expected to set is 21, so finding one of those proves
    // that a switch took place.
    int mode = 21;
    std::vector<int> switches;
    int refreshes = 0;
};

// A direct call runs the slot before invokeMethod returns, so results can be checked at once. An
// unknown slot name makes it return false; the assertion then leaves only this helper, and the
// calling test goes on.
void Invoke(QtView3D& view, const char* slot)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&view, slot, Qt::DirectConnection)) << slot;
}

// What has to be installed in the Library before a command may change the tool.
enum class Needs { Nothing, Cloth, Avatar };

struct ToolCase {
    const char* slot;
    int mode;
    Needs needs;
};

// Every slot that only chooses a tool; the aliases choose the same mode.
const ToolCase kToolCases[] = {
    {"OnMovePattern", 0, Needs::Nothing},
    {"OnMeasureEdit", 2, Needs::Nothing},
    {"OnCreateTapeMeasure", 3, Needs::Nothing},
    {"OnCreateBasicTapeMeasure", 3, Needs::Nothing},
    {"OnCreateSurfaceTapeMeasure", 4, Needs::Nothing},
    {"OnCreateCircumMeasure", 5, Needs::Nothing},
    {"OnCreateBasicCircumMeasure", 5, Needs::Nothing},
    {"OnCreateSurfaceCircumMeasure", 6, Needs::Nothing},
    {"OnCreateHeightMeasure", 7, Needs::Nothing},
    {"OnEditSewingIn3D", 14, Needs::Nothing},
    {"OnPress", 20, Needs::Nothing},
    {"OnCreatePiping", 21, Needs::Cloth},
    {"OnEditPiping", 22, Needs::Cloth},
    {"OnTack", 23, Needs::Nothing},
    {"OnTackOnAvatar", 24, Needs::Nothing},
    {"OnEditBasting", 25, Needs::Nothing},
    {"OnLineTack", 26, Needs::Cloth},
    {"OnLineTackOnAvatar", 27, Needs::Cloth},
    {"OnEditLineTack", 28, Needs::Cloth},
    {"OnCreateChalkShape", 33, Needs::Nothing},
    {"OnAddLinePin", 38, Needs::Nothing},
    {"OnDrawCutLineOnPattern", 39, Needs::Cloth},
    {"OnDrawCutLineOnAvatar", 40, Needs::Avatar},
    {"OnEditCutLineOnPattern", 41, Needs::Cloth},
    {"OnEditCutLineOnAvatar", 42, Needs::Avatar},
    {"OnEditCutLineOnSeam", 43, Needs::Cloth},
    {"OnFlattening", 44, Needs::Avatar},
    {"OnFold3DPattern", 46, Needs::Cloth},
    {"OnEditChalkShape", 47, Needs::Nothing},
    {"OnEditGarmentMeasure", 48, Needs::Nothing},
    {"OnLinearDistanceMeasure", 49, Needs::Nothing},
    {"OnCreateZipper", 51, Needs::Cloth},
    {"OnEditLength3D", 52, Needs::Nothing},
    {"OnRoundGarmentMeasure", 53, Needs::Nothing},
    {"On3DEditing", 54, Needs::Nothing},
    {"OnCreateBinding", 55, Needs::Cloth},
    {"OnEditBinding", 56, Needs::Cloth},
};

class QtView3DToolCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"actionX_Ray", "actionEdit_Grainline_3D", "actionEdit_Pattern_in_3D",
                                 "actionSegment_Sewing_in_3D", "actionFree_Sewing_in_3D", "action_Transform_Graphic"}) {
            auto* action = new QAction(&mainWindow);
            // The tests find these actions again by object name through the view, so the names
            // have to match those the slots look for.
            action->setObjectName(QLatin1String(name));
            action->setCheckable(true);
        }
        Library* library = Library::GetInstance();
        library->SetCurrent3DTool(0);
        // The factory has to be in place before a mode is set, or the view would change its mode
        // number without getting a tool object.
        AvatarWindowToolFactory::InstallInView3D();
        view = std::make_unique<QtView3D>(&mainWindow, nullptr);
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
        frame.Set2DView(&view2D);
        view2D.SetPatternEditor(&editor);
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetClothController(nullptr);
        library->SetAvatar(nullptr);
        library->GetClothDisplayState() = ClothControllerDisplayState();
        // Leaving X-ray writes the gizmo type to the settings, which outlast the process, so it is
        // removed here to keep later runs independent.
        QSettings().remove(QStringLiteral("preference/Gizmo Option/GizmoType"));
        frame.Set3DView(nullptr);
        frame.Set2DView(nullptr);
        view.reset();
        // The factory is shared by all 3D views. Clearing it keeps later tests, such as the one on
        // a view without tools, from finding it installed.
        View3DBase::SetToolFactory(nullptr);
        library->SetCurrent3DTool(0);
    }

    QAction* Action(const char* name) { return view->FindMainWindowAction(name); }
    static int Mode() { return Library::GetInstance()->GetCurrent3DTool(); }
    void Provide(Needs needs)
    {
        // Both pointers are written each time, so whatever the previous case installed is gone:
        // Needs::Cloth leaves no avatar, and Needs::Avatar no cloth.
        Library* library = Library::GetInstance();
        library->SetClothController(needs == Needs::Cloth ? &cloth : nullptr);
        library->SetAvatar(needs == Needs::Avatar ? &avatars : nullptr);
    }
    // A mode none of the cases chooses, with its tool.
    void StartInLock()
    {
        // Because no command here leads to mode 31, a mode that is still 31 means the command was
        // refused, and any other value means it acted.
        view->SetEditMode(31, false);
        ASSERT_EQ(Mode(), 31);
        ASSERT_NE(view->GetCameraAction(), nullptr);
    }

    QWidget mainWindow;
    RecordingMainFrame frame;
    DocumentPatternEditor editor;
    ModeView2D view2D;
    SwitchedCloth cloth;
    StubAvatars avatars;
    // Declared last and so destroyed first, while the window, frame and stubs it may refer to
    // still exist.
    std::unique_ptr<QtView3D> view;
};

} // namespace

// Each command chooses its mode's tool once what it needs is there, and
// leaves the current tool (the same object) when it is not.
TEST_F(QtView3DToolCommandsTest, EachCommandChoosesItsModeOnlyWithWhatItNeeds)
{
    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE(c.slot);
        if (c.needs != Needs::Nothing) {
            // The refusal comes first: with neither cloth nor avatar, OnCreatePiping, for one, has
            // to leave mode 31 and its tool object. Comparing the pointer also catches a tool that
            // was rebuilt in the same mode.
            Provide(Needs::Nothing);
            StartInLock();
            const AvatarWindowAction* before = view->GetCameraAction();
            Invoke(*view, c.slot);
            EXPECT_EQ(Mode(), 31);
            EXPECT_EQ(view->GetCameraAction(), before);
        }
        // The same slot again from mode 31, now with just what it needs; OnCreatePiping then has
        // to give mode 21.
        Provide(c.needs);
        StartInLock();
        Invoke(*view, c.slot);
        EXPECT_EQ(Mode(), c.mode);
        EXPECT_NE(view->GetCameraAction(), nullptr);
    }
    // An avatar manager without an avatar is no avatar.
    avatars.hasRoots = false;
    // The manager is installed but reports no roots, so OnFlattening must stay at mode 31 instead
    // of going to 44.
    Provide(Needs::Avatar);
    StartInLock();
    view->OnFlattening();
    EXPECT_EQ(Mode(), 31);
}

// A tool that stops the garment's simulation does so even when chosen by
// its command.
TEST_F(QtView3DToolCommandsTest, CutLineLineTackAndFoldToolsStopTheSimulation)
{
    Library::GetInstance()->SetClothController(&cloth);
    for (const char* slot : {"OnLineTack", "OnDrawCutLineOnPattern", "OnFold3DPattern", "OnPress"}) {
        SCOPED_TRACE(slot);
        // Going back to mode 0 makes each slot a real change of tool, and simulating is set again
        // afterwards because the previous slot may have stopped it.
        view->SetEditMode(0, false);
        cloth.simulating = true;
        Invoke(*view, slot);
        // OnPress is the counterexample: the simulation has to go on after it and be stopped after
        // the other three. The std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(cloth.simulating, std::string(slot) == "OnPress");
    }
}

// The second measure command keeps the measure tool and changes its kind.
TEST_F(QtView3DToolCommandsTest, MeasureCommandsShareOneToolObject)
{
    view->OnCreateTapeMeasure();
    AvatarWindowAction* measure = view->GetCameraAction();
    ASSERT_NE(measure, nullptr);
    // The variant is not the edit mode: tape, circumference, height and edit have modes 3, 5, 7
    // and 2 but variants 1, 0, 2 and 3.
    EXPECT_EQ(measure->GetVariant(), 1);
    view->OnCreateCircumMeasure();
    EXPECT_EQ(view->GetCameraAction(), measure);
    EXPECT_EQ(measure->GetVariant(), 0);
    EXPECT_EQ(Mode(), 5);
    view->OnCreateHeightMeasure();
    EXPECT_EQ(view->GetCameraAction(), measure);
    EXPECT_EQ(measure->GetVariant(), 2);
    view->OnMeasureEdit();
    EXPECT_EQ(measure->GetVariant(), 3);
}

// With X-ray on, a measure command ends the joint view and brings back the
// saved gizmo mode; the action keeps its check. With X-ray off nothing of
// that happens.
TEST_F(QtView3DToolCommandsTest, MeasureCommandsLeaveXRayButKeepItsActionChecked)
{
    Avatar avatar;
    Library::GetInstance()->SetAvatar(&avatar);
    // The current type 2 and the saved type 3 differ, so the type read afterwards tells whether
    // the saved one was brought back.
    view->SetGizmoType(2);
    view->SetGizmoModeBeforeXRay(3);
    avatar.SetShowJoint(true);

    Action("actionX_Ray")->setChecked(false);
    view->OnCreateSurfaceTapeMeasure();
    EXPECT_EQ(Mode(), 4);
    EXPECT_TRUE(avatar.IsShowJoint(false));
    EXPECT_EQ(view->GetGizmoType(), 2);

    // No slot is connected to this action here, so checking it changes nothing by itself; the
    // changes below come from the measure command.
    Action("actionX_Ray")->setChecked(true);
    view->OnCreateSurfaceCircumMeasure();
    EXPECT_EQ(Mode(), 6);
    EXPECT_FALSE(avatar.IsShowJoint(false));
    EXPECT_EQ(view->GetGizmoType(), 3);
    // The restored type is also stored as a preference, as text: type 3 is written as "Scale".
    EXPECT_EQ(ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Gizmo Option/GizmoType")).toString(),
              QStringLiteral("Scale"));
    EXPECT_TRUE(Action("actionX_Ray")->isChecked());
    // The avatar is local to this test and is destroyed before TearDown runs, so the Library has
    // to let go of it here.
    Library::GetInstance()->SetAvatar(nullptr);
}

// The action-driven tools act only on an enabled, checked action; the
// pattern-window ones set the 2D mode first and need the pattern editor.
TEST_F(QtView3DToolCommandsTest, ActionDrivenToolsFollowTheirActionAndThePatternWindow)
{
    struct Case {
        const char* slot;
        const char* action;
        int mode;
        // -1 marks a command for which no 2D mode is checked.
        int mode2D;
    };
    const Case cases[] = {
        {"OnEditGrainline3D", "actionEdit_Grainline_3D", 8, -1},
        {"OnEditPatternIn3D", "actionEdit_Pattern_in_3D", 10, 9},
        {"OnSegmentSewingIn3D", "actionSegment_Sewing_in_3D", 12, 5},
        {"OnFreeSewingIn3D", "actionFree_Sewing_in_3D", 13, 7},
        {"OnTransformGrainline3D", "action_Transform_Graphic", 50, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        QAction* action = Action(c.action);
        // Each pair breaks just one condition, enabled but unchecked and then checked but
        // disabled, so a slot that tests only one of them fails here.
        for (const auto& [enabled, checked] : {std::pair{true, false}, std::pair{false, true}}) {
            StartInLock();
            // Cleared after the start mode is set, so that only what the slot itself does to the
            // pattern window is counted.
            view2D.switches.clear();
            view2D.refreshes = 0;
            action->setEnabled(enabled);
            action->setChecked(checked);
            Invoke(*view, c.slot);
            EXPECT_EQ(Mode(), 31);
            EXPECT_TRUE(view2D.switches.empty());
            EXPECT_EQ(view2D.refreshes, 0);
        }
        action->setEnabled(true);
        action->setChecked(true);
        StartInLock();
        view2D.switches.clear();
        Invoke(*view, c.slot);
        EXPECT_EQ(Mode(), c.mode);
        if (c.mode2D >= 0)
            EXPECT_EQ(view2D.mode, c.mode2D);
    }
    // The pattern window's own work has no 3D tool.
    view->SetEditMode(0, false);
    // The action is still enabled and checked from the loop, where this slot gave mode 10. A null
    // tool therefore means that this mode has none, not that the slot returned early.
    view->OnEditPatternIn3D();
    EXPECT_EQ(view->GetCameraAction(), nullptr);

    // Without the pattern editor the 3D tool stays.
    view2D.SetPatternEditor(nullptr);
    // The actions stay checked and enabled, so the missing pattern editor is the one thing that
    // can hold these slots back.
    StartInLock();
    for (const char* slot : {"OnEditPatternIn3D", "OnSegmentSewingIn3D", "OnFreeSewingIn3D"}) {
        Invoke(*view, slot);
        EXPECT_EQ(Mode(), 31) << slot;
    }
}

// Sewing in 3D starts from an empty selection, as one undo step.
TEST_F(QtView3DToolCommandsTest, SewingIn3DClearsTheSelectionAsOneStep)
{
    RecordingUndoStack undo;
    // Any selectable object will do; a camera is used because it needs no garment.
    Camera picked;
    picked.Select();
    Action("actionSegment_Sewing_in_3D")->setChecked(true);
    view->OnSegmentSewingIn3D();
    EXPECT_FALSE(picked.IsSelected());
    EXPECT_EQ(undo.records.size(), 1u);
    // Nothing selected: no step.
    Action("actionFree_Sewing_in_3D")->setChecked(true);
    // The first command has already emptied the selection, so the count stays at 1 although this
    // command does change the mode to 13.
    view->OnFreeSewingIn3D();
    EXPECT_EQ(Mode(), 13);
    EXPECT_EQ(undo.records.size(), 1u);
}

// The actions without behaviour here change no tool.
TEST_F(QtView3DToolCommandsTest, CommandsWithoutBehaviourLeaveTheTool)
{
    // With a cloth installed, an unchanged tool cannot be put down to a missing controller.
    Library::GetInstance()->SetClothController(&cloth);
    StartInLock();
    for (const char* slot :
         {"OnGlue", "OnCircumAvatarTape", "OnEditAvatarTape", "OnLinearAvatarTape", "OnAvatarTapeHide", "OnCutAvatar",
          "OnFreePen", "OnPolyPen", "OnComment", "OnSketchEdit", "OnDeleteSketchShape", "OnDeletePiping"}) {
        Invoke(*view, slot);
        EXPECT_EQ(Mode(), 31) << slot;
    }
}

// On the sketch board select-all clears the garment's selection and records
// nothing; elsewhere it is the tool's.
TEST_F(QtView3DToolCommandsTest, SelectAllOnTheSketchBoardOnlyClearsTheSelection)
{
    RecordingUndoStack undo;
    Library* library = Library::GetInstance();
    // TearDown does not reset the play mode, so the test keeps the old one and restores it at the
    // end.
    const PlayMode before = library->GetPlayMode();
    Camera picked;
    picked.Select();
    library->SetPlayMode(PlayModeSketch);
    view->SelectAll();
    EXPECT_FALSE(picked.IsSelected());
    EXPECT_TRUE(undo.records.empty());
    library->SetPlayMode(before);
}

// A view without its main window, main frame or tool maker: every command
// returns without touching what is missing.
TEST(QtView3DToolCommandsAlone, CommandsWithoutWindowFrameOrToolsDoNoHarm)
{
    // This test has no fixture, so it installs and clears the shared state itself. Cloth and
    // avatars are both present, so that every command in the table finds what it needs.
    Library* library = Library::GetInstance();
    SwitchedCloth cloth;
    StubAvatars avatars;
    library->SetClothController(&cloth);
    library->SetAvatar(&avatars);
    {
        // The inner block destroys the view while the cloth and avatars are still installed; the
        // Library is cleared only afterwards.
        QtView3D orphan(nullptr, nullptr);
        for (const ToolCase& c : kToolCases) {
            Invoke(orphan, c.slot);
            // The mode number changes even without a tool factory; just the tool object stays
            // null.
            EXPECT_EQ(library->GetCurrent3DTool(), c.mode) << c.slot;
            EXPECT_EQ(orphan.GetCameraAction(), nullptr) << c.slot;
        }
        for (const char* slot : {"OnEditGrainline3D", "OnTransformGrainline3D", "OnEditPatternIn3D",
                                 "OnSegmentSewingIn3D", "OnFreeSewingIn3D"}) {
            Invoke(orphan, slot);
            // 56 is the mode left by OnEditBinding, the last entry in the table. Without a main
            // window these slots have no action to find, so they must not change it.
            EXPECT_EQ(library->GetCurrent3DTool(), 56) << slot;
        }
        orphan.LeaveXRay();
        orphan.SelectAll();
    }
    library->SetClothController(nullptr);
    library->SetAvatar(nullptr);
    library->SetCurrent3DTool(0);
}

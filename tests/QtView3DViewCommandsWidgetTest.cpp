/*
 * Drives the 3D view's display, gizmo, camera, X-ray and wind slots by name and checks the state
 * they leave behind. The fixture stands in for the main window with checkable actions that carry
 * the object names the slots look up. A typical test sets an action, calls the slot directly, then
 * reads the result from the shared Library display state, the view, its camera or the recording
 * frame. Because the Library and the settings outlive a test, TearDown puts back what a test may
 * have changed. Garment, avatar and wind are installed in the Library only where a case needs
 * them, since many cases check what a slot does without them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QAction>
#include <QMetaObject>
#include <QSettings>
#include <QWidget>

#include "QtView3D.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// Adds nothing to the base; the tests need only a non-null garment controller to get past the
// slots' presence check.
class StubCloth : public Controller {};

// Keeps the arrangement flag in a plain field, so a test can read what the slot set without a real
// avatar.
class StubAvatars : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return shown; }
    void SetShowArrangementPoint(bool show) override { shown = show; }
    void RefreshSkinning() override {}
    bool shown = false;
};

// The direct connection runs the slot before this returns, so the caller can check results on its
// next line. The slot is a bare method name, not a SLOT() string. A failed assertion leaves only
// this helper, and the calling test goes on.
void Invoke(QtView3D& view, const char* slot)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&view, slot, Qt::DirectConnection)) << slot;
}

class QtView3DViewCommandsTest : public ::testing::Test {
protected:
    // The actions must exist under these exact object names and be checkable, because a plain
    // QAction has no checked state to follow. They are children of mainWindow, which deletes them.
    void SetUp() override
    {
        for (const char* name :
             {"action_SimStop", "action_ShowArrangement", "action_ShowClothFixedPoint", "action_ShowContactPoint",
              "action_ShowClothSeamLine", "actionShow_Internal_Lines", "actionShow_Bond_Skive",
              "actionShow_Seam_Spring", "action_3D_Show_Memo", "action_3D_Show_Pattern_Name",
              "actionShow_CutLine_3D_Pattern", "actionShow_CutLine_3D_Avatar", "actionShow_Puckering",
              "actionActivate_Wind", "actionShow_Wind", "action_ShowButton", "actionX_Ray"}) {
            auto* action = new QAction(&mainWindow);
            action->setObjectName(QLatin1String(name));
            action->setCheckable(true);
        }
        view = std::make_unique<QtView3D>(&mainWindow, nullptr);
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
        // The Library is shared between tests, and the scale test counts its steps from 1.
        Library::GetInstance()->SetGizmoScale(1.0f);
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetClothController(nullptr);
        library->SetAvatar(nullptr);
        library->SetWindController(nullptr);
        library->SetGizmoScale(1.0f);
        // A default-constructed state wipes out all switches a test flipped, so the next one
        // starts from the same display.
        library->GetClothDisplayState() = ClothControllerDisplayState();
        // A new view reads its gizmo mode from this entry, so a leftover value would decide the
        // starting mode of the next test's view.
        QSettings().remove(QStringLiteral("preference/Gizmo Option/GizmoType"));
        // The frame lets go of the view before the view is destroyed.
        frame.Set3DView(nullptr);
        view.reset();
    }

    // Sets only the action; the test still has to invoke the slot. The lookup result is used
    // directly, so the name must be one of those created in SetUp.
    void Check(const char* name, bool checked) { view->FindMainWindowAction(name)->setChecked(checked); }
    // Returns the live state by reference; a test that compares before and after must copy it or
    // the single value first.
    ClothControllerDisplayState& Display() { return Library::GetInstance()->GetClothDisplayState(); }

    QWidget mainWindow;
    RecordingMainFrame frame;
    StubCloth cloth;
    std::unique_ptr<QtView3D> view;
};

struct ToggleCase {
    const char* slot;
    const char* action;
    // A pointer to member lets one loop read a different switch for each row, as
    // Display().*c.setting.
    bool ClothControllerDisplayState::*setting;
    // Whether the switch acts only on a garment.
    bool needsCloth;
};

// The first five rows need a garment and the last four work without one. A new toggle also needs
// its action name in the SetUp list.
const ToggleCase kToggles[] = {
    {"OnShowContactPoint", "action_ShowContactPoint", &ClothControllerDisplayState::ShowConstraint, true},
    {"OnShowInternalLine", "actionShow_Internal_Lines", &ClothControllerDisplayState::ShowInternalLine, true},
    {"OnShowSeamlineSpring", "actionShow_Seam_Spring", &ClothControllerDisplayState::ShowSeamSpring, true},
    {"OnShowMemo", "action_3D_Show_Memo", &ClothControllerDisplayState::ShowMemo, true},
    {"OnShowPatternName", "action_3D_Show_Pattern_Name", &ClothControllerDisplayState::ShowPatternName, true},
    {"OnShowInternalPolygon", "actionShow_Bond_Skive", &ClothControllerDisplayState::ShowInternalPolygon, false},
    {"OnShowCutLine3DPattern", "actionShow_CutLine_3D_Pattern", &ClothControllerDisplayState::ShowCutLine3DPattern,
     false},
    {"OnShowCutLine3DAvatar", "actionShow_CutLine_3D_Avatar", &ClothControllerDisplayState::ShowCutLine3DAvatar, false},
    {"OnShowPuckering", "actionShow_Puckering", &ClothControllerDisplayState::ShowPuckering, false},
};

} // namespace

// Each toggle copies its action's state both ways; without a garment those
// that need one leave their switch alone.
TEST_F(QtView3DViewCommandsTest, ShowTogglesFollowTheirActionAndWaitForAGarment)
{
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.slot);
        // The previous row left the garment installed, so it is removed again before the refusal
        // is checked.
        Library::GetInstance()->SetClothController(nullptr);
        const bool before = Display().*c.setting;
        // The action is set to the opposite of the switch so that copying and refusing give
        // different results. With a switch at false, a row that needs a garment must stay false
        // and any other must become true.
        Check(c.action, !before);
        Invoke(*view, c.slot);
        EXPECT_EQ(Display().*c.setting, c.needsCloth ? before : !before);

        Library::GetInstance()->SetClothController(&cloth);
        // Ends on the original value. For a row that needs no garment the switch already holds
        // !before here, so the second pass is the one that shows a change.
        for (const bool checked : {!before, before}) {
            Check(c.action, checked);
            Invoke(*view, c.slot);
            EXPECT_EQ(Display().*c.setting, checked);
        }
    }
}

// Without a garment, a tool, a camera, a pattern editor or an avatar, each
// family of commands refuses without touching anything.
TEST_F(QtView3DViewCommandsTest, EachFamilyRefusesWithItsObjectAbsent)
{
    Library* library = Library::GetInstance();
    // The cases below prove a refusal only if these objects are really missing.
    ASSERT_EQ(library->GetClothController(), nullptr);
    ASSERT_EQ(library->GetPatternEditor(), nullptr);
    ASSERT_EQ(library->GetAvatar(), nullptr);
    // The widget programs install no tool factory: no mode has a tool.
    ASSERT_EQ(view->GetCameraAction(), nullptr);

    {
        SCOPED_TRACE("the garment's switches and seam display without a garment");
        // Both actions disagree with their switches, so a slot that ran without a garment would
        // visibly change them.
        Check("action_ShowClothFixedPoint", !Display().ShowUserSpecifiedConstraint);
        Check("action_ShowClothSeamLine", !Display().ShowSeamLine);
        const ClothControllerDisplayState before = Display();
        for (const char* slot : {"OnClothFixedpoint", "OnClothSeamline", "OnShowLineLength", "OnClothHide"})
            Invoke(*view, slot);
        EXPECT_EQ(Display().ShowUserSpecifiedConstraint, before.ShowUserSpecifiedConstraint);
        EXPECT_EQ(Display().ShowSeamLine, before.ShowSeamLine);
    }
    {
        SCOPED_TRACE("the cloth display modes without a tool");
        // With a garment present, the missing tool is the only absence this case is about.
        library->SetClothController(&cloth);
        const int mode = Display().GetClothRenderMode();
        for (const char* slot :
             {"OnClothThick", "OnClothTexture", "OnClothFill", "OnClothTransparent", "OnClothWireframe"})
            Invoke(*view, slot);
        EXPECT_EQ(Display().GetClothRenderMode(), mode);
        library->SetClothController(nullptr);
    }
    {
        SCOPED_TRACE("the gizmo modes without a gizmo tool: only the mode and its setting");
        Invoke(*view, "OnSetScaleGizmoMode");
        EXPECT_EQ(view->GetGizmoType(), 3);
        EXPECT_EQ(ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Gizmo Option/GizmoType")).toString(),
                  QStringLiteral("Scale"));
    }
    {
        SCOPED_TRACE("the arrangement points and volumes without an avatar");
        // No state is compared here; the case passes when the slots are found and return with no
        // avatar.
        Check("action_ShowArrangement", true);
        Invoke(*view, "OnShowArrangement");
        Invoke(*view, "OnShowPan");
        Invoke(*view, "OnAvatarProperty");
    }
    {
        SCOPED_TRACE("the wind commands without a wind, the buttons without a pattern editor");
        Check("action_ShowButton", !Display().ShowButton);
        const bool buttons = Display().ShowButton;
        // Drops calls recorded by the earlier cases, so that an empty list speaks for these four
        // slots alone.
        frame.viewCalls.clear();
        for (const char* slot : {"OnActivateWind", "OnShowWind", "OnSetWindProperty", "OnShowButton"})
            Invoke(*view, slot);
        EXPECT_TRUE(frame.viewCalls.isEmpty()) << frame.viewCalls.join(' ').toStdString();
        EXPECT_EQ(Display().ShowButton, buttons);
    }
    {
        SCOPED_TRACE("focus without a pattern editor keeps the camera");
        Camera* camera = view->GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        camera->SetPivot(vec3(5.0f, 6.0f, 7.0f));
        Invoke(*view, "OnFocusZoom");
        EXPECT_FLOAT_EQ(camera->GetPivot().y, 6.0f);
    }
    {
        SCOPED_TRACE("the views, focus and camera page without a camera");
        Camera* camera = view->GetCurrentCamera();
        // The pointer is kept in a local and put back after the loop, so the view runs without a
        // camera only for these slots.
        view->SetCurrentCamera(nullptr);
        for (const char* slot : {"OnCamFront", "OnCamBack", "OnCamLeft", "OnCamRight", "OnCamFrontLeft",
                                 "OnCamFrontRight", "OnCamTop", "OnCamBottom", "OnFocusZoom", "OnShowArrangement"})
            Invoke(*view, slot);
        view->SetCurrentCamera(camera);
    }
}

// Checks three things in turn: each mode's number and stored text, a second view picking up the
// stored mode, and the limits of the scale.
TEST_F(QtView3DViewCommandsTest, GizmoModesAreStoredAndTheScaleStaysWithinItsBounds)
{
    const struct {
        const char* slot;
        int type;
        const char* text;
    } modes[] = {{"OnSetWorldGizmoMode", 0, "World"},
                 {"OnSetScreenGizmoMode", 1, "Screen"},
                 {"OnSetLocalGizmoMode", 2, "Local"},
                 {"OnSetScaleGizmoMode", 3, "Scale"}};
    for (const auto& mode : modes) {
        Invoke(*view, mode.slot);
        EXPECT_EQ(view->GetGizmoType(), mode.type) << mode.slot;
        EXPECT_EQ(ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Gizmo Option/GizmoType")).toString(),
                  QLatin1String(mode.text));
    }
    // A new view takes the stored mode.
    Invoke(*view, "OnSetLocalGizmoMode");
    // The loop above ended on Scale, so Local is stored first and 2 can't be mistaken for the
    // loop's last mode, 3.
    EXPECT_EQ(QtView3D(&mainWindow, nullptr).GetGizmoType(), 2);

    Library* library = Library::GetInstance();
    for (int i = 0; i < 6; ++i)
        Invoke(*view, "OnIncreaseGizmoScale");
    // Six increases from 1 must end on exactly 16, the upper limit.
    EXPECT_FLOAT_EQ(library->GetGizmoScale(), 16.0f);
    // From 0.6 one decrease lands on 0.3, and the next must leave it there, which shows 0.3 as the
    // lower limit.
    library->SetGizmoScale(0.6f);
    Invoke(*view, "OnDecreaseGizmoScale");
    EXPECT_FLOAT_EQ(library->GetGizmoScale(), 0.3f);
    Invoke(*view, "OnDecreaseGizmoScale");
    EXPECT_FLOAT_EQ(library->GetGizmoScale(), 0.3f);
    Invoke(*view, "OnResetGizmoScale");
    EXPECT_FLOAT_EQ(library->GetGizmoScale(), 1.0f);
}

// The X-ray display takes the local gizmo while it is on and gives the kept
// mode back when it goes off; without an avatar only the gizmo changes.
TEST_F(QtView3DViewCommandsTest, XRayTakesTheLocalGizmoAndGivesTheKeptModeBack)
{
    // Starts from Scale, 3, so that the return from X-ray can be told apart from the local mode,
    // 2.
    Invoke(*view, "OnSetScaleGizmoMode");
    Check("actionX_Ray", true);
    Invoke(*view, "OnAvatarXRay");
    EXPECT_EQ(view->GetGizmoType(), 2);
    Check("actionX_Ray", false);
    Invoke(*view, "OnAvatarXRay");
    EXPECT_EQ(view->GetGizmoType(), 3);

    Avatar avatar;
    Library::GetInstance()->SetAvatar(&avatar);
    Invoke(*view, "OnSetWorldGizmoMode");
    Check("actionX_Ray", true);
    Invoke(*view, "OnAvatarXRay");
    EXPECT_TRUE(avatar.IsShowJoint(false));
    EXPECT_EQ(view->GetGizmoType(), 2);
    // The setting is overwritten with Local too, so the mode to return to, World, has to be kept
    // somewhere other than in this entry.
    EXPECT_EQ(ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Gizmo Option/GizmoType")).toString(),
              QStringLiteral("Local"));
    Check("actionX_Ray", false);
    Invoke(*view, "OnAvatarXRay");
    EXPECT_FALSE(avatar.IsShowJoint(false));
    EXPECT_EQ(view->GetGizmoType(), 0);
    // The avatar is a local of this test, so the Library must drop it before it goes out of scope.
    Library::GetInstance()->SetAvatar(nullptr);
}

// The named views look along the axes they name; top and bottom sit at
// their heights over the scene.
TEST_F(QtView3DViewCommandsTest, CameraViewsLookAlongTheirAxes)
{
    Camera* camera = view->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const struct {
        const char* slot;
        vec3 direction;
    } views[] = {{"OnCamFront", vec3(0, 0, -1)},
                 {"OnCamBack", vec3(0, 0, 1)},
                 {"OnCamTop", vec3(0, -1, 0)},
                 {"OnCamBottom", vec3(0, 1, 0)}};
    for (const auto& v : views) {
        Invoke(*view, v.slot);
        const vec3 d = camera->GetViewDirection();
        // A dot product near 1 means the directions agree. For unit vectors, 0.9 allows a tilt of
        // about 25 degrees, so a view need not lie exactly on its axis.
        EXPECT_GT(d.x * v.direction.x + d.y * v.direction.y + d.z * v.direction.z, 0.9f) << v.slot;
    }
    // The loop ended on the bottom view, so the top view is chosen again before its height is
    // read.
    Invoke(*view, "OnCamTop");
    EXPECT_NEAR(camera->GetPosition().y, 3500.0f, 1.0f);
    Invoke(*view, "OnCamBottom");
    EXPECT_NEAR(camera->GetPosition().y, -1500.0f, 1.0f);
}

// While action_SimStop is checked, a request to show the points is refused. Once it is unchecked
// the points appear and the camera pivot moves to the scene centre; unchecking the arrangement
// action hides them again.
TEST_F(QtView3DViewCommandsTest, ArrangementPointsStayWhileTheGarmentSimulates)
{
    StubAvatars avatars;
    Library::GetInstance()->SetAvatar(&avatars);
    Check("action_ShowArrangement", true);
    Check("action_SimStop", true);
    Invoke(*view, "OnShowArrangement");
    EXPECT_FALSE(avatars.shown);
    Check("action_SimStop", false);
    Camera* camera = view->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // Moves the pivot away first, so the comparison with the scene centre shows that the slot
    // moved it.
    camera->SetPivot(vec3(100.0f, 100.0f, 100.0f));
    Invoke(*view, "OnShowArrangement");
    EXPECT_TRUE(avatars.shown);
    const vec3 centre = Library::GetInstance()->GetSceneCenter();
    EXPECT_FLOAT_EQ(camera->GetPivot().x, centre.x);
    EXPECT_FLOAT_EQ(camera->GetPivot().y, centre.y);
    Check("action_ShowArrangement", false);
    Invoke(*view, "OnShowArrangement");
    EXPECT_FALSE(avatars.shown);
}

// This slot has no action to follow and flips the view's own flag, so the test compares with the
// starting value instead of assuming one.
TEST_F(QtView3DViewCommandsTest, CartoonRenderingTogglesOnEveryCall)
{
    const bool before = view->IsCartoonRendering();
    Invoke(*view, "OnCartoonRendering");
    EXPECT_NE(view->IsCartoonRendering(), before);
    Invoke(*view, "OnCartoonRendering");
    EXPECT_EQ(view->IsCartoonRendering(), before);
}

// The wind is switched on and then off through its actions. Its property slot must select the wind
// and ask the frame for exactly one thing, the item's properties.
TEST_F(QtView3DViewCommandsTest, TheWindFollowsItsActionsAndShowsItsPage)
{
    WindController wind;
    Library* library = Library::GetInstance();
    library->SetWindController(&wind);
    for (const bool on : {true, false}) {
        Check("actionActivate_Wind", on);
        Check("actionShow_Wind", on);
        Invoke(*view, "OnActivateWind");
        Invoke(*view, "OnShowWind");
        EXPECT_EQ(wind.IsActivated(), on);
        EXPECT_EQ(wind.IsVisible(), on);
    }
    frame.viewCalls.clear();
    Invoke(*view, "OnSetWindProperty");
    EXPECT_TRUE(wind.IsSelected());
    EXPECT_EQ(frame.viewCalls, QStringList{QStringLiteral("ShowItemProperties")});
    // The slot left the wind selected, and it is a local, so the selection is cleared while it
    // still exists.
    library->ClearSelection();
}

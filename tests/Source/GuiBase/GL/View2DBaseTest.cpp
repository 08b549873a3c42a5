#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QSettings>

#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "support/RecordingUndoStack.h"
#include "support/ViewControlCodes.h"

using namespace Quilvane;

TEST(View2DBase, TheSketchModeDrawsWithTheSketchCamera)
{
    View2DBase view;
    ASSERT_NE(view.GetPatternCamera(), view.GetSketchCamera());
    for (Camera* camera : {view.GetPatternCamera(), view.GetSketchCamera()}) {
        EXPECT_FLOAT_EQ(camera->GetPosition().y, 1000.0f);
        EXPECT_FLOAT_EQ(camera->GetPosition().z, 1000.0f);
        EXPECT_FLOAT_EQ(camera->GetHalfWidth(), 1500.0f);
    }
    EXPECT_EQ(view.GetActive2DCamera(), view.GetPatternCamera());
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    EXPECT_EQ(view.GetActive2DCamera(), view.GetSketchCamera());
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    EXPECT_FALSE(view.IsContextMenuSuppressed());
}

TEST(View2DBase, TheWheelZoomsTheActiveCameraAboutThePointUnderTheCursor)
{
    View2DBase view;
    view.Resize(800, 600);
    Camera* camera = view.GetActive2DCamera();
    camera->SetViewportSize(0, 0, 800, 600);
    const float halfWidth = camera->GetHalfWidth();
    const vec3 before = camera->GetPosition();
    // At the centre nothing moves but the extent: 1/500 of it per unit.
    view.OnWheel2D(120, 400.0f, 300.0f);
    EXPECT_FLOAT_EQ(camera->GetHalfWidth(), halfWidth + halfWidth / 500.0f * 120.0f);
    EXPECT_NEAR(camera->GetPosition().x, before.x, 1e-3f);
    EXPECT_NEAR(camera->GetPosition().y, before.y, 1e-3f);
    EXPECT_EQ(view.GetInteractionState(), 2);
    // Off centre the camera moves so that the point stays where it was.
    const float widthBefore = camera->GetHalfWidth();
    view.OnWheel2D(-120, 800.0f, 300.0f);
    EXPECT_LT(camera->GetHalfWidth(), widthBefore);
    EXPECT_GT(camera->GetPosition().x, before.x);
}

namespace {

// A view tool that records what reaches its model-space handlers and hands
// out an undo record for a press.
class RecordingTool : public PatternWindowAction, public PatternWindowSnappingBase {
public:
    explicit RecordingTool(PatternWindowHost* host) : PatternWindowAction(host) { SetSnapOptions(kSnapToGrid); }
    bool ViewPixelPress(const ViewPointerEvent& event) override
    {
        PatternWindowAction::ViewPixelPress(event);
        return takeViewEvents;
    }
    bool ViewPixelRelease(const ViewPointerEvent&) override { return takeViewEvents; }
    void ViewPress(const vec2& point, std::unique_ptr<UnReFunction>& record) override
    {
        pressedAt.push_back(point);
        record = std::make_unique<UnReFunction>(nullptr, UnReKindGeneral, QStringLiteral("Press"));
    }
    void ViewRelease(const vec2& point, std::unique_ptr<UnReFunction>&) override { releasedAt.push_back(point); }
    void ViewDrag(const vec2& point, const vec2&) override { movedAt.push_back(point); }
    void ViewPixelPressDone(const ViewPointerEvent& event) override { afterPress.push_back(event.windowPoint); }

    bool takeViewEvents = false;
    std::vector<vec2> pressedAt, releasedAt, movedAt, afterPress;
};

class ToolView : public View2DBase {
public:
    ToolView()
    {
        Resize(800, 600);
        GetActive2DCamera()->SetViewportSize(0, 0, 800, 600);
    }
    RecordingTool* InstallRecordingTool()
    {
        auto tool = std::make_unique<RecordingTool>(this);
        RecordingTool* kept = tool.get();
        ReplaceViewTool(std::move(tool));
        return kept;
    }
    void ShowDefaultContextMenu(const vec2& point, int kind) override
    {
        menuPoint = point;
        menuKind = kind;
    }
    void Refresh() override { ++refreshes; }
    vec2 menuPoint{-1.0f, -1.0f};
    int menuKind = 0;
    int refreshes = 0;
};

MouseEventRecord At(int x, int y, int buttons = 0)
{
    MouseEventRecord event;
    event.x = x;
    event.y = y;
    event.screenX = x + 1000;
    event.screenY = y + 2000;
    event.buttons = buttons;
    return event;
}

} // namespace

TEST(View2DBase, TheViewToolIsKeptForItsModeAndReplacedForAnother)
{
    View2DBase view;
    PatternWindowAction* first = view.GetViewTool();
    ASSERT_NE(dynamic_cast<PatternWindowDummyAction*>(first), nullptr);
    view.SyncEditMode(21);
    PatternWindowAction* second = view.GetViewTool();
    EXPECT_EQ(second->GetMode(), 21);
    view.SyncEditMode(21);
    EXPECT_EQ(view.GetViewTool(), second);
    // Modes compare as 16-bit values.
    view.SyncEditMode(21 + 65536);
    EXPECT_EQ(view.GetViewTool(), second);
    view.SyncEditMode(35);
    EXPECT_EQ(view.GetViewTool()->GetMode(), 35);
    EXPECT_NE(dynamic_cast<PatternWindowDummyAction*>(view.GetViewTool()), nullptr);
}

// The grid switches and spacing belong to every 2D tool, so the fresh view
// tool of a new mode keeps what the last one was given.
TEST(View2DBase, TheGridSettingsOutlastTheViewToolOfAMode)
{
    View2DBase view;
    auto* snapping = dynamic_cast<PatternWindowSnappingBase*>(view.GetViewTool());
    ASSERT_NE(snapping, nullptr);
    snapping->SetGridOn(true);
    snapping->SetGridVisible(true);
    snapping->SetSnapDistance(5.0f);
    view.SyncEditMode(35);
    auto* next = dynamic_cast<PatternWindowSnappingBase*>(view.GetViewTool());
    ASSERT_NE(next, snapping);
    EXPECT_TRUE(next->IsGridOn());
    EXPECT_TRUE(next->IsGridVisible());
    EXPECT_FLOAT_EQ(next->GetSnapDistance(), 5.0f);
}

// What the view-level hooks decline reaches the tool at the model point:
// snapped for a press and a move, as it is for a release; a press's undo
// record goes onto the editor's stack and the after-press hook always runs.
TEST(View2DBase, DeclinedEventsReachTheToolAtTheModelPoint)
{
    QuilvanixTest::RecordingUndoStack undo;
    ToolView view;
    RecordingTool* tool = view.InstallRecordingTool();
    // Whole centimetres.
    PatternWindowSnappingBase::SetGridOn(true);
    const vec2 model = view.WindowToModel(vec2(403.0f, 296.0f));
    const vec2 snapped(std::round(model.x / 10.0f) * 10.0f, std::round(model.y / 10.0f) * 10.0f);
    // The centre of the view is the camera's x and y; up on the screen is
    // up in the model.
    const vec2 centre = view.WindowToModel(vec2(400.0f, 300.0f));
    EXPECT_NEAR(centre.x, view.GetActive2DCamera()->GetPosition().x, 1e-3f);
    EXPECT_GT(model.y, centre.y);

    view.OnMousePress(At(403, 296));
    view.OnMouseMove(At(403, 296), vec2(1.0f, 0.0f));
    view.OnMouseRelease(At(403, 296));
    ASSERT_EQ(tool->pressedAt.size(), 1u);
    EXPECT_FLOAT_EQ(tool->pressedAt[0].x, snapped.x);
    EXPECT_FLOAT_EQ(tool->pressedAt[0].y, snapped.y);
    ASSERT_EQ(tool->movedAt.size(), 1u);
    EXPECT_FLOAT_EQ(tool->movedAt[0].x, snapped.x);
    ASSERT_EQ(tool->releasedAt.size(), 1u);
    EXPECT_FLOAT_EQ(tool->releasedAt[0].x, model.x);
    EXPECT_FLOAT_EQ(tool->releasedAt[0].y, model.y);
    ASSERT_EQ(undo.records.size(), 1u);
    EXPECT_EQ(undo.records[0]->GetText(), QStringLiteral("Press"));
    EXPECT_EQ(tool->afterPress.size(), 1u);
    EXPECT_EQ(view.refreshes, 3);

    // A view-level hook that takes the event keeps it from the tool, but
    // the after-press hook still runs.
    tool->takeViewEvents = true;
    view.OnMousePress(At(10, 10));
    view.OnMouseRelease(At(10, 10));
    EXPECT_EQ(tool->pressedAt.size(), 1u);
    EXPECT_EQ(tool->releasedAt.size(), 1u);
    EXPECT_EQ(tool->afterPress.size(), 2u);
    EXPECT_FLOAT_EQ(tool->GetPressPoint().x, 10.0f);
}

TEST(View2DBase, TheBaseToolPansWithThePanningBindingAndOpensTheMenuOnRelease)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    settings.remove(QStringLiteral("3D ViewControl"));
    ASSERT_TRUE(WriteViewControlPreset(settings, 1));
    settings.endGroup();
    Library* library = Library::GetInstance();
    library->ReloadAVPreset();
    ToolView view;
    Camera* camera = view.GetActive2DCamera();
    const vec3 before = camera->GetPosition();

    // The middle button pans: the drawing follows the mouse, so the camera
    // moves the other way.
    view.OnMousePress(At(400, 300, QuilvanixTest::kMiddle));
    EXPECT_FLOAT_EQ(view.GetViewTool()->GetPressPoint().x, 400.0f);
    view.OnMouseMove(At(450, 300, QuilvanixTest::kMiddle), vec2(-50.0f, 0.0f));
    EXPECT_EQ(view.GetInteractionState(), 1);
    EXPECT_LT(camera->GetPosition().x, before.x);
    // A drag without a binding is declined and moves nothing.
    const vec3 panned = camera->GetPosition();
    view.OnMouseMove(At(460, 300, QuilvanixTest::kLeft), vec2(-10.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->GetPosition().x, panned.x);

    // The release clears the selection and asks for the view's menu.
    Element element;
    element.Select();
    view.OnMouseRelease(At(460, 300));
    EXPECT_FALSE(element.IsSelected());
    EXPECT_EQ(view.menuKind, 1);
    EXPECT_FLOAT_EQ(view.menuPoint.x, 1460.0f);
    EXPECT_FLOAT_EQ(view.menuPoint.y, 2300.0f);
    library->SetHeldMouseButtons(0);
}

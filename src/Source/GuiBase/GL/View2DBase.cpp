/*
 * Passes mouse and wheel input of the 2D pattern window to its view tool and maps window points to
 * pattern coordinates. The view owns two cameras, and the Library's play mode decides at each call
 * which of them is active, so a change of mode needs no further step here. Each mouse handler
 * first records the held keys and buttons, then calls the tool, then refreshes the view.
 */
#include "Source/GuiBase/GL/View2DBase.h"

#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

namespace Quilvane {

namespace {

std::unique_ptr<Camera> MakePatternCamera()
{
    auto camera = std::make_unique<Camera>();
    camera->SetOrthoWidth(1500.0f);
    camera->SetPosition(vec3(0.0f, 1000.0f, 1000.0f));
    return camera;
}

} // namespace

View2DBase::View2DBase()
    : m_Camera(MakePatternCamera())
    , m_SketchCamera(MakePatternCamera())
    , m_ViewTool(std::make_unique<PatternWindowDummyAction>(this))
{
}

View2DBase::~View2DBase() = default;

Camera* View2DBase::GetActive2DCamera() const
{
    return Library::GetInstance()->GetPlayMode() == PlayModeSketch ? m_SketchCamera.get() : m_Camera.get();
}

int View2DBase::GetEditorMode() const
{
    return Library::GetInstance()->GetPatternEditorMode();
}

void View2DBase::OnWheel2D(int delta, float x, float y)
{
    m_ViewTool->OnViewWheel(delta, vec2(x, y));
    Refresh();
}

// A changed mode replaces the tool instead of updating it, so whatever the old tool had in
// progress goes with it, and a pointer taken from GetViewTool before the call is no longer valid.
void View2DBase::SyncEditMode(int mode)
{
    // Modes are 16-bit values wherever the editor keeps them.
    if (static_cast<int16_t>(m_ViewTool->GetMode()) == static_cast<int16_t>(mode))
        return;
    m_ViewTool = std::make_unique<PatternWindowDummyAction>(this);
    m_ViewTool->SetMode(mode);
}

vec2 View2DBase::WindowToModel(const vec2& windowPoint) const
{
    const Camera* camera = GetActive2DCamera();
    // Window y runs down from the top, while the camera counts up from the bottom: in a viewport
    // 600 high, y = 100 becomes 500.
    const vec2 bottomLeft(windowPoint.x, static_cast<float>(GetViewportHeight()) - windowPoint.y);
    return camera->NormalizedToWorld2D(camera->WindowToNormalized(bottomLeft));
}

ViewPointerEvent View2DBase::ToolRecord(const MouseEventRecord& event)
{
    ViewPointerEvent record;
    record.windowPoint = vec2(static_cast<float>(event.x), static_cast<float>(event.y));
    record.screenPoint = vec2(static_cast<float>(event.screenX), static_cast<float>(event.screenY));
    record.button = event.button;
    return record;
}

void View2DBase::OnMousePress(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    m_ViewTool->OnViewPress(ToolRecord(event));
    Refresh();
}

void View2DBase::OnMouseRelease(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    m_ViewTool->OnViewRelease(ToolRecord(event));
    Refresh();
}

void View2DBase::OnMouseMove(const MouseEventRecord& event, const vec2& delta)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    m_ViewTool->OnViewMove(ToolRecord(event), delta);
    Refresh();
}

} // namespace Quilvane

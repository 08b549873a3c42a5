/*
 * Turns window mouse and wheel events into camera moves and tool calls for the 2D view. Each mouse
 * event is offered to the tool's view hook first; when that declines, the point is flipped, mapped
 * through the active camera and handed to the tool's model-space handler. Undo records from a
 * press or release go to the undo stack. The camera is looked up by play mode on each use, so the
 * same path serves both cameras.
 */
#include "Source/GuiBase/GL/View2DBase.h"

#include <cmath>
#include <cstdint>

#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/AVPreset.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/UnReFunction.h"
#include "Source/PatternEditor/UndoStackHolder.h"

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

// The tool gets this while the view is still under construction, so a tool constructor must not
// count on a derived view's overrides.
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
    const AVPreset* preset = Library::GetInstance()->GetAVPreset();
    const float increment = preset != nullptr ? preset->GetZoomIncrement() : 1.0f;
    const bool forward = preset == nullptr || preset->GetZoomDirection() != 0;
    // The fraction of the increment is dropped before multiplying: 2.7 with delta 120 gives 240
    // steps, not 324.
    const int steps = SaturatingCast<int>(std::trunc(increment) * static_cast<float>(delta));
    // Negating as a double keeps the lowest int from overflowing; the result is then clamped to 16
    // bits, so 40000 becomes 32767.
    const auto wheel = SaturatingCast<int16_t>(static_cast<double>(forward ? steps : -static_cast<double>(steps)));
    GetActive2DCamera()->ZoomOrthoAtCursor(wheel, vec2(x, static_cast<float>(GetViewportHeight()) - y));
    m_ViewTool->SetInteractionState(2);
    Refresh();
}

void View2DBase::SyncEditMode(int mode)
{
    // Modes are 16-bit values wherever the editor keeps them.
    if (static_cast<int16_t>(m_ViewTool->GetMode()) == static_cast<int16_t>(mode))
        return;
    // The old tool is destroyed here with its press point and interaction state, so pointers to it
    // must not be kept across a mode change.
    m_ViewTool = std::make_unique<PatternWindowDummyAction>(this);
    m_ViewTool->SetMode(mode);
}

vec2 View2DBase::WindowToModel(const vec2& windowPoint) const
{
    const Camera* camera = GetActive2DCamera();
    const vec2 bottomLeft(windowPoint.x, static_cast<float>(GetViewportHeight()) - windowPoint.y);
    return camera->NormalizedToWorld2D(camera->WindowToNormalized(bottomLeft));
}

PatternWindowMouseRecord View2DBase::ToolRecord(const MouseEventRecord& event)
{
    PatternWindowMouseRecord record;
    record.windowPoint = vec2(static_cast<float>(event.x), static_cast<float>(event.y));
    record.screenPoint = vec2(static_cast<float>(event.screenX), static_cast<float>(event.screenY));
    record.button = event.button;
    return record;
}

vec2 View2DBase::SnappedModelPoint(const vec2& windowPoint) const
{
    const vec2 model = WindowToModel(windowPoint);
    // A cross-cast between unrelated bases: a tool that does not derive from the snapping base
    // yields null and the point stays unsnapped.
    auto* snapping = dynamic_cast<PatternWindowSnappingBase*>(m_ViewTool.get());
    return snapping != nullptr ? snapping->SnapModelPoint(model) : model;
}

void View2DBase::PushUndo(std::unique_ptr<UnReFunction> record)
{
    if (!record)
        return;
    // Without a pattern editor's stack (batch runs) the record is dropped.
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::move(record));
}

void View2DBase::OnMousePress(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    const PatternWindowMouseRecord record = ToolRecord(event);
    if (!m_ViewTool->OnViewPress(record))
        PushUndo(m_ViewTool->OnPressAt(SnappedModelPoint(record.windowPoint), record));
    // Runs even when the view hook took the press.
    m_ViewTool->AfterPress(record.windowPoint);
    Refresh();
}

void View2DBase::OnMouseRelease(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    const PatternWindowMouseRecord record = ToolRecord(event);
    // The release point is not snapped, unlike press and move. The default hook takes every
    // release, so only a tool that overrides it gets here.
    if (!m_ViewTool->OnViewRelease(record))
        PushUndo(m_ViewTool->OnReleaseAt(WindowToModel(record.windowPoint), record));
    Refresh();
}

void View2DBase::OnMouseMove(const MouseEventRecord& event, const vec2& delta)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    const PatternWindowMouseRecord record = ToolRecord(event);
    if (!m_ViewTool->OnViewDrag(record, delta))
        m_ViewTool->OnMoveAt(SnappedModelPoint(record.windowPoint), delta, record);
    Refresh();
}

} // namespace Quilvane

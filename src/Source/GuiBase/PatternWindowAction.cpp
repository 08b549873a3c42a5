#include "Source/GuiBase/PatternWindowAction.h"

#include <cmath>
#include <cstdint>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

vec2 PatternWindowHost::PixelToPattern(const vec2& windowPoint) const
{
    const Camera* camera = GetActive2DCamera();
    if (camera == nullptr)
        return windowPoint;
    return camera->NormalizedToWorld2D(camera->WindowToNormalized(camera->FlipWindowY(windowPoint)));
}

PatternWindowAction::~PatternWindowAction() = default;

int16_t PatternWindowAction::WheelZoomSteps(float amount)
{
    const AVPreset* preset = Library::GetInstance()->GetAVPreset();
    const float increment = preset != nullptr ? preset->GetZoomIncrement() : 1.0f;
    const bool forward = preset == nullptr || preset->GetZoomDirection() != 0;
    const auto steps = SaturatingCast<int16_t>(std::trunc(increment * amount));
    return forward ? steps : SaturatingCast<int16_t>(-static_cast<float>(steps));
}

PatternWindowHost* PatternWindowAction::GetView() const
{
    return host != nullptr ? host : Library::GetInstance()->GetView2D();
}

Camera* PatternWindowAction::GetCamera() const
{
    PatternWindowHost* view = GetView();
    return view != nullptr ? view->GetActive2DCamera() : nullptr;
}

PatternEditor* PatternWindowAction::GetPatternEditor()
{
    return Library::GetInstance()->GetPatternEditor();
}

vec2 PatternWindowAction::ViewToPattern(const vec2& windowPoint) const
{
    PatternWindowHost* view = GetView();
    return view != nullptr ? view->PixelToPattern(windowPoint) : windowPoint;
}

bool PatternWindowAction::ViewPixelPress(const ViewPointerEvent& event)
{
    pressPoint = event.windowPoint;
    return false;
}

bool PatternWindowAction::ViewPixelDrag(const ViewPointerEvent& event, const vec2& delta)
{
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return false;
    if (IsZoomInput()) {
        const vec2 moved = event.windowPoint - pressPoint;
        // The larger axis of the drag; a tie counts as vertical.
        const float along = std::fabs(moved.x) > std::fabs(moved.y) ? moved.x : moved.y;
        camera->ZoomOrthoByWheel(WheelZoomSteps(4.0f * along));
        interactionState = 2;
        pressPoint = event.windowPoint;
        return true;
    }
    if (IsPopupMenuInput() || !IsPanningInput())
        return false;
    camera->PanByPixels(camera->GetViewportWidth(), camera->GetViewportHeight(), vec2(-delta.x, -delta.y));
    interactionState = 1;
    return true;
}

bool PatternWindowAction::ViewPixelRelease(const ViewPointerEvent& event)
{
    PatternWindowHost* view = GetView();
    if (view == nullptr)
        return false;
    Library::GetInstance()->ClearSelection();
    view->ShowDefaultContextMenu(event.screenPoint, 1);
    return true;
}

vec2 PatternWindowAction::SnappedPatternPoint(const vec2& windowPoint)
{
    const vec2 point = ViewToPattern(windowPoint);
    auto* snapping = dynamic_cast<PatternWindowSnappingBase*>(this);
    return snapping != nullptr ? snapping->Snap(point) : point;
}

void PatternWindowAction::PushUndo(std::unique_ptr<UnReFunction> record)
{
    if (!record)
        return;
    // Without a pattern editor's stack (batch runs) the record is dropped.
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::move(record));
}

void PatternWindowAction::OnViewPress(const ViewPointerEvent& event)
{
    if (!ViewPixelPress(event)) {
        std::unique_ptr<UnReFunction> record;
        ViewPress(SnappedPatternPoint(event.windowPoint), record);
        PushUndo(std::move(record));
    }
    ViewPixelPressDone(event);
}

void PatternWindowAction::OnViewRelease(const ViewPointerEvent& event)
{
    if (ViewPixelRelease(event))
        return;
    std::unique_ptr<UnReFunction> record;
    ViewRelease(ViewToPattern(event.windowPoint), record);
    PushUndo(std::move(record));
}

void PatternWindowAction::OnViewMove(const ViewPointerEvent& event, const vec2& delta)
{
    if (!ViewPixelDrag(event, delta))
        ViewDrag(SnappedPatternPoint(event.windowPoint), delta);
}

void PatternWindowAction::OnViewWheel(int delta, const vec2& windowPoint)
{
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    camera->ZoomOrthoAtCursor(WheelZoomSteps(static_cast<float>(delta)), camera->FlipWindowY(windowPoint));
    interactionState = 2;
}

} // namespace Quilvane

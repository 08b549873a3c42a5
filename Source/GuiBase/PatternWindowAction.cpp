/*
 * Gives 2D tools their default navigation: a press is remembered, a drag zooms or pans the host's
 * camera, and a release clears the selection and opens a menu.
 */
#include "Source/GuiBase/PatternWindowAction.h"

#include <cstdint>

#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/ViewControlInput.h"

namespace Quilvane {

bool PatternWindowAction::OnViewPress(const PatternWindowMouseRecord& event)
{
    pressPoint = event.windowPoint;
    return false;
}

bool PatternWindowAction::OnViewDrag(const PatternWindowMouseRecord& /*event*/, const vec2& delta)
{
    Camera* camera = host != nullptr ? host->GetActive2DCamera() : nullptr;
    if (camera == nullptr)
        return false;
    // Zoom is tested first, so it wins when both bindings match.
    if (IsZoomInput()) {
        // About the point where the drag began.
        camera->ZoomOrthoAtCursor(SaturatingCast<int16_t>(delta.y), camera->FlipWindowY(pressPoint));
        interactionState = 2;
        return true;
    }
    if (IsPanningInput()) {
        // Delta is previous minus current: moving 5 pixels right gives -5, and the camera call
        // gets +5.
        camera->PanByPixels(camera->GetViewportWidth(), camera->GetViewportHeight(), vec2(-delta.x, -delta.y));
        interactionState = 1;
        return true;
    }
    return false;
}

bool PatternWindowAction::OnViewRelease(const PatternWindowMouseRecord& event)
{
    Library::GetInstance()->ClearSelection();
    // A tool without a host still takes the release.
    if (host != nullptr)
        host->ShowDefaultContextMenu(event.screenPoint, 1);
    return true;
}

} // namespace Quilvane

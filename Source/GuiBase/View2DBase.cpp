/*
 * Keeps two orthographic cameras, picks one by play mode, and turns wheel input into a zoom of
 * that camera about the cursor. Press and release only refresh the held input and ask for a
 * repaint.
 */
#include "Source/GuiBase/View2DBase.h"

#include <cmath>
#include <cstdint>

#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/AVPreset.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

std::unique_ptr<Camera> MakePatternCamera()
{
    // Each call builds a separate camera, so zooming one leaves the other as it was.
    auto camera = std::make_unique<Camera>();
    camera->SetOrthoWidth(1500.0f);
    camera->SetPosition(vec3(0.0f, 1000.0f, 1000.0f));
    return camera;
}

} // namespace

View2DBase::View2DBase() : m_Camera(MakePatternCamera()), m_SketchCamera(MakePatternCamera()) {}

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
    const int steps = SaturatingCast<int>(std::trunc(increment) * static_cast<float>(delta));
    // Direction 0 turns the sign: increment 2 and delta 120 give -240. Clamping to 16 bits keeps a
    // large product from wrapping into the opposite direction.
    const auto wheel = SaturatingCast<int16_t>(static_cast<double>(forward ? steps : -static_cast<double>(steps)));
    // The window's y counts from the top, the camera's from the bottom: height 800 and y 100 give
    // 700.
    GetActive2DCamera()->ZoomOrthoAtCursor(wheel, vec2(x, static_cast<float>(GetViewportHeight()) - y));
    m_InteractionState = 2;
    Refresh();
}

void View2DBase::OnMousePress(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    Refresh();
}

void View2DBase::OnMouseRelease(const MouseEventRecord& event)
{
    RefreshHeldInput(event.modifiers, event.buttons);
    Refresh();
}

} // namespace Quilvane

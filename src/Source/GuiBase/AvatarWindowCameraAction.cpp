#include "Source/GuiBase/AvatarWindowCameraAction.h"

#include <cmath>
#include <vector>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"

namespace Quilvane {

namespace {

// Radians of orbit per pixel of drag.
constexpr float kOrbitPerPixel = -0.007f;
// A locked orbit clicks onto a multiple of 45 degrees within this many.
constexpr float kSnapDegrees = 5.0f;

ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// The wheel and the zoom drag: the preset's increment, reversed by its
// direction setting.
float ZoomFactor()
{
    const AVPreset* preset = Library::GetInstance()->GetAVPreset();
    const float increment = preset != nullptr ? preset->GetZoomIncrement() : 1.0f;
    const bool reversed = preset != nullptr && preset->GetZoomDirection() != 0;
    return reversed ? -increment : increment;
}

bool IsOrthographicByWidth(const Camera* camera)
{
    return camera->GetProjectionMode() == Camera::OrthographicWidth;
}

// Millimetres of screen per pixel, for panning the orthographic projection
// at real size. A screen without a physical resolution counts as 96 DPI.
float ScreenMillimetresPerPixel()
{
    double dpi = 0.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi = screen->physicalDotsPerInchX();
    if (!(dpi > 0.0) || !std::isfinite(dpi))
        dpi = 96.0;
    return static_cast<float>(25.4 / dpi);
}

// The offset from the nearest multiple of 45 degrees (rounding halves up).
float OffsetFrom45(float degrees)
{
    return degrees - 45.0f * std::floor(degrees / 45.0f + 0.5f);
}

} // namespace

AvatarWindowCameraAction::AvatarWindowCameraAction(Camera* camera, Transformer3D* root)
    : AvatarWindowAction(camera, root)
{
}

AvatarWindowCameraAction::~AvatarWindowCameraAction() = default;

void AvatarWindowCameraAction::ResetAxisLock()
{
    rotationLockSet = false;
    lockHorizontal = false;
}

bool AvatarWindowCameraAction::HasMoved() const
{
    return Vec2Length(GetCurrentPoint() - GetPressPoint()) > 0.1f;
}

void AvatarWindowCameraAction::PauseSlowSimulation() const
{
    // The timer is the view's: the one that made this tool.
    AvatarWindowHost* view = GetHost();
    const ClothController* cloth = CurrentCloth();
    if (Library::GetInstance()->GetMainFrame() == nullptr || view == nullptr || cloth == nullptr ||
        !cloth->IsSimulating())
        return;
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    // Before the view has measured a rate it has none to judge by.
    const float rate = view->GetFrameRate();
    if (cloth->fMaxSpeed < style->VelocityThresholdForStopSimulationWhenViewControl ||
        (rate > 0.0f && rate < style->FPSThresholdForStopSimulationWhenViewControl))
        view->SetTimerRunning(false);
}

void AvatarWindowCameraAction::ZoomBy(float amount)
{
    Camera* camera = GetCamera();
    // The orthographic view does not change with the distance: it zooms by
    // its width, as a wheel step of the same amount.
    if (IsOrthographicByWidth(camera))
        camera->ZoomOrthoByWheel(SaturatingCast<int16_t>(-amount));
    else
        camera->DollyTowardsPivot(amount);
}

bool AvatarWindowCameraAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl,
                                          int& cursor)
{
    const bool result = AvatarWindowAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return result;
    if (IsOrthographicByWidth(camera) || Library::GetInstance()->IsPopupOpen()) {
        SetFinished();
        rotationLockSet = false;
        SetSavedCameraMatrix(camera->GetViewMatrix());
        return false;
    }
    // Tool clicks too: a tool may navigate from the press state.
    SetSavedCameraMatrix(camera->GetViewMatrix());
    if (ClothController* cloth = CurrentCloth())
        cloth->ReleaseUserFixedVertices();
    if (IsPanningInput()) {
        // Holding the axis-movement key keeps the axis of the last pan.
        if (!IsAxisConstrainedPanningInput())
            panLockSet = false;
        cursor = 1;
        SetFinished();
    } else if (IsRotationInput()) {
        rotationLockSet = false;
        cursor = 3;
        SetFinished();
    }
    return result;
}

bool AvatarWindowCameraAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    const bool result = AvatarWindowAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return result;
    const vec2& current = GetCurrentPoint();
    if (IsZoomInput()) {
        PauseSlowSimulation();
        SetFinished();
        float dx = static_cast<float>(x) - current.x;
        float dy = static_cast<float>(y) - current.y;
        // A move right or down zooms as the wheel turned forward.
        ZoomBy((std::fabs(dx) > std::fabs(dy) ? dx : dy) * ZoomFactor() * 10.0f);
        cursor = 2;
        return true;
    }
    if (IsToolClickInput())
        return result;
    if (IsPanningInput()) {
        PauseSlowSimulation();
        SetFinished();
        vec2 offset(static_cast<float>(x) - current.x, static_cast<float>(y) - current.y);
        if (IsAxisConstrainedPanningInput() && !panLockSet) {
            lockHorizontal = std::fabs(offset.x) >= std::fabs(offset.y);
            panLockSet = true;
        }
        if (panLockSet) {
            if (lockHorizontal)
                offset.y = 0.0f;
            else
                offset.x = 0.0f;
        }
        if (IsOrthographicByWidth(camera))
            offset = offset * ScreenMillimetresPerPixel();
        camera->PanByPixels(camera->GetViewportWidth(), camera->GetViewportHeight(), offset);
        cursor = 1;
        return true;
    }
    if (IsRotationInput()) {
        PauseSlowSimulation();
        Orbit(static_cast<float>(x) - GetPressPoint().x, static_cast<float>(y) - GetPressPoint().y);
        cursor = 3;
        SetFinished();
        return true;
    }
    return result;
}

void AvatarWindowCameraAction::Orbit(float dx, float dy)
{
    Camera* camera = GetCamera();
    // Every step starts again from the press, so the orbit depends on the
    // whole drag alone and repeated moves do not drift.
    camera->SetViewMatrix(GetSavedCameraMatrix());
    const vec3 pivot = camera->GetPivot();
    if ((Library::GetInstance()->GetHeldKeyBits() & Qt::ShiftModifier) != 0 && !rotationLockSet) {
        lockHorizontal = std::fabs(dx) >= std::fabs(dy);
        rotationLockSet = true;
    }
    const vec3 up = camera->ViewToWorldDirection(vec3(0.0f, 1.0f, 0.0f));

    // Yaw about the world vertical; a locked one clicks onto the azimuths
    // of multiples of 45 degrees.
    float angle = dx * kOrbitPerPixel;
    if (!rotationLockSet || lockHorizontal) {
        if (rotationLockSet) {
            const vec3 position = camera->GetPosition();
            const float azimuth = Vec2AngleDegrees(position.x - pivot.x, position.z - pivot.z) - angle * 180.0f / kPi;
            const float r = OffsetFrom45(azimuth);
            if (std::fabs(r) < kSnapDegrees)
                angle += r * kPi / 180.0f;
        }
        // A turn by nothing would still round the restored matrix.
        if (angle != 0.0f)
            camera->RotateAroundPivot(angle, pivot, vec3(0.0f, 1.0f, 0.0f));
    }

    // Pitch about the camera's horizontal after the yaw; a locked one clicks
    // the elevation of the up vector onto multiples of 45 degrees.
    angle = dy * kOrbitPerPixel;
    if (!rotationLockSet || !lockHorizontal) {
        vec3 axis = camera->ViewToWorldDirection(vec3(1.0f, 0.0f, 0.0f));
        Vec3Normalize(axis);
        if (rotationLockSet) {
            const float elevation = Vec2AngleDegrees(up.y, up.z) + angle * 180.0f / kPi;
            const float r = OffsetFrom45(elevation);
            if (std::fabs(r) < kSnapDegrees)
                angle -= r * kPi / 180.0f;
        }
        if (angle != 0.0f)
            camera->RotateAroundPivot(angle, pivot, axis);
    }
}

bool AvatarWindowCameraAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    AvatarWindowAction::MouseRelease(x, y, buttons, cursor);
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return false;
    Library* library = Library::GetInstance();
    if (IsOrthographicByWidth(camera) || library->IsPopupOpen()) {
        SetFinished();
        return false;
    }
    // The released button still counts as held here.
    const bool rotation = IsRotationInput();
    if (!(IsPanningInput() || rotation || IsZoomInput()) || !HasMoved())
        return false;
    if (MainFrameBase* frame = library->GetMainFrame()) {
        if (AvatarWindowHost* view = GetHost())
            view->SetTimerRunning(true);
        if (rotation)
            frame->RefreshColorwayViewer();
        std::vector<SelectedElement> selected;
        library->CollectSelectedElements(selected);
        if (!selected.empty())
            if (auto* selectedCamera = dynamic_cast<Camera*>(selected.front().GetElement()))
                frame->ShowPropertiesOf(selectedCamera);
    }
    SetFinished();
    return true;
}

bool AvatarWindowCameraAction::Wheel(int delta, int /*x*/, int /*y*/, int& cursor)
{
    if (GetCamera() == nullptr)
        return false;
    ZoomBy(ZoomFactor() * static_cast<float>(delta));
    cursor = 2;
    return true;
}

bool AvatarWindowCameraAction::KeyPress(QKeyEvent* event, int& cursor)
{
    AvatarWindowAction::KeyPress(event, cursor);
    int list = 0;
    bool forward = true;
    switch (event != nullptr ? event->key() : 0) {
    case Qt::Key_Right: list = 1; break;
    case Qt::Key_Left: list = 1, forward = false; break;
    case Qt::Key_Up: break;
    case Qt::Key_Down: forward = false; break;
    default: return false;
    }
    ClothController* cloth = CurrentCloth();
    Camera* camera = GetCamera();
    vec3 eye, target;
    if (cloth == nullptr || camera == nullptr || !cloth->StepFitMapRegion(list, forward, eye, target))
        return false;
    SetFinished();
    camera->StartTransition(1.0f, eye, target, vec3(0.0f, 1.0f, 0.0f));
    return true;
}

bool AvatarWindowCameraAction::KeyRelease(QKeyEvent* event, int& cursor)
{
    AvatarWindowAction::KeyPress(event, cursor);
    return false;
}

} // namespace Quilvane

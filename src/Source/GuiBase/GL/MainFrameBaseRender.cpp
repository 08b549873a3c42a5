// The main frame's operations on its views. They live with the views in the
// render layer: the document layer only holds the interface.
#include <algorithm>

#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"

namespace Quilvane {

// Each call leaves one entry on timerStateStack, so it must be matched by one
// ResumeViewInteraction, or a later pop restores the wrong state.
void MainFrameBase::SuspendViewInteraction()
{
    Library::GetInstance()->SetViewInteractionEnabled(false);
    ResetCurrentTools();
    PushSimulationTimerState();
}

void MainFrameBase::ResumeViewInteraction()
{
    Library::GetInstance()->SetViewInteractionEnabled(true);
    ResetCurrentTools();
    PopSimulationTimerState();
}

// Remembers whether the timer ran, then stops it. Nesting works because of this order: with a
// running timer the first push stores 1 and stops it, and a second stores 0. The first pop then
// leaves the timer stopped and the second starts it again. With no 3D view a 0 is still stored,
// which keeps pushes and pops in balance.
void MainFrameBase::PushSimulationTimerState()
{
    View3DBase* view = Get3DView();
    timerStateStack.push_back(view != nullptr && view->IsTimerRunning() ? 1 : 0);
    if (view != nullptr)
        view->SetTimerRunning(false);
}

void MainFrameBase::PopSimulationTimerState()
{
    View3DBase* view = Get3DView();
    // A pop without a matching push starts the timer rather than leaving it as it is.
    if (timerStateStack.empty()) {
        if (view != nullptr)
            view->SetTimerRunning(true);
        return;
    }
    const bool run = timerStateStack.back() != 0;
    timerStateStack.pop_back();
    if (view != nullptr)
        view->SetTimerRunning(run);
}

bool MainFrameBase::IsSimulationTimerRunning()
{
    View3DBase* view = Get3DView();
    return view != nullptr && view->IsTimerRunning();
}

void MainFrameBase::SetSimulationTimerRunning(bool run)
{
    if (View3DBase* view = Get3DView())
        view->SetTimerRunning(run);
}

// Closes an open progress display too, so a caller that wants to show progress must begin it after
// this call.
void MainFrameBase::ResetCurrentTools()
{
    if (View3DBase* view = Get3DView())
        view->ResetToolState();
    if (View2DBase* view = Get2DView())
        view->CancelEditorOperation();
    Library::GetInstance()->EndProgress(false);
}

// The sketch operation is settled first, then both view tools, then the Library's current action;
// the closing redraws come last so that they show the state after the reset. Unlike
// ResetCurrentTools this leaves the progress display alone.
void MainFrameBase::ResetAllTools()
{
    Library* library = Library::GetInstance();
    View3DBase* view3D = Get3DView();
    View2DBase* view2D = Get2DView();
    SketchEditor* sketch = library->GetCurrentSketchEditor();
    if (library->GetPlayMode() == PlayModeSketch && sketch != nullptr) {
        // A stroke being placed is ended through the state that stops it;
        // a waiting state is applied; otherwise the operation is cancelled.
        short pending = 0;
        if (sketch->IsPlacingCopyMode())
            library->SetSketchEditorState(27);
        else if (sketch->GetPendingState(pending))
            library->SetSketchEditorState(pending);
        else
            sketch->CancelOperation();
        if (view3D != nullptr)
            view3D->RequestRedraw(false);
    }
    if (view3D != nullptr)
        view3D->ResetToolState();
    if (view2D != nullptr)
        view2D->CancelEditorOperation();
    library->ClearCurrentAction();
    if (view3D != nullptr)
        view3D->RequestRedraw(false);
    if (view2D != nullptr)
        view2D->Refresh();
}

namespace {

void CaptureCamera(const Camera& camera, mat4& matrix, int32_t (&viewport)[4])
{
    matrix = camera.GetViewMatrix();
    viewport[0] = camera.GetViewportX();
    viewport[1] = camera.GetViewportY();
    viewport[2] = camera.GetViewportWidth();
    viewport[3] = camera.GetViewportHeight();
}

} // namespace

// The hidden bits are set when an item is off, so a scene with everything shown leaves them 0.
// Without a 3D view the grid, avatar and cloth bits stay clear and the camera matrix and viewport
// keep what Init gave them. Without an installed avatar the same goes for its bits and its index.
void MainFrameBase::CaptureViewDisplayState(RenderState3D& state)
{
    state.Init();
    Library* library = Library::GetInstance();
    View3DBase* view = Get3DView();
    uint32_t flags = 0;
    const auto hiddenUnless = [&flags](bool shown, uint32_t flag) {
        if (!shown)
            flags |= flag;
    };
    if (view != nullptr) {
        hiddenUnless(view->IsGrid3DVisible(), RenderState3D::HiddenGrid);
        hiddenUnless(view->IsAvatarVisible(), RenderState3D::HiddenAvatar);
        hiddenUnless(view->IsClothVisible(), RenderState3D::HiddenCloth);
        if (Camera* camera = view->GetCurrentCamera())
            CaptureCamera(*camera, state.cameraMatrix, state.viewport);
    }
    if (const Avatar* avatar = Avatar::GetInstalled()) {
        hiddenUnless(avatar->IsShowJoint(false), RenderState3D::HiddenJoints);
        hiddenUnless(avatar->IsShowArrangementPoint(), RenderState3D::HiddenArrangementPoints);
        hiddenUnless(avatar->IsShowArrangementVolume(), RenderState3D::HiddenArrangementVolumes);
        hiddenUnless(avatar->IsShowMeasure(), RenderState3D::HiddenAvatarMeasures);
        const Transformer3D* container = avatar->GetAvatarContainer();
        const AvatarRoot* current = avatar->GetCurrentAvatarRoot();
        if (container != nullptr && current != nullptr) {
            const auto& children = container->GetChildren();
            // Stores the avatar's position among the container's children, not its pointer: the
            // third child gives 2. A current root that is not among them leaves the index from
            // Init.
            const auto found = std::find(children.begin(), children.end(), current);
            if (found != children.end())
                state.iAvatarIndex = static_cast<int32_t>(found - children.begin());
        }
    }
    if (GetGizmoState() == 0)
        flags |= RenderState3D::NoGizmoState;
    if (view != nullptr && view->GetDisplayFlag())
        flags |= RenderState3D::SceneDisplayFlagOn;
    state.uiHiddenFlags = flags;

    // Adds one entry for each prop slot, in slot order and with false for an empty or unresolved
    // one, so that a position in the list stays the Library's index of the prop.
    for (int n = 0; n < library->GetScenePropCount(); ++n) {
        // An empty entry names ID 0; looking that up would add an entry.
        const uint32_t id = library->GetScenePropIdAt(n);
        const SceneProp* prop = id != 0 ? library->GetScenePropById(id) : nullptr;
        const Transformer3D* node = prop != nullptr ? prop->GetTransformer() : nullptr;
        state.scenePropVisible.push_back(node != nullptr && node->IsVisible());
    }
    state.iColorwayIndex = library->GetCurrentColorwayIndex();
    // A null pattern still takes its place, as false, for the same reason.
    for (const Element* pattern : library->GetPatterns())
        state.patternVisible.push_back(pattern != nullptr && pattern->IsVisible());
    state.displaySettings = library->GetClothDisplayState();
}

// The normal is normalised after the transform, so the offset is 0.1 in the target space whatever
// scale the matrix holds. With an identity matrix, point (1, 0, 0) and normal (0, 0, 2) give (1,
// 0, 0.1). The index is used unchecked and must lie inside points, and inside normals when the
// offset applies.
vec3 MainFrameBase::OffsetPointAlongNormal(const vec3* points, int index, const vec3* normals, bool apply,
                                           const mat4& transform)
{
    vec3 point = Mat4TransformPoint(transform, points[index]);
    if (normals == nullptr || !apply)
        return point;
    vec3 normal = Mat4TransformVector(transform, normals[index]);
    // A degenerate normal gives no direction: the point stays where it is.
    if (Vec3Normalize(normal) >= 1e-5f)
        point = point + normal * 0.1f;
    return point;
}

// Play mode and colourway index are filled in even with no 2D view or no pattern editor. In that
// case, or without an active camera, no matrix or viewport is captured and hasCamera keeps its
// value from Init.
void MainFrameBase::Capture2DDisplayState(RenderState2D& state)
{
    state.Init();
    Library* library = Library::GetInstance();
    state.iPlayMode = library->GetPlayMode();
    state.iDisplayIndex = library->GetCurrentColorwayIndex();
    View2DBase* view = Get2DView();
    if (view == nullptr || view->GetPatternEditor() == nullptr)
        return;
    if (Camera* camera = view->GetActive2DCamera()) {
        state.hasCamera = true;
        CaptureCamera(*camera, state.cameraMatrix, state.viewport);
    }
}

} // namespace Quilvane

/*
 * Turns mouse and key input in the 3D view into moves, rotations and scalings of the focused
 * element, through gizmo handles or by laying the element onto a surface under the mouse. A handle
 * drag runs from press to release: the press grabs the handle and captures the start state, each
 * move applies one step, and the release hands the total to the undo stack. A surface drag changes
 * nothing while the mouse moves; it tracks a target, previews the landing and applies one matrix
 * at release. Patterns are moved through the cloth controller, while other elements are
 * transformed directly. The surface-drag flag, the grabbed flag and the gizmo's current handle
 * decide which path an event takes.
 */
#include "Source/Ingredient/Action/AvatarWindowGizmoAction.h"

#include <algorithm>

#include <QDebug>
#include <QKeyEvent>
#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/Cloth/UnReRotateCloth.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/GlueData.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Width and height of the box handed to PickElement when a surface drag looks for a mesh off the
// garment.
constexpr int kPickBox = 12;
// The 3D floor grid's cell, the step of an arrow-key nudge.
constexpr double kNudgeStep = 100.0;

ClothController* CurrentCloth()
{
    // The cast gives null both when there is no controller and when it is of another type, so
    // callers test the result before use.
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

bool AnyTrimSelected()
{
    const PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    return editor != nullptr && editor->HasSelectedTrim();
}

bool IsTrimMesh(const Element* element)
{
    // A dynamic_cast of null yields null, so a missing element simply counts as not being a trim.
    const auto* mesh = dynamic_cast<const MatMesh*>(element);
    return mesh != nullptr && mesh->GetMeshType() == MAT_MESH_TRIM;
}

constexpr int kZipperSliderNodeType = 69;
constexpr int kSliderPartType = 70;

// The zipper part a trim mesh belongs to, or null.
Transformer3D* ZipperPartOf(const Element* element)
{
    if (!IsTrimMesh(element))
        return nullptr;
    // The static_cast is valid because IsTrimMesh has just proved the type with a dynamic_cast.
    Transformer3D* part = static_cast<const MatMesh*>(element)->GetTransformer3D();
    return part != nullptr && part->IsZipperPart() ? part : nullptr;
}

// The point of barycentric weights on a draped pattern triangle, with the
// triangle's unit normal.
bool PatternTrianglePoint(const Pattern& pattern, int triangle, const vec3& weights, vec3& point, vec3& normal)
{
    int corners[3] = {0, 0, 0};
    const vec3* positions = pattern.GetPositions();
    if (positions == nullptr || triangle < 0 || !pattern.GetTriangleVertices(triangle, corners))
        return false;
    const vec3& a = positions[corners[0]];
    const vec3& b = positions[corners[1]];
    const vec3& c = positions[corners[2]];
    point = a * weights.x + b * weights.y + c * weights.z;
    normal = AvatarWindowPickingBase::TriangleNormal(a, b, c);
    return Vec3Normalize(normal) > 0.0f;
}

// Compares addresses and does not dereference the pattern, so it answers by identity, not by
// content.
bool IsSimulatedBy(const ClothController& cloth, const Pattern* pattern)
{
    for (int i = 0; i < cloth.GetPatternCount(); ++i)
        if (cloth.GetPatternAt(i) == pattern)
            return true;
    return false;
}

// A normal turned toward the viewer.
vec3 FacingViewer(const vec3& normal, const Camera* camera)
{
    // A positive dot product means that the normal points the same way as the view, away from the
    // viewer, so it is flipped. Without a camera the normal is kept as it is.
    if (camera != nullptr && Vec3Dot(normal, camera->GetViewDirection()) > 0.0f)
        return -normal;
    return normal;
}

// What a gizmo drag on a pattern moves: the selected patterns through the
// cloth, which keeps the solver and the render meshes in step; the gizmo's
// axes are the pattern's.
class SelectedPatternsMover : public Element {
public:
    // Reports just itself, so a caller that walks the siblings moves the selection once through
    // the cloth rather than once for each selected pattern.
    void CollectSelectedSiblings(std::vector<Element*>& out) override { out.push_back(this); }
    void Translate(const vec3& delta, bool vertexMode) override
    {
        if (ClothController* cloth = CurrentCloth())
            cloth->Translate(delta, vertexMode);
    }
    void Rotate(const vec3& axis, float angle, const vec3& pivot, bool vertexMode) override
    {
        if (ClothController* cloth = CurrentCloth())
            cloth->Rotate(axis, angle, pivot, vertexMode);
    }
    vec3 TransformDirection(const vec3& d) const override
    {
        return pattern != nullptr ? pattern->TransformDirection(d) : d;
    }
    mat4 GetMatrix() const override { return pattern != nullptr ? pattern->GetMatrix() : Mat4Identity(); }

    // Not owned. DragTarget sets it before handing out the mover; while it is null, directions
    // pass through unchanged and the matrix is the identity.
    Pattern* pattern = nullptr;
};

} // namespace

// The gizmo holds a camera pointer of its own beside the base class's, which is why SetCamera has
// to update both.
AvatarWindowGizmoAction::AvatarWindowGizmoAction(Camera* camera, Transformer3D* root, int gizmoSpace)
    : AvatarWindowPickingAction(camera, root)
    , gizmo(std::make_unique<Gizmo>())
    , patternMover(std::make_unique<SelectedPatternsMover>())
{
    ResetDragState();
    gizmo->SetMode(gizmoSpace);
    gizmo->SetCamera(camera);
}

// Defined here because unique_ptr needs the complete type of what it deletes, and Gizmo is
// complete in this file.
AvatarWindowGizmoAction::~AvatarWindowGizmoAction() = default;

// Start and target are set to the same frame, so no leftover offset survives from an earlier drag.
// The ring values are not touched here: CaptureRingStart fills them at the press on a rotation
// handle, before RecordRotation reads them.
void AvatarWindowGizmoAction::ResetDragState()
{
    surfaceDrag = false;
    glueMode = false;
    translateOnly = false;
    gizmoShown = false;
    arrangementHover = false;
    targetValid = false;
    sideSign = 1.0f;
    targetPoint = vec3(0.0f, 0.0f, 0.0f);
    targetNormal = vec3(0.0f, 1.0f, 0.0f);
    targetDirection = vec3(0.0f, 0.0f, 1.0f);
    targetBarycentric = vec3(0.0f, 0.0f, 1.0f);
    targetElement = nullptr;
    glueOwner = nullptr;
    targetTriangle = 0;
    startPoint = vec3(0.0f, 0.0f, 0.0f);
    startNormal = vec3(0.0f, 1.0f, 0.0f);
    startDirection = vec3(0.0f, 0.0f, 1.0f);
    mayRetarget = true;
    scaleAxis = 0;
    pendingPatternDrag.reset();
    SetGizmoGrabbed(false);
}

void AvatarWindowGizmoAction::SetCamera(Camera* value)
{
    AvatarWindowPickingAction::SetCamera(value);
    gizmo->SetCamera(value);
}

void AvatarWindowGizmoAction::SetGizmoSpace(int space)
{
    gizmo->SetMode(space);
}

int AvatarWindowGizmoAction::GetGizmoSpace() const
{
    return gizmo->GetMode();
}

void AvatarWindowGizmoAction::ApplyGizmoHandleSet(int type)
{
    gizmo->ApplyGizmoType(type);
}

// Keeps the focus on something that is selected. A focus still in the selection stays; otherwise
// the first selected element takes over, and an empty selection hides the gizmo. With A focused
// and B, C selected, the focus goes to B.
void AvatarWindowGizmoAction::FollowSelection()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    Element* focus = GetFocusElement();
    const auto isFocus = [focus](const SelectedElement& entry) { return entry.GetElement() == focus; };
    if (selection.empty()) {
        SetGizmoVisible(false);
    } else if (focus == nullptr || std::none_of(selection.begin(), selection.end(), isFocus)) {
        if (Element* first = selection.front().GetElement())
            SetFocusElementId(first->GetID());
    }
    UpdateHover();
}

void AvatarWindowGizmoAction::Reset()
{
    // Comes before the base reset because undoing the scale reads the focus point, which must
    // still be the one the drag worked with.
    CancelScaleDrag();
    AvatarWindowPickingAction::Reset();
}

// Hiding also drops the current handle, since MousePress treats a remembered handle as something
// to grab. Showing leaves the handle alone.
void AvatarWindowGizmoAction::SetGizmoVisible(bool show)
{
    gizmoShown = show;
    if (!show)
        gizmo->ResetHandle();
}

void AvatarWindowGizmoAction::ClearHover()
{
    ClearPickHover();
    gizmo->ResetHandle();
}

void AvatarWindowGizmoAction::OnSimulationStart()
{
    gizmo->ResetHandle();
}

// The gizmo is hidden throughout a surface drag, so it and the landing preview are not drawn
// together. Beyond that the answer depends on the focus type: patterns depend on the cloth, tool
// and display state, trims need a cloth at rest, and other meshes must have no controller.
bool AvatarWindowGizmoAction::CanShowGizmo() const
{
    if (surfaceDrag)
        return false;
    Element* focus = GetFocusElement();
    if (focus == nullptr)
        return false;
    Library* library = Library::GetInstance();
    ClothController* cloth = CurrentCloth();
    if (auto* pattern = dynamic_cast<Pattern*>(focus)) {
        // A pattern the cloth does not simulate (one of a garment replaced
        // since) has nothing for the gizmo to move.
        if (cloth == nullptr || !IsSimulatedBy(*cloth, pattern))
            return false;
        // The two states hide the gizmo for different reasons: at rest a fit map mode other than
        // -1 does, while during simulation the move-pattern tool and the button tools do.
        const bool running = cloth->IsSimulating();
        if (!running && library->GetClothDisplayState().GetFitMapMode() != -1)
            return false;
        if (running && (library->GetCurrent3DTool() == Tool3DMovePattern || library->IsButtonTool()))
            return false;
        // With a select or pin tool the gizmo acts on vertices, so a pattern without selected
        // vertices offers it nothing to hold.
        return !library->IsSelectOrPinTool() || cloth->HasSelectedVertices();
    }
    if (IsTrimMesh(focus))
        return cloth == nullptr || !cloth->IsSimulating();
    // A mesh of its own moves with the gizmo when nothing drives it.
    if (auto* mesh = dynamic_cast<MatMesh*>(focus))
        return !mesh->HasController();
    return dynamic_cast<Light*>(focus) != nullptr || dynamic_cast<Pan*>(focus) != nullptr ||
           dynamic_cast<WindController*>(focus) != nullptr || dynamic_cast<Gizmo*>(focus) != nullptr ||
           dynamic_cast<Pin*>(focus) != nullptr || dynamic_cast<Transformer3D*>(focus) != nullptr;
}

// The point that drags turn about and that the gizmo is drawn at. A zipper part uses its own
// centre; everything else uses the picked focus point.
vec3 AvatarWindowGizmoAction::DragCentre() const
{
    if (Transformer3D* part = ZipperPartOf(GetFocusElement()))
        return part->GetCenter();
    return GetFocusPoint();
}

// Takes the axes of the focused element but replaces the translation, held in elements 12 to 14,
// with the drag centre. The gizmo therefore sits where the element was picked and not at the
// element's origin.
mat4 AvatarWindowGizmoAction::GizmoFrame() const
{
    Element* focus = GetFocusElement();
    mat4 frame = focus != nullptr ? focus->GetMatrix() : Mat4Identity();
    const vec3 centre = DragCentre();
    frame[12] = centre.x;
    frame[13] = centre.y;
    frame[14] = centre.z;
    return frame;
}

// Mouse y grows downward while the gizmo's picking counts from the bottom, so y is flipped against
// the viewport height: in a view 600 high, y = 100 becomes 500.
vec2 AvatarWindowGizmoAction::PickPointOf(int x, int y) const
{
    const Camera* camera = GetCamera();
    const float height = camera != nullptr ? static_cast<float>(camera->GetViewportHeight()) : 0.0f;
    return vec2(static_cast<float>(x), height - static_cast<float>(y));
}

void AvatarWindowGizmoAction::DrawGizmo(int mode, int x, int y)
{
    Element* focus = GetFocusElement();
    if (focus == nullptr)
        return;
    gizmo->Draw(focus, mode == 1, GizmoFrame(), PickPointOf(x, y));
}

// Not a pure test: it stores the handle found in the gizmo, or clears it on a miss. MousePress
// relies on this, because the handle it then drags is the one set here.
bool AvatarWindowGizmoAction::HoverHandle(int x, int y)
{
    Element* focus = GetFocusElement();
    const int handle = focus != nullptr ? gizmo->PickHandle(focus, GizmoFrame(), PickPointOf(x, y)) : Gizmo::kNoPick;
    if (handle == Gizmo::kNoPick) {
        gizmo->ResetHandle();
        return false;
    }
    const vec2 pick = PickPointOf(x, y);
    gizmo->SetHandle(focus, handle, pick.x, pick.y);
    return true;
}

// Zipper parts get a trim mode of their own whatever the view has chosen. Other elements take the
// view's remembered type, except a trim mesh already in a scale mode. This runs at each press on a
// focus and again at release, so without that exception the scale mode would be lost at the next
// click.
void AvatarWindowGizmoAction::ChooseGizmoSpace(Element* element)
{
    auto* view = dynamic_cast<View3DBase*>(GetHost());
    if (view == nullptr || element == nullptr)
        return;
    if (Transformer3D* part = ZipperPartOf(element)) {
        gizmo->SetMode(part->GetType() == kSliderPartType ? Gizmo::ModeTrimZipperSlider : Gizmo::ModeTrim);
        return;
    }
    if (IsTrimMesh(element)) {
        const int space = gizmo->GetMode();
        if (space == Gizmo::ModeScaleLocal || space == Gizmo::ModeScaleWorld)
            return;
    }
    gizmo->SetMode(view->GetGizmoType());
}

// Takes back a scale drag still in progress, along the axis stored at the press. MouseRelease
// clears the dragging flag first thing, so a completed scale is not reverted by a later Reset.
void AvatarWindowGizmoAction::CancelScaleDrag()
{
    if (!gizmo->IsScaleDragging())
        return;
    gizmo->RevertTrimScale(GetFocusPoint(), scaleAxis);
    gizmo->SetAccumulatedScale(1.0f);
    gizmo->SetScaleDragging(false);
}

// Stores the frame that the surface move starts from. Outside the zipper case it shoots a ray from
// the camera to the focus point and prefers the spot where that ray meets the focus group. The
// stored focus point and normal serve as fallback when there is no camera, the camera sits on the
// point, or the ray misses.
void AvatarWindowGizmoAction::CaptureSurfaceStart()
{
    // A zipper's slider leaves from its own frame: it lies on the zipper
    // line, its third axis the normal and its second the line's direction.
    if (Transformer3D* part = ZipperPartOf(GetFocusElement())) {
        Transformer3D* slider = part->GetZipperSliderNode();
        if (slider != nullptr && slider->GetType() == kZipperSliderNodeType) {
            const mat4 frame = slider->GetMatrix();
            startPoint = slider->GetPosition();
            startNormal = Vec3Normalized(vec3(frame[8], frame[9], frame[10]));
            startDirection = Vec3Normalized(vec3(frame[4], frame[5], frame[6]));
            return;
        }
    }
    Camera* camera = GetCamera();
    // sideSign has to be current at this point, so StartSurfaceDrag computes it before calling
    // this method.
    vec3 normal = GetFocusNormal() * sideSign;
    vec3 point = GetFocusPoint();
    if (camera != nullptr) {
        vec3 direction = GetFocusPoint() - camera->GetPosition();
        if (Vec3Normalize(direction) > 0.0f) {
            vec3 hitPoint;
            vec3 hitNormal;
            if (RayHitFocusGroup(camera->GetPosition(), direction, hitPoint, hitNormal)) {
                point = hitPoint;
                normal = hitNormal;
            }
        }
    }
    startPoint = point;
    startNormal = normal;
    startDirection = camera != nullptr ? camera->GetUpDirection() : vec3(0.0f, 1.0f, 0.0f);
}

// Fills the target fields from what lies under the mouse and returns whether the element may land
// there. Patterns are tried first, since they also supply the triangle and weights that gluing
// needs. Other meshes are considered just when allowMeshes is set, which callers do outside glue
// mode.
bool AvatarWindowGizmoAction::UpdateDragTarget(int x, int y, bool allowMeshes)
{
    Camera* camera = GetCamera();
    Element* focus = GetFocusElement();
    int triangle = 0;
    vec3 weights(0.0f, 0.0f, 1.0f);
    // A zipper part may only slide along its zipper's line, which has no
    // position on the draped mesh to land on here: it finds no target.
    if (ZipperPartOf(focus) != nullptr) {
        targetElement = nullptr;
        return false;
    }
    Pattern* hit = PickPatternPoint(x, y, PickKindPatterns | PickKindAvatar, false, triangle, weights, camera);
    if (hit != nullptr && hit != focus) {
        // A glued element that may not change its pattern accepts its present owner and nothing
        // else. Elements that may retarget, or are not glued under such a limit, can land on
        // another pattern too.
        if (!mayRetarget && hit != glueOwner)
            return false;
        vec3 point;
        vec3 normal;
        if (!PatternTrianglePoint(*hit, triangle, weights, point, normal))
            return false;
        targetPoint = point;
        targetNormal = FacingViewer(normal, camera);
        targetBarycentric = weights;
        targetDirection = camera != nullptr ? camera->GetUpDirection() : vec3(0.0f, 1.0f, 0.0f);
        targetTriangle = triangle;
        targetElement = hit;
        return true;
    }
    // A mesh target gives a point and a normal but no pattern, so the element stays null and
    // ApplySurfaceDrag cannot glue to it.
    targetElement = nullptr;
    if (!allowMeshes || camera == nullptr)
        return false;
    // Off the garment: the avatar or another mesh under the mouse.
    Element* mesh =
        PickElement(x, y, PickKindAvatar | PickKindSceneProps, false, false, true, kPickBox, kPickBox, camera);
    if (mesh == nullptr || mesh == focus || !HasPickPoint())
        return false;
    vec3 origin;
    vec3 direction;
    if (!MouseRay(camera, x, y, origin, direction))
        return false;
    targetPoint = GetPickPoint();
    // The reversed mouse ray, a normal looking straight back along the pick, stands in until the
    // mesh yields a picked triangle whose normal has a length.
    targetNormal = -direction;
    if (auto* matMesh = dynamic_cast<MatMesh*>(mesh); matMesh != nullptr && matMesh->GetPickedTriangle() >= 0) {
        vec3 normal = matMesh->GetPickedNormal();
        if (Vec3Normalize(normal) > 0.0f)
            targetNormal = FacingViewer(normal, camera);
    }
    targetDirection = camera->GetUpDirection();
    return true;
}

// Carries the start frame onto the target frame. With translateOnly set, both frames share one
// normal and direction, so no rotation is left: from (0, 0, 0) to (10, 0, 5) the element just
// shifts by that offset. Preview and release both use this matrix, so what is shown is what gets
// applied.
mat4 AvatarWindowGizmoAction::SurfaceMoveMatrix() const
{
    const vec3& normal = translateOnly ? startNormal : targetNormal;
    const vec3& direction = translateOnly ? startDirection : targetDirection;
    return Mat4FrameToFrame(startPoint, Vec3Normalized(startNormal), startDirection, targetPoint,
                            Vec3Normalized(normal), direction, 0.0f);
}

void AvatarWindowGizmoAction::StartSurfaceDrag(bool glue)
{
    surfaceDrag = true;
    targetElement = nullptr;
    glueMode = glue;
    targetValid = false;
    const Camera* camera = GetCamera();
    // When the focus normal points away from the viewer the sign becomes -1, so the side the user
    // sees is the one matched to the target's visible side.
    sideSign = camera != nullptr && Vec3Dot(GetFocusNormal(), camera->GetViewDirection()) > 0.0f ? -1.0f : 1.0f;
    gizmo->ResetHandle();
    CaptureSurfaceStart();
}

// Called at release with a valid target. A pattern takes the whole selection along through the
// cloth; meshes and transformers are moved themselves and, in glue mode, then attached to the
// target pattern.
void AvatarWindowGizmoAction::ApplySurfaceDrag()
{
    Element* focus = GetFocusElement();
    const mat4 move = SurfaceMoveMatrix();
    Library* library = Library::GetInstance();
    UndoStackHolder* stack = library->GetUndoStackHolder();
    if (auto* pattern = dynamic_cast<Pattern*>(focus)) {
        if (ClothController* cloth = CurrentCloth()) {
            // The record is built before the transform, while the patterns still have their old
            // shape, and goes onto the stack afterwards. Swapping these steps would leave the undo
            // nothing to return to. Without a stack the move still happens.
            std::unique_ptr<UnReFunction> record;
            if (stack != nullptr)
                record = std::make_unique<UnReChangeClothShape>(nullptr, cloth->GetPatterns(),
                                                                cloth->GetSeamLinePairGroups(), false);
            cloth->TransformSelectedPatterns(move);
            if (record)
                stack->AddUndo(std::move(record));
        }
        (void)pattern;
        UpdateHover();
    } else if (dynamic_cast<Transformer3D*>(focus) != nullptr || dynamic_cast<MatMesh*>(focus) != nullptr) {
        const bool mayGlue =
            targetElement != nullptr && (glueOwner == nullptr || mayRetarget || glueOwner == targetElement);
        // In glue mode a target that may not be glued to cancels the move as well, so the element
        // is not left lying loose on a pattern.
        if (!glueMode || mayGlue) {
            // The order matters: the start is captured before the transform and RecordObjectMove
            // runs after it, so the undo entry can span the whole change, including the gluing.
            CaptureDragStart(static_cast<int>(GetPressPoint().x), static_cast<int>(GetPressPoint().y));
            Transformer3D* part = ZipperPartOf(focus);
            Transformer3D* slider = part != nullptr ? part->GetZipperSliderNode() : nullptr;
            (slider != nullptr ? static_cast<Element*>(slider) : focus)->Transform(move);
            if (glueMode && focus->GlueToPattern(targetElement, static_cast<unsigned>(targetTriangle),
                                                 targetBarycentric, nullptr) != nullptr)
                gizmoShown = true;
            RecordObjectMove();
            auto* mesh = dynamic_cast<MatMesh*>(focus);
            // For a mesh with a controller the focus point is carried along with the same matrix
            // instead of being refreshed through UpdateHover.
            if (mesh != nullptr && mesh->HasController())
                SetFocusPoint(Mat4TransformPoint(move, GetFocusPoint()), Mat4TransformVector(move, GetFocusNormal()));
            else
                UpdateHover();
        }
    }
    surfaceDrag = false;
    SetFinished();
}

// Handles three kinds of press: the click that lands a surface drag, a press on a gizmo handle,
// and an ordinary pick. The base class runs first in each case, and during a surface drag or on a
// handle an event it marks finished is left to it.
bool AvatarWindowGizmoAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl,
                                         int& cursor)
{
    modifierAtPress = shift || ctrl;
    if (surfaceDrag) {
        const bool result = AvatarWindowCameraAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
        if (IsFinished())
            return result;
        // A press without a target ends the drag and changes nothing.
        if (!UpdateDragTarget(x, y, !glueMode))
            surfaceDrag = false;
        SetFinished();
        return true;
    }
    // A press on a handle keeps the selection: the picking tool's pick
    // would take the pattern under the handle, or nothing.
    const bool onHandle = gizmoShown && CanShowGizmo() && IsToolClickInput() && !IsRotationInput() &&
                          !IsPanningInput() && !IsZoomInput() && HoverHandle(x, y);
    bool result = false;
    if (onHandle) {
        result = AvatarWindowCameraAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
        if (IsFinished())
            return result;
        // The picking press is bypassed on this path, so the drag start is captured explicitly;
        // RecordTransform later records nothing if there are no dragged objects.
        CaptureDragStart(x, y);
    } else {
        result = AvatarWindowPickingAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    }
    Element* focus = GetFocusElement();
    if (focus != nullptr) {
        // Owner and retarget permission are read at the press and hold for the whole drag;
        // UpdateDragTarget and ApplySurfaceDrag check against them.
        glueOwner = focus->GetGluedPattern();
        mayRetarget = focus->IsGlueToOtherPatternPossible();
        const bool button = dynamic_cast<ButtonHead*>(focus) != nullptr;
        // For a glued element the start frame is stored now because the next MouseMove may turn
        // the press into a surface drag without going through StartSurfaceDrag. A button head
        // instead begins its drag right here, when the edit-button tool is active and the left
        // button is down.
        if (focus->IsGlued() && !button)
            CaptureSurfaceStart();
        else if (IsFinished() && Library::GetInstance()->GetCurrent3DTool() == Tool3DEditButton &&
                 (buttons & Qt::LeftButton) != 0 && button)
            surfaceDrag = true;
        ChooseGizmoSpace(focus);
    } else {
        glueOwner = nullptr;
        mayRetarget = true;
    }
    if (!onHandle) {
        if (IsFinished() || !IsToolClickInput() || IsArrangementHover())
            return result;
        if (!gizmo->HasHandle()) {
            SetGizmoVisible(false);
            return result;
        }
    }
    // From here on a handle is held. MouseMove and MouseRelease read this flag to bypass the
    // picking tool, which would otherwise react to the same drag.
    SetGizmoGrabbed(true);
    if (gizmo->IsRotateHandle()) {
        gizmo->BeginRingRotation(vec2(static_cast<float>(x), static_cast<float>(y)), DragCentre());
        // Follows BeginRingRotation because it reads the gizmo's applied angle as the starting
        // value of the turn.
        CaptureRingStart(x, y);
    }
    ClothController* cloth = CurrentCloth();
    if (cloth != nullptr) {
        // Held vertices must be let go again; MouseRelease does so with ReleaseUserFixedVertices
        // once the active handle is dropped.
        cloth->FixSelectedVertices();
        // Non-rotating drags of a pattern are undone by shape, so the record is made before the
        // first step and kept aside. The release pushes it if the mouse has moved and discards it
        // after a plain click. Rotations get a record built from their angle instead.
        if (dynamic_cast<Pattern*>(focus) != nullptr && !gizmo->IsRotateHandle() &&
            Library::GetInstance()->GetUndoStackHolder() != nullptr)
            pendingPatternDrag = std::make_unique<UnReChangeClothShape>(nullptr, cloth->GetPatterns(),
                                                                        cloth->GetSeamLinePairGroups(), false);
    }
    if (gizmo->IsHandleScaleIcon() && AnyTrimSelected())
        gizmo->SetScaleIconPressed(true);
    // 0, 1 and 2 stand for X, Y and Z, and 3 for a scale handle bound to no single axis.
    // CancelScaleDrag needs this value to revert.
    if (gizmo->IsScaleHandle())
        scaleAxis = gizmo->IsHandleScaleX() ? 0 : gizmo->IsHandleScaleY() ? 1 : gizmo->IsHandleScaleZ() ? 2 : 3;
    SetFinished();
    return true;
}

// Serves surface drags, held handles and plain hovering, in that order. During a surface drag only
// the target is refreshed; a held handle changes the element at once.
bool AvatarWindowGizmoAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    Element* focus = GetFocusElement();
    ClothController* cloth = CurrentCloth();
    bool result = false;
    if (surfaceDrag) {
        result = AvatarWindowCameraAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
        if (IsFinished())
            return result;
    } else if (IsGizmoGrabbed()) {
        // The handle keeps the drag: the picking tool would move the focus
        // as well.
        result = AvatarWindowCameraAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    } else {
        result = AvatarWindowPickingAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
        // Dragging a glued element without a handle slides it over the cloth and keeps it glued.
        // Button heads are left out because MousePress starts their drag, and a running simulation
        // blocks it.
        if (focus != nullptr && focus->IsGlued() && dynamic_cast<ButtonHead*>(focus) == nullptr && IsToolClickInput() &&
            !gizmo->HasHandle() && (cloth == nullptr || !cloth->IsSimulating()) && IsFinished() && !IsRotationInput() &&
            !IsPanningInput() && !IsZoomInput()) {
            surfaceDrag = true;
            glueMode = true;
        }
    }
    if (surfaceDrag) {
        // Recomputed on each move, so leaving the last valid surface makes the target invalid and
        // a release there changes nothing.
        targetValid = focus != nullptr && UpdateDragTarget(x, y, !glueMode);
        return true;
    }
    if (IsFinished() && !IsGizmoGrabbed())
        return result;
    if (IsToolClickInput() && !IsRotationInput() && !IsPanningInput() && !IsZoomInput()) {
        if (!gizmo->HasHandle() || !IsGizmoGrabbed()) {
            SetGizmoVisible(false);
            return result;
        }
        const vec2 now(static_cast<float>(x), static_cast<float>(y));
        const vec2& previous = GetCurrentPoint();
        vec3 centre = DragCentre();
        Element* target = DragTarget();
        if (gizmo->IsRotateHandle()) {
            gizmo->Rotate(target, now, previous, centre, IsSimulationMove());
            cursor = 3;
        } else if (gizmo->IsMoveHandle()) {
            gizmo->Move(target, now, previous, centre, IsSimulationMove());
            // The centre after the step becomes the focus point, so the gizmo travels with the
            // element.
            SetFocusPoint(centre, GetFocusNormal());
        } else if (gizmo->IsScaleHandle()) {
            const Camera* camera = GetCamera();
            gizmo->ComputeScaleStep(now, previous, GizmoFrame(),
                                    camera != nullptr ? camera->GetEyeViewMatrix(false, false) : Mat4Identity());
            // Marks the scale as unfinished, which lets CancelScaleDrag take it back if the action
            // is reset before the release.
            gizmo->SetScaleDragging(true);
            gizmo->ApplyScale(focus, now, previous, centre);
            cursor = gizmo->IsHandleScaleX() ? 8 : (gizmo->IsHandleScaleY() || gizmo->IsHandleScaleZ()) ? 6 : 5;
        } else {
            return result;
        }
        SetFinished();
        return true;
    }
    // Hovering.
    if (!gizmoShown || !CanShowGizmo()) {
        gizmo->ResetHandle();
        cursor = 0;
        return result;
    }
    if (HoverHandle(x, y)) {
        // Single-axis handles are tested before the general move test, which leaves cursor 9 to
        // move handles not bound to one axis. The numbers agree with those set while dragging: 8
        // for X, 6 for Y and Z, 3 for rotation, 5 for the remaining scale handles.
        if (gizmo->IsHandleMoveX() || gizmo->IsHandleScaleX())
            cursor = 8;
        else if (gizmo->IsHandleMoveY() || gizmo->IsHandleMoveZ() || gizmo->IsHandleScaleY() || gizmo->IsHandleScaleZ())
            cursor = 6;
        else if (gizmo->IsMoveHandle())
            cursor = 9;
        else if (gizmo->IsRotateHandle())
            cursor = 3;
        else if (gizmo->IsHandleSlide())
            cursor = 0;
        else
            cursor = 5;
        SetFinished();
    } else {
        cursor = 0;
    }
    // Updated after a miss as well as a hit, so an icon loses its highlight as soon as the mouse
    // leaves it.
    gizmo->SetCrosshairHovered(gizmo->IsHandleCrosshair());
    gizmo->SetGlueIconHovered(gizmo->IsHandleGlue());
    gizmo->SetScaleIconHovered(gizmo->IsHandleScaleIcon());
    if (gizmo->IsHandleCrosshair() || gizmo->IsHandleGlue() || gizmo->IsHandleScaleIcon())
        cursor = 0;
    return true;
}

// Returns a borrowed pointer. For a pattern it is the shared mover, re-aimed at the current focus
// on each call, so the result should not be kept across a change of focus.
Element* AvatarWindowGizmoAction::DragTarget() const
{
    Element* focus = GetFocusElement();
    if (auto* pattern = dynamic_cast<Pattern*>(focus)) {
        static_cast<SelectedPatternsMover&>(*patternMover).pattern = pattern;
        return patternMover.get();
    }
    return focus;
}

// Fixes at the press what the undo record will need at release: axes, pivot, start angle and
// selection. Reading them at release would not do, since the rotation itself may have turned the
// element's axes by then.
void AvatarWindowGizmoAction::CaptureRingStart(int x, int y)
{
    Element* target = DragTarget();
    ringStartAngle = gizmo->GetAppliedAngle();
    ringPress = vec2(static_cast<float>(x), static_cast<float>(y));
    ringPivot = DragCentre();
    // Free rotation uses two axes, axis 1 for horizontal mouse travel and axis 0 for vertical. A
    // ring handle has one, found by its distance from HandleRotateX: that handle gives 0 and the
    // following one 1.
    if (gizmo->IsHandleRotateFree()) {
        ringAxis = gizmo->RotationAxis(target, 1);
        ringSecondAxis = gizmo->RotationAxis(target, 0);
    } else {
        ringAxis = gizmo->RotationAxis(target, gizmo->GetHandle() - Gizmo::HandleRotateX);
        ringSecondAxis = ringAxis;
    }
    ringSelection.clear();
    Library::GetInstance()->CollectSelectedElements(ringSelection);
}

void AvatarWindowGizmoAction::RecordRotation(int x, int y, Element* element)
{
    kqAssert(gizmo->HasHandle(), "Source/Ingredient/Action/AvatarWindowGizmoAction", __LINE__);
    if (gizmo->IsMoveHandle()) {
        RecordPatternDrag();
        return;
    }
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    if (!gizmo->IsRotateHandle() || stack == nullptr || CurrentCloth() == nullptr || element == nullptr)
        return;
    const bool vertexMode = IsSimulationMove();
    if (gizmo->IsHandleRotateFree()) {
        // The angles come from the full travel since the press, not from adding up steps. A press
        // at x = 100 released at x = 160 passes 60 for the first axis.
        const float angle1 = Gizmo::FreeRotationAngle(static_cast<float>(x) - ringPress.x);
        const float angle2 = Gizmo::FreeRotationAngle(static_cast<float>(y) - ringPress.y);
        stack->AddUndo(std::make_unique<UnReRotateCloth>(nullptr, element, ringSelection, ringAxis, ringSecondAxis,
                                                         angle1, angle2, ringPivot, vertexMode));
        return;
    }
    // The gizmo keeps its angle within one turn; so does the total, which
    // includes the snapping's corrections.
    float angle = Gizmo::WrapAngle(gizmo->GetAppliedAngle() - ringStartAngle);
    // Picks the shorter way round, so a wrapped 350 degrees is stored as -10 degrees.
    if (angle > kPi)
        angle -= 2.0f * kPi;
    stack->AddUndo(
        std::make_unique<UnReRotateCloth>(nullptr, element, ringSelection, ringAxis, angle, ringPivot, vertexMode));
}

// Moves the prepared record onto the stack at most once; afterwards the member is empty, and
// without a stack the record is dropped.
void AvatarWindowGizmoAction::RecordPatternDrag()
{
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    if (stack != nullptr && pendingPatternDrag)
        stack->AddUndo(std::move(pendingPatternDrag));
    pendingPatternDrag.reset();
}

void AvatarWindowGizmoAction::RecordTransform()
{
    if (!GetDraggedObjects().empty())
        RecordObjectMove();
    // Each scale drag starts from a factor of 1, so the total of this one must not carry over into
    // the next.
    if (gizmo->IsScaleHandle())
        gizmo->SetAccumulatedScale(1.0f);
}

// Finishes whichever drag is active. A surface drag applies its last target, a held handle writes
// its undo record, and the gizmo's icons act here, on release, rather than at the press.
bool AvatarWindowGizmoAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    gizmo->SetScaleDragging(false);
    if (surfaceDrag) {
        const bool result = AvatarWindowCameraAction::MouseRelease(x, y, buttons, cursor);
        if (IsFinished())
            return result;
        if (targetValid)
            ApplySurfaceDrag();
        surfaceDrag = false;
        SetFinished();
        return true;
    }
    const bool grabbed = IsGizmoGrabbed();
    bool result = grabbed ? AvatarWindowCameraAction::MouseRelease(x, y, buttons, cursor)
                          : AvatarWindowPickingAction::MouseRelease(x, y, buttons, cursor);
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    if (!selection.empty())
        ChooseGizmoSpace(selection.front().GetElement());
    if (IsFinished() && !grabbed)
        return result;
    if (!IsToolClickInput()) {
        pendingPatternDrag.reset();
        return false;
    }
    // Exact equality with the press position: press at (100, 50) and release at (101, 50) already
    // counts as a drag.
    const bool click = static_cast<float>(x) == GetPressPoint().x && static_cast<float>(y) == GetPressPoint().y;
    Element* focus = GetFocusElement();
    if (gizmo->HasHandle() || (CanShowGizmo() && click)) {
        result = true;
        // A press made with Shift or Ctrl leaves the gizmo hidden, as does a focus on the camera.
        SetGizmoVisible(!modifierAtPress && dynamic_cast<Camera*>(focus) == nullptr);
        SetFinished();
    } else {
        SetGizmoVisible(false);
    }
    ClothController* cloth = CurrentCloth();
    if (grabbed && gizmo->IsActiveHandle()) {
        // A click on a handle has moved nothing, so it writes no undo entry and the waiting
        // pattern record is discarded below.
        if (!click) {
            if (dynamic_cast<Pattern*>(focus) != nullptr || dynamic_cast<Pin*>(focus) != nullptr)
                RecordRotation(x, y, focus);
            else if (dynamic_cast<MatMesh*>(focus) != nullptr || dynamic_cast<Transformer3D*>(focus) != nullptr)
                RecordTransform();
            SetFinished();
        }
        pendingPatternDrag.reset();
        gizmo->ResetHandle();
        if (cloth != nullptr)
            cloth->ReleaseUserFixedVertices();
        SetGizmoGrabbed(false);
        return result;
    }
    pendingPatternDrag.reset();
    SetGizmoGrabbed(false);
    if (gizmo->IsHandleCrosshair() || gizmo->IsHandleGlue() || gizmo->IsHandleScaleIcon()) {
        auto* view = dynamic_cast<View3DBase*>(GetHost());
        const bool trimSelected = AnyTrimSelected();
        // The scale icon toggles between moving and scaling. Leaving ModeScreen switches the gizmo
        // to ModeScaleLocal and stores ModeScreen in the view; the next click reads it back. This
        // works across clicks because ChooseGizmoSpace, called earlier in this method, leaves a
        // trim mesh's scale mode alone.
        if (gizmo->IsHandleScaleIcon() && trimSelected) {
            const int space = gizmo->GetMode();
            if (space == Gizmo::ModeWorld || space == Gizmo::ModeScreen || space == Gizmo::ModeLocal) {
                gizmo->SetMode(Gizmo::ModeScaleLocal);
                if (view != nullptr)
                    view->SetGizmoType(space);
            } else if (space == Gizmo::ModeScaleLocal) {
                const int remembered = view != nullptr ? view->GetGizmoType() : 0;
                gizmo->SetMode(remembered == Gizmo::ModeScreen || remembered == Gizmo::ModeLocal ? remembered : 0);
                gizmo->SetScaleIconPressed(false);
            } else if (space == Gizmo::ModeScaleWorld) {
                gizmo->SetMode(Gizmo::ModeWorld);
                if (view != nullptr)
                    view->SetGizmoType(Gizmo::ModeWorld);
                gizmo->SetScaleIconPressed(false);
            }
            return result;
        }
        // The surface drag begins with the button already up: the element's target follows the
        // free mouse until another press and release land it.
        StartSurfaceDrag(gizmo->IsHandleGlue());
    }
    return result;
}

void AvatarWindowGizmoAction::NudgeSelection(int key, bool ctrl)
{
    ClothController* cloth = CurrentCloth();
    Camera* camera = GetCamera();
    if (cloth == nullptr || camera == nullptr)
        return;
    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;
    // The step is set in the view's axes: Up gives (0, 100, 0), and with Ctrl (0, 0, -100), which
    // is away from the viewer. It is then turned into world space, so the arrows follow the screen
    // whatever the camera angle.
    if (key == Qt::Key_Up)
        (ctrl ? dz : dy) += ctrl ? -kNudgeStep : kNudgeStep;
    else if (key == Qt::Key_Down)
        (ctrl ? dz : dy) += ctrl ? kNudgeStep : -kNudgeStep;
    else if (key == Qt::Key_Right)
        dx += kNudgeStep;
    else if (key == Qt::Key_Left)
        dx -= kNudgeStep;
    const vec3 step =
        camera->ViewToWorldDirection(vec3(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)));
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    std::unique_ptr<UnReFunction> record;
    // Made before Translate so that it can hold the shapes from before the nudge; each key event
    // becomes an undo step of its own.
    if (stack != nullptr)
        record = std::make_unique<UnReChangeClothShape>(nullptr, cloth->GetPatterns(), cloth->GetSeamLinePairGroups(),
                                                        false);
    cloth->Translate(step, false);
    UpdateHover();
    if (record)
        stack->AddUndo(std::move(record));
}

bool AvatarWindowGizmoAction::KeyPress(QKeyEvent* event, int& cursor)
{
    const bool result = AvatarWindowCameraAction::KeyPress(event, cursor);
    if (IsFinished() || event == nullptr)
        return result;
    const int key = event->key();
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Z && ctrl) {
        // The undo itself is the main window's.
        SetGizmoVisible(false);
        SetFinished();
        return result;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Right || key == Qt::Key_Left) {
        ClothController* cloth = CurrentCloth();
        // While the cloth simulates, an arrow key deactivates it and does not nudge, so no step is
        // applied to moving cloth.
        if (cloth != nullptr && cloth->IsSimulating())
            cloth->SetActive(false);
        else if (dynamic_cast<Pattern*>(GetFocusElement()) != nullptr)
            NudgeSelection(key, ctrl);
        else
            return result;
        SetFinished();
        return true;
    }
    if (key == Qt::Key_Shift) {
        // Stays set while Shift is held and is read by SurfaceMoveMatrix, so the preview switches
        // between turning and plain shifting in the middle of a drag.
        translateOnly = true;
        SetFinished();
        return true;
    }
    return result;
}

bool AvatarWindowGizmoAction::KeyRelease(QKeyEvent* event, int& cursor)
{
    const bool result = AvatarWindowAction::KeyPress(event, cursor);
    if (!IsFinished() && event != nullptr && event->key() == Qt::Key_Shift) {
        translateOnly = false;
        SetFinished();
        return true;
    }
    return result;
}

void AvatarWindowGizmoAction::DrawOverlay()
{
    if (gizmoShown && CanShowGizmo() && !arrangementHover && GetFocusElement() != nullptr)
        DrawGizmo(0, static_cast<int>(GetCurrentPoint().x), static_cast<int>(GetCurrentPoint().y));
    DrawSurfacePreview();
}

// Lists what the landing preview draws, and is empty unless a surface drag has a valid target. If
// the focus reports no selected items it stands in for them itself. The pointers are borrowed from
// their elements.
std::vector<MatShape*> AvatarWindowGizmoAction::SurfacePreviewShapes() const
{
    std::vector<MatShape*> shapes;
    Element* focus = GetFocusElement();
    if (!surfaceDrag || !targetValid || focus == nullptr)
        return shapes;
    if (dynamic_cast<Pattern*>(focus) == nullptr && dynamic_cast<MatMesh*>(focus) == nullptr)
        return shapes;
    std::vector<Element*> items;
    focus->CollectSelected(items);
    if (items.empty())
        items.push_back(focus);
    for (Element* item : items) {
        MatShape* shape = nullptr;
        if (auto* pattern = dynamic_cast<Pattern*>(item))
            shape = pattern->GetRenderMesh();
        else if (auto* mesh = dynamic_cast<MatMesh*>(item))
            shape = mesh->GetMatShape();
        // Items may share a shape, which would otherwise be drawn more than once in the same
        // place.
        if (shape != nullptr && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    }
    return shapes;
}

void AvatarWindowGizmoAction::DrawSurfacePreview()
{
    const std::vector<MatShape*> shapes = SurfacePreviewShapes();
    QOpenGLFunctions_2_1* gl = shapes.empty() ? nullptr : GetGLFunctions();
    if (gl == nullptr)
        return;
    // Where the element would land: its shapes once more, carried by the
    // move the release would apply.
    const mat4 move = SurfaceMoveMatrix();
    // The move is multiplied onto the current modelview matrix and popped after each shape, so
    // shapes do not inherit one another's transform and the view is left as it was.
    gl->glMatrixMode(GL_MODELVIEW);
    for (MatShape* shape : shapes) {
        gl->glPushMatrix();
        gl->glMultMatrixf(move.m);
        shape->Draw(0, nullptr);
        gl->glPopMatrix();
    }
    // A dashed line from where it leaves to where it lands.
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // Saves the enable bits, line state and current colour, so the changes for the dashed line do
    // not leak into later drawing.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glLineWidth(1.0f);
    gl->glEnable(GL_LINE_STIPPLE);
    const auto line = [&](const vec4& colour, GLushort pattern) {
        gl->glLineStipple(2, pattern);
        gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
        gl->glBegin(GL_LINES);
        gl->glVertex3f(startPoint.x, startPoint.y, startPoint.z);
        gl->glVertex3f(targetPoint.x, targetPoint.y, targetPoint.z);
        gl->glEnd();
    };
    // The two patterns are complements: 0xE is binary 1110 and 0x1 is 0001, so each pixel belongs
    // to exactly one pass. With a repeat factor of 2 the line alternates 6 pixels of the first
    // colour with 2 of the second.
    line(style.TackLineColor, 0xEEEE);
    line(style.TackLineStippleColor, 0x1111);
    gl->glDisable(GL_LINE_STIPPLE);
    gl->glPopAttrib();
}

} // namespace Quilvane

/*
 * Turns mouse presses, drags and releases in the 3D window into selection, movement and undo
 * steps. A press picks an element, updates selection and focus, and keeps a snapshot of the
 * garment when a cloth drag may follow; moves shift the focused element parallel to the screen;
 * the release stores the step only if something really moved. Pressing an arrangement point takes
 * another path: it places the selected patterns at once, and hovering such a point previews the
 * same placement. The flags set at the press, such as simulatingAtPress and arrangementPressed,
 * govern the rest of the gesture, so MousePress has to come first. Each handler runs the camera
 * action first and stops when that has finished the event.
 */
#include "Source/Ingredient/Action/AvatarWindowPickingAction.h"
#include "Source/GuiBase/View3DToolMode.h"

#include <algorithm>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UnReTransformTransformer3D.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

constexpr int kPickBox = 12;
// Joints and the gizmo; patterns, gizmo and pins; everything a click may
// select.
constexpr unsigned kJointPickKinds = 0x104u;
constexpr unsigned kClothEditPickKinds = 0x85u;
constexpr unsigned kClickPickKinds = 0x4180fffu;
// A hit of this type stands for the focused element in PickAndSelect instead of being selected
// itself.
constexpr int kGizmoElementType = 36;

// A controller of another type gives null just as a missing one does.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// A pattern's render mesh stands for its pattern.
Element* ElementOfHit(Element* hit)
{
    if (auto* mesh = dynamic_cast<MatMesh*>(hit); mesh != nullptr && mesh->GetMeshType() == MAT_MESH_PATTERN)
        if (Pattern* pattern = mesh->GetPattern())
            return pattern;
    // A pattern mesh that has no pattern also ends here and stands for itself.
    return hit;
}

// The render mesh of a pattern takes the click (it selects and hands the
// picked point to the cloth); anything else takes it itself.
Element* ClickTargetOf(Element* element)
{
    if (auto* pattern = dynamic_cast<Pattern*>(element))
        if (MatShape* shape = pattern->GetRenderMesh(); shape != nullptr && shape->GetMatMeshCount() > 0)
            return shape->GetMatMeshAt(0);
    // A pattern without a render mesh takes the click itself.
    return element;
}

bool ArrangementPointsShown()
{
    const AvatarManagerBase* avatar = Library::GetInstance()->GetAvatar();
    return avatar != nullptr && avatar->IsShowArrangementPoint();
}

// The hover flag sits on each point separately, so all are cleared before HoverArrangementPoint
// lights one; otherwise the previous point would stay lit.
void ClearArrangementHover()
{
    for (Arrangement* point : Library::GetInstance()->GetArrangements())
        if (point != nullptr)
            point->SetMouseOver(false);
}

// The selected garment patterns, and the unselected ones whose symmetric
// twin is selected.
void CollectPlacedPatterns(const ClothController& cloth, std::vector<Pattern*>& selected,
                           std::vector<Pattern*>& partners)
{
    std::vector<Pattern*> found;
    cloth.CollectSelectedPatterns(found);
    for (Pattern* pattern : found)
        if (pattern != nullptr && pattern->IsGarmentPattern())
            selected.push_back(pattern);
    found.clear();
    cloth.CollectPatternsWithSelectedTwin(found);
    // Selected patterns are left out here because the first list already holds them, and the
    // search keeps a pattern from entering twice. With both twins selected, both are in the first
    // list and neither is a partner.
    for (Pattern* pattern : found)
        if (pattern != nullptr && pattern->IsGarmentPattern() && !pattern->IsSelected() &&
            std::find(partners.begin(), partners.end(), pattern) == partners.end())
            partners.push_back(pattern);
}

} // namespace

AvatarWindowPickingAction::AvatarWindowPickingAction(Camera* camera, Transformer3D* root)
    : AvatarWindowCameraAction(camera, root)
    , AvatarWindowPickingBase(root)
{
    ResetPickingState();
}

AvatarWindowPickingAction::~AvatarWindowPickingAction() = default;

// The pivot stored here is what UpdateCameraPivot falls back on until some focus gives it a centre
// of its own.
void AvatarWindowPickingAction::ResetPickingState()
{
    ResetAxisLock();
    simulatingAtPress = false;
    simulationMove = false;
    doubleClickAtPress = false;
    noArrangementSelected = false;
    savedPivot = GetCamera() != nullptr ? GetCamera()->GetPivot() : vec3(0.0f, 0.0f, 0.0f);
}

// The tool button with no rotation, panning or zoom going on. Press, move and release all ask
// this, so a camera gesture neither selects nor drags.
bool AvatarWindowPickingAction::IsPlainToolClick()
{
    return IsToolClickInput() && !IsRotationInput() && !IsPanningInput() && !IsZoomInput();
}

// In these modes PickAndSelect does not finish the event after selecting, and MouseMove does not
// drag the focused element.
bool AvatarWindowPickingAction::PlacesOwnFocus(int mode)
{
    return mode == Tool3DEditTexture || mode == Tool3DPlaceTexture || mode == Tool3DEditGrainline ||
           mode == Tool3DTransformGrainline;
}

bool AvatarWindowPickingAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl,
                                           int& cursor)
{
    ClothController* cloth = CurrentCloth();
    // Read before anything else reacts to the press, because MouseRelease must know whether the
    // simulation ran when the drag began, not when it ended.
    simulatingAtPress = cloth != nullptr && cloth->IsSimulating();
    gizmoGrabbed = false;
    bandDragging = false;
    // A snapshot left from an earlier gesture must not be recorded for this one.
    pendingClothMove.reset();
    bool result = AvatarWindowCameraAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    // The view's press state is nonzero for a double click.
    doubleClickAtPress = pressState != 0;
    Library* library = Library::GetInstance();
    const int mode = library->GetCurrent3DTool();
    if (IsFinished() || (mode >= Tool3DMeasureEdit && mode <= Tool3DHeightMeasure) ||
        (mode >= Tool3DAvatarTape && mode <= Tool3DAvatarTapeKind2) || !IsPlainToolClick())
        return result;
    // A press without modifiers starts a new pin group; with Shift or Ctrl held the current group
    // goes on.
    if (cloth != nullptr && !IsShiftDown() && !IsCtrlDown())
        ClothController::NextPinGroup();
    const Avatar* avatar = Avatar::GetInstalled();
    // Shown joints come first: they narrow the pick even when a select or pin tool is active.
    unsigned kinds = kClickPickKinds;
    if (avatar != nullptr && avatar->IsShowJoint(true))
        kinds = kJointPickKinds;
    else if (library->IsSelectOrPinTool())
        kinds = kClothEditPickKinds;
    PickAndSelect(x, y, kinds, result, doubleClickAtPress);
    return result;
}

void AvatarWindowPickingAction::PickAndSelect(int x, int y, unsigned int kinds, bool& result, bool doubleClick)
{
    Library* library = Library::GetInstance();
    Camera* camera = GetCamera();
    const int mode = library->GetCurrent3DTool();
    // The mesh is exchanged for its pattern before filtering, so the tests below for patterns,
    // selection and kind see the pattern and not its render mesh.
    Element* hit =
        FilterClickHit(ElementOfHit(PickElement(x, y, kinds, false, false, false, kPickBox, kPickBox, camera)));
    // A hit that is already selected acts as the focus, so the comparison of kinds below is made
    // with itself and the click is not taken for a change of kind.
    Element* focus = GetFocusElement();
    if (hit != nullptr && hit->IsSelected())
        focus = hit;
    // Collected before any branch below can clear the selection; it is both the undo state and the
    // measure of whether the click changed anything.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    // The graphic tool works on prints alone: a selected shape of another
    // kind is let go first.
    if (mode == Tool3DTransformGrainline)
        for (const SelectedElement& entry : before) {
            const auto* shape = dynamic_cast<const Shape2D*>(entry.GetElement());
            if (shape != nullptr && dynamic_cast<const PrintTexture*>(shape) == nullptr) {
                library->ClearSelection();
                break;
            }
        }
    ClothController* cloth = CurrentCloth();
    // Handed to Translate during the drag. It is also true for a select or pin tool while the
    // simulation stands still, and a pattern drag then keeps no snapshot.
    simulationMove = cloth != nullptr && (simulatingAtPress || library->IsSelectOrPinTool());
    vec3 origin(0.0f, 0.0f, 0.0f);
    vec3 direction(1.0f, 0.0f, 0.0f);
    MouseRay(camera, x, y, origin, direction);
    arrangementPressed = false;
    noArrangementSelected = false;

    if (auto* point = dynamic_cast<Arrangement*>(hit)) {
        // The preview is switched off before the patterns are really placed.
        if (cloth != nullptr)
            cloth->SetArrangementGhostShown(false);
        // Tells MouseRelease that the patterns were placed by this press, so that a following
        // mouse move does not count as a drag to record.
        arrangementPressed = true;
        noArrangementSelected = true;
        PlaceSelectedPatterns(*point);
        result = false;
        UpdateHover();
        SetFinished();
        UpdateCameraPivot();
        return;
    }

    const bool modifier = IsShiftDown() || IsCtrlDown();
    bool gizmoHit = false;
    // The cases depend on the focus, the hit and the modifiers. With one pattern focused, a plain
    // click on an unselected pattern replaces the selection, one on a selected pattern keeps the
    // group for a drag, and one on empty space clears it.
    if (focus == nullptr) {
        if (!modifier)
            library->ClearSelection();
    } else if (hit != nullptr && hit->GetType() == kGizmoElementType) {
        // The gizmo belongs to the focused element. A single click on it skips SelectByPick below
        // and leaves the selection alone; a double click selects the focus again.
        hit = focus;
        gizmoHit = true;
    } else if (hit != nullptr && hit->IsSameKind(focus)) {
        if (modifier) {
            // The selection tool leaves a modified click on a pattern alone unless a pin is under
            // the mouse: no selection change, no focus change and no undo step.
            if (library->IsSelectionTool() && dynamic_cast<Pattern*>(hit) != nullptr && !IsPinHover()) {
                result = false;
                return;
            }
        } else {
            if (!hit->IsSelected())
                library->ClearSelection();
            else if (!PlacesOwnFocus(mode))
                SetFinished();
        }
    } else if (!modifier) {
        library->ClearSelection();
    } else {
        // A modifier is held and the hit is empty space or another kind of element. A focused
        // pattern keeps its focus under the selection tool, and only a hovered pin lets the click
        // go on.
        const bool keepsFocus = library->IsSelectionTool() && dynamic_cast<Pattern*>(focus) != nullptr;
        if (keepsFocus) {
            result = false;
            if (!IsPinHover())
                return;
        } else {
            // Mixing kinds is refused: with the hit dropped, nothing is selected below and the
            // focus id becomes 0.
            hit = nullptr;
            SetFinished();
            result = false;
        }
    }

    if (hit != nullptr && !(gizmoHit && !doubleClick)) {
        if (mode == Tool3DEditTexture || mode == Tool3DPlaceTexture || mode == Tool3DTransformGrainline) {
            auto* mesh = dynamic_cast<MatMesh*>(hit);
            // The texture and graphic tools accept patterns and print overlays only; for other
            // hits the method ends here and the focus is not moved.
            if (dynamic_cast<Pattern*>(hit) == nullptr &&
                (mesh == nullptr || mesh->GetMeshType() != MAT_MESH_PRINT_OVERLAY))
                return;
        }
        // The render mesh may take the click, but the focus id below is that of the hit, so a
        // pattern and not its mesh becomes the focus that the later drag works on.
        ClickTargetOf(hit)->SelectByPick(origin, direction, doubleClick, true, camera);
        SetFocusElementId(hit->GetID());
        UpdateHover();
        if (!PlacesOwnFocus(mode))
            SetFinished();
    } else if (hit == nullptr) {
        SetFocusElementId(0);
    }
    // In the graphic tool only a print stays selected; with Shift held the
    // click changes nothing more.
    if (mode == Tool3DTransformGrainline && dynamic_cast<PrintOverlayMatMesh*>(hit) == nullptr) {
        if (IsShiftDown())
            return;
        // This also clears what SelectByPick has just selected, for instance a pattern, and it
        // runs for a click on empty space too, since the cast of a null hit is null.
        library->ClearSelection();
    }

    // Done after the focus is settled, because HasDragMoved compares the focused element's later
    // position with this start.
    CaptureDragStart(x, y);
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    result = hit != nullptr;
    // A click that left the selection as it was adds no undo step. It still brings the object
    // browser and the camera pivot up to date, except with the divided gizmo.
    if (IsSameSelection(before, after)) {
        if (library->GetGizmoTypePreference() != kGizmoDivided) {
            if (MainFrameBase* frame = library->GetMainFrame(); frame != nullptr && !after.empty())
                frame->SyncObjectBrowser(after.front().GetElement());
            UpdateCameraPivot();
        }
    } else {
        if (UndoStackHolder* stack = library->GetUndoStackHolder())
            stack->AddUndo(std::make_unique<UnReSelection>(nullptr, before, std::move(after)));
        UpdateCameraPivot();
    }
    // The garment as it lies now: the step of a pattern drag that follows;
    // a pin's drag is recorded also while the simulation runs.
    Element* dragged = GetFocusElement();
    // The snapshot must be taken before the first move, since dragging writes straight into the
    // positions. It waits in pendingClothMove and reaches the undo stack only if the release finds
    // a real movement.
    if (cloth != nullptr &&
        ((dynamic_cast<Pattern*>(dragged) != nullptr && !simulationMove) || dynamic_cast<Pin*>(dragged) != nullptr))
        pendingClothMove = std::make_unique<UnReChangeClothShape>(nullptr, cloth->GetPatterns(),
                                                                  cloth->GetSeamLinePairGroups(), false);
}

void AvatarWindowPickingAction::PlaceSelectedPatterns(const Arrangement& point)
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return;
    std::vector<Pattern*> selected;
    std::vector<Pattern*> partners;
    CollectPlacedPatterns(*cloth, selected, partners);
    if (selected.empty())
        return;
    // Made before the first AssignArrangement, so it holds the positions from before the
    // placement.
    auto record =
        std::make_unique<UnReChangeClothShape>(nullptr, cloth->GetPatterns(), cloth->GetSeamLinePairGroups(), false);
    // Points can come in pairs. Without a partner point, only the selected patterns are placed and
    // their twins stay where they are.
    const auto* twinPoint = dynamic_cast<const Arrangement*>(point.GetPartner());
    std::vector<Pattern*> placed;
    for (Pattern* pattern : selected) {
        pattern->AssignArrangement(point, false, true);
        placed.push_back(pattern);
    }
    if (twinPoint != nullptr)
        for (Pattern* pattern : partners) {
            pattern->AssignArrangement(*twinPoint, false, true);
            placed.push_back(pattern);
        }
    // Solver and render meshes are updated after all the patterns have their new positions, and
    // the meshes in a single call.
    for (Pattern* pattern : placed)
        cloth->PushPatternToSolver(pattern, true, true);
    cloth->UpdateRenderMeshes(placed);
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::move(record));
}

// True only while a point is lit, which lets MouseMove tell a hover from an ordinary move. Hidden
// points, a missing cloth or an empty pattern selection end it before any picking.
bool AvatarWindowPickingAction::HoverArrangementPoint(int x, int y)
{
    ClothController* cloth = CurrentCloth();
    if (!ArrangementPointsShown() || cloth == nullptr)
        return false;
    std::vector<Pattern*> selected;
    std::vector<Pattern*> partners;
    CollectPlacedPatterns(*cloth, selected, partners);
    if (selected.empty())
        return false;
    // Patterns and the avatar take part in the pick as well; when one of them is the hit, the cast
    // gives null and no point lights up.
    auto* point =
        dynamic_cast<Arrangement*>(PickElement(x, y, PickKindPatterns | PickKindAvatar | PickKindArrangementPoints,
                                               false, false, false, kPickBox, kPickBox, GetCamera()));
    std::vector<Arrangement*> chosen;
    Library::GetInstance()->CollectSelectedArrangements(chosen);
    noArrangementSelected = chosen.empty();
    if (point == nullptr) {
        SetArrangementHover(noArrangementSelected);
        return false;
    }
    ClearArrangementHover();
    point->SetMouseOver(true);
    // The selected patterns show where a click would place them.
    for (Pattern* pattern : selected)
        pattern->AssignArrangement(*point, true, false);
    const auto* twinPoint = dynamic_cast<const Arrangement*>(point->GetPartner());
    // The twins preview their place at the partner point. Without one, their arranged positions
    // are emptied, so that no preview from an earlier point remains.
    for (Pattern* pattern : partners) {
        if (twinPoint != nullptr)
            pattern->AssignArrangement(*twinPoint, true, false);
        else
            pattern->arrArrangedPosition3D.clear();
    }
    cloth->SetArrangementGhostShown(true);
    SetArrangementHover(noArrangementSelected);
    return true;
}

// Makes the camera turn about the focused element. While arrangement points are shown, or without
// an undo stack holder, the pivot is left as it is.
void AvatarWindowPickingAction::UpdateCameraPivot()
{
    const Avatar* avatar = Avatar::GetInstalled();
    Camera* camera = GetCamera();
    Library* library = Library::GetInstance();
    if (camera == nullptr || (avatar != nullptr && avatar->IsShowArrangementPoint()) ||
        library->GetUndoStackHolder() == nullptr)
        return;
    std::vector<Element*> elements;
    if (Element* focus = GetFocusElement())
        elements.push_back(focus);
    vec3 centre;
    vec3 normal;
    float radius = 0.0f;
    if (GetFocusTarget(elements, camera, centre, normal, radius)) {
        camera->SetPivot(centre);
        // Remembered, so that the camera keeps turning about the last good centre after the focus
        // is lost.
        savedPivot = centre;
    } else {
        camera->SetPivot(savedPivot);
    }
}

bool AvatarWindowPickingAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    bool result = AvatarWindowCameraAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    if (IsFinished()) {
        ClearArrangementHover();
        return result;
    }
    Library* library = Library::GetInstance();
    const int mode = library->GetCurrent3DTool();
    const bool navigating = IsRotationInput() || IsPanningInput() || IsZoomInput();
    // Arrangement points react only in this mode and with neither the tool button nor a camera
    // gesture active.
    if (!IsToolClickInput() && !navigating && mode == Tool3DMovePattern) {
        // Hovering an arrangement point keeps its hover on.
        if (HoverArrangementPoint(x, y))
            return true;
        ClearArrangementHover();
        return result;
    }
    ClearArrangementHover();
    Camera* camera = GetCamera();
    if (!IsPlainToolClick() || gizmoGrabbed || bandDragging || PlacesOwnFocus(mode) || camera == nullptr)
        return result;
    SetGizmoVisible(false);
    Element* focus = GetFocusElement();
    // Without a focus, with a modifier held or in the measure edit mode the drag moves nothing,
    // and the event is not marked as finished.
    if (focus == nullptr || IsShiftDown() || IsCtrlDown() || mode == Tool3DMeasureEdit) {
        cursor = 0;
        return result;
    }
    SetFinished();
    // The focus point follows the mouse in the plane through it parallel
    // to the screen.
    const vec2& previous = GetCurrentPoint();
    const int width = camera->GetViewportWidth();
    const int height = camera->GetViewportHeight();
    // The divisions below need a viewport with an area and a near distance above zero.
    if (width <= 0 || height <= 0 || camera->GetNear() <= 0.0f)
        return result;
    // Pixels become a share of the view, which runs from -1 to 1 and so has a width of 2. In a
    // viewport 800 wide, 40 pixels to the right give 40 / 800 * 2 = 0.1, which is then scaled by
    // the half width. The sign of dy is turned because window y grows downwards.
    const float dx = (static_cast<float>(x) - previous.x) / static_cast<float>(width) * 2.0f;
    const float dy = (static_cast<float>(y) - previous.y) / static_cast<float>(height) * -2.0f;
    const vec3 atNear =
        camera->ViewToWorldDirection(vec3(dx * camera->GetHalfWidth(), dy * camera->GetHalfHeight(), 0));
    // Similar triangles carry the step from the near plane to the depth of the focus point. With
    // the near plane at 1 and the point 50 away, a step of 0.02 becomes 1, so the point stays
    // under the mouse.
    const vec3 step = atNear * (camera->DistanceTo(GetFocusPoint()) / camera->GetNear());
    if (dynamic_cast<Pattern*>(focus) != nullptr) {
        if (ClothController* cloth = CurrentCloth())
            cloth->Translate(step, simulationMove);
        // The focus point takes the same step, so the next move measures its depth at the new
        // place and HasDragMoved sees the movement.
        SetFocusPoint(GetFocusPoint() + step, GetFocusNormal());
    } else if (auto* pin = dynamic_cast<Pin*>(focus)) {
        MovePinnedVertex(*pin, step);
        SetFocusPoint(GetFocusPoint() + step, GetFocusNormal());
    } else if (dynamic_cast<Camera*>(focus) != nullptr) {
        return false;
    } else if (dynamic_cast<Transformer3D*>(focus) != nullptr || dynamic_cast<MatMesh*>(focus) != nullptr) {
        // The selected elements under the focus are gathered first, and then each is moved by the
        // same step.
        std::vector<Element*> moving;
        focus->CollectSelected(moving);
        for (Element* element : moving)
            element->Translate(step, simulationMove);
        SetFocusPoint(GetFocusPoint() + step, GetFocusNormal());
    }
    cursor = 9;
    return true;
}

// Compares focus points by default. For a pattern or a pin it prefers the cloth vertex that was
// grabbed, when that can be found, because its position shows what the garment really did.
bool AvatarWindowPickingAction::HasDragMoved() const
{
    Element* focus = GetFocusElement();
    if (focus == nullptr)
        return false;
    vec3 now = GetFocusPoint();
    vec3 start = GetDragStartPoint();
    // ValidateDragClothVertex is not const, so this const method has to cast to call it.
    auto* self = const_cast<AvatarWindowPickingAction*>(this);
    const std::pair<int, int> vertex = self->ValidateDragClothVertex(false);
    ClothController* cloth = CurrentCloth();
    if (dynamic_cast<Pattern*>(focus) != nullptr && cloth != nullptr && vertex.first >= 0) {
        const Pattern* pattern = cloth->GetPatternAt(vertex.first);
        if (pattern != nullptr && pattern->GetPositions() != nullptr) {
            // The pair holds the pattern's index in the cloth and the vertex's index in that
            // pattern.
            now = pattern->GetPositions()[vertex.second];
            start = GetDragStartClothPoint();
        }
    } else if (const auto* pin = dynamic_cast<const Pin*>(focus); pin != nullptr && PinVertexPosition(*pin, now)) {
        start = GetDragStartClothPoint();
    }
    // Only the distance between start and end counts: a drag that returns to its start gives 0 and
    // is not recorded, while an offset of (0.003, 0.004, 0) has length 0.005 and is.
    return Vec3Length(now - start) >= 1e-5f;
}

void AvatarWindowPickingAction::MovePinnedVertex(const Pin& pin, const vec3& step)
{
    auto* pattern = dynamic_cast<Pattern*>(UIDElement::GetInstance()->Find(pin.GetPatternID()));
    ClothController* cloth = CurrentCloth();
    // A pin names its vertex by pattern id and index. If the pattern is gone, or now has too few
    // vertices, the move is skipped rather than writing outside the array.
    if (pattern == nullptr || cloth == nullptr || pattern->GetPositions() == nullptr ||
        pin.GetLocalPointIndex() >= pattern->GetVertexCount())
        return;
    vec3& vertex = pattern->GetPositions()[pin.GetLocalPointIndex()];
    vertex = vertex + step;
    // The position is changed in place first; the solver and then the drawn mesh take it over from
    // the pattern.
    cloth->PushPatternToSolver(pattern, false, true);
    cloth->UpdateRenderMeshes({pattern});
}

void AvatarWindowPickingAction::RecordClothMove()
{
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    if (stack != nullptr && pendingClothMove)
        stack->AddUndo(std::move(pendingClothMove));
    // Without an undo stack the snapshot is still dropped, so that it cannot be recorded for a
    // later drag.
    pendingClothMove.reset();
}

void AvatarWindowPickingAction::RecordObjectMove()
{
    UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder();
    if (stack == nullptr)
        return;
    // The objects have already moved by now; the matrices from the start of the drag give the step
    // its earlier state.
    stack->AddUndo(std::make_unique<UnReTransformTransformer3D>(nullptr, GetDraggedObjects(), GetDragStartMatrices()));
    for (Transformer3D* node : GetDraggedAvatarRoots())
        if (auto* root = dynamic_cast<AvatarRoot*>(node)) {
            // An avatar's skins, measures and tapes are not refreshed during the drag in
            // MouseMove, so they are brought up to date once, at its end.
            root->UpdateSkins();
            root->UpdateMeasures();
            root->UpdateAvatarTapes();
        }
}

bool AvatarWindowPickingAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    bool result = AvatarWindowCameraAction::MouseRelease(x, y, buttons, cursor);
    if (IsFinished())
        return result;
    const int mode = Library::GetInstance()->GetCurrent3DTool();
    // Camera gestures, gizmo and band drags and the two texture tools record nothing here; their
    // release goes to the popup menu handling.
    if (!IsPlainToolClick() || gizmoGrabbed || bandDragging || mode == Tool3DEditTexture || mode == Tool3DPlaceTexture)
        return ReleasePopupMenu(x, y, result, cursor);
    Element* focus = GetFocusElement();
    if (focus == nullptr)
        return result;
    ClothController* cloth = CurrentCloth();
    const bool pattern = dynamic_cast<Pattern*>(focus) != nullptr;
    const bool pin = dynamic_cast<Pin*>(focus) != nullptr;
    // Stands before the test for a plain click, so vertices held by the press are freed even when
    // the mouse did not move.
    if (pattern && cloth != nullptr)
        cloth->ReleaseUserFixedVertices();
    // A click: nothing moved.
    if (static_cast<float>(x) == GetPressPoint().x && static_cast<float>(y) == GetPressPoint().y) {
        // The snapshot taken at the press is not needed, and a plain click adds no shape step. A
        // change of selection was already recorded in PickAndSelect.
        pendingClothMove.reset();
        return result;
    }
    // Cloth has its own path: its step is the snapshot from the press, while the other objects
    // below are recorded by their matrices. A pin drag is kept even if the simulation was running.
    if ((pattern || pin) && cloth != nullptr) {
        // A pattern pulled while the simulation ran records nothing.
        if (arrangementPressed || !HasDragMoved() || (simulatingAtPress && !pin)) {
            pendingClothMove.reset();
            return result;
        }
        RecordClothMove();
        SetFinished();
        return true;
    }
    // Needs both a real movement and a list of dragged objects; otherwise no step is made and the
    // camera action's answer is returned.
    if ((dynamic_cast<Transformer3D*>(focus) != nullptr || dynamic_cast<MatMesh*>(focus) != nullptr) &&
        HasDragMoved() && !GetDraggedObjects().empty()) {
        RecordObjectMove();
        SetFinished();
    }
    return result;
}

} // namespace Quilvane

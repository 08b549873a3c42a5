/*
 * Pastes copied patterns and trims into the 3D scene on top of the base gizmo tool, and adds pin
 * toggling and deletion. SetPasteMode starts or ends a paste and resets its state; while a mode is
 * on, MouseMove refreshes the offset or the placements through MovePaste, Draw shows them, and a
 * left press commits them through ApplyPaste, which brings the mode back to 0. Placements match
 * the editor's copied trims by index, so preview and commit both compare the two sizes before they
 * index. The mouse, key and draw handlers also run the base class and then adjust its cursor or
 * answer.
 */
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"

#include <QDebug>
#include <QKeyEvent>
#include <QOpenGLFunctions_2_1>

#include "GuiLog.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Element types the Delete command tells apart.
constexpr int kTransformerType = 3;
constexpr int kJointType = 4;
constexpr int kMeshType = 23;
constexpr int kPanType = 40;
constexpr int kArrangementType = 41;
// Display state lent to the selected patterns' meshes during a surface drag; Draw puts the earlier
// state back once the scene is drawn.
constexpr unsigned kHighlightedMesh = 4;

// Null when the library has no controller and also when its controller is of another type, so
// callers test the result.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// Shapes in the copy buffer that are not patterns are dropped, so the result can be shorter than
// the buffer, or empty. The pointers are borrowed from the buffer.
std::vector<Pattern*> CopiedPatterns(PatternEditor& editor)
{
    std::vector<Pattern*> out;
    for (Shape2D* shape : editor.GetCopiedPatternList())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            out.push_back(pattern);
    return out;
}

// Writes into the patterns' own position arrays. A call with an offset and a second one with its
// negative cancel out, up to float rounding; ApplyPaste relies on this.
void ShiftPositions(const std::vector<Pattern*>& patterns, const vec3& offset)
{
    for (Pattern* pattern : patterns) {
        vec3* positions = pattern->HasPositions() ? pattern->GetPositions() : nullptr;
        if (positions == nullptr)
            continue;
        for (uint32_t i = 0; i < pattern->GetVertexCount(); ++i)
            positions[i] += offset;
    }
}

// The trim's first mesh, where its anchor lies.
MatMesh* AnchorMesh(const TrimObject* trim)
{
    // A missing trim, a trim without a shape and a shape without meshes all end in null.
    MatShape* shape = trim != nullptr ? trim->GetTrimShape() : nullptr;
    return shape != nullptr && shape->GetMatMeshCount() > 0 ? shape->GetMatMeshAt(0) : nullptr;
}

} // namespace

AvatarWindowMoveObjectAction::AvatarWindowMoveObjectAction(Camera* camera, Transformer3D* root, int gizmoSpace)
    : AvatarWindowGizmoAction(camera, root, gizmoSpace)
{
    ApplyClothDisplay();
    InitTabMode();
}

AvatarWindowMoveObjectAction::~AvatarWindowMoveObjectAction() = default;

void AvatarWindowMoveObjectAction::ApplyClothDisplay()
{
    if (CurrentCloth() != nullptr)
        SetClothDisplayMode(Library::GetInstance()->GetClothDisplayState().GetDisplayMode());
}

void AvatarWindowMoveObjectAction::Reset()
{
    // The base class resets first; leaving the paste then also drops the placements and redraws
    // the views.
    AvatarWindowGizmoAction::Reset();
    SetPasteMode(0);
}

// Entering any mode starts from a zero offset and no placements, so a second call with mode 2
// measures the trims again from the camera's present position. Modes 0 and 1 need nothing beyond
// that clearing.
void AvatarWindowMoveObjectAction::SetPasteMode(int mode)
{
    pasteMode = mode;
    pasteOffset = vec3(0.0f, 0.0f, 0.0f);
    placements.clear();
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    const Camera* camera = GetCamera();
    if (mode == 2 && editor != nullptr && camera != nullptr) {
        const vec3 eye = camera->GetPosition();
        for (const PatternEditor::CopiedTrim& copied : *editor->GetCopiedTrims()) {
            const MatMesh* mesh = AnchorMesh(copied.trim.get());
            // A trim without a first mesh gets no placement. The placements are then fewer than
            // the copied trims, and DrawPastePreview ends the paste on that difference.
            if (mesh == nullptr)
                continue;
            TrimPlacement placement;
            placement.matrix = Mat4Identity();
            const int triangle = mesh->GetPickedTriangle();
            const vec3 anchor = mesh->GetPointOnTriangle(triangle, mesh->GetPickedBarycentric());
            vec3 direction = anchor - eye;
            Vec3Normalize(direction);
            // The ray runs from the eye through the anchor, so a hit lies on the line of sight to
            // the anchor. A negative t counts as a miss, and the anchor itself becomes the start
            // point.
            const float t = IntersectMesh(*mesh, eye, direction);
            vec3 normal = mesh->GetTriangleNormal(triangle);
            Vec3Normalize(normal);
            // The side of the trim that faces the camera.
            placement.startPoint = t >= 0.0f ? eye + direction * t : anchor;
            // A positive dot product means the normal points away from the viewer. With direction
            // (0, 0, -1) and normal (0, 0, -1) it is 1, and the normal becomes (0, 0, 1), towards
            // the eye.
            if (Vec3Dot(normal, t >= 0.0f ? direction : camera->GetViewDirection()) > 0.0f)
                normal = -normal;
            placement.startNormal = normal;
            placements.push_back(placement);
        }
    }
    // Also needed when the mode goes to 0, so that the preview disappears from the views.
    library->RedrawViews();
}

void AvatarWindowMoveObjectAction::MovePaste(int x, int y)
{
    Camera* camera = GetCamera();
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (camera == nullptr || editor == nullptr)
        return;
    vec3 origin;
    vec3 direction;
    MouseRay(camera, x, y, origin, direction);
    if (pasteMode == 1) {
        vec3 maximum;
        vec3 minimum;
        editor->GetCopiedPatternList().GetBoundingBox3D(maximum, minimum);
        // An inverted box holds nothing to measure; the offset keeps its last value.
        if (maximum.x < minimum.x)
            return;
        const vec3 centre = (maximum + minimum) * 0.5f;
        const float distance = Vec3Length(centre - origin);
        // The offset is measured from the buffer's own place on each move, so it does not build
        // up. With the origin at 0, the centre at (0, 0, -10) and a unit direction (0.6, 0, -0.8),
        // the distance is 10, the target (6, 0, -8) and the offset (6, 0, 2).
        pasteOffset = origin + direction * distance - centre;
        return;
    }
    if (pasteMode != 2 || placements.empty())
        return;
    vec3 mean(0.0f, 0.0f, 0.0f);
    for (const TrimPlacement& placement : placements)
        mean += placement.startPoint;
    // The check for empty placements above keeps this from dividing by zero.
    mean *= 1.0f / static_cast<float>(placements.size());
    const vec2 meanOnScreen = camera->ProjectToWindow(mean);
    const vec3 up = camera->GetUpDirection();
    for (TrimPlacement& placement : placements) {
        // Keeps the trims' layout on the screen. If the mean projects to x = 100 and a trim to x =
        // 90, its offset is -10, and with the mouse at 300 the pattern is searched at 290. The
        // cast below cuts the offset to whole pixels.
        const vec2 offset = camera->ProjectToWindow(placement.startPoint) - meanOnScreen;
        int triangle = -1;
        vec3 weights(0.0f, 0.0f, 0.0f);
        Pattern* pattern = PickPatternPoint(x + static_cast<int>(offset.x), y + static_cast<int>(offset.y),
                                            PickKindPatterns, false, triangle, weights, camera);
        int corners[3] = {0, 0, 0};
        // A trim that finds no usable triangle is marked by a null pattern, and the loop goes on
        // with the others. The preview leaves such a trim out, and ApplyTrimPaste refuses the
        // whole paste because of it.
        if (pattern == nullptr || pattern->GetPositions() == nullptr ||
            !pattern->GetTriangleVertices(triangle, corners)) {
            placement.matrix = Mat4Identity();
            placement.pattern = nullptr;
            continue;
        }
        const vec3* p = pattern->GetPositions();
        // The weights follow the order of the corners: (0.5, 0.5, 0) gives the middle of the edge
        // between the first two.
        const vec3 target = p[corners[0]] * weights.x + p[corners[1]] * weights.y + p[corners[2]] * weights.z;
        vec3 normal = TriangleNormal(p[corners[0]], p[corners[1]], p[corners[2]]);
        Vec3Normalize(normal);
        // GlueToPattern later needs this triangle and these weights, so they are stored together
        // with the matrix that was built from them.
        placement.pattern = pattern;
        placement.triangle = triangle;
        placement.barycentric = weights;
        // The frame starts from the point and normal stored by SetPasteMode, not from the last
        // placement, so repeated mouse moves do not add up. The camera's up direction serves both
        // frames.
        placement.matrix = Mat4FrameToFrame(placement.startPoint, placement.startNormal, up, target, normal, up, 0.0f);
    }
}

bool AvatarWindowMoveObjectAction::ApplyPaste()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    KQ_ASSERT(editor != nullptr);
    bool applied = true;
    if (editor == nullptr) {
        applied = false;
    } else if (pasteMode == 1) {
        // The copies are made where the buffer's patterns lie: those ride
        // to the preview's place for the paste, so that the copies reach the
        // garment there.
        const std::vector<Pattern*> copies = CopiedPatterns(*editor);
        // With no pattern in the buffer nothing is pasted, yet this still counts as applied and
        // the mode ends normally.
        if (!copies.empty()) {
            ShiftPositions(copies, pasteOffset);
            editor->PasteAt(editor->GetPasteCentre(), vec2(0.0f, 0.0f), nullptr);
            // The buffer returns to its own place, so a later paste measures its offset from the
            // same centre.
            ShiftPositions(copies, -pasteOffset);
        }
    } else if (pasteMode == 2) {
        applied = ApplyTrimPaste();
    }
    if (!applied) {
        // Reset also sets the paste mode to 0, so both ways out of this method end the paste.
        Reset();
        return false;
    }
    SetPasteMode(0);
    return true;
}

// The sizes and the patterns of all placements are checked before the first trim is copied, so
// those refusals leave the garment and the selection as they were.
bool AvatarWindowMoveObjectAction::ApplyTrimPaste()
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    std::vector<PatternEditor::CopiedTrim>& copied = *editor->GetCopiedTrims();
    // One placement per copied trim, in order: the preview ends the paste
    // before a click when the copy buffer changed under it.
    KQ_ASSERT(copied.size() == placements.size());
    if (copied.size() != placements.size()) {
        qCWarning(lcGui, "Trim paste refused: %zu copied trims but %zu placements", copied.size(), placements.size());
        return false;
    }
    for (const TrimPlacement& placement : placements)
        if (placement.pattern == nullptr) {
            // One trim off the patterns is enough to refuse them all. The answer is still true:
            // the user has been told, ApplyPaste ends the mode, and the click counts as used.
            ShowMessageBox(QStringLiteral("Trims could not be applied. Trims must be placed within a pattern."));
            return true;
        }
    auto composite = std::make_unique<UnReMultipleOperations>(editor, QString());
    // Taken before ClearSelection below, so that undoing the step can bring the earlier selection
    // back.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    std::vector<TrimObject*> added;
    for (size_t i = 0; i < copied.size(); ++i) {
        const TrimPlacement& placement = placements[i];
        std::unique_ptr<TrimObject> trim(copied[i].trim->CopyForPaste(copied[i].kind));
        MatShape* shape = trim != nullptr ? trim->GetTrimShape() : nullptr;
        if (shape == nullptr) {
            // The copy goes with its unique pointer: nothing of it reaches
            // the garment.
            qCWarning(lcGui, "Trim paste: a trim of kind %d made no 3D object and is left out", copied[i].kind);
            continue;
        }
        // The trim's transformer is preferred, as the node that is moved; a trim without one is
        // moved by its shape.
        Element* placed = trim->GetTransformer3D();
        if (placed == nullptr)
            placed = shape;
        // The matrix from the preview brings the trim to its place first; it is then glued at the
        // triangle and weights that the same mouse move found.
        placed->Transform(placement.matrix);
        placed->GlueToPattern(placement.pattern, static_cast<unsigned>(placement.triangle), placement.barycentric,
                              nullptr);
        // The plain pointer is noted before release empties the unique pointer. The composite goes
        // along with the trim, so that all the trims belong to one step.
        added.push_back(trim.get());
        editor->AddTrim(trim.release(), composite.get());
    }
    // The selection is still untouched here, and the composite is dropped without reaching the
    // undo stack.
    if (added.empty()) {
        qCWarning(lcGui, "Trim paste refused: no copied trim made its 3D object");
        return false;
    }
    // From here at least one trim exists. The new selection is only the pasted trims' meshes,
    // whose shapes were checked for null in the loop above.
    library->ClearSelection();
    for (TrimObject* trim : added)
        for (MatMesh* mesh : trim->GetTrimShape()->GetMatMeshes())
            if (mesh != nullptr)
                mesh->Select();
    SetGizmoVisible(true);
    composite->SetText(QStringLiteral("Paste"));
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // The selection change joins the same composite, so one undo covers the trims and the
    // selection.
    composite->Add(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
    editor->AddUndo(std::move(composite));
    // The focus is the last trim made, which has a 3D object.
    if (MatMesh* mesh = AnchorMesh(added.back())) {
        SetFocusElementId(mesh->GetID());
        UpdateHover();
    }
    return true;
}

bool AvatarWindowMoveObjectAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift,
                                              bool ctrl, int& cursor)
{
    // Other buttons go on to the base class and leave the paste pending.
    if (pasteMode != 0 && buttons == Qt::LeftButton) {
        // A refused paste leaves the event to the view.
        if (!ApplyPaste())
            return false;
        SetFinished();
        return true;
    }
    const bool result = AvatarWindowGizmoAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    // The base class's cursor is kept only when it finished the event, no gizmo is grabbed and it
    // answered false.
    if (!IsFinished() || IsGizmoGrabbed() || result)
        cursor = kMoveObjectCursor;
    return result;
}

bool AvatarWindowMoveObjectAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    // The placements are refreshed before the base class handles the move, so they already match
    // this mouse position.
    if (pasteMode != 0)
        MovePaste(x, y);
    const bool result = AvatarWindowGizmoAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    if (IsFinished() && !IsGizmoGrabbed() && cursor != 0 && !IsSurfaceDrag() && pasteMode == 0)
        return result;
    if (cursor == 0)
        cursor = kMoveObjectCursor;
    // In paste mode each move is reported as handled, whatever the base class answered.
    return pasteMode != 0 ? true : result;
}

bool AvatarWindowMoveObjectAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    const bool result = AvatarWindowGizmoAction::MouseRelease(x, y, buttons, cursor);
    cursor = kMoveObjectCursor;
    return result;
}

bool AvatarWindowMoveObjectAction::TogglePinsOfSelection()
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return false;
    std::set<PLIndex> selected;
    cloth->CollectSelectedVertices(selected, false);
    if (selected.empty())
        return false;
    // The current vertex decides the direction for the whole selection, even when the selected
    // vertices are partly pinned and partly free.
    const PLIndex current = cloth->GetCurrentIndexPair(true);
    std::set<PLIndex> toggled;
    if (IsValidPLIndex(current) && cloth->IsVertexPinned(current)) {
        cloth->CollectSelectedVertices(toggled, true);
    } else {
        // Toggling a pinned vertex would take its pin away, so only free ones are collected. With
        // A pinned, B and C free and B current, the set is B and C, and A keeps its pin.
        for (const PLIndex& vertex : selected)
            if (!cloth->IsVertexPinned(vertex))
                toggled.insert(vertex);
        // A new group starts only when there is a vertex to put into it.
        if (!toggled.empty())
            ClothController::NextPinGroup();
    }
    cloth->TogglePinsIfAny(toggled);
    cloth->ReleaseUserFixedVertices();
    return true;
}

bool AvatarWindowMoveObjectAction::KeyPress(QKeyEvent* event, int& cursor)
{
    const bool result = AvatarWindowGizmoAction::KeyPress(event, cursor);
    if (IsFinished() || event == nullptr)
        return result;
    // From here the base class's answer no longer counts: another key, or Q with the divided
    // gizmo, gives false.
    if (event->key() != Qt::Key_Q || Library::GetInstance()->GetGizmoTypePreference() == kGizmoDivided)
        return false;
    // Q counts as finished even when TogglePinsOfSelection finds no cloth or no selected vertex
    // and returns false.
    SetFinished();
    return TogglePinsOfSelection();
}

bool AvatarWindowMoveObjectAction::Delete()
{
    Library* library = Library::GetInstance();
    if (library->IsPlacementOrUVEditorMode())
        return false;
    PatternEditor* editor = library->GetPatternEditor();
    if (MainFrameBase* frame = library->GetMainFrame()) {
        std::vector<SelectedElement> selection;
        library->CollectSelectedElements(selection);
        // The first entry of a known kind decides and ends the loop; entries of other kinds are
        // passed over. With a mesh before a pattern in the list, the scene branch runs and
        // DeletePatterns is not called from here.
        for (const SelectedElement& entry : selection) {
            Element* element = entry.GetElement();
            if (element == nullptr)
                continue;
            const int type = element->GetType();
            if (type == kTransformerType || type == kJointType || type == kMeshType) {
                frame->OnDeleteSceneProp();
                // Selected trims and zippers are deleted along with the scene object, since this
                // branch returns without looking at the remaining entries.
                if (editor != nullptr) {
                    editor->DeleteSelectedTrims();
                    editor->DeleteSelectedZippers();
                }
                return true;
            }
            if (type == kPanType || type == kArrangementType) {
                // Arrangement points and bounding volumes leave through the
                // scene tree; the garment keeps its patterns.
                qCWarning(lcGui, "Delete: arrangement points and bounding volumes are deleted from the scene tree");
                return false;
            }
            if (dynamic_cast<Pattern*>(element) != nullptr && editor != nullptr) {
                editor->DeletePatterns();
                return true;
            }
        }
    }
    // Reached without a main frame, or when no selected entry was of a kind handled above; the
    // pattern editor then gets the command.
    if (editor == nullptr)
        return false;
    editor->DeletePatterns();
    return true;
}

void AvatarWindowMoveObjectAction::Draw(AvatarWindowHost* view, int width, int height)
{
    // Outside a surface drag the cloth stays null, nothing is saved and the meshes keep their
    // display states.
    ClothController* cloth = IsSurfaceDrag() ? CurrentCloth() : nullptr;
    std::vector<std::pair<MatShape*, uint32_t>> saved;
    if (cloth != nullptr)
        for (Shape2D* item : cloth->GetPatterns()) {
            auto* pattern = dynamic_cast<Pattern*>(item);
            if (MatShape* shape = pattern != nullptr ? pattern->GetRenderMesh() : nullptr) {
                // The state is saved before it is changed, and for unselected patterns too, so the
                // loop after the base class's drawing can restore them all alike.
                saved.emplace_back(shape, shape->GetMeshDisplayState());
                if (pattern->IsSelected())
                    shape->SetMeshDisplayState(kHighlightedMesh);
            }
        }
    AvatarWindowGizmoAction::Draw(view, width, height);
    for (const auto& [shape, state] : saved)
        shape->SetMeshDisplayState(state);
    if (pasteMode != 0)
        DrawPastePreview();
}

void AvatarWindowMoveObjectAction::DrawPastePreview()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (editor == nullptr)
        return;
    // The copy buffer can change while a paste is pending. Ending the paste here keeps the loop
    // below and a later click from indexing placements that do not match.
    if (pasteMode == 2 && editor->GetCopiedTrims()->size() != placements.size()) {
        SetPasteMode(0);
        return;
    }
    if (gl == nullptr)
        return;
    // The attributes cover lighting, colour, line width and the matrix mode, but not the matrices
    // themselves, which is why each branch also pushes and pops the matrix. The early returns all
    // come before this push.
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glDisable(GL_LIGHTING);
    gl->glMatrixMode(GL_MODELVIEW);
    if (pasteMode == 1) {
        gl->glPushMatrix();
        gl->glTranslatef(pasteOffset.x, pasteOffset.y, pasteOffset.z);
        if (editor->IsPasteMirrored()) {
            vec3 maximum;
            vec3 minimum;
            editor->GetCopiedPatternList().GetBoundingBox3D(maximum, minimum);
            const vec3 centre = (maximum + minimum) * 0.5f;
            // The last call reaches the points first: centre to zero, flip x, then back. With the
            // centre at x = 10, a point at 13 goes to 3, -3 and then 7, so the patterns are
            // mirrored in place before the paste offset moves them.
            gl->glTranslatef(centre.x, centre.y, centre.z);
            gl->glScalef(-1.0f, 1.0f, 1.0f);
            gl->glTranslatef(-centre.x, -centre.y, -centre.z);
        }
        gl->glLineWidth(1.0f);
        gl->glColor3ub(255, 255, 39);
        for (Pattern* pattern : CopiedPatterns(*editor))
            pattern->DrawOutline3D(false, false);
        gl->glPopMatrix();
    } else if (pasteMode == 2) {
        const auto& copied = *editor->GetCopiedTrims();
        for (size_t i = 0; i < copied.size(); ++i) {
            MatShape* shape = copied[i].trim != nullptr ? copied[i].trim->GetTrimShape() : nullptr;
            if (shape == nullptr || placements[i].pattern == nullptr)
                continue;
            gl->glPushMatrix();
            // This is the matrix ApplyTrimPaste hands to Transform, so the trim is shown where a
            // click would put it.
            gl->glMultMatrixf(placements[i].matrix.m);
            shape->Draw(0, nullptr);
            gl->glPopMatrix();
        }
    }
    gl->glPopAttrib();
}

void AvatarWindowMoveObjectAction::DrawOverlay()
{
    AvatarWindowGizmoAction::DrawOverlay();
}

} // namespace Quilvane

/*
 * Default behaviour for the tools of the 3D window: it turns input events into held keys and press
 * and current points, and carries out the selection, display and focus commands. Input enters
 * through the Handle functions, which call the virtual hooks and update the points or the finished
 * flag around them. The input hooks here answer false, so an event stays with the view unless a
 * derived tool takes it. The cloth and the selection are fetched from the Library on each call,
 * while frames and mode changes go through the host, which may be null.
 */
#include "Source/GuiBase/AvatarWindowAction.h"

#include <algorithm>

#include <QKeyEvent>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

AvatarWindowAction::AvatarWindowAction(Camera* camera, Transformer3D* root)
    : savedCameraMatrix(Mat4Identity())
    , camera(camera)
    , root(root)
{
    // Runs the base's InitTabMode; a tool with a Tab mode of its own calls
    // its InitTabMode again at the end of its constructor.
    ResetNavigationState();
}

void AvatarWindowAction::ResetNavigationState()
{
    shiftDown = false;
    ctrlDown = false;
    pressPoint = vec2(0.0f, 0.0f);
    currentPoint = vec2(0.0f, 0.0f);
    savedCameraMatrix = Mat4Identity();
    // Called after construction, this reaches the derived tool's override. The host, the variant
    // and the finished flag keep their values.
    InitTabMode();
}

bool AvatarWindowAction::IsSameSelection(const std::vector<SelectedElement>& a, const std::vector<SelectedElement>& b)
{
    // The namespace must be spelled out: the bare name would find this member first and recurse
    // without end.
    return Quilvane::IsSameSelection(a, b);
}

// Out of line, so that the virtual table has one home.
AvatarWindowAction::~AvatarWindowAction() = default;

bool AvatarWindowAction::MousePress(int /*x*/, int /*y*/, int /*buttons*/, unsigned char& /*pressState*/, bool shift,
                                    bool ctrl, int& /*cursor*/)
{
    ClearFinished();
    shiftDown = shift;
    ctrlDown = ctrl;
    return false;
}

bool AvatarWindowAction::MouseMove(int /*x*/, int /*y*/, bool shift, bool ctrl, int& /*cursor*/, bool& selectionChanged)
{
    ClearFinished();
    // A tool click keeps the keys of its press.
    if (!IsToolClickInput()) {
        shiftDown = shift;
        ctrlDown = ctrl;
    }
    selectionChanged = false;
    return false;
}

namespace {

ClothController* CurrentCloth()
{
    // Null when the library holds no controller or one of another type, so callers test the
    // result.
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

} // namespace

void AvatarWindowAction::Draw(AvatarWindowHost* view, int width, int height)
{
    if (view != nullptr)
        view->DrawSceneFrame(width, height);
}

bool AvatarWindowAction::Delete()
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (library->GetMainFrame() == nullptr || library->GetView2D() == nullptr || editor == nullptr)
        return false;
    editor->DeletePatterns();
    return true;
}

// The caller takes the before snapshot ahead of its change and calls this once the change is
// complete, since the after state is read from the live selection here.
void AvatarWindowAction::RecordSelectionChange(const std::vector<SelectedElement>& before)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    if (IsSameSelection(before, after))
        return;
    // The pattern editor keeps the undo stack of both windows; without one
    // (batch runs) no step is recorded.
    if (UndoStackHolder* stack = library->GetUndoStackHolder())
        stack->AddUndo(std::make_unique<UnReSelection>(nullptr, before, std::move(after)));
}

void AvatarWindowAction::SelectAll()
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    // Taken before the clearing below, or undo would bring back an empty selection. Without a
    // cloth the selection is still cleared, and that is recorded as a step too.
    library->CollectSelectedElements(before);
    library->ClearSelection();
    if (ClothController* cloth = CurrentCloth()) {
        for (int i = 0; i < cloth->GetPatternCount(); ++i) {
            Pattern* pattern = cloth->GetPatternAt(i);
            if (pattern != nullptr && pattern->IsGarmentPattern())
                pattern->Select();
        }
        if (host != nullptr)
            host->AlignPickingWithSelection();
    }
    RecordSelectionChange(before);
    library->RedrawViews();
}

void AvatarWindowAction::SetClothDisplayMode(int mode)
{
    if (host != nullptr)
        host->SetClothRenderMode(mode);
}

void AvatarWindowAction::SetMapDisplayMode(int map)
{
    if (host != nullptr)
        host->SetMapDisplayMode(map);
}

void AvatarWindowAction::ApplyClothDisplay()
{
    // Straight on the cloth: the view's own change would reset the tool
    // that is still being made.
    ClothController* cloth = CurrentCloth();
    if (host == nullptr || cloth == nullptr)
        return;
    cloth->SetClothRenderMode(1);
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.SetDisplayMode(display.GetClothRenderMode());
}

bool AvatarWindowAction::KeyPress(QKeyEvent* /*event*/, int& /*cursor*/)
{
    // A tool click keeps the keys of its press.
    if (!IsToolClickInput()) {
        const int keys = Library::GetInstance()->GetHeldKeyBits();
        shiftDown = (keys & Qt::ShiftModifier) != 0;
        ctrlDown = (keys & Qt::ControlModifier) != 0;
    }
    return false;
}

bool AvatarWindowAction::KeyRelease(QKeyEvent* event, int& cursor)
{
    // The qualified call bypasses virtual dispatch, so a release does not run a derived tool's own
    // KeyPress.
    return AvatarWindowAction::KeyPress(event, cursor);
}

bool AvatarWindowAction::HandleKeyPress(QKeyEvent* event, int& cursor)
{
    // Cleared here because the default key hooks, unlike the mouse ones, leave the flag alone.
    ClearFinished();
    return KeyPress(event, cursor);
}

bool AvatarWindowAction::HandleKeyRelease(QKeyEvent* event, int& cursor)
{
    ClearFinished();
    return KeyRelease(event, cursor);
}

bool AvatarWindowAction::HandleMousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl,
                                          int& cursor)
{
    // The hook runs before the points are stored, so inside it both getters still give the values
    // of earlier events.
    const bool redraw = MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    pressPoint = currentPoint = vec2(static_cast<float>(x), static_cast<float>(y));
    return redraw;
}

bool AvatarWindowAction::HandleMouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    // The camera tool takes its step as the new position minus the current point, so the point
    // must be stored afterwards. With the last x at 100 and a move to 104 it sees 4; stored first,
    // it would see 0.
    const bool redraw = MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    currentPoint = vec2(static_cast<float>(x), static_cast<float>(y));
    return redraw;
}

bool AvatarWindowAction::GetFocusTarget(const std::vector<Element*>& elements, const Camera* camera, vec3& centre,
                                        vec3& normal, float& radius) const
{
    if (elements.empty())
        return false;
    const auto* pattern = dynamic_cast<const Pattern*>(elements.front());
    const auto* mesh = dynamic_cast<const MatMesh*>(elements.front());
    // A single trim piece falls through to the averaging branch. That branch and the radius loop
    // dereference each entry, so the list must hold no null.
    if (elements.size() == 1 && pattern != nullptr && !pattern->IsTrimKind()) {
        // Where the user last picked the piece, else the piece as a whole.
        const ClothController* cloth = CurrentCloth();
        // The picked point is asked for only when the last picked triangle belongs to this piece;
        // otherwise the pick would place the focus on another one.
        if (cloth == nullptr || cloth->GetPickedTriangle().first != cloth->GetPatternIndex(pattern) ||
            !cloth->GetPickedPoint(centre, normal)) {
            centre = pattern->GetCenter();
            normal = pattern->GetNormal();
        }
    } else if (elements.size() == 1 && mesh != nullptr) {
        centre = mesh->GetAnchorWorldPosition();
        normal = mesh->GetPickedNormal();
    } else {
        centre = vec3(0.0f, 0.0f, 0.0f);
        normal = vec3(0.0f, 0.0f, 0.0f);
        for (const Element* element : elements) {
            centre += element->GetCenter();
            normal += element->GetNormal();
        }
        centre = centre * (1.0f / static_cast<float>(elements.size()));
        // The sum needs no division, as only its direction counts: (1,0,0) and (0,1,0) give about
        // (0.71,0.71,0).
        Vec3Normalize(normal);
    }
    // A positive dot product means the normal points along the view, away from the viewer. The
    // parameter hides the member camera, so a null argument skips the flip even if the tool has a
    // camera.
    if (camera != nullptr && Vec3Dot(normal, camera->GetViewDirection()) > 0.0f)
        normal = -normal;
    radius = 0.0f;
    // Two elements of radius 10 with centres 60 apart give 30 + 10 = 40. A picked point off the
    // piece's centre enlarges the radius by that distance.
    for (const Element* element : elements)
        radius = std::max(radius, element->GetRadius() + Vec3Length(element->GetCenter() - centre));
    return true;
}

} // namespace Quilvane

/*
 * Turns mouse and key events of the 3D view into creating, selecting, dragging, nudging and
 * pasting buttons and buttonholes. In edit mode a press sets currentItem and lays preview copies
 * over the originals, moves shift the copies, and the release either moves the selected items by
 * dragOffset or just drops the copies. Arrow keys follow the same route, prepared on the press and
 * carried out on the release. Create modes act on the press, paste mode on the release. The 2D
 * tool and the editor's commands reach the shared state through GetCurrent().
 */
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonDocument.h"

#include <QKeyEvent>
#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/PatternWindowEditButtonAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Cursor ids of the 3D view.
constexpr int kEditCursor = 69;
constexpr int kButtonCursor = 70;
constexpr int kButtonHoleCursor = 71;

using EditButtonDocument::Cloth;
using EditButtonDocument::Editor;

bool IsCreateMode(int mode)
{
    return mode == Tool3DCreateButton || mode == Tool3DCreateButtonHole;
}

// Paste is an edit mode of the pattern editor, not a 3D tool number, so the handlers ask for it
// separately from CurrentMode().
bool InPasteMode()
{
    PatternEditor* editor = Editor();
    return editor != nullptr && editor->GetEditMode() == EditModePlaceButtons;
}

bool IsArrowKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// Asks the Library instead of the event, because FinishDrag() is given only a position.
bool RightButtonHeld()
{
    return (Library::GetInstance()->GetHeldMouseButtons() & Qt::RightButton) != 0;
}

// The button or buttonhole part of an element the 3D view reports.
ButtonBase* ButtonPartOf(Element* element)
{
    if (auto* button = dynamic_cast<ButtonHead*>(element))
        return button;
    if (auto* hole = dynamic_cast<ButtonHole*>(element))
        return hole;
    // A buttonhole can also be reported as an overlay mesh; the mesh's print texture is then the
    // buttonhole itself.
    if (auto* mesh = dynamic_cast<PrintOverlayMatMesh*>(element))
        if (auto* hole = dynamic_cast<ButtonHole*>(mesh->GetPrintTexture()))
            return hole;
    return nullptr;
}

void RedrawViews(MainFrameBase& frame)
{
    frame.Repaint3DWidget();
    frame.Repaint2DWidget();
}

} // namespace

AvatarWindowEditButtonAction::AvatarWindowEditButtonAction(Camera* camera, Transformer3D* root, int gizmoSpace)
    : AvatarWindowGizmoAction(camera, root, gizmoSpace)
{
    ResetState();
    ApplyClothDisplay();
    InitTabMode();
    // ResetState() does not touch this flag, so it is set separately.
    distributePreview = false;
}

AvatarWindowEditButtonAction::~AvatarWindowEditButtonAction()
{
    // The copies belong to this tool and not to the garment, so they have to go with it.
    ClearCopies();
}

AvatarWindowEditButtonAction* AvatarWindowEditButtonAction::GetCurrent()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    View3DBase* view = frame != nullptr ? frame->Get3DView() : nullptr;
    return view != nullptr ? dynamic_cast<AvatarWindowEditButtonAction*>(view->GetCameraAction()) : nullptr;
}

void AvatarWindowEditButtonAction::InstallToolQuery()
{
    // The callbacks capture no tool but look it up when called, so they stay usable after this
    // tool is replaced or destroyed.
    PatternEditor::SetEditButtonToolQuery([] { return GetCurrent() != nullptr; });
    PatternEditor::SetEditButtonToolRequest([](PatternEditor::EditButtonToolCall call) {
        AvatarWindowEditButtonAction* tool = GetCurrent();
        // Without a current tool each request answers false, which for HasCopies reads the same as
        // having none.
        if (tool == nullptr)
            return false;
        switch (call) {
        case PatternEditor::EditButtonToolCall::ReleaseCopies: tool->ClearCopies(); return true;
        case PatternEditor::EditButtonToolCall::HasCopies: return !tool->GetCopies().empty();
        case PatternEditor::EditButtonToolCall::DuplicateHeadToHead: tool->CommitCopies(1, false); return true;
        case PatternEditor::EditButtonToolCall::DuplicateHeadToHole: tool->CommitCopies(2, false); return true;
        }
        return false;
    });
}

int AvatarWindowEditButtonAction::CurrentMode()
{
    return Library::GetInstance()->GetCurrent3DTool();
}

// A running simulation that is between two steps does not count, so editing stays possible while
// it runs.
bool AvatarWindowEditButtonAction::IsSimulationStepping()
{
    ClothController* cloth = Cloth();
    if (cloth == nullptr || !cloth->IsSimulating())
        return false;
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    const View3DBase* view = frame != nullptr ? frame->Get3DView() : nullptr;
    return view != nullptr && view->IsSimulationStepRunning();
}

// Selected styles take precedence over selected items, and button styles over buttonhole styles,
// so one call deletes only one of the three kinds. The answer is false only without a pattern
// editor; it is true even when nothing was selected.
bool AvatarWindowEditButtonAction::Delete()
{
    PatternEditor* editor = Editor();
    if (editor == nullptr)
        return false;
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    std::vector<ButtonHeadStyle*> headStyles;
    std::vector<ButtonHoleStyle*> holeStyles;
    library->GetSelectedButtonHeadStyles(headStyles);
    library->GetSelectedButtonHoleStyles(holeStyles);
    if (!headStyles.empty()) {
        if (frame != nullptr)
            frame->DeleteSelectedButtonStyles();
        return true;
    }
    if (!holeStyles.empty()) {
        if (frame != nullptr)
            frame->DeleteSelectedButtonHoleStyles();
        return true;
    }
    DeleteSelected();
    return true;
}

void AvatarWindowEditButtonAction::DeleteSelected()
{
    PatternEditor* editor = Editor();
    if (editor == nullptr)
        return;
    editor->DeleteButtons({}, true, false, nullptr);
    // It may name an item that was just deleted, and DrawButtonMarks() compares against it during
    // a surface drag, so it is emptied before the redraw.
    currentItem.Clear();
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        RedrawViews(*frame);
}

void AvatarWindowEditButtonAction::SelectAll()
{
    PatternEditor* editor = Editor();
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    // The old selection has to be collected before it is cleared, because the undo step stores
    // both states.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    std::vector<ButtonHead*> buttons;
    std::vector<ButtonHole*> holes;
    editor->CollectButtons(buttons, 0);
    editor->CollectButtonHoles(holes, 0);
    for (ButtonHead* button : buttons)
        button->SelectUnlessLinkedSelected();
    for (ButtonHole* hole : holes)
        hole->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // When the outcome equals the earlier selection, no undo step is added; repeating the command
    // does not fill the undo list.
    if (!IsSameSelection(before, after))
        editor->AddUndo(new UnReSelection(editor, std::move(before), std::move(after)));
    if (MainFrameBase* frame = library->GetMainFrame())
        RedrawViews(*frame);
}

void AvatarWindowEditButtonAction::Reset()
{
    // The preview goes first, then paste mode gives way to the mode the editor names for its
    // return. Outside paste mode the edit mode stays as it is.
    ClearHover();
    PatternEditor* editor = Editor();
    if (editor != nullptr && InPasteMode())
        editor->SetEditMode(editor->GetReturnModeAfterPlacing(), true, false);
}

bool AvatarWindowEditButtonAction::IsBusy() const
{
    if (Editor() == nullptr)
        return false;
    return busy || IsSurfaceDrag() || InPasteMode() || distributePreview;
}

// Ends a drag, a nudge or a paste preview but keeps currentItem, hoverItem and pickPoint.
// ResetState() empties those as well, and does not call the base class.
void AvatarWindowEditButtonAction::ClearHover()
{
    AvatarWindowGizmoAction::ClearHover();
    busy = false;
    SetSurfaceDrag(false);
    dragOffset = vec2(0.0f, 0.0f);
    ClearCopies();
    nudgeItem.Clear();
}

void AvatarWindowEditButtonAction::ResetState()
{
    currentItem.Clear();
    hoverItem.Clear();
    pickPoint.Reset();
    SetSurfaceDrag(false);
    dragOffset = vec2(0.0f, 0.0f);
    ClearCopies();
    nudgeItem.Clear();
    busy = false;
}

void AvatarWindowEditButtonAction::Draw(AvatarWindowHost* view, int width, int height)
{
    if (view != nullptr)
        AvatarWindowGizmoAction::Draw(view, width, height);
}

void AvatarWindowEditButtonAction::DrawOverlay()
{
    if (Cloth() == nullptr || Editor() == nullptr) {
        AvatarWindowGizmoAction::DrawOverlay();
        return;
    }
    // Without a current GL context gl stays null, and only the base class's overlay runs.
    QOpenGLFunctions_2_1* gl = IsGLContextCurrent() ? GetGLFunctions() : nullptr;
    const int mode = CurrentMode();
    // A red dot marks the picked point on the cloth in the create modes and during a surface drag.
    if (gl != nullptr && (IsCreateMode(mode) || (mode == Tool3DEditButton && IsSurfaceDrag()))) {
        if (pickPoint.GetPattern() != nullptr)
            pickPoint.Relocate();
        // Tested after Relocate(), so that the refreshed point is judged and not the one from the
        // last mouse event.
        if (pickPoint.IsValid()) {
            // Saving all attributes keeps the colour, point size and depth settings from leaking
            // into the marks and the gizmo drawn afterwards.
            gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
            gl->glDepthFunc(GL_LEQUAL);
            gl->glDisable(GL_LIGHTING);
            gl->glPointSize(7.0f);
            gl->glLineWidth(3.0f);
            const vec3 p = pickPoint.GetPosition3D();
            gl->glColor3f(1.0f, 0.0f, 0.0f);
            gl->glBegin(GL_POINTS);
            gl->glVertex3f(p.x, p.y, p.z);
            gl->glEnd();
            gl->glPopAttrib();
        }
    }
    if (gl != nullptr)
        DrawButtonMarks(*gl);
    AvatarWindowGizmoAction::DrawOverlay();
}

void AvatarWindowEditButtonAction::DrawButtonMarks(QOpenGLFunctions_2_1& gl)
{
    PatternEditor* editor = Editor();
    Camera* camera = GetCamera();
    if (editor == nullptr || camera == nullptr)
        return;
    // A fastened button shows its badge, except while it or its buttonhole
    // is dragged.
    std::vector<ButtonHead*> buttons;
    editor->CollectButtons(buttons, 0);
    for (ButtonHead* button : buttons) {
        ButtonHole* partner = button->GetPairedHole();
        if (partner == nullptr)
            continue;
        const bool dragged = IsSurfaceDrag() && (currentItem.item == static_cast<ButtonBase*>(button) ||
                                                 currentItem.item == static_cast<ButtonBase*>(partner));
        if (!dragged)
            button->DrawLockIcon(camera->GetViewDirection(), 1);
    }
    // The selected buttonholes and, once the drag has left the press, the
    // buttonholes among the copies show their outline on the cloth.
    std::vector<ButtonHole*> holes;
    // The argument 1 restricts the result to selected buttonholes; 0, as in SelectAll(), does not.
    editor->CollectButtonHoles(holes, 1);
    // Near the press the copies still lie on their originals. An offset of (0.05, 0.05) has a
    // length of about 0.07 and adds no outlines; (0.1, 0.1) has about 0.14 and does.
    if (Vec2Length(dragOffset) > 0.1f)
        for (ButtonBase* copy : copies)
            if (auto* hole = dynamic_cast<ButtonHole*>(copy))
                holes.push_back(hole);
    if (holes.empty())
        return;
    gl.glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl.glEnable(GL_DEPTH_TEST);
    // The outlines are tested against the depth buffer but not written to it, so they do not hide
    // what is drawn later.
    gl.glDepthMask(GL_FALSE);
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the filled outline towards the viewer; at equal depth it would flicker
    // against the cloth.
    gl.glPolygonOffset(-2.6f, -11.0f);
    gl.glDisable(GL_LIGHTING);
    gl.glColor3f(1.0f, 0.6f, 0.0f);
    for (ButtonHole* hole : holes)
        hole->DrawOutline3D();
    gl.glPopAttrib();
}

void AvatarWindowEditButtonAction::SetTabMode(int mode)
{
    tabMode = mode;
}

void AvatarWindowEditButtonAction::InitTabMode()
{
    tabMode = Tool3DEditButton;
}

bool AvatarWindowEditButtonAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift,
                                              bool ctrl, int& cursor)
{
    // During a simulation step not even the base class sees the press, so nothing is picked,
    // created or copied then.
    if (Cloth() == nullptr || Editor() == nullptr || IsSimulationStepping())
        return true;
    const int mode = CurrentMode();
    if (IsCreateMode(mode)) {
        // Create modes call the camera tool directly and skip the gizmo tool, so a press places a
        // new part instead of grabbing an existing one.
        const bool result = AvatarWindowCameraAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
        SetGizmoVisible(false);
        if (IsFinished())
            return result;
        PickPointOnPattern(pickPoint, x, y);
        // Panning, or a press beside the cloth, creates nothing; resetting the point also takes
        // the red dot away.
        if (IsPanningInput() || !pickPoint.IsValid()) {
            pickPoint.Reset();
        } else {
            CreateButtonAtPoint(pickPoint, true, nullptr);
            cursor = mode == Tool3DCreateButton ? kButtonCursor : kButtonHoleCursor;
        }
        return true;
    }
    // In paste mode the press only claims the event; the copies are placed in MouseRelease().
    if (InPasteMode()) {
        SetFinished();
        return true;
    }
    AvatarWindowGizmoAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    currentItem.Clear();
    // Read after the base class has handled the press, so that it is the element in focus now.
    // Anything other than a button or buttonhole leaves currentItem empty, and no copies are made
    // below.
    if (ButtonBase* part = ButtonPartOf(GetFocusElement()))
        currentItem = ButtonItem(part, 0);
    // The gizmo drags buttons over the surface; a buttonhole pressed with
    // the left button follows the mouse the same way.
    if (IsFinished() && !IsSurfaceDrag() && (buttons & Qt::LeftButton) != 0 && currentItem.IsValid() &&
        dynamic_cast<ButtonHole*>(currentItem.item) != nullptr)
        SetSurfaceDrag(true);
    // The copies start exactly on the originals, and the following moves shift them through
    // UpdateCopies().
    if (IsFinished() && IsSurfaceDrag() && currentItem.IsValid())
        MakeCopyInPlace(true);
    cursor = kEditCursor;
    return true;
}

bool AvatarWindowEditButtonAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    if (Editor() == nullptr)
        return false;
    const vec2 window(static_cast<float>(x), static_cast<float>(y));
    // While an operation is pending the mouse is ignored, because it would shift the copies that a
    // nudge holds ready for the key release.
    if (busy || nudgeItem.IsValid()) {
        SetFinished();
        return true;
    }
    // A surface drag bypasses the base classes, so the same movement cannot also turn the camera
    // or act on the gizmo.
    if (IsSurfaceDrag()) {
        PickPointOnPattern(pickPoint, x, y);
        UpdateCopies(window, true);
        SetFinished();
        return true;
    }
    const int mode = CurrentMode();
    const bool result = IsCreateMode(mode)
                            ? AvatarWindowCameraAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged)
                            : AvatarWindowGizmoAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    if (IsFinished())
        return result;
    PickPointOnPattern(pickPoint, x, y);
    if (IsCreateMode(mode)) {
        cursor = mode == Tool3DCreateButton ? kButtonCursor : kButtonHoleCursor;
        SetFinished();
        return true;
    }
    // Here the copies follow the mouse without a pressed button, and the hover search below is
    // skipped.
    if (InPasteMode()) {
        UpdateCopies(window, true);
        return true;
    }
    hoverItem.Clear();
    // Buttons are tried before buttonholes, so a button wins where both lie under the mouse.
    Element* hovered = PickButtonHead(x, y, GetCamera());
    if (hovered == nullptr)
        hovered = PickButtonHole(x, y, GetCamera());
    if (ButtonBase* part = ButtonPartOf(hovered))
        hoverItem = ButtonItem(part, 0);
    SetFinished();
    cursor = kEditCursor;
    return true;
}

bool AvatarWindowEditButtonAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    if (Editor() == nullptr || Cloth() == nullptr)
        return false;
    bool finished = false;
    if (IsSurfaceDrag()) {
        const vec2& press = GetPressPoint();
        // A release on the very pixel of the press is a click and moves nothing: from (200, 150)
        // to (200, 150) only drops the copies, while (201, 150) commits. With the right button
        // held even an unmoved release goes on, since FinishDrag() then asks for the distance.
        if (RightButtonHeld() || press.x != static_cast<float>(x) || press.y != static_cast<float>(y)) {
            FinishDrag(x, y);
            finished = true;
        }
        SetSurfaceDrag(false);
    }
    const int mode = CurrentMode();
    const bool paste = InPasteMode();
    if (mode == Tool3DEditButton && !paste) {
        // The gizmo tool sees the release only if FinishDrag() has not dealt with it already.
        if (!finished)
            AvatarWindowGizmoAction::MouseRelease(x, y, buttons, cursor);
        // Runs after a commit, a cancelled drag and a plain click alike, so no copy outlives the
        // release in edit mode.
        ClearCopies();
        return true;
    }
    const bool result = AvatarWindowCameraAction::MouseRelease(x, y, buttons, cursor);
    if (IsFinished())
        return result;
    if (paste) {
        // Picked again at the release position, which may differ from that of the last mouse move,
        // before the paste is finished.
        PickPointOnPattern(pickPoint, x, y);
        FinishPaste(true);
        SetFinished();
    }
    return true;
}

bool AvatarWindowEditButtonAction::KeyPress(QKeyEvent* event, int& cursor)
{
    const bool result = AvatarWindowGizmoAction::KeyPress(event, cursor);
    if (IsFinished())
        return result;
    return HandleArrowKeyPress(event, true);
}

bool AvatarWindowEditButtonAction::KeyRelease(QKeyEvent* event, int& cursor)
{
    const bool result = AvatarWindowGizmoAction::KeyRelease(event, cursor);
    if (IsFinished())
        return result;
    return HandleArrowKeyRelease(event, true);
}

// Commits the drag if the mouse is over the cloth. Beside it nothing moves, and MouseRelease()
// clears the copies in edit mode.
void AvatarWindowEditButtonAction::FinishDrag(int x, int y)
{
    if (!currentItem.IsValid())
        return;
    ParametricPoint point;
    PickPointOnPattern(point, x, y);
    if (point.IsValid()) {
        const vec2 window(static_cast<float>(x), static_cast<float>(y));
        MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
        if (RightButtonHeld()) {
            // Brings dragOffset up to the release position first, so that the dialog opens with
            // the distance dragged so far.
            UpdateCopies(window, true);
            float dx = dragOffset.x;
            float dy = dragOffset.y;
            if (frame != nullptr && frame->ShowTranslateDialog(dx, dy)) {
                // The dialog hands its vector over as the new drag offset.
                MakeCopies(vec2(dx, dy), 1, true);
                MoveSelectedByDragOffset(true, nullptr);
            } else {
                // Reached when the dialog is refused and also when there is no main frame to show
                // it.
                CancelDrag();
            }
            SetFinished();
        } else {
            MoveSelectedByDragOffset(true, nullptr);
        }
    }
    SetGizmoVisible(false);
}

// Drops the preview and the current item without moving anything. HandleArrowKeyRelease() also
// uses it to clean up after a completed nudge.
void AvatarWindowEditButtonAction::CancelDrag()
{
    SetSurfaceDrag(false);
    ClearCopies();
    currentItem.Clear();
}

// Prepares a nudge by laying copies on the selected items and choosing the anchor; the move itself
// waits for HandleArrowKeyRelease(). False means the key was not used here, for example outside
// the button edit mode or when there was nothing to copy.
bool AvatarWindowEditButtonAction::HandleArrowKeyPress(QKeyEvent* event, bool evaluate)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr || IsSimulationStepping() || event == nullptr)
        return false;
    if (editor->GetEditMode() != EditModeEditButton || !IsArrowKey(event->key()))
        return false;
    // A held key repeats its press: the nudge already waits for the release.
    if (nudgeItem.IsValid())
        return true;
    MakeCopyInPlace(evaluate);
    if (copies.empty())
        return false;
    std::vector<ButtonBase*> selected;
    editor->CollectButtonItems(selected, 1);
    vec2 at(0.0f, 0.0f);
    bool found = false;
    for (ButtonBase* item : selected)
        for (const ButtonSewingArea& area : item->GetSewingAreas())
            if (area.selected) {
                // The break leaves only the inner loop. Each item offers its first selected area
                // and a later item replaces an earlier one, so with A and B both selected the
                // point of B is used.
                at = area.center.GetPosition2D();
                found = true;
                break;
            }
    if (found)
        SelectAt(at, false, nullptr);
    // From here on MouseMove() ignores the mouse and repeated presses return early, until the
    // release clears the item. If currentItem is empty, the release moves nothing.
    nudgeItem = currentItem;
    return true;
}

bool AvatarWindowEditButtonAction::HandleArrowKeyRelease(QKeyEvent* event, bool evaluate)
{
    PatternEditor* editor = Editor();
    if (editor == nullptr || Cloth() == nullptr || IsSimulationStepping() || event == nullptr)
        return false;
    if (editor->GetEditMode() != EditModeEditButton)
        return true;
    const int key = event->key();
    // A release without a prepared nudge is accepted but has no effect, for example when the press
    // was refused during a simulation step.
    if (!IsArrowKey(key) || copies.empty() || !nudgeItem.IsValid())
        return true;
    const float s = static_cast<float>(editor->GetArrowKeyMovement());
    // The step is in the pattern's 2D coordinates with y pointing up: a movement of 5 gives (0, 5)
    // for Up and (-5, 0) for Left.
    vec2 nudge(0.0f, 0.0f);
    switch (key) {
    case Qt::Key_Up: nudge = vec2(0.0f, s); break;
    case Qt::Key_Down: nudge = vec2(0.0f, -s); break;
    case Qt::Key_Left: nudge = vec2(-s, 0.0f); break;
    default: nudge = vec2(s, 0.0f); break;
    }
    // The anchor is an index into the item's sewing areas, so the item and its areas must still be
    // as they were at the press.
    const ParametricPoint& anchor = nudgeItem.item->GetSewingAreas()[static_cast<size_t>(nudgeItem.anchor)].center;
    // The target is the anchor's own place plus the step: (100, 40) with Up and 5 gives (100, 45).
    // False marks it as a 2D world point; true would read it as a window position.
    UpdateCopies(anchor.GetPosition2D() + nudge, false);
    // With evaluate set this tool moves the items and redraws both views; otherwise the 2D tool
    // commits the nudge from the shared state.
    if (evaluate) {
        MoveSelectedByDragOffset(true, nullptr);
        if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
            RedrawViews(*frame);
    } else if (auto* tool = dynamic_cast<PatternWindowEditButtonAction*>(editor->GetCompanionTool())) {
        // The 2D window's button tool is the pattern editor's mode tool.
        tool->CommitNudge();
    }
    // Must come after the commit, which still needs the prepared state. Emptying nudgeItem then
    // lets the mouse and the next arrow key work again.
    CancelDrag();
    nudgeItem.Clear();
    return true;
}

} // namespace Quilvane

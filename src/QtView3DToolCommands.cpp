/*
 * Turns the 3D window's tool actions into edit modes. Plain slots set their mode at once, while
 * others first ask for a cloth, an avatar or a checked main window action. The measure tools leave
 * the X-ray display before switching, and the pattern and sewing tools change the 2D view's mode
 * together with the 3D one. SelectAll hands over to the camera action tool, except in sketch mode,
 * where it clears the selection instead.
 */
#include <QAction>

#include "QtView3D.h"
#include "Source/Avatar/Avatar.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"

namespace Quilvane {

namespace {

bool HasCloth()
{
    // Any controller counts, since its type is not checked.
    return Library::GetInstance()->GetClothController() != nullptr;
}

bool HasAvatar()
{
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    // A manager that exists but has no avatar roots counts as no avatar.
    return avatars != nullptr && avatars->HasAvatarRoots();
}

} // namespace

void QtView3D::ChooseToolIf(bool condition, int mode)
{
    // When the condition fails the request is dropped silently and the current tool stays active.
    if (condition)
        SetEditMode(mode, false);
}

bool QtView3D::IsMainWindowActionOn(const char* name) const
{
    const QAction* action = FindMainWindowAction(name);
    // A missing, disabled or unchecked action gives false, so a slot triggered by unchecking its
    // action does not choose the tool again.
    return action != nullptr && action->isEnabled() && action->isChecked();
}

void QtView3D::OnMovePattern()
{
    // This slot and those after it, down to the 3D editing one, set their mode without asking
    // whether a cloth is loaded; the slots that need one go through ChooseToolIf.
    SetEditMode(Tool3DMovePattern, false);
}

void QtView3D::OnPress()
{
    SetEditMode(Tool3DPress, false);
}

void QtView3D::OnTack()
{
    SetEditMode(Tool3DTack, false);
}

void QtView3D::OnTackOnAvatar()
{
    SetEditMode(Tool3DTackOnAvatar, false);
}

void QtView3D::OnEditBasting()
{
    SetEditMode(Tool3DEditBasting, false);
}

void QtView3D::OnEditSewingIn3D()
{
    SetEditMode(Tool3DEditSewing, false);
}

void QtView3D::OnCreateChalkShape()
{
    SetEditMode(Tool3DCreateChalkShape, false);
}

void QtView3D::OnEditChalkShape()
{
    SetEditMode(Tool3DEditChalkShape, false);
}

void QtView3D::OnAddLinePin()
{
    SetEditMode(Tool3DAddLinePin, false);
}

void QtView3D::OnEditGarmentMeasure()
{
    SetEditMode(Tool3DEditGarmentMeasure, false);
}

void QtView3D::OnLinearDistanceMeasure()
{
    SetEditMode(Tool3DLinearDistanceMeasure, false);
}

void QtView3D::OnRoundGarmentMeasure()
{
    SetEditMode(Tool3DRoundGarmentMeasure, false);
}

void QtView3D::OnEditLength3D()
{
    SetEditMode(Tool3DEditLength, false);
}

void QtView3D::On3DEditing()
{
    SetEditMode(Tool3DEditing, false);
}

void QtView3D::OnCreatePiping()
{
    ChooseToolIf(HasCloth(), Tool3DCreatePiping);
}

void QtView3D::OnEditPiping()
{
    ChooseToolIf(HasCloth(), Tool3DEditPiping);
}

void QtView3D::OnLineTack()
{
    ChooseToolIf(HasCloth(), Tool3DLineTack);
}

void QtView3D::OnLineTackOnAvatar()
{
    ChooseToolIf(HasCloth(), Tool3DLineTackOnAvatar);
}

void QtView3D::OnEditLineTack()
{
    ChooseToolIf(HasCloth(), Tool3DEditLineTack);
}

void QtView3D::OnDrawCutLineOnPattern()
{
    ChooseToolIf(HasCloth(), Tool3DDrawCutLineOnPattern);
}

void QtView3D::OnEditCutLineOnPattern()
{
    ChooseToolIf(HasCloth(), Tool3DEditCutLineOnPattern);
}

void QtView3D::OnEditCutLineOnSeam()
{
    ChooseToolIf(HasCloth(), Tool3DEditCutLineOnSeam);
}

void QtView3D::OnFold3DPattern()
{
    ChooseToolIf(HasCloth(), Tool3DFoldPattern);
}

void QtView3D::OnCreateZipper()
{
    ChooseToolIf(HasCloth(), Tool3DCreateZipper);
}

void QtView3D::OnCreateBinding()
{
    ChooseToolIf(HasCloth(), Tool3DCreateBinding);
}

void QtView3D::OnEditBinding()
{
    ChooseToolIf(HasCloth(), Tool3DEditBinding);
}

void QtView3D::OnDrawCutLineOnAvatar()
{
    ChooseToolIf(HasAvatar(), Tool3DDrawCutLineOnAvatar);
}

void QtView3D::OnEditCutLineOnAvatar()
{
    ChooseToolIf(HasAvatar(), Tool3DEditCutLineOnAvatar);
}

void QtView3D::OnFlattening()
{
    ChooseToolIf(HasAvatar(), Tool3DFlattening);
}

// --- Avatar measures ---

void QtView3D::LeaveXRay()
{
    // Without this early return, choosing a measure tool outside X-ray would still restore an old
    // gizmo mode, hide the joints and reset the cursor.
    if (!IsMainWindowActionChecked("actionX_Ray"))
        return;
    // The gizmo mode is put back first, so that the tool reactivated at the end starts with the
    // restored mode and with the joints already hidden.
    RestoreGizmoModeBeforeXRay();
    // The X-ray display is the avatars' joint view.
    if (Avatar* avatars = Avatar::GetInstalled())
        avatars->SetShowJoint(false);
    ResetCursorAndReactivateTool();
}

void QtView3D::ChooseMeasureTool(int mode)
{
    // X-ray has to be left before the mode is set: leaving it reactivates the current tool, which
    // should happen before the measure tool takes over, not after.
    LeaveXRay();
    // The measure tool keeps its object across the measure modes; the mode
    // number tells the surface-following kinds from the others.
    SetEditMode(mode, false);
}

void QtView3D::OnMeasureEdit()
{
    ChooseMeasureTool(Tool3DMeasureEdit);
    // The edit mode is the one measure slot that asks for a redraw itself; the creating slots rely
    // on the mode change alone.
    RequestRedraw(false);
}

void QtView3D::OnCreateTapeMeasure()
{
    ChooseMeasureTool(Tool3DTapeMeasure);
}

void QtView3D::OnCreateBasicTapeMeasure()
{
    // The basic variant shares its mode with the plain tape command; only the surface variant has
    // a mode of its own. The circumference commands follow the same pattern.
    ChooseMeasureTool(Tool3DTapeMeasure);
}

void QtView3D::OnCreateSurfaceTapeMeasure()
{
    ChooseMeasureTool(Tool3DSurfaceTapeMeasure);
}

void QtView3D::OnCreateCircumMeasure()
{
    ChooseMeasureTool(Tool3DCircumMeasure);
}

void QtView3D::OnCreateBasicCircumMeasure()
{
    ChooseMeasureTool(Tool3DCircumMeasure);
}

void QtView3D::OnCreateSurfaceCircumMeasure()
{
    ChooseMeasureTool(Tool3DSurfaceCircumMeasure);
}

void QtView3D::OnCreateHeightMeasure()
{
    ChooseMeasureTool(Tool3DHeightMeasure);
}

// --- Tools that follow a checked action ---

void QtView3D::OnEditGrainline3D()
{
    ChooseToolIf(IsMainWindowActionOn("actionEdit_Grainline_3D"), Tool3DEditGrainline);
}

void QtView3D::OnTransformGrainline3D()
{
    if (!IsMainWindowActionOn("action_Transform_Graphic"))
        return;
    // The 3D tool is set before the 2D view is looked up, so it changes even when there is no
    // frame or no 2D view.
    SetEditMode(Tool3DTransformGrainline, false);
    MainFrameBase* frame = GetMainFrame();
    if (View2DBase* view2D = frame != nullptr ? frame->Get2DView() : nullptr) {
        view2D->SetEditorMode(EditModeTransformGraphic, true, false);
        view2D->Refresh();
    }
}

void QtView3D::ChooseToolWith2DMode(int mode2D, int mode, bool clearSelection)
{
    MainFrameBase* frame = GetMainFrame();
    View2DBase* view2D = frame != nullptr ? frame->Get2DView() : nullptr;
    // The two views switch together or not at all: without a 2D view that has a pattern editor,
    // both modes and the selection stay as they are, and only the redraw below is requested.
    if (view2D != nullptr && view2D->GetPatternEditor() != nullptr) {
        // The selection is cleared before either mode changes. sender() still gives the triggering
        // action, because this helper is called directly from the slot.
        if (clearSelection)
            WithSenderLabel(sender(), [this] { ClearSelectionWithUndo(); });
        view2D->SetEditorMode(mode2D, true, false);
        SetEditMode(mode, false);
        // The 2D refresh comes last, once both views have their new modes.
        view2D->Refresh();
    }
    RequestRedraw(false);
}

void QtView3D::OnEditPatternIn3D()
{
    // Pattern editing passes false and so keeps the selection, which lets the user go on with what
    // is already selected.
    if (IsMainWindowActionOn("actionEdit_Pattern_in_3D"))
        ChooseToolWith2DMode(EditModeEditPattern, Tool3DEditPattern, false);
}

void QtView3D::OnSegmentSewingIn3D()
{
    // Both sewing tools pass true, so they start with an empty selection, and the clearing can be
    // undone.
    if (IsMainWindowActionOn("actionSegment_Sewing_in_3D"))
        ChooseToolWith2DMode(EditModeSegmentSewing, Tool3DSegmentSewing, true);
}

void QtView3D::OnFreeSewingIn3D()
{
    if (IsMainWindowActionOn("actionFree_Sewing_in_3D"))
        ChooseToolWith2DMode(EditModeFreeSewing, Tool3DFreeSewing, true);
}

// --- Select all ---

void QtView3D::SelectAll()
{
    Library* library = Library::GetInstance();
    // Outside sketch mode the active tool decides what "all" covers; with no tool, the selection
    // is unchanged.
    if (library->GetPlayMode() != PlayModeSketch) {
        if (AvatarWindowAction* tool = GetCameraAction())
            tool->SelectAll();
    } else {
        // The sketch board's shapes are no garment selection.
        library->ClearSelection();
    }
    // The redraw is requested on both paths, since selecting and clearing both alter what is
    // highlighted.
    RequestRedraw(false);
}

} // namespace Quilvane

/*
 * Keeps the checked, enabled and icon states of the main window's actions in line with the program
 * state that the Library hands out. RegisterToolActions comes first: it ties tool and mode numbers
 * to actions found by object name, and the Library receives a plain number for each action.
 * UpdateToolBar then reads the current tool and mode and passes them to a 3D part and a 2D part,
 * which walk those tables. Update3DIcon, UpdateLockActions and UpdateFitMapActions cover the
 * display switches, lock marks and fit map. The state flows from the model to the actions, except
 * in SetFitMapDisplay, which also changes the display mode.
 */
#include <QAction>
#include <QFile>
#include <QIcon>
#include <QSignalBlocker>
#include <QToolButton>

#include <vector>

#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Pairs a tool or mode number with the object name of its action. The name is looked up at run
// time, so a misspelt one compiles and merely leaves the number without an action.
struct ToolRow {
    int number;
    const char* action;
};

// The 3D tools whose marks UpdateToolBar3DPart can set in one loop. The binding and line-tack
// tools have no row here and are marked by hand there, so a new tool needs either a row or a line
// of its own.
const ToolRow k3DTools[] = {
    {Tool3DMovePattern, "actionMove_Pattern"},
    {Tool3DMeasureEdit, "actionEdit_Measure_Line"},
    {Tool3DTapeMeasure, "actionBasic_Tape_Measure"},
    {Tool3DSurfaceTapeMeasure, "actionSurface_Tape_Measure"},
    {Tool3DCircumMeasure, "actionBasic_Circumference_Measure"},
    {Tool3DSurfaceCircumMeasure, "actionSurface_Circumference_Measure"},
    {Tool3DHeightMeasure, "actionBasic_Height_Measure"},
    {Tool3DEditGrainline, "actionEdit_Grainline_3D"},
    {Tool3DEditPattern, "actionEdit_Pattern_in_3D"},
    {Tool3DSegmentSewing, "actionSegment_Sewing_in_3D"},
    {Tool3DFreeSewing, "actionFree_Sewing_in_3D"},
    {Tool3DEditSewing, "actionEdit_Sewing_3D"},
    {Tool3DPlaceTexture, "actionCreate_Print_Overlay_3D"},
    {Tool3DBoxSelection, "actionBox_Selecting_Tool"},
    {Tool3DLassoSelection, "actionLasso_Selecting_Tool"},
    {Tool3DBoxPinning, "actionBox_Pinning_Tool"},
    {Tool3DLassoPinning, "actionLasso_Pinning_Tool"},
    {Tool3DPress, "actionPress"},
    {Tool3DCreatePiping, "actionCreate_Piping_3D"},
    {Tool3DEditPiping, "action_EditPiping_3D"},
    {Tool3DTack, "actionTack"},
    {Tool3DTackOnAvatar, "actionTack_on_Avatar"},
    {Tool3DEditBasting, "actionEdit_Basting"},
    {Tool3DCreateButton, "actionCreate_Button"},
    {Tool3DCreateButtonHole, "actionCreate_ButtonHole"},
    {Tool3DButtonLock, "actionButton_Lock"},
    {Tool3DEditButton, "actionEdit_Button_Button_Hole"},
    {Tool3DCreateChalkShape, "actionCreate_Chalk_Shape"},
    {Tool3DAvatarTape, "action_Edit_Avatar_Tape"},
    {Tool3DAvatarTapeKind1, "action_Circum_Avatar_Tape"},
    {Tool3DAvatarTapeKind2, "action_Linear_Avatar_Tape"},
    {Tool3DAddLinePin, "actionAdd_Line_Pin"},
    {Tool3DDrawCutLineOnPattern, "actionDraw_Cut_Line_on_Pattern"},
    {Tool3DDrawCutLineOnAvatar, "actionDraw_Cut_Line_on_Avatar"},
    {Tool3DEditCutLineOnPattern, "actionEdit_Cut_Line_on_Pattern"},
    {Tool3DEditCutLineOnAvatar, "actionEdit_Cut_Line_on_Avatar"},
    {Tool3DEditCutLineOnSeam, "actionEdit_Cut_Line_on_Seam"},
    {Tool3DFlattening, "actionFlattening"},
    {Tool3DGlue, "actionGlue"},
    {Tool3DFoldPattern, "actionFold_Pattern"},
    {Tool3DEditGarmentMeasure, "actionEdit_Garment_Measurement"},
    {Tool3DLinearDistanceMeasure, "actionLinear_Distance_Measurement"},
    {Tool3DTransformGrainline, "action_Transform_Graphic"},
    {Tool3DCreateZipper, "action_CreateZipper"},
    {Tool3DEditLength, "actionEdit_Length_3D"},
    {Tool3DRoundGarmentMeasure, "actionRound_Garment_Measure"},
    {Tool3DEditing, "action3DEditing"},
};

// Plug-in number asked of the Library. While it is off, the notch mode gets no action in
// RegisterToolActions and actionNotch is left out of the editing list in UpdateToolBar2DPart.
constexpr int kNotchSwitch = 111;

// The 2D counterpart of k3DTools, keyed by pattern edit mode. Row order matters where a mode
// appears twice, because the first action found takes the mode. action_Transform_Graphic stands in
// both tables, so one action serves a 3D tool and a 2D mode.
const ToolRow k2DModes[] = {
    {EditModePolygon, "action_PatternCreate"},
    {EditModeRectangle, "action_CreateRectanglePattern"},
    {EditModeDart, "action_CreateDart"},
    {EditModeInternalPolygon, "action_CreateInnerPolygon"},
    {EditModeInternalRectangle, "action_CreateInnerRectangle"},
    {EditModeSegmentSewing, "actionSegment_Sewing"},
    {EditModeSegmentSewingMN, "action1_to_N_Segment_Sewing"},
    {EditModeFreeSewing, "actionFree_Sewing"},
    {EditModeFreeSewingMN, "action1_to_N_Free_Sewing"},
    {EditModeEditPattern, "action_PatternEdit"},
    // Registered after its mode's first action, so it never wins the mode.
    {EditModeEditPattern, "actionTransform_Point_Line"},
    {EditModePointAdd, "action_PointAdd"},
    {EditModeSeamModify, "action_SeamModify"},
    {EditModeChangeToCurve, "action_ChangeToCurve"},
    {EditModePlaceGraphic, "action_InsertPrintTexture"},
    {EditModeEditCurvePoint, "action_Edit_Curve_Point"},
    {EditModeEllipse, "actionCreate_Circle_Pattern"},
    {EditModeInternalEllipse, "actionCreate_Inner_Circle"},
    {EditModeAddAnnotation, "action_Add_Annotation"},
    {EditModeTransformPattern, "action_TransformShape"},
    {EditModeTrace, "action_Trace_Shape"},
    {EditModeSegmentTopstitch, "actionSegment_Stitching"},
    {EditModeFreeTopstitch, "actionFree_Stitching"},
    {EditModeEditTopstitch, "actionEdit_Stitch"},
    {EditModeFreeTopstitch2, "actionFree_Hem"},
    {EditModeSeamLineTopstitch, "actionSeamLine_Stitching"},
    {EditModeSetSubLayer, "actionSet_Sublayer"},
    {EditModeEditGrainLine, "action_EditGrainLine"},
    {EditModeTransformGraphic, "action_Transform_Graphic"},
    {EditModeEditSeamTaping, "action_Edit_Seam_Taping"},
    {EditModeRoundCorner, "action_Edit_Round_Corner"},
    {EditModeEditUVGuide, "actionEdit_UV"},
    {EditModePleatsFold, "action_Pleats_Fold"},
    {EditModePleatsSewing, "action_Pleats_Sewing"},
    {EditModeEditPuckering, "actionEdit_Puckering"},
    {EditModeCreatePuckering, "actionSegment_Puckering"},
    {EditModeSeamLinePuckering, "actionSeam_Line_Puckering"},
    {EditModeSteam, "actionSteam"},
    {EditModeSlashAndSpread, "action_Slash_And_Spread"},
    {EditModeEditOuterSeamAllowance, "actionOuter_Seam_Allowance"},
    {EditModeEditNotch, "actionNotch"},
    {EditModeAddInstructionLine, "action_Add_PatternSymbol"},
    {EditModeGradingEdit, "action_Edit_Grading"},
};

bool IsOn(int feature)
{
    return Library::GetInstance()->IsPlugInEnabled(feature);
}

// Each flag means that at least one shape of its kind is locked, not that all of them are. With no
// shapes at all, every flag stays false.
struct Locks {
    bool patterns = false;
    bool innerShapes = false;
    bool graphics = false;
};

// Walks every pattern with its inner shapes and prints on each call and keeps nothing between
// calls, so the result is as fresh as the editor's lists. Null entries in the two inner lists are
// passed over.
Locks FindLocks(const PatternEditor& editor)
{
    Locks locks;
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        // The editor's list holds the base type Shape2D. An entry that is not a Pattern has no
        // inner lists to read and is skipped, and the cast also turns a null entry into a skip.
        if (pattern == nullptr)
            continue;
        locks.patterns = locks.patterns || pattern->IsLocked();
        for (const Shape2D* inner : pattern->listInnerShape)
            locks.innerShapes = locks.innerShapes || (inner != nullptr && inner->IsLocked());
        for (const PrintTexture* print : pattern->listPrintTexture)
            locks.graphics = locks.graphics || (print != nullptr && print->IsLocked());
    }
    return locks;
}

// Returns a reference to the Library's own state, not a copy, so what SetFitMapDisplay writes
// through it is what the next Update3DIcon reads.
ClothControllerDisplayState& ClothDisplay()
{
    return Library::GetInstance()->GetClothDisplayState();
}

} // namespace

// Gives an action its number on first request and returns the same one ever after. The number is
// the list's length after appending, so the first action gets 1 and the third gets 3. Zero is
// therefore never handed out and can stand for "no action" in the Library's tables.
int Quilvanix::NumberOfAction(QAction* action)
{
    // The Library keeps numbers, not actions: a number once given stays
    // with its action.
    const QVariant given = action->property("actionNumber");
    if (given.isValid() && given.toInt() != 0)
        return given.toInt();
    // Entries must not be removed from this list: a shorter list would give the next action a
    // number already in use. A deleted action leaves a null QPointer in its place, which keeps the
    // count right.
    numberedActions << action;
    const int number = static_cast<int>(numberedActions.size());
    action->setProperty("actionNumber", number);
    return number;
}

// The way back from a number to its action, by a search through the numbered list. Zero, an
// unknown number and the number of a deleted action all give false.
bool Quilvanix::IsActionChecked(int action) const
{
    for (const QPointer<QAction>& candidate : numberedActions)
        if (candidate != nullptr && candidate->property("actionNumber").toInt() == action)
            return candidate->isChecked();
    return false;
}

// Rebuilds both lookup tables from the window's children, then copies them to the Library as
// numbers. The actions must already exist as named children of the window. Calling it again is
// fine for the numbers, since NumberOfAction returns those already given.
void Quilvanix::RegisterToolActions()
{
    Library* library = Library::GetInstance();
    // The Library's tables cannot be emptied: every number of the tables is
    // written again, with 0 where its action is missing.
    toolActions3D.clear();
    modeActions2D.clear();
    for (const ToolRow& row : k3DTools) {
        // findChild searches the whole child tree by object name and gives null when nothing
        // matches. Such a row is left out of the table and is reported to the Library as 0 further
        // down.
        auto* action = findChild<QAction*>(QLatin1String(row.action));
        if (action != nullptr && !toolActions3D.contains(row.number))
            toolActions3D.insert(row.number, action);
    }
    // Without an editor the 2D table stays empty, so the last loop writes 0 for every 2D mode.
    // Once the editor exists, this method has to run again to fill them.
    const bool hasEditor = library->GetPatternEditor() != nullptr;
    for (const ToolRow& row : k2DModes) {
        if (!hasEditor)
            break;
        if (row.number == EditModeEditNotch && !IsOn(kNotchSwitch))
            continue;
        auto* action = findChild<QAction*>(QLatin1String(row.action));
        const auto mode = static_cast<short>(row.number);
        // Keeps the first action found for a mode. For EditModeEditPattern that is
        // action_PatternEdit, and the later actionTransform_Point_Line is turned away here. If the
        // first were missing, the second would take the mode.
        if (action != nullptr && !modeActions2D.contains(mode))
            modeActions2D.insert(mode, action);
    }
    for (const ToolRow& row : k3DTools) {
        QAction* action = toolActions3D.value(row.number);
        library->SetToolAction(row.number, action != nullptr ? NumberOfAction(action) : 0);
    }
    // Goes over the rows rather than the table, so that modes without an action are written too.
    // The mode that has two rows is written twice with the same number, which changes nothing.
    for (const ToolRow& row : k2DModes) {
        const auto mode = static_cast<short>(row.number);
        QAction* action = modeActions2D.value(mode);
        library->SetModeAction(mode, action != nullptr ? NumberOfAction(action) : 0);
    }
}

// Shows the icon of the current simulation quality on the simulate action. The kind last shown is
// remembered, so the icon is set only when the quality changes, however often the tool bar is
// refreshed.
void Quilvanix::UpdateSimulateIcon()
{
    if (action_SimStop == nullptr)
        return;
    const int kind = Library::GetInstance()->GetSimulationQuality();
    if (kind == shownSimulationKind)
        return;
    // Kind 1 takes the complete icon and kind 2 the nonlinear one; 0 and any other value fall back
    // to the normal icon.
    const QIcon& icon = kind == 1 ? completeSimulationIcon : kind == 2 ? nonlinearSimulationIcon : normalSimulationIcon;
    if (!icon.isNull())
        action_SimStop->setIcon(icon);
    // Recorded even when the icon was null and the old picture stayed. The same kind is then not
    // tried again until the quality has changed in between.
    shownSimulationKind = kind;
}

void Quilvanix::UpdateLockActions()
{
    // Called by the menu update, which runs only once the editor exists; a
    // missing one leaves the marks alone.
    const PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    // Quietly: choosing a lock action locks or unlocks every shape of its
    // kind, and a mark that says "some are locked" must not do that.
    const Locks locks = FindLocks(*editor);
    const std::pair<QAction*, bool> marks[] = {
        {action_PatternLock, locks.patterns},
        {action_InnerShapeLock, locks.innerShapes},
        {actionLock_All_Graphic, locks.graphics},
    };
    for (const auto& [action, locked] : marks) {
        // An action that already agrees is left alone. The blocker below lasts for one pass of the
        // loop, so each action gets its signals back before the next one is touched.
        if (action == nullptr || action->isChecked() == locked)
            continue;
        const QSignalBlocker blocker(action);
        action->setChecked(locked);
    }
}

// The general refresh. Simulation and playback marks come first, then the 3D part, then the 2D
// part, and last the marks that depend on both. The order counts for actions set in more than one
// place, such as action_Transform_Graphic, where the later call decides.
void Quilvanix::UpdateToolBar()
{
    // Switches off the whole refresh, including the re-enabling of the simulate action at the end.
    if (!toolBarUpdateEnabled)
        return;
    Library* library = Library::GetInstance();
    const auto* cloth = library->GetClothController();
    if (action_SimStop != nullptr) {
        UpdateSimulateIcon();
        const int kind = library->GetSimulationQuality();
        // The three quality actions mirror one number, so at most one is checked. A kind outside 0
        // to 2 unchecks all three, while the icon falls back to the normal one.
        SetActionChecked(actionNormal_Simulation, kind == 0);
        SetActionChecked(actionComplete_Simulation, kind == 1);
        SetActionChecked(actionSimulate_Complete_Nonlinear, kind == 2);
        SetActionChecked(action_SimStop, cloth != nullptr && cloth->IsSimulating());
    }
    const AnimationTimeline* animation = library->GetAnimationController();
    if (action_MotionStart != nullptr) {
        // With no controller or no active animation the action is only disabled and its mark stays
        // as it was. The mark follows the playing state again once there is an animation.
        const bool active = animation != nullptr && animation->HasActiveAnimation();
        SetActionEnabled(action_MotionStart, active);
        if (active)
            SetActionChecked(action_MotionStart, animation->IsActive());
    }
    UpdateToolBar3DPart(library->GetCurrent3DTool());
    if (library->GetPatternEditor() != nullptr)
        UpdateToolBar2DPart(library->GetPatternEditorMode());
    if (animation != nullptr) {
        SetActionChecked(actionAnimation_Play, animation->IsActive());
        SetActionChecked(action_RecordAnimation, animation->IsRecording());
        // The repeat flag belongs to AnimationControllerStatus, not to the timeline type used
        // here, hence the cast. If the object is not of that type, the repeat mark is left alone.
        if (const auto* status = dynamic_cast<const AnimationControllerStatus*>(animation))
            SetActionChecked(actionRepeat, status->bRepeat);
    }
    const bool placementOrUV = library->IsPlacementOrUVEditorMode();
    for (QAction* action : {actionDelete_Texture, actionReset_Fabric, actionAssign_To_New_Fabric})
        SetActionEnabled(action, !placementOrUV);
    const int mode = library->GetPatternEditorMode();
    if (GetToolBar(QStringLiteral("Annotation ToolBar")) != nullptr) {
        SetActionChecked(action_Select_And_Move_Annotation, mode == EditModeTransformAnnotation);
        SetActionChecked(action_Add_Annotation, mode == EditModeAddAnnotation);
    }
    if (GetToolBar(QStringLiteral("Grading ToolBar")) != nullptr)
        SetActionChecked(action_Edit_Grading, mode == EditModeGradingEdit);
    const bool recording = animation != nullptr && animation->IsRecording();
    // A missing animation counts as not recording. The disabled simulate action serves as the sign
    // that the playback actions need enabling as well, so EnablePlaybackActions is called on the
    // refresh that finds it disabled and not on every one.
    if (!recording && action_SimStop != nullptr && !action_SimStop->isEnabled()) {
        action_SimStop->setEnabled(true);
        EnablePlaybackActions(true);
    }
}

// Marks the actions of the 3D tools for the given tool number. A tool that belongs to one of the
// gated bars keeps its last mark while that bar is hidden; the other tools in the table are marked
// on every call.
void Quilvanix::UpdateToolBar3DPart(int tool)
{
    auto barShown = [this](const char* name) {
        const KqToolBar* bar = GetToolBar(QLatin1String(name));
        // isVisibleTo asks whether the bar would show if the main window did. A bar thus still
        // counts as shown while the window itself is hidden, which isVisible would deny.
        return bar != nullptr && bar->isVisibleTo(this);
    };
    // Tools whose marks follow only while their tool bar shows.
    const struct {
        const char* toolBar;
        std::vector<int> tools;
    } gated[] = {
        {"Pattern Select ToolBar", {Tool3DBoxSelection, Tool3DLassoSelection, Tool3DBoxPinning, Tool3DLassoPinning}},
        {"Piping ToolBar", {Tool3DCreatePiping, Tool3DEditPiping}},
        {"Button ToolBar", {Tool3DCreateButton, Tool3DCreateButtonHole, Tool3DButtonLock, Tool3DEditButton}},
        {"Zipper Toolbar", {Tool3DCreateZipper}},
        {"3D BaseLine ToolBar", {Tool3DDrawCutLineOnPattern, Tool3DEditCutLineOnPattern, Tool3DEditCutLineOnSeam}},
        {"Flattening ToolBar", {Tool3DDrawCutLineOnAvatar, Tool3DEditCutLineOnAvatar, Tool3DFlattening}},
        {"Measure ToolBar",
         {Tool3DMeasureEdit, Tool3DTapeMeasure, Tool3DSurfaceTapeMeasure, Tool3DCircumMeasure,
          Tool3DSurfaceCircumMeasure, Tool3DHeightMeasure}},
        {"Avatar Tape ToolBar", {Tool3DAvatarTape, Tool3DAvatarTapeKind1, Tool3DAvatarTapeKind2}},
    };
    // Finds the bar that gates a tool number; null means the tool has no gate and its mark always
    // follows.
    auto gateOf = [&gated](int number) -> const char* {
        for (const auto& group : gated)
            for (int member : group.tools)
                if (member == number)
                    return group.toolBar;
        return nullptr;
    };
    // With Tool3DTack current and the button bar hidden, actionTack is checked, the four button
    // tools keep their old marks, and the other ungated tools are unchecked. Before
    // RegisterToolActions has run the table is empty and nothing is marked here.
    for (auto it = toolActions3D.cbegin(); it != toolActions3D.cend(); ++it) {
        const char* gate = gateOf(it.key());
        if (gate == nullptr || barShown(gate))
            SetActionChecked(it.value(), tool == it.key());
    }
    if (barShown("Binding ToolBar")) {
        SetActionChecked(actionEdit_Binding, tool == Tool3DEditBinding);
        SetActionChecked(actionCreate_Binding, tool == Tool3DCreateBinding);
    }
    if (barShown("3D BaseLine ToolBar"))
        SetActionChecked(action_Show_BasePolyLine, ClothDisplay().ShowBasePolyline);
    // These three have neither a row in k3DTools nor a gate, so they are marked directly on every
    // call.
    SetActionChecked(actionLine_Tack, tool == Tool3DLineTack);
    SetActionChecked(actionLine_TackonAvatar, tool == Tool3DLineTackOnAvatar);
    SetActionChecked(actionEdit_LineTack, tool == Tool3DEditLineTack);

    // The selecting and pinning halves are tested separately. With box pinning current, the first
    // half clears all the selecting marks and the second checks the pinning action, so the two
    // never both show a tool.
    if (barShown("Pattern Select ToolBar")) {
        if (tool == Tool3DBoxSelection || tool == Tool3DLassoSelection) {
            QAction* action = tool == Tool3DBoxSelection ? actionBox_Selecting_Tool : actionLasso_Selecting_Tool;
            SetActionChecked(action, true);
            if (action != nullptr)
                OnChangeMultipleSelection(action);
        } else {
            // Two of these, actionMultiple_Selection and actionPoint_Selecting_Tool, have no row
            // in k3DTools, so the loop above never unchecks them and it has to happen here.
            for (QAction* action : {actionMultiple_Selection, actionBox_Selecting_Tool, actionLasso_Selecting_Tool,
                                    actionPoint_Selecting_Tool})
                SetActionChecked(action, false);
        }
        if (tool == Tool3DBoxPinning || tool == Tool3DLassoPinning) {
            QAction* action = tool == Tool3DBoxPinning ? actionBox_Pinning_Tool : actionLasso_Pinning_Tool;
            SetActionChecked(action, true);
            if (action != nullptr)
                OnChangeMultiplePinning(action);
        } else {
            for (QAction* action : {actionMultiple_Pinning, actionBox_Pinning_Tool, actionLasso_Pinning_Tool})
                SetActionChecked(action, false);
        }
    }
    if (barShown("Measure ToolBar")) {
        // Gives null when the tool has no registered action, which is why both calls below test
        // it. The measuring tools fall into a length kind and a circumference kind, each with its
        // own handler.
        QAction* measure = toolActions3D.value(tool);
        if ((tool == Tool3DTapeMeasure || tool == Tool3DSurfaceTapeMeasure || tool == Tool3DHeightMeasure) &&
            measure != nullptr)
            OnChangedMeasureLength(measure);
        if ((tool == Tool3DCircumMeasure || tool == Tool3DSurfaceCircumMeasure) && measure != nullptr)
            OnChangedMeasureCircum(measure);
        // The measure and avatar-tape tools have no kinds: the two
        // create-measure actions and the tape kinds keep their marks.
    }
}

// Marks the 2D mode actions, then decides from the mode and the locks what may be used, and last
// puts the current action on the buttons that have a menu. Does nothing without an editor.
void Quilvanix::UpdateToolBar2DPart(int mode)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return;
    for (auto it = modeActions2D.cbegin(); it != modeActions2D.cend(); ++it)
        SetActionChecked(it.value(), mode == it.key());
    // The editor has no transform-point-and-line state: that action shares
    // edit mode 9 and stays unchecked.
    SetActionChecked(actionTransform_Point_Line, false);
    // The 3D part may have just set this action's mark from the current tool, since the action is
    // in both tables. Setting it again here lets the edit mode decide.
    SetActionChecked(action_Transform_Graphic, mode == EditModeTransformGraphic);
    SetActionChecked(actionCheck_Sewing_Length, editor->GetViewSwitch(PatternEditor::kCheckSewingLength));
    // While grain lines are edited the switch cannot be used, and Update3DIcon shows it checked
    // for that mode whatever the display flag says.
    SetActionEnabled(actionShow_GrainLine, mode != EditModeEditGrainLine);

    const Locks locks = FindLocks(*editor);
    const bool notch = IsOn(kNotchSwitch);
    // These actions depend on neither single lock: they go off only when patterns and inner shapes
    // both have a locked member. The notch entry is null while its plug-in is off, so
    // SetActionEnabled has to accept null.
    const std::vector<QAction*> editing = {action_PatternEdit,
                                           actionTransform_Point_Line,
                                           action_TransformShape,
                                           action_ChangeToCurve,
                                           action_Edit_Curve_Point,
                                           action_PointAdd,
                                           notch ? actionNotch : nullptr,
                                           action_Edit_Round_Corner,
                                           action_Trace_Shape,
                                           actionOuter_Seam_Allowance,
                                           action_Pleats_Fold,
                                           action_Pleats_Sewing,
                                           actionEdit_UV,
                                           action_SeamModify,
                                           actionCheck_Sewing_Length,
                                           actionSegment_Sewing,
                                           action1_to_N_Segment_Sewing,
                                           actionFree_Sewing,
                                           action1_to_N_Free_Sewing,
                                           actionSegment_Stitching,
                                           actionFree_Stitching,
                                           actionEdit_Stitch,
                                           actionSeamLine_Stitching,
                                           actionEdit_Puckering,
                                           actionSegment_Puckering,
                                           actionSeam_Line_Puckering,
                                           action_Slash_And_Spread,
                                           action_Edit_Grading};
    const std::vector<QAction*> patternCreation = {action_PatternCreate, action_CreateRectanglePattern,
                                                   actionCreate_Circle_Pattern};
    const std::vector<QAction*> innerCreation = {action_CreateInnerPolygon, action_CreateInnerRectangle,
                                                 actionCreate_Inner_Circle, action_CreateDart};
    // In this mode the locks are disregarded: the branch that disables everything is not taken,
    // and every lock test in the second branch passes.
    const bool freeMode = mode == EditModeEditTexture;
    // One locked pattern and one locked inner shape are enough to disable all three lists. With
    // only a pattern locked, the second branch runs instead: editing stays enabled, pattern
    // creation goes off and inner-shape creation stays on. In placement or background mode neither
    // branch need apply, and the actions then keep the state they had.
    if (!freeMode && locks.patterns && locks.innerShapes) {
        for (const auto* list : {&editing, &patternCreation, &innerCreation})
            for (QAction* action : *list)
                SetActionEnabled(action, false);
        for (QAction* action :
             {actionShow_UVGuide, action_Show2DSeamLine, actionShow_Stitch_Lines, actionShow_2D_Puckerings})
            SetActionEnabled(action, false);
    } else if (!library->GetPlacementFlag() && mode != EditModeBackground) {
        for (QAction* action : editing)
            SetActionEnabled(action, true);
        for (QAction* action : patternCreation)
            SetActionEnabled(action, freeMode || !locks.patterns);
        for (QAction* action : innerCreation)
            SetActionEnabled(action, freeMode || !locks.innerShapes);
        // The lock on graphics reaches only these two actions. The branch above does not touch
        // them, so they keep their state while everything else is disabled.
        for (QAction* action : {actionCreate_Print_Overlay_3D, action_InsertPrintTexture})
            SetActionEnabled(action, freeMode || !locks.graphics);
        // A display switch is disabled while a tool that works on the same thing is in use. The
        // tests compare mode numbers, so they rely on the sewing, topstitch and puckering modes
        // each keeping their order in the enum. Update3DIcon repeats these conditions, and a
        // change here has to be made there too.
        SetActionEnabled(action_Show2DSeamLine,
                         mode < EditModeSegmentSewing || (mode > EditModeFreeSewingMN && mode != EditModeSeamModify));
        SetActionEnabled(actionShow_Stitch_Lines, mode < EditModeSegmentTopstitch || mode > EditModeSeamLineTopstitch);
        SetActionEnabled(actionShow_2D_Puckerings, mode < EditModeEditPuckering || mode > EditModeSeamLinePuckering);
        SetActionEnabled(actionShow_UVGuide, mode != EditModeEditUVGuide);
    }
    SetActionChecked(actionTexture_Snapshot_2D, editor->GetTextureSnapshot());

    // Tool buttons with a menu show the current mode's action.
    auto putOnButton = [this](const char* toolBarName, int index, QAction* action) {
        KqToolBar* bar = GetToolBar(QLatin1String(toolBarName));
        if (bar == nullptr || action == nullptr)
            return;
        // Only buttons with a menu are counted. In a bar holding a plain button, a menu button, a
        // plain one and another menu button, index 0 is the second button and index 1 the fourth.
        // Adding a menu to an earlier button shifts the indexes used below.
        QList<QToolButton*> buttons;
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (button->menu() != nullptr)
                buttons << button;
        // The bar may hold fewer menu buttons than expected; then nothing is changed.
        if (index >= buttons.size())
            return;
        QToolButton* button = buttons.at(index);
        if (button->defaultAction() != action) {
            button->setDefaultAction(action);
            // The button takes over the action's object name, so its name changes with the mode
            // and cannot be used to find the button later.
            button->setObjectName(action->objectName());
        }
    };
    // The two kinds of segment sewing share one button, and the two kinds of free sewing share the
    // next. In any other mode the buttons keep the action last used.
    if (mode == EditModeSegmentSewingMN || mode == EditModeSegmentSewing)
        putOnButton("Sewing ToolBar", 0,
                    mode == EditModeSegmentSewingMN ? action1_to_N_Segment_Sewing : actionSegment_Sewing);
    if (mode == EditModeFreeSewingMN || mode == EditModeFreeSewing)
        putOnButton("Sewing ToolBar", 1, mode == EditModeFreeSewingMN ? action1_to_N_Free_Sewing : actionFree_Sewing);
    if (mode == EditModeEditPattern)
        putOnButton("Pattern Edit ToolBar", 0, action_PatternEdit);
}

// Copies the display switches of the cloth, the avatar and the 2D editor to their actions. Each of
// the three blocks runs only if its owner exists, and the marks of a missing one stay as they
// were. Without a 3D view nothing is done.
void Quilvanix::Update3DIcon()
{
    if (Get3DView() == nullptr)
        return;
    Library* library = Library::GetInstance();
    const ClothControllerDisplayState& display = ClothDisplay();
    if (library->GetClothController() != nullptr) {
        // The icon panels have no selection call: the display-mode panel
        // shows the group's checked action as it is.
        const struct {
            QAction* action;
            bool checked;
        } marks[] = {
            {action_ShowContactPoint, display.ShowConstraint},
            {action_ShowClothSeamLine, display.ShowSeamLine},
            {actionShow_Internal_Lines, display.ShowInternalLine},
            {actionShow_Seam_Spring, display.ShowSeamSpring},
            {actionShow_Garment_Measurements, display.ShowGarmentMeasure},
            {actionShow_Bond_Skive, display.ShowInternalPolygon},
            {action_Show_BasePolyLine, display.ShowBasePolyline},
            {actionShow_Puckering, display.ShowPuckering},
            {actionShow_CutLine_3D_Pattern, display.ShowCutLine3DPattern},
            {actionShow_Feature_Lines, display.ShowStyleLine},
            {action_ShowClothFixedPoint, display.ShowUserSpecifiedConstraint},
        };
        for (const auto& mark : marks)
            SetActionChecked(mark.action, mark.checked);
    }
    // The avatar marks follow the current avatar's display switches.
    if (const Avatar* avatars = Avatar::GetInstalled(); avatars != nullptr && avatars->GetCurrentAvatarRoot()) {
        SetActionChecked(actionX_Ray, avatars->IsShowJoint(false));
        // The bar only has to exist here, whereas UpdateToolBar3DPart asks for it to be showing.
        if (GetToolBar(QStringLiteral("Measure ToolBar")) != nullptr)
            SetActionChecked(actionShow_Measure, avatars->IsShowMeasure());
        if (GetToolBar(QStringLiteral("Avatar Tape ToolBar")) != nullptr)
            SetActionChecked(action_Show_Avatar_Tape, avatars->IsShowAvatarTape());
        SetActionChecked(action_ShowArrangement, avatars->IsShowArrangementPoint());
        SetActionChecked(action_ShowPan, avatars->IsShowArrangementVolume());
        // A stopped simulation keeps the points hidden, except where the
        // placement and UV tools place by them.
        const bool stopped = action_SimStop != nullptr && action_SimStop->isChecked();
        // UpdateToolBar checks action_SimStop while the cloth controller simulates. The
        // arrangement action is therefore disabled while that mark is set, unless placement or UV
        // mode is on.
        SetActionEnabled(action_ShowArrangement, !stopped || library->IsPlacementOrUVEditorMode());
        SetActionChecked(actionShow_CutLine_3D_Avatar, display.ShowCutLine3DAvatar);
    }
    if (PatternEditor* editor = library->GetPatternEditor()) {
        const uint32_t flags = editor->GetDisplayFlags();
        // Tests one switch of the flag word by its bit index. With flags of 257, which is 256 + 1,
        // bits 8 and 0 are set, so the grain line and pattern texture actions are checked. The
        // unsigned 1u keeps the shift well defined for high indexes.
        auto bit = [flags](int index) { return (flags & (1u << index)) != 0; };
        const int mode = library->GetPatternEditorMode();
        SetActionChecked(action_ShowButton, display.ShowButton);
        SetActionChecked(action_Show2DSeamLine, bit(21));
        SetActionChecked(actionShow_Stitch_Lines, bit(20));
        SetActionChecked(actionShow_2D_Puckerings, bit(22));
        SetActionChecked(actionShow_CutLine_2D, bit(25));
        SetActionChecked(actionShow_GrainLine, bit(8) || mode == EditModeEditGrainLine);
        SetActionChecked(action_ShowPatternTexture, bit(0));
        SetActionChecked(actionShow_Annotation, bit(26));
        SetActionChecked(action_Show_Grading, bit(30));
        const Locks locks = FindLocks(*editor);
        // The same lock test as in UpdateToolBar2DPart, limited to the four display switches.
        if (mode != EditModeEditTexture && locks.patterns && locks.innerShapes) {
            for (QAction* action :
                 {action_Show2DSeamLine, actionShow_UVGuide, actionShow_Stitch_Lines, actionShow_2D_Puckerings})
                SetActionEnabled(action, false);
        } else {
            SetActionEnabled(action_Show2DSeamLine, mode < EditModeSegmentSewing ||
                                                        (mode > EditModeFreeSewingMN && mode != EditModeSeamModify));
            SetActionEnabled(actionShow_Stitch_Lines,
                             mode < EditModeSegmentTopstitch || mode > EditModeSeamLineTopstitch);
            SetActionEnabled(actionShow_2D_Puckerings,
                             mode < EditModeEditPuckering || mode > EditModeSeamLinePuckering);
            SetActionEnabled(actionShow_UVGuide, mode != EditModeEditUVGuide);
        }
    }
    // The trim tool has no show-all flag of its own while it edits pipings.
    SetActionChecked(action_ShowAllPiping, display.ShowPiping);
}

// Shows the fit map mode on its actions and on the icon in the 3D view. Modes 0, 1 and 2 each have
// an "on" icon, and any other value gets the "off" one.
void Quilvanix::UpdateFitMapActions()
{
    const int mode = ClothDisplay().GetFitMapMode();
    const QString folder = QStringLiteral(":/Quilvanix/Resources/IconIn3D/");
    QString icon;
    switch (mode) {
    case 0: icon = QStringLiteral("CLT_14Fit_StressMap_Delegate_On.svg"); break;
    case 1: icon = QStringLiteral("CLT_15Fit_StrainMap_Delegate_On.svg"); break;
    case 2: icon = QStringLiteral("CLT_13Fit_InfoMap_Delegate_On.svg"); break;
    default: icon = QStringLiteral("CLT_14Fit_StressMap_Delegate_Off.svg"); break;
    }
    SetActionChecked(action_ClothPressure, mode == EditModePolygon);
    SetActionChecked(actionStrain_Map, mode == EditModeRectangle);
    SetActionChecked(actionFit_Map, mode == EditModeDart);
    if (actionFitmap_Icon != nullptr) {
        // Without a drawn delegate variant the map's own icon stands in.
        QString path = folder + icon;
        // The path is a Qt resource, which QFile::exists can test like a file. If it is missing,
        // CLT_13Fit_InfoMap_Delegate_On.svg becomes CLT_13Fit_InfoMap_On.svg; that second name is
        // used without another test.
        if (!QFile::exists(path))
            path.replace(QStringLiteral("_Delegate"), QString());
        actionFitmap_Icon->setIcon(QIcon(path));
    }
    // Only -1 ends the fit map display and brings back the earlier display mode; other unknown
    // values just show the "off" icon. It comes before the repaint so that the view is drawn in
    // the restored mode.
    if (mode == -1)
        SetFitMapDisplay(false);
    // The map panel draws from its actions: a repaint shows the new marks.
    Repaint3DWidget();
    // The program has no fit-map properties dialog to refresh here.
}

// Enters or leaves display mode 2 and remembers the mode it came from. Turning it on from mode 3
// stores 3 and sets 2; turning it off then returns to 3.
void Quilvanix::SetFitMapDisplay(bool on)
{
    ClothControllerDisplayState& display = ClothDisplay();
    const int current = display.GetDisplayMode();
    int wanted = current;
    // Asking for the map when it is already on must not store anything, or 2 would overwrite the
    // mode to go back to. Turning it off outside mode 2 changes nothing either, so a mode chosen
    // in the meantime is kept.
    if (on && current != 2) {
        display.SetRenderModeBeforeFitMap(current);
        wanted = 2;
    } else if (!on && current == 2) {
        const int saved = display.GetRenderModeBeforeFitMap();
        // Only the four other display modes are worth going back to.
        wanted = saved == 0 || saved == 1 || saved == 3 || saved == 4 ? saved : 1;
    }
    // Past this point wanted is 2 or one of 0, 1, 3 and 4, so it is a valid index into byMode
    // below, even if the current mode was out of range.
    if (wanted == current)
        return;
    // What the 3D view's display-mode commands set: the chosen mode, the
    // mode in force and the checked menu entry.
    display.SetDisplayMode(wanted);
    // The cast gives null both for a missing controller and for one of another type. The render
    // mode is then written straight into the display state, so that it still matches the display
    // mode.
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()))
        cloth->SetClothRenderMode(wanted);
    else
        display.SetRenderMode(wanted);
    // The position in this array is the display mode number, so the order must not change, and a
    // new mode needs an entry here as well as in the test of the saved mode.
    QAction* const byMode[] = {action_ClothThick, action_ClothTexture, action_ClothFill, actionTransparent_Surface,
                               action_ClothWireFrame};
    SetActionChecked(byMode[wanted], true);
}

} // namespace Quilvane

// The switch between the play modes: the check before leaving a mode, the
// mode number with its undo step, the docks, tool bars, menus and presets
// of the new mode, and the longer way back to the animation mode.
#include <algorithm>
#include <memory>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "DummyMainFrame.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqTitleBar.h"
#include "KqWidget/KqToolBar.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReChangeMode.h"
#include "TitleFrame.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "QuilvanixPlayModes";
// The yes/no question box; 0 is Yes.
constexpr int kYesNoQuestion = 3;
constexpr int kNo = 1;
// The 2D edit mode of the placement on fabric.
constexpr uint16_t kPlacementEditMode = 9;

// Takes every text of these functions from the one translation context "Quilvanix". A text without
// a translation comes back unchanged.
QString Tr(const char* text)
{
    return QCoreApplication::translate("Quilvanix", text);
}

// The mode names of the by-name requests, in the order they are compared.
struct ModeSlot {
    // Compared without regard to case, so "PPE" and "ppe" find the same entry.
    const char* name;
    void (Quilvanix::*slot)(bool);
};
// Every slot takes the same undo flag, which lets ChangeModeByName pass its own flag on whichever
// entry matches. A mode left out of this table cannot be reached by name.
constexpr ModeSlot kModeSlots[] = {
    {"simulation", &Quilvanix::OnChangeToSimulationMode},
    {"animation", &Quilvanix::OnChangeToAnimationMode},
    {"sketch", &Quilvanix::OnChangeToSketchMode},
    {"placement_on_fabric", &Quilvanix::OnChangeToPlacementOnFabricMode},
    {"uv_editor", &Quilvanix::OnChangeToUVEditorMode},
    {"colorway", &Quilvanix::OnChangeToColorwayMode},
    {"ppe", &Quilvanix::OnChangeToPhysicalPropertyEmulatorMode},
    {"modular_design", &Quilvanix::OnChangeToModularDesignMode},
};

// The library holds the mode, not the window. After SetPlayMode this answers the new mode, so code
// that needs the mode being left must read it before that call.
PlayMode CurrentMode()
{
    return Library::GetInstance()->GetPlayMode();
}

// The preset is found again by the name in the current properties. The answer is only checked
// against the preset list when RestoreSimulationPreset uses it.
int CurrentPresetIndex()
{
    Library* library = Library::GetInstance();
    return library->FindSimulationPreset(library->GetSimulationProperties().GetPresetName());
}

void RefreshAvatarSkins()
{
    if (Avatar* avatar = Avatar::GetInstalled())
        avatar->RefreshSkinMeshes();
}

// Accepts null, so the results of GetToolBar and the dock getters can be passed in directly. A
// widget already in the wanted state is left alone.
void SetDockVisible(QWidget* dock, bool visible)
{
    if (dock != nullptr && dock->isVisible() != visible)
        dock->setVisible(visible);
}

void ShowAction(QAction* action, bool visible)
{
    if (action != nullptr && action->isVisible() != visible)
        action->setVisible(visible);
}

// A menu bar entry is the menu's action. Hiding the QMenu itself would only close its popup and
// leave the title in the bar.
void SetMenuShown(QMenu* menu, bool shown)
{
    if (menu != nullptr && menu->menuAction()->isVisible() != shown)
        menu->menuAction()->setVisible(shown);
}

// The entries of a tool bar between its two end pieces, by position.
void ShowToolBarEntries(KqToolBar* toolBar, const std::vector<int>& hidden)
{
    if (toolBar == nullptr)
        return;
    const QList<QAction*> entries = toolBar->actions();
    // Positions in the list are hidden and all others are shown again. With {2, 3}, entries 2 and
    // 3 go while 0, 1 and 4 onwards stay, and an empty list brings every entry back. The positions
    // depend on the order of the actions in the tool bar, so inserting an action means adjusting
    // the callers' lists.
    for (int i = 0; i < entries.size(); ++i) {
        const bool hide = std::find(hidden.begin(), hidden.end(), i) != hidden.end();
        if (entries[i]->isVisible() == hide)
            entries[i]->setVisible(!hide);
    }
}

} // namespace

// A name that is not in the table changes no mode. The menus are updated in every case, also after
// the user has refused the change, so a menu entry checked by the click can return to the real
// mode.
void Quilvanix::ChangeModeByName(const QString& modeName, bool unRe)
{
    for (const ModeSlot& entry : kModeSlots) {
        if (modeName.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            (this->*entry.slot)(unRe);
            break;
        }
    }
    OnUpdateMenu();
}

// Works through the name, so a change by number takes the same checks as one by name. The emulator
// is asked for separately in case ModeName has no name for it. Any other number without a name is
// ignored, without a menu update.
void Quilvanix::ChangeToMode(int playMode, bool unRe)
{
    const QString name = UnReChangeMode::ModeName(playMode);
    if (!name.isEmpty())
        ChangeModeByName(name, unRe);
    else if (playMode == PlayModePhysicalPropertyEmulator)
        ChangeModeByName(QStringLiteral("ppe"), unRe);
}

// Returns false only when the user declines to end a recording, and at that point nothing has been
// stopped yet. Callers must then give up the mode change. Playback and simulation are dealt with
// without a question.
bool Quilvanix::StopRecordingPlaybackAndSimulation()
{
    AnimationController* playback = AnimationController::GetPlaybackController();
    if (playback != nullptr && playback->IsRecording()) {
        if (ShowTypedMessageBox(Tr("Animation is currently being recorded. Changing to the selected mode will stop "
                                   "the recording. Would you like to proceed?"),
                                kYesNoQuestion) == kNo)
            return false;
        // With a 3D view the recording is ended through its scene. Without one, the controller's
        // own flag is cleared directly.
        if (SceneGraph* scene = Get3DView() != nullptr ? Get3DSceneGraph() : nullptr)
            scene->SetAnimationRecording(false);
        else
            playback->SetRecording(false);
    }
    if (playback != nullptr && playback->IsPlaying())
        playback->SetActive(false);
    const Controller* cloth = Library::GetInstance()->GetClothController();
    if (cloth != nullptr && cloth->IsSimulating())
        if (View3DBase* view = Get3DView())
            view->CheckBeforeSimulation(false);
    return true;
}

// Keeps one dock state per mode, replacing the mode's earlier one. It has to run before the docks
// are rearranged for the next mode, or the new arrangement would be stored under the old mode. A
// missing host leaves its own map untouched.
void Quilvanix::SaveModeLayout(PlayMode mode)
{
    if (QMainWindow* side = GetSideDockHost())
        sideDockLayouts[mode] = side->saveState();
    if (DummyMainFrame* main = GetMainDockHost())
        mainDockLayouts[mode] = main->saveState();
}

// The side layout is required, and the main layout only where a main dock host exists. If such a
// host exists but only the side state was saved, the answer is false and the caller uses the
// default layout for both.
bool Quilvanix::HasModeLayout(PlayMode mode) const
{
    return sideDockLayouts.contains(mode) && (GetMainDockHost() == nullptr || mainDockLayouts.contains(mode));
}

void Quilvanix::RestoreModeLayout(PlayMode mode)
{
    // The tool bars follow the mode afterwards; their own toggles must not
    // run while the states come back.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    // The blockers last until the end of the function and so cover both restores below. Holding
    // them by pointer lets the vector grow without moving or releasing one.
    for (KqToolBar* toolBar : GetToolBars())
        blockers.push_back(std::make_unique<QSignalBlocker>(toolBar));
    if (QMainWindow* side = GetSideDockHost(); side != nullptr && sideDockLayouts.contains(mode))
        side->restoreState(sideDockLayouts.value(mode));
    if (DummyMainFrame* main = GetMainDockHost(); main != nullptr && mainDockLayouts.contains(mode))
        main->restoreState(mainDockLayouts.value(mode));
}

void Quilvanix::ApplyDefaultModeLayout(PlayMode mode)
{
    ApplyMainDocksForMode(mode, nullptr);
}

// Simulation mode has a preset index of its own, while all the other modes share one. The index
// was taken earlier, so it is checked against the present list first; a negative or too large one
// leaves the current preset in force. The repeat flag is written only on entry to animation mode.
void Quilvanix::RestoreSimulationPreset(PlayMode mode)
{
    Library* library = Library::GetInstance();
    const int index = mode == PlayModeSimulation ? simulationModePresetIndex : otherModePresetIndex;
    if (index >= 0 && static_cast<size_t>(index) < library->GetSimulationPresets().size())
        library->ApplySimulationPresetAt(static_cast<unsigned>(index));
    if (mode == PlayModeAnimation)
        if (AnimationController* playback = AnimationController::GetPlaybackController())
            playback->bRepeat = motionRepeatBeforeSwitch;
}

void Quilvanix::EnablePatternActions(bool enable)
{
    SetPatternEditActionsEnabled(enable);
}

// Changes the mode number and what follows it directly: the title bar button, the menu bar, the
// views and some actions. It asks nothing and leaves docks and tool bars alone, so callers must
// run their checks before it and their layout steps after it. Asking for the current mode does
// nothing and adds no undo step.
void Quilvanix::SetPlayMode(PlayMode mode, bool unRe)
{
    Library* library = Library::GetInstance();
    const PlayMode old = library->GetPlayMode();
    if (mode == old)
        return;
    // Read before the mode changes, so that the next entry to simulation mode gets back the preset
    // it was left with.
    if (old == PlayModeSimulation)
        simulationModePresetIndex = CurrentPresetIndex();
    // Sketch mode has an undo stack of its own.
    if (old == PlayModeSketch || mode == PlayModeSketch)
        unRe = false;
    // The undo step needs the selection on both sides of the change. This half must be collected
    // before the library and the views move to the new mode.
    std::vector<SelectedElement> before;
    if (unRe)
        library->CollectSelectedElements(before);

    library->SetPlayMode(mode);
    if (titleFrame != nullptr)
        if (KqTitleBar* bar = titleFrame->GetTitleBar())
            bar->UpdateModeButton(mode);
    // The window's own menu bar stands in its title bar; menuBar() would make
    // an empty one.
    if (QMenuBar* bar = myMenuBar; bar != nullptr && bar->isVisible() == (mode == PlayModePhysicalPropertyEmulator))
        bar->setVisible(mode != PlayModePhysicalPropertyEmulator);
    // The views follow only once the library answers the new mode.
    FollowPlayModeInViews(mode);
    ShowAction(actionFold_Pattern, mode != PlayModeAnimation);
    if (mode == PlayModeAnimation)
        if (View3DBase* view = Get3DView())
            view->SetEditMode(Tool3DMovePattern, false);
    SetActionEnabled(action2D_Patterns_Snapshot, mode == PlayModeSimulation);
    ShowAction(actionShow_PrintLayout_Grid, mode == PlayModePlacementOnFabric);

    View2DBase* view2D = Get2DView();
    PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : nullptr;
    // Leaving the emulator adds no undo step, and neither does a change without a pattern editor
    // to own it. The step stores the mode that was left together with both selections.
    if (unRe && editor != nullptr && old != PlayModePhysicalPropertyEmulator) {
        std::vector<SelectedElement> after;
        library->CollectSelectedElements(after);
        editor->AddUndo(std::make_unique<UnReChangeMode>(editor, old, std::move(before), std::move(after)));
    }
}

// Decides whether a change may go ahead and, once it may, stores what the old mode needs later.
// Everything that can refuse comes first, so a refusal leaves the saved layouts, the repeat flag
// and the preset index as they were. False also means that the mode is already the current one,
// and the caller then does nothing.
bool Quilvanix::DoBeforeModeChangeExceptAnimationMode(PlayMode mode)
{
    kqAssert(mode != PlayModeAnimation, kSource, __LINE__);
    if (mode == CurrentMode())
        return false;
    // Without its wizard the emulator's mode would leave the user without a
    // menu bar and nothing to work with.
    if (mode == PlayModePhysicalPropertyEmulator && ppeMainWidget == nullptr) {
        ShowCommandNotAvailable();
        return false;
    }
    if (!StopRecordingPlaybackAndSimulation())
        return false;
    // Asked last, so that a refusal above never leaves the wizard without
    // the fabric it has just discarded.
    if (CurrentMode() == PlayModePhysicalPropertyEmulator && !ConfirmLeavingEmulatorMode())
        return false;
    // Saved here because the last refusal is past and the docks still stand as the old mode had
    // them.
    SaveModeLayout(CurrentMode());
    RefreshAvatarSkins();
    if (AnimationController* playback = AnimationController::GetPlaybackController()) {
        motionRepeatBeforeSwitch = playback->bRepeat;
        playback->bRepeat = false;
    }
    // Taken from whichever mode is being left. If preset 2 is in force when colourway mode changes
    // to the UV editor, 2 is stored here and applied again afterwards. Entry to simulation mode
    // uses simulationModePresetIndex instead.
    otherModePresetIndex = CurrentPresetIndex();
    return true;
}

// The second half of the change, for when the library is already in the new mode. The layout comes
// back first, and the mode's own rules for docks, tool bars and menus are applied on top. In the
// opposite order a saved layout could undo them.
void Quilvanix::DoAfterModeChangeExceptAnimationMode(PlayMode mode, bool hide2DWindow, bool enablePatternActions)
{
    kqAssert(mode != PlayModeAnimation, kSource, __LINE__);
    RestoreSimulationPreset(mode);
    SetDockVisible(GetToolBar(QStringLiteral("Measure ToolBar")), false);
    // A mode without a saved layout, as on its first visit, gets the default arrangement.
    if (HasModeLayout(mode))
        RestoreModeLayout(mode);
    else
        ApplyDefaultModeLayout(mode);
    // Has to follow the layout step, since a restored layout can bring the 2D window back.
    if (hide2DWindow)
        SetDockVisible(Get2DWindowDock(), false);
    RefreshAvatarSkins();
    ApplySideDocksForMode(mode);
    ApplyToolBarsForMode(mode);
    if (AnimationController* playback = AnimationController::GetPlaybackController())
        playback->bRepeat = false;
    EnablePatternActions(enablePatternActions);
    // The animation editor is closed whatever the restored layout says. The comments dock is
    // closed too, except in sketch mode.
    SetDockVisible(GetAnimationEditorDock(), false);
    if (mode != PlayModeSketch)
        SetDockVisible(GetCommentsDock(), false);
    SetMenuShown(menuAnimation, false);
    SetMenuShown(menuSketch, mode == PlayModeSketch);
    if (mode == PlayModeModularDesign)
        SyncModularEditorPage();
    if (mode == PlayModePhysicalPropertyEmulator && ppeMainWidget != nullptr) {
        // The emulator's runs change the document's simulation properties;
        // the user's own come back when the mode is left.
        emulatorKeptSimulationProperties = Library::GetInstance()->GetSimulationProperties();
        // Started only after the copy above is taken, so nothing the emulator sets from here on
        // gets into the properties kept for the user.
        GetPPEMainWidget()->StartNewFabric();
        ppeMainWidget->updateGeometry();
    }
    if (View3DBase* view = Get3DView())
        view->RequestRedraw(false);
    // The object browser follows the first selected element, or is given null when nothing is
    // selected.
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    SyncObjectBrowser(selection.empty() ? nullptr : selection.front().GetElement());
}

// Narrows the two pattern tool bars for placement and gives them all their entries back in the
// other modes it is called for. Without that second part, entries hidden for placement would stay
// hidden after leaving it.
void Quilvanix::DoAfterModeChangeToolBarStatus(PlayMode mode)
{
    // Placing on the fabric keeps the grain line and the pattern move: the
    // positions count the tool bar's end piece at 0.
    const bool placement = mode == PlayModePlacementOnFabric;
    KqToolBar* fabricEdit = GetToolBar(QStringLiteral("Fabric Edit ToolBar"));
    KqToolBar* patternSelect = GetToolBar(QStringLiteral("Pattern Select ToolBar"));
    if (placement) {
        // Only placement forces these two bars into view. For other modes their visibility stays
        // as the layout and ApplyToolBarsForMode left it.
        SetDockVisible(fabricEdit, true);
        SetDockVisible(patternSelect, true);
    }
    ShowToolBarEntries(fabricEdit, placement ? std::vector<int>{2, 3} : std::vector<int>{});
    ShowToolBarEntries(patternSelect, placement ? std::vector<int>{2, 3, 4} : std::vector<int>{});
}

// Must be called while the library still answers sketch mode, that is before SetPlayMode; later it
// would return at once and the white background would stay. From any other mode it does nothing.
void Quilvanix::LeaveSketchBackground()
{
    if (CurrentMode() != PlayModeSketch || Get3DView() == nullptr)
        return;
    SceneGraph* scene = Get3DSceneGraph();
    scene->SetBackgroundColor(sketchSavedBackground, false);
    scene->SetBackgroundImageShown(sketchSavedBackgroundImageShown);
}

// The common path into every mode but animation: check and save, put back or replace the
// background, change the number, then arrange the window. A refusal in the first step ends it
// before anything visible has changed. The two flags say whether the 2D window is hidden and
// whether the pattern edit actions stay enabled.
void Quilvanix::ChangeToModeExceptAnimation(PlayMode mode, bool unRe, bool hide2DWindow, bool enablePatternActions)
{
    if (!DoBeforeModeChangeExceptAnimationMode(mode))
        return;
    LeaveSketchBackground();
    if (mode == PlayModeSketch && Get3DView() != nullptr) {
        // The user's background is read before it is replaced by plain white. Sketch mode asked
        // for again does not get here, because the check above refuses the current mode; otherwise
        // white would be stored as the user's own colour.
        SceneGraph* scene = Get3DSceneGraph();
        sketchSavedBackground = scene->GetBackgroundColor();
        sketchSavedBackgroundImageShown = scene->IsBackgroundImageShown();
        scene->SetBackgroundColor(vec4(1.0f, 1.0f, 1.0f, 1.0f), false);
        scene->SetBackgroundImageShown(false);
    }
    // The program has no status bar with view buttons.
    SetPlayMode(mode, unRe);
    // Set after SetPlayMode, so the editor takes up its placement tool when the library already
    // answers the placement mode.
    if (mode == PlayModePlacementOnFabric)
        if (View2DBase* view = Get2DView(); view != nullptr && view->GetPatternEditor() != nullptr)
            view->GetPatternEditor()->SetEditMode(kPlacementEditMode, true, false);
    DoAfterModeChangeExceptAnimationMode(mode, hide2DWindow, enablePatternActions);
    if (mode != PlayModeUVEditor)
        DoAfterModeChangeToolBarStatus(mode);
    if (mode == PlayModeSketch) {
        // The sketch tool in force is the checked one of the four.
        QAction* const tools[] = {actionPoly_Pen, actionFree_Pen, actionComment, action_SketchEdit};
        // States 24 to 27 stand for the four actions in array order. State 25 gives 1 and checks
        // actionFree_Pen while the other three are unchecked. A state outside that range leaves
        // the checks alone.
        const int tool = Library::GetInstance()->GetSketchEditorState() - 24;
        if (tool >= 0 && tool < 4)
            for (int i = 0; i < 4; ++i)
                SetActionChecked(tools[i], i == tool);
        SetDockVisible(GetToolBar(QStringLiteral("Sketch ToolBar")), true);
    } else if (mode == PlayModeColorway) {
        // The view is refreshed only while its widget is visible, but the list is refreshed in any
        // case.
        if (Get3DViewWidget() != nullptr && Get3DViewWidget()->isVisible())
            RefreshColorwayView();
        RefreshColorwayList();
    }
    // The colourway editor belongs to the colourway mode.
    if (colorwayListDock != nullptr)
        colorwayListDock->setVisible(mode == PlayModeColorway);
}

void Quilvanix::OnChangeToSimulationMode(bool unRe)
{
    ChangeToModeExceptAnimation(PlayModeSimulation, unRe, false, true);
}

// The 2D window is hidden here, as it is for the colourway and emulator modes.
void Quilvanix::OnChangeToSketchMode(bool unRe)
{
    ChangeToModeExceptAnimation(PlayModeSketch, unRe, true, true);
}

void Quilvanix::OnChangeToPlacementOnFabricMode(bool unRe)
{
    ChangeToModeExceptAnimation(PlayModePlacementOnFabric, unRe, false, true);
}

void Quilvanix::OnChangeToColorwayMode(bool unRe)
{
    ChangeToModeExceptAnimation(PlayModeColorway, unRe, true, true);
}

// The only mode on the common path that disables the pattern edit actions.
void Quilvanix::OnChangeToPhysicalPropertyEmulatorMode(bool unRe)
{
    ChangeToModeExceptAnimation(PlayModePhysicalPropertyEmulator, unRe, true, false);
}

void Quilvanix::OnChangeToModularDesignMode(bool unRe)
{
    ChangeToModeExceptAnimation(PlayModeModularDesign, unRe, false, true);
}

void Quilvanix::OnChangeToUVEditorMode(bool unRe)
{
    ChangeToModeExceptAnimation(PlayModeUVEditor, unRe, false, true);
}

// Has its own sequence because both shared halves assert that the mode is not animation. Unlike
// them, it shows the animation editor and its menu and disables the pattern edit actions.
void Quilvanix::OnChangeToAnimationMode(bool unRe)
{
    const PlayMode old = CurrentMode();
    if (old == PlayModeAnimation)
        return;
    LeaveSketchBackground();
    simulationModePresetIndex = CurrentPresetIndex();
    SaveModeLayout(old);
    if (!StopRecordingPlaybackAndSimulation())
        return;
    if (old == PlayModePhysicalPropertyEmulator && !ConfirmLeavingEmulatorMode())
        return;
    // Nothing below this call can refuse. The window is rearranged only once the library answers
    // animation mode.
    SetPlayMode(PlayModeAnimation, unRe);
    if (HasModeLayout(PlayModeAnimation))
        RestoreModeLayout(PlayModeAnimation);
    else
        ApplyDefaultModeLayout(PlayModeAnimation);
    ApplySideDocksForMode(PlayModeAnimation);
    ApplyToolBarsForMode(PlayModeAnimation);
    EnablePatternActions(false);
    // Comes after the mode change, and also writes the kept repeat flag back to the playback
    // controller.
    RestoreSimulationPreset(PlayModeAnimation);
    SetDockVisible(GetCommentsDock(), false);
    // Shown after the layout is in place, so the editor is open even if the saved layout had it
    // closed.
    if (KqDockWidget* editor = GetAnimationEditorDock()) {
        editor->show();
        editor->setEnabled(true);
    }
    SetMenuShown(menuAnimation, true);
    SetMenuShown(menuSketch, false);
    DoAfterModeChangeToolBarStatus(PlayModeAnimation);
    if (View3DBase* view = Get3DView())
        view->RequestRedraw(false);
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    SyncObjectBrowser(selection.empty() ? nullptr : selection.front().GetElement());
}

// The menu that sent the signal decides, by its object name, and the action itself is not looked
// at. Called directly, without a sender, the name is empty and nothing happens.
void Quilvanix::OnAutoChangeMode(QAction* /*action*/)
{
    const QObject* menu = sender();
    const QString name = menu != nullptr ? menu->objectName() : QString();
    const PlayMode mode = CurrentMode();
    if (name == QLatin1String("menuAnimation")) {
        // In the right mode already, only the menus are updated. Otherwise the mode changes only
        // on Yes, with an undo step asked for.
        if (mode == PlayModeAnimation)
            OnUpdateMenu();
        else if (ShowTypedMessageBox(Tr("This feature is only available in Animation mode. Go to Animation mode?"),
                                     kYesNoQuestion) == 0)
            OnChangeToAnimationMode(true);
    } else if (name == QLatin1String("menuSketch")) {
        if (mode == PlayModeSketch)
            OnUpdateMenu();
        else if (ShowTypedMessageBox(Tr("This feature is only available in Comment mode.  Go to Comment mode?"),
                                     kYesNoQuestion) == 0)
            OnChangeToSketchMode(true);
    }
}

} // namespace Quilvane
